/*
 * Gathers form fields by name and turns them into a form POST once the request is built. A
 * repeated name keeps its first value and logs an error.
 */
#include "backend/web/WebServiceHttpClientPost.h"

#include "engine/core/Log.h"

namespace backend {

void WebServiceHttpClientPost::FormFieldAdd(const std::string& name, const std::string& val) {
    if (engine::net::HasHeader(_formFields, name)) {
        engine::Debug::LogError("An item with the same key has already been added. Key: " + name);
        return;
    }
    _formFields.emplace_back(name, val);
}

engine::net::HttpRequest WebServiceHttpClientPost::BuildRequestMessage() {
    return engine::net::HttpRequest::PostForm(_url, BuildFormContent());
}

}  // namespace backend
