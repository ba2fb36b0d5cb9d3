// The borderless busy window shown while a panel is connected, identified or disconnected: a
// status line, the loading animation and a Cancel button that only records the click. The
// caller shows it modeless, keeps the event loop running and polls `cancelled`.
#pragma once

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QWidget>
#include <memory>

namespace corvane::app {

// The animation's resource path; the program carries it, any code in the process can load it.
inline constexpr char kLoadingAnimationResource[] = ":/LOADGIF";

class TfrmConnectStatus : public QWidget {
    Q_OBJECT
public:
    // Starts the animation; Cancel disabled, `cancelled` false; not shown. Throws
    // std::runtime_error when the animation resource is missing or cannot be read.
    explicit TfrmConnectStatus(QWidget* owner);

    QLabel* lblStatus;
    QLabel* imgID;
    QLabel* imgProgressDisplay;
    QPushButton* btnCancel;
    // Written by the click and read by the caller's polling loop, both on the GUI thread.
    bool cancelled = false;

    QMovie* LoadingAnimation() const { return loadingAnimation_.get(); }

    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<QMovie> loadingAnimation_;
};

}  // namespace corvane::app
