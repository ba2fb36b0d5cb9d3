#include "tests/panelsim/hayesmodem.h"

#include <algorithm>
#include <cctype>

namespace corvane::panelsim {

// What the panel says goes out unchanged while the call is up; a dropped line ends the call.
class HayesModem::PanelSide final : public LineOutput {
public:
    PanelSide(HayesModem& modem, LineOutput& line) : modem_(modem), line_(line) {}
    void Send(std::span<const uint8_t> bytes) override {
        if (modem_.online_) {
            line_.Send(bytes);
        }
    }
    void Pause(std::chrono::milliseconds duration) override { line_.Pause(duration); }
    void Drop() override {
        if (modem_.online_) {
            modem_.HangUp();
            modem_.Result("NO CARRIER", line_);
        }
    }

private:
    HayesModem& modem_;
    LineOutput& line_;
};

HayesModem::HayesModem(Peer& panel, platform::Clock& clock, ModemSettings settings)
    : panel_(panel), clock_(clock), settings_(std::move(settings)) {}

void HayesModem::Restart() {
    HangUp();
    echo_ = true;
}

void HayesModem::HangUp() {
    online_ = false;
    line_.clear();
    lineComplete_ = false;
    pluses_ = 0;
    panel_.Restart();
}

void HayesModem::Result(const std::string& text, LineOutput& out) {
    const std::string framed = "\r\n" + text + "\r\n";
    out.Send(std::span(reinterpret_cast<const uint8_t*>(framed.data()), framed.size()));
}

void HayesModem::Receive(std::span<const uint8_t> bytes, LineOutput& out) {
    const auto now = clock_.Now();
    // An escape whose closing guard time passed before these bytes came has already happened.
    CompleteEscapeIfDue(now, out);
    std::size_t used = 0;
    while (used < bytes.size() && !online_) {
        OnCommandByte(bytes[used++], out);
    }
    if (online_ && used < bytes.size()) {
        OnOnlineBytes(bytes.subspan(used), now, out);
    }
    lastByte_ = now;
}

void HayesModem::CompleteEscapeIfDue(platform::Clock::TimePoint now, LineOutput& out) {
    if (online_ && pluses_ == 3 && now - lastByte_ >= settings_.guardTime) {
        pluses_ = 0;
        online_ = false;
        Result("OK", out);
    }
}

void HayesModem::OnOnlineBytes(std::span<const uint8_t> bytes, platform::Clock::TimePoint now,
                               LineOutput& out) {
    const bool quietBefore = now - lastByte_ >= settings_.guardTime;
    if (pluses_ > 0 && quietBefore) {
        ReleaseHeldPluses(out);  // too slow for an escape's plus signs
    }
    // An escape is "+++" alone between two quiet guard times; plus signs inside data are data.
    const bool allPluses = !bytes.empty() && std::all_of(bytes.begin(), bytes.end(),
                                                         [](uint8_t b) { return b == '+'; });
    if (allPluses && (pluses_ > 0 || quietBefore) &&
        pluses_ + static_cast<int>(bytes.size()) <= 3) {
        pluses_ += static_cast<int>(bytes.size());
        return;
    }
    ReleaseHeldPluses(out);
    PanelSide side(*this, out);
    panel_.Receive(bytes, side);
}

void HayesModem::ReleaseHeldPluses(LineOutput& out) {
    if (pluses_ == 0) {
        return;
    }
    // Not an escape after all: the held plus signs were data.
    const std::string held(static_cast<std::size_t>(pluses_), '+');
    pluses_ = 0;
    PanelSide side(*this, out);
    panel_.Receive(std::span(reinterpret_cast<const uint8_t*>(held.data()), held.size()), side);
}

void HayesModem::OnCommandByte(uint8_t byte, LineOutput& out) {
    if (lineComplete_ && byte != '\n') {
        ExecuteLine(out);
    }
    if (echo_) {
        out.Send(std::span(&byte, 1));
    }
    if (byte == '\r') {
        lineComplete_ = true;
    } else if (byte == '\n') {
        if (lineComplete_) {
            ExecuteLine(out);
        }
    } else if (line_.size() < 80) {
        line_.push_back(static_cast<char>(byte));
    }
}

void HayesModem::ExecuteLine(LineOutput& out) {
    const std::string line = line_;
    line_.clear();
    lineComplete_ = false;
    OnLine(line, out);
}

void HayesModem::OnLine(const std::string& raw, LineOutput& out) {
    std::string line;
    for (char c : raw) {
        line.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    // Anything before "AT" (the plus signs of an escape written in command mode) is noise.
    const auto at = line.find("AT");
    if (at == std::string::npos) {
        return;
    }
    const std::string command = line.substr(at + 2);
    if (command.rfind("DT", 0) == 0 || command.rfind("D", 0) == 0) {
        dialled_ = command.substr(command[1] == 'T' || command[1] == 'P' ? 2 : 1);
        if (!settings_.dialAnswer.empty()) {
            Result(settings_.dialAnswer, out);
            return;
        }
        online_ = true;
        panel_.Restart();
        Result(settings_.connectText, out);
        return;
    }
    if (command.rfind("H", 0) == 0) {
        HangUp();
    } else if (command == "E0") {
        echo_ = false;
    } else if (command == "E1" || command == "E") {
        echo_ = true;
    } else if (command == "Z") {
        echo_ = true;
    }
    Result("OK", out);
}

bool HayesModem::AwaitsTime() const {
    // A line ended by CR alone runs on the next tick; an escape waits for its closing guard
    // time; the panel's own time-outs run while online.
    return lineComplete_ || (online_ && (pluses_ == 3 || panel_.AwaitsTime()));
}

void HayesModem::Tick(LineOutput& out) {
    CompleteEscapeIfDue(clock_.Now(), out);
    if (lineComplete_) {
        ExecuteLine(out);  // a line ended by CR alone
    }
    if (online_) {
        PanelSide side(*this, out);
        panel_.Tick(side);
    }
}

}  // namespace corvane::panelsim
