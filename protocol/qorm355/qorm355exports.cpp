// The export set of QORM355. Every export is noexcept: an error that passes out of an operation
// is kept for QorGetLastErrorText and the export answers its failure value.
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "abi/moduleexport.h"
#include "abi/protocol.h"
#include "protocol/exportguard.h"
#include "protocol/kestocommswrapper.h"
#include "protocol/protocolerror.h"
#include "protocol/qorm355/m355operations.h"
#include "protocol/qorm355/m355session.h"

namespace {

using corvane::protocol::m355::M355Session;
namespace m355 = corvane::protocol::m355;

using Instance = corvane::protocol::ModuleInstance<M355Session>;

// Built on the first call, so no other static object's initialisation order matters.
Instance& TheInstance() {
    static Instance instance;
    return instance;
}

// May be null, as ConnectedToPanel's test allows for; fetch it anew in each export instead of
// keeping it.
M355Session* Session() {
    return TheInstance().Get();
}

// Result is deduced from `failure`, so that argument also fixes the export's return type. Anything
// that can throw belongs inside `body`: an exception leaving a noexcept function ends the process.
template <class Result, class Body>
Result Guarded(Result failure, Body&& body) noexcept {
    return corvane::protocol::GuardedCall(Session(), failure, "QORM355", std::forward<Body>(body));
}

uint8_t Flag(bool value) {
    return value ? 1 : 0;
}

// The status exports take the record through the character pointer of their shared types.
PanelStatusM355& StatusRecord(char* status) {
    // Call this inside a Guarded body, as the status exports do, so that a null record becomes a
    // failure value with this text.
    if (status == nullptr) {
        throw corvane::protocol::ProtocolError("No status record was given");
    }
    // Nothing here can check the size, so the caller's pointer must lead to a whole, suitably
    // aligned PanelStatusM355.
    return *reinterpret_cast<PanelStatusM355*>(status);
}

// The cast only reuses the null check above; the record goes back out as const and is not written
// to.
const PanelStatusM355& StatusRecord(const char* status) {
    return StatusRecord(const_cast<char*>(status));
}

}  // namespace

// Attach, detach and the error text go to the instance directly, since Guarded works on a session.
// The new session owns its transport but only refers to the clock, which must therefore outlive
// it.
CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    return TheInstance().Attach([] {
        return std::make_unique<M355Session>(
            std::make_unique<corvane::protocol::CKESTOComms_Wrapper>(),
            corvane::platform::ModuleClock());
    });
}

// The keep-alive handle lies inside the session, so callers must not use it once the session is
// gone. The session's destructor waits for the keep-alive thread to end.
CORVANE_EXPORT void ModuleDetach() noexcept {
    TheInstance().Detach();
}

CORVANE_EXPORT int32_t QorGetLastErrorText(char* buffer, int32_t size) noexcept {
    return TheInstance().CopyLastError(buffer, size);
}

// ---- Connection ----

CORVANE_EXPORT int32_t ConnectPanel(const PanelConnectionParams* params) noexcept {
    // int32_t{...} makes Result an int32_t whatever type the constant has, and both returns in the
    // body must agree with it. Null parameters give the same value as a port that does not open,
    // but without raising an error text.
    return Guarded(int32_t{PANEL_CONNECT_PORT_FAILED}, [params](M355Session& session) {
        if (params == nullptr) {
            return int32_t{PANEL_CONNECT_PORT_FAILED};
        }
        return m355::ConnectPanel(session, *params);
    });
}

// Call it after every successful Authenticate: starting the keep-alive thread clears the
// permission again, so an earlier call has no lasting effect. With no session it does nothing.
CORVANE_EXPORT void ConnectedToPanel(int32_t /*ignored*/) noexcept {
    if (M355Session* session = Session()) {
        m355::ConnectedToPanel(*session);
    }
}

CORVANE_EXPORT int32_t Authenticate(const char* code1, const char* code2,
                                    KeepAliveHandle** keepAlive) noexcept {
    // An error raised on the way also comes back as PANEL_AUTH_NO_REPLY, so only the error text
    // tells it from a silent panel.
    return Guarded(int32_t{PANEL_AUTH_NO_REPLY}, [&](M355Session& session) {
        return m355::Authenticate(session, code1, code2, keepAlive);
    });
}

CORVANE_EXPORT uint8_t DisconnectPanel(uint8_t /*hangUp: no modem on this link*/) noexcept {
    // A 0 does not mean that the link is still open; it can also mean that only the goodbye
    // failed.
    return Guarded(uint8_t{0},
                   [](M355Session& session) { return Flag(m355::DisconnectPanel(session)); });
}

// ---- Identity, clock, status ----

CORVANE_EXPORT uint8_t GetPanelID(char* identity) noexcept {
    // No size is passed, so the caller's buffer must have room for the full 32 bytes.
    return Guarded(uint8_t{0}, [identity](M355Session& session) {
        return Flag(m355::GetPanelID(session, identity));
    });
}

CORVANE_EXPORT uint8_t GetPanelDateTime(PanelDateTime* /*clock*/) noexcept {
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void and not fit the uint8_t result.
    return Guarded(uint8_t{0}, [](M355Session&) -> uint8_t {
        throw corvane::protocol::ProtocolError("The M355 panel has no clock to read");
    });
}

CORVANE_EXPORT uint8_t SetPanelDateTime(const PanelDateTime* /*clock*/) noexcept {
    return Guarded(uint8_t{0}, [](M355Session&) -> uint8_t {
        throw corvane::protocol::ProtocolError("The M355 panel has no clock to set");
    });
}

CORVANE_EXPORT uint8_t GetPanelStatus(char* status) noexcept {
    return Guarded(uint8_t{0}, [status](M355Session& session) {
        return Flag(m355::GetPanelStatus(session, StatusRecord(status)));
    });
}

CORVANE_EXPORT uint8_t SetPanelStatus(const char* status) noexcept {
    // `status` is a const pointer here, which selects the const overload of StatusRecord.
    return Guarded(uint8_t{0}, [status](M355Session& session) {
        return Flag(m355::SetPanelStatus(session, StatusRecord(status)));
    });
}

CORVANE_EXPORT uint8_t GetZoneStatus(char* status) noexcept {
    // Takes the same record type as GetPanelStatus, so one record can serve both calls.
    return Guarded(uint8_t{0}, [status](M355Session& session) {
        return Flag(m355::GetZoneStatus(session, StatusRecord(status)));
    });
}

CORVANE_EXPORT uint8_t SetZoneStatus(const char* status) noexcept {
    return Guarded(uint8_t{0}, [status](M355Session& session) {
        return Flag(m355::SetZoneStatus(session, StatusRecord(status)));
    });
}

// ---- EEPROM ----

CORVANE_EXPORT uint8_t RawEEPROMRead(uint8_t* buffer, int32_t start, int32_t end, int32_t retries,
                                     ProgressCallback progress, int32_t bufferEntries) noexcept {
    // Buffer positions count from panel byte 0, not from `start`: reading bytes 16 to 48 fills
    // entries 32 to 95. A cancelled read returns 0, just like a failed one.
    return Guarded(uint8_t{0}, [&](M355Session& session) {
        return Flag(
            m355::ReadNibbles(session, buffer, start, end, retries, progress, bufferEntries));
    });
}

CORVANE_EXPORT uint8_t RawEEPROMWrite(const uint8_t* buffer, int32_t start, int32_t end,
                                      int32_t retries, ProgressCallback progress) noexcept {
    // Unlike the read, no buffer size comes in, so the caller must supply at least 2 * end
    // entries; an end of 130 needs 260.
    return Guarded(uint8_t{0}, [&](M355Session& session) {
        return Flag(m355::WriteNibbles(session, buffer, start, end, retries, progress));
    });
}

// Each export has the type its callers bind (noexcept aside).
static_assert(std::is_convertible_v<decltype(&ConnectPanel), ConnectPanelFn>);
// Since C++17 noexcept is part of a function's type, so a test for the same type could fail where
// this conversion holds. A changed parameter or result stops the build here rather than failing in
// a caller that binds by name.
static_assert(std::is_convertible_v<decltype(&Authenticate), AuthenticateFn>);
static_assert(std::is_convertible_v<decltype(&ConnectedToPanel), ConnectedToPanelFn>);
static_assert(std::is_convertible_v<decltype(&DisconnectPanel), DisconnectPanelFn>);
static_assert(std::is_convertible_v<decltype(&GetPanelID), GetPanelIDFn>);
static_assert(std::is_convertible_v<decltype(&GetPanelDateTime), GetPanelDateTimeFn>);
static_assert(std::is_convertible_v<decltype(&SetPanelDateTime), SetPanelDateTimeFn>);
static_assert(std::is_convertible_v<decltype(&GetPanelStatus), GetPanelStatusFn>);
static_assert(std::is_convertible_v<decltype(&SetPanelStatus), SetPanelStatusFn>);
static_assert(std::is_convertible_v<decltype(&GetZoneStatus), GetZoneStatusFn>);
static_assert(std::is_convertible_v<decltype(&SetZoneStatus), SetZoneStatusFn>);
static_assert(std::is_convertible_v<decltype(&RawEEPROMRead), RawEEPROMReadFn>);
static_assert(std::is_convertible_v<decltype(&RawEEPROMWrite), RawEEPROMWriteFn>);
