// What a message-box style word asks for: which buttons in which order, the icon, the default
// button and the answer when the box is closed without a button. Shared by the real box and by
// stand-ins that answer boxes in tests.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::gui {

enum class MessageBoxIcon { None, Error, Question, Warning, Information };

struct MessageBoxLayout {
    std::vector<int32_t> buttons;  // answer identifiers (IDOK ...) in display order
    MessageBoxIcon icon = MessageBoxIcon::None;
    int32_t defaultButton = 0;  // one of `buttons`
    int32_t closeAnswer = 0;    // answer when closed without a button; 0 when the set has none
};

// An unknown button set is shown as MB_OK; an unknown icon as none; a default-button choice past
// the end of the set falls back to the first button.
MessageBoxLayout DescribeMessageBox(uint32_t flags);

}  // namespace corvane::gui
