#pragma once
// Shared bases of the block-E adjustment records: the adjustment columns of E111, E220 and E311,
// the process columns of E112, E230 and E312, and the document columns of E113, E240 and E313
// with the import check of a document line (electronic key, product, participant).

#include <map>
#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TCADPRO_VINCMGR;
class TEdit_Codigo_Search_KVT;
class TEdit_Codigo_Search_YK;
class TTERCEIROMGR;

// The adjustment columns shared by E111, E220 and E311.
class TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME111220)
  KVT_COLUNA_INTEGER(REFERENCIA)  // YYYYMM
  KVT_COLUNA_INTEGER(CODAJUICMS)  // key of the register's code table
  KVT_COLUNA_STRING(DESCCOMP)
  KVT_COLUNA_FLOAT(VLRAJU)
  KVT_COLUNA_BOOLEAN(BENEFICIO)
  KVT_COLUNA_INTEGER(CODTIPO)  // origin (TIPOS_LANCAMENTOS_PADRAO); another value reads as typed by the user
};

class TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR : public TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220 {
  KVT_CLASS(TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR, TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220)

  // The screen's company and order edits; handed, not owned, cleared by Inicializa.
  TEdit_Codigo_Search_KVT* GetEditCODEMP() const { return FEditCODEMP; }
  void SetEditCODEMP(TEdit_Codigo_Search_KVT* prEdit) { FEditCODEMP = prEdit; }
  TEdit_Codigo_Search_YK* GetEditORDEME111220() const { return FEditORDEME111220; }
  void SetEditORDEME111220(TEdit_Codigo_Search_YK* prEdit) { FEditORDEME111220 = prEdit; }

  bool Inicializa() override;

protected:
  // The owner of the lookups this manager adds to the consultation list: its own owner (the
  // screen or the import that holds the list), so that they outlive the manager; itself without one.
  TComponent* DonoConsultas() { return Owner() ? Owner() : this; }
  // The consultation of the per-state adjustments of prTabela (E220, E311): the rows selected by
  // prWhere with the state's abbreviation and the ST code's description, by company and order;
  // with prOrigem also the benefit flag and the origin type.
  void ConsultaAjustesPorUF(const char* prTabela, bool prOrigem, const TTextoSQL& prWhere);

private:
  TEdit_Codigo_Search_KVT* FEditCODEMP = nullptr;
  TEdit_Codigo_Search_YK* FEditORDEME111220 = nullptr;
};

// ---- process details (E112, E230) ----------------------------------------------------------------

class TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230 : public TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230, TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)
  KVT_COLUNA_INTEGER(ORDEME112230)
  KVT_COLUNA_STRING(NRDA)
  KVT_COLUNA_STRING(NRPROC)
  KVT_COLUNA_INTEGER(INDPROC)
  KVT_COLUNA_STRING(DESPROC)
};

class TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR : public TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230 {
  KVT_CLASS(TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR, TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230)

  // The screen's detail-order edit; handed, not owned.
  TEdit_Codigo_Search_YK* GetEditORDEME112230() const { return FEditORDEME112230; }
  void SetEditORDEME112230(TEdit_Codigo_Search_YK* prEdit) { FEditORDEME112230 = prEdit; }

  bool Inicializa() override;

private:
  TEdit_Codigo_Search_YK* FEditORDEME112230 = nullptr;
};

// ---- document details (E113, E240, E313) ---------------------------------------------------------

class TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240 : public TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240, TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)
  KVT_COLUNA_INTEGER(ORDEME113240)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_VARIANT(CODTIPO)    // null allowed
  KVT_COLUNA_VARIANT(CHAVENFE)   // null allowed
  KVT_COLUNA_INTEGER(CODDOCFIS)  // key of OKA_BASE_TTABDOCFIS
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(NUMDOC)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_STRING(SUBSERIE)
  KVT_COLUNA_FLOAT(VLRAJUSTE)
  KVT_COLUNA_DATA(DATAEMISAO)  // the import writes the day -1 for a date not given
};

class TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR : public TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240 {
  KVT_CLASS(TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR, TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240)

  TEdit_Codigo_Search_YK* GetEditORDEME113240() const { return FEditORDEME113240; }
  void SetEditORDEME113240(TEdit_Codigo_Search_YK* prEdit) { FEditORDEME113240 = prEdit; }

  // Lookups of the check, from the shared consultation list (never freed here): the participants
  // and the company's products.
  void SetDAOTerceirosExistentes();
  void SetDAOProdutosExistentes(const Variant& prEmpresa);
  virtual void SetDAOExistentes(const Variant& prEmpresa);
  TTERCEIROMGR* GetDAOTerceiros() const { return FDAOTerceiros; }
  TCADPRO_VINCMGR* GetDAOProdutos() const { return FDAOProdutos; }
  // The staged participants of the import by linked column ("BDCODTER"); handed, not owned.
  void SetListaDAOInconsistencias(const std::map<std::string, TDAOFactory*>* prLista) { FListaDAOInconsistencias = prLista; }

  // The text that opens every message of the check (empty here).
  virtual std::string GetDescricaoInconsistencia();

  bool Inicializa() override;
  // The framework's check, then the document line's: access key of the electronic models,
  // product (and the reset of the "missing product" mark), participant.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

protected:
  // The import structure: the table's columns and the review's, with prExtra (program text) after
  // bdCODPRODVINC; no row.
  void AbreEstruturaImportacao(const char* prExtra);
  // A finding of the document check: message with the row's key list, category 0 and the review
  // tree's key "APUR=" + the description's first two characters + "00".
  void AddInconsistenciaDocumento(TInconsistencias_KVT* prLista, const std::string& prSufixo);
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TEdit_Codigo_Search_YK* FEditORDEME113240 = nullptr;
  TTERCEIROMGR* FDAOTerceiros = nullptr;     // consultation list
  TCADPRO_VINCMGR* FDAOProdutos = nullptr;   // consultation list
  const std::map<std::string, TDAOFactory*>* FListaDAOInconsistencias = nullptr;

  void ChecaParticipante(TInconsistencias_KVT* prLista);
};

}  // namespace escrita
