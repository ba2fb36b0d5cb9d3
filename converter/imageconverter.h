// The contract of one conversion step and what every step may use: the layout rows of the open
// client database, the panel model's name and the host's notice.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "abi/converter.h"
#include "database/panelconfighandler.h"

namespace corvane::converter {

// Shows the converter's notice through the host, when the host gave a callback.
class NoticeSink {
public:
    NoticeSink() = default;
    NoticeSink(ConverterNoticeFn show, void* context) : show_(show), context_(context) {}

    void Show(const char* caption, const char* text) const {
        if (show_ != nullptr) {
            show_(context_, caption, text);
        }
    }

private:
    ConverterNoticeFn show_ = nullptr;
    void* context_ = nullptr;
};

struct StepContext {
    database::CPanelConfigHandler& layouts;
    const char* panelName;  // never null
    NoticeSink notice;
};

// A step: reads the image of `*version` from `source` (every byte past its size reads 0), writes
// the image of the neighbouring version into `result` (all zeros on entry, so bytes it does not
// write stay 0), stores that version through `version` and returns true. Both buffers hold
// kWorkBufferSize bytes.
using ImageConverter = bool (*)(float* version, const uint8_t* source, uint8_t* result,
                                StepContext& context);

// The end of every step: the image now is that of `next`.
inline bool LandOn(float* version, float next) {
    *version = next;
    return true;
}

// The versions name no chain of steps: one of them is unknown, or they belong to different
// families, or the target lies beyond the end of the chain.
class UnknownVersionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The panel model is not one whose images the converter converts.
class UnknownModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A location that a step reads has no layout rows for the panel and version.
class MissingLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The layout rows of a location cannot be read as the step needs them.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace corvane::converter
