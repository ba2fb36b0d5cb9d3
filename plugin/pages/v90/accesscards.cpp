/*
 * Translates between the raw access-control block and Card values, and keeps the door sets in the
 * cards matched to a list of access levels. The block starts with 128 records of 9 bytes, which
 * end at 128 * 9 = 1152, where the 30-byte name slots begin. A card stores no level key, only a
 * door byte, so a level is found by comparing door sets. Functions that take a card index do not
 * check it; callers keep it within 0 to 127.
 */
#include "plugin/pages/v90/accesscards.h"

#include <algorithm>
#include <cstring>

#include "database/qfieldtext.h"

namespace corvane::plugin::pages::cards {

namespace {

// Any character that is no hex digit counts as 0, so the caller has to reject bad input
// beforehand.
uint8_t Nibble(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return uint8_t(u - u'0');
    }
    if (u >= u'A' && u <= u'F') {
        return uint8_t(u - u'A' + 10);
    }
    if (u >= u'a' && u <= u'f') {
        return uint8_t(u - u'a' + 10);
    }
    return 0;
}

QChar HexDigit(uint8_t value) {
    return QChar(QLatin1Char("0123456789ABCDEF"[value & 0x0F]));
}

const uint8_t* Record(const uint8_t* block, int32_t index) {
    return block + kRecordSize * index;
}

QString TrimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) {
        --end;
    }
    return text.left(end);
}

}  // namespace

// Reads the first byte before looking at count, so count must be at least 1. 00 00 00 is unset and
// 00 00 05 is set; 11 11 11 is set too, as 0x11 is no filler value.
bool IsSet(const uint8_t* bytes, int32_t count) {
    const uint8_t first = bytes[0];
    if (first != 0x00 && first != 0xFF && first != 0x30) {
        return true;
    }
    return !std::all_of(bytes, bytes + count, [first](uint8_t b) { return b == first; });
}

// The number is filled in even when it counts as unset: FF FF FF FF gives 4294967295 with
// numberSet false. A codeLength above 6 would run into the door byte.
Card ReadCard(const uint8_t* block, int32_t index, int32_t codeLength) {
    const uint8_t* record = Record(block, index);
    Card card;
    card.number = uint32_t(record[0]) << 24 | uint32_t(record[1]) << 16 | uint32_t(record[2]) << 8 |
                  uint32_t(record[3]);
    card.numberSet = IsSet(record, 4);
    card.doors = record[5];
    if (IsSet(record + 6, 3)) {
        // Digit 1 is the low nibble of byte 8, digit 6 the high nibble of byte 6.
        for (int32_t digit = 0; digit < codeLength; ++digit) {
            // Code 1234 is stored as 00 43 21 in bytes 6 to 8: digit index 0 takes the low nibble
            // of byte 8, index 3 the high nibble of byte 7.
            const uint8_t byte = record[8 - digit / 2];
            card.userCode += HexDigit(digit % 2 == 0 ? byte & 0x0F : byte >> 4);
        }
    }
    const char* name = reinterpret_cast<const char*>(block + kNamesOffset + kNameSlot * index);
    card.name = QString::fromLocal8Bit(name, qsizetype(strnlen(name, kNameSlot)));
    return card;
}

// Ignores numberSet and writes the number as it is. Missing code digits become 0, so a code of
// zeros only is stored like an empty one and ReadCard returns it empty.
void WriteCard(uint8_t* block, int32_t index, const Card& card) {
    uint8_t* record = block + kRecordSize * index;
    record[0] = uint8_t(card.number >> 24);
    record[1] = uint8_t(card.number >> 16);
    record[2] = uint8_t(card.number >> 8);
    record[3] = uint8_t(card.number);
    record[4] = 0;
    record[5] = card.doors;
    uint8_t digits[6] = {};
    for (int32_t k = 0; k < 6 && k < card.userCode.size(); ++k) {
        digits[k] = Nibble(card.userCode[k]);
    }
    record[6] = uint8_t(digits[5] << 4 | digits[4]);
    record[7] = uint8_t(digits[3] << 4 | digits[2]);
    record[8] = uint8_t(digits[1] << 4 | digits[0]);

    uint8_t* slot = block + kNamesOffset + kNameSlot * index;
    std::memset(slot, 0, kNameSlot);
    if (!TrimmedRight(card.name).isEmpty()) {
        // The cut counts bytes after conversion, not characters; 29 at most leave the slot's last
        // byte as the zero terminator.
        const QByteArray text = card.name.toLocal8Bit().left(kNameLength);
        std::memcpy(slot, text.constData(), size_t(text.size()));
    }
}

void ClearCard(uint8_t* block, int32_t index) {
    std::memset(block + kRecordSize * index, 0, kRecordSize);
    std::memset(block + kNamesOffset + kNameSlot * index, 0, kNameSlot);
}

int32_t CardIcon(const uint8_t* block, int32_t index, const std::vector<DorvoLevel>& levels) {
    const uint8_t* record = Record(block, index);
    const int32_t number = int32_t(uint32_t(record[0]) << 24 | uint32_t(record[1]) << 16 |
                                   uint32_t(record[2]) << 8 | uint32_t(record[3]));
    // The tests run in order, so a card without a number gets icon 0 whatever its doors or user
    // code hold.
    if (number <= 0) {
        return 0;
    }
    if (FindLevel(levels, record[5]) < 0) {
        return 1;
    }
    return IsSet(record + 6, 3) ? 4 : 3;
}

QString DoorSetText(uint8_t doors) {
    QString text;
    for (int bit = 7; bit >= 0; --bit) {
        text += QLatin1Char((doors >> bit) & 1 ? '1' : '0');
    }
    return text;
}

// Position counts from door 8, so a short text fills the high bits: "101" gives 0xA0.
uint8_t DoorSetByte(const QString& text) {
    uint8_t doors = 0;
    for (qsizetype k = 0; k < 8 && k < text.size(); ++k) {
        if (text[k] == QLatin1Char('1')) {
            doors |= uint8_t(0x80 >> k);
        }
    }
    return doors;
}

uint8_t LevelDoors(const DorvoLevel& level) {
    return DoorSetByte(database::FieldQString(level.DoorSeq));
}

void SetLevelDoors(DorvoLevel& level, uint8_t doors) {
    database::SetFieldQString(level.DoorSeq, std::size(level.DoorSeq), DoorSetText(doors));
}

// Compares the texts, so a stored door set that is not exactly eight characters of 0 and 1 never
// matches, although LevelDoors still reads a byte from it.
int32_t FindLevel(const std::vector<DorvoLevel>& levels, uint8_t doors) {
    const QString text = DoorSetText(doors);
    for (size_t i = 0; i < levels.size(); ++i) {
        if (database::FieldQString(levels[i].DoorSeq) == text) {
            return int32_t(i);
        }
    }
    return -1;
}

int32_t FindLevelBySeq(const std::vector<DorvoLevel>& levels, int64_t seq) {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].Seq == seq) {
            return int32_t(i);
        }
    }
    return -1;
}

// The search covers levels appended earlier in the same run, so two cards with door set 5 share
// one new level, DEFACC0005.
int32_t AddDefaultLevels(const uint8_t* block, std::vector<DorvoLevel>& levels,
                         int64_t accountSeq) {
    int32_t added = 0;
    for (int32_t c = 0; c < kCardCount; ++c) {
        const uint8_t* record = Record(block, c);
        if (!IsSet(record, 4) || record[5] == 0 || FindLevel(levels, record[5]) >= 0) {
            continue;
        }
        DorvoLevel level = MakeLevel(
            accountSeq, QStringLiteral("DEFACC%1").arg(record[5], 4, 10, QLatin1Char('0')),
            QString::fromLatin1(kDefaultDescription), record[5]);
        // Set after MakeLevel, which leaves the key at 0; all levels added here share -1, so
        // FindLevelBySeq cannot tell them apart.
        level.Seq = -1;
        levels.push_back(level);
        ++added;
    }
    return added;
}

DorvoLevel MakeLevel(int64_t accountSeq, const QString& name, const QString& description,
                     uint8_t doors) {
    DorvoLevel level{};
    level.AccountsSeq = accountSeq;
    database::SetFieldQString(level.Name, std::size(level.Name), name);
    database::SetFieldQString(level.Description, std::size(level.Description), description);
    SetLevelDoors(level, doors);
    return level;
}

bool ParseCardNumber(const QString& text, uint32_t& number) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('+')) ||
        trimmed.startsWith(QLatin1Char('-'))) {
        return false;
    }
    bool ok = false;
    // Parsed in 64 bits so that 4294967296 is seen as too large instead of wrapping to 0; number
    // stays untouched on failure.
    const qulonglong value = trimmed.toULongLong(&ok, 10);
    if (!ok || value > 0xFFFFFFFFull) {
        return false;
    }
    number = uint32_t(value);
    return true;
}

}  // namespace corvane::plugin::pages::cards
