/*
 * Builds a tool window for debug tests: a head area with the test's data and buttons, and tabs
 * with a detail grid and an information page. A table describes the actions, and the constructor
 * turns each row into a named QAction before anything else, because the buttons, the grid's popup
 * menu and the Escape key all look their action up by name. Button, menu entry and shortcut
 * therefore end in the same handler.
 */
#include "app/formtestcommandsv90.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/windows/formstyle.h"

namespace corvane::app {
namespace {

using windows::Named;
using windows::Place;

// One action as data. The name becomes the QAction's object name, by which it is found later, so
// it must be unique in the table. A null execute creates the action without connecting a handler.
struct ActionRow {
    const char* name;
    const char* category;
    const char* caption;
    void (TfrmTestCommandsV90::*execute)();
};

constexpr ActionRow kActions[] = {
    {"ActionNewTest", "Head", "New Test", &TfrmTestCommandsV90::ActionNewTestExecute},
    {"ActionDeleteTest", "Head", "Delete Test", nullptr},
    {"ActionEditDetail", "Detail", "Edit Detail", &TfrmTestCommandsV90::ActionEditDetailExecute},
    {"ActionAddDetail", "Detail", "Add New Detail", &TfrmTestCommandsV90::ActionAddDetailExecute},
    {"ActionSaveTest", "Head", "Save Test", nullptr},
    {"ActionRunTest", "Head", "Run Test", &TfrmTestCommandsV90::ActionRunTestExecute},
    {"ActionCancelTest", "Head", "Cancel Test", nullptr},
    {"ActionRunSelectedTest", "", "Run Selected Test",
     &TfrmTestCommandsV90::ActionRunSelectedTestExecute},
    {"ActionExit", "", "Exit", &TfrmTestCommandsV90::ActionExitExecute},
};

}  // namespace

// Qt::Window makes this a separate top-level window even when an owner is given; the owner still
// deletes it.
TfrmTestCommandsV90::TfrmTestCommandsV90(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmTestCommandsV90"));
    setWindowTitle(QStringLiteral("Debug Test Commands"));
    windows::ApplyFormFont(*this);
    resize(793, 299);

    for (const ActionRow& row : kActions) {
        auto* action = Named(new QAction(QLatin1String(row.caption), this), row.name);
        action->setProperty("category", QLatin1String(row.category));
        if (row.execute != nullptr) {
            connect(action, &QAction::triggered, this, row.execute);
        }
        addAction(action);
    }
    // An unknown name yields null, and the callers below use the result directly, so every name
    // they pass must have a row in kActions.
    const auto actionNamed = [this](const char* name) {
        return findChild<QAction*>(QLatin1String(name));
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pnlMenu = Named(new QWidget(this), "pnlMenu");
    pnlMenu->setFixedHeight(24);
    layout->addWidget(pnlMenu);

    auto* pnlHead = Named(new QWidget(this), "pnlHead");
    pnlHead->setFixedHeight(110);
    layout->addWidget(pnlHead);
    Place(*Named(new QLabel(QStringLiteral("Test Name:"), pnlHead), "stTestName"), 8, 10);
    auto* cboTests = Named(new QComboBox(pnlHead), "cboTests");
    cboTests->setEditable(false);
    Place(*cboTests, 110, 6, 300, 21);
    // Connected while the box is still empty, so adding the first test later already triggers the
    // handler, as Qt then moves the current index from -1 to 0.
    connect(cboTests, &QComboBox::currentIndexChanged, this, &TfrmTestCommandsV90::cboTestsChange);
    Place(*new QLabel(QStringLiteral("Test Description:"), pnlHead), 8, 38);
    Place(*Named(new QPlainTextEdit(pnlHead), "editDescription"), 110, 34, 300, 44);
    Place(*new QLabel(QStringLiteral("Last Updated:"), pnlHead), 8, 88);
    auto* editUpdated = Named(new QLineEdit(pnlHead), "editUpdated");
    editUpdated->setReadOnly(true);
    Place(*editUpdated, 110, 84, 150, 21);
    // Buttons are 70 wide and 72 apart, which puts the five at 430, 502, 574, 646 and 718. The
    // last one ends at 788, just inside the window's width of 793, so a sixth would need a wider
    // window.
    int left = 430;
    for (const char* name :
         {"ActionNewTest", "ActionSaveTest", "ActionRunTest", "ActionCancelTest", "ActionExit"}) {
        QAction* action = actionNamed(name);
        // The caption is copied once, so a later change of the action's text does not reach its
        // button.
        auto* button = new QPushButton(action->text(), pnlHead);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        Place(*button, left, 6, 70, 25);
        left += 72;
    }
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself. The shortcut works
    // because the action was added to this window in the loop above.
    actionNamed("ActionExit")->setShortcut(Qt::Key_Escape);

    auto* pgDetail = Named(new QTabWidget(this), "pgDetail");
    layout->addWidget(pgDetail, 1);
    auto* strgrdTestDetail = Named(new QTableWidget(2, 8, pgDetail), "strgrdTestDetail");
    strgrdTestDetail->horizontalHeader()->hide();
    strgrdTestDetail->verticalHeader()->hide();
    strgrdTestDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Needs one width for each of the grid's eight columns, since the loop below indexes it up to
    // 7.
    const int widths[] = {90, 165, 64, 64, 64, 64, 64, 64};
    for (int column = 0; column < 8; ++column) {
        strgrdTestDetail->setColumnWidth(column, widths[column]);
    }
    auto* gridPopup = Named(new QMenu(strgrdTestDetail), "GridPopup");
    gridPopup->addAction(actionNamed("ActionAddDetail"));
    gridPopup->addAction(actionNamed("ActionEditDetail"));
    strgrdTestDetail->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(strgrdTestDetail, &QWidget::customContextMenuRequested, gridPopup,
            [strgrdTestDetail, gridPopup](const QPoint& at) {
                // For a scrolling widget such as this table the signal gives the point relative to
                // the viewport, so it has to be mapped from there for the menu to open at the
                // mouse.
                gridPopup->popup(strgrdTestDetail->viewport()->mapToGlobal(at));
            });
    connect(strgrdTestDetail, &QTableWidget::cellDoubleClicked, this,
            &TfrmTestCommandsV90::strgrdTestDetailDblClick);
    pgDetail->addTab(strgrdTestDetail, QStringLiteral("Test Details"));

    auto* info = new QWidget(pgDetail);
    Place(*new QLabel(QStringLiteral("When a test is run all details are logged to a DebugTest.Log "
                                     "\r\nfound in the following folder:"),
                      info),
          8, 8);
    auto* logLink = Named(new QLabel(QStringLiteral("LogLink"), info), "LogLink");
    QFont linkFont = logLink->font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    logLink->setFont(linkFont);
    Place(*logLink, 8, 44);
    pgDetail->addTab(info, QStringLiteral("Info"));
    // Tabs are numbered in the order they were added, so 1 opens the window on the Info page.
    // Another tab inserted before it would shift this index.
    pgDetail->setCurrentIndex(1);
}

}  // namespace corvane::app
