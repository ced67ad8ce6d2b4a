/*
 * Puts Tumbra's titles in last, because the base call sets default ones.
 */
#include "meta/ui/MyStatsUITumbra.h"

namespace meta {

void MyStatsUITumbra::Localize() {
    MyStatsUI_RF::Localize();
    SetTitles("TUMBRA_MYSTATS_LEADERBOARDTITLE", "tumbra ranking", "TUMBRA_MYSTATS_CHALLENGETITLE", "tumbra challenges");
}

}  // namespace meta
