// The panel's download and installer codes live in its image, where the panel's own users page
// puts them; the panel logs in against what its image holds, so a write to those locations
// changes its login as it does on a real panel.
#pragma once

#include <string>

#include "tests/panelsim/panelstate.h"

namespace corvane::panelsim {

struct PanelCodes {
    std::string download;
    std::string installer;
    // Typed into older software's backward-compatible users page (M350 and M360 only), which
    // stores the download code the other way round; the panel reads it as it reads any code.
    bool backwardCompatible = false;
};

// Writes codes, as a user types them, into the image at their locations in the form `state`'s
// model holds them, and marks the panel as set up. Throws std::invalid_argument for a code of a
// length or character the model does not take: V-family 4-digit download and 4- or 6-digit
// installer codes (the length goes to location 23); M360 and M350 4 and 4 (an M350 installer code
// may hold A-F); M355 4 digits and 4 hexadecimal digits; backward compatibility on a model other
// than the M350 and M360.
void SetPanelCodes(PanelState& state, const PanelCodes& typed);

// The codes read back from the image as a user types them into an ordinary users page; empty while
// the panel is not set up.
PanelCodes TypedCodes(const PanelState& state);

// The codes the panel expects in a login frame, in wire order: the V-family and M360 pad a
// 4-digit installer code with "00"; the M350 and M355 take both codes with their characters
// reversed. Empty while the panel is not set up, so that every login is refused.
PanelCodes LoginCodes(const PanelState& state);

}  // namespace corvane::panelsim
