/*
 * Plans a walk through neighbouring firmware versions and then runs one step per planned row. The
 * steps work between two zero-padded buffers: each reads one and writes the other, and its output
 * is copied back as the next step's input. The caller's memory is touched only at the two ends,
 * the source before the first step and the destination after the last. A version that is not
 * known, a gap in the table or a step that lands on the wrong version ends the run with an
 * exception.
 */
#include "converter/conversionchain.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "converter/panelmodels.h"

namespace corvane::converter {
namespace {

// Two decimals, so 1.05f reads "1.05"; snprintf cuts a huge float to 31 characters and still
// terminates it.
std::string VersionText(float version) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(version));
    return text;
}

// Compares floats exactly, so the version must be the very value the table holds;
// RunConversionChain passes its versions through Known first.
const ConversionStep* FindRow(std::span<const ConversionStep> table, float version) {
    for (const ConversionStep& row : table) {
        if (row.version == version) {
            return &row;
        }
    }
    return nullptr;
}

float Known(float version) {
    const std::optional<float> known = KnownVersion(version);
    if (!known) {
        throw UnknownVersionError("Unknown firmware version " + VersionText(version));
    }
    return *known;
}

struct WorkBuffers {
    std::array<uint8_t, kWorkBufferSize> source;
    std::array<uint8_t, kWorkBufferSize> result;
};

}  // namespace

std::vector<const ConversionStep*> PlanChain(std::span<const ConversionStep> table, float from,
                                             float to) {
    std::vector<const ConversionStep*> plan;
    float current = from;
    while (current != to) {
        const ConversionStep* row = FindRow(table, current);
        // A version without a row and a row without a neighbour in this direction both give 0,
        // which ends the walk below. With rows leading 1.05 to 1.06 to 1.08, going from 1.05 to
        // 1.08 plans two rows and needs none for 1.08 itself.
        const float next =
            row == nullptr ? 0.0f : (to > current ? row->nextVersionUp : row->nextVersionDown);
        // A table has no cycle, so a walk longer than the table is lost.
        if (next == 0.0f || plan.size() >= table.size()) {
            throw UnknownVersionError("No conversion from " + VersionText(from) + " to " +
                                      VersionText(to));
        }
        plan.push_back(row);
        current = next;
    }
    return plan;
}

void RunConversionChain(const uint8_t* source, uint8_t* destination, float from, float to,
                        StepContext& context) {
    // Tested ahead of the equal-version return, so a model that is not converted is reported even
    // when there is nothing to do.
    const std::string_view family = ImageFamilyOfModel(context.panelName);
    if (family.empty()) {
        throw UnknownModelError("The converter does not convert the images of the panel model \"" +
                                std::string(context.panelName) + "\"");
    }
    if (from == to) {
        return;  // nothing to convert, whatever the version
    }
    const float first = Known(from);
    const float last = Known(to);
    // Version numbers alone do not tell the families apart for every model.
    for (const float version : {first, last}) {
        if (ImageFamilyOfVersion(version) != family) {
            throw UnknownVersionError("Firmware version " + VersionText(version) +
                                      " is not a version of the " + context.panelName);
        }
    }
    const auto plan = PlanChain(last > first ? UpgradeTable() : DowngradeTable(), first, last);
    // Happens when the two versions differ as given but Known maps both to the same one; the
    // destination stays unwritten.
    if (plan.empty()) {
        return;
    }

    auto buffers = std::make_unique<WorkBuffers>();
    buffers->source.fill(0);
    std::copy_n(source, ImageSizeForVersion(first), buffers->source.begin());
    float current = first;
    for (const ConversionStep* row : plan) {
        // Has to be read before the step runs, because the step overwrites `current` through its
        // pointer.
        const float expected = last > current ? row->nextVersionUp : row->nextVersionDown;
        buffers->result.fill(0);
        row->converter(&current, buffers->source.data(), buffers->result.data(), context);
        // Exact comparison again: the constant a step passes to LandOn must equal the neighbour
        // named in its row, or the next step would read an image of the wrong version.
        if (current != expected) {
            throw std::logic_error("A conversion step landed on " + VersionText(current) +
                                   " instead of " + VersionText(expected));
        }
        // The next step sees exactly this version's image, zeros beyond it.
        buffers->source.fill(0);
        std::copy_n(buffers->result.begin(), ImageSizeForVersion(current), buffers->source.begin());
    }
    // The loop has copied the last result back, so the source buffer now holds the finished image.
    std::copy_n(buffers->source.begin(), ImageSizeForVersion(last), destination);
}

}  // namespace corvane::converter
