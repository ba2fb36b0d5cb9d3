// The plug-in's small busy window shown while a panel is connected, disconnected, given the time
// or asked for its status: a status line, a progress image and a Cancel button that records the
// request. Modeless; the caller polls Cancelled() on the GUI thread. GUI thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace corvane::plugin {

class TfrmConnectStatus : public QDialog {
public:
    // Created hidden, Cancel disabled, not cancelled.
    explicit TfrmConnectStatus(QWidget* owner);

    void SetCancelEnabled(bool enabled) { btnCancel_->setEnabled(enabled); }
    bool Cancelled() const { return cancelled_; }
    void SetCancelled(bool cancelled) { cancelled_ = cancelled; }

    QLabel* lblStatus() const { return lblStatus_; }
    QLabel* imgProgressDisplay() const { return imgProgressDisplay_; }
    QPushButton* btnCancel() const { return btnCancel_; }

private:
    void btnCancelClick();

    bool cancelled_ = false;
    QLabel* lblStatus_ = nullptr;
    QLabel* imgProgressDisplay_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

}  // namespace corvane::plugin
