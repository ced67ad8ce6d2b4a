#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "location/core/ICharacterBehavior.h"

namespace location {

// A character's behaviours as assigned in the scene. An element that is not an
// `ICharacterBehavior` is a configuration error: logged when the character wires it, then left out.
class BehaviorsList {
public:
    std::vector<engine::Ref<engine::Component>> _characterBehavior;
    bool _exists = true;

    explicit operator bool() const { return _exists; }
    int Count() const { return static_cast<int>(Behaviors().size()); }
    ICharacterBehavior* operator[](int i) const;
    // The elements that are behaviours, in list order.
    std::vector<ICharacterBehavior*> Behaviors() const;
    // Logs every element that is not a behaviour.
    void ReportConfigurationErrors(const std::string& owner) const;
    void Setup() const;
    void Cleanup() const;

    template <class T>
    T* GetBehavior() const {
        for (ICharacterBehavior* b : Behaviors())
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetBehavior(T*& result) const {
        result = GetBehavior<T>();
        return result != nullptr;
    }
};

}  // namespace location
