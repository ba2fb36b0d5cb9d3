/*
 * Writes a template with its data rows, or removes both, inside one transaction per call.
 * SaveTemplate fills the record first, then checks the name, inserts the template and uses the new
 * key for the rows; RemoveTemplate refuses system templates before it opens a transaction.
 * InTransaction carries both and turns engine failures into the error type that callers catch.
 */
#include "app/templatestore.h"

#include <algorithm>
#include <cstring>

#include "app/accountbuffers.h"
#include "app/writetransaction.h"
#include "database/qfieldtext.h"
#include "database/sqlitestatement.h"
#include "database/templatedatahandler.h"
#include "database/templatehandler.h"

namespace corvane::app {
namespace {

// Runs `work` inside a transaction; an engine failure reaches the caller as a TemplateError.
template <typename Work>
auto InTransaction(sqlite3* connection, Work work) {
    try {
        WriteTransaction transaction(connection);
        auto result = work(transaction);
        // Reached only when the work returns normally; an exception from it skips the commit.
        transaction.Commit();
        return result;
    } catch (const TemplateError&) {
        // TemplateError is itself a runtime_error, so this handler must stand first for refusals
        // to pass through unchanged.
        throw;
    } catch (const std::runtime_error& error) {
        throw TemplateError(error.what());
    }
}

// Compares the record's fields, not the typed input, and runs in the transaction that inserts, so
// check and write belong together.
bool NameTaken(sqlite3* connection, const Template& entry) {
    database::Statement statement(
        connection,
        u"SELECT COUNT(*) FROM Templates WHERE Panels_Seq = ? AND FirmwareVersion = ? AND "
        u"TemplateName = ?");
    statement.BindInt64(1, entry.Panels_Seq);
    statement.BindText16(2, entry.FirmwareVersion);
    statement.BindText16(3, entry.TemplateName);
    // COUNT(*) gives one row even when nothing matches, so another answer means the query failed.
    if (statement.Step() != SQLITE_ROW) {
        throw TemplateError(sqlite3_errmsg(connection));
    }
    return statement.ColumnInt64(0) > 0;
}

}  // namespace

int64_t SaveTemplate(sqlite3* connection, const TemplateSaveInput& input) {
    Template entry{};
    entry.Panels_Seq = input.panelSeq;
    database::SetFieldQString(entry.TemplateName, input.name);
    database::SetFieldQString(entry.FirmwareVersion, input.firmware);
    database::SetFieldQString(entry.DateCreated, input.dateCreated);
    database::SetFieldQString(entry.Comment, input.comment);
    database::SetFieldQString(entry.Description, input.description);
    entry.IsSystem = 0;
    return InTransaction(connection, [&](WriteTransaction& transaction) {
        if (NameTaken(connection, entry)) {
            throw TemplateError(kTemplateNameTakenText);
        }
        database::CTemplateHandler templates(connection);
        const int64_t seq = templates.Insert(entry);
        if (seq <= 0) {
            transaction.Fail("The template could not be written");
        }
        database::CTemplateDataHandler rows(connection);
        const std::vector<AccountConfig> none;
        const std::vector<AccountConfig>& locations =
            input.locations != nullptr ? *input.locations : none;
        const std::size_t imageSize = input.image != nullptr ? input.image->size() : 0;
        // One index serves locations and image. With three locations and a two-byte image the
        // third row gets 0; without an image they all do.
        for (std::size_t n = 0; n < locations.size(); ++n) {
            TemplateData row{};
            row.Templates_Seq = seq;
            row.Number = locations[n].EEPROM_Address;
            // A copy, because SetLocationData writes into the record and the caller's list is
            // const.
            AccountConfig location = locations[n];
            SetLocationData(location, n < imageSize ? (*input.image)[n] : 0);
            std::memcpy(row.Data, location.Data, sizeof row.Data);
            if (rows.Insert(row) <= 0) {
                transaction.Fail("The template's data could not be written");
            }
        }
        return seq;
    });
}

void RemoveTemplate(sqlite3* connection, const Template& entry) {
    if (entry.IsSystem != 0) {
        throw TemplateError("System templates cannot be removed.");
    }
    InTransaction(connection, [&](WriteTransaction& transaction) {
        for (const char* sql : {"DELETE FROM TemplateData WHERE Templates_Seq = ?",
                                "DELETE FROM Templates WHERE Seq = ? AND IsSystem = 0"}) {
            database::Statement statement(connection, sql);
            statement.BindInt64(1, entry.Seq);
            if (!statement.Prepared() || !statement.Run()) {
                transaction.Fail("The template could not be removed");
            }
        }
        // InTransaction stores the result of the work in a variable, so the lambda must return
        // some value.
        return 0;
    });
}

}  // namespace corvane::app
