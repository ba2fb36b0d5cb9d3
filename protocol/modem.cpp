/*
 * Dials a panel through a Hayes modem. Dial checks the number, opens the port, brings the modem
 * back to command mode and on hook, and then writes the dial command, reporting progress through
 * the caller's callback if there is one. The waits for ringing and before the final dialling go
 * through Pause and end early when the interrupt is raised, while Escape and HangUp wait on the
 * clock alone.
 */
#include "protocol/modem.h"

#include <cstring>

#include "abi/dialstring.h"
#include "protocol/kestocommswrapper.h"
#include "protocol/protocolerror.h"

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

constexpr char kEscape[] = "+++";
constexpr char kHangUp[] = "ATH\r\n";
constexpr int32_t kCommandThird = 50;
constexpr Milliseconds kEscapePause{500};
constexpr Milliseconds kHangUpPause{100};
constexpr Milliseconds kRingPause{3500};
constexpr Milliseconds kBeforeDialPause{2000};

}  // namespace

// The result is a view into the caller's buffer, so it is valid only as long as that buffer is.
std::string_view DialableTelephone(const char* telephone, int32_t length) {
    if (telephone == nullptr || length <= 0) {
        throw ProtocolError("No telephone number to dial");
    }
    if (length >= PANEL_TELEPHONE_CAPACITY) {
        throw ProtocolError("The telephone number is longer than " +
                            std::to_string(PANEL_TELEPHONE_CAPACITY - 1) + " characters");
    }
    const std::string_view number(telephone, static_cast<std::size_t>(length));
    // The index counts from zero and the message from one: in "12X4" the X at index 2 is reported
    // as character 3.
    if (const std::size_t bad = dialstring::FirstUndialable(number);
        bad != std::string_view::npos) {
        throw ProtocolError(
            "The telephone number may hold only digits, '*', '#', ',', 'W', 'P' and a "
            "leading '+'; character " +
            std::to_string(bad + 1) + " cannot be dialled");
    }
    return number;
}

CModem::CModem() : CModem(std::make_unique<CKESTOComms_Wrapper>(), platform::ModuleClock()) {}

CModem::CModem(std::unique_ptr<ICommsLayer> transport, platform::Clock& clock)
    : transport_(std::move(transport)), clock_(clock) {}

CModem::~CModem() = default;

bool CModem::Pause(Milliseconds duration) {
    return clock_.Pause(duration, interrupt_);
}

void CModem::Report(const PanelConnectionParams* params, const std::string& text) const {
    if (params->progress != nullptr) {
        params->progress(text.c_str());
    }
}

void CModem::Escape() {
    // The guard times are never cut short: the modem would not take the commands.
    transport_->Write(kEscape, 3, kCommandThird, 0);
    clock_.Pause(kEscapePause);
}

void CModem::HangUp() {
    transport_->Write(kHangUp, 5, kCommandThird, 0);
    clock_.Pause(kHangUpPause);
}

bool CModem::Dial(const PanelConnectionParams* params, int32_t mode) {
    if (params == nullptr) {
        throw ProtocolError("No connection parameters to dial with");
    }
    const std::string_view number = DialableTelephone(params->telephone, params->telephoneLength);
    // For 5551234 the command is 4 + 7 + 2 = 13 characters, and the last Write must report all 13
    // for Dial to succeed.
    command_ = "ATDT";
    command_.append(number);
    command_.append("\r\n");
    const std::string shown(number);

    if (transport_->Connect(params->port, params->baudRate, params->slowLink, mode) != 0) {
        return false;
    }
    Report(params, "Resetting Modem...");
    // Escape has to come before HangUp: a modem still in data mode would send ATH down the line as
    // data instead of obeying it.
    Escape();
    Report(params, "Hanging Up...");
    HangUp();

    const auto length = static_cast<int32_t>(command_.size());
    if (params->doubleDialRings > 0) {
        Report(params, "Dialing (with fax defeat) " + shown);
        transport_->Write(command_.data(), length, length, 0);
        // The pause grows with the ring count, so 2 rings give 7000 ms before this first call is
        // dropped and the number is dialled again below.
        if (!Pause(kRingPause * params->doubleDialRings)) {
            return false;
        }
        Report(params, "Resetting Modem...");
        Escape();
        Report(params, "Hanging Up...");
        HangUp();
    }
    transport_->Purge();
    if (!Pause(kBeforeDialPause)) {
        return false;
    }
    Report(params, "Dialing " + shown);
    return transport_->Write(command_.data(), length, length, 0) == length;
}

}  // namespace corvane::protocol
