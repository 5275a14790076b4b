/*
 * Defines how a material item is stored and which rules run on each save, delete and new row.
 * `statements` builds the insert, the update with a change-stamp check, the row fetch and the
 * delete. The constructor attaches these to the item query with cached updates and chains four
 * handlers onto that query's events. A new row gets its proposed code and default values. Before a
 * post, a single rules query supplies the checks and the ids derived from codes. After the post,
 * the cached change is applied, the billing products are updated and the default stock row is
 * created. Before a delete, the item's first stock row is removed. The helper queries are created
 * on first use and reused after that, and `editor_` may be null.
 */
#include "supplies/MaterialRecord.h"

#include <QCoreApplication>
#include <cmath>

#include "database/SharedRoutines.h"
#include "platform/db/Error.h"
#include "platform/db/Sql.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SilentAbort.h"
#include "supplies/CamposMaterial.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "ui_TF_SuprimentosDetalhe.h"

namespace trevalto::supplies {

namespace {

// The caption of the warnings, in the user's language at the time it is shown.
QString advertencia() { return MaterialRecord::tr(".:: Advertência ::."); }

// Columns written by the insert (the key first); the update writes them all but the key, and
// those of kSoUpdate. Columns of kNvl are written with 0 in place of null.
const char* const kColunas[] = {"CODIGO_MATERIAL",
                                "CODIGO_GRUPO",
                                "CODIGO_FAMILIA",
                                "CODIGO_MARCA",
                                "CODIGO_IDENTIFICACAO",
                                "CODIGO_UNIDADE_MEDIDA",
                                "NOME",
                                "XYZ",
                                "ENDERECAMENTO",
                                "CODIGO_BARRA",
                                "PADRAO_CODIGO_BARRA",
                                "ESTOQUE_MINIMO",
                                "ESTOQUE_MAXIMO",
                                "PERIODO_UTILIZACAO",
                                "LEAD_TIME",
                                "AGENDAMENTO_COMPRA",
                                "APLICACAO_DIRETA",
                                "CONSUMO_ABC",
                                "VALOR_RELATIVO",
                                "VALOR_ACUMULADO",
                                "QUANTIDADE_ACUMULADA",
                                "PERC_IND_QUANTIDADE",
                                "PERC_IND_VALOR",
                                "PER_ACU_QUANTIDADE",
                                "PER_ACU_VALOR",
                                "ULTIMA_CONFERENCIA",
                                "PRECO_REVENDA",
                                "TIPO_PRODUTO",
                                "CODIGO_ANTIGO",
                                "CLASSIFICACAO_FISCAL",
                                "SEQUENCIAL_PARAMETROS",
                                "REDUCAO_ICMS",
                                "CODIGO_ALMOXARIFADO",
                                "TIPO_MATERIAL",
                                "FORMA_COMPRA",
                                "PERMITIR_ALTERACAO_COMPRA",
                                "MINIMO_PARTICIPANTE",
                                "OBSERVACAO",
                                "PRECO_VISTA",
                                "PRECO_PRAZO",
                                "PRECO_ATACADO",
                                "ID_LAYOUT_EXP",
                                "CUSTO_MERCADO",
                                "PESO_LIQUIDO",
                                "PESO_BRUTO",
                                "COMPOSICAO1",
                                "COMPOSICAO2",
                                "COMPOSICAO3",
                                "RAZAO_SOCIAL_FABRICANTE",
                                "CGC_FABRICANTE",
                                "PAIS_ORIGEM",
                                "ARQUIVO1",
                                "ARQUIVO2",
                                "ARQUIVO3",
                                "ARQUIVO4",
                                "ARQUIVO5",
                                "LARGURA",
                                "UTILIZA_LOTE_VALIDADE",
                                "ID_CLASSIF_PIS_COFINS",
                                "ID_CLASSIFICACAO_COFINS",
                                "TIPO_DEVOLUCAO_DEFAULT",
                                "DURABILIDADE_EPI",
                                "TIPO_VALIDACAO_DURABILIDADE",
                                "LOTE_ECONOMICO",
                                "ID_CLASSIFICACAO_FISCAL",
                                "SEQUENCIAL_GRUPO_ICMS",
                                "HABILITA_FATURAMENTO",
                                "ID_TIPO_ITEM_EFD",
                                "ID_GENERO_ITEM",
                                "CODIGO_EX_IPI",
                                "CODIGO_LST",
                                "ALIQUOTA_ICMS_INTERNO",
                                "ID_CLASSIFICACAO_ITEM_NFE",
                                "DESTACA_IPI_BASE_CALCULO_ICMS",
                                "CODIGO_PRODUTO_ANP",
                                "ANP_PERCENTUAL_MIXGN",
                                "PAPEL_IMUNE",
                                "NUMERO_RECOPI",
                                "DESCRICAO_PRODUTO_ANP"};
// These columns appear only in the update's SET, each written as its plain parameter. The insert
// never sets them.
const char* const kSoUpdate[] = {"ABC", "QUANTIDADE_SERVICO", "TIPO_SERVICO",
                                 "ID_CODIGO_ATIVIDADE"};
// These numeric columns become 0 in place of null, in both the insert and the update, through
// `expressao`.
const char* const kNvl[] = {"LEAD_TIME",     "REDUCAO_ICMS",  "PRECO_VISTA",     "PRECO_PRAZO",
                            "PRECO_ATACADO", "CUSTO_MERCADO", "DURABILIDADE_EPI"};

// The value a column is written with.
QString expressao(const QString& coluna) {
    // For example, "LEAD_TIME" gives `COALESCE(CAST(:LEAD_TIME AS numeric), 0)`, "TIPO_MATERIAL"
    // falls back to 'M' when null, and "NOME" stays as `:NOME`.
    const QString param = QLatin1Char(':') + coluna;
    for (const char* n : kNvl)
        if (coluna == QLatin1String(n))
            return QStringLiteral("COALESCE(CAST(%1 AS numeric), 0)").arg(param);
    if (coluna == QLatin1String("TIPO_MATERIAL"))
        return QStringLiteral("COALESCE(CAST(%1 AS varchar), 'M')").arg(param);
    return param;
}

// Keys and codes are numbers; a text that is no number counts as 0 (as the original's
// conversions did).
double numero(const db::Field& f) {
    // Null counts as 0. Text such as " 42 " is trimmed and parsed as 42. When the text does not
    // parse as a number, the field's own float conversion gives the result.
    if (f.isNull()) return 0;
    bool ok = false;
    const double v = f.asString().trimmed().toDouble(&ok);
    return ok ? v : f.asFloat();
}

// A field is empty when it is null or holds only spaces.
bool vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

db::Field& campo(db::Query& q, const char* nome) { return q.fieldByName(QLatin1String(nome)); }

// First column of the first row of a one-shot statement (null when no row).
QVariant primeiroValor(const QString& sql,
                       std::initializer_list<std::pair<const char*, QVariant>> params) {
    // Each call opens its own query on the shared database connection and sets the parameters by
    // name before opening it.
    db::Query q(database::kDataBase);
    q.setSql(sql);
    for (const auto& [nome, valor] : params) q.paramByName(QLatin1String(nome)).setValue(valor);
    q.open();
    // With no row, an invalid QVariant comes back, which reports isNull, as `codigoProposto`
    // expects.
    if (q.isEmpty()) return {};
    return q.field(0).value();
}

// Ends the running event by throwing ui::SilentAbort. Every caller shows its own message first.
[[noreturn]] void para() { throw ui::SilentAbort(); }

// Sets a derived value only when it differs: an unchanged field tells no control.
void atribui(db::Field& f, const QVariant& v) {
    // Compares both the text form and the nullness, with an invalid QVariant counting as null.
    // Writing the same value, or a null over a null, leaves the field and its modified state
    // untouched.
    if (f.toText(f.value()) == f.toText(v) && f.isNull() == (v.isNull() || !v.isValid())) return;
    f.setValue(v);
}

}  // namespace

// Every column in kColunas goes into the insert's column and value lists, in order. Every column
// except the key goes into the update's SET. The kSoUpdate columns are then added to the SET only.
db::UpdateSql MaterialRecord::statements() {
    QStringList colunas, valores, sets;
    for (const char* c : kColunas) {
        const QString coluna = QLatin1String(c);
        colunas << coluna;
        valores << expressao(coluna);
        // The key is never rewritten by the update. The row is found by `:OLD_CODIGO_MATERIAL`.
        if (coluna != QLatin1String("CODIGO_MATERIAL"))
            sets << coluna + QStringLiteral(" = ") + expressao(coluna);
    }
    for (const char* c : kSoUpdate)
        sets << QLatin1String(c) + QStringLiteral(" = :") + QLatin1String(c);
    db::UpdateSql u;
    u.insertSql = QStringLiteral("insert into /*PRG# 1731*/ QUELT_MAT.Material (") +
                  colunas.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                  valores.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The change stamp compared in the update itself: a row someone else changed since it was
    // read is left as it is (no row touched), and the stamp the database gives the row comes
    // back for the next save.
    u.modifySql = QStringLiteral("update /*PRG# 1731*/ QUELT_MAT.Material set ") +
                  sets.join(QStringLiteral(", ")) +
                  QStringLiteral(
                      " where CODIGO_MATERIAL = :OLD_CODIGO_MATERIAL and DATA_ALTERACAO IS NOT "
                      "DISTINCT FROM :OLD_DATA_ALTERACAO and USUARIO_ALTERACAO IS NOT DISTINCT "
                      "FROM :OLD_USUARIO_ALTERACAO returning DATA_ALTERACAO, USUARIO_ALTERACAO");
    // The item as stored, with what the browse joins to it (whichever list it is in now).
    u.fetchRowSql = QStringLiteral(
        "SELECT /*PRG# 1731*/ M.* ,L.DESCRICAO DESCRICAO_LAYOUT_EXP ,M.SITUACAO TIPO"
        " ,CASE M.SITUACAO WHEN 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END DESCRICAO_SITUACAO"
        " ,T.CODIGO_TIPO_DEVOLUCAO ,T.DESCRICAO DESCRICAO_TIPO_DEVOLUCAO"
        " ,G.CODIGO_GRUPO_ICMS ,G.DESCRICAO"
        " ,TI.CODIGO_TIPO_EFD ,TI.DESCRICAO DESC_TIPO_EFD"
        " ,GI.CODIGO CODIGO_GENERO ,SUBSTR(GI.DESCRICAO, 1, 150) DESC_GENERO"
        " ,CI.CODIGO CODIGO_CLASSIFICACAO ,SUBSTR(CI.DESCRICAO, 1, 150) DESC_CLASSIFICACAO"
        " FROM QUELT_MAT.V_MATERIAL M"
        " LEFT JOIN QUELT_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"
        " LEFT JOIN QUELT_MAT.TIPO_DEVOLUCAO T ON T.ID_TIPO_DEVOLUCAO = M.TIPO_DEVOLUCAO_DEFAULT"
        " LEFT JOIN QUELT_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = M.SEQUENCIAL_GRUPO_ICMS"
        " LEFT JOIN QUELT_FIS.TIPO_ITEM_EFD TI ON TI.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD"
        " LEFT JOIN QUELT_FIS.GENERO_ITEM GI ON GI.ID_GENERO_ITEM = M.ID_GENERO_ITEM"
        " LEFT JOIN QUELT_FIS.CLASSIFICACAO_ITEM_NFE CI"
        " ON CI.ID_CLASSIFICACAO_ITEM_NFE = M.ID_CLASSIFICACAO_ITEM_NFE"
        " WHERE M.CODIGO_MATERIAL = :OLD_CODIGO_MATERIAL");
    // These name the stamp columns that the update compares and that its RETURNING sends back.
    u.changedByField = QStringLiteral("USUARIO_ALTERACAO");
    u.changedAtField = QStringLiteral("DATA_ALTERACAO");
    // The delete finds the row by the key as it was read.
    u.deleteSql = QStringLiteral(
        "delete from /*PRG# 1731*/ QUELT_MAT.Material where CODIGO_MATERIAL = "
        ":OLD_CODIGO_MATERIAL");
    return u;
}

MaterialRecord::MaterialRecord(db::Query& Q_Material, db::UpdateSql& Upd_Material,
                               std::function<bool()> materiais, QObject* parent)
    : QObject(parent), Q_Material_(&Q_Material), materiais_(std::move(materiais)) {
    // Fills the caller's UpdateSql, which the query then uses as its update object. With cached
    // updates, edits stay pending until `applyUpdates` in the after-post handler.
    Upd_Material = statements();
    Q_Material.setCachedUpdates(true);
    Q_Material.setUpdateObject(&Upd_Material);
    // The key field that identifies a row within the query.
    Q_Material.keyFields = QStringLiteral("CODIGO_MATERIAL");
    // Display formats are set before any handler runs.
    declaraCampos(Q_Material);
    // Each rule runs after what the browse itself does on the same event.
    auto encadeia = [](db::Query::Handler& evento, db::Query::Handler regra) {
        evento = [anterior = std::move(evento), regra = std::move(regra)](db::Query& q) {
            if (anterior) anterior(q);
            regra(q);
        };
    };
    // Each handler captures `this`, so this object must outlive the query's events.
    encadeia(Q_Material.afterInsert, [this](db::Query& q) { Q_MaterialAfterInsert(q); });
    encadeia(Q_Material.beforePost, [this](db::Query& q) { Q_MaterialBeforePost(q); });
    encadeia(Q_Material.afterPost, [this](db::Query& q) { Q_MaterialAfterPost(q); });
    encadeia(Q_Material.beforeDelete, [this](db::Query& q) { Q_MaterialBeforeDelete(q); });
}

MaterialRecord::~MaterialRecord() = default;

void MaterialRecord::setEditor(TF_SuprimentosDetalhe* editor) { editor_ = editor; }

// A row counts as new while it is being inserted, and also after it has been posted into the cache
// but not yet applied.
bool MaterialRecord::novoItem(const db::Query& q) {
    return q.state() == db::DataSetState::Insert || q.updateStatus() == db::UpdateStatus::Inserted;
}

// --- the fields ---------------------------------------------------------------------------------

void MaterialRecord::declaraCampos(db::Query& q) {
    struct Formato {
        const char* campo;
        const char* formato;
    };
    // Each format is set on the field definition, so every control bound to that field shows the
    // value the same way.
    static const Formato formatos[] = {{"ESTOQUE_MINIMO", "##,###,##0.00"},
                                       {"ESTOQUE_MAXIMO", "##,###,##0.00"},
                                       {"REDUCAO_ICMS", "##0.00 %"},
                                       {"PRECO_VISTA", ",0.00"},
                                       {"PRECO_PRAZO", ",0.00"},
                                       {"PRECO_ATACADO", ",0.00"},
                                       {"LARGURA", ",0.00"},
                                       {"CUSTO_MERCADO", ",0.00000"},
                                       {"PESO_BRUTO", "#0.000"},
                                       {"PESO_LIQUIDO", "#0.000"}};
    for (const Formato& f : formatos)
        q.fieldDef(QLatin1String(f.campo)).displayFormat = QLatin1String(f.formato);
    // The item's code, typed for a new item, is a positive whole number.
    q.fieldDef(QStringLiteral("CODIGO_MATERIAL")).code = true;
}

// --- a new item --------------------------------------------------------------------------------

double MaterialRecord::codigoProposto(bool material) const {
    // Unless the numbering range is switched on (value 1), the code comes from the database
    // sequence.
    if (database::ValorConfig(QStringLiteral("FAIXA_NUMERICA_ATIVAR")).toDouble() != 1)
        return database::ProximaSequencia(QStringLiteral("QUELT_MAT.SQ_CODIGO_MATERIAL"));
    // The highest code inside the kind's range, over every item; an empty range proposes 0,
    // which the range check refuses.
    const QString fim = material ? QStringLiteral("FAIXA_NUMERICA_SUPRIMENTO_FIM")
                                 : QStringLiteral("FAIXA_NUMERICA_SERVICO_FIM");
    const QString ini = material ? QStringLiteral("FAIXA_NUMERICA_SUPRIMENTO_INI")
                                 : QStringLiteral("FAIXA_NUMERICA_SERVICO_INI");
    // Proposes the highest code within the range plus one. For example, with a range of 1000 to
    // 1999 whose highest code is 1500, it proposes 1501.
    const QVariant v = primeiroValor(
        QStringLiteral(" select max(p.CODIGO_MATERIAL)+1 as CODIGO_MATERIAL from "
                       "QUELT_MAT.V_MATERIAL p where p.CODIGO_MATERIAL <= (select a.%1 from "
                       "quelt.config_quelt a) and p.CODIGO_MATERIAL >= (select a.%2 from "
                       "quelt.config_quelt a)")
            .arg(fim, ini),
        {});
    // A null result becomes 0. Any other result is truncated to a whole number.
    return v.isNull() ? 0 : std::trunc(v.toDouble());
}

void MaterialRecord::Q_MaterialAfterInsert(db::Query& q) {
    // The `materiais_` callback decides whether the new row is a material or a service. Without
    // that callback, the row is a material.
    const bool material = materiais_ ? materiais_() : true;
    campo(q, "CODIGO_MATERIAL").setValue(codigoProposto(material));

    campo(q, "PERIODO_UTILIZACAO").setValue(QStringLiteral("C"));
    campo(q, "XYZ").setValue(QStringLiteral("X"));
    // A material gets type 'M' and direct application 0. A service gets type 'S' and direct
    // application 1.
    campo(q, "TIPO_MATERIAL").setValue(material ? QStringLiteral("M") : QStringLiteral("S"));
    campo(q, "APLICACAO_DIRETA").setValue(material ? 0.0 : 1.0);
    campo(q, "PERMITIR_ALTERACAO_COMPRA").setValue(QStringLiteral("N"));
    campo(q, "FORMA_COMPRA").setValue(QStringLiteral("PC"));
    campo(q, "MINIMO_PARTICIPANTE").setValue(3.0);
    // These numeric columns start at 0 rather than null.
    for (const char* zero : {"ESTOQUE_MINIMO", "ESTOQUE_MAXIMO", "PRECO_VISTA", "PRECO_PRAZO",
                             "PRECO_ATACADO", "CUSTO_MERCADO", "DURABILIDADE_EPI"})
        campo(q, zero).setValue(0.0);
    campo(q, "UTILIZA_LOTE_VALIDADE").setValue(QStringLiteral("N"));
    campo(q, "TIPO_VALIDACAO_DURABILIDADE").setValue(QStringLiteral("M"));
    campo(q, "LOTE_ECONOMICO").setValue(1.0);
    for (const char* zero :
         {"HABILITA_FATURAMENTO", "DESTACA_IPI_BASE_CALCULO_ICMS", "PAPEL_IMUNE"})
        campo(q, zero).setValue(0.0);
    // Only materials get a barcode pattern.
    if (material) campo(q, "PADRAO_CODIGO_BARRA").setValue(QStringLiteral("UI"));
    // Each new item starts with the webhook mark set to 'N'. The before-post handler sets it to
    // 'S' only when a key column holds a value.
    if (editor_) editor_->EnviaWebHooks = QStringLiteral("N");
}

// --- before the record is written ------------------------------------------------------------

void MaterialRecord::verificaFaixaNumerica(db::Query& q, const db::Query& regras) {
    // Only 'S' selects the service range. Every other type is checked against the supply range.
    const bool servico = campo(q, "TIPO_MATERIAL").asString() == QLatin1String("S");
    auto limite = [&](const char* nome) {
        return regras.fieldByName(QLatin1String(nome)).asFloat();
    };
    const double ini =
        limite(servico ? "FAIXA_NUMERICA_SERVICO_INI" : "FAIXA_NUMERICA_SUPRIMENTO_INI");
    const double fim =
        limite(servico ? "FAIXA_NUMERICA_SERVICO_FIM" : "FAIXA_NUMERICA_SUPRIMENTO_FIM");
    // The code is truncated and then checked against both limits, which are inclusive. For
    // example, a code of 1999.6 becomes 1999 and passes a range of 1000 to 1999.
    const double codigo = std::trunc(numero(campo(q, "CODIGO_MATERIAL")));
    if (codigo >= ini && codigo <= fim) return;
    const QString texto =
        servico ? tr("ATENÇÃO: Não é permitido gravar este Serviço! O Código: %1 está fora da "
                     "faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.")
                : tr("ATENÇÃO: Não é permitido gravar este Suprimento! O Código: %1 está fora da "
                     "faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.");
    // The code and both limits are formatted into the message, and the save ends through
    // ui::abortWith.
    ui::abortWith(ui::MessageKind::Error,
                  texto.arg(db::formatNumber(codigo), db::formatNumber(ini), db::formatNumber(fim)));
}

// What the checks before a save read from the database, in one statement: the configuration
// (numbering range, NCM requirement), the label layout's state, the ids behind the codes of the
// PIS/COFINS and COFINS classifications, the fiscal classification and the ICMS group, the
// group's state and the return type of the current company. Each is the first row the single
// lookup it stands for would find (null when none).
void MaterialRecord::leRegras(db::Query& q, db::Query& regras) {
    // The statement is set on the first call only, and the query is reused on every save. `FROM
    // (SELECT 1) LEFT JOIN` always yields exactly one row, so with no configuration row the
    // configuration columns read as null.
    if (regras.sql().isEmpty())
        regras.setSql(QStringLiteral(
            "SELECT /*PRG# 1731*/ c.FAIXA_NUMERICA_ATIVAR, c.FAIXA_NUMERICA_SUPRIMENTO_INI, "
            "c.FAIXA_NUMERICA_SUPRIMENTO_FIM, c.FAIXA_NUMERICA_SERVICO_INI, "
            "c.FAIXA_NUMERICA_SERVICO_FIM, c.OBRIGATORIO_NCM, "
            "(SELECT l.ativo FROM quelt_ven.layout_exp l WHERE l.id_layout_exp = :id_layout_exp "
            "LIMIT 1) LAYOUT_ATIVO, "
            "(SELECT id_classificacao_pis_cofins FROM quelt_fis.classificacao_pis_cofins WHERE "
            "codigo_pis_cofins = :cod_pis_cofins LIMIT 1) ID_CLASSIF_PIS_COFINS, "
            "(SELECT id_classificacao_cofins FROM quelt_fis.classificacao_cofins WHERE codigo = "
            ":cod_cofins LIMIT 1) ID_CLASSIFICACAO_COFINS, "
            "(SELECT ativo FROM quelt_mat.grupo g WHERE codigo_familia = :familia AND codigo_grupo "
            "= :grupo LIMIT 1) GRUPO_ATIVO, "
            "EXISTS (SELECT 1 FROM quelt_mat.grupo g WHERE codigo_familia = :familia AND "
            "codigo_grupo = :grupo) GRUPO_EXISTE, "
            "(SELECT id_tipo_devolucao FROM quelt_mat.tipo_devolucao WHERE codigo_empresa = "
            "COALESCE(QUELT.PKG_QUELT_Get_Empresa(), 0) AND codigo_tipo_devolucao = :devolucao "
            "LIMIT 1) TIPO_DEVOLUCAO_DEFAULT, "
            "(SELECT id_classificacao_fiscal FROM quelt_fis.classificacao_fiscal WHERE "
            "codigo_classificacao = :cod_classificacao LIMIT 1) ID_CLASSIFICACAO_FISCAL, "
            "(SELECT sequencial_grupo_icms FROM QUELT_VEN.Grupo_Icms WHERE Codigo_Grupo_Icms = "
            ":grupo_icms LIMIT 1) SEQUENCIAL_GRUPO_ICMS "
            "FROM (SELECT 1) x LEFT JOIN (SELECT * FROM QUELT.CONFIG_QUELT LIMIT 1) c ON true"));
    db::Field& layout = campo(q, "ID_LAYOUT_EXP");
    // An empty layout binds null, which makes LAYOUT_ATIVO null.
    regras.paramByName(QStringLiteral("id_layout_exp"))
        .setValue(vazio(layout) ? QVariant() : QVariant(numero(layout)));
    // The PIS/COFINS code is bound as a number. A code that does not parse binds the field's float
    // conversion.
    regras.paramByName(QStringLiteral("cod_pis_cofins"))
        .setAsFloat(numero(campo(q, "CODIGO_PIS_COFINS")));
    regras.paramByName(QStringLiteral("cod_cofins")).setValue(campo(q, "CODIGO_COFINS").value());
    regras.paramByName(QStringLiteral("familia")).setValue(campo(q, "CODIGO_FAMILIA").value());
    regras.paramByName(QStringLiteral("grupo")).setValue(campo(q, "CODIGO_GRUPO").value());
    regras.paramByName(QStringLiteral("devolucao"))
        .setValue(campo(q, "CODIGO_TIPO_DEVOLUCAO").value());
    regras.paramByName(QStringLiteral("cod_classificacao"))
        .setValue(campo(q, "CODIGO_CLASSIFICACAO_FISCAL").value());
    db::Field& icms = campo(q, "CODIGO_GRUPO_ICMS");
    // The ICMS group is bound as text, and an empty value binds null.
    regras.paramByName(QStringLiteral("grupo_icms"))
        .setValue(vazio(icms) ? QVariant() : QVariant(icms.asString()));
    regras.open();
}

// The checks run in order, and the first one that fails stops the save. The editor is used for
// navigation only when `emTela` reports true. The derived ids are set before any later check
// fails, but a failed save does not write them.
void MaterialRecord::Q_MaterialBeforePost(db::Query& q) {
    TF_SuprimentosDetalhe* editor = editor_;
    const bool naTela = editor && editor->emTela();
    // Created on the first save and kept for the ones that follow.
    if (!Q_Regras_) Q_Regras_ = std::make_unique<db::Query>(database::kDataBase);
    db::Query& regras = *Q_Regras_;
    // Closed first so that `leRegras` can bind new parameters and open the query again.
    regras.close();
    leRegras(q, regras);
    auto regra = [&](const char* nome) -> const db::Field& {
        return regras.fieldByName(QLatin1String(nome));
    };

    // 1. The label layout must be active.
    db::Field& layout = campo(q, "ID_LAYOUT_EXP");
    // Applies only when a layout is set. The message comes from CamposMaterial, the same text the
    // layout edit's exit rule uses.
    if (!vazio(layout) && regra("LAYOUT_ATIVO").asFloat() == 0) {
        ui::showError(CamposMaterial::layoutInativo(layout.asString()));
        // Takes the user to the layout edit before the save stops.
        if (naTela) editor->mostraAba(nullptr, editor->controls().DBEdit18);
        para();
    }

    // 2. The code inside the kind's numbering range.
    if (regra("FAIXA_NUMERICA_ATIVAR").asFloat() == 1) verificaFaixaNumerica(q, regras);

    // 3. and 4. PIS/COFINS and COFINS classifications from their codes.
    atribui(campo(q, "ID_CLASSIF_PIS_COFINS"), regra("ID_CLASSIF_PIS_COFINS").value());
    atribui(campo(q, "ID_CLASSIFICACAO_COFINS"), regra("ID_CLASSIFICACAO_COFINS").value());

    // 5. The group must be active, and must exist in the item's family: the database would
    // refuse the pair at its foreign key, in words the clerk cannot act on.
    const db::Field& ativo = regra("GRUPO_ATIVO");
    // A null GRUPO_ATIVO (no such group) passes this check and is left to the existence check
    // below.
    if (!ativo.isNull() && ativo.asFloat() == 0)
        ui::abortWith(ui::MessageKind::Error, tr("ATENÇÃO: O grupo informado não está ativo !"));
    const db::Field& familia = campo(q, "CODIGO_FAMILIA");
    const db::Field& grupo = campo(q, "CODIGO_GRUPO");
    // Runs only when both the family and the group are filled.
    if (!vazio(familia) && !vazio(grupo) && !regra("GRUPO_EXISTE").asBoolean()) {
        ui::showError(tr("ATENÇÃO: O grupo %1 não está cadastrado na família %2! Por favor, "
                         "verifique!")
                          .arg(db::formatNumber(numero(grupo)), db::formatNumber(numero(familia))));
        if (naTela) editor->mostraAba(nullptr, editor->controls().DBEdit5);
        para();
    }

    // 6. The default return type, of the current company.
    if (vazio(campo(q, "CODIGO_TIPO_DEVOLUCAO"))) {
        // With no return type code, the stored return type is cleared.
        atribui(campo(q, "TIPO_DEVOLUCAO_DEFAULT"), QVariant());
    } else {
        const db::Field& devolucao = regra("TIPO_DEVOLUCAO_DEFAULT");
        // Null means that no return type has this code for the current company, with a company of
        // 0 when none is set.
        if (devolucao.isNull())
            ui::abortWith(ui::MessageKind::Error,
                          tr("ATENÇÃO: Tipo de Devolução inexistente ou a empresa não tem "
                             "permissão !"));
        // Stores the id found for the code.
        atribui(campo(q, "TIPO_DEVOLUCAO_DEFAULT"), devolucao.value());
    }

    // 7. The fiscal classification's id.
    atribui(campo(q, "ID_CLASSIFICACAO_FISCAL"), regra("ID_CLASSIFICACAO_FISCAL").value());

    // 8. The ICMS group for transfers.
    atribui(campo(q, "SEQUENCIAL_GRUPO_ICMS"), vazio(campo(q, "CODIGO_GRUPO_ICMS"))
                                                   ? QVariant()
                                                   : regra("SEQUENCIAL_GRUPO_ICMS").value());

    // 9. The default warehouse is required.
    if (vazio(campo(q, "CODIGO_ALMOXARIFADO"))) {
        // The warehouse check comes after the derived ids, which are already set on the row by
        // this point.
        ui::showWarning(tr("É obrigatório informar o Almoxarifado Padrão!"), advertencia());
        if (naTela) editor->mostraAba(editor->controls().TabSheet3, editor->controls().DBEdit13);
        para();
    }

    // 10. The ANP code has 9 positions; without it the ANP columns are cleared.
    db::Field& anp = campo(q, "CODIGO_PRODUTO_ANP");
    if (!vazio(anp)) {
        // Counts the characters of the text. For example, "210203001" has 9 and passes, while
        // "21020300" has 8 and stops the save.
        if (anp.asString().length() != 9) {
            ui::showError(tr("O código de produto ANP deve ter 9 posições! Por favor, verifique!"));
            if (naTela)
                editor->mostraAba(editor->controls().TabSheet9, editor->controls().DBEditANP);
            para();
        }
    } else {
        // Without an ANP code, its blend percentage and description are cleared.
        atribui(campo(q, "ANP_PERCENTUAL_MIXGN"), QVariant());
        atribui(campo(q, "DESCRICAO_PRODUTO_ANP"), QVariant());
    }

    // 11. The RECOPI number belongs to immune paper only.
    if (campo(q, "PAPEL_IMUNE").asFloat() == 0) atribui(campo(q, "NUMERO_RECOPI"), QVariant());

    // Read once and used by the weight, EFD and webhook checks.
    const QString tipo = campo(q, "TIPO_MATERIAL").asString();
    // 12. Weights, for every kind but services.
    if (tipo != QLatin1String("S")) {
        db::Field& liquido = campo(q, "PESO_LIQUIDO");
        db::Field& bruto = campo(q, "PESO_BRUTO");
        // A weight that is null, zero or negative fails.
        const bool liquidoOk = !liquido.isNull() && liquido.asFloat() > 0;
        const bool brutoOk = !bruto.isNull() && bruto.asFloat() > 0;
        if (!liquidoOk || !brutoOk) {
            ui::showWarning(tr("O \"Peso Líquido/Peso Bruto\" do produto deve ser preenchido e "
                               "maior que zero!"),
                            advertencia());
            // The focus goes to the net or the gross weight edit, depending on which one failed.
            if (naTela)
                editor->mostraAba(editor->controls().TabSheet1, liquidoOk
                                                                    ? editor->controls().DBEdit19
                                                                    : editor->controls().DBEdit20);
            para();
        }
    }

    // 13. EFD type and NCM, for materials.
    if (tipo == QLatin1String("M")) {
        // The EFD code is trimmed, so a code of spaces counts as empty.
        const QString efd = campo(q, "CODIGO_TIPO_EFD").asString().trimmed();
        if (efd.isEmpty())
            ui::abortWith(
                ui::MessageKind::Error,
                tr("É necessário informar o campo Tipo na Aba EFD. Por favor, verifique!"));
        // 'T' requires an NCM on every material. 'O' requires one unless the EFD type is in the
        // list below. For example, with 'O' and no NCM, EFD "07" passes while "00" stops the save.
        const QString ncmObrigatorio = regra("OBRIGATORIO_NCM").asString();
        const bool semNcm = vazio(campo(q, "CODIGO_NCM"));
        if (ncmObrigatorio == QLatin1String("T") && semNcm)
            ui::abortWith(ui::MessageKind::Error,
                          tr("Campo Código NCM não preenchido! É necessário informar a "
                             "Classificação Fiscal na Aba Geral. Por favor, verifique!"));
        // The list holds exact two-character texts, so "7" is not matched by "07".
        static const QStringList semExigencia{QStringLiteral("07"), QStringLiteral("08"),
                                              QStringLiteral("09"), QStringLiteral("10"),
                                              QStringLiteral("99")};
        if (ncmObrigatorio == QLatin1String("O") && !semExigencia.contains(efd) && semNcm)
            ui::abortWith(ui::MessageKind::Error,
                          tr("Para Materiais do Tipo EFD diferente de  07, 08, 09, 10 e 99, o "
                             "preenchimento do Campo NCM é obrigatório! Por favor, informe a "
                             "Classificação Fiscal na Aba Geral!"));
    }

    // 14. The push mark: a key column changed, and the item is not a service.
    if (editor && tipo != QLatin1String("S")) {
        // For a new item, any filled key column counts as a change. For an existing item, a column
        // counts as changed when the text of its value differs from the text of its old value.
        const bool novo = novoItem(q);
        bool mudou = false;
        for (const char* nome : {"NOME", "CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_ALMOXARIFADO",
                                 "CODIGO_UNIDADE_MEDIDA", "TIPO_MATERIAL"}) {
            const db::Field& f = campo(q, nome);
            if (novo ? !vazio(f) : f.toText(f.value()) != f.toText(f.oldValue())) {
                mudou = true;
                break;
            }
        }
        if (mudou) {
            // 'I' for a new item and 'U' for an existing one.
            editor->Tipo_Operacao = novo ? QStringLiteral("I") : QStringLiteral("U");
            editor->EnviaWebHooks = QStringLiteral("S");
        }
    }
}

// --- after the record is written -------------------------------------------------------------

void MaterialRecord::atualizaProdutosFaturamento(db::Query& q) {
    // The genre and NF-e classification are added only when they are above 0, so a zero or null
    // value leaves each product's current value in place.
    QString sql = QStringLiteral(
        " UPDATE QUELT_VEN.PRODUTO SET DESCRICAO = :DESCRICAO, DESCRICAO_FATURAMENTO = "
        ":FATURAMENTO ,CODIGO_IDENTIFICACAO = :CODIGO_IDENTIFICACAO, CODIGO_MARCA = "
        ":CODIGO_MARCA ,CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_UNIDADE_MEDIDA = "
        ":CODIGO_UNIDADE_MEDIDA ,CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, PESO_LIQUIDO = "
        ":PESO_LIQUIDO ,PESO_BRUTO = :PESO_BRUTO, ID_TIPO_ITEM_EFD = :ID_TIPO_ITEM_EFD "
        ",CODIGO_EX_IPI = :CODIGO_EX_IPI ,CODIGO_LST = :CODIGO_LST, ALIQUOTA_ICMS_INTERNO = "
        ":ALIQUOTA_ICMS_INTERNO ,CODIGO_PRODUTO_ANP = :CODIGO_PRODUTO_ANP, DESCRICAO_PRODUTO_ANP "
        "= :DESCRICAO_PRODUTO_ANP ,ANP_PERCENTUAL_MIXGN = :ANP_PERCENTUAL_MIXGN, "
        "ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL ,FORMA_COMPRA = :FORMA_COMPRA");
    const bool comGenero = campo(q, "ID_GENERO_ITEM").asFloat() > 0;
    const bool comClassificacao = campo(q, "ID_CLASSIFICACAO_ITEM_NFE").asFloat() > 0;
    if (comGenero) sql += QStringLiteral(",ID_GENERO_ITEM = :ID_GENERO_ITEM ");
    if (comClassificacao)
        sql += QStringLiteral(",ID_CLASSIFICACAO_ITEM_NFE = :ID_CLASSIFICACAO_ITEM_NFE ");
    // Every product of the item is updated.
    sql += QStringLiteral(" WHERE CODIGO_MATERIAL = :MATERIAL ");
    // The stamps the products take: the billing tab knows them as the item's own.
    sql += QStringLiteral("RETURNING DATA_ALTERACAO, USUARIO_ALTERACAO");

    // The statement text is set again only when it changes, because the two optional columns give
    // up to four forms.
    if (!Q_Produtos_) Q_Produtos_ = std::make_unique<db::Query>(database::kDataBase);
    db::Query& p = *Q_Produtos_;
    if (p.sqlText() != sql) p.setSql(sql);
    const QString nome = campo(q, "NOME").asString();
    p.paramByName(QStringLiteral("DESCRICAO")).setAsString(nome);
    // The billing description keeps the first 60 characters of the name.
    p.paramByName(QStringLiteral("FATURAMENTO")).setAsString(nome.left(60));
    for (const char* texto :
         {"CODIGO_UNIDADE_MEDIDA", "CODIGO_EX_IPI", "DESCRICAO_PRODUTO_ANP", "FORMA_COMPRA"})
        p.paramByName(QLatin1String(texto)).setAsString(campo(q, texto).asString());
    for (const char* num :
         {"CODIGO_IDENTIFICACAO", "CODIGO_MARCA", "CODIGO_FAMILIA", "CODIGO_ALMOXARIFADO",
          "PESO_LIQUIDO", "PESO_BRUTO", "ID_TIPO_ITEM_EFD", "CODIGO_LST", "ALIQUOTA_ICMS_INTERNO",
          "CODIGO_PRODUTO_ANP", "ANP_PERCENTUAL_MIXGN", "ID_CLASSIFICACAO_FISCAL"})
        p.paramByName(QLatin1String(num)).setAsFloat(numero(campo(q, num)));
    if (comGenero)
        p.paramByName(QStringLiteral("ID_GENERO_ITEM"))
            .setAsFloat(numero(campo(q, "ID_GENERO_ITEM")));
    if (comClassificacao)
        p.paramByName(QStringLiteral("ID_CLASSIFICACAO_ITEM_NFE"))
            .setAsFloat(numero(campo(q, "ID_CLASSIFICACAO_ITEM_NFE")));
    p.paramByName(QStringLiteral("MATERIAL")).setAsFloat(numero(campo(q, "CODIGO_MATERIAL")));
    p.close();
    // Opened rather than executed, because RETURNING gives one row per updated product. Each row's
    // stamps are stored in the editor's CarimbosDosProdutos.
    p.open();
    if (editor_)
        for (p.first(); !p.eof(); p.next())
            editor_->CarimbosDosProdutos.insert(
                TF_SuprimentosDetalhe::Carimbo(p.field(0).value(), p.field(1).value()));
    // Closed so the next call can rebind the parameters and open the query again.
    p.close();
}

// The NOT EXISTS guard makes the insert add the row only when this material has no stock row in
// this warehouse.
void MaterialRecord::criaEstoqueAlmoxarifadoPadrao(db::Query& q) {
    // The check for the row and its insert in one statement.
    if (!CriaEstoqueAlmoxarifadoPadrao_) {
        CriaEstoqueAlmoxarifadoPadrao_ = std::make_unique<db::Query>(database::kDataBase);
        CriaEstoqueAlmoxarifadoPadrao_->setSql(QStringLiteral(
            "INSERT /*PRG# 1731*/ INTO QUELT_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
            "CODIGO_UNIDADE_MEDIDA, CODIGO_IDENTIFICACAO, XYZ) SELECT CAST(:CODIGO_MATERIAL AS "
            "numeric), CAST(:CODIGO_ALMOXARIFADO AS numeric), CAST(:CODIGO_UNIDADE_MEDIDA AS "
            "varchar), CAST(:CODIGO_IDENTIFICACAO AS numeric), CAST(:XYZ AS varchar) WHERE NOT "
            "EXISTS "
            "(Select 1 from quelt_mat.estoque where codigo_material = :CODIGO_MATERIAL and "
            "codigo_almoxarifado = :CODIGO_ALMOXARIFADO)"));
    }
    db::Query& CriaEstoqueAlmoxarifadoPadrao = *CriaEstoqueAlmoxarifadoPadrao_;
    for (const char* num : {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "CODIGO_IDENTIFICACAO"})
        CriaEstoqueAlmoxarifadoPadrao.paramByName(QLatin1String(num))
            .setAsFloat(numero(campo(q, num)));
    for (const char* texto : {"CODIGO_UNIDADE_MEDIDA", "XYZ"})
        CriaEstoqueAlmoxarifadoPadrao.paramByName(QLatin1String(texto))
            .setAsString(campo(q, texto).asString());
    // 0 when a row was inserted, 1 when one already existed. The stock query is reopened only
    // after a new row, and only when the editor is on screen.
    existeAlmoxarifadoEstoque = CriaEstoqueAlmoxarifadoPadrao.execSql() > 0 ? 0 : 1;
    if (!existeAlmoxarifadoEstoque && editor_ && editor_->emTela())
        editor_->reabre(editor_->Q_Enderecamento);
}

// Runs after the row has been posted into the cache. Any stop here comes before `applyUpdates`, so
// the cached change is not written.
void MaterialRecord::Q_MaterialAfterPost(db::Query& q) {
    // 1. Every kind needs an EFD type (a service is told only here, after the other checks).
    if (vazio(campo(q, "CODIGO_TIPO_EFD"))) {
        // This message also reaches services, which pass over the EFD check made before the post.
        ui::showPlainMessage(
            tr("O campo \"TIPO\" da aba EFD precisa ser informado, verifique !"));
        if (editor_ && editor_->emTela())
            editor_->mostraAba(editor_->controls().TabSheet9, editor_->controls().DBEdit25);
        para();
    }

    // 2. A new name goes to the item's billing products.
    const db::Field& nome = campo(q, "NOME");
    // Only materials with billing enabled and a name whose text differs from its old value update
    // their products.
    if (campo(q, "TIPO_MATERIAL").asString() == QLatin1String("M") &&
        campo(q, "HABILITA_FATURAMENTO").asFloat() == 1 &&
        nome.toText(nome.value()) != nome.toText(nome.oldValue()))
        atualizaProdutosFaturamento(q);

    // 3. The record's cached change is written inside the save's transaction.
    q.applyUpdates();
    q.commitUpdates();

    // 4. The default warehouse has its stock row.
    if (!vazio(campo(q, "CODIGO_ALMOXARIFADO"))) criaEstoqueAlmoxarifadoPadrao(q);
}

// --- before a delete ---------------------------------------------------------------------------

void MaterialRecord::Q_MaterialBeforeDelete(db::Query& q) {
    // With no editor there is no stock query, so nothing is removed.
    if (!editor_) return;
    // The editor's stock query is bound to the item's code and opened again.
    db::Query* estoque = editor_->Q_Enderecamento;
    estoque->close();
    estoque->paramByName(QStringLiteral("MATERIAL"))
        .setAsFloat(numero(campo(q, "CODIGO_MATERIAL")));
    estoque->open();
    // With no stock rows, the delete goes on unchanged.
    if (estoque->isEmpty()) return;
    // The first stock row goes before the item; when the database refuses it, the change is
    // dropped and the delete goes on (the item's own delete then says what is wrong).
    const bool removida = db::tolerateFailure(estoque->database(), [&] {
        estoque->first();
        estoque->remove();
        estoque->applyUpdates();
        estoque->commitUpdates();
    });
    // Drops the failed pending removal, so the stock query holds no change from it.
    if (!removida) estoque->cancelUpdates();
}

}  // namespace trevalto::supplies
