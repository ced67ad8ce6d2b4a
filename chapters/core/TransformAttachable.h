#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace chapters {

// An effect moved under another transform (usually the camera) and back.
class ITransformAttachable {
public:
    virtual ~ITransformAttachable() = default;
    virtual void AttachToNewParent(engine::Transform* newParent) = 0;
    virtual void RestoreParent() = 0;
};

// Moves its object under a new parent keeping its local placement, and back again.
class TransformAttachable : public engine::Component, public ITransformAttachable {
public:
    engine::Ref<engine::Transform> originalParent;

    void AttachToNewParent(engine::Transform* newParent) override;
    void RestoreParent() override;

private:
    void Reparent(engine::Transform* parent);
};

}  // namespace chapters
