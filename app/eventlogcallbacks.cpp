/*
 * Lets callers that can only hold plain function pointers reach the main window, through one
 * pointer shared by the three callbacks. Each runs its body under RunGuarded and returns early
 * while something it needs is absent. The two storing callbacks pass the session's event-log
 * handler and the open account's Seq to the event-log store and report a failed outcome; the third
 * hands its list to the window for printing.
 */
#include "app/eventlogcallbacks.h"

#include <QString>
#include <QTreeWidget>

#include "app/eventlogstore.h"
#include "app/formmain.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"

namespace corvane::app {
namespace {

// Not owned and not locked: it must be set back to null before the window is destroyed, because
// the null tests below cannot detect a dangling pointer.
TfrmMain* g_window = nullptr;

// The callbacks' signatures are the plug-in's to rely on.
[[maybe_unused]] constexpr ::StoreEventsCallback kStoreEvents = &StoreEventsCallback;
// Nothing reads these constants; their initialisation stops compiling when a function no longer
// matches its callback type.
[[maybe_unused]] constexpr ::LoadDoorEventsCallback kLoadDoorEvents = &LoadDoorEventsCallback;
[[maybe_unused]] constexpr ::PrintListCallback kPrintList = &PrintListCallback;

void ReportStoreFailure(const StoreOutcome& outcome) {
    if (outcome.ok) {
        return;
    }
    gui::MessageBoxSingleton::Instance().Show(
        QStringLiteral("The events could not be stored in the database, nothing was saved.\n\n") +
            QString::fromUtf8(outcome.error.c_str()),
        QStringLiteral("Error"), MB_ICONERROR);
}

}  // namespace

void SetEventLogCallbackWindow(TfrmMain* window) {
    g_window = window;
}

TfrmMain* EventLogCallbackWindow() {
    return g_window;
}

void StoreEventsCallback() {
    // Runs inside the plug-in's code: no exception may travel back through it.
    RunGuarded([] {
        if (g_window == nullptr || g_window->Session() == nullptr) {
            return;
        }
        ReportStoreFailure(StorePanelEvents(g_window->Session()->Handlers().eventLog,
                                            g_window->AccountState().OpenAccount.Seq));
    });
}

void LoadDoorEventsCallback(uint8_t door1, uint8_t door2, uint8_t door3, uint8_t door4,
                            uint8_t door5, uint8_t door6, uint8_t door7, uint8_t door8) {
    // Runs inside the plug-in's code: no exception may travel back through it.
    RunGuarded([=] {
        if (g_window == nullptr || g_window->Session() == nullptr) {
            return;
        }
        // Any non-zero byte chooses a door, and door 1 takes index 0: door3 = 1 alone sets only
        // doors[2].
        const std::array<bool, 8> doors{door1 != 0, door2 != 0, door3 != 0, door4 != 0,
                                        door5 != 0, door6 != 0, door7 != 0, door8 != 0};
        ReportStoreFailure(LoadDoorEvents(g_window->Session()->Handlers().eventLog,
                                          g_window->AccountState().OpenAccount.Seq, doors));
    });
}

void PrintListCallback(const char* title, const char* subtitle, QTreeWidget* list) {
    // Runs inside the plug-in's code: no exception may travel back through it.
    RunGuarded([=] {
        if (g_window == nullptr || list == nullptr) {
            return;
        }
        // A missing title or subtitle is passed on as empty text, whereas a missing list has
        // already ended the call.
        g_window->PrintListView(QString::fromUtf8(title != nullptr ? title : ""),
                                QString::fromUtf8(subtitle != nullptr ? subtitle : ""), *list);
    });
}

}  // namespace corvane::app
