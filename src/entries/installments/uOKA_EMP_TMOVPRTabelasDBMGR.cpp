#include "entries/installments/uOKA_EMP_TMOVPRTabelasDBMGR.h"

namespace escrita {

namespace okaempmovpr_tabelas {

const char* DataModulo(bool prCad) { return prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta"; }

// Table, dataset "tb" + table, database type 0, no generated order field.
template <class T>
T* Cria(TComponent* prOwner, bool prCadastro, TTypePost prTipo) {
  const std::string wTabela = T::cTabela;
  return TDAOFactory::CriaDAO<T>(prOwner, DataModulo(prCadastro), "tb" + wTabela, wTabela, 0, prTipo, "");
}

}  // namespace okaempmovpr_tabelas

using okaempmovpr_tabelas::Cria;

TOKA_EMP_TMOVENTPRMGR* TOKA_EMP_TMOVENTPRMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return Cria<TOKA_EMP_TMOVENTPRMGR>(prOwner, prCad, tpTable);
}
bool TOKA_EMP_TMOVENTPRMGR::Inicializa() { return TOKA_EMP_TMOVPRMGR::Inicializa(); }

TOKA_EMP_TMOVSAIPRMGR* TOKA_EMP_TMOVSAIPRMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return Cria<TOKA_EMP_TMOVSAIPRMGR>(prOwner, prCad, tpTable);
}
bool TOKA_EMP_TMOVSAIPRMGR::Inicializa() { return TOKA_EMP_TMOVPRMGR::Inicializa(); }

TOKA_EMP_TMOVSERPRMGR* TOKA_EMP_TMOVSERPRMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return Cria<TOKA_EMP_TMOVSERPRMGR>(prOwner, prCad, tpTable);
}
bool TOKA_EMP_TMOVSERPRMGR::Inicializa() { return TOKA_EMP_TMOVPRMGR::Inicializa(); }

TOKA_EMP_TMOVENTPARPGTO_PRMGR* TOKA_EMP_TMOVENTPARPGTO_PRMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  return Cria<TOKA_EMP_TMOVENTPARPGTO_PRMGR>(prOwner, prCad, prIntegracao ? tpIntegracao : tpMemory);
}
TOKA_EMP_TMOVENTPARPGTO_PRMGR* TOKA_EMP_TMOVENTPARPGTO_PRMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return Cria<TOKA_EMP_TMOVENTPARPGTO_PRMGR>(prOwner, prCad, tpFirst0);
}
bool TOKA_EMP_TMOVENTPARPGTO_PRMGR::Inicializa() { return TOKA_EMP_TMOVPRMGR::Inicializa(); }

TOKA_EMP_TMOVSAIPARPGTO_PRMGR* TOKA_EMP_TMOVSAIPARPGTO_PRMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  return Cria<TOKA_EMP_TMOVSAIPARPGTO_PRMGR>(prOwner, prCad || prIntegracao, prIntegracao ? tpIntegracao : tpTable);
}
TOKA_EMP_TMOVSAIPARPGTO_PRMGR* TOKA_EMP_TMOVSAIPARPGTO_PRMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return Cria<TOKA_EMP_TMOVSAIPARPGTO_PRMGR>(prOwner, prCad, tpFirst0);
}
bool TOKA_EMP_TMOVSAIPARPGTO_PRMGR::Inicializa() { return TOKA_EMP_TMOVPRMGR::Inicializa(); }

TOKA_EMP_TMOVSERPARPGTO_PRMGR* TOKA_EMP_TMOVSERPARPGTO_PRMGR::CreateMgr(TComponent* prOwner, bool /*prCad*/,
                                                                      bool prIntegracao) {
  return Cria<TOKA_EMP_TMOVSERPARPGTO_PRMGR>(prOwner, true, prIntegracao ? tpIntegracao : tpTable);
}
bool TOKA_EMP_TMOVSERPARPGTO_PRMGR::Inicializa() { return TOKA_EMP_TMOVPRMGR::Inicializa(); }

}  // namespace escrita
