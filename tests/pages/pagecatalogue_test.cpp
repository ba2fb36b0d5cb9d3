// What the pages need of the data: every location a build's pages use is in the catalogue for its
// model and version with a size the page accepts, and the sections the pages declare are the
// sections the partial transfers move.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <set>
#include <string>

#include "database/generator/layoutrules.h"
#include "plugin/core/partialtransfer.h"
#include "plugin/pages/kit/pageforms.h"
#include "tests/pages/zonespage.h"
#include "tests/plugin/fakeselection.h"

namespace corvane::testing {
namespace {

using plugin::pages::ZonesV20Recipe;
using plugin::pages::ZonesV40Recipe;
using plugin::pages::ZonesV90WithV20OperationsRecipe;

// The zones page variants that no build's row names yet, by the model and version they are for;
// the builds' own pages are checked over the build table's rows (buildrows_test).
const ZonesCase kVariants[] = {
    {"V40 2.70", ZonesV40Recipe(), "V40", "2.70"},
    {"V90 2.60", ZonesV90WithV20OperationsRecipe(), "V90", "2.60"},
    {"V20 2.60", ZonesV20Recipe(), "V20s", "2.60"},
    {"V20 2.50", ZonesV20Recipe(), "V20s", "2.50"},
    {"V20 2.40", ZonesV20Recipe(), "V20s", "2.40"},
    {"V20 2.30", ZonesV20Recipe(), "V20s", "2.30"},
};

TEST(PageCatalogue, EveryLocationAPageUsesIsCataloguedWithASizeThePageAccepts) {
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    for (const ZonesCase& build : kVariants) {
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
    for (const ZonesCase& build : kVariants) {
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
// page declares for it, over every test that asks its key.
TEST(PageSections, TheDeclaredLocationsAreTheBlocksAPartialTransferMoves) {
    ZonesPageHarness h({"V90 2.80", plugin::pages::ZonesV90Recipe(), "V90", "2.80"});
    const plugin::CEepromDataHandler handler(&h.data.rows, int32_t(h.data.image.size()));
    const auto sections = h.page->Sections();
    const plugin::SectionTable table = plugin::pagekit::AssembleSectionTable({sections});
    std::set<QString> keys;
    for (const auto& section : sections) {
        keys.insert(QString::fromStdString(section.key));
    }
    keys.insert(QStringLiteral("SomeOtherSection"));
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        plugin::AddressBlockList declared;
        for (const auto& section : sections) {
            if (section.order > 0 && QString::fromStdString(section.key) == key) {
                for (const auto& span : section.locations) {
                    plugin::AddLocationRangeBlocks(handler, declared, span.first, span.last, true);
                }
            }
        }
        plugin::MergeBlockList(declared);
        FakeSelection selection(keys, {key});
        plugin::AddressBlockList moved;
        plugin::PartialTransferRanges(table, selection, handler, moved, true,
                                      int32_t(h.data.image.size()), false);
        EXPECT_EQ(declared, moved);
    }
}

}  // namespace
}  // namespace corvane::testing
