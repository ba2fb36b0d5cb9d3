/*
 * Reads a panel's layout file, checks it and derives the factory image and factory template from
 * it. LoadLayoutFile turns each line into location rows and default bytes, and stops at the first
 * line it cannot read. CheckLayout then judges the finished layout as a whole and returns its
 * problems as a list instead of throwing. Size checks are split in the same way: loading compares
 * with the largest image allowed, since image_size may come after the lines it limits, and
 * CheckLayout compares with the layout's own size.
 */
#include "database/generator/layoutfile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

#include "database/generator/tsvfile.h"

namespace corvane::database {
namespace {

// Held as 64 bits so it can be compared with parsed values before they are narrowed to int32_t.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
// Above this a single row is refused by the EEPROM handler.
constexpr int32_t kMaxRowBytes = 512;

std::string Where(const LayoutFile& layout, int line) {
    return layout.source.string() + ":" + std::to_string(line) + ": ";
}

// The bits a row covers, as [first, last) over the whole image.
std::pair<int64_t, int64_t> BitRange(const LayoutLocation& row) {
    // Address 10 with bit offset 3 and two bits gives [83, 85). The end is not part of the range,
    // so rows that merely touch do not overlap.
    const int64_t first = int64_t{row.address} * 8 + row.bitOffset;
    return {first, first + row.bitCount};
}

// A row's fields without a trailing comment field.
std::vector<std::string> WithoutComment(const TsvRow& row) {
    std::vector<std::string> fields = row.fields;
    // The first field is kept even if it starts with #, so the caller always has a word to look
    // at. A last value that itself begins with # is taken for a comment.
    if (fields.size() > 1 && !fields.back().empty() && fields.back().front() == '#') {
        fields.pop_back();
    }
    return fields;
}

// Accepts only a text that is a number from end to end: from_chars takes no leading space, plus
// sign or 0x. A minus sign does parse for a signed type, hence the check for values below 0, and a
// number too large for 64 bits comes back as an error.
int64_t NumberIn(const std::filesystem::path& path, int line, std::string_view text, int base,
                 int64_t maximum) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > maximum) {
        FailAt(
            path, line,
            "\"" + std::string(text) + "\" is not a number from 0 to " + std::to_string(maximum));
    }
    return value;
}

// "801" or "801-864".
std::pair<int32_t, int32_t> NumberRun(const std::filesystem::path& path, int line,
                                      const std::string& text) {
    const size_t dash = text.find('-');
    const auto first = static_cast<int32_t>(
        NumberIn(path, line, std::string_view(text).substr(0, dash), 10, kMaxInt));
    if (dash == std::string::npos) {
        return {first, first};
    }
    const auto last = static_cast<int32_t>(
        NumberIn(path, line, std::string_view(text).substr(dash + 1), 10, kMaxInt));
    if (last < first) {
        FailAt(path, line, "the run \"" + text + "\" ends before it starts");
    }
    return {first, last};
}

// "255*12 0", "0x18 0", "'FFFF'": the byte values of one default pattern.
std::vector<uint8_t> DefaultBytes(const std::filesystem::path& path, int line,
                                  const std::string& text) {
    std::vector<uint8_t> bytes;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string_view token = std::string_view(text).substr(start, end - start);
        // Set before the token is examined, so skipping an empty token still moves on; two spaces
        // in a row do no harm.
        start = end + 1;
        if (token.empty()) {
            continue;
        }
        int64_t count = 1;
        // A star counts as a repeat only when the token does not end in a quote. So "'F'*4"
        // repeats F four times, while "'*'" is the star character itself.
        if (const size_t star = token.rfind('*');
            star != std::string_view::npos && token.back() != '\'') {
            count = NumberIn(path, line, token.substr(star + 1), 10, 1 << 16);
            token = token.substr(0, star);
        }
        std::vector<uint8_t> values;
        if (token.size() >= 3 && token.front() == '\'' && token.back() == '\'') {
            values.assign(token.begin() + 1, token.end() - 1);
        } else if (token.starts_with("0x")) {
            values.push_back(static_cast<uint8_t>(NumberIn(path, line, token.substr(2), 16, 255)));
        } else {
            values.push_back(static_cast<uint8_t>(NumberIn(path, line, token, 10, 255)));
        }
        // Compared before anything is inserted, so a large repeat count is refused without first
        // using the memory.
        if (static_cast<int64_t>(bytes.size()) + static_cast<int64_t>(values.size()) * count >
            kMaxImageBytes) {
            FailAt(path, line, "the default is longer than the largest image");
        }
        for (int64_t i = 0; i < count; ++i) {
            bytes.insert(bytes.end(), values.begin(), values.end());
        }
    }
    // A count of 0 adds no bytes, so a text such as "5*0" ends here. Callers may rely on at least
    // one byte, and AddLocationRun divides by the size.
    if (bytes.empty()) {
        FailAt(path, line, "the default is empty");
    }
    return bytes;
}

// What a layout has taken of its most rows and factory bytes while it loads.
struct LoadBudget {
    int64_t rows = 0;
    int64_t defaultBytes = 0;

    // Refuses a line that would take the layout past either.
    void Take(const std::filesystem::path& path, int line, int64_t moreRows, int64_t moreBytes) {
        rows += moreRows;
        defaultBytes += moreBytes;
        if (rows > kMaxLayoutRows || defaultBytes > kMaxLayoutDefaultBytes) {
            FailAt(path, line, "the layout holds more than the largest image allows");
        }
    }
};

// Expands one "loc" line into rows and defaults for every number of its run. The locations lie
// back to back: for 801-864 at address 100 with 2 bytes each, 803 starts at 104 and the run ends
// before 228.
void AddLocationRun(LayoutFile& layout, LoadBudget& budget, const TsvRow& row,
                    const std::vector<std::string>& fields) {
    const auto& path = layout.source;
    const auto [first, last] = NumberRun(path, row.line, fields[1]);
    const std::string& kind = fields[2];
    if (kind != "B" && kind != "D" && kind != "T" && kind != "D1") {
        FailAt(path, row.line, "unknown kind \"" + kind + "\"");
    }
    const auto address =
        static_cast<int32_t>(NumberIn(path, row.line, fields[3], 10, kMaxImageBytes - 1));
    const auto bytes = static_cast<int32_t>(NumberIn(path, row.line, fields[4], 10, kMaxRowBytes));
    if (bytes == 0) {
        FailAt(path, row.line, "a location of no bytes");
    }
    const std::vector<uint8_t> pattern = DefaultBytes(path, row.line, fields[5]);
    // The pattern must repeat a whole number of times: 2 bytes fill a 6-byte location three times,
    // while 4 bytes are refused. A pattern longer than the location fails too.
    if (bytes % static_cast<int32_t>(pattern.size()) != 0) {
        FailAt(path, row.line, "the default does not fill the location's bytes evenly");
    }
    // Calculated in 64 bits, as a long run of numbers times the bytes can exceed 32.
    const int64_t end = int64_t{address} + int64_t{bytes} * (int64_t{last} - first + 1);
    if (end > kMaxImageBytes) {
        FailAt(path, row.line, "the run ends past the largest image");
    }
    // D1 makes one row per location, the other kinds one row per byte. For 64 locations of 2 bytes
    // that is 64 rows against 128, with 128 default bytes either way.
    const int64_t rows = kind == "D1" ? last - int64_t{first} + 1 : end - address;
    // Charged before the loop below adds anything to the layout.
    budget.Take(path, row.line, rows, end - address);
    // The counter has 64 bits because `last` may be the largest int32_t, which a 32-bit counter
    // could not step past.
    for (int64_t number = first; number <= last; ++number) {
        const auto start = static_cast<int32_t>(address + bytes * (number - first));
        // A D1 location is a single row covering all its bits, so 2 bytes give a bit count of 16.
        if (kind == "D1") {
            layout.locations.push_back(
                {static_cast<int32_t>(number), 0, start, 0, bytes * 8, row.line});
        } else {
            for (int32_t k = 0; k < bytes; ++k) {
                layout.locations.push_back(
                    {static_cast<int32_t>(number), 0, start + k, 0, 8, row.line});
            }
        }
        LayoutDefault fill{start, {}, row.line};
        // Ends at exactly `bytes` because of the divisibility check above.
        while (static_cast<int32_t>(fill.bytes.size()) < bytes) {
            fill.bytes.insert(fill.bytes.end(), pattern.begin(), pattern.end());
        }
        layout.defaults.push_back(std::move(fill));
    }
}

}  // namespace

// Handles each line by its first word. The order of the lines hardly matters here, though a
// repeated panel, firmware, template, description, data or image_size line replaces the earlier
// value.
LayoutFile LoadLayoutFile(const std::filesystem::path& path) {
    LayoutFile layout;
    layout.source = path;
    LoadBudget budget;
    for (const TsvRow& row : ReadTsvFile(path)) {
        const std::vector<std::string> fields = WithoutComment(row);
        // Field counts are checked on the row without its comment, so a trailing comment does not
        // count as an extra field.
        const TsvRow plain{row.line, fields};
        const std::string& word = fields.front();
        if (word == "panel" || word == "firmware" || word == "template" || word == "description") {
            RequireFieldCount(path, plain, 2);
            // The lookup below cannot fail, since the condition above lets in just these four
            // words.
            const std::map<std::string, std::string*> texts = {
                {"panel", &layout.panel},
                {"firmware", &layout.firmware},
                {"template", &layout.templateName},
                {"description", &layout.templateDescription}};
            *texts.at(word) = fields[1];
        } else if (word == "data") {
            RequireFieldCount(path, plain, 2);
            if (fields[1] != "decimal" && fields[1] != "character") {
                FailAt(path, row.line, "data is \"decimal\" or \"character\"");
            }
            layout.dataForm =
                fields[1] == "decimal" ? TemplateDataForm::Decimal : TemplateDataForm::Character;
        } else if (word == "image_size") {
            RequireFieldCount(path, plain, 2);
            layout.imageSize =
                static_cast<int32_t>(ParseInteger(path, plain, 1, 1, kMaxImageBytes));
        } else if (word == "overlap") {
            RequireFieldCount(path, plain, 3);
            const auto a = static_cast<int32_t>(ParseInteger(path, plain, 1, 0, kMaxInt));
            const auto b = static_cast<int32_t>(ParseInteger(path, plain, 2, 0, kMaxInt));
            // Stored with the smaller number first, the form in which CheckLayout looks a pair up,
            // so the file may name the two in either order.
            layout.allowedOverlaps.insert({std::min(a, b), std::max(a, b)});
        } else if (word == "loc") {
            RequireFieldCount(path, plain, 6);
            AddLocationRun(layout, budget, plain, fields);
        } else if (word == "byte") {
            RequireFieldCount(path, plain, 3);
            const auto address =
                static_cast<int32_t>(ParseInteger(path, plain, 1, 0, kMaxImageBytes - 1));
            std::vector<uint8_t> bytes = DefaultBytes(path, row.line, fields[2]);
            // A byte line gives factory values but no location row, so it counts only towards the
            // default bytes.
            budget.Take(path, row.line, 0, static_cast<int64_t>(bytes.size()));
            layout.defaults.push_back({address, std::move(bytes), row.line});
        } else if (word == "location") {
            // Describes a single row directly, including parts of a byte, which "loc" cannot
            // express. It sets no default, so its bytes stay 0 in the factory image unless another
            // line fills them.
            RequireFieldCount(path, plain, 6);
            LayoutLocation location;
            location.number = static_cast<int32_t>(ParseInteger(path, plain, 1, 0, kMaxInt));
            location.type = static_cast<int32_t>(ParseInteger(path, plain, 2, 0, kMaxInt));
            location.address =
                static_cast<int32_t>(ParseInteger(path, plain, 3, 0, kMaxImageBytes - 1));
            location.bitOffset = static_cast<int32_t>(ParseInteger(path, plain, 4, 0, 7));
            location.bitCount =
                static_cast<int32_t>(ParseInteger(path, plain, 5, 1, kMaxRowBytes * 8));
            location.line = row.line;
            budget.Take(path, row.line, 1, 0);
            layout.locations.push_back(location);
        } else {
            FailAt(path, row.line, "unknown line \"" + word + "\"");
        }
    }
    // image_size is read with a minimum of 1, so 0 means that no line gave it.
    if (layout.panel.empty() || layout.firmware.empty() || layout.imageSize == 0) {
        throw ReferenceDataError(path.string() + ": panel, firmware and image_size are required");
    }
    return layout;
}

// Returns every problem found, and an empty list for a sound layout. Without a template size to
// compare with, that one comparison is skipped.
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

    // Lines come in address order; a run of rows from one line is checked as its first row.
    int previousLine = 0;
    int32_t previousStart = 0;
    std::map<int32_t, const LayoutLocation*> lastOfNumber;
    for (const LayoutLocation& row : layout.locations) {
        // Written only for a problem: the check runs over every row of every layout.
        const auto where = [&layout, &row] {
            return Where(layout, row.line) + "location " + std::to_string(row.number);
        };
        // A row is either whole bytes from bit 0 or a part that stays inside one byte. Offset 6
        // with 2 bits passes, as 6 + 2 is 8; offset 6 with 3 bits would cross into the next byte.
        if (row.bitCount >= 8 ? (row.bitOffset != 0 || row.bitCount % 8 != 0)
                              : row.bitOffset + row.bitCount > 8) {
            problems.push_back(where() + " does not cover whole bytes");
        }
        if (BitRange(row).second > int64_t{layout.imageSize} * 8) {
            problems.push_back(where() + " lies outside the image");
        }
        if (row.line != previousLine) {
            if (previousLine != 0 && row.address < previousStart) {
                problems.push_back(where() + " is out of address order");
            }
            previousLine = row.line;
            previousStart = row.address;
        }
        // Rows of one number must rise strictly in address, so a second row at the same address is
        // reported as well. This gives a location's bytes a single possible order.
        if (const auto last = lastOfNumber.find(row.number);
            last != lastOfNumber.end() && last->second->address >= row.address) {
            problems.push_back(where() + " has a byte below an earlier one");
        }
        lastOfNumber[row.number] = &row;
    }
    for (const LayoutDefault& fill : layout.defaults) {
        // Added in 64 bits, so a long default near the top of the range cannot wrap and seem to
        // fit.
        if (int64_t{fill.address} + static_cast<int64_t>(fill.bytes.size()) > layout.imageSize) {
            problems.push_back(Where(layout, fill.line) + "a default lies outside the image");
        }
        // A template byte written as the character itself must be one the text can hold.
        if (layout.dataForm == TemplateDataForm::Character &&
            std::any_of(fill.bytes.begin(), fill.bytes.end(),
                        [](uint8_t value) { return value < 0x21 || value > 0x7E; })) {
            problems.push_back(Where(layout, fill.line) + "a default is no printable character");
        }
    }

    // FactoryImage leaves bytes without a default at 0. In decimal form that reads "0", but as a
    // character it would be a null, so here every byte needs a default. Only the first gap is
    // reported.
    if (layout.dataForm == TemplateDataForm::Character) {
        std::vector<bool> given(static_cast<size_t>(layout.imageSize), false);
        for (const LayoutDefault& fill : layout.defaults) {
            for (size_t k = 0; k < fill.bytes.size(); ++k) {
                // Defaults that run past the image were reported above; here the excess is skipped
                // to stay inside the vector.
                if (int64_t{fill.address} + static_cast<int64_t>(k) < layout.imageSize) {
                    given[static_cast<size_t>(fill.address) + k] = true;
                }
            }
        }
        if (const auto gap = std::find(given.begin(), given.end(), false); gap != given.end()) {
            problems.push_back(file + "byte " + std::to_string(gap - given.begin()) +
                               " has no default character");
        }
    }

    std::vector<const LayoutLocation*> byStart;
    for (const LayoutLocation& row : layout.locations) {
        byStart.push_back(&row);
    }
    // Sorted by first bit, a row can only overlap those that follow until one starts at or after
    // its end, which is where the inner loop stops. With rows at [80, 96), [88, 96) and [96, 104),
    // the first overlaps the second but not the third.
    std::sort(byStart.begin(), byStart.end(),
              [](const auto* a, const auto* b) { return BitRange(*a).first < BitRange(*b).first; });
    // A row is named once, however many rows it overlaps, so the list stays as long as the file.
    std::vector<bool> named(byStart.size(), false);
    for (size_t i = 0; i < byStart.size(); ++i) {
        const int64_t end = BitRange(*byStart[i]).second;
        for (size_t j = i + 1; j < byStart.size() && BitRange(*byStart[j]).first < end; ++j) {
            const int32_t a = std::min(byStart[i]->number, byStart[j]->number);
            const int32_t b = std::max(byStart[i]->number, byStart[j]->number);
            // An allowed pair does not mark the row as named, so its overlap with some other
            // location is still reported.
            if (!named[j] && !layout.allowedOverlaps.contains({a, b})) {
                named[j] = true;
                problems.push_back(Where(layout, byStart[j]->line) + "location " +
                                   std::to_string(byStart[j]->number) + " overlaps location " +
                                   std::to_string(byStart[i]->number));
            }
        }
    }
    return problems;
}

// Defaults are laid down in file order, so where two cover the same byte the later line wins.
// Bytes that no default covers are 0.
std::vector<uint8_t> FactoryImage(const LayoutFile& layout) {
    std::vector<uint8_t> image(static_cast<size_t>(layout.imageSize), 0);
    for (const LayoutDefault& fill : layout.defaults) {
        for (size_t k = 0; k < fill.bytes.size(); ++k) {
            const int64_t address = int64_t{fill.address} + static_cast<int64_t>(k);
            // Drops what lies past the image, so a layout that has not been through CheckLayout
            // cannot write out of bounds.
            if (address < layout.imageSize) {
                image[static_cast<size_t>(address)] = fill.bytes[k];
            }
        }
    }
    return image;
}

// Gives a template in the same form as one read from a file, with one entry for every address of
// the image. A layout without a template line has none.
std::optional<TemplateFile> FactoryTemplate(const LayoutFile& layout) {
    if (layout.templateName.empty()) {
        return std::nullopt;
    }
    TemplateFile file;
    file.source = layout.source;
    file.name = layout.templateName;
    file.panel = layout.panel;
    file.firmware = layout.firmware;
    file.description = layout.templateDescription;
    const std::vector<uint8_t> image = FactoryImage(layout);
    file.bytes.reserve(image.size());
    for (size_t address = 0; address < image.size(); ++address) {
        const uint8_t value = image[address];
        // The same byte is written differently by form: 70 becomes "70" as a decimal and "F" as a
        // character.
        std::string data = layout.dataForm == TemplateDataForm::Decimal
                               ? std::to_string(value)
                               : std::string(1, static_cast<char>(value));
        // The trailing 0 stands where a line number would, because these bytes are calculated
        // rather than read from a line.
        file.bytes.push_back({static_cast<int32_t>(address), std::move(data), 0});
    }
    return file;
}

std::filesystem::path LayoutFilePath(const std::filesystem::path& referenceFolder,
                                     const std::string& panel, const std::string& firmware) {
    return referenceFolder / "layouts" / (panel + "-" + firmware + ".layout");
}

// Returns copies of the number's rows, or an empty list if the layout has none. Sorting by address
// puts the bytes in reading order; equal addresses have no fixed order, but CheckLayout reports
// those within a number.
std::vector<LayoutLocation> RowsOf(const LayoutFile& layout, int32_t number) {
    std::vector<LayoutLocation> rows;
    for (const LayoutLocation& row : layout.locations) {
        if (row.number == number) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    return rows;
}

}  // namespace corvane::database
