/*
 * Keeps a form built from an OutputsDesign in step with the image while the user walks its trees.
 * The constructor builds the form, resolves the step tables for groups, events and zones, and only
 * then connects the trees. From there TreeChanged drives the page: it stores, moves shown_,
 * prepares the controls in ShowItem and loads. Store and Load both end in RunSections, which runs
 * the tables of the items that shown_ names. OwnBinding turns declared rows into the bindings
 * those tables use.
 */
#include "plugin/pages/outputs/programmableoutputspage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <algorithm>
#include <map>

#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/outputs/outputbindings.h"
#include "plugin/pages/outputs/outputrules.h"
#include "plugin/pages/outputs/outputsform.h"
#include "plugin/pages/outputs/outputtables.h"

namespace corvane::plugin::pages {

using outputs::ClearCaptionNumber;
using outputs::DaysJoined;
using outputs::DaysNamedIn;
using outputs::kFirstHubGroup;
using outputs::kFirstPartitionEventLocation;
using outputs::kFirstZoneEventLocation;
using outputs::kMaxOutputs;
using outputs::kPartitionCount;
using outputs::OutputEventEntry;
using outputs::OutputGroupEntry;
using outputs::OutputGroups;
using outputs::OutputScheduleEntry;
using outputs::OutputSchedules;
using outputs::OutputsControls;
using outputs::OutputsDesign;
using outputs::OutputTargets;
using outputs::PulseLocation;
using outputs::SwitchNameEdit;

namespace {

// Written by the constructor and read back in TreeChanged; both must use the same role, or the
// items of the group trees all read as group 0.
constexpr int kGroupRole = Qt::UserRole;

// Object names that tie a tree to its tab page and to the two buttons that step through its items.
// They must match the names in the built form, since the widgets are looked up by them.
struct TreeNames {
    const char* tree;
    const char* tab;
    const char* previous;
    const char* next;
};

// Indexed by the Tree enum, so the rows must stay in the order Properties, Global, Partition,
// Zone, Schedule. A swapped pair would send one tree's selection to the other's ShowItem case and
// step tables.
constexpr TreeNames kTrees[] = {
    {"lstOutputProperties", "tabOutputProperties", "btnPreviousOutput", "btnNextOutput"},
    {"lstGlobalOutputs", "tabGlobalEventOutputs", "btnPreviousGlobalEvent", "btnNextGlobalEvent"},
    {"lstPartitionOutputs", "tabPartitionEventOutputs", "btnPartOutputPrevious",
     "btnPartOutputNext"},
    {"lstZoneOutputs", "tabZoneEventOutputs", "btnZoneOutputPrevious", "btnZoneOutputNext"},
    {"lstOutputScheduling", "tabOutputScheduling", "btnPreviousScheduleOutput",
     "btnNextScheduleOutput"},
};

QString Number(int32_t n) {
    return QString::number(n);
}

}  // namespace

// The design is held by reference and must outlive the page. BuildForm has to run before the
// lookups that follow, since they search for the widgets it creates.
ProgrammableOutputsPage::ProgrammableOutputsPage(const PageArguments& arguments,
                                                 const OutputsDesign& design)
    : KitPage(arguments),
      design_(design),
      switchArea_(arguments.image, int32_t(arguments.imageLength), pagekit::DigitForm::ByteValue,
                  switchSink_),
      forV40_(arguments.v40),
      chooseDays_(DialogDayChooser(this)) {
    setObjectName(QLatin1String(design_.objectName));
    BuildForm(this, OutputsControls(design_));
    for (int t = 0; t < TreeCount; ++t) {
        // A tree the form does not have leaves a null entry here, which the later loops test for
        // and skip.
        trees_[size_t(t)] = Control<QTreeWidget>(QLatin1String(kTrees[t].tree));
    }
    // The group trees' items carry their group numbers, which survive the V40 cut.
    for (Tree t : {Properties, Schedule}) {
        if (QTreeWidget* tree = trees_[t]) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                // Item i stands for design_.groups[i], so the design needs at least as many groups
                // as the tree has items. With groups 0 and 2, the second item sits at position 1
                // but carries 2, and 2 is what picks its tables.
                tree->topLevelItem(i)->setData(0, kGroupRole, design_.groups[size_t(i)]);
            }
        }
    }
    // The items are rebuilt from the design so that a position in the tree is also an index into
    // design_.events and steps_.global. Adding, dropping or sorting items here alone would break
    // that match.
    if (QTreeWidget* tree = trees_[Global]) {
        tree->clear();
        for (const OutputEventEntry& event : design_.events) {
            new QTreeWidgetItem(tree, QStringList{QString::fromUtf8(event.name)});
        }
    }
    for (QComboBox* list : findChildren<QComboBox*>()) {
        // No list starts with a choice the image did not make; a combo box would otherwise show
        // its first item before anything is loaded.
        list->setCurrentIndex(-1);
    }
    // An output list is wide enough for the name of any output it may keep without offering it.
    int32_t longest = 0;
    for (const std::string& target : OutputTargets()) {
        longest = std::max(longest, int32_t(target.size()));
    }
    QStringList outputLists = {QStringLiteral("cbxGlobalOutputEvent"),
                               QStringLiteral("cbxZoneOutput")};
    for (int32_t p = 1; p <= kPartitionCount; ++p) {
        outputLists << "cbxPart" + Number(p) + "Output";
    }
    for (const QString& name : outputLists) {
        if (auto* list = Control<QComboBox>(name)) {
            list->setMinimumContentsLength(longest);
        }
    }
    // The labels of the event lists grey with their lists.
    for (QComboBox* list : findChildren<QComboBox*>()) {
        LabelFollows(Control<QLabel>(QString::fromStdString(
                         outputs::ListLabelName(list->objectName().toStdString()))),
                     list);
    }
    // RunSections indexes steps_ by what shown_ holds, and shown_ changes as soon as a connected
    // tree gets a current item. The tables therefore have to be filled before BindTrees.
    ResolveSteps();
    BindTrees();
    BindEditors();
    if (auto* tabs = Control<QTabWidget>(QLatin1String(design_.pageControl))) {
        // Comes after the connections are made, so that a change of tab caused here already
        // reaches them.
        tabs->setCurrentWidget(Control<QWidget>(QStringLiteral("tabOutputProperties")));
    }
    // Without the switch area at its end, the image leaves the switch tab nothing to edit.
    const bool switchesInImage =
        arguments.image != nullptr && int64_t(arguments.imageLength) > outputs::kSwitchBytesAddress;
    if (design_.switchMapping && !switchesInImage) {
        for (const char* group : {"grpSwitchToPGMMapping", "grpSwitchFunction", "grpSwitchName"}) {
            if (QGroupBox* box = Group(group)) {
                box->setEnabled(false);
            }
        }
    }
}

// Captions take their wording from labels in the form, so they read the same as the form does. A
// missing label gives an empty string, and the caption is then built with just its number or item
// text.
QString ProgrammableOutputsPage::Word(const char* label) const {
    const auto* found = Control<QLabel>(QLatin1String(label));
    return found != nullptr ? found->text() : QString();
}

void ProgrammableOutputsPage::BindTrees() {
    auto* tabs = Control<QTabWidget>(QLatin1String(design_.pageControl));
    for (int t = 0; t < TreeCount; ++t) {
        QTreeWidget* tree = trees_[size_t(t)];
        if (tree == nullptr) {
            continue;
        }
        // The signal's previous item is ignored because shown_ already records what is being left.
        // The index t is captured by value; a reference would dangle once the loop ends.
        connect(tree, &QTreeWidget::currentItemChanged, this,
                [this, t](QTreeWidgetItem* current, QTreeWidgetItem*) {
                    TreeChanged(Tree(t), current);
                });
        BindItemButtons(tree, Control<QAbstractButton>(QLatin1String(kTrees[t].previous)),
                        Control<QAbstractButton>(QLatin1String(kTrees[t].next)));
        if (tabs != nullptr) {
            SelectFirstOnTabChange(tabs, Control<QWidget>(QLatin1String(kTrees[t].tab)), tree);
        }
    }
}

// Connects the editors whose effect stays within the form. Nothing here writes to the image; the
// edited values wait in their controls until the next store.
void ProgrammableOutputsPage::BindEditors() {
    for (const char* name : {"grpOutputONTime", "grpOutputOFFTime"}) {
        QGroupBox* group = Group(name);
        if (group == nullptr) {
            continue;
        }
        for (QCheckBox* box : group->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
            // The clicked signal comes from the user and not from setChecked, so boxes set by code
            // do not switch their time edit through this handler. Box and time edit are paired by
            // the row number in their Tag.
            connect(box, &QCheckBox::clicked, this, [box, group](bool ticked) {
                if (auto* time = outputs::RowControl<QTimeEdit>(group, TagOf(box))) {
                    time->setEnabled(ticked);
                }
            });
        }
    }
    for (const char* name : {"grpOutputONDays", "grpOutputOFFDays"}) {
        QGroupBox* group = Group(name);
        if (group == nullptr) {
            continue;
        }
        for (auto* button : group->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            // The button's Tag names the row whose day text is edited. The line edit is looked up
            // at each click, and EditDays copes with a row that has none.
            connect(button, &QAbstractButton::clicked, this, [this, button, group] {
                EditDays(outputs::RowControl<QLineEdit>(group, TagOf(button)));
            });
        }
    }
    // Typed and pasted text alike keep only the characters a switch name may hold, and at most
    // 12 of them (a longer name loaded from the image stays as it is until edited).
    if (QGroupBox* names = Group("grpSwitchName")) {
        for (QLineEdit* edit : names->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
            // The textEdited signal is not sent for setText, so the correction below does not call
            // this handler again and a loaded name passes untouched.
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                const QString kept = SwitchNameEdit(text);
                if (kept != text) {
                    // setText moves the cursor to the end, so it is put back by hand, less the
                    // characters dropped. If a paste makes 14 allowed characters, 12 are kept and
                    // a cursor at 14 goes to 12. With the cursor at 1 and three characters dropped
                    // the sum is -2, which the clamp turns into 0.
                    const int cursor = edit->cursorPosition() - int(text.size() - kept.size());
                    edit->setText(kept);
                    edit->setCursorPosition(std::clamp(cursor, 0, int(kept.size())));
                }
            });
        }
    }
}

void ProgrammableOutputsPage::TreeChanged(Tree tree, QTreeWidgetItem* current) {
    int32_t next = -1;
    if (current != nullptr) {
        // The result is a group number for the two group trees and a position for the others;
        // RunSections and ShowItem index their tables with it unchanged.
        next = tree == Properties || tree == Schedule ? current->data(0, kGroupRole).toInt()
                                                      : trees_[tree]->indexOfTopLevelItem(current);
    }
    if (next == shown_[tree]) {
        return;
    }
    // Has to run while shown_ still names the old item and the controls still hold its values.
    // Were shown_ moved first, the old values would be stored under the new item.
    StoreToImage();
    shown_[tree] = next;
    // A selection that became empty shows nothing new and loads nothing.
    if (next < 0) {
        return;
    }
    // Before the load, because ShowItem blanks controls and would wipe values already loaded into
    // them.
    ShowItem(tree);
    LoadFromImage();
}

// Sets the captions for the new item and enables just the rows it has; the values come from the
// load that follows. Expects shown_ to hold a valid item, as it is used as an index without a
// check.
void ProgrammableOutputsPage::ShowItem(Tree tree) {
    const int32_t item = shown_[tree];
    QTreeWidgetItem* current = trees_[tree]->currentItem();
    const QString itemText = current != nullptr ? current->text(0) : QString();
    switch (tree) {
        case Properties: {
            const OutputGroupEntry& group = OutputGroups()[size_t(item)];
            if (auto* panel = Control<QWidget>(QStringLiteral("pnlOutputPropertiesMain"))) {
                SetCaption(panel, Word("lblOutputsOutPropsText") + " - " + itemText);
            }
            QGroupBox* clear = Group("grpOutputDisarmClear");
            QGroupBox* pulse = Group("grpOutputPulseTime");
            if (pulse != nullptr) {
                pulse->setProperty("Tag", PulseLocation(item));
                pulse->setTitle(Number(PulseLocation(item)) + ": " +
                                Word("lblOutputsPulseTimeText"));
                for (auto* spin : pulse->findChildren<QSpinBox*>(Qt::FindDirectChildrenOnly)) {
                    // Each output has two spin boxes, so a group of 4 outputs uses Tags 0 to 7 and
                    // Tag 8 upward is disabled.
                    spin->setEnabled(TagOf(spin) < 2 * group.count);
                    // A smaller group clears all the spin boxes, including those it uses. The load
                    // then fills the used ones, and the disabled ones stay at 0 rather than
                    // showing the previous group's times.
                    if (group.count < kMaxOutputs) {
                        spin->setValue(0);
                    }
                }
            }
            if (clear != nullptr) {
                clear->setProperty("Tag", ClearCaptionNumber(item));
                clear->setTitle(Number(ClearCaptionNumber(item)) + ": " +
                                Word("lblOutputsClearOutDisarmText"));
                for (auto* box : clear->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
                    const bool exists = TagOf(box) < group.count;
                    // Unticked as well as disabled, so that a tick left by a larger group does not
                    // stay visible on an output this group lacks.
                    if (!exists) {
                        box->setChecked(false);
                    }
                    box->setEnabled(exists);
                }
            }
            break;
        }
        case Global: {
            const OutputEventEntry& event = Event(item);
            if (auto* action = Control<QComboBox>(QStringLiteral("cbxGlobalOutputAction"))) {
                // A negative actionByte marks an event without an action of its own, so its action
                // list cannot be used.
                action->setEnabled(event.actionByte >= 0);
            }
            if (QGroupBox* group = Group("grpGlobalOutput")) {
                group->setTitle(Number(event.location) + ": " + QString::fromUtf8(event.name));
            }
            if (auto* panel = Control<QWidget>(QStringLiteral("pnlGlobalOutputsMain"))) {
                SetCaption(panel, Word("lblOutputsGlobalEvOutText") + " - " + itemText);
            }
            break;
        }
        case Partition: {
            const QString partitionWord = design_.partitionWord != nullptr
                                              ? QString::fromLatin1(design_.partitionWord)
                                              : Word("lblOutputsPartText");
            // The location belongs to the event, so the boxes of all partitions show the same
            // number for one item and differ in the partition number alone.
            for (int32_t p = 1; p <= kPartitionCount; ++p) {
                if (auto* group = Control<QGroupBox>("grpPart" + Number(p) + "Output")) {
                    group->setTitle(Number(kFirstPartitionEventLocation + item) + ": " +
                                    partitionWord + " " + Number(p));
                }
            }
            if (auto* panel = Control<QWidget>(QStringLiteral("pnlPartitionOutputsMain"))) {
                SetCaption(panel, "Partition Event Output - " + itemText);
            }
            break;
        }
        case Zone: {
            if (QGroupBox* group = Group("grpZoneOutput")) {
                // Eight zones share one location. Items 0 to 7 show the first location, and item
                // 8, captioned as zone 9, shows the one after it.
                group->setTitle(Number(kFirstZoneEventLocation + item / 8) + ": " +
                                Word("lblOutputsZoneText") + QLatin1String(design_.zoneNumberGap) +
                                Number(item + 1) + " " + Word("lblOutputsAlarmEventText"));
            }
            if (auto* panel = Control<QWidget>(QStringLiteral("pnlZoneOutputs"))) {
                SetCaption(panel, Word("lblOutputsZoneAlarmEventText") + " - " + itemText);
            }
            break;
        }
        case Schedule: {
            // In this tree the item is a group number, which indexes the schedules and the groups
            // alike; the group's count decides how many rows are in use.
            const OutputScheduleEntry& schedule = OutputSchedules()[size_t(item)];
            const int32_t count = OutputGroups()[size_t(item)].count;
            const QString onDaysWord = QLatin1String(
                design_.onDaysWord != nullptr ? design_.onDaysWord : "Output ON Days");
            const QString offDaysWord = QLatin1String(
                design_.offDaysWord != nullptr ? design_.offDaysWord : "Output OFF Days");
            const std::pair<const char*, QString> captions[] = {
                {"grpOutputONTime",
                 Number(schedule.onTimeLocation) + ": " + Word("lblOutputsOutputOnTime")},
                {"grpOutputOFFTime",
                 Number(schedule.offTimeLocation) + ": " + Word("lblOutputsOutputOffTime")},
                {"grpOutputONDays", Number(schedule.onDaysFirst) + "-" +
                                        Number(schedule.onDaysLast) + ": " + onDaysWord},
                {"grpOutputOFFDays", Number(schedule.offDaysFirst) + "-" +
                                         Number(schedule.offDaysLast) + ": " + offDaysWord},
            };
            for (const auto& [name, caption] : captions) {
                QGroupBox* group = Group(name);
                if (group == nullptr) {
                    continue;
                }
                group->setTitle(caption);
                // Direct children only, which keeps out widgets nested deeper, such as the line
                // edit that a QTimeEdit holds inside itself.
                for (auto* control : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    const int32_t row = TagOf(control);
                    // Children without a Tag belong to no row, so they are neither cleared nor
                    // disabled.
                    if (row == kNoTag) {
                        continue;
                    }
                    const bool exists = row < count;
                    // Rows past the group's count are blanked by control type before they are
                    // disabled. With a count of 4, rows 0 to 3 keep their contents for the load
                    // and row 4 onward is emptied.
                    if (!exists) {
                        if (auto* box = qobject_cast<QCheckBox*>(control)) {
                            box->setChecked(false);
                        } else if (auto* time = qobject_cast<QTimeEdit*>(control)) {
                            time->setTime(QTime(0, 0));
                        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                            edit->setText(QStringLiteral(" "));
                        }
                    }
                    control->setEnabled(exists);
                }
            }
            if (auto* panel = Control<QWidget>(QStringLiteral("pnlOutputSchedulingMain"))) {
                SetCaption(panel, Word("lblOutputsOutputSchedulingText") + " - " + itemText);
            }
            break;
        }
        // Not a tree but the number of trees; listed so that the switch names every enumerator.
        case TreeCount:
            break;
    }
}

void ProgrammableOutputsPage::Run(const StepLists& lists, int32_t item, bool store) {
    if (store) {
        pagekit::StoreSteps(lists.store, Access(), item);
    } else {
        pagekit::LoadSteps(lists.load, Access(), item);
    }
}

// Covers the shown items of all the trees, not just the one that changed. A tree at -1 is skipped,
// which also keeps the negative value from being used as an index.
void ProgrammableOutputsPage::RunSections(bool store) {
    if (const int32_t g = shown_[Properties]; g >= 0) {
        Run(steps_.properties[size_t(g)], g, store);
    }
    if (const int32_t e = shown_[Global]; e >= 0) {
        // Only loading has the special path, taken when the design sets a positive byte count.
        // Storing uses the ordinary steps for every design.
        if (store || design_.globalLoadLeastBytes <= 0) {
            Run(steps_.global[size_t(e)], e, store);
        } else {
            outputs::LoadStepsWhenRead(steps_.global[size_t(e)].load, Access(),
                                       design_.globalLoadLeastBytes);
        }
    }
    if (const int32_t e = shown_[Partition]; e >= 0) {
        Run(steps_.partition[size_t(e)], e, store);
    }
    if (const int32_t z = shown_[Zone]; z >= 0) {
        // One table serves all zones and the item tells it which zone is meant, whereas the other
        // trees have a table for each item.
        Run(steps_.zone, z, store);
    }
    if (const int32_t g = shown_[Schedule]; g >= 0) {
        Run(steps_.schedule[size_t(g)], g, store);
    }
    // The switches hang on no tree, so they run on each pass with -1 for the item, and through
    // switchArea_ because they are addressed directly in the image.
    if (store) {
        pagekit::StoreSteps(steps_.switches.store, switchArea_, -1);
    } else {
        pagekit::LoadSteps(steps_.switches.load, switchArea_, -1);
    }
}

void ProgrammableOutputsPage::Store() {
    RunSections(true);
}

void ProgrammableOutputsPage::Load() {
    RunSections(false);
}

// Does nothing when the row has no line edit or no chooser is set. Otherwise the current text is
// parsed into days for the chooser, and its answer is joined back into text.
void ProgrammableOutputsPage::EditDays(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr || !chooseDays_) {
        return;
    }
    // On and off days share this method, and the object name tells them apart. An edit with Tag 2
    // and OFF in its name gets the caption "Output 3 Off Days:".
    const bool off = edit->objectName().contains(QLatin1String("OFF"));
    const QString caption =
        "Output " + Number(TagOf(edit) + 1) + (off ? " Off Days:" : " On Days:");
    const auto chosen = chooseDays_(caption, DaysNamedIn(edit->text()));
    // A chooser that returns no choice leaves the text as it was.
    if (chosen) {
        edit->setText(DaysJoined(*chosen));
    }
}

std::vector<pagekit::SectionDecl> ProgrammableOutputsPage::Sections() const {
    return SectionsOf(design_);
}

// Static, since the sections follow from the design alone and can be asked for without building a
// page.
std::vector<pagekit::SectionDecl> ProgrammableOutputsPage::SectionsOf(
    const outputs::OutputsDesign& design) {
    const bool hubs = std::any_of(design.groups.begin(), design.groups.end(),
                                  [](int32_t g) { return g >= kFirstHubGroup; });
    std::vector<pagekit::SectionDecl> sections = {
        {"OutputProperties",
         "tabOutputProperties",
         {{435, 435}, {436, 436}, {437, 437}, {380, 389}, {428, 436}},
         9},
        {"GlobalEventOutput", "tabGlobalEventOutputs", {{423, 427}}, 10},
        {"PartitionEventOutput", "tabPartitionEventOutputs", {{390, 414}}, 11},
        {"ZoneAlarmEventOutput", "tabZoneEventOutputs", {{415, 422}}, 12},
        {"OutputScheduling", "tabOutputScheduling", {{438, 498}}, 13},
    };
    // A single hub group in the design is enough to add the hub locations. Indexes 0 and 4 are the
    // properties and scheduling sections above, so reordering that list means changing them here
    // too.
    if (hubs) {
        sections[0].locations.push_back({620, 624});
        sections[4].locations.push_back({625, 648});
    }
    if (design.switchMapping) {
        // Appended last, which leaves the two indexes used above unaffected.
        sections.push_back({"SwitchMapping", "pgrSwitching", {{39, 39}, {649, 649}}, 14});
    }
    return sections;
}

// Group tables are stored under their group number, so groups the design leaves out keep empty
// entries. Event tables are appended in design order, which is why this runs once; a second run
// would add them all again.
void ProgrammableOutputsPage::ResolveSteps() {
    steps_.properties.resize(size_t(outputs::kGroupCount));
    steps_.schedule.resize(size_t(outputs::kGroupCount));
    for (const int32_t g : design_.groups) {
        steps_.properties[size_t(g)] = ResolveTable(outputs::PropertyRows(g));
        steps_.schedule[size_t(g)] = ResolveTable(outputs::ScheduleRows(g));
    }
    const outputs::GlobalEventRows global(design_.events);
    for (int32_t e = 0; e < int32_t(design_.events.size()); ++e) {
        steps_.global.push_back(ResolveTable(global.Of(e)));
    }
    for (int32_t e = 0; e < int32_t(design_.partitionEvents.size()); ++e) {
        steps_.partition.push_back(ResolveTable(outputs::PartitionRows(e)));
    }
    steps_.zone = ResolveTable(outputs::ZoneRows(), 0, design_.zoneCount);
    // Addressed, not located: no location of the page's.
    if (design_.switchMapping) {
        steps_.switches = ResolveStepTable(this, outputs::SwitchRows());
    }
}

// Picks the binding class by row.own. The other fields change meaning with it: for disarm flags,
// pulse times and schedule times, control names a group box and count the row inside it, while for
// the lists control names the combo box itself.
std::shared_ptr<const pagekit::IBinding> ProgrammableOutputsPage::OwnBinding(
    const BindingDecl& row) {
    using outputs::RowControl;
    switch (row.own) {
        case outputs::kOwnDisarmFlag:
            // The same count serves twice: from zero to find the check box, and from one for the
            // binding, so row 0 is passed on as 1.
            return Bind<outputs::DisarmFlagBinding>(
                RowControl<QCheckBox>(Group(row.control), row.count), row.count + 1);
        case outputs::kOwnPulseSpin:
            return Bind<outputs::PulseSpinBinding>(
                RowControl<QSpinBox>(Group(row.control), row.count));
        case outputs::kOwnOutputList:
            return Bind<outputs::OutputListBinding>(Control<QComboBox>(row.control), row.position,
                                                    design_.emptyItemNumber);
        // Differs from the case above in leaving out the design's emptyItemNumber, so the
        // binding's own default applies.
        case outputs::kOwnEventOutputList:
            return Bind<outputs::OutputListBinding>(Control<QComboBox>(row.control), row.position);
        case outputs::kOwnActionList:
            return Bind<outputs::ActionListBinding>(Control<QComboBox>(row.control), row.position);
        case outputs::kOwnNoAction:
            return Bind<outputs::NoActionBinding>(Control<QComboBox>(row.control));
        case outputs::kOwnActionEnabled:
            // Here count is a flag and not a row: 1 passes true, any other value false.
            return Bind<outputs::EnableOnLoad>(Control<QComboBox>(row.control), row.count == 1);
        case outputs::kOwnScheduleTime: {
            const QGroupBox* group = Group(row.control);
            return Bind<outputs::ScheduleTimeBinding>(RowControl<QCheckBox>(group, row.count),
                                                      RowControl<QTimeEdit>(group, row.count),
                                                      row.position);
        }
        case outputs::kOwnScheduleDays: {
            // The group box is needed just for its Tag, read once at this point; without the box
            // the binding gets kNoTag.
            const QGroupBox* group = Group(row.partner);
            return Bind<outputs::ScheduleDaysBinding>(Control<QLineEdit>(row.control),
                                                      group != nullptr ? TagOf(group) : kNoTag);
        }
        case outputs::kOwnSwitch:
            return Bind<outputs::SwitchBinding>(Control<QComboBox>(row.control),
                                                Control<QComboBox>(row.partner));
        case outputs::kOwnSwitchName:
            return Bind<outputs::SwitchNameBinding>(Control<QLineEdit>(row.control));
        default:
            return KitPage::OwnBinding(row);
    }
}

// Has no range check. Callers pass the item shown in the global tree, whose items were made one
// for one from these events.
const OutputEventEntry& ProgrammableOutputsPage::Event(int32_t event) const {
    return design_.events[size_t(event)];
}

}  // namespace corvane::plugin::pages
