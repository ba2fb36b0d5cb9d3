// The 2.80 plug-in build shows the programmable outputs page behind its Outputs button, for a V90
// account whole and for a V40 account cut by the V40 factory, and keeps its edits in the image the
// host takes; the V20 builds show their own page through the V20 factory.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <vector>

#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testhost {
namespace {

QWidget* ShowOutputs(PluginHost& host, const char* pageName = "frmProgrammableOutputsV90") {
    host.Initialise();
    host.Panel().show();
    if (host.Plugin().DisplayGUI() != 1) {
        return nullptr;
    }
    auto* button = host.Panel().findChild<QPushButton*>(QStringLiteral("btnOutputs"));
    if (button == nullptr) {
        return nullptr;
    }
    // The page is built when its button first shows it.
    button->click();
    return host.Panel().findChild<QWidget*>(QLatin1String(pageName));
}

TEST(PluginOutputsPage, TheOutputsButtonShowsThePageAndItsEditsReachTheImage) {
    testkit::MessageBoxRecorder boxes;
    HostAccount account;
    account.pageKeys = {u"AM_SYSSET", u"AM_OUTPUTSSET"};
    PluginHost host(account);
    QWidget* page = ShowOutputs(host);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    auto* groups = page->findChild<QTreeWidget*>(QStringLiteral("lstOutputProperties"));
    EXPECT_EQ(groups->topLevelItemCount(), 14);
    EXPECT_EQ(groups->currentItem(), groups->topLevelItem(0));  // the list's resetter

    page->findChild<QLineEdit*>(QStringLiteral("txtNameSwitch1"))->setText(QStringLiteral("Gate"));
    page->findChild<QComboBox*>(QStringLiteral("cbxMappingSwitch1"))->setCurrentIndex(42);
    page->findChild<QComboBox*>(QStringLiteral("cbxFunctionSwitch1"))->setCurrentIndex(1);
    const std::vector<uint8_t> image = host.CurrentImage(6621);
    EXPECT_EQ(image[6495], 170);
    EXPECT_EQ(std::string(image.begin() + 6504, image.begin() + 6509), std::string("Gate\0", 5));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(PluginOutputsPage, AV40AccountGetsTheCutPage) {
    testkit::MessageBoxRecorder boxes;
    HostAccount account;
    account.panelName = u"V40";
    account.model = "V40";
    account.firmware = "2.70";
    account.pageKeys = {u"AM_SYSSET", u"AM_OUTPUTSSET"};
    PluginHost host(account);
    QWidget* page = ShowOutputs(host);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    const std::pair<const char*, int> trees[] = {{"lstOutputProperties", 8},
                                                 {"lstOutputScheduling", 8},
                                                 {"lstZoneOutputs", 16},
                                                 {"lstPartitionOutputs", 25},
                                                 {"lstGlobalOutputs", 31}};
    for (const auto& [name, items] : trees) {
        EXPECT_EQ(page->findChild<QTreeWidget*>(QLatin1String(name))->topLevelItemCount(), items)
            << name;
    }
    EXPECT_LT(page->findChild<QComboBox*>(QStringLiteral("cbxZoneOutput"))->count(), 58);
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("cbxMappingSwitch1"))->count(), 58);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The 2.70 build, for a V90 account and through its V40 forwarding module: the 2.80 page without
// the switch mapping, whose area lies beyond the 2.70 image.
TEST(PluginOutputsPage, The270BuildHasNoSwitchMapping) {
    struct Case {
        const char* moduleTag;
        const char16_t* panel;
        const char* model;
        int groups;
    };
    for (const Case& c : {Case{"V90270", u"V90", "V90", 14}, Case{"V40270", u"V40", "V40", 8}}) {
        SCOPED_TRACE(c.moduleTag);
        testkit::MessageBoxRecorder boxes;
        HostAccount account;
        account.moduleTag = c.moduleTag;
        account.panelName = c.panel;
        account.model = c.model;
        account.firmware = "2.70";
        account.pageKeys = {u"AM_SYSSET", u"AM_OUTPUTSSET"};
        PluginHost host(account);
        QWidget* page = ShowOutputs(host);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findChild<QTreeWidget*>(QStringLiteral("lstOutputProperties"))
                      ->topLevelItemCount(),
                  c.groups);
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("pgrSwitching")), nullptr);
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("chkUpdateSwitchMappingTab")), nullptr);
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("cbxMappingSwitch1")), nullptr);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// Every V20 build lists the 25 partition events: "Siren" is location 411, one output byte a
// partition and no action; the 2.60 and 2.50 partition and zone lists end with an empty item that
// stores 42, and a stored 42 shows that item again.
TEST(PluginOutputsPage, TheV20BuildsStoreSirenOneByteAPartitionAndTheEmptyItemAs42) {
    const struct {
        const char* firmware;
        bool emptyItem;
    } builds[] = {{"2.60", true}, {"2.50", true}, {"2.40", false}, {"2.30", false}};
    for (const auto& build : builds) {
        SCOPED_TRACE(build.firmware);
        testkit::MessageBoxRecorder boxes;
        const testing::LayoutImage factory = testing::LoadLayoutImage("V20s", build.firmware);
        HostAccount account;
        account.moduleTag = std::string("V20") + build.firmware[0] + build.firmware[2] + "0";
        account.panelName = u"V20s";
        account.model = "V20s";
        account.firmware = build.firmware;
        account.initialImage = factory.image;
        account.pageKeys = {u"AM_SYSSET", u"AM_OUTPUTSSET"};
        PluginHost host(account);
        QWidget* page = ShowOutputs(host, "frmProgrammableOutputs");
        ASSERT_NE(page, nullptr);
        auto* events = page->findChild<QTreeWidget*>(QStringLiteral("lstPartitionOutputs"));
        ASSERT_EQ(events->topLevelItemCount(), 25);
        ASSERT_EQ(events->topLevelItem(21)->text(0), QStringLiteral("Siren"));
        events->setCurrentItem(events->topLevelItem(21));
        auto* part3 = page->findChild<QComboBox*>(QStringLiteral("cbxPart3Output"));
        part3->setCurrentIndex(part3->findText(QStringLiteral("02 - Onboard Output 2")));
        EXPECT_FALSE(page->findChild<QComboBox*>(QStringLiteral("cbxPart3Action"))->isEnabled());
        auto* zones = page->findChild<QTreeWidget*>(QStringLiteral("lstZoneOutputs"));
        zones->setCurrentItem(zones->topLevelItem(1));
        auto* zone = page->findChild<QComboBox*>(QStringLiteral("cbxZoneOutput"));
        EXPECT_EQ(zone->itemText(zone->count() - 1).isEmpty(), build.emptyItem);
        if (build.emptyItem) {
            zone->setCurrentIndex(zone->count() - 1);
        }
        std::vector<uint8_t> expected = factory.image;
        if (!build.emptyItem) {
            // The system page shown first keeps option 1 of location 19 alone.
            expected[size_t(factory.AddressOf(19, 0))] = 0x00;
        }
        expected[size_t(factory.AddressOf(411, 2))] = 2;
        if (build.emptyItem) {
            expected[size_t(factory.AddressOf(415, 2))] = 42;
        }
        EXPECT_EQ(host.CurrentImage(int32_t(factory.image.size())), expected);
        // Loaded again, the stored bytes show their items.
        zones->setCurrentItem(zones->topLevelItem(0));
        zones->setCurrentItem(zones->topLevelItem(1));
        EXPECT_EQ(zone->currentIndex(), build.emptyItem ? zone->count() - 1 : 0);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// A V40 build's users page output list, cut once by the V40 factory as the outputs page's lists
// are: the numbers it offers and, for every item, the byte a store writes for user 18 (the number
// the item's text begins with; 2.50's two captionless items 42 and 43).
struct V40OutputLists {
    const char* firmware;
    std::vector<int> userOutputs;
};
void PrintTo(const V40OutputLists& c, std::ostream* out) {
    *out << "V40 " << c.firmware;
}

std::vector<int> Outputs(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> numbers;
    for (const auto& [first, last] : runs) {
        for (int n = first; n <= last; ++n) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

// The output number an item stands for: the number its text begins with, else the byte it stores.
int ItemNumber(const QComboBox* list, int index) {
    const QString text = list->itemText(index);
    return text.isEmpty() ? list->itemData(index).toInt()
                          : text.section(QLatin1Char(' '), 0, 0).toInt();
}

class PluginV40OutputLists : public ::testing::TestWithParam<V40OutputLists> {};

TEST_P(PluginV40OutputLists, TheUsersListIsCutOnceAndEachItemStoresItsNumber) {
    const V40OutputLists& c = GetParam();
    testkit::MessageBoxRecorder boxes;
    const testing::LayoutImage factory = testing::LoadLayoutImage("V40", c.firmware);
    HostAccount account;
    account.moduleTag = std::string("V40") + c.firmware[0] + c.firmware[2] + c.firmware[3];
    account.panelName = u"V40";
    account.model = "V40";
    account.firmware = c.firmware;
    account.initialImage = factory.image;
    account.pageKeys = {u"AM_SYSSET", u"AM_USERSET", u"AM_OUTPUTSSET"};
    PluginHost host(account);
    QWidget* outputsPage = ShowOutputs(host);
    ASSERT_NE(outputsPage, nullptr);
    auto* usersButton = host.Panel().findChild<QPushButton*>(QStringLiteral("btnUsers"));
    ASSERT_NE(usersButton, nullptr);
    usersButton->click();
    auto* usersPage = host.Panel().findChild<QWidget*>(QStringLiteral("frmUsersV90"));
    ASSERT_NE(usersPage, nullptr);
    auto* users = usersPage->findChild<QTreeWidget*>(QStringLiteral("lstUserCodes"));
    users->setCurrentItem(users->topLevelItem(17));
    auto* list = usersPage->findChild<QComboBox*>(QStringLiteral("cbxUserOutput"));

    std::vector<int> shown;
    for (int i = 0; i < list->count(); ++i) {
        shown.push_back(ItemNumber(list, i));
    }
    EXPECT_EQ(shown, c.userOutputs);

    // The zone expanders the V40 firmware has are the same on both pages.
    const auto* global = outputsPage->findChild<QComboBox*>(QStringLiteral("cbxGlobalOutputEvent"));
    std::vector<int> globalExpanders;
    for (int i = 0; i < global->count(); ++i) {
        if (const int n = ItemNumber(global, i); n >= 6 && n <= 17) {
            globalExpanders.push_back(n);
        }
    }
    std::vector<int> userExpanders;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(userExpanders),
                 [](int n) { return n >= 6 && n <= 17; });
    EXPECT_EQ(userExpanders, globalExpanders);

    const size_t address = size_t(factory.AddressOf(731, 34));
    for (int i = 0; i < list->count(); ++i) {
        list->setCurrentIndex(i);
        EXPECT_EQ(int(host.CurrentImage(int32_t(factory.image.size()))[address]), shown[size_t(i)])
            << "item " << i << " " << list->itemText(i).toStdString();
    }
    // A stored number selects its item again.
    users->setCurrentItem(users->topLevelItem(16));
    users->setCurrentItem(users->topLevelItem(17));
    EXPECT_EQ(list->currentIndex(), list->count() - 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Builds, PluginV40OutputLists,
                         ::testing::Values(V40OutputLists{"2.70", Outputs({{0, 7}, {18, 45}})},
                                           V40OutputLists{"2.60", Outputs({{0, 7}, {18, 41}})},
                                           V40OutputLists{"2.50", Outputs({{0, 7}, {18, 43}})},
                                           V40OutputLists{"2.30", Outputs({{0, 7}, {34, 41}})},
                                           V40OutputLists{"2.10", Outputs({{0, 7}, {34, 41}})},
                                           V40OutputLists{"2.00", Outputs({{0, 5}, {34, 41}})},
                                           V40OutputLists{"1.08", Outputs({{0, 5}, {34, 41}})}),
                         [](const auto& info) {
                             std::string name = std::string("V40_") + info.param.firmware;
                             std::erase(name, '.');
                             return name;
                         });

}  // namespace
}  // namespace corvane::testhost
