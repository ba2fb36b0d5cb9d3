/*
 * Plays the panel's side of a firmware download. Bytes go one at a time either to the menu, which
 * answers keys with text until two confirmations open the transfer, or to the XModem receiver,
 * which gathers fixed-size packets, checks them and appends their data to the shared PanelState.
 * An end byte between packets marks the image complete and writes it out if a path is set. Silence
 * is handled only in Tick, so it has to be called again and again while AwaitsTime is true.
 */
#include "tests/panelsim/bootloader.h"

#include <cctype>
#include <cstring>
#include <fstream>

namespace corvane::panelsim {

namespace {

constexpr char kBanner[] = "\r\nV90 BOOTLOADER\r\n1) PROGRAM FLASH\r\n2) START APPLICATION\r\n> ";
constexpr char kProgramPrompt[] = "\r\nPROGRAM FLASH? (Y/N)\r\n";
constexpr char kDownloadPrompt[] = "\r\nSTART FIRMWARE DOWNLOAD?\r\n";
// Start byte, block number and its complement, then the data and one checksum byte: 3 + 128 + 1 =
// 132.
constexpr std::size_t kPacketSize = 3 + kXmodemBlock + 1;

// A stalled packet is dropped and asked for again; a receiver still waiting for its first packet
// repeats its start request, as XModem receivers do.
constexpr auto kPacketGap = std::chrono::milliseconds(1000);
constexpr auto kStartRepeat = std::chrono::milliseconds(10000);

}  // namespace

BootLoader::BootLoader(PanelState& state, platform::Clock& clock) : state_(state), clock_(clock) {}

// The image in state_ is left alone, so after a cancelled transfer it still holds the blocks
// stored so far, with firmwareComplete false.
void BootLoader::Restart() {
    step_ = Step::Menu;
    packet_.clear();
    cancels_ = 0;
}

void BootLoader::SendText(const char* text, LineOutput& out) {
    out.Send(std::span(reinterpret_cast<const uint8_t*>(text), std::strlen(text)));
}

void BootLoader::Receive(std::span<const uint8_t> bytes, LineOutput& out) {
    for (uint8_t byte : bytes) {
        // The step is looked up for each byte, because one span can hold both the confirming key
        // and the first packet.
        if (step_ == Step::Receiving) {
            OnXmodemByte(byte, out);
        } else {
            OnMenuKey(byte, out);
        }
    }
}

void BootLoader::OnMenuKey(uint8_t key, LineOutput& out) {
    const int upper = std::toupper(key);
    if (key == '\n' || key == '\r') {
        step_ = Step::Menu;
        SendText(kBanner, out);
    } else if (step_ == Step::Menu && key == '1') {
        step_ = Step::ProgramPrompt;
        SendText(kProgramPrompt, out);
    } else if (step_ == Step::ProgramPrompt && upper == 'Y') {
        step_ = Step::DownloadPrompt;
        SendText(kDownloadPrompt, out);
    } else if (step_ == Step::DownloadPrompt && upper == 'Y') {
        step_ = Step::Receiving;
        packet_.clear();
        expectedBlock_ = 1;
        cancels_ = 0;
        // The old image is gone as soon as a transfer starts, not when the new one is complete.
        state_.firmware.clear();
        state_.firmwareComplete = false;
        lastActivity_ = clock_.Now();
        const uint8_t nak = kXmodemNak;
        out.Send(std::span(&nak, 1));
    } else if (step_ != Step::Menu && upper == 'N') {
        step_ = Step::Menu;
        SendText(kBanner, out);
    }
}

void BootLoader::OnXmodemByte(uint8_t byte, LineOutput& out) {
    lastActivity_ = clock_.Now();
    // Control bytes count only between packets; inside one, 0x04 or 0x18 is plain data.
    if (packet_.empty()) {
        if (byte == kXmodemEot) {
            const uint8_t ack = kXmodemAck;
            out.Send(std::span(&ack, 1));
            Finish();
            return;
        }
        if (byte == kXmodemCan) {
            // One CAN alone does nothing; two in a row, with no other byte between them, end the
            // transfer.
            if (++cancels_ >= 2) {
                Restart();
            }
            return;
        }
        cancels_ = 0;
        if (byte != kXmodemSoh) {
            return;  // line noise between packets
        }
    }
    packet_.push_back(byte);
    if (packet_.size() == kPacketSize) {
        OnPacket(out);
        packet_.clear();
    }
}

void BootLoader::OnPacket(LineOutput& out) {
    const uint8_t block = packet_[1];
    uint8_t sum = 0;
    for (std::size_t i = 3; i < 3 + kXmodemBlock; ++i) {
        sum = static_cast<uint8_t>(sum + packet_[i]);
    }
    uint8_t answer = kXmodemNak;
    // Block number and complement must add up to 255, as 1 and 254 do.
    if (static_cast<uint8_t>(block + packet_[2]) == 0xFF && sum == packet_[kPacketSize - 1]) {
        // The numbers wrap: after block 255 the expected number is 0, and the cast below turns 0 -
        // 1 into 255, so a repeat is still recognised there.
        if (block == expectedBlock_) {
            state_.firmware.insert(state_.firmware.end(), packet_.begin() + 3,
                                   packet_.begin() + 3 + kXmodemBlock);
            ++expectedBlock_;
            answer = kXmodemAck;
        } else if (block == static_cast<uint8_t>(expectedBlock_ - 1)) {
            answer = kXmodemAck;  // our ACK was lost; the sender repeats the block
        }
    }
    out.Send(std::span(&answer, 1));
}

void BootLoader::Finish() {
    step_ = Step::Menu;
    state_.firmwareComplete = true;
    if (!state_.firmwarePath.empty()) {
        std::ofstream file(state_.firmwarePath, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(state_.firmware.data()),
                   static_cast<std::streamsize>(state_.firmware.size()));
        // A file that could not be opened takes the completion flag back.
        if (!file) {
            state_.firmwareComplete = false;
        }
    }
}

bool BootLoader::AwaitsTime() const {
    return step_ == Step::Receiving;
}

void BootLoader::Tick(LineOutput& out) {
    if (step_ != Step::Receiving) {
        return;
    }
    const auto quiet = clock_.Now() - lastActivity_;
    if (!packet_.empty() && quiet >= kPacketGap) {
        // Without this, the repeated packet would be appended to the stale bytes and fail its
        // check.
        packet_.clear();
        lastActivity_ = clock_.Now();
        const uint8_t nak = kXmodemNak;
        out.Send(std::span(&nak, 1));
    } else if (packet_.empty() && expectedBlock_ == 1 && quiet >= kStartRepeat) {
        // Taking the time anew puts a full kStartRepeat between two requests.
        lastActivity_ = clock_.Now();
        const uint8_t nak = kXmodemNak;
        out.Send(std::span(&nak, 1));
    }
}

}  // namespace corvane::panelsim
