// The service entries of the EFD Contribuições data source (block A), the CF-e SAT revenue of
// M400/M800 and the processes of 1010/1020. The service entries: one row per item of the
// headers dated in the period (their service date) with at least one item of a nature that goes to
// the file (a nature the registry does not hold goes, as in the goods documents); under an
// exclusively cumulative incidence only the services provided. The item carries
// its A170 totals, its share of the header's withholdings (the whole to the first item of a note of
// value 0), the header's discount on its first item when it has no A170 discount, and the
// participant as of the start month.

#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoLanBlocoA.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uDaoAgregadoServicos_ {

constexpr TTextoSQL::TTrecho cDataServico =
    "iif(s.BDTIPLAN = 1 and (select first 1 pg.BDDATASERRECEXEC from TPARGER pg) is not null and"
    " (s.BDDATAEMISSAO is null or s.BDDATAEMISSAO >= (select first 1 pg.BDDATASERRECEXEC from TPARGER pg)),"
    " s.BDDT_EXE_SERV, s.BDDATAEMISSAO)";

// The first item of its note.
constexpr TTextoSQL::TTrecho cPrimeiroItem =
    "i.BDORDEM = (select min(i2.BDORDEM) from OKA_EMP_TMOVSERITENS i2 where i2.BDCODEMP = i.BDCODEMP and"
    " i2.BDCHAVE = i.BDCHAVE)";

}  // namespace uDaoAgregadoServicos_

void TDaoAgregado::SetDAOLancamentoServico() {
  namespace n = uDaoAgregadoServicos_;
  auto* wDao = static_cast<TDaoLanBlocoA*>(FDaoLanBlocoA);
  if (!wDao) {
    wDao = TDaoLanBlocoA::CreateMgr(this);
    FDaoLanBlocoA = wDao;
  }
  std::string wPorSCP = "FALSE";
  if (FCodEmp && !FCodEmp->IsEmpty())
    if (TField* f = FCodEmp->FindField("BDEXPORTAPORSCP")) wPorSCP = UpperCase(Trim(f->AsString()));
  wDao->SetWhereEmp(FWhereEmp);
  TTextoSQL w("select ");
  if (ColunaParametro("BDCODCRIT") != 3) w << "first 0 ";
  w << "coalesce(scp.BDCODEMPSCP, emp.BDCODMATRIZ, s.BDCODEMP) BDCODMATRIZ, coalesce(scp.BDCODEMPSCP, s.BDCODEMP)"
       " BDCODEMP, emp.BDCNPJEMP, s.BDCHAVE, i.BDORDEM, s.BDTIPLAN, (s.BDTIPLAN - 1) * -1 IND_OPER, s.BDCODTER,"
       " coalesce(s.BDCODSITNF, 0) BDCODSITNF, s.BDSERIE, s.BDSUBSERIE, s.BDNUMDOCINI, s.BDCHAVENFE, ";
  w << n::cDataServico
    << " BDDATAEMISSAO, s.BDDT_EXE_SERV, i.BDVLRCONTAB BDVALORNOTA, i.BDVLRCONTAB, s.BDCONDPGTO,"
       " coalesce(a.BDVL_DESC, iif(";
  w << n::cPrimeiroItem
    << ", s.BDDESCONTONOTA, 0)) BDDESCONTO, coalesce(a.BDVL_BC_PIS, 0) BDVL_BC_PIS, coalesce(a.BDVL_PIS, 0) BDVL_PIS,"
       " coalesce(a.BDVL_BC_COFINS, 0) BDVL_BC_COFINS, coalesce(a.BDVL_COFINS, 0) BDVL_COFINS,"
       " iif(s.BDVALORNOTA > 0, cast(coalesce(r.BDVLRPIS, 0) * i.BDVLRCONTAB / s.BDVALORNOTA as numeric(18, 2)),"
       " iif(";
  w << n::cPrimeiroItem
    << ", coalesce(r.BDVLRPIS, 0), 0)) BDVLRPISRET,"
       " iif(s.BDVALORNOTA > 0, cast(coalesce(r.BDVLRCOFINS, 0) * i.BDVLRCONTAB / s.BDVALORNOTA as numeric(18, 2)),"
       " iif(";
  w << n::cPrimeiroItem
    << ", coalesce(r.BDVLRCOFINS, 0), 0)) BDVLRCOFINSRET, nr.BDREGEXP BDIND_NAT_RET, r.BDCODRECPIS, r.BDCODRECCOFINS,"
       " coalesce(i.BDVLRISSSER, 0) BDVLRISSSER, nat.BDCLASSIFICACAO, i.BDCODNAT,"
       " ter.BDCGCTER, ter.BDREFEMP, ter.BDAPELIDOTER, ter.BDNOMETER, ter.BDLOGRTER, ter.BDENDTER, ter.BDNUMTER,"
       " ter.BDCOMPTER, ter.BDCEPTER, ter.BDBAITER, ter.BDDDDTER, ter.BDFONETER, ter.BDFAXTER, ter.BDEMAILTER,"
       " ter.BDIETER, ter.BDDATACADTER, ter.BDIMTER, ter.BDPRURALTER, ter.BDENQSIMPLESFEDTER, ter.BDINSCSUFRAMATER,"
       " ter.BDCODGPS, ter.BDCODCID, ter.BDCODPAIS, ter.BDDDDFAXTER, cid.BDNOMCID, uf.BDSIGLAUF, pa.BDCODSPED,"
       " ter.BDCODPAIS BDCODPAISTER,"
       " cast(null as varchar(40)) BDCREDITOREF, cast(null as integer) BDCREDITO, cast(null as varchar(40)) BDDEBITOREF,"
       " cast(null as integer) BDDEBITO, cast(null as integer) BDCREDITOPLAPADRAOREF,"
       " cast(null as integer) BDDEBITOPLAPADRAOREF, extract(year from s.BDDATAEMISSAO) BDANOCREDITO,"
       " extract(year from s.BDDATAEMISSAO) BDANODEBITO, cast(null as integer) BDCODPLAPADRAO,"
       " cast(null as varchar(60)) BDCTALON_CRED, cast(null as varchar(60)) BDCTALON_DEB,"
       " cast(null as integer) BDCODCTA_CRED, cast(null as integer) BDCODCTA_DEB"
       " from OKA_EMP_TMOVSER s"
       " join OKA_EMP_TMOVSERITENS i on (i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE)"
       " left join TEMPRESAS_SCP scp on (";
  w.Literal(wPorSCP == "TRUE" ? "TRUE" : "FALSE")
      << " = 'TRUE' and scp.BDCODEMP = i.BDCODEMP and scp.BDCODSCP = i.BDCODSCP and scp.BDREFEMP = i.BDREFSOC)"
         " join TEMPRESAS emp on (emp.BDCODEMP = s.BDCODEMP)"
         " left join OKA_BASE_TNATOP nat on (nat.BDCODNAT = i.BDCODNAT)"
         " left join OKA_EMP_TMOVSERRET r on (r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE)"
         " left join OKA_BASE_TIND_NAT_RET nr on (nr.BDCODIND_NAT_RET = r.BDCODIND_NAT_RET)"
         " left join (select x.BDCODEMP, x.BDCHAVE, x.BDORDEM, sum(x.BDVL_BC_PIS) BDVL_BC_PIS, sum(x.BDVL_PIS)"
         " BDVL_PIS, sum(x.BDVL_BC_COFINS) BDVL_BC_COFINS, sum(x.BDVL_COFINS) BDVL_COFINS, sum(x.BDVL_DESC) BDVL_DESC"
         " from OKA_EMP_TA170 x group by 1, 2, 3) a on (a.BDCODEMP = i.BDCODEMP and a.BDCHAVE = i.BDCHAVE and"
         " a.BDORDEM = i.BDORDEM)"
         " left join ";
  GetSQLTerceiros(w);
  w << " ter on (ter.BDCODTER = s.BDCODTER)"
       " left join TCIDADE cid on (cid.BDCODCID = ter.BDCODCID)"
       " left join TUF uf on (uf.BDCODUF = cid.BDCODUF)"
       " left join TPAIS pa on (pa.BDCODPAIS = ter.BDCODPAIS)";
  GetSQLIntSped(w, "s");
  w << " where ";
  w << n::cDataServico << " between ";
  w.Data(FDataIni) << " and ";
  w.Data(FDataFim);
  if (ColunaParametro("BDINCTRIB") == 1) w << " and s.BDTIPLAN <> 1";
  if (!FWhereEmp.Vazio()) {
    w << " and ";
    FWhereEmp.Escreve(w, "s");
  }
  w << " and exists (select 1 from OKA_EMP_TMOVSERITENS i3 left join OKA_BASE_TNATOP n3 on (n3.BDCODNAT = i3.BDCODNAT)"
       " where i3.BDCODEMP = s.BDCODEMP and i3.BDCHAVE = s.BDCHAVE and (n3.BDNAOEXPEFDCONT is null or"
       " upper(trim(n3.BDNAOEXPEFDCONT)) = 'FALSE'))"
       " order by 1, 2, 4, 5";
  SetVariaveisDocumentos(*wDao, FWhereEmp.Codigos.empty() ? 0 : FWhereEmp.Codigos.front());
  wDao->CommandText(w.Texto());
  wDao->SetDaoLancamentoA110(wPorSCP);
  wDao->SetDaoLancamentoA111(FDataFim, FDataIni);
  wDao->SetDaoLancamentoA120(wPorSCP);
  wDao->SetDaoLancamentoA170(FDataIni, FDataFim, ColunaEmpresa("BDCODPLAPADRAOREF"), wPorSCP);
}

TDAOFactory* TDaoAgregado::SetDAOReceitaCFeSAT() {
  if (!FDaoReceitaCFeSAT) FDaoReceitaCFeSAT = TSQLMGR::CreateMgr(this);
  TTextoSQL w;
  for (int wTipo : {1, 2}) {
    const bool wPis = wTipo == 1;
    if (!wPis) w << " union all ";
    w << "select " << wTipo << " BDTIPO, ";
    w << (wPis ? TTextoSQL("coalesce(cst.BDCSTPIS, lpad(p.BDCODCSTPIS, 2, '0')) BDCST, coalesce(p.BDALIQPIS, 0) BDALIQ,")
               : TTextoSQL("coalesce(csc.BDCSTCOF, lpad(p.BDCODCSTCOF, 2, '0')) BDCST,"
                           " coalesce(p.BDALIQCOFINS, 0) BDALIQ,"))
      << " nr.BDNATREC, sum(coalesce(p.BDVLRITEM, 0)) BDVLRITEM"
         " from OKA_EMP_TMOVSAI m join OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE)"
         " join OKA_EMP_TMOVPROSAI p on (p.BDCODEMP = i.BDCODEMP and p.BDCHAVE = i.BDCHAVE and p.BDORDEM = i.BDORDEM)"
         " left join OKA_BASE_TTAB_NATREC nr on (nr.BDCODNATREC = p.BDCODNATREC)";
    w << (wPis ? TTextoSQL(" left join OKA_BASE_TTABCSTPIS cst on (cst.BDCODCSTPIS = p.BDCODCSTPIS)")
               : TTextoSQL(" left join OKA_BASE_TTABCSTCOF csc on (csc.BDCODCSTCOF = p.BDCODCSTCOF)"))
      << " where m.BDMODELO = 59 and coalesce(m.BDCODSITNF, 0) not in (2, 3, 4, 5) and m.BDDATAEMISSAO between ";
    w.Data(FDataIni) << " and ";
    w.Data(FDataFim);
    if (!FWhereEmp.Vazio()) {
      w << " and ";
      FWhereEmp.Escreve(w, "m");
    }
    w << (wPis ? TTextoSQL(" and (p.BDCODCSTPIS in (4, 6, 7, 8, 9) or (p.BDCODCSTPIS = 5 and coalesce(p.BDALIQPIS, 0) = 0))")
               : TTextoSQL(" and (p.BDCODCSTCOF in (4, 6, 7, 8, 9) or (p.BDCODCSTCOF = 5 and coalesce(p.BDALIQCOFINS, 0) = 0))"))
      << " group by 1, 2, 3, 4";
  }
  w << " order by 1, 2, 3, 4";
  FDaoReceitaCFeSAT->CommandText(w.Texto());
  return FDaoReceitaCFeSAT;
}

Currency TDaoAgregado::GetReceitaBrutaCFeSAT() {
  TTextoSQL w("select sum(coalesce(p.BDVLRITEM, 0)) BDVLRITEM from OKA_EMP_TMOVSAI m join OKA_EMP_TMOVSAIITENS i on"
              " (i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE) join OKA_EMP_TMOVPROSAI p on (p.BDCODEMP ="
              " i.BDCODEMP and p.BDCHAVE = i.BDCHAVE and p.BDORDEM = i.BDORDEM) left join OKA_BASE_TNATOP n on"
              " (n.BDCODNAT = i.BDCODNAT) where m.BDMODELO = 59 and coalesce(m.BDCODSITNF, 0) not in (2, 3, 4, 5) and"
              " p.BDCODCSTCOF between 1 and 9 and (n.BDNAOEXPEFDCONT is null or upper(trim(n.BDNAOEXPEFDCONT)) ="
              " 'FALSE') and m.BDDATAEMISSAO between ");
  w.Data(FDataIni) << " and ";
  w.Data(FDataFim);
  if (!FWhereEmp.Vazio()) {
    w << " and ";
    FWhereEmp.Escreve(w, "m");
  }
  TSQLMGRDoPool q;
  q->CommandText(w.Texto());
  return q->IsEmpty() || q->FN("BDVLRITEM").IsNull() ? Currency() : q->FN("BDVLRITEM").AsCurrency();
}

TDAOFactory* TDaoAgregado::SetDAOProcessosReferenciados() {
  if (!FDaoProcessosRef) FDaoProcessosRef = TSQLMGR::CreateMgr(this);
  TTextoSQL w("select distinct trim(c.BDNUMPROC) BDNUMPROC, c.BDINDSECJUDICIARIA, c.BDIDVARA, n.BDCODNATACAO,"
              " c.BDDESCACAO, c.BDDATASENTENCA, c.BDORDEMINDORIG, c.BDCHAVE from OKA_EMP_TPROCREFC890 c"
              " join (select distinct r.BDCODEMP, r.BDREF from SP_RET_REF_1010_1020_EXPORT(");
  w.Data(FDataIni) << ", ";
  w.Data(FDataFim) << ", 'ALL') r) r on (r.BDCODEMP = c.BDCODEMP and r.BDREF = c.BDCHAVE)"
                      " join OKA_BASE_TNATACAO_1010_1020 n on (n.BDORDEMINDORIG = c.BDORDEMINDORIG and"
                      " n.BDORDEMACAO = c.BDORDEMACAO)"
                      " left join OKA_BASE_TTABINDORIG o on (o.BDORDEMINDORIG = c.BDORDEMINDORIG)";
  if (!FWhereEmp.Vazio()) {
    w << " where ";
    FWhereEmp.Escreve(w, "c");
  }
  w << " order by 7, 1, 8";
  FDaoProcessosRef->CommandText(w.Texto());
  return FDaoProcessosRef;
}

}  // namespace escrita::contribuicoes
