// The rounds of the key derivation behind stored passwords. The stored form does not record them:
// a hash verifies only with the rounds it was made with, so the program never changes them.
#pragma once

namespace corvane::security {

inline constexpr int kPasswordRounds = 600000;

// For test programs that are not about the cost of a hash: every key made and checked from now on
// uses `rounds` (at least 1). Hashes made before no longer verify.
void SetPasswordRoundsForTests(int rounds);

}  // namespace corvane::security
