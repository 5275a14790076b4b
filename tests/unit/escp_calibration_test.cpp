// Calibration of a printer against a form: read back by the printer-like decoder, a calibrated
// ESC/P stream must put every text exactly the calibration away from where the uncalibrated
// stream puts it (whole lines, whole columns of the grid, 1/60 inch by ESC $, the printer's steps
// by ESC J), with nothing else of the stream changed; the plain text and the cells stay the
// layout's.  Calibrations are kept per printer and layout in the settings file, and values the
// form cannot take are refused with their reason.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

#include "platform/Settings.h"
#include "platform/report/Calibration.h"
#include "platform/report/EscpRenderer.h"
#include "platform/report/GridReport.h"
#include "platform/report/PlainTextRenderer.h"
#include "platform/report/ReportSetup.h"
#include "support/escp_decoder.h"

namespace trevalto::report {
namespace {

using testing::DecodedEscP;
using testing::decodeEscP;
using testing::PitchCommand;
using testing::Positions;

// Texts in several pitches and attributes over three output pages (the middle one empty), with
// texts well inside the grid so that every calibration of the tables below can move them.
GridDocument fixture(Fonte padrao, Lpp lpp) {
    GridDocument d;
    // The settings are lines, columns, lines per inch and the default pitch: 86 lines of 160
    // columns. This matches the grid used by the other tests.
    d.settings = {86, 160, lpp, padrao};
    // Three pages, of which the second gets no cells. This makes the renderer emit a form with no
    // text between two that have text.
    d.pages.resize(3);
    auto& p1 = d.pages[0].cells;
    // Each cell is line, column, attribute flags, text. Column 117 with the +20 column case lands
    // at 137, still inside 160.
    p1.push_back({4, 117, TextReport::Expandido, "004521"});
    p1.push_back({6, 116, 0, "XX"});
    p1.push_back({12, 5, 0, "COMPRA PARA INDUSTRIALIZAÇÃO"});
    p1.push_back({33, 11, TextReport::Comp12 | TextReport::Negrito, "Carne bovina"});
    p1.push_back({33, 84, TextReport::Comp17, "KG"});
    p1.push_back({33, 97, TextReport::Comp20, "012,5"});
    p1.push_back({33, 113, TextReport::Comp15 | TextReport::Italico, "1.234,50"});
    p1.push_back({63, 100, TextReport::Comp12, "DVS-1234"});
    p1.push_back({63, 4, 0, "O Mesmo"});  // placed after a later column of the same line
    auto& p3 = d.pages[2].cells;
    // A single character at column 150 near the right edge. The largest column shift below (+20)
    // keeps it at 170 only if the grid is not checked. So every case that shifts columns right
    // stays at or below +3 on pages with this cell, except the mixed case, whose left moves cancel
    // part of it.
    p3.push_back({5, 150, 0, "Z"});
    p3.push_back({10, 6, TextReport::Sublinhado, "segunda folha"});
    return d;
}

// Where the printer's head starts a grid column, in 1/60 inch, worked out here from the pitch
// (17 cpi is condensed 10 cpi, 120/7 characters per inch; positions round half up).
int expectedPosition60(int coluna, Fonte padrao) {
    // Width of one grid column in inches for the default pitch. Every case of the enum sets it, so
    // the 0 start value is never used in a return.
    double inchesPerColumn = 0;
    switch (padrao) {
        case Fonte::S05cpp:
            inchesPerColumn = 1.0 / 5;
            break;
        case Fonte::S10cpp:
            inchesPerColumn = 1.0 / 10;
            break;
        case Fonte::S12cpp:
            inchesPerColumn = 1.0 / 12;
            break;
        case Fonte::S15cpp:
            inchesPerColumn = 1.0 / 15;
            break;
        case Fonte::S17cpp:
            // At 17 cpi one column is 7/120 inch, which is 3.5/60 inch. An odd number of columns
            // from the margin falls on a half and is settled by the +0.5 below.
            inchesPerColumn = 7.0 / 120;
            break;
        case Fonte::S20cpp:
            inchesPerColumn = 1.0 / 20;
            break;
    }
    // Column 1 is the left margin, at position 0. Example: column 117 at 12 cpi gives 116 × 1/12 ×
    // 60 = 580. At 20 cpi each column is 3/60 inch, so column 24 gives 69.
    return int(std::floor((coluna - 1) * inchesPerColumn * 60 + 0.5));
}

// The stream without what a calibration may change: ESC J and its step count, the two bytes of
// every ESC $ and the number of line feeds in a row.  Every other byte, in order.
std::string skeleton(const std::string& bytes) {
    // Built byte by byte, so two streams compare equal only if everything outside the three
    // calibrated commands matches in order.
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        // A run of line feeds becomes one. A line calibration changes how many feeds precede the
        // first text but not where the feeds occur.
        if (c == '\n') {
            out += '\n';
            while (i < bytes.size() && bytes[i] == '\n') ++i;
            continue;
        }
        // Any byte other than ESC is copied as is, including text and form feeds.
        if (c != 0x1B) {
            out += c;
            ++i;
            continue;
        }
        // at() throws std::out_of_range when ESC is the last byte or a parameter is cut off,
        // instead of reading past the string.
        const char command = bytes.at(i + 1);
        size_t params = 0;
        // Number of parameter bytes after the command letter. Unlisted commands are taken to have
        // none.
        switch (command) {
            case 'R':
            case 't':
            case 'C':
            case 'W':
            case '-':
            case 'J':
                params = 1;
                break;
            case '$':
                params = 2;
                break;
            // ESC ( is followed by a function byte and a little-endian two-byte length, then that
            // many data bytes. With length bytes 2 and 0 this gives 3 + 2 = 5.
            case '(':
                params = 3 + size_t(static_cast<unsigned char>(bytes.at(i + 3))) +
                         256 * size_t(static_cast<unsigned char>(bytes.at(i + 4)));
                break;
            default:
                params = 0;
        }
        // ESC J and its one step byte are dropped entirely. A vertical calibration may add this
        // command where the plain stream has none.
        if (command == 'J') {
            i += 3;
            continue;
        }
        // ESC $ keeps its two command bytes so its place in the stream is still compared. Its two
        // position bytes are left out because horizontal and column offsets change them.
        out.append(bytes, i, 2);
        if (command != '$') out.append(bytes, i + 2, params);
        i += 2 + params;
    }
    return out;
}

TEST(EscPCalibration, EveryTextMovesExactlyByTheOffsetAndNothingElseChanges) {
    // Calibracao is lines, columns, 1/60-inch horizontal units, and printer vertical steps, the
    // order the trace below prints.
    const struct {
        Calibracao calibracao;
        PrinterModel model;
    } cases[] = {
        {{2, 0, 0, 0}, PrinterModel::Agulhas24},       {{0, 3, 0, 0}, PrinterModel::Agulhas24},
        {{0, 0, 5, 0}, PrinterModel::Agulhas24},       {{0, 0, 0, 7}, PrinterModel::Agulhas24},
        {{-2, -1, -1, 11}, PrinterModel::Agulhas9},    {{1, -2, 4, 215}, PrinterModel::Agulhas9},
        {{-2, 20, -30, 179}, PrinterModel::Agulhas24},
    };
    // Four pitches × two line spacings × seven calibrations give 56 renderings. Each is compared
    // with its own uncalibrated stream.
    for (Fonte padrao : {Fonte::S10cpp, Fonte::S12cpp, Fonte::S17cpp, Fonte::S20cpp})
        for (Lpp lpp : {Lpp::Seis, Lpp::Oito})
            for (const auto& c : cases) {
                const Calibracao& k = c.calibracao;
                SCOPED_TRACE(::testing::Message()
                             << "pitch " << int(padrao) << ", lpp " << int(lpp) << ", model "
                             << int(c.model) << ", calibration " << k.linhas << "/" << k.colunas
                             << "/" << k.horizontal << "/" << k.vertical);
                const GridDocument document = fixture(padrao, lpp);
                // A copy made before rendering, so the check below can show renderEscP leaves the
                // caller's cells as laid out.
                const GridDocument before = document;
                // Only the model is given here, so this stream carries no calibration and is the
                // reference.
                const std::string plain = renderEscP(document, {c.model});
                const std::string moved = renderEscP(document, {c.model, k});
                for (size_t p = 0; p < document.pages.size(); ++p)
                    EXPECT_EQ(document.pages[p].cells, before.pages[p].cells)
                        << "the cells stay the layout's";

                const DecodedEscP a =
                    decodeEscP(plain, padrao, PitchCommand::KeepsCondensed, Positions::Any);
                const DecodedEscP b =
                    decodeEscP(moved, padrao, PitchCommand::KeepsCondensed, Positions::Any);
                // Apart from line-feed counts, ESC J and ESC $ positions, the two streams must be
                // byte-identical.
                EXPECT_EQ(skeleton(moved), skeleton(plain));
                EXPECT_EQ(b.formFeeds, a.formFeeds);
                EXPECT_EQ(b.document.settings.linhas, a.document.settings.linhas);
                EXPECT_EQ(b.document.settings.lpp, a.document.settings.lpp);
                ASSERT_EQ(b.document.pages.size(), a.document.pages.size());
                // Runs over the pages before the last. For each one, the uncalibrated stream must
                // have no ESC J steps and the calibrated one exactly k.vertical.
                for (size_t p = 0; p + 1 < a.document.pages.size(); ++p) {
                    EXPECT_EQ(a.verticalSteps[p], 0);
                    EXPECT_EQ(b.verticalSteps[p], k.vertical) << "page " << p + 1;
                    const auto& cellsA = a.document.pages[p].cells;
                    const auto& cellsB = b.document.pages[p].cells;
                    ASSERT_EQ(cellsB.size(), cellsA.size());
                    for (size_t i = 0; i < cellsA.size(); ++i) {
                        SCOPED_TRACE(cellsA[i].texto);
                        EXPECT_EQ(cellsB[i].texto, cellsA[i].texto);
                        EXPECT_EQ(cellsB[i].atributos, cellsA[i].atributos);
                        EXPECT_EQ(cellsB[i].linha, cellsA[i].linha + k.linhas);
                        const int column = cellsA[i].coluna;
                        EXPECT_EQ(a.positions[p][i], expectedPosition60(column, padrao));
                        // Columns shift the grid position, then horizontal adds 1/60-inch units.
                        // For {-2, 20, -30, 179} at 20 cpi, column 4 is expected at
                        // expectedPosition60(24) − 30 = 69 − 30 = 39.
                        EXPECT_EQ(b.positions[p][i],
                                  expectedPosition60(column + k.colunas, padrao) + k.horizontal);
                    }
                }
            }
}

TEST(EscPCalibration, ATextTheOffsetTakesOffTheFormIsRefused) {
    GridDocument d;
    d.settings = {86, 160, Lpp::Oito, Fonte::S20cpp};
    d.pages.resize(1);
    // Texts at the top line, at column 1, and on the last of 86 lines. Each one sits where a
    // single step in one direction takes it off the form.
    d.pages[0].cells = {{1, 40, 0, "topo"}, {20, 1, 0, "margem"}, {86, 50, 0, "pe"}};
    const struct {
        Calibracao calibracao;
        const char* message;
    } cases[] = {
        {{-1, 0, 0, 0}, "linha 1, coluna 40 da página 1 para cima do início da folha"},
        {{0, -1, 0, 0}, "linha 20, coluna 1 da página 1 para antes da margem esquerda"},
        {{0, 0, -1, 0}, "linha 20, coluna 1 da página 1 para antes da margem esquerda"},
        {{1, 0, 0, 0}, "linha 86, coluna 50 da página 1 para o formulário seguinte"},
    };
    for (const auto& c : cases) {
        try {
            // The calibration is checked against the actual texts at render time. Refusal comes as
            // a PrintError whose message names the text's line, column and page.
            renderEscP(d, {PrinterModel::Agulhas24, c.calibracao});
            ADD_FAILURE() << "not refused: " << c.message;
        } catch (const PrintError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Right and down, within the form, is printed.
    EXPECT_NO_THROW(renderEscP(d, {PrinterModel::Agulhas24, {0, 1, 2, 3}}));
}

TEST(EscPCalibration, ValuesTheFormCannotTakeAreRefusedWithTheirReason) {
    // The same 86×160 grid at 8 lines per inch and 20 cpi as the other tests.
    const GridSettings quenvar{86, 160, Lpp::Oito, Fonte::S20cpp};
    const struct {
        GridSettings grade;
        Calibracao calibracao;
        PrinterModel model;
        const char* reason;  // empty: accepted
    } cases[] = {
        {quenvar, {85, -159, 59, 179}, PrinterModel::Agulhas24, ""},
        {quenvar, {-85, 159, -59, 0}, PrinterModel::Agulhas24, ""},
        {quenvar, {0, 0, 0, 215}, PrinterModel::Agulhas9, ""},
        {quenvar, {86, 0, 0, 0}, PrinterModel::Agulhas24, "86 linhas passa da página"},
        {quenvar, {-90, 0, 0, 0}, PrinterModel::Agulhas24, "-90 linhas passa da página"},
        {quenvar, {0, 160, 0, 0}, PrinterModel::Agulhas24, "160 colunas passa da página"},
        {quenvar, {0, 0, 60, 0}, PrinterModel::Agulhas24, "60/60 de polegada está fora"},
        {quenvar, {0, 0, -60, 0}, PrinterModel::Agulhas24, "-60/60 de polegada está fora"},
        {quenvar, {0, 0, 0, -1}, PrinterModel::Agulhas24, "-1/180 de polegada é negativo"},
        {quenvar, {0, 0, 0, 180}, PrinterModel::Agulhas24, "180/180 de polegada está fora"},
        {quenvar, {0, 0, 0, 216}, PrinterModel::Agulhas9, "216/216 de polegada está fora"},
        {{-5, 160, Lpp::Oito, Fonte::S20cpp}, {}, PrinterModel::Agulhas24, "não há página"},
    };
    for (const auto& c : cases) {
        // calibrationProblem gives an empty text when the values are accepted, and otherwise the
        // reason in Portuguese.
        const QString problem = calibrationProblem(c.calibracao, c.grade, c.model);
        // A reason whose first character is the terminator marks an accepted case.
        if (*c.reason == 0)
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.reason)))
                << c.reason << ": " << problem.toStdString();
    }
}

class CalibrationFile : public ::testing::Test {
protected:
    // A settings file that already holds a database role and a printer timeout. The tests can then
    // show that calibration writes leave other sections readable.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("suprimentos.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[database]\nrole=ALMOXARIFADO\n[printer]\ndevice_timeout=9\n");
    }
    // Returns an empty array when the file cannot be opened. A comparison with earlier bytes then
    // fails instead of throwing.
    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The temporary directory and everything in it is removed when the fixture is destroyed after
    // each test.
    QTemporaryDir dir;
    QString path;
    // The form grid passed to every setCalibracao call. Values are checked against it before they
    // are kept.
    const GridSettings quenvar{86, 160, Lpp::Oito, Fonte::S20cpp};
};

TEST_F(CalibrationFile, KeptPerPrinterAndLayoutAndReadBackByAnotherReader) {
    {
        // Scoped so this writer is gone before the file is read back by a fresh instance.
        CalibrationSettings s(path);
        s.setCalibracao("/dev/usb/lp0", "quenvar", {2, -1, 3, 5}, quenvar, PrinterModel::Agulhas24);
        s.setCalibracao("/dev/usb/lp0", "sorelo", {0, 4, 0, 0}, quenvar, PrinterModel::Agulhas24);
        s.setCalibracao("matricial/copia", "quenvar", {-1, 0, 0, 200}, quenvar,
                        PrinterModel::Agulhas9);
        s.setModelo("matricial/copia", PrinterModel::Agulhas9);
        // Same printer and layout as the first entry, so it overwrites those values instead of
        // adding a fourth entry.
        s.setCalibracao("/dev/usb/lp0", "quenvar", {3, -1, 3, 5}, quenvar,
                        PrinterModel::Agulhas24);  // replaces the first
    }
    const CalibrationSettings s(path);
    EXPECT_EQ(s.calibracao("/dev/usb/lp0", "quenvar"), (Calibracao{3, -1, 3, 5}));
    EXPECT_EQ(s.calibracao("/dev/usb/lp0", "sorelo"), (Calibracao{0, 4, 0, 0}));
    EXPECT_EQ(s.calibracao("matricial/copia", "quenvar"), (Calibracao{-1, 0, 0, 200}));
    EXPECT_FALSE(s.calibracao("matricial/copia", "sorelo").has_value());
    // Printer names match whole. "matricial" finds nothing even though "matricial/copia" has an
    // entry for the same layout.
    EXPECT_FALSE(s.calibracao("matricial", "quenvar").has_value());
    // Three entries: two for lp0 (quenvar replaced, sorelo) and one for matricial/copia.
    EXPECT_EQ(s.entries().size(), 3u);
    EXPECT_EQ(s.modelo("matricial/copia"), PrinterModel::Agulhas9);
    EXPECT_FALSE(s.modelo("/dev/usb/lp0").has_value());

    // The rest of the module's settings stay.
    const Settings rest = Settings::load(path);
    EXPECT_EQ(rest.roleName, QStringLiteral("ALMOXARIFADO"));
    EXPECT_EQ(rest.printerDeviceTimeout, std::chrono::seconds(9));

    // An empty calibration removes the entry.
    CalibrationSettings(path).setCalibracao("/dev/usb/lp0", "sorelo", {}, quenvar,
                                            PrinterModel::Agulhas24);
    EXPECT_FALSE(CalibrationSettings(path).calibracao("/dev/usb/lp0", "sorelo").has_value());
    EXPECT_EQ(CalibrationSettings(path).entries().size(), 2u);
}

TEST_F(CalibrationFile, ARefusedValueLeavesTheFileAsItWasAndAnUnreadableOneNamesItsEntry) {
    CalibrationSettings s(path);
    s.setCalibracao("/dev/usb/lp0", "quenvar", {2, 0, 0, 0}, quenvar, PrinterModel::Agulhas24);
    // Snapshot of the file after one valid write. A refused write must leave these exact bytes.
    const QByteArray kept = bytes();
    try {
        // 90 lines on an 86-line page is refused by the same check as calibrationProblem, thrown
        // as CalibrationError.
        s.setCalibracao("/dev/usb/lp0", "quenvar", {90, 0, 0, 0}, quenvar, PrinterModel::Agulhas24);
        ADD_FAILURE() << "an offset past the page was kept";
    } catch (const CalibrationError& e) {
        EXPECT_NE(std::string(e.what()).find("90 linhas passa da página"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(bytes(), kept);

    // A file the user may not change: the calibration is not kept, and the user is told why.
    try {
        // A path under /proc cannot be created by a normal process on Linux. The failed write must
        // be reported with the quoted path instead of passing silently.
        CalibrationSettings("/proc/trevalto/suprimentos.ini")
            .setCalibracao("/dev/usb/lp0", "quenvar", {1, 0, 0, 0}, quenvar,
                           PrinterModel::Agulhas24);
        ADD_FAILURE() << "a calibration was taken as kept";
    } catch (const CalibrationError& e) {
        EXPECT_NE(std::string(e.what()).find("Não foi possível gravar a calibração em "
                                             "\"/proc/trevalto/suprimentos.ini\""),
                  std::string::npos)
            << e.what();
    }

    {
        // Writes straight into the INI array, bypassing the checks. Index 0 is the first stored
        // entry, which the error message numbers as calibração 1.
        QSettings ini(path, QSettings::IniFormat);
        ini.beginWriteArray(QStringLiteral("calibration"));
        ini.setArrayIndex(0);
        ini.setValue(QStringLiteral("vertical"), QStringLiteral("cinco"));
        ini.endArray();
    }
    try {
        (void)s.calibracao("/dev/usb/lp0", "quenvar");
        ADD_FAILURE() << "an unreadable value was read";
    } catch (const CalibrationError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("\"cinco\" de vertical da calibração 1 (/dev/usb/lp0, quenvar)"),
                  std::string::npos)
            << text;
    }
}

TEST_F(CalibrationFile, AFormScanNeedsAnImageAndTwoPointsOfDifferentLineAndColumn) {
    const QString image = dir.filePath(QStringLiteral("quenvar.png"));
    {
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file holds only three bytes and the good scan is accepted. Here the image must exist
        // and be readable; its content is not checked.
        f.write("png");
    }
    CalibrationSettings s(path);
    // Each point is four numbers; the last two are its line and column. The two points differ in
    // both, as the test name requires.
    const FormScan good{image, {100, 80, 1, 1}, {2300, 3000, 80, 150}};
    s.setScan("quenvar", good);
    EXPECT_EQ(CalibrationSettings(path).scan("quenvar"), good);
    EXPECT_FALSE(CalibrationSettings(path).scan("sorelo").has_value());

    const struct {
        FormScan scan;
        const char* reason;
    } bad[] = {
        {{dir.filePath("falta.png"), {0, 0, 1, 1}, {10, 10, 2, 2}}, "não pode ser lida"},
        {{image, {0, 0, 1, 1}, {10, 10, 1, 2}}, "linhas e colunas diferentes"},
        {{image, {0, 0, 0, 1}, {10, 10, 5, 5}}, "a partir de 1"},
        {{image, {50, 0, 1, 1}, {10, 10, 5, 5}}, "invertidos"},
    };
    for (const auto& b : bad) {
        try {
            s.setScan("quenvar", b.scan);
            ADD_FAILURE() << "kept: " << b.reason;
        } catch (const CalibrationError& e) {
            EXPECT_NE(std::string(e.what()).find(b.reason), std::string::npos) << e.what();
        }
    }
    // The failed setScan calls leave the stored scan as it was.
    EXPECT_EQ(CalibrationSettings(path).scan("quenvar"), good);
}

// The component applies the calibration of the chosen printer for the form in force to the ESC/P
// it sends (a .prn file receives what that printer would), and to nothing else.
TEST_F(CalibrationFile, TheComponentMovesOnlyTheEscPOfThatPrinterAndForm) {
    // Calibration for printer "matricial" and layout "quenvar": +2 lines, +1 column, +1/60 inch, 9
    // steps.
    CalibrationSettings(path).setCalibracao("matricial", "quenvar", {2, 1, 1, 9}, quenvar,
                                            PrinterModel::Agulhas24);
    GridReportConfig config;
    config.arquivoCalibracao = path;
    // Prints two texts through the component to the given file and returns its bytes, or an empty
    // string if it was not written.
    auto print = [&](const std::string& printer, const std::string& layout, const QString& file) {
        GridReport r(config);
        r.SetFormulario({layout, {}});
        r.SetTamanhoQteLinhas(86);
        r.SetTamanhoQteColunas(160);
        r.SetTamanhoQteLPP(Lpp::Oito);
        r.SetFonteTamanhoPadrao(Fonte::S20cpp);
        OutputChoice c;
        c.impressora = printer;
        c.arquivo = file.toStdString();
        // With a file set, output goes there, so the test reads exactly what the chosen printer
        // would receive.
        r.setEscolha(c);
        r.Abrir();
        r.Imp(4, 117, "004521");
        r.ImpF(33, 11, "Carne bovina", TextReport::Comp12);
        r.Fechar();
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    };
    const std::string calibrated = print("matricial", "quenvar", dir.filePath("a.prn"));
    const std::string otherPrinter = print("outra", "quenvar", dir.filePath("b.prn"));
    const std::string otherForm = print("matricial", "sorelo", dir.filePath("c.prn"));
    // Neither "outra" on quenvar nor "matricial" on sorelo has an entry, so both streams are the
    // uncalibrated one.
    EXPECT_EQ(otherPrinter, otherForm);
    const DecodedEscP plain = decodeEscP(otherPrinter, Fonte::S20cpp);
    const DecodedEscP moved =
        decodeEscP(calibrated, Fonte::S20cpp, PitchCommand::KeepsCondensed, Positions::Any);
    ASSERT_EQ(plain.document.pages[0].cells.size(), 2u);
    ASSERT_EQ(moved.document.pages[0].cells.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Cell& a = plain.document.pages[0].cells[i];
        EXPECT_EQ(moved.document.pages[0].cells[i].linha, a.linha + 2);
        // At 20 cpi the text at column 117 is expected at expectedPosition60(118) + 1 = 351 + 1 =
        // 352.
        EXPECT_EQ(moved.positions[0][i], expectedPosition60(a.coluna + 1, Fonte::S20cpp) + 1);
    }
    EXPECT_EQ(moved.verticalSteps[0], 9);
    // A .txt output for the calibrated printer and form matches the other printer's, so
    // calibration is applied only to ESC/P.
    EXPECT_EQ(print("matricial", "quenvar", dir.filePath("a.txt")),
              print("outra", "quenvar", dir.filePath("b.txt")))
        << "the plain text stays the layout's";

    // A calibration the form cannot take fails the output with its reason.
    {
        // Replaces the stored vertical value with −4 directly. A stored entry is checked again
        // when the component uses it.
        QSettings ini(path, QSettings::IniFormat);
        ini.beginWriteArray(QStringLiteral("calibration"));
        ini.setArrayIndex(0);
        ini.setValue(QStringLiteral("vertical"), -4);
        ini.endArray();
    }
    try {
        print("matricial", "quenvar", dir.filePath("d.prn"));
        ADD_FAILURE() << "a negative fine vertical offset was printed";
    } catch (const PrintError& e) {
        const std::string text = e.what();
        // The failure names both the printer and the form, then the reason from the same check as
        // calibrationProblem.
        EXPECT_NE(text.find("impressora matricial para o formulário quenvar"), std::string::npos)
            << text;
        EXPECT_NE(text.find("-4/180 de polegada é negativo"), std::string::npos) << text;
    }
}

// The printer's model in the settings file decides the ESC J unit and the pitch commands of
// what that printer receives, whatever model the component was left with.
TEST_F(CalibrationFile, ThePrintersModelInTheSettingsIsTheOneItIsPrintedFor) {
    // 200 steps is accepted only for the 9-pin model. The 24-pin limit is below 180, as the
    // earlier cases show.
    CalibrationSettings(path).setCalibracao("matricial", "quenvar", {0, 0, 0, 200}, quenvar,
                                            PrinterModel::Agulhas9);
    CalibrationSettings(path).setModelo("matricial", PrinterModel::Agulhas9);
    GridReportConfig config;
    config.arquivoCalibracao = path;
    // The component's own model is 24-pin. The model stored for "matricial" is expected to win.
    config.modelo = PrinterModel::Agulhas24;
    GridReport r(config);
    r.SetFormulario({"quenvar", {}});
    r.SetTamanhoQteLinhas(86);
    r.SetTamanhoQteColunas(160);
    r.SetFonteTamanhoPadrao(Fonte::S20cpp);
    // Starts from the component's current choice so only printer and file change.
    OutputChoice c = r.escolha();
    c.impressora = "matricial";
    c.arquivo = dir.filePath(QStringLiteral("nota.prn")).toStdString();
    r.setEscolha(c);
    // modelo(c) looks the printer up in the settings file instead of returning the configured
    // default.
    EXPECT_EQ(r.modelo(c), PrinterModel::Agulhas9);
    r.Abrir();
    r.ImpF(10, 20, "15 cpi", TextReport::Comp15);
    r.Fechar();
    QFile f(QString::fromStdString(c.arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const DecodedEscP d = decodeEscP(f.readAll().toStdString(), Fonte::S20cpp);
    // All 200 steps appear in ESC J. Had the 24-pin model been used, 200 would have been refused.
    EXPECT_EQ(d.verticalSteps[0], 200);
    ASSERT_EQ(d.document.pages[0].cells.size(), 1u);
    // The 15 cpi text must be read back with the attributes the helper expects when Comp15 is sent
    // in the 9-pin model's pitch commands.
    EXPECT_EQ(
        d.document.pages[0].cells[0].atributos,
        testing::printedAttributes(TextReport::Comp15, Fonte::S20cpp, PrinterModel::Agulhas9));
}

// SETUP shows the form in force with its grid and calibration file, and its alignment page
// button prints that form's page through the component without touching the open report.
TEST_F(CalibrationFile, TheSetUpDialogIsGivenTheFormAndPrintsItsAlignmentPage) {
    GridReportConfig config;
    config.arquivoCalibracao = path;
    GridReport r(config);
    r.SetTamanhoQteLinhas(66);
    r.SetTamanhoQteColunas(96);
    r.SetTamanhoQteLPP(Lpp::Seis);
    r.SetFonteTamanhoPadrao(Fonte::S20cpp);
    r.SetFormulario({"lumbaro", {{"itens", 30, 2, 42, 96, 2}}});
    const QString file = dir.filePath(QStringLiteral("alinhamento.txt"));
    SetupContext seen;
    r.setSetupFunction([&](const SetupContext& context) -> std::optional<OutputChoice> {
        seen = context;
        OutputChoice c = context.atual;
        c.arquivo = file.toStdString();
        context.alinhamento(c, {1, 0, 0, 0});
        return context.atual;
    });
    r.Abrir();
    r.Imp(10, 5, "nota aberta");
    // Setup is expected to return true once the function gives back a choice.
    ASSERT_TRUE(r.Setup());
    EXPECT_EQ(seen.formulario.layout, "lumbaro");
    EXPECT_EQ(seen.grade.linhas, 66);
    EXPECT_EQ(seen.grade.colunas, 96);
    EXPECT_EQ(seen.arquivoCalibracao, path);
    // The open report still holds the one text written before Setup. The alignment page went
    // through a separate print.
    ASSERT_TRUE(r.Aberto()) << "the note's report stays open";
    EXPECT_EQ(r.documento().pages[0].cells.size(), 1u);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Split on form feed: two pieces mean one form feed, ending the grid page before the
    // calibration note.
    const QStringList pages = QString::fromUtf8(f.readAll()).split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 2);
    const QStringList lines = pages[0].split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 66);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("+ L1 C1 canto"))) << lines[0].toStdString();
    EXPECT_EQ(lines[29].mid(1, 15), QStringLiteral("+ L30 C2 itens")) << lines[29].toStdString();
    EXPECT_TRUE(lines[65].endsWith(QStringLiteral("L66 C96 canto +"))) << lines[65].toStdString();
    // The last line is exactly 96 characters, so its corner mark ends on the grid's last column.
    EXPECT_EQ(lines[65].size(), 96);
    EXPECT_TRUE(
        pages[1].simplified().contains(QStringLiteral("Com a calibração de default: +1 linhas")))
        << pages[1].toStdString();
}

}  // namespace
}  // namespace trevalto::report
