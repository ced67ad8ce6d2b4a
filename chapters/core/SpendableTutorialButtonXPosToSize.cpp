#include "chapters/core/SpendableTutorialButtonXPosToSize.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace chapters {

void SpendableTutorialButtonXPosToSize::EachLateFrame() {
    if (!_refCenter || !_refLeft) return;
    const float centerX = _refCenter->Position().x;
    const float span = std::fabs(centerX - _refLeft->Position().x);
    const float own = std::fabs(centerX - GetTransform()->Position().x);
    // Two marks at one x leave no span to blend over: the button has full size.
    const float t = span == 0 ? 1.0f : engine::Mathf::Clamp01(engine::Mathf::InverseLerp(span, 0, own));
    const float size = engine::Mathf::Lerp(_minSize, _maxSize, t);
    GetTransform()->SetLocalScale({size, size, size});
}

}  // namespace chapters
