// The few primitives of libcrypto that the passwords use. The library is mapped on the first call
// instead of at program start: the login window shows before anyone types a password, and
// relocating libcrypto at start-up is a large part of the time to that window.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvane::security {

// Each call maps the library first when it is not mapped yet, and throws PasswordError when it
// cannot be mapped or lacks a primitive.

// PBKDF2 with HMAC-SHA-256; false when the library refuses.
bool Pbkdf2HmacSha256(std::string_view password, const unsigned char* salt, std::size_t saltSize,
                      int iterations, unsigned char* key, std::size_t keySize);

// Base64 of `size` bytes into `text` (room for 4 characters per 3 bytes and a final 0); answers
// the characters written.
int EncodeBase64Block(unsigned char* text, const unsigned char* bytes, int size);

// The bytes of `size` base64 characters into `bytes`; answers their count, or -1.
int DecodeBase64Block(unsigned char* bytes, const unsigned char* text, int size);

// Compares in a time that does not depend on where the bytes differ.
bool ConstantTimeEqual(const void* a, const void* b, std::size_t size);

// Overwrites `size` bytes in a way the compiler does not drop.
void Cleanse(void* data, std::size_t size);

}  // namespace corvane::security
