#pragma once
// Revenue entries of financial institutions, the source of block I of the EFD Contribuições: the
// entry (OKA_EMP_TMOVFINI100, I100), its details of revenue and exclusions (OKA_EMP_TMOVFIN_I200,
// I200) and the sub-details of a detail (OKA_EMP_TMOVFIN_I300, I300), each with the processes it
// cites. The entry's key and the detail's order come from the server; the managers also give the
// re-accounting run the statements that carry a change of the chart of accounts into the details.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {
class TEdit_Codigo_Search_YK;
class TGORT_BASE_TINTCONFCONTASONLINEMGR;
class TInconsistencias_KVT;
}

namespace escrita::contribuicoes {

class TOKA_EMP_TMOVFINI199MGR;
class TOKA_EMP_TMOVFINI299MGR;
class TOKA_EMP_TMOVFINI399MGR;
class TOKA_EMP_TMOVFINISTATUSMGR;

// The entries a consultation lists: companies (none: every company) and references RefIni to RefFim
// (0: no bound), written by the program.
struct TFiltroMovFinanceira {
  std::vector<int> Empresas;
  int RefIni = 0;
  int RefFim = 0;
};

class TOKA_EMP_TMOVFINI100 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVFINI100, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODNATREC)
  KVT_COLUNA_INTEGER(CODSTATUSLAN)
  KVT_COLUNA_INTEGER(CODCSTPISCOF)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_CURRENCY(VLRREC)
  KVT_COLUNA_CURRENCY(VLRTOTDEDGER)
  KVT_COLUNA_CURRENCY(VLRTOTDEDESP)
  KVT_COLUNA_CURRENCY(BASEPIS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(BASECOFINS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_CURRENCY(VLRCOFINS)
  KVT_COLUNA_STRING(INFCOMPLEMENTAR)
};

class TOKA_EMP_TMOVFINI100MGR : public TOKA_EMP_TMOVFINI100 {
  KVT_CLASS(TOKA_EMP_TMOVFINI100MGR, TOKA_EMP_TMOVFINI100)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINI100)
  ~TOKA_EMP_TMOVFINI100MGR() override;
  // Screen (prCad): "tbOKA_EMP_TMOVFINI100" on "dmYKEmpresaCadastro" with the status history in
  // memory (saved with the entry) and the automatic one in table mode (not saved with it). Query:
  // "dmYKEmpresaConsulta", no history. Both: the citations (I199) in memory with prI199Mem, saved
  // with the entry, else in table mode.
  static TOKA_EMP_TMOVFINI100MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prI199Mem);
  static TOKA_EMP_TMOVFINI100MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // A new key of the company's entries from the application server.
  int GetChaveLancamento(int prEmpresa, int prChave);
  // The entries of the filter with the nature of revenue (BDNATREC, bddescricaonat) and the CST
  // (bdcstcof, bddescstcof).
  void GetConsulta(const TFiltroMovFinanceira& prFiltro);

  // ---- re-accounting
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Movimentação financeira"; }
  using TOKA_EMP_TMOVFINI100::GetScriptDeleteIntermediarios;
  // The statements that carry the exchange of chart of accounts prTroca into the details and
  // sub-details of company prEmpresa's entries from the reference of prDataInicial (to that of
  // prDataFinal when above zero): one statement per table, each account moved once to its new one
  // (a chain A->B, B->C moves A's rows to B). An account the exchange does not map is an error of
  // prInconsistencia ("Conta <c> não configurada no plano de troca.") once per chart, account and
  // table, and its rows keep it. The list starts with an empty line; without a change of chart it is
  // that line alone.
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa,
                                                         TInconsistencias_KVT* prInconsistencia,
                                                         TGORT_BASE_TINTCONFCONTASONLINEMGR& prTroca);

  TOKA_EMP_TMOVFINI199MGR* GetDaoMovI199() const { return FDaoMovI199; }
  TOKA_EMP_TMOVFINISTATUSMGR* GetOKA_EMP_TMOVSTATUS() const { return FStatus; }
  TOKA_EMP_TMOVFINISTATUSMGR* GetOKA_EMP_TMOVSTATUSAut() const { return FStatusAut; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TMOVFINI199MGR* FDaoMovI199 = nullptr;     // owned
  TOKA_EMP_TMOVFINISTATUSMGR* FStatus = nullptr;      // owned (screen mode)
  TOKA_EMP_TMOVFINISTATUSMGR* FStatusAut = nullptr;   // owned (screen mode)
};

class TOKA_EMP_TMOVFIN_I200 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVFIN_I200, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMI200)
  KVT_COLUNA_INTEGER(ORDEMI100)
  KVT_COLUNA_INTEGER(ORDEMRECDEDI200)
  KVT_COLUNA_CURRENCY(VLRDET)
  KVT_COLUNA_INTEGER(CODPLAPADRAO)
  KVT_COLUNA_INTEGER(CODTPLA)
  KVT_COLUNA_STRING(INFOCOMPL)
};

class TOKA_EMP_TMOVFIN_I300MGR;

class TOKA_EMP_TMOVFIN_I200MGR : public TOKA_EMP_TMOVFIN_I200 {
  KVT_CLASS(TOKA_EMP_TMOVFIN_I200MGR, TOKA_EMP_TMOVFIN_I200)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFIN_I200)
  ~TOKA_EMP_TMOVFIN_I200MGR() override;
  // Table mode, editing or query module by prCad; the citations (I299) and the sub-details (I300),
  // in memory with prI299Mem (saved with the detail), else in table mode.
  static TOKA_EMP_TMOVFIN_I200MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prI299Mem);
  static TOKA_EMP_TMOVFIN_I200MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The next detail order of the entry prChave of company prEmpresa, from the server.
  int GetOrdemLancamento(int prEmpresa, int prChave, int prOrdem);
  // The details of one entry, or of the filter, with the field (bddesci100) and detail
  // (BDCODRECDED, bddescded) descriptions.
  void GetConsultaItens(int prCODEMP, int prCHAVE);
  void GetConsultaItens(const TFiltroMovFinanceira& prFiltro);
  // The detailed totals of one entry: revenue (field 1), general (2) and specific (3) exclusions,
  // summed exactly; other fields count in none.
  void GetSaldoValores(int prCODEMP, int prCHAVE, Currency& prSalFaturamentoDet, Currency& prSalExclusoesGeraisDet,
                       Currency& prSalExclusoesEspDet);

  TOKA_EMP_TMOVFINI299MGR* GetDaoMovI299() const { return FDaoMovI299; }
  TOKA_EMP_TMOVFIN_I300MGR* GetDaoMovI300() const { return FDaoMovI300; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TMOVFINI299MGR* FDaoMovI299 = nullptr;  // owned
  TOKA_EMP_TMOVFIN_I300MGR* FDaoMovI300 = nullptr;  // owned
};

class TOKA_EMP_TMOVFIN_I300 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVFIN_I300, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMI200)
  KVT_COLUNA_INTEGER(ORDEMI300)
  KVT_COLUNA_INTEGER(ORDEMRECDEDI200)
  KVT_COLUNA_CURRENCY(VLRDET)
  KVT_COLUNA_INTEGER(CODPLAPADRAO)
  KVT_COLUNA_INTEGER(CODTPLA)
  KVT_COLUNA_STRING(INFOCOMPL)
};

class TOKA_EMP_TMOVFIN_I300MGR : public TOKA_EMP_TMOVFIN_I300 {
  KVT_CLASS(TOKA_EMP_TMOVFIN_I300MGR, TOKA_EMP_TMOVFIN_I300)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFIN_I300)
  ~TOKA_EMP_TMOVFIN_I300MGR() override;
  // The mode follows prTypePost and prIntegracao (in memory, numbered "BDORDEMI300"; import mode;
  // table mode); with its citations (I399), same prCad and prTypePost, never in import mode.
  static TOKA_EMP_TMOVFIN_I300MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, TTypePost prTypePost);
  static TOKA_EMP_TMOVFIN_I300MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // Opens "TfrLancamentoProcRefI300" with this manager.
  void Show(TComponent* prSender);
  TOKA_EMP_TMOVFINI399MGR* GetDaoMovI399() const { return FDaoMovI399; }
  // The host screen's controls (handed, only kept).
  void SetEditCODEMP(TEdit_Codigo_Search_YK* p) { FEditCODEMP = p; }
  void SetEditCHAVE(TEdit_Codigo_Search_YK* p) { FEditCHAVE = p; }
  void SetEditOrdemI200(TEdit_Codigo_Search_YK* p) { FEditOrdemI200 = p; }
  void SetEditORDEMRECDEDI200(TEdit_Codigo_Search_YK* p) { FEditORDEMRECDEDI200 = p; }
  void SetComboORDEMI100(TComponent* p) { FComboORDEMI100 = p; }
  void SetEditReferencia(TComponent* p) { FEditReferencia = p; }
  void SetEditValor(TComponent* p) { FEditValor = p; }
  void SetCarregaPlanoOnlineRef(TComponent* p) { FCarregaPlanoOnlineRef = p; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TMOVFINI399MGR* FDaoMovI399 = nullptr;  // owned
  TEdit_Codigo_Search_YK* FEditCODEMP = nullptr;
  TEdit_Codigo_Search_YK* FEditCHAVE = nullptr;
  TEdit_Codigo_Search_YK* FEditOrdemI200 = nullptr;
  TEdit_Codigo_Search_YK* FEditORDEMRECDEDI200 = nullptr;
  TComponent* FComboORDEMI100 = nullptr;
  TComponent* FEditReferencia = nullptr;
  TComponent* FEditValor = nullptr;
  TComponent* FCarregaPlanoOnlineRef = nullptr;
};

}  // namespace escrita::contribuicoes
