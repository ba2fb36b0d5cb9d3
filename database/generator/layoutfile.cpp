#include "database/generator/layoutfile.h"

#include <algorithm>
#include <limits>

#include "database/generator/tsvfile.h"

namespace corvane::database {
namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

std::string Where(const LayoutFile& layout, int line) {
    return layout.source.string() + ":" + std::to_string(line) + ": ";
}

// The bits a row covers, as [first, last) over the whole image.
std::pair<int64_t, int64_t> BitRange(const LayoutLocation& row) {
    const int64_t first = int64_t{row.address} * 8 + row.bitOffset;
    return {first, first + row.bitCount};
}

}  // namespace

LayoutFile LoadLayoutFile(const std::filesystem::path& path) {
    LayoutFile layout;
    layout.source = path;
    for (const TsvRow& row : ReadTsvFile(path)) {
        const std::string& word = row.fields.front();
        if (word == "panel" || word == "firmware") {
            RequireFieldCount(path, row, 2);
            (word == "panel" ? layout.panel : layout.firmware) = row.fields[1];
        } else if (word == "image_size") {
            RequireFieldCount(path, row, 2);
            layout.imageSize = static_cast<int32_t>(ParseInteger(path, row, 1, 1, kMaxInt));
        } else if (word == "overlap") {
            RequireFieldCount(path, row, 3);
            const auto a = static_cast<int32_t>(ParseInteger(path, row, 1, 0, kMaxInt));
            const auto b = static_cast<int32_t>(ParseInteger(path, row, 2, 0, kMaxInt));
            layout.allowedOverlaps.insert({std::min(a, b), std::max(a, b)});
        } else if (word == "location") {
            RequireFieldCount(path, row, 6);
            LayoutLocation location;
            location.number = static_cast<int32_t>(ParseInteger(path, row, 1, 0, kMaxInt));
            location.type = static_cast<int32_t>(ParseInteger(path, row, 2, 0, kMaxInt));
            location.address = static_cast<int32_t>(ParseInteger(path, row, 3, 0, kMaxInt));
            location.bitOffset = static_cast<int32_t>(ParseInteger(path, row, 4, 0, 7));
            location.bitCount = static_cast<int32_t>(ParseInteger(path, row, 5, 1, kMaxInt));
            location.line = row.line;
            layout.locations.push_back(location);
        } else {
            FailAt(path, row.line, "unknown line \"" + word + "\"");
        }
    }
    if (layout.panel.empty() || layout.firmware.empty() || layout.imageSize == 0) {
        throw ReferenceDataError(path.string() + ": panel, firmware and image_size are required");
    }
    return layout;
}

std::vector<std::string> CheckLayout(const LayoutFile& layout,
                                     const std::vector<int32_t>& requiredNumbers,
                                     std::optional<int32_t> templateImageSize) {
    std::vector<std::string> problems;
    const std::string file = layout.source.string() + ": ";

    if (templateImageSize && *templateImageSize != layout.imageSize) {
        problems.push_back(file + "image_size " + std::to_string(layout.imageSize) +
                           " differs from the template's " + std::to_string(*templateImageSize) +
                           " bytes");
    }
    for (const int32_t number : requiredNumbers) {
        const bool present =
            std::any_of(layout.locations.begin(), layout.locations.end(),
                        [number](const LayoutLocation& row) { return row.number == number; });
        if (!present) {
            problems.push_back(file + "location " + std::to_string(number) + " is missing");
        }
    }

    const LayoutLocation* previous = nullptr;
    for (const LayoutLocation& row : layout.locations) {
        if (row.bitCount >= 8 ? (row.bitOffset != 0 || row.bitCount % 8 != 0)
                              : row.bitOffset + row.bitCount > 8) {
            problems.push_back(Where(layout, row.line) + "location " + std::to_string(row.number) +
                               " does not cover whole bytes");
        }
        if (BitRange(row).second > int64_t{layout.imageSize} * 8) {
            problems.push_back(Where(layout, row.line) + "location " + std::to_string(row.number) +
                               " lies outside the image");
        }
        if (previous != nullptr && row.address < previous->address) {
            problems.push_back(Where(layout, row.line) + "location " + std::to_string(row.number) +
                               " is out of address order");
        }
        previous = &row;
    }

    std::vector<const LayoutLocation*> byStart;
    for (const LayoutLocation& row : layout.locations) {
        byStart.push_back(&row);
    }
    std::sort(byStart.begin(), byStart.end(),
              [](const auto* a, const auto* b) { return BitRange(*a).first < BitRange(*b).first; });
    for (size_t i = 0; i < byStart.size(); ++i) {
        const int64_t end = BitRange(*byStart[i]).second;
        for (size_t j = i + 1; j < byStart.size() && BitRange(*byStart[j]).first < end; ++j) {
            const int32_t a = std::min(byStart[i]->number, byStart[j]->number);
            const int32_t b = std::max(byStart[i]->number, byStart[j]->number);
            if (!layout.allowedOverlaps.contains({a, b})) {
                problems.push_back(Where(layout, byStart[j]->line) + "location " +
                                   std::to_string(byStart[j]->number) + " overlaps location " +
                                   std::to_string(byStart[i]->number));
            }
        }
    }
    return problems;
}

}  // namespace corvane::database
