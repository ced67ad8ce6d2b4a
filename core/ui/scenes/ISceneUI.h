#pragma once
#include "core/ui/panels/IBaseUI.h"
#include "engine/core/Delegate.h"

namespace core {

// The root of a content scene's canvas, with an enter and an exit chain of its own; each callback
// (may be empty) runs once its chain has ended.
class ISceneUI : public virtual IBaseUI {
public:
    ISceneUI() = default;
    ISceneUI(const ISceneUI&) = default;
    ISceneUI& operator=(const ISceneUI&) = delete;

    virtual void Enter(engine::Delegate<void()> callback) = 0;
    virtual void Exit(engine::Delegate<void()> callback) = 0;
};

}  // namespace core
