#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tutorials/GameEvent.h"
#include "tutorials/ITutorialTrigger.h"

namespace tutorials {

class TutorialElement;
class TutorialRenderer;

// Holds tutorial sequences, each guarded by a trigger, and shows a sequence on its renderer when
// the game events reported to it make the trigger fire. Sequences that fire while another one is
// shown wait their turn, so one event that fires several triggers shows them one after another
// instead of each new one cutting off the last.
class TutorialSequencer : public engine::Component {
public:
    using Sequence = std::vector<engine::Ref<TutorialElement>>;
    using Triggers = std::vector<std::shared_ptr<ITutorialTrigger>>;

    TutorialSequencer() = default;
    // A copy shows with the same renderer but starts with no sequences: the triggers of the
    // original call back into the original.
    TutorialSequencer(const TutorialSequencer& other);

    TutorialRenderer* GetRenderer() const;
    void SetRenderer(TutorialRenderer* renderer);

    // The triggers in the order their sequences were added; the list only grows.
    const Triggers& Sequences() const { return _sequences; }

    // Adds `tutorial` guarded by `trigger`, whose OnTriggered is replaced. A null trigger is
    // logged and ignored.
    void AddSequence(const std::vector<TutorialElement*>& tutorial, std::shared_ptr<ITutorialTrigger> trigger);
    // Offers the event to every trigger, in the order they were added.
    void RegisterEvent(GameEvent gameEvent);

    // True while a triggered sequence is being shown.
    bool IsShowing() const { return _showing; }
    // Triggered sequences waiting behind the one shown.
    size_t PendingCount() const { return _pending.size(); }

    // Starts the next waiting sequence once the one shown has ended.
    void EachFrame() override;

private:
    struct SequenceWatch;

    void Enqueue(Sequence tutorial);
    void ShowNext();
    void SequenceEnded(int id);

    engine::Ref<TutorialRenderer> _renderer;
    Triggers _sequences;
    std::deque<Sequence> _pending;
    bool _showing = false;
    int _shownId = 0;  // tells the end of the sequence shown from late news of an older one
};

}  // namespace tutorials
