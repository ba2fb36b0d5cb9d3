/*
 * Wraps payloads into frames, writes them through the comms layer and checks the frames that come
 * back. Building and verifying share ComputeCheckBytes, so both directions use the same sums.
 * Nothing is remembered between calls. GetFrameStatus and ReceivedFrameSize index into the frame
 * without a bounds check, so a frame must pass VerifyPanelFrame first.
 */
#include "protocol/panelframe.h"

#include <algorithm>
#include <array>

namespace corvane::protocol {

namespace {

// With 21 bytes of 0xFF, s2 stays at or below 65211 before its fold, so one fold leaves at most
// 510 and the closing fold brings it into a byte.
constexpr std::size_t kCheckBlock = 21;
constexpr int32_t kAckReadLimit = 15;
constexpr int32_t kAckBufferSize = 24;
constexpr platform::Milliseconds kModemAckPause{1200};

uint32_t Fold(uint32_t sum) {
    return (sum & 0xFF) + (sum >> 8);
}

}  // namespace

CheckBytes ComputeCheckBytes(const uint8_t* data, std::size_t length) {
    uint32_t s1 = 255;
    uint32_t s2 = 255;
    for (std::size_t block = 0; block < length; block += kCheckBlock) {
        const std::size_t end = std::min(length, block + kCheckBlock);
        for (std::size_t i = block; i < end; ++i) {
            s1 += data[i];
            s2 += s1;
        }
        s1 = Fold(s1);
        s2 = Fold(s2);
    }
    // The cast makes this a second fold. For the single byte 0x01, s1 goes 256 to 1 and s2 goes
    // 511 to 256, then 256 + 1 is cut to 1, giving the check bytes 1, 1.
    return {static_cast<uint8_t>(s1 + (s1 >> 8)), static_cast<uint8_t>(s2 + (s2 >> 8))};
}

bool GenerateCRC(const uint8_t* data, int32_t offset, int32_t length, uint8_t* check1,
                 uint8_t* check2) {
    if (data == nullptr || check1 == nullptr || check2 == nullptr || length <= 0 || offset < 0 ||
        offset > length) {
        return false;
    }
    const CheckBytes check = ComputeCheckBytes(data + offset, static_cast<std::size_t>(length));
    *check1 = check.first;
    *check2 = check.second;
    return true;
}

bool CheckCRC(const uint8_t* data, int32_t length, const uint8_t* check) {
    if (check == nullptr) {
        return false;
    }
    // Stays 0, 0 for an empty range; ComputeCheckBytes would answer 0xFF, 0xFF there.
    CheckBytes expected;
    if (length > 0) {
        if (data == nullptr) {
            return false;
        }
        expected = ComputeCheckBytes(data, static_cast<std::size_t>(length));
    }
    return check[0] == expected.first && check[1] == expected.second;
}

std::vector<uint8_t> BuildPanelFrame(const uint8_t* payload, int32_t length) {
    if (payload == nullptr || length <= 0 || length > kMaxPayload) {
        return {};
    }
    // The check covers the payload without the start byte. The length field inside the payload is
    // the caller's to get right; it is not compared with `length`.
    const CheckBytes check = ComputeCheckBytes(payload, static_cast<std::size_t>(length));
    std::vector<uint8_t> frame;
    frame.reserve(static_cast<std::size_t>(length + kFrameWrapping));
    frame.push_back(kFrameStart);
    frame.insert(frame.end(), payload, payload + length);
    frame.push_back(check.first);
    frame.push_back(check.second);
    frame.push_back(kFrameEnd);
    return frame;
}

bool SendPanelFrame(const uint8_t* payload, int32_t length, ICommsLayer& comms, int32_t* written,
                    bool direct) {
    const std::vector<uint8_t> frame = BuildPanelFrame(payload, length);
    int32_t sent = 0;
    if (!frame.empty()) {
        const auto size = static_cast<int32_t>(frame.size());
        sent = comms.Write(frame.data(), size, size, direct ? 0 : 1);
    }
    if (written != nullptr) {
        *written = sent;
    }
    // A refused payload has sent 0 and frame size 0, which would compare equal, hence the test for
    // an empty frame.
    return !frame.empty() && sent == static_cast<int32_t>(frame.size());
}

bool SendFrameAndWaitAck(const uint8_t* begin, const uint8_t* end, ICommsLayer& comms, bool direct,
                         int32_t replyTimeout, platform::Clock& clock) {
    if (begin == nullptr || end < begin) {
        return false;
    }
    if (!SendPanelFrame(begin, static_cast<int32_t>(end - begin), comms, nullptr, direct)) {
        return false;
    }
    // The outcome of the wait is not looked at; the read below decides.
    comms.WaitForRXCHAR(100, 50, replyTimeout);
    if (!direct) {
        clock.Pause(kModemAckPause);
    }
    std::array<uint8_t, kAckBufferSize> reply{};
    int32_t count = 0;
    comms.Read(reply.data(), kAckReadLimit, &count);
    count = std::min(count, kAckReadLimit);
    // Verification comes first because it guarantees the 8 bytes that reply[1] and reply[5] rely
    // on.
    return count > 0 && VerifyPanelFrame(reply.data(), static_cast<unsigned>(count)) == 0 &&
           reply[1] == kKindAcknowledgement && reply[5] == 0;
}

int VerifyPanelFrame(const uint8_t* frame, unsigned count) {
    if (frame == nullptr || count < static_cast<unsigned>(kFrameOverhead)) {
        return kFrameEmpty;
    }
    const unsigned length = static_cast<unsigned>(frame[3]) << 8 | frame[4];
    // Must precede the checks below, which index by the length field. With L = 1 the check bytes
    // are at 6 and 7 and the end byte at 8, so 9 bytes are needed.
    if (count < length + kFrameOverhead) {
        return kFrameShort;
    }
    if (frame[0] != kFrameStart) {
        return kFrameNoStart;
    }
    if (frame[length + 7] != kFrameEnd) {
        return kFrameNoEnd;
    }
    if (!CheckCRC(frame + 1, static_cast<int32_t>(length + 4), frame + length + 5)) {
        return kFrameBadCheck;
    }
    return kFrameSound;
}

int GetFrameStatus(const uint8_t* frame) {
    return frame[1] != kKindAcknowledgement ? -1 : frame[5];
}

int32_t ReceivedFrameSize(const uint8_t* frame, int32_t received) {
    return std::min(received, (frame[3] << 8 | frame[4]) + kFrameOverhead);
}

}  // namespace corvane::protocol
