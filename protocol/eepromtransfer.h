// The four EEPROM transfers between the panel and a caller's image: the range [start, end) is cut
// into chunks, one request and one reply each, every chunk tried up to max(retries, 1) times, with
// a progress report (which may cancel) before every try. The image is indexed by EEPROM address.
// A read stores a reply only when it answers the chunk that was asked, so nothing lands outside
// [start, end). Every transfer claims the connection and releases it on every way out; a cancel
// answers false. Addresses travel as 16 bits, so a range past 0x10000 is refused.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

bool RawEEPROMRead(LibraryState& library, uint8_t* image, int32_t start, int32_t end,
                   int32_t retries, ProgressCallback progress);
bool RawEEPROMExtendedRead(LibraryState& library, uint8_t* image, int32_t start, int32_t end,
                           int32_t retries, ProgressCallback progress);
bool RawEEPROMWrite(LibraryState& library, const uint8_t* image, int32_t start, int32_t end,
                    int32_t retries, ProgressCallback progress);
bool RawEEPROMExtendedWrite(LibraryState& library, const uint8_t* image, int32_t start, int32_t end,
                            int32_t retries, ProgressCallback progress);

}  // namespace corvane::protocol
