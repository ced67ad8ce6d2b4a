/*
 * Encodes the profile image as PNG and sends it as the raw body of a PUT, with the crop rectangle
 * carried in the address instead of the body. Without a connection Send answers locally and
 * encodes nothing.
 */
#include "backend/requests/RequestAvatarSaveProfileImage.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPutRawData.h"
#include "engine/compat/Format.h"
#include "engine/image/ImageCodec.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

namespace backend {

RequestAvatarSaveProfileImage::RequestAvatarSaveProfileImage(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAvatarSaveProfileImage::UrlBuild() const {
    // Stays empty without cropping, so the "{1}" in url vanishes and the address ends at
    // "/users/avatar-images".
    std::string query;
    if (parameters->UseCropCoords) {
        const engine::Rect& r = parameters->CropCoords;
        using engine::Mathf;
        // Each value is rounded alone: x 10.4, y 5, width 20.4, height 8 give
        // "coordinates=10,5,20,8". The right edge is then 30, although 30.8 would round to 31.
        query = engine::compat::Format(cropQuery, Mathf::RoundToInt(r.x), Mathf::RoundToInt(r.y),
                                       Mathf::RoundToInt(r.width), Mathf::RoundToInt(r.height));
    }
    return engine::compat::Format(url, parameters->baseUrl(), query);
}

void RequestAvatarSaveProfileImage::Send() {
    if (IsOffline()) {
        // Success here carries null, so handlers must test the avatar before using it.
        if (onSuccess) onSuccess(nullptr);
        return;
    }
    std::vector<uint8_t> png;
    // A null image leaves png empty, and the PUT then goes out with an empty body.
    if (parameters->ProfileImage) png = engine::EncodePng(*parameters->ProfileImage);
    auto webService = std::make_shared<WebServiceHttpClientPutRawData>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    webService->AddContentHeader("Content-Type", "image/png");
    webService->RawDataSet(std::move(png));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
