/*
 * Repositions controls when their parent changes size. A keeper notes the parent's size when it is
 * constructed and a control's geometry when it is added, then computes new places from those
 * values on a resize, one axis at a time. Because it starts from the design values and not the
 * current ones, a control squeezed to nothing regains its size when the parent grows again.
 */
#include "common/windows/anchors.h"

#include <QEvent>

namespace corvane::windows {
namespace {

// One axis: the near edge `start` and extent `length` of a control in a parent that grew by
// `growth`.
void Stretch(int& start, int& length, bool nearEdge, bool farEdge, int growth) {
    if (nearEdge && farEdge) {
        // A control 100 wide in a parent that shrank by 120 gets width 0, not -20.
        length = std::max(0, length + growth);
    } else if (farEdge) {
        start += growth;
    }
}

}  // namespace

QRect AnchoredRect(const QRect& design, uint8_t anchors, QSize designParent, QSize parent) {
    int left = design.left();
    int width = design.width();
    int top = design.top();
    int height = design.height();
    Stretch(left, width, (anchors & kAnchorLeft) != 0, (anchors & kAnchorRight) != 0,
            parent.width() - designParent.width());
    Stretch(top, height, (anchors & kAnchorTop) != 0, (anchors & kAnchorBottom) != 0,
            parent.height() - designParent.height());
    return QRect(left, top, width, height);
}

AnchorKeeper::AnchorKeeper(QWidget& parent)
    : QObject(&parent), parent_(parent), designParent_(parent.size()) {
    // The keeper is a child object of the parent it watches, so it is deleted along with it.
    parent.installEventFilter(this);
}

void AnchorKeeper::Add(QWidget& control, uint8_t anchors) {
    entries_.push_back({&control, control.geometry(), anchors});
}

bool AnchorKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &parent_ && event->type() == QEvent::Resize) {
        for (const Entry& entry : entries_) {
            // The QPointer turns null when its control is destroyed, and the entry is then
            // skipped.
            if (entry.control != nullptr) {
                entry.control->setGeometry(
                    AnchoredRect(entry.design, entry.anchors, designParent_, parent_.size()));
            }
        }
    }
    // False lets the parent go on to handle its own resize.
    return false;
}

}  // namespace corvane::windows
