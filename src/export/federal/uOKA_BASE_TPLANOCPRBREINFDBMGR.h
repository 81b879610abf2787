#pragma once
// Plans of adjustments of the CPRB (OKA_BASE_TPLANOCPRBREINF) and their adjustment rows
// (OKA_BASE_TCONFAJUCPRBREINF), shared by every company.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TPLANOCPRBREINF : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOCPRBREINF, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODPLACPRB)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TPLANOCPRBREINFMGR : public TOKA_BASE_TPLANOCPRBREINF {
  KVT_CLASS(TOKA_BASE_TPLANOCPRBREINFMGR, TOKA_BASE_TPLANOCPRBREINF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOCPRBREINF)
  // Dataset "tbOKA_BASE_TPLANOCPRBREINF" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TPLANOCPRBREINFMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same opened for structure only.
  static TOKA_BASE_TPLANOCPRBREINFMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The first of prQtd new plan codes (prChave, the current one, is not needed).
  static int GetChaveServidor(int prChave, int prQtd);
  // Every plan: BDCODPLACPRB, BDDESCRICAO, BDPLANOPADRAO.
  void Select_Consulta();
};

class TOKA_BASE_TCONFAJUCPRBREINF : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFAJUCPRBREINF, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(TPAJUSTE)
  KVT_COLUNA_INTEGER(CODAJUSTE)
  KVT_COLUNA_INTEGER(ATIVIDADE)
  KVT_COLUNA_STRING(FORMULA)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TCONFAJUCPRBREINFMGR : public TOKA_BASE_TCONFAJUCPRBREINF {
  KVT_CLASS(TOKA_BASE_TCONFAJUCPRBREINFMGR, TOKA_BASE_TCONFAJUCPRBREINF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFAJUCPRBREINF)
  // Dataset "tbOKA_BASE_TCONFAJUCPRBREINF" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFAJUCPRBREINFMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same opened for structure only.
  static TOKA_BASE_TCONFAJUCPRBREINFMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The first of prQtd new row orders (prChave, the current one, is not needed).
  static int GetChaveServidor(int prChave, int prQtd);
  // The adjustment rows of plan prCodPlano: BDORDEM; BDTPAJUSTE as "Ajuste de redução" (0), "Ajuste de
  // acréscimo" (1) or empty; BDCODAJUSTE as the adjustment's description and BDATIVIDADE as the
  // activity's code (empty when not registered); BDFORMULA, BDDESCRICAO, BDCODPLACPRB.
  void Select_Consulta(int prCodPlano);
};

// The code tables of EFD-Reinf for payments to beneficiaries abroad: what is known of the
// beneficiary (OKA_REINF_INFO_BENEFIC_REND_EXT) and the form of taxation
// (OKA_REINF_TRIB_REND_BENEFIC_EXT); key BDCHAVE, description BDDESC.
class TOKA_REINF_INFO_BENEFIC_REND_EXT : public TDAOFactory {
  KVT_CLASS(TOKA_REINF_INFO_BENEFIC_REND_EXT, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_STRING(DESC)
};

class TOKA_REINF_INFO_BENEFIC_REND_EXTMGR : public TOKA_REINF_INFO_BENEFIC_REND_EXT {
  KVT_CLASS(TOKA_REINF_INFO_BENEFIC_REND_EXTMGR, TOKA_REINF_INFO_BENEFIC_REND_EXT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_REINF_INFO_BENEFIC_REND_EXT)
  // Dataset "tbOKA_REINF_INFO_BENEFIC_REND_EXT" on "dmKVT" (prCad) or "dmKVTConsulta".
  static TOKA_REINF_INFO_BENEFIC_REND_EXTMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Every code: the condition is not applied.
  void GetConsulta(const std::string& prCondicao = std::string());
};

class TOKA_REINF_TRIB_REND_BENEFIC_EXT : public TDAOFactory {
  KVT_CLASS(TOKA_REINF_TRIB_REND_BENEFIC_EXT, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_STRING(DESC)
};

class TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR : public TOKA_REINF_TRIB_REND_BENEFIC_EXT {
  KVT_CLASS(TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR, TOKA_REINF_TRIB_REND_BENEFIC_EXT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_REINF_TRIB_REND_BENEFIC_EXT)
  // Dataset "tbOKA_REINF_TRIB_REND_BENEFIC_EXT" on "dmKVT" (prCad) or "dmKVTConsulta".
  static TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // For structure only, on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // Every code.
  void GetConsulta();
};

}  // namespace escrita
