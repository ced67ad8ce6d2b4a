#pragma once
#include <memory>
#include <string>

#include "chapters/scene/postgame/TumbraOutroScreenUI.h"
#include "engine/math/Color.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine

namespace chapters {

// A chapter the player has unlocked. Its one button leaves for the homepage and then advances.
class TumbraPostgameChapterUnlockUI : public TumbraOutroScreenUI {
public:
    struct TumbraOutroUIDataChapterUnlockScreen : ITumbraOutroUIData {
        std::string Name;
        std::shared_ptr<engine::Texture2D> Icon;
        engine::Color Color = engine::Color::White();
    };

    static TumbraPostgameChapterUnlockUI* Create(engine::Transform* parent);

    engine::Ref<engine::RawImage> _icon;
    engine::Ref<engine::Text> _textName;
    engine::Ref<engine::Button> _buttonNext;

    void Setup() override;
    void Cleanup() override;
    void ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool isWin, bool isFinalScreen) override;

private:
    void DoNextButton();
};

}  // namespace chapters
