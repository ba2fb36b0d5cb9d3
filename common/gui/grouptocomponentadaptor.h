// One entry of a radio group, by its position in the group.
#pragma once

#include "common/gui/abstractcomponentwrapper.h"
#include "common/gui/radiogroup.h"

namespace corvane::gui {

class GroupToComponentAdaptor final : public AbstractComponentWrapper {
    Q_OBJECT
public:
    GroupToComponentAdaptor(RadioGroup* owner, const QString& name);

    // Empty when the position is outside the group.
    QString GetText() const override;
    // Replaces the entry's text and keeps the checked entry; ignored outside the group.
    void SetText(const QString& text) override;

private:
    RadioGroup* group_;
};

}  // namespace corvane::gui
