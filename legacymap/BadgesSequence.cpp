/*
 * Plays a full-screen award sequence for badges and challenge results, one queued entry after
 * another. The Show methods append to a queue and start one coroutine, which first lets the reward
 * sequence of the game UI finish, then darkens the background, zooms each badge in, holds it if
 * needed and flies it out. Entries added while it runs are taken up by the same coroutine. The
 * parts are looked up by name when the component starts, and without the required ones the Show
 * methods only log. EndSequence is the common exit, whether the queue ran out or the object was
 * disabled or destroyed.
 */
#include "legacymap/BadgesSequence.h"

#include <algorithm>
#include <deque>

#include "backend/payloads/AchievementBadge.h"
#include "core/ui/effects/CameraCanvasOverlayHelper.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/DateTime.h"
#include "engine/compat/Format.h"
#include "engine/compat/SystemClock.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"
#include "legacymap/GameManager.h"
#include "legacymap/GameUI.h"

namespace legacymap {

namespace {

// Fade phases run from 0 to 1 and are scaled by this, so a phase of 0.5 gives an overlay alpha of
// 0.35.
constexpr float OverlayMaxAlpha = 0.7f;
// The longest wait, in seconds, for the preview's agreement or for a tap on a challenge entry.
constexpr float HoldSeconds = 3;

// The shallowest object of that name below `root` (breadth first), or null.
engine::Transform* FindBelow(engine::Transform* root, std::string_view name) {
    // Accepting null lets FindParts chain lookups: if the outer object is missing, the inner ones
    // come out null too, and one check at the end covers them.
    if (!root) return nullptr;
    std::deque<engine::Transform*> open;
    // The search starts with the children, so looking for "Badge" below an object itself called
    // "Badge" finds the inner one.
    for (int i = 0; i < root->ChildCount(); ++i) open.push_back(root->GetChild(i));
    while (!open.empty()) {
        engine::Transform* t = open.front();
        open.pop_front();
        if (t->GetSceneObject()->Name() == name) return t;
        for (int i = 0; i < t->ChildCount(); ++i) open.push_back(t->GetChild(i));
    }
    return nullptr;
}

std::string Translate(const char* key, const char* placeholder) {
    return host::LocString(key, placeholder).ToString();
}

// Limits the leading number to two characters: 99 gives "99", 100 gives "##".
std::string Count(long long value) {
    return value >= 100 ? std::string("##") : std::to_string(value);
}

}  // namespace

// Builds the layout in code, using the names FindParts searches for. The root stays inactive until
// the component and all its parts exist, so the component does not start on a half-built layout.
// The Show methods work only after WhenStarted has run, since that sets _isValid.
BadgesSequence* BadgesSequence::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::FullScreen(parent, "BadgesSequence");
    root->SetActive(false);
    engine::Transform* r = root->GetTransform();
    // Each painted object gets a material of its own, so recolouring one does not affect the
    // others.
    auto painted = [](engine::Transform* at, const std::string& name) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->GetTransform()->SetParent(at, false);
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
        return o;
    };
    painted(r, "BlackOverlay");
    engine::SceneObject* badge = painted(r, "Badge");
    // The challenge face is a child of the badge, so it moves, scales and turns with it. Its own
    // "Badge" and "Message" lie deeper than the outer ones, which is what lets the breadth-first
    // lookup tell them apart.
    engine::SceneObject* face = core::PanelLayout::Box(badge->GetTransform(), "ChallengeMode", {0, 0}, {600, 600});
    painted(face->GetTransform(), "Badge");
    core::PanelLayout::Label(face->GetTransform(), "Message", "", "", 36, {0, -400}, {680, 180});
    core::PanelLayout::Label(r, "Message", "", "", 40, {0, -400}, {680, 180});
    engine::SceneObject* fireworks = engine::SceneObject::Create("Fireworks_UI");
    fireworks->GetTransform()->SetParent(r, false);
    fireworks->AddComponent<engine::ParticleSystem>();
    core::PanelLayout::AddButton(r, "PreviewModeButton", "", "sign up", {0, -570});
    auto* sequence = root->AddComponent<BadgesSequence>();
    root->SetActive(true);
    return sequence;
}

BadgesSequence::BadgesSequence() = default;
BadgesSequence::BadgesSequence(const BadgesSequence& other) = default;
BadgesSequence::~BadgesSequence() = default;

// Finds the parts, checks the required ones and only then changes anything, so a failed lookup
// leaves the layout as it was. The preview button and the fireworks are optional.
bool BadgesSequence::FindParts() {
    engine::Transform* self = GetTransform();
    engine::Transform* preview = FindBelow(self, "PreviewModeButton");
    engine::Transform* badge = FindBelow(self, "Badge");
    engine::Transform* challenge = FindBelow(badge, "ChallengeMode");
    engine::Transform* challengeBadge = FindBelow(challenge, "Badge");
    engine::Transform* challengeMessage = FindBelow(challenge, "Message");
    engine::Transform* overlay = FindBelow(self, "BlackOverlay");
    engine::Transform* fireworks = FindBelow(self, "Fireworks_UI");

    // The badge text is the shallowest "Message" outside the challenge face.
    engine::Transform* message = nullptr;
    {
        std::deque<engine::Transform*> open{self};
        while (!open.empty() && !message) {
            engine::Transform* t = open.front();
            open.pop_front();
            // Skipping the challenge face drops its whole subtree, so its label cannot be taken
            // for the badge text even in a layout where it lies higher up.
            if (t == challenge) continue;
            if (t != self && t->GetSceneObject()->Name() == "Message") message = t;
            for (int i = 0; i < t->ChildCount(); ++i) open.push_back(t->GetChild(i));
        }
    }

    engine::Renderer* badgeRenderer = badge ? badge->GetSceneObject()->GetComponent<engine::Renderer>() : nullptr;
    engine::Renderer* challengeRenderer =
        challengeBadge ? challengeBadge->GetSceneObject()->GetComponent<engine::Renderer>() : nullptr;
    engine::Renderer* overlayRenderer = overlay ? overlay->GetSceneObject()->GetComponent<engine::Renderer>() : nullptr;
    engine::Text* challengeText = challengeMessage ? challengeMessage->GetSceneObject()->GetComponent<engine::Text>() : nullptr;
    engine::Text* messageText = message ? message->GetSceneObject()->GetComponent<engine::Text>() : nullptr;
    // A missing badge, overlay or message object shows up here as a null renderer or text, so
    // those objects need no test of their own.
    if (!badgeRenderer || !badgeRenderer->GetMaterial() || !challenge || !challengeRenderer || !challengeText ||
        !overlayRenderer || !overlayRenderer->GetMaterial() || !messageText) {
        engine::Debug::LogError(
            "BadgesSequence: the layout lacks \"Badge\", \"BlackOverlay\", \"Message\" or the challenge face; "
            "nothing will show");
        return false;
    }

    go_PreviewModeButton = preview ? preview->GetSceneObject() : nullptr;
    if (preview) preview->GetSceneObject()->SetActive(false);

    trans_Badge = badge;
    _goBadge = badge->GetSceneObject();
    // The fly-out moves the badge away from its place; this position is where later entries start
    // again.
    vDisplayTargetPos = badge->LocalPosition();
    badge->SetLocalScale({0, 0, 0});
    badge->GetSceneObject()->SetActive(false);
    go_ChallengeMode = challenge->GetSceneObject();
    // This material may be null, as the check above does not cover it; PlaySequenceCR tests it
    // before use.
    material_ChallengeBadge = challengeRenderer->GetMaterial();
    _textChallengeMessage = challengeText;
    challengeText->SetEnabled(false);
    // The badge gets a copy because the sequence changes its texture and colour, which would
    // otherwise reach every user of the same material. The overlay is copied below for the same
    // reason.
    _materialBadge = std::make_shared<engine::Material>(*badgeRenderer->GetMaterial());
    badgeRenderer->SetMaterial(_materialBadge);

    _materialBG = std::make_shared<engine::Material>(*overlayRenderer->GetMaterial());
    overlayRenderer->SetMaterial(_materialBG);
    _goBG = overlay->GetSceneObject();
    // Alpha 0 makes the first overlay fade start from phase 0.
    _materialBG->SetColor(engine::Color(0, 0, 0, 0));
    _goBG->SetActive(false);

    _textMessage = messageText;
    // The label spreads over a wide area and must not catch taps meant for something else.
    messageText->SetRaycastTarget(false);

    particleSystem_Fireworks =
        fireworks ? fireworks->GetSceneObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    if (fireworks) fireworks->GetSceneObject()->SetActive(false);
    return true;
}

// Resolves the parts, the optional parents and the text formats once. A translation installed
// afterwards does not reach these stored strings.
void BadgesSequence::WhenStarted() {
    _started = true;
    _isValid = FindParts();
    gameManager = GetComponentInParent<GameManager>(true);
    _overlayHelper = GetComponentInParent<core::CameraCanvasOverlayHelper>(true);
    _locMessageFormat =
        Translate("BADGES_SEQUENCE_CONGRATULATIONS_FORMAT", "congratulations!\nyou earned the\n{0} badge!");
    // The arguments are the rank counted from 1, the earlier challenge's name in lower case, the
    // current challenge's name and the time left.
    _locChallengePlacedMessageFormat = Translate(
        "CHALLENGES_SEQUENCE_RANK_FORMAT",
        "you ranked #{0} in\n{1} challenge<size=7>\n\n</size>play the {2}\nchallenge now!<size=7>\n\n</size>{3}\nremaining");
    _locChallengeMissedMessageFormat =
        Translate("CHALLENGES_SEQUENCE_CALLTOACTION_FORMAT", "play the {0}\nchallenge now!\n\n{1}\nremaining");
    _locHours = Translate("CORE_HOURS", "Hours");
    _locMinutes = Translate("CORE_MINUTES", "Minutes");
    _locSeconds = Translate("CORE_SECONDS", "Seconds");
}

void BadgesSequence::WhenDisabled() {
    if (isPlayingSequence) EndSequence();
}

// If WhenDisabled has already ended the sequence, isPlayingSequence is false and nothing is
// released twice.
void BadgesSequence::WhenDestroyed() {
    if (isPlayingSequence) EndSequence();
}

// Uses the two largest units, with whole-number division. The limits lie one step past the round
// value: 60 gives "60 Seconds", 61 gives "1 Minutes 1 Seconds", 3659 gives "60 Minutes 59 Seconds"
// and 3660 gives "1 Hours 1 Minutes". From 100 hours on, the hours read "##".
std::string BadgesSequence::FormatTimeLeftInWords(long long seconds) const {
    if (seconds < 61) return engine::compat::Format("{0} {1}", std::to_string(seconds), _locSeconds);
    if (seconds < 61 * 60)
        return engine::compat::Format("{0} {1} {2} {3}", Count(seconds / 60), _locMinutes,
                                      std::to_string(seconds % 60), _locSeconds);
    return engine::compat::Format("{0} {1} {2} {3}", Count(seconds / 3600), _locHours,
                                  std::to_string((seconds / 60) % 60), _locMinutes);
}

// A null badge is accepted and shown with an empty name and no texture. While a sequence is
// running the entry only joins the queue.
void BadgesSequence::ShowBadge(std::shared_ptr<backend::AchievementBadge> badge) {
    if (!_isValid) {
        engine::Debug::LogError("BadgesSequence: no layout; the badge is not shown");
        return;
    }
    badgesToAward.push_back({std::move(badge), false});
    StartSequence();
}

void BadgesSequence::ShowChallengePlacement(std::shared_ptr<backend::AchievementBadge> badge,
                                            const backend::PreviousChallengeInfo* previous,
                                            const backend::ChallengeInfo* current) {
    if (!_isValid) {
        engine::Debug::LogError("BadgesSequence: no layout; the challenge is not shown");
        return;
    }
    // The records are copied, so the caller's pointers need to be valid only during this call. A
    // null one leaves the field empty, and the coroutine then skips the entry.
    previousChallenge = previous ? std::optional<backend::PreviousChallengeInfo>(*previous) : std::nullopt;
    currentChallenge = current ? std::optional<backend::ChallengeInfo>(*current) : std::nullopt;
    badgesToAward.push_back({std::move(badge), true});
    StartSequence();
}

void BadgesSequence::ShowPreviewBadgeSequence(const std::string& previewText) {
    if (!_isValid) {
        engine::Debug::LogError("BadgesSequence: no layout; the preview is not shown");
        return;
    }
    // The mode and text are set before the first ShowBadge, because that call starts the coroutine
    // that reads them. EndSequence turns the mode off again.
    isPreview = true;
    PreviewMessageFormat = previewText;
    // Cleared so that an agreement from an earlier preview does not cut this one's wait short.
    _userAgreedToRegister = false;
    for (const auto& badge : PreviewBadges) ShowBadge(badge);
}

void BadgesSequence::StartSequence() {
    // Both tests are needed: while the coroutine still waits for the reward sequence it is
    // running, but isPlayingSequence is false.
    if (isPlayingSequence || _routine.IsRunning()) return;
    _routine = StartRoutine(PlaySequenceCR());
}

void BadgesSequence::SetFireworksActive(bool active) {
    if (engine::ParticleSystem* fireworks = particleSystem_Fireworks.Get()) fireworks->GetSceneObject()->SetActive(active);
}

// The material's alpha is the only record of how dark the overlay is; the next entry reads it to
// continue from there.
float BadgesSequence::OverlayAlpha() const {
    return _materialBG ? _materialBG->GetColor().a : 0;
}

void BadgesSequence::SetOverlayAlpha(float alpha) {
    if (!_materialBG) return;
    engine::Color c = _materialBG->GetColor();
    c.a = alpha;
    _materialBG->SetColor(c);
}

// Affects the badge message only; the text on the challenge face keeps its alpha.
void BadgesSequence::SetTextAlpha(float alpha) {
    engine::Text* text = _textMessage.Get();
    if (!text) return;
    engine::Color c = text->GetColor();
    c.a = alpha;
    text->SetColor(c);
}

// Runs the whole sequence. Objects are fetched anew after each wait, since any of them may be
// destroyed between frames, and a lost badge leads out of the outer loop to EndSequence.
engine::Routine BadgesSequence::PlaySequenceCR() {
    while (true) {
        // Without a manager or its UI there is nothing to wait for, and the sequence begins at
        // once.
        GameManager* manager = gameManager.Get();
        GameUI* display = manager ? manager->gameUI() : nullptr;
        if (!display || !display->RewardSequenceIsPlaying()) break;
        co_await engine::NextFrame();
    }
    // Set only after the wait, so from here on a disable has something to undo: the camera
    // priority and the visible objects.
    isPlayingSequence = true;
    if (core::CameraCanvasOverlayHelper* helper = _overlayHelper.Get()) helper->GetPriorityForCamera();
    SetFireworksActive(true);
    if (engine::SceneObject* badge = _goBadge.Get()) badge->SetActive(true);
    if (engine::SceneObject* overlay = _goBG.Get()) overlay->SetActive(true);
    if (engine::Text* text = _textChallengeMessage.Get()) text->SetEnabled(true);
    if (engine::SceneObject* button = go_PreviewModeButton.Get()) button->SetActive(isPreview);

    // Phase gained per second: a duration of 0.5 s gives 2. A duration of zero or less gives 60,
    // so the fade takes about a sixtieth of a second and the division by zero is avoided.
    const float speed = FadeDuration > 0 ? 1 / FadeDuration : 60;
    while (!badgesToAward.empty()) {
        // Copied before the pop, which destroys the queued element. The copy's shared pointer also
        // keeps the raw badge pointer below valid.
        BadgeSettings entry = badgesToAward.front();
        badgesToAward.pop_front();
        engine::Transform* badgeTransform = trans_Badge.Get();
        if (!badgeTransform || !_materialBadge) break;
        float scaleFactor = 1;
        bool isChallenge = entry.IsChallenge;
        const backend::AchievementBadge* badge = entry.Badge.get();
        if (!isChallenge) {
            if (engine::ParticleSystem* fireworks = particleSystem_Fireworks.Get()) fireworks->Play();
            std::string name = badge ? badge->Name() : std::string();
            std::string text;
            // The preview text comes first, then the badge's own reward text, and the general
            // congratulation is the fallback.
            if (isPreview)
                text = engine::compat::Format(PreviewMessageFormat, name);
            else if (badge && !badge->RewardRichText().empty())
                text = badge->RewardRichText();
            else
                text = engine::compat::Format(_locMessageFormat, name);
            if (engine::Text* message = _textMessage.Get()) message->SetText(text);
            if (engine::SceneObject* face = go_ChallengeMode.Get()) face->SetActive(false);
            _materialBadge->SetMainTexture(badge ? badge->Texture : nullptr);
            // The previous fly-out left the alpha at 0, and a challenge entry may have left its
            // colour in the override, so both are reset here.
            _materialBadge->SetColor(engine::Color::White());
            _materialBadge->SetColor("_ColorOverride", engine::Color(1, 1, 1, 0));
            badgeTransform->SetLocalPosition(vDisplayTargetPos);
        } else {
            if (!previousChallenge || !currentChallenge) {
                // The backend's answer lacks the challenge records: a fault for the log, nothing the
                // player can act on, so the entry is skipped without a message.
                engine::Debug::LogError(std::string("BadgesSequence: a challenge entry without its ") +
                                        (previousChallenge ? "current" : "previous") +
                                        " challenge record is skipped");
                continue;
            }
            if (engine::SceneObject* face = go_ChallengeMode.Get()) face->SetActive(true);
            _materialBadge->SetColor("_ColorOverride", badge ? badge->AltColor : engine::Color::White());
            const engine::compat::DateTime now = engine::compat::FromSystemClock(
                engine::WallClockNow(engine::Engine::Current()), engine::compat::DateTimeKind::Utc);
            // Both times are in UTC before the subtraction, so the local time zone does not shift
            // the result. The cast drops fractions: 59.9 becomes 59.
            const long long secondsLeft = static_cast<long long>(
                (currentChallenge->EndsAt().ToUniversalTime() - now).TotalSeconds());
            std::string text;
            // A negative rank selects the message without a placement. Other ranks count from 0,
            // so rank 0 is shown as "#1".
            if (previousChallenge->rank < 0) {
                text = engine::compat::Format(_locChallengeMissedMessageFormat, currentChallenge->displayName,
                                              FormatTimeLeftInWords(secondsLeft));
            } else {
                text = engine::compat::Format(_locChallengePlacedMessageFormat, std::to_string(previousChallenge->rank + 1),
                                              engine::compat::ToLowerInvariant(previousChallenge->displayName),
                                              currentChallenge->displayName, FormatTimeLeftInWords(secondsLeft));
                const int coins = previousChallenge->rewards ? previousChallenge->rewards->coins : 0;
                if (coins > 0) {
                    // One particle per ten coins, rounded down: 45 coins emit 4, and 9 emit none.
                    if (engine::ParticleSystem* particles = particleSystem_Coins.Get()) particles->Emit(coins / 10);
                }
                if (engine::ParticleSystem* fireworks = particleSystem_Fireworks.Get()) fireworks->Play();
            }
            if (engine::Text* challengeText = _textChallengeMessage.Get()) challengeText->SetText(text);
            if (material_ChallengeBadge) material_ChallengeBadge->SetMainTexture(badge ? badge->Texture : nullptr);
            // A challenge badge is centred vertically and keeps the layout's x and z. Its scale of
            // 1.75 also lengthens the fly-out below.
            badgeTransform->SetLocalPosition({vDisplayTargetPos.x, 0, vDisplayTargetPos.z});
            scaleFactor = 1.75f;
            // Removes the text of a badge shown before, which would otherwise fade in beside the
            // challenge text.
            if (engine::Text* message = _textMessage.Get()) message->SetText("");
        }

        badgeTransform->SetLocalScale({0, 0, 0});
        // Continues from the present darkness. After an earlier entry the alpha is 0.7, the phase
        // is 1 and the loop below is skipped; an alpha of 0.35 resumes at 0.5.
        float phase = OverlayAlpha() / OverlayMaxAlpha;
        if (engine::Text* message = _textMessage.Get()) message->SetColor(engine::Color(1, 1, 1, 0));

        while (phase < 1) {
            phase = std::min(1.0f, phase + engine::Time::DeltaTime() * speed);
            SetOverlayAlpha(phase * OverlayMaxAlpha);
            // Leaving before the wait lets the zoom begin in the same frame in which the overlay
            // reaches full darkness.
            if (phase >= 1) break;
            co_await engine::NextFrame();
        }

        phase = 0;
        while (true) {
            phase = std::min(1.0f, phase + engine::Time::DeltaTime() * SpeedIn);
            // This leaves only the zoom loop; the same test after the holds leaves the outer one.
            if (!(badgeTransform = trans_Badge.Get())) break;
            const float s = scaleFactor * anim_ZoomIn.Evaluate(phase);
            badgeTransform->SetLocalScale({s, s, s});
            // The curve gives turns, so 0.5 means 180 degrees. The badge spins about the vertical
            // axis coming in and about the forward axis going out.
            badgeTransform->SetLocalRotation(engine::Quaternion::AngleAxis(anim_SpinIn.Evaluate(phase) * 360, engine::Vector3::Up()));
            SetTextAlpha(anim_TextFadeIn.Evaluate(phase));
            if (phase >= 1) break;
            co_await engine::NextFrame();
        }

        if (isPreview) {
            float waited = 0;
            while (!_userAgreedToRegister && waited < HoldSeconds) {
                co_await engine::NextFrame();
                waited += engine::Time::DeltaTime();
            }
        }
        if (isChallenge) {
            float held = 0;
            // A button or finger already down when the hold begins ends it at once.
            while (held < HoldSeconds && !engine::Input::GetMouseButton(0) && engine::Input::TouchCount() == 0) {
                co_await engine::NextFrame();
                held += engine::Time::DeltaTime();
            }
        }

        if (!(badgeTransform = trans_Badge.Get())) break;
        const engine::Vector3 start = badgeTransform->LocalPosition();
        // The distance grows with the badge: an offset of 100 becomes 175 for a challenge entry.
        const engine::Vector3 end = start + FlyToOffset * scaleFactor;
        engine::Color badgeColour = _materialBadge->GetColor();
        phase = 0;
        while (true) {
            co_await engine::NextFrame();
            phase = std::min(1.0f, phase + engine::Time::DeltaTime() * SpeedOut);
            if (!(badgeTransform = trans_Badge.Get())) break;
            // Badge and text fade together, both reaching 0 when the phase reaches 1.
            badgeColour.a = 1 - phase;
            _materialBadge->SetColor(badgeColour);
            SetTextAlpha(1 - phase);
            badgeTransform->SetLocalPosition(start + (end - start) * anim_MoveOut.Evaluate(phase));
            badgeTransform->SetLocalRotation(
                engine::Quaternion::AngleAxis(anim_SpinOut.Evaluate(phase) * 360, engine::Vector3::Forward()));
            if (phase >= 1) break;
        }

        if (badgesToAward.empty()) {
            phase = 0;
            // An entry that arrives during this fade ends the loop early. The outer loop then
            // takes it up and darkens the overlay again from the alpha reached so far.
            while (badgesToAward.empty()) {
                co_await engine::NextFrame();
                phase = std::min(1.0f, phase + engine::Time::DeltaTime() * speed);
                SetOverlayAlpha((1 - phase) * OverlayMaxAlpha);
                if (phase >= 1) break;
            }
            if (engine::ParticleSystem* fireworks = particleSystem_Fireworks.Get()) {
                // Stopping ends new particles, and clearing removes those still in flight.
                fireworks->Stop();
                fireworks->Clear();
            }
        }
    }
    _routine = {};
    EndSequence();
}

// Undoes what the coroutine switched on and drops entries still queued, so ending early does not
// carry them over to the next sequence. It must run once for each sequence begun, because the
// release pairs with the priority taken at the start.
void BadgesSequence::EndSequence() {
    // From inside the routine the handle is already cleared; from outside the routine stops here.
    if (_routine) StopRoutine(_routine);
    _routine = {};
    SetFireworksActive(false);
    if (core::CameraCanvasOverlayHelper* helper = _overlayHelper.Get()) helper->ReleasePriorityToOverlay();
    if (engine::SceneObject* badge = _goBadge.Get()) badge->SetActive(false);
    if (engine::SceneObject* overlay = _goBG.Get()) overlay->SetActive(false);
    if (engine::Text* text = _textChallengeMessage.Get()) text->SetEnabled(false);
    badgesToAward.clear();
    isPreview = false;
    // Cleared last; from here on StartSequence may begin a new coroutine.
    isPlayingSequence = false;
}

}  // namespace legacymap
