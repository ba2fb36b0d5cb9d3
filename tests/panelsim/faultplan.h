// Faults a test chooses for the simulated panel: which reply to spoil, and how. A rule names a
// command (the names in the command tables of FramePanel and TextPanel, listed in README.md; "*"
// for any), lets `skip` matching replies pass, then spoils the next `times` ones (-1: every one
// from then on).
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace corvane::panelsim {

enum class FaultKind {
    Silence,        // no reply at all
    BadCheck,       // the check bytes (or CRC characters) are wrong
    WrongStatus,    // an acknowledgement with `value` as its status in place of the reply
    Short,          // only the first `value` bytes of the reply
    Foreign,        // bytes that are no reply of this protocol
    OtherAddress,   // an EEPROM read answered for the address `value` bytes further on
    EndByteInData,  // a data byte 0x5A at reply offset `value` (a piece boundary), resealed
    Delay,          // the reply comes `delay` late
    DropLine,       // the first `value` bytes of the reply go out, then the line drops
    Late,           // held back until the panel's next reply, right before which it goes out: a
                    // reply that came after the PC's time-out (frame panels only)
};

struct FaultRule {
    std::string command = "*";
    FaultKind kind = FaultKind::Silence;
    int value = 0;
    std::chrono::milliseconds delay{0};
    int skip = 0;   // matching replies that pass untouched first
    int times = 1;  // replies spoiled after that; -1 for all
};

struct FaultAction {
    FaultKind kind = FaultKind::Silence;
    int value = 0;
    std::chrono::milliseconds delay{0};
};

// Thread-safe: a test may add rules while the simulator runs.
class FaultPlan {
public:
    void Add(FaultRule rule);
    void Clear();

    // Called once per reply the panel is about to send for `command`; answers the fault to
    // apply, if any. Every matching rule counts the reply; the first one due applies.
    std::optional<FaultAction> Take(const std::string& command);

    // Parses "command:kind[=value][,skip=N][,times=N]" as the command line gives it; kind is one
    // of silence, bad-check, status, short, foreign, other-address, end-byte, delay (value in
    // milliseconds), drop, late. Throws std::invalid_argument on anything else.
    static FaultRule Parse(const std::string& text);

private:
    struct Entry {
        FaultRule rule;
        int seen = 0;
        int spoiled = 0;
    };

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace corvane::panelsim
