#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "tutorials/TutorialElement.h"

namespace engine {
class Canvas;
}

namespace tutorials {

// An overlay that presents tutorial elements one at a time. It lives on an overlay canvas (the
// same object carries the canvas copies are placed on).
//
// The contract of the one-element `Render(item, onCompleted, skippable)` every renderer keeps:
// it returns at once and presents over later frames; it calls `onCompleted` at most once, true
// for the next control and false for the skip control (offered only when `skippable`). A
// `Render` while an element is presented dismisses that one first. `Dismiss` removes what is
// shown without calling `onCompleted`: it clears the active flag, stops the pending render and
// any running sequence and destroys the copy.
class TutorialRenderer : public engine::Component {
public:
    using CompletedHandler = engine::Delegate<void(bool)>;
    using ItemRenderedHandler = engine::Delegate<void(TutorialElement*)>;

    TutorialRenderer() = default;
    TutorialRenderer(const TutorialRenderer& other) = default;

    // Whether the renderer is presenting an element.
    virtual bool Active() const = 0;
    // Presents one element.
    virtual void Render(TutorialElement* item, CompletedHandler onCompleted, bool skippable) = 0;
    // The same as a task: true after next, false after skip. A dismissed element's task never
    // gets a result (it is cancelled once the renderer lets go of its answer).
    virtual engine::Task<bool> Render(TutorialElement* item, bool skippable);
    // A sequence as a task: true when every element was confirmed, false once one was skipped.
    virtual engine::Task<bool> Render(const std::vector<TutorialElement*>& items);
    virtual void Render(const std::vector<TutorialElement*>& items, CompletedHandler onCompleted);
    // Presents the elements in order over later frames, passing over missing ones. More than one
    // element offers the skip control; a skip ends the sequence with false (the skipped element
    // gets no `onItemRendered`). `onItemRendered` may be absent.
    virtual void Render(const std::vector<TutorialElement*>& items, ItemRenderedHandler onItemRendered,
                        CompletedHandler onCompleted);
    virtual void Dismiss() = 0;

    // Copies `subject` with its ancestors up to the screen's canvas onto `canvas`, where it
    // stands on the screen, keeping only the path down to the subject and the subject's subtree.
    // The copy's buttons and toggles carry no handlers, so tapping the copy does nothing.
    // Returns the copy's element, or null (with an error) for an element under no canvas.
    static TutorialElement* CloneElement(TutorialElement* subject, engine::Canvas* canvas);
    // Destroys a copy made by `CloneElement`: the subject and its ancestors below the canvas.
    static void DestroyElement(TutorialElement* subject);

protected:
    // Ends the running sequence, if any (for `Dismiss`).
    void StopSequence();

private:
    engine::Routine RunSequence(std::vector<engine::Ref<TutorialElement>> items, bool skippable,
                                ItemRenderedHandler onItemRendered, CompletedHandler onCompleted);

    engine::RoutineHandle _sequence;
};

}  // namespace tutorials
