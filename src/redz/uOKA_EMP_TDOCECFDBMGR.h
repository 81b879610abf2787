#pragma once
// The ECF documents issued on the day of a reading (C460, OKA_EMP_TDOCECF) and their items (C470,
// OKA_EMP_TITEMDOCECF): the column classes, the managers in their modes (editing in memory,
// read-only, import on the session tables), the orders issued by the application server, the
// shared lookups of an import and the checks of imported rows.

#include <string>

#include "platform/kvt/dao/TextoSQL.h"
#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

class TInconsistencias_KVT;
class TOKA_EMP_TREDZMGR;
class TOKA_EMP_TITEMDOCECFMGR;
class TOKA_EMP_TMOVC480_1250MGR;
class TTERCEIROMGR;
class TOKA_BASE_TTAB_NATRECMGR;

class TOKA_EMP_TDOCECF : public TDAOFactoryLancamentoItensRedZ_YKMGR {
  KVT_CLASS(TOKA_EMP_TDOCECF, TDAOFactoryLancamentoItensRedZ_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensRedZ_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMDOCECF)
  KVT_COLUNA_INTEGER(CODDOCFIS)
  KVT_COLUNA_INTEGER(CODSITNF)
  KVT_COLUNA_INTEGER(NUMDOCCOO)
  KVT_COLUNA_DATA(DATAEMI)
  KVT_COLUNA_FLOAT(VALTOT)
  KVT_COLUNA_FLOAT(VALPIS)
  KVT_COLUNA_FLOAT(VALCOFINS)
  KVT_COLUNA_CURRENCY(DESCONTOTOT)
  KVT_COLUNA_CURRENCY(ACRESCIMOTOT)
  KVT_COLUNA_INTEGER(CODTER)
};

class TOKA_EMP_TDOCECFMGR : public TOKA_EMP_TDOCECF {
  KVT_CLASS(TOKA_EMP_TDOCECFMGR, TOKA_EMP_TDOCECF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDOCECF)
  ~TOKA_EMP_TDOCECFMGR() override;

  // Dataset "TBOKA_EMP_TDOCECF"; with prMemory in memory numbering bdORDEMDOCECF, else import with
  // prIntegracao, else bound to the table; the session table with prHugeFileForTpIntegracao. The
  // item manager is created for import with the same flags, else for editing in memory.
  static TOKA_EMP_TDOCECFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                        bool prHugeFileForTpIntegracao);
  // The document manager of exactly this class in the list (created read-only, added and loaded
  // once when missing); nullptr without a list.
  static TOKA_EMP_TDOCECFMGR* GetDAODocECF(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                           const Variant& prCODEMP, const TTextoSQL& prWhere);

  bool Inicializa() override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override;

  // Registers itself in the consultation list and loads the shared lookups (prWhere is not used).
  void SetDAODocECFExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere);
  void SetDAORedZExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere);
  void SetDAOTerceirosExistentes();
  int GetCargasExistentes() const { return FCargasExistentes; }

  TOKA_EMP_TITEMDOCECFMGR* GetDAOItemDocECF() const { return FDAOItemDocECF; }
  void SetDAOItemDocECF(TOKA_EMP_TITEMDOCECFMGR* prDAO) { FDAOItemDocECF = prDAO; }
  TOKA_EMP_TDOCECFMGR* GetDAODocECFExistentes() const { return FDAODocECFExistentes; }
  TOKA_EMP_TREDZMGR* GetDAORedZ() const { return FDAORedZ; }
  TTERCEIROMGR* GetDaoTerceiros() const { return FDaoTerceiros; }

  // Orders from the application server: the next free one, the first of a block of prTotalRegistro.
  int GetOrdemDocECFServidor(int prCODEMP, int prCHAVE);
  int GetOrdemDocECFServidor_Integracao(int prCODEMP, int prCHAVE, int prTotalRegistro);

  void Show(TComponent* prSender);

private:
  TOKA_EMP_TITEMDOCECFMGR* FDAOItemDocECF = nullptr;     // owned (component child)
  TOKA_EMP_TDOCECFMGR* FDAODocECFExistentes = nullptr;   // owned (component child)
  TOKA_EMP_TREDZMGR* FDAORedZ = nullptr;                 // consultation list
  TTERCEIROMGR* FDaoTerceiros = nullptr;                 // consultation list
  int FCargasExistentes = 0;
};

// Base of the tables that hang on an ECF document: the document order and the screen's edits.
class TDAOFactoryLancamentoItensDocECF_YK : public TDAOFactoryLancamentoItensRedZ_YKMGR {
  KVT_CLASS(TDAOFactoryLancamentoItensDocECF_YK, TDAOFactoryLancamentoItensRedZ_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensRedZ_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMDOCECF)
};

class TDAOFactoryLancamentoItensDocECF_YKMGR : public TDAOFactoryLancamentoItensDocECF_YK {
  KVT_CLASS(TDAOFactoryLancamentoItensDocECF_YKMGR, TDAOFactoryLancamentoItensDocECF_YK)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensDocECF_YK)
  bool Inicializa() override;
  TCustomEdit* GetEditORDEMDOCECF() const { return FEditORDEMDOCECF; }
  void SetEditORDEMDOCECF(TCustomEdit* prEdit) { FEditORDEMDOCECF = prEdit; }
  TCustomEdit* GetEditNUMDOCCOO() const { return FEditNUMDOCCOO; }
  void SetEditNUMDOCCOO(TCustomEdit* prEdit) { FEditNUMDOCCOO = prEdit; }

private:
  TCustomEdit* FEditORDEMDOCECF = nullptr;
  TCustomEdit* FEditNUMDOCCOO = nullptr;
};

class TOKA_EMP_TITEMDOCECF : public TDAOFactoryLancamentoItensDocECF_YKMGR {
  KVT_CLASS(TOKA_EMP_TITEMDOCECF, TDAOFactoryLancamentoItensDocECF_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensDocECF_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMITEM)
  KVT_COLUNA_INTEGER(CODPRODFATCON)
  KVT_COLUNA_INTEGER(CODFATCON)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODNAT)
  // Code columns set from a variant (empty writes Null) and read as integers (Null reads 0).
  KVT_GET_INTEGER(GetCODCSTICMS, "BDCODCSTICMS")
  KVT_SET_VARIANT(SetCODCSTICMS, "BDCODCSTICMS")
  KVT_COLUNA_FLOAT(QTDITEM)
  KVT_COLUNA_FLOAT(QTDITEMCAN)
  KVT_COLUNA_FLOAT(VLRTOTPRO)
  KVT_COLUNA_FLOAT(ALIQICMS)
  KVT_COLUNA_FLOAT(VLRPIS)
  KVT_COLUNA_FLOAT(VLRCOFINS)
  KVT_GET_INTEGER(GetCODCSTCOF, "BDCODCSTCOF")
  KVT_SET_VARIANT(SetCODCSTCOF, "BDCODCSTCOF")
  KVT_GET_INTEGER(GetCODCSTPIS, "BDCODCSTPIS")
  KVT_SET_VARIANT(SetCODCSTPIS, "BDCODCSTPIS")
  KVT_GET_INTEGER(GetCODNATREC, "BDCODNATREC")
  KVT_SET_VARIANT(SetCODNATREC, "BDCODNATREC")
  KVT_COLUNA_FLOAT(VL_BC_PIS)
  KVT_COLUNA_FLOAT(ALIQ_PIS)
  KVT_COLUNA_FLOAT(QUANT_BC_PIS)
  KVT_COLUNA_FLOAT(ALIQ_PIS_QUANT)
  KVT_COLUNA_FLOAT(VL_BC_COFINS)
  KVT_COLUNA_FLOAT(ALIQ_COFINS)
  KVT_COLUNA_FLOAT(QUANT_BC_COFINS)
  KVT_COLUNA_FLOAT(ALIQ_COFINS_QUANT)
  KVT_COLUNA_FLOAT(VLRICMS)
  KVT_COLUNA_FLOAT(ICMSEFETIVO)
};

class TOKA_EMP_TITEMDOCECFMGR : public TOKA_EMP_TITEMDOCECF {
  KVT_CLASS(TOKA_EMP_TITEMDOCECFMGR, TOKA_EMP_TITEMDOCECF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TITEMDOCECF)
  ~TOKA_EMP_TITEMDOCECFMGR() override;

  // Dataset "TBOKA_EMP_TITEMDOCECF"; import with prIntegracao (session table in packets of 4000
  // with prHugeFileForTpIntegracao, else the empty import structure), else in memory numbering
  // bdORDEMITEM with prMemory, else bound to the table.
  static TOKA_EMP_TITEMDOCECFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                            bool prHugeFileForTpIntegracao);

  bool Inicializa() override;
  // Checks only in import mode (the rows of an import review).
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override { return true; }
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* /*prLista*/) override {}
  std::string GetDeleteHugeFileForTpIntegracao() override;
  void SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                           TTipoLigacaoHugeFile prTipo) override;

  void SetDaoDocECFExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere);
  void SetDAONatRecExistentes();
  // The company's products of the consultation list (the C470 writer resolves products through it).
  void SetDaoProdutosExistentes(const Variant& prCODEMP);
  TDAOFactory* GetDAOCadProdutos() const { return FDAOCadProdutos; }
  void SetDaoValidado(bool prValidado) { FDaoValidado = prValidado; }
  bool GetDaoValidado() const { return FDaoValidado; }
  void SetEmpresaAtual(const std::string& prEmpresa) { FEmpresaAtual = prEmpresa; }
  void SetInconsistencias_KVT(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  TOKA_EMP_TDOCECFMGR* GetDAODocECF() const { return FDAODocECF; }
  TOKA_BASE_TTAB_NATRECMGR* GetDAONatRecExistentes() const { return FDAONatRecExistentes; }
  // The C480 data of the items, created with the manager in every mode (a component it owns).
  void SetDAOC480(TOKA_EMP_TMOVC480_1250MGR* prDAO) { FDAOC480 = prDAO; }
  TOKA_EMP_TMOVC480_1250MGR* GetDAOC480() const { return FDAOC480; }

  int GetOrdemItemDocECFServidor(int prCODEMP, int prCHAVE, int prORDEMDOCECF);

  void ShowGridImportacao(TComponent* prSender);
  void Show(TComponent* prSender);

  // Handlers of the items node of a document in the import review: the items of the master's
  // current document in the import grid ("Não há dados a serem importados!" without an item
  // manager or with an empty master); the huge-file one reopens them from the session table.
  static void ClickC470(TComponent* prSender, TDAOFactory* prDAOMaster);
  static void ClickC470HugeFile(TComponent* prSender, TDAOFactory* prDAOMaster);

private:
  TOKA_EMP_TDOCECFMGR* FDAODocECF = nullptr;                   // consultation list
  TOKA_BASE_TTAB_NATRECMGR* FDAONatRecExistentes = nullptr;    // consultation list
  TDAOFactory* FDAOCadProdutos = nullptr;                      // consultation list
  TInconsistencias_KVT* FInconsistencias = nullptr;            // handed
  TOKA_EMP_TMOVC480_1250MGR* FDAOC480 = nullptr;               // owned as a component
  std::string FEmpresaAtual;
  bool FDaoValidado = false;
};

}  // namespace escrita
