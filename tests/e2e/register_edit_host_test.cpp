// Items created, changed, shown and deleted through the stand-in host: it loads the module, opens
// the register, finds the item by the browse's search and works the material editor's controls.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/TestDb.h"
#include "support/material_sql.h"

namespace trevalto::test {
namespace {

// SetUp reloads kMaterialFixture before each test, and the tests rely on items 100, 101 and 900
// from it.
class HostRegisterEdit : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        conn = connect();
        execSql(conn.get(), QString::fromUtf8(kMaterialFixture));
        ASSERT_TRUE(dir.isValid());
    }

    struct Result {
        int status;
        QString out, err;
    };
    // Runs the register command for company 1 with the given arguments, under the same environment
    // and two-minute limit as the other host tests.
    Result host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo(), "--company",
                            "1", "register"} +
                    args);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString value(const QString& sql) { return scalar(conn.get(), sql); }

    ConnPtr conn;
    QTemporaryDir dir;
};

TEST_F(HostRegisterEdit, CreatesChangesAndDeletesAnItemThroughTheEditor) {
    // Values are typed the way a user would type them, with a decimal comma ("0,25") and a
    // lowercase unit ("un"); the name comes back upper-cased.
    Result r = host({"new", "material", "NOME=Luva de raspa cano longo", "CODIGO_FAMILIA=10",
                     "CODIGO_GRUPO=1", "CODIGO_UNIDADE_MEDIDA=un", "CODIGO_ALMOXARIFADO=1",
                     "PESO_LIQUIDO=0,25", "PESO_BRUTO=0,3", "CODIGO_TIPO_EFD=07", "XYZ=Z",
                     "APLICACAO_DIRETA=1"});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, "saved: 1001 M LUVA DE RASPA CANO LONGO\n") << r.err.toStdString();
    // The concatenation checks several columns in one query. The unit is upper-cased to "UN", XYZ
    // is "Z", APLICACAO_DIRETA is "1", and the weights are kept to three decimals, so "0,25"
    // becomes 0.250. The result is "UNZ1 0.250 0.300".
    EXPECT_EQ(
        value("SELECT codigo_unidade_medida || xyz || aplicacao_direta || ' ' || peso_liquido "
              "|| ' ' || peso_bruto FROM quelt_mat.material WHERE codigo_material = 1001"),
        "UNZ1 0.250 0.300");
    // Saving a new item also creates exactly one stock row for it.
    EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 1001"), "1");

    // Its default purchase unit (the sub-record lists add it in the editor) and the id of its
    // EFD type (the type's exit rule among the lookup fields stores it), then a change.
    execSql(conn.get(),
            "INSERT INTO quelt_mat.conversao_unidade VALUES (1001, 'UN', 1, 1);"
            "UPDATE quelt_mat.material SET id_tipo_item_efd = 1 WHERE "
            "codigo_material = 1001");
    // A change touches only the named fields: the name and LEAD_TIME.
    r = host({"change", "1001", "NOME=LUVA DE RASPA CANO CURTO", "LEAD_TIME=12"});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, "saved: 1001 M LUVA DE RASPA CANO CURTO\n");
    EXPECT_EQ(value("SELECT lead_time FROM quelt_mat.material WHERE codigo_material = 1001"), "12");

    // A refused save says why and changes nothing.
    r = host({"change", "1001", "PESO_LIQUIDO=0"});
    // The refusal's text may reach either stream, and the exit status is 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE((r.out + r.err).contains("deve ser preenchido e maior que zero"))
        << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("the item was not saved"));
    // The weight keeps the 0.250 from the create, so the refused save wrote nothing.
    EXPECT_EQ(value("SELECT peso_liquido FROM quelt_mat.material WHERE codigo_material = 1001"),
              "0.250");

    r = host({"delete", "1001"});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, "deleted item 1001\n");
    EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.material WHERE codigo_material = 1001"), "0");
}

TEST_F(HostRegisterEdit, ShowWritesEveryTabOfTheEditor) {
    // --service opens the service editor, and --screenshots writes one PNG per tab into the
    // temporary directory.
    const Result r = host({"show", "900", "--service", "--screenshots", dir.path()});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("shown: 900 S MANUTENCAO DE CALDEIRA\n")) << r.out.toStdString();
    const QStringList shots = QDir(dir.path()).entryList({"editor-servico-900-*.png"}, QDir::Files);
    EXPECT_EQ(shots.size(), 8) << shots.join(' ').toStdString();  // every tab but "Etiqueta"
}

// With --screenshots, show also writes the editor of the first row of each sub-record list that
// has one, opened by the list's modify button and closed unchanged.
TEST_F(HostRegisterEdit, ShowWritesTheEditorOfEachSubRecordList) {
    // Gives item 100 rows in two more sub-record lists, so each list has a first row whose editor
    // can be opened.
    execSql(conn.get(),
            "INSERT INTO quelt_mat.unidade_equivalente VALUES (77, 100, 'CX', 12, 'A');"
            "INSERT INTO quelt_mat.observacao_material (id_observacao_material, codigo_material, "
            "observacao) VALUES (88, 100, 'CONFERIR LOTE')");
    // Snapshot of the three lists' rows, compared after the run to show that opening and closing
    // each editor changed nothing.
    const QString antes = value(
        "SELECT (SELECT string_agg(unidade_medida_conversao || fator_conversao || unidade_default, "
        "' ') FROM quelt_mat.conversao_unidade WHERE codigo_material = 100) || (SELECT "
        "string_agg(codigo_unidade_medida || fator_conversao, ' ') FROM "
        "quelt_mat.unidade_equivalente WHERE codigo_material = 100) || (SELECT "
        "string_agg(observacao, ' ') FROM quelt_mat.observacao_material WHERE codigo_material = "
        "100)");
    const Result r = host({"show", "100", "--screenshots", dir.path()});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("shown: 100 M PARAFUSO SEXTAVADO M8\n")) << r.out.toStdString();
    for (const char* editor :
         {"F_SuprimentosDetalheConversaoUnidade", "F_SuprimentosDetalheUnidadeEquivalente",
          "F_SuprimentosDetalheObservacao"}) {
        const QString png =
            QDir(dir.path())
                .filePath(
                    QStringLiteral("subregistro-material-100-%1.png").arg(QLatin1String(editor)));
        // QFileInfo reports size 0 for a missing file, so this catches both a missing and an empty
        // screenshot.
        EXPECT_TRUE(QFileInfo(png).size() > 0) << editor << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("wrote " + png)) << editor;
    }
    EXPECT_EQ(QDir(dir.path()).entryList({"editor-material-100-*.png"}, QDir::Files).size(), 8)
        << "the tabs as before";
    EXPECT_EQ(value("SELECT (SELECT string_agg(unidade_medida_conversao || fator_conversao || "
                    "unidade_default, ' ') FROM quelt_mat.conversao_unidade WHERE codigo_material "
                    "= 100) || (SELECT string_agg(codigo_unidade_medida || fator_conversao, ' ') "
                    "FROM quelt_mat.unidade_equivalente WHERE codigo_material = 100) || (SELECT "
                    "string_agg(observacao, ' ') FROM quelt_mat.observacao_material WHERE "
                    "codigo_material = 100)"),
              antes)
        << "the editors were closed unchanged";
}

// Billing switched on and the product generated on the "Faturamento" tab, then switched off.
TEST_F(HostRegisterEdit, BillingGeneratesTheProductAndSwitchingOffRemovesIt) {
    // ON CONFLICT DO NOTHING keeps rows that are already there, so the setup runs whether or not
    // the fixture holds them.
    execSql(conn.get(),
            "INSERT INTO quelt_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES "
            "(1, '10', 'INSUMOS') ON CONFLICT DO NOTHING;"
            "INSERT INTO quelt_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, "
            "descricao) VALUES (5, 7, 'TRIBUTADO 18%') ON CONFLICT DO NOTHING;"
            "UPDATE quelt_mat.material SET id_classificacao_fiscal = 1 WHERE codigo_material = "
            "101");
    Result r = host({"billing", "101", "HABILITA_FATURAMENTO=1", "CODIGO_LINHA=10",
                     "CODIGO_GRUPO_ICMS=7", "--screenshots", dir.path()});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE((r.out + r.err).contains("Produto gerado! ")) << r.out.toStdString();
    // The product's sequence number is read back from the table, and the host must report exactly
    // that number.
    const QString seq =
        value("SELECT sequencial_produto FROM quelt_ven.produto WHERE codigo_material = 101");
    EXPECT_TRUE(r.out.endsWith("billing product: " + seq +
                               " ARRUELA LISA 8MM / linha 10 INSUMOS / grupo ICMS 7 TRIBUTADO "
                               "18%\n"))
        << r.out.toStdString();
    EXPECT_TRUE(QDir(dir.path()).exists("editor-material-101-TabSheet7-produto.png"));

    // Switching billing off removes the product row and stores 0 in the flag.
    r = host({"billing", "101", "HABILITA_FATURAMENTO=0"});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("item 101 has no billing product\n")) << r.out.toStdString();
    EXPECT_EQ(value("SELECT count(*) FROM quelt_ven.produto WHERE codigo_material = 101"), "0");
    EXPECT_EQ(value("SELECT habilita_faturamento FROM quelt_mat.material WHERE codigo_material = "
                    "101"),
              "0");
}

// An unknown code and an unknown column both exit with 1, and item 100's name stays as the fixture
// set it.
TEST_F(HostRegisterEdit, UnknownItemOrColumnIsRefused) {
    Result r = host({"change", "4242", "NOME=X"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.contains("no material with code 4242 is listed")) << r.out.toStdString();
    r = host({"change", "100", "COLUNA_QUE_NAO_EXISTE=1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.contains("no control of the editor edits COLUNA_QUE_NAO_EXISTE"));
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 100"),
              "PARAFUSO SEXTAVADO M8");
}

// A service without an EFD type is told so in a plain message: no icon, the application's
// title as its caption (on the console where there is no display).
TEST_F(HostRegisterEdit, TheEfdTypeIsAskedForInAPlainMessage) {
    // Clearing item 900's EFD type makes the service's save be refused with the message below.
    execSql(conn.get(),
            "UPDATE quelt_mat.material SET id_tipo_item_efd = NULL WHERE codigo_material = 900");
    const Result r = host({"change", "900", "--service", "NOME=MANUTENCAO PREVENTIVA"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(
        "[Trevalto ERP] O campo \"TIPO\" da aba EFD precisa ser informado, verifique !\n"))
        << r.err.toStdString();
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 900"),
              "MANUTENCAO DE CALDEIRA");
}

// Without a display a save the database refuses (a value too large for its column, a unit that
// does not exist) shows the module's message on the console and ends the run with status 1; the
// error dialog does not wait for a click that cannot come.
TEST_F(HostRegisterEdit, ADatabaseRefusalIsShownOnTheConsoleAndEndsTheRun) {
    // Each case pairs the arguments with a query whose value must be the same before and after the
    // run.
    struct Case {
        QStringList args;
        QString check;
    };
    const Case cases[] = {
        {{"change", "100", "LEAD_TIME=999999"},
         "SELECT coalesce(lead_time::text, '-') FROM quelt_mat.material WHERE codigo_material = "
         "100"},
        {{"new", "material", "NOME=LUVA NITRILICA", "CODIGO_FAMILIA=10", "CODIGO_GRUPO=1",
          "CODIGO_UNIDADE_MEDIDA=ZZ", "CODIGO_ALMOXARIFADO=1", "PESO_LIQUIDO=0,25",
          "PESO_BRUTO=0,3", "CODIGO_TIPO_EFD=07"},
         "SELECT count(*) FROM quelt_mat.material WHERE nome = 'LUVA NITRILICA'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString before = value(c.check);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        // The host is started here rather than through host() so that a run stuck on a dialog is
        // killed after 60 s; the second wait gives the killed process time to end before its
        // output is read.
        p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo(),
                            "--company", "1", "register"} +
                    c.args);
        const bool finished = p.waitForFinished(60000);
        if (!finished) p.kill();
        p.waitForFinished(10000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // The assertion comes after both streams are read, so a hang is reported together with
        // whatever the host had printed.
        ASSERT_TRUE(finished) << "the host hangs\n" << out.toStdString() << err.toStdString();
        EXPECT_EQ(p.exitCode(), 1) << out.toStdString() << err.toStdString();
        // Matches "[Mensagem] " followed by a non-space, at the start of stderr or of a line, so
        // an empty message does not pass.
        EXPECT_TRUE(err.contains(QRegularExpression("(^|\\n)\\[Mensagem\\] \\S")))
            << "the module's message, on the console\n"
            << err.toStdString();
        EXPECT_TRUE(out.contains("was not saved")) << out.toStdString();
        EXPECT_EQ(value(c.check), before);
    }
}

// Characters outside the basic plane (emoji, mathematical letters) typed by the host reach the
// field whole, beside accented ones.
TEST_F(HostRegisterEdit, CharactersOutsideTheBasicPlaneReachTheFieldWhole) {
    // Three characters lie outside the basic plane, each two UTF-16 units in QString. PostgreSQL
    // counts characters: "ARRUELA " is 8, the emoji 9, the space 10, "AÇO" 13, the space 14, the
    // letter 15, the space 16 and the last emoji 17.
    const QString nome = QString::fromUtf8("ARRUELA \U0001F529 AÇO \U0001D538 \U0001F9E4");
    Result r = host({"change", "101", "NOME=" + nome});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 101"), nome);
    EXPECT_EQ(value("SELECT length(nome) FROM quelt_mat.material WHERE codigo_material = 101"),
              "17");
}

// "inf" and "NaN" typed by the host are no weight: the module says so, nothing is saved, the
// host exits with 1.
TEST_F(HostRegisterEdit, NotANumberIsRefusedAndNothingSaved) {
    // C's strtod accepts both spellings as floating values, so they pass as numbers unless the
    // module checks for them.
    for (const char* texto : {"inf", "NaN"}) {
        SCOPED_TRACE(texto);
        Result r = host({"change", "100", QStringLiteral("PESO_LIQUIDO=%1").arg(texto)});
        EXPECT_EQ(r.status, 1) << r.out.toStdString();
        EXPECT_TRUE((r.out + r.err)
                        .contains(QString::fromUtf8("O campo \"Peso Líquido\" aceita apenas "
                                                    "números, não \"%1\".")
                                      .arg(texto)))
            << r.out.toStdString() << r.err.toStdString();
        // Item 100's weight stays at the fixture's 1.000 after each attempt.
        EXPECT_EQ(value("SELECT peso_liquido FROM quelt_mat.material WHERE codigo_material = 100"),
                  "1.000");
    }
}

}  // namespace
}  // namespace trevalto::test
