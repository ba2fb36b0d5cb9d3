// The export set of QORM350. Every export is noexcept: an error that passes out of an operation
// is kept for QorGetLastErrorText and the export answers its failure value.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "abi/moduleexport.h"
#include "abi/protocol.h"
#include "protocol/exportguard.h"
#include "protocol/kestocommswrapper.h"
#include "protocol/modem.h"
#include "protocol/qorm350/blocktransfer.h"
#include "protocol/qorm350/connection.h"
#include "protocol/qorm350/m350library.h"
#include "protocol/qorm350/operations.h"
#include "protocol/qorm350/statusbits.h"
#include "protocol/textframe.h"

namespace {

using corvane::protocol::m350::M350Library;
using corvane::protocol::m350::PanelMode;
namespace m350 = corvane::protocol::m350;

using Instance = corvane::protocol::ModuleInstance<M350Library>;

// The one instance the exports share. A function-local static is built on the first call, and the
// language runs that construction once even when several threads arrive together.
Instance& TheInstance() {
    static Instance instance;
    return instance;
}

M350Library* Library() {
    // Null when no library is attached, so code that does not go through Guarded has to test the
    // pointer.
    return TheInstance().Get();
}

// Runs `body(library)` with the last error cleared; without a library answers `failure`.
template <class Result, class Body>
Result Guarded(Result failure, Body&& body) noexcept {
    // Result is deduced from `failure` alone, so callers write uint8_t{0} or int32_t{...}; a plain
    // 0 would deduce int.
    return corvane::protocol::GuardedCall(Library(), failure, "QORM350", std::forward<Body>(body));
}

uint8_t Flag(bool value) {
    return value ? 1 : 0;
}

uint8_t ModeCommand(PanelMode mode) noexcept {
    return Guarded(uint8_t{0},
                   [mode](M350Library& library) { return Flag(SendModeCommand(library, mode)); });
}

}  // namespace

CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    // The library takes over the transport and the modem through their unique_ptrs, while the
    // lambda leaves the moment of building to Attach.
    return TheInstance().Attach([] {
        return std::make_unique<M350Library>(
            std::make_unique<corvane::protocol::CKESTOComms_Wrapper>(),
            std::make_unique<corvane::protocol::CModem>(), corvane::platform::ModuleClock());
    });
}

CORVANE_EXPORT void ModuleDetach() noexcept {
    TheInstance().Detach();
}

CORVANE_EXPORT int32_t QorGetLastErrorText(char* buffer, int32_t size) noexcept {
    // Asks the instance directly, because Guarded would clear the very text that is being fetched.
    return TheInstance().CopyLastError(buffer, size);
}

CORVANE_EXPORT void AbortConnect() noexcept {
    // Does not use Guarded, so raising the abort does not clear the last error. Without a library
    // the call does nothing.
    if (M350Library* library = Library()) {
        library->ConnectAbort().Raise();
    }
}

// ---- Text frame CRC ----

CORVANE_EXPORT char* GenerateCRC(const char* text, int32_t length, char* out) noexcept {
    // Needs no library, so it works before ModuleAttach too. A null `out` is handed back as null;
    // otherwise `out` must have room for three bytes, the two characters and the terminator.
    if (out == nullptr) {
        return out;
    }
    // A null text or a length of zero or less counts as empty data, which keeps a negative length
    // from turning into a huge size_t.
    const std::string_view data = text != nullptr && length > 0
                                      ? std::string_view(text, static_cast<std::size_t>(length))
                                      : std::string_view();
    const std::string crc = corvane::protocol::CrcText(corvane::protocol::Crc8Maxim(data));
    out[0] = crc[0];
    out[1] = crc[1];
    out[2] = '\0';
    return out;
}

CORVANE_EXPORT uint8_t CheckCRC(const char* text, int32_t length, const char* crc) noexcept {
    if (crc == nullptr) {
        return 0;
    }
    char expected[3];
    GenerateCRC(text, length, expected);
    // Characters are compared as they stand, so `crc` has to use the same letter case as CrcText.
    // Only two characters are looked at; what follows them does not matter.
    return Flag(crc[0] == expected[0] && crc[1] == expected[1]);
}

// ---- Connection ----

CORVANE_EXPORT int32_t ConnectPanel(const PanelConnectionParams* params) noexcept {
    return Guarded(int32_t{PANEL_CONNECT_PORT_FAILED}, [params](M350Library& library) {
        if (params == nullptr) {
            return int32_t{PANEL_CONNECT_PORT_FAILED};
        }
        return m350::ConnectPanel(library, *params);
    });
}

CORVANE_EXPORT void ConnectedToPanel(int32_t /*ignored*/) noexcept {
    if (M350Library* library = Library()) {
        m350::ConnectedToPanel(*library);
    }
}

CORVANE_EXPORT int32_t IsNuboExtended(int32_t /*ignored*/) noexcept {
    return 0;
}

CORVANE_EXPORT int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                    KeepAliveHandle** keepAlive) noexcept {
    return Guarded(int32_t{m350::kAuthNotSent}, [&](M350Library& library) {
        return m350::Authenticate(library, downloadCode, installerCode, keepAlive);
    });
}

CORVANE_EXPORT uint8_t DisconnectPanel(uint8_t hangUp) noexcept {
    return Guarded(uint8_t{0}, [hangUp](M350Library& library) {
        return Flag(m350::DisconnectPanel(library, hangUp != 0));
    });
}

// ---- Mode commands ----

CORVANE_EXPORT uint8_t EnableUploading() noexcept {
    // No ModeScope stands behind this export: closing the mode with DisableUploading is left to
    // the caller, and EnableDownloading is paired with DisableDownloading in the same way.
    return ModeCommand(PanelMode::EnableUploading);
}

CORVANE_EXPORT uint8_t DisableUploading() noexcept {
    return ModeCommand(PanelMode::DisableUploading);
}

CORVANE_EXPORT uint8_t EnableDownloading() noexcept {
    return ModeCommand(PanelMode::EnableDownloading);
}

CORVANE_EXPORT uint8_t DisableDownloading() noexcept {
    return ModeCommand(PanelMode::DisableDownloading);
}

// ---- Identity, clock, destination, status ----

CORVANE_EXPORT uint8_t GetPanelID(char* identity) noexcept {
    return Guarded(uint8_t{0}, [identity](M350Library& library) {
        // The m350 qualifier is needed here: this export has the same name as the operation it
        // calls.
        return Flag(m350::GetPanelID(library, identity));
    });
}

CORVANE_EXPORT uint8_t GetPanelDateTime(PanelDateTime* clock) noexcept {
    return Guarded(uint8_t{0}, [clock](M350Library& library) {
        // The null test comes first because the operation takes a reference; && keeps a null
        // pointer from being dereferenced.
        return Flag(clock != nullptr && m350::GetPanelDateTime(library, *clock));
    });
}

CORVANE_EXPORT uint8_t SetPanelDateTime(const PanelDateTime* clock) noexcept {
    return Guarded(uint8_t{0}, [clock](M350Library& library) {
        return Flag(clock != nullptr && m350::SetPanelDateTime(library, *clock));
    });
}

CORVANE_EXPORT uint8_t SetupNUBODestination(const char* imei) noexcept {
    return Guarded(uint8_t{0}, [imei](M350Library& library) {
        return Flag(m350::SetupNUBODestination(library, imei));
    });
}

// `out` is read before it is written: it must already hold a terminated text, if only an empty
// one, and have room for the four digits and a new terminator. G08 with the bits 1111000000000000
// becomes G08F000.
CORVANE_EXPORT void EncodePanelStatus(const char* bits, int32_t /*length*/, char* out) noexcept {
    if (out == nullptr) {
        return;
    }
    // Reads at most 16 characters and stops at a terminator; null counts as an empty text and
    // encodes as 0000.
    const std::string_view text = bits != nullptr
                                      ? std::string_view(bits, strnlen(bits, m350::kStatusBits))
                                      : std::string_view();
    const std::string digits = m350::EncodeStatusBits(text);
    // Appended behind the caller's text, then every letter of it upper-cased.
    char* end = out + std::strlen(out);
    std::memcpy(end, digits.data(), digits.size());
    // The copy has overwritten the old terminator, and the loop below runs until it finds one.
    end[digits.size()] = '\0';
    for (char* c = out; *c != '\0'; ++c) {
        if (*c >= 'a' && *c <= 'z') {
            *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
}

CORVANE_EXPORT void DecodePanelStatus(char* digits, int32_t count, char* bits) noexcept {
    if (digits == nullptr || bits == nullptr) {
        return;
    }
    // Exactly `count` characters are taken, without a stop at a terminator, and `bits` needs room
    // for 4 x count characters; no terminator is added. A count of zero or less does nothing.
    for (int32_t i = 0; i < count; ++i) {
        char& digit = digits[i];
        // The caller's own text is changed here: it comes back in upper case, including letters
        // beyond F.
        if (digit >= 'a' && digit <= 'z') {
            digit = static_cast<char>(digit - 'a' + 'A');
        }
        // A character that is no hexadecimal digit leaves its group as the caller had it.
        if (const auto group = m350::DigitBits(digit)) {
            // Digit i fills positions 4i to 4i + 3, so an A at index 2 puts 1010 into positions 8
            // to 11.
            std::memcpy(bits + 4 * i, group->data(), group->size());
        }
    }
}

CORVANE_EXPORT uint8_t GetPanelStatus(char* bits) noexcept {
    return Guarded(uint8_t{0}, [bits](M350Library& library) {
        return Flag(m350::GetPanelStatus(library, bits));
    });
}

CORVANE_EXPORT uint8_t SetPanelStatus(const char* bits) noexcept {
    return Guarded(uint8_t{0}, [bits](M350Library& library) {
        return Flag(m350::SetPanelStatus(library, bits));
    });
}

CORVANE_EXPORT uint8_t GetZoneStatus(char* zoneStatus) noexcept {
    return Guarded(uint8_t{0}, [zoneStatus](M350Library& library) {
        return Flag(m350::GetZoneStatus(library, zoneStatus));
    });
}

// ---- EEPROM blocks ----

CORVANE_EXPORT uint8_t RawEEPROMRead(uint8_t* image, int32_t start, int32_t end, int32_t retries,
                                     ProgressCallback progress, int32_t /*reserved*/) noexcept {
    return Guarded(uint8_t{0}, [&](M350Library& library) {
        return Flag(m350::ReadBlocks(library, image, start, end, retries, progress));
    });
}

CORVANE_EXPORT uint8_t RawEEPROMWrite(const uint8_t* image, int32_t start, int32_t end,
                                      int32_t retries, ProgressCallback progress) noexcept {
    return Guarded(uint8_t{0}, [&](M350Library& library) {
        return Flag(m350::WriteBlocks(library, image, start, end, retries, progress));
    });
}

// Each export has the type its callers bind (noexcept aside).
static_assert(std::is_convertible_v<decltype(&ConnectPanel), ConnectPanelFn>);
// is_convertible and not is_same, because since C++17 a pointer to a noexcept function is a type
// of its own, which converts to the plain pointer type.
static_assert(std::is_convertible_v<decltype(&Authenticate), AuthenticateFn>);
static_assert(std::is_convertible_v<decltype(&ConnectedToPanel), ConnectedToPanelFn>);
static_assert(std::is_convertible_v<decltype(&DisconnectPanel), DisconnectPanelFn>);
static_assert(std::is_convertible_v<decltype(&GenerateCRC), M350GenerateCRCFn>);
static_assert(std::is_convertible_v<decltype(&CheckCRC), M350CheckCRCFn>);
static_assert(std::is_convertible_v<decltype(&IsNuboExtended), IsNuboExtendedFn>);
// One check for the four mode exports, which have the same signature; a change to one has to be
// made to all.
static_assert(std::is_convertible_v<decltype(&EnableUploading), M350ModeCommandFn>);
static_assert(std::is_convertible_v<decltype(&GetPanelID), GetPanelIDFn>);
static_assert(std::is_convertible_v<decltype(&GetPanelDateTime), GetPanelDateTimeFn>);
static_assert(std::is_convertible_v<decltype(&SetPanelDateTime), SetPanelDateTimeFn>);
static_assert(std::is_convertible_v<decltype(&SetupNUBODestination), SetupNUBODestinationFn>);
static_assert(std::is_convertible_v<decltype(&EncodePanelStatus), EncodePanelStatusFn>);
static_assert(std::is_convertible_v<decltype(&DecodePanelStatus), DecodePanelStatusFn>);
static_assert(std::is_convertible_v<decltype(&GetPanelStatus), GetPanelStatusFn>);
static_assert(std::is_convertible_v<decltype(&SetPanelStatus), SetPanelStatusFn>);
static_assert(std::is_convertible_v<decltype(&GetZoneStatus), GetZoneStatusFn>);
static_assert(std::is_convertible_v<decltype(&RawEEPROMRead), RawEEPROMReadFn>);
static_assert(std::is_convertible_v<decltype(&RawEEPROMWrite), RawEEPROMWriteFn>);
