// Methods of the application server for readings of ECF machines (Redução Z) and the machine
// registry: keys, machine orders, the check of staged machines and the ICMS sharing of staged items.

#include <string>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

int TYKMetodosClient::GetChaveRedZ(int prEmpresa, int /*prChave*/) { return ReservaChaves("RedZ", prEmpresa, 1); }

int TYKMetodosClient::GetChaveRedZ_Integracao(int prEmpresa, int prQtd, int /*prFlag*/) {
  return ReservaChaves("RedZ", prEmpresa, prQtd);
}

int TYKMetodosClient::GetOrdem_MaquinaMRC(int prEmpresa) { return ReservaChaves("MaquinaMRC", prEmpresa, 1); }

int TYKMetodosClient::GetOrdem_MaquinaMRC_Integracao(int prEmpresa, int prQtd) {
  return ReservaChaves("MaquinaMRC", prEmpresa, prQtd);
}

void TKVTMetodosClient::AtualizaVlrICMSC425Aliq(int prSessao) {
  Conexao().ExecSQL("EXECUTE PROCEDURE SP_ATUALIZAVLRICMS_C425ALIQ(" + std::to_string(prSessao) + ")");
}

void TImportacaoYKClient::SetInconsistenciasMaquinaMRC(int prSessao, int /*prTerminal*/, int /*prReferencia*/) {
  const std::string s = std::to_string(prSessao);
  TConexaoBanco& c = Conexao();
  c.ExecSQL("DELETE FROM OKA_INCON_TCADMAQMRC WHERE BDSESSAO = " + s);
  c.ExecSQL(
      "INSERT INTO OKA_INCON_TCADMAQMRC (BDSESSAO, BDCODEMP, BDORDEMMAQ, BDCODINCONSISTENCIA) "
      "SELECT T.BDSESSAO, T.BDCODEMP, T.BDORDEMMAQ, 801 FROM TMP_OKA_BASE_TCADMAQMRC_TEMP T "
      "WHERE T.BDSESSAO = " + s + " AND COALESCE(T.BDNRMAQ, 0) <= 0");
  c.ExecSQL(
      "INSERT INTO OKA_INCON_TCADMAQMRC (BDSESSAO, BDCODEMP, BDORDEMMAQ, BDCODINCONSISTENCIA) "
      "SELECT T.BDSESSAO, T.BDCODEMP, T.BDORDEMMAQ, 802 FROM TMP_OKA_BASE_TCADMAQMRC_TEMP T "
      "WHERE T.BDSESSAO = " + s + " AND TRIM(COALESCE(T.BDSERIEMAQ, '')) = ''");
  c.ExecSQL(
      "INSERT INTO OKA_INCON_TCADMAQMRC (BDSESSAO, BDCODEMP, BDORDEMMAQ, BDCODINCONSISTENCIA) "
      "SELECT T.BDSESSAO, T.BDCODEMP, T.BDORDEMMAQ, 803 FROM TMP_OKA_BASE_TCADMAQMRC_TEMP T "
      "WHERE T.BDSESSAO = " + s + " AND COALESCE(T.BDNRMAQ, 0) > 0 AND EXISTS (SELECT 1 FROM "
      "TMP_OKA_BASE_TCADMAQMRC_TEMP O WHERE O.BDSESSAO = T.BDSESSAO AND O.BDCODEMP = T.BDCODEMP "
      "AND O.BDNRMAQ = T.BDNRMAQ AND O.BDSERIEMAQ = T.BDSERIEMAQ AND O.BDORDEMMAQ < T.BDORDEMMAQ)");
}

}  // namespace escrita
