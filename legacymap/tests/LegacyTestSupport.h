#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/RectTransform.h"

namespace legacytest {

// A quiet engine stepping 1/100 s frames, so that timings read to the hundredth.
inline engine::EngineOptions Options() {
    engine::EngineOptions o = engine::test::QuietOptions();
    o.frameSeconds = 0.01;
    return o;
}

inline engine::Transform* Canvas() {
    return engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform();
}

}  // namespace legacytest
