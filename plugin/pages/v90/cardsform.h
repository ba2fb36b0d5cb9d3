// The controls of the access-control cards and levels page as data. GUI thread only.
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/accessformextras.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> DorvoCardsControls();
std::span<const AccessExtraDecl> DorvoCardsExtras();

// The legend's icon labels with the card icon each shows.
struct CardLegendIcon {
    const char* label;
    int32_t icon;
};
std::span<const CardLegendIcon> CardLegendIcons();

}  // namespace corvane::plugin::pages
