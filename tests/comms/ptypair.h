// A pseudo-terminal pair for transport tests: the code under test opens the terminal side by its
// device path, the test plays the peer on the controlling side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::testing {

// Holds both ends for its whole life. The terminal side stays open in the test too, so its
// settings can be read even after the port under test has closed its own descriptor. Copying is
// deleted because two copies would close the same descriptors.
class PtyPair {
public:
    PtyPair() {
        char name[256] = {};
        if (openpty(&peer_, &terminal_, name, nullptr, nullptr) != 0) {
            throw std::runtime_error("openpty failed");
        }
        path_ = name;
    }
    ~PtyPair() {
        ClosePeer();
        if (terminal_ >= 0) {
            close(terminal_);
        }
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& Path() const { return path_; }
    int TerminalDescriptor() const { return terminal_; }

    void Send(const std::vector<uint8_t>& bytes) const {
        // A short write counts as a failure, so no test goes on with part of its bytes sent.
        if (write(peer_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            throw std::runtime_error("peer write failed");
        }
    }
    void Send(const std::string& text) const {
        Send(std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Reads until `count` bytes came or `timeoutMs` passed without a byte.
    std::vector<uint8_t> Receive(std::size_t count, int timeoutMs = 1000) const {
        std::vector<uint8_t> bytes;
        while (bytes.size() < count) {
            pollfd entry{peer_, POLLIN, 0};
            // The time-out starts afresh with each wait: three bytes arriving one at a time may
            // take nearly three times timeoutMs. A hang-up without data ends the loop too.
            if (poll(&entry, 1, timeoutMs) <= 0 || (entry.revents & POLLIN) == 0) {
                break;
            }
            uint8_t buffer[256];
            // Asks for no more than is missing, so surplus bytes stay for the next call: a count
            // of 300 reads at most 256, then at most the remaining 44.
            const ssize_t n = read(peer_, buffer, std::min(sizeof buffer, count - bytes.size()));
            if (n <= 0) {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }
    std::string ReceiveText(std::size_t count, int timeoutMs = 1000) const {
        const auto bytes = Receive(count, timeoutMs);
        return std::string(bytes.begin(), bytes.end());
    }

    void ClosePeer() {
        if (peer_ >= 0) {
            close(peer_);
            // The mark keeps the destructor from closing the same number again after a test has
            // closed the peer itself.
            peer_ = -1;
        }
    }

private:
    int peer_ = -1;
    int terminal_ = -1;
    std::string path_;
};

}  // namespace corvane::testing
