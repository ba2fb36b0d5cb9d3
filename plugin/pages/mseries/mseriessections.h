// The M-series partial-transfer sections: each a key with the image locations it moves and the
// kind of page that carries its box. Each model keeps its own table; the family turns it into
// blocks.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/core/addressrange.h"
#include "plugin/core/pagekind.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/core/partialselection.h"
#include "plugin/core/windows/ipluginmainwindow.h"

namespace corvane::plugin::mseries {

// Inclusive image locations.
struct LocationRange {
    int32_t first;
    int32_t last;
};

// A section's key, an ASCII name: the page's box is chkUpdate<key>Tab. The selection asks for it
// as UTF-16; logs and page declarations take it as a byte string.
class SectionKey {
public:
    constexpr SectionKey(const char16_t* text)
        : text_(text) {}  // NOLINT(google-explicit-constructor)
    constexpr operator const char16_t*() const {
        return text_;
    }                              // NOLINT(google-explicit-constructor)
    operator std::string() const;  // NOLINT(google-explicit-constructor)
    constexpr const char16_t* utf16() const { return text_; }

    friend std::ostream& operator<<(std::ostream& out, SectionKey key);

private:
    const char16_t* text_;
};

struct Section {
    SectionKey key;
    const char* caption;  // the box's caption on its page tab
    PageKind page;        // the page that carries the box
    std::span<const LocationRange> ranges;
};

// The text of the refusal of a partial transfer with nothing ticked.
extern const char kNothingTickedText[];

// Nothing was ticked for a partial transfer; what() is the text for the user.
class NoSectionTicked : public std::length_error {
public:
    NoSectionTicked();
};

// The sections whose boxes the page carries, in table order.
std::vector<const Section*> SectionsOf(std::span<const Section> sections, PageKind page);

// The sections whose boxes the page carries, in table order, as the page declares them.
std::vector<pagekit::SectionDecl> SectionDeclsOf(std::span<const Section> sections, PageKind page);

// The keys of the boxes each page carries, in table order, known without building the page.
PageSectionKeys SectionKeysOf(std::span<const Section> sections);

// Appends the half-open block ranges of a transfer over an image of `imageLength` locations,
// `blockSize` locations a block: the whole image when not partial or when every box is ticked,
// else the ranges of every ticked section in table order, neither sorted nor merged. Throws
// NoSectionTicked, appending nothing, when a partial transfer has no box ticked. Answers the
// number of sections appended (1 for the whole image).
int32_t TransferRanges(std::span<const Section> sections, int32_t imageLength,
                       const IPartialSelection& selection, AddressBlockList& blocks,
                       int32_t blockSize, bool partial);

}  // namespace corvane::plugin::mseries
