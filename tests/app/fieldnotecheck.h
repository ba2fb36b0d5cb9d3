// What a user meets after a text box refused what was typed: the note saying so, and whether it
// lies on another control or takes a click meant for one.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace corvane::app::testing {

// The shown note with `text`, wherever it was put (inside the window or a window of its own).
inline QLabel* ShownNote(const QString& text) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label != nullptr && label->isVisible() && label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

inline QRect GlobalRect(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The visible controls of the box's window (other than the box) that the note lies on.
inline QStringList ControlsUnder(const QLabel* note, const QWidget* box) {
    QStringList covered;
    const QRect spot = GlobalRect(note);
    for (QWidget* widget : box->window()->findChildren<QWidget*>()) {
        if (widget == note || widget == box || !widget->isVisible() || box->isAncestorOf(widget)) {
            continue;
        }
        const auto* label = qobject_cast<const QLabel*>(widget);
        const bool control = !widget->isAncestorOf(box) &&
                             (widget->focusPolicy() != Qt::NoFocus ||
                              qobject_cast<const QAbstractButton*>(widget) != nullptr ||
                              (label != nullptr && !label->text().isEmpty()));
        // A group's title line.
        const QRect title(widget->mapToGlobal(QPoint(0, 0)),
                          QSize(widget->width(), widget->fontMetrics().height()));
        const bool group = qobject_cast<const QGroupBox*>(widget) != nullptr;
        if ((control && GlobalRect(widget).intersects(spot)) || (group && title.intersects(spot))) {
            covered << widget->objectName() + QLatin1Char(':') +
                           QLatin1String(widget->metaObject()->className());
        }
    }
    return covered;
}

// A left click where the user sees the middle of `target`: it goes to the widget the
// application finds there, as a click of the user's, and answers that widget.
inline QWidget* ClickAt(QWidget* target) {
    const QPoint global = target->mapToGlobal(target->rect().center());
    QWidget* hit = QApplication::widgetAt(global);
    if (hit != nullptr) {
        QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFromGlobal(global));
    }
    return hit;
}

// The note of a refusal lies on no other control and a click on `next` reaches it.
inline void ExpectNoteClearOf(const QString& text, QWidget* box, QWidget* next) {
    const QLabel* note = ShownNote(text);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(ControlsUnder(note, box).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_FALSE(GlobalRect(note).intersects(GlobalRect(next)));
    QWidget* hit = ClickAt(next);
    EXPECT_TRUE(hit == next || (hit != nullptr && next->isAncestorOf(hit)))
        << (hit != nullptr ? hit->metaObject()->className() : "nothing");
}

}  // namespace corvane::app::testing
