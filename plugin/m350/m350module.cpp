/*
 * Starts the plug-in's GUI from the host's record and keeps the time of the last authentication.
 * InitialiseM350GUI closes any earlier GUI, checks the record, builds the window, and then fills
 * the shared module with the GUI manager, language objects and event log. The order matters, since
 * the GUI manager needs the window and loads all pages before the event log is made.
 */
#include "plugin/m350/m350module.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <stdexcept>

#include "common/gui/messageboxsingleton.h"
#include "common/platform/clock.h"
#include "plugin/core/adaptors/pluginmodule.h"
#include "plugin/m350/m350eventlog.h"
#include "plugin/m350/m350mainwindow.h"

namespace corvane::plugin::m350 {

namespace {

// The static is set up on first use, and its value-initialised time is the clock's epoch.
std::chrono::system_clock::time_point& DownloadTimeSlot() {
    static std::chrono::system_clock::time_point time{};
    return time;
}

// A null key array gives an empty list, whatever the count says. Each key has to end in a zero
// character, because fromUtf16 is given no length.
QStringList PageKeys(const GUIInitRecord& record) {
    QStringList keys;
    for (int32_t i = 0; record.pageKeys != nullptr && i < record.pageKeyCount; ++i) {
        keys.append(QString::fromUtf16(record.pageKeys[i]));
    }
    return keys;
}

}  // namespace

void InitialiseM350GUI(const GUIInitRecord& record) {
    PluginModule& m = Module();
    // The close comes before the checks, so a rejected record still leaves the previous GUI
    // closed.
    CloseGUI();
    // A record larger than this structure is accepted, but its version must match exactly.
    if (record.size < sizeof(GUIInitRecord) || record.version != GUI_INIT_RECORD_VERSION) {
        throw std::invalid_argument("The initialisation record is not of this plug-in's kind.");
    }
    // The sign is tested before the cast below, which would turn -1 into 4294967295. A length of
    // zero passes.
    if (record.image == nullptr || record.imageLength < 0) {
        throw std::invalid_argument("The initialisation record carries no panel image.");
    }
    MainWindowInit init;
    init.parent = record.parent;
    init.grantedPageKeys = PageKeys(record);
    init.image = record.image;
    init.imageLength = uint32_t(record.imageLength);
    // Each page is built when its button is first clicked.
    init.pageSectionKeys = &M350PageSectionKeys();
    FormFactoryContext context;
    context.rows = record.panelConfigRows;
    context.accountHandler = record.accountHandler;
    context.account = record.account;
    MSeriesMainWindow* mainWindow = CreateM350MainWindow(init, common::FormatSettings{}, context);
    // QPointer turns null when the window is destroyed, so the clean-up below can tell whether
    // resetting the GUI manager has already deleted it. Deleting a null pointer then does nothing.
    QPointer<QWidget> form = mainWindow;
    try {
        mainWindow->Setup(nullptr, QStringLiteral("1.04"));
        QORWrapper::CProtocolWrapper* protocol = m.protocol.get();
        m.gui = std::make_unique<FormAdaptors::FormAdaptor>(
            mainWindow, record.application, protocol,
            [protocol] {
                if (protocol != nullptr) {
                    protocol->AbortConnect();
                }
            },
            platform::ModuleClock());
        m.selector = std::make_shared<gui::NullLanguageSelector>();
        m.binder = std::make_shared<gui::LanguageBinder>(m.selector);
        gui::MessageBoxSingleton::Instance().SetLanguageSelector(m.selector);
        m.gui->LoadAllPages();
        m.eventLog = MakeM350EventLog(platform::ModuleClock());
    } catch (...) {
        // The event log goes first, in the reverse of the order of creation.
        m.eventLog.reset();
        m.gui.reset();
        delete form.data();
        throw;
    }
}

std::chrono::system_clock::time_point DownloadTime() {
    return DownloadTimeSlot();
}

void SetDownloadTime(std::chrono::system_clock::time_point time) {
    DownloadTimeSlot() = time;
}

}  // namespace corvane::plugin::m350
