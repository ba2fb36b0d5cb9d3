// The M355's panel-version dialog: the panel type and the version as the status window shows it.
#pragma once

#include <QDialog>
#include <QLabel>

namespace corvane::plugin::m355 {

class TfrmPanelVersionM355 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPanelVersionM355(QWidget* owner);
    QLabel* lblPanelVersion;
};

}  // namespace corvane::plugin::m355
