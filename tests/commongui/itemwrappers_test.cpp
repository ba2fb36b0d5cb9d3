/*
 * Checks the wrappers that give single items of a control, such as combo entries, grid headers,
 * tree nodes and radio buttons, a name and a text of their own. CreateItemWrappers walks a
 * component and adds wrappers as children of the controls, named after the control with "_child_"
 * and an index. GetText and SetText then act on the live control. Wrappers outlive their items, so
 * much of the testing is about what happens once an item has gone: reading gives an empty text and
 * writing changes nothing.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>
#include <limits>
#include <memory>

#include "common/gui/abstractcomponentwrapper.h"
#include "common/gui/componentnamewrapper.h"
#include "common/gui/guiutilities.h"
#include "common/gui/listcolumnwrapper.h"
#include "common/gui/listview.h"
#include "common/gui/radiogroup.h"
#include "tests/kit/qtprinters.h"

namespace corvane::gui {
namespace {

// Looks at direct children alone, so wrappers of nested controls do not count. Sorting makes the
// result independent of creation order; it sorts as text, which matches the numbers just up to
// index 9.
QStringList WrapperNames(const QObject* control) {
    QStringList names;
    for (const auto* wrapper :
         control->findChildren<AbstractComponentWrapper*>(QString(), Qt::FindDirectChildrenOnly)) {
        names.append(wrapper->objectName());
    }
    names.sort();
    return names;
}

// Gives null if the control has no wrapper of that name, so a test that is unsure asserts on it
// first.
AbstractComponentWrapper* Wrapper(const QObject* control, const QString& name) {
    return control->findChild<AbstractComponentWrapper*>(name, Qt::FindDirectChildrenOnly);
}

// Without the marker, which is case-sensitive, the result is -1. After it, blanks and a sign are
// accepted and reading stops at the first other character, so "+4x" gives 4 and "x12" gives 0. The
// first marker wins when there are two, and numbers beyond 32 bits are held at the nearest limit.
TEST(GetWrappedItemIndexTest, ReadsTheNumberAfterTheFirstMarkerLikeAtol) {
    const std::pair<const char*, int32_t> cases[] = {
        {"cbxDefaultConnection_child_12", 12},
        {"cbxDefaultConnection", -1},
        {"cbx_child_", 0},
        {"cbx_child_x12", 0},
        {"cbx_child_ \t7", 7},
        {"cbx_child_-3", -3},
        {"cbx_child_+4x", 4},
        {"cbx_child_1_child_2", 1},
        {"cbx_child_007", 7},
        {"_child_5", 5},
        {"cbx_child_99999999999", std::numeric_limits<int32_t>::max()},
        {"cbx_child_-99999999999", std::numeric_limits<int32_t>::min()},
        {"cbx_Child_3", -1},
    };
    for (const auto& [name, index] : cases) {
        EXPECT_EQ(GetWrappedItemIndex(QString::fromLatin1(name)), index) << name;
    }
}

// Three items, so the valid indexes are 0 to 2 in each test.
class ComboWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        combo_.setObjectName(QStringLiteral("cbxDefaultConnection"));
        combo_.addItems({QStringLiteral("Direct"), QStringLiteral("Modem"), QStringLiteral("IP")});
    }
    QComboBox combo_;
};

TEST_F(ComboWrapperTest, OneWrapperPerItemNamedByIndexAndNeverDuplicated) {
    CreateComboItemWrappers(&combo_);
    const QStringList expected = {QStringLiteral("cbxDefaultConnection_child_0"),
                                  QStringLiteral("cbxDefaultConnection_child_1"),
                                  QStringLiteral("cbxDefaultConnection_child_2")};
    EXPECT_EQ(WrapperNames(&combo_), expected);

    // A repeated call must find the existing wrappers by name and add nothing.
    CreateComboItemWrappers(&combo_);
    EXPECT_EQ(WrapperNames(&combo_), expected);

    // After an item is added, a further call fills in just the missing wrapper. CreateItemWrappers
    // also handles the component it is given, not just what lies below it.
    combo_.addItem(QStringLiteral("GPRS"));
    CreateItemWrappers(&combo_);
    EXPECT_EQ(WrapperNames(&combo_).size(), 4);
    EXPECT_EQ(Wrapper(&combo_, QStringLiteral("cbxDefaultConnection_child_3"))->GetText(),
              QStringLiteral("GPRS"));
}

TEST_F(ComboWrapperTest, SetTextReplacesTheItemAndKeepsTheSelection) {
    CreateComboItemWrappers(&combo_);
    // Covers the renamed item being selected, another one being selected, and no selection at all.
    // The text differs in each pass, so a SetText without effect cannot pass on the text of the
    // pass before.
    for (const int selected : {1, 2, -1}) {
        combo_.setCurrentIndex(selected);
        AbstractComponentWrapper* wrapper =
            Wrapper(&combo_, QStringLiteral("cbxDefaultConnection_child_1"));
        wrapper->SetText(QStringLiteral("Modem %1").arg(selected));
        EXPECT_EQ(wrapper->GetText(), QStringLiteral("Modem %1").arg(selected));
        EXPECT_EQ(combo_.itemText(1), QStringLiteral("Modem %1").arg(selected));
        EXPECT_EQ(combo_.currentIndex(), selected);
        EXPECT_EQ(combo_.count(), 3);
    }
}

// The wrapper works by index: after the removal index 2 lies past the end, so SetText must neither
// append an item nor touch the two that remain.
TEST_F(ComboWrapperTest, WrapperOfARemovedItemReadsEmptyAndWritesNothing) {
    CreateComboItemWrappers(&combo_);
    combo_.removeItem(2);
    AbstractComponentWrapper* gone =
        Wrapper(&combo_, QStringLiteral("cbxDefaultConnection_child_2"));
    ASSERT_NE(gone, nullptr);  // wrappers stay when their item goes
    EXPECT_EQ(gone->GetText(), QString());
    gone->SetText(QStringLiteral("IP"));
    EXPECT_EQ(combo_.count(), 2);
    EXPECT_EQ(combo_.itemText(0), QStringLiteral("Direct"));
    EXPECT_EQ(combo_.itemText(1), QStringLiteral("Modem"));
}

TEST(GridWrapperTest, OneWrapperPerColumnOverTheHeaderCaptions) {
    // Three rows and no columns: rows alone give no wrappers.
    QTableWidget empty(3, 0);
    empty.setObjectName(QStringLiteral("grdEmpty"));
    CreateGridHeaderWrappers(&empty);
    EXPECT_TRUE(WrapperNames(&empty).isEmpty());

    QTableWidget grid(2, 5);
    grid.setObjectName(QStringLiteral("grdClients"));
    const QStringList captions = {QStringLiteral("Name"), QStringLiteral("Account"),
                                  QStringLiteral("Panel"), QStringLiteral("Phone"), QString()};
    // The fifth column is left without a header item on purpose. It still gets a wrapper and a
    // recorded entry, and its caption reads as empty.
    for (int column = 0; column < 4; ++column) {
        grid.setHorizontalHeaderItem(column, new QTableWidgetItem(captions[column]));
    }

    QMap<QString, QString> recorded;
    // The map is keyed by the same names the wrappers will have, before any wrapper exists.
    RecordGridHeaderCaptions(grid, recorded);
    ASSERT_EQ(recorded.size(), 5);
    EXPECT_EQ(recorded.value(QStringLiteral("grdClients_child_1")), QStringLiteral("Account"));

    CreateGridHeaderWrappers(&grid);
    CreateGridHeaderWrappers(&grid);
    ASSERT_EQ(WrapperNames(&grid).size(), 5);
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(Wrapper(&grid, WrapperName(QStringLiteral("grdClients"), column))->GetText(),
                  captions[column]);
    }

    // Column 4 had no header item until now, so SetText has to create one.
    Wrapper(&grid, QStringLiteral("grdClients_child_4"))->SetText(QStringLiteral("Zones"));
    EXPECT_EQ(grid.horizontalHeaderItem(4)->text(), QStringLiteral("Zones"));
    // Drops columns 3 and 4. Writing through the wrapper of column 4 must not bring the column
    // back.
    grid.setColumnCount(3);
    EXPECT_EQ(Wrapper(&grid, QStringLiteral("grdClients_child_4"))->GetText(), QString());
    Wrapper(&grid, QStringLiteral("grdClients_child_4"))->SetText(QStringLiteral("x"));
    EXPECT_EQ(grid.columnCount(), 3);
}

// Numbering goes parent first, then its children, then the next top-level node: System 0, Timers
// 1, Codes 2, Zones 3.
TEST(TreeWrapperTest, NodesAreNumberedInPreOrderAndForgottenWhenTheyLeave) {
    QTreeWidget tree;
    tree.setObjectName(QStringLiteral("tvwPages"));
    auto* system = new QTreeWidgetItem(&tree, {QStringLiteral("System")});
    new QTreeWidgetItem(system, {QStringLiteral("Timers")});
    new QTreeWidgetItem(system, {QStringLiteral("Codes")});
    auto* zones = new QTreeWidgetItem(&tree, {QStringLiteral("Zones")});

    CreateItemWrappers(&tree);
    const QStringList texts = {QStringLiteral("System"), QStringLiteral("Timers"),
                               QStringLiteral("Codes"), QStringLiteral("Zones")};
    ASSERT_EQ(WrapperNames(&tree).size(), 4);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(Wrapper(&tree, WrapperName(QStringLiteral("tvwPages"), index))->GetText(),
                  texts[index]);
    }

    // The wrapper follows its node, not its position.
    tree.sortItems(0, Qt::DescendingOrder);
    // Descending order has moved Zones to the top, yet wrapper 3 must still rename it.
    Wrapper(&tree, QStringLiteral("tvwPages_child_3"))->SetText(QStringLiteral("Areas"));
    EXPECT_EQ(zones->text(0), QStringLiteral("Areas"));

    // Wrappers 0 to 2 now refer to deleted nodes, so they must have noticed the deletion; using a
    // stale pointer would be undefined behaviour. Wrapper 3 keeps working.
    delete system;  // with its two children
    for (int index = 0; index < 3; ++index) {
        AbstractComponentWrapper* wrapper =
            Wrapper(&tree, WrapperName(QStringLiteral("tvwPages"), index));
        EXPECT_EQ(wrapper->GetText(), QString());
        wrapper->SetText(QStringLiteral("x"));
    }
    EXPECT_EQ(Wrapper(&tree, QStringLiteral("tvwPages_child_3"))->GetText(),
              QStringLiteral("Areas"));

    // Clearing deletes the last node too, and the write that follows must simply do nothing.
    tree.clear();
    EXPECT_EQ(Wrapper(&tree, QStringLiteral("tvwPages_child_3"))->GetText(), QString());
    Wrapper(&tree, QStringLiteral("tvwPages_child_3"))->SetText(QStringLiteral("x"));
}

// Item 1 is both checked and renamed, so replacing its text must not clear or move the check.
TEST(RadioGroupWrapperTest, SetTextReplacesTheItemAndKeepsTheCheckedItem) {
    RadioGroup group;
    group.setObjectName(QStringLiteral("rgpLink"));
    group.SetItems({QStringLiteral("Direct"), QStringLiteral("Modem")});
    group.SetItemIndex(1);
    CreateItemWrappers(&group);
    ASSERT_EQ(WrapperNames(&group).size(), 2);

    Wrapper(&group, QStringLiteral("rgpLink_child_1"))->SetText(QStringLiteral("Dial-up"));
    EXPECT_EQ(group.Items(), QStringList({QStringLiteral("Direct"), QStringLiteral("Dial-up")}));
    EXPECT_EQ(group.ItemIndex(), 1);

    // With one item left, index 1 is out of range, and the write must not add an item back.
    group.RemoveItem(1);
    EXPECT_EQ(Wrapper(&group, QStringLiteral("rgpLink_child_1"))->GetText(), QString());
    Wrapper(&group, QStringLiteral("rgpLink_child_1"))->SetText(QStringLiteral("x"));
    EXPECT_EQ(group.ItemCount(), 1);
}

TEST(ListColumnWrapperTest, ReadsAndSetsColumnCaptionsWithinRange) {
    ListView view;
    view.setObjectName(QStringLiteral("lvwAuditLog"));
    view.setHeaderLabels(
        {QStringLiteral("Description"), QStringLiteral("User"), QStringLiteral("Date")});
    // The row holds other texts than the header, so a wrapper that read the row would give "admin"
    // instead of "User".
    new QTreeWidgetItem(&view, {QStringLiteral("Login"), QStringLiteral("admin")});

    CreateItemWrappers(&view);  // list views get no wrappers of their own
    EXPECT_TRUE(WrapperNames(&view).isEmpty());

    // The wrapper is built by hand and takes its column from the number at the end of its name,
    // here 1.
    auto* user = new ListColumnWrapper(&view, QStringLiteral("lvwAuditLog_child_1"));
    EXPECT_EQ(user->GetText(), QStringLiteral("User"));
    user->SetText(QStringLiteral("Operator"));
    EXPECT_EQ(view.headerItem()->text(1), QStringLiteral("Operator"));

    // Three columns end at index 2, so this one reads as empty and must not add a column when
    // written.
    auto* beyond = new ListColumnWrapper(&view, QStringLiteral("lvwAuditLog_child_3"));
    EXPECT_EQ(beyond->GetText(), QString());
    beyond->SetText(QStringLiteral("x"));
    EXPECT_EQ(view.columnCount(), 3);
}

// The walk follows ownership, not what is visible: it goes through plain widgets at any depth and
// into a separate window that the form owns. Controls without a name are wrapped too, while a
// control outside the form is left alone.
TEST(CreateItemWrappersTest, WalksEverythingTheComponentOwnsAndNothingElse) {
    QWidget form;
    form.setObjectName(QStringLiteral("frmOptions"));
    // Parented objects are deleted with the form, so the test does not free them itself.
    auto* panel = new QGroupBox(&form);
    auto* inner = new QWidget(panel);
    auto* combo = new QComboBox(inner);
    combo->setObjectName(QStringLiteral("cbxTheme"));
    combo->addItems({QStringLiteral("Topaz"), QStringLiteral("Slate")});
    auto* unnamed = new QComboBox(&form);
    unnamed->addItem(QStringLiteral("Only"));
    auto* grid = new QTableWidget(1, 2, panel);
    grid->setObjectName(QStringLiteral("grdZones"));
    auto* group = new RadioGroup(&form);
    group->setObjectName(QStringLiteral("rgpMode"));
    group->SetItems({QStringLiteral("Day"), QStringLiteral("Night"), QStringLiteral("Away")});

    // A window of its own on screen, still owned by the form.
    auto* popup = new QWidget(&form, Qt::Window);
    auto* popupCombo = new QComboBox(popup);
    popupCombo->setObjectName(QStringLiteral("cbxPopup"));
    popupCombo->addItem(QStringLiteral("Weekly"));

    QComboBox outside;  // owned by nothing the walk passes
    outside.setObjectName(QStringLiteral("cbxOutside"));
    outside.addItem(QStringLiteral("x"));

    CreateItemWrappers(&form);
    // The second walk passes the wrappers made by the first and must not add to them.
    CreateItemWrappers(&form);

    EXPECT_EQ(WrapperNames(combo), QStringList({QStringLiteral("cbxTheme_child_0"),
                                                QStringLiteral("cbxTheme_child_1")}));
    // An empty object name leaves just the marker and the index.
    EXPECT_EQ(WrapperNames(unnamed), QStringList({QStringLiteral("_child_0")}));
    EXPECT_EQ(WrapperNames(grid).size(), 2);
    EXPECT_EQ(WrapperNames(group).size(), 3);
    EXPECT_EQ(WrapperNames(popupCombo), QStringList({QStringLiteral("cbxPopup_child_0")}));
    EXPECT_TRUE(WrapperNames(&outside).isEmpty());
    // Wrappers own nothing and get no wrappers of their own.
    for (const auto* wrapper : form.findChildren<AbstractComponentWrapper*>()) {
        EXPECT_TRUE(wrapper->children().isEmpty());
    }
}

}  // namespace
}  // namespace corvane::gui
