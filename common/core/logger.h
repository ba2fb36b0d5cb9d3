// The byte-dump log: a block of bytes written as one time-stamped line of decimal numbers to a
// file in the program's log folder. Each byte takes a four-byte slot (its decimal digits, then
// NUL padding); the line ends with a single carriage return. Used on the GUI thread only; the file
// is opened and closed within each write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/platform/clock.h"

namespace corvane::common {

// Local calendar time in the parts the time stamp shows.
struct TimeParts {
    int32_t day = 0;     // 1..31
    int32_t month = 0;   // 1..12
    int32_t year = 0;    // four digits
    int32_t hour = 0;    // 0..23
    int32_t minute = 0;  // 0..59
    int32_t second = 0;  // 0..59
};

// Bytes `first` to `first + count - 1` of a dump that hold a secret (installer or download
// code): they are written as a masked slot in place of their value.
struct ByteRange {
    int32_t first = 0;
    int32_t count = 0;
};

class Logger {
public:
    // The clock gives the time stamps; it must outlive the logger.
    explicit Logger(const platform::Clock& clock = platform::SystemClock());

    // Keeps "<log folder>/<fileName>" (the folder is created, owner-only, when missing) and
    // enables writing. `overwrite` true starts the file anew on every write, false appends.
    // `fileName` must be a bare file name; anything else leaves the logger disabled. Reports
    // nothing: when the folder cannot be made, later writes write nothing.
    void Open(const std::string& fileName, bool overwrite);

    // Writes one line for `length` bytes at `data`, the bytes inside `secrets` masked. Writes
    // nothing before Open, for a negative length, for null data with a positive length, or when
    // the file cannot be opened; the failure is not reported and the logger stays usable. The file
    // is created readable and writable by the owner only.
    void WriteBytes(const uint8_t* data, int32_t length,
                    const std::vector<ByteRange>& secrets = {});

    // The clock's current time as local calendar parts.
    TimeParts GetTimeParts() const;

    const std::string& Path() const { return path_; }

private:
    const platform::Clock& clock_;
    std::string path_;
    bool overwrite_ = false;
    bool enabled_ = false;
};

// The line WriteBytes writes: time stamp "dd/mm/yyyy hh:mm:ss ", four bytes a data byte, one
// carriage return.
std::string FormatDumpLine(const TimeParts& time, const uint8_t* data, int32_t length,
                           const std::vector<ByteRange>& secrets);

}  // namespace corvane::common
