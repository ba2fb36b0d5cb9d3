// The control table of the V90 communications page (also the V40's).
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> CommunicationsControls();

// The number edits with their locations and the stems of their pause buttons, in store order.
struct PhoneNumberControls {
    int32_t location;
    const char* edit;
    const char* buttonStem;  // + "Add4Sec", "Add8Sec", "Add12Sec"
};
std::span<const PhoneNumberControls> PhoneNumbers();

}  // namespace corvane::plugin::pages
