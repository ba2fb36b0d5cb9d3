/*
 * Scrambles text by XOR with one fixed constant, so a second pass over the result restores it. The
 * account functions send the protected fields through one shared routine in either direction, and
 * the record's IsScrambled flag decides whether the pass may run. The pass itself cannot tell
 * clear text from scrambled text, so the flag has to stay with the fields it describes.
 */
#include "common/security/basicencrypt.h"

#include <algorithm>
#include <cstddef>

namespace corvane::security {
namespace {

// A negative length must be caught before the cast: -1 would become 4294967295 and the capacity
// would win the min.
uint32_t UnitsToWrite(int32_t sourceLength, uint32_t destinationCapacity) {
    if (sourceLength <= 0) {
        return 0;
    }
    return std::min(static_cast<uint32_t>(sourceLength), destinationCapacity);
}

// Stops at N when the field holds no NUL, so a completely filled field is measured without reading
// past its end.
template <size_t N>
uint32_t FieldLength(const char16_t (&field)[N]) {
    uint32_t length = 0;
    while (length < N && field[length] != u'\0') {
        ++length;
    }
    return length;
}

template <size_t N>
void ScrambleField(const BasicEncrypt& encrypt, char16_t (&field)[N]) {
    const uint32_t length = FieldLength(field);
    encrypt.EncryptText(field, static_cast<int32_t>(length), field, length);
}

void ScrambleProtectedFields(Account& account) {
    const BasicEncrypt encrypt;
    ScrambleField(encrypt, account.Code);
    ScrambleField(encrypt, account.Name);
    ScrambleField(encrypt, account.InstallerCode);
    ScrambleField(encrypt, account.DownloadCode);
    ScrambleField(encrypt, account.IMEINumber);
}

}  // namespace

bool BasicEncrypt::EncryptText(const char16_t* source, int32_t sourceLength, char16_t* destination,
                               uint32_t destinationCapacity) const {
    const uint32_t count = UnitsToWrite(sourceLength, destinationCapacity);
    for (uint32_t i = 0; i < count; ++i) {
        // For example 'A' (0x41) becomes 0x5E, and 0x5E becomes 0x41 again; 0x8041 gives 0x5E too,
        // so its top bit does not come back.
        destination[i] = static_cast<char16_t>((source[i] & 0x7FFF) ^ kScrambleConstant);
    }
    return true;
}

bool BasicEncrypt::DecryptText(const char16_t* source, int32_t sourceLength, char16_t* destination,
                               uint32_t destinationCapacity) const {
    return EncryptText(source, sourceLength, destination, destinationCapacity);
}

bool BasicEncrypt::Transform(const char* source, int32_t sourceLength, char* destination,
                             uint32_t destinationCapacity) const {
    const uint32_t count = UnitsToWrite(sourceLength, destinationCapacity);
    for (uint32_t i = 0; i < count; ++i) {
        // XOR changes just the low five bits, so bytes of 0x80 and above also survive a round
        // trip.
        destination[i] = static_cast<char>(static_cast<uint8_t>(source[i]) ^ kScrambleConstant);
    }
    return true;
}

void ScrambleAccount(Account& account) {
    if (account.IsScrambled != 0) {
        return;
    }
    ScrambleProtectedFields(account);
    account.IsScrambled = 1;
}

void UnscrambleAccount(Account& account) {
    if (account.IsScrambled == 0) {
        return;
    }
    ScrambleProtectedFields(account);
    account.IsScrambled = 0;
}

}  // namespace corvane::security
