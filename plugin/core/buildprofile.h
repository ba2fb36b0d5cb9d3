// The per-build facts the shared plug-in core reads: the constants handed to the start-up, the
// image size, the capability answers, the guarded protocol operations the build calls and the
// rules its version text selects. The builds hold one row per build (plugin/builds); a module
// picks its row by module name. What a build's windows and pages are comes from its model kit.
#pragma once

#include <cstdint>

#include "plugin/core/buildrules.h"

namespace corvane::plugin {

// The constant answers of the capability exports.
struct BuildCapabilities {
    bool directConnection = true;
    bool modemConnection = true;
    bool nuboConnection = true;
    // The second, lower-case cloud export, which the host does not bind; most builds answer it
    // as nuboConnection.
    bool nuboConnectionLowerCase = true;
    bool nuboDirectConnection = false;
    bool requiresIdentification = true;
    bool dateTimeUpdate = true;
    bool dorvoControl = true;
    bool skyra2Control = true;
    int32_t maxDorvoDoor = 8;
    int32_t maxDorvoCards = 128;
};

// The guarded protocol operations the build ever calls (they raise an error when the protocol
// library lacks them); the forwarding operations every build uses are not listed.
struct ProtocolOperations {
    bool extendedReadWrite = true;
    bool nuboDestination = true;
    bool dorvoCards = true;
    bool dorvoTransactions = true;
    bool biDi = true;
};

struct BuildProfile {
    const char* module;            // "GUIV90280"
    const char* protocolModel;     // model word of the protocol library ("V90" loads QORV90)
    const char* versionText;       // "2.80": pages, validator, event tables, the rules below
    int32_t panelEventRecordSize;  // bytes of one panel event record (9 or 6)
    int32_t versionCompareLength;  // version characters the validator compares
    int32_t accessRecordSize;      // bytes of one door access record (0: no door logs)
    int32_t imageLength;           // end of a full transfer; the working image is never shorter
    BuildCapabilities capabilities;
    ProtocolOperations operations;
    VersionRules rules;  // from versionText, the event layers from eventTableKey
    // The key the build's event tables are stored under: the version text, or the model's own
    // key where its log differs ("M360_1.00").
    const char* eventTableKey;
    // Tries a block of an image read gets (the M360 3, the V family 6).
    int32_t imageReadRetries;
};

// The profile of the module this code is linked into; each module's build supplies it.
const BuildProfile& ModuleBuildProfile();

}  // namespace corvane::plugin
