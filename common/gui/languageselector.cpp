/*
 * A selector that does nothing: texts come back unchanged and lists and components are left
 * untouched.
 */
#include "common/gui/languageselector.h"

namespace corvane::gui {

void NullLanguageSelector::SetLanguage(const QString&) {}

void NullLanguageSelector::Translate(QObject*) {}

QString NullLanguageSelector::TranslateText(const QString&, const QString& text) {
    return text;
}

QString NullLanguageSelector::TranslateText(const QString& text) {
    return text;
}

void NullLanguageSelector::GetLanguages(QStringList&) {}

LanguageInfo NullLanguageSelector::GetCurrentLanguage() {
    // This name equals DefaultLanguageName, so LanguageBinder::Bind returns before creating any
    // wrappers.
    return LanguageInfo{0, QStringLiteral("English")};
}

}  // namespace corvane::gui
