/*
 * Exports a statement's rows to a CSV or XLSX file through the table writer. ExportaGrade asks for
 * the file and shows progress, ColunasVisiveis takes the grid's visible columns in screen order,
 * and ExportaLista does the writing. ExportaLista first runs the statement wrapped with LIMIT 0
 * only to learn its real column names. It then wraps it again, selecting just the wanted columns,
 * and reads it through a cursor in batches. Each cell is converted by its column's server type,
 * falling back to text when the server's text does not parse, and the caller's parameters are
 * copied by name into each wrapping query.
 */
#include "framework/ExportaLista.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QProgressDialog>
#include <QTimeZone>
#include <charconv>
#include <memory>

#include "platform/db/Cursor.h"
#include "platform/db/Query.h"
#include "platform/table/TableFile.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ModalRunner.h"

namespace trevalto::framework {

namespace {

// The parameters of `para` take the values bound in `de` under the same names.
void copiaParametros(db::Query& de, db::Query& para) {
    // Only the parameters the wrapped statement has are filled. A name absent from `de` leaves the
    // parameter untouched, and a parameter that is unbound in `de` passes only its data type.
    for (int i = 0; i < para.paramCount(); ++i) {
        db::Param& p = para.param(i);
        if (db::Param* origem = de.findParam(p.name())) {
            p.setDataType(origem->dataType());
            if (origem->isBound()) p.setValue(origem->value());
        }
    }
}

// Quotes a column name as an SQL identifier, doubling any embedded double quote: a"b becomes
// "a""b".
QString identificador(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// True when the n characters from `de` exist and are all ASCII digits; checking the length first
// keeps the later reads inside the view.
bool digitos(std::string_view t, size_t de, size_t n) {
    if (de + n > t.size()) return false;
    for (size_t i = de; i < de + n; ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// Reads n digits as a decimal number with no sign handling; every caller checks the characters
// with digitos first.
int numero(std::string_view t, size_t de, size_t n) {
    int v = 0;
    for (size_t i = de; i < de + n; ++i) v = v * 10 + (t[i] - '0');
    return v;
}

// A date or date-time as the server writes it ("2024-01-10", "2024-01-10 08:30:00.25", with
// "+00" or "-03:00" after it when it has a time zone: then shown in this machine's zone, as the
// grid shows it). False for what is no such date (infinity, a date before Christ).
bool dataDoServidor(std::string_view t, bool comFuso, table::DateTime& d) {
    // The date part must be four digits, a dash, two digits, a dash and two digits, so a signed
    // year or a year of more than four digits is refused here.
    if (!digitos(t, 0, 4) || t.size() < 10 || t[4] != '-' || t[7] != '-' || !digitos(t, 5, 2) ||
        !digitos(t, 8, 2))
        return false;
    // Resets every field, so a date without a time leaves hour, minute and second at zero.
    d = {};
    d.year = numero(t, 0, 4);
    d.month = numero(t, 5, 2);
    d.day = numero(t, 8, 2);
    size_t p = 10;
    // The time is read only when a full HH:MM:SS follows a space; otherwise p stays at 10, and
    // whatever follows the date must be a zone or the text is refused.
    if (t.size() >= 19 && t[10] == ' ' && digitos(t, 11, 2) && t[13] == ':' &&
        digitos(t, 14, 2) && t[16] == ':' && digitos(t, 17, 2)) {
        d.hour = numero(t, 11, 2);
        d.minute = numero(t, 14, 2);
        d.second = numero(t, 17, 2);
        p = 19;
        if (p < t.size() && t[p] == '.') {
            // Fractional seconds are added digit by digit: ".25" adds 0.2 and then 0.05, so 0.25
            // more seconds.
            double escala = 0.1;
            for (++p; p < t.size() && t[p] >= '0' && t[p] <= '9'; ++p, escala /= 10)
                d.second += (t[p] - '0') * escala;
        }
    }
    // Nothing is left over, so a plain date, or a date-time without a zone, is kept as written.
    if (p == t.size()) return true;
    // A zone is accepted only on a column read as carrying one, and it must begin with a sign and
    // two hour digits; the minutes are optional.
    if (!comFuso || (t[p] != '+' && t[p] != '-') || !digitos(t, p + 1, 2)) return false;
    // The offset in seconds: "-03:00" gives 3*3600 + 0 = 10800, which is then negated to -10800;
    // "+00" gives 0.
    int segundos = numero(t, p + 1, 2) * 3600;
    if (p + 3 < t.size() && t[p + 3] == ':' && digitos(t, p + 4, 2))
        segundos += numero(t, p + 4, 2) * 60;
    if (t[p] == '-') segundos = -segundos;
    // The value is rebuilt at its offset and converted to this machine's zone. The milliseconds
    // come from the fraction, so 8.25 seconds gives 8 s and 250 ms.
    const int inteiros = int(d.second);
    const QDateTime local =
        QDateTime(QDate(d.year, d.month, d.day),
                  QTime(d.hour, d.minute, inteiros, int((d.second - inteiros) * 1000)),
                  QTimeZone(segundos))
            .toLocalTime();
    // An invalid conversion refuses the value, and the caller then writes it as text.
    if (!local.isValid()) return false;
    d.year = local.date().year();
    d.month = local.date().month();
    d.day = local.date().day();
    d.hour = local.time().hour();
    d.minute = local.time().minute();
    // The local fields replace the server's, with the milliseconds turned back into a fraction of
    // the second.
    d.second = local.time().second() + local.time().msec() / 1000.0;
    return true;
}

// How a column of the statement goes into the file.
enum class Tipo { Texto, Numero, Data, DataComFuso, Logico };

// Only a date-time column whose type identifier is 1184 is taken as zoned, and any type not listed
// here is written as text.
Tipo tipoDe(const db::Cursor& c, int coluna) {
    switch (c.columnType(coluna)) {
        case db::FieldType::Integer:
        case db::FieldType::Float:
            return Tipo::Numero;
        case db::FieldType::Date:
            return Tipo::Data;
        case db::FieldType::DateTime:
            return c.columnOid(coluna) == 1184 ? Tipo::DataComFuso : Tipo::Data;
        case db::FieldType::Boolean:
            return Tipo::Logico;
        default:
            return Tipo::Texto;
    }
}

}  // namespace

// Walks the visual positions so the result follows the order the user sees after moving columns;
// logicalIndex maps each position to the grid's column.
std::vector<ColunaExportada> ColunasVisiveis(const ui::DBGrid& grade) {
    std::vector<ColunaExportada> out;
    const QHeaderView* cabecalho = grade.horizontalHeader();
    for (int v = 0; v < grade.columnCount(); ++v) {
        const int c = cabecalho ? cabecalho->logicalIndex(v) : v;
        if (c < 0 || c >= grade.columnCount()) continue;
        const ui::GridColumn& col = grade.column(c);
        // A column is left out when its definition hides it or when its header section is hidden.
        if (!col.visible || (cabecalho && cabecalho->isSectionHidden(c))) continue;
        // The caption falls back to the field's caption and then to the field name.
        QString titulo = col.caption;
        if (titulo.isEmpty())
            if (db::Field* f = grade.columnField(c)) titulo = f->caption();
        if (titulo.isEmpty()) titulo = col.fieldName;
        out.push_back({col.fieldName, titulo, grade.definedWidth(c)});
    }
    return out;
}

ResultadoExportacao ExportaLista(const QString& sql, db::Query& parametros,
                                 const std::vector<ColunaExportada>& colunas,
                                 const QString& arquivo, const QString& planilha,
                                 const std::function<bool(qint64)>& progresso, int linhasPorLote) {
    // The statement's own names of the columns wanted; only those are selected, so the server
    // computes nothing else of each row.
    db::Query nomes(parametros.database());
    // LIMIT 0 makes the server describe the columns without returning any rows. Nesting the
    // statement as subquery X takes whatever SQL the caller gives as a whole.
    nomes.setSql(QStringLiteral("SELECT X.* FROM (\n") + sql + QStringLiteral("\n) X LIMIT 0"));
    copiaParametros(parametros, nomes);
    nomes.openInSavepoint();
    QStringList selecionadas;
    for (const ColunaExportada& c : colunas) {
        const db::Field* f = nomes.findField(c.campo);
        // A wanted column the statement lacks is selected as NULL, which keeps the file's columns
        // aligned with `colunas`. The field's own name is quoted so it reaches the server exactly
        // as written.
        selecionadas << (f ? QStringLiteral("X.") + identificador(f->fieldName())
                           : QStringLiteral("NULL"));
    }
    nomes.close();
    // With no columns the select list would be empty, which is not valid SQL; a lone NULL keeps
    // the statement valid.
    if (selecionadas.isEmpty()) selecionadas << QStringLiteral("NULL");
    db::Query leitura(parametros.database());
    leitura.setSql(QStringLiteral("SELECT ") + selecionadas.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM (\n") + sql + QStringLiteral("\n) X"));
    copiaParametros(parametros, leitura);

    // Each fetch reads linhasPorLote rows, so only one batch is held in memory at a time.
    db::Cursor cursor(leitura, linhasPorLote);
    std::vector<Tipo> tipos;
    // The cursor's columns come in the order of `colunas`, because the select list was built from
    // it.
    for (int c = 0; c < cursor.columns(); ++c) tipos.push_back(tipoDe(cursor, c));
    std::unique_ptr<table::Writer> w =
        table::createWriter(arquivo, table::formatOf(arquivo), planilha);
    std::vector<table::Column> cabecalho;
    for (const ColunaExportada& c : colunas)
        cabecalho.push_back({c.titulo, c.largura > 0 ? std::max(8, c.largura / 7) : 0});
    w->header(cabecalho);

    ResultadoExportacao r;
    const int n = int(colunas.size());
    while (cursor.fetch()) {
        for (int linha = 0; linha < cursor.rows(); ++linha) {
            for (int c = 0; c < n; ++c) {
                // A NULL becomes an empty cell, whatever the column's type.
                if (cursor.isNull(linha, c)) {
                    w->empty();
                    continue;
                }
                const std::string_view t = cursor.text(linha, c);
                switch (tipos[size_t(c)]) {
                    case Tipo::Numero: {
                        double v = 0;
                        // A number is written as a number only when from_chars consumes the whole
                        // text; anything with trailing characters stays text.
                        const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
                        if (erro == std::errc() && fim == t.data() + t.size())
                            w->number(v);
                        else
                            w->text(t);
                        break;
                    }
                    case Tipo::Data:
                    case Tipo::DataComFuso: {
                        table::DateTime d;
                        if (dataDoServidor(t, tipos[size_t(c)] == Tipo::DataComFuso, d))
                            w->dateTime(d);
                        else
                            w->text(t);
                        break;
                    }
                    case Tipo::Logico:
                        // Only "t" is written as True; any other text is written as False.
                        w->text(t == "t" ? std::string_view("True") : std::string_view("False"));
                        break;
                    case Tipo::Texto:
                        // Empty text becomes an empty cell rather than an empty string.
                        if (t.empty())
                            w->empty();
                        else
                            w->text(t);
                        break;
                }
            }
            w->endRow();
        }
        // Progress is reported once per batch, not per row, using the writer's count of the rows
        // written so far.
        r.linhas = w->rows();
        if (progresso && !progresso(r.linhas)) {
            // On cancel the writer discards its output and the function returns before
            // cursor.close() and commit(). The result carries the count of rows written up to that
            // point.
            w->discard();
            r.cancelada = true;
            return r;
        }
    }
    cursor.close();
    // The file is committed only once the cursor is closed and every batch has been written.
    w->commit();
    r.linhas = w->rows();
    return r;
}

bool ExportaGrade(QWidget* pai, const ui::DBGrid& grade, const QString& sql, db::Query& parametros,
                  const QString& nomeSugerido) {
    // Static, so it is remembered across calls for the life of the program, and the next export
    // opens in the folder used last.
    static QString ultimaPasta;
    const QString filtroXlsx = ExportacaoLista::tr("Pasta de trabalho do Excel (*.xlsx)");
    const QString filtroCsv = ExportacaoLista::tr("CSV separado por ponto e vírgula (*.csv)");

    QFileDialog dialogo(pai, ExportacaoLista::tr("Exportar a lista"));
    dialogo.setObjectName(QStringLiteral("dlgExportar"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setNameFilters({filtroXlsx, filtroCsv});
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    // Switching the filter changes the ending the dialog appends to a name typed without one.
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo,
                     [&dialogo, filtroCsv](const QString& filtro) {
                         dialogo.setDefaultSuffix(filtro == filtroCsv ? QStringLiteral("csv")
                                                                      : QStringLiteral("xlsx"));
                     });
    if (!ultimaPasta.isEmpty()) dialogo.setDirectory(ultimaPasta);
    // The proposed name ends in .xlsx, matching the first filter, which the dialog selects by
    // default.
    dialogo.selectFile(nomeSugerido + QStringLiteral(".xlsx"));
    if (ui::runModal(dialogo) != QDialog::Accepted) return false;
    QString arquivo = dialogo.selectedFiles().value(0);
    if (arquivo.isEmpty()) return false;
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    // A name with any other ending gets the filter's ending appended: lista.txt becomes
    // lista.txt.xlsx.
    if (sufixo != QLatin1String("csv") && sufixo != QLatin1String("xlsx"))
        arquivo += dialogo.selectedNameFilter() == filtroCsv ? QStringLiteral(".csv")
                                                             : QStringLiteral(".xlsx");
    ultimaPasta = QFileInfo(arquivo).absolutePath();

    const QString nome = QFileInfo(arquivo).fileName();
    QProgressDialog progresso(pai);
    progresso.setObjectName(QStringLiteral("dlgProgressoExportacao"));
    progresso.setWindowTitle(ExportacaoLista::tr("Exportar a lista"));
    progresso.setLabelText(ExportacaoLista::tr("Exportando a lista para %1...").arg(nome));
    progresso.setCancelButtonText(ExportacaoLista::tr("Cancelar"));
    // A range of 0 to 0 shows a busy indicator, since the total number of rows is not known in
    // advance.
    progresso.setRange(0, 0);
    progresso.setMinimumDuration(0);
    // Without auto close or reset, the dialog stays up until it goes out of scope, and wasCanceled
    // keeps its state.
    progresso.setAutoClose(false);
    progresso.setAutoReset(false);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumWidth(progresso.fontMetrics().averageCharWidth() * 50);
    progresso.show();
    // Lets the dialog paint before the first batch blocks the event loop.
    QCoreApplication::processEvents();
    const QLocale local;
    const ResultadoExportacao r =
        ExportaLista(sql, parametros, ColunasVisiveis(grade), arquivo, nomeSugerido, [&](qint64 linhas) {
            progresso.setLabelText(ExportacaoLista::tr("Exportando a lista para %1...\n%2 itens gravados")
                                       .arg(nome, local.toString(linhas)));
            QCoreApplication::processEvents();
            return !progresso.wasCanceled();
        });
    // A failure in ExportaLista propagates out of here. After the save dialog was accepted, only a
    // cancel returns false.
    return !r.cancelada;
}

}  // namespace trevalto::framework
