// A pseudo-terminal whose master end the simulator plays the panel on; the PC opens the slave
// device path. The simulator keeps a slave descriptor of its own open so that the PC may close
// and reopen its port without the master seeing a hang-up.
#pragma once

#include <string>

namespace corvane::panelsim {

class PseudoTerminal {
public:
    // Opens the pair in raw mode; throws std::system_error when the system refuses.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int MasterFd() const { return master_; }
    const std::string& SlavePath() const { return slavePath_; }

    // Bytes written to the PC that it has not read yet, those still on their way included.
    int PendingForPc() const;
    // Bytes the PC wrote that the panel's side has not read yet, those still on their way
    // included.
    int PendingFromPc() const;

    // Drops the line: both our ends close, so the PC's reads and writes on the slave fail.
    void Close();
    bool IsOpen() const { return master_ >= 0; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace corvane::panelsim
