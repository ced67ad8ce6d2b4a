/*
 * Extends the basic tile with a row of stars in place of the count number. CreateTemplate adds an
 * empty row and one hidden star to the shared layout; each Render lets the base fill the tile,
 * then rebuilds the row from copies of that star.
 */
#include "meta/ui/HomepageStarTileUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"

namespace meta {

HomepageStarTileUI* HomepageStarTileUI::CreateTemplate(engine::Transform* parent) {
    engine::SceneObject* object = core::PanelLayout::Box(parent, "HomepageStarTileUI", {0, 0}, {220, 280});
    auto* tile = object->AddComponent<HomepageStarTileUI>();
    BuildLayout(tile);
    engine::SceneObject* stars = core::PanelLayout::Box(tile->GetTransform(), "Stars", {0, 110}, {210, 30});
    stars->AddComponent<engine::HorizontalLayoutGroup>();
    tile->_starContainer = stars->GetTransform();
    engine::SceneObject* star = core::PanelLayout::Box(tile->GetTransform(), "Star", {0, 0}, {28, 28});
    tile->_starTemplate = core::PanelLayout::AddImage(star, engine::Color::White(), false);
    star->SetActive(false);
    object->SetActive(false);
    return tile;
}

void HomepageStarTileUI::Render(const Parameters& parameters) {
    HomepageTileUI::Render(parameters);
    // Has to follow the base Render, which shows the number again for an unlocked tile with a
    // count of 0 or more.
    if (engine::SceneObject* count = _collectedCountContainer.Get()) count->SetActive(false);

    for (auto& star : _stars)
        if (engine::Image* image = star.Get()) engine::Destroy(image->GetSceneObject());
    _stars.clear();

    engine::Transform* container = _starContainer.Get();
    engine::Image* source = _starTemplate.Get();
    if (container && source) {
        for (int i = 0; i < StarCount; ++i) {
            engine::Image* star = engine::Instantiate(*source, container);
            // The copy comes from an inactive template, so it has to be switched on.
            star->GetSceneObject()->SetActive(true);
            // A count of 2 fills stars 0, 1 and 2; from 6 up all seven are filled.
            star->SetColor(i <= parameters.CollectedCount ? _starFillColor : _starEmptyColor);
            _stars.emplace_back(star);
        }
    }
    if (container)
        container->GetSceneObject()->SetActive(!parameters.Locked && parameters.CollectedCount >= 0);
}

}  // namespace meta
