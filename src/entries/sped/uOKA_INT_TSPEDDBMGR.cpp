#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_INT_TSPEDICMSMGR* TOKA_INT_TSPEDICMSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TSPEDICMSMGR>(
      prOwner, LigacaoTabela("OKA_INT_TSPEDICMS", prCad, false, false, "", "tbOKA_INT_TSPEDICMS"));
}

TOKA_INT_TSPEDICMSMGR* TOKA_INT_TSPEDICMSMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_INT_TSPEDICMS", prCad, false, false, "", "tbOKA_INT_TSPEDICMS");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_INT_TSPEDICMSMGR>(prOwner, w);
}

bool TOKA_INT_TSPEDICMSMGR::Inicializa() {
  TOKA_INT_TSPEDICMS::Inicializa();
  return true;
}

void TOKA_INT_TSPEDICMSMGR::getConsulta(int prCodEmp) {
  TTextoSQL w("select * from ");
  w.Identificador(GetTableName());
  if (prCodEmp != 0) w << " where bdcodemp = " << prCodEmp;
  w << " order by bdcodemp, bdcodigo";
  CommandText(w.Texto());
}

int TOKA_INT_TSPEDICMSMGR::getCodigoTipoExp(int prCodEmp, TDateTime prReferencia) {
  SetCompentencia(DateToRef(prReferencia));
  TTextoSQL w("select * from VW_INT_SPEDICMS_REF where bdcodemp = ");
  w << prCodEmp;
  CommandText(w.Texto());
  if (IsEmpty()) return -1;
  First();
  return GetTIPOEXPCODPART();
}

bool TOKA_INT_TSPEDICMSMGR::existeConfiguracao(int prCodEmp, TDateTime prReferencia) {
  return getCodigoTipoExp(prCodEmp, prReferencia) >= 0;
}

int TOKA_INT_TSPEDICMSMGR::GetChaveServidor(int prCodEmp, int prChave) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetChaveConfiguracaoExpSpedFiscal(prCodEmp, prChave);
}

TOKA_INT_TSPED_PIS_COFINSMGR* TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TSPED_PIS_COFINSMGR>(
      prOwner, LigacaoTabela("OKA_INT_TSPED_PIS_COFINS", prCad, false, false, "", "tbOKA_INT_TSPED_PIS_COFINS"));
}

bool TOKA_INT_TSPED_PIS_COFINSMGR::GetDadosExportacao(int prCodEmp, int prReferencia) {
  SetCompentencia(prReferencia);
  TTextoSQL w("SELECT REF.* FROM VW_INT_SPEDPISCOFINS_REF REF WHERE REF.BDCODEMP = ");
  w << prCodEmp;
  CommandText(w.Texto());
  return !IsEmpty();
}

}  // namespace escrita
