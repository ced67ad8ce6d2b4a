/*
 * Readies the heroine's fireball before the fight and throws it on each strike, doing nothing
 * without a heroine.
 */
#include "chapters/kingdom/KingdomGameplay.h"

#include "chapters/core/Nira.h"

namespace chapters {

void KingdomGameplay::PrepareNiraForFight(Nira& heroine) { heroine.SetupFireball(); }

void KingdomGameplay::StrikeDemon() {
    if (Nira* heroine = GetNira()) heroine->ExecuteFireball();
}

}  // namespace chapters
