#pragma once
// Municipal ISS data of service entries in the DEISS, DIR, Recife and Curitiba layouts, and the
// code tables of their values: types of receipt (DEISS), DIR types and the kind of city code a
// municipal file writes ("IBGE" or "Federal").

#include <string>

#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"

namespace escrita {

class TComboBox;
class TComboBox_Loockup_Padrao_KVT;
class TObjListaDAOConsulta;

// ---- code tables -----------------------------------------------------------------------------------

class TOKA_BASE_TTABTREC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTREC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTPREC)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(CODEXPTPREC)
};

class TOKA_BASE_TTABTRECMGR : public TOKA_BASE_TTABTREC {
  KVT_CLASS(TOKA_BASE_TTABTRECMGR, TOKA_BASE_TTABTREC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTREC)
  ~TOKA_BASE_TTABTRECMGR() override;
  // Dataset "TBOKA_BASE_TTABTREC"; the whole table.
  static TOKA_BASE_TTABTRECMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The one manager of exactly this class in the consultation list, or a new one added to it;
  // nullptr without a list. prWhere is not used.
  static TOKA_BASE_TTABTRECMGR* GetDAOTabTRec(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                              const std::string& prWhere = "");
  void SetDAOTabTRecExistentes();
  TOKA_BASE_TTABTRECMGR* DAOTabTRecExistentes() const { return FDAOTabTRecExistentes; }

private:
  TOKA_BASE_TTABTRECMGR* FDAOTabTRecExistentes = nullptr;
};

class TOKA_BASE_TTABTIPODIR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPODIR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTIPODIR)
  KVT_COLUNA_STRING(DESCTIPODIR)
};

class TOKA_BASE_TTABTIPODIRMGR : public TOKA_BASE_TTABTIPODIR {
  KVT_CLASS(TOKA_BASE_TTABTIPODIRMGR, TOKA_BASE_TTABTIPODIR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPODIR)
  static TOKA_BASE_TTABTIPODIRMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TTABTIPODIRMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

class TOKA_BASE_TTABTIPOEXPCODCID : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPOEXPCODCID, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTIPOEXPCODCID)
  KVT_COLUNA_STRING(DESCTIPOEXPCODCID)
};

class TOKA_BASE_TTABTIPOEXPCODCIDMGR : public TOKA_BASE_TTABTIPOEXPCODCID {
  KVT_CLASS(TOKA_BASE_TTABTIPOEXPCODCIDMGR, TOKA_BASE_TTABTIPOEXPCODCID)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPOEXPCODCID)
  static TOKA_BASE_TTABTIPOEXPCODCIDMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TTABTIPOEXPCODCIDMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

// ---- DEISS: type of receipt of the entry ------------------------------------------------------------

class TOKA_EMP_TMOVSERDEISS : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERDEISS, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  KVT_COLUNA_VARIANT(CODTPREC)
};

class TOKA_EMP_TMOVSERDEISSMGR : public TOKA_EMP_TMOVSERDEISS {
  KVT_CLASS(TOKA_EMP_TMOVSERDEISSMGR, TOKA_EMP_TMOVSERDEISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERDEISS)
  ~TOKA_EMP_TMOVSERDEISSMGR() override;
  static TOKA_EMP_TMOVSERDEISSMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The type <- the combo's chosen key; nothing chosen stores null.
  void SetDados() override;
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerDEISS"
  void SetCODTPREC_MGR(TComboBox_Loockup_Padrao_KVT* prCombo) { FCODTPREC_MGR = prCombo; }
  TComboBox_Loockup_Padrao_KVT* GetCODTPREC_MGR() const { return FCODTPREC_MGR; }

private:
  TComboBox_Loockup_Padrao_KVT* FCODTPREC_MGR = nullptr;
};

// ---- DIR: type of the declaration row (received services only) -------------------------------------

class TOKA_EMP_TMOVSERDIR : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERDIR, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  KVT_COLUNA_VARIANT(CODTIPODIR)
};

class TOKA_EMP_TMOVSERDIRMGR : public TOKA_EMP_TMOVSERDIR {
  KVT_CLASS(TOKA_EMP_TMOVSERDIRMGR, TOKA_EMP_TMOVSERDIR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERDIR)
  ~TOKA_EMP_TMOVSERDIRMGR() override;
  static TOKA_EMP_TMOVSERDIRMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void SetDados() override;
  void CarregarDados() override;
  // "TfrDadosMovSerDIR", only for a service the company received (entry kind 1).
  void Show(TComponent* prSender) override;
  void SetComboBoxTipoDir(TComboBox_Loockup_Padrao_KVT* prCombo) { FComboBoxTipoDir = prCombo; }
  TComboBox_Loockup_Padrao_KVT* GetComboBoxTipoDir() const { return FComboBoxTipoDir; }

private:
  TComboBox_Loockup_Padrao_KVT* FComboBoxTipoDir = nullptr;
};

// ---- Recife: taxation type (TTipoTributacaoRecife) -----------------------------------------------------

class TOKA_EMP_TMOVSERRECIFE : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERRECIFE, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODTPTRIB)
};

class TOKA_EMP_TMOVSERRECIFEMGR : public TOKA_EMP_TMOVSERRECIFE {
  KVT_CLASS(TOKA_EMP_TMOVSERRECIFEMGR, TOKA_EMP_TMOVSERRECIFE)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERRECIFE)
  ~TOKA_EMP_TMOVSERRECIFEMGR() override;
  static TOKA_EMP_TMOVSERRECIFEMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The type <- the combo's item index when one is chosen; otherwise the stored type stays.
  void SetDados() override;
  // A stored type above 0 selects its item; 0, null or no row select item 0 (none).
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerRECIFE"
  void SetCODTPTRIB_MGR(TComboBox* prCombo) { FCODTPTRIB_MGR = prCombo; }
  TComboBox* GetCODTPTRIB_MGR() const { return FCODTPTRIB_MGR; }

private:
  TComboBox* FCODTPTRIB_MGR = nullptr;
};

// ---- Curitiba: identification of the document, per service item (TTipoDadosISSCuritiba) -------------

class TOKA_EMP_TMOVSERITENSCUR : public TDadosMovSerItensISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERITENSCUR, TDadosMovSerItensISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerItensISSPadraoDBMgr)
  KVT_COLUNA_INTEGER(CODIDNF)
};

class TOKA_EMP_TMOVSERITENSCURMGR : public TOKA_EMP_TMOVSERITENSCUR {
  KVT_CLASS(TOKA_EMP_TMOVSERITENSCURMGR, TOKA_EMP_TMOVSERITENSCUR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERITENSCUR)
  ~TOKA_EMP_TMOVSERITENSCURMGR() override;
  // Shown under its service item in the import review.
  static TOKA_EMP_TMOVSERITENSCURMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  bool Inicializa() override;
  // The identification <- the combo's item index, -1 (nothing chosen) included.
  void SetDados() override;
  // A stored identification of 0 or more selects its item; otherwise the combo stays as it is.
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerITENSCUR"
  void SetCODIDNF_MGR(TComboBox* prCombo) { FCODIDNF_MGR = prCombo; }
  TComboBox* GetCODIDNF_MGR() const { return FCODIDNF_MGR; }

private:
  TComboBox* FCODIDNF_MGR = nullptr;
};

}  // namespace escrita
