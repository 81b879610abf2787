#pragma once
// Analytic rows of an item line: C190 of goods documents (OKA_EMP_TC190ENT, OKA_EMP_TC190SAI) and
// C850 of CF-e SAT coupons (OKA_EMP_TC850SAI), keyed by company, entry, item order and BDCODIGO.
// Their totals flow to the item line's screen (never the other way); an import review warns of
// CST codes missing from the registry.

#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

namespace escrita {

class TEdit_Numerico_Padrao_KVT;
class TEdit_Percentual_Padrao_KVT;
class TObservacaoMGR;
class TOKA_BASE_TTABCSTICMSMGR;

class TOKA_EMP_TC190Padrao : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TC190Padrao, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_FLOAT(ALIQICMS)
  KVT_COLUNA_FLOAT(VLROPER)
  KVT_COLUNA_FLOAT(VLRBCICMS)
  KVT_COLUNA_FLOAT(VLRICMS)
  KVT_COLUNA_FLOAT(VLRBCICMSST)
  KVT_COLUNA_FLOAT(VLRICMSST)
  KVT_COLUNA_FLOAT(VLRREDBC)
  KVT_COLUNA_FLOAT(VLRIPI)
  KVT_COLUNA_INTEGER(CODOBS)
  // Read as currency, written as a floating value.
  Currency GetFCPRETIDO() { return FieldByName("BDFCPRETIDO").AsCurrency(); }
  void SetFCPRETIDO(double prValor) { FieldByName("BDFCPRETIDO").SetAsFloat(prValor); }
  // Import only: the key of the document in its source file.
  std::string GetChaveSped() { return FindField("BDCHAVESPED") ? FieldByName("BDCHAVESPED").AsString() : ""; }
  void SetChaveSped(const std::string& prValor) { FieldByName("BDCHAVESPED").SetAsString(prValor); }
  bool Inicializa() override;
};

// What both analytic managers share: the totals for the item screen, the CST registry and the
// import check.
template <class TBase>
class TAnaliticoItemMGR_C190 : public TBase {
public:
  using TBase::TBase;

  // Sum of a column over every row (currency, exact at four places), 0 without rows; the dataset
  // is left on its first row.
  Currency GetTotalField(const std::string& prField);
  void CriarDaoCST();
  TOKA_BASE_TTABCSTICMSMGR* GetDAOTABCSTICMS() const { return FDAOTABCSTICMS; }
  void SetDAOTABCSTICMS(TOKA_BASE_TTABCSTICMSMGR* p) { FDAOTABCSTICMS = p; }
  TObservacaoMGR* GetDAOObservacao() const { return FDAOObservacao; }
  void SetDAOObservacao(TObservacaoMGR* p) { FDAOObservacao = p; }
  // Binds DAOObservacao to the observation registry of the manager's consultation list, opened with
  // the filter prWhere for the company (the SPED importer calls it).
  void SetDAOObsExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere);
  void SetEditBASEICMS(TEdit_Numerico_Padrao_KVT* p) { FEditBASEICMS = p; }
  void SetEditVLRICMS(TEdit_Numerico_Padrao_KVT* p) { FEditVLRICMS = p; }
  void SetEditALIQICMS(TEdit_Percentual_Padrao_KVT* p) { FEditALIQICMS = p; }

  // "Não há dados a serem importados!" without rows, else the review grid of the rows.
  void ShowGridImportacao(TComponent* prSender);

  std::string GetIndiceEspecialImportacao() override { return "BDCODEMP;BDCHAVE;BDORDEM;BDCODIGO"; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return ""; }
  bool GravaTemporarioNaBase() override { return true; }

protected:
  // Rate edit to 0; with rows it stops recomputing the value (one row: that row's rate), without
  // rows it recomputes it again. False when there are no rows (nothing more to give back).
  bool DevolveAliquota(TEdit_Percentual_Padrao_KVT* prEditReducao);
  // The rows of the review's item row (prMaster), then their grid; nothing to show is said.
  static void ClickAnalitico(TComponent* prSender, TDAOFactory* prMaster, std::string_view prClasse);
  // Review grid of the register ("C190", "C850").
  virtual std::string RegistroGrid() const = 0;
  // The warning for a CST code missing from the registry (codes of 0 or less are not checked).
  void ConfereCST(TInconsistencias_KVT* prLista, const std::string& prRegistro, const std::string& prChaveDocumento);

  TObservacaoMGR* FDAOObservacao = nullptr;
  TOKA_BASE_TTABCSTICMSMGR* FDAOTABCSTICMS = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditBASEICMS = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditVLRICMS = nullptr;
  TEdit_Percentual_Padrao_KVT* FEditALIQICMS = nullptr;
};

class TOKA_EMP_TC190PadraoMGR : public TAnaliticoItemMGR_C190<TOKA_EMP_TC190Padrao> {
  KVT_CLASS(TOKA_EMP_TC190PadraoMGR, TOKA_EMP_TC190Padrao)

public:
  using TAnaliticoItemMGR_C190<TOKA_EMP_TC190Padrao>::TAnaliticoItemMGR_C190;

  void SetEditREDBCICMS(TEdit_Percentual_Padrao_KVT* p) { FEditREDBCICMS = p; }
  void SetEditBASEICMSST(TEdit_Numerico_Padrao_KVT* p) { FEditBASEICMSST = p; }
  void SetEditVLRICMSST(TEdit_Numerico_Padrao_KVT* p) { FEditVLRICMSST = p; }
  void SetEditVLRIPI(TEdit_Numerico_Padrao_KVT* p) { FEditVLRIPI = p; }

  // Gives the rows' totals back to the item line's edits.
  void SetValoresTotaisParaLancamento();
  bool isEntrada() const;
  void SetCST(const std::string&) {}
  // Opens the analytic screen unless the parent entry is being browsed.
  void Show(TComponent* prSender);
  static void ClickC190(TComponent* prSender, TDAOFactory* prDaoMaster) {
    ClickAnalitico(prSender, prDaoMaster, StaticClassName());
  }
  std::string RegistroGrid() const override { return "C190"; }
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;

private:
  TEdit_Percentual_Padrao_KVT* FEditREDBCICMS = nullptr;
  TEdit_Numerico_Padrao_KVT *FEditBASEICMSST = nullptr, *FEditVLRICMSST = nullptr, *FEditVLRIPI = nullptr;
};

class TOKA_EMP_TC190ENTMGR : public TOKA_EMP_TC190PadraoMGR {
  KVT_CLASS(TOKA_EMP_TC190ENTMGR, TOKA_EMP_TC190PadraoMGR)

public:
  using TOKA_EMP_TC190PadraoMGR::TOKA_EMP_TC190PadraoMGR;
  static TOKA_EMP_TC190ENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

class TOKA_EMP_TC190SAIMGR : public TOKA_EMP_TC190PadraoMGR {
  KVT_CLASS(TOKA_EMP_TC190SAIMGR, TOKA_EMP_TC190PadraoMGR)

public:
  using TOKA_EMP_TC190PadraoMGR::TOKA_EMP_TC190PadraoMGR;
  static TOKA_EMP_TC190SAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                         bool prHugeFileForTpIntegracao = false);
  // The session's findings of type 15 on staged exits, for the review.
  std::string GetSQLInconsistencias() override;
};

class TOKA_EMP_TC850Padrao : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TC850Padrao, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(CODOBS)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_FLOAT(ALIQICMS)
  KVT_COLUNA_FLOAT(VLROPER)
  KVT_COLUNA_FLOAT(VLRBCICMS)
  KVT_COLUNA_FLOAT(VLRICMS)
  bool Inicializa() override;
};

class TOKA_EMP_TC850PadraoMGR : public TAnaliticoItemMGR_C190<TOKA_EMP_TC850Padrao> {
  KVT_CLASS(TOKA_EMP_TC850PadraoMGR, TOKA_EMP_TC850Padrao)

public:
  using TAnaliticoItemMGR_C190<TOKA_EMP_TC850Padrao>::TAnaliticoItemMGR_C190;
  void SetValoresTotaisParaLancamento();
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  void Show(TComponent* prSender);
  static void ClickC850(TComponent* prSender, TDAOFactory* prDaoMaster) {
    ClickAnalitico(prSender, prDaoMaster, StaticClassName());
  }
  std::string RegistroGrid() const override { return "C850"; }
};

class TOKA_EMP_TC850SAIMGR : public TOKA_EMP_TC850PadraoMGR {
  KVT_CLASS(TOKA_EMP_TC850SAIMGR, TOKA_EMP_TC850PadraoMGR)

public:
  using TOKA_EMP_TC850PadraoMGR::TOKA_EMP_TC850PadraoMGR;
  static TOKA_EMP_TC850SAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                         bool prHugeFileForTpIntegracao = false);
  // New row keys from the application server: the highest BDCODIGO of a block of prQtd for the
  // company (above every stored one of it).
  int GetChaveServidor(int prEmpresa, int prChave, int prQtd);
  // The server's key method with every value of the row: company, key, quantity, code and order.
  int GetChaveServidor(int prEmpresa, int prChave, int prQtd, int prCodigo, int prOrdem);
  // A new row being inserted outside the in-memory binding (which numbers its rows itself) and
  // without a code gets one from the server. Called before the row is posted.
  void SetCodigoServidor();
};

}  // namespace escrita
