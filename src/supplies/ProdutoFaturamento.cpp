/*
 * Keeps a material's billing product, a row of QUELT_VEN.PRODUTO, in step with the supplies detail
 * editor that owns both queries. The constructor gives the product query the insert, update and
 * delete statements built from the column tables below, turns on cached updates and hooks three
 * steps into its life: after insert it fills a new product from the material and fixed defaults,
 * before post it takes the fiscal classification and fills gaps from the material, and after post
 * it passes tax and weight data to the material's other products and sends the classification back
 * to the material. The billing check box and the generate button first save the material through
 * the editor and then write the product with applyUpdates and commitUpdates, undoing the cached
 * changes when that fails. The line and ICMS group codes are checked on leaving their edits or
 * chosen in a search dialog, and a code that is not found shows a warning and ends the handler
 * with a silent abort.
 */
#include "supplies/ProdutoFaturamento.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>

#include "database/SharedRoutines.h"
#include "framework/GravacaoConcorrente.h"
#include "framework/LookupDialogs.h"
#include "platform/db/Sql.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/SilentAbort.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "ui_TF_SuprimentosDetalhe.h"

namespace trevalto::supplies {

namespace {

// The caption of the warnings, in the user's language at the time it is shown.
QString advertencia() { return ProdutoFaturamento::tr(".:: Advertência ::."); }

// Columns of the product that the insert writes, each from the parameter of its name; the
// update writes them all but those of kSoInsert (most follow the material's own save).
const char* const kColunas[] = {"SEQUENCIAL_PRODUTO",
                                "CODIGO_PRODUTO",
                                "SEQUENCIAL_LINHA",
                                "CLASSIFICACAO_FISCAL",
                                "CODIGO_UNIDADE_MEDIDA",
                                "CODIGO_IDENTIFICACAO",
                                "ALIQUOTA_ICMS",
                                "PESO_BRUTO",
                                "PESO_LIQUIDO",
                                "ESPECIE_VOLUME",
                                "MARCA",
                                "DESCRICAO",
                                "SEQUENCIAL_GRUPO_ICMS",
                                "DESCRICAO_FATURAMENTO",
                                "CODIGO_SITUACAO_TRIBUTARIA",
                                "TIPO",
                                "DESCRICAO_EXPORTACAO",
                                "SIF",
                                "QUANTIDADE_CAIXA",
                                "QUANTIDADE_CAIXA_PALLET",
                                "SITUACAO",
                                "USUARIO_APROVACAO",
                                "DIAS_VALIDADE",
                                "DIAS_INCUBACAO",
                                "CODIGO_ALMOXARIFADO",
                                "CODIGO_MATERIAL",
                                "CODIGO_UNIDADE_PESO",
                                "ROMANEIO_COMPOSICAO",
                                "ID_TAMANHO",
                                "EMBALAGEM",
                                "VOLUME",
                                "CODIGO_BARRA",
                                "PADRAO_CODIGO_BARRA",
                                "SUBSTITUICAO_PIS_COFINS",
                                "METODO_CONVERSAO_UNIDADE",
                                "ID_EMBALAGEM",
                                "ID_CLASSIFICACAO_FISCAL",
                                "SUBSTITUICAO_RETENCAO",
                                "VALOR_UNITARIO_RETENCAO",
                                "ALIQUOTA_RETENCAO",
                                "DESCONTA_DIFERENCA_ICMS",
                                "EMBALAGEM_INDIVIDUAL",
                                "EMBALAGEM_COLETIVA",
                                "REGISTRO_ROTULO",
                                "DESCRICAO_MINISTERIO",
                                "CONVERTE_CAIXA",
                                "QUANTIDADE_EMBALAGEM",
                                "TEMPO_INCUBACAO",
                                "DESCRICAO_CERTIFICADO",
                                "NBM",
                                "TIPO_FRETE",
                                "COMESTIVEL",
                                "CREDITO_PRESUMIDO",
                                "OBSERVACAO",
                                "TIPO_CLASSIFICACAO",
                                "DESCRICAO_ETIQUETA",
                                "UTILIZA_PAGAMENTO_ICMS",
                                "ID_TIPO_CONSERVACAO",
                                "SEXO",
                                "PERMITE_CARREGAR_PRODUCAO_DIA",
                                "REGISTRO_MINISTERIO",
                                "CODIGO_TIPO_EMBALAGEM",
                                "ID_GRUPO",
                                "TARA_PRODUCAO",
                                "PRINCIPAL",
                                "QUANTIDADE_MINIMA_PECAS",
                                "QUANTIDADE_MAXIMA_PECAS",
                                "NATUREZA",
                                "CODIGO_INAC",
                                "RENDIMENTO_PADRAO",
                                "PERMITE_PESO_PADRAO",
                                "HAM",
                                "EMITIR_ETIQUETA",
                                "UNIDADE_MEDIDA_INDEA",
                                "CODIGO_EMBALAGEM_INDEA",
                                "ID_FICHA_TECNICA",
                                "ID_INSPECAO_FEDERAL",
                                "DESTACA_IPI_BASE_CALCULO_ICMS",
                                "PERMITE_PEDIDO_SEM_LEITOR",
                                "MOVIMENTACAO_PRODUCAO",
                                "TIPO_UNIDADE_EXPEDICAO",
                                "TARA_CARRETILHA",
                                "TARA_GANCHEIRA",
                                "APURACAO_QUANTIDADE_EXPEDIDA",
                                "RENDIMENTO_COMPOSTO",
                                "FATOR_RASTREABILIDADE_DESOSSA",
                                "UTILIZA_GANCHEIRA",
                                "VALIDA_PRODUCAO_PESO_PADRAO",
                                "VARIACAO_PESO_PADRAO_MINIMO",
                                "VARIACAO_PESO_PADRAO_MAXIMO",
                                "PERCENTUAL_LIMITE_PESO",
                                "TIPO_PESO_PADRAO",
                                "CPE",
                                "LIMITE_PESO_MINIMO",
                                "LIMITE_PESO_MAXIMO",
                                "PERTENCE_VARIAS_FAMILIAS",
                                "FORMA_EXPEDICAO_PADRAO",
                                "EXIGE_EXPEDIR_TODAS_ETIQUETAS",
                                "MULTIPLAS_ETQ_EXPEDICAO",
                                "IMPRIMIR_ETIQUETA_PRODUCAO",
                                "EPDV_QUANTIDADE_SECUNDARIA",
                                "ID_LAYOUT_ETQ_INTERNA",
                                "FORMA_MOVIMENTACAO",
                                "TIPO_PECA",
                                "INF_PESO_BRUTO_FECHA_ROMANEIO",
                                "ENDERECAR_AUTOMATICAMENTE",
                                "ID_CAMARA",
                                "ID_ENDERECO_ALMOXARIFADO",
                                "TARA_VARA",
                                "VALIDAR_LIMITE_PESO",
                                "TIPO_LIMITE_PESO",
                                "PESO_EXPED_MINIMO",
                                "PESO_EXPED_MAXIMO",
                                "UTILIZA_RECIPIENTE_INDUSTRIAL",
                                "INGREDIENTES",
                                "EXIGE_ETIQUETA_INTERNA",
                                "CODIGO_GRUPO",
                                "CODIGO_FAMILIA",
                                "CODIGO_MARCA",
                                "ID_TIPO_ITEM_EFD",
                                "ID_GENERO_ITEM",
                                "ID_CLASSIFICACAO_ITEM_NFE",
                                "CODIGO_EX_IPI",
                                "CODIGO_LST",
                                "ALIQUOTA_ICMS_INTERNO",
                                "CODIGO_PRODUTO_ANP",
                                "DESCRICAO_PRODUTO_ANP",
                                "ANP_PERCENTUAL_MIXGN",
                                "FORMA_COMPRA",
                                "TRIBUTA_IPI",
                                "ALIQUOTA_IPI"};
// The IPI flag and rate are written by the insert only: a new product starts them at 0 (a
// fiscal flag is never null), and later the main product dictates them to the others.
const char* const kSoInsert[] = {"ID_GENERO_ITEM",        "ID_CLASSIFICACAO_ITEM_NFE",
                                 "CODIGO_EX_IPI",         "CODIGO_LST",
                                 "ALIQUOTA_ICMS_INTERNO", "CODIGO_PRODUTO_ANP",
                                 "DESCRICAO_PRODUTO_ANP", "ANP_PERCENTUAL_MIXGN",
                                 "FORMA_COMPRA",          "TRIBUTA_IPI",
                                 "ALIQUOTA_IPI"};
// Columns whose value statements() wraps as COALESCE(CAST(:col AS numeric), 0) in both the insert
// and the update, so a null in the row is written as 0; for example an empty ALIQUOTA_ICMS is
// stored as 0.
const char* const kZeroNoLugarDeNulo[] = {"ALIQUOTA_ICMS", "DIAS_VALIDADE", "DIAS_INCUBACAO",
                                          "TRIBUTA_IPI", "ALIQUOTA_IPI"};

// The columns the main product (one per box, in the material's unit) dictates to the
// material's other products.
const char* const kPropagadas[] = {"ALIQUOTA_IPI",
                                   "PESO_BRUTO",
                                   "PESO_LIQUIDO",
                                   "ESPECIE_VOLUME",
                                   "SEQUENCIAL_GRUPO_ICMS",
                                   "ROMANEIO_COMPOSICAO",
                                   "SUBSTITUICAO_RETENCAO",
                                   "VALOR_UNITARIO_RETENCAO",
                                   "ALIQUOTA_RETENCAO",
                                   "VOLUME",
                                   "TRIBUTA_IPI",
                                   "DESTACA_IPI_BASE_CALCULO_ICMS",
                                   "SUBSTITUICAO_PIS_COFINS",
                                   "DESCONTA_DIFERENCA_ICMS",
                                   "PERCENTUAL_LIMITE_PESO",
                                   "ID_CLASSIFICACAO_FISCAL"};

// Columns of the material copied into a new product under the same name, nulls included.
const char* const kDoMaterial[] = {"CODIGO_MATERIAL",
                                   "CODIGO_ALMOXARIFADO",
                                   "CLASSIFICACAO_FISCAL",
                                   "CODIGO_UNIDADE_MEDIDA",
                                   "PESO_BRUTO",
                                   "PESO_LIQUIDO",
                                   "DESTACA_IPI_BASE_CALCULO_ICMS",
                                   "CODIGO_BARRA",
                                   "PADRAO_CODIGO_BARRA",
                                   "CODIGO_IDENTIFICACAO",
                                   "CODIGO_GRUPO",
                                   "CODIGO_FAMILIA",
                                   "CODIGO_MARCA",
                                   "ID_TIPO_ITEM_EFD",
                                   "ID_GENERO_ITEM",
                                   "ID_CLASSIFICACAO_ITEM_NFE",
                                   "CODIGO_EX_IPI",
                                   "CODIGO_LST",
                                   "ALIQUOTA_ICMS_INTERNO",
                                   "CODIGO_PRODUTO_ANP",
                                   "DESCRICAO_PRODUTO_ANP",
                                   "ANP_PERCENTUAL_MIXGN",
                                   "FORMA_COMPRA",
                                   "SEQUENCIAL_GRUPO_ICMS"};

// Fixed values of a new product.
struct Fixo {
    // Column of the product row that Q_ProdutoAfterInsert writes.
    const char* coluna;
    // Value written to it; fixos() is applied last in that hook, so it takes the place of anything
    // set earlier in the hook.
    QVariant valor;
};
// Built once, on the first call, by a function-local static initialized from a lambda; every later
// call returns the same list, in the order the values are pushed: ones, then 99, then zeros, then
// text codes.
const std::vector<Fixo>& fixos() {
    static const std::vector<Fixo> lista = [] {
        std::vector<Fixo> v;
        // These six columns start at 1.
        for (const char* c : {"QUANTIDADE_CAIXA", "PRINCIPAL", "QUANTIDADE_MINIMA_PECAS",
                              "PERMITE_PEDIDO_SEM_LEITOR", "IMPRIMIR_ETIQUETA_PRODUCAO",
                              "EPDV_QUANTIDADE_SECUNDARIA"})
            v.push_back({c, 1});
        // The upper piece count starts at 99, the lower at 1 in the list above.
        v.push_back({"QUANTIDADE_MAXIMA_PECAS", 99});
        // Flags and amounts that start at 0; TRIBUTA_IPI and ALIQUOTA_IPI are among them, matching
        // the insert-only rule of kSoInsert.
        for (const char* c : {"TRIBUTA_IPI",
                              "ALIQUOTA_IPI",
                              "SUBSTITUICAO_PIS_COFINS",
                              "SUBSTITUICAO_RETENCAO",
                              "VOLUME",
                              "ROMANEIO_COMPOSICAO",
                              "DESCONTA_DIFERENCA_ICMS",
                              "CREDITO_PRESUMIDO",
                              "COMESTIVEL",
                              "EMBALAGEM_INDIVIDUAL",
                              "EMBALAGEM_COLETIVA",
                              "UTILIZA_PAGAMENTO_ICMS",
                              "PERMITE_CARREGAR_PRODUCAO_DIA",
                              "TARA_PRODUCAO",
                              "RENDIMENTO_PADRAO",
                              "PERMITE_PESO_PADRAO",
                              "EMITIR_ETIQUETA",
                              "TARA_GANCHEIRA",
                              "TARA_CARRETILHA",
                              "APURACAO_QUANTIDADE_EXPEDIDA",
                              "RENDIMENTO_COMPOSTO",
                              "FATOR_RASTREABILIDADE_DESOSSA",
                              "UTILIZA_GANCHEIRA",
                              "VALIDA_PRODUCAO_PESO_PADRAO",
                              "VARIACAO_PESO_PADRAO_MINIMO",
                              "VARIACAO_PESO_PADRAO_MAXIMO",
                              "PERCENTUAL_LIMITE_PESO",
                              "PERTENCE_VARIAS_FAMILIAS",
                              "EXIGE_EXPEDIR_TODAS_ETIQUETAS",
                              "MULTIPLAS_ETQ_EXPEDICAO",
                              "ENDERECAR_AUTOMATICAMENTE",
                              "TARA_VARA",
                              "VALIDAR_LIMITE_PESO",
                              "UTILIZA_RECIPIENTE_INDUSTRIAL",
                              "MULTIPLAS_ETQ_EXPEDICAO_IMP",
                              "EXIGE_ETIQUETA_INTERNA"})
            v.push_back({c, 0});
        // Stores the code as a QString made from the Latin-1 literal, so the field receives text.
        const auto texto = [&](const char* c, const char* valor) {
            v.push_back({c, QString::fromLatin1(valor)});
        };
        texto("CONVERTE_CAIXA", "A");
        texto("TIPO_PESO_PADRAO", "A");
        texto("METODO_CONVERSAO_UNIDADE", "E");
        texto("TIPO_FRETE", "C");
        texto("FORMA_MOVIMENTACAO", "C");
        texto("TIPO_CLASSIFICACAO", "CCO");
        texto("NATUREZA", "P");
        texto("SEXO", "S");
        texto("MOVIMENTACAO_PRODUCAO", "M");
        texto("TIPO_UNIDADE_EXPEDICAO", "U");
        texto("FORMA_EXPEDICAO_PADRAO", "L");
        texto("TIPO_LIMITE_PESO", "L");
        return v;
    }();
    return lista;
}

// The longest billing description the product keeps.
constexpr int kTamanhoDescricaoFaturamento = 60;

// True for a missing field (null pointer), a null value or text that is only blanks: "  " counts
// as empty, "0" does not.
bool vazio(const db::Field* f) { return !f || f->isNull() || f->asString().trimmed().isEmpty(); }

// Read-only access by name: a column the query lacks gives an invalid QVariant, so copying it
// writes null rather than stopping the copy.
QVariant valor(const db::Query& q, const char* nome) {
    const db::Field* f = q.findField(QLatin1String(nome));
    return f ? f->value() : QVariant();
}

// Unlike valor, it returns the field itself so it can be written; it adds no check of its own for
// a missing name.
db::Field& campo(db::Query& q, const char* nome) { return q.fieldByName(QLatin1String(nome)); }

// Ends the current handler by throwing ui::SilentAbort; it is used only after the user has already
// been shown a warning.
[[noreturn]] void para() { throw ui::SilentAbort(); }

// First column of the first row of a statement without parameters (null when none).
QVariant primeiroValor(const QString& sql) {
    // A throwaway query on the main database, opened once and dropped at return.
    db::Query q(database::kDataBase);
    q.setSql(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

// Asks BuscaValores for "Descricao, <sequencial>" of the row whose key column matches the trimmed
// code; value 1 (the sequential) and value 0 (the description) go into CadastroVenda in that
// order, and no match gives nullopt.
std::optional<CadastroVenda> busca(const QString& tabela, const QString& chave,
                                   const QString& sequencial, const QString& codigo) {
    const auto achado = database::BuscaValores(tabela, QStringLiteral("Descricao, ") + sequencial,
                                               chave, QString(), codigo.trimmed());
    if (!achado) return std::nullopt;
    return CadastroVenda{(*achado)[1].value(), (*achado)[0].value()};
}

// Reuses the one global search dialog: its query is closed before the statement is replaced,
// ResultField is set to 2 and WordSearch turned off on every call, and what Open returns is passed
// back; callers take a null result as nothing chosen.
QVariant pesquisa(const QString& sql) {
    framework::TF_PesquisaGlobal& p = framework::F_PesquisaGlobal();
    p.Query->close();
    p.Query->setSql(sql);
    p.ResultField = 2;
    p.WordSearch = false;
    return p.Open();
}

}  // namespace

// --- sales lines and ICMS groups -----------------------------------------------------------------

QVariant PesquisaLinha() {
    // Description is the first column and the code the second, with labels as the dialog shows
    // them.
    return pesquisa(
        QStringLiteral("SELECT /*PRG# 1733*/ descricao \"Descrição\", Codigo_Linha \"Código\" FROM "
                       "QUELT_VEN.Linha"));
}

// Same layout as the line search: description first, code second.
QVariant PesquisaGrupoIcms() {
    return pesquisa(QStringLiteral(
        "SELECT /*PRG# 1733*/ descricao \"Descrição\", Codigo_Grupo_Icms \"Código\" FROM "
        "QUELT_VEN.Grupo_Icms"));
}

// Looks the line up by Codigo_Linha and returns its description and sequencial_linha.
std::optional<CadastroVenda> BuscaLinha(const QString& codigo) {
    return busca(QStringLiteral("QUELT_VEN.Linha"), QStringLiteral("Codigo_Linha"),
                 QStringLiteral("sequencial_linha"), codigo);
}

std::optional<CadastroVenda> BuscaGrupoIcms(const QString& codigo) {
    // The code is a number: a text that is none names no group.
    bool numero = false;
    // The ok flag alone decides: "12" goes on to the lookup, while "12a" or a blank code returns
    // nullopt without asking the database.
    codigo.trimmed().toDouble(&numero);
    if (!numero) return std::nullopt;
    return busca(QStringLiteral("QUELT_VEN.Grupo_Icms"), QStringLiteral("Codigo_Grupo_Icms"),
                 QStringLiteral("sequencial_grupo_icms"), codigo);
}

// --- statements ----------------------------------------------------------------------------------

db::UpdateSql ProdutoFaturamento::statements() {
    // Value expression of each column: SITUACAO and USUARIO_APROVACAO are always written as the
    // literal 0, whatever the row holds; kZeroNoLugarDeNulo columns get the COALESCE form; every
    // other column is its parameter. For example ALIQUOTA_IPI gives "COALESCE(CAST(:ALIQUOTA_IPI
    // AS numeric), 0)" and MARCA gives ":MARCA".
    auto expressao = [](const QString& coluna) {
        if (coluna == QLatin1String("SITUACAO") || coluna == QLatin1String("USUARIO_APROVACAO"))
            return QStringLiteral("0");
        for (const char* z : kZeroNoLugarDeNulo)
            if (coluna == QLatin1String(z))
                return QStringLiteral("COALESCE(CAST(:%1 AS numeric), 0)").arg(coluna);
        return QLatin1Char(':') + coluna;
    };
    // colunas and valores grow together in kColunas order, so the nth column of the insert pairs
    // with the nth value; sets collects the update's assignments.
    QStringList colunas, valores, sets;
    for (const char* c : kColunas) {
        const QString coluna = QLatin1String(c);
        colunas << coluna;
        valores << expressao(coluna);
        bool soInsert = false;
        // Linear scan of kSoInsert; a match keeps the column out of the update.
        for (const char* s : kSoInsert) soInsert = soInsert || coluna == QLatin1String(s);
        // Because the same expression is used, every update also resets SITUACAO and
        // USUARIO_APROVACAO to 0 and turns nulls into 0 in the COALESCE columns.
        if (!soInsert) sets << coluna + QStringLiteral(" = ") + expressao(coluna);
    }
    db::UpdateSql u;
    u.insertSql = QStringLiteral("insert /*PRG# 1733*/ into QUELT_VEN.PRODUTO (") +
                  colunas.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                  valores.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The change stamp compared in the update itself: a product someone else changed since it
    // was read is left as it is; the new stamp comes back for the next save.
    u.modifySql = QStringLiteral("update /*PRG# 1733*/ QUELT_VEN.PRODUTO set ") +
                  sets.join(QStringLiteral(", ")) +
                  QStringLiteral(
                      " where SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO and DATA_ALTERACAO IS "
                      "NOT DISTINCT FROM :OLD_DATA_ALTERACAO and USUARIO_ALTERACAO IS NOT "
                      "DISTINCT FROM :OLD_USUARIO_ALTERACAO returning DATA_ALTERACAO, "
                      "USUARIO_ALTERACAO");
    // Names the two stamp columns that the update compares in its where clause and returns.
    u.changedByField = QStringLiteral("USUARIO_ALTERACAO");
    u.changedAtField = QStringLiteral("DATA_ALTERACAO");
    // The delete matches on the key alone, with no stamp comparison.
    u.deleteSql = QStringLiteral(
        "delete /*PRG# 1733*/ from QUELT_VEN.PRODUTO where SEQUENCIAL_PRODUTO = "
        ":OLD_SEQUENCIAL_PRODUTO");
    return u;
}

// --- set-up --------------------------------------------------------------------------------------

ProdutoFaturamento::ProdutoFaturamento(TF_SuprimentosDetalhe& editor)
    : QObject(&editor), Upd_Produto(statements()), editor_(editor) {
    // Gives the helper an object name, with the editor set as its parent in the initializer.
    setObjectName(QStringLiteral("ProdutoFaturamento"));
    db::Query& q = produto();
    // Cached updates: inserts, edits and deletes stay in the query until applyUpdates, which only
    // the check box and generate handlers call.
    q.setCachedUpdates(true);
    // The product as stored: the editor's statement, for its row.
    Upd_Produto.fetchRowSql =
        QStringLiteral("SELECT * FROM (") + q.sqlText() +
        QStringLiteral(") X WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
    // The query writes its rows through Upd_Produto, which lives as long as this object.
    q.setUpdateObject(&Upd_Produto);
    // SEQUENCIAL_PRODUTO identifies the row for the statements' OLD_ parameters and for
    // refreshRecord.
    q.keyFields = QStringLiteral("SEQUENCIAL_PRODUTO");
    // The hooks capture this; they run for every insert and post on the editor's product query.
    q.afterInsert = [this](db::Query& p) { Q_ProdutoAfterInsert(p); };
    q.beforePost = [this](db::Query& p) { Q_ProdutoBeforePost(p); };
    q.afterPost = [this](db::Query& p) { Q_ProdutoAfterPost(p); };

    auto& c = editor.controls();
    // After the check box wrote its value into the row.
    ui::guardedConnect(c.DBCheckBox4, &QCheckBox::clicked, this, [this] { DBCheckBox4Click(); });
    // Buttons are bound through the editor's ligaBotao rather than by direct connects.
    editor.ligaBotao(c.SpeedButton7, [this] { SpeedButton7Click(); });
    editor.ligaBotao(c.b_linha, [this] { b_linhaClick(); });
    editor.ligaBotao(c.SpeedButton8, [this] { SpeedButton8Click(); });
    // DBEdit35 holds the line code: leaving it checks the code and F3 opens the line search.
    c.DBEdit35->onExit = [this] { DBEdit35Exit(); };
    c.DBEdit35->onKeyDown = [this](QKeyEvent* e) { return DBEdit35KeyDown(e); };
    // DBEdit39 holds the ICMS group code, with the same exit check and F3 search.
    c.DBEdit39->onExit = [this] { DBEdit39Exit(); };
    c.DBEdit39->onKeyDown = [this](QKeyEvent* e) { return DBEdit39KeyDown(e); };
}

// Defaulted here, where the owned db::Query objects are destroyed.
ProdutoFaturamento::~ProdutoFaturamento() = default;

// Both queries belong to the editor; this object only refers to them through editor_.
db::Query& ProdutoFaturamento::produto() const { return *editor_.Q_Produto; }
db::Query& ProdutoFaturamento::material() const { return *editor_.MainTable; }

// Puts the product in edit only when it is not already being inserted or edited, so a pending
// insert is never turned into an edit.
void ProdutoFaturamento::editaProduto() {
    db::Query& q = produto();
    if (!q.modifying()) q.edit();
}

// Lets a product read before one of the item's own saves still be written: when the stored stamp
// is one the editor recorded in CarimbosDosProdutos, the row is reread and the user's changes are
// put back on it.
void ProdutoFaturamento::acompanhaOMaterial() {
    db::Query& q = produto();
    if (q.state() != db::DataSetState::Edit) return;  // a new product has nothing stored yet
    // The key as read; null means nothing is stored yet.
    const QVariant sequencial = campo(q, "SEQUENCIAL_PRODUTO").oldValue();
    if (sequencial.isNull()) return;
    db::Query gravado(database::kDataBase);
    gravado.setSql(
        QStringLiteral("select /*PRG# 1733*/ data_alteracao, usuario_alteracao from "
                       "quelt_ven.produto where sequencial_produto = :sequencial"));
    gravado.paramByName(QStringLiteral("sequencial")).setValue(sequencial);
    gravado.open();
    // The stored row is gone; the product is left as it is.
    if (gravado.isEmpty()) return;
    // Only what the item's own saves wrote is taken up: a product someone else changed since
    // it was read is written as read, and its write refused.
    const QString agora =
        TF_SuprimentosDetalhe::Carimbo(gravado.field(0).value(), gravado.field(1).value());
    const QString lido = TF_SuprimentosDetalhe::Carimbo(campo(q, "DATA_ALTERACAO").oldValue(),
                                                        campo(q, "USUARIO_ALTERACAO").oldValue());
    // Same stamp means nothing changed since the read; a stamp not in the set belongs to someone
    // else's save and is left for the update's stamp comparison to refuse.
    if (agora == lido || !editor_.CarimbosDosProdutos.contains(agora)) return;
    // The stored product becomes the one read; the user's changes stay on it.
    ui::DataSource::updateRecord(q);
    // Records the index and value of every field the user changed, before cancel throws them away.
    std::vector<std::pair<int, QVariant>> digitados;
    for (int i = 0; i < q.fieldCount(); ++i)
        if (q.field(i).modified()) digitados.emplace_back(i, q.field(i).value());
    // Cancel drops the edit, refreshRecord rereads the row through fetchRowSql, and edit opens it
    // again with the new stamp as its old values.
    q.cancel();
    q.refreshRecord();
    q.edit();
    // Only the recorded fields get their typed values back; for example a changed PESO_BRUTO keeps
    // its typed value while an untouched MARCA shows what is stored.
    for (const auto& [i, valor] : digitados) q.field(i).setValue(valor);
}

// The five billing controls follow the check box; the generate button's label is the state that
// SpeedButton7Click reads to tell generating from updating.
void ProdutoFaturamento::atualizaControles() {
    auto& c = editor_.controls();
    const bool faturamento = c.DBCheckBox4->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(c.DBEdit35), static_cast<QWidget*>(c.DBEdit39),
                       static_cast<QWidget*>(c.b_linha), static_cast<QWidget*>(c.SpeedButton8),
                       static_cast<QWidget*>(c.SpeedButton7)})
        w->setEnabled(faturamento);
    const db::Query& q = produto();
    // A product row exists only when the query is open and not empty; otherwise the label offers
    // to generate.
    c.SpeedButton7->setText(q.active() && !q.isEmpty()
                                ? TF_SuprimentosDetalhe::tr("Atualizar Produto")
                                : TF_SuprimentosDetalhe::tr("Gerar Produto"));
}

// --- switching billing ---------------------------------------------------------------------------

void ProdutoFaturamento::DBCheckBox4Click() {
    auto& c = editor_.controls();
    // Acts only while the editor is shown, has a material, shows TabSheet7 and has the material in
    // insert or edit; any other click leaves the material and the product untouched.
    if (!editor_.emTela() || !editor_.MainTable ||
        editor_.PageControl1()->currentWidget() != c.TabSheet7 || !material().modifying())
        return;
    const bool ligado = c.DBCheckBox4->isChecked();
    // Written as 1 or 0 from the box's new state.
    campo(material(), "HABILITA_FATURAMENTO").setValue(ligado ? 1 : 0);
    // The material is saved first; when that fails the product is not touched.
    if (!editor_.GravaPeloEditor(0)) return;

    db::Query& q = produto();
    // Reopens the product query for the material just saved before deciding on its row.
    editor_.reabre(&q);
    atualizaControles();
    // Turning billing on with no product inserts one (Q_ProdutoAfterInsert fills it); the row
    // stays unsaved until the generate button posts and applies it.
    if (ligado && q.isEmpty()) {
        c.SpeedButton7->setText(TF_SuprimentosDetalhe::tr("Gerar Produto"));
        q.insert();
        // A blank ESPECIE_VOLUME is written as one space, the same rule SpeedButton7Click keeps
        // before posting.
        campo(q, "ESPECIE_VOLUME").setValue(QStringLiteral(" "));
        // Finds the line of the material's family through FAMILIA.SEQUENCIAL_LINHA.
        db::Query linha(database::kDataBase);
        linha.setSql(QStringLiteral(
            "SELECT /*PRG# 1733*/ LINHA.CODIGO_LINHA FROM QUELT_VEN.LINHA, QUELT_MAT.FAMILIA "
            "WHERE FAMILIA.SEQUENCIAL_LINHA = LINHA.SEQUENCIAL_LINHA AND FAMILIA.CODIGO_FAMILIA "
            "= :CODIGO_FAMILIA"));
        linha.paramByName(QStringLiteral("CODIGO_FAMILIA"))
            .setValue(valor(material(), "CODIGO_FAMILIA"));
        linha.open();
        if (!linha.isEmpty()) {
            campo(q, "CODIGO_LINHA").setValue(linha.field(0).value());
            // regraLinha then fills the line's description and sequential, or warns and aborts if
            // it cannot be found.
            regraLinha();
        } else {
            campo(q, "CODIGO_LINHA").clear();
        }
        // Default tax situation: the lowest code in the table; an empty table gives null and the
        // field is left as it was.
        const QVariant situacao = primeiroValor(
            QStringLiteral("SELECT /*PRG# 1733*/ MIN(codigo_situacao_tributaria) CODIGO FROM "
                           "QUELT_FIS.Situacao_Tributaria "));
        if (!situacao.isNull()) campo(q, "CODIGO_SITUACAO_TRIBUTARIA").setValue(situacao);
        // Default ICMS group: the lowest sequential, written over the value copied from the
        // material; null leaves the field as it was.
        const QVariant grupo = primeiroValor(QStringLiteral(
            "SELECT MIN(sequencial_grupo_icms) SEQUENCIAL FROM QUELT_VEN.Grupo_ICMS "));
        if (!grupo.isNull()) campo(q, "SEQUENCIAL_GRUPO_ICMS").setValue(grupo);
    } else if (!ligado && !q.isEmpty()) {
        q.remove();
        try {
            q.applyUpdates();
        } catch (...) {
            q.cancelUpdates();
            throw;
        }
        q.commitUpdates();
        atualizaControles();
    }
}

// --- generating the product ----------------------------------------------------------------------

void ProdutoFaturamento::SpeedButton7Click() {
    auto& c = editor_.controls();
    // The material goes into edit so the editor's save below has something to write.
    if (!material().modifying()) material().edit();
    // Line and group codes are read from the edits; either one blank shows the warning and ends
    // the click.
    if (c.DBEdit35->text().trimmed().isEmpty() || c.DBEdit39->text().trimmed().isEmpty())
        ui::abortWith(ui::MessageKind::Warning, tr("Preencha a \"Linha\" e o \"Grupo de ICMS\" "));
    // Read before anything changes, because the label is set to "Atualizar Produto" once the
    // product is written.
    const bool gerando = c.SpeedButton7->text() == TF_SuprimentosDetalhe::tr("Gerar Produto");
    // The material is saved first; the product is not written if that fails.
    if (!editor_.GravaPeloEditor(0)) return;

    db::Query& q = produto();
    try {
        // A product another user's save holds is waited for a bounded time only.
        db::LockWait espera(q.database());
        editor_.Tag = 0;
        editaProduto();
        // After edit, so the row taken up from storage is the one in edit.
        acompanhaOMaterial();
        // Pushes what is still in the controls into the row before it is posted.
        ui::DataSource::updateRecord(q);
        db::Field& especie = campo(q, "ESPECIE_VOLUME");
        if (especie.isNull() || especie.asString().isEmpty()) especie.setValue(QStringLiteral(" "));
        // Post runs Q_ProdutoBeforePost, which may abort, and Q_ProdutoAfterPost, whose
        // propagation writes through its own queries; the product itself reaches the database only
        // at applyUpdates.
        q.post();
        {
            // The busy cursor lasts only for the write and the commit.
            ui::BusyCursor gravando;
            q.applyUpdates();
            q.commitUpdates();
        }
        ui::showInformation(gerando ? tr("Produto gerado! ") : tr("Produto atualizado! "));
        ui::BusyCursor completando;
        // Calls the database function that sets the initial parameters for the material, passing
        // the material's code as text.
        db::Query parametros(database::kDataBase);
        parametros.setSql(QStringLiteral(
            "SELECT /*PRG# 1733*/ quelt_ven.pkg_produto_setar_parametros_inciais(CAST("
            ":p_codigo_material AS varchar))"));
        parametros.paramByName(QStringLiteral("p_codigo_material"))
            .setAsString(database::ValorComoTexto(editor_.codigoMaterial()));
        parametros.open();
        // With a product present, it is reread and kept in edit so the next save starts from the
        // stored row and stamp.
        if (!q.isEmpty()) {
            // What the database completed (and the stamp it left) is the product read now.
            q.refreshRecord();
            c.SpeedButton7->setText(TF_SuprimentosDetalhe::tr("Atualizar Produto"));
            q.edit();
        }
    } catch (...) {
        // Another user changed the product meanwhile, or is writing it: said, the typing kept.
        if (framework::FalhaConcorrente(q)) {
            // Put back in edit when it has a row, before TrataGravacaoConcorrente is given it.
            if (!q.modifying() && !q.isEmpty()) q.edit();
            framework::TrataGravacaoConcorrente(q, &editor_);
        }
        // Whatever failed, no pending edit or cached update is left behind, and the error goes on
        // to the caller.
        if (q.modifying()) q.cancel();
        q.cancelUpdates();
        throw;
    }
}

// --- a new product -------------------------------------------------------------------------------

void ProdutoFaturamento::Q_ProdutoAfterInsert(db::Query& q) {
    const db::Query& m = material();
    // A new key from the QUELT_VEN.SQ_PRODUTO sequence.
    campo(q, "SEQUENCIAL_PRODUTO")
        .setValue(database::ProximaSequencia(QStringLiteral("QUELT_VEN.SQ_PRODUTO")));
    // The product code is the material code as text.
    campo(q, "CODIGO_PRODUTO").setValue(database::ValorComoTexto(valor(m, "CODIGO_MATERIAL")));
    // valor gives null for a column the material lacks, so the copy writes null there rather than
    // stopping.
    for (const char* c : kDoMaterial) campo(q, c).setValue(valor(m, c));
    const QString nome = valor(m, "NOME").toString();
    campo(q, "DESCRICAO").setValue(nome);
    // The billing description is filled only when it is empty, cut to 60 characters: a
    // 75-character name keeps its first 60.
    if (vazio(&campo(q, "DESCRICAO_FATURAMENTO")))
        campo(q, "DESCRICAO_FATURAMENTO").setValue(nome.left(kTamanhoDescricaoFaturamento));
    const QVariant familia = valor(m, "CODIGO_FAMILIA");
    // TIPO comes from the family's tipo_produto, looked up by the material's family code.
    campo(q, "TIPO").setValue(database::BuscaValor(QStringLiteral("QUELT_MAT.Familia"),
                                                   QStringLiteral("tipo_produto"),
                                                   QStringLiteral("codigo_familia"), {}, familia));
    // The line code is the one joined to the material's family.
    campo(q, "CODIGO_LINHA")
        .setValue(database::BuscaValor(
            QStringLiteral("QUELT_MAT.Familia F, QUELT_VEN.Linha L"),
            QStringLiteral("L.Codigo_Linha"), QStringLiteral("F.Codigo_Familia"),
            QStringLiteral("L.Sequencial_Linha = F.Sequencial_Linha"), familia));
    campo(q, "MARCA").setValue(valor(m, "DESCRICAO_MARCA"));
    // Applied last, so these fixed values stand over anything set above.
    for (const Fixo& f : fixos()) campo(q, f.coluna).setValue(f.valor);
}

// --- before and after a product is written -------------------------------------------------------

void ProdutoFaturamento::Q_ProdutoBeforePost(db::Query& q) {
    // Runs on every post of the product, before it enters the cache.
    db::Query& m = material();
    // 1. A material's product takes the fiscal classification of the material, which needs one.
    if (valor(m, "TIPO_MATERIAL").toString() == QLatin1String("M")) {
        const QVariant codigo = valor(m, "CODIGO_CLASSIFICACAO_FISCAL");
        // A material without a classification code shows the warning and aborts the post.
        if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
            ui::showWarning(tr("É obrigatório informar o campo \"Classificação Fiscal\" na aba "
                               "\"Geral\"!"),
                            advertencia());
            para();
        }
        // Finds the classification id for the material's code; an unknown code gives a null id and
        // a null code.
        db::Query id(database::kDataBase);
        id.setSql(QStringLiteral(
            "Select /*PRG# 1733*/ id_classificacao_fiscal from quelt_fis.classificacao_fiscal "
            "where codigo_classificacao = :cod_classificacao"));
        id.paramByName(QStringLiteral("cod_classificacao")).setValue(codigo);
        id.open();
        campo(q, "ID_CLASSIFICACAO_FISCAL")
            .setValue(id.isEmpty() ? QVariant() : id.field(0).value());
        // The code shown with the id is the one the id was found by.
        campo(q, "CODIGO_CLASSIFICACAO_FISCAL").setValue(id.isEmpty() ? QVariant() : codigo);
    }

    // 2. A product being changed gets the material's identification, group, family, brand and
    // EFD type where the stored product has none.
    if (q.state() == db::DataSetState::Edit) {
        // The lookup query is created on the first edit-post and reused, with its parameter reset
        // each time.
        if (!cadastroDoProduto_) {
            cadastroDoProduto_ = std::make_unique<db::Query>(database::kDataBase);
            cadastroDoProduto_->setSql(QStringLiteral(
                "select codigo_identificacao, codigo_grupo, codigo_familia, codigo_marca, "
                "id_tipo_item_efd from quelt_ven.produto p where p.codigo_material = "
                ":codigo_material"));
        }
        db::Query& guardado = *cadastroDoProduto_;
        // Closed first so the new parameter is used when it is opened again.
        guardado.close();
        guardado.paramByName(QStringLiteral("codigo_material"))
            .setValue(valor(m, "CODIGO_MATERIAL"));
        guardado.open();
        // The fields checked are those of the first product the statement returns; each one that
        // is empty there takes the material's value in the row being posted.
        if (!guardado.isEmpty()) {
            for (const char* c : {"CODIGO_IDENTIFICACAO", "CODIGO_GRUPO", "CODIGO_FAMILIA",
                                  "CODIGO_MARCA", "ID_TIPO_ITEM_EFD"})
                if (vazio(&campo(guardado, c))) campo(q, c).setValue(valor(m, c));
        }
    }
}

// Writes the main product's values in kPropagadas into every product of the material whose unit
// differs from the material's unit, so products in the material's own unit are not written.
void ProdutoFaturamento::propagaAosOutrosProdutos(db::Query& q) {
    // Both queries are created together on the first call and reused afterwards.
    if (!outrosProdutos_) {
        outrosProdutos_ = std::make_unique<db::Query>(database::kDataBase);
        outrosProdutos_->setSql(QStringLiteral(
            "SELECT /*PRG# 1733*/ P.SEQUENCIAL_PRODUTO FROM QUELT_VEN.PRODUTO P, "
            "QUELT_MAT.MATERIAL M WHERE P.CODIGO_MATERIAL = :MATERIAL AND P.CODIGO_MATERIAL = "
            "M.CODIGO_MATERIAL AND P.CODIGO_UNIDADE_MEDIDA <> M.CODIGO_UNIDADE_MEDIDA"));
        Q_AlteraProdutos_ = std::make_unique<db::Query>(database::kDataBase);
        Q_AlteraProdutos_->setObjectName(QStringLiteral("Q_AlteraProdutos"));
        Q_AlteraProdutos_->setSql(QStringLiteral(
            "update /*PRG# 1733*/ QUELT_VEN.PRODUTO set ALIQUOTA_IPI = :ALIQUOTA_IPI, "
            "PESO_BRUTO = :PESO_BRUTO, PESO_LIQUIDO = :PESO_LIQUIDO, ESPECIE_VOLUME = "
            ":ESPECIE_VOLUME, SEQUENCIAL_GRUPO_ICMS = :SEQUENCIAL_GRUPO_ICMS, "
            "ROMANEIO_COMPOSICAO = :ROMANEIO_COMPOSICAO, SUBSTITUICAO_RETENCAO = "
            ":SUBSTITUICAO_RETENCAO , VALOR_UNITARIO_RETENCAO = :VALOR_UNITARIO_RETENCAO, "
            "ALIQUOTA_RETENCAO = :ALIQUOTA_RETENCAO, VOLUME = :VOLUME, TRIBUTA_IPI = "
            ":TRIBUTA_IPI, DESTACA_IPI_BASE_CALCULO_ICMS = :DESTACA_IPI_BASE_CALCULO_ICMS, "
            "SUBSTITUICAO_PIS_COFINS = :SUBSTITUICAO_PIS_COFINS, DESCONTA_DIFERENCA_ICMS = "
            ":DESCONTA_DIFERENCA_ICMS, PERCENTUAL_LIMITE_PESO = :PERCENTUAL_LIMITE_PESO, "
            "ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL where SEQUENCIAL_PRODUTO = "
            ":SEQUENCIAL_PRODUTO"));
    }
    db::Query& outros = *outrosProdutos_;
    outros.close();
    outros.paramByName(QStringLiteral("MATERIAL")).setValue(valor(material(), "CODIGO_MATERIAL"));
    outros.open();
    db::Query& altera = *Q_AlteraProdutos_;
    // The 16 parameters are set once from the posted row; each has the name of its column.
    for (const char* c : kPropagadas)
        altera.paramByName(QLatin1String(c)).setValue(campo(q, c).value());
    // Only the key changes per product; for example with the material in KG and products in KG and
    // CX, only the CX product is updated.
    for (outros.first(); !outros.eof(); outros.next()) {
        altera.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(outros.field(0).value());
        altera.execSql();
    }
}

void ProdutoFaturamento::Q_ProdutoAfterPost(db::Query& q) {
    db::Query& m = material();
    // 1. The main product (one per box, in the material's unit) dictates tax and weight data to
    // the material's other products.
    const db::Field& caixa = campo(q, "QUANTIDADE_CAIXA");
    // Propagates only when QUANTIDADE_CAIXA is exactly 1 and the unit matches the material's: a
    // product of 12 per box, or in another unit, passes nothing on.
    if (!caixa.isNull() && caixa.asFloat() == 1 &&
        campo(q, "CODIGO_UNIDADE_MEDIDA").asString() ==
            valor(m, "CODIGO_UNIDADE_MEDIDA").toString())
        propagaAosOutrosProdutos(q);

    // 2. The classification goes back to the material.
    const db::Field& id = campo(q, "ID_CLASSIFICACAO_FISCAL");
    const QVariant idMaterial = valor(m, "ID_CLASSIFICACAO_FISCAL");
    // A non-empty id that the material lacks or holds differently is sent back: product id 5
    // against material id 7 gives the material 5.
    if (!vazio(&id) && (idMaterial.isNull() || id.asFloat() != idMaterial.toDouble())) {
        if (!m.modifying()) m.edit();
        campo(m, "ID_CLASSIFICACAO_FISCAL").setValue(id.value());
        campo(m, "CODIGO_CLASSIFICACAO_FISCAL").setValue(valor(q, "CODIGO_CLASSIFICACAO_FISCAL"));
        // Posted and put back in edit, so the material is still being changed when the editor's
        // own save runs.
        m.post();
        m.edit();
    }
}

// --- line and ICMS group -------------------------------------------------------------------------

void ProdutoFaturamento::b_linhaClick() {
    auto& c = editor_.controls();
    // The product is put in edit before the search, so its controls accept the result.
    editaProduto();
    if (ui::canFocus(c.DBEdit35)) c.DBEdit35->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = PesquisaLinha();
    // A null result means nothing was chosen; the code is left as it was.
    if (codigo.isNull()) return;
    // Edit is asked for again after the dialog, before the chosen code is written.
    editaProduto();
    campo(produto(), "CODIGO_LINHA").setValue(codigo);
    regraLinha();
}

bool ProdutoFaturamento::DBEdit35KeyDown(QKeyEvent* event) {
    // F3 acts only while the line button is enabled, which atualizaControles ties to the billing
    // box; true marks the key handled and false passes it on.
    if (event->key() != Qt::Key_F3 || !editor_.controls().b_linha->isEnabled()) return false;
    b_linhaClick();
    return true;
}

// Checks the line on every exit; regraLinha puts the product in edit itself.
void ProdutoFaturamento::DBEdit35Exit() { regraLinha(); }

void ProdutoFaturamento::regraLinha() {
    editaProduto();
    db::Query& q = produto();
    const QString texto = campo(q, "CODIGO_LINHA").asString().trimmed();
    // A blank code clears the code, the description and the sequential together.
    if (texto.isEmpty()) {
        for (const char* c : {"DESCRICAO_LINHA", "CODIGO_LINHA", "SEQUENCIAL_LINHA"})
            campo(q, c).clear();
        return;
    }
    const auto linha = BuscaLinha(texto);
    // An unknown code clears only the description, warns, puts focus back on the edit and aborts,
    // so the typed code stays for correction.
    if (!linha) {
        campo(q, "DESCRICAO_LINHA").clear();
        ui::showWarning(tr("Linha incorreta ou não cadastrada, verifique!"));
        auto* edit = editor_.controls().DBEdit35;
        if (ui::canFocus(edit)) edit->setFocus(Qt::OtherFocusReason);
        para();
    }
    campo(q, "DESCRICAO_LINHA").setValue(linha->descricao);
    campo(q, "SEQUENCIAL_LINHA").setValue(linha->sequencial);
}

void ProdutoFaturamento::SpeedButton8Click() {
    auto& c = editor_.controls();
    editaProduto();
    if (ui::canFocus(c.DBEdit39)) c.DBEdit39->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = PesquisaGrupoIcms();
    if (codigo.isNull()) return;
    editaProduto();
    // Written as a number, so a chosen "7" is stored as 7.0.
    campo(produto(), "CODIGO_GRUPO_ICMS").setValue(codigo.toDouble());
    regraGrupoIcms();
}

bool ProdutoFaturamento::DBEdit39KeyDown(QKeyEvent* event) {
    // Same F3 rule as the line edit, tied to the group button's enabled state.
    if (event->key() != Qt::Key_F3 || !editor_.controls().SpeedButton8->isEnabled()) return false;
    SpeedButton8Click();
    return true;
}

void ProdutoFaturamento::DBEdit39Exit() {
    // Checks the group only while the product is being changed; unlike regraLinha, regraGrupoIcms
    // does not put the product in edit.
    if (produto().modifying()) regraGrupoIcms();
}

void ProdutoFaturamento::regraGrupoIcms() {
    db::Query& q = produto();
    const QString texto = campo(q, "CODIGO_GRUPO_ICMS").asString().trimmed();
    // A blank code clears the code, the description and the sequential together.
    if (texto.isEmpty()) {
        for (const char* c : {"DESCRICAO_GRUPO_ICMS", "CODIGO_GRUPO_ICMS", "SEQUENCIAL_GRUPO_ICMS"})
            campo(q, c).clear();
        return;
    }
    // BuscaGrupoIcms refuses text that is not a number, so "abc" also leads to the warning.
    const auto grupo = BuscaGrupoIcms(texto);
    if (!grupo) {
        campo(q, "DESCRICAO_GRUPO_ICMS").clear();
        ui::showWarning(tr("Grupo ICMS incorreto ou não cadastrado, verifique!"));
        auto* edit = editor_.controls().DBEdit39;
        if (ui::canFocus(edit)) edit->setFocus(Qt::OtherFocusReason);
        para();
    }
    campo(q, "DESCRICAO_GRUPO_ICMS").setValue(grupo->descricao);
    campo(q, "SEQUENCIAL_GRUPO_ICMS").setValue(grupo->sequencial);
}

}  // namespace trevalto::supplies
