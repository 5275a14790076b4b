#pragma once

#include <QAbstractButton>
#include <QKeyEvent>
#include <QString>
#include <QVariant>
#include <functional>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "framework/ValoresRegistro.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/HandlerGuard.h"

// What the small editors of the material's lists share: reading and writing a column of the
// row they edit, and the wiring of a code field with its lookup button.
namespace trevalto::supplies::subregistro {

inline bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A code as the number it holds (0 when empty or not a number).
inline double numero(const QVariant& v) {
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

using framework::define;
using framework::valor;

// A code field: its button runs `clique`, F3 in the edit presses the button (when it can be
// pressed), leaving the edit runs `saida`.
inline void ligaCampo(QObject* dono, ui::DBEdit* edit, QAbstractButton* botao,
                      std::function<void()> clique, std::function<void()> saida) {
    ui::guardedConnect(botao, &QAbstractButton::clicked, dono, std::move(clique));
    if (saida) edit->onExit = std::move(saida);
    edit->onKeyDown = [edit, botao](QKeyEvent* e) {
        if (e->key() != Qt::Key_F3 || (e->modifiers() & ~Qt::KeypadModifier)) return false;
        if (botao->isEnabled() && !edit->isReadOnly()) botao->click();
        return true;
    };
}

// F_PesquisaGlobal over a statement (the code in its second column), the search box on when
// the statement filters on :wordsearch.
inline QVariant pesquisaGlobal(const QString& sql, bool comPesquisa) {
    framework::TF_PesquisaGlobal& p = framework::F_PesquisaGlobal();
    p.Query->close();
    p.Query->clearSql();
    p.Query->addSql(sql);
    p.ResultField = 2;
    p.WordSearch = comPesquisa;
    return p.Open();
}

// The list of units of measure (description, code): the code chosen goes into `coluna` of the
// row; false when the list was given up.
inline bool escolheUnidade(db::Query* q, const char* coluna) {
    const QVariant codigo = pesquisaGlobal(
        QStringLiteral("select descricao \"Descrição\", codigo_unidade_medida \"Código\" from "
                       "quelt_mat.unidade_medida "),
        false);
    if (codigo.isNull()) return false;
    if (!q->modifying()) q->edit();
    q->fieldByName(QLatin1String(coluna)).setValue(codigo);
    return true;
}

// The description of the row's unit (column `codigo`) into its column `descricao`.
inline void descreveUnidade(db::Query* q, const char* codigo, const char* descricao) {
    const QVariant d = database::BuscaValor(
        QStringLiteral("Quelt_Mat.Unidade_Medida"), QStringLiteral("descricao"),
        QStringLiteral("codigo_unidade_medida"), {}, valor(q, codigo));
    db::Field& f = q->fieldByName(QLatin1String(descricao));
    if (f.value() == d) return;
    if (!q->modifying()) q->edit();
    f.setValue(d);
}

}  // namespace trevalto::supplies::subregistro
