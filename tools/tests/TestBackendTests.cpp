// The backend is checked with a bare loopback socket client, so that these tests do not depend
// on the engine's HTTP client (whose own tests use this backend).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/TestBackend.h"

namespace {

using tools::Fault;
using tools::TestBackend;

// Sends one raw HTTP/1.1 request on a fresh connection and returns everything the server sent
// until it closed (empty when it closed without answering).
std::string Exchange(int port, const std::string& request) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The text differs from the empty string on purpose: the tests of dropped and hanging requests
    // expect an empty answer, and a refused connection must not pass for one.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        close(fd);
        return "connect failed";
    }
    // Without MSG_NOSIGNAL a server that closes early would end the test process with SIGPIPE.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = recv(fd, buf, sizeof(buf), 0);
        // 0 is the server's close and a negative value an error; either way the bytes received so
        // far are returned, which the truncated answer below depends on.
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return out;
}

std::string Get(int port, const std::string& target) {
    // Connection: close is needed because Exchange reads until the server closes.
    return Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

std::string BodyOf(const std::string& answer) {
    // The first blank line ends the headers, so later blank lines stay in the body. An answer
    // without one gives an empty body.
    size_t p = answer.find("\r\n\r\n");
    return p == std::string::npos ? std::string() : answer.substr(p + 4);
}

TEST(TestBackend, ListensOnLoopbackAndAnswersCannedJson) {
    TestBackend backend;
    ASSERT_TRUE(backend.IsRunning());
    EXPECT_EQ(backend.BaseUrl(), "http://127.0.0.1:" + std::to_string(backend.Port()));
    backend.Json("GET", "/users/avatar", 200, R"({"ok":true})");
    // This path is a pattern: [^/]+ takes exactly one segment and the closing $ refuses anything
    // after levels, so /games/g1/levels matches and /games/g1/levels/x gets 404.
    backend.Json("GET", "^/games/[^/]+/levels$", 201, R"({"pattern":true})");

    // The route was added without a query, so the query must not take part in the matching.
    std::string answer = Get(backend.Port(), "/users/avatar?display_unlocked=true&x=a%20b");
    EXPECT_NE(answer.find("HTTP/1.1 200"), std::string::npos);
    EXPECT_NE(answer.find("Content-Type: application/json"), std::string::npos);
    EXPECT_EQ(BodyOf(answer), R"({"ok":true})");
    EXPECT_NE(Get(backend.Port(), "/games/g1/levels").find("HTTP/1.1 201"), std::string::npos);
    EXPECT_NE(Get(backend.Port(), "/games/g1/levels/x").find("HTTP/1.1 404"), std::string::npos);

    auto requests = backend.Requests();
    // The request that met no route and got 404 is recorded as well.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/users/avatar");
    // The query is kept as it was sent, while queryParams holds decoded values: a%20b becomes "a
    // b".
    EXPECT_EQ(requests[0].query, "display_unlocked=true&x=a%20b");
    EXPECT_EQ(requests[0].queryParams.at("display_unlocked"), "true");
    EXPECT_EQ(requests[0].queryParams.at("x"), "a b");
    // The client sent Host, so finding it as host shows that header names are looked up without
    // regard to case.
    EXPECT_EQ(requests[0].Header("host"), "127.0.0.1");
    // The request carried only Host and Connection; a name the client did not send must not show
    // up among its headers.
    EXPECT_FALSE(requests[0].HasHeader("REMOTE_ADDR"));
    backend.Clear();
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST(TestBackend, RecordsBodiesAndParsesFormsAndMultipartInOrder) {
    TestBackend backend;
    // The * stands for any method, so this one route takes both the POST and the PUT below.
    backend.Route("*", "/echo", [](const tools::RecordedRequest& r, tools::TestResponse& out) {
        out.contentType = "text/plain";
        out.body = r.method + ":" + r.body;
    });
    // In a form a + is a space and %21 an exclamation mark, so b decodes to "x y!", while the
    // recorded body keeps the encoded text.
    std::string form = "a=1&b=x+y%21";
    std::string answer = Exchange(backend.Port(),
                                  "POST /echo HTTP/1.1\r\nHost: h\r\nConnection: close\r\n"
                                  "Content-Type: application/x-www-form-urlencoded\r\n"
                                  "Content-Length: " +
                                      std::to_string(form.size()) + "\r\n\r\n" + form);
    EXPECT_EQ(BodyOf(answer), "POST:" + form);

    // The parts cover the awkward cases: Content-Type ahead of Content-Disposition, a line break
    // inside the content, and a file with bytes that are not text. The names z, a, file are not in
    // alphabetical order, so a parser that sorted them would fail.
    std::string multipart =
        "--XyZ\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; "
        "name=\"z\"\r\n\r\n"
        "zz\r\n--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nline1\r\nline2\r\n"
        "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; "
        "filename=\"s.zip\"\r\n\r\n\x01\x02\r\n--XyZ--\r\n";
    // The boundary is quoted in the header but not in the body, so the parser has to strip the
    // quotes before it looks for --XyZ.
    Exchange(backend.Port(),
             "PUT /echo HTTP/1.1\r\nHost: h\r\nConnection: close\r\n"
             "Content-Type: multipart/form-data; boundary=\"XyZ\"\r\nContent-Length: " +
                 std::to_string(multipart.size()) + "\r\n\r\n" + multipart);

    auto requests = backend.Requests();
    ASSERT_EQ(requests.size(), 2u);
    auto fields = requests[0].FormFields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>("b", "x y!")));
    auto parts = requests[1].MultipartParts();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "z");
    EXPECT_EQ(parts[0].contentType, "text/plain; charset=utf-8");
    // The line break before a boundary belongs to the boundary, so it is dropped here while the
    // one between the two lines stays.
    EXPECT_EQ(parts[1].content, "line1\r\nline2");
    EXPECT_EQ(parts[2].name, "file");
    EXPECT_EQ(parts[2].fileName, "s.zip");
    EXPECT_EQ(parts[2].content, "\x01\x02");
    // A part that names no content type reports an empty one; no default is filled in.
    EXPECT_TRUE(parts[2].contentType.empty());
}

TEST(TestBackend, ServesFolderFilesWithLengthAndRefusesEscapes) {
    auto dir = std::filesystem::temp_directory_path() / ("tb_folder_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "bundles");
    std::ofstream(dir / "bundles" / "a.json") << R"({"k":1})";
    std::ofstream(dir.parent_path() / "secret.txt") << "no";
    TestBackend backend;
    backend.ServeFolder("/content/", dir.string());

    std::string answer = Get(backend.Port(), "/content/bundles/a.json");
    EXPECT_NE(answer.find("HTTP/1.1 200"), std::string::npos);
    // The content {"k":1} is 7 bytes long.
    EXPECT_NE(answer.find("Content-Length: 7"), std::string::npos);
    EXPECT_EQ(BodyOf(answer), R"({"k":1})");
    EXPECT_NE(Get(backend.Port(), "/content/missing.json").find("HTTP/1.1 404"), std::string::npos);
    // The bare socket sends the .. as written, where an HTTP client might resolve it before
    // sending.
    EXPECT_NE(Get(backend.Port(), "/content/../secret.txt").find("HTTP/1.1 404"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(TestBackend, FaultsChangeTheAnswer) {
    TestBackend backend;
    backend.Json("GET", "/status", 200, R"({"a":1})", Fault::Status(503));
    backend.Json("GET", "/malformed", 200, R"({"a":1})", Fault::Malformed("{\"a\":"));
    // The length announced stays that of the whole body, 10, while 4 bytes are sent, so a client
    // can notice the missing 6.
    backend.Json("GET", "/short", 200, "0123456789", Fault::Truncate(4));
    backend.Json("GET", "/drop", 200, "{}", Fault::Drop());
    backend.Json("GET", "/delay", 200, "{}", Fault::Delay(0.05));

    EXPECT_NE(Get(backend.Port(), "/status").find("HTTP/1.1 503"), std::string::npos);
    EXPECT_EQ(BodyOf(Get(backend.Port(), "/malformed")), "{\"a\":");
    std::string shortAnswer = Get(backend.Port(), "/short");
    EXPECT_NE(shortAnswer.find("Content-Length: 10"), std::string::npos);
    EXPECT_EQ(BodyOf(shortAnswer), "0123");
    // Empty means that the connection was made and then closed without a status line.
    EXPECT_EQ(Get(backend.Port(), "/drop"), "");
    EXPECT_NE(Get(backend.Port(), "/delay").find("HTTP/1.1 200"), std::string::npos);

    backend.SetFault("GET", "/status", Fault{});  // cleared: the route answers normally again
    EXPECT_NE(Get(backend.Port(), "/status").find("HTTP/1.1 200"), std::string::npos);
    // Five faulted requests and the repeated /status make 6: a dropped request counts too.
    EXPECT_EQ(backend.RequestCount(), 6u);
}

// A counted fault meets that many requests, then the route answers as it would without it.
TEST(TestBackend, ACountedFaultIsLiftedAfterItsRequests) {
    TestBackend backend;
    Fault fault = Fault::Status(500);
    // The first two requests use up the fault. The third gets the normal answer, and the fourth
    // shows that the fault does not come back.
    fault.times = 2;
    backend.Json("GET", "/flaky", 200, "{}", fault);
    EXPECT_NE(Get(backend.Port(), "/flaky").find("HTTP/1.1 500"), std::string::npos);
    EXPECT_NE(Get(backend.Port(), "/flaky").find("HTTP/1.1 500"), std::string::npos);
    EXPECT_NE(Get(backend.Port(), "/flaky").find("HTTP/1.1 200"), std::string::npos);
    EXPECT_NE(Get(backend.Port(), "/flaky").find("HTTP/1.1 200"), std::string::npos);
}

TEST(TestBackend, HangingRequestIsRecordedAndReleasedAtStop) {
    TestBackend backend;
    backend.Json("GET", "/hang", 200, "{}", Fault::Hang());
    std::string answer = "unset";
    // The request blocks until the server lets go of it, so it needs a thread of its own while
    // this one stops the backend.
    std::thread client([&] { answer = Get(backend.Port(), "/hang"); });
    // Stop must not come before the request has arrived, or the client could fail to connect and
    // no hanging request would be tested.
    ASSERT_TRUE(backend.WaitForRequests(1, 10));
    // Stopping has to come before the join, because it is what releases the client; the other way
    // round both would wait forever.
    backend.Stop();
    client.join();
    // The initial "unset" has been overwritten, so the client did return, and with no answer.
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(backend.IsRunning());
}

TEST(TestBackend, HttpsVariantHasCertificateForLoopback) {
    TestBackend backend(tools::TestBackendOptions::Https());
    ASSERT_TRUE(backend.IsRunning());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the string begins with this text.
    EXPECT_EQ(backend.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
    EXPECT_EQ(backend.CertificatePem().rfind("-----BEGIN CERTIFICATE-----", 0), 0u);
    // A plain-text request to the TLS port gets no HTTP answer.
    EXPECT_EQ(Get(backend.Port(), "/x").find("HTTP/1.1 200"), std::string::npos);
}

}  // namespace
