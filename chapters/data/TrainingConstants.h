#pragma once

namespace chapters {

// The Training chapter's collectible id, read below the chapter itself (the homepage shows no
// level on its tile).
struct TrainingConstants {
    static constexpr const char* Id = "73ea5d02-acb4-451e-b86b-a8cf83e3a3e3";
};

}  // namespace chapters
