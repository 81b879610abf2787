#pragma once
// The opening-stock credit of register F150 (OKA_EMP_TCREDESTOQF150): one row per credit of a
// company, used over its months, with its PIS and COFINS credits; saving a row with on-line
// accounting replaces its postings (TOL_OKA_EMP_TCREDESTOQF150), and the report lists the credits in
// force month by month.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Currency.h"

namespace escrita::contribuicoes {

class TOKA_EMP_TCREDESTOQF150 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCREDESTOQF150, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFINI)
  KVT_COLUNA_INTEGER(REFFIN)
  KVT_COLUNA_INTEGER(NAT_BC_CRED)
  KVT_COLUNA_CURRENCY(VL_TOT_EST)
  KVT_COLUNA_CURRENCY(EST_IMP)
  KVT_COLUNA_CURRENCY(VL_BC_EST)
  KVT_COLUNA_CURRENCY(VL_BC_MEN_EST)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_CURRENCY(ALIQ_PIS)
  KVT_COLUNA_CURRENCY(VL_CRED_PIS)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_CURRENCY(ALIQ_COF)
  KVT_COLUNA_CURRENCY(VL_CRED_COF)
  KVT_COLUNA_STRING(DESC_EST)
  KVT_COLUNA_INTEGER(CODPLAPADRAO)
  KVT_COLUNA_INTEGER(CODTPLA)
  KVT_COLUNA_INTEGER(CODPLANOONLINE)
  KVT_COLUNA_INTEGER(CHAVEPLANOONLINEPIS)
  KVT_COLUNA_INTEGER(CHAVEPLANOONLINECOF)
};

class TOKA_EMP_TCREDESTOQF150MGR : public TOKA_EMP_TCREDESTOQF150 {
  KVT_CLASS(TOKA_EMP_TCREDESTOQF150MGR, TOKA_EMP_TCREDESTOQF150)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCREDESTOQF150)

  // "tbOKA_EMP_TCREDESTOQF150" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", with
  // the on-line accounting of the fiscal bookkeeping (kind 100).
  static TOKA_EMP_TCREDESTOQF150MGR* CreateMgr(TComponent* prOwner, bool prCad);

  // The key the application server issues for the company (the highest of a block of prQtdChave).
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // A validation pass posts and removes nothing.
  void SetValidarLancamento(bool p) { FValidarLancamento = p; }
  // At save: the row's links (and their postings) go, and its PIS and COFINS credits are posted
  // again (GetInsertsOnline).
  bool OnLine() override;
  // The postings of the current row: per tax whose integration kind is 0 or 1 and whose credit is
  // above zero, the credit x 12 (the twelve monthly instalments of the opening stock) on the first
  // day of BDREFINI, on the accounts of the row's configuration key in the company's on-line plan
  // (a missing account from the plan's "CREDESTPISINT"/"CREDESTCOFINT" configuration), with the
  // complement "Crédito estoque de abertura - PIS ref. MM/AAAA a MM/AAAA." (Cofins alike).
  void GetInsertsOnline();

private:
  bool FValidarLancamento = false;
  void Posta(bool prPIS);
};

// One line of the report: a credit in force in one month.
struct TLinhaRelCreditoEstoqueF150 {
  int CodEmp = 0, Chave = 0;
  std::string RefIniFormat;  // the month of the line, "MM/AAAA"
  int RefIni = 0, RefFin = 0, NatBcCred = 0;
  Currency VlTotEst, EstImp, VlBcEst, VlBcMenEst;
  int CodCstPis = 0;
  double AliqPis = 0;
  Currency VlCredPis;
  int CodCstCof = 0;
  double AliqCof = 0;
  Currency VlCredCof;
};

// The report of the opening-stock credits in force in each month from prRefIni to prRefFim (YYYYMM)
// of the companies (all without any): a row once per month of its range inside the report's, by
// company, month (in time order: 12/2024 before 01/2025) and key.
class TSQLRelCreditoEstoqueF150 {
public:
  void SetCodEmp(std::vector<int> prEmpresas) { FEmpresas = std::move(prEmpresas); }
  void SetDataIni(int prRef) { FRefIni = prRef; }
  void SetDataFim(int prRef) { FRefFim = prRef; }
  std::vector<TLinhaRelCreditoEstoqueF150> Execute(TConexaoBanco& prConexao) const;

private:
  std::vector<int> FEmpresas;
  int FRefIni = 0, FRefFim = 0;
};

}  // namespace escrita::contribuicoes
