#pragma once
// A company's exports (registers 1100, 1105 and 1110 of the EFD ICMS/IPI file): the export
// declaration with its registration, bill of lading and endorsement (OKA_EMP_TMOVEXP, with its status
// history), the company's own documents of the export (OKA_EMP_TMOVEXPNFSAI, by BDCHAVE, numbered
// by BDORDEM) and, under each, the documents of goods bought with the purpose of export
// (OKA_EMP_TMOVEXPINDIRETA, by BDCHAVE and BDORDEM, numbered by BDORDEMED).
//
// In an import session the three managers stage their rows; the server links the 1105 items and
// the 1110 participants and checks the session (one OKA_INCON_TBLOCO1100 row per problem); the
// confirmation of the 1100 manager writes, in one transaction, every export without a finding
// anywhere in it with its documents, under keys of the server, and clears them from the session. A
// failed statement undoes all of it: false with the database's text (GetErroGravacao).

#include <string>
#include <vector>

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TInconsistencias_KVT;
class TEdit_Codigo_Search_KVT;
class TEdit;
class TOKA_EMP_TMOVEXPINDIRETAMGR;

// Typed filter of the export consultations: company (0 all), key (0 all), endorsement dates from/to
// (empty: open).
struct TFiltroExportacao {
  int CodEmp = 0;
  int Chave = 0;
  TDateTime DataIni{};
  TDateTime DataFim{};
};

class TOKA_EMP_TMOVEXP : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVEXP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(RELACIONAMENTO)
  KVT_COLUNA_STRING(NUMDECLARACAO)
  KVT_COLUNA_DATA(DATADECLARACAO)
  KVT_COLUNA_INTEGER(NATEXP)
  KVT_COLUNA_STRING(NUMREGISTRO)
  KVT_COLUNA_DATA(DATAREGISTRO)
  KVT_COLUNA_STRING(NUMCONHECIMENTO)
  KVT_COLUNA_DATA(DATACONHECIMENTO)
  KVT_COLUNA_DATA(DATAEXP)
  KVT_COLUNA_INTEGER(ORDEMDOCCARGA)
  KVT_COLUNA_INTEGER(CODPAIS)
  KVT_COLUNA_INTEGER(CODSTATUSLAN)
  KVT_COLUNA_INTEGER(CODUSU)
  KVT_COLUNA_INTEGER(CODUSUINCLU)
};

class TOKA_EMP_TMOVEXPSTATUSMGR : public TOKA_EMP_TMOVSTATUS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVEXPSTATUSMGR, TOKA_EMP_TMOVSTATUS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTATUS_PADRAOMGR)
  // "tbOKA_EMP_TMOVEXPSTATUS", numbering BDORDEMSTATUS in memory.
  static TOKA_EMP_TMOVEXPSTATUSMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

class TOKA_EMP_TMOVEXPMGR : public TOKA_EMP_TMOVEXP {
  KVT_CLASS(TOKA_EMP_TMOVEXPMGR, TOKA_EMP_TMOVEXP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVEXP)
  // "TBOKA_EMP_TMOVEXP"; the session table with both import flags (node "Informações sobre
  // exportações", container "FCMOVEXP1100", a new session, packets of 2000); always its status manager.
  static TOKA_EMP_TMOVEXPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                        bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  TOKA_EMP_TMOVEXPSTATUSMGR* GetOKA_EMP_TMOVSTATUS() const { return FOKA_EMP_TMOVSTATUS; }
  void SetOKA_EMP_TMOVSTATUS(TOKA_EMP_TMOVEXPSTATUSMGR* prDao) { FOKA_EMP_TMOVSTATUS = prDao; }
  // The first of prTotalRegistro new export keys of company prEmpresa.
  int GetChaveMovEXP_Integracao(int prEmpresa, int prTotalRegistro);
  // Every column of the exports under the filter, by company and key descending.
  void GetConsulta(const TFiltroExportacao& prFiltro);
  void AdicionarListaDAOConsulta();
  // The 1105 and 1110 managers whose session rows this export session confirms with its own.
  void SetDaosDocumentos(TDAOFactory* prDao1105, TDAOFactory* prDao1110);

  bool GravaTemporarioNaBase() override;
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;

private:
  TOKA_EMP_TMOVEXPSTATUSMGR* FOKA_EMP_TMOVSTATUS = nullptr;  // owned (component child)
  TDAOFactory* FDao1105 = nullptr;
  TDAOFactory* FDao1110 = nullptr;
};

class TOKA_EMP_TMOVEXPNFSAI : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVEXPNFSAI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CHAVELANSAI)
};

class TOKA_EMP_TMOVEXPNFSAIMGR : public TOKA_EMP_TMOVEXPNFSAI {
  KVT_CLASS(TOKA_EMP_TMOVEXPNFSAIMGR, TOKA_EMP_TMOVEXPNFSAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVEXPNFSAI)
  // "TBOKA_EMP_TMOVEXPNFSAI"; outside a bulk import with its 1110 manager (owned, aggregate); in a
  // bulk import container "FCMOVEXP1105", aggregation 2, the session of its owner when it has one.
  static TOKA_EMP_TMOVEXPNFSAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                             bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  TOKA_EMP_TMOVEXPINDIRETAMGR* GetOKA_EMP_TMOVEXPINDIRETA() const { return FOKA_EMP_TMOVEXPINDIRETA; }
  void SetOKA_EMP_TMOVEXPINDIRETA(TOKA_EMP_TMOVEXPINDIRETAMGR* prDao) { FOKA_EMP_TMOVEXPINDIRETA = prDao; }
  // The highest of prTotalRegistro new orders of 1105 rows under export prChave of prEmpresa.
  int GetChaveMovEXPNFSAI_Integracao(int prEmpresa, int prChave, int prTotalRegistro);
  // The 1105 rows of an export, by order.
  void GetConsulta(int prCodEmp, int prChave);
  void AdicionarListaDAOConsulta();
  // The screen's edits (not owned); company, key and order are passed on to the 1110 manager.
  void SetEdCodEmp(TEdit_Codigo_Search_KVT* prEdit);
  void SetEdChave(TEdit_Codigo_Search_KVT* prEdit);
  void SetEdOrdem(TEdit_Codigo_Search_KVT* prEdit);
  void SetEdChaveLanSai(TEdit_Codigo_Search_KVT* prEdit) { FChaveLanSai = prEdit; }
  // The product of the first product line of the outgoing entry of the edits; 0 when none.
  int getFirstProdNota();
  // Posts the second and further product lines of the outgoing entry of the edits as 1105 rows of
  // the key edit's export (prNovaChave when the edit has none), numbered after the export's stored
  // rows; says "Produtos lançados com sucesso!" when it posted any. An entry of one line posts
  // nothing and says nothing.
  void LancaProdutosNota(int prNovaChave);

  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;

private:
  TOKA_EMP_TMOVEXPINDIRETAMGR* FOKA_EMP_TMOVEXPINDIRETA = nullptr;
  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;
  TEdit_Codigo_Search_KVT* FChave = nullptr;
  TEdit_Codigo_Search_KVT* FOrdem = nullptr;
  TEdit_Codigo_Search_KVT* FChaveLanSai = nullptr;
};

class TOKA_EMP_TMOVEXPINDIRETA : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVEXPINDIRETA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMED)
  KVT_COLUNA_INTEGER(CODUNIMED)
  KVT_COLUNA_INTEGER(CHAVELANENT)
  KVT_COLUNA_STRING(CHAVENFE)
  KVT_COLUNA_INTEGER(NUMMEMO)
  KVT_COLUNA_FLOAT(QUANTIDADE)
};

class TOKA_EMP_TMOVEXPINDIRETAMGR : public TOKA_EMP_TMOVEXPINDIRETA {
  KVT_CLASS(TOKA_EMP_TMOVEXPINDIRETAMGR, TOKA_EMP_TMOVEXPINDIRETA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVEXPINDIRETA)
  // "TBOKA_EMP_TMOVEXPINDIRETA": import post type with prIntegracao; else numbering BDORDEMED in
  // memory with prCad or prMemoria; in a bulk import container "FCMOVEXP1110", aggregation 2.
  static TOKA_EMP_TMOVEXPINDIRETAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemoria = false,
                                                bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  void SetCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FCodEmp = prEdit; }
  void SetChave(TEdit_Codigo_Search_KVT* prEdit) { FChave = prEdit; }
  void SetOrdem(TEdit_Codigo_Search_KVT* prEdit) { FOrdem = prEdit; }
  void SetChaveEnt(TEdit_Codigo_Search_KVT* prEdit) { FChaveEnt = prEdit; }
  void SetChaveNFe(TEdit* prEdit) { FChaveNFe = prEdit; }
  // BDCHAVENFE of the incoming entry of the edits; empty when none.
  std::string getChaveNFe();
  // The host screen "TfrOperacaoExpIndiretaReg1110" with this manager and the company, key and order edits.
  void Show(TComponent* prSender);
  // "Não há dados a serem importados!" without rows; else the host screen
  // "TfrImportacaoGrid_OperacaoExpIndiretaReg1110" with this manager and the participants.
  void ShowGridImportacao(TComponent* prSender, TDAOFactory* prDaoTerceiro);
  // The review's action on a 1105 row (prDAOMaster, or a 1110 manager itself): the 1110 rows of
  // that document (in a bulk import, of its session), then ShowGridImportacao.
  static void Click1110(TComponent* prSender, TDAOFactory* prDAOMaster, TDAOFactory* prDaoTerceiro);

  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;

private:
  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;
  TEdit_Codigo_Search_KVT* FChave = nullptr;
  TEdit_Codigo_Search_KVT* FOrdem = nullptr;
  TEdit_Codigo_Search_KVT* FChaveEnt = nullptr;
  TEdit* FChaveNFe = nullptr;
};

}  // namespace escrita
