// An analogue modem driven with Hayes commands over a transport of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "protocol/commslayer.h"

namespace corvane::protocol {

// The telephone number as it may be dialled: digits, '*', '#', ',', 'W', 'P' and one leading '+'.
// Raises ProtocolError, naming the fault, for an empty number, a length outside the field, or
// any other character (a CR or LF would end the dial command and start another).
std::string_view DialableTelephone(const char* telephone, int32_t length);

class CModem {
public:
    // With a transport of the modem's own over the transport module, on the module's clock.
    CModem();
    CModem(std::unique_ptr<ICommsLayer> transport, platform::Clock& clock);
    ~CModem();
    CModem(const CModem&) = delete;
    CModem& operator=(const CModem&) = delete;

    // Opens the modem's port, resets it, optionally dials once to defeat a fax switch, then dials
    // the panel. True when the whole dial command was written; false when the port did not open
    // or `interrupt` (SetInterrupt) cut a pause short. Raises ProtocolError for a telephone number
    // that may not be dialled, before anything is written. Blocks for seconds.
    bool Dial(const PanelConnectionParams* params, int32_t mode);
    // "+++" and a 500 ms guard pause.
    void Escape();
    // "ATH" and a 100 ms pause.
    void HangUp();

    // Raising it cuts the dial's waits short (not the guard pauses of escape and hang-up).
    void SetInterrupt(const platform::Interrupt* interrupt) { interrupt_ = interrupt; }

    ICommsLayer& Transport() { return *transport_; }
    // The dial command built by the last Dial.
    const std::string& Command() const { return command_; }

private:
    bool Pause(platform::Milliseconds duration);
    void Report(const PanelConnectionParams* params, const std::string& text) const;

    std::string command_;
    std::unique_ptr<ICommsLayer> transport_;
    platform::Clock& clock_;
    const platform::Interrupt* interrupt_ = nullptr;
};

}  // namespace corvane::protocol
