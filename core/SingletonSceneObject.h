#pragma once
#include <mutex>
#include <string>

#include "core/FindInScenes.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace core {

// A lazily made instance of T on an object of its own that survives scene loads. Once the
// application quits or the instance's object is destroyed, `Instance` yields null for the rest of
// the run and never makes a new object.
template <class T>
class SingletonSceneObject : public engine::Component {
public:
    static T* Instance() {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        if (!e) return nullptr;
        Statics& s = e->GetRegistry().template Get<Statics>();
        if (s.applicationIsQuitting) return nullptr;
        // Recursive: T's own WhenCreated may ask for the instance while it is being made.
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        if (!s.instance) s.instance = FindFirstInLoadedScenes<T>();
        if (!s.instance) {
            engine::SceneObject* o =
                engine::SceneObject::Create(engine::FullTypeName(typeid(T)) + " (Singleton)");
            T* made = o->AddComponent<T>();
            if (!s.instance) s.instance = made;
            engine::DontDestroyOnLoad(o);
        }
        return s.instance.Get();
    }

    void WhenApplicationQuits() override { MarkQuitting(); }
    void WhenDestroyed() override { MarkQuitting(); }

private:
    struct Statics {
        std::recursive_mutex lock;
        bool applicationIsQuitting = false;
        engine::Ref<T> instance;
    };
    static void MarkQuitting() {
        if (engine::Engine* e = engine::Engine::CurrentOrNull())
            e->GetRegistry().template Get<Statics>().applicationIsQuitting = true;
    }
};

}  // namespace core
