// The V90 2.80 plug-in window as the host opens it for an installer with every page right: the
// window over the given image and access blocks, its pages from the named build module.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "abi/records.h"
#include "plugin/builds/buildpages.h"
#include "plugin/core/windows/formfactorychoice.h"
#include "plugin/core/windows/formmainvela.h"

namespace corvane::bench {

struct V90WindowBuffers {
    std::vector<uint8_t>& image;  // the image and one spare byte
    std::vector<uint8_t>& dorvo;
    std::vector<uint8_t>& skyra2;
};

inline plugin::TfrmMainVela* OpenV90PluginWindow(QWidget& host, const V90WindowBuffers& buffers,
                                                 const std::vector<PanelConfig>& rows,
                                                 const char* module,
                                                 const plugin::PageSectionKeys* keys = nullptr) {
    plugin::MainWindowInit init;
    init.parent = &host;
    init.grantedPageKeys = {"AM_SYSSET",   "AM_ZONESET",   "AM_OUTPUTSSET", "AM_USERSET",
                            "AM_COMMSSET", "AM_REPORTSET", "AM_PARTSET",    "AM_KEYPADSET",
                            "AM_DOORSET",  "AM_ACCESSSET"};
    init.image = buffers.image.data();
    init.imageLength = uint32_t(buffers.image.size() - 1);
    init.dorvoBlock = buffers.dorvo.data();
    init.dorvoLength = plugin::kDorvoBlockLength;
    init.skyra2Block = buffers.skyra2.data();
    init.skyra2Length = plugin::kSkyra2BlockLength;
    init.pageSectionKeys = keys;
    auto* window = new plugin::TfrmMainVela(init);
    plugin::FormFactoryContext context;
    context.application = window;
    context.rows = &rows;
    window->Setup(plugin::CreateFormFactory(QStringLiteral("V90"), context, window,
                                            plugin::PageSetOf(plugin::RequireBuildPages(module))),
                  QStringLiteral("2.80"));
    return window;
}

}  // namespace corvane::bench
