/*
 * Stores a new or edited account together with its panel data, access cards and codes, so that
 * either all of it reaches the database or none does. Creation inserts the account, copies the
 * template's rows under its new number and places the typed codes over them. An update first does
 * the checks and the firmware conversion in memory and only then opens its transaction. Failures
 * travel as AccountWriteError, and audit lines are written after the commit. The handlers in the
 * context must share one connection, because the transaction runs on that of the accounts handler.
 */
#include "app/accountwriter.h"

#include <QLocale>
#include <algorithm>
#include <cstring>
#include <optional>

#include "abi/converter.h"
#include "app/accountbuffers.h"
#include "app/accountwizardrules.h"
#include "app/audittrail.h"
#include "common/security/basicencrypt.h"
#include "database/panelconfighandler.h"
#include "database/panelhandler.h"
#include "database/qfieldtext.h"
#include "plugin/core/pagekit/codeplacement.h"

namespace corvane::app {
namespace {

using database::FieldQString;

// Runs `work` inside one transaction on `handler`'s connection; any failure rolls it back and
// passes on.
template <typename Handler, typename Work>
void InTransaction(Handler& handler, const Work& work) {
    // Stands outside the try block, so a transaction that never began is not rolled back.
    if (handler.BeginTransaction() != SQLITE_OK) {
        throw AccountWriteError(std::string("The client database could not be written: ") +
                                sqlite3_errmsg(handler.Database));
    }
    try {
        work();
        // A failed commit throws inside the try block, so it is rolled back like any failure of
        // the work itself.
        if (handler.EndTransaction() != SQLITE_OK) {
            throw AccountWriteError(std::string("The client database could not be written: ") +
                                    sqlite3_errmsg(handler.Database));
        }
    } catch (...) {
        handler.RollbackTransaction();
        throw;
    }
}

// Inside a transaction the exception also triggers the rollback, so callers need no clean-up of
// their own.
[[noreturn]] void Fail(const char* what, const char* lastError) {
    throw AccountWriteError(std::string(what) + " " + lastError);
}

// Inserts the template's rows for the account, inside the caller's transaction.
void CopyTemplateRows(const AccountWriteContext& context, int64_t templateSeq, int64_t accountSeq,
                      char type) {
    database::CTemplateDataHandler& data = *context.templateData;
    data.SelectByTemplate(templateSeq);
    for (const TemplateData& source : data.Records) {
        AccountConfig row{};
        row.Accounts_Seq = accountSeq;
        row.EEPROM_Address = source.Number;
        // The size is that of the target field, so the template's Data must be at least as large.
        std::memcpy(row.Data, source.Data, sizeof row.Data);
        row.Type[0] = type;
        // A result of 0 means that no row was inserted; one such row abandons the whole account.
        if (context.locations->Insert(row) == 0) {
            Fail("The panel data of the account could not be stored:",
                 context.locations->LastError);
        }
    }
}

// Works on its own copy, so the caller's record stays in plain text for the codes and the audit
// lines that still need it.
Account Scrambled(Account account) {
    account.IsScrambled = 0;
    security::ScrambleAccount(account);
    return account;
}

QString Bracketed(const char* message, const Account& account, const char* end) {
    return AccountAuditText(QLatin1String(message), account) + QLatin1String(end);
}

// The old image of the account's stored locations; addresses outside the image are skipped.
std::vector<uint8_t> StoredImage(const std::vector<AccountConfig>& rows) {
    // An address without a row reads 0, just like a row that holds 0. Code that must tell the two
    // apart has to keep track of the rows itself, as PlaceCodes does.
    std::vector<uint8_t> image(kConversionImageSize, 0);
    for (const AccountConfig& row : rows) {
        if (row.EEPROM_Address >= 0 && row.EEPROM_Address < kConversionImageSize) {
            image[std::size_t(row.EEPROM_Address)] = LocationByte(row);
        }
    }
    return image;
}

// The codes as the user typed them into the wizard: a backward-compatible account holds its
// download code reversed.
plugin::pagekit::TypedCodes TypedCodesOf(const Account& account) {
    const bool backward = account.isBackwardCompatible != 0;
    const QString download = FieldQString(account.DownloadCode);
    return {FieldQString(account.InstallerCode).toStdString(),
            (backward ? Reversed(download) : download).toStdString(), backward};
}

// Compares the codes as typed, plus the flag. A stored "4321" with the flag and a stored "1234"
// without it both mean a typed "1234", yet they count as different because the flag differs.
bool SameCodes(const Account& one, const Account& other) {
    const plugin::pagekit::TypedCodes a = TypedCodesOf(one);
    const plugin::pagekit::TypedCodes b = TypedCodesOf(other);
    return a.installer == b.installer && a.download == b.download &&
           a.backwardCompatible == b.backwardCompatible;
}

// Puts the account's codes into its stored locations where and as its model's users page keeps
// them, inside the caller's transaction, so that a send keeps the panel's codes: the template's
// codes never reach the panel. A model without known code places keeps its rows as they are.
void PlaceCodes(const AccountWriteContext& context, const Account& account, char type) {
    // Without a panel record there is no Library to tell the code model, so the rows stay
    // untouched.
    database::CPanelHandler panels(context.connection);
    if (panels.SelectBySeq(account.Panels_Seq) < 1) {
        return;
    }
    const auto model = plugin::pagekit::CodeModelOfLibrary(panels.Records.front().Library);
    if (!model) {
        return;
    }
    database::CPanelConfigHandler layouts(context.connection);
    // Only the V family's layout is looked up, by panel and stored firmware version.
    if (*model == plugin::pagekit::CodeModel::VFamily) {
        layouts.SelectByPanelAndVersion(account.Panels_Seq,
                                        FieldQString(account.Firmware).toLatin1().constData());
    }
    database::CAccountConfigHandler& locations = *context.locations;
    // Loaded afresh, because the caller may just have inserted or converted these rows. They are
    // copied out of the handler, which is then used for the writes.
    locations.LoadByAccount(account.Seq);
    const std::vector<AccountConfig> rows = locations.Records;
    const std::vector<uint8_t> before = StoredImage(rows);
    // The codes go into a second image, so comparing it with the first shows which addresses they
    // changed.
    std::vector<uint8_t> image = before;
    plugin::pagekit::PutTypedCodes(*model, TypedCodesOf(account), image.data(),
                                   int32_t(image.size()), &layouts.Records);
    std::vector<bool> stored(image.size(), false);
    for (AccountConfig row : rows) {
        if (row.EEPROM_Address < 0 || row.EEPROM_Address >= kConversionImageSize) {
            continue;
        }
        const auto address = std::size_t(row.EEPROM_Address);
        // Noted even when the byte is unchanged, so that the second loop does not add another row
        // for this address.
        stored[address] = true;
        if (image[address] == LocationByte(row)) {
            continue;
        }
        // The whole field is cleared first, so no remains of the old content can follow the new
        // value.
        std::fill(std::begin(row.Data), std::end(row.Data), '\0');
        SetLocationData(row, image[address]);
        if (!locations.Update(row)) {
            Fail("The codes of the account could not be stored:", locations.LastError);
        }
    }
    // A template without a row at a code's place gets one.
    for (std::size_t address = 0; address < image.size(); ++address) {
        // Only a changed byte without a row is inserted. If a code puts 5 at a missing address, a
        // row is added; if it puts 0 there, none is, since a missing row already reads as 0.
        if (stored[address] || image[address] == before[address]) {
            continue;
        }
        AccountConfig row{};
        row.Accounts_Seq = account.Seq;
        row.EEPROM_Address = int32_t(address);
        row.Type[0] = type;
        SetLocationData(row, image[address]);
        if (locations.Insert(row) == 0) {
            Fail("The codes of the account could not be stored:", locations.LastError);
        }
    }
}

}  // namespace

// The name must match exactly: "M355" gets 'D' like the other panels.
char LocationTypeFor(const std::string& panelName) {
    return panelName == "M350" ? 'H' : 'D';
}

// The C locale keeps the dot as decimal point whatever the user's settings are. A text that is not
// a number, the empty one included, gives no value.
std::optional<float> FirmwareNumber(const QString& text) {
    bool ok = false;
    const float number = QLocale::c().toFloat(text, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

// The version is compared as text, so "2.8" does not find a template for "2.80". The first match
// wins, and 0 means there is none.
int64_t SystemTemplateSeq(database::CTemplateHandler& templates, int64_t panelSeq,
                          const QString& version) {
    templates.SelectAll();
    for (const Template& entry : templates.Records) {
        if (entry.IsSystem == 1 && entry.Panels_Seq == panelSeq &&
            FieldQString(entry.FirmwareVersion) == version) {
            return entry.Seq;
        }
    }
    return 0;
}

int64_t CreateAccount(const AccountWriteContext& context, const Account& account,
                      int64_t templateSeq, const std::string& panelName, bool accessCards) {
    // This plain copy receives the new number; the scrambled one exists only for the insert.
    Account written = account;
    InTransaction(*context.accounts, [&] {
        // The account goes first, because the template rows and the cards are stored under the
        // number it gets here.
        const int64_t seq = context.accounts->Insert(Scrambled(account));
        if (seq <= 0) {
            Fail("The account could not be stored:", context.accounts->LastError);
        }
        written.Seq = seq;
        CopyTemplateRows(context, templateSeq, seq, LocationTypeFor(panelName));
        // Must follow the template rows, whose bytes at the code places it overwrites.
        PlaceCodes(context, written, LocationTypeFor(panelName));
        if (accessCards && context.cards->CreateDefaultCards(seq) == 0) {
            Fail("The access cards of the account could not be stored:", context.cards->LastError);
        }
    });
    // Reached only after the commit, so a creation that was rolled back leaves no audit line.
    if (context.logAction) {
        context.logAction(Bracketed("Created account [", written, "]"));
        context.logAction(Bracketed("Created Panel Config data for account [", written, "]."));
        if (accessCards) {
            context.logAction(
                Bracketed("Created initial dorvo cards for account [", written, "]."));
        }
    }
    return written.Seq;
}

void UpdateAccount(const AccountWriteContext& context, const Account& account,
                   const QString& storedFirmware, const std::string& panelName) {
    const QString chosen = FieldQString(account.Firmware);
    // Stays true when the stored account is not found, so that in doubt the codes are placed
    // again.
    bool codesChanged = true;
    // Read before the update below, which replaces the stored codes. The record has to be
    // unscrambled first to be comparable with the plain one.
    if (context.accounts->SelectBySeq(account.Seq) > 0) {
        Account stored = context.accounts->Records.front();
        security::UnscrambleAccount(stored);
        codesChanged = !SameCodes(stored, account);
    }
    std::vector<uint8_t> converted;
    int64_t systemTemplate = 0;
    if (chosen != storedFirmware) {
        const std::optional<float> from = FirmwareNumber(storedFirmware);
        const std::optional<float> to = FirmwareNumber(chosen);
        // The message names the text that failed, and the stored version when both did.
        if (!from || !to) {
            throw AccountWriteError("The firmware version " +
                                    (from ? chosen : storedFirmware).toStdString() +
                                    " is not a version number. The account has not been changed.");
        }
        // The same number in another form ("2.8", "2.80"): there is nothing to convert.
        if (*from != *to) {
            systemTemplate = SystemTemplateSeq(*context.templates, account.Panels_Seq, chosen);
            if (systemTemplate == 0) {
                throw AccountWriteError(
                    "There is no system template for the " + panelName + " firmware version " +
                    chosen.toStdString() +
                    ", so the panel data cannot be converted. The account has not been changed.");
            }
            context.locations->LoadByAccount(account.Seq);
            // Taken from the old rows before they are deleted. Nothing has been written yet, so
            // the exceptions below leave the account as it was.
            const std::vector<uint8_t> source = StoredImage(context.locations->Records);
            converted.assign(kConversionImageSize, 0);
            const int32_t result =
                context.convert(*from, *to, source.data(), converted.data(), panelName.c_str());
            if (result == CORVANE_CONVERT_UNKNOWN_MODEL) {
                throw AccountWriteError(
                    "The firmware converter does not convert the panel data of the " + panelName +
                    ", so its firmware version cannot be changed from " +
                    storedFirmware.toStdString() + " to " + chosen.toStdString() +
                    ". The account has not been changed.");
            }
            if (result != 0) {
                throw AccountWriteError(
                    "The panel data could not be converted from firmware version " +
                    storedFirmware.toStdString() + " to " + chosen.toStdString() +
                    " (converter result " + std::to_string(result) +
                    "). The account has not been changed.");
            }
        }
    }
    InTransaction(*context.accounts, [&] {
        // A number other than 0 also means that the converted image is filled. Changing "2.70" to
        // "2.80" comes through here, while "2.8" to "2.80" keeps the rows.
        if (systemTemplate != 0) {
            database::CAccountConfigHandler& locations = *context.locations;
            // The old rows must go first, or the new template's rows would be added beside them.
            if (!locations.DeleteByAccount(account.Seq)) {
                Fail("The panel data of the account could not be replaced:", locations.LastError);
            }
            CopyTemplateRows(context, systemTemplate, account.Seq, LocationTypeFor(panelName));
            // The template supplies the set of rows and the converter their values, so the
            // inserted rows are read back and each gets its converted byte. A row whose address
            // lies outside the image gets 0.
            locations.LoadByAccount(account.Seq);
            for (AccountConfig row : locations.Records) {
                const bool inside =
                    row.EEPROM_Address >= 0 && row.EEPROM_Address < kConversionImageSize;
                std::fill(std::begin(row.Data), std::end(row.Data), '\0');
                SetLocationData(row, inside ? converted[std::size_t(row.EEPROM_Address)] : 0);
                if (!locations.Update(row)) {
                    Fail("The panel data of the account could not be replaced:",
                         locations.LastError);
                }
            }
        }
        // Runs after the conversion, so changed codes overwrite the converted bytes. With
        // unchanged codes the converted bytes stand.
        if (codesChanged) {
            PlaceCodes(context, account, LocationTypeFor(panelName));
        }
        if (!context.accounts->Update(Scrambled(account))) {
            Fail("The account could not be stored:", context.accounts->LastError);
        }
    });
    if (context.logAction) {
        context.logAction(AccountAuditText(QStringLiteral("Updated account "), account));
    }
}

}  // namespace corvane::app
