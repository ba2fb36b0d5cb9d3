/*
 * Draws two folders and, while the timer runs, a paper sheet flying from the left one to the
 * right. The timer advances a frame number and requests a repaint; painting works out the sheet's
 * place from that number, so no position is stored.
 */
#include "plugin/core/windows/copyanimation.h"

#include <QPainter>

namespace corvane::plugin {

namespace {

void DrawFolder(QPainter& painter, const QRect& box) {
    painter.setPen(QColor(150, 110, 20));
    painter.setBrush(QColor(240, 200, 90));
    painter.drawRect(box.adjusted(0, 6, 0, 0));
    painter.drawRect(QRect(box.left(), box.top(), box.width() / 2, 6));
}

}  // namespace

CopyAnimation::CopyAnimation(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(60);
    connect(&timer_, &QTimer::timeout, this, &CopyAnimation::NextFrame);
}

void CopyAnimation::Start() {
    frame_ = 0;
    timer_.start();
    update();
}

void CopyAnimation::Stop() {
    timer_.stop();
    // This repaint removes the sheet, which painting leaves out once the timer is inactive.
    update();
}

void CopyAnimation::NextFrame() {
    // Wraps from frame 34 to 0; at 60 ms a frame, one flight takes about 2.1 seconds.
    frame_ = frame_ >= kLastFrame ? 0 : frame_ + 1;
    update();
}

void CopyAnimation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int folderWidth = 40;
    const int folderHeight = 32;
    const int baseline = height() - 4;
    const QRect source(8, baseline - folderHeight, folderWidth, folderHeight);
    const QRect target(width() - 8 - folderWidth, baseline - folderHeight, folderWidth,
                       folderHeight);
    DrawFolder(painter, source);
    DrawFolder(painter, target);
    if (!timer_.isActive()) {
        return;
    }
    // The sheet flies on an arc from the source folder to the target.
    const double t = double(frame_) / kLastFrame;
    const double startX = source.center().x();
    const double endX = target.center().x();
    const int x = int(startX + (endX - startX) * t) - 7;
    // A parabola, zero at both ends and full at t = 0.5. In a 272 by 60 widget the baseline is 56,
    // so frame 17 gives a lift of 20 and y = 4.
    const int lift = int(4.0 * t * (1.0 - t) * (baseline - folderHeight - 4));
    const int y = baseline - folderHeight - lift;
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(Qt::white);
    painter.drawRect(x, y, 14, 18);
}

}  // namespace corvane::plugin
