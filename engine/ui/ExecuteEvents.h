#pragma once
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Delivery of UI events to the handler components of an object.
class ExecuteEvents {
public:
    // Calls `fn` on every enabled component of `target` implementing `H`; true when any did.
    // What a handler throws is logged and the rest still run.
    template <class H, class D, class Arg>
    static bool Execute(SceneObject* target, D& data, void (H::*fn)(Arg&)) {
        if (!Exists(target)) return false;
        std::vector<Ref<Component>> handlers;
        for (Component* c : target->Components())
            if (ShouldSendTo<H>(c)) handlers.emplace_back(c);
        for (auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            try {
                (dynamic_cast<H*>(c)->*fn)(static_cast<Arg&>(data));
            } catch (const std::exception& e) {
                Debug::LogException(std::string("UI event handler of ") + c->TypeName() +
                                    " failed: " + e.what());
            } catch (...) {
                Debug::LogException(std::string("UI event handler of ") + c->TypeName() + " failed");
            }
        }
        return !handlers.empty();
    }

    // Delivers to the nearest object from `root` up that handles `H`; returns it (or null).
    template <class H, class D, class Arg>
    static SceneObject* ExecuteHierarchy(SceneObject* root, D& data, void (H::*fn)(Arg&)) {
        SceneObject* target = GetEventHandler<H>(root);
        if (target) Execute<H>(target, data, fn);
        return target;
    }

    // The nearest object from `root` up with an enabled handler of `H`.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* root) {
        for (Transform* t = Exists(root) ? root->GetTransform() : nullptr; t; t = t->Parent())
            if (CanHandleEvent<H>(t->GetSceneObject())) return t->GetSceneObject();
        return nullptr;
    }

    template <class H>
    static bool CanHandleEvent(const SceneObject* object) {
        if (!Exists(object)) return false;
        for (Component* c : object->Components())
            if (ShouldSendTo<H>(c)) return true;
        return false;
    }

private:
    template <class H>
    static bool ShouldSendTo(Component* c) {
        return c && c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c) != nullptr;
    }
};

}  // namespace engine
