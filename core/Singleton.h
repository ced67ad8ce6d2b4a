#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace core {

// The older managers' singleton: a plain component that registers itself when created; a second
// one created while the first lives destroys its whole scene object. The registration lives in the
// current engine's registry.
template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance; null before one was created and once it has been destroyed.
    static T* Instance() {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        return e ? e->GetRegistry().template Get<Slot>().instance.Get() : nullptr;
    }

    void WhenCreated() override {
        Slot& s = engine::Engine::Current().GetRegistry().template Get<Slot>();
        if (T* current = s.instance.Get()) {
            if (static_cast<engine::Object*>(current) != static_cast<engine::Object*>(this))
                engine::Destroy(GetSceneObject());
            return;
        }
        if (T* self = dynamic_cast<T*>(this)) s.instance = self;
    }

    void WhenDestroyed() override {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        if (!e) return;
        Slot& s = e->GetRegistry().template Get<Slot>();
        if (s.instance.Identity() == this->Life().get()) s.instance = nullptr;
    }

private:
    struct Slot {
        engine::Ref<T> instance;
    };
};

}  // namespace core
