// The M350's panel probe against a scripted protocol library: a direct link is not scanned, a
// connect that failed is not authenticated over, and an accepted login gets the codes reversed
// with a keep-alive handle before the link is closed again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/platform/clock.h"
#include "plugin/m350/m350scan.h"
#include "tests/plugin/fakeprotocollayer.h"

namespace corvane::plugin::m350 {
namespace {

using ::testing::_;
using ::testing::NotNull;
using ::testing::Return;
using ::testing::StrEq;

class M350ScanTest : public ::testing::Test {
protected:
    static PanelConnectionParams Modem() {
        PanelConnectionParams params{};
        params.directLink = 0;
        return params;
    }

    ::MockProtocolLayer protocol_;
    platform::ManualClock clock_;
    // As the wizard passes them: the installer code first.
    char installer_[8] = "5678";
    char download_[8] = "1234";
};

TEST_F(M350ScanTest, ADirectLinkIsNotScanned) {
    PanelConnectionParams params = Modem();
    params.directLink = 1;
    EXPECT_CALL(protocol_, ConnectPanel(_)).Times(0);
    EXPECT_CALL(protocol_, Authenticate(_, _, _)).Times(0);
    EXPECT_EQ(ScanForPanel(params, installer_, download_, protocol_, clock_), -1);
}

TEST_F(M350ScanTest, AuthenticatesTheReversedCodesWithAHandleAndClosesTheLink) {
    const PanelConnectionParams params = Modem();
    for (const int32_t answer : {PANEL_AUTH_ACCEPTED, PANEL_AUTH_REFUSED}) {
        ::testing::Mock::VerifyAndClearExpectations(&protocol_);
        ::testing::InSequence order;
        EXPECT_CALL(protocol_, ConnectPanel(&params)).WillOnce(Return(PANEL_CONNECT_OK));
        EXPECT_CALL(protocol_, Authenticate(StrEq("4321"), StrEq("8765"), NotNull()))
            .WillOnce(Return(answer));
        EXPECT_CALL(protocol_, DisconnectPanel(1)).WillOnce(Return(1));
        EXPECT_EQ(ScanForPanel(params, installer_, download_, protocol_, clock_), answer);
        // The caller's texts stay as they were, so the host can scan again with them.
        EXPECT_STREQ(installer_, "5678");
        EXPECT_STREQ(download_, "1234");
    }
}

TEST_F(M350ScanTest, AFailedConnectIsReportedWithoutAuthenticating) {
    const PanelConnectionParams params = Modem();
    for (const int32_t connect : {PANEL_CONNECT_PORT_FAILED, PANEL_CONNECT_MODEM_FAILED}) {
        ::testing::Mock::VerifyAndClearExpectations(&protocol_);
        EXPECT_CALL(protocol_, ConnectPanel(&params)).WillOnce(Return(connect));
        EXPECT_CALL(protocol_, Authenticate(_, _, _)).Times(0);
        EXPECT_EQ(ScanForPanel(params, installer_, download_, protocol_, clock_),
                  PANEL_AUTH_NO_REPLY);
    }
}

}  // namespace
}  // namespace corvane::plugin::m350
