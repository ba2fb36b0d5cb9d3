/*
 * Edits the outputs of global events and zones, each kind on its own tab with a tree that picks
 * the event. The constructor wires the controls and resolves the design's step tables into two
 * sides; Load and Store then walk those sides and run their steps for the item that StepItem
 * derives from the tree. During a load, the rules ShowGlobalEvent and ShowZoneEvent caption the
 * event. An item is a location offset on the global side but the plain tree row on the zone side.
 */
#include "plugin/pages/mseries/outputspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages::mseries {

namespace {

// The sides keep these very arrays, and StepItem tells the global side by the array's address.
constexpr char kGlobalTree[] = "lvwGlobalEvents";
constexpr char kZoneTree[] = "lvwZoneOutputs";
constexpr char kGlobalGroup[] = "grpGlobalOutputGroupbox";
constexpr char kZoneGroup[] = "grpZoneUotputGroupbox";
constexpr char kGlobalPanel[] = "pnlGlobalOutputs";
constexpr char kZonePanel[] = "pnlZoneAlarmEventOutput";

}  // namespace

// The design is kept by reference, so it has to outlive the page. Its globalSteps must not be
// empty, since the first step supplies the base.
OutputsPage::OutputsPage(const PageArguments& arguments, const OutputsDesign& design,
                         std::vector<pagekit::SectionDecl> sections)
    : MSeriesPage(arguments, design.controls, design.form, std::move(sections)), design_(design) {
    setObjectName(QStringLiteral("frmProgrammableOutputs"));
    for (const auto& [label, list] : design.followingLabels) {
        LabelFollows(Control<QWidget>(label), Control<QWidget>(list));
    }
    const std::pair<const char*, std::pair<const char*, const char*>> gates[] = {
        {"chkEnableGlobalEvent", {"cbxOutputEvent", "cbxGlobalEventAction"}},
        {"chkEnableZoneEvent", {"cbxZoneEvent", "cbxZoneEventAction"}},
    };
    for (const auto& [box, lists] : gates) {
        auto* output = Control<QWidget>(lists.first);
        auto* action = Control<QWidget>(lists.second);
        // Runs only when the box changes, so the lists' starting state has to agree with the
        // box's.
        connect(Control<QCheckBox>(box), &QCheckBox::toggled, this, [output, action](bool on) {
            output->setEnabled(on);
            action->setEnabled(on);
        });
    }
    BindTree(kGlobalTree, "btnPreviousGlobalEvent", "btnNextGlobalEvent");
    BindTree(kZoneTree, "btnPreviousZoneEvent", "btnNextZoneEvent");
    // A global event's item is its location's offset from the steps' base, so only the listed
    // events' locations are the page's.
    StepLists global = ResolveStepTable(this, design.globalSteps);
    std::vector<int32_t> events;
    for (const int32_t location : design.globalEvents) {
        // With a base of 40, for instance, an event at location 43 becomes item 3.
        events.push_back(location - design.globalSteps.front().location.base);
    }
    UseLocations(global, events);
    // Comes after UseLocations, because the move hands the step lists over to the side.
    sides_.push_back(
        {kGlobalTree, kGlobalGroup, kGlobalPanel, "(Select a Global Event)", std::move(global)});
    sides_.push_back({kZoneTree, kZoneGroup, kZonePanel, "(Select a Zone)",
                      ResolveTable(design.zoneSteps, 0, Control<QTreeWidget>(kZoneTree))});
}

int32_t OutputsPage::StepItem(const Side& side) const {
    const int32_t item = Shown(Control<QTreeWidget>(side.tree));
    // Compares addresses, not text. A zone's row is already its item, and a negative row passes
    // through as no selection.
    if (side.tree != kGlobalTree || item < 0) {
        return item;
    }
    // A row past the design's list has no location, so it counts as no selection.
    if (item >= int32_t(design_.globalEvents.size())) {
        return -1;
    }
    return design_.globalEvents[size_t(item)] - design_.globalSteps.front().location.base;
}

// The caption arrives with %1 already filled by the location, so arg(name) takes %2. A row without
// an item gives an empty name.
void OutputsPage::ShowEvent(const char* tree, const char* group, const char* panel,
                            const QString& caption, int32_t item) {
    const QTreeWidgetItem* shown = Control<QTreeWidget>(tree)->topLevelItem(item);
    const QString name = shown != nullptr ? shown->text(0) : QString();
    SetCaption(Control<QWidget>(group), caption.arg(name));
    auto* title = Control<QWidget>(panel);
    SetCaption(title, CaptionAfterDash(Caption(title), name));
}

void OutputsPage::ShowGlobalEvent(pagekit::LocationBuffer&, const pagekit::StepContext& context) {
    if (context.direction == pagekit::Direction::Load) {
        // The row comes from the tree, because context.item is a location offset on this side.
        ShowEvent(kGlobalTree, kGlobalGroup, kGlobalPanel,
                  QStringLiteral("%1:  Global Event - %2").arg(context.location),
                  Shown(Control<QTreeWidget>(kGlobalTree)));
    }
}

void OutputsPage::ShowZoneEvent(pagekit::LocationBuffer&, const pagekit::StepContext& context) {
    if (context.direction == pagekit::Direction::Load) {
        ShowEvent(kZoneTree, kZoneGroup, kZonePanel,
                  QStringLiteral("%1: Zone Event - %2").arg(context.location), context.item);
    }
}

void OutputsPage::Store() {
    for (const Side& side : sides_) {
        pagekit::StoreSteps(side.steps.store, Access(), StepItem(side));
    }
}

void OutputsPage::Load() {
    for (const Side& side : sides_) {
        const int32_t item = StepItem(side);
        // Without the prompt option, the group and title simply keep what they last showed.
        if (item < 0) {
            if (design_.promptWithoutSelection) {
                Control<QWidget>(side.group)->hide();
                SetCaption(Control<QWidget>(side.panel), QString::fromLatin1(side.prompt));
            }
            continue;
        }
        pagekit::LoadSteps(side.steps.load, Access(), item);
        // Brings back a group that an earlier load without a selection hid, once its controls hold
        // the new values.
        if (design_.promptWithoutSelection) {
            Control<QWidget>(side.group)->show();
        }
    }
}

}  // namespace corvane::plugin::pages::mseries
