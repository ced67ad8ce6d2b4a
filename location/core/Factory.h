#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "location/core/FactoryTemplateData.h"

namespace location {

// Makes instances of templates registered under factory ids. T is what an instance is seen as:
// the scene object itself (or the engine's base object type), or a component on the instance's
// root.
template <class T>
class Factory : public engine::Component {
public:
    std::vector<FactoryTemplateData> Templates;

    // The first entry whose `Type` equals `id` exactly, or none.
    const FactoryTemplateData* GetFactoryItem(const std::string& id) const {
        for (const FactoryTemplateData& entry : Templates)
            if (entry.Type == id) return &entry;
        return nullptr;
    }

    // A new instance of the entry's template (under `parent` when given); none for an id without
    // an entry, an entry without a template, or an instance that is no T (that one is destroyed).
    T* GetInstance(const std::string& id, engine::Transform* parent = nullptr) const {
        const FactoryTemplateData* entry = GetFactoryItem(id);
        if (!entry || entry->Template.empty()) return nullptr;
        engine::SceneObject* object = engine::InstantiateTemplate(entry->Template, parent);
        if (!object) return nullptr;
        T* instance = As(object);
        if (!instance) engine::Destroy(object);
        return instance;
    }

private:
    static T* As(engine::SceneObject* object) {
        if constexpr (std::is_base_of_v<T, engine::SceneObject>)
            return object;
        else
            return object->GetComponent<T>();
    }
};

}  // namespace location
