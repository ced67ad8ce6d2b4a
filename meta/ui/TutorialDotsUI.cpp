#include "meta/ui/TutorialDotsUI.h"

namespace meta {

void TutorialDotsUI::Init(const std::vector<engine::Color>& colours) {
    _colours = colours;
    _currentIndex = 0;
}

void TutorialDotsUI::DotsUpdate(int index) { _currentIndex = index; }

}  // namespace meta
