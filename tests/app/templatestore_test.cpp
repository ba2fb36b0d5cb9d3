// Templates made from an account's locations: their rows, their unique names, that they give the
// same image back, and their removal.
#include "app/templatestore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/accountbuffers.h"
#include "database/clientdatabase.h"
#include "database/templatedatahandler.h"
#include "database/templatehandler.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

// The braces zero the whole row, so Data starts empty, and snprintf cuts a type that is too long
// and still ends it with a zero.
AccountConfig Location(int32_t address, const char* type) {
    AccountConfig row{};
    row.EEPROM_Address = address;
    std::snprintf(row.Type, sizeof row.Type, "%s", type);
    return row;
}

class TemplateStoreTest : public ::testing::Test {
protected:
    // The input points at the fixture's locations_ and image_ instead of copying them, so it is
    // valid only while the fixture lives, and a later change to either shows through.
    TemplateSaveInput Input(const QString& name, int64_t panel = 1,
                            const QString& firmware = "2.80") {
        TemplateSaveInput input;
        input.panelSeq = panel;
        input.firmware = firmware;
        input.name = name;
        input.description = "Shop alarm";
        input.comment = "For small shops";
        input.dateCreated = "17/12/2026";
        input.locations = &locations_;
        input.image = &image_;
        return input;
    }
    int64_t Count(const std::string& sql) const { return database_.QueryInt(sql); }

    // Declared before connection_, which opens this file; the connection is therefore also
    // destroyed first.
    testing::AppDatabase database_;
    database::ClientDatabase connection_ = database::ClientDatabase::Open(database_.FilePath());
    std::vector<AccountConfig> locations_ = {Location(0, "D"), Location(1, "D"), Location(2, "H"),
                                             Location(3, "H")};
    // One byte for each of the four locations, then a closing zero that gets no template row.
    std::vector<uint8_t> image_ = {7, 200, 0, 65, 0};
};

TEST_F(TemplateStoreTest, SavesOneRowPerLocationThatGivesTheImageBack) {
    // The leading spaces are deliberate: the name is stored as given, not trimmed.
    const int64_t seq = SaveTemplate(connection_.Handle(), Input("  Shop"));
    ASSERT_GT(seq, 0);
    const std::string where = " where Seq = " + std::to_string(seq);
    EXPECT_EQ(database_.QueryText("select TemplateName || '|' || FirmwareVersion || '|' || "
                                  "DateCreated || '|' || Description || '|' || Comment || '|' || "
                                  "IsSystem || '|' || Panels_Seq from Templates" +
                                  where),
              "  Shop|2.80|17/12/2026|Shop alarm|For small shops|0|1");
    // "D" locations are stored as decimal text and "H" ones as the character itself: 7 and 200
    // become "7" and "200", 0 becomes empty and 65 becomes "A". Without ifnull a null Data would
    // make its row vanish from the list instead of showing as "2=".
    EXPECT_EQ(
        database_.QueryText("select group_concat(Number || '=' || ifnull(Data, ''), ',') from "
                            "(select Number, Data from TemplateData where Templates_Seq = " +
                            std::to_string(seq) + " order by Number)"),
        "0=7,1=200,2=,3=A");

    // A new account taking the template's rows as its locations gets the same image.
    database::CTemplateDataHandler rows(connection_.Handle());
    ASSERT_EQ(rows.SelectByTemplate(seq), 4);
    std::vector<AccountConfig> copied;
    for (const TemplateData& row : rows.Records) {
        // Number is the index of the location the row was made from. Address and type come from
        // that location and only Data from the template; at() throws if a number is out of range.
        AccountConfig location = locations_.at(std::size_t(row.Number));
        std::memcpy(location.Data, row.Data, sizeof location.Data);
        copied.push_back(location);
    }
    // Puts the locations in address order, so the result does not rest on the order in which the
    // rows were read.
    std::sort(copied.begin(), copied.end(), [](const AccountConfig& a, const AccountConfig& b) {
        return a.EEPROM_Address < b.EEPROM_Address;
    });
    // Four locations give back five bytes, the closing zero included.
    EXPECT_EQ(BuildPanelImage(copied).bytes, image_);
}

TEST_F(TemplateStoreTest, NamesAreUniqueForOnePanelModelAndFirmware) {
    ASSERT_GT(SaveTemplate(connection_.Handle(), Input("Shop")), 0);
    struct Case {
        const char* what;
        TemplateSaveInput input;
        bool saved;
    };
    // Only the first case repeats name, panel and firmware together. "shop" is saved beside
    // "Shop", so the comparison respects case.
    const std::vector<Case> cases = {
        {"same name, panel and firmware", Input("Shop"), false},
        {"other firmware", Input("Shop", 1, "2.70"), true},
        {"other panel", Input("Shop", 2), true},
        {"other case", Input("shop"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t before = Count("select count(*) from TemplateData");
        if (c.saved) {
            EXPECT_GT(SaveTemplate(connection_.Handle(), c.input), 0);
        } else {
            try {
                SaveTemplate(connection_.Handle(), c.input);
                ADD_FAILURE() << "saved";
            } catch (const TemplateError& error) {
                EXPECT_STREQ(error.what(), kTemplateNameTakenText);
            }
        }
        // A saved template adds its four rows; a refused one must add none.
        EXPECT_EQ(Count("select count(*) from TemplateData") - before, c.saved ? 4 : 0);
    }
}

TEST_F(TemplateStoreTest, AFailedRowLeavesNoTemplate) {
    // The trigger refuses only Number 2 and would let 0, 1 and 3 through, so SaveTemplate has to
    // undo whatever it wrote before the failure, the Templates row included.
    database_.Exec(
        "create trigger refuse before insert on TemplateData when new.Number = 2 begin select "
        "raise(abort, 'refused'); end");
    // Counted first because the database already holds system templates.
    const int64_t templates = Count("select count(*) from Templates");
    EXPECT_THROW(SaveTemplate(connection_.Handle(), Input("Shop")), TemplateError);
    EXPECT_EQ(Count("select count(*) from Templates"), templates);
    // Looks for data rows whose template does not exist, which a partial undo would leave behind.
    EXPECT_EQ(Count("select count(*) from TemplateData where Templates_Seq not in (select Seq "
                    "from Templates)"),
              0);
}

TEST_F(TemplateStoreTest, RemoveTakesEveryRowOfAUserTemplateAndNoSystemTemplate) {
    const int64_t kept = SaveTemplate(connection_.Handle(), Input("Kept"));
    const int64_t gone = SaveTemplate(connection_.Handle(), Input("Gone"));
    database::CTemplateHandler templates(connection_.Handle());
    templates.SelectAll();
    // Records was filled before the loop, so deleting rows from the table does not disturb the
    // iteration. "Kept" matches neither branch and must survive.
    for (const Template& entry : templates.Records) {
        if (entry.Seq == gone) {
            RemoveTemplate(connection_.Handle(), entry);
        } else if (entry.IsSystem != 0) {
            EXPECT_THROW(RemoveTemplate(connection_.Handle(), entry), TemplateError);
        }
    }
    EXPECT_EQ(Count("select count(*) from Templates where Seq = " + std::to_string(gone)), 0);
    EXPECT_EQ(
        Count("select count(*) from TemplateData where Templates_Seq = " + std::to_string(gone)),
        0);
    EXPECT_EQ(
        Count("select count(*) from TemplateData where Templates_Seq = " + std::to_string(kept)),
        4);
    // Without a system template in the table, the refusal check in the loop would never have run.
    EXPECT_GT(Count("select count(*) from Templates where IsSystem = 1"), 0);
}

}  // namespace
}  // namespace corvane::app
