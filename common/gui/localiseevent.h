// Translates every window that becomes modal, then passes the event on to the handler that was
// installed before it.
#pragma once

#include <QObject>
#include <memory>

#include "common/gui/languageselector.h"
#include "common/gui/modalbegin.h"

namespace corvane::gui {

class LocaliseEventDecorator final : public QObject {
    Q_OBJECT
public:
    // Owned by `owner` (the application) and destroyed with it.
    LocaliseEventDecorator(QObject* owner, std::shared_ptr<ILanguageSelector> selector,
                           ModalBeginHandler previous);
    ~LocaliseEventDecorator() override;

    // Translates a non-null sender (without asking for the current language), then calls the
    // previous handler, if any, with the same sender. Exceptions of the selector pass out.
    void ModalBegin(QObject* sender);

    // The handler record that routes to ModalBegin of this object.
    ModalBeginHandler Handler();

private:
    static void ModalBeginThunk(void* object, QObject* sender);

    ModalBeginHandler previous_;
    std::shared_ptr<ILanguageSelector> selector_;
};

}  // namespace corvane::gui
