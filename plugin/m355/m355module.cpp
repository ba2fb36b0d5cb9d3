/*
 * Starts the plug-in's GUI from the host's record and keeps the few values that other parts ask
 * for later. Start-up closes the previous GUI, checks the record, builds the window and its
 * managers into the shared module object, and loads the pages last. A failure during the build
 * releases the window and managers and goes on to the caller. The mode, image length and
 * authentication time live in one state object behind the small accessors.
 */
#include "plugin/m355/m355module.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "common/gui/messageboxsingleton.h"
#include "common/platform/clock.h"
#include "plugin/core/adaptors/pluginmodule.h"
#include "plugin/m355/hexdigitimage.h"
#include "plugin/m355/m355eventlog.h"
#include "plugin/m355/m355mainwindow.h"
#include "plugin/pages/mseries/m35xsections.h"

namespace corvane::plugin::m355 {

namespace {

// The initial values are what the accessors answer before the first start-up or authentication.
// The time point is not atomic, unlike the two fields above it, so it must stay on one thread.
struct M355State {
    std::atomic<bool> firmware100{false};
    std::atomic<uint32_t> hostImageLength{uint32_t(kImageLength)};
    std::chrono::system_clock::time_point authenticated{};
};

// A function-local static is built on first use, so no caller can reach it before its
// initialisation.
M355State& State() {
    static M355State state;
    return state;
}

// A null key array gives an empty list whatever the count says, as does a count of zero or less.
// Each key must end in a NUL, and its text is copied into the list.
QStringList PageKeys(const GUIInitRecord& record) {
    QStringList keys;
    for (int32_t i = 0; record.pageKeys != nullptr && i < record.pageKeyCount; ++i) {
        keys.append(QString::fromUtf16(record.pageKeys[i]));
    }
    return keys;
}

// A larger record passes, since its known fields still fit, but the version must match exactly.
// The length is checked for sign because it is later cast to unsigned, where -1 would become
// 4294967295.
void CheckRecord(const GUIInitRecord& record) {
    if (record.size < sizeof(GUIInitRecord) || record.version != GUI_INIT_RECORD_VERSION) {
        throw std::invalid_argument("The initialisation record is not of this plug-in's kind.");
    }
    if (record.imageLength < 0) {
        throw std::invalid_argument("The initialisation record's image length is negative.");
    }
}

}  // namespace

void InitialiseM355GUI(const GUIInitRecord& record) {
    PluginModule& m = Module();
    // Closing comes before the check, so a rejected record still leaves the previous GUI closed.
    CloseGUI();
    CheckRecord(record);

    MainWindowInit init;
    init.parent = record.parent;
    init.grantedPageKeys = PageKeys(record);
    init.image = record.image;
    init.imageLength = uint32_t(record.imageLength);
    // Each page is built when its button is first clicked.
    init.pageSectionKeys = &mseries::M35xPageSectionKeys();
    common::FormatSettings settings;
    if (record.formatSettings != nullptr) {
        settings = *record.formatSettings;
    }
    FormFactoryContext context;
    context.rows = record.panelConfigRows;
    context.accountHandler = record.accountHandler;
    context.account = record.account;
    MSeriesMainWindow* mainWindow = CreateM355MainWindow(init, settings, context);
    // QPointer turns null when the window is destroyed elsewhere. The failure path can therefore
    // delete it after resetting the managers without freeing it twice.
    QPointer<QWidget> form = mainWindow;
    try {
        QORWrapper::CProtocolWrapper* protocol = m.protocol.get();
        // The status window goes with the main window, so nothing of this module outlives it;
        // it is built when the user first asks for the panel's status.
        mainWindow->Setup(CreateM355FormFactory(mainWindow, protocol), QStringLiteral("1.02"));
        State().firmware100 = record.firmware100Mode != 0;
        State().hostImageLength = uint32_t(record.imageLength);

        // The callback keeps its own copy of the protocol pointer taken above, and does nothing
        // when that is null.
        m.gui = std::make_unique<FormAdaptors::FormAdaptor>(
            mainWindow, record.application, protocol,
            [protocol] {
                if (protocol != nullptr) {
                    protocol->AbortConnect();
                }
            },
            platform::ModuleClock());
        m.eventLog = MakeM355EventLog(record);

        m.selector = std::make_shared<gui::NullLanguageSelector>();
        m.binder = std::make_shared<gui::LanguageBinder>(m.selector);
        gui::MessageBoxSingleton::Instance().SetLanguageSelector(m.selector);
        // Loading waits until the managers and the language selector are in place. It stays inside
        // the try block, so a failed load also undoes the build.
        m.gui->LoadAllPages();
    } catch (...) {
        m.gui.reset();
        m.eventLog.reset();
        delete form.data();
        throw;
    }
}

bool Firmware100Mode() {
    return State().firmware100;
}

uint32_t HostImageLength() {
    return State().hostImageLength;
}

std::chrono::system_clock::time_point AuthenticationTime() {
    return State().authenticated;
}

void SetAuthenticationTime(std::chrono::system_clock::time_point time) {
    State().authenticated = time;
}

}  // namespace corvane::plugin::m355
