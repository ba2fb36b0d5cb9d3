/*
 * Turns a design into the flat list of control rows that describes the programmable outputs page.
 * A row names its parent, and parents are listed before their children. TreeTab lays down the
 * frame that the five tree tabs share, BuildControls then hangs each tab's own groups on the
 * columns TreeTab named, and the switch tab comes last when the design has it. Rows point at their
 * texts, so generated names, captions and item lists go into stores that are never emptied.
 * OutputsControls builds each design's list once and hands out the same rows afterwards.
 */
#include "plugin/pages/outputs/outputsform.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "plugin/pages/outputs/outputtables.h"

namespace corvane::plugin::pages::outputs {

namespace {

using K = ControlKind;

// The commas only separate the characters here; IsSwitchNameCharacter does not accept a comma in a
// name.
constexpr const char* kAllowedHint = "Allowed Characters: a-z, A-Z, 0-9, ' , ! , - , _";

// Owns the texts of the generated rows (names and captions with numbers in them).
class FormText {
public:
    const char* operator()(std::string text) {
        // The returned pointer stays valid for as long as this object lives, because stored
        // strings are neither changed nor removed.
        return texts_.emplace_back(std::move(text)).c_str();
    }

private:
    // A deque does not move its elements when it grows at the end. In a vector, growth would move
    // short strings and leave the pointers already handed out dangling.
    std::deque<std::string> texts_;
};

// Texts that live as long as the process: the item lists built for each design.
std::span<const char* const> Keep(std::vector<const char*> texts) {
    static std::deque<std::vector<const char*>> kept;
    // The span views the vector stored in the deque, not the argument, so it outlives the call.
    // Each call adds a list for good, which is bounded because the controls of a design are built
    // once.
    return kept.emplace_back(std::move(texts));
}

std::span<const char* const> TargetItems(const OutputsDesign& design) {
    std::vector<const char*> texts;
    for (const int32_t number : design.outputNumbers) {
        // The output number indexes the target table directly, while the item's position follows
        // outputNumbers. With the 2.40 numbers, item 18 therefore shows target 34. The item
        // borrows the table string's characters, so that table must stay alive and unchanged.
        texts.push_back(OutputTargets()[size_t(number)].c_str());
    }
    return Keep(std::move(texts));
}

// The partition and zone lists: the targets, and the empty item where the design has one.
std::span<const char* const> EventTargetItems(const OutputsDesign& design,
                                              std::span<const char* const> targets) {
    if (design.emptyItemNumber < 0) {
        return targets;
    }
    std::vector<const char*> texts(targets.begin(), targets.end());
    // The empty item goes last, so the positions of the real outputs are the same as in the plain
    // target list.
    texts.push_back("");
    return Keep(std::move(texts));
}

std::span<const char* const> GroupItems(const OutputsDesign& design) {
    std::vector<const char*> texts;
    for (const int32_t group : design.groups) {
        // As with the targets, a group number picks the table entry and its place in the design
        // picks the item position.
        texts.push_back(OutputGroups()[size_t(group)].name);
    }
    return Keep(std::move(texts));
}

std::string Number(int n) {
    return std::to_string(n);
}

// A tree tab: the list column (title, tree, Previous and Next) and the editing column under a
// heading that holds the tab's partial-transfer box.
void TreeTab(std::vector<ControlDecl>& rows, FormText& text, const char* pageControl,
             const char* tab, const char* caption, const char* title, const char* tree,
             std::span<const char* const> items, const char* previous, const char* next,
             const char* buttonWord, const char* heading, const char* headingCaption,
             const char* section) {
    // The container names are a fixed prefix plus the tab's name: "tabOutputScheduling" gives
    // "colEdittabOutputScheduling". BuildControls spells those column names out as parents, so a
    // change to the prefix or to a tab name must be made there as well. Names passed in are stored
    // as they come and must outlive the rows.
    const std::string t = tab;
    rows.push_back({K::Tab, tab, pageControl, caption});
    const char* row = text("row" + t);
    rows.push_back({K::Row, row, tab});
    const char* list = text("colList" + t);
    rows.push_back({K::Column, list, row});
    rows.push_back({K::Heading, text("pnlList" + t), list, title});
    rows.push_back({K::Tree, tree, list, "", kNoTag, items});
    const char* buttons = text("rowButtons" + t);
    rows.push_back({K::Row, buttons, list});
    rows.push_back({K::Button, previous, buttons, text(std::string("Previous ") + buttonWord)});
    rows.push_back({K::Button, next, buttons, text(std::string("Next ") + buttonWord)});
    const char* edit = text("colEdit" + t);
    rows.push_back({K::Column, edit, row});
    rows.push_back({K::Heading, heading, edit, headingCaption});
    // Named after the section, not the tab, and the two can differ: tabZoneEventOutputs gets
    // chkUpdateZoneAlarmEventOutputTab.
    rows.push_back({K::CheckBox, text(std::string("chkUpdate") + section + "Tab"), heading});
}

}  // namespace

std::string ListLabelName(const std::string& listName) {
    // "cbxPart1Output" gives "lblPart1Output". The minimum keeps substr from throwing on a name
    // shorter than three characters, which gives just "lbl".
    return "lbl" + listName.substr(std::min<size_t>(3, listName.size()));
}

namespace {

// Each list's label is named after it ("lbl" for "cbx"), so the page can grey it with its list.
void EventPair(std::vector<ControlDecl>& rows, FormText& text, std::span<const char* const> targets,
               const char* group, const char* output, const char* action) {
    // The label names are derived here instead of passed in, so renaming a list renames its label
    // with it.
    rows.push_back({K::Label, text(ListLabelName(output)), group, "Output:"});
    // The caller chooses the item list: the plain targets for global events, the list with the
    // optional empty item for partitions and zones.
    rows.push_back({K::ComboBox, output, group, "", kNoTag, targets});
    rows.push_back({K::Label, text(ListLabelName(action)), group, "Action:"});
    rows.push_back({K::ComboBox, action, group, "", kNoTag, Actions()});
}

std::vector<ControlDecl> BuildControls(const OutputsDesign& design) {
    // Static because the rows are cached for the whole process and point into it. All designs
    // share this one store.
    static FormText text;
    // Built once and passed to every list that offers outputs, so those lists share one set of
    // items.
    const auto targets = TargetItems(design);
    const auto eventTargets = EventTargetItems(design, targets);
    const auto groups = GroupItems(design);
    std::vector<ControlDecl> rows = {
        {K::HiddenLabel, "lblOutputsPartText", "", "Partition"},
        {K::HiddenLabel, "lblOutputsPartEvOutText", "", "Partition Event Output"},
        {K::HiddenLabel, "lblOutputsAlarmEventText", "", "Alarm Event"},
        {K::HiddenLabel, "lblOutputsZoneText", "", "Zone"},
        {K::HiddenLabel, "lblOutputsZoneAlarmEventText", "", "Zone Alarm Event Output"},
        {K::HiddenLabel, "lblOutputsOutputSchedulingText", "", "Output Scheduling"},
        {K::HiddenLabel, "lblOutputsOutputOnTime", "", "Output ON Time"},
        {K::HiddenLabel, "lblOutputsOutputOffTime", "", "Output OFF Time"},
        {K::HiddenLabel, "lblOutputsGlobalEvOutText", "", "Global Event Output"},
        {K::HiddenLabel, "lblOutputsOutPropsText", "", "Output Properties"},
        {K::HiddenLabel, "lblOutputsClearOutDisarmText", "", "Clear Outputs on Disarm"},
        {K::HiddenLabel, "lblOutputsPulseTimeText", "", "Output Pulse Time (Range 00:00 - 59:59)"},
        {K::PageControl, design.pageControl, ""},
    };

    // Output properties.
    TreeTab(rows, text, design.pageControl, "tabOutputProperties", "Output Properties",
            "Assign Properties to Outputs", "lstOutputProperties", groups, "btnPreviousOutput",
            "btnNextOutput", "Output", "pnlOutputPropertiesMain", "Output Properties - ",
            "OutputProperties");
    // This parent is the editing column TreeTab has just added for the tab, so the call must come
    // first.
    rows.push_back({K::Row, "rowOutputProperties", "colEdittabOutputProperties"});
    rows.push_back({K::Group,
                    "grpOutputDisarmClear",
                    "rowOutputProperties",
                    "389: Clear Outputs on Disarm",
                    kNoTag,
                    {},
                    0,
                    0,
                    2});
    for (int n = 1; n <= design.clearOnDisarmBoxes; ++n) {
        // The naming changes after the eighth box: box 8 is chkOutput8DisarmClear, box 9 is
        // sCheckBox1 and box 16 is sCheckBox8. The Tag runs on from 0 to 15 across both, so it
        // identifies the output whatever the name.
        const std::string name =
            n <= 8 ? "chkOutput" + Number(n) + "DisarmClear" : "sCheckBox" + Number(n - 8);
        rows.push_back({K::CheckBox, text(name), "grpOutputDisarmClear",
                        text("Output " + Number(n) + " Clear on Disarm"), n - 1});
    }
    // The closing 5 equals the number of controls each output adds below: its label, the minutes,
    // their word, the seconds and their word.
    rows.push_back({K::Group,
                    "grpOutputPulseTime",
                    "rowOutputProperties",
                    "437: Output Pulse Time (Range 00:00 - 59:59)",
                    kNoTag,
                    {},
                    0,
                    0,
                    5});
    for (int n = 1; n <= kMaxOutputs; ++n) {
        const std::string spin = "spnOutput" + Number(n) + "PulseTime";
        rows.push_back({K::Label, "", "grpOutputPulseTime", text("Output " + Number(n) + ":")});
        // Minutes take the even Tags and seconds the odd ones, so output 3 has Tags 4 and 5. Both
        // run from 0 to 59, which gives the range in the caption.
        rows.push_back(
            {K::SpinBox, text(spin + "Min"), "grpOutputPulseTime", "", 2 * (n - 1), {}, 0, 59});
        rows.push_back({K::Label, "", "grpOutputPulseTime", "Mins "});
        rows.push_back(
            {K::SpinBox, text(spin + "Sec"), "grpOutputPulseTime", "", 2 * (n - 1) + 1, {}, 0, 59});
        rows.push_back({K::Label, "", "grpOutputPulseTime", "Secs"});
    }
    rows.push_back({K::Stretch, "", "colEdittabOutputProperties"});

    // Global event outputs; the constructor fills the tree from the event table.
    TreeTab(rows, text, design.pageControl, "tabGlobalEventOutputs", "Global Event Outputs",
            "Assign Output to Global Event", "lstGlobalOutputs", {}, "btnPreviousGlobalEvent",
            "btnNextGlobalEvent", "Event", "pnlGlobalOutputsMain", "Global Event Output - Event xx",
            "GlobalEventOutput");
    rows.push_back({K::Group,
                    "grpGlobalOutput",
                    "colEdittabGlobalEventOutputs",
                    "1: Global Event - Event xx",
                    kNoTag,
                    {},
                    0,
                    0,
                    2});
    // Takes the plain targets, so a global event's output list has no empty item even when the
    // design defines one.
    EventPair(rows, text, targets, "grpGlobalOutput", "cbxGlobalOutputEvent",
              "cbxGlobalOutputAction");
    rows.push_back({K::Stretch, "", "colEdittabGlobalEventOutputs"});

    // Partition event outputs: eight partitions in two columns.
    TreeTab(rows, text, design.pageControl, "tabPartitionEventOutputs", "Partition Event Outputs",
            "Assign Output to Partition Event", "lstPartitionOutputs", design.partitionEvents,
            "btnPartOutputPrevious", "btnPartOutputNext", "Event", "pnlPartitionOutputsMain",
            "Partition Event Output - xx", "PartitionEventOutput");
    rows.push_back({K::Row, "rowPartitions", "colEdittabPartitionEventOutputs"});
    // Both columns must be listed before the loop, which names them as parents: partitions 1 to 4
    // go left and 5 to 8 go right.
    rows.push_back({K::Column, "colPartitionsLeft", "rowPartitions"});
    rows.push_back({K::Column, "colPartitionsRight", "rowPartitions"});
    for (int p = 1; p <= kPartitionCount; ++p) {
        const char* group = text("grpPart" + Number(p) + "Output");
        rows.push_back({K::Group,
                        group,
                        p <= 4 ? "colPartitionsLeft" : "colPartitionsRight",
                        text("390: Partition " + Number(p)),
                        kNoTag,
                        {},
                        0,
                        0,
                        2});
        // The pair carries no Tags, so a partition's lists are told apart only by the number in
        // their names, such as cbxPart3Output and cbxPart3Action.
        EventPair(rows, text, eventTargets, group, text("cbxPart" + Number(p) + "Output"),
                  text("cbxPart" + Number(p) + "Action"));
    }
    rows.push_back({K::Stretch, "", "colEdittabPartitionEventOutputs"});

    // Zone alarm event outputs.
    TreeTab(rows, text, design.pageControl, "tabZoneEventOutputs", "Zone Event Outputs",
            "Assign Output to Zone Alarm Event", "lstZoneOutputs", {}, "btnZoneOutputPrevious",
            "btnZoneOutputNext", "Event", "pnlZoneOutputs", "Zone Alarm Event Output - Zone xx",
            "ZoneAlarmEventOutput");
    // TreeTab takes no numbering pattern, so the zone tree's row is completed after it has been
    // added. It gets a pattern and the range 1 to zoneCount in place of an item list. The names
    // are compared as strings because comparing the pointers would not compare their text. Unnamed
    // rows carry "" and not null, which this conversion needs.
    for (ControlDecl& row : rows) {
        if (std::string(row.name) == "lstZoneOutputs") {
            row.text = "Zone %1";
            row.minimum = 1;
            row.maximum = design.zoneCount;
        }
    }
    rows.push_back({K::Group,
                    "grpZoneOutput",
                    "colEdittabZoneEventOutputs",
                    "415: Zone Alarm Event",
                    kNoTag,
                    {},
                    0,
                    0,
                    2});
    // One pair serves every zone, with the tree choosing which zone it stands for, unlike the
    // partitions, which each have their own pair.
    EventPair(rows, text, eventTargets, "grpZoneOutput", "cbxZoneOutput", "cbxZoneAction");
    rows.push_back({K::Stretch, "", "colEdittabZoneEventOutputs"});

    // Output scheduling: ON and OFF times, ON and OFF days (the day groups' Tags pick the byte).
    TreeTab(rows, text, design.pageControl, "tabOutputScheduling", "Output Scheduling",
            "Assign Output Schedule", "lstOutputScheduling", groups, "btnPreviousScheduleOutput",
            "btnNextScheduleOutput", "Output", "pnlOutputSchedulingMain", "Output Scheduling - ",
            "OutputScheduling");
    // Times and days get a row each, so the ON and OFF groups of one kind share a row.
    rows.push_back({K::Row, "rowScheduleTimes", "colEdittabOutputScheduling"});
    rows.push_back({K::Row, "rowScheduleDays", "colEdittabOutputScheduling"});
    for (const char* side : {"ON", "OFF"}) {
        const std::string s = side;
        const char* times = text("grpOutput" + s + "Time");
        rows.push_back({K::Group,
                        times,
                        "rowScheduleTimes",
                        text((s == "ON" ? "447: Output ON Time" : "457: Output OFF Time")),
                        kNoTag,
                        {},
                        0,
                        0,
                        3});
        // The check box and the time of one output share Tag n - 1, and the ON and OFF groups
        // repeat the same Tags. The Tag alone therefore gives the output but not the side; the
        // group or the name does.
        for (int n = 1; n <= kMaxOutputs; ++n) {
            rows.push_back({K::Label, "", times, text("Output " + Number(n) + ":")});
            rows.push_back(
                {K::CheckBox, text("chkEnableOutput" + Number(n) + s), times, "Enable", n - 1});
            rows.push_back(
                {K::TimeEdit, text("spnOutput" + Number(n) + s + "Time"), times, "", n - 1});
        }
    }
    // A second pass over the two sides, so that both time groups come before both day groups in
    // the list.
    for (const char* side : {"ON", "OFF"}) {
        const std::string s = side;
        const char* days = text("grpOutput" + s + "Days");
        rows.push_back({K::Group,
                        days,
                        "rowScheduleDays",
                        text("491-498: Output " + s + " Days"),
                        s == "ON" ? 0 : 1,
                        {},
                        0,
                        0,
                        3});
        // The days are shown in a read-only field, and the button beside it has the same Tag, so a
        // click can be matched to the field of its output.
        for (int n = 1; n <= kMaxOutputs; ++n) {
            rows.push_back({K::Label, "", days, text("Output " + Number(n) + ":")});
            rows.push_back(
                {K::ReadOnlyEdit, text("txtOutput" + Number(n) + s + "Days"), days, "", n - 1});
            rows.push_back(
                {K::Button, text("btnOutput" + Number(n) + s + "Days"), days, "...", n - 1});
        }
    }
    rows.push_back({K::Stretch, "", "colEdittabOutputScheduling"});

    // Designs without the switch tab stop here and get none of its controls. Anything meant for
    // every design must be added above this point.
    if (!design.switchMapping) {
        return rows;
    }
    // Switch mapping: no tree.
    rows.push_back({K::Tab, "pgrSwitching", design.pageControl, "Switch Mapping"});
    rows.push_back({K::Heading, "pnlSwitchMapping", "pgrSwitching", "Switch Mapping"});
    // TreeTab is not used for this tab, so its partial-transfer box is written out by hand under
    // the same naming pattern.
    rows.push_back({K::CheckBox, "chkUpdateSwitchMappingTab", "pnlSwitchMapping"});
    rows.push_back({K::Row, "rowSwitching", "pgrSwitching"});
    rows.push_back({K::Group,
                    "grpSwitchToPGMMapping",
                    "rowSwitching",
                    "649: Switch To PGM Mapping",
                    kNoTag,
                    {},
                    0,
                    0,
                    2});
    rows.push_back({K::Group,
                    "grpSwitchFunction",
                    "rowSwitching",
                    "650: Switch Function",
                    kNoTag,
                    {},
                    0,
                    0,
                    2});
    rows.push_back({K::Column, "colSwitchNames", "rowSwitching"});
    rows.push_back(
        {K::Group, "grpSwitchName", "colSwitchNames", "Switch Name", kNoTag, {}, 0, 0, 2});
    // Each pass adds one switch to all three groups, which keeps their lines in step. The groups
    // share the label text, and Tag s - 1 is the 0-based switch index that SwitchByteAddress and
    // SwitchNameAddress take.
    for (int s = 1; s <= kSwitchCount; ++s) {
        const char* label = text("Switch " + Number(s));
        rows.push_back({K::Label, "", "grpSwitchToPGMMapping", label});
        // The switch byte stores a list position. Position and output number agree here because
        // the one design with this tab lists every output from 0 up; a list with gaps would break
        // that.
        rows.push_back({K::ComboBox, text("cbxMappingSwitch" + Number(s)), "grpSwitchToPGMMapping",
                        "", s - 1, targets});
        rows.push_back({K::Label, "", "grpSwitchFunction", label});
        // Item order matters: EncodeSwitch clears the function bit for item 0 and sets it for any
        // other.
        rows.push_back({K::ComboBox, text("cbxFunctionSwitch" + Number(s)), "grpSwitchFunction", "",
                        s - 1, SwitchFunctions()});
        rows.push_back({K::Label, "", "grpSwitchName", label});
        // No length limit on the edit itself: a stored name of 13 characters loads whole; the
        // page keeps what the user types or pastes to 12.
        rows.push_back({K::Edit,
                        text("txtNameSwitch" + Number(s)),
                        "grpSwitchName",
                        "",
                        s - 1,
                        {},
                        0,
                        0,
                        0,
                        kAllowedHint});
    }
    // The same text as the hint of each name field, kept in one constant so the two cannot drift
    // apart.
    rows.push_back({K::Label, "lblSwitchNameAllowed", "colSwitchNames", kAllowedHint});
    // The 12 is written out and does not follow kSwitchNameEditLength, so the two must be changed
    // together.
    rows.push_back({K::Label, "lblSwitchNameLength", "colSwitchNames", "12 Characters per name"});
    rows.push_back({K::Stretch, "", "colSwitchNames"});
    rows.push_back({K::Stretch, "", "pgrSwitching"});
    return rows;
}

}  // namespace

std::span<const ControlDecl> OutputsControls(const OutputsDesign& design) {
    // Keyed by the design's address, not its content: a copy of a design gets a list of its own,
    // and a design changed after its first use keeps the old rows. Map nodes do not move when
    // others are added, so spans returned earlier stay valid.
    static std::map<const OutputsDesign*, std::vector<ControlDecl>> built;
    auto found = built.find(&design);
    if (found == built.end()) {
        // Building only when no entry exists matters beyond speed, since each build adds its texts
        // and item lists to stores that never shrink.
        found = built.emplace(&design, BuildControls(design)).first;
    }
    return found->second;
}

}  // namespace corvane::plugin::pages::outputs
