// Methods of the application server for E115 declaratory values: the check of an import's staged
// values.

#include <string>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"

namespace escrita {

void TYKMetodosClient::SetInconsistenciasOKA_EMP_TAJUICMSE115(int prSessao, int prReferencia) {
  TConexaoBanco& C = Conexao();
  const std::string S = std::to_string(prSessao);
  const std::string T = NomeFisico("TMP_OKA_EMP_TAJUICMSE115_TEMP");
  const std::string wInsere =
      "INSERT INTO OKA_INCON_TMOVBLOCOE (BDSESSAO, BDCODEMP, BDORDEME115, BDCODINCONSISTENCIA) "
      "SELECT T.BDSESSAO, T.BDCODEMP, T.BDORDEME115, ";
  C.ExecSQL("DELETE FROM OKA_INCON_TMOVBLOCOE WHERE BDSESSAO = " + S);
  C.ExecSQL(wInsere + "660 FROM " + T + " T WHERE T.BDSESSAO = " + S + " AND T.BDORDEM52 IS NULL");
  if (prReferencia > 0)
    C.ExecSQL(wInsere + "661 FROM " + T + " T WHERE T.BDSESSAO = " + S +
              " AND COALESCE(T.BDREFERENCIA, 0) <> " + std::to_string(prReferencia));
  C.ExecSQL(wInsere + "662 FROM " + T + " T WHERE T.BDSESSAO = " + S + " AND T.BDVLRINFADI < 0");
}

}  // namespace escrita
