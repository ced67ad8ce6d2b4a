#pragma once

namespace core {

// Which axes are constrained; new records constrain only Y.
struct Constraint {
    bool X = false;
    bool Y = true;
    bool Z = false;
};

}  // namespace core
