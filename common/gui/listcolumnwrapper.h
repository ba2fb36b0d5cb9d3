// One column caption of a list view.
#pragma once

#include "common/gui/abstractcomponentwrapper.h"
#include "common/gui/listview.h"

namespace corvane::gui {

class ListColumnWrapper final : public AbstractComponentWrapper {
    Q_OBJECT
public:
    ListColumnWrapper(ListView* owner, const QString& name);

    // Empty when the column is outside the view.
    QString GetText() const override;
    // Sets the column's caption; ignored outside the view.
    void SetText(const QString& text) override;

private:
    ListView* view_;
};

}  // namespace corvane::gui
