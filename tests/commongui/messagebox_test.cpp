/*
 * Exercises message boxes at three levels: decoding the style word, passing translated texts to a
 * presenter, and showing a real Qt box. In most tests a recorder takes the boxes for as long as it
 * is in scope, so no window opens and the answer comes from its queue. The last test has no
 * recorder, so a driver must answer the real modal window. All boxes go through one process-wide
 * singleton, whose selector the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <atomic>
#include <memory>
#include <thread>

#include "common/gui/messageboxlayout.h"
#include "common/gui/messageboxpresenter.h"
#include "common/gui/messageboxsingleton.h"
#include "tests/commongui/recordingselector.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/qtprinters.h"

namespace corvane::gui {
namespace {

using testing::RecordingSelector;
using testkit::MessageBoxRecorder;
using testkit::ModalDialogDriver;

class MessageBoxTest : public ::testing::Test {
protected:
    // The singleton outlives the test, and a selector left in it would translate the boxes of
    // later tests.
    void TearDown() override { MessageBoxSingleton::Instance().SetLanguageSelector(nullptr); }

    static int32_t Show(const QString& text, const QString& caption, uint32_t flags) {
        return MessageBoxSingleton::Instance().Show(text, caption, flags);
    }
};

TEST_F(MessageBoxTest, TextsReachThePresenterExactlyWithoutOrWithTheNullSelector) {
    struct Case {
        const char* text;
        const char* caption;
        uint32_t flags;
    };
    // Empty strings, markup, an ampersand, quotes and a non-ASCII letter must all arrive
    // unchanged.
    const Case cases[] = {
        {"Access denied.", "Error", MB_ICONERROR},
        {"", "Error", MB_ICONWARNING},
        {"Saved.", "", MB_ICONINFORMATION},
        {"", "", MB_OK},
        {"Zone <b>1</b> & \"2\"", "Caf\xc3\xa9", MB_YESNO | MB_ICONQUESTION},
    };
    // The order matters: the first pass needs a singleton without a selector, and once the null
    // selector is set it stays until teardown.
    for (const bool withNullSelector : {false, true}) {
        if (withNullSelector) {
            MessageBoxSingleton::Instance().SetLanguageSelector(
                std::make_shared<NullLanguageSelector>());
        }
        for (const Case& c : cases) {
            // A fresh recorder for each row keeps the expected count at one.
            MessageBoxRecorder recorder;
            Show(QString::fromUtf8(c.text), QString::fromUtf8(c.caption), c.flags);
            ASSERT_EQ(recorder.Boxes().size(), 1u) << c.text;
            const auto box = recorder.Last();
            EXPECT_EQ(box.text, QString::fromUtf8(c.text));
            EXPECT_EQ(box.caption, QString::fromUtf8(c.caption));
            EXPECT_EQ(box.flags, c.flags);
            EXPECT_TRUE(box.onGuiThread);
        }
    }
}

TEST_F(MessageBoxTest, SelectorTranslatesTextThenCaption) {
    auto selector = std::make_shared<RecordingSelector>();
    MessageBoxSingleton::Instance().SetLanguageSelector(selector);
    MessageBoxRecorder recorder;

    Show(QStringLiteral("Access denied."), QStringLiteral("Error"), MB_ICONERROR);

    // One log holds both requests, so comparing it also fixes their order. The selector puts
    // brackets round what it translates, so "Error" reaches the presenter as "[Error]".
    EXPECT_EQ(selector->log, QStringList({QStringLiteral("TranslateText Access denied."),
                                          QStringLiteral("TranslateText Error")}));
    EXPECT_EQ(recorder.Last().text, QStringLiteral("[Access denied.]"));
    EXPECT_EQ(recorder.Last().caption, QStringLiteral("[Error]"));
}

TEST_F(MessageBoxTest, SelectorFailurePassesOutAndNoBoxIsShown) {
    auto selector = std::make_shared<RecordingSelector>();
    // The first translated text already throws, before a presenter is involved, so the recorder
    // stays empty.
    selector->failTexts = true;
    MessageBoxSingleton::Instance().SetLanguageSelector(selector);
    MessageBoxRecorder recorder;

    EXPECT_THROW(Show(QStringLiteral("a"), QStringLiteral("b"), MB_OK), std::runtime_error);
    EXPECT_TRUE(recorder.Boxes().empty());
}

// The worker's call waits for an answer that is given on the GUI thread. This thread therefore has
// to run an event loop in the meantime; joining the worker at once would leave both waiting for
// each other.
TEST_F(MessageBoxTest, BoxFromWorkerThreadIsShownOnGuiThreadAndAnswersTheWorker) {
    MessageBoxRecorder recorder;
    // Yes would be the default for this set of buttons, so No can only come from the queue.
    recorder.QueueAnswer(IDNO);
    auto selector = std::make_shared<RecordingSelector>();
    MessageBoxSingleton::Instance().SetLanguageSelector(selector);

    QEventLoop loop;
    std::atomic<int32_t> answer{-1};
    std::string failure;
    std::thread worker([&] {
        answer = Show(QStringLiteral("Retry the transfer?"), QStringLiteral("Transfer"), MB_YESNO);
        selector->failTexts = true;
        // An exception that left the thread function would end the process. Catching it here also
        // shows that a failed translation reaches the thread that asked for the box.
        try {
            Show(QStringLiteral("x"), QStringLiteral("y"), MB_OK);
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
        // Queued, so that the loop's own thread carries out the quit.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // Joining comes before the checks because the failure text is a plain string, and only the
    // join makes it ready to read here.
    worker.join();

    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_TRUE(recorder.Last().onGuiThread);
    EXPECT_EQ(recorder.Last().text, QStringLiteral("[Retry the transfer?]"));
    EXPECT_EQ(failure, "no translation table");
}

// Queued answers are used up first in, first out. After that the style word decides: the second
// default button of Yes/No gives IDNO, and a lone OK gives IDOK.
TEST_F(MessageBoxTest, RecorderAnswersFromItsQueueThenWithTheDefaultButton) {
    MessageBoxRecorder recorder;
    recorder.QueueAnswer(IDRETRY);
    recorder.QueueAnswer(IDCANCEL);
    EXPECT_EQ(Show({}, {}, MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(Show({}, {}, MB_RETRYCANCEL), IDCANCEL);
    EXPECT_EQ(Show({}, {}, MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(Show({}, {}, MB_OK), IDOK);
}

// The newest recorder gets the boxes, and its end hands them back to the one before. The outer
// count of one shows that "first" never reached it.
TEST_F(MessageBoxTest, InnerRecorderTakesBoxesUntilItGoes) {
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        Show(QStringLiteral("first"), {}, MB_OK);
        EXPECT_EQ(inner.Boxes().size(), 1u);
    }
    Show(QStringLiteral("second"), {}, MB_OK);
    ASSERT_EQ(outer.Boxes().size(), 1u);
    EXPECT_EQ(outer.Last().text, QStringLiteral("second"));
}

TEST(MessageBoxLayoutTest, StyleWordGivesButtonsIconDefaultAndCloseAnswer) {
    struct Case {
        uint32_t flags;
        std::vector<int32_t> buttons;
        MessageBoxIcon icon;
        int32_t defaultButton;
        int32_t closeAnswer;
    };
    // Closing answers Cancel where the set has it and OK for a lone OK button. Sets with neither,
    // such as Yes/No, give 0. A default beyond the set falls back to the first button:
    // Retry/Cancel with a third default gives IDRETRY.
    const Case cases[] = {
        {MB_OK, {IDOK}, MessageBoxIcon::None, IDOK, IDOK},
        {MB_OKCANCEL | MB_ICONWARNING, {IDOK, IDCANCEL}, MessageBoxIcon::Warning, IDOK, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON3,
         {IDABORT, IDRETRY, IDIGNORE},
         MessageBoxIcon::Error,
         IDIGNORE,
         0},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
         {IDYES, IDNO, IDCANCEL},
         MessageBoxIcon::Question,
         IDNO,
         IDCANCEL},
        {MB_YESNO | MB_ICONINFORMATION, {IDYES, IDNO}, MessageBoxIcon::Information, IDYES, 0},
        {MB_RETRYCANCEL | MB_DEFBUTTON3,
         {IDRETRY, IDCANCEL},
         MessageBoxIcon::None,
         IDRETRY,
         IDCANCEL},
        {0x9 | 0x50, {IDOK}, MessageBoxIcon::None, IDOK, IDOK},  // unknown set and icon
    };
    for (const Case& c : cases) {
        const MessageBoxLayout layout = DescribeMessageBox(c.flags);
        EXPECT_EQ(layout.buttons, c.buttons) << std::hex << c.flags;
        EXPECT_EQ(layout.icon, c.icon) << std::hex << c.flags;
        EXPECT_EQ(layout.defaultButton, c.defaultButton) << std::hex << c.flags;
        EXPECT_EQ(layout.closeAnswer, c.closeAnswer) << std::hex << c.flags;
    }
}

TEST_F(MessageBoxTest, DefaultBoxFollowsTheStyleWordAndAnswersThePressedButton) {
    // With a presenter installed no real box would open and the queued handlers would go unused.
    ASSERT_EQ(CurrentMessageBoxPresenter(), nullptr);
    ModalDialogDriver driver;
    // Runs while Show is still waiting for the box to close. A failed ASSERT here leaves only this
    // lambda, not the test.
    driver.Expect([](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Delete <b>all</b>?"));
        // Plain text makes the tags appear as typed instead of turning the word bold.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        // No is the default button, so the answer IDYES proves that the pressed button counts.
        box->button(QMessageBox::Yes)->click();
    });
    driver.Expect([](QWidget* window) { ModalDialogDriver::Reject(window); });

    EXPECT_EQ(Show(QStringLiteral("Delete <b>all</b>?"), QStringLiteral("Confirm"),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDYES);
    // Closed without a button: the set's cancel answer.
    EXPECT_EQ(Show(QStringLiteral("Send?"), QStringLiteral("Send"), MB_OKCANCEL), IDCANCEL);
}

}  // namespace
}  // namespace corvane::gui
