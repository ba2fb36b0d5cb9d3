/*
 * Tests the audit log from the database to the screen and the printed report: two check boxes
 * choose a selection, the selection loads rows with their user names, a sort order arranges them,
 * and the viewer window shows, sorts and prints the result. The database tests share a fixture
 * that refills the log with the same five lines before each test, while the sort order is tested
 * on rows made by hand. Newest first means last added first here, because the lines are added with
 * their dates out of sequence.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStringList>
#include <QTreeWidgetItem>
#include <vector>

#include "common/gui/messageboxflags.h"
#include "common/report/tablereport.h"
#include "common/windows/auditlogrows.h"
#include "common/windows/formauditlogviewer.h"
#include "common/windows/pictures.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/qtprinters.h"
#include "tests/windows/windowsdatabase.h"

namespace corvane::windows {
namespace {

using testing::WindowsDatabase;
using testkit::MessageBoxRecorder;

// Passed explicitly so that the expected day order does not depend on the machine's own locale:
// 01/02/2020 is the first of February.
const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

// A database with two users and five audit lines, oldest first:
//   Start-up             system  nobody logged in yet (Users_Seq 0)
//   User logged in: admin system admin
//   Opened account 7     user    maria
//   Deleted account 3    user    a user since removed
//   Shutdown             system  admin
class AuditLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare whole lists, so the log may hold nothing but the five lines added
        // below.
        database_.Exec("DELETE FROM ActionLog");
        // No one logs in here: any stored password will do.
        database_.Exec(
            "INSERT INTO Users (Name, Password, UserGroups_Seq) VALUES ('maria', 'unused', 1)");
        // Both lookups use the same handler and its Records, so maria's Seq is copied out before
        // admin is looked up.
        ASSERT_EQ(users_.SelectByName("maria"), 1);
        mariaSeq_ = users_.Records.front().Seq;
        ASSERT_EQ(users_.SelectByName("admin"), 1);
        adminSeq_ = users_.Records.front().Seq;

        // The dates deliberately disagree with the order of adding: 02/02/2020 is followed by
        // 31/12/2019 and then 15/01/2020. A list that sorted by date instead of by entry would
        // therefore fail the newest-first checks.
        AddLine("Start-up", 0, "14/01/2020", database::kSystemLine);
        AddLine("User logged in: admin", adminSeq_, "14/01/2020", database::kSystemLine);
        AddLine("Opened account 7", mariaSeq_, "02/02/2020", database::kUserLine);
        // 999 stands for the removed user. The line must still be listed, with an empty user name,
        // rather than be dropped for want of a match.
        AddLine("Deleted account 3", 999, "31/12/2019", database::kUserLine);
        AddLine("Shutdown", adminSeq_, "15/01/2020", database::kSystemLine);
    }

    // ASSERT needs a function that returns void. A failure leaves this helper at once, and
    // googletest then skips the test body when SetUp has ended.
    void AddLine(const char* description, int64_t user, const char* occured, int64_t type) {
        ASSERT_NE(actionLog_.AddEntry(description, user, occured, type), 0) << actionLog_.LastError;
    }

    // Declared first because both handlers take its handle when they are constructed; being
    // destroyed last, it also keeps the connection open for as long as they exist.
    WindowsDatabase database_;
    database::CActionLogHandler actionLog_{database_.Handle()};
    database::CUserHandler users_{database_.Handle()};
    int64_t mariaSeq_ = 0;
    int64_t adminSeq_ = 0;
};

// Flattens each row to one text such as "Opened account 7|maria|02/02/2020|1", so that a failed
// comparison prints readable lines. The number goes in with a second arg call, which fills the one
// marker left.
QStringList Rows(const std::vector<AuditLogRow>& rows) {
    QStringList out;
    for (const AuditLogRow& row : rows) {
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(row.description, row.user, row.occured)
                   .arg(row.type);
    }
    return out;
}

// Reads one column from top to bottom as the list holds it now, so the result shows the current
// sort order.
QStringList Column(const gui::ListView& list, int column) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        out << list.topLevelItem(i)->text(column);
    }
    return out;
}

// The sort arrow is kept as an image index on the header item; the tests expect -1 on a column
// whose arrow has been taken away.
QVariant HeaderImage(const gui::ListView& list, int column) {
    return list.headerItem()->data(column, kImageIndexRole);
}

// Clearing both boxes must give the same selection as ticking both, so the window never offers an
// empty choice. The last number in each expected text is the line type: 0 for system and 1 for
// user.
TEST_F(AuditLogTest, CheckBoxesChooseTheLinesNewestFirstWithTheirUsers) {
    const QString startUp = "Start-up||14/01/2020|0";
    const QString loggedIn = "User logged in: admin|admin|14/01/2020|0";
    const QString opened = "Opened account 7|maria|02/02/2020|1";
    const QString deleted = "Deleted account 3||31/12/2019|1";
    const QString shutdown = "Shutdown|admin|15/01/2020|0";
    const struct {
        bool user;
        bool system;
        AuditLogSelection selection;
        QStringList expected;
    } cases[] = {
        {true, true, AuditLogSelection::kAll, {shutdown, deleted, opened, loggedIn, startUp}},
        {false, false, AuditLogSelection::kAll, {shutdown, deleted, opened, loggedIn, startUp}},
        {true, false, AuditLogSelection::kUserLines, {deleted, opened}},
        {false, true, AuditLogSelection::kSystemLines, {shutdown, loggedIn, startUp}},
    };
    for (const auto& c : cases) {
        const AuditLogSelection selection = ChooseAuditLogLines(c.user, c.system);
        EXPECT_EQ(selection, c.selection) << c.user << c.system;
        EXPECT_EQ(Rows(LoadAuditLogRows(actionLog_, users_, selection)), c.expected)
            << c.user << c.system;
    }
}

TEST_F(AuditLogTest, AFailingQueryListsNothingEvenWhenOlderRowsAreHeld) {
    // Loading five rows first proves that the same handlers work, so the empty results below come
    // from the failed query and not from an empty log.
    ASSERT_EQ(LoadAuditLogRows(actionLog_, users_, AuditLogSelection::kAll).size(), 5u);
    database_.Exec("DROP TABLE ActionLog");
    for (const auto selection : {AuditLogSelection::kAll, AuditLogSelection::kUserLines}) {
        EXPECT_TRUE(LoadAuditLogRows(actionLog_, users_, selection).empty());
    }
}

// Rows that differ in one column only, sorted by it.
QStringList SortedCells(const QStringList& cells, int column, bool ascending,
                        const QLocale& locale) {
    std::vector<AuditLogRow> rows;
    for (const QString& cell : cells) {
        // The other texts stay empty, so no other column can influence the result.
        AuditLogRow row;
        (column == kDescriptionColumn ? row.description
         : column == kUserColumn      ? row.user
                                      : row.occured) = cell;
        rows.push_back(row);
    }
    QStringList out;
    // The order returns positions into rows instead of moved rows. Rows were added one for each
    // cell, so a position also finds the original cell text.
    for (size_t position : AuditLogOrder(locale).SortedPositions(rows, column, ascending)) {
        out << cells[static_cast<qsizetype>(position)];
    }
    return out;
}

TEST(AuditLogOrderTest, ColumnsSortAsTextsOrAsDays) {
    // "01/02/2020" and "1/2/2020" name the same day in two spellings. They must keep this input
    // order in both directions, so the descending result is not simply the ascending one reversed.
    const QStringList dates = {"01/02/2020", "15/01/2020", "not a date", "31/12/2019",
                               "",           "02/01/2020", "1/2/2020",   "31/02/2020"};
    // "banana" and "Banana" are equal once case is ignored, as are "Apple" and "apple". Each pair
    // must come out in the order given here, descending as well as ascending.
    const QStringList texts = {"banana", "Apple", "", "apple", "cherry", "Banana"};
    const struct {
        const char* what;
        QStringList cells;
        int column;
        bool ascending;
        QStringList expected;
    } cases[] = {
        // Days in order, whatever their text order; texts that are not days (an impossible day
        // among them) first, by text.
        {"dates ascending",
         dates,
         kDateColumn,
         true,
         {"", "31/02/2020", "not a date", "31/12/2019", "02/01/2020", "15/01/2020", "01/02/2020",
          "1/2/2020"}},
        {"dates descending",
         dates,
         kDateColumn,
         false,
         {"01/02/2020", "1/2/2020", "15/01/2020", "02/01/2020", "31/12/2019", "not a date",
          "31/02/2020", ""}},
        // Case ignored; equal texts keep their order.
        {"descriptions ascending",
         texts,
         kDescriptionColumn,
         true,
         {"", "Apple", "apple", "banana", "Banana", "cherry"}},
        {"users descending",
         texts,
         kUserColumn,
         false,
         {"cherry", "banana", "Banana", "Apple", "apple", ""}},
        {"no such column keeps the order", texts, 3, true, texts},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SortedCells(c.cells, c.column, c.ascending, kBritish), c.expected) << c.what;
    }
}

TEST(AuditLogOrderTest, CompareAnswersTheSignOfTheOrder) {
    const AuditLogOrder order(kBritish);
    // As texts, "31/12/2019" would come after "01/01/2020", so a negative answer for the date
    // column shows that days are compared. The types differ too, yet the user column must report
    // equality, because the order looks at the chosen column alone.
    const AuditLogRow earlier{"b", "x", "31/12/2019", 0};
    const AuditLogRow later{"A", "x", "01/01/2020", 1};
    EXPECT_LT(order.Compare(earlier, later, kDateColumn, true), 0);
    EXPECT_GT(order.Compare(earlier, later, kDateColumn, false), 0);
    EXPECT_GT(order.Compare(earlier, later, kDescriptionColumn, true), 0);
    EXPECT_EQ(order.Compare(earlier, later, kUserColumn, true), 0);
    // Reversing the direction must leave equality at zero; otherwise equal rows would change
    // places in a descending sort.
    EXPECT_EQ(order.Compare(earlier, earlier, kDateColumn, false), 0);
}

TEST_F(AuditLogTest, HeaderClicksSortAndAFillReturnsToNewestFirst) {
    // The constructor already fills the list, as the checks before the first click show. No
    // printer is needed, so an empty one is passed.
    TfrmAuditLogViewer viewer(nullptr, actionLog_, users_, {}, kBritish);
    const gui::ListView& list = *viewer.lvwAuditLog();
    const QStringList newestFirst = {"15/01/2020", "31/12/2019", "02/02/2020", "14/01/2020",
                                     "14/01/2020"};
    EXPECT_EQ(Column(list, kDateColumn), newestFirst);
    EXPECT_EQ(Column(list, kUserColumn), QStringList({"admin", "", "maria", "admin", ""}));
    const QList<qlonglong> images = {0, 1, 1, 0, 0};
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        EXPECT_EQ(list.topLevelItem(i)->data(0, kImageIndexRole).toLongLong(), images[i]);
    }

    // The header click as the user makes it.
    emit list.header()->sectionClicked(kDateColumn);
    EXPECT_EQ(Column(list, kDateColumn),
              QStringList({"31/12/2019", "14/01/2020", "14/01/2020", "15/01/2020", "02/02/2020"}));
    // Skips the line of 31/12/2019 and takes the two of 14/01/2020. The login stood above the
    // start-up before the click, and it must still do so.
    EXPECT_EQ(Column(list, kDescriptionColumn).mid(1, 2),
              QStringList({"User logged in: admin", "Start-up"}))
        << "equal days keep their order";
    EXPECT_EQ(HeaderImage(list, kDateColumn), kImageSortedAscending);

    // A second click on the same column reverses the direction.
    viewer.lvwAuditLogColumnClick(kDateColumn);
    EXPECT_EQ(Column(list, kDateColumn),
              QStringList({"02/02/2020", "15/01/2020", "14/01/2020", "14/01/2020", "31/12/2019"}));
    EXPECT_EQ(HeaderImage(list, kDateColumn), kImageSortedDescending);

    // Another column starts ascending again, whatever the direction of the previous one, and takes
    // the arrow over from it.
    viewer.lvwAuditLogColumnClick(kDescriptionColumn);
    EXPECT_EQ(Column(list, kDescriptionColumn),
              QStringList({"Deleted account 3", "Opened account 7", "Shutdown", "Start-up",
                           "User logged in: admin"}));
    EXPECT_EQ(HeaderImage(list, kDescriptionColumn), kImageSortedAscending);
    EXPECT_EQ(HeaderImage(list, kDateColumn), -1);

    // A fill lists newest first again; the arrow stays and the next click reverses.
    auto* user = viewer.findChild<QCheckBox*>("chkAuditLogUser");
    ASSERT_NE(user, nullptr);
    // Both boxes start ticked, so this click clears the user box and leaves the three system
    // lines.
    user->click();
    EXPECT_EQ(Column(list, kDescriptionColumn),
              QStringList({"Shutdown", "User logged in: admin", "Start-up"}));
    EXPECT_EQ(HeaderImage(list, kDescriptionColumn), kImageSortedAscending);
    // The list was just refilled newest first, but the window still remembers an ascending sort on
    // this column, so the click sorts it descending.
    viewer.lvwAuditLogColumnClick(kDescriptionColumn);
    EXPECT_EQ(Column(list, kDescriptionColumn),
              QStringList({"User logged in: admin", "Start-up", "Shutdown"}));
    EXPECT_EQ(HeaderImage(list, kDescriptionColumn), kImageSortedDescending);

    // Both cleared lists everything.
    viewer.findChild<QCheckBox*>("chkAuditLogSystem")->click();
    EXPECT_EQ(list.topLevelItemCount(), 5);
}

TEST_F(AuditLogTest, TheFirstClickOnAnyColumnSortsAscending) {
    for (const int column : {kDescriptionColumn, kUserColumn, kDateColumn}) {
        // A new viewer for each column, because clicks on an earlier one would leave a remembered
        // column and direction behind.
        TfrmAuditLogViewer viewer(nullptr, actionLog_, users_, {}, kBritish);
        viewer.lvwAuditLogColumnClick(column);
        EXPECT_EQ(HeaderImage(*viewer.lvwAuditLog(), column), kImageSortedAscending) << column;
    }
}

TEST_F(AuditLogTest, PrintsTheListAsShownOrRefusesAnEmptyOne) {
    int printed = 0;
    // Takes the place of the real printing and is called by the window with its own list. It
    // builds the report from that list, so the checks cover what would be printed and not merely
    // that printing was asked for.
    const auto printer = [&printed](const QString& title, const QString& subTitle,
                                    gui::ListView& list) {
        ++printed;
        EXPECT_EQ(title, "Audit Log Report");
        EXPECT_EQ(subTitle, "");
        report::Report made;
        report::UserDataSet data;
        report::PrintListView(list, false, made, data, title, subTitle);
        data.onGetValue = report::RecordValues(list);
        EXPECT_EQ(made.pages.at(0).settings.orientation, report::Orientation::Portrait);
        // Stops here on a wrong count, since the checks below read records 0 and 1.
        ASSERT_EQ(data.recordCount, 2);
        EXPECT_EQ(data.onGetValue("Description", 0), "Deleted account 3");
        EXPECT_EQ(data.onGetValue("User", 0), "");
        EXPECT_EQ(data.onGetValue("User", 1), "maria");
        EXPECT_EQ(data.onGetValue("Date", 1), "02/02/2020");
    };
    {
        TfrmAuditLogViewer viewer(nullptr, actionLog_, users_, printer, kBritish);
        viewer.findChild<QCheckBox*>("chkAuditLogSystem")->click();  // user lines only
        viewer.lvwAuditLogColumnClick(kDescriptionColumn);
        // Must exist before the button is clicked, so that a message box raised by the click is
        // recorded.
        MessageBoxRecorder boxes;
        viewer.findChild<QPushButton*>("sButton1")->click();
        EXPECT_EQ(printed, 1);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    // The next viewer is built after this, so its list starts empty. The click must then show the
    // error and leave the printed count at 1.
    database_.Exec("DELETE FROM ActionLog");
    TfrmAuditLogViewer viewer(nullptr, actionLog_, users_, printer, kBritish);
    MessageBoxRecorder boxes;
    viewer.findChild<QPushButton*>("sButton1")->click();
    EXPECT_EQ(printed, 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "there is no audit log to print");
    EXPECT_EQ(boxes.Last().caption, "No Information");
    EXPECT_EQ(boxes.Last().flags, MB_ICONERROR);
}

}  // namespace
}  // namespace corvane::windows
