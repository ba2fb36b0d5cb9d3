// The M350's programming pages behind the page buttons, one recipe a button. Until the real pages
// join, each button opens a placeholder page that carries the real section boxes of its page.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>

#include "common/core/formatsettings.h"
#include "plugin/core/windows/basicform.h"
#include "plugin/core/windows/mseriesmainwindow.h"

namespace corvane::plugin::m350 {

struct M350PageArguments {
    QWidget* owner = nullptr;
    common::FormatSettings settings;
    uint8_t* image = nullptr;  // the working image
    uint32_t imageLength = 0;
};

using M350PageRecipe = std::function<TfrmBasic*(const M350PageArguments&)>;

// Page button name ("btnSystem" ...) to the recipe of its page.
std::map<QString, M350PageRecipe> M350Pages();

// The shared window's page maker over those recipes; each page gets its own copy of `settings`.
std::function<IBasicForm*(const char* button, const MSeriesPageArguments&)> M350PageMaker(
    const common::FormatSettings& settings);

}  // namespace corvane::plugin::m350
