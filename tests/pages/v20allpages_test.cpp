// Every page of the V20 builds' recipes through the V20 form factory, over each V20s layout: each
// page builds and shows with the sections its recipe names, a load, a walk through every item and a
// store of every page leave the factory image and the access-control block as they were, and every
// partial-transfer box of the V20 pages stands once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/core/windows/v20formfactory.h"
#include "plugin/pages/v20/formcommunications.h"
#include "plugin/pages/v20/formkeypads.h"
#include "plugin/pages/v20/formpartitions.h"
#include "plugin/pages/v20/formprogrammableoutputs.h"
#include "plugin/pages/v20/formreportcodes.h"
#include "plugin/pages/v20/formsystemconfiguration.h"
#include "plugin/pages/v20/formsystemconfigurationv20260.h"
#include "plugin/pages/v20/formusers.h"
#include "plugin/pages/v20/formzones.h"
#include "plugin/pages/v90/formdoorsv90.h"
#include "plugin/pages/v90/formdorvocardsv90.h"
#include "plugin/pages/v90/reducedaccesspages.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::PageKind;
using plugin::pages::V20EventGeneration;

struct Build {
    const char* firmware;
    V20EventGeneration generation;
    bool doors;  // only the 2.60 build has the access-control pages
};
void PrintTo(const Build& build, std::ostream* out) {
    *out << build.firmware;
}

// The section boxes of the V20 pages. The V-family sections that no V20 tab holds (switch
// mapping, download settings, voice reporting) have none.
const std::set<QString> kSectionKeys = {
    "GlobalSystemOptions", "TroubleDisplay",    "SystemTimers",         "ZoneProperties",
    "ZoneTimers",          "KeypadOptions",     "KeypadProperties",     "KeypadTimers",
    "OutputProperties",    "GlobalEventOutput", "PartitionEventOutput", "ZoneAlarmEventOutput",
    "OutputScheduling",    "UserCodeConfig",    "SystemSecurityCodes",  "CommsSettings",
    "ReportingTelephone",  "ZoneReportCodes",   "GlobalReportCodes",    "PartitionReportCodes",
    "PartitionOptions",    "AccountCodes",      "NoMovement",           "AutoArm",
    "EntryExit",
};
const std::set<QString> kAccessSectionKeys = {"DoorOptions", "DorvoCardsOptions",
                                              "DorvoLevelOptions"};

void VisitEveryItem(QWidget* page) {
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
        }
    }
    for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
        for (int item = 0; item < tree->topLevelItemCount(); ++item) {
            tree->setCurrentItem(tree->topLevelItem(item));
        }
    }
}

// The recipes a V20 build's row names, by generation (the system page by firmware); 2.50 to 2.30
// have the placeholder access-control pages.
std::map<PageKind, const plugin::pages::PageRecipe*> RecipesOf(const Build& build) {
    namespace p = plugin::pages;
    const bool fw260 = build.generation == V20EventGeneration::Fw260;
    return {
        {PageKind::SystemConfiguration,
         std::string_view(build.firmware) == "2.60"   ? &p::SystemConfigurationV20260Page()
         : std::string_view(build.firmware) == "2.50" ? &p::SystemConfigurationV20250Page()
                                                      : &p::SystemConfigurationV20Page()},
        {PageKind::Zones, &p::ZonesV20Page()},
        {PageKind::Partitions, &p::PartitionsV20Page()},
        {PageKind::Keypads, &p::KeypadsV20Page()},
        {PageKind::Outputs,
         fw260 ? &p::ProgrammableOutputsV20260Page() : &p::ProgrammableOutputsV20240Page()},
        {PageKind::Users, fw260 ? &p::UsersV20260Page() : &p::UsersV20Page()},
        {PageKind::Communications, &p::CommunicationsV20Page()},
        {PageKind::ReportCodes, fw260 ? &p::ReportCodesV20260Page() : &p::ReportCodesV20240Page()},
        {PageKind::Doors, build.doors ? &p::DoorsV90Page() : &p::DoorsReducedPage()},
        {PageKind::AccessCards,
         build.doors ? &p::DorvoCardsV90Page() : &p::DorvoCardsReducedPage()},
    };
}

std::set<std::string> SectionKeys(const std::vector<plugin::pagekit::SectionDecl>& sections) {
    std::set<std::string> keys;
    for (const auto& section : sections) {
        keys.insert(section.key);
    }
    return keys;
}

class V20AllPages : public ::testing::TestWithParam<Build> {};

TEST_P(V20AllPages, EveryPageBuildsAndKeepsTheFactoryImageWithEachSectionBoxOnce) {
    const Build& build = GetParam();
    testkit::MessageBoxRecorder boxes;
    LayoutImage data = LoadLayoutImage("V20s", build.firmware);
    const std::vector<uint8_t> factoryImage = data.image;
    std::vector<uint8_t> block(plugin::kDorvoBlockLength);
    const std::vector<uint8_t> factoryBlock = block;

    // The pages the build's recipes make.
    plugin::PageConstructors set;
    const auto recipes = RecipesOf(build);
    for (const auto& [kind, recipe] : recipes) {
        set[kind] = recipe->constructor();
    }
    plugin::FormFactoryContext context;
    context.rows = &data.rows;
    QWidget window;
    plugin::V20FormFactory factory(context, &window, set);
    factory.SetImage(data.image.data(), uint32_t(data.image.size()));
    factory.SetDorvoBlock(block.data(), uint32_t(block.size()));

    // In the order the main window creates them.
    const PageKind kinds[] = {
        PageKind::ReportCodes, PageKind::Zones,
        PageKind::Outputs,     PageKind::Communications,
        PageKind::Partitions,  PageKind::Keypads,
        PageKind::Users,       PageKind::SystemConfiguration,
        PageKind::Doors,       PageKind::AccessCards,
    };
    QWidget area;
    area.show();
    std::vector<plugin::IBasicForm*> pages;
    std::vector<QWidget*> mainGroup;
    for (PageKind kind : kinds) {
        plugin::IBasicForm* page = factory.CreatePage(kind);
        if (set.count(kind) == 0) {
            EXPECT_EQ(page, nullptr);
            continue;
        }
        ASSERT_NE(page, nullptr);
        pages.push_back(page);
        // The recipe knows the page's sections without building it.
        const auto* kitPage = dynamic_cast<const plugin::pages::KitPage*>(page->GetForm());
        ASSERT_NE(kitPage, nullptr);
        EXPECT_EQ(SectionKeys(kitPage->Sections()), SectionKeys(recipes.at(kind)->sections()))
            << int(kind);
        if (kind != PageKind::Doors && kind != PageKind::AccessCards) {
            mainGroup.push_back(page->GetForm());
        }
    }
    ASSERT_EQ(pages.size(), set.size());
    EXPECT_EQ(set.size(), 10u);

    // As the plug-in core does: every page loads once before any is shown.
    for (plugin::IBasicForm* page : pages) {
        page->PrepareLoad();
        page->LoadFromImage();
    }
    for (plugin::IBasicForm* page : pages) {
        page->SetParent(&area);
        page->Show();
    }
    // Doors and cards are left where their pages show them: a door stored by the doors page
    // takes its interface address, which the factory template leaves at 0.
    for (QWidget* form : mainGroup) {
        VisitEveryItem(form);
    }
    for (plugin::IBasicForm* page : pages) {
        page->StoreToImage();
    }
    // The 2.40 and 2.30 system page keeps option 1 of location 19 alone: the 2.40 factory image's
    // option 16 bit goes.
    std::map<int32_t, uint8_t> ownBytes;
    if (std::string_view(build.firmware) == "2.40") {
        ownBytes[data.AddressOf(19, 0)] = 0x00;
    }
    EXPECT_EQ(ChangedBytes(factoryImage, data.image), ownBytes);
    EXPECT_EQ(ChangedBytes(factoryBlock, block), (std::map<int32_t, uint8_t>{}));
    EXPECT_TRUE(boxes.Boxes().empty());

    std::map<QString, int> sectionBoxes;
    const QRegularExpression boxName(QStringLiteral("^chkUpdate(.*)Tab$"));
    for (plugin::IBasicForm* page : pages) {
        for (QCheckBox* box : page->GetForm()->findChildren<QCheckBox*>(boxName)) {
            ++sectionBoxes[boxName.match(box->objectName()).captured(1)];
        }
    }
    std::set<QString> expected = kSectionKeys;
    if (build.doors) {
        expected.insert(kAccessSectionKeys.begin(), kAccessSectionKeys.end());
    } else {
        // The placeholder doors page keeps the doors' box, on a page that cannot be used.
        expected.insert(QStringLiteral("DoorOptions"));
        for (plugin::IBasicForm* page : pages) {
            if (auto* box = page->GetForm()->findChild<QCheckBox*>(
                    QStringLiteral("chkUpdateDoorOptionsTab"))) {
                EXPECT_FALSE(box->isEnabled());
            }
        }
    }
    std::set<std::string> found;
    for (const auto& [key, count] : sectionBoxes) {
        EXPECT_EQ(count, 1) << key.toStdString();
        found.insert(key.toStdString());
    }
    std::set<std::string> wanted;
    for (const QString& key : expected) {
        wanted.insert(key.toStdString());
    }
    EXPECT_EQ(found, wanted);
}

INSTANTIATE_TEST_SUITE_P(V20s, V20AllPages,
                         ::testing::Values(Build{"2.60", V20EventGeneration::Fw260, true},
                                           Build{"2.50", V20EventGeneration::Fw260, false},
                                           Build{"2.40", V20EventGeneration::Fw240, false},
                                           Build{"2.30", V20EventGeneration::Fw240, false}),
                         [](const auto& info) {
                             std::string name = std::string("V") + info.param.firmware;
                             name.erase(name.find('.'), 1);
                             return name;
                         });

}  // namespace
}  // namespace corvane::testing
