/*
 * Holds the settings, element references and state behind one XP sequence at a time. Create fills
 * in the references, Setup measures the bar, and ShowXPGained runs the sequence and reports
 * through its delegate. The routine writes the level and XP fields as it plays, so their accessors
 * give what the bar shows at that moment, not the final totals.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadExperienceInfo.h"
#include "core/ui/panels/BaseExperienceUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine
namespace core {
class CanvasFader;
}

namespace meta {

// The chapter outro's experience bar: fills from the old XP to the new and, on a level-up, plays
// the level icon's punch, the ring of large stars, the new level star's flight and flash, and a
// popup that can be dismissed after a countdown.
class ExperienceUI : public core::BaseExperienceUI {
public:
    static ExperienceUI* Create(engine::Transform* parent);

    // Settings (seconds unless told).
    float duration_WaitBeforeFill = 1;
    float speed_FillMeter = 0.25f;  // fraction of the full bar per second
    // A tenth of the bar would take 0.4 s at the default speed and is held to this instead.
    float duration_MinFillDuration = 1;
    float duration_DelayAfterFill = 0.25f;
    float duration_LevelIconPunch = 0.15f;
    float scale_LevelIconPunch = 1.3f;
    float duration_FinalHold = 0.75f;
    float duration_StarFlash = 0.5f;
    // Shown in whole seconds on the dismiss button, which gets its final label once the time is
    // up.
    float duration_PopupCountdown = 3;

    engine::Ref<engine::Text> text_Level;
    engine::Ref<engine::RectTransform> rectTrans_LevelPunch;
    engine::Ref<engine::Text> text_XP;
    engine::Ref<engine::RectTransform> rectTrans_XPFill;
    engine::Ref<core::CanvasFader> popupFader_XPGain;
    engine::Ref<core::CanvasFader> popupFader_LevelUp;
    engine::Ref<engine::Text> text_LevelUpXPGained;
    // Indexed by the level counted from 0, in the order Create adds them.
    std::vector<engine::Ref<engine::Image>> image_LevelUpStars;
    engine::Color color_StarLit{1, 0.8f, 0.2f, 1};
    engine::Color color_StarUnlit{0.3f, 0.3f, 0.35f, 1};
    engine::Ref<engine::Image> image_LevelUpChapter;
    engine::AnimationCurve _curveStarScale;
    engine::AnimationCurve _curveStarRotation;
    engine::Ref<engine::Text> text_buttonDismissLevelUp;
    engine::Ref<engine::RectTransform> _transformLargeStarsRing;
    engine::Ref<engine::RectTransform> _transformLargeStarsRing0;
    engine::Ref<engine::RectTransform> _transformLargeStarsRing1;
    engine::Ref<engine::Image> _imageLargeStar;
    engine::Ref<engine::SceneObject> _xpGainMonsterGrp;

    // The XP so far, then the level size in smaller rich text.
    static constexpr const char* format_text_XP = "xp {0} / <size=25>{1}</size>";
    static constexpr const char* format_text_Dismiss = "{0}...";
    // The spacing in Create is centred for this count, so the two change together.
    static constexpr int LevelStarCount = 7;

    void Setup() override;
    void Cleanup() override;
    void Initialize(int level, int curXP, int nextLevelXP) override;
    void ShowXPGained(const backend::PayloadExperienceInfo& xpGain, engine::Delegate<void()> ShowXPGainedDone) override;
    // Only clears the flag; the waiting sequence fades the popup out and calls its delegate.
    void ClosePopup() { _popupIsOpen = false; }

    virtual std::string format_text_LevelUpXPGained() const;
    virtual std::string format_text_ButtonDismiss() const;

    int Level() const { return _level; }
    int CurXP() const { return _curXP; }
    int NextLevelXP() const { return _nextLevelXP; }
    bool PopupIsOpen() const { return _popupIsOpen; }
    // Already false inside the delegate of a finished sequence, as the handle is emptied first.
    bool IsSequenceRunning() const { return static_cast<bool>(ExperienceSequenceCR); }
    const std::shared_ptr<engine::Sprite>& CreatedSprite() const { return _createdSprite; }

private:
    void UpdateDisplay();
    void PreparePopup();
    void ClearSequence();
    engine::Routine Sequence(backend::PayloadExperienceInfo xpGain, engine::Delegate<void()> done);
    engine::Routine Fill(int from, int to);
    engine::Routine RingIn();
    engine::Routine StarFlight(engine::Image* star, engine::Image* glow);
    engine::Routine StarFlash(engine::Image* star, engine::Image* glow);

    // Counted from 0; the texts add 1.
    int _level = 0;
    int _curXP = 0;
    int _nextLevelXP = 0;
    // Width of the full bar, of which UpdateDisplay takes a share.
    float _maxWidth_XPFill = 0;
    bool _popupIsOpen = false;
    std::shared_ptr<engine::Sprite> _createdSprite;
    engine::RoutineHandle ExperienceSequenceCR;
    // Temporary clone of the new star, destroyed after its flash or by ClearSequence if the
    // sequence is cut off.
    engine::Ref<engine::Image> _glow;
};

}  // namespace meta
