/*
 * Binds this module to the QORM360 policy, answered through ThisVariant.
 */
#include "protocol/variant.h"

namespace corvane::protocol {

const ProtocolVariant& ThisVariant() {
    return kQorM360Variant;
}

}  // namespace corvane::protocol
