/*
 * Builds small forms from declaration tables and reads the resulting widgets back to check where
 * the form builder puts them. The first test uses a fixed table, the second one generated from a
 * head, repeated row cells and a tail. In both, the children of a grid fill its columns from left
 * to right in table order and wrap to the next row, so a row's position in the table decides its
 * cell.
 */
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "plugin/core/forms/formbuilder.h"
#include "plugin/core/forms/repeatedrows.h"

namespace {

using corvane::plugin::forms::ControlDecl;
using corvane::plugin::forms::ControlKind;

// A stretch keeps its cell empty, so a heading row can skip a column.
constexpr ControlDecl kGridTestForm[] = {
    {.kind = ControlKind::Grid, .name = "grdTest", .parent = "", .columns = 3},
    {ControlKind::Label, "lblA", "grdTest", "A"},
    {ControlKind::Stretch, "", "grdTest"},
    {ControlKind::Label, "lblC", "grdTest", "C"},
    {ControlKind::Label, "lblD", "grdTest", "D"},
    {ControlKind::Button, "btnE", "grdTest", "E", 5},
    {ControlKind::Label, "lblAfter", "", "after"},
};

TEST(FormGrid, PlacesItsChildrenInItsColumnsWithoutAFrame) {
    QWidget page;
    corvane::plugin::forms::BuildForm(&page, kGridTestForm);
    auto* grid = page.findChild<QWidget*>("grdTest");
    ASSERT_NE(grid, nullptr);
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    ASSERT_NE(layout, nullptr);
    // A default QMargins is zero on each side, whereas a fresh layout takes its margins from the
    // style.
    EXPECT_EQ(layout->contentsMargins(), QMargins());
    const struct {
        const char* name;
        int row;
        int column;
    } cells[] = {{"lblA", 0, 0}, {"lblC", 0, 2}, {"lblD", 1, 0}, {"btnE", 1, 1}};
    for (const auto& cell : cells) {
        QWidget* child = grid->findChild<QWidget*>(cell.name);
        ASSERT_NE(child, nullptr) << cell.name;
        // Starting from -1 makes a position that was not filled in fail the checks rather than
        // pass as cell 0.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(layout->indexOf(child), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, cell.row) << cell.name;
        EXPECT_EQ(column, cell.column) << cell.name;
    }
    EXPECT_EQ(grid->findChild<QWidget*>("btnE")->property("Tag").toInt(), 5);
    EXPECT_EQ(page.findChild<QLabel*>("lblAfter")->parentWidget(), &page);
}

// Rows repeated per item: numbered names and captions, Tags offset from the item's number, one
// item a grid row after the fixed rows, and the rows after them last.
TEST(FormGrid, RepeatedRowsNumberEachItemsControls) {
    using corvane::plugin::forms::RowCell;
    static constexpr ControlDecl head[] = {
        {.kind = ControlKind::Grid, .name = "grdItems", .parent = "", .columns = 3},
        {ControlKind::Label, "lblHeading", "grdItems", "Item"},
        {ControlKind::Stretch, "", "grdItems"},
        {ControlKind::Stretch, "", "grdItems"},
    };
    static constexpr RowCell cells[] = {
        {ControlKind::Label, "", "Item %1:"},
        {.kind = ControlKind::CheckBox, .name = "chkItem%1", .tagOffset = 100, .disabled = true},
        {ControlKind::Button, "btnItem%1", "Go", 0},
    };
    static constexpr ControlDecl tail[] = {{ControlKind::Label, "lblAfter", "", "after"}};
    // Twelve items reach two-digit numbers, so the loop below covers "chkItem1" as well as
    // "chkItem12".
    constexpr corvane::plugin::forms::RepeatedRows rows{12, "grdItems", cells};
    static_assert(rows.Columns() == 3);
    QWidget page;
    {
        // The table is destroyed at the end of this block, before the widgets are checked, so the
        // names and captions they show must not depend on its generated strings.
        const corvane::plugin::forms::GeneratedControls table(head, rows, tail);
        // Four head rows, 12 * 3 = 36 cells and one tail row make 41.
        ASSERT_EQ(table.Rows().size(), std::size(head) + 12 * 3 + 1);
        corvane::plugin::forms::BuildForm(&page, table.Rows());
    }
    auto* grid = page.findChild<QWidget*>("grdItems");
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    for (int item : {1, 9, 12}) {
        auto* box = grid->findChild<QWidget*>(QStringLiteral("chkItem%1").arg(item));
        auto* button = grid->findChild<QWidget*>(QStringLiteral("btnItem%1").arg(item));
        ASSERT_NE(box, nullptr) << item;
        ASSERT_NE(button, nullptr) << item;
        EXPECT_EQ(box->property("Tag").toInt(), 100 + item);
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(button->property("Tag").toInt(), item);
        // The heading and its two stretches fill row 0, so item n lies in row n: item 9 has its
        // caption at (9, 0) and its button at (9, 2).
        auto* caption = qobject_cast<QLabel*>(layout->itemAtPosition(item, 0)->widget());
        ASSERT_NE(caption, nullptr) << item;
        EXPECT_EQ(caption->text(), QStringLiteral("Item %1:").arg(item));
        EXPECT_TRUE(caption->objectName().isEmpty());
        EXPECT_EQ(layout->itemAtPosition(item, 2)->widget(), button);
    }
    EXPECT_EQ(page.findChild<QLabel*>("lblAfter")->parentWidget(), &page);
}

}  // namespace
