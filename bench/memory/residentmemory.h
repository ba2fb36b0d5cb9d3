// What the process holds in memory, written to standard output as one line for the benchmark
// that started it: resident now and at its peak (VmRSS, VmHWM) and the C heap in use, in kB.
#pragma once

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace corvane::bench {

inline long StatusKilobytes(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return -1;
    }
    char line[256];
    long kilobytes = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kilobytes = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

inline long HeapKilobytes() {
    const struct mallinfo2 heap = mallinfo2();
    return long((heap.uordblks + heap.hblkhd) / 1024);
}

inline void PrintResidentMemory() {
    std::printf("%ld %ld %ld\n", StatusKilobytes("VmRSS"), StatusKilobytes("VmHWM"),
                HeapKilobytes());
    std::fflush(stdout);
}

}  // namespace corvane::bench
