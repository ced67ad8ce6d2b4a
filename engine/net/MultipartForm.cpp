/*
 * Collects text and file parts and joins them into one multipart/form-data body. AddText and
 * AddFile finish a part's header lines and copy its bytes, so Encode only has to frame the stored
 * parts with the boundary. ContentType names that same boundary, which is how a receiver finds the
 * parts again.
 */
#include "engine/net/MultipartForm.h"

#include "engine/crypto/Guid.h"

namespace engine::net {

namespace {
// Quotes a parameter value of a part header; quotes and line breaks cannot appear inside.
std::string Quoted(const std::string& value) {
    // The name a"b comes out as "a%22b" between its quotes. A raw quote would end the value early,
    // and a raw line break would end the header line.
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out + "\"";
}
}  // namespace

MultipartForm::MultipartForm() : _boundary(crypto::Guid::NewGuid().ToString()) {}
MultipartForm::MultipartForm(std::string boundary) : _boundary(std::move(boundary)) {}

void MultipartForm::AddText(const std::string& name, const std::string& value) {
    Part part;
    part.headers =
        "Content-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; name=" + Quoted(name) +
        "\r\n";
    part.data.assign(value.begin(), value.end());
    _parts.push_back(std::move(part));
}

void MultipartForm::AddFile(const std::string& name, const std::vector<uint8_t>& data,
                            const std::string& fileName, const std::string& contentType) {
    Part part;
    if (!contentType.empty()) part.headers = "Content-Type: " + contentType + "\r\n";
    part.headers +=
        "Content-Disposition: form-data; name=" + Quoted(name) + "; filename=" + Quoted(fileName) + "\r\n";
    part.data = data;
    _parts.push_back(std::move(part));
}

std::string MultipartForm::ContentType() const {
    return "multipart/form-data; boundary=\"" + _boundary + "\"";
}

std::vector<uint8_t> MultipartForm::Encode() const {
    std::vector<uint8_t> out;
    auto append = [&](const std::string& s) { out.insert(out.end(), s.begin(), s.end()); };
    // The CRLF written after a part's data belongs to the delimiter that follows, not to the data.
    // With no parts the body is just the closing "--boundary--" line.
    for (auto& part : _parts) {
        append("--" + _boundary + "\r\n");
        append(part.headers);
        append("\r\n");
        out.insert(out.end(), part.data.begin(), part.data.end());
        append("\r\n");
    }
    append("--" + _boundary + "--\r\n");
    return out;
}

}  // namespace engine::net
