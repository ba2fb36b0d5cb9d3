// The rules of the shared plug-in code as functions of a build's version text. Each rule is a
// function of the text as the builds state it, so a new build brings its text, not new branches;
// the build's profile keeps the results as named fields.
#pragma once

#include <cstdint>
#include <string_view>

#include "plugin/core/buildrules.h"

namespace corvane::plugin {

// The text read as a single-precision number with '.' as decimal separator reaches 2.7: the code
// digits decide; below it location 196 is never written. Throws std::invalid_argument when the
// text is not a number.
Location196Write Location196WriteRule(std::string_view versionText);
// "2.60", "2.50", "2.40" and "2.30" (compared exactly) append location 196 to every read.
bool ReadAppendsLocation196(std::string_view versionText);
// The layers the text selects ("M360_1.00" for the M360's log); none for a text of no known
// firmware.
EventLayers EventTableLayers(std::string_view versionText);
// "2.60" accepts a read of any ticked door; every other text needs every ticked door read.
DoorLogRule DoorLogRuleFor(std::string_view versionText);
// "2.80" and "2.70" announce 2300 door records; every other text 1000.
int32_t DoorLogRecordCount(std::string_view versionText);

// Every rule for one text. Throws as Location196WriteRule.
VersionRules RulesForVersion(std::string_view versionText);

}  // namespace corvane::plugin
