#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, callbacks and intervals that plays as one tween. Tweens added to it are
// driven by it alone (their own update mode is ignored and calls on them do nothing); each
// starts, capturing its start values, when the sequence's playhead first reaches it. A delay
// on an added tween moves its place on the timeline. Items can only be added before the
// sequence starts. An empty sequence completes on its first update.
//
// Callbacks fire when the playhead crosses them in the loop's playing direction (both ways in a
// yo-yo); jumps (restart, rewind, loop restarts) re-arm them without firing.
class Sequence final : public Tween {
public:
    explicit Sequence(Token token);
    ~Sequence() override;

    static std::shared_ptr<Sequence> Create();

    // At the end of the timeline.
    std::shared_ptr<Sequence> Append(const TweenPtr& tween);
    // At the start, moving everything else later.
    std::shared_ptr<Sequence> Prepend(const TweenPtr& tween);
    // At the same time as the previously added item.
    std::shared_ptr<Sequence> Join(const TweenPtr& tween);
    std::shared_ptr<Sequence> Insert(float time, const TweenPtr& tween);
    std::shared_ptr<Sequence> AppendCallback(Delegate<void()> callback);
    std::shared_ptr<Sequence> PrependCallback(Delegate<void()> callback);
    std::shared_ptr<Sequence> InsertCallback(float time, Delegate<void()> callback);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> PrependInterval(float seconds);

    int ItemCount() const { return static_cast<int>(_items.size()); }

    // The tween settings, typed for chaining on a sequence. A sequence's ease (Linear by
    // default) warps its whole timeline.
    using Tween::SetEase;
    std::shared_ptr<Sequence> SetEase(Ease ease);
    std::shared_ptr<Sequence> SetLoops(int loops, LoopType type = LoopType::Restart);
    std::shared_ptr<Sequence> SetDelay(float seconds);
    std::shared_ptr<Sequence> SetUpdate(bool independentUpdate);
    std::shared_ptr<Sequence> SetAutoKill(bool autoKill = true);
    std::shared_ptr<Sequence> SetTarget(const void* target);
    std::shared_ptr<Sequence> SetTarget(const Object* target);
    std::shared_ptr<Sequence> OnStart(Delegate<void()> callback);
    std::shared_ptr<Sequence> OnUpdate(Delegate<void()> callback);
    std::shared_ptr<Sequence> OnStepComplete(Delegate<void()> callback);
    std::shared_ptr<Sequence> OnComplete(Delegate<void()> callback);
    std::shared_ptr<Sequence> OnKill(Delegate<void()> callback);

private:
    struct Item {
        TweenPtr tween;             // null for a callback
        Delegate<void()> callback;  // when tween is null
        float start = 0;
        float span = 0;
        bool fired = false;
    };

    std::shared_ptr<Sequence> SelfSequence();
    bool Adopt(const TweenPtr& tween);
    bool CanAdd() const;
    void Place(Item item);
    void Shift(float seconds);
    // Shows the children at timeline time `to`; `natural` is true when moving in the loop's
    // playing direction (callbacks fire), false for a jump (callbacks re-arm).
    void MoveChildrenTo(float to, bool natural);

    void Render(float loopTime, int loop) override;
    void LoopStarted() override;
    void ResetToStart() override;
    void Killed() override;

    std::vector<Item> _items;  // by start time, then by insertion
    float _lastAddedTime = 0;
    float _head = 0;  // the timeline time the children were last shown at
};

}  // namespace engine
