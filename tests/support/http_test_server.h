#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trevalto::test {

/// A request as the test server received it. Header names are kept in lower case.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;
    /// The client's port: requests that came over one connection share it.
    int remotePort = 0;
    /// First value of a header (name in any case), empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

/// Answer of the test server to one request.
struct CannedReply {
    int status = 200;
    std::string body = R"({"status":"OK","message":"Recebido"})";
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;  // extra headers of the answer
    /// Sent in chunks, without announcing its length.
    bool chunked = false;
};

/// Self-signed certificate and its key, made when constructed (OpenSSL), kept as PEM files
/// in a temporary folder removed with the object.
class TestCertificate {
public:
    /// names: the subject alternative names, IP addresses or DNS names.
    explicit TestCertificate(const std::vector<std::string>& names = {"127.0.0.1", "localhost"});
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    const std::string& certificateFile() const { return certFile_; }
    const std::string& keyFile() const { return keyFile_; }

private:
    std::string dir_, certFile_, keyFile_;
};

/// HTTP or HTTPS server on 127.0.0.1 and a free port, serving every path and method from a
/// handler (by default the canned reply) on its own thread, and recording what it received.
class HttpTestServer {
public:
    using Handler = std::function<CannedReply(const RecordedRequest&)>;

    enum class Scheme { Http, Https };
    /// Whether a connection stays open for further requests (for up to a second of
    /// silence) or is closed after each answer.
    enum class Connections { CloseEach, KeepAlive };

    /// For HTTPS a certificate for "127.0.0.1" and "localhost" is made unless one is given.
    explicit HttpTestServer(Scheme scheme = Scheme::Http,
                            std::shared_ptr<TestCertificate> certificate = nullptr,
                            Connections connections = Connections::CloseEach);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const;
    /// "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT".
    std::string url() const;
    /// PEM file a client must trust to reach the HTTPS server; empty for HTTP.
    std::string certificateFile() const;

    void setHandler(Handler handler);
    void reply(int status, std::string body, std::string contentType = "application/json");
    /// From now on no request is answered: the handler waits until the server stops.
    void hang();

    /// Whether requests are kept for requests() (they are by default); a long benchmark turns
    /// it off so that the server's memory does not grow.
    void setRecording(bool on);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;

    /// A port on 127.0.0.1 where nothing listens (connections to it are refused).
    static int unusedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace trevalto::test
