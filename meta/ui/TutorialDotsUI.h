#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace meta {

// The page dots of the paged help panels: one dot per colour, the current page's dot marked.
// Placeholder: it keeps the dots' colours and the current page; drawing them comes with the help
// pages' own screens.
class TutorialDotsUI : public engine::Component {
public:
    // One dot per colour, in order; the first page is current.
    void Init(const std::vector<engine::Color>& colours);
    // Shows the dots for the page at `index`.
    void DotsUpdate(int index);

    int DotCount() const { return static_cast<int>(_colours.size()); }
    const std::vector<engine::Color>& Colours() const { return _colours; }
    int CurrentIndex() const { return _currentIndex; }

private:
    std::vector<engine::Color> _colours;
    int _currentIndex = 0;
};

}  // namespace meta
