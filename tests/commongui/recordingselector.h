// A language selector for tests: reports a chosen language, marks translated texts and logs every
// call in order.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "common/gui/languageselector.h"

namespace corvane::gui::testing {

// The public fields are both the switches a test sets and the results it reads. Calls are logged
// before a failure is thrown, so failed ones are on record too.
class RecordingSelector final : public ILanguageSelector {
public:
    explicit RecordingSelector(QString language = QStringLiteral("Deutsch"))
        : language_(std::move(language)) {}

    void SetLanguage(const QString& name) override { language_ = name; }
    // The component must not be null, since its name is read at once. A set failure flag throws
    // before the callback gets its turn.
    void Translate(QObject* component) override {
        log.append(QStringLiteral("Translate ") + component->objectName());
        translated.append(component);
        if (failTranslate) {
            throw std::runtime_error("no translation table");
        }
        if (onTranslate) {
            onTranslate(component);
        }
    }
    // Goes through the other overload, so the log gets one entry without the context: "ctx" and
    // "Error" give "ctx:[Error]".
    QString TranslateText(const QString& context, const QString& text) override {
        return context + QLatin1Char(':') + TranslateText(text);
    }
    QString TranslateText(const QString& text) override {
        log.append(QStringLiteral("TranslateText ") + text);
        if (failTexts) {
            throw std::runtime_error("no translation table");
        }
        return QStringLiteral("[") + text + QStringLiteral("]");
    }
    void GetLanguages(QStringList& languages) override { languages.append(language_); }
    // The number stays 7 whatever the language; only the name follows SetLanguage.
    LanguageInfo GetCurrentLanguage() override { return LanguageInfo{7, language_}; }

    QStringList log;
    // Bare addresses for comparing; the objects are not kept alive.
    QList<QObject*> translated;
    std::function<void(QObject*)> onTranslate;
    bool failTexts = false;
    bool failTranslate = false;

private:
    QString language_;
};

}  // namespace corvane::gui::testing
