#pragma once
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

// Full-target copies and material passes of the software renderer.
//
// Every blit covers the whole destination: each destination pixel centre u (0..1 on both axes)
// is sampled from the source (a Texture2D or a created RenderTexture) at u, bilinearly, and the
// result replaces the pixel. A null destination is the screen, which has no pixels headless: the
// blit is dropped with a warning. With a material, the source becomes its "_MainTex" and the
// material's shader decides the pass:
//  - "Hidden/Recording/BlitCopyDiscard" (a watermark stamp): u maps to the source coordinate
//    (u - 0.5) * ("_Scale".x, "_Scale".y) + 0.5 + ("_Scale".z, "_Scale".w); outside [0, 1] the
//    destination pixel is left unchanged, inside the source is blended over it by its alpha.
//  - any other shader: a copy tinted by the material's "_Color" when the shader declares it.
class Graphics {
public:
    static void Blit(Texture* source, RenderTexture* dest);
    static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);
    // Copies a whole texture into another of the same size (logged and ignored otherwise).
    static void CopyTexture(Texture* source, Texture* dest);
};

}  // namespace engine
