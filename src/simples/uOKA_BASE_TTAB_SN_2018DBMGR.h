#pragma once
// Simples Nacional band tables from 2018: one table per activity and reference month with its
// bands (total rate, amount to deduct, rate and effective rate of each tax), the consultation of
// the bands of a reference shown as MM/YYYY in a label, and the navigation between references.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TLabel;

class TOKA_BASE_TTAB_SN_2018 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTAB_SN_2018, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODIGOTABSN)
  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TOKA_BASE_TTAB_SN_2018MGR : public TOKA_BASE_TTAB_SN_2018 {
  KVT_CLASS(TOKA_BASE_TTAB_SN_2018MGR, TOKA_BASE_TTAB_SN_2018)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_2018)

  static TOKA_BASE_TTAB_SN_2018MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TTAB_SN_2018MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  // The bands of every table with the activity's description, or of the tables of the reference
  // the label shows (MM/YYYY; only its six digits reach the query).
  void GetConsulta(TLabel* prLabel);
  // YYYYMM -> MM/YYYY.
  static std::string formatRef(const std::string& prReferencia);
  // The latest reference with a table not after the month of prHoje (today by default); that
  // month itself when there is none.
  std::string GetRefTabelaAtual(TDateTime prHoje = Date());
  // The next / previous reference with a table after / before the current row's; the current
  // row's own reference when there is none.
  std::string GetNextRef();
  std::string GetPreviusRef();

private:
  std::string RefVizinha(bool prProxima);
};

class TOKA_BASE_TTAB_SN_FAIXAS_2018 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTAB_SN_FAIXAS_2018, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODIGOTABSN)
  KVT_COLUNA_INTEGER(FAIXA)
  KVT_COLUNA_CURRENCY(DE)
  KVT_COLUNA_CURRENCY(ATE)
  KVT_COLUNA_CURRENCY(ALIQIRPJ)
  KVT_COLUNA_CURRENCY(ALIQCSLL)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCPP)
  KVT_COLUNA_CURRENCY(ALIQISS)
  KVT_COLUNA_CURRENCY(ALIQUOTATOTAL)
  KVT_COLUNA_CURRENCY(VLRDEDUZIR)
  KVT_COLUNA_CURRENCY(ALIQEFE_IPI)
  KVT_COLUNA_CURRENCY(ALIQEFE_IRPJ)
  KVT_COLUNA_CURRENCY(ALIQEFE_CSLL)
  KVT_COLUNA_CURRENCY(ALIQEFE_COFINS)
  KVT_COLUNA_CURRENCY(ALIQEFE_PIS)
  KVT_COLUNA_CURRENCY(ALIQEFE_CPP)
  KVT_COLUNA_CURRENCY(ALIQEFE_ISS)
};

class TOKA_BASE_TTAB_SN_FAIXAS_2018MGR : public TOKA_BASE_TTAB_SN_FAIXAS_2018 {
  KVT_CLASS(TOKA_BASE_TTAB_SN_FAIXAS_2018MGR, TOKA_BASE_TTAB_SN_FAIXAS_2018)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_FAIXAS_2018)
  static TOKA_BASE_TTAB_SN_FAIXAS_2018MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TTAB_SN_FAIXAS_2018MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
