/*
 * Keeps a list of tracked transforms, each paired with an indicator made from its classification's
 * template. Adding a transform instantiates the indicator and reorders the siblings by priority.
 * The late-frame pass projects the transforms through the main camera, hides indicators whose
 * target is on screen, and turns and moves the others along the screen edge. The current manager
 * sits in a registry slot, claimed on creation and released on destruction, through which
 * Instance() finds it.
 */
#include "location/core/OffscreenIndicatorManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace location {

namespace {
// Kept in the engine's registry rather than in a static, so the reference belongs to the current
// engine.
struct ManagerSlot {
    engine::Ref<OffscreenIndicatorManager> instance;
};
ManagerSlot& Slot() { return engine::Engine::Current().GetRegistry().Get<ManagerSlot>(); }

// Searches direct children only. The first one with the name decides, and if it has no
// RectTransform the result is null.
engine::RectTransform* RectChild(engine::SceneObject* root, const char* name) {
    engine::Transform* t = root->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (engine::Transform* c = t->GetChild(i); c && c->GetSceneObject()->Name() == name)
            return dynamic_cast<engine::RectTransform*>(c);
    return nullptr;
}

constexpr float kRad2Deg = 57.29578f;
}  // namespace

OffscreenPlacement OffscreenPlacement::For(engine::Vector3 d, engine::Vector3 c) {
    engine::Vector3 n = d.Normalized();
    // The divisions below need nonzero components. A level direction (1, 0) becomes (1, 0.01),
    // which still meets the side edge first.
    if (n.x == 0) n.x = 0.01f;
    if (n.y == 0) n.y = 0.01f;
    // Here a reaches the left or right edge and b the top or bottom one; the shorter meets the
    // border first. With c = (960, 540) and d = (300, 400), n is (0.6, 0.8), a is (960, 1280) and
    // b is (405, 540), so b is the offset and the angle is atan2(1280, 405), about 72.4 degrees.
    const engine::Vector3 a = n * (c.x / std::abs(n.x));
    const engine::Vector3 b = n * (c.y / std::abs(n.y));
    // The arrow's angle mixes a's y with b's x, as the indicators always turned.
    return {a.SqrMagnitude() < b.SqrMagnitude() ? a : b, std::atan2(a.y, b.x) * kRad2Deg};
}

OffscreenIndicatorManager* OffscreenIndicatorManager::Instance() {
    // Slot() goes through the current engine, so its existence is tested first and callers get
    // null without one.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? Slot().instance.Get() : nullptr;
}

void OffscreenIndicatorManager::WhenCreated() {
    ManagerSlot& slot = Slot();
    if (slot.instance && slot.instance.Get() != this) {
        // A second manager removes its whole scene object and leaves before touching the slot, so
        // the first stays registered.
        engine::Destroy(GetSceneObject());
        return;
    }
    slot.instance = this;
    if (auto* canvas = GetSceneObject()->GetComponentInParent<engine::Canvas>(true))
        _canvas = dynamic_cast<engine::RectTransform*>(canvas->GetTransform());
    // The neutral template's width is the edge margin for every classification; without a rect it
    // stays 0.
    if (engine::SceneObject* arrow = PF_OffscreenIndicatorArrow.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(arrow->GetTransform())) _arrowWidth = rect->Rect().width;
    engine::Debug::Log("OffscreenIndicatorManager: arrow width " + std::to_string(_arrowWidth));
}

void OffscreenIndicatorManager::WhenDestroyed() {
    // Only the registered manager clears the slot, so a duplicate being destroyed does not
    // unregister the first.
    if (engine::Engine::CurrentOrNull() && Slot().instance.Get() == this) Slot().instance = nullptr;
}

engine::SceneObject* OffscreenIndicatorManager::GetTemplateForClassification(Classification c) const {
    switch (c) {
        case Classification::Neutral: return PF_OffscreenIndicatorArrow.Get();
        case Classification::Friendly: return PF_OffscreenIndicatorFriendly.Get();
        case Classification::Hostile: return PF_OffscreenIndicatorHostile.Get();
    }
    return nullptr;
}

// Scans the list, skipping entries whose transform is gone, so a null argument matches nothing.
// The pointer stays good until that entry is erased.
OffscreenIndicatorItem* OffscreenIndicatorManager::ItemFor(engine::Transform* t) const {
    for (const auto& [key, item] : _items)
        if (key && key.Get() == t) return const_cast<OffscreenIndicatorItem*>(&item);
    return nullptr;
}

void OffscreenIndicatorManager::AddTransformToTrack(engine::Transform* t, Classification classification,
                                                    std::shared_ptr<engine::Sprite> sprite, int sortPriority) {
    // Adding a tracked transform again changes nothing: its first classification, sprite and
    // priority stay.
    if (t && ItemFor(t)) return;
    if (!t) {
        engine::Debug::LogWarning("Attempted to track object that is null!");
        return;
    }
    engine::SceneObject* source = GetTemplateForClassification(classification);
    if (!source) {
        engine::Debug::LogError("OffscreenIndicatorManager: no indicator template for that classification");
        return;
    }
    engine::SceneObject* instance = engine::Instantiate(*source, GetTransform());
    instance->SetActive(true);
    OffscreenIndicatorItem* item = &_items.emplace_back(engine::Ref<engine::Transform>(t), OffscreenIndicatorItem()).second;
    item->Root = dynamic_cast<engine::RectTransform*>(instance->GetTransform());
    item->Arrow = RectChild(instance, "Frame");
    if (engine::RectTransform* icon = RectChild(instance, "Icon")) item->Icon = icon->GetSceneObject()->GetComponent<engine::Image>();
    item->TransformToTrack = t;
    item->Classification = classification;
    item->SortPriority = sortPriority;
    if (sprite)
        if (engine::Image* icon = item->Icon.Get()) icon->SetSprite(std::move(sprite));
    // Must follow the assignment of Root, through which it scales the new object to 0 and
    // deactivates it. The indicator then stays hidden until a late frame finds its target off
    // screen.
    item->Init();

    // Highest priority drawn on top: each, in sorted order, goes first among its siblings.
    std::vector<OffscreenIndicatorItem*> sorted;
    for (auto& [key, entry] : _items) sorted.push_back(&entry);
    // CompareTo is below 0 when a has the higher priority. The stable sort keeps equal priorities
    // in insertion order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const OffscreenIndicatorItem* a, const OffscreenIndicatorItem* b) { return a->CompareTo(*b) < 0; });
    // Each call pushes the earlier ones back: priorities 5, 3, 1 end up in sibling order 1, 3, 5.
    for (OffscreenIndicatorItem* entry : sorted)
        if (engine::RectTransform* root = entry->Root.Get()) root->SetAsFirstSibling();
}

void OffscreenIndicatorManager::RemoveTransformToTrack(engine::Transform* t) {
    for (auto it = _items.begin(); it != _items.end(); ++it) {
        // Without the null test, a null argument would match an entry whose transform has already
        // gone.
        if (it->first.Get() != t || !t) continue;
        // The object is destroyed before the erase, because the entry holds the reference used to
        // reach it.
        if (engine::RectTransform* root = it->second.Root.Get()) engine::Destroy(root->GetSceneObject());
        _items.erase(it);
        return;
    }
}

void OffscreenIndicatorManager::Clear() {
    for (const auto& [key, item] : _items)
        if (engine::RectTransform* root = item.Root.Get()) engine::Destroy(root->GetSceneObject());
    _items.clear();
}

void OffscreenIndicatorManager::EachLateFrame() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const engine::Vector3 c{w / 2, h / 2, 0};
    const float dt = engine::Engine::Current().DeltaTime();
    // The iterator is advanced by hand, since erasing an entry already yields the next one.
    for (auto it = _items.begin(); it != _items.end();) {
        OffscreenIndicatorItem& item = it->second;
        engine::Transform* tracked = it->first.Get();
        // A transform that has gone takes its indicator with it, so owners need not remove it
        // first.
        if (!tracked) {
            if (engine::RectTransform* root = item.Root.Get()) engine::Destroy(root->GetSceneObject());
            it = _items.erase(it);
            continue;
        }
        const engine::Vector3 s = camera->WorldToScreenPoint(tracked->Position());
        if (std::abs(s.z) < 1e-5f) return;
        engine::Vector3 d = engine::Vector3(s.x, s.y, 0) - c;
        // A point behind the camera projects mirrored through the centre, so its direction is
        // flipped. It counts as off screen even when its x and y fall inside the screen.
        if (s.z < 0) {
            d = d * -1.0f;
        } else if (s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h) {
            item.SetVisibility(false, dt);
            ++it;
            continue;
        }
        item.SetVisibility(true, dt);
        const OffscreenPlacement placement = OffscreenPlacement::For(d, c);
        if (engine::RectTransform* arrow = item.Arrow.Get())
            arrow->SetLocalRotation(engine::Quaternion::Euler(0, 0, placement.arrowDegrees));
        const engine::Vector3 p = c + placement.edgeOffset;
        // With a margin of 64 on a 1920 wide screen, x stays within 64 to 1856. std::clamp needs
        // its low bound no higher than its high one, so the screen must span at least two margins
        // both ways.
        if (engine::RectTransform* root = item.Root.Get())
            root->SetPosition({std::clamp(p.x, _arrowWidth, w - _arrowWidth), std::clamp(p.y, _arrowWidth, h - _arrowWidth), 0});
        ++it;
    }
}

}  // namespace location
