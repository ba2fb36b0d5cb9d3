// Replies that reach the PC in bursts with silent gaps between them, as a USB serial adapter passes
// them on or as a sender stalled by a loaded host lets them out: every read must gather the whole
// frame on its first try, whatever gap lies inside it, and store the panel's data unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "progressrecorder.h"
#include "protocol/eepromtransfer.h"
#include "protocol/eventlogread.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using panelsim::PanelModel;
using testing::progressRecord;
using testing::RecordProgress;
using testing::SessionTest;

enum class Operation { Read, ExtendedRead, Write, EventLogRead, EventLogExtendedRead };

enum class Replies { Short, Long, All };

struct Bursts {
    const char* name;
    std::size_t bytes;
    int gapMs;
    // The read time-outs of the port; empty: as the connect leaves them.
    std::optional<CommTimeouts> timeouts;
    // The replies it breaks: the long ones (the extended reads) hold many gaps, each real time.
    Replies replies;
};

// Stalls longer than the inter-byte time-out a direct link reads with (the connect's own, and for
// the long replies' many stalls a shorter one, so that they pass sooner), and an adapter's gaps
// (its 16 ms latency timer, about 30 bytes at 19200 baud) under the modem link's 5 ms one.
const Bursts kBursts[] = {
    {"stalled sender", 100, 150, std::nullopt, Replies::Short},
    {"stalled sender, short interval", 100, 60, CommTimeouts{30, 10, 500, 10, 1000}, Replies::Long},
    {"adapter latency", 30, 16, CommTimeouts{5, 100, 1000, 100, 1000}, Replies::All},
};

bool Breaks(const Bursts& bursts, Operation operation) {
    const bool longReply =
        operation == Operation::ExtendedRead || operation == Operation::EventLogExtendedRead;
    return bursts.replies == Replies::All || (bursts.replies == Replies::Long) == longReply;
}

struct Library {
    const char* name;
    const ProtocolVariant& variant;
    PanelModel model;
};

const Library kLibraries[] = {
    {"V90", kQorV90Variant, PanelModel::V90},
    {"M360", kQorM360Variant, PanelModel::M360},
};

class BurstRepliesTest : public SessionTest {
protected:
    void Open(const Library& library, const Bursts& bursts) {
        progressRecord = {};
        panelsim::SimulatorOptions options = PlainOptions();
        options.burstBytes = bursts.bytes;
        options.burstGap = std::chrono::milliseconds(bursts.gapMs);
        Start(library.variant, library.model, std::move(options));
        Sim().WithState([](auto& s) {
            for (std::size_t i = 0; i < s.eeprom.size(); ++i) {
                s.eeprom[i] = static_cast<uint8_t>(i * 13 + 5);
            }
            SetPanelCodes(s, {kDownload, kInstaller});
            s.eventRecordSize = 9;
            s.eventLog.resize(static_cast<std::size_t>(kEventLogRingRecords * 9));
            for (std::size_t i = 0; i < s.eventLog.size(); ++i) {
                s.eventLog[i] = static_cast<uint8_t>(i * 31 + 7);
            }
        });
        SessionTest::Open();
        LetKeepAliveRunOnce();
        if (bursts.timeouts) {
            ASSERT_TRUE(library_->Transport().SetCommTimeouts(*bursts.timeouts));
        }
    }

    bool NoTryFailed() const {
        return std::none_of(progressRecord.texts.begin(), progressRecord.texts.end(),
                            [](const std::string& text) {
                                return text.find("Retry") != std::string::npos ||
                                       text.find("Error") != std::string::npos;
                            });
    }
};

TEST_F(BurstRepliesTest, EveryReadGathersItsFramesWholeOnTheFirstTry) {
    struct Case {
        Operation operation;
        int32_t length;  // image bytes, or event records
    };
    // Two plain chunks, an extended chunk and a short one behind it, written chunks' acks, and
    // event-log blocks of both reads.
    const Case cases[] = {
        {Operation::Read, 130},
        {Operation::ExtendedRead, 600},
        {Operation::Write, 130},
        {Operation::EventLogRead, 20},
        {Operation::EventLogExtendedRead, 120},
    };
    for (const Bursts& bursts : kBursts) {
        for (const Library& library : kLibraries) {
            for (const Case& c : cases) {
                if (!Breaks(bursts, c.operation)) {
                    continue;
                }
                SCOPED_TRACE(std::string(bursts.name) + ", " + library.name + ", case " +
                             std::to_string(static_cast<int>(c.operation)));
                Open(library, bursts);
                const std::vector<uint8_t> panel = Sim().StateCopy().eeprom;
                std::vector<uint8_t> image(panel.size(), 0);
                std::vector<uint8_t> log(kEventLogRingRecords * 9, 0);
                bool done = false;
                switch (c.operation) {
                    case Operation::Read:
                        done =
                            RawEEPROMRead(*library_, image.data(), 0, c.length, 1, &RecordProgress);
                        break;
                    case Operation::ExtendedRead:
                        done = RawEEPROMExtendedRead(*library_, image.data(), 0, c.length, 1,
                                                     &RecordProgress);
                        break;
                    case Operation::Write:
                        image = panel;
                        std::reverse(image.begin(), image.begin() + c.length);
                        done = RawEEPROMWrite(*library_, image.data(), 0, c.length, 1,
                                              &RecordProgress);
                        break;
                    case Operation::EventLogRead:
                        done = RawEventLogRead(*library_, log.data(), 0, c.length, 9, 1,
                                               &RecordProgress);
                        break;
                    case Operation::EventLogExtendedRead:
                        done = RawEventLogExtendedRead(*library_, log.data(), 0, c.length, 9, 1,
                                                       &RecordProgress);
                        break;
                }
                EXPECT_TRUE(done);
                EXPECT_TRUE(NoTryFailed());
                const auto span = static_cast<std::ptrdiff_t>(c.length);
                if (c.operation == Operation::Write) {
                    const std::vector<uint8_t> written = Sim().StateCopy().eeprom;
                    EXPECT_TRUE(std::equal(image.begin(), image.begin() + span, written.begin()));
                } else if (c.operation == Operation::Read ||
                           c.operation == Operation::ExtendedRead) {
                    EXPECT_TRUE(std::equal(image.begin(), image.begin() + span, panel.begin()));
                } else {
                    const std::vector<uint8_t> ring = Sim().StateCopy().eventLog;
                    EXPECT_TRUE(std::equal(log.begin(), log.begin() + span * 9, ring.begin()));
                }
                TearDown();
            }
        }
    }
}

}  // namespace
}  // namespace corvane::protocol
