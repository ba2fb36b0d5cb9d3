// The rows of the table of builds as the build generated them for the tests: each GUI module, its
// kind (a core build or a forwarder), the build it forwards to and the exports it has. The test
// target names the generated file in CORVANE_GUI_MODULES_TABLE.
#pragma once

#include <string>
#include <vector>

namespace corvane::testkit {

struct GuiModuleRow {
    std::string module;
    std::string kind;
    std::string target;
    std::vector<std::string> exports;
};

inline const std::vector<GuiModuleRow> kGuiModules = {
#include CORVANE_GUI_MODULES_TABLE
};

}  // namespace corvane::testkit
