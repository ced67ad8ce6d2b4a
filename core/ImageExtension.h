#pragma once

namespace engine {
class Image;
}

namespace core {

struct ImageExtension {
    // The image's colour keeps red, green and blue and takes the alpha.
    static void SetAlpha(engine::Image* image, float alpha);
};

}  // namespace core
