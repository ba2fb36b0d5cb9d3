// The access-control pages of the builds without access control (V90 2.50 and older, V20 2.50 to
// 2.30): placeholders that keep the page set, page order and buttons of the newer builds. Both
// forms are made disabled, so the main window keeps their buttons greyed; store, load and
// refresh do nothing, and neither page offers a section box that can be ticked, so the
// access-control block comes back as the host handed it over. GUI thread only.
#pragma once

#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>

#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pagerecipe.h"

namespace corvane::plugin::pages {

// The reduced cards page: the 2.80 page's navigation over an empty level list, no card data.
class TfrmDorvoCardsV90Reduced : public KitPage {
    Q_OBJECT
public:
    explicit TfrmDorvoCardsV90Reduced(const PageArguments& arguments);

    static std::vector<pagekit::SectionDecl> SectionsOf() { return {}; }
    std::vector<pagekit::SectionDecl> Sections() const override { return SectionsOf(); }
    std::set<pagekit::LocationUse> Locations() const override { return {}; }

protected:
    void Store() override {}
    void Load() override {}

private:
    void Wire();
    void TabChanged();
    void OpenNewLevel();
    void CancelNewLevel();
    void RemoveEnabling();

    QPointer<QTabWidget> tabs_;
    QPointer<QTreeWidget> cards_;
    QPointer<QTreeWidget> levels_;
};

// The skeletal doors page: the 2.80 page's outline without handlers. Its section box can never
// be ticked, so it selects no section.
class TfrmDoorsV90Skeleton : public KitPage {
    Q_OBJECT
public:
    explicit TfrmDoorsV90Skeleton(const PageArguments& arguments);

    static std::vector<pagekit::SectionDecl> SectionsOf() { return {}; }
    std::vector<pagekit::SectionDecl> Sections() const override { return SectionsOf(); }
    std::set<pagekit::LocationUse> Locations() const override { return {}; }

protected:
    void Store() override {}
    void Load() override {}
};

// The recipes a build's row names for these pages.
inline constexpr PageRecipeFn& DorvoCardsReducedPage = PageRecipeOf<TfrmDorvoCardsV90Reduced>;
inline constexpr PageRecipeFn& DoorsReducedPage = PageRecipeOf<TfrmDoorsV90Skeleton>;

// Whether the recipe makes its page disabled: the main window keeps such a page's button greyed
// before the page is built (MainWindowInit::pagesBuiltDisabled).
bool BuiltDisabled(const PageRecipe& recipe);

}  // namespace corvane::plugin::pages
