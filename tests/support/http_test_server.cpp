#include "support/http_test_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace trevalto::test {

namespace {

// Header names are lowercased both when stored and when looked up, so lookups ignore case, as HTTP
// header names require.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isIpAddress(const std::string& name) {
    in_addr v4{};
    in6_addr v6{};
    return inet_pton(AF_INET, name.c_str(), &v4) == 1 ||
           inet_pton(AF_INET6, name.c_str(), &v6) == 1;
}

// The OpenSSL free function is bound as a template argument, so the unique_ptr aliases below
// release each object type with its matching function.
template <typename T, void (*Free)(T*)>
struct OsslDeleter {
    void operator()(T* p) const { Free(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, OsslDeleter<EVP_PKEY, EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, OsslDeleter<X509, X509_free>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, OsslDeleter<X509_EXTENSION, X509_EXTENSION_free>>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void addExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is set as both its own issuer and subject. The "hash" subject key identifier
    // is computed from its public key, so the key must be set before this is called.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    check(ext != nullptr, "extension");
    check(X509_add_ext(cert, ext.get(), -1) == 1, "add extension");
}

// The file is closed before the result is checked, so a failed write does not leak the handle. The
// callback returns 1 on success, as the PEM_write functions do.
void writePem(const std::string& path, const std::function<int(FILE*)>& write) {
    FILE* f = std::fopen(path.c_str(), "w");
    check(f != nullptr, "open file");
    const int ok = write(f);
    std::fclose(f);
    check(ok == 1, "write PEM");
}

}  // namespace

std::string RecordedRequest::header(const std::string& name) const {
    auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    return headers.count(lower(name)) > 0;
}

TestCertificate::TestCertificate(const std::vector<std::string>& names) {
    // mkdtemp fills in the XXXXXX part of the buffer in place.
    char dirTemplate[] = "/tmp/trevalto-cert-XXXXXX";
    check(mkdtemp(dirTemplate) != nullptr, "temporary folder");
    dir_ = dirTemplate;
    certFile_ = dir_ + "/cert.pem";
    keyFile_ = dir_ + "/key.pem";

    PkeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    X509Ptr cert(X509_new());
    check(cert != nullptr, "certificate");
    // Version value 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(
        X509_get_serialNumber(cert.get()),
        long(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff));
    // Validity starts an hour in the past to allow for clock skew and runs seven days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* subject = X509_get_subject_name(cert.get());
    // The first name is also the CN. An empty list gives "trevalto-test" and no subject
    // alternative names.
    const std::string cn = names.empty() ? "trevalto-test" : names.front();
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), subject);
    // CA:TRUE and keyCertSign let a client that loads this file as its trusted CA accept the
    // server's own certificate.
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert.get(), NID_subject_key_identifier, "hash");
    if (!names.empty()) {
        std::string san;
        for (const auto& n : names) {
            if (!san.empty()) san += ',';
            san += (isIpAddress(n) ? "IP:" : "DNS:") + n;
        }
        addExtension(cert.get(), NID_subject_alt_name, san);
    }
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "sign");

    writePem(certFile_, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
    writePem(keyFile_, [&](FILE* f) {
        return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

TestCertificate::~TestCertificate() {
    std::error_code ec;
    // The error_code overload is used so the destructor never throws.
    std::filesystem::remove_all(dir_, ec);
}

struct HttpTestServer::Impl {
    std::shared_ptr<TestCertificate> certificate;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    bool https = false;
    int port = 0;

    // The mutex guards every field below it. It is mutable so the const accessors can lock it.
    mutable std::mutex mutex;
    std::condition_variable released;
    bool hanging = false;
    bool stopping = false;
    bool recording = true;
    std::size_t count = 0;
    Handler handler;
    std::vector<RecordedRequest> received;

    void serve(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest recorded;
        recorded.method = req.method;
        recorded.path = req.path;
        recorded.body = req.body;
        for (const auto& [name, value] : req.headers) recorded.headers.emplace(lower(name), value);
        recorded.remotePort = req.remote_port;

        // The handler is copied under the lock and called outside it. A slow handler then does not
        // block setHandler or requests(), and replacing the handler does not affect a request
        // already in progress.
        Handler current;
        {
            std::unique_lock lock(mutex);
            ++count;
            // The count grows even while recording is off.
            if (recording) received.push_back(recorded);
            if (hanging) {
                // A hung request waits until the destructor sets stopping, then answers 503.
                released.wait(lock, [this] { return stopping; });
                res.status = 503;
                return;
            }
            current = handler;
        }
        // With no handler set, the default CannedReply is sent.
        const CannedReply answer = current ? current(recorded) : CannedReply{};
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers) res.set_header(name.c_str(), value);
        // The provider is called with a growing offset and writes at most 64 KiB per call. A 150
        // KiB body is sent in calls at 0, 64 KiB and 128 KiB, and the third call also finishes the
        // stream. An empty body finishes on the first call.
        if (answer.chunked) {
            res.set_chunked_content_provider(
                answer.contentType, [body = answer.body](size_t offset, httplib::DataSink& sink) {
                    if (offset < body.size()) {
                        const size_t n = std::min<size_t>(64 * 1024, body.size() - offset);
                        if (!sink.write(body.data() + offset, n)) return false;
                    }
                    if (offset + std::min<size_t>(64 * 1024, body.size() - offset) >= body.size())
                        sink.done();
                    return true;
                });
            return;
        }
        res.set_content(answer.body, answer.contentType.c_str());
    }
};

HttpTestServer::HttpTestServer(Scheme scheme, std::shared_ptr<TestCertificate> certificate,
                               Connections connections)
    : d(std::make_unique<Impl>()) {
    d->https = scheme == Scheme::Https;
    if (d->https) {
        // HTTPS without a given certificate makes a fresh one with no names, whose CN is
        // "trevalto-test".
        d->certificate = certificate ? std::move(certificate) : std::make_shared<TestCertificate>();
        d->server = std::make_unique<httplib::SSLServer>(d->certificate->certificateFile().c_str(),
                                                         d->certificate->keyFile().c_str());
    } else {
        d->server = std::make_unique<httplib::Server>();
    }
    if (!d->server->is_valid()) throw std::runtime_error("test server: cannot be set up");
    if (connections == Connections::KeepAlive) {
        d->server->set_keep_alive_max_count(1000);
        d->server->set_keep_alive_timeout(1);  // also what stopping may wait for
        d->server->set_tcp_nodelay(true);      // answers are not held back on a kept connection
    } else {
        // Without keep-alive, each connection carries one request.
        d->server->set_keep_alive_max_count(1);
    }
    // The route holds a raw Impl pointer. It stays valid because the destructor stops the server
    // and joins its thread before d is freed.
    auto route = [impl = d.get()](const httplib::Request& req, httplib::Response& res) {
        impl->serve(req, res);
    };
    // The ".*" pattern sends every path to the same route.
    d->server->Get(".*", route);
    d->server->Post(".*", route);
    d->server->Put(".*", route);
    d->server->Delete(".*", route);
    d->server->Patch(".*", route);
    // The port is bound before the thread starts, so port() and url() are known as soon as the
    // constructor returns.
    d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0) throw std::runtime_error("test server: no port");
    // The constructor waits until the server is running, so a request sent right after
    // construction is accepted.
    d->thread = std::thread([srv = d->server.get()] { srv->listen_after_bind(); });
    while (!d->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpTestServer::~HttpTestServer() {
    {
        std::lock_guard lock(d->mutex);
        // stopping is set and the waiters are woken before stop(), so hung requests can return and
        // the listener thread can be joined.
        d->stopping = true;
    }
    d->released.notify_all();
    d->server->stop();
    if (d->thread.joinable()) d->thread.join();
}

int HttpTestServer::port() const { return d->port; }

std::string HttpTestServer::url() const {
    return std::string(d->https ? "https" : "http") + "://127.0.0.1:" + std::to_string(d->port);
}

std::string HttpTestServer::certificateFile() const {
    return d->certificate ? d->certificate->certificateFile() : std::string();
}

void HttpTestServer::setHandler(Handler handler) {
    std::lock_guard lock(d->mutex);
    d->handler = std::move(handler);
}

void HttpTestServer::reply(int status, std::string body, std::string contentType) {
    // The same reply is sent for every request until another handler is set.
    setHandler([answer = CannedReply{status, std::move(body), std::move(contentType)}](
                   const RecordedRequest&) { return answer; });
}

void HttpTestServer::hang() {
    std::lock_guard lock(d->mutex);
    // There is no way to turn this off, so every later request waits until the server is
    // destroyed.
    d->hanging = true;
}

void HttpTestServer::setRecording(bool on) {
    std::lock_guard lock(d->mutex);
    d->recording = on;
}

std::vector<RecordedRequest> HttpTestServer::requests() const {
    std::lock_guard lock(d->mutex);
    return d->received;
}

std::size_t HttpTestServer::requestCount() const {
    std::lock_guard lock(d->mutex);
    return d->count;
}

// Binds port 0 on loopback to get a port the system chooses, then closes the socket and returns
// that port, on which nothing listens at that moment.
int HttpTestServer::unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace trevalto::test
