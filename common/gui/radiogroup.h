// A framed group of radio buttons, one per text item, of which at most one is checked. Items are
// addressed by position; the item index is -1 when none is checked.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <vector>

namespace corvane::gui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    RadioGroup(const QString& title, QWidget* parent);

    QStringList Items() const;
    // Replaces all items; nothing is checked afterwards.
    void SetItems(const QStringList& items);
    int ItemCount() const { return static_cast<int>(buttons_.size()); }
    // Empty outside the items.
    QString ItemText(int index) const;
    // Ignored outside the items.
    void SetItemText(int index, const QString& text);
    // Inserts before `index`, clamped to 0 .. ItemCount().
    void InsertItem(int index, const QString& text);
    // Ignored outside the items; removing the checked item leaves none checked.
    void RemoveItem(int index);

    int ItemIndex() const;
    // Checks the item at `index`; -1 or any index outside the items unchecks all. Does not emit
    // UserChangedItemIndex.
    void SetItemIndex(int index);

signals:
    // The user checked another item.
    void UserChangedItemIndex(int index);

private:
    void OnButtonClicked(QAbstractButton* button);

    QVBoxLayout* layout_;
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    int lastIndex_ = -1;
};

}  // namespace corvane::gui
