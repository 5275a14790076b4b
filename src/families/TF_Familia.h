#pragma once

#include <QVariant>
#include <memory>

#include "framework/TF_EntryGrid2.h"
#include "platform/db/Query.h"

namespace Ui {
class TF_Familia;
}

namespace trevalto::ui {
class DataSource;
class DBGrid;
}  // namespace trevalto::ui

namespace trevalto::families {

class TF_Familia_Detalhe;

// The family browse ("Famílias"): the material families with the names of their defaults, the
// record actions through the family editor, the listing. Its query Q_Familia is also the record
// the editor edits; the rules of that record (defaults of a new family, the mandatory defaults,
// the push mark) are its handlers.
//
// The material editor uses it without showing it, to have an incomplete family completed:
//     TF_Familia familia(this);
//     familia.ValidarAbrirModoEdicao(codigo);
class TF_Familia : public framework::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Familia(QWidget* parent = nullptr);
    ~TF_Familia() override;

    db::Query* Q_Familia;
    db::UpdateSql Upd_Familia;
    ui::DataSource* DS_Familia;
    ui::DBGrid* DBGrid1;
    TF_Familia_Detalhe* detalhe = nullptr;

    // When the family lacks any of the defaults a new material needs (identification, brand,
    // unit, warehouse, EFD type, line, ICMS group, volume species), opens its editor in the
    // completion mode on "Informações Iniciais". A family that does not exist, or has them
    // all, opens nothing. Errors inside are swallowed: the caller goes on. Returns whether the
    // editor was opened.
    bool ValidarAbrirModoEdicao(const QVariant& codigoFamilia);

    // --- handlers ---------------------------------------------------------------------------
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    void Q_FamiliaAfterInsert(db::Query& q);
    void Q_FamiliaBeforePost(db::Query& q);

protected:
    void changeEvent(QEvent* event) override;

private:
    void defineColunas();
    std::unique_ptr<Ui::TF_Familia> ui;
};

}  // namespace trevalto::families
