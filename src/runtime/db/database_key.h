// The key that enciphers a database file, derived from its password as the
// database library derives it (PBKDF2 with HMAC-SHA1 over the 16-byte salt
// at the start of the file, the iterations the files are written with), so
// that the file opens with the raw key and the library derives nothing.
// The derivation is the same, step for step: only its cost is lower, as
// each of its thousands of HMACs starts from the password's inner and outer
// hash states, kept once, instead of hashing the password again.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace runtime {

constexpr size_t kDatabaseSaltSize = 16;
using DatabaseSalt = std::array<unsigned char, kDatabaseSaltSize>;

// The 32-byte key for password and salt after iterations rounds, written as
// the library's raw key text "x'…'" (64 hexadecimal digits).
std::string DerivedDatabaseKey(const std::string &password, const DatabaseSalt &salt, int iterations);

// Whether a password is itself a raw key text ("x'…'" of 64 or 96
// hexadecimal digits), which the library takes as it stands.
bool IsRawDatabaseKey(const std::string &password);

} // namespace runtime
