// What the pages need of the data: every location a build's pages use is in the catalogue for its
// model and version with a size the page accepts, and the sections the pages declare are the
// sections the partial transfers move.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <set>
#include <string>

#include "database/generator/layoutrules.h"
#include "plugin/core/partialtransfer.h"
#include "plugin/pages/kit/formbuilder.h"
#include "tests/pages/zonespage.h"
#include "tests/plugin/fakeselection.h"

namespace corvane::testing {
namespace {

using plugin::pages::ZonesV20Recipe;
using plugin::pages::ZonesV40Recipe;
using plugin::pages::ZonesV90Recipe;
using plugin::pages::ZonesV90WithV20OperationsRecipe;

// The builds that make each zones page, by model and version.
const ZonesCase kBuilds[] = {
    {"V90 2.80", ZonesV90Recipe(), "V90", "2.80"},
    {"V40 2.70", ZonesV40Recipe(), "V40", "2.70"},
    {"V90 2.70", ZonesV90WithV20OperationsRecipe(), "V90", "2.70"},
    {"V90 2.60", ZonesV90WithV20OperationsRecipe(), "V90", "2.60"},
    {"V20 2.60", ZonesV20Recipe(), "V20s", "2.60"},
    {"V20 2.50", ZonesV20Recipe(), "V20s", "2.50"},
    {"V20 2.40", ZonesV20Recipe(), "V20s", "2.40"},
    {"V20 2.30", ZonesV20Recipe(), "V20s", "2.30"},
};

TEST(PageCatalogue, EveryLocationAPageUsesIsCataloguedWithASizeThePageAccepts) {
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    for (const ZonesCase& build : kBuilds) {
        SCOPED_TRACE(build.name);
        ZonesPageHarness h(build);
        const auto uses = h.page->Locations();
        ASSERT_FALSE(uses.empty());
        for (const plugin::pagekit::LocationUse& use : uses) {
            bool listed = false;
            for (const database::CatalogueEntry& entry : rules.catalogue) {
                if (!entry.selection.Selects(build.panel, build.firmware) ||
                    std::find(entry.numbers.begin(), entry.numbers.end(), use.location) ==
                        entry.numbers.end()) {
                    continue;
                }
                listed = true;
                EXPECT_GE(entry.least, use.needBytes)
                    << "location " << use.location << " may be smaller than the page needs";
                EXPECT_LE(entry.most, use.mostBytes)
                    << "location " << use.location << " may be larger than the page's buffer";
            }
            EXPECT_TRUE(listed) << "location " << use.location << " is not in the catalogue";
        }
        EXPECT_TRUE(database::CheckCatalogue(h.data.layout, rules).empty());
    }
}

TEST(PageSections, EachSectionHasItsBoxOnItsTabAndCoversThePagesLocations) {
    for (const ZonesCase& build : kBuilds) {
        SCOPED_TRACE(build.name);
        ZonesPageHarness h(build);
        const auto sections = h.page->Sections();
        for (const auto& section : sections) {
            const QString boxName =
                QString::fromStdString(plugin::pagekit::SectionBoxName(section.key));
            auto* tab = h.Find<QWidget>(section.tab.c_str());
            ASSERT_NE(tab, nullptr) << section.tab;
            EXPECT_NE(tab->findChild<QCheckBox*>(boxName), nullptr) << boxName.toStdString();
        }
        for (const auto& use : h.page->Locations()) {
            EXPECT_TRUE(plugin::pagekit::Covers(sections, use.location))
                << "location " << use.location << " is in no section of the page";
        }
    }
}

// A partial transfer of one of the page's sections moves exactly the blocks of the locations the
// page declares for it.
TEST(PageSections, TheDeclaredLocationsAreTheBlocksAPartialTransferMoves) {
    ZonesPageHarness h(kBuilds[0]);
    const plugin::CEepromDataHandler handler(&h.data.rows, int32_t(h.data.image.size()));
    const auto sections = plugin::pagekit::AssembleSections({h.page->Sections()});
    std::set<QString> keys;
    for (const auto& section : sections) {
        keys.insert(QString::fromStdString(section.key));
    }
    keys.insert(QStringLiteral("SomeOtherSection"));
    for (const auto& section : sections) {
        SCOPED_TRACE(section.key);
        plugin::AddressBlockList declared;
        for (const auto& span : section.locations) {
            plugin::AddLocationRangeBlocks(handler, declared, span.first, span.last, true);
        }
        plugin::MergeBlockList(declared);
        FakeSelection selection(keys, {QString::fromStdString(section.key)});
        plugin::AddressBlockList moved;
        plugin::PartialTransferRanges(selection, handler, moved, true, int32_t(h.data.image.size()),
                                      false);
        EXPECT_EQ(declared, moved);
    }
}

TEST(PageSections, ABuildsSectionListGathersItsPagesSections) {
    const std::vector<plugin::pagekit::SectionDecl> zones = {
        {"ZoneProperties", "tbsZoneAlloc", {{1, 8}}}, {"ZoneTimers", "tbsTimers", {{10, 13}}}};
    const std::vector<plugin::pagekit::SectionDecl> keypads = {
        {"KeypadOptions", "tabKeypadOptions", {{251, 258}}},
        {"ZoneTimers", "tabKeypadTimers", {{2604, 2604}}}};
    const auto table = plugin::pagekit::AssembleSections({zones, keypads});
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].key, "ZoneProperties");
    EXPECT_EQ(table[1].key, "ZoneTimers");
    EXPECT_EQ(table[2].key, "KeypadOptions");
    EXPECT_TRUE(plugin::pagekit::Covers({table[1]}, 2604));
    EXPECT_FALSE(plugin::pagekit::Covers(table, 14));
}

}  // namespace
}  // namespace corvane::testing
