// A form's controls declared as data (a programming page's or a window's): each row names a
// control, its kind, the container it sits in, its caption, its Tag, its items and its range. The
// form builder turns the rows into widgets laid out by Qt layouts, in row order; a form variant
// then changes the built form as data.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace corvane::plugin::forms {

enum class ControlKind {
    PageControl,  // tabs
    Tab,          // a tab of its page control; children stacked vertically
    Heading,      // heading panel: caption on the left, children on the right
    Group,        // group box; children in `columns` columns (0: one column)
    Row,          // children side by side, no frame
    Column,       // children stacked, no frame
    Label,
    HiddenLabel,  // holds a text the page composes captions from
    CheckBox,
    ComboBox,
    Edit,
    ReadOnlyEdit,
    SpinBox,
    TimeEdit,  // hours and minutes
    Tree,      // flat read-only list of items
    Button,
    Stretch,
    // A radio button of its container's one exclusive button group (see RadioButtonsOf); its
    // Tag is its id there, the value it stands for.
    RadioButton,
    Grid,  // children in `columns` columns, no frame (0: one column)
};

inline constexpr int32_t kNoTag = INT_MIN;

struct ControlDecl {
    ControlKind kind;
    const char* name;    // objectName; empty for anonymous layout rows
    const char* parent;  // objectName of the container; empty for the page itself
    const char* text = "";
    int32_t tag = kNoTag;  // becomes the dynamic property "Tag"
    std::span<const char* const> items = {};
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t columns = 0;    // Group, Grid: columns of its grid; Edit: 0 or the maximum length
    const char* hint = "";  // tool tip
    bool disabled = false;
};

// One table from row fragments, in order: forms of the same design keep the rows they share in
// one place.
template <size_t... N>
constexpr std::array<ControlDecl, (N + ...)> JoinControls(const ControlDecl (&... parts)[N]) {
    std::array<ControlDecl, (N + ...)> rows{};
    size_t at = 0;
    (
        [&] {
            for (const ControlDecl& row : parts) {
                rows[at++] = row;
            }
        }(),
        ...);
    return rows;
}

// Changes applied to a built form, as data.
struct FormVariant {
    std::set<std::string> absent = {};                 // controls removed (with their children)
    std::map<std::string, int32_t> itemCounts = {};    // lists and trees cut to their first n items
    std::map<std::string, std::string> captions = {};  // caption overrides
    std::map<std::string, std::pair<int32_t, int32_t>> ranges = {};  // spin ranges
    std::map<std::string, std::string> renames = {};                 // objectName overrides
    std::map<std::string, int32_t> tags = {};                        // Tag overrides
    std::map<std::string, std::vector<std::string>> items = {};      // a list's items replaced
};

}  // namespace corvane::plugin::forms
