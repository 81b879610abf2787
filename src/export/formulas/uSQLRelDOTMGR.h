#pragma once
// The data of the DOT of Espírito Santo for the host's DOT screen: for the selected companies of the
// state, the value of every field of a DOT formula plan over the date range (DadosFormula, with one
// DadosProcesso row per company) and, for the quadro-4 fields whose formulas name CFOPs or document
// models, the amounts by municipality of Espírito Santo (DadosDetalhamento). Writes no file.

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TCheckBox;
class TClientDataSet;
class TComboBox;
class TEdit_Codigo_Search_KVT;

class TSQLRelDOTMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TSQLRelDOTMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TSQLRelDOTMGR() override;

  // ("dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "")
  static TSQLRelDOTMGR* CreateMgr(TComponent* prOwner);
  // The base's, then no controls and the three datasets (re)created.
  bool Inicializa() override;

  // The screen's controls (handed).
  void SetCodConf(TEdit_Codigo_Search_KVT* prEdit);
  void SetApresentacao(TComboBox* prCombo);
  void SetServico(TCheckBox* prCaixa);
  void SetConsolidar(TCheckBox* prCaixa);

  // Empties the datasets and fills them for the screen's selection.
  void Execute() override;

  TClientDataSet* GetDadosProcesso() const { return FDadosProcesso; }
  TClientDataSet* GetDadosFormula() const { return FDadosFormula; }
  TClientDataSet* GetDadosDetalhamento() const { return FDadosDetalhamento; }
  // Formula arguments left out of the detail (not codes of digits), one line each.
  const std::vector<std::string>& GetAvisos() const { return FAvisos; }

  // The codes a formula names in calls of prFuncao ("VCS", "VLS", "VCSMOD"), each quoted, separated
  // by commas ("VCS(5101,5102)+VCS(6101)": "'5101','5102','6101'"). Only codes of digits are taken;
  // any other argument is listed in GetAvisos and left out.
  std::string fExtraiVCSMODFormulas(const std::string& prFormula, const std::string& prFuncao);
  // The detail statement of the plan's quadro-4 formulas ("" when none names codes).
  std::string getSQLDetalhamentos();

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  void pCreateDataSet();
  void SetDadosRelatorio();
  void SetDadosDetalhes();
  bool Marcado(const TCheckBox* prCaixa) const;

  TEdit_Codigo_Search_KVT* FCodConf = nullptr;  // handed
  TComboBox* FApresentacao = nullptr;           // handed
  TCheckBox* FServico = nullptr;                // handed
  TCheckBox* FConsolidar = nullptr;             // handed
  TClientDataSet* FDadosProcesso = nullptr;     // owned
  TClientDataSet* FDadosFormula = nullptr;      // owned
  TClientDataSet* FDadosDetalhamento = nullptr; // owned
  std::vector<std::string> FAvisos;
};

}  // namespace escrita
