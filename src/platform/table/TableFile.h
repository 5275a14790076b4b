#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

class QIODevice;

namespace trevalto::table {

// A table (a header row, then rows of cells) written to a file that spreadsheets open: CSV as
// Brazilian spreadsheets read it (UTF-8, ";" between cells, decimal comma, dates dd/mm/yyyy) or
// an Excel workbook (XLSX: numbers as numbers, dates as dates, the header row frozen). What is
// written goes to a temporary file beside the target and takes the target's place only on
// commit(), so that a writing given up, or one that failed, leaves no half-written file and the
// file that was there as it was.
//
//     auto w = table::createWriter(path, table::formatOf(path), "Materiais");
//     w->header({{"Código", 10}, {"Descrição", 40}});
//     w->number(7); w->text("LUVA"); w->endRow();
//     w->commit();

enum class Format { Csv, Xlsx };

// The format a file name asks for: ".xlsx" (any letter case) an Excel workbook, any other a CSV.
Format formatOf(const QString& fileName);

struct Column {
    QString caption;
    int width = 0;  // in characters; 0: the format's default
};

// A date and time of day as the cells take it; a time of midnight is written as the date alone.
struct DateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0;
    double second = 0;
    bool hasTime() const { return hour != 0 || minute != 0 || second != 0; }
};

// A file that could not be written: its message is for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class Writer {
public:
    // Without commit(), what was written is discarded.
    virtual ~Writer() = default;

    // The first row: the columns' captions.
    virtual void header(const std::vector<Column>& columns) = 0;
    // The cells of a row, left to right, then endRow().
    virtual void empty() = 0;
    virtual void text(std::string_view utf8) = 0;
    virtual void number(double value) = 0;
    virtual void dateTime(const DateTime& value) = 0;
    virtual void endRow() = 0;

    // Rows written so far, the header not counted.
    virtual qint64 rows() const = 0;
    // Finishes the file and puts it in the target's place (a file there is replaced).
    virtual void commit() = 0;
    // Drops what was written: the target stays as it was, and nothing else is left.
    virtual void discard() = 0;
};

// A writer of `path` in `format`; `sheet` names the workbook's sheet (ignored by CSV). Throws
// Error when the temporary file cannot be made beside the target.
std::unique_ptr<Writer> createWriter(const QString& path, Format format,
                                     const QString& sheet = {});

// Reads back a CSV as the writer writes it (and as spreadsheets save it with ";"): the byte
// order mark skipped, cells in quotes with doubled quotes and line breaks inside them, lines
// ended by CR LF or LF.
class CsvReader {
public:
    explicit CsvReader(QIODevice& device);
    // The next row's cells; false at the end of the file.
    bool readRow(QStringList& cells);

private:
    QIODevice& in_;
    bool started_ = false;
};

// A cell of a CSV read back as the writer wrote it: a number with decimal comma ("-1234,5"),
// a date "dd/mm/yyyy" or date and time "dd/mm/yyyy hh:mm:ss". `ok` false for a text that is none.
double csvNumber(const QString& cell, bool* ok);
DateTime csvDateTime(const QString& cell, bool* ok);

}  // namespace trevalto::table
