#include "plugin/pages/v20/formzones.h"

namespace corvane::plugin::pages {

TfrmZones::TfrmZones(const PageArguments& arguments) : ZonesPage(arguments, ZonesV20Recipe()) {}

PageConstructor ZonesV20PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* { return new TfrmZones(arguments); };
}

}  // namespace corvane::plugin::pages
