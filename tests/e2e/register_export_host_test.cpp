// The browse's list exported through the stand-in host from a script: the host opens the
// register, searches with its panel, presses "E&xportar" and types the file's name; the file
// holds the whole searched list, and a refused request writes nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/table/TableFile.h"
#include "support/TestDb.h"
#include "support/material_sql.h"

namespace trevalto::test {
namespace {

class HostExport : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        conn = connect();
        execSql(conn.get(), QString::fromUtf8(kMaterialFixture));
        execSql(conn.get(), QStringLiteral(
            "INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, "
            "codigo_grupo, nome, situacao, codigo_unidade_medida, codigo_almoxarifado) "
            "SELECT 5000 + g, 'M', 10, 1, 'LISTADO ' || g, 'D', 'UN', 1 "
            "FROM generate_series(1, 180) g"));
        ASSERT_TRUE(dir.isValid());
    }

    struct Result {
        int status;
        QString out, err;
        std::string all() const { return (out + err).toStdString(); }
    };
    Result host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo(), "--company",
                            "1", "register", "export"} +
                    args);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    std::vector<QStringList> csv(const QString& arquivo) {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        table::CsvReader r(f);
        std::vector<QStringList> out;
        QStringList linha;
        while (r.readRow(linha)) out.push_back(linha);
        return out;
    }

    ConnPtr conn;
    QTemporaryDir dir;
};

// The searched list, all of it (two pages beyond what the browse loads first), in the order of
// the codes; the whole list without a search; the search by the entry's name.
TEST_F(HostExport, WritesTheWholeSearchedListFromAScript) {
    struct Caso {
        const char* nome;
        QStringList args;
        int linhas;
    };
    const Caso casos[] = {
        {"search", {"--search", "NOME", "Iniciado", "listado"}, 180},
        {"by entry", {"--search", "Material", "=", "listado 17"}, 1},
        {"whole", {}, -1},
    };
    const int todos = scalar(conn.get(),
                             "SELECT count(*) FROM quelt_mat.material m JOIN quelt_mat.grupo_usuario "
                             "gu USING (codigo_familia, codigo_grupo) WHERE gu.usuario = "
                             "current_user AND gu.manutencao = 1 AND m.tipo_material = 'M'")
                          .toInt();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = dir.filePath(QString::fromLatin1(c.nome) + ".csv");
        const Result r = host(QStringList{arquivo} + c.args);
        ASSERT_EQ(r.status, 0) << r.all();
        EXPECT_TRUE(r.out.contains("exported: " + arquivo)) << r.all();
        const std::vector<QStringList> linhas = csv(arquivo);
        ASSERT_EQ(int(linhas.size()) - 1, c.linhas < 0 ? todos : c.linhas);
        EXPECT_EQ(linhas[0].value(1), QStringLiteral("Código"));
        double anterior = 0;
        for (size_t i = 1; i < linhas.size(); ++i) {
            bool ok = false;
            const double codigo = table::csvNumber(linhas[i].value(1), &ok);
            ASSERT_TRUE(ok) << linhas[i].join(';').toStdString();
            EXPECT_GT(codigo, anterior) << "in the order of the codes";
            anterior = codigo;
        }
    }
    EXPECT_EQ(csv(dir.filePath("by entry.csv")).at(1).value(2), QStringLiteral("LISTADO 17"));
}

// What the host refuses or the register cannot do: no file, exit status 1.
TEST_F(HostExport, ARefusedExportWritesNothing) {
    const Result semSufixo = host({dir.filePath("lista.ods")});
    EXPECT_NE(semSufixo.status, 0);
    EXPECT_TRUE(semSufixo.all().find(".csv or .xlsx") != std::string::npos) << semSufixo.all();
    const Result campo = host({dir.filePath("lista.csv"), "--search", "PESO", "=", "1"});
    EXPECT_EQ(campo.status, 1) << campo.all();
    EXPECT_TRUE(campo.out.contains("no search field PESO")) << campo.all();
    EXPECT_FALSE(QFile::exists(dir.filePath("lista.csv")));
    const Result semPasta = host({dir.filePath("nada/lista.csv")});
    EXPECT_NE(semPasta.status, 0) << semPasta.all();
}

}  // namespace
}  // namespace trevalto::test
