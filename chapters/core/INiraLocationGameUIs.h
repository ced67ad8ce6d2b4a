#pragma once
#include <memory>

#include "engine/core/Delegate.h"

namespace backend {
struct PayloadTransactionCollectible;
class TumbraLevelUpTutorialDef;
}  // namespace backend
namespace session {
class DataCollectible;
}

namespace chapters {

// What the chapter gameplay and manager bases ask of the chapter HUD and of the chapter intro and
// outro panels. The bases reach them through these, so they build and run before, and without,
// any particular HUD or panel: a HUD or panel that is not the chapter's is treated as absent.

class INiraLocationGameplayUI {
public:
    virtual ~INiraLocationGameplayUI() = default;
    // Shows the level-up tutorial panel; while it shows, uses do not count down on the bar.
    virtual void ShowLevelUpTutorial(const backend::TumbraLevelUpTutorialDef& tutorial) = 0;
    virtual void HideLevelUpTutorial() = 0;
    // Shows the health-potion panel; the callback learns whether the potion was used. A HUD
    // without the panel answers "not used".
    virtual void ShowHealthPotionUI(engine::Delegate<void(bool used)> onDismiss) = 0;
};

class INiraLocationGameIntroUI {
public:
    virtual ~INiraLocationGameIntroUI() = default;
    virtual void SetCollectible(std::shared_ptr<session::DataCollectible> collectible) = 0;
};

class INiraLocationGameOutroUI {
public:
    virtual ~INiraLocationGameOutroUI() = default;
    virtual void SetCollectible(std::shared_ptr<session::DataCollectible> collectible) = 0;
    virtual void SetIsWon(bool value) = 0;
    // The last experience step reached the next level.
    virtual bool LeveledUp() const = 0;
    // The outro data as the collectible transaction's answer, or none.
    virtual std::shared_ptr<backend::PayloadTransactionCollectible> OutroTransaction() const = 0;
};

}  // namespace chapters
