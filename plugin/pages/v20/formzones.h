// The zones page of the V20 builds: the V90 design for 8 zones with the V20 operations.
#pragma once

#include "plugin/pages/v90/zonespage.h"

namespace corvane::plugin::pages {

class TfrmZones : public ZonesPage {
    Q_OBJECT
public:
    explicit TfrmZones(const PageArguments& arguments);
};

PageConstructor ZonesV20PageConstructor();

}  // namespace corvane::plugin::pages
