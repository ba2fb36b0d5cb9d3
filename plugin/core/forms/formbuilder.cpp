/*
 * Turns control rows into Qt widgets, changes the built form from a variant, and reads or sets
 * captions, tags and enabled state afterwards. BuildForm makes one pass: it looks up the row's
 * container among the widgets built earlier in that pass, creates the widget, sets its name and
 * properties, and hands it to the container's layout. Later steps find what they need on the
 * widgets themselves: object names, dynamic properties, and a button group that is a child of its
 * container. A form is built first and varied after, since ApplyVariant finds controls by object
 * name and passes over names it does not find.
 */
#include "plugin/core/forms/formbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

namespace corvane::plugin::forms {

namespace {

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// The item texts of a list: its declared items, or text.arg(n) for n from minimum to maximum.
QStringList ItemsOf(const ControlDecl& row) {
    QStringList items;
    for (const char* item : row.items) {
        items << Text(item);
    }
    // Declared items win over the numbered form, and a maximum of 0 means no numbered items. With
    // text "Zone %1", minimum 1 and maximum 3 the list is Zone 1, Zone 2, Zone 3.
    if (items.isEmpty() && row.maximum > 0) {
        for (int32_t n = row.minimum; n <= row.maximum; ++n) {
            items << Text(row.text).arg(n);
        }
    }
    return items;
}

// A layout short of room squeezes a control below its size hint, and its caption then reads cut:
// a control that shows a caption never gets less than its hint (a page that cannot fit scrolls).
void KeepCaptionWhole(QWidget* widget) {
    const auto unshrinking = [](QSizePolicy::Policy policy) {
        // Clearing the shrink flag turns Preferred into Minimum, so the widget can still grow;
        // Fixed has no such flag and stays as it is.
        return QSizePolicy::Policy(policy & ~QSizePolicy::ShrinkFlag);
    };
    QSizePolicy policy = widget->sizePolicy();
    policy.setHorizontalPolicy(unshrinking(policy.horizontalPolicy()));
    policy.setVerticalPolicy(unshrinking(policy.verticalPolicy()));
    widget->setSizePolicy(policy);
}

// Headings are left out because their caption is an inner label, which Create treats itself.
bool ShowsCaption(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::CheckBox ||
           kind == ControlKind::RadioButton || kind == ControlKind::ComboBox ||
           kind == ControlKind::Button;
}

// Returns null for a stretch, which Place turns into layout space. The layout installed on a
// container here is also what lets HoldsChildren accept it as a parent.
QWidget* Create(const ControlDecl& row, QWidget* parent) {
    switch (row.kind) {
        case ControlKind::PageControl:
            return new QTabWidget(parent);
        case ControlKind::Tab: {
            auto* tab = new QWidget(parent);
            new QVBoxLayout(tab);
            return tab;
        }
        case ControlKind::Heading: {
            auto* panel = new QFrame(parent);
            panel->setFrameShape(QFrame::StyledPanel);
            auto* layout = new QHBoxLayout(panel);
            auto* caption = new QLabel(Text(row.text), panel);
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            KeepCaptionWhole(caption);
            // Stretch factor 1 gives the caption the spare width, which pushes the children added
            // later, with factor 0, to the right edge. The caption is the panel's first direct
            // label, and Caption and SetCaption rely on that to find it.
            layout->addWidget(caption, 1);
            return panel;
        }
        case ControlKind::Group: {
            auto* group = new QGroupBox(Text(row.text), parent);
            // The grid chosen here needs the "columns" property that BuildForm sets under the same
            // condition; without it Place would fill a single column.
            if (row.columns > 0) {
                new QGridLayout(group);
            } else {
                new QVBoxLayout(group);
            }
            return group;
        }
        case ControlKind::Row: {
            auto* box = new QWidget(parent);
            auto* layout = new QHBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            return box;
        }
        case ControlKind::Column: {
            auto* box = new QWidget(parent);
            auto* layout = new QVBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            return box;
        }
        case ControlKind::Label:
            return new QLabel(Text(row.text), parent);
        case ControlKind::HiddenLabel: {
            auto* label = new QLabel(Text(row.text), parent);
            // Hidden explicitly, so showing the page does not show the label along with its other
            // children.
            label->setVisible(false);
            return label;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(Text(row.text), parent);
        case ControlKind::ComboBox: {
            auto* list = new QComboBox(parent);
            list->addItems(ItemsOf(row));
            // The size hint follows the items, so a list whose items a variant replaces is
            // measured again.
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            return list;
        }
        case ControlKind::Edit:
        case ControlKind::ReadOnlyEdit: {
            auto* edit = new QLineEdit(Text(row.text), parent);
            // For edits this field is a maximum length; 0 keeps Qt's own limit. A longer initial
            // text is cut to the limit.
            if (row.columns > 0) {
                edit->setMaxLength(row.columns);
            }
            edit->setReadOnly(row.kind == ControlKind::ReadOnlyEdit);
            return edit;
        }
        case ControlKind::SpinBox: {
            auto* spin = new QSpinBox(parent);
            spin->setRange(row.minimum, row.maximum);
            return spin;
        }
        case ControlKind::TimeEdit: {
            auto* time = new QTimeEdit(parent);
            time->setDisplayFormat(QStringLiteral("HH:mm"));
            return time;
        }
        case ControlKind::Tree: {
            auto* tree = new QTreeWidget(parent);
            tree->setHeaderHidden(true);
            tree->setRootIsDecorated(false);
            tree->setColumnCount(1);
            for (const QString& text : ItemsOf(row)) {
                new QTreeWidgetItem(tree, QStringList{text});
            }
            return tree;
        }
        case ControlKind::Button:
            return new QPushButton(Text(row.text), parent);
        case ControlKind::Stretch:
            return nullptr;
        case ControlKind::RadioButton:
            return new QRadioButton(Text(row.text), parent);
        case ControlKind::Grid: {
            auto* box = new QWidget(parent);
            auto* layout = new QGridLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            return box;
        }
    }
    return nullptr;
}

// A tab widget is tested by type because it manages its pages without a layout of its own. A plain
// label or edit fails both tests, so rows naming it as parent land on the page.
bool HoldsChildren(const QWidget* widget) {
    return widget->layout() != nullptr || qobject_cast<const QTabWidget*>(widget) != nullptr;
}

// Adds the child as a tab, a grid cell or a box entry, depending on the container. `index` counts
// the rows placed in this container so far and matters only to grids.
void Place(QWidget* container, QWidget* child, const ControlDecl& row, int index) {
    if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        if (child != nullptr) {
            tabs->addTab(child, Text(row.text));
        }
        return;
    }
    QLayout* layout = container->layout();
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // A missing property reads as 0 and is raised to 1, which also keeps the division below
        // valid. With 3 columns, index 4 goes to row 1, column 1.
        const int columns = std::max(1, container->property("columns").toInt());
        // A stretch adds nothing to a grid but has used up its index, so it leaves an empty cell.
        if (child != nullptr) {
            grid->addWidget(child, index / columns, index % columns);
        }
        return;
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (box == nullptr) {
        return;
    }
    if (child == nullptr) {
        box->addStretch(1);
    } else {
        box->addWidget(child);
    }
}

}  // namespace

// A container's row must come before the rows of its children. `name`, `parent` and `hint` are
// read at their first character, so they must be empty strings rather than null.
void BuildForm(QWidget* page, std::span<const ControlDecl> controls) {
    if (page->layout() == nullptr) {
        new QVBoxLayout(page);
    }
    std::map<std::string, QWidget*> built;
    std::map<QWidget*, int> placed;
    for (const ControlDecl& row : controls) {
        QWidget* container = page;
        if (row.parent[0] != '\0') {
            // The lookup covers this call's rows, not widgets already on the page. A parent that
            // is unknown, comes later or cannot hold children leaves the page itself as container.
            const auto found = built.find(row.parent);
            if (found != built.end() && HoldsChildren(found->second)) {
                container = found->second;
            }
        }
        QWidget* widget = Create(row, container);
        if (widget != nullptr) {
            if (ShowsCaption(row.kind)) {
                KeepCaptionWhole(widget);
            }
            widget->setObjectName(Text(row.name));
            // Without a tag the property stays unset, which TagOf reports as kNoTag.
            if (row.tag != kNoTag) {
                widget->setProperty("Tag", row.tag);
            }
            if (row.hint[0] != '\0') {
                widget->setToolTip(Text(row.hint));
            }
            if (row.disabled) {
                widget->setEnabled(false);
            }
            if (row.kind == ControlKind::RadioButton) {
                // The first radio button in a container creates the group and the later ones join
                // it, so buttons in different containers do not exclude each other. The tag serves
                // as the id CheckRadio looks up; Qt replaces an id of -1 with one of its own, so
                // that value cannot be used as a tag here.
                QButtonGroup* buttons = RadioButtonsOf(container);
                if (buttons == nullptr) {
                    buttons = new QButtonGroup(container);
                }
                buttons->addButton(static_cast<QRadioButton*>(widget), row.tag);
            }
            if ((row.kind == ControlKind::Group || row.kind == ControlKind::Grid) &&
                row.columns > 0) {
                widget->setProperty("columns", row.columns);
            }
            // An anonymous container is not recorded, so no row can name it as parent. If a name
            // occurs twice, rows after the second go to the later widget.
            if (row.name[0] != '\0') {
                built[row.name] = widget;
            }
        }
        // A hidden label joins no layout and uses no index, so it does not shift the cells of a
        // grid.
        if (row.kind != ControlKind::HiddenLabel) {
            Place(container, widget, row, placed[container]++);
        }
    }
}

// The search stops at direct children, so a group belonging to a nested container is not mistaken
// for this one's. Null when the container has no radio buttons.
QButtonGroup* RadioButtonsOf(const QWidget* container) {
    return container != nullptr
               ? container->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// Checks the button with this id; the exclusive group then unchecks the previous one. An id
// without a button leaves the whole group unchecked.
void CheckRadio(QButtonGroup* buttons, int id) {
    if (buttons == nullptr) {
        return;
    }
    if (QAbstractButton* button = buttons->button(id)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    buttons->setExclusive(false);
    for (QAbstractButton* button : buttons->buttons()) {
        button->setChecked(false);
    }
    // Exclusivity must come back after the clearing, or later clicks could leave several buttons
    // checked.
    buttons->setExclusive(true);
}

// The order of the steps matters. Removal comes first, so later steps do not find removed
// controls; replacement items come after the item counts, so they are not cut; renames come last,
// so the other tables use the names from before the renaming.
void ApplyVariant(QWidget* page, const FormVariant& variant) {
    // Step tables may name what the variant removes; the page remembers the names.
    QStringList removed = page->property("kitRemovedControls").toStringList();
    for (const std::string& name : variant.absent) {
        QWidget* control = page->findChild<QWidget*>(QString::fromStdString(name));
        // The name is recorded even when no such control was found, and it is added to what
        // earlier variants left in the list.
        removed.append(QString::fromStdString(name));
        if (control != nullptr) {
            // Deleting the control destroys its descendants too, so their names have to be
            // collected beforehand.
            for (const QObject* child : control->findChildren<QObject*>()) {
                if (!child->objectName().isEmpty()) {
                    removed.append(child->objectName());
                }
            }
        }
        delete control;
    }
    page->setProperty("kitRemovedControls", removed);
    for (const auto& [name, count] : variant.itemCounts) {
        QObject* control = page->findChild<QObject*>(QString::fromStdString(name));
        if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
            // Deleting an item takes it out of the tree, which is what lowers the count and ends
            // the loop. Working from the end keeps the first items.
            while (tree->topLevelItemCount() > count) {
                delete tree->topLevelItem(tree->topLevelItemCount() - 1);
            }
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            while (list->count() > count) {
                list->removeItem(list->count() - 1);
            }
        }
    }
    for (const auto& [name, texts] : variant.items) {
        if (auto* list = page->findChild<QComboBox*>(QString::fromStdString(name))) {
            const int selected = list->currentIndex();
            list->clear();
            for (const std::string& text : texts) {
                list->addItem(QString::fromStdString(text));
            }
            // Clearing drops the selection and adding to an empty list selects the first item, so
            // the old index is put back. Index 3 survives if five texts were added, but becomes
            // -1, no selection, if there are two.
            list->setCurrentIndex(selected < list->count() ? selected : -1);
        }
    }
    for (const auto& [name, text] : variant.captions) {
        if (auto* control = page->findChild<QWidget*>(QString::fromStdString(name))) {
            SetCaption(control, QString::fromStdString(text));
        }
    }
    for (const auto& [name, range] : variant.ranges) {
        if (auto* spin = page->findChild<QSpinBox*>(QString::fromStdString(name))) {
            spin->setRange(range.first, range.second);
        }
    }
    for (const auto& [name, tag] : variant.tags) {
        if (auto* control = page->findChild<QObject*>(QString::fromStdString(name))) {
            control->setProperty("Tag", tag);
        }
    }
    for (const auto& [name, renamed] : variant.renames) {
        if (auto* control = page->findChild<QObject*>(QString::fromStdString(name))) {
            control->setObjectName(QString::fromStdString(renamed));
        }
    }
}

// The final branch serves headings, whose caption is a direct child label. Null, or a control
// without a caption, gives an empty string.
QString Caption(const QWidget* control) {
    if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (control != nullptr) {
        if (auto* label = control->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            return label->text();
        }
    }
    return QString();
}

// Tests the kinds in the same order as Caption, so a text set here is read back from the same
// place; a new kind has to be added to both.
void SetCaption(QWidget* control, const QString& text) {
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (control != nullptr) {
        if (auto* caption = control->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            caption->setText(text);
        }
    }
}

int32_t TagOf(const QObject* control) {
    const QVariant tag = control != nullptr ? control->property("Tag") : QVariant();
    return tag.isValid() ? tag.toInt() : kNoTag;
}

// Qt sets this attribute when the widget itself is disabled, not when an ancestor is. A control on
// a disabled page therefore still counts as enabled here, where isEnabled() would say no.
bool OwnEnabled(const QWidget* control) {
    return control != nullptr && !control->testAttribute(Qt::WA_ForceDisabled);
}

namespace {

// Lives with the label; follows every change of the control's enabled state.
class EnabledFollower : public QObject {
public:
    // Being a child of the label, the follower is deleted with it, and Qt then drops the event
    // filter from the control.
    EnabledFollower(QWidget* label, QWidget* control) : QObject(label), label_(label) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            // The cast holds because the filter is installed on a QWidget and nothing else.
            label_->setEnabled(OwnEnabled(static_cast<QWidget*>(watched)));
        }
        // False lets the event go on to the control, which needs it to repaint.
        return false;
    }

private:
    QWidget* label_;
};

}  // namespace

void LabelFollows(QWidget* label, QWidget* control) {
    if (label == nullptr || control == nullptr) {
        return;
    }
    // The filter reports later changes only, so the present state is copied first.
    label->setEnabled(OwnEnabled(control));
    new EnabledFollower(label, control);
}

}  // namespace corvane::plugin::forms
