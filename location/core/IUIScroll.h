#pragma once
#include <string>

#include "engine/core/Delegate.h"

namespace location {

// The snapping list of the spendable bar, as its selector sees it. Settable callbacks.
class IUIScroll {
public:
    virtual ~IUIScroll() = default;
    // The spendable id of the icon.
    engine::Delegate<void(const std::string&)> OnClick;
    engine::Delegate<void(const std::string&)> OnFocus;
    engine::Delegate<void(const std::string&)> OnUnfocus;
    engine::Delegate<void(float)> OnUpdateRadialFill;
};

}  // namespace location
