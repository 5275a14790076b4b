// Saves that meet other sessions: a record's change stamp compared in its own update, the stamp
// the database gives it taken back, a refusal that names who changed the record and when, the
// record read again as stored, and a bounded wait for a row another session holds locked.
#include <gtest/gtest.h>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"

using namespace std::chrono_literals;
using namespace trevalto;
using db::Query;

namespace {

class StampedSave : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The stand-in's stamp trigger: the changing transaction's start and the session's user.
        exec(
            "CREATE TABLE IF NOT EXISTS public.carimbado (codigo numeric(10) PRIMARY KEY, "
            "nome varchar(20), qtd integer, data_alteracao timestamp(3), "
            "usuario_alteracao varchar(60));"
            "CREATE OR REPLACE TRIGGER carimbado_carimbo BEFORE UPDATE ON public.carimbado "
            "FOR EACH ROW EXECUTE FUNCTION quelt.carimbo_alteracao();"
            "TRUNCATE public.carimbado;"
            "INSERT INTO public.carimbado (codigo, nome, qtd) VALUES (1, 'UM', 10), "
            "(2, 'DOIS', 20), (3, 'TRES', 30)");
        upd.modifySql =
            "update public.carimbado set nome = :NOME, qtd = :QTD where codigo = :OLD_CODIGO "
            "and data_alteracao is not distinct from :OLD_DATA_ALTERACAO and usuario_alteracao "
            "is not distinct from :OLD_USUARIO_ALTERACAO returning data_alteracao, "
            "usuario_alteracao";
        upd.deleteSql = "delete from public.carimbado where codigo = :OLD_CODIGO";
        upd.fetchRowSql = "select * from public.carimbado where codigo = :OLD_CODIGO";
        upd.changedByField = "USUARIO_ALTERACAO";
        upd.changedAtField = "DATA_ALTERACAO";
        outro = test::connect();
    }
    void TearDown() override {
        outro.reset();
        test::DbTest::TearDown();
    }
    std::unique_ptr<Query> itens() {
        auto q = std::make_unique<Query>(*db);
        q->setSql("select * from public.carimbado order by codigo");
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        q->open();
        return q;
    }
    // Changes the current record's name and writes it in a transaction of its own.
    void grava(Query& q, const QString& nome) {
        q.edit();
        q.fieldByName("NOME").setValue(nome);
        q.post();
        db::Transaction t(*db);
        q.applyUpdates();
        t.commit();
        q.commitUpdates();
    }
    QString doOutro(const QString& sql) { return test::scalar(outro.get(), sql); }

    db::UpdateSql upd;
    test::ConnPtr outro;  // another clerk's session
};

// The stamp the database gives the row comes back into the record, so the next save from the
// same record matches it, also when a later step of the same save wrote the row again.
TEST_F(StampedSave, OwnSavesNeverRefuseEachOther) {
    auto q = itens();
    q->edit();
    q->fieldByName("NOME").setValue("UM A");
    q->post();
    {
        db::Transaction t(*db);
        q->applyUpdates();
        db->exec("update public.carimbado set qtd = qtd + 1 where codigo = 1");  // a later step
        t.commit();
    }
    q->commitUpdates();
    EXPECT_EQ(q->fieldByName("DATA_ALTERACAO").asDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz"),
              value("SELECT to_char(data_alteracao, 'YYYY-MM-DD HH24:MI:SS.MS') FROM "
                    "public.carimbado WHERE codigo = 1"));
    EXPECT_EQ(q->fieldByName("USUARIO_ALTERACAO").asString(), value("SELECT session_user"));
    for (const char* nome : {"UM B", "UM C"}) {
        SCOPED_TRACE(nome);
        EXPECT_NO_THROW(grava(*q, nome));
        EXPECT_EQ(value("SELECT nome FROM public.carimbado WHERE codigo = 1"), nome);
    }
}

// A row another session changed after it was read is not written over: the refusal names the
// other session's user and time, the cache keeps the change for the user, and the record read
// again shows the stored values and saves from them.
TEST_F(StampedSave, ARowChangedElsewhereIsRefusedAndReadAgain) {
    auto q = itens();
    ASSERT_TRUE(q->locate("CODIGO", {2.0}));
    test::execSql(outro.get(),
                  "UPDATE public.carimbado SET qtd = 21, nome = 'DOIS OUTRO' "
                  "WHERE codigo = 2");
    q->edit();
    q->fieldByName("NOME").setValue("DOIS MEU");
    q->post();
    {
        db::Transaction t(*db);
        try {
            q->applyUpdates();
            FAIL() << "the stale copy was written";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::RecordChanged);
            EXPECT_FALSE(e.recordGone());
            EXPECT_EQ(e.changedBy(), doOutro("SELECT session_user"));
            EXPECT_EQ(e.changedAt().toString("yyyy-MM-dd HH:mm:ss.zzz"),
                      doOutro("SELECT to_char(data_alteracao, 'YYYY-MM-DD HH24:MI:SS.MS') FROM "
                              "public.carimbado WHERE codigo = 2"));
            EXPECT_TRUE(e.text().contains(e.changedBy())) << e.text().toStdString();
            EXPECT_EQ(e.statement(), upd.modifySql);
        }
    }
    EXPECT_EQ(value("SELECT nome || '/' || qtd FROM public.carimbado WHERE codigo = 2"),
              "DOIS OUTRO/21");
    EXPECT_TRUE(q->updatesPending()) << "the user's change is still his";
    EXPECT_EQ(q->fieldByName("NOME").asString(), "DOIS MEU");

    ASSERT_TRUE(q->refreshRecord());
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(q->fieldByName("NOME").asString(), "DOIS OUTRO");
    EXPECT_EQ(q->fieldByName("QTD").asFloat(), 21);
    EXPECT_EQ(q->fieldByName("CODIGO").asFloat(), 2) << "still the same record";
    EXPECT_NO_THROW(grava(*q, "DOIS DE NOVO"));
    EXPECT_EQ(value("SELECT nome || '/' || qtd FROM public.carimbado WHERE codigo = 2"),
              "DOIS DE NOVO/21");
}

// A row deleted elsewhere: the refusal says it is gone, and there is nothing to read again.
TEST_F(StampedSave, ARowDeletedElsewhereIsGone) {
    auto q = itens();
    ASSERT_TRUE(q->locate("CODIGO", {3.0}));
    test::execSql(outro.get(), "DELETE FROM public.carimbado WHERE codigo = 3");
    q->edit();
    q->fieldByName("NOME").setValue("TRES MEU");
    q->post();
    db::Transaction t(*db);
    try {
        q->applyUpdates();
        FAIL() << "a deleted row was written";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::RecordChanged);
        EXPECT_TRUE(e.recordGone());
        EXPECT_TRUE(e.changedBy().isEmpty());
    }
    EXPECT_FALSE(q->refreshRecord());
    EXPECT_EQ(q->fieldByName("NOME").asString(), "TRES MEU") << "the record as it was";
}

// A save that meets a row another session holds locked waits the database's save lock time-out
// and fails with its own kind of error, nothing written; the session's own setting is back once
// the wait's scope ends, in a transaction and outside one.
TEST_F(StampedSave, ALockedRowIsWaitedForABoundedTime) {
    db->setSaveLockTimeout(300ms);
    const QString antes = value("SELECT current_setting('lock_timeout')");
    test::execSql(outro.get(), "BEGIN; UPDATE public.carimbado SET qtd = 99 WHERE codigo = 1");
    auto q = itens();
    q->edit();
    q->fieldByName("NOME").setValue("UM MEU");
    q->post();
    {
        db::Transaction t(*db);
        db::LockWait espera(*db);
        try {
            q->applyUpdates();
            FAIL() << "the save did not wait for the lock";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::LockTimeout) << e.what();
        }
    }
    // (value() asks on the module's own connection)
    EXPECT_EQ(value("SELECT current_setting('lock_timeout')"), antes) << "ended with the save";
    {
        db::LockWait espera(*db);  // outside a transaction: the session's setting, then back
        EXPECT_EQ(value("SELECT current_setting('lock_timeout')"), "300ms");
    }
    EXPECT_EQ(value("SELECT current_setting('lock_timeout')"), antes);
    test::execSql(outro.get(), "ROLLBACK");
    EXPECT_EQ(value("SELECT nome || '/' || qtd FROM public.carimbado WHERE codigo = 1"), "UM/10");
    // The other session gone, the same save goes through; the wait that begins the save's
    // transaction bounds it until its end.
    {
        db::LockWait espera(*db, true);
        ASSERT_TRUE(db->inTransaction());
        // Begun by the module: work waiting for its end runs once it commits.
        EXPECT_TRUE(db->ownsTransaction());
        bool depois = false;
        db->afterTransaction([&](bool committed) { depois = committed; });
        EXPECT_FALSE(depois);
        EXPECT_EQ(value("SELECT current_setting('lock_timeout')"), "300ms");
        EXPECT_NO_THROW(q->applyUpdates());
        db->commit();
        EXPECT_TRUE(depois) << "the work waiting for the commit ran";
        EXPECT_EQ(value("SELECT current_setting('lock_timeout')"), antes);
    }
    EXPECT_EQ(value("SELECT current_setting('lock_timeout')"), antes);
    EXPECT_EQ(value("SELECT nome FROM public.carimbado WHERE codigo = 1"), "UM MEU");
}

}  // namespace
