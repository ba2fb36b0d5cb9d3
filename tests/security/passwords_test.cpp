// Stored login passwords: the salted hash and the older scrambled form.
#include "common/security/passwords.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "common/security/basicencrypt.h"
#include "common/security/passwordrounds.h"

namespace corvane::security {
namespace {

std::string LegacyForm(std::string clear) {
    BasicEncrypt().Transform(clear.data(), static_cast<int32_t>(clear.size()), clear.data(),
                             static_cast<uint32_t>(clear.size()));
    return clear;
}

// Cases that are not about a hash's cost derive their keys with few rounds; the hash made
// elsewhere is checked with the program's own.
class FewPasswordRounds {
public:
    FewPasswordRounds() { SetPasswordRoundsForTests(1000); }
    ~FewPasswordRounds() { SetPasswordRoundsForTests(kPasswordRounds); }
    FewPasswordRounds(const FewPasswordRounds&) = delete;
    FewPasswordRounds& operator=(const FewPasswordRounds&) = delete;
};

TEST(HashPassword, FitsTheUserFieldAndIsSaltedEachTime) {
    const FewPasswordRounds fewRounds;
    const std::string first = HashPassword("correct horse");
    const std::string second = HashPassword("correct horse");
    EXPECT_EQ(first.size(), kStoredPasswordLength);
    EXPECT_EQ(first.rfind("$h1$", 0), 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find("correct"), std::string::npos);
    // Never the scrambled form.
    EXPECT_NE(first, LegacyForm("correct horse"));
    EXPECT_TRUE(VerifyUserPassword(first, "correct horse"));
    EXPECT_TRUE(VerifyUserPassword(second, "correct horse"));
}

// A stored text made outside the program (PBKDF2-HMAC-SHA-256, 600,000 rounds, salt 01..0c): the
// form users' rows already hold keeps verifying.
TEST(VerifyUserPassword, AcceptsAHashMadeElsewhere) {
    const std::string stored = "$h1$AQIDBAUGBwgJCgsMdZtVPzF2nTi0tDETtpQZ1NkD";
    EXPECT_TRUE(VerifyUserPassword(stored, "Installer-7"));
    EXPECT_FALSE(VerifyUserPassword(stored, "Installer-8"));
    // The stored form does not hold the rounds: a test that lowers them really derives with fewer.
    const FewPasswordRounds fewRounds;
    EXPECT_FALSE(VerifyUserPassword(stored, "Installer-7"));
}

// The program starts without libcrypto; the first check maps it. Each case runs in a process of
// its own, so nothing before this one has touched a password.
TEST(VerifyUserPassword, MapsTheCryptoLibraryOnlyWhenFirstUsed) {
    const auto mapped = [] {
        void* handle = dlopen(CORVANE_TEST_LIBCRYPTO_SONAME, RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr) {
            dlclose(handle);
        }
        return handle != nullptr;
    };
    const FewPasswordRounds fewRounds;
    EXPECT_FALSE(mapped());
    EXPECT_TRUE(VerifyUserPassword(HashPassword("first use"), "first use"));
    EXPECT_TRUE(mapped());
}

TEST(HashPassword, RefusesAnEmptyPassword) {
    EXPECT_THROW(HashPassword(""), PasswordError);
}

TEST(VerifyUserPassword, AcceptsOnlyTheRightPasswordInEitherStoredForm) {
    const FewPasswordRounds fewRounds;
    const std::string hashed = HashPassword("Pa55 word");
    const std::string legacy = LegacyForm("Pa55 word");
    struct Case {
        std::string stored;
        std::string typed;
        bool accepted;
    };
    const Case cases[] = {
        {hashed, "Pa55 word", true},
        {hashed, "pa55 word", false},
        {hashed, "Pa55 word ", false},
        {hashed, "", false},
        {legacy, "Pa55 word", true},
        {legacy, "Pa55 wor", false},
        {legacy, "Pa55 wordX", false},
        {legacy, "", false},
        {"", "", false},
        {"", LegacyForm(""), false},
        // A marked text that is not a whole hash is refused, never read as the older form.
        {hashed.substr(0, 30), "Pa55 word", false},
        {"$h1$" + std::string(40, '!'), "Pa55 word", false},
        {hashed.substr(0, 43) + "=", "Pa55 word", false},
    };
    for (const Case& c : cases) {
        const uint64_t before = PasswordKeyDerivations();
        EXPECT_EQ(VerifyUserPassword(c.stored, c.typed), c.accepted)
            << "stored \"" << c.stored << "\" typed \"" << c.typed << "\"";
        // The same cost whatever is stored: a refusal's time tells nothing of the stored text.
        EXPECT_EQ(PasswordKeyDerivations() - before, 1u) << "stored \"" << c.stored << "\"";
    }
}

TEST(VerifyUserPassword, AnAlteredHashIsRefused) {
    const FewPasswordRounds fewRounds;
    std::string stored = HashPassword("secret");
    stored[30] = stored[30] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(VerifyUserPassword(stored, "secret"));
}

}  // namespace
}  // namespace corvane::security
