// The table files the browses export: the CSV's cells as Brazilian spreadsheets read them and
// as its reader gives them back, and the file that only takes the target's place on commit.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/table/TableFile.h"

using namespace trevalto;

namespace {

QByteArray lido(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so its absence and an empty file look the same
    // here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList arquivos(const QTemporaryDir& dir) {
    // Hidden files are listed too, so a leftover temporary file beside the target would make the
    // list longer than the single expected name.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Each kind of cell as the CSV writes it, and what its reader gives back.
TEST(TableFile, CsvCellsAsPtBrSpreadsheetsReadThem) {
    struct Caso {
        const char* nome;
        std::function<void(table::Writer&)> escreve;
        QByteArray bytes;
        QString lido;
    };
    // The cells are separated by semicolons. Cells containing ';', '"' or a line break are quoted,
    // with inner quotes doubled. Numbers use a decimal comma and no exponent. A date-time drops
    // fractions of a second (15.75 becomes 15), and a date at midnight is written without a time.
    const Caso casos[] = {
        {"text", [](table::Writer& w) { w.text("LUVA TÉRMICA"); }, "LUVA TÉRMICA", "LUVA TÉRMICA"},
        {"semicolon", [](table::Writer& w) { w.text("A;B"); }, "\"A;B\"", "A;B"},
        {"quotes", [](table::Writer& w) { w.text("5\" E \"6\""); }, "\"5\"\" E \"\"6\"\"\"",
         "5\" E \"6\""},
        {"line break", [](table::Writer& w) { w.text("A\r\nB"); }, "\"A\r\nB\"", "A\r\nB"},
        {"empty", [](table::Writer& w) { w.empty(); }, "", ""},
        {"whole number", [](table::Writer& w) { w.number(803); }, "803", "803"},
        {"decimal comma", [](table::Writer& w) { w.number(-1234.25); }, "-1234,25", "-1234,25"},
        {"no exponent", [](table::Writer& w) { w.number(1e20); }, "100000000000000000000",
         "100000000000000000000"},
        {"small", [](table::Writer& w) { w.number(0.0001); }, "0,0001", "0,0001"},
        {"date-time", [](table::Writer& w) { w.dateTime({2024, 1, 10, 8, 30, 15.75}); },
         "10/01/2024 08:30:15", "10/01/2024 08:30:15"},
        {"midnight", [](table::Writer& w) { w.dateTime({2023, 5, 2}); }, "02/05/2023",
         "02/05/2023"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString path = dir.filePath(QStringLiteral("c.csv"));
        // Each case starts a new writer on the same path, so the file is rewritten every time
        // rather than appended to.
        auto w = table::createWriter(path, table::Format::Csv);
        w->header({{QStringLiteral("Antes")}, {QStringLiteral("Célula")}, {QStringLiteral("Depois")}});
        w->text("x");
        c.escreve(*w);
        w->text("y");
        w->endRow();
        w->commit();
        // Only the data row is counted; the header is not.
        EXPECT_EQ(w->rows(), 1);
        const QByteArray bytes = lido(path);
        // The expected file begins with a UTF-8 byte-order mark, and every row, the header
        // included, ends with CRLF.
        EXPECT_EQ(bytes, "\xEF\xBB\xBF" "Antes;C\xC3\xA9lula;Depois\r\nx;" + c.bytes + ";y\r\n");
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // The reader undoes the quoting, so each case's cell comes back as the text that was
        // written.
        table::CsvReader r(buffer);
        QStringList linha;
        ASSERT_TRUE(r.readRow(linha));
        EXPECT_EQ(linha, (QStringList{"Antes", "Célula", "Depois"}));
        ASSERT_TRUE(r.readRow(linha));
        EXPECT_EQ(linha, (QStringList{"x", c.lido, "y"}));
        EXPECT_FALSE(r.readRow(linha));
    }
    bool ok = false;
    EXPECT_EQ(table::csvNumber(QStringLiteral("-1234,25"), &ok), -1234.25);
    EXPECT_TRUE(ok);
    table::csvNumber(QStringLiteral("1.234"), &ok);
    // csvNumber accepts the comma as the decimal sign and rejects "1.234", so a value in the other
    // notation is not misread as a number.
    EXPECT_FALSE(ok) << "a full stop is no decimal sign here";
    const table::DateTime d = table::csvDateTime(QStringLiteral("10/01/2024 08:30:15"), &ok);
    EXPECT_TRUE(ok);
    // The date and time parts are folded into single numbers, so one comparison checks each group.
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 20240110);
    EXPECT_EQ(d.hour * 100 + d.minute, 830);
}

// Until commit the target is untouched; a discarded or abandoned writing leaves nothing, in
// either format; a commit replaces the file.
TEST(TableFile, TheFileTakesTheTargetsPlaceOnlyOnCommit) {
    for (const char* nome : {"lista.csv", "lista.xlsx"}) {
        SCOPED_TRACE(nome);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QLatin1String(nome));
        {
            QFile antes(path);
            ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
            antes.write("antes");
        }
        // Not those a temporary file is made with (the owner's only).
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
        const QFile::Permissions permissoes = QFile(path).permissions();
        // Mode 0 discards, mode 1 destroys the writer without committing or discarding, and mode 2
        // commits. Only the last pass may change the target.
        for (int modo = 0; modo < 3; ++modo) {
            auto w = table::createWriter(path, table::formatOf(path), QStringLiteral("Lista"));
            w->header({{QStringLiteral("Código"), 10}});
            for (int i = 0; i < 1000; ++i) {
                w->number(i);
                w->endRow();
            }
            // 1000 rows are written and the original file still holds its old text, so the writer
            // is writing somewhere else.
            EXPECT_EQ(lido(path), QByteArray("antes")) << "while writing";
            if (modo == 0) w->discard();
            if (modo == 2) w->commit();
            // Destroying the writer is the abandon case. It must remove the temporary file just as
            // discard does.
            w.reset();
            // After every mode the directory holds only the target: no temporary file is left
            // behind, even after a commit.
            EXPECT_EQ(arquivos(dir), QStringList{QLatin1String(nome)}) << modo;
            if (modo < 2) EXPECT_EQ(lido(path), QByteArray("antes")) << modo;
        }
        const QByteArray depois = lido(path);
        EXPECT_NE(depois, QByteArray("antes"));
        // The XLSX result is a zip archive, which starts with "PK". The CSV result holds its last
        // row, 999, between line ends.
        EXPECT_TRUE(table::formatOf(path) == table::Format::Xlsx ? depois.startsWith("PK")
                                                                 : depois.contains("\r\n999\r\n"));
        EXPECT_EQ(QFile(path).permissions(), permissoes) << "the file replaced keeps its permissions";
    }
}

}  // namespace
