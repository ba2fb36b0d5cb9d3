// The EEPROM transfers against the simulated panel: chunking, retries and their texts, faults that
// must end in a retry or a clean failure (never in a wrong image), cancel, and the pauses each
// library makes per link.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "protocol/eepromtransfer.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using platform::Milliseconds;

using panelsim::FaultKind;
using panelsim::FaultRule;
using panelsim::PanelModel;
using testing::SessionTest;

// What the transfer told its callback; answers 1 (cancel) on the call numbered cancelAt.
struct ProgressLog {
    std::vector<std::string> texts;
    std::vector<int32_t> positions;
    // No count of texts equals -1, so a fresh log never cancels.
    int cancelAt = -1;
};
// Global because the callback is given only a text and a position and has no other way to reach
// its log. A test that runs several transfers resets it between them.
ProgressLog progressLog;

uint8_t RecordProgress(const char* text, int32_t position) {
    progressLog.texts.emplace_back(text);
    progressLog.positions.push_back(position);
    // Counted after the text is added, so calls are numbered from 1: cancelAt = 2 cancels on the
    // second call.
    return static_cast<int>(progressLog.texts.size()) == progressLog.cancelAt ? 1 : 0;
}

enum class Transfer { Read, ExtendedRead, Write, ExtendedWrite };

// Runs any of the four transfers through one signature, so a test can loop over them. Panel
// addresses index the image directly, so for a valid range the image needs at least `end` bytes,
// not end - start: nothing here checks its size.
bool RunTransfer(Transfer transfer, LibraryState& library, std::vector<uint8_t>& image,
                 int32_t start, int32_t end, int32_t retries) {
    switch (transfer) {
        case Transfer::Read:
            return RawEEPROMRead(library, image.data(), start, end, retries, &RecordProgress);
        case Transfer::ExtendedRead:
            return RawEEPROMExtendedRead(library, image.data(), start, end, retries,
                                         &RecordProgress);
        case Transfer::Write:
            return RawEEPROMWrite(library, image.data(), start, end, retries, &RecordProgress);
        case Transfer::ExtendedWrite:
            return RawEEPROMExtendedWrite(library, image.data(), start, end, retries,
                                          &RecordProgress);
    }
    // Reached only with a value outside the enum, as each case returns.
    return false;
}

// Fixture for the transfers: OpenSession fills the panel and logs in, RunTransfer does the work,
// and the helpers then compare the panel's memory and the frames the PC sent. Tests with several
// cases call TearDown after each one.
class EepromTest : public SessionTest {
protected:
    void SetUp() override {
        progressLog = {};
        silentPanelEndsWaits_ = true;
    }

    // A connected, logged-in session with the keep-alive thread asleep after its first cycle.
    void OpenSession(const ProtocolVariant& variant, PanelModel model, bool direct = true,
                     bool slow = false) {
        Start(variant, model);
        Sim().WithState([](auto& s) {
            for (std::size_t i = 0; i < s.eeprom.size(); ++i) {
                // Gives neighbouring addresses different values, with a repeat only after 256
                // bytes, so data stored at a wrong nearby address is noticed. Address 0 holds 3
                // and address 1 holds 10.
                s.eeprom[i] = static_cast<uint8_t>(i * 7 + 3);
            }
            SetPanelCodes(s, {kDownload, kInstaller});
        });
        PanelConnectionParams params = testing::DirectLink(DevicePath().c_str(), slow);
        // Overrides what DirectLink set, so the same parameters serve both kinds of link; slow is
        // chosen separately.
        params.directLink = direct ? 1 : 0;
        ASSERT_EQ(connection_->Connect(&params), PANEL_CONNECT_OK);
        ASSERT_EQ(connection_->Authenticate(kDownload, kInstaller, &handle_), PANEL_AUTH_ACCEPTED);
        LetKeepAliveRunOnce();
        // Comes last, so that clock_.Pauses() afterwards lists only what the transfer itself
        // waited for.
        clock_.ClearPauses();
    }

    // A copy, so it stays as it was while the panel's own memory changes.
    std::vector<uint8_t> Panel() { return Sim().StateCopy().eeprom; }

    // Whether the panel's image starts with `image`, waited for in real time: the simulator
    // applies a chunk on its own thread, and a write that ended on an acknowledgement which
    // came late for an earlier try (acknowledgements name no address) may return before the
    // panel has taken its last chunk.
    bool PanelComesToHold(const std::vector<uint8_t>& image) {
        return Sim().WaitFor(
            [&](const panelsim::PanelState& s) {
                return s.eeprom.size() >= image.size() &&
                       std::equal(image.begin(), image.end(), s.eeprom.begin());
            },
            std::chrono::seconds(5));
    }

    // The lengths asked by the EEPROM requests the PC sent, in order.
    std::vector<int> RequestedLengths(uint8_t group) const {
        std::vector<int> lengths;
        for (const auto& frame : FramesFromPc()) {
            // Leaves out the login, the keep-alive and the requests of other groups.
            if (frame.DataAt(0) != group) {
                continue;
            }
            // The extended groups carry the length in two bytes, high byte first: 1186 arrives as
            // 0x04 0xA2. The plain groups have one byte for it, so their chunks cannot pass 255.
            const bool wide = group == 'G' || group == 'L';
            lengths.push_back(wide ? frame.DataAt(4) << 8 | frame.DataAt(5) : frame.DataAt(4));
        }
        return lengths;
    }
};

TEST_F(EepromTest, ChunksFollowTheOperationAndTheLink) {
    struct Case {
        const char* name;
        Transfer transfer;
        uint8_t group;
        bool direct;
        int32_t length;
        std::vector<int> chunks;
    };
    // The lengths are chosen to leave different tails. 230 read directly is 114 + 114 + 2, while
    // 230 written directly is exactly 115 + 115 and must not be followed by an empty chunk.
    const Case cases[] = {
        {"read direct", Transfer::Read, 'E', true, 230, {114, 114, 2}},
        {"read other", Transfer::Read, 'E', false, 230, {50, 50, 50, 50, 30}},
        {"write direct", Transfer::Write, 'R', true, 230, {115, 115}},
        {"extended read", Transfer::ExtendedRead, 'G', true, 1100, {512, 512, 76}},
        {"extended write direct", Transfer::ExtendedWrite, 'L', true, 2000, {1186, 814}},
        {"extended write other", Transfer::ExtendedWrite, 'L', false, 120, {50, 50, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a dial the M360 library talks to the panel on any link.
        OpenSession(kQorM360Variant, PanelModel::M360, c.direct);
        // Makes the panel's memory 2048 bytes long, enough for the longest case of 2000. The image
        // is copied afterwards so that it has the same size.
        Sim().WithState([](auto& s) { s.eeprom.resize(2048); });
        std::vector<uint8_t> image = Panel();
        // Retries of 1 allow a single try per chunk, so no length in the list can be a repeat.
        ASSERT_TRUE(RunTransfer(c.transfer, *library_, image, 0, c.length, 1));
        EXPECT_EQ(RequestedLengths(c.group), c.chunks);
        TearDown();
    }
}

TEST_F(EepromTest, EmptyRangeSendsNothingAndAsksNothing) {
    OpenSession(kQorV90Variant, PanelModel::V90);
    std::vector<uint8_t> image(16);
    for (Transfer transfer :
         {Transfer::Read, Transfer::ExtendedRead, Transfer::Write, Transfer::ExtendedWrite}) {
        // Start equals end, which counts as success with nothing to do, even for the writes.
        EXPECT_TRUE(RunTransfer(transfer, *library_, image, 10, 10, 3));
    }
    EXPECT_TRUE(progressLog.texts.empty());
    EXPECT_EQ(FramesFromPc().size(), 2u);  // the login and the one keep-alive
}

TEST_F(EepromTest, RangeOutsideTheCallersImageOrTheAddressSpaceIsRefused) {
    OpenSession(kQorV90Variant, PanelModel::V90);
    std::vector<uint8_t> image(16);
    // Three refusals: a negative start, a missing image, and a range that ends past 0x10000,
    // beyond what the two address bytes of a request can name. The frame count below shows that
    // they are refused before anything is sent.
    EXPECT_FALSE(RawEEPROMRead(*library_, image.data(), -4, 8, 1, nullptr));
    EXPECT_FALSE(RawEEPROMRead(*library_, nullptr, 0, 8, 1, nullptr));
    EXPECT_FALSE(RawEEPROMExtendedWrite(*library_, image.data(), 0xFFF0, 0x10010, 1, nullptr));
    EXPECT_EQ(FramesFromPc().size(), 2u);
}

// Every spoiled reply is answered by a retry that brings the right bytes, or, when the panel
// keeps spoiling, by a false result; the image never holds a byte the panel did not have there.
TEST_F(EepromTest, FaultsEndInARetryOrACleanFailureNeverInAWrongImage) {
    struct Fault {
        const char* name;
        FaultKind kind;
        int value;
    };
    const Fault faults[] = {
        {"silence", FaultKind::Silence, 0},       {"bad check", FaultKind::BadCheck, 0},
        {"status", FaultKind::WrongStatus, 0x01}, {"short", FaultKind::Short, 20},
        {"foreign", FaultKind::Foreign, 0},       {"other address", FaultKind::OtherAddress, 200},
    };
    struct Library {
        const char* name;
        const ProtocolVariant& variant;
        PanelModel model;
    };
    const Library libraries[] = {{"V90", kQorV90Variant, PanelModel::V90},
                                 {"M360", kQorM360Variant, PanelModel::M360}};
    for (const Library& lib : libraries) {
        for (Transfer transfer : {Transfer::Read, Transfer::ExtendedRead}) {
            for (const Fault& fault : faults) {
                // A count of 1 spoils one reply, which the three tries must make good; -1 spoils
                // every one from then on, which must end in false.
                for (const int times : {1, -1}) {
                    SCOPED_TRACE(std::string(lib.name) + " " + fault.name +
                                 (transfer == Transfer::Read ? " plain" : " extended") +
                                 (times == 1 ? " once" : " always"));
                    progressLog = {};
                    OpenSession(lib.variant, lib.model);
                    ShortenTimeouts();
                    const std::vector<uint8_t> panel = Panel();
                    const char* command =
                        transfer == Transfer::Read ? "eeprom-read" : "eeprom-extended-read";
                    // The first chunk passes and the second is spoiled, so a failed read has
                    // already stored good bytes. The ranges are long enough for that: on the M360
                    // link 300 plain bytes go as 114, 114 and 72, and 600 extended bytes as 512
                    // and 88.
                    Sim().Faults().Add(
                        FaultRule{command, fault.kind, fault.value, {}, /*skip=*/1, times});
                    // The caller's image covers exactly the range asked.
                    constexpr int32_t kStart = 100;
                    const int32_t end = transfer == Transfer::Read ? 400 : 700;
                    // 0xEE marks bytes not yet stored. The vector starts at address 0, so the
                    // first 100 bytes lie before the range and must keep the mark.
                    std::vector<uint8_t> image(static_cast<std::size_t>(end), 0xEE);
                    const bool done = RunTransfer(transfer, *library_, image, kStart, end, 3);
                    EXPECT_EQ(done, times == 1);
                    for (int32_t a = 0; a < end; ++a) {
                        const auto i = static_cast<std::size_t>(a);
                        if (a < kStart) {
                            ASSERT_EQ(image[i], 0xEE) << "byte stored outside the range at " << a;
                        } else if (done || image[i] != 0xEE) {
                            ASSERT_EQ(image[i], panel[i]) << "wrong byte at " << a;
                        }
                    }
                    if (times == 1) {
                        EXPECT_NE(std::find(progressLog.texts.begin(), progressLog.texts.end(),
                                            "EEPROM Read Error. Retry x2\n"),
                                  progressLog.texts.end());
                    }
                    EXPECT_EQ(library_->ConnectionState(), kStateIdle);
                    TearDown();
                }
            }
        }
    }
}

TEST_F(EepromTest, WriteFaultsAreRetriedAndThePanelEndsWithTheImage) {
    for (const FaultKind kind :
         {FaultKind::Silence, FaultKind::WrongStatus, FaultKind::BadCheck, FaultKind::Short}) {
        for (Transfer transfer : {Transfer::Write, Transfer::ExtendedWrite}) {
            // The tens give the fault kind and the last digit the transfer.
            SCOPED_TRACE(static_cast<int>(kind) * 10 + static_cast<int>(transfer));
            progressLog = {};
            OpenSession(kQorV90Variant, PanelModel::V90);
            ShortenTimeouts();
            const char* command =
                transfer == Transfer::Write ? "eeprom-write" : "eeprom-extended-write";
            Sim().Faults().Add(
                FaultRule{command, kind, kind == FaultKind::WrongStatus ? 1 : 4, {}, 0, 1});
            std::vector<uint8_t> image(600);
            // Counts up from 1 and wraps from 255 to 0, which is well defined for an unsigned
            // byte.
            std::iota(image.begin(), image.end(), uint8_t{1});
            ASSERT_TRUE(RunTransfer(transfer, *library_, image, 0, 600, 2));
            // Waits instead of comparing at once, as a write can return before the simulator's
            // thread has applied the last chunk.
            EXPECT_TRUE(PanelComesToHold(image));
            // The fault hits the first request, so the retry text is the second one recorded. at()
            // throws if there is none, where [] would read outside the vector.
            EXPECT_EQ(progressLog.texts.at(1), "EEPROM Write Error. Retry x2\n");
            TearDown();
        }
    }
}

// The first chunk's acknowledgement comes after its time-out, together with the retry's; the
// second chunk is refused once. The retry's acknowledgement, left on the line, must not pass for
// the second chunk: that chunk is sent again, and the retry first waits out a reply time-out.
TEST_F(EepromTest, ALateWriteAcknowledgementPassesForNoOtherTry) {
    struct Case {
        Transfer transfer;
        const char* command;
        uint8_t group;
        int32_t end;
        int32_t chunk;
    };
    const Case cases[] = {
        {Transfer::Write, "eeprom-write", 'R', 460, 115},
        {Transfer::ExtendedWrite, "eeprom-extended-write", 'L', 3000, 1186},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        progressLog = {};
        OpenSession(kQorV90Variant, PanelModel::V90);
        ShortenTimeouts();
        // The two rules meet different requests. Request 1 is the first chunk, answered late;
        // request 2 is its retry; request 3, the first try of the second chunk, is refused because
        // the second rule skips two.
        Sim().Faults().Add(FaultRule{c.command, FaultKind::Late, 0, {}, 0, 1});
        Sim().Faults().Add(FaultRule{c.command, FaultKind::WrongStatus, 1, {}, 2, 1});
        std::vector<uint8_t> image(static_cast<std::size_t>(c.end));
        std::iota(image.begin(), image.end(), uint8_t{9});
        ASSERT_TRUE(RunTransfer(c.transfer, *library_, image, 0, c.end, 3));
        EXPECT_TRUE(PanelComesToHold(image));

        std::vector<int32_t> addresses;
        for (const auto& frame : FramesFromPc()) {
            if (frame.DataAt(0) == c.group) {
                addresses.push_back(frame.DataAt(2) << 8 | frame.DataAt(3));
            }
        }
        // Each of the first two chunks is sent twice, the rest once. For the plain write that
        // gives 0, 0, 115, 115, 230, 345; for the extended one 0, 0, 1186, 1186, 2372.
        std::vector<int32_t> expected = {0, 0, c.chunk, c.chunk};
        for (int32_t a = 2 * c.chunk; a < c.end; a += c.chunk) {
            expected.push_back(a);
        }
        EXPECT_EQ(addresses, expected);
        const auto pauses = clock_.Pauses();
        // One reply time-out for each of the two retries. Without that wait, the spare
        // acknowledgement could be taken for the answer to a later try.
        EXPECT_EQ(std::count(pauses.begin(), pauses.end(), Milliseconds(kShortReplyTimeoutMs)), 2);
        TearDown();
    }
}

TEST_F(EepromTest, RetriesGiveMaxOfRetriesAndOneTriesWithNumberedTexts) {
    // 0 and 1 both give a single try; 6 gives six tries, not seven.
    for (const int32_t retries : {0, 1, 6}) {
        SCOPED_TRACE(retries);
        progressLog = {};
        OpenSession(kQorV90Variant, PanelModel::V90);
        ShortenTimeouts();
        Sim().Faults().Add(FaultRule{"eeprom-read", FaultKind::Silence, 0, {}, 0, -1});
        std::vector<uint8_t> image(64);
        EXPECT_FALSE(RunTransfer(Transfer::Read, *library_, image, 0, 64, retries));
        std::vector<std::string> expected = {"Reading EEPROM Data..."};
        // The first try has the plain text and later ones are numbered from 2, so retries of 6 add
        // x2 to x6. The number of texts is then also the number of requests, as 64 bytes fit in
        // one chunk.
        for (int n = 2; n <= retries; ++n) {
            expected.push_back("EEPROM Read Error. Retry x" + std::to_string(n) + "\n");
        }
        EXPECT_EQ(progressLog.texts, expected);
        EXPECT_EQ(RequestedLengths('E').size(), expected.size());
        TearDown();
    }
}

TEST_F(EepromTest, ExtendedTextsCarryTheChunkLength) {
    OpenSession(kQorM360Variant, PanelModel::M360, false);
    std::vector<uint8_t> image = Panel();
    ASSERT_TRUE(RunTransfer(Transfer::ExtendedWrite, *library_, image, 0, 60, 1));
    ASSERT_TRUE(RunTransfer(Transfer::ExtendedRead, *library_, image, 0, 60, 1));
    // The 60 bytes are written as 50 and 10, yet both write texts say 50, while the read takes all
    // 60 in one chunk and says 60. The positions are the start addresses of the chunks.
    EXPECT_EQ(progressLog.texts,
              (std::vector<std::string>{"Writing EEPROM Data (Extended 50)...",
                                        "Writing EEPROM Data (Extended 50)...",
                                        "Reading EEPROM Data (Extended 60)..."}));
    EXPECT_EQ(progressLog.positions, (std::vector<int32_t>{0, 50, 0}));
}

TEST_F(EepromTest, CancelStopsAtOnceReleasesTheConnectionAndAnswersFalse) {
    for (Transfer transfer :
         {Transfer::Read, Transfer::ExtendedRead, Transfer::Write, Transfer::ExtendedWrite}) {
        SCOPED_TRACE(static_cast<int>(transfer));
        progressLog = {};
        // Set after the reset above, which would put it back to -1. The callback is called before
        // a chunk is sent, so a cancel on the second call leaves exactly one request on the line.
        progressLog.cancelAt = 2;
        OpenSession(kQorV90Variant, PanelModel::V90);
        const std::size_t before = FramesFromPc().size();
        // Longer than two of the largest chunks seen here, 1186 bytes, so each of the four
        // transfers gets to a second callback.
        std::vector<uint8_t> image(3000, 0x55);
        EXPECT_FALSE(RunTransfer(transfer, *library_, image, 0, 3000, 3));
        EXPECT_EQ(progressLog.texts.size(), 2u);
        EXPECT_EQ(FramesFromPc().size(), before + 1);  // the first chunk alone
        EXPECT_EQ(library_->ConnectionState(), kStateIdle);
        EXPECT_TRUE(library_->TryBeginKeepAliveCycle());  // the keep-alive may run again
        // The line above has just claimed the connection for a keep-alive cycle that nobody will
        // run, so the state is put back to idle by hand before TearDown.
        library_->SetConnectionState(kStateIdle);
        TearDown();
    }
}

// The pauses of one transfer of 100 bytes, by library and link, after the keep-alive went to
// sleep. The V-family library settles 2 s after claiming a modem link.
TEST_F(EepromTest, PausesPerLibraryAndLink) {
    using M = Milliseconds;
    // One link and transfer with the full list of pauses expected. The two flags are independent:
    // the rows named cloud have both direct and slow set, and the row named slow other has slow
    // alone.
    struct Case {
        const char* name;
        const ProtocolVariant& variant;
        PanelModel model;
        bool direct;
        bool slow;
        Transfer transfer;
        std::vector<M> pauses;
    };
    const M k2000{2000};
    const Case cases[] = {
        {"V90 direct read", kQorV90Variant, PanelModel::V90, true, false, Transfer::Read, {}},
        {"V90 cloud read", kQorV90Variant, PanelModel::V90, true, true, Transfer::Read, {}},
        {"V90 cloud extended read",
         kQorV90Variant,
         PanelModel::V90,
         true,
         true,
         Transfer::ExtendedRead,
         {M(300)}},
        {"V90 cloud extended write",
         kQorV90Variant,
         PanelModel::V90,
         true,
         true,
         Transfer::ExtendedWrite,
         {M(1000)}},
        {"V90 direct write", kQorV90Variant, PanelModel::V90, true, false, Transfer::Write, {}},
        {"M360 other read",
         kQorM360Variant,
         PanelModel::M360,
         false,
         false,
         Transfer::Read,
         {k2000, k2000}},
        {"M360 other write",
         kQorM360Variant,
         PanelModel::M360,
         false,
         false,
         Transfer::Write,
         {k2000, k2000}},
        {"M360 slow other extended read",
         kQorM360Variant,
         PanelModel::M360,
         false,
         true,
         Transfer::ExtendedRead,
         {k2000, M(300)}},
        {"M360 cloud write",
         kQorM360Variant,
         PanelModel::M360,
         true,
         true,
         Transfer::Write,
         {M(1000)}},
        {"M360 cloud read",
         kQorM360Variant,
         PanelModel::M360,
         true,
         true,
         Transfer::Read,
         {M(300)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSession(c.variant, c.model, c.direct, c.slow);
        std::vector<uint8_t> image = Panel();
        // A single try, so no pause in the list can come from a retry. The image is the panel's
        // own content, so the write cases put back the bytes already there.
        ASSERT_TRUE(RunTransfer(c.transfer, *library_, image, 0, 100, 1));
        // Compares the whole list in order, so an empty list demands that the transfer did not
        // pause at all, and an extra or swapped pause fails as well.
        EXPECT_EQ(clock_.Pauses(), c.pauses);
        TearDown();
    }
}

}  // namespace
}  // namespace corvane::protocol
