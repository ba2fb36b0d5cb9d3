// A Hayes modem in front of a panel. In command mode it echoes what it is sent and answers AT
// commands with verbose result codes; a dial (ATDT) connects and passes every byte on to the
// panel; "+++" between two quiet guard times returns to command mode; ATH hangs up. A panel that
// drops the line ends the call with "NO CARRIER".
#pragma once

#include <string>

#include "common/platform/clock.h"
#include "tests/panelsim/peer.h"

namespace corvane::panelsim {

struct ModemSettings {
    // The answer to a dial; empty for the panel's own: "CONNECT 300" in front of an M350,
    // "CONNECT 1200" in front of a V-family panel.
    std::string connectText;
    // When set ("BUSY", "NO CARRIER"), every dial fails with this answer.
    std::string dialAnswer;
    // Quiet time before "+++", and after it, for it to count as an escape.
    std::chrono::milliseconds guardTime{500};
};

class HayesModem final : public Peer {
public:
    HayesModem(Peer& panel, platform::Clock& clock, ModemSettings settings = {});

    void Receive(std::span<const uint8_t> bytes, LineOutput& out) override;
    void Tick(LineOutput& out) override;
    bool AwaitsTime() const override;
    void Restart() override;

    bool Online() const { return online_; }
    const std::string& LastDialled() const { return dialled_; }

private:
    class PanelSide;

    void OnCommandByte(uint8_t byte, LineOutput& out);
    void ExecuteLine(LineOutput& out);
    void OnLine(const std::string& line, LineOutput& out);
    void OnOnlineBytes(std::span<const uint8_t> bytes, platform::Clock::TimePoint now,
                       LineOutput& out);
    void CompleteEscapeIfDue(platform::Clock::TimePoint now, LineOutput& out);
    void ReleaseHeldPluses(LineOutput& out);
    void Result(const std::string& text, LineOutput& out);
    void HangUp();

    Peer& panel_;
    platform::Clock& clock_;
    ModemSettings settings_;
    bool online_ = false;
    bool echo_ = true;
    std::string line_;
    // A command line ended by CR waits for the LF that usually follows, so the whole line is
    // echoed before the result code.
    bool lineComplete_ = false;
    std::string dialled_;
    int pluses_ = 0;
    platform::Clock::TimePoint lastByte_{};
};

}  // namespace corvane::panelsim
