/*
 * Lays out the fixed-size busy window and holds its animation and cancel flag. Construction ends
 * with the animation running; each show event then centres the window over its owner and reports
 * the start to gui::CallOnModalBegin. A click on Cancel changes the status text and the flag but
 * neither hides the window nor stops any work.
 */
#include "app/formconnectstatus.h"

#include <QFile>
#include <QFrame>
#include <QShowEvent>
#include <stdexcept>

#include "common/gui/modalbegin.h"
#include "common/windows/formstyle.h"
#include "common/windows/pictures.h"

namespace corvane::app {

using windows::Named;
using windows::Place;

TfrmConnectStatus::TfrmConnectStatus(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmConnectStatus"));
    setWindowTitle(QStringLiteral("Connecting..."));
    windows::ApplyFormFont(*this);
    setFixedSize(342, 95);

    auto* pnlStatus = Named(new QFrame(this), "pnlStatus");
    pnlStatus->setFrameShape(QFrame::Panel);
    pnlStatus->setFrameShadow(QFrame::Raised);
    pnlStatus->setLineWidth(1);
    Place(*pnlStatus, 0, 0, 342, 95);

    auto* image1 = Named(new QLabel(pnlStatus), "Image1");
    image1->setPixmap(windows::ProductLogo({49, 44}));
    Place(*image1, 12, 10, 49, 44);

    lblStatus = Named(new QLabel(QStringLiteral("Attempting to Connect to Panel..."), pnlStatus),
                      "lblStatus");
    lblStatus->setWordWrap(true);
    Place(*lblStatus, 72, 10, 223, 28);

    imgID = Named(new QLabel(pnlStatus), "imgID");
    imgID->setPixmap(windows::ProductLogo({33, 34}));
    Place(*imgID, 300, 8, 33, 34);
    imgID->hide();

    imgProgressDisplay = Named(new QLabel(pnlStatus), "imgProgressDisplay");
    imgProgressDisplay->setAttribute(Qt::WA_TranslucentBackground);
    Place(*imgProgressDisplay, 72, 42, 224, 18);

    btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), pnlStatus), "btnCancel");
    // Centred by hand: 133 on the left, 75 wide, leaves 134 of the 342 on the right.
    Place(*btnCancel, 133, 64, 75, 25);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmConnectStatus::btnCancelClick);

    // Checked apart from isValid() so that a missing resource and an unreadable one give different
    // errors.
    if (!QFile::exists(QLatin1String(kLoadingAnimationResource))) {
        throw std::runtime_error("The loading animation LOADGIF is missing from the program.");
    }
    loadingAnimation_ = std::make_unique<QMovie>(QLatin1String(kLoadingAnimationResource));
    if (!loadingAnimation_->isValid()) {
        throw std::runtime_error("The loading animation LOADGIF cannot be read.");
    }
    // QLabel does not take ownership of a movie; loadingAnimation_ must keep it alive while it is
    // shown.
    imgProgressDisplay->setMovie(loadingAnimation_.get());
    loadingAnimation_->start();

    cancelled = false;
    // No click can set the flag until the button has been enabled.
    btnCancel->setEnabled(false);
}

void TfrmConnectStatus::btnCancelClick() {
    lblStatus->setText(QStringLiteral("Cancelling..."));
    cancelled = true;
}

void TfrmConnectStatus::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmConnectStatus::FormShow() {
    if (parentWidget() != nullptr) {
        // Subtracts half the window's own size to get the top left corner: an owner centred at
        // (500, 400) puts this 342 by 95 window at (330, 353). Without an owner the position is
        // left alone.
        const QPoint centre = parentWidget()->window()->geometry().center();
        move(centre - rect().center());
    }
    gui::CallOnModalBegin(this);
}

}  // namespace corvane::app
