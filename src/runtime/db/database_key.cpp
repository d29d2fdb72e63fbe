#include "runtime/db/database_key.h"

// The one-block SHA-1 interface: a hash state can be copied as a plain
// value, which the EVP interface allows only through a new allocation.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cctype>
#include <cstring>

namespace runtime {

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kBlock = SHA_CBLOCK;    // 64
constexpr size_t kDigest = SHA_DIGEST_LENGTH; // 20

// A hash state's digest, its five words big-endian.
void digestOf(const SHA_CTX &c, unsigned char out[kDigest])
{
    const SHA_LONG words[5] = {c.h0, c.h1, c.h2, c.h3, c.h4};
    for (size_t i = 0; i < 5; ++i) {
        out[4 * i] = static_cast<unsigned char>(words[i] >> 24);
        out[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
        out[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
        out[4 * i + 3] = static_cast<unsigned char>(words[i]);
    }
}

// HMAC-SHA1 under one key: the hash states after the key's inner and outer
// pads, from which every message's HMAC goes on.
struct Hmac {
    SHA_CTX inner, outer;

    explicit Hmac(const std::string &key)
    {
        unsigned char k[kBlock] = {};
        if (key.size() > kBlock) {
            SHA1(reinterpret_cast<const unsigned char *>(key.data()), key.size(), k);
        } else {
            std::memcpy(k, key.data(), key.size());
        }
        unsigned char pad[kBlock];
        for (size_t i = 0; i < kBlock; ++i)
            pad[i] = k[i] ^ 0x36;
        SHA1_Init(&inner);
        SHA1_Update(&inner, pad, kBlock);
        for (size_t i = 0; i < kBlock; ++i)
            pad[i] = k[i] ^ 0x5c;
        SHA1_Init(&outer);
        SHA1_Update(&outer, pad, kBlock);
        OPENSSL_cleanse(k, sizeof k);
        OPENSSL_cleanse(pad, sizeof pad);
    }
    ~Hmac()
    {
        OPENSSL_cleanse(&inner, sizeof inner);
        OPENSSL_cleanse(&outer, sizeof outer);
    }

    void Sign(const unsigned char *message, size_t size, unsigned char out[kDigest]) const
    {
        SHA_CTX c = inner;
        SHA1_Update(&c, message, size);
        SHA1_Final(out, &c);
        c = outer;
        SHA1_Update(&c, out, kDigest);
        SHA1_Final(out, &c);
        OPENSSL_cleanse(&c, sizeof c);
    }

    // The HMAC of a digest-sized message, in place: both hashes take one
    // block after their pad, the message (or the inner digest) already
    // padded to its length of a block and a digest, so each is one
    // compression of a block laid out once.
    void SignDigest(unsigned char block[kBlock]) const
    {
        SHA_CTX c = inner;
        SHA1_Transform(&c, block);
        digestOf(c, block);
        c = outer;
        SHA1_Transform(&c, block);
        digestOf(c, block);
    }

    // A block holding a digest-sized message followed by its padding.
    static void PadDigest(unsigned char block[kBlock])
    {
        std::memset(block + kDigest, 0, kBlock - kDigest);
        block[kDigest] = 0x80;
        const unsigned bits = (kBlock + kDigest) * 8;
        block[kBlock - 2] = static_cast<unsigned char>(bits >> 8);
        block[kBlock - 1] = static_cast<unsigned char>(bits);
    }
};

} // namespace

std::string DerivedDatabaseKey(const std::string &password, const DatabaseSalt &salt, int iterations)
{
    const Hmac hmac(password);
    unsigned char key[kKeySize];
    // PBKDF2: block i of the key is U1 ^ U2 ^ … ^ Un, U1 = HMAC(salt || i),
    // Uk = HMAC(Uk-1).
    for (unsigned block = 1; (block - 1) * kDigest < kKeySize; ++block) {
        unsigned char first[kDatabaseSaltSize + 4];
        std::memcpy(first, salt.data(), salt.size());
        first[kDatabaseSaltSize] = static_cast<unsigned char>(block >> 24);
        first[kDatabaseSaltSize + 1] = static_cast<unsigned char>(block >> 16);
        first[kDatabaseSaltSize + 2] = static_cast<unsigned char>(block >> 8);
        first[kDatabaseSaltSize + 3] = static_cast<unsigned char>(block);
        unsigned char u[kBlock], t[kDigest];
        hmac.Sign(first, sizeof first, u);
        std::memcpy(t, u, kDigest);
        Hmac::PadDigest(u);
        for (int k = 1; k < iterations; ++k) {
            hmac.SignDigest(u);
            for (size_t j = 0; j < kDigest; ++j)
                t[j] ^= u[j];
        }
        const size_t offset = (block - 1) * kDigest;
        std::memcpy(key + offset, t, std::min(kDigest, kKeySize - offset));
        OPENSSL_cleanse(u, sizeof u);
        OPENSSL_cleanse(t, sizeof t);
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "x'";
    for (unsigned char byte : key) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    text += '\'';
    OPENSSL_cleanse(key, sizeof key);
    return text;
}

bool IsRawDatabaseKey(const std::string &password)
{
    // As the library tells them: "x'" in either case, then as many
    // hexadecimal digits as a key (or a key and a salt) has, and one more
    // character.
    const size_t size = password.size();
    if ((size != 2 * kKeySize + 3 && size != 2 * (kKeySize + kDatabaseSaltSize) + 3) ||
        (password[0] != 'x' && password[0] != 'X') || password[1] != '\'')
        return false;
    for (size_t i = 2; i + 1 < size; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(password[i])))
            return false;
    return true;
}

} // namespace runtime
