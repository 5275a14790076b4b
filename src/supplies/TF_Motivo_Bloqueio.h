#pragma once

#include <QString>
#include <memory>

#include "framework/Filter.h"

class QAction;
class QLabel;
class QMenu;

namespace Ui {
class TF_Motivo_Bloqueio;
}

namespace trevalto::ui {
class TNumEdit;
}

namespace trevalto::supplies {

// The reason of a block or of a release: the id of an active reason of the kind asked for
// (tipoMotivo "B" to block, "D" to release), typed or picked from the list (F3), with its
// description beside it. OK needs a reason that exists; Cancel writes nothing.
class TF_Motivo_Bloqueio : public framework::TFilter {
    Q_OBJECT
public:
    explicit TF_Motivo_Bloqueio(QWidget* parent = nullptr);
    ~TF_Motivo_Bloqueio() override;

    // "B" or "D": which reasons may be chosen. Anything else is refused.
    QString tipoMotivo() const { return tipoMotivo_; }
    void setTipoMotivo(const QString& tipo);

    // The reason chosen (0 when none).
    double idMotivo() const;

    ui::TNumEdit* edtMotivo;
    QToolButton* btnMotivo;
    QLabel* lblMotivo;
    QLabel* txtMotivo;
    QMenu* PopupMenu1;
    QAction* OK1;
    QAction* Cancela1;

    void FormShow();
    void btnMotivoClick();
    void edtMotivoExit();
    void B_OKClick() override;
    bool FormKeyPress(QKeyEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Shows the description of an active reason of the kind; a reason not found is refused
    // with a warning (and ends the operation).
    void ValidaMotivo(double id);

    std::unique_ptr<::Ui::TF_Motivo_Bloqueio> ui_;
    QString tipoMotivo_ = QStringLiteral("B");
};

}  // namespace trevalto::supplies
