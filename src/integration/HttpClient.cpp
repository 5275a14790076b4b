#include "integration/HttpClient.h"

#include <curl/curl.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>

namespace trevalto::integration {

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

/// Handles of finished requests, with their live connections, for the next requests. Never
/// destroyed with the process's statics (the TLS library may be gone by then).
class HandlePool {
public:
    static HandlePool& instance() {
        static auto* pool = new HandlePool;
        return *pool;
    }
    CURL* take() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                CURL* h = idle_.back();
                idle_.pop_back();
                return h;
            }
        }
        return curl_easy_init();
    }
    /// Takes back a handle whose request ended: its options (pointing into the ended
    /// request) and its cookies are dropped, its live connection is kept.
    void give(CURL* h) {
        curl_easy_reset(h);
        curl_easy_setopt(h, CURLOPT_COOKIELIST, "ALL");
        std::lock_guard lock(mutex_);
        if (idle_.size() < kMaxIdle) {
            idle_.push_back(h);
            return;
        }
        curl_easy_cleanup(h);
    }
    void clear() {
        std::lock_guard lock(mutex_);
        for (CURL* h : idle_) curl_easy_cleanup(h);
        idle_.clear();
    }

private:
    static constexpr size_t kMaxIdle = 4;
    std::mutex mutex_;
    std::vector<CURL*> idle_;
};

/// A handle taken from the pool for one request, given back afterwards.
struct EasyDeleter {
    void operator()(CURL* h) const { HandlePool::instance().give(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

void appendHeader(std::unique_ptr<curl_slist, ListDeleter>& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (!grown) throw HttpTransportError(HttpTransportError::Kind::Other, "Out of memory");
    list.release();
    list.reset(grown);
}

HttpTransportError::Kind kindOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return HttpTransportError::Kind::ConnectionRefused;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpTransportError::Kind::TimedOut;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
            return HttpTransportError::Kind::Tls;
        default:
            return HttpTransportError::Kind::Other;
    }
}

}  // namespace

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {}

void HttpClient::closeIdleConnections() { HandlePool::instance().clear(); }

std::string HttpClient::connectionRefusedMessage() {
    return "Socket Error # 10061\nConnection refused.";
}

HttpResponse HttpClient::send(const HttpRequest& request) const {
    globalInit();
    std::unique_ptr<CURL, EasyDeleter> easy(HandlePool::instance().take());
    if (!easy) throw HttpTransportError(HttpTransportError::Kind::Other, "Out of memory");
    CURL* h = easy.get();

    std::unique_ptr<curl_slist, ListDeleter> headers;
    appendHeader(headers, "Content-Type: " + request.contentType);
    appendHeader(headers, "Content-Encoding: " + request.contentEncoding);
    appendHeader(headers, "Accept: " + request.accept);
    appendHeader(headers, "Expect:");  // the body goes at once, without a 100-continue round

    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    if (request.basicAuthentication) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, request.userName.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, request.password.c_str());
    }
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");  // cookies of the exchange are kept
    curl_easy_setopt(h, CURLOPT_PROXY, "");       // never a proxy, not even from the environment
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(settings_.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(settings_.totalTimeout.count()));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, settings_.caFile.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        auto kind = kindOf(code);
        long osError = 0;
        curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &osError);
        if (kind == HttpTransportError::Kind::ConnectionRefused && osError != ECONNREFUSED)
            kind = HttpTransportError::Kind::Other;  // unreachable network, no route...
        if (kind == HttpTransportError::Kind::ConnectionRefused)
            throw HttpTransportError(kind, connectionRefusedMessage());
        std::string text = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        throw HttpTransportError(kind, text);
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = int(status);
    return response;
}

}  // namespace trevalto::integration
