#pragma once
// Multi-line apportionment of the per-CFOP lines of readings (OKA_EMP_TMOVRATREDZVARCFOP, links
// TOL_OKA_EMP_TMOVRATREDZVARCFOP): a line is its own single item, keyed by its order.

#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TRateioVarCFOPRedZMGR : public TOKA_EMP_TMOVRATPADRAOMGR {
  KVT_CLASS(TRateioVarCFOPRedZMGR, TOKA_EMP_TMOVRATPADRAOMGR)

public:
  using TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR;

  // The manager on the connection of prOwner's data access (prCad and the flag are kept for the
  // callers that pass them).
  static TRateioVarCFOPRedZMGR* CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao, bool prCad,
                                                   bool prFlag);

  bool FoiCriadoProcessoRecontabiliza() const override { return true; }
  std::string GetDescricaoClasseRecontabiliza() const override { return "Rateios de redução Z"; }
  std::string GetTableNameVinculo() const override { return "TOL_OKA_EMP_TMOVRATREDZVARCFOP"; }
  std::string GetTableNameMovimento() const override { return "OKA_EMP_TREDZ"; }
  std::string GetTableNameItens() const override { return "OKA_EMP_TREDZVARCFOP"; }
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATREDZVARCFOP"; }
  std::string GetTableTOLMovimento() const override { return "TOL_OKA_EMP_TMOVRATREDZVARCFOP"; }
  std::string GetCampoOrdem() const override { return "BDORDEMVARCFOP"; }

  // The statements removing the apportionment links of a reading and the posting links of its
  // lines.
  std::vector<std::string> GetSQLDeletaTolOnline(int prCodEmp, int prChave) const;
  // The statements removing the apportionment links of the company's readings of a period (final
  // date 0: no upper bound).
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa) const;
  // Whether the line was removed from the apportionment in this edit.
  bool LinhaExcluida(int prCodEmp, int prChave, int prOrdem) const;
  // Whether a held line belongs to the line.
  bool TemLinha(int prCodEmp, int prChave, int prOrdem) const;
};

}  // namespace escrita
