// The panel check of the M355 firmware 1.00 build: only a panel that reports firmware 1.00 (the
// version text "0.10") may be programmed with that account's data.
#pragma once

#include "abi/protocol.h"

namespace corvane::binding {

// True when the version text of `identity` (from its version position up to the first NUL or the
// record's end) is exactly "0.10". Otherwise shows the incompatible-version message modally and
// answers false once it is closed; a null identity counts as an empty version text. GUI thread.
bool ValidateFirmware100Panel(const PanelIdentity* identity);

}  // namespace corvane::binding
