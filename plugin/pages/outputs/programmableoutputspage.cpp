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

#include "plugin/pages/kit/formbuilder.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/outputs/outputrules.h"
#include "plugin/pages/outputs/outputsform.h"
#include "plugin/pages/outputs/outputtables.h"

namespace corvane::plugin::pages {

using namespace outputs;
using pagekit::LocationBuffer;
using pagekit::View;

namespace {

// Every work buffer of the page: 256 bytes or characters.
constexpr int32_t kBuffer = 256;
constexpr uint8_t kNoPosition = 255;
constexpr int kGroupRole = Qt::UserRole;

struct TreeNames {
    const char* tree;
    const char* tab;
    const char* previous;
    const char* next;
};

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

// A list that shows no item stores the byte it was loaded from: a stored number or action the
// list does not offer is kept, not erased by moving through the items. Never loaded: 255.
constexpr const char* kLoadedByte = "loadedByte";

void Show(QComboBox* list, int32_t index, uint8_t loaded) {
    list->setCurrentIndex(index);
    list->setProperty(kLoadedByte, index < 0 ? QVariant(uint32_t(loaded)) : QVariant());
}

uint8_t Unshown(const QComboBox* list) {
    const QVariant loaded = list->property(kLoadedByte);
    return loaded.isValid() ? uint8_t(loaded.toUInt()) : kNoPosition;
}

// The byte an output list stores: the output number its item shows (a build's lists may lack
// some outputs, so the position is not the number).
uint8_t OutputByte(const QComboBox* list) {
    if (list == nullptr) {
        return kNoPosition;
    }
    if (list->currentIndex() < 0) {
        return Unshown(list);
    }
    const int32_t number = OutputNumberOfText(list->currentText());
    return number < 0 ? kNoPosition : uint8_t(number);
}

void SelectOutput(QComboBox* list, uint8_t number) {
    if (list == nullptr) {
        return;
    }
    int32_t index = -1;
    for (int i = 0; i < list->count() && index < 0; ++i) {
        if (OutputNumberOfText(list->itemText(i)) == number) {
            index = i;
        }
    }
    // A kept number the list lacks is named greyed in the empty list. The text goes first: with
    // no text, a list that shows no item takes its first one.
    const auto targets = OutputTargets();
    list->setPlaceholderText(
        index < 0 && number < targets.size() ? QString::fromStdString(targets[number]) : QString());
    Show(list, index, number);
}

uint8_t PositionByte(const QComboBox* list) {
    if (list == nullptr) {
        return kNoPosition;
    }
    return list->currentIndex() < 0 ? Unshown(list) : uint8_t(list->currentIndex());
}

// An action list from its stored byte, the item at that position.
void SelectAction(QComboBox* list, uint8_t action) {
    if (list != nullptr) {
        Show(list, action < list->count() ? action : -1, action);
    }
}

// A list set by position alone; it keeps no byte.
void SelectPosition(QComboBox* list, int32_t position) {
    if (list != nullptr) {
        list->setCurrentIndex(position < list->count() ? position : -1);
        list->setProperty(kLoadedByte, QVariant());
    }
}

LocationBuffer Bytes() {
    return LocationBuffer::Cleared(View::Bytes, kBuffer);
}

LocationBuffer Bits() {
    return LocationBuffer::Cleared(View::BitText, kBuffer);
}

}  // namespace

ProgrammableOutputsPage::ProgrammableOutputsPage(const PageArguments& arguments,
                                                 const OutputsDesign& design)
    : KitPage(arguments),
      design_(design),
      image_(arguments.image),
      imageLength_(arguments.imageLength),
      forV40_(arguments.v40),
      chooseDays_(DialogDayChooser(this)) {
    setObjectName(QLatin1String(design_.objectName));
    BuildForm(this, OutputsControls(design_));
    for (int t = 0; t < TreeCount; ++t) {
        trees_[size_t(t)] = Control<QTreeWidget>(QLatin1String(kTrees[t].tree));
    }
    // The group trees' items carry their group numbers, which survive the V40 cut.
    for (Tree t : {Properties, Schedule}) {
        if (QTreeWidget* tree = trees_[t]) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                tree->topLevelItem(i)->setData(0, kGroupRole, design_.groups[size_t(i)]);
            }
        }
    }
    if (QTreeWidget* tree = trees_[Global]) {
        tree->clear();
        for (const OutputEventEntry& event : design_.events) {
            new QTreeWidgetItem(tree, QStringList{QString::fromUtf8(event.name)});
        }
    }
    for (QComboBox* list : findChildren<QComboBox*>()) {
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
    BindTrees();
    BindEditors();
    if (auto* tabs = Control<QTabWidget>(QLatin1String(design_.pageControl))) {
        tabs->setCurrentWidget(Control<QWidget>(QStringLiteral("tabOutputProperties")));
    }
    // Without the switch area at its end, the image leaves the switch tab nothing to edit.
    if (design_.switchMapping && !InImage(SwitchByteAddress(0), 1)) {
        for (const char* group : {"grpSwitchToPGMMapping", "grpSwitchFunction", "grpSwitchName"}) {
            if (QGroupBox* box = Group(group)) {
                box->setEnabled(false);
            }
        }
    }
}

template <typename T>
T* ProgrammableOutputsPage::RowControl(QWidget* container, int32_t tag) const {
    if (container == nullptr) {
        return nullptr;
    }
    for (T* control : container->findChildren<T*>(Qt::FindDirectChildrenOnly)) {
        if (TagOf(control) == tag) {
            return control;
        }
    }
    return nullptr;
}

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

void ProgrammableOutputsPage::BindEditors() {
    for (const char* name : {"grpOutputONTime", "grpOutputOFFTime"}) {
        QGroupBox* group = Group(name);
        if (group == nullptr) {
            continue;
        }
        for (QCheckBox* box : group->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
            connect(box, &QCheckBox::clicked, this, [this, box, group](bool ticked) {
                if (auto* time = RowControl<QTimeEdit>(group, TagOf(box))) {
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
            connect(button, &QAbstractButton::clicked, this, [this, button, group] {
                EditDays(RowControl<QLineEdit>(group, TagOf(button)));
            });
        }
    }
    // Typed and pasted text alike keep only the characters a switch name may hold, and at most
    // 12 of them (a longer name loaded from the image stays as it is until edited).
    if (QGroupBox* names = Group("grpSwitchName")) {
        for (QLineEdit* edit : names->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                const QString kept = SwitchNameEdit(text);
                if (kept != text) {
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
        next = tree == Properties || tree == Schedule ? current->data(0, kGroupRole).toInt()
                                                      : trees_[tree]->indexOfTopLevelItem(current);
    }
    if (next == shown_[tree]) {
        return;
    }
    StoreToImage();
    shown_[tree] = next;
    // A selection that became empty shows nothing new and loads nothing.
    if (next < 0) {
        return;
    }
    ShowItem(tree);
    LoadFromImage();
}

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
                    spin->setEnabled(TagOf(spin) < 2 * group.count);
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
            for (int32_t p = 1; p <= kPartitionCount; ++p) {
                if (auto* group = Control<QGroupBox>("grpPart" + Number(p) + "Output")) {
                    group->setTitle(Number(kFirstPartitionEventLocation + item) + ": " +
                                    Word("lblOutputsPartText") + " " + Number(p));
                }
            }
            if (auto* panel = Control<QWidget>(QStringLiteral("pnlPartitionOutputsMain"))) {
                SetCaption(panel, "Partition Event Output - " + itemText);
            }
            break;
        }
        case Zone: {
            if (QGroupBox* group = Group("grpZoneOutput")) {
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
            const OutputScheduleEntry& schedule = OutputSchedules()[size_t(item)];
            const int32_t count = OutputGroups()[size_t(item)].count;
            const std::pair<const char*, QString> captions[] = {
                {"grpOutputONTime",
                 Number(schedule.onTimeLocation) + ": " + Word("lblOutputsOutputOnTime")},
                {"grpOutputOFFTime",
                 Number(schedule.offTimeLocation) + ": " + Word("lblOutputsOutputOffTime")},
                {"grpOutputONDays", Number(schedule.onDaysFirst) + "-" +
                                        Number(schedule.onDaysLast) + ": Output ON Days"},
                {"grpOutputOFFDays", Number(schedule.offDaysFirst) + "-" +
                                         Number(schedule.offDaysLast) + ": Output OFF Days"},
            };
            for (const auto& [name, caption] : captions) {
                QGroupBox* group = Group(name);
                if (group == nullptr) {
                    continue;
                }
                group->setTitle(caption);
                for (auto* control : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    const int32_t row = TagOf(control);
                    if (row == kNoTag) {
                        continue;
                    }
                    const bool exists = row < count;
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
        case TreeCount:
            break;
    }
}

void ProgrammableOutputsPage::Store() {
    if (shown_[Properties] >= 0) {
        StoreProperties(shown_[Properties]);
    }
    if (shown_[Global] >= 0) {
        StoreGlobal(shown_[Global]);
    }
    if (shown_[Partition] >= 0) {
        StorePartition(shown_[Partition]);
    }
    if (shown_[Zone] >= 0) {
        StoreZone(shown_[Zone]);
    }
    if (const int32_t g = shown_[Schedule]; g >= 0) {
        const OutputScheduleEntry& s = OutputSchedules()[size_t(g)];
        const int32_t n = OutputGroups()[size_t(g)].count;
        StoreScheduleTimes(s.onTimeLocation, n, Group("grpOutputONTime"));
        StoreScheduleTimes(s.offTimeLocation, n, Group("grpOutputOFFTime"));
        StoreScheduleDays(s.onDaysFirst, n, Group("grpOutputONDays"));
        StoreScheduleDays(s.offDaysFirst, n, Group("grpOutputOFFDays"));
    }
    if (design_.switchMapping) {
        StoreSwitches();
    }
}

void ProgrammableOutputsPage::Load() {
    if (shown_[Properties] >= 0) {
        LoadProperties(shown_[Properties]);
    }
    if (shown_[Global] >= 0) {
        LoadGlobal(shown_[Global]);
    }
    if (shown_[Partition] >= 0) {
        LoadPartition(shown_[Partition]);
    }
    if (shown_[Zone] >= 0) {
        LoadZone(shown_[Zone]);
    }
    if (const int32_t g = shown_[Schedule]; g >= 0) {
        const OutputScheduleEntry& s = OutputSchedules()[size_t(g)];
        const int32_t n = OutputGroups()[size_t(g)].count;
        LoadScheduleTimes(s.onTimeLocation, n, Group("grpOutputONTime"));
        LoadScheduleTimes(s.offTimeLocation, n, Group("grpOutputOFFTime"));
        LoadScheduleDays(s.onDaysFirst, n, Group("grpOutputONDays"));
        LoadScheduleDays(s.offDaysFirst, n, Group("grpOutputOFFDays"));
    }
    if (design_.switchMapping) {
        LoadSwitches();
    }
}

void ProgrammableOutputsPage::StoreProperties(int32_t group) {
    const int32_t location = FlagLocation(group);
    LocationBuffer flags = Bits();
    Access().Read(location, flags);
    if (QGroupBox* clear = Group("grpOutputDisarmClear")) {
        for (auto* box : clear->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
            const auto bit = FlagBit(group, TagOf(box) + 1);
            if (OwnEnabled(box) && bit) {
                SetBit(flags.bits, *bit, box->isChecked());
            }
        }
    }
    Access().Write(location, flags);

    const int32_t pulseLocation = PulseLocation(group);
    LocationBuffer pulses = Bytes();
    Access().Read(pulseLocation, pulses);
    if (QGroupBox* pulse = Group("grpOutputPulseTime")) {
        for (auto* spin : pulse->findChildren<QSpinBox*>(Qt::FindDirectChildrenOnly)) {
            const int32_t tag = TagOf(spin);
            if (tag >= 0 && tag < kBuffer) {
                pulses.bytes[size_t(tag)] = OwnEnabled(spin) ? uint8_t(spin->value()) : 0;
            }
        }
    }
    Access().Write(pulseLocation, pulses);
}

void ProgrammableOutputsPage::LoadProperties(int32_t group) {
    LocationBuffer flags = Bits();
    Access().Read(FlagLocation(group), flags);
    if (QGroupBox* clear = Group("grpOutputDisarmClear")) {
        for (auto* box : clear->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
            const auto bit = FlagBit(group, TagOf(box) + 1);
            box->setChecked(OwnEnabled(box) && bit && BitOf(flags.bits, *bit));
        }
    }
    LocationBuffer pulses = Bytes();
    Access().Read(PulseLocation(group), pulses);
    if (QGroupBox* pulse = Group("grpOutputPulseTime")) {
        for (auto* spin : pulse->findChildren<QSpinBox*>(Qt::FindDirectChildrenOnly)) {
            const int32_t tag = TagOf(spin);
            const bool shown = OwnEnabled(spin) && tag >= 0 && tag < kBuffer;
            spin->setValue(shown ? pulses.bytes[size_t(tag)] : 0);
        }
    }
}

void ProgrammableOutputsPage::StoreGlobal(int32_t event) {
    const OutputEventEntry& entry = Event(event);
    LocationBuffer bytes = Bytes();
    Access().Read(entry.location, bytes);
    bytes.bytes[size_t(entry.outputByte)] =
        OutputByte(Control<QComboBox>(QStringLiteral("cbxGlobalOutputEvent")));
    if (entry.actionByte >= 0) {
        bytes.bytes[size_t(entry.actionByte)] =
            PositionByte(Control<QComboBox>(QStringLiteral("cbxGlobalOutputAction")));
    }
    Access().Write(entry.location, bytes);
}

void ProgrammableOutputsPage::LoadGlobal(int32_t event) {
    const OutputEventEntry& entry = Event(event);
    LocationBuffer bytes = Bytes();
    Access().Read(entry.location, bytes);
    SelectOutput(Control<QComboBox>(QStringLiteral("cbxGlobalOutputEvent")),
                 bytes.bytes[size_t(entry.outputByte)]);
    auto* action = Control<QComboBox>(QStringLiteral("cbxGlobalOutputAction"));
    if (entry.actionByte >= 0) {
        SelectAction(action, bytes.bytes[size_t(entry.actionByte)]);
    } else {
        SelectPosition(action, -1);
    }
}

void ProgrammableOutputsPage::StorePartition(int32_t event) {
    const int32_t location = kFirstPartitionEventLocation + event;
    const bool withAction = event < kFirstPartitionEventWithoutAction;
    LocationBuffer bytes = Bytes();
    Access().Read(location, bytes);
    for (int32_t p = 1; p <= kPartitionCount; ++p) {
        const uint8_t output = OutputByte(Control<QComboBox>("cbxPart" + Number(p) + "Output"));
        if (withAction) {
            bytes.bytes[size_t(2 * (p - 1))] = output;
            bytes.bytes[size_t(2 * (p - 1) + 1)] =
                PositionByte(Control<QComboBox>("cbxPart" + Number(p) + "Action"));
        } else {
            bytes.bytes[size_t(p - 1)] = output;
        }
    }
    Access().Write(location, bytes);
}

void ProgrammableOutputsPage::LoadPartition(int32_t event) {
    const bool withAction = event < kFirstPartitionEventWithoutAction;
    LocationBuffer bytes = Bytes();
    Access().Read(kFirstPartitionEventLocation + event, bytes);
    for (int32_t p = 1; p <= kPartitionCount; ++p) {
        auto* action = Control<QComboBox>("cbxPart" + Number(p) + "Action");
        const size_t outputAt = size_t(withAction ? 2 * (p - 1) : p - 1);
        SelectOutput(Control<QComboBox>("cbxPart" + Number(p) + "Output"), bytes.bytes[outputAt]);
        if (withAction) {
            SelectAction(action, bytes.bytes[outputAt + 1]);
        } else {
            SelectPosition(action, -1);
        }
        if (action != nullptr) {
            action->setEnabled(withAction);
        }
    }
}

void ProgrammableOutputsPage::StoreZone(int32_t zone) {
    const int32_t location = kFirstZoneEventLocation + zone / 8;
    const size_t at = size_t(2 * (zone % 8));
    LocationBuffer bytes = Bytes();
    Access().Read(location, bytes);
    bytes.bytes[at] = OutputByte(Control<QComboBox>(QStringLiteral("cbxZoneOutput")));
    bytes.bytes[at + 1] = PositionByte(Control<QComboBox>(QStringLiteral("cbxZoneAction")));
    Access().Write(location, bytes);
}

void ProgrammableOutputsPage::LoadZone(int32_t zone) {
    const size_t at = size_t(2 * (zone % 8));
    LocationBuffer bytes = Bytes();
    Access().Read(kFirstZoneEventLocation + zone / 8, bytes);
    SelectOutput(Control<QComboBox>(QStringLiteral("cbxZoneOutput")), bytes.bytes[at]);
    SelectAction(Control<QComboBox>(QStringLiteral("cbxZoneAction")), bytes.bytes[at + 1]);
}

void ProgrammableOutputsPage::StoreScheduleTimes(int32_t location, int32_t rows,
                                                 QWidget* container) {
    LocationBuffer bytes = Bytes();
    Access().Read(location, bytes);
    for (int32_t r = 0; r < rows; ++r) {
        auto* box = RowControl<QCheckBox>(container, r);
        auto* time = RowControl<QTimeEdit>(container, r);
        std::optional<HourMinute> value;
        if (box != nullptr && box->isChecked() && time != nullptr) {
            value = HourMinute{time->time().hour(), time->time().minute()};
        }
        const auto encoded = EncodeScheduleTime(value);
        bytes.bytes[size_t(2 * r)] = encoded[0];
        bytes.bytes[size_t(2 * r + 1)] = encoded[1];
    }
    Access().Write(location, bytes);
}

void ProgrammableOutputsPage::LoadScheduleTimes(int32_t location, int32_t rows,
                                                QWidget* container) {
    LocationBuffer bytes = Bytes();
    Access().Read(location, bytes);
    for (int32_t r = 0; r < rows; ++r) {
        auto* box = RowControl<QCheckBox>(container, r);
        if (box == nullptr) {
            continue;
        }
        auto* time = RowControl<QTimeEdit>(container, r);
        // A time the panel cannot mean (not only the "not set" hour) shows as not set.
        const auto value =
            DecodeScheduleTime(bytes.bytes[size_t(2 * r)], bytes.bytes[size_t(2 * r + 1)]);
        box->setChecked(value.has_value());
        if (time != nullptr) {
            time->setTime(value ? QTime(value->hour, value->minute) : QTime(0, 0));
            time->setEnabled(value.has_value());
        }
    }
}

void ProgrammableOutputsPage::StoreScheduleDays(int32_t first, int32_t rows, QWidget* container) {
    const int32_t byte = TagOf(container);
    for (int32_t r = 0; r < rows; ++r) {
        auto* edit = RowControl<QLineEdit>(container, r);
        LocationBuffer bits = Bits();
        Access().Read(first + r, bits);
        if (edit != nullptr && byte >= 0) {
            ApplyDaysText(bits.bits, byte, edit->text());
        }
        Access().Write(first + r, bits);
    }
}

void ProgrammableOutputsPage::LoadScheduleDays(int32_t first, int32_t rows, QWidget* container) {
    const int32_t byte = TagOf(container);
    for (int32_t r = 0; r < rows; ++r) {
        auto* edit = RowControl<QLineEdit>(container, r);
        if (edit == nullptr || byte < 0) {
            continue;
        }
        LocationBuffer bits = Bits();
        Access().Read(first + r, bits);
        edit->setText(DaysText(bits.bits, byte));
    }
}

bool ProgrammableOutputsPage::InImage(int32_t address, int32_t length) const {
    return image_ != nullptr && address >= 0 && int64_t(address) + length <= int64_t(imageLength_);
}

void ProgrammableOutputsPage::StoreSwitches() {
    QGroupBox* mapping = Group("grpSwitchToPGMMapping");
    QGroupBox* function = Group("grpSwitchFunction");
    QGroupBox* names = Group("grpSwitchName");
    for (int32_t s = 0; s < kSwitchCount; ++s) {
        if (InImage(SwitchByteAddress(s), 1)) {
            const auto* output = RowControl<QComboBox>(mapping, s);
            const auto* kind = RowControl<QComboBox>(function, s);
            uint8_t& stored = image_[SwitchByteAddress(s)];
            stored = StoredSwitch(stored, output != nullptr ? output->currentIndex() : -1,
                                  kind != nullptr ? kind->currentIndex() : -1);
        }
        auto* edit = RowControl<QLineEdit>(names, s);
        if (edit != nullptr && InImage(SwitchNameAddress(s), kSwitchNameLength)) {
            StoreSwitchName(std::span<uint8_t>(image_ + SwitchNameAddress(s), kSwitchNameLength),
                            edit->text());
        }
    }
}

void ProgrammableOutputsPage::LoadSwitches() {
    QGroupBox* mapping = Group("grpSwitchToPGMMapping");
    QGroupBox* function = Group("grpSwitchFunction");
    QGroupBox* names = Group("grpSwitchName");
    for (int32_t s = 0; s < kSwitchCount; ++s) {
        if (InImage(SwitchByteAddress(s), 1)) {
            const SwitchSetting setting = DecodeSwitch(image_[SwitchByteAddress(s)]);
            SelectPosition(RowControl<QComboBox>(mapping, s), setting.mapping);
            SelectPosition(RowControl<QComboBox>(function, s), setting.function);
        }
        auto* edit = RowControl<QLineEdit>(names, s);
        if (edit != nullptr && InImage(SwitchNameAddress(s), kSwitchNameLength)) {
            edit->setText(DecodeSwitchName(
                std::span<const uint8_t>(image_ + SwitchNameAddress(s), kSwitchNameLength)));
        }
    }
}

void ProgrammableOutputsPage::EditDays(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr || !chooseDays_) {
        return;
    }
    const bool off = edit->objectName().contains(QLatin1String("OFF"));
    const QString caption =
        "Output " + Number(TagOf(edit) + 1) + (off ? " Off Days:" : " On Days:");
    const auto chosen = chooseDays_(caption, DaysNamedIn(edit->text()));
    if (chosen) {
        edit->setText(DaysJoined(*chosen));
    }
}

std::vector<pagekit::SectionDecl> ProgrammableOutputsPage::Sections() const {
    return SectionsOf(design_);
}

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
    if (hubs) {
        sections[0].locations.push_back({620, 624});
        sections[4].locations.push_back({625, 648});
    }
    if (design.switchMapping) {
        sections.push_back({"SwitchMapping", "pgrSwitching", {{39, 39}, {649, 649}}, 14});
    }
    return sections;
}

std::set<pagekit::LocationUse> ProgrammableOutputsPage::Locations() const {
    constexpr int32_t kBitTextBytes = kBuffer / 8;
    std::set<pagekit::LocationUse> uses;
    std::map<int32_t, int32_t> eventNeeds;
    for (const OutputEventEntry& event : design_.events) {
        int32_t& need = eventNeeds[event.location];
        need = std::max({need, event.outputByte + 1, event.actionByte + 1});
    }
    // Location 424's first two bytes belong to no event but pass through the same buffer.
    for (const auto& [location, need] : eventNeeds) {
        uses.insert({location, View::Bytes, need, kBuffer});
    }
    for (const int32_t g : design_.groups) {
        const int32_t count = OutputGroups()[size_t(g)].count;
        int32_t flagBytes = 0;
        for (int32_t o = 1; o <= count; ++o) {
            if (const auto bit = FlagBit(g, o)) {
                flagBytes = std::max(flagBytes, *bit / 8 + 1);
            }
        }
        uses.insert({FlagLocation(g), View::BitText, flagBytes, kBitTextBytes});
        uses.insert({PulseLocation(g), View::Bytes, 2 * count, kBuffer});
        const OutputScheduleEntry& s = OutputSchedules()[size_t(g)];
        uses.insert({s.onTimeLocation, View::Bytes, 2 * count, kBuffer});
        uses.insert({s.offTimeLocation, View::Bytes, 2 * count, kBuffer});
        for (int32_t o = 0; o < count; ++o) {
            uses.insert({s.onDaysFirst + o, View::BitText, 2, kBitTextBytes});
        }
    }
    for (int32_t e = 0; e < int32_t(design_.partitionEvents.size()); ++e) {
        uses.insert({kFirstPartitionEventLocation + e, View::Bytes,
                     e < kFirstPartitionEventWithoutAction ? 2 * kPartitionCount : kPartitionCount,
                     kBuffer});
    }
    for (int32_t l = 0; l < ZoneEventLocations(); ++l) {
        uses.insert({kFirstZoneEventLocation + l, View::Bytes, 16, kBuffer});
    }
    // Only the largest need of a location counts.
    std::map<std::pair<int32_t, View>, pagekit::LocationUse> largest;
    for (const auto& use : uses) {
        auto& kept = largest[{use.location, use.view}];
        if (use.needBytes >= kept.needBytes) {
            kept = use;
        }
    }
    std::set<pagekit::LocationUse> result;
    for (const auto& [key, use] : largest) {
        result.insert(use);
    }
    return result;
}

const OutputEventEntry& ProgrammableOutputsPage::Event(int32_t event) const {
    return design_.events[size_t(event)];
}

int32_t ProgrammableOutputsPage::ZoneEventLocations() const {
    return (design_.zoneCount + 7) / 8;
}

}  // namespace corvane::plugin::pages
