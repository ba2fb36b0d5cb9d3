// The protocol libraries' view of a port. The transport module's wrapper implements it, and tests
// put a scripted fake in its place.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::protocol {

// Time-outs in ms: read interval, read per byte, read constant, write per byte, write constant.
struct CommTimeouts {
    int32_t readInterval = 0;
    int32_t readPerByte = 0;
    int32_t readConstant = 0;
    int32_t writePerByte = 0;
    int32_t writeConstant = 0;
};

class ICommsLayer {
public:
    // 0 when the port is open.
    virtual int32_t Connect(const char* port, int32_t baudRate, uint8_t slowLink, int32_t mode) = 0;
    virtual bool Disconnect() = 0;
    // The number of bytes written.
    virtual int32_t Write(const void* data, int32_t length, int32_t third, uint8_t fourth) = 0;
    // Stores the count of bytes received (0 when none came in time).
    virtual int32_t Read(void* buffer, int32_t max, int32_t* count) = 0;
    // Discards received bytes; never raises.
    virtual void Purge() = 0;
    // A result of 0 or less: nothing arrived within `timeout` ms.
    virtual int32_t WaitForRXCHAR(int32_t a, int32_t b, int32_t timeout) = 0;
    virtual int32_t WaitForSTXCHAR(int32_t a, int32_t b, int32_t timeout) = 0;
    virtual bool SetCommTimeouts(CommTimeouts timeouts) = 0;
    // Stores the open port's descriptor.
    virtual int32_t GetPortHandle(intptr_t* handle) = 0;
    virtual ~ICommsLayer() = default;

    // The modem's text answer, NUL-terminated in the caller's cleared buffer.
    virtual void ReadModemResponse(char* buffer, int32_t* count, int32_t max) = 0;
    // One panel reply frame, or what of it came, at most `max` bytes.
    virtual void ReadVelaSeriesPanelResponse(uint8_t* buffer, int32_t* count, int32_t max) = 0;
    // Why the last Connect failed, when the transport can tell; empty otherwise.
    virtual std::string ConnectErrorText() const { return {}; }
};

}  // namespace corvane::protocol
