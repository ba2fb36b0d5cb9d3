// Translates component trees when a language other than the default is current, and hooks the
// application's modal-begin event so that modal windows get translated too.
#pragma once

#include <QCoreApplication>
#include <QLatin1String>
#include <memory>

#include "common/gui/languageselector.h"

namespace corvane::gui {

// The language in which texts are written: nothing is translated for it.
inline constexpr QLatin1String DefaultLanguageName("English");

class LanguageBinder {
public:
    explicit LanguageBinder(std::shared_ptr<ILanguageSelector> selector);

    // Unless the current language is exactly DefaultLanguageName (case-sensitive), gives the
    // list items of the whole tree their item wrappers and then translates the tree. Exceptions
    // of the selector pass out.
    void Bind(QObject* component);

    // Installs a LocaliseEventDecorator (a child of `application`) as the modal-begin handler,
    // chaining to the handler that was set before.
    void AttachToApplication(QCoreApplication* application);

private:
    std::shared_ptr<ILanguageSelector> selector_;
};

}  // namespace corvane::gui
