// The XModem sender against any answers of a receiver: it must end, and never send outside the
// file, whatever comes back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/platform/clock.h"
#include "protocol/xmodemtransmit.h"

namespace {

class AnswerLine final : public corvane::protocol::XModemLine {
public:
    AnswerLine(const uint8_t* answers, std::size_t count) : answers_(answers), count_(count) {}
    bool Write(const uint8_t*, std::size_t) override { return true; }
    int ReadAnswer() override { return next_ < count_ ? answers_[next_++] : -1; }
    void Discard() override {}

private:
    const uint8_t* answers_;
    std::size_t count_;
    std::size_t next_ = 0;
};

}  // namespace

// First two bytes: the file's length (up to 64 KiB); the rest: the receiver's answers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::vector<uint8_t> file(static_cast<std::size_t>(data[0] << 8 | data[1]), 0x5A);
    AnswerLine line(data + 2, size - 2);
    corvane::platform::ManualClock clock;
    corvane::protocol::XModemTransmit(line, clock, file.data(), static_cast<int32_t>(file.size()),
                                      nullptr);
    return 0;
}
