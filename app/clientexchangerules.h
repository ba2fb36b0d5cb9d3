// The rules of the client exchange dialogs, without widgets: when two client codes are the same
// client, whether a new code may be taken, how the chooser's columns sort, and what its Import or
// Export button answers.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "abi/records.h"
#include "database/qfieldtext.h"

namespace corvane::app {

using database::FieldQString;

inline constexpr int32_t kClientCodeLength = int32_t(std::size(Account{}.Code)) - 1;

// Two codes name one client when they match ignoring letter case and surrounding blanks: when
// their keys are equal.
QString ClientCodeKey(const QString& code);
bool SameClientCode(const QString& a, const QString& b);

enum class NewCodeCheck { kAccepted, kEmpty, kTooLong, kUnstorable, kExists };

// Whether `text` holds a character the account scrambler cannot keep (at or above U+8000: it
// works on the low 15 bits of each unit), so it may not go into a protected account field.
bool HoldsUnscramblableCharacter(const QString& text);

// The first of the account's scrambled fields (code, name, codes, IMEI) that holds such a
// character, as a sentence for the user; empty when none does.
QString UnscramblableFieldProblem(const Account& account);

// A new code for an incoming client: not blank, at most kClientCodeLength characters once its
// surrounding blanks are gone, only characters the scrambler keeps, and no account of `known`
// with the same code.
NewCodeCheck CheckNewClientCode(const QString& code, const std::vector<Account>& known);

// The conflict dialog's message for a refused code (text and caption); empty for kAccepted.
struct DialogMessage {
    QString text;
    QString caption;
};
DialogMessage NewCodeMessage(NewCodeCheck check);

// One row of the chooser's list as the sort sees it: reference, client name, date created.
struct ChooserRow {
    QString reference;
    QString name;
    QString created;
};

// Negative, zero or positive for `a` before, with or after `b` on `column`, ascending: 0 by
// reference, 1 by name, 2 and 3 by the creation date (as dates when both read as "dd/MM/yyyy",
// else as text); texts ignore letter case in the user's locale and an empty one comes first.
int CompareClientRows(const ChooserRow& a, const ChooserRow& b, int column);

// What the chooser's Import or Export button does with the list's state.
enum class ChooserVerdict { kAccept, kNoFile, kNoneTicked, kEmptyList };
ChooserVerdict CheckChooser(const QString& fileName, int32_t items, int32_t ticked);
DialogMessage ChooserMessage(ChooserVerdict verdict, bool exportMode);

}  // namespace corvane::app
