/*
 * Holds what the renderers share: the task and list forms of rendering, which come down to the
 * one-element call, and the copying of a screen element onto an overlay. The list forms end in one
 * routine that renders an element, waits frame by frame for its answer, then goes on or stops at a
 * skip. Copying clones the whole branch below the screen's canvas, lays it out and then prunes
 * what is off the path to the element; destroying a copy climbs that path back up.
 */
#include "tutorials/TutorialRenderer.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace tutorials {

namespace {

bool HasCanvas(const engine::Transform* t) {
    return t && t->GetSceneObject()->GetComponent<engine::Canvas>() != nullptr;
}

bool IsInside(const engine::Component* c, const engine::Transform* root) {
    const engine::Transform* t = c->GetTransform();
    return t && (t == root || t->IsChildOf(root));
}

}  // namespace

engine::Task<bool> TutorialRenderer::Render(TutorialElement* item, bool skippable) {
    // Captured by copy, so the handler can still answer the task after this call has returned.
    engine::TaskCompletionSource<bool> source;
    Render(item, CompletedHandler([source](bool result) mutable { source.TrySetResult(result); }), skippable);
    return source.GetTask();
}

engine::Task<bool> TutorialRenderer::Render(const std::vector<TutorialElement*>& items) {
    engine::TaskCompletionSource<bool> source;
    Render(items, ItemRenderedHandler(),
           CompletedHandler([source](bool result) mutable { source.TrySetResult(result); }));
    return source.GetTask();
}

void TutorialRenderer::Render(const std::vector<TutorialElement*>& items, CompletedHandler onCompleted) {
    Render(items, ItemRenderedHandler(), std::move(onCompleted));
}

void TutorialRenderer::Render(const std::vector<TutorialElement*>& items, ItemRenderedHandler onItemRendered,
                              CompletedHandler onCompleted) {
    // A new sequence replaces whatever is shown or running.
    if (Active() || _sequence.IsRunning()) Dismiss();
    // Elements can be destroyed while earlier ones are shown, so the sequence keeps references
    // that turn null instead of raw pointers.
    std::vector<engine::Ref<TutorialElement>> refs(items.begin(), items.end());
    // Counts the list as passed, missing entries included: one element and one null still offer
    // the skip control.
    bool skippable = items.size() > 1;
    // Started only after the dismissal above, which would otherwise stop this routine as well.
    _sequence = StartRoutine(RunSequence(std::move(refs), skippable, std::move(onItemRendered), std::move(onCompleted)));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's arguments would dangle after the first wait.
engine::Routine TutorialRenderer::RunSequence(std::vector<engine::Ref<TutorialElement>> items, bool skippable,
                                              ItemRenderedHandler onItemRendered, CompletedHandler onCompleted) {
    bool completed = true;
    for (auto& ref : items) {
        TutorialElement* item = ref.Get();
        if (!item) continue;
        // Shared with the handler, which the renderer may hold longer than this routine lives.
        // Each element gets a fresh result, so a late answer to one cannot count for the next.
        auto result = std::make_shared<std::optional<bool>>();
        Render(item, CompletedHandler([result](bool value) { *result = value; }), skippable);
        while (!result->has_value()) co_await engine::NextFrame{};
        completed = completed && **result;
        // Answers of true, then false, end a list of three here: the handler gets false and the
        // third element is never rendered.
        if (!**result) {
            if (onCompleted) onCompleted(completed);
            co_return;
        }
        // Read again because the element may have been destroyed while its copy was shown; the
        // handler can therefore receive null.
        if (onItemRendered) onItemRendered(ref.Get());
    }
    // An empty list, or one whose elements are all gone, also ends here, with true.
    if (onCompleted) onCompleted(completed);
}

void TutorialRenderer::StopSequence() {
    if (_sequence.IsRunning()) StopRoutine(_sequence);
    _sequence = engine::RoutineHandle();
}

TutorialElement* TutorialRenderer::CloneElement(TutorialElement* subject, engine::Canvas* canvas) {
    if (!engine::Exists(subject) || !engine::Exists(canvas)) return nullptr;
    // The path from the topmost ancestor below the screen's canvas down to the subject.
    std::vector<int> path;
    // Indices are pushed from the subject upwards and popped from the back later, so the walk runs
    // top down. For canvas > panel > row > subject, with the row at 0 and the subject at 2, the
    // path is {2, 0} and the root is the panel.
    engine::Transform* root = subject->GetTransform();
    while (root->Parent() && !HasCanvas(root->Parent())) {
        path.push_back(root->GetSiblingIndex());
        root = root->Parent();
    }
    if (!root->Parent()) {
        engine::Debug::LogError("Tutorial element '" + subject->Name() + "' lies under no canvas.");
        return nullptr;
    }

    // Which of the subject object's elements is the subject, to find its counterpart.
    auto elements = subject->GetSceneObject()->GetComponents<TutorialElement>();
    size_t elementIndex =
        static_cast<size_t>(std::find(elements.begin(), elements.end(), subject) - elements.begin());

    engine::SceneObject* copyRoot = engine::Instantiate(*root->GetSceneObject(), canvas->GetTransform(), false);
    if (!copyRoot) return nullptr;
    // Clones keep the handlers of the screen's controls; a copy is only a picture of them.
    for (auto* button : copyRoot->GetComponentsInChildren<engine::Button>(true)) button->onClick = nullptr;
    for (auto* toggle : copyRoot->GetComponentsInChildren<engine::Toggle>(true)) toggle->onValueChanged = nullptr;
    copyRoot->GetTransform()->SetSiblingIndex(1);
    copyRoot->SetActive(true);

    // Lay out while every sibling along the path still exists, so the element keeps its place.
    for (auto* group : copyRoot->GetComponentsInChildren<engine::LayoutGroup>(false)) {
        if (!group->IsActiveAndEnabled()) continue;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(group->GetTransform()))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }

    // Collected first and destroyed after the walk, so no child list changes while it is being
    // read.
    std::vector<engine::SceneObject*> removal;
    engine::Transform* current = copyRoot->GetTransform();
    while (!path.empty()) {
        int index = path.back();
        path.pop_back();
        engine::Transform* next = current->GetChild(index);
        if (!next) {
            engine::Debug::LogError("Tutorial element copy lost its path at '" + current->Name() + "'.");
            engine::Destroy(copyRoot);
            return nullptr;
        }
        for (engine::Transform* child : current->Children())
            if (child != next) removal.push_back(child->GetSceneObject());
        current = next;
        // The copy has to be visible even where the original or an ancestor of it is switched off.
        current->GetSceneObject()->SetActive(true);
    }

    auto copies = current->GetSceneObject()->GetComponents<TutorialElement>();
    TutorialElement* copy = elementIndex < copies.size() ? copies[elementIndex] : nullptr;
    if (copy) {
        // Only what lies inside the copy is purged: an entry pointing elsewhere would otherwise
        // reach into the screen.
        for (auto& ref : copy->Purge()) {
            engine::Component* c = ref.Get();
            if (c && IsInside(c, copyRoot->GetTransform())) engine::Destroy(c);
        }
    }
    for (engine::SceneObject* o : removal) engine::Destroy(o);
    return copy;
}

// Expects a copy: given an element of the screen, it would tear down that screen's own branch.
void TutorialRenderer::DestroyElement(TutorialElement* subject) {
    if (!engine::Exists(subject)) return;
    engine::Transform* node = subject->GetTransform();
    while (node->Parent() && !HasCanvas(node->Parent())) {
        // Fetched before the node is destroyed, because the climb goes on from it.
        engine::Transform* parent = node->Parent();
        engine::Destroy(node->GetSceneObject());
        node = parent;
    }
    // The loop stops before destroying the node directly below the canvas; for a subject placed
    // right there, this is the only one.
    engine::Destroy(node->GetSceneObject());
}

}  // namespace tutorials
