// What tells the two framed-protocol libraries apart. One implementation serves both; each module
// is built with its own policy.
#pragma once

#include "protocol/blockreply.h"

namespace corvane::protocol {

// Which of the two framed panels a library speaks to; their waits and reply reads differ.
enum class Dialect {
    VFamily,  // V20, V40, V90: replies read frame-wise as they come
    M360,     // waits for the reply's first byte, then plain reads
};

struct ProtocolVariant {
    const char* libraryName;
    // A claim on a modem link pauses before the first frame so the line settles.
    bool settlesAfterClaimOnModemLink;
    // The library dials a modem on a link that is not direct.
    bool dialsModem;
    // How reply pieces of the block reads are read.
    PieceReader pieceReader;
    Dialect dialect = Dialect::VFamily;
};

inline constexpr ProtocolVariant kQorV90Variant{"QORV90", true, true, PieceReader::PanelResponse};
inline constexpr ProtocolVariant kQorM360Variant{"QORM360", false, false, PieceReader::PlainRead,
                                                 Dialect::M360};

// The policy of the module being built; each module defines it once.
const ProtocolVariant& ThisVariant();

}  // namespace corvane::protocol
