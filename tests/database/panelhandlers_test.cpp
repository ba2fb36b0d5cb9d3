// Panel models, layout rows and the database version.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/metadatahandler.h"
#include "database/panelconfighandler.h"
#include "database/panelhandler.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TestDatabase;

TEST(PanelHandler, RoundTripsAndCutsOverlongNames) {
    TestDatabase db;
    CPanelHandler panels(db.Handle());
    Panel panel{};
    std::strcpy(panel.Name, "ZTEST");
    std::strcpy(panel.Library, "ZT");
    std::strcpy(panel.Firmware, "1.00,1.01");
    std::strcpy(panel.Hardware, "A,B");
    std::strcpy(panel.FirmwareDisplay, "1.00,1.0x");
    panel.Seq = panels.Insert(panel);
    ASSERT_GT(panel.Seq, 0) << panels.LastError;

    ASSERT_EQ(panels.SelectBySeq(panel.Seq), 1);
    EXPECT_STREQ(panels.Records.front().FirmwareDisplay, "1.00,1.0x");
    std::strcpy(panel.Hardware, "C");
    EXPECT_TRUE(panels.Update(panel));
    panels.SelectBySeq(panel.Seq);
    EXPECT_STREQ(panels.Records.front().Hardware, "C");

    // Sets 60 characters with plain SQL, since the handler has to cope with names longer than its
    // field. Loading keeps the first 44.
    db.Exec("UPDATE Panels SET Name = '" + std::string(60, 'N') +
            "' WHERE Seq = " + std::to_string(panel.Seq));
    panels.SelectBySeq(panel.Seq);
    EXPECT_EQ(std::string(panels.Records.front().Name), std::string(44, 'N'));

    EXPECT_TRUE(panels.Delete(panel));
    EXPECT_EQ(panels.SelectBySeq(panel.Seq), 0);
    // A select that finds nothing also clears Records, so the previous panel does not linger.
    EXPECT_TRUE(panels.Records.empty());
    // The test's own panel is deleted by now, so these six are the ones the test database starts
    // with.
    EXPECT_EQ(panels.SelectAll(), 6);
}

TEST(PanelConfigHandler, KeepsBitOffsetAndBitCountInTheirOwnColumns) {
    TestDatabase db;
    db.Exec("DELETE FROM PanelConfig");  // the handler on the test's own rows
    db.Exec(
        "INSERT INTO PanelConfig (Panels_Seq, Number, Type, EEPROM_Address, EEPROM_BitOffset, "
        "EEPROM_BitCount, PanelVersion) VALUES (1, 20, 4, 100, 3, 2, '2.80')");
    CPanelConfigHandler layout(db.Handle());
    // Offset and count are given different values, 3 and 2, so a mix-up of the two columns would
    // show.
    ASSERT_EQ(layout.SelectByPanelAndVersion(1, "2.80"), 1);
    PanelConfig row = layout.Records.front();
    EXPECT_EQ(row.Number, 20);
    EXPECT_EQ(row.Type, 4);
    EXPECT_EQ(row.EEPROM_Address, 100);
    EXPECT_EQ(row.EEPROM_BitOffset, 3);
    EXPECT_EQ(row.EEPROM_BitCount, 2);

    row.EEPROM_Address = 101;
    EXPECT_TRUE(layout.Update(row));
    const int64_t copy = layout.Insert(row);
    ASSERT_GT(copy, 0);
    // Sets the version of the copy directly, so that the select by version below finds it next to
    // the original.
    db.Exec("UPDATE PanelConfig SET PanelVersion = '2.80' WHERE Seq = " + std::to_string(copy));
    // V90 is the model with panel key 1, so this finds by name the same rows as key 1 does.
    // Address 101 in both shows that the update reached the first row and the insert carried it
    // into the copy.
    ASSERT_EQ(layout.SelectByModelAndVersion("V90", "2.80"), 2);
    for (const PanelConfig& loaded : layout.Records) {
        EXPECT_EQ(loaded.EEPROM_Address, 101);
        EXPECT_EQ(loaded.EEPROM_BitOffset, 3);
        EXPECT_EQ(loaded.EEPROM_BitCount, 2);
    }
    EXPECT_TRUE(layout.Delete(layout.Records.back()));
    EXPECT_EQ(layout.SelectByPanelAndVersion(1, "2.80"), 1);
}

TEST(PanelConfigHandler, OrdersByNumberThenAddressAndBindsTheVersion) {
    TestDatabase db;
    db.Exec("DELETE FROM PanelConfig");  // the handler on the test's own rows
    // The rows go in out of order, and two of the five differ in version or panel and must not be
    // found. The remaining three sort to addresses 3 and 7 for number 2, then number 5.
    db.Exec(
        "INSERT INTO PanelConfig (Panels_Seq, Number, Type, EEPROM_Address, EEPROM_BitOffset, "
        "EEPROM_BitCount, PanelVersion) VALUES "
        "(1, 5, 0, 9, 0, 8, '2.80'), (1, 2, 0, 7, 0, 8, '2.80'), (1, 2, 0, 3, 0, 8, '2.80'),"
        "(1, 1, 0, 1, 0, 8, '2.70'), (2, 1, 0, 1, 0, 8, '2.80')");
    CPanelConfigHandler layout(db.Handle());
    ASSERT_EQ(layout.SelectByPanelAndVersion(1, "2.80"), 3);
    EXPECT_EQ(layout.Records[0].EEPROM_Address, 3);
    EXPECT_EQ(layout.Records[1].EEPROM_Address, 7);
    EXPECT_EQ(layout.Records[2].Number, 5);

    // A version text is data, never SQL.
    EXPECT_EQ(layout.SelectByPanelAndVersion(1, "2.80' OR '1'='1"), 0);
    EXPECT_TRUE(layout.Records.empty());
    EXPECT_STREQ(layout.LastError, "No Error");
    EXPECT_EQ(layout.SelectByPanelAndVersion(1, nullptr), 0);
}

TEST(MetaDataHandler, LoadsVersionsUpToTheirFieldAndLeavesLongerOnesEmpty) {
    TestDatabase db;
    CMetaDataHandler metadata(db.Handle());
    MetaData row{};
    // 63 characters are the longest version that still loads. One more and the field is left empty
    // instead of being cut as panel names are, so a shortened version is never mistaken for a real
    // one.
    std::strcpy(row.Version, std::string(63, 'v').c_str());
    row.Seq = metadata.Insert(row);
    ASSERT_GT(row.Seq, 0);
    db.Exec("INSERT INTO MetaData (Version) VALUES ('" + std::string(64, 'w') + "'), (NULL)");
    // The database already holds one row, so the three added here start at index 1.
    ASSERT_EQ(metadata.SelectAll(), 4);
    EXPECT_EQ(std::string(metadata.Records[1].Version), std::string(63, 'v'));
    EXPECT_STREQ(metadata.Records[2].Version, "");
    EXPECT_STREQ(metadata.Records[3].Version, "");

    std::strcpy(row.Version, "3.0");
    // `row` still carries the key from Insert, so this changes the 63-character row. The delete
    // then removes the 64-character one, leaving three.
    EXPECT_TRUE(metadata.Update(row));
    EXPECT_TRUE(metadata.Delete(metadata.Records[2]));
    ASSERT_EQ(metadata.SelectAll(), 3);
    EXPECT_STREQ(metadata.Records[1].Version, "3.0");
}

}  // namespace
}  // namespace corvane::database
