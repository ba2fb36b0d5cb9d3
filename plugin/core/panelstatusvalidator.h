// Remembers the partition flags about to be sent to the panel and, once the status has been read
// back into the same record, tells which partitions did not take the change.
#pragma once

#include <QString>
#include <cstdint>
#include <set>
#include <vector>

#include "plugin/core/panelstatusrecord.h"

namespace corvane::plugin {

class PanelStatusValidator {
public:
    // The away segment starts at byte 0 and the stay segment at byte 10 of the watched record;
    // lengths are cut to what the record holds from there. The record is not owned.
    PanelStatusValidator(int32_t awayLength, int32_t stayLength, const PanelStatusRecord* record);

    // Copies both segments of the record.
    void TakeSnapshot();

    // Whether the record still holds the snapshot; false before the first snapshot.
    bool AwayFlagsMatch() const;
    bool StayFlagsMatch() const;

    // Adds the 0-based positions where the record and the snapshot differ.
    void CollectAwayDifferences(std::set<int32_t>& indices) const;
    void CollectStayDifferences(std::set<int32_t>& indices) const;

    // "<word> <i + 1>" for each index in ascending order, separated by ", "; empty for no index.
    static QString FormatDifferences(const std::set<int32_t>& indices, const QString& word);

private:
    struct Segment {
        size_t offset;
        size_t length;
        std::vector<char> snapshot;
    };

    bool Matches(const Segment& segment) const;
    void CollectDifferences(const Segment& segment, std::set<int32_t>& indices) const;

    Segment away_;
    Segment stay_;
    const PanelStatusRecord* record_;
};

}  // namespace corvane::plugin
