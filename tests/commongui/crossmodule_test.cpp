// The GUI services work across module copies: a module built with its own copy of them shows its
// boxes through the test's recorder, reaches the application's modal-begin handler, and its radio
// groups are recognised by this copy.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "common/gui/abstractcomponentwrapper.h"
#include "common/gui/guiutilities.h"
#include "common/gui/messageboxsingleton.h"
#include "common/gui/modalbegin.h"
#include "common/gui/radiogroup.h"
#include "common/platform/moduleloader.h"
#include "tests/commongui/recordingselector.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/qtprinters.h"

namespace corvane::gui {
namespace {

using platform::LoadedModule;
using platform::ModuleKind;
using testkit::MessageBoxRecorder;

using ShowModuleBoxFn = int32_t (*)(const char16_t*, const char16_t*, uint32_t);
using CallModuleModalBeginFn = void (*)(QObject*);
using CreateModuleRadioGroupFn = QWidget* (*)(QWidget*, const char*);

// Loads the test module afresh for each test. The module folder and the language selector are
// process-wide, so TearDown resets both to keep them from reaching later tests.
class CrossModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Load, which looks the module up by its bare name.
        platform::SetModuleFolder(GUI_TEST_MODULE_DIR);
        module_ = LoadedModule::Load("GUIHOOKSMODULE", ModuleKind::Gui);
    }
    void TearDown() override {
        MessageBoxSingleton::Instance().SetLanguageSelector(nullptr);
        platform::SetModuleFolder({});
    }

    // Looks up an exported function by name; Fn must match its real signature, as nothing checks
    // the cast. EXPECT is used because gtest's ASSERT macros need a void function, so the callers
    // assert on the result themselves.
    template <class Fn>
    Fn Export(const char* name) {
        auto fn = module_->Function<Fn>(name);
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }

    std::unique_ptr<LoadedModule> module_;
};

TEST_F(CrossModuleTest, ModuleBoxReachesTheRecorderThroughItsOwnSingleton) {
    // Each module has its own singleton: this one's selector does not touch the module's box.
    MessageBoxSingleton::Instance().SetLanguageSelector(
        std::make_shared<testing::RecordingSelector>());
    MessageBoxRecorder recorder;
    // Queued before the call, since ShowModuleBox returns the answer of the box directly.
    recorder.QueueAnswer(IDRETRY);

    auto show = Export<ShowModuleBoxFn>("ShowModuleBox");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(
        show(u"The panel did not answer.", u"Connection Error", MB_RETRYCANCEL | MB_ICONERROR),
        IDRETRY);

    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_EQ(recorder.Last().text, QStringLiteral("The panel did not answer."));
    EXPECT_EQ(recorder.Last().caption, QStringLiteral("Connection Error"));
    EXPECT_EQ(recorder.Last().flags, MB_RETRYCANCEL | MB_ICONERROR);
}

TEST_F(CrossModuleTest, ModuleCallsTheApplicationsModalBeginHandler) {
    // The handler is a plain function pointer plus an object pointer, so the static Call casts the
    // object back to reach its Seen.
    struct Seen {
        QObject* sender = nullptr;
        static void Call(void* object, QObject* sender) {
            static_cast<Seen*>(object)->sender = sender;
        }
    } seen;
    // The handler is shared by the whole application, so the previous one is kept and put back
    // after the call.
    const ModalBeginHandler saved = GetOnModalBegin();
    SetOnModalBegin(ModalBeginHandler{&Seen::Call, &seen});

    QWidget dialog;
    auto call = Export<CallModuleModalBeginFn>("CallModuleModalBegin");
    ASSERT_NE(call, nullptr);
    call(&dialog);
    SetOnModalBegin(saved);

    // The module has to pass on the very object it was given, not a copy or a parent.
    EXPECT_EQ(seen.sender, &dialog);
}

// The group is created by the module's copy of the class, yet this copy must recognise it and wrap
// its items. Items count from 0, so rgpSchedule_child_1 is the second one, "Night".
TEST_F(CrossModuleTest, RadioGroupOfAnotherModuleGetsWrappers) {
    auto create = Export<CreateModuleRadioGroupFn>("CreateModuleRadioGroup");
    ASSERT_NE(create, nullptr);
    QWidget form;
    QWidget* group = create(&form, "rgpSchedule");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(IsRadioGroup(group));

    CreateItemWrappers(&form);

    auto* night =
        group->findChild<AbstractComponentWrapper*>(QStringLiteral("rgpSchedule_child_1"));
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->GetText(), QStringLiteral("Night"));
}

}  // namespace
}  // namespace corvane::gui
