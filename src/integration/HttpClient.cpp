#include "integration/HttpClient.h"

#include <curl/curl.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace trevalto::integration {

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// Where the reply's bytes go: stops taking them past the limit.
struct BodySink {
    std::string* body = nullptr;
    std::size_t limit = 0;
    bool tooLarge = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<BodySink*>(target);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    sink->body->append(data, n);
    return n;
}

/// One transfer handle with the multi handle that runs it. The multi handle keeps the
/// connections of its transfers, so a handle taken again reuses its server's connection.
struct Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
};

void cleanup(Transfer t) {
    if (t.multi) curl_multi_cleanup(t.multi);
    if (t.easy) curl_easy_cleanup(t.easy);
}

/// Handles of finished requests, with their live connections, for the next requests. Never
/// destroyed with the process's statics (the TLS library may be gone by then).
class HandlePool {
public:
    static HandlePool& instance() {
        static auto* pool = new HandlePool;
        return *pool;
    }
    Transfer take() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                Transfer t = idle_.back();
                idle_.pop_back();
                return t;
            }
        }
        Transfer t{curl_easy_init(), curl_multi_init()};
        if (!t.easy || !t.multi) {
            cleanup(t);
            return {};
        }
        return t;
    }
    /// Takes back a handle whose request ended: its options (pointing into the ended
    /// request) and its cookies are dropped, its live connection is kept.
    void give(Transfer t) {
        // Clearing the cookie files also frees their list, which the reset would leak.
        curl_easy_setopt(t.easy, CURLOPT_COOKIEFILE, static_cast<char*>(nullptr));
        curl_easy_reset(t.easy);
        std::lock_guard lock(mutex_);
        if (idle_.size() < kMaxIdle) {
            idle_.push_back(t);
            return;
        }
        cleanup(t);
    }
    void clear() {
        std::lock_guard lock(mutex_);
        for (Transfer t : idle_) cleanup(t);
        idle_.clear();
    }

private:
    static constexpr size_t kMaxIdle = 4;
    std::mutex mutex_;
    std::vector<Transfer> idle_;
};

/// A transfer taken from the pool for one request, given back afterwards.
class PooledTransfer {
public:
    PooledTransfer() : t_(HandlePool::instance().take()) {}
    ~PooledTransfer() {
        if (t_.easy) HandlePool::instance().give(t_);
    }
    PooledTransfer(const PooledTransfer&) = delete;
    PooledTransfer& operator=(const PooledTransfer&) = delete;
    bool valid() const { return t_.easy != nullptr; }
    CURL* easy() const { return t_.easy; }
    CURLM* multi() const { return t_.multi; }

private:
    Transfer t_;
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
        case CURLE_COULDNT_RESOLVE_HOST:
            return HttpTransportError::Kind::UnknownHost;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpTransportError::Kind::ReplyTooLarge;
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

/// Tells the watcher that the exchange ended, however it ended.
class WatchScope {
public:
    explicit WatchScope(ExchangeWatcher* w) : w_(w) {
        if (w_) w_->started();
    }
    ~WatchScope() {
        if (w_) w_->finished();
    }
    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;

private:
    ExchangeWatcher* w_;
};

/// Runs the transfer to its end on its multi handle; between waits of at most a few
/// hundredths of a second the watcher may stop it.
CURLcode perform(const PooledTransfer& t, ExchangeWatcher* watcher, bool& cancelled) {
    if (curl_multi_add_handle(t.multi(), t.easy()) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    WatchScope scope(watcher);
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        int running = 0;
        if (curl_multi_perform(t.multi(), &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        int queued = 0;
        while (CURLMsg* m = curl_multi_info_read(t.multi(), &queued)) {
            if (m->msg == CURLMSG_DONE && m->easy_handle == t.easy()) {
                result = m->data.result;
                done = true;
            }
        }
        if (done) break;
        if (running == 0) {  // ended without a word: cannot happen, but never loop on it
            result = CURLE_RECV_ERROR;
            break;
        }
        if (watcher && !watcher->keepGoing()) {
            cancelled = true;
            break;
        }
        curl_multi_poll(t.multi(), nullptr, 0, watcher ? 40 : 1000, nullptr);
    }
    // A transfer removed before its end has its connection closed, not kept.
    curl_multi_remove_handle(t.multi(), t.easy());
    return result;
}

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

/// Length of the valid UTF-8 sequence at s[i], 0 when the bytes there are not one.
size_t utf8Sequence(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

/// The text with every byte that does not begin a valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string s) {
    size_t i = 0;
    while (i < s.size()) {
        const size_t n = utf8Sequence(s, i);
        if (n == 0) break;
        i += n;
    }
    if (i == s.size()) return s;  // the common case: nothing to mend
    std::string out = s.substr(0, i);
    while (i < s.size()) {
        const size_t n = utf8Sequence(s, i);
        if (n == 0) {
            out += kReplacement;
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    return out;
}

/// Decodes bytes of a character set iconv knows; nothing when it does not know it.
std::optional<std::string> decodeWithIconv(const std::string& bytes, const std::string& charset) {
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (true) {
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        const size_t r = iconv(cd, inLeft ? &in : nullptr, &inLeft, &o, &oLeft);
        out.append(buffer, size_t(o - buffer));
        if (r != size_t(-1)) {
            if (inLeft == 0) {
                // Flush what a stateful character set still holds.
                o = buffer;
                oLeft = sizeof buffer;
                iconv(cd, nullptr, nullptr, &o, &oLeft);
                out.append(buffer, size_t(o - buffer));
                break;
            }
            continue;
        }
        if (errno == E2BIG) continue;
        // A byte not valid in the character set, or a sequence cut off at the end.
        out += kReplacement;
        if (inLeft == 0) break;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

/// An address without the user name and password that libcurl writes into a relative
/// redirect's absolute form: the log must never carry them.
std::string withoutCredentials(const char* url) {
    CURLU* u = curl_url();
    if (!u) return {};
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK) {
        curl_url_set(u, CURLUPART_USER, nullptr, 0);
        curl_url_set(u, CURLUPART_PASSWORD, nullptr, 0);
        curl_url_set(u, CURLUPART_OPTIONS, nullptr, 0);
        char* clean = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &clean, 0) == CURLUE_OK && clean) {
            out = clean;
            curl_free(clean);
        }
    }
    curl_url_cleanup(u);
    return out;
}

}  // namespace

std::string charsetOf(std::string_view contentType) {
    size_t at = 0;
    while ((at = contentType.find(';', at)) != std::string_view::npos) {
        ++at;
        std::string_view param = contentType.substr(at);
        param = param.substr(0, param.find(';'));
        const size_t eq = param.find('=');
        if (eq == std::string_view::npos) continue;
        auto trim = [](std::string_view v) {
            while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front())))
                v.remove_prefix(1);
            while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back())))
                v.remove_suffix(1);
            return v;
        };
        if (!iequals(trim(param.substr(0, eq)), "charset")) continue;
        std::string_view value = trim(param.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        std::string lower(value);
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }
    return {};
}

std::string replyToUtf8(std::string bytes, std::string_view charset) {
    if (charset.empty() || iequals(charset, "utf-8") || iequals(charset, "utf8") ||
        iequals(charset, "us-ascii") || iequals(charset, "ascii"))
        return validUtf8(std::move(bytes));
    if (std::optional<std::string> decoded = decodeWithIconv(bytes, std::string(charset)))
        return validUtf8(std::move(*decoded));
    return validUtf8(std::move(bytes));
}

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {}

void HttpClient::closeIdleConnections() { HandlePool::instance().clear(); }

std::string HttpClient::connectionRefusedMessage() {
    return "Socket Error # 10061\nConnection refused.";
}

HttpResponse HttpClient::send(const HttpRequest& request, ExchangeWatcher* watcher) const {
    globalInit();
    const PooledTransfer transfer;
    if (!transfer.valid())
        throw HttpTransportError(HttpTransportError::Kind::Other, "Out of memory");
    CURL* h = transfer.easy();

    std::unique_ptr<curl_slist, ListDeleter> headers;
    appendHeader(headers, "Content-Type: " + request.contentType);
    appendHeader(headers, "Content-Encoding: " + request.contentEncoding);
    appendHeader(headers, "Accept: " + request.accept);
    appendHeader(headers, "Expect:");  // the body goes at once, without a 100-continue round

    HttpResponse response;
    BodySink sink{&response.body, settings_.maxReplyBytes, false};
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
    // A reply that announces its size past the limit is refused before its body comes.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(settings_.maxReplyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

    bool cancelled = false;
    const CURLcode code = perform(transfer, watcher, cancelled);
    if (cancelled)
        throw HttpTransportError(HttpTransportError::Kind::Cancelled,
                                 "Operation cancelled by the user");
    if (code != CURLE_OK) {
        auto kind = kindOf(code);
        if (sink.tooLarge) kind = HttpTransportError::Kind::ReplyTooLarge;
        long osError = 0;
        curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &osError);
        if (kind == HttpTransportError::Kind::ConnectionRefused && osError != ECONNREFUSED)
            kind = HttpTransportError::Kind::Other;  // unreachable network, no route...
        if (kind == HttpTransportError::Kind::ConnectionRefused)
            throw HttpTransportError(kind, connectionRefusedMessage());
        if (kind == HttpTransportError::Kind::ReplyTooLarge)
            throw HttpTransportError(kind, "Reply larger than the limit of " +
                                               std::to_string(settings_.maxReplyBytes) + " bytes");
        std::string text = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        throw HttpTransportError(kind, text);
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = int(status);
    const char* contentType = nullptr;
    curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType);
    response.charset = charsetOf(contentType ? contentType : "");
    const char* location = nullptr;
    if (status >= 300 && status <= 399 &&
        curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        response.location = withoutCredentials(location);
    response.body = replyToUtf8(std::move(response.body), response.charset);
    return response;
}

}  // namespace trevalto::integration
