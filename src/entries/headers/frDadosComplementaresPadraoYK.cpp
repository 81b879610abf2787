#include "entries/headers/frDadosComplementaresPadraoYK.h"

#include <algorithm>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace {

void Ordena(const TWinControl* prContainer, std::vector<TWinControl*>& prLista) {
  for (int i = 0; i < prContainer->ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(prContainer->Controls(i));
    if (!w) continue;
    prLista.push_back(w);
    Ordena(w, prLista);
  }
}

void Limpa(TWinControl* prContainer) {
  for (int i = 0; i < prContainer->ControlCount(); ++i) {
    TControl* w = prContainer->Controls(i);
    if (auto* wEdit = dynamic_cast<TCustomEdit*>(w))
      wEdit->Clear();
    else if (auto* wCombo = dynamic_cast<TComboBox*>(w))
      wCombo->SetItemIndex(-1);
    else if (auto* wCheck = dynamic_cast<TCheckBox*>(w))
      wCheck->SetChecked(false);
    if (auto* wContainer = dynamic_cast<TWinControl*>(w)) Limpa(wContainer);
  }
}

// Screens that take Enter as a step of their own entry, never as a confirmation.
bool TelaSemConfirmacaoPorEnter(std::string_view prClasse) {
  const std::string w = UpperCase(prClasse);
  return w == "TFRDADOSSPEDD400_RESUMOMOVIMENTODIARIO" || w == "TFRDADOSSPEDC177" ||
         w == "TFRREPLICAACOESPLANOTROCA";
}

}  // namespace

// ---- TfrDadosComplementaresPadrao ---------------------------------------------------------------

TfrDadosComplementaresPadrao::TfrDadosComplementaresPadrao(TComponent* prOwner) : TForm(prOwner) {
  SetKeyPreview(true);
  pnCadastro_Padrao_Filho = new TPanel(this);
  pnCadastro_Padrao_Filho->SetName("pnCadastro_Padrao_Filho");
  pnCadastro_Padrao_Filho->SetParent(this);
  auto wBotao = [this](const char* prNome) {
    auto* w = new TButton(this);
    w->SetName(prNome);
    w->SetParent(this);
    return w;
  };
  spConfirmar = wBotao("spConfirmar");
  spExcluir = wBotao("spExcluir");
  spLimpaCampos = wBotao("spLimpaCampos");
  spConfirmar->OnClick = [this](TComponent* prSender) { spConfirmarClick(prSender); };
  spExcluir->OnClick = [this](TComponent* prSender) { spExluirClick(prSender); };
  spLimpaCampos->OnClick = [this](TComponent* prSender) { spLimpaCamposClick(prSender); };
}

void TfrDadosComplementaresPadrao::KeyDown(uint16_t& prKey, TShiftState prShift) {
  TForm::KeyDown(prKey, prShift);
  if (prKey != 0) FormKeyDown(prKey, prShift);
}

void TfrDadosComplementaresPadrao::spLimpaCamposClick(TComponent*) { Limpa(pnCadastro_Padrao_Filho); }

bool TfrDadosComplementaresPadrao::ControleDeEntrada(const TControl* prControle) {
  for (const char* wClasse : {"TCustomEdit", "TComboBox", "TCheckBox", "TRadioGroup", "TRadioButton", "TGroupBox"})
    if (prControle->InheritsFrom(wClasse)) return true;
  return false;
}

std::vector<TWinControl*> TfrDadosComplementaresPadrao::ControlesEmOrdem() const {
  std::vector<TWinControl*> w;
  Ordena(this, w);
  return w;
}

void TfrDadosComplementaresPadrao::FormKeyDown(uint16_t& prKey, TShiftState) {
  if (prKey != VK_RETURN) return;
  TWinControl* wAtivo = ActiveControl();
  if (!wAtivo) return;
  auto wOrdem = ControlesEmOrdem();
  auto wIt = std::find(wOrdem.begin(), wOrdem.end(), wAtivo);
  if (wIt == wOrdem.end()) return;
  for (++wIt; wIt != wOrdem.end(); ++wIt)
    if (ControleDeEntrada(*wIt) && (*wIt)->CanFocus()) {
      (*wIt)->SetFocus();
      prKey = 0;
      return;
    }
}

// ---- TfrDadosComplementaresPadraoYK -----------------------------------------------------------

TfrDadosComplementaresPadraoYK::~TfrDadosComplementaresPadraoYK() { SetDadosComplementares(nullptr); }

void TfrDadosComplementaresPadraoYK::SetDadosComplementares(TDadosComplementaresPadraoMGR* prDados) {
  // The manager belongs to whoever opened the screen: if it goes first, the screen forgets it.
  TrocaReferencia(this, FDadosComplementares, prDados);
}

void TfrDadosComplementaresPadraoYK::Notification(TComponent* prComponent, TOperation prOperation) {
  TfrDadosComplementaresPadrao::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDadosComplementares) FDadosComplementares = nullptr;
}

void TfrDadosComplementaresPadraoYK::SetListaObj(const std::vector<TObjetoTela>& prLista) {
  TfrDadosComplementaresPadrao::SetListaObj(prLista);
  if (prLista.empty()) return;
  if (auto* wDados = dynamic_cast<TDadosComplementaresPadraoMGR*>(prLista.front().FComponente))
    SetDadosComplementares(wDados);
}

void TfrDadosComplementaresPadraoYK::spConfirmarClick(TComponent*) {
  if (!FDadosComplementares) return;
  FDadosComplementares->Confirmar();
  if (Modal()) SetModalResult(mrOk);
  Close();
}

void TfrDadosComplementaresPadraoYK::spExluirClick(TComponent*) {
  if (FDadosComplementares && FDadosComplementares->Excluir()) spLimpaCampos->Click();
}

bool TfrDadosComplementaresPadraoYK::UltimoCampoDoPainel() const {
  TWinControl* wAtivo = ActiveControl();
  if (!wAtivo) return false;
  // A field of the panel: placed on it, or on a container placed on it.
  TWinControl* wPai = wAtivo->Parent();
  if (!wPai || (wPai != pnCadastro_Padrao_Filho && wPai->Parent() != pnCadastro_Padrao_Filho)) return false;
  // The last one when no input control of the whole screen after it can take the focus.
  auto wOrdem = ControlesEmOrdem();
  auto wIt = std::find(wOrdem.begin(), wOrdem.end(), wAtivo);
  if (wIt == wOrdem.end()) return false;
  for (++wIt; wIt != wOrdem.end(); ++wIt)
    if (ControleDeEntrada(*wIt) && (*wIt)->CanFocus()) return false;
  return true;
}

void TfrDadosComplementaresPadraoYK::FormKeyDown(uint16_t& prKey, TShiftState prShift) {
  bool wConfirma = prKey == VK_RETURN && !IgnoreKeyDownConfirmar && !TelaSemConfirmacaoPorEnter(ClassName()) &&
                   UltimoCampoDoPainel();
  TfrDadosComplementaresPadrao::FormKeyDown(prKey, prShift);
  if (wConfirma) spConfirmar->Click();
}

// ---- TfrDadosComplementaresPadraoSped ---------------------------------------------------------

void TfrDadosComplementaresPadraoSped::FormShow(TComponent* prSender) {
  TfrDadosComplementaresPadraoYK::FormShow(prSender);
  if (auto* wDono = dynamic_cast<TControl*>(Owner())) wDono->SetEnabled(false);
}

void TfrDadosComplementaresPadraoSped::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrDadosComplementaresPadraoYK::FormClose(prSender, prAction);
  if (auto* wDono = dynamic_cast<TControl*>(Owner())) wDono->SetEnabled(true);
}

}  // namespace escrita
