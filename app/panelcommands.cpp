/*
 * Carries out the panel commands of the main window on the open account through its plug-in. A
 * connect attempt runs in fixed steps: choose the link, open it, authenticate, identify the panel,
 * start the watchdog; from the moment the link is open, a failed step closes it through
 * DisconnectFromPanel. Boxes and plug-in calls process events, so commands and lost-link reports
 * can arrive in the middle of another one. The flags linkOpen_, disconnecting_ and
 * askingBeforeDisconnect_ and the parked report in pendingLostLink_ keep these from closing one
 * link twice.
 */
#include "app/panelcommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "abi/dialstring.h"
#include "app/audittrail.h"
#include "app/eventlogcallbacks.h"
#include "app/formconnect.h"
#include "app/formsetpaneltime.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/qfieldtext.h"

namespace corvane::app {

// How a failed step is reported: message box, status line, audit text.
struct ConnectFailure {
    const char* message;
    const char* caption;
    const char* status;  // null: none
    const char* audit;
};

namespace {

// The answers of the plug-in's ConnectPanel that OpenLink tells apart. An answer outside them ends
// the attempt without a box and without a link counted as open.
inline constexpr int32_t kConnectOk = 0;
inline constexpr int32_t kConnectPortFailed = 1;
inline constexpr int32_t kConnectModemFailed = 2;
inline constexpr int32_t kConnectModemNoAnswer = 3;
inline constexpr int32_t kConnectCancelled = -1;

// The answers of the plug-in's Authenticate. Here an unknown answer still closes the link, because
// the link was opened before the question.
inline constexpr int32_t kAuthAccepted = 0;
inline constexpr int32_t kAuthRefused = 1;
inline constexpr int32_t kAuthNoReply = 2;
inline constexpr int32_t kAuthLocked = 3;
inline constexpr int32_t kAuthInstallerBusy = 4;

// How long the last status text stays readable before FinishConnectAttempt hides the status
// display.
inline constexpr platform::Milliseconds kConnectStatusLinger{500};

constexpr ConnectFailure kPortFailure{
    "Could not connect to panel, there was an issue connecting to the selected com port. Please "
    "ensure the selected com port exists and is not in use by another application.",
    "Connect Failed", "Panel communication error.", "Connection to panel failed (Comms failed) "};
// Serves two answers of ConnectPanel: the modem that failed and the modem that got no answer.
constexpr ConnectFailure kModemFailure{
    "Could not connect to panel, the modem was unable to successfully dial the panel. Please "
    "ensure the modem is switched on and connected to a telephone line that is not in use, and "
    "that the telephone number being dialled has an alarm panel ready to pick up on the other "
    "end.",
    "Connect Failed", "Modem communication error.",
    "Connection to panel failed (modem connect failed) "};
// Has no status text: SetUpCloudDestination reports this failure itself and writes the audit line
// before it shows the box.
constexpr ConnectFailure kCloudFailure{
    "The NUBO destination could not be setup, make sure the NUBO modem is connected to the "
    "computer and has established a connection to the network then try again.",
    "NUBO Setup Failed", nullptr, "Setting up of NUBO destination failed"};
constexpr ConnectFailure kIdentityFailure{
    "Could not retrieve panel ID from the panel, reconnect and try again.", "Get panel ID Failed",
    "Cannot retrieve the panel ID.", "Connection to panel failed (Get Panel ID failed) "};
constexpr ConnectFailure kAuthFailure{
    "Could not authenticate the connection, make sure the download and installer codes are "
    "correct and try again.",
    "Authentication Failed", "Panel authentication failed.",
    "Connection to panel failed (Auth failed) "};
constexpr ConnectFailure kNoReplyFailure{
    "Could not authenticate with the panel, the panel did not respond in time, or responded in a "
    "manner that was not expected. Check that the panel is connected and that it is the correct "
    "panel type then try again.",
    "Connect Failed", "Panel returned unexpected response.",
    "Connection to panel failed (Unknown failure) "};
// Chosen by AuthenticateLink for panel "M355" with firmware "1.00" when no reply came. Its status
// is null, so the status line does not change until the box is closed.
constexpr ConnectFailure kOldM355NoReplyFailure{
    "Could not authenticate with the panel, the panel did not respond in time. Check that the "
    "panel is connected and that it is the correct panel type then try again.Please note, if the "
    "DARU355 panel was using a serial reporting cable before connecting the upload cable - Please "
    "follow these steps:\n\n1. Switch off the panel\n2. Connect an KVR USB Interface cable or "
    "download Serial interface\n3. Switch on the panel\n4. Connect to the panel with Corvane2",
    "Connect Failed.", nullptr, "Connection to panel failed (Unknown failure) "};
constexpr ConnectFailure kLockedFailure{
    "More than three invalid attempts have been made to made and the panel is now locked.\nThe "
    "lock out time is setup and can be anywhere from 1 second to 60 minutes.\nMake sure the "
    "download and installer codes are correct and try again later.",
    "Authentication Failed Causing Panel Lock",
    "Panel authentication failed, and the panel is now locked",
    "Connection to panel failed (Auth failed) and panel is now locked "};
constexpr ConnectFailure kBusyFailure{"An installer is busy on the panel, try again later.",
                                      "Installer Busy", "Installer is busy on the panel.",
                                      "Installer is busy on the panel "};

constexpr char kCommunicationError[] = "Panel communication error.";
constexpr char kInvalidImeiText[] =
    "NUBO connections require a valid IMEI number. Please set a valid IMEI number for this "
    "account and try again.";
constexpr char kInvalidTelephoneText[] =
    "The telephone number of this account is not valid. Please correct it and try again.";

// The text must end in a NUL, since no length is passed along.
QString Text16(const char16_t* text) {
    return QString::fromUtf16(text);
}

// An 8-bit text field, up to its first NUL or its end.
template <std::size_t N>
std::string Text8(const char (&field)[N]) {
    // The bound keeps the search inside the field when all N characters are used and no NUL
    // follows.
    return std::string(field, strnlen(field, N));
}

// The modem link dials the number as it stands: the protocol library's own rule.
bool IsValidTelephone(const std::string& number) {
    return dialstring::IsDialable(number);
}

// Fractions of a second are dropped, and the result is in the computer's local time zone, not in
// UTC.
PanelDateTime PanelDateTimeAt(std::chrono::system_clock::time_point wall) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(wall.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds);
    return MakePanelDateTime(local.time(), local.date());
}

// The record starts with a null callback and none of the connect steps sets it, so texts are
// dropped unless ConnectPanel has filled it in. A null text, as some failures have, is skipped
// too.
void Status(const PanelConnectionParams& params, const char* text) {
    if (params.progress != nullptr && text != nullptr) {
        params.progress(text);
    }
}

}  // namespace

// Runs waiting events at once, so handlers of other commands may run inside this call. Whatever a
// caller has read from the window or the account before it may be out of date afterwards.
void PanelCommands::ProcessMessages() {
    QCoreApplication::processEvents();
}

// Asks for exactly 15 characters from '0' to '9'. The plain range is narrower than QChar::isDigit,
// which also accepts digits of other scripts. The check digit is not verified.
bool PanelCommands::IsValidImei() const {
    const QString imei = Text16(account_.OpenAccount.IMEINumber);
    return imei.size() == 15 &&
           std::all_of(imei.begin(), imei.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Keeps the window busy for the whole attempt and ends it through FinishConnectAttempt on both
// ways out, normal and by exception. With `directOnly` the link is the bare one for the firmware
// upgrade.
void PanelCommands::ConnectToPanel(bool directOnly) {
    window_.SetBusy(true, true);
    window_.UpdateActions();
    ProcessMessages();
    try {
        // The retry runs nested inside this call and asks for the permission again. It always asks
        // for an ordinary link, which fits: a direct-only attempt is never authenticated, so it
        // cannot be refused and come here.
        if (RunConnectAttempt(directOnly)) {
            // A refused authentication: the user gets a fresh dialog before this one ends.
            Connect();
        }
    } catch (...) {
        // True as soon as the plug-in has opened a link, before the account is marked connected,
        // so an error in between also gets the link closed.
        if (linkOpen_) {
            try {
                DisconnectFromPanel(0);
            } catch (...) {
                // The first error is the one the user needs to see.
            }
        }
        FinishConnectAttempt();
        throw;
    }
    FinishConnectAttempt();
}

// The pause comes before the hiding, or the last status text would vanish unread. The busy state
// ends after both, and UpdateActions must follow it to show the commands for the new state.
void PanelCommands::FinishConnectAttempt() {
    ProcessMessages();
    ClockOf(window_.Environment()).Pause(kConnectStatusLinger);
    if (window_.Plugin() != nullptr) {
        window_.Plugin()->HideConnectStatus();
    }
    window_.SetBusy(false, false);
    window_.UpdateActions();
    ProcessMessages();
}

// The working data of one connect attempt, released when the attempt ends, whichever way.
struct PanelCommands::ConnectAttempt {
    explicit ConnectAttempt(bool onlyDirect) : directOnly(onlyDirect) {}
    bool directOnly;
    std::unique_ptr<TfrmConnect> dialog;
    bool cloud = false;
    // True for a cloud link as well: it needs no telephone number and uses the higher baud rate.
    bool direct = false;
    // The link's record points at the port text: both live as long as the attempt.
    std::string port;
    PanelConnectionParams params{};
};

// The result says whether to offer a new dialog, not whether the connection stands: success, a
// cancelled dialog and a failed identification all give false. Whoever needs the outcome reads the
// account's PanelConnected.
bool PanelCommands::RunConnectAttempt(bool directOnly) {
    ConnectAttempt attempt(directOnly);
    if (!ChooseLinkParameters(attempt) || !OpenLink(attempt)) {
        return false;
    }
    if (!AuthenticateLink(attempt)) {
        // Refused or unanswered: the link is closed and the user gets a fresh dialog.
        return true;
    }
    if (!IdentifyAndValidatePanel(attempt)) {
        return false;
    }
    // Started last, so a link that fails during the steps above is reported by the step itself and
    // not as a lost one.
    StartLinkWatchdog(attempt);
    return false;
}

// The box comes first and blocks until it is closed; status line and audit text follow. It leaves
// the link as it is, so a caller with an open one must still disconnect.
void PanelCommands::ReportConnectFailure(const ConnectAttempt& attempt,
                                         const ConnectFailure& failure) {
    window_.Show(QLatin1String(failure.message), QLatin1String(failure.caption), MB_ICONERROR);
    Status(attempt.params, failure.status);
    window_.LogAction(kUserLine,
                      AccountAuditText(QLatin1String(failure.audit), account_.OpenAccount));
}

// Fills the attempt from the dialog and the account. It gives false without a plug-in, for a
// cancelled dialog or for an invalid number, and no link has been opened by then.
bool PanelCommands::ChooseLinkParameters(ConnectAttempt& attempt) {
    account_.ConnectionType.clear();
    attempt.dialog = std::make_unique<TfrmConnect>(window_.DialogOwner(), SerialPortNames());
    TfrmConnect& dialog = *attempt.dialog;
    if (window_.Plugin() == nullptr) {
        return false;
    }
    // A direct-only attempt is offered neither modem nor cloud, so its list holds the direct link
    // at most.
    if (!attempt.directOnly && window_.Plugin()->SupportsModemConnection() != 0) {
        dialog.cbxDeviceList->addItem(QLatin1String(kModemLink));
    }
    if (window_.Plugin()->SupportsDirectConnection() != 0) {
        dialog.cbxDeviceList->addItem(QLatin1String(kDirectLink));
    }
    if (!attempt.directOnly && window_.Plugin()->SupportsNUBOConnection() != 0) {
        dialog.cbxDeviceList->addItem(QLatin1String(kCloudLink));
    }
    // The stored default is an index into the links offered now. With two links, 1 selects the
    // second, 2 is out of range and falls back to the first, and a negative value selects none.
    const int32_t defaultKind = account_.OpenAccount.DefaultConn;
    dialog.cbxDeviceList->setCurrentIndex(
        defaultKind < 0 ? -1 : (defaultKind < dialog.cbxDeviceList->count() ? defaultKind : 0));
    // Called by hand because a combo box makes its first added item current by itself, and setting
    // the same index again emits no change signal.
    dialog.cbxDeviceListChange();
    // The plug-in is tested again because the dialog ran its own event loop in the meantime.
    if (dialog.exec() != QDialog::Accepted || window_.Plugin() == nullptr) {
        return false;
    }

    // Copied into the attempt because params.port below keeps a bare pointer to the text; changing
    // the string after that would leave the pointer stale.
    attempt.port = dialog.cbxPortList->currentText().toStdString();
    account_.ConnectionType = dialog.cbxDeviceList->currentText();
    attempt.cloud = account_.ConnectionType == QLatin1String(kCloudLink);
    attempt.direct = attempt.directOnly || account_.ConnectionType == QLatin1String(kDirectLink) ||
                     attempt.cloud;
    if (attempt.cloud && !IsValidImei()) {
        window_.Show(QLatin1String(kInvalidImeiText), QStringLiteral("Invalid IMEI Number"),
                     MB_ICONERROR);
        ProcessMessages();
        return false;
    }
    const std::string telephone = Text16(account_.OpenAccount.PanelTelNo).toStdString();
    // A bad number stops a modem link alone. Over the other links it is simply left out of the
    // record further down.
    if (!attempt.direct && !IsValidTelephone(telephone)) {
        window_.Show(QLatin1String(kInvalidTelephoneText),
                     QStringLiteral("Invalid Telephone Number"), MB_ICONERROR);
        ProcessMessages();
        return false;
    }

    PanelConnectionParams& params = attempt.params;
    // Clearing the record first leaves the telephone length at 0 when the number is not dialable,
    // and removes whatever the record held before.
    params = PanelConnectionParams{};
    params.directLink = attempt.direct ? 1 : 0;
    params.slowLink = attempt.cloud ? 1 : 0;
    params.reserved = 0;
    account_.NuboExtended = false;
    params.port = attempt.port.c_str();
    params.baudRate = attempt.direct ? 19200 : 1200;
    if (IsValidTelephone(telephone)) {
        std::memcpy(params.telephone, telephone.data(), telephone.size());
        params.telephoneLength = static_cast<int32_t>(telephone.size());
    }
    // Zero rings stands for no double dialling, whatever the spin box shows.
    params.doubleDialRings = dialog.chkDoubleDial->isChecked() ? dialog.spnNumRings->value() : 0;
    params.directOnly = attempt.directOnly ? 1 : 0;
    return true;
}

// True means the link is open and, for a cloud link, its destination is set. After false no link
// is left open by the known answers.
bool PanelCommands::OpenLink(ConnectAttempt& attempt) {
    switch (window_.Plugin()->ConnectPanel(&attempt.params)) {
        case kConnectOk:
            break;
        // The port itself did not open, so there is no link to close and linkOpen_ stays false.
        case kConnectPortFailed:
            ReportConnectFailure(attempt, kPortFailure);
            return false;
        case kConnectModemFailed:
        case kConnectModemNoAnswer:
            // Set before the report, so an error thrown while the box is up still makes
            // ConnectToPanel close the link.
            linkOpen_ = true;
            ReportConnectFailure(attempt, kModemFailure);
            ProcessMessages();
            DisconnectFromPanel(0);
            return false;
        // The user's own cancelling gets no failure box, but the disconnection still writes its
        // audit line.
        case kConnectCancelled:
            DisconnectFromPanel(0);
            return false;
        default:
            return false;
    }
    // Set before the cloud step, which can throw while the link is already up.
    linkOpen_ = true;
    // Disconnect reads this to let the upgrade's link be closed without the connect permission;
    // MarkDisconnected takes it back.
    account_.DirectOnlyConnection = attempt.directOnly;
    return !attempt.cloud || SetUpCloudDestination(attempt);
}

bool PanelCommands::SetUpCloudDestination(ConnectAttempt& attempt) {
    Status(attempt.params, "Set up NUBO destination.");
    const std::string imei = Text16(account_.OpenAccount.IMEINumber).toStdString();
    // Zero means failure here, the reverse of ConnectPanel and Authenticate, where zero is
    // success.
    if (window_.Plugin()->SetupNUBODestination(imei.c_str()) == 0) {
        window_.LogAction(
            kUserLine, AccountAuditText(QLatin1String(kCloudFailure.audit), account_.OpenAccount));
        window_.Show(QLatin1String(kCloudFailure.message), QLatin1String(kCloudFailure.caption),
                     MB_ICONERROR);
        DisconnectFromPanel(0);
        ProcessMessages();
        return false;
    }
    Status(attempt.params, "NUBO destination set.");
    return true;
}

// Either marks the account connected and gives true, or reports, closes the link and gives false.
// A direct-only link skips the question and counts as accepted.
bool PanelCommands::AuthenticateLink(ConnectAttempt& attempt) {
    const std::string installerCode = Text16(account_.OpenAccount.InstallerCode).toStdString();
    const std::string downloadCode = Text16(account_.OpenAccount.DownloadCode).toStdString();
    int32_t authenticated = kAuthAccepted;
    // Drops the record of an earlier connection. Where Authenticate is skipped or supplies none,
    // the null makes StartLinkWatchdog do nothing.
    account_.KeepAlive = nullptr;
    if (!attempt.directOnly) {
        Status(attempt.params, "Authenticating with the panel.");
        authenticated = window_.Plugin()->Authenticate(downloadCode.c_str(), installerCode.c_str(),
                                                       &account_.KeepAlive);
    }
    if (authenticated != kAuthAccepted) {
        switch (authenticated) {
            case kAuthRefused:
                ReportConnectFailure(attempt, kAuthFailure);
                break;
            case kAuthNoReply: {
                const bool oldM355 = Text8(account_.OpenPanel.Name) == "M355" &&
                                     Text16(account_.OpenAccount.Firmware) == QLatin1String("1.00");
                const ConnectFailure& failure = oldM355 ? kOldM355NoReplyFailure : kNoReplyFailure;
                // Done step by step instead of through ReportConnectFailure, because the status
                // line gets one text before the box and the general communication error after it.
                Status(attempt.params, failure.status);
                window_.Show(QLatin1String(failure.message), QLatin1String(failure.caption),
                             MB_ICONERROR);
                Status(attempt.params, kCommunicationError);
                window_.LogAction(kUserLine, AccountAuditText(QLatin1String(failure.audit),
                                                              account_.OpenAccount));
                break;
            }
            case kAuthLocked:
                ReportConnectFailure(attempt, kLockedFailure);
                break;
            case kAuthInstallerBusy:
                ReportConnectFailure(attempt, kBusyFailure);
                break;
            default:
                // An answer outside the known ones still leaves an open link to close.
                break;
        }
        ProcessMessages();
        DisconnectFromPanel(0);
        return false;
    }

    Status(attempt.params, "Authentication successful.");
    // The account counts as connected from here on, before the panel is identified, so a later
    // failure must go through DisconnectFromPanel to take the state back.
    account_.MarkConnected();
    ProcessMessages();
    window_.LogAction(kUserLine, AccountAuditText(QStringLiteral("Connection to panel succeeded "),
                                                  account_.OpenAccount));
    return true;
}

// False means the link has been closed here. A plug-in that does not ask for identification, or a
// direct-only link, passes with keep-alive switched on and nothing compared.
bool PanelCommands::IdentifyAndValidatePanel(ConnectAttempt& attempt) {
    if (attempt.directOnly || window_.Plugin()->RequiresIdentification() != 1) {
        try {
            window_.Plugin()->ConnectedToPanel(0);
        } catch (...) {
            // Keep-alive that cannot be switched on is not worth ending the connection for.
        }
        return true;
    }
    PanelConnectionParams& params = attempt.params;
    Status(params, "Retrieving the panel ID for validation.");
    ProcessMessages();
    // Emptied first, so a failed read cannot leave the identity of the panel connected before.
    account_.Identity = PanelIdentity{};
    if (window_.Plugin()->GetPanelID(&account_.Identity) == 0) {
        ReportConnectFailure(attempt, kIdentityFailure);
        DisconnectFromPanel(0);
        ProcessMessages();
        return false;
    }
    Status(params, "Updating the account information with panel version.");
    ProcessMessages();
    // The version is the tail of the identity text. The length is bounded by what remains behind
    // the offset, so a text without a NUL is not read past its end.
    const char* version = account_.Identity.text + PANEL_IDENTITY_VERSION_OFFSET;
    const QString versionText = QString::fromLatin1(
        version, static_cast<qsizetype>(
                     strnlen(version, PANEL_IDENTITY_LENGTH - PANEL_IDENTITY_VERSION_OFFSET)));
    database::SetFieldQString(account_.OpenAccount.PanelVersion, versionText);
    if (window_.Session() != nullptr) {
        // Scrambling works in place, so it is done on a copy: the open account must keep its plain
        // text, and the table row gets the protected form.
        Account stored = account_.OpenAccount;
        security::ScrambleAccount(stored);
        window_.Session()->Handlers().accounts.Update(stored);
    }
    Status(params, "Validating the panel version.");
    // A refused panel shows in the status line and without a box of its own; the disconnection
    // adds the audit line.
    if (window_.Plugin()->ValidatePanel(&account_.Identity, &window_.Formats()) == 0) {
        Status(params, "The panel validation failed.");
        DisconnectFromPanel(0);
        return false;
    }
    uint8_t extended = 0;
    // Asked over a cloud link only; for other links `extended` stays 0. The answer is brought to 0
    // or 1 and goes to the record, the account and ConnectedToPanel.
    if (attempt.cloud) {
        Status(params, "Checking for extended NUBO support.");
        extended = window_.Plugin()->IsNuboExtended(&params) != 0 ? 1 : 0;
        params.reserved = extended;
        account_.NuboExtended = extended != 0;
    }
    Status(params, "Activating the Keep alive functionality.");
    // Unlike the call for unidentified panels above, an error here is not swallowed: it reaches
    // ConnectToPanel, which closes the link.
    window_.Plugin()->ConnectedToPanel(extended);
    Status(params, "The panel is valid for this account.");
    return true;
}

void PanelCommands::StartLinkWatchdog(const ConnectAttempt& attempt) {
    if (attempt.directOnly || account_.KeepAlive == nullptr) {
        return;
    }
    // The report is queued to the dialog owner's thread, so it is handled from the event loop and
    // not inside the watchdog's call. It carries the watch number, by which HandleLostLink
    // recognises one that is out of date.
    window_.LinkWatchdog().Start(account_.KeepAlive, [this](uint64_t watch) {
        QMetaObject::invokeMethod(
            window_.DialogOwner(),
            [this, watch] { RunGuarded([this, watch] { HandleLostLink(watch); }); },
            Qt::QueuedConnection);
    });
}

// Ends the connection in a fixed order: watchdog, flags, plug-in, account state, audit, box. A
// positive `unexpected` shows the box for a lost link; 0 is a disconnection that was asked for.
void PanelCommands::DisconnectFromPanel(int32_t unexpected) {
    // The plug-in's disconnection and the box below process events: a disconnection asked for
    // meanwhile (the user's, a lost link's) is the one under way, and a second goodbye would go
    // through a link the first has closed.
    if (disconnecting_) {
        return;
    }
    disconnecting_ = true;
    // For the ways out by exception: a flag left up would turn every later disconnection away.
    const auto done = qScopeGuard([this] { disconnecting_ = false; });
    // Stopped before the goodbye, so that the intended end of the link is not taken for a lost
    // one.
    window_.LinkWatchdog().Stop();
    pendingLostLink_ = 0;
    linkOpen_ = false;
    // Whatever the plug-in answers or throws, the connection ends here: a goodbye that failed
    // leaves its reason in the audit log, never a link the user cannot close.
    QString failure;
    if (window_.Plugin() != nullptr) {
        try {
            window_.Plugin()->DisconnectPanel();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
    }
    // The state changes before the log and the box, so commands that run while the box is open
    // already see the link as closed.
    account_.MarkDisconnected();
    window_.LogAction(kUserLine, AccountAuditText(QStringLiteral("Disconnection from panel "),
                                                  account_.OpenAccount));
    if (!failure.isEmpty()) {
        window_.LogAction(
            kUserLine,
            AccountAuditText(QStringLiteral("Goodbye to panel failed (%1) ").arg(failure),
                             account_.OpenAccount));
    }
    if (unexpected > 0) {
        window_.Show(QStringLiteral("The panel disconnected unexpectedly."),
                     QStringLiteral("Information"), MB_ICONWARNING);
    }
    // Lowered by hand before the parked report is looked at; the guard then merely repeats it.
    disconnecting_ = false;
    // Covers a report parked while the box was open, which belongs to a newer link than the one
    // closed here.
    RunPendingLostLink();
}

void PanelCommands::HandleLostLink(uint64_t watch) {
    // A report of a watch that was stopped or replaced comes from an older connection.
    if (watch == 0 || watch != window_.LinkWatchdog().Current() || !account_.PanelConnected) {
        return;
    }
    // It waits for what runs: the busy window, the clock question, a disconnection and its box
    // (whose own link may have been a new one by then).
    if (window_.IsBusy() || askingBeforeDisconnect_ || disconnecting_) {
        // One slot is enough, since only the current watch gets past the test above.
        pendingLostLink_ = watch;
        return;
    }
    DisconnectFromPanel(1);
    // Qt has no idle-time action update: the commands follow the new state here.
    window_.UpdateActions();
}

// Reads and empties the slot in one step, so a parked report is handed out once; 0 means none was
// waiting.
uint64_t PanelCommands::TakePendingLostLink() {
    return std::exchange(pendingLostLink_, 0);
}

// Queues the parked report instead of handling it here, so the caller finishes first.
// HandleLostLink then repeats its tests, because the link may have changed by that time. While the
// window is busy the report stays in its slot.
void PanelCommands::RunPendingLostLink() {
    const uint64_t watch = pendingLostLink_;
    if (watch == 0 || window_.IsBusy()) {
        return;
    }
    pendingLostLink_ = 0;
    QMetaObject::invokeMethod(
        window_.DialogOwner(),
        [this, watch] { RunGuarded([this, watch] { HandleLostLink(watch); }); },
        Qt::QueuedConnection);
}

void PanelCommands::ShowCodesSelected() {
    if (window_.Plugin() == nullptr) {
        return;
    }
    const bool selected = window_.Plugin()->AreCodesSelected() != 0;
    window_.Show(selected ? QStringLiteral("Checked") : QStringLiteral("Unchecked"),
                 QGuiApplication::applicationDisplayName(), MB_OK);
}

// The entry for an ordinary connection, used by the command and again by ConnectToPanel after a
// refused authentication.
void PanelCommands::Connect() {
    if (!window_.CheckPermission(kConnectPermission)) {
        return;
    }
    ConnectToPanel(false);
}

// Offers to set the panel's clock, then closes the link. The offer is left out for users without
// the time permission and for panels that cannot take it.
void PanelCommands::Disconnect() {
    // Asked for again while the link is being closed: that disconnection is the answer.
    if (disconnecting_) {
        return;
    }
    // The firmware upgrade's link is its own; whoever could open it can close it.
    if (!account_.DirectOnlyConnection && !window_.CheckPermission(kConnectPermission)) {
        return;
    }
    const auto now = ClockOf(window_.Environment()).WallNow();
    // The boxes below process events: a link they saw closed is not closed a second time.
    const bool connected = account_.PanelConnected;
    // False when there was no connection at the start, so the disconnection at the end still runs
    // in that case and clears what is left of a link.
    const auto closedMeanwhile = [this, connected] {
        return connected && !account_.PanelConnected;
    };
    if (window_.Plugin() != nullptr && window_.HasPermission(kSetTimePermission) &&
        window_.Plugin()->SupportsDateTimeUpdate() != 0) {
        // A link lost while the question is open waits for the answer: its box does not stack on
        // the question, and the link is closed once.
        askingBeforeDisconnect_ = true;
        int32_t answer = 0;
        {
            const auto asked = qScopeGuard([this] { askingBeforeDisconnect_ = false; });
            answer = window_.Show(
                QStringLiteral("Would you like to synchronise the panel's time with the "
                               "time on your computer?"),
                QStringLiteral("Sync Panel Time"), MB_ICONQUESTION | MB_YESNO);
        }
        // A link lost during the question is closed as unexpected and the answer is dropped. The
        // number must still be that of the current watch, or the report belongs to an older link.
        if (pendingLostLink_ != 0 && pendingLostLink_ == window_.LinkWatchdog().Current() &&
            account_.PanelConnected) {
            // No panel is left to take the time.
            DisconnectFromPanel(1);
            window_.UpdateActions();
            return;
        }
        if (answer == IDYES && !closedMeanwhile()) {
            const PanelDateTime clock = PanelDateTimeAt(now);
            // A clock that could not be set, whyever, is reported and the disconnection follows:
            // a failing link must not keep itself open.
            bool set = false;
            try {
                // Zero and an exception count alike as a failure, so `set` starts false and the
                // catch has nothing to do.
                set = window_.Plugin()->SetPanelDateTime(&clock) != 0;
            } catch (...) {
            }
            if (!set) {
                window_.Show(
                    QStringLiteral("There was an error attempting to set the panel's time"),
                    QStringLiteral("Error"), MB_ICONINFORMATION);
            }
        }
    }
    if (!closedMeanwhile()) {
        DisconnectFromPanel(0);
    }
    window_.UpdateActions();
}

// Hands the plug-in's window one record of pointers to the account's texts and the loaded events.
// It works without a connection too; the record then says so in `connected`.
void PanelCommands::ShowEventLog() {
    if (window_.Plugin() == nullptr || window_.Session() == nullptr) {
        return;
    }
    window_.RunWhileBusy(false, [this] {
        TableHandlers& handlers = window_.Session()->Handlers();
        // Must run before the record is filled: `args.events` points at the rows this selection
        // loads.
        handlers.eventLog.SelectByAccount(account_.OpenAccount.Seq);
        // The record takes bare pointers, so these strings have to be named locals that live until
        // the window call returns. A temporary in their place would leave its pointer dangling.
        const std::string client = Text16(account_.OpenAccount.Name).toStdString();
        const std::string panel = Text8(account_.OpenPanel.Name);
        const std::string firmware = Text16(account_.OpenAccount.Firmware).toStdString();
        const std::string panelVersion = Text16(account_.OpenAccount.PanelVersion).toStdString();
        const std::string user = Text8(window_.LoggedInUser().Name);
        const std::string code = Text16(account_.OpenAccount.Code).toStdString();
        EventLogWindowArgs args{};
        args.size = sizeof(EventLogWindowArgs);
        args.version = EVENT_LOG_WINDOW_ARGS_VERSION;
        args.database = window_.Session()->Connection();
        args.events = &handlers.eventLog.Records;
        args.accountSeq = account_.OpenAccount.Seq;
        args.connected = account_.PanelConnected ? 1 : 0;
        args.clientName = client.c_str();
        args.panelName = panel.c_str();
        args.firmwareVersion = firmware.c_str();
        args.panelVersion = panelVersion.c_str();
        args.userName = user.c_str();
        args.accountCode = code.c_str();
        args.storeEvents = &StoreEventsCallback;
        args.loadDoorEvents = &LoadDoorEventsCallback;
        args.printList = &PrintListCallback;
        window_.Plugin()->ShowEventLogWindow(&args);
    });
}

// Opens a link of its own for the upgrade and closes it whatever the outcome.
void PanelCommands::UpgradeFirmware() {
    if (!window_.CheckPermission(kFirmwarePermission) || window_.Plugin() == nullptr) {
        return;
    }
    if (!window_.Plugin()->CanBootloadPanel()) {
        window_.Show(QStringLiteral("This panel does not support firmware upgrades."),
                     QStringLiteral("Firmware Upgrade not Supported."), MB_ICONWARNING);
        return;
    }
    ConnectToPanel(true);
    // ConnectToPanel returns nothing, so the account tells whether the link came up. A failure has
    // been dealt with there by then.
    if (!account_.PanelConnected) {
        return;
    }
    try {
        window_.Plugin()->BootloadPanel();
    } catch (...) {
        // The upgrade's link never outlives its window, also when the window failed.
        DisconnectFromPanel(0);
        window_.UpdateActions();
        throw;
    }
    DisconnectFromPanel(0);
    window_.UpdateActions();
}

// The permission is asked for before the plug-in is looked at, so a refusal comes first even when
// no plug-in is there.
void PanelCommands::ShowStatus() {
    if (!window_.CheckPermission(kEditPanelPermission)) {
        return;
    }
    if (window_.Plugin() != nullptr) {
        window_.Plugin()->DisplayPanelStatus();
    }
}

// Passes 1 to tick the boxes in the plug-in's pages; UncheckAllPartialAreas passes 0 through the
// same call. No connection is needed for either.
void PanelCommands::CheckPartialAreas() {
    if (window_.Plugin() != nullptr) {
        window_.Plugin()->SetPartialCheckBoxes(1);
    }
}

void PanelCommands::UncheckAllPartialAreas() {
    if (window_.Plugin() != nullptr) {
        window_.Plugin()->SetPartialCheckBoxes(0);
    }
}

// Tests permission, plug-in and the panel's support in this order, so the dialog opens only where
// the time can be set.
void PanelCommands::SetDateTime() {
    if (!window_.CheckPermission(kSetTimePermission) || window_.Plugin() == nullptr) {
        return;
    }
    if (window_.Plugin()->SupportsDateTimeUpdate() == 0) {
        window_.Show(QStringLiteral(
                         "The connected panel does not support updating it's date/time remotely."),
                     QStringLiteral("Remote Date/Time Update Not Supported"), MB_ICONERROR);
        return;
    }
    // The dialog works on the plug-in by reference, so the plug-in must stay loaded until exec
    // returns.
    TfrmSetPanelTime dialog(window_.DialogOwner(), *window_.Plugin(),
                            ClockOf(window_.Environment()));
    dialog.exec();
}

}  // namespace corvane::app
