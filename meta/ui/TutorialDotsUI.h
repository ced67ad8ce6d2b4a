#pragma once
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "meta/ui/TutorialDotUI.h"

namespace engine {
class Transform;
}

namespace meta {

// The dots row of the help pages: one dot per page colour, made from `dotTemplate` under
// `dotsContainer`; the dots fill up to the current page.
class TutorialDotsUI : public core::ComponentSetup {
public:
    engine::Ref<TutorialDotUI> dotTemplate;
    engine::Ref<engine::Transform> dotsContainer;

    // A dots row as a scene has it: a horizontal container and a small round dot template beside
    // it (outside the container, which is emptied on every build), centred at `position`.
    static TutorialDotsUI* Create(engine::Transform* parent, engine::Vector2 position);

    // Keeps the colours (one per page, in order) and runs `Setup`.
    void Init(const std::vector<engine::Color>& colours);
    void Setup() override;
    void Cleanup() override;

    // Lights every dot up to `index`, the later ones off.
    virtual void DotsUpdate(int index);

    int DotCount() const { return static_cast<int>(_dots.size()); }
    const std::vector<engine::Ref<TutorialDotUI>>& Dots() const { return _dots; }
    const std::vector<engine::Color>& Colours() const { return _pageColors; }
    // The index last given to `DotsUpdate`.
    int CurrentIndex() const { return _currentIndex; }

protected:
    virtual void DotsCleanup();
    virtual void DotsSetup();

private:
    std::vector<engine::Color> _pageColors;
    std::vector<engine::Ref<TutorialDotUI>> _dots;
    int _currentIndex = 0;
};

}  // namespace meta
