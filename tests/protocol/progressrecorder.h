// What a block operation told its progress callback, with a cancel on a chosen call or text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::protocol::testing {

struct ProgressRecord {
    std::vector<std::string> texts;
    std::vector<int32_t> positions;
    int cancelAt = -1;         // 1-based number of the call that answers "cancel"
    std::string cancelOnText;  // or the first call with this text

    bool Saw(const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

inline ProgressRecord progressRecord;

inline uint8_t RecordProgress(const char* text, int32_t position) {
    progressRecord.texts.emplace_back(text);
    progressRecord.positions.push_back(position);
    const bool byNumber = static_cast<int>(progressRecord.texts.size()) == progressRecord.cancelAt;
    const bool byText = !progressRecord.cancelOnText.empty() && progressRecord.cancelOnText == text;
    return byNumber || byText ? 1 : 0;
}

}  // namespace corvane::protocol::testing
