#pragma once
// Data of the RET assessment report of real-estate developments: the assessed totals per company,
// revenue code, developer CNPJ and reference; their sums per developer CNPJ and rate; and, when
// asked, the detail per sold unit. Three SQL managers the host's report binds.

#include <vector>

namespace escrita {

class TCheckBox;
class TComponent;
class TEdit_Codigo_Search_KVT;
class TSQLMGR;
class TTextoSQL;

class TSQLRelatorioRET {
public:
  // Creates the three managers (owned by prOwner, freed here).
  explicit TSQLRelatorioRET(TComponent* prOwner);
  ~TSQLRelatorioRET();
  TSQLRelatorioRET(const TSQLRelatorioRET&) = delete;
  TSQLRelatorioRET& operator=(const TSQLRelatorioRET&) = delete;

  // The references YYYYMM of the report (both inclusive).
  void SetRefIni(int prRef) { FRefIni = prRef; }
  void SetRefFim(int prRef) { FRefFim = prRef; }
  // The companies whose totals are read; none: every company.
  void SetCodEmp(const std::vector<int>& prEmpresas) { FCodEmp = prEmpresas; }
  void SetDetalhamento(bool prValor) { FDetalhamento = prValor; }
  // Kept for the host.
  void SetwCodEmp(TEdit_Codigo_Search_KVT* p) { FwCodEmp = p; }
  void SetgeraDetalhamento(TCheckBox* p) { FgeraDetalhamento = p; }

  // Puts other managers in place (handed; freed here from then on).
  void SetDAORET(TSQLMGR* p);
  void SetDAORETSOMA(TSQLMGR* p);
  void SetDAORETDETALHAMENTO(TSQLMGR* p);
  TSQLMGR* GetDAORET() const { return FDAORET; }
  TSQLMGR* GetDAORETSOMA() const { return FDAORETSOMA; }
  TSQLMGR* GetDAORETDETALHAMENTO() const { return FDAORETDETALHAMENTO; }

  // Opens the totals, the sums and the detail (no rows without detail), then orders the totals
  // and the detail by company, revenue code, developer and reference, the detail's link fields.
  void Execute();

private:
  void Restricao(TTextoSQL& prSQL) const;
  TTextoSQL GetSQL() const;
  TTextoSQL GetSQLSoma() const;
  TTextoSQL GetDetalhamento() const;

  int FRefIni = 0, FRefFim = 0;
  std::vector<int> FCodEmp;
  bool FDetalhamento = false;
  TEdit_Codigo_Search_KVT* FwCodEmp = nullptr;
  TCheckBox* FgeraDetalhamento = nullptr;
  TSQLMGR* FDAORET = nullptr;
  TSQLMGR* FDAORETSOMA = nullptr;
  TSQLMGR* FDAORETDETALHAMENTO = nullptr;
};

}  // namespace escrita
