// One entry of a combo box, by its position in the list.
#pragma once

#include <QComboBox>

#include "common/gui/abstractcomponentwrapper.h"

namespace corvane::gui {

class ComboToComponentAdaptor final : public AbstractComponentWrapper {
    Q_OBJECT
public:
    ComboToComponentAdaptor(QComboBox* owner, const QString& name);

    // Empty when the position is outside the list.
    QString GetText() const override;
    // Replaces the entry's text and keeps the selected entry; ignored outside the list.
    void SetText(const QString& text) override;

private:
    QComboBox* combo_;
};

}  // namespace corvane::gui
