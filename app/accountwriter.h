// The account wizard's writes: a new account with the stored panel data of its template (and its
// default access cards), and an edited account, whose stored panel data is converted by the
// firmware converter when its firmware version changes. The stored panel data holds the
// account's own installer and download codes, where and as its model's users page keeps them. Every
// write is checked; a failure rolls its transaction back and is thrown as AccountWriteError with
// the user's text, so the database stays as it was. No widgets.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/records.h"
#include "database/accountconfighandler.h"
#include "database/accounthandler.h"
#include "database/dorvocardhandler.h"
#include "database/templatedatahandler.h"
#include "database/templatehandler.h"

namespace corvane::app {

class AccountWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The working images of a conversion hold this many bytes; stored addresses beyond are skipped.
inline constexpr int32_t kConversionImageSize = 10000;

// Converts `source` (image of `fromVersion`) into `destination` (zero-filled) for the panel model
// `panelName`; answers the converter's result, 0 when it converted.
using ConvertImage =
    std::function<int32_t(float fromVersion, float toVersion, const uint8_t* source,
                          uint8_t* destination, const char* panelName)>;

struct AccountWriteContext {
    sqlite3* connection = nullptr;
    database::CAccountHandler* accounts = nullptr;
    database::CAccountConfigHandler* locations = nullptr;
    database::CTemplateHandler* templates = nullptr;
    database::CTemplateDataHandler* templateData = nullptr;
    database::CDorvoCardHandler* cards = nullptr;
    // Writes one audit line (kind 1).
    std::function<void(const QString&)> logAction;
    // Only called for a firmware change.
    ConvertImage convert;
};

// The rows of a new account of panel `panelName`: Type 'H' for the "M350", else 'D'.
char LocationTypeFor(const std::string& panelName);

// Inserts `account` (plain texts; scrambled for the write), copies the template `templateSeq`'s
// locations into it with the account's codes in place of the template's and, with `accessCards`,
// stores its 128 default card slots, all in one transaction; then writes the audit lines. Answers
// the new account's Seq.
int64_t CreateAccount(const AccountWriteContext& context, const Account& account,
                      int64_t templateSeq, const std::string& panelName, bool accessCards);

// Rewrites the account row of `account` (plain texts, its Seq set). When `storedFirmware` differs
// from the account's Firmware text the stored locations are converted first: rebuilt from the
// new version's system template and valued from the converted image, in the same transaction as
// the row. Refused, with nothing written, when the converter fails, when no system template
// exists for the panel and new version, or when a version is not a number. Versions that are the
// same number keep the stored locations as they are. Changed codes (or a changed
// backward-compatible flag) go into the stored locations as well.
void UpdateAccount(const AccountWriteContext& context, const Account& account,
                   const QString& storedFirmware, const std::string& panelName);

// The first system template (in Seq order) of the panel and version text; 0 when none.
int64_t SystemTemplateSeq(database::CTemplateHandler& templates, int64_t panelSeq,
                          const QString& version);

// Reads a firmware text as the number the converter takes; none when it is not a number.
std::optional<float> FirmwareNumber(const QString& text);

}  // namespace corvane::app
