#pragma once
#include <stdexcept>

namespace host {

// What the runtime raises when code uses an object that is not there; thrown on purpose by the
// crash-report test to prove that unhandled errors are reported.
class NullReferenceException : public std::runtime_error {
public:
    NullReferenceException() : std::runtime_error("Object reference not set to an instance of an object") {}
};

}  // namespace host
