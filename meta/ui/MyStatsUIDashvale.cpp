/*
 * Sets Dashvale's own titles after the base call, which would otherwise overwrite them.
 */
#include "meta/ui/MyStatsUIDashvale.h"

namespace meta {

void MyStatsUIDashvale::Localize() {
    MyStatsUI_RF::Localize();
    SetTitles("DASHVALE_MYSTATS_LEADERBOARDTITLE", "dash vale ranking", "DASHVALE_MYSTATS_CHALLENGETITLE", "dash vale challenges");
}

}  // namespace meta
