/*
 * Builds the object tree of one inventory group, a title followed by a grid of cells, as an
 * inactive template to be cloned.
 */
#include "meta/ui/InventoryGroup.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace meta {

InventoryGroup* InventoryGroup::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "InventoryGroup", {0, 0}, {700, 300});
    auto* group = root->AddComponent<InventoryGroup>();
    auto* column = root->AddComponent<engine::VerticalLayoutGroup>();
    // The column places its children but leaves their sizes alone, so the title keeps its height
    // of 60 and the grid keeps the height its own fitter gives it.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    auto* fitter = root->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetEnabled(false);
    group->Title = core::PanelLayout::Label(root->GetTransform(), "Title", "", "", 36, {0, 0}, {700, 60});
    engine::SceneObject* container = core::PanelLayout::Box(root->GetTransform(), "Spendables", {0, 0}, {700, 200});
    auto* grid = container->AddComponent<engine::GridLayoutGroup>();
    // Four cells fit in the width of 700: 4 * 150 + 3 * 20 = 660, while a fifth would need 830. A
    // change to the cell size, the spacing or the width alters the number per row.
    grid->SetCellSize({150, 190});
    grid->SetSpacing({20, 20});
    auto* containerFitter = container->AddComponent<engine::ContentSizeFitter>();
    containerFitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    containerFitter->SetEnabled(false);
    group->SpendablesContainer = container->GetTransform();
    root->SetActive(false);
    return group;
}

}  // namespace meta
