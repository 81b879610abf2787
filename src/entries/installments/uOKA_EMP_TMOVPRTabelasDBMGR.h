#pragma once
// The rural-producer tables of each entry kind: items of incoming, outgoing and service entries
// and settlements of their installments. Each manager only chooses its table and binding; the row
// and the screen exchange are TOKA_EMP_TMOVPRMGR's.

#include "entries/installments/uOKA_EMP_TMOVPRDBMGR.h"

namespace escrita {

class TOKA_EMP_TMOVENTPRMGR : public TOKA_EMP_TMOVPRMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTPRMGR, TOKA_EMP_TMOVPRMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPRMGR)
  static constexpr const char* cTabela = "OKA_EMP_TMOVENTPR";
  // tpTable; "dmYKEmpresaCadastro" with prCad, else "dmYKEmpresaConsulta".
  static TOKA_EMP_TMOVENTPRMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
};

class TOKA_EMP_TMOVSAIPRMGR : public TOKA_EMP_TMOVPRMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIPRMGR, TOKA_EMP_TMOVPRMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPRMGR)
  static constexpr const char* cTabela = "OKA_EMP_TMOVSAIPR";
  static TOKA_EMP_TMOVSAIPRMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
};

class TOKA_EMP_TMOVSERPRMGR : public TOKA_EMP_TMOVPRMGR {
  KVT_CLASS(TOKA_EMP_TMOVSERPRMGR, TOKA_EMP_TMOVPRMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPRMGR)
  static constexpr const char* cTabela = "OKA_EMP_TMOVSERPR";
  static TOKA_EMP_TMOVSERPRMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
};

// Settlement rows. Incoming: tpIntegracao with prIntegracao, else tpMemory; data module by prCad.
class TOKA_EMP_TMOVENTPARPGTO_PRMGR : public TOKA_EMP_TMOVPRMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTPARPGTO_PRMGR, TOKA_EMP_TMOVPRMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPRMGR)
  static constexpr const char* cTabela = "OKA_EMP_TMOVENTPARPGTO_PR";
  static TOKA_EMP_TMOVENTPARPGTO_PRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // The structure only (tpFirst0), data module by prCad.
  static TOKA_EMP_TMOVENTPARPGTO_PRMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
};

// Outgoing: tpIntegracao with prIntegracao, else tpTable; "dmYKEmpresaCadastro" with prCad or
// prIntegracao.
class TOKA_EMP_TMOVSAIPARPGTO_PRMGR : public TOKA_EMP_TMOVPRMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIPARPGTO_PRMGR, TOKA_EMP_TMOVPRMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPRMGR)
  static constexpr const char* cTabela = "OKA_EMP_TMOVSAIPARPGTO_PR";
  static TOKA_EMP_TMOVSAIPARPGTO_PRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static TOKA_EMP_TMOVSAIPARPGTO_PRMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
};

// Services: tpIntegracao with prIntegracao, else tpTable; always "dmYKEmpresaCadastro".
class TOKA_EMP_TMOVSERPARPGTO_PRMGR : public TOKA_EMP_TMOVPRMGR {
  KVT_CLASS(TOKA_EMP_TMOVSERPARPGTO_PRMGR, TOKA_EMP_TMOVPRMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPRMGR)
  static constexpr const char* cTabela = "OKA_EMP_TMOVSERPARPGTO_PR";
  static TOKA_EMP_TMOVSERPARPGTO_PRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
};

}  // namespace escrita
