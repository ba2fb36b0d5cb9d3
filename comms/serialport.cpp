/*
 * Drives one serial line: opens and locks the device, sets it to raw 8-bit traffic at a listed
 * rate, and moves bytes under time-outs. Open saves the line's settings, Configure builds on that
 * copy, and Close puts it back. Transfers wait in PollFor and answer the number of bytes moved, so
 * a time-out or an error shows only as a short count. Read and ReadFrame share one loop,
 * ReadUntil, and differ in the function that tells it how many bytes are wanted.
 */
#include "comms/serialport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>

#include "abi/commsapi.h"

namespace corvane::comms {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr uint8_t kFrameStart = 0x58;
constexpr int32_t kFrameOverhead = 8;
// The length sits in bytes 3 and 4, so five bytes must be in before the size of a frame is known.
constexpr int32_t kFrameHeader = 5;

// The longest wait the port keeps: longer time-outs are held at it, so deadline arithmetic and
// poll()'s int stay in range. About 24 days, far beyond any reply.
constexpr int64_t kLongestWaitMs = std::numeric_limits<int32_t>::max();

// A USB serial adapter passes bytes on in bursts when its latency timer (16 ms by default) runs
// out, so a gap of that length between bytes of one reply is no sign of its end.
constexpr int32_t kAdapterBurstGapMs = 20;

struct RateEntry {
    int32_t rate;
    speed_t speed;
};

constexpr RateEntry kRates[] = {
    {300, B300},     {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},   {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400},
};

SteadyClock::time_point DeadlineAfter(int64_t milliseconds) {
    return SteadyClock::now() +
           std::chrono::milliseconds(std::clamp<int64_t>(milliseconds, 0, kLongestWaitMs));
}

// Never negative, because poll() takes a negative time as a wait without end. A deadline that has
// passed gives 0, a mere look.
int64_t MillisecondsUntil(SteadyClock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return std::max<int64_t>(0, left.count());
}

// poll() for one event, retried on EINTR. Answers the revents, 0 on a time-out.
short PollFor(int fd, short events, int64_t timeoutMs) {
    pollfd entry{fd, events, 0};
    // Fixed once before the loop, so that repeated signals cannot stretch the wait. It is not used
    // for a negative time-out, which waits without limit.
    const auto deadline = DeadlineAfter(timeoutMs);
    for (;;) {
        const int wait =
            timeoutMs < 0 ? -1
                          : static_cast<int>(std::min(MillisecondsUntil(deadline), kLongestWaitMs));
        const int ready = poll(&entry, 1, wait);
        if (ready > 0) {
            return entry.revents;
        }
        if (ready == 0 || errno != EINTR) {
            // A failed poll() is reported as POLLERR; callers test for the event they asked for
            // and so treat it as not ready.
            return ready == 0 ? 0 : POLLERR;
        }
    }
}

}  // namespace

CommTimeouts DefaultTimeouts() {
    return {COMMS_DEFAULT_READ_INTERVAL, COMMS_DEFAULT_READ_PER_BYTE, COMMS_DEFAULT_READ_CONSTANT,
            COMMS_DEFAULT_WRITE_PER_BYTE, COMMS_DEFAULT_WRITE_CONSTANT};
}

// Only the general failure uses `error`; the other texts follow from the status alone.
std::string OpenErrorText(OpenStatus status, const std::string& path, int error) {
    switch (status) {
        case OpenStatus::Ok:
            return {};
        case OpenStatus::NoPermission:
            return "no permission for " + path;
        case OpenStatus::Busy:
            return path + " is busy: another program is using it";
        case OpenStatus::NotFound:
            return path + " does not exist";
        case OpenStatus::NotSerial:
            return path + " is not a serial port";
        case OpenStatus::BadRate:
            return path + ": the baud rate is not supported";
        case OpenStatus::Failed:
            break;
    }
    return path + " cannot be opened: " + std::strerror(error);
}

speed_t SpeedOfRate(int32_t baudRate) {
    for (const auto& entry : kRates) {
        if (entry.rate == baudRate) {
            return entry.speed;
        }
    }
    // B0 stands for a rate outside the table, such as 14400; callers must check for it, since
    // termios takes B0 as a hang-up.
    return B0;
}

SerialPort::~SerialPort() {
    Close();
}

OpenStatus SerialPort::Open(const std::string& path, int32_t baudRate) {
    lastError_.clear();
    auto fail = [&](OpenStatus status, int error) {
        lastError_ = OpenErrorText(status, path, error);
        return status;
    };
    // The same path again only changes the rate: the descriptor, the lock, the time-outs and any
    // unread input stay.
    if (IsOpen() && path == path_) {
        const OpenStatus status = Configure(baudRate);
        return status == OpenStatus::Ok ? status : fail(status, 0);
    }
    // The old port is given up before the new path and rate are checked, so a failed switch leaves
    // no port open.
    Close();
    if (path.empty() || path.front() != '/') {
        return fail(OpenStatus::NotFound, ENOENT);
    }
    if (SpeedOfRate(baudRate) == B0) {
        return fail(OpenStatus::BadRate, 0);
    }

    // O_NONBLOCK keeps open() from waiting for a carrier signal, and O_NOCTTY keeps the line from
    // becoming the process's controlling terminal.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        switch (error) {
            case EACCES:
            case EPERM:
                return fail(OpenStatus::NoPermission, error);
            case EBUSY:
                return fail(OpenStatus::Busy, error);
            case ENOENT:
            case ENODEV:
            case ENXIO:
                return fail(OpenStatus::NotFound, error);
            default:
                return fail(OpenStatus::Failed, error);
        }
    }
    // For failures before fd_ is set: Close() would not see this descriptor, so it is closed here.
    auto give_up = [&](OpenStatus status, int error) {
        close(fd);
        return fail(status, error);
    };
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || tcgetattr(fd, &saved_) != 0) {
        return give_up(OpenStatus::NotSerial, errno);
    }
    // The advisory lock catches other openers even where TIOCEXCL does not (root).
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        return give_up(error == EWOULDBLOCK ? OpenStatus::Busy : OpenStatus::Failed, error);
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        return give_up(OpenStatus::NotSerial, errno);
    }
    // From here Close() owns the cleanup. The settings were saved above, so it can restore them.
    fd_ = fd;
    path_ = path;
    const OpenStatus status = Configure(baudRate);
    if (status != OpenStatus::Ok) {
        Close();
        return fail(status, errno);
    }
    // Reads wait in poll(); the descriptor itself blocks so a caller of the raw handle can too.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    // Drops bytes left from before the open, so the first reply is not mixed with old input.
    tcflush(fd_, TCIOFLUSH);
    timeouts_ = DefaultTimeouts();
    return OpenStatus::Ok;
}

OpenStatus SerialPort::Configure(int32_t baudRate) {
    const speed_t speed = SpeedOfRate(baudRate);
    if (speed == B0) {
        return OpenStatus::BadRate;
    }
    // Starts from the saved settings each time, so changes from an earlier rate do not pile up.
    termios settings = saved_;
    cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | CRTSCTS);
    // CLOCAL ignores the modem control lines, so a device that does not raise carrier still works.
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with what is there; the waiting is left to poll().
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, speed) != 0 || cfsetospeed(&settings, speed) != 0 ||
        tcsetattr(fd_, TCSANOW, &settings) != 0) {
        return OpenStatus::Failed;
    }
    baudRate_ = baudRate;
    return OpenStatus::Ok;
}

void SerialPort::Close() {
    if (fd_ < 0) {
        return;
    }
    // Must come before close(), which also releases the advisory lock.
    tcsetattr(fd_, TCSANOW, &saved_);
    ioctl(fd_, TIOCNXCL);
    close(fd_);
    fd_ = -1;
    path_.clear();
    baudRate_ = 0;
}

int32_t SerialPort::MinimumIntervalMs() const {
    // Two characters of ten bits each, rounded up, and the gap an adapter leaves between bursts.
    const int32_t twoCharacters = baudRate_ > 0 ? (20000 + baudRate_ - 1) / baudRate_ : 0;
    return twoCharacters + kAdapterBurstGapMs;
}

int32_t SerialPort::Write(const void* data, int32_t length) {
    if (fd_ < 0 || data == nullptr || length <= 0) {
        return 0;
    }
    // Computed in 64 bits, since time per byte multiplied by length can exceed 32. A total of 0
    // means no limit.
    const int64_t total = int64_t{timeouts_.writePerByte} * length + timeouts_.writeConstant;
    const auto deadline = DeadlineAfter(total);
    const auto* bytes = static_cast<const uint8_t*>(data);
    int32_t written = 0;
    while (written < length) {
        const int64_t wait = total > 0 ? MillisecondsUntil(deadline) : -1;
        const short events = PollFor(fd_, POLLOUT, wait);
        if ((events & POLLOUT) == 0) {
            break;
        }
        const ssize_t n = write(fd_, bytes + written, static_cast<size_t>(length - written));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            break;
        }
        written += static_cast<int32_t>(n);
    }
    return written;
}

template <class Wanted>
int32_t SerialPort::ReadUntil(uint8_t* buffer, int32_t max, Wanted wanted, bool frameWise) {
    if (fd_ < 0 || buffer == nullptr || max <= 0) {
        return 0;
    }
    const CommTimeouts& t = timeouts_;
    const bool at_once = t.readInterval == kReadAtOnce && t.readPerByte == 0 && t.readConstant == 0;
    const int64_t total = int64_t{t.readPerByte} * max + t.readConstant;
    const bool has_total = !at_once && (t.readPerByte > 0 || t.readConstant > 0);
    // A positive interval is raised to the shortest gap the line can keep; otherwise gaps do not
    // end a read.
    const int64_t interval =
        t.readInterval > 0 ? std::max<int64_t>(t.readInterval, MinimumIntervalMs()) : 0;
    const auto deadline = DeadlineAfter(total);

    int32_t got = 0;
    // `wanted` is asked again on each round because its answer can change as bytes arrive. With
    // neither a total nor an interval the loop waits without limit.
    while (got < wanted(buffer, got)) {
        int64_t wait = -1;
        if (at_once) {
            wait = 0;
        } else {
            if (has_total) {
                wait = MillisecondsUntil(deadline);
            }
            // A frame whose length is known is not over until it is whole: a gap inside it
            // (a stalled sender, a loaded host) ends it only at the total time-out.
            const bool insideFrame = frameWise && has_total && got > 0 && buffer[0] == kFrameStart;
            // The interval counts only after the first byte; until then just the total limits the
            // wait. Without a total it applies inside a frame too, or a cut-off frame would never
            // end.
            if (interval > 0 && got > 0 && !insideFrame) {
                wait = wait < 0 ? interval : std::min(wait, interval);
            }
        }
        const short events = PollFor(fd_, POLLIN, wait);
        if ((events & POLLIN) == 0) {
            break;  // time-out, or the peer is gone
        }
        const ssize_t n = read(fd_, buffer + got, static_cast<size_t>(wanted(buffer, got) - got));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<int32_t>(n);
    }
    return got;
}

int32_t SerialPort::Read(uint8_t* buffer, int32_t max) {
    return ReadUntil(
        buffer, max, [max](const uint8_t*, int32_t) { return max; }, false);
}

int32_t SerialPort::ReadFrame(uint8_t* buffer, int32_t max) {
    return ReadUntil(
        buffer, max,
        [max](const uint8_t* bytes, int32_t got) {
            if (got < kFrameHeader) {
                // Ask for the header first so that bytes of a following frame stay unread.
                return std::min(max, kFrameHeader);
            }
            if (bytes[0] != kFrameStart) {
                // Without the start byte there is no length to trust, so the read goes on like a
                // plain one, up to `max` or a time-out.
                return max;
            }
            // The length is big-endian: bytes 0x01 and 0x02 give 258, and with the overhead a
            // frame of 266 bytes. A smaller buffer cuts it short, and the rest stays unread.
            const int32_t frame = (bytes[3] << 8 | bytes[4]) + kFrameOverhead;
            return std::min(max, frame);
        },
        true);
}

void SerialPort::Purge() {
    if (fd_ >= 0) {
        // Drops received bytes only; output still being sent is left alone.
        tcflush(fd_, TCIFLUSH);
    }
}

bool SerialPort::WaitForInput(int32_t timeoutMs) {
    if (fd_ < 0) {
        return false;
    }
    // A hung-up line reports itself readable, but nothing is there to read.
    const short events = PollFor(fd_, POLLIN, std::max(0, timeoutMs));
    return (events & POLLIN) != 0 && (events & (POLLHUP | POLLERR)) == 0;
}

}  // namespace corvane::comms
