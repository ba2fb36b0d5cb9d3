// The event-log receive functions over a recording event-log window and the real protocol proxy
// of QORV90 with no panel connected: every read fails, and the window comes back either way. The
// module runs in simulated time.
#include "plugin/core/adaptors/eventlogreceive.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/clock.h"
#include "plugin/builds/buildprofiles.h"
#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/proxy/qorwrapper.h"
#include "plugin/core/windows/formfactorychoice.h"
#include "plugin/core/windows/formmainvela.h"
#include "plugin/core/windows/placeholderpage.h"
#include "tests/host/simulatedmoduletime.h"

namespace corvane::plugin {
namespace {

using platform::Milliseconds;

// Stands in for the event-log window and records the order of the calls that matter. SetConnected,
// SelectEventTables and ShowEventLog leave no trace, so a test cannot notice them.
class RecordingEventLog final : public IEventLogForm {
public:
    void Hide() override { calls.push_back("Hide"); }
    void Show(bool) override { calls.push_back("Show"); }
    uint8_t* PanelLogBuffer() override { return panelLog.data(); }
    int32_t PanelRecordSize() const override { return 9; }
    int32_t AccessRecordSize() const override { return 10; }
    void LoadPanelLog(const uint8_t*, int32_t) override { calls.push_back("LoadPanelLog"); }
    // Doors are numbered from 1 and the array from 0, so door must lie in 1 to 8.
    bool IsDoorChecked(int32_t door) const override { return ticked[std::size_t(door - 1)]; }
    // All doors share one buffer, so a read for one door would overwrite that of another.
    uint8_t* DoorBuffer(int32_t) override { return doorLog.data(); }
    void LoadDorvoLogs(uint8_t* const*, const int32_t*) override {
        calls.push_back("LoadDorvoLogs");
    }
    void SetConnected(bool, bool) override {}
    void SelectEventTables(std::span<const EventLayer>, int32_t) override {}
    void ShowEventLog(const EventLogWindowArgs&) override {}

    std::vector<std::string> calls;
    std::array<bool, 8> ticked{};
    // Room for 1000 records of PanelRecordSize() bytes, which matches the progress maximum of 9000
    // expected below.
    std::vector<uint8_t> panelLog = std::vector<uint8_t>(9 * 1000);
    std::vector<uint8_t> doorLog = std::vector<uint8_t>(10 * 23000);
};

const BuildProfile& kProfile = RequireBuildProfile("GUIV90280");

class EventLogReceiveTest : public ::testing::Test {
protected:
    // The order follows the dependencies: the form must exist before its factory context can point
    // to it, and the adaptor takes both the form and the protocol. The transfer context only
    // borrows raw pointers to objects the fixture keeps alive.
    void SetUp() override {
        MainWindowInit init;
        init.parent = &host_;
        init.imageLength = 100;
        form_ = new TfrmMainVela(init);
        FormFactoryContext context;
        context.application = form_;
        form_->Setup(CreateFormFactory(QStringLiteral("V90"), context, form_, PlaceholderPages()),
                     QStringLiteral("2.80"));
        protocol_ = std::make_unique<QORWrapper::CProtocolWrapper>("V90");
        adaptor_ = std::make_unique<FormAdaptors::FormAdaptor>(form_, QCoreApplication::instance(),
                                                               protocol_.get(), nullptr, clock_);
        context_.form = adaptor_.get();
        context_.protocol = protocol_.get();
        context_.profile = &kProfile;
    }

    QWidget host_;
    TfrmMainVela* form_ = nullptr;
    platform::ManualClock clock_;
    // The protocol module's own pauses.
    testhost::SimulatedModuleTime moduleTime_;
    // Must follow moduleTime_, which it is built from, and precede protocol_. Members are
    // destroyed in reverse, so the adaptor goes before the protocol it points to, and the protocol
    // before the simulated time.
    testhost::OfferedModuleClock offered_{moduleTime_};
    std::unique_ptr<QORWrapper::CProtocolWrapper> protocol_;
    std::unique_ptr<FormAdaptors::FormAdaptor> adaptor_;
    TransferContext context_;
    RecordingEventLog eventLog_;
};

// The panel and extended reads differ here only in their caption. On failure the window is hidden
// and shown again with no LoadPanelLog between, after a single one-second pause.
TEST_F(EventLogReceiveTest, FailedPanelLogReadShowsTheWindowAgainWithoutLoading) {
    const struct {
        bool extended;
        const char* caption;
    } cases[] = {
        {false, "Reading Event Log Data..."},
        {true, "Reading Extended Event Log Data..."},
    };
    for (const auto& c : cases) {
        // Both recorders accumulate, so they are emptied for the second case to see only its own
        // calls and pauses.
        eventLog_.calls.clear();
        clock_.ClearPauses();
        EXPECT_FALSE(ReceivePanelEventLog(context_, &eventLog_, c.extended, clock_));
        EXPECT_EQ(eventLog_.calls, (std::vector<std::string>{"Hide", "Show"}));
        EXPECT_EQ(form_->TransferStatus().status->text().toStdString(), c.caption);
        EXPECT_EQ(form_->TransferStatus().progress->maximum(), 9000);
        EXPECT_EQ(clock_.Pauses(), std::vector<Milliseconds>{Milliseconds(1000)});
        // isVisibleTo() asks whether the panel would appear if the form did. Plain isVisible() is
        // also false whenever the form is not on screen, and would prove nothing.
        EXPECT_FALSE(form_->TransferStatus().panel->isVisibleTo(form_));
    }
}

// The ticked array starts all false. The window is shown without having been hidden and no log is
// loaded, yet the progress maximum is already set.
TEST_F(EventLogReceiveTest, DoorLogWithNoDoorTickedFails) {
    EXPECT_FALSE(ReceiveDorvoLog(context_, &eventLog_, clock_));
    EXPECT_EQ(eventLog_.calls, std::vector<std::string>{"Show"});
    EXPECT_EQ(form_->TransferStatus().progress->maximum(), 10 * 2300);
}

// A null window must be refused before the first pause, which the empty pause list confirms for
// both functions.
TEST_F(EventLogReceiveTest, NothingRunsWithoutTheWindow) {
    EXPECT_FALSE(ReceivePanelEventLog(context_, nullptr, false, clock_));
    EXPECT_FALSE(ReceiveDorvoLog(context_, nullptr, clock_));
    EXPECT_TRUE(clock_.Pauses().empty());
}

}  // namespace
}  // namespace corvane::plugin
