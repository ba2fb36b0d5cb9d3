// The adaptors' plain rules: time left, card names across a card read, the upload progress text
// and the panel codes of an image.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/core/adaptors/bootloaderadaptor.h"
#include "plugin/core/adaptors/cardnames.h"
#include "plugin/core/adaptors/timeremaining.h"
#include "plugin/core/adaptors/transferoperations.h"

namespace corvane::plugin {
namespace {

TEST(FormatTimeRemaining, RoundsMinutesAndHoursToTheNearestUnit) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {12.34, "12.3s "},
        {59.94, "59.9s "},
        {90, "2 min 0 s "},
        {130, "2 min 10 s "},
        {3599, "60 min 0 s "},
        {3600, "1 hours 0 min 0 s "},
        {5400, "2 hours 0 min 0 s "},
        {3725, "1 hours 2 min 5 s "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTimeRemaining(c.seconds).toStdString(), c.text) << c.seconds;
    }
}

TEST(TransferEstimator, FollowsTheMeasuredTimeOnceAUnitIsDone) {
    // A steady transfer: `rate` seconds a unit, reported at `position` of `maximum`, starting at
    // `first`. The estimate is within a tenth of the true time left.
    const struct {
        const char* name;
        LinkFlags link;
        int32_t first;
        int32_t position;
        int32_t maximum;
        double rate;
    } cases[] = {
        // A 5 s receive of 5900 units on a cable was announced at almost 24 s.
        {"fast cable", {.directLink = true}, 1, 590, 5900, 5.0 / 5900},
        {"slow cable", {.directLink = true}, 1, 10, 100, 0.5},
        {"modem", {}, 1, 20, 400, 0.05},
        {"cloud", {.directLink = true, .cloudLink = true}, 1, 5, 50, 0.2},
        // A partial transfer starts part-way: only the units since its start count.
        {"partial", {.directLink = true}, 51, 60, 100, 0.1},
    };
    for (const auto& c : cases) {
        TransferEstimator estimator;
        estimator.Start(c.link, c.first);
        double left = 0.0;
        for (int32_t position = c.first; position <= c.position; ++position) {
            left = estimator.Report(position, (position - c.first + 1) * c.rate, c.maximum);
        }
        const double truth = (c.maximum - c.position) * c.rate;
        EXPECT_NEAR(left, truth, truth / 10) << c.name;
    }

    TransferEstimator modem;
    modem.Start({});
    // Nothing done yet: the link's seed stands in, and the measurement is kept.
    EXPECT_DOUBLE_EQ(modem.Report(0, 3.0, 100), 0.7 * 100);
    EXPECT_DOUBLE_EQ(modem.LastSecondsPerUnit(), 7.0);
    EXPECT_DOUBLE_EQ(modem.Report(100, 50.0, 100), 0.0);
}

TEST(TransferEstimator, SeedsByLink) {
    const struct {
        LinkFlags link;
        double smoothed;
        double last;
    } seeds[] = {
        {{.directLink = true, .cloudLink = true, .extendedLink = true}, 0.004, 0.016},
        {{.directLink = true, .cloudLink = true}, 2.6, 5.1},
        {{.directLink = true}, 0.004, 0.004},
        {{}, 0.7, 7.0},
    };
    for (const auto& seed : seeds) {
        TransferEstimator estimator;
        estimator.Start(seed.link);
        EXPECT_DOUBLE_EQ(estimator.SmoothedSecondsPerUnit(), seed.smoothed);
        EXPECT_DOUBLE_EQ(estimator.LastSecondsPerUnit(), seed.last);
    }
}

TEST(UploadProgressText, CountsThePacketAsDone) {
    EXPECT_EQ(FormAdaptors::UploadProgressText(0, 10).toStdString(),
              "Transferring Packet: 0 of 10 (10%)");
    EXPECT_EQ(FormAdaptors::UploadProgressText(9, 10).toStdString(),
              "Transferring Packet: 9 of 10 (100%)");
    EXPECT_EQ(FormAdaptors::UploadProgressText(0, 0).toStdString(),
              "Transferring Packet: 0 of 0 (0%)");
}

std::vector<uint8_t> BlockWith(const std::vector<std::pair<uint32_t, std::string>>& cards) {
    std::vector<uint8_t> block(5352, 0);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const uint32_t n = cards[i].first;
        const uint8_t number[4] = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
        std::memcpy(block.data() + 9 * i, number, 4);
        std::memcpy(block.data() + kCardAreaBytes + 30 * i, cards[i].second.data(),
                    cards[i].second.size());
    }
    return block;
}

std::string NameAt(const std::vector<uint8_t>& block, int index) {
    const char* name = reinterpret_cast<const char*>(block.data()) + kCardAreaBytes + 30 * index;
    return std::string(name, strnlen(name, 30));
}

TEST(CardNames, FollowTheirCardNumberAcrossARead) {
    std::vector<uint8_t> block = BlockWith({{0x1111, "Ann"}, {0x2222, "Bob"}, {0x1111, "Ann 2"}});
    block[5351] = 0x7E;  // a door-name byte after the names
    const std::vector<NamedCard> snapshot = SnapshotCardNames(block.data());
    // The panel sends Bob first, then an unknown card, then Ann.
    const std::vector<uint8_t> read = BlockWith({{0x2222, ""}, {0x3333, ""}, {0x1111, ""}});
    ApplyCardRead(block.data(), read.data(), snapshot);
    EXPECT_EQ(NameAt(block, 0), "Bob");
    EXPECT_EQ(NameAt(block, 1), "");
    EXPECT_EQ(NameAt(block, 2), "Ann");  // the first of two equal numbers
    EXPECT_EQ(block[5351], 0x7E);
}

TEST(CardNames, EqualBlankNumberBytesMarkAnEmptyCard) {
    const struct {
        std::array<uint8_t, 4> number;
        bool inUse;
    } cases[] = {
        {{0x00, 0x00, 0x00, 0x00}, false}, {{0xFF, 0xFF, 0xFF, 0xFF}, false},
        {{0x30, 0x30, 0x30, 0x30}, false}, {{0x30, 0x30, 0x30, 0x31}, true},
        {{0x11, 0x11, 0x11, 0x11}, true},  {{0x00, 0x00, 0x00, 0x01}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCardInUse(c.number.data()), c.inUse) << int(c.number[0]);
    }
}

// The installer code's length follows location 23; the download code always has 4 digits, as on
// the users page.
TEST(PanelCodes, InstallerLengthFollowsLocation23AndNoTerminatorIsWritten) {
    // Location 23 one byte at 0, the installer code at 1-3, the download code at 4-6.
    const std::vector<PanelConfig> rows = {
        {1, 1, 23, 0, 0, 8, 0},
        {2, 1, 197, 0, 1, 24, 0},
        {3, 1, 198, 0, 4, 24, 0},
    };
    const CEepromDataHandler handler(&rows, 8);
    const struct {
        uint8_t lengthByte;
        const char* installer;
        const char* download;
    } cases[] = {
        {4, "1234", "7891"},  // digit 10 reads "10": the text is cut, not the digits
        {6, "123456", "7891"},
        {0, "123456", "7891"},
    };
    for (const auto& c : cases) {
        const uint8_t image[8] = {c.lengthByte, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0};
        char installer[10];
        char download[10];
        std::memset(installer, 'x', sizeof(installer));
        std::memset(download, 'x', sizeof(download));
        GetPanelCodes(handler, installer, download, image);
        const std::size_t length = std::strlen(c.installer);
        EXPECT_EQ(std::string(installer, length), c.installer);
        EXPECT_EQ(std::string(download, 4), c.download);
        EXPECT_EQ(installer[length], 'x');
        EXPECT_EQ(download[4], 'x');
    }
}

}  // namespace
}  // namespace corvane::plugin
