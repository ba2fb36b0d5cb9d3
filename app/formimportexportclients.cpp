/*
 * Runs the client chooser for both import and export, with one list and one set of handlers
 * steered by exportMode_. In import mode a picked file is opened, its accounts are read into
 * fileAccounts_ and each becomes a row; in export mode the picked name is merely noted and the
 * rows come from outside through AddClient. The Import and Export buttons share one check, which
 * closes the dialog or tells the user what is wrong. Rows and accounts are joined by the key in
 * the hidden column, so sorting the list does not disturb the result.
 */
#include "app/formimportexportclients.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "app/clientexchangerules.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"

namespace corvane::app {
namespace {

// Follows the three visible columns, 0 to 2, and must stay below the column count of 4 set in the
// constructor.
constexpr int kIdColumn = 3;

void PaintWhite(QWidget& widget) {
    QPalette ground = widget.palette();
    ground.setColor(QPalette::Window, Qt::white);
    ground.setColor(QPalette::WindowText, Qt::black);
    widget.setPalette(ground);
    // A child widget does not paint its palette's Window colour unless this is set. Labels created
    // inside inherit the black text.
    widget.setAutoFillBackground(true);
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = windows::Named(new QPushButton(caption, parent), name);
    // In a dialog, an auto-default button takes over the Enter key when it has the focus. Turning
    // that off leaves Enter to the button that ShowMode makes the default.
    button->setAutoDefault(false);
    return button;
}

void Tell(const DialogMessage& message, uint32_t icon) {
    gui::MessageBoxSingleton::Instance().Show(message.text, message.caption, icon);
}

// Leaves out the hidden key, so the comparison sees just what the user sees.
ChooserRow RowOf(const QTreeWidgetItem& item) {
    return {item.text(0), item.text(1), item.text(2)};
}

}  // namespace

TfrmImportExportClients::TfrmImportExportClients(QWidget* owner, ListPrinter printList,
                                                 FilePicker pickFile)
    : QDialog(owner), printList_(std::move(printList)), pickFile_(std::move(pickFile)) {
    setObjectName(QStringLiteral("frmImportExportClients"));
    windows::ApplyFormFont(*this);
    auto* layout = new QVBoxLayout(this);
    // No side margins here, so that the white header reaches the window's edges; the body and the
    // button row bring their own margin of 8.
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(BuildHeader());

    auto* body = new QVBoxLayout();
    body->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(body, 1);

    auto* fileGroup =
        windows::Named(new QGroupBox(QStringLiteral("Client Storage File:"), this), "grpFile");
    auto* fileRow = new QHBoxLayout(fileGroup);
    txtClientStorageFile_ = windows::Named(new QLineEdit(fileGroup), "txtClientStorageFile");
    btnOpenFileDialog_ = Button(QStringLiteral("..."), "btnOpenFileDialog", fileGroup);
    btnOpenFileDialog_->setFixedWidth(32);
    fileRow->addWidget(txtClientStorageFile_, 1);
    fileRow->addWidget(btnOpenFileDialog_);
    body->addWidget(fileGroup);

    auto* listGroup = windows::Named(new QGroupBox(QStringLiteral("Clients:"), this), "grpClients");
    auto* listBox = new QVBoxLayout(listGroup);
    lvwClients_ = windows::Named(new QTreeWidget(listGroup), "lvwClients");
    lvwClients_->setRootIsDecorated(false);
    lvwClients_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwClients_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwClients_->setColumnCount(4);
    lvwClients_->setHeaderLabels({QStringLiteral("Reference"), QStringLiteral("Client Name"),
                                  QStringLiteral("Date Created"), QStringLiteral("ID")});
    // Three columns of 150 make 450, which fits in the minimum list width of 480.
    for (int column = 0; column < 3; ++column) {
        lvwClients_->setColumnWidth(column, 150);
    }
    lvwClients_->setColumnHidden(kIdColumn, true);
    // A QTreeWidget header reports no section clicks by default. The widget's own sorting stays
    // off because lvwClientsColumnClick orders the rows itself.
    lvwClients_->header()->setSectionsClickable(true);
    lvwClients_->header()->setSortIndicatorShown(false);
    lvwClients_->setMinimumSize(480, 220);
    listBox->addWidget(lvwClients_);
    body->addWidget(listGroup, 1);

    CheckAllAction_ =
        windows::Named(new QAction(QStringLiteral("Select All"), this), "CheckAllAction");
    CheckAllAction_->setToolTip(QStringLiteral("Check all the customers"));
    UncheckAllAction_ =
        windows::Named(new QAction(QStringLiteral("Deselect All"), this), "UncheckAllAction");
    UncheckAllAction_->setToolTip(QStringLiteral("Uncheck all the customers"));
    CheckAllInvertAction_ = windows::Named(new QAction(QStringLiteral("Invert Selection"), this),
                                           "CheckAllInvertAction");
    CheckAllInvertAction_->setToolTip(QStringLiteral("Invert the checkboxes for all customers"));
    PrintListAction_ =
        windows::Named(new QAction(QStringLiteral("Print"), this), "PrintListAction");
    connect(CheckAllAction_, &QAction::triggered, this,
            &TfrmImportExportClients::CheckAllActionExecute);
    connect(UncheckAllAction_, &QAction::triggered, this,
            &TfrmImportExportClients::UncheckAllActionExecute);
    connect(CheckAllInvertAction_, &QAction::triggered, this,
            &TfrmImportExportClients::CheckAllInvertActionExecute);
    connect(PrintListAction_, &QAction::triggered, this,
            &TfrmImportExportClients::PrintListActionExecute);

    auto* menu = windows::Named(new QMenu(lvwClients_), "mnuImportOptions");
    menu->addAction(CheckAllAction_);
    menu->addAction(UncheckAllAction_);
    menu->addAction(CheckAllInvertAction_);
    // For a scroll area Qt gives the requested position in viewport coordinates, hence the mapping
    // through viewport() below.
    lvwClients_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        lvwClients_, &QWidget::customContextMenuRequested, this,
        [this, menu](const QPoint& at) { menu->popup(lvwClients_->viewport()->mapToGlobal(at)); });

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(8, 0, 8, 0);
    // Makes a button that mirrors an action: a click triggers the action, and the action's changed
    // signal carries its enabled state back. Only later changes are carried over, so the buttons
    // must be connected before UpdateActionStates runs at the end of the constructor.
    const auto actionButton = [this, buttons](QAction* action, const char* name) {
        auto* button = Button(action->text(), name, this);
        button->setToolTip(action->toolTip());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        buttons->addWidget(button);
    };
    actionButton(CheckAllAction_, "sBitBtn1");
    actionButton(CheckAllInvertAction_, "sBitBtn2");
    actionButton(UncheckAllAction_, "sBitBtn3");
    actionButton(PrintListAction_, "btnPrintClientList");
    buttons->addStretch(1);
    btnInExImport_ = Button(QStringLiteral("Import"), "btnInExImport", this);
    btnInExExport_ = Button(QStringLiteral("Export"), "btnInExExport", this);
    btnInExCancel_ = Button(QStringLiteral("Cancel"), "btnInExCancel", this);
    buttons->addWidget(btnInExImport_);
    buttons->addWidget(btnInExExport_);
    buttons->addWidget(btnInExCancel_);
    layout->addLayout(buttons);

    connect(btnOpenFileDialog_, &QPushButton::clicked, this,
            &TfrmImportExportClients::btnOpenFileDialogClick);
    connect(btnInExImport_, &QPushButton::clicked, this,
            &TfrmImportExportClients::btnInExImportClick);
    connect(btnInExExport_, &QPushButton::clicked, this,
            &TfrmImportExportClients::btnInExImportClick);
    connect(btnInExCancel_, &QPushButton::clicked, this, [this] { done(windows::mrCancel); });
    // Covers the visible columns; the hidden key column has no header section to click.
    connect(lvwClients_->header(), &QHeaderView::sectionClicked, this,
            &TfrmImportExportClients::lvwClientsColumnClick);
    // Watching the model keeps the tick actions right for single rows added or taken and for
    // clear(), which arrives as a model reset, so code that changes the list need not refresh
    // them.
    connect(lvwClients_->model(), &QAbstractItemModel::rowsInserted, this,
            &TfrmImportExportClients::UpdateActionStates);
    connect(lvwClients_->model(), &QAbstractItemModel::rowsRemoved, this,
            &TfrmImportExportClients::UpdateActionStates);
    connect(lvwClients_->model(), &QAbstractItemModel::modelReset, this,
            &TfrmImportExportClients::UpdateActionStates);

    // These two come last because they touch the header labels, buttons and actions created above.
    ShowMode(true);
    UpdateActionStates();
}

TfrmImportExportClients::~TfrmImportExportClients() {
    // The list empties itself as it goes, when this window is no longer whole.
    lvwClients_->model()->disconnect(this);
}

// Creates the texts of both modes, stacked in one column; ShowMode hides the pair that does not
// apply.
QWidget* TfrmImportExportClients::BuildHeader() {
    auto* header = windows::Named(new QFrame(this), "pnlHeader");
    PaintWhite(*header);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(16, 10, 16, 10);
    const auto title = [header](const QString& text, const char* name) {
        auto* label = windows::Named(new QLabel(text, header), name);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    const auto detail = [header](const QString& text, const char* name) {
        auto* label = windows::Named(new QLabel(text, header), name);
        label->setWordWrap(true);
        return label;
    };
    lblImportClientsTitle_ = title(QStringLiteral("Import Clients"), "lblImportClientsTitle");
    lblImportClientsDetail_ = detail(
        QStringLiteral("To import clients, choose the client storage file, select the clients to "
                       "import from the client list and click the import button."),
        "lblImportClientsDetail");
    lblExportClientsTitle_ = title(QStringLiteral("Export Clients"), "lblExportClientsTitle");
    lblExportClientsDetail_ = detail(
        QStringLiteral("To export clients, choose the client storage file to export to, select "
                       "the clients to export from the client list and click the export button."),
        "lblExportClientsDetail");
    for (QLabel* label : {lblImportClientsTitle_, lblImportClientsDetail_, lblExportClientsTitle_,
                          lblExportClientsDetail_}) {
        column->addWidget(label);
    }
    return header;
}

// Changes the mode's controls and the flag, and leaves the rows, the file name and an open file as
// they are. The action button of the other mode is disabled as well as hidden.
void TfrmImportExportClients::ShowMode(bool importMode) {
    exportMode_ = !importMode;
    lblImportClientsTitle_->setVisible(importMode);
    lblImportClientsDetail_->setVisible(importMode);
    btnInExImport_->setVisible(importMode);
    btnInExImport_->setEnabled(importMode);
    lblExportClientsTitle_->setVisible(!importMode);
    lblExportClientsDetail_->setVisible(!importMode);
    btnInExExport_->setVisible(!importMode);
    btnInExExport_->setEnabled(!importMode);
    // The import reads the file that was listed, so its name is only ever the listed one.
    txtClientStorageFile_->setReadOnly(importMode);
    // The caption is taken from the header label, so each title is written in one place.
    setWindowTitle(importMode ? lblImportClientsTitle_->text() : lblExportClientsTitle_->text());
    (importMode ? btnInExImport_ : btnInExExport_)->setDefault(true);
}

// OpenFile uses this too, for the accounts of an import file. The key is kept as decimal text, 42
// as "42", and TickedSeqs turns it back into a number.
void TfrmImportExportClients::AddClient(const Account& account) {
    auto* item = new QTreeWidgetItem();
    item->setText(0, FieldQString(account.Code));
    item->setText(1, FieldQString(account.Name));
    item->setText(2, FieldQString(account.CreateDate));
    item->setText(kIdColumn, QString::number(account.Seq));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Setting a state is what makes the check box appear; the ItemIsUserCheckable flag merely lets
    // the user change it.
    item->setCheckState(0, Qt::Unchecked);
    // The tree takes ownership of the item.
    lvwClients_->addTopLevelItem(item);
}

// Walks from top to bottom, so a sort by the user changes the order of the result. The tick
// decides, not the highlighted row.
std::vector<int64_t> TfrmImportExportClients::TickedSeqs() const {
    std::vector<int64_t> seqs;
    for (int row = 0; row < lvwClients_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lvwClients_->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked) {
            seqs.push_back(item->text(kIdColumn).toLongLong());
        }
    }
    return seqs;
}

// Returns copies in the order of the rows. With keys 7, 9 and 12 in the file, a list sorted to
// show 12 first and ticks on 12 and 7, the result is 12, then 7. A key that is not in
// fileAccounts_ is skipped, so the result is empty when no file has been read.
std::vector<Account> TfrmImportExportClients::TickedAccounts() const {
    // Looked up by key: a search of the list per ticked row costs the square of a large file.
    std::unordered_map<int64_t, const Account*> bySeq;
    // The map points into fileAccounts_, which must not change while the map is in use. If a key
    // repeats, try_emplace keeps the first account.
    bySeq.reserve(fileAccounts_.size());
    for (const Account& account : fileAccounts_) {
        bySeq.try_emplace(account.Seq, &account);
    }
    std::vector<Account> accounts;
    for (const int64_t seq : TickedSeqs()) {
        const auto found = bySeq.find(seq);
        if (found != bySeq.end()) {
            accounts.push_back(*found->second);
        }
    }
    return accounts;
}

// A missing picker counts as a cancelled one: the name and the rows stay as they were.
void TfrmImportExportClients::btnOpenFileDialogClick() {
    const QString name = pickFile_ ? pickFile_(this, exportMode_) : QString();
    if (name.isEmpty()) {
        return;
    }
    // Nothing is opened or written at this point in export mode.
    if (exportMode_) {
        txtClientStorageFile_->setText(name);
        return;
    }
    OpenFile(name);
}

// Drops the old rows, file and accounts before opening the new file, so rows of one file never
// stand under the name of another. After a failure the list is empty and File() returns null,
// while the name stays in the box.
void TfrmImportExportClients::OpenFile(const QString& name) {
    lvwClients_->clear();
    txtClientStorageFile_->setText(name);
    file_.reset();
    fileAccounts_.clear();
    try {
        file_.emplace(ExchangeFile::OpenForReading(std::filesystem::path(name.toStdString())));
        // Reads all accounts before the first row is added, so a file that fails halfway lists
        // nothing.
        fileAccounts_ = ReadExchangeAccounts(*file_);
    } catch (const ExchangeFileError& error) {
        // The file may have opened and then failed while being read, so it has to be dropped here.
        file_.reset();
        fileAccounts_.clear();
        gui::MessageBoxSingleton::Instance().Show(
            QStringLiteral("%1\r\n\r\n%2")
                .arg(QLatin1String(kOpenClientFileError), QString::fromUtf8(error.what())),
            QStringLiteral("Error opening file."), MB_ICONERROR);
        return;
    }
    // Holds back repainting while the rows go in; it must be switched on again afterwards or the
    // list would stay stale on the screen.
    lvwClients_->setUpdatesEnabled(false);
    for (const Account& account : fileAccounts_) {
        AddClient(account);
    }
    lvwClients_->setUpdatesEnabled(true);
}

// Serves both action buttons. Ten rows with three ticked reach CheckChooser as 10 and 3, along
// with the file name. Any verdict but kAccept shows its message, worded for the mode, and leaves
// the dialog open.
void TfrmImportExportClients::btnInExImportClick() {
    int32_t ticked = 0;
    for (int row = 0; row < lvwClients_->topLevelItemCount(); ++row) {
        ticked += lvwClients_->topLevelItem(row)->checkState(0) == Qt::Checked ? 1 : 0;
    }
    const ChooserVerdict verdict =
        CheckChooser(txtClientStorageFile_->text(), lvwClients_->topLevelItemCount(), ticked);
    if (verdict == ChooserVerdict::kAccept) {
        done(windows::mrOk);
        return;
    }
    Tell(ChooserMessage(verdict, exportMode_), MB_ICONINFORMATION);
}

void TfrmImportExportClients::lvwClientsColumnClick(int column) {
    // A new column starts ascending and the same column flips. The fields start as column 0 and
    // false, so a first click on column 0 also gives ascending: clicks on 0, 0, 1, 1 sort up,
    // down, up, down.
    sortAscending_ = column == sortedColumn_ ? !sortAscending_ : true;
    sortedColumn_ = column;
    lvwClients_->header()->setSortIndicatorShown(true);
    lvwClients_->header()->setSortIndicator(
        column, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    std::vector<QTreeWidgetItem*> items;
    // Taking an item out hands it over with its ticks and hidden key intact. Until they are added
    // back, the items belong to no tree, and nothing else would delete them.
    while (lvwClients_->topLevelItemCount() > 0) {
        items.push_back(lvwClients_->takeTopLevelItem(0));
    }
    const bool ascending = sortAscending_;
    // Rows that compare equal keep their present order. Descending uses order > 0 and not the
    // negation of the ascending test, because std::stable_sort needs a comparison that is false
    // for equal rows.
    std::stable_sort(items.begin(), items.end(),
                     [column, ascending](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                         const int order = CompareClientRows(RowOf(*a), RowOf(*b), column);
                         return ascending ? order < 0 : order > 0;
                     });
    for (QTreeWidgetItem* item : items) {
        lvwClients_->addTopLevelItem(item);
    }
}

// Applies a function to each row's present state; the select, deselect and invert actions differ
// only in that function.
void TfrmImportExportClients::SetAllTicks(
    const std::function<Qt::CheckState(Qt::CheckState)>& tick) {
    for (int row = 0; row < lvwClients_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvwClients_->topLevelItem(row);
        item->setCheckState(0, tick(item->checkState(0)));
    }
}

void TfrmImportExportClients::CheckAllActionExecute() {
    SetAllTicks([](Qt::CheckState) { return Qt::Checked; });
}

void TfrmImportExportClients::UncheckAllActionExecute() {
    SetAllTicks([](Qt::CheckState) { return Qt::Unchecked; });
}

void TfrmImportExportClients::CheckAllInvertActionExecute() {
    // Whatever is not fully checked becomes checked.
    SetAllTicks(
        [](Qt::CheckState state) { return state == Qt::Checked ? Qt::Unchecked : Qt::Checked; });
}

void TfrmImportExportClients::PrintListActionExecute() {
    // The print action is not among those UpdateActionStates disables, so it can be triggered with
    // an empty list and answers with a message.
    if (lvwClients_->topLevelItemCount() == 0) {
        gui::MessageBoxSingleton::Instance().Show(
            QStringLiteral("there are no client accounts to print"),
            QStringLiteral("No Information"), MB_ICONERROR);
        return;
    }
    if (printList_) {
        // The printer gets the live tree, with its present row order, ticks and hidden column, not
        // a copy.
        printList_(QLatin1String(kClientListReportTitle), QString(), *lvwClients_);
    }
}

// Enabling or disabling an action emits changed, which updates its button; the context menu shows
// the same actions and follows by itself.
void TfrmImportExportClients::UpdateActionStates() {
    const bool any = lvwClients_->topLevelItemCount() > 0;
    CheckAllAction_->setEnabled(any);
    UncheckAllAction_->setEnabled(any);
    CheckAllInvertAction_->setEnabled(any);
}

}  // namespace corvane::app
