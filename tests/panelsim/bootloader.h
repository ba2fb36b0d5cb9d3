// The panel's boot loader: a short text menu that leads to an XModem receive (128-byte blocks,
// arithmetic checksum) of the new firmware.
#pragma once

#include <cstdint>
#include <vector>

#include "common/platform/clock.h"
#include "tests/panelsim/panelstate.h"
#include "tests/panelsim/peer.h"

namespace corvane::panelsim {

inline constexpr uint8_t kXmodemSoh = 0x01;
inline constexpr uint8_t kXmodemEot = 0x04;
inline constexpr uint8_t kXmodemAck = 0x06;
inline constexpr uint8_t kXmodemNak = 0x15;
inline constexpr uint8_t kXmodemCan = 0x18;
inline constexpr std::size_t kXmodemBlock = 128;

class BootLoader final : public Peer {
public:
    BootLoader(PanelState& state, platform::Clock& clock);

    void Receive(std::span<const uint8_t> bytes, LineOutput& out) override;
    void Tick(LineOutput& out) override;
    // True only during a transfer; the menu has no timeouts.
    bool AwaitsTime() const override;
    void Restart() override;

    bool Receiving() const { return step_ == Step::Receiving; }

private:
    // The steps are passed in this order; N or a line end leads back from the prompts to Menu.
    enum class Step { Menu, ProgramPrompt, DownloadPrompt, Receiving };

    void OnMenuKey(uint8_t key, LineOutput& out);
    void OnXmodemByte(uint8_t byte, LineOutput& out);
    void OnPacket(LineOutput& out);
    void Finish();
    static void SendText(const char* text, LineOutput& out);

    // Held by reference, as is the clock, so both must outlive the boot loader.
    PanelState& state_;
    platform::Clock& clock_;
    Step step_ = Step::Menu;
    // The packet being gathered; empty means the next byte is read as a control byte.
    std::vector<uint8_t> packet_;
    uint8_t expectedBlock_ = 1;
    // Time of the last received byte or of the last NAK sent at the start or by Tick, from which
    // silence is measured.
    platform::Clock::TimePoint lastActivity_{};
    int cancels_ = 0;
};

}  // namespace corvane::panelsim
