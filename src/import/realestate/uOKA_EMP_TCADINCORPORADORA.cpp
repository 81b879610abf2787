#include "import/realestate/uOKA_EMP_TCADINCORPORADORA.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TCADINCORPORADORAMGR* TOKA_EMP_TCADINCORPORADORAMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TCADINCORPORADORAMGR>(prOwner, LigacaoTabela("OKA_EMP_TCADINCORPORADORA", prCad));
}

TOKA_EMP_TCADINCORPORADORAMGR* TOKA_EMP_TCADINCORPORADORAMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TCADINCORPORADORA", prCad);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TCADINCORPORADORAMGR>(prOwner, l);
}

int TOKA_EMP_TCADINCORPORADORAMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  if (prQtdChave <= 0) return 0;
  // The server answers the highest code of the block.
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(dmKVTConnection()->GetConexao());
  return wCliente->GetChave_OKA_EMP_TCADINCORPORADORA(prCodEmp, prChave, prQtdChave) - prQtdChave + 1;
}

void TOKA_EMP_TCADINCORPORADORAMGR::GetConsulta(int prCodEmp) {
  TTextoSQL w("select * from OKA_EMP_TCADINCORPORADORA where BDCODEMP = ");
  w << prCodEmp << " order by BDCODINCORP";
  CommandText(w.Texto());
}

TOKA_EMP_TCADCOMPLCUSTORCADOMGR* TOKA_EMP_TCADCOMPLCUSTORCADOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TCADCOMPLCUSTORCADOMGR>(prOwner, LigacaoTabela("OKA_EMP_TCADCOMPLCUSTORCADO", prCad));
}

void TOKA_EMP_TCADCOMPLCUSTORCADOMGR::GetConsultaComplCustoOrcado(int prCodEmp) {
  TTextoSQL w("select * from OKA_EMP_TCADCOMPLCUSTORCADO where BDCODEMP = ");
  w << prCodEmp << " order by BDDATACOMPLVLRORC";
  CommandText(w.Texto());
}

}  // namespace escrita
