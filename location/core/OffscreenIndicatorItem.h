#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace location {

// One tracked transform's indicator: it pops in past full size and settles, and shrinks away.
class OffscreenIndicatorItem {
public:
    enum class IndicatorClassification { Neutral = 0, Friendly = 1, Hostile = 2 };
    static constexpr float _overshootTarget = 1.333f;
    static constexpr float _visibilitySpeed = 5;

    engine::Ref<engine::Transform> TransformToTrack;
    engine::Ref<engine::RectTransform> Root;
    engine::Ref<engine::RectTransform> Arrow;
    engine::Ref<engine::Image> Icon;
    IndicatorClassification Classification = IndicatorClassification::Neutral;
    int SortPriority = 0;

    void Init();
    // One animation step of frame time `dt` (once per frame for every tracked item).
    void SetVisibility(bool isVisible, float dt);
    bool IsVisible() const;
    // Higher priorities first.
    int CompareTo(const OffscreenIndicatorItem& other) const { return other.SortPriority - SortPriority; }
    float VisibilityPhase() const { return _visibilityPhase; }

private:
    float _visibilityPhase = 0;
    bool _isOvershot = false;
};

}  // namespace location
