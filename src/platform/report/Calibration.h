// Calibration of a printer against a pre-printed form: how far the printer puts the text off the
// form's boxes (a tractor feed that takes the form two lines low, a head that starts a few dots
// to the right), kept per printer and layout in the module's settings file, and the scans of the
// blank forms the preview can show behind the text.
//
// The offset is whole lines and columns of the form's grid plus a fine offset: horizontal in
// 1/60 inch (the steps of ESC $), vertical in the printer's ESC J steps (1/180 inch on ESC/P 2
// printers, 1/216 on 9-pin ones).  It moves what is sent to the printer only: the report's cells,
// its plain text and its PDF stay the layout's.
//
// Settings file sections (QSettings arrays, entries numbered from 1):
//
//   [calibration]
//   size=1
//   1\printer=/dev/usb/lp0   CUPS queue or device path ("default": the CUPS default queue)
//   1\layout=quenvar         the layout's name
//   1\lines=2                whole lines, down when positive
//   1\columns=-1             whole columns of the layout's default pitch, right when positive
//   1\horizontal=3           1/60 inch, right when positive, -59 to 59
//   1\vertical=5             ESC J steps of the printer, down, 0 up to one inch less one step
//
//   [printers]
//   size=1
//   1\name=/dev/usb/lp0
//   1\model=9                9 (9-pin ESC/P, ESC J in 1/216 inch) or 24 (ESC/P 2, 1/180 inch)
//
//   [form_scans]
//   size=1
//   1\layout=quenvar
//   1\image=/srv/formularios/quenvar.png
//   1\point1=112 96 1 1      pixel x, pixel y of the image, and the line and column whose top
//   1\point2=2310 3050 80 150  left corner lies there (two points of different line and column)
#pragma once

#include <QCoreApplication>

class QSettings;
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/report/EscpRenderer.h"
#include "platform/report/GridDocument.h"

namespace trevalto::report {

// A calibration value that cannot be used (out of its range, or taking the form off the page).
class CalibrationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ESC J steps per inch of a printer model: 216 on 9-pin printers, 180 on ESC/P 2 ones.
int verticalUnit(PrinterModel model);

// Printer model of the settings file ("9" or "24").
QString modelName(PrinterModel model);
std::optional<PrinterModel> modelFromName(const QString& name);

// Why a calibration cannot be used on a form of these settings for a printer of this model;
// empty when it can.
QString calibrationProblem(const Calibracao& calibracao, const GridSettings& settings,
                           PrinterModel model);

// A scan of the blank form, placed behind the preview by two points of the image whose grid
// cells are known (the top left corner of the cell).
struct FormScan {
    struct Point {
        double x = 0;
        double y = 0;
        int linha = 1;
        int coluna = 1;
        bool operator==(const Point&) const = default;
    };
    QString imagem;
    Point p1, p2;

    bool operator==(const FormScan&) const = default;
};

// Why a scan's reference points cannot place it; empty when they can.
QString scanProblem(const FormScan& scan);

// One calibration entry of the settings file.
struct CalibrationEntry {
    QString impressora;
    QString layout;
    Calibracao calibracao;
};

// The calibration sections of the module's settings file.  Every read goes to the file, so a
// change made by another program (or another component) is seen at the next print.
class CalibrationSettings {
    Q_DECLARE_TR_FUNCTIONS(trevalto::report::CalibrationSettings)

public:
    explicit CalibrationSettings(QString path);

    const QString& path() const { return path_; }

    // Every calibration entry of the file, as written (values that cannot be read give a
    // CalibrationError naming the entry).
    std::vector<CalibrationEntry> entries() const;
    // The calibration of a printer for a layout; none when the file has no entry for them.
    std::optional<Calibracao> calibracao(const QString& impressora, const QString& layout) const;
    // Keeps the calibration of a printer for a layout, after checking it against the layout's
    // grid and the printer's model (CalibrationError with the reason otherwise).  An empty
    // calibration removes the entry.  Fails with CalibrationError when the file cannot be
    // written.
    void setCalibracao(const QString& impressora, const QString& layout,
                       const Calibracao& calibracao, const GridSettings& grade, PrinterModel model);

    std::optional<PrinterModel> modelo(const QString& impressora) const;
    void setModelo(const QString& impressora, PrinterModel model);

    std::optional<FormScan> scan(const QString& layout) const;
    void setScan(const QString& layout, const FormScan& scan);

private:
    void sync(QSettings& ini) const;

    QString path_;
};

// The key of a CUPS queue or device in the settings file: the name, "default" for the CUPS
// default queue (an empty name).
QString printerKey(const std::string& nome);

}  // namespace trevalto::report
