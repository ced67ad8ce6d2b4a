#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "session/ui/IItemCollectedSequenceUI.h"

namespace engine {
class CanvasGroup;
class Image;
class Sequence;
class Text;
class Transform;
}  // namespace engine

namespace session {

// Celebrates a collected item: the image spins in, the messages are shown one after another (each
// held 2 s or until a tap), then the image flies off to the left and the panel fades out.
class ItemCollectedSequenceUI : public core::TweenFadeUI, public virtual IItemCollectedSequenceUI {
public:
    ItemCollectedSequenceUI();
    // Defined where the referenced types are complete (clones copy the references).
    ItemCollectedSequenceUI(const ItemCollectedSequenceUI& other);

    engine::Ref<engine::CanvasGroup> canvasGroup_Root;
    engine::Ref<engine::Transform> transf_Item;
    engine::Ref<engine::Image> image_Item;
    engine::Ref<engine::Text> text_Message;

    // Raised when a run has ended and the panel is hidden.
    engine::Delegate<void()> OnSequenceCompleted;

    void AddOnSequenceCompleted(engine::Delegate<void()> handler) override { OnSequenceCompleted += std::move(handler); }
    void RemoveOnSequenceCompleted(const engine::Delegate<void()>& handler) override { OnSequenceCompleted -= handler; }

    void Setup() override;
    void Cleanup() override;
    void Init(std::shared_ptr<engine::Texture2D> itemImage, const std::vector<std::string>& messages) override;

    const std::vector<std::string>& Messages() const { return _messages; }
    engine::Vector3 StartPosition() const { return _startPosition; }

protected:
    float _showDuration() const override { return 0.5f; }
    float _hideDuration() const override { return 0.5f; }

    virtual void PlayAnimation();
    virtual void DoAnimationCompleted();
    // The fly-in from its start, awaited to its end (at once without one).
    engine::Routine PlayFlyIn();
    // The fly-out from its start, whose end completes the run; without one the run ends at once.
    void PlayFlyOut();

private:
    void BuildFlyIn();
    void BuildFlyOut();
    void ShowMessage(size_t index);
    engine::Routine Run();

    // Per instance: a cloned panel builds its own sequences at its set-up.
    struct Held {
        std::shared_ptr<engine::Sequence> flyIn;
        std::shared_ptr<engine::Sequence> flyOut;
        std::shared_ptr<bool> flyInDone = std::make_shared<bool>(false);
        Held() = default;
        Held(const Held&) {}
        Held& operator=(const Held&) { return *this; }
    };
    Held _held;
    engine::Vector3 _startPosition;
    std::vector<std::string> _messages;
};

}  // namespace session
