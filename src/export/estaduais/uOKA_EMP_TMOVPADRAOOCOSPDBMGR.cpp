#include "export/estaduais/uOKA_EMP_TMOVPADRAOOCOSPDBMGR.h"

#include "platform/vcl/StdCtrls.h"

namespace escrita {

// ---- occurrence code of an entry

TOKA_EMP_TMOVPADRAOOCOSPMGR::~TOKA_EMP_TMOVPADRAOOCOSPMGR() {
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FCODLISOCOGIASPMGR = nullptr;
}

bool TOKA_EMP_TMOVPADRAOOCOSPMGR::Inicializa() {
  TOKA_EMP_TMOVPADRAOOCOSP::Inicializa();
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FCODLISOCOGIASPMGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVPADRAOOCOSPMGR::SetDados() {
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO) Append();
  SetCODEMP(GetInteiroEdit(FCODEMPMGR, 0));
  SetCHAVE(GetInteiroEdit(FCHAVEMGR, 0));
  SetORDEM(GetInteiroEdit(FORDEMMGR, 0));
  SetCODLISOCOGIASP(GetInteiroEdit(FCODLISOCOGIASPMGR, 0));
}

void TOKA_EMP_TMOVPADRAOOCOSPMGR::CarregarDados() {
  if (IsEmpty()) return;
  SetValorEdit(FCODLISOCOGIASPMGR, GetCODLISOCOGIASP());
}

void TOKA_EMP_TMOVPADRAOOCOSPMGR::Show(TComponent* prSender) {
  TDadosComplementaresPadraoMGR::Show(prSender);
  CarregarDados();
}

void TOKA_EMP_TMOVPADRAOOCOSPMGR::Confirmar() { TDadosComplementaresPadraoMGR::Confirmar(); }

TOKA_EMP_TMOVENTOCOSPMGR* TOKA_EMP_TMOVENTOCOSPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTOCOSPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTOCOSP", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVENTOCOSP"));
}

void TOKA_EMP_TMOVENTOCOSPMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrLancamentoEntOcorrenciasSP");
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TOKA_EMP_TMOVPADRAOOCOSPMGR::Show(prSender);
}

TOKA_EMP_TMOVSAIOCOSPMGR* TOKA_EMP_TMOVSAIOCOSPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAIOCOSPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIOCOSP", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVSAIOCOSP"));
}

void TOKA_EMP_TMOVSAIOCOSPMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrLancamentoSaiOcorrenciasSP");
  TOKA_EMP_TMOVPADRAOOCOSPMGR::Show(prSender);
}

// ---- export registration of an outgoing entry

TOKA_EMP_TMOVSAIEXPSPMGR::~TOKA_EMP_TMOVSAIEXPSPMGR() {
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FREGEXPORTACAOMGR = nullptr;
}

TOKA_EMP_TMOVSAIEXPSPMGR* TOKA_EMP_TMOVSAIEXPSPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAIEXPSPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIEXPSP", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVSAIEXPSP"));
}

bool TOKA_EMP_TMOVSAIEXPSPMGR::Inicializa() {
  TOKA_EMP_TMOVSAIEXPSP::Inicializa();
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FREGEXPORTACAOMGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVSAIEXPSPMGR::SetDados() {
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO) Append();
  SetCODEMP(GetInteiroEdit(FCODEMPMGR, 0));
  SetCHAVE(GetInteiroEdit(FCHAVEMGR, 0));
  SetORDEM(GetInteiroEdit(FORDEMMGR, 0));
  SetREGEXPORTACAO(FREGEXPORTACAOMGR ? FREGEXPORTACAOMGR->Text() : std::string());
}

void TOKA_EMP_TMOVSAIEXPSPMGR::CarregarDados() {
  if (IsEmpty()) return;
  SetTextoEdit(FREGEXPORTACAOMGR, GetREGEXPORTACAO());
}

void TOKA_EMP_TMOVSAIEXPSPMGR::Show(TComponent* prSender) {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrLancamentoRegistroExportacaoSai");
  TDadosComplementaresPadraoMGR::Show(prSender);
  CarregarDados();
}

void TOKA_EMP_TMOVSAIEXPSPMGR::Confirmar() { TDadosComplementaresPadraoMGR::Confirmar(); }

}  // namespace escrita
