// The opening balances of block M and the credit-control entries.

#include "export/efd_contribuicoes/tables/uSaldosBlocoMDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uSaldosBlocoMDBMGR_ {

template <class T>
T* Cria(TComponent* prOwner, const char* prTabela, bool prCad, bool prFirst0 = false) {
  auto l = LigacaoTabela(prTabela, prCad, false, false, "", std::string("tb") + prTabela);
  if (prFirst0) l.TypePost = tpFirst0;
  return CriaMgrTabela<T>(prOwner, l);
}

}  // namespace uSaldosBlocoMDBMGR_

bool TOKA_EMP_TSALDOSBLOCOM::Verdadeiro(const std::string& prTexto) { return UpperCase(Trim(prTexto)) == "TRUE"; }

TOKA_EMP_TSALDOSBLOCOMMGR* TOKA_EMP_TSALDOSBLOCOMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uSaldosBlocoMDBMGR_::Cria<TOKA_EMP_TSALDOSBLOCOMMGR>(prOwner, "OKA_EMP_TSALDOSBLOCOM", prCad);
}

TOKA_EMP_TSALDOSBLOCOMMGR* TOKA_EMP_TSALDOSBLOCOMMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uSaldosBlocoMDBMGR_::Cria<TOKA_EMP_TSALDOSBLOCOMMGR>(prOwner, "OKA_EMP_TSALDOSBLOCOM", prCad, true);
}

bool TOKA_EMP_TSALDOSBLOCOMMGR::Inicializa() {
  TOKA_EMP_TSALDOSBLOCOM::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TSALDOSBLOCOMMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  // The client goes with this scope, also when the call fails.
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TSALDOSBLOCOM(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TSALDOSBLOCOMMGR::GetConsulta(const std::string& prCodEmp) {
  const std::string wCodEmp = Trim(prCodEmp);
  int wEmpresa = 0;
  if (!wCodEmp.empty() && (wCodEmp.find_first_not_of("0123456789") != std::string::npos ||
                           !TryStrToInt(wCodEmp, wEmpresa)))
    throw EConvertError("Código de empresa inválido na consulta dos saldos do bloco M: \"" + wCodEmp + "\".");
  TTextoSQL w(
      "select s.BDCODEMP, s.BDCHAVE, (s.BDCODCRE_4_3_6 || ' - ' || t.BDDESCRICAO) BDCODCRE_4_3_6,"
      " (s.BDCODIND_NAT_RET || ' - ' || r.BDDESCRICAO) BDCODIND_NAT_RET, s.BDREFERENCIA, s.BDCREDFISCAL,"
      " s.BDCREDRETIDOS, s.BDCODSCP, scp.BDDESCSCP,"
      " case when s.BDORIGEMCRED = 0 then '01 \xE2\x80\x93 Crédito decorrente de operações próprias'"
      " else '02 \xE2\x80\x93 Crédito transferido por pessoa jurídica sucedida' end BDORIGEMCRED,"
      " case when s.BDTIPONATREC = 0 then '0 \xE2\x80\x93 Não cumulativa' else '1 \xE2\x80\x93 Cumulativa' end"
      " BDTIPONATREC, s.BDCNPJCEDENTE, s.BDVLRCREPIS, s.BDVLRCRECOFINS, s.BDVLRRETPIS, s.BDVLRRETCOFINS,"
      " s.BDREFAPUSALDO, s.BDTIPOPROD"
      " from OKA_EMP_TSALDOSBLOCOM s"
      " left join OKA_BASE_TIND_NAT_RET r on (r.BDCODIND_NAT_RET = s.BDCODIND_NAT_RET)"
      " left join OKA_BASE_TTAB_4_3_6 t on (t.BDCODCRE_4_3_6 = s.BDCODCRE_4_3_6)"
      " left join TEMPRESAS_SCP scp on (scp.BDCODEMP = s.BDCODEMP and scp.BDCODSCP = s.BDCODSCP and"
      " scp.BDREFEMP = s.BDREFSOC)");
  if (!wCodEmp.empty()) w << " where s.BDCODEMP = " << wEmpresa;
  CommandText(w.Texto());
}

TOKA_EMP_TCONTROLE_CREDITOMGR* TOKA_EMP_TCONTROLE_CREDITOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uSaldosBlocoMDBMGR_::Cria<TOKA_EMP_TCONTROLE_CREDITOMGR>(prOwner, "OKA_EMP_TCONTROLE_CREDITO", prCad);
}

bool TOKA_EMP_TCONTROLE_CREDITOMGR::Inicializa() {
  TOKA_EMP_TCONTROLE_CREDITO::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TCONTROLE_CREDITOMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TCONTROLE_CREDITO(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TCONTROLE_CREDITOMGR::GetConsulta(int prCodEmp) {
  TTextoSQL w("select c.BDCODEMP, c.BDCHAVE, c.BDREFERENCIA, c.BDORIGEMCRED, c.BDVLRCREPIS, c.BDVLRCRECOFINS,"
              " c.BDTIPCREDFISCAL, c.BDCODSCP, scp.BDDESCSCP, c.BDTIPOPROD,"
              " (c.BDCODCRE_4_3_6 || ' - ' || t.BDDESCRICAO) BDCODCRE_4_3_6, c.BDREFORIGEM"
              " from OKA_EMP_TCONTROLE_CREDITO c"
              " left join OKA_BASE_TTAB_4_3_6 t on (t.BDCODCRE_4_3_6 = c.BDCODCRE_4_3_6)"
              " left join TEMPRESAS_SCP scp on (scp.BDCODEMP = c.BDCODEMP and scp.BDCODSCP = c.BDCODSCP and"
              " scp.BDREFEMP = c.BDREFSOC)");
  if (prCodEmp > 0) w << " where c.BDCODEMP = " << prCodEmp;
  CommandText(w.Texto());
}

}  // namespace escrita::contribuicoes
