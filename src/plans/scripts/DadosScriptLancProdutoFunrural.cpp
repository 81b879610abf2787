// The Funrural rows of the entries a product-line plan row reaches: the payroll check, the update of
// the existing rows, the removal of empty rows, the rows still missing, and the same rows for the
// import session's copy (run before the pre-accounting).

#include <string>
#include <vector>

#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"

namespace escrita {

namespace DadosScriptLancProdutoFunrural_ {

// The contribution of rate prTaxa on the note value of the header aliased rural (truncated).
std::string ValorInsert(const std::string& prTaxa) {
  return "(Select TRUNC(BDVALOR, 2) AS BDVALOR from Truncar((rural.BDVALORNOTA * " + prTaxa + " / 100),2)), " + prTaxa;
}

// The contribution of rate prTaxa on the note value of the Funrural row's entry (truncated).
std::string ValorUpdate(const std::string& prCabecalho, const std::string& prTaxa) {
  return "(select TRUNC(BDVALOR, 2) AS BDVALOR from Truncar(((select e.BDVALORNOTA from " + prCabecalho +
         " e where e.BDCODEMP = rural.BDCODEMP and e.BDCHAVE = rural.BDCHAVE) * " + prTaxa + "/100), 2))";
}

}  // namespace DadosScriptLancProdutoFunrural_

using namespace DadosScriptLancProdutoFunrural_;

std::string TDadosScriptLancProduto::WhereFunrural(bool prVinculoFolha, bool prSoVazias,
                                                   const std::string& prChave) const {
  const bool wEnt = FTipoLan == tltEntradas;
  const TTabelas t = Tabelas();
  const std::string E = SqlInteiro(Empresa());
  std::string w = " where rural.BDCODEMP = " + E + " " + GetWhereChaveBetween("rural", prChave);
  if (prSoVazias) {
    // A row without any contribution (a null amount counts as 0).
    w += "   and coalesce(rural.BDVLRFUNRURAL, 0)  = 0    and coalesce(rural.BDALIQFUNRURAL, 0) = 0 "
         "   and coalesce(rural.BDALIQGILRAT, 0)   = 0    and coalesce(rural.BDVLRGILRAT, 0)    = 0 ";
    if (wEnt)
      w += "   and coalesce(rural.BDROYALTIES, 0)    = 0    and rural.BDCODAQUIRUR is null "
           "   and coalesce(rural.BDALIQFPAS, 0)     = 0    and coalesce(rural.BDVLRFPAS, 0)      = 0 ";
    else
      w += "   and rural.BDORDEMINDCOM is null    and coalesce(rural.BDALIQSENAR, 0)   = 0 "
           "   and coalesce(rural.BDVLRSENAR, 0)    = 0 ";
  }
  const bool wCFOP = FiltraCFOP();
  w += "  and ( EXISTS ( select * from " + t.Produtos + " mov  where mov.BDCODEMP = " + E +
       "  and mov.BDCODEMP = rural.BDCODEMP " +
       (prVinculoFolha ? "  and mov.BDCHAVE  = rural.BDCHAVEYK " : "  and mov.BDCHAVE  = rural.BDCHAVE ");
  w += CondicoesLinha("mov");
  w += " and EXISTS ( select lan.BDCODEMP, lan.BDCHAVE from ( select lan.BDCODEMP, lan.BDCHAVE from " + t.Cabecalho +
       " lan ";
  if (WhereNomeiaCODNAT())
    w += " join " + t.Itens + " itens on (itens.BDCODEMP = lan.BDCODEMP and itens.BDCHAVE = lan.BDCHAVE) ";
  w += JuncaoParticipantesTela("lan");
  w += " where lan.BDCODEMP = " + E + " " + WhereConvertido() + CondicoesCabecalho(false) + " ) lan ";
  if (wCFOP)
    w += " join " + t.Itens + " itens on (itens.BDCODEMP = lan.BDCODEMP and itens.BDCHAVE = lan.BDCHAVE " +
         CondicaoCFOP("ITENS") + " ) ";
  w += " where lan.BDCODEMP = mov.BDCODEMP and lan.BDCHAVE = mov.BDCHAVE ";
  if (wCFOP) w += " and itens.BDORDEM = mov.BDORDEM ";
  w += " and exists ( select first 1 lanfil.BDMODELO, lanfil.BDSERIE, lanfil.BDESPECIE from (" +
       GetSQLConsultaFiltrada() + ") lanfil  where lanfil.BDCODEMP = lan.BDCODEMP and lanfil.BDCHAVE = lan.BDCHAVE ";
  w += " ) ) ) ) ";
  return w;
}

std::string TDadosScriptLancProduto::InsertFunrural(bool prCopiaSessao) const {
  auto& r = *FDAOAcoesExistentes;
  const bool wEnt = FTipoLan == tltEntradas;
  const char* wColunaCodigo = wEnt ? "BDCODAQUIRURACAO" : "BDORDEMINDCOM";
  const std::string wCodigo = TDAOFactory::CampoTexto(&r, wColunaCodigo).empty() ||
                                      TDAOFactory::CampoInteiro(&r, wColunaCodigo) < 0
                                  ? std::string("null")
                                  : SqlInteiro(TDAOFactory::CampoInteiro(&r, wColunaCodigo));
  auto wTaxa = [](Currency c) { return c > Currency() ? SqlDecimal(c) : std::string("0"); };
  const std::string I = wTaxa(r.GetALIQFUNRURALACAO()), S = wTaxa(r.GetALIQFPASACAO()), G = wTaxa(r.GetALIQGILRATACAO());
  const std::string wSessao = SqlInteiro(Sessao);
  const std::string wCopia = wEnt ? "TMP_OKA_TMOVENTFUNRURAL_TEMP" : "TMP_OKA_TMOVSAIFUNRURAL_TEMP";
  std::string w;
  // The note value is also the base of the row's contributions.
  if (wEnt)
    w = prCopiaSessao ? " insert into TMP_OKA_TMOVENTFUNRURAL_TEMP (BDSESSAO, BDEDITCHAVE, BDCODEMP, BDCHAVE, "
                        "BDVLRFUNRURAL, BDALIQFUNRURAL, BDROYALTIES, BDVLRFPAS, BDALIQFPAS, BDVLRGILRAT, BDALIQGILRAT, "
                        "BDCODAQUIRUR, BDVLRBC) "
                      : " insert into OKA_EMP_TMOVENTFUNRURAL (BDCODEMP, BDCHAVE, BDVLRFUNRURAL, BDALIQFUNRURAL, "
                        "BDROYALTIES, BDVLRFPAS, BDALIQFPAS, BDVLRGILRAT, BDALIQGILRAT, BDCODAQUIRUR, BDVLRBC) ";
  else
    w = prCopiaSessao ? " insert into TMP_OKA_TMOVSAIFUNRURAL_TEMP (BDSESSAO, BDEDITCHAVE, BDCODEMP, BDCHAVE, "
                        "BDVLRFUNRURAL, BDALIQFUNRURAL, BDVLRSENAR, BDALIQSENAR, BDVLRGILRAT, BDALIQGILRAT, "
                        "BDORDEMINDCOM) "
                      : " insert into OKA_EMP_TMOVSAIFUNRURAL (BDCODEMP, BDCHAVE, BDVLRFUNRURAL, BDALIQFUNRURAL,  "
                        "BDVLRSENAR, BDALIQSENAR, BDVLRGILRAT, BDALIQGILRAT, BDORDEMINDCOM) ";
  w += prCopiaSessao ? " select " + wSessao + " BDSESSAO, rural.BDCHAVE BDEDITCHAVE, rural.BDCODEMP, rural.BDCHAVE, "
                     : std::string(" select rural.BDCODEMP, rural.BDCHAVE, ");
  w += ValorInsert(I) + (wEnt ? ", fun.bdROYALTIES, " : ", ") + ValorInsert(S) + ", " + ValorInsert(G) + ", " + wCodigo;
  if (wEnt) {
    w += ", rural.BDVALORNOTA  from OKA_EMP_TMOVENT rural "
         " left outer join VW_TTERCEIRO ter on (ter.BDCODTER = rural.BDCODTER) "
         " left outer join OKA_EMP_TMOVENTFUNRURAL fun on (fun.BDCODEMP = rural.BDCODEMP and fun.BDCHAVE = "
         "rural.BDCHAVE) ";
    w += WhereFunrural(false, false, "BDCHAVE") + " and (ter.BDPRURALTER = 'TRUE') ";
  } else {
    w += " from OKA_EMP_TMOVSAI rural "
         " left outer join OKA_EMP_TMOVSAIFUNRURAL fun on (fun.BDCODEMP = rural.BDCODEMP and fun.BDCHAVE = "
         "rural.BDCHAVE) ";
    w += WhereFunrural(false, false, "BDCHAVE");
  }
  if (prCopiaSessao)
    w += " and not exists (select t.bdcodemp from " + wCopia + " t                  where t.BDSESSAO =  " + wSessao +
         "  and t.BDCODEMP = rural.bdcodemp and t.bdchave = rural.BDCHAVE) ";
  else
    w += " and (fun.BDCODEMP is NULL)";
  return w + " /*WhereAux*/ ;";
}

void TDadosScriptLancProduto::SetScriptAtualizaValoresFunrural() {
  if (FTipoLan != tltEntradas && FTipoLan != tltSaidas) return;
  if (!FDAOAcoesExistentes || !FListaSqlTroca) return;
  if (FFiltrosTelaTroca && !(FFiltrosTelaTroca->EditckFunrural() && FFiltrosTelaTroca->EditckFunrural()->Checked()))
    return;
  auto& r = *FDAOAcoesExistentes;
  const bool wEnt = FTipoLan == tltEntradas;
  const TTabelas t = Tabelas();
  const Currency I = r.GetALIQFUNRURALACAO(), S = r.GetALIQFPASACAO(), G = r.GetALIQGILRATACAO();
  const char* wColunaCodigo = wEnt ? "BDCODAQUIRURACAO" : "BDORDEMINDCOM";
  const bool wTemCodigo = !TDAOFactory::CampoTexto(&r, wColunaCodigo).empty() &&
                          TDAOFactory::CampoInteiro(&r, wColunaCodigo) >= 0;
  if (I == Currency() && S == Currency() && G == Currency() && !wTemCodigo) return;
  const std::string wTabela = wEnt ? "OKA_EMP_TMOVENTFUNRURAL" : "OKA_EMP_TMOVSAIFUNRURAL";

  if (UpperCase(Trim(r.GetATLNFCOMFUNRURACAO())) != "TRUE") {
    if (wEnt && FInconsistencias) {
      // An entry whose payroll rural-producer note already has a GPS may not change.
      TSQLMGRDoPool q;
      q->CommandText("SELECT * FROM ( SELECT * FROM TOL_OKA_EMP_TMOVENTRURAL rural " +
                         WhereFunrural(true, false, "BDCHAVEYK") +
                         ") tol JOIN HDWF_EMP_TNFPRODRURAL notas ON ( notas.BDCODEMP = tol.BDCODEMP AND notas.BDCHAVE = "
                         "tol.BDCHAVERH ) JOIN HDWF_EMP_TNFRURAL_ITENS gps ON ( gps.BDCODEMP = notas.BDCODEMP AND "
                         "gps.BDCHAVE = notas.BDCHAVE ) ",
                     eaOpen);
      if (!q->IsEmpty())
        FInconsistencias->Add_Erro("Existem lançamentos que já possuem GPS gerada na Folha e não podem ser modificados!");
    }
    std::vector<std::string> a;
    auto wModo = [&](const char* prModo) { return TDAOFactory::CampoInteiro(&r, prModo); };
    if (wModo("BDALIQFUNRURAL") == 1) a.emplace_back("     rural.BDVLRFUNRURAL  = 0,      rural.BDALIQFUNRURAL = 0");
    if (wModo("BDALIQFUNRURAL") == 2 && I > Currency())
      a.push_back(" rural.BDVLRFUNRURAL  = (" + ValorUpdate(t.Cabecalho, SqlDecimal(I)) + "),  rural.BDALIQFUNRURAL = " +
                  SqlDecimal(I));
    const std::string wVlrFPAS = wEnt ? "BDVLRFPAS" : "BDVLRSENAR", wAliqFPAS = wEnt ? "BDALIQFPAS" : "BDALIQSENAR";
    if (wModo("BDALIQFPAS") == 1) a.push_back("     rural." + wVlrFPAS + "  = 0, rural." + wAliqFPAS + " = 0 ");
    if (wModo("BDALIQFPAS") == 2 && S > Currency())
      a.push_back(" rural." + wVlrFPAS + "  = (" + ValorUpdate(t.Cabecalho, SqlDecimal(S)) + "),  rural." + wAliqFPAS +
                  " = " + SqlDecimal(S));
    if (wModo("BDALIQGILRAT") == 1) a.emplace_back("     rural.BDVLRGILRAT  = 0,      rural.BDALIQGILRAT = 0 ");
    if (wModo("BDALIQGILRAT") == 2 && G > Currency())
      a.push_back(" rural.BDVLRGILRAT  = (" + ValorUpdate(t.Cabecalho, SqlDecimal(G)) + "),      rural.BDALIQGILRAT = " +
                  SqlDecimal(G));
    if (wTemCodigo)
      a.push_back(std::string(wEnt ? "     rural.BDCODAQUIRUR = " : "     rural.BDORDEMINDCOM = ") +
                  SqlInteiro(TDAOFactory::CampoInteiro(&r, wColunaCodigo)));
    if (wEnt)
      a.push_back(" RURAL.BDVLRBC =  (select e.BDVALORNOTA from " + t.Cabecalho +
                  " e where e.BDCODEMP = rural.BDCODEMP and e.BDCHAVE = rural.BDCHAVE) ");
    // An update that would set nothing is not written.
    if (!a.empty()) {
      std::string w = " update " + wTabela + " rural  set ";
      for (size_t i = 0; i < a.size(); ++i) w += (i ? ", " : "") + a[i];
      FListaSqlTroca->Add(w + WhereFunrural(false, false, "BDCHAVE"));
    }
  }
  FListaSqlTroca->Add(" delete from " + wTabela + " rural " + WhereFunrural(false, true, "BDCHAVE"));
  FListaSqlTroca->Add(InsertFunrural(false));
  if (FSLSql_BeforePreContab) FSLSql_BeforePreContab->Add(InsertFunrural(true));
}

}  // namespace escrita
