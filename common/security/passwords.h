// The stored form of login passwords. A stored password is a salted PBKDF2-HMAC-SHA256 hash in
// one text that fits the 44 characters of Users.Password; a password that an older database holds
// in the scrambled 8-bit form is still accepted at login. Empty passwords are refused everywhere.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::security {

// Longest stored form; the Users.Password field holds this many characters plus its terminator.
inline constexpr size_t kStoredPasswordLength = 44;

class PasswordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text to store for `password`: a fresh salt from the operating system's random source each
// time, so two calls never give the same text. Throws PasswordError for an empty password or when
// the random source or the hash fails.
std::string HashPassword(std::string_view password);

// Whether `typed` matches `stored` (a Users.Password text, in either form). False when either is
// empty or the stored text is malformed. The hash is compared in constant time, and every call
// costs one key derivation whatever `stored` holds: a caller that has no user for a typed name
// checks against an empty text, so an unknown name takes as long as a wrong password.
bool VerifyUserPassword(std::string_view stored, std::string_view typed);

// How many keys the process has derived so far (one per password made or checked).
uint64_t PasswordKeyDerivations();

// Whether `stored` is in the hashed form; a password still in the older scrambled form is
// rewritten with HashPassword once its user has logged in with it.
bool IsHashedPassword(std::string_view stored);

}  // namespace corvane::security
