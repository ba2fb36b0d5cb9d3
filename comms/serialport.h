// One serial device opened raw and exclusively, with the read and write time-outs of a Win32 port
// carried out with poll(). Not thread-safe: its owner serialises the calls.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>

namespace corvane::comms {

struct CommTimeouts {
    int32_t readInterval = 0;
    int32_t readPerByte = 0;
    int32_t readConstant = 0;
    int32_t writePerByte = 0;
    int32_t writeConstant = 0;
};

// The time-outs of a freshly opened port.
CommTimeouts DefaultTimeouts();

// readInterval value that, with both read totals 0, makes a read answer at once.
inline constexpr int32_t kReadAtOnce = -1;

enum class OpenStatus {
    Ok,
    Failed,
    NoPermission,
    Busy,
    NotFound,
    NotSerial,
    BadRate,
};

// The user's text for a failed open of `path`; `error` is the errno behind a plain failure.
std::string OpenErrorText(OpenStatus status, const std::string& path, int error);

// The termios speed constant of a baud rate, or B0 when the rate is not supported.
speed_t SpeedOfRate(int32_t baudRate);

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens `path` at `baudRate`; on the path already open only the rate is applied again.
    OpenStatus Open(const std::string& path, int32_t baudRate);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }
    // The text of the last failed Open; empty after a good one.
    const std::string& LastError() const { return lastError_; }

    void SetTimeouts(const CommTimeouts& timeouts) { timeouts_ = timeouts; }
    const CommTimeouts& Timeouts() const { return timeouts_; }

    // Answers the number of bytes written within the write time-outs.
    int32_t Write(const void* data, int32_t length);
    // Reads up to `max` bytes under the read time-outs.
    int32_t Read(uint8_t* buffer, int32_t max);
    // Reads one panel frame (start byte 0x58, length field at offsets 3-4, L + 8 bytes), or what
    // of it comes, at most `max` bytes. Once the start byte is in, only the total time-out ends
    // the read early: a frame that arrives in bursts is read whole.
    int32_t ReadFrame(uint8_t* buffer, int32_t max);
    // Discards received bytes not yet read.
    void Purge();
    // Waits up to `timeoutMs` for received bytes; true when some are waiting.
    bool WaitForInput(int32_t timeoutMs);

private:
    // Reads until `wanted(buffer, got)` bytes are in (never more than `max`) or a time-out ends.
    // `frameWise`: the interval time-out does not end a read that holds the start of a frame.
    template <class Wanted>
    int32_t ReadUntil(uint8_t* buffer, int32_t max, Wanted wanted, bool frameWise);
    OpenStatus Configure(int32_t baudRate);
    int32_t MinimumIntervalMs() const;

    int fd_ = -1;
    std::string path_;
    std::string lastError_;
    int32_t baudRate_ = 0;
    termios saved_{};
    CommTimeouts timeouts_ = DefaultTimeouts();
};

}  // namespace corvane::comms
