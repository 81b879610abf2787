#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"

#include "platform/rtl/StrUtils.h"

#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"

namespace escrita {

TLancamentoOnlineEmpImobF200MGR* TLancamentoOnlineEmpImobF200MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TLancamentoOnlineEmpImobF200MGR>(
      prOwner, LigacaoTabela("QNAB_EMPRESAS_TLAN", prCad, true, false, "", "TBLancamentoOnlineF200"));
}

TLancamentoOnlineEmpImobF200PgtoMGR* TLancamentoOnlineEmpImobF200PgtoMGR::CreateMgr(TComponent* prOwner,
                                                                                   bool prCad) {
  return CriaMgrTabela<TLancamentoOnlineEmpImobF200PgtoMGR>(
      prOwner, LigacaoTabela("QNAB_EMPRESAS_TLAN", prCad, true, false, "", "TBLancamentoOnlineF200PGTO"));
}

void TLancamentoOnlineEmpImobF200MGR::SetContabilizacao(int prTipo) { FN("BDCONTABILIZACAO").SetAsInteger(prTipo); }

int TLancamentoOnlineEmpImobF200MGR::GetContabilizacao() {
  TField& f = FN("BDCONTABILIZACAO");
  return f.IsNull() ? 0 : f.AsInteger();
}

TQNAB_EMPRESAS_TLCC* TQNAB_EMPRESAS_TLCC::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TQNAB_EMPRESAS_TLCC>(
      prOwner, LigacaoTabela("QNAB_EMPRESAS_TLANCC", prCad, true, false, "", "TBQNAB_EMPRESAS_TLCC"));
}

TDAOFactory* GetQNAB_EMPRESAS_TLCCDe(TComponent* prItemContab) {
  if (auto* d = dynamic_cast<TLancamentoEmpreendimentosImobDBMGR*>(prItemContab)) return d->GetQNAB_EMPRESAS_TLCC();
  return nullptr;
}

char GetLadosCCPagamento(const TConf_Online_Lista& prConta) {
  const bool wDeb = prConta.wDebitoPgto >= 1;
  const bool wCred = prConta.wCreditoPgto >= 1;
  if (wDeb == wCred) return 'T';
  return wCred ? 'C' : 'D';
}

int TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::SetDadosCC(const TConf_Online_Lista& prConta, bool prIsContabComAdquirentes,
                                                  Currency prVlrTotRecPar, TContabilizacaoMGR* prContab) {
  if (FValidando || !FCC) return 0;
  FCC->SetChaveLanOnline(FChaveLan);
  FCC->SetBDChave(FChave);
  FCC->SetBDOrdem(FOrdemPgto);
  return FCC->ADDOnlineCC('C', prContab, GetQNAB_EMPRESAS_TLCCDe(Owner()), prVlrTotRecPar, FCodEmpSCP,
                          prIsContabComAdquirentes, GetLadosCCPagamento(prConta));
}

}  // namespace escrita
