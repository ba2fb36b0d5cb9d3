/*
 * Writes a calendar value as date and time texts, and a span of days as whole days plus a clock
 * time. A value that DecodeDateTime rejects becomes an empty text, so callers need not catch
 * anything.
 */
#include "plugin/eventlog/eventtimeformat.h"

#include <cmath>
#include <cstdio>

namespace corvane::eventlog {

std::string FixedEventTimeFormat::DateText(DateTime value) const {
    try {
        const CivilDateTime when = DecodeDateTime(value);
        char text[32];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", when.Day, when.Month, when.Year);
        return text;
    } catch (const DateTimeConversionError&) {
        return {};
    }
}

std::string FixedEventTimeFormat::TimeText(DateTime value) const {
    try {
        const CivilDateTime when = DecodeDateTime(value);
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.Hour, when.Minute, when.Second);
        return text;
    } catch (const DateTimeConversionError&) {
        return {};
    }
}

std::string ElapsedTimeText(double days) {
    // Relative times are sums of whole seconds; anything that is no such sum reads as zero.
    const double seconds = days * static_cast<double>(kSecondsPerDay);
    // The bound keeps the rounded value within 64 bits; beyond it, llround would have no defined
    // result.
    const int64_t total =
        std::isfinite(seconds) && std::fabs(seconds) < 9.0e15 ? std::llround(seconds) : 0;
    const int64_t wholeDays = total / kSecondsPerDay;
    // The sign belongs to the days alone: -1.5 days is -129600 seconds, which splits into -1 and
    // 43200 and reads "-1 d 12:00:00 ".
    const int64_t rest = std::llabs(total % kSecondsPerDay);
    char text[64];
    std::snprintf(text, sizeof text, "%lld d %02lld:%02lld:%02lld ",
                  static_cast<long long>(wholeDays), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

}  // namespace corvane::eventlog
