#pragma once
// Item lines of service entries (OKA_EMP_TMOVSERITENS), dataset "tbMovimentoServicoItens".

#include "entries/items/uLancamentoItemPadraoDB.h"

namespace escrita {

class TLancamentoItemServico : public TLancamentoItemPadraoMGR {
  KVT_CLASS(TLancamentoItemServico, TLancamentoItemPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemPadraoMGR)

  KVT_COLUNA_INTEGER(CODREC)
  KVT_COLUNA_CURRENCY(BCISSSER)
  KVT_COLUNA_CURRENCY(ALIQREDBCISSSER)
  KVT_COLUNA_CURRENCY(ALIQREDISSSER)
  KVT_COLUNA_CURRENCY(VLRISSSER)
  KVT_COLUNA_CURRENCY(ISENTASISSSER)
  KVT_COLUNA_CURRENCY(OUTRASISSSER)
  KVT_COLUNA_CURRENCY(BCIRSER)
  KVT_COLUNA_CURRENCY(ALIQIRSER)
  KVT_COLUNA_CURRENCY(VLRIRSER)
  KVT_COLUNA_CURRENCY(ACREDEDUIRSER)
  KVT_COLUNA_CURRENCY(ACRECFINSER)
  KVT_COLUNA_INTEGER(CODATVM)  // municipal activity
  KVT_COLUNA_INTEGER(ORDEMNATOPSER)
  KVT_COLUNA_CURRENCY(VLROUTRASRET)
  KVT_COLUNA_NOMES(INTEGER, GetNatRendPIS, SetNatRendPIS, "BDNATRENDPIS")
  KVT_COLUNA_NOMES(INTEGER, GetNatRendCOFINS, SetNatRendCOFINS, "BDNATRENDCOFINS")
  KVT_COLUNA_NOMES(INTEGER, GetNatRendCSLL, SetNatRendCSLL, "BDNATRENDCSLL")
  KVT_COLUNA_NOMES(INTEGER, GetNatRendIRRF, SetNatRendIRRF, "BDNATRENDIRRF")
};

class TLancamentoItemServicoMGR : public TLancamentoItemServico {
  KVT_CLASS(TLancamentoItemServicoMGR, TLancamentoItemServico)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemServico)

  // Positions of the import's on-line accounting rows in FListaDAOOnLine.
  static constexpr int cOnlineLancamentos = 0;  // postings (QNAB_EMPRESAS_TLAN)
  static constexpr int cOnlineVinculos = 1;     // posting links (TOL_OKA_EMP_TMOVSER)
  static constexpr int cOnlineUpdateConta = 2;  // account updates (TOL_UPDATE_CONTA)

  // Table OKA_EMP_TMOVSERITENS, dataset "tbMovimentoServicoItens"; tpIntegracao with prIntegracao,
  // else tpTable. In import mode the on-line list holds the managers of the postings, their links
  // and the account updates, at the positions above.
  static TLancamentoItemServicoMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // The remembered answer to "Há nota de serviço com valor de (Base de ISS + isentas + outras)
  // diferente do valor contábil! Deseja importar?": 0 not asked yet, 6 yes, 7 no.
  void SetImportaNotaVlrContabDif_ISS(int prResposta) { FImportaNotaVlrContabDif_ISS = prResposta; }
  int GetImportaNotaVlrContabDif_ISS() const { return FImportaNotaVlrContabDif_ISS; }

  // Removes from the on-line list the postings of one service entry (its staged key): for every
  // posting link of that company and entry key, its account updates (BDCHAVELAN = the link's
  // BDCHAVE), then its postings (BDCHAVE = the link's BDCHAVE), then the link itself.
  void ExcluiLancOnline(int prEmpresa, int prChave);

  bool Inicializa() override;

private:
  int FImportaNotaVlrContabDif_ISS = 0;
};

}  // namespace escrita
