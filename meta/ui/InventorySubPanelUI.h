#pragma once
#include "core/ui/panels/TweenUI.h"

namespace meta {

// A tweened sub-panel of the inventory with no behaviour of its own.
class InventorySubPanelUI : public core::TweenUI {};

}  // namespace meta
