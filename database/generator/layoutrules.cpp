/*
 * Reads the catalogue, pin and version rules from three tab-separated files and checks loaded
 * panel layouts against them. Malformed rules stop the load with FailAt, while a layout that
 * breaks a rule adds one text to the list of problems, so one run reports everything it finds.
 * Rows go through two lookups: RowsByNumber answers by location, AddressOwners by byte address.
 * The step check uses both, first following copied bytes from the lower version to the higher and
 * then back. CheckLayoutRules sorts each layout once and runs the catalogue and pin checks, then
 * the steps, then the copies.
 */
#include "database/generator/layoutrules.h"

#include <algorithm>
#include <limits>
#include <map>
#include <span>
#include <tuple>

#include "database/generator/tsvfile.h"

namespace corvane::database {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

// Yields at least one item, since text without the separator comes back whole. Neighbouring
// separators give an empty item between them.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // On the last item `at` is npos, and the huge count that results makes substr take the
        // rest of the text.
        items.push_back(text.substr(start, at - start));
        if (at == std::string::npos) {
            return items;
        }
        start = at + 1;
    }
}

// A rules file names at most this many numbers across its lines: no layout has more locations or
// addresses than the largest image has bytes. It bounds the work and the problems a check finds.
constexpr int64_t kMaxListed = kMaxImageBytes;
// Addresses count from 0, so the last byte of the largest image lies one below its size.
constexpr int64_t kMaxAddress = kMaxImageBytes - 1;

// Puts the text into a one-field row so that ParseInteger can check a part of a field. `line` goes
// along for its error text, and `maximum` must not exceed kMaxInt or the cast would lose bits.
int32_t WholeNumber(const fs::path& path, int line, const std::string& text,
                    int64_t maximum = kMaxInt) {
    TsvRow row{line, {text}};
    return static_cast<int32_t>(ParseInteger(path, row, 0, 0, maximum));
}

// "1-8,10,12" as every number it names, each at most `maximum`.
std::vector<int32_t> NumberList(const fs::path& path, int line, const std::string& text,
                                int64_t maximum = kMaxInt) {
    // Order and duplicates are kept, because CheckPinsOf takes a number's place in the list as its
    // multiple of the stride.
    std::vector<int32_t> numbers;
    for (const std::string& item : Split(text, ',')) {
        // Without a dash `dash` is npos, substr returns the whole item and the run is that single
        // number.
        const size_t dash = item.find('-');
        const int32_t first = WholeNumber(path, line, item.substr(0, dash), maximum);
        const int32_t last = dash == std::string::npos
                                 ? first
                                 : WholeNumber(path, line, item.substr(dash + 1), maximum);
        if (last < first) {
            FailAt(path, line, "the run \"" + item + "\" is not a run");
        }
        // Tested before the run is expanded, so "1-2000000000" fails without filling memory first.
        // The 64-bit sum holds the length of a run from 0 to kMaxInt, which is one more than
        // int32_t can.
        if (static_cast<int64_t>(numbers.size()) + (int64_t{last} - first + 1) > kMaxListed) {
            FailAt(path, line,
                   "the list names more than " + std::to_string(kMaxListed) + " numbers");
        }
        // The counter is 64-bit because a run may end at kMaxInt, and an int32_t would overflow on
        // the step past it.
        for (int64_t n = first; n <= last; ++n) {
            numbers.push_back(static_cast<int32_t>(n));
        }
    }
    return numbers;
}

// Counts a line's numbers against its file's bound.
void Tally(const fs::path& path, int line, int64_t& listed, int64_t more) {
    // NumberList bounds a single list; this running total bounds all the lines of a file. The
    // caller sets `listed` back to 0 for each file.
    listed += more;
    if (listed > kMaxListed) {
        FailAt(path, line, "the file names more than " + std::to_string(kMaxListed) + " numbers");
    }
}

std::set<std::string> ModelSet(const std::string& text) {
    const auto names = Split(text, ',');
    return {names.begin(), names.end()};
}

std::string Name(const LayoutFile& layout) {
    return layout.panel + " " + layout.firmware;
}

// The bytes each location's rows cover.
std::map<int32_t, int32_t> BytesByNumber(const LayoutFile& layout) {
    std::map<int32_t, int32_t> bytes;
    for (const LayoutLocation& row : layout.locations) {
        // A 16-bit row adds 2. A row under 8 bits adds 0 but still creates the entry, so its
        // location counts as present.
        bytes[row.number] += row.bitCount / 8;
    }
    return bytes;
}

// Where a step's copies put each lower address (kStepNotCopied where none), a later copy of a
// byte winning. Dense: a step copies up to a whole image, and the check looks up every byte.
constexpr int32_t kStepNotCopied = -1;

// The index is the lower address and the value the higher one. The copy 10-12>20 gives copied[10]
// = 20, copied[11] = 21 and copied[12] = 22, with kStepNotCopied at 0 to 9. The vector ends at the
// highest address copied.
std::vector<int32_t> CopiedAddresses(const VersionStep& step) {
    std::vector<int32_t> copied;
    for (const CopiedBytes& copy : step.copies) {
        if (copied.size() <= static_cast<size_t>(copy.last)) {
            copied.resize(static_cast<size_t>(copy.last) + 1, kStepNotCopied);
        }
        for (int64_t a = copy.first; a <= copy.last; ++a) {
            copied[static_cast<size_t>(a)] = static_cast<int32_t>(copy.to + (a - copy.first));
        }
    }
    return copied;
}

// The lower address each higher address was copied from, the highest one where several were.
std::vector<int32_t> CopiedBackAddresses(const std::vector<int32_t>& copied) {
    std::vector<int32_t> back;
    // Sources are walked upwards, so a higher one overwrites a lower one. With 0-1>5 and 3-4>5,
    // back[5] is first 0 and then 3.
    for (size_t from = 0; from < copied.size(); ++from) {
        const int32_t to = copied[from];
        if (to == kStepNotCopied) {
            continue;
        }
        if (back.size() <= static_cast<size_t>(to)) {
            back.resize(static_cast<size_t>(to) + 1, kStepNotCopied);
        }
        back[static_cast<size_t>(to)] = static_cast<int32_t>(from);
    }
    return back;
}

// Works on the map of either direction. Both end at their highest used address, so an address past
// the end was simply not copied.
int32_t StepAddressAt(const std::vector<int32_t>& addresses, int32_t address) {
    return address >= 0 && static_cast<size_t>(address) < addresses.size()
               ? addresses[static_cast<size_t>(address)]
               : kStepNotCopied;
}

// Each location's rows in address order: one sorted run per location number.
class RowsByNumber {
public:
    // Works on its own copy of the rows, as the layout must keep its file order. Rows with the
    // same number and address stay in that order because the sort is stable.
    explicit RowsByNumber(const LayoutFile& layout) : rows_(layout.locations) {
        // Plain comparisons: this sort is most of a step check in unoptimised builds.
        std::stable_sort(
            rows_.begin(), rows_.end(), [](const LayoutLocation& a, const LayoutLocation& b) {
                return a.number != b.number ? a.number < b.number : a.address < b.address;
            });
    }

    // The rows of `number`, none when the layout does not hold it.
    std::span<const LayoutLocation> Of(int32_t number) const {
        // For an absent number both searches stop at the same place and the span is empty. The
        // spans point into rows_, so they must not outlive this object.
        const auto first = std::lower_bound(
            rows_.begin(), rows_.end(), number,
            [](const LayoutLocation& row, int32_t wanted) { return row.number < wanted; });
        // upper_bound passes the wanted value first and the row second, the reverse of
        // lower_bound, hence the swapped parameters.
        const auto last = std::upper_bound(
            first, rows_.end(), number,
            [](int32_t wanted, const LayoutLocation& row) { return wanted < row.number; });
        return {first, last};
    }

    // Calls `visit(number, rows)` for every number the layout holds, in ascending order.
    template <typename Visit>
    void ForEachNumber(Visit visit) const {
        // The header has no increment: the body moves `first` to the end of the run, which is the
        // start of the next number.
        for (auto first = rows_.begin(); first != rows_.end();) {
            const int32_t number = first->number;
            auto last = first;
            while (last != rows_.end() && last->number == number) {
                ++last;
            }
            visit(number, std::span<const LayoutLocation>(first, last));
            first = last;
        }
    }

private:
    std::vector<LayoutLocation> rows_;
};

// Address and width must both match: an 8-bit row at 20 does not stand in for a 16-bit row at 20.
bool HasRowAt(std::span<const LayoutLocation> rows, int32_t address, int32_t bits) {
    return std::any_of(rows.begin(), rows.end(), [&](const LayoutLocation& row) {
        return row.address == address && row.bitCount == bits;
    });
}

// The locations holding each address of a layout (more than one only where an overlap is
// allowed), in the layout's row order; flat, as a step check looks up every copied byte.
class AddressOwners {
public:
    // Fills the flat table in two passes over the same bytes, counting owners first and placing
    // them second. With location 7 at addresses 2 and 3 and location 9 at 2, the counts 0 0 0 2 1
    // add up to starts_ 0 0 0 2 3. If 7 comes first in the file, owners_ is 7 9 7, and address 2
    // owns entries 0 and 1.
    explicit AddressOwners(const LayoutFile& layout) {
        const auto forEachByte = [&layout](auto visit) {
            for (const LayoutLocation& row : layout.locations) {
                // A row smaller than a byte still holds its byte, so it is visited once rather
                // than 0 times.
                for (int32_t b = 0; b < std::max(1, row.bitCount / 8); ++b) {
                    visit(static_cast<size_t>(int64_t{row.address} + b), row.number);
                }
            }
        };
        forEachByte([this](size_t address, int32_t) {
            // The count goes one slot past the address, so that after summing, starts_[address] is
            // where its owners begin and starts_[address + 1] where they end.
            if (address + 1 >= starts_.size()) {
                starts_.resize(address + 2, 0);
            }
            ++starts_[address + 1];
        });
        for (size_t i = 1; i < starts_.size(); ++i) {
            starts_[i] += starts_[i - 1];
        }
        owners_.resize(starts_.empty() ? 0 : starts_.back());
        // These are the write positions, advanced as owners are placed. They are a copy because
        // starts_ must keep the beginnings for At.
        std::vector<size_t> next(starts_.begin(), starts_.end());
        forEachByte(
            [this, &next](size_t address, int32_t number) { owners_[next[address]++] = number; });
    }

    // Whether `address` lies inside the highest address a row holds.
    bool Covers(int32_t address) const {
        // At reads the slot after the address as well, so that one must exist too. An address in a
        // gap between rows is covered but has no owners.
        return address >= 0 && static_cast<size_t>(address) + 1 < starts_.size();
    }
    // Call only when Covers(address) holds, as nothing here checks the range. The span may be
    // empty.
    std::span<const int32_t> At(int32_t address) const {
        const auto at = static_cast<size_t>(address);
        return {owners_.data() + starts_[at], owners_.data() + starts_[at + 1]};
    }

private:
    // One entry more than the highest address held needs, or none at all for a layout without
    // rows.
    std::vector<size_t> starts_;
    std::vector<int32_t> owners_;
};

}  // namespace

// The version text is "all", one range or a comma list. Any dash makes the whole text a range, so
// a list cannot contain ranges.
bool LayoutSelection::Selects(const std::string& panel, const std::string& firmware) const {
    if (!models.contains(panel)) {
        return false;
    }
    if (versions == "all") {
        return true;
    }
    if (const size_t dash = versions.find('-'); dash != std::string::npos) {
        // Both ends are included and compared as text, character by character: "4.10-4.50" takes
        // "4.20". The order agrees with the numeric one when versions are written at the same
        // width.
        return versions.substr(0, dash) <= firmware && firmware <= versions.substr(dash + 1);
    }
    const auto listed = Split(versions, ',');
    return std::find(listed.begin(), listed.end(), firmware) != listed.end();
}

// Reads catalogue.tsv, pins.tsv and versions.tsv from `folder`, in that order. The limits enforced
// here are what the checks rely on when they use addresses as vector indexes.
LayoutRules LoadLayoutRules(const fs::path& folder) {
    LayoutRules rules;
    const fs::path catalogue = folder / "catalogue.tsv";
    int64_t listed = 0;
    for (const TsvRow& row : ReadTsvFile(catalogue)) {
        // Six fields are accepted as they are, the sixth being the optional "one-row"; with any
        // other count the row has to have five.
        if (row.fields.size() != 6) {
            RequireFieldCount(catalogue, row, 5);
        }
        CatalogueEntry entry;
        entry.selection = {ModelSet(row.fields[0]), row.fields[1]};
        entry.numbers = NumberList(catalogue, row.line, row.fields[2]);
        Tally(catalogue, row.line, listed, static_cast<int64_t>(entry.numbers.size()));
        entry.least = static_cast<int32_t>(ParseInteger(catalogue, row, 3, 1, kMaxInt));
        // The lower limit is the `least` just read, so field 3 must be parsed first. This keeps
        // the range from being inverted.
        entry.most = static_cast<int32_t>(ParseInteger(catalogue, row, 4, entry.least, kMaxInt));
        if (row.fields.size() == 6) {
            if (row.fields[5] != "one-row") {
                FailAt(catalogue, row.line, "the last field is \"one-row\" or absent");
            }
            entry.oneRow = true;
        }
        entry.line = row.line;
        rules.catalogue.push_back(std::move(entry));
    }

    const fs::path pins = folder / "pins.tsv";
    listed = 0;
    for (const TsvRow& row : ReadTsvFile(pins)) {
        RequireFieldCount(pins, row, 5);
        PinnedAddresses pin;
        pin.selection = {ModelSet(row.fields[0]), row.fields[1]};
        pin.numbers = NumberList(pins, row.line, row.fields[2]);
        pin.addresses = NumberList(pins, row.line, row.fields[3], kMaxAddress);
        // With stride 0 every number of the pin is expected at the same addresses.
        pin.stride = static_cast<int32_t>(ParseInteger(pins, row, 4, 0, kMaxImageBytes));
        // A pin holds each number's bytes: no more than the largest image in all.
        Tally(pins, row.line, listed,
              static_cast<int64_t>(pin.numbers.size() * pin.addresses.size()));
        pin.line = row.line;
        rules.pins.push_back(std::move(pin));
    }

    const fs::path versions = folder / "versions.tsv";
    listed = 0;
    for (const TsvRow& row : ReadTsvFile(versions)) {
        // The first field decides how the rest is read: "copy" has a model and its original,
        // "step" has models, two versions, the copies and the remapped numbers.
        const std::string& word = row.fields.front();
        if (word == "copy") {
            RequireFieldCount(versions, row, 3);
            rules.copies.push_back({row.fields[1], row.fields[2]});
        } else if (word == "step") {
            RequireFieldCount(versions, row, 6);
            VersionStep step;
            step.models = ModelSet(row.fields[1]);
            step.lower = row.fields[2];
            step.higher = row.fields[3];
            int64_t copiedBytes = 0;
            for (const std::string& item : Split(row.fields[4], ',')) {
                const size_t arrow = item.find('>');
                const size_t dash = item.find('-');
                // In "10-12>20" the dash is at 2 and the arrow at 5, giving 10, 12 and 20. A dash
                // found only after the arrow, as in "10>20-22", is refused because the substr
                // lengths below need this order.
                if (arrow == std::string::npos || dash == std::string::npos || dash > arrow) {
                    FailAt(versions, row.line, "a copy is written \"first-last>to\"");
                }
                CopiedBytes copy{
                    WholeNumber(versions, row.line, item.substr(0, dash), kMaxAddress),
                    WholeNumber(versions, row.line, item.substr(dash + 1, arrow - dash - 1),
                                kMaxAddress),
                    WholeNumber(versions, row.line, item.substr(arrow + 1), kMaxAddress)};
                // Comes before the byte count, since a reversed copy would otherwise lower
                // copiedBytes and loosen its bound.
                if (copy.last < copy.first) {
                    FailAt(versions, row.line, "the copy \"" + item + "\" ends before it starts");
                }
                copiedBytes += int64_t{copy.last} - copy.first + 1;
                // Checks the last target byte, 20 + (12 - 10) = 22 in the example, so
                // CopiedAddresses stores only addresses inside the largest image. The total covers
                // the whole step, and overlapping copies count each time.
                if (int64_t{copy.to} + (copy.last - copy.first) > kMaxAddress ||
                    copiedBytes > kMaxImageBytes) {
                    FailAt(versions, row.line,
                           "the copy \"" + item + "\" reaches past the largest image");
                }
                step.copies.push_back(copy);
            }
            // A lone "-" stands for no remapped locations.
            if (row.fields[5] != "-") {
                const auto remapped = NumberList(versions, row.line, row.fields[5]);
                Tally(versions, row.line, listed, static_cast<int64_t>(remapped.size()));
                step.remapped.insert(remapped.begin(), remapped.end());
            }
            step.line = row.line;
            rules.steps.push_back(std::move(step));
        } else {
            FailAt(versions, row.line, "unknown line \"" + word + "\"");
        }
    }
    return rules;
}

// Each listed number gives at most one problem per entry: missing, then wrong size, then more than
// one row. Locations that no entry lists are not reported.
std::vector<std::string> CheckCatalogue(const LayoutFile& layout, const LayoutRules& rules) {
    std::vector<std::string> problems;
    const std::map<int32_t, int32_t> bytes = BytesByNumber(layout);
    std::map<int32_t, size_t> rowCounts;
    for (const LayoutLocation& row : layout.locations) {
        // Counted apart from the bytes because one 16-bit row and two 8-bit rows have the same
        // size, and only the first satisfies "one-row".
        ++rowCounts[row.number];
    }
    for (const CatalogueEntry& entry : rules.catalogue) {
        if (!entry.selection.Selects(layout.panel, layout.firmware)) {
            continue;
        }
        for (const int32_t number : entry.numbers) {
            const std::string what = Name(layout) + ": location " + std::to_string(number);
            const auto found = bytes.find(number);
            if (found == bytes.end()) {
                problems.push_back(what + " is missing");
            } else if (found->second < entry.least || found->second > entry.most) {
                problems.push_back(what + " has " + std::to_string(found->second) + " bytes, not " +
                                   std::to_string(entry.least) + " to " +
                                   std::to_string(entry.most));
            } else if (entry.oneRow && rowCounts[number] != 1) {
                problems.push_back(what + " must be one row");
            }
        }
    }
    return problems;
}

namespace {

// The checks below with each layout's rows by number made once for all of its checks.
std::vector<std::string> CheckPinsOf(const LayoutFile& layout, const RowsByNumber& byNumber,
                                     const LayoutRules& rules) {
    std::vector<std::string> problems;
    for (const PinnedAddresses& pin : rules.pins) {
        if (!pin.selection.Selects(layout.panel, layout.firmware)) {
            continue;
        }
        // The stride follows the place in the list, not the number itself: in "801,805" location
        // 805 lies one stride after 801.
        for (size_t k = 0; k < pin.numbers.size(); ++k) {
            std::vector<int64_t> expected;
            for (const int32_t address : pin.addresses) {
                // For numbers 801-803, addresses 100,101 and stride 2, location 803 has k = 2 and
                // is expected at 104 and 105. The sum is 64-bit because k times the stride can
                // outgrow int32_t.
                expected.push_back(address + static_cast<int64_t>(k) * pin.stride);
            }
            std::vector<int64_t> found;
            for (const LayoutLocation& row : byNumber.Of(pin.numbers[k])) {
                // Rows are spread into byte addresses, so one 16-bit row at 100 matches the pin
                // 100,101 just as two 8-bit rows do. Two 4-bit rows at 100 give 100 twice.
                for (int32_t b = 0; b < std::max(1, row.bitCount / 8); ++b) {
                    found.push_back(int64_t{row.address} + b);
                }
            }
            // The comparison includes order, and rows come in ascending addresses, so the pin must
            // list its addresses that way too. A location the layout lacks has nothing in `found`
            // and is reported here. `expected` has a first element because NumberList yields at
            // least one number.
            if (found != expected) {
                problems.push_back(Name(layout) + ": location " + std::to_string(pin.numbers[k]) +
                                   " is not at its pinned address " +
                                   std::to_string(expected.front()));
            }
        }
    }
    return problems;
}

// Both layouts must be of the same panel, and each RowsByNumber must be built from the layout
// passed before it. Remapped locations are exempt in both directions, as they are meant to move.
std::vector<std::string> CheckStepOf(const LayoutFile& lower, const RowsByNumber& lowerByNumber,
                                     const LayoutFile& higher, const RowsByNumber& higherByNumber,
                                     const VersionStep& step) {
    std::vector<std::string> problems;
    const std::vector<int32_t> copied = CopiedAddresses(step);
    const std::vector<int32_t> back = CopiedBackAddresses(copied);
    const AddressOwners lowerOwners(lower);
    const std::string name = lower.panel + " " + lower.firmware + " to " + higher.firmware;

    // A location both versions hold keeps every byte the step copies.
    lowerByNumber.ForEachNumber([&](int32_t number, std::span<const LayoutLocation> lowerRows) {
        if (step.remapped.contains(number)) {
            return;
        }
        const std::span<const LayoutLocation> higherRows = higherByNumber.Of(number);
        // A location dropped in the higher version has nothing to keep; the second loop still sees
        // whether its bytes land in another location.
        if (higherRows.empty()) {
            return;
        }
        for (const LayoutLocation& row : lowerRows) {
            // A row whose address the step does not copy may lie anywhere in the higher version.
            if (const int32_t to = StepAddressAt(copied, row.address);
                to != kStepNotCopied && !HasRowAt(higherRows, to, row.bitCount)) {
                problems.push_back(name + ": location " + std::to_string(number) + " byte " +
                                   std::to_string(row.address) + " does not stay at " +
                                   std::to_string(to));
            }
        }
    });
    // A copied byte does not carry one location's setting into another.
    for (const LayoutLocation& row : higher.locations) {
        if (step.remapped.contains(row.number)) {
            continue;
        }
        const int32_t from = StepAddressAt(back, row.address);
        // Nothing arrives from the lower layout if the byte was not copied or its source lies past
        // the last address held there. The test also guards the call to At.
        if (from == kStepNotCopied || !lowerOwners.Covers(from)) {
            continue;
        }
        const std::span<const int32_t> owners = lowerOwners.At(from);
        // Where an allowed overlap gives the source byte several owners, it is enough that one of
        // them is this location.
        const bool same = std::find(owners.begin(), owners.end(), row.number) != owners.end();
        // True as well when the source byte has no owner, so a gap carries no setting and
        // owners.front() below is not reached with an empty span. For 10-12>20, with lower byte 11
        // owned by location 5 and higher byte 21 by location 6, neither test holds, and location 6
        // is reported as receiving location 5's byte 11.
        const bool allRemapped = std::all_of(owners.begin(), owners.end(), [&step](int32_t owner) {
            return step.remapped.contains(owner);
        });
        if (!same && !allRemapped) {
            problems.push_back(name + ": location " + std::to_string(row.number) + " byte " +
                               std::to_string(row.address) + " receives location " +
                               std::to_string(owners.front()) + "'s byte " + std::to_string(from));
        }
    }
    return problems;
}

}  // namespace

std::vector<std::string> CheckPins(const LayoutFile& layout, const LayoutRules& rules) {
    // The temporary lives until the call returns, which covers every span taken from it.
    // CheckLayoutRules calls CheckPinsOf directly to reuse its sorted rows.
    return CheckPinsOf(layout, RowsByNumber(layout), rules);
}

std::vector<std::string> CheckStep(const LayoutFile& lower, const LayoutFile& higher,
                                   const VersionStep& step) {
    return CheckStepOf(lower, RowsByNumber(lower), higher, RowsByNumber(higher), step);
}

// Reports at most two problems, one for the rows and one for the factory image, without naming the
// row that differs.
std::vector<std::string> CheckCopy(const LayoutFile& copy, const LayoutFile& original) {
    std::vector<std::string> problems;
    // The type and the source line are left out, so two files may place the same rows on different
    // lines.
    const auto key = [](const LayoutLocation& row) {
        return std::tuple(row.number, row.address, row.bitOffset, row.bitCount);
    };
    // Equal sizes are established first, which keeps the index into `original` in range below.
    // Rows are compared in file order, and the loop stops at the first difference.
    bool same =
        copy.imageSize == original.imageSize && copy.locations.size() == original.locations.size();
    for (size_t i = 0; same && i < copy.locations.size(); ++i) {
        same = key(copy.locations[i]) == key(original.locations[i]);
    }
    if (!same) {
        problems.push_back(Name(copy) + ": the rows differ from the " + Name(original));
    }
    if (FactoryImage(copy) != FactoryImage(original)) {
        problems.push_back(Name(copy) + ": the factory image differs from the " + Name(original));
    }
    return problems;
}

std::vector<std::string> CheckLayoutRules(const std::vector<LayoutFile>& layouts,
                                          const LayoutRules& rules) {
    std::vector<std::string> problems;
    const auto add = [&problems](const std::vector<std::string>& found) {
        problems.insert(problems.end(), found.begin(), found.end());
    };
    // Returns a pointer into `layouts`, or null for a pair that was not loaded. Of two layouts
    // with the same panel and firmware the first one is found.
    const auto find = [&layouts](const std::string& panel,
                                 const std::string& firmware) -> const LayoutFile* {
        for (const LayoutFile& layout : layouts) {
            if (layout.panel == panel && layout.firmware == firmware) {
                return &layout;
            }
        }
        return nullptr;
    };
    // Sorted once a layout: the pins and both steps that reach it look its rows up.
    std::vector<RowsByNumber> byNumber;
    byNumber.reserve(layouts.size());
    for (const LayoutFile& layout : layouts) {
        // One entry for each layout, in the same order; rowsOf depends on the matching positions.
        byNumber.emplace_back(layout);
        add(CheckCatalogue(layout, rules));
        add(CheckPinsOf(layout, byNumber.back(), rules));
    }
    const auto rowsOf = [&](const LayoutFile* layout) -> const RowsByNumber& {
        // The distance from the start of `layouts` is the index, so only pointers that `find`
        // returned may be passed, and not null.
        return byNumber[static_cast<size_t>(layout - layouts.data())];
    };
    for (const VersionStep& step : rules.steps) {
        for (const std::string& model : step.models) {
            const LayoutFile* lower = find(model, step.lower);
            const LayoutFile* higher = find(model, step.higher);
            // A step names several models, and one that lacks either version is passed over
            // without a problem.
            if (lower != nullptr && higher != nullptr) {
                add(CheckStepOf(*lower, rowsOf(lower), *higher, rowsOf(higher), step));
            }
        }
    }
    for (const LayoutCopy& copy : rules.copies) {
        for (const LayoutFile& layout : layouts) {
            if (layout.panel != copy.model) {
                continue;
            }
            // Unlike a step, a copy needs its counterpart: every firmware of the copying model
            // must have a layout of the original model at the same firmware. A copy rule whose
            // model has no layouts reports nothing.
            if (const LayoutFile* original = find(copy.original, layout.firmware)) {
                add(CheckCopy(layout, *original));
            } else {
                problems.push_back(Name(layout) + ": no " + copy.original + " " + layout.firmware +
                                   " to copy");
            }
        }
    }
    return problems;
}

}  // namespace corvane::database
