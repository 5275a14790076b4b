#pragma once
// Shared set-up of the benchmarks: the database that `./run bench` prepares.
#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace trevalto::bench {

inline std::string conninfo() {
    const char* c = std::getenv("TREVALTO_BENCH_DB");
    return std::string(c ? c : "dbname=trevalto_bench") + " sslmode=disable";
}

inline PGconn* connect() {
    PGconn* c = PQconnectdb(conninfo().c_str());
    if (PQstatus(c) != CONNECTION_OK)
        throw std::runtime_error(std::string("bench database: ") + PQerrorMessage(c));
    PQsetClientEncoding(c, "UTF8");
    return c;
}

}  // namespace trevalto::bench
