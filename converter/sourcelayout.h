// Reads settings of a source image by location number, through the layout rows that the client
// database holds for the panel model and the source version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/imageconverter.h"
#include "plugin/core/eepromdatahandler.h"

namespace corvane::converter {

// The bytes of a location's properties in address order; a byte the location lacks reads 0.
class LocationValues {
public:
    explicit LocationValues(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    uint8_t operator[](int32_t index) const {
        return index >= 0 && index < static_cast<int32_t>(bytes_.size()) ? bytes_[index] : 0;
    }

    // Bit `bit` (7 = most significant) of byte `index`; a byte the location lacks is clear.
    bool Bit(int32_t index, int bit) const { return (((*this)[index] >> bit) & 1) != 0; }

private:
    std::vector<uint8_t> bytes_;
};

class SourceLayout {
public:
    // Replaces the context's layout rows with those of the panel named in the context and
    // `versionText` ("1.06", "1.08", "2.00"), in address order. `image` holds `imageSize` bytes of
    // that version.
    SourceLayout(StepContext& context, const char* versionText, const uint8_t* image,
                 int32_t imageSize);

    // Throws MissingLayoutError when the location has no rows and LayoutError when its bytes do
    // not fit into `capacity`; a row the image handler cannot read throws its own error.
    LocationValues Values(int32_t location, int32_t capacity) const;
    LocationValues Bits(int32_t location, int32_t capacity) const;

private:
    [[noreturn]] void Missing(int32_t location) const;
    [[noreturn]] void TooLarge(int32_t location, int32_t capacity) const;

    std::string versionText_;
    std::string panelName_;
    const uint8_t* image_;
    plugin::CEepromDataHandler handler_;
};

}  // namespace corvane::converter
