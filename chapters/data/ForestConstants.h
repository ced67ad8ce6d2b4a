#pragma once

namespace chapters {

// The Forest chapter's collectible id, read below the chapter itself (the homepage shows no level
// on its tile; holding it unlocks the Lens).
struct ForestConstants {
    static constexpr const char* Id = "304160a5-b623-4f29-9da1-e8aaa1a08b6b";
};

}  // namespace chapters
