#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectMask2D;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine
namespace core {
class CanvasFader;
}

namespace legacymap {

// The column of buttons at the right edge of the legacy display: coins, spendable counts and the
// menu buttons. The column collapses into the bar behind its min/max button; the whole bar slides
// in and out as the display shows and hides it, and the column collapses by itself while the
// camera view holds the input priority.
class RightBarPanel : public engine::Component {
public:
    static constexpr float DROPDOWN_DURATION = 0.25f;

    // Builds a bar with `spendableSlots` spendable buttons under `parent`.
    static RightBarPanel* Create(engine::Transform* parent, int spendableSlots = 3);
    static engine::Delegate<void()>& OnMarketOpened();

    RightBarPanel() = default;
    RightBarPanel(const RightBarPanel& other);
    ~RightBarPanel() override;

    bool startHidden = false;
    bool startCollapsed = false;
    float fadeTime = 0.25f;
    engine::Color color_disabled{0.5f, 0.5f, 0.5f, 1};
    std::vector<engine::Ref<engine::Button>> _buttonsSpendables;
    engine::Ref<engine::Button> _buttonExpandCollapse;
    engine::Ref<engine::Button> _buttonMarket, _buttonCoins, _buttonProfile, _buttonTutorial, _buttonShowLeaderboard;
    engine::Ref<engine::CanvasGroup> _inventoryCanvasGroup;
    engine::Ref<engine::Button> _buttonInventory, _buttonInventoryClose, _buttonInventoryCoins;
    engine::Ref<engine::Text> _inventoryCoinCountText;
    engine::Ref<engine::Image> image_minMaximize;
    std::shared_ptr<engine::Sprite> sprite_collapse, sprite_expand;
    engine::Ref<engine::RectTransform> _rightBarContainer;
    engine::Ref<engine::RectTransform> _buttonsContainer;
    engine::Ref<engine::RectMask2D> _buttonsMask;

    void Show(bool setInteractable);
    void Hide(bool isInstant);
    bool IsActive() const;
    void Collapse(bool instant);
    void Expand(bool instant);
    bool IsExpanded() const;
    void SetSpendableCount(int index, int count);
    int GetSpendableCount(int index) const;
    void SetCoinCount(int count);
    void SetInteractable(bool state);
    void ShowInventory();
    void HideInventory();
    engine::Vector2 GetInventoryButtonPosition() const;
    void PunchScaleInventoryButton(float duration, int repeatCount);
    virtual void TweenKillRtPanel();

    void DoCollapseExpandButtonClicked();
    void DoMarketButtonClicked();
    void DoCoinsButtonClicked();
    void DoProfileButtonClicked();
    void DoLeaderboardClicked();
    void DoTutorialButtonClicked();
    void DoInventoryButtonClicked();
    void DoInventoryCloseButtonClicked();
    void DoInventoryCoinsButtonClicked();
    void DoCameraCanvasPriority(bool cameraHasPriority);

    bool IsCollapsed() const { return _isCollapsed; }
    engine::Vector2 SlideInPos() const { return _slideInPos; }
    engine::Vector2 SlideOutPos() const { return _slideOutPos; }
    engine::Vector2 ExpandedPos() const { return _expandedPos; }
    engine::Vector2 CollapsedPos() const { return _collapsedPos; }

    void WhenCreated() override;
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    engine::Routine StartRoutine_();
    void UpdateButtonMinMaximize();
    // The column's move to `to` (the icon turning by `iconTurn` minus its present angle).
    void MoveColumn(engine::Vector2 to, bool instant, float iconTurn);
    void ShowPreviewVideoAndCleanup();
    void WireButtons();
    // Each spendable slot shows the running game's picture of the spendable in its place in the
    // game's list; a slot without one keeps its stand-in token.
    void ShowSpendablePictures();
    void UnsubscribeCameraPriority();

    engine::Ref<core::CanvasFader> _fader;
    std::vector<engine::Ref<engine::CanvasGroup>> _subFaders;
    bool _isCollapsed = false;
    engine::TweenPtr _tweenRightBarSlide;
    bool _isSubscribedToOverlayHelper = false;
    bool _wasCollapsedBeforeCameraPriority = false;
    engine::Vector2 _slideInPos, _slideOutPos, _expandedPos, _collapsedPos;
    // The bar's slide positions are read one frame after its start; until then showing and
    // hiding only fade, so an early hide cannot move the bar and make its resting place wrong.
    bool _slidePositionsKnown = false;
    engine::RoutineHandle _startRoutine;
};

}  // namespace legacymap
