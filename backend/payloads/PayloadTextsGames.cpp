// engine::json::Read and Write of the app data, player state and transaction records and
// answers, compiled once here for the files that read and write them through JsonText.h.
#include "backend/payloads/BatchedTransactions.h"
#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/ExperienceOverride.h"
#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadAccomplishment.h"
#include "backend/payloads/PayloadAchievements.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/payloads/PayloadBatchTransactions.h"
#include "backend/payloads/PayloadChallenge.h"
#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/payloads/PayloadThresholdLevelUpdate.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "engine/json/JsonRecord.h"

// The base record is listed too, for reading an answer as a plain Payload. PayloadExperienceInfo
// likewise has its own line although it also occurs inside the collectible transaction's answer.
ENGINE_JSON_READ(backend::Payload);
ENGINE_JSON_READ(backend::PayloadAchievements);
ENGINE_JSON_READ(backend::PayloadAppData);
ENGINE_JSON_READ(backend::PayloadBatchTransactions);
ENGINE_JSON_READ(backend::PayloadChallenge);
ENGINE_JSON_READ(backend::PayloadExperienceInfo);
ENGINE_JSON_READ(backend::PayloadUserGameData);
ENGINE_JSON_READ(backend::PayloadTransactionSpendable);
ENGINE_JSON_READ(backend::PayloadTransactionCollectible);
ENGINE_JSON_READ(backend::PayloadThresholdLevelUpdate);

// No type here is also in the list above: these are written, those are read. Mind the similar
// names when adding one: BatchedTransactions is written while PayloadBatchTransactions is read,
// and ThresholdLevelUpdate is written while PayloadThresholdLevelUpdate is read.
ENGINE_JSON_WRITE(backend::PayloadAccomplishment);
ENGINE_JSON_WRITE(backend::BatchedTransactions);
ENGINE_JSON_WRITE(backend::ThresholdLevelUpdate);
ENGINE_JSON_WRITE(backend::CollectibleTransaction);
ENGINE_JSON_WRITE(backend::SpendableTransaction);
ENGINE_JSON_WRITE(backend::ExperienceOverride);
