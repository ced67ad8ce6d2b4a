#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/ChallengeInfo.h"
#include "backend/payloads/PreviousChallengeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class ParticleSystem;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
namespace backend {
class AchievementBadge;
}
namespace core {
class CameraCanvasOverlayHelper;
}

namespace legacymap {

class GameManager;

// The legacy game's full-screen reward animation: over a dark overlay a badge zooms in spinning
// with its text, fireworks play and the badge flies out; a challenge result shows the player's
// rank and the time left in the current challenge, with coin particles for the coins won. Entries
// wait in a queue and play one after the other, the overlay staying up between them.
//
// A layout without "Badge", "BlackOverlay", "Message" or the challenge face logs an error and the
// show operations do nothing. Disabling or destroying it mid-play runs the end step. Main thread.
class BadgesSequence : public engine::Component {
public:
    struct BadgeSettings {
        std::shared_ptr<backend::AchievementBadge> Badge;
        bool IsChallenge = false;
    };

    // The sequence's layout under `parent` (badge with its challenge face, overlay, texts,
    // fireworks and the preview's sign-up button), the sequence on its root.
    static BadgesSequence* Create(engine::Transform* parent);

    BadgesSequence();
    BadgesSequence(const BadgesSequence& other);
    ~BadgesSequence() override;

    // Set on the scene object.
    engine::Ref<engine::ParticleSystem> particleSystem_Coins;
    std::vector<std::shared_ptr<backend::AchievementBadge>> PreviewBadges;
    engine::Vector3 FlyToOffset{-1000, 0, 0};
    float FadeDuration = 0.25f;
    float SpeedIn = 1;
    float SpeedOut = 1;
    engine::AnimationCurve anim_ZoomIn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve anim_SpinIn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve anim_TextFadeIn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve anim_SpinOut = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve anim_MoveOut = engine::AnimationCurve::Linear(0, 0, 1, 1);

    void ShowBadge(std::shared_ptr<backend::AchievementBadge> badge);
    void ShowChallengePlacement(std::shared_ptr<backend::AchievementBadge> badge,
                                const backend::PreviousChallengeInfo* previousChallenge,
                                const backend::ChallengeInfo* currentChallenge);
    void ShowPreviewBadgeSequence(const std::string& previewText);
    void UserClickedToAgree() { _userAgreedToRegister = true; }
    bool UserAgreedToRegister() const { return _userAgreedToRegister; }
    bool IsActive() const { return isPlayingSequence; }
    bool IsPreview() const { return isPreview; }
    size_t QueuedCount() const { return badgesToAward.size(); }
    std::string FormatTimeLeftInWords(long long seconds) const;

    // Read by tests and the display.
    engine::SceneObject* go_Badge() const { return _goBadge.Get(); }
    engine::SceneObject* go_BG() const { return _goBG.Get(); }
    engine::Text* text_Message() const { return _textMessage.Get(); }
    engine::Text* text_ChallengeMessage() const { return _textChallengeMessage.Get(); }
    const std::shared_ptr<engine::Material>& material_BG() const { return _materialBG; }
    const std::shared_ptr<engine::Material>& material_Badge() const { return _materialBadge; }

    void WhenStarted() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    bool FindParts();
    void StartSequence();
    engine::Routine PlaySequenceCR();
    void EndSequence();
    void SetFireworksActive(bool active);
    float OverlayAlpha() const;
    void SetOverlayAlpha(float alpha);
    void SetTextAlpha(float alpha);

    bool _started = false;
    bool _isValid = false;
    engine::Ref<engine::SceneObject> go_PreviewModeButton;
    engine::Ref<engine::Transform> trans_Badge;
    engine::Ref<engine::SceneObject> _goBadge;
    engine::Ref<engine::SceneObject> go_ChallengeMode;
    std::shared_ptr<engine::Material> material_ChallengeBadge;
    engine::Ref<engine::Text> _textChallengeMessage;
    std::shared_ptr<engine::Material> _materialBadge;
    std::shared_ptr<engine::Material> _materialBG;
    engine::Ref<engine::SceneObject> _goBG;
    engine::Ref<engine::Text> _textMessage;
    engine::Ref<engine::ParticleSystem> particleSystem_Fireworks;
    engine::Ref<GameManager> gameManager;
    engine::Ref<core::CameraCanvasOverlayHelper> _overlayHelper;
    engine::Vector3 vDisplayTargetPos;

    std::string _locMessageFormat;
    std::string _locChallengePlacedMessageFormat;
    std::string _locChallengeMissedMessageFormat;
    std::string _locHours;
    std::string _locMinutes;
    std::string _locSeconds;

    bool isPreview = false;
    bool _userAgreedToRegister = false;
    std::string PreviewMessageFormat;
    std::deque<BadgeSettings> badgesToAward;
    bool isPlayingSequence = false;
    engine::RoutineHandle _routine;
    std::optional<backend::PreviousChallengeInfo> previousChallenge;
    std::optional<backend::ChallengeInfo> currentChallenge;
};

}  // namespace legacymap
