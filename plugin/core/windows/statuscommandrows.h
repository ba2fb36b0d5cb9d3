// A status window's command buttons as rows of data: a button's objectName (or a numbered family
// of them) and the window's handler, or the controller's operation, it runs. An exception that
// leaves a handler is shown in an error box.
#pragma once

#include <QPushButton>
#include <QString>
#include <cstddef>
#include <vector>

#include "plugin/core/forms/controllookup.h"
#include "plugin/core/windows/exceptiondisplay.h"

namespace corvane::plugin {

template <typename Window>
struct StatusCommandRow {
    const char* button;
    void (Window::*handler)();
};

// A family of buttons, its prefix followed by 1 to `count`; each runs the handler with itself.
template <typename Window>
struct StatusCommandFamily {
    const char* prefix;
    int count;
    void (Window::*handler)(QPushButton*);
};

// A button that runs one operation of the model's controller as the window runs its commands.
template <typename Commands>
struct StatusControllerRow {
    const char* button;
    void (*operation)(Commands& commands);
};

// Connects each row's button on `window` to `act(row)`; the buttons in row order. The rows must
// outlive the window.
template <typename Row, std::size_t N, typename Act>
std::vector<QPushButton*> ConnectStatusRows(QWidget* window, const Row (&rows)[N], Act act) {
    std::vector<QPushButton*> buttons;
    for (const Row& row : rows) {
        QPushButton* button = forms::FindControl<QPushButton>(window, row.button);
        QObject::connect(button, &QPushButton::clicked, window,
                         [act, &row] { RunReportingExceptions([&] { act(row); }); });
        buttons.push_back(button);
    }
    return buttons;
}

// Connects each row's button on `window` to its handler; the buttons in row order.
template <typename Window, std::size_t N>
std::vector<QPushButton*> ConnectStatusCommands(Window* window,
                                                const StatusCommandRow<Window> (&rows)[N]) {
    return ConnectStatusRows(
        window, rows, [window](const StatusCommandRow<Window>& row) { (window->*row.handler)(); });
}

// Connects each row's button on `window` to its operation, run through `run(operation)`.
template <typename Commands, std::size_t N, typename Run>
std::vector<QPushButton*> ConnectStatusOperations(QWidget* window,
                                                  const StatusControllerRow<Commands> (&rows)[N],
                                                  Run run) {
    return ConnectStatusRows(
        window, rows, [run](const StatusControllerRow<Commands>& row) { run(row.operation); });
}

// Connects every member of each family on `window`; the buttons family by family, in order.
template <typename Window, std::size_t N>
std::vector<QPushButton*> ConnectStatusFamilies(Window* window,
                                                const StatusCommandFamily<Window> (&families)[N]) {
    std::vector<QPushButton*> buttons;
    for (const StatusCommandFamily<Window>& family : families) {
        for (int n = 1; n <= family.count; ++n) {
            QPushButton* button = forms::FindControl<QPushButton>(
                window, QString::fromLatin1(family.prefix) + QString::number(n));
            QObject::connect(button, &QPushButton::clicked, window,
                             [window, handler = family.handler, button] {
                                 RunReportingExceptions([&] { (window->*handler)(button); });
                             });
            buttons.push_back(button);
        }
    }
    return buttons;
}

}  // namespace corvane::plugin
