// Moves the settings of a programming location between the EEPROM image and a caller's buffer.
// A location is a number of the firmware version's layout rows (PanelConfig); each row with that
// number is one property of the location, taken in table order. Values travel as raw bytes, as
// 4-bit digits (one integer per half byte, high half first) or as bit text (eight '0'/'1'
// characters a byte, most significant bit first).
//
// Results of the movers: the count moved, kNoRows (-1) when no row carries the location, or
// kBufferTooSmall (-2) when the caller's buffer cannot take every unit moved; nothing is moved in
// either case. A row the handler cannot move (unsupported bit count or offset, outside the image)
// throws EepromPropertyError quoting the row, before anything is moved.
//
// A property of 8 bits or less covers, counted from the most significant bit as position 0, the
// bits at positions EEPROM_BitOffset to EEPROM_BitCount - 1 of its byte. It reads right-aligned
// and sign-extended from its first bit (offset 0, count 1: 0x80 reads as 0xFF) and is written back
// into those bits only, so its neighbours in the byte keep their values.
//
// The handler indexes the rows by location once, when made, and changes nothing afterwards, so
// threads may share one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "abi/records.h"
#include "plugin/core/addressrange.h"

namespace corvane::plugin {

// A layout row the handler refuses; the text quotes the row.
class EepromPropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CEepromDataHandler {
public:
    static constexpr int32_t kNoRows = -1;
    static constexpr int32_t kBufferTooSmall = -2;

    // `rows` is the host's loaded layout, read in place; it must outlive the handler, stay as it is
    // while the handler lives (a vector that grew or moved is searched row by row) and may be null
    // (no rows). Every image handed to the handler holds at least `imageLength` bytes; no
    // property is read or written outside them.
    CEepromDataHandler(const std::vector<PanelConfig>* rows, int32_t imageLength);

    // Sizes count the caller's buffer in the unit of the operation (bytes, digits, characters).
    int32_t GetBytes(int32_t location, const uint8_t* image, uint8_t* out, int32_t size) const;
    int32_t GetDigits(int32_t location, const uint8_t* image, int32_t* out, int32_t size) const;
    int32_t GetBitText(int32_t location, const uint8_t* image, char* out, int32_t size) const;
    int32_t PutBytes(int32_t location, uint8_t* image, const uint8_t* in, int32_t size) const;
    int32_t PutDigits(int32_t location, uint8_t* image, const int32_t* in, int32_t size) const;
    int32_t PutBitText(int32_t location, uint8_t* image, const char* in, int32_t size) const;

    // The block of the location's first row: (address, address + bit count / 8). False with both
    // set to -1 when the location has no rows.
    bool GetAddressRange(int32_t location, int32_t& first, int32_t& last) const;

    // Appends one block per row of the location, in table order, neither sorted nor merged. A
    // property of fewer than 8 bits adds an empty block.
    void AddLocationBlocks(AddressBlockList& blocks, int32_t location) const;

    // Replaces `rows` with copies of the location's rows in table order; true when there are any.
    bool CollectLocation(int32_t location, std::vector<PanelConfig>& rows) const;

    // The handler holds no storage between calls; kept for owners that release before deleting.
    void Clear() {}

    int32_t ImageLength() const { return imageLength_; }

private:
    // The rows of one location in table order, read in place: a stretch of the table when it is
    // ordered by location, otherwise a stretch of `positions` into it.
    struct LocationRows {
        const PanelConfig* table = nullptr;
        const uint32_t* positions = nullptr;
        std::size_t first = 0;
        std::size_t count = 0;

        const PanelConfig& operator[](std::size_t i) const {
            return table[positions == nullptr ? first + i : positions[first + i]];
        }
    };

    // A location's stretch of the table, or of positions_.
    struct LocationRun {
        int32_t location = 0;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    // Whether runs_ still describes *rows_.
    bool Indexed() const;
    // The location's rows; `scanned` holds their positions when the table changed size or place.
    LocationRows RowsOf(int32_t location, std::vector<uint32_t>& scanned) const;
    // Checks every row against `capacity` and the image, then hands each property in turn to
    // `move`; the count of units moved, kNoRows or kBufferTooSmall.
    template <class Move>
    int32_t MoveLocation(int32_t location, int32_t capacity, int32_t unitsPerByte, int32_t size,
                         Move&& move) const;

    const std::vector<PanelConfig>* rows_;
    int32_t imageLength_;
    // Sorted by location: a page store or load looks up hundreds of locations in thousands of
    // rows. A table that arrives ordered by location (as the host loads it) needs no positions.
    std::vector<LocationRun> runs_;
    // Row positions grouped by location, table order kept within one; empty when the table is
    // ordered by location already.
    std::vector<uint32_t> positions_;
    const PanelConfig* indexedData_ = nullptr;
    std::size_t indexedSize_ = 0;
};

}  // namespace corvane::plugin
