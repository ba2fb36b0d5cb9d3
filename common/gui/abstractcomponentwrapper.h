// A list item (combo-box entry, radio-group entry, tree node, grid or list column caption) made
// into a named object owned by its control, so a translator that finds objects by name can read
// and replace the item's text.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace corvane::gui {

class AbstractComponentWrapper : public QObject {
    Q_OBJECT
public:
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& text) = 0;

protected:
    // A child of `owner`, destroyed with it, named `name`.
    AbstractComponentWrapper(QObject* owner, const QString& name);

    // The item index encoded in the wrapper's name.
    int32_t IndexFromName() const;
};

}  // namespace corvane::gui
