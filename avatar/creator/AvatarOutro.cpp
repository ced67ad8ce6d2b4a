#include "avatar/creator/AvatarOutro.h"

#include "engine/render/Texture.h"

namespace avatar {

void AvatarOutro::Render(const std::string& name, const std::shared_ptr<engine::Texture>& image) {
    Render(name, image, engine::Rect(0, 0, 1, 1));
}

void AvatarOutro::Render(const std::string& name, const std::shared_ptr<engine::Texture>& image,
                         const engine::Rect& texRect) {
    if (engine::Text* text = _handleText.Get()) text->SetText(name);
    if (engine::RawImage* raw = _profileImage.Get()) {
        raw->SetTexture(image);
        raw->SetUvRect(texRect);
    }
    // An image without height has no ratio to give; the fitter keeps the one it has.
    if (engine::AspectRatioFitter* fitter = _profileAspectFitter.Get(); fitter && image && image->Height() > 0)
        fitter->SetAspectRatio(static_cast<float>(image->Width()) / static_cast<float>(image->Height()));
}

}  // namespace avatar
