/*
 * Converts a door between its struct and its 12-byte record, its strike time between typed seconds
 * and quarter seconds, and its name between text and a slot in a byte block. The option positions
 * come from one shared table that encoding and decoding both use, so the two directions agree.
 */
#include "plugin/pages/v90/doorrecord.h"

#include <cmath>
#include <cstring>

#include "abi/doorrecord.h"

namespace corvane::plugin::pages::doors {

namespace {

using doorrecord::kOptionBits;

QString DefaultName(int32_t door) {
    return QStringLiteral("Door %1").arg(door + 1);
}

}  // namespace

void EncodeDoor(Record& record, int32_t door, const Door& fields) {
    record[0] = uint8_t(14 + door);
    record[1] = fields.strikeQuarters;
    record[2] = 120;
    record[3] = 0;
    record[4] = 128;
    record[5] = 90;
    record[6] = 0;
    record[7] = 0;
    // Options are ORed in, so the fixed bytes above must be written first or old bits would
    // survive. Bytes 8 to 11 are assigned afterwards and would overwrite an option bit placed
    // there.
    for (size_t k = 0; k < fields.options.size(); ++k) {
        if (fields.options[k]) {
            record[size_t(kOptionBits[k].byte)] |= uint8_t(1u << kOptionBits[k].bit);
        }
    }
    record[8] = 0;
    record[9] = 40;
    record[10] = fields.partition;
    record[11] = fields.zone;
}

Door DecodeDoor(const Record& record) {
    Door fields;
    fields.strikeQuarters = record[1];
    for (size_t k = 0; k < fields.options.size(); ++k) {
        fields.options[k] = (record[size_t(kOptionBits[k].byte)] >> kOptionBits[k].bit) & 1;
    }
    fields.partition = record[10];
    fields.zone = record[11];
    return fields;
}

std::optional<uint8_t> ParseStrikeTime(const QString& text) {
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0.0 || seconds > kMaxStrikeSeconds) {
        return std::nullopt;
    }
    // 2.6 seconds gives 10.4 + 0.5, floored to 10 quarters; 63.75 gives 255, the most a byte
    // holds.
    return uint8_t(std::floor(seconds * 4.0 + 0.5));
}

QString StrikeTimeText(uint8_t quarters) {
    return QString::number(quarters * 0.25, 'g', 6);
}

QString ReadName(const uint8_t* block, int32_t door) {
    const char* slot = reinterpret_cast<const char*>(block + kNamesOffset + kNameSlot * door);
    // A full slot may have no terminating zero, so the length stops at the slot size.
    const QString name = QString::fromLocal8Bit(slot, qsizetype(strnlen(slot, kNameSlot)));
    return name == DefaultName(door) ? QString() : name;
}

void WriteName(uint8_t* block, int32_t door, const QString& name) {
    uint8_t* slot = block + kNamesOffset + kNameSlot * door;
    std::memset(slot, 0, kNameSlot);
    QString text = name;
    while (!text.isEmpty() && text.back().isSpace()) {
        text.chop(1);
    }
    const QByteArray bytes =
        (text.isEmpty() ? DefaultName(door) : name).toLocal8Bit().left(kNameLength);
    std::memcpy(slot, bytes.constData(), size_t(bytes.size()));
}

int32_t ZoneBitIndex(int32_t zone) {
    // Each group of 16 characters runs backwards: zone 1 is character 15, zone 16 is 0, zone 17 is
    // 31 and zone 64 is 48.
    return 16 * ((zone - 1) / 16) + 15 - (zone - 1) % 16;
}

}  // namespace corvane::plugin::pages::doors
