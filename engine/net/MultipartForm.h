#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::net {

// A multipart/form-data body, parts in the order added.
class MultipartForm {
public:
    // A random boundary; a fixed one for tests that compare bodies.
    MultipartForm();
    explicit MultipartForm(std::string boundary);

    // A UTF-8 text part ("text/plain; charset=utf-8").
    void AddText(const std::string& name, const std::string& value);
    // A binary part with a file name; an empty `contentType` sends the part without one.
    void AddFile(const std::string& name, const std::vector<uint8_t>& data, const std::string& fileName,
                 const std::string& contentType = {});

    const std::string& Boundary() const { return _boundary; }
    // "multipart/form-data; boundary=..."
    std::string ContentType() const;
    std::vector<uint8_t> Encode() const;
    bool Empty() const { return _parts.empty(); }

private:
    struct Part {
        std::string headers;
        std::vector<uint8_t> data;
    };
    std::string _boundary;
    std::vector<Part> _parts;
};

}  // namespace engine::net
