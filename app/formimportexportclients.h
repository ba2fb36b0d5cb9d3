// The client-file chooser: the modal dialog in which the user names a client storage file and
// ticks the clients to move. In export mode the caller lists the database's clients; in import
// mode the dialog opens the chosen file itself (read-only, checked) and lists its accounts, which
// the caller then reads from it. Rows are matched to accounts by their hidden ID, never by place.
#pragma once

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "abi/records.h"
#include "app/exchangefile.h"

namespace corvane::app {

inline constexpr char kClientListReportTitle[] = "Exporting Client Listing";
inline constexpr char kOpenClientFileError[] =
    "An error occurred while attempting to open the client storage file, the file may be corrupt.";

class TfrmImportExportClients : public QDialog {
    Q_OBJECT
public:
    using ListPrinter =
        std::function<void(const QString& title, const QString& subTitle, QTreeWidget& list)>;
    // Asks for a file to write (`save`) or to read; an empty text when the user cancelled.
    using FilePicker = std::function<QString(QWidget* owner, bool save)>;

    // Import mode until ShowMode says otherwise.
    TfrmImportExportClients(QWidget* owner, ListPrinter printList, FilePicker pickFile);
    ~TfrmImportExportClients() override;

    // Shows the chosen mode's title, explanation and action button, and hides the other mode's.
    void ShowMode(bool importMode);
    int ShowModal() { return exec(); }

    // Export mode: one unticked row for an account (protected texts in clear).
    void AddClient(const Account& account);

    // After OK: the file named, and the ticked rows' account keys in the list's present order.
    QString FileName() const { return txtClientStorageFile_->text(); }
    std::vector<int64_t> TickedSeqs() const;
    // Import mode: the open file (none before a file was listed) and the ticked rows' accounts.
    const ExchangeFile* File() const { return file_ ? &*file_ : nullptr; }
    std::vector<Account> TickedAccounts() const;

    void btnOpenFileDialogClick();
    void btnInExImportClick();
    void lvwClientsColumnClick(int column);
    void CheckAllActionExecute();
    void UncheckAllActionExecute();
    void CheckAllInvertActionExecute();
    void PrintListActionExecute();

    QTreeWidget* lvwClients() const { return lvwClients_; }
    QLineEdit* txtClientStorageFile() const { return txtClientStorageFile_; }
    QPushButton* btnInExImport() const { return btnInExImport_; }
    QPushButton* btnInExExport() const { return btnInExExport_; }
    bool SortAscending() const { return sortAscending_; }

private:
    QWidget* BuildHeader();
    void OpenFile(const QString& name);
    void UpdateActionStates();
    void SetAllTicks(const std::function<Qt::CheckState(Qt::CheckState)>& tick);

    ListPrinter printList_;
    FilePicker pickFile_;
    bool exportMode_ = false;
    bool sortAscending_ = false;
    int sortedColumn_ = 0;
    std::optional<ExchangeFile> file_;
    std::vector<Account> fileAccounts_;

    QLabel* lblImportClientsTitle_;
    QLabel* lblImportClientsDetail_;
    QLabel* lblExportClientsTitle_;
    QLabel* lblExportClientsDetail_;
    QLineEdit* txtClientStorageFile_;
    QPushButton* btnOpenFileDialog_;
    QTreeWidget* lvwClients_;
    QPushButton* btnInExImport_;
    QPushButton* btnInExExport_;
    QPushButton* btnInExCancel_;
    QAction* CheckAllAction_;
    QAction* UncheckAllAction_;
    QAction* CheckAllInvertAction_;
    QAction* PrintListAction_;
};

}  // namespace corvane::app
