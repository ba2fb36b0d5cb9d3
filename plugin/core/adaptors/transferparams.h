// The record a runner hands to a transfer worker, and what a transfer can end in. The caller
// owns the record for the whole run; the worker reads it and writes only `result`. The GUI thread
// does not touch the record or its buffers until the worker has ended.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

#include "abi/protocol.h"
#include "plugin/core/buildrules.h"

namespace QORWrapper {
class CProtocolWrapper;
}

namespace corvane::plugin {

inline constexpr int32_t kDoorLogDoors = 8;

struct TransferParams {
    uint8_t* buffer = nullptr;
    int32_t first = 0;  // first address of the current block; 0 for the other transfers
    int32_t last = 0;   // end of the block (exclusive), or the event-log record count
    int32_t reserved = 0;
    int32_t retries = 0;
    QORWrapper::CProtocolWrapper* protocol = nullptr;
    ProgressCallback progress = nullptr;
    bool result = false;
    int32_t recordSize = 0;  // panel event record size (event-log read only)
    // Door-log read only: door d (1 to 8) at index d - 1.
    std::array<uint8_t*, kDoorLogDoors> doorBuffers{};
    std::array<bool, kDoorLogDoors> doorRequested{};
    DoorLogRule doorLogRule = DoorLogRule::EveryTickedRead;
};

// A worker: runs one protocol operation with the record and stores its answer in `result`.
using TransferWorker = void (*)(TransferParams& params);

// How a transfer that raised no error ended.
enum class TransferOutcome { Done, Cancelled };

// A transfer the worker answered false for, while the user did not cancel. what() is the
// operation's text for the user.
class TransferFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace corvane::plugin
