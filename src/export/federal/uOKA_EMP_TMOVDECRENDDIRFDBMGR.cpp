#include "export/federal/uOKA_EMP_TMOVDECRENDDIRFDBMGR.h"

#include <cstdio>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uOKA_EMP_TMOVDECRENDDIRFDBMGR_ {

std::string Coluna(const char* prPrefixo, int prMes) {
  if (prMes < 1 || prMes > 12) throw Exception("Mês inválido: " + std::to_string(prMes) + ".");
  char w[16];
  std::snprintf(w, sizeof w, "%s%02d", prPrefixo, prMes);
  return w;
}

const Currency cNaoInformado = Currency(-1);

}  // namespace uOKA_EMP_TMOVDECRENDDIRFDBMGR_

using namespace uOKA_EMP_TMOVDECRENDDIRFDBMGR_;

Currency TOKA_EMP_TMOVDECRENDDIRF::GetREND(int prMes) { return FieldByName(Coluna("BDREND", prMes)).AsCurrency(); }
void TOKA_EMP_TMOVDECRENDDIRF::SetREND(int prMes, Currency prValor) {
  FieldByName(Coluna("BDREND", prMes)).SetAsCurrency(prValor);
}
Currency TOKA_EMP_TMOVDECRENDDIRF::GetIMP(int prMes) { return FieldByName(Coluna("BDIMP", prMes)).AsCurrency(); }
void TOKA_EMP_TMOVDECRENDDIRF::SetIMP(int prMes, Currency prValor) {
  FieldByName(Coluna("BDIMP", prMes)).SetAsCurrency(prValor);
}

TOKA_EMP_TMOVDECRENDDIRFMGR* TOKA_EMP_TMOVDECRENDDIRFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVDECRENDDIRFMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVDECRENDDIRF", prCad, false, false, "", "tbOKA_EMP_TMOVDECRENDDIRF"));
}

TOKA_EMP_TMOVDECRENDDIRFMGR* TOKA_EMP_TMOVDECRENDDIRFMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_EMP_TMOVDECRENDDIRF", prCad, false, false, "", "tbOKA_EMP_TMOVDECRENDDIRF");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVDECRENDDIRFMGR>(prOwner, w);
}

int TOKA_EMP_TMOVDECRENDDIRFMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient w;
  // The server answers the highest key of the block.
  return w.GetChave("OKA_EMP_TMOVDECRENDDIRF", prCodEmp, prChave, prQtdChave) - prQtdChave + 1;
}

void TOKA_EMP_TMOVDECRENDDIRFMGR::GetConsulta(const TTextoSQL& prWhere) {
  if (prWhere.Vazio()) throw Exception("Consulta das declarações de rendimentos sem condição.");
  TTextoSQL w(" SELECT A.*, B.BDCODNATRENDDESC, C.BDTITULO FROM OKA_EMP_TMOVDECRENDDIRF A  "
              " LEFT OUTER JOIN OKA_BASE_TNATREND B ON (B.BDCODNATREND = A.BDNATREND)"
              " LEFT OUTER JOIN OKA_REINF_TIPO_EVT C ON (C.BDCODTIPO = B.BDCODTIPO) where ");
  w << prWhere;
  CommandText(w.Texto(), eaOpen);
}

void TOKA_EMP_TMOVDECRENDDIRFMGR::GetConsulta() { CommandText("SELECT * FROM OKA_EMP_TMOVDECRENDDIRF", eaOpen); }

TImportacaoLancamentoCartaoCreditoDirf::TImportacaoLancamentoCartaoCreditoDirf(TComponent*) { InicializaVariaveis(); }

void TImportacaoLancamentoCartaoCreditoDirf::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FAnoLay = FCodRecLay = FCodTerLay = -1;
  for (int i = 0; i < 12; ++i) FRendLay[i] = FImpLay[i] = cNaoInformado;
}

void TImportacaoLancamentoCartaoCreditoDirf::SetRegistro() {
  FDaoLan->Append();
  if (FCodEmpLay >= 0) FDaoLan->SetCODEMP(FCodEmpLay);
  if (FChaveLay >= 0) FDaoLan->SetCHAVE(FChaveLay);
  if (FAnoLay >= 0) FDaoLan->SetANO(FAnoLay);
  if (FCodRecLay >= 0) FDaoLan->SetCODREC(FCodRecLay);
  if (FCodTerLay >= 0) FDaoLan->SetCODTER(FCodTerLay);
  for (int m = 1; m <= 12; ++m)
    if (FRendLay[m - 1] > cNaoInformado) FDaoLan->SetREND(m, FRendLay[m - 1]);
  for (int m = 1; m <= 12; ++m)
    if (FImpLay[m - 1] > cNaoInformado) FDaoLan->SetIMP(m, FImpLay[m - 1]);
  FDaoLan->Post();
}

}  // namespace escrita
