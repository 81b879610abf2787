#include "entries/accounting/uLancamentoOnlineDBMGR.h"

#include <map>

#include "platform/kvt/dao/ContabilizacaoMGR.h"

namespace escrita {

std::vector<int> ReservaChavesLancamentosEncenados(TDAOFactory& prLancamentos, TContabilizacaoMGR& prContab) {
  prLancamentos.SetIndexFieldNamesProperty("");
  std::map<int, int> wQtd;
  for (prLancamentos.First(); !prLancamentos.Eof(); prLancamentos.Next())
    ++wQtd[TDAOFactory::CampoInteiro(&prLancamentos, "BDCODEMP")];
  std::map<int, int> wProxima;
  for (const auto& [wEmp, n] : wQtd) wProxima[wEmp] = prContab.GetChaveLancamento(wEmp, n, false);
  std::vector<int> wNovas;
  for (prLancamentos.First(); !prLancamentos.Eof(); prLancamentos.Next())
    wNovas.push_back(wProxima[TDAOFactory::CampoInteiro(&prLancamentos, "BDCODEMP")]++);
  return wNovas;
}

namespace {

// Posting and link managers stage their rows (import sessions), each kind under its own dataset.
TLigacaoTabela LancamentoOnlineDBMGR_Ligacao(const char* prTabela, bool prCad, bool prIntegracao,
                                             const std::string& prDataSet) {
  return LigacaoTabela(prTabela, prCad, prIntegracao, false, "", prDataSet);
}

}  // namespace

TLancamentoOnlineEntradaMGR* TLancamentoOnlineEntradaMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TLancamentoOnlineEntradaMGR>(
      prOwner, LancamentoOnlineDBMGR_Ligacao("QNAB_EMPRESAS_TLAN", prCad, true, "TBLancamentoOnlineENT"));
}

TLancamentoOnlineSaidaMGR* TLancamentoOnlineSaidaMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TLancamentoOnlineSaidaMGR>(
      prOwner, LancamentoOnlineDBMGR_Ligacao("QNAB_EMPRESAS_TLAN", prCad, true, "TBLancamentoOnlineSAI"));
}

TLancamentoOnlineServicoMGR* TLancamentoOnlineServicoMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TLancamentoOnlineServicoMGR>(
      prOwner, LancamentoOnlineDBMGR_Ligacao("QNAB_EMPRESAS_TLAN", prCad, true, "TBLancamentoOnlineSER"));
}

#define ESCRITA_CRIA_VINCULO_BAIXA(Classe, Tabela)                                                    \
  Classe* Classe::CreateMgr(TComponent* prOwner, bool prCad) {                                        \
    return CriaMgrTabela<Classe>(prOwner, LancamentoOnlineDBMGR_Ligacao(Tabela, prCad, true, "TB" Tabela)); \
  }

ESCRITA_CRIA_VINCULO_BAIXA(TTOL_OKA_EMP_TMOVENTPARPGTOMGR, "TOL_OKA_EMP_TMOVENTPARPGTO")
ESCRITA_CRIA_VINCULO_BAIXA(TTOL_OKA_EMP_TMOVSAIPARPGTOMGR, "TOL_OKA_EMP_TMOVSAIPARPGTO")
ESCRITA_CRIA_VINCULO_BAIXA(TTOL_OKA_EMP_TMOVSERPARPGTOMGR, "TOL_OKA_EMP_TMOVSERPARPGTO")
ESCRITA_CRIA_VINCULO_BAIXA(TTOL_OKA_EMP_TMOVDEMDOCPARPGTOMGR, "TOL_OKA_EMP_TMOVF100PARPGTO")

#undef ESCRITA_CRIA_VINCULO_BAIXA

TTOL_OKA_EMP_TREDZVARCFOPMGR* TTOL_OKA_EMP_TREDZVARCFOPMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                     bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TREDZVARCFOPMGR>(
      prOwner, LancamentoOnlineDBMGR_Ligacao("TOL_OKA_EMP_TREDZVARCFOP", prCad, prIntegracao,
                                             "TBTOL_OKA_EMP_TREDZVARCFOP"));
}

TTOL_OKA_EMP_TMOVOPIMOB_F200MGR* TTOL_OKA_EMP_TMOVOPIMOB_F200MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                           bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVOPIMOB_F200MGR>(
      prOwner, LancamentoOnlineDBMGR_Ligacao("TOL_OKA_EMP_TMOVOPIMOB_F200", prCad, prIntegracao,
                                             "tbTOL_OKA_EMP_TMOVOPIMOB_F200"));
}

}  // namespace escrita
