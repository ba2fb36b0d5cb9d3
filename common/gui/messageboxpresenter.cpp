/*
 * Stores the presenter's address as an integer in a property of the application object, so that
 * separately built copies of this code share one presenter.
 */
#include "common/gui/messageboxpresenter.h"

#include <QCoreApplication>
#include <QVariant>

namespace corvane::gui {
namespace {
constexpr char kPresenterProperty[] = "corvane.messageBoxPresenter";
}

const MessageBoxPresenter* CurrentMessageBoxPresenter() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return nullptr;
    }
    // A property that was never set converts to 0, which becomes nullptr and so means the default
    // box.
    const auto address = app->property(kPresenterProperty).value<quintptr>();
    return reinterpret_cast<const MessageBoxPresenter*>(address);
}

const MessageBoxPresenter* SetMessageBoxPresenter(const MessageBoxPresenter* presenter) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return nullptr;
    }
    // Read before the property is overwritten, so the caller can reinstall the earlier presenter
    // later.
    const MessageBoxPresenter* previous = CurrentMessageBoxPresenter();
    app->setProperty(kPresenterProperty,
                     QVariant::fromValue(reinterpret_cast<quintptr>(presenter)));
    return previous;
}

}  // namespace corvane::gui
