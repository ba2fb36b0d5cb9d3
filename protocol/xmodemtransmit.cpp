/*
 * Sends a firmware image block by block and waits for an ACK after each write. XModemTransmit cuts
 * the data with BuildXModemPacket and drives an XModemLine, which DescriptorLine implements over
 * an open descriptor. A packet that gets no ACK is written again unchanged, and the end byte goes
 * out only after every block was accepted.
 */
#include "protocol/xmodemtransmit.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

constexpr int kWritesPerPacket = 3;
constexpr int kEndByteTries = 3;
constexpr Milliseconds kFirstWritePause{1500};
constexpr Milliseconds kWritePause{100};

}  // namespace

DescriptorLine::DescriptorLine(int descriptor, std::chrono::milliseconds answerWait)
    : descriptor_(descriptor), answerWait_(answerWait) {}

bool DescriptorLine::Write(const uint8_t* data, std::size_t length) {
    std::size_t sent = 0;
    while (sent < length) {
        // A write may take only part of the bytes, so the loop goes on from the first unsent one.
        const ssize_t n = ::write(descriptor_, data + sent, length - sent);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

int DescriptorLine::ReadAnswer() {
    // The deadline is fixed before the loop, so an interrupted poll does not start the wait again.
    const auto deadline = std::chrono::steady_clock::now() + answerWait_;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Zero milliseconds left still polls once, which picks up a byte that has already arrived.
        if (left.count() < 0) {
            return -1;
        }
        pollfd entry{descriptor_, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (entry.revents & POLLIN) == 0) {
            return -1;
        }
        uint8_t byte = 0;
        const ssize_t n = ::read(descriptor_, &byte, 1);
        if (n == 1) {
            return byte;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return -1;
    }
}

void DescriptorLine::Discard() {
    ::tcflush(descriptor_, TCIFLUSH);
}

std::vector<uint8_t> BuildXModemPacket(const uint8_t* data, int32_t length, int32_t index) {
    std::vector<uint8_t> packet(kXModemPacketBytes, kXModemPad);
    // Index 255 gives number 0 and complement 0xFF: the block number wraps, while the data offset
    // below uses the full index.
    const auto number = static_cast<uint8_t>(index + 1);
    packet[0] = kXModemSoh;
    packet[1] = number;
    packet[2] = static_cast<uint8_t>(0xFF - number);
    const int32_t from = index * kXModemBlockBytes;
    // For length 130, index 1 starts at 128 and takes 2 bytes; the other 126 keep the pad value.
    // The clamp gives 0 for an index past the end.
    const int32_t take = std::clamp(length - from, 0, kXModemBlockBytes);
    if (take > 0) {
        std::memcpy(packet.data() + 3, data + from, static_cast<std::size_t>(take));
    }
    uint8_t sum = 0;
    for (int32_t i = 3; i < 3 + kXModemBlockBytes; ++i) {
        sum = static_cast<uint8_t>(sum + packet[static_cast<std::size_t>(i)]);
    }
    packet[kXModemPacketBytes - 1] = sum;
    return packet;
}

int32_t XModemTransmit(XModemLine& line, platform::Clock& clock, const uint8_t* data,
                       int32_t length, UploadProgressCallback progress) {
    // Rounds up: 128 bytes make one block, 129 make two. Without data only the end byte is sent,
    // and its ACK gives the answer 0.
    const int32_t blockCount =
        length > 0 ? (length + kXModemBlockBytes - 1) / kXModemBlockBytes : 0;
    bool firstWrite = true;
    auto writeAndAwait = [&](const uint8_t* bytes, std::size_t size) {
        // A late ACK to an earlier write would otherwise be taken as the answer to this one.
        line.Discard();
        line.Write(bytes, size);
        clock.Pause(firstWrite ? kFirstWritePause : kWritePause);
        // The flag spans the whole transfer, so a repeat of the first packet already gets the
        // short pause.
        firstWrite = false;
        return line.ReadAnswer() == kXModemAck;
    };
    for (int32_t i = 0; i < blockCount; ++i) {
        const std::vector<uint8_t> packet = BuildXModemPacket(data, length, i);
        bool accepted = false;
        for (int write = 0; write < kWritesPerPacket && !accepted; ++write) {
            accepted = writeAndAwait(packet.data(), packet.size());
        }
        if (!accepted) {
            return -1;
        }
        if (progress != nullptr && progress(i, blockCount) != 0) {
            return -1;
        }
    }
    const uint8_t end = kXModemEot;
    for (int write = 0; write < kEndByteTries; ++write) {
        if (writeAndAwait(&end, 1)) {
            return blockCount * kXModemBlockBytes;
        }
    }
    return -1;
}

}  // namespace corvane::protocol
