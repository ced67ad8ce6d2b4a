/*
 * Looks up a collectible's texts afresh on each call and caches neither, so sorting code resolves
 * each name once beforehand.
 */
#include "session/data/DataCollectible.h"

namespace session {

std::string DataCollectible::GetItemDisplayName() const {
    std::string text = DisplayName.ToString();
    return text.empty() ? FallbackName : text;
}

std::string DataCollectible::GetItemDescription() const {
    std::string text = Description.ToString();
    return text.empty() ? FallbackDescription : text;
}

}  // namespace session
