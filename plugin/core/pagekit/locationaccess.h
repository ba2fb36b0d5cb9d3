// A page's access to its locations: one location read into a cleared buffer of the size the page
// gives for that step, or written back from one. Every result of the data handler goes to one
// sink (the warning boxes in the plug-in, a recorder in tests), and a layout row the handler
// refuses is reported there too instead of leaving the page, so a store or load always runs to
// its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/core/eepromdatahandler.h"

namespace corvane::plugin::pagekit {

// How the page sees a location: raw bytes, 4-bit digits (two a byte, high first) or bit text
// (eight '0'/'1' characters a byte, most significant bit first).
enum class View { Bytes, Digits, BitText };

// Units of `view` a byte holds (1, 2, 8).
int32_t UnitsPerByte(View view);

// A cleared buffer of `size` units of its view; only the member of its view is used.
struct LocationBuffer {
    View view = View::Bytes;
    int32_t size = 0;
    std::vector<uint8_t> bytes;
    std::vector<int32_t> digits;
    std::string bits;

    static LocationBuffer Cleared(View view, int32_t size);
};

class ILocationResultSink {
public:
    virtual ~ILocationResultSink() = default;
    // Every result of the data handler: a count, or kNoRows / kBufferTooSmall.
    virtual void Result(int32_t location, int32_t result) = 0;
    // A layout row the handler refuses; the location is then treated as failed.
    virtual void Refused(int32_t location, const std::string& text) = 0;
};

class LocationAccess {
public:
    // Nothing is owned; all three must outlive the access.
    LocationAccess(const CEepromDataHandler& handler, uint8_t* image, ILocationResultSink& sink);

    // A failed read leaves the buffer cleared. Returns the handler's result (kNoRows for a
    // refused row).
    int32_t Read(int32_t location, LocationBuffer& buffer);
    // Passes the whole buffer, its size as the size argument.
    int32_t Write(int32_t location, const LocationBuffer& buffer);

private:
    const CEepromDataHandler& handler_;
    uint8_t* image_;
    ILocationResultSink& sink_;
};

}  // namespace corvane::plugin::pagekit
