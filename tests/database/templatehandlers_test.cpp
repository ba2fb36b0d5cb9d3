// Panel-data templates and their image rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/accountconfighandler.h"
#include "database/fieldtext.h"
#include "database/panelhandler.h"
#include "database/templatedatahandler.h"
#include "database/templatehandler.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::TestDatabase;

// Stores panel-data templates in a fresh copy of the generated database and checks what the
// handlers read back. The helpers build a template, insert it with one data row per byte text, and
// list the names of loaded records. Insert returns the key that the data rows carry in
// Templates_Seq, so a template has to be stored before its rows. A select returns the row count
// and leaves the rows in the handler's Records until the next successful select. The last two
// tests follow the rows further: into an account's image, and from reference text through the
// database generator.
Template MakeTemplate(int64_t panel, const std::string& firmware, const std::string& name,
                      int64_t isSystem) {
    Template t{};
    t.Panels_Seq = panel;
    t.IsSystem = isSystem;
    CopyToField16(t.TemplateName, name);
    CopyToField16(t.FirmwareVersion, firmware);
    CopyToField16(t.DateCreated, "16/12/2026");
    CopyToField16(t.Comment, name + " comment");
    CopyToField16(t.Description, name + " description");
    return t;
}

// Keeps the order of the records, so comparing with an expected list checks the sorting of a
// select as well as its rows.
std::vector<std::string> Names(const std::vector<Template>& templates) {
    std::vector<std::string> names;
    for (const Template& t : templates) {
        names.push_back(FieldToUtf8(t.TemplateName));
    }
    return names;
}

// The handlers are shown on the tests' own rows: the shipped system templates are set aside.
void SetAsideShippedTemplates(const TestDatabase& db) {
    // Data rows go first, so that none points at a deleted template between the two statements.
    db.Exec("DELETE FROM TemplateData; DELETE FROM Templates;");
}

// Stores a template with one data row per byte text, from address 0 upwards.
int64_t StoreTemplate(sqlite3* db, const Template& t, const std::vector<std::string>& bytes) {
    CTemplateHandler templates(db);
    CTemplateDataHandler data(db);
    const int64_t seq = templates.Insert(t);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. After a failed insert the loop still runs with the key that came
    // back.
    EXPECT_GT(seq, 0) << templates.LastError;
    for (size_t i = 0; i < bytes.size(); ++i) {
        TemplateData row{};
        row.Templates_Seq = seq;
        // The index is the address: of {"10", "0", "255", "7"} the text "255" is stored with
        // Number 2.
        row.Number = static_cast<int32_t>(i);
        CopyToField(row.Data, bytes[i]);
        EXPECT_GT(data.Insert(row), 0) << data.LastError;
    }
    return seq;
}

TEST(TemplateHandler, RoundTripsEveryFieldWithTheKeyInTheSecondColumn) {
    TestDatabase db;
    SetAsideShippedTemplates(db);
    CTemplateHandler templates(db.Handle());
    // The dash takes several bytes in UTF-8, so the name comes back equal only if CopyToField16
    // and FieldToUtf8 undo each other beyond ASCII too.
    Template t = MakeTemplate(2, "2.80", "Shop — standard", 0);
    t.Seq = templates.Insert(t);
    ASSERT_GT(t.Seq, 0) << templates.LastError;
    ASSERT_EQ(templates.SelectAll(), 1);
    // Refers into Records, which the next SelectAll refills, so the later checks go through
    // Records again.
    const Template& loaded = templates.Records.front();
    EXPECT_EQ(loaded.Seq, t.Seq);
    EXPECT_EQ(loaded.Panels_Seq, 2);
    EXPECT_EQ(loaded.IsSystem, 0);
    EXPECT_EQ(FieldToUtf8(loaded.TemplateName), "Shop — standard");
    EXPECT_EQ(FieldToUtf8(loaded.FirmwareVersion), "2.80");
    EXPECT_EQ(FieldToUtf8(loaded.DateCreated), "16/12/2026");
    EXPECT_EQ(FieldToUtf8(loaded.Comment), "Shop — standard comment");
    EXPECT_EQ(FieldToUtf8(loaded.Description), "Shop — standard description");

    CopyToField16(t.Comment, "");
    CopyToField16(t.FirmwareVersion, "2.70");
    ASSERT_TRUE(templates.Update(t));
    templates.SelectAll();
    EXPECT_EQ(FieldToUtf8(templates.Records.front().FirmwareVersion), "2.70");
    EXPECT_EQ(FieldToUtf8(templates.Records.front().Comment), "");

    // Plain SQL makes Comment a real NULL and leaves DateCreated to the column's default; both
    // have to load as empty text.
    db.Exec("INSERT INTO Templates (Comment, Panels_Seq, TemplateName) VALUES (NULL, 1, 'Bare')");
    ASSERT_EQ(templates.SelectAll(), 2);
    const Template& bare = templates.Records.back();
    // The expected key is looked up by column name, so a handler that read the columns in a wrong
    // order would load a different value.
    EXPECT_EQ(bare.Seq, db.QueryInt("SELECT Seq FROM Templates WHERE TemplateName = 'Bare'"));
    EXPECT_EQ(FieldToUtf8(bare.Comment), "");
    EXPECT_EQ(FieldToUtf8(bare.DateCreated), "");

    EXPECT_TRUE(templates.Delete(t));
    EXPECT_EQ(templates.SelectAll(), 1);
}

// Both 1 and 2 in IsSystem count as system, so two of the four templates are listed, sorted by
// name although Zeta was stored first. SelectAll on the same handler then returns all four in the
// order of storing.
TEST(TemplateHandler, SelectNonSystemListsTheUsersTemplatesByName) {
    TestDatabase db;
    SetAsideShippedTemplates(db);
    CTemplateHandler templates(db.Handle());
    for (const Template& t :
         {MakeTemplate(1, "2.80", "Zeta", 0), MakeTemplate(1, "2.80", "System V90", 1),
          MakeTemplate(1, "2.80", "Alpha", 0), MakeTemplate(2, "1.00", "Other system", 2)}) {
        ASSERT_GT(templates.Insert(t), 0);
    }
    ASSERT_EQ(templates.SelectNonSystem(), 2);
    EXPECT_EQ(Names(templates.Records), (std::vector<std::string>{"Alpha", "Zeta"}));
    ASSERT_EQ(templates.SelectAll(), 4);
    EXPECT_EQ(Names(templates.Records),
              (std::vector<std::string>{"Zeta", "System V90", "Alpha", "Other system"}));
}

// A text loads only when it fits its field together with the terminator: 63 characters do, while
// 64 leave the field empty instead of cut. NULL loads empty as well, so Data alone does not tell
// the two cases apart. Such rows still count and keep their Number.
TEST(TemplateDataHandler, LoadsDataThatFitsAndLeavesLongerOrNullDataEmpty) {
    TestDatabase db;
    SetAsideShippedTemplates(db);
    // No template with key 5 is stored; the select by template needs only the data rows.
    db.Exec("INSERT INTO TemplateData (Templates_Seq, Number, Data) VALUES (5, 0, '" +
            std::string(63, '7') + "'), (5, 1, '" + std::string(64, '8') +
            "'), (5, 2, NULL), (5, 3, '255')");
    CTemplateDataHandler data(db.Handle());
    ASSERT_EQ(data.SelectByTemplate(5), 4);
    const std::vector<std::string> expected = {std::string(63, '7'), "", "", "255"};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data.Records[i].Number, static_cast<int32_t>(i));
        EXPECT_EQ(std::string(data.Records[i].Data), expected[i]) << i;
    }
    TemplateData row = data.Records[3];
    CopyToField(row.Data, "12");
    EXPECT_TRUE(data.Update(row));
    EXPECT_EQ(db.QueryText("SELECT Data FROM TemplateData WHERE Number = 3"), "12");
    EXPECT_TRUE(data.Delete(row));
    EXPECT_EQ(data.SelectByTemplate(5), 3);
}

// SelectByTemplate returns 0 in two cases. A query that ran and found nothing empties Records; one
// that could not be prepared leaves the rows of the last good select there and sets LastError.
// After a 0, Records may therefore still hold old rows.
TEST(TemplateDataHandler, AnEmptyTemplateLeavesNoRowsAndAFailedQueryKeepsThem) {
    TestDatabase db;
    const int64_t seq =
        StoreTemplate(db.Handle(), MakeTemplate(1, "2.80", "Small", 0), {"1", "2", "3"});
    CTemplateDataHandler data(db.Handle());
    ASSERT_EQ(data.SelectByTemplate(seq), 3);
    EXPECT_EQ(data.SelectByTemplate(seq + 1), 0);
    EXPECT_TRUE(data.Records.empty());
    // A plain clear() would empty the vector but keep its capacity.
    EXPECT_EQ(data.Records.capacity(), 0u);  // the storage is released

    // Fills Records again, so that the failing select has rows to keep.
    data.SelectByTemplate(seq);
    db.Exec("DROP TABLE TemplateData");
    EXPECT_EQ(data.SelectByTemplate(seq), 0);
    EXPECT_EQ(data.Records.size(), 3u);
    EXPECT_NE(std::string(data.LastError).find("no such table"), std::string::npos);
}

TEST(TemplateHandlers, ATemplateOfOnePanelAndFirmwareStartsAnAccount) {
    TestDatabase db;
    SetAsideShippedTemplates(db);
    const int64_t v90 =
        StoreTemplate(db.Handle(), MakeTemplate(1, "2.80", "V90 2.80", 0), {"10", "0", "255", "7"});
    const int64_t older =
        StoreTemplate(db.Handle(), MakeTemplate(1, "2.70", "V90 2.70", 0), {"99", "98"});

    CTemplateHandler templates(db.Handle());
    ASSERT_EQ(templates.SelectAll(), 2);
    // SelectAll lists in the order of storing, so the 2.80 template comes first. The reference
    // stays valid because this handler runs no further select.
    const Template& chosen = templates.Records.front();
    EXPECT_EQ(chosen.Seq, v90);
    EXPECT_EQ(chosen.Panels_Seq, 1);
    EXPECT_EQ(FieldToUtf8(chosen.FirmwareVersion), "2.80");

    // As a new account starts from it: the template's rows become the account's image rows in
    // one transaction.
    CTemplateDataHandler data(db.Handle());
    CAccountConfigHandler config(db.Handle());
    ASSERT_EQ(data.SelectByTemplate(chosen.Seq), 4);
    // Outside a transaction SQLite commits each insert by itself, and a failure halfway would
    // leave the account with part of an image.
    ASSERT_EQ(config.BeginTransaction(), SQLITE_OK);
    for (const TemplateData& row : data.Records) {
        AccountConfig image{};
        image.Accounts_Seq = 12;
        // Number becomes the address, so the four texts land at addresses 0 to 3.
        image.EEPROM_Address = row.Number;
        CopyToField(image.Data, row.Data);
        CopyToField(image.Type, "D");
        ASSERT_GT(config.Insert(image), 0) << config.LastError;
    }
    ASSERT_EQ(config.EndTransaction(), SQLITE_OK);
    ASSERT_EQ(config.SelectByAccount(12), 4);
    std::vector<std::string> bytes;
    for (const AccountConfig& row : config.Records) {
        bytes.emplace_back(row.Data);
    }
    EXPECT_EQ(bytes, (std::vector<std::string>{"10", "0", "255", "7"}));
    // The template that was not chosen has the same panel and differs by firmware; its two rows
    // are still its own.
    EXPECT_EQ(data.SelectByTemplate(older), 2);
}

// Generates a database from a cut-down reference folder and reads it back through the handlers.
// The sample and the changed layout must be written before GenerateClientDatabase runs, as it
// works from that folder.
TEST(TemplateHandlers, SystemTemplatesOfTheReferenceAreStoredThroughTheHandlers) {
    TempFolder folder;
    // Only the V90 2.80 the sample belongs to: the other models' rows are not looked at here.
    const fs::path reference =
        testing::OneVersionSources(folder.Path() / "reference").referenceFolder;
    fs::create_directories(reference / "templates");
    // The sample, padded to the image size, stands in for the V90 2.80 factory template.
    const auto readText = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const auto writeSample = [&reference](std::string text) {
        // The sample brings addresses 0 to 3 itself. The loop adds 4 to 6620, which is 6617 rows,
        // for the 6621 expected below.
        for (int address = 4; address < 6621; ++address) {
            text += "byte\t" + std::to_string(address) + "\t0\n";
        }
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the generator reads it. Opening it also drops the old content, which
        // the second call relies on.
        std::ofstream(reference / "templates" / "sample.template") << text;
    };
    writeSample(readText(fs::path(CORVANE_TEST_DATA_DIR) / "sample.template"));
    const fs::path layout = reference / "layouts" / "V90-2.80.layout";
    std::string rows = readText(layout);
    const size_t line = rows.find("template\t");
    // Removes the line with its line end: a match at 100 and a line end at 130 erase 31
    // characters. Without a match, find gives npos and erase throws std::out_of_range.
    rows.erase(line, rows.find('\n', line) - line + 1);
    std::ofstream(layout) << rows;
    const fs::path file = folder.Path() / "Corvane2.db";
    GenerateClientDatabase({CORVANE_SCHEMA_DIR, reference}, file, testing::kTestAdminPassword);

    const ClientDatabase db = ClientDatabase::Open(file);
    CTemplateHandler templates(db.Handle());
    templates.SelectAll();
    const auto found =
        std::find_if(templates.Records.begin(), templates.Records.end(),
                     [](const Template& t) { return FieldToUtf8(t.TemplateName) == "Sample"; });
    ASSERT_NE(found, templates.Records.end());
    // A copy, because SelectNonSystem refills Records and invalidates `found`, while the keys in
    // the sample are still needed.
    const Template sample = *found;
    EXPECT_EQ(FieldToUtf8(sample.TemplateName), "Sample");
    EXPECT_EQ(FieldToUtf8(sample.FirmwareVersion), "2.80");
    EXPECT_EQ(FieldToUtf8(sample.DateCreated), "01/01/2024");
    EXPECT_EQ(FieldToUtf8(sample.Description), "Four bytes");
    EXPECT_NE(sample.IsSystem, 0);
    EXPECT_EQ(templates.SelectNonSystem(), 0);
    CPanelHandler panels(db.Handle());
    ASSERT_EQ(panels.SelectBySeq(sample.Panels_Seq), 1);
    EXPECT_STREQ(panels.Records.front().Name, "V90");

    CTemplateDataHandler data(db.Handle());
    ASSERT_EQ(data.SelectByTemplate(sample.Seq), 6621);
    std::vector<std::string> bytes;
    for (const TemplateData& row : data.Records) {
        // The vector grows by one per row, so its size is the next address expected: the rows must
        // run from 0 to 6620 in order and without a gap.
        EXPECT_EQ(row.Number, static_cast<int32_t>(bytes.size()));
        bytes.emplace_back(row.Data);
    }
    bytes.resize(4);
    EXPECT_EQ(bytes, (std::vector<std::string>{"12", "0", "255", "7"}));

    // A name too long for its field would be stored cut: the generation is refused.
    std::string text = readText(fs::path(CORVANE_TEST_DATA_DIR) / "sample.template");
    // 11 is the length of the replaced text: four letters, a tab and six letters.
    text.replace(text.find("name\tSample"), 11, "name\t" + std::string(128, 'N'));
    writeSample(text);
    const fs::path second = folder.Path() / "second.db";
    // Caught by hand and not with EXPECT_THROW, so that the message can be checked too.
    try {
        GenerateClientDatabase({CORVANE_SCHEMA_DIR, reference}, second,
                               testing::kTestAdminPassword);
        ADD_FAILURE() << "an over-long template name was stored";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("name text is too long"), std::string::npos)
            << error.what();
    }
    // A refused generation must leave no database file behind.
    EXPECT_FALSE(fs::exists(second));
}

}  // namespace
}  // namespace corvane::database
