// What every window of the program shares: its font and placing controls by their design
// coordinates (left, top, width, height in pixels of the client area).
#pragma once

#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <initializer_list>

namespace corvane::windows {

// The font of the program's windows: Tahoma, 8 points; the platform's sans-serif stands in
// where Tahoma is missing. ApplyFormFont gives it to a window.
QFont FormFont();
void ApplyFormFont(QWidget& window);

// Gives `control` the name by which the program and the tests find it.
template <typename Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// Puts `control` at its design place. A width or height of 0 keeps the control's size hint, as
// an auto-sized label does.
void Place(QWidget& control, int left, int top, int width = 0, int height = 0);

// Puts a right-aligned label so that its right edge stays at `right` whatever its text.
void PlaceRightAligned(QWidget& label, int right, int top, int width);

// Keeps a window at its client size and gives it the fixed dialog border (not resizable).
void MakeDialogBorder(QWidget& window, int clientWidth, int clientHeight);

// A dialog's row of buttons at its bottom right, in the order given; the first is the default.
QHBoxLayout* RightAlignedButtons(std::initializer_list<QPushButton*> buttons);

// Centres `window` on the screen it is on.
void CentreOnScreen(QWidget& window);

}  // namespace corvane::windows
