#pragma once
#include "engine/core/Object.h"

namespace core {

// A data asset holding one shared value, set up with the content data. Abstract: each kind of
// value has its own asset type.
template <class T>
class GlobalVariable : public engine::Object {
public:
    T Value{};

protected:
    GlobalVariable() = default;
    GlobalVariable(const GlobalVariable&) = default;
};

}  // namespace core
