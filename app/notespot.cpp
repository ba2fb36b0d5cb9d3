/*
 * Finds the note's place by trying a small set of candidate corners instead of every pixel. Areas
 * come before sizes, so a smaller note in the first area wins over the preferred size in the next.
 */
#include "app/notespot.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace corvane::app {
namespace {

bool IsFree(const QRect& spot, const QRect& area, std::span<const QRect> taken) {
    if (!area.contains(spot)) {
        return false;
    }
    // The spot is grown by the gap on all sides, so a control that comes too near counts as an
    // overlap.
    const QRect kept = spot.adjusted(-kNoteGap, -kNoteGap, kNoteGap, kNoteGap);
    return std::none_of(taken.begin(), taken.end(),
                        [&kept](const QRect& control) { return control.intersects(kept); });
}

// The places worth trying along one axis: against the box and against each control's far side,
// on either side of it, and at the area's ends. A free place nearest the wanted one lies against
// one of these, or is the wanted one itself.
std::vector<int> Stops(int wanted, int length, int areaStart, int areaEnd,
                       std::span<const QRect> taken, bool horizontal) {
    std::vector<int> stops{wanted, areaStart, areaEnd - length + 1};
    for (const QRect& control : taken) {
        const int start = horizontal ? control.left() : control.top();
        const int end = horizontal ? control.right() : control.bottom();
        // QRect's right and bottom edges are inclusive: a control ending at 99 gives 102, leaving
        // 100 and 101 free.
        stops.push_back(end + kNoteGap + 1);
        // A control starting at 50 gives a note of length 20 the start 28; it ends at 47.
        stops.push_back(start - kNoteGap - length);
    }
    return stops;
}

}  // namespace

QRect NoteSpot(const QRect& box, std::span<const QSize> sizes, std::span<const QRect> areas,
               std::span<const QRect> taken) {
    const QPoint wanted(box.left(), box.bottom() + kNoteGap + 1);
    for (const QRect& area : areas) {
        for (const QSize& size : sizes) {
            const std::vector<int> xs =
                Stops(wanted.x(), size.width(), area.left(), area.right(), taken, true);
            const std::vector<int> ys =
                Stops(wanted.y(), size.height(), area.top(), area.bottom(), taken, false);
            QRect best;
            int64_t bestDistance = std::numeric_limits<int64_t>::max();
            for (const int y : ys) {
                for (const int x : xs) {
                    const int64_t dx = x - wanted.x();
                    const int64_t dy = y - wanted.y();
                    const int64_t distance = dx * dx + dy * dy;
                    const QRect spot(QPoint(x, y), size);
                    // The strict comparison keeps the first of equally near spots and skips the
                    // overlap test for farther ones.
                    if (distance < bestDistance && IsFree(spot, area, taken)) {
                        best = spot;
                        bestDistance = distance;
                    }
                }
            }
            // A default QRect is null, so this tells whether a candidate was free.
            if (!best.isNull()) {
                return best;
            }
        }
    }
    const QSize last = sizes.empty() ? box.size() : sizes.back().boundedTo(box.size());
    return QRect(box.topLeft(), last);
}

}  // namespace corvane::app
