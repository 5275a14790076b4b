// Numbering throughput: four hosts, each its own process with its own connection, number notes
// of one company at the same time.  The module's numbering (the transaction on the host form's
// connection through the data layer, the host form's row edited, posted and written) against a
// bare libpq client sending the same lock, read and updates in one transaction; the whole
// Ostrelin job (header, numbering, items, the forms rendered) is reported beside them.  Every
// round counts the numbers given twice, which must be none.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchDb.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/report/GridReport.h"
#include "printing/NoteNumbering.h"
#include "printing/NumberingLayouts.h"
#include "support/host_form_stub.h"
#include "support/layout_fixture.h"

namespace {

// Each of the four hosts numbers its own block of 100 notes, 400 in all, and all of them belong to
// one company, so every host competes for that company's single sequence row.
constexpr int kHosts = 4;
constexpr int kNotesPerHost = 100;
constexpr int kNotes = kHosts * kNotesPerHost;
// The note key is a double because each numbering function takes its key as a double; the keys run
// from 7000001 to 7000400.
constexpr double kFirstKey = 7000001;
constexpr int kCompany = 5;

// The error text is copied before PQclear, because the message belongs to the result that PQclear
// frees; the SQL is added to the exception so a failing statement can be found.
void run(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const auto status = PQresultStatus(r);
    const std::string error = PQresultErrorMessage(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(error + "\n" + sql);
}

// Returns the first column of the first row, or an empty string when the query fails or yields no
// rows; it never throws, so callers must handle an empty reply themselves.
std::string scalar(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    std::string v =
        PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

PGconn* shared() {
    // Built once per process on first use: the 400 unnumbered notes, each with two items, are
    // seeded, then ANALYZE gives the planner statistics before any timed round.
    static PGconn* c = [] {
        PGconn* conn = trevalto::bench::connect();
        // The no-op notice processor keeps server notices off stderr.
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        for (int i = 0; i < kNotes; ++i) {
            trevalto::test::NoteSpec n;
            n.key = kFirstKey + i;
            n.number = 0;
            n.company = kCompany;
            n.items = trevalto::test::numberedItems(2);
            trevalto::test::NoteExtras x;
            // Only the first note is seeded with sequence 0; every other note gets -1.
            x.sequence = i == 0 ? 0 : -1;
            run(conn, trevalto::test::layoutNoteSql(n, x).toStdString());
        }
        run(conn,
            "ANALYZE quelt_mat.nota_entrada; ANALYZE quelt_mat.item_entrada; "
            "ANALYZE quelt_mat.conta_corrente_estoque");
        return conn;
    }();
    return c;
}

// Reads "7000001 and 7000400", ready to follow a BETWEEN.
const std::string kRange =
    std::to_string(qint64(kFirstKey)) + " and " + std::to_string(qint64(kFirstKey) + kNotes - 1);

// Every note back to not numbered, the company's sequence back to 0.
void reset(PGconn* c) {
    // The three statements go in one PQexec call, which libpq runs as a single implicit
    // transaction, so a failed reset leaves nothing half-cleared; the ledger rows are found
    // through the notes' items.
    run(c,
        "update quelt_mat.nota_entrada set uso_interno = null, nota_entrada = null, "
        "id_propriedade_rural = null where sequencial_nota_entrada between " +
            kRange +
            ";"
            "update quelt_mat.conta_corrente_estoque c set documento = null from "
            "quelt_mat.item_entrada i where i.sequencial_material = c.sequencial_material and "
            "i.sequencial_nota_entrada between " +
            kRange +
            ";"
            "update quelt_mat.nota_saida_sequencia set sequencia_nota = 0 where codigo_empresa = " +
            std::to_string(kCompany));
}

// Numbers given to more than one note, plus notes left without a number.
int duplicates(PGconn* c) {
    // count(distinct) skips nulls, so an unnumbered note is counted in both terms: 399 distinct
    // numbers plus one null give 1 + 1 = 2.
    return std::stoi(scalar(c,
                            "select count(*) - count(distinct nota_entrada) from "
                            "quelt_mat.nota_entrada where sequencial_nota_entrada between " +
                                kRange)) +
           std::stoi(scalar(c,
                            "select count(*) filter (where nota_entrada is null or uso_interno "
                            "is null) from quelt_mat.nota_entrada where "
                            "sequencial_nota_entrada between " +
                                kRange));
}

// --- the three ways of numbering one note ------------------------------------------------

using Numbering = void (*)(PGconn* own, double key);

void moduleNumbering(PGconn* own, double key) {
    // The stub form works on the calling host's own connection, so the module numbers the note in
    // that host's session.
    trevalto::test::NoteFormStub form(own, key);
    trevalto::printing::NumberingRequest request;
    request.nota = key;
    request.empresa = kCompany;
    trevalto::printing::numberNote(form, request);
}

void wholeJob(PGconn* own, double key) {
    // The statics live once per forked host process; bindHandle runs on every call to point the
    // database at this host's connection.
    static trevalto::db::Database dataBase(QStringLiteral("Data_Base"));
    dataBase.bindHandle(own);
    // The report is set to preview, and its preview function discards the document, so rendering
    // runs without anything being shown.
    static trevalto::report::GridReport report = [] {
        trevalto::report::GridReport r;
        trevalto::report::OutputChoice preview;
        preview.visualizar = true;
        r.setEscolha(preview);
        r.setPreviewFunction([](const trevalto::report::GridDocument&) {});
        return r;
    }();
    trevalto::test::NoteFormStub form(own, key);
    trevalto::printing::ImprimeNotaEntradaOstrelin(static_cast<trevalto::HostNoteForm*>(&form),
                                                   report, key);
}

// The same transaction by hand: the lock, the highest number, the host's row, the sequence, the
// note, the ledger, the commit.
void bareNumbering(PGconn* own, double key) {
    const std::string k = std::to_string(qint64(key));
    const std::string company = std::to_string(kCompany);
    // The lock is taken inside the transaction and held until COMMIT or ROLLBACK, so hosts number
    // one at a time, and each reads the maximum only after the previous host's increment is
    // committed.
    run(own, "BEGIN");
    try {
        run(own, "lock table quelt_mat.nota_saida_sequencia in exclusive mode");
        // After a reset the sequence is 0, so the first note numbered gets 1 and the 400th gets
        // 400.
        const std::string number =
            scalar(own,
                   "select max(sequencia_nota) + 1 from quelt_mat.nota_saida_sequencia where "
                   "codigo_empresa = " +
                       company);
        // The host form's row, as it reads it and writes it back.
        scalar(own, "select * from quelt_mat.nota_entrada where sequencial_nota_entrada = " + k);
        // The number is written twice, first as the form's edit and then with uso_interno at post,
        // to match the module's two writes of the row.
        run(own, "update quelt_mat.nota_entrada set nota_entrada = " + number +
                     " where sequencial_nota_entrada = " + k);
        run(own, "update quelt_mat.nota_saida_sequencia set sequencia_nota = " + number +
                     " where codigo_empresa = " + company);
        run(own, "update quelt_mat.nota_entrada set uso_interno = 'I', nota_entrada = " + number +
                     " where sequencial_nota_entrada = " + k);
        run(own, "update quelt_mat.conta_corrente_estoque set documento = '" + number +
                     "' where sequencial_material in (select sequencial_material from "
                     "quelt_mat.item_entrada where sequencial_nota_entrada = " +
                     k + ")");
        run(own, "COMMIT");
    } catch (...) {
        // Releases the lock before the error reaches the round, so the other hosts are not left
        // waiting on it.
        run(own, "ROLLBACK");
        throw;
    }
}

// One round: the hosts connect, wait for the start, number their notes and end.  Returns the
// seconds from the start to the last host's end.
double numberingRound(Numbering numbering) {
    // The ready pipe carries one byte from each host once it is connected, and the go pipe
    // releases them all at once, so connection setup falls outside the timed span.
    int ready[2], go[2];
    if (pipe(ready) != 0 || pipe(go) != 0) throw std::runtime_error("pipe");
    const std::string conninfo = trevalto::bench::conninfo();
    std::vector<pid_t> hosts;
    for (int h = 0; h < kHosts; ++h) {
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("fork");
        if (pid == 0) {
            close(ready[0]);
            // Each child closes its copy of go's write end; otherwise its own copy would keep the
            // pipe open and its read would never see end-of-file.
            close(go[1]);
            PGconn* own = PQconnectdb(conninfo.c_str());
            // _exit skips the atexit handlers, the static destructors and the stdio buffers copied
            // from the parent, and the distinct codes show which stage of the child failed.
            if (PQstatus(own) != CONNECTION_OK) _exit(11);
            PQsetNoticeProcessor(
                own, [](void*, const char*) {}, nullptr);
            PQsetClientEncoding(own, "UTF8");
            const char one = 1;
            if (write(ready[1], &one, 1) != 1) _exit(12);
            char start;
            // Returns 0 at end-of-file when the parent closes go[1]; no byte is ever sent.
            if (read(go[0], &start, 1) < 0) _exit(13);
            int status = 0;
            try {
                // Host h numbers keys kFirstKey + h*100 + i, so host 2, note 5 gets key 7000206
                // and no two hosts touch the same note.
                for (int i = 0; i < kNotesPerHost; ++i)
                    numbering(own, kFirstKey + h * kNotesPerHost + i);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "host %d: %s\n", h, e.what());
                status = 14;
            }
            PQfinish(own);
            _exit(status);
        }
        hosts.push_back(pid);
    }
    close(ready[1]);
    close(go[0]);
    for (int h = 0; h < kHosts; ++h) {
        char byte;
        // The parent blocks here until all four hosts have reported that they are connected.
        if (read(ready[0], &byte, 1) != 1) throw std::runtime_error("a host did not start");
    }
    const auto start = std::chrono::steady_clock::now();
    close(go[1]);  // every host starts now
    bool failed = false;
    for (pid_t pid : hosts) {
        int status = 0;
        // Every host is reaped before the end time is read, so the span ends at the last exit, and
        // a host killed by a signal counts as failed.
        waitpid(pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    const auto end = std::chrono::steady_clock::now();
    close(ready[0]);
    if (failed) throw std::runtime_error("a host failed");
    return std::chrono::duration<double>(end - start).count();
}

void measure(benchmark::State& state, Numbering numbering) {
    PGconn* c = shared();
    double seconds = 0;
    int rounds = 0, duplicated = 0;
    for (auto _ : state) {
        // The reset runs before each round and outside the measured span, because only the time
        // returned by numberingRound is reported.
        reset(c);
        try {
            const double s = numberingRound(numbering);
            state.SetIterationTime(s);
            seconds += s;
            ++rounds;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        duplicated += duplicates(c);
        // Each of the 400 notes raises the sequence once from 0, so anything other than "400",
        // including an empty reply, adds one to the count.
        if (scalar(c,
                   "select sequencia_nota from quelt_mat.nota_saida_sequencia where "
                   "codigo_empresa = " +
                       std::to_string(kCompany)) != std::to_string(kNotes))
            ++duplicated;
    }
    // For example, 5 rounds taking 2.0 s in total give 5 * 400 / 2.0 = 1000 notes per second.
    if (rounds > 0) state.counters["notes_per_s"] = rounds * kNotes / seconds;
    state.counters["duplicates"] = duplicated;
}

void BareClient(benchmark::State& state) { measure(state, &bareNumbering); }
void ModuleNumbering(benchmark::State& state) { measure(state, &moduleNumbering); }
void OstrelinJob(benchmark::State& state) { measure(state, &wholeJob); }

// UseManualTime reports the times from SetIterationTime; the fixed iteration counts keep every
// round against a freshly reset table.
BENCHMARK(BareClient)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(ModuleNumbering)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(OstrelinJob)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Prints the ratio of the runs and the duplicates after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Cuts a run name such as BareClient/iterations:5/manual_time down to BareClient, the
            // key used by Finalize.
            const std::string name = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
            auto rate = r.counters.find("notes_per_s");
            if (rate != r.counters.end()) rates_[name] = rate->second;
            auto dup = r.counters.find("duplicates");
            if (dup != r.counters.end()) duplicates_ += int(dup->second);
        }
    }
    // Each ratio is printed only when both of its runs have reported, so a filtered run prints
    // only what it has.
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (rates_.count("BareClient") && rates_.count("ModuleNumbering"))
            std::printf(
                "RATIO notes per second, module numbering / bare client (4 hosts, one company): "
                "%.2f (%.0f against %.0f)\n",
                rates_["ModuleNumbering"] / rates_["BareClient"], rates_["ModuleNumbering"],
                rates_["BareClient"]);
        if (rates_.count("BareClient") && rates_.count("OstrelinJob"))
            std::printf("RATIO notes per second, whole Ostrelin job / bare client: %.2f\n",
                        rates_["OstrelinJob"] / rates_["BareClient"]);
        std::printf("DUPLICATE numbers (must be 0): %d\n", duplicates_);
    }

private:
    // The last notes_per_s seen for each benchmark, keyed by the shortened name.
    std::map<std::string, double> rates_;
    // Summed over every run, so a single total is printed at the end.
    int duplicates_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The reporter must be passed in here, or its ratios and duplicate total are never printed.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
