/*
 * Expands one item's row of cells into numbered control rows placed between two fixed lists, all
 * in the constructor. The rows hold plain character pointers, either a caller's pattern or a
 * numbered string kept in texts_.
 */
#include "plugin/core/forms/repeatedrows.h"

namespace corvane::plugin::forms {

GeneratedControls::GeneratedControls(std::span<const ControlDecl> before, const RepeatedRows& rows,
                                     std::span<const ControlDecl> after) {
    rows_.assign(before.begin(), before.end());
    for (int32_t number = 1; number <= rows.count; ++number) {
        for (const RowCell& cell : rows.cells) {
            // Item 3 with tagOffset 10 gets Tag 13; kNoTag is tested first so it is passed on
            // rather than added to.
            rows_.push_back({.kind = cell.kind,
                             .name = Numbered(cell.name, number),
                             .parent = rows.parent,
                             .text = Numbered(cell.text, number),
                             .tag = cell.tagOffset == kNoTag ? kNoTag : number + cell.tagOffset,
                             .disabled = cell.disabled});
        }
    }
    rows_.insert(rows_.end(), after.begin(), after.end());
}

const char* GeneratedControls::Numbered(const char* pattern, int32_t number) {
    std::string text(pattern);
    // Only the first "%1" is replaced.
    const std::size_t mark = text.find("%1");
    if (mark == std::string::npos) {
        return pattern;
    }
    text.replace(mark, 2, std::to_string(number));
    // A deque never moves the strings it holds, so the rows' pointers stay valid.
    return texts_.emplace_back(std::move(text)).c_str();
}

}  // namespace corvane::plugin::forms
