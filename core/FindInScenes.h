#pragma once
#include "engine/core/FindObjects.h"

namespace core {

// The first live component of type T on an active object of the loaded scenes (the scenes in load
// order, then the objects kept across loads; each scene's roots depth first), or null.
template <class T>
T* FindFirstInLoadedScenes() {
    return engine::FindObjectOfType<T>();
}

}  // namespace core
