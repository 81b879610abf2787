// Methods of the application server for the registry of SAT equipment: codes of new equipment and
// the check of the equipment staged by an import session (rules in MetodosClient.h).

#include <string>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

int TYKMetodosClient::GetCODEQUIPSAT_Servidor(int prEmpresa, int /*prChave*/, int prQtd) {
  return ReservaChaves("EQUIPSAT", prEmpresa, prQtd);
}

void TYKMetodosClient::SetInconsistenciasEquipSat(int prSessao, int prSessaoSaidas) {
  const std::string s = std::to_string(prSessao);
  TConexaoBanco& c = Conexao();
  const std::string wInsere =
      "INSERT INTO OKA_INCON_TEQUIPSAT (BDSESSAO, BDCODEMP, BDCODEQUIPSAT, BDCODINCONSISTENCIA) "
      "SELECT T.BDSESSAO, T.BDCODEMP, T.BDCODEQUIPSAT, ";
  const std::string wDaSessao = " FROM TMP_OKA_BASE_TEQUIPASAT_TEMP T WHERE T.BDSESSAO = " + s;
  c.ExecSQL("DELETE FROM OKA_INCON_TEQUIPSAT WHERE BDSESSAO = " + s);
  c.ExecSQL(wInsere + "830" + wDaSessao + " AND TRIM(COALESCE(T.BDNRSERIE, '')) = ''");
  c.ExecSQL(wInsere + "831" + wDaSessao + " AND COALESCE(T.BDNRCAIXA, 0) <= 0");
  c.ExecSQL(wInsere + "832" + wDaSessao + " AND T.BDDATAINIOBRI IS NULL");
  c.ExecSQL(wInsere + "833" + wDaSessao + " AND T.BDDATAFIMOBRI < T.BDDATAINIOBRI");
  // The overlap of the registry's search: a row starting after the start overlaps unless it starts
  // after an end given; a row starting on or before it overlaps unless it ended on or before it.
  c.ExecSQL(wInsere + "834" + wDaSessao +
            " AND T.BDDATAINIOBRI IS NOT NULL AND TRIM(COALESCE(T.BDNRSERIE, '')) <> '' AND EXISTS (SELECT 1 FROM "
            "TMP_OKA_BASE_TEQUIPASAT_TEMP O WHERE O.BDSESSAO = T.BDSESSAO AND O.BDCODEMP = T.BDCODEMP "
            "AND TRIM(O.BDNRSERIE) = TRIM(T.BDNRSERIE) AND O.BDNRCAIXA = T.BDNRCAIXA "
            "AND O.BDCODEQUIPSAT < T.BDCODEQUIPSAT AND O.BDDATAINIOBRI IS NOT NULL "
            "AND ((O.BDDATAINIOBRI > T.BDDATAINIOBRI AND (T.BDDATAFIMOBRI IS NULL OR O.BDDATAINIOBRI <= "
            "T.BDDATAFIMOBRI)) OR (O.BDDATAINIOBRI <= T.BDDATAINIOBRI AND (O.BDDATAFIMOBRI IS NULL OR "
            "O.BDDATAFIMOBRI > T.BDDATAINIOBRI))))");
  if (prSessaoSaidas > 0)
    c.ExecSQL(wInsere + "835" + wDaSessao +
              " AND T.BDDATAINIOBRI IS NOT NULL AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVSAI_TEMP S "
              "WHERE S.BDSESSAO = " + std::to_string(prSessaoSaidas) +
              " AND S.BDCODEMP = T.BDCODEMP AND S.BDCODEQUIPSAT = T.BDCODEQUIPSAT "
              "AND (S.BDDATAEMISSAO < T.BDDATAINIOBRI OR S.BDDATAEMISSAO > T.BDDATAFIMOBRI))");
}

}  // namespace escrita
