/*
 * Keeps the printer calibrations, printer models and blank-form scans of an INI file as three
 * QSettings arrays, and checks values before they are kept. Every public read opens the file anew
 * and parses all three arrays through readArrays. Every setter validates its input first, reads
 * all three arrays, edits its own vector, rewrites all three sections whole through writeArrays,
 * then calls sync, which throws CalibrationError when the write fails. calibrationProblem and
 * scanProblem return an empty string when the values can be used and the translated reason
 * otherwise, so setters can throw that reason and readers can log it.
 */
#include "platform/report/Calibration.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <cstdlib>

namespace trevalto::report {
namespace {

// Bound of the fine horizontal offset in 1/60 inch, one step under a whole inch, so larger shifts
// must be whole columns; both -59 and 59 pass calibrationProblem.
constexpr int kMaxHorizontal = 59;  // under one inch

const QString kCalibration = QStringLiteral("calibration");
const QString kPrinters = QStringLiteral("printers");
const QString kScans = QStringLiteral("form_scans");

// A whole number of the file; a CalibrationError names the entry when it is not one.
int wholeNumber(const QSettings& ini, const QString& key, const QString& entry) {
    // A missing key reads as 0, so an entry without a vertical key has no fine vertical offset. A
    // present value is trimmed first, so " 3 " gives 3, while "2.5" or "abc" throws a
    // CalibrationError naming the file, the raw value, the key and the entry.
    const QVariant value = ini.value(key);
    if (!value.isValid()) return 0;
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    if (!ok)
        throw CalibrationError(
            QCoreApplication::translate("trevalto::report::CalibrationSettings",
                                        "%1: o valor \"%2\" de %3 da calibração %4 não é um número "
                                        "inteiro.")
                .arg(ini.fileName(), value.toString(), key, entry)
                .toStdString());
    return n;
}

// All three sections as read, kept together so a setter can change one of them and write the other
// two back as they were.
struct Arrays {
    std::vector<CalibrationEntry> calibrations;
    std::vector<std::pair<QString, QString>> printers;  // name, model
    std::vector<std::pair<QString, FormScan>> scans;
};

// Parses "X Y LINE COLUMN". simplified() collapses runs of spaces, so "112  96 1 1" splits into
// four parts. Any other number of parts, including the one empty part of a missing value, or any
// part that is not a number, gives no point.
std::optional<FormScan::Point> readPoint(const QString& text) {
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 4) return std::nullopt;
    bool ok[4] = {};
    FormScan::Point p;
    p.x = parts[0].toDouble(&ok[0]);
    p.y = parts[1].toDouble(&ok[1]);
    p.linha = parts[2].toInt(&ok[2]);
    p.coluna = parts[3].toInt(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3])) return std::nullopt;
    return p;
}

QString pointText(const FormScan::Point& p) {
    return QStringLiteral("%1 %2 %3 %4").arg(p.x).arg(p.y).arg(p.linha).arg(p.coluna);
}

Arrays readArrays(QSettings& ini) {
    Arrays a;
    const int calibrations = ini.beginReadArray(kCalibration);
    for (int i = 0; i < calibrations; ++i) {
        ini.setArrayIndex(i);
        CalibrationEntry e;
        e.impressora = ini.value(QStringLiteral("printer")).toString();
        e.layout = ini.value(QStringLiteral("layout")).toString();
        // Entry name for error messages, numbered from 1 as in the file: the first entry for
        // printer default and layout quenvar reads "1 (default, quenvar)".
        const QString name = QStringLiteral("%1 (%2, %3)").arg(i + 1).arg(e.impressora, e.layout);
        // A value that is not a whole number throws here, so one bad entry makes every read and
        // every setter fail until the file is corrected.
        e.calibracao.linhas = wholeNumber(ini, QStringLiteral("lines"), name);
        e.calibracao.colunas = wholeNumber(ini, QStringLiteral("columns"), name);
        e.calibracao.horizontal = wholeNumber(ini, QStringLiteral("horizontal"), name);
        e.calibracao.vertical = wholeNumber(ini, QStringLiteral("vertical"), name);
        a.calibrations.push_back(std::move(e));
    }
    ini.endArray();
    const int printers = ini.beginReadArray(kPrinters);
    for (int i = 0; i < printers; ++i) {
        ini.setArrayIndex(i);
        a.printers.emplace_back(ini.value(QStringLiteral("name")).toString(),
                                ini.value(QStringLiteral("model")).toString().trimmed());
    }
    ini.endArray();
    const int scans = ini.beginReadArray(kScans);
    for (int i = 0; i < scans; ++i) {
        ini.setArrayIndex(i);
        FormScan s;
        s.imagem = ini.value(QStringLiteral("image")).toString();
        const auto p1 = readPoint(ini.value(QStringLiteral("point1")).toString());
        const auto p2 = readPoint(ini.value(QStringLiteral("point2")).toString());
        // A scan whose points cannot be read is left out of the result. Because setters write back
        // only what was read, the next write of any section drops that scan from the file.
        if (!p1 || !p2) {
            qWarning(
                "%s: the reference points of form scan %d are not \"X Y LINE COLUMN\"; "
                "the scan is not shown",
                qUtf8Printable(ini.fileName()), i + 1);
            continue;
        }
        s.p1 = *p1;
        s.p2 = *p2;
        a.scans.emplace_back(ini.value(QStringLiteral("layout")).toString(), s);
    }
    ini.endArray();
    return a;
}

void writeArrays(QSettings& ini, const Arrays& a) {
    // The section is removed before it is written because beginWriteArray does not delete entries
    // past the new size: shrinking from three entries to two would otherwise leave the third
    // behind under its old index.
    ini.remove(kCalibration);
    ini.beginWriteArray(kCalibration, int(a.calibrations.size()));
    for (int i = 0; i < int(a.calibrations.size()); ++i) {
        const CalibrationEntry& e = a.calibrations[size_t(i)];
        ini.setArrayIndex(i);
        ini.setValue(QStringLiteral("printer"), e.impressora);
        ini.setValue(QStringLiteral("layout"), e.layout);
        ini.setValue(QStringLiteral("lines"), e.calibracao.linhas);
        ini.setValue(QStringLiteral("columns"), e.calibracao.colunas);
        ini.setValue(QStringLiteral("horizontal"), e.calibracao.horizontal);
        ini.setValue(QStringLiteral("vertical"), e.calibracao.vertical);
    }
    ini.endArray();
    ini.remove(kPrinters);
    ini.beginWriteArray(kPrinters, int(a.printers.size()));
    for (int i = 0; i < int(a.printers.size()); ++i) {
        ini.setArrayIndex(i);
        ini.setValue(QStringLiteral("name"), a.printers[size_t(i)].first);
        ini.setValue(QStringLiteral("model"), a.printers[size_t(i)].second);
    }
    ini.endArray();
    ini.remove(kScans);
    ini.beginWriteArray(kScans, int(a.scans.size()));
    for (int i = 0; i < int(a.scans.size()); ++i) {
        ini.setArrayIndex(i);
        const auto& [layout, scan] = a.scans[size_t(i)];
        ini.setValue(QStringLiteral("layout"), layout);
        ini.setValue(QStringLiteral("image"), scan.imagem);
        ini.setValue(QStringLiteral("point1"), pointText(scan.p1));
        ini.setValue(QStringLiteral("point2"), pointText(scan.p2));
    }
    ini.endArray();
}

}  // namespace

// ESC J steps per inch: 216 for 9-pin printers, 180 for every other model.
int verticalUnit(PrinterModel model) { return model == PrinterModel::Agulhas9 ? 216 : 180; }

QString modelName(PrinterModel model) {
    return model == PrinterModel::Agulhas9 ? QStringLiteral("9") : QStringLiteral("24");
}

// Exact match only, so " 9" is not recognised; readArrays trims the model text before it reaches
// here.
std::optional<PrinterModel> modelFromName(const QString& name) {
    if (name == QLatin1String("9")) return PrinterModel::Agulhas9;
    if (name == QLatin1String("24")) return PrinterModel::Agulhas24;
    return std::nullopt;
}

// Checks run in this order, and the first one that fails gives the message. The empty-grid check
// comes first because with zero lines every line offset would fail the next test. Whole offsets
// must stay under the grid's size: on a 66-line grid, 65 or -65 lines pass and 66 fails.
QString calibrationProblem(const Calibracao& c, const GridSettings& grade, PrinterModel model) {
    if (grade.linhas < 1 || grade.colunas < 1)
        return QCoreApplication::translate(
                   "trevalto::report::CalibrationSettings",
                   "O formulário tem %1 linhas e %2 colunas: não há página a calibrar.")
            .arg(grade.linhas)
            .arg(grade.colunas);
    if (std::abs(c.linhas) >= grade.linhas)
        return QCoreApplication::translate(
                   "trevalto::report::CalibrationSettings",
                   "A calibração de %1 linhas passa da página: o formulário tem %2 linhas.")
            .arg(c.linhas)
            .arg(grade.linhas);
    if (std::abs(c.colunas) >= grade.colunas)
        return QCoreApplication::translate(
                   "trevalto::report::CalibrationSettings",
                   "A calibração de %1 colunas passa da página: o formulário tem %2 colunas.")
            .arg(c.colunas)
            .arg(grade.colunas);
    if (std::abs(c.horizontal) > kMaxHorizontal)
        return QCoreApplication::translate(
                   "trevalto::report::CalibrationSettings",
                   "O ajuste fino horizontal de %1/60 de polegada está fora do intervalo de "
                   "-%2 a %2: use colunas inteiras para mais que isso.")
            .arg(c.horizontal)
            .arg(kMaxHorizontal);
    // The vertical range depends on the model: 0 to 215 steps on 9-pin printers and 0 to 179 on
    // the others, that is, up to one step under an inch.
    const int unit = verticalUnit(model);
    if (c.vertical < 0)
        return QCoreApplication::translate(
                   "trevalto::report::CalibrationSettings",
                   "O ajuste fino vertical de %1/%2 de polegada é negativo: o papel só avança; "
                   "use uma linha a menos e um ajuste fino para baixo.")
            .arg(c.vertical)
            .arg(unit);
    if (c.vertical >= unit)
        return QCoreApplication::translate(
                   "trevalto::report::CalibrationSettings",
                   "O ajuste fino vertical de %1/%2 de polegada está fora do intervalo de 0 a %3: "
                   "use linhas inteiras para mais que isso.")
            .arg(c.vertical)
            .arg(unit)
            .arg(unit - 1);
    return {};
}

// The image must be readable at the time of the check, so a scan saved while its file existed is
// refused by scan() once the file is gone.
QString scanProblem(const FormScan& scan) {
    if (scan.imagem.isEmpty())
        return QCoreApplication::translate("trevalto::report::CalibrationSettings",
                                           "O scan do formulário não tem imagem.");
    if (!QFileInfo(scan.imagem).isReadable())
        return QCoreApplication::translate(
                   "trevalto::report::CalibrationSettings",
                   "A imagem \"%1\" do scan do formulário não pode ser lida.")
            .arg(scan.imagem);
    if (scan.p1.linha < 1 || scan.p1.coluna < 1 || scan.p2.linha < 1 || scan.p2.coluna < 1)
        return QCoreApplication::translate(
            "trevalto::report::CalibrationSettings",
            "Os pontos de referência do scan devem estar em linhas e colunas a partir "
            "de 1.");
    if (scan.p1.linha == scan.p2.linha || scan.p1.coluna == scan.p2.coluna)
        return QCoreApplication::translate(
            "trevalto::report::CalibrationSettings",
            "Os dois pontos de referência do scan devem estar em linhas e colunas "
            "diferentes.");
    // Pixel and grid differences must have the same sign on both axes. With point1 112 96 1 1 and
    // point2 2310 3050 80 150, x grows by 2198 as the column grows by 149, and y grows by 2954 as
    // the line grows by 79, so both products are positive. Swapping the two x values makes the
    // first product negative, and equal pixel coordinates give zero; both are refused.
    if ((scan.p2.x - scan.p1.x) * (scan.p2.coluna - scan.p1.coluna) <= 0 ||
        (scan.p2.y - scan.p1.y) * (scan.p2.linha - scan.p1.linha) <= 0)
        return QCoreApplication::translate(
            "trevalto::report::CalibrationSettings",
            "Os pontos de referência do scan estão invertidos em relação às linhas e "
            "colunas do formulário.");
    return {};
}

// An empty name stands for the CUPS default queue and is stored under the key default.
QString printerKey(const std::string& nome) {
    return nome.empty() ? QStringLiteral("default") : QString::fromStdString(nome);
}

CalibrationSettings::CalibrationSettings(QString path) : path_(std::move(path)) {}

// QSettings::sync writes the pending changes; any status other than NoError afterwards is reported
// as a failure to write the file.
void CalibrationSettings::sync(QSettings& ini) const {
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw CalibrationError(
            QCoreApplication::translate(
                "trevalto::report::CalibrationSettings",
                "Não foi possível gravar a calibração em \"%1\": verifique se o arquivo pode "
                "ser alterado por este usuário.")
                .arg(path_)
                .toStdString());
}

std::vector<CalibrationEntry> CalibrationSettings::entries() const {
    QSettings ini(path_, QSettings::IniFormat);
    return readArrays(ini).calibrations;
}

// Reads every entry on each call. The first entry matching both printer and layout wins, and a bad
// number anywhere in the section throws rather than giving no calibration.
std::optional<Calibracao> CalibrationSettings::calibracao(const QString& impressora,
                                                          const QString& layout) const {
    for (const CalibrationEntry& e : entries())
        if (e.impressora == impressora && e.layout == layout) return e.calibracao;
    return std::nullopt;
}

void CalibrationSettings::setCalibracao(const QString& impressora, const QString& layout,
                                        const Calibracao& calibracao, const GridSettings& grade,
                                        PrinterModel model) {
    // Validation comes before the file is opened, so a refused calibration leaves the file
    // untouched.
    if (const QString problem = calibrationProblem(calibracao, grade, model); !problem.isEmpty())
        throw CalibrationError(problem.toStdString());
    QSettings ini(path_, QSettings::IniFormat);
    Arrays a = readArrays(ini);
    // Every entry for the pair is removed, so duplicates typed into the file collapse into one.
    // The new entry goes to the end of the array.
    std::erase_if(a.calibrations, [&](const CalibrationEntry& e) {
        return e.impressora == impressora && e.layout == layout;
    });
    // An empty calibration is not written back, so after this call calibracao() finds no entry for
    // the pair.
    if (!calibracao.vazia()) a.calibrations.push_back({impressora, layout, calibracao});
    writeArrays(ini, a);
    sync(ini);
}

std::optional<PrinterModel> CalibrationSettings::modelo(const QString& impressora) const {
    QSettings ini(path_, QSettings::IniFormat);
    // Entries for the same printer are tried in file order. One whose model is neither 9 nor 24 is
    // logged and skipped, and the next usable one is returned.
    for (const auto& [name, model] : readArrays(ini).printers) {
        if (name != impressora) continue;
        if (auto m = modelFromName(model)) return m;
        qWarning("%s: the model \"%s\" of printer \"%s\" is neither 9 nor 24; not used",
                 qUtf8Printable(path_), qUtf8Printable(model), qUtf8Printable(name));
    }
    return std::nullopt;
}

void CalibrationSettings::setModelo(const QString& impressora, PrinterModel model) {
    QSettings ini(path_, QSettings::IniFormat);
    Arrays a = readArrays(ini);
    // Removing every entry for the printer before adding one leaves exactly one model entry for it
    // after each call.
    std::erase_if(a.printers, [&](const auto& p) { return p.first == impressora; });
    a.printers.emplace_back(impressora, modelName(model));
    writeArrays(ini, a);
    sync(ini);
}

std::optional<FormScan> CalibrationSettings::scan(const QString& layout) const {
    QSettings ini(path_, QSettings::IniFormat);
    // Only the first scan for the layout is considered: if it fails scanProblem, the result is
    // none even when a later entry would pass.
    for (const auto& [name, scan] : readArrays(ini).scans) {
        if (name != layout) continue;
        if (const QString problem = scanProblem(scan); !problem.isEmpty()) {
            qWarning("%s: form scan of layout \"%s\": %s", qUtf8Printable(path_),
                     qUtf8Printable(layout), qUtf8Printable(problem));
            return std::nullopt;
        }
        return scan;
    }
    return std::nullopt;
}

void CalibrationSettings::setScan(const QString& layout, const FormScan& scan) {
    // The scan is checked, including that its image can be read, before the file is opened. Any
    // existing entry for the layout is then replaced by the new one, which is appended.
    if (const QString problem = scanProblem(scan); !problem.isEmpty())
        throw CalibrationError(problem.toStdString());
    QSettings ini(path_, QSettings::IniFormat);
    Arrays a = readArrays(ini);
    std::erase_if(a.scans, [&](const auto& s) { return s.first == layout; });
    a.scans.emplace_back(layout, scan);
    writeArrays(ini, a);
    sync(ini);
}

}  // namespace trevalto::report
