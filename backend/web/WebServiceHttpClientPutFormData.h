#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/web/WebServiceHttpClient.h"

namespace backend {

// PUT of multipart form data: every text field first (UTF-8 plain-text parts named by their key),
// then every file (a binary part with its part name and file name, no content type of its own).
class WebServiceHttpClientPutFormData : public WebServiceHttpClient {
public:
    struct FormFileData {
        std::vector<uint8_t> Data;
        std::string FileName;
    };

    explicit WebServiceHttpClientPutFormData(std::shared_ptr<ParametersBase> parameters)
        : WebServiceHttpClient(std::move(parameters)) {}

    // A second add of the same name is refused with a logged error.
    virtual void FormFieldAdd(const std::string& name, const std::string& val);
    virtual void FormFileAdd(const std::string& name, std::vector<uint8_t> data, const std::string& fileName);

protected:
    engine::net::HttpRequest BuildRequestMessage() override;
    virtual engine::net::HttpRequest BuildFormContent() const;

    engine::net::HttpHeaders _formFields;
    std::vector<std::pair<std::string, FormFileData>> _formFiles;
};

}  // namespace backend
