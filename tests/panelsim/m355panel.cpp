/*
 * Plays the M355 end of a text-frame link: it answers the N00 to N09 commands from a PanelState
 * held by reference, so whoever shares that state sees arming, bypasses and memory change.
 * Received bytes become frames in the reader, and Dispatch picks the work by the frame's first
 * three characters. Until Login has accepted the codes, a command other than goodbye or
 * authenticate gets a NAK. Answers to dispatched commands leave through Reply, which may spoil
 * them as the FaultPlan asks. By then a command has already acted on the state, so a fault spoils
 * the answer and not the effect.
 */
#include "tests/panelsim/m355panel.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "tests/panelsim/panelcodes.h"

namespace corvane::panelsim {

namespace {

struct CommandName {
    std::string_view head;
    const char* name;
};

// The names are keys as well as labels: Dispatch compares against them and Reply hands them to the
// fault plan, so a renamed entry must change in both places.
constexpr CommandName kCommands[] = {
    {"N00", "goodbye"},     {"N01", "keepalive"},    {"N02", "authenticate"}, {"N03", "identity"},
    {"N04", "read-arm"},    {"N05", "set-arm"},      {"N06", "read-bypass"},  {"N07", "set-bypass"},
    {"N08", "memory-read"}, {"N09", "memory-write"},
};

constexpr int kMaxTransferBytes = 32;
constexpr std::size_t kIdentityLength = 24;

// The M355 takes upper-case letters only.
int HexAt(const std::string& text, std::size_t at, std::size_t count) {
    return HexNumber(text, at, count, HexLetters::UpperOnly);
}

char Digit(bool flag) {
    return flag ? '1' : '0';
}

}  // namespace

M355Panel::M355Panel(PanelState& state, FaultPlan& faults) : state_(state), faults_(faults) {}

// An empty result means an unknown command. Text shorter than three characters matches no head, so
// callers may take substr(3) once a name is found.
std::string M355Panel::CommandName(const std::string& text) {
    for (const auto& entry : kCommands) {
        if (text.compare(0, entry.head.size(), entry.head) == 0) {
            return entry.name;
        }
    }
    return "";
}

// Arming, bypasses, memory and the counters outlive a restart; the login does not.
void M355Panel::Restart() {
    reader_.Reset();
    state_.authenticated = false;
}

// One call may yield several frames, answered in order. The NAK for a bad CRC is sent directly
// rather than through Reply, so it uses up no planned fault.
void M355Panel::Receive(std::span<const uint8_t> bytes, LineOutput& out) {
    for (const TextFrameReader::Item& item : reader_.Feed(bytes)) {
        if (!item.crcValid) {
            ++state_.rejectedFrames;
            const uint8_t nak = kNak;
            out.Send(std::span(&nak, 1));
            continue;
        }
        Dispatch(item.text, out);
    }
}

void M355Panel::Reply(const std::string& command, std::string reply, LineOutput& out,
                      const std::optional<std::string>& otherReply) {
    if (const auto fault = faults_.Take(command)) {
        switch (fault->kind) {
            case FaultKind::Silence:
                return;
            case FaultKind::BadCheck:
                // Changing the last character but one needs a framed reply; a one-byte ACK or NAK
                // has no check to spoil and becomes a NAK instead.
                if (reply.size() >= 4) {
                    char& c = reply[reply.size() - 2];
                    c = c == '0' ? '1' : '0';
                } else {
                    reply = std::string(1, kNak);
                }
                break;
            case FaultKind::WrongStatus:
                reply = std::string(1, static_cast<char>(fault->value != 0 ? fault->value : kNak));
                break;
            case FaultKind::Short: {
                // Without a positive value half the reply is kept, so a one-byte answer shrinks to
                // nothing. The min below stops a large value from lengthening the reply.
                const std::size_t keep =
                    fault->value > 0 ? static_cast<std::size_t>(fault->value) : reply.size() / 2;
                reply.resize(std::min(keep, reply.size()));
                break;
            }
            case FaultKind::Foreign:
                reply = "\xA5\x5A";
                break;
            case FaultKind::OtherAddress:
                // Memory-read is the command that supplies another reply; for the rest this fault
                // leaves the answer as it was.
                if (otherReply) {
                    reply = *otherReply;
                }
                break;
            case FaultKind::EndByteInData:
                if (reply.size() >= 6) {
                    reply[2] = kEtx;
                }
                break;
            case FaultKind::Delay:
                out.Pause(fault->delay);
                break;
            case FaultKind::Late:
                break;  // only the frame panels hold a reply back
            case FaultKind::DropLine: {
                // The value is raised to 0 before the cast, since a negative one would turn into a
                // huge size and send the whole reply.
                const std::size_t keep =
                    std::min(static_cast<std::size_t>(std::max(fault->value, 0)), reply.size());
                out.Send(std::span(reinterpret_cast<const uint8_t*>(reply.data()), keep));
                out.Drop();
                return;
            }
        }
    }
    out.Send(std::span(reinterpret_cast<const uint8_t*>(reply.data()), reply.size()));
}

void M355Panel::ReplyAck(const std::string& command, bool ok, LineOutput& out) {
    Reply(command, std::string(1, ok ? kAck : kNak), out);
}

void M355Panel::Dispatch(const std::string& text, LineOutput& out) {
    const std::string name = CommandName(text);
    // Handled before the login check, so it counts as a disconnect even when nobody is logged in.
    // It gets no answer.
    if (name == "goodbye") {
        state_.authenticated = false;
        ++state_.disconnects;
        return;
    }
    if (name == "authenticate") {
        Login(text, out);
        return;
    }
    if (name.empty() || !state_.authenticated) {
        ReplyAck(name, false, out);
        return;
    }
    if (name == "keepalive") {
        ReplyAck(name, text.size() == 3, out);
    } else if (name == "identity") {
        std::string identity = state_.m355Identity;
        // Pads with spaces or cuts to 24 characters, so the version starts at a fixed place.
        identity.resize(kIdentityLength, ' ');
        Reply(name, BuildTextFrame("N03" + identity + state_.m355Version), out);
    } else if (name == "read-arm") {
        Reply(name,
              BuildTextFrame(std::string("N04") + Digit(state_.m355Away) + Digit(state_.m355Stay)),
              out);
    } else if (name == "set-arm") {
        // Away and stay exclude each other: "N0510" arms away, "N0500" clears both, and "N0511"
        // gets a NAK with the state untouched.
        const bool ok = text.size() == 5 && (text[3] == '0' || text[3] == '1') &&
                        (text[4] == '0' || text[4] == '1') && !(text[3] == '1' && text[4] == '1');
        if (ok) {
            state_.m355Away = text[3] == '1';
            state_.m355Stay = text[4] == '1';
        }
        ReplyAck(name, ok, out);
    } else if (name == "read-bypass") {
        std::string zones;
        for (const bool bypassed : state_.m355Bypassed) {
            zones.push_back(Digit(bypassed));
        }
        Reply(name, BuildTextFrame("N06" + zones), out);
    } else if (name == "set-bypass") {
        const std::string zones = text.substr(3);
        const bool ok =
            zones.size() == kM355Zones && zones.find_first_not_of("01") == std::string::npos;
        if (ok) {
            for (std::size_t k = 0; k < zones.size(); ++k) {
                state_.m355Bypassed[k] = zones[k] == '1';
            }
        }
        ReplyAck(name, ok, out);
    } else if (name == "memory-read") {
        ReadMemory(text, out);
    } else if (name == "memory-write") {
        WriteMemory(text, out);
    }
}

// Expects the download code, a comma, then the installer code. The configured loginAnswer counts
// only when both match; otherwise the result is '1'. A failed attempt also ends a login that was
// in force.
void M355Panel::Login(const std::string& text, LineOutput& out) {
    const std::string codes = text.substr(3);
    const auto comma = codes.find(',');
    const PanelCodes expected = LoginCodes(state_);
    const bool match = comma != std::string::npos && state_.codesSet &&
                       codes.substr(0, comma) == expected.download &&
                       codes.substr(comma + 1) == expected.installer;
    char result = '1';
    if (match) {
        switch (state_.loginAnswer) {
            case LoginAnswer::Accept:
                result = '0';
                break;
            case LoginAnswer::Refuse:
                result = '1';
                break;
            case LoginAnswer::Locked:
                result = '3';
                break;
            case LoginAnswer::Busy:
                result = '4';
                break;
        }
    }
    state_.authenticated = result == '0';
    Reply("authenticate", BuildTextFrame(std::string("N02") + result), out);
}

// Takes a four-digit address and a two-digit count, both hexadecimal: "N08000A10" reads 16 bytes
// from address 10.
void M355Panel::ReadMemory(const std::string& text, LineOutput& out) {
    const int address = HexAt(text, 3, 4);
    const int count = HexAt(text, 7, 2);
    if (text.size() != 9 || address < 0 || count < 1 || count > kMaxTransferBytes ||
        address + count > kM355Bytes) {
        ReplyAck("memory-read", false, out);
        return;
    }
    // Also builds the answer for the block just after the one asked for, here address 26, as a
    // well-formed frame with the wrong address. The modulo keeps that second block inside memory
    // when the first ends at the top.
    auto frameFor = [this, count](int from) {
        std::string reply = "N08" + HexText(from, 4);
        for (int i = 0; i < count; ++i) {
            reply +=
                HexText(state_.m355Memory[static_cast<std::size_t>((from + i) % kM355Bytes)], 2);
        }
        return BuildTextFrame(reply);
    };
    Reply("memory-read", frameFor(address), out, frameFor(address + count));
}

void M355Panel::WriteMemory(const std::string& text, LineOutput& out) {
    const int address = HexAt(text, 3, 4);
    const int count = HexAt(text, 7, 2);
    // The count is checked before it enters the length sum: two bytes need 9 + 4 = 13 characters.
    bool ok = address >= 0 && count >= 1 && count <= kMaxTransferBytes &&
              address + count <= kM355Bytes &&
              text.size() == 9 + 2 * static_cast<std::size_t>(count);
    // Every data digit pair is checked before the first byte is stored, so a refused write leaves
    // memory unchanged.
    for (int i = 0; ok && i < count; ++i) {
        ok = HexAt(text, 9 + 2 * static_cast<std::size_t>(i), 2) >= 0;
    }
    if (ok) {
        for (int i = 0; i < count; ++i) {
            state_.m355Memory[static_cast<std::size_t>(address + i)] =
                static_cast<uint8_t>(HexAt(text, 9 + 2 * static_cast<std::size_t>(i), 2));
        }
    }
    ReplyAck("memory-write", ok, out);
}

}  // namespace corvane::panelsim
