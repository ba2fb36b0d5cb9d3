/*
 * Turns the user's section choice into the list of image address blocks to transfer.
 * PartialTransferRanges picks between the whole image and the ticked sections; for the latter it
 * gathers blocks location by location and then merges them. IsLocation196Skipped supplies the
 * decision that callers can pass in as skipLocation196, which leaves the serial code location out
 * on both routes.
 */
#include "plugin/core/partialtransfer.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::plugin {

namespace {

bool AsksSection(const IPartialSelection& selection, const std::string& key) {
    return !key.empty() &&
           selection.IsChecked(QString::fromLatin1(key.data(), qsizetype(key.size())));
}

// Appends to the list and answers how many blocks it added. Range ends are exclusive: with the
// location at 100 to 110 and an image end of 1000, the blocks are {0, 100} and {110, 1000}.
int32_t FullTransfer(const CEepromDataHandler& handler, AddressBlockList& blocks, int32_t imageEnd,
                     bool skipLocation196) {
    int32_t first = -1;
    int32_t last = -1;
    if (skipLocation196 && handler.GetAddressRange(kSerialCodeLocation, first, last) &&
        first <= imageEnd) {
        blocks.push_back({0, first});
        if (last < imageEnd) {
            blocks.push_back({last, imageEnd});
            return 2;
        }
        return 1;
    }
    blocks.push_back({0, imageEnd});
    return 1;
}

}  // namespace

void AddLocationRangeBlocks(const CEepromDataHandler& handler, AddressBlockList& blocks,
                            int32_t first, int32_t last, bool enabled) {
    if (!enabled) {
        return;
    }
    // The 64-bit counter lets the loop end even when last is the largest int32_t.
    for (int64_t location = first; location <= last; ++location) {
        handler.AddLocationBlocks(blocks, static_cast<int32_t>(location));
    }
}

void MergeBlockList(AddressBlockList& blocks) {
    blocks.sort([](const AddressRange& a, const AddressRange& b) {
        return a.first != b.first ? a.first < b.first : a.last < b.last;
    });
    // Removes only neighbouring duplicates, so it relies on the sort before it.
    blocks.unique();
    // Joining a pair never makes an earlier pair touch, so one pass finds what repeated searches
    // from the start would.
    for (auto block = blocks.begin(); block != blocks.end();) {
        const auto next = std::next(block);
        // After a join the same block is tried against its new neighbour: {0, 4}, {4, 8}, {8, 9}
        // become {0, 9}. Blocks that overlap rather than touch stay separate.
        if (next != blocks.end() && block->last == next->first) {
            block->last = next->last;
            blocks.erase(next);
        } else {
            block = next;
        }
    }
}

int32_t PartialTransferRanges(const SectionTable& table, const IPartialSelection& selection,
                              const CEepromDataHandler& handler, AddressBlockList& blocks,
                              bool partial, int32_t imageEnd, bool skipLocation196) {
    // Tested before the count, because AllChecked is also true when no box is registered; that
    // case transfers the whole image instead of nothing.
    if (!partial || selection.AllChecked()) {
        return FullTransfer(handler, blocks, imageEnd, skipLocation196);
    }
    if (selection.CountChecked() == 0) {
        return 0;
    }
    blocks.clear();
    int32_t ticked = 0;
    for (const SectionRule& rule : table) {
        if (rule.locations.empty() ||
            (!AsksSection(selection, rule.key) && !AsksSection(selection, rule.elseKey))) {
            continue;
        }
        // Counts rules, not blocks: a rule counts once even if both its keys are ticked, and one
        // without locations not at all.
        ++ticked;
        for (const LocationSpan& span : rule.locations) {
            AddLocationRangeBlocks(handler, blocks, span.first, span.last,
                                   !(span.serialCode && skipLocation196));
        }
    }
    MergeBlockList(blocks);
    return ticked;
}

bool IsLocation196Skipped(const CEepromDataHandler& handler, const uint8_t* image,
                          Location196Write rule) {
    if (rule == Location196Write::Never) {
        return true;
    }
    std::array<int32_t, 256> digits{};
    handler.GetDigits(kSerialCodeLocation, image, digits.data(),
                      static_cast<int32_t>(digits.size()));
    // One value above 9 among the first three is enough to skip. The array starts at zero, so
    // entries GetDigits leaves unwritten do not cause a skip.
    return digits[0] > 9 || digits[1] > 9 || digits[2] > 9;
}

bool AreCodesSelectedHelper(const IPartialSelection& selection) {
    return selection.IsChecked(u"SystemSecurityCodes");
}

bool IsDorvoCardsSelectedHelper(const IPartialSelection& selection) {
    return selection.IsChecked(u"DorvoCardsOptions");
}

bool IsSkyraRemotesSelectedHelper(const IPartialSelection& selection) {
    return selection.IsChecked(u"UserCodeConfig");
}

}  // namespace corvane::plugin
