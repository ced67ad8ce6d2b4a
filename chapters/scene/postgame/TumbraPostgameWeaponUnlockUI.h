/*
 * Declares the screen for an unlocked spendable and the record that feeds it. The flow recognises
 * the record by its type and passes it to ActivateScreen, which copies its fields into the widgets
 * that Create or the scene has assigned.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chapters/scene/postgame/TumbraOutroScreenUI.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class RawImage;
class Texture2D;
}  // namespace engine

namespace chapters {

// A spendable the player has unlocked, with a way to the training chapter.
class TumbraPostgameWeaponUnlockUI : public TumbraOutroScreenUI {
public:
    // The type itself selects this screen in the flow, so a new kind of record also needs its own
    // case there.
    struct TumbraOutroUIDataWeaponUnlockScreen : ITumbraOutroUIData {
        std::string Name;
        std::string Description;
        std::shared_ptr<engine::Texture2D> Icon;
        engine::Color Color = engine::Color::White();
    };

    static TumbraPostgameWeaponUnlockUI* Create(engine::Transform* parent);

    engine::Ref<engine::RawImage> _icon;
    // A list, so a scene can tint several images; Create adds one.
    std::vector<engine::Ref<engine::Image>> _colorBackgrounds;
    engine::Ref<engine::Text> _textName;
    engine::Ref<engine::Text> _textDescription;
    engine::Ref<engine::Button> _buttonTraining;
    engine::Ref<engine::Button> _buttonNext;
    engine::Ref<engine::Text> _buttonNextText;

    void Setup() override;
    void Cleanup() override;
    void ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool isWin, bool isFinalScreen) override;

private:
    // Both are null until Setup creates them.
    std::shared_ptr<host::LocString> _locStringButtonNext;
    std::shared_ptr<host::LocString> _locStringButtonBack;
};

}  // namespace chapters
