// The byte moves of a conversion step, kept as data: each operation writes a run of result bytes,
// `count` of them from `target` on, `targetStride` apart, and the operations of a step run in
// order, so a later one may edit what an earlier one copied.
#pragma once

#include <cstdint>
#include <span>

namespace corvane::converter {

enum class ByteOpKind : uint8_t {
    Copy,         // result byte := source byte
    Fill,         // result byte := value
    SetBits,      // result byte |= value
    FlagWhenSet,  // result byte := value when the source byte is not 0, else 0
    Remap,        // result byte := remap(result byte)
};

using ByteRemap = uint8_t (*)(uint8_t);

struct ByteOp {
    ByteOpKind kind = ByteOpKind::Copy;
    int32_t target = 0;
    int32_t count = 0;
    int32_t targetStride = 1;
    int32_t source = 0;
    int32_t sourceStride = 1;
    uint8_t value = 0;
    ByteRemap remap = nullptr;
};

// Result bytes first..last (both included) from source bytes sourceFirst on.
constexpr ByteOp CopyRange(int32_t first, int32_t last, int32_t sourceFirst) {
    return {ByteOpKind::Copy, first, last - first + 1, 1, sourceFirst, 1, 0, nullptr};
}

// `count` result bytes `targetStride` apart from source bytes `sourceStride` apart.
constexpr ByteOp CopyEvery(int32_t target, int32_t targetStride, int32_t source,
                           int32_t sourceStride, int32_t count) {
    return {ByteOpKind::Copy, target, count, targetStride, source, sourceStride, 0, nullptr};
}

constexpr ByteOp FillRange(int32_t first, int32_t last, uint8_t value) {
    return {ByteOpKind::Fill, first, last - first + 1, 1, 0, 1, value, nullptr};
}

constexpr ByteOp FillEvery(int32_t target, int32_t stride, int32_t count, uint8_t value) {
    return {ByteOpKind::Fill, target, count, stride, 0, 1, value, nullptr};
}

constexpr ByteOp SetBitsEvery(int32_t target, int32_t stride, int32_t count, uint8_t mask) {
    return {ByteOpKind::SetBits, target, count, stride, 0, 1, mask, nullptr};
}

constexpr ByteOp FlagEvery(int32_t target, int32_t targetStride, int32_t source,
                           int32_t sourceStride, int32_t count, uint8_t value) {
    return {
        ByteOpKind::FlagWhenSet, target, count, targetStride, source, sourceStride, value, nullptr};
}

constexpr ByteOp RemapByte(int32_t address, ByteRemap remap) {
    return {ByteOpKind::Remap, address, 1, 1, 0, 1, 0, remap};
}

// Runs the operations over two work buffers of kWorkBufferSize bytes. Throws std::logic_error
// when an operation reaches outside them.
void RunByteProgram(std::span<const ByteOp> program, const uint8_t* source, uint8_t* result);

}  // namespace corvane::converter
