// The withholding dataset of the shared data source (register F600 and, through it, 1300 and 1700).

#include "entries/installments/uOKA_EMP_TMOVDEMRETDBMGR.h"
#include "export/efd_contribuicoes/uBlocoF.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

namespace uDaoAgregadoRetencoes_ {

// The columns every statement answers, over the derived table mov (document or payment rows), the
// company emp, the participant ter, the entry's withholding ret and its nature nat. A payment row
// brings its own withheld values; a document row takes the entry's.
constexpr TTextoSQL::TTrecho cColunas =
    "select mov.BDCODEMP, coalesce(nullif(emp.BDCODMATRIZ, 0), emp.BDCODEMP) BDCODMATRIZ, emp.BDCNPJEMP,"
    " coalesce(ter.BDCGCTER, emp.BDCNPJEMP) BDCGCTER, mov.BDDATAEMISSAO, mov.BDVLRCONTAB,"
    " nat.BDREGEXP BDIND_NAT_RET, ret.BDCODRECPIS, ret.BDCODRECCOFINS,"
    " coalesce(mov.BDPISPGTO, ret.BDVLRPIS) BDVLRPISRET, coalesce(mov.BDCOFINSPGTO, ret.BDVLRCOFINS) BDVLRCOFINSRET,"
    " coalesce(mov.BDPISPGTO, ret.BDVLRPIS) BDVLRPIS, coalesce(mov.BDCOFINSPGTO, ret.BDVLRCOFINS) BDVLRCOFINS";

// The payment total of a payment row pg: the value paid plus what the payment withheld.
constexpr TTextoSQL::TTrecho cTotalPagamento =
    "pg.BDVALORPGTOPAR + coalesce(pg.BDVALORRETPIS, 0) + coalesce(pg.BDVALORRETCOFINS, 0) +"
    " coalesce(pg.BDVALORRETCSLL, 0) + coalesce(pg.BDVALORRETIRRF, 0) + coalesce(pg.BDVALORRETISSQN, 0) +"
    " coalesce(pg.BDVALORRETINSS, 0)";

// At least one item of the entry aux has an exportable nature.
constexpr TTextoSQL::TTrecho cItemExportavel =
    " and exists (select 1 from OKA_EMP_TMOVSERITENS it left join OKA_BASE_TNATOP nop on (nop.BDCODNAT = it.BDCODNAT)"
    " where it.BDCODEMP = aux.BDCODEMP and it.BDCHAVE = aux.BDCHAVE and (nop.BDNAOEXPEFDCONT is null or"
    " upper(trim(nop.BDNAOEXPEFDCONT)) = 'FALSE'))";

constexpr TTextoSQL::TTrecho cNaoCancelada = " and coalesce(aux.BDCODSITNF, 0) not in (2, 3, 4, 5)";

constexpr TTextoSQL::TTrecho cDataServico =
    "iif(aux.BDTIPLAN = 1 and (select first 1 PG.BDDATASERRECEXEC from TPARGER PG) is not null and"
    " (aux.BDDATAEMISSAO is null or aux.BDDATAEMISSAO >= (select first 1 PG.BDDATASERRECEXEC from TPARGER PG)),"
    " aux.BDDT_EXE_SERV, aux.BDDATAEMISSAO)";

void Periodo(TTextoSQL& w, TDateTime prIni, TDateTime prFim) {
  w << " between ";
  w.Data(prIni) << " and ";
  w.Data(prFim);
}

}  // namespace uDaoAgregadoRetencoes_

void TDaoAgregado::SetDadosRetencao(TBlocoF& prBlocoF) {
  namespace n = uDaoAgregadoRetencoes_;
  const int wNatPJ = ColunaEmpresa("BDINDNATPJ");
  const bool wCooperativa = wNatPJ == 1 || wNatPJ == 4;
  const bool wCaixa = ColunaEmpresa("BDTIPOAPURACAORET") == 1;
  const int wRef = DateToRef(FDataIni);
  auto Abre = [&](const TTextoSQL& prSQL) {
    delete FRetencaoF600;
    FRetencaoF600 = TOKA_EMP_TMOVDEMRETMGR::CreateMgr(this, false);
    FRetencaoF600->SetCompentencia(wRef);
    FRetencaoF600->CommandText(prSQL.Texto());
  };
  auto Filtro = [&](TTextoSQL& w, const char* prAlias) {
    if (FWhereEmp.Vazio()) return;
    w << " and ";
    FWhereEmp.Escreve(w, prAlias);
  };
  auto Passa = [&](bool prSaltaOperacao0) {
    for (FRetencaoF600->First(); !FRetencaoF600->Eof(); FRetencaoF600->Next()) {
      if (prSaltaOperacao0 && !wCooperativa && FRetencaoF600->FindField("BDIND_OPER") &&
          FRetencaoF600->FN("BDIND_OPER").AsInteger() == 0)
        continue;
      prBlocoF.SetDadosF600(*FRetencaoF600);
    }
  };

  // 1. Other documents (F100).
  {
    TTextoSQL w(n::cColunas);
    w << ", coalesce(cast(indoper.BDINDICADOR as integer), mov.BDIND_OPER) BDIND_OPER from (select aux.BDCODEMP, aux.BDCHAVE, aux.BDCODTER, aux.BDDT_OPER"
         " BDDATAEMISSAO, aux.BDVL_OPER BDVLRCONTAB, aux.BDIND_OPER, cast(null as numeric(18,4)) BDPISPGTO,"
         " cast(null as numeric(18,4)) BDCOFINSPGTO from OKA_EMP_TMOVDEMAISDOC_F100 aux";
    GetSQLIntSped(w, "aux");
    w << " where aux.BDDT_OPER";
    n::Periodo(w, FDataIni, FDataFim);
    if (wCaixa) w << " and (aux.BDCONDPGTO = 0)";
    if (!wCooperativa) w << " and (aux.BDIND_OPER <> 0)";
    Filtro(w, "aux");
    if (wCaixa) {
      w << " union all select aux.BDCODEMP, aux.BDCHAVE, aux.BDCODTER, pg.BDDATAPGTOPAR, " << n::cTotalPagamento
        << ", aux.BDIND_OPER, pg.BDVALORRETPIS, pg.BDVALORRETCOFINS from (";
      GetSqlMovimentoRegCaixa(w, "DEMAISDOC_F100", !wCooperativa, "BDTIPOAPURACAORET");
      w << ") aux join OKA_EMP_TMOVF100PAR par on (par.BDCODEMP = aux.BDCODEMP and par.BDCHAVE = aux.BDCHAVE)"
           " join OKA_EMP_TMOVF100PARPGTO pg on (pg.BDCODEMP = par.BDCODEMP and pg.BDCHAVE = par.BDCHAVE and"
           " pg.BDORDEMPAR = par.BDORDEMPAR) where (aux.BDCODCSTPIS is not null or aux.BDCODCSTCOF is not null)"
           " and pg.BDCODTIPOBAIXA = 1 and pg.BDDATAPGTOPAR";
      n::Periodo(w, FDataIni, FDataFim);
    }
    w << ") mov join TEMPRESAS emp on (emp.BDCODEMP = mov.BDCODEMP)"
         " left join OKA_BASE_TAB_TIPO_OPERACAO indoper on (indoper.BDIND_OPER = mov.BDIND_OPER)"
         " left join OKA_EMP_TMOVDEMRET ret on (ret.BDCODEMP = mov.BDCODEMP and ret.BDCHAVE = mov.BDCHAVE)"
         " left join OKA_BASE_TIND_NAT_RET nat on (nat.BDCODIND_NAT_RET = ret.BDCODIND_NAT_RET)"
         // The participant's CNPJ in force at the start month.
         " left join (select t.BDCODTER, coalesce((select first 1 r.BDCGCTER from TTERCEIRO_REF r where"
         " r.BDCODTER = t.BDCODTER and r.BDREFEMP <= "
      << wRef << " order by r.BDREFEMP desc), t.BDCGCTER) BDCGCTER from TTERCEIRO t)"
         " ter on (ter.BDCODTER = mov.BDCODTER) where (coalesce(mov.BDPISPGTO, ret.BDVLRPIS, 0) > 0 or"
         " coalesce(mov.BDCOFINSPGTO, ret.BDVLRCOFINS, 0) > 0) order by mov.BDCODEMP";
    Abre(w);
    Passa(true);
  }

  // 2. Compensation entries: when the period has any, they take the place of the services'
  // withholdings.
  {
    TTextoSQL w("select r.BDCODEMP, coalesce(nullif(emp.BDCODMATRIZ, 0), emp.BDCODEMP) BDCODMATRIZ, emp.BDCNPJEMP,"
                " ter.BDCGCTER, 0 BDTIPLAN, r.BDDATALAN BDDATAEMISSAO, r.BDVLRCONTAB, nat.BDREGEXP BDIND_NAT_RET,"
                " r.BDCODRECPIS, r.BDCODRECCOFINS, r.BDVLRPIS BDVLRPISRET, r.BDVLRCOFINS BDVLRCOFINSRET, r.BDVLRPIS,"
                " r.BDVLRCOFINS from OKA_EMP_TMOVCOMPRET r join TEMPRESAS emp on (emp.BDCODEMP = r.BDCODEMP)"
                " join TTERCEIRO ter on (ter.BDCODTER = r.BDCODTER)"
                " join OKA_BASE_TIND_NAT_RET nat on (nat.BDCODIND_NAT_RET = r.BDCODIND_NAT_RET)");
    GetSQLIntSped(w, "r");
    w << " where r.BDDATALAN";
    n::Periodo(w, FDataIni, FDataFim);
    Filtro(w, "r");
    w << " and (coalesce(r.BDVLRPIS, 0) > 0 or coalesce(r.BDVLRCOFINS, 0) > 0) order by r.BDCODEMP";
    Abre(w);
  }

  // 3. Services, only without compensation entries.
  if (FRetencaoF600->IsEmpty()) {
    TTextoSQL w(n::cColunas);
    w << ", mov.BDTIPLAN from (select aux.BDCODEMP, aux.BDCHAVE, aux.BDCODTER, aux.BDTIPLAN, " << n::cDataServico
      << " BDDATAEMISSAO, aux.BDVALORNOTA BDVLRCONTAB, cast(null as numeric(18,4)) BDPISPGTO,"
         " cast(null as numeric(18,4)) BDCOFINSPGTO from OKA_EMP_TMOVSER aux where "
      << n::cDataServico;
    n::Periodo(w, FDataIni, FDataFim);
    w << n::cNaoCancelada;
    if (!wCooperativa) w << " and (aux.BDTIPLAN = 0)";
    if (wCaixa) w << " and (aux.BDCONDPGTO in (0, 2))";
    Filtro(w, "aux");
    w << n::cItemExportavel;
    if (wCaixa) {
      w << " union all select aux.BDCODEMP, aux.BDCHAVE, aux.BDCODTER, aux.BDTIPLAN, pg.BDDATAPGTOPAR, "
        << n::cTotalPagamento << ", pg.BDVALORRETPIS, pg.BDVALORRETCOFINS from (";
      GetSqlMovimentoRegCaixa(w, "SER", !wCooperativa, "BDTIPOAPURACAORET");
      w << ") aux join OKA_EMP_TMOVSERRET r2 on (r2.BDCODEMP = aux.BDCODEMP and r2.BDCHAVE = aux.BDCHAVE)"
           " join OKA_EMP_TMOVSERPAR par on (par.BDCODEMP = aux.BDCODEMP and par.BDCHAVE = aux.BDCHAVE)"
           " join OKA_EMP_TMOVSERPARPGTO pg on (pg.BDCODEMP = par.BDCODEMP and pg.BDCHAVE = par.BDCHAVE and"
           " pg.BDORDEMPAR = par.BDORDEMPAR) where pg.BDCODTIPOBAIXA = 1 and pg.BDDATAPGTOPAR";
      n::Periodo(w, FDataIni, FDataFim);
      w << " and (coalesce(r2.BDVLRPIS, 0) > 0 or coalesce(r2.BDVLRCOFINS, 0) > 0)" << n::cNaoCancelada
        << n::cItemExportavel;
    }
    w << ") mov join TEMPRESAS emp on (emp.BDCODEMP = mov.BDCODEMP)";
    GetSQLIntSped(w, "mov");
    w << " left join OKA_EMP_TMOVSERRET ret on (ret.BDCODEMP = mov.BDCODEMP and ret.BDCHAVE = mov.BDCHAVE)"
         " left join OKA_BASE_TIND_NAT_RET nat on (nat.BDCODIND_NAT_RET = ret.BDCODIND_NAT_RET)"
         " join TTERCEIRO ter on (ter.BDCODTER = mov.BDCODTER) where 1 = 1";
    if (!wCaixa) w << " and (coalesce(ret.BDVLRPIS, 0) > 0 or coalesce(ret.BDVLRCOFINS, 0) > 0)";
    if (wCooperativa) w << " and not (mov.BDTIPLAN = 1 and coalesce(trim(nat.BDREGEXP), '') not in ('4', '04'))";
    w << " order by mov.BDCODEMP";
    Abre(w);
  }
  // 4. The compensation rows, or the service rows.
  Passa(false);

  // 5. Exits.
  {
    TTextoSQL w(n::cColunas);
    w << ", mov.BDTIPLAN from (select aux.BDCODEMP, aux.BDCHAVE, aux.BDCODTER, coalesce(aux.BDTIPLAN, 0) BDTIPLAN,"
         " aux.BDDATAEMISSAO, aux.BDVALORNOTA BDVLRCONTAB, cast(null as numeric(18,4)) BDPISPGTO,"
         " cast(null as numeric(18,4)) BDCOFINSPGTO from OKA_EMP_TMOVSAI aux where aux.BDDATAEMISSAO";
    n::Periodo(w, FDataIni, FDataFim);
    w << n::cNaoCancelada;
    if (wCaixa) w << " and (aux.BDCONDPGTO in (0, 2))";
    Filtro(w, "aux");
    if (wCaixa) {
      w << " union all select aux.BDCODEMP, aux.BDCHAVE, aux.BDCODTER, coalesce(aux.BDTIPLAN, 0), pg.BDDATAPGTOPAR, "
        << n::cTotalPagamento << ", pg.BDVALORRETPIS, pg.BDVALORRETCOFINS from (";
      GetSqlMovimentoRegCaixa(w, "SAI", false, "BDTIPOAPURACAORET");
      w << ") aux join OKA_EMP_TMOVSAIRET r2 on (r2.BDCODEMP = aux.BDCODEMP and r2.BDCHAVE = aux.BDCHAVE)"
           " join OKA_EMP_TMOVSAIPAR par on (par.BDCODEMP = aux.BDCODEMP and par.BDCHAVE = aux.BDCHAVE)"
           " join OKA_EMP_TMOVSAIPARPGTO pg on (pg.BDCODEMP = par.BDCODEMP and pg.BDCHAVE = par.BDCHAVE and"
           " pg.BDORDEMPAR = par.BDORDEMPAR) where pg.BDCODTIPOBAIXA = 1 and pg.BDDATAPGTOPAR";
      n::Periodo(w, FDataIni, FDataFim);
      w << " and (coalesce(r2.BDVLRPIS, 0) > 0 or coalesce(r2.BDVLRCOFINS, 0) > 0)" << n::cNaoCancelada;
    }
    w << ") mov join TEMPRESAS emp on (emp.BDCODEMP = mov.BDCODEMP)";
    GetSQLIntSped(w, "mov");
    w << " left join OKA_EMP_TMOVSAIRET ret on (ret.BDCODEMP = mov.BDCODEMP and ret.BDCHAVE = mov.BDCHAVE)"
         " left join OKA_BASE_TIND_NAT_RET nat on (nat.BDCODIND_NAT_RET = ret.BDCODIND_NAT_RET)"
         " join TTERCEIRO ter on (ter.BDCODTER = mov.BDCODTER) where 1 = 1";
    if (!wCaixa) w << " and (coalesce(ret.BDVLRPIS, 0) > 0 or coalesce(ret.BDVLRCOFINS, 0) > 0)";
    if (wCooperativa) w << " and not (mov.BDTIPLAN = 1 and coalesce(trim(nat.BDREGEXP), '') not in ('4', '04'))";
    w << " order by mov.BDCODEMP";
    // Opened in the holder left by the statements before (the exits' rows stay in it).
    FRetencaoF600->SetCompentencia(wRef);
    FRetencaoF600->CommandText(w.Texto());
    Passa(false);
  }
}

}  // namespace escrita::contribuicoes
