#pragma once
// The DeSTDA declaration of Simples Nacional companies: for each selected company and each month of
// the range, with the company's parameters of that month, the company, partner, profile and
// accountant data (block 0) and the month's rate differential and anticipation on entries, ICMS
// sharing of sales to final consumers and ICMS-ST by state (block G), written as one SEDIF-SN file
// "DeSTDA" + company in six digits + "_" + YYYYMM + ".TXT" in the destination folder, or, in report
// mode, as rows of five datasets. A company-month without parameters is listed and skipped.

#include <string>

#include "export/uExportacao_padrao_Formulas_DBMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TStringListSQL;
class TSQLMGR;
}  // namespace escrita

namespace escrita::destda {

class TExportSEDIF_SN;
class TOKA_INT_TDESTDAMGR;

// What the block builders of one company-month need: the company, the options, the month, the
// company's registry data and parameters, the file writer.
class TDaoAgregadoDeSTDA : public TComponent {
  KVT_CLASS(TDaoAgregadoDeSTDA, TComponent)

public:
  explicit TDaoAgregadoDeSTDA(TComponent* prOwner);

  int FCodEmp = 0;
  int FFinalidade = 0, FIndConteudo = 0;
  TDateTime FDataIni, FDataFim;
  int FQuantEmp = 0;
  bool FExpDifal = false;
  std::string FSiglaUFSelecao;                 // the state of the company's selection row
  TSQLMGR* FDAOEmpresa = nullptr;              // owned: the company's registry at the month
  TExportSEDIF_SN* FExpDeSTDA = nullptr;       // handed
  TOKA_INT_TDESTDAMGR* FConfExpDeSTDA = nullptr;  // owned

  void SetQuantEmp(int prValor) { FQuantEmp = prValor; }
  // "Empresa " + code + " - " when several companies are selected, else "".
  std::string fInconsistenciaEmpresa() const;
  // The G020 content code of the content index: 0, 1, 2, then 8 and 9.
  int GetIndConteudo() const;
  // Opens the company's registry data valid at the month (SP_CONSULTAEMPRESAS_SIS).
  void SetDaoEmpresa();
};

// A builder of one block.
class TBlocoPadrao : public TComponent {
  KVT_CLASS(TBlocoPadrao, TComponent)

public:
  explicit TBlocoPadrao(TComponent* prOwner) : TComponent(prOwner) {}
  TInconsistencias_KVT* FInconsistencia = nullptr;  // handed
  bool FOpInterna = false;
  // Reads the block's sources and feeds the writer of prDao.
  virtual void Registros(TDaoAgregadoDeSTDA* prDao) { FDaoPrivado = prDao; }

protected:
  TDaoAgregadoDeSTDA* FDaoPrivado = nullptr;  // handed
};

class TBloco0 : public TBlocoPadrao {
  KVT_CLASS(TBloco0, TBlocoPadrao)

public:
  using TBlocoPadrao::TBlocoPadrao;
  void Registros(TDaoAgregadoDeSTDA* prDao) override;

private:
  void GetREG0000();
  void GetREG0002();
  void GetREG0005();
  void GetREG0030();
  void GetREG0100();
};

class TBlocoG : public TBlocoPadrao {
  KVT_CLASS(TBlocoG, TBlocoPadrao)

public:
  using TBlocoPadrao::TBlocoPadrao;
  void Registros(TDaoAgregadoDeSTDA* prDao) override;

  // The statements the block reads for one company-month: the entries' differentials and
  // anticipations per item (G605), the exits' ICMS sharing (G615), the ST exits of natures starting
  // with prInicio and the entries' IVA and MVA amounts (G625).
  static TTextoSQL SQLG605(const TDaoAgregadoDeSTDA& d);
  static TTextoSQL SQLG615(const TDaoAgregadoDeSTDA& d);
  static TTextoSQL SQLG625Saidas(const TDaoAgregadoDeSTDA& d, const char* prInicio);
  static TTextoSQL SQLG625Entradas(const TDaoAgregadoDeSTDA& d);

private:
  void GetREGG605();
  void GetREGG615();
  void GetREGG625();
};

// One company-month: its blocks, the data they share and the writer (all owned).
class TBloco : public TComponent {
  KVT_CLASS(TBloco, TComponent)

public:
  explicit TBloco(TComponent* prOwner);
  TBloco0* Bloco0 = nullptr;
  TBlocoG* BlocoG = nullptr;
  TDaoAgregadoDeSTDA* DaoAgregadoDeSTDA = nullptr;
  TExportSEDIF_SN* FExpDeSTDA = nullptr;
};

class TExportacaoDeSTDADBMGR : public TExportacao_padrao_Formulas_DBMGR {
  KVT_CLASS(TExportacaoDeSTDADBMGR, TExportacao_padrao_Formulas_DBMGR)

public:
  using TExportacao_padrao_Formulas_DBMGR::TExportacao_padrao_Formulas_DBMGR;
  ~TExportacaoDeSTDADBMGR() override;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "")
  static TExportacaoDeSTDADBMGR* CreateMgr(TComponent* prOwner);
  // The base's, then no option controls, no block and no report datasets.
  bool Inicializa() override;

  // The screen's options (handed): purpose (item 0 original, 1 substitute), content indicator
  // (items 0 to 4 for the codes 0, 1, 2, 8, 9), the ICMS sharing (G610/G615) and the internal ST
  // exits in G625.
  void SetFinalidade(TComboBox* prCombo);
  void SetIndConteudo(TComboBox* prCombo);
  void SetExpDifal(TCheckBox* prCheck);
  void SetOpInterna(TCheckBox* prCheck);
  // Report mode: the five datasets instead of files, no closing message.
  void SetIsRelatorio(bool prValor) { FIsRelatorio = prValor; }

  // (Re)creates the five report datasets (owned).
  void CriaCdsRelatorio();
  TClientDataSet* GetCdsEmpresa() const { return FCdsEmpresa; }
  TClientDataSet* GetCdsDBDifaEntrada() const { return FCdsDBDifaEntrada; }
  TClientDataSet* GetCdsBDICMSST_UF() const { return FCdsBDICMSST_UF; }
  TClientDataSet* GetCdsBDICMSST() const { return FCdsBDICMSST; }
  TClientDataSet* GetCdsICMSPartilha() const { return FCdsICMSPartilha; }

  // The table and condition of the manual cascade delete: the current selection row's company.
  void OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  bool GetMessage() override { return !FIsRelatorio; }
  void SetDadosIniciais() override;
  void SetExportaEmpresaReferenciaAtual() override;

private:
  TComboBox* FFinalidade = nullptr;  // handed
  TComboBox* FIndConteudo = nullptr;  // handed
  TCheckBox* FExpDifal = nullptr;    // handed
  TCheckBox* FOpInterna = nullptr;   // handed
  bool FIsRelatorio = false;
  TClientDataSet *FCdsEmpresa = nullptr, *FCdsDBDifaEntrada = nullptr, *FCdsBDICMSST_UF = nullptr,
                 *FCdsBDICMSST = nullptr, *FCdsICMSPartilha = nullptr;  // owned
  TBloco* FBLOCO = nullptr;  // owned during one company-month
};

}  // namespace escrita::destda
