// The translation hooks: every text a window, message or list item shows can pass through the
// current language selector. The only selector shipped translates nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace corvane::gui {

struct LanguageInfo {
    int32_t Number = 0;
    QString Name;
};

// Selectors are shared through std::shared_ptr by everything that uses them.
class ILanguageSelector {
public:
    virtual ~ILanguageSelector() = default;

    // Makes the language of that name the current one.
    virtual void SetLanguage(const QString& name) = 0;
    // Translates the texts of `component` and of everything it owns.
    virtual void Translate(QObject* component) = 0;
    virtual QString TranslateText(const QString& context, const QString& text) = 0;
    virtual QString TranslateText(const QString& text) = 0;
    // Appends the names of the available languages to `languages`.
    virtual void GetLanguages(QStringList& languages) = 0;
    virtual LanguageInfo GetCurrentLanguage() = 0;
};

// Translates nothing, offers no languages and reports "English".
class NullLanguageSelector final : public ILanguageSelector {
public:
    void SetLanguage(const QString& name) override;
    void Translate(QObject* component) override;
    QString TranslateText(const QString& context, const QString& text) override;
    QString TranslateText(const QString& text) override;
    void GetLanguages(QStringList& languages) override;
    LanguageInfo GetCurrentLanguage() override;
};

}  // namespace corvane::gui
