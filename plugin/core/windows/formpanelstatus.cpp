/*
 * Builds the V-family panel-status window from control tables and connects its buttons to
 * commands_, the controller that holds the current status record. A click runs through busy_ into
 * commands_, which calls back through the hooks to show its step, pump events, redraw or ask for a
 * retry. ShowStatus then paints the eight-row zone grid for the selected set, the zone-set icons
 * and the partition states from that record. Controls are found by name, so construction must
 * create them, style them and store their pointers before any command runs.
 */
#include "plugin/core/windows/formpanelstatus.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/forms/controllookup.h"
#include "plugin/core/forms/formbuilder.h"
#include "plugin/core/forms/repeatedrows.h"
#include "plugin/core/windows/formarmdisarmpartition.h"
#include "plugin/core/windows/statuscommandrows.h"

namespace corvane::plugin {

namespace {

using StatusKind = forms::ControlKind;

// Beneath the header, left column then right, in the order the controls take focus; the zone
// grid's scroll area goes into colZoneGrid by hand, ahead of the bypass pair.
constexpr int32_t kStatusPartitionColumns = 3;
// The parent named in a row has to be declared in an earlier one. The partition rows are generated
// between this table and kStatusBodyTail, so the ALL buttons land below the partition grid.
constexpr forms::ControlDecl kStatusBodyHead[] = {
    {StatusKind::Row, "rowStatusBody", ""},
    {StatusKind::Column, "colPartitions", "rowStatusBody"},
    {StatusKind::Label, "lblPartitionStatus", "colPartitions", "Partition Status"},
    {.kind = StatusKind::Grid,
     .name = "grdPartitions",
     .parent = "colPartitions",
     .columns = kStatusPartitionColumns},
};

// Per partition p its caption, its arm state and its button, whose Tag is p.
constexpr forms::RowCell kStatusPartitionCells[] = {
    {StatusKind::Label, "lblPartition%1", "Partition %1: "},
    {StatusKind::Label, "lblPartition%1Status"},
    {StatusKind::Button, "btnArm%1", "Arm/Disarm..", 0},
};
constexpr forms::RepeatedRows kStatusPartitionRows{kStatusPartitions, "grdPartitions",
                                                   kStatusPartitionCells};

// The last argument of a zone-set button is its Tag, the set number that btnZoneSetClick passes to
// SelectZoneSet; the captions rely on the same numbering, so Tag 3 stands for zones 17-24.
constexpr forms::ControlDecl kStatusBodyTail[] = {
    {StatusKind::Row, "rowArmAll", "colPartitions"},
    {StatusKind::Button, "btnDisarmAll", "rowArmAll", "Disarm ALL"},
    {StatusKind::Button, "btnStayArmAll", "rowArmAll", "Stay Arm ALL"},
    {StatusKind::Button, "btnAwayArmAll", "rowArmAll", "Away Arm ALL"},
    {StatusKind::Stretch, "", "colPartitions"},
    {StatusKind::Group, "grpZonesStatus", "rowStatusBody"},
    {StatusKind::Label, "lblZoneStatus", "grpZonesStatus", "Zone Status"},
    {StatusKind::Row, "rowZones", "grpZonesStatus"},
    {StatusKind::Column, "colZoneSets", "rowZones"},
    {StatusKind::Button, "btnZoneSet1", "colZoneSets", " Zones 1-8 :   ", 1},
    {StatusKind::Button, "btnZoneSet2", "colZoneSets", "Zones 9-16 :  ", 2},
    {StatusKind::Button, "btnZoneSet3", "colZoneSets", "Zones 17-24 : ", 3},
    {StatusKind::Button, "btnZoneSet4", "colZoneSets", "Zones 25-32 : ", 4},
    {StatusKind::Button, "btnZoneSet5", "colZoneSets", "Zones 33-40 : ", 5},
    {StatusKind::Button, "btnZoneSet6", "colZoneSets", "Zones 41-48 : ", 6},
    {StatusKind::Button, "btnZoneSet7", "colZoneSets", "Zones 49-56 : ", 7},
    {StatusKind::Button, "btnZoneSet8", "colZoneSets", "Zones 57-64 : ", 8},
    {StatusKind::Stretch, "", "colZoneSets"},
    {StatusKind::Column, "colZoneGrid", "rowZones"},
};

// The scroll area's rows: headings, then per zone row k its label, its bypass button and the
// bypassed, violated and tamper boxes, which only display; the button and the boxes carry k.
constexpr forms::RowCell kStatusZoneCells[] = {
    {StatusKind::Label, "lblZone%1", "Zone %1: "},
    {StatusKind::Button, "btnByp%1", "Bypass", 0},
    {.kind = StatusKind::CheckBox, .name = "chkZone%1", .tagOffset = 0, .disabled = true},
    {.kind = StatusKind::CheckBox, .name = "chkZoneV%1", .tagOffset = 0, .disabled = true},
    {.kind = StatusKind::CheckBox, .name = "chkZoneT%1", .tagOffset = 0, .disabled = true},
};
// One row per zone of a set, not per zone of the panel: the same rows are relabelled and repainted
// when another set is chosen.
constexpr forms::RepeatedRows kStatusZoneRows{kZonesPerSet, "grdZones", kStatusZoneCells};
constexpr int32_t kStatusZoneGridColumns = kStatusZoneRows.Columns();
// The five entries after the grid line up with the five cells of a zone row; the Stretch takes the
// place above the bypassed box, which has no heading of its own.
constexpr forms::ControlDecl kStatusZoneHead[] = {
    {.kind = StatusKind::Grid, .name = "grdZones", .parent = "", .columns = kStatusZoneGridColumns},
    {StatusKind::Label, "lblZoneHeading", "grdZones", "Zone"},
    {StatusKind::Label, "lblBypassHeading", "grdZones", "Bypass"},
    {StatusKind::Stretch, "", "grdZones"},
    {StatusKind::Label, "sLabelFX1", "grdZones", "Vio"},
    {StatusKind::Label, "sLabelFX2", "grdZones", "Tamp"},
};
constexpr forms::ControlDecl kStatusZoneTail[] = {
    {StatusKind::Stretch, "", ""},
};

// The models' windows differ only in name and caption; the title's first three characters name
// the model in the panel-version dialog.
constexpr Qt::WindowFlags kStatusHints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;
// Holds what the models share, so that a model adds only its object name and title.
constexpr PanelStatusDesign VelaStatusDesign(const char* objectName, const char* title) {
    return {.objectName = objectName,
            .title = title,
            .frame = PanelStatusFrame::Window,
            .hints = kStatusHints,
            .zoneHead = kStatusZoneHead,
            .zoneRows = kStatusZoneRows,
            .zoneTail = kStatusZoneTail,
            .holdWhenClosed = true};
}
// The constructor indexes this table with the VelaStatusModel value, so the rows must stay in the
// order of that enumeration.
const PanelStatusDesign kVelaStatusDesigns[] = {
    VelaStatusDesign("frmPanelStatus", "V90 Panel Status"),
    VelaStatusDesign("frmPanelStatusV40", "V40 Panel Status"),
    VelaStatusDesign("frmPanelStatusV20", "V20 Panel Status"),
};

constexpr forms::ControlDecl kStatusBypassAllControls[] = {
    {StatusKind::Row, "rowBypassAll", ""},
    {StatusKind::Button, "btnBypAll", "rowBypassAll", "Bypass ALL"},
    {StatusKind::Button, "btnUnBypAll", "rowBypassAll", "Un-Bypass ALL"},
    {StatusKind::Stretch, "", "rowBypassAll"},
};

// The bottom row, the status line and the window's texts, kept in hidden labels and read when
// they are used.
constexpr forms::ControlDecl kStatusFooterControls[] = {
    {StatusKind::Row, "rowStatusCommands", ""},
    {StatusKind::Button, "btnRestorePanel", "rowStatusCommands", "  Restore Panel   "},
    {StatusKind::Button, "btnRefreshStatus", "rowStatusCommands", "Refresh Status.. "},
    {StatusKind::Button, "btnGetPanelVersion", "rowStatusCommands", "Panel Version..."},
    {StatusKind::Stretch, "", "rowStatusCommands"},
    {StatusKind::Button, "btnPanelStatusClose", "rowStatusCommands", "Close"},
    {StatusKind::Label, "lblStatus", ""},
    {StatusKind::HiddenLabel, "lblPanelStatusErrorMsg", "", "Error"},
    {StatusKind::HiddenLabel, "lblPanelStatusUpdateErrorMsg", "",
     "An error occurred and the panel status could not be updated, please try again."},
    {StatusKind::HiddenLabel, "lblPanelStatusRetrieveErrorMsg", "",
     "An error occurred and the panel status could not be retrieved, please try again."},
    {StatusKind::HiddenLabel, "lblPanelStatusZoneText", "", "Zone"},
    {StatusKind::HiddenLabel, "lblPanelStatusPartitionText", "", "Partition"},
    {StatusKind::HiddenLabel, "lblPanelStatusPanelVersionText", "", "Panel Version"},
    {StatusKind::HiddenLabel, "lblPanelStatusReadyText", "", "Ready"},
    {StatusKind::HiddenLabel, "lblPanelStatusGetStatusText", "", "Retrieving Panel Status..."},
    {StatusKind::HiddenLabel, "lblPanelStatusUpdateFailText", "",
     "The following partitions failed to update:"},
    {StatusKind::HiddenLabel, "lblPanelStatusSetStatusText", "", "Sending Panel Status..."},
    {StatusKind::HiddenLabel, "lblPanelStatusDisarmedText", "", "Disarmed"},
    {StatusKind::HiddenLabel, "lblPanelStatusStatusArmedText", "", "Stay Armed"},
    {StatusKind::HiddenLabel, "lblPanelStatusAwayArmedText", "", "Away Armed"},
    {StatusKind::HiddenLabel, "lblPanelStatusErrorText", "", "Error"},
};

// The buttons' handlers by objectName; a family's members are its prefix followed by 1 to count.
constexpr StatusCommandRow<TfrmPanelStatus> kStatusButtonHandlers[] = {
    {"btnDisarmAll", &TfrmPanelStatus::btnDisarmAllClick},
    {"btnAwayArmAll", &TfrmPanelStatus::btnAwayArmAllClick},
    {"btnBypAll", &TfrmPanelStatus::btnBypAllClick},
    {"btnUnBypAll", &TfrmPanelStatus::btnUnBypAllClick},
    {"btnGetPanelVersion", &TfrmPanelStatus::btnGetPanelVersionClick},
    {"btnPanelStatusClose", &PanelStatusWindow::btnPanelStatusCloseClick},
};

// The buttons that run one operation of the controller, disabled while it runs.
constexpr StatusControllerRow<PanelStatusCommands> kStatusButtonOperations[] = {
    {"btnStayArmAll",
     [](PanelStatusCommands& commands) {
         // The range is zero-based with its end excluded: 0 to kStatusPartitions covers all
         // partitions, just as PartitionArmChange passes tag - 1 and tag for a single one.
         commands.SetPartitionStates(kStayArmed, 0, kStatusPartitions);
     }},
    {"btnRestorePanel", [](PanelStatusCommands& commands) { commands.Restore(); }},
    {"btnRefreshStatus", [](PanelStatusCommands& commands) { commands.Refresh(); }},
};

// Members are numbered, so btnBypAll does not belong to the btnByp family although it shares the
// prefix; it has its own row in kStatusButtonHandlers.
constexpr StatusCommandFamily<TfrmPanelStatus> kStatusButtonFamilies[] = {
    {"btnArm", kStatusPartitions, &TfrmPanelStatus::PartitionArmChange},
    {"btnZoneSet", kZoneSets, &TfrmPanelStatus::btnZoneSetClick},
    {"btnByp", kZonesPerSet, &TfrmPanelStatus::ZoneBypassChange},
};

// Room for the captions at a comfortable size: the narrowest width of the buttons whose name
// starts so (the first match counts), and of every button's height.
struct StatusButtonWidth {
    const char* prefix;
    int width;
};

// Specific prefixes must precede the bare "btn", which matches every button here. btnBypAll starts
// with btnByp and gets 90, while btnUnBypAll falls through to the last row and gets 130.
constexpr StatusButtonWidth kStatusButtonWidths[] = {
    {"btnArm", 120},
    {"btnZoneSet", 130},
    {"btnByp", 90},
    {"btn", 130},
};
constexpr int kStatusButtonHeight = 28;
constexpr int kStatusPartitionSpacing = 12;
constexpr int kStatusZoneRowSpacing = 8;

// The design size; the window grows where the layout needs more.
constexpr QSize kStatusDesignSize(1008, 577);

// FormCreate looks these up with at(), which throws for a name that is not a hidden label of
// kStatusFooterControls.
constexpr const char* kMessageLabels[] = {
    "lblPanelStatusRetrieveErrorMsg",
    "lblPanelStatusUpdateErrorMsg",
    "lblPanelStatusErrorMsg",
};

// Image 0 marks a zone set with a bypassed zone; image 1 is the normal one.
constexpr int kBypassedImage = 0;
constexpr int kNormalImage = 1;
// Remembers on the button which picture it shows, so ShowStatus can tell whether a new icon is
// needed.
constexpr char kImageIndexProperty[] = "ImageIndex";
constexpr char kTagProperty[] = "Tag";

// Draws a 16 by 16 disc on a transparent ground: orange for kBypassedImage, light grey for any
// other index.
QIcon ZoneSetImage(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(index == kBypassedImage ? QColor(255, 165, 0) : QColor(200, 200, 200));
    painter.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}

// Draws the header's 32 by 32 shield in code, so the window needs no image resource for it.
QPixmap HeaderPicture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 70, 120), 2));
    painter.setBrush(QColor(90, 140, 210));
    const QPointF shield[] = {{16, 2}, {29, 7}, {27, 20}, {16, 30}, {5, 20}, {3, 7}};
    painter.drawPolygon(shield, 6);
    return pixmap;
}

// A raised panel with its caption centred in bold, over a group of controls.
void StyleStatusHeading(QLabel* heading) {
    heading->setFrameShape(QFrame::Panel);
    heading->setFrameShadow(QFrame::Raised);
    heading->setAlignment(Qt::AlignCenter);
    heading->setMinimumHeight(24);
    PanelStatusWindow::SetBold(heading);
}

// Every widget gets the header as its parent, so Qt deletes them together with it; the title takes
// the stretch and the picture keeps its own width.
QFrame* StatusHeader(QWidget* parent) {
    auto* header = new QFrame(parent);
    header->setObjectName(QStringLiteral("pnlHeader"));
    header->setFrameShape(QFrame::Panel);
    auto* row = new QHBoxLayout(header);
    auto* picture = new QLabel(header);
    picture->setObjectName(QStringLiteral("imgHeader"));
    picture->setPixmap(HeaderPicture());
    row->addWidget(picture);
    auto* title = new QLabel(QStringLiteral("Alarm Panel Status"), header);
    title->setObjectName(QStringLiteral("lblAlarmPanelStatus"));
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    row->addWidget(title, 1);
    return header;
}

// Lets the window repaint between the steps of an operation. Clicks wait until it ends: one on
// the host could close the account, and this window with it, in the middle of the operation.
void ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A sender without the property reads as 0, which lies outside the tags counted from 1 that the
// handlers rely on.
int Tag(const QObject* sender) {
    return sender->property(kTagProperty).toInt();
}

}  // namespace

// The hooks capture this before any control exists. That holds because they are only stored here;
// ShowStep and ShowStatus use pointers that TakeControls fills, so no command may run before
// BuildForm has finished.
TfrmPanelStatus::TfrmPanelStatus(QWidget* owner, VelaStatusModel model)
    : PanelStatusWindow(owner, kVelaStatusDesigns[int(model)]),
      commands_(PanelStatusHooks{
          .statusLine = [this](StatusStep step) { ShowStep(step); },
          .pump = [] { ProcessEvents(); },
          .redraw = [this] { ShowStatus(&commands_.Current()); },
          .hourglass = [this](bool wait) { ShowWaitCursor(wait); },
          .retry = [this](const RefusedStatusChange& refused) { return AskRetry(refused); },
      }) {
    // Must come before FormCreate, which takes its labels from the texts_ map filled at the end of
    // this call.
    BuildForm();
    FormCreate();
}

TfrmPanelStatus::~TfrmPanelStatus() = default;

// Reads the hidden label at the time of use, so a caption changed later takes effect. An unknown
// name gives an empty string, unlike the at() lookups, which throw.
QString TfrmPanelStatus::Text(const char* labelName) const {
    const auto found = texts_.find(QString::fromLatin1(labelName));
    return found != texts_.end() ? found->second->text() : QString();
}

// Adds the parts from top to bottom, since the order of adding is the order on screen: header,
// body, then footer. The zone column is filled in between, because its scroll area is made by hand
// and not from a table.
void TfrmPanelStatus::BuildForm() {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StatusHeader(this));
    forms::BuildForm(
        this,
        forms::GeneratedControls(kStatusBodyHead, kStatusPartitionRows, kStatusBodyTail).Rows());
    // Gives the body the spare height, so the header and the command row keep theirs.
    layout->setStretchFactor(forms::FindControl<QWidget>(this, QStringLiteral("rowStatusBody")), 1);

    // The zone rows scroll; the bypass pair sits beneath them.
    QScrollArea* scroll = NewZoneScroll(this, "sclZones");
    auto* rows = new QWidget(scroll);
    rows->setObjectName(QStringLiteral("sclZonesContent"));
    BuildZoneGrid(rows);
    scroll->setWidget(rows);
    auto* zoneColumn = forms::FindControl<QWidget>(this, QStringLiteral("colZoneGrid"));
    // The unchecked cast relies on colZoneGrid being declared as a Column with a box layout. The
    // area is added before the bypass row and with stretch 1, so it takes the column's spare
    // height.
    static_cast<QBoxLayout*>(zoneColumn->layout())->addWidget(scroll, 1);
    forms::BuildForm(zoneColumn, kStatusBypassAllControls);
    forms::BuildForm(this, kStatusFooterControls);

    // Has to precede the size calculation below, because minimum widths, heights and spacings all
    // feed into sizeHint.
    StyleForm();
    TakeControls();
    // Takes the larger value in each direction: a hint of 1100 by 500 gives 1100 by 577. The size
    // is then fixed, so the user cannot resize the window.
    setFixedSize(sizeHint().expandedTo(kStatusDesignSize));
}

// Changes only looks and layout, looking controls up by name because TakeControls has not yet
// stored their pointers.
void TfrmPanelStatus::StyleForm() {
    StyleStatusHeading(forms::FindControl<QLabel>(this, QStringLiteral("lblPartitionStatus")));
    StyleStatusHeading(forms::FindControl<QLabel>(this, QStringLiteral("lblZoneStatus")));
    auto* partitions = static_cast<QGridLayout*>(
        forms::FindControl<QWidget>(this, QStringLiteral("grdPartitions"))->layout());
    // The status texts take the spare width, so a longer one never moves the buttons.
    partitions->setColumnStretch(1, 1);
    partitions->setVerticalSpacing(kStatusPartitionSpacing);
    for (int p = 1; p <= kStatusPartitions; ++p) {
        SetBold(forms::FindControl<QLabel>(this, QStringLiteral("lblPartition%1Status").arg(p)));
    }

    QWidget* zones = forms::FindControl<QWidget>(this, QStringLiteral("grdZones"));
    auto* grid = static_cast<QGridLayout*>(zones->layout());
    // Columns count from 0, so this index is one past the last used column; the empty column soaks
    // up the spare width and keeps the boxes close to their zones.
    grid->setColumnStretch(kStatusZoneGridColumns, 1);
    grid->setVerticalSpacing(kStatusZoneRowSpacing);
    for (const char* name : {"lblZoneHeading", "lblBypassHeading", "sLabelFX1", "sLabelFX2"}) {
        SetBold(forms::FindControl<QLabel>(this, QString::fromLatin1(name)));
    }
    // Each box under its heading.
    for (const char* name : {"sLabelFX1", "sLabelFX2"}) {
        grid->setAlignment(forms::FindControl<QWidget>(this, QString::fromLatin1(name)),
                           Qt::AlignHCenter);
    }
    // Finds the boxes by type, which also centres the bypassed boxes, the ones without a heading.
    for (QCheckBox* box : zones->findChildren<QCheckBox*>()) {
        grid->setAlignment(box, Qt::AlignHCenter);
    }

    for (int n = 1; n <= kZoneSets; ++n) {
        auto* set = forms::FindControl<QPushButton>(this, QStringLiteral("btnZoneSet%1").arg(n));
        // Property and icon must start out in agreement: ShowStatus replaces the icon only when
        // the property differs from the wanted image.
        set->setProperty(kImageIndexProperty, kNormalImage);
        set->setIcon(ZoneSetImage(kNormalImage));
        // Puts the icon to the right of the caption, next to the zone grid.
        set->setLayoutDirection(Qt::RightToLeft);
    }
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // In a dialog an auto-default button can be triggered by Enter; switching this off keeps a
        // stray key from sending a command to the panel.
        button->setAutoDefault(false);
        button->setMinimumHeight(kStatusButtonHeight);
        for (const StatusButtonWidth& row : kStatusButtonWidths) {
            if (button->objectName().startsWith(QLatin1String(row.prefix))) {
                button->setMinimumWidth(row.width);
                // Stops at the first match, otherwise the bare "btn" row would overwrite the
                // narrower widths with 130.
                break;
            }
        }
    }
    // Keeps its row while it is empty.
    auto* status = forms::FindControl<QLabel>(this, QStringLiteral("lblStatus"));
    status->setMinimumHeight(status->fontMetrics().height());
}

// Connects the buttons and stores the pointers the other methods work with. Names count from 1 and
// the arrays from 0, so btnArm1 is stored in btnArm_[0].
void TfrmPanelStatus::TakeControls() {
    // Replaces the list, so it has to be the first of the three groups; the other two append.
    // SetButtonsEnabled reaches exactly the buttons collected here.
    buttons_ = ConnectStatusCommands(this, kStatusButtonHandlers);
    // Wraps each table operation in busy_.Run, the same guard the hand-written handlers use, so
    // table rows need no guard of their own.
    for (QPushButton* button : ConnectStatusOperations(
             this, kStatusButtonOperations,
             [this](auto operation) { busy_.Run([&] { operation(commands_); }); })) {
        buttons_.push_back(button);
    }
    for (QPushButton* button : ConnectStatusFamilies(this, kStatusButtonFamilies)) {
        buttons_.push_back(button);
    }
    for (int p = 1; p <= kStatusPartitions; ++p) {
        partitionStatus_[p - 1] =
            forms::FindControl<QLabel>(this, QStringLiteral("lblPartition%1Status").arg(p));
        btnArm_[p - 1] = forms::FindControl<QPushButton>(this, QStringLiteral("btnArm%1").arg(p));
    }
    for (int n = 1; n <= kZoneSets; ++n) {
        btnZoneSet_[n - 1] =
            forms::FindControl<QPushButton>(this, QStringLiteral("btnZoneSet%1").arg(n));
    }
    for (int k = 1; k <= kZonesPerSet; ++k) {
        lblZone_[k - 1] = forms::FindControl<QLabel>(this, QStringLiteral("lblZone%1").arg(k));
        btnByp_[k - 1] = forms::FindControl<QPushButton>(this, QStringLiteral("btnByp%1").arg(k));
        chkZone_[k - 1] = forms::FindControl<QCheckBox>(this, QStringLiteral("chkZone%1").arg(k));
        chkZoneV_[k - 1] = forms::FindControl<QCheckBox>(this, QStringLiteral("chkZoneV%1").arg(k));
        chkZoneT_[k - 1] = forms::FindControl<QCheckBox>(this, QStringLiteral("chkZoneT%1").arg(k));
    }
    headingViolated_ = forms::FindControl<QLabel>(this, QStringLiteral("sLabelFX1"));
    headingTamper_ = forms::FindControl<QLabel>(this, QStringLiteral("sLabelFX2"));
    lblStatus_ = forms::FindControl<QLabel>(this, QStringLiteral("lblStatus"));
    for (const forms::ControlDecl& row : kStatusFooterControls) {
        // Leaves out the buttons and lblStatus, which is a visible label written by SetStatusLine
        // and not a source of text.
        if (row.kind == StatusKind::HiddenLabel) {
            const QString name = QString::fromLatin1(row.name);
            texts_[name] = forms::FindControl<QLabel>(this, name);
        }
    }
}

// Uses at() so that a label name missing from the form throws during construction and not when a
// message is first needed.
void TfrmPanelStatus::FormCreate() {
    for (const char* name : kMessageLabels) {
        messageLabels_[QString::fromLatin1(name)] = texts_.at(QString::fromLatin1(name));
    }
    for (const ArmStateStyle& style : kArmStateStyles) {
        // Stores the label and not its text, so ShowStatus reads the wording afresh at each
        // redraw.
        armStates_[style.state] = {QColor(style.colour),
                                   texts_.at(QString::fromLatin1(style.textLabel))};
    }
}

// Keeps the whole window disabled while the first status is set up. The catch enables it again
// before passing the exception on, so a failure does not leave a dead window behind.
void TfrmPanelStatus::ShowOpened(const PanelStatusRecord* record) {
    setEnabled(false);
    try {
        ShowStatus(record);
        SetInitialStatus(record);
        // Comes after SetInitialStatus, which releases busy_; this step enters busy_ again through
        // btnZoneSetClick.
        ShowFirstZoneSet();
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
}

// A null record leaves the controller's own one in place, but the guard is released either way.
void TfrmPanelStatus::SetInitialStatus(const PanelStatusRecord* record) {
    if (record != nullptr) {
        commands_.SetInitial(*record);
    }
    busy_.Release();
}

void TfrmPanelStatus::SetProtocol(QORWrapper::IProtocolLayer* protocol) {
    commands_.SetProtocol(protocol);
}

// Repaints everything from the controller's record. A different record is first handed over with
// Take; null, or the address of the current record as the redraw hook passes it, means repaint
// only.
void TfrmPanelStatus::ShowStatus(const PanelStatusRecord* record) {
    if (record != nullptr && record != &commands_.Current()) {
        commands_.Take(*record);
    }
    const PanelStatusRecord& current = commands_.Current();
    const int32_t zoneSetEnd = commands_.ZoneSetEnd();
    // Below firmware 2.0 the violated and tamper columns are hidden along with their headings: 1.9
    // hides them, 2.0 shows them.
    const bool detailColumns = firmwareVersion_ >= 2.0;
    // A flag the last read did not reach shows half-ticked, as not read.
    const auto show = [](QCheckBox* box, char flag) {
        box->setCheckState(!FlagRead(flag) ? Qt::PartiallyChecked
                           : FlagSet(flag) ? Qt::Checked
                                           : Qt::Unchecked);
        box->setToolTip(FlagRead(flag) ? QString() : QStringLiteral("Not read"));
    };
    for (int k = 1; k <= kZonesPerSet; ++k) {
        // Turns a row into a zone number. With the set ending at 24 and eight zones per set, row 1
        // is 24 - 8 + 1 = zone 17, read from index 16.
        const int zone = zoneSetEnd - kZonesPerSet + k;
        const bool bypassed = FlagSet(current.bypass[zone - 1]);
        // The caption is more than display: ZoneBypassChange compares it with "Bypass" to decide
        // what to request, so both places must use the same wording.
        btnByp_[k - 1]->setText(bypassed ? QStringLiteral("Un Bypass") : QStringLiteral("Bypass"));
        show(chkZone_[k - 1], current.bypass[zone - 1]);
        show(chkZoneV_[k - 1], current.violated[zone - 1]);
        chkZoneV_[k - 1]->setVisible(detailColumns);
        show(chkZoneT_[k - 1], current.tamper[zone - 1]);
        chkZoneT_[k - 1]->setVisible(detailColumns);
    }
    headingViolated_->setVisible(detailColumns);
    headingTamper_->setVisible(detailColumns);
    for (int n = 1; n <= kZoneSets; ++n) {
        const int image = ZoneSetHasBypass(current, n) ? kBypassedImage : kNormalImage;
        QPushButton* set = btnZoneSet_[n - 1];
        // Skips sets whose mark is unchanged, which avoids drawing a new pixmap for each of them
        // at every redraw.
        if (set->property(kImageIndexProperty).toInt() != image) {
            set->setProperty(kImageIndexProperty, image);
            set->setIcon(ZoneSetImage(image));
        }
    }
    for (int p = 1; p <= kStatusPartitions; ++p) {
        // Zero-based partition index, as in the flag arrays. at() throws for an arm state that has
        // no row in kArmStateStyles.
        const auto& [colour, text] = armStates_.at(GetPartitionArmState(&current, p - 1));
        QLabel* status = partitionStatus_[p - 1];
        // The state is derived from both flags, so one unread flag is enough to show grey "Not
        // read" in place of a state that may be wrong.
        const bool read = FlagRead(current.away[p - 1]) && FlagRead(current.stay[p - 1]);
        QPalette palette = status->palette();
        palette.setColor(QPalette::WindowText, read ? colour : QColor(Qt::gray));
        status->setPalette(palette);
        status->setText(read ? text->text() : QStringLiteral("Not read"));
    }
}

void TfrmPanelStatus::SetButtonsEnabled(bool enabled) {
    // Covers the arm and bypass buttons too, so the stricter loops below must run after this one.
    // With a single partition unread and enabled true, btnArm1 ends up disabled while btnDisarmAll
    // stays usable.
    for (QPushButton* button : buttons_) {
        button->setEnabled(enabled);
    }
    // One partition's or one zone's change sends the flags of all of them: it waits until all
    // were read. The ALL buttons set every flag themselves.
    const bool partitionsRead = !PartitionsNotRead(commands_.Current());
    for (QPushButton* arm : btnArm_) {
        arm->setEnabled(enabled && partitionsRead);
    }
    const bool bypassRead = !BypassNotRead(commands_.Current());
    for (QPushButton* bypass : btnByp_) {
        bypass->setEnabled(enabled && bypassRead);
    }
}

void TfrmPanelStatus::SetStatusLine(const char* labelName) {
    lblStatus_->setText(Text(labelName));
}

// Translates the controller's steps into footer labels, so the controller needs to know nothing
// about controls or wording.
void TfrmPanelStatus::ShowStep(StatusStep step) {
    switch (step) {
        case StatusStep::Retrieving:
            SetStatusLine("lblPanelStatusGetStatusText");
            break;
        case StatusStep::Sending:
            SetStatusLine("lblPanelStatusSetStatusText");
            break;
        case StatusStep::Ready:
            SetStatusLine("lblPanelStatusReadyText");
            break;
    }
}

bool TfrmPanelStatus::AskRetry(const RefusedStatusChange& refused) {
    QString message = messageLabels_.at(QStringLiteral("lblPanelStatusUpdateErrorMsg"))->text();
    // Only a refused partition change lists what failed; for zones the general message stands
    // alone.
    if (!refused.zones) {
        message += QLatin1Char(' ') + Text("lblPanelStatusUpdateFailText") + QLatin1Char(' ') +
                   PanelStatusValidator::FormatDifferences(
                       refused.partitions, Text("lblPanelStatusPartitionText").toLower()) +
                   QLatin1Char('.');
    }
    const QString caption = messageLabels_.at(QStringLiteral("lblPanelStatusErrorMsg"))->text();
    // True only for the Retry button; any other answer counts as giving up.
    return corvane::gui::MessageBoxSingleton::Instance().Show(
               message, caption, MB_ICONERROR | MB_RETRYCANCEL) == IDRETRY;
}

void TfrmPanelStatus::RefreshStatus() {
    commands_.Refresh();
}

// Goes through the click handler, so the selection, the row labels and the flags all change as
// they would for a user's click.
void TfrmPanelStatus::ShowFirstZoneSet() {
    btnZoneSetClick(btnZoneSet_[0]);
}

void TfrmPanelStatus::btnZoneSetClick(QPushButton* sender) {
    busy_.Run([&] {
        commands_.RefreshingAfter([&] {
            // Must come before ZoneSetEnd is read, which depends on the selected set. Tag 3 gives
            // an end of 24 and first = 16, so the rows are labelled "Zone 17: " to "Zone 24: ".
            commands_.SelectZoneSet(Tag(sender));
            const int32_t first = commands_.ZoneSetEnd() - kZonesPerSet;
            for (int k = 1; k <= kZonesPerSet; ++k) {
                lblZone_[k - 1]->setText(Text("lblPanelStatusZoneText") + QLatin1Char(' ') +
                                         QString::number(first + k) + QStringLiteral(": "));
            }
            ShowStatus(&commands_.Current());
        });
    });
}

void TfrmPanelStatus::ZoneBypassChange(QPushButton* sender) {
    busy_.Run([&] {
        // The Tag is the row within the shown set, not the zone number. The caption names the
        // action on offer: "Bypass" asks for a bypass, "Un Bypass" asks to lift it.
        commands_.SetShownZoneBypassed(Tag(sender), sender->text() == QLatin1String("Bypass"));
    });
}

void TfrmPanelStatus::PartitionArmChange(QPushButton* sender) {
    // The dialog opens inside the guard, so the window counts as busy from the click until the
    // choice has been sent.
    busy_.Run([&] {
        TfrmArmDisarmPartition dialog(this);
        dialog.exec();
        const int32_t choice = dialog.Choice();
        if (choice != kArmChoiceCancel) {
            const int tag = Tag(sender);
            // Changes one partition: Tag 3 gives the range 2 to 3, which is index 2 alone. Cancel
            // never gets here, so nothing is sent.
            commands_.SetPartitionStates(choice, tag - 1, tag);
        }
    });
}

void TfrmPanelStatus::btnDisarmAllClick() {
    busy_.Run([&] { commands_.SetPartitionStates(kDisarmed, 0, kStatusPartitions); });
}

void TfrmPanelStatus::btnAwayArmAllClick() {
    busy_.Run([&] { commands_.SetPartitionStates(kAwayArmed, 0, kStatusPartitions); });
}

void TfrmPanelStatus::btnBypAllClick() {
    // Names AsTheyAre for the controls, as btnUnBypAllClick does, where the other handlers leave
    // this argument at its default.
    busy_.Run([&] { commands_.SetAllZonesBypassed(true); }, StatusBusyGuard::Controls::AsTheyAre);
}

void TfrmPanelStatus::btnUnBypAllClick() {
    busy_.Run([&] { commands_.SetAllZonesBypassed(false); }, StatusBusyGuard::Controls::AsTheyAre);
}

// Takes the model from the first three characters of the title, so "V90 Panel Status" gives the
// caption "V90 Panel Version". The read is passed as a callback, leaving ShowPanelVersion to
// decide when it runs.
void TfrmPanelStatus::btnGetPanelVersionClick() {
    ShowPanelVersion(
        windowTitle().left(3) + QLatin1Char(' ') + Text("lblPanelStatusPanelVersionText"),
        [this](PanelIdentity& identity) { return commands_.ReadIdentity(identity); });
}

}  // namespace corvane::plugin
