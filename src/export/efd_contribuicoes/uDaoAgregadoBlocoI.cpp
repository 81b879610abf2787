// The block I datasets of the shared data source: the financial-institution revenue entries of the
// period grouped by register, with text keys that tie each child to its parent. Every key is built
// by one of three builders below, each part coalesced (a null part never makes the key null) and
// the account of a detail written as its chart and account code in every key that carries it, so
// that I299, I399 and their 1010/1020 rows always find their I200 and I300.

#include "export/efd_contribuicoes/tables/uMovFinanceiraBlocoIDBMGR.h"
#include "export/efd_contribuicoes/tables/uProcessosBlocoIDBMGR.h"
#include "export/efd_contribuicoes/uContaReceitaServico.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

#include <initializer_list>

namespace escrita::contribuicoes {

namespace uDaoAgregadoBlocoI_ {

// The company of an entry row (alias m): the SCP's code when the SCP rule applies.
constexpr TTextoSQL::TTrecho cEmpresa = "coalesce(scp.BDCODEMPSCP, m.BDCODEMP)";

TTextoSQL ChaveI100() {
  return TTextoSQL("('I100.' || coalesce(cast(coalesce(scp.BDCODEMPSCP, m.BDCODEMP) as varchar(12)), '') || '.' ||"
                   " coalesce(cst.BDCSTCOF, '') || '.' || coalesce(cast(m.BDALIQPIS as varchar(30)), '') || '.' ||"
                   " coalesce(cast(m.BDALIQCOFINS as varchar(30)), '') || '.' || coalesce(m.BDINFCOMPLEMENTAR, ''))");
}

// Of the detail row d with its field number nr and detail code ded.
TTextoSQL ChaveI200() {
  return TTextoSQL("('I200.' || coalesce(nr.BDNUMCAMPO, '') || '.' || coalesce(ded.BDCODRECDED, '') || '.' ||"
                   " coalesce(cast(d.BDCODPLAPADRAO as varchar(12)), '') || '-' ||"
                   " coalesce(cast(d.BDCODTPLA as varchar(12)), '') || '.' || coalesce(d.BDINFOCOMPL, ''))");
}

// Of the sub-detail row s with its code dsub.
TTextoSQL ChaveI300() {
  return TTextoSQL("('I300.' || coalesce(dsub.BDCODRECDED, '') || '.' ||"
                   " coalesce(cast(s.BDCODPLAPADRAO as varchar(12)), '') || '-' ||"
                   " coalesce(cast(s.BDCODTPLA as varchar(12)), '') || '.' || coalesce(s.BDINFOCOMPL, ''))");
}

struct TContexto {
  const TFiltroEmpresas& Filtro;
  int RefIni;
  int RefFim;
  bool PorSCP;
};

// The entries m of the period with their SCP, CST and company rows; prAliasFiltro names the table
// the company filter applies to.
void Entradas(TTextoSQL& w, const TContexto& c) {
  w << " join OKA_EMP_TMOVFINI100 m on (m.BDCODEMP = t.BDCODEMP and m.BDCHAVE = t.BDCHAVE)"
       " left join TEMPRESAS_SCP scp on (";
  w.Literal(c.PorSCP ? "TRUE" : "FALSE")
      << " = 'TRUE' and scp.BDCODEMP = m.BDCODEMP and scp.BDREFEMP = m.BDREFSOC and scp.BDCODSCP = m.BDCODSCP)"
         " left join OKA_BASE_TTABCSTCOF cst on (cst.BDCODCSTCOF = m.BDCODCSTPISCOF)";
}

void Restricao(TTextoSQL& w, const TContexto& c) {
  w << " where m.BDREFERENCIA between " << c.RefIni << " and " << c.RefFim;
  if (!c.Filtro.Vazio()) {
    w << " and ";
    c.Filtro.Escreve(w, "t");
  }
}

// The detail d of the row t (same company, key and detail order) with its field and code.
constexpr TTextoSQL::TTrecho cDetalhe =
    " join OKA_EMP_TMOVFIN_I200 d on (d.BDCODEMP = t.BDCODEMP and d.BDCHAVE = t.BDCHAVE and"
    " d.BDORDEMI200 = t.BDORDEMI200)";
constexpr TTextoSQL::TTrecho cCodigosDetalhe =
    " left join OKA_BASE_TTABNRCAMPOI100 nr on (nr.BDORDEMI100 = d.BDORDEMI100)"
    " left join OKA_BASE_TTABRECDEDI200 ded on (ded.BDORDEMRECDEDI200 = d.BDORDEMRECDEDI200)";
constexpr TTextoSQL::TTrecho cSubdetalhe =
    " join OKA_EMP_TMOVFIN_I300 s on (s.BDCODEMP = t.BDCODEMP and s.BDCHAVE = t.BDCHAVE and"
    " s.BDORDEMI200 = t.BDORDEMI200 and s.BDORDEMI300 = t.BDORDEMI300)"
    " left join OKA_BASE_TTABRECDEDI200 dsub on (dsub.BDORDEMRECDEDI200 = s.BDORDEMRECDEDI200)";

// The account of the row CONTA (plan, account) in the chart and in the referential chart in force at
// the entry's reference.
TTextoSQL Conta(bool prSubdetalhe) {
  TTextoSQL w(" left join PLANOS_TPLA ccl on (ccl.BDCODPLAPADRAO = CONTA.BDCODPLAPADRAO and ccl.BDCODTPLA ="
              " CONTA.BDCODTPLA)"
              " left join TEMPRESAS_REF er on (er.BDCODEMP = m.BDCODEMP and er.BDREFEMP = (select max(r2.BDREFEMP)"
              " from TEMPRESAS_REF r2 where r2.BDCODEMP = m.BDCODEMP and r2.BDREFEMP <= m.BDREFERENCIA))"
              " left join PLANOS_TPLA_ECF ccle on (ccle.BDCODPLAPADRAO = CONTA.BDCODPLAPADRAO and ccle.BDCODTPLA ="
              " CONTA.BDCODTPLA and ccle.BDCODTPLAREF is not null and (er.BDCODPLAPADRAOREF is null or"
              " ccle.BDCODPLAPADRAOREF = er.BDCODPLAPADRAOREF) and ccle.BDANO = (select max(e2.BDANO) from"
              " PLANOS_TPLA_ECF e2 where e2.BDCODPLAPADRAO = ccle.BDCODPLAPADRAO and e2.BDCODTPLA = ccle.BDCODTPLA and"
              " e2.BDCODPLAPADRAOREF = ccle.BDCODPLAPADRAOREF and e2.BDCODTPLAREF is not null and"
              " e2.BDANO * 100 + 1 <= m.BDREFERENCIA))"
              " left join PLANOS_TPLA_ECF_PADRAO cclep on (cclep.BDCODPLAPADRAOREF = ccle.BDCODPLAPADRAOREF and"
              " cclep.BDCODTPLAREF = ccle.BDCODTPLAREF)");
  if (prSubdetalhe)
    w.Troca("CONTA.", "s.");
  else
    w.Troca("CONTA.", "d.");
  return w;
}

constexpr TTextoSQL::TTrecho cColunasConta =
    "cclep.BDCTALON COD_CTA_REF, ccl.BDCODTPLA COD_CTA, ccle.BDCODPLAPADRAOREF,"
    " coalesce(ccle.BDANO, cast(m.BDREFERENCIA / 100 as integer)) BDANO, ccl.BDCTALON";

// ---- issued service entries, when the export adds them: each A170 row once (by its item), worth
// its item's share of the note value; their account is the A170 row's, else the one the item was
// posted to, else the company's default service revenue account, resolved as the entries' are at
// the entry's reference.
constexpr TTextoSQL::TTrecho cPlanoServico =
    "iif(a.BDCODTPLA is not null, a.BDCODPLAPADRAO, iif(lsv.BDCREDITO is not null, lsv.BDCODPLAPADRAO,"
    " cta_ref.BDCODPLAPADRAO))";
constexpr TTextoSQL::TTrecho cCodigoContaServico = "coalesce(a.BDCODTPLA, lsv.BDCREDITO, cta_ref.BDCONTACREDPROV)";
TTextoSQL ContaServico() {
  TTextoSQL w = Conta(false);
  w.Troca("d.BDCODPLAPADRAO", cPlanoServico)
      .Troca("d.BDCODTPLA", cCodigoContaServico)
      .Troca("m.BDCODEMP", "sm.BDCODEMP")
      .Troca("m.BDREFERENCIA", "sm.BDREFLAN");
  return w;
}
constexpr TTextoSQL::TTrecho cColunasContaServico =
    "cclep.BDCTALON COD_CTA_REF, ccl.BDCODTPLA COD_CTA, ccle.BDCODPLAPADRAOREF,"
    " coalesce(ccle.BDANO, cast(sm.BDREFLAN / 100 as integer)) BDANO, ccl.BDCTALON, "
    "iif(a.BDCODTPLA is not null, a.BDCODPLAPADRAO, iif(lsv.BDCREDITO is not null, lsv.BDCODPLAPADRAO,"
    " cta_ref.BDCODPLAPADRAO))";

// The I100 key of a service row (entry sm, its item si with the SCP sscp, its A170 row a and the
// CST scst), built as ChaveI100 builds the entries'.
TTextoSQL ChaveI100Servico() {
  return TTextoSQL("('I100.' || coalesce(cast(coalesce(sscp.BDCODEMPSCP, sm.BDCODEMP) as varchar(12)), '') || '.' ||"
                   " coalesce(scst.BDCSTCOF, '') || '.' || coalesce(cast(a.BDALIQ_PIS as varchar(30)), '') || '.' ||"
                   " coalesce(cast(a.BDALIQ_COFINS as varchar(30)), '') || '.' || coalesce(a.BDDESCR_COMPL, ''))");
}
constexpr TTextoSQL::TTrecho cContaServico =
    "coalesce(cast(iif(a.BDCODTPLA is not null, a.BDCODPLAPADRAO, iif(lsv.BDCREDITO is not null, lsv.BDCODPLAPADRAO,"
    " cta_ref.BDCODPLAPADRAO)) as varchar(12)), '') || '-' || coalesce(cast(coalesce(a.BDCODTPLA, lsv.BDCREDITO,"
    " cta_ref.BDCONTACREDPROV) as varchar(12)), '')";

// The service rows of the period: issued entries sm with their items si and A170 rows a.
void Servicos(TTextoSQL& w, const TContexto& c) {
  w << " from OKA_EMP_TMOVSER sm join OKA_EMP_TMOVSERITENS si on (si.BDCODEMP = sm.BDCODEMP and si.BDCHAVE ="
       " sm.BDCHAVE) join OKA_EMP_TA170 a on (a.BDCODEMP = si.BDCODEMP and a.BDCHAVE = si.BDCHAVE and a.BDORDEM ="
       " si.BDORDEM) left join TEMPRESAS_SCP sscp on (";
  w.Literal(c.PorSCP ? "TRUE" : "FALSE")
      << " = 'TRUE' and sscp.BDCODEMP = si.BDCODEMP and sscp.BDREFEMP = si.BDREFSOC and sscp.BDCODSCP = si.BDCODSCP)"
         " left join OKA_BASE_TTABCSTCOF scst on (scst.BDCODCSTCOF = a.BDCODCSTPIS)"
      << JuncaoContaReceitaServico("sm.") << ContaServico() << " where sm.BDTIPLAN = 0 and sm.BDREFLAN between "
    << c.RefIni << " and " << c.RefFim;
  if (!c.Filtro.Vazio()) {
    w << " and ";
    c.Filtro.Escreve(w, "sm");
  }
}

// The item's share of the note value (the whole note when it is not positive).
constexpr TTextoSQL::TTrecho cValorServico =
    "cast(iif(sm.BDVALORNOTA > 0, coalesce(si.BDVLRCONTAB, 0), sm.BDVALORNOTA) as numeric(18,4))";

}  // namespace uDaoAgregadoBlocoI_

void TDaoAgregado::SetDAOLancamentoMovFinI100_I200() {
  namespace n = uDaoAgregadoBlocoI_;
  bool wPorSCP = false;
  if (FCodEmp && FCodEmp->Active() && !FCodEmp->IsEmpty())
    if (TField* f = FCodEmp->FindField("BDEXPORTAPORSCP")) wPorSCP = UpperCase(Trim(f->AsString())) == "TRUE";
  const n::TContexto c{FWhereEmp, DateToRef(FDataIni), DateToRef(FDataFim), wPorSCP};
  if (!FDaoI100) {
    FDaoI100 = TOKA_EMP_TMOVFINI100MGR::CreateMgr(this, false, false);
    FDaoI200 = TOKA_EMP_TMOVFIN_I200MGR::CreateMgr(this, false, false);
    // The writer finds each child row's parent by its text keys: every row of a child is shown, not
    // only those of the parent's current row.
    for (TDAOFactory* f : std::initializer_list<TDAOFactory*>{
             FDaoI100->GetDaoMovI199(), FDaoI100->GetDaoMovI199()->GetDao1010_1020(), FDaoI200->GetDaoMovI299(),
             FDaoI200->GetDaoMovI299()->GetDao1010_1020(), FDaoI200->GetDaoMovI300(),
             FDaoI200->GetDaoMovI300()->GetDaoMovI399(), FDaoI200->GetDaoMovI300()->GetDaoMovI399()->GetDao1010_1020()})
      f->SetLigacaoMestreSuspensa(true);
  }

  // 1. I100 groups.
  {
    TTextoSQL w("select g.BDCHAVEREG, g.BDCODEMP, g.BDCNPJEMP, g.BDCSTCOF, sum(g.BDVLRREC) bdVLRREC,"
                " sum(g.BDVLRTOTDEDGER) bdVLRTOTDEDGER, sum(g.BDVLRTOTDEDESP) bdVLRTOTDEDESP, sum(g.BDBASEPIS) bdBASEPIS,"
                " sum(g.BDVLRPIS) bdVLRPIS, sum(g.BDBASECOFINS) bdBASECOFINS, sum(g.BDVLRCOFINS) BDVLRCOFINS,"
                " g.BDALIQPIS bdALIQPIS, g.BDALIQCOFINS bdALIQCOFINS, g.BDINFCOMPLEMENTAR bdINFCOMPLEMENTAR,"
                " g.BDCODEMPSCP from (select ");
    w << n::ChaveI100() << " BDCHAVEREG, " << n::cEmpresa
      << " BDCODEMP, e.BDCNPJEMP, cst.BDCSTCOF, m.BDVLRREC, m.BDVLRTOTDEDGER, m.BDVLRTOTDEDESP, m.BDBASEPIS, m.BDVLRPIS,"
         " m.BDBASECOFINS, m.BDVLRCOFINS, m.BDALIQPIS, m.BDALIQCOFINS, m.BDINFCOMPLEMENTAR, scp.BDCODEMPSCP"
         " from OKA_EMP_TMOVFINI100 t";
    n::Entradas(w, c);
    w << " join TEMPRESAS e on (e.BDCODEMP = m.BDCODEMP)";
    n::Restricao(w, c);
    if (FExportaServicos) {
      w << " union all select " << n::ChaveI100Servico()
        << ", coalesce(sscp.BDCODEMPSCP, sm.BDCODEMP), e.BDCNPJEMP, scst.BDCSTCOF, " << n::cValorServico
        << ", 0, 0, a.BDVL_BC_PIS, a.BDVL_PIS, a.BDVL_BC_COFINS, a.BDVL_COFINS, a.BDALIQ_PIS, a.BDALIQ_COFINS,"
           " a.BDDESCR_COMPL, sscp.BDCODEMPSCP";
      n::Servicos(w, c);
      w.Troca(" where sm.BDTIPLAN = 0", " join TEMPRESAS e on (e.BDCODEMP = sm.BDCODEMP) where sm.BDTIPLAN = 0");
    }
    w << ") g group by g.BDCHAVEREG, g.BDCODEMP, g.BDCODEMPSCP, g.BDCNPJEMP, g.BDCSTCOF, g.BDALIQPIS, g.BDALIQCOFINS,"
         " g.BDINFCOMPLEMENTAR order by g.BDCODEMP, g.BDCHAVEREG";
    FDaoI100->CommandText(w.Texto());
  }
  // 2, 3. I199 and their process data.
  {
    TTextoSQL w("select ");
    w << n::cEmpresa
      << " BDCODEMP, t.BDCHAVE, t.BDORDEMPROC, t.BDORDEMINDORIG, t.BDNUMPROC, scp.BDCODEMPSCP, io.BDINDORIG bdindorig, "
      << n::ChaveI100() << " BDCHAVEREG from OKA_EMP_TMOVFINI199 t";
    n::Entradas(w, c);
    w << " left join OKA_BASE_TTABINDORIG io on (io.BDORDEMINDORIG = t.BDORDEMINDORIG)";
    n::Restricao(w, c);
    FDaoI100->GetDaoMovI199()->CommandText(w.Texto());
    TTextoSQL p("select ");
    p << n::cEmpresa
      << " BDCODEMP, t.BDCHAVE, t.BDORDEMPROC, t.BDORDEM1020, t.BDORDEMINDORIG, t.BDORDEMACAO, t.BDNUMPROC,"
         " t.BDINDSECJUDICIARIA, t.BDIDVARA, t.BDDESCACAO, t.BDDATASENTENCA, scp.BDCODEMPSCP,"
         " na.BDCODNATACAO bdcodnatacao, "
      << n::ChaveI100() << " BDCHAVEREG from OKA_EMP_TMOVFINI1991010_20 t";
    n::Entradas(p, c);
    p << " left join OKA_BASE_TNATACAO_1010_1020 na on (na.BDORDEMINDORIG = t.BDORDEMINDORIG and"
         " na.BDORDEMACAO = t.BDORDEMACAO)";
    n::Restricao(p, c);
    FDaoI100->GetDaoMovI199()->GetDao1010_1020()->CommandText(p.Texto());
  }
  // 4. I200 groups.
  {
    TTextoSQL w("select g.BDCHAVEREG, g.BDCHAVEREGI200, g.COD_CTA_REF, g.COD_CTA, g.BDCODPLAPADRAO,"
                " g.BDCODPLAPADRAOREF, g.BDANO, g.BDCTALON, g.BDNUMCAMPO, g.BDCODRECDED, g.bdcstcof,"
                " sum(g.BDVLRDET) BDVLRDET, g.bdinfocompl, g.BDCODEMPSCP from (select ");
    w << n::ChaveI100() << " BDCHAVEREG, " << n::ChaveI200() << " BDCHAVEREGI200, " << n::cColunasConta
      << ", d.BDCODPLAPADRAO, nr.BDNUMCAMPO, ded.BDCODRECDED, cst.BDCSTCOF bdcstcof, d.BDVLRDET,"
         " d.BDINFOCOMPL bdinfocompl, scp.BDCODEMPSCP from OKA_EMP_TMOVFIN_I200 t";
    n::Entradas(w, c);
    w << n::cDetalhe << n::cCodigosDetalhe << n::Conta(false);
    n::Restricao(w, c);
    if (FExportaServicos) {
      w << " union all select " << n::ChaveI100Servico() << ", ('I200.02.R0602.' || " << n::cContaServico
        << " || '.'), " << n::cColunasContaServico << ","
           " '02', 'R0602', scst.BDCSTCOF, "
        << n::cValorServico << ", cast(null as varchar(500)), sscp.BDCODEMPSCP";
      n::Servicos(w, c);
    }
    w << ") g group by g.BDCHAVEREG, g.BDCHAVEREGI200, g.COD_CTA_REF, g.COD_CTA, g.BDCODPLAPADRAO,"
         " g.BDCODPLAPADRAOREF, g.BDANO, g.BDCTALON, g.BDNUMCAMPO, g.BDCODRECDED, g.bdcstcof, g.bdinfocompl,"
         " g.BDCODEMPSCP order by g.BDCHAVEREG, g.BDCHAVEREGI200";
    FDaoI200->CommandText(w.Texto());
  }
  // 5, 6. I299 and their process data.
  {
    TTextoSQL w("select ");
    w << n::cEmpresa
      << " BDCODEMP, t.BDCHAVE, t.BDORDEMI200, t.BDORDEMPROC, t.BDORDEMINDORIG, t.BDNUMPROC, scp.BDCODEMPSCP,"
         " io.BDINDORIG bdindorig, "
      << n::ChaveI100() << " BDCHAVEREG, " << n::ChaveI200() << " BDCHAVEREGI200 from OKA_EMP_TMOVFINI299 t";
    n::Entradas(w, c);
    w << n::cDetalhe << n::cCodigosDetalhe << " left join OKA_BASE_TTABINDORIG io on (io.BDORDEMINDORIG = t.BDORDEMINDORIG)";
    n::Restricao(w, c);
    FDaoI200->GetDaoMovI299()->CommandText(w.Texto());
    TTextoSQL p("select ");
    p << n::cEmpresa
      << " BDCODEMP, t.BDCHAVE, t.BDORDEMI200, t.BDORDEMPROC, t.BDORDEM1020, t.BDORDEMINDORIG, t.BDORDEMACAO,"
         " t.BDNUMPROC, t.BDINDSECJUDICIARIA, t.BDIDVARA, t.BDDESCACAO, t.BDDATASENTENCA, scp.BDCODEMPSCP,"
         " na.BDCODNATACAO bdcodnatacao, "
      << n::ChaveI100() << " BDCHAVEREG, " << n::ChaveI200() << " BDCHAVEREGI200 from OKA_EMP_TMOVFINI2991010_20 t";
    n::Entradas(p, c);
    p << n::cDetalhe << n::cCodigosDetalhe
      << " left join OKA_BASE_TNATACAO_1010_1020 na on (na.BDORDEMINDORIG = t.BDORDEMINDORIG and"
         " na.BDORDEMACAO = t.BDORDEMACAO)";
    n::Restricao(p, c);
    FDaoI200->GetDaoMovI299()->GetDao1010_1020()->CommandText(p.Texto());
  }
  // 7. I300 groups.
  {
    TTextoSQL w("select g.BDCHAVEREG, g.BDCHAVEREGI200, g.BDCHAVEREGI300, g.COD_CTA_REF, g.COD_CTA,"
                " g.BDCODPLAPADRAOREF, g.BDCODPLAPADRAO, g.BDANO, g.BDCODRECDEDI300, g.BDCTALON,"
                " sum(g.BDVLRDET) BDVLRDET, g.BDINFOI300, g.BDCODEMPSCP from (select ");
    w << n::ChaveI100() << " BDCHAVEREG, " << n::ChaveI200() << " BDCHAVEREGI200, " << n::ChaveI300()
      << " BDCHAVEREGI300, " << n::cColunasConta
      << ", s.BDCODPLAPADRAO, dsub.BDCODRECDED BDCODRECDEDI300, s.BDVLRDET, s.BDINFOCOMPL BDINFOI300, scp.BDCODEMPSCP"
         " from OKA_EMP_TMOVFIN_I300 t";
    n::Entradas(w, c);
    w << n::cDetalhe << n::cCodigosDetalhe
      << " join OKA_EMP_TMOVFIN_I300 s on (s.BDCODEMP = t.BDCODEMP and s.BDCHAVE = t.BDCHAVE and"
         " s.BDORDEMI200 = t.BDORDEMI200 and s.BDORDEMI300 = t.BDORDEMI300)"
         " left join OKA_BASE_TTABRECDEDI200 dsub on (dsub.BDORDEMRECDEDI200 = s.BDORDEMRECDEDI200)"
      << n::Conta(true);
    n::Restricao(w, c);
    if (FExportaServicos) {
      w << " union all select " << n::ChaveI100Servico() << ", ('I200.02.R0602.' || " << n::cContaServico
        << " || '.'), ('I300.R0602010.' || " << n::cContaServico
        << " || '.'), " << n::cColunasContaServico << ","
           " 'R0602010', "
        << n::cValorServico << ", cast(null as varchar(500)), sscp.BDCODEMPSCP";
      n::Servicos(w, c);
    }
    w << ") g group by g.BDCHAVEREG, g.BDCHAVEREGI200, g.BDCHAVEREGI300, g.COD_CTA_REF, g.COD_CTA,"
         " g.BDCODPLAPADRAOREF, g.BDCODPLAPADRAO, g.BDANO, g.BDCODRECDEDI300, g.BDCTALON, g.BDINFOI300,"
         " g.BDCODEMPSCP order by g.BDCHAVEREG, g.BDCHAVEREGI200, g.BDCHAVEREGI300";
    FDaoI200->GetDaoMovI300()->CommandText(w.Texto());
  }
  // 8, 9. I399 and their process data.
  {
    TTextoSQL w("select ");
    w << n::cEmpresa
      << " BDCODEMP, t.BDCHAVE, t.BDORDEMI200, t.BDORDEMI300, t.BDORDEMPROC, t.BDORDEMINDORIG, t.BDNUMPROC,"
         " scp.BDCODEMPSCP, io.BDINDORIG bdindorig, "
      << n::ChaveI100() << " BDCHAVEREG, " << n::ChaveI200() << " BDCHAVEREGI200, " << n::ChaveI300()
      << " BDCHAVEREGI300 from OKA_EMP_TMOVFINI399 t";
    n::Entradas(w, c);
    w << n::cDetalhe << n::cCodigosDetalhe << n::cSubdetalhe
      << " left join OKA_BASE_TTABINDORIG io on (io.BDORDEMINDORIG = t.BDORDEMINDORIG)";
    n::Restricao(w, c);
    FDaoI200->GetDaoMovI300()->GetDaoMovI399()->CommandText(w.Texto());
    TTextoSQL p("select ");
    p << n::cEmpresa
      << " BDCODEMP, t.BDCHAVE, t.BDORDEMI200, t.BDORDEMI300, t.BDORDEMPROC, t.BDORDEM1020, t.BDORDEMINDORIG,"
         " t.BDORDEMACAO, t.BDNUMPROC, t.BDINDSECJUDICIARIA, t.BDIDVARA, t.BDDESCACAO, t.BDDATASENTENCA,"
         " scp.BDCODEMPSCP, na.BDCODNATACAO bdcodnatacao, "
      << n::ChaveI100() << " BDCHAVEREG, " << n::ChaveI200() << " BDCHAVEREGI200, " << n::ChaveI300()
      << " BDCHAVEREGI300 from OKA_EMP_TMOVFINI3991010_20 t";
    n::Entradas(p, c);
    p << n::cDetalhe << n::cCodigosDetalhe << n::cSubdetalhe
      << " left join OKA_BASE_TNATACAO_1010_1020 na on (na.BDORDEMINDORIG = t.BDORDEMINDORIG and"
         " na.BDORDEMACAO = t.BDORDEMACAO)";
    n::Restricao(p, c);
    FDaoI200->GetDaoMovI300()->GetDaoMovI399()->GetDao1010_1020()->CommandText(p.Texto());
  }
}

}  // namespace escrita::contribuicoes
