#pragma once
#include <string>

#include "host/localization/LocTextLabel.h"

namespace host {

// A text label localizer whose key is its own term, else the inherited key.
class Localize : public LocTextLabel {
public:
    std::string mTerm;

    std::string LocKey() const override { return mTerm.empty() ? LocTextLabel::LocKey() : mTerm; }
};

}  // namespace host
