// Panel-data templates without their windows: a template made from the open account's locations
// and image (one transaction, its keys checked, its name unique for its panel model and firmware),
// and the removal of a template with all its rows.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/records.h"

namespace corvane::app {

inline constexpr char kTemplatesPermission[] = "A_TEMPLATES";
inline constexpr char kTemplateDateFormat[] = "dd/MM/yyyy";
inline constexpr char kTemplateNameTakenText[] =
    "A template of this name already exists for this panel type and firmware version. Template "
    "names must be unique.";

// A refusal or failure with the text for the user.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A template row holds its byte in the form of its location row (decimal text for type "D",
// otherwise the byte itself, a zero byte as an empty text).
struct TemplateSaveInput {
    int64_t panelSeq = 0;
    QString firmware;  // the account's Firmware text, as stored
    QString name;      // as typed, blanks kept
    QString description;
    QString comment;
    QString dateCreated;  // "dd/MM/yyyy"
    const std::vector<AccountConfig>* locations = nullptr;
    const std::vector<uint8_t>* image = nullptr;  // byte n belongs to location n
};

// Writes the template and one row per location. Throws TemplateError with kTemplateNameTakenText
// when the panel model and firmware already have a template of that exact name, or with the
// engine's message when a write fails; nothing stays written then. Answers the template's Seq.
int64_t SaveTemplate(sqlite3* connection, const TemplateSaveInput& input);

// Removes a user template and all its rows in one transaction. Throws TemplateError for a system
// template or a failed write (nothing removed).
void RemoveTemplate(sqlite3* connection, const Template& entry);

}  // namespace corvane::app
