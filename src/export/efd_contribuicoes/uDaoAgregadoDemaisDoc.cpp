// The other-document datasets of the shared data source (registers F100 and F111 of block F).

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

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
    // A document of an SCP filed apart belongs to the SCP's file, not to its company's.
    if (prFiltro.Modo == TFiltroEmpresas::fmEmpresas) {
      w << "(coalesce(scp.BDCODEMPSCP, d.BDCODEMP) in (";
      for (size_t i = 0; i < prFiltro.Codigos.size(); ++i) {
        if (i) w << ", ";
        w << prFiltro.Codigos[i];
      }
      w << "))";
    } else
      prFiltro.Escreve(w, "d");
  }
}

// The SCP a document d goes to when the selected company files its SCPs apart.
void SCP(TTextoSQL& w, bool prPorSCP) {
  w << " left join TEMPRESAS_SCP scp on (";
  w.Literal(prPorSCP ? "TRUE" : "FALSE") << " = 'TRUE' and scp.BDCODEMP = d.BDCODEMP and scp.BDREFEMP = d.BDREFSOC"
                                              " and scp.BDCODSCP = d.BDCODSCP)";
}

}  // namespace uDaoAgregadoDemaisDoc_

void TDaoAgregado::SetDAOLancamentoDemaisDoc() {
  namespace n = uDaoAgregadoDemaisDoc_;
  if (!FDaoLanDemaisDoc) FDaoLanDemaisDoc = TSQLMGR::CreateMgr(this);
  if (!FDaoLanF111) FDaoLanF111 = TSQLMGR::CreateMgr(this);
  const bool wSemReceita = ColunaParametro("BDINCTRIB") == 1;
  bool wPorSCP = false;
  if (FCodEmp && FCodEmp->Active() && !FCodEmp->IsEmpty())
    if (TField* f = FCodEmp->FindField("BDEXPORTAPORSCP")) wPorSCP = UpperCase(Trim(f->AsString())) == "TRUE";
  // The accounts of a document: its own chart and account when it has an account (both sides),
  // else its posting's credit (revenue) or debit (acquisition) account in the posting's chart (the
  // company's chart at the document's reference when the posting names none); each with its
  // referential account in force at that reference.
  TTextoSQL w("select coalesce(scp.BDCODEMPSCP, d.BDCODEMP) BDCODEMP,"
              " coalesce(scp.BDCODEMPSCP, nullif(e.BDCODMATRIZ, 0), e.BDCODEMP) bdcodmatriz, d.BDCHAVE,"
              " e.BDCNPJEMP bdcnpjemp, op.BDINDICADOR bdind_oper, d.BDCODTER bdcodter, d.BDCODPROD bdcodprod,"
              " trim(v.BDCODSAIDA) BDCODSAIDA, d.BDDT_OPER bddataemissao, d.BDVL_OPER BDVLRCONTAB,"
              " cpis.BDCSTPIS bdcstpis, d.BDVL_BC_PIS, d.BDALIQ_PIS, d.BDVLR_PIS, nr.BDNATREC,"
              " ccof.BDCSTCOF bdcstcof, d.BDVL_BC_COFINS, d.BDALIQ_COFINS, d.BDVLR_COFINS,"
              " bc.BDNAT_BC_CRED_EXP BDNAT_BC_CRED, ind.BDINDICADOR BDIND_ORIG_CRED, d.BDDESC_DOC_OPER,"
              " ter.BDCGCTER, ter.BDCODCID, ter.BDNOMETER, ter.BDIETER, ter.BDINSCSUFRAMATER, ter.BDLOGRTER, ter.BDENDTER,"
              " ter.BDNUMTER, ter.BDCOMPTER, ter.BDBAITER, pa.BDCODSPED, pa.BDCODPAIS BDCODPAISTER, uf.BDSIGLAUF,"
              " trim(u.BDAPEUNIMED) BDAPEUNIMED, u.BDDESCUNIMED bddescunimed,"
              " coalesce(d.BDCODTPLA, nullif(ld.BDDEBITO, 0)) bddebito,"
              " coalesce(d.BDCODTPLA, nullif(ld.BDCREDITO, 0)) bdcredito,"
              " iif(d.BDCODTPLA is null, coalesce(nullif(ld.BDCODPLAPADRAO, 0), er.BDCODPLAPADRAO),"
              " d.BDCODPLAPADRAO) bdcodplapadrao,"
              " ecfc.BDCODTPLAREF bdcreditoref, ecfc.BDCODPLAPADRAOREF bdcreditoplapadraoref,"
              " ecfd.BDCODTPLAREF bddebitoref, ecfd.BDCODPLAPADRAOREF bddebitoplapadraoref,"
              " iif(coalesce(d.BDCODTPLA, nullif(ld.BDCREDITO, 0)) is null, null, coalesce(ecfc.BDANO,"
              " extract(year from coalesce(ld.BDDATA, d.BDDT_OPER)))) bdanocredito,"
              " iif(coalesce(d.BDCODTPLA, nullif(ld.BDDEBITO, 0)) is null, null, coalesce(ecfd.BDANO,"
              " extract(year from coalesce(ld.BDDATA, d.BDDT_OPER)))) bdanodebito,"
              " plc.BDCTALON BDCTALON_CRED, pld.BDCTALON BDCTALON_DEB,"
              " coalesce(d.BDCODTPLA, nullif(ld.BDCREDITO, 0)) BDCODCTA");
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
       " left join TUNIDADEMEDIDA u on (u.BDCODUNIMED = v.BDCODUNIMED)";
  n::SCP(w, wPorSCP);
  TTextoSQL wLancamento = JuncaoLancamentoDemaisDoc();
  wLancamento.Troca("x.", "d.");
  w << wLancamento;
  for (const bool wCredito : {true, false}) {
    TTextoSQL c(" left join PLANOS_TPLA plc on (plc.BDCODPLAPADRAO = iif(d.BDCODTPLA is null,"
                " coalesce(nullif(ld.BDCODPLAPADRAO, 0), er.BDCODPLAPADRAO), d.BDCODPLAPADRAO) and plc.BDCODTPLA ="
                " coalesce(d.BDCODTPLA, nullif(ld.BDCREDITO, 0)))"
                " left join PLANOS_TPLA_ECF ecfc on (ecfc.BDCODPLAPADRAO = plc.BDCODPLAPADRAO and ecfc.BDCODTPLA ="
                " plc.BDCODTPLA and ecfc.BDCODTPLAREF is not null and (er.BDCODPLAPADRAOREF is null or"
                " ecfc.BDCODPLAPADRAOREF = er.BDCODPLAPADRAOREF) and ecfc.BDANO = (select max(e2.BDANO) from"
                " PLANOS_TPLA_ECF e2 where e2.BDCODPLAPADRAO = ecfc.BDCODPLAPADRAO and e2.BDCODTPLA = ecfc.BDCODTPLA"
                " and e2.BDCODPLAPADRAOREF = ecfc.BDCODPLAPADRAOREF and e2.BDCODTPLAREF is not null and"
                " e2.BDANO * 100 + 1 <= coalesce(d.BDREFLAN, extract(year from d.BDDT_OPER) * 100 + extract(month"
                " from d.BDDT_OPER))) and ecfc.BDCODTPLAREF = (select min(y.BDCODTPLAREF) from PLANOS_TPLA_ECF y"
                " where y.BDANO = ecfc.BDANO and y.BDCODPLAPADRAO = ecfc.BDCODPLAPADRAO and y.BDCODTPLA ="
                " ecfc.BDCODTPLA and y.BDCODPLAPADRAOREF = ecfc.BDCODPLAPADRAOREF))");
    if (wCredito) {
      w << " left join TEMPRESAS_REF er on (er.BDCODEMP = d.BDCODEMP and er.BDREFEMP = (select max(r2.BDREFEMP) from"
           " TEMPRESAS_REF r2 where r2.BDCODEMP = d.BDCODEMP and r2.BDREFEMP <= coalesce(d.BDREFLAN, extract(year"
           " from d.BDDT_OPER) * 100 + extract(month from d.BDDT_OPER))))";
    } else {
      c.Troca("plc", "pld");
      c.Troca("ecfc", "ecfd");
      c.Troca("ld.BDCREDITO", "ld.BDDEBITO");
    }
    w << c;
  }
  n::Restricao(w, FWhereEmp, FDataIni, FDataFim, wSemReceita);
  w << " order by 1, 3";
  FDaoLanDemaisDoc->CommandText(w.Texto());

  // The stored processes of those documents, under the same company (an SCP's code for a document
  // of an SCP exported apart) and in the same order.
  TTextoSQL p("select coalesce(scp.BDCODEMPSCP, f.BDCODEMP) BDCODEMP, f.BDCHAVE, f.BDNUMPROC, f.BDINDPROC from"
              " OKA_EMP_TMOVF111 f join OKA_EMP_TMOVDEMAISDOC_F100 d on (d.BDCODEMP = f.BDCODEMP and d.BDCHAVE ="
              " f.BDCHAVE)");
  p << " left join OKA_BASE_TCADTIPODEMDOC td on (td.BDCODTIPODOC = d.BDCODTIPODOC)";
  n::SCP(p, wPorSCP);
  n::Restricao(p, FWhereEmp, FDataIni, FDataFim, wSemReceita);
  p << " order by 1, 2, f.BDCODPROREF";
  FDaoLanF111->CommandText(p.Texto());
}

}  // namespace escrita::contribuicoes
