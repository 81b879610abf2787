// The other-document datasets of the shared data source (registers F100 and F111 of block F).

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

namespace uDaoAgregadoDemaisDoc_ {

// The documents of the period and filter that are exported.
void Documentos(TTextoSQL& w) {
  w << " from OKA_EMP_TMOVDEMAISDOC_F100 d";
  TDaoAgregado::GetSQLIntSped(w, "d");
  w << " left join OKA_BASE_TCADTIPODEMDOC td on (td.BDCODTIPODOC = d.BDCODTIPODOC)";
}

void Restricao(TTextoSQL& w, const TFiltroEmpresas& prFiltro, TDateTime prIni, TDateTime prFim, bool prSemReceita) {
  w << " where d.BDDT_OPER between ";
  w.Data(prIni) << " and ";
  w.Data(prFim) << " and upper(coalesce(td.BDNAOEXPSPED, 'FALSE')) = 'FALSE'";
  if (prSemReceita) w << " and coalesce(d.BDIND_OPER, -1) <> 1";
  if (!prFiltro.Vazio()) {
    w << " and ";
    prFiltro.Escreve(w, "d");
  }
}

}  // namespace uDaoAgregadoDemaisDoc_

void TDaoAgregado::SetDAOLancamentoDemaisDoc() {
  namespace n = uDaoAgregadoDemaisDoc_;
  if (!FDaoLanDemaisDoc) FDaoLanDemaisDoc = TSQLMGR::CreateMgr(this);
  if (!FDaoLanF111) FDaoLanF111 = TSQLMGR::CreateMgr(this);
  const bool wSemReceita = ColunaParametro("BDINCTRIB") == 1;
  TTextoSQL w("select d.BDCODEMP, coalesce(nullif(e.BDCODMATRIZ, 0), e.BDCODEMP) bdcodmatriz, d.BDCHAVE,"
              " e.BDCNPJEMP bdcnpjemp, op.BDINDICADOR bdind_oper, d.BDCODTER bdcodter, d.BDCODPROD bdcodprod,"
              " trim(v.BDCODSAIDA) BDCODSAIDA, d.BDDT_OPER bddataemissao, d.BDVL_OPER BDVLRCONTAB,"
              " cpis.BDCSTPIS bdcstpis, d.BDVL_BC_PIS, d.BDALIQ_PIS, d.BDVLR_PIS, nr.BDNATREC,"
              " ccof.BDCSTCOF bdcstcof, d.BDVL_BC_COFINS, d.BDALIQ_COFINS, d.BDVLR_COFINS,"
              " bc.BDNAT_BC_CRED_EXP BDNAT_BC_CRED, ind.BDINDICADOR BDIND_ORIG_CRED, d.BDDESC_DOC_OPER,"
              " ter.BDCGCTER, ter.BDCODCID, ter.BDNOMETER, ter.BDIETER, ter.BDINSCSUFRAMATER, ter.BDLOGRTER, ter.BDENDTER,"
              " ter.BDNUMTER, ter.BDCOMPTER, ter.BDBAITER, pa.BDCODSPED, pa.BDCODPAIS BDCODPAISTER, uf.BDSIGLAUF,"
              " trim(u.BDAPEUNIMED) BDAPEUNIMED, u.BDDESCUNIMED bddescunimed,"
              " d.BDCODTPLA bddebito, d.BDCODTPLA bdcredito, d.BDCODPLAPADRAO bdcodplapadrao,"
              " cast(null as varchar(60)) bdcreditoref, cast(null as varchar(20)) bdcreditoplapadraoref,"
              " cast(null as varchar(60)) bddebitoref, cast(null as varchar(20)) bddebitoplapadraoref,"
              " iif(d.BDCODTPLA is null, null, extract(year from d.BDDT_OPER)) bdanocredito,"
              " iif(d.BDCODTPLA is null, null, extract(year from d.BDDT_OPER)) bdanodebito,"
              " pl.BDCTALON BDCTALON_CRED, pl.BDCTALON BDCTALON_DEB, d.BDCODTPLA BDCODCTA");
  n::Documentos(w);
  w << " join TEMPRESAS e on (e.BDCODEMP = d.BDCODEMP)"
       " join OKA_BASE_TAB_TIPO_OPERACAO op on (op.BDIND_OPER = d.BDIND_OPER)"
       " left join OKA_BASE_TTABCSTPIS cpis on (cpis.BDCODCSTPIS = d.BDCODCSTPIS)"
       " left join OKA_BASE_TTABCSTCOF ccof on (ccof.BDCODCSTCOF = d.BDCODCSTCOF)"
       " left join OKA_BASE_TAB_BC_CRED bc on (bc.BDNAT_BC_CRED = d.BDNAT_BC_CRED)"
       " left join OKA_BASE_TAB_IND_ORIG_CRED ind on (ind.BDIND_ORIG_CRED = d.BDIND_ORIG_CRED)"
       " left join OKA_BASE_TTAB_NATREC nr on (nr.BDCODNATREC = d.BDCODNATREC)"
       " left join ";
  GetSQLTerceiros(w);
  w << " ter on (ter.BDCODTER = d.BDCODTER)"
       " left join TCIDADE cid on (cid.BDCODCID = ter.BDCODCID) left join TUF uf on (uf.BDCODUF = cid.BDCODUF)"
       " left join TPAIS pa on (pa.BDCODPAIS = ter.BDCODPAIS)"
       " left join TCADPRO_VINC v on (v.BDCODEMP = d.BDCODEMP and v.BDCODPROD = cast(d.BDCODPROD as varchar(60)))"
       " left join TUNIDADEMEDIDA u on (u.BDCODUNIMED = v.BDCODUNIMED)"
       " left join PLANOS_TPLA pl on (pl.BDCODPLAPADRAO = d.BDCODPLAPADRAO and pl.BDCODTPLA = d.BDCODTPLA)";
  n::Restricao(w, FWhereEmp, FDataIni, FDataFim, wSemReceita);
  w << " order by d.BDCODEMP, d.BDCHAVE";
  FDaoLanDemaisDoc->CommandText(w.Texto());

  TTextoSQL p("select f.BDCODEMP, f.BDCHAVE, f.BDNUMPROC, f.BDINDPROC from OKA_EMP_TMOVF111 f join"
              " OKA_EMP_TMOVDEMAISDOC_F100 d on (d.BDCODEMP = f.BDCODEMP and d.BDCHAVE = f.BDCHAVE)");
  p << " left join OKA_BASE_TCADTIPODEMDOC td on (td.BDCODTIPODOC = d.BDCODTIPODOC)";
  n::Restricao(p, FWhereEmp, FDataIni, FDataFim, wSemReceita);
  p << " order by f.BDCODEMP, f.BDCHAVE, f.BDCODPROREF";
  FDaoLanF111->CommandText(p.Texto());
}

}  // namespace escrita::contribuicoes
