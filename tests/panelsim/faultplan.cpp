/*
 * Holds fault rules in the order they were added and decides for each command whether one of them
 * spoils it. Parse only builds a rule from its text form; the rule has no effect until Add stores
 * it. Take then matches commands against the stored rules and advances their counters, so its
 * answer depends on the calls before it. Add, Clear and Take share the list under one mutex.
 */
#include "tests/panelsim/faultplan.h"

#include <stdexcept>
#include <string_view>
#include <utility>

namespace corvane::panelsim {

namespace {

struct KindName {
    std::string_view name;
    FaultKind kind;
};

constexpr KindName kKindNames[] = {
    {"silence", FaultKind::Silence},        {"bad-check", FaultKind::BadCheck},
    {"status", FaultKind::WrongStatus},     {"short", FaultKind::Short},
    {"foreign", FaultKind::Foreign},        {"other-address", FaultKind::OtherAddress},
    {"end-byte", FaultKind::EndByteInData}, {"delay", FaultKind::Delay},
    {"drop", FaultKind::DropLine},          {"late", FaultKind::Late},
};

// Base 0 lets the prefix choose the base: "0x60" gives 96 and "010" gives 8. Text left over after
// the number is refused here, and an empty text makes std::stoi itself throw.
int ParseNumber(const std::string& text) {
    std::size_t used = 0;
    const int value = std::stoi(text, &used, 0);
    if (used != text.size()) {
        throw std::invalid_argument("not a number: " + text);
    }
    return value;
}

}  // namespace

void FaultPlan::Add(FaultRule rule) {
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(rule)});
}

void FaultPlan::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::optional<FaultAction> FaultPlan::Take(const std::string& command) {
    std::lock_guard lock(mutex_);
    std::optional<FaultAction> action;
    for (Entry& entry : entries_) {
        if (entry.rule.command != "*" && entry.rule.command != command) {
            continue;
        }
        // Counts every matching command, even one that an earlier rule spoils. With skip=3 the
        // indexes 0, 1 and 2 pass and the fourth match is the first that can be spoiled.
        const int index = entry.seen++;
        const bool exhausted = entry.rule.times >= 0 && entry.spoiled >= entry.rule.times;
        // The first eligible rule wins. A later one is passed over without using up its times, so
        // two rules with times=1 for the same command spoil two commands in turn. A negative times
        // never runs out.
        if (action || index < entry.rule.skip || exhausted) {
            continue;
        }
        ++entry.spoiled;
        action = FaultAction{entry.rule.kind, entry.rule.value, entry.rule.delay};
    }
    return action;
}

FaultRule FaultPlan::Parse(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0) {
        throw std::invalid_argument("fault needs command:kind: " + text);
    }
    FaultRule rule;
    rule.command = text.substr(0, colon);
    std::string rest = text.substr(colon + 1);
    bool first = true;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string part = rest.substr(0, comma);
        // Without a comma the part is all that was left, and the emptied rest ends the loop.
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        const auto equals = part.find('=');
        const std::string key = part.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : part.substr(equals + 1);
        if (first) {
            first = false;
            bool known = false;
            for (const KindName& kn : kKindNames) {
                if (kn.name == key) {
                    rule.kind = kn.kind;
                    known = true;
                }
            }
            if (!known) {
                throw std::invalid_argument("unknown fault kind: " + key);
            }
            if (!value.empty()) {
                rule.value = ParseNumber(value);
                // A delay is kept twice, as the plain value and as milliseconds.
                if (rule.kind == FaultKind::Delay) {
                    rule.delay = std::chrono::milliseconds(rule.value);
                }
            }
        } else if (key == "skip") {
            rule.skip = ParseNumber(value);
        } else if (key == "times") {
            rule.times = ParseNumber(value);
        } else {
            throw std::invalid_argument("unknown fault option: " + key);
        }
    }
    // Reached with first still set when nothing follows the colon, as in "x:".
    if (first) {
        throw std::invalid_argument("fault needs a kind: " + text);
    }
    return rule;
}

}  // namespace corvane::panelsim
