#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "plugin/core/forms/formbuilder.h"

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
    EXPECT_EQ(layout->contentsMargins(), QMargins());
    const struct {
        const char* name;
        int row;
        int column;
    } cells[] = {{"lblA", 0, 0}, {"lblC", 0, 2}, {"lblD", 1, 0}, {"btnE", 1, 1}};
    for (const auto& cell : cells) {
        QWidget* child = grid->findChild<QWidget*>(cell.name);
        ASSERT_NE(child, nullptr) << cell.name;
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(layout->indexOf(child), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, cell.row) << cell.name;
        EXPECT_EQ(column, cell.column) << cell.name;
    }
    EXPECT_EQ(grid->findChild<QWidget*>("btnE")->property("Tag").toInt(), 5);
    EXPECT_EQ(page.findChild<QLabel*>("lblAfter")->parentWidget(), &page);
}

}  // namespace
