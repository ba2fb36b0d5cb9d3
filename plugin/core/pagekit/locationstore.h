// The one way a page reaches its locations, whatever the model keeps behind a location number:
// layout rows through a data handler (the V family) or direct byte addresses (the M series). A
// page reads a location into a cleared buffer of the size its step gives and writes it back from
// one; every result goes to one sink, so a store or load always runs to its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::plugin::pagekit {

// How the page sees a location: raw bytes, 4-bit digits (two a byte, high first, in layout rows;
// one a byte at a direct address) or bit text (eight '0'/'1' characters a byte, most significant
// bit first).
enum class View { Bytes, Digits, BitText };

// Units of `view` a byte of a layout row holds (1, 2, 8).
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
    // Every result of the store: a count, or kNoRows / kBufferTooSmall.
    virtual void Result(int32_t location, int32_t result) = 0;
    // A location the store refuses (a layout row, an address outside the image); the location is
    // then treated as failed.
    virtual void Refused(int32_t location, const std::string& text) = 0;
};

// A sink for runs whose results nobody is shown (a location read only to learn what it holds, an
// area a page moves by address).
class SilentResultSink final : public ILocationResultSink {
public:
    void Result(int32_t, int32_t) override {}
    void Refused(int32_t, const std::string&) override {}
};

class ILocationStore {
public:
    virtual ~ILocationStore() = default;
    // A failed read leaves the buffer cleared. Returns the count moved, or a negative result
    // (kNoRows, kBufferTooSmall) the sink has been told of.
    virtual int32_t Read(int32_t location, LocationBuffer& buffer) = 0;
    virtual int32_t Write(int32_t location, const LocationBuffer& buffer) = 0;
};

}  // namespace corvane::plugin::pagekit
