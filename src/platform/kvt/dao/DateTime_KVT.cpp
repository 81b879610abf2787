#include "platform/kvt/dao/DateTime_KVT.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

bool TDateTime_KVT::EhFeriado(TConexaoBanco& prConexao, int prEmpresa, TDateTime prData) {
  TTextoSQL w("SELECT COUNT(*) FROM TFERIADOS F WHERE F.BDDATA = ");
  w.Data(DateOf(prData));
  w << " AND ((F.BDCODUF = 0 AND F.BDCODCID = 0)"
       " OR EXISTS (SELECT 1 FROM VW_TEMPRESAS_REF E WHERE E.BDCODEMP = "
    << prEmpresa
    << " AND ((F.BDCODCID = 0 AND F.BDCODUF = E.BDCODUF) OR (F.BDCODCID <> 0 AND F.BDCODCID = E.BDCODCID))))";
  return prConexao.ValorSQL(w.Texto()).AsInt64Def() > 0;
}

bool TDateTime_KVT::EhFimDeSemana(TDateTime prData) {
  // 30/12/1899 (day 0) was a Saturday.
  const long long wDias = static_cast<long long>(DateOf(prData).Value);
  const int wResto = static_cast<int>(((wDias % 7) + 7) % 7);
  return wResto == 0 || wResto == 1;
}

bool TDateTime_KVT::EhDiaUtil(TConexaoBanco& prConexao, int prEmpresa, TDateTime prData) {
  return !EhFimDeSemana(prData) && !EhFeriado(prConexao, prEmpresa, prData);
}

int TDateTime_KVT::GetXDiaUtil(TComponent* prOwner, int prDia, int prAnoMes, int prEmpresa, bool /*prFlag*/) {
  const int wAno = prAnoMes / 100, wMes = prAnoMes % 100;
  const int wUltimo = DaysInAMonth(wAno, wMes);
  auto* wDAO = dynamic_cast<TDAOFactory*>(prOwner);
  TConexaoBanco& wConexao = wDAO ? wDAO->Conexao() : TConexaoBanco::Atual();
  int wUltimoUtil = 0;
  int wContados = 0;
  for (int d = 1; d <= wUltimo; ++d) {
    if (!EhDiaUtil(wConexao, prEmpresa, EncodeDate(wAno, wMes, d))) continue;
    wUltimoUtil = d;
    if (prDia > 0 && ++wContados == prDia) return d;
  }
  return wUltimoUtil > 0 ? wUltimoUtil : wUltimo;
}

}  // namespace escrita
