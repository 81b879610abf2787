#include "entries/taxes/uOKA_EMP_TMOVPADRAOMVA.h"

#include <vector>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVPADRAOMVA_ {

double GMVA(double prValor) { return TNumeric_KVT::GetArredonda(prValor, 2); }
// The value of an edit (0 without one).
double ValorMVA(TEdit_Numerico_Padrao_KVT* prEdit) { return prEdit ? prEdit->GetValor() : 0; }
void PoeMVA(TEdit_Numerico_Padrao_KVT* prEdit, double prValor) {
  if (prEdit) prEdit->SetVale(Currency(prValor));
}

template <class T>
T* CriaMVAPMPF(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao, const std::string& prDataSet,
               const std::string& prTabela, const std::string& prOrdem) {
  const TTypePost wPost = prMemory ? tpMemory : (prIntegracao ? tpIntegracao : tpTable);
  return TDAOFactory::CriaDAO<T>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", prDataSet, prTabela,
                                 0, wPost, prMemory ? prOrdem : "");
}

}  // namespace uOKA_EMP_TMOVPADRAOMVA_

using namespace uOKA_EMP_TMOVPADRAOMVA_;

// ---- MVA rows ----------------------------------------------------------------------------------------

TOKA_EMP_TMOVPADRAOMVAMGR::~TOKA_EMP_TMOVPADRAOMVAMGR() { LimpaEditsMVA(); }

void TOKA_EMP_TMOVPADRAOMVAMGR::LimpaEditsMVA() {
  FEditOrdemMVA = FEditRegEsp = nullptr;
  FEditTotMer = FEditTotFrete = FEditVlrMerc = FEditOutDesp = FEditVlrIPI = FEditVlrFreteRat = FEditPercMargLucro =
      FEditPercImpDest = FEditVlrImpDest = FEditAliqInterna = FEditPercRedBC = FEditBCRetencao = FEditVlrImpRet =
          FEditGuiaRecolhida = FEditVlrImpRec = FEditVlrContab = nullptr;
}

bool TOKA_EMP_TMOVPADRAOMVAMGR::Inicializa() {
  TOKA_EMP_TMOVPADRAOMVA::Inicializa();
  LimpaEditsMVA();
  FVlrFrete = Currency(0);
  FNameForm.clear();
  return true;
}

void TOKA_EMP_TMOVPADRAOMVAMGR::Show() {
  TPackagesUtil::CarregaFormParamsObj(FNameForm, Owner(), {TObjetoTela(this)});
}

Currency TOKA_EMP_TMOVPADRAOMVAMGR::GetSomaValorMercadoria() {
  Currency w;
  for (First(); !Eof(); Next()) w += GetVLRMERC() + GetVLRIPI() + GetOUTDESP();
  return Currency(GMVA(w.ToDouble()));
}

void TOKA_EMP_TMOVPADRAOMVAMGR::OnCalcVlrFretRat() {
  const double wTotMer = ValorMVA(FEditTotMer);
  if (wTotMer <= 0) {
    PoeMVA(FEditVlrFreteRat, 0);
    return;
  }
  const double wItem = ValorMVA(FEditVlrMerc) + ValorMVA(FEditOutDesp) + ValorMVA(FEditVlrIPI);
  PoeMVA(FEditVlrFreteRat, GMVA(wItem / wTotMer * ValorMVA(FEditTotFrete)));
}

void TOKA_EMP_TMOVPADRAOMVAMGR::OnCalcBCRetencao() {
  const double wBase =
      ValorMVA(FEditVlrMerc) + ValorMVA(FEditOutDesp) + ValorMVA(FEditVlrIPI) + ValorMVA(FEditVlrFreteRat);
  PoeMVA(FEditBCRetencao, GMVA(wBase * (1 + ValorMVA(FEditPercMargLucro) / 100.0) *
                               (1 - ValorMVA(FEditPercRedBC) / 100.0)));
}

void TOKA_EMP_TMOVPADRAOMVAMGR::OnCalcVlrImpDest() {
  PoeMVA(FEditVlrImpDest, GMVA(ValorMVA(FEditVlrMerc) * ValorMVA(FEditPercImpDest) / 100.0));
}

void TOKA_EMP_TMOVPADRAOMVAMGR::OnCalcVlrImpRet() {
  PoeMVA(FEditVlrImpRet,
         GMVA(ValorMVA(FEditBCRetencao) * ValorMVA(FEditAliqInterna) / 100.0) - ValorMVA(FEditVlrImpDest));
}

void TOKA_EMP_TMOVPADRAOMVAMGR::OnCalcVlrImpRec() {
  const double wRet = ValorMVA(FEditVlrImpRet);
  if (wRet > 0) PoeMVA(FEditVlrImpRec, wRet - ValorMVA(FEditGuiaRecolhida));
}

bool TOKA_EMP_TMOVPADRAOMVAMGR::OnVlrMercExit() {
  if (GMVA(ValorMVA(FEditVlrMerc)) > GMVA(ValorMVA(FEditTotMer))) {
    DlgWarOk("Valor da mercadoria maior que o total da mercadoria para rateio!");
    if (FEditVlrMerc) FEditVlrMerc->SetFocus();
    return false;
  }
  return true;
}

TOKA_EMP_TMOVENTMVAMGR* TOKA_EMP_TMOVENTMVAMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                          bool prIntegracao) {
  return CriaMVAPMPF<TOKA_EMP_TMOVENTMVAMGR>(prOwner, prCad, prMemory, prIntegracao, "TBOKA_EMP_TMOVENTMVA",
                                             "OKA_EMP_TMOVENTMVA", "BDORDEMMVA");
}

bool TOKA_EMP_TMOVENTMVAMGR::Inicializa() {
  TOKA_EMP_TMOVENTMVA::Inicializa();
  FEditPercFEM = FEditVlrFEM = FEditBaseST = FEditVALNTRIBST = nullptr;
  FNameForm = "TfrLancamentoMVA";
  return true;
}

void TOKA_EMP_TMOVENTMVAMGR::Show() {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TOKA_EMP_TMOVENTMVA::Show();
}

void TOKA_EMP_TMOVENTMVAMGR::OnCalcVlrFEM() {
  PoeMVA(FEditVlrFEM, GMVA(ValorMVA(FEditBCRetencao) * ValorMVA(FEditPercFEM) / 100.0));
}

// ---- MVA rows of Santa Catarina --------------------------------------------------------------------------

TOKA_EMP_TMOVMVASCMGR::~TOKA_EMP_TMOVMVASCMGR() { FDAOC195 = nullptr; }

TOKA_EMP_TMOVMVASCMGR* TOKA_EMP_TMOVMVASCMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory) {
  return CriaMVAPMPF<TOKA_EMP_TMOVMVASCMGR>(prOwner, prCad, prMemory, false, "tbOKA_EMP_TMOVMVASC",
                                            "OKA_EMP_TMOVMVASC", "BDORDEMMVA");
}

TOKA_EMP_TMOVMVASCMGR* TOKA_EMP_TMOVMVASCMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TOKA_EMP_TMOVMVASCMGR>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta",
                                                     "tbOKA_EMP_TMOVMVASC", "OKA_EMP_TMOVMVASC", 0, tpFirst0, "");
}

bool TOKA_EMP_TMOVMVASCMGR::Inicializa() { return TOKA_EMP_TMOVMVASC::Inicializa(); }

int TOKA_EMP_TMOVMVASCMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  TYKMetodosClient w(&Conexao());
  return w.GetChave_OKA_EMP_TMOVMVASC(prCodEmp, prChave, prQtd);
}

void TOKA_EMP_TMOVMVASCMGR::Show(TDAOFactory* prDAOProdutos) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoMVASC", Owner(), {TObjetoTela(this), TObjetoTela(prDAOProdutos)});
}

void TOKA_EMP_TMOVMVASCMGR::GerarAutomaticoC195C197() {
  if (!FDAOC195 || RecordCount() == 0) return;
  if (FDataEntrada.Value < EncodeDate(2023, 1, 1).Value) return;
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  std::vector<antecipacao_c195::TLinhaAjusteAntecipacao> wLinhas;
  const int wRec = GetRecNo();
  for (First(); !Eof(); Next())
    if (GetCODEMP() == wEmp && GetCHAVE() == wChave && GetCODPROD() != 0)
      wLinhas.push_back({GetCODEMP(), GetCHAVE(), GetICMS().ToDouble(), GetICMSNR().ToDouble(), GetCODPROD(),
                         GetALIQINT().ToDouble()});
  if (wRec > 0) SetRecNo(wRec);
  if (wLinhas.empty()) return;
  antecipacao_c195::GeraC195C197Tipo(FDAOC195, FCodigoAjuste, wEmp, wChave, wLinhas, 161,
                                     FDAOC195->GetChaveObsMVA(IntToStr(wEmp)));
}

// ---- PMPF rows ---------------------------------------------------------------------------------------

TOKA_EMP_TMOVPADRAOPMPFMGR::~TOKA_EMP_TMOVPADRAOPMPFMGR() { LimpaEditsPMPF(); }

void TOKA_EMP_TMOVPADRAOPMPFMGR::LimpaEditsPMPF() {
  FEditOrdemPMPF = nullptr;
  FEditVlrTotalProd = FEditAliqImpDest = FEditVlrImpDest = FEditQtdProd = FEditPMPFUnid = FEditAliqInterna =
      FEditRedBC = FEditBCRetencao = FEditVlrImpRet = FEditVlrContab = nullptr;
}

bool TOKA_EMP_TMOVPADRAOPMPFMGR::Inicializa() {
  TOKA_EMP_TMOVPADRAOPMPF::Inicializa();
  LimpaEditsPMPF();
  FNameForm.clear();
  return true;
}

void TOKA_EMP_TMOVPADRAOPMPFMGR::Show() {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj(FNameForm, Owner(), {TObjetoTela(this)});
}

Currency TOKA_EMP_TMOVPADRAOPMPFMGR::GetSomaValorProduto() {
  Currency w;
  for (First(); !Eof(); Next()) w += GetVLRTOTALPROD();
  return Currency(GMVA(w.ToDouble()));
}

void TOKA_EMP_TMOVPADRAOPMPFMGR::OnCalcBCRetencao() {
  PoeMVA(FEditBCRetencao,
         GMVA(ValorMVA(FEditQtdProd) * ValorMVA(FEditPMPFUnid) * (1 - ValorMVA(FEditRedBC) / 100.0)));
}

void TOKA_EMP_TMOVPADRAOPMPFMGR::OnCalcVlrImpDest() {
  PoeMVA(FEditVlrImpDest, GMVA(ValorMVA(FEditVlrTotalProd) * ValorMVA(FEditAliqImpDest) / 100.0));
}

void TOKA_EMP_TMOVPADRAOPMPFMGR::OnCalcVlrImpRet() {
  PoeMVA(FEditVlrImpRet,
         GMVA(ValorMVA(FEditBCRetencao) * ValorMVA(FEditAliqInterna) / 100.0 - ValorMVA(FEditVlrImpDest)));
}

TOKA_EMP_TMOVENTPMPFMGR* TOKA_EMP_TMOVENTPMPFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                            bool prIntegracao) {
  return CriaMVAPMPF<TOKA_EMP_TMOVENTPMPFMGR>(prOwner, prCad, prMemory, prIntegracao, "TBOKA_EMP_TMOVENTPMPF",
                                              "OKA_EMP_TMOVENTPMPF", "BDORDEMPMPF");
}

bool TOKA_EMP_TMOVENTPMPFMGR::Inicializa() {
  TOKA_EMP_TMOVENTPMPF::Inicializa();
  FEditAliqFEM = FEditVlrFEM = FEditBASEST = FEditVALNTRIBST = nullptr;
  FNameForm = "TfrLancamentoPMPF";
  return true;
}

void TOKA_EMP_TMOVENTPMPFMGR::OnCalcVlrFEM() {
  PoeMVA(FEditVlrFEM, GMVA(ValorMVA(FEditBCRetencao) * ValorMVA(FEditAliqFEM) / 100.0));
}

void TOKA_EMP_TMOVENTPMPFMGR::SetValoresTela() {
  if (!FEditBASEST || !FEditVALNTRIBST || !FEditBASEST->Enabled() || !FEditVALNTRIBST->Enabled()) return;
  Currency wBase, wRet;
  for (First(); !Eof(); Next()) {
    wBase += GetBCRETENCAO();
    wRet += GetVLRIMPRET();
  }
  FEditBASEST->SetVale(wBase);
  FEditVALNTRIBST->SetVale(wRet);
}

}  // namespace escrita
