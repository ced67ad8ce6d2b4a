#pragma once

namespace chapters {

// The health a demon's hit takes from the heroine, in every chapter; the Kingdom chapter's
// constants name this value.
inline constexpr int HealthDeduct = 1;

}  // namespace chapters
