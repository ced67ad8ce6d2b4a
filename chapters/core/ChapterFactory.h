#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "location/core/Factory.h"

namespace chapters {

// A chapter factory that hands back the component T of a new instance of its key's template. A
// class template so that its members are compiled only where T is complete: the products include
// their factory, and a factory header names its product by a forward declaration only.
template <class T>
class ComponentFactory : public location::Factory<T> {
public:
    // The scene object of a new instance of the entry with that key, without asking for T (the
    // pools take the object; every template of such a factory carries the component).
    engine::SceneObject* NewObject(const std::string& key, engine::Transform* parent) const {
        const location::FactoryTemplateData* entry = this->GetFactoryItem(key);
        if (!entry || entry->Template.empty()) return nullptr;
        return engine::InstantiateTemplate(entry->Template, parent);
    }
};

// A chapter factory that hands back the new scene object itself: none when the base creates
// nothing or the instance is no scene object.
class SceneObjectFactory : public location::Factory<engine::Object> {
public:
    engine::SceneObject* NewSceneObject(const std::string& key, engine::Transform* parent) const {
        return dynamic_cast<engine::SceneObject*>(GetInstance(key, parent));
    }
};

// The effect and bubble factories: each makes the template of one fixed key.
template <const char* const& Key>
class KeyedSceneObjectFactory : public SceneObjectFactory {
public:
    engine::SceneObject* GetNewInstance() const { return NewSceneObject(Key, nullptr); }
    engine::SceneObject* GetNewInstance(engine::Transform* parent) const { return NewSceneObject(Key, parent); }
};

// The character and projectile factories with one fixed key.
template <class T, const char* const& Key>
class KeyedComponentFactory : public ComponentFactory<T> {
public:
    T* GetNewInstance() const { return this->GetInstance(Key, nullptr); }
    T* GetNewInstance(engine::Transform* parent) const { return this->GetInstance(Key, parent); }
};

}  // namespace chapters
