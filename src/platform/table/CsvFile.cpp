// The CSV of a table as Brazilian spreadsheets read it, and its reader.

#include <QCoreApplication>
#include <QIODevice>
#include <QSaveFile>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/table/TableFile.h"
#include "platform/table/TableFileParts.h"

namespace trevalto::table {

namespace {

// Cells are split by ';', which spreadsheets set to a decimal comma expect; the writer and
// CsvReader both use it.
constexpr char kSeparator = ';';
// The buffer goes to the file once it holds 1 MiB (1 048 576 bytes). This is checked only at line
// ends, so one long line can grow the buffer past that.
constexpr size_t kFlushAt = 1 << 20;

class CsvWriter final : public Writer {
public:
    explicit CsvWriter(const QString& path) : file_(path) {
        // Written beside the target and renamed over it on commit.
        file_.setDirectWriteFallback(false);
        if (!file_.open(QIODevice::WriteOnly)) throw cannotWrite(path, file_.errorString());
        buffer_.reserve(kFlushAt + 4096);
        buffer_ += "\xEF\xBB\xBF";  // the byte order mark: spreadsheets then read UTF-8
    }
    ~CsvWriter() override {
        // Without commit() or discard(), cancelWriting makes the QSaveFile drop its temporary
        // file, and the target stays as it was.
        if (!done_) file_.cancelWriting();
    }

    void header(const std::vector<Column>& columns) override {
        for (const Column& c : columns) {
            const QByteArray caption = c.caption.toUtf8();
            text(std::string_view(caption.constData(), size_t(caption.size())));
        }
        endLine();
    }

    void empty() override { separate(); }

    // Quotes are added only when needed: a cell holding ';', '"', CR or LF is wrapped in quotes,
    // with each inner quote doubled. For example, a"b;c becomes "a""b;c".
    void text(std::string_view v) override {
        separate();
        if (v.find_first_of(";\"\r\n") == std::string_view::npos) {
            buffer_.append(v);
            return;
        }
        buffer_ += '"';
        for (char ch : v) {
            if (ch == '"') buffer_ += '"';
            buffer_ += ch;
        }
        buffer_ += '"';
    }

    void number(double value) override {
        separate();
        // A NaN or an infinity leaves an empty cell. The separator is already written, so the
        // later columns stay in place.
        if (!std::isfinite(value)) return;
        char digits[400];
        // Shortest fixed notation, with no exponent, and the point turned into a comma: 1234.5
        // gives "1234,5", and 0.00001 gives "0,00001".
        const auto [end, ec] =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
        for (char* p = digits; p < end; ++p) buffer_ += *p == '.' ? ',' : *p;
    }

    // Writes dd/mm/yyyy, plus " hh:mm:ss" only when hasTime() holds. For example, 5 March 2024
    // 14:07:09.8 gives "05/03/2024 14:07:09", because the seconds are truncated to an int.
    void dateTime(const DateTime& v) override {
        separate();
        char out[20];
        two(out, v.day);
        out[2] = '/';
        two(out + 3, v.month);
        out[5] = '/';
        // The year is written as two pairs of digits: 2024 gives "20" then "24".
        two(out + 6, v.year / 100);
        two(out + 8, v.year % 100);
        size_t n = 10;
        if (v.hasTime()) {
            out[10] = ' ';
            two(out + 11, v.hour);
            out[13] = ':';
            two(out + 14, v.minute);
            out[16] = ':';
            two(out + 17, int(v.second));
            n = 19;
        }
        buffer_.append(out, n);
    }

    void endRow() override {
        endLine();
        ++rows_;
    }

    qint64 rows() const override { return rows_; }

    void commit() override {
        flush();
        // done_ is set even when the commit fails, so the destructor does not cancel the QSaveFile
        // again.
        if (!file_.commit()) {
            done_ = true;
            throw cannotWrite(file_.fileName(), file_.errorString());
        }
        done_ = true;
    }

    void discard() override {
        // A second discard(), or a discard() after commit(), does nothing.
        if (done_) return;
        file_.cancelWriting();
        file_.commit();  // refused after the cancel: removes the temporary file
        done_ = true;
    }

private:
    // Writes the last two decimal digits of v, padded with zero: 7 gives "07".
    static void two(char* out, int v) {
        out[0] = char('0' + (v / 10) % 10);
        out[1] = char('0' + v % 10);
    }
    // The first cell of a line gets no separator, and every later cell gets one, empty cells
    // included. So k cells give k−1 separators.
    void separate() {
        if (cells_++ > 0) buffer_ += kSeparator;
    }
    void endLine() {
        buffer_ += "\r\n";
        cells_ = 0;
        if (buffer_.size() >= kFlushAt) flush();
    }
    void flush() {
        if (buffer_.empty()) return;
        if (file_.write(buffer_.data(), qint64(buffer_.size())) != qint64(buffer_.size()))
            throw cannotWrite(file_.fileName(), file_.errorString());
        buffer_.clear();
    }

    QSaveFile file_;
    std::string buffer_;
    int cells_ = 0;
    qint64 rows_ = 0;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<Writer> createCsvWriter(const QString& path) {
    return std::make_unique<CsvWriter>(path);
}

// --- reading ---------------------------------------------------------------------------------

CsvReader::CsvReader(QIODevice& device) : in_(device) {}

// Reads byte by byte, so UTF-8 is decoded only when a cell ends; a line break inside quotes stays
// in the cell.
bool CsvReader::readRow(QStringList& cells) {
    cells.clear();
    // The byte order mark is looked for only on the first call.
    if (!started_) {
        started_ = true;
        if (in_.peek(3) == "\xEF\xBB\xBF") in_.skip(3);
    }
    // A file ending in a line break returns false on the next call rather than an empty row. An
    // empty line in the middle gives one empty cell.
    if (in_.atEnd()) return false;
    QByteArray cell;
    bool quoted = false, wasQuoted = false;
    char ch;
    auto endCell = [&] {
        cells << QString::fromUtf8(cell);
        cell.clear();
        wasQuoted = false;
    };
    while (in_.getChar(&ch)) {
        if (quoted) {
            if (ch != '"') {
                cell += ch;
                continue;
            }
            char next;
            // Inside quotes, a doubled quote stands for one quote. A single quote ends the
            // quoting, but the cell goes on up to the next separator, so "ab"c reads as abc.
            if (in_.peek(&next, 1) == 1 && next == '"') {
                in_.getChar(&next);
                cell += '"';
            } else {
                quoted = false;
            }
            continue;
        }
        // A quote opens quoting only at the start of a cell. Anywhere else, or after a quoted part
        // has closed, it is kept as a plain character, so a"b stays a"b.
        if (ch == '"' && cell.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (ch == kSeparator) {
            endCell();
        } else if (ch == '\n') {
            endCell();
            return true;
        } else if (ch == '\r') {
            char next;
            if (in_.peek(&next, 1) == 1 && next == '\n') in_.getChar(&next);
            endCell();
            return true;
        } else {
            cell += ch;
        }
    }
    // A last line with no line break still gives its cells.
    endCell();
    return true;
}

// A '.' anywhere rejects the cell, so "1.234,5" and "1234.5" are not numbers, while "-1234,5"
// gives -1234.5. An empty or blank cell gives ok false and 0.
double csvNumber(const QString& cell, bool* ok) {
    QString t = cell.trimmed();
    bool good = !t.isEmpty() && !t.contains(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = good ? t.toDouble(&good) : 0;
    if (ok) *ok = good;
    return good ? v : 0;
}

DateTime csvDateTime(const QString& cell, bool* ok) {
    DateTime v;
    const QString t = cell.trimmed();
    bool good = (t.size() == 10 || t.size() == 19) && t[2] == QLatin1Char('/') &&
                t[5] == QLatin1Char('/');
    // Parses n characters from position `from`, and clears good when they are not an integer. Any
    // failure makes the whole cell give a default DateTime.
    auto part = [&](int from, int n) {
        bool k = false;
        const int x = t.mid(from, n).toInt(&k);
        good = good && k;
        return x;
    };
    if (good) {
        v.day = part(0, 2);
        v.month = part(3, 2);
        v.year = part(6, 4);
        if (t.size() == 19) {
            good = good && t[10] == QLatin1Char(' ') && t[13] == QLatin1Char(':') &&
                   t[16] == QLatin1Char(':');
            v.hour = part(11, 2);
            v.minute = part(14, 2);
            v.second = part(17, 2);
        }
    }
    if (ok) *ok = good;
    return good ? v : DateTime{};
}

}  // namespace trevalto::table
