#pragma once
#include <functional>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"
#include "meta/ui/IMyStatsTabUI_RF.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// A stand-alone tab with the stats screen's focus look: an outlined caption and an underline.
class MyStatsTabUI_RF : public core::TweenFadeUI, public IMyStatsTabUI_RF {
public:
    static MyStatsTabUI_RF* Create(engine::Transform* parent);

    engine::Ref<engine::Button> _tabButton;
    engine::Ref<engine::Text> _tabText;
    engine::Ref<engine::Image> _underline;

    // Starts plain and unfocused.
    void Setup() override;
    void Cleanup() override;
    // Once only: a tap on the tab button calls `callback`.
    void RegisterTabButton(std::function<void()> callback);

    void Focus() override;
    void Unfocus() override;
    void ShowTab(std::function<void()> callback) override;
    void HideTab() override;

    bool HasFocus() const { return _hasFocus; }
    // Stored for the owner; the tab itself never calls it.
    std::function<void()> OnClose;

    // The focus look of a tab's caption and underline (shared with the stats screen's own tabs).
    static void ApplyTabLook(engine::Text* text, engine::Image* underline, bool focused);

private:
    bool _registered = false;
    bool _hasFocus = false;
};

}  // namespace meta
