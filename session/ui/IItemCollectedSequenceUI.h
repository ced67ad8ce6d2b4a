#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {
class Texture2D;
}

namespace session {

// The full-screen celebration of a collected item, as its owners use it.
class IItemCollectedSequenceUI {
public:
    virtual ~IItemCollectedSequenceUI() = default;
    virtual void AddOnSequenceCompleted(engine::Delegate<void()> handler) = 0;
    virtual void RemoveOnSequenceCompleted(const engine::Delegate<void()>& handler) = 0;
    // One run: the item spins in, each message is shown in turn, the item flies off.
    virtual void Init(std::shared_ptr<engine::Texture2D> itemImage, const std::vector<std::string>& messages) = 0;
};

}  // namespace session
