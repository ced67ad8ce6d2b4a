#pragma once
#include "core/ComponentSetup.h"
#include "core/FindInScenes.h"
#include "core/IComponentSingleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace core {

// A set-up component registered as the one instance of T (T derives from ComponentSingleton<T>).
// The first `Setup` (or `Create`) registers it, `Cleanup` unregisters it; a second component of T
// that is set up while another lives removes itself (the component only, its object stays).
// The registration lives in the current engine's registry.
template <class T>
class ComponentSingleton : public ComponentSetup, public virtual IComponentSingleton<T> {
public:
    // The registered instance; null before registration and once it has been destroyed.
    static T* Instance() {
        Slot* s = FindSlot();
        return s ? s->instance.Get() : nullptr;
    }
    // The registered instance, found in the loaded scenes or made when there is none.
    static T* InstanceLazy() { return Create(); }
    // An instance is registered and neither it nor its scene object has been destroyed.
    static bool InstanceExists() {
        T* t = Instance();
        return t && engine::Exists(t->engine::Component::GetSceneObject());
    }

    // Registers the first T of the loaded scenes, else a new object named after T's full type name
    // with a T added. Neither sets the component up nor keeps its object across scene loads.
    static T* Create() {
        if (InstanceExists()) return Instance();
        if (!engine::Engine::CurrentOrNull()) return nullptr;
        T* found = FindFirstInLoadedScenes<T>();
        if (!found) {
            engine::SceneObject* o = engine::SceneObject::Create(engine::FullTypeName(typeid(T)));
            // The component's own WhenCreated runs while it is added (and may register it already).
            found = o->AddComponent<T>();
        }
        GetSlot().instance = found;
        return Instance();
    }

    // The singleton's part runs once per component; a subclass's own steps run on every call.
    void Setup() override {
        if (_flagSetup) return;
        _flagSetup = true;
        ComponentSetup::Setup();
        SetupInstance();
    }

    void Cleanup() override {
        ComponentSetup::Cleanup();
        CleanUpInstance();
    }

    void Remove() override {
        if (engine::SceneObject* o = GetSceneObject()) engine::Destroy(o);
    }

    void WhenCreated() override {}

protected:
    virtual void SetupInstance() {
        T* current = Instance();
        if (current && !IsThis(current)) {
            engine::Destroy(this);
            return;
        }
        if (T* self = dynamic_cast<T*>(this)) GetSlot().instance = self;
    }

    virtual void CleanUpInstance() {
        // Compared by identity: while the engine destroys this component its handles already read
        // as null, and the registration must still be released.
        Slot* s = FindSlot();
        if (s && s->instance.Identity() == this->Life().get()) s->instance = nullptr;
    }

    bool _flagSetup = false;

private:
    struct Slot {
        engine::Ref<T> instance;
    };
    static Slot* FindSlot() {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        return e ? &e->GetRegistry().template Get<Slot>() : nullptr;
    }
    static Slot& GetSlot() { return engine::Engine::Current().GetRegistry().template Get<Slot>(); }
    bool IsThis(const T* t) const {
        return static_cast<const engine::Object*>(t) == static_cast<const engine::Object*>(this);
    }
};

}  // namespace core
