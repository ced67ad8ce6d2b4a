#include "tutorials/TutorialSequencer.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "tutorials/TutorialElement.h"
#include "tutorials/TutorialRenderer.h"

namespace tutorials {

TutorialSequencer::TutorialSequencer(const TutorialSequencer& other)
    : engine::Component(other), _renderer(other._renderer) {}

TutorialRenderer* TutorialSequencer::GetRenderer() const { return _renderer.Get(); }

void TutorialSequencer::SetRenderer(TutorialRenderer* renderer) { _renderer = renderer; }

void TutorialSequencer::AddSequence(const std::vector<TutorialElement*>& tutorial,
                                    std::shared_ptr<ITutorialTrigger> trigger) {
    if (!trigger) {
        engine::Debug::LogError("TutorialSequencer.AddSequence: no trigger given");
        return;
    }
    Sequence sequence(tutorial.begin(), tutorial.end());
    // The trigger may outlive the sequencer (its creator can keep it), so it holds the sequencer
    // weakly: a trigger that fires after the scene is gone shows nothing.
    engine::Ref<TutorialSequencer> self(this);
    trigger->OnTriggered = [self, sequence]() {
        if (TutorialSequencer* sequencer = self.Get()) sequencer->Enqueue(sequence);
    };
    _sequences.push_back(std::move(trigger));
}

void TutorialSequencer::RegisterEvent(GameEvent gameEvent) {
    // A fired sequence may add sequences; those see the next event, not this one.
    const size_t count = _sequences.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<ITutorialTrigger> trigger = _sequences[i];
        trigger->RegisterEvent(gameEvent);
    }
}

// Lives as long as the renderer holds the completion handler of one sequence. The renderer's
// Dismiss drops a sequence without calling it, so its release is the only news of that end; without
// it one dismissed tutorial would hold back every later one.
struct TutorialSequencer::SequenceWatch {
    engine::Ref<TutorialSequencer> sequencer;
    int id = 0;

    ~SequenceWatch() {
        if (TutorialSequencer* s = sequencer.Get()) s->SequenceEnded(id);
    }
};

void TutorialSequencer::Enqueue(Sequence tutorial) {
    _pending.push_back(std::move(tutorial));
    ShowNext();
}

void TutorialSequencer::EachFrame() { ShowNext(); }

void TutorialSequencer::ShowNext() {
    if (_showing || _pending.empty()) return;
    TutorialRenderer* renderer = _renderer.Get();
    if (!renderer) {
        engine::Debug::LogError("TutorialSequencer: no tutorial renderer; " + std::to_string(_pending.size()) +
                                " triggered sequence(s) dropped");
        _pending.clear();
        return;
    }
    Sequence next = std::move(_pending.front());
    _pending.pop_front();
    std::vector<TutorialElement*> items;
    items.reserve(next.size());
    for (const engine::Ref<TutorialElement>& item : next) items.push_back(item.Get());

    _showing = true;
    auto watch = std::make_shared<SequenceWatch>();
    watch->sequencer = this;
    watch->id = ++_shownId;
    // The next sequence starts on a later frame, never from inside the renderer's own call. A skip
    // ends only its own sequence: the ones waiting still show.
    renderer->Render(items, TutorialRenderer::CompletedHandler([watch](bool) {
                         if (TutorialSequencer* s = watch->sequencer.Get()) s->SequenceEnded(watch->id);
                     }));
}

void TutorialSequencer::SequenceEnded(int id) {
    if (id == _shownId) _showing = false;
}

}  // namespace tutorials
