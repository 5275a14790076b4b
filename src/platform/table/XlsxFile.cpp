// The Excel workbook of a table, written by libxlsxwriter row after row (its constant-memory
// mode: a row goes to disk as soon as the next begins), so that a list of any length takes the
// memory of one row.

#include <sys/stat.h>
#include <xlsxwriter.h>

#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/table/TableFile.h"
#include "platform/table/TableFileParts.h"

namespace trevalto::table {

namespace {

// Characters a sheet's name cannot hold, and its longest length.
constexpr const char* kNotInSheetName = "[]:*?/\\";
constexpr int kSheetNameLength = 31;

QString sheetName(const QString& wanted, int part) {
    QString name;
    for (QChar c : wanted)
        if (!std::strchr(kNotInSheetName, c.toLatin1()) || c.unicode() > 127) name += c;
    name = name.trimmed();
    if (name.isEmpty()) name = QStringLiteral("Lista");
    const QString suffix = part > 1 ? QStringLiteral(" (%1)").arg(part) : QString();
    return name.left(kSheetNameLength - int(suffix.size())) + suffix;
}

QString lxwText(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

class XlsxWriter final : public Writer {
public:
    XlsxWriter(const QString& path, const QString& sheet)
        : target_(QFileInfo(path).absoluteFilePath()),
          temp_(QFileInfo(target_).absolutePath() + QLatin1String("/.") +
                QFileInfo(target_).fileName() + QLatin1String(".XXXXXX")),
          sheet_(sheet) {
        // The temporary file holds the place of the workbook beside the target; the library
        // writes the workbook into it when it is closed.
        if (!temp_.open()) throw cannotWrite(target_, temp_.errorString());
        temp_.close();
        tempName_ = QFile::encodeName(temp_.fileName()).toStdString();
        tmpdir_ = QFile::encodeName(QFileInfo(target_).absolutePath()).toStdString();
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = tmpdir_.data();
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(tempName_.c_str(), &options);
        if (!book_) throw cannotWrite(target_, QString::fromLocal8Bit(std::strerror(errno)));
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        date_ = workbook_add_format(book_);
        format_set_num_format(date_, "dd/mm/yyyy");
        dateTime_ = workbook_add_format(book_);
        format_set_num_format(dateTime_, "dd/mm/yyyy hh:mm:ss");
    }
    ~XlsxWriter() override { discard(); }

    void header(const std::vector<Column>& columns) override {
        columns_ = columns;
        newSheet();
    }

    void empty() override { ++col_; }

    void text(std::string_view v) override {
        if (v.empty()) return empty();
        cell_.assign(v.data(), v.size());
        check(worksheet_write_string(sheet(), row_, col_++, cell_.c_str(), nullptr));
    }

    void number(double value) override {
        if (!std::isfinite(value)) return empty();
        check(worksheet_write_number(sheet(), row_, col_++, value, nullptr));
    }

    void dateTime(const DateTime& v) override {
        // Before 1900 a workbook has no dates: the date is written as its text.
        if (v.year < 1900) {
            char out[32];
            const int n = std::snprintf(out, sizeof out, "%02d/%02d/%04d", v.day, v.month, v.year);
            return text(std::string_view(out, size_t(n)));
        }
        lxw_datetime d{v.year, v.month, v.day, v.hour, v.minute, v.second};
        check(worksheet_write_datetime(sheet(), row_, col_++, &d,
                                       v.hasTime() ? dateTime_ : date_));
    }

    void endRow() override {
        ++row_;
        col_ = 0;
        ++rows_;
    }

    qint64 rows() const override { return rows_; }

    void commit() override {
        lxw_workbook* book = book_;
        book_ = nullptr;
        const lxw_error e = workbook_close(book);
        if (e != LXW_NO_ERROR) throw cannotWrite(target_, lxwText(e));
        // A file replaced keeps its permissions; a new one gets those of new files.
        const QByteArray target = QFile::encodeName(target_);
        struct stat st{};
        mode_t mode;
        if (::stat(target.constData(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::chmod(tempName_.c_str(), mode);
        if (::rename(tempName_.c_str(), target.constData()) != 0)
            throw cannotWrite(target_, QString::fromLocal8Bit(std::strerror(errno)));
        temp_.setAutoRemove(false);
        committed_ = true;
    }

    void discard() override {
        if (book_) {
            lxw_workbook_free(book_);
            book_ = nullptr;
        }
        if (!committed_) temp_.remove();
    }

private:
    lxw_worksheet* sheet() {
        // A sheet holds 1 048 576 rows: the list goes on in another one, under the header.
        if (row_ >= LXW_ROW_MAX) newSheet();
        return ws_;
    }

    void newSheet() {
        const std::string name = sheetName(sheet_, ++sheets_).toStdString();
        ws_ = workbook_add_worksheet(book_, name.c_str());
        if (!ws_) throw cannotWrite(target_, QStringLiteral("worksheet"));
        for (size_t c = 0; c < columns_.size(); ++c) {
            const int width = columns_[c].width;
            if (width > 0) worksheet_set_column(ws_, lxw_col_t(c), lxw_col_t(c), width, nullptr);
        }
        for (size_t c = 0; c < columns_.size(); ++c) {
            const std::string caption = columns_[c].caption.toStdString();
            check(worksheet_write_string(ws_, 0, lxw_col_t(c), caption.c_str(), bold_));
        }
        worksheet_freeze_panes(ws_, 1, 0);
        row_ = 1;
        col_ = 0;
    }

    void check(lxw_error e) {
        if (e != LXW_NO_ERROR) throw cannotWrite(target_, lxwText(e));
    }

    QString target_;
    QTemporaryFile temp_;
    std::string tempName_, tmpdir_;
    QString sheet_;
    std::vector<Column> columns_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* ws_ = nullptr;
    lxw_format *bold_ = nullptr, *date_ = nullptr, *dateTime_ = nullptr;
    std::string cell_;
    lxw_row_t row_ = 0;
    lxw_col_t col_ = 0;
    qint64 rows_ = 0;
    int sheets_ = 0;
    bool committed_ = false;
};

}  // namespace

std::unique_ptr<Writer> createXlsxWriter(const QString& path, const QString& sheet) {
    return std::make_unique<XlsxWriter>(path, sheet);
}

}  // namespace trevalto::table
