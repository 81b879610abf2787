// The real-estate datasets of the shared data source (registers F200, F205, F210 and F211).

#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::contribuicoes {

namespace uDaoAgregadoImobiliario_ {

void Periodo(TTextoSQL& w, TDateTime prIni, TDateTime prFim) {
  w << " between ";
  w.Data(prIni) << " and ";
  w.Data(prFim);
}

// The unit u is not a RET unit at the period's end: it did not opt, or opted after that month (its
// option month, YYYYMM, compared as a number).
void ForaDoRET(TTextoSQL& w, TDateTime prFim) {
  w << " not (upper(coalesce(u.BDOPTANTERET, 'FALSE')) = 'TRUE' and (u.BDDATADORET is null or u.BDDATADORET <= "
    << DateToRef(prFim) << "))";
}

// The SCP an operation o goes to when the selected company files its SCPs apart (alias scp).
void SCP(TTextoSQL& w, bool prPorSCP) {
  w << " left join TEMPRESAS_SCP scp on (";
  w.Literal(prPorSCP ? "TRUE" : "FALSE") << " = 'TRUE' and scp.BDCODEMP = o.BDCODEMP and scp.BDREFEMP = o.BDREFSOC"
                                              " and scp.BDCODSCP = o.BDCODSCP)";
}

// The filter of the run on the company an operation o belongs to: the SCP's code for an operation of
// an SCP filed apart (its company's file leaves it out), else the operation's company.
void Filtro(TTextoSQL& w, const TFiltroEmpresas& prFiltro) {
  if (prFiltro.Vazio()) return;
  w << " and ";
  if (prFiltro.Modo != TFiltroEmpresas::fmEmpresas) {
    prFiltro.Escreve(w, "p");
    return;
  }
  w << "(coalesce(scp.BDCODEMPSCP, o.BDCODEMP) in (";
  for (size_t i = 0; i < prFiltro.Codigos.size(); ++i) {
    if (i) w << ", ";
    w << prFiltro.Codigos[i];
  }
  w << "))";
}

// The payments of the period of the filter whose operation is not of a RET unit, as alias p.
void PagamentosDoPeriodo(TTextoSQL& w, const TFiltroEmpresas& prFiltro, TDateTime prIni, TDateTime prFim,
                         bool prPorSCP) {
  w << " from OKA_EMP_TMOVOPIMOBI_F200_PGTO p join OKA_EMP_TMOVOPIMOBILIARIA_F200 o on (o.BDCODEMP = p.BDCODEMP and"
       " o.BDCHAVE = p.BDCHAVE) left join OKA_BASE_TCADUNIDIMOBILIARIA u on (u.BDCODEMP = o.BDCODEMP and"
       " u.BDCODEMPREENDIMENTO = o.BDCODEMPREENDIMENTO and u.BDCODIGOUNIIMOB = o.BDCODIGOUNIIMOB)";
  SCP(w, prPorSCP);
  w << " where";
  ForaDoRET(w, prFim);
  w << " and p.BDDATAPGTO";
  Periodo(w, prIni, prFim);
  Filtro(w, prFiltro);
}

}  // namespace uDaoAgregadoImobiliario_

void TDaoAgregado::SetDaoLanF200() {
  namespace n = uDaoAgregadoImobiliario_;
  for (TDAOFactory** d : {&FDaoF200, &FDaoF205, &FDaoF210})
    if (!*d) *d = TSQLMGR::CreateMgr(this);
  // An operation of an SCP the selected company files apart goes under the SCP's code (its own file
  // leaves it out), with its payments and costs.
  bool wPorSCP = false;
  if (FCodEmp && FCodEmp->Active() && !FCodEmp->IsEmpty())
    if (TField* f = FCodEmp->FindField("BDEXPORTAPORSCP")) wPorSCP = UpperCase(Trim(f->AsString())) == "TRUE";
  {
    TTextoSQL w("select coalesce(scp.BDCODEMPSCP, op.BDCODEMP) BDCODEMP, coalesce(scp.BDCODEMPSCP,"
                " nullif(e.BDCODMATRIZ, 0), e.BDCODEMP) bdcodmatriz, e.BDCNPJEMP"
                " bdcnpjemp, op.BDCHAVE, tp.BDTIPOOPEREXP, te.BDTIPOEMPREENDEXP, ne.BDCODNATEMPREXP, emp.BDNOMEEMPRE,"
                " un.BDDESCRICAO, op.BDNRCONTRATO, ter.BDCGCTER, op.BDDATACONTRATO, pg.BDVLRTOTRECPAR, pg.BDBASEPIS,"
                " pg.BDVLRPIS, pg.BDBASECOFINS, pg.BDVLRCOFINS, cpis.BDCSTPIS, ccof.BDCSTCOF, pr.BDALIQPIS,"
                " pr.BDALIQCOFINS, pr.BDVLRATUALUNIDADE,"
                " coalesce(ac.BDVLRACU, 0) + coalesce(op.BDSALDOANT, 0) BDVL_REC_ACUM,"
                " iif(coalesce(pr.BDVLRATUALUNIDADE, 0) <= 0, 0, (coalesce(ac.BDVLRACU, 0) + coalesce(op.BDSALDOANT, 0)"
                " + pg.BDVLRTOTRECPAR) * 100 / pr.BDVLRATUALUNIDADE) BDPERC_REC_RECEB, op.BDINFCOMPLEMENTAR,"
                " rf.BDNUMPROC, rf.BDORDEMINDORIG, io.BDINDORIG, rf.BDINDSECJUDICIARIA, rf.BDIDVARA, na.BDCODNATACAO,"
                " rf.BDDESCACAO, rf.BDDATASENTENCA, rf.BDORDEMPROCREF from OKA_EMP_TMOVOPIMOBILIARIA_F200 op"
                " join TEMPRESAS e on (e.BDCODEMP = op.BDCODEMP)"
                " join (select p.BDCODEMP, p.BDCHAVE, min(p.BDORDEMPGTO) BDPRIMEIRO, coalesce(sum(p.BDVLRTOTRECPAR), 0)"
                " BDVLRTOTRECPAR, sum(p.BDBASEPIS) BDBASEPIS, sum(p.BDVLRPIS) BDVLRPIS, sum(p.BDBASECOFINS)"
                " BDBASECOFINS, sum(p.BDVLRCOFINS) BDVLRCOFINS");
    n::PagamentosDoPeriodo(w, FWhereEmp, FDataIni, FDataFim, wPorSCP);
    w << " group by p.BDCODEMP, p.BDCHAVE) pg on (pg.BDCODEMP = op.BDCODEMP and pg.BDCHAVE = op.BDCHAVE)"
         " join OKA_EMP_TMOVOPIMOBI_F200_PGTO pr on (pr.BDCODEMP = op.BDCODEMP and pr.BDCHAVE = op.BDCHAVE and"
         " pr.BDORDEMPGTO = pg.BDPRIMEIRO)"
         " left join (select a.BDCODEMP, a.BDCHAVE, sum(a.BDVLRTOTRECPAR) BDVLRACU from"
         " OKA_EMP_TMOVOPIMOBI_F200_PGTO a where a.BDDATAPGTO < ";
    w.Data(FDataIni) << " group by a.BDCODEMP, a.BDCHAVE) ac on (ac.BDCODEMP = op.BDCODEMP and ac.BDCHAVE = op.BDCHAVE)"
                        " left join OKA_BASE_TTABTIPOOPF200 tp on (tp.BDCODTIPOOPER = op.BDTIPOOPERIMOB)"
                        " left join OKA_EMP_TCADEMPREENDIMENTO emp on (emp.BDCODEMP = op.BDCODEMP and"
                        " emp.BDCODEMPREENDIMENTO = op.BDCODEMPREENDIMENTO)"
                        " left join OKA_BASE_TTABTIPOEMPREF200 te on (te.BDTIPOEMPREEND = emp.BDTIPOEMPREEND)"
                        " left join OKA_BASE_TTABNATEMPREEND ne on (ne.BDCODNATEMPREEND = emp.BDCODNATEMPREEND)"
                        " left join OKA_BASE_TCADUNIDIMOBILIARIA un on (un.BDCODEMP = op.BDCODEMP and"
                        " un.BDCODEMPREENDIMENTO = op.BDCODEMPREENDIMENTO and un.BDCODIGOUNIIMOB = op.BDCODIGOUNIIMOB)"
                        " left join TTERCEIRO ter on (ter.BDCODTER = op.BDCODTER)"
                        " left join OKA_BASE_TTABCSTPIS cpis on (cpis.BDCODCSTPIS = pr.BDCODCSTPIS)"
                        " left join OKA_BASE_TTABCSTCOF ccof on (ccof.BDCODCSTCOF = pr.BDCODCSTCOF)"
                        " left join OKA_EMP_TMOVOPIMOB_PROREF_F211 rf on (rf.BDCODEMP = op.BDCODEMP and"
                        " rf.BDCHAVE = op.BDCHAVE)"
                        " left join OKA_BASE_TTABINDORIG io on (io.BDORDEMINDORIG = rf.BDORDEMINDORIG)"
                        " left join OKA_BASE_TNATACAO_1010_1020 na on (na.BDORDEMINDORIG = rf.BDORDEMINDORIG and"
                        " na.BDORDEMACAO = rf.BDORDEMACAO)";
    {
      TTextoSQL j;
      n::SCP(j, wPorSCP);
      j.Troca("o.", "op.");
      w << j;
    }
    w << " order by 2, 1, op.BDCHAVE, rf.BDORDEMPROCREF";
    FDaoF200->CommandText(w.Texto());
  }
  // Costs of the period's payments, with what was incurred before the period under the same CST pair
  // (each pair's own earlier costs, never another pair's).
  for (const bool wIncorrido : {true, false}) {
    TTextoSQL s("select coalesce(scp.BDCODEMPSCP, p.BDCODEMP) BDCODEMP, p.BDCODEMP BDCODEMPDOC, p.BDCHAVE,"
                " c.BDCODCSTPIS, c.BDCODCSTCOF, cpis.BDCSTPIS, ccof.BDCSTCOF,"
                " cpis.BDCSTPIS BDCST_PIS,"
                " ccof.BDCSTCOF BDCST_COFINS, c.BDALIQPIS, c.BDALIQCOFINS, c.BDALIQPIS BDALIQ_PIS,"
                " c.BDALIQCOFINS BDALIQ_COFINS, sum(c.BDVLRCUSTO) BDVLRCUSTO, sum(c.BDVLREXCLUSAO) BDVLREXCLUSAO,"
                " sum(c.BDBASEPIS) BDBASEPIS, sum(c.BDVLRPIS) BDVLRPIS, sum(c.BDVLRCOFINS) BDVLRCOFINS");
    if (wIncorrido)
      s << " from OKA_EMP_TMOVOPIMOBCUSINCOR c";
    else
      s << " from OKA_EMP_TMOVOPIMOBCUSORCA c";
    s << " join OKA_EMP_TMOVOPIMOBI_F200_PGTO p on (p.BDCODEMP = c.BDCODEMP and p.BDCHAVE = c.BDCHAVE and"
         " p.BDORDEMPGTO = c.BDORDEMPGTO) join OKA_EMP_TMOVOPIMOBILIARIA_F200 o on (o.BDCODEMP = p.BDCODEMP and"
         " o.BDCHAVE = p.BDCHAVE) left join OKA_BASE_TCADUNIDIMOBILIARIA u on (u.BDCODEMP = o.BDCODEMP and"
         " u.BDCODEMPREENDIMENTO = o.BDCODEMPREENDIMENTO and u.BDCODIGOUNIIMOB = o.BDCODIGOUNIIMOB)"
         " left join OKA_BASE_TTABCSTPIS cpis on (cpis.BDCODCSTPIS = c.BDCODCSTPIS)"
         " left join OKA_BASE_TTABCSTCOF ccof on (ccof.BDCODCSTCOF = c.BDCODCSTCOF)";
    n::SCP(s, wPorSCP);
    s << " where";
    n::ForaDoRET(s, FDataFim);
    s << " and p.BDDATAPGTO";
    n::Periodo(s, FDataIni, FDataFim);
    n::Filtro(s, FWhereEmp);
    s << " group by scp.BDCODEMPSCP, p.BDCODEMP, p.BDCHAVE, c.BDCODCSTPIS, c.BDCODCSTCOF, cpis.BDCSTPIS, ccof.BDCSTCOF, c.BDALIQPIS,"
         " c.BDALIQCOFINS";
    if (wIncorrido) {
      // The period's sums with what was incurred before it and the credits they give.
      TTextoSQL f("select g.*, coalesce((select sum(c2.BDVLRCUSTO) from OKA_EMP_TMOVOPIMOBCUSINCOR c2 join"
                  " OKA_EMP_TMOVOPIMOBI_F200_PGTO p2 on (p2.BDCODEMP = c2.BDCODEMP and p2.BDCHAVE = c2.BDCHAVE and"
                  " p2.BDORDEMPGTO = c2.BDORDEMPGTO) where c2.BDCODEMP = g.BDCODEMPDOC and c2.BDCHAVE = g.BDCHAVE and"
                  " c2.BDCODCSTPIS is not distinct from g.BDCODCSTPIS and c2.BDCODCSTCOF is not distinct from"
                  " g.BDCODCSTCOF and p2.BDDATAPGTO < ");
      f.Data(FDataIni) << "), 0) BDVL_CUS_INC_ACUM_ANT, coalesce((select sum(c2.BDVLRPIS) from"
                          " OKA_EMP_TMOVOPIMOBCUSINCOR c2 join OKA_EMP_TMOVOPIMOBI_F200_PGTO p2 on (p2.BDCODEMP ="
                          " c2.BDCODEMP and p2.BDCHAVE = c2.BDCHAVE and p2.BDORDEMPGTO = c2.BDORDEMPGTO) where"
                          " c2.BDCODEMP = g.BDCODEMPDOC and c2.BDCHAVE = g.BDCHAVE and c2.BDCODCSTPIS is not"
                          " distinct from g.BDCODCSTPIS and c2.BDCODCSTCOF is not distinct from g.BDCODCSTCOF and"
                          " p2.BDDATAPGTO < ";
      f.Data(FDataIni) << "), 0) BDVL_CRED_PIS_DESC_ANT, coalesce((select sum(c2.BDVLRCOFINS) from"
                          " OKA_EMP_TMOVOPIMOBCUSINCOR c2 join OKA_EMP_TMOVOPIMOBI_F200_PGTO p2 on (p2.BDCODEMP ="
                          " c2.BDCODEMP and p2.BDCHAVE = c2.BDCHAVE and p2.BDORDEMPGTO = c2.BDORDEMPGTO) where"
                          " c2.BDCODEMP = g.BDCODEMPDOC and c2.BDCHAVE = g.BDCHAVE and c2.BDCODCSTPIS is not"
                          " distinct from g.BDCODCSTPIS and c2.BDCODCSTCOF is not distinct from g.BDCODCSTCOF and"
                          " p2.BDDATAPGTO < ";
      f.Data(FDataIni) << "), 0) BDVL_CRED_COFINS_DESC_ANT, g.BDVLRCUSTO BDVL_CUS_INC_PER_ESC,"
                          " g.BDVLREXCLUSAO BDVL_EXC_BC_CUS_INC_ACUM, g.BDVLRPIS BDVL_CRED_PIS_DESC,"
                          " g.BDVLRCOFINS BDVL_CRED_COFINS_DESC from (";
      f << s << ") g";
      TTextoSQL t("select h.*, h.BDVL_CUS_INC_ACUM_ANT + h.BDVL_CUS_INC_PER_ESC BDVL_CUS_INC_ACUM,"
                  " h.BDVL_CUS_INC_ACUM_ANT + h.BDVL_CUS_INC_PER_ESC - coalesce(h.BDVL_EXC_BC_CUS_INC_ACUM, 0)"
                  " BDVL_BC_CUS_INC, cast((h.BDVL_CUS_INC_ACUM_ANT + h.BDVL_CUS_INC_PER_ESC -"
                  " coalesce(h.BDVL_EXC_BC_CUS_INC_ACUM, 0)) * coalesce(h.BDALIQ_PIS, 0) / 100 as numeric(18, 2))"
                  " BDVL_CRED_PIS_ACUM, cast((h.BDVL_CUS_INC_ACUM_ANT + h.BDVL_CUS_INC_PER_ESC -"
                  " coalesce(h.BDVL_EXC_BC_CUS_INC_ACUM, 0)) * coalesce(h.BDALIQ_COFINS, 0) / 100 as numeric(18, 2))"
                  " BDVL_CRED_COFINS_ACUM from (");
      t << f << ") h";
      TTextoSQL u("select k.*, k.BDVL_CRED_PIS_ACUM - k.BDVL_CRED_PIS_DESC_ANT - coalesce(k.BDVL_CRED_PIS_DESC, 0)"
                  " BDVL_CRED_PIS_DESC_FUT, k.BDVL_CRED_COFINS_ACUM - k.BDVL_CRED_COFINS_DESC_ANT -"
                  " coalesce(k.BDVL_CRED_COFINS_DESC, 0) BDVL_CRED_COFINS_DESC_FUT from (");
      u << t << ") k order by k.BDCODEMP, k.BDCHAVE";
      FDaoF205->CommandText(u.Texto());
    } else {
      TTextoSQL f("select g.*, g.BDVLRCUSTO - coalesce(g.BDVLREXCLUSAO, 0) BDVL_CUS_ORC_AJU, g.BDVLRPIS"
                  " BDVL_CRED_PIS_UTIL, g.BDVLRCOFINS BDVL_CRED_COFINS_UTIL from (");
      f << s << ") g order by g.BDCODEMP, g.BDCHAVE";
      FDaoF210->CommandText(f.Texto());
    }
  }
}

}  // namespace escrita::contribuicoes
