#pragma once
#include "engine/ui/Image.h"
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine
namespace session {
class DataSpendable;
}

namespace meta {

// The first-time gift: a box that opens and lets the game's spendables fly out, one by one, to
// their places on screen.
class GiftBoxUI : public core::TweenFadeUI {
public:
    // Seconds per flying spendable, and the pause before the first.
    static constexpr float FlyDuration = 0.5f;
    static constexpr float OpenDelay = 0.5f;

    static GiftBoxUI* Create(engine::Transform* parent);

    // As each spendable flies out.
    engine::Delegate<void(const std::string&)> OnSpendableAwarded;
    // When the whole opening sequence has finished.
    engine::Delegate<void()> OnGiftboxAnimationCompleted;

    void Setup() override;
    void Cleanup() override;
    // Keeps both lists and makes one flying image per spendable; with unequal lengths logs the
    // warning "The number of spendables textures must match the number of target positions" and
    // makes none. Viewport positions are fractions of the screen (0..1).
    void Init(std::vector<std::shared_ptr<session::DataSpendable>> spendables,
              std::vector<engine::Vector2> targetViewportPositions);
    // Shows the box (with its fade) and starts the opening sequence; the callback runs once shown.
    void ShowTween(Callback callback = {}) override;
    // Immediate hide; a running opening sequence is stopped without its events.
    void Hide() override;
    bool IsOpening() const { return _opening.sequence != nullptr; }

    std::vector<engine::Image*> FlyingImages() const;

private:
    struct HeldOpening {
        std::shared_ptr<engine::Sequence> sequence;
        HeldOpening() = default;
        HeldOpening(const HeldOpening&) {}
        HeldOpening& operator=(const HeldOpening&) { return *this; }
    };
    void StartOpening();
    void StopOpening();
    void DoAwarded(int index);
    void DoOpeningDone();
    void ClearImages();

    std::vector<std::shared_ptr<session::DataSpendable>> _spendables;
    std::vector<engine::Vector2> _targets;
    std::vector<engine::Ref<engine::Image>> _images;
    HeldOpening _opening;
};

}  // namespace meta
