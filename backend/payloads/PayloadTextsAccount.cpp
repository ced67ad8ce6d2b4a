// engine::json::Read and Write of the account, avatar, market, leaderboard and translation
// answers, compiled once here for the files that read and write them through JsonText.h.
#include <vector>

#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadAvatarData.h"
#include "backend/payloads/PayloadAvatarPartsPut.h"
#include "backend/payloads/PayloadAvatarStickersData.h"
#include "backend/payloads/PayloadAvatarStickersZip.h"
#include "backend/payloads/PayloadCodeRedemption.h"
#include "backend/payloads/PayloadCouponCode.h"
#include "backend/payloads/PayloadImpulsePurchase.h"
#include "backend/payloads/PayloadImpulsePurchaseData.h"
#include "backend/payloads/PayloadImpulsePurchaseItem.h"
#include "backend/payloads/PayloadImpulsePurchaseSpendables.h"
#include "backend/payloads/PayloadLeaderboard.h"
#include "backend/payloads/PayloadLocalizationDictionary.h"
#include "backend/payloads/PayloadLogin.h"
#include "backend/payloads/PayloadMarket.h"
#include "backend/payloads/PayloadUser.h"
#include "engine/json/JsonRecord.h"

// Lists the types that are read as a whole. Records that occur just inside others, such as the
// market's items or the leaderboard's users, need no line here, as they are read through the
// record that holds them. The parser table does not depend on this list: it uses the reader
// templates directly.
ENGINE_JSON_READ(backend::PayloadAvatar);
ENGINE_JSON_READ(backend::PayloadAvatarData);
ENGINE_JSON_READ(backend::PayloadAvatarPartsPut);
ENGINE_JSON_READ(backend::PayloadAvatarStickersData);
ENGINE_JSON_READ(backend::PayloadAvatarStickersZip);
ENGINE_JSON_READ(backend::PayloadCodeRedemption);
ENGINE_JSON_READ(backend::PayloadImpulsePurchaseData);
ENGINE_JSON_READ(backend::PayloadImpulsePurchaseItem);
ENGINE_JSON_READ(backend::PayloadImpulsePurchaseSpendables);
ENGINE_JSON_READ(backend::PayloadLeaderboard);
ENGINE_JSON_READ(backend::PayloadLocalizationDictionary);
ENGINE_JSON_READ(backend::PayloadLogin);
ENGINE_JSON_READ(backend::PayloadMarket);
ENGINE_JSON_READ(backend::PayloadUser);
ENGINE_JSON_READ(std::vector<backend::PayloadUser>);
// The bare array of purchases is a type of its own here, beside the struct that wraps it, because
// the answer has no object around the list.
ENGINE_JSON_READ(std::vector<backend::PayloadImpulsePurchase>);

// Writing is listed separately from reading: the avatar and its stickers data appear in both
// lists, the coupon code just in this one.
ENGINE_JSON_WRITE(backend::PayloadAvatar);
ENGINE_JSON_WRITE(backend::PayloadAvatarStickersData);
ENGINE_JSON_WRITE(backend::PayloadCouponCode);
