#pragma once
#include <string>
#include <string_view>

namespace core {

struct Encrypt {
    // The MD5 digest of the text's UTF-8 bytes as 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view text);
};

}  // namespace core
