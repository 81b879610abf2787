#pragma once
// The DFC declaration: for each selected company, the formulas of its DFC configuration plan (the
// screen's plan, else the company's own), each evaluated by the formula engine once per month of
// the range and summed, then one fixed-width file "DFC_" + company in six digits + "_" + year +
// ".TXT" with a header record and one record per item with a value. In report mode no file is
// written and the quadro report is filled from the same values.

#include <string>

#include "export/uExportacao_padrao_Formulas_DBMGR.h"

namespace escrita {

class TClientDataSet;
class TComboBox;
class TEdit_Codigo_Search_KVT;
class TParserYK;

class TExportacaoDFCDBMGR : public TExportacao_padrao_Formulas_DBMGR {
  KVT_CLASS(TExportacaoDFCDBMGR, TExportacao_padrao_Formulas_DBMGR)

public:
  using TExportacao_padrao_Formulas_DBMGR::TExportacao_padrao_Formulas_DBMGR;
  ~TExportacaoDFCDBMGR() override;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "")
  static TExportacaoDFCDBMGR* CreateMgr(TComponent* prOwner);
  // The base's, then no controls, datasets nor engine.
  bool Inicializa() override;

  // The screen's plan (0 or empty: each company's own) and kind (its text's first two characters go
  // into the header); handed.
  void SetCODCONFDFC(TEdit_Codigo_Search_KVT* prEdit);
  void SetTIPODFC(TComboBox* prCombo);
  void SetIsRelatorio(bool prValor) { FIsRelatorio = prValor; }

  // (Re)create the formula values and the quadro report datasets (owned).
  void CriaCdsExportacao();
  void CriaCdsRelatorio();
  // The quadro report (quadros 2 to 48) from the formula values.
  void PreencheDataSetRel();
  TClientDataSet* GetDataSetDados() const { return FDataSetDados; }
  TClientDataSet* GetDataSetQ17() const { return FDataSetQ17; }

  void OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere);

  // The lines of company prCodEmp's file from its values (header first).
  std::vector<std::string> LinhasArquivo(int prCodEmp);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  bool GetMessage() override { return !FIsRelatorio; }
  void SetDadosIniciais() override;
  // Writes the previous company's file, then loads the company's plan.
  void SetDadosPorEmpresa() override;
  void SetExportaEmpresaReferenciaAtual() override;
  // Writes the last company's file.
  void ExecutaDepois() override;

private:
  void GravaArquivoEmpresa();

  TEdit_Codigo_Search_KVT* FCODCONFDFC = nullptr;  // handed
  TComboBox* FTIPODFC = nullptr;                   // handed
  bool FIsRelatorio = false;
  TParserYK* FParser = nullptr;                    // owned
  TClientDataSet* FDataSetDados = nullptr;         // owned
  TClientDataSet* FDataSetQ17 = nullptr;           // owned
  // The company whose values wait for their file (0: none), with its registry data.
  int FEmpPendente = 0;
  std::string FIEPendente, FCNPJPendente;
  int FContadorPendente = 0;
};

}  // namespace escrita
