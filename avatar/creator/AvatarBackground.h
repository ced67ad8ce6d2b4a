#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RawImage.h"

namespace avatar {

class AvatarCollection;
class IAvatarPart;

// The record screen's backgrounds: the catalogue's background presets, one shown behind the avatar
// at a time, the "plain" one outside the record screen, a custom photo at the front once taken.
class AvatarBackground : public core::TweenFadeUI {
public:
    static constexpr const char* PlainName = "plain";

    engine::Ref<engine::RawImage> _backgroundPanel;
    engine::Ref<engine::SceneObject> _backglowQuad;
    int _suspendIndex = -1;  // negative: none
    std::shared_ptr<AvatarCollection> avatarCollection;

    void Setup() override;
    void Cleanup() override;

    int CurrentBackgroundIndex() const { return _currentBackgroundIndex; }
    bool hasNext() const { return _currentBackgroundIndex < static_cast<int>(_backgrounds.size()) - 1; }
    bool hasPrevious() const { return _currentBackgroundIndex > 0; }
    const std::vector<IAvatarPart*>& Backgrounds() const { return _backgrounds; }

    // "" for an empty list.
    std::string GetBackgroundId(int index) const;
    int GetPlainBackgroundIndex() const;
    void NextBackground();
    void PreviousBackground();
    void SuspendBackground();
    void RestoreBackground();
    void SetCustomBackground(IAvatarPart* preset);
    void UpdateBackground(int index);

private:
    void SortBackgrounds();

    std::vector<IAvatarPart*> _backgrounds;
    int _currentBackgroundIndex = 0;
};

}  // namespace avatar
