#pragma once
// D195 observations of transport entries (OKA_EMP_TD195ENT, OKA_EMP_TD195SAI), keyed by company,
// entry key and observation order, and the D197 adjustments under each observation
// (OKA_EMP_TD197ENT, OKA_EMP_TD197SAI), keyed further by the adjustment order. The observation
// bindings own the adjustment binding of their side; an import review warns of rows without
// observation, of documents not found and of rows already stored.

#include <string>
#include <vector>

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TObservacaoMGR;
class TSQLMGR;
class TTextoSQL;

class TOKA_EMP_TD195PADRAO : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TD195PADRAO, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMOBS)
  KVT_COLUNA_INTEGER(CODOBS)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_STRING(DESCCOMPL)
  // Import only: the key of the document in its source file.
  std::string GetChaveSped() { return FindField("BDCHAVESPED") ? FieldByName("BDCHAVESPED").AsString() : ""; }
  void SetChaveSped(const std::string& prValor) { FieldByName("BDCHAVESPED").SetAsString(prValor); }
  bool Inicializa() override;
};

class TOKA_EMP_TD197Padrao : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TD197Padrao, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMOBS)
  KVT_COLUNA_INTEGER(ORDEMOUTOBR)
  KVT_COLUNA_INTEGER(CODPROD)
  // Import only: the observation code of the adjustment's observation.
  int GetCODOBS() { return FindField("BDCODOBS") ? FieldByName("BDCODOBS").AsInteger() : 0; }
  void SetCODOBS(int prValor) { FieldByName("BDCODOBS").SetAsInteger(prValor); }
  std::string GetChaveSped() { return FindField("BDCHAVESPED") ? FieldByName("BDCHAVESPED").AsString() : ""; }
  void SetChaveSped(const std::string& prValor) { FieldByName("BDCHAVESPED").SetAsString(prValor); }
  KVT_COLUNA_INTEGER(CODAJU)
  KVT_COLUNA_STRING(DESCCOMPL)
  KVT_COLUNA_FLOAT(BICMS)
  KVT_COLUNA_FLOAT(ALIQICMS)
  KVT_COLUNA_FLOAT(VLRICMS)
  KVT_COLUNA_FLOAT(OUTVLR)
  bool Inicializa() override;
};

class Toka_emp_tD197PadraoMGR : public TOKA_EMP_TD197Padrao {
  KVT_CLASS(Toka_emp_tD197PadraoMGR, TOKA_EMP_TD197Padrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD197Padrao)
  ~Toka_emp_tD197PadraoMGR() override;

  bool Inicializa() override;
  void Show(TComponent* prSender);
  // "Não há dados a serem importados!" without rows, else the review grid.
  void ShowGridImportacao(TComponent* prSender);
  // Review-tree button of an observation row: its adjustments, or nothing to show is said.
  static void ClickD197(TComponent* prSender, TDAOFactory* prDAOMaster);

  TEdit_Codigo_Search_KVT* GetEditOrdemOBS() const { return FEditOrdemOBS; }
  void SetEditOrdemOBS(TEdit_Codigo_Search_KVT* p) { FEditOrdemOBS = p; }
  void SetDaoD197Existentes(Toka_emp_tD197PadraoMGR* p) { FDaoD197Existentes = p; }
  Toka_emp_tD197PadraoMGR* GetDaoD197Existentes() const { return FDaoD197Existentes; }
  // The company's registered products (codes of TCADPRO_VINC).
  void SetDaoProdutosExistentes(int prCodEmp);
  TSQLMGR* GetDaoCadProdutos() const { return FDaoCadProdutos; }
  bool GetMovProd() const { return FMovProd; }
  void SetMovProd(bool p) { FMovProd = p; }

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return ""; }

private:
  TEdit_Codigo_Search_KVT* FEditOrdemOBS = nullptr;
  TSQLMGR* FDaoCadProdutos = nullptr;
  bool FMovProd = true;
  Toka_emp_tD197PadraoMGR* FDaoD197Existentes = nullptr;
};

class TOKA_EMP_TD195PADRAOMGR : public TOKA_EMP_TD195PADRAO {
  KVT_CLASS(TOKA_EMP_TD195PADRAOMGR, TOKA_EMP_TD195PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD195PADRAO)
  ~TOKA_EMP_TD195PADRAOMGR() override;

  bool Inicializa() override;
  // Opens the observation screen (AbreTela) with this manager.
  void Show(TComponent* prSender);
  virtual void AbreTela(TComponent* prSender, const std::vector<TObjetoTela>& prObj);

  Toka_emp_tD197PadraoMGR* GetDAOOutrasObrigacoesTributaveis() const { return FDAOOutrasObrigacoesTributaveis; }
  void SetDAOOutrasObrigacoesTributaveis(Toka_emp_tD197PadraoMGR* p) { FDAOOutrasObrigacoesTributaveis = p; }
  TObservacaoMGR* GetDAOObservacao() const { return FDAOObservacao; }
  void SetDAOObservacao(TObservacaoMGR* p) { FDAOObservacao = p; }
  bool GetAplicouPlanoCAT() const { return FAplicouPlanoCAT; }
  void SetAplicouPlanoCAT(bool p) { FAplicouPlanoCAT = p; }
  TOKA_EMP_TD195PADRAOMGR* GetDaoD195Existentes() const { return FDaoD195Existentes; }
  void SetDaoD195Existentes(TOKA_EMP_TD195PADRAOMGR* p) { FDaoD195Existentes = p; }
  // The observation registry of the consultation list for the company.
  void SetDAOObsExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere);

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return ""; }
  // Rows of the observation file import get their orders within their entries before they are
  // written.
  void BeforeCommit() override;

private:
  Toka_emp_tD197PadraoMGR* FDAOOutrasObrigacoesTributaveis = nullptr;
  TObservacaoMGR* FDAOObservacao = nullptr;
  bool FAplicouPlanoCAT = false;
  TOKA_EMP_TD195PADRAOMGR* FDaoD195Existentes = nullptr;
};

class Toka_emp_tD197entMGR : public Toka_emp_tD197PadraoMGR {
  KVT_CLASS(Toka_emp_tD197entMGR, Toka_emp_tD197PadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(Toka_emp_tD197PadraoMGR)
  static Toka_emp_tD197entMGR* CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao);
  bool Inicializa() override;
};

class Toka_emp_tD197saiMGR : public Toka_emp_tD197PadraoMGR {
  KVT_CLASS(Toka_emp_tD197saiMGR, Toka_emp_tD197PadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(Toka_emp_tD197PadraoMGR)
  static Toka_emp_tD197saiMGR* CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao,
                                         bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  // The server's inconsistencies of the session's adjustments (type 11).
  std::string GetSQLInconsistencias() override;
};

class TOKA_EMP_TD195ENTMGR : public TOKA_EMP_TD195PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TD195ENTMGR, TOKA_EMP_TD195PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD195PADRAOMGR)
  static TOKA_EMP_TD195ENTMGR* CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao);
  bool Inicializa() override;
  void AbreTela(TComponent* prSender, const std::vector<TObjetoTela>& prObj) override;
};

class TOKA_EMP_TD195SAIMGR : public TOKA_EMP_TD195PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TD195SAIMGR, TOKA_EMP_TD195PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD195PADRAOMGR)
  static TOKA_EMP_TD195SAIMGR* CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao,
                                         bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  void AbreTela(TComponent* prSender, const std::vector<TObjetoTela>& prObj) override;
  // The server's inconsistencies of the session's observations (type 10).
  std::string GetSQLInconsistencias() override;
};

}  // namespace escrita
