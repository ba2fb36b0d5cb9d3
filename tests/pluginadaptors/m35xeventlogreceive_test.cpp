// The M350 and M355 log readers over the real protocol proxies: the M355's read against the
// simulated panel (every one of the 382 log bytes comes from the panel, times anchored at the
// authentication), its armed refusal and a cancel; and both readers with no panel connected,
// where the read fails and the window comes back with its rows.
#include "plugin/core/adaptors/m35xeventlogreceive.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTreeWidget>
#include <memory>

#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/proxy/qorwrapper.h"
#include "plugin/core/windows/formfactorychoice.h"
#include "plugin/core/windows/formmainvela.h"
#include "plugin/core/windows/placeholderpage.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::plugin {
namespace {

using eventlog::DateTime;

// Progress takes no context argument, so a test's cancel reaches it through this file-level flag.
// It outlives each fixture, so Bind clears it and one test's cancel does not end the next test's
// read.
bool g_cancel = false;
uint8_t Progress(const char*, int32_t) {
    return g_cancel ? 1 : 0;
}

// The 30 seconds matter to the check on the newest row: it must read 12:00:00, so the time is cut
// to the whole minute and does not show 12:00:30.
const DateTime kAuthenticated = eventlog::EncodeDate(2024, 5, 10) + eventlog::EncodeTime(12, 0, 30);

class M35xEventLogReceiveTest : public panelsim::PanelSimulatorTest {
protected:
    // Builds the window, proxy, manager and log adaptor for one model, without connecting. The
    // proxy comes before the manager and the context, which both take it as a raw pointer. A test
    // that needs a panel connects after this call.
    void Bind(const char* model) {
        MainWindowInit init;
        init.parent = &host_;
        init.imageLength = 260;
        form_ = new TfrmMainVela(init);
        FormFactoryContext factory;
        factory.application = form_;
        form_->Setup(CreateFormFactory(QStringLiteral("V90"), factory, form_, PlaceholderPages()),
                     QStringLiteral("2.80"));
        protocol_ = std::make_unique<QORWrapper::CProtocolWrapper>(model);
        adaptor_ = std::make_unique<FormAdaptors::FormAdaptor>(form_, QCoreApplication::instance(),
                                                               protocol_.get(), nullptr, clock_);
        context_ = {adaptor_.get(), protocol_.get(), Progress};
        std::unique_ptr<eventlog::M35xEventLogWindow> window;
        // Any name other than "M350" gets the M355 window.
        if (std::string(model) == "M350") {
            window = std::make_unique<eventlog::TfrmEventLogM350>(clock_);
        } else {
            window = std::make_unique<eventlog::TfrmEventLogM355>(clock_);
        }
        eventLog_ = std::make_unique<FormAdaptors::M35xEventLogAdaptor>(std::move(window), 6, 10);
        // The window stands open before a read starts, so the visibility checks afterwards tell
        // whether the read left it open.
        eventLog_->Show(true);
        g_cancel = false;
    }

    // Disconnects while the proxy still exists, then drops the log adaptor and the manager before
    // the proxy whose pointer the manager was given. The base teardown comes last, after
    // everything that used the connection.
    void TearDown() override {
        if (connected_) {
            protocol_->DisconnectPanel(0);
        }
        eventLog_.reset();
        adaptor_.reset();
        protocol_.reset();
        PanelSimulatorTest::TearDown();
    }

    // The simulated M355 with a log ring in panel bytes 130 to 511 whose last record lies in
    // the last two bytes, connected and authenticated.
    void ConnectM355() {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M355);
        // Bytes 130 to 511 are 382 bytes, or 191 pairs. Filling them with 0xFF first leaves just
        // the four pairs written below to stand out.
        std::fill(options.state.m355Memory.begin() + 130, options.state.m355Memory.end(), 0xFF);
        // The pairs land at bytes 130, 132 and 134: event 31, then event 71, then a zero pair. The
        // expected list runs backwards from the zero pair: 71, 31, and then, past the start of the
        // ring, the 51 at its far end.
        const uint8_t ring[] = {3, 31, 10, 71, 0, 0};
        std::copy(std::begin(ring), std::end(ring), options.state.m355Memory.begin() + 130);
        options.state.m355Memory[510] = 7;
        options.state.m355Memory[511] = 51;
        // The protocol takes the codes reversed, as the plug-in hands them.
        SetPanelCodes(options.state, {"1234", "5678"});
        StartSimulator(std::move(options));
        Bind("M355");
        PanelConnectionParams params{};
        params.directLink = 1;
        params.port = DevicePath().c_str();
        params.baudRate = 19200;
        ASSERT_EQ(protocol_->ConnectPanel(&params), PANEL_CONNECT_OK);
        // Set before the authentication is checked, so TearDown also disconnects when the codes
        // are refused.
        connected_ = true;
        ASSERT_EQ(protocol_->Authenticate("4321", "8765", nullptr), PANEL_AUTH_ACCEPTED);
    }

    // Column 1 holds the event text and column 0 the time. The rows come in list order, so
    // comparing two results also compares their order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        QTreeWidget* list = eventLog_->Window().List();
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            events.push_back(list->topLevelItem(r)->text(1).toStdString());
        }
        return events;
    }

    QWidget host_;
    TfrmMainVela* form_ = nullptr;
    platform::ManualClock clock_;
    std::unique_ptr<QORWrapper::CProtocolWrapper> protocol_;
    std::unique_ptr<FormAdaptors::FormAdaptor> adaptor_;
    std::unique_ptr<FormAdaptors::M35xEventLogAdaptor> eventLog_;
    M35xLogReadContext context_;
    bool connected_ = false;
};

TEST_F(M35xEventLogReceiveTest, TheM355LogIsReadToItsLastByte) {
    ConnectM355();
    const auto armed = [] { return false; };
    ASSERT_EQ(ReceivePanelEventLogM355(context_, eventLog_.get(), kAuthenticated, armed, clock_),
              eventlog::kLogReadDone);
    EXPECT_TRUE(eventLog_->Window().isVisible());
    // The third row exists only if the read reaches bytes 510 and 511; a read that stopped one
    // pair short would lose it.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"User1 Disarmed Event (71)", "User1 Armed Event (31)",
                                        "User1 Stay-Armed Event (51)"}));
    EXPECT_EQ(eventLog_->Window().List()->topLevelItem(0)->text(0), "10/05/2024 12:00:00");
    EXPECT_EQ(clock_.Pauses().back(), std::chrono::milliseconds(1000));
}

TEST_F(M35xEventLogReceiveTest, AnArmedPanelOrACancelLeavesTheList) {
    ConnectM355();
    ASSERT_EQ(ReceivePanelEventLogM355(
                  context_, eventLog_.get(), kAuthenticated, [] { return false; }, clock_),
              eventlog::kLogReadDone);
    const std::vector<std::string> before = Events();

    int asked = 0;
    // The predicate answers true from its first call on, and the count of 1 shows that one answer
    // is enough to refuse.
    EXPECT_EQ(ReceivePanelEventLogM355(
                  context_, eventLog_.get(), kAuthenticated, [&] { return ++asked > 0; }, clock_),
              eventlog::kLogReadRefused);
    EXPECT_EQ(asked, 1);

    // A cancel is set in both places a read could see it: the progress callback and the manager's
    // flag. The read still answers done, clears the manager's flag and leaves the earlier rows in
    // place.
    g_cancel = true;
    adaptor_->SetCancelled(true);
    EXPECT_EQ(ReceivePanelEventLogM355(
                  context_, eventLog_.get(), kAuthenticated, [] { return false; }, clock_),
              eventlog::kLogReadDone);
    EXPECT_FALSE(adaptor_->IsCancelled());
    EXPECT_EQ(Events(), before);
    EXPECT_TRUE(eventLog_->Window().isVisible());
}

TEST_F(M35xEventLogReceiveTest, WithoutAPanelBothReadsFailAndShowTheWindowAgain) {
    for (const char* model : {"M350", "M355"}) {
        SCOPED_TRACE(model);
        Bind(model);
        // The two readers answer differently, one with a bool and one with a code, so the code is
        // compared with 0 to give both the same form. The M355 read gets no armed predicate here.
        const bool read = std::string(model) == "M350"
                              ? ReadEventLogM350(context_, eventLog_.get(), kAuthenticated)
                              : ReceivePanelEventLogM355(context_, eventLog_.get(), kAuthenticated,
                                                         nullptr, clock_) != 0;
        EXPECT_FALSE(read);
        EXPECT_TRUE(eventLog_->Window().isVisible());
        EXPECT_EQ(eventLog_->Window().Processor().EventCount(), 0);
    }
    // An empty context, with neither manager nor protocol, must give a plain failure: false from
    // the read and 0 as the time.
    EXPECT_FALSE(ReadEventLogM350({}, eventLog_.get(), kAuthenticated));
    EXPECT_EQ(AuthenticationDateTime({}), 0);
}

}  // namespace
}  // namespace corvane::plugin
