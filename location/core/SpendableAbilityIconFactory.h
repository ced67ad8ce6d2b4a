#pragma once
#include <string>

#include "engine/core/Object.h"
#include "location/core/Factory.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace location {

// Makes the icon objects of the spendable bar by spendable id. The base makes nothing; the
// chapter game's factory makes its icons.
class SpendableAbilityIconFactory : public Factory<engine::Object> {
public:
    virtual engine::SceneObject* GetNewInstance(const std::string&) { return nullptr; }
    virtual engine::SceneObject* GetNewInstance(const std::string&, engine::Transform*) { return nullptr; }
};

}  // namespace location
