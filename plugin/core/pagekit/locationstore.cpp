/*
 * Makes the zeroed buffers that reads fill and writes start from, and gives the ratio that turns a
 * size in units into bytes of a layout row.
 */
#include "plugin/core/pagekit/locationstore.h"

namespace corvane::plugin::pagekit {

int32_t UnitsPerByte(View view) {
    // Dividing by this gives bytes: 1024 digits are 512 bytes, 1024 bit characters 128.
    switch (view) {
        case View::Bytes:
            return 1;
        case View::Digits:
            return 2;
        case View::BitText:
            return 8;
    }
    return 1;
}

LocationBuffer LocationBuffer::Cleared(View view, int32_t size) {
    LocationBuffer buffer;
    buffer.view = view;
    buffer.size = size;
    switch (view) {
        case View::Bytes:
            buffer.bytes.assign(size_t(size), 0);
            break;
        case View::Digits:
            buffer.digits.assign(size_t(size), 0);
            break;
        case View::BitText:
            // Cleared as the handler's callers clear it: zero characters, read as clear bits.
            buffer.bits.assign(size_t(size), '\0');
            break;
    }
    return buffer;
}

}  // namespace corvane::plugin::pagekit
