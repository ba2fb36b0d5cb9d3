// The EEPROM transfers of the M350: blocks [start, end) between the panel and the caller's image,
// block by block with progress through the caller's callback, which may cancel. The block read
// doubles as the event-log read (start 65). Each block gets max(retries, 1) tries.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "protocol/qorm350/m350library.h"

namespace corvane::protocol::m350 {

inline constexpr int32_t kEventLogFirstBlock = 65;
// With this end the blocks are stored from image[0] on, whatever the start.
inline constexpr int32_t kEventLogEnd = 255;
// Block texts carry the block number + 256 as hexadecimal; larger ranges are refused.
inline constexpr int32_t kBlockLimit = 0x10000;

// True when every block was read and stored. A range with start >= end still opens and closes
// download mode and answers true. A negative start, an end beyond kBlockLimit or a missing image
// for a non-empty range answers false before anything is sent.
bool ReadBlocks(M350Library& library, uint8_t* image, int32_t start, int32_t end, int32_t retries,
                ProgressCallback progress);

// True when every block was acknowledged. Limits as ReadBlocks.
bool WriteBlocks(M350Library& library, const uint8_t* image, int32_t start, int32_t end,
                 int32_t retries, ProgressCallback progress);

}  // namespace corvane::protocol::m350
