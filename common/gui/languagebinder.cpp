/*
 * Translates object trees for a selector whose current language is not the default, either
 * directly through Bind or, after AttachToApplication, as windows become modal.
 */
#include "common/gui/languagebinder.h"

#include "common/gui/guiutilities.h"
#include "common/gui/localiseevent.h"
#include "common/gui/modalbegin.h"

namespace corvane::gui {

LanguageBinder::LanguageBinder(std::shared_ptr<ILanguageSelector> selector)
    : selector_(std::move(selector)) {}

void LanguageBinder::Bind(QObject* component) {
    if (selector_ == nullptr || component == nullptr) {
        return;
    }
    if (selector_->GetCurrentLanguage().Name == DefaultLanguageName) {
        return;
    }
    // Wrappers come first, so that the list items already have them when the selector walks the
    // tree.
    CreateItemWrappers(component);
    selector_->Translate(component);
}

void LanguageBinder::AttachToApplication(QCoreApplication* application) {
    if (application == nullptr) {
        return;
    }
    // The handler in force is read here, before the next line replaces it, so the decorator can
    // chain to it.
    auto* decorator = new LocaliseEventDecorator(application, selector_, GetOnModalBegin());
    SetOnModalBegin(decorator->Handler());
}

}  // namespace corvane::gui
