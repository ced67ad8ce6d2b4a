/*
 * Declares one screen that serves two kinds of record. ActivateScreen takes either struct through
 * the shared base pointer, and the kind received decides whether the _objectLevelUp or the
 * _objectXPGained group is shown. Both kinds share the title, subtitle, lower bar and buttons, so
 * each activation has to set them anew.
 */
#pragma once
#include <memory>
#include <string>

#include "chapters/scene/postgame/TumbraOutroScreenUI.h"

namespace engine {
class Image;
class RawImage;
class SceneObject;
class Texture2D;
}  // namespace engine

namespace chapters {

// The experience screen: a level reached (the chapter's mastery) or the experience earned
// towards the next level.
class TumbraPostgameXPLevelUpUI : public TumbraOutroScreenUI {
public:
    struct TumbraOutroUIDataLevelUp : ITumbraOutroUIData {
        int XPGained = 0;
        int NewLevel = 0;  // as shown
        std::string ChapterName;
        std::shared_ptr<engine::Texture2D> ChapterSprite;
    };
    // With CurrentLevel 3, XPGained 40 and XPRemainingToLevelUp 60 the screen reads "+40 xp", "60
    // xp", "until level 4" and "currently at level 3".
    struct TumbraOutroUIDataXPEarned : ITumbraOutroUIData {
        int XPGained = 0;
        int XPRemainingToLevelUp = 0;
        int CurrentLevel = 0;  // as shown
        // The tests pass a fraction here: 0.4f beside 40 gained and 60 still to go.
        float PercentToNextLevel = 0;
    };

    static TumbraPostgameXPLevelUpUI* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textMastery;
    engine::Ref<engine::Text> _textSubtitle;
    engine::Ref<engine::Text> _textCircleInnerTop;
    engine::Ref<engine::Text> _textCircleInnerLower;
    engine::Ref<engine::Text> _textLowerBar;
    engine::Ref<engine::RawImage> _imageLevelUp;
    engine::Ref<engine::Image> _imageXPFill;
    engine::Ref<engine::Button> _buttonPlayAgain;
    engine::Ref<engine::Button> _buttonNext;
    engine::Ref<engine::Text> _buttonTextBack;
    engine::Ref<engine::SceneObject> _objectXPGained;
    engine::Ref<engine::SceneObject> _objectLevelUp;

    void Setup() override;
    void Cleanup() override;
    void ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool isWin, bool isFinalScreen) override;

private:
    // These pointers start out null, so they must be assigned before any text is built from them.
    std::shared_ptr<host::LocString> _locXPTitle, _locLevelUpTitle, _locGameOverTitle, _locButtonNext, _locButtonBack,
        _locMastery, _locXPEarnedLevelUp, _locLevelUpLevel, _locXPEarnedLevelUpXP, _locXPToNextAmount,
        _locXPToNextDesc, _locCurrentLevel;
};

}  // namespace chapters
