// Controls that keep their distance to chosen edges of their parent when it is resized: anchored
// to both opposite edges a control stretches, to the far edge alone it moves, to the near edge
// alone it stays where it was designed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace corvane::windows {

enum Anchor : uint8_t {
    kAnchorLeft = 1,
    kAnchorTop = 2,
    kAnchorRight = 4,
    kAnchorBottom = 8,
};
inline constexpr uint8_t kAnchorTopLeft = kAnchorLeft | kAnchorTop;
inline constexpr uint8_t kAnchorTopRight = kAnchorRight | kAnchorTop;
inline constexpr uint8_t kAnchorBottomRight = kAnchorRight | kAnchorBottom;
inline constexpr uint8_t kAnchorAll = kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom;

// Where a control designed at `design` in a parent of `designParent` goes in a parent of
// `parent`.
QRect AnchoredRect(const QRect& design, uint8_t anchors, QSize designParent, QSize parent);

// Places the controls added to it whenever `parent` is resized. Add controls after they are at
// their design places and while the parent still has its design size.
class AnchorKeeper : public QObject {
    Q_OBJECT
public:
    explicit AnchorKeeper(QWidget& parent);

    void Add(QWidget& control, uint8_t anchors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect design;
        uint8_t anchors;
    };

    QWidget& parent_;
    QSize designParent_;
    std::vector<Entry> entries_;
};

}  // namespace corvane::windows
