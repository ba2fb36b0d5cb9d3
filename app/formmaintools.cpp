// The Tools and Help commands of the main window: audit log, theme, database backup and restore,
// About, and the hidden migration tests.
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/databasefiles.h"
#include "app/formmain.h"
#include "app/formtheme.h"
#include "app/migrationtest.h"
#include "common/gui/messageboxsingleton.h"
#include "common/platform/settingsstore.h"
#include "common/report/reportpreview.h"
#include "common/report/tablereport.h"
#include "common/windows/formabout.h"
#include "common/windows/formauditlogviewer.h"
#include "common/windows/modalresult.h"
#include "database/metadatahandler.h"

namespace corvane::app {
namespace {

// Each of these two questions goes to CloseAccountFor, so it is asked only while a client account
// is open. With no account open the command goes straight on.
constexpr char kBackupQuestion[] =
    "Please close the current client before attempting to backup a database, select YES to close "
    "the client and continue otherwise select NO to continue working.";
constexpr char kRestoreQuestion[] =
    "Please close the current client before attempting to restore a database, select YES to close "
    "the client and continue otherwise select NO to continue working.";
constexpr char kRestoreWarning[] =
    "Before restoring a database, please take note of the following:\r\n\r\n1) All data "
    "contained in the current database will be lost and replaced with the data in the restored "
    "database, backup the current database to avoid losing any data.\r\n\r\n2) Restoring a "
    "database requires that Corvane 2 be restarted. Once the database has been restored you will "
    "need to log on again.\r\n\r\nWould you like to continue?";
// Serves two refusals in TolRestoreDBActionExecute: the chosen file could not be staged, or the
// staged copy could not be opened. The specific reason is appended below it after a blank line.
constexpr char kCannotOpenRestoreFile[] =
    "Could not open the selected database file, the file is either corrupt or not a valid "
    "Corvane 2 database.";
constexpr char kVersionMismatch[] =
    "The selected database is not compatible with this version of Corvane 2 and cannot be "
    "restored.";

// Returns the identifier of the button pressed, which callers compare with IDYES. Anything other
// than IDYES therefore counts as No.
int32_t Ask(const QString& text, const QString& caption, uint32_t flags) {
    return gui::MessageBoxSingleton::Instance().Show(text, caption, flags);
}

std::filesystem::path LocalPath(const QString& file) {
    return std::filesystem::path(file.toStdString());
}

}  // namespace

// Does nothing before a database session exists, because both handlers given to the viewer belong
// to that session. The print callback captures this window, and the viewer is a local that ends
// before the method returns.
void TfrmMain::TolAuditLogViewerActionExecute() {
    if (session_ == nullptr) {
        return;
    }
    TableHandlers& handlers = session_->Handlers();
    windows::TfrmAuditLogViewer viewer(
        this, handlers.actionLog, handlers.users,
        [this](const QString& title, const QString& subTitle, QTreeWidget& list) {
            PrintListView(title, subTitle, list);
        });
    viewer.ShowModal();
}

// Turns a list into a report in fixed steps: the layout is made from the list, the value source is
// attached to the data, and only then does ShowReport get the result. The report and its data are
// locals of this call.
void TfrmMain::PrintListView(const QString& title, const QString& subTitle, QTreeWidget& list) {
    report::Report made;
    report::UserDataSet data;
    report::PrintListView(list, report::ShowsCheckBoxes(list), made, data, title, subTitle);
    data.onGetValue = report::RecordValues(list);
    report::ShowReport(made, this, ClockOf(environment_));
}

// Refuses while a client panel is open. The current skin name is noted before the dialog gets
// skins_, so that leaving it in any way but OK with a theme selected puts the old skin back. OK
// with nothing selected therefore counts as a cancel. The stored setting is read back from skins_
// after the change, not taken from the list text.
void TfrmMain::TolThemeActionExecute() {
    if (account_.SessionState != kNoAccount) {
        Ask(QStringLiteral("You cannot change your theme while the client panel is open. First "
                           "close the client panel."),
            QStringLiteral("Error"), MB_ICONWARNING);
        return;
    }
    const QString before = skins_.SkinName();
    TfrmTheme dialog(this, skins_);
    if (dialog.exec() == windows::mrOk && !dialog.lbxThemes()->selectedItems().isEmpty()) {
        skins_.SetSkinName(dialog.lbxThemes()->selectedItems().front()->text());
        platform::WriteSetting(QLatin1String(kThemeSetting), skins_.SkinName());
    } else {
        skins_.SetSkinName(before);
    }
}

// Answers whether the caller may go on: true when no account was open or the user agreed to close
// it, false when the user declined, in which case nothing has been touched. A connected panel is
// disconnected before the account is closed, so the link is not left without its account.
bool TfrmMain::CloseAccountFor(const char* question) {
    if (account_.SessionState == kNoAccount) {
        return true;
    }
    if (Ask(QLatin1String(question), QStringLiteral("Question"), MB_ICONWARNING | MB_YESNO) !=
        IDYES) {
        return false;
    }
    if (account_.PanelConnected) {
        PnlDisconnectActionExecute();
    }
    CloseClientAccount();
    return true;
}

// The permission is checked first, so a user without it is never asked to close the client. An
// account closed here stays closed, also when the file choice is then cancelled.
void TfrmMain::TolBackupDBActionExecute() {
    if (!CheckPermission(kDatabasePermission) || !CloseAccountFor(kBackupQuestion)) {
        return;
    }
    const QString file = environment_.chooseFile
                             ? environment_.chooseFile(this, FileChoice::kBackupDatabase)
                             : ChooseFileWithDialog(this, FileChoice::kBackupDatabase);
    if (file.isEmpty() || session_ == nullptr) {
        return;
    }
    // The error code overload keeps equivalent() from throwing when the target does not exist yet,
    // which is the normal case for a new backup name: it then returns false and the backup runs.
    // For an existing file it compares the files themselves, not the spelling, so a link to the
    // open database is refused too.
    std::error_code ignored;
    FileOutcome outcome;
    if (std::filesystem::equivalent(LocalPath(file), session_->Path(), ignored)) {
        outcome = {false, QStringLiteral("It is the open database itself.")};
    } else {
        outcome = BackupDatabase(session_->Connection(), LocalPath(file));
    }
    if (outcome.ok) {
        Ask(QStringLiteral("The database was backed up to %1.").arg(file),
            QStringLiteral("Backup Database"), MB_ICONINFORMATION);
    } else {
        Ask(QStringLiteral("The database could not be backed up to %1.\r\n\r\n%2")
                .arg(file, outcome.error),
            QStringLiteral("Error"), MB_ICONERROR);
    }
}

// Everything up to FreeHandlers only asks, reads or copies, and each early return there leaves the
// open database in use. After FreeHandlers no path returns before OpenDatabase has been tried.
void TfrmMain::TolRestoreDBActionExecute() {
    if (!CheckPermission(kDatabasePermission) || !CloseAccountFor(kRestoreQuestion)) {
        return;
    }
    if (Ask(QLatin1String(kRestoreWarning), QStringLiteral("Are you sure you want to continue?"),
            MB_ICONWARNING | MB_YESNO) != IDYES) {
        return;
    }
    const QString file = environment_.chooseFile
                             ? environment_.chooseFile(this, FileChoice::kRestoreDatabase)
                             : ChooseFileWithDialog(this, FileChoice::kRestoreDatabase);
    if (file.isEmpty() || session_ == nullptr) {
        return;
    }
    // The open database is the yardstick for the candidate: its schema here and its version
    // further down. Both have to be read while the session is still open.
    std::vector<SchemaObject> shippedSchema;
    try {
        shippedSchema = ReadSchema(session_->Connection());
    } catch (const std::runtime_error& error) {
        Ask(QStringLiteral("The open database's own layout cannot be read.\r\n\r\n%1")
                .arg(QString::fromUtf8(error.what())),
            QStringLiteral("Error"), MB_ICONERROR);
        return;
    }
    // Held as a copy because the path is still needed after FreeHandlers, when the file is
    // replaced.
    const std::filesystem::path live = session_->Path();
    // The offered file is copied once, owner-only, beside the database; the copy is what is
    // checked and what is put in place.
    const RestoreStaging staged(LocalPath(file), live.parent_path());
    if (staged.Path().empty()) {
        Ask(QLatin1String(kCannotOpenRestoreFile) + QStringLiteral("\r\n\r\n") + staged.Error(),
            QStringLiteral("Error opening database file."), MB_ICONERROR);
        return;
    }
    // The box says why the file is refused below its own message.
    const RestoreVerdict verdict = CheckRestoreCandidate(staged.Path(), shippedSchema,
                                                         DatabaseVersion(session_->Connection()));
    switch (verdict.check) {
        case RestoreCheck::kCannotOpen:
            Ask(QLatin1String(kCannotOpenRestoreFile) + QStringLiteral("\r\n\r\n") + verdict.reason,
                QStringLiteral("Error opening database file."), MB_ICONERROR);
            return;
        case RestoreCheck::kNotThisDatabase:
            Ask(QLatin1String(kVersionMismatch) + QStringLiteral("\r\n\r\n") + verdict.reason,
                QStringLiteral("Database Version Mismatch."), MB_ICONERROR);
            return;
        case RestoreCheck::kAccepted:
            break;
    }
    FreeHandlers();
    const FileOutcome replaced = ReplaceDatabaseFile(staged.Path(), live);
    if (!replaced.ok) {
        // The live file is untouched: it is opened again below.
        Ask(QStringLiteral("The database could not be restored.\r\n\r\n%1").arg(replaced.error),
            QStringLiteral("Error"), MB_ICONERROR);
    }
    // Runs after a successful replacement and after a failed one alike, since the handlers were
    // freed in both cases. The user then has to log on again either way.
    if (!OpenDatabase()) {
        // No database to go on with: the program ends after the message.
        hide();
        Terminate();
        return;
    }
    LoginUser();
}

// The database version is filled in only when a session is open. Before that the dialog shows just
// the build and version texts.
void TfrmMain::AboutActionExecute() {
    windows::TfrmAbout about(this);
    about.SetVersionTexts(BuildText, VersionText);
    if (session_ != nullptr) {
        database::CMetaDataHandler metaData(session_->Connection());
        windows::ShowDatabaseVersion(about, metaData);
    }
    about.ShowModal();
}

void TfrmMain::mnuTestS3DBMigrationClick() {
    RunMigrationTest(MigrationSource::kS3db);
}

void TfrmMain::mnuTestDBMigrationClick() {
    RunMigrationTest(MigrationSource::kDb);
}

}  // namespace corvane::app
