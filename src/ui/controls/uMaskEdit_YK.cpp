#include "ui/controls/uMaskEdit_YK.h"

#include "core/uClasses_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- TMaskEdit_Padrao_YK

void TMaskEdit_Padrao_YK::pInconsistencia(const std::string& prMensagem) {
  if (!prMensagem.empty()) DlgInfOk(prMensagem);
  FInconsistencia = true;
}

void TMaskEdit_Padrao_YK::KeyDown(uint16_t& prKey, TShiftState prShift) {
  FTeclouEsc = prKey == VK_ESCAPE;
  FTeclouShiftTab = prKey == VK_TAB && prShift.Contains(ssShift);
  FTeclouSetaParaCima = prKey == VK_UP;
  TMaskEdit::KeyDown(prKey, prShift);
}

void TMaskEdit_Padrao_YK::Change() {
  FInconsistencia = false;
  FTeclouEsc = FTeclouShiftTab = FTeclouSetaParaCima = false;
  TMaskEdit::Change();
}

int LarguraDaMascara(const TMaskEdit& prEdit) {
  if (!prEdit.IsMasked()) return prEdit.Width();
  return TComboBox_Padrao_KVT::Largura(static_cast<int>(prEdit.EditText().size()), 8);
}

void TMaskEdit_Padrao_YK::AjustaWidthMask() { SetWidth(LarguraDaMascara(*this)); }

// ---- TMaskEdit_YK

namespace uMaskEdit_YK_ {

bool EhChave(TTypeMask_YK prTipo) { return prTipo == tmChaveNFe || prTipo == tmChaveCTe || prTipo == tmChaveNF3e; }

const char* NomeDaChave(TTypeMask_YK prTipo) {
  switch (prTipo) {
    case tmChaveNFe: return "NF-e";
    case tmChaveCTe: return "CT-e";
    default: return "^NF3-e";
  }
}

}  // namespace uMaskEdit_YK_

using namespace uMaskEdit_YK_;

void TMaskEdit_YK::SetTipoMascara(TTypeMask_YK prTipo) {
  FTipoMascara = prTipo;
  switch (prTipo) {
    case tmSituacaoTributariaProd:
      SetEditMask("9/99;1; ");
      SetMaxLength(4);
      break;
    case tmNum_DI_DIFPapel:
      SetEditMask("99/9999999-9;1; ");
      SetMaxLength(10);
      break;
    case tmChaveNFe:
    case tmChaveCTe:
    case tmChaveNF3e:
      SetEditMask(">99-9999-aa.aaa.aaa/aaaa-99-99-999-999.999.999-999.999.999-9;1; ");
      SetMaxLength(prTipo == tmChaveNFe ? 64 : 54);
      break;
    case tmAutoInfracaoOco95GIAMG:
      SetEditMask("99.999999999.9; ");
      SetMaxLength(16);
      break;
    default:
      return;
  }
  AjustaWidthMask();
  if (EhChave(prTipo) || prTipo == tmAutoInfracaoOco95GIAMG) SetWidth(Width() + 22);
}

void TMaskEdit_YK::DoEnter() {
  TMaskEdit_Padrao_YK::DoEnter();
  if (FTipoMascara != tmChaveNFe && FTipoMascara != tmChaveCTe) return;
  if (!FChaveNFE) return;
  for (const std::string* p : {&FChaveNFE->GetSiglaUF(), &FChaveNFE->GetRefEmis(), &FChaveNFE->GetCNPJ(),
                               &FChaveNFE->GetModelo(), &FChaveNFE->GetSerie(), &FChaveNFE->GetNumDoc()})
    if (*p == "#") return;
  const std::string wPrefixo = FChaveNFE->GetPrefixoChaveNFe();
  const TTypeMask_YK wTipo = FTipoMascara;
  SetEditMask("");
  SetText(wPrefixo);
  SetTipoMascara(wTipo);
  SetSelStart(FChaveNFE->GetNumDoc().size() == 6 ? 49 : 46);
}

void TMaskEdit_YK::ValidarCampo() {
  SetInconsistente(false);
  if (SaidaSemValidacao() || !IsMasked()) return;
  const std::string wValor = Trim(TiraTodosSinais(Text()));
  const size_t n = wValor.size();
  if (EhChave(FTipoMascara)) {
    if ((n > 0 && !TChaveNFE::ValidarChaveNFE(wValor)) || (n == 0 && !AceitaVazio()))
      pInconsistencia(std::string("Chave ") + NomeDaChave(FTipoMascara) + " inválida!");
    return;
  }
  const size_t wMascara = Trim(TiraTodosSinais(EditMask())).size();
  if (!AceitaVazio() && n > 0 && n + 3 < wMascara)
    pInconsistencia("o campo deve ser preenchido conforme a máscara!");
}

void TMaskEdit_YK::DoExit() {
  ValidarCampo();
  if (GetInconsistente()) return;
  TMaskEdit_Padrao_YK::DoExit();
  if (LowerCase(ClassName()) == "tmaskedit_yk" && OnExitGrid) OnExitGrid(this, true);
}

void TMaskEdit_YK::KeyDown(uint16_t& prKey, TShiftState prShift) {
  TMaskEdit_Padrao_YK::KeyDown(prKey, prShift);
  if (LowerCase(ClassName()) == "tmaskedit_yk" && OnKeyDownGrid) OnKeyDownGrid(this, prKey, prShift);
}

// ---- TMaskEdit_YK_UF

void TMaskEdit_YK_UF::SetTipoMascara(TTypeMask_YK_UF prTipo) {
  FTipoMascara = prTipo;
  if (prTipo != tmRegistroDeEsportacaoSP) return;
  SetEditMask("##/#############;1; ");
  SetWidth(TComboBox_Padrao_KVT::Largura(16, 6));
}

}  // namespace escrita
