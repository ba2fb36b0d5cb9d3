/*
 * Turns a model's section table into what a page and a transfer need. Pages get their sections
 * filtered by kind, as pointers or as declarations; a transfer gets block ranges chosen by the
 * ticked keys. The pointers from SectionsOf point into the caller's table, which must outlive
 * them.
 */
#include "plugin/pages/mseries/mseriessections.h"

#include <QString>
#include <QStringView>

namespace corvane::plugin::mseries {

SectionKey::operator std::string() const {
    return QStringView(text_).toString().toStdString();
}

std::ostream& operator<<(std::ostream& out, SectionKey key) {
    return out << std::string(key);
}

const char kNothingTickedText[] =
    "No partial transfer check boxes have been ticked. Please tick one and try again.";

NoSectionTicked::NoSectionTicked() : std::length_error(kNothingTickedText) {}

std::vector<const Section*> SectionsOf(std::span<const Section> sections, PageKind page) {
    std::vector<const Section*> onPage;
    for (const Section& section : sections) {
        if (section.page == page) {
            onPage.push_back(&section);
        }
    }
    return onPage;
}

std::vector<pagekit::SectionDecl> SectionDeclsOf(std::span<const Section> sections, PageKind page) {
    std::vector<pagekit::SectionDecl> decls;
    for (const Section* section : SectionsOf(sections, page)) {
        pagekit::SectionDecl decl;
        decl.key = section->key;
        for (const LocationRange& range : section->ranges) {
            decl.locations.push_back({range.first, range.last});
        }
        decls.push_back(std::move(decl));
    }
    return decls;
}

PageSectionKeys SectionKeysOf(std::span<const Section> sections) {
    PageSectionKeys byKind;
    for (const Section& section : sections) {
        byKind[section.page] += QString::fromUtf16(section.key.utf16());
    }
    return byKind;
}

int32_t TransferRanges(std::span<const Section> sections, int32_t imageLength,
                       const IPartialSelection& selection, AddressBlockList& blocks,
                       int32_t blockSize, bool partial) {
    if (!partial || selection.AllChecked()) {
        // Rounds up, so a partly filled last block is included: 260 locations in blocks of 4 give
        // 259 / 4 + 1 = 65.
        blocks.push_back({0, (imageLength - 1) / blockSize + 1});
        return 1;
    }
    // Tested before the loop so that `blocks` is still untouched when this throws.
    if (selection.CountChecked() == 0) {
        throw NoSectionTicked();
    }
    int32_t appended = 0;
    for (const Section& section : sections) {
        if (!selection.IsChecked(QStringView(section.key.utf16()))) {
            continue;
        }
        for (const LocationRange& range : section.ranges) {
            // Widens the range to whole blocks: locations 5 to 9 in blocks of 4 become blocks 1 up
            // to, not including, 3, which covers 4 to 11.
            blocks.push_back({range.first / blockSize, range.last / blockSize + 1});
        }
        ++appended;
    }
    return appended;
}

}  // namespace corvane::plugin::mseries
