#pragma once
#include <memory>

#include "core/ui/panels/IBaseUI.h"
#include "engine/core/Delegate.h"

namespace backend {
struct PayloadExperienceInfo;
}
namespace session {
class DataCollectible;
}

namespace core {

// An experience (XP) panel: the player's level and progress, and the presentation of a gain.
class IExperienceUI : public virtual IBaseUI {
public:
    IExperienceUI() = default;
    IExperienceUI(const IExperienceUI&) = default;
    // Panels are components: copied when cloned, never assigned.
    IExperienceUI& operator=(const IExperienceUI&) = delete;

    // The player's level, the experience reached within it and the experience the level needs.
    virtual void Initialize(int level, int curXP, int nextLevelXP) = 0;
    // Presents the gain, then calls `ShowXPGainedDone`.
    virtual void ShowXPGained(const backend::PayloadExperienceInfo& xpGain,
                              engine::Delegate<void()> ShowXPGainedDone) = 0;
    // The collectible whose experience the panel shows; none until the owner sets it.
    virtual const std::shared_ptr<session::DataCollectible>& Context() const = 0;
};

}  // namespace core
