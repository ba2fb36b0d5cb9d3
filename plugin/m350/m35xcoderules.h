// The code rules the M350's and the M355's users, report-codes and communications pages share:
// codes kept as characters one a location, the clash of a user code with
// the other users and the installer code, the report codes' locations and padding, the telephone
// number's character coding and the reporting formats' stored codes. Widget-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "plugin/core/pagekit/codeplacement.h"
#include "plugin/pages/mseries/reportevents.h"
#include "plugin/pages/mseries/usercodes.h"

namespace corvane::plugin::m350 {

// Stored characters up to the first zero byte (a run the store refused reads empty).
std::string TextUpToZero(const std::string& characters);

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
inline constexpr int32_t kM35xReportCodesFirst = 80;
inline constexpr int32_t kM35xReportCodesLast = 133;

// --- communications ---

inline constexpr int32_t kM35xTelephoneLength = 16;
inline constexpr int32_t kM35xAccountCodeLength = 4;

// The number as the image holds it: one coded character a position, '0' after the last (a number
// of 16 characters has no end marker). Characters past 16 are dropped.
std::array<char, kM35xTelephoneLength> EncodeTelephone(const std::string& number);
// The number up to the first '0' or the end of the locations.
std::string DecodeTelephone(std::span<const char> stored);

// The M350's eight reporting formats: the stored code of an item, and the item a stored code
// selects (none for a code without one).
int32_t FormatCodeOfItem(int32_t item);
std::optional<int32_t> FormatItemOfCode(int32_t code);
inline constexpr int32_t kM35xContactIdCode = 6;

// An account code completed to four characters with '0' after it, so it is never half-written.
std::string PadAccountCode(const std::string& text);

}  // namespace corvane::plugin::m350
