#pragma once
// The datasets of the EFD Contribuições writers: the base with the company filter of the current
// company, and the DARF payments behind registers M205 and M605.

#include <string>

#include "export/efd_contribuicoes/uFiltroEmpresas.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita::contribuicoes {

// A dataset of the writers with the company filter its queries use.
class TDaoLanBlocoPadrao : public TDAOFactory {
  KVT_CLASS(TDaoLanBlocoPadrao, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  void SetWhereEmp(const TFiltroEmpresas& prFiltro) { FWhereEmp = prFiltro; }
  const TFiltroEmpresas& GetWhereEmp() const { return FWhereEmp; }
  // The text of the last query it built.
  const std::string& GetSQL() const { return FSQL; }

protected:
  TFiltroEmpresas FWhereEmp;
  std::string FSQL;
};

// The DARF guides issued (TDARFPADRAO).
class TDarfEmitidosPadraoMGR : public TDAOFactory {
  KVT_CLASS(TDarfEmitidosPadraoMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // "tbTDARFPADRAO" on "dmKVTConsulta" (a query manager: the callers open their own selection).
  static TDarfEmitidosPadraoMGR* CreateMgr(TComponent* prOwner);

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_CURRENCY(VALOR)
};

// The PIS (M205) and COFINS (M605) to pay by revenue code: each row's value is the period's guides
// less what the month before (or the latest earlier month with a guide) had accumulated.
class TDaoM200 : public TDaoLanBlocoPadrao {
  KVT_CLASS(TDaoM200, TDaoLanBlocoPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TDaoLanBlocoPadrao)
  // Bound to TDARFPADRAO ("dmKVTConsulta", "tbTDARFPADRAO").
  static TDaoM200* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  // Opens the PIS / COFINS selection of the filter for the period (the managers are made on first
  // use and reopened on every call). Columns bdcodemp, bdreferencia, NUM_CAMPO, COD_REC, BDVALOR.
  void SetDaoM205(TDateTime prDataIni, TDateTime prDataFim);
  void SetDaoM605(TDateTime prDataIni, TDateTime prDataFim);
  TDarfEmitidosPadraoMGR* GetDaoM205() const { return FDaoM205; }
  TDarfEmitidosPadraoMGR* GetDaoM605() const { return FDaoM605; }

private:
  void Abre(TDarfEmitidosPadraoMGR*& prDao, const char* prBDEXP, TDateTime prDataIni, TDateTime prDataFim);

  TDarfEmitidosPadraoMGR* FDaoM205 = nullptr;  // owned (child)
  TDarfEmitidosPadraoMGR* FDaoM605 = nullptr;  // owned (child)
};

}  // namespace escrita::contribuicoes
