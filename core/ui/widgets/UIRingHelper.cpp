/*
 * Gives the image its own material at start, then recomputes the inner radius each frame so that
 * it follows size changes.
 */
#include "core/ui/widgets/UIRingHelper.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace core {

void UIRingHelper::WhenStarted() {
    engine::Image* image = GetComponent<engine::Image>();
    rectTrans = image ? image->GetRectTransform() : nullptr;
    if (!image || !image->GetMaterial()) {
        engine::Debug::LogError("UIRingHelper: \"" + Name() + "\" has no image with a material");
        return;
    }
    // Writing to the image's original material would also change other images that share it.
    mat = engine::Material::Instantiate(*image->GetMaterial());
    image->SetMaterial(mat);
}

void UIRingHelper::EachFrame() {
    engine::RectTransform* rect = rectTrans.Get();
    if (!mat || !rect || RingWidth <= 0) return;
    float width = rect->Rect().width;
    if (width <= 0) return;
    // Dividing by the width turns pixels into a fraction of the element: a 20 pixel ring on a 200
    // pixel element gives 0.5 - 0.1 = 0.4.
    mat->SetFloat("_InnerRadius", 0.5f - RingWidth / width);
}

}  // namespace core
