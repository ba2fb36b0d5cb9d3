/*
 * Holds the module's single state object and builds, frees and lends out what is in it. Attaching
 * creates the protocol layer; InitialiseGUIHelper then checks the host's record, copies the panel
 * image, builds the main window and fills the state around it, undoing its work if a step throws.
 * CloseGUI frees the GUI part in a fixed order, and the last detach runs it before the protocol
 * layer goes. Transfers and the progress callbacks look the state up on each call, so they follow
 * whichever GUI is open and cope with none.
 */
#include "plugin/core/adaptors/pluginmodule.h"

#include <QApplication>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "common/gui/messageboxsingleton.h"
#include "common/platform/clock.h"
#include "plugin/core/adaptors/eventlogreceive.h"
#include "plugin/core/adaptors/formeventlogadaptor.h"
#include "plugin/core/panelvalidator.h"

namespace corvane::plugin {

namespace {

// Null becomes an empty string. The text has to be zero-terminated, because no length is passed,
// and it is copied, so the host's buffer need not outlive the call.
QString Utf16Text(const char16_t* text) {
    return text == nullptr ? QString() : QString::fromUtf16(text);
}

// A null table or a count of 0 or less gives an empty list. A null entry inside the table becomes
// an empty key and keeps its place, so later keys do not shift.
QStringList PageKeys(const GUIInitRecord& record) {
    QStringList keys;
    for (int32_t i = 0; record.pageKeys != nullptr && i < record.pageKeyCount; ++i) {
        keys.append(Utf16Text(record.pageKeys[i]));
    }
    return keys;
}

// The size is tested first and || stops there, so a record too short for this layout is refused
// before its other fields are looked at. A longer record passes, but the version has to match
// exactly. Lengths of 0 are accepted; negative ones are not.
void CheckRecord(const GUIInitRecord& record) {
    if (record.size < sizeof(GUIInitRecord) || record.version != GUI_INIT_RECORD_VERSION) {
        throw std::invalid_argument("The initialisation record is not of this plug-in's kind.");
    }
    if (record.image == nullptr || record.imageLength < 0 || record.dorvoBlockLength < 0 ||
        record.skyra2BlockLength < 0) {
        throw std::invalid_argument("The initialisation record carries no panel image.");
    }
}

}  // namespace

PluginModule& Module() {
    // Never destroyed (the module stays mapped): at exit it would go after the libraries it loaded,
    // whose late detach would then touch their already destroyed state.
    static auto* const module = new PluginModule();
    return *module;
}

bool AttachModule(std::string_view model) noexcept {
    PluginModule& m = Module();
    return m.attaches.Attach(
        [&m, model] { m.protocol = std::make_unique<QORWrapper::CProtocolWrapper>(model); });
}

void DetachModule() noexcept {
    PluginModule& m = Module();
    m.attaches.Detach([&m] {
        // The GUI goes first because the boot-loader adaptor and the GUI manager were given raw
        // pointers to the protocol layer, which would dangle if it were deleted before them.
        CloseGUI();
        m.protocol.reset();
    });
}

namespace {

// The event-log window, built when the host first asks for it, over the build's record sizes and
// event tables; its reads run through the module's transfer operations.
std::unique_ptr<IEventLogForm> MakeEventLogAdaptor(const BuildProfile& profile,
                                                   const ModelKit& kit) {
    // The readers call Transfers() when a read runs and capture no pointers here, so a read uses
    // the module's state at that moment.
    FormAdaptors::FormEventLogAdaptor::Readers readers;
    readers.panel = [](IEventLogForm* form, bool extended) {
        return ReceivePanelEventLog(Transfers(), form, extended, platform::ModuleClock());
    };
    if (kit.readsDoorLogs) {
        readers.doors = [](IEventLogForm* form) {
            return ReceiveDorvoLog(Transfers(), form, platform::ModuleClock());
        };
    } else {
        readers.doors = [](IEventLogForm*) { return ReceiveNoDoorLog() != 0; };
    }
    auto adaptor = std::make_unique<FormAdaptors::FormEventLogAdaptor>(
        [] { return std::make_unique<eventlog::TfrmEventLogVela>(platform::ModuleClock()); },
        profile.panelEventRecordSize, profile.accessRecordSize, std::move(readers));
    adaptor->SelectEventTables(profile.rules.eventLayers, profile.panelEventRecordSize);
    return adaptor;
}

}  // namespace

void InitialiseGUIHelper(const GUIInitRecord& record, const BuildProfile& profile,
                         const ModelKit& kit) {
    PluginModule& m = Module();
    // Closing comes before the check, so a refused record still costs the host its open GUI. The
    // profile and kit pointers change only once the record has passed.
    CloseGUI();
    CheckRecord(record);
    // Only the addresses are kept, and CloseGUI does not clear them, so the profile and the kit
    // have to outlive the module's use of them.
    m.profile = &profile;
    m.kit = &kit;

    // A full receive writes up to the build's image end, so the working image is never shorter,
    // whatever the host's stored image holds.
    const int32_t workingLength = std::max(record.imageLength, profile.imageLength);
    // Both the buffer and the copy are one byte longer than the length says, so the host's image
    // must be readable for imageLength + 1 bytes. With a host image of 100 and a build length of
    // 256, the buffer has 257 bytes, 101 are copied and the other 156 stay zero.
    std::vector<uint8_t> image(std::size_t(workingLength) + 1, 0);
    std::memcpy(image.data(), record.image, std::size_t(record.imageLength) + 1);

    MainWindowInit init;
    init.parent = record.parent;
    init.grantedPageKeys = PageKeys(record);
    // Points into the local vector, so the address is good only until this function returns.
    init.image = image.data();
    init.imageLength = uint32_t(workingLength);
    init.dorvoBlock = record.dorvoBlock;
    // The cast relies on CheckRecord having refused negative lengths; -1 would become 4294967295
    // here.
    init.dorvoLength = uint32_t(record.dorvoBlockLength);
    init.skyra2Block = record.skyra2Block;
    init.skyra2Length = uint32_t(record.skyra2BlockLength);
    IPluginMainWindow* mainWindow = kit.mainWindow(init);
    // QPointer turns null by itself when the widget is destroyed, which lets the catch block below
    // delete it without knowing whether it is already gone.
    QPointer<QWidget> form = mainWindow->Window();
    try {
        const QString panelName = Utf16Text(record.panelName);
        FormFactoryContext context;
        // The status window lives and dies with the main window.
        context.application = form;
        context.rows = record.panelConfigRows;
        context.settings = record.formatSettings;
        context.accountHandler = record.accountHandler;
        context.account = record.account;
        context.hostSkyra2Block = record.skyra2Block;
        context.accessLevelHandler = record.dorvoLevelHandler;
        context.cardHandler = record.dorvoCardHandler;
        std::unique_ptr<IFormFactory> factory =
            kit.formFactory(panelName, context, form, kit.pages());
        // Thrown inside the try block, so the main window that already exists is deleted again.
        if (factory == nullptr) {
            throw std::invalid_argument("This plug-in has no pages for the panel \"" +
                                        panelName.toStdString() + "\".");
        }
        const QString version = QString::fromLatin1(profile.versionText);
        mainWindow->Setup(std::move(factory), version);

        m.handler = std::make_unique<CEepromDataHandler>(record.panelConfigRows, workingLength);
        m.hostHandler =
            std::make_unique<CEepromDataHandler>(record.panelConfigRows, record.imageLength);
        // Built when the user first asks for a firmware upgrade.
        m.bootLoader = std::make_unique<FormAdaptors::FormBootLoaderAdaptor>(
            panelName + QStringLiteral(" Panel Bootloader"), record.application, m.protocol.get(),
            BootloadProgressCallback);

        // Clears out what an earlier use may have left: CloseGUI returns early without a GUI
        // manager, and the catch block below does not release the validator.
        PanelValidator::Release();
        PanelValidator& validator = PanelValidator::Instance();
        validator.SetPanelVersion(profile.versionText);
        kit.panelTypes(validator);
        validator.SelectPanelType(panelName.toStdString(), profile.versionCompareLength);

        QORWrapper::CProtocolWrapper* protocol = m.protocol.get();
        m.gui = std::make_unique<FormAdaptors::FormAdaptor>(
            mainWindow, record.application, protocol,
            [protocol] {
                // The GUI can be initialised in a module that was never attached, in which case
                // the captured pointer is null.
                if (protocol != nullptr) {
                    protocol->AbortConnect();
                }
            },
            platform::ModuleClock());
        m.gui->LoadAllPages();
        m.gui->LoadDorvoPages();

        m.eventLog = MakeEventLogAdaptor(profile, kit);

        m.selector = std::make_shared<gui::NullLanguageSelector>();
        m.binder = std::make_shared<gui::LanguageBinder>(m.selector);
        gui::MessageBoxSingleton::Instance().SetLanguageSelector(m.selector);
    } catch (...) {
        // Nothing half-built stays in the host's panel.
        m.bootLoader.reset();
        m.gui.reset();
        m.eventLog.reset();
        m.handler.reset();
        m.hostHandler.reset();
        delete form.data();
        throw;
    }
}

void CloseGUI() {
    PluginModule& m = Module();
    // The GUI manager marks whether the GUI is open, so a second call in a row does nothing.
    if (m.gui == nullptr) {
        return;
    }
    m.bootLoader.reset();
    m.gui.reset();
    m.eventLog.reset();
    PanelValidator::Release();
    m.handler.reset();
    m.hostHandler.reset();
}

// Everything in the context is borrowed. The form and the handler are null without an open GUI,
// and a context must not be kept past CloseGUI.
TransferContext Transfers() {
    PluginModule& m = Module();
    TransferContext context;
    context.form = m.gui.get();
    context.handler = m.handler.get();
    context.protocol = m.protocol.get();
    context.profile = m.profile;
    context.partialRanges = m.kit != nullptr ? m.kit->partialRanges : nullptr;
    context.progress = TransferProgressCallback;
    return context;
}

uint8_t TransferProgressCallback(const char* text, int32_t position) {
    FormAdaptors::FormAdaptor* gui = Module().gui.get();
    // Answers 0 both when no GUI is open and when ReportProgress returns false; the caller cannot
    // tell the two apart.
    return gui != nullptr && gui->ReportProgress(text, position) ? 1 : 0;
}

void ConnectCallback(const char* text) {
    FormAdaptors::FormAdaptor* gui = Module().gui.get();
    if (gui != nullptr) {
        gui->ReportConnectProgress(text);
    }
}

uint8_t BootloadProgressCallback(int32_t packet, int32_t count) {
    FormAdaptors::FormBootLoaderAdaptor* adaptor = Module().bootLoader.get();
    return adaptor != nullptr && adaptor->UploadProgress(packet, count) ? 1 : 0;
}

}  // namespace corvane::plugin
