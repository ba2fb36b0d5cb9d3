/*
 * Keeps an item's position in the object name alone and parses it on each request, so a renamed
 * wrapper points elsewhere.
 */
#include "common/gui/abstractcomponentwrapper.h"

#include "common/gui/componentnamewrapper.h"

namespace corvane::gui {

AbstractComponentWrapper::AbstractComponentWrapper(QObject* owner, const QString& name)
    : QObject(owner) {
    setObjectName(name);
}

int32_t AbstractComponentWrapper::IndexFromName() const {
    return GetWrappedItemIndex(objectName());
}

}  // namespace corvane::gui
