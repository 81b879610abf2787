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
  FSomenteTotal = FICMSSTSubstituidos = false;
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
    w << "'ENT' as BDMOV, M.BDCODEMP, M.BDREFLAN as BDREFERENCIA, "
         // The participant's state when not SP, else the GRF delivery participant's, else the D100
         // destination's, else the D100 origin's (each when known and not SP), else the participant's.
         "case when UT.BDSIGLAUF <> 'SP' then UT.BDSIGLAUF when UG.BDSIGLAUF <> 'SP' then UG.BDSIGLAUF "
         "when UD.BDSIGLAUF <> 'SP' then UD.BDSIGLAUF when UO.BDSIGLAUF <> 'SP' then UO.BDSIGLAUF "
         "else UT.BDSIGLAUF end as BDSIGLAUF, "
         "case when UT.BDSIGLAUF <> 'SP' then 'Participante' when UG.BDSIGLAUF <> 'SP' then 'GRF Part. entrega' "
         "when UD.BDSIGLAUF <> 'SP' then 'D100 Cid. destino' when UO.BDSIGLAUF <> 'SP' then 'D100 Cid. origem' "
         "else 'Participante' end as BDORIGEM, ";
  else
    w << "'SAI' as BDMOV, M.BDCODEMP, M.BDREFLAN as BDREFERENCIA, "
         // The exit's own city's state (else its participant's) when not SP, else the D100 destination's
         // when its state is not SP, else the D100 origin's, else the exit's.
         "case when UC.BDSIGLAUF <> 'SP' then UC.BDSIGLAUF when D.BDCHAVE is null then UC.BDSIGLAUF "
         "when UD.BDCODUF <> 26 then UD.BDSIGLAUF else coalesce(UO.BDSIGLAUF, UC.BDSIGLAUF) end as BDSIGLAUF, "
         "case when UC.BDSIGLAUF <> 'SP' or D.BDCHAVE is null then 'Lançamento' "
         "when UD.BDCODUF <> 26 then 'D100 cid. destino' when UO.BDSIGLAUF <> 'SP' then 'D100 cid. origem' "
         "else 'Lançamento' end as BDORIGEM, ";
  w << "cast(substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4) as integer) as BDPREFIXONAT, "
       "iif(trim(coalesce(T.BDIETER, '')) = '' or upper(trim(T.BDIETER)) = 'ISENTO', 1, 0) as BDISENTO, "
       "coalesce(I.BDVLRCONTAB, 0) as BDVLRCONTAB, coalesce(I.BDBASEICMS, 0) as BDBASEICMS, "
       "coalesce(I.BDVLRICMS, 0) as BDVLRICMS, coalesce(I.BDISENTASICMS, 0) as BDISENTASICMS, "
       "coalesce(I.BDOUTRASICMS, 0) as BDOUTRASICMS, coalesce(I.BDVLRST, 0) as BDVLRST, "
       "coalesce(I.BDOUTROSIMP, 0) as BDOUTROSIMPOSTOS, I.BDCODNAT, M.BDCHAVE, M.BDNUMDOCINI, "
       "coalesce(R.BDIMPSUBSTITUTO, 0) as BDIMPSUBSTITUTO, coalesce(R.BDIMPSUBSTITUIDO, 0) as BDIMPSUBSTITUIDO from ";
  if (prEntrada)
    w << "OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
         "left join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) left join TUF UT on (UT.BDCODUF = T.BDCODUF) "
         "left join OKA_EMP_TMOVENTGRF G on (G.BDCODEMP = M.BDCODEMP and G.BDCHAVE = M.BDCHAVE) "
         "left join VW_TTERCEIRO TG on (TG.BDCODTER = G.BDCODTERENT) left join TUF UG on (UG.BDCODUF = TG.BDCODUF) "
         "left join OKA_EMP_TD100ENT D on (D.BDCODEMP = M.BDCODEMP and D.BDCHAVE = M.BDCHAVE) "
         "left join TCIDADE CD on (CD.BDCODCID = D.BDCIDDEST) left join TUF UD on (UD.BDCODUF = CD.BDCODUF) "
         "left join TCIDADE CO on (CO.BDCODCID = D.BDCIDORIGEM) left join TUF UO on (UO.BDCODUF = CO.BDCODUF) "
         "left join OKA_EMP_TMOVENTIMPRETSP R on (R.BDCODEMP = I.BDCODEMP and R.BDCHAVE = I.BDCHAVE and R.BDORDEM = "
         "I.BDORDEM)";
  else
    w << "OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
         "left join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) left join TCIDADE C on (C.BDCODCID = M.BDCODCID) "
         "left join TUF UC on (UC.BDCODUF = coalesce(C.BDCODUF, T.BDCODUF)) "
         "left join OKA_EMP_TD100SAI D on (D.BDCODEMP = M.BDCODEMP and D.BDCHAVE = M.BDCHAVE) "
         "left join TCIDADE CD on (CD.BDCODCID = D.BDCIDDEST) left join TUF UD on (UD.BDCODUF = CD.BDCODUF) "
         "left join TCIDADE CO on (CO.BDCODCID = D.BDCIDORIGEM) left join TUF UO on (UO.BDCODUF = CO.BDCODUF) "
         "left join OKA_EMP_TMOVSAIIMPRETSP R on (R.BDCODEMP = I.BDCODEMP and R.BDCHAVE = I.BDCHAVE and R.BDORDEM = "
         "I.BDORDEM)";
  w << " where M.BDREFLAN between " << FRefIni << " and " << (FRefFim > 0 ? FRefFim : FRefIni)
    << " and M.BDDATACANC is null and coalesce(M.BDCODSITNF, 0) not in (2, 3, 4, 5) and I.BDCODNAT is not null";
  uSQLRelTotalizadorGiaSPMGR_::CondicaoEmpresas(w, FEmpresas);
  return w.Texto();
}

void TSQLRelTotalizadorGiaSPMGR::SetSelectLancamentosCalculoGiaSP() {
  CommandText("select distinct 'Saída' as BDMOV, X.BDCODEMP, X.BDREFERENCIA, X.BDCODNAT from (" + Itens(false) +
              ") X where X.BDSIGLAUF = 'SP' and substring(cast(X.BDCODNAT as varchar(12)) from 1 for 1) = '6' "
              "order by X.BDCODEMP, X.BDREFERENCIA, X.BDCODNAT");
}

void TSQLRelTotalizadorGiaSPMGR::SetSelectTotaisUF_CFOP() {
  std::string u;
  if (FLancamentos != 2) u = Itens(true);
  if (FLancamentos != 1) u += (u.empty() ? "" : " union all ") + Itens(false);
  CommandText(
      "select X.BDMOV, X.BDCODEMP, X.BDREFERENCIA, X.BDSIGLAUF, X.BDORIGEM, X.BDPREFIXONAT, "
      "sum(iif(X.BDISENTO = 0, X.BDVLRCONTAB, 0)) as BDVLRCONTAB, sum(iif(X.BDISENTO = 0, X.BDBASEICMS, 0)) as "
      "BDBASEICMS, sum(iif(X.BDISENTO = 1, X.BDVLRCONTAB, 0)) as BDVLRCONTAB2, sum(iif(X.BDISENTO = 1, X.BDBASEICMS, "
      "0)) as BDBASEICMS2, sum(X.BDVLRCONTAB) as BDVLRCONTAB_R10, sum(X.BDBASEICMS) as BDBASEICMS_R10, "
      "sum(X.BDVLRICMS) as BDVLRICMS, sum(X.BDISENTASICMS) as BDISENTASICMS, sum(X.BDOUTRASICMS) as BDOUTRASICMS, "
      "sum(X.BDVLRST) as BDVLRST, sum(X.BDOUTROSIMPOSTOS) as BDOUTROSIMPOSTOS, sum(X.BDIMPSUBSTITUTO) as "
      "BDIMPSUBSTITUTO, sum(X.BDIMPSUBSTITUIDO) as BDIMPSUBSTITUIDO from (" +
      u +
      ") X group by X.BDMOV, X.BDCODEMP, X.BDREFERENCIA, X.BDSIGLAUF, X.BDORIGEM, X.BDPREFIXONAT order by X.BDCODEMP, "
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

namespace uSQLRelTotalizadorGiaSPMGR_ {

// The per-document totals over an inner query prX (alias X): side, company, key, number, reference,
// state, CFOP, origin, the order key (0 for SP with a CFOP of prDigitosSP) and the sums.
std::string PorDocumento(const std::string& prX, const char* prDigitosSP) {
  return std::string("select X.BDMOV, X.BDCODEMP, X.BDCHAVE, X.BDNUMDOCINI, X.BDREFERENCIA, X.BDSIGLAUF, "
                     "X.BDPREFIXONAT, X.BDORIGEM, iif(X.BDSIGLAUF = 'SP' and substring(cast(X.BDPREFIXONAT as "
                     "varchar(4)) from 1 for 1) in (") +
         prDigitosSP +
         "), 0, 1) as BDORDENACAO, sum(iif(X.BDISENTO = 0, X.BDVLRCONTAB, 0)) as BDVLRCONTAB, "
         "sum(iif(X.BDISENTO = 0, X.BDBASEICMS, 0)) as BDBASEICMS, sum(X.BDVLRICMS) as BDVLRICMS, "
         "sum(X.BDOUTRASICMS) as BDOUTRASICMS, sum(X.BDISENTASICMS) as BDISENTASICMS, sum(X.BDVLRST) as BDVLRST, "
         "sum(X.BDOUTROSIMPOSTOS) as BDOUTROSIMPOSTOS, sum(iif(X.BDISENTO = 1, X.BDVLRCONTAB, 0)) as BDVLRCONTAB2, "
         "sum(iif(X.BDISENTO = 1, X.BDBASEICMS, 0)) as BDBASEICMS2 from (" +
         prX +
         ") X group by X.BDMOV, X.BDCODEMP, X.BDCHAVE, X.BDNUMDOCINI, X.BDREFERENCIA, X.BDSIGLAUF, X.BDPREFIXONAT, "
         "X.BDORIGEM order by 2, 5, 9, 7, 6";
}

}  // namespace uSQLRelTotalizadorGiaSPMGR_

void TSQLRelTotalizadorGiaSPMGR::SetLancamentosSemC197() {
  if (!FICMSSTSubstituidos) {
    CommandText("select first 0 * from rdb$database");
    return;
  }
  std::string x = Itens(true);
  x = "select * from (" + x +
      ") E where E.BDIMPSUBSTITUIDO > 0 and not exists (select 1 from OKA_EMP_TC197ENT C join OKA_BASE_TTABCODAJU A "
      "on (A.BDCODAJU = C.BDCODAJU) where C.BDCODEMP = E.BDCODEMP and C.BDCHAVE = E.BDCHAVE and A.BDCODAJUPAD in "
      "('SP90090104', 'SP90090278'))";
  CommandText(uSQLRelTotalizadorGiaSPMGR_::PorDocumento(x, "'2', '6'"));
}

void TSQLRelTotalizadorGiaSPMGR::SetSelectLancamentos() {
  if (FSomenteTotal) {
    CommandText("select first 0 * from rdb$database");
    return;
  }
  std::string u;
  if (FLancamentos != 2) u = Itens(true);
  if (FLancamentos != 1) u += (u.empty() ? "" : " union all ") + Itens(false);
  CommandText(uSQLRelTotalizadorGiaSPMGR_::PorDocumento(u, "'6'"));
}

}  // namespace escrita
