/*
 * Copies a material or a service under a new code, together with its dependent rows and its
 * billing product when it has one. The dialog takes an origin code, typed or chosen by search, and
 * shows its description. It proposes the new code either from the material-code sequence or, when
 * number ranges are on, from the highest code of the kind's range. Saving checks rights, range,
 * codes and origin, then runs prebuilt INSERT … SELECT statements in one transaction, or in a
 * savepoint of one already open. The constructor builds those statements once from the column
 * tables below through copiaDeTabela and copiaDependente. They share the parameters
 * CODIGO_MATERIAL, CODIGO_MATERIAL_NOVO, SEQUENCIAL_PRODUTO and SEQUENCIAL_PRODUTO_NOVO.
 */
#include "supplies/TF_Copiar_Materiais.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "database/SharedRoutines.h"
#include "framework/Direitos.h"
#include "framework/LookupDialogs.h"
#include "integration/Push.h"
#include "platform/db/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/SilentAbort.h"
#include "ui_TF_Copiar_Materiais.h"

namespace trevalto::supplies {

namespace {

// The largest code a material may have (numeric(10)).
constexpr double kMaiorCodigo = 9999999999.0;

// The columns of the material that a copy carries, in their order; the new code takes the
// place of the first.
const char* const kColunasMaterial[] = {"CODIGO_MATERIAL",
                                        "CODIGO_GRUPO",
                                        "CODIGO_FAMILIA",
                                        "CODIGO_IDENTIFICACAO",
                                        "CODIGO_UNIDADE_MEDIDA",
                                        "NOME",
                                        "ABC",
                                        "XYZ",
                                        "ENDERECAMENTO",
                                        "CODIGO_BARRA",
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
                                        "REDUCAO_ICMS",
                                        "CLASSIFICACAO_FISCAL",
                                        "SEQUENCIAL_PARAMETROS",
                                        "CODIGO_SITUACAO_TRIBUTARIA",
                                        "CODIGO_ALMOXARIFADO",
                                        "CODIGO_MARCA",
                                        "TIPO_MATERIAL",
                                        "USUARIO_VISTO",
                                        "FORMA_COMPRA",
                                        "MINIMO_PARTICIPANTE",
                                        "PERMITIR_ALTERACAO_COMPRA",
                                        "OBSERVACAO",
                                        "PRECO_VISTA",
                                        "PRECO_PRAZO",
                                        "PRECO_ATACADO",
                                        "CUSTO_MERCADO",
                                        "ID_LAYOUT_EXP",
                                        "SEQUENCIAL_GRUPO_ICMS",
                                        "TEMPO_REQUISICAO_MATERIAL",
                                        "ANTIGO_PRECO_VISTA",
                                        "ANTIGO_PRECO_PRAZO",
                                        "ANTIGO_PRECO_ATACADO",
                                        "ANTIGO_CUSTO_MERCADO",
                                        "DATA_ALTERACAO",
                                        "USUARIO_ALTERACAO",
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
                                        "NCM",
                                        "SITUACAO",
                                        "ID_CLASSIFICACAO_COFINS",
                                        "DURABILIDADE_EPI",
                                        "TIPO_DEVOLUCAO_DEFAULT",
                                        "TIPO_VALIDACAO_DURABILIDADE",
                                        "LOTE_ECONOMICO",
                                        "ID_CLASSIFICACAO_FISCAL",
                                        "CONTROLA_COTA_CONSUMO",
                                        "HABILITA_FATURAMENTO",
                                        "ID_TIPO_ITEM_EFD",
                                        "ID_GENERO_ITEM",
                                        "CODIGO_EX_IPI",
                                        "CODIGO_LST",
                                        "ALIQUOTA_ICMS_INTERNO",
                                        "ID_CLASSIFICACAO_ITEM_NFE",
                                        "DESTACA_IPI_BASE_CALCULO_ICMS"};

// The columns of the billing product that a copy carries, in their order. The new key takes
// the place of the first; CODIGO_PRODUTO, CODIGO_MATERIAL and CODIGO_BARRA become the new code.
const char* const kColunasProduto[] = {"SEQUENCIAL_PRODUTO",
                                       "CODIGO_PRODUTO",
                                       "SEQUENCIAL_LINHA",
                                       "CLASSIFICACAO_FISCAL",
                                       "CODIGO_UNIDADE_MEDIDA",
                                       "ALIQUOTA_ICMS",
                                       "ALIQUOTA_IPI",
                                       "PESO_BRUTO",
                                       "PESO_LIQUIDO",
                                       "ESPECIE_VOLUME",
                                       "MARCA",
                                       "DESCRICAO",
                                       "SEQUENCIAL_GRUPO_ICMS",
                                       "TRIBUTA_IPI",
                                       "DESCRICAO_FATURAMENTO",
                                       "CODIGO_SITUACAO_TRIBUTARIA",
                                       "TIPO",
                                       "DESCRICAO_EXPORTACAO",
                                       "SIF",
                                       "CODIGO_GRUPO",
                                       "QUANTIDADE_CAIXA",
                                       "SITUACAO",
                                       "USUARIO_APROVACAO",
                                       "DIAS_VALIDADE",
                                       "DIAS_INCUBACAO",
                                       "CODIGO_ALMOXARIFADO",
                                       "CODIGO_MATERIAL",
                                       "PRECO_VENDA",
                                       "CODIGO_BARRA",
                                       "ALTERADO",
                                       "CODIGO_UNIDADE_PESO",
                                       "FORMA_EXPEDICAO",
                                       "CUSTO_PRECO_VENDA",
                                       "ID_TAMANHO",
                                       "EMBALAGEM",
                                       "VOLUME",
                                       "ROMANEIO_COMPOSICAO",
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
                                       "ALTERADO2",
                                       "QUANTIDADE_EMBALAGEM",
                                       "CONVERTE_CAIXA",
                                       "DESCRICAO_CERTIFICADO",
                                       "NBM",
                                       "TIPO_FRETE",
                                       "CREDITO_PRESUMIDO",
                                       "COMESTIVEL",
                                       "OBSERVACAO",
                                       "TIPO_CLASSIFICACAO",
                                       "QUANTIDADE_CAIXA_PALLET",
                                       "DESCRICAO_ETIQUETA",
                                       "SEXO",
                                       "UTILIZA_PAGAMENTO_ICMS",
                                       "ID_TIPO_CONSERVACAO",
                                       "PERMITE_CARREGAR_PRODUCAO_DIA",
                                       "REGISTRO_MINISTERIO",
                                       "CODIGO_TIPO_EMBALAGEM",
                                       "RENDIMENTO_PADRAO",
                                       "ID_GRUPO",
                                       "TARA_PRODUCAO",
                                       "PRINCIPAL",
                                       "QUANTIDADE_MINIMA_PECAS",
                                       "QUANTIDADE_MAXIMA_PECAS",
                                       "NATUREZA",
                                       "DESTACA_IPI_BASE_CALCULO_ICMS",
                                       "CODIGO_INAC",
                                       "TEMPO_INCUBACAO",
                                       "PERMITE_PESO_PADRAO",
                                       "HAM",
                                       "EMITIR_ETIQUETA",
                                       "UNIDADE_MEDIDA_INDEA",
                                       "CODIGO_EMBALAGEM_INDEA",
                                       "ID_FICHA_TECNICA",
                                       "ID_INSPECAO_FEDERAL",
                                       "PERMITE_PEDIDO_SEM_LEITOR",
                                       "MOVIMENTACAO_PRODUCAO",
                                       "TIPO_UNIDADE_EXPEDICAO",
                                       "PERMITE_QUARTEIO",
                                       "PERMITE_CORTE_MENOR",
                                       "PERMITE_TENDAL",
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
                                       "QUARTO_TRASEIRO",
                                       "LIMITE_PESO_MINIMO",
                                       "LIMITE_PESO_MAXIMO",
                                       "FORMA_EXPEDICAO_PADRAO",
                                       "ENDERECAR_AUTOMATICAMENTE",
                                       "ID_CAMARA",
                                       "ID_ENDERECO_ALMOXARIFADO",
                                       "INGREDIENTES",
                                       "EXIGE_ETIQUETA_INTERNA",
                                       "CODIGO_IDENTIFICACAO",
                                       "CODIGO_MARCA",
                                       "CODIGO_FAMILIA",
                                       "ID_TIPO_ITEM_EFD",
                                       "UTILIZA_ATUALIZACAO_ETQ_RECP",
                                       "TARA_BALANCIM",
                                       "UTILIZA_PRE_PESAGEM",
                                       "CALCULA_VALIDADE_SOBRE"};

// The new material code is bound as :CODIGO_MATERIAL_NOVO and cast to numeric; the same text
// serves the material, its dependents and the product columns.
const QString kNovoCodigo = QStringLiteral("CAST(:CODIGO_MATERIAL_NOVO AS NUMERIC)");
const QString kNovoProduto = QStringLiteral("CAST(:SEQUENCIAL_PRODUTO_NOVO AS NUMERIC)");

// Builds one INSERT … SELECT from a table into itself. The target lists every column, and the
// source lists valor(column), which keeps the column or replaces it with a parameter. N is the
// array's size, so a column added to a table above is copied with no other change. For the
// material the statement reads INSERT INTO QUELT_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_GRUPO, …)
// SELECT CAST(:CODIGO_MATERIAL_NOVO AS NUMERIC), CODIGO_GRUPO, … FROM QUELT_MAT.MATERIAL WHERE
// CODIGO_MATERIAL = :CODIGO_MATERIAL.
template <std::size_t N>
QString copiaDeTabela(const char* tabela, const char* const (&colunas)[N], const char* chave,
                      const std::function<QString(const QString&)>& valor) {
    QStringList destino, origem;
    for (const char* c : colunas) {
        const QString coluna = QLatin1String(c);
        destino << coluna;
        origem << valor(coluna);
    }
    // The filter parameter is named after the key: CODIGO_MATERIAL for that key and
    // SEQUENCIAL_PRODUTO for any other key.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = :%5")
        .arg(QLatin1String(tabela), destino.join(QStringLiteral(", ")),
             origem.join(QStringLiteral(", ")), QLatin1String(chave),
             QLatin1String(chave) == QLatin1String("CODIGO_MATERIAL")
                 ? QStringLiteral("CODIGO_MATERIAL")
                 : QStringLiteral("SEQUENCIAL_PRODUTO"));
}

// A dependent of the material or of the product: a new key from its sequence (or none),
// the parent's new key, the other columns copied.
QString copiaDependente(const char* tabela, const char* colunaChave, const char* sequencia,
                        bool doProduto, const QStringList& copiadas) {
    // The parent column and its filter parameter share one name, so each statement copies every
    // row of the old parent and points the copies at the new one.
    const QString pai =
        doProduto ? QStringLiteral("SEQUENCIAL_PRODUTO") : QStringLiteral("CODIGO_MATERIAL");
    QStringList destino, origem;
    // With a key column, nextval is evaluated for each selected row, so three equivalent units of
    // the origin get three new IDs. Stock rows pass no key and no sequence, and sequencia is read
    // only when colunaChave is set.
    if (colunaChave) {
        destino << QLatin1String(colunaChave);
        origem << QStringLiteral("nextval('%1')").arg(QLatin1String(sequencia));
    }
    destino << pai;
    origem << (doProduto ? kNovoProduto : kNovoCodigo);
    destino << copiadas;
    origem << copiadas;
    // For stock this gives INSERT INTO QUELT_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, …)
    // SELECT CAST(:CODIGO_MATERIAL_NOVO AS NUMERIC), CODIGO_ALMOXARIFADO, … FROM QUELT_MAT.ESTOQUE
    // WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL. Columns not listed are left to the table's
    // defaults.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = :%4")
        .arg(QLatin1String(tabela), destino.join(QStringLiteral(", ")),
             origem.join(QStringLiteral(", ")), pai);
}

// Each statement is a child of dono on the shared connection; its SQL is set once and the query is
// reused for every copy the dialog makes.
db::Query* novaConsulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new db::Query(database::kDataBase, dono);
    q->setObjectName(QLatin1String(nome));
    q->setSql(sql);
    return q;
}

// A whole number without grouping, since QString::number ignores the locale: 1043.0 gives 1043.
// The range message uses it, while validaCodigo's message uses locale grouping instead.
QString inteiro(double v) { return QString::number(v, 'f', 0); }

// A description box of two lines: the longest names wrap into it.
void duasLinhas(QLabel* rotulo) {
    // Two line spacings, plus frame and margin on both sides, plus four pixels.
    rotulo->setMinimumHeight(2 * rotulo->fontMetrics().lineSpacing() + 2 * rotulo->frameWidth() +
                             2 * rotulo->margin() + 4);
}

}  // namespace

TF_Copiar_Materiais::TF_Copiar_Materiais(QWidget* parent, const QString& vNomeTela)
    : TFilter5(parent), ui_(std::make_unique<::Ui::TF_Copiar_Materiais>()) {
    // Only the two kind names are accepted, and anything else throws before any control is built.
    // vChamou, which selects the letter, the labels, the range columns and the push, therefore
    // holds one of them.
    if (vNomeTela.isEmpty())
        throw std::invalid_argument("vNomeTela: Parâmetro deve ser informado.");
    if (vNomeTela != QLatin1String("Material") && vNomeTela != QStringLiteral("Serviço"))
        throw std::invalid_argument("vNomeTela: \"Material\" ou \"Serviço\".");
    vChamou = vNomeTela;
    setObjectName(QStringLiteral("F_Copiar_Materiais"));
    ui_->setupUi(clientArea());
    adoptClientTitle();
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;
    edt_CodigoOrigem = ui_->edt_CodigoOrigem;
    edt_NovoCodigo = ui_->edt_NovoCodigo;
    b_CodigoOrigem = ui_->b_CodigoOrigem;
    txt_DescricaoOrigem = ui_->txt_DescricaoOrigem;
    // Both edits show whole numbers with group separators, which validaCodigo accepts in the typed
    // text.
    for (ui::TNumEdit* e : {edt_CodigoOrigem, edt_NovoCodigo}) {
        e->setDecimals(0);
        e->setShowSeparator(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    duasLinhas(txt_DescricaoOrigem);
    traduz();

    // Finds the description by kind letter and code. Its DESCRICAO column feeds the label, and an
    // empty result is how the exit handler tells an unknown origin.
    Q_DescricaoMaterial = novaConsulta(
        this, "Q_DescricaoMaterial",
        QStringLiteral(
            "SELECT CAST(M.CODIGO_MATERIAL AS VARCHAR(10)) \"Código\" , M.NOME \"DESCRICAO\" , "
            "M.CODIGO_UNIDADE_MEDIDA \"Unidade\" FROM QUELT_MAT.MATERIAL M WHERE M.TIPO_MATERIAL "
            "= :TIPO_MATERIAL AND M.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS NUMERIC) AND "
            "M.TIPO_MATERIAL IN ('M','S') UNION ALL SELECT CAST(P.CODIGO_PRODUTO AS VARCHAR(10)) "
            "\"Código\" , P.DESCRICAO \"DESCRICAO\" , P.CODIGO_UNIDADE_MEDIDA \"Unidade\" FROM "
            "QUELT_VEN.PRODUTO P WHERE COALESCE(P.TIPO,'P') = :TIPO_MATERIAL AND P.CODIGO_PRODUTO "
            "= CAST(:CODIGO_MATERIAL AS NUMERIC) AND COALESCE(P.TIPO,'P') = 'P'"));

    // Copies the material row itself; the lambda swaps in the new code for CODIGO_MATERIAL only.
    Q_InsereMaterial = novaConsulta(
        this, "Q_InsereMaterial",
        copiaDeTabela("QUELT_MAT.MATERIAL", kColunasMaterial, "CODIGO_MATERIAL",
                      [](const QString& c) {
                          return c == QLatin1String("CODIGO_MATERIAL") ? kNovoCodigo : c;
                      }));
    // Material dependents carry their parent in CODIGO_MATERIAL. Equivalent units and notes get
    // sequence keys, and stock rows get none.
    Q_InsereUnidadeEquivalente = novaConsulta(
        this, "Q_InsereUnidadeEquivalente",
        copiaDependente("QUELT_MAT.UNIDADE_EQUIVALENTE", "ID_UNIDADE_EQUIVALENTE",
                        "QUELT_MAT.SQ_UNIDADE_EQUIVALENTE", false,
                        {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("FATOR_CONVERSAO"),
                         QStringLiteral("METODO_CONVERSAO_UNIDADE")}));
    Q_InsereEstoque = novaConsulta(
        this, "Q_InsereEstoque",
        copiaDependente(
            "QUELT_MAT.ESTOQUE", nullptr, nullptr, false,
            {QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
             QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("ESTOQUE_MINIMO"),
             QStringLiteral("ESTOQUE_MAXIMO"), QStringLiteral("ATIVO"),
             QStringLiteral("CODIGO_IDENTIFICACAO"), QStringLiteral("XYZ")}));
    Q_InsereObsMaterial = novaConsulta(
        this, "Q_InsereObsMaterial",
        copiaDependente(
            "QUELT_MAT.OBSERVACAO_MATERIAL", "ID_OBSERVACAO_MATERIAL",
            "QUELT_MAT.SQ_OBSERVACAO_MATERIAL", false,
            {QStringLiteral("DATA"), QStringLiteral("USUARIO"), QStringLiteral("OBSERVACAO")}));
    // For the product, the key takes the new product number, CODIGO_PRODUTO and CODIGO_MATERIAL
    // take the new material code, and CODIGO_BARRA takes the same code cast to text.
    Q_InsereProduto = novaConsulta(
        this, "Q_InsereProduto",
        copiaDeTabela(
            "QUELT_VEN.PRODUTO", kColunasProduto, "SEQUENCIAL_PRODUTO", [](const QString& c) {
                if (c == QLatin1String("SEQUENCIAL_PRODUTO")) return kNovoProduto;
                if (c == QLatin1String("CODIGO_PRODUTO") || c == QLatin1String("CODIGO_MATERIAL"))
                    return kNovoCodigo;
                if (c == QLatin1String("CODIGO_BARRA"))
                    return QStringLiteral("CAST(:CODIGO_MATERIAL_NOVO AS VARCHAR)");
                return c;
            }));
    // Product dependents all hang on SEQUENCIAL_PRODUTO, so only their table, key, sequence and
    // copied columns differ.
    const auto doProduto = [this](const char* nome, const char* tabela, const char* chave,
                                  const char* sequencia, const QStringList& copiadas) {
        return novaConsulta(this, nome, copiaDependente(tabela, chave, sequencia, true, copiadas));
    };
    Q_InsereComposicao =
        doProduto("Q_InsereComposicao", "QUELT_VEN.COMPOSICAO", "SEQUENCIAL_COMPOSICAO",
                  "QUELT_VEN.SQ_COMPOSICAO",
                  {QStringLiteral("CODIGO_ALMOXARIFADO"),
                   QStringLiteral("SEQUENCIAL_PRODUTO_FILHO"), QStringLiteral("QUANTIDADE"),
                   QStringLiteral("BAIXA_ESTOQUE"), QStringLiteral("BONIFICADO"),
                   QStringLiteral("PERCENTUAL_FINANCEIRO"), QStringLiteral("PERCENTUAL_PESO")});
    Q_InsereComposicaoRastreabilidade =
        doProduto("Q_InsereComposicaoRastreabilidade", "QUELT_VEN.COMPOSICAO_RASTREABILIDADE",
                  "ID_COMPOSICAO_RASTREABILIDADE", "QUELT_VEN.SQ_COMPOSICAO_RASTREABILIDADE",
                  {QStringLiteral("SEQUENCIAL_PRODUTO_FILHO")});
    Q_InsereGrupoProdutos =
        doProduto("Q_InsereGrupoProdutos", "QUELT_VEN.GRUPO_PRODUTO", "ID_GRUPO_PRODUTO",
                  "QUELT_VEN.SQ_GRUPO_PRODUTO", {QStringLiteral("PRODUTO_SUBSTITUIDO")});
    Q_InsereProdutoPCP = doProduto("Q_InsereProdutoPCP", "QUELT_VEN.PRODUTO_PCP", "ID_PRODUTO_PCP",
                                   "QUELT_VEN.SQ_PRODUTO_PCP",
                                   {QStringLiteral("ID_IDIOMA"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("DESCRICAO_MINISTERIO")});
    Q_InsereComposicaoCertificado = doProduto(
        "Q_InsereComposicaoCertificado", "QUELT_VEN.COMPOSICAO_CERTIFICADO",
        "ID_COMPOSICAO_CERTIFICADO", "QUELT_VEN.SQ_COMPOSICAO_CERTIFICADO",
        {QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"), QStringLiteral("PERCENTUAL")});
    Q_InsereTabelaNutricional =
        doProduto("Q_InsereTabelaNutricional", "QUELT_VEN.TABELA_NUTRICIONAL",
                  "ID_TABELA_NUTRICIONAL", "QUELT_VEN.SQ_TABELA_NUTRICIONAL",
                  {QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"),
                   QStringLiteral("PERCENTUAL_DIARIO"), QStringLiteral("CODIGO")});
    Q_InsereProdSimilarPallet =
        doProduto("Q_InsereProdSimilarPallet", "QUELT_VEN.PRODUTO_SIMILAR_PALLET",
                  "ID_PRODUTO_SIMILAR_PALLET", "QUELT_VEN.SQ_PRODUTO_SIMILAR_PALLET",
                  {QStringLiteral("SEQUENCIAL_PRODUTO_FILHO")});
    Q_InsereCotaVendaProduto = doProduto("Q_InsereCotaVendaProduto", "QUELT_VEN.COTA_VENDA_PRODUTO",
                                         "ID_COTA_VENDA_PRODUTO", "QUELT_VEN.SQ_COTA_VENDA_PRODUTO",
                                         {QStringLiteral("ID_COTA_VENDA")});

    ui::guardedConnect(b_CodigoOrigem, &QToolButton::clicked, this,
                       [this] { b_CodigoOrigemClick(); });
    edt_CodigoOrigem->onExit = [this] { edt_CodigoOrigemExit(); };
    // F3 without modifiers opens the same search as the button and consumes the key; any other key
    // is passed on.
    edt_CodigoOrigem->onKeyDown = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
        b_CodigoOrigem->click();
        return true;
    };
    edt_NovoCodigo->onExit = [this] { edt_NovoCodigoExit(); };
    // As large as its controls need: the base's default height would leave an empty band.
    resize(sizeHint().expandedTo(QSize(width(), 0)));
}

TF_Copiar_Materiais::~TF_Copiar_Materiais() = default;

// Material gives M, and Serviço, the only other accepted kind, gives S.
QString TF_Copiar_Materiais::letraTipo() const {
    return vChamou == QLatin1String("Material") ? QStringLiteral("M") : QStringLiteral("S");
}

QString TF_Copiar_Materiais::nomeTipo() const {
    return vChamou == QLatin1String("Material") ? tr("Material") : tr("Serviço");
}

void TF_Copiar_Materiais::traduz() { setWindowTitle(tr("Copiar %1").arg(nomeTipo())); }

// The base handles the event first; on a language change the designer texts and then the kind
// title are translated again.
void TF_Copiar_Materiais::changeEvent(QEvent* event) {
    TFilter5::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !ui_) return;
    ui_->retranslateUi(clientArea());
    traduz();
}

// Ranges count as on only when the config value is set and equals 1; a null, 0 or 2 value leaves
// them off.
bool TF_Copiar_Materiais::faixaNumericaAtiva() {
    const QVariant v = database::ValorConfig(QStringLiteral("FAIXA_NUMERICA_ATIVAR"));
    return !v.isNull() && v.toDouble() == 1;
}

// Refuses unless the trimmed text holds only digits, the locale's group separator, dots and
// spaces, and the value is a whole number from aceito to kMaiorCodigo. A minus sign, a letter or a
// comma fails the text test, and a value of 12.5 fails the whole-number test. The message names
// minimo, not aceito, as the lowest code. On a refusal, focus returns to the edit and its text is
// selected before the message.
void TF_Copiar_Materiais::validaCodigo(ui::TNumEdit* edit, double minimo, double aceito) const {
    const QLocale local;
    const QString texto = edit->text().trimmed();
    bool soDigitos = true;
    for (QChar c : texto)
        if (!c.isDigit() && c != local.groupSeparator() && c != QLatin1Char('.') &&
            c != QLatin1Char(' '))
            soDigitos = false;
    const double v = edit->Value();
    if (soDigitos && v >= aceito && v <= kMaiorCodigo && v == std::floor(v)) return;
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    ui::abortWith(
        ui::MessageKind::Warning,
        tr("Código inválido: \"%1\". Informe um número inteiro de %2 a %3.")
            .arg(texto, local.toString(minimo, 'f', 0), local.toString(kMaiorCodigo, 'f', 0)));
}

// Uses a throwaway query in a savepoint, with no kind filter, so the result is true when any
// material or service already has the code.
bool TF_Copiar_Materiais::materialExiste(double codigo) const {
    db::Query q(database::kDataBase);
    q.setSql(
        QStringLiteral(" SELECT CODIGO_MATERIAL  FROM QUELT_MAT.MATERIAL  WHERE CODIGO_MATERIAL = "
                       "CAST(:CODIGO_MATERIAL AS NUMERIC) "));
    q.paramByName(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(codigo);
    q.openInSavepoint();
    return !q.isEmpty();
}

// Closed first so the new kind and code are bound before reopening; the label is cleared when no
// row matches.
void TF_Copiar_Materiais::abreDescricao() {
    Q_DescricaoMaterial->close();
    Q_DescricaoMaterial->paramByName(QStringLiteral("TIPO_MATERIAL")).setAsString(letraTipo());
    Q_DescricaoMaterial->paramByName(QStringLiteral("CODIGO_MATERIAL"))
        .setAsFloat(edt_CodigoOrigem->Value());
    Q_DescricaoMaterial->openInSavepoint();
    txt_DescricaoOrigem->setText(
        Q_DescricaoMaterial->isEmpty()
            ? QString()
            : Q_DescricaoMaterial->fieldByName(QStringLiteral("DESCRICAO")).asString());
}

// Draws sequence numbers until one is not taken, so codes typed by hand do not block the proposal.
// Both the edit and vSQ_Material then hold that number. geraNumero is cleared, so leaving the
// origin again keeps this code unless the new code has been set to zero.
void TF_Copiar_Materiais::propoeCodigo() {
    double codigo = 0;
    do {
        codigo = database::ProximaSequencia(QStringLiteral("QUELT_MAT.SQ_CODIGO_MATERIAL"));
    } while (materialExiste(codigo));
    vSQ_Material = codigo;
    edt_NovoCodigo->setValue(codigo);
    geraNumero = false;
}

// Focus moves to the origin first, so the exit run below belongs to the origin.
void TF_Copiar_Materiais::b_CodigoOrigemClick() {
    edt_CodigoOrigem->setFocus(Qt::OtherFocusReason);
    // The kind's letter is one of two fixed values, so the literals are safe here.
    const QString letra = letraTipo();
    const QString sql =
        QStringLiteral(
            "SELECT CAST(M.CODIGO_MATERIAL AS VARCHAR(10)) \"Código\" , M.NOME \"Descrição\" , "
            "M.CODIGO_UNIDADE_MEDIDA \"Unidade\" FROM QUELT_MAT.MATERIAL M WHERE M.TIPO_MATERIAL "
            "= '%1' AND M.TIPO_MATERIAL IN ('M', 'S') UNION ALL SELECT CAST(P.CODIGO_PRODUTO AS "
            "VARCHAR(10)) \"Código\" , P.DESCRICAO \"Descrição\" , P.CODIGO_UNIDADE_MEDIDA "
            "\"Unidade\" FROM QUELT_VEN.PRODUTO P WHERE COALESCE(P.TIPO,'P') = '%1' AND "
            "COALESCE(P.TIPO,'P') = 'P'")
            .arg(letra);
    // A null result means nothing was chosen and the typed origin stays. A chosen code arrives as
    // text and is turned into a number.
    const QVariant escolhido =
        framework::F_PesquisaGlobal5().Open(sql, 1, 2, 2, framework::pgWordSearch, QString());
    if (!escolhido.isNull()) edt_CodigoOrigem->setValue(escolhido.toString().toDouble());
    // Runs in both cases, so even closing the search validates and describes the current origin.
    edt_CodigoOrigemExit();
}

void TF_Copiar_Materiais::edt_CodigoOrigemExit() {
    // In both modes the origin must first be a whole number within range.
    validaCodigo(edt_CodigoOrigem, 0);
    if (!faixaNumericaAtiva()) {
        abreDescricao();
        const double origem = edt_CodigoOrigem->Value();
        // A zero origin passes here so that the untouched dialog still proposes a new code, and a
        // known origin does the same. A code is drawn only when none is shown or the last copy
        // succeeded, so a code typed by the user survives a return to the origin.
        if (!Q_DescricaoMaterial->isEmpty() || origem == 0) {
            if (edt_NovoCodigo->Value() == 0 || geraNumero) propoeCodigo();
            return;
        }
        // For an unknown origin, the label and the origin code are cleared and an information is
        // shown; the new code is left as it is.
        txt_DescricaoOrigem->clear();
        edt_CodigoOrigem->setValue(0);
        ui::showInformation(vChamou == QLatin1String("Material") ? tr("Material não cadastrado.")
                                                                 : tr("Serviço não cadastrado."),
                            tr(".:: Informação ::."));
        return;
    }
    // Number ranges: the code after the highest one of the kind's range (its start when the
    // range is still empty).
    const bool material = vChamou == QLatin1String("Material");
    // The range columns are chosen by kind and spliced into the SQL as fixed names; no user text
    // reaches them.
    const QString ini = material ? QStringLiteral("FAIXA_NUMERICA_SUPRIMENTO_INI")
                                 : QStringLiteral("FAIXA_NUMERICA_SERVICO_INI");
    const QString fim = material ? QStringLiteral("FAIXA_NUMERICA_SUPRIMENTO_FIM")
                                 : QStringLiteral("FAIXA_NUMERICA_SERVICO_FIM");
    db::Query q(database::kDataBase);
    // With a range of 1000 to 1999 and the codes 1000 to 1042 taken, the result is 1043. With no
    // code in the range, COALESCE gives its start, 1000. If 1999 is taken, the proposal is 2000,
    // which the save's range check then refuses.
    q.setSql(QStringLiteral(" select COALESCE(max(p.CODIGO_MATERIAL)+1, (select a.%1 from "
                            "quelt.config_quelt a)) as CODIGO_MATERIAL from QUELT_MAT.V_MATERIAL p "
                            "  where p.CODIGO_MATERIAL <= (select a.%2 from quelt.config_quelt a) "
                            "    and p.CODIGO_MATERIAL >= (select a.%1 from quelt.config_quelt a) ")
                 .arg(ini, fim));
    q.openInSavepoint();
    // An empty result proposes 0; geraNumero is not touched in this mode.
    const double codigo = q.isEmpty() ? 0 : q.field(0).asFloat();
    edt_NovoCodigo->setValue(codigo);
    vSQ_Material = codigo;
    // The description is shown, but unlike the other mode an unknown origin is neither cleared nor
    // reported.
    abreDescricao();
}

// Codes of 0 or less are ignored. Otherwise the exit runs under ui::guard, and the text is then
// selected so it can be typed over.
void TF_Copiar_Materiais::propoeOrigem(double codigo) {
    if (codigo <= 0) return;
    edt_CodigoOrigem->setValue(codigo);
    ui::guard([&] { edt_CodigoOrigemExit(); });
    edt_CodigoOrigem->selectAll();
}

// Enter or keypad Enter, with no other modifier, in the new-code edit starts the copy when its
// button is enabled. The key is consumed even when the button is disabled.
bool TF_Copiar_Materiais::FormKeyPress(QKeyEvent* event) {
    if (event->type() == QEvent::KeyPress && ui::isEnterKey(event) &&
        !(event->modifiers() & ~Qt::KeypadModifier) && focusWidget() == edt_NovoCodigo) {
        if (SpeedButton2->isEnabled()) SpeedButton2->click();
        return true;
    }
    return TFilter5::FormKeyPress(event);
}

// The typed new code becomes vSQ_Material only after it passes validation.
void TF_Copiar_Materiais::edt_NovoCodigoExit() {
    validaCodigo(edt_NovoCodigo, 0);
    vSQ_Material = edt_NovoCodigo->Value();
}

// Runs the numbered checks in order, and any of them can stop the copy; only after all of them
// does it copy.
void TF_Copiar_Materiais::SpeedButton2Click() {
    const QString tipo = nomeTipo();
    const bool material = vChamou == QLatin1String("Material");
    // A copy makes a new item.
    framework::ExigeDireito(framework::Direito::Incluir);
    // 1. The new code inside the kind's range.
    if (faixaNumericaAtiva()) {
        db::Query c(database::kDataBase);
        c.setSql(QStringLiteral(
            "select c.FAIXA_NUMERICA_SUPRIMENTO_INI , c.FAIXA_NUMERICA_SUPRIMENTO_FIM , "
            "c.FAIXA_NUMERICA_SERVICO_INI , c.FAIXA_NUMERICA_SERVICO_FIM from QUELT.CONFIG_QUELT "
            "c"));
        c.openInSavepoint();
        // Config columns 0 and 1 hold the material range, and columns 2 and 3 the service range,
        // in the order selected above.
        const int i = material ? 0 : 2;
        // With no config row the range is 0 to 0, so every code above zero is refused. For
        // example, a service range of 5000 to 5999 and a new code of 6000 gives the error with
        // 6000, 5000 and 5999 as plain numbers.
        const double inicio = c.isEmpty() ? 0 : c.field(i).asFloat();
        const double fim = c.isEmpty() ? 0 : c.field(i + 1).asFloat();
        const double novo = edt_NovoCodigo->Value();
        if (novo < inicio || novo > fim)
            ui::abortWith(
                ui::MessageKind::Error,
                (material ? tr("ATENÇÃO: Não é permitido gravar este Suprimento! O Código: %1 está "
                               "fora da faixa permitida %2 a %3. Verifique nos Parâmetros de "
                               "Suprimentos.")
                          : tr("ATENÇÃO: Não é permitido gravar este Serviço! O Código: %1 está "
                               "fora da faixa permitida %2 a %3. Verifique nos Parâmetros de "
                               "Suprimentos."))
                    .arg(inteiro(novo), inteiro(inicio), inteiro(fim)));
    }
    // The code being typed is read as typed: leaving it shows it anew from its value. Here only
    // what can never be a code is refused (a zero new code is the later checks' to refuse).
    for (ui::TNumEdit* e : {edt_CodigoOrigem, edt_NovoCodigo})
        if (e->hasFocus()) validaCodigo(e, e == edt_NovoCodigo ? 1 : 0, 0);
    // 2. Pending exit checks run.
    if (!leaveFocusedControl()) return;
    // Read after the exits have run, so a value they changed is the one used.
    vSQ_Material = edt_NovoCodigo->Value();
    const double origem = edt_CodigoOrigem->Value();
    const double novo = vSQ_Material;
    // 3. An origin is needed.
    if (origem == 0)
        ui::abortWith(ui::MessageKind::Information,
                      tr("Operação não realizada!") + QLatin1Char('\n') +
                          tr("Cadastro de origem deve ser informado."),
                      tr(".:: Adivertência ::."));
    // 4. The new code must be free.
    if (materialExiste(novo))
        ui::abortWith(ui::MessageKind::Error, tr("Código digitado já existe."));
    // 5. The origin must be a material or a product code.
    {
        // Sums two counts: materials whose own code is the origin, and materials whose product's
        // code is the origin. The left join counts a material once per product it has, and a
        // product with no material never counts; a total of zero means neither.
        db::Query q(database::kDataBase);
        q.setSql(QStringLiteral(
            "SELECT SUM(REGISTROS) REGISTROS FROM (SELECT COUNT(1) REGISTROS FROM "
            "QUELT_MAT.MATERIAL M LEFT JOIN QUELT_VEN.PRODUTO P ON P.CODIGO_MATERIAL = "
            "M.CODIGO_MATERIAL WHERE M.CODIGO_MATERIAL = CAST(:ORIGEM AS NUMERIC) UNION ALL "
            "SELECT COUNT(1) REGISTROS FROM QUELT_MAT.MATERIAL M LEFT JOIN QUELT_VEN.PRODUTO P ON "
            "P.CODIGO_MATERIAL = M.CODIGO_MATERIAL WHERE P.CODIGO_PRODUTO = CAST(:ORIGEM AS "
            "NUMERIC) ) X"));
        q.paramByName(QStringLiteral("ORIGEM")).setAsFloat(origem);
        q.openInSavepoint();
        if (q.isEmpty() || q.field(0).asFloat() == 0)
            ui::abortWith(ui::MessageKind::Information,
                          tr("O código de origem informado não é %1 válido.").arg(tipo));
    }
    // Both codes whole numbers that a material's code can hold, checked after the checks above
    // so that they speak first (the untouched dialog asks for the origin).
    validaCodigo(edt_CodigoOrigem, 0);
    // With minimo 1, the message for a zero new code asks for a code from 1 upwards.
    validaCodigo(edt_NovoCodigo, 1);
    // 6 to 10: one transaction; a transaction already open keeps its own work.
    ui::BusyCursor ocupado;
    // find is dereferenced without a check, so the kDataBase connection must exist.
    db::Database& db = *db::Database::find(database::kDataBase);
    // When a transaction is already open the copy runs in a savepoint. A failure then undoes only
    // the copy, and a success leaves the outer work to be committed by whoever opened it.
    const bool propria = !db.inTransaction();
    std::unique_ptr<db::Savepoint> ponto;
    try {
        if (propria)
            db.startTransaction();
        else
            ponto = std::make_unique<db::Savepoint>(db);
        copia(origem, novo);
        // Set before the commit, so the next exit from the origin draws a fresh code even though
        // the dialog still shows this one.
        geraNumero = true;
        if (propria)
            db.commit();
        else
            ponto->release();
    } catch (const std::exception& e) {
        // The rollback is skipped when no transaction is left open to undo.
        if (propria) {
            if (db.inTransaction()) db.rollback();
        } else if (ponto && ponto->active()) {
            ponto->rollback();
        }
        // Builds the cause line: a silent abort raised during the copy becomes Operação cancelada,
        // a database error goes through MensagemErro, and any other exception shows its what()
        // text.
        const bool silenciosa = dynamic_cast<const ui::SilentAbort*>(&e) != nullptr;
        // A refusal of the database (another clerk took the code first) in the user's words.
        const auto* banco = dynamic_cast<const db::DatabaseError*>(&e);
        const QString causa = silenciosa ? tr("Operação cancelada.")
                              : banco    ? database::MensagemErro(banco->text())
                                         : QString::fromUtf8(e.what());
        ui::showError(tr("Problemas ao Copiar %1").arg(tipo) + QLatin1Char('\n') + causa,
                      tr(".:: Erro ::."));
        // Rethrown silently because the error has already been shown; the success lines below run
        // only when no exception was raised.
        throw ui::SilentAbort();
    }
    // Recorded only after the commit or the savepoint release has succeeded.
    ultimoCodigoCopiado = novo;
    ultimaOrigemCopiada = origem;
    ui::showInformation(
        tr("Operação concluída com sucesso! ") + QLatin1Char('\n') +
            (material ? tr("Novo Material cadastrado.") : tr("Novo Serviço cadastrado.")),
        tr(".:: Informação ::."));
}

// Runs inside the caller's transaction or savepoint, so any exception here undoes every insert
// made so far.
void TF_Copiar_Materiais::copia(double origem, double novo) {
    // Binds the origin and the new code and returns execSql's result. That result is compared with
    // 1 for the material row and ignored for its dependents, which may copy zero rows or many.
    const auto material = [&](db::Query* q) {
        q->paramByName(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(origem);
        q->paramByName(QStringLiteral("CODIGO_MATERIAL_NOVO")).setAsFloat(novo);
        return q->execSql();
    };
    // 7. The material and its own rows. An origin that is only a product's code has no
    // material row to copy: that is no copy at all.
    if (material(Q_InsereMaterial) != 1)
        throw std::runtime_error(
            tr("O código de origem informado não é %1 válido.").arg(nomeTipo()).toStdString());
    material(Q_InsereUnidadeEquivalente);
    material(Q_InsereEstoque);
    material(Q_InsereObsMaterial);

    // 8. The billing product and what hangs from it.
    db::Query p(database::kDataBase);
    // Ordered by key, and only the first row is copied, so a material with two products gets one
    // new product, copied from the lower SEQUENCIAL_PRODUTO.
    p.setSql(
        QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM QUELT_VEN.PRODUTO WHERE CODIGO_MATERIAL = "
                       "CAST(:CODIGO_MATERIAL AS NUMERIC) ORDER BY SEQUENCIAL_PRODUTO"));
    p.paramByName(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(origem);
    p.open();
    if (!p.isEmpty()) {
        const double produto = p.field(0).asFloat();
        // The new product key is drawn on the client so that the product and all eight dependents
        // can share it.
        const double produtoNovo =
            database::ProximaSequencia(QStringLiteral("QUELT_VEN.SQ_PRODUTO"));
        Q_InsereProduto->paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsFloat(produto);
        Q_InsereProduto->paramByName(QStringLiteral("SEQUENCIAL_PRODUTO_NOVO"))
            .setAsFloat(produtoNovo);
        Q_InsereProduto->paramByName(QStringLiteral("CODIGO_MATERIAL_NOVO")).setAsFloat(novo);
        // The product statement also binds CODIGO_MATERIAL_NOVO for its code, material and
        // bar-code columns.
        Q_InsereProduto->execSql();
        // Each dependent copies the old product's rows onto the new key. SEQUENCIAL_PRODUTO_FILHO
        // is copied as it is, so copied compositions and similars still point at the same child
        // products.
        for (db::Query* q :
             {Q_InsereComposicao, Q_InsereComposicaoRastreabilidade, Q_InsereGrupoProdutos,
              Q_InsereProdutoPCP, Q_InsereComposicaoCertificado, Q_InsereTabelaNutricional,
              Q_InsereProdSimilarPallet, Q_InsereCotaVendaProduto}) {
            q->paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsFloat(produto);
            q->paramByName(QStringLiteral("SEQUENCIAL_PRODUTO_NOVO")).setAsFloat(produtoNovo);
            q->execSql();
        }
    }
    // 9. A new material goes to the integration API (services do not).
    if (vChamou == QLatin1String("Material")) EnviaProdutoWebHooks(novo);
}

// Called within the copy's transaction, before the commit, with the shared connection. An
// exception from the push undoes the copy and is shown as its cause.
void TF_Copiar_Materiais::EnviaProdutoWebHooks(double codigoNovo) {
    integration::pushCopiedMaterial(*db::Database::find(database::kDataBase), codigoNovo);
}

}  // namespace trevalto::supplies
