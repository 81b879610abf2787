#pragma once
// The DMS of Itajaí: "#"-separated lines of numbered tables (10 and 11 the registrations of the
// company, its responsible partner and the participants, 20 and 21 the services provided with their
// items, 30 and 31 those taken, 50 the other and cancelled documents), one file per company and
// month.

#include <string>
#include <vector>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoDMSItajaiMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoDMSItajaiMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // On the SQL-only set-up ("dmKVTConsulta", "TBSQL", "TSQL").
  static TExportacaoDMSItajaiMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;
  void SetCriaListas() override;
  void SetLimpaListas() override;

  // prTipLan "1" the services provided (tables 20 and 21), "2" those taken (30 and 31).
  std::string SetDaoMovSer(const std::string& prTipLan);
  std::string SetDaoMovSerItens(const std::string& prTipLan);
  std::string SetDaoTabela50();
  std::string SetDaoTabela10();

private:
  void GetTabelaMovSer(const std::string& prTipLan, const std::string& prIdentificadorTabela);
  void GetTabela50();
  void GetTabela10();
  std::string GetWhereCodTer() const;
  std::vector<int> FCodigosTerceiro;  // sorted, each once
  std::vector<std::string> FTabela10, FMovSer;
};

}  // namespace escrita
