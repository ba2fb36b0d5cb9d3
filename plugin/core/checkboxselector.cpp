/*
 * Tracks one tick state per section key, whether or not the section's page has been built. A key
 * sits either in boxes_ with its real check box or in expected_ with a remembered tick, never in
 * both, so the counts can simply add the two maps. Register moves a key from the second to the
 * first. LayOut positions the registered boxes and hands their parents to an event filter that
 * repeats the placing on each resize.
 */
#include "plugin/core/checkboxselector.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <algorithm>
#include <stdexcept>

namespace corvane::plugin {

namespace {

constexpr int kRightMargin = 10;
constexpr int kBoxWidth = 17;
constexpr int kBoxHeight = 15;
constexpr int kHeadingFontPixels = 21;

const char kNotOnPanel[] = "This checkbox cannot be registered if its parent is not a panel";
const char kUnknownKey[] = "The checkbox with the key specified does not exist";

QFrame* HeadingPanel(const QCheckBox* box) {
    return qobject_cast<QFrame*>(box->parentWidget());
}

void PlaceBox(QFrame* panel, QCheckBox* box) {
    // Only the horizontal position changes, so the vertical centring from LayOut survives a
    // resize.
    box->move(panel->width() - kRightMargin - box->width(), box->y());
}

// Never narrower than the panel's caption needs: the margin gives way first.
void StretchPanel(QWidget* outer, QFrame* panel) {
    // In a parent 400 wide, a panel at x 20 becomes 370 wide, unless its caption needs more.
    panel->resize(
        std::max(outer->width() - kRightMargin - panel->x(), panel->minimumSizeHint().width()),
        panel->height());
}

// Marks the panels and boxes that LayOut placed, so the anchors move those only.
constexpr char kLaidOutProperty[] = "corvaneHeadingLaidOut";

void MarkLaidOut(QObject* object) {
    object->setProperty(kLaidOutProperty, true);
}
bool IsLaidOut(const QObject* object) {
    return object->property(kLaidOutProperty).toBool();
}

}  // namespace

// Keeps the laid-out panels and boxes at their right margins when their parents are resized.
class CheckBoxSelector::Anchors : public QObject {
public:
    void Watch(QWidget* widget) {
        // LayOut may run again over the same widgets; removing the filter first leaves it
        // installed once.
        widget->removeEventFilter(this);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* parent = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Resize || parent == nullptr) {
            return false;
        }
        // Works in two steps: resizing the outer widget stretches the panel, and the panel's own
        // resize event then comes through here and moves its box.
        for (QObject* child : parent->children()) {
            if (!IsLaidOut(child)) {
                continue;
            }
            auto* box = qobject_cast<QCheckBox*>(child);
            auto* panel = qobject_cast<QFrame*>(parent);
            if (box != nullptr && panel != nullptr) {
                PlaceBox(panel, box);
            } else if (auto* childPanel = qobject_cast<QFrame*>(child); childPanel != nullptr) {
                StretchPanel(parent, childPanel);
            }
        }
        // False lets the widget handle the event as usual.
        return false;
    }
};

CheckBoxSelector::CheckBoxSelector() : anchors_(new Anchors) {}

CheckBoxSelector::~CheckBoxSelector() {
    delete anchors_;
}

void CheckBoxSelector::Register(const QString& key, QCheckBox* box) {
    if (box == nullptr || HeadingPanel(box) == nullptr) {
        throw std::invalid_argument(kNotOnPanel);
    }
    // An entry whose box was destroyed still holds its key, so Unregister has to come before a new
    // box can take it.
    if (!boxes_.try_emplace(key, box).second) {
        return;
    }
    if (const auto expected = expected_.find(key); expected != expected_.end()) {
        box->setChecked(expected->second);
        // Without this the section would be counted twice.
        expected_.erase(expected);
    }
}

void CheckBoxSelector::ExpectLater(const QStringList& keys) {
    std::erase_if(expected_, [&keys](const auto& entry) { return !keys.contains(entry.first); });
    for (const QString& key : keys) {
        if (boxes_.count(key) == 0) {
            // A key already expected keeps its tick: with A ticked, expecting A and C leaves A
            // ticked and adds C unticked.
            expected_.try_emplace(key, false);
        }
    }
}

void CheckBoxSelector::Unregister(const QString& key) {
    if (boxes_.erase(key) == 0 && expected_.erase(key) == 0) {
        throw std::invalid_argument(kUnknownKey);
    }
}

bool CheckBoxSelector::IsChecked(const QString& key) const {
    const auto found = boxes_.find(key);
    if (found != boxes_.end()) {
        return found->second && found->second->isChecked();
    }
    const auto expected = expected_.find(key);
    if (expected == expected_.end()) {
        throw std::invalid_argument(kUnknownKey);
    }
    return expected->second;
}

int32_t CheckBoxSelector::CountChecked() const {
    int32_t count = 0;
    for (const auto& [key, box] : boxes_) {
        if (box && box->isChecked()) {
            ++count;
        }
    }
    for (const auto& [key, ticked] : expected_) {
        count += ticked ? 1 : 0;
    }
    return count;
}

bool CheckBoxSelector::AllChecked() const {
    // A destroyed box still counts in the size but not as ticked, so the answer stays false until
    // its key is unregistered.
    return static_cast<size_t>(CountChecked()) == boxes_.size() + expected_.size();
}

void CheckBoxSelector::SetAllChecked(bool checked) {
    for (const auto& [key, box] : boxes_) {
        if (box) {
            box->setChecked(checked);
        }
    }
    for (auto& [key, ticked] : expected_) {
        ticked = checked;
    }
}

void CheckBoxSelector::LayOut() {
    for (const auto& [key, box] : boxes_) {
        if (!box) {
            continue;
        }
        QFrame* panel = HeadingPanel(box);
        if (panel == nullptr) {
            continue;  // moved off its panel since it was registered
        }
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(kHeadingFontPixels);
        font.setBold(true);
        // The font comes before the stretching, because the panel's minimum width depends on it.
        panel->setFont(font);
        if (QWidget* outer = panel->parentWidget(); outer != nullptr) {
            StretchPanel(outer, panel);
            MarkLaidOut(panel);
            anchors_->Watch(outer);
        }
        box->resize(kBoxWidth, kBoxHeight);
        // Needs the final sizes of both panel and box. In a panel of 370 x 31 the box lands at
        // 343, 8.
        box->move(panel->width() - kRightMargin - box->width(),
                  (panel->height() - box->height()) / 2);
        MarkLaidOut(box);
        anchors_->Watch(panel);
    }
}

}  // namespace corvane::plugin
