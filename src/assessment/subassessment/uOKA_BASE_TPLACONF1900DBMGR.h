#pragma once
// The 1900 adjustment plans (OKA_BASE_TPLACONF1900), shared by every company: their rows, one per
// movement and value kind (OKA_BASE_TPLANOACOESCONF1900), with document filters and the adjustment
// code to generate, and the extra CST and nature pairs of a row (OKA_BASE_TVINCCODPLANO1900). A
// company's 1900 configuration names the plan of each sub-assessment.

#include <string>

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// ---- plans ------------------------------------------------------------------------------------

class TOKA_BASE_TPLACONF1900 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLACONF1900, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANCONF1900)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_INTEGER(TIPOEMP)
};

class TOKA_BASE_TPLACONF1900MGR : public TOKA_BASE_TPLACONF1900 {
  KVT_CLASS(TOKA_BASE_TPLACONF1900MGR, TOKA_BASE_TPLACONF1900)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLACONF1900)
  // "dmYKCadastro"/"dmYKConsulta"; post mode 1 with prIntegracao, else 0.
  static TOKA_BASE_TPLACONF1900MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // The highest of prQtdChave new plan codes.
  int GetChaveServidor(int prChave, int prQtdChave);
  // Code, kind of company and description of every plan.
  void GetConsulta();
};

// ---- extra CST and nature pairs of a plan row -------------------------------------------------------

class TOKA_BASE_TVINCCODPLANO1900 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TVINCCODPLANO1900, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPLANCONF1900)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_INTEGER(CODNAT)
};

class TOKA_BASE_TVINCCODPLANO1900MGR : public TOKA_BASE_TVINCCODPLANO1900 {
  KVT_CLASS(TOKA_BASE_TVINCCODPLANO1900MGR, TOKA_BASE_TVINCCODPLANO1900)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TVINCCODPLANO1900)
  static TOKA_BASE_TVINCCODPLANO1900MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The CSTs (BDCSTICMS, BDDESCSTICMS) and natures (BDCODNAT, BDNOMENAT) of a plan row: its links,
  // then the row's own pair. prCodCST is not used.
  void getConsultaCST(int prChave, int prPlanConf1900, const std::string& prCodCST = std::string());
};

// ---- plan rows ----------------------------------------------------------------------------------

class TOKA_BASE_TPLANOACOESCONF1900 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCONF1900, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANCONF1900)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(TIPOMOV)
  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CONSUFINAL)
  KVT_COLUNA_INTEGER(CODAJU)
  KVT_COLUNA_INTEGER(CODAJUICMSST)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_STRING(DESCCOMP)
  KVT_COLUNA_INTEGER(VLRAJU)
  KVT_COLUNA_INTEGER(QTDFILTRO)
};

class TOKA_BASE_TPLANOACOESCONF1900MGR : public TOKA_BASE_TPLANOACOESCONF1900 {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCONF1900MGR, TOKA_BASE_TPLANOACOESCONF1900)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESCONF1900)
  // Post mode 0, with its link manager (same data module), whose rows the screen posts itself.
  static TOKA_BASE_TPLANOACOESCONF1900MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  TOKA_BASE_TVINCCODPLANO1900MGR* GetFDAOVincDados() const { return FDAOVincDados; }
  // Puts another link manager in place (handed, not owned; the one created here stays with this
  // manager until it is freed).
  void SetFDAOVincDados(TOKA_BASE_TVINCCODPLANO1900MGR* prValue) { FDAOVincDados = prValue; }

  // The highest of prQtdChave new row keys.
  int GetChaveServidor(int prChave, int prCodPlan1900, int prQtdChave);

  // The plan rows with the model's text, the CST's and nature's descriptions, the adjustment code
  // to generate (ICMS when set, else ICMS-ST) with its official text and description, and the value
  // kind's description (as BDVLRAJU), under the caller's condition, by key.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());

  // Whether the adjustment code may be generated for the state: an ICMS code (tcTabAjusteICMS)
  // must have '0' as third character, an ICMS-ST code must be of the state; and either must be of
  // prCodUF. Each refusal shows its information dialog.
  bool GetCodigoAjusteValido(int prCodigoAjuste, TTypeCodeYK prTipoAjuste, int prCodUF);

  // Whether the plan already has a row of that movement kind and value kind (one per pair): shows
  // "Já existe uma configuração para esse movimento e valor de ajuste." and answers true.
  bool GetDaoExistentes(int prTipoMovimento, int prValorAjuste, const std::string& prCodPlanConf1900);

 private:
  TOKA_BASE_TVINCCODPLANO1900MGR* FDAOVincDados = nullptr;  // created here (component child) or handed
};

}  // namespace escrita
