// The plan-script builders as the plan manager drives them between rows: what each reset clears,
// what it sets to the insert defaults and what it keeps from the previous row; the objects each
// builder creates for itself; and ownership by the plan manager, which frees them all.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "plans/scripts/DadosScriptF500.h"
#include "plans/scripts/DadosScriptItemLancamento.h"
#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/scripts/DadosScriptLancamento.h"
#include "plans/scripts/DadosScriptM220620.h"
#include "plans/scripts/DadosScriptRedZ.h"
#include "plans/scripts/DadosScriptRetencaoSer.h"
#include "plans/scripts/DadosScriptSimplesNacional.h"
#include "plans/scripts/DadosScriptSped.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace DadosScriptTest {

// What a reset leaves in an expression that held the previous row's text.
enum TEsperado { eVazio, eNulo, eAliquotaZero, eValorZero, eMantido };

const char* const cAnterior = "mov.bdvlranterior";

std::string Texto(TEsperado prEsperado) {
  switch (prEsperado) {
    case eVazio: return "";
    case eNulo: return "null";
    case eAliquotaZero: return "cast(0 as numeric(15,4))";
    case eValorZero: return "cast(0 as numeric(15,2))";
    case eMantido: return cAnterior;
  }
  return "?";
}

template <class B>
struct TCampo {
  const char* Nome;
  TTextoSQL B::*Campo;
  TEsperado Esperado;
};

// Fills every listed expression as a previous row would, runs the reset and compares.
template <class B>
void ConfereReinicio(B& prBuilder, const std::vector<TCampo<B>>& prCampos, const std::function<void(B&)>& prReinicio) {
  for (const TCampo<B>& c : prCampos) prBuilder.*c.Campo = TTextoSQL("mov.bdvlranterior");
  prReinicio(prBuilder);
  for (const TCampo<B>& c : prCampos) EXPECT_EQ((prBuilder.*c.Campo).Texto(), Texto(c.Esperado)) << c.Nome;
}

#define CAMPO(B, Nome, Esperado) TCampo<B>{#Nome, &B::F##Nome, Esperado}

class DadosScript : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // The builders' owner, as in a plan run.
  TOKA_BASE_TPLANOACOESTROCAMGR* FPlano = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false);

  void TearDown() override { delete FPlano; }
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
};

// ---- SPED rows

std::vector<TCampo<TDadosScriptSped>> CamposSped(bool prInsert) {
  using B = TDadosScriptSped;
  const TEsperado c = prInsert ? eNulo : eVazio, a = prInsert ? eAliquotaZero : eVazio, v = prInsert ? eValorZero : eVazio;
  return {
      CAMPO(B, IndFrete, c), CAMPO(B, IndFreteC100, c), CAMPO(B, CodNatF, c), CAMPO(B, CodCSTPIS, c),
      CAMPO(B, CodCSTCOF, c), CAMPO(B, CodCSTICMS, c), CAMPO(B, CodNatBC, c), CAMPO(B, CodNatRec, c),
      CAMPO(B, AliqPIS, a), CAMPO(B, AliqCofins, a), CAMPO(B, AliqICMS, a),
      CAMPO(B, BasePIS, v), CAMPO(B, BaseCofins, v), CAMPO(B, BaseICMS, v), CAMPO(B, VlrPIS, v),
      CAMPO(B, VlrCofins, v), CAMPO(B, VlrICMS, v),
      CAMPO(B, AliqICMSNovaSped, eVazio),
      // The adjustment and observation inputs are set once per row by the item and product paths
      // before the passes that reset the rest.
      CAMPO(B, ALIQICMSC197, eMantido), CAMPO(B, BCICMSC197, eMantido), CAMPO(B, VALORICMSC197, eMantido),
      CAMPO(B, CODOBSC195, eMantido), CAMPO(B, CODAJUC197, eMantido), CAMPO(B, DESCCOMPLC197, eMantido),
      CAMPO(B, ALIQICMSD197, eMantido), CAMPO(B, BCICMSD197, eMantido), CAMPO(B, VALORICMSD197, eMantido),
      CAMPO(B, CODOBSD195, eMantido), CAMPO(B, CODAJUD197, eMantido), CAMPO(B, DESCCOMPLD197, eMantido),
      CAMPO(B, ALIQICMSC597, eMantido), CAMPO(B, BCICMSC597, eMantido), CAMPO(B, VALORICMSC597, eMantido),
      CAMPO(B, CODOBSC595, eMantido), CAMPO(B, CODAJUC597, eMantido), CAMPO(B, DESCCOMPLC597, eMantido),
      CAMPO(B, VlrICMSMONO, eMantido), CAMPO(B, VlrICMSMONORETANT, eMantido), CAMPO(B, WhereSql, eMantido),
  };
}

TEST_F(DadosScript, SpedInsertPassStartsFromTheDefaultsAndUpdatePassFromNothing) {
  auto* w = new TDadosScriptSped(FPlano);
  for (bool wInsert : {true, false}) {
    SCOPED_TRACE(wInsert ? "insert" : "update");
    w->SetChaveTroca(7);
    w->TableName = "OKA_EMP_TC100ENT";
    w->FZerarVlrC100 = true;
    w->SetBENEFICIO(true);
    w->SetBENEFICIOD197(true);
    w->SetBENEFICIOC597(true);
    w->Filtro()->FLan.Add(TTextoSQL("lan.bdmodelo in (55)"));
    ConfereReinicio<TDadosScriptSped>(*w, CamposSped(wInsert), [&](TDadosScriptSped& b) { b.Inicializa(wInsert); });
    EXPECT_EQ(w->FChaveTroca, 0);
    EXPECT_TRUE(w->TableName.empty());
    // A fresh filter: the previous row's conditions do not reach this row's statements.
    ASSERT_NE(w->Filtro(), nullptr);
    EXPECT_FALSE(w->Filtro()->PossuiFiltro());
    EXPECT_TRUE(w->FZerarVlrC100);
    EXPECT_TRUE(w->FBENEFICIO && w->FBENEFICIOD197 && w->FBENEFICIOC597);
  }
}

// ---- F500 rows

TEST_F(DadosScript, F500InsertPassStartsFromTheDefaultsAndUpdatePassFromNothing) {
  using B = TDadosScriptF500;
  auto* w = new B(FPlano);
  for (bool wInsert : {true, false}) {
    SCOPED_TRACE(wInsert ? "insert" : "update");
    const TEsperado c = wInsert ? eNulo : eVazio, a = wInsert ? eAliquotaZero : eVazio, v = wInsert ? eValorZero : eVazio;
    w->SetChaveTroca(3);
    w->FTableName = "OKA_EMP_TF500SAI";
    ConfereReinicio<B>(*w,
                       {CAMPO(B, CodCSTPIS, c), CAMPO(B, CodCSTCOF, c), CAMPO(B, CodNatRec, c), CAMPO(B, AliqPIS, a),
                        CAMPO(B, AliqCofins, a), CAMPO(B, BasePIS, v), CAMPO(B, BaseCofins, v), CAMPO(B, VlrPIS, v),
                        CAMPO(B, VlrCofins, v), CAMPO(B, WhereSql, eMantido)},
                       [&](B& b) { b.Inicializa(wInsert); });
    EXPECT_EQ(w->FChaveTroca, 0);
    EXPECT_TRUE(w->FTableName.empty());
  }
}

// ---- product lines

TEST_F(DadosScript, ProductLinesResetClearsEveryRowExpression) {
  using B = TDadosScriptLancProduto;
  auto* w = new B(FPlano);
  w->SetChaveTroca(9);
  w->FTableName = "OKA_EMP_TMOVPROENT";
  w->FZerarVlrProd = true;
  w->SetZerarIMPSP(true);
  w->FPrimeiroIndex = 4;
  w->FUpdateFinal->Add("update OKA_EMP_TMOVENTITENS set bdvlrcontab = 0");
  w->Sessao = 31;
  ConfereReinicio<B>(
      *w,
      {CAMPO(B, CodCSTICMS, eVazio), CAMPO(B, CodCSTIPI, eVazio), CAMPO(B, CodCSTPIS, eVazio),
       CAMPO(B, CodCSTCOF, eVazio), CAMPO(B, AliqICMS, eVazio), CAMPO(B, AliqST, eVazio), CAMPO(B, AliqIPI, eVazio),
       CAMPO(B, AliqPIS, eVazio), CAMPO(B, AliqCofins, eVazio), CAMPO(B, BCICMS, eVazio), CAMPO(B, BCST, eVazio),
       CAMPO(B, BCIPI, eVazio), CAMPO(B, BCPIS, eVazio), CAMPO(B, VlrICMS, eVazio), CAMPO(B, VlrST, eVazio),
       CAMPO(B, VlrIPI, eVazio), CAMPO(B, VlrPIS, eVazio), CAMPO(B, VlrCofins, eVazio), CAMPO(B, CodNatBC, eVazio),
       CAMPO(B, CodNatRec, eVazio), CAMPO(B, CodNatNova, eVazio), CAMPO(B, AliqICMSNovaPro, eVazio),
       CAMPO(B, BaseISS, eVazio), CAMPO(B, AliqISS, eVazio), CAMPO(B, VlrISS, eVazio), CAMPO(B, IsentasISS, eVazio),
       CAMPO(B, OutrasISS, eVazio), CAMPO(B, PISCOFQTD, eVazio),
       // A base reduction set for one row must not be written into the next row's lines.
       CAMPO(B, REDBCICMS, eVazio),
       // Set by the plan manager only for a row whose tax group is ticked: one left from the previous
       // row would be written into this row's lines.
       CAMPO(B, BCCofins, eVazio), CAMPO(B, VALNTRIBST, eVazio), CAMPO(B, ICMSRETENT, eVazio),
       CAMPO(B, BICMSCONC, eVazio), CAMPO(B, ALIQICMSCONC, eVazio), CAMPO(B, VLRICMSCONC, eVazio),
       CAMPO(B, AliqFCPOP, eVazio), CAMPO(B, BCFCPOP, eVazio), CAMPO(B, VlrFCPOP, eVazio),
       CAMPO(B, BCFCPRETIDO, eVazio), CAMPO(B, ALIQFCPRETIDO, eVazio), CAMPO(B, FCPRETIDO, eVazio),
       CAMPO(B, BCICMSSTRet, eVazio), CAMPO(B, AliqICMSSTRet, eVazio), CAMPO(B, VlrICMSSTRet, eVazio),
       CAMPO(B, BCICMSEfetivo, eVazio), CAMPO(B, AliqICMSEfetivo, eVazio), CAMPO(B, VlrICMSEfetivo, eVazio),
       CAMPO(B, BCICMSMonofasico, eVazio), CAMPO(B, AliqICMSMonofasico, eVazio),
       CAMPO(B, VlrICMSMonofasico, eVazio), CAMPO(B, WhereSql, eMantido)},
      [](B& b) { b.Inicializa(); });
  EXPECT_EQ(w->FChaveTroca, 0);
  EXPECT_TRUE(w->FTableName.empty());
  EXPECT_FALSE(w->FZerarVlrProd);
  EXPECT_FALSE(w->FZerarIMPSP);
  EXPECT_EQ(w->FPrimeiroIndex, 0);
  ASSERT_TRUE(w->FUpdateFinal);
  EXPECT_EQ(w->FUpdateFinal->Count(), 0);
  EXPECT_EQ(w->Sessao, 31);
}

// ---- item lines

// Every per-row expression and the payment condition start empty at the next row (a row without the
// FCP box must not write the previous row's FCP); the extra WHERE text and the ISS and withheld
// actions stay.
TEST_F(DadosScript, ItemLinesRowResetClearsEveryRowExpression) {
  using B = TDadosScriptItemLancamento;
  auto* w = B::CreateMgr(FPlano, 15, tltEntradas);
  w->SetChaveTroca(5);
  w->FTableName = "OKA_EMP_TMOVENTITENS";
  w->SetCodNat("6102");
  w->SetCondPgto(2);
  w->SetAlterarSomenteNatureza(true);
  w->FZerarVlrContab = true;
  w->SetZerarIMPSP(true);
  for (auto* a : {&w->FAcaoVlrICMS, &w->FAcaoVlrST, &w->FAcaoVlrIPI, &w->FAcaoVlrPIS, &w->FAcaoVlrCofins,
                  &w->FAcaoVlrISS, &w->FAcaoVlrRETIRRF})
    *a = taoZerar;
  ConfereReinicio<B>(
      *w,
      {CAMPO(B, CodCSTICMS, eVazio), CAMPO(B, AliqICMS, eVazio), CAMPO(B, AliqST, eVazio), CAMPO(B, BaseICMS, eVazio),
       CAMPO(B, BaseST, eVazio), CAMPO(B, BaseIPI, eVazio), CAMPO(B, VlrICMS, eVazio), CAMPO(B, VlrST, eVazio),
       CAMPO(B, VlrIPI, eVazio), CAMPO(B, VlrPIS, eVazio), CAMPO(B, VlrCofins, eVazio),
       CAMPO(B, AliqICMSNovaItem, eVazio),
       CAMPO(B, VlrISS, eVazio), CAMPO(B, AliqISS, eVazio), CAMPO(B, BaseISS, eVazio),
       CAMPO(B, IsentasISS, eVazio), CAMPO(B, OutrasISS, eVazio), CAMPO(B, VlrFCPOP, eVazio),
       CAMPO(B, BICMSCONC, eVazio), CAMPO(B, ALIQICMSCONC, eVazio), CAMPO(B, VLRICMSCONC, eVazio),
       CAMPO(B, VALNTRIBST, eVazio), CAMPO(B, ICMSRETENT, eVazio), CAMPO(B, RedBaseICMS, eVazio),
       CAMPO(B, WhereSql, eMantido)},
      [](B& b) { b.InicializaVariaveis(); });
  EXPECT_EQ(w->FChaveTroca, 0);
  EXPECT_TRUE(w->FTableName.empty());
  EXPECT_TRUE(w->FCodNat.empty());
  EXPECT_FALSE(w->FAlterarSomenteNatureza || w->FZerarVlrContab || w->FZerarIMPSP);
  for (auto a : {w->FAcaoVlrICMS, w->FAcaoVlrST, w->FAcaoVlrIPI, w->FAcaoVlrPIS, w->FAcaoVlrCofins})
    EXPECT_EQ(a, taoNenhum);
  EXPECT_EQ(w->FAcaoVlrISS, taoZerar);
  EXPECT_EQ(w->FAcaoVlrRETIRRF, taoZerar);
  EXPECT_EQ(w->FCondPgto, 0);
  EXPECT_EQ(w->FCodEmp, 15);
}

// The data-access builders run their initialisation when created; what the plan manager hands
// them afterwards (company, kind) must survive it, for each company and kind.
TEST_F(DadosScript, ItemLinesBuilderKeepsCompanyAndKindWithTheStatusManagerOfTheKind) {
  struct TCaso {
    int Empresa;
    TTipoLancTroca Tipo;
    const char* Status;
  };
  const TCaso cCasos[] = {
      {15, tltEntradas, "TOKA_EMP_TMOVENTSTATUSSMGR"},
      {22, tltSaidas, "TOKA_EMP_TMOVSAISTATUSMGR"},
      {22, tltServicos, "TOKA_EMP_TMOVSERSTATUSMGR"},
      {15, tltAmbos, "TOKA_EMP_TMOVSAISTATUSMGR"},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Status);
    auto* w = TDadosScriptItemLancamento::CreateMgr(FPlano, c.Empresa, c.Tipo);
    EXPECT_EQ(w->Owner(), FPlano);
    EXPECT_EQ(w->FCodEmp, c.Empresa);
    EXPECT_EQ(w->FTipoLan, c.Tipo);
    ASSERT_NE(w->FStatus, nullptr);
    EXPECT_EQ(w->FStatus->ClassName(), c.Status);
    EXPECT_EQ(w->FStatus->Owner(), w);
    ASSERT_TRUE(w->FFiltro);
    EXPECT_FALSE(w->FFiltro->PossuiFiltro());
    EXPECT_EQ(w->FSLSql, nullptr);
    EXPECT_EQ(w->FDAOEmpresaSQL, nullptr);
    for (auto a : {w->FAcaoVlrPIS, w->FAcaoVlrRETISS}) EXPECT_EQ(a, taoNenhum);
  }
}

// ---- Redução Z

// A row's payment condition, effective and monophasic ICMS are its own: the reset clears them too.
TEST_F(DadosScript, RedZResetsClearTheRowExpressionsOfEachProfileAndKeepIss) {
  using P = TDadosScriptRedZPadrao;
  const std::vector<TCampo<P>> cBase = {
      CAMPO(P, AliqICMS, eVazio), CAMPO(P, AliqPIS, eVazio), CAMPO(P, AliqCofins, eVazio),
      CAMPO(P, VlrPIS, eVazio), CAMPO(P, VlrCofins, eVazio), CAMPO(P, VlrICMS, eVazio),
      CAMPO(P, Vl_BC_PIS, eVazio), CAMPO(P, Vl_BC_Cofins, eVazio), CAMPO(P, Vl_BC_ICMS, eVazio),
      CAMPO(P, CodCSTICMS, eVazio), CAMPO(P, CodCSTPIS, eVazio), CAMPO(P, CodCSTCOF, eVazio),
      CAMPO(P, CodNatRec, eVazio), CAMPO(P, AliqICMSVARCFOP, eVazio),
      CAMPO(P, Vl_BC_PIS_ISS, eMantido), CAMPO(P, Vl_BC_Cofins_ISS, eMantido), CAMPO(P, VlrPIS_ISS, eMantido),
      CAMPO(P, VlrCofins_ISS, eMantido), CAMPO(P, ICMSEfetivo, eVazio), CAMPO(P, ICMSMonofasico, eVazio),
      CAMPO(P, WhereSql, eMantido),
  };
  struct TCaso {
    const char* Classe;
    std::function<P*(TComponent*)> Cria;
    // The profile's own expressions and what the reset leaves in them.
    std::function<void(P&, const char*)> Preenche;
    std::function<void(P&)> Confere;
  };
  const TCaso cCasos[] = {
      {"TDadosScriptRedZVarCFOP", [](TComponent* o) { return TDadosScriptRedZVarCFOP::CreateMgr(o, 15); },
       [](P& p, const char*) { static_cast<TDadosScriptRedZVarCFOP&>(p).SetPossuiCCAuto(true); },
       [](P& p) { EXPECT_TRUE(static_cast<TDadosScriptRedZVarCFOP&>(p).FPossuiCCAuto); }},
      {"TDadosScriptRedZPerfilA", [](TComponent* o) { return TDadosScriptRedZPerfilA::CreateMgr(o, 22); },
       [](P& p, const char* t) { static_cast<TDadosScriptRedZPerfilA&>(p).SetAliqICMSNova470(TTextoSQL("item.bdaliqicms")); (void)t; },
       [](P& p) { EXPECT_TRUE(static_cast<TDadosScriptRedZPerfilA&>(p).FAliqICMSNova470.Vazio()); }},
      {"TDadosScriptRedZPerfilB", [](TComponent* o) { return TDadosScriptRedZPerfilB::CreateMgr(o, 22); },
       [](P& p, const char*) {
         auto& b = static_cast<TDadosScriptRedZPerfilB&>(p);
         b.SetAliqICMSVARALIQ(TTextoSQL("c425.bdaliqicms"));
         b.SetAliqICMSC490(TTextoSQL("18"));
         b.FAplicouChaveAliq = true;
       },
       [](P& p) {
         auto& b = static_cast<TDadosScriptRedZPerfilB&>(p);
         EXPECT_TRUE(b.FAliqICMSVARALIQ.Vazio());
         EXPECT_TRUE(b.FAliqICMSC490.Vazio());
         // Each item-total update clears its own flag; the reset does not.
         EXPECT_TRUE(b.FAplicouChaveAliq);
       }},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Classe);
    P* w = c.Cria(FPlano);
    EXPECT_EQ(w->ClassName(), c.Classe);
    w->SetChaveTroca(4);
    w->SetCodNat("5929");
    w->SetCondPgto(3);
    w->SetGERAC490(true);
    c.Preenche(*w, c.Classe);
    ConfereReinicio<P>(*w, cBase, [](P& p) { p.InicializaVariavies(); });
    c.Confere(*w);
    EXPECT_EQ(w->FChaveTroca, 0);
    EXPECT_TRUE(w->FCodNat.empty());
    EXPECT_EQ(w->FCondPgto, -1);
    EXPECT_TRUE(w->FGERAC490);
  }
}

TEST_F(DadosScript, RedZBuildersKeepTheirCompanyWithTheReadingStatusManager) {
  for (int wEmpresa : {15, 22}) {
    TDadosScriptRedZPadrao* wBuilders[] = {TDadosScriptRedZPerfilA::CreateMgr(FPlano, wEmpresa),
                                           TDadosScriptRedZPerfilB::CreateMgr(FPlano, wEmpresa),
                                           TDadosScriptRedZVarCFOP::CreateMgr(FPlano, wEmpresa)};
    for (TDadosScriptRedZPadrao* w : wBuilders) {
      SCOPED_TRACE(std::string(w->ClassName()) + " " + std::to_string(wEmpresa));
      EXPECT_EQ(w->FCodEmp, wEmpresa);
      ASSERT_NE(w->FStatus, nullptr);
      EXPECT_EQ(w->FStatus->ClassName(), "TOKA_EMP_TREDZSTATUSMGR");
      EXPECT_EQ(w->FStatus->Owner(), w);
      EXPECT_EQ(w->FCondPgto, -1);
      EXPECT_FALSE(w->FGERAC490);
      EXPECT_TRUE(w->FoiCriadoProcessoRecontabiliza());
      EXPECT_EQ(w->GetDescricaoClasseRecontabiliza(), "Plano de troca da escrita fiscal");
    }
  }
}

// ---- headers, withholdings, M220/M620

TEST_F(DadosScript, HeaderResetKeepsTheConditionUnchangedAndClearsSeriesNatureAndRate) {
  using B = TDadosScriptLancamento;
  auto* w = new B(FPlano);
  EXPECT_EQ(w->FCondPgto, -1);
  w->SetChaveTroca(8);
  w->FTableName = "OKA_EMP_TMOVSAI";
  w->SetSerie("A1");
  w->SetCondPgto(0);
  w->SetCodNatTroca("5102");
  w->SetZerarVlrNota(true);
  w->SetCodConfICMSSped(2);
  w->FAplicouChave = true;
  ConfereReinicio<B>(*w, {CAMPO(B, AliqICMSNovaNota, eVazio), CAMPO(B, WhereSql, eMantido)},
                     [](B& b) { b.Inicializa(); });
  EXPECT_EQ(w->FChaveTroca, 0);
  EXPECT_TRUE(w->FTableName.empty() && w->FSerie.empty() && w->FCodNatTroca.empty());
  // -1 keeps every header's condition; 0 would change it.
  EXPECT_EQ(w->FCondPgto, -1);
  EXPECT_FALSE(w->FZerarVlrNota);
  EXPECT_EQ(w->FCodConfICMSSped, 2);
}

TEST_F(DadosScript, WithholdingResetKeepsTheWithholdingInputsWhateverTheFlag) {
  using B = TDadosScriptRetencaoSer;
  auto* w = new B(FPlano);
  ASSERT_NE(w->Filtro(), nullptr);
  EXPECT_EQ(w->FPrimeiroIndex, 0);
  const std::vector<TCampo<B>> cRetencoes = {
      CAMPO(B, VALORPISRET, eMantido), CAMPO(B, VALORCOFRET, eMantido), CAMPO(B, VALORCSLLRET, eMantido),
      CAMPO(B, VALORIRRFRET, eMantido), CAMPO(B, VALORISSRET, eMantido), CAMPO(B, VALORINSSRET, eMantido),
      CAMPO(B, VALORBASEINSSRET, eMantido), CAMPO(B, VLRREDINSS, eMantido), CAMPO(B, CODRECPIS, eMantido),
      CAMPO(B, CODRECCOFINS, eMantido), CAMPO(B, CODRECCSLL, eMantido), CAMPO(B, CODRECIRRF, eMantido),
      CAMPO(B, CODRECISS, eMantido), CAMPO(B, CODRECINSS, eMantido), CAMPO(B, CODNATRENDPIS, eMantido),
      CAMPO(B, CODNATRENDCOFINS, eMantido), CAMPO(B, CODNATRENDCSLL, eMantido), CAMPO(B, CODNATRENDIRRF, eMantido),
      CAMPO(B, ALIQIRRFRET, eMantido), CAMPO(B, BCIRRFRET, eMantido), CAMPO(B, TIPONATREC, eMantido),
      CAMPO(B, CODIND_NAT_RET, eMantido), CAMPO(B, WhereSql, eMantido),
  };
  for (bool wInsert : {true, false}) {
    SCOPED_TRACE(wInsert ? "insert" : "update");
    w->FChaveTroca = 6;
    w->FTableName = "OKA_EMP_TMOVSERRET";
    w->SetCNO("12.345.67890/12");
    w->SetINDICADORAOBRA("1");
    w->SetTIPOSERV("100000001");
    ConfereReinicio<B>(*w, cRetencoes, [&](B& b) { b.Inicializa(wInsert); });
    EXPECT_EQ(w->FChaveTroca, 0);
    EXPECT_TRUE(w->FTableName.empty());
    EXPECT_EQ(w->FCNO, "12.345.67890/12");
    EXPECT_EQ(w->FINDICADORAOBRA, "1");
    EXPECT_EQ(w->FTIPOSERV, "100000001");
    EXPECT_TRUE(w->PossuiCodNat());
  }
  w->FCODNATRENDPIS = w->FCODNATRENDCOFINS = w->FCODNATRENDCSLL = TTextoSQL();
  EXPECT_TRUE(w->PossuiCodNat());
  w->FCODNATRENDIRRF = TTextoSQL();
  EXPECT_FALSE(w->PossuiCodNat());
}

TEST_F(DadosScript, M220620ResetClearsTableAndKeyOnly) {
  auto* w = new TDadosScriptM220620(FPlano);
  w->FTableName = "TMP_OKA_EMP_TAJU220620_TEMP";
  w->SetChaveTroca(12);
  w->FCODNAT = "1202";
  w->SetWhereSql(TTextoSQL("where lanfil.bdcodemp = 1"));
  w->Inicializa(true);
  EXPECT_TRUE(w->FTableName.empty());
  EXPECT_EQ(w->FChaveTroca, 0);
  EXPECT_EQ(w->FCODNAT, "1202");
  EXPECT_EQ(w->FWhereSql.Texto(), "where lanfil.bdcodemp = 1");
}

// ---- Simples Nacional bases

TEST_F(DadosScript, SimplesNacionalBuilderOpensTheConfigurationsOfTheCompanyPlan) {
  // Company 1 names plan 2; company 2 names none and takes plan 1. Both trade goods (activity 1).
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDCOMERCIO, BDCODPLANOCONFSN) "
      "VALUES (1, 'A', 100, 1, 'TRUE', 2)");
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDCOMERCIO) VALUES (2, 'B', 100, 1, 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TPLANOCONFSN (BDCODPLANOCONFSN, BDDESCPLANO) VALUES (2, 'Plano 2')");
  for (int n : {5102, 5405}) SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT) VALUES (" + std::to_string(n) + ")");
  SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
      "BDPREPONDERANTE) VALUES (1, 5102, 1, 1, 1, 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
      "BDPREPONDERANTE) VALUES (2, 5405, 1, 2, 3, 'TRUE')");
  struct TCaso {
    int Empresa;
    int Natureza;
  };
  for (const TCaso& c : {TCaso{1, 5405}, TCaso{2, 5102}}) {
    SCOPED_TRACE(c.Empresa);
    TDAOFactory* wEmpresa = AbreEmpresaSN(FPlano, c.Empresa, 202401);
    auto* w = new TDadosScriptSimplesNacional(FPlano, wEmpresa);
    EXPECT_EQ(w->FDAOEmpresaSQL, wEmpresa);
    ASSERT_NE(w->FDAONATOPCONFSN, nullptr);
    EXPECT_EQ(w->FDAONATOPCONFSN->Owner(), w);
    ASSERT_EQ(w->FDAONATOPCONFSN->RecordCount(), 1);
    EXPECT_EQ(w->FDAONATOPCONFSN->CampoInteiro("BDCODNAT"), c.Natureza);
    w->SetCodNat("5102");
    w->SetChaveTroca(2);
    w->SetAcaoItemLanc(true);
    w->FCodBaseSN = 1;
    w->FCodAtivSimpNac = 1;
    w->FCodConfSN = 1;
    w->Inicializa();
    EXPECT_TRUE(w->FCodNat.empty());
    EXPECT_EQ(w->FChaveTroca, 0);
    EXPECT_FALSE(w->FAcaoItemLanc);
    EXPECT_EQ(w->FCodBaseSN + w->FCodAtivSimpNac + w->FCodConfSN, 0);
  }
}

// ---- ownership

// Records the components whose end it is told of (by address: by then a component answers only
// its base class name).
class TRegistroLiberacao : public TComponent {
public:
  using TComponent::TComponent;
  std::set<const void*> FLiberados;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override {
    if (prOperation == opRemove) FLiberados.insert(prComponent);
    TComponent::Notification(prComponent, prOperation);
  }
};

TEST_F(DadosScript, ThePlanManagerFreesEveryBuilderItOwns) {
  const std::vector<std::function<TComponent*(TComponent*)>> cCria = {
      [](TComponent* o) { return new TDadosScriptSped(o); },
      [](TComponent* o) { return new TDadosScriptRetencaoSer(o); },
      [](TComponent* o) { return new TDadosScriptF500(o); },
      [](TComponent* o) { return new TDadosScriptLancProduto(o); },
      [](TComponent* o) { return new TDadosScriptLancamento(o); },
      [](TComponent* o) { return new TDadosScriptM220620(o); },
      [](TComponent* o) { return new TDadosScriptSimplesNacional(o, nullptr); },
      [](TComponent* o) { return TDadosScriptItemLancamento::CreateMgr(o, 15, tltSaidas); },
      [](TComponent* o) { return TDadosScriptRedZPerfilA::CreateMgr(o, 15); },
      [](TComponent* o) { return TDadosScriptRedZPerfilB::CreateMgr(o, 15); },
      [](TComponent* o) { return TDadosScriptRedZVarCFOP::CreateMgr(o, 15); },
  };
  TRegistroLiberacao wRegistro(nullptr);
  std::set<const void*> wCriados;
  auto Observa = [&](TComponent* w) {
    w->FreeNotification(&wRegistro);
    wCriados.insert(w);
  };
  for (const auto& f : cCria) {
    TComponent* w = f(FPlano);
    EXPECT_EQ(w->Owner(), FPlano) << w->ClassName();
    Observa(w);
  }
  // What the data-access builders create for themselves goes with them: the status managers and
  // a Simples Nacional builder made on need.
  auto* wItens = TDadosScriptItemLancamento::CreateMgr(FPlano, 22, tltEntradas);
  wItens->FDadosScriptSimplesNacional = new TDadosScriptSimplesNacional(wItens, nullptr);
  Observa(wItens->FDadosScriptSimplesNacional);
  Observa(wItens->FStatus);
  Observa(wItens->FDadosScriptSimplesNacional->FDAONATOPCONFSN);
  auto* wRedZ = TDadosScriptRedZPerfilB::CreateMgr(FPlano, 22);
  Observa(wRedZ->FStatus);

  delete FPlano;
  FPlano = nullptr;
  EXPECT_EQ(wRegistro.FLiberados, wCriados);
}

#undef CAMPO

}  // namespace DadosScriptTest
}  // namespace escrita
