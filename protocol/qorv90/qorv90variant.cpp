/*
 * Binds this module to the QORV90 policy, answered through ThisVariant.
 */
#include "protocol/variant.h"

namespace corvane::protocol {

const ProtocolVariant& ThisVariant() {
    return kQorV90Variant;
}

}  // namespace corvane::protocol
