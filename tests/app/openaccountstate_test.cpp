/*
 * Checks what the state of the open account keeps and drops: when an edit forces the account to
 * close, what a disconnect forgets, what a close empties and how the byte buffers are sized. Four
 * of the five tests start from one helper that fills in account, plug-in data and link; the last
 * starts from an empty state.
 */
#include "app/openaccountstate.h"

#include <gtest/gtest.h>

#include <vector>

#include "abi/accountblocks.h"
#include "tests/app/fieldtext.h"

namespace corvane::app {
namespace {

using testing::Copy;

// An open, connected V-family account with a bound plug-in.
void OpenConnected(OpenAccountState& open) {
    open.SessionState = kAccountOffline;
    open.OpenAccount.Seq = 7;
    open.OpenAccount.Panels_Seq = 1;
    Copy(open.OpenAccount.Firmware, u"2.80");
    const std::vector<uint8_t> image(10, 0x5A);
    open.SetPanelData(image.data(), int32_t(image.size()));
    // The length is kept apart from the buffer and leaves out the spare zero: 10 here, while the
    // buffer holds 11 bytes.
    open.PanelDataLength = int32_t(image.size());
    // Taken after SetPanelData, since filling the buffer can move its storage and leave an older
    // pointer dangling.
    open.InitRecord.image = open.PanelData.data();
    open.ConnectionType = QStringLiteral("Direct Connection");
    // Static, because the state keeps its address after this helper returns.
    static KeepAliveHandle keepAlive{};
    open.KeepAlive = &keepAlive;
    open.DirectOnlyConnection = true;
    open.MarkConnected();
}

TEST(OpenAccountStateTest, EditNeedsCloseOnlyWhenTheOpenAccountChangesPluginOrFirmware) {
    struct Case {
        const char* what;
        bool open;
        int64_t seq;
        int64_t panel;
        std::u16string_view firmware;
        bool needsClose;
    };
    const Case cases[] = {
        {"texts only", true, 7, 1, u"2.80", false},
        {"firmware changed", true, 7, 1, u"2.90", true},
        {"panel model changed", true, 7, 2, u"2.80", true},
        {"another account", true, 8, 2, u"2.90", false},
        {"no account open", false, 7, 1, u"2.90", false},
    };
    for (const Case& c : cases) {
        OpenAccountState open;
        OpenConnected(open);
        // A cleared state has no account to close, so a changed firmware asks for nothing.
        if (!c.open) {
            open.MarkDisconnected();
            open.Clear();
        }
        Account edited = open.OpenAccount;
        edited.Seq = c.seq;
        edited.Panels_Seq = c.panel;
        Copy(edited.Firmware, c.firmware);
        // Each row renames the account too, which shows that the name alone needs no close.
        Copy(edited.Name, u"Renamed");
        EXPECT_EQ(open.EditNeedsClose(edited), c.needsClose) << c.what;
    }
}

TEST(OpenAccountStateTest, FirmwareComparesUpToItsEndNotTheBytesBehindIt) {
    OpenAccountState open;
    OpenConnected(open);
    // 2.80 fills places 0 to 3 and its terminator place 4, so the x goes behind the end of the
    // text.
    Account edited = open.OpenAccount;
    // What a shorter text left behind its terminator is not part of the firmware.
    edited.Firmware[5] = u'x';
    EXPECT_FALSE(open.EditNeedsClose(edited));
}

TEST(OpenAccountStateTest, DisconnectForgetsTheWholeLinkAndKeepsTheAccount) {
    OpenAccountState open;
    OpenConnected(open);
    ASSERT_TRUE(open.IsConnected());

    open.MarkDisconnected();

    EXPECT_EQ(open.SessionState, kAccountOffline);
    EXPECT_FALSE(open.IsConnected());
    EXPECT_FALSE(open.PanelConnected);
    EXPECT_TRUE(open.ConnectionType.isEmpty());
    EXPECT_EQ(open.KeepAlive, nullptr);
    EXPECT_FALSE(open.DirectOnlyConnection);
    EXPECT_TRUE(open.Holds(7));
    EXPECT_TRUE(open.PluginBound());
    EXPECT_EQ(open.PanelData.size(), 11u);
}

TEST(OpenAccountStateTest, ClearUnhooksTheBuffersFromThePlugInRecord) {
    OpenAccountState open;
    OpenConnected(open);
    // The source vector dies at the end of the statement, so the bytes must have been copied by
    // then; the setter gets no length and goes by the block's constant.
    open.SetDorvoData(std::vector<uint8_t>(kAccessBlockLength, 1).data());
    open.SetSkyraData(std::vector<uint8_t>(kRemoteBlockLength, 2).data());
    open.InitRecord.dorvoBlock = open.DorvoData.data();
    open.InitRecord.skyra2Block = open.Skyra2Data.data();
    open.MarkDisconnected();

    open.Clear();

    EXPECT_EQ(open.SessionState, kNoAccount);
    EXPECT_FALSE(open.Holds(7));
    EXPECT_FALSE(open.PluginBound());
    EXPECT_TRUE(open.PanelData.empty());
    EXPECT_TRUE(open.DorvoData.empty());
    EXPECT_TRUE(open.Skyra2Data.empty());
    EXPECT_EQ(open.ImageCopyLength(), 0);
}

TEST(OpenAccountStateTest, BuffersKeepASpareZeroAndCopiesStayWithinThem) {
    OpenAccountState open;
    const std::vector<uint8_t> image{1, 2, 3};
    open.SetPanelData(image.data(), 3);
    EXPECT_EQ(open.PanelData, (std::vector<uint8_t>{1, 2, 3, 0}));
    open.SetDorvoData(std::vector<uint8_t>(kAccessBlockLength, 9).data());
    EXPECT_EQ(open.DorvoData.size(), std::size_t(kAccessBlockLength) + 1);
    EXPECT_EQ(open.DorvoData.back(), 0);

    struct Case {
        int32_t length;
        int32_t copied;
    };
    // The buffer holds four bytes, three of image and the spare zero: 100 is cut to 4, and a
    // negative length copies nothing.
    for (const Case c : {Case{3, 3}, Case{4, 4}, Case{100, 4}, Case{-1, 0}}) {
        open.PanelDataLength = c.length;
        EXPECT_EQ(open.ImageCopyLength(), c.copied) << c.length;
    }
}

}  // namespace
}  // namespace corvane::app
