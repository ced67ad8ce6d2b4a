/*
 * Changes an image's opacity by rewriting its whole colour; null is ignored.
 */
#include "core/ImageExtension.h"

#include "engine/ui/Image.h"

namespace core {

void ImageExtension::SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

}  // namespace core
