// Builds the table report of a list control on the screen: a title and a sub-title, a row of
// column captions, one framed row per record and a footer with the creator line, the page number
// and the print date and time. Column widths are the screen's, one pixel a report unit.
//
// The caller keeps the report and the data set, makes the data set's value callback answer each
// column's caption as a field name (and kCheckBoxField for a list view with check boxes), then
// previews, prints or saves the report. RecordValues() below gives those callbacks.
#pragma once

#include <QString>
#include <QTableWidget>
#include <QTreeWidget>

#include "common/report/reportmodel.h"

namespace corvane::report {

// The field of a list view's check-box column: "X" for a checked item, empty otherwise.
inline constexpr char kCheckBoxField[] = "_KVR_CHECKBOX";

// Width of the check-box column, in report units.
inline constexpr double kCheckBoxWidth = 15;

// Widest tables that still print portrait (total column width, in report units).
inline constexpr double kGridPortraitLimit = 718;
inline constexpr double kListViewPortraitLimit = 649;

// Replaces the content of `report` with the table of `grid`: its horizontal header items are the
// caption row, its rows the records. `dataSet` is set to the grid's row count.
void PrintStringGrid(const QTableWidget& grid, Report& report, UserDataSet& dataSet,
                     const QString& title, const QString& subTitle);

// The same for a list view's columns and items. `showsCheckBoxes` says whether the view shows a
// check box on each item (the checked state of column 0); such a report starts each row with a
// check-box cell. Square brackets in the title and sub-title print as round ones.
void PrintListView(const QTreeWidget& view, bool showsCheckBoxes, Report& report,
                   UserDataSet& dataSet, const QString& title, const QString& subTitle);

// Value callbacks that answer record k from the control: a grid's row k, a list view's item k
// (column 0 its text, column c its text in column c; kCheckBoxField its check mark). A field is
// looked up by column caption, first match; an unknown field or record gives an empty text. The
// control must outlive the callback.
UserDataSet::ValueCallback RecordValues(const QTableWidget& grid);
UserDataSet::ValueCallback RecordValues(const QTreeWidget& view);

// Whether a list view shows check boxes: some item of it has a check state.
bool ShowsCheckBoxes(const QTreeWidget& view);

}  // namespace corvane::report
