/*
 * Returns fixed-width MD5 text, left-padding a shorter hex result with zeros.
 */
#include "core/Encrypt.h"

#include "engine/crypto/Hash.h"

namespace core {

std::string Encrypt::Md5Sum(std::string_view text) {
    std::string hex = engine::crypto::Md5Hex(text);
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

}  // namespace core
