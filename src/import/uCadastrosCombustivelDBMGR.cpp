#include "import/uCadastrosCombustivelDBMGR.h"

#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"

namespace escrita {

TOKA_EMP_TCADTANQUEMGR* TOKA_EMP_TCADTANQUEMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TCADTANQUEMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADTANQUE", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TCADTANQUE"));
}

int TOKA_EMP_TCADTANQUEMGR::GetCodigoTanque_Integracao(int prEmp, int prQtd) {
  return PrimeiraChaveReservada("Tanque", prEmp, prQtd);
}

void TOKA_EMP_TCADTANQUEMGR::getSelect_Edit(int prEmp, int prTanque) {
  TTextoSQL w("select * from OKA_EMP_TCADTANQUE where BDCODEMP = ");
  w << prEmp << " and BDCODTANQUE = " << prTanque;
  CommandText(w.Texto());
}

TOKA_EMP_TCADBOMBAMGR* TOKA_EMP_TCADBOMBAMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TCADBOMBAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADBOMBA", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TCADBOMBA"));
}

int TOKA_EMP_TCADBOMBAMGR::GetCodigoBomba_Integracao(int prEmp, int prQtd) {
  return PrimeiraChaveReservada("Bomba", prEmp, prQtd);
}

void TOKA_EMP_TCADBOMBAMGR::getSelect_Edit(int prEmp, int prBomba) {
  TTextoSQL w("select * from OKA_EMP_TCADBOMBA where BDCODEMP = ");
  w << prEmp << " and BDCODBOMBA = " << prBomba;
  CommandText(w.Texto());
}

TOKA_EMP_TCADBICOMGR* TOKA_EMP_TCADBICOMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TCADBICOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADBICO", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TCADBICO"));
}

std::map<std::string, std::string> TOKA_EMP_TCADBICOMGR::GetListaBico(int prEmp) {
  TTextoSQL w("select BDCODTANQUE, BDCODBOMBA, max(BDCODBICO) + 1 from OKA_EMP_TCADBICO where BDCODEMP = ");
  w << prEmp << " group by BDCODTANQUE, BDCODBOMBA";
  std::string wJSON = "[";
  for (const auto& l : dmKVTConnection()->GetConexao()->ConsultaSQL(w.Texto()))
    wJSON += std::string(wJSON.size() > 1 ? "," : "") + "{\"chave\":\"" + l[0].AsString() + "-" + l[1].AsString() +
             "\",\"valor\":\"" + l[2].AsString() + "\"}";
  return TUtilImportacao_Padrao_Treeview::GetListaChavesServidor(wJSON + "]");
}

int TOKA_EMP_TCADLACREMGR::GetChaveServidor(int prEmp, int /*prBomba*/, int /*prChave*/, int prQtd) {
  if (prQtd <= 0) return 0;
  return static_cast<int>(ReservaChaves(*dmKVTConnection()->GetConexao(), "Lacre", prEmp, prQtd));
}

void TOKA_EMP_TCADBICOMGR::getSelect_Edit(int prEmp, int prTanque, int prBico, int prBomba) {
  TTextoSQL w("select * from OKA_EMP_TCADBICO where BDCODEMP = ");
  w << prEmp << " and BDCODTANQUE = " << prTanque << " and BDCODBICO = " << prBico;
  if (prBomba > 0) w << " and bdcodbomba = " << prBomba;
  CommandText(w.Texto());
}

}  // namespace escrita
