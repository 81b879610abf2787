#pragma once
// Base screens of the complementary-data detail screens opened by the Show of a complementary-data
// manager (DadosComplementaresPadrao.h). A host screen derives from one of them, places its field
// controls on pnCadastro_Padrao_Filho and binds them to the manager's edit links.
//
// - TfrDadosComplementaresPadrao: the fields panel and the tool buttons spConfirmar, spExcluir and
//   spLimpaCampos (which empties the fields); Enter moves to the next field.
// - TfrDadosComplementaresPadraoYK: keeps the first object of its list as its data manager when it
//   is a TDadosComplementaresPadraoMGR; confirm calls the manager's Confirmar and closes; delete
//   calls its Excluir and empties the fields when a row was deleted; Enter on a field of the panel
//   that no further field of the screen follows confirms (except on the screens that enter data over
//   several steps).
// - TfrDadosComplementaresPadraoSped: the owner screen is disabled while it is shown.

#include <cstdint>
#include <vector>

#include "platform/kvt/PackagesUtil.h"
#include "platform/vcl/Forms.h"

namespace escrita {

class TButton;
class TPanel;
class TDadosComplementaresPadraoMGR;

class TfrDadosComplementaresPadrao : public TForm {
  KVT_CLASS(TfrDadosComplementaresPadrao, TForm)
  explicit TfrDadosComplementaresPadrao(TComponent* prOwner);

  // The objects the screen was opened with (TPackagesUtil::CarregaFormParamsObj).
  virtual void SetListaObj(const std::vector<TObjetoTela>& prLista) { FListaObj = prLista; }
  const std::vector<TObjetoTela>& GetListaObj() const { return FListaObj; }

  // Fires OnKeyDown, then FormKeyDown (the screen sees the keys of its controls first).
  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

  TPanel* pnCadastro_Padrao_Filho = nullptr;
  TButton* spConfirmar = nullptr;
  TButton* spExcluir = nullptr;
  TButton* spLimpaCampos = nullptr;

protected:
  virtual void spConfirmarClick(TComponent*) {}
  virtual void spExluirClick(TComponent*) {}
  // Empties the edits, lists and check boxes of the fields panel.
  virtual void spLimpaCamposClick(TComponent*);
  // Enter moves the focus to the next field that can take it.
  virtual void FormKeyDown(uint16_t& prKey, TShiftState prShift);

  // The input controls of the screen in tab sequence (placement order, containers depth first).
  std::vector<TWinControl*> ControlesEmOrdem() const;
  static bool ControleDeEntrada(const TControl* prControle);

private:
  std::vector<TObjetoTela> FListaObj;
};

class TfrDadosComplementaresPadraoYK : public TfrDadosComplementaresPadrao {
  KVT_CLASS(TfrDadosComplementaresPadraoYK, TfrDadosComplementaresPadrao)
  explicit TfrDadosComplementaresPadraoYK(TComponent* prOwner) : TfrDadosComplementaresPadrao(prOwner) {}
  ~TfrDadosComplementaresPadraoYK() override;

  void SetListaObj(const std::vector<TObjetoTela>& prLista) override;
  // The data manager (nullptr when the screen was not opened by one); not owned.
  TDadosComplementaresPadraoMGR* GetDadosComplementares() const { return FDadosComplementares; }

  // Enter never confirms while set.
  bool IgnoreKeyDownConfirmar = false;

protected:
  void spConfirmarClick(TComponent* prSender) override;
  void spExluirClick(TComponent* prSender) override;
  void FormKeyDown(uint16_t& prKey, TShiftState prShift) override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  void SetDadosComplementares(TDadosComplementaresPadraoMGR* prDados);
  // The active control lies on the fields panel (directly or on a container placed on it) and no
  // input control of the screen after it can take the focus.
  bool UltimoCampoDoPainel() const;

  TDadosComplementaresPadraoMGR* FDadosComplementares = nullptr;
};

class TfrDadosComplementaresPadraoSped : public TfrDadosComplementaresPadraoYK {
  KVT_CLASS(TfrDadosComplementaresPadraoSped, TfrDadosComplementaresPadraoYK)
  using TfrDadosComplementaresPadraoYK::TfrDadosComplementaresPadraoYK;

protected:
  // The owner screen is disabled while this one is shown, and enabled again when it closes.
  void FormShow(TComponent* prSender) override;
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;
};

}  // namespace escrita
