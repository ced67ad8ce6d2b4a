#pragma once

namespace location {

// The one wardrobe operation a location character needs; the chapter heroine's wardrobe
// implements it, so this framework never includes chapter code.
class IWardrobe {
public:
    virtual ~IWardrobe() = default;
    // Puts on the outfit of a chapter level (its index).
    virtual void SetChapterLevelWardrobe(int level) = 0;
};

}  // namespace location
