/*
 * Checks how a page behaves through its form interface, how it stores and loads items as the tree
 * selection moves, and how a ListResetter picks an item when the page is shown. The page writes
 * its store and load calls to a log shared with the fixture, and the tests compare that log after
 * each selection. Tests that show the page first move it into a visible area widget, which then
 * owns it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <memory>

#include "plugin/core/windows/listresetter.h"
#include "tests/pluginwindows/recordingpage.h"

using namespace corvane::plugin;

namespace {

class BasicFormTest : public ::testing::Test {
protected:
    BasicFormTest() : log(std::make_shared<QStringList>()) {
        arguments.owner = &owner;
        arguments.settings.DecimalSeparator = '.';
        // The page gets the settings as they stand here, so the separator has to be set before
        // this line.
        page = new RecordingPage(arguments, "page", log);
    }

    QWidget owner;
    PageArguments arguments;
    std::shared_ptr<QStringList> log;
    RecordingPage* page;
};

TEST_F(BasicFormTest, DefaultsActOnThePageItself) {
    // The box sits inside an inner widget, so finding it takes a search below the page's direct
    // children.
    auto* box = new QCheckBox(new QWidget(page));
    box->setObjectName("chkUpdateZonesTab");
    IBasicForm& form = *page;
    EXPECT_EQ(form.FindComponent("chkUpdateZonesTab"), box);
    EXPECT_EQ(form.FindComponent("chkUpdateUsersTab"), nullptr);
    EXPECT_EQ(form.FindComponent(""), nullptr);
    EXPECT_EQ(form.GetForm(), page);
    EXPECT_FALSE(form.IsVisible());

    QWidget area;
    // A child widget counts as visible only when its parents are, so the area has to be shown for
    // IsVisible() to turn true.
    area.show();
    form.SetParent(&area);
    EXPECT_EQ(page->parentWidget(), &area);
    form.Show();
    EXPECT_TRUE(form.IsVisible());
    form.Hide();
    EXPECT_FALSE(form.IsVisible());

    EXPECT_TRUE(form.GetEnabled() && form.GetEnabledSecond() && form.GetEnabledThird());
    page->setEnabled(false);
    EXPECT_FALSE(form.GetEnabled());
    EXPECT_FALSE(form.GetEnabledSecond());
    EXPECT_FALSE(form.GetEnabledThird());
}

TEST_F(BasicFormTest, SettingsAreTheHostsAtConstruction) {
    arguments.settings.DecimalSeparator = ',';
    EXPECT_EQ(page->Settings().DecimalSeparator, QChar('.'));
}

// Moving to another item stores the item being left, then loads the new one.
TEST_F(BasicFormTest, ItemSwitchStoresTheItemItLeaves) {
    QTreeWidget* tree = page->AddTree("lstItems", 3);
    // The child shifts the numbering: the top items become 0, 1 and 3, and the child is 2.
    tree->topLevelItem(1)->addChild(new QTreeWidgetItem(QStringList{"Child"}));
    page->BindItemTree(tree);

    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(*log, QStringList{"page.load:0"});  // nothing shown before: nothing stored
    log->clear();
    tree->setCurrentItem(tree->topLevelItem(2));  // pre-order index 3 (after the child)
    EXPECT_EQ(*log, QStringList({"page.store:0", "page.load:3"}));
    log->clear();
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    EXPECT_EQ(*log, QStringList({"page.store:3", "page.load:2"}));
    EXPECT_EQ(page->ShownItem(), 2);
}

TEST_F(BasicFormTest, ListResetterSelectsTheFirstItemWhenNoneIs) {
    QTreeWidget* tree = page->AddTree("lstZones", 4, "Zone");
    page->BindItemTree(tree);
    new ListResetter(page, tree);
    QWidget area;
    area.show();
    page->SetParent(&area);
    page->Show();
    // Asserted rather than expected, because the next line dereferences the item.
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), "Zone 1");
    EXPECT_EQ(log->last(), "page.load:0");

    // A selection made meanwhile stays.
    page->Hide();
    // Selects while the page is hidden, so the next Show() finds a current item and must not go
    // back to Zone 1.
    tree->setCurrentItem(tree->topLevelItem(2));
    page->Show();
    EXPECT_EQ(tree->currentItem()->text(0), "Zone 3");
}

TEST_F(BasicFormTest, ListResetterRunsThePagesOwnShowHandlerFirst) {
    QTreeWidget* tree = page->AddTree("lstZones", 4, "Zone");
    int shown = 0;
    // Set before the resetter is attached, so a count of 1 shows that attaching it neither drops
    // nor doubles the page's own handler.
    page->SetOnShow([&] {
        ++shown;
        tree->setCurrentItem(tree->topLevelItem(3));
    });
    new ListResetter(page, tree);
    QWidget area;
    area.show();
    page->SetParent(&area);
    page->Show();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(tree->currentItem()->text(0), "Zone 4");
}

}  // namespace
