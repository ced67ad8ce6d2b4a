#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chapters/scene/postgame/TumbraOutroScreenUI.h"
#include "engine/json/OrderedMap.h"

namespace engine {
class SceneObject;
class Texture2D;
}  // namespace engine

namespace chapters {

// The spendables earned in a play, by name and icon, with an optional way to keep training.
class TumbraSpendablesCollectedSummaryUI : public TumbraOutroScreenUI {
public:
    struct TumbraOutroUIDataSpendablesEarnedScreen : ITumbraOutroUIData {
        // Display name -> texture, in insertion order.
        engine::OrderedMap<std::string, std::shared_ptr<engine::Texture2D>> SpendablesCollected;
        bool DoShowKeepGoingButton = false;
    };

    static constexpr int IconCount = 3;
    static TumbraSpendablesCollectedSummaryUI* Create(engine::Transform* parent);

    engine::Ref<engine::Button> _buttonKeepTraining;
    engine::Ref<engine::Button> _buttonNext;
    engine::Ref<engine::Text> _textButtonNext;
    engine::Ref<engine::Text> _textRewards;
    // Each with a raw image showing the spendable's texture.
    std::vector<engine::Ref<engine::SceneObject>> _icons;

    void Setup() override;
    void Cleanup() override;
    void ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool isWin, bool isFinalScreen) override;

private:
    std::shared_ptr<host::LocString> _locStringButtonBack;
    std::shared_ptr<host::LocString> _locStringButtonNext;
};

}  // namespace chapters
