// The browse's block/release and copy actions.

#include <QAction>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

#include "database/SharedRoutines.h"
#include "framework/Direitos.h"
#include "framework/GravacaoConcorrente.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ModalRunner.h"
#include "supplies/TF_Copiar_Materiais.h"
#include "supplies/TF_Motivo_Bloqueio.h"
#include "supplies/TF_Suprimentos.h"

namespace trevalto::supplies {

namespace {

// The insert copies the reason's description and type into one history row. It writes zero rows if
// the reason id is not found, or if the item's stamp differs from the one passed. IS NOT DISTINCT
// FROM makes a null stamp match a null one. FOR UPDATE keeps the material row locked until the
// transaction ends.
const char* const kSqlBloquear =
    "INSERT INTO QUELT_MAT.HISTORICO_BLOQUEIO_MATERIAL(ID_HISTORICO_BLOQUEIO_MATERIAL, "
    "CODIGO_MATERIAL, DATA, MOTIVO, TIPO, USUARIO, ID_MOTIVO_BLOQUEIO_MATERIAL) (SELECT "
    "nextval('QUELT_MAT.SQ_HISTORICO_BLOQUEIO_MATERIAL') ,CAST(:CODIGO_MATERIAL AS NUMERIC) "
    "CODIGO_MATERIAL ,LOCALTIMESTAMP(0) DATA ,M.DESCRICAO ,M.TIPO ,current_user USUARIO "
    ",M.ID_MOTIVO_BLOQUEIO_MATERIAL FROM QUELT_MAT.MOTIVO_BLOQUEIO_MATERIAL M WHERE "
    "M.ID_MOTIVO_BLOQUEIO_MATERIAL = :ID_MOTIVO_BLOQUEIO_MATERIAL"
    // only while the item is as the list read it (its change stamp), held until the end
    " AND EXISTS (SELECT 1 FROM QUELT_MAT.MATERIAL X WHERE X.CODIGO_MATERIAL = "
    "CAST(:CODIGO_MATERIAL AS NUMERIC) AND X.DATA_ALTERACAO IS NOT DISTINCT FROM "
    "CAST(:DATA_ALTERACAO AS TIMESTAMP) AND X.USUARIO_ALTERACAO IS NOT DISTINCT FROM "
    "CAST(:USUARIO_ALTERACAO AS VARCHAR) FOR UPDATE))";

// Whole-number text for codes and range ends; for example, 1234.0 gives "1234", and 12.6 rounds to
// "13".
QString inteiro(double v) { return QString::number(v, 'f', 0); }

}  // namespace

void TF_Suprimentos::ligaBloqueioECopia() {
    // The statement is set once here, so each click only binds its parameters.
    Q_Bloquear->setSql(QString::fromLatin1(kSqlBloquear));
    using ui::guardedConnect;
    guardedConnect(b_bloquear, &QToolButton::clicked, this, [this] { b_bloquearClick(); });
    guardedConnect(btnCopiar, &QToolButton::clicked, this, [this] { btnCopiarClick(); });
    // The menu entries act only while the matching button is shown and enabled, so a hidden or
    // disabled action cannot be reached from the menu.
    guardedConnect(Bloquear1, &QAction::triggered, this, [this] {
        if (!b_bloquear->isHidden() && b_bloquear->isEnabled()) b_bloquearClick();
    });
    guardedConnect(Copiar1, &QAction::triggered, this, [this] {
        if (!btnCopiar->isHidden() && btnCopiar->isEnabled()) btnCopiarClick();
    });
    setBloqueioVisivel(true);
    setCopiaVisivel(true);
}

void TF_Suprimentos::b_bloquearClick() {
    if (!Q_Material->active() || Q_Material->isEmpty()) return;
    // Q_MaterialAfterScroll runs on every way out of this method, including a cancelled dialog, an
    // abort or an exception.
    const auto fim = qScopeGuard([this] { Q_MaterialAfterScroll(); });
    // The change right is checked before the reason dialog opens.
    framework::ExigeDireito(framework::Direito::Alterar);
    // 1. A blocked item is released, any other blocked.
    const bool liberacao =
        Q_Material->fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("B");
    TF_Motivo_Bloqueio motivo(this);
    // "D" is passed for a release and "B" for a block.
    motivo.setTipoMotivo(liberacao ? QStringLiteral("D") : QStringLiteral("B"));
    // 2.
    if (ui::runModal(motivo) != QDialog::Accepted) return;
    const double codigo = Q_Material->fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    const QString item = nomeItem(
        codigo, Q_Material->fieldByName(QStringLiteral("TIPO_MATERIAL")).asString());
    // 3. A release must keep the item's code inside its kind's range.
    const QVariant ativar = database::ValorConfig(QStringLiteral("FAIXA_NUMERICA_ATIVAR"));
    // The range check applies only to releases, and only when FAIXA_NUMERICA_ATIVAR is set and
    // equals 1.
    if (liberacao && !ativar.isNull() && ativar.toDouble() == 1) {
        db::Query c(database::kDataBase);
        c.setSql(QStringLiteral(
            "select c.FAIXA_NUMERICA_SUPRIMENTO_INI , c.FAIXA_NUMERICA_SUPRIMENTO_FIM , "
            "c.FAIXA_NUMERICA_SERVICO_INI , c.FAIXA_NUMERICA_SERVICO_FIM from QUELT.CONFIG_QUELT "
            "c"));
        c.openInSavepoint();
        const QString tipo = Q_Material->fieldByName(QStringLiteral("TIPO_MATERIAL")).asString();
        const bool material = tipo == QLatin1String("M");
        if (!c.isEmpty() && (material || tipo == QLatin1String("S"))) {
            // Columns 0 and 1 are the supply range and 2 and 3 the service range, in the select's
            // order. For example, service code 5000 with range 1 to 4999 aborts with "5000 ... 1 a
            // 4999".
            const int i = material ? 0 : 2;
            const double inicio = c.field(i).asFloat(), final_ = c.field(i + 1).asFloat();
            if (codigo < inicio || codigo > final_)
                ui::abortWith(
                    ui::MessageKind::Error,
                    (material
                         ? tr("Atenção: Não é permitido desbloquear este Material! O Código: %1 "
                              "está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de "
                              "Suprimentos.")
                         : tr("Atenção: Não é permitido desbloquear este Serviço! O Código: %1 "
                              "está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de "
                              "Suprimentos."))
                        .arg(inteiro(codigo), inteiro(inicio), inteiro(final_)));
        }
    }
    // 4. The history row; the database sets the item's situation from it.
    Q_Bloquear->paramByName(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(codigo);
    Q_Bloquear->paramByName(QStringLiteral("ID_MOTIVO_BLOQUEIO_MATERIAL"))
        .setAsFloat(motivo.idMotivo());
    // The stamp is passed exactly as the list read it, null included, so the statement's
    // comparison sees what the user saw.
    const QVariant dataLida = Q_Material->fieldByName(QStringLiteral("DATA_ALTERACAO")).value();
    const QVariant usuarioLido =
        Q_Material->fieldByName(QStringLiteral("USUARIO_ALTERACAO")).value();
    Q_Bloquear->paramByName(QStringLiteral("DATA_ALTERACAO")).setValue(dataLida);
    Q_Bloquear->paramByName(QStringLiteral("USUARIO_ALTERACAO")).setValue(usuarioLido);
    int gravadas = 0;
    try {
        // An item another user's save holds is waited for a bounded time only.
        db::LockWait espera(Q_Bloquear->database());
        gravadas = Q_Bloquear->execSql();
    } catch (...) {
        // The list and form are handed to TrataGravacaoConcorrente, then the original exception
        // propagates unchanged.
        framework::TrataGravacaoConcorrente(*Q_Material, this);
        throw;
    }
    // Zero rows means either the stamp no longer matched or the reason was not found. The stamp is
    // read again to tell the two apart.
    if (gravadas != 1) {
        // Someone else changed (or blocked, or released) the item after the list was read:
        // nothing is written, and the list shows the item as it is now.
        db::Query agora(database::kDataBase);
        agora.setSql(
            QStringLiteral("SELECT usuario_alteracao, data_alteracao FROM quelt_mat.material WHERE "
                           "codigo_material = :codigo"));
        agora.paramByName(QStringLiteral("codigo")).setAsFloat(codigo);
        agora.open();
        const bool excluido = agora.isEmpty();
        // If the item is gone or its user or time changed, the stamp caused the refusal. If both
        // still match, the missing reason did, and the warning below is shown.
        if (excluido || agora.field(0).value() != usuarioLido ||
            agora.field(1).asDateTime() != dataLida.toDateTime()) {
            const QString texto =
                excluido ? tr("Este item foi excluído por outro usuário depois que a lista foi "
                              "lida. Nada foi gravado.")
                         : tr("Este item foi alterado por %1 em %2, depois que a lista foi lida. "
                              "Nada foi gravado: a lista mostra agora o item como está gravado.")
                               .arg(agora.field(0).asString(),
                                    agora.field(1).asDateTime().toString(
                                        QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            // The list is reopened before the warning, so the user sees the stored item behind the
            // message.
            ReabreMantendoPosicao();
            ui::abortWith(ui::MessageKind::Warning, texto);
        }
        ui::abortWith(
            ui::MessageKind::Warning,
            TF_Motivo_Bloqueio::tr("Atenção! Motivo não localizado. Por favor verifique!"));
    }
    // 5.
    ReabreMantendoPosicao();
    // For example, "Material 1234 bloqueado." or "Serviço 77 desbloqueado.", using the kind the
    // list read for the item.
    mostraStatus(liberacao ? tr("%1 desbloqueado.").arg(item) : tr("%1 bloqueado.").arg(item));
}

void TF_Suprimentos::btnCopiarClick() {
    // The include right is required before the copy dialog opens; the kind passed follows
    // RadioButton1.
    framework::ExigeDireito(framework::Direito::Incluir);
    TF_Copiar_Materiais copia(
        this, RadioButton1->isChecked() ? QStringLiteral("Material") : QStringLiteral("Serviço"));
    // The selected item is the origin the clerk most likely means.
    if (Q_Material->active() && !Q_Material->isEmpty())
        copia.propoeOrigem(Q_Material->fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    ui::runModal(copia);
    // A last code of 0 means nothing was copied, and then no status is shown.
    if (copia.ultimoCodigoCopiado == 0) return;
    // The last copy in the status line (the list shows it at the next search).
    mostraStatus(tr("%1 copiado de %2.")
                     .arg(nomeItem(copia.ultimoCodigoCopiado, tipoMaterial()),
                          QString::number(copia.ultimaOrigemCopiada, 'f', 0)));
}

}  // namespace trevalto::supplies
