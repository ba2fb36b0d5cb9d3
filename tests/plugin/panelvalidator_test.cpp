/*
 * Checks how a connected panel is matched against the selected type and version, first by Validate
 * on an identity record and then by Scan over a mocked protocol layer. The validator is one shared
 * instance, so tests release it before and after use and fill it in order: version, types, then
 * the selection. Scan runs the given connect function on another thread and pauses on the
 * validator's clock until it ends, then authenticates, reads the identity and compares it. Mock
 * expectations pin which of these calls each outcome makes.
 */
#include "plugin/core/panelvalidator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/platform/clock.h"
#include "tests/plugin/fakeprotocollayer.h"

using corvane::plugin::CodeOrder;
using corvane::plugin::PanelTypeEntry;
using corvane::plugin::PanelValidator;
using ::testing::_;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::StrEq;

namespace {

// The zeroed record ends both texts, since memcpy copies no terminator here. The number must be
// shorter than PANEL_IDENTITY_VERSION_OFFSET or it would run into the version.
PanelIdentity Identity(const char* number, const char* version) {
    PanelIdentity identity{};
    std::memcpy(identity.text, number, std::strlen(number));
    std::memcpy(identity.text + PANEL_IDENTITY_VERSION_OFFSET, version, std::strlen(version));
    return identity;
}

// The validator as the V90 2.80 plug-in fills it.
class PanelValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests in one process share the instance; without this, panel types added by an earlier
        // test could still be in the list.
        PanelValidator::Release();
        validator_ = &PanelValidator::Instance();
        validator_->SetPanelVersion("2.80");
        validator_->AddPanelType({"V40", "2000", "4000"});
        validator_->AddPanelType({"V90", "1000", "3000"});
        validator_->AddPanelType({"V20s", "5000", "5000"});
        // The 3 is how many version characters are compared, so 2.80 accepts 2.8 and 2.89 but not
        // 2.70.
        validator_->SelectPanelType("V90", 3);
        validator_->SetClock(clock_);
    }
    // Runs before clock_ is destroyed, so the shared instance is not left with the clock of a
    // finished test.
    void TearDown() override { PanelValidator::Release(); }

    PanelValidator* validator_ = nullptr;
    corvane::platform::ManualClock clock_;
};

TEST_F(PanelValidatorTest, ValidateAcceptsAndRefusesIdentities) {
    const QString versionMessage =
        "The panel data of this client is for panel version 2.80 only, however, the current "
        "panel version is 2.70. Please either change the panel firmware, or select a different "
        "panel firmware version using the Edit Client Details form before continuing.";
    const QString idMessage =
        "Could not retrieve panel ID from the panel, reconnect and try again.";
    const auto typeMessage = [](const char* type) {
        return QString(
                   "The panel data of this client is for the V90, however, the connected "
                   "panel has identified itself as an ") +
               type + ". Please connect to the correct panel type before continuing.";
    };
    struct Case {
        const char* number;
        const char* version;
        bool accepted;
        QString caption;
        QString message;
    };
    // A V90 may answer with either of its two numbers, 1000 or 3000. The number 9999 belongs to no
    // entry, and the message calls it NA.
    const Case cases[] = {
        {"1000", "2.80", true, "untouched", "untouched"},
        {"3000", "2.80", true, "untouched", "untouched"},
        {"3000", "2.8", true, "untouched", "untouched"},  // the first three characters
        {"1000", "2.89", true, "untouched", "untouched"},
        {"1000", "2.70", false, "Incompatible panel version.", versionMessage},
        {"1000", "2.", false, "Incompatible panel version.", ""},
        {"2000", "2.80", false, "Incompatible panel type.", typeMessage("V40")},
        {"5000", "2.80", false, "Incompatible panel type.", typeMessage("V20s")},
        {"9999", "2.80", false, "Incompatible panel type.", typeMessage("NA")},
        {"", "2.80", false, "Get panel ID Failed", idMessage},
        {"1000", "", false, "Get panel ID Failed", idMessage},
    };
    for (const Case& c : cases) {
        const PanelIdentity identity = Identity(c.number, c.version);
        // An accepted identity must leave both texts as they were; they carry a meaning only after
        // a refusal.
        QString message = "untouched";
        QString caption = "untouched";
        EXPECT_EQ(validator_->Validate(&identity, message, caption), c.accepted) << c.number;
        EXPECT_EQ(caption, c.caption) << c.number << " " << c.version;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(message, c.message) << c.number << " " << c.version;
        }
    }
}

TEST_F(PanelValidatorTest, IdentityTextsNeverRunPastTheRecord) {
    PanelIdentity identity;
    // Reading up to a terminator would leave the record, so the lengths must be bounded. Number
    // and version are both wrong here and the caption names the type, so the type is checked
    // first.
    std::memset(identity.text, '1', sizeof(identity.text));  // no terminator anywhere
    QString message;
    QString caption;
    EXPECT_FALSE(validator_->Validate(&identity, message, caption));
    EXPECT_EQ(caption, "Incompatible panel type.");
    EXPECT_FALSE(validator_->Validate(nullptr, message, caption));
    EXPECT_EQ(caption, "Get panel ID Failed");
}

TEST(PanelValidatorSetupTest, SelectionAndFirstEntries) {
    PanelValidator::Release();
    PanelValidator& validator = PanelValidator::Instance();
    EXPECT_EQ(validator.Current().type, "NA");
    validator.SetPanelVersion("2.80");
    validator.AddPanelType({"V40", "2000", "4000"});
    validator.AddPanelType({"V90", "1000", "3000"});
    validator.AddPanelType({"V40", "7000", "7000"});  // the first entry of a type stays
    // V99 is in no entry, so the first one added becomes current. With a compare length of 1,
    // version 2.10 passes for 2.80 below because both start with 2.
    validator.SelectPanelType("V99", 1);
    EXPECT_EQ(validator.Current().type, "V40");
    EXPECT_EQ(validator.Current().firstIdentity, "2000");

    // The compare length was taken even though the type was not found.
    const PanelIdentity identity = Identity("4000", "2.10");
    QString message;
    QString caption;
    EXPECT_TRUE(validator.Validate(&identity, message, caption));
    const PanelIdentity other = Identity("7000", "2.80");
    EXPECT_FALSE(validator.Validate(&other, message, caption));

    PanelValidator::Release();
    EXPECT_EQ(PanelValidator::Instance().Current().type, "NA");
    PanelValidator::Release();
}

class PanelValidatorScanTest : public PanelValidatorTest {
protected:
    // The connect function calls the mock so that a test can count the call and check its
    // argument, but the result comes from connectResult and not from the mock.
    int32_t Scan(int32_t connectResult, CodeOrder order = CodeOrder::AsHeld) {
        return validator_->Scan(&params_, codeA_, codeB_, order, protocol_,
                                [connectResult](QORWrapper::IProtocolLayer& protocol,
                                                const PanelConnectionParams* params) {
                                    protocol.ConnectPanel(params);
                                    return connectResult;
                                });
    }

    // Expects exactly one identity read. The action fills the whole text field and returns 1 for
    // success. The capture copies only the pointers, so number and version must live until Scan
    // has run.
    void AnswerIdentity(const char* number, const char* version) {
        EXPECT_CALL(protocol_, GetPanelID(_)).WillOnce(Invoke([=](char* text) {
            const PanelIdentity identity = Identity(number, version);
            std::memcpy(text, identity.text, sizeof(identity.text));
            return uint8_t{1};
        }));
    }

    // NiceMock keeps quiet about calls a test does not mention, so a call that must not happen
    // needs an explicit Times(0).
    NiceMock<MockProtocolLayer> protocol_;
    PanelConnectionParams params_{};
    char codeA_[8] = "123456";
    char codeB_[8] = "abcd";
};

TEST_F(PanelValidatorScanTest, MatchingPanelIsDisconnectedAndAnswersZero) {
    const struct {
        CodeOrder order;
        const char* download;
        const char* installer;
    } cases[] = {
        {CodeOrder::AsHeld, "abcd", "123456"},
        {CodeOrder::Reversed, "dcba", "654321"},
    };
    // Expectations are verified and cleared at the top of each round; otherwise those of the first
    // code order would still stand in the second.
    for (const auto& c : cases) {
        ::testing::Mock::VerifyAndClearExpectations(&protocol_);
        EXPECT_CALL(protocol_, ConnectPanel(&params_)).Times(1);
        // B (download) first, A (installer) second, in the model's order; no keep-alive slot.
        EXPECT_CALL(protocol_, Authenticate(StrEq(c.download), StrEq(c.installer), nullptr))
            .WillOnce(Return(PANEL_AUTH_ACCEPTED));
        AnswerIdentity("1000", "2.80");
        EXPECT_CALL(protocol_, DisconnectPanel(1)).Times(1);
        EXPECT_EQ(Scan(PANEL_CONNECT_OK, c.order), 0);
        // The caller's code texts are left as they were.
        EXPECT_STREQ(codeA_, "123456");
        EXPECT_STREQ(codeB_, "abcd");
    }
}

TEST_F(PanelValidatorScanTest, OtherPanelsAndFailures) {
    struct Case {
        const char* name;
        int32_t connect;
        int32_t authenticate;
        bool identityRead;
        const char* number;
        const char* version;
        int32_t result;
        bool disconnected;
    };
    // Scan compares with the first identity number only, so 3000, which Validate accepts, gives -1
    // here. In this table DisconnectPanel is expected just where the result is 0.
    const Case cases[] = {
        {"second identity number is not consulted", 0, 0, true, "3000", "2.80", -1, false},
        {"other model", 0, 0, true, "2000", "2.80", -1, false},
        {"other version", 0, 0, true, "1000", "2.70", -1, false},
        {"identity not read", 0, 0, false, "", "", 0, true},
        {"codes refused", 0, PANEL_AUTH_REFUSED, false, "", "", 1, false},
        {"panel locked", 0, PANEL_AUTH_LOCKED, false, "", "", 3, false},
        {"port not opened", PANEL_CONNECT_PORT_FAILED, 0, false, "", "", PANEL_AUTH_NO_REPLY,
         false},
        {"no modem connect", PANEL_CONNECT_MODEM_FAILED, 0, false, "", "", PANEL_AUTH_NO_REPLY,
         false},
    };
    for (const Case& c : cases) {
        ::testing::Mock::VerifyAndClearExpectations(&protocol_);
        const bool connected = c.connect == PANEL_CONNECT_OK;
        if (connected) {
            EXPECT_CALL(protocol_, Authenticate(_, _, _)).WillOnce(Return(c.authenticate));
        } else {
            EXPECT_CALL(protocol_, Authenticate(_, _, _)).Times(0);
        }
        // The steps build on each other: codes are sent only over an open connection, and the
        // identity is asked for only once they are accepted.
        const bool asksIdentity = connected && c.authenticate == 0;
        if (!asksIdentity) {
            EXPECT_CALL(protocol_, GetPanelID(_)).Times(0);
        } else if (c.identityRead) {
            AnswerIdentity(c.number, c.version);
        } else {
            EXPECT_CALL(protocol_, GetPanelID(_)).WillOnce(Return(uint8_t{0}));
        }
        EXPECT_CALL(protocol_, DisconnectPanel(1)).Times(c.disconnected ? 1 : 0);
        EXPECT_EQ(Scan(c.connect), c.result) << c.name;
    }
}

TEST_F(PanelValidatorScanTest, WaitsForTheConnectThreadInPausesOf50ms) {
    // Ends only if Scan waits on a different thread from the one running this function; on a
    // single thread the loop would never finish.
    const auto slowConnect = [this](QORWrapper::IProtocolLayer&, const PanelConnectionParams*) {
        // Ends only once the waiting thread has paused at least twice.
        while (clock_.Pauses().size() < 2) {
            std::this_thread::yield();
        }
        return int32_t{PANEL_CONNECT_PORT_FAILED};
    };
    EXPECT_EQ(validator_->Scan(&params_, codeA_, codeB_, CodeOrder::AsHeld, protocol_, slowConnect),
              PANEL_AUTH_NO_REPLY);
    const auto pauses = clock_.Pauses();
    // Two is the least and not the exact count, since further pauses may fit in before the connect
    // thread ends.
    ASSERT_GE(pauses.size(), 2u);
    for (const auto pause : pauses) {
        EXPECT_EQ(pause, std::chrono::milliseconds(50));
    }
}

TEST_F(PanelValidatorScanTest, ConnectErrorPassesOut) {
    // The return type is spelled out because a body that only throws would be deduced as void.
    const auto failing = [](QORWrapper::IProtocolLayer&, const PanelConnectionParams*) -> int32_t {
        throw std::runtime_error("Function pointer to ConnectPanel in QOR*.DLL does not exist");
    };
    EXPECT_CALL(protocol_, Authenticate(_, _, _)).Times(0);
    // The error arises on the connect thread and must be carried over to the caller; an exception
    // that leaves a std::thread function ends the program.
    EXPECT_THROW(validator_->Scan(&params_, codeA_, codeB_, CodeOrder::AsHeld, protocol_, failing),
                 std::runtime_error);
}

}  // namespace
