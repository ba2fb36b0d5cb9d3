#include "common/gui/localiseevent.h"

#include <QCoreApplication>

namespace corvane::gui {

LocaliseEventDecorator::LocaliseEventDecorator(QObject* owner,
                                               std::shared_ptr<ILanguageSelector> selector,
                                               ModalBeginHandler previous)
    : QObject(owner), previous_(previous), selector_(std::move(selector)) {}

LocaliseEventDecorator::~LocaliseEventDecorator() {
    // Normally this goes with the application. Deleted earlier while still installed, it hands
    // the event back to the handler it replaced rather than leave the application calling into
    // freed memory.
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QCoreApplication::closingDown()) {
        return;
    }
    const ModalBeginHandler current = GetOnModalBegin();
    if (current.code == &ModalBeginThunk && current.object == this) {
        SetOnModalBegin(previous_);
    }
}

void LocaliseEventDecorator::ModalBegin(QObject* sender) {
    if (sender != nullptr && selector_ != nullptr) {
        selector_->Translate(sender);
    }
    if (previous_.code != nullptr) {
        previous_.code(previous_.object, sender);
    }
}

ModalBeginHandler LocaliseEventDecorator::Handler() {
    return ModalBeginHandler{&ModalBeginThunk, this};
}

void LocaliseEventDecorator::ModalBeginThunk(void* object, QObject* sender) {
    static_cast<LocaliseEventDecorator*>(object)->ModalBegin(sender);
}

}  // namespace corvane::gui
