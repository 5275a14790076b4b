// The data layer against the real server: reading typed values, empty text as null,
// cached updates through an update object, events, bookmarks and bad input.
#include <gtest/gtest.h>

#include <charconv>
#include <ctime>
#include <functional>
#include <limits>
#include <thread>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"

using namespace trevalto;
using db::Query;

namespace {

class DataLayer : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(
            "CREATE TABLE IF NOT EXISTS public.item (codigo numeric(10) PRIMARY KEY, "
            "nome varchar(20), obs text, preco numeric(12,2), qtd integer, "
            "criado timestamp(0), dia date, foto bytea, ativo boolean)");
        fill();
        upd.insertSql =
            "insert into public.item (codigo, nome, obs, preco) values (:CODIGO, :NOME, :OBS, "
            ":PRECO)";
        upd.modifySql =
            "update public.item set codigo = :CODIGO, nome = :NOME, obs = :OBS, preco = :PRECO "
            "where codigo = :OLD_CODIGO";
        upd.deleteSql = "delete from public.item where codigo = :OLD_CODIGO";
    }
    void fill() {
        exec("TRUNCATE public.item");
        exec(
            "INSERT INTO public.item VALUES (1,'UM','',1.5,10,'2026-01-02 "
            "03:04:05','2026-02-03','\\x0102',true),"
            "(2,'DOIS',NULL,NULL,NULL,NULL,NULL,NULL,NULL),(3,'TRÊS','x',3,30,NULL,NULL,NULL,"
            "false)");
    }
    std::unique_ptr<Query> items(bool cached = true) {
        auto q = std::make_unique<Query>(QStringLiteral("data_base"));
        q->setSql("select * from public.item order by codigo");
        q->setCachedUpdates(cached);
        q->setUpdateObject(&upd);
        q->open();
        return q;
    }
    db::UpdateSql upd;
};

TEST_F(DataLayer, ReadsTypedValues) {
    auto q = items();
    ASSERT_EQ(q->recordCount(), 3);
    EXPECT_EQ(q->fieldByName("CODIGO").dataType(), db::FieldType::Float);
    EXPECT_EQ(q->fieldByName("codigo").asFloat(), 1.0);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "UM");
    EXPECT_EQ(q->fieldByName("NOME").size(), 20);
    EXPECT_EQ(q->fieldByName("PRECO").asFloat(), 1.5);
    EXPECT_EQ(q->fieldByName("QTD").asInteger(), 10);
    EXPECT_EQ(q->fieldByName("CRIADO").asDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(q->fieldByName("DIA").value().toDate(), QDate(2026, 2, 3));
    EXPECT_EQ(q->fieldByName("FOTO").asBytes(), QByteArray("\x01\x02", 2));
    EXPECT_TRUE(q->fieldByName("FOTO").isBlob());
    EXPECT_TRUE(q->fieldByName("ATIVO").asBoolean());
    EXPECT_TRUE(q->fieldByName("OBS").isNull()) << "empty text reads back as null";
    q->next();
    EXPECT_TRUE(q->fieldByName("PRECO").isNull());
    EXPECT_EQ(q->fieldByName("PRECO").asFloat(), 0.0);
    q->next();
    EXPECT_EQ(q->fieldByName("NOME").asString(), QString::fromUtf8("TRÊS"));
    EXPECT_FALSE(q->eof());
    q->next();
    EXPECT_TRUE(q->eof());
    EXPECT_EQ(q->recNo(), 3);
}

TEST_F(DataLayer, EmptyTextIsWrittenAsNull) {
    auto q = items(false);
    q->edit();
    q->fieldByName("NOME").setValue(QString(""));
    q->post();
    EXPECT_EQ(value("select count(*) from public.item where codigo = 1 and nome is null"), "1");
    Query p(*db);
    p.setSql("select count(*) n from public.item where nome is not distinct from :nome");
    p.paramByName("NOME").setAsString("");
    p.open();
    EXPECT_EQ(p.field(0).asInteger(), 1) << "an empty parameter is bound as null";
}

TEST_F(DataLayer, CachedUpdatesAppliedInTransactionThenRolledBack) {
    auto q = items();
    // modify row 1, delete row 2, insert row 9
    q->edit();
    q->fieldByName("NOME").setValue("UM ALTERADO");
    q->post();
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(value("select nome from public.item where codigo = 1"), "UM")
        << "nothing written before apply";
    q->next();
    q->remove();
    q->append();
    q->fieldByName("CODIGO").setValue(9.0);
    q->fieldByName("NOME").setValue("NOVO");
    q->post();
    EXPECT_EQ(q->recordCount(), 3);

    db->startTransaction();
    q->applyUpdates();
    // the transaction sees the three changes
    EXPECT_EQ(value("select count(*) from public.item"), "3")
        << "other connection: nothing committed";
    {
        Query check(*db);
        check.setSql(
            "select string_agg(codigo || ':' || nome, ',' order by codigo) s from public.item");
        check.open();
        EXPECT_EQ(check.field(0).asString(), "1:UM ALTERADO,3:TRÊS,9:NOVO");
    }
    db->rollback();
    EXPECT_EQ(
        value("select string_agg(codigo || ':' || nome, ',' order by codigo) from public.item"),
        "1:UM,2:DOIS,3:TRÊS");

    // the cache is still there: discard it and the query shows the original rows
    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    ASSERT_EQ(q->recordCount(), 3);
    q->first();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "UM");
    q->next();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "DOIS") << "the deleted row is back in its place";
}

TEST_F(DataLayer, CommitUpdatesMakesChangesTheSavedValues) {
    auto q = items();
    q->edit();
    q->fieldByName("CODIGO").setValue(100.0);
    q->post();
    EXPECT_EQ(q->fieldByName("CODIGO").oldValue().toDouble(), 1.0);
    db::Transaction t(*db);
    q->applyUpdates();
    t.commit();
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(q->fieldByName("CODIGO").oldValue().toDouble(), 100.0);
    // a second change is keyed by the new code
    q->edit();
    q->fieldByName("NOME").setValue("CEM");
    q->post();
    q->applyUpdates();
    EXPECT_EQ(value("select nome from public.item where codigo = 100"), "CEM");
}

TEST_F(DataLayer, FailedApplyKeepsTheCache) {
    auto q = items();
    q->edit();
    q->fieldByName("CODIGO").setValue(2.0);  // duplicate key
    q->post();
    db::Transaction t(*db);
    try {
        q->applyUpdates();
        FAIL() << "expected a unique violation";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::UniqueViolation);
        EXPECT_EQ(e.constraint(), "item_pkey");
        EXPECT_TRUE(e.text().contains("item_pkey"));
    }
    EXPECT_TRUE(q->updatesPending());
}

// The server ends the session while a save is under way (an administrator, a restart): the
// error says in the user's language that the connection was lost, a commit that broke says
// its outcome is unknown, the raw text stays for the technician, and the cache is pending
// again as after a rollback, so the save can be made once the host has reconnected. Before,
// the user read libpq's English text and the applied changes were taken for written.
TEST_F(DataLayer, ConnectionLostUnderASaveSaysSoAndKeepsTheCache) {
    const test::ConnPtr admin = test::connect();
    const auto terminate = [&] {
        test::execSql(
            admin.get(),
            QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(PQbackendPID(conn.get())));
    };
    const auto reconnect = [&] {
        test::ConnPtr fresh = test::connect();
        db->bindHandle(fresh.get());
        conn = std::move(fresh);
    };
    struct Case {
        const char* name;
        std::function<void()> lastStep;
        const char* said;
    };
    auto q = items();
    const Case cases[] = {
        {"a statement of the save",
         [&] { db->exec("update public.item set obs = 'x' where codigo = 3"); },
         "A conexão com o banco de dados foi perdida: o que estava sendo gravado não foi "
         "salvo. Tente de novo quando a conexão voltar."},
        {"the commit", [&] { db->commit(); },
         "A conexão com o banco de dados foi perdida enquanto a gravação era confirmada: não "
         "é possível saber se ela foi gravada. Confira o registro depois que a conexão "
         "voltar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q->first();
        q->edit();
        q->fieldByName("NOME").setValue("UM PERDIDO");
        q->post();
        db->startTransaction();
        q->applyUpdates();
        terminate();
        try {
            c.lastStep();
            ADD_FAILURE() << "the statement ran on a connection the server ended";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Connection);
            EXPECT_FALSE(e.connectionUsable());
            EXPECT_EQ(e.text(), QString::fromUtf8(c.said));
            EXPECT_FALSE(e.primary().isEmpty()) << "the server's text kept for the technician";
        }
        EXPECT_FALSE(db->inTransaction());
        EXPECT_TRUE(q->updatesPending()) << "the changes are to be written again";
        EXPECT_EQ(test::scalar(admin.get(), "select nome from public.item where codigo = 1"), "UM");

        reconnect();
        db->startTransaction();
        q->applyUpdates();
        db->commit();
        q->commitUpdates();
        EXPECT_EQ(test::scalar(admin.get(), "select nome from public.item where codigo = 1"),
                  "UM PERDIDO")
            << "the next save works on the host's new connection";
        exec("update public.item set nome = 'UM' where codigo = 1");
        q->close();
        q->open();
    }
}

TEST_F(DataLayer, EventsInTheirOrder) {
    Query q(*db);
    q.setSql("select * from public.item order by codigo");
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    std::vector<std::string> ev;
    auto rec = [&](const char* n) { return [&ev, n](Query&) { ev.push_back(n); }; };
    q.beforeOpen = rec("beforeOpen");
    q.afterOpen = rec("afterOpen");
    q.afterScroll = rec("afterScroll");
    q.beforeInsert = rec("beforeInsert");
    q.afterInsert = rec("afterInsert");
    q.beforeEdit = rec("beforeEdit");
    q.beforePost = rec("beforePost");
    q.afterPost = rec("afterPost");
    q.beforeDelete = rec("beforeDelete");
    q.afterDelete = rec("afterDelete");
    q.beforeCancel = rec("beforeCancel");
    q.open();
    q.next();
    q.edit();
    q.fieldByName("NOME").setValue("X");
    q.post();
    q.insert();
    q.cancel();
    q.remove();
    const std::vector<std::string> expected = {
        "beforeOpen",   "afterOpen",   "afterScroll",  "afterScroll", "beforeEdit",
        "beforePost",   "afterPost",   "beforeInsert", "afterInsert", "afterScroll",
        "beforeCancel", "afterScroll", "beforeDelete", "afterDelete", "afterScroll"};
    EXPECT_EQ(ev, expected);
}

TEST_F(DataLayer, BeforePostRefusalKeepsTheEdit) {
    auto q = items(false);
    q->beforePost = [](Query& q) {
        if (q.fieldByName("NOME").isNull()) throw std::runtime_error("nome obrigatório");
    };
    q->edit();
    q->fieldByName("NOME").clear();
    EXPECT_THROW(q->post(), std::runtime_error);
    EXPECT_EQ(q->state(), db::DataSetState::Edit);
    EXPECT_EQ(value("select nome from public.item where codigo = 1"), "UM");
    q->cancel();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "UM");
}

TEST_F(DataLayer, BookmarksSurviveReopen) {
    auto q = items();
    q->setRecNo(3);
    const db::Bookmark b = q->bookmark();
    exec("INSERT INTO public.item (codigo, nome) VALUES (0, 'ZERO')");  // shifts positions
    q->close();
    q->open();
    ASSERT_TRUE(q->bookmarkValid(b));
    q->gotoBookmark(b);
    EXPECT_EQ(q->fieldByName("CODIGO").asFloat(), 3.0);
    EXPECT_EQ(q->recNo(), 4);
    exec("DELETE FROM public.item WHERE codigo = 3");
    q->close();
    q->open();
    EXPECT_FALSE(q->bookmarkValid(b));
    EXPECT_THROW(q->gotoBookmark(b), db::DatabaseError);
}

// A further page appended to a list: its rows read as the first ones do, through the typed
// readers and the cache; what was held, current and bookmarked stays.
TEST_F(DataLayer, RowsOfAFurtherPageAreAppendedBehindTheOnesHeld) {
    exec("INSERT INTO public.item (codigo, nome, preco) VALUES (4, 'QUATRO', 4.25), "
         "(5, 'CINCO', NULL), (6, 'SEIS', 6)");
    auto q = std::make_unique<Query>(QStringLiteral("data_base"));
    q->setSql("select * from public.item where codigo <= 2 order by codigo");
    q->setCachedUpdates(true);
    q->setUpdateObject(&upd);
    q->open();
    q->setRecNo(2);
    const db::Bookmark b = q->bookmark();
    // first, count and the records held before and after, as a grid's model sees them
    QStringList sinais;
    QObject::connect(q.get(), &Query::rowsAboutToBeAppended, [&](int first, int count) {
        sinais << QStringLiteral("antes %1+%2 de %3").arg(first).arg(count).arg(q->recordCount());
    });
    QObject::connect(q.get(), &Query::rowsAppended, [&](int first, int count) {
        sinais << QStringLiteral("depois %1+%2 de %3").arg(first).arg(count).arg(q->recordCount());
    });
    for (const char* sql : {"select * from public.item where codigo between 3 and 4 order by codigo",
                            "select * from public.item where codigo > 4 order by codigo"}) {
        Query page(QStringLiteral("data_base"));
        page.setSql(sql);
        page.open();
        // The second page's 5 is left out.
        const bool segunda = QString::fromLatin1(sql).contains(QLatin1Char('>'));
        q->appendFrom(page, [&](int r) { return !(segunda && r == 0); });
        EXPECT_FALSE(page.active());
    }
    EXPECT_EQ(sinais, (QStringList{"antes 2+2 de 2", "depois 2+2 de 4", "antes 4+1 de 4",
                                   "depois 4+1 de 5"}));
    ASSERT_EQ(q->recordCount(), 5);
    EXPECT_EQ(q->recNo(), 2) << "the current record stays";
    EXPECT_TRUE(q->bookmarkValid(b));
    QStringList nomes;
    for (q->first(); !q->eof(); q->next())
        nomes << q->fieldByName("NOME").asString() + "=" + q->fieldByName("PRECO").asString();
    EXPECT_EQ(nomes, (QStringList{"UM=1.5", "DOIS=", QString::fromUtf8("TRÊS=3"), "QUATRO=4.25",
                                  "SEIS=6"}));
    // An appended record is edited and written like any other.
    q->setRecNo(4);
    q->edit();
    q->fieldByName("NOME").setAsString("QUATRO!");
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(value("SELECT nome FROM public.item WHERE codigo = 4"), "QUATRO!");
    EXPECT_EQ(q->valueAt(4, q->fieldByName("CODIGO").index()).toDouble(), 6.0);

    Query outra(QStringLiteral("data_base"));
    outra.setSql("select codigo from public.item");
    outra.open();
    EXPECT_THROW(q->appendFrom(outra), db::DatabaseError) << "other columns";
    EXPECT_EQ(q->recordCount(), 5);
}

TEST_F(DataLayer, SortInMemoryKeepsTheCurrentRecord) {
    auto q = items();
    q->setRecNo(2);
    q->sortBy({{q->fieldByName("NOME").index(), true}});
    EXPECT_EQ(q->fieldByName("NOME").asString(), "DOIS");
    QStringList names;
    for (q->first(); !q->eof(); q->next()) names << q->fieldByName("NOME").asString();
    EXPECT_EQ(names, (QStringList{"DOIS", QString::fromUtf8("TRÊS"), "UM"}));
}

TEST_F(DataLayer, BadInputGivesClearErrorsOrIsBoundSafely) {
    Query q(*db);
    q.setSql("selec * from public.item");
    try {
        q.open();
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Syntax);
        EXPECT_TRUE(e.text().contains("syntax error")) << e.what();
    }
    q.setSql("select * from public.item where nome = :nome");
    EXPECT_THROW(q.paramByName("outro"), db::DatabaseError);
    try {
        q.open();
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.text(), "No value for parameter 'nome'");
    }
    // hostile values are data, never statement text
    for (const QString& v : {QString("x'; drop table public.item; --"), QString("%"),
                             QString("a;b"), QString("\"quoted\""), QString("100%'")}) {
        Query w(*db);
        w.setSql("select (select count(*) from public.item where nome like :v) n, :v::text echo");
        w.paramByName("v").setAsString(v);
        w.open();
        EXPECT_EQ(w.fieldByName("n").asInteger(), v == "%" ? 3 : 0) << v.toStdString();
        EXPECT_EQ(w.fieldByName("echo").asString(), v);
    }
    EXPECT_EQ(value("select count(*) from public.item"), "3");
    // a second statement is refused by the server's extended protocol
    Query two(*db);
    two.setSql("select 1; delete from public.item");
    EXPECT_THROW(two.open(), db::DatabaseError);
    EXPECT_EQ(value("select count(*) from public.item"), "3");
}

// A number field takes finite numbers only, however the value comes (text in either notation,
// or a double): NaN and the infinities are refused, naming the field, and the field keeps its
// value; nothing of them reaches the table.
TEST_F(DataLayer, NumberFieldsTakeFiniteNumbersOnly) {
    auto q = items();
    q->edit();
    db::Field& preco = q->fieldByName("preco");
    db::Field& qtd = q->fieldByName("qtd");
    preco.displayLabel = QString::fromUtf8("Preço");
    const QVariant recusados[] = {QString("NaN"),
                                  QString("nan"),
                                  QString("inf"),
                                  QString("-Infinity"),
                                  QString("abc"),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    for (const QVariant& v : recusados) {
        SCOPED_TRACE(v.toString().toStdString());
        try {
            preco.setValue(v);
            ADD_FAILURE() << "taken";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(
                e.text().startsWith(QString::fromUtf8("O campo \"Preço\" aceita apenas "
                                                      "números, não")))
                << e.what();
        }
        EXPECT_EQ(preco.asString(), "1.5");
        EXPECT_THROW(qtd.setValue(v), db::DatabaseError);
        EXPECT_EQ(qtd.asString(), "10");
    }
    preco.setValue(QString("1.234,5"));
    EXPECT_EQ(preco.asFloat(), 1234.5);
    q->post();
    db->startTransaction();
    q->applyUpdates();
    db->commit();
    EXPECT_EQ(value("select count(*) from public.item where preco = 'NaN'"), "0");
    EXPECT_EQ(value("select preco from public.item where codigo = 1"), "1234.50");
}

// Text cut to its column's length never keeps half of a character outside the basic plane.
TEST_F(DataLayer, TextCutToItsColumnNeverSplitsACharacter) {
    auto q = items();
    q->edit();
    db::Field& nome = q->fieldByName("nome");  // varchar(20)
    const QString emoji = QString::fromUtf8("\U0001F529");
    nome.setValue(QString(19, 'A') + emoji);
    EXPECT_EQ(nome.asString(), QString(19, 'A'));
    nome.setValue(QString(18, 'A') + emoji + QStringLiteral("B"));
    EXPECT_EQ(nome.asString(), QString(18, 'A') + emoji);
}

TEST_F(DataLayer, SessionInAnotherDateStyleStillReadsDates) {
    exec("SET DateStyle TO SQL, MDY");
    db->bindHandle(conn.get());
    auto q = items();
    EXPECT_EQ(q->fieldByName("CRIADO").asDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(q->fieldByName("DIA").value().toDate(), QDate(2026, 2, 3));
}

// Date-times are read as this machine's wall-clock times. In a zone with daylight saving (Brazil's
// until 2019: a gap at midnight of the first day, an hour repeated at the end), every value read
// must be the local date-time Qt makes of the same text, over the days of both changes and over
// dates spread across years. Read on a thread of its own, so that nothing read before under
// another zone is remembered.
TEST_F(DataLayer, DateTimesAreLocalAcrossDaylightSavingChanges) {
    const QByteArray zone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    int checked = 0;
    QStringList wrong;
    std::thread reader([&] {
        Query q(QStringLiteral("data_base"));
        q.setSql(
            "select ts, to_char(ts, 'YYYY-MM-DD HH24:MI:SS') texto from ("
            " select generate_series('2018-10-30'::timestamp, '2019-02-20', '37 minutes') ts"
            " union all select generate_series('2016-01-01'::timestamp, '2020-12-31', "
            "'7 hours 13 minutes')) x");
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QDateTime lido = q.fieldByName("TS").asDateTime();
            const QString texto = q.fieldByName("TEXTO").asString();
            if (q.fieldByName("TS").value().toDateTime() != lido) wrong << texto + " (value)";
            const QDateTime local(QDate::fromString(texto.left(10), Qt::ISODate),
                                  QTime::fromString(texto.mid(11), QStringLiteral("HH:mm:ss")));
            if (lido != local || lido.offsetFromUtc() != local.offsetFromUtc() ||
                lido.date() != local.date() || lido.time() != local.time())
                wrong << texto;
            ++checked;
        }
    });
    reader.join();
    if (hadZone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
    EXPECT_GT(checked, 10000);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " wrong, first: " << wrong.mid(0, 5).join(", ").toStdString();
}

// Every reader of a field (its typed readers and its value) gives what the server printed:
// numbers as the C library parses their text (short ones take a quicker way), texts as they
// are (repeated, long, empty), nulls as nulls.
TEST_F(DataLayer, FieldReadersAgreeWithTheServersText) {
    Query q(*db);
    q.setSql(
        "select n, n::text n_texto, i, i::text i_texto, m, t, ts, ts::text ts_texto from ("
        " select (random() * 10 ^ (g % 19) * case when g % 3 = 0 then -1 else 1 end)"
        "   ::numeric(38, 9)::numeric(38, 0) + round((random())::numeric, (g % 10)) n,"
        "   (g * 7919)::bigint * case when g % 2 = 0 then -1 else 1 end i,"
        "   (g * 1.37)::numeric::money m,"
        "   case g % 5 when 0 then null when 1 then '' when 2 then 'PEÇA' else"
        "     repeat('AÇÃO ' || g, 1 + g % 20) end::varchar t,"
        "   case when g % 7 = 0 then null else '2019-02-16 23:59:59'::timestamp"
        "     + make_interval(secs => g * 3601.125) end ts"
        " from generate_series(1, 5000) g"
        " union all select 123456789012345678.5, 0, null, '', '-infinity'::timestamp"
        " union all select null, null, null, null, 'infinity'::timestamp) x");
    q.open();
    QStringList wrong;
    for (q.first(); !q.eof(); q.next()) {
        db::Field& n = q.fieldByName("N");
        const QString texto = q.fieldByName("N_TEXTO").asString();
        if (n.isNull() != texto.isEmpty() || n.value().isNull() != texto.isEmpty())
            wrong << "null " + texto;
        if (!texto.isEmpty()) {
            const QByteArray b = texto.toLatin1();
            double esperado = 0;
            std::from_chars(b.constData(), b.constData() + b.size(), esperado);
            if (n.asFloat() != esperado || n.value().toDouble() != esperado) wrong << texto;
        } else if (n.asFloat() != 0) {
            wrong << "null reads 0";
        }
        db::Field& i = q.fieldByName("I");
        if (!i.isNull() &&
            QString::number(qint64(i.asFloat())) != q.fieldByName("I_TEXTO").asString())
            wrong << "integer " + q.fieldByName("I_TEXTO").asString();
        db::Field& t = q.fieldByName("T");
        if (t.asString() != t.value().toString() || t.isNull() != t.asString().isEmpty())
            wrong << "text " + t.asString();
        db::Field& ts = q.fieldByName("TS");
        if (ts.isNull() != q.fieldByName("TS_TEXTO").asString().isEmpty() ||
            ts.asDateTime() != ts.value().toDateTime())
            wrong << "timestamp " + q.fieldByName("TS_TEXTO").asString();
        if (!q.fieldByName("M").isNull() &&
            q.fieldByName("M").asFloat() != q.fieldByName("M").value().toDouble())
            wrong << "money";
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " wrong, first: " << wrong.mid(0, 5).join(", ").toStdString();
    // A fraction of a second is kept to the millisecond.
    q.first();
    const QDateTime primeiro = q.fieldByName("TS").asDateTime();
    EXPECT_EQ(primeiro.time().msec(), 125);
}

TEST_F(DataLayer, ReadOnlyQueryRefusesChanges) {
    Query q(*db);
    q.setSql("select * from public.item");
    q.open();
    EXPECT_THROW(q.edit(), db::DatabaseError);
    EXPECT_THROW(q.fieldByName("NOME").setValue("x"), db::DatabaseError);
}

// An own connection with the statement cache runs each statement from one prepared
// statement, whatever its values; the cache starts again on a new connection, and a foreign
// connection never prepares anything.
TEST_F(DataLayer, StatementCacheOnOwnConnectionsOnly) {
    db::Database own(QStringLiteral("Cache"));
    own.params().setValue(QStringLiteral("SERVER NAME"), test::testConninfo());
    own.setStatementCache(true);
    own.open();
    auto prepared = [&own] {
        Query q(own);
        q.setSql("select count(*) n from pg_prepared_statements where name like 'trevalto%'");
        q.open();
        return q.fieldByName("n").asInteger();
    };
    auto nameOf = [&own](int codigo) {
        Query q(own);
        q.setSql("select nome from public.item where codigo = :codigo");
        q.paramByName("codigo").setAsInteger(codigo);
        q.open();
        return q.isEmpty() ? QStringLiteral("<none>") : q.fieldByName("nome").asString();
    };
    EXPECT_EQ(nameOf(1), "UM");
    EXPECT_EQ(nameOf(3), "TRÊS");
    EXPECT_EQ(nameOf(9), "<none>");
    EXPECT_EQ(prepared(), 2);  // the item statement and the count itself
    EXPECT_EQ(own.preparedStatements(), 2u);

    // A statement the server refuses is reported as any other and not kept.
    Query bad(own);
    bad.setSql("select no_such_column from public.item");
    EXPECT_THROW(bad.open(), db::DatabaseError);
    EXPECT_EQ(own.preparedStatements(), 2u);
    // Writes go through the cache as well, inside a transaction and out of it.
    {
        db::Transaction t(own);
        own.exec("update public.item set obs = :obs where codigo = :codigo", {"cached", 2});
        t.commit();
    }
    EXPECT_EQ(value("select obs from public.item where codigo = 2"), "cached");

    // A new connection has none of the old statements: the cache starts again.
    own.close();
    own.open();
    EXPECT_EQ(nameOf(1), "UM");
    EXPECT_EQ(prepared(), 2);

    // Turned off, the statements are released and run unprepared.
    own.setStatementCache(false);
    EXPECT_EQ(nameOf(1), "UM");
    EXPECT_EQ(prepared(), 0);

    // The host's connection: never.
    db->setStatementCache(true);
    Query q(*db);
    q.setSql("select count(*) n from pg_prepared_statements");
    q.open();
    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 0);
    EXPECT_EQ(db->preparedStatements(), 0u);
}

// Several queries opened in one exchange: each gets its own rows, inside the caller's
// transaction; a failure leaves the queries before it open, skips the statements after it
// and leaves the connection ready for the next statement.
TEST_F(DataLayer, QueriesOpenTogetherOrNotAtAll) {
    exec("CREATE SEQUENCE IF NOT EXISTS public.item_seq");
    auto byCode = [this](int codigo) {
        auto q = std::make_unique<Query>(*db);
        q->setSql("select codigo, nome from public.item where codigo = :codigo");
        q->paramByName("codigo").setAsInteger(codigo);
        return q;
    };
    Query counter(*db);
    counter.setSql("select nextval('public.item_seq') n");
    int before = 0;
    counter.beforeOpen = [&before](Query&) { ++before; };

    db->startTransaction();
    db->exec("update public.item set nome = 'EM EDIÇÃO' where codigo = 3");
    auto one = byCode(1), three = byCode(3), none = byCode(9);
    Query::openTogether({one.get(), three.get(), none.get(), &counter});
    EXPECT_EQ(one->fieldByName("NOME").asString(), "UM");
    EXPECT_EQ(three->fieldByName("NOME").asString(), "EM EDIÇÃO") << "runs in the transaction";
    EXPECT_TRUE(none->active());
    EXPECT_TRUE(none->isEmpty());
    EXPECT_EQ(before, 1);
    const qint64 first = counter.fieldByName("n").asInteger();
    db->rollback();

    // A failing statement: the one before it is open, the one after it does not run.
    auto bad = std::make_unique<Query>(*db);
    bad->setSql("select 1 / (codigo - codigo) from public.item");
    counter.close();
    auto again = byCode(2);
    try {
        Query::openTogether({again.get(), bad.get(), &counter});
        FAIL() << "a failing statement opened";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "22012") << e.what();
    }
    EXPECT_EQ(again->fieldByName("NOME").asString(), "DOIS");
    EXPECT_FALSE(bad->active());
    EXPECT_FALSE(counter.active());
    counter.open();
    EXPECT_EQ(counter.fieldByName("n").asInteger(), first + 1) << "the skipped nextval did not run";

    // An open query stays as it is; one alone runs as usual.
    auto solo = byCode(1);
    Query::openTogether({solo.get(), &counter});
    EXPECT_EQ(counter.fieldByName("n").asInteger(), first + 1);
    EXPECT_EQ(solo->fieldByName("NOME").asString(), "UM");
    EXPECT_EQ(value("select count(*) from public.item"), "3");
}

}  // namespace

TEST_F(DataLayer, FieldDefinitionsHoldAcrossReopensAndRequiredIsEnforced) {
    Query q(QStringLiteral("data_base"));
    q.setSql("select codigo, nome, preco from public.item order by codigo");
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    // declared once, before the query was ever opened, under any letter case
    q.fieldDef("preco").displayFormat = ",0.00";
    q.fieldDef("NOME").required = true;
    q.fieldDef("Nome").displayLabel = QString::fromUtf8("Descrição");
    QStringList changes;
    q.fieldDef("NOME").onChange = [&](db::Field& f) { changes << f.asString(); };
    q.fieldDef("PRECO").onValidate = [](db::Field& f) {
        if (f.asFloat() < 0) throw std::runtime_error("negative");
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        q.open();
        EXPECT_EQ(q.fieldByName("PRECO").displayText(), "1,50");
        EXPECT_EQ(q.fieldByName("NOME").caption(), QString::fromUtf8("Descrição"));
        EXPECT_EQ(q.fieldByName("CODIGO").caption(),
                  round == 0 ? QString("CODIGO") : QString::fromUtf8("Código"))
            << "without a label, the name in capitals";
        q.edit();
        q.fieldByName("NOME").setValue("NOVO");
        EXPECT_THROW(q.fieldByName("PRECO").setValue(-1), std::runtime_error);
        EXPECT_EQ(q.fieldByName("PRECO").asFloat(), 1.5) << "a refused value leaves the old one";
        q.fieldByName("NOME").clear();
        try {
            q.post();
            ADD_FAILURE() << "a required field left empty was posted";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8("\"Descrição\""))) << e.what();
        }
        EXPECT_EQ(q.state(), db::DataSetState::Edit);
        q.cancel();
        // set on a field of the open query: the definition takes it, the next open keeps it
        q.fieldByName("CODIGO").displayLabel = QString::fromUtf8("Código");
        q.close();
        q.setSql("select codigo, nome, preco, qtd from public.item order by codigo");
    }
    EXPECT_EQ(q.fieldDef("codigo").displayLabel, QString::fromUtf8("Código"));
    EXPECT_EQ(changes, (QStringList{"NOVO", "", "NOVO", ""}));
}

TEST_F(DataLayer, ComputedTextIsAStringAndDeclaredTextAMemo) {
    Query q(QStringLiteral("data_base"));
    q.setSql(
        "select obs, CASE WHEN ativo THEN 'LIBERADO' ELSE 'BLOQUEADO' END "
        "descricao_situacao, nome || '-' || codigo rotulo, obs::varchar(5) curta "
        "from public.item order by codigo");
    q.fieldDef("ROTULO").memo = true;
    q.open();
    EXPECT_EQ(q.fieldByName("OBS").dataType(), db::FieldType::Memo) << "the table's text column";
    EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO").dataType(), db::FieldType::String);
    EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO").asString(), "LIBERADO");
    EXPECT_EQ(q.fieldByName("ROTULO").dataType(), db::FieldType::Memo) << "declared by the query";
    EXPECT_EQ(q.fieldByName("CURTA").dataType(), db::FieldType::String);
}

TEST_F(DataLayer, SavepointUndoesItsPartAndTheCacheCommittedInIt) {
    auto q = items();
    db->startTransaction();
    q->edit();
    q->fieldByName("NOME").setValue("ANTES");
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    {
        db::Savepoint sp(*db);
        q->edit();
        q->fieldByName("NOME").setValue("DEPOIS");
        q->post();
        q->applyUpdates();
        q->commitUpdates();
        EXPECT_THROW(db->exec("select 1/0"), db::DatabaseError);
    }  // rolled back to the savepoint: the transaction goes on
    EXPECT_FALSE(db->transactionAborted());
    EXPECT_TRUE(q->updatesPending()) << "the change made after the savepoint is pending again";
    EXPECT_EQ(q->fieldByName("NOME").asString(), "DEPOIS") << "the user's value stays";
    EXPECT_EQ(q->fieldByName("NOME").oldValue().toString(), "ANTES");
    q->applyUpdates();
    q->commitUpdates();
    db->commit();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(value("select nome from public.item where codigo = 1"), "DEPOIS");

    // Outside a transaction a savepoint does nothing, and a failed commit hands the cache back.
    {
        db::Savepoint idle(*db);
        EXPECT_FALSE(idle.active());
    }
    db->startTransaction();
    q->remove();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_THROW(db->exec("select 1/0"), db::DatabaseError);
    EXPECT_THROW(db->commit(), db::DatabaseError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_TRUE(q->updatesPending()) << "the delete is pending again";
    EXPECT_EQ(value("select count(*) from public.item where codigo = 1"), "1");
    db->startTransaction();
    q->applyUpdates();
    q->commitUpdates();
    db->commit();
    EXPECT_EQ(value("select count(*) from public.item where codigo = 1"), "0");
}

// The typed readers take a quicker way for a record as the server sent it, and each column
// keeps the value it read last. In every other state (a record being edited, changed in the
// cache, inserted) and after the record, its values or the result changed they read what the
// record holds now: the values expected here, and the same as the field's value says.
TEST_F(DataLayer, TypedReadersReadTheCurrentRecordInEveryState) {
    const QDateTime criado(QDate(2026, 1, 2), QTime(3, 4, 5));
    const auto setName = [](Query& q, const char* nome, const QVariant& preco) {
        q.fieldByName("NOME").setValue(QString::fromUtf8(nome));
        q.fieldByName("PRECO").setValue(preco);
    };
    struct Case {
        const char* what;
        bool cached;
        std::function<void(Query&)> act;
        // the current record's values afterwards; an empty QVariant for a null
        QVariant nome, obs, preco, criado;
    };
    const QVariant null;
    const std::vector<Case> cases = {
        {"first record as read", true, [](Query&) {}, "UM", null, 1.5, criado},
        {"nulls", true, [](Query& q) { q.next(); }, "DOIS", null, null, null},
        {"an accented text, after moving back and forth", true,
         [](Query& q) {
             q.last();
             q.prior();
             q.next();
         },
         QString::fromUtf8("TRÊS"), "x", 3.0, null},
        {"being edited", true,
         [&](Query& q) {
             q.edit();
             setName(q, "EDITADO", 2.25);
         },
         "EDITADO", null, 2.25, criado},
        {"edited and posted to the cache", true,
         [&](Query& q) {
             q.edit();
             setName(q, "EDITADO", 2.25);
             q.post();
         },
         "EDITADO", null, 2.25, criado},
        {"values cleared and posted to the cache", true,
         [&](Query& q) {
             q.edit();
             q.fieldByName("NOME").clear();
             q.fieldByName("PRECO").clear();
             q.fieldByName("CRIADO").clear();
             q.post();
         },
         null, null, null, null},
        {"an edit cancelled", true,
         [&](Query& q) {
             q.edit();
             setName(q, "EDITADO", 2.25);
             q.cancel();
         },
         "UM", null, 1.5, criado},
        {"the cached changes cancelled", true,
         [&](Query& q) {
             q.edit();
             setName(q, "EDITADO", 2.25);
             q.post();
             q.cancelUpdates();
             q.first();
         },
         "UM", null, 1.5, criado},
        {"a record being inserted", true,
         [&](Query& q) {
             q.append();
             q.fieldByName("CODIGO").setValue(9.0);
             setName(q, "NOVO", 7.0);
         },
         "NOVO", null, 7.0, null},
        {"an inserted record posted to the cache", true,
         [&](Query& q) {
             q.append();
             q.fieldByName("CODIGO").setValue(9.0);
             setName(q, "NOVO", 7.0);
             q.post();
         },
         "NOVO", null, 7.0, null},
        {"an edit written to the server", false,
         [&](Query& q) {
             q.edit();
             setName(q, "GRAVADO", 8.5);
             q.post();
         },
         "GRAVADO", null, 8.5, criado},
        {"re-opened after the server's values changed", true,
         [this](Query& q) {
             exec("update public.item set nome = 'MUDOU', obs = 'y', preco = 4, criado = null "
                  "where codigo = 1");
             q.close();
             q.open();
         },
         "MUDOU", "y", 4.0, null},
        {"sorted in memory, then the first record", true,
         [](Query& q) {
             q.sortBy(std::vector<std::pair<int, bool>>{{0, false}});
             q.first();
         },
         QString::fromUtf8("TRÊS"), "x", 3.0, null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        auto q = items(c.cached);
        // every column keeps a value of the first record before the change
        for (int f = 0; f < q->fieldCount(); ++f) {
            (void)q->field(f).isNull();
            (void)q->field(f).asString();
        }
        c.act(*q);
        db::Field& nome = q->fieldByName("NOME");
        db::Field& obs = q->fieldByName("OBS");
        db::Field& preco = q->fieldByName("PRECO");
        db::Field& criadoEm = q->fieldByName("CRIADO");
        EXPECT_EQ(nome.isNull(), c.nome.isNull());
        EXPECT_EQ(nome.asString(), c.nome.toString());
        EXPECT_EQ(obs.isNull(), c.obs.isNull());
        EXPECT_EQ(obs.asString(), c.obs.toString());
        EXPECT_EQ(preco.isNull(), c.preco.isNull());
        EXPECT_EQ(preco.asFloat(), c.preco.toDouble());
        EXPECT_EQ(criadoEm.isNull(), c.criado.isNull());
        EXPECT_EQ(criadoEm.asDateTime(), c.criado.toDateTime());
        for (int f = 0; f < q->fieldCount(); ++f) {
            const db::Field& fld = q->field(f);
            SCOPED_TRACE(fld.fieldName().toStdString());
            const QVariant v = fld.value();
            EXPECT_EQ(fld.isNull(), v.isNull());
            switch (fld.dataType()) {
                case db::FieldType::Float:
                case db::FieldType::Integer:
                    EXPECT_EQ(fld.asFloat(), v.isNull() ? 0.0 : v.toDouble());
                    break;
                case db::FieldType::String:
                case db::FieldType::Memo:
                    EXPECT_EQ(fld.asString(), v.toString());
                    break;
                case db::FieldType::DateTime:
                    EXPECT_EQ(fld.asDateTime(), v.toDateTime());
                    break;
                default:
                    break;
            }
        }
    }
}

// Amounts of the money type as the server prints them (symbol, separators, sign) read as the
// number they are, in the quick way and the general one (many digits).
TEST_F(DataLayer, MoneyReadsAsTheAmount) {
    Query q(*db);
    q.setSql(
        "select v::money m, v::text t from (values (0::numeric), (0.5), (-0.01), (1), (-1),"
        " (1234.56), (-1234.56), (1000000), (-987654321.09), (1234567890123.45),"
        " (-9999999999999.99), (90000000000000000.07), (-90000000000000000.07)) x(v)");
    q.open();
    int rows = 0;
    for (q.first(); !q.eof(); q.next(), ++rows) {
        const QByteArray t = q.fieldByName("T").asString().toLatin1();
        double esperado = 0;
        std::from_chars(t.constData(), t.constData() + t.size(), esperado);
        db::Field& m = q.fieldByName("M");
        EXPECT_EQ(m.asFloat(), esperado) << t.constData();
        EXPECT_EQ(m.value().toDouble(), esperado) << t.constData();
    }
    EXPECT_EQ(rows, 13);
}
