// The report codes page over the shipped layouts: the factory image survives a visit of every
// item, each control lands on its own bits and bytes, the Contact ID list follows the alarm codes,
// the code edits admit hexadecimal digits only, and the stacked groups line their controls up.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>

#include "database/generator/layoutrules.h"
#include "plugin/core/windows/outputlistgate.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/reportcodetext.h"
#include "plugin/pages/reportcodes/contactidcodes.h"
#include "plugin/pages/reportcodes/formreportcodesv90.h"
#include "plugin/pages/reportcodes/globalevents.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/groupcolumns.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testing {
namespace {

using plugin::pages::ContactIdItemFor;
using plugin::pages::ContactIdItems;
using plugin::pages::GlobalReportCodeEvents;
using plugin::pages::TfrmReportCodesV90;

// The values index the name table in ReportCodesHarness::Tree, so both must keep the same order.
enum List { Zones, Globals, Partitions };

struct Build {
    const char* name;
    const char* panel;
    const char* firmware;
    int zones;  // the V40 factory cuts the zone list to 16
};
// GoogleTest finds this by argument lookup and prints the name for a failing parameter instead of
// the raw bytes of the struct.
inline void PrintTo(const Build& build, std::ostream* out) {
    *out << build.name;
}
const Build kV90{"V90 2.80", "V90", "2.80", 64};
const Build kV40{"V40 2.70", "V40", "2.70", 16};

// Holds a page that edits data.image in place, next to an untouched copy that Changes compares it
// with. The order of the members matters: factory is copied from data.image, so data comes first,
// and page is declared last so that it is destroyed before the image and rows it points to.
class ReportCodesHarness {
public:
    // Locations listed in withoutRows are left out of the layout, so a test can see how the page
    // copes when one has no address.
    explicit ReportCodesHarness(const Build& build, const std::set<int32_t>& withoutRows = {})
        : data(LoadLayoutImage(build.panel, build.firmware, withoutRows)), factory(data.image) {
        plugin::PageArguments arguments;
        arguments.image = data.image.data();
        arguments.imageLength = uint32_t(data.image.size());
        arguments.rows = &data.rows;
        page = std::make_unique<TfrmReportCodesV90>(arguments);
        // For V40 this removes items 63 down to 16 and leaves 0 to 15, before a test has selected
        // anything.
        if (build.zones < 64) {
            plugin::DeleteTreeItems(Tree(Zones), 63, build.zones);
        }
    }

    template <typename T>
    T* Find(const char* name) const {
        // ASSERT cannot be used in a function that returns a value, so a missing control is
        // recorded as a failure and null is still returned. A control of another type than T
        // counts as missing too.
        T* control = page->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QTreeWidget* Tree(List list) const {
        static const char* const kNames[] = {"lstReportCodeZones", "lstReportCodesGlobalEvents",
                                             "lstReportCodesPartitions"};
        return Find<QTreeWidget>(kNames[list]);
    }
    // Items count from 0, so zone 17 is item 16. Moving to another item stores the one being left
    // and loads the new one, which several tests rely on instead of calling StoreToImage.
    void Select(List list, int item) const {
        Tree(list)->setCurrentItem(Tree(list)->topLevelItem(item));
    }
    // index counts bytes within the location from 0. Callers take a negative result to mean that
    // there is no address.
    int32_t Address(int32_t location, int32_t index) const {
        return data.AddressOf(location, index);
    }
    // Addresses whose byte differs from the factory image, with old XOR new.
    std::map<int32_t, uint8_t> Changes() const {
        std::map<int32_t, uint8_t> changes;
        for (size_t i = 0; i < data.image.size(); ++i) {
            if (data.image[i] != factory[i]) {
                // XOR shows which bits flipped, whichever way: 0x00 to 0x04 and 0x04 to 0x00 both
                // give 0x04, so a flag's mask can be checked without knowing its factory state.
                changes[int32_t(i)] = uint8_t(data.image[i] ^ factory[i]);
            }
        }
        return changes;
    }
    QString Caption(const char* name) const { return plugin::pages::Caption(Find<QWidget>(name)); }

    LayoutImage data;
    std::vector<uint8_t> factory;
    std::unique_ptr<TfrmReportCodesV90> page;
};

class ReportCodesRoundTrip : public ::testing::TestWithParam<Build> {};

// The factory image, and an image of random bytes (the factory codes are mostly 00 and FF, which
// read the same both ways round).
TEST_P(ReportCodesRoundTrip, VisitingEveryItemLeavesTheImageAsItWas) {
    for (const bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "random image" : "factory image");
        testkit::MessageBoxRecorder boxes;
        ReportCodesHarness h(GetParam());
        if (scrambled) {
            // The fixed seed gives the same bytes on every run, so a failure can be repeated.
            std::mt19937 random(32);
            for (uint8_t& byte : h.data.image) {
                byte = uint8_t(random());
            }
            // The baseline moves to the random image; otherwise Changes would report the
            // scrambling itself.
            h.factory = h.data.image;
        }
        EXPECT_EQ(h.Tree(Zones)->topLevelItemCount(), GetParam().zones);
        EXPECT_EQ(h.Tree(Globals)->topLevelItemCount(), 39);
        EXPECT_EQ(h.Tree(Partitions)->topLevelItemCount(), 8);
        const std::pair<List, const char*> nexts[] = {{Zones, "btnReportCodeZonesNext"},
                                                      {Globals, "btnReportCodesGlobalEventsNext"},
                                                      {Partitions, "btnReportCodesPartitionNext"}};
        for (const auto& [list, next] : nexts) {
            auto* button = h.Find<QPushButton>(next);
            // One click per item, starting with nothing selected, must end on the last item, and
            // on the way each item left is stored.
            for (int item = 0; item < h.Tree(list)->topLevelItemCount(); ++item) {
                button->click();
            }
            EXPECT_EQ(h.Tree(list)->currentItem(),
                      h.Tree(list)->topLevelItem(h.Tree(list)->topLevelItemCount() - 1));
        }
        // The items left along the way were stored by the move to the next; the last ones are
        // still current and need this call.
        h.page->StoreToImage();
        EXPECT_TRUE(h.Changes().empty());
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// The suffix of a parameterised test may hold only letters, digits and underscores, so the panel
// is used rather than the name, which has a space and a dot.
INSTANTIATE_TEST_SUITE_P(Builds, ReportCodesRoundTrip, ::testing::Values(kV90, kV40),
                         [](const auto& info) { return std::string(info.param.panel); });

TEST(ReportCodesPage, WithNothingSelectedStoreAndLoadTouchNothing) {
    testkit::MessageBoxRecorder boxes;
    ReportCodesHarness h(kV90);
    // These edits belong to no item, so the store must drop them, and the load must leave the text
    // as typed.
    h.Find<QLineEdit>("txtGlobalEventReportingCode")->setText(QStringLiteral("12"));
    h.Find<QCheckBox>("chkEnableDuressReporting")->setChecked(true);
    h.page->StoreToImage();
    h.page->LoadFromImage();
    EXPECT_TRUE(h.Changes().empty());
    EXPECT_EQ(h.Find<QLineEdit>("txtGlobalEventReportingCode")->text(), QStringLiteral("12"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A key typed into a widget: press and release, with the key's text.
void Type(QWidget* widget, Qt::Key key, const QString& text) {
    // sendEvent delivers at once, so handlers for both press and release have run when this
    // function returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// One control changed on one item: exactly one byte of the image changes, by `mask` for a flag,
// to 0x3A for a code.
struct Landing {
    // item and byte both count from 0, and mask is the expected XOR of old and new byte, not the
    // new value.
    const char* what;
    List list;
    int item;
    const char* control;
    int32_t location;
    int32_t byte;
    uint8_t mask;  // 0 for a code
};

// Zones and partitions have a flag location each: zone 17 is item 16, so 501 + 16 = 517, and zone
// 64 is 501 + 63 = 564. Byte 0 holds the pair and byte 1 the enable flag, at the same bit. Zone
// codes sit 16 to a location, so zone 64, item 63, is byte 15 of the fourth. Global events do not
// take bits in item order: item 0 has 0x01 of location 571 and item 5 has 0x80.
const Landing kLandings[] = {
    {"zone 1 bypass enable", Zones, 0, "chkEnableBypassReporting", 501, 1, 0x04},
    {"zone 1 bypass pair", Zones, 0, "cbxBypassReporting", 501, 0, 0x04},
    {"zone 1 bypass code", Zones, 0, "txtBypassReportingCode", 320, 0, 0},
    {"zone 1 force arm code", Zones, 0, "txtForceArmReportingCode", 324, 0, 0},
    {"zone 1 shutdown restore pair", Zones, 0, "cbxSwingerShutdownRestoreReporting", 501, 0, 0x80},
    {"zone 17 alarm enable", Zones, 16, "chkEnableAlarmReporting", 517, 1, 0x01},
    {"zone 17 alarm code", Zones, 16, "txtAlarmReportingCode", 305, 0, 0},
    {"zone 17 alarm restore code", Zones, 16, "txtAlarmRestoreReportingCode", 309, 0, 0},
    {"zone 17 stay code", Zones, 16, "txtStayZoneReportCode", 262, 0, 0},
    {"zone 64 shutdown restore code", Zones, 63, "txtSwingerShutdownRestoreReportingCode", 335, 15,
     0},
    {"zone 64 stay code", Zones, 63, "txtStayZoneReportCode", 264, 15, 0},
    {"zone 64 tamper restore enable", Zones, 63, "chkEnableTamperRestoreReporting", 564, 1, 0x20},
    {"AC Fail enable", Globals, 0, "chkEnableEventReporting", 571, 1, 0x01},
    {"AC Fail pair", Globals, 0, "cbxGlobalEvent", 571, 0, 0x01},
    {"AC Fail code", Globals, 0, "txtGlobalEventReportingCode", 300, 0, 0},
    {"Box Tamper enable", Globals, 5, "chkEnableEventReporting", 571, 1, 0x80},
    {"Download code", Globals, 18, "txtGlobalEventReportingCode", 303, 8, 0},
    {"AC fail on monitored power supply code", Globals, 33, "txtGlobalEventReportingCode", 303, 14,
     0},
    {"AC fail on monitored power supply enable", Globals, 33, "chkEnableEventReporting", 575, 1,
     0x02},
    {"Fuse restore on monitored power supply pair", Globals, 38, "cbxGlobalEvent", 575, 0, 0x40},
    {"partition 1 duress enable", Partitions, 0, "chkEnableDuressReporting", 581, 1, 0x01},
    {"partition 1 armed without code pair", Partitions, 0, "cbxAutoArmCancelledReporting", 581, 0,
     0x40},
    {"partition 1 stay-zone pair", Partitions, 0, "cbxStayZoneReportingPair", 589, 0, 0x01},
    {"partition 8 stay-zone pair", Partitions, 7, "cbxStayZoneReportingPair", 589, 0, 0x80},
    {"partition 3 fire code", Partitions, 2, "cbxKeypadFiringReportingCode", 338, 2, 0},
    {"partition 3 away armed code", Partitions, 2, "txtAwayArmedWithoutUserCodeReporting", 374, 2,
     0},
    {"partition 3 stay armed code", Partitions, 2, "txtStayArmedWithoutUserCodeReporting", 375, 2,
     0},
    {"partition 8 lockout code", Partitions, 7, "cbxKeypadLockoutReportingCode", 340, 7, 0},
};

TEST(ReportCodesPage, EachControlLandsOnItsOwnBitOrByte) {
    for (const Landing& c : kLandings) {
        SCOPED_TRACE(c.what);
        testkit::MessageBoxRecorder boxes;
        // A new page and image for each row, so that the one change counted below comes from this
        // row alone.
        ReportCodesHarness h(kV90);
        h.Select(c.list, c.item);
        auto* control = h.Find<QWidget>(c.control);
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // Flips whatever was loaded, so the byte changes whether the factory flag was set or
            // clear.
            box->setChecked(!box->isChecked());
        } else if (auto* pair = qobject_cast<QComboBox*>(control)) {
            // Swaps the two entries of the list, 0 to 1 or 1 to 0; this needs one of them to be
            // selected already.
            pair->setCurrentIndex(1 - pair->currentIndex());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // If the factory code were already 3A, storing it would change nothing and the count
            // below would fail for a misleading reason.
            ASSERT_NE(edit->text(), QStringLiteral("3A"));
            edit->setText(QStringLiteral("3A"));
        }
        h.page->StoreToImage();
        const int32_t address = h.Address(c.location, c.byte);
        ASSERT_GE(address, 0);
        const auto changes = h.Changes();
        // Exactly one changed byte proves both that the control was stored and that the page wrote
        // no neighbouring flag or code differently.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes.begin()->first, address);
        if (c.mask != 0) {
            EXPECT_EQ(changes.begin()->second, c.mask);
        } else {
            EXPECT_EQ(h.data.image[size_t(address)], 0x3A);
        }
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST(ReportCodesPage, ShortCodesArePaddedAndLoadAsTheyWereStored) {
    const std::pair<const char*, uint8_t> cases[] = {{"", 0x00}, {"A", 0x0A}, {"5c", 0x5C}};
    for (const auto& [typed, byte] : cases) {
        SCOPED_TRACE(typed);
        ReportCodesHarness h(kV90);
        h.Select(Partitions, 0);
        auto* edit = h.Find<QLineEdit>("txtDuressReportingCode");
        edit->setText(QString::fromLatin1(typed));
        // Leaving partition 1 stores its code, and selecting it again below loads it, so the text
        // passes through the image byte both ways.
        h.Select(Partitions, 1);
        EXPECT_EQ(h.data.image[size_t(h.Address(336, 0))], byte);
        h.Select(Partitions, 0);
        // Expected is the byte as two upper-case digits: 0x0A becomes "a", then "A", then "0A".
        // Empty text therefore comes back as "00", not as empty.
        EXPECT_EQ(edit->text(),
                  QString::fromStdString(
                      QByteArray::number(byte, 16).toUpper().rightJustified(2, '0').toStdString()));
    }
}

TEST(ReportCodesPage, AMissingLocationWarnsAndTheOthersAreStillStored) {
    testkit::MessageBoxRecorder boxes;
    // Location 305 holds the alarm codes of zones 17 to 32, so selecting item 16, zone 17, runs
    // into the gap.
    ReportCodesHarness h(kV90, {305});
    h.Select(Zones, 16);
    // This flag belongs to the same alarm event whose code has no address; it must be stored all
    // the same.
    h.Find<QCheckBox>("chkEnableAlarmReporting")->toggle();
    h.Find<QLineEdit>("txtTamperReportingCode")->setText(QStringLiteral("3A"));
    // Selecting the zone may already have warned while loading, so the recorder is emptied to
    // count only the boxes of the store.
    boxes.Clear();
    h.page->StoreToImage();
    // The read of the missing location warns, and so does its write; the page goes on.
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& box : shown) {
        EXPECT_EQ(box.text, QStringLiteral("Location/EEPROM Address association failure."));
        EXPECT_EQ(box.caption, QStringLiteral("Error"));
    }
    // Just the enable flag in 517 and the tamper code in 313 may differ: the failed alarm code
    // must neither stop the later writes nor land elsewhere.
    const auto changes = h.Changes();
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes.count(h.Address(517, 1)));
    EXPECT_TRUE(changes.count(h.Address(313, 0)));
}

TEST(ReportCodesPage, ListsCaptionsAndTabs) {
    ReportCodesHarness h(kV90);
    auto* tabs = h.Find<QTabWidget>("pageReportCodes");
    EXPECT_EQ(tabs->currentWidget(), h.Find<QWidget>("tabZoneReportCodes"));
    for (List list : {Zones, Globals, Partitions}) {
        EXPECT_EQ(h.Tree(list)->currentItem(), nullptr);
    }
    EXPECT_EQ(h.Tree(Globals)->topLevelItem(0)->text(0), QStringLiteral("AC Fail"));
    EXPECT_EQ(h.Tree(Globals)->topLevelItem(38)->text(0),
              QStringLiteral("Fuse restore on monitored power supply"));

    h.Select(Zones, 19);
    // Zone 20 is item 19. Its flags are at 501 + 19 = 520, and its alarm code is in the second
    // group of sixteen, location 305, so the caption reads code location, slash, flag location.
    EXPECT_EQ(h.Caption("grpZoneAlarm"), QStringLiteral("305/520: Alarm Event"));
    EXPECT_EQ(h.Caption("grpZoneSwingerShutdownRestore"),
              QStringLiteral("333/520: Zone Shutdown Restore Event"));
    EXPECT_EQ(h.Caption("grpStayZone"), QStringLiteral("262: Stay Zone Event"));
    EXPECT_EQ(h.Caption("pnlZoneReportCodesMain"), QStringLiteral("Zone 20 Report Codes"));

    // Entering the global tab stores the zone and loads the first event.
    h.Find<QLineEdit>("txtAlarmReportingCode")->setText(QStringLiteral("24"));
    tabs->setCurrentWidget(h.Find<QWidget>("tabGlobalReportCodes"));
    EXPECT_EQ(h.Tree(Globals)->currentItem(), h.Tree(Globals)->topLevelItem(0));
    // Zone 20 is the fourth zone of its group, 19 - 16 = 3, hence byte 3 of location 305. No store
    // was called here; changing the tab did it.
    EXPECT_EQ(h.data.image[size_t(h.Address(305, 3))], 0x24);
    EXPECT_EQ(h.Caption("grpGlobalEvent"), QStringLiteral("300/571: AC Fail"));
    EXPECT_EQ(h.Caption("pnlGlobalReportCodesMain"),
              QStringLiteral("Global Report Codes - AC Fail"));

    h.Select(Partitions, 2);
    // Partition 3 is item 2, so its flags are at 581 + 2 = 583. The code location 336 is the same
    // for every partition, which picks its own byte there.
    EXPECT_EQ(h.Caption("grpDuressEvent"), QStringLiteral("336/583: Duress Event"));
    EXPECT_EQ(h.Caption("grpArmedWithoutUserCodeEvent"),
              QStringLiteral("374/375/583: Armed Without User Code Event"));
    EXPECT_EQ(h.Caption("pnlReportCodesPartitionMain"),
              QStringLiteral("Partition Report Codes - Partition 3"));
    // The eight partitions share location 589 with one bit each, from 0x01 for partition 1 to 0x80
    // for partition 8, so the number does not move with the selection.
    EXPECT_EQ(h.Caption("grpStayZonePartitions"), QStringLiteral("589: Stay Zone Event"));
}

TEST(ContactIdCodes, TheListsHoldEveryCodeInItsOwnPlace) {
    const QStringList alarm = ContactIdItems(plugin::pages::CidDash::EnDash);
    const QStringList restore = ContactIdItems(plugin::pages::CidDash::Hyphen);
    // 227 is "Default" at 0, the codes 01 to E1, which are 1 to 225, and "Custom" at 226. An
    // item's index is therefore its code, and the page can pick an item by number.
    ASSERT_EQ(alarm.size(), 227);
    ASSERT_EQ(restore.size(), 227);
    EXPECT_EQ(alarm.front(), QStringLiteral("Default"));
    EXPECT_EQ(alarm.back(), QStringLiteral("Custom"));
    for (int code = 1; code <= 0xE1; ++code) {
        // The first five characters are two upper-case digits and " - " with a plain hyphen in the
        // alarm list too; the en dash appears only inside the event text.
        EXPECT_EQ(alarm[code].left(5), QString::number(code, 16).toUpper().rightJustified(2, u'0') +
                                           QStringLiteral(" - "));
        EXPECT_TRUE(alarm[code].endsWith(u'\t')) << code;
    }
    EXPECT_EQ(alarm[10], QStringLiteral("0A - Duct Zone\t"));
    EXPECT_EQ(alarm[225], QStringLiteral("E1 - System Inactivity\t"));
    EXPECT_EQ(alarm[0x11], QString::fromUtf8("11 - Duress \u2013 Access granted Zone\t"));
    EXPECT_EQ(restore[0x12], QStringLiteral("12 - Duress - Egress granted Zone\t"));
    for (int item = 0; item < 227; ++item) {
        // The two lists may differ at 0x11 and 0x12 and nowhere else, and there they must differ.
        EXPECT_EQ(alarm[item] == restore[item], item != 0x11 && item != 0x12) << item;
    }
}

TEST(ContactIdCodes, SelectCidCodePicksTheItemOfTheCode) {
    const QStringList items = ContactIdItems(plugin::pages::CidDash::EnDash);
    // A lone "2" is not read as 02, though 02 is listed: a code matches only with both digits
    // present, which is why typing a code passes through "Custom".
    const std::pair<const char*, int> cases[] = {
        {"00", 0},                                // "Default"
        {"24", 0x24},                             // a listed code
        {"AC", 0xAC}, {"E1", 0xE1}, {"FF", 226},  // unlisted: "Custom"
        {"E2", 226},  {"2", 226},   {"", 226},
    };
    for (const auto& [code, item] : cases) {
        EXPECT_EQ(ContactIdItemFor(items, QString::fromLatin1(code)), item) << code;
    }
}

TEST(ContactIdCodes, TypingAndPickingKeepTheListAndTheEditTogether) {
    ReportCodesHarness h(kV90);
    h.page->show();
    h.Select(Zones, 0);
    auto* edit = h.Find<QLineEdit>("txtAlarmReportingCode");
    auto* list = h.Find<QComboBox>("cbxAlarmReportingCIDCode");
    edit->clear();
    // After the first key the edit holds a single digit, which matches no item; the second
    // completes 24 and the list follows.
    Type(edit, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Custom"));
    Type(edit, Qt::Key_4, QStringLiteral("4"));
    EXPECT_TRUE(list->currentText().startsWith(QStringLiteral("24 - ")));

    // Picking "Custom" gives code 00 and leaves "Custom" shown; the next load shows "Default".
    list->setCurrentIndex(226);
    // Qt emits activated only when a user picks an item, not for setCurrentIndex, so the signal is
    // sent by hand to run the page's handler.
    emit list->activated(226);
    EXPECT_EQ(edit->text(), QStringLiteral("00"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Custom"));
    // Leaving zone 1 stores its 00, and coming back loads it, which is where "Custom" turns into
    // "Default".
    h.Select(Zones, 1);
    h.Select(Zones, 0);
    EXPECT_EQ(list->currentText(), QStringLiteral("Default"));

    auto* restore = h.Find<QComboBox>("cbxAlarmRestoreCIDCode");
    restore->setCurrentIndex(0x3A);
    emit restore->activated(0x3A);
    EXPECT_EQ(h.Find<QLineEdit>("txtAlarmRestoreReportingCode")->text(), QStringLiteral("3A"));
    EXPECT_GE(list->view()->minimumWidth(), 300);
}

TEST(ReportCodeEdits, AdmitHexadecimalDigitsOnlyTypedOrPasted) {
    ReportCodesHarness h(kV90);
    h.page->show();
    auto* edit = h.Find<QLineEdit>("txtDuressReportingCode");
    edit->clear();
    const std::pair<Qt::Key, const char*> discarded[] = {
        {Qt::Key_G, "g"}, {Qt::Key_Space, " "}, {Qt::Key_Minus, "-"}, {Qt::Key_Return, "\r"}};
    for (const auto& [key, text] : discarded) {
        // Each key is sent to an empty edit, so any text left afterwards was let through.
        Type(edit, key, QString::fromLatin1(text));
    }
    EXPECT_EQ(edit->text(), QString());
    Type(edit, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(edit->text(), QStringLiteral("B"));

    // One bad character rejects the whole paste, so "3G" leaves nothing rather than "3". Valid
    // text that is too long is cut instead: "123" becomes "12". The two-byte entry is a
    // superscript one in UTF-8, a number to Unicode but not a hexadecimal digit.
    const std::pair<const char*, const char*> pastes[] = {
        {"3a", "3A"}, {"3G", ""}, {"0x", ""}, {" 1", ""}, {"\xC2\xB9", ""}, {"123", "12"}};
    for (const auto& [pasted, shown] : pastes) {
        edit->clear();
        edit->insert(QString::fromUtf8(pasted));  // what a paste does
        EXPECT_EQ(edit->text(), QString::fromLatin1(shown)) << pasted;
    }
    for (const char* name :
         {"txtGlobalEventReportingCode", "txtStayZoneReportCode",
          "txtStayArmedWithoutUserCodeReporting", "cbxKeypadPanicReportingCode"}) {
        // Looking these up as QLineEdit also checks their type; the cbx prefix of the last one
        // does not make it a combo box.
        EXPECT_NE(h.Find<QLineEdit>(name)->validator(), nullptr) << name;
        EXPECT_EQ(h.Find<QLineEdit>(name)->maxLength(), 2) << name;
    }
}

// The groups stacked in each column of the zone and partition tabs start their lists and code
// edits at one x, on the 2.80 form and on the 2.00 form; the code text is centred on the 2.00
// form and left-aligned on the 2.80 one.
TEST(ReportCodesPage, StackedGroupsLineUpTheirListsAndCodes) {
    struct Case {
        const char* form;
        const plugin::pages::ReportCodesDesign& (*design)();
        Qt::Alignment codes;
    } cases[] = {{"2.80", plugin::pages::ReportCodesV90Design, Qt::AlignLeft},
                 {"2.00", plugin::pages::ReportCodesV90200Design, Qt::AlignHCenter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Built without image or rows, since only the form's geometry and alignment matter here.
        TfrmReportCodesV90 page(plugin::PageArguments{}, c.design());
        ExpectLinedUp(&page, "tabZoneReportCodes", {"colZoneGroupsLeft", "colZoneGroupsRight"});
        ExpectLinedUp(&page, "tabPartitionReportCodes",
                      {"colPartitionGroupsLeft", "colPartitionGroupsRight"});
        int codes = 0;
        for (const QLineEdit* edit : page.findChildren<QLineEdit*>()) {
            // Code edits are recognised by their maximum length, as their names follow no single
            // pattern.
            if (edit->maxLength() == plugin::pages::kReportCodeLength) {
                ++codes;
                // The mask drops the vertical alignment bits, which would otherwise make the
                // comparison fail.
                EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, c.codes)
                    << edit->objectName().toStdString();
            }
        }
        // Keeps the loop from passing because hardly any edit matched the length.
        EXPECT_GE(codes, 14);
    }
}

TEST(ReportCodeEdits, PadCodeText) {
    // Only short text is padded, with zeros on the left. Longer text such as "123" comes back
    // uncut, so limiting the length is left to the edit.
    const std::pair<const char*, const char*> cases[] = {
        {"", "00"}, {"A", "0A"}, {"7", "07"}, {"5C", "5C"}, {"123", "123"}};
    for (const auto& [text, padded] : cases) {
        EXPECT_EQ(plugin::pages::PadCodeText(QString::fromLatin1(text)),
                  QString::fromLatin1(padded))
            << text;
    }
}

// The events share no flag and no code byte, over the shipped layout of every build that has
// the page.
TEST(GlobalReportCodeEvents, NoTwoEventsShareAFlagOrACodeByte) {
    for (const Build& build : {kV90, kV40}) {
        SCOPED_TRACE(build.name);
        const LayoutImage data = LoadLayoutImage(build.panel, build.firmware);
        // Both sets start empty for each build, since the builds' layouts are separate and may use
        // the same addresses.
        std::set<std::pair<int32_t, int>> flags;
        std::set<int32_t> codes;
        const auto events = GlobalReportCodeEvents();
        ASSERT_EQ(events.size(), 39u);
        for (const auto& event : events) {
            SCOPED_TRACE(event.name);
            ASSERT_GE(event.enableBit, 1);
            ASSERT_LE(event.enableBit, 8);
            // Each event uses the same bit twice, in byte 0 for its pair and in byte 1 for its
            // enable flag, so both places are claimed.
            for (int byte : {0, 1}) {
                const int32_t address = data.AddressOf(event.enableLocation, byte);
                ASSERT_GE(address, 0);
                // insert reports false in second when the address and bit are already taken, which
                // means that an earlier event uses them.
                EXPECT_TRUE(flags.insert({address, event.enableBit}).second);
            }
            // codeIndex counts from 1 while AddressOf counts bytes from 0, hence the minus one.
            const int32_t code = data.AddressOf(event.codeLocation, event.codeIndex - 1);
            ASSERT_GE(code, 0);
            EXPECT_TRUE(codes.insert(code).second);
        }
    }
}

TEST(ReportCodesPage, EveryLocationItUsesIsCataloguedWithASizeItAccepts) {
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    for (const Build& build : {kV90, kV40}) {
        SCOPED_TRACE(build.name);
        ReportCodesHarness h(build);
        const auto uses = h.page->Locations();
        const auto sections = h.page->Sections();
        for (const auto& use : uses) {
            bool listed = false;
            for (const database::CatalogueEntry& entry : rules.catalogue) {
                // Entries for other panels or firmware are skipped, as they say nothing about the
                // layout this page will meet.
                if (!entry.selection.Selects(build.panel, build.firmware) ||
                    std::find(entry.numbers.begin(), entry.numbers.end(), use.location) ==
                        entry.numbers.end()) {
                    continue;
                }
                listed = true;
                // Even the smallest size the catalogue allows must hold the bytes the page needs,
                // and the largest must not exceed what the page accepts.
                EXPECT_GE(entry.least, use.needBytes) << "location " << use.location;
                EXPECT_LE(entry.most, use.mostBytes) << "location " << use.location;
            }
            EXPECT_TRUE(listed) << "location " << use.location;
            // A location outside every section could not be chosen for a partial transfer through
            // the section boxes.
            EXPECT_TRUE(plugin::pagekit::Covers(sections, use.location)) << use.location;
        }
        // The V40 page reaches only the zone locations of its 16 zones.
        const bool reachesZone17 = std::any_of(uses.begin(), uses.end(), [](const auto& use) {
            return use.location == 517 || use.location == 305;
        });
        // Location 517 holds the flags of zone 17 and 305 the alarm codes of zones 17 to 32. The
        // same page class serves both builds, so with the list cut to 16 zones it must stop naming
        // them.
        EXPECT_EQ(reachesZone17, build.zones > 16);
        for (const auto& section : sections) {
            auto* tab = h.Find<QWidget>(section.tab.c_str());
            // The search starts at the tab the section names, so a box placed on another tab fails
            // as well as a missing one.
            EXPECT_NE(tab->findChild<QCheckBox*>(
                          QString::fromStdString(plugin::pagekit::SectionBoxName(section.key))),
                      nullptr)
                << section.key;
        }
    }
}

}  // namespace
}  // namespace corvane::testing
