/*
 * Puts a short message in a label over a window, clear of its controls, and hides it after six
 * seconds or as soon as the box it concerns loses focus or is hidden. ShowFieldNote looks up the
 * window's label by object name through FieldNoteOf and creates it on first use, so later messages
 * reuse it. The label then watches the box through an event filter, while Spot collects candidate
 * sizes, areas and occupied rectangles for NoteSpot to choose from.
 */
#include "app/fieldnote.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>
#include <vector>

#include "app/notespot.h"

namespace corvane::app {
namespace {

constexpr int kNoteShownMs = 6000;
constexpr int kGroupFrame = 4;

// What the user reads or clicks: a note never lies on one.
bool IsControl(const QWidget* widget) {
    if (widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(widget)) {
        return true;
    }
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label != nullptr && (!label->text().isEmpty() || !label->pixmap().isNull());
}

class FieldNote : public QLabel {
public:
    explicit FieldNote(QWidget* window) : QLabel(window) {
        setObjectName(QLatin1String(kFieldNoteName));
        // Clicks go to what lies under it; it never takes the focus.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setMargin(3);
        QPalette look = palette();
        look.setColor(QPalette::Window, look.color(QPalette::ToolTipBase));
        look.setColor(QPalette::WindowText, look.color(QPalette::ToolTipText));
        setPalette(look);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
        hide();
    }

    void ShowFor(QWidget* box, const QString& text) {
        if (box_ != box) {
            if (box_ != nullptr) {
                box_->removeEventFilter(this);
            }
            box_ = box;
            box->installEventFilter(this);
        }
        // The text must be in place before Spot runs, since the sizes are measured from it.
        setText(text);
        setGeometry(Spot(box));
        raise();
        show();
        // Starting a running timer restarts it, so a repeated note gets its full time.
        timer_.start(kNoteShownMs);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ &&
            (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)) {
            hide();
        }
        // The event is only observed; the box still handles it.
        return false;
    }

private:
    // The place in the window clear of every other control, one line wide if there is room,
    // else wrapped narrower.
    QRect Spot(QWidget* box) {
        QWidget* window = parentWidget();
        setWordWrap(false);
        const QSize line = sizeHint();
        setWordWrap(true);
        std::vector<QSize> sizes{line};
        for (const int width : {line.width() * 2 / 3, line.width() / 2, box->width()}) {
            if (width > 0 && width < line.width()) {
                sizes.emplace_back(width, heightForWidth(width));
            }
        }
        std::vector<QRect> taken;
        const QRect boxRect(box->mapTo(window, QPoint(0, 0)), box->size());
        taken.push_back(boxRect);
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget == this || widget == box || !widget->isVisible() ||
                box->isAncestorOf(widget)) {
                continue;
            }
            const QPoint origin = widget->mapTo(window, QPoint(0, 0));
            // Tested before IsControl because a checkable group takes focus, and its whole
            // rectangle would then block the space inside it.
            if (qobject_cast<QGroupBox*>(widget) != nullptr) {
                // A group's title is read too, the group around the box's included.
                taken.emplace_back(origin,
                                   QSize(widget->width(), widget->fontMetrics().height() + 4));
            } else if (!widget->isAncestorOf(box) && IsControl(widget)) {
                taken.emplace_back(origin, widget->size());
            }
        }
        // Inside the box's own group where there is room, so that the note reads as its.
        std::vector<QRect> areas;
        for (QWidget* up = box->parentWidget(); up != nullptr && up != window;
             up = up->parentWidget()) {
            if (qobject_cast<QGroupBox*>(up) != nullptr) {
                // Inside its frame line.
                areas.push_back(QRect(up->mapTo(window, QPoint(0, 0)), up->size())
                                    .adjusted(kGroupFrame, 0, -kGroupFrame, -kGroupFrame));
                break;
            }
        }
        areas.push_back(window->rect());
        const QRect spot = NoteSpot(boxRect, sizes, areas, taken);
        setWordWrap(spot.size() != line);
        return spot;
    }

    // Becomes null when the box is destroyed, so ShowFor never removes a filter from a dead
    // widget.
    QPointer<QWidget> box_;
    QTimer timer_;
};

}  // namespace

void ShowFieldNote(QWidget* box, const QString& text) {
    QWidget* window = box->window();
    // FieldNote has no Q_OBJECT macro, so qobject_cast could not tell it from a plain QLabel.
    auto* note = dynamic_cast<FieldNote*>(FieldNoteOf(window));
    if (note == nullptr) {
        note = new FieldNote(window);
    }
    note->ShowFor(box, text);
}

QLabel* FieldNoteOf(const QWidget* window) {
    // Direct children only, so the note of a dialog parented to this window is not mistaken for
    // its own.
    return window->findChild<QLabel*>(QLatin1String(kFieldNoteName), Qt::FindDirectChildrenOnly);
}

}  // namespace corvane::app
