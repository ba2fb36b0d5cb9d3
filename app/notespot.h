// Where a short note about a box goes in its window: near the box and clear of every control, so
// that it hides nothing the user may want to see or click.
#pragma once

#include <QRect>
#include <QSize>
#include <span>

namespace corvane::app {

// The room kept between a note and any control.
inline constexpr int kNoteGap = 2;

// A place for a note of one of `sizes` (tried in order, the preferred first) inside the first of
// `areas` that has room (the box's group, say, then its window), keeping kNoteGap clear of every
// rectangle in `taken` (the box's own among them), the nearest to the spot just under the box's
// left edge. Where no size fits anywhere, the note goes on the box itself, no larger than the
// box: it then covers only the box it speaks of.
QRect NoteSpot(const QRect& box, std::span<const QSize> sizes, std::span<const QRect> areas,
               std::span<const QRect> taken);

}  // namespace corvane::app
