/*
 * Runs the client's main window from start-up through login to shutdown. The constructor creates
 * the actions first, since menus, tool bar and handlers all look them up by object name, and then
 * opens the database. Session state, the Busy flag and the bound plug-in feed
 * MainActionListUpdate, whose settings reach menu items and tool buttons through each action's
 * changed signal. Work goes through RunWhileBusy, which brackets it with SetBusy and refreshes the
 * actions on both sides. LoginUser needs an open session and fills CurrentUser, on which audit
 * lines and permission checks depend.
 */
#include "app/formmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "app/audittrail.h"
#include "app/eventlogcallbacks.h"
#include "app/mainactions.h"
#include "app/versiontext.h"
#include "common/core/fileversion.h"
#include "common/gui/afterfirstpaint.h"
#include "common/gui/messageboxsingleton.h"
#include "common/gui/windowicon.h"
#include "common/windows/formlogin.h"
#include "common/windows/formstyle.h"
#include "common/windows/loginattempts.h"
#include "common/windows/modalresult.h"
#include "common/windows/pictures.h"
#include "database/permissions.h"

namespace corvane::app {
namespace {

using windows::Named;

// The buttons of the tool bar in their order; a null action marks a divider.
struct ToolButton {
    const char* name;
    const char* action;
    const char* popup;  // the drop-down menu
};

// A `popup` has to name a menu that BuildMenus made from PopupMenus. A divider's name has to begin
// with "tbrDivider", because MainActionListUpdate recognises dividers by that prefix.
constexpr ToolButton kToolButtons[] = {
    {"btnNew", "AccNewAction", nullptr},
    {"btnOpen", "AccOpenAction", nullptr},
    {"btnEdit", "AccEditAction", nullptr},
    {"btnSave", "AccSaveAction", nullptr},
    {"tbrDivider1", nullptr, nullptr},
    {"btnConnect", "PnlConnectAction", nullptr},
    {"btnDisconnect", "PnlDisconnectAction", nullptr},
    {"btnReceive", "PnlReceiveAction", "mnuReceive"},
    {"btnSend", "PnlSendAction", "mnuSend"},
    {"tbrDivider2", nullptr, nullptr},
    {"btnEventLog", "PnlEventLogAction", nullptr},
    {"btnPanelStatus", "PnlStatusAction", nullptr},
    {"tbrDivider3", nullptr, nullptr},
};

// Qt keeps override cursors on a stack. The arrow stands for no override, so it pops the whole
// stack; another shape replaces the top entry or pushes the first one. Repeated calls therefore
// never deepen the stack, and one call with the arrow clears it.
void SetScreenCursor(Qt::CursorShape shape) {
    if (shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
    } else if (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
}

// The counterpart of SetScreenCursor: an empty override stack reads as the arrow, so a saved shape
// can be handed straight back to it.
Qt::CursorShape ScreenCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
}

}  // namespace

// Takes the smaller value in each direction: 990 x 760 wanted on 1366 x 728 available gives 990 x
// 728. Negative room counts as 0, so the result is a valid minimum size even if a frame is larger
// than the screen.
QSize FittedMinimumSize(const QSize& wanted, const QSize& available) {
    return wanted.boundedTo(available.expandedTo(QSize(0, 0)));
}

void ShowApplicationException(const QString& text) {
    gui::MessageBoxSingleton::Instance().Show(text, QStringLiteral("Corvane2"), MB_ICONERROR);
}

// Event handlers run through here because an exception must not travel through Qt's event loop.
// One that does not derive from std::exception carries no readable text, so its box is empty.
void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowApplicationException(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowApplicationException(QString());
    }
}

TfrmMain::TfrmMain(const AppEnvironment& environment)
    : QMainWindow(nullptr), environment_(environment), skins_(qApp) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Corvane"));
    windows::ApplyFormFont(*this);
    resize(1008, 721);
    // A first limit that leaves out the window's frame, whose size is not known yet; showEvent
    // sets the limit again with the frame deducted.
    setMinimumSize(FittedMinimumSize(QSize(kMinimumWidth, kMinimumHeight),
                                     screen()->availableGeometry().size()));
    if (environment_.databasePath.empty()) {
        environment_.databasePath = DefaultEnvironment().databasePath;
    }

    // Comes before BuildActions, which looks its icons up with QIcon::fromTheme.
    UseIconTheme();
    // Menus and message boxes are windows of their own: they take the application's font, which
    // is the windows' font, so that a new style sheet cannot leave them in another size.
    QApplication::setFont(windows::FormFont());
    if (QApplication::windowIcon().isNull()) {
        gui::SetWindowIconAfterFirstPaint(windows::ApplicationIcon());
    }
    // The skin goes on before the widgets exist: set afterwards, it would polish every one of
    // them a second time.
    skins_.SetSkinName(ReadThemeSetting());
    // The order matters: menus and surface attach existing actions, and ConnectHandlers looks up
    // both the actions and some of the menu items.
    BuildActions();
    BuildMenus();
    BuildSurface();
    ConnectHandlers();
    SetEventLogCallbackWindow(this);

    // Created before the database is opened because the destructor calls Watchdog->Stop()
    // unconditionally, also after the early return below.
    Watchdog = std::make_unique<DeviceWatchdog>(ClockOf(environment_));
    // The formats come first: the "Start-up" line is dated with them.
    common::MakeStandardFormatSettings(FormatSettings);
    // On failure the window stays half built: FormCreate has not run, so LanguageSelector and
    // Binder are null. Callers have to check DatabaseIsOpen() before they go on.
    if (!OpenDatabase()) {
        Terminate();
        return;
    }
    FormCreate();
    MainActionListUpdate();
}

// Takes the window down in dependency order: the watchdog and the event-log callback first, then
// the audit line while the session is still open, then the plug-in, and the session last.
TfrmMain::~TfrmMain() {
    // No report may reach a window that is going away.
    Watchdog->Stop();
    if (EventLogCallbackWindow() == this) {
        SetEventLogCallbackWindow(nullptr);
    }
    if (session_ != nullptr) {
        LogAction(kSystemLine, QStringLiteral("Shutdown"));
    }
    if (GuiWrapper != nullptr) {
        GuiWrapper.reset();
    }
    FreeHandlers();
    SetScreenCursor(Qt::ArrowCursor);
}

// Each action becomes a direct child of the window, which is what lets Action() find it by name.
// The caption, category, icon and first visibility come from the MainActions table.
void TfrmMain::BuildActions() {
    for (const ActionDefinition& definition : MainActions()) {
        auto* action = Named(new QAction(QLatin1String(definition.caption), this), definition.name);
        action->setProperty("category", QLatin1String(definition.category));
        action->setVisible(definition.visibleAtDesign);
        if (definition.icon != nullptr) {
            action->setIcon(QIcon::fromTheme(QLatin1String(definition.icon)));
        }
        addAction(action);
    }
}

// Turns the menu tables into QMenu objects. An entry without a name is a separator, one with an
// action and an empty caption shares the action itself, and one with its own caption gets a
// separate item. The bar's menus are only collected here; BuildWindowBars adds them to the menu
// bar later.
void TfrmMain::BuildMenus() {
    const auto fill = [this](QMenu* menu, const MenuDefinition& definition) {
        for (const MenuEntry& entry : definition.entries) {
            if (entry.name == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* item = nullptr;
            // The first character of the caption is read here, so an entry that names an action
            // must have a caption that is not null, even if it is empty.
            if (entry.action != nullptr && entry.caption[0] == '\0') {
                // The action itself is the item, so it follows the action's state.
                item = Action(entry.action);
                menu->addAction(item);
                continue;
            }
            item = Named(new QAction(QLatin1String(entry.caption), menu), entry.name);
            if (entry.action != nullptr) {
                // An item with its own caption mirrors its action's state and runs it.
                QAction* action = Action(entry.action);
                item->setIcon(action->icon());
                // Only visibility is copied at once: actions start out enabled, as new items do,
                // and later changes of either property arrive through the changed signal.
                item->setVisible(action->isVisible());
                connect(action, &QAction::changed, item, [item, action] {
                    item->setVisible(action->isVisible());
                    item->setEnabled(action->isEnabled());
                });
                connect(item, &QAction::triggered, action, &QAction::trigger);
            }
            if (entry.hidden) {
                item->setVisible(false);
                item->setEnabled(false);
            }
            menu->addAction(item);
        }
    };
    for (const MenuDefinition& definition : MainMenus()) {
        auto* menu = Named(new QMenu(QLatin1String(definition.title), this), definition.name);
        fill(menu, definition);
        barMenus_.push_back(menu);
        // FormCreate uses mnuLanguage_ without a null check, so the MainMenus table has to contain
        // this name.
        if (QLatin1String(definition.name) == QLatin1String("mnuLanguage")) {
            mnuLanguage_ = menu;
        }
        if (QLatin1String(definition.name) == QLatin1String("mnuDebug")) {
            menu->menuAction()->setVisible(false);
            menu->menuAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
        }
    }
    // The drop-down menus are children of the window, where BuildToolBar later finds them by name.
    for (const MenuDefinition& definition : PopupMenus()) {
        fill(Named(new QMenu(this), definition.name), definition);
    }
}

// Called by both LoginUser and showEvent. A tool bar that already exists marks the work as done,
// so the second call adds nothing twice.
void TfrmMain::BuildWindowBars() {
    if (sToolBar1_ != nullptr) {
        return;
    }
    // Nobody sees the bars before the login; building them when the window first shows keeps
    // them off the way from the start to the login window.
    for (QMenu* menu : barMenus_) {
        menuBar()->addMenu(menu);
    }
    BuildToolBar();
}

// Fills the bar from kToolButtons in table order. Each widget sits behind a QAction entry returned
// by addWidget, and it is the entry, not the widget, that has to be shown or hidden.
void TfrmMain::BuildToolBar() {
    sToolBar1_ = Named(new QToolBar(this), "sToolBar1");
    sToolBar1_->setMovable(false);
    sToolBar1_->setFixedHeight(56);
    sToolBar1_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    sToolBar1_->setIconSize(QSize(20, 20));
    addToolBar(sToolBar1_);
    for (const ToolButton& button : kToolButtons) {
        if (button.action == nullptr) {
            auto* divider = Named(new QFrame(sToolBar1_), button.name);
            divider->setFrameShape(QFrame::VLine);
            divider->setFrameShadow(QFrame::Sunken);
            divider->setFixedWidth(8);
            // The rule shows and hides the divider through its tool-bar entry.
            QAction* entry = sToolBar1_->addWidget(divider);
            // For "tbrDivider1" the entry is named "tbrDivider1Entry", the name
            // MainActionListUpdate builds when it looks the divider up.
            entry->setObjectName(QLatin1String(button.name) + QStringLiteral("Entry"));
            continue;
        }
        auto* tool = Named(new QToolButton(sToolBar1_), button.name);
        tool->setDefaultAction(Action(button.action));
        tool->setMinimumSize(67, 44);
        // A button added as a widget does not follow the bar's style by itself.
        tool->setToolButtonStyle(sToolBar1_->toolButtonStyle());
        tool->setIconSize(sToolBar1_->iconSize());
        if (button.popup != nullptr) {
            tool->setMenu(findChild<QMenu*>(QLatin1String(button.popup)));
            // With InstantPopup a click opens the menu and does not trigger the button's own
            // action; the work hangs on the menu's items.
            tool->setPopupMode(QToolButton::InstantPopup);
        }
        QAction* entry = sToolBar1_->addWidget(tool);
        // The action may have changed before the bar existed, so its present state is copied once;
        // the connection below covers later changes.
        entry->setVisible(Action(button.action)->isVisible());
        // A tool-bar widget shows only while its entry does.
        QAction* action = Action(button.action);
        connect(action, &QAction::changed, entry,
                [entry, action] { entry->setVisible(action->isVisible()); });
    }
    // While busy every button is hidden: a strut of the buttons' height keeps the bar, and the
    // account's page below it, where they are.
    auto* strut = Named(new QWidget(sToolBar1_), "tbrStrut");
    strut->setFixedSize(0, 44);
    sToolBar1_->addWidget(strut);
    auto* btnSetup = Named(new QToolButton(sToolBar1_), "btnSetup");
    btnSetup->setText(QStringLiteral("  Setup  "));
    btnSetup->setEnabled(false);
    QAction* setupEntry = sToolBar1_->addWidget(btnSetup);
    setupEntry->setObjectName(QStringLiteral("btnSetupEntry"));
    setupEntry->setVisible(false);
}

// Called at the end of RunWhileBusy, after the actions have been updated and the buttons are
// visible again. Without a tool bar there is nothing to settle.
void TfrmMain::SettleToolButtons() {
    if (sToolBar1_ == nullptr) {
        return;
    }
    // The busy spell hides the buttons and shows them again. A button marked under the pointer
    // before (the pointer went on to a drop-down menu, whose item started the work) gets no leave
    // from the hiding, which goes only to the widget that had the last mouse event, nor from the
    // showing, which looks only for the pointer inside: it would stay lit until the pointer
    // crossed it again.
    const QPoint pointer = QCursor::pos();
    for (QToolButton* button : sToolBar1_->findChildren<QToolButton*>()) {
        if (button->isDown()) {
            button->setDown(false);
        }
        // Only a button that still believes it is under the pointer, while the pointer lies
        // outside its rectangle, gets the artificial leave event. A button really being hovered
        // keeps its highlight.
        if (button->underMouse() && !button->rect().contains(button->mapFromGlobal(pointer))) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(button, &leave);
        }
    }
}

// Builds the central area: a title strip of fixed height with the account's labels and close
// button, and below it pnlMain_, which takes the remaining height and hosts the plug-in.
void TfrmMain::BuildSurface() {
    pnlSurface_ = Named(new QWidget(this), "pnlSurface");
    auto* layout = new QVBoxLayout(pnlSurface_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* pnlMainTitle = Named(new QFrame(pnlSurface_), "pnlMainTitle");
    pnlMainTitle->setFixedHeight(49);
    auto* title = new QHBoxLayout(pnlMainTitle);
    title->addWidget(Named(new QLabel(QStringLiteral("Panel Type: "), pnlMainTitle), "lblPanel"));
    title->addWidget(
        Named(new QLabel(QStringLiteral("Client Name: "), pnlMainTitle), "lblMainClientName"));
    title->addWidget(Named(new QLabel(pnlMainTitle), "lblClientName"));
    title->addWidget(
        Named(new QLabel(QStringLiteral("Account Reference:"), pnlMainTitle), "sLabelFX3"));
    title->addWidget(Named(new QLabel(pnlMainTitle), "lblClientRef"));
    title->addStretch(1);
    auto* btnCloseAccount = Named(new QToolButton(pnlMainTitle), "btnCloseAccount");
    btnCloseAccount->setDefaultAction(Action("AccCloseAction"));
    btnCloseAccount->setVisible(true);
    title->addWidget(btnCloseAccount);
    layout->addWidget(pnlMainTitle);

    pnlMain_ = Named(new QWidget(pnlSurface_), "pnlMain");
    // The layout can resize this panel without the window itself changing size, for example when
    // the surface is first shown, so the window watches the panel's own resize events.
    pnlMain_->installEventFilter(this);
    layout->addWidget(pnlMain_, 1);
    setCentralWidget(pnlSurface_);
    // Hidden until MainActionListUpdate applies a "pnlSurface" setting that shows it.
    pnlSurface_->setVisible(false);
}

// Connects every command to its member function by object name, each wrapped in RunGuarded so that
// a failure ends in an error box. The names are checked only at run time: a misspelt one makes
// Action() return null, and Qt then prints a warning and connects nothing.
void TfrmMain::ConnectHandlers() {
    const auto bind = [this](const char* name, void (TfrmMain::*handler)()) {
        connect(Action(name), &QAction::triggered, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    bind("TolAuditLogViewerAction", &TfrmMain::TolAuditLogViewerActionExecute);
    bind("TolThemeAction", &TfrmMain::TolThemeActionExecute);
    bind("TolBackupDBAction", &TfrmMain::TolBackupDBActionExecute);
    bind("TolRestoreDBAction", &TfrmMain::TolRestoreDBActionExecute);
    bind("AboutAction", &TfrmMain::AboutActionExecute);
    bind("ExitAction", &TfrmMain::ExitActionExecute);
    bind("UsrLogOffAction", &TfrmMain::UsrLogOffActionExecute);
    bind("AccOpenAction", &TfrmMain::AccOpenActionExecute);
    bind("AccSaveAction", &TfrmMain::AccSaveActionExecute);
    bind("AccCloseAction", &TfrmMain::AccCloseActionExecute);
    bind("AccNewAction", &TfrmMain::AccNewActionExecute);
    bind("AccEditAction", &TfrmMain::AccEditActionExecute);
    bind("UsrManagementAction", &TfrmMain::UsrManagementActionExecute);
    bind("AccExportAction", &TfrmMain::AccExportActionExecute);
    bind("AccImportAction", &TfrmMain::AccImportActionExecute);
    bind("TemplateSaveAction", &TfrmMain::TemplateSaveActionExecute);
    bind("TemplateMaintAction", &TfrmMain::TemplateMaintActionExecute);
    bind("ActionDebugRunCurrentTest", &TfrmMain::ActionDebugRunTestExecute);
    bind("PnlConnectAction", &TfrmMain::PnlConnectActionExecute);
    bind("PnlDisconnectAction", &TfrmMain::PnlDisconnectActionExecute);
    bind("PnlReceiveAction", &TfrmMain::PnlReceiveActionExecute);
    bind("PnlSendAction", &TfrmMain::PnlSendActionExecute);
    bind("PnlEventLogAction", &TfrmMain::PnlEventLogActionExecute);
    bind("PnlFirmwareUpgradeAction", &TfrmMain::PnlFirmwareUpgradeActionExecute);
    bind("PnlStatusAction", &TfrmMain::PnlStatusActionExecute);
    bind("PnlCheckPartialAreasAction", &TfrmMain::PnlCheckPartialAreasActionExecute);
    bind("PnlUncheckAllPartialAreasAction", &TfrmMain::PnlUncheckAllPartialAreasActionExecute);
    bind("PnlSetDateTimeAction", &TfrmMain::PnlSetDateTimeActionExecute);
    bind("PnlReceiveFullAction", &TfrmMain::PnlReceiveFullActionExecute);
    bind("PnlReceivePartialAction", &TfrmMain::PnlReceivePartialActionExecute);
    bind("PnlSendFullAction", &TfrmMain::PnlSendFullActionExecute);
    bind("PnlSendPartialAction", &TfrmMain::PnlSendPartialActionExecute);
    bind("PnlSendDorvoCardsAction", &TfrmMain::PnlSendDorvoCardsActionExecute);
    bind("PnlReceiveDorvoCardsAction", &TfrmMain::PnlReceiveDorvoCardsActionExecute);
    bind("ActionVerifyDorvoCards", &TfrmMain::ActionVerifyDorvoCardsExecute);
    bind("PnlSendBiDiAction", &TfrmMain::PnlSendBiDiActionExecute);
    bind("PnlReceiveBiDiAction", &TfrmMain::PnlReceiveBiDiActionExecute);
    bind("actDumpEEPROM", &TfrmMain::actDumpEEPROMExecute);
    // These items belong to their menus, not directly to the window, so they need the recursive
    // findChild; Action() searches direct children only.
    const auto bindItem = [this](const char* name, void (TfrmMain::*handler)()) {
        connect(findChild<QAction*>(QLatin1String(name)), &QAction::triggered, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    bindItem("mnuTestS3DBMigration", &TfrmMain::mnuTestS3DBMigrationClick);
    bindItem("mnuTestDBMigration", &TfrmMain::mnuTestDBMigrationClick);
    bindItem("mnuDebugTestCodesSelected", &TfrmMain::mnuDebugTestCodesSelectedClick);
}

// Sets the state an opened window starts from: no account, not busy, and the present cursor as the
// one to return to. It then installs the language objects, and needs BuildMenus to have set
// mnuLanguage_.
void TfrmMain::FormCreate() {
    account_.SessionState = kNoAccount;
    SavedCursor = ScreenCursor();
    Busy = false;
    QCoreApplication::processEvents();
    SetScreenCursor(SavedCursor);
    QCoreApplication::processEvents();

    LanguageSelector = std::make_shared<gui::NullLanguageSelector>();
    // The selector is shared: the binder, the message box and this window all refer to the same
    // object, so a language chosen from the menu concerns all three.
    Binder = std::make_shared<gui::LanguageBinder>(LanguageSelector);
    QStringList languages;
    LanguageSelector->GetLanguages(languages);
    if (languages.isEmpty()) {
        mnuLanguage_->menuAction()->setVisible(false);
    } else {
        mnuLanguage_->clear();
        for (const QString& language : languages) {
            QAction* item = mnuLanguage_->addAction(language);
            connect(item, &QAction::triggered, this, [this, item] { LanguageItemClick(item); });
        }
    }
    gui::MessageBoxSingleton::Instance().SetLanguageSelector(LanguageSelector);
    Binder->AttachToApplication(qApp);
}

void TfrmMain::LanguageItemClick(QAction* item) {
    LanguageSelector->SetLanguage(item->text().mid(1));
    LanguageSelector->Translate(qApp);
}

// The search stops at direct children, so a menu item or widget deeper in the tree with the same
// name is not returned. An unknown name gives null, which MainActionListUpdate tests for.
QAction* TfrmMain::Action(const char* name) const {
    return findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

int32_t TfrmMain::Show(const QString& text, const QString& caption, uint32_t flags) {
    return gui::MessageBoxSingleton::Instance().Show(text, caption, flags);
}

// Only a DatabaseOpenError is turned into a message and false; other exceptions pass to the
// caller. As session_ is assigned only after the ClientSession is complete, a failed first opening
// leaves it null, which DatabaseIsOpen() reports.
bool TfrmMain::OpenDatabase() {
    try {
        session_ = std::make_unique<ClientSession>(environment_.databasePath);
    } catch (const database::DatabaseOpenError& error) {
        Show(QLatin1String(kDatabaseErrorPrefix) + QString::fromUtf8(error.what()),
             QStringLiteral("Error"), MB_ICONWARNING);
        return false;
    }
    // Set before the callback is registered. Whichever comes first, the first paint, another audit
    // line or FreeHandlers, writes the line, and the flag keeps the others from repeating it.
    startupLinePending_ = true;
    gui::RunAfterFirstPaint(this, [this] { WritePendingStartupLine(); });
    return true;
}

void TfrmMain::WritePendingStartupLine() {
    if (startupLinePending_) {
        // Cleared before the write, because LogAction calls this method again; with the flag still
        // set the two would call each other without end.
        startupLinePending_ = false;
        LogAction(kSystemLine, QStringLiteral("Start-up"));
    }
}

// The pending line needs the session's action log, so it is written before the session is
// released.
void TfrmMain::FreeHandlers() {
    WritePendingStartupLine();
    session_.reset();
}

// quit() has no effect before the message loop runs, so terminated_ also records the decision for
// callers that ask through Terminated().
void TfrmMain::Terminate() {
    terminated_ = true;
    QCoreApplication::quit();
}

// A pending "Start-up" line goes first, which keeps the audit trail in order. Without a session
// the writer is handed a null action log.
void TfrmMain::LogAction(int32_t type, const QString& text) {
    WritePendingStartupLine();
    app::LogAction(session_ != nullptr ? &session_->Handlers().actionLog : nullptr, CurrentUser.Seq,
                   FormatSettings, ClockOf(environment_), type, text);
}

// Works in stages: check the session and the Users table, run the login attempts, then set the
// title, user and permissions before the window is shown. Each failure calls Terminate() and
// returns false with the window still hidden.
bool TfrmMain::LoginUser() {
    hide();
    if (session_ == nullptr) {
        Terminate();
        return false;
    }
    TableHandlers& handlers = session_->Handlers();
    windows::TfrmLogin dialog(this);
    if (!handlers.users.TableExists()) {
        Show(QLatin1String(kCorruptDatabaseText), QStringLiteral("Error"), MB_ICONINFORMATION);
        Terminate();
        return false;
    }
    // The password check takes a noticeable moment: the hourglass shows from OK until the
    // answer, which the audit writer hears first on a failure.
    bool waiting = false;
    // The flag pairs one restore with one set, so this can be called from the audit callback and
    // again after the attempts without popping a cursor that something else pushed.
    const auto restoreCursor = [&waiting] {
        if (waiting) {
            QGuiApplication::restoreOverrideCursor();
            waiting = false;
        }
    };
    // Reacts to OK only; a cancelled dialog has no password to check and leaves the cursor alone.
    connect(&dialog, &QDialog::finished, this, [&waiting](int result) {
        if (result == windows::mrOk && !waiting) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            waiting = true;
        }
    });
    const windows::LoginOutcome outcome = windows::RunLoginAttempts(
        dialog, handlers.users, [this, &restoreCursor](const QString& line) {
            restoreCursor();
            LogAction(kSystemLine, line);
        });
    // Covers a successful login, where no failure line has restored the cursor already.
    restoreCursor();
    if (outcome.kind != windows::LoginOutcome::Kind::kLoggedIn) {
        Terminate();
        return false;
    }

    SplitVersionText(QString::fromStdString(common::GetFileVersionString("0", "FileVersion")),
                     VersionText, BuildText);
    setWindowTitle(QStringLiteral("Corvane ") + VersionText + QStringLiteral(" - (User: ") +
                   outcome.userName + QStringLiteral(")"));
    CurrentUser = outcome.user;
    // The line carries the user who logged in.
    LogAction(kSystemLine, QStringLiteral("User logged in: ") + outcome.userName);
    // PermissionOf consults these group rows, so they are loaded for the new user before the
    // window and its commands become available.
    handlers.userGroupsUGPs.SelectByGroup(CurrentUser.UserGroups_Seq);
    BuildWindowBars();
    // The window opens maximised; its normal size stays the designed one.
    showMaximized();
    // With synchronous off, SQLite hands its writes to the operating system without waiting for
    // the disk. A refusal brings only a message, and the login still succeeds.
    if (sqlite3_exec(session_->Connection(), "PRAGMA synchronous = 0", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        Show(QLatin1String(kPragmaWarningText), QStringLiteral("Warning"), MB_ICONINFORMATION);
    }
    // Repeated because the update in the constructor ran before the tool bar existed and could not
    // reach the divider entries.
    MainActionListUpdate();
    return true;
}

// Busy is a flag, not a count: one call with false ends the state however many calls with true
// came before. It changes before events are processed, so a handler that runs meanwhile already
// sees the new state.
void TfrmMain::SetBusy(bool busy, bool showHourglass) {
    Busy = busy;
    QCoreApplication::processEvents();
    if (busy) {
        const Qt::CursorShape current = ScreenCursor();
        // An hourglass already showing is not saved. Two busy calls starting from the arrow save
        // the arrow once, and the closing call brings it back, not the hourglass.
        if (current != Qt::WaitCursor) {
            SavedCursor = current;
        }
        if (showHourglass) {
            SetScreenCursor(Qt::WaitCursor);
            QCoreApplication::processEvents();
        }
    } else {
        SetScreenCursor(SavedCursor);
    }
    QCoreApplication::processEvents();
    // A link reported lost during the work waited for the window; it is handled only now, when
    // Busy is false and the cursor is restored.
    if (!busy) {
        panel_.RunPendingLostLink();
    }
}

// Both ways out go through `finish`, so the window cannot stay busy after an exception. The tool
// buttons are settled last, when the action update has made them visible again.
void TfrmMain::RunWhileBusy(bool showHourglass, const std::function<void()>& work) {
    SetBusy(true, showHourglass);
    MainActionListUpdate();
    const auto finish = [this, showHourglass] {
        SetBusy(false, showHourglass);
        MainActionListUpdate();
        SettleToolButtons();
    };
    try {
        work();
    } catch (...) {
        // The failure reaches the user in its own box: a link lost meanwhile closes without a
        // second box on top of it.
        const uint64_t lost = panel_.TakePendingLostLink();
        finish();
        // Zero means that nothing was pending. The report must also belong to the watch still
        // current and the panel must still be connected, since the work may have ended or replaced
        // the link itself. The argument 0 disconnects without the lost-link message.
        if (lost != 0 && lost == Watchdog->Current() && account_.PanelConnected) {
            DisconnectFromPanel(0);
            MainActionListUpdate();
        }
        throw;
    }
    finish();
}

// Collects the window's state, lets MainActionRules decide, and applies the settings by name. It
// has to be called after any change to the session state, Busy or the plug-in; otherwise the
// commands keep showing the earlier state.
void TfrmMain::MainActionListUpdate() {
    ActionRuleInputs inputs;
    inputs.sessionState = account_.SessionState;
    inputs.busy = Busy;
    inputs.pluginBound = GuiWrapper != nullptr;
    // Dereferences GuiWrapper, so the rules may call it only while pluginBound is true.
    inputs.pluginCanBootload = [this] { return GuiWrapper->CanBootloadPanel(); };
    inputs.setupButtonVisible = false;
    for (const ActionSetting& setting : MainActionRules(inputs)) {
        if (setting.name == QLatin1String("pnlSurface")) {
            pnlSurface_->setVisible(setting.value);
            continue;
        }
        if (setting.name.startsWith(QLatin1String("tbrDivider"))) {
            // Before the bars are built there is no entry to set, and the setting is dropped; a
            // later update applies it.
            QAction* entry = sToolBar1_ != nullptr
                                 ? sToolBar1_->findChild<QAction*>(setting.name + "Entry")
                                 : nullptr;
            if (entry != nullptr) {
                entry->setVisible(setting.value);
            }
            continue;
        }
        QAction* action = Action(setting.name.toLatin1().constData());
        // A setting whose name matches no action of the window is passed over.
        if (action == nullptr) {
            continue;
        }
        if (setting.property == ActionProperty::kVisible) {
            // Changing the action is enough: its changed signal updates the menu items with
            // captions of their own and the tool-bar entries.
            action->setVisible(setting.value);
        } else {
            action->setEnabled(setting.value);
        }
    }
}

// One resize of the window can reach the plug-in both here and through eventFilter, so SetGUISize
// may be called twice with the same size.
void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (GuiWrapper != nullptr) {
        GuiWrapper->SetGUISize(pnlMain_->width(), pnlMain_->height());
    }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlMain_ && event->type() == QEvent::Resize && GuiWrapper != nullptr) {
        GuiWrapper->SetGUISize(pnlMain_->width(), pnlMain_->height());
    }
    // The event is only observed: the base class's answer is returned, so the panel still handles
    // its own resize.
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::showEvent(QShowEvent* event) {
    BuildWindowBars();
    QMainWindow::showEvent(event);
    // The window's frame is known once it is shown: the smallest size leaves it on the screen.
    if (const QScreen* shown = screen()) {
        // The difference between outer and inner size is the frame. With a 16 x 39 frame and 1366
        // x 728 available, 1350 x 689 remains, and the minimum becomes 990 x 689.
        const QSize frame = frameGeometry().size() - geometry().size();
        setMinimumSize(FittedMinimumSize(QSize(kMinimumWidth, kMinimumHeight),
                                         shown->availableGeometry().size() - frame));
    }
}

// The answer starts as false, so if FormCloseQuery throws, the error is shown and the window stays
// open.
void TfrmMain::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    RunGuarded([this, &canClose] { canClose = FormCloseQuery(); });
    if (canClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

// Refuses while busy, asks about unsaved changes when an account is open, and otherwise asks a
// plain question. Only an explicit Yes lets the window close.
bool TfrmMain::FormCloseQuery() {
    // SetBusy processes events, so a close request can arrive in the middle of running work; it is
    // turned away before any account is touched.
    if (Busy) {
        Show(QLatin1String(kBusyExitText), QStringLiteral("Error"), MB_ICONERROR);
        return false;
    }
    if (account_.SessionState != kNoAccount) {
        if (Show(QLatin1String(kExitWithAccountText), QStringLiteral("Question"),
                 MB_ICONWARNING | MB_YESNO) != IDYES) {
            return false;
        }
        // The Disconnect action offers to set the panel's clock first; closing the account then
        // ends any link the action left open. A failure of either is shown, and the program still
        // exits: nothing a panel or plug-in does may keep it open.
        if (account_.PanelConnected) {
            RunGuarded([this] { PnlDisconnectActionExecute(); });
        }
        // Guarded separately from the disconnection, so the account is closed even when that step
        // failed.
        RunGuarded([this] { CloseClientAccount(); });
        return true;
    }
    return Show(QLatin1String(kExitText), QStringLiteral("Question"), MB_ICONWARNING | MB_YESNO) ==
           IDYES;
}

// Without a session there are no permission tables to read, so the answer is a denial. Otherwise
// it depends on the group rows loaded at login.
database::PermissionAnswer TfrmMain::PermissionOf(const char* key) {
    if (session_ == nullptr) {
        return database::PermissionAnswer::kDenied;
    }
    TableHandlers& handlers = session_->Handlers();
    return database::LookUpPermission(key, handlers.userGroupPermissions, handlers.userGroupsUGPs);
}

// The silent form of CheckPermission: a key that could not be read counts as not held, and no
// message is shown.
bool TfrmMain::HasPermission(const char* key) {
    return PermissionOf(key) == database::PermissionAnswer::kGranted;
}

// Keeps the full answer instead of a yes or no, because PermissionRefusalText picks its wording
// from the reason for the refusal.
bool TfrmMain::CheckPermission(const char* key) {
    const database::PermissionAnswer answer = PermissionOf(key);
    if (answer == database::PermissionAnswer::kGranted) {
        return true;
    }
    Show(PermissionRefusalText(answer), QStringLiteral("Error"), MB_ICONERROR);
    return false;
}

}  // namespace corvane::app
