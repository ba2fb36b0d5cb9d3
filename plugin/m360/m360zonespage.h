// The M360 zones page: per zone its type (byte z), its place in the two home profiles and the
// chime (bits in the low nibbles of byte pairs) and its wireless serial (eight digits, pairs
// swapped); for all zones the loop response, trip count and delay and the swinger shutdown.
#pragma once

#include <QButtonGroup>
#include <string>

#include "plugin/m360/m360page.h"

namespace corvane::plugin::m360 {

class TfrmZones : public M360Page {
    Q_OBJECT
public:
    explicit TfrmZones(const PageArguments& arguments);

    // The zone's (1-8) serial as eight digits; a byte above 9 reads as '0'.
    std::string WirelessSerialText(int32_t zone);
    // False for the types 03 and 05, which have no profiles and no chime: the controls are then
    // disabled, the chime unticked and both profiles set to "None".
    bool UpdateZoneTypeOptions();

    enum ProfileChoice { Stay = 0, Buzz = 1, NoProfile = 2 };

protected:
    void Store() override;
    void Load() override;

private:
    void StoreWireless(int32_t zone);
    void LoadWireless(int32_t zone);
    void StoreCount(int32_t location, const char* box, const char* spin);
    void LoadCount(int32_t location, const char* box, const char* spin, const char* label);

    QButtonGroup* profiles_[2] = {};
};

}  // namespace corvane::plugin::m360
