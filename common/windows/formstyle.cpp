/*
 * Shared layout helpers that give windows a common font, fixed coordinates and a centred position.
 * Fonts and texts should be set before a control is placed, because missing sizes come from its
 * size hint.
 */
#include "common/windows/formstyle.h"

#include <QFont>
#include <QLabel>
#include <QScreen>

namespace corvane::windows {

QHBoxLayout* RightAlignedButtons(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        row->addWidget(button);
    }
    // The first button becomes the default; an empty list has no first element to dereference.
    if (buttons.size() > 0) {
        (*buttons.begin())->setDefault(true);
    }
    return row;
}

QFont FormFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

void ApplyFormFont(QWidget& window) {
    window.setFont(FormFont());
}

void Place(QWidget& control, int left, int top, int width, int height) {
    // A width or height of 0 or less means the hint's value: 0 by 20 gives natural width, height
    // 20.
    const QSize hint = control.sizeHint();
    control.setGeometry(left, top, width > 0 ? width : hint.width(),
                        height > 0 ? height : hint.height());
}

void PlaceRightAligned(QWidget& label, int right, int top, int width) {
    if (auto* text = qobject_cast<QLabel*>(&label)) {
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    label.setGeometry(right - width, top, width, label.sizeHint().height());
}

void MakeDialogBorder(QWidget& window, int clientWidth, int clientHeight) {
    window.setFixedSize(clientWidth, clientHeight);
    // Changing window flags hides a visible window, so call this before showing it.
    window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    // The frame includes the title bar, and move() positions the frame's corner.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace corvane::windows
