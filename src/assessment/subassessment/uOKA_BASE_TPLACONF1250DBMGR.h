#pragma once
// The 1250 plans (OKA_BASE_TPLACONF1250), shared by every company and meant for one state: their
// rows (OKA_BASE_TPLANOACOESCONF1250), each sending the documents of a model and final-consumer
// indicator to a code of table 5.7, and the CST ICMS and nature pairs a row covers
// (OKA_BASE_TVINCCODPLANO1250). A company's 1250 configuration names its plan; SP_APLICA_PLANO_1250
// applies it.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

// A "TRUE"/"FALSE" column: text accessors Get/Set<Col>, boolean ones Get/Set<Col>_Bool.
#define KVT_COLUNA_TEXTO_BOOL_1250(Col) \
  KVT_COLUNA_STRING(Col)                \
  KVT_COLUNA_NOMES(BOOLEAN, Get##Col##_Bool, Set##Col##_Bool, "BD" #Col)

// ---- plans ------------------------------------------------------------------------------------

class TOKA_BASE_TPLACONF1250 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLACONF1250, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANCONF1200)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_INTEGER(TIPOEMP)
  KVT_COLUNA_TEXTO_BOOL_1250(READONLY)
};

class TOKA_BASE_TPLACONF1250MGR : public TOKA_BASE_TPLACONF1250 {
  KVT_CLASS(TOKA_BASE_TPLACONF1250MGR, TOKA_BASE_TPLACONF1250)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLACONF1250)
  // "tbOKA_BASE_TPLACONF1250" on "dmYKCadastro"/"dmYKConsulta", post mode 0.
  static TOKA_BASE_TPLACONF1250MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same with post mode 3 (structure only).
  static TOKA_BASE_TPLACONF1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The highest of prQtdChave new plan codes.
  int GetChaveServidor(int prChave, int prQtdChave);
  // Code, description, read-only flag, state and the state's abbreviation (BDSIGLAUF) of the plans,
  // only those of state prCodUF when it is above 0, by code.
  void GetConsulta(int prCodUF);
};

// ---- CST and nature pairs of a plan row ---------------------------------------------------------

class TOKA_BASE_TVINCCODPLANO1250 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TVINCCODPLANO1250, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPLANCONF1200)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_INTEGER(CODNAT)
};

class TOKA_BASE_TVINCCODPLANO1250MGR : public TOKA_BASE_TVINCCODPLANO1250 {
  KVT_CLASS(TOKA_BASE_TVINCCODPLANO1250MGR, TOKA_BASE_TVINCCODPLANO1250)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TVINCCODPLANO1250)
  static TOKA_BASE_TVINCCODPLANO1250MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TVINCCODPLANO1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The links of plan row prChave of plan prPlanConf: CST code BDCSTICMS with BDDESCSTICMS and
  // nature BDCODNAT with BDNOMENAT (either empty when the link leaves it open), by order.
  void GetConsultaCST(int prChave, int prPlanConf);
};

// ---- plan rows ----------------------------------------------------------------------------------

class TOKA_BASE_TPLANOACOESCONF1250 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCONF1250, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANCONF1200)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_INTEGER(CONSUFINAL)
  KVT_COLUNA_INTEGER(TABELA57)
  KVT_COLUNA_TEXTO_BOOL_1250(READONLY)
};

class TOKA_BASE_TPLANOACOESCONF1250MGR : public TOKA_BASE_TPLANOACOESCONF1250 {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCONF1250MGR, TOKA_BASE_TPLANOACOESCONF1250)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESCONF1250)
  // Post mode 0, with its link manager (same data module, owned by this one), whose rows the
  // screen posts itself.
  static TOKA_BASE_TPLANOACOESCONF1250MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Post mode 3, without the link manager.
  static TOKA_BASE_TPLANOACOESCONF1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  TOKA_BASE_TVINCCODPLANO1250MGR* GetFDAOVincDados() const { return FDAOVincDados; }
  // Puts another link manager in place (handed, not owned).
  void SetFDAOVincDados(TOKA_BASE_TVINCCODPLANO1250MGR* prValue) { FDAOVincDados = prValue; }

  // The highest of prQtdChave new row keys.
  int GetChaveServidor(int prChave, int prCodPlan, int prQtdChave);

  // The rows of plan prCodPlan (all plans when 0 or less) with the model's text as BDMODELO, the
  // model's code as BDCODMODELO, the final-consumer indicator, the table 5.7 code (BDTABELA57)
  // and its adjustment code BDCODAJUR, by key.
  void getConsulta(int prCodPlan);

 private:
  TOKA_BASE_TVINCCODPLANO1250MGR* FDAOVincDados = nullptr;  // created here (component child) or handed
};

}  // namespace escrita
