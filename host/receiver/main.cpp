// trevalto-receiver: a small integration API for the demo. It accepts the module's JSON pushes
// on every path, answers {"status":"OK","message":"..."} and prints what it received.
//   trevalto-receiver [PORT]      (default 8089; 127.0.0.1 only)
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const int port = argc > 1 ? std::atoi(argv[1]) : 8089;
    httplib::Server server;
    server.set_tcp_nodelay(true);  // a kept connection's answers go out at once
    auto handler = [](const httplib::Request& req, httplib::Response& res) {
        std::printf("[receiver] %s %s (%zu bytes): %s\n", req.method.c_str(), req.path.c_str(),
                    req.body.size(), req.body.c_str());
        std::fflush(stdout);
        if (req.get_header_value("Authorization").empty()) {
            res.status = 401;
            res.set_content("{\"status\":\"Erro\",\"message\":\"autenticação necessária\"}",
                            "application/json");
            return;
        }
        res.set_content("{\"status\":\"OK\",\"message\":\"Documento recebido\"}", "application/json");
    };
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    std::printf("[receiver] listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    return server.listen("127.0.0.1", port) ? 0 : 1;
}
