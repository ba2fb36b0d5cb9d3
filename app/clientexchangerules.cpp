/*
 * Decides the questions of the client exchange dialogs as plain functions and words the answers.
 * Codes are compared through the key from ClientCodeKey, which CheckNewClientCode also relies on
 * to find duplicates. Checks answer with an enum value, and a separate function turns that value
 * into the dialog's text and caption. The one state kept between calls is the collator in
 * CompareClientRows.
 */
#include "app/clientexchangerules.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <string>

namespace corvane::app {

// Both " ab1 " and "AB1" give the key "ab1". Blanks inside the code are kept, so "A B" and "AB"
// remain different clients.
QString ClientCodeKey(const QString& code) {
    // Case folded point by point, as a comparison that ignores case folds them.
    QString key;
    // Going through UCS-4 joins surrogate pairs, so a character outside the basic plane is folded
    // as a whole and not as two halves.
    for (const uint point : code.trimmed().toUcs4()) {
        key += QChar::fromUcs4(QChar::toCaseFolded(char32_t(point)));
    }
    return key;
}

bool SameClientCode(const QString& a, const QString& b) {
    return ClientCodeKey(a) == ClientCodeKey(b);
}

// Looks at UTF-16 units, not whole characters. Surrogates lie at U+D800 to U+DFFF, so a character
// outside the basic plane is refused too.
bool HoldsUnscramblableCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x8000; });
}

QString UnscramblableFieldProblem(const Account& account) {
    // The order here decides which field is named when several hold such a character.
    const std::pair<QString, const char*> fields[] = {
        {FieldQString(account.Code), "client reference"},
        {FieldQString(account.Name), "client name"},
        {FieldQString(account.InstallerCode), "installer code"},
        {FieldQString(account.DownloadCode), "download code"},
        {FieldQString(account.IMEINumber), "IMEI number"},
    };
    for (const auto& [text, label] : fields) {
        if (HoldsUnscramblableCharacter(text)) {
            return QStringLiteral("Its %1 holds a character that cannot be stored.")
                .arg(QLatin1String(label));
        }
    }
    return {};
}

// The first failing check gives the answer, so a code has a single reason for refusal. Length is
// counted in UTF-16 units after trimming: a code of exactly kClientCodeLength units passes even
// with blanks around it.
NewCodeCheck CheckNewClientCode(const QString& code, const std::vector<Account>& known) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) {
        return NewCodeCheck::kEmpty;
    }
    if (trimmed.size() > kClientCodeLength) {
        return NewCodeCheck::kTooLong;
    }
    if (HoldsUnscramblableCharacter(trimmed)) {
        return NewCodeCheck::kUnstorable;
    }
    const bool exists = std::any_of(known.begin(), known.end(), [&trimmed](const Account& account) {
        // The Code fields are compared as they stand, so the accounts in `known` must already be
        // unscrambled.
        return SameClientCode(FieldQString(account.Code), trimmed);
    });
    return exists ? NewCodeCheck::kExists : NewCodeCheck::kAccepted;
}

// The switch has no default, which lets the compiler warn when a new NewCodeCheck value is left
// without a message.
DialogMessage NewCodeMessage(NewCodeCheck check) {
    switch (check) {
        case NewCodeCheck::kEmpty:
            return {QStringLiteral("Please enter a new Client Reference for this client."),
                    QStringLiteral("No client reference supplied")};
        case NewCodeCheck::kTooLong:
            return {QStringLiteral("The Reference Code entered is longer than %1 characters, "
                                   "please enter a shorter reference code and try again.")
                        .arg(kClientCodeLength),
                    QStringLiteral("Reference Code too long")};
        case NewCodeCheck::kUnstorable:
            return {QStringLiteral("The Reference Code entered holds a character that cannot be "
                                   "stored, please use other characters and try again."),
                    QStringLiteral("Reference Code not valid")};
        case NewCodeCheck::kExists:
            return {QStringLiteral("The Reference Code entered already exists in the database, "
                                   "please enter a different reference code and try again."),
                    QStringLiteral("Reference Code already exists")};
        case NewCodeCheck::kAccepted:
            break;
    }
    return {};
}

int CompareClientRows(const ChooserRow& a, const ChooserRow& b, int column) {
    const auto compareText = [](const QString& x, const QString& y) {
        // Empty texts are settled before the collator is asked: empty against "A" gives 0 - 1 =
        // -1, and two empty texts give 0.
        if (x.isEmpty() || y.isEmpty()) {
            return int(!x.isEmpty()) - int(!y.isEmpty());
        }
        // Made once: a sort compares many times, on the GUI thread only.
        static const QCollator collator = [] {
            // The system locale is read on the first comparison and then kept for the life of the
            // process.
            QCollator made(QLocale::system());
            made.setCaseSensitivity(Qt::CaseInsensitive);
            return made;
        }();
        return collator.compare(x, y);
    };
    switch (column) {
        case 0:
            return compareText(a.reference, b.reference);
        case 1:
            return compareText(a.name, b.name);
        case 2:
        case 3: {
            // Dates must be parsed because their text starts with the day: as text "01/02/2023"
            // sorts before "02/01/2022", although it is the later date.
            const QDate first = QDate::fromString(a.created, QStringLiteral("dd/MM/yyyy"));
            const QDate second = QDate::fromString(b.created, QStringLiteral("dd/MM/yyyy"));
            if (first.isValid() && second.isValid()) {
                return first < second ? -1 : (second < first ? 1 : 0);
            }
            return compareText(a.created, b.created);
        }
        // An unknown column makes all rows equal, so it gives a sort no order.
        default:
            return 0;
    }
}

// The file name is tested first, so a missing one is reported even when the list is empty. With a
// file, 3 items and 0 ticked give kNoneTicked, while 0 items give kEmptyList whatever `ticked`
// says.
ChooserVerdict CheckChooser(const QString& fileName, int32_t items, int32_t ticked) {
    if (fileName.isEmpty()) {
        return ChooserVerdict::kNoFile;
    }
    if (items > 0) {
        return ticked > 0 ? ChooserVerdict::kAccept : ChooserVerdict::kNoneTicked;
    }
    return ChooserVerdict::kEmptyList;
}

DialogMessage ChooserMessage(ChooserVerdict verdict, bool exportMode) {
    switch (verdict) {
        case ChooserVerdict::kNoFile:
            return {
                exportMode
                    ? QStringLiteral("Please choose a location to save the client storage file to.")
                    : QStringLiteral("Please choose a client storage file to import from."),
                QStringLiteral("No file specified.")};
        case ChooserVerdict::kNoneTicked:
            return exportMode ? DialogMessage{QStringLiteral(
                                                  "You have not selected any clients to export."),
                                              QStringLiteral("No clients to export.")}
                              : DialogMessage{
                                    QStringLiteral("You have not selected any clients to import."),
                                    QStringLiteral("No clients to import.")};
        case ChooserVerdict::kEmptyList:
            return exportMode
                       ? DialogMessage{QStringLiteral("There are no clients available to export."),
                                       QStringLiteral("No clients to export.")}
                       : DialogMessage{QStringLiteral("There are no clients available to import."),
                                       QStringLiteral("No clients to import.")};
        // Accepting has nothing to say, so both texts stay empty.
        case ChooserVerdict::kAccept:
            break;
    }
    return {};
}

}  // namespace corvane::app
