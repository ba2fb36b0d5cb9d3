/*
 * Turns a style word into a layout by masking out its button set, icon and default-button fields
 * and looking up the first two in tables. For 0x124, type 4 gives Yes and No with close answer 0,
 * icon bits 0x20 give Question, and default position 1 gives IDNO.
 */
#include "common/gui/messageboxlayout.h"

#include <array>
#include <utility>

#include "common/gui/messageboxflags.h"

namespace corvane::gui {
namespace {

struct ButtonSet {
    uint32_t type;
    std::vector<int32_t> buttons;
    // 0 marks a set that has neither a Cancel button nor a lone OK to stand for closing.
    int32_t closeAnswer;
};

const std::array<ButtonSet, 6>& ButtonSets() {
    static const std::array<ButtonSet, 6> sets = {{
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, 0},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
    }};
    return sets;
}

constexpr std::array<std::pair<uint32_t, MessageBoxIcon>, 4> kIcons = {{
    {MB_ICONERROR, MessageBoxIcon::Error},
    {MB_ICONQUESTION, MessageBoxIcon::Question},
    {MB_ICONWARNING, MessageBoxIcon::Warning},
    {MB_ICONINFORMATION, MessageBoxIcon::Information},
}};

}  // namespace

MessageBoxLayout DescribeMessageBox(uint32_t flags) {
    MessageBoxLayout layout;
    // Starts at the MB_OK entry, which therefore has to stay first: it is what an unmatched type
    // keeps.
    const ButtonSet* chosen = &ButtonSets()[0];
    for (const ButtonSet& set : ButtonSets()) {
        if (set.type == (flags & MB_TYPEMASK)) {
            chosen = &set;
        }
    }
    layout.buttons = chosen->buttons;
    layout.closeAnswer = chosen->closeAnswer;

    for (const auto& [bits, icon] : kIcons) {
        if (bits == (flags & MB_ICONMASK)) {
            layout.icon = icon;
        }
    }

    // The shift turns 0x100 into position 1 and 0x200 into 2; with no default bits the position is
    // 0, the first button.
    const std::size_t defaultPosition = (flags & MB_DEFMASK) >> 8;
    layout.defaultButton = defaultPosition < layout.buttons.size() ? layout.buttons[defaultPosition]
                                                                   : layout.buttons.front();
    return layout;
}

}  // namespace corvane::gui
