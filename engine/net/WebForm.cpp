/*
 * Keeps text fields and binary parts apart and picks the body format when asked. Data and
 * ContentType both decide by whether there is binary data, so read them with no AddBinaryData in
 * between, or the type will not match the body.
 */
#include "engine/net/WebForm.h"

#include "engine/net/UrlEncoding.h"

namespace engine::net {

void WebForm::AddField(const std::string& name, const std::string& value) {
    _fields.emplace_back(name, value);
}

void WebForm::AddBinaryData(const std::string& name, const std::vector<uint8_t>& data,
                            const std::string& fileName, const std::string& mimeType) {
    _binaries.push_back({name, data, fileName.empty() ? "file.dat" : fileName,
                         mimeType.empty() ? "application/octet-stream" : mimeType});
}

std::vector<uint8_t> WebForm::Data() const {
    if (_binaries.empty()) {
        std::string text = FormUrlEncode(_fields);
        return {text.begin(), text.end()};
    }
    // Taking the stored boundary makes the body match ContentType, and lets repeated calls give
    // the same bytes.
    MultipartForm form(_multipart.Boundary());
    for (auto& [name, value] : _fields) form.AddText(name, value);
    for (auto& b : _binaries) form.AddFile(b.name, b.data, b.fileName, b.mimeType);
    return form.Encode();
}

std::string WebForm::ContentType() const {
    return _binaries.empty() ? "application/x-www-form-urlencoded" : _multipart.ContentType();
}

}  // namespace engine::net
