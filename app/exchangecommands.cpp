/*
 * Copies clients between the session's database and a separate client storage file. Both commands
 * check the session and the permission, let the user tick clients and choose a file, copy under a
 * progress window inside RunWhileBusy, then log the action and report the clients that failed. An
 * export fills a copy of a template that takes the target's place only on commit, while an import
 * settles clashes with existing clients through a dialog. An empty selection is signalled by an
 * exception, so the caller has to handle one.
 */
#include "app/exchangecommands.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "app/clienttransfer.h"
#include "app/formclientimportconflict.h"
#include "app/formimportexportclients.h"
#include "app/formkvrprogress.h"
#include "common/gui/messageboxflags.h"
#include "common/platform/appdatapaths.h"
#include "common/security/basicencrypt.h"
#include "common/windows/modalresult.h"
#include "database/accounthandler.h"
#include "database/clientdatabase.h"

namespace corvane::app {
namespace {

namespace fs = std::filesystem;

constexpr char kExchangePermission[] = "IE_CLIENTS";

// The whole failure list of a run with more failures than its report names, in an owner-only
// file of the log folder; the file's path, or empty when it could not be written.
QString WriteFailureList(const ClientTransferOutcome& outcome, bool exporting) {
    // With exactly kReportedFailures failures the report still names them all, so no file is
    // written.
    if (outcome.failures.size() <= kReportedFailures) {
        return {};
    }
    QString folder;
    try {
        // The list is only an extra: without a log folder the report is still shown, just with no
        // path to a file.
        folder = platform::AppDataLogFolder();
    } catch (const platform::PathError&) {
        return {};
    }
    const QString path = folder + (exporting ? QStringLiteral("/ExportFailures.txt")
                                             : QStringLiteral("/ImportFailures.txt"));
    QSaveFile file(path);
    // The permissions are narrowed while the file is still empty, so the list is not readable by
    // other users even for a moment.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return {};
    }
    const QByteArray text = FailureList(outcome, exporting).toUtf8();
    // A short write returns without a commit, and QSaveFile then discards its temporary file and
    // leaves an earlier list as it was.
    if (file.write(text) != text.size() || !file.commit()) {
        return {};
    }
    return path;
}

fs::path LocalPath(const QString& file) {
    return fs::path(file.toStdString());
}

// The progress window of one run, hidden and freed on every way out.
class RunProgress {
public:
    // The window gets no parent, which leaves the unique_ptr as its only owner.
    RunProgress(const QString& title, int32_t total)
        : window_(std::make_unique<TfrmKVRProgress>(nullptr, title, total)) {}
    ~RunProgress() { window_->hide(); }
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // The returned function keeps this object's address and the bare verb pointer, so it must not
    // outlive the RunProgress, and the verb should be a string literal.
    TransferProgress Reporter(const char* verb) {
        return [this, verb](int32_t position, int32_t total, const QString& name) {
            // The window is shown anew only when the bar moves by a visible step: painting it for
            // each of many thousand accounts would cost more than copying them. Events are taken
            // after every account, so the program keeps answering.
            const int64_t step = int64_t(position) * kProgressSteps / std::max(total, 1);
            // With 10000 accounts the step grows by one every 50: positions 50 to 99 give 1 and
            // position 100 gives 2, so about 200 paints cover the run. The first and last
            // positions are painted regardless. The product is taken in 64 bits because position *
            // 200 would overflow 32 bits beyond some 10.7 million.
            if (position <= 1 || position >= total || step != shownStep_) {
                shownStep_ = step;
                window_->UpdateProgress(position,
                                        QStringLiteral("%1 Customer %2/%3\n\n   Customer: %4")
                                            .arg(QLatin1String(verb))
                                            .arg(position)
                                            .arg(total)
                                            .arg(name));
            }
            QCoreApplication::processEvents();
        };
    }

private:
    static constexpr int64_t kProgressSteps = 200;

    std::unique_ptr<TfrmKVRProgress> window_;
    // No real step is negative, so the first report is always painted.
    int64_t shownStep_ = -1;
};

// The template ships beside the database in the program's data folder; it is never taken from
// whatever folder the program was started in.
fs::path ExchangeTemplatePath(const AppEnvironment& environment) {
    return environment.databasePath.parent_path() / database::kExchangeTemplateFileName;
}

TfrmImportExportClients::FilePicker ExchangeFilePicker(const AppEnvironment& environment) {
    // The chooser is captured by value, so the picker does not depend on the environment staying
    // alive. An environment without a chooser falls back to the standard dialogs.
    return [chooser = environment.chooseFile](QWidget* owner, bool save) {
        const FileChoice choice = save ? FileChoice::kExportClients : FileChoice::kImportClients;
        return chooser ? chooser(owner, choice) : ChooseFileWithDialog(owner, choice);
    };
}

}  // namespace

// The print callback captures this object, so the returned window must be gone before the
// ExchangeCommands is.
std::unique_ptr<TfrmImportExportClients> ExchangeCommands::Chooser(bool importing) {
    auto chooser = std::make_unique<TfrmImportExportClients>(
        window_.DialogOwner(),
        [this](const QString& title, const QString& subTitle, QTreeWidget& list) {
            window_.PrintListView(title, subTitle, list);
        },
        ExchangeFilePicker(window_.Environment()));
    chooser->ShowMode(importing);
    return chooser;
}

void ExchangeCommands::Export() {
    ClientSession* session = window_.Session();
    if (session == nullptr || !window_.CheckPermission(kExchangePermission)) {
        return;
    }
    const fs::path templateFile = ExchangeTemplatePath(window_.Environment());
    std::error_code ignored;
    // Checked before the chooser opens, so the user does not tick clients for an export that
    // cannot start. Through the error code, a path that cannot be examined counts as missing
    // instead of throwing.
    if (!fs::is_regular_file(templateFile, ignored)) {
        window_.Show(QStringLiteral("The file \"%1\" is missing.")
                         .arg(QLatin1String(database::kExchangeTemplateFileName)),
                     QStringLiteral("Error"), MB_ICONERROR);
        return;
    }
    const std::unique_ptr<TfrmImportExportClients> window = Chooser(false);
    TfrmImportExportClients& chooser = *window;
    {
        // The inner block frees the handler and its list of accounts before the modal dialog
        // opens.
        database::CAccountHandler accounts(session->Connection());
        accounts.SelectAll();
        // Each account is taken by value: unscrambling changes this copy, which goes to the
        // chooser, and not the handler's record.
        for (Account account : accounts.Records) {
            security::UnscrambleAccount(account);
            chooser.AddClient(account);
        }
    }
    if (chooser.ShowModal() != windows::mrOk) {
        return;
    }
    const std::vector<int64_t> seqs = chooser.TickedSeqs();
    if (seqs.empty()) {
        throw std::runtime_error("No customers are selected to be export.");
    }
    const QString target = chooser.FileName();
    // The commit renames the finished file over the target, which would replace the open database
    // or the template if either were chosen.
    for (const fs::path& own : {session->Path(), templateFile}) {
        // Compares the files themselves and not their spelling, so a link to the database is
        // caught too. A target that does not exist yet gives false and passes.
        if (fs::equivalent(LocalPath(target), own, ignored)) {
            window_.Show(
                QStringLiteral("There was an error attempting to export the client data. No data "
                               "has been exported.\r\n\r\nThe file \"%1\" is one of the "
                               "program's own files.")
                    .arg(target),
                QStringLiteral("Error exporting clients."), MB_ICONERROR);
            return;
        }
    }
    ClientTransferOutcome outcome;
    window_.RunWhileBusy(true, [&] {
        RunProgress progress(QStringLiteral("Exporting %1 Customers").arg(seqs.size()),
                             int32_t(seqs.size()));
        try {
            // The writer works on a ".partial" copy beside the target. Leaving this block without
            // a commit deletes that copy and keeps an existing target untouched.
            ExchangeFileWriter file(templateFile, LocalPath(target));
            outcome = ExportClients(session->Connection(), file.Handle(), seqs,
                                    progress.Reporter("Exporting"));
            // Has to follow the last use of the handle, since it closes the connection before
            // moving the file into place.
            file.Commit();
        } catch (const ExchangeFileError& error) {
            // Clients may already have been counted as copied when the commit fails. Clearing the
            // outcome keeps them out of the audit text and prevents a second failure message
            // below.
            outcome = {};
            window_.Show(
                QStringLiteral("There was an error attempting to export the client data. No data "
                               "has been exported.\r\n\r\n%1")
                    .arg(QString::fromUtf8(error.what())),
                QStringLiteral("Error exporting clients."), MB_ICONERROR);
        }
    });
    window_.LogAction(1, ExportAuditText(outcome.copied, target));
    // Single clients can fail although the file was committed; the target then holds the others.
    if (!outcome.failures.empty()) {
        window_.Show(FailureReport(outcome, true, WriteFailureList(outcome, true)),
                     QStringLiteral("Error exporting client."), MB_ICONERROR);
    }
}

void ExchangeCommands::Import() {
    ClientSession* session = window_.Session();
    if (session == nullptr || !window_.CheckPermission(kExchangePermission)) {
        return;
    }
    const std::unique_ptr<TfrmImportExportClients> window = Chooser(true);
    TfrmImportExportClients& chooser = *window;
    // An accepted dialog may still have no open file, and then there is nothing to import from.
    if (chooser.ShowModal() != windows::mrOk || chooser.File() == nullptr) {
        return;
    }
    const std::vector<Account> incoming = chooser.TickedAccounts();
    if (incoming.empty()) {
        throw std::runtime_error("No customers are selected to be imported.");
    }
    // The open account (if any) is the one client an import may never overwrite.
    const int64_t openAccountSeq = account_.IsOpen() ? account_.OpenAccount.Seq : 0;
    // Called by the import for a client that clashes with an existing one; the user's answer
    // decides how it goes on.
    const ConflictResolver resolve = [this](const Account& existing, const Account& account,
                                            const std::vector<Account>& known,
                                            bool overwriteAllowed) {
        TfrmClientImportConflict dialog(window_.DialogOwner(), existing, account);
        // Only the address is handed over, which is enough because the dialog is gone before this
        // call returns.
        dialog.ExistingAccounts = &known;
        dialog.SetOverwriteAllowed(overwriteAllowed);
        dialog.ShowModal();
        return dialog.Answer();
    };
    ClientTransferOutcome outcome;
    window_.RunWhileBusy(true, [&] {
        RunProgress progress(QStringLiteral("Importing %1 Customers").arg(incoming.size()),
                             int32_t(incoming.size()));
        // The source file is reached through the chooser, so the chooser has to stay alive until
        // the import is done.
        outcome = ImportClients(session->Connection(), *chooser.File(), incoming, openAccountSeq,
                                resolve, progress.Reporter("Importing"));
    });
    window_.LogAction(1, ImportAuditText(outcome.copied, chooser.FileName()));
    if (!outcome.failures.empty()) {
        window_.Show(FailureReport(outcome, false, WriteFailureList(outcome, false)),
                     QStringLiteral("Error importing client."), MB_ICONERROR);
    }
}

}  // namespace corvane::app
