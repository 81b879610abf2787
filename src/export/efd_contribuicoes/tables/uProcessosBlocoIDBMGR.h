#pragma once
// The processes a financial-institution revenue entry, a detail and a sub-detail cite (I199, I299,
// I399), the process data of records 1010 and 1020 under each citation, the code tables read with
// them (origin of the process, nature of the action, numbered I100 fields) and the status history
// of the entries. Two ladders: the citations on TOKA_EMP_TPROCREFERENCIADOMGR, the process data on
// TOKA_EMP_TMOVFINIPADRAO1010_20MGR; each leaf names its host screen.

#include <string>

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {
class TEdit_Codigo_Search_YK;
}

namespace escrita::contribuicoes {

// The dataset mode of a child: tpMemory without prIntegracao an in-memory dataset whose order column
// prOrdem the framework numbers; tpMemory with prIntegracao import mode, not numbered; any other
// value table mode.
TLigacaoTabela LigacaoFilhoBlocoI(const std::string& prTabela, bool prCad, bool prIntegracao, TTypePost prTypePost,
                                  const std::string& prOrdem);

// ---- process data of records 1010 and 1020 -------------------------------------------------------

class TOKA_EMP_TMOVFINIPADRAO1010_20 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVFINIPADRAO1010_20, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMPROC)
  KVT_COLUNA_INTEGER(ORDEM1020)
  KVT_COLUNA_INTEGER(ORDEMINDORIG)
  KVT_COLUNA_INTEGER(ORDEMACAO)
  KVT_COLUNA_STRING(NUMPROC)
  KVT_COLUNA_STRING(INDSECJUDICIARIA)
  KVT_COLUNA_STRING(IDVARA)
  KVT_COLUNA_STRING(DESCACAO)
  KVT_COLUNA_DATA(DATASENTENCA)
};

class TOKA_EMP_TMOVFINIPADRAO1010_20MGR : public TOKA_EMP_TMOVFINIPADRAO1010_20 {
  KVT_CLASS(TOKA_EMP_TMOVFINIPADRAO1010_20MGR, TOKA_EMP_TMOVFINIPADRAO1010_20)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINIPADRAO1010_20)
  bool Inicializa() override;
  // Opens the leaf's host screen with this manager; raises "Tela de lançamento não informado no dao
  // <class>" when the class names none.
  void Show(TComponent* prSender);
  const std::string& GetTela() const { return FTela; }
  // The host screen's edits (handed, only kept).
  void SetEditCODEMP(TEdit_Codigo_Search_YK* p) { FEditCODEMP = p; }
  void SetEditCHAVE(TEdit_Codigo_Search_YK* p) { FEditCHAVE = p; }
  void SetEditORDEMPROC(TEdit_Codigo_Search_YK* p) { FEditORDEMPROC = p; }
  void SetEditORDEMINDORIG(TEdit_Codigo_Search_YK* p) { FEditORDEMINDORIG = p; }
  TEdit_Codigo_Search_YK* GetEditCODEMP() const { return FEditCODEMP; }

protected:
  std::string FTela;

private:
  TEdit_Codigo_Search_YK* FEditCODEMP = nullptr;
  TEdit_Codigo_Search_YK* FEditCHAVE = nullptr;
  TEdit_Codigo_Search_YK* FEditORDEMPROC = nullptr;
  TEdit_Codigo_Search_YK* FEditORDEMINDORIG = nullptr;
};

class TOKA_EMP_TMOVFINI1991010_20 : public TOKA_EMP_TMOVFINIPADRAO1010_20MGR {
  KVT_CLASS(TOKA_EMP_TMOVFINI1991010_20, TOKA_EMP_TMOVFINIPADRAO1010_20MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINIPADRAO1010_20MGR)
};

class TOKA_EMP_TMOVFINI1991010_20MGR : public TOKA_EMP_TMOVFINI1991010_20 {
  KVT_CLASS(TOKA_EMP_TMOVFINI1991010_20MGR, TOKA_EMP_TMOVFINI1991010_20)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINI1991010_20)
  static TOKA_EMP_TMOVFINI1991010_20MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                   TTypePost prTypePost);
  static TOKA_EMP_TMOVFINI1991010_20MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
};

class TOKA_EMP_TMOVFINI2991010_20 : public TOKA_EMP_TMOVFINIPADRAO1010_20MGR {
  KVT_CLASS(TOKA_EMP_TMOVFINI2991010_20, TOKA_EMP_TMOVFINIPADRAO1010_20MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINIPADRAO1010_20MGR)
  KVT_COLUNA_INTEGER(ORDEMI200)
};

class TOKA_EMP_TMOVFINI2991010_20MGR : public TOKA_EMP_TMOVFINI2991010_20 {
  KVT_CLASS(TOKA_EMP_TMOVFINI2991010_20MGR, TOKA_EMP_TMOVFINI2991010_20)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINI2991010_20)
  static TOKA_EMP_TMOVFINI2991010_20MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                   TTypePost prTypePost);
  static TOKA_EMP_TMOVFINI2991010_20MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void SetEditOrdemI200(TEdit_Codigo_Search_YK* p) { FEditOrdemI200 = p; }

private:
  TEdit_Codigo_Search_YK* FEditOrdemI200 = nullptr;
};

class TOKA_EMP_TMOVFINI3991010_20 : public TOKA_EMP_TMOVFINIPADRAO1010_20MGR {
  KVT_CLASS(TOKA_EMP_TMOVFINI3991010_20, TOKA_EMP_TMOVFINIPADRAO1010_20MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINIPADRAO1010_20MGR)
  KVT_COLUNA_INTEGER(ORDEMI200)
  KVT_COLUNA_INTEGER(ORDEMI300)
};

class TOKA_EMP_TMOVFINI3991010_20MGR : public TOKA_EMP_TMOVFINI3991010_20 {
  KVT_CLASS(TOKA_EMP_TMOVFINI3991010_20MGR, TOKA_EMP_TMOVFINI3991010_20)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINI3991010_20)
  static TOKA_EMP_TMOVFINI3991010_20MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                   TTypePost prTypePost);
  static TOKA_EMP_TMOVFINI3991010_20MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void SetEditOrdemI200(TEdit_Codigo_Search_YK* p) { FEditOrdemI200 = p; }
  void SetEditOrdemI300(TEdit_Codigo_Search_YK* p) { FEditOrdemI300 = p; }

private:
  TEdit_Codigo_Search_YK* FEditOrdemI200 = nullptr;
  TEdit_Codigo_Search_YK* FEditOrdemI300 = nullptr;
};

// ---- citations of processes ---------------------------------------------------------------------

class TOKA_EMP_TPROCREFERENCIADO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TPROCREFERENCIADO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMPROC)
  KVT_COLUNA_INTEGER(ORDEMINDORIG)
  KVT_COLUNA_STRING(NUMPROC)
};

class TOKA_EMP_TPROCREFERENCIADOMGR : public TOKA_EMP_TPROCREFERENCIADO {
  KVT_CLASS(TOKA_EMP_TPROCREFERENCIADOMGR, TOKA_EMP_TPROCREFERENCIADO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPROCREFERENCIADO)
  ~TOKA_EMP_TPROCREFERENCIADOMGR() override;
  bool Inicializa() override;
  // As TOKA_EMP_TMOVFINIPADRAO1010_20MGR::Show.
  void Show(TComponent* prSender);
  const std::string& GetTela() const { return FTela; }
  // The process data of the citations (owned child, saved with them).
  TOKA_EMP_TMOVFINIPADRAO1010_20MGR* GetDao1010_1020() const { return FDao1010_1020; }
  void SetEditCODEMP(TEdit_Codigo_Search_YK* p) { FEditCODEMP = p; }
  void SetEditCHAVE(TEdit_Codigo_Search_YK* p) { FEditCHAVE = p; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  std::string FTela;
  TOKA_EMP_TMOVFINIPADRAO1010_20MGR* FDao1010_1020 = nullptr;  // owned

private:
  TEdit_Codigo_Search_YK* FEditCODEMP = nullptr;
  TEdit_Codigo_Search_YK* FEditCHAVE = nullptr;
};

class TOKA_EMP_TMOVFINI199 : public TOKA_EMP_TPROCREFERENCIADOMGR {
  KVT_CLASS(TOKA_EMP_TMOVFINI199, TOKA_EMP_TPROCREFERENCIADOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPROCREFERENCIADOMGR)
};

class TOKA_EMP_TMOVFINI199MGR : public TOKA_EMP_TMOVFINI199 {
  KVT_CLASS(TOKA_EMP_TMOVFINI199MGR, TOKA_EMP_TMOVFINI199)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINI199)
  // With its process data (same prCad and prTypePost, never in import mode).
  static TOKA_EMP_TMOVFINI199MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, TTypePost prTypePost);
  static TOKA_EMP_TMOVFINI199MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
};

class TOKA_EMP_TMOVFINI299 : public TOKA_EMP_TPROCREFERENCIADOMGR {
  KVT_CLASS(TOKA_EMP_TMOVFINI299, TOKA_EMP_TPROCREFERENCIADOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPROCREFERENCIADOMGR)
  KVT_COLUNA_INTEGER(ORDEMI200)
};

class TOKA_EMP_TMOVFINI299MGR : public TOKA_EMP_TMOVFINI299 {
  KVT_CLASS(TOKA_EMP_TMOVFINI299MGR, TOKA_EMP_TMOVFINI299)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINI299)
  static TOKA_EMP_TMOVFINI299MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, TTypePost prTypePost);
  static TOKA_EMP_TMOVFINI299MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void SetEditOrdemI200(TEdit_Codigo_Search_YK* p) { FEditOrdemI200 = p; }

private:
  TEdit_Codigo_Search_YK* FEditOrdemI200 = nullptr;
};

class TOKA_EMP_TMOVFINI399 : public TOKA_EMP_TPROCREFERENCIADOMGR {
  KVT_CLASS(TOKA_EMP_TMOVFINI399, TOKA_EMP_TPROCREFERENCIADOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPROCREFERENCIADOMGR)
  KVT_COLUNA_INTEGER(ORDEMI200)
  KVT_COLUNA_INTEGER(ORDEMI300)
};

class TOKA_EMP_TMOVFINI399MGR : public TOKA_EMP_TMOVFINI399 {
  KVT_CLASS(TOKA_EMP_TMOVFINI399MGR, TOKA_EMP_TMOVFINI399)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFINI399)
  static TOKA_EMP_TMOVFINI399MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, TTypePost prTypePost);
  static TOKA_EMP_TMOVFINI399MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void SetEditOrdemI200(TEdit_Codigo_Search_YK* p) { FEditOrdemI200 = p; }
  void SetEditOrdemI300(TEdit_Codigo_Search_YK* p) { FEditOrdemI300 = p; }

private:
  TEdit_Codigo_Search_YK* FEditOrdemI200 = nullptr;
  TEdit_Codigo_Search_YK* FEditOrdemI300 = nullptr;
};

// ---- code tables --------------------------------------------------------------------------------

class TOKA_BASE_TTABINDORIG : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABINDORIG, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(ORDEMINDORIG)
  KVT_COLUNA_STRING(INDORIG)
  KVT_COLUNA_STRING(DESCRICAOORIG)
};

class TOKA_BASE_TTABINDORIGMGR : public TOKA_BASE_TTABINDORIG {
  KVT_CLASS(TOKA_BASE_TTABINDORIGMGR, TOKA_BASE_TTABINDORIG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABINDORIG)
  static TOKA_BASE_TTABINDORIGMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TTABINDORIGMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

class TOKA_BASE_TNATACAO_1010_1020 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TNATACAO_1010_1020, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(ORDEMINDORIG)
  KVT_COLUNA_INTEGER(ORDEMACAO)
  KVT_COLUNA_STRING(CODNATACAO)
  KVT_COLUNA_STRING(DESCNATACAO)
};

class TOKA_BASE_TNATACAO_1010_1020MGR : public TOKA_BASE_TNATACAO_1010_1020 {
  KVT_CLASS(TOKA_BASE_TNATACAO_1010_1020MGR, TOKA_BASE_TNATACAO_1010_1020)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TNATACAO_1010_1020)
  static TOKA_BASE_TNATACAO_1010_1020MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TNATACAO_1010_1020MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

class TOKA_BASE_TTABNRCAMPOI100 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABNRCAMPOI100, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(ORDEMI100)
  KVT_COLUNA_STRING(NUMCAMPO)
  KVT_COLUNA_STRING(DESCCAMPO)
};

class TOKA_BASE_TTABNRCAMPOI100MGR : public TOKA_BASE_TTABNRCAMPOI100 {
  KVT_CLASS(TOKA_BASE_TTABNRCAMPOI100MGR, TOKA_BASE_TTABNRCAMPOI100)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABNRCAMPOI100)
  static TOKA_BASE_TTABNRCAMPOI100MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TTABNRCAMPOI100MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

// ---- status history of the entries --------------------------------------------------------------

class TOKA_EMP_TMOVFINISTATUSMGR : public TOKA_EMP_TMOVSTATUS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVFINISTATUSMGR, TOKA_EMP_TMOVSTATUS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTATUS_PADRAOMGR)
  // prMemory false: table mode; true: import mode with prIntegracao, else in memory numbering
  // "BDORDEMSTATUS".
  static TOKA_EMP_TMOVFINISTATUSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMemory);
  static TOKA_EMP_TMOVFINISTATUSMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

}  // namespace escrita::contribuicoes
