// The PC's end of a simulator's pseudo-terminal, for tests: raw mode, writes, and reads that wait
// for bytes up to a time-out.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::panelsim {

class PcPort {
public:
    explicit PcPort(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd_ >= 0) {
            termios settings{};
            tcgetattr(fd_, &settings);
            cfmakeraw(&settings);
            tcsetattr(fd_, TCSANOW, &settings);
        }
    }
    ~PcPort() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    PcPort(const PcPort&) = delete;
    PcPort& operator=(const PcPort&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    bool Write(const std::vector<uint8_t>& bytes) {
        return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    bool Write(const std::string& text) {
        return Write(std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Reads until `count` bytes came, the line failed, or `timeout` passed.
    std::vector<uint8_t> Read(std::size_t count,
                              std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
        std::vector<uint8_t> got;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        failed_ = false;
        while (got.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                break;
            }
            pollfd in{fd_, POLLIN, 0};
            if (::poll(&in, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            uint8_t buffer[512];
            const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n <= 0) {
                failed_ = true;
                break;
            }
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }
    std::string ReadText(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
        const auto bytes = Read(count, timeout);
        return std::string(bytes.begin(), bytes.end());
    }
    // Reads byte by byte until the text read so far ends with `tail` (or time-out, or failure).
    std::string ReadUntil(const std::string& tail,
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (text.size() < tail.size() ||
               text.compare(text.size() - tail.size(), tail.size(), tail) != 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            const auto byte = Read(1, std::max(left, std::chrono::milliseconds(0)));
            if (byte.empty()) {
                break;
            }
            text.push_back(static_cast<char>(byte[0]));
        }
        return text;
    }

    // True when the last Read ended because the line failed (dropped), not by time-out.
    bool LineFailed() const { return failed_; }

private:
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace corvane::panelsim
