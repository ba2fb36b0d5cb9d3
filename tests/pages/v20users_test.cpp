// The users page of the V20 2.60 and 2.50 builds over their shipped V20s layouts and factory
// images: the output list with the output expanders' outputs and the numbers it stores, one
// change per control kind at exactly its bytes, the store without a shown user, and, on both V20
// generations, a malformed installer code refused before the store or the code-length switch
// writes anything.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/gui/messageboxflags.h"
#include "plugin/pages/v20/formusers.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::pages::UsersPage;
using plugin::pages::UsersRecipe;
using UserChanges = std::map<std::pair<int32_t, int32_t>, uint8_t>;

const UsersRecipe& Fw260() {
    return plugin::pages::UsersV20260Recipe();
}
const UsersRecipe& Fw240() {
    return plugin::pages::UsersV20Recipe();
}

V90PageHarness MakeV20Users(const char* firmware, const UsersRecipe& recipe = Fw260()) {
    return V90PageHarness("V20s", firmware, [&recipe](const plugin::PageArguments& arguments) {
        return new plugin::pages::TfrmUsers(arguments, plugin::pages::UserCodeDefaults{}, recipe);
    });
}

template <typename T>
T* Control(const V90PageHarness& h, const char* name) {
    return h.Find<T>(name);
}

UsersPage& UsersOf(V90PageHarness& h) {
    return static_cast<UsersPage&>(*h.page);
}

// A 4-digit panel whose users 1 and 2 have codes and whose installer code is 4719.
void ProgramV20Codes(V90PageHarness& h) {
    h.SetByte(23, 0, 4);
    for (const auto& [index, value] :
         {std::pair{0, 0x12}, {1, 0x34}, {2, 0x00}, {3, 0x56}, {4, 0x78}, {5, 0x00}}) {
        h.SetByte(701, index, uint8_t(value));
    }
    h.SetByte(197, 0, 0x47);
    h.SetByte(197, 1, 0x19);
    h.SetByte(199, 0, 0x83);
    h.SetByte(199, 1, 0x52);
}

// Items 6 to 29 store 18 to 41, the number each shows; keypad 1 is item 22.
TEST(V20UsersPage260, OutputItemsStoreTheNumberTheyShowAndLoadItBack) {
    V90PageHarness h = MakeV20Users("2.60");
    h.page->LoadFromImage();
    h.Select("lstUserCodes", 3);
    auto* outputs = Control<QComboBox>(h, "cbxUserOutput");
    ASSERT_EQ(outputs->count(), 30);
    const struct {
        int item;
        const char* text;
        uint8_t stored;
    } cases[] = {{0, "00 - None", 0},
                 {5, "05 - Onboard Output 5", 5},
                 {6, "18 - Output Expander 1, Output 1", 18},
                 {14, "26 - Output Expander 2, Output 1", 26},
                 {21, "33 - Output Expander 2, Output 8", 33},
                 {22, "34 - Keypad 1 Output", 34},
                 {29, "41 - Keypad 8 Output", 41}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(outputs->itemText(c.item), QLatin1String(c.text));
        outputs->setCurrentIndex(c.item);
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(731, 6), c.stored);
        outputs->setCurrentIndex(-1);
        h.page->LoadFromImage();
        EXPECT_EQ(outputs->currentIndex(), c.item);
    }
}

// A byte no item names (a zone expander's output, a hub's, "none" as 255) loads as no selection
// and survives a store and a move to another user.
TEST(V20UsersPage260, OutputBytesWithoutAnItemAreKept) {
    for (const uint8_t stored : {uint8_t(6), uint8_t(17), uint8_t(42), uint8_t(57), uint8_t(255)}) {
        SCOPED_TRACE(int(stored));
        V90PageHarness h = MakeV20Users("2.60");
        h.SetByte(731, 2, stored);
        h.page->LoadFromImage();
        h.Select("lstUserCodes", 1);
        EXPECT_EQ(Control<QComboBox>(h, "cbxUserOutput")->currentIndex(), -1);
        h.Select("lstUserCodes", 2);
        EXPECT_EQ(h.Changes(), UserChanges{});
    }
}

struct UserLanding {
    const char* name;
    std::function<void(V90PageHarness&)> change;
    UserChanges expected;
};

void TickBox(V90PageHarness& h, const char* name, bool ticked = true) {
    Control<QCheckBox>(h, name)->setChecked(ticked);
}
void Text(V90PageHarness& h, const char* name, const char* text) {
    Control<QLineEdit>(h, name)->setText(QString::fromLatin1(text));
}

// User 18 (item 17) is shown; each case changes one kind of control.
const UserLanding kUserLandings[] = {
    {"user code, 4 digits",
     [](V90PageHarness& h) { Text(h, "txtUserCode", "4321"); },
     {{{701, 51}, 0x43}, {{701, 52}, 0x21}}},
    {"user code switched off: unset",
     [](V90PageHarness& h) { TickBox(h, "chkEnableUserCode", false); },
     {{{701, 51}, 0xFF}, {{701, 52}, 0xFF}, {{701, 53}, 0x00}}},
    {"code type: duress (Tag 1)",
     [](V90PageHarness& h) { TickBox(h, "chkDuressCode"); },
     {{{711, 17}, 0x02}}},
    {"partition 8", [](V90PageHarness& h) { TickBox(h, "chkPartition8"); }, {{{721, 17}, 0x80}}},
    {"stay-close report code: 343, digits 2 and 3",
     [](V90PageHarness& h) { Text(h, "txtStayArmReportCode", "B7"); },
     {{{351, 1}, 0xB7}}},
    {"output expander 2 output 1, pulse low",
     [](V90PageHarness& h) {
         Control<QComboBox>(h, "cbxUserOutput")->setCurrentIndex(14);
         Control<QComboBox>(h, "cbxUserAction")->setCurrentIndex(3);
     },
     {{{731, 34}, 26}, {{731, 35}, 3}}},
    {"siren-cancel reporting enable: character 4",
     [](V90PageHarness& h) { TickBox(h, "chkEnableSirenCancelReporting"); },
     {{{741, 34}, 0x08}}},
    {"away-arm pair 3 and 4: character 7",
     [](V90PageHarness& h) { Control<QComboBox>(h, "cbxAwayArmReporting")->setCurrentIndex(1); },
     {{{751, 17}, 0x01}}},
    {"installer code",
     [](V90PageHarness& h) { Text(h, "txtInstallerCode", "2580"); },
     {{{197, 0}, 0x25}, {{197, 1}, 0x80}}},
    {"maintenance code",
     [](V90PageHarness& h) { Text(h, "txtMaintenanceCode", "1357"); },
     {{{199, 0}, 0x13}, {{199, 1}, 0x57}}},
    {"download code",
     [](V90PageHarness& h) { Text(h, "txtDownloadCode", "9876"); },
     {{{198, 0}, 0x98}, {{198, 1}, 0x76}}},
    {"download code defaulting enabled: 0",
     [](V90PageHarness& h) { TickBox(h, "chkDisableDownloadCodeDefaulting"); },
     {{{34, 0}, 0}}},
};

TEST(V20UsersPage260, EachKindOfControlLandsAtItsBytesOnly) {
    for (const char* firmware : {"2.60", "2.50"}) {
        for (const UserLanding& c : kUserLandings) {
            SCOPED_TRACE(std::string(firmware) + ": " + c.name);
            testkit::MessageBoxRecorder boxes;
            V90PageHarness h = MakeV20Users(firmware);
            ProgramV20Codes(h);
            h.SetByte(34, 0, 10);
            // User 18 has the code 2468 (digits 5 and 6: 1, 1) and nothing else set.
            for (const auto& [location, index, value] : {std::tuple{701, 51, 0x24},
                                                         {701, 52, 0x68},
                                                         {701, 53, 0x11},
                                                         {711, 17, 0},
                                                         {721, 17, 0},
                                                         {351, 1, 0},
                                                         {731, 34, 0},
                                                         {731, 35, 0},
                                                         {741, 34, 0},
                                                         {751, 17, 0}}) {
                h.SetByte(location, index, uint8_t(value));
            }
            h.page->LoadFromImage();
            h.Select("lstUserCodes", 17);
            c.change(h);
            h.page->StoreToImage();
            EXPECT_EQ(h.Changes(), c.expected);
            EXPECT_TRUE(boxes.Boxes().empty());
        }
    }
}

TEST(V20UsersPage260, AUserCodeSwitchedOffIsStoredUnsetAndLoadsEmptyAndDisabled) {
    V90PageHarness h = MakeV20Users("2.60");
    ProgramV20Codes(h);
    h.SetByte(701, 12, 0x13);  // user 5: 1357
    h.SetByte(701, 13, 0x57);
    h.page->LoadFromImage();
    h.Select("lstUserCodes", 4);
    EXPECT_EQ(Control<QLineEdit>(h, "txtUserCode")->text(), QStringLiteral("1357"));
    TickBox(h, "chkEnableUserCode", false);
    h.Select("lstUserCodes", 5);
    EXPECT_EQ(h.Changes(), (UserChanges{{{701, 12}, 0xFF}, {{701, 13}, 0xFF}}));
    EXPECT_EQ(h.Byte(701, 14), 0x00);
    h.Select("lstUserCodes", 4);
    EXPECT_FALSE(Control<QCheckBox>(h, "chkEnableUserCode")->isChecked());
    EXPECT_TRUE(Control<QLineEdit>(h, "txtUserCode")->text().isEmpty());
    EXPECT_FALSE(Control<QLineEdit>(h, "txtUserCode")->isEnabled());
}

// Without a shown user the store writes the length, the download code and its defaulting, and
// leaves the installer and maintenance codes as they were.
TEST(V20UsersPage260, AStoreWithoutAShownUserLeavesTheInstallerAndMaintenanceCodes) {
    V90PageHarness h = MakeV20Users("2.60");
    ProgramV20Codes(h);
    h.SetByte(34, 0, 10);
    h.page->LoadFromImage();
    Text(h, "txtInstallerCode", "2580");
    Text(h, "txtMaintenanceCode", "1357");
    Text(h, "txtDownloadCode", "9876");
    TickBox(h, "chkDisableDownloadCodeDefaulting");
    Control<QRadioButton>(h, "rdb6DigitCodes")->setChecked(true);
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(),
              (UserChanges{{{23, 0}, 6}, {{198, 0}, 0x98}, {{198, 1}, 0x76}, {{34, 0}, 0}}));
}

struct V20Generation {
    const char* firmware;
    const UsersRecipe& (*recipe)();
};
const V20Generation kV20Generations[] = {
    {"2.60", &Fw260}, {"2.50", &Fw260}, {"2.40", &Fw240}, {"2.30", &Fw240}};

// An installer code with a character other than a digit is refused before the store writes any
// location of the page, the user's own changes included.
TEST(V20UsersPage, AMalformedInstallerCodeIsRefusedBeforeAnyWrite) {
    for (const V20Generation& g : kV20Generations) {
        for (const char* installer : {"47a9", "4 19", "-719", "4719\xb2"}) {
            SCOPED_TRACE(std::string(g.firmware) + " \"" + installer + "\"");
            testkit::MessageBoxRecorder boxes;
            V90PageHarness h = MakeV20Users(g.firmware, g.recipe());
            ProgramV20Codes(h);
            h.page->LoadFromImage();
            h.Select("lstUserCodes", 4);
            TickBox(h, "chkEnableUserCode");
            Text(h, "txtUserCode", "1470");
            TickBox(h, "chkPartition1");
            Text(h, "txtDownloadCode", "9876");
            Control<QLineEdit>(h, "txtInstallerCode")->setText(QString::fromLatin1(installer));
            h.page->StoreToImage();
            EXPECT_EQ(h.Changes(), UserChanges{});
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Last().text, QStringLiteral("The Installer Code may hold the digits 0 "
                                                        "to 9 only. Nothing was saved."));
            EXPECT_EQ(boxes.Last().caption, QStringLiteral("Error"));
            // Mended, the same store goes through.
            Text(h, "txtInstallerCode", "2580");
            h.page->StoreToImage();
            EXPECT_EQ(h.Byte(701, 12), 0x14);
            EXPECT_EQ(h.Byte(197, 0), 0x25);
            EXPECT_EQ(h.Byte(198, 0), 0x98);
        }
    }
}

// The switch to six digits appends to the installer and maintenance codes and saves the account:
// a malformed one is refused before the question, the image and the account stay, and 4 digits
// stay ticked. No to the question changes nothing either.
TEST(V20UsersPage, TheSixDigitSwitchRefusesAMalformedCodeBeforeAnyWrite) {
    for (const V20Generation& g : kV20Generations) {
        for (const char* edit : {"txtInstallerCode", "txtMaintenanceCode"}) {
            SCOPED_TRACE(std::string(g.firmware) + " " + edit);
            testkit::MessageBoxRecorder boxes;
            V90PageHarness h = MakeV20Users(g.firmware, g.recipe());
            ProgramV20Codes(h);
            h.page->LoadFromImage();
            h.Select("lstUserCodes", 0);
            std::vector<QString> saved;
            UsersOf(h).SetInstallerCodeSaver([&saved](const QString& code) {
                saved.push_back(code);
                return true;
            });
            Text(h, edit, "83x2");
            Control<QRadioButton>(h, "rdb6DigitCodes")->click();
            EXPECT_EQ(h.Changes(), UserChanges{});
            EXPECT_TRUE(saved.empty());
            EXPECT_TRUE(Control<QRadioButton>(h, "rdb4DigitCodes")->isChecked());
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_TRUE(boxes.Last().text.endsWith(
                QStringLiteral("may hold the digits 0 to 9 only. Nothing was saved.")));

            Text(h, edit, std::string(edit) == "txtInstallerCode" ? "4719" : "8352");
            boxes.QueueAnswer(IDNO);
            Control<QRadioButton>(h, "rdb6DigitCodes")->click();
            EXPECT_EQ(h.Changes(), UserChanges{});
            EXPECT_TRUE(saved.empty());
            EXPECT_TRUE(Control<QRadioButton>(h, "rdb4DigitCodes")->isChecked());

            boxes.QueueAnswer(IDYES);
            Control<QRadioButton>(h, "rdb6DigitCodes")->click();
            EXPECT_EQ(h.Byte(23, 0), 6);
            EXPECT_EQ(saved, std::vector<QString>{QStringLiteral("471900")});
        }
    }
}

}  // namespace
}  // namespace corvane::testing
