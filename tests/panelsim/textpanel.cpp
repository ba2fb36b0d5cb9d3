/*
 * Plays the panel's side of the text protocol: bytes go through the frame reader, Dispatch picks
 * the action by command name, and Reply lets the fault plan spoil the answer before it is sent.
 * The names also select fault rules, so one changed in kCommands must change in Dispatch and in
 * those rules too. Panel data lives in the shared PanelState, while the transfer modes and a
 * half-read frame belong to this object. Refusals of broken frames and unknown commands bypass
 * Reply, so no fault rule touches them.
 */
#include "tests/panelsim/textpanel.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "tests/panelsim/framecodec.h"
#include "tests/panelsim/panelcodes.h"

namespace corvane::panelsim {

namespace {

// The length is given because the third byte is zero and would end a plain C string. The first
// byte equals STX, which the frame reader keeps as text once a frame is open.
constexpr std::string_view kDestinationHead("\x02\x01\x00\x12\x44\x10\x49", 7);
constexpr std::size_t kImeiLength = 15;

struct CommandName {
    std::string_view text;
    const char* name;
};

constexpr CommandName kCommands[] = {
    {"G00", "disconnect"},       {"G01", "identity"},       {"G02", "authenticate"},
    {"G03", "enable-upload"},    {"G04", "disable-upload"}, {"G05", "enable-download"},
    {"G06", "disable-download"}, {"G07", "read-status"},    {"G08", "set-status"},
    {"G09", "read-zones"},       {"G0A", "read-time"},      {"G0B", "set-time"},
};

// The M350 reads letters in either case.
int HexNumber(const std::string& text, std::size_t at, std::size_t count) {
    return panelsim::HexNumber(text, at, count, HexLetters::EitherCase);
}

// A location text is '1', two hexadecimal digits and '0': "12A0" names location 0x2A, that is 42.
// The size test comes first so that the fixed positions exist.
bool IsLocationText(const std::string& text) {
    return text.size() >= 4 && text[0] == '1' && text[3] == '0' && HexNumber(text, 1, 2) >= 0;
}

}  // namespace

TextPanel::TextPanel(PanelState& state, FaultPlan& faults) : state_(state), faults_(faults) {}

std::string TextPanel::CommandName(const std::string& text) {
    for (const auto& entry : kCommands) {
        // Only the first three characters count, so "G08842A" is found as "G08". Their letters
        // must match in case, unlike the hexadecimal digits after them.
        if (text.compare(0, 3, entry.text) == 0) {
            return entry.name;
        }
    }
    if (text.size() == kDestinationHead.size() + kImeiLength &&
        text.compare(0, kDestinationHead.size(), kDestinationHead) == 0) {
        return "destination";
    }
    if (IsLocationText(text)) {
        // Four characters ask for a read; a longer text is named a write, and WriteLocation
        // refuses it unless it has eight.
        return text.size() == 4 ? "location-read" : "location-write";
    }
    return "";
}

void TextPanel::Restart() {
    reader_.Reset();
    uploadMode_ = false;
    downloadMode_ = false;
    state_.authenticated = false;
}

void TextPanel::Receive(std::span<const uint8_t> bytes, LineOutput& out) {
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

// The reply comes by value because the faults edit it in place before the send at the end. Silence
// and DropLine return early so that this send is skipped.
void TextPanel::Reply(const std::string& command, std::string reply, LineOutput& out,
                      const std::optional<std::string>& otherReply) {
    const auto fault = faults_.Take(command);
    if (fault) {
        switch (fault->kind) {
            case FaultKind::Silence:
                return;
            case FaultKind::BadCheck:
                if (reply.size() >= 4) {
                    // The byte before ETX is the second CRC character; swapping it for another
                    // digit guarantees a mismatch at the same length. A lone ACK or NAK has no CRC
                    // and goes out as NAK instead.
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
                // Without a positive value half the reply goes out: 6 of the 12 bytes of an
                // identity frame, none of a lone ACK. The min keeps resize from padding a short
                // reply.
                const std::size_t keep =
                    fault->value > 0 ? static_cast<std::size_t>(fault->value) : reply.size() / 2;
                reply.resize(std::min(keep, reply.size()));
                break;
            }
            case FaultKind::Foreign: {
                const auto ack = BuildAck(0);
                reply.assign(ack.begin(), ack.end());
                break;
            }
            case FaultKind::OtherAddress:
                // Only ReadLocation supplies another reply; for other commands this fault changes
                // nothing.
                if (otherReply) {
                    reply = *otherReply;
                }
                break;
            case FaultKind::EndByteInData:
                if (reply.size() >= 6) {
                    reply[2] = kEtx;  // an end character inside the text
                }
                break;
            case FaultKind::Delay:
                out.Pause(fault->delay);
                break;
            case FaultKind::Late:
                break;  // only the frame panels hold a reply back
            case FaultKind::DropLine: {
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

void TextPanel::ReplyAck(const std::string& command, bool ok, LineOutput& out) {
    Reply(command, std::string(1, ok ? kAck : kNak), out);
}

void TextPanel::Dispatch(const std::string& text, LineOutput& out) {
    const std::string name = CommandName(text);
    const std::string head = text.substr(0, 3);
    if (name == "disconnect") {
        state_.authenticated = false;
        ++state_.disconnects;
        uploadMode_ = downloadMode_ = false;
    } else if (name == "identity") {
        std::string id = state_.m350Identity;
        id.resize(8, '0');
        Reply(name, BuildTextFrame(id), out);
    } else if (name == "authenticate") {
        const std::string codes = text.substr(3);
        const PanelCodes expected = LoginCodes(state_);
        // The codes arrive joined, download first, and must equal the expected pair exactly. A
        // failed attempt also ends an earlier login, because the result is stored either way.
        const bool match = state_.codesSet && codes == expected.download + expected.installer;
        const bool ok = match && state_.loginAnswer == LoginAnswer::Accept;
        state_.authenticated = ok;
        ReplyAck(name, ok, out);
    } else if (head == "G03" || head == "G04") {
        // The mode changes before the answer, so a fault that swallows the ACK still leaves it
        // switched. Upload and download are independent flags.
        uploadMode_ = head == "G03";
        ReplyAck(name, true, out);
    } else if (head == "G05" || head == "G06") {
        downloadMode_ = head == "G05";
        ReplyAck(name, true, out);
    } else if (name == "read-status") {
        Reply(name, BuildTextFrame(HexText(state_.m350Status, 4)), out);
    } else if (name == "read-zones") {
        Reply(name, BuildTextFrame(HexText(state_.m350Zones, 4)), out);
    } else if (name == "set-status") {
        const int value = text.size() == 7 ? HexNumber(text, 3, 4) : -1;
        if (value >= 0) {
            state_.m350Status = static_cast<uint16_t>(value);
        }
        ReplyAck(name, value >= 0, out);
    } else if (name == "read-time") {
        if (!downloadMode_) {
            ReplyAck(name, false, out);
            return;
        }
        Reply(name, BuildTextFrame(HexText(state_.clock.hour, 2) + HexText(state_.clock.minute, 2)),
              out);
    } else if (name == "set-time") {
        // Hour and minute are hexadecimal: "G0B092B" sets 9:43, while "G0B1860" is refused because
        // 0x18 is 24. A wrong length gives -1, which the range test rejects.
        const int hour = text.size() == 7 ? HexNumber(text, 3, 2) : -1;
        const int minute = text.size() == 7 ? HexNumber(text, 5, 2) : -1;
        const bool ok = uploadMode_ && hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
        if (ok) {
            state_.clock.hour = hour;
            state_.clock.minute = minute;
        }
        ReplyAck(name, ok, out);
    } else if (name == "destination") {
        state_.cloudDestination = text.substr(kDestinationHead.size());
        ReplyAck(name, true, out);
    } else if (name == "location-read") {
        ReadLocation(text, out);
    } else if (name == "location-write") {
        WriteLocation(text, out);
    } else {
        const uint8_t nak = kNak;
        out.Send(std::span(&nak, 1));
    }
}

void TextPanel::ReadLocation(const std::string& text, LineOutput& out) {
    if (!downloadMode_) {
        ReplyAck("location-read", false, out);
        return;
    }
    const int location = HexNumber(text, 1, 2);
    auto frameFor = [this](int l) {
        // The modulo serves location + 1, the neighbour offered to the OtherAddress fault, which
        // wraps to 0 after the last location.
        const auto& chars = state_.locations[static_cast<std::size_t>(l) % kM350Locations];
        return BuildTextFrame(std::string(chars.begin(), chars.end()));
    };
    Reply("location-read", frameFor(location), out, frameFor(location + 1));
}

void TextPanel::WriteLocation(const std::string& text, LineOutput& out) {
    // Eight characters are the four of the address and four of data, stored in the order received.
    const bool ok = uploadMode_ && text.size() == 8;
    if (ok) {
        auto& chars = state_.locations[static_cast<std::size_t>(HexNumber(text, 1, 2))];
        std::copy_n(text.begin() + 4, 4, chars.begin());
    }
    ReplyAck("location-write", ok, out);
}

}  // namespace corvane::panelsim
