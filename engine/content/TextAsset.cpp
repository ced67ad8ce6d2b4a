/*
 * Takes over a file's bytes whole and derives the text from them once, at construction.
 */
#include "engine/content/TextAsset.h"

#include <utility>

namespace engine::content {

TextAsset::TextAsset(std::string name, std::vector<uint8_t> bytes)
    : _name(std::move(name)), _bytes(std::move(bytes)) {
    size_t start = 0;
    // The size test comes first so that a shorter file is not indexed past its end.
    if (_bytes.size() >= 3 && _bytes[0] == 0xEF && _bytes[1] == 0xBB && _bytes[2] == 0xBF) start = 3;
    _text.assign(_bytes.begin() + static_cast<std::ptrdiff_t>(start), _bytes.end());
}

}  // namespace engine::content
