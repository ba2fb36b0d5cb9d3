/*
 * Builds the report codes page from a design and keeps its controls in step with the programming
 * image. Constant tables tie the controls to flag characters and code bytes; BuildSteps resolves
 * them into step lists, one for the zones, one for the partitions and one for each global event.
 * One set of controls serves all items of a list, so shown_ records which item they hold.
 * SelectionMoved stores under the old item, changes shown_, sets the captions and loads the new
 * item. Store and Load walk the same steps.
 */
#include "plugin/pages/reportcodes/reportcodespage.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

#include "plugin/pages/kit/grouplabels.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/reportcodetext.h"
#include "plugin/pages/reportcodes/contactidcodes.h"
#include "plugin/pages/reportcodes/globalevents.h"
#include "plugin/pages/reportcodes/reportcodesform.h"

namespace corvane::plugin::pages {

using pagekit::Mode;
using pagekit::Scope;
using pagekit::Step;
using pagekit::View;

namespace {

// Work buffers: flag texts of 256 characters (1024 for a global event), digit lists of 50 digits.
constexpr int32_t kFlagBuffer = 256;
constexpr int32_t kGlobalFlagBuffer = 1024;
// Fifty digits are 25 bytes. The longest needs here are the 16 codes of a zone location, 32
// digits, and global slot 15, which ends at digit 30.
constexpr int32_t kDigitBuffer = 50;

// Zones count from 0, so 64 of them take 501 to 564.
constexpr int32_t kZoneFlagsLocation = 501;
constexpr int32_t kZoneCodesLocation = 304;
constexpr int32_t kStayZoneCodesLocation = 261;
// Settles both the location and the byte of a zone's code: z / 16 picks the location within the
// event's run, z mod 16 the byte. Zone 37 has its alarm code in 304 + 2 = 306, byte 5.
constexpr int32_t kZonesPerCodeLocation = 16;
constexpr int32_t kPartitionFlagsLocation = 581;
constexpr int32_t kStayPairsLocation = 589;
constexpr int32_t kPartitionCodesLocation = 336;
constexpr int32_t kPartitionCount = 8;
// Two bytes give 16 flag characters: 0 to 7 hold the telephone pairs and 8 to 15 the enables, so
// an event's enable stands eight characters after its pair.
constexpr int32_t kFlagBytes = 2;
constexpr int32_t kListWidth = 244;
constexpr int32_t kListPadding = 24;
constexpr int32_t kContactIdDropDownWidth = 300;

// The columns of group boxes whose lists and code edits line up.
constexpr const char* kGroupColumns[] = {"colZoneGroupsLeft", "colZoneGroupsRight",
                                         "colPartitionGroupsLeft", "colPartitionGroupsRight"};

constexpr TabTreeDecl kReportCodeTabTrees[] = {
    {"tabZoneReportCodes", "lstReportCodeZones", "btnReportCodeZonesPrevious",
     "btnReportCodeZonesNext"},
    {"tabGlobalReportCodes", "lstReportCodesGlobalEvents", "btnReportCodesGlobalEventsPrevious",
     "btnReportCodesGlobalEventsNext"},
    {"tabPartitionReportCodes", "lstReportCodesPartitions", "btnReportCodesPartitionPrevious",
     "btnReportCodesPartitionNext"},
};

// Zone z: its flags in 501 + z, each event's enable bit and telephone pair at a character.
constexpr BindingDecl kZoneFlags[] = {
    {BindingKind::Flag, "chkEnableAlarmReporting", At(15)},
    {BindingKind::ListFlag, "cbxAlarmReporting", At(7)},
    {BindingKind::Flag, "chkEnableAlarmRestoreReporting", At(14)},
    {BindingKind::ListFlag, "cbxAlarmRestoreReporting", At(6)},
    {BindingKind::Flag, "chkEnableTamperReporting", At(11)},
    {BindingKind::ListFlag, "cbxTamperReporting", At(3)},
    {BindingKind::Flag, "chkEnableTamperRestoreReporting", At(10)},
    {BindingKind::ListFlag, "cbxZoneTamperRestoreReporting", At(2)},
    {BindingKind::Flag, "chkEnableSwingerShutdownReporting", At(9)},
    {BindingKind::ListFlag, "cbxSwingerShutdownReporting", At(1)},
    {BindingKind::Flag, "chkEnableSwingerShutdownRestoreReporting", At(8)},
    {BindingKind::ListFlag, "cbxSwingerShutdownRestoreReporting", At(0)},
    {BindingKind::Flag, "chkEnableBypassReporting", At(13)},
    {BindingKind::ListFlag, "cbxBypassReporting", At(5)},
    {BindingKind::Flag, "chkEnableForceArmReporting", At(12)},
    {BindingKind::ListFlag, "cbxForceArmReporting", At(4)},
};

// A zone's code of an event: byte z mod 16 of its event's location run.
constexpr std::array<BindingDecl, 1> ZoneCode(const char* edit) {
    // The binding knows only the byte; the location comes from the step that carries it. For zone
    // 37 the byte is 5, which is digits 10 and 11 of the buffer.
    return {{{BindingKind::CodeDigits, edit, Position{0, 1, kZonesPerCodeLocation, 0}}}};
}
// These arrays need static storage: the steps receive them as spans, which own nothing and would
// dangle if given the temporary that ZoneCode returns.
constexpr auto kAlarmCode = ZoneCode("txtAlarmReportingCode");
constexpr auto kAlarmRestoreCode = ZoneCode("txtAlarmRestoreReportingCode");
constexpr auto kTamperCode = ZoneCode("txtTamperReportingCode");
constexpr auto kTamperRestoreCode = ZoneCode("txtTamperRestoreReportingCode");
constexpr auto kShutdownCode = ZoneCode("txtSwingerShutdownReportingCode");
constexpr auto kShutdownRestoreCode = ZoneCode("txtSwingerShutdownRestoreReportingCode");
constexpr auto kBypassCode = ZoneCode("txtBypassReportingCode");
constexpr auto kForceArmCode = ZoneCode("txtForceArmReportingCode");
constexpr auto kStayZoneCode = ZoneCode("txtStayZoneReportCode");

// The code locations of event k start at 304 + 4k (the stay zone's at 261), one per 16 zones;
// each holds `codeBytes` codes. The 2.00 form has no stay-zone code.
constexpr std::array<StepDecl, 10> ZoneSteps(int32_t codeBytes) {
    // Makes the step of one event, where base is the location of zones 0 to 15. It is
    // read-modify-write because a location holds the codes of up to 16 zones and the binding
    // changes the one byte of the zone shown.
    const auto code = [codeBytes](int32_t base, std::span<const BindingDecl> edit,
                                  StepWhen when = {}) {
        return StepDecl{Scope::Item,  {base, kZonesPerCodeLocation},
                        View::Digits, Mode::ReadModifyWrite,
                        codeBytes,    edit,
                        kDigitBuffer, {},
                        when};
    };
    // The order does not follow the location numbers: the shutdown codes at 328 and 332 come
    // before bypass at 320 and force arm at 324. The bases have to agree with the numbers that
    // ZoneCaptions displays.
    return {{
        {Scope::Item,
         {kZoneFlagsLocation, 1},
         View::BitText,
         Mode::ReadModifyWrite,
         kFlagBytes,
         kZoneFlags,
         kFlagBuffer},
        code(kZoneCodesLocation + 0, kAlarmCode),
        code(kZoneCodesLocation + 4, kAlarmRestoreCode),
        code(kZoneCodesLocation + 8, kTamperCode),
        code(kZoneCodesLocation + 12, kTamperRestoreCode),
        code(kZoneCodesLocation + 24, kShutdownCode),
        code(kZoneCodesLocation + 28, kShutdownRestoreCode),
        code(kZoneCodesLocation + 16, kBypassCode),
        code(kZoneCodesLocation + 20, kForceArmCode),
        code(kStayZoneCodesLocation, kStayZoneCode, {"txtStayZoneReportCode"}),
    }};
}

// Partition p: its flags in 581 + p.
constexpr BindingDecl kPartitionFlags[] = {
    {BindingKind::Flag, "chkEnableDuressReporting", At(15)},
    {BindingKind::ListFlag, "cbxDuressReporting", At(7)},
    {BindingKind::Flag, "chkEnableKeypadPanicReporting", At(14)},
    {BindingKind::ListFlag, "cbxKeypadPanicReporting", At(6)},
    {BindingKind::Flag, "chkEnableKeypadFireReporting", At(13)},
    {BindingKind::ListFlag, "cbxKeypadFireReporting", At(5)},
    {BindingKind::Flag, "chkEnableKeypadMedicalReporting", At(12)},
    {BindingKind::ListFlag, "cbxKeypadMedicalReporting", At(4)},
    {BindingKind::Flag, "chkKeypadLockoutReporting", At(11)},
    {BindingKind::ListFlag, "cbxKeypadLockoutReporting", At(3)},
    {BindingKind::Flag, "chkEnableAutoArmCancelledReporting", At(9)},
    {BindingKind::ListFlag, "cbxAutoArmCancelledReporting", At(1)},
};
// Its stay-zone pair at character 7 - p of 589.
constexpr BindingDecl kStayZonePair[] = {
    {BindingKind::ListFlag, "cbxStayZoneReportingPair", Position{kPartitionCount - 1, -1, 0, 0}}};

// A partition's code of an event: byte p of the event's location.
constexpr std::array<BindingDecl, 1> PartitionCode(const char* edit) {
    // Without a wrap at 16, unlike a zone's code: partition 3 is byte 3, digits 6 and 7.
    return {{{BindingKind::CodeDigits, edit, Position{0, 1, 0, 0}}}};
}
constexpr auto kDuressCode = PartitionCode("txtDuressReportingCode");
// Some of these names begin with cbx, yet the CodeDigits kind binds them as code edits.
constexpr auto kPanicCode = PartitionCode("cbxKeypadPanicReportingCode");
constexpr auto kFireCode = PartitionCode("cbxKeypadFiringReportingCode");
constexpr auto kMedicalCode = PartitionCode("txtKeypadMedicalReportingCode");
constexpr auto kLockoutCode = PartitionCode("cbxKeypadLockoutReportingCode");
constexpr auto kAwayArmedCode = PartitionCode("txtAwayArmedWithoutUserCodeReporting");
constexpr auto kStayArmedCode = PartitionCode("txtStayArmedWithoutUserCodeReporting");
// The control's name speaks of a cancelled auto-arm, but its step works on 341, the
// armed-without-user-code code. The string has to match the form, since controls are found by
// name.
constexpr auto kArmedFw200Code = PartitionCode("txtAutoArmCancelledReportingCode");

constexpr StepDecl PartitionCodeStep(int32_t location, std::span<const BindingDecl> edit,
                                     const char* when = "") {
    // The second location number is 0, so the location stays the same for all eight partitions and
    // the partition only moves the byte. Zones differ in that their location moves as well.
    return {Scope::Item,     {location, 0}, View::Digits, Mode::ReadModifyWrite,
            kPartitionCount, edit,          kDigitBuffer, {},
            {when}};
}

// The 2.00 form has no stay-zone pairs (and leaves 589 alone) and one armed-without-user-code
// code, at 341.
constexpr StepDecl kPartitionSteps[] = {
    {Scope::Item,
     {kPartitionFlagsLocation, 1},
     View::BitText,
     Mode::ReadModifyWrite,
     kFlagBytes,
     kPartitionFlags,
     kFlagBuffer},
    {Scope::Item,
     {kStayPairsLocation, 0},
     View::BitText,
     Mode::ReadModifyWrite,
     1,
     kStayZonePair,
     kFlagBuffer,
     {},
     {"cbxStayZoneReportingPair"}},
    PartitionCodeStep(kPartitionCodesLocation + 0, kDuressCode),
    PartitionCodeStep(kPartitionCodesLocation + 1, kPanicCode),
    PartitionCodeStep(kPartitionCodesLocation + 2, kFireCode),
    PartitionCodeStep(kPartitionCodesLocation + 3, kMedicalCode),
    PartitionCodeStep(kPartitionCodesLocation + 4, kLockoutCode),
    PartitionCodeStep(kPartitionCodesLocation + kArmedWithoutUserCodeFw200Tag, kArmedFw200Code,
                      "txtAutoArmCancelledReportingCode"),
    PartitionCodeStep(374, kAwayArmedCode, "txtAwayArmedWithoutUserCodeReporting"),
    PartitionCodeStep(375, kStayArmedCode, "txtStayArmedWithoutUserCodeReporting"),
};

// Gives an empty text for a missing list or an item out of range, -1 included, because
// topLevelItem then returns null.
QString ItemText(const QTreeWidget* tree, int32_t item) {
    const QTreeWidgetItem* entry = tree != nullptr ? tree->topLevelItem(item) : nullptr;
    return entry != nullptr ? entry->text(0) : QString();
}

}  // namespace

// The order of the steps matters. The form and its variants come first, since everything after
// looks controls up by name; the lists and edits are fetched before BuildSteps, which binds them;
// the steps are built before ConnectLists, so that a selection change finds filled step tables.
ReportCodesPage::ReportCodesPage(const PageArguments& arguments, const ReportCodesDesign& design)
    : KitPage(arguments), design_(design) {
    setObjectName(QLatin1String(design_.objectName));
    BuildForm(this, ReportCodesControls());
    ApplyVariant(this, FormVariant{.itemCounts = {{"lstReportCodeZones", design_.zoneCount}}});
    if (design_.form == ReportCodesForm::Fw200) {
        ApplyVariant(this, ReportCodesFw200Variant());
        // Disabling only keeps the user from typing: the step at 341 still loads this code and
        // stores it back, because CodeDigitsBinding does not ask whether its edit is enabled.
        for (const char* name :
             {"txtAutoArmCancelledReportingCode", "lblAutoArmCancelledReportingCode"}) {
            if (auto* control = Control<QWidget>(name)) {
                control->setEnabled(false);
            }
        }
    }
    AlignGroupLabels(this, kGroupColumns);
    // In the order of the List values, which index this array and shown_ alike.
    lists_ = {Control<QTreeWidget>("lstReportCodeZones"),
              Control<QTreeWidget>("lstReportCodesGlobalEvents"),
              Control<QTreeWidget>("lstReportCodesPartitions")};
    if (QTreeWidget* events = lists_[GlobalList]) {
        events->clear();
        // One item per event, in table order, so that an item's index also finds its entry in
        // design_.events and its steps in globalSteps_. The tree owns the new items.
        for (const ReportCodeEventEntry& entry : design_.events) {
            new QTreeWidgetItem(events, QStringList{QString::fromUtf8(entry.name)});
        }
    }
    // A list column is as wide as its longest item and its title need, and never narrower than
    // the page's list width.
    const char* const columns[] = {"colZoneList", "colGlobalList", "colPartitionList"};
    for (size_t list = 0; list < std::size(columns); ++list) {
        auto* column = Control<QWidget>(columns[list]);
        if (column == nullptr || lists_[list] == nullptr) {
            continue;
        }
        // With a widest text of 230 pixels and a 16 pixel scroll bar the column gets 230 + 16 + 24
        // = 270, unless its title needs more. With a text of 100 the sum is 140, so the minimum of
        // 244 holds. The list is measured after it is filled, or its names would not count.
        const QFontMetrics metrics = lists_[list]->fontMetrics();
        int32_t widest = 0;
        for (int item = 0; item < lists_[list]->topLevelItemCount(); ++item) {
            widest = std::max(widest,
                              metrics.horizontalAdvance(lists_[list]->topLevelItem(item)->text(0)));
        }
        const int32_t scrollBar = lists_[list]->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        column->setFixedWidth(
            std::max({kListWidth, widest + scrollBar + kListPadding, column->sizeHint().width()}));
    }
    for (QTreeWidget* list : lists_) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMouseTracking(true);
    }
    alarmCid_ = Control<QComboBox>("cbxAlarmReportingCIDCode");
    restoreCid_ = Control<QComboBox>("cbxAlarmRestoreCIDCode");
    alarmCode_ = Control<QLineEdit>("txtAlarmReportingCode");
    restoreCode_ = Control<QLineEdit>("txtAlarmRestoreReportingCode");
    globalCode_ = Control<QLineEdit>("txtGlobalEventReportingCode");
    if (alarmCid_ != nullptr) {
        alarmCid_->addItems(ContactIdItems(CidDash::EnDash));
    }
    if (restoreCid_ != nullptr) {
        restoreCid_->addItems(ContactIdItems(CidDash::Hyphen));
    }
    for (QComboBox* cid : {alarmCid_.data(), restoreCid_.data()}) {
        if (cid == nullptr) {
            continue;
        }
        // Keeps the closed list narrow, at about 12 characters, instead of as wide as its longest
        // description. The drop-down gets a minimum width of its own so that the descriptions have
        // room.
        cid->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cid->setMinimumContentsLength(12);
        cid->view()->setMinimumWidth(kContactIdDropDownWidth);
    }
    // Lists start with no item chosen.
    for (QComboBox* list : findChildren<QComboBox*>()) {
        // Has to come after the items are added, because a QComboBox that receives its first items
        // selects item 0 by itself.
        list->setCurrentIndex(-1);
    }
    BuildSteps();
    ConnectLists();
    ConnectCodeEdits();
    if (auto* tabs = Control<QTabWidget>("pageReportCodes")) {
        tabs->setCurrentWidget(Control<QWidget>("tabZoneReportCodes"));
    }
}

void ReportCodesPage::BuildSteps() {
    // With 64 zones a location holds min(64, 16) = 16 codes; a design with fewer than 16 zones
    // uses only as many bytes as it has zones.
    zoneSteps_ = ResolveTable(ZoneSteps(std::min(design_.zoneCount, kZonesPerCodeLocation)), 0,
                              lists_[ZoneList])
                     .store;
    partitionSteps_ = ResolveTable(kPartitionSteps, 0, kPartitionCount).store;

    // A global event: its two flags at its bit of its enable location, its code in its slot.
    for (const ReportCodeEventEntry& entry : design_.events) {
        // All global events share one check box, one pair list and one code edit, so each event
        // gets a step list of its own and only the list of the event shown may run. "AC Restore"
        // of the 39-event table, at bit 1 of 572, has its pair at character 0 and its enable at
        // character 8.
        std::vector<Step> steps;
        Step flags = pagekit::PageStep(entry.enableLocation, View::BitText, Mode::ReadModifyWrite,
                                       kFlagBytes, kFlagBuffer);
        flags.bufferSize = kGlobalFlagBuffer;
        flags.bindings = {
            Bind<FlagBinding>(Control<QCheckBox>("chkEnableEventReporting"),
                              At(EnablePosition(entry))),
            Bind<ListFlagBinding>(Control<QComboBox>("cbxGlobalEvent"), At(PairPosition(entry)))};
        steps.push_back(flags);
        if (entry.codeLocation > 0) {
            // The slot number doubles as the byte count, so the step reaches just as far as the
            // event's own slot. Slot 5 means five bytes, with the code in byte 4, digits 8 and 9.
            Step code = pagekit::PageStep(entry.codeLocation, View::Digits, Mode::ReadModifyWrite,
                                          entry.codeIndex, kDigitBuffer);
            code.bindings = {Bind<CodeDigitsBinding>(globalCode_.data(), At(entry.codeIndex - 1))};
            steps.push_back(code);
        }
        UseLocations(steps, 1);
        // Added for events without a code too, so that the index in globalSteps_ stays equal to
        // the list item.
        globalSteps_.push_back(steps);
    }
}

void ReportCodesPage::ConnectLists() {
    for (int list = 0; list < ListCount; ++list) {
        QTreeWidget* tree = lists_[size_t(list)];
        // With no current item the index is -1, which SelectionMoved takes as nothing selected.
        // The lambda captures the list number and tree by value, since both are loop variables.
        connect(tree, &QTreeWidget::currentItemChanged, this,
                [this, list, tree](QTreeWidgetItem* current, QTreeWidgetItem*) {
                    SelectionMoved(List(list), int32_t(tree->indexOfTopLevelItem(current)));
                });
    }
    BindTabTrees(this, Control<QTabWidget>("pageReportCodes"), kReportCodeTabTrees);
}

void ReportCodesPage::ConnectCodeEdits() {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // A tag marks an edit as a code edit. The global code edit is let through by pointer,
        // since it serves every event and has no fixed place that a tag could name.
        if (TagOf(edit) == kNoTag && edit != globalCode_) {
            continue;
        }
        edit->setMaxLength(kReportCodeLength);
        // Room for three wide letters and 16 pixels more, so a two-character code fits in whatever
        // font the edit uses.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 16);
        edit->setValidator(new ReportCodeValidator(edit));
        if (design_.centredCodes) {
            edit->setAlignment(Qt::AlignCenter);
        }
    }
    // A typed code shows its Contact ID item; a picked item gives the edit its code. Neither
    // answers the other's change by code.
    const std::pair<QComboBox*, QLineEdit*> ties[] = {{alarmCid_, alarmCode_},
                                                      {restoreCid_, restoreCode_}};
    for (const auto& [cidList, codeEdit] : ties) {
        QComboBox* list = cidList;
        QLineEdit* edit = codeEdit;
        if (list == nullptr || edit == nullptr) {
            continue;
        }
        // textEdited is raised by typing but not by setText, and activated by a user's pick but
        // not by setCurrentIndex; with textChanged and currentIndexChanged the two controls would
        // set each other off.
        connect(edit, &QLineEdit::textEdited, list, [list, edit] { SelectCidCode(list, edit); });
        // "Custom" gives "00" as "Default" does. The list stays on "Custom" for the moment, but
        // the next SelectCidCode that finds "00" in the edit moves it to "Default".
        connect(list, &QComboBox::activated, edit,
                [list, edit] { edit->setText(ContactIdCodeOf(list->currentText())); });
    }
}

// Finds the item by the text of the list's own items, so each list is matched against what it
// shows. A code of "0A" selects item 10, an unlisted or half-typed one "Custom".
void ReportCodesPage::SelectCidCode(QComboBox* list, const QLineEdit* edit) {
    if (list == nullptr || edit == nullptr) {
        return;
    }
    QStringList items;
    for (int index = 0; index < list->count(); ++index) {
        items.append(list->itemText(index));
    }
    list->setCurrentIndex(ContactIdItemFor(items, edit->text()));
}

// Handles a change of the selected item in any of the three lists. A repeated report of the item
// already shown returns early, which avoids a needless store and load.
void ReportCodesPage::SelectionMoved(List list, int32_t item) {
    if (item == shown_[list]) {
        return;
    }
    // Has to run before shown_ changes: the controls still hold the old item's values, and Store
    // takes the place to write from shown_. In the reverse order the old values would land on the
    // new item.
    StoreToImage();
    shown_[list] = item;
    // With -1 there is nothing to name, so the captions stay as they were.
    if (item >= 0) {
        switch (list) {
            case ZoneList:
                ZoneCaptions(item);
                break;
            case GlobalList:
                GlobalCaptions(item);
                break;
            case PartitionList:
                PartitionCaptions(item);
                break;
            case ListCount:
                break;
        }
    }
    LoadFromImage();
}

// Writes the locations of the zone shown into its group titles. Zone 17 is in the second run, so
// its alarm group reads "305/518: Alarm Event", from 304 + 17 / 16 and 501 + 17.
void ReportCodesPage::ZoneCaptions(int32_t zone) {
    struct ZoneCaption {
        const char* group;
        int32_t codeLocation;
        const char* event;
        const char* label;  // the hidden label that holds the event's name
    };
    // These locations repeat the bases that ZoneSteps computes. They are display text only, so a
    // change in one place has to be made in the other or the titles name the wrong location.
    static constexpr ZoneCaption kCaptions[] = {
        {"grpZoneAlarm", 304, "Alarm Event", "lblReportCodesAlarmEvText"},
        {"grpAlarmRestore", 308, "Alarm Restore Event", "lblReportCodesAlarmResEvText"},
        {"grpZoneTamper", 312, "Tamper Event", "lblReportCodesTamperText"},
        {"grpZoneTamperRestore", 316, "Tamper Restore Event", "lblReportCodesTamperRestoreText"},
        {"grpZoneBypass", 320, "Bypass Event", "lblReportCodesBypassEvText"},
        {"grpZoneForce", 324, "Force Arm Event", "lblReportCodesForceArmEventText"},
        {"grpZoneSwingerShutdown", 328, "Zone Shutdown Event", "lblReportCodesZoneShutEvText"},
        {"grpZoneSwingerShutdownRestore", 332, "Zone Shutdown Restore Event",
         "lblReportCodesZoneShutResEvText"},
    };
    const bool fromLabels = design_.zoneCaptionsFromLabels;
    const auto nameOf = [this, fromLabels](const char* fixed, const char* label) {
        return fromLabels ? Caption(Control<QWidget>(label)) : QString::fromLatin1(fixed);
    };
    const int32_t run = zone / kZonesPerCodeLocation;
    const QString flags = QString::number(kZoneFlagsLocation + zone);
    for (const ZoneCaption& caption : kCaptions) {
        if (auto* group = Control<QWidget>(caption.group)) {
            SetCaption(group, QString::number(caption.codeLocation + run) + QLatin1Char('/') +
                                  flags + QLatin1String(": ") +
                                  nameOf(caption.event, caption.label));
        }
    }
    // The stay-zone title has no label to draw its name from, so designs that take captions from
    // labels leave it as the form set it.
    if (auto* group = Control<QWidget>("grpStayZone"); group != nullptr && !fromLabels) {
        SetCaption(group, QString::number(kStayZoneCodesLocation + run) +
                              QLatin1String(": Stay Zone Event"));
    }
    if (auto* heading = Control<QWidget>("pnlZoneReportCodesMain")) {
        SetCaption(heading, ItemText(lists_[ZoneList], zone) + QLatin1Char(' ') +
                                nameOf("Report Codes", "lblReportCodesRepCodesText"));
    }
}

void ReportCodesPage::GlobalCaptions(int32_t event) {
    const auto events = design_.events;
    if (event >= int32_t(events.size())) {
        return;
    }
    const ReportCodeEventEntry& entry = events[size_t(event)];
    const QString name = ItemText(lists_[GlobalList], event);
    QString caption;
    // An event without a code names just its enable location. "AC Fail" reads "300/571: AC Fail",
    // while "Box Tamper Restore" of firmware 1.0x reads "573: Box Tamper Restore".
    if (entry.codeLocation > 0) {
        caption = QString::number(entry.codeLocation) + QLatin1Char('/');
    }
    caption += QString::number(entry.enableLocation) + QLatin1String(": ") + name;
    if (auto* group = Control<QWidget>("grpGlobalEvent")) {
        SetCaption(group, caption);
    }
    if (auto* heading = Control<QWidget>("pnlGlobalReportCodesMain")) {
        SetCaption(heading, QLatin1String("Global Report Codes - ") + name);
    }
}

void ReportCodesPage::PartitionCaptions(int32_t partition) {
    // Not static, unlike the zone table, because the last text depends on this page's form. The
    // code locations are written out in the texts and have to match those of kPartitionSteps; %1
    // becomes the flag location, so partition 2 shows "336/583: Duress Event".
    const std::pair<const char*, const char*> kCaptions[] = {
        {"grpDuressEvent", "336/%1: Duress Event"},
        {"grpKeypadPanicEvent", "337/%1: Keypad Panic Event"},
        {"grpKeypadFireEvent", "338/%1: Keypad Fire Event"},
        {"grpKeypadMedicalEvent", "339/%1: Keypad Medical Event"},
        {"grpKeypadLockoutEvent", "340/%1: Keypad Lockout Event"},
        {"grpArmedWithoutUserCodeEvent", design_.form == ReportCodesForm::Fw200
                                             ? "%1: Armed Without User Code Event"
                                             : "374/375/%1: Armed Without User Code Event"},
    };
    for (const auto& [name, text] : kCaptions) {
        if (auto* group = Control<QWidget>(name)) {
            SetCaption(group, QString::fromLatin1(text).arg(kPartitionFlagsLocation + partition));
        }
    }
    if (auto* heading = Control<QWidget>("pnlReportCodesPartitionMain")) {
        SetCaption(heading, QLatin1String("Partition Report Codes - ") +
                                ItemText(lists_[PartitionList], partition));
    }
}

// Writes the item shown on each of the three tabs, not just that of the tab in front, so a
// selection change in one list also saves pending edits in the others.
void ReportCodesPage::Store() {
    pagekit::StoreSteps(zoneSteps_, Access(), shown_[ZoneList]);
    const int32_t event = shown_[GlobalList];
    if (event >= 0 && event < int32_t(globalSteps_.size())) {
        // The item is -1 because these steps hold fixed locations and positions; the event was
        // already chosen by picking its step list.
        pagekit::StoreSteps(globalSteps_[size_t(event)], Access(), -1);
    }
    pagekit::StoreSteps(partitionSteps_, Access(), shown_[PartitionList]);
}

void ReportCodesPage::Load() {
    if (shown_[ZoneList] >= 0) {
        pagekit::LoadSteps(zoneSteps_, Access(), shown_[ZoneList]);
        // Loading fills the edits through setText, which does not raise textEdited, so the two
        // Contact ID lists have to be matched to the new codes here.
        SelectCidCode(alarmCid_, alarmCode_);
        SelectCidCode(restoreCid_, restoreCode_);
    }
    const int32_t event = shown_[GlobalList];
    if (event >= 0 && event < int32_t(globalSteps_.size())) {
        // The code edit is shared, and an event without a code has no step that would overwrite
        // it. Without the clear it would go on showing the code of the event selected before.
        const bool hasCode = design_.events[size_t(event)].codeLocation > 0;
        globalCode_->setEnabled(hasCode);
        if (!hasCode) {
            globalCode_->clear();
        }
        pagekit::LoadSteps(globalSteps_[size_t(event)], Access(), -1);
    }
    pagekit::LoadSteps(partitionSteps_, Access(), shown_[PartitionList]);
}

std::vector<pagekit::SectionDecl> ReportCodesPage::Sections() const {
    return SectionsOf(design_);
}

// Gives the same sections for every design. The ranges follow from the step tables: 304 to 335 is
// eight zone events of four locations each, 501 to 564 the flags of 64 zones, 336 to 341 the
// partition codes including the one of the 2.00 form, and 581 to 589 the flags of eight partitions
// followed by the stay-zone pairs. Location 575 appears twice, within 571 to 575 and again in a
// section of its own.
std::vector<pagekit::SectionDecl> ReportCodesPage::SectionsOf(const ReportCodesDesign&) {
    return {
        {"ZoneReportCodes", "tabZoneReportCodes", {{261, 264}, {304, 335}, {501, 564}}, 20},
        // Location -1 moves whatever rows the layout gives it.
        {"GlobalReportCodes", "tabGlobalReportCodes", {{300, 303}, {-1, -1}, {571, 575}}, 21},
        {"PartitionReportCodes",
         "tabPartitionReportCodes",
         {{336, 341}, {374, 374}, {375, 375}, {581, 589}},
         22},
        {"GlobalReportCodes", "tabGlobalReportCodes", {{575, 575}}, 30},
    };
}

}  // namespace corvane::plugin::pages
