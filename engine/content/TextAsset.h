#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine::content {

// A data file of a bundle, held as it is: its bytes, and its text as UTF-8 (a UTF-8 byte-order
// mark dropped).
class TextAsset : public Object {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::vector<uint8_t> bytes);

    const std::string& Text() const { return _text; }
    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
    std::vector<uint8_t> _bytes;
    std::string _text;
};

}  // namespace engine::content
