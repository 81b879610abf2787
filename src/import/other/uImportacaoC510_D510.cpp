#include "import/other/uImportacaoC510_D510.h"

#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TImportacaoC510_D510::~TImportacaoC510_D510() {
  FOKA_EMP_TC510 = nullptr;
  FOKA_EMP_TD510 = nullptr;
}

void TImportacaoC510_D510::InicializaVariaveis() {
  CodEmpLay = ChaveLay = OrdemLay = OrdemProLay = CodClaEnetelLay = IndRecLay = -1;
  ModeloNota = "#";
}

bool TImportacaoC510_D510::SetRegistro() {
  const int wModelo = StrToIntDef(Trim(ModeloNota), -1);
  TOKA_EMP_TC510_D510MGR* D = nullptr;
  if (wModelo == 6) D = FOKA_EMP_TC510;
  else if (wModelo == 21 || wModelo == 22) D = FOKA_EMP_TD510;
  if (!D) return false;
  D->Append();
  if (CodEmpLay != -1) D->FN("BDCODEMP").SetAsInteger(CodEmpLay);
  if (ChaveLay != -1) D->FN("BDCHAVE").SetAsInteger(ChaveLay);
  if (OrdemLay != -1) D->FN("BDORDEM").SetAsInteger(OrdemLay);
  if (OrdemProLay != -1) D->FN("BDORDEMPRO").SetAsInteger(OrdemProLay);
  if (IndRecLay != -1) D->SetINDREC(IndRecLay);
  if (CodClaEnetelLay != -1) D->SetCODCLAENETEL(Variant(CodClaEnetelLay));
  if (D->GetHugeFileForTpIntegracao())
    if (TField* s = D->FindField("BDSESSAO")) s->SetAsInteger(D->GetSessaoImp());
  if (CodEmpLay == -1 || ChaveLay == -1 || OrdemLay == -1 || OrdemProLay == -1) {
    D->Cancel();
    return false;
  }
  D->Post();
  return true;
}

}  // namespace escrita
