// A zero-filled byte buffer of fixed size taken from calloc: a large one comes as fresh pages
// that become resident only when written, so a log buffer that no transfer fills costs no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace FormAdaptors {

class ZeroedBuffer {
public:
    ZeroedBuffer() = default;
    explicit ZeroedBuffer(std::size_t size)
        : bytes_(size > 0 ? static_cast<uint8_t*>(std::calloc(size, 1)) : nullptr), size_(size) {
        if (size > 0 && bytes_ == nullptr) {
            throw std::bad_alloc();
        }
    }

    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    struct FreeBytes {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<uint8_t, FreeBytes> bytes_;
    std::size_t size_ = 0;
};

}  // namespace FormAdaptors
