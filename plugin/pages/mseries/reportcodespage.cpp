/*
 * Shows and stores the report codes of zones and global events. The constructor wires the controls
 * and resolves the design's step tables, whose own binding kinds OwnBinding turns into the two
 * classes below. Load and Store run the zone steps and the event steps for the items that ZoneItem
 * and EventItem take from the trees; the bindings move the bytes, and the rules ShowZone and
 * ShowEvent set the captions. ShownEvent is the common source of an event's location, width and
 * captions, so these stay in step with one tree row.
 */
#include "plugin/pages/mseries/reportcodespage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages::mseries {

namespace {

constexpr char kReportEventTree[] = "lvwGlobalEvents";
constexpr char kReportZoneTree[] = "lvwReportZones";
constexpr int32_t kZoneCodeWidth = 2;
// Two '0' characters, not two zero bytes; a load takes either for off.
const std::string kZoneCodeOff = "00";

// A reporting check box with its code edit and the edit's label: the code's characters at the
// position, `width` of them for the step's item. A zone code shows "00" when off; an event code
// is off for "0"/"00" or no characters, and its edit takes as many as it holds.
class ReportCodeBinding : public pagekit::IBinding {
public:
    // The width is a function because events differ in their number of digits, so it is asked anew
    // on each store and load. The event flag picks the rule for "off".
    ReportCodeBinding(QCheckBox* box, QLineEdit* edit, QWidget* label, Position position,
                      std::function<int32_t(int32_t)> width, bool event)
        : box_(box),
          edit_(edit),
          label_(label),
          position_(position),
          width_(std::move(width)),
          event_(event) {}

    // An unchecked box stores '0' characters over the whole width, so the code typed before is not
    // kept. With the box checked, "A" at width 2 becomes "0A" in the edit and in the buffer. A
    // width of 0 writes nothing.
    void Store(pagekit::LocationBuffer& buffer,
               const pagekit::StepContext& context) const override {
        const int32_t width = width_(context.item);
        std::string code(size_t(width), '0');
        if (box_->isChecked()) {
            // Padded to the code's own width, so a store always has its characters.
            code = pagekit::PadWithZerosInFront(edit_->text().toStdString(), width);
            edit_->setText(QString::fromStdString(code));
        }
        const int32_t at = position_.For(context.item);
        // Touches only the item's own characters, so the rest of the buffer goes back as it was
        // read.
        for (int32_t k = 0; k < width; ++k) {
            buffer.bytes.at(size_t(at + k)) = uint8_t(code[size_t(k)]);
        }
    }

    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override {
        const int32_t width = width_(context.item);
        const int32_t at = position_.For(context.item);
        std::string text;
        // Stops at the first zero byte, so a shorter code keeps its length: 'A' followed by 0
        // gives "A".
        for (int32_t k = 0; k < width && buffer.bytes.at(size_t(at + k)) != 0; ++k) {
            text.push_back(char(buffer.bytes[size_t(at + k)]));
        }
        bool on = false;
        QString off;
        if (event_) {
            // Zero bytes give no characters: shown as reporting off at the event's own width.
            const qsizetype shown = text.empty() ? width : qsizetype(text.size());
            // Has to come before setText, because QLineEdit cuts text to its maximum length: after
            // a one-digit event, "1A" would shrink to "1".
            edit_->setMaxLength(int(shown));
            on = !ReportCodeOff(text);
            off = QString(shown, QLatin1Char('0'));
        } else {
            on = text != kZoneCodeOff && !text.empty();
            off = QString::fromStdString(kZoneCodeOff);
        }
        box_->setChecked(on);
        edit_->setText(on ? QString::fromStdString(text) : off);
        // Set directly as well, since toggled is not emitted when the box already had this state.
        edit_->setEnabled(on);
        label_->setEnabled(on);
    }

private:
    // The widgets are not owned; a QPointer becomes null when its widget is destroyed.
    QPointer<QCheckBox> box_;
    QPointer<QLineEdit> edit_;
    QPointer<QWidget> label_;
    Position position_;
    std::function<int32_t(int32_t)> width_;
    bool event_;
};

// A check box <-> a reporting byte: any byte but 0 reports, and a store writes 1 or 0.
class ReportingByteBinding : public pagekit::IBinding {
public:
    ReportingByteBinding(QCheckBox* box, Position position) : box_(box), position_(position) {}

    void Store(pagekit::LocationBuffer& buffer,
               const pagekit::StepContext& context) const override {
        buffer.bytes.at(size_t(position_.For(context.item))) = box_->isChecked() ? 1 : 0;
    }
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override {
        box_->setChecked(buffer.bytes.at(size_t(position_.For(context.item))) != 0);
    }

private:
    QPointer<QCheckBox> box_;
    Position position_;
};

}  // namespace

// Both designs' step tables need at least one event step, because the first one supplies the base
// for the items. The order of design.events has to be that of the event tree's rows.
ReportCodesPage::ReportCodesPage(const PageArguments& arguments, const ReportCodesDesign& design,
                                 std::vector<pagekit::SectionDecl> sections)
    : MSeriesPage(arguments, design.controls, design.form, std::move(sections)), design_(design) {
    setObjectName(QString::fromLatin1(design.objectName));
    BindTree(kReportEventTree, "btnPreviousEvent", "btnNextEvent");
    BindTree(kReportZoneTree, "btnPreviousZone", "btnNextZone");
    for (const auto& [box, edit, label] :
         {std::tuple{"chkEnableZoneReporting", "txtZoneReportCode", "lblZoneViolationReportCode"},
          std::tuple{"chkEnableGlobalReporting", "txtGlobalEventReportCode",
                     "lblGlobalReportCode"}}) {
        auto* code = Control<QLineEdit>(edit);
        // The M360's controls include no code edits, so there is nothing to filter or enable.
        if (code == nullptr) {
            continue;
        }
        FilterKeys(code, kHexKeys, design.codeCase);
        auto* caption = Control<QWidget>(label);
        // Covers clicks by the user; a load also sets the enabled state itself.
        connect(Control<QCheckBox>(box), &QCheckBox::toggled, this, [code, caption](bool on) {
            code->setEnabled(on);
            caption->setEnabled(on);
        });
    }
    zoneSteps_ = ResolveTable(design.zoneSteps, 0, Control<QTreeWidget>(kReportZoneTree));
    // An event's item is its location's offset from the steps' base: only the listed events'
    // locations are the page's.
    eventSteps_ = ResolveStepTable(this, design.eventSteps);
    std::vector<int32_t> events;
    for (const ReportEvent& event : design.events) {
        // With the base 80, an event at location 110 becomes item 30, and EventItem later derives
        // the same number for the selected event.
        events.push_back(event.location - design.eventSteps.front().location.base);
    }
    UseLocations(eventSteps_, events);
}

// The row's own kind decides the class. The two code kinds have fixed controls and take only the
// position from the row; the reporting byte also takes its box from there, so one kind serves the
// M360's zones and events.
std::shared_ptr<const pagekit::IBinding> ReportCodesPage::OwnBinding(const BindingDecl& row) {
    switch (row.own) {
        case kZoneCodeBinding:
            return std::make_shared<ReportCodeBinding>(
                Control<QCheckBox>("chkEnableZoneReporting"),
                Control<QLineEdit>("txtZoneReportCode"),
                Control<QWidget>("lblZoneViolationReportCode"), row.position,
                [](int32_t) { return kZoneCodeWidth; }, false);
        case kEventCodeBinding:
            return std::make_shared<ReportCodeBinding>(
                Control<QCheckBox>("chkEnableGlobalReporting"),
                Control<QLineEdit>("txtGlobalEventReportCode"),
                Control<QWidget>("lblGlobalReportCode"), row.position,
                [this](int32_t) {
                    // Asks the tree at the moment of the store or load, not when the binding is
                    // made. The lambda holds the page, so the binding must not be used after the
                    // page is gone. Without a shown event the width is 0 and no characters move.
                    const ReportEvent* event = ShownEvent();
                    return event != nullptr ? event->digits : 0;
                },
                true);
        case kReportingByteBinding:
            return std::make_shared<ReportingByteBinding>(Control<QCheckBox>(row.control),
                                                          row.position);
        default:
            return MSeriesPage::OwnBinding(row);
    }
}

void ReportCodesPage::SelectFirstNodes() {
    for (const char* name : {kReportEventTree, kReportZoneTree}) {
        // The M360 has no zone tree. In an empty tree topLevelItem(0) is null, which leaves no
        // current item.
        if (auto* tree = Control<QTreeWidget>(name)) {
            tree->setCurrentItem(tree->topLevelItem(0));
        }
    }
}

void ReportCodesPage::showEvent(QShowEvent* event) {
    MSeriesPage::showEvent(event);
    // Only the M350's design asks for this, and a zone that is already selected stays selected.
    if (design_.selectZoneOnShow) {
        SelectFirstItemIfNone(Control<QTreeWidget>(kReportZoneTree));
    }
}

// The row is the index into the design's events. The result points into that list and is null when
// no row is shown or the row lies past its end.
const ReportEvent* ReportCodesPage::ShownEvent() const {
    const int32_t shown = Shown(Control<QTreeWidget>(kReportEventTree));
    return shown >= 0 && shown < int32_t(design_.events.size()) ? &design_.events[size_t(shown)]
                                                                : nullptr;
}

int32_t ReportCodesPage::EventItem() const {
    const ReportEvent* event = ShownEvent();
    return event != nullptr ? event->location - design_.eventSteps.front().location.base : -1;
}

// Gives -1 for a design without a zone tree, such as the M360's, whose zone boxes have fixed
// positions and need no item.
int32_t ReportCodesPage::ZoneItem() const {
    const auto* tree = Control<QTreeWidget>(kReportZoneTree);
    return tree != nullptr ? Shown(tree) : -1;
}

// Captions change on a load only, as a store leaves the same zone on view.
void ReportCodesPage::ShowZone(pagekit::LocationBuffer&, const pagekit::StepContext& context) {
    if (context.direction != pagekit::Direction::Load) {
        return;
    }
    const QTreeWidgetItem* item = Control<QTreeWidget>(kReportZoneTree)->topLevelItem(context.item);
    const QString name = item != nullptr ? item->text(0) : QString();
    auto* panel = Control<QWidget>("pnlReportCodes");
    SetCaption(panel, CaptionAfterDash(Caption(panel), name));
    // The step's location is the start of the whole zone block, so the zone's own pair is worked
    // out here: for item 2 it is 86 + 2 * 2 = 90, shown as "90-91".
    const int32_t first = context.location + kZoneCodeWidth * context.item;
    SetCaption(Control<QWidget>("grpZoneViolationReportCode"),
               QStringLiteral("%1-%2:  Zone Violation Report Code - %3")
                   .arg(first)
                   .arg(first + 1)
                   .arg(name));
}

// Uses the shown event, not context.item, because the item is a location offset and not an index
// into the events.
void ReportCodesPage::ShowEvent(pagekit::LocationBuffer&, const pagekit::StepContext& context) {
    const ReportEvent* event = ShownEvent();
    if (context.direction != pagekit::Direction::Load || event == nullptr) {
        return;
    }
    const QString name = QString::fromLatin1(event->name);
    auto* panel = Control<QWidget>("pnlGlobalReportCodes");
    SetCaption(panel, CaptionAfterDash(Caption(panel), name));
    // The location text is the event's own string. Passing both texts to one arg call fills them
    // in a single pass, so a percent sign in the first is not taken for a placeholder.
    SetCaption(
        Control<QWidget>("grpGlobalReportCode"),
        QStringLiteral("%1:  Global Report Code - %2").arg(QLatin1String(event->where), name));
}

// The items come from the trees at this moment, so a store has to run while the edited zone and
// event are still the ones shown.
void ReportCodesPage::Store() {
    pagekit::StoreSteps(zoneSteps_.store, Access(), ZoneItem());
    pagekit::StoreSteps(eventSteps_.store, Access(), EventItem());
}

// For events, the item and the code's width both come from ShownEvent, so the step and its binding
// agree on the event.
void ReportCodesPage::Load() {
    pagekit::LoadSteps(zoneSteps_.load, Access(), ZoneItem());
    pagekit::LoadSteps(eventSteps_.load, Access(), EventItem());
}

}  // namespace corvane::plugin::pages::mseries
