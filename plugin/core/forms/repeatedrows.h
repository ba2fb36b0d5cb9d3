// Rows of a control table that repeat once per item (a zone, a partition): one item's controls
// declared once and numbered by the generator, in place of the same row written out per item.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "plugin/core/forms/controltable.h"

namespace corvane::plugin::forms {

// One control of an item's row. "%1" in the name or the caption stands for the item's number (an
// empty name leaves the control anonymous); the Tag is the number plus `tagOffset`, or none.
struct RowCell {
    ControlKind kind;
    const char* name = "";
    const char* text = "";
    int32_t tagOffset = kNoTag;
    bool disabled = false;
};

// Items 1 to `count`, each a row of `cells` in the container `parent` ("" for the form itself);
// a grid holding them has as many columns as a row has cells.
struct RepeatedRows {
    int32_t count;
    const char* parent;
    std::span<const RowCell> cells;

    constexpr int32_t Columns() const { return int32_t(cells.size()); }
};

// A control table of fixed rows, the repeated rows and more fixed rows, in that order; it owns the
// names and captions its rows point at, so it must outlive only the building of the form.
class GeneratedControls {
public:
    GeneratedControls(std::span<const ControlDecl> before, const RepeatedRows& rows,
                      std::span<const ControlDecl> after = {});
    GeneratedControls(const GeneratedControls&) = delete;
    GeneratedControls& operator=(const GeneratedControls&) = delete;

    std::span<const ControlDecl> Rows() const { return rows_; }

private:
    const char* Numbered(const char* pattern, int32_t number);

    std::deque<std::string> texts_;
    std::vector<ControlDecl> rows_;
};

}  // namespace corvane::plugin::forms
