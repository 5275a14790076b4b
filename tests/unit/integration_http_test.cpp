#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "integration/Exchange.h"
#include "integration/HttpClient.h"
#include "integration/Protocol.h"
#include "support/http_test_server.h"

using namespace trevalto::integration;
using trevalto::test::CannedReply;
using trevalto::test::HttpTestServer;
using trevalto::test::RecordedRequest;
using trevalto::test::TestCertificate;

namespace {

const std::string kPassword = "S3nh@-Secreta";
const std::string kPayload =
    R"({"documento":"Produtos","operacao":"insert","id_integracao":7,"dados":{"nome":"Ração"}})";

/// Runs one exchange and keeps everything it produced.
struct PushRun {
    std::string result;
    std::optional<std::string> raised;
    int status = -999;
    std::vector<ExchangeLog> logs;
};

PushRun exchange(const HttpClient& http, std::optional<ApiEndpoint> api, const char* operacao,
                 const char* retorno, const std::string& service = "produtos") {
    PushRun run;
    try {
        run.result = exchangeJson(http, api, operacao, service, kPayload, retorno, run.status,
                                  [&](const ExchangeLog& l) { run.logs.push_back(l); });
    } catch (const IntegrationError& e) {
        run.raised = e.what();
    }
    return run;
}

ApiEndpoint endpoint(const std::string& url) { return {url, "integrador", kPassword}; }

/// Neither the raised text nor the log may ever carry the API password.
void expectNoPassword(const PushRun& run) {
    if (run.raised) {
        EXPECT_EQ(run.raised->find(kPassword), std::string::npos) << *run.raised;
    }
    EXPECT_EQ(run.result.find(kPassword), std::string::npos);
    for (const auto& l : run.logs) {
        EXPECT_EQ(l.reply.find(kPassword), std::string::npos) << l.reply;
        if (l.message) {
            EXPECT_EQ(l.message->find(kPassword), std::string::npos) << *l.message;
        }
    }
}

HttpSettings quick() {
    HttpSettings s;
    s.connectTimeout = std::chrono::milliseconds(2000);
    s.totalTimeout = std::chrono::milliseconds(5000);
    return s;
}

}  // namespace

TEST(IntegrationHttp, RequestCarriesMethodHeadersAuthenticationAndExactBody) {
    HttpTestServer server;
    const HttpClient http(quick());
    struct Case {
        const char* operacao;
        const char* method;
    };
    for (const Case c : {Case{"I", "POST"}, Case{"U", "PUT"}, Case{"D", "DELETE"}}) {
        SCOPED_TRACE(c.operacao);
        const std::size_t before = server.requestCount();
        const PushRun run = exchange(http, endpoint(server.url() + "/webhooks/"), c.operacao, "N");
        EXPECT_FALSE(run.raised) << run.raised.value_or("");
        EXPECT_EQ(run.result, "OK");
        EXPECT_EQ(run.status, 200);
        ASSERT_EQ(server.requestCount(), before + 1);
        const RecordedRequest req = server.requests().back();
        EXPECT_EQ(req.method, c.method);
        EXPECT_EQ(req.path, "/webhooks/produtos");
        EXPECT_EQ(req.body, kPayload);
        EXPECT_EQ(req.header("Content-Type"), "application/json");
        EXPECT_EQ(req.header("Content-Encoding"), "UTF-8");
        EXPECT_EQ(req.header("Accept"),
                  "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
        EXPECT_EQ(req.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
        // base64("integrador:S3nh@-Secreta")
        EXPECT_EQ(req.header("Authorization"), "Basic aW50ZWdyYWRvcjpTM25oQC1TZWNyZXRh");
        EXPECT_FALSE(req.hasHeader("Expect"));
        ASSERT_EQ(run.logs.size(), 1u);
        EXPECT_EQ(run.logs[0].statusCode, 200);
        EXPECT_FALSE(run.logs[0].message);
    }
}

TEST(IntegrationHttp, LargeBodyGoesAtOnceAndUnchanged) {
    HttpTestServer server;
    HttpRequest request;
    request.method = "PUT";
    request.url = server.url() + "/p";
    request.body = "{\"texto\":\"" + std::string(2 * 1024 * 1024, 'x') + "ç\"}";
    const HttpResponse response = HttpClient(quick()).send(request);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, CannedReply{}.body);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].body, request.body);
    EXPECT_FALSE(server.requests()[0].hasHeader("Expect"));
}

TEST(IntegrationHttp, RepliesGiveTheirResultLogRowsAndRaisedError) {
    const std::string rejected = R"({"status":"ERRO","message":"Código inválido"})";
    const std::string permission = RetornaJsonErro("403 : Permissão negada");
    struct Expected {
        int status;
        std::string reply;
        std::optional<std::string> message;
    };
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* retorno;
        std::string result;  // when nothing is raised
        std::optional<std::string> raised;
        std::vector<Expected> logs;
    };
    const std::string ok = R"({"status":"OK","message":"Recebido"})";
    const std::string shape = kShapeErrorMessage;
    const std::vector<Case> cases = {
        {"ok wanted parsed", 200, ok, "N", "OK", {}, {{200, ok, {}}}},
        {"ok wanted as text", 200, ok, "S", ok, {}, {{200, ok, {}}}},
        {"mensagem renamed",
         201,
         R"({"status":"OK","mensagem":"x","mensagem":"y"})",
         "S",
         R"({"status":"OK","message":"x","mensagem":"y"})",
         {},
         {{201, R"({"status":"OK","message":"x","mensagem":"y"})", {}}}},
        {"mensagem passes shape test",
         200,
         R"({"status":"OK","mensagem":"x"})",
         "N",
         "OK",
         {},
         {{200, R"({"status":"OK","message":"x"})", {}}}},
        {"status is case-sensitive",
         200,
         R"({"status":"ok","message":"minúsculo"})",
         "N",
         "",
         "minúsculo",
         {{200, R"({"status":"ok","message":"minúsculo"})", {}},
          {404, RetornaJsonErro("minúsculo"), {}}}},
        {"server rejects",
         200,
         rejected,
         "N",
         "",
         "Código inválido",
         {{200, rejected, {}}, {404, RetornaJsonErro("Código inválido"), {}}}},
        {"rejection as text is not looked at",
         200,
         rejected,
         "S",
         rejected,
         {},
         {{200, rejected, {}}}},
        {"no status member",
         200,
         R"({"message":"status pendente"})",
         "N",
         R"({"message":"status pendente"})",
         {},
         {{200, R"({"message":"status pendente"})", {}}}},
        {"lacks message",
         200,
         R"({"status":"OK"})",
         "N",
         "",
         shape,
         {{404, R"({"status":"OK"})", shape}}},
        {"lacks status",
         200,
         R"({"message":"x"})",
         "S",
         "",
         shape,
         {{404, R"({"message":"x"})", shape}}},
        {"not json at all",
         200,
         "<p>status message</p>",
         "N",
         "",
         shape,
         {{200, "<p>status message</p>", {}}, {404, "<p>status message</p>", shape}}},
        {"403 blank", 403, " \r\n ", "N", permission, {}, {{403, permission, permission}}},
        {"403 empty", 403, "", "N", permission, {}, {{403, permission, permission}}},
        {"403 with body",
         403,
         "sem acesso",
         "N",
         "sem acesso",
         {},
         {{403, "sem acesso", "sem acesso"}}},
        {"302 not followed",
         302,
         "moved",
         "N",
         "moved",
         {},
         {{302, "moved", "Redirecionamento 302 sem endereço de destino (Location)"}}},
        {"414", 414, "longo", "N", "longo", {}, {{414, "longo", "longo"}}},
        {"415", 415, "tipo", "N", "tipo", {}, {{415, "tipo", "tipo"}}},
        {"500 not renamed",
         500,
         R"({"mensagem":"falhou"})",
         "N",
         R"({"mensagem":"falhou"})",
         {},
         {{500, R"({"mensagem":"falhou"})", R"({"mensagem":"falhou"})"}}},
        {"512", 512, "x", "N", "x", {}, {{512, "x", "x"}}},
    };
    HttpTestServer server;
    const HttpClient http(quick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply(c.status, c.body);
        const PushRun run = exchange(http, endpoint(server.url()), "I", c.retorno);
        EXPECT_EQ(run.raised, c.raised);
        if (!c.raised) {
            EXPECT_EQ(run.result, c.result);
        }
        EXPECT_EQ(run.status, c.status);
        ASSERT_EQ(run.logs.size(), c.logs.size());
        for (std::size_t i = 0; i < c.logs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(run.logs[i].statusCode, c.logs[i].status);
            EXPECT_EQ(run.logs[i].reply, c.logs[i].reply);
            EXPECT_EQ(run.logs[i].message, c.logs[i].message);
        }
        expectNoPassword(run);
    }
}

// A redirect is never followed: the log says its status and where it pointed (an address
// relative to the request made absolute), the body or, when there is none, an error document
// saying the same; nothing is raised. Before, a blank redirect left an empty reply and message.
TEST(IntegrationHttp, RedirectIsLoggedWithItsStatusAndLocation) {
    HttpTestServer server;
    const HttpClient http(quick());
    struct Case {
        int status;
        std::string location, body, message, result;
    };
    const std::string moved = server.url() + "/v2/produtos";
    const std::vector<Case> cases = {
        {301, "/v2/produtos", "", "Redirecionamento 301 para " + moved, ""},
        {308, "https://api.example/produtos", " \r\n",
         "Redirecionamento 308 para https://api.example/produtos", ""},
        {307, moved, "<a>moved</a>", "Redirecionamento 307 para " + moved, "<a>moved</a>"},
        {302, "", "", "Redirecionamento 302 sem endereço de destino (Location)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        server.setHandler([&](const RecordedRequest&) {
            CannedReply r;
            r.status = c.status;
            r.body = c.body;
            r.contentType = "text/html";
            if (!c.location.empty()) r.headers.emplace_back("Location", c.location);
            return r;
        });
        const PushRun run = exchange(http, endpoint(server.url() + "/webhooks"), "I", "N");
        EXPECT_FALSE(run.raised);
        EXPECT_EQ(run.status, c.status);
        const std::string result = c.result.empty() ? RetornaJsonErro(c.message) : c.result;
        EXPECT_EQ(run.result, result);
        ASSERT_EQ(run.logs.size(), 1u);
        EXPECT_EQ(run.logs[0].statusCode, c.status);
        EXPECT_EQ(run.logs[0].reply, result);
        EXPECT_EQ(run.logs[0].message, c.message);
        expectNoPassword(run);
    }
    EXPECT_EQ(server.requestCount(), cases.size()) << "no redirect followed";
}

TEST(IntegrationHttp, MissingApiOrAddressSendsAndLogsNothing) {
    HttpTestServer server;
    const HttpClient http(quick());
    const std::string expected =
        R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})";
    for (const std::optional<ApiEndpoint>& api :
         {std::optional<ApiEndpoint>(), std::optional<ApiEndpoint>(endpoint(""))}) {
        const PushRun run = exchange(http, api, "I", "N");
        EXPECT_EQ(run.result, expected);
        EXPECT_FALSE(run.raised);
        EXPECT_TRUE(run.logs.empty());
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST(IntegrationHttp, OperationsWithoutMethodSendNothingAndFailTheShapeTest) {
    HttpTestServer server;
    const HttpClient http(quick());
    for (const char* op : {"G", "P"}) {
        const PushRun run = exchange(http, endpoint(server.url()), op, "N");
        EXPECT_EQ(run.raised, std::string(kShapeErrorMessage));
        ASSERT_EQ(run.logs.size(), 1u);
        EXPECT_EQ(run.logs[0].statusCode, 404);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST(IntegrationHttp, RefusedConnectionIsLoggedAs10061AndRaised) {
    const HttpClient http(quick());
    const std::string url = "http://127.0.0.1:" + std::to_string(HttpTestServer::unusedPort());
    const PushRun run = exchange(http, endpoint(url), "I", "N");
    ASSERT_TRUE(run.raised);
    EXPECT_EQ(*run.raised, HttpClient::connectionRefusedMessage());
    // The socket layer's wording puts the code at characters 16 to 20.
    EXPECT_EQ(run.raised->substr(15, 5), "10061");
    ASSERT_EQ(run.logs.size(), 1u);
    EXPECT_EQ(run.logs[0].statusCode, kStatusConnectionRefused);
    EXPECT_EQ(run.logs[0].reply, RetornaJsonErro(*run.raised));
    EXPECT_FALSE(run.logs[0].message);
    expectNoPassword(run);
}

TEST(IntegrationHttp, ServerThatNeverAnswersEndsAtTheTimeOut) {
    HttpTestServer server;
    server.hang();
    HttpSettings settings;
    settings.connectTimeout = std::chrono::milliseconds(1000);
    settings.totalTimeout = std::chrono::milliseconds(300);
    const HttpClient http(settings);

    try {
        HttpRequest request;
        request.method = "POST";
        request.url = server.url() + "/x";
        http.send(request);
        FAIL() << "a request without answer returned";
    } catch (const HttpTransportError& e) {
        EXPECT_EQ(e.kind(), HttpTransportError::Kind::TimedOut) << e.what();
    }

    const PushRun run = exchange(http, endpoint(server.url()), "I", "N");
    ASSERT_TRUE(run.raised);
    ASSERT_EQ(run.logs.size(), 1u);
    EXPECT_EQ(run.logs[0].statusCode, kStatusTimedOut);
    EXPECT_EQ(classifyStatus(run.logs[0].statusCode).situacao, "ERRO DESCONHECIDO");
    expectNoPassword(run);
}

TEST(IntegrationHttp, HttpsWorksWithATrustedCertificateOnly) {
    HttpTestServer server(HttpTestServer::Scheme::Https);

    HttpSettings trusting = quick();
    trusting.caFile = server.certificateFile();
    const PushRun ok = exchange(HttpClient(trusting), endpoint(server.url()), "I", "N");
    EXPECT_EQ(ok.result, "OK");
    EXPECT_FALSE(ok.raised);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].body, kPayload);

    // The system's trust store does not know the self-signed certificate.
    const PushRun refused = exchange(HttpClient(quick()), endpoint(server.url()), "I", "N");
    ASSERT_TRUE(refused.raised);
    ASSERT_EQ(refused.logs.size(), 1u);
    EXPECT_EQ(refused.logs[0].statusCode, 404);
    EXPECT_EQ(server.requestCount(), 1u);
    expectNoPassword(refused);
}

TEST(IntegrationHttp, HttpsRefusesACertificateForAnotherHost) {
    auto certificate = std::make_shared<TestCertificate>(std::vector<std::string>{"localhost"});
    HttpTestServer server(HttpTestServer::Scheme::Https, certificate);
    HttpSettings trusting = quick();
    trusting.caFile = server.certificateFile();
    const HttpClient http(trusting);

    HttpRequest request;
    request.method = "POST";
    request.url = server.url() + "/x";  // 127.0.0.1, which the certificate does not name
    try {
        http.send(request);
        FAIL() << "host name not checked";
    } catch (const HttpTransportError& e) {
        EXPECT_EQ(e.kind(), HttpTransportError::Kind::Tls) << e.what();
    }
    request.url = "https://localhost:" + std::to_string(server.port()) + "/x";
    EXPECT_EQ(http.send(request).statusCode, 200);
    EXPECT_EQ(server.requestCount(), 1u);
}

// A server that keeps connections alive is not connected to again for the next request;
// what one request received (cookies) does not go with the next one; requests to another
// server after that one is gone work at once.
TEST(IntegrationHttp, ConnectionsAreReusedButNothingElseCarriesOver) {
    HttpClient::closeIdleConnections();
    HttpClient http(quick());
    {
        HttpTestServer server(HttpTestServer::Scheme::Http, nullptr,
                              HttpTestServer::Connections::KeepAlive);
        server.setHandler([](const RecordedRequest&) {
            CannedReply r;
            r.headers.emplace_back("Set-Cookie", "sessao=abc123; Path=/");
            return r;
        });
        for (int i = 0; i < 3; ++i) EXPECT_EQ(exchange(http, endpoint(server.url()), "I", "N").result, "OK");
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(requests[1].remotePort, requests[0].remotePort) << "one connection";
        EXPECT_EQ(requests[2].remotePort, requests[0].remotePort);
        for (const auto& r : requests) {
            EXPECT_FALSE(r.hasHeader("Cookie")) << r.header("Cookie");
            EXPECT_EQ(r.header("Authorization"),
                      "Basic aW50ZWdyYWRvcjpTM25oQC1TZWNyZXRh");  // integrador:S3nh@-Secreta
        }
        HttpClient::closeIdleConnections();
    }
    HttpTestServer server;  // closes each connection
    EXPECT_EQ(exchange(http, endpoint(server.url()), "U", "N").result, "OK");
    EXPECT_EQ(exchange(http, endpoint(server.url()), "U", "N").result, "OK");
    EXPECT_EQ(server.requestCount(), 2u);
}

// A kept connection the server dropped while idle: the next request goes over a new one.
TEST(IntegrationHttp, ConnectionDroppedByTheServerIsReplaced) {
    HttpClient::closeIdleConnections();
    HttpClient http(quick());
    HttpTestServer server(HttpTestServer::Scheme::Http, nullptr,
                          HttpTestServer::Connections::KeepAlive);
    EXPECT_EQ(exchange(http, endpoint(server.url()), "I", "N").result, "OK");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the server's idle limit
    const PushRun run = exchange(http, endpoint(server.url()), "I", "N");
    EXPECT_EQ(run.result, "OK");
    EXPECT_FALSE(run.raised.has_value()) << *run.raised;
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].remotePort, requests[0].remotePort);
    HttpClient::closeIdleConnections();
}

TEST(IntegrationHttp, DeclaredCharacterSetIsReadFromTheContentType) {
    const std::pair<const char*, const char*> cases[] = {
        {"application/json", ""},
        {"application/json; charset=ISO-8859-1", "iso-8859-1"},
        {"text/html;charset=\"windows-1252\"", "windows-1252"},
        {"application/json ; boundary=x; CharSet = UTF-8 ", "utf-8"},
        {"text/plain; format=flowed", ""},
        {"", ""},
    };
    for (const auto& [contentType, charset] : cases) {
        SCOPED_TRACE(contentType);
        EXPECT_EQ(charsetOf(contentType), charset);
    }
}

TEST(IntegrationHttp, RepliesBecomeValidUtf8) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string bytes;
        const char* charset;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"latin-1",
         "C\xF3"
         "digo inv\xE1lido",
         "iso-8859-1", "Código inválido"},
        {"latin-1 by another name", "a\xE7\xE3o", "latin1", "ação"},
        {"windows-1252 euro and quotes", "\x80 \x93x\x94", "windows-1252", "€ “x”"},
        {"utf-8 kept", "ação ✓", "utf-8", "ação ✓"},
        {"no charset: utf-8 kept", "ação", "", "ação"},
        {"no charset: stray latin-1 byte replaced", "a\xE7o", "", "a" + replacement + "o"},
        {"cut-off sequence at the end", "ok\xC3", "utf-8", "ok" + replacement},
        {"surrogate refused", "x\xED\xA0\x80y", "utf-8",
         "x" + replacement + replacement + replacement + "y"},
        {"unknown charset: bytes as utf-8", "ação\xFF", "x-desconhecido", "ação" + replacement},
        {"us-ascii", "status", "us-ascii", "status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replyToUtf8(c.bytes, c.charset), c.expected);
    }
}

// A Latin-1 reply is decoded before the rules look at it and before it is logged: its
// rejection message reaches the user and the log as the text it is.
TEST(IntegrationHttp, Latin1ReplyIsDecodedBeforeTheRulesAndTheLog) {
    HttpTestServer server;
    const std::string latin1 =
        "{\"status\":\"ERRO\",\"mensagem\":\"C\xF3"
        "digo inv\xE1lido\"}";
    server.reply(200, latin1, "application/json; charset=ISO-8859-1");
    const PushRun run = exchange(HttpClient(quick()), endpoint(server.url()), "I", "N");
    EXPECT_EQ(run.raised, std::string("Código inválido"));
    ASSERT_EQ(run.logs.size(), 2u);
    EXPECT_EQ(run.logs[0].reply, R"({"status":"ERRO","message":"Código inválido"})");

    HttpRequest request;
    request.method = "POST";
    request.url = server.url() + "/x";
    const HttpResponse response = HttpClient(quick()).send(request);
    EXPECT_EQ(response.charset, "iso-8859-1");
    EXPECT_EQ(response.body, R"({"status":"ERRO","mensagem":"Código inválido"})");
}

// A reply past the size limit fails the exchange whether it announces its length or not; the
// log keeps the error document, not the reply.
TEST(IntegrationHttp, ReplyPastTheSizeLimitFailsTheExchange) {
    HttpTestServer server;
    HttpSettings settings = quick();
    settings.maxReplyBytes = 64 * 1024;
    const HttpClient http(settings);
    const std::string big =
        "{\"status\":\"OK\",\"message\":\"" + std::string(200 * 1024, 'x') + "\"}";
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with its length");
        server.setHandler([&](const RecordedRequest&) {
            CannedReply r;
            r.body = big;
            r.chunked = chunked;
            return r;
        });
        try {
            HttpRequest request;
            request.method = "POST";
            request.url = server.url() + "/x";
            http.send(request);
            FAIL() << "a reply past the limit was read";
        } catch (const HttpTransportError& e) {
            EXPECT_EQ(e.kind(), HttpTransportError::Kind::ReplyTooLarge) << e.what();
        }
        const PushRun run = exchange(http, endpoint(server.url()), "I", "N");
        ASSERT_TRUE(run.raised);
        ASSERT_EQ(run.logs.size(), 1u);
        EXPECT_EQ(run.logs[0].statusCode, 404);
        EXPECT_EQ(run.logs[0].reply, RetornaJsonErro(*run.raised));
        EXPECT_LT(run.logs[0].reply.size(), 200u);
    }
    // Exactly at the limit is read.
    server.reply(200, "{\"status\":\"OK\",\"message\":\"" +
                          std::string(settings.maxReplyBytes - 28, 'y') + "\"}");
    EXPECT_EQ(exchange(http, endpoint(server.url()), "I", "N").result, "OK");
}

namespace {

/// Stops the exchange at its n-th look, and counts what it was told.
struct StoppingWatcher : ExchangeWatcher {
    int stopAt = 0;
    int looks = 0, starts = 0, finishes = 0;
    void started() override { ++starts; }
    bool keepGoing() override { return ++looks < stopAt || stopAt == 0; }
    void finished() override { ++finishes; }
};

}  // namespace

// The watcher sees the exchange while it waits and may end it at once; a server that never
// answers is left without waiting for the time-out.
TEST(IntegrationHttp, WatcherCanStopAnExchangeThatWaits) {
    HttpTestServer server;
    server.hang();
    HttpSettings settings = quick();
    settings.totalTimeout = std::chrono::milliseconds(30000);
    const HttpClient http(settings);
    StoppingWatcher watcher;
    watcher.stopAt = 5;
    std::optional<std::string> raised;
    std::vector<ExchangeLog> logs;
    try {
        int status = 0;
        exchangeJson(
            http, endpoint(server.url()), "I", "produtos", kPayload, "N", status,
            [&](const ExchangeLog& l) { logs.push_back(l); }, &watcher);
    } catch (const TransportFailure& e) {
        EXPECT_EQ(e.kind(), HttpTransportError::Kind::Cancelled);
        raised = e.what();
    }
    ASSERT_TRUE(raised) << "the exchange was not stopped";
    EXPECT_EQ(watcher.looks, 5);
    EXPECT_EQ(watcher.starts, 1);
    EXPECT_EQ(watcher.finishes, 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].statusCode, 404) << "logged as a failure of the client's side";

    // A watcher that lets it go: the answer comes as without one.
    HttpTestServer answering;
    StoppingWatcher patient;
    int status = 0;
    EXPECT_EQ(exchangeJson(
                  http, endpoint(answering.url()), "I", "produtos", kPayload, "N", status,
                  [](const ExchangeLog&) {}, &patient),
              "OK");
    EXPECT_EQ(patient.starts, 1);
    EXPECT_EQ(patient.finishes, 1);
}

TEST(IntegrationHttp, TransportFailuresSayWhatKindTheyAre) {
    struct Case {
        const char* name;
        std::string url;
        HttpTransportError::Kind kind;
    };
    HttpTestServer https(HttpTestServer::Scheme::Https);
    HttpTestServer silent;
    silent.hang();
    const std::vector<Case> cases = {
        {"refused", "http://127.0.0.1:" + std::to_string(HttpTestServer::unusedPort()),
         HttpTransportError::Kind::ConnectionRefused},
        {"unknown host", "http://servidor-inexistente.invalid",
         HttpTransportError::Kind::UnknownHost},
        {"certificate", https.url(), HttpTransportError::Kind::Tls},
        {"time-out", silent.url(), HttpTransportError::Kind::TimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the silent server is to time out: a busy machine may take longer than its
        // fraction of a second to say that a name does not exist.
        HttpSettings settings = quick();
        settings.totalTimeout = std::chrono::milliseconds(
            c.kind == HttpTransportError::Kind::TimedOut ? 400 : 20000);
        const HttpClient http(settings);
        int status = 0;
        try {
            exchangeJson(http, endpoint(c.url), "I", "produtos", kPayload, "N", status,
                         [](const ExchangeLog&) {});
            FAIL() << "no failure";
        } catch (const TransportFailure& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Built with the sanitizers (TREVALTO_SANITIZE): requests leave nothing behind (each one used
// to leak the list of cookie files of its handle).
TEST(IntegrationHttp, RequestsLeakNothing) {
    HttpTestServer server(HttpTestServer::Scheme::Http, nullptr,
                          HttpTestServer::Connections::KeepAlive);
    const HttpClient http(quick());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(exchange(http, endpoint(server.url()), "I", "N").result, "OK");
    HttpClient::closeIdleConnections();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}
#endif
