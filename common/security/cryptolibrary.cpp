#include "common/security/cryptolibrary.h"

#include <dlfcn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "common/security/passwords.h"

namespace corvane::security {
namespace {

// The functions of the library, typed by its own headers so that a changed signature fails the
// build rather than the call.
struct CryptoLibraryFunctions {
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_EncodeBlock) encodeBlock = nullptr;
    decltype(&EVP_DecodeBlock) decodeBlock = nullptr;
    decltype(&CRYPTO_memcmp) memcmp = nullptr;
    decltype(&OPENSSL_cleanse) cleanse = nullptr;
};

template <class Fn>
bool BindCryptoFunction(void* handle, const char* name, Fn& function) {
    function = reinterpret_cast<Fn>(dlsym(handle, name));
    return function != nullptr;
}

// Mapped once for the life of the process (never unmapped: its own exit handlers run at exit).
// The exact name the build linked against, found the way the dynamic linker finds a needed
// library.
const CryptoLibraryFunctions* MapCryptoLibrary() {
    void* handle = dlopen(CORVANE_LIBCRYPTO_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    static CryptoLibraryFunctions functions;
    if (BindCryptoFunction(handle, "PKCS5_PBKDF2_HMAC", functions.pbkdf2) &&
        BindCryptoFunction(handle, "EVP_sha256", functions.sha256) &&
        BindCryptoFunction(handle, "EVP_EncodeBlock", functions.encodeBlock) &&
        BindCryptoFunction(handle, "EVP_DecodeBlock", functions.decodeBlock) &&
        BindCryptoFunction(handle, "CRYPTO_memcmp", functions.memcmp) &&
        BindCryptoFunction(handle, "OPENSSL_cleanse", functions.cleanse)) {
        return &functions;
    }
    return nullptr;
}

const CryptoLibraryFunctions& CryptoLibrary() {
    static const CryptoLibraryFunctions* const mapped = MapCryptoLibrary();
    if (mapped == nullptr) {
        throw PasswordError("The system's cryptography library could not be loaded.");
    }
    return *mapped;
}

}  // namespace

bool Pbkdf2HmacSha256(std::string_view password, const unsigned char* salt, std::size_t saltSize,
                      int iterations, unsigned char* key, std::size_t keySize) {
    const CryptoLibraryFunctions& crypto = CryptoLibrary();
    return crypto.pbkdf2(password.data(), static_cast<int>(password.size()), salt,
                         static_cast<int>(saltSize), iterations, crypto.sha256(),
                         static_cast<int>(keySize), key) == 1;
}

int EncodeBase64Block(unsigned char* text, const unsigned char* bytes, int size) {
    return CryptoLibrary().encodeBlock(text, bytes, size);
}

int DecodeBase64Block(unsigned char* bytes, const unsigned char* text, int size) {
    return CryptoLibrary().decodeBlock(bytes, text, size);
}

bool ConstantTimeEqual(const void* a, const void* b, std::size_t size) {
    return CryptoLibrary().memcmp(a, b, size) == 0;
}

void Cleanse(void* data, std::size_t size) {
    CryptoLibrary().cleanse(data, size);
}

}  // namespace corvane::security
