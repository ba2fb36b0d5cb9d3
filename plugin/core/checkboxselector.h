// The registry of the partial-transfer check boxes: each section key maps to the box on the
// heading panel of its page tab ("chkUpdate" + key + "Tab"). It answers which sections are
// ticked, ticks or clears them all, and lays every box out on its panel. A plain object that the
// plug-in's main-form adaptor owns; it does not own the boxes (their pages do). GUI thread only.
#pragma once

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>

namespace corvane::plugin {

class CheckBoxSelector {
public:
    CheckBoxSelector();
    ~CheckBoxSelector();
    CheckBoxSelector(const CheckBoxSelector&) = delete;
    CheckBoxSelector& operator=(const CheckBoxSelector&) = delete;

    // Adds the pair. A heading panel is a QFrame: a box without one as its parent throws
    // std::invalid_argument("This checkbox cannot be registered if its parent is not a panel")
    // and nothing is registered. A key already present keeps its first box.
    void Register(const QString& key, QCheckBox* box);

    // The keys whose boxes come later, with pages built when first shown; a key expected before
    // and not named now is dropped (its page came without it), a registered key is left alone.
    // Until its box is registered each counts as a registered box, unticked unless SetAllChecked
    // ticked it, and the box takes that state when it comes.
    void ExpectLater(const QStringList& keys);

    // Both throw std::invalid_argument("The checkbox with the key specified does not exist") for
    // a key that is not registered.
    void Unregister(const QString& key);
    bool IsChecked(const QString& key) const;

    // Ticked registered boxes; a box destroyed by its page counts as not ticked.
    int32_t CountChecked() const;
    // Whether every registered box is ticked; true when none is registered.
    bool AllChecked() const;
    void SetAllChecked(bool checked);

    // Gives every panel the heading font and stretches it to 10 pixels short of its parent's
    // right edge, and puts its 17 x 15 box 10 pixels from the panel's right edge, centred
    // vertically; both keep their right margins when the page is resized.
    void LayOut();

private:
    class Anchors;

    // Keys compare as sequences of 16-bit units, case-sensitively.
    std::map<QString, QPointer<QCheckBox>> boxes_;
    std::map<QString, bool> expected_;  // key -> ticked, for boxes not built yet
    Anchors* anchors_;
};

}  // namespace corvane::plugin
