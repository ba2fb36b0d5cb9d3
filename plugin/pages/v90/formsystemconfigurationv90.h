// The system configuration page design of the V90 plug-in (also the V40's) and of the V20 builds:
// the global and trouble-display option bits, the AC fail and siren timers, daylight saving, the
// automatic test report, the hardware default switch and the panel language. Every location is
// written from a cleared buffer, so an option without a box on the form is stored as 0. A form
// variant without an option group leaves its location out. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QTimeEdit>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plugin/core/windows/formfactory.h"
#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/kit/unshownvalue.h"

namespace corvane::plugin::pages {

// What the system configuration page does differently between builds.
enum class SystemConfigurationOperations {
    // The AC fail delay may be 0h00m.
    V90,
    // The V20 page's AC fail hours handler: the delay cannot be 0h00m (at 0 hours the minutes
    // start at 1).
    V90WithV20Hours,
};

struct SystemConfigurationRecipe {
    const FormVariant* form;
    SystemConfigurationOperations operations;
    const char* formName;  // the page's objectName
    // The automatic test interval the form shows before the first load; -1 none.
    int32_t initialTestInterval = -1;
    // The tabs in the form's order, when it differs from the design's.
    std::vector<std::string> tabOrder = {};
};

const SystemConfigurationRecipe& SystemConfigurationV90Recipe();
// The 2.60 page: no option 7 of location 19, whose bit every store then writes as 0.
const SystemConfigurationRecipe& SystemConfigurationV90260Recipe();
// The 2.50 page: no options 4 to 7 of location 19, whose bits every store writes as 0.
const SystemConfigurationRecipe& SystemConfigurationV90250Recipe();
// The 2.40 page: location 19 through its first option alone, an AC fail delay of at least one
// minute.
const SystemConfigurationRecipe& SystemConfigurationV90240Recipe();
// The 2.30 page: the 2.40 page without location 9.
const SystemConfigurationRecipe& SystemConfigurationV90230Recipe();
// The pages of 2.10 and older: no location 19, 9 or 931, an AC fail delay of at least one minute;
// the builds differ in the options of 14 and 16, the automatic test list and the tab order.
const SystemConfigurationRecipe& SystemConfigurationV90210Recipe();
const SystemConfigurationRecipe& SystemConfigurationV90200Recipe();
const SystemConfigurationRecipe& SystemConfigurationV90108Recipe();
const SystemConfigurationRecipe& SystemConfigurationV90106Recipe();

class SystemConfigurationPage : public KitPage {
    Q_OBJECT
public:
    SystemConfigurationPage(const PageArguments& arguments,
                            const SystemConfigurationRecipe& recipe);

    std::vector<pagekit::SectionDecl> Sections() const override;
    // The sections of the page the recipe makes.
    static std::vector<pagekit::SectionDecl> SectionsOf(const SystemConfigurationRecipe& recipe);

protected:
    void Store() override;
    void Load() override;

private:
    // The page's steps, store and load in one order.
    static std::span<const StepDecl> StepTable();
    void ConnectRules();
    void DaylightPairing(const char* start, const char* end);
    void SirenFloors();
    void AcFailFloor();
    // A tab's name in this page's form variant.
    std::string TabName(const char* name) const;
    void HardwareDefaultRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void TestTimeRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void StoreTime(pagekit::LocationBuffer& buffer) const;
    void LoadTime(const pagekit::LocationBuffer& buffer);

    const SystemConfigurationRecipe& recipe_;
    StepLists steps_;

    QPointer<QCheckBox> hardwareDefault_;
    QPointer<QTimeEdit> testTime_;
    // The stored hour and minute of a test time no clock shows; kept until the user sets a time.
    UnshownValue<std::pair<uint8_t, uint8_t>> unsetTime_;
};

class TfrmSystemConfigurationV90 : public SystemConfigurationPage {
    Q_OBJECT
public:
    explicit TfrmSystemConfigurationV90(
        const PageArguments& arguments,
        const SystemConfigurationRecipe& recipe = SystemConfigurationV90Recipe());
};

// The recipes a build's row names for this page.
inline constexpr PageRecipeFn& SystemConfigurationV90Page =
    PageRecipeOf<TfrmSystemConfigurationV90, SystemConfigurationV90Recipe>;
inline constexpr PageRecipeFn& SystemConfigurationV90260Page =
    PageRecipeOf<TfrmSystemConfigurationV90, SystemConfigurationV90260Recipe>;
inline constexpr PageRecipeFn& SystemConfigurationV90250Page =
    PageRecipeOf<TfrmSystemConfigurationV90, SystemConfigurationV90250Recipe>;
inline constexpr PageRecipeFn& SystemConfigurationV90240Page =
    PageRecipeOf<TfrmSystemConfigurationV90, SystemConfigurationV90240Recipe>;
inline constexpr PageRecipeFn& SystemConfigurationV90230Page =
    PageRecipeOf<TfrmSystemConfigurationV90, SystemConfigurationV90230Recipe>;
inline constexpr PageRecipeFn& SystemConfigurationV90210Page =
    PageRecipeOf<TfrmSystemConfigurationV90, SystemConfigurationV90210Recipe>;
inline constexpr PageRecipeFn& SystemConfigurationV90200Page =
    PageRecipeOf<TfrmSystemConfigurationV90, SystemConfigurationV90200Recipe>;
inline constexpr PageRecipeFn& SystemConfigurationV90108Page =
    PageRecipeOf<TfrmSystemConfigurationV90, SystemConfigurationV90108Recipe>;
// 1.06 and 1.05 run the same page.
inline constexpr PageRecipeFn& SystemConfigurationV90106Page =
    PageRecipeOf<TfrmSystemConfigurationV90, SystemConfigurationV90106Recipe>;

}  // namespace corvane::plugin::pages
