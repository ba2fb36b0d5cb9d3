// The zones page of the M350 and the M355: per zone its type (location z), its place in the two
// home profiles and its chime (bits of the low four zones' and the high four zones' digits); for
// all zones the loop response, the trip count with its delay and the swinger shutdown count.
#pragma once

#include <QButtonGroup>

#include "plugin/m350/m35xpage.h"

namespace corvane::plugin::m350 {

// What a model's zones page does its own way.
struct ZonesDesign {
    // The four digit pairs of the home profiles are written in upper case.
    bool upperCaseProfiles = false;
};
inline constexpr ZonesDesign kM350ZonesDesign{};

// The zone's (1-8) bit in a digit of four zones, and the digit with that bit set or cleared,
// edited as bit text; a value that is no digit reads as no bit set.
bool ZoneBitOf(int32_t value, int32_t zone);
int32_t WithZoneBit(int32_t value, int32_t zone, bool set);

class TfrmZones : public M35xPage {
    Q_OBJECT
public:
    explicit TfrmZones(const PageArguments& arguments,
                       const ZonesDesign& design = kM350ZonesDesign);

    enum ProfileChoice { Stay = 0, Buzz = 1, NoProfile = 2 };

protected:
    void Store() override;
    void Load() override;

private:
    void StoreZone(int32_t zone);
    void LoadZone(int32_t zone);
    void StoreCount(int32_t location, const char* box, const char* spin);
    void LoadCount(int32_t location, const char* box, const char* spin, const char* label);

    ZonesDesign design_;
    QButtonGroup* profiles_[2] = {};
};

}  // namespace corvane::plugin::m350
