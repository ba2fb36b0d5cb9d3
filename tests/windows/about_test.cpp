/*
 * Checks the About window: how its build, version and database texts are formed, how its web link
 * reacts to the mouse, and how it closes. Date conversion is tested on plain strings first, then
 * the window's labels are looked up by object name and compared. Mouse events are sent straight to
 * the link, while a catcher registered with QDesktopServices receives the address it opens. The
 * database case reads its version from a test database, and the closing case queues a button click
 * before the modal call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QUrl>

#include "common/windows/builddate.h"
#include "common/windows/formabout.h"
#include "common/windows/modalresult.h"
#include "common/windows/weblabel.h"
#include "database/metadatahandler.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/qtprinters.h"
#include "tests/windows/windowsdatabase.h"

namespace corvane::windows {
namespace {

using testing::WindowsDatabase;
using testkit::ModalDialogDriver;

// Takes the addresses handed to the default handler, so no browser starts.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // URL handlers are shared by the whole process. The slot is given by name and called through
    // Qt's meta-object system, so it must remain a slot and keep the name "Open".
    UrlCatcher() {
        QDesktopServices::setUrlHandler("https", this, "Open");
        QDesktopServices::setUrlHandler("http", this, "Open");
    }
    ~UrlCatcher() override {
        // Ends the redirection with the object, so later cases do not reach a destroyed catcher.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

QString LabelText(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(QLatin1String(name));
    // A missing label gives a text of its own, so a check for an empty label cannot pass just
    // because the label is absent.
    return label != nullptr ? label->text() : QStringLiteral("<missing>");
}

// The compiler pads a one-digit day with a space, and that space is kept here: "Jan  5 2021" gives
// " 5/01/2021". An unknown month or a cut-off text leaves its parts empty while the slashes stay.
TEST(BuildDateTest, CompilerDatesBecomeDayMonthYear) {
    const struct {
        const char* compilerDate;
        const char* expected;
    } cases[] = {
        {"Sep 15 2020", "15/09/2020"},
        {"Jan  5 2021", " 5/01/2021"},
        {"Dec 31 1999", "31/12/1999"},
        {"Foo 15 2020", "15//2020"},
        {"Sep", "/09/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetBuildDateText(c.compilerDate), c.expected) << c.compilerDate;
    }
    // Case is ignored and the first three letters decide, so "FEBRUARY" gives 02 and "sept" 09;
    // "de" is too short to match.
    const struct {
        const char* word;
        const char* number;
    } months[] = {{"jan", "01"}, {"FEBRUARY", "02"}, {"May", "05"}, {"oct", "10"},
                  {"dec", "12"}, {"de", ""},         {"", ""},      {"sept", "09"}};
    for (const auto& m : months) {
        EXPECT_EQ(MonthNameToNumber(m.word), m.number) << m.word;
    }
}

TEST(AboutWindowTest, ShowsTrimmedTextsAndTheBuildDate) {
    TfrmAbout about(nullptr);
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(311, 296));
    // The window trims the padding space, so the pattern below requires the day to start with a
    // digit from 1 to 9.
    EXPECT_EQ(LabelText(about, "lblAboutBuildDateText"),
              GetBuildDateText(CompilerBuildDate()).trimmed());
    EXPECT_TRUE(QRegularExpression("^[1-9][0-9]?/[01][0-9]/[0-9]{4}$")
                    .match(LabelText(about, "lblAboutBuildDateText"))
                    .hasMatch())
        << LabelText(about, "lblAboutBuildDateText").toStdString();
    // The label's initial text, shown until a database version is set.
    EXPECT_EQ(LabelText(about, "lblAboutDBText"), "21/12/2012");

    about.SetVersionTexts("  7 ", " 2.1.0\t");
    EXPECT_EQ(LabelText(about, "lblAboutBuildText"), "7");
    EXPECT_EQ(LabelText(about, "lblAboutVersionText"), "2.1.0");
    about.SetVersionTexts("", "2100");
    EXPECT_EQ(LabelText(about, "lblAboutBuildText"), "");
    EXPECT_EQ(LabelText(about, "lblAboutVersionText"), "2100");
    about.SetDatabaseVersion(" 2.0 ");
    EXPECT_EQ(LabelText(about, "lblAboutDBText"), "2.0");

    // The texts keep their right edge.
    const auto* version = about.findChild<QLabel*>("lblAboutVersionText");
    // QRect::right() is left + width - 1, so one is added to get the true edge. It is checked
    // after texts of different lengths have been set.
    EXPECT_EQ(version->geometry().right() + 1, 287);
    EXPECT_TRUE(version->alignment() & Qt::AlignRight);
}

TEST(AboutWindowTest, DatabaseVersionComesFromTheFirstMetaDataRow) {
    WindowsDatabase database;
    database::CMetaDataHandler metaData(database.Handle());
    {
        TfrmAbout about(nullptr);
        ShowDatabaseVersion(about, metaData);
        EXPECT_EQ(LabelText(about, "lblAboutDBText"), "2.0");
    }
    // With no row to read, the version is not set and a new window keeps its initial text.
    database.Exec("DELETE FROM MetaData");
    TfrmAbout about(nullptr);
    ShowDatabaseVersion(about, metaData);
    EXPECT_EQ(LabelText(about, "lblAboutDBText"), "21/12/2012");
}

TEST(AboutWindowTest, LinkOpensTheAddressAndStaysPurpleOnceVisited) {
    // Created before the click, so the address goes to the catcher and not to a browser.
    UrlCatcher catcher;
    TfrmAbout about(nullptr);
    auto* link = about.findChild<WebLabel*>("lblAboutVelmarURL");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(link->font().bold());

    // Hovering only underlines an unvisited link; its colour stays blue.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));

    const QPointF inside(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, inside, link->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(link, &press);
    // The release names the left button as its cause but lists no button as still held, as a real
    // release does.
    QMouseEvent release(QEvent::MouseButtonRelease, inside, link->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &release);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.front(), QUrl(link->Address()));
    EXPECT_EQ(link->text(), link->Address());

    const QColor purple(128, 0, 128);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), purple);
    // Once visited, the colour no longer depends on the mouse: it stays purple through leave and
    // enter, while the underline still comes with hovering.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), purple);
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), purple);
    EXPECT_TRUE(link->font().underline());
}

TEST(AboutWindowTest, OkClosesTheBox) {
    TfrmAbout about(nullptr);
    ModalDialogDriver driver;
    // Queued before ShowModal, which does not return until the dialog is closed.
    driver.Expect([](QWidget* d) { ModalDialogDriver::ClickButton(d, "btnAboutOK"); });
    EXPECT_EQ(about.ShowModal(), mrOk);
}

}  // namespace
}  // namespace corvane::windows

#include "about_test.moc"
