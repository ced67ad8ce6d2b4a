#pragma once
#include <functional>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "meta/ui/ChallengesTabSubpanelUI.h"

namespace engine {
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

namespace meta {

// The my-stats screen's challenges tab: a stack of challenge cards hanging one below the other,
// exactly one of them expanded.
class ChallengesUI : public core::TweenFadeUI {
public:
    static constexpr int CardCount = 3;

    // The tab with its three cards under `parent`, hidden.
    static ChallengesUI* Create(engine::Transform* parent);

    engine::Ref<engine::Transform> _subPanelsRoot;
    std::vector<engine::Ref<ChallengesTabSubpanelUI>> _subPanels;
    bool expand0OnEnabled = false;

    std::function<void()>& OnClose() { return _onClose; }
    void SetOnClose(std::function<void()> handler) { _onClose = std::move(handler); }
    static constexpr float Height() { return 1760; }

    void Setup() override;
    void Cleanup() override;
    // The animated show, then the first card expanded (once the tab is active) and every card
    // shown.
    void ShowTween(Callback callback = {}) override;
    void WhenEnabled() override;

    // Card i shows challenge i; cards without an entry keep what they showed. Card 0 is
    // expanded, the others collapsed, at once.
    void RefreshChallenges(const std::vector<ChallengesTabSubpanelUI::ChallengeParameters>& challenges);
    // Expands `card` and collapses the others, laying the stack out each frame meanwhile.
    void ExpandSubpanel(ChallengesTabSubpanelUI* card);
    void Close();

    std::vector<ChallengesTabSubpanelUI*> Cards() const;

private:
    void LayoutSubPanels();
    engine::Routine RefreshLayout();
    ChallengesTabSubpanelUI* FirstCard() const;

    std::function<void()> _onClose;
    engine::Ref<engine::VerticalLayoutGroup> _layoutSubPanels;
    engine::RoutineHandle _refreshLayoutCR;
};

}  // namespace meta
