/*
 * Compares two byte segments of a watched record with copies taken earlier. TakeSnapshot has to
 * run before the record is refreshed; the match and collect methods then read the record's present
 * bytes through the stored pointer, so the record must outlive the validator. Collected positions
 * go to FormatDifferences to become readable text.
 */
#include "plugin/core/panelstatusvalidator.h"

#include <QStringList>
#include <algorithm>

namespace corvane::plugin {

namespace {

constexpr size_t kAwayOffset = 0;
constexpr size_t kStayOffset = 10;

// A negative length becomes 0 before the cast, which would otherwise make it huge. A stay length
// of 300 is cut to 230 - 10 = 220.
size_t FitLength(int32_t length, size_t offset) {
    return std::min(static_cast<size_t>(std::max(length, 0)), sizeof(PanelStatusRecord) - offset);
}

}  // namespace

PanelStatusValidator::PanelStatusValidator(int32_t awayLength, int32_t stayLength,
                                           const PanelStatusRecord* record)
    : away_{kAwayOffset, FitLength(awayLength, kAwayOffset), {}},
      stay_{kStayOffset, FitLength(stayLength, kStayOffset), {}},
      record_(record) {}

void PanelStatusValidator::TakeSnapshot() {
    for (Segment* segment : {&away_, &stay_}) {
        const char* start = record_->Bytes() + segment->offset;
        segment->snapshot.assign(start, start + segment->length);
    }
}

// The size check fails until a snapshot exists, except for a segment of length 0, which matches at
// once.
bool PanelStatusValidator::Matches(const Segment& segment) const {
    const char* start = record_->Bytes() + segment.offset;
    return segment.snapshot.size() == segment.length &&
           std::equal(segment.snapshot.begin(), segment.snapshot.end(), start);
}

// Without a snapshot the count is 0 and nothing is added, even though Matches answers false. The
// set is not cleared, so collecting away and stay into one set gives each partition once.
void PanelStatusValidator::CollectDifferences(const Segment& segment,
                                              std::set<int32_t>& indices) const {
    const char* start = record_->Bytes() + segment.offset;
    const size_t count = std::min(segment.snapshot.size(), segment.length);
    for (size_t i = 0; i < count; ++i) {
        if (segment.snapshot[i] != start[i]) {
            indices.insert(static_cast<int32_t>(i));
        }
    }
}

bool PanelStatusValidator::AwayFlagsMatch() const {
    return Matches(away_);
}
bool PanelStatusValidator::StayFlagsMatch() const {
    return Matches(stay_);
}

void PanelStatusValidator::CollectAwayDifferences(std::set<int32_t>& indices) const {
    CollectDifferences(away_, indices);
}

void PanelStatusValidator::CollectStayDifferences(std::set<int32_t>& indices) const {
    CollectDifferences(stay_, indices);
}

QString PanelStatusValidator::FormatDifferences(const std::set<int32_t>& indices,
                                                const QString& word) {
    QStringList items;
    for (const int32_t index : indices) {
        // Indices 0 and 2 with the word "Partition" give "Partition 1, Partition 3".
        items.append(word + " " + QString::number(index + 1));
    }
    return items.join(", ");
}

}  // namespace corvane::plugin
