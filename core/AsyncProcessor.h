#pragma once
#include "core/SingletonSceneObject.h"
#include "engine/core/Routine.h"

namespace core {

// The one object, made on first use and kept across scene loads, on which any code runs routines
// that resume on later frames. After the application quits it is gone: starting logs a warning
// and gives an empty handle.
class AsyncProcessor : public SingletonSceneObject<AsyncProcessor> {
public:
    static engine::RoutineHandle StartCR(engine::Routine routine);
    static void StopCR(const engine::RoutineHandle& handle);
    static void StopAllCR();
};

}  // namespace core
