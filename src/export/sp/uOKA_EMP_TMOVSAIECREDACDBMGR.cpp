#include "export/sp/uOKA_EMP_TMOVSAIECREDACDBMGR.h"

#include <memory>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TOKA_EMP_TMOVSAIECREDACMGR::~TOKA_EMP_TMOVSAIECREDACMGR() { LimpaControles(); }

TOKA_EMP_TMOVSAIECREDACMGR* TOKA_EMP_TMOVSAIECREDACMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAIECREDACMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIECREDAC", prCad, false, false, "", "tbOKA_EMP_TMOVSAIECREDAC"));
}

bool TOKA_EMP_TMOVSAIECREDACMGR::GetLancaECredac(TComponent* prOwner, int prCodEmp, int prRef) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(prOwner));
  // The parameter row in force at the reference: the latest one not after it.
  TTextoSQL s("SELECT P.BDCREDAC FROM VW_OKA_BASE_TEMPPARESTSP P WHERE P.BDCODEMP = ");
  s << prCodEmp << " AND P.BDREFEMP = (SELECT MAX(X.BDREFEMP) FROM VW_OKA_BASE_TEMPPARESTSP X WHERE X.BDCODEMP = "
    << prCodEmp << " AND X.BDREFEMP <= " << prRef << ")";
  w->CommandText(s.Texto());
  return !w->IsEmpty() && !w->FN("BDCREDAC").IsNull() && w->FN("BDCREDAC").AsBoolean();
}

void TOKA_EMP_TMOVSAIECREDACMGR::LimpaControles() {
  FVLRSAI = FVLRIVA = FVLRCREDEST = FALIQPCM = FVLRCREDGER = FVLRCREDOUT = FALIQCREDOUT = FVLRICMSOUT = nullptr;
  FValorICMS = FValorContabil = nullptr;
  FCREDACU = nullptr;
  FCODENQLEGAL = FCHAVEENT = FCODEMP = FCHAVE = FORDEM = nullptr;
  FDataEmissao = nullptr;
  FDaoMOVPRO = nullptr;
}

bool TOKA_EMP_TMOVSAIECREDACMGR::Inicializa() {
  TOKA_EMP_TMOVSAIECREDAC::Inicializa();
  LimpaControles();
  return true;
}

namespace uOKA_EMP_TMOVSAIECREDACDBMGR_ {
Currency ValorEdit(const TEdit_Numerico_Padrao_KVT* prEdit) { return prEdit ? prEdit->GetValorCurr() : Currency(); }
void MostraValor(TEdit_Numerico_Padrao_KVT* prEdit, Currency prValor) {
  if (prEdit) prEdit->SetVale(prValor);
}
}  // namespace uOKA_EMP_TMOVSAIECREDACDBMGR_

double TOKA_EMP_TMOVSAIECREDACMGR::TaxaCreditoOutorgado(int prProduto) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL s("SELECT BDCREDOUT FROM TCADPRO_VINC WHERE BDCODPROD = ");
  s.Literal(std::to_string(prProduto)) << " AND BDCODEMP = " << GetInteiroEdit(FCODEMP, 0);
  w->CommandText(s.Texto());
  return w->IsEmpty() || w->FN("BDCREDOUT").IsNull() ? 0.0 : w->FN("BDCREDOUT").AsFloat();
}

Currency TOKA_EMP_TMOVSAIECREDACMGR::GetCalculaVLRICMSOUT() {
  Currency wSoma;
  bool wConta = false;
  if (FDaoMOVPRO)
    for (FDaoMOVPRO->First(); !FDaoMOVPRO->Eof(); FDaoMOVPRO->Next())
      if (TaxaCreditoOutorgado(FDaoMOVPRO->GetCODPROD()) > 0) {
        wSoma += FDaoMOVPRO->GetVLRICMS();
        wConta = true;
      }
  return wConta ? wSoma : uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FValorICMS);
}

Currency TOKA_EMP_TMOVSAIECREDACMGR::GetCalculaALIQCREDOUT() {
  const Currency wIcms = uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRICMSOUT);
  if (!(wIcms > Currency())) return Currency();
  Currency wPonderada;
  if (FDaoMOVPRO)
    for (FDaoMOVPRO->First(); !FDaoMOVPRO->Eof(); FDaoMOVPRO->Next()) {
      const double t = TaxaCreditoOutorgado(FDaoMOVPRO->GetCODPROD());
      if (t > 0) wPonderada += Currency(t / 100.0) * FDaoMOVPRO->GetVLRICMS();
    }
  return wPonderada / wIcms * Currency(100);
}

Currency TOKA_EMP_TMOVSAIECREDACMGR::GetCalculaVLRCREDOUT() {
  return uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRICMSOUT) * uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FALIQCREDOUT) / Currency(100);
}

Currency TOKA_EMP_TMOVSAIECREDACMGR::GetCalculaVLRCREDEST() {
  const Currency w = uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRSAI) / (uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRIVA) + Currency(1)) * uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FALIQPCM) / Currency(100);
  return w < Currency() ? Currency() : w;
}

Currency TOKA_EMP_TMOVSAIECREDACMGR::GetCalculaVLRCREDGER() {
  const Currency w = uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRCREDEST) + uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRCREDOUT) - uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FValorICMS);
  return w < Currency() ? Currency() : w;
}

void TOKA_EMP_TMOVSAIECREDACMGR::CarregarDados() {
  if (IsEmpty()) return;
  uOKA_EMP_TMOVSAIECREDACDBMGR_::MostraValor(FVLRSAI, GetVLRSAI() == Currency() ? uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FValorContabil) : GetVLRSAI());
  if (GetVLRICMSOUT() > Currency()) uOKA_EMP_TMOVSAIECREDACDBMGR_::MostraValor(FVLRICMSOUT, GetVLRICMSOUT());
  if (GetALIQCREDOUT() > Currency()) uOKA_EMP_TMOVSAIECREDACDBMGR_::MostraValor(FALIQCREDOUT, GetALIQCREDOUT());
  if (FCREDACU) FCREDACU->SetChecked(!FN("BDCREDACU").IsNull() && GetCREDACU());
  const int wEnq = static_cast<int>(GetCODENQLEGAL().AsInt64Def());
  if (wEnq > 0 && FCODENQLEGAL) {
    SetValorEdit(FCODENQLEGAL, wEnq);
    SearchEdit(FCODENQLEGAL);
  }
  uOKA_EMP_TMOVSAIECREDACDBMGR_::MostraValor(FVLRIVA, GetVLRIVA());
  uOKA_EMP_TMOVSAIECREDACDBMGR_::MostraValor(FVLRCREDEST, GetVLRCREDEST());
  uOKA_EMP_TMOVSAIECREDACDBMGR_::MostraValor(FALIQPCM, GetALIQPCM());
  uOKA_EMP_TMOVSAIECREDACDBMGR_::MostraValor(FVLRCREDGER, GetVLRCREDGER());
  const int wEnt = static_cast<int>(GetCHAVEENT().AsInt64Def());
  if (wEnt > 0 && FCHAVEENT) {
    SetValorEdit(FCHAVEENT, wEnt);
    SearchEdit(FCHAVEENT);
  }
  uOKA_EMP_TMOVSAIECREDACDBMGR_::MostraValor(FVLRCREDOUT, GetCalculaVLRCREDOUT());
}

void TOKA_EMP_TMOVSAIECREDACMGR::SetDados() {
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO) Append();
  SetCODEMP(GetInteiroEdit(FCODEMP, 0));
  SetCHAVE(GetInteiroEdit(FCHAVE, 0));
  SetORDEM(GetInteiroEdit(FORDEM, 0));
  SetVLRSAI(uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRSAI));
  SetVLRICMSOUT(uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRICMSOUT));
  SetALIQCREDOUT(uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FALIQCREDOUT));
  SetCREDACU(FCREDACU && FCREDACU->Checked());
  SetVLRIVA(uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRIVA));
  SetVLRCREDEST(uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRCREDEST));
  SetALIQPCM(uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FALIQPCM));
  SetVLRCREDGER(uOKA_EMP_TMOVSAIECREDACDBMGR_::ValorEdit(FVLRCREDGER));
  const int wEnq = GetInteiroEdit(FCODENQLEGAL, 0);
  SetCODENQLEGAL(wEnq > 0 ? Variant(wEnq) : Variant::Null());
  const int wEnt = GetInteiroEdit(FCHAVEENT, 0);
  SetCHAVEENT(wEnt > 0 ? Variant(wEnt) : Variant::Null());
}

void TOKA_EMP_TMOVSAIECREDACMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosECredacMovSai");
  TDadosComplementaresPadraoMGR::Show(prSender);
  CarregarDados();
}

void TOKA_EMP_TMOVSAIECREDACMGR::Confirmar() { TDadosComplementaresPadraoMGR::Confirmar(); }

}  // namespace escrita
