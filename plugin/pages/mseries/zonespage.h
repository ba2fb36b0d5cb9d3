// The zones page of the M-series: per zone its type, its place in the two home profiles, its chime
// and, where the model has them, its wireless serial; for all zones the loop response, the trip
// count with its delay and the swinger shutdown count. What a model does its own way is its
// design: the form, the step table and the values below. GUI thread only.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "plugin/pages/kit/mseriespage.h"
#include "plugin/pages/kit/steptable.h"
#include "plugin/pages/kit/unshownvalue.h"

namespace corvane::plugin::pages::mseries {

// A check box and the controls it enables.
struct ZoneGate {
    const char* box;
    std::array<const char*, 2> controls;
    // A count: ticked by hand with its spin box (controls[0]) at 0, the box shows 1.
    bool count = false;
    // The box belongs to the shown zone (it follows a load only when a zone is shown).
    bool zone = false;
};

struct ZonesDesign {
    pagekit::DigitForm form;
    std::span<const ControlDecl> controls;
    // Its rules are members of TfrmZones.
    std::span<const StepDecl> steps;
    std::span<const ZoneGate> gates;
    // How a byte holds the zone's type, and the type each item of the type list stands for.
    ByteDigit typeDigit = ByteDigit::Value;
    std::span<const int32_t> typeCodes;
    // A ticked zone without a type keeps its stored type; otherwise it is stored as not in use.
    bool keepTypeWithoutItem = false;
    // Type items whose zones have no profiles and no chime.
    std::span<const int32_t> itemsWithoutProfiles = {};
    // The zones' wireless serials: the first zone's location and the digits of one; 0 for none.
    int32_t serialLocation = 0;
    int32_t serialDigits = 0;
};

// The M350's (lower-case digits), the M355's (upper-case home-profile digits) and the M360's
// designs.
const ZonesDesign& M350ZonesDesign();
const ZonesDesign& M355ZonesDesign();
const ZonesDesign& M360ZonesDesign();

class TfrmZones : public MSeriesPage {
    Q_OBJECT
public:
    TfrmZones(const PageArguments& arguments, const ZonesDesign& design,
              std::vector<pagekit::SectionDecl> sections);

    enum ProfileChoice { Stay = 0, Buzz = 1, NoProfile = 2 };

    // The zone's (1-8) serial as its digits; a digit above 9 reads as '0'.
    std::string WirelessSerialText(int32_t zone);
    // False for the types without profiles: their controls are then disabled, the chime unticked
    // and both profiles set to "None".
    bool UpdateZoneTypeOptions();

    // Rules of the step tables.
    void ZoneTypeRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void ZoneTypeOptionsRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void WirelessRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void TimersRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);

protected:
    void Store() override;
    void Load() override;

private:
    int32_t ShownItem() const;
    QString ZoneName(int32_t item) const;
    // After a load, each gate's controls follow its box.
    void FollowGates(bool zone);

    const ZonesDesign& design_;
    StepLists steps_;
    // The shown zone's type byte when the type list has no item for it: stored back as read until
    // the user picks a type.
    UnshownValue<uint8_t> unshownType_;
};

}  // namespace corvane::plugin::pages::mseries
