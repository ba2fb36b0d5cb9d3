// A page over an image whose every byte differs from its neighbours: what each item of its trees
// shows, and the image a store leaves, so a change to how the page reads or writes shows up as a
// changed control or byte rather than passing over bytes that happen to be zero.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace corvane::testing {

// No two neighbouring bytes alike, and every value in every run of 256.
inline void FillVaried(uint8_t* image, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        image[i] = uint8_t(i * 151 + 7);
    }
}

// One line a named control: its kind, what it shows and whether it is enabled.
inline std::string ShownValues(const QWidget* page) {
    std::map<QString, QString> lines;
    for (const QWidget* control : page->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
            continue;
        }
        QString shown;
        if (const auto* list = qobject_cast<const QComboBox*>(control)) {
            shown = QStringLiteral("list %1 '%2' '%3'")
                        .arg(list->currentIndex())
                        .arg(list->currentText(), list->placeholderText());
        } else if (const auto* box = qobject_cast<const QAbstractButton*>(control);
                   box != nullptr && box->isCheckable()) {
            shown = QStringLiteral("box %1").arg(box->isChecked());
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(control)) {
            shown = QStringLiteral("spin %1").arg(spin->value());
        } else if (const auto* time = qobject_cast<const QTimeEdit*>(control)) {
            shown = QStringLiteral("time ") + time->time().toString(QStringLiteral("HH:mm"));
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            shown = QStringLiteral("edit '%1'").arg(edit->text());
        } else {
            continue;
        }
        lines[name] = shown + (control->isEnabled() ? QString() : QStringLiteral(" greyed"));
    }
    std::string text;
    for (const auto& [name, shown] : lines) {
        text += (name + QLatin1Char(' ') + shown + QLatin1Char('\n')).toStdString();
    }
    return text;
}

// What the page shows for every item of each tree in turn, selected as a user would (the item
// left is stored, the new one loaded).
template <typename Select>
std::vector<std::string> ShownItems(const QWidget* page, const std::vector<const char*>& trees,
                                    const Select& select) {
    std::vector<std::string> shown;
    for (const char* name : trees) {
        const auto* tree = page->findChild<QTreeWidget*>(QLatin1String(name));
        for (int i = 0; tree != nullptr && i < tree->topLevelItemCount(); ++i) {
            select(name, i);
            shown.push_back(std::string(name) + " " + std::to_string(i) + "\n" + ShownValues(page));
        }
    }
    return shown;
}

}  // namespace corvane::testing
