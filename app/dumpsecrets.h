// Which bytes of a panel image hold secrets (installer, download and maintenance codes, user
// codes), so that an image written to a log shows them masked.
#pragma once

#include <string_view>
#include <vector>

#include "abi/records.h"
#include "common/core/logger.h"

namespace corvane::app {

// The byte ranges of an image of the model `panelName` (a Panels.Name) that hold secrets.
// Models whose codes sit at layout locations find their bytes through `layout` (the open
// account's layout rows); the others have fixed addresses. An unknown model, or a layout that
// lacks one of the code locations, gives one range over every byte: nothing leaks.
std::vector<common::ByteRange> DumpSecretRanges(std::string_view panelName,
                                                const std::vector<PanelConfig>& layout);

}  // namespace corvane::app
