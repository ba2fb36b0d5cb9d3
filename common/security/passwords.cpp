/*
 * Makes and checks the stored text of login passwords. Making one draws a salt, derives a key from
 * password and salt and writes both as base64 behind a marker; checking parses that text, derives
 * again with the parsed salt and compares the keys. A text that does not parse still costs a
 * derivation before the older scrambled comparison is considered. The round count and the
 * derivation counter are process-wide atomics that both paths share.
 */
#include "common/security/passwords.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <limits>

#include "common/security/basicencrypt.h"
#include "common/security/cryptolibrary.h"
#include "common/security/passwordrounds.h"

namespace corvane::security {
namespace {

// "$h1$" + base64(12-byte salt) + base64(18-byte key) = 4 + 16 + 24 = 44 characters. A later,
// stronger form gets a new marker; stored texts of this one keep verifying.
constexpr std::string_view kMarker = "$h1$";
constexpr size_t kSaltBytes = 12;
constexpr size_t kKeyBytes = 18;
constexpr size_t kSaltText = kSaltBytes / 3 * 4;
constexpr size_t kKeyText = kKeyBytes / 3 * 4;
// Ties the layout to the length of the database field: changing a salt or key size alone stops the
// build.
static_assert(kMarker.size() + kSaltText + kKeyText == kStoredPasswordLength);

using Salt = std::array<unsigned char, kSaltBytes>;
using Key = std::array<unsigned char, kKeyBytes>;

Salt RandomSalt() {
    Salt salt{};
    size_t filled = 0;
    // getrandom may deliver fewer bytes than asked for, so the loop goes on at the first unfilled
    // byte. A call interrupted by a signal delivered nothing and is simply repeated.
    while (filled < salt.size()) {
        const ssize_t got = getrandom(salt.data() + filled, salt.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw PasswordError("The system's random source failed.");
        }
        filled += static_cast<size_t>(got);
    }
    return salt;
}

std::atomic<uint64_t> passwordKeyDerivations{0};
// Constant-initialised, so code that runs during static initialisation already sees the real round
// count and not zero.
constinit std::atomic<int> passwordRounds{kPasswordRounds};

Key DeriveKey(std::string_view password, const Salt& salt) {
    // The library takes the length as an int; without this check the cast in Pbkdf2HmacSha256
    // would change a larger size.
    if (password.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw PasswordError("The password is too long.");
    }
    // Counted ahead of the library call, so a derivation that then fails is included, while a
    // password refused for its length is not.
    passwordKeyDerivations.fetch_add(1, std::memory_order_relaxed);
    Key key{};
    if (!Pbkdf2HmacSha256(password, salt.data(), salt.size(),
                          passwordRounds.load(std::memory_order_relaxed), key.data(), key.size())) {
        throw PasswordError("The password could not be hashed.");
    }
    return key;
}

template <size_t N>
std::string Encode(const std::array<unsigned char, N>& bytes) {
    static_assert(N % 3 == 0, "whole base64 groups, no padding");
    // The encoder ends its output with a NUL, so the buffer has one character more than the text,
    // dropped again below: 12 bytes need 16 + 1.
    std::string text(N / 3 * 4 + 1, '\0');
    EncodeBase64Block(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                      static_cast<int>(N));
    text.pop_back();
    return text;
}

template <size_t N>
bool Decode(std::string_view text, std::array<unsigned char, N>& bytes) {
    // The block decoder turns padding into zero bytes and counts them, so a padded text would pass
    // the count check below; '=' is refused here instead.
    if (text.size() != N / 3 * 4 || text.find('=') != std::string_view::npos) {
        return false;
    }
    std::array<unsigned char, N + 1> out{};
    const int written =
        DecodeBase64Block(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
    if (written != static_cast<int>(N)) {
        return false;
    }
    // Copied after the checks, so `bytes` keeps its old content when the text is refused.
    std::copy_n(out.begin(), N, bytes.begin());
    return true;
}

// The salt and key of a well-formed hashed text.
bool ParseHashed(std::string_view stored, Salt& salt, Key& expected) {
    // The size test comes first, so the pieces cut out below have their full length: 44 - 4 - 16
    // leaves 24 characters for the key. The salt may already be filled when the key fails to
    // decode.
    return stored.size() == kStoredPasswordLength && stored.substr(0, kMarker.size()) == kMarker &&
           Decode(stored.substr(kMarker.size(), kSaltText), salt) &&
           Decode(stored.substr(kMarker.size() + kSaltText), expected);
}

// Whether `typed` derives `expected` with `salt`; exactly one derivation, whatever is typed.
bool DerivesKey(std::string_view typed, const Salt& salt, const Key& expected) {
    Key actual{};
    try {
        actual = DeriveKey(typed, salt);
    } catch (const PasswordError&) {
        // An over-long password or a failing library counts as a mismatch, so a login is refused
        // rather than ended by an exception.
        return false;
    }
    // This may stand outside the try: a derivation that succeeded has already mapped the library,
    // so the calls here do not throw.
    const bool match = ConstantTimeEqual(actual.data(), expected.data(), expected.size());
    Cleanse(actual.data(), actual.size());
    return match;
}

bool VerifyScrambled(std::string_view stored, std::string_view typed) {
    // ConstantTimeEqual takes one size for both sides, so the lengths must agree before it is
    // called.
    if (stored.size() != typed.size()) {
        return false;
    }
    std::string clear(stored.size(), '\0');
    BasicEncrypt().Transform(stored.data(), static_cast<int32_t>(stored.size()), clear.data(),
                             static_cast<uint32_t>(clear.size()));
    try {
        const bool match = ConstantTimeEqual(clear.data(), typed.data(), typed.size());
        Cleanse(clear.data(), clear.size());
        return match;
    } catch (const PasswordError&) {
        // Without the library nothing is compared: the check refuses.
        return false;
    }
}

}  // namespace

std::string HashPassword(std::string_view password) {
    if (password.empty()) {
        throw PasswordError("The password must not be empty.");
    }
    const Salt salt = RandomSalt();
    Key key = DeriveKey(password, salt);
    std::string stored = std::string(kMarker) + Encode(salt) + Encode(key);
    Cleanse(key.data(), key.size());
    return stored;
}

bool VerifyUserPassword(std::string_view stored, std::string_view typed) {
    // Every check derives one key, also for an unknown user, an empty or malformed stored text
    // and the older form: how long a refusal takes says nothing about the name or what it holds.
    Salt salt{};
    Key expected{};
    if (ParseHashed(stored, salt, expected)) {
        // The derivation stands first in the condition; testing `typed` first would let an empty
        // password skip its cost.
        return DerivesKey(typed, salt, expected) && !typed.empty();
    }
    // The answer is dropped. The call takes the place of the derivation a parsed hash would have
    // cost, and must stay ahead of the early returns below.
    DerivesKey(typed, Salt{}, Key{});
    // A text that has the marker but did not parse is refused here instead of being compared as a
    // scrambled password.
    if (stored.empty() || typed.empty() || IsHashedPassword(stored)) {
        return false;
    }
    return VerifyScrambled(stored, typed);
}

bool IsHashedPassword(std::string_view stored) {
    // Looks at the marker alone, so a damaged hash still counts as hashed. A text shorter than the
    // marker simply compares unequal.
    return stored.substr(0, kMarker.size()) == kMarker;
}

void SetPasswordRoundsForTests(int rounds) {
    passwordRounds.store(std::max(rounds, 1), std::memory_order_relaxed);
}

uint64_t PasswordKeyDerivations() {
    return passwordKeyDerivations.load(std::memory_order_relaxed);
}

}  // namespace corvane::security
