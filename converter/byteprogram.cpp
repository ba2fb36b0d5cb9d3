/*
 * Carries out a table of byte operations from a source buffer into a result buffer, in table
 * order. Each operation has its whole run checked before its first byte moves, so one that does
 * not fit throws with none of its own bytes written, while those of earlier operations stay
 * written.
 */
#include "converter/byteprogram.h"

#include <stdexcept>

#include "converter/versionfunction.h"

namespace corvane::converter {
namespace {

// An empty run fits wherever it starts; a negative count never does. With no negative stride
// allowed, `first` is the lowest address and `last` the highest, so testing these two covers the
// run.
bool RunFits(int32_t first, int32_t stride, int32_t count) {
    if (count <= 0) {
        return count == 0;
    }
    // Worked in 64 bits because stride times count can exceed an int32_t. CopyRange(0, 4963, 0)
    // has count 4964, so `last` is 4963.
    const int64_t last = static_cast<int64_t>(first) + static_cast<int64_t>(stride) * (count - 1);
    return first >= 0 && stride >= 0 && last < kWorkBufferSize;
}

bool ReadsSource(ByteOpKind kind) {
    return kind == ByteOpKind::Copy || kind == ByteOpKind::FlagWhenSet;
}

}  // namespace

void RunByteProgram(std::span<const ByteOp> program, const uint8_t* source, uint8_t* result) {
    for (const ByteOp& op : program) {
        if (!RunFits(op.target, op.targetStride, op.count) ||
            (ReadsSource(op.kind) && !RunFits(op.source, op.sourceStride, op.count)) ||
            (op.kind == ByteOpKind::Remap && op.remap == nullptr)) {
            throw std::logic_error("A conversion step reaches outside its image");
        }
        for (int32_t i = 0; i < op.count; ++i) {
            uint8_t& out = result[op.target + i * op.targetStride];
            const int32_t from = op.source + i * op.sourceStride;
            switch (op.kind) {
                case ByteOpKind::Copy:
                    out = source[from];
                    break;
                case ByteOpKind::Fill:
                    out = op.value;
                    break;
                // Edits the byte already in the result, as Remap does, so the operation that fills
                // that byte must come earlier in the table.
                case ByteOpKind::SetBits:
                    out = static_cast<uint8_t>(out | op.value);
                    break;
                case ByteOpKind::FlagWhenSet:
                    out = source[from] != 0 ? op.value : 0;
                    break;
                case ByteOpKind::Remap:
                    out = op.remap(out);
                    break;
            }
        }
    }
}

}  // namespace corvane::converter
