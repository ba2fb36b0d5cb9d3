// Feeds any bytes to the M350 and M355 log path as the readers would: joined from characters
// (M350) or 4-bit entries (M355), decoded with its times rebuilt, listed, and one event's time
// set.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "plugin/eventlog/eventlogprocessorm350.h"
#include "plugin/eventlog/m35xeventrows.h"
#include "plugin/eventlog/m35xlogbytes.h"

using namespace corvane::eventlog;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const bool m355 = (data[0] & 1) != 0;
    const uint8_t pick = data[1];
    const std::span<const uint8_t> sent(data + 2, size - 2);
    std::vector<uint8_t> log = m355 ? JoinM355LogNibbles(sent) : JoinM350LogCharacters(sent);
    if ((data[0] & 2) != 0 && !log.empty()) {
        log.pop_back();  // an odd length is refused
    }
    const DateTime downloaded = EncodeDate(2026, 12, 17) + EncodeTime(4, 50, 30);
    EventLogProcessorM350 processor;
    processor.ParseEventLogM350(log, downloaded);
    const M35xModel model = m355 ? M35xModel::M355 : M35xModel::M350;
    const std::vector<M35xRow> rows = BuildEventRows(processor, downloaded + 1, model);
    for (const M35xRow& row : rows) {
        MakeStoredEventRecord(row, 1);
    }
    if (processor.EventCount() > 0) {
        const int32_t index = pick % processor.EventCount();
        if (CheckTimeSetting(processor, index) == TimeSettingRefusal::None) {
            processor.ShiftEventTimes(index, downloaded - 1);
        }
        BuildEventRows(processor, downloaded + 1, model);
    }
    return 0;
}
