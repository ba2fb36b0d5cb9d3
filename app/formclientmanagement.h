// The client account list: every client account in a grid that filters and sorts, with New, Edit,
// Delete, Print and Open. It chooses the account to open and never holds one open itself.
#pragma once

#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <vector>

#include "abi/records.h"
#include "app/clientlist.h"
#include "database/accountconfighandler.h"
#include "database/accounthandler.h"
#include "database/permissions.h"

namespace corvane::app {

inline constexpr char kClientListTitle[] = "Corvane 2 Client Accounts Report";
inline constexpr char kDeleteClientQuestion[] = "Are you sure you want to delete this record?";
inline constexpr char kNoPanelDataText[] =
    "The panel data for this client could not be retrieved. The data may be corrupt.";

// What the list asks of the program around it.
struct ClientListHooks {
    // Whether the logged-in user holds a permission key (or it could not be read for a lock).
    std::function<database::PermissionAnswer(const char* key)> permission;
    // Writes one audit line.
    std::function<void(const QString& line)> audit;
    // Runs the new-account wizard; true when it stored an account.
    std::function<bool(QWidget* owner)> newAccount;
    // Runs the account wizard on a stored account; true when it changed the account.
    std::function<bool(QWidget* owner, const Account& account)> editAccount;
    // Shows the report of the grid's rows (absent: the report preview).
    std::function<void(const QTableWidget& grid, const QString& title)> print;
};

// The grid's rows: the shown accounts, each still the stored account it came from.
class ClientGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ClientGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    void SetRows(const ClientList* list, std::vector<int> rows);
    // The store position of a grid row; -1 for the blank row of an empty list.
    int StorePosition(int row) const;
    int ShownCount() const { return int(rows_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ClientList* list_ = nullptr;
    std::vector<int> rows_;
};

class TfrmClientManagement : public QDialog {
    Q_OBJECT
public:
    // Loads every account from `connection` and shows them by Account Reference, largest first.
    // After Open, GetSelectedAccount() is the chosen account.
    TfrmClientManagement(sqlite3* connection, ClientListHooks hooks, QWidget* owner = nullptr);

    // The stored account of the grid's current row, unscrambled; a zeroed record when there is
    // none.
    Account GetSelectedAccount();
    // The Seq of the grid's current row; 0 when there is none.
    int64_t SelectedSeq() const;
    // After Open: the chosen account's locations in address order.
    database::CAccountConfigHandler& accountConfigHandler() { return accountConfig_; }

    const ClientList& List() const { return list_; }
    ClientGridModel& GridModel() const { return *model_; }
    QTableView* strgrdAccounts() const { return grid_; }
    QComboBox* cbxClientFilterType() const { return cbxFilterType_; }
    QLineEdit* txtClientFilterValue() const { return txtFilterValue_; }
    QStatusBar* stbClientAccountsInfo() const { return status_; }
    int LastSortColumn() const { return lastSortColumn_; }

    void LoadAccounts();
    void ShowClients(const QString& filter);
    void btnClientManagementNewClick();
    void btnClientManagementOpenClick();
    void btnClientManagementEditClick();
    void btnClientManagementDeleteClick();
    void btnPrintClientsClick();
    void btnClientManagementSortUpClick();
    void btnClientManagementSortDownClick();
    void cbxClientFilterTypeChange(int index);
    void strgrdAccountsFixedCellClick(int column);

private:
    bool Allowed(const char* key);
    void ShowCurrent() { ShowClients(txtFilterValue_->text()); }
    void ShowSortMark();
    std::unique_ptr<QTableWidget> GridCopy() const;

    sqlite3* connection_;
    ClientListHooks hooks_;
    database::CAccountHandler accounts_;
    database::CAccountConfigHandler accountConfig_;
    ClientList list_;
    int lastSortColumn_ = -1;
    int64_t keepSeq_ = 0;

    ClientGridModel* model_;
    QTableView* grid_;
    QComboBox* cbxFilterType_;
    QLineEdit* txtFilterValue_;
    QStatusBar* status_;
    QPushButton* btnNew_;
    QPushButton* btnOpen_;
    QPushButton* btnEdit_;
    QPushButton* btnDelete_;
    QPushButton* btnPrint_;
    QPushButton* btnDone_;
    QPushButton* btnSortUp_;
    QPushButton* btnSortDown_;
};

}  // namespace corvane::app
