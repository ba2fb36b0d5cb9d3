/*
 * Shows a message box through Qt's own dialog and translates between answer identifiers and Qt
 * buttons. DescribeMessageBox turns the flags into a layout of icon, buttons, default and close
 * answer; the box is built from that, run modally, and the clicked button is mapped back to its
 * answer.
 */
#include "common/gui/defaultmessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <utility>
#include <vector>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxlayout.h"

namespace corvane::gui {
namespace {

constexpr std::array<std::pair<int32_t, QMessageBox::StandardButton>, 7> kButtons = {{
    {IDOK, QMessageBox::Ok},
    {IDCANCEL, QMessageBox::Cancel},
    {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry},
    {IDIGNORE, QMessageBox::Ignore},
    {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
}};

QMessageBox::StandardButton StandardButtonFor(int32_t answer) {
    for (const auto& [id, button] : kButtons) {
        if (id == answer) {
            return button;
        }
    }
    // An answer outside the table is shown as an OK button; the caller still returns the answer it
    // paired with that button.
    return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::Error:
            return QMessageBox::Critical;
        case MessageBoxIcon::Question:
            return QMessageBox::Question;
        case MessageBoxIcon::Warning:
            return QMessageBox::Warning;
        case MessageBoxIcon::Information:
            return QMessageBox::Information;
        case MessageBoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

int32_t ShowDefaultMessageBox(const QString& text, const QString& caption, uint32_t flags) {
    // Widgets need a QApplication, so a plain QCoreApplication ends here as well.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return 0;
    }
    const MessageBoxLayout layout = DescribeMessageBox(flags);

    QMessageBox box;
    box.setTextFormat(Qt::PlainText);  // shown exactly as given, never as markup
    box.setText(text);
    box.setWindowTitle(caption);
    box.setIcon(QtIcon(layout.icon));

    // The box reports a click as a button pointer, so each button is kept with the answer it
    // stands for.
    std::vector<std::pair<QPushButton*, int32_t>> buttons;
    for (int32_t answer : layout.buttons) {
        QPushButton* button = box.addButton(StandardButtonFor(answer));
        buttons.emplace_back(button, answer);
        if (answer == layout.defaultButton) {
            box.setDefaultButton(button);
        }
        // Escape then acts as a click on this button and is answered by the loop after exec.
        if (answer == layout.closeAnswer) {
            box.setEscapeButton(button);
        }
    }

    box.exec();
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button) {
            return answer;
        }
    }
    // Reached when the clicked button is none of those added above.
    return layout.closeAnswer;
}

}  // namespace corvane::gui
