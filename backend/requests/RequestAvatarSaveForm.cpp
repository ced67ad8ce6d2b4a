/*
 * Packs the avatar's JSON and its picture into one multipart PUT. There is no offline branch, so a
 * lost connection shows up as the transport's own outcome.
 */
#include "backend/requests/RequestAvatarSaveForm.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPutFormData.h"
#include "engine/compat/Format.h"
#include "engine/image/ImageCodec.h"
#include "engine/json/JsonText.h"
#include "engine/render/Texture2D.h"
#include "host/log/DeveloperLog.h"

namespace backend {

RequestAvatarSaveForm::RequestAvatarSaveForm(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAvatarSaveForm::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

void RequestAvatarSaveForm::Send() {
    // A null avatar still gives the form a valid JSON field, "{}".
    std::string json = parameters->Avatar ? engine::json::Write(*parameters->Avatar) : std::string("{}");
    host::DeveloperLog::Log("Request: " + json);
    std::vector<uint8_t> png;
    // Without an image png stays empty, and the file part below is added all the same with no
    // bytes.
    if (parameters->ProfileImage) png = engine::EncodePng(*parameters->ProfileImage);
    auto webService = std::make_shared<WebServiceHttpClientPutFormData>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    // No Content-Type is set in this method: a multipart header has to name the boundary between
    // the parts, which is not known here.
    webService->FormFieldAdd("avatar", json);
    webService->FormFileAdd("profileImage", std::move(png), "profile.png");
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
