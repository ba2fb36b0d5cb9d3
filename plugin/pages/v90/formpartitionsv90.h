// The partitions page design of the V90 plug-in (which the V40 uses unchanged) and of the V20
// builds: per-partition arm and extended options, the account codes and their length, no-movement
// times and days, auto-arm times, days and delay, and the exit and entry delays. Each tab but the
// account codes shows the partition its own tree selects. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <set>
#include <string>

#include "plugin/pages/kit/itemtrees.h"
#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/partitionsteps.h"

namespace corvane::plugin::pages {

struct PartitionsRecipe {
    const FormVariant* form;
    // Whether a user's change of the two instant-arm options ticks the options tab's
    // partial-transfer box.
    bool instantArmSelectsTab;
    const char* formName;  // the page's objectName
    // The form, steps and tree captions the page runs.
    PartitionsGeneration generation = PartitionsGeneration::V280;
};

const PartitionsRecipe& PartitionsV90Recipe();
// The page of the 2.40 build (also run by 2.30 and 2.10): the V90 form and the store the V20 page
// shares, with no option-change hook, so the instant-arm options select no tab.
const PartitionsRecipe& PartitionsV90240Recipe();
// The page of the 2.00, 1.08, 1.06 and 1.05 builds: the reduced form with the no-movement
// settings at 171 to 176, its own store and load, and no option-change hook.
const PartitionsRecipe& PartitionsV90200Recipe();

class PartitionsPage : public KitPage {
    Q_OBJECT
public:
    PartitionsPage(const PageArguments& arguments, const PartitionsRecipe& recipe);

    std::vector<pagekit::SectionDecl> Sections() const override;
    static std::vector<pagekit::SectionDecl> SectionsOf(const PartitionsRecipe& recipe);
    std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row) override;

    // True only while LoadFromImage runs.
    bool Loading() const { return loading_; }

protected:
    void Store() override;
    void Load() override;

private:
    void ConnectRules();
    void SetCaptions(QTreeWidget* tree, int index);

    // The code length the radio buttons show: 6 or 4.
    int32_t CodeLength() const;
    // The edits' length and text for `length` digits; 4 starts every code over at 0000, 6
    // appends 00.
    void ApplyCodeLength(int32_t length);
    void FourDigitsClicked();

    // The tab's item of its tree, -1 for a section without a tree.
    int32_t SectionItem(const PartitionSection& section) const;
    void ShowCodeLength(int32_t length);

    const PartitionsRecipe& recipe_;
    std::vector<PartitionSection> sections_;
    int32_t loadedLength_ = 4;
    ItemTrees* trees_;
    QPointer<QTabWidget> tabs_;
    QPointer<QTreeWidget> optionsTree_;
    QPointer<QTreeWidget> noMoveTree_;
    QPointer<QTreeWidget> autoArmTree_;
    QPointer<QTreeWidget> entryExitTree_;
    QPointer<QRadioButton> fourDigits_;
    QPointer<QRadioButton> sixDigits_;
    bool loading_ = false;
};

class TfrmPartitionsV90 : public PartitionsPage {
    Q_OBJECT
public:
    explicit TfrmPartitionsV90(const PageArguments& arguments);
    TfrmPartitionsV90(const PageArguments& arguments, const PartitionsRecipe& recipe);
};

// The recipe a build's row names for this page.
inline constexpr PageRecipeFn& PartitionsV90Page =
    PageRecipeOf<TfrmPartitionsV90, PartitionsV90Recipe>;
inline constexpr PageRecipeFn& PartitionsV90240Page =
    PageRecipeOf<TfrmPartitionsV90, PartitionsV90240Recipe>;
inline constexpr PageRecipeFn& PartitionsV90200Page =
    PageRecipeOf<TfrmPartitionsV90, PartitionsV90200Recipe>;

}  // namespace corvane::plugin::pages
