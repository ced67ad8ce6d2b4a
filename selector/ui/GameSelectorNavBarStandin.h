#pragma once
#include "core/ui/panels/TweenMoveUI.h"

namespace selector {

// Holds the place where the host draws its bottom navigation bar; its own picture is only for
// laying the scene out, so it turns it off when created.
class GameSelectorNavBarStandin : public core::TweenMoveUI {
public:
    static constexpr const char* TemplateName = "GameSelectorNavBarStandin";
    static void RegisterTemplate();

    void WhenCreated() override;
};

}  // namespace selector
