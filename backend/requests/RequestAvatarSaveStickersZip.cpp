/*
 * Reads a sticker archive from disk and posts its bytes. Send has three ends: a local success when
 * offline, a local error when the file cannot be read, and otherwise the outcome of the transport.
 */
#include "backend/requests/RequestAvatarSaveStickersZip.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/OfflineWebService.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "engine/compat/Format.h"
#include "engine/services/FileUtil.h"
#include "host/log/DeveloperLog.h"

namespace backend {

RequestAvatarSaveStickersZip::RequestAvatarSaveStickersZip(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAvatarSaveStickersZip::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl(), parameters->StickerPackId); }

void RequestAvatarSaveStickersZip::Send() {
    // Tested before the file is read, so offline even a missing file ends in success, with a null
    // answer.
    if (IsOffline()) {
        if (onSuccess) onSuccess(nullptr);
        return;
    }
    std::optional<std::vector<uint8_t>> bytes = engine::File::ReadAllBytes(parameters->FullFilePath);
    // This tests whether the read gave a result, not its size: an empty vector would pass and be
    // posted as an empty body.
    if (!bytes) {
        std::shared_ptr<OfflineWebService> failed = OfflineWebService::Make();
        // Set before the log line and onError, as the log reads the text back and the handler may
        // do so too.
        failed->SetError("Could not read file: " + parameters->FullFilePath);
        host::DeveloperLog::LogError("RequestAvatarSaveStickersZip: " + failed->Error());
        if (onError) onError(failed.get());
        return;
    }
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    host::DeveloperLog::Log("RequestAvatarSaveStickersZip: " + webService->Url());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    webService->AddContentHeader("Content-Type", "application/zip");
    // Moved, not copied, so the archive is not held in memory twice here; bytes must not be used
    // after this.
    webService->RawDataSet(std::move(*bytes));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
