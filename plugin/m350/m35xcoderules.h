// The M350's code rules under its own names: the family's user-code clashes with the M350's "no
// code" marker, its report events, telephone coding, reporting formats and account-code padding.
// Widget-free.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "plugin/pages/mseries/commsrules.h"
#include "plugin/pages/mseries/reportevents.h"
#include "plugin/pages/mseries/usercodes.h"

namespace corvane::plugin::m350 {

// --- user codes (the M-series users page's rules, with the M350's "no code" marker) ---

using pages::mseries::CodeClash;
inline constexpr char kM35xNoUserCode[] = "FFFF";
inline CodeClash UserCodeClash(std::span<const std::string> users, int32_t selected,
                               const std::string& storedInstaller, const std::string& typed) {
    return pages::mseries::UserCodeClash(users, selected, storedInstaller, typed, kM35xNoUserCode);
}
inline bool InstallerCodeFree(std::span<const std::string> users, const std::string& installer) {
    return pages::mseries::InstallerCodeFree(users, installer, kM35xNoUserCode);
}

// --- report codes (the M-series report codes page's rules) ---

using pages::mseries::ReportCodeOff;
using pages::mseries::ReportEvent;
inline std::span<const ReportEvent> GlobalReportEvents() {
    return pages::mseries::M35xReportEvents();
}

// --- communications (the M-series communications page's rules) ---

using pages::mseries::DecodeTelephone;
using pages::mseries::EncodeTelephone;
using pages::mseries::FormatCodeOfItem;
using pages::mseries::FormatItemOfCode;
using pages::mseries::PadAccountCode;

}  // namespace corvane::plugin::m350
