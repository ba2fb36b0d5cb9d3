// The sending side of XModem with 128-byte blocks and the 8-bit arithmetic checksum, as the
// panels' boot loader receives firmware: SOH, block number, its complement, 128 data bytes (the
// last block filled up with 0x1A), checksum. Each packet is written up to three times until the
// receiver answers ACK; the end byte EOT counts only once the receiver has acknowledged it.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "abi/protocol.h"
#include "common/platform/clock.h"

namespace corvane::protocol {

inline constexpr int32_t kXModemBlockBytes = 128;
inline constexpr int32_t kXModemPacketBytes = 132;
inline constexpr uint8_t kXModemSoh = 0x01;
inline constexpr uint8_t kXModemEot = 0x04;
inline constexpr uint8_t kXModemAck = 0x06;
inline constexpr uint8_t kXModemNak = 0x15;
inline constexpr uint8_t kXModemPad = 0x1A;

// The line the packets go over.
class XModemLine {
public:
    virtual ~XModemLine() = default;
    // Writes all bytes; false when the line took fewer.
    virtual bool Write(const uint8_t* data, std::size_t length) = 0;
    // The receiver's next answer byte, or -1 when none came in time.
    virtual int ReadAnswer() = 0;
    // Drops received bytes not yet read (a late answer to an earlier packet).
    virtual void Discard() = 0;
};

// An open port's descriptor, used beside the transport for the upload. Waits up to `answerWait`
// for each answer byte. The descriptor stays owned by the transport.
class DescriptorLine final : public XModemLine {
public:
    DescriptorLine(int descriptor, std::chrono::milliseconds answerWait);
    bool Write(const uint8_t* data, std::size_t length) override;
    int ReadAnswer() override;
    void Discard() override;

private:
    int descriptor_;
    std::chrono::milliseconds answerWait_;
};

// Packet `index` (0-based) of `data`: block number index + 1 modulo 256.
std::vector<uint8_t> BuildXModemPacket(const uint8_t* data, int32_t length, int32_t index);

// Sends `length` bytes of `data`. Answers the bytes sent in whole blocks (a multiple of 128), or
// -1 when a packet went unanswered three times, the caller cancelled (no end byte then), or the
// end byte was not acknowledged. Pauses 1500 ms after the very first write and 100 ms after every
// other. `progress` (may be null) hears (block, blockCount) after each accepted block; a true
// answer cancels.
int32_t XModemTransmit(XModemLine& line, platform::Clock& clock, const uint8_t* data,
                       int32_t length, UploadProgressCallback progress);

}  // namespace corvane::protocol
