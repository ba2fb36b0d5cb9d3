// The exported functions of Comms.so: one process-wide port behind a mutex.
#include <cstring>
#include <mutex>
#include <string>

#include "abi/commsapi.h"
#include "abi/moduleexport.h"
#include "comms/serialport.h"

namespace {

using corvane::comms::CommTimeouts;
using corvane::comms::kReadAtOnce;
using corvane::comms::OpenStatus;
using corvane::comms::SerialPort;

// The state shared by all exports. The other fields may be touched only while the mutex is held,
// which Locked takes care of.
struct Transport {
    std::mutex mutex;
    SerialPort port;
    std::string lastError;
    int attachCount = 0;
};

Transport& TheTransport() {
    // Built on first use, inside the try block of Locked, so a failure to build it also ends in
    // the fallback.
    static Transport transport;
    return transport;
}

int32_t ConnectResult(OpenStatus status) {
    switch (status) {
        case OpenStatus::Ok:
            return COMMS_CONNECT_OK;
        case OpenStatus::NoPermission:
            return COMMS_CONNECT_NO_PERMISSION;
        case OpenStatus::Busy:
            return COMMS_CONNECT_BUSY;
        case OpenStatus::NotFound:
            return COMMS_CONNECT_NOT_FOUND;
        case OpenStatus::NotSerial:
            return COMMS_CONNECT_NOT_SERIAL;
        case OpenStatus::BadRate:
            return COMMS_CONNECT_BAD_RATE;
        case OpenStatus::Failed:
            // Leaves the switch for the general failure code, which also covers a status outside
            // the enumeration.
            break;
    }
    return COMMS_CONNECT_FAILED;
}

// Runs `body` on the locked transport; a failure inside answers `fallback`.
template <class Result, class Body>
Result Locked(Result fallback, Body body) noexcept {
    // No exception may cross the exported boundary, hence the catch-all. The lock is held for the
    // whole body, waits included, so calls from other threads queue behind it. The mutex is not
    // recursive: a body must never call another export.
    try {
        Transport& transport = TheTransport();
        std::lock_guard lock(transport.mutex);
        return body(transport);
    } catch (...) {
        return fallback;
    }
}

}  // namespace

// Counts one more user of the module; answers 1, or 0 if that failed.
CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    return Locked(int32_t{0}, [](Transport& t) {
        ++t.attachCount;
        return int32_t{1};
    });
}

CORVANE_EXPORT void ModuleDetach() noexcept {
    Locked(0, [](Transport& t) {
        // Only the last user closes the port: after two attaches the first detach leaves it open.
        // A surplus detach is held at 0, so that the next attach counts as 1 again.
        if (--t.attachCount <= 0) {
            t.attachCount = 0;
            t.port.Close();
        }
        return 0;
    });
}

CORVANE_EXPORT int32_t Connect(const char* port, int32_t baudRate, uint8_t /*slowLink*/,
                               int32_t /*mode*/) noexcept {
    return Locked(int32_t{COMMS_CONNECT_FAILED}, [&](Transport& t) {
        // A null name becomes an empty path, which Open answers with NotFound.
        const OpenStatus status = t.port.Open(port != nullptr ? port : "", baudRate);
        t.lastError = t.port.LastError();
        return ConnectResult(status);
    });
}

// Answers 1 even when no port was open, as closing a closed port does nothing.
CORVANE_EXPORT int32_t Disconnect() noexcept {
    return Locked(int32_t{1}, [](Transport& t) {
        t.port.Close();
        return int32_t{1};
    });
}

// Answers the number of bytes written, which is below `length` after a time-out or an error, and 0
// for a closed port, null data or a length that is not positive.
CORVANE_EXPORT int32_t Write(const void* data, int32_t length, int32_t /*third*/,
                             uint8_t /*fourth*/) noexcept {
    return Locked(int32_t{0}, [&](Transport& t) { return t.port.Write(data, length); });
}

CORVANE_EXPORT int32_t Read(void* buffer, int32_t max, int32_t* count) noexcept {
    const int32_t got = Locked(
        int32_t{0}, [&](Transport& t) { return t.port.Read(static_cast<uint8_t*>(buffer), max); });
    // Set outside the lock from the final result, so the caller gets a 0 here even when the read
    // failed with an exception.
    if (count != nullptr) {
        *count = got;
    }
    return got;
}

// Bound by the callers but never called; reads like Read.
CORVANE_EXPORT int32_t ReadV90(void* buffer, int32_t max, int32_t* count) noexcept {
    return Read(buffer, max, count);
}

CORVANE_EXPORT void Purge() noexcept {
    Locked(0, [](Transport& t) {
        t.port.Purge();
        return 0;
    });
}

// Answers 1 when input is waiting, 0 when none came in time or the line hung up, and -1 when the
// port is closed or the call failed.
CORVANE_EXPORT int32_t WaitForRXCHAR(int32_t /*a*/, int32_t /*b*/, int32_t timeout) noexcept {
    return Locked(int32_t{-1}, [&](Transport& t) {
        if (!t.port.IsOpen()) {
            return int32_t{-1};
        }
        return t.port.WaitForInput(timeout) ? int32_t{1} : int32_t{0};
    });
}

// Looks for no particular character: any input satisfies it, as with WaitForRXCHAR.
CORVANE_EXPORT int32_t WaitForSTXCHAR(int32_t a, int32_t b, int32_t timeout) noexcept {
    return WaitForRXCHAR(a, b, timeout);
}

CORVANE_EXPORT int32_t SetCommTimeoutsA(int32_t readInterval, int32_t readPerByte,
                                        int32_t readConstant, int32_t writePerByte,
                                        int32_t writeConstant) noexcept {
    const CommTimeouts timeouts{readInterval, readPerByte, readConstant, writePerByte,
                                writeConstant};
    // The read interval may go down to kReadAtOnce, its special value; the other times may not be
    // negative. A refused set changes nothing.
    if (readInterval < kReadAtOnce || readPerByte < 0 || readConstant < 0 || writePerByte < 0 ||
        writeConstant < 0) {
        return 0;
    }
    // Opening another path puts the default time-outs back, so callers set theirs after Connect.
    return Locked(int32_t{0}, [&](Transport& t) {
        t.port.SetTimeouts(timeouts);
        return int32_t{1};
    });
}

// Fills the handle even for a closed port; the result tells whether it belongs to an open one.
CORVANE_EXPORT int32_t GetPortHandle(intptr_t* handle) noexcept {
    return Locked(int32_t{0}, [&](Transport& t) {
        if (handle != nullptr) {
            *handle = t.port.Descriptor();
        }
        return t.port.IsOpen() ? int32_t{1} : int32_t{0};
    });
}

CORVANE_EXPORT void ReadModemResponse(char* buffer, int32_t* count, int32_t max) noexcept {
    const int32_t got = Locked(int32_t{0}, [&](Transport& t) {
        if (buffer == nullptr || max <= 0) {
            return int32_t{0};
        }
        // Keeps one byte for the terminator: a `max` of 16 reads at most 15 bytes. With a `max` of
        // 1 nothing is read and the buffer becomes an empty string.
        const int32_t n = t.port.Read(reinterpret_cast<uint8_t*>(buffer), max - 1);
        buffer[n] = '\0';
        return n;
    });
    if (count != nullptr) {
        *count = got;
    }
}

// Stops at the end of one frame, unlike Read, which goes on until `max` or a time-out. Here the
// count comes before the maximum.
CORVANE_EXPORT void ReadVelaSeriesPanelResponse(uint8_t* buffer, int32_t* count,
                                                int32_t max) noexcept {
    const int32_t got =
        Locked(int32_t{0}, [&](Transport& t) { return t.port.ReadFrame(buffer, max); });
    if (count != nullptr) {
        *count = got;
    }
}

// Only Connect sets this text; failed reads and writes leave it as it was.
CORVANE_EXPORT const char* CommsLastErrorText() noexcept {
    return Locked(static_cast<const char*>(""), [](Transport& t) { return t.lastError.c_str(); });
}

// The exports keep the types that the callers bind them with.
[[maybe_unused]] constexpr CommsConnectFn kConnectType = &Connect;
// Each of these constants stops the build if an export's signature drifts from the function type
// its callers use.
[[maybe_unused]] constexpr CommsDisconnectFn kDisconnectType = &Disconnect;
[[maybe_unused]] constexpr CommsWriteFn kWriteType = &Write;
[[maybe_unused]] constexpr CommsReadFn kReadType = &Read;
[[maybe_unused]] constexpr CommsReadFn kReadV90Type = &ReadV90;
[[maybe_unused]] constexpr CommsPurgeFn kPurgeType = &Purge;
[[maybe_unused]] constexpr CommsWaitFn kWaitForRXCHARType = &WaitForRXCHAR;
[[maybe_unused]] constexpr CommsWaitFn kWaitForSTXCHARType = &WaitForSTXCHAR;
[[maybe_unused]] constexpr CommsSetTimeoutsFn kSetCommTimeoutsAType = &SetCommTimeoutsA;
[[maybe_unused]] constexpr CommsGetPortHandleFn kGetPortHandleType = &GetPortHandle;
[[maybe_unused]] constexpr CommsReadModemResponseFn kReadModemResponseType = &ReadModemResponse;
[[maybe_unused]] constexpr CommsReadPanelResponseFn kReadVelaSeriesPanelResponseType =
    &ReadVelaSeriesPanelResponse;
[[maybe_unused]] constexpr CommsLastErrorTextFn kCommsLastErrorTextType = &CommsLastErrorText;
