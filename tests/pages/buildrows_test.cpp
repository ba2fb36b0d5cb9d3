// Every row of the build table's page recipes: its profile, a recipe for every page kind, the
// section table its pages assemble, and what each page needs of the data (catalogued locations,
// boxes on their tabs, every location in a section), on the factory image of the row's version.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "converter/versionfunction.h"
#include "database/generator/layoutrules.h"
#include "plugin/builds/buildpages.h"
#include "plugin/builds/buildprofiles.h"
#include "plugin/core/partialtransfer.h"
#include "plugin/m350/m350pages.h"
#include "plugin/m355/hexdigitimage.h"
#include "plugin/m355/m355pages.h"
#include "plugin/m360/m360pages.h"
#include "plugin/pages/mseries/m35xsections.h"
#include "tests/kit/guimodulerows.h"
#include "tests/pages/v90pageharness.h"
#include "tests/plugin/fakeselection.h"
#include "tests/plugin/partsectiontable.h"

namespace corvane::testing {
namespace {

using plugin::BuildPages;

// The panel name a build's own pages are made for.
std::string PanelOf(const BuildPages& row) {
    return std::string(row.module).starts_with("GUIV20") ? "V20s" : "V90";
}

// Each location of the table in the order a transfer adds them.
std::vector<std::pair<std::string, std::vector<int32_t>>> Expanded(
    const plugin::SectionTable& table) {
    std::vector<std::pair<std::string, std::vector<int32_t>>> rows;
    for (const plugin::SectionRule& rule : table) {
        std::vector<int32_t> locations;
        for (const plugin::LocationSpan& span : rule.locations) {
            for (int32_t l = span.first; l <= span.last; ++l) {
                locations.push_back(span.serialCode ? -196 : l);
            }
        }
        rows.emplace_back(rule.key + "|" + rule.elseKey, locations);
    }
    return rows;
}

using testkit::GuiModuleRow;
using testkit::kGuiModules;

TEST(BuildRows, EveryFullVFamilyModuleHasItsRowOfPageRecipes) {
    for (const GuiModuleRow& module : kGuiModules) {
        const plugin::BuildProfile* profile = plugin::FindBuildProfile(module.module);
        if (module.kind == "core" && std::string(profile->protocolModel) == "V90") {
            EXPECT_NE(plugin::FindBuildPages(module.module), nullptr) << module.module;
        }
    }
}

TEST(BuildRows, EveryRowIsABuildOfTheProfileTableWithEveryPageKind) {
    ASSERT_FALSE(plugin::BuildPageRows().empty());
    for (const BuildPages& row : plugin::BuildPageRows()) {
        SCOPED_TRACE(row.module);
        EXPECT_NE(plugin::FindBuildProfile(row.module), nullptr);
        EXPECT_EQ(plugin::RecipesOf(row).size(), 10u);
        EXPECT_EQ(plugin::PageSetOf(row).size(), 10u);
    }
    EXPECT_EQ(plugin::FindBuildPages("GUIV90290"), nullptr);
    EXPECT_THROW(plugin::RequireBuildPages("GUIV90290"), std::logic_error);
}

// Every V-family build of the profile table: its image ends where its version's layout ends (the
// layout's image size, every row inside it), and the converter makes images of that size.
TEST(BuildRows, EachBuildsImageLengthIsItsLayoutsEndAndTheConvertersSize) {
    int32_t builds = 0;
    for (const plugin::BuildProfile& profile : plugin::BuildProfiles()) {
        if (std::string(profile.protocolModel) != "V90") {
            continue;
        }
        SCOPED_TRACE(profile.module);
        ++builds;
        const std::string panel =
            std::string(profile.module).starts_with("GUIV20") ? "V20s" : "V90";
        const LayoutImage layout = LoadLayoutImage(panel, profile.versionText);
        EXPECT_EQ(layout.layout.imageSize, profile.imageLength);
        EXPECT_EQ(int32_t(layout.image.size()), profile.imageLength);
        for (const PanelConfig& row : layout.rows) {
            EXPECT_LE(row.EEPROM_Address + std::max(1, row.EEPROM_BitCount / 8),
                      profile.imageLength)
                << "location " << row.Number;
        }
        const std::string_view text = profile.versionText;
        float version = 0.0f;
        std::from_chars(text.data(), text.data() + text.size(), version);
        EXPECT_EQ(converter::ImageSizeForVersion(version), profile.imageLength);
    }
    EXPECT_EQ(builds, 15);
}

TEST(BuildRows, TheSectionTableIsAssembledFromThePagesInThePartsOrder) {
    for (const BuildPages& row : plugin::BuildPageRows()) {
        SCOPED_TRACE(row.module);
        // Each box stands on one page; every else-key and every asked key has its box.
        std::map<std::string, plugin::PageKind> boxes;
        for (const auto& [kind, recipe] : plugin::RecipesOf(row)) {
            for (const auto& section : recipe->sections()) {
                const auto [placed, fresh] = boxes.emplace(section.key, kind);
                EXPECT_TRUE(fresh || placed->second == kind) << section.key << " on two pages";
            }
        }
        const plugin::SectionTable table = plugin::SectionTableOf(row);
        ASSERT_FALSE(table.empty());
        for (const plugin::SectionRule& rule : table) {
            EXPECT_TRUE(boxes.contains(rule.key)) << rule.key;
            if (!rule.elseKey.empty()) {
                EXPECT_TRUE(boxes.contains(rule.elseKey)) << rule.elseKey;
            }
        }
    }
    // The build whose pages carry every section asks the Part's 32 tests, in its order; the 2.70
    // build's outputs page has no switch mapping, so its table lacks that test alone.
    EXPECT_EQ(Expanded(plugin::SectionTableOf(plugin::RequireBuildPages("GUIV90280"))),
              Expanded(PartSectionTable()));
    plugin::SectionTable without = PartSectionTable();
    std::erase_if(without,
                  [](const plugin::SectionRule& rule) { return rule.key == "SwitchMapping"; });
    ASSERT_EQ(without.size(), 31u);
    EXPECT_EQ(Expanded(plugin::SectionTableOf(plugin::RequireBuildPages("GUIV90270"))),
              Expanded(without));
}

// The 2.60 pages carry no section of the locations the 2.60 image lacks against the 2.70 one (the
// dialler retry wait, the Skyra 2 options, the hubs' outputs and remotes).
TEST(BuildRows, The260SectionTableNamesNoLocationTheImageLacks) {
    const auto numbers = [](const char* firmware) {
        std::set<int32_t> found;
        for (const PanelConfig& row : LoadLayoutImage("V90", firmware).rows) {
            found.insert(row.Number);
        }
        return found;
    };
    const std::set<int32_t> v260 = numbers("2.60");
    const std::set<int32_t> v270 = numbers("2.70");
    std::set<int32_t> lacking;
    std::set_difference(v270.begin(), v270.end(), v260.begin(), v260.end(),
                        std::inserter(lacking, lacking.begin()));
    ASSERT_TRUE(lacking.contains(56));
    ASSERT_TRUE(lacking.contains(2605));
    for (const auto& [key, locations] :
         Expanded(plugin::SectionTableOf(plugin::RequireBuildPages("GUIV90260")))) {
        for (int32_t location : locations) {
            EXPECT_FALSE(lacking.contains(location)) << key << " " << location;
        }
    }
}

TEST(BuildRows, TwoSectionsClaimingOnePlaceAreAFaultOfThePages) {
    const std::vector<plugin::pagekit::SectionDecl> zones = {
        {"ZoneProperties", "tbsZoneAlloc", {{1, 8}}, 4},
        {"ZoneTimers", "tbsTimers", {{10, 13}}, 5, "OtherTimers"},
        {"OtherTimers", "tbsTimers", {}}};
    const std::vector<plugin::pagekit::SectionDecl> keypads = {
        {"KeypadOptions", "tabKeypadOptions", {{251, 258}}, 2},
        {"ZoneTimers", "tabKeypadTimers", {{2604, 2604}}, 9}};
    const plugin::SectionTable table = plugin::pagekit::AssembleSectionTable({zones, keypads});
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].key, "KeypadOptions");
    EXPECT_EQ(table[1].key, "ZoneProperties");
    EXPECT_EQ(table[2].key, "ZoneTimers");
    EXPECT_EQ(table[2].elseKey, "OtherTimers");
    EXPECT_EQ(table[3].locations, (std::vector<plugin::LocationSpan>{{2604, 2604}}));
    const std::vector<plugin::pagekit::SectionDecl> clash = {{"AutoArm", "tabAutoArm", {}, 5}};
    EXPECT_THROW(plugin::pagekit::AssembleSectionTable({zones, clash}), std::logic_error);
}

// A build whose pages lack a section asks nothing of it: its key is never an error, ticked
// beside it or not.
TEST(BuildRows, APartialTransferOverABuildsTableEndsCleanlyForKeysItLacks) {
    for (const BuildPages& row : plugin::BuildPageRows()) {
        SCOPED_TRACE(row.module);
        const plugin::SectionTable table = plugin::SectionTableOf(row);
        const std::vector<PanelConfig> rows;
        const plugin::CEepromDataHandler handler(&rows, 100);
        const FakeSelection selection({"KeypadTimers", "NoSuchSection"},
                                      {"KeypadTimers", "NoSuchSection"});
        plugin::AddressBlockList blocks;
        EXPECT_EQ(
            plugin::PartialTransferRanges(table, selection, handler, blocks, true, 100, false), 1);
        EXPECT_EQ(std::count(selection.asked.begin(), selection.asked.end(), "NoSuchSection"), 0);
    }
}

// The pages of one build made for `panel`: their sections' boxes on their tabs, and every
// location their steps use in one of their sections and in the catalogue with a size they accept.
void CheckPagesOfBuild(const database::LayoutRules& rules, const std::string& panel,
                       const BuildPages& row) {
    const plugin::BuildProfile& profile = plugin::RequireBuildProfile(row.module);
    const std::string firmware = profile.versionText;
    std::vector<uint8_t> block(plugin::kDorvoBlockLength, 0);
    // The catalogue entries of this build's model and firmware, looked up once for its pages.
    std::vector<const database::CatalogueEntry*> entries;
    for (const database::CatalogueEntry& entry : rules.catalogue) {
        if (entry.selection.Selects(panel, firmware)) {
            entries.push_back(&entry);
        }
    }
    for (const auto& [kind, recipe] : plugin::RecipesOf(row)) {
        SCOPED_TRACE(panel + " " + row.module + " page " + std::to_string(int(kind)));
        const plugin::PageConstructor make = recipe->constructor();
        V90PageHarness h(
            panel.c_str(), firmware.c_str(),
            [&make](const plugin::PageArguments& arguments) {
                return static_cast<plugin::pages::KitPage*>(make(arguments));
            },
            {},
            [&block](plugin::PageArguments& arguments) {
                arguments.dorvoBlock = block.data();
                arguments.dorvoLength = uint32_t(block.size());
                arguments.doorCount = plugin::kDoorCount;
            });
        ASSERT_NE(h.page, nullptr);
        ASSERT_EQ(int32_t(h.data.image.size()), profile.imageLength);
        const auto sections = h.page->Sections();
        EXPECT_EQ(sections.size(), recipe->sections().size());
        for (const auto& section : sections) {
            const QString boxName =
                QString::fromStdString(plugin::pagekit::SectionBoxName(section.key));
            auto* tab = h.page->findChild<QWidget*>(QString::fromStdString(section.tab));
            ASSERT_NE(tab, nullptr) << section.tab;
            EXPECT_NE(tab->findChild<QCheckBox*>(boxName), nullptr) << boxName.toStdString();
        }
        const auto uses = h.page->Locations();
        // A page whose steps went unrecorded would pass everything below with nothing; only the
        // access-card boxes declare no location of the image.
        const bool declares =
            std::any_of(sections.begin(), sections.end(),
                        [](const auto& section) { return !section.locations.empty(); });
        EXPECT_EQ(uses.empty(), !declares);
        for (const plugin::pagekit::LocationUse& use : uses) {
            EXPECT_TRUE(plugin::pagekit::Covers(sections, use.location))
                << "location " << use.location << " is in no section of the page";
            bool listed = false;
            for (const database::CatalogueEntry* entry : entries) {
                if (std::find(entry->numbers.begin(), entry->numbers.end(), use.location) ==
                    entry->numbers.end()) {
                    continue;
                }
                listed = true;
                EXPECT_GE(entry->least, use.needBytes)
                    << "location " << use.location << " may be smaller than the page needs";
                EXPECT_LE(entry->most, use.mostBytes)
                    << "location " << use.location << " may be larger than the page's buffer";
            }
            EXPECT_TRUE(listed) << "location " << use.location << " is not in the catalogue";
        }
    }
}

// A location a page's steps use though another page's sections hold it.
struct ForeignUse {
    plugin::PageKind kind;
    int32_t location;
    auto operator<=>(const ForeignUse&) const = default;
};

// The pages of an M-series model's one build, over an image of `imageLength` locations: every
// location their steps use in one of their sections, or one of the known `foreign` uses, and in
// the image.
void CheckMSeriesPages(plugin::PageConstructors (*pageSet)(), int32_t imageLength,
                       const std::set<ForeignUse>& foreign) {
    std::set<ForeignUse> seen;
    std::vector<uint8_t> image(size_t(imageLength) + 1, 0);
    plugin::PageArguments arguments;
    arguments.image = image.data();
    arguments.imageLength = uint32_t(imageLength);
    for (const auto& [kind, make] : pageSet()) {
        SCOPED_TRACE("page " + std::to_string(int(kind)));
        std::unique_ptr<plugin::TfrmBasic> basic(make(arguments));
        auto* page = dynamic_cast<plugin::pages::KitPage*>(basic.get());
        ASSERT_NE(page, nullptr);
        const auto sections = page->Sections();
        const auto uses = page->Locations();
        const bool declares =
            std::any_of(sections.begin(), sections.end(),
                        [](const auto& section) { return !section.locations.empty(); });
        EXPECT_EQ(uses.empty(), !declares);
        for (const plugin::pagekit::LocationUse& use : uses) {
            EXPECT_GE(use.location, 0);
            EXPECT_LT(use.location, imageLength) << "location " << use.location;
            if (foreign.contains({kind, use.location})) {
                seen.insert({kind, use.location});
                continue;
            }
            EXPECT_TRUE(plugin::pagekit::Covers(sections, use.location))
                << "location " << use.location << " is in no section of the page";
        }
    }
    EXPECT_EQ(seen, foreign);
}

// The builds of one model: the rows whose pages are made for its panel, or for an M-series model
// the page set of its one build and its image's length.
struct ModelBuilds {
    const char* panel;
    std::vector<const BuildPages*> rows;
    plugin::PageConstructors (*pageSet)() = nullptr;
    int32_t imageLength = 0;
    std::set<ForeignUse> foreign = {};
};

// Choosing Contact ID on the M350's and the M355's communications page rewrites every report code
// from location 80 on, which the report codes page's sections hold.
const std::set<ForeignUse> kContactIdResetsReportCodes = {{plugin::PageKind::Communications, 80}};

// The V90 and V20 builds' own rows, the V90 rows the V40 forwarders reach, made for the V40, and
// the M-series models' page sets.
std::vector<ModelBuilds> BuildsByModel() {
    std::vector<ModelBuilds> models = {
        {"V90", {}},
        {"V40", {}},
        {"V20s", {}},
        {"M350 1.04",
         {},
         plugin::m350::M350Pages,
         plugin::mseries::kM35xLocations,
         kContactIdResetsReportCodes},
        {"M355 1.02",
         {},
         plugin::m355::M355Pages,
         plugin::m355::kImageLength,
         kContactIdResetsReportCodes},
        {"M360 1.00", {}, plugin::m360::Pages, plugin::m360::kImageLength}};
    for (const BuildPages& row : plugin::BuildPageRows()) {
        (PanelOf(row) == "V90" ? models[0] : models[2]).rows.push_back(&row);
    }
    for (const GuiModuleRow& module : kGuiModules) {
        if (module.kind == "forward" && module.module.starts_with("GUIV40")) {
            const BuildPages* target = plugin::FindBuildPages("GUI" + module.target);
            EXPECT_NE(target, nullptr) << module.module;
            if (target != nullptr) {
                models[1].rows.push_back(target);
            }
        }
    }
    return models;
}

// Every page a build of every model makes uses, by what its steps say, only locations its
// sections declare and the model's catalogue lists, and a page with sections uses some.
TEST(BuildRows, EveryPageUsesCataloguedLocationsAndCarriesItsSectionsBoxes) {
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    for (const ModelBuilds& model : BuildsByModel()) {
        SCOPED_TRACE(model.panel);
        if (model.pageSet != nullptr) {
            CheckMSeriesPages(model.pageSet, model.imageLength, model.foreign);
            continue;
        }
        ASSERT_FALSE(model.rows.empty()) << model.panel;
        for (const BuildPages* row : model.rows) {
            CheckPagesOfBuild(rules, model.panel, *row);
        }
    }
}

}  // namespace
}  // namespace corvane::testing
