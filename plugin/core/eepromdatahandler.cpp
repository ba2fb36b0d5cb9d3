#include "plugin/core/eepromdatahandler.h"

#include <algorithm>
#include <limits>

namespace corvane::plugin {

namespace {

// The largest property each family moves in one piece.
constexpr int32_t kByteCapacity = 512;
constexpr int32_t kBitTextCapacity = 256;
constexpr int32_t kNoCapacityLimit = std::numeric_limits<int32_t>::max();

std::string RowDetails(const PanelConfig& row) {
    return "Panel Config:\r\nSeq=" + std::to_string(row.Seq) +
           "\r\nLocation=" + std::to_string(row.Number) +
           "\r\nEEPROM_Address=" + std::to_string(row.EEPROM_Address) +
           "\r\nEEPROM_BitOffset=" + std::to_string(row.EEPROM_BitOffset) +
           "\r\nEEPROM_BitCount=" + std::to_string(row.EEPROM_BitCount) + "\r\n";
}

[[noreturn]] void ThrowOffsetOnPartialBytes(const PanelConfig& row) {
    throw EepromPropertyError(
        "Unsupported EEPROM property set BitOffset is not zero, BitCount > 8 and BitCount is not "
        "a complete byte-forming bit set.\r\n" +
        RowDetails(row));
}

[[noreturn]] void ThrowUnsupported(const PanelConfig& row) {
    throw EepromPropertyError("Unsupported EEPROM property:\r\n" + RowDetails(row));
}

[[noreturn]] void ThrowOutsideImage(const PanelConfig& row, int32_t imageLength) {
    throw EepromPropertyError("EEPROM property lies outside the image of " +
                              std::to_string(imageLength) + " bytes:\r\n" + RowDetails(row));
}

// One row as the movers see it.
struct Property {
    int32_t address = 0;
    int32_t bytes = 0;  // whole bytes moved
    bool subByte = false;
    int32_t offset = 0;  // sub-byte only: first bit, from the most significant bit
    int32_t count = 0;   // sub-byte only: the bit count (the field ends at position count - 1)
};

Property Describe(const PanelConfig& row, int32_t capacity, int32_t imageLength) {
    const int32_t count = row.EEPROM_BitCount;
    const int32_t offset = row.EEPROM_BitOffset;
    Property property;
    property.address = row.EEPROM_Address;
    if (count > 8 && count % 8 != 0 && offset != 0) {
        ThrowOffsetOnPartialBytes(row);
    }
    if (count >= 1 && count <= 8) {
        // The field is positions offset .. count - 1; an empty or reversed field moves nothing.
        if (offset < 0 || offset >= count) {
            ThrowUnsupported(row);
        }
        property.bytes = 1;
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
    if (property.address < 0 || property.address > imageLength - property.bytes) {
        ThrowOutsideImage(row, imageLength);
    }
    return property;
}

// The location's properties in table order, every one checked before any is moved.
struct Plan {
    std::vector<Property> properties;
    int64_t totalBytes = 0;
};

// The field's bits within its byte, least significant bit 0.
uint8_t FieldMask(const Property& property) {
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
    const int shifted = (static_cast<int>(aligned) >> property.offset) >> (8 - property.count);
    return static_cast<uint8_t>(shifted);
}

void WriteByte(const Property& property, uint8_t* image, int32_t index, uint8_t value) {
    uint8_t& stored = image[property.address + index];
    if (!property.subByte) {
        stored = value;
        return;
    }
    const uint8_t mask = FieldMask(property);
    const auto placed = static_cast<uint8_t>(value << (8 - property.count));
    stored = static_cast<uint8_t>((stored & ~mask) | (placed & mask));
}

}  // namespace

CEepromDataHandler::CEepromDataHandler(const std::vector<PanelConfig>* rows, int32_t imageLength)
    : rows_(rows), imageLength_(imageLength < 0 ? 0 : imageLength) {
    if (rows_ == nullptr) {
        return;
    }
    index_.reserve(rows_->size());
    for (std::size_t i = 0; i < rows_->size(); ++i) {
        index_.emplace_back((*rows_)[i].Number, uint32_t(i));
    }
    std::sort(index_.begin(), index_.end());
    indexedData_ = rows_->data();
    indexedSize_ = rows_->size();
}

bool CEepromDataHandler::Indexed() const {
    return rows_->data() == indexedData_ && rows_->size() == indexedSize_;
}

bool CEepromDataHandler::CollectLocation(int32_t location, std::vector<PanelConfig>& rows) const {
    rows.clear();
    if (rows_ == nullptr) {
        return false;
    }
    if (Indexed()) {
        const auto first = std::lower_bound(index_.begin(), index_.end(),
                                            std::pair<int32_t, uint32_t>(location, 0));
        auto end = first;
        while (end != index_.end() && end->first == location) {
            ++end;
        }
        rows.reserve(std::size_t(end - first));
        for (auto entry = first; entry != end; ++entry) {
            rows.push_back((*rows_)[entry->second]);
        }
    } else {
        for (const PanelConfig& row : *rows_) {
            if (row.Number == location) {
                rows.push_back(row);
            }
        }
    }
    return !rows.empty();
}

namespace {

// Collects and checks the location's rows; an empty plan means no rows.
Plan MakePlan(const CEepromDataHandler& handler, int32_t location, int32_t capacity) {
    std::vector<PanelConfig> rows;
    Plan plan;
    if (!handler.CollectLocation(location, rows)) {
        return plan;
    }
    plan.properties.reserve(rows.size());
    for (const PanelConfig& row : rows) {
        plan.properties.push_back(Describe(row, capacity, handler.ImageLength()));
        plan.totalBytes += plan.properties.back().bytes;
    }
    return plan;
}

// kNoRows, kBufferTooSmall, or 0 when `units` units fit into `size`.
int32_t SizeCheck(const Plan& plan, int64_t units, int32_t size) {
    if (plan.properties.empty()) {
        return CEepromDataHandler::kNoRows;
    }
    if (static_cast<int64_t>(size) < units) {
        return CEepromDataHandler::kBufferTooSmall;
    }
    return 0;
}

}  // namespace

int32_t CEepromDataHandler::GetBytes(int32_t location, const uint8_t* image, uint8_t* out,
                                     int32_t size) const {
    const Plan plan = MakePlan(*this, location, kByteCapacity);
    if (const int32_t refusal = SizeCheck(plan, plan.totalBytes, size); refusal != 0) {
        return refusal;
    }
    int32_t written = 0;
    for (const Property& property : plan.properties) {
        for (int32_t i = 0; i < property.bytes; ++i) {
            out[written++] = ReadByte(property, image, i);
        }
    }
    return written;
}

int32_t CEepromDataHandler::GetDigits(int32_t location, const uint8_t* image, int32_t* out,
                                      int32_t size) const {
    const Plan plan = MakePlan(*this, location, kNoCapacityLimit);
    if (const int32_t refusal = SizeCheck(plan, 2 * plan.totalBytes, size); refusal != 0) {
        return refusal;
    }
    int32_t written = 0;
    for (const Property& property : plan.properties) {
        for (int32_t i = 0; i < property.bytes; ++i) {
            const uint8_t value = ReadByte(property, image, i);
            out[written++] = value >> 4;
            out[written++] = value & 0x0F;
        }
    }
    return written;
}

int32_t CEepromDataHandler::GetBitText(int32_t location, const uint8_t* image, char* out,
                                       int32_t size) const {
    const Plan plan = MakePlan(*this, location, kBitTextCapacity);
    if (const int32_t refusal = SizeCheck(plan, 8 * plan.totalBytes, size); refusal != 0) {
        return refusal;
    }
    int32_t written = 0;
    for (const Property& property : plan.properties) {
        for (int32_t i = 0; i < property.bytes; ++i) {
            const uint8_t value = ReadByte(property, image, i);
            for (int bit = 7; bit >= 0; --bit) {
                out[written++] = ((value >> bit) & 1) != 0 ? '1' : '0';
            }
        }
    }
    return written;
}

int32_t CEepromDataHandler::PutBytes(int32_t location, uint8_t* image, const uint8_t* in,
                                     int32_t size) const {
    const Plan plan = MakePlan(*this, location, kByteCapacity);
    if (const int32_t refusal = SizeCheck(plan, plan.totalBytes, size); refusal != 0) {
        return refusal;
    }
    int32_t taken = 0;
    for (const Property& property : plan.properties) {
        for (int32_t i = 0; i < property.bytes; ++i) {
            WriteByte(property, image, i, in[taken++]);
        }
    }
    return taken;
}

int32_t CEepromDataHandler::PutDigits(int32_t location, uint8_t* image, const int32_t* in,
                                      int32_t size) const {
    const Plan plan = MakePlan(*this, location, kNoCapacityLimit);
    if (const int32_t refusal = SizeCheck(plan, 2 * plan.totalBytes, size); refusal != 0) {
        return refusal;
    }
    int32_t taken = 0;
    for (const Property& property : plan.properties) {
        for (int32_t i = 0; i < property.bytes; ++i) {
            // Digits are not range-tested: the sum is cut to 8 bits.
            const uint32_t high = static_cast<uint32_t>(in[taken]);
            const uint32_t low = static_cast<uint32_t>(in[taken + 1]);
            taken += 2;
            WriteByte(property, image, i, static_cast<uint8_t>(16u * high + low));
        }
    }
    return taken;
}

int32_t CEepromDataHandler::PutBitText(int32_t location, uint8_t* image, const char* in,
                                       int32_t size) const {
    const Plan plan = MakePlan(*this, location, kBitTextCapacity);
    if (const int32_t refusal = SizeCheck(plan, 8 * plan.totalBytes, size); refusal != 0) {
        return refusal;
    }
    int32_t taken = 0;
    for (const Property& property : plan.properties) {
        for (int32_t i = 0; i < property.bytes; ++i) {
            uint8_t value = 0;
            for (int bit = 7; bit >= 0; --bit) {
                if (in[taken++] == '1') {
                    value = static_cast<uint8_t>(value | (1u << bit));
                }
            }
            WriteByte(property, image, i, value);
        }
    }
    return taken;
}

bool CEepromDataHandler::GetAddressRange(int32_t location, int32_t& first, int32_t& last) const {
    first = -1;
    last = -1;
    std::vector<PanelConfig> rows;
    if (!CollectLocation(location, rows)) {
        return false;
    }
    const PanelConfig& row = rows.front();
    Describe(row, kNoCapacityLimit, imageLength_);
    first = row.EEPROM_Address;
    last = row.EEPROM_Address + row.EEPROM_BitCount / 8;
    return true;
}

void CEepromDataHandler::AddLocationBlocks(AddressBlockList& blocks, int32_t location) const {
    std::vector<PanelConfig> rows;
    CollectLocation(location, rows);
    // Every row is checked first, so a refused row leaves the list as it was.
    for (const PanelConfig& row : rows) {
        Describe(row, kNoCapacityLimit, imageLength_);
    }
    for (const PanelConfig& row : rows) {
        blocks.push_back({row.EEPROM_Address, row.EEPROM_Address + row.EEPROM_BitCount / 8});
    }
}

}  // namespace corvane::plugin
