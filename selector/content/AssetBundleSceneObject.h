#pragma once
#include <any>

#include "engine/core/Component.h"

namespace selector {

// Marks an instance made from the content bundles and keeps the object its requester passed along.
class AssetBundleSceneObject : public engine::Component {
public:
    std::any refObj;
};

}  // namespace selector
