// The system configuration page of the V90 plug-in, also the V40's: the global and trouble-display
// option bits, the AC fail and siren timers, daylight saving, the automatic test report, the
// hardware default switch and the panel language. Every location is written from a cleared
// buffer. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QTimeEdit>
#include <optional>
#include <utility>

#include "plugin/core/windows/formfactory.h"
#include "plugin/pages/kit/kitpage.h"

namespace corvane::plugin::pages {

class TfrmSystemConfigurationV90 : public KitPage {
    Q_OBJECT
public:
    explicit TfrmSystemConfigurationV90(const PageArguments& arguments);

    std::vector<pagekit::SectionDecl> Sections() const override;
    std::set<pagekit::LocationUse> Locations() const override;

protected:
    void Store() override;
    void Load() override;

private:
    template <typename T>
    T* Control(const char* name) const {
        return findChild<T*>(QLatin1String(name));
    }
    void BuildSteps();
    void ConnectRules();
    void LoadHardwareDefault();
    void DaylightPairing(const char* start, const char* end);
    void SirenFloors();
    void StoreTime(pagekit::LocationBuffer& buffer) const;
    void LoadTime(const pagekit::LocationBuffer& buffer);

    std::vector<pagekit::Step> storeSteps_;
    // Load runs the steps before the hardware default switch, the switch, then the rest.
    std::vector<pagekit::Step> loadBefore_;
    std::vector<pagekit::Step> loadAfter_;
    pagekit::HookTable hooks_;

    QPointer<QCheckBox> hardwareDefault_;
    QPointer<QTimeEdit> testTime_;
    // The stored hour and minute of a test time no clock shows; kept until the user sets a time.
    std::optional<std::pair<uint8_t, uint8_t>> unsetTime_;
};

PageConstructor SystemConfigurationV90PageConstructor();

}  // namespace corvane::plugin::pages
