// The communications page design of the V90 plug-in (also the V40's) and of the V20 builds:
// reporting formats, delays and options, dial-out attempts, download answering and the reporting
// telephone numbers. No item tree: every store writes all its locations and every load refreshes
// every control. A form variant without some of the controls leaves their locations out. GUI
// thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QPointer>
#include <QSpinBox>
#include <optional>

#include "plugin/core/windows/formfactory.h"
#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/kit/unshownvalue.h"
#include "plugin/pages/v90/settingsrules.h"

namespace corvane::plugin::pages {

// What the communications page does differently between builds.
enum class CommunicationsOperations {
    // Location 45 read and written as its two bytes; showing the page runs the host's
    // localisation hook on the numbers tab.
    V90,
    // Location 45 read and written with the page's whole buffer; no localisation on show.
    V20,
    // The V90 page of the older builds: location 45 with the whole buffer, localisation on show.
    V90WholeDelay,
};

// How a store writes the telephone format lists; loads read each list at its location.
enum class FormatStore {
    // Each list's index at location Tag + 40, the serial list at 40 (2.80 to 2.10).
    TagPlus40,
    // The lists of numbers 1 to 4 at the fixed locations 41 to 44 (2.00).
    Fixed,
    // As Fixed, the entries from the seventh on written one higher: SIA as 7 (1.08).
    SiaAsSeven,
    // Each list's index at location Tag + 41 (1.05).
    TagPlus41,
    // The four indexes in one write of four bytes to location 41 (1.06).
    OneBlock,
};

struct CommunicationsRecipe {
    const FormVariant* form;
    CommunicationsOperations operations;
    const char* formName;  // the page's objectName
    FormatStore formatStore = FormatStore::TagPlus40;
};

const CommunicationsRecipe& CommunicationsV90Recipe();
// The 2.60 page, run again by the older builds: no dialler retry wait (location 56).
const CommunicationsRecipe& CommunicationsV90260Recipe();
// The 2.60 page as the 2.10 build has it: its SIA entries read "6 - SIA Reporting".
const CommunicationsRecipe& CommunicationsV90210Recipe();
// The reduced page of 2.00 and 1.0x: formats 41 to 44 only, no serial reporting, no alternate
// dialling, no retry wait; one load, a store of each build's kind.
const CommunicationsRecipe& CommunicationsV90200Recipe();
const CommunicationsRecipe& CommunicationsV90108Recipe();
const CommunicationsRecipe& CommunicationsV90106Recipe();
const CommunicationsRecipe& CommunicationsV90105Recipe();

class CommunicationsPage : public KitPage {
    Q_OBJECT
public:
    CommunicationsPage(const PageArguments& arguments, const CommunicationsRecipe& recipe);

    std::vector<pagekit::SectionDecl> Sections() const override;
    // A tab the recipe's form variant removes carries no section.
    static std::vector<pagekit::SectionDecl> SectionsOf(const CommunicationsRecipe& recipe);
    std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row) override;

    // The item index of each reporting-option group: 0 is the first item.
    static constexpr int kFirstItem = 0;
    static constexpr int kSecondItem = 1;

protected:
    void Store() override;
    void Load() override;

private:
    void BuildOptionGroups();
    void BuildSteps();
    void ConnectRules();
    // Applies the join/dual rule to the groups, `last` being the choice made last.
    void JoinDualRule(ReportingChoice last);
    void DialOutEnabling();
    void OptionsRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void DialOutRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void StoreOptions(pagekit::LocationBuffer& buffer) const;
    void LoadOptions(const pagekit::LocationBuffer& buffer);
    void StoreDialOut(pagekit::LocationBuffer& buffer) const;
    void LoadDialOut(const pagekit::LocationBuffer& buffer);

    const CommunicationsRecipe& recipe_;
    std::vector<pagekit::Step> storeSteps_;
    std::vector<pagekit::Step> loadSteps_;

    QPointer<QButtonGroup> dialing_;
    QPointer<QButtonGroup> telNo_;
    QPointer<QButtonGroup> dual_;
    QPointer<QButtonGroup> alternate_;
    QPointer<QCheckBox> dialOut_;
    QPointer<QSpinBox> attempts_;
    // Attempts above the spin box's range, kept while the box shows them clamped.
    UnshownValue<uint8_t> unshownAttempts_;
};

class TfrmCommunicationsV90 : public CommunicationsPage {
    Q_OBJECT
public:
    explicit TfrmCommunicationsV90(const PageArguments& arguments,
                                   const CommunicationsRecipe& recipe = CommunicationsV90Recipe());
};

// The recipes a build's row names for this page.
inline constexpr PageRecipeFn& CommunicationsV90Page =
    PageRecipeOf<TfrmCommunicationsV90, CommunicationsV90Recipe>;
inline constexpr PageRecipeFn& CommunicationsV90260Page =
    PageRecipeOf<TfrmCommunicationsV90, CommunicationsV90260Recipe>;
inline constexpr PageRecipeFn& CommunicationsV90210Page =
    PageRecipeOf<TfrmCommunicationsV90, CommunicationsV90210Recipe>;
inline constexpr PageRecipeFn& CommunicationsV90200Page =
    PageRecipeOf<TfrmCommunicationsV90, CommunicationsV90200Recipe>;
inline constexpr PageRecipeFn& CommunicationsV90108Page =
    PageRecipeOf<TfrmCommunicationsV90, CommunicationsV90108Recipe>;
inline constexpr PageRecipeFn& CommunicationsV90106Page =
    PageRecipeOf<TfrmCommunicationsV90, CommunicationsV90106Recipe>;
inline constexpr PageRecipeFn& CommunicationsV90105Page =
    PageRecipeOf<TfrmCommunicationsV90, CommunicationsV90105Recipe>;

}  // namespace corvane::plugin::pages
