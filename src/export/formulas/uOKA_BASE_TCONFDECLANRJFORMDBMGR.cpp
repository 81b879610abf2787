#include "export/formulas/uOKA_BASE_TCONFDECLANRJFORMDBMGR.h"

namespace escrita {

namespace uOKA_BASE_TCONFDECLANRJFORMDBMGR_ {

// "select * from prTabela" with the caller's condition, ordered by prOrdem.
std::string ConsultaOrdenada(const std::string& prTabela, const TTextoSQL& prCondicao, const std::string& prOrdem) {
  TTextoSQL w("select * from ");
  w.Identificador(prTabela);
  if (!prCondicao.Vazio()) w << " where " << prCondicao;
  w << " order by ";
  w.Identificador(prOrdem);
  return w.Texto();
}

}  // namespace uOKA_BASE_TCONFDECLANRJFORMDBMGR_

using namespace uOKA_BASE_TCONFDECLANRJFORMDBMGR_;

TDAOFactory* TOKA_BASE_TCONFDECLANRJFORM::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(prOwner);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFDECLANRJFORMMGR::CreateMgr(prOwner, false));
  return GetDaoCarregaTreeView();
}

void TOKA_BASE_TCONFDECLANRJFORM::GetTipoConsulta() { SetTipoConsulta("DECLANRJ"); }

TOKA_BASE_TCONFDECLANRJFORMMGR* TOKA_BASE_TCONFDECLANRJFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaDAO<TOKA_BASE_TCONFDECLANRJFORMMGR>(prOwner, prCad ? "dmYKCadastro" : "dmYKConsulta",
                                                 "tbOKA_BASE_TCONFDECLANRJFORM", "OKA_BASE_TCONFDECLANRJFORM", 0,
                                                 tpTable, "");
}

TOKA_BASE_TCONFDECLANRJFORMMGR* TOKA_BASE_TCONFDECLANRJFORMMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaDAO<TOKA_BASE_TCONFDECLANRJFORMMGR>(prOwner, prCad ? "dmYKCadastro" : "dmYKConsulta",
                                                 "tbOKA_BASE_TCONFDECLANRJFORM", "OKA_BASE_TCONFDECLANRJFORM", 0,
                                                 tpFirst0, "");
}

void TOKA_BASE_TCONFDECLANRJFORMMGR::GetConsultaConfDeclanForm(const TTextoSQL& prCondicao) {
  CommandText(ConsultaOrdenada("OKA_BASE_TCONFDECLANRJFORM", prCondicao, "BDCODCONFDECLANRJ"));
}

TOKA_BASE_TCONFDOTMGR* TOKA_BASE_TCONFDOTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaDAO<TOKA_BASE_TCONFDOTMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbOKA_BASE_TCONFDOT",
                                        "OKA_BASE_TCONFDOT", 0, tpTable, "");
}

TOKA_BASE_TCONFDOTMGR* TOKA_BASE_TCONFDOTMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaDAO<TOKA_BASE_TCONFDOTMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbOKA_BASE_TCONFDOT",
                                        "OKA_BASE_TCONFDOT", 0, tpFirst0, "");
}

void TOKA_BASE_TCONFDOTMGR::getConsulta() { CommandText(ConsultaOrdenada("OKA_BASE_TCONFDOT", TTextoSQL(), "BDCODCONFDOT")); }

TDAOFactory* TOKA_BASE_TCONFDOTFORM::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(prOwner);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFDOTFORMMGR::CreateMgr(prOwner, false));
  return GetDaoCarregaTreeView();
}

void TOKA_BASE_TCONFDOTFORM::GetTipoConsulta() { SetTipoConsulta("DOT"); }

TOKA_BASE_TCONFDOTFORMMGR* TOKA_BASE_TCONFDOTFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaDAO<TOKA_BASE_TCONFDOTFORMMGR>(prOwner, prCad ? "dmYKCadastro" : "dmYKConsulta", "tbOKA_BASE_TCONFDOTFORM",
                                            "OKA_BASE_TCONFDOTFORM", 0, tpTable, "");
}

void TOKA_BASE_TCONFDOTFORMMGR::getConsultaConfDOTForm(const TTextoSQL& prCondicao) {
  CommandText(ConsultaOrdenada("OKA_BASE_TCONFDOTFORM", prCondicao, "BDCODCONFDOT"));
}

}  // namespace escrita
