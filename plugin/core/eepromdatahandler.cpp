/*
 * Moves the values of a panel location between an EEPROM image and a caller's buffer as bytes,
 * 4-bit digits or bit text. A location may have several table rows, which are joined in table
 * order. The constructor indexes the rows by location, RowsOf finds them, Describe checks each one
 * against the image, and MoveLocation drives the copying for all six Get and Put methods. Rows are
 * checked before any data moves, so a refused call leaves image and buffer unchanged. The same
 * checks guard the address blocks built for partial transfers.
 */
#include "plugin/core/eepromdatahandler.h"

#include <algorithm>
#include <limits>

namespace corvane::plugin {

namespace {

// The largest property each family moves in one piece.
constexpr int32_t kByteCapacity = 512;
// Counted in image bytes, not characters: 256 bytes are 2048 characters of bit text.
constexpr int32_t kBitTextCapacity = 256;
// The image length still bounds such a property.
constexpr int32_t kNoCapacityLimit = std::numeric_limits<int32_t>::max();

std::string RowDetails(const PanelConfig& row) {
    return "Panel Config:\r\nSeq=" + std::to_string(row.Seq) +
           "\r\nLocation=" + std::to_string(row.Number) +
           "\r\nEEPROM_Address=" + std::to_string(row.EEPROM_Address) +
           "\r\nEEPROM_BitOffset=" + std::to_string(row.EEPROM_BitOffset) +
           "\r\nEEPROM_BitCount=" + std::to_string(row.EEPROM_BitCount) + "\r\n";
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowOffsetOnPartialBytes(const PanelConfig& row) {
    throw EepromPropertyError(
        "Unsupported EEPROM property set BitOffset is not zero, BitCount > 8 and BitCount is not "
        "a complete byte-forming bit set.\r\n" +
        RowDetails(row));
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowUnsupported(const PanelConfig& row) {
    throw EepromPropertyError("Unsupported EEPROM property:\r\n" + RowDetails(row));
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowOutsideImage(const PanelConfig& row,
                                                              int32_t imageLength) {
    throw EepromPropertyError("EEPROM property lies outside the image of " +
                              std::to_string(imageLength) + " bytes:\r\n" + RowDetails(row));
}

// One row as the movers see it.
struct Property {
    int32_t address = 0;
    int32_t bytes = 0;  // whole bytes moved
    // While this is false the byte is copied whole, and offset and count are not read.
    bool subByte = false;
    int32_t offset = 0;  // sub-byte only: first bit, from the most significant bit
    int32_t count = 0;   // sub-byte only: the bit count (the field ends at position count - 1)
};

// Called twice a row on every move, so the refusals stay out of line.
inline Property Describe(const PanelConfig& row, int32_t capacity, int32_t imageLength) {
    // Sorts a row into one of two supported kinds, a field within one byte or a run of whole
    // bytes, and throws for the rest. A row of 16 bits at offset 0 gives 2 bytes.
    const int32_t count = row.EEPROM_BitCount;
    const int32_t offset = row.EEPROM_BitOffset;
    Property property;
    property.address = row.EEPROM_Address;
    // Twelve bits at offset 4 are refused here with their own message; twelve bits at offset 0
    // fall through to the general refusal below, as does a count of zero or less.
    if (count > 8 && count % 8 != 0 && offset != 0) {
        ThrowOffsetOnPartialBytes(row);
    }
    if (count >= 1 && count <= 8) {
        // The field is positions offset .. count - 1; an empty or reversed field moves nothing.
        if (offset < 0 || offset >= count) {
            ThrowUnsupported(row);
        }
        property.bytes = 1;
        // Eight bits from offset 0 are a plain byte. Count 8 with offset 4 means the low four
        // bits, and count 4 with offset 0 the high four.
        property.subByte = count < 8 || offset != 0;
        property.offset = offset;
        property.count = count;
    } else if (count > 8 && count % 8 == 0) {
        property.bytes = count / 8;
    } else {
        ThrowUnsupported(row);
    }
    if (property.bytes > capacity) {
        ThrowUnsupported(row);
    }
    // Written as a subtraction because address + bytes could overflow. In an image of 100 bytes, a
    // 4-byte property may start at 96 at the latest.
    if (property.address < 0 || property.address > imageLength - property.bytes) {
        ThrowOutsideImage(row, imageLength);
    }
    return property;
}

// The field's bits within its byte, least significant bit 0.
uint8_t FieldMask(const Property& property) {
    // For offset 2 and count 6 the width is 4, and 0x0F shifted left by 2 gives 0x3C.
    const int width = property.count - property.offset;
    return static_cast<uint8_t>(((1u << width) - 1u) << (8 - property.count));
}

uint8_t ReadByte(const Property& property, const uint8_t* image, int32_t index) {
    const uint8_t stored = image[property.address + index];
    if (!property.subByte) {
        return stored;
    }
    // Drop the bits above the field, then shift right arithmetically so the field ends at bit 0
    // with its first bit repeated above it.
    const auto aligned = static_cast<int8_t>(static_cast<uint8_t>(stored << property.offset));
    // With offset 2 and count 6, a stored 0x2C becomes 0xB0 after the left shift and ends as 0xFB:
    // the field 1011 with its leading 1 repeated above it. Callers get 0xFB, not 0x0B.
    const int shifted = (static_cast<int>(aligned) >> property.offset) >> (8 - property.count);
    return static_cast<uint8_t>(shifted);
}

void WriteByte(const Property& property, uint8_t* image, int32_t index, uint8_t value) {
    uint8_t& stored = image[property.address + index];
    if (!property.subByte) {
        stored = value;
        return;
    }
    // Bits of the value outside the field are dropped, so the sign-filled 0xFB from ReadByte
    // writes the same field as 0x0B. Into a stored 0xC3 with mask 0x3C, either gives 0xEF.
    const uint8_t mask = FieldMask(property);
    const auto placed = static_cast<uint8_t>(value << (8 - property.count));
    stored = static_cast<uint8_t>((stored & ~mask) | (placed & mask));
}

}  // namespace

// Keeps a pointer to the caller's rows, which must outlive the handler. A negative image length
// becomes 0, so every row is then refused as outside the image.
CEepromDataHandler::CEepromDataHandler(const std::vector<PanelConfig>* rows, int32_t imageLength)
    : rows_(rows), imageLength_(imageLength < 0 ? 0 : imageLength) {
    if (rows_ == nullptr) {
        return;
    }
    const PanelConfig* const table = rows_->data();
    const std::size_t count = rows_->size();
    // The host loads its rows ordered by location; one pass tells, and counts the runs.
    bool ordered = true;
    std::size_t runCount = count == 0 ? 0 : 1;
    // Stops at the first row out of order; the run count is then wrong and is taken again after
    // sorting.
    for (std::size_t i = 1; i < count && ordered; ++i) {
        ordered = table[i - 1].Number <= table[i].Number;
        runCount += table[i - 1].Number != table[i].Number ? 1 : 0;
    }
    if (!ordered) {
        std::vector<std::pair<int32_t, uint32_t>> keyed;
        keyed.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            keyed.emplace_back(table[i].Number, uint32_t(i));
        }
        // Pairs compare by location first and then by table position, so the rows of one location
        // keep their table order. The joined value depends on that order.
        std::sort(keyed.begin(), keyed.end());
        positions_.reserve(count);
        runCount = 0;
        for (std::size_t i = 0; i < count; ++i) {
            positions_.push_back(keyed[i].second);
            runCount += i == 0 || keyed[i - 1].first != keyed[i].first ? 1 : 0;
        }
    }
    runs_.reserve(runCount);
    // Null means the table is already in location order and needs no list of positions.
    const uint32_t* const order = positions_.empty() ? nullptr : positions_.data();
    // Rows with the locations 7, 5, 7 give the positions 1, 0, 2 and the runs {5, 0, 1} and {7, 1,
    // 2}: location, first entry, count.
    for (std::size_t first = 0; first < count;) {
        const int32_t number = table[order == nullptr ? first : order[first]].Number;
        std::size_t end = first + 1;
        while (end < count && table[order == nullptr ? end : order[end]].Number == number) {
            ++end;
        }
        runs_.push_back({number, uint32_t(first), uint32_t(end - first)});
        first = end;
    }
    // Remembered so that Indexed can tell whether the vector has been reallocated or resized
    // since.
    indexedData_ = table;
    indexedSize_ = count;
}

bool CEepromDataHandler::Indexed() const {
    // Compares storage and size only. Other fields of a row may be edited in place, but its
    // location number must stay, since the index files the row under it. rows_ must not be null
    // here.
    return rows_->data() == indexedData_ && rows_->size() == indexedSize_;
}

// Uses the index while it matches the table and otherwise scans all rows. The scan's positions
// live in the caller's vector, which must therefore outlive the returned rows.
CEepromDataHandler::LocationRows CEepromDataHandler::RowsOf(int32_t location,
                                                            std::vector<uint32_t>& scanned) const {
    LocationRows found;
    if (rows_ == nullptr) {
        return found;
    }
    found.table = rows_->data();
    if (!Indexed()) {
        for (std::size_t i = 0; i < rows_->size(); ++i) {
            if ((*rows_)[i].Number == location) {
                scanned.push_back(uint32_t(i));
            }
        }
        // Taken only after the last push_back, because growth would move the storage.
        found.positions = scanned.data();
        found.count = scanned.size();
        return found;
    }
    const auto run = std::lower_bound(
        runs_.begin(), runs_.end(), location,
        [](const LocationRun& entry, int32_t wanted) { return entry.location < wanted; });
    // The search stops at the first run not below the location, which may belong to a higher one.
    if (run == runs_.end() || run->location != location) {
        return found;
    }
    found.positions = positions_.empty() ? nullptr : positions_.data();
    found.first = run->first;
    found.count = run->count;
    return found;
}

// Copies the rows without checking them, so rows that the moving methods would refuse are returned
// too.
bool CEepromDataHandler::CollectLocation(int32_t location, std::vector<PanelConfig>& rows) const {
    rows.clear();
    std::vector<uint32_t> scanned;
    const LocationRows found = RowsOf(location, scanned);
    rows.reserve(found.count);
    for (std::size_t i = 0; i < found.count; ++i) {
        rows.push_back(found[i]);
    }
    return !rows.empty();
}

// Runs the given step once per image byte. unitsPerByte says how many caller elements one byte
// takes: 1 for bytes, 2 for digits, 8 for bit text. The result is the number of elements moved, or
// kNoRows or kBufferTooSmall.
template <class Move>
int32_t CEepromDataHandler::MoveLocation(int32_t location, int32_t capacity, int32_t unitsPerByte,
                                         int32_t size, Move&& move) const {
    std::vector<uint32_t> scanned;
    const LocationRows found = RowsOf(location, scanned);
    if (found.count == 0) {
        return kNoRows;
    }
    // Every row is checked before anything moves; the rows are read again for the move rather
    // than kept, so a row changed in place since the last call counts as it is now.
    int64_t totalBytes = 0;
    for (std::size_t i = 0; i < found.count; ++i) {
        totalBytes += Describe(found[i], capacity, imageLength_).bytes;
    }
    // Compared in 64 bits, so the product cannot overflow. A field within a byte needs as much
    // room as a whole byte: two such rows take 16 characters of bit text.
    if (static_cast<int64_t>(size) < unitsPerByte * totalBytes) {
        return kBufferTooSmall;
    }
    int32_t moved = 0;
    for (std::size_t i = 0; i < found.count; ++i) {
        const Property property = Describe(found[i], capacity, imageLength_);
        for (int32_t byte = 0; byte < property.bytes; ++byte) {
            // The step advances moved itself, through the reference; it is both the buffer index
            // and the result.
            move(property, byte, moved);
        }
    }
    return moved;
}

int32_t CEepromDataHandler::GetBytes(int32_t location, const uint8_t* image, uint8_t* out,
                                     int32_t size) const {
    return MoveLocation(location, kByteCapacity, 1, size,
                        [&](const Property& property, int32_t byte, int32_t& written) {
                            out[written++] = ReadByte(property, image, byte);
                        });
}

int32_t CEepromDataHandler::GetDigits(int32_t location, const uint8_t* image, int32_t* out,
                                      int32_t size) const {
    return MoveLocation(location, kNoCapacityLimit, 2, size,
                        [&](const Property& property, int32_t byte, int32_t& written) {
                            const uint8_t value = ReadByte(property, image, byte);
                            // High digit first: 0xA7 gives 10, then 7.
                            out[written++] = value >> 4;
                            out[written++] = value & 0x0F;
                        });
}

int32_t CEepromDataHandler::GetBitText(int32_t location, const uint8_t* image, char* out,
                                       int32_t size) const {
    return MoveLocation(location, kBitTextCapacity, 8, size,
                        [&](const Property& property, int32_t byte, int32_t& written) {
                            const uint8_t value = ReadByte(property, image, byte);
                            // Most significant bit first, so 0x05 gives "00000101". No terminating
                            // NUL is written; a caller that needs one must add it.
                            for (int bit = 7; bit >= 0; --bit) {
                                out[written++] = ((value >> bit) & 1) != 0 ? '1' : '0';
                            }
                        });
}

int32_t CEepromDataHandler::PutBytes(int32_t location, uint8_t* image, const uint8_t* in,
                                     int32_t size) const {
    return MoveLocation(location, kByteCapacity, 1, size,
                        [&](const Property& property, int32_t byte, int32_t& taken) {
                            WriteByte(property, image, byte, in[taken++]);
                        });
}

int32_t CEepromDataHandler::PutDigits(int32_t location, uint8_t* image, const int32_t* in,
                                      int32_t size) const {
    return MoveLocation(location, kNoCapacityLimit, 2, size,
                        [&](const Property& property, int32_t byte, int32_t& taken) {
                            // Digits are not range-tested: the sum is cut to 8 bits.
                            const uint32_t high = static_cast<uint32_t>(in[taken]);
                            const uint32_t low = static_cast<uint32_t>(in[taken + 1]);
                            // The digits 10 and 7 give 167, which is 0xA7.
                            taken += 2;
                            WriteByte(property, image, byte,
                                      static_cast<uint8_t>(16u * high + low));
                        });
}

int32_t CEepromDataHandler::PutBitText(int32_t location, uint8_t* image, const char* in,
                                       int32_t size) const {
    return MoveLocation(location, kBitTextCapacity, 8, size,
                        [&](const Property& property, int32_t byte, int32_t& taken) {
                            uint8_t value = 0;
                            for (int bit = 7; bit >= 0; --bit) {
                                // Any character other than '1' counts as 0, and the index advances
                                // either way.
                                if (in[taken++] == '1') {
                                    value = static_cast<uint8_t>(value | (1u << bit));
                                }
                            }
                            WriteByte(property, image, byte, value);
                        });
}

bool CEepromDataHandler::GetAddressRange(int32_t location, int32_t& first, int32_t& last) const {
    // Set before the lookup, so both read -1 when the location has no rows and also when Describe
    // throws.
    first = -1;
    last = -1;
    std::vector<uint32_t> scanned;
    const LocationRows found = RowsOf(location, scanned);
    if (found.count == 0) {
        return false;
    }
    const PanelConfig& row = found[0];
    // Called only for its refusals; the description is not needed.
    Describe(row, kNoCapacityLimit, imageLength_);
    first = row.EEPROM_Address;
    // One past the last byte: 16 bits at address 100 give 100 and 102. Only the location's first
    // row counts here.
    last = row.EEPROM_Address + row.EEPROM_BitCount / 8;
    return true;
}

void CEepromDataHandler::AddLocationBlocks(AddressBlockList& blocks, int32_t location) const {
    std::vector<uint32_t> scanned;
    const LocationRows found = RowsOf(location, scanned);
    // Every row is checked first, so a refused row leaves the list as it was.
    for (std::size_t i = 0; i < found.count; ++i) {
        Describe(found[i], kNoCapacityLimit, imageLength_);
    }
    for (std::size_t i = 0; i < found.count; ++i) {
        const PanelConfig& row = found[i];
        // Appended behind whatever the list already holds, one block per row; neighbouring blocks
        // are not merged.
        blocks.push_back({row.EEPROM_Address, row.EEPROM_Address + row.EEPROM_BitCount / 8});
    }
}

}  // namespace corvane::plugin
