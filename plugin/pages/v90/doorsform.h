// The controls of the access-control doors page as data. GUI thread only.
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> DoorsControls();

// The radio buttons of the partition group, Tag and id 0..7.
struct DoorPartitionRadio {
    const char* name;
    const char* text;
};
std::span<const DoorPartitionRadio> DoorPartitionRadios();

}  // namespace corvane::plugin::pages
