// The consolidated revenue of the cumulative regime (F500, F525, F550 and 1900): the work table
// TEXPORTACAO_SPED_F500 filled from the period's documents, on the cash basis (by the installments
// paid in the period) and at issue, and the two datasets the writers read over it.
//
// A document whose revenue sits in one register row while it has several items (D500, C500 or F500
// rows of an exit without product lines) counts once: its figures are apportioned to its items by
// each item's share of the document's value (the item's accounting value over the note value), as
// the transport documents are. A cash-register reading counts by its totals when it has them, by its
// F500 rows otherwise. A document paid in the period whose items have no
// installment-generating nature is prorated by its note value.

#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "export/efd_contribuicoes/uContaReceitaServico.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::contribuicoes {

namespace uDaoAgregadoReceitas_ {

constexpr TTextoSQL::TTrecho cColunasInsert =
    "insert into TEXPORTACAO_SPED_F500 (BDCODEMP, BDCODEMPSOCIA, BDCODTER, BDCODCSTPIS, BDCODCSTCOF, BDCODNATREC,"
    " BDALIQPIS, BDALIQCOFINS, BDCODNAT, BDMODELO, BDSERIE, BDSUBSERIE, BDCODSITNF, BDNUMDOCINI, BDNUMDOCFIM,"
    " BDCODPLAPADRAO, BDCREDITO, BDREFERENCIA, BDVLRITEM, BDBCPIS, BDBCCOFINS, BDVLRPIS, BDVLRCOFINS, BDVLRICMS,"
    " BDVLRDESC) ";

constexpr TTextoSQL::TTrecho cExportavel = "(nat.BDNAOEXPEFDCONT is null or upper(trim(nat.BDNAOEXPEFDCONT)) = 'FALSE')";

// The transport models, whose revenue sits in D100/D400.
constexpr TTextoSQL::TTrecho cModelosTransporte = "(7, 8, 9, 10, 11, 13, 14, 15, 16, 26, 27, 57, 67, 800, 63)";

// The SCP rule on the row of alias prAlias (columns BDCODEMP, BDCODSCP, BDREFSOC).
void SCP(TTextoSQL& w, bool prPorSCP, const char* prAlias) {
  w << " left join TEMPRESAS_SCP scp on (";
  w.Literal(prPorSCP ? "TRUE" : "FALSE") << " = 'TRUE' and ";
  w.Identificador(std::string("scp.BDCODEMP")) << " = ";
  w.Identificador(std::string(prAlias) + ".BDCODEMP") << " and scp.BDREFEMP = ";
  w.Identificador(std::string(prAlias) + ".BDREFSOC") << " and scp.BDCODSCP = ";
  w.Identificador(std::string(prAlias) + ".BDCODSCP") << ")";
}

void Periodo(TTextoSQL& w, TDateTime prIni, TDateTime prFim) {
  w << " between ";
  w.Data(prIni) << " and ";
  w.Data(prFim);
}

// The entries of movement prMov paid in the period (write-off type 1, payment nature exportable),
// one row per entry with the sum of its payments and their withholdings (BDVALORPGTOPAR), kept only
// when positive; for exits prTransporte chooses the transport models or the others. Without the
// selected company both exporting by SCP and being an SCP, only entries whose general parameters
// take revenue on the cash basis.
void PagamentosPeriodo(TTextoSQL& w, const std::string& prMov, int prTransporte, bool prTestaCaixa, TDateTime prIni,
                       TDateTime prFim) {
  const bool wSai = prMov == "SAI", wSer = prMov == "SER";
  w << "(select e.BDCODEMP, e.BDCHAVE, e.BDREFLAN, e.BDCODTER, ";
  if (wSai)
    w << "e.BDMODELO, ";
  else
    w << "cast(null as integer) BDMODELO, ";
  if (wSai || wSer)
    w << "e.BDSERIE, e.BDSUBSERIE, e.BDCODSITNF, e.BDNUMDOCINI, e.BDNUMDOCFIM, e.BDVALORNOTA, ";
  else
    w << "cast('' as varchar(10)) BDSERIE, cast('' as varchar(10)) BDSUBSERIE, 0 BDCODSITNF, cast('1' as varchar(20))"
         " BDNUMDOCINI, cast('1' as varchar(20)) BDNUMDOCFIM, e.BDVL_OPER BDVALORNOTA, ";
  w << "p.BDVALORPGTOPAR from ";
  w.Identificador(prMov == "DEMAISDOC_F100" ? std::string("OKA_EMP_TMOVDEMAISDOC_F100") : "OKA_EMP_TMOV" + prMov)
      << " e join TMP_EMPRESAS_SELECT tmp on (tmp.BDCODEMP = e.BDCODEMP) join (select pg.BDCODEMP, pg.BDCHAVE,"
         " sum(pg.BDVALORPGTOPAR + coalesce(pg.BDVALORRETPIS, 0) + coalesce(pg.BDVALORRETCOFINS, 0) +"
         " coalesce(pg.BDVALORRETCSLL, 0) + coalesce(pg.BDVALORRETIRRF, 0) + coalesce(pg.BDVALORRETISSQN, 0) +"
         " coalesce(pg.BDVALORRETINSS, 0)) BDVALORPGTOPAR from ";
  w.Identificador(prMov == "DEMAISDOC_F100" ? std::string("OKA_EMP_TMOVF100PARPGTO") : "OKA_EMP_TMOV" + prMov + "PARPGTO")
      << " pg left join OKA_BASE_TNATOP nat on (nat.BDCODNAT = pg.BDCODNAT) where pg.BDCODTIPOBAIXA = 1 and"
         " pg.BDDATAPGTOPAR";
  Periodo(w, prIni, prFim);
  w << " and " << cExportavel
    << " group by pg.BDCODEMP, pg.BDCHAVE) p on (p.BDCODEMP = e.BDCODEMP and p.BDCHAVE = e.BDCHAVE)"
       " where p.BDVALORPGTOPAR > 0";
  if (wSai || wSer) w << " and coalesce(e.BDCODSITNF, 0) not in (2, 3, 4, 5)";
  if (wSer) w << " and e.BDTIPLAN = 0";
  if (wSai && prTransporte == 1) w << " and e.BDMODELO in " << cModelosTransporte;
  if (wSai && prTransporte == 0) w << " and (e.BDMODELO is null or e.BDMODELO not in " << cModelosTransporte << ")";
  if (prTestaCaixa)
    w << " and (select first 1 g.BDTIPOAPURACAO from OKA_BASE_TEMPPARGER g where g.BDCODEMP = e.BDCODEMP and"
         " g.BDREFEMP <= e.BDREFLAN order by g.BDREFEMP desc) = 1";
  w << ")";
}

// The paid share of the document pag: paid total over its note value (1 when not positive). Shares
// are kept unrounded (a share cut to four decimals made a third of 300 paid count 99.99); only the
// amounts they give are rounded to the cent.
constexpr TTextoSQL::TTrecho cParte =
    "(cast(pag.BDVALORPGTOPAR as double precision) / iif(pag.BDVALORNOTA > 0, cast(pag.BDVALORNOTA as double"
    " precision), 1))";
// The share of item i in the document pag (or mov): its accounting value over the note value.
constexpr TTextoSQL::TTrecho cParteItemPag =
    "(cast(coalesce(i.BDVLRCONTAB, 0) as double precision) / iif(pag.BDVALORNOTA > 0, cast(pag.BDVALORNOTA as"
    " double precision), 1))";
constexpr TTextoSQL::TTrecho cParteItemMov =
    "(cast(coalesce(i.BDVLRCONTAB, 0) as double precision) / iif(mov.BDVALORNOTA > 0, cast(mov.BDVALORNOTA as"
    " double precision), 1))";

// The posting of an exit item i (its lines' table read from alias x afterwards): the smallest key
// among its links to a posting of its nature, else among the links of its cost-centre
// apportionment.
constexpr TTextoSQL::TTrecho cLancamentoItemSaida =
    "(select min(t.BDCHAVE) from TOL_OKA_EMP_TMOVSAI t where t.BDCODEMP = i.BDCODEMP and t.BDCHAVESAI = i.BDCHAVE and"
    " t.BDORDEM = i.BDORDEM and t.BDFORMULA like '%NAT%LAN(%)') BDLANNAT, (select min(t.BDCHAVE) from"
    " TOL_OKA_EMP_TMOVRATSAI t where t.BDCODEMP = i.BDCODEMP and t.BDCHAVELAN = i.BDCHAVE and t.BDORDEM = i.BDORDEM)"
    " BDLANRAT";
constexpr TTextoSQL::TTrecho cJuncaoLancamentoItemSaida =
    " left join TOL_OKA_EMP_TMOVSAI vt on (vt.BDCODEMP = x.BDCODEMP and vt.BDCHAVE = x.BDLANNAT)"
    " left join TOL_OKA_EMP_TMOVRATSAI vr on (x.BDLANNAT is null and vr.BDCODEMP = x.BDCODEMP and vr.BDCHAVE ="
    " x.BDLANRAT)"
    " left join QNAB_EMPRESAS_TLAN lan on (lan.BDCODEMP = coalesce(nullif(coalesce(vt.BDCODEMPNAB, vr.BDCODEMPNAB), 0),"
    " x.BDCODEMP) and lan.BDCHAVE = coalesce(vt.BDCHAVE, vr.BDCHAVE))";

// The posting of a cash-register reading r: the smallest key among its links whose posting exists.
constexpr TTextoSQL::TTrecho cJuncaoLancamentoLeitura =
    " left join TOL_OKA_EMP_TREDZVARCFOP vz on (vz.BDCODEMP = r.BDCODEMP and vz.BDCHAVE = (select min(t.BDCHAVE) from"
    " TOL_OKA_EMP_TREDZVARCFOP t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0),"
    " t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = r.BDCODEMP and t.BDCHAVECFOP = r.BDCHAVE))"
    " left join QNAB_EMPRESAS_TLAN lz on (lz.BDCODEMP = coalesce(nullif(vz.BDCODEMPNAB, 0), vz.BDCODEMP) and"
    " lz.BDCHAVE = vz.BDCHAVE)";
// The SCP company of a reading r whose CFOP lines all belong to one SCP (null otherwise).
constexpr TTextoSQL::TTrecho cSCPLeitura =
    "(select iif(count(distinct coalesce(sc.BDCODEMPSCP, -1)) = 1, min(sc.BDCODEMPSCP), null) from"
    " OKA_EMP_TREDZVARCFOP v left join TEMPRESAS_SCP sc on (sc.BDCODEMP = v.BDCODEMP and sc.BDCODSCP = v.BDCODSCP and"
    " sc.BDREFEMP = v.BDREFSOC) where v.BDCODEMP = r.BDCODEMP and v.BDCHAVE = r.BDCHAVE)";

// The posting of another document x: the smallest key among its links of the operation's formula
// on the side of its operation (credit for revenue, debit for an acquisition), else among all its
// links whose posting exists.
constexpr TTextoSQL::TTrecho cJuncaoLancamentoDemaisDoc =
    " left join TOL_OKA_EMP_TMOVDEMAISDOC vd on (vd.BDCODEMP = x.BDCODEMP and vd.BDCHAVE = coalesce((select"
    " min(t.BDCHAVE) from TOL_OKA_EMP_TMOVDEMAISDOC t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP ="
    " coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = x.BDCODEMP and"
    " t.BDCHAVEDEMDOC = x.BDCHAVE and t.BDFORMULA like 'DEMDOC%OP%OPE%' and ((x.BDIND_OPER in (2, 3) and"
    " l.BDCREDITO > 0) or (x.BDIND_OPER = 1 and l.BDDEBITO > 0))), (select min(t.BDCHAVE) from"
    " TOL_OKA_EMP_TMOVDEMAISDOC t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0),"
    " t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = x.BDCODEMP and t.BDCHAVEDEMDOC = x.BDCHAVE)))"
    " left join QNAB_EMPRESAS_TLAN ld on (ld.BDCODEMP = coalesce(nullif(vd.BDCODEMPNAB, 0), vd.BDCODEMP) and"
    " ld.BDCHAVE = vd.BDCHAVE)";

}  // namespace uDaoAgregadoReceitas_

TTextoSQL TDaoAgregado::JuncaoLancamentoDemaisDoc() { return TTextoSQL(uDaoAgregadoReceitas_::cJuncaoLancamentoDemaisDoc); }

void TDaoAgregado::SetDAOLancamentoF550(int prCodCrit, int prIncTrib) {
  namespace n = uDaoAgregadoReceitas_;
  bool wPorSCP = false, wIsSCP = false;
  if (FCodEmp && FCodEmp->Active() && !FCodEmp->IsEmpty()) {
    if (TField* f = FCodEmp->FindField("BDEXPORTAPORSCP")) wPorSCP = UpperCase(Trim(f->AsString())) == "TRUE";
    if (TField* f = FCodEmp->FindField("BDISSCP")) wIsSCP = UpperCase(Trim(f->AsString())) == "TRUE";
  }
  const bool wTestaCaixa = !(wPorSCP && wIsSCP);
  if (!FDaoLanF550) FDaoLanF550 = TOKA_EMP_TF500SAIMGR::CreateMgr(this, false, false, tpTable);
  {
    TConexaoBanco* q = &FDaoLanF550->Conexao();
    q->ExecSQL("DELETE FROM TEXPORTACAO_SPED_F500");

    // ---- cash basis (criterion 1): the installments paid in the period
    if (prCodCrit == 1) {
      // A1 exit product lines: prorated by the paid share of the installment-generating items (of
      // the note value when the document has none).
      TTextoSQL w(n::cColunasInsert);
      w << "select coalesce(scp.BDCODEMPSCP, i.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, i.BDCODEMP), pag.BDCODTER,"
           " pro.BDCODCSTPIS, pro.BDCODCSTCOF, pro.BDCODNATREC, pro.BDALIQPIS, pro.BDALIQCOFINS, i.BDCODNAT,"
           " pag.BDMODELO, pag.BDSERIE, pag.BDSUBSERIE, pag.BDCODSITNF, pag.BDNUMDOCINI, pag.BDNUMDOCFIM, 0, 0, 0,"
           " cast(pro.BDVLRITEM * r.BDPARTE as DM_NUMERIC_15_2), cast(pro.BDBCPIS * r.BDPARTE as DM_NUMERIC_15_2),"
           " cast(pro.BDBCCOFINS * r.BDPARTE as DM_NUMERIC_15_2), cast(pro.BDVLRPIS * r.BDPARTE as DM_NUMERIC_15_2),"
           " cast(pro.BDVLRCOFINS * r.BDPARTE as DM_NUMERIC_15_2), i.BDVLRICMS, null from ";
      n::PagamentosPeriodo(w, "SAI", 0, wTestaCaixa, FDataIni, FDataFim);
      w << " pag join (select pg2.BDCODEMP, pg2.BDCHAVE, (cast(pg2.BDVALORPGTOPAR as double precision) /"
           " coalesce(nullif((select sum(i2.BDVLRCONTAB) from OKA_EMP_TMOVSAIITENS i2 join OKA_BASE_TNATOP n2 on"
           " (n2.BDCODNAT = i2.BDCODNAT) where i2.BDCODEMP = pg2.BDCODEMP and i2.BDCHAVE = pg2.BDCHAVE and"
           " upper(trim(n2.BDLANCPARCELAMENTO)) = 'TRUE'), 0), iif(pg2.BDVALORNOTA > 0, pg2.BDVALORNOTA, 1)))"
           " BDPARTE from ";
      n::PagamentosPeriodo(w, "SAI", 0, wTestaCaixa, FDataIni, FDataFim);
      w << " pg2) r on (r.BDCODEMP = pag.BDCODEMP and r.BDCHAVE = pag.BDCHAVE)"
           " join OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = pag.BDCODEMP and i.BDCHAVE = pag.BDCHAVE)"
           " join OKA_EMP_TMOVPROSAI pro on (pro.BDCODEMP = i.BDCODEMP and pro.BDCHAVE = i.BDCHAVE and"
           " pro.BDORDEM = i.BDORDEM) left join OKA_BASE_TNATOP nat on (nat.BDCODNAT = i.BDCODNAT)";
      n::SCP(w, wPorSCP, "i");
      w << " where (pro.BDCODCSTPIS is not null or pro.BDCODCSTCOF is not null) and " << n::cExportavel;
      q->ExecSQL(w.Texto());

      // A2, A3 transport documents: each item's share of the D100 (rounded to cents first) or D400
      // figures, by the paid share.
      for (int t = 0; t < 2; ++t) {
        TTextoSQL a(n::cColunasInsert);
        a << "select coalesce(scp.BDCODEMPSCP, i.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, i.BDCODEMP),"
             " pag.BDCODTER, d.BDCODCSTPIS, d.BDCODCSTCOF, d.BDCODNATREC, d.BDALIQ_PIS, d.BDALIQ_COF, i.BDCODNAT,"
             " pag.BDMODELO, pag.BDSERIE, pag.BDSUBSERIE, pag.BDCODSITNF, pag.BDNUMDOCINI, pag.BDNUMDOCFIM, 0, 0, 0,"
             " cast(i.BDVLRCONTAB * "
          << n::cParte << " as DM_NUMERIC_15_2), ";
        if (t == 0)
          a << "cast(cast(d.BDVL_BC_PIS * " << n::cParteItemPag << " as numeric(18,2)) * " << n::cParte
            << " as DM_NUMERIC_15_2), cast(cast(d.BDVL_BC_COF * " << n::cParteItemPag << " as numeric(18,2)) * "
            << n::cParte << " as DM_NUMERIC_15_2), cast(cast(d.BDVLRPIS * " << n::cParteItemPag
            << " as numeric(18,2)) * " << n::cParte << " as DM_NUMERIC_15_2), cast(cast(d.BDVLRCOFINS * "
            << n::cParteItemPag << " as numeric(18,2)) * " << n::cParte << " as DM_NUMERIC_15_2)";
        else
          a << "cast(d.BDVL_BC_PIS * " << n::cParteItemPag << " * " << n::cParte
            << " as DM_NUMERIC_15_2), cast(d.BDVL_BC_COF * " << n::cParteItemPag << " * " << n::cParte
            << " as DM_NUMERIC_15_2), cast(d.BDVL_PIS * " << n::cParteItemPag << " * " << n::cParte
            << " as DM_NUMERIC_15_2), cast(d.BDVL_COF * " << n::cParteItemPag << " * " << n::cParte
            << " as DM_NUMERIC_15_2)";
        a << ", i.BDVLRICMS, null from ";
        n::PagamentosPeriodo(a, "SAI", 1, wTestaCaixa, FDataIni, FDataFim);
        a << " pag join OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = pag.BDCODEMP and i.BDCHAVE = pag.BDCHAVE)";
        if (t == 0)
          a << " join OKA_EMP_TD100SAI d on (d.BDCODEMP = pag.BDCODEMP and d.BDCHAVE = pag.BDCHAVE)";
        else
          a << " join OKA_EMP_TD400SAI d on (d.BDCODEMP = pag.BDCODEMP and d.BDCHAVE = pag.BDCHAVE)";
        a << " left join OKA_BASE_TNATOP nat on (nat.BDCODNAT = i.BDCODNAT)";
        n::SCP(a, wPorSCP, "i");
        a << " where (d.BDCODCSTPIS is not null or d.BDCODCSTCOF is not null) and " << n::cExportavel;
        q->ExecSQL(a.Texto());
      }

      // A4, A5 D500 and C500 of documents without product lines, once per document, apportioned to
      // its items.
      struct TRegistroDoc {
        TTextoSQL Juncao;
      };
      const TRegistroDoc wDocs[] = {
          {TTextoSQL(" join OKA_EMP_TD500SAI d on (d.BDCODEMP = pag.BDCODEMP and d.BDCHAVE = pag.BDCHAVE)")},
          {TTextoSQL(" join OKA_EMP_TC500SAI d on (d.BDCODEMP = pag.BDCODEMP and d.BDCHAVE = pag.BDCHAVE)")}};
      for (const TRegistroDoc& rd : wDocs) {
        TTextoSQL a(n::cColunasInsert);
        a << "select coalesce(scp.BDCODEMPSCP, i.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, i.BDCODEMP),"
             " pag.BDCODTER, d.BDCODCSTPIS, d.BDCODCSTCOF, d.BDCODNATREC, d.BDALIQ_PIS, d.BDALIQ_COF, i.BDCODNAT,"
             " pag.BDMODELO, pag.BDSERIE, pag.BDSUBSERIE, pag.BDCODSITNF, pag.BDNUMDOCINI, pag.BDNUMDOCFIM, 0, 0, 0,"
             " cast(pag.BDVALORPGTOPAR * "
          << n::cParteItemPag << " as DM_NUMERIC_15_2), cast(d.BDVL_BC_PIS * " << n::cParte << " * "
          << n::cParteItemPag << " as DM_NUMERIC_15_2), cast(d.BDVL_BC_COF * " << n::cParte << " * "
          << n::cParteItemPag << " as DM_NUMERIC_15_2), cast(d.BDVLRPIS * " << n::cParte << " * " << n::cParteItemPag
          << " as DM_NUMERIC_15_2), cast(d.BDVLRCOFINS * " << n::cParte << " * " << n::cParteItemPag
          << " as DM_NUMERIC_15_2), i.BDVLRICMS, null from ";
        n::PagamentosPeriodo(a, "SAI", 0, wTestaCaixa, FDataIni, FDataFim);
        a << " pag" << rd.Juncao
          << " join OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = pag.BDCODEMP and i.BDCHAVE = pag.BDCHAVE)"
             " left join OKA_BASE_TNATOP nat on (nat.BDCODNAT = i.BDCODNAT)";
        n::SCP(a, wPorSCP, "i");
        a << " where (d.BDCODCSTPIS is not null or d.BDCODCSTCOF is not null) and not exists (select 1 from"
             " OKA_EMP_TMOVPROSAI p2 where p2.BDCODEMP = pag.BDCODEMP and p2.BDCHAVE = pag.BDCHAVE)";
        q->ExecSQL(a.Texto());
      }

      // A6 F500 rows of exits without product lines: each item's own row, by the paid share.
      TTextoSQL f(n::cColunasInsert);
      f << "select coalesce(scp.BDCODEMPSCP, i.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, i.BDCODEMP), pag.BDCODTER,"
           " d.BDCODCSTPIS, d.BDCODCSTCOF, d.BDCODNATREC, d.BDALIQPIS, d.BDALIQCOF, i.BDCODNAT, pag.BDMODELO,"
           " pag.BDSERIE, pag.BDSUBSERIE, pag.BDCODSITNF, pag.BDNUMDOCINI, pag.BDNUMDOCFIM, 0, 0, 0,"
           " cast(d.BDVLRREC * "
        << n::cParte << " as DM_NUMERIC_15_2), cast(d.BDBASEPIS * " << n::cParte
        << " as DM_NUMERIC_15_2), cast(d.BDBASECOF * " << n::cParte << " as DM_NUMERIC_15_2), cast(d.BDVLRPIS * "
        << n::cParte << " as DM_NUMERIC_15_2), cast(d.BDVLRCOF * " << n::cParte
        << " as DM_NUMERIC_15_2), i.BDVLRICMS, null from ";
      n::PagamentosPeriodo(f, "SAI", 0, wTestaCaixa, FDataIni, FDataFim);
      f << " pag join OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = pag.BDCODEMP and i.BDCHAVE = pag.BDCHAVE)"
           " join OKA_EMP_TF500SAI d on (d.BDCODEMP = i.BDCODEMP and d.BDCHAVE = i.BDCHAVE and d.BDORDEM = i.BDORDEM)";
      n::SCP(f, wPorSCP, "i");
      f << " where (d.BDCODCSTPIS is not null or d.BDCODCSTCOF is not null) and not exists (select 1 from"
           " OKA_EMP_TMOVPROSAI p2 where p2.BDCODEMP = pag.BDCODEMP and p2.BDCHAVE = pag.BDCHAVE)";
      q->ExecSQL(f.Texto());

      // A7 services issued, their A170 rows by item.
      TTextoSQL v(n::cColunasInsert);
      v << "select coalesce(scp.BDCODEMPSCP, si.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, si.BDCODEMP),"
           " pag.BDCODTER, a.BDCODCSTPIS, a.BDCODCSTCOF, a.BDCODNATREC, a.BDALIQ_PIS, a.BDALIQ_COFINS, si.BDCODNAT, 98,"
           " pag.BDSERIE, pag.BDSUBSERIE, pag.BDCODSITNF, pag.BDNUMDOCINI, pag.BDNUMDOCFIM, 0, 0, 0, cast(a.BDVL_ITEM * "
        << n::cParte << " as DM_NUMERIC_15_2), cast(a.BDVL_BC_PIS * " << n::cParte
        << " as DM_NUMERIC_15_2), cast(a.BDVL_BC_COFINS * " << n::cParte << " as DM_NUMERIC_15_2), cast(a.BDVL_PIS * "
        << n::cParte << " as DM_NUMERIC_15_2), cast(a.BDVL_COFINS * " << n::cParte << " as DM_NUMERIC_15_2), 0, null from ";
      n::PagamentosPeriodo(v, "SER", -1, wTestaCaixa, FDataIni, FDataFim);
      v << " pag join OKA_EMP_TMOVSERITENS si on (si.BDCODEMP = pag.BDCODEMP and si.BDCHAVE = pag.BDCHAVE)"
           " join OKA_EMP_TA170 a on (a.BDCODEMP = si.BDCODEMP and a.BDCHAVE = si.BDCHAVE and a.BDORDEM = si.BDORDEM)"
           " left join OKA_BASE_TNATOP nat on (nat.BDCODNAT = si.BDCODNAT)";
      n::SCP(v, wPorSCP, "si");
      v << " where a.BDCODCSTCOF is not null and " << n::cExportavel;
      q->ExecSQL(v.Texto());

      // A8 other documents.
      TTextoSQL o(n::cColunasInsert);
      o << "select coalesce(scp.BDCODEMPSCP, pag.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, pag.BDCODEMP),"
           " pag.BDCODTER, x.BDCODCSTPIS, x.BDCODCSTCOF, x.BDCODNATREC, x.BDALIQ_PIS, x.BDALIQ_COFINS, 0, 99, '', '',"
           " 0, '1', '1', 0, 0, 0, pag.BDVALORPGTOPAR, cast(x.BDVL_BC_PIS * "
        << n::cParte << " as DM_NUMERIC_15_2), cast(x.BDVL_BC_COFINS * " << n::cParte
        << " as DM_NUMERIC_15_2), cast(x.BDVLR_PIS * " << n::cParte << " as DM_NUMERIC_15_2), cast(x.BDVLR_COFINS * "
        << n::cParte << " as DM_NUMERIC_15_2), 0, null from ";
      n::PagamentosPeriodo(o, "DEMAISDOC_F100", -1, wTestaCaixa, FDataIni, FDataFim);
      o << " pag left join OKA_EMP_TMOVDEMAISDOC_F100 x on (x.BDCODEMP = pag.BDCODEMP and x.BDCHAVE = pag.BDCHAVE)"
           " left join OKA_BASE_TCADTIPODEMDOC td on (td.BDCODTIPODOC = x.BDCODTIPODOC)";
      n::SCP(o, wPorSCP, "x");
      o << " where (x.BDCODCSTPIS is not null or x.BDCODCSTCOF is not null) and (td.BDNAOEXPSPED is null or"
           " upper(trim(td.BDNAOEXPSPED)) = 'FALSE')";
      q->ExecSQL(o.Texto());
    }

    // ---- at issue
    // The exit lines of the period, each with the plan, credit account and reference of its item's
    // posting (BDPLANOLAN, BDCREDITOLAN, BDREFLAN: the entry's reference when it has none).
    auto ItensSaida = [&](TTextoSQL& w) {
      w << "(select x.BDCODEMP, x.BDCHAVE, x.BDCODTER, x.BDMODELO, x.BDVALORNOTA, x.BDSERIE, x.BDSUBSERIE,"
           " x.BDCODSITNF, x.BDNUMDOCINI, x.BDNUMDOCFIM, coalesce(lan.BDREFERENCIA, x.BDREFLAN) BDREFLAN, x.BDORDEM,"
           " x.BDCODNAT, x.BDCODSCP, x.BDREFSOC, x.BDVLRCONTAB, x.BDVLRICMS, x.BDVLRDESC, lan.BDCODPLAPADRAO"
           " BDPLANOLAN, lan.BDCREDITO BDCREDITOLAN from ";
      w << "(select s.BDCODEMP, s.BDCHAVE, s.BDCODTER, s.BDMODELO, s.BDVALORNOTA, s.BDSERIE, s.BDSUBSERIE,"
           " s.BDCODSITNF, s.BDNUMDOCINI, s.BDNUMDOCFIM, s.BDREFLAN, i.BDORDEM, i.BDCODNAT, i.BDCODSCP, i.BDREFSOC,"
           " i.BDVLRCONTAB, coalesce(i.BDVLRICMS, 0) BDVLRICMS, i.BDDESCONTO BDVLRDESC, " << n::cLancamentoItemSaida
        << " from OKA_EMP_TMOVSAI s join OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE)";
      if (FWhereEmpTmp) w << " join TMP_EMPRESAS_SELECT tmp on (tmp.BDCODEMP = s.BDCODEMP)";
      w << " left join OKA_BASE_TNATOP nat on (nat.BDCODNAT = i.BDCODNAT) where s.BDDATAEMISSAO";
      n::Periodo(w, FDataIni, FDataFim);
      w << " and coalesce(s.BDCODSITNF, 0) not in (2, 3, 4, 5) and " << n::cExportavel;
      if (prCodCrit == 1) w << " and s.BDCONDPGTO in (0, 2)";
      if (!FWhereEmpTmp && !FWhereEmp.Vazio()) {
        w << " and ";
        FWhereEmp.Escreve(w, "s");
      }
      w << ") x" << n::cJuncaoLancamentoItemSaida << ")";
    };
    // B1 exit product lines.
    {
      TTextoSQL w(n::cColunasInsert);
      w << "select coalesce(scp.BDCODEMPSCP, i.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, i.BDCODEMP), i.BDCODTER,"
           " pro.BDCODCSTPIS, pro.BDCODCSTCOF, pro.BDCODNATREC, pro.BDALIQPIS, pro.BDALIQCOFINS, i.BDCODNAT,"
           " i.BDMODELO, i.BDSERIE, i.BDSUBSERIE, i.BDCODSITNF, i.BDNUMDOCINI, i.BDNUMDOCFIM,"
           " iif(i.BDCREDITOLAN is null, pro.BDCODPLAPADRAO, i.BDPLANOLAN), coalesce(i.BDCREDITOLAN, pro.BDCODTPLA),"
           " i.BDREFLAN, coalesce(pro.BDVLRITEM, 0) + coalesce(pro.BDVLRFRETE, 0), pro.BDBCPIS,"
           " pro.BDBCCOFINS, pro.BDVLRPIS, pro.BDVLRCOFINS, pro.BDVLRICMS, pro.BDVLRDESC from ";
      ItensSaida(w);
      w << " i join OKA_EMP_TMOVPROSAI pro on (pro.BDCODEMP = i.BDCODEMP and pro.BDCHAVE = i.BDCHAVE and"
           " pro.BDORDEM = i.BDORDEM)";
      n::SCP(w, wPorSCP, "i");
      w << " where (pro.BDCODCSTPIS is not null or pro.BDCODCSTCOF is not null)";
      q->ExecSQL(w.Texto());
    }
    // B2, B3 transport documents: each item's share of the D100 or D400 figures.
    for (int t = 0; t < 2; ++t) {
      TTextoSQL w(n::cColunasInsert);
      w << "select coalesce(scp.BDCODEMPSCP, i.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, i.BDCODEMP), i.BDCODTER,"
           " d.BDCODCSTPIS, d.BDCODCSTCOF, d.BDCODNATREC, d.BDALIQ_PIS, d.BDALIQ_COF, i.BDCODNAT, i.BDMODELO,"
           " i.BDSERIE, i.BDSUBSERIE, i.BDCODSITNF, i.BDNUMDOCINI, i.BDNUMDOCFIM, iif(i.BDCREDITOLAN is null,"
           " d.BDCODPLAPADRAO, i.BDPLANOLAN), coalesce(i.BDCREDITOLAN, d.BDCODTPLA), i.BDREFLAN,"
           " coalesce(i.BDVLRCONTAB, 0), cast(d.BDVL_BC_PIS * "
        << n::cParteItemMov << " as DM_NUMERIC_15_2), cast(d.BDVL_BC_COF * " << n::cParteItemMov
        << " as DM_NUMERIC_15_2), ";
      if (t == 0)
        w << "cast(d.BDVLRPIS * " << n::cParteItemMov << " as DM_NUMERIC_15_2), cast(d.BDVLRCOFINS * "
          << n::cParteItemMov << " as DM_NUMERIC_15_2)";
      else
        w << "cast(d.BDVL_PIS * " << n::cParteItemMov << " as DM_NUMERIC_15_2), cast(d.BDVL_COF * "
          << n::cParteItemMov << " as DM_NUMERIC_15_2)";
      w << ", i.BDVLRICMS, i.BDVLRDESC from ";
      ItensSaida(w);
      w << " i join OKA_EMP_TMOVSAI mov on (mov.BDCODEMP = i.BDCODEMP and mov.BDCHAVE = i.BDCHAVE)";
      if (t == 0)
        w << " join OKA_EMP_TD100SAI d on (d.BDCODEMP = i.BDCODEMP and d.BDCHAVE = i.BDCHAVE)";
      else
        w << " join OKA_EMP_TD400SAI d on (d.BDCODEMP = i.BDCODEMP and d.BDCHAVE = i.BDCHAVE)";
      n::SCP(w, wPorSCP, "i");
      w << " where (d.BDCODCSTPIS is not null or d.BDCODCSTCOF is not null)";
      q->ExecSQL(w.Texto());
    }
    // B4, B5 D500 and C500 of documents without product lines: once per document, apportioned.
    {
      const TTextoSQL wJuncoes[] = {
          TTextoSQL(" join OKA_EMP_TD500SAI d on (d.BDCODEMP = mov.BDCODEMP and d.BDCHAVE = mov.BDCHAVE)"),
          TTextoSQL(" join OKA_EMP_TC500SAI d on (d.BDCODEMP = mov.BDCODEMP and d.BDCHAVE = mov.BDCHAVE)")};
      for (const TTextoSQL& j : wJuncoes) {
        TTextoSQL w(n::cColunasInsert);
        w << "select coalesce(scp.BDCODEMPSCP, i.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, i.BDCODEMP),"
             " i.BDCODTER, d.BDCODCSTPIS, d.BDCODCSTCOF, d.BDCODNATREC, d.BDALIQ_PIS, d.BDALIQ_COF, i.BDCODNAT,"
             " i.BDMODELO, i.BDSERIE, i.BDSUBSERIE, i.BDCODSITNF, i.BDNUMDOCINI, i.BDNUMDOCFIM,"
             " iif(i.BDCREDITOLAN is null, d.BDCODPLAPADRAO, i.BDPLANOLAN), coalesce(i.BDCREDITOLAN, d.BDCODTPLA),"
             " i.BDREFLAN, coalesce(i.BDVLRCONTAB, 0), cast(d.BDVL_BC_PIS * "
          << n::cParteItemMov << " as DM_NUMERIC_15_2), cast(d.BDVL_BC_COF * " << n::cParteItemMov
          << " as DM_NUMERIC_15_2), cast(d.BDVLRPIS * " << n::cParteItemMov
          << " as DM_NUMERIC_15_2), cast(d.BDVLRCOFINS * " << n::cParteItemMov
          << " as DM_NUMERIC_15_2), i.BDVLRICMS, i.BDVLRDESC from ";
        ItensSaida(w);
        w << " i join OKA_EMP_TMOVSAI mov on (mov.BDCODEMP = i.BDCODEMP and mov.BDCHAVE = i.BDCHAVE)" << j;
        n::SCP(w, wPorSCP, "i");
        w << " where (d.BDCODCSTPIS is not null or d.BDCODCSTCOF is not null) and not exists (select 1 from"
             " OKA_EMP_TMOVPROSAI p2 where p2.BDCODEMP = i.BDCODEMP and p2.BDCHAVE = i.BDCHAVE)";
        q->ExecSQL(w.Texto());
      }
    }
    // B6 F500 rows of exits without product lines, by item.
    {
      TTextoSQL w(n::cColunasInsert);
      w << "select coalesce(scp.BDCODEMPSCP, i.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, i.BDCODEMP), i.BDCODTER,"
           " d.BDCODCSTPIS, d.BDCODCSTCOF, d.BDCODNATREC, d.BDALIQPIS, d.BDALIQCOF, i.BDCODNAT, i.BDMODELO,"
           " i.BDSERIE, i.BDSUBSERIE, i.BDCODSITNF, i.BDNUMDOCINI, i.BDNUMDOCFIM, coalesce(i.BDPLANOLAN, 0),"
           " coalesce(i.BDCREDITOLAN, 0), i.BDREFLAN, d.BDVLRREC,"
           " d.BDBASEPIS, d.BDBASECOF, d.BDVLRPIS, d.BDVLRCOF, i.BDVLRICMS, i.BDVLRDESC from ";
      ItensSaida(w);
      w << " i join OKA_EMP_TF500SAI d on (d.BDCODEMP = i.BDCODEMP and d.BDCHAVE = i.BDCHAVE and d.BDORDEM = i.BDORDEM)";
      n::SCP(w, wPorSCP, "i");
      w << " where (d.BDCODCSTPIS is not null or d.BDCODCSTCOF is not null)";
      q->ExecSQL(w.Texto());
    }
    // B7 to B10 cash-register readings: the F500 rows of a reading without any detail, else its
    // totals (C425), totals by rate and ISS totals; model 18, the machine's series.
    auto Leituras = [&](TTextoSQL& w) {
      w << " from OKA_EMP_TREDZ r";
      if (FWhereEmpTmp) w << " join TMP_EMPRESAS_SELECT tmp on (tmp.BDCODEMP = r.BDCODEMP)";
      w << " join OKA_BASE_TCADMAQMRC maq on (maq.BDCODEMP = r.BDCODEMP and maq.BDORDEMMAQ = r.BDORDEMMAQ)"
        << n::cJuncaoLancamentoLeitura;
    };
    // The company of a reading's row (its SCP when all its CFOP lines belong to one), the partner,
    // no participant.
    auto EmpresaLeitura = [&](TTextoSQL& w) {
      w << "select coalesce(" << n::cSCPLeitura << ", r.BDCODEMP), iif(" << n::cSCPLeitura
        << " is null, null, r.BDCODEMP), null, ";
    };
    constexpr TTextoSQL::TTrecho cContaLeitura =
        "coalesce(lz.BDCODPLAPADRAO, 0), coalesce(lz.BDCREDITO, 0), coalesce(lz.BDREFERENCIA, r.BDREFLAN)";
    auto LeiturasPeriodo = [&](TTextoSQL& w) {
      w << " r.BDDATAREDZ";
      n::Periodo(w, FDataIni, FDataFim);
      if (!FWhereEmpTmp && !FWhereEmp.Vazio()) {
        w << " and ";
        FWhereEmp.Escreve(w, "r");
      }
    };
    {
      TTextoSQL w(n::cColunasInsert);
      EmpresaLeitura(w);
      w << "f.BDCODCSTPIS, f.BDCODCSTCOF, f.BDCODNATREC, f.BDALIQPIS, f.BDALIQCOF, 0, 18, maq.BDSERIE, '', 0, null,"
           " null, "
        << cContaLeitura << ", f.BDVLRREC, f.BDBASEPIS, f.BDBASECOF, f.BDVLRPIS, f.BDVLRCOF, 0, 0";
      Leituras(w);
      w << " join OKA_EMP_TF500REDZ f on (f.BDCODEMP = r.BDCODEMP and f.BDCHAVE = r.BDCHAVE) where";
      LeiturasPeriodo(w);
      w << " and (f.BDCODCSTPIS is not null or f.BDCODCSTCOF is not null)"
           " and not exists (select 1 from OKA_EMP_TITEMDOCECF x where x.BDCODEMP = r.BDCODEMP and x.BDCHAVE = r.BDCHAVE)"
           " and not exists (select 1 from OKA_EMP_TREDZC425 x where x.BDCODEMP = r.BDCODEMP and x.BDCHAVE = r.BDCHAVE)"
           " and not exists (select 1 from OKA_EMP_TREDZC425ALIQ x where x.BDCODEMP = r.BDCODEMP and x.BDCHAVE ="
           " r.BDCHAVE) and not exists (select 1 from OKA_EMP_TREDZC425ALIQISS x where x.BDCODEMP = r.BDCODEMP and"
           " x.BDCHAVE = r.BDCHAVE)";
      q->ExecSQL(w.Texto());
    }
    {
      const TTextoSQL wTotais[] = {
          TTextoSQL(" join OKA_EMP_TREDZC425 c on (c.BDCODEMP = r.BDCODEMP and c.BDCHAVE = r.BDCHAVE)"),
          TTextoSQL(" join OKA_EMP_TREDZC425ALIQ c on (c.BDCODEMP = r.BDCODEMP and c.BDCHAVE = r.BDCHAVE)"),
          TTextoSQL(" join OKA_EMP_TREDZC425ALIQISS c on (c.BDCODEMP = r.BDCODEMP and c.BDCHAVE = r.BDCHAVE)")};
      for (int t = 0; t < 3; ++t) {
        TTextoSQL w(n::cColunasInsert);
        EmpresaLeitura(w);
        w << "c.BDCODCSTPIS, c.BDCODCSTCOF, c.BDCODNATREC, c.BDALIQ_PIS, c.BDALIQ_COFINS, ";
        if (t == 2)
          w << "5933000";
        else
          w << "iif(upper(trim(cast(c.BDORDEMTOT as varchar(10)))) = '5', 5405000, iif(maq.BDTIPOMAQ = 3, 5357000,"
               " 5102000))";
        w << ", 18, maq.BDSERIE, '', 0, null, null, " << cContaLeitura
          << ", c.BDVLRACU, c.BDVL_BC_PIS, c.BDVL_BC_COFINS, c.BDVLRPIS, c.BDVLRCOFINS, 0, 0";
        Leituras(w);
        w << wTotais[t] << " where";
        LeiturasPeriodo(w);
        w << " and (c.BDCODCSTPIS is not null or c.BDCODCSTCOF is not null)";
        q->ExecSQL(w.Texto());
      }
    }
    // B11 items of the ECF documents of a reading, the documents not cancelled.
    {
      TTextoSQL w(n::cColunasInsert);
      EmpresaLeitura(w);
      w << "it.BDCODCSTPIS, it.BDCODCSTCOF, it.BDCODNATREC, it.BDALIQ_PIS, it.BDALIQ_COFINS, it.BDCODNAT, 18,"
           " maq.BDSERIE, '', 0, null, null, "
        << cContaLeitura
        << ", it.BDVLRTOTPRO, it.BDVL_BC_PIS, it.BDVL_BC_COFINS, it.BDVLRPIS, it.BDVLRCOFINS, 0, 0";
      Leituras(w);
      w << " join OKA_EMP_TDOCECF doc on (doc.BDCODEMP = r.BDCODEMP and doc.BDCHAVE = r.BDCHAVE)"
           " join OKA_EMP_TITEMDOCECF it on (it.BDCODEMP = doc.BDCODEMP and it.BDCHAVE = doc.BDCHAVE and"
           " it.BDORDEMDOCECF = doc.BDORDEMDOCECF) where";
      LeiturasPeriodo(w);
      w << " and (it.BDCODCSTPIS is not null or it.BDCODCSTCOF is not null) and coalesce(doc.BDCODSITNF, 0) not in"
           " (2, 3, 4, 5)";
      q->ExecSQL(w.Texto());
    }
    // B12 other documents.
    {
      TTextoSQL w(n::cColunasInsert);
      w << "select coalesce(scp.BDCODEMPSCP, x.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, x.BDCODEMP), x.BDCODTER,"
           " x.BDCODCSTPIS, x.BDCODCSTCOF, x.BDCODNATREC, x.BDALIQ_PIS, x.BDALIQ_COFINS, 0, 99, '', '', 0, '1', '1',"
           " coalesce(x.BDCODPLAPADRAO, ld.BDCODPLAPADRAO, 0), coalesce(x.BDCODTPLA, ld.BDCREDITO, 0),"
           " coalesce(ld.BDREFERENCIA, extract(year from x.BDDT_OPER) * 100 + extract(month from x.BDDT_OPER)),"
           " x.BDVL_OPER, x.BDVL_BC_PIS, x.BDVL_BC_COFINS, x.BDVLR_PIS,"
           " x.BDVLR_COFINS, 0, 0 from OKA_EMP_TMOVDEMAISDOC_F100 x";
      if (FWhereEmpTmp) w << " join TMP_EMPRESAS_SELECT tmp on (tmp.BDCODEMP = x.BDCODEMP)";
      w << " left join OKA_BASE_TCADTIPODEMDOC td on (td.BDCODTIPODOC = x.BDCODTIPODOC)" << n::cJuncaoLancamentoDemaisDoc;
      n::SCP(w, wPorSCP, "x");
      w << " where x.BDDT_OPER";
      n::Periodo(w, FDataIni, FDataFim);
      w << " and (td.BDNAOEXPSPED is null or upper(trim(td.BDNAOEXPSPED)) = 'FALSE') and (x.BDCODCSTPIS is not null"
           " or x.BDCODCSTCOF is not null)";
      if (prCodCrit == 1) w << " and x.BDCONDPGTO in (0, 2)";
      if (prIncTrib == 1) w << " and x.BDIND_OPER <> 1";
      if (!FWhereEmpTmp && !FWhereEmp.Vazio()) {
        w << " and ";
        FWhereEmp.Escreve(w, "x");
      }
      q->ExecSQL(w.Texto());
    }
    // B13 services, their A170 rows by item.
    {
      TTextoSQL w(n::cColunasInsert);
      w << "select coalesce(scp.BDCODEMPSCP, si.BDCODEMP), iif(scp.BDCODEMPSCP is null, null, si.BDCODEMP), s.BDCODTER,"
           " a.BDCODCSTPIS, a.BDCODCSTCOF, a.BDCODNATREC, a.BDALIQ_PIS, a.BDALIQ_COFINS, si.BDCODNAT, 98, s.BDSERIE,"
           " s.BDSUBSERIE, s.BDCODSITNF, '1', '1', coalesce(iif(lsv.BDCREDITO is not null, lsv.BDCODPLAPADRAO,"
           " iif(a.BDCODTPLA is not null, a.BDCODPLAPADRAO, cta_ref.BDCODPLAPADRAO)), 0), coalesce(lsv.BDCREDITO,"
           " a.BDCODTPLA, cta_ref.BDCONTACREDPROV, 0), s.BDREFLAN, a.BDVL_ITEM, a.BDVL_BC_PIS, a.BDVL_BC_COFINS, a.BDVL_PIS, a.BDVL_COFINS, 0, a.BDVL_DESC"
           " from OKA_EMP_TMOVSER s";
      if (FWhereEmpTmp) w << " join TMP_EMPRESAS_SELECT tmp on (tmp.BDCODEMP = s.BDCODEMP)";
      w << " join OKA_EMP_TMOVSERITENS si on (si.BDCODEMP = s.BDCODEMP and si.BDCHAVE = s.BDCHAVE)"
           " join OKA_EMP_TA170 a on (a.BDCODEMP = si.BDCODEMP and a.BDCHAVE = si.BDCHAVE and a.BDORDEM = si.BDORDEM)"
           " left join OKA_BASE_TNATOP nat on (nat.BDCODNAT = si.BDCODNAT)"
        << JuncaoContaReceitaServico("s.");
      n::SCP(w, wPorSCP, "si");
      w << " where iif(s.BDTIPLAN = 1 and (select first 1 PG.BDDATASERRECEXEC from TPARGER PG) is not null and"
           " (s.BDDATAEMISSAO is null or s.BDDATAEMISSAO >= (select first 1 PG.BDDATASERRECEXEC from TPARGER PG)),"
           " s.BDDT_EXE_SERV, s.BDDATAEMISSAO)";
      n::Periodo(w, FDataIni, FDataFim);
      w << " and coalesce(s.BDCODSITNF, 0) not in (2, 3, 4, 5) and " << n::cExportavel
        << " and (a.BDCODCSTPIS is not null or a.BDCODCSTCOF is not null)";
      if (prIncTrib == 1) w << " and s.BDTIPLAN = 0";
      if (prCodCrit == 1) w << " and s.BDCONDPGTO in (0, 2)";
      if (!FWhereEmpTmp && !FWhereEmp.Vazio()) {
        w << " and ";
        FWhereEmp.Escreve(w, "s");
      }
      q->ExecSQL(w.Texto());
    }
  }

  // The detailed rows (none unless exclusively cumulative), each with its account in the chart and
  // in the referential chart in force at its reference; a row without a chart takes the company's.
  {
    TTextoSQL w("select ");
    if (prIncTrib != 1) w << "first 0 ";
    w << "t.BDCODEMP, coalesce(nullif(e.BDCODMATRIZ, 0), t.BDCODEMP) bdcodmatriz, e.BDCNPJEMP bdcnpjemp,"
         " coalesce(ter.BDCGCTER, e.BDCNPJEMP) BDCGCTER, ter.BDAPELIDOTER, ccof.BDCSTCOF bdcstcof, cpis.BDCSTPIS bdcstpis,"
         " nr.BDNATREC, t.BDALIQPIS, t.BDALIQCOFINS, t.BDCODNAT, t.BDMODELO, t.BDSERIE, t.BDSUBSERIE, t.BDCODSITNF,"
         " t.BDNUMDOCINI, t.BDNUMDOCFIM, sum(t.BDVLRITEM) BDVLRITEM, sum(t.BDBCPIS) BDBCPIS,"
         " sum(t.BDBCCOFINS) BDBCCOFINS, sum(t.BDVLRPIS) BDVLRPIS, sum(t.BDVLRCOFINS) BDVLRCOFINS,"
         " t.BDPLANO bdCODPLAPADRAO, ccle.BDCODTPLAREF bdcreditoref, ccle.BDCODPLAPADRAOREF BDCREDITOPLAPADRAOREF,"
         " t.BDCREDITO bdcredito, iif(coalesce(t.BDCREDITO, 0) = 0, null, coalesce(ccle.BDANO, cast(t.BDREFERENCIA /"
         " 100 as integer))) bdanocredito, t.BDREFERENCIA, ccl.BDCTALON, ccl.BDCODTPLA BDCODCTA,"
         " sum(t.BDVLRICMS) BDVLRICMS, sum(t.BDVLRDESC) BDVLRDESC"
         " from (select f.*, coalesce(nullif(f.BDCODPLAPADRAO, 0), (select first 1 sp.BDCODPLAPADRAO from"
         " SP_CONSULTAEMPRESAS_SIS(f.BDREFERENCIA, coalesce(f.BDCODEMPSOCIA, f.BDCODEMP), null) sp)) BDPLANO,"
         " (select first 1 r.BDCODPLAPADRAOREF from TEMPRESAS_REF r where r.BDCODEMP = coalesce(f.BDCODEMPSOCIA,"
         " f.BDCODEMP) and r.BDREFEMP <= f.BDREFERENCIA order by r.BDREFEMP desc) BDPLANOREF"
         " from TEXPORTACAO_SPED_F500 f) t"
         " join TEMPRESAS e on (e.BDCODEMP = coalesce(t.BDCODEMPSOCIA, t.BDCODEMP))"
         " join VW_INT_SPEDPISCOFINS_REF empaux on (empaux.BDCODEMP = e.BDCODEMP and"
         " coalesce(empaux.BDSOMENTEBLOCOP, 'FALSE') <> 'TRUE')"
         " left join OKA_BASE_TTABCSTCOF ccof on (ccof.BDCODCSTCOF = t.BDCODCSTCOF)"
         " left join OKA_BASE_TTABCSTPIS cpis on (cpis.BDCODCSTPIS = t.BDCODCSTPIS)"
         " left join VW_TTERCEIRO ter on (ter.BDCODTER = t.BDCODTER)"
         " left join OKA_BASE_TTAB_NATREC nr on (nr.BDCODNATREC = t.BDCODNATREC)"
         " left join PLANOS_TPLA ccl on (ccl.BDCODPLAPADRAO = t.BDPLANO and ccl.BDCODTPLA = t.BDCREDITO)"
         " left join PLANOS_TPLA_ECF ccle on (ccle.BDCODPLAPADRAO = t.BDPLANO and ccle.BDCODTPLA = t.BDCREDITO and"
         " ccle.BDCODTPLAREF is not null and (t.BDPLANOREF is null or ccle.BDCODPLAPADRAOREF = t.BDPLANOREF) and"
         " ccle.BDANO = (select max(e2.BDANO) from PLANOS_TPLA_ECF e2 where e2.BDCODPLAPADRAO = ccle.BDCODPLAPADRAO and"
         " e2.BDCODTPLA = ccle.BDCODTPLA and e2.BDCODPLAPADRAOREF = ccle.BDCODPLAPADRAOREF and e2.BDCODTPLAREF is not"
         " null and e2.BDANO * 100 + 1 <= t.BDREFERENCIA) and ccle.BDCODTPLAREF = (select min(y.BDCODTPLAREF) from"
         " PLANOS_TPLA_ECF y where y.BDANO = ccle.BDANO and y.BDCODPLAPADRAO = ccle.BDCODPLAPADRAO and y.BDCODTPLA ="
         " ccle.BDCODTPLA and y.BDCODPLAPADRAOREF = ccle.BDCODPLAPADRAOREF) and ccle.BDCODPLAPADRAOREF = (select"
         " min(z.BDCODPLAPADRAOREF) from PLANOS_TPLA_ECF z where z.BDANO = ccle.BDANO and z.BDCODPLAPADRAO ="
         " ccle.BDCODPLAPADRAO and z.BDCODTPLA = ccle.BDCODTPLA and z.BDCODTPLAREF is not null and (t.BDPLANOREF is"
         " null or z.BDCODPLAPADRAOREF = t.BDPLANOREF)))"
         " group by t.BDCODEMP, e.BDCODMATRIZ, e.BDCNPJEMP, ter.BDCGCTER, ter.BDAPELIDOTER, ccof.BDCSTCOF,"
         " cpis.BDCSTPIS, nr.BDNATREC, t.BDALIQPIS, t.BDALIQCOFINS, t.BDCODNAT, t.BDMODELO, t.BDSERIE,"
         " t.BDSUBSERIE, t.BDCODSITNF, t.BDNUMDOCINI, t.BDNUMDOCFIM, t.BDPLANO, ccle.BDCODTPLAREF,"
         " ccle.BDCODPLAPADRAOREF, t.BDCREDITO, ccle.BDANO, t.BDREFERENCIA, ccl.BDCTALON, ccl.BDCODTPLA";
    FDaoLanF550->SetCompentencia(DateToRef(FDataIni));
    FDaoLanF550->CommandText(w.Texto());
  }
  // The totals.
  {
    if (!FDaoTOTF550)
      FDaoTOTF550 = TDAOFactory::Create(this, "dmYKEmpresaConsulta", "tbOKA_EMP_TF500SAI", "OKA_EMP_TF500SAI", 0,
                                        tpTable, "");
    FDaoTOTF550->CommandText(
        "select t.BDCODEMP, e.BDCNPJEMP, ccof.BDCSTCOF, cpis.BDCSTPIS, t.BDALIQPIS, t.BDALIQCOFINS, t.BDCODNAT,"
        " t.BDNUMDOCINI, t.BDNUMDOCFIM, sum(t.BDVLRITEM) BDVLRITEM, sum(t.BDBCPIS) BDBCPIS,"
        " sum(t.BDBCCOFINS) BDBCCOFINS, sum(t.BDVLRPIS) BDVLRPIS, sum(t.BDVLRCOFINS) BDVLRCOFINS"
        " from TEXPORTACAO_SPED_F500 t join TEMPRESAS e on (e.BDCODEMP = coalesce(t.BDCODEMPSOCIA, t.BDCODEMP))"
        " left join OKA_BASE_TTABCSTCOF ccof on (ccof.BDCODCSTCOF = t.BDCODCSTCOF)"
        " left join OKA_BASE_TTABCSTPIS cpis on (cpis.BDCODCSTPIS = t.BDCODCSTPIS)"
        " group by t.BDCODEMP, e.BDCNPJEMP, ccof.BDCSTCOF, cpis.BDCSTPIS, t.BDALIQPIS, t.BDALIQCOFINS, t.BDCODNAT,"
        " t.BDMODELO, t.BDSERIE, t.BDSUBSERIE, t.BDCODSITNF, t.BDNUMDOCINI, t.BDNUMDOCFIM");
  }
}

}  // namespace escrita::contribuicoes
