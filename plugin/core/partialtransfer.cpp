#include "plugin/core/partialtransfer.h"

#include <QByteArray>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::plugin {

namespace {

// Locations first .. last; `serialCode` marks location 196, left out when it is to be skipped.
struct LocationSpan {
    int32_t first;
    int32_t last;
    bool serialCode = false;
};

// One section test: asks `key`, and `elseKey` only when `key` is not ticked.
struct SectionRule {
    const char16_t* key;
    const char16_t* elseKey;
    std::vector<LocationSpan> locations;
};

LocationSpan One(int32_t location) {
    return {location, location};
}

// Asked in this order; the last three keys are asked a second time and then count twice.
const std::vector<SectionRule>& SectionTable() {
    static const std::vector<SectionRule> table = {
        {u"GlobalSystemOptions", nullptr, {One(14), One(19), One(35), One(931)}},
        {u"TroubleDisplay", nullptr, {One(16), One(9)}},
        {u"SystemTimers", nullptr, {One(15), One(17), One(18), {25, 33}}},
        {u"ZoneProperties",
         nullptr,
         {{0, 8}, One(101), {201, 208}, {801, 864}, {261, 275}, One(2602), One(2604), One(2605)}},
        {u"ZoneTimers", nullptr, {One(10), One(11), One(12), One(13), One(36), One(37), One(260)}},
        {u"KeypadOptions", nullptr, {{251, 258}}},
        {u"KeypadProperties", nullptr, {One(240), One(241), One(242)}},
        {u"KeypadTimers", nullptr, {One(20), One(21), One(22)}},
        {u"OutputProperties",
         nullptr,
         {One(435), One(436), One(437), {380, 389}, {428, 436}, {620, 624}}},
        {u"GlobalEventOutput", nullptr, {{423, 427}}},
        {u"PartitionEventOutput", nullptr, {{390, 414}}},
        {u"ZoneAlarmEventOutput", nullptr, {{415, 422}}},
        {u"OutputScheduling", nullptr, {{438, 498}, {625, 648}}},
        {u"SwitchMapping", nullptr, {One(39), One(649)}},
        {u"UserCodeConfig",
         u"PersonalReporting",
         {{342, 373}, One(701), One(711), One(721), One(731), One(741), One(751), One(761)}},
        {u"SystemSecurityCodes",
         nullptr,
         {One(23), One(34), {196, 196, true}, One(197), One(198), One(199)}},
        {u"CommsSettings", nullptr, {{40, 47}, One(56)}},
        {u"DownloadSettings", nullptr, {One(48), One(49)}},
        {u"ReportingTelephone", nullptr, {{51, 55}}},
        {u"ZoneReportCodes", nullptr, {{261, 264}, {304, 335}, {501, 564}}},
        {u"GlobalReportCodes", nullptr, {{300, 303}, One(-1), {571, 575}}},
        {u"PartitionReportCodes", nullptr, {{336, 341}, One(374), One(375), {581, 589}}},
        {u"PartitionOptions", nullptr, {{211, 218}, {221, 228}}},
        {u"AccountCodes", nullptr, {One(24), {61, 68}, {71, 78}}},
        {u"NoMovement", nullptr, {{165, 178}}},
        {u"AutoArm", nullptr, {{180, 190}}},
        {u"EntryExit", nullptr, {One(230), One(231), One(232)}},
        {u"VoiceReporting", nullptr, {{600, 616}}},
        {u"DoorOptions", nullptr, {{6238, 6333}}},
        {u"GlobalReportCodes", nullptr, {One(575)}},
        {u"ZoneProperties", nullptr, {One(260), One(2601), One(2602), One(2604)}},
        {u"ZoneTimers", nullptr, {One(2604)}},
    };
    return table;
}

bool Asks(const IPartialSelection& selection, const char16_t* key) {
    return key != nullptr && selection.IsChecked(QStringView(key));
}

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
    for (int64_t location = first; location <= last; ++location) {
        handler.AddLocationBlocks(blocks, static_cast<int32_t>(location));
    }
}

void MergeBlockList(AddressBlockList& blocks) {
    blocks.sort([](const AddressRange& a, const AddressRange& b) {
        return a.first != b.first ? a.first < b.first : a.last < b.last;
    });
    blocks.unique();
    // Joining a pair never makes an earlier pair touch, so one pass finds what repeated searches
    // from the start would.
    for (auto block = blocks.begin(); block != blocks.end();) {
        const auto next = std::next(block);
        if (next != blocks.end() && block->last == next->first) {
            block->last = next->last;
            blocks.erase(next);
        } else {
            block = next;
        }
    }
}

int32_t PartialTransferRanges(const IPartialSelection& selection, const CEepromDataHandler& handler,
                              AddressBlockList& blocks, bool partial, int32_t imageEnd,
                              bool skipLocation196) {
    if (!partial || selection.AllChecked()) {
        return FullTransfer(handler, blocks, imageEnd, skipLocation196);
    }
    if (selection.CountChecked() == 0) {
        return 0;
    }
    blocks.clear();
    int32_t ticked = 0;
    for (const SectionRule& rule : SectionTable()) {
        if (!Asks(selection, rule.key) && !Asks(selection, rule.elseKey)) {
            continue;
        }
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
