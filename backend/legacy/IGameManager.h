#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace backend {

// The running legacy game's manager as the item tables reach it: a legacy game registers itself
// while it runs. With none registered there is no current instance.
class IGameManager {
public:
    virtual ~IGameManager() = default;

    // The game's image of the spendable with that id.
    virtual std::shared_ptr<engine::Sprite> GetSpendableImage(const std::string& id) = 0;

    // The running game's manager of the current engine; null when none.
    static IGameManager* CurrentInstance();
    static void SetCurrentInstance(IGameManager* manager);
};

}  // namespace backend
