#pragma once
#include <string>

namespace host {

// An object of the Android host's Java side, as the game layer calls it: instance methods that
// take one text and return nothing.
class AndroidJavaObject {
public:
    virtual ~AndroidJavaObject() = default;
    // False when the object has no such method.
    virtual bool Call(const std::string& method, const std::string& argument) = 0;
};

}  // namespace host
