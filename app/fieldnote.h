// A short note about a text box, as a tool tip would give it but inside the box's window: it is
// placed where it covers no other control and lets every click through to what lies under it.
#pragma once

#include <QLabel>
#include <QString>

namespace corvane::app {

inline constexpr char kFieldNoteName[] = "fieldNote";

// Shows `text` beside `box` for a few seconds, or until the box loses the focus.
void ShowFieldNote(QWidget* box, const QString& text);

// The note of `window`, shown or not; null before its first note.
QLabel* FieldNoteOf(const QWidget* window);

}  // namespace corvane::app
