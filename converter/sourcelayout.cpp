/*
 * Looks up settings of one source image by location number instead of by address. Construction
 * loads the layout rows of a panel and version into the step's shared context, and each later call
 * lets the handler gather a location's bytes from the image through those rows. The image is
 * borrowed, so it must outlive the object.
 */
#include "converter/sourcelayout.h"

namespace corvane::converter {

// `handler_` takes the address of the context's Records, and the body then fills them. Another
// SourceLayout on the same context replaces these rows, so finish reading from one before making
// the next.
SourceLayout::SourceLayout(StepContext& context, const char* versionText, const uint8_t* image,
                           int32_t imageSize)
    : versionText_(versionText),
      panelName_(context.panelName),
      image_(image),
      handler_(&context.layouts.Records, imageSize) {
    // Both texts are bound; the rows come in location, then address order, so byte k of a
    // location is its k-th byte in the image.
    context.layouts.SelectByModelAndVersion(context.panelName, versionText);
}

LocationValues SourceLayout::Values(int32_t location, int32_t capacity) const {
    std::vector<uint8_t> bytes(static_cast<size_t>(capacity), 0);
    const int32_t read = handler_.GetBytes(location, image_, bytes.data(), capacity);
    // Both result codes are sorted out before the resize below, which would otherwise take them
    // for a length.
    if (read == plugin::CEepromDataHandler::kNoRows) {
        Missing(location);
    }
    if (read == plugin::CEepromDataHandler::kBufferTooSmall) {
        TooLarge(location, capacity);
    }
    // Cut to what was read, so the index check in LocationValues answers 0 beyond it: with 128
    // bytes read, index 200 gives 0.
    bytes.resize(static_cast<size_t>(read));
    return LocationValues(std::move(bytes));
}

// Here `capacity` counts characters of bit text, not bytes as in Values.
LocationValues SourceLayout::Bits(int32_t location, int32_t capacity) const {
    std::string text(static_cast<size_t>(capacity), '\0');
    const int32_t read = handler_.GetBitText(location, image_, text.data(), capacity);
    if (read == plugin::CEepromDataHandler::kNoRows) {
        Missing(location);
    }
    if (read == plugin::CEepromDataHandler::kBufferTooSmall) {
        TooLarge(location, capacity);
    }
    // Eight characters a byte, most significant bit first; only '1' is a set bit.
    std::vector<uint8_t> bytes(static_cast<size_t>(read / 8), 0);
    for (int32_t i = 0; i < read; ++i) {
        if (text[static_cast<size_t>(i)] == '1') {
            // Character 10 belongs to byte 1 and sets 0x80 >> 2, which is 0x20.
            bytes[static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(0x80u >> (i % 8));
        }
    }
    return LocationValues(std::move(bytes));
}

void SourceLayout::Missing(int32_t location) const {
    throw MissingLayoutError("The " + panelName_ + " " + versionText_ +
                             " layout has no rows for location " + std::to_string(location));
}

// Unlike a missing location, this has no result code of its own: UpgradeDowngradeImage reports it
// as a general failure.
void SourceLayout::TooLarge(int32_t location, int32_t capacity) const {
    throw LayoutError("Location " + std::to_string(location) + " of the " + panelName_ + " " +
                      versionText_ + " layout holds more than " + std::to_string(capacity) +
                      " bytes");
}

}  // namespace corvane::converter
