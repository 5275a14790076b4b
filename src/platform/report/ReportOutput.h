// Where a closed grid report goes: a CUPS queue (raw ESC/P), a printer device, a file, or the
// preview.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/report/EscpRenderer.h"
#include "platform/report/GridDocument.h"

namespace trevalto::report {

// A failure of the output (missing queue, unwritable device or file).
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The output chosen in the set-up dialog; kept by the component from one report to the next.
struct OutputChoice {
    // Preview window instead of printing.
    bool visualizar = false;
    // When not empty, the report is written to this file; the extension picks the rendering:
    // ".txt" plain text, ".prn" ESC/P, ".pdf" PDF.
    std::string arquivo;
    // CUPS queue used when the spooler setting is on; empty means the configured or the CUPS
    // default destination.
    std::string impressora;
    // Device path used when the spooler setting is off; empty means the configured default.
    std::string dispositivo;
    // Printer model the ESC/P bytes are made for.
    PrinterModel modelo = PrinterModel::Agulhas24;
    int copias = 1;
    // Page range, 1-based and inclusive; paginaFinal <= 0 means up to the last page.
    int paginaInicial = 1;
    int paginaFinal = 0;
    // The preview (and a .pdf file) shows the form's grid, the layout's block frames and the
    // scan of the blank form, with the text moved by the printer's calibration.
    bool grade = false;

    bool operator==(const OutputChoice&) const = default;
};

// Writes the document to a file, rendered by the file's extension (case-insensitive).
void writeReportFile(const GridDocument& document, const std::string& path,
                     const EscpOptions& escp = {});

// Writes bytes to a printer device (which must exist; nothing is created).  Opening the device
// and writing every byte must end within `timeout`: a device that does not take them in time (a
// printer that is off or offline, a pipe nobody reads) fails with PrintError, and the bytes it
// took are all it gets.
void writeToDevice(const std::string& bytes, const std::string& path,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Sends bytes as one raw job to a CUPS queue (empty queue: the CUPS default destination).
void sendToCups(const std::string& bytes, const std::string& queue, const std::string& title);

// The CUPS destinations (queue names, instances as "queue/instance") and the default one.
struct CupsDestinations {
    std::vector<std::string> nomes;
    std::string padrao;
};
CupsDestinations cupsDestinations();

}  // namespace trevalto::report
