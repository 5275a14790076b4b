#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace trevalto::db {
class Query;
}
namespace trevalto::ui {
class DBGrid;
}

namespace trevalto::framework {

// A list of a browse written to a spreadsheet file, whole: every row its statement selects, in
// its order, read from the server in batches (the memory of one batch, whatever the list's
// length), not only the pages the browse has loaded. CSV or XLSX by the file's name
// (platform/table).

// A column of the file: the statement's column, its caption, its width on screen in pixels.
struct ColunaExportada {
    QString campo;
    QString titulo;
    int largura = 0;
};

// The columns a grid shows, in the order it shows them, with their captions.
std::vector<ColunaExportada> ColunasVisiveis(const ui::DBGrid& grade);

struct ResultadoExportacao {
    qint64 linhas = 0;
    bool cancelada = false;
};

// Writes to `arquivo` a header row of the columns' captions and the columns of every row of
// the statement `sql`, whose parameters take the values bound in `parametros` under the same
// names (that query is not opened nor touched). Numbers are
// written as numbers, dates and date-times as dates (a date-time at midnight as its date), the
// rest as the grid shows it. `progresso` is called after each batch with the rows written so
// far; when it returns false the writing stops and nothing of the file is left (a file that
// was there stays as it was). A failure (the database's, the file's) is thrown, with the same
// guarantee. `planilha` names the workbook's sheet.
ResultadoExportacao ExportaLista(const QString& sql, db::Query& parametros,
                                 const std::vector<ColunaExportada>& colunas,
                                 const QString& arquivo, const QString& planilha = {},
                                 const std::function<bool(qint64)>& progresso = {},
                                 int linhasPorLote = 5000);

// What a browse's "Exportar" does: asks for the file in a save dialog (its filter chooses CSV
// or XLSX; a name without either ending gets the filter's), then writes the list of the grid's
// visible columns with a progress dialog whose "Cancelar" gives the writing up. `sql` is the
// whole list's statement, with the parameters bound in `parametros`; `nomeSugerido` is the file name the dialog proposes (without
// its ending). Returns whether a file was written.
bool ExportaGrade(QWidget* pai, const ui::DBGrid& grade, const QString& sql, db::Query& parametros,
                  const QString& nomeSugerido);

// The texts of the export's dialogs.
class ExportacaoLista {
    Q_DECLARE_TR_FUNCTIONS(trevalto::framework::ExportacaoLista)
};

}  // namespace trevalto::framework
