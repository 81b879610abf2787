// The SPED ICMS worksheets on copies of the template database: the configuration's formulas by quadro
// type, the values of the main worksheet, the per-state ICMS-ST and DIFAL worksheet (state lists,
// removal of zeroed states, the DIFAL formulas and credits by reference), the sub-assessment 1920
// worksheet with the rows it generates (balance adjustments, E220 transfers, 1926 obligations, the
// 1900 plans on the period's documents), a second run of each, and the E316/E250 generators.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE311DBMGR.h"
#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"
#include "assessment/subassessment/uOKA_BASE_TPLACONF1900DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPED1920DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERREGDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDSTUFDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1921DBMGR.h"
#include "assessment/subassessment/uOKA_INT_TSPEDICMSCONF1900DBMGR.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace PlanilhasSpedICMSTest_ {

constexpr int cEmp = 901;   // in SP (state 26)
constexpr int cEmp2 = 902;  // in SP too
constexpr int cConf = 1;    // SPED ICMS configuration
constexpr int cSP = 26, cRS = 23, cPR = 18, cMG = 11;

// The values the formulas give: VALORUF('name') per state evaluated, VALORSUB('name') per
// sub-assessment; AJUSTES1921() sums the 1921 adjustments of the company, reference and
// sub-assessment being evaluated, as stored.
std::map<std::tuple<std::string, int>, double>& Valores() {
  static std::map<std::tuple<std::string, int>, double> w;
  return w;
}

double Valor(const std::vector<Variant>& a, int prChave) {
  const auto it = Valores().find({a.empty() ? "" : a[0].AsString(), prChave});
  return it == Valores().end() ? 0.0 : it->second;
}

class PlanilhasSpedICMS : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst = std::make_unique<TInstalaRespondedor>(FResp);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  double Numero(const std::string& s) {
    const Variant v = FBanco.Conexao().ValorSQL(s);
    return v.IsNull() ? 0.0 : v.AsFloat();
  }

  static void SetUpTestSuite() {
    TRegistroFuncoesFormula::Registra("VALORUF", [](const std::vector<Variant>& a, const TContextoFormula& c) {
      return Variant(Valor(a, c.Parser ? c.Parser->GetCodUF() : 0));
    });
    TRegistroFuncoesFormula::Registra("VALORSUB", [](const std::vector<Variant>& a, const TContextoFormula& c) {
      return Variant(Valor(a, c.Parser ? c.Parser->GetCodSubApuracao() : 0));
    });
    TRegistroFuncoesFormula::Registra("AJUSTES1921", [](const std::vector<Variant>&, const TContextoFormula& c) {
      TTextoSQL w("select coalesce(sum(BDVALOR), 0) from OKA_EMP_TMOVAJU1921 where BDCODEMP = ");
      w << c.Empresa << " and BDREFERENCIA = " << std::stoi(c.Referencia)
        << " and BDCODSUBAPU = " << (c.Parser ? c.Parser->GetCodSubApuracao() : 0);
      return Variant(TConexaoBanco::Atual().ValorSQL(w.Texto()).AsFloat());
    });
  }
  static void TearDownTestSuite() {
    TRegistroFuncoesFormula::Remove("VALORUF");
    TRegistroFuncoesFormula::Remove("VALORSUB");
    TRegistroFuncoesFormula::Remove("AJUSTES1921");
  }

  void SetUp() override {
    Valores().clear();
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (1, 'Campinas', 26)");
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (2, 'Curitiba', 18)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) values (901, 'Loja', 26, 1)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) values (902, 'Filial', 26, 1)");
    // Quadros: 3 ST per state (15), 5 DIFAL up to 201612 (89), 6 DIFAL from 201701 (90), 7 the 1920 (144).
    Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCODTIPO) values (3, 'ST', 15)");
    Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCODTIPO) values (5, 'DIFAL', 89)");
    Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCODTIPO) values (6, 'DIFAL', 90)");
    Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCODTIPO) values (7, '1920', 144)");
    auto* H = TOKA_BASE_TCONFICMSSPEDMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->SetCODCONFICMSSPED(cConf);
    H->SetDESCICMSSPED("SPED ICMS");
    H->FN("BDCODRECEITAE250").SetAsInteger(1);
    H->Post();
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (1, 'ICMS-ST', '100048', 26)");
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (2, 'FCP SP', '100137', 26)");
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (3, 'FCP PR', '100137', 18)");
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (4, 'DIFAL PR', '100110', 18)");
    auto* F = TOKA_BASE_TCONFICMSSPEDFORMMGR::CreateMGR(FDono.get(), true);
    auto wFormula = [&](int prQuadro, int prCampo, const std::string& prFormula, bool prInativo = false,
                        int prIni = 0, int prFim = 0) {
      F->Append();
      F->SetCODCONFICMSSPED(cConf);
      F->SetCODQICMSSPED(prQuadro);
      F->SetNUMCAMPOICMSSPED(prCampo);
      F->SetNUMITEM(prCampo);
      F->SetFORMULAICMSSPED(prFormula);
      F->SetCAMPOINATIVO(prInativo ? "TRUE" : "FALSE");
      if (prIni) F->SetINIVALIDADE(prIni);
      if (prFim) F->SetFIMVALIDADE(prFim);
      F->Post();
    };
    wFormula(3, 2, "VALORUF('st2')");
    wFormula(3, 11, "VALORUF('st11')");
    wFormula(3, 12, "VALORUF('st12')");
    wFormula(3, 13, "VALORUF('st13')", true);            // inactive
    wFormula(3, 14, "VALORUF('st14')", false, 0, 201512);  // no longer valid
    wFormula(5, 11, "VALORUF('d11')");
    wFormula(6, 8, "VALORUF('d8')");
    wFormula(6, 18, "VALORUF('d18')");
    wFormula(6, 9, "VALORUF('d9')");
    wFormula(7, 10, "VALORSUB('f10') - AJUSTES1921() / 2");
    wFormula(7, 11, "VALORSUB('f11')");
  }

  // Runs the per-state worksheet for the company and reference as the engine's completion does.
  void RodaUF(int prEmp, int prRef, bool prValidacao = false) {
    TParserFormulaKVT* P = new TParserYK(FDono.get());
    auto* U = TOKA_EMP_TICMSSPEDSTUFMGR::CreateMgr(FDono.get(), true);
    U->SetCarregaFormulasCompletaCalculo(P, cConf, true, prRef);
    U->CalculaCompletaCalculo(P, cConf, prEmp, prRef, taMensal, EncodeDate(prRef / 100, prRef % 100, 1),
                              EncodeDate(prRef / 100, prRef % 100, DaysInAMonth(prRef / 100, prRef % 100)), "",
                              prValidacao);
  }
  double UF(int prRef, int prUF, int prQuadro, int prCampo, int prEmp = cEmp) {
    TTextoSQL w("select BDVALOR from OKA_EMP_TICMSSPEDSTUF where BDCODEMP = ");
    w << prEmp << " and BDCODPERIODO = 7 and BDREFERENCIA = " << prRef << " and BDCODUF = " << prUF
      << " and BDCODQICMSSPED = " << prQuadro << " and BDNUMCAMPO = " << prCampo;
    const Variant v = FBanco.Conexao().ValorSQL(w.Texto());
    return v.IsNull() ? -999 : v.AsFloat();
  }
  int64_t LinhasUF(int prRef, int prUF, int prEmp = cEmp) {
    TTextoSQL w("select count(*) from OKA_EMP_TICMSSPEDSTUF where BDCODEMP = ");
    w << prEmp << " and BDREFERENCIA = " << prRef << " and BDCODUF = " << prUF;
    return Inteiro(w.Texto());
  }
};

// ---- configuration and the main worksheet's values ---------------------------------------------------

TEST_F(PlanilhasSpedICMS, FormulasPorTipoSemInativasEForaDaValidade) {
  auto wCampos = [&](int prTipo, int prRef) {
    auto w = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
    w->CommandText(SQLFormulasICMSSPEDPorTipo(cConf, prTipo, prRef), eaOpen);
    std::vector<int> r;
    for (; !w->Eof(); w->Next()) r.push_back(w->CampoInteiro("BDNUMCAMPOICMSSPED"));
    return r;
  };
  EXPECT_EQ(wCampos(15, 202401), (std::vector<int>{2, 11, 12}));  // 13 inactive, 14 ended in 201512
  EXPECT_EQ(wCampos(15, 201511), (std::vector<int>{2, 11, 12, 14}));
  EXPECT_EQ(wCampos(90, 202401), (std::vector<int>{8, 9, 18}));         // in field order
  EXPECT_EQ(wCampos(144, 0), (std::vector<int>{10, 11}));
  // The formula consultation with a condition on its columns, and the header's revenue descriptions.
  auto* F = TOKA_BASE_TCONFICMSSPEDFORMMGR::CreateMGR(FDono.get(), false);
  F->getConsultaConfICMSSPEDForm(TTextoSQL(" BDCAMPOINATIVO = 'TRUE'"));
  ASSERT_EQ(F->RecordCount(), 1);
  EXPECT_EQ(F->CampoInteiro("BDNUMCAMPOICMSSPED"), 13);
  EXPECT_EQ(F->GetTelaConsultaTreeviewFormula(), "TfrConsultaTreeviewFormulaGias");
  auto* H = TOKA_BASE_TCONFICMSSPEDMGR::CreateMgr(FDono.get(), false);
  H->getConsultaConfICMSSPED();
  ASSERT_EQ(H->RecordCount(), 1);
  EXPECT_EQ(H->CampoTexto("BDDESCRECEITAE250"), "ICMS-ST");
}

TEST_F(PlanilhasSpedICMS, GravarRegDuasVezesDeixaUmaLinhaComOSegundoValor) {
  auto wFormulas = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  wFormulas->CommandText(SQLFormulasICMSSPEDPorTipo(cConf, 15, 202401), eaOpen);
  wFormulas->Next();  // field 11 of quadro 3
  auto* G = TOKA_EMP_TICMSSPEDGERREGMGR::CreateMgr(FDono.get(), true);
  G->GravarReg(cEmp, 202401, 10.5, *wFormulas, 7);
  G->GravarReg(cEmp, 202401, 20.25, *wFormulas, 7);
  // Another manager finds the stored row and edits it too.
  auto* G2 = TOKA_EMP_TICMSSPEDGERREGMGR::CreateMgr(FDono.get(), true);
  G2->GravarReg(cEmp, 202401, 30.125, *wFormulas, 7);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TICMSSPEDGERREG"), 1);
  EXPECT_DOUBLE_EQ(Numero("select BDVALOR from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 901 and BDCODPERIODO = 7 "
                          "and BDREFERENCIA = 202401 and BDNUMCAMPO = 11 and BDCODQICMSSPED = 3"),
                   30.125);
}

// ---- per-state ICMS-ST and DIFAL ----------------------------------------------------------------------

TEST_F(PlanilhasSpedICMS, EstadosDaEmpresaSemValorPositivoSaemSalvoNaValidacao) {
  // RS: an ST registration; PR: an ST balance; MG: an E220 adjustment of the month.
  Exec("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDDIAVCTO, BDCLASSEVENC) values (901, 23, 9, 1)");
  Exec("insert into OKA_EMP_TSALDOST (BDCODEMP, BDREFERENCIA, BDCODUF, BDVALOR) values (901, 202401, 18, 5)");
  auto* E220 = TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(FDono.get(), true);
  E220->Append();
  E220->SetCODEMP(cEmp);
  E220->SetORDEME111220(E220->GetOrdemAjusteICMSSTE220_Integracao(cEmp, 1));
  E220->SetREFERENCIA(202401);
  E220->FN("BDCODUF").SetAsInteger(cMG);
  E220->SetVLRAJU(1);
  E220->Post();
  Valores()[{"st11", cRS}] = 40;
  Valores()[{"st12", cPR}] = -3;  // negative only: zeroed
  Valores()[{"st13", cRS}] = 99;  // inactive: never evaluated
  Valores()[{"d8", cSP}] = 0;     // own state in DIFAL: a zero keeps it
  Valores()[{"d8", cRS}] = 0;     // another state with zeros: removed

  RodaUF(cEmp, 202401, true);
  // A validation keeps every state evaluated: SP, RS, PR, MG in ST; SP and RS in DIFAL.
  EXPECT_EQ(LinhasUF(202401, cSP), 3 + 3);
  EXPECT_EQ(LinhasUF(202401, cRS), 3 + 3);
  EXPECT_EQ(LinhasUF(202401, cPR), 3);
  EXPECT_EQ(LinhasUF(202401, cMG), 3);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TICMSSPEDSTUF where BDNUMCAMPO = 13"), 0);

  RodaUF(cEmp, 202401);
  // SP: its ST rows were all zero and go; its DIFAL rows stay (own state, zero values).
  EXPECT_EQ(UF(202401, cSP, 3, 11), -999);
  EXPECT_DOUBLE_EQ(UF(202401, cSP, 6, 8), 0);
  // RS keeps its ST rows (field 11 = 40), loses its zero DIFAL rows; PR and MG go.
  EXPECT_DOUBLE_EQ(UF(202401, cRS, 3, 11), 40);
  EXPECT_EQ(UF(202401, cRS, 6, 8), -999);
  EXPECT_EQ(LinhasUF(202401, cPR), 0);
  EXPECT_EQ(LinhasUF(202401, cMG), 0);
  // A second run leaves one set.
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TICMSSPEDSTUF where BDCODEMP = 901"), 3 + 3);
}

TEST_F(PlanilhasSpedICMS, EmpresaSemMovimentoTemSeuEstadoNasDuasListas) {
  Valores()[{"st2", cSP}] = 1;
  // Only negative values in the own state's DIFAL: removed (a zero would have kept it).
  Valores()[{"d8", cSP}] = -1;
  Valores()[{"d9", cSP}] = -1;
  Valores()[{"d18", cSP}] = -1;
  RodaUF(cEmp2, 202401, true);
  EXPECT_DOUBLE_EQ(UF(202401, cSP, 3, 2, cEmp2), 1);
  EXPECT_DOUBLE_EQ(UF(202401, cSP, 6, 9, cEmp2), -1);
  RodaUF(cEmp2, 202401);
  EXPECT_DOUBLE_EQ(UF(202401, cSP, 3, 2, cEmp2), 1);
  EXPECT_EQ(LinhasUF(202401, cSP, cEmp2), 3);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TICMSSPEDSTUF where BDCODEMP = 901"), 0);
}

TEST_F(PlanilhasSpedICMS, DifalDe201701UsaTipo90EOCreditoDoCampo11DoQuadro5) {
  // December 2016: MG comes by an E311 adjustment; DIFAL with the type-89 formulas (field 11 of quadro 5).
  auto* E311 = TOKA_EMP_TAJUICMSSTE311MGR::CreateMgr(FDono.get(), true);
  E311->Append();
  E311->FN("BDCODEMP").SetAsInteger(cEmp);
  E311->FN("BDORDEME111220").SetAsInteger(E311->GetOrdemLancamentoE311(cEmp, 0));
  E311->FN("BDREFERENCIA").SetAsInteger(201612);
  E311->FN("BDCODUF").SetAsInteger(cMG);
  E311->Post();
  Valores()[{"d11", cMG}] = 7;
  Valores()[{"d8", cMG}] = 3;
  RodaUF(cEmp, 201612);
  EXPECT_DOUBLE_EQ(UF(201612, cMG, 5, 11), 7);
  EXPECT_EQ(UF(201612, cMG, 6, 8), -999);  // type-90 formulas are not evaluated before 201701
  // January 2017: MG is listed for the credit of 201612 alone, and evaluated with type 90.
  RodaUF(cEmp, 201701);
  EXPECT_DOUBLE_EQ(UF(201701, cMG, 6, 8), 3);
  EXPECT_EQ(UF(201701, cMG, 5, 11), -999);
  // February 2017 looks for fields 9 and 19 of quadro 6: MG has none, so it is no longer listed.
  RodaUF(cEmp, 201702, true);
  EXPECT_EQ(LinhasUF(201702, cMG), 0);
}

// ---- sub-assessment 1920 -------------------------------------------------------------------------------

class Planilha1920 : public PlanilhasSpedICMS {
protected:
  int FPlano = 0;

  void SetUp() override {
    PlanilhasSpedICMS::SetUp();
    Exec("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA) values (901, 10, 202301)");
    Exec("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) values (1, 26, "
         "'SP000001', 'a')");
    Exec("insert into OKA_BASE_TTABAJUICMSST (BDCODAJUICMSST, BDCODUF, BDCODAJUST, BDDESCAJU) values (7, 18, "
         "'PR10000', 'st')");
    auto* Pl = TOKA_BASE_TPLACONF1900MGR::CreateMgr(FDono.get(), true);
    FPlano = Pl->GetChaveServidor(0, 1);
    Pl->Append();
    Pl->SetCODPLANCONF1900(FPlano);
    Pl->SetDESCRICAO("Saldos");
    Pl->Post();
  }
  // A plan row through the plan-row manager; answers its key.
  int LinhaPlano(int prTipoMov, int prValor, int prCodAju, int prCodAjuST = 0, int prUF = 0, int prCST = -1) {
    auto* P = TOKA_BASE_TPLANOACOESCONF1900MGR::CreateMgr(FDono.get(), true);
    const int wChave = P->GetChaveServidor(0, FPlano, 1);
    P->Append();
    P->SetCODPLANCONF1900(FPlano);
    P->SetCHAVE(wChave);
    if (prCST >= 0) P->FN("BDCODCSTICMS").SetAsInteger(prCST);
    P->SetTIPOMOV(prTipoMov);
    P->SetVLRAJU(prValor);
    if (prCodAju) P->SetCODAJU(prCodAju);
    if (prCodAjuST) P->FN("BDCODAJUICMSST").SetAsInteger(prCodAjuST);
    if (prUF) P->FN("BDCODUF").SetAsInteger(prUF);
    P->FN("BDDESCCOMP").SetAsString("Saldo d'apuração");
    P->SetQTDFILTRO(0);
    P->Post();
    return wChave;
  }
  void Configuracao(int prSubApu, int prPlano, bool prGera1926) {
    auto* C = TOKA_INT_TSPEDICMSCONF1900MGR::CreateMgr(FDono.get(), true);
    C->Append();
    C->SetCODEMP(cEmp);
    C->SetCODIGO(10);
    C->SetORDEMCONF1900(C->GetChaveServidor(cEmp, 0, 1, 10));
    C->SetCODSUBAPU(prSubApu);
    C->FN("BDPLANCONF1900").SetAsInteger(prPlano);
    C->FN("BDGERAR_1926_AUTO").SetAsBoolean(prGera1926);
    C->FN("BDCODRECEITA").SetAsInteger(1);
    C->FN("BDCLASS_VCTO").SetAsInteger(2);
    C->FN("BDVENCE_EM").SetAsInteger(1);
    C->FN("BDDIA_VCTO").SetAsInteger(10);
    C->Post();
    C->CommitRetanning();
  }
  TInconsistencias_KVT* FLista = nullptr;
  void Roda(int prRef = 202401, bool prSaldos = true, bool prPlanoDocumentos = false) {
    TParserFormulaKVT* P = new TParserYK(FDono.get());
    auto* W = TOKA_EMP_TICMSSPED1920MGR::CreateMgr(FDono.get(), true);
    FLista = new TInconsistencias_KVT(FDono.get());
    W->SetInconsistencia(FLista);
    W->SetAplicarPlano1921Saldos(prSaldos);
    W->SetAplicarPlano1921(prPlanoDocumentos);
    W->SetCarregaFormulasCompletaCalculo(P, cConf, true, prRef);
    W->CalculaCompletaCalculo(P, cConf, cEmp, prRef, taMensal, EncodeDate(prRef / 100, prRef % 100, 1),
                              EncodeDate(prRef / 100, prRef % 100, DaysInAMonth(prRef / 100, prRef % 100)), "",
                              false);
  }
  double Campo(int prSubApu, int prCampo, int prRef = 202401) {
    TTextoSQL w("select BDVALOR from OKA_EMP_TICMSSPED1920 where BDCODEMP = 901 and BDCODPERIODO = 7 and "
                "BDREFERENCIA = ");
    w << prRef << " and BDCODSUBAPU = " << prSubApu << " and BDCODQICMSSPED = 7 and BDNUMCAMPO = " << prCampo;
    const Variant v = FBanco.Conexao().ValorSQL(w.Texto());
    return v.IsNull() ? -999 : v.AsFloat();
  }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (int i = 0; FLista && i < FLista->Count(); ++i) w.push_back(FLista->Items(i).FMensagem);
    return w;
  }
};

TEST_F(Planilha1920, SaldoDoCampo10Gera1921UmaVezRecalculaEGera1926DaSegundaPassagem) {
  LinhaPlano(2, 4, 1);  // balance 1920, value kind "ICMS a recuperar": a 1921 of code 1
  LinhaPlano(0, 0, 1);  // a document row: not a balance adjustment
  Configuracao(3, FPlano, true);
  Valores()[{"f10", 3}] = 100;
  for (int wVez = 0; wVez < 2; ++wVez) {
    Roda();
    // One 1921 of origin 141 with the first pass's value, linked to the assessment.
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921"), 1) << wVez;
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921 j join TOL_OKA_EMP_TMOVAJU1921 t on "
                      "(t.BDCODEMP = j.BDCODEMP and t.BDORDEM1921 = j.BDORDEM1921) where j.BDCODTIPO = 141 and "
                      "j.BDVALOR = 100 and j.BDCODSUBAPU = 3 and j.BDCODAJUICMS = 1 and t.BDCODPERIODO = 7 and "
                      "t.BDREFERENCIA = 202401 and j.BDDESCCOMP = 'Saldo d''apuração'"),
              1);
    // The second pass sees it: field 10 is 100 - 100 / 2; one set of rows.
    EXPECT_DOUBLE_EQ(Campo(3, 10), 50);
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TICMSSPED1920"), 2);
    // The obligation of the second pass only: obligation 1, process origin -1, due the 10th of the next month.
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1926"), 1);
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1926 o join TOL_OKA_EMP_TMOVAJU1926 t on "
                      "(t.BDCODEMP = o.BDCODEMP and t.BDCODSUBAPU = o.BDCODSUBAPU and t.BDORDEM1926 = o.BDORDEM1926) "
                      "where o.BDCODICMSREC = 1 and o.BDINDPROC = -1 and o.BDVALOR = 50 and o.BDCODTIPO = 141 and "
                      "o.BDCODREC = 1 and o.BDCLAVENC = 2 and o.BDDTVENCIMENTO = '2024-02-12'"),
              1);  // 10/02/2024 is a Saturday: the due-date rule moves it to the Monday
  }
}

TEST_F(Planilha1920, SaldoDoCampo11GeraE220NoEstadoDaLinha) {
  LinhaPlano(3, 5, 0, 7, cPR);
  Configuracao(4, FPlano, false);
  Valores()[{"f11", 4}] = 12.5;
  // A typed E220 of the month is never touched.
  auto* E220 = TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(FDono.get(), true);
  E220->Append();
  E220->SetCODEMP(cEmp);
  E220->SetORDEME111220(E220->GetOrdemAjusteICMSSTE220_Integracao(cEmp, 1));
  E220->SetREFERENCIA(202401);
  E220->FN("BDCODUF").SetAsInteger(cSP);
  E220->SetVLRAJU(1);
  E220->Post();
  Roda();
  Roda();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE220 e join TOL_OKA_EMP_TMOVAJUE220 t on "
                    "(t.BDCODEMP = e.BDCODEMP and t.BDORDEME111220 = e.BDORDEME111220) where e.BDCODUF = 18 and "
                    "e.BDCODAJUICMS = 7 and e.BDVLRAJU = 12.5 and e.BDCODTIPO = 141 and e.BDREFERENCIA = 202401"),
            1);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE220"), 2);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1926"), 0);
}

TEST_F(Planilha1920, SemPlanoOuSemLinhasDeSaldoNaoHaSegundaPassagem) {
  LinhaPlano(0, 0, 1);
  LinhaPlano(1, 4, 1);
  Configuracao(3, 0, false);      // no plan
  Configuracao(5, FPlano, true);  // a plan of document rows only
  Valores()[{"f10", 3}] = 10;
  Valores()[{"f10", 5}] = 20;
  Roda();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Empresa sem plano de ajustes para gerar automático o 1921!"});
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921"), 0);
  // Each sub-assessment has its own rows; only 5 asks for its obligation.
  EXPECT_DOUBLE_EQ(Campo(3, 10), 10);
  EXPECT_DOUBLE_EQ(Campo(5, 10), 20);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1926 where BDCODSUBAPU = 5 and BDVALOR = 20"), 1);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1926"), 1);
}

TEST_F(Planilha1920, ObrigacaoRecusadaPeloBancoInterrompeSemDeixarNada) {
  Configuracao(3, FPlano, true);
  Valores()[{"f10", 3}] = 100;
  Exec("create exception EX_TESTE_1926 'Obrigação recusada'");
  Exec("create trigger TBI_TESTE_1926 for OKA_EMP_TMOVAJU1926 before insert as begin exception EX_TESTE_1926; end");
  EXPECT_THROW(Roda(), Exception);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1926"), 0);
  EXPECT_EQ(Inteiro("select count(*) from TOL_OKA_EMP_TMOVAJU1926"), 0);
}

TEST_F(Planilha1920, PlanoNosDocumentosGeraUm1921PorLinhaDoPlanoComOrdensDoBloco) {
  // Exits of the month (headers) with their items stored through the item manager: CST 0, ICMS 10
  // and 15 for company 901; one of company 902 that never counts.
  for (auto [wEmp, wChave] : {std::pair{901, 1}, std::pair{901, 2}, std::pair{902, 3}})
    Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDREFLAN, BDCODCID, BDNUMDOCINI, BDDATAEMISSAO) values (" +
         std::to_string(wEmp) + ", " + std::to_string(wChave) + ", 202401, 1, '1', '2024-01-10')");
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true);
  for (auto [wEmp, wChave, wICMS] : {std::tuple{901, 1, 10}, std::tuple{901, 2, 15}, std::tuple{902, 3, 40}}) {
    I->Append();
    I->SetCODEMP(wEmp);
    I->SetCHAVE(wChave);
    I->SetORDEM(1);
    I->FN("BDCODCSTICMS").SetAsInteger(0);
    I->FN("BDVLRICMS").SetAsCurrency(Currency(wICMS));
    I->Post();
  }
  I->CommitRetanning();
  // Plan rows of exits with the effective ICMS: one without filters; one of CST 60 that reaches CST 0
  // through a linked pair; one of CST 60 alone (nothing); one of the presumed ICMS (no value in the items).
  LinhaPlano(1, 0, 1);
  const int wComPar = LinhaPlano(1, 0, 1, 0, 0, 60);
  LinhaPlano(1, 0, 1, 0, 0, 60);
  LinhaPlano(1, 1, 1);
  auto* V = TOKA_BASE_TVINCCODPLANO1900MGR::CreateMgr(FDono.get(), true);
  V->Append();
  V->SetCHAVE(wComPar);
  V->SetCODPLANCONF1900(FPlano);
  V->SetORDEM(1);
  V->SetCODCSTICMS(0);
  V->Post();
  Configuracao(3, FPlano, false);
  for (int wVez = 0; wVez < 2; ++wVez) {
    Roda(202401, false, true);
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921 j join TOL_OKA_EMP_TMOVAJU1921 t on "
                      "(t.BDCODEMP = j.BDCODEMP and t.BDORDEM1921 = j.BDORDEM1921) where j.BDCODEMP = 901 and "
                      "j.BDVALOR = 25 and j.BDCODTIPO = 141 and j.BDCODSUBAPU = 3 and t.BDCODPERIODO = 7"),
              2)
        << wVez;
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921"), 2) << wVez;
    // The two orders are the block the server reserved: consecutive, the higher its key.
    EXPECT_EQ(Inteiro("select max(BDORDEM1921) - min(BDORDEM1921) from OKA_EMP_TMOVAJU1921"), 1);
    EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVAJU1921_PL_TEMP"), 0);
  }
}

// The removal of an assessment's generated rows takes the worksheet's too: after a run of January and
// one of February, removing January leaves none of January's generated 1921, E220 and 1926 rows nor
// their links, while February's generated rows and the typed 1921 and E220 of January stay.
TEST_F(Planilha1920, RemovingTheAssessmentsGeneratedRowsTakesTheWorksheetsRows) {
  LinhaPlano(2, 4, 1);                // field 10: a 1921
  LinhaPlano(3, 4, 0, 7, cPR);        // field 10: an E220 too
  Configuracao(3, FPlano, true);      // and the 1926 of the second pass
  Valores()[{"f10", 3}] = 100;
  auto* A = TOKA_EMP_TMOVAJU1921MGR::CreateMgr(FDono.get(), true);
  A->Append();
  A->SetCODEMP(cEmp);
  A->SetORDEM1921(A->GetChaveServidor(cEmp, 0, 1));
  A->SetCODSUBAPU(3);
  A->SetREFERENCIA(202401);
  A->SetCODAJUICMS(1);
  A->SetVALOR(Currency(9));
  A->Post();
  A->CommitRetanning();
  auto* E220 = TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(FDono.get(), true);
  E220->Append();
  E220->SetCODEMP(cEmp);
  E220->SetORDEME111220(E220->GetOrdemAjusteICMSSTE220_Integracao(cEmp, 1));
  E220->SetREFERENCIA(202401);
  E220->FN("BDCODUF").SetAsInteger(cPR);
  E220->SetVLRAJU(1);
  E220->Post();
  Roda(202401);
  Roda(202402);
  auto Gerados = [&](int prRef) {
    std::vector<int64_t> w;
    for (const char* t : {"OKA_EMP_TMOVAJU1921", "OKA_EMP_TAJUICMSSTE220", "OKA_EMP_TMOVAJU1926"}) {
      TTextoSQL s("select count(*) from ");
      s.Identificador(t) << " where BDCODTIPO = 141 and BDREFERENCIA = " << prRef;
      w.push_back(Inteiro(s.Texto()));
    }
    for (const char* t : {"TOL_OKA_EMP_TMOVAJU1921", "TOL_OKA_EMP_TMOVAJUE220", "TOL_OKA_EMP_TMOVAJU1926"}) {
      TTextoSQL s("select count(*) from ");
      s.Identificador(t) << " where BDREFERENCIA = " << prRef;
      w.push_back(Inteiro(s.Texto()));
    }
    return w;
  };
  const std::vector<int64_t> wUmConjunto{1, 1, 1, 1, 1, 1};
  ASSERT_EQ(Gerados(202401), wUmConjunto);
  ASSERT_EQ(Gerados(202402), wUmConjunto);
  for (int wVez = 0; wVez < 2; ++wVez) {
    ExcluiLancamentosGeradosApuracao(cEmp, 7, 202401);
    EXPECT_EQ(Gerados(202401), std::vector<int64_t>(6, 0)) << wVez;
    EXPECT_EQ(Gerados(202402), wUmConjunto) << wVez;
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921 where BDREFERENCIA = 202401 and BDVALOR = 9 and "
                      "coalesce(BDCODTIPO, 0) <> 141"),
              1);
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE220 where BDREFERENCIA = 202401 and BDVLRAJU = 1 and "
                      "coalesce(BDCODTIPO, 0) <> 141"),
              1);
  }
}

// ---- E316 and E250 generators -----------------------------------------------------------------------

class GeradoresObrigacoes : public PlanilhasSpedICMS {
protected:
  // An exit of the month to city prCidade with its DIFAL and FCP to the destination state (the header,
  // which the generators only read).
  void Saida(int prChave, int prCidade, const char* prDifal, const char* prFCP, const char* prNumero = "55") {
    Exec(std::string("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDREFLAN, BDCODCID, BDNUMDOCINI, BDDATAEMISSAO, "
                     "BDVLRICMS_UF_DEST, BDVLR_FCP_UF_DEST) values (901, ") +
         std::to_string(prChave) + ", 202401, " + std::to_string(prCidade) + ", '" + prNumero + "', '2024-01-15', " +
         prDifal + ", " + prFCP + ")");
  }
  // Walks the generator's rows as the assessment does, with one order per obligation, and links the
  // period; answers the script's error text.
  std::string GeraE316(TTOL_OKA_EMP_TAPUE316MGR& G, int prFonte, TInconsistencias_KVT* prLista = nullptr) {
    std::unique_ptr<TOKA_EMP_TAJUICMSSTE316MGR> O(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(nullptr, true));
    std::vector<std::string> wScript;
    for (G.First(); !G.Eof(); G.Next())
      for (const char* wCampo : {"BDVALORDIFAL", "BDVALORFCP"}) {
        const int wOrdem = O->GetOrdemLancamentoE316(cEmp, 0, 1);
        const std::string s = prFonte == 0   ? G.GeraInsertCIE(wCampo, wOrdem)
                              : prFonte == 1 ? G.GeraInsertSIE(wCampo, wOrdem)
                                             : G.GeraInsertDifalApu(prLista, wCampo, wOrdem);
        if (!s.empty()) wScript.push_back(s);
      }
    wScript.push_back(G.GeraInsertTOL(cEmp, 7, 202401));
    return G.Executa_Script(wScript);
  }
};

TEST_F(GeradoresObrigacoes, E316ComInscricaoGeraSoOFCPComAReceitaDoEstadoDaLinha) {
  Exec("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDDIAVCTO, BDCLASSEVENC) values (901, 18, 9, 1)");
  Saida(1, 2, "0", "12.5");
  // An obligation typed by the user in the month.
  auto* O = TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(FDono.get(), true);
  O->Append();
  O->FN("BDCODEMP").SetAsInteger(cEmp);
  O->FN("BDORDEME116250").SetAsInteger(O->GetOrdemLancamentoE316(cEmp, 0, 1));
  O->FN("BDREFERENCIA").SetAsInteger(202401);
  O->FN("BDCODUF").SetAsInteger(cSP);
  O->FN("BDVLRICMSREC").SetAsFloat(3);
  O->Post();
  auto* G = TTOL_OKA_EMP_TAPUE316MGR::CreateMgr(FDono.get(), true);
  G->GetDadosE316AUTCIE(cEmp, 202401);
  ASSERT_EQ(G->RecordCount(), 1);
  G->SetDataVenc(EncodeDate(2024, 2, 9));
  ASSERT_EQ(GeraE316(*G, 0), "");
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE316 where BDCODTIPO = 141"), 1);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE316 e join TOL_OKA_EMP_TAPUE316 t on "
                    "(t.BDCODEMP = e.BDCODEMP and t.BDORDEME116250 = e.BDORDEME116250) where e.BDCODICMSREC = 7 and "
                    "e.BDCODREC = 3 and e.BDCODUF = 18 and e.BDVLRICMSREC = 12.5 and e.BDDATAVCTO = '2024-02-09' and "
                    "t.BDCODPERIODO = 7 and t.BDREFERENCIA = 202401"),
            1);
  // Linking again links nothing new; the typed obligation is never linked.
  G->CommandText(G->GeraInsertTOL(cEmp, 7, 202401), eaExecute);
  EXPECT_EQ(Inteiro("select count(*) from TOL_OKA_EMP_TAPUE316"), 1);
  // The removal of the period's generated rows takes the generated obligation, not the typed one.
  ExcluiLancamentosGeradosApuracao(cEmp, 7, 202401);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE316"), 1);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE316 where BDCODTIPO is null"), 1);
}

TEST_F(GeradoresObrigacoes, E316SemInscricaoUmPorDocumentoComReceitaBuscadaUmaVezPorEstado) {
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (5, 'DIFAL doc PR', '100102', 18)");
  Saida(1, 2, "10", "-2", "77");
  Saida(2, 2, "20", "0", "78");
  auto* G = TTOL_OKA_EMP_TAPUE316MGR::CreateMgr(FDono.get(), true);
  G->GetDadosE316AUTSIE(cEmp, 202401);
  ASSERT_EQ(G->RecordCount(), 2);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE316MGR> O(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(nullptr, true));
  std::vector<std::string> wScript;
  G->First();
  wScript.push_back(G->GeraInsertSIE("BDVALORDIFAL", O->GetOrdemLancamentoE316(cEmp, 0, 1)));
  wScript.push_back(G->GeraInsertSIE("BDVALORFCP", O->GetOrdemLancamentoE316(cEmp, 0, 1)));  // negative: written
  // The revenue key of PR and 100102 is kept: the registry changing now does not change the next row.
  Exec("delete from TCODREC where BDCODREC = 5");
  G->Next();
  wScript.push_back(G->GeraInsertSIE("BDVALORDIFAL", O->GetOrdemLancamentoE316(cEmp, 0, 1)));
  EXPECT_EQ(G->GeraInsertSIE("BDVALORFCP", 99), "");  // zero: nothing
  ASSERT_EQ(G->Executa_Script(wScript), "");
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE316 where BDCODICMSREC = 4 and BDCODREC = 5"), 2);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE316 where BDCODICMSREC = 7 and BDCODREC = 0 and "
                    "BDVLRICMSREC = -2 and BDDESCCOMP = 'Ref. documento nº 77' and BDDATAVCTO = '2024-01-15'"),
            1);
}

TEST_F(GeradoresObrigacoes, VencimentoDoE316PorInscricaoOuParametrosDaEmpresa) {
  struct TCaso {
    const char* Parametros;
    bool Inscricao;
    int Ano, Mes, Dia;
  } cCasos[] = {
      // Without registration, day 10, three months later (rule 4): 202311 -> 10/02/2024.
      {"202311 as BDREFLAN, 10 as BDDIAVCTO, 4 as BDVCTOMESICMS", false, 2024, 2, 10},
      // With registration, the month's last day moved one month by the month arithmetic.
      {"202301 as BDREFLAN, 5 as BDDIAVCTO, 'TRUE' as BDULTDIAMES, 1 as BDCLASSEVENC", true, 2023, 2, 28},
      // Business day 3 of the next month: 01/01/2025 is a holiday, 02 and 03 count, then 06.
      {"202412 as BDREFLAN, 3 as BDDIAVCTO, 'FALSE' as BDULTDIAMES, 3 as BDCLASSEVENC", true, 2025, 1, 6},
      // The last day with business day 0: the month's last business day (31/01/2025 is a Friday).
      {"202412 as BDREFLAN, 1 as BDDIAVCTO, 'TRUE' as BDULTDIAMES, 3 as BDCLASSEVENC", true, 2025, 1, 31},
      // Day 31 in a 30-day month, no shift.
      {"202404 as BDREFLAN, 31 as BDDIAVCTO, 0 as BDVCTOMESICMS", false, 2024, 4, 30},
  };
  Exec("insert into TFERIADOS (BDDATA, BDCODUF, BDCODCID, BDDESCRICAO) values ('2025-01-01', 0, 0, 'Ano novo')");
  auto* G = TTOL_OKA_EMP_TAPUE316MGR::CreateMgr(FDono.get(), true);
  auto wParametros = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  for (const auto& c : cCasos) {
    wParametros->CommandText(std::string("select 901 as BDCODEMP, ") + c.Parametros + " from rdb$database", eaOpen);
    G->SetDataVencimento(*wParametros, c.Inscricao);
    EXPECT_EQ(G->GetDataVenc().Value, EncodeDate(c.Ano, c.Mes, c.Dia).Value) << c.Parametros;
  }
}

TEST_F(GeradoresObrigacoes, E316DaPlanilhaPorEstadoSemDiaDeVencimentoAvisaENaoGera) {
  Exec("update TUF set BDDIFALAPU = 'TRUE' where BDCODUF in (11, 18)");
  Exec("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDDIAVCTO, BDCLASSEVENC) values (901, 23, 9, 1)");
  auto* E311 = TOKA_EMP_TAJUICMSSTE311MGR::CreateMgr(FDono.get(), true);
  for (int wUF : {cMG, cPR}) {
    E311->Append();
    E311->FN("BDCODEMP").SetAsInteger(cEmp);
    E311->FN("BDORDEME111220").SetAsInteger(E311->GetOrdemLancamentoE311(cEmp, 0));
    E311->FN("BDREFERENCIA").SetAsInteger(202401);
    E311->FN("BDCODUF").SetAsInteger(wUF);
    E311->Post();
  }
  Valores()[{"d8", cMG}] = 30;
  Valores()[{"d18", cMG}] = 6;
  Valores()[{"d18", cPR}] = 4;
  Valores()[{"d8", cRS}] = 50;  // RS has a registration: not from the worksheet
  RodaUF(cEmp, 202401);
  auto* G = TTOL_OKA_EMP_TAPUE316MGR::CreateMgr(FDono.get(), true);
  G->GetDadosE316AUTDifalApu(cEmp, 202401);
  ASSERT_EQ(G->RecordCount(), 2);
  auto* L = new TInconsistencias_KVT(FDono.get());
  ASSERT_EQ(GeraE316(*G, 2, L), "");
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE316"), 0);
  ASSERT_GE(L->Count(), 1);
  EXPECT_EQ(L->Items(0).FMensagem,
            "Data de vencimento não preenchida em \"Fiscal/Estadual/Gerais\" no cadastro da empresa! Registro E316 não "
            "gerado para os estados que não possuem IE de contribuinte substituto.");
  EXPECT_EQ(L->Items(0).FChaveDocumento, "APUR=E300");
  // With the company's due day: DIFAL and FCP of MG, FCP of PR, due by the company's rule.
  Exec("update TEMPRESAS set BDDIAVCTOICMS = 10, BDVCTOMESICMS = 1 where BDCODEMP = 901");
  G->GetDadosE316AUTDifalApu(cEmp, 202401);
  ASSERT_EQ(GeraE316(*G, 2, L), "");
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE316 where BDDATAVCTO = '2024-02-10' and "
                    "BDCODTIPO = 141 and BDDESCCOMP is null"),
            3);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE316 where BDCODUF = 18 and BDCODICMSREC = 7 and "
                    "BDCODREC = 3 and BDVLRICMSREC = 4"),
            1);
  EXPECT_EQ(Inteiro("select count(*) from TOL_OKA_EMP_TAPUE316"), 3);
}

TEST_F(GeradoresObrigacoes, E250PorInscricaoDocumentoEPlanilha) {
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (6, 'ST doc RJ', '100099', 19)");
  auto* G = TTOL_OKA_EMP_TAPUE250MGR::CreateMgr(FDono.get(), true);
  // The worksheet's field 11 of quadro 3 in the company's own state (SP).
  Valores()[{"st11", cSP}] = 80;
  RodaUF(cEmp, 202401);
  G->GetDadosE250AUTDifalApu(cEmp, 202401);
  ASSERT_EQ(G->RecordCount(), 1);
  auto wConf = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  wConf->CommandText("select c.*, cast(null as integer) as BDCLASSEE250 from OKA_BASE_TCONFICMSSPED c", eaOpen);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE250MGR> O(TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(nullptr, true));
  std::vector<std::string> wScript;
  const int wOrdem = O->GetOrdemAjusteICMSSTE250_Integracao(cEmp, 1);
  wScript.push_back(G->GeraInsertDifalApu(G->CampoMoeda("BDVALOR").ToDouble(), EncodeDate(2024, 2, 9), *wConf, wOrdem));
  wScript.push_back(G->GeraInsertTOL(wOrdem));
  // A CIE row: a negative value gives nothing; a positive FCP the FCP codes of the state.
  EXPECT_EQ(G->GeraInsertCIE(0, -5, EncodeDate(2024, 2, 9), 99), "");
  const int wOrdem2 = O->GetOrdemAjusteICMSSTE250_Integracao(cEmp, 1);
  wScript.push_back(G->GeraInsertCIE(1, 5, EncodeDate(2024, 2, 9), wOrdem2));
  wScript.push_back(G->GeraInsertTOL(wOrdem2));
  ASSERT_EQ(G->Executa_Script(wScript), "");
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE250 e join TOL_OKA_EMP_TAPUE250 t on "
                    "(t.BDCODEMP = e.BDCODEMP and t.BDORDEME250 = e.BDORDEME116250) where e.BDCODICMSREC = 3 and "
                    "e.BDCODREC = 1 and e.BDCLAVENC is null and e.BDVLRICMSREC = 80 and e.BDORIGEMPROC = -1 and "
                    "e.BDCODTIPO = 141 and e.BDCODUF = 26 and t.BDCODPERIODO = 7"),
            1);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE250 where BDCODICMSREC = 7 and BDCODREC = 2"), 1);
  // A document row (the columns the builders read) of a state without the code falls back to the
  // code of another state.
  G->CommandText("select 901 as BDCODEMP, 202401 as BDREFLAN, 18 as BDCODUF, cast('2024-01-15' as date) as "
                 "BDDATAEMISSAO, '91' as BDNUMDOCINI from rdb$database",
                 eaOpen);
  const int wOrdem3 = O->GetOrdemAjusteICMSSTE250_Integracao(cEmp, 1);
  ASSERT_EQ(G->Executa_Script({G->GeraInsertSIE(0, 7, wOrdem3)}), "");
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSSTE250 where BDCODICMSREC = 9 and BDCODREC = 6 and "
                    "BDCODUF = 18 and BDDESCCOMP = 'Ref. documento nº 91' and BDDATAVCTO = '2024-01-15'"),
            1);
}

}  // namespace PlanilhasSpedICMSTest_
