/*
 * Turns a block of bytes into one time-stamped text line and puts it in a file of the log folder.
 * Open settles the path and the write mode; each WriteBytes call then formats the whole line in
 * memory, opens the file, writes and closes it, so no descriptor is held between calls. Without a
 * path from Open, a write does nothing.
 */
#include "common/core/logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "common/platform/appdatapaths.h"

namespace corvane::common {

namespace {

// Wide enough for the three digits of 255 and at least one NUL after them.
constexpr std::size_t kSlotSize = 4;
// A masked byte: one mark and NUL padding, so the line keeps its length and the value's digit
// count is not given away either.
constexpr char kMaskMark = '*';
constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;

// The name is joined to the folder with a slash, so a slash or ".." inside it would lead out of
// the folder, and a NUL would cut the path short when it is opened.
bool IsBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool IsSecret(int32_t index, const std::vector<ByteRange>& secrets) {
    for (const ByteRange& range : secrets) {
        // The sum is taken in 64 bits because first + count can pass the 32-bit range. With first
        // 4 and count 3, the indexes 4, 5 and 6 match.
        if (range.count > 0 && index >= range.first &&
            static_cast<int64_t>(index) < static_cast<int64_t>(range.first) + range.count) {
            return true;
        }
    }
    return false;
}

// Writes all of `bytes`; false on any failure.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes, so the loop goes on from where the last one
        // stopped; a call interrupted by a signal is repeated.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

Logger::Logger(const platform::Clock& clock) : clock_(clock) {}

void Logger::Open(const std::string& fileName, bool overwrite) {
    // Reset before the name is checked, so a rejected name does not leave an earlier file in use.
    path_.clear();
    enabled_ = false;
    if (!IsBareFileName(fileName)) {
        return;
    }
    overwrite_ = overwrite;
    enabled_ = true;
    try {
        const QString folder = platform::AppDataLogFolder();
        path_ = QFile::encodeName(folder).toStdString() + '/' + fileName;
    } catch (const platform::PathError&) {
        // No folder: the path stays empty and writes write nothing.
    }
}

TimeParts Logger::GetTimeParts() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(clock_.WallNow());
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts months from 0 and years from 1900.
    return TimeParts{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                     local.tm_hour, local.tm_min,     local.tm_sec};
}

std::string FormatDumpLine(const TimeParts& time, const uint8_t* data, int32_t length,
                           const std::vector<ByteRange>& secrets) {
    char stamp[64];
    const int stampLength =
        std::snprintf(stamp, sizeof stamp, "%02i/%02i/%04i %02i:%02i:%02i ", time.day, time.month,
                      time.year, time.hour, time.minute, time.second);
    std::string line(stamp, static_cast<std::size_t>(stampLength));
    const std::size_t bodyStart = line.size();
    // Every slot starts as NULs, so the loop writes only the digits and the padding is already in
    // place.
    line.resize(bodyStart + kSlotSize * static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    for (int32_t i = 0; i < length; ++i) {
        char* slot = line.data() + bodyStart + kSlotSize * static_cast<std::size_t>(i);
        if (IsSecret(i, secrets)) {
            slot[0] = kMaskMark;
        } else {
            const int value = data[i];
            std::size_t at = 0;
            // Leading zeros are left out: 7 becomes "7" and three NULs, 105 becomes "105" and one
            // NUL. Both tests look at the whole value, so the 0 inside 105 is kept.
            if (value >= 100) {
                slot[at++] = static_cast<char>('0' + value / 100);
            }
            if (value >= 10) {
                slot[at++] = static_cast<char>('0' + value / 10 % 10);
            }
            slot[at] = static_cast<char>('0' + value % 10);
        }
    }
    line.push_back('\r');
    return line;
}

void Logger::WriteBytes(const uint8_t* data, int32_t length,
                        const std::vector<ByteRange>& secrets) {
    if (!enabled_ || path_.empty() || length < 0 || (data == nullptr && length > 0)) {
        return;
    }
    const std::string line = FormatDumpLine(GetTimeParts(), data, length, secrets);
    // Truncating on each open means that in overwrite mode the file holds just the latest line.
    // O_NOFOLLOW makes the open fail when the file name is a symbolic link.
    const int flags =
        O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (overwrite_ ? O_TRUNC : O_APPEND);
    const int fd = ::open(path_.c_str(), flags, kOwnerReadWrite);
    if (fd < 0) {
        return;
    }
    // A file left by an older run may be wider open than it should be.
    if (::fchmod(fd, kOwnerReadWrite) == 0) {
        WriteAll(fd, line);
    }
    ::close(fd);
}

}  // namespace corvane::common
