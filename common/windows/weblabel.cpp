/*
 * Draws a label as a link and opens its address on a left click; the enter and leave handlers keep
 * the hover flag, which ShowState turns into underline and colour.
 */
#include "common/windows/weblabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace corvane::windows {

WebLabel::WebLabel(const QString& address, QWidget* parent)
    : QLabel(address, parent), address_(address) {
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    ShowState();
}

void WebLabel::SetLinkColors(const QColor& link, const QColor& hover) {
    linkColor_ = link;
    hoverColor_ = hover;
    ShowState();
}

void WebLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the label that was pressed even when the mouse has left it, so the
    // position check lets a user drag away to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        QDesktopServices::openUrl(QUrl::fromUserInput(address_));
        emit clicked();
    }
}

void WebLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    hovered_ = true;
    ShowState();
}

void WebLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    hovered_ = false;
    ShowState();
}

void WebLabel::ShowState() {
    QFont shown = font();
    shown.setBold(true);
    shown.setUnderline(hovered_);
    setFont(shown);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, hovered_ ? hoverColor_ : linkColor_);
    setPalette(colours);
}

}  // namespace corvane::windows
