/*
 * Forwards reads and writes to the data handler, picking the handler call by the buffer's view. A
 * std::exception from the handler stops here and becomes a Refused report with kNoRows; a normal
 * return goes to the sink as Result and back to the caller unchanged, negative values included. A
 * location therefore gets one report or the other, not both.
 */
#include "plugin/core/pagekit/locationaccess.h"

namespace corvane::plugin::pagekit {

LocationAccess::LocationAccess(const CEepromDataHandler& handler, uint8_t* image,
                               ILocationResultSink& sink)
    : handler_(handler), image_(image), sink_(sink) {}

int32_t LocationAccess::Read(int32_t location, LocationBuffer& buffer) {
    // Besides dropping old values, this sizes the view's member to buffer.size before its data
    // pointer is handed to the handler.
    buffer = LocationBuffer::Cleared(buffer.view, buffer.size);
    int32_t result = CEepromDataHandler::kNoRows;
    try {
        switch (buffer.view) {
            case View::Bytes:
                result = handler_.GetBytes(location, image_, buffer.bytes.data(), buffer.size);
                break;
            case View::Digits:
                result = handler_.GetDigits(location, image_, buffer.digits.data(), buffer.size);
                break;
            case View::BitText:
                result = handler_.GetBitText(location, image_, buffer.bits.data(), buffer.size);
                break;
        }
    } catch (const std::exception& error) {
        // Cleared a second time in case the handler had filled some units before it threw.
        buffer = LocationBuffer::Cleared(buffer.view, buffer.size);
        sink_.Refused(location, error.what());
        return CEepromDataHandler::kNoRows;
    }
    sink_.Result(location, result);
    return result;
}

int32_t LocationAccess::Write(int32_t location, const LocationBuffer& buffer) {
    int32_t result = CEepromDataHandler::kNoRows;
    try {
        switch (buffer.view) {
            case View::Bytes:
                // The size passed is buffer.size, not the member's own length, so the caller must
                // keep at least that many units in it, as Cleared does.
                result = handler_.PutBytes(location, image_, buffer.bytes.data(), buffer.size);
                break;
            case View::Digits:
                result = handler_.PutDigits(location, image_, buffer.digits.data(), buffer.size);
                break;
            case View::BitText:
                result = handler_.PutBitText(location, image_, buffer.bits.data(), buffer.size);
                break;
        }
    } catch (const std::exception& error) {
        sink_.Refused(location, error.what());
        return CEepromDataHandler::kNoRows;
    }
    sink_.Result(location, result);
    return result;
}

}  // namespace corvane::plugin::pagekit
