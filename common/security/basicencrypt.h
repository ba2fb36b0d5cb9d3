// The text scrambler of the protected account fields. Stored accounts and exchange files hold
// these fields scrambled, so the constant below is part of the stored format: every module uses
// this one value and it never changes.
#pragma once

#include <cstdint>

#include "abi/records.h"

namespace corvane::security {

// Below 0x20, so no character a user types scrambles to NUL and cuts a stored field short.
inline constexpr uint8_t kScrambleConstant = 0x1F;

class BasicEncrypt {
public:
    // Writes min(sourceLength, destinationCapacity) units: each source unit cut to its low 15
    // bits, then combined with the constant. No terminator is written; the rest of the
    // destination is left alone. Source and destination may be the same. Always answers true.
    bool EncryptText(const char16_t* source, int32_t sourceLength, char16_t* destination,
                     uint32_t destinationCapacity) const;
    // The same operation: it is its own inverse for units below 0x8000.
    bool DecryptText(const char16_t* source, int32_t sourceLength, char16_t* destination,
                     uint32_t destinationCapacity) const;
    // The 8-bit form over bytes, without masking; the older stored form of user passwords.
    bool Transform(const char* source, int32_t sourceLength, char* destination,
                   uint32_t destinationCapacity) const;
};

// Scrambles Code, Name, InstallerCode, DownloadCode and IMEINumber in place, each over its
// length up to the first NUL, and sets IsScrambled. A record already scrambled is left alone.
void ScrambleAccount(Account& account);
// The reverse; a record in clear is left alone.
void UnscrambleAccount(Account& account);

}  // namespace corvane::security
