/*
 * Collects text fields and files under unique names, then joins them into one multipart PUT.
 * BuildRequestMessage hands over to the virtual BuildFormContent, so a subclass can replace the
 * body without touching the rest.
 */
#include "backend/web/WebServiceHttpClientPutFormData.h"

#include "engine/core/Log.h"

namespace backend {

void WebServiceHttpClientPutFormData::FormFieldAdd(const std::string& name, const std::string& val) {
    if (engine::net::HasHeader(_formFields, name)) {
        engine::Debug::LogError("An item with the same key has already been added. Key: " + name);
        return;
    }
    _formFields.emplace_back(name, val);
}

void WebServiceHttpClientPutFormData::FormFileAdd(const std::string& name, std::vector<uint8_t> data,
                                                  const std::string& fileName) {
    // Names are checked among the files alone, so a text field and a file may share one name.
    for (const auto& [partName, file] : _formFiles) {
        if (partName == name) {
            engine::Debug::LogError("An item with the same key has already been added. Key: " + name);
            return;
        }
    }
    _formFiles.emplace_back(name, FormFileData{std::move(data), fileName});
}

engine::net::HttpRequest WebServiceHttpClientPutFormData::BuildFormContent() const {
    std::vector<engine::net::FormFile> files;
    files.reserve(_formFiles.size());
    // The bytes are copied, not moved: the method is const and leaves _formFiles intact for
    // another build.
    for (const auto& [partName, file] : _formFiles) files.push_back({partName, file.Data, file.FileName});
    return engine::net::HttpRequest::PutMultipart(_url, _formFields, std::move(files));
}

engine::net::HttpRequest WebServiceHttpClientPutFormData::BuildRequestMessage() {
    return BuildFormContent();
}

}  // namespace backend
