#pragma once
// The queries of the Simples Nacional statement report ("demonstrativo") for a head office and a
// range of months: gross revenue totals with the responsible partner, the revenue bases with their
// effective rate, the six bands of each activity's 2018 band table, the ICMS and ISS rates, and,
// for a company with branches, what each establishment paid. Branch lines are reported under their
// head office.

#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TEdit_Date_Padrao_KVT;
class TSQLMGR;

class TSQLRelDemonstrativoSN : public TComponent {
  KVT_CLASS(TSQLRelDemonstrativoSN, TComponent)

public:
  explicit TSQLRelDemonstrativoSN(TComponent* prOwner);
  ~TSQLRelDemonstrativoSN() override;

  // The head office, or a comma-separated list of company codes; anything but codes raises.
  void SetCodEmp(const std::string& prCodEmp) { FCodEmp = prCodEmp; }
  void SetDataIni(TEdit_Date_Padrao_KVT* prEdit) { FDataIni = prEdit; }
  void SetDataFim(TEdit_Date_Padrao_KVT* prEdit) { FDataFim = prEdit; }

  // Builds and opens the queries and sets their index and master fields.
  void Execute();

  TSQLMGR* DAOTotais() const { return FDAOTotais; }
  TSQLMGR* DAOBases() const { return FDAOBases; }
  TSQLMGR* DAOTabelaSN() const { return FDAOTabelaSN; }
  TSQLMGR* DAOAliqSVendas() const { return FDAOAliqSVendas; }
  TSQLMGR* DaoImpPgsFilial() const { return FDaoImpPgsFilial; }
  // The branches of CodEmp found by the last Execute ("" when none).
  const std::string& GetEmpFilial() const { return FEmpFilial; }

  std::string SQLTotais() const;
  std::string SQLBases() const;
  std::string SQLTabelaSN() const;
  std::string SQLAliqSVendas() const;
  std::string SQLImpPgFilial() const;

private:
  std::string FCodEmp;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;
  std::string FRefIncial;
  std::string FRefFinal;
  std::string FEmpFilial;
  std::string FEmpresas;  // the codes of CodEmp, as integer literals
  TSQLMGR* FDAOTotais = nullptr;
  TSQLMGR* FDAOBases = nullptr;
  TSQLMGR* FDAOTabelaSN = nullptr;
  TSQLMGR* FDAOAliqSVendas = nullptr;
  TSQLMGR* FDaoImpPgsFilial = nullptr;

  void MontaSQL();
  std::string Filtro() const;
  std::string Matriz() const;
};

}  // namespace escrita
