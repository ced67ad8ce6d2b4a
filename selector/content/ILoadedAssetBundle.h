#pragma once
#include <memory>

#include "engine/content/AsyncOperationHandle.h"

namespace selector {

// An asset that wants to learn about its own load: the loader calls it with the finished
// operation before it reports completion.
template <class T>
class ILoadedAssetBundle {
public:
    virtual ~ILoadedAssetBundle() = default;
    virtual void OnLoaded(const engine::content::AsyncOperationHandle<std::shared_ptr<T>>& operation) = 0;
};

}  // namespace selector
