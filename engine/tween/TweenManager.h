#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class Engine;
class Object;
class Tween;

// The engine's tween runner: one per engine (in its registry), updating every top-level tween
// in the engine's Tweens phase, installed when the first tween is made. Tweens made during an
// update join at the next one. By-target calls match the target given to SetTarget (set by the
// shortcuts); tweens inside sequences are reached through their sequence only.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager.
    static TweenManager& Instance();

    // Each returns how many tweens it affected.
    static int Kill(const void* target, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const void* target);
    static int Complete(const Object* target);
    static int KillAll(bool complete = false);
    // Whether a live, unfinished tween has this target (and, if asked, is playing).
    static bool IsTweening(const void* target, bool alsoCheckIfPlaying = false);
    static bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false);
    // Live tweens that are playing (not paused, not complete); all live tweens.
    static int TotalPlayingTweens();
    static int TotalActiveTweens();

    // Applied to tweens made afterwards.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    static void SetDefaultAutoKill(bool autoKill);
    static bool DefaultAutoKill();

private:
    friend class Tween;
    friend class Sequence;

    static TweenManager& Of(Engine& engine);
    // A new top-level tween; a sequence taking a tween in removes it again.
    static void Track(const std::shared_ptr<Tween>& tween);
    static void Untrack(const Tween* tween);
    void Update();
    std::vector<std::shared_ptr<Tween>> Snapshot() const;

    Engine* _engine = nullptr;
    int _hookKey = 0;
    std::vector<std::shared_ptr<Tween>> _running;
    std::vector<std::shared_ptr<Tween>> _pending;  // made since the last update began
    bool _updating = false;
    Ease _defaultEase = Ease::OutQuad;
    bool _defaultAutoKill = true;
};

}  // namespace engine
