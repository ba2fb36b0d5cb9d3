/*
 * Checks translation of windows along two paths: a binder asked to bind one form, and a decorator
 * hooked into the modal-begin handler. That handler is one process-wide pair of function and
 * object, so the fixture saves it before a test and puts it back afterwards. Tests with a
 * decorator get at it through the object pointer of the current handler, then send windows to it
 * by a direct call or by running a real dialog. A recording selector takes the translator's place,
 * and the assertions compare what it was asked to do.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "common/gui/languagebinder.h"
#include "common/gui/languageselector.h"
#include "common/gui/localiseevent.h"
#include "common/gui/modalbegin.h"
#include "tests/commongui/recordingselector.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/qtprinters.h"

namespace corvane::gui {
namespace {

using testing::RecordingSelector;
using testkit::ModalDialogDriver;

// A handler that logs each call into a shared log.
struct LoggingHandler {
    // Borrowed, not owned: the list must outlive the last call that can reach this handler.
    QStringList* log;
    // Static with an untyped object, so that its address fits the plain function pointer of a
    // handler. A null sender is logged as "(null)", which lets a test see that the call arrived at
    // all.
    static void Call(void* object, QObject* sender) {
        static_cast<LoggingHandler*>(object)->log->append(
            QStringLiteral("previous ") +
            (sender != nullptr ? sender->objectName() : QStringLiteral("(null)")));
    }
    // The result holds the address of this object, so the object must stay alive and in place
    // while the handler can be called.
    ModalBeginHandler Handler() { return ModalBeginHandler{&LoggingHandler::Call, this}; }
};

// Puts the application's modal-begin handler back and removes the decorators a test attached.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = GetOnModalBegin(); }
    void TearDown() override {
        // Attached decorators are direct children of the application. The search returns a list of
        // its own, so deleting children while walking it does not disturb the loop. The newest
        // goes first, so that each one hands back the handler that was there before it.
        auto decorators =
            qApp->findChildren<LocaliseEventDecorator*>(QString(), Qt::FindDirectChildrenOnly);
        for (auto it = decorators.rbegin(); it != decorators.rend(); ++it) {
            delete *it;
        }
        // This comes last because a deleted decorator puts its predecessor back, and that one may
        // point at a local of the finished test.
        SetOnModalBegin(saved_);
    }

    // The binder is a temporary, while the decorator lives on as a child of the application. The
    // cast is unchecked: it relies on the attach call having installed a handler whose object is
    // the decorator.
    static LocaliseEventDecorator* Attach(std::shared_ptr<ILanguageSelector> selector) {
        LanguageBinder(std::move(selector)).AttachToApplication(qApp);
        return static_cast<LocaliseEventDecorator*>(GetOnModalBegin().object);
    }

    ModalBeginHandler saved_;
};

// The requested "Deutsch" leaves no trace: the title and the texts stay as they were, and the
// current language is still English with number 0.
TEST(NullLanguageSelectorTest, TranslatesNothingOffersNothingAndReportsEnglish) {
    NullLanguageSelector selector;
    QWidget form;
    form.setObjectName(QStringLiteral("frmLogin"));
    form.setWindowTitle(QStringLiteral("Login"));
    selector.SetLanguage(QStringLiteral("Deutsch"));
    selector.Translate(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Login"));
    EXPECT_EQ(selector.TranslateText(QStringLiteral("Error")), QStringLiteral("Error"));
    // The first argument is the context and must not leak into the result, so an empty text stays
    // empty.
    EXPECT_EQ(selector.TranslateText(QStringLiteral("ctx"), QString()), QString());
    QStringList languages;
    selector.GetLanguages(languages);
    EXPECT_TRUE(languages.isEmpty());
    const LanguageInfo info = selector.GetCurrentLanguage();
    EXPECT_EQ(info.Number, 0);
    EXPECT_EQ(info.Name, QStringLiteral("English"));
}

// The comparison is exact: another letter case or one trailing space already counts as a different
// language, so "english" and "English " both bind.
TEST(LanguageBinderTest, BindsOnlyWhenTheLanguageIsNotExactlyEnglish) {
    struct Case {
        const char* language;
        bool binds;
    };
    const Case cases[] = {{"English", false},
                          {"english", true},
                          {"ENGLISH", true},
                          {"English ", true},
                          {"Deutsch", true}};
    for (const Case& c : cases) {
        QWidget form;
        form.setObjectName(QStringLiteral("frmClient"));
        auto* combo = new QComboBox(&form);
        combo->setObjectName(QStringLiteral("cbxDefaultConnection"));
        combo->addItems({QStringLiteral("Direct"), QStringLiteral("Modem")});

        auto selector = std::make_shared<RecordingSelector>(QString::fromUtf8(c.language));
        // Stays at -1 if Translate is never called, which differs from a call that found no
        // wrappers.
        qsizetype wrappersAtTranslate = -1;
        // Runs inside Translate, so it sees the combo box as it is at that moment. Two items give
        // wrappers with the suffixes 0 and 1; finding the second shows that the whole set is there
        // before translation starts.
        selector->onTranslate = [&](QObject*) {
            wrappersAtTranslate =
                combo->findChildren<QObject*>(QStringLiteral("cbxDefaultConnection_child_1"))
                    .size();
        };
        LanguageBinder(selector).Bind(&form);

        if (c.binds) {
            EXPECT_EQ(selector->translated, QList<QObject*>({&form})) << c.language;
            EXPECT_EQ(wrappersAtTranslate, 1) << c.language;  // wrappers came first
        } else {
            EXPECT_TRUE(selector->translated.isEmpty()) << c.language;
            // For exact "English" not even the first wrapper may exist, so binding has to stop
            // before it touches the combo box.
            EXPECT_EQ(combo->findChild<QObject*>(QStringLiteral("cbxDefaultConnection_child_0")),
                      nullptr);
        }
    }
}

TEST(LanguageBinderTest, NothingToBindWithoutComponentOrSelector) {
    auto selector = std::make_shared<RecordingSelector>();
    LanguageBinder(selector).Bind(nullptr);
    EXPECT_TRUE(selector->translated.isEmpty());

    // No assertion follows, since returning normally is the whole check. The last call has neither
    // a selector nor an application.
    QWidget form;
    LanguageBinder(nullptr).Bind(&form);
    LanguageBinder(nullptr).AttachToApplication(nullptr);
}

TEST_F(LocalisationTest, AttachedWithoutPreviousHandlerOnlyTranslates) {
    // An empty handler gives the decorator no predecessor to chain to.
    SetOnModalBegin({});
    auto selector = std::make_shared<RecordingSelector>();
    LocaliseEventDecorator* decorator = Attach(selector);
    ASSERT_NE(decorator, nullptr);
    // The teardown finds decorators through this parent.
    EXPECT_EQ(decorator->parent(), qApp);

    QWidget dialog;
    dialog.setObjectName(QStringLiteral("frmNewUser"));
    CallOnModalBegin(&dialog);
    // A null sender is not translated, so the log below keeps its single entry.
    CallOnModalBegin(nullptr);
    EXPECT_EQ(selector->log, QStringList({QStringLiteral("Translate frmNewUser")}));
}

TEST_F(LocalisationTest, TranslatesBeforeChainingToThePreviousHandler) {
    QStringList log;
    LoggingHandler previous{&log};
    SetOnModalBegin(previous.Handler());
    auto selector = std::make_shared<RecordingSelector>(QStringLiteral("English"));
    Attach(selector);

    QWidget dialog;
    dialog.setObjectName(QStringLiteral("frmConnectStatus"));
    CallOnModalBegin(&dialog);
    // The selector skips the null sender, but the previous handler still gets it. That is why its
    // log has two entries and the selector's has one.
    CallOnModalBegin(nullptr);

    // The language is not asked: even "English" translates here.
    EXPECT_EQ(selector->log, QStringList({QStringLiteral("Translate frmConnectStatus")}));
    EXPECT_EQ(log, QStringList({QStringLiteral("previous frmConnectStatus"),
                                QStringLiteral("previous (null)")}));
}

TEST_F(LocalisationTest, PreviousHandlerWithoutCodeIsNeverCalled) {
    // Serves only as a non-null address. With no code in the handler, nothing may be called with
    // it.
    int object = 0;
    SetOnModalBegin(ModalBeginHandler{nullptr, &object});
    auto selector = std::make_shared<RecordingSelector>();
    LocaliseEventDecorator* decorator = Attach(selector);

    QWidget dialog;
    // Goes to the decorator itself, while the next call takes the route through the
    // application-wide handler. Only the first has a window, so one translation is expected.
    decorator->ModalBegin(&dialog);
    CallOnModalBegin(nullptr);
    EXPECT_EQ(selector->translated, QList<QObject*>({&dialog}));

    SetOnModalBegin(ModalBeginHandler{nullptr, &object});
    CallOnModalBegin(&dialog);  // no code: nothing to call
}

TEST_F(LocalisationTest, ApplicationReportsWindowsThatBecomeModal) {
    auto selector = std::make_shared<RecordingSelector>();
    Attach(selector);

    // A window that is merely shown is not modal and must not appear in the log.
    QWidget plain;
    plain.setObjectName(QStringLiteral("frmPlain"));
    plain.show();
    plain.hide();

    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgArmDisarm"));
    ModalDialogDriver driver;
    // The answer is queued beforehand, because exec() does not return until something closes the
    // dialog.
    driver.Expect([](QWidget* window) { ModalDialogDriver::Accept(window); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    EXPECT_EQ(selector->log, QStringList({QStringLiteral("Translate dlgArmDisarm")}));
}

// The same failure has two outcomes: a direct call to the handler throws to its caller, while a
// dialog that is being run keeps working and returns its normal result.
TEST_F(LocalisationTest, FailingTranslationOfAModalWindowDoesNotBreakItsDialog) {
    auto selector = std::make_shared<RecordingSelector>();
    selector->failTranslate = true;
    Attach(selector);
    QDialog dialog;
    EXPECT_THROW(CallOnModalBegin(&dialog), std::runtime_error);  // a direct call hears of it

    ModalDialogDriver driver;
    driver.Expect([](QWidget* window) { ModalDialogDriver::Accept(window); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The selector records the window before it throws, so both failed attempts count: one from
    // the direct call and one from exec().
    EXPECT_EQ(selector->translated.size(), 2);
}

TEST_F(LocalisationTest, DecoratorDeletedBeforeTheApplicationHandsBackThePreviousHandler) {
    QStringList log;
    LoggingHandler previous{&log};
    SetOnModalBegin(previous.Handler());
    auto selector = std::make_shared<RecordingSelector>();
    // Deleting the decorator must put the previous handler back. Otherwise the call below would
    // reach a destroyed object.
    delete Attach(selector);

    QWidget dialog;
    dialog.setObjectName(QStringLiteral("frmNewClient"));
    CallOnModalBegin(&dialog);
    EXPECT_TRUE(selector->translated.isEmpty());
    EXPECT_EQ(log, QStringList({QStringLiteral("previous frmNewClient")}));
    EXPECT_EQ(selector.use_count(), 1);  // the decorator's reference went with it
}

}  // namespace
}  // namespace corvane::gui
