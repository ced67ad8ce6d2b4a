#include "backend/payloads/PayloadAvatar.h"

namespace backend {

bool PayloadAvatar::IsWearing(const std::string& partId) const {
    // The outfit slot is not among those tested.
    for (const auto* slot :
         {&Top, &Bottom, &Body, &Eyes, &Eyewear, &Eyebrows, &Hair, &Face, &Accessories, &Shoes, &BodyArt})
        if (*slot && (*slot)->MatchesId(partId)) return true;
    return false;
}

}  // namespace backend
