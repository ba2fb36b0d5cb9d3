// A control of a built form by its object name: the one lookup of the pages and the windows.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace corvane::plugin::forms {

// A form names a control it does not have as the caller needs it.
class UnknownControlError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The control of kind T named `name` on `form`, searched recursively; null when the form has no
// such control, since a variant or model may leave one out and the callers test for it. A control
// of that name but of another kind is the caller's fault and throws UnknownControlError naming
// both kinds.
template <typename T>
T* FindControl(const QObject* form, const QString& name) {
    if (T* control = form->findChild<T*>(name)) {
        return control;
    }
    const QObject* other = name.isEmpty() ? nullptr : form->findChild<QObject*>(name);
    if (other != nullptr) {
        throw UnknownControlError(form->objectName().toStdString() + ": the control " +
                                  name.toStdString() + " is a " + other->metaObject()->className() +
                                  ", not a " + T::staticMetaObject.className());
    }
    return nullptr;
}

template <typename T>
T* FindControl(const QObject* form, const char* name) {
    return FindControl<T>(form, QString::fromLatin1(name));
}

}  // namespace corvane::plugin::forms
