// The access-control pages: the card block codec, default levels, the levels against a real
// database file, and the door record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "abi/accountblocks.h"
#include "app/accountbuffers.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/qfieldtext.h"
#include "plugin/pages/v90/accesscards.h"
#include "plugin/pages/v90/doorrecord.h"
#include "plugin/pages/v90/formdoorsv90.h"
#include "plugin/pages/v90/formdorvocardsv90.h"
#include "tests/database/testdatabase.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"
#include "tests/pages/pageroundtrip.h"

namespace corvane::plugin::pages {
namespace {

using Block = std::vector<uint8_t>;

Block EmptyBlock() {
    return Block(kAccessBlockLength, 0);
}

// A doors page of eight doors over `data`'s image and `block`; both must outlive it.
std::unique_ptr<TfrmDoorsV90> MakeDoorsPage(corvane::testing::LayoutImage& data, Block& block) {
    // The arguments hold bare pointers into the caller's image, rows and block, so these vectors
    // may not be reallocated while the page lives.
    PageArguments arguments;
    arguments.image = data.image.data();
    arguments.imageLength = uint32_t(data.image.size());
    arguments.rows = &data.rows;
    arguments.dorvoBlock = block.data();
    arguments.dorvoLength = uint32_t(block.size());
    arguments.doorCount = 8;
    return std::make_unique<TfrmDoorsV90>(arguments);
}

void SetCard(Block& block, int32_t index, uint32_t number, uint8_t doors) {
    cards::Card card;
    card.number = number;
    card.doors = doors;
    cards::WriteCard(block.data(), index, card);
}

TEST(CardCodec, CardsSurviveWriteAndReadWithTheirRecordBytes) {
    struct Case {
        uint32_t number;
        uint8_t doors;
        const char* code;
        int32_t codeLength;
        std::array<uint8_t, 9> record;
    };
    // A record is nine bytes: the number with its high byte first, a 0, the door set and three
    // code bytes. 1234 is 0x04D2, hence 00 00 04 D2. The code runs backwards by nibble from the
    // last byte, so "1234" is 00 43 21 and "9A0b" is 00 B0 A9.
    const Case cases[] = {
        {1234, 0x05, "1234", 4, {0x00, 0x00, 0x04, 0xD2, 0, 0x05, 0x00, 0x43, 0x21}},
        {268435456, 0x80, "123456", 6, {0x10, 0x00, 0x00, 0x00, 0, 0x80, 0x65, 0x43, 0x21}},
        {2147483648u, 0xFF, "", 6, {0x80, 0x00, 0x00, 0x00, 0, 0xFF, 0, 0, 0}},
        {4294967294u, 0x01, "9A0b", 4, {0xFF, 0xFF, 0xFF, 0xFE, 0, 0x01, 0x00, 0xB0, 0xA9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Block block = EmptyBlock();
        cards::Card card;
        card.number = c.number;
        card.doors = c.doors;
        card.userCode = QLatin1String(c.code);
        card.name = QStringLiteral("Front");
        cards::WriteCard(block.data(), 5, card);
        // Card 5 starts at 5 * 9 = 45.
        EXPECT_TRUE(std::equal(c.record.begin(), c.record.end(), block.begin() + 45));
        // The record has no field for the code's length; the caller gives it, here 4 or 6. An
        // empty code is three zero bytes and reads back as empty.
        const cards::Card back = cards::ReadCard(block.data(), 5, c.codeLength);
        EXPECT_EQ(back.number, c.number);
        EXPECT_TRUE(back.numberSet);
        EXPECT_EQ(back.doors, c.doors);
        EXPECT_EQ(back.userCode, QString::fromLatin1(c.code).toUpper());
        EXPECT_EQ(back.name, QStringLiteral("Front"));
    }
}

TEST(CardCodec, UnsetGroupsAndIcons) {
    struct Case {
        uint32_t number;
        bool set;
        int32_t icon;  // with no level for the door set
    };
    // Three numbers count as unset: 0, 4294967295 and 808464432, which is 0x30 in each of its four
    // bytes. The icon is not taken from that flag: 808464432 gives icon 1 although unset, and
    // 2147483648 gives 0 although set.
    const Case cases[] = {
        {0, false, 0}, {4294967295u, false, 0}, {808464432, false, 1}, {2147483648u, true, 0},
        {7, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Block block = EmptyBlock();
        SetCard(block, 0, c.number, 0x03);
        EXPECT_EQ(cards::ReadCard(block.data(), 0, 6).numberSet, c.set);
        EXPECT_EQ(cards::CardIcon(block.data(), 0, {}), c.icon);
    }
    // Unset means one of these three values in every byte; a mixture, as in the 00 00 30 below, is
    // set.
    for (uint8_t fill : {0x00, 0xFF, 0x30}) {
        const uint8_t code[3] = {fill, fill, fill};
        EXPECT_FALSE(cards::IsSet(code, 3)) << int(fill);
    }
    const uint8_t mixed[3] = {0x00, 0x00, 0x30};
    EXPECT_TRUE(cards::IsSet(mixed, 3));

    // A level with the door set: access only, then access and arming.
    Block block = EmptyBlock();
    SetCard(block, 0, 7, 0x03);
    // The level's door set equals the card's 0x03, which lifts the icon from 1 to 3.
    const std::vector<DorvoLevel> levels{cards::MakeLevel(1, QStringLiteral("A"), {}, 0x03)};
    EXPECT_EQ(cards::CardIcon(block.data(), 0, levels), 3);
    // Byte 8 is the last code byte of card 0, so the card now has a user code and the icon goes to
    // 4.
    block[8] = 0x21;
    EXPECT_EQ(cards::CardIcon(block.data(), 0, levels), 4);
}

TEST(CardCodec, LongNamesAreCutInsideTheirSlot) {
    Block block = EmptyBlock();
    cards::Card next;
    next.number = 9;
    next.name = QStringLiteral("Next");
    // The neighbour is written first, so a name running over its slot would show as damage to
    // "Next".
    cards::WriteCard(block.data(), 1, next);
    cards::Card card;
    card.number = 8;
    card.name = QString(40, QLatin1Char('x'));
    cards::WriteCard(block.data(), 0, card);
    EXPECT_EQ(cards::ReadCard(block.data(), 0, 6).name, QString(29, QLatin1Char('x')));
    EXPECT_EQ(cards::ReadCard(block.data(), 1, 6).name, QStringLiteral("Next"));

    const DorvoLevel level = cards::MakeLevel(1, QString(30, QLatin1Char('L')), {}, 1);
    EXPECT_EQ(database::FieldQString(level.Name), QString(19, QLatin1Char('L')));
}

TEST(CardCodec, CardNumbersAcceptTheUnsignedRangeOnly) {
    // -1 marks a refusal. The expected value is 64 bits wide so that it can hold both -1 and
    // 4294967295. Parsing does not look at unset values: 0 and 4294967295 are accepted.
    const std::pair<const char*, int64_t> cases[] = {
        {"0", 0},
        {" 42 ", 42},
        {"2147483648", 2147483648},
        {"4294967295", 4294967295},
        {"4294967296", -1},
        {"-1", -1},
        {"12a", -1},
        {"", -1},
    };
    for (const auto& [text, expected] : cases) {
        uint32_t number = 0;
        const bool ok = cards::ParseCardNumber(QLatin1String(text), number);
        EXPECT_EQ(ok, expected >= 0) << text;
        if (ok) {
            EXPECT_EQ(number, uint32_t(expected)) << text;
        }
    }
}

TEST(DefaultLevels, OneLevelPerUnusedDoorSetOfASetCard) {
    struct CardSpec {
        uint32_t number;
        uint8_t doors;
    };
    struct Case {
        const char* name;
        std::vector<CardSpec> cards;
        std::vector<uint8_t> existing;
        std::vector<const char*> added;
    };
    // The name is DEFACC and the door set as four decimal digits, so 0xFF gives DEFACC0255. Cards
    // with an unset number or door set 0 add nothing, nor does a set that a level already has. New
    // levels come in card order, not sorted by set: 0x02 before 0x01.
    const Case cases[] = {
        {"two cards, one door set", {{100, 0x05}, {200, 0x05}}, {}, {"DEFACC0005"}},
        {"door set 0", {{100, 0x00}}, {}, {}},
        {"unset numbers", {{0, 0x05}, {4294967295u, 0x06}}, {}, {}},
        {"a level has the set", {{100, 0x05}, {101, 0xFF}}, {0x05}, {"DEFACC0255"}},
        {"card order", {{100, 0x02}, {101, 0x01}}, {}, {"DEFACC0002", "DEFACC0001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block block = EmptyBlock();
        for (size_t i = 0; i < c.cards.size(); ++i) {
            SetCard(block, int32_t(i), c.cards[i].number, c.cards[i].doors);
        }
        std::vector<DorvoLevel> levels;
        for (uint8_t doors : c.existing) {
            levels.push_back(cards::MakeLevel(3, QStringLiteral("Mine"), {}, doors));
        }
        EXPECT_EQ(cards::AddDefaultLevels(block.data(), levels, 3), int32_t(c.added.size()));
        ASSERT_EQ(levels.size(), c.existing.size() + c.added.size());
        for (size_t i = 0; i < c.added.size(); ++i) {
            const DorvoLevel& level = levels[c.existing.size() + i];
            // -1 marks a level with no row in the database yet.
            EXPECT_EQ(level.Seq, -1);
            EXPECT_EQ(level.AccountsSeq, 3);
            EXPECT_EQ(database::FieldQString(level.Name), QLatin1String(c.added[i]));
            EXPECT_EQ(database::FieldQString(level.Description),
                      QStringLiteral("Autocreated Access Level"));
        }
        // A second run adds nothing.
        EXPECT_EQ(cards::AddDefaultLevels(block.data(), levels, 3), 0);
    }
}

// The cards page over a real database file: the levels it creates, renames and removes.
class CardsPageTest : public ::testing::Test {
protected:
    // The account must be the same in memory and in the database: the page takes Seq 11 from
    // account, and the queries look for rows with 11.
    CardsPageTest()
        : data(corvane::testing::LoadLayoutImage("V90", "2.80")),
          levels(db.Handle()),
          block(EmptyBlock()) {
        account.Seq = 11;
        db.Exec("insert into Accounts (Seq) values (11)");
    }

    // The page works on the fixture's own image, block and level handler, so a test can look at
    // them after a store, and a second page sees what the first one left.
    std::unique_ptr<TfrmDorvoCardsV90> MakePage() {
        PageArguments arguments;
        arguments.image = data.image.data();
        arguments.imageLength = uint32_t(data.image.size());
        arguments.rows = &data.rows;
        arguments.dorvoBlock = block.data();
        arguments.dorvoLength = uint32_t(block.size());
        arguments.accessLevelHandler = &levels;
        arguments.account = &account;
        return std::make_unique<TfrmDorvoCardsV90>(arguments);
    }

    template <typename T>
    static T* Find(QWidget* page, const char* name) {
        T* widget = page->findChild<T*>(QLatin1String(name));
        // EXPECT, since ASSERT cannot be used in a function that returns a value. The null still
        // goes to the caller, so the name in the message is the clue when a test stops on a
        // missing widget.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void Click(QWidget* page, const char* name) { Find<QPushButton>(page, name)->click(); }
    // Finishes an add or a rename, whichever button was pressed before it: sBitBtn4 starts a new
    // level, sBitBtn1 renames the selected one.
    static void NameLevel(QWidget* page, const QString& name) {
        Find<QLineEdit>(page, "txtNewLevel")->setText(name);
        Click(page, "btnAction");
    }
    static void SelectLevel(QWidget* page, int index) {
        auto* tree = Find<QTreeWidget>(page, "lstAccessLevels");
        tree->setCurrentItem(tree->topLevelItem(index));
    }

    corvane::testing::LayoutImage data;
    // db stands before levels because levels is built on its handle. Pages are locals of the
    // tests, so they are gone before these members are.
    database::testing::TestDatabase db;
    database::CDorvoLevelHandler levels;
    Account account{};
    Block block;
    testkit::MessageBoxRecorder boxes;
};

TEST_F(CardsPageTest, LevelsAreCreatedRenamedAndRemovedInTheDatabase) {
    auto page = MakePage();
    Find<QTabWidget>(page.get(), "pageDoors")->setCurrentIndex(1);

    Click(page.get(), "sBitBtn4");
    NameLevel(page.get(), QStringLiteral("Staff'); drop table DorvoLevel; --"));
    ASSERT_EQ(levels.Records.size(), 1u);
    EXPECT_EQ(db.QueryText("select Name from DorvoLevel where AccountsSeq = 11"),
              "Staff'); drop table");  // bound, and cut to 19 units by the edit

    Click(page.get(), "sBitBtn4");
    // Blanks alone are no name: a box appears, no level is added, and the test cancels the entry
    // before going on.
    NameLevel(page.get(), QStringLiteral("   "));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(levels.Records.size(), 1u);
    Click(page.get(), "BtnCancelAdd");

    SelectLevel(page.get(), 0);
    Click(page.get(), "sBitBtn1");
    NameLevel(page.get(), QStringLiteral("Night"));
    // Written at once, without a later store.
    EXPECT_EQ(db.QueryText("select Name from DorvoLevel where AccountsSeq = 11"), "Night");

    // Door ticks reach the row with the next store of the level.
    SelectLevel(page.get(), 0);
    // Item 2 is the third door, and the text has the first door on the right, hence 00000100.
    Find<QListWidget>(page.get(), "ChkAccessDoors")->item(2)->setCheckState(Qt::Checked);
    page->StoreToImage();
    EXPECT_EQ(db.QueryText("select DoorSeq from DorvoLevel where AccountsSeq = 11"), "00000100");

    // A level in use stays, with the handler's text in a box.
    const int64_t seq = levels.Records[0].Seq;
    db.Exec("insert into DorvoCard (AccountsSeq, CardNo, TagID, DorvoSeq) values (11, 1, 5, " +
            std::to_string(seq) + ")");
    SelectLevel(page.get(), 0);
    Click(page.get(), "BtnRemoveItem");
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes().back().caption, QStringLiteral("Delete Failed"));
    EXPECT_EQ(levels.Records.size(), 1u);

    // With the reference gone, the same click removes the level from both the list and the table.
    db.Exec("delete from DorvoCard");
    SelectLevel(page.get(), 0);
    Click(page.get(), "BtnRemoveItem");
    EXPECT_TRUE(levels.Records.empty());
    EXPECT_EQ(db.QueryInt("select count(*) from DorvoLevel"), 0);
}

TEST_F(CardsPageTest, HighCardNumbersKeepNumberAndNameThroughTheCardsTab) {
    // The card has to be in the block before the page is made, since the page reads it and adds
    // the default level while being built. 2147483648 is one past the largest signed 32-bit number
    // and would show as negative if read as signed.
    SetCard(block, 0, 2147483648u, 0x05);
    auto page = MakePage();
    // The default level for the card's door set is in memory only.
    ASSERT_EQ(levels.Records.size(), 1u);
    EXPECT_EQ(levels.Records[0].Seq, -1);
    EXPECT_EQ(db.QueryInt("select count(*) from DorvoLevel"), 0);

    auto* tag = Find<QLineEdit>(page.get(), "txtTagID");
    EXPECT_EQ(tag->text(), QStringLiteral("2147483648"));
    // Above the signed range but below 4294967295, which counts as unset.
    tag->setText(QStringLiteral("4294967000"));
    Find<QLineEdit>(page.get(), "txtCardName")->setText(QStringLiteral("Back door fob"));
    page->StoreToImage();
    const cards::Card stored = cards::ReadCard(block.data(), 0, 6);
    EXPECT_EQ(stored.number, 4294967000u);
    EXPECT_EQ(stored.doors, 0x05);  // the default level's own door set
    EXPECT_EQ(stored.name, QStringLiteral("Back door fob"));

    // Not a number: refused with a box, the card's bytes as they were.
    tag->setText(QStringLiteral("12x"));
    page->StoreToImage();
    EXPECT_EQ(cards::ReadCard(block.data(), 0, 6).number, 4294967000u);
    EXPECT_EQ(boxes.Boxes().size(), 1u);

    // "None" stores door set 0.
    tag->setText(QStringLiteral("77"));
    // Takes the first radio button found on the page to be "None"; a button placed before it among
    // the children would change what is tested.
    page->findChildren<QRadioButton*>().front()->setChecked(true);
    page->StoreToImage();
    EXPECT_EQ(cards::ReadCard(block.data(), 0, 6).doors, 0);
}

TEST_F(CardsPageTest, UserCodesTakeTheLengthAtLocation23AndAMissingRowShowsNothing) {
    // Byte 0 of location 23 is the code length. It is set before the page is made, because the
    // edit takes its limit from it.
    data.image[size_t(data.AddressOf(23, 0))] = 4;
    EXPECT_EQ(Find<QLineEdit>(MakePage().get(), "TxtUserCode")->maxLength(), 4);

    // The list in the last argument leaves location 23 without a row. The length then falls back
    // to 6, and the absence raises no box.
    data = corvane::testing::LoadLayoutImage("V90", "2.80", {23});
    auto page = MakePage();
    EXPECT_EQ(page->CodeLength(), 6);
    EXPECT_EQ(Find<QLineEdit>(page.get(), "TxtUserCode")->maxLength(), 6);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The host's save and open between two pages: the card's number from the edit, through its
// block record and its row, back into the edit of a page opened on the rebuilt block.
TEST_F(CardsPageTest, ATenDigitCardNumberGoesFromThePageToItsRowAndBack) {
    database::CDorvoCardHandler cards(db.Handle());
    ASSERT_NE(cards.CreateDefaultCards(11), 0) << cards.LastError;
    // Both sides of the signed limit, 2147483647 and 2147483648, and 4294967294, the highest
    // number that does not count as unset.
    for (const char* number : {"1000000000", "2147483647", "2147483648", "4294967294"}) {
        SCOPED_TRACE(number);
        auto page = MakePage();
        Find<QLineEdit>(page.get(), "txtTagID")->setText(QLatin1String(number));
        Find<QLineEdit>(page.get(), "txtCardName")->setText(QStringLiteral("Fob"));
        page->StoreToImage();

        // The save starts from the row as stored and lets the block's record overwrite its card
        // fields, so the row keeps its key for Update.
        ASSERT_EQ(cards.SelectByAccount(11), 128);
        DorvoCard card = cards.Records.front();
        app::ReadCard(block, 0, card);
        ASSERT_TRUE(cards.Update(card)) << cards.LastError;
        // The column holds the number's 32 bits, as exchange files and imports carry it.
        EXPECT_EQ(db.QueryInt("select TagID from DorvoCard where AccountsSeq = 11 and CardNo = 1"),
                  int32_t(std::stoul(number)));

        // Rows are fetched again so that the block is built from what the database holds, not from
        // the copy in memory. MakePage must follow, since it takes the new block's data pointer.
        ASSERT_EQ(cards.SelectByAccount(11), 128);
        block = app::BuildAccessBlock(cards.Records, {}, {});
        auto reopened = MakePage();
        EXPECT_EQ(Find<QLineEdit>(reopened.get(), "txtTagID")->text(), QLatin1String(number));
        EXPECT_EQ(Find<QLineEdit>(reopened.get(), "txtCardName")->text(), QStringLiteral("Fob"));
    }
}

TEST(DoorRecord, BytesOfADoor) {
    doors::Door door;
    door.strikeQuarters = 10;
    door.options = {true, true, true, true, true, true, true, true, true};
    door.partition = 7;
    door.zone = 64;
    doors::Record record{};
    // The filler shows that EncodeDoor writes all twelve bytes, the fixed ones too.
    record.fill(0xEE);
    doors::EncodeDoor(record, 7, door);
    // Byte 0 is 14 plus the door index, here 21 for door 7, and byte 1 the strike time in
    // quarters. Bytes 6 and 7 hold the nine options: 0x01, 0x08 and 0x80 make 0x89, and the six
    // low bits make 0x3F. The last two bytes are partition and zone; the others are fixed.
    const doors::Record expected{21, 10, 120, 0, 128, 90, 0x89, 0x3F, 0, 40, 7, 64};
    EXPECT_EQ(record, expected);
    const doors::Door back = doors::DecodeDoor(record);
    EXPECT_EQ(back.options, door.options);
    EXPECT_EQ(back.partition, 7);
    EXPECT_EQ(back.zone, 64);

    // Each option alone, to catch a swapped bit.
    const std::pair<int, int> bits[9] = {{6, 0x01}, {6, 0x08}, {6, 0x80}, {7, 0x02}, {7, 0x01},
                                         {7, 0x04}, {7, 0x08}, {7, 0x10}, {7, 0x20}};
    for (int k = 0; k < 9; ++k) {
        doors::Door one;
        one.options[size_t(k)] = true;
        doors::EncodeDoor(record, 0, one);
        EXPECT_EQ(record[size_t(bits[k].first)], bits[k].second) << "option " << k + 1;
        // The other option byte has to be 0: the record is reused, so bits left from the option
        // before would show here.
        EXPECT_EQ(record[size_t(bits[k].first == 6 ? 7 : 6)], 0) << "option " << k + 1;
    }
}

TEST(DoorRecord, StrikeTimesRoundToQuartersAndStayInTheirByte) {
    // -1 marks a refusal. Half a quarter rounds up: 0.125 * 4 = 0.5 gives 1, while 0.1 * 4 = 0.4
    // gives 0. 63.75 is 255, the most a byte holds; 64 would be 256.
    const std::pair<const char*, int> cases[] = {
        {"2.5", 10}, {"2.25", 9}, {"0", 0},      {"63.75", 255}, {"0.1", 0}, {"0.125", 1},
        {"1.3", 5},  {"64", -1},  {"-0.25", -1}, {"abc", -1},    {"", -1},
    };
    for (const auto& [text, quarters] : cases) {
        const auto parsed = doors::ParseStrikeTime(QLatin1String(text));
        EXPECT_EQ(parsed ? int(*parsed) : -1, quarters) << text;
    }
    for (const auto& [quarters, text] :
         {std::pair{10, "2.5"}, std::pair{9, "2.25"}, std::pair{8, "2"}, std::pair{255, "63.75"}}) {
        EXPECT_EQ(doors::StrikeTimeText(uint8_t(quarters)), QLatin1String(text));
    }
}

// Zones run from the high index down within each group of 16: the index is the group's start plus
// 15 minus the place in the group. Zone 17 is place 0 of the second group, 16 + 15 - 0 = 31; zone
// 64 is 48 + 15 - 15 = 48.
TEST(DoorRecord, ZoneBitsReverseWithinEachWord) {
    const std::pair<int, int> cases[] = {{1, 15}, {16, 0}, {17, 31}, {64, 48}};
    for (const auto& [zone, index] : cases) {
        EXPECT_EQ(doors::ZoneBitIndex(zone), index) << zone;
    }
}

// Each option ticked alone on the doors page reaches its own column of the door's row through
// the host's save, and a page opened again over the saved image shows it ticked alone.
TEST(DoorsPage, EachOptionGoesFromThePageToItsOwnColumnAndBack) {
    testkit::MessageBoxRecorder boxes;
    corvane::testing::LayoutImage data = corvane::testing::LoadLayoutImage("V90", "2.80");
    Block block = EmptyBlock();
    database::testing::TestDatabase db;
    database::CDorvoDoorHandler doors(db.Handle());
    ASSERT_NE(doors.CreateDefaultDoors(11), 0) << doors.LastError;
    constexpr int32_t kDoor = 2;
    // The page and the host agree on where the door's record lies in the image.
    ASSERT_EQ(data.AddressOf(doors::RecordLocation(kDoor), 0),
              app::kDoorRecordAddress + doors::kRecordSize * kDoor);

    const std::pair<const char*, uint8_t DorvoDoor::*> options[] = {
        {"chkDoorSwitch", &DorvoDoor::DoorSwitch},
        {"chkDisableBeeper", &DorvoDoor::DisableBeep},
        {"chkDenyWhenArmed", &DorvoDoor::ArmedDeny},
        {"chkArmReader", &DorvoDoor::ArmReader},
        {"chkAccessReader", &DorvoDoor::AccessReader},
        {"chkFireDoor", &DorvoDoor::FireDoor},
        {"chkOfflineAccess", &DorvoDoor::OfflineAccess},
        {"chkLeftOpenBeep", &DorvoDoor::LeftOpenBeep},
        {"chkForcedOpenAlarm", &DorvoDoor::ForcedOpenAlarm},
    };
    // Selecting the door is part of opening the page: the controls show a door once its tree item
    // is current.
    const auto makePage = [&] {
        auto page = MakeDoorsPage(data, block);
        auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("lstDoorOptions"));
        tree->setCurrentItem(tree->topLevelItem(kDoor));
        return page;
    };
    const auto box = [](QWidget* page, const char* name) {
        return page->findChild<QCheckBox*>(QLatin1String(name));
    };
    for (const auto& [ticked, column] : options) {
        SCOPED_TRACE(ticked);
        auto page = makePage();
        // Sets the boxes one by one, clearing too, because the option of the last round is still
        // in the image.
        for (const auto& option : options) {
            ASSERT_NE(box(page.get(), option.first), nullptr);
            box(page.get(), option.first)->setChecked(option.first == ticked);
        }
        page->StoreToImage();

        // The row is fetched, overwritten from block and image, saved and fetched again, so the
        // comparison is with the database and not with the local copy.
        ASSERT_EQ(doors.SelectByAccount(11), 8);
        DorvoDoor row = doors.Records[kDoor];
        app::ReadDoor(block, data.image, kDoor, row);
        ASSERT_TRUE(doors.Update(row)) << doors.LastError;
        ASSERT_EQ(doors.SelectByAccount(11), 8);
        const DorvoDoor& stored = doors.Records[kDoor];
        for (const auto& [name, other] : options) {
            EXPECT_EQ(stored.*other, other == column ? 1 : 0) << name;
        }

        auto reopened = makePage();
        for (const auto& option : options) {
            EXPECT_EQ(box(reopened.get(), option.first)->isChecked(), option.first == ticked)
                << option.first;
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(DoorsPage, ARefusedStrikeTimeLeavesTheWholeDoorAsItWas) {
    testkit::MessageBoxRecorder boxes;
    corvane::testing::LayoutImage data = corvane::testing::LoadLayoutImage("V90", "2.80");
    Block block = EmptyBlock();
    const auto owned = MakeDoorsPage(data, block);
    TfrmDoorsV90& page = *owned;
    auto* tree = page.findChild<QTreeWidget*>(QStringLiteral("lstDoorOptions"));
    tree->setCurrentItem(tree->topLevelItem(2));
    // Copied after the door is selected, so that a difference can come only from the later store.
    const std::vector<uint8_t> imageBefore = data.image;

    // The name goes to the block, not the image. It must not be stored either while the strike
    // time is refused.
    page.findChild<QLineEdit*>(QStringLiteral("txtDoorName"))->setText(QStringLiteral("Lobby"));
    auto* strike = page.findChild<QLineEdit*>(QStringLiteral("txtStrikeTime"));
    // setText is not held back by a validator, so 70 gets into the edit and the page itself has to
    // refuse it on store.
    strike->setText(QStringLiteral("70"));
    EXPECT_FALSE(strike->hasAcceptableInput());  // the edit refuses it
    page.StoreToImage();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(data.image, imageBefore);
    EXPECT_EQ(doors::ReadName(block.data(), 2), QString());

    strike->setText(QStringLiteral("3.3"));
    page.StoreToImage();
    const int32_t address = data.AddressOf(doors::RecordLocation(2), 0);
    // 14 + 2 for door index 2; the next byte is 3.3 * 4 = 13.2, rounded to 13.
    EXPECT_EQ(data.image[size_t(address)], 16);
    EXPECT_EQ(data.image[size_t(address) + 1], 13);
    EXPECT_EQ(doors::ReadName(block.data(), 2), QStringLiteral("Lobby"));
}

// A doors page over the 2.80 factory image and an empty block; no door selected yet.
class DoorsPageTest : public ::testing::Test {
protected:
    DoorsPageTest() : data(corvane::testing::LoadLayoutImage("V90", "2.80")), block(EmptyBlock()) {}

    std::unique_ptr<TfrmDoorsV90> MakePage() { return MakeDoorsPage(data, block); }
    // Making an item current stores the door left behind and loads the new one, so a mere
    // selection can change the image.
    static void SelectDoor(TfrmDoorsV90& page, int door) {
        auto* tree = page.findChild<QTreeWidget*>(QStringLiteral("lstDoorOptions"));
        tree->setCurrentItem(tree->topLevelItem(door));
    }
    // Writes from the start of a location. Call it before the door is selected, since the controls
    // are filled then.
    void SetBytes(int32_t location, std::initializer_list<uint8_t> bytes) {
        int32_t k = 0;
        for (uint8_t byte : bytes) {
            data.image[size_t(data.AddressOf(location, k++))] = byte;
        }
    }
    doors::Record RecordOf(int32_t door) const {
        doors::Record record{};
        for (int32_t k = 0; k < doors::kRecordSize; ++k) {
            record[size_t(k)] = data.image[size_t(data.AddressOf(doors::RecordLocation(door), k))];
        }
        return record;
    }

    testkit::MessageBoxRecorder boxes;
    corvane::testing::LayoutImage data;
    Block block;
};

TEST_F(DoorsPageTest, BytesNoControlShowsLoadAsDefaultsAndStoreAsTheDoorsRecord) {
    // Erased partition and option bytes, a zone past 64, junk in the fixed bytes.
    SetBytes(doors::RecordLocation(1), {0, 9, 1, 2, 3, 4, 0xFF, 0xFF, 7, 7, 0xFF, 70});
    auto page = MakePage();
    SelectDoor(*page, 1);
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("txtStrikeTime"))->text(), "2.25");
    // 0xFF has the bits of the nine options set, among others, so the boxes are ticked.
    for (QCheckBox* option :
         page->findChild<QWidget*>(QStringLiteral("grpKeypadOption"))->findChildren<QCheckBox*>()) {
        EXPECT_TRUE(option->isChecked()) << option->objectName().toStdString();
    }
    EXPECT_TRUE(page->findChild<QRadioButton*>(QStringLiteral("KPPartition1Radio"))->isChecked());
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("cbxDoorZone"))->currentIndex(), -1);

    const std::vector<uint8_t> before = data.image;
    SelectDoor(*page, 2);  // leaving the second door stores it
    // The erased option bytes come back as 0x89 and 0x3F: only bits with a check box survive.
    // Partition 0xFF and zone 70 become 0, and byte 0 becomes 14 + 1.
    const doors::Record expected{15, 9, 120, 0, 128, 90, 0x89, 0x3F, 0, 40, 0, 0};
    EXPECT_EQ(RecordOf(1), expected);
    for (size_t address = 0; address < before.size(); ++address) {
        const int32_t first = data.AddressOf(doors::RecordLocation(1), 0);
        if (int32_t(address) < first || int32_t(address) >= first + doors::kRecordSize) {
            ASSERT_EQ(data.image[address], before[address]) << "address " << address;
        }
    }
    EXPECT_EQ(doors::ReadName(block.data(), 1), QString());
}

TEST_F(DoorsPageTest, ZoneLabelAndPartitionWarningFollowTheImage) {
    // Door 1 in partition 3 linked to zone 17, whose name is erased memory.
    SetBytes(doors::RecordLocation(0), {14, 10, 120, 0, 128, 90, 0, 0, 0, 40, 2, 17});
    SetBytes(doors::kFirstZoneNameLocation + 17,
             {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0});
    // Zone 17 is bit text character 31: bit 0 of the fourth byte.
    const size_t zone17 = size_t(data.AddressOf(doors::kFirstPartitionZonesLocation + 2, 3));
    const size_t otherZone17 = size_t(data.AddressOf(doors::kFirstPartitionZonesLocation + 4, 3));
    data.image[zone17] |= 0x01;
    data.image[otherZone17] &= uint8_t(~0x01);

    auto page = MakePage();
    SelectDoor(*page, 0);
    auto* warning = page->findChild<QLabel*>(QStringLiteral("lblZonePartWarning"));
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("txtZoneName"))->text(), "Zone 17");
    // isHidden, since the page is never shown here and isVisible would be false in both cases.
    EXPECT_TRUE(warning->isHidden());

    page->findChild<QRadioButton*>(QStringLiteral("KPPartition5Radio"))->click();
    EXPECT_FALSE(warning->isHidden());
    EXPECT_EQ(warning->text(), "Zone is invalid in selected partition.");
    page->findChild<QRadioButton*>(QStringLiteral("KPPartition3Radio"))->click();
    EXPECT_TRUE(warning->isHidden());

    // No zone: the label empties, the partition's check leaves the warning as it was.
    page->findChild<QComboBox*>(QStringLiteral("cbxDoorZone"))->setCurrentIndex(0);
    EXPECT_TRUE(page->findChild<QLineEdit*>(QStringLiteral("txtZoneName"))->text().isEmpty());
    page->findChild<QRadioButton*>(QStringLiteral("KPPartition5Radio"))->click();
    EXPECT_TRUE(warning->isHidden());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Over an image of varied bytes: the store of every door changes nothing outside the doors'
// records, and a new page over what it wrote shows every door as the first page showed it (a zone
// the list lacks now as no zone) and stores it unchanged.
TEST_F(DoorsPageTest, AVariedImageStoredShowsTheSameOnANewPageAndStaysAsItIs) {
    corvane::testing::FillVaried(data.image.data(), data.image.size());
    const std::vector<uint8_t> varied = data.image;
    const std::vector<const char*> trees = {"lstDoorOptions"};
    auto first = MakePage();
    // Going from door to door already stores the ones left behind, so the image changes during
    // this walk. The copy in varied was taken before it, and the StoreToImage below adds the door
    // still selected.
    const auto shown = corvane::testing::ShownItems(
        first.get(), trees, [&first](const char*, int door) { SelectDoor(*first, door); });
    first->StoreToImage();
    std::set<int32_t> records;
    for (int32_t door = 0; door < doors::kDoorCount; ++door) {
        for (int32_t k = 0; k < doors::kRecordSize; ++k) {
            records.insert(data.AddressOf(doors::RecordLocation(door), k));
        }
    }
    for (const auto& [address, value] : corvane::testing::ChangedBytes(varied, data.image)) {
        EXPECT_TRUE(records.contains(address)) << "address " << address;
    }

    const std::vector<uint8_t> stored = data.image;
    const Block names = block;
    // A zone past the list's end showed no item and was stored as no zone.
    auto second = MakePage();
    const auto again = corvane::testing::ShownItems(
        second.get(), trees, [&second](const char*, int door) { SelectDoor(*second, door); });
    ASSERT_EQ(again.size(), shown.size());
    for (size_t door = 0; door < shown.size(); ++door) {
        QString before = QString::fromStdString(shown[door]);
        // The first page showed index -1 for a zone past the list and stored 0, which the second
        // shows as the list's first item; the expected text is rewritten to match.
        before.replace(QStringLiteral("cbxDoorZone list -1 '' ''"),
                       QStringLiteral("cbxDoorZone list 0 '-- No Zone -- ' ''"));
        EXPECT_EQ(again[door], before.toStdString());
    }
    // Records already in stored form must come out byte for byte the same.
    second->StoreToImage();
    EXPECT_EQ(data.image, stored);
    EXPECT_EQ(block, names);
}

}  // namespace
}  // namespace corvane::plugin::pages
