#include "export/estaduais/uSQLRelTotalizadorGiaSPMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TSQLRelTotalizadorGiaSPMGR* TSQLRelTotalizadorGiaSPMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TSQLRelTotalizadorGiaSPMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TSQLRelTotalizadorGiaSPMGR::Inicializa() {
  const bool w = TSQLMGR::Inicializa();
  FEmpresas.clear();
  FRefIni = FRefFim = FLancamentos = 0;
  return w;
}

namespace uSQLRelTotalizadorGiaSPMGR_ {

// " and M.BDCODEMP in (...)" of the companies (every row fails without companies).
void CondicaoEmpresas(TTextoSQL& w, const std::vector<int>& prEmpresas) {
  w << " and M.BDCODEMP in (";
  if (prEmpresas.empty()) w << "-1";
  for (size_t i = 0; i < prEmpresas.size(); ++i) {
    if (i) w << ", ";
    w << prEmpresas[i];
  }
  w << ")";
}

}  // namespace uSQLRelTotalizadorGiaSPMGR_

std::string TSQLRelTotalizadorGiaSPMGR::Itens(bool prEntrada) const {
  TTextoSQL w("select ");
  if (prEntrada)
    w << "'ENT'";
  else
    w << "'SAI'";
  w << " as BDMOV, M.BDCODEMP, M.BDREFLAN as BDREFERENCIA, U.BDSIGLAUF, "
       "cast(substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4) as integer) as BDPREFIXONAT, "
       "iif(trim(coalesce(T.BDIETER, '')) = '' or upper(trim(T.BDIETER)) = 'ISENTO', 1, 0) as BDISENTO, "
       "coalesce(I.BDVLRCONTAB, 0) as BDVLRCONTAB, coalesce(I.BDBASEICMS, 0) as BDBASEICMS, "
       "coalesce(I.BDVLRICMS, 0) as BDVLRICMS, coalesce(I.BDISENTASICMS, 0) as BDISENTASICMS, "
       "coalesce(I.BDOUTRASICMS, 0) as BDOUTRASICMS, coalesce(I.BDVLRST, 0) as BDVLRST, "
       "coalesce(I.BDOUTROSIMP, 0) as BDOUTROSIMPOSTOS from ";
  if (prEntrada)
    w << "OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
         "join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) join TUF U on (U.BDCODUF = T.BDCODUF)";
  else
    w << "OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
         "join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) left join TCIDADE C on (C.BDCODCID = M.BDCODCID) "
         "join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, T.BDCODUF))";
  w << " where M.BDREFLAN between " << FRefIni << " and " << (FRefFim > 0 ? FRefFim : FRefIni)
    << " and M.BDDATACANC is null and coalesce(M.BDCODSITNF, 0) not in (2, 3, 4, 5) and I.BDCODNAT is not null";
  uSQLRelTotalizadorGiaSPMGR_::CondicaoEmpresas(w, FEmpresas);
  return w.Texto();
}

void TSQLRelTotalizadorGiaSPMGR::SetSelectLancamentosCalculoGiaSP() {
  TTextoSQL w("select distinct 'Saída' as BDMOV, X.BDCODEMP, X.BDREFERENCIA, X.BDCODNAT from (select M.BDCODEMP, "
              "M.BDREFLAN as BDREFERENCIA, I.BDCODNAT, U.BDSIGLAUF from OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I "
              "on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) left join VW_TTERCEIRO T on (T.BDCODTER = "
              "M.BDCODTER) left join TCIDADE C on (C.BDCODCID = M.BDCODCID) left join TUF U on (U.BDCODUF = "
              "coalesce(C.BDCODUF, T.BDCODUF)) where M.BDREFLAN between ");
  w << FRefIni << " and " << (FRefFim > 0 ? FRefFim : FRefIni)
    << " and M.BDDATACANC is null and coalesce(M.BDCODSITNF, 0) not in (2, 3, 4, 5)";
  uSQLRelTotalizadorGiaSPMGR_::CondicaoEmpresas(w, FEmpresas);
  w << ") X where X.BDSIGLAUF = 'SP' and substring(cast(X.BDCODNAT as varchar(12)) from 1 for 1) = '6' "
       "order by X.BDCODEMP, X.BDREFERENCIA, X.BDCODNAT";
  CommandText(w.Texto());
}

void TSQLRelTotalizadorGiaSPMGR::SetSelectTotaisUF_CFOP() {
  std::string u;
  if (FLancamentos != 2) u = Itens(true);
  if (FLancamentos != 1) u += (u.empty() ? "" : " union all ") + Itens(false);
  CommandText(
      "select X.BDMOV, X.BDCODEMP, X.BDREFERENCIA, X.BDSIGLAUF, X.BDPREFIXONAT, "
      "sum(iif(X.BDISENTO = 0, X.BDVLRCONTAB, 0)) as BDVLRCONTAB, sum(iif(X.BDISENTO = 0, X.BDBASEICMS, 0)) as "
      "BDBASEICMS, sum(iif(X.BDISENTO = 1, X.BDVLRCONTAB, 0)) as BDVLRCONTAB2, sum(iif(X.BDISENTO = 1, X.BDBASEICMS, "
      "0)) as BDBASEICMS2, sum(X.BDVLRCONTAB) as BDVLRCONTAB_R10, sum(X.BDBASEICMS) as BDBASEICMS_R10, "
      "sum(X.BDVLRICMS) as BDVLRICMS, sum(X.BDISENTASICMS) as BDISENTASICMS, sum(X.BDOUTRASICMS) as BDOUTRASICMS, "
      "sum(X.BDVLRST) as BDVLRST, sum(X.BDOUTROSIMPOSTOS) as BDOUTROSIMPOSTOS from (" +
      u +
      ") X group by X.BDMOV, X.BDCODEMP, X.BDREFERENCIA, X.BDSIGLAUF, X.BDPREFIXONAT order by X.BDCODEMP, "
      "X.BDREFERENCIA, X.BDPREFIXONAT, X.BDSIGLAUF");
}

void TSQLRelTotalizadorGiaSPMGR::SetSQLTotal_CFOP() {
  CommandText(
      "select X.BDCODEMP, X.BDREFERENCIA, X.BDPREFIXONAT, sum(X.BDVLRCONTAB) as BDVLRCONTAB_R10, "
      "sum(X.BDBASEICMS) as BDBASEICMS_R10, sum(X.BDVLRICMS) as BDVLRICMS, sum(X.BDISENTASICMS) as BDISENTASICMS, "
      "sum(X.BDOUTRASICMS) as BDOUTRASICMS, sum(X.BDVLRST) as BDVLRST, sum(X.BDOUTROSIMPOSTOS) as "
      "BDOUTROSIMPOSTOS from (" +
      Itens(true) + " union all " + Itens(false) +
      ") X group by X.BDCODEMP, X.BDREFERENCIA, X.BDPREFIXONAT order by X.BDCODEMP, X.BDREFERENCIA, "
      "X.BDPREFIXONAT");
}

}  // namespace escrita
