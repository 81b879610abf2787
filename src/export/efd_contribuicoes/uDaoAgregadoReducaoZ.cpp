// The Redução Z dataset of the shared data source (registers C400 to C489 of block C and D350 of
// block D).

#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoReducaoZ.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uDaoAgregadoReducaoZ_ {

// The readings of the source rows c (alias z) whose company files more than block P, with the
// product link, its unit and the nature of revenue (the line's, else its product's).
void Leituras(TTextoSQL& w) {
  w << " join OKA_EMP_TREDZ z on (z.BDCODEMP = c.BDCODEMP and z.BDCHAVE = c.BDCHAVE)";
  TDaoAgregado::GetSQLIntSped(w, "z");
  w << " left join TCADPRO_VINC v on (v.BDCODEMP = c.BDCODEMP and v.BDCODPROD = cast(c.BDCODPROD as varchar(60)))"
       " left join TUNIDADEMEDIDA u on (u.BDCODUNIMED = v.BDCODUNIMED)"
       // A line without a nature of revenue of its own takes its product's, as the goods lines do.
       " left join OKA_BASE_TTAB_NATREC nr on (nr.BDCODNATREC = coalesce(c.BDCODNATREC, v.BDCODNATREC))";
}

void Periodo(TTextoSQL& w, const TFiltroEmpresas& prFiltro, TDateTime prIni, TDateTime prFim) {
  w << " z.BDDATAREDZ between ";
  w.Data(prIni) << " and ";
  w.Data(prFim);
  if (!prFiltro.Vazio()) {
    w << " and ";
    prFiltro.Escreve(w, "z");
  }
}

// One part of the product lines: the PIS (prPis) or COFINS columns of one source, grouped by
// reading, CST, rate, product, exit code, nature of revenue and unit. BDTIPO tells the parts apart
// (1 PIS, 2 COFINS): each source row comes once in each part. A quantity rate is the line's, not a
// sum of rates.
void Parte(TTextoSQL& w, bool prPis, const TTextoSQL& prOrigem, const TTextoSQL& prFonte, const TTextoSQL& prValor,
           const TTextoSQL& prRestricao, const TFiltroEmpresas& prFiltro, TDateTime prIni, TDateTime prFim) {
  w << " select c.BDCODEMP, c.BDCHAVE, ";
  if (prPis)
    w << "coalesce(cst.BDCSTPIS, lpad(c.BDCODCSTPIS, 2, '0')) BDCSTPIS, c.BDALIQ_PIS,";
  else
    w << "cast(null as varchar(3)) BDCSTPIS, cast(null as double precision) BDALIQ_PIS,";
  w << " c.BDCODPROD, nullif(trim(v.BDCODSAIDA), '') BDCODSAIDA, nr.BDNATREC, trim(u.BDAPEUNIMED) BDAPEUNIMED,"
       " u.BDDESCUNIMED, sum(";
  w << prValor << ") BDVLRACU, ";
  if (prPis)
    w << "sum(c.BDVL_BC_PIS) BDVL_BC_PIS, sum(c.BDQUANT_BC_PIS) BDQUANT_BC_PIS,"
         " max(c.BDALIQ_PIS_QUANT) BDALIQ_PIS_QUANT, sum(c.BDVLRPIS) BDVLRPIS,"
         " cast(null as varchar(3)) BDCSTCOF, cast(null as double precision) BDALIQ_COFINS,"
         " cast(null as double precision) BDVL_BC_COFINS, cast(null as double precision) BDQUANT_BC_COFINS,"
         " cast(null as double precision) BDALIQ_COFINS_QUANT, cast(null as double precision) BDVLRCOFINS, 1 BDTIPO,";
  else
    w << "cast(null as double precision) BDVL_BC_PIS, cast(null as double precision) BDQUANT_BC_PIS,"
         " cast(null as double precision) BDALIQ_PIS_QUANT, cast(null as double precision) BDVLRPIS,"
         " coalesce(csc.BDCSTCOF, lpad(c.BDCODCSTCOF, 2, '0')) BDCSTCOF, c.BDALIQ_COFINS,"
         " sum(c.BDVL_BC_COFINS) BDVL_BC_COFINS, sum(c.BDQUANT_BC_COFINS) BDQUANT_BC_COFINS,"
         " max(c.BDALIQ_COFINS_QUANT) BDALIQ_COFINS_QUANT, sum(c.BDVLRCOFINS) BDVLRCOFINS, 2 BDTIPO,";
  w << " cast(";
  w << prOrigem << " as varchar(12)) BDORIGEM from " << prFonte;
  Leituras(w);
  if (prPis)
    w << " left join OKA_BASE_TTABCSTPIS cst on (cst.BDCODCSTPIS = c.BDCODCSTPIS)";
  else
    w << " left join OKA_BASE_TTABCSTCOF csc on (csc.BDCODCSTCOF = c.BDCODCSTCOF)";
  w << " where";
  Periodo(w, prFiltro, prIni, prFim);
  w << prRestricao;
  w << " group by c.BDCODEMP, c.BDCHAVE, ";
  if (prPis)
    w << "coalesce(cst.BDCSTPIS, lpad(c.BDCODCSTPIS, 2, '0')), c.BDALIQ_PIS";
  else
    w << "coalesce(csc.BDCSTCOF, lpad(c.BDCODCSTCOF, 2, '0')), c.BDALIQ_COFINS";
  w << ", c.BDCODPROD, nullif(trim(v.BDCODSAIDA), ''), nr.BDNATREC, trim(u.BDAPEUNIMED), u.BDDESCUNIMED";
}

}  // namespace uDaoAgregadoReducaoZ_

void TDaoAgregado::SetDAOLancamentoRedZ(bool prSoAvanco) {
  namespace n = uDaoAgregadoReducaoZ_;
  auto* wDao = static_cast<TDaoReducaoZ*>(FDaoReducaoZ);
  if (!wDao) {
    wDao = TDaoReducaoZ::CreateMgr(this);
    FDaoReducaoZ = wDao;
  }
  std::string wPorSCP = "FALSE";
  if (FCodEmp && !FCodEmp->IsEmpty())
    if (TField* f = FCodEmp->FindField("BDEXPORTAPORSCP")) wPorSCP = UpperCase(Trim(f->AsString()));
  const bool wVazio = ColunaParametro("BDCODCRIT") != 3;

  TTextoSQL w("select ");
  if (wVazio) w << "first 0 ";
  w << "coalesce(cf.BDCODEMPSCP, z.BDCODEMP) BDCODEMP,"
       " coalesce(cf.BDCODEMPSCP, nullif(e.BDCODMATRIZ, 0), z.BDCODEMP) BDCODMATRIZ, z.BDCHAVE, z.BDDATAREDZ,"
       " z.BDPOSCRO, z.BDPOSCRZ, z.BDNUMCOO, z.BDVALGTFINAL, z.BDVALVENBRU, z.BDORDEMMAQ, m.BDTIPOMAQ,"
       " m.BDSERIEMAQ, m.BDNRMAQ, e.BDCNPJEMP, iif(m.BDTIPOMAQ = 3, 1, 0) BD2E,"
       " ecf.BDCODTPLAREF BDCREDITOREF, lan.BDCREDITO, coalesce(ecf.BDANO, extract(year from lan.BDDATA)) BDANOCREDITO,"
       " lan.BDCODPLAPADRAO, ecf.BDCODPLAPADRAOREF BDCREDITOPLAPADRAOREF, ct.BDCTALON, lan.BDCREDITO BDCODCTA,"
       " cf.BDCODEMPSCP, a.BDCSTPIS, a.BDALIQ_PIS, a.BDCODPROD, a.BDCODSAIDA, a.BDNATREC, a.BDAPEUNIMED,"
       " a.BDDESCUNIMED, a.BDVLRACU, a.BDVL_BC_PIS, a.BDQUANT_BC_PIS, a.BDALIQ_PIS_QUANT, a.BDVLRPIS, a.BDCSTCOF,"
       " a.BDALIQ_COFINS, a.BDVL_BC_COFINS, a.BDQUANT_BC_COFINS, a.BDALIQ_COFINS_QUANT, a.BDVLRCOFINS, a.BDTIPO,"
       " a.BDORIGEM"
       " from OKA_EMP_TREDZ z";
  GetSQLIntSped(w, "z");
  w << " join OKA_BASE_TCADMAQMRC m on (m.BDCODEMP = z.BDCODEMP and m.BDORDEMMAQ = z.BDORDEMMAQ)"
       " join TEMPRESAS e on (e.BDCODEMP = z.BDCODEMP)";
  // Per reading: its first per-CFOP line that was posted, and the SCP all its lines belong to.
  w << " left join (select f.BDCODEMP, f.BDCHAVE, min(iif(exists(select 1 from TOL_OKA_EMP_TREDZVARCFOP l"
       " where l.BDCODEMP = f.BDCODEMP and l.BDCHAVECFOP = f.BDCHAVE and l.BDORDEMVARCFOP = f.BDORDEMVARCFOP),"
       " f.BDORDEMVARCFOP, null)) BDORDEMVARCFOP, iif(count(*) = count(scp.BDCODEMPSCP) and"
       " min(scp.BDCODEMPSCP) = max(scp.BDCODEMPSCP), min(scp.BDCODEMPSCP), null) BDCODEMPSCP"
       " from OKA_EMP_TREDZVARCFOP f left join TEMPRESAS_SCP scp on (";
  w.Literal(wPorSCP) << " = 'TRUE' and scp.BDCODEMP = f.BDCODEMP and scp.BDCODSCP = f.BDCODSCP and"
                        " scp.BDREFEMP = f.BDREFSOC) group by f.BDCODEMP, f.BDCHAVE) cf on (cf.BDCODEMP = z.BDCODEMP"
                        " and cf.BDCHAVE = z.BDCHAVE)";
  // The posting of that line (the smallest key that exists) and its credit account.
  w << " left join TOL_OKA_EMP_TREDZVARCFOP tl on (tl.BDCODEMP = z.BDCODEMP and tl.BDCHAVECFOP = z.BDCHAVE and"
       " tl.BDORDEMVARCFOP = cf.BDORDEMVARCFOP and tl.BDCHAVE = (select min(l.BDCHAVE) from TOL_OKA_EMP_TREDZVARCFOP l"
       " join QNAB_EMPRESAS_TLAN q on (q.BDCODEMP = coalesce(nullif(l.BDCODEMPNAB, 0), l.BDCODEMP) and"
       " q.BDCHAVE = l.BDCHAVE) where l.BDCODEMP = z.BDCODEMP and l.BDCHAVECFOP = z.BDCHAVE and"
       " l.BDORDEMVARCFOP = cf.BDORDEMVARCFOP))"
       " left join QNAB_EMPRESAS_TLAN lan on (lan.BDCODEMP = coalesce(nullif(tl.BDCODEMPNAB, 0), tl.BDCODEMP) and"
       " lan.BDCHAVE = tl.BDCHAVE)"
       " left join PLANOS_TPLA ct on (ct.BDCODPLAPADRAO = lan.BDCODPLAPADRAO and ct.BDCODTPLA = lan.BDCREDITO)"
       " left join PLANOS_TPLA_ECF ecf on (ecf.BDCODPLAPADRAO = lan.BDCODPLAPADRAO and ecf.BDCODTPLA = lan.BDCREDITO"
       " and ecf.BDCODTPLAREF is not null and ecf.BDCODPLAPADRAOREF = ";
  w << ColunaEmpresa("BDCODPLAPADRAOREF")
    << " and ecf.BDANO = (select max(e2.BDANO) from PLANOS_TPLA_ECF e2 where e2.BDCODPLAPADRAO = ecf.BDCODPLAPADRAO"
       " and e2.BDCODTPLA = ecf.BDCODTPLA and e2.BDCODPLAPADRAOREF = ecf.BDCODPLAPADRAOREF and e2.BDCODTPLAREF is"
       " not null and e2.BDANO * 100 + 1 <= coalesce(lan.BDREFERENCIA, extract(year from lan.BDDATA) * 100 +"
       " extract(month from lan.BDDATA))))";
  // The product lines of the four sources, the PIS part and the COFINS part of each.
  w << " left join (";
  const TTextoSQL wNada;
  // The coupons that count (not cancelled) give their items.
  TTextoSQL wDocumentos(" and coalesce(t.BDCODSITNF, 0) not in (");
  {
    bool wPrim = true;
    for (int c : TVerificaoNotasCanceladas::GetCodCanceladas()) {
      if (!wPrim) wDocumentos << ", ";
      wPrim = false;
      wDocumentos << c;
    }
    wDocumentos << ")";
  }
  bool wPrimeira = true;
  for (const bool wPis : {true, false}) {
    auto wUne = [&] {
      if (!wPrimeira) w << " union all";
      wPrimeira = false;
    };
    wUne();
    n::Parte(w, wPis, TTextoSQL("'C425 ALIQ'"),
             TTextoSQL("OKA_EMP_TREDZVARALIQ t join OKA_EMP_TREDZC425ALIQ c on (c.BDCODEMP = t.BDCODEMP and"
                       " c.BDCHAVE = t.BDCHAVE and c.BDORDEMICMS = t.BDORDEMICMS)"),
             TTextoSQL("c.BDVLRACU"), wNada, FWhereEmp, FDataIni, FDataFim);
    wUne();
    n::Parte(w, wPis, TTextoSQL("'C425'"), TTextoSQL("OKA_EMP_TREDZC425 c"), TTextoSQL("c.BDVLRACU"), wNada,
             FWhereEmp, FDataIni, FDataFim);
    wUne();
    n::Parte(w, wPis, wPis ? TTextoSQL("'C470 ALIQSS'") : TTextoSQL("'C470'"),
             TTextoSQL("OKA_EMP_TDOCECF t join OKA_EMP_TITEMDOCECF c on (c.BDCODEMP = t.BDCODEMP and"
                       " c.BDCHAVE = t.BDCHAVE and c.BDORDEMDOCECF = t.BDORDEMDOCECF)"),
             TTextoSQL("c.BDVLRTOTPRO"), wDocumentos, FWhereEmp, FDataIni, FDataFim);
    wUne();
    n::Parte(w, wPis, wPis ? TTextoSQL("'C425 ALIQISS'") : TTextoSQL("'C425 ALIQSS'"),
             TTextoSQL("OKA_EMP_TREDZVARALIQISS t join OKA_EMP_TREDZC425ALIQISS c on (c.BDCODEMP = t.BDCODEMP and"
                       " c.BDCHAVE = t.BDCHAVE and c.BDORDEMISS = t.BDORDEMISS)"),
             TTextoSQL("c.BDVLRACU"), wNada, FWhereEmp, FDataIni, FDataFim);
  }
  w << ") a on (a.BDCODEMP = z.BDCODEMP and a.BDCHAVE = z.BDCHAVE) where";
  n::Periodo(w, FWhereEmp, FDataIni, FDataFim);
  // The order of the walk: establishment and machine, then reading and its groups, each the same on
  // every run.
  w << " order by 2, z.BDCODEMP, m.BDNRMAQ, z.BDDATAREDZ, z.BDCHAVE, a.BDTIPO, a.BDCSTPIS, a.BDCSTCOF, a.BDCODPROD,"
       " a.BDALIQ_PIS, a.BDALIQ_COFINS, a.BDNATREC, a.BDORIGEM";
  wDao->SetLeituraSoAvanco(prSoAvanco);
  wDao->CommandText(w.Texto());
  wDao->SetWhereEmp(FWhereEmp);
  wDao->SetDaoComplementar(FDataFim, FDataIni);
}

}  // namespace escrita::contribuicoes
