/*
 * Shows the client accounts of the database in a grid and starts the work on the chosen one.
 * LoadAccounts refills list_, and ShowClients asks it for the store positions that fit a filter
 * and hands them to ClientGridModel. The model holds positions and not copies, so a reload has to
 * empty it first. The selection is carried across refills as a Seq, with 0 for none. New, Open,
 * Edit, Delete and Print pass through Allowed, and each hook is tested before it is called.
 */
#include "app/formclientmanagement.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

#include "app/audittrail.h"
#include "app/permissionrefusal.h"
#include "common/gui/hourglass.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/report/reportpreview.h"
#include "common/report/tablereport.h"
#include "common/security/basicencrypt.h"
#include "common/windows/modalresult.h"

namespace corvane::app {
namespace {

// The open key also guards printing, and the edit key guards both New and Edit.
constexpr char kOpenKey[] = "O_CLIENTS";
constexpr char kEditKey[] = "AM_CLIENTS";
constexpr char kDeleteKey[] = "D_CLIENTS";
constexpr int kRowHeight = 20;

int32_t Show(const QString& text, const char* caption, uint32_t flags) {
    return gui::MessageBoxSingleton::Instance().Show(text, QLatin1String(caption), flags);
}

template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

// The list is borrowed, and `rows` are positions in its store in display order. The reset makes
// the view drop its current index, so a selection worth keeping must be read before this call.
void ClientGridModel::SetRows(const ClientList* list, std::vector<int> rows) {
    beginResetModel();
    list_ = list;
    rows_ = std::move(rows);
    endResetModel();
}

int ClientGridModel::StorePosition(int row) const {
    // With rows_ holding 7 and 2, row 1 gives 2 and row 2 gives -1. Row -1, which an invalid index
    // has, gives -1 too.
    return row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)] : -1;
}

int ClientGridModel::rowCount(const QModelIndex& parent) const {
    // An empty list still shows one blank row.
    return parent.isValid() ? 0 : std::max<int>(1, int(rows_.size()));
}

int ClientGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kClientColumnCount;
}

QVariant ClientGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || list_ == nullptr) {
        return QVariant();
    }
    const int position = StorePosition(index.row());
    // The blank row has no store position and must not reach At.
    return position < 0 ? QString() : ClientCellText(list_->At(position), index.column());
}

QVariant ClientGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range go to the base class, so kClientColumns is only
    // indexed within its bounds.
    if (orientation != Qt::Horizontal || section < 0 || section >= kClientColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(kClientColumns[std::size_t(section)].caption);
    }
    return QVariant();
}

// The order matters: widgets first, then the connections, then the first load, which already uses
// the model, the grid, the buttons and the status bar.
TfrmClientManagement::TfrmClientManagement(sqlite3* connection, ClientListHooks hooks,
                                           QWidget* owner)
    : QDialog(owner),
      connection_(connection),
      hooks_(std::move(hooks)),
      accounts_(connection),
      accountConfig_(connection) {
    setObjectName(QStringLiteral("frmClientManagement"));
    setWindowTitle(QStringLiteral("Client Account Management"));
    setMinimumSize(600, 454);
    setSizeGripEnabled(true);

    auto* header = new QVBoxLayout;
    auto* title = Named(new QLabel(QStringLiteral("Client Account Management"), this),
                        "lblClientManagementTitle");
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    auto* help = Named(
        new QLabel(QStringLiteral("Use this window to maintain your client account database. Here "
                                  "you can add, modify delete and search for accounts. Choose "
                                  "Open Client to access the clients offline panel configuration."),
                   this),
        "lblClientManagementHelp");
    help->setWordWrap(true);
    header->addWidget(title);
    header->addWidget(help);

    auto* actions =
        Named(new QGroupBox(QStringLiteral("Account Actions"), this), "grpAccountActions");
    auto* actionsLayout = new QVBoxLayout(actions);
    const auto button = [this, actionsLayout](const char* name, const char* caption) {
        auto* made = Named(new QPushButton(QLatin1String(caption), this), name);
        actionsLayout->addWidget(made);
        return made;
    };
    btnNew_ = button("btnClientManagementNew", "New Client");
    btnOpen_ = button("btnClientManagementOpen", "Open Client");
    btnEdit_ = button("btnClientManagementEdit", "Edit Client");
    btnDelete_ = button("btnClientManagementDelete", "Delete Client");
    btnPrint_ = button("btnPrintClients", "Print Clients");
    btnDone_ = button("btnClientManagementDone", "Done");

    // The doubled ampersand shows as a single one; alone it would mark a shortcut letter.
    auto* filter =
        Named(new QGroupBox(QStringLiteral("Client Sort && Filter"), this), "grpClientFilter");
    auto* filterLayout = new QVBoxLayout(filter);
    filterLayout->addWidget(new QLabel(QStringLiteral("Attribute to Filter:"), filter));
    cbxFilterType_ = Named(new QComboBox(filter), "cbxClientFilterType");
    filterLayout->addWidget(cbxFilterType_);
    filterLayout->addWidget(new QLabel(QStringLiteral("Value:"), filter));
    txtFilterValue_ = Named(new QLineEdit(filter), "txtClientFilterValue");
    filterLayout->addWidget(txtFilterValue_);
    auto* sortRow = new QHBoxLayout;
    // Each button's caption says the order it gives.
    btnSortUp_ = Named(
        new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Asc.."), filter),
        "btnClientManagementSortUp");
    btnSortDown_ = Named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown),
                                         QStringLiteral("Desc..."), filter),
                         "btnClientManagementSortDown");
    sortRow->addWidget(btnSortUp_);
    sortRow->addWidget(btnSortDown_);
    filterLayout->addLayout(sortRow);

    auto* side = new QVBoxLayout;
    side->addWidget(actions);
    side->addWidget(filter);
    side->addStretch(1);

    model_ = new ClientGridModel(this);
    grid_ = Named(new QTableView(this), "strgrdAccounts");
    grid_->setModel(model_);
    // SelectedSeq reads a single current index, so the grid allows one whole row at a time.
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setFixedHeight(kRowHeight + 4);
    for (int column = 0; column < kClientColumnCount; ++column) {
        grid_->setColumnWidth(column, kClientColumns[std::size_t(column)].width);
    }

    status_ = Named(new QStatusBar(this), "stbClientAccountsInfo");
    status_->setSizeGripEnabled(false);

    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(grid_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addWidget(status_);
    resize(900, 520);

    // Items follow the order of kClientColumns, so an index in the combo box is also a grid column
    // number.
    for (const ClientColumn& column : kClientColumns) {
        cbxFilterType_->addItem(QLatin1String(column.caption));
    }
    cbxFilterType_->setCurrentIndex(0);

    connect(btnNew_, &QPushButton::clicked, this, [this] { btnClientManagementNewClick(); });
    connect(btnOpen_, &QPushButton::clicked, this, [this] { btnClientManagementOpenClick(); });
    connect(btnEdit_, &QPushButton::clicked, this, [this] { btnClientManagementEditClick(); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { btnClientManagementDeleteClick(); });
    connect(btnPrint_, &QPushButton::clicked, this, [this] { btnPrintClientsClick(); });
    // Done ends with mrCancel and Open with mrOk, which tells the caller whether an account was
    // chosen.
    connect(btnDone_, &QPushButton::clicked, this, [this] { done(windows::mrCancel); });
    connect(btnSortUp_, &QPushButton::clicked, this, [this] { btnClientManagementSortUpClick(); });
    connect(btnSortDown_, &QPushButton::clicked, this,
            [this] { btnClientManagementSortDownClick(); });
    // The activated signal comes only from the user's own pick, not from setCurrentIndex.
    connect(cbxFilterType_, &QComboBox::activated, this,
            [this](int index) { cbxClientFilterTypeChange(index); });
    // Each change of the text refills the grid from the loaded list, without a new LoadAccounts.
    connect(txtFilterValue_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ShowClients(text); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { btnClientManagementOpenClick(); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { strgrdAccountsFixedCellClick(column); });

    LoadAccounts();
    ShowClients(QString());
}

bool TfrmClientManagement::Allowed(const char* key) {
    // Without a permission hook the answer is kDenied. The refusal is shown here, so callers only
    // have to return.
    const database::PermissionAnswer answer =
        hooks_.permission ? hooks_.permission(key) : database::PermissionAnswer::kDenied;
    if (answer == database::PermissionAnswer::kGranted) {
        return true;
    }
    Show(PermissionRefusalText(answer), "Error", MB_ICONERROR);
    return false;
}

// Leaves the grid without accounts: ShowClients has to follow, and it also picks up keepSeq_.
void TfrmClientManagement::LoadAccounts() {
    const gui::HourglassScope hourglass;
    // The grid lets go of the old store first; the chosen account is found again by its Seq.
    keepSeq_ = SelectedSeq();
    // The Seq had to be read before this reset, which clears the current index. Positions kept
    // past Load could mean other accounts or lie beyond the end.
    model_->SetRows(&list_, {});
    list_.Load(connection_);
}

void TfrmClientManagement::ShowClients(const QString& filter) {
    // The chosen account stays chosen across a refill when it is still shown.
    const int64_t chosen = keepSeq_ != 0 ? keepSeq_ : SelectedSeq();
    // The kept Seq serves one refill only; left in place, it would override a row the user picks
    // later.
    keepSeq_ = 0;
    std::vector<int> rows = list_.Shown(filter);
    const bool any = !rows.empty();
    int current = 0;
    // The account is sought by Seq because its row changes with filter and order. If the rows have
    // Seq 12, 5 and 9 and 9 was chosen, current becomes 2. If it is no longer shown, the first row
    // is taken.
    for (std::size_t row = 0; chosen != 0 && row < rows.size(); ++row) {
        if (list_.At(rows[row]).seq == chosen) {
            current = int(row);
            break;
        }
    }
    // The count must be read before the next statement moves `rows` away.
    status_->showMessage(QString::number(rows.size()) + QStringLiteral(" items"));
    model_->SetRows(&list_, std::move(rows));
    for (QWidget* widget : {static_cast<QWidget*>(btnEdit_), static_cast<QWidget*>(btnDelete_),
                            static_cast<QWidget*>(btnOpen_), static_cast<QWidget*>(grid_)}) {
        // Disabling the grid also keeps a double click on the blank row from reaching Open. New
        // and Print stay enabled.
        widget->setEnabled(any);
    }
    if (any) {
        // The reset cleared the current index; selecting the row sets it again for SelectedSeq.
        grid_->selectRow(current);
    }
    ShowSortMark();
}

void TfrmClientManagement::ShowSortMark() {
    QHeaderView* header = grid_->horizontalHeader();
    // lastSortColumn_ is -1 until a sort button or a header is used, and no arrow is shown before
    // that.
    header->setSortIndicatorShown(lastSortColumn_ >= 0);
    header->setSortIndicator(lastSortColumn_,
                             list_.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int64_t TfrmClientManagement::SelectedSeq() const {
    const int position = model_->StorePosition(grid_->currentIndex().row());
    return position < 0 ? 0 : list_.At(position).seq;
}

Account TfrmClientManagement::GetSelectedAccount() {
    const int64_t seq = SelectedSeq();
    // The record is read afresh from the database, so the zeroed result also covers an account
    // that has gone since the list was loaded. Callers test Seq for 0.
    if (seq == 0 || accounts_.SelectBySeq(seq) < 1) {
        return Account{};
    }
    // Unscrambling works on a copy and leaves the handler's record as it was read.
    Account account = accounts_.Records.front();
    security::UnscrambleAccount(account);
    return account;
}

void TfrmClientManagement::btnClientManagementNewClick() {
    if (!Allowed(kEditKey)) {
        return;
    }
    if (hooks_.newAccount && hooks_.newAccount(this)) {
        LoadAccounts();
        ShowClients(QString());
    }
}

void TfrmClientManagement::btnClientManagementEditClick() {
    if (list_.Store().empty() || !grid_->currentIndex().isValid()) {
        return;
    }
    const Account account = GetSelectedAccount();
    // The tests run from left to right: without an account no permission is asked, and without the
    // permission the wizard does not start. Only a reported change causes a reload.
    if (account.Seq != 0 && Allowed(kEditKey) && hooks_.editAccount &&
        hooks_.editAccount(this, account)) {
        LoadAccounts();
    }
    ShowCurrent();
}

void TfrmClientManagement::btnClientManagementDeleteClick() {
    if (list_.Store().empty() || !Allowed(kDeleteKey)) {
        return;
    }
    // Read before the deletion, because the audit line is made from this data once the record is
    // gone.
    const Account account = GetSelectedAccount();
    if (account.Seq == 0 || Show(QLatin1String(kDeleteClientQuestion), "Question",
                                 MB_ICONWARNING | MB_YESNO) != IDYES) {
        return;
    }
    try {
        // The hourglass belongs to the try block, so it is destroyed before a failure message
        // appears. An exception from the deletion also skips the audit line.
        const gui::HourglassScope hourglass;
        DeleteClientAccount(connection_, account.Seq);
        if (hooks_.audit) {
            hooks_.audit(AccountAuditText(QStringLiteral("Deleted account "), account));
        }
    } catch (const std::exception& error) {
        Show(QString::fromUtf8(error.what()), "Error", MB_ICONERROR);
    }
    // Reloads after success and failure alike. A deleted account's Seq is not found again, so the
    // first row shown becomes the current one.
    LoadAccounts();
    ShowCurrent();
}

void TfrmClientManagement::btnClientManagementOpenClick() {
    if (list_.Store().empty() || !Allowed(kOpenKey)) {
        return;
    }
    const int64_t seq = SelectedSeq();
    // This call also fills accountConfig_, which the caller reads through accountConfigHandler()
    // after the dialog closes. With no location found, the message appears and the dialog stays
    // open.
    if (seq != 0 && accountConfig_.SelectByAccount(seq) > 0) {
        done(windows::mrOk);
        return;
    }
    Show(QLatin1String(kNoPanelDataText), "Error", MB_ICONWARNING);
}

std::unique_ptr<QTableWidget> TfrmClientManagement::GridCopy() const {
    // An empty list still counts one row, so the copy then has one row of empty cells. Reading
    // through the model keeps the shown filter and order.
    auto copy = std::make_unique<QTableWidget>(model_->rowCount(), kClientColumnCount);
    for (int column = 0; column < kClientColumnCount; ++column) {
        copy->setHorizontalHeaderItem(
            column, new QTableWidgetItem(
                        model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));
        copy->setColumnWidth(column, grid_->columnWidth(column));
    }
    for (int row = 0; row < model_->rowCount(); ++row) {
        for (int column = 0; column < kClientColumnCount; ++column) {
            // The table takes ownership of the items it is given.
            copy->setItem(
                row, column,
                new QTableWidgetItem(
                    model_->data(model_->index(row, column), Qt::DisplayRole).toString()));
        }
    }
    return copy;
}

void TfrmClientManagement::btnPrintClientsClick() {
    // The report shows what the list shows: the same right as opening it.
    if (!Allowed(kOpenKey)) {
        return;
    }
    const std::unique_ptr<QTableWidget> grid = GridCopy();
    const QString title = QLatin1String(kClientListTitle);
    // The hook replaces the preview. It gets the copy by reference and must not keep it, since the
    // copy is destroyed on return.
    if (hooks_.print) {
        hooks_.print(*grid, title);
        return;
    }
    report::Report made;
    report::UserDataSet data;
    report::PrintStringGrid(*grid, made, data, title, QString());
    data.onGetValue = report::RecordValues(*grid);
    report::ShowReport(made, this);
}

void TfrmClientManagement::btnClientManagementSortUpClick() {
    list_.descending = false;
    // Remembering the column lets a header click continue from here: after "Asc.." on column 3, a
    // click on header 3 gives descending.
    lastSortColumn_ = cbxFilterType_->currentIndex();
    ShowCurrent();
}

void TfrmClientManagement::btnClientManagementSortDownClick() {
    list_.descending = true;
    lastSortColumn_ = cbxFilterType_->currentIndex();
    ShowCurrent();
}

void TfrmClientManagement::cbxClientFilterTypeChange(int index) {
    // The new attribute takes effect at the next refill.
    if (index >= 0 && index < kClientColumnCount) {
        // An index of -1, meaning no current entry, leaves the former key column in place.
        list_.keyColumn = index;
    }
}

void TfrmClientManagement::strgrdAccountsFixedCellClick(int column) {
    // The same column turns the direction round, and another one starts descending. With 2 sorted
    // last, a click on 4 gives descending and a second click on 4 ascending. The comparison needs
    // the former lastSortColumn_, so that is updated only after the refill.
    list_.descending = column == lastSortColumn_ ? !list_.descending : true;
    cbxFilterType_->setCurrentIndex(column);
    // Called directly because setCurrentIndex does not emit activated; the key column must be set
    // before the refill.
    cbxClientFilterTypeChange(column);
    ShowCurrent();
    lastSortColumn_ = cbxFilterType_->currentIndex();
    // The refill placed the arrow by the former column, so it is placed again now that
    // lastSortColumn_ is current.
    ShowSortMark();
}

}  // namespace corvane::app
