// The profile-B (and C) builder of the stored Redução Z readings: a matched plan row's actions on
// the item totals (untaxed, by rate, subject to ISS), the moves of items between the untaxed totals
// and the by-rate rows when their rate changes, the by-rate rows and header totals rebuilt, the
// by-CFOP rows made again from the item totals, the C490 rows, and the consolidation of several
// by-rate rows of one rate.

#include <string>
#include <vector>

#include "plans/scripts/DadosScriptRedZ.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace DadosScriptRedZPerfilB_ {

// The columns an item total carries from one total to another, after its order columns, each
// prefixed with p.
#define DadosScriptRedZPerfilB_COLUNAS(p) \
  p "BDCODPROD, " \
  p "BDCODNATREC, " \
  p "BDCODCSTCOF, " \
  p "BDCODCSTPIS, " \
  p "BDQTDACU, " \
  p "BDVLRACU, " \
  p "BDVLRPIS, " \
  p "BDVL_BC_PIS, " \
  p "BDALIQ_PIS, " \
  p "BDQUANT_BC_PIS, " \
  p "BDALIQ_PIS_QUANT, " \
  p "BDVL_BC_COFINS, " \
  p "BDALIQ_COFINS, " \
  p "BDQUANT_BC_COFINS, " \
  p "BDALIQ_COFINS_QUANT, " \
  p "BDNUMTOT, " \
  p "BDVLRCOFINS, " \
  p "BDCODNAT, " \
  p "BDCODCSTICMS, " \
  p "BDALIQTOT, " \
  p "BDBASEICMS, " \
  p "BDVLRICMS, " \
  p "BDCODOBS "

// One assignment of a SET list: the column and its expression (left out when empty).
struct TAtribuicao {
  TTextoSQL::TTrecho Coluna;
  const TTextoSQL* Expressao;
};

TTextoSQL ListaSet(std::initializer_list<TAtribuicao> prLista) {
  TTextoSQL w;
  for (const TAtribuicao& a : prLista)
    if (a.Expressao && !a.Expressao->Vazio()) {
      if (!w.Vazio()) w << ", ";
      w << a.Coluna << " = " << *a.Expressao;
    }
  return w;
}

bool AlgumaPreenchida(std::initializer_list<const TTextoSQL*> prLista) {
  for (const TTextoSQL* e : prLista)
    if (!e->Vazio()) return true;
  return false;
}

}  // namespace DadosScriptRedZPerfilB_

using namespace DadosScriptRedZPerfilB_;

// ---- the reading selection of the profile

TTextoSQL TDadosScriptRedZPerfilB::WhereEntrada() const {
  // The run's selection over the reading alone: a condition on an item alias (the screen's
  // nature, a by-CFOP payment condition or value) cannot stand where no item is joined.
  TTextoSQL w = fRemoveCODNAT(WhereComoAnd(FWhereSql));
  if (w.Vazio()) return w;
  TiraCondicoesVarCFOP(w);
  return w;
}

TTextoSQL TDadosScriptRedZPerfilB::LeiturasWhereEntrada(bool prChaveRedz) const {
  TTextoSQL w("select redz.bdcodemp, redz.bdchave, redz.bdordemmaq from OKA_EMP_TREDZ redz where redz.bdcodemp = ");
  w << Empresa() << " ";
  if (prChaveRedz) w << ChaveEntre("redz");
  return w << WhereEntrada() << " ";
}

TTextoSQL TDadosScriptRedZPerfilB::ClausulaLeitura(TTextoSQL::TTrecho prApelido, bool prTabelaTrabalho,
                                                   bool prChaveRedz, bool prJuncaoAliqCFOP) const {
  TTextoSQL w("exists ( select redzaux.bdcodemp, redzaux.bdchave from (");
  if (prTabelaTrabalho)
    w << DerivadaLeituras();
  else
    w << LeiturasWhereEntrada(prChaveRedz);
  w << ") redzaux ";
  if (prJuncaoAliqCFOP && AliqFiltro() > Currency())
    w << " join OKA_EMP_TREDZVARCFOP varcfop on (varcfop.bdcodemp = redzaux.bdcodemp and varcfop.bdchave = "
         "redzaux.bdchave and varcfop.bdaliqicms = "
      << AliqFiltro() << ") ";
  w << JuncaoMaquina() << "where redzaux.bdcodemp = " << prApelido << ".bdcodemp and redzaux.bdchave = "
    << prApelido << ".bdchave and " << ExisteNaSelecao() << ") ";
  return w;
}

TTextoSQL TDadosScriptRedZPerfilB::FiltrosProdutoItemTotal(TTextoSQL::TTrecho prApelido) const {
  TOKA_BASE_TPLANOACOESTROCA* A = FDAOAcoesExistentes;
  TTextoSQL w;
  if (!A) return w;
  if (UpperCase(Trim(A->GetAPLICAACOES())) == "TRUE")
    w << " and (" << prApelido << ".bdvlrpis > 0 or " << prApelido << ".bdvlrcofins > 0) ";
  w << CondicaoListaNCM(prApelido);
  if (A->GetCODCEST() > 0)
    w << " AND " << prApelido << ".BDCODPROD IN (SELECT PROD.BDCODPROD FROM TCADPRO_VINC PROD WHERE PROD.BDCODEMP = "
      << Empresa() << " AND PROD.BDCODCEST = " << A->GetCODCEST() << ") ";
  const TParametroFiltroTroca* p = FParametroTroca;
  if (A->GetCODPROD() > 0) w << " and " << prApelido << ".bdcodprod = " << (p ? p->GetiCODPROD() : 0) << " ";
  if (A->GetCODCSTPISSAIFIL() > 0)
    w << " and " << prApelido << ".bdcodcstpis = " << (p ? p->GetiCODCSTPISSAIFIL() : 0) << " ";
  if (A->GetCODCSTCOFSAIFIL() > 0)
    w << " and " << prApelido << ".bdcodcstcof = " << (p ? p->GetiCODCSTCOFSAIFIL() : 0) << " ";
  return w;
}

TTextoSQL TDadosScriptRedZPerfilB::FiltrosItemTotal(TTextoSQL::TTrecho prApelido, bool prICMS) const {
  TOKA_BASE_TPLANOACOESTROCA* A = FDAOAcoesExistentes;
  TTextoSQL w;
  if (!A) return w;
  w << FiltrosProdutoItemTotal(prApelido);
  if (prICMS) {
    if (A->GetCODCSTICMSSAIFIL() > 0) w << " and " << prApelido << ".bdcodcsticms = " << A->GetCODCSTICMSSAIFIL() << " ";
    if (AliqFiltro() > Currency()) w << " and " << prApelido << ".bdaliqtot = " << AliqFiltro() << " ";
  }
  const int F = GetCFOPFiltro();
  if (F >= 1 || !GetCFOPFiltroF11().empty()) w << FiltroNatureza(F, prApelido);
  if (!prICMS && F > 0)
    w << " and " << prApelido
      << ".bdcodnat in (select nat.bdcodnat from OKA_BASE_TNATOP nat where nat.bdclassificacao = (select "
         "c.bdclassificacao from OKA_BASE_TNATOP c where c.bdcodnat = "
      << F << ")) ";
  TTextoSQL wColuna;
  wColuna << prApelido << ".bdVLRACU";
  w << FiltroValor(wColuna);
  return w;
}

// ---- the three item-total updates

TTextoSQL TDadosScriptRedZPerfilB::UpdateItemTotal(TTextoSQL::TTrecho prTabela, bool prISS, bool prChaveRedz,
                                                   bool& prAplicou) {
  prAplicou = false;
  const bool wGuarda =
      prISS ? AlgumaPreenchida({&FCodNatRec, &FCodCSTPIS, &FCodCSTCOF, &FAliqPIS, &FAliqCofins, &FVl_BC_PIS_ISS,
                                &FVl_BC_Cofins_ISS, &FVlrPIS_ISS, &FVlrCofins_ISS}) ||
                  !FCodNat.empty()
            : AlgumaPreenchida({&FCodNatRec, &FCodCSTPIS, &FCodCSTCOF, &FAliqPIS, &FAliqCofins, &FVl_BC_PIS,
                                &FVl_BC_Cofins, &FVlrPIS, &FVlrCofins, &FCodCSTICMS, &FAliqICMS, &FVl_BC_ICMS,
                                &FVlrICMS}) ||
                  !FCodNat.empty();
  if (!wGuarda) return {};
  if (!FCodNat.empty()) SetStatusTrocaCFOP();
  TTextoSQL wNat;
  if (!FCodNat.empty()) wNat << CodNatNumero();
  TTextoSQL wSet;
  if (!prISS) {
    wSet = ListaSet({{"c425.bdcodcstpis", &FCodCSTPIS},
                     {"c425.bdcodcstcof", &FCodCSTCOF},
                     {"c425.bdaliq_pis", &FAliqPIS},
                     {"c425.bdaliq_cofins", &FAliqCofins},
                     {"c425.bdvl_bc_pis", &FVl_BC_PIS},
                     {"c425.bdvl_bc_cofins", &FVl_BC_Cofins},
                     {"c425.bdvlrpis", &FVlrPIS},
                     {"c425.bdvlrcofins", &FVlrCofins},
                     {"c425.BDCODNAT", &wNat},
                     {"c425.BDCODCSTICMS", &FCodCSTICMS},
                     {"c425.BDALIQTOT", &FAliqICMS},
                     {"c425.BDBASEICMS", &FVl_BC_ICMS},
                     {"c425.BDVLRICMS", &FVlrICMS},
                     {"c425.bdcodnatrec", &FCodNatRec}});
  } else {
    // The ISS totals take the bases and values computed over their ISS amount, each only when the
    // row changes that amount at all; their nature only for a company whose C490 rows are its own.
    const TTextoSQL wVazio;
    wSet = ListaSet({{"c425.bdcodcstpis", &FCodCSTPIS},
                     {"c425.bdcodcstcof", &FCodCSTCOF},
                     {"c425.bdaliq_pis", &FAliqPIS},
                     {"c425.bdaliq_cofins", &FAliqCofins},
                     {"c425.bdvl_bc_pis", FVl_BC_PIS.Vazio() ? &wVazio : &FVl_BC_PIS_ISS},
                     {"c425.bdvl_bc_cofins", FVl_BC_Cofins.Vazio() ? &wVazio : &FVl_BC_Cofins_ISS},
                     {"c425.bdvlrpis", FVlrPIS.Vazio() ? &wVazio : &FVlrPIS_ISS},
                     {"c425.bdvlrcofins", FVlrCofins.Vazio() ? &wVazio : &FVlrCofins_ISS},
                     {"c425.BDCODNAT", FGERAC490 ? &wNat : &wVazio},
                     {"c425.bdcodnatrec", &FCodNatRec}});
  }
  if (wSet.Vazio()) return {};
  TTextoSQL w("update ");
  w << prTabela << " c425 set " << wSet << " where c425.bdcodemp = " << Empresa() << " " << ChaveEntre("c425")
    << FiltrosItemTotal("c425", !prISS) << " and "
    << ClausulaLeitura("c425", false, prChaveRedz, !prISS);
  Acrescenta(w);
  prAplicou = true;
  return w;
}

void TDadosScriptRedZPerfilB::SetScriptRedZC425() { UpdateItemTotal("OKA_EMP_TREDZC425", false, true, FAplicouChave); }

void TDadosScriptRedZPerfilB::SetScriptRedZC425Aliq() {
  UpdateItemTotal("OKA_EMP_TREDZC425ALIQ", false, false, FAplicouChaveAliq);
}

void TDadosScriptRedZPerfilB::SetScriptRedZC425AliqISS() {
  UpdateItemTotal("OKA_EMP_TREDZC425ALIQISS", true, false, FAplicouChaveISS);
}

// ---- moves between totals

TTextoSQL TDadosScriptRedZPerfilB::AliqVarAliq() const {
  TTextoSQL w;
  if (!FAliqICMSVARALIQ.Vazio())
    w << FAliqICMSVARALIQ;
  else if (AliqFiltro() > Currency())
    w << AliqFiltro();
  return w;
}

TTextoSQL TDadosScriptRedZPerfilB::CondicaoAliqMovimento(TTextoSQL::TTrecho prApelido) const {
  // The untaxed items of the row's filter rate, and those the item-total update has just given the
  // new rate (without a filter, every positive rate): what is copied under a by-rate row is what is
  // then deleted from the untaxed totals.
  TTextoSQL w;
  if (AliqFiltro() > Currency()) {
    w << " and (" << prApelido << ".BDALIQTOT = " << AliqFiltro();
    if (!FAliqICMS.Vazio()) w << " or " << prApelido << ".BDALIQTOT = " << FAliqICMS;
    w << ") ";
  }
  return w;
}

int TDadosScriptRedZPerfilB::OrdemTotalAliqZerada() const {
  const int wAcao = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetLANCAREMICMSACAO() : 0;
  if (wAcao == 0) return 0;
  if (wAcao == 1) return 6;
  if (wAcao == 2) return 7;
  return 5;
}

void TDadosScriptRedZPerfilB::SetScriptInsertC425ParaC425Aliq() {
  if (FAliqICMS.Vazio()) return;
  const TTextoSQL wOnde = [&] {
    TTextoSQL w(" where ca.bdcodemp = ");
    w << Empresa() << " " << ChaveEntre("ca") << " and CA.BDALIQTOT > 0 and " << ClausulaLeitura("ca", false, false, false)
      << CondicaoAliqMovimento("ca");
    return w;
  }();
  // 1: a by-rate row per positive rate of the untaxed items the reading lacks (a rate other than
  // the new one, or any when the reading has none).
  TTextoSQL r(" insert into OKA_EMP_TREDZVARALIQ (bdcodemp, bdchave, bdaliqicms, bdvlricms, bdbaseicms, BDBASEREDICMS, "
              "BDISENTASICMS, BDOUTRASICMS) select CA.BDCODEMP, CA.BDCHAVE, CA.BDALIQTOT, sum(CA.BDVLRICMS) bdvlricms, "
              "Sum(CA.BDBASEICMS) bdbaseicms, Sum(CA.BDBASEICMS) BDBASEREDICMS, 0, 0 from OKA_EMP_TREDZC425 CA");
  r << wOnde << " and ((CA.BDALIQTOT <> " << FAliqICMS
    << ") or (not exists(select v.bdcodemp from oka_emp_tredzvaraliq v where v.bdcodemp = ca.bdcodemp and v.bdchave = "
       "ca.bdchave))) group by ca.bdcodemp, ca.bdchave, ca.bdaliqtot ";
  Acrescenta(r);
  // 2: the items copied under the by-rate row of their own rate (the reading's newest such row),
  // else under its newest row; their item order given by the database.
  TTextoSQL i(" insert into OKA_EMP_TREDZC425ALIQ (BDORDEMTOT, BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMC425, ");
  i << DadosScriptRedZPerfilB_COLUNAS("")
    << ") select 1, CA.BDCODEMP, CA.BDCHAVE, coalesce((select max(a.bdordemicms) from OKA_EMP_TREDZVARALIQ a where "
       "a.bdcodemp = ca.bdcodemp and a.bdchave = ca.bdchave and a.bdaliqicms = ca.bdaliqtot), (select "
       "max(a.bdordemicms) from OKA_EMP_TREDZVARALIQ a where a.bdcodemp = ca.bdcodemp and a.bdchave = ca.bdchave)), "
       "null, "
    << DadosScriptRedZPerfilB_COLUNAS("CA.") << " from OKA_EMP_TREDZC425 CA" << wOnde;
  Acrescenta(i);
  FAliqICMSVARALIQ = FAliqICMS;
}

void TDadosScriptRedZPerfilB::SetScriptDeleteC425Antigo() {
  if (FAliqICMS.Vazio()) return;
  // 3: exactly the untaxed items statement 2 copied.
  TTextoSQL w(" delete from OKA_EMP_TREDZC425 CA where ca.bdcodemp = ");
  w << Empresa() << " " << ChaveEntre("ca") << " and CA.BDALIQTOT > 0 and " << ClausulaLeitura("ca", false, false, false)
    << CondicaoAliqMovimento("ca");
  Acrescenta(w);
}

void TDadosScriptRedZPerfilB::SetScriptMoveC425_DeleteVarAliqZerada() {
  if (FAliqICMS.Vazio()) return;
  if (const int O = OrdemTotalAliqZerada(); O != 0) {
    // 4: the zero-rate items under a rate copied into the untaxed total O, numbered by the database
    // after that total's items.
    TTextoSQL i("insert into OKA_EMP_TREDZC425 (BDORDEMTOT, BDCODEMP, BDCHAVE, BDORDEMC425, ");
    i << DadosScriptRedZPerfilB_COLUNAS("") << ") select " << O << ", CA.BDCODEMP, CA.BDCHAVE, null, " << DadosScriptRedZPerfilB_COLUNAS("CA.")
      << " from oka_emp_tredzc425aliq CA where ca.bdcodemp = " << Empresa() << " " << ChaveEntre("ca")
      << " and CA.BDALIQTOT = 0 and " << ClausulaLeitura("ca", false, false, false);
    Acrescenta(i);
    // 5: and deleted under the rate.
    TTextoSQL d(" delete from oka_emp_tredzc425aliq v where v.bdcodemp = ");
    d << Empresa() << " " << ChaveEntre("v") << " and v.bdaliqtot = 0 and " << ClausulaLeitura("v", false, false, false);
    Acrescenta(d);
  }
  // 6
  SetScriptAtualizaVarAliq();
  // 7: by-rate rows left without items. A row of rate 0 that still holds items keeps them (its
  // deletion would take them along: the post-in action 0 leaves the zero-rate items where they are).
  TTextoSQL d(" delete from OKA_EMP_TREDZVARALIQ v where v.bdcodemp = ");
  d << Empresa() << " " << ChaveEntre("v")
    << " and NOT exists (select C.bdcodemp from OKA_EMP_TREDZC425ALIQ C where C.BDCODEMP = V.BDCODEMP and C.BDCHAVE = "
       "V.BDCHAVE and C.BDORDEMICMS = V.BDORDEMICMS) and "
    << ClausulaLeitura("v", false, false, false);
  Acrescenta(d);
  FAliqICMSVARALIQ = FAliqICMS;
}

void TDadosScriptRedZPerfilB::SetScriptAtualizaVarAliq() {
  if (FAliqICMS.Vazio() && FVlrICMS.Vazio()) return;
  auto wSoma = [](TTextoSQL& w, TTextoSQL::TTrecho prColuna) {
    w << "(select Sum(c." << prColuna
      << ") from OKA_EMP_TREDZC425aliq c where c.bdcodemp = v.bdcodemp and c.bdchave = v.bdchave and c.bdordemicms = "
         "v.bdordemicms group by c.bdcodemp, c.bdchave, c.bdordemicms)";
  };
  TTextoSQL w(" update OKA_EMP_TREDZVARALIQ v set v.bdbaseicms = ");
  wSoma(w, "bdbaseicms");
  w << ", v.BDBASEREDICMS = ";
  wSoma(w, "bdbaseicms");
  w << ", v.BDVLRICMS = ";
  wSoma(w, "bdvlricms");
  if (!FAliqICMSVARALIQ.Vazio() && Trim(FAliqICMSVARALIQ.Texto()) != "0")
    w << " , v.BDALIQICMS = " << FAliqICMSVARALIQ;
  w << " where v.bdcodemp = " << Empresa() << " " << ChaveEntre("v")
    << " and exists (select c.bdcodemp from OKA_EMP_TREDZC425aliq c where c.bdcodemp = v.bdcodemp and c.bdchave = "
       "v.bdchave and c.bdordemicms = v.bdordemicms) and "
    << ClausulaLeitura("v", false, false, false);
  if (AliqFiltro() > Currency()) w << " and (v.BDALIQICMS = " << AliqFiltro() << ") ";
  Acrescenta(w);
}

void TDadosScriptRedZPerfilB::SetScriptAtualizaCapa() {
  if (FAliqICMS.Vazio() && FCodNat.empty()) return;
  auto wSoma = [](TTextoSQL& w, int prOrdem) {
    w << "coalesce((select Sum(Coalesce(c.BDVLRACU,0)) from OKA_EMP_TREDZC425 c where c.bdcodemp = v.bdcodemp and "
         "c.bdchave = v.bdchave and c.bdordemtot = "
      << prOrdem << "),0)";
  };
  TTextoSQL w(" update OKA_EMP_TREDZ v set v.BDISENTASICMS = ");
  wSoma(w, 6);
  w << ", v.BDSTICMS = ";
  wSoma(w, 5);
  w << ", v.BDNAOINCIDICMS = ";
  wSoma(w, 7);
  w << " where v.bdcodemp = " << Empresa() << " " << ChaveEntre("v")
    << " and bdchave in (select redzaux.bdchave from (" << DerivadaLeituras() << ") redzaux " << JuncaoMaquina()
    << "where exists (select first 1 redz.bdserie, redz.bdespecie from (" << ConsultaFiltrada()
    << ") redz where redz.bdcodemp = v.bdcodemp and redz.bdchave = v.bdchave ))";
  Acrescenta(w);
}

// ---- by-CFOP rows from the item totals

void TDadosScriptRedZPerfilB::CamposIsentasOutras(TTextoSQL& prIsentas, TTextoSQL& prOutras, bool prC490) const {
  TTextoSQL wResto;
  if (prC490)
    wResto << " ((coalesce(sum(C490.bdvlroper),0) /*bdvlrcontab*/) - (case when coalesce(C490.bdaliqtot, 0) > 0 then "
              "coalesce(sum(C490.bdbaseicms),0) else 0 end /*bdbaseicms*/)) ";
  else
    wResto << " ((coalesce(sum(C425.BDVLRACU),0) /*bdvlrcontab*/) - (case when coalesce(C425.bdaliqtot, 0) > 0 then "
              "coalesce(sum(C425.bdbaseicms),0) else 0 end /*bdbaseicms*/)) ";
  const int wAcao = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetLANCAREMICMSACAO() : 0;
  const bool wOutras = FDAOEmpresaSQL && TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "bdLANBCICMSISEOUT") != 0;
  prIsentas = TTextoSQL();
  prOutras = TTextoSQL();
  // Posted in exempt (1) or in other (2, 3, 4): the untaxed part of each group goes there (a taxed
  // group's whole value there would count its base twice); without an action, or with one these
  // rows do not know, by the company's rule.
  const bool wEmOutras = wAcao == 1 ? false : (wAcao >= 2 && wAcao <= 4) ? true : wOutras;
  if (wEmOutras) {
    prIsentas << " 0 BDISENTASICMS, ";
    prOutras << wResto << "BDOUTRASICMS, ";
  } else {
    prIsentas << wResto << "BDISENTASICMS, ";
    prOutras << " 0 BDOUTRASICMS, ";
  }
}

void TDadosScriptRedZPerfilB::SetCamposIsentasOutrasICMS(std::string& prSqlIsentasICMS, std::string& prSqlOutrasICMS,
                                                         const std::string& prCampoValor) {
  TTextoSQL i, o;
  CamposIsentasOutras(i, o, prCampoValor == "C490.bdvlroper");
  prSqlIsentasICMS = i.Texto();
  prSqlOutrasICMS = o.Texto();
}

TTextoSQL TDadosScriptRedZPerfilB::SelectC425() const {
  const int F = GetCFOPFiltro();
  auto wParte = [&](TTextoSQL& w, TTextoSQL::TTrecho prApelido) {
    w << "where " << prApelido << ".bdcodemp = " << Empresa() << " ";
    if (F > 0) {
      w << " and (" << prApelido << ".bdCODNAT in (" << F;
      if (CodNatLancacao() > 0) w << ", " << CodNatLancacao();
      w << ")) ";
    }
    w << ChaveEntre(prApelido);
  };
  TTextoSQL wIsentas, wOutras;
  CamposIsentasOutras(wIsentas, wOutras, false);
  TTextoSQL w(
      "select C425.bdcodemp, C425.bdchave, null bdordemvarcfop, Coalesce(C425.bdcodnat, (SELECT FIRST 1 C490.BDCODNAT "
      "FROM OKA_EMP_TREDZC490 C490 WHERE C490.BDCODEMP = C425.BDCODEMP AND C490.BDCHAVE = C425.BDCHAVE AND "
      "C490.BDALIQTOT = C425.BDALIQTOT)) bdcodnat, (select first 1 BDCODTER from oka_emp_tredzvarcfop where bdcodemp = "
      "C425.bdcodemp and bdchave = C425.bdchave and bdcodter is not null) BDCODTER, (select first 1 BDCONDPGTO from "
      "oka_emp_tredzvarcfop where bdcodemp = C425.bdcodemp and bdchave = C425.bdchave) bdcondpgto, "
      "coalesce(sum(C425.BDVLRACU),0) bdvlrcontab, 0 bdredbcicms, case when coalesce(C425.bdaliqtot, 0) > 0 then "
      "coalesce(sum(C425.bdbaseicms),0) else 0 end bdbaseicms, C425.bdaliqtot bdaliqicms, "
      "cast(coalesce(sum(C425.BDVLRACU),0) * (coalesce(C425.bdaliqtot, 0) / 100.00) as numeric(15, 2)) bdvlricms, ");
  w << wIsentas << wOutras
    << "null bdbasest, null bdaliqst, null bdvlrst, sum(C425.BDVLRPIS) BDVLRPIS, SUM(C425.BDVLRCOFINS) BDVLRCOFINS from (SELECT C.bdcodemp, "
       "c.bdchave, c.bdvlracu, c.bdcodnat, c.bdcodcsticms, c.bdaliqtot, c.bdbaseicms, c.bdvlricms, c.bdcodobs, "
       "BDVLRPIS, BDVLRCOFINS FROM oka_emp_tredzc425 C ";
  wParte(w, "C");
  w << "       UNION ALL SELECT CA.bdcodemp, CA.bdchave, CA.bdvlracu, CA.bdcodnat, CA.bdcodcsticms, CA.bdaliqtot, "
       "CA.bdbaseicms, CA.bdvlricms, CA.bdcodobs, BDVLRPIS, BDVLRCOFINS FROM oka_emp_tredzc425ALIQ CA ";
  wParte(w, "CA");
  w << "       UNION ALL SELECT CAS.bdcodemp, CAS.bdchave, CAS.bdvlracu, CAS.bdcodnat, COALESCE(C490.BDCODCSTICMS,0) "
       "BDCODCSTICMS, CAS.bdaliqtot, CAS.BDBASEISS, CAS.bdvlrISS, CAS.bdcodobs, BDVLRPIS, BDVLRCOFINS FROM "
       "oka_emp_tredzc425ALIQISS CAS left outer join OKA_EMP_TREDZC490 C490 ON (C490.BDCODEMP = CAS.BDCODEMP AND "
       "C490.BDCHAVE = CAS.BDCHAVE AND C490.BDCODNAT = 5933000) ";
  wParte(w, "CAS");
  w << "  ) c425  WHERE " << ClausulaLeitura("c425", true, false, false)
    << "group by c425.bdcodemp, c425.bdchave, c425.BDCODNAT, c425.bdaliqtot ";
  return w;
}

std::string TDadosScriptRedZPerfilB::GetSelectInsertVariasCFOPC425(const std::string& /*prChave*/,
                                                                    bool /*prFiltroCfop*/, bool /*prInsert*/) {
  return SelectC425().Texto();
}

TTextoSQL TDadosScriptRedZPerfilB::SelectC490() const {
  TTextoSQL wIsentas, wOutras;
  CamposIsentasOutras(wIsentas, wOutras, true);
  TTextoSQL w(
      "select c490.bdcodemp, c490.bdchave, null bdordemvarcfop, c490.bdcodnat, (select first 1 BDCODTER from "
      "oka_emp_tredzvarcfop where bdcodemp = c490.bdcodemp and bdchave = c490.bdchave and bdcodter is not null) "
      "BDCODTER, (select first 1 BDCONDPGTO from oka_emp_tredzvarcfop where bdcodemp = c490.bdcodemp and bdchave = "
      "c490.bdchave) bdcondpgto, coalesce(sum(c490.bdvlroper),0) bdvlrcontab, 0 bdredbcicms, case when "
      "coalesce(c490.bdaliqtot, 0) > 0 then coalesce(sum(c490.bdbaseicms),0) else 0 end bdbaseicms, c490.bdaliqtot "
      "bdaliqicms, cast(coalesce(sum(c490.bdvlroper),0) * (coalesce(c490.bdaliqtot, 0) / 100.00) as numeric(15, 2)) "
      "bdvlricms, ");
  w << wIsentas << wOutras << "null bdbasest, null bdaliqst, null bdvlrst from OKA_EMP_TREDZC490 c490 where "
    << "c490.bdcodemp = " << Empresa() << " " << ChaveEntre("c490");
  if (!FCodNat.empty())
    w << " and c490.bdcodnat = " << CodNatNumero() << " ";
  else if (GetCFOPFiltro() > 0)
    w << " and c490.bdcodnat = " << GetCFOPFiltro() << " ";
  if (!FAliqICMSC490.Vazio() && Trim(FAliqICMSC490.Texto()) != "0")
    w << " and c490.bdaliqtot = " << FAliqICMSC490 << " ";
  else if (AliqFiltro() > Currency())
    w << " and c490.bdaliqtot = " << AliqFiltro() << " ";
  w << " and " << ClausulaLeitura("c490", true, false, false)
    << "group by c490.bdcodemp, c490.bdchave, c490.bdcodnat, c490.bdaliqtot ";
  return w;
}

std::string TDadosScriptRedZPerfilB::GetSelectInsertVariasCFOP(const std::string& /*prChave*/, bool /*prFiltroCfop*/,
                                                               bool /*prInsert*/) {
  return SelectC490().Texto();
}

void TDadosScriptRedZPerfilB::SetScriptInsertVariasCFOP() {
  TDadosScriptRedZPadrao::SetScriptInsertVariasCFOP();
  if (FAliqICMS.Vazio() && FCodNat.empty()) return;
  const TTextoSQL wSelect = SelectC425();
  // 1: the current rows of the readings that get new ones (with a nature filter, those of the
  // filter's or the target nature), deleted once their links have moved.
  RegistraVarCFOPAntigas(wSelect);
  // 2: the new rows, numbered by the database above the reading's others.
  TTextoSQL i("insert into OKA_EMP_TREDZVARCFOP(bdcodemp, bdchave, bdordemvarcfop, bdcodnat,BDCODTER, bdcondpgto, "
              "bdvlrcontab, bdredbcicms, bdbaseicms, bdaliqicms, bdvlricms, bdisentasicms, bdoutrasicms, bdbasest, "
              "bdaliqst, bdvlrst ,BDVLRPIS,BDVLRCOFINS ) ");
  i << wSelect;
  Acrescenta(i);
  SetAliqICMSVARCFOP(FAliqICMSC490);
}

// ---- C490

void TDadosScriptRedZPerfilB::SetScriptRedZC490() {
  if (FCodNat.empty() && AlgumaPreenchida({&FCodCSTICMS, &FAliqICMS, &FVl_BC_ICMS, &FVlrICMS}) == false) return;
  if (!FCodNat.empty()) SetStatusTrocaCFOP();
  TTextoSQL wNat;
  if (!FCodNat.empty()) wNat << CodNatNumero();
  // A rate written as the text "0" leaves no base.
  const TTextoSQL wZero("0");
  const bool wAliqZero = Trim(FAliqICMS.Texto()) == "0";
  const TTextoSQL wSet = ListaSet({{"c490.bdcodnat", &wNat},
                                   {"c490.bdcodcsticms", &FCodCSTICMS},
                                   {"c490.bdaliqtot", &FAliqICMS},
                                   {"c490.bdbaseicms", wAliqZero ? &wZero : &FVl_BC_ICMS},
                                   {"c490.bdvlricms", &FVlrICMS}});
  TOKA_BASE_TPLANOACOESTROCA* A = FDAOAcoesExistentes;
  TTextoSQL w("update OKA_EMP_TREDZC490 c490 set ");
  w << wSet << " where c490.bdcodemp = " << Empresa() << " " << ChaveEntre("c490");
  if (A && A->GetCODCSTICMSSAIFIL() > 0) w << " and c490.bdcodcsticms = " << A->GetCODCSTICMSSAIFIL() << " ";
  if (AliqFiltro() > Currency()) w << " and c490.bdaliqtot = " << AliqFiltro() << " ";
  const int F = GetCFOPFiltro();
  if (F >= 1 || !GetCFOPFiltroF11().empty()) w << FiltroNatureza(F, "C490");
  // The row's value filters compare the C490 row's own operation value.
  w << FiltroValor(TTextoSQL("c490.BDVLROPER")) << " and " << ClausulaLeitura("c490", false, false, true);
  const TTextoSQL wProduto = FiltrosProdutoItemTotal("i");
  if (wProduto.Vazio()) {
    Acrescenta(w);
  } else {
    // A row that picks items by product (product, NCM, CEST, PIS/COFINS CST): a C490 row changes
    // only when the item totals it stands for (its rate and CST; the ISS totals for nature 5933000)
    // are all of the filter's products. They are read as the earlier rows left them, so the update
    // goes before this row's own item-total statements.
    TTextoSQL wItens("(select C.bdcodemp, C.bdchave, C.bdcodprod, C.bdcodcsticms, C.bdaliqtot, C.bdcodnat, "
                     "C.bdcodcstpis, C.bdcodcstcof, C.bdvlrpis, C.bdvlrcofins, C.bdvlracu, 'N' bdiss from "
                     "oka_emp_tredzc425 C union all select CA.bdcodemp, CA.bdchave, CA.bdcodprod, CA.bdcodcsticms, "
                     "CA.bdaliqtot, CA.bdcodnat, CA.bdcodcstpis, CA.bdcodcstcof, CA.bdvlrpis, CA.bdvlrcofins, "
                     "CA.bdvlracu, 'N' bdiss from oka_emp_tredzc425aliq CA union all select CAS.bdcodemp, "
                     "CAS.bdchave, CAS.bdcodprod, null, 0, CAS.bdcodnat, CAS.bdcodcstpis, CAS.bdcodcstcof, "
                     "CAS.bdvlrpis, CAS.bdvlrcofins, CAS.bdvlracu, 'S' bdiss from oka_emp_tredzc425aliqiss CAS) i ");
    TTextoSQL wDoC490("where i.bdcodemp = c490.bdcodemp and i.bdchave = c490.bdchave and ((i.bdiss = 'S' and "
                      "c490.bdcodnat = 5933000) or (i.bdiss = 'N' and coalesce(c490.bdcodnat, 0) <> 5933000 and "
                      "coalesce(i.bdaliqtot, 0) = coalesce(c490.bdaliqtot, 0) and (i.bdcodcsticms is null or "
                      "i.bdcodcsticms = coalesce(c490.bdcodcsticms, 0)) and (i.bdcodnat is null or c490.bdcodnat is "
                      "null or i.bdcodnat = c490.bdcodnat))) ");
    w << " and exists (select i.bdcodemp from " << wItens << wDoC490 << wProduto << ") and not exists (select "
      << "i.bdcodemp from " << wItens << wDoC490 << " and (case when (1 = 1 " << wProduto
      << ") then 1 else 0 end) = 0) ";
    if (FListaSqlTroca && FInicioLinha >= 0 && FInicioLinha <= FListaSqlTroca->Count()) {
      if (FSLSql) {
        FSLSql->Clear();
        FSLSql->Add(w.Texto());
      }
      FListaSqlTroca->Insert(FInicioLinha, w.Texto());
    } else {
      Acrescenta(w);
    }
  }
  FAliqICMSC490 = FAliqICMS;
}

// ---- consolidation of several by-rate rows of one rate

void TDadosScriptRedZPerfilB::SetScriptAtualizaVariasAliquotasICMS() {
  if (FAliqICMS.Vazio() && FVlrICMS.Vazio()) return;
  const TTextoSQL R = AliqVarAliq();
  TTextoSQL w("update OKA_EMP_TREDZVARALIQ varaliq set ");
  w << ListaSet({{"bdaliqicms", &FAliqICMS}, {"bdvlricms", &FVlrICMS}}) << " where bdcodemp = " << Empresa() << " "
    << ChaveEntre("varaliq") << " and " << ClausulaLeitura("varaliq", false, false, false);
  if (!R.Vazio()) w << " and (VARALIQ.BDALIQICMS = " << R << ") ";
  Acrescenta(w);
  FAliqICMSVARALIQ = FAliqICMS;
}

void TDadosScriptRedZPerfilB::SetScriptAgrupaValoresPrimeiraAliquota() {
  if (FAliqICMS.Vazio()) return;
  // Bound to one rate: without it the sums would mix the reading's rates.
  const TTextoSQL R = AliqVarAliq();
  if (R.Vazio()) return;
  auto wSoma = [&](TTextoSQL& w, TTextoSQL::TTrecho prColuna) {
    w << "(select coalesce(sum(varaliqaux." << prColuna
      << "), 0) from OKA_EMP_TREDZVARALIQ varaliqaux where varaliqaux.bdcodemp = varaliq.bdcodemp and "
         "varaliqaux.bdchave = varaliq.bdchave and (varaliqaux.bdaliqicms = "
      << R << "))";
  };
  TTextoSQL w("update OKA_EMP_TREDZVARALIQ varaliq set varaliq.bdbaseicms = ");
  wSoma(w, "bdbaseicms");
  w << ", varaliq.bdbaseredicms = ";
  wSoma(w, "bdbaseredicms");
  w << ", varaliq.bdvlricms = ";
  wSoma(w, "bdvlricms");
  w << ", varaliq.bdisentasicms = ";
  wSoma(w, "bdisentasicms");
  w << ", varaliq.bdoutrasicms = ";
  wSoma(w, "bdoutrasicms");
  w << " where bdcodemp = " << Empresa() << " " << ChaveEntre("varaliq") << " and varaliq.bdaliqicms = " << R
    << " and bdordemicms = (select min(varaliqaux.bdordemicms) from OKA_EMP_TREDZVARALIQ varaliqaux where "
       "varaliqaux.bdcodemp = varaliq.bdcodemp and varaliqaux.bdchave = varaliq.bdchave and (varaliqaux.bdaliqicms = "
    << R << ")) and " << ClausulaLeitura("varaliq", false, false, false);
  Acrescenta(w);
}

void TDadosScriptRedZPerfilB::SetScriptAlteraOrdemICMSC425Aliq() {
  if (FAliqICMS.Vazio()) return;
  const TTextoSQL R = AliqVarAliq();
  if (R.Vazio()) return;
  // The first by-rate row of the rate, for the reading of item c.
  TTextoSQL wPrimeira("(select min(x.bdordemicms) from OKA_EMP_TREDZVARALIQ x where x.bdcodemp = c.bdcodemp and "
                      "x.bdchave = c.bdchave and x.bdaliqicms = ");
  wPrimeira << R << ")";
  // The items under the other by-rate rows of the rate: an item order of its own under the first
  // row is given by the database when the item is inserted there, so they are copied and then
  // deleted where they were (one UPDATE numbering them would repeat orders).
  TTextoSQL wOnde(" where c.bdcodemp = ");
  wOnde << Empresa() << " " << ChaveEntre("c")
        << " and exists (select v.bdcodemp from OKA_EMP_TREDZVARALIQ v where v.bdcodemp = c.bdcodemp and v.bdchave = "
           "c.bdchave and v.bdordemicms = c.bdordemicms and v.bdaliqicms = "
        << R << ") and c.bdordemicms > " << wPrimeira << " and " << ClausulaLeitura("c", false, false, false);
  TTextoSQL i("insert into OKA_EMP_TREDZC425ALIQ (BDORDEMTOT, BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMC425, ");
  i << DadosScriptRedZPerfilB_COLUNAS("") << ") select c.BDORDEMTOT, c.BDCODEMP, c.BDCHAVE, " << wPrimeira << ", null, "
    << DadosScriptRedZPerfilB_COLUNAS("c.") << " from OKA_EMP_TREDZC425ALIQ c" << wOnde;
  Acrescenta(i);
  TTextoSQL d("delete from OKA_EMP_TREDZC425ALIQ c");
  d << wOnde;
  Acrescenta(d);
}

void TDadosScriptRedZPerfilB::SetScriptDeleteVariasAliquotasAntigas() {
  if (FAliqICMS.Vazio()) return;
  const TTextoSQL R = AliqVarAliq();
  if (R.Vazio()) return;
  TTextoSQL w("delete from OKA_EMP_TREDZVARALIQ varaliq where bdcodemp = ");
  w << Empresa() << " " << ChaveEntre("varaliq") << " and bdaliqicms = " << R
    << " and not exists (select c425aliq.bdcodemp from OKA_EMP_TREDZC425ALIQ c425aliq where c425aliq.bdcodemp = "
       "varaliq.bdcodemp and c425aliq.bdchave = varaliq.bdchave and c425aliq.bdordemicms = varaliq.bdordemicms) and "
    << ClausulaLeitura("varaliq", false, false, false);
  Acrescenta(w);
}

}  // namespace escrita
