/*
 * Hashes a byte range in one OpenSSL call and spells the result as hex, the alphabet passed in
 * deciding the letter case.
 */
#include "engine/crypto/Hash.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace engine::crypto {

namespace {

std::string Digest(std::string_view bytes, const EVP_MD* md, const char* alphabet, const char* name) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The null check comes first so that a missing algorithm takes the same logged, empty-result
    // path as a failed digest.
    if (md == nullptr || EVP_Digest(bytes.data(), bytes.size(), out, &length, md, nullptr) != 1) {
        Debug::LogError(std::string(name) + " digest failed.");
        return {};
    }
    std::string hex;
    hex.reserve(static_cast<size_t>(length) * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0xBA gives "BA".
        hex += alphabet[out[i] >> 4];
        hex += alphabet[out[i] & 0xF];
    }
    return hex;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    return Digest(bytes, EVP_sha256(), "0123456789ABCDEF", "SHA-256");
}
std::string Md5Hex(std::string_view bytes) {
    return Digest(bytes, EVP_md5(), "0123456789abcdef", "MD5");
}

}  // namespace engine::crypto
