// What differs between the builds of the V-family plug-in: the constants handed to the start-up,
// the capability answers, the door-log reading rule and the page set. The shared core reads the
// profile of its module; each module target supplies exactly one (ModuleBuildProfile) and lists
// the exports it offers in its version script.
#pragma once

#include <cstdint>

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin {

// The constant answers of the capability exports.
struct BuildCapabilities {
    bool directConnection = true;
    bool modemConnection = true;
    bool nuboConnection = true;
    bool nuboDirectConnection = false;
    bool requiresIdentification = true;
    bool dateTimeUpdate = true;
    bool dorvoControl = true;
    bool skyra2Control = true;
    int32_t maxDorvoDoor = 8;
    int32_t maxDorvoCards = 128;
};

// How a door-log read judges the doors it read.
enum class DoorLogRule {
    EveryTickedRead,  // at least one door ticked and every ticked door read
    AnyTickedRead,    // at least one ticked door read
};

struct BuildProfile {
    const char* protocolModel;     // model word of the protocol library ("V90" loads QORV90)
    const char* versionText;       // "2.80": pages, validator, event tables, location 196 rules
    int32_t panelEventRecordSize;  // bytes of one panel event record (9 or 6)
    int32_t versionCompareLength;  // version characters the validator compares
    int32_t accessRecordSize;      // bytes of one door access record
    int32_t imageLength;           // end of a full transfer; the working image is never shorter
    int32_t doorLogRecordCount;    // records announced as the door-log read's progress maximum
    DoorLogRule doorLogRule;
    BuildCapabilities capabilities;
    // The build's page set; the V90 and V40 factories build their pages from it.
    PageConstructors (*pages)();
};

// The profile of the module this code is linked into; defined by the module target.
const BuildProfile& ModuleBuildProfile();

}  // namespace corvane::plugin
