/*
 * Declares a screen and the record that feeds it. The record derives from the common data type so
 * that it can travel through the shared ActivateScreen signature, which recovers the concrete type
 * by a dynamic cast.
 */
#pragma once
#include <memory>
#include <string>

#include "chapters/scene/postgame/TumbraOutroScreenUI.h"

namespace engine {
class Sprite;
}

namespace chapters {

// A weapon won in training, with a way to play the chapter that uses it.
class TumbraTrainingPostgameNewWeaponUI : public TumbraOutroScreenUI {
public:
    struct TumbraOutroUIDataTrainingWeaponScreen : ITumbraOutroUIData {
        std::string NewWeaponName;
        std::string ChapterName;
        // Text, not a number: it goes into the prompt exactly as given.
        std::string LevelNumber;
        std::shared_ptr<engine::Sprite> Icon;
    };

    static TumbraTrainingPostgameNewWeaponUI* Create(engine::Transform* parent);

    engine::Ref<engine::Button> _buttonPlayNow;
    engine::Ref<engine::Button> _buttonKeepPlaying;
    engine::Ref<engine::Text> _textPlayPrompt;

    void Setup() override;
    void Cleanup() override;
    void ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool isWin, bool isFinalScreen) override;

private:
    // Null until Setup; ActivateScreen takes the prompt's format from it.
    std::shared_ptr<host::LocString> _locStringPlayPrompt;
};

}  // namespace chapters
