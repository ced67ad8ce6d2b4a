/*
 * Gives each localization term its own accessor, so callers name a text by a function the compiler
 * checks instead of by a string. An accessor hands the ScriptTerms constant of the same name to
 * LocalizationManager, which asks LocTranslations for the current language. No result is kept
 * between calls, so a string fetched earlier does not follow a language change and has to be
 * fetched again. The accessors share no state of their own and can be called in any order.
 */
#include "host/localization/ScriptLocalization.h"

#include "host/localization/LocalizationManager.h"
#include "host/localization/ScriptTerms.h"

namespace host {

// A term apart from PLUMORA_COLLECTION_ADVANCEDBIRDER, which is written without the last
// underscore. Changing the text of one leaves the other as it is.
std::string ScriptLocalization::ADVANCED_BIRDER() {
    return LocalizationManager::GetTranslation(ScriptTerms::ADVANCED_BIRDER);
}
// With no translation source installed, the call goes through LocalizationManager to
// LocTranslations, which returns the placeholder it was handed, "". A caller that shows the result
// directly then shows a blank, so an early call should be repeated once the translations refresh.
std::string ScriptLocalization::BACKYARD_BIRDER() {
    return LocalizationManager::GetTranslation(ScriptTerms::BACKYARD_BIRDER);
}
std::string ScriptLocalization::CHALLENGES_BANNER_BACK_BUTTON() {
    return LocalizationManager::GetTranslation(ScriptTerms::CHALLENGES_BANNER_BACK_BUTTON);
}
// The suffixes EARLYBIRD, EARTH, FOREST, MEADOW, PREDATOR and WATER come back under
// PLUMORA_LEADERBOARD_WINNER and PLUMORA_NOTIFICATION. Renaming one of them here means looking at
// all three families.
std::string ScriptLocalization::CHALLENGES_BANNER_EARLYBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::CHALLENGES_BANNER_EARLYBIRD);
}
std::string ScriptLocalization::CHALLENGES_BANNER_EARTH() {
    return LocalizationManager::GetTranslation(ScriptTerms::CHALLENGES_BANNER_EARTH);
}
std::string ScriptLocalization::CHALLENGES_BANNER_FOREST() {
    return LocalizationManager::GetTranslation(ScriptTerms::CHALLENGES_BANNER_FOREST);
}
std::string ScriptLocalization::CHALLENGES_BANNER_MEADOW() {
    return LocalizationManager::GetTranslation(ScriptTerms::CHALLENGES_BANNER_MEADOW);
}
std::string ScriptLocalization::CHALLENGES_BANNER_PREDATOR() {
    return LocalizationManager::GetTranslation(ScriptTerms::CHALLENGES_BANNER_PREDATOR);
}
// No values are passed along this path, so a marker such as "{0}" in the looked-up text is not
// filled in here. A caller with a value can use LocKeyLookup::AutoFormat: "{0} left" with the
// parameter "5" gives "5 left".
std::string ScriptLocalization::CHALLENGES_BANNER_TIMELEFT() {
    return LocalizationManager::GetTranslation(ScriptTerms::CHALLENGES_BANNER_TIMELEFT);
}
std::string ScriptLocalization::CHALLENGES_BANNER_TOCOLLECT() {
    return LocalizationManager::GetTranslation(ScriptTerms::CHALLENGES_BANNER_TOCOLLECT);
}
std::string ScriptLocalization::CHALLENGES_BANNER_WATER() {
    return LocalizationManager::GetTranslation(ScriptTerms::CHALLENGES_BANNER_WATER);
}
// The accessors here run in character-code order, where the underscore sorts after the capital
// letters. That is why DOWNLOADING_IMAGE stands before DOWNLOAD_QUEUED.
std::string ScriptLocalization::COLLECTIBLE_DOWNLOADING_IMAGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::COLLECTIBLE_DOWNLOADING_IMAGE);
}
std::string ScriptLocalization::COLLECTIBLE_DOWNLOAD_QUEUED() {
    return LocalizationManager::GetTranslation(ScriptTerms::COLLECTIBLE_DOWNLOAD_QUEUED);
}
// CHALLENGE_PROGRESS exists in this unprefixed family alone; the GORILLAS and PLUMORA versions of
// COLLECTIBLE_SUCCESS stop at MULTI, SINGLE and the two SUBSCRIPTION forms.
std::string ScriptLocalization::COLLECTIBLE_SUCCESS_CHALLENGE_PROGRESS() {
    return LocalizationManager::GetTranslation(ScriptTerms::COLLECTIBLE_SUCCESS_CHALLENGE_PROGRESS);
}
// No count is taken and no plural rule applied, so the caller decides between MULTI and SINGLE
// before calling.
std::string ScriptLocalization::COLLECTIBLE_SUCCESS_MULTI() {
    return LocalizationManager::GetTranslation(ScriptTerms::COLLECTIBLE_SUCCESS_MULTI);
}
std::string ScriptLocalization::COLLECTIBLE_SUCCESS_SINGLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::COLLECTIBLE_SUCCESS_SINGLE);
}
// The counterpart of SUBSCRIPTION_MULTI. Unlike the plain pair, the form for one has no SINGLE
// suffix.
std::string ScriptLocalization::COLLECTIBLE_SUCCESS_SUBSCRIPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::COLLECTIBLE_SUCCESS_SUBSCRIPTION);
}
std::string ScriptLocalization::COLLECTIBLE_SUCCESS_SUBSCRIPTION_MULTI() {
    return LocalizationManager::GetTranslation(ScriptTerms::COLLECTIBLE_SUCCESS_SUBSCRIPTION_MULTI);
}
// Returns the OFF text whatever the current setting is; the caller reads the state and picks
// between this and CORE_AR_ON.
std::string ScriptLocalization::CORE_AR_OFF() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_AR_OFF);
}
std::string ScriptLocalization::CORE_AR_ON() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_AR_ON);
}
// GORILLAMAPS_BINOCULAR_TUTORIAL is a separate term, so an edit to this text does not reach the
// other.
std::string ScriptLocalization::CORE_BINOCULAR_TUTORIAL() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_BINOCULAR_TUTORIAL);
}
// Fetches text and nothing more; checking or requesting the permission is left to the caller.
std::string ScriptLocalization::CORE_CAMERA_PERMISSIONS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_CAMERA_PERMISSIONS);
}
std::string ScriptLocalization::CORE_COINS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_COINS);
}
// Differs from the next accessor in its last word, APP against GAME. Both return a plain string,
// so the compiler cannot catch a mix-up.
std::string ScriptLocalization::CORE_CONNECTION_FAIL_RESTART_APP() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_CONNECTION_FAIL_RESTART_APP);
}
std::string ScriptLocalization::CORE_CONNECTION_FAIL_RESTART_GAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_CONNECTION_FAIL_RESTART_GAME);
}
// Not interchangeable with CORE_IMPULSEPURCHASE_TIMER_ENDS, which is looked up under its own term.
std::string ScriptLocalization::CORE_DEAL_ENDS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_DEAL_ENDS);
}
std::string ScriptLocalization::CORE_EMPTY_LOCAL_GAMES() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_EMPTY_LOCAL_GAMES);
}
std::string ScriptLocalization::CORE_ERROR_FAILED_DOWNLOAD() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_ERROR_FAILED_DOWNLOAD);
}
// Here IMPULSE_PURCHASE has an underscore, while the CORE_IMPULSEPURCHASE family has none. A text
// search for one spelling misses the other.
std::string ScriptLocalization::CORE_ERROR_IMPULSE_PURCHASE_DATA() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_ERROR_IMPULSE_PURCHASE_DATA);
}
// Several terms cover a shortage: this one, GORILLAMAPS_INSUFFICIENT_SPENDABLE in the singular,
// PLUMORA_INSUFFICIENT_FOOD_TOKEN and NIRA_INSUFFICIENT_RESOURCES. Each has its own table entry,
// and none falls back to another.
std::string ScriptLocalization::CORE_ERROR_INSUFFICIENT_SPENDABLES() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_ERROR_INSUFFICIENT_SPENDABLES);
}
std::string ScriptLocalization::CORE_ERROR_OOPS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_ERROR_OOPS);
}
std::string ScriptLocalization::CORE_EXIT() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_EXIT);
}
// The three exit prompts, GAME, REACTION and TO_MAP, are separate whole texts. None is put
// together from CORE_EXIT, so translating that word does not change them.
std::string ScriptLocalization::CORE_EXIT_GAME_PROMPT() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_EXIT_GAME_PROMPT);
}
std::string ScriptLocalization::CORE_EXIT_REACTION_PROMPT() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_EXIT_REACTION_PROMPT);
}
std::string ScriptLocalization::CORE_EXIT_TO_MAP_PROMPT() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_EXIT_TO_MAP_PROMPT);
}
// PLUMORA_BUTTON_GO and TELEPORT_MAPS_GO_BUTTON are looked up separately, so a translation added
// for this term does not cover those two.
std::string ScriptLocalization::CORE_GO() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_GO);
}
std::string ScriptLocalization::CORE_HELP_CENTER() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_HELP_CENTER);
}
// Gives the unit text without a number. CORE_MINUTES and CORE_SECONDS work alike, with one term
// per unit and no separate singular, so 1 and 5 get the same text from here.
std::string ScriptLocalization::CORE_HOURS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_HOURS);
}
// The exchange and purchase buttons share CORE terms, while the messages beside them are specific:
// NIRA_IMPULSEPURCHASE_EXCHANGE_MESSAGE and PLUMORA_IMPULSEPURCHASE_EXCHANGE_MESSAGE, and likewise
// for PURCHASE.
std::string ScriptLocalization::CORE_IMPULSEPURCHASE_EXCHANGE_BUTTON() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_IMPULSEPURCHASE_EXCHANGE_BUTTON);
}
std::string ScriptLocalization::CORE_IMPULSEPURCHASE_PURCHASE_BUTTON() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_IMPULSEPURCHASE_PURCHASE_BUTTON);
}
std::string ScriptLocalization::CORE_IMPULSEPURCHASE_TIMER_ENDS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_IMPULSEPURCHASE_TIMER_ENDS);
}
std::string ScriptLocalization::CORE_IMPULSEPURCHASE_TRANSACTION_COMPLETE() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_IMPULSEPURCHASE_TRANSACTION_COMPLETE);
}
std::string ScriptLocalization::CORE_INSUFFICIENT_RETURN_TO_MAP() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_INSUFFICIENT_RETURN_TO_MAP);
}
// MOVE and VIEW are two terms, so a screen with both sticks needs both calls.
std::string ScriptLocalization::CORE_JOYSTICK_MOVE() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_JOYSTICK_MOVE);
}
std::string ScriptLocalization::CORE_JOYSTICK_VIEW() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_JOYSTICK_VIEW);
}
std::string ScriptLocalization::CORE_KEYS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_KEYS);
}
// APP and DEVICE each have a message and a button term. A caller should take both from the same
// side, as nothing here ties the message to its button.
std::string ScriptLocalization::CORE_LOCATION_PERMISSIONS_APP() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_LOCATION_PERMISSIONS_APP);
}
std::string ScriptLocalization::CORE_LOCATION_PERMISSIONS_BUTTON_APP() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_LOCATION_PERMISSIONS_BUTTON_APP);
}
std::string ScriptLocalization::CORE_LOCATION_PERMISSIONS_BUTTON_DEVICE() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_LOCATION_PERMISSIONS_BUTTON_DEVICE);
}
std::string ScriptLocalization::CORE_LOCATION_PERMISSIONS_DEVICE() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_LOCATION_PERMISSIONS_DEVICE);
}
// Stands alone: SERVICES has a DEVICE form, but no APP form and no button term of its own.
std::string ScriptLocalization::CORE_LOCATION_SERVICES_DEVICE() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_LOCATION_SERVICES_DEVICE);
}
// NIRA_CORE_LOGIN_TO_ACCESS_MAPS is the prefixed variant. This accessor does not look for it, so
// the caller chooses between the two.
std::string ScriptLocalization::CORE_LOGIN_TO_ACCESS_MAPS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_LOGIN_TO_ACCESS_MAPS);
}
std::string ScriptLocalization::CORE_MARKET() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_MARKET);
}
std::string ScriptLocalization::CORE_MARKET_TUTORIAL() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_MARKET_TUTORIAL);
}
std::string ScriptLocalization::CORE_MINUTES() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_MINUTES);
}
std::string ScriptLocalization::CORE_NEW_GAMES_AVAILABLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_NEW_GAMES_AVAILABLE);
}
// A different term from CORE_NO_THANKS and IMPULSE_PURCHASE_NO, so a wording meant for a purchase
// dialog belongs there and not here.
std::string ScriptLocalization::CORE_NO() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_NO);
}
// The message and the SUBMIT variant are independent lookups; neither tests the connection.
std::string ScriptLocalization::CORE_NO_CONNECTION_MESSAGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_NO_CONNECTION_MESSAGE);
}
std::string ScriptLocalization::CORE_NO_CONNECTION_SUBMIT() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_NO_CONNECTION_SUBMIT);
}
std::string ScriptLocalization::CORE_NO_THANKS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_NO_THANKS);
}
std::string ScriptLocalization::CORE_OFFLINE_FEATURE_NOT_AVAILABLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_OFFLINE_FEATURE_NOT_AVAILABLE);
}
std::string ScriptLocalization::CORE_OFFLINE_GAME_DOWNLOADING() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_OFFLINE_GAME_DOWNLOADING);
}
std::string ScriptLocalization::CORE_OR() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_OR);
}
// Shorter than the terms built on the same words: PREVIEW_MODE_BADGE_SEQUENCE_TEXT and
// PREVIEW_MODE_TAP_ICON_TEXT have no CORE prefix.
std::string ScriptLocalization::CORE_PREVIEW_MODE() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_PREVIEW_MODE);
}
std::string ScriptLocalization::CORE_REFRESHING() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_REFRESHING);
}
std::string ScriptLocalization::CORE_RETRY() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_RETRY);
}
std::string ScriptLocalization::CORE_SECONDS() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_SECONDS);
}
std::string ScriptLocalization::CORE_SEND_DB_FAIL() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_SEND_DB_FAIL);
}
std::string ScriptLocalization::CORE_SUBMITTING() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_SUBMITTING);
}
std::string ScriptLocalization::CORE_TAP_GAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_TAP_GAME);
}
std::string ScriptLocalization::CORE_TEST() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_TEST);
}
// The SEARCH form after this one is a full term in its own right, not a suffix added to this text.
std::string ScriptLocalization::CORE_UNCOLLECTED_ITEM() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_UNCOLLECTED_ITEM);
}
std::string ScriptLocalization::CORE_UNCOLLECTED_ITEM_SEARCH() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_UNCOLLECTED_ITEM_SEARCH);
}
std::string ScriptLocalization::CORE_UNLOCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_UNLOCK);
}
// The partner of CORE_NO. The two are looked up independently, so a table holding one of them
// leaves the other button blank.
std::string ScriptLocalization::CORE_YES() {
    return LocalizationManager::GetTranslation(ScriptTerms::CORE_YES);
}
// Sorted by its own first word, so it sits away from ADVANCED_BIRDER and BACKYARD_BIRDER, the two
// related terms at the top.
std::string ScriptLocalization::EXPERT_BIRDER() {
    return LocalizationManager::GetTranslation(ScriptTerms::EXPERT_BIRDER);
}
// Three prefixes begin alike: GORILLA, GORILLAMAPS and GORILLAS. They are different terms, so the
// full prefix matters when searching or adding one.
std::string ScriptLocalization::GORILLA_ANOTHER_PLAYER() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_ANOTHER_PLAYER);
}
std::string ScriptLocalization::GORILLA_BAMBOO_IS_BUSY() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_BAMBOO_IS_BUSY);
}
std::string ScriptLocalization::GORILLA_BONUS_UNLOCKED() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_BONUS_UNLOCKED);
}
std::string ScriptLocalization::GORILLA_FIND_BABY() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_FIND_BABY);
}
// NIRA_GIFTBOX_MAPS and PLUMORA_GIFTBOX_MAPS are the matching terms under the other prefixes, and
// the caller picks the one it needs.
std::string ScriptLocalization::GORILLA_GIFTBOX_MAPS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_GIFTBOX_MAPS);
}
std::string ScriptLocalization::GORILLA_HOLD_BAMBOO() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_HOLD_BAMBOO);
}
// Its HUNGRY counterpart is spelled with two underscores after GORILLA and therefore sorts to the
// end of this group.
std::string ScriptLocalization::GORILLA_HUNGER_METER_FULL() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_HUNGER_METER_FULL);
}
std::string ScriptLocalization::GORILLA_RELEASE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_RELEASE);
}
std::string ScriptLocalization::GORILLA_TAP_TO_BREAK() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_TAP_TO_BREAK);
}
// BERRIES and TERMITES have whole texts of their own, so a translator can word each freely; no
// food name is inserted into a shared sentence.
std::string ScriptLocalization::GORILLA_TAP_TO_EAT_BERRIES() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_TAP_TO_EAT_BERRIES);
}
std::string ScriptLocalization::GORILLA_TAP_TO_EAT_TERMITES() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_TAP_TO_EAT_TERMITES);
}
std::string ScriptLocalization::GORILLA_VERY_HUNGRY() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA_VERY_HUNGRY);
}
// The double underscore belongs to the name in ScriptTerms as well as here, so callers have to
// write it too. GORILLA_HUNGER_METER_FULL has a single one.
std::string ScriptLocalization::GORILLA__HUNGER_METER_HUNGRY() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLA__HUNGER_METER_HUNGRY);
}
std::string ScriptLocalization::GORILLAMAPS_BINOCULAR_TUTORIAL() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_BINOCULAR_TUTORIAL);
}
// The three COLLECTED terms have PLUMORA counterparts, with one difference in name: TAP_JOURNAL
// here is TAP_BIRDBOOK there.
std::string ScriptLocalization::GORILLAMAPS_COLLECTED_HOW_TO_COLLECT_MORE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTED_HOW_TO_COLLECT_MORE);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTED_TAP_JOURNAL() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTED_TAP_JOURNAL);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTED_YOU_COLLECTED() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTED_YOU_COLLECTED);
}
// Starts twelve DESC and NAME pairs, one pair per collectible, with DESC first. A new collectible
// needs both terms, because nothing derives one from the other.
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_CATCH_LEAF_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_CATCH_LEAF_DESC);
}
// Looked up separately from the DESC term, so with one entry missing from the tables a caller gets
// a name with an empty description, or the reverse.
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_CATCH_LEAF_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_CATCH_LEAF_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_CHAMELEON_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_CHAMELEON_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_CHAMELEON_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_CHAMELEON_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_CHASE_BUTTERFLY_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_CHASE_BUTTERFLY_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_CHASE_BUTTERFLY_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_CHASE_BUTTERFLY_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_CHEST_BEAT_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_CHEST_BEAT_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_CHEST_BEAT_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_CHEST_BEAT_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_DEVOURING_TERMITES_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_DEVOURING_TERMITES_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_DEVOURING_TERMITES_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_DEVOURING_TERMITES_NAME);
}
// The 4S is part of the term's fixed name, not a number that is filled in.
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_EAT_ON_4S_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_EAT_ON_4S_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_EAT_ON_4S_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_EAT_ON_4S_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_FOREST_GROW_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_FOREST_GROW_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_FOREST_GROW_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_FOREST_GROW_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_JUMP_AND_PLAY_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_JUMP_AND_PLAY_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_JUMP_AND_PLAY_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_JUMP_AND_PLAY_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_LAY_AND_EAT_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_LAY_AND_EAT_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_LAY_AND_EAT_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_LAY_AND_EAT_NAME);
}
// The words are ordered as LEAF_EAT and LEAF_REACH here but as CATCH_LEAF further up, so the leaf
// entries do not all sort together.
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_LEAF_EAT_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_LEAF_EAT_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_LEAF_EAT_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_LEAF_EAT_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_LEAF_REACH_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_LEAF_REACH_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_LEAF_REACH_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_LEAF_REACH_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_ROLL_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_ROLL_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_COLLECTIBLE_ROLL_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_COLLECTIBLE_ROLL_NAME);
}
// PLUMORA_CONGRATULATIONS is the matching term, and the two texts can differ.
std::string ScriptLocalization::GORILLAMAPS_CONGRATULATIONS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_CONGRATULATIONS);
}
std::string ScriptLocalization::GORILLAMAPS_ENERGY_TOKEN_HEADER() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_ENERGY_TOKEN_HEADER);
}
std::string ScriptLocalization::GORILLAMAPS_ENJOY_PREVIEW() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_ENJOY_PREVIEW);
}
// FIND_MORE after this is a second text, not a longer form of this one. A caller that wants both
// makes two calls.
std::string ScriptLocalization::GORILLAMAPS_INSUFFICIENT_SPENDABLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_INSUFFICIENT_SPENDABLE);
}
std::string ScriptLocalization::GORILLAMAPS_INSUFFICIENT_SPENDABLE_FIND_MORE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_INSUFFICIENT_SPENDABLE_FIND_MORE);
}
// The matching title is under another prefix, GORILLAS_JOURNAL_TUTORIAL_TITLE. The PLUMORA
// birdbook keeps HERE and TITLE under one prefix.
std::string ScriptLocalization::GORILLAMAPS_JOURNAL_TUTORIAL_HERE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_JOURNAL_TUTORIAL_HERE);
}
// One of three DIRECTIONS texts, for COLLECTIBLE, SPENDABLE and WIN. The caller selects by
// accessor, as no kind is passed in.
std::string ScriptLocalization::GORILLAMAPS_MAP_COLLECTIBLE_DIRECTIONS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_MAP_COLLECTIBLE_DIRECTIONS);
}
std::string ScriptLocalization::GORILLAMAPS_MAP_SPENDABLE_DIRECTIONS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_MAP_SPENDABLE_DIRECTIONS);
}
std::string ScriptLocalization::GORILLAMAPS_MAP_WIN_DIRECTIONS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_MAP_WIN_DIRECTIONS);
}
// PLUMORA calls its version REWARDS_FIRST_BIRD_COLLECTED, so swapping the prefix alone does not
// lead to the counterpart.
std::string ScriptLocalization::GORILLAMAPS_REWARDS_FIRST_COLLECTIBLE_COLLECTED() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_REWARDS_FIRST_COLLECTIBLE_COLLECTED);
}
std::string ScriptLocalization::GORILLAMAPS_REWARDS_FIRST_VISIT_COMPLETE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_REWARDS_FIRST_VISIT_COMPLETE);
}
std::string ScriptLocalization::GORILLAMAPS_REWARDS_NEW_JOURNAL_ENTRY() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_REWARDS_NEW_JOURNAL_ENTRY);
}
// BERRIES is plural while TERMITE below is singular, and each has a DESC and a NAME. The names
// cannot be built from a food name by one rule.
std::string ScriptLocalization::GORILLAMAPS_SPENDABLE_BERRIES_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_SPENDABLE_BERRIES_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_SPENDABLE_BERRIES_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_SPENDABLE_BERRIES_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_SPENDABLE_TERMITE_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_SPENDABLE_TERMITE_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_SPENDABLE_TERMITE_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_SPENDABLE_TERMITE_NAME);
}
// The FREE form has no PLUMORA counterpart; there, PLUMORA_SWIPE_TOSS_TOKEN is the one term.
std::string ScriptLocalization::GORILLAMAPS_SWIPE_TOSS_FREE_TOKEN() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_SWIPE_TOSS_FREE_TOKEN);
}
std::string ScriptLocalization::GORILLAMAPS_SWIPE_TOSS_TOKEN() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_SWIPE_TOSS_TOKEN);
}
// TUTORIALS in the plural holds CHECKOUT and EXPEDITIONSUCCESS; the numbered panels use TUTORIAL
// in the singular.
std::string ScriptLocalization::GORILLAMAPS_TUTORIALS_CHECKOUT() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIALS_CHECKOUT);
}
std::string ScriptLocalization::GORILLAMAPS_TUTORIALS_EXPEDITIONSUCCESS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIALS_EXPEDITIONSUCCESS);
}
// The panels run from 1A to 4B, two per number, which makes eight. PLUMORA has the same eight, but
// NIRA has no 2B or 3B, so code that steps through panels cannot assume one shape for all three.
std::string ScriptLocalization::GORILLAMAPS_TUTORIAL_PANEL_1A() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIAL_PANEL_1A);
}
std::string ScriptLocalization::GORILLAMAPS_TUTORIAL_PANEL_1B() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIAL_PANEL_1B);
}
std::string ScriptLocalization::GORILLAMAPS_TUTORIAL_PANEL_2A() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIAL_PANEL_2A);
}
std::string ScriptLocalization::GORILLAMAPS_TUTORIAL_PANEL_2B() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIAL_PANEL_2B);
}
std::string ScriptLocalization::GORILLAMAPS_TUTORIAL_PANEL_3A() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIAL_PANEL_3A);
}
std::string ScriptLocalization::GORILLAMAPS_TUTORIAL_PANEL_3B() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIAL_PANEL_3B);
}
std::string ScriptLocalization::GORILLAMAPS_TUTORIAL_PANEL_4A() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIAL_PANEL_4A);
}
std::string ScriptLocalization::GORILLAMAPS_TUTORIAL_PANEL_4B() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_TUTORIAL_PANEL_4B);
}
// BAMBOOLAND, FOREST and GRASSLAND each have a DESC and a NAME, the same pairing as the
// collectibles.
std::string ScriptLocalization::GORILLAMAPS_WORLD_BAMBOOLAND_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_WORLD_BAMBOOLAND_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_WORLD_BAMBOOLAND_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_WORLD_BAMBOOLAND_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_WORLD_FOREST_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_WORLD_FOREST_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_WORLD_FOREST_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_WORLD_FOREST_NAME);
}
std::string ScriptLocalization::GORILLAMAPS_WORLD_GRASSLAND_DESC() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_WORLD_GRASSLAND_DESC);
}
std::string ScriptLocalization::GORILLAMAPS_WORLD_GRASSLAND_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAMAPS_WORLD_GRASSLAND_NAME);
}
// The count is fixed in the name. Terms exist for 4 and 5 here, so another count needs a new term
// and a new accessor.
std::string ScriptLocalization::GORILLAS_4_GORILLAS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_4_GORILLAS);
}
std::string ScriptLocalization::GORILLAS_5_GORILLAS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_5_GORILLAS);
}
// Shorter than ADVANCED_PRIMATOLOGIST, which follows as a separate term. Its announcement form is
// GORILLAS_NOW_ADVANCED.
std::string ScriptLocalization::GORILLAS_ADVANCED() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_ADVANCED);
}
std::string ScriptLocalization::GORILLAS_ADVANCED_PRIMATOLOGIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_ADVANCED_PRIMATOLOGIST);
}
std::string ScriptLocalization::GORILLAS_BACKYARD() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_BACKYARD);
}
std::string ScriptLocalization::GORILLAS_BAMBOO_BONANZA() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_BAMBOO_BONANZA);
}
std::string ScriptLocalization::GORILLAS_BERRY_BLAST() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_BERRY_BLAST);
}
// BAMBOO, BERRIES, GORILLA, GRASSLAND and TERMITES make up this family. The COLLECT terms further
// down overlap in subject but are looked up on their own.
std::string ScriptLocalization::GORILLAS_CHALLENGE_BAMBOO() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_CHALLENGE_BAMBOO);
}
std::string ScriptLocalization::GORILLAS_CHALLENGE_BERRIES() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_CHALLENGE_BERRIES);
}
std::string ScriptLocalization::GORILLAS_CHALLENGE_GORILLA() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_CHALLENGE_GORILLA);
}
std::string ScriptLocalization::GORILLAS_CHALLENGE_GRASSLAND() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_CHALLENGE_GRASSLAND);
}
std::string ScriptLocalization::GORILLAS_CHALLENGE_TERMITES() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_CHALLENGE_TERMITES);
}
// PLUMORA_CINEMATOGRAPHER has the same last word and a separate entry.
std::string ScriptLocalization::GORILLAS_CINEMATOGRAPHER() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_CINEMATOGRAPHER);
}
// COLLECTBERRIES, COLLECTGORILLAS and COLLECTTERMITES are written as one word, while
// COLLECT_BAMBOOECOSYSTEM takes an underscore and therefore sorts after them.
std::string ScriptLocalization::GORILLAS_COLLECTBERRIES() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_COLLECTBERRIES);
}
std::string ScriptLocalization::GORILLAS_COLLECTGORILLAS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_COLLECTGORILLAS);
}
// Repeats the four unprefixed COLLECTIBLE_SUCCESS forms under this prefix. An entry missing here
// gives "" and does not fall back to the unprefixed text.
std::string ScriptLocalization::GORILLAS_COLLECTIBLE_SUCCESS_MULTI() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_COLLECTIBLE_SUCCESS_MULTI);
}
std::string ScriptLocalization::GORILLAS_COLLECTIBLE_SUCCESS_SINGLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_COLLECTIBLE_SUCCESS_SINGLE);
}
std::string ScriptLocalization::GORILLAS_COLLECTIBLE_SUCCESS_SUBSCRIPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_COLLECTIBLE_SUCCESS_SUBSCRIPTION);
}
std::string ScriptLocalization::GORILLAS_COLLECTIBLE_SUCCESS_SUBSCRIPTION_MULTI() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_COLLECTIBLE_SUCCESS_SUBSCRIPTION_MULTI);
}
std::string ScriptLocalization::GORILLAS_COLLECTTERMITES() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_COLLECTTERMITES);
}
std::string ScriptLocalization::GORILLAS_COLLECT_BAMBOOECOSYSTEM() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_COLLECT_BAMBOOECOSYSTEM);
}
std::string ScriptLocalization::GORILLAS_D() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_D);
}
std::string ScriptLocalization::GORILLAS_EXPERT() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_EXPERT);
}
// The conservationist terms go by JR, SR and EXPERT, the primatologist terms by JR, ADVANCED and
// EXPERT. The middle word differs, so the one set cannot be had from the other by swapping the
// last word.
std::string ScriptLocalization::GORILLAS_EXPERT_CONSERVATIONIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_EXPERT_CONSERVATIONIST);
}
std::string ScriptLocalization::GORILLAS_EXPERT_PRIMATOLOGIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_EXPERT_PRIMATOLOGIST);
}
std::string ScriptLocalization::GORILLAS_EXPLORER() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_EXPLORER);
}
// Distinct from GORILLAMAPS_INSUFFICIENT_SPENDABLE_FIND_MORE, which ends in the same two words.
std::string ScriptLocalization::GORILLAS_FIND_MORE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_FIND_MORE);
}
std::string ScriptLocalization::GORILLAS_FOODSYSTEMS() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_FOODSYSTEMS);
}
// The weekday terms have underscores under this prefix and none under PLUMORA: compare
// FOREST_FRIDAY with PLUMORA_FORESTFRIDAY, and WATER_WEDNESDAY with PLUMORA_WATERWEDNESDAY.
std::string ScriptLocalization::GORILLAS_FOREST_FRIDAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_FOREST_FRIDAY);
}
std::string ScriptLocalization::GORILLAS_GRASSLAND() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_GRASSLAND);
}
std::string ScriptLocalization::GORILLAS_I() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_I);
}
std::string ScriptLocalization::GORILLAS_JOURNAL_TUTORIAL_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_JOURNAL_TUTORIAL_TITLE);
}
std::string ScriptLocalization::GORILLAS_JR_CONSERVATIONIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_JR_CONSERVATIONIST);
}
std::string ScriptLocalization::GORILLAS_JR_PRIMATOLOGIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_JR_PRIMATOLOGIST);
}
std::string ScriptLocalization::GORILLAS_LIMITED_CHALLENGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_LIMITED_CHALLENGE);
}
std::string ScriptLocalization::GORILLAS_LOVE_BERRIES() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_LOVE_BERRIES);
}
// PLUMORA has a Monday term too, but on another subject, MEADOWMONDAY, so the two are not versions
// of one text.
std::string ScriptLocalization::GORILLAS_MOUNTAIN_GORILLA_MONDAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_MOUNTAIN_GORILLA_MONDAY);
}
// Each of the five NOW terms has a plain term with the same ending, for example GORILLAS_ADVANCED.
// The reverse does not hold: GORILLAS_EXPERT has no NOW form.
std::string ScriptLocalization::GORILLAS_NOW_ADVANCED() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_NOW_ADVANCED);
}
std::string ScriptLocalization::GORILLAS_NOW_BACKYARD() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_NOW_BACKYARD);
}
std::string ScriptLocalization::GORILLAS_NOW_EXPERT_PRIMATOLOGIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_NOW_EXPERT_PRIMATOLOGIST);
}
std::string ScriptLocalization::GORILLAS_NOW_EXPLORER() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_NOW_EXPLORER);
}
std::string ScriptLocalization::GORILLAS_NOW_SILVERBACK() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_NOW_SILVERBACK);
}
// Despite NO in the name this is an ordinary lookup, and the result is whatever the tables hold.
// Callers should not take it to be empty.
std::string ScriptLocalization::GORILLAS_NO_ALERT_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_NO_ALERT_TEXT);
}
std::string ScriptLocalization::GORILLAS_NO_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_NO_TEXT);
}
std::string ScriptLocalization::GORILLAS_O() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_O);
}
std::string ScriptLocalization::GORILLAS_PLAY_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_PLAY_TEXT);
}
// One of three terms with this ending, next to the PLUMORA one and the unprefixed one. A wording
// change meant for every preview has to be made in all three.
std::string ScriptLocalization::GORILLAS_PREVIEW_MODE_BADGE_SEQUENCE_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_PREVIEW_MODE_BADGE_SEQUENCE_TEXT);
}
std::string ScriptLocalization::GORILLAS_S() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_S);
}
std::string ScriptLocalization::GORILLAS_SILVERBACK() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_SILVERBACK);
}
std::string ScriptLocalization::GORILLAS_SNACKTIME() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_SNACKTIME);
}
std::string ScriptLocalization::GORILLAS_SR_CONSERVATIONIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_SR_CONSERVATIONIST);
}
// No PLUMORA term matches this weekday, unlike Wednesday and Friday.
std::string ScriptLocalization::GORILLAS_TERMITE_TUESDAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_TERMITE_TUESDAY);
}
std::string ScriptLocalization::GORILLAS_TROOP() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_TROOP);
}
std::string ScriptLocalization::GORILLAS_UNEARNED_LOOK() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_UNEARNED_LOOK);
}
std::string ScriptLocalization::GORILLAS_V() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_V);
}
std::string ScriptLocalization::GORILLAS_VIDEO_BADGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_VIDEO_BADGE);
}
// PLUMORA_VIDEO_SUCCESSFUL is the counterpart, while GORILLAS_VIDEO_BADGE before this has none
// under that prefix.
std::string ScriptLocalization::GORILLAS_VIDEO_SUCCESSFUL() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_VIDEO_SUCCESSFUL);
}
std::string ScriptLocalization::GORILLAS_WATER_WEDNESDAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::GORILLAS_WATER_WEDNESDAY);
}
// Filed under its first word, apart from the CORE_IMPULSEPURCHASE buttons.
// NIRA_IMPULSE_POTIONS_PURCHASE_NO is a different term.
std::string ScriptLocalization::IMPULSE_PURCHASE_NO() {
    return LocalizationManager::GetTranslation(ScriptTerms::IMPULSE_PURCHASE_NO);
}
std::string ScriptLocalization::JOURNAL_RECORD_HOLD() {
    return LocalizationManager::GetTranslation(ScriptTerms::JOURNAL_RECORD_HOLD);
}
// REACTION_NEXT is a separate term, so the two steps can be worded differently.
std::string ScriptLocalization::JOURNAL_RECORD_NEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::JOURNAL_RECORD_NEXT);
}
std::string ScriptLocalization::JOURNAL_RECORD_UNDO() {
    return LocalizationManager::GetTranslation(ScriptTerms::JOURNAL_RECORD_UNDO);
}
// Written in mixed case, unlike the other accessors, and C++ tells the cases apart. It translates
// the term named Key and has nothing to do with LocKeyLookup::Key or LocString::Key, which return
// a stored key untranslated.
std::string ScriptLocalization::Key() {
    return LocalizationManager::GetTranslation(ScriptTerms::Key);
}
std::string ScriptLocalization::MAPS_RECENTER() {
    return LocalizationManager::GetTranslation(ScriptTerms::MAPS_RECENTER);
}
std::string ScriptLocalization::MAPS_SHARED_COLLECTION_TUTORIAL_TAP() {
    return LocalizationManager::GetTranslation(ScriptTerms::MAPS_SHARED_COLLECTION_TUTORIAL_TAP);
}
// The prefix is MAPSVIEW as one word, so a search for "MAPS_" passes this accessor by.
std::string ScriptLocalization::MAPSVIEW_UNSUPPORTEDAPPVERSION() {
    return LocalizationManager::GetTranslation(ScriptTerms::MAPSVIEW_UNSUPPORTEDAPPVERSION);
}
// NIRA has the TITLE and TUTORIAL_TITLE of the birdbook. The TUTORIAL_HERE text exists under
// PLUMORA and not here.
std::string ScriptLocalization::NIRA_BIRDBOOK_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_BIRDBOOK_TITLE);
}
std::string ScriptLocalization::NIRA_BIRDBOOK_TUTORIAL_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_BIRDBOOK_TUTORIAL_TITLE);
}
std::string ScriptLocalization::NIRA_CHAPTER_LEVEL_UP() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_CHAPTER_LEVEL_UP);
}
// The comic pages are separate functions, so a caller cannot compute a page number and has to map
// each page to its accessor. BRIDGE, FOREST, FORTUNE and GOLDENCIRCLE have three pages and KINGDOM
// has four.
std::string ScriptLocalization::NIRA_COMIC_BRIDGE_PAGE_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_BRIDGE_PAGE_1);
}
std::string ScriptLocalization::NIRA_COMIC_BRIDGE_PAGE_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_BRIDGE_PAGE_2);
}
std::string ScriptLocalization::NIRA_COMIC_BRIDGE_PAGE_3() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_BRIDGE_PAGE_3);
}
std::string ScriptLocalization::NIRA_COMIC_FOREST_PAGE_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_FOREST_PAGE_1);
}
std::string ScriptLocalization::NIRA_COMIC_FOREST_PAGE_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_FOREST_PAGE_2);
}
std::string ScriptLocalization::NIRA_COMIC_FOREST_PAGE_3() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_FOREST_PAGE_3);
}
std::string ScriptLocalization::NIRA_COMIC_FORTUNE_PAGE_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_FORTUNE_PAGE_1);
}
std::string ScriptLocalization::NIRA_COMIC_FORTUNE_PAGE_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_FORTUNE_PAGE_2);
}
std::string ScriptLocalization::NIRA_COMIC_FORTUNE_PAGE_3() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_FORTUNE_PAGE_3);
}
// GOLDENCIRCLE is one word in the comic terms but GOLDEN_CIRCLE in the NIRA_MESSAGE terms, so
// finding all texts of this part takes two searches.
std::string ScriptLocalization::NIRA_COMIC_GOLDENCIRCLE_PAGE_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_GOLDENCIRCLE_PAGE_1);
}
std::string ScriptLocalization::NIRA_COMIC_GOLDENCIRCLE_PAGE_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_GOLDENCIRCLE_PAGE_2);
}
std::string ScriptLocalization::NIRA_COMIC_GOLDENCIRCLE_PAGE_3() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_GOLDENCIRCLE_PAGE_3);
}
std::string ScriptLocalization::NIRA_COMIC_KINGDOM_PAGE_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_KINGDOM_PAGE_1);
}
std::string ScriptLocalization::NIRA_COMIC_KINGDOM_PAGE_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_KINGDOM_PAGE_2);
}
std::string ScriptLocalization::NIRA_COMIC_KINGDOM_PAGE_3() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_KINGDOM_PAGE_3);
}
// The fourth page is found in this comic alone. Code that assumes three pages for each comic would
// leave it out.
std::string ScriptLocalization::NIRA_COMIC_KINGDOM_PAGE_4() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_COMIC_KINGDOM_PAGE_4);
}
// The CORE in the middle is part of the name. This is the NIRA variant of
// CORE_LOGIN_TO_ACCESS_MAPS, and neither stands in for the other.
std::string ScriptLocalization::NIRA_CORE_LOGIN_TO_ACCESS_MAPS() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_CORE_LOGIN_TO_ACCESS_MAPS);
}
// The forest lines use FOREST and DIALOG in their names, not the NIRA_MESSAGE pattern of bridge,
// golden circle and kingdom. GAMEPLAY has MK1, MK2, S1 and S2.
std::string ScriptLocalization::NIRA_FOREST_GAMEPLAY_DIALOG_MK1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_GAMEPLAY_DIALOG_MK1);
}
std::string ScriptLocalization::NIRA_FOREST_GAMEPLAY_DIALOG_MK2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_GAMEPLAY_DIALOG_MK2);
}
std::string ScriptLocalization::NIRA_FOREST_GAMEPLAY_DIALOG_S1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_GAMEPLAY_DIALOG_S1);
}
std::string ScriptLocalization::NIRA_FOREST_GAMEPLAY_DIALOG_S2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_GAMEPLAY_DIALOG_S2);
}
// INSTRUCTION has an S line and no MK lines, so a caller walking through the dialog stages cannot
// expect the same set at each one.
std::string ScriptLocalization::NIRA_FOREST_INSTRUCTION_DIALOG_S() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_INSTRUCTION_DIALOG_S);
}
// INTRO and OUTRO share one shape: MK1, MK2 and a single S without a number, where GAMEPLAY
// numbers its S lines.
std::string ScriptLocalization::NIRA_FOREST_INTRO_DIALOG_MK1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_INTRO_DIALOG_MK1);
}
std::string ScriptLocalization::NIRA_FOREST_INTRO_DIALOG_MK2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_INTRO_DIALOG_MK2);
}
std::string ScriptLocalization::NIRA_FOREST_INTRO_DIALOG_S() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_INTRO_DIALOG_S);
}
std::string ScriptLocalization::NIRA_FOREST_OUTRO_DIALOG_MK1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_OUTRO_DIALOG_MK1);
}
std::string ScriptLocalization::NIRA_FOREST_OUTRO_DIALOG_MK2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_OUTRO_DIALOG_MK2);
}
std::string ScriptLocalization::NIRA_FOREST_OUTRO_DIALOG_S() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_FOREST_OUTRO_DIALOG_S);
}
std::string ScriptLocalization::NIRA_GIFTBOX_MAPS() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_GIFTBOX_MAPS);
}
std::string ScriptLocalization::NIRA_HEROS_NAME() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_HEROS_NAME);
}
// Goes with the shared CORE_IMPULSEPURCHASE_EXCHANGE_BUTTON. The message is NIRA's own, the button
// is not.
std::string ScriptLocalization::NIRA_IMPULSEPURCHASE_EXCHANGE_MESSAGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_IMPULSEPURCHASE_EXCHANGE_MESSAGE);
}
std::string ScriptLocalization::NIRA_IMPULSEPURCHASE_PURCHASE_MESSAGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_IMPULSEPURCHASE_PURCHASE_MESSAGE);
}
// The IMPULSE terms from here on have no PURCHASE joined to the first word, so they form a group
// apart from NIRA_IMPULSEPURCHASE.
std::string ScriptLocalization::NIRA_IMPULSE_1_STEP_USE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_IMPULSE_1_STEP_USE);
}
std::string ScriptLocalization::NIRA_IMPULSE_HEALTH_POTION_MESSAGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_IMPULSE_HEALTH_POTION_MESSAGE);
}
std::string ScriptLocalization::NIRA_IMPULSE_OUT_OF_HEALTH() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_IMPULSE_OUT_OF_HEALTH);
}
std::string ScriptLocalization::NIRA_IMPULSE_POTIONS_PURCHASE_NO() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_IMPULSE_POTIONS_PURCHASE_NO);
}
// LEFT and RIGHT are separate terms, and PLUMORA has the same pair. The caller must match the
// caption to the pack it puts on that side.
std::string ScriptLocalization::NIRA_INSUFFICIENT_LEFT_PACK_CAPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_INSUFFICIENT_LEFT_PACK_CAPTION);
}
std::string ScriptLocalization::NIRA_INSUFFICIENT_RESOURCES() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_INSUFFICIENT_RESOURCES);
}
std::string ScriptLocalization::NIRA_INSUFFICIENT_RIGHT_PACK_CAPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_INSUFFICIENT_RIGHT_PACK_CAPTION);
}
// Supplies no chapter number. If the text has a marker for one, the caller fills it in after the
// lookup.
std::string ScriptLocalization::NIRA_JOURNAL_BUTTON_CHAPTER_NUMBER() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_JOURNAL_BUTTON_CHAPTER_NUMBER);
}
// The general losing text; bridge, golden circle and kingdom also have their own LOSE messages.
// The same holds for NIRA_WIN.
std::string ScriptLocalization::NIRA_LOSE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_LOSE);
}
// The bridge, golden circle and kingdom messages share one set of seven: two FAILING, two
// SUCCEEDING, INTRO, LOSE and WIN. The 1 and 2 are variants or steps the caller selects; nothing
// here alternates between them.
std::string ScriptLocalization::NIRA_MESSAGE_BRIDGE_INGAME_FAILING_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_BRIDGE_INGAME_FAILING_1);
}
std::string ScriptLocalization::NIRA_MESSAGE_BRIDGE_INGAME_FAILING_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_BRIDGE_INGAME_FAILING_2);
}
std::string ScriptLocalization::NIRA_MESSAGE_BRIDGE_INGAME_SUCCEEDING_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_BRIDGE_INGAME_SUCCEEDING_1);
}
std::string ScriptLocalization::NIRA_MESSAGE_BRIDGE_INGAME_SUCCEEDING_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_BRIDGE_INGAME_SUCCEEDING_2);
}
std::string ScriptLocalization::NIRA_MESSAGE_BRIDGE_INTRO() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_BRIDGE_INTRO);
}
std::string ScriptLocalization::NIRA_MESSAGE_BRIDGE_LOSE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_BRIDGE_LOSE);
}
std::string ScriptLocalization::NIRA_MESSAGE_BRIDGE_WIN() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_BRIDGE_WIN);
}
std::string ScriptLocalization::NIRA_MESSAGE_GOLDEN_CIRCLE_INGAME_FAILING_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_GOLDEN_CIRCLE_INGAME_FAILING_1);
}
std::string ScriptLocalization::NIRA_MESSAGE_GOLDEN_CIRCLE_INGAME_FAILING_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_GOLDEN_CIRCLE_INGAME_FAILING_2);
}
std::string ScriptLocalization::NIRA_MESSAGE_GOLDEN_CIRCLE_INGAME_SUCCEEDING_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_GOLDEN_CIRCLE_INGAME_SUCCEEDING_1);
}
std::string ScriptLocalization::NIRA_MESSAGE_GOLDEN_CIRCLE_INGAME_SUCCEEDING_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_GOLDEN_CIRCLE_INGAME_SUCCEEDING_2);
}
std::string ScriptLocalization::NIRA_MESSAGE_GOLDEN_CIRCLE_INTRO() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_GOLDEN_CIRCLE_INTRO);
}
std::string ScriptLocalization::NIRA_MESSAGE_GOLDEN_CIRCLE_LOSE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_GOLDEN_CIRCLE_LOSE);
}
std::string ScriptLocalization::NIRA_MESSAGE_GOLDEN_CIRCLE_WIN() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_GOLDEN_CIRCLE_WIN);
}
std::string ScriptLocalization::NIRA_MESSAGE_KINGDOM_INGAME_FAILING_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_KINGDOM_INGAME_FAILING_1);
}
std::string ScriptLocalization::NIRA_MESSAGE_KINGDOM_INGAME_FAILING_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_KINGDOM_INGAME_FAILING_2);
}
std::string ScriptLocalization::NIRA_MESSAGE_KINGDOM_INGAME_SUCCEEDING_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_KINGDOM_INGAME_SUCCEEDING_1);
}
std::string ScriptLocalization::NIRA_MESSAGE_KINGDOM_INGAME_SUCCEEDING_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_KINGDOM_INGAME_SUCCEEDING_2);
}
std::string ScriptLocalization::NIRA_MESSAGE_KINGDOM_INTRO() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_KINGDOM_INTRO);
}
std::string ScriptLocalization::NIRA_MESSAGE_KINGDOM_LOSE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_KINGDOM_LOSE);
}
std::string ScriptLocalization::NIRA_MESSAGE_KINGDOM_WIN() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_KINGDOM_WIN);
}
// Training departs from the set of seven: it has three INTRO texts, six TUTORIAL texts and a
// TUTORIAL_WIN, and no LOSE term.
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_INTRO_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_INTRO_1);
}
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_INTRO_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_INTRO_2);
}
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_INTRO_3() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_INTRO_3);
}
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_TUTORIAL_1() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_TUTORIAL_1);
}
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_TUTORIAL_2() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_TUTORIAL_2);
}
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_TUTORIAL_3() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_TUTORIAL_3);
}
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_TUTORIAL_4() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_TUTORIAL_4);
}
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_TUTORIAL_5() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_TUTORIAL_5);
}
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_TUTORIAL_6() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_TUTORIAL_6);
}
// Ends in WIN instead of a number, so a loop over the numbered tutorial texts stops at 6 and this
// one has to be asked for by itself.
std::string ScriptLocalization::NIRA_MESSAGE_TRAINING_TUTORIAL_WIN() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_MESSAGE_TRAINING_TUTORIAL_WIN);
}
std::string ScriptLocalization::NIRA_POPUP_DISMISS() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_POPUP_DISMISS);
}
// Levels 1 to 7 each have a TEXT and a TITLE, in that order. An eighth level needs both terms in
// ScriptTerms as well as two accessors here.
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL1_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL1_TEXT);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL1_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL1_TITLE);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL2_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL2_TEXT);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL2_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL2_TITLE);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL3_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL3_TEXT);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL3_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL3_TITLE);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL4_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL4_TEXT);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL4_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL4_TITLE);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL5_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL5_TEXT);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL5_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL5_TITLE);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL6_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL6_TEXT);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL6_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL6_TITLE);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL7_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL7_TEXT);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LEVEL7_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LEVEL7_TITLE);
}
std::string ScriptLocalization::NIRA_TUTORIAL_LOOK_AROUND_TO_FIND() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_LOOK_AROUND_TO_FIND);
}
// Panels 1 and 4 have A and B, panels 2 and 3 have A alone, six in all. A caller must not ask for
// a B on every panel.
std::string ScriptLocalization::NIRA_TUTORIAL_PANEL_1A() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_PANEL_1A);
}
std::string ScriptLocalization::NIRA_TUTORIAL_PANEL_1B() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_PANEL_1B);
}
std::string ScriptLocalization::NIRA_TUTORIAL_PANEL_2A() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_PANEL_2A);
}
std::string ScriptLocalization::NIRA_TUTORIAL_PANEL_3A() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_PANEL_3A);
}
std::string ScriptLocalization::NIRA_TUTORIAL_PANEL_4A() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_PANEL_4A);
}
std::string ScriptLocalization::NIRA_TUTORIAL_PANEL_4B() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_PANEL_4B);
}
// DISMISS, HOLD, SWIPE_TO_CHOOSE and TAP sort by name here, so their order in the code says
// nothing about the order in which a tutorial shows them.
std::string ScriptLocalization::NIRA_TUTORIAL_SPENDABLES_DISMISS() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_SPENDABLES_DISMISS);
}
std::string ScriptLocalization::NIRA_TUTORIAL_SPENDABLES_HOLD() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_SPENDABLES_HOLD);
}
std::string ScriptLocalization::NIRA_TUTORIAL_SPENDABLES_SWIPE_TO_CHOOSE() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_SPENDABLES_SWIPE_TO_CHOOSE);
}
std::string ScriptLocalization::NIRA_TUTORIAL_SPENDABLES_TAP() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_TUTORIAL_SPENDABLES_TAP);
}
std::string ScriptLocalization::NIRA_WIN() {
    return LocalizationManager::GetTranslation(ScriptTerms::NIRA_WIN);
}
// PLUMORA comes last in this name, so the accessor sorts away from the group that starts with that
// word.
std::string ScriptLocalization::PLAY_PLUMORA() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLAY_PLUMORA);
}
// PLUMORA_PLAYABLE_LOCATION_WALK is the related term with a prefix; this one has none.
std::string ScriptLocalization::PLAYABLE_LOCATION_BIRD_STILL_DOWNLOADING_ERROR() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLAYABLE_LOCATION_BIRD_STILL_DOWNLOADING_ERROR);
}
std::string ScriptLocalization::PLUMORA_ACCEPT_TERMS_OF_SERVICE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_ACCEPT_TERMS_OF_SERVICE);
}
// The rank comes before the field of work, so the ADVANCED, EXPERT and junior forms are spread
// through this group. The ranger and scientist use JR for the lowest rank, while the grassland
// manager spells out JUNIOR.
std::string ScriptLocalization::PLUMORA_ADVANCEDFORESTRANGER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_ADVANCEDFORESTRANGER);
}
std::string ScriptLocalization::PLUMORA_ADVANCEDGRASSLANDMANAGER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_ADVANCEDGRASSLANDMANAGER);
}
std::string ScriptLocalization::PLUMORA_ADVANCEDWETLANDSCIENTIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_ADVANCEDWETLANDSCIENTIST);
}
// The thirty plain creature terms are written without inner underscores, while the BIRDCARD and
// BIRDFACT terms separate the words. AMERICANGOLDFINCH here is BIRDCARD_AMERICAN_GOLDFINCH there.
std::string ScriptLocalization::PLUMORA_AMERICANGOLDFINCH() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_AMERICANGOLDFINCH);
}
// Has a BIRDFACT term but no BIRDCARD term, so a caller that wants a longer text for a bird has to
// know which family holds it.
std::string ScriptLocalization::PLUMORA_AMERICANROBIN() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_AMERICANROBIN);
}
// Its card is named PLUMORA_BIRDCARD_PELICAN, so removing underscores from the card name does not
// lead back to this term.
std::string ScriptLocalization::PLUMORA_AMERICANWHITEPELICAN() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_AMERICANWHITEPELICAN);
}
std::string ScriptLocalization::PLUMORA_ANNASHUMMINGBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_ANNASHUMMINGBIRD);
}
std::string ScriptLocalization::PLUMORA_ATLANTICPUFFIN() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_ATLANTICPUFFIN);
}
// The BADGES names mix styles, with PLAY_TEXT and TIME_TEXT beside YOURCHALLENGE, so each must be
// copied as it is written.
std::string ScriptLocalization::PLUMORA_BADGES_PLAY_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BADGES_PLAY_TEXT);
}
std::string ScriptLocalization::PLUMORA_BADGES_TIME_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BADGES_TIME_TEXT);
}
std::string ScriptLocalization::PLUMORA_BADGES_YOURCHALLENGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BADGES_YOURCHALLENGE);
}
std::string ScriptLocalization::PLUMORA_BALDEAGLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BALDEAGLE);
}
std::string ScriptLocalization::PLUMORA_BARNOWL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BARNOWL);
}
std::string ScriptLocalization::PLUMORA_BARNSWALLOW() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BARNSWALLOW);
}
std::string ScriptLocalization::PLUMORA_BARREDOWL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BARREDOWL);
}
// With TUTORIAL_HERE and TUTORIAL_TITLE this makes three birdbook texts; NIRA has the two titles.
std::string ScriptLocalization::PLUMORA_BIRDBOOK_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDBOOK_TITLE);
}
std::string ScriptLocalization::PLUMORA_BIRDBOOK_TUTORIAL_HERE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDBOOK_TUTORIAL_HERE);
}
std::string ScriptLocalization::PLUMORA_BIRDBOOK_TUTORIAL_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDBOOK_TUTORIAL_TITLE);
}
// Starts 23 BIRDCARD terms. Together with the 11 BIRDFACT terms they cover the thirty plain names,
// with four birds in both families.
std::string ScriptLocalization::PLUMORA_BIRDCARD_AMERICAN_GOLDFINCH() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_AMERICAN_GOLDFINCH);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_ATLANTIC_PUFFIN() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_ATLANTIC_PUFFIN);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_BARN_OWL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_BARN_OWL);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_BARN_SWALLOW() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_BARN_SWALLOW);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_BARRED_OWL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_BARRED_OWL);
}
// Its plain counterpart is PLUMORA_CNYRAT. It is a card like the others, so code that goes through
// the cards will meet it.
std::string ScriptLocalization::PLUMORA_BIRDCARD_CNY_RAT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_CNY_RAT);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_COOPERS_HAWK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_COOPERS_HAWK);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_EASTERN_BLUEBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_EASTERN_BLUEBIRD);
}
// In both families: a BIRDFACT term with the same ending exists, as it does for the mallard duck,
// the red-tailed hawk and the scissor-tailed flycatcher. The two texts are looked up separately.
std::string ScriptLocalization::PLUMORA_BIRDCARD_EASTERN_SCREECH_OWL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_EASTERN_SCREECH_OWL);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_FERRUGINOUS_HAWK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_FERRUGINOUS_HAWK);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_HOODED_WARBLER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_HOODED_WARBLER);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_HOUSE_FINCH() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_HOUSE_FINCH);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_LILAC_BREASTED_ROLLER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_LILAC_BREASTED_ROLLER);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_MALLARD_DUCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_MALLARD_DUCK);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_MANDARIN_DUCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_MANDARIN_DUCK);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_PAINTED_BUNTING() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_PAINTED_BUNTING);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_PEACOCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_PEACOCK);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_PELICAN() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_PELICAN);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_PROTHONOTARY_WARBLER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_PROTHONOTARY_WARBLER);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_RED_TAILED_HAWK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_RED_TAILED_HAWK);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_ROSEATE_SPOONBILL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_ROSEATE_SPOONBILL);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_RUBY_THROATED_HUMMINGBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_RUBY_THROATED_HUMMINGBIRD);
}
std::string ScriptLocalization::PLUMORA_BIRDCARD_SCISSOR_TAILED_FLYCATCHER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDCARD_SCISSOR_TAILED_FLYCATCHER);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_AMERICAN_ROBIN() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_AMERICAN_ROBIN);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_ANNAS_HUMMINGBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_ANNAS_HUMMINGBIRD);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_BALD_EAGLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_BALD_EAGLE);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_CERULEAN_WARBLER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_CERULEAN_WARBLER);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_COMMON_YELLOWTHROAT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_COMMON_YELLOWTHROAT);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_EASTERN_SCREECH_OWL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_EASTERN_SCREECH_OWL);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_MALLARD_DUCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_MALLARD_DUCK);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_RED_TAILED_HAWK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_RED_TAILED_HAWK);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_SCISSOR_TAILED_FLYCATCHER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_SCISSOR_TAILED_FLYCATCHER);
}
// The plain name is PLUMORA_TURKEY, without WILD, so this pair cannot be matched by removing
// underscores.
std::string ScriptLocalization::PLUMORA_BIRDFACT_WILD_TURKEY() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_WILD_TURKEY);
}
std::string ScriptLocalization::PLUMORA_BIRDFACT_WOOD_DUCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDFACT_WOOD_DUCK);
}
std::string ScriptLocalization::PLUMORA_BIRDS_NEAR_YOU() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BIRDS_NEAR_YOU);
}
std::string ScriptLocalization::PLUMORA_BUTTON_GO() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BUTTON_GO);
}
// PLUMORA_WARNING_DRIVING_OK is a different term, so changing this text leaves the driving
// warning's button alone.
std::string ScriptLocalization::PLUMORA_BUTTON_OK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_BUTTON_OK);
}
std::string ScriptLocalization::PLUMORA_CERULEANWARBLER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_CERULEANWARBLER);
}
// The endings BIRDS, FOREST, PREDATOR, SAVANNAH and WATER match the CHALLENGES_BANNER names in
// three cases, FOREST, PREDATOR and WATER. The rest need an explicit mapping.
std::string ScriptLocalization::PLUMORA_CHALLENGETEXT_BIRDS() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_CHALLENGETEXT_BIRDS);
}
std::string ScriptLocalization::PLUMORA_CHALLENGETEXT_FOREST() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_CHALLENGETEXT_FOREST);
}
std::string ScriptLocalization::PLUMORA_CHALLENGETEXT_PREDATOR() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_CHALLENGETEXT_PREDATOR);
}
std::string ScriptLocalization::PLUMORA_CHALLENGETEXT_SAVANNAH() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_CHALLENGETEXT_SAVANNAH);
}
std::string ScriptLocalization::PLUMORA_CHALLENGETEXT_WATER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_CHALLENGETEXT_WATER);
}
std::string ScriptLocalization::PLUMORA_CINEMATOGRAPHER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_CINEMATOGRAPHER);
}
std::string ScriptLocalization::PLUMORA_CNYRAT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_CNYRAT);
}
std::string ScriptLocalization::PLUMORA_COLLECTED_HOW_TO_COLLECT_MORE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTED_HOW_TO_COLLECT_MORE);
}
std::string ScriptLocalization::PLUMORA_COLLECTED_TAP_BIRDBOOK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTED_TAP_BIRDBOOK);
}
std::string ScriptLocalization::PLUMORA_COLLECTED_YOU_COLLECTED() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTED_YOU_COLLECTED);
}
// The third COLLECTIBLE_SUCCESS family, with the same four forms as the GORILLAS one. The caller
// picks the prefix as well as the form.
std::string ScriptLocalization::PLUMORA_COLLECTIBLE_SUCCESS_MULTI() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTIBLE_SUCCESS_MULTI);
}
std::string ScriptLocalization::PLUMORA_COLLECTIBLE_SUCCESS_SINGLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTIBLE_SUCCESS_SINGLE);
}
std::string ScriptLocalization::PLUMORA_COLLECTIBLE_SUCCESS_SUBSCRIPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTIBLE_SUCCESS_SUBSCRIPTION);
}
std::string ScriptLocalization::PLUMORA_COLLECTIBLE_SUCCESS_SUBSCRIPTION_MULTI() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTIBLE_SUCCESS_SUBSCRIPTION_MULTI);
}
// The one collection name with an underscore between the number and BIRDS; the 3, 5 and 8 bird
// names below are written together.
std::string ScriptLocalization::PLUMORA_COLLECTION_12_BIRDS() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_12_BIRDS);
}
// BIRD is singular here, while the other numbered names have BIRDS, as in 5BIRDSFOREST. Putting
// the names together from count and habitat would miss this one.
std::string ScriptLocalization::PLUMORA_COLLECTION_3BIRDFOREST() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_3BIRDFOREST);
}
// The numbers 3, 5 and 8 each come with FOREST, GRASSLAND and WETLAND, nine terms in all. The
// count is part of the name, so a different target needs a new term.
std::string ScriptLocalization::PLUMORA_COLLECTION_3BIRDSGRASSLAND() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_3BIRDSGRASSLAND);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_3BIRDSWETLAND() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_3BIRDSWETLAND);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_5BIRDSFOREST() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_5BIRDSFOREST);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_5BIRDSGRASSLAND() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_5BIRDSGRASSLAND);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_5BIRDSWETLAND() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_5BIRDSWETLAND);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_8BIRDSFOREST() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_8BIRDSFOREST);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_8BIRDSGRASSLAND() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_8BIRDSGRASSLAND);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_8BIRDSWETLAND() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_8BIRDSWETLAND);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_ADVANCEDBIRDER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_ADVANCEDBIRDER);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_BIRDER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_BIRDER);
}
// Plural with the COLLECTION prefix; PLUMORA_LARGEBIRD without it is another term.
// PLUMORA_COLLECTION_SONGBIRD and PLUMORA_SONGBIRD_EXPLORER are split in a similar way.
std::string ScriptLocalization::PLUMORA_COLLECTION_LARGEBIRDS() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_LARGEBIRDS);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_SONGBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_SONGBIRD);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_WARBLER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_WARBLER);
}
std::string ScriptLocalization::PLUMORA_COLLECTION_WORMS() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COLLECTION_WORMS);
}
std::string ScriptLocalization::PLUMORA_COMMONYELLOWTHROAT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COMMONYELLOWTHROAT);
}
std::string ScriptLocalization::PLUMORA_CONGRATULATIONS() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_CONGRATULATIONS);
}
std::string ScriptLocalization::PLUMORA_COOPERSHAWK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_COOPERSHAWK);
}
// Also the ending of a banner, a notification and a leaderboard term, each of which is looked up
// by its full name.
std::string ScriptLocalization::PLUMORA_EARLYBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_EARLYBIRD);
}
// EARTHDAY here, but plain EARTH in the banner, notification and leaderboard terms, so the ending
// cannot be carried over.
std::string ScriptLocalization::PLUMORA_EARTHDAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_EARTHDAY);
}
std::string ScriptLocalization::PLUMORA_EASTERNBLUEBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_EASTERNBLUEBIRD);
}
std::string ScriptLocalization::PLUMORA_EASTERNSCREECHOWL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_EASTERNSCREECHOWL);
}
std::string ScriptLocalization::PLUMORA_ENJOY_PREVIEW() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_ENJOY_PREVIEW);
}
std::string ScriptLocalization::PLUMORA_EXPERTFORESTRANGER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_EXPERTFORESTRANGER);
}
std::string ScriptLocalization::PLUMORA_EXPERTGRASSLANDMANAGER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_EXPERTGRASSLANDMANAGER);
}
std::string ScriptLocalization::PLUMORA_EXPERTWETLANDSCIENTIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_EXPERTWETLANDSCIENTIST);
}
std::string ScriptLocalization::PLUMORA_FERRUGINOUSHAWK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_FERRUGINOUSHAWK);
}
std::string ScriptLocalization::PLUMORA_FOODWEBEXPERT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_FOODWEBEXPERT);
}
std::string ScriptLocalization::PLUMORA_FORESTFRIDAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_FORESTFRIDAY);
}
// The PLUMORA member of the three GIFTBOX_MAPS terms, looked up without regard to the other two.
std::string ScriptLocalization::PLUMORA_GIFTBOX_MAPS() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_GIFTBOX_MAPS);
}
std::string ScriptLocalization::PLUMORA_HOODEDWARBLER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_HOODEDWARBLER);
}
// Returns the wording without a distance, as no number goes into the lookup. The caller measures
// and, where the text has a marker, formats the result.
std::string ScriptLocalization::PLUMORA_HOTSPOT_METERS_AWAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_HOTSPOT_METERS_AWAY);
}
std::string ScriptLocalization::PLUMORA_HOUSEFINCH() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_HOUSEFINCH);
}
std::string ScriptLocalization::PLUMORA_IMPULSEPURCHASE_EXCHANGE_MESSAGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_IMPULSEPURCHASE_EXCHANGE_MESSAGE);
}
std::string ScriptLocalization::PLUMORA_IMPULSEPURCHASE_PURCHASE_MESSAGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_IMPULSEPURCHASE_PURCHASE_MESSAGE);
}
// Names a food token, where the GORILLAMAPS and NIRA terms say SPENDABLE and RESOURCES. A screen
// shared by all of them needs a choice per prefix.
std::string ScriptLocalization::PLUMORA_INSUFFICIENT_FOOD_TOKEN() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_INSUFFICIENT_FOOD_TOKEN);
}
std::string ScriptLocalization::PLUMORA_INSUFFICIENT_LEFT_PACK_CAPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_INSUFFICIENT_LEFT_PACK_CAPTION);
}
std::string ScriptLocalization::PLUMORA_INSUFFICIENT_RIGHT_PACK_CAPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_INSUFFICIENT_RIGHT_PACK_CAPTION);
}
std::string ScriptLocalization::PLUMORA_JRFORESTRANGER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_JRFORESTRANGER);
}
std::string ScriptLocalization::PLUMORA_JRWETLANDSCIENTIST() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_JRWETLANDSCIENTIST);
}
// JUNIOR is written out here, unlike JRFORESTRANGER and JRWETLANDSCIENTIST above, which is why it
// sorts after them.
std::string ScriptLocalization::PLUMORA_JUNIORGRASSLANDMANAGER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_JUNIORGRASSLANDMANAGER);
}
std::string ScriptLocalization::PLUMORA_LARGEBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LARGEBIRD);
}
// A complete term that is also the start of the longer LEADERBOARD names, so replacing this name
// by plain text search would change those as well.
std::string ScriptLocalization::PLUMORA_LEADERBOARD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD);
}
std::string ScriptLocalization::PLUMORA_LEADERBOARD_ALLTIME() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD_ALLTIME);
}
std::string ScriptLocalization::PLUMORA_LEADERBOARD_BIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD_BIRD);
}
// MYYSTATUS has two Ys in the accessor and in the ScriptTerms constant. Callers have to use the
// same spelling.
std::string ScriptLocalization::PLUMORA_LEADERBOARD_MYYSTATUS() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD_MYYSTATUS);
}
// One winner text per challenge name, matching the six names in CHALLENGES_BANNER. The caller
// knows which challenge ended; none is passed in.
std::string ScriptLocalization::PLUMORA_LEADERBOARD_WINNER_EARLYBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD_WINNER_EARLYBIRD);
}
std::string ScriptLocalization::PLUMORA_LEADERBOARD_WINNER_EARTH() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD_WINNER_EARTH);
}
std::string ScriptLocalization::PLUMORA_LEADERBOARD_WINNER_FOREST() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD_WINNER_FOREST);
}
std::string ScriptLocalization::PLUMORA_LEADERBOARD_WINNER_MEADOW() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD_WINNER_MEADOW);
}
std::string ScriptLocalization::PLUMORA_LEADERBOARD_WINNER_PREDATOR() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD_WINNER_PREDATOR);
}
std::string ScriptLocalization::PLUMORA_LEADERBOARD_WINNER_WATER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LEADERBOARD_WINNER_WATER);
}
std::string ScriptLocalization::PLUMORA_LILACBREASTEDROLLER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_LILACBREASTEDROLLER);
}
std::string ScriptLocalization::PLUMORA_MALLARDDUCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MALLARDDUCK);
}
std::string ScriptLocalization::PLUMORA_MANDARINDUCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MANDARINDUCK);
}
// Packs 1 to 3 each have a name and a DESCRIPTION, while PLUMORA_MARKET_SINGLE has no description
// term. A shared item view has to allow for that.
std::string ScriptLocalization::PLUMORA_MARKET_PACK1() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MARKET_PACK1);
}
std::string ScriptLocalization::PLUMORA_MARKET_PACK1_DESCRIPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MARKET_PACK1_DESCRIPTION);
}
std::string ScriptLocalization::PLUMORA_MARKET_PACK2() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MARKET_PACK2);
}
std::string ScriptLocalization::PLUMORA_MARKET_PACK2_DESCRIPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MARKET_PACK2_DESCRIPTION);
}
std::string ScriptLocalization::PLUMORA_MARKET_PACK3() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MARKET_PACK3);
}
std::string ScriptLocalization::PLUMORA_MARKET_PACK3_DESCRIPTION() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MARKET_PACK3_DESCRIPTION);
}
std::string ScriptLocalization::PLUMORA_MARKET_SINGLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MARKET_SINGLE);
}
std::string ScriptLocalization::PLUMORA_MEADOWMONDAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_MEADOWMONDAY);
}
// The GORILLAS version is spelled GORILLAS_NO_ALERT_TEXT, so the two differ in more than the
// prefix.
std::string ScriptLocalization::PLUMORA_NOALERT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_NOALERT);
}
// Besides the six challenge names this family has LIMITED and NOTEXT, so it is not a one-to-one
// match for the banner terms.
std::string ScriptLocalization::PLUMORA_NOTIFICATION_EARLYBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_NOTIFICATION_EARLYBIRD);
}
std::string ScriptLocalization::PLUMORA_NOTIFICATION_EARTH() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_NOTIFICATION_EARTH);
}
std::string ScriptLocalization::PLUMORA_NOTIFICATION_FOREST() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_NOTIFICATION_FOREST);
}
std::string ScriptLocalization::PLUMORA_NOTIFICATION_LIMITED() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_NOTIFICATION_LIMITED);
}
std::string ScriptLocalization::PLUMORA_NOTIFICATION_MEADOW() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_NOTIFICATION_MEADOW);
}
std::string ScriptLocalization::PLUMORA_NOTIFICATION_NOTEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_NOTIFICATION_NOTEXT);
}
std::string ScriptLocalization::PLUMORA_NOTIFICATION_PREDATOR() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_NOTIFICATION_PREDATOR);
}
std::string ScriptLocalization::PLUMORA_NOTIFICATION_WATER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_NOTIFICATION_WATER);
}
std::string ScriptLocalization::PLUMORA_PAINTEDBUNTING() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_PAINTEDBUNTING);
}
std::string ScriptLocalization::PLUMORA_PEACOCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_PEACOCK);
}
std::string ScriptLocalization::PLUMORA_PLAYABLE_LOCATION_WALK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_PLAYABLE_LOCATION_WALK);
}
// DAY and HOUR are two terms for PREDATOR, and the banner, notification and leaderboard families
// use the bare word.
std::string ScriptLocalization::PLUMORA_PREDATORDAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_PREDATORDAY);
}
std::string ScriptLocalization::PLUMORA_PREDATORHOUR() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_PREDATORHOUR);
}
std::string ScriptLocalization::PLUMORA_PREVIEW_MODE_BADGE_SEQUENCE_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_PREVIEW_MODE_BADGE_SEQUENCE_TEXT);
}
std::string ScriptLocalization::PLUMORA_PROTHONOTARYWARBLER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_PROTHONOTARYWARBLER);
}
std::string ScriptLocalization::PLUMORA_REDTAILEDHAWK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_REDTAILEDHAWK);
}
// Says BIRD where GORILLAMAPS says COLLECTIBLE. FIRST_VISIT_COMPLETE, on the other hand, has the
// same ending under both prefixes.
std::string ScriptLocalization::PLUMORA_REWARDS_FIRST_BIRD_COLLECTED() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_REWARDS_FIRST_BIRD_COLLECTED);
}
std::string ScriptLocalization::PLUMORA_REWARDS_FIRST_VISIT_COMPLETE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_REWARDS_FIRST_VISIT_COMPLETE);
}
std::string ScriptLocalization::PLUMORA_ROSEATESPOONBILL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_ROSEATESPOONBILL);
}
std::string ScriptLocalization::PLUMORA_RUBYTHROATEDHUMMINGBIRD() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_RUBYTHROATEDHUMMINGBIRD);
}
std::string ScriptLocalization::PLUMORA_SCISSORTAILEDFLYCATCHER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_SCISSORTAILEDFLYCATCHER);
}
std::string ScriptLocalization::PLUMORA_SONGBIRD_EXPLORER() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_SONGBIRD_EXPLORER);
}
std::string ScriptLocalization::PLUMORA_SPLASH_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_SPLASH_TITLE);
}
// The counterpart of GORILLAMAPS_SWIPE_TOSS_TOKEN.
std::string ScriptLocalization::PLUMORA_SWIPE_TOSS_TOKEN() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_SWIPE_TOSS_TOKEN);
}
std::string ScriptLocalization::PLUMORA_TO_POST_VIDEO() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TO_POST_VIDEO);
}
// The matching longer text is PLUMORA_BIRDFACT_WILD_TURKEY; there is no card term for it.
std::string ScriptLocalization::PLUMORA_TURKEY() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TURKEY);
}
// The same eight panels, 1A to 4B, as GORILLAMAPS, so one screen can serve both if it takes its
// texts from the right prefix.
std::string ScriptLocalization::PLUMORA_TUTORIAL_PANEL_1A() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TUTORIAL_PANEL_1A);
}
std::string ScriptLocalization::PLUMORA_TUTORIAL_PANEL_1B() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TUTORIAL_PANEL_1B);
}
std::string ScriptLocalization::PLUMORA_TUTORIAL_PANEL_2A() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TUTORIAL_PANEL_2A);
}
std::string ScriptLocalization::PLUMORA_TUTORIAL_PANEL_2B() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TUTORIAL_PANEL_2B);
}
std::string ScriptLocalization::PLUMORA_TUTORIAL_PANEL_3A() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TUTORIAL_PANEL_3A);
}
std::string ScriptLocalization::PLUMORA_TUTORIAL_PANEL_3B() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TUTORIAL_PANEL_3B);
}
std::string ScriptLocalization::PLUMORA_TUTORIAL_PANEL_4A() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TUTORIAL_PANEL_4A);
}
std::string ScriptLocalization::PLUMORA_TUTORIAL_PANEL_4B() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_TUTORIAL_PANEL_4B);
}
std::string ScriptLocalization::PLUMORA_VIDEO_SUCCESSFUL() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_VIDEO_SUCCESSFUL);
}
std::string ScriptLocalization::PLUMORA_WARBLER_BOUQUET() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_WARBLER_BOUQUET);
}
// Each warning is a separate text, and showing or skipping one is up to the caller; the lookup
// records nothing about what the player has seen.
std::string ScriptLocalization::PLUMORA_WARNING_DANGEROUS_AREAS() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_WARNING_DANGEROUS_AREAS);
}
std::string ScriptLocalization::PLUMORA_WARNING_DRIVING() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_WARNING_DRIVING);
}
// Button text for the driving warning has its own term, while the other warnings have no OK term
// beside them.
std::string ScriptLocalization::PLUMORA_WARNING_DRIVING_OK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_WARNING_DRIVING_OK);
}
std::string ScriptLocalization::PLUMORA_WARNING_PRIVATE_PROPERTY() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_WARNING_PRIVATE_PROPERTY);
}
// SAFE_AWARE_LOCATION and SAFE_LOCATION differ by one word in the middle and are separate texts,
// which makes them easy to swap by mistake.
std::string ScriptLocalization::PLUMORA_WARNING_SAFE_AWARE_LOCATION() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_WARNING_SAFE_AWARE_LOCATION);
}
std::string ScriptLocalization::PLUMORA_WARNING_SAFE_LOCATION() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_WARNING_SAFE_LOCATION);
}
std::string ScriptLocalization::PLUMORA_WATERWEDNESDAY() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_WATERWEDNESDAY);
}
std::string ScriptLocalization::PLUMORA_WOODDUCK() {
    return LocalizationManager::GetTranslation(ScriptTerms::PLUMORA_WOODDUCK);
}
// The unprefixed one of the three BADGE_SEQUENCE terms. It is no fallback: an empty GORILLAS or
// PLUMORA text stays empty.
std::string ScriptLocalization::PREVIEW_MODE_BADGE_SEQUENCE_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PREVIEW_MODE_BADGE_SEQUENCE_TEXT);
}
std::string ScriptLocalization::PREVIEW_MODE_TAP_ICON_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::PREVIEW_MODE_TAP_ICON_TEXT);
}
// The REACTION texts sort by name, so the order from GAME_FACE to SKIP is not the order of steps
// in the recording.
std::string ScriptLocalization::REACTION_GAME_FACE() {
    return LocalizationManager::GetTranslation(ScriptTerms::REACTION_GAME_FACE);
}
std::string ScriptLocalization::REACTION_GO_TO_MAPS() {
    return LocalizationManager::GetTranslation(ScriptTerms::REACTION_GO_TO_MAPS);
}
std::string ScriptLocalization::REACTION_NEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::REACTION_NEXT);
}
std::string ScriptLocalization::REACTION_PREPARING_VIDEO() {
    return LocalizationManager::GetTranslation(ScriptTerms::REACTION_PREPARING_VIDEO);
}
std::string ScriptLocalization::REACTION_REDO() {
    return LocalizationManager::GetTranslation(ScriptTerms::REACTION_REDO);
}
std::string ScriptLocalization::REACTION_SKIP() {
    return LocalizationManager::GetTranslation(ScriptTerms::REACTION_SKIP);
}
std::string ScriptLocalization::RECORDING_DISABLED() {
    return LocalizationManager::GetTranslation(ScriptTerms::RECORDING_DISABLED);
}
// Fetched apart from TERMS and PRIVACY, so a caller that joins such pieces also fixes their order,
// for every language alike.
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_AND() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_AND);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_BUTTON() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_BUTTON);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_CANCEL() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_CANCEL);
}
// DETAILS and ENTER_DETAILS are two terms, as are REASON and SELECT_REASON below, so a form can
// word the heading and the prompt differently.
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_DETAILS() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_DETAILS);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_DISCLAIMER() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_DISCLAIMER);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_ENTER_DETAILS() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_ENTER_DETAILS);
}
// A plain text lookup: whether a place id is present is tested by the caller before it shows this.
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_NO_PLACEID() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_NO_PLACEID);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_PRIVACY() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_PRIVACY);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_REASON() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_REASON);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_SELECT_REASON() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_SELECT_REASON);
}
// Returning this text does not mean a report went out; the caller shows it after its own
// submission succeeds.
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_SENT() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_SENT);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_SUBMIT() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_SUBMIT);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_TERMS() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_TERMS);
}
std::string ScriptLocalization::REPORT_UNSAFE_LOCATION_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::REPORT_UNSAFE_LOCATION_TITLE);
}
std::string ScriptLocalization::SUBSCRIPTION_MAP_POPUP() {
    return LocalizationManager::GetTranslation(ScriptTerms::SUBSCRIPTION_MAP_POPUP);
}
// The dismiss text is separate from NIRA_POPUP_DISMISS, so each popup keeps its own button
// wording.
std::string ScriptLocalization::SUBSCRIPTION_POPUP_DISMISS_BUTTON() {
    return LocalizationManager::GetTranslation(ScriptTerms::SUBSCRIPTION_POPUP_DISMISS_BUTTON);
}
// The caller decides between this and TELEPORT_MAPS_TEXT, since no collection state is read here.
std::string ScriptLocalization::TELEPORT_MAPS_ALREADY_COLLECTED() {
    return LocalizationManager::GetTranslation(ScriptTerms::TELEPORT_MAPS_ALREADY_COLLECTED);
}
std::string ScriptLocalization::TELEPORT_MAPS_GO_BUTTON() {
    return LocalizationManager::GetTranslation(ScriptTerms::TELEPORT_MAPS_GO_BUTTON);
}
std::string ScriptLocalization::TELEPORT_MAPS_TEXT() {
    return LocalizationManager::GetTranslation(ScriptTerms::TELEPORT_MAPS_TEXT);
}
std::string ScriptLocalization::WHEEL_OF_FORTUNE_CANCEL() {
    return LocalizationManager::GetTranslation(ScriptTerms::WHEEL_OF_FORTUNE_CANCEL);
}
// The WHEEL_OF_FORTUNE texts are apart from the NIRA_COMIC_FORTUNE pages, which share the word but
// not the terms.
std::string ScriptLocalization::WHEEL_OF_FORTUNE_INTRO_MESSAGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::WHEEL_OF_FORTUNE_INTRO_MESSAGE);
}
// No reward is passed in, so a name or amount has to be formatted into the returned text by the
// caller.
std::string ScriptLocalization::WHEEL_OF_FORTUNE_REWARD_MESSAGE() {
    return LocalizationManager::GetTranslation(ScriptTerms::WHEEL_OF_FORTUNE_REWARD_MESSAGE);
}
std::string ScriptLocalization::WHEEL_OF_FORTUNE_TITLE() {
    return LocalizationManager::GetTranslation(ScriptTerms::WHEEL_OF_FORTUNE_TITLE);
}

}  // namespace host
