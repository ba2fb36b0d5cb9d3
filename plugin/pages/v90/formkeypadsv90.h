// The keypads page design of the V90 plug-in (also the V40's) and of the V20 builds: per keypad its
// options, partition, display start zone and zone input, and the lockout and sleep timers of all
// keypads. Two item trees, one on each per-keypad tab; each move of either stores the whole page
// and loads the new keypad. The recipe picks the form variant and the zones the lists offer. GUI
// thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTreeWidget>

#include "plugin/core/windows/formfactory.h"
#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/pagerecipe.h"

namespace corvane::plugin::pages {

// What the keypads page does differently between builds.
enum class KeypadsOperations {
    // The two zone lists start on their first item.
    V90,
    // The two zone lists show no item until the first load.
    V20,
};

struct KeypadsRecipe {
    const FormVariant* form;
    // Zones the start-zone and zone-input lists offer; a stored zone beyond them is kept.
    int32_t zoneCount;
    KeypadsOperations operations;
    const char* formName;  // the page's objectName
};

const KeypadsRecipe& KeypadsV90Recipe();
// The 2.60 page, run again by the 2.50 to 2.30 builds: keypad options 1 to 6, the bits of 7 and 8
// kept.
const KeypadsRecipe& KeypadsV90260Recipe();
// The 2.10 page: options 1 to 5, the bits of 6 to 8 kept.
const KeypadsRecipe& KeypadsV90210Recipe();
// The 2.00 and 1.0x page: options 1 to 3, the bits of 4 to 8 kept.
const KeypadsRecipe& KeypadsV90200Recipe();

class KeypadsPage : public KitPage {
    Q_OBJECT
public:
    KeypadsPage(const PageArguments& arguments, const KeypadsRecipe& recipe);

    std::vector<pagekit::SectionDecl> Sections() const override;
    static std::vector<pagekit::SectionDecl> SectionsOf(const KeypadsRecipe& recipe);

    // The keypad each tree's tab shows, -1 before the first.
    int32_t OptionsKeypad() const { return optionsShown_; }
    int32_t PropertiesKeypad() const { return propertiesShown_; }

protected:
    void Store() override;
    void Load() override;

private:
    // The partition, start zone and zone input of the keypad shown; store and load run the same
    // order, as they do the options' and the timers' steps.
    static std::span<const StepDecl> PropertyTable();
    void ZoneInputRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void FillZoneLists();
    void ConnectRules();
    void TreeMoved(QTreeWidget* tree, int32_t& shown, QTreeWidgetItem* current);
    void SetOptionsCaptions(int32_t keypad);
    void SetPropertiesCaption(int32_t keypad);
    // The zone-input list follows its box.
    void ZoneInputEnabling();
    void SecondsFloors();

    const KeypadsRecipe& recipe_;
    std::vector<pagekit::Step> optionSteps_;
    std::vector<pagekit::Step> propertySteps_;
    std::vector<pagekit::Step> timerSteps_;
    int32_t optionsShown_ = -1;
    int32_t propertiesShown_ = -1;

    QPointer<QTreeWidget> options_;
    QPointer<QTreeWidget> properties_;
    QPointer<QCheckBox> zoneInputEnabled_;
    QPointer<QComboBox> zoneInput_;
};

class TfrmKeypadsV90 : public KeypadsPage {
    Q_OBJECT
public:
    explicit TfrmKeypadsV90(const PageArguments& arguments,
                            const KeypadsRecipe& recipe = KeypadsV90Recipe());
};

// The recipes a build's row names for this page.
inline constexpr PageRecipeFn& KeypadsV90Page = PageRecipeOf<TfrmKeypadsV90, KeypadsV90Recipe>;
inline constexpr PageRecipeFn& KeypadsV90260Page =
    PageRecipeOf<TfrmKeypadsV90, KeypadsV90260Recipe>;
inline constexpr PageRecipeFn& KeypadsV90210Page =
    PageRecipeOf<TfrmKeypadsV90, KeypadsV90210Recipe>;
inline constexpr PageRecipeFn& KeypadsV90200Page =
    PageRecipeOf<TfrmKeypadsV90, KeypadsV90200Recipe>;

}  // namespace corvane::plugin::pages
