// The CPRB percentage and adjustment-link tables of the block P generation.

#include "export/efd_contribuicoes/blocop/uTabelasCPRB.h"

#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

TOKA_EMP_TBLOCOP_PERCDESMGR* TOKA_EMP_TBLOCOP_PERCDESMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBLOCOP_PERCDESMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TBLOCOP_PERCDES", prCad, false, false, "", "tbOKA_EMP_TBLOCOP_PERCDES"));
}

TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR* TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR>(
      prOwner,
      LigacaoTabela("TOL_OKA_EMP_TBLOCOPGER_CPRB", prCad, false, false, "", "tbTOL_OKA_EMP_TBLOCOPGER_CPRB"));
}

TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR* TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w =
      LigacaoTabela("TOL_OKA_EMP_TBLOCOPGER_CPRB", prCad, false, false, "", "tbTOL_OKA_EMP_TBLOCOPGER_CPRB");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR>(prOwner, w);
}

bool TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR::ExisteTol(int prCODEMP, int prCHAVE) {
  TTextoSQL w(" SELECT * FROM TOL_OKA_EMP_TBLOCOPGER_CPRB WHERE BDCODEMP = ");
  w << prCODEMP << " AND BDCHAVE = " << prCHAVE;
  CommandText(w.Texto());
  return !IsEmpty();
}

std::string TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR::GetMsgAjuste() {
  TSQLMGRDoPool q;
  q->CommandText(" SELECT * FROM TIPOS_LANCAMENTOS_PADRAO WHERE BDCODTIPO = 157");
  return q->IsEmpty() ? std::string() : q->FN("BDDESCRICAO").AsString();
}

}  // namespace escrita::contribuicoes
