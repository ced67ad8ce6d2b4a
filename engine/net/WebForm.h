#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/HttpHeaders.h"
#include "engine/net/MultipartForm.h"

namespace engine::net {

// The form a per-frame POST sends: URL-encoded while it holds only text fields, multipart as
// soon as it holds binary data (text fields first, in order, then the binary parts).
class WebForm {
public:
    void AddField(const std::string& name, const std::string& value);
    // An empty file name sends "file.dat"; an empty MIME type "application/octet-stream".
    void AddBinaryData(const std::string& name, const std::vector<uint8_t>& data,
                       const std::string& fileName = {}, const std::string& mimeType = {});

    std::vector<uint8_t> Data() const;
    std::string ContentType() const;
    const HttpHeaders& Fields() const { return _fields; }

private:
    struct Binary {
        std::string name;
        std::vector<uint8_t> data;
        std::string fileName;
        std::string mimeType;
    };
    HttpHeaders _fields;
    std::vector<Binary> _binaries;
    MultipartForm _multipart;  // holds the boundary; rebuilt from the fields when encoding
};

}  // namespace engine::net
