#pragma once
// Import of the Simples Nacional statements: a statement reader fills an in-memory dataset (one row
// per CNPJ and month), the rows of the selected companies are matched by CNPJ and staged as
// balances, and the host's review tree opens for the user to confirm.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/kvt/dao/Importacao_Padrao_MGR.h"

namespace escrita {

class TClientDataSet;
class TEdit_Codigo_Search_KVT;
class TOKA_EMP_TSALDOSNMGR;
class TImportacaoExtratoSN;
class TStringList;

// The reader of statement files: fills the dataset given (fields bdCNPJ, bdREFERENCIA, bdVALOR,
// bdVALOREXTERNO, bdVALENQSAL), with CNPJs written as TEMPRESAS.BDCNPJEMP, and adds one line per
// problem found to the problem list.
class TCarregaDadosExtratoSN {
public:
  virtual ~TCarregaDadosExtratoSN() = default;
  virtual void SetClientDataSet(TClientDataSet* prDataSet) = 0;
  virtual void SetCaminhoArquivos(const std::vector<std::string>& prArquivos) = 0;
  virtual void SetListaInconsistencias(std::vector<std::string>* prLista) = 0;
  virtual void SetCNPJEmpresasSelecionadas(const std::vector<std::string>& prCNPJs) = 0;
  virtual void ProcessarExtratos() = 0;

  // The reader the import creates (the host installs it; none: the import refuses to run).
  using TFabrica = std::function<std::unique_ptr<TCarregaDadosExtratoSN>(TComponent* prOwner)>;
  static void SetFabrica(TFabrica prFabrica);
  static std::unique_ptr<TCarregaDadosExtratoSN> Create(TComponent* prOwner);
};

class TImportacaoExtratoSNMGR : public TImportacao_Padrao_MGR {
  KVT_CLASS(TImportacaoExtratoSNMGR, TImportacao_Padrao_MGR)

public:
  using TImportacao_Padrao_MGR::TImportacao_Padrao_MGR;
  ~TImportacaoExtratoSNMGR() override;

  // A process class without a table ("dmKVTConsulta", "TBSQL", "TSQL").
  static TImportacaoExtratoSNMGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  void Execute() override;
  void CriaDAONodos() override;
  void SetAggregates() {}
  void SetListaDAODependentes() {}
  void SetListaDAOInconsistencias() {}
  // Opens the review tree "TfrImportacaoExtratoSNTreeView" with the staged balances.
  virtual void ChamaProcessoTreeView();
  void SetRegistroExtratoSN() {}

  // The company edit of the screen: one code, a list of codes, or none (every company).
  void SetEditCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FEditCodEmp = prEdit; }

  TOKA_EMP_TSALDOSNMGR* GetDAOExtratoSN() const { return FDAOExtratoSN; }
  TClientDataSet* GetClientDataSetExtrato() const { return FClientDataSet; }

private:
  TEdit_Codigo_Search_KVT* FEditCodEmp = nullptr;
  TOKA_EMP_TSALDOSNMGR* FDAOExtratoSN = nullptr;  // owned (component child)
  std::unique_ptr<TImportacaoExtratoSN> FImportacaoExtratoSN;
  TClientDataSet* FClientDataSet = nullptr;       // owned (component child)
  std::map<std::string, int> FEmpresasSelecionadas;  // CNPJ -> company
  std::set<std::string> FCNPJRepetidos;

  void GetListaEmpresasSelecionadas();
};

}  // namespace escrita
