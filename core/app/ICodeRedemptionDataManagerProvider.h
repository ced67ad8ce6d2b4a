#pragma once

namespace engine {
class SceneObject;
}
namespace backend {
class CodeRedemptionDataManager;
}

namespace core {

// Adds the code-redemption data manager to the app data manager's object at set-up and removes it
// at clean-up. That manager comes with the backend client's code redemption, which is still to
// come; until a provider is given, the app data manager has none.
class ICodeRedemptionDataManagerProvider {
public:
    virtual ~ICodeRedemptionDataManagerProvider() = default;
    // Adds the component to `owner`, sets it up and returns it (null when it could not).
    virtual backend::CodeRedemptionDataManager* AddTo(engine::SceneObject& owner) = 0;
    // Cleans up and destroys a manager this provider added.
    virtual void Remove(backend::CodeRedemptionDataManager* manager) = 0;
};

}  // namespace core
