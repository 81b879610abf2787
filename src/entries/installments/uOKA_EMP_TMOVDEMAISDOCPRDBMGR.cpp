#include "entries/installments/uOKA_EMP_TMOVDEMAISDOCPRDBMGR.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TOKA_EMP_TMOVDEMAISDOCPRMGR* TOKA_EMP_TMOVDEMAISDOCPRMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVDEMAISDOCPRMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVDEMAISDOCPR", prCad, false, false, "", "tbOKA_EMP_TMOVDEMAISDOCPR"));
}

bool TOKA_EMP_TMOVDEMAISDOCPRMGR::Inicializa() {
  FTipDoc_MGR = nullptr;
  TOKA_EMP_TMOVPRMGR::Inicializa();
  return true;
}

void TOKA_EMP_TMOVDEMAISDOCPRMGR::SetDados() {
  EditaOuIncluiLinha();
  if (getEditCODEMP()) SetCODEMP(GetInteiroEdit(getEditCODEMP()));
  if (getEditCHAVE()) SetCHAVE(GetInteiroEdit(getEditCHAVE(), 0));
  if (FCODIMOVRUR_MGR) SetCODIMOVRUR(GetInteiroEdit(FCODIMOVRUR_MGR));
  if (FTIPMOV_MGR) SetTIPMOV(FTIPMOV_MGR->ItemIndex());
  // Only a code above 0 replaces the account: an emptied edit keeps the stored one.
  if (FCTACOR_MGR && GetInteiroEdit(FCTACOR_MGR) > 0) SetCTACOR(GetInteiroEdit(FCTACOR_MGR));
  if (FCODTER_MGR) SetCODTER(GetInteiroEdit(FCODTER_MGR));
  if (FTipDoc_MGR) SetTIPDOC(FTipDoc_MGR->ItemIndex());
  if (FTIPLAN_MGR) SetTIPLAN(FTIPLAN_MGR->ItemIndex());
}

void TOKA_EMP_TMOVDEMAISDOCPRMGR::CarregarDados() {
  TOKA_EMP_TMOVPRMGR::CarregarDados();
  if (!IsEmpty() && FTipDoc_MGR) FTipDoc_MGR->SetItemIndex(GetTIPDOC());
}

void TOKA_EMP_TMOVDEMAISDOCPRMGR::ExcluiLancamento(int prCodEmp, int prChave) {
  TTextoSQL wExiste("SELECT * FROM OKA_EMP_TMOVDEMAISDOCPR WHERE BDCODEMP = ");
  wExiste << prCodEmp << " AND BDCHAVE = " << prChave;
  if (Conexao().ConsultaSQL(wExiste.Texto()).empty()) return;
  TTextoSQL w("DELETE FROM OKA_EMP_TMOVDEMAISDOCPR WHERE BDCODEMP = ");
  w << prCodEmp << " AND BDCHAVE = " << prChave;
  Conexao().ExecSQL(w.Texto());
}

bool TOKA_EMP_TMOVDEMAISDOCPRMGR::VerificaContaPR(int prCodContaOnline, int prCodPgto, int prCodTipoDoc,
                                                  int prIndOpe, int prCodPlanoContas, int prReferencia) {
  // A document type not posted to accounting.
  TTextoSQL wTipo("select BDNAOCONTABILIZA from OKA_BASE_TCADTIPODEMDOC where BDCODTIPODOC = ");
  wTipo << prCodTipoDoc;
  const Variant wNao = Conexao().ValorSQL(wTipo.Texto());
  if (!wNao.IsNull() && SameText(Trim(wNao.AsString()), "TRUE")) return false;
  std::string wFormula;
  switch (prCodPgto) {
    case 0: wFormula = prIndOpe == 1 ? "DEMDOCVOPAQUIOPE" : "DEMDOCVOPRECOPE"; break;
    case 2: wFormula = prIndOpe == 1 ? "DEMDOCOOPAQUIOPE" : "DEMDOCOOPRECOPE"; break;
    default: return false;  // a term payment never moves the producer's cash or bank
  }
  TConf_Online_Lista wConfig;
  if (!ProcuraContaOnline(Conexao(), prCodContaOnline, wFormula + "(" + std::to_string(prCodTipoDoc) + ")",
                          prReferencia, wConfig))
    return false;
  const int wConta = prIndOpe == 1 ? wConfig.wCreditoProv : wConfig.wDebitoProv;
  if (wConta <= 0) return false;
  TTextoSQL wPlano("SELECT BDCTACAIXAPR, BDCTABANCOPR FROM PLANOS_TPLA WHERE BDCODPLAPADRAO = ");
  wPlano << prCodPlanoContas << " AND BDCODTPLA = " << wConta;
  const auto wContas = Conexao().ConsultaSQL(wPlano.Texto());
  if (wContas.empty()) return false;
  auto wVerdade = [](const Variant& v) { return !v.IsNull() && SameText(Trim(v.AsString()), "TRUE"); };
  return wVerdade(wContas[0][0]) ? true : wVerdade(wContas[0][1]);
}

}  // namespace escrita
