// The rows an ICMS assessment generates and their links: the E115 generator (sources, check of codes
// already present, single rows), the automatic E111 adjustments with their E113 documents, the
// values of register 1400; the removal of a period's generated rows through the links before a second
// run, which never touches rows typed or read from a file; failures that write nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "assessment/adjustments/uTOL_OKA_EMP_TAPUE115DBMGR.h"
#include "assessment/adjustments/uTOL_OKA_EMP_TICMSSPEDGER_E111DBMGR.h"
#include "assessment/adjustments/uTOL_OKA_EMP_TMOVVALAGRE1400DBMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace GeradoresApuracaoTest_ {

constexpr int cEmpresa = 1;        // a company of Santa Catarina (state 24), city 100
constexpr int cOutraEmpresa = 2;   // another company of the same state
constexpr int cRef = 202303;
constexpr int cPeriodo = 7;        // monthly

class GeradoresApuracao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }
  double Real(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsFloat(); }
  std::string Texto(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsString(); }

  void SetUp() override {
    SQL("UPDATE TUF SET BDALIQINT = 17 WHERE BDCODUF = 24");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (100, 'Blumenau', 24)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (101, 'Joinville', 24)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (200, 'Curitiba', 18)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) VALUES (1, 'Empresa Um', 24, 100)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) VALUES (2, 'Empresa Dois', 24, 100)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) VALUES (12, 'Empresa Doze', 24, 100)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCODCID) VALUES (10, 'Cliente Blumenau', 100)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCODCID) VALUES (11, 'Cliente Joinville', 101)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCODCID) VALUES (20, 'Cliente Curitiba', 200)");
    // SPED ICMS parameter sets: E115 generated from 2023 on (the set of 2022 does not generate).
    SQL("INSERT INTO OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDGERARE115) VALUES (1, 1, 202201, FALSE)");
    SQL("INSERT INTO OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDGERARE115) VALUES (1, 2, 202301, TRUE)");
    // E115 codes: kind 1 (CST 20/70), kind 2 (CST 30/41) and one reached by adjustments only.
    SQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO, BDCODBENEF) "
        "VALUES (501, 'SC000001', 'Crédito presumido', 1)");
    SQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO, BDCODBENEF) "
        "VALUES (502, 'SC000002', 'Isenção', 2)");
    SQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO, BDCODBENEF) "
        "VALUES (503, 'SC000003', 'Ajustes', 3)");
    // Document adjustment codes and E111 codes reported under E115 codes.
    SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODUF, BDCODAJUPAD) VALUES (61, 24, 'SC10000001')");
    SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODUF, BDCODAJUPAD) VALUES (62, 24, 'SC90000003')");
    SQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD) VALUES (71, 24, 'SC020071')");
    SQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD) VALUES (72, 24, 'SC020072')");
    SQL("INSERT INTO OKA_BASE_TVINCCREDPRESU52 (BDCHAVE, BDCOD197, BDORDEM52) VALUES (1, 'SC10000001', 501)");
    SQL("INSERT INTO OKA_BASE_TVINCCREDPRESU52 (BDCHAVE, BDCODE111, BDORDEM52) VALUES (2, 'SC020071', 501)");
    SQL("INSERT INTO OKA_BASE_TVINCCREDPRESU52 (BDCHAVE, BDCODE111, BDORDEM52) VALUES (3, 'SC020072', 503)");
  }

  // ---- documents of the month, which the generators only read: the header row, and its lines and
  // adjustments through their managers
  void Documento(bool prSaida, int prEmpresa, int prChave, int prTerceiro, int prRef = cRef, int prSituacao = 0,
                 const char* prNumero = "123") {
    SQL(std::string("INSERT INTO ") + (prSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT") +
        " (BDCODEMP, BDCHAVE, BDCODTER, BDREFLAN, BDCODSITNF, BDNUMDOCINI, BDSERIE, BDDATAEMISSAO) VALUES (" +
        std::to_string(prEmpresa) + ", " + std::to_string(prChave) + ", " + std::to_string(prTerceiro) + ", " +
        std::to_string(prRef) + ", " + std::to_string(prSituacao) + ", '" + prNumero + "', '1', '2023-03-10')");
  }
  // Codes of the official ICMS CST table every database has.
  static constexpr int cCST000 = 1, cCST020 = 3, cCST041 = 6;
  // An exit product line, stored through the product-line manager of exits.
  void LinhaProduto(int prEmpresa, int prChave, int prOrdem, int prCST, int prOrdem52, const char* prValorItem,
                    const char* prValorBeneficio) {
    auto* p = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true);
    p->Append();
    p->SetCODEMP(prEmpresa);
    p->SetCHAVE(prChave);
    p->SetORDEM(prOrdem);
    p->SetORDEMPRO(1);
    p->SetCODCSTICMS(Variant(prCST));
    p->FieldByName("BDCBNEF").SetAsInteger(prOrdem52);
    p->SetVLRITEM(Currency::Parse(prValorItem));
    p->SetVLRCBENEF(Currency::Parse(prValorBeneficio));
    p->Post();
    p->CommitRetanning();
  }
  // A C197 (or D197) adjustment of a document under its observation, both stored through the
  // observation and adjustment managers of the document's kind.
  void Ajuste(bool prSaida, bool prD197, int prEmpresa, int prChave, int prOrdem, int prCodAju, const char* prICMS,
              const char* prItem1400 = nullptr) {
    TDAOFactory* o = nullptr;
    TDAOFactory* a = nullptr;
    if (prD197) {
      o = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TD195SAIMGR::CreateMGR(FDono.get(), true, false))
                  : TOKA_EMP_TD195ENTMGR::CreateMGR(FDono.get(), true, false);
      a = prSaida ? static_cast<TDAOFactory*>(Toka_emp_tD197saiMGR::CreateMGR(FDono.get(), true, false))
                  : Toka_emp_tD197entMGR::CreateMGR(FDono.get(), true, false);
    } else {
      o = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TC195SAIMGR::CreateMGR(FDono.get(), true, false))
                  : TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
      a = prSaida ? static_cast<TDAOFactory*>(Toka_emp_tc197saiMGR::CreateMGR(FDono.get(), true, false))
                  : Toka_emp_tc197entMGR::CreateMGR(FDono.get(), true, false);
    }
    o->Append();
    o->FieldByName("BDCODEMP").SetAsInteger(prEmpresa);
    o->FieldByName("BDCHAVE").SetAsInteger(prChave);
    if (!prD197) o->FieldByName("BDORDEM").SetAsInteger(prOrdem);
    o->FieldByName("BDORDEMOBS").SetAsInteger(prOrdem);
    o->FieldByName("BDCODOBS").SetAsInteger(1);
    o->Post();
    o->CommitRetanning();
    a->Append();
    a->FieldByName("BDCODEMP").SetAsInteger(prEmpresa);
    a->FieldByName("BDCHAVE").SetAsInteger(prChave);
    a->FieldByName("BDORDEMOBS").SetAsInteger(prOrdem);
    a->FieldByName("BDORDEMOUTOBR").SetAsInteger(1);
    a->FieldByName("BDCODAJU").SetAsInteger(prCodAju);
    a->FieldByName("BDVLRICMS").SetAsFloat(std::stod(prICMS));
    if (prItem1400) a->FieldByName("BDORDEMITEM1400").SetAsInteger(std::stoi(prItem1400));
    a->Post();
    a->CommitRetanning();
  }

  // ---- rows stored through their managers, as the screens store them ------------------------------
  int GravaE111(int prEmpresa, int prCodigo, int prReferencia, double prValor, const Variant& prTipo = Variant()) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetChave_Servidor(prEmpresa, 0, 1);
    m->Append();
    m->SetCODEMP(prEmpresa);
    m->SetORDEME111220(wOrdem);
    m->SetREFERENCIA(prReferencia);
    m->SetCODAJUICMS(prCodigo);
    m->SetVLRAJU(prValor);
    m->SetBENEFICIO(false);
    m->FieldByName("BDCODTIPO").SetAsVariant(prTipo);
    m->Post();
    m->CommitRetanning();
    return wOrdem;
  }
  int GravaE115(int prEmpresa, int prOrdem52, int prReferencia, double prValor, const Variant& prTipo = Variant()) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE115MGR> m(TOKA_EMP_TAJUICMSE115MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetChave_Servidor(prEmpresa, 0, 1);
    m->Append();
    m->SetCODEMP(prEmpresa);
    m->SetORDEME115(wOrdem);
    m->SetREFERENCIA(prReferencia);
    m->SetORDEM52(Variant(prOrdem52));
    m->SetVLRINFADI(prValor);
    m->FieldByName("BDCODTIPO").SetAsVariant(prTipo);
    m->Post();
    m->CommitRetanning();
    return wOrdem;
  }

  // The sources of the E115 generation of cEmpresa in cRef: exit 1 (lines of codes 501 and 502) and a
  // C197 of entry 5 and an E111 adjustment reported under code 501, one E111 under code 503.
  void FontesE115() {
    Documento(true, cEmpresa, 1, 10);
    LinhaProduto(cEmpresa, 1, 1, cCST020, 501, "100", "12.5");   // kind 1, CST 20, benefit value
    LinhaProduto(cEmpresa, 1, 2, cCST020, 501, "200", "0");      // kind 1, 17% of the item: 34
    LinhaProduto(cEmpresa, 1, 3, cCST041, 502, "300", "50");     // kind 2, CST 41: 0
    LinhaProduto(cEmpresa, 1, 4, cCST000, 501, "999", "99");      // CST 00 fits no kind
    Documento(true, cEmpresa, 2, 10, cRef, 2);              // cancelled: not counted
    LinhaProduto(cEmpresa, 2, 1, cCST020, 501, "100", "1000");
    Documento(false, cEmpresa, 5, 10);
    Ajuste(false, false, cEmpresa, 5, 1, 61, "7.25");
    GravaE111(cEmpresa, 71, cRef, 3.5, Variant(103));
    GravaE111(cEmpresa, 72, cRef, 40);
  }

  int GeradosE115(int prEmpresa = cEmpresa) {
    return Conta("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODTIPO = 137 and BDCODEMP = " +
                 std::to_string(prEmpresa));
  }

  static std::vector<std::string> Mensagens(const TInconsistencias_KVT& prLista) {
    std::vector<std::string> w;
    for (const auto& i : prLista.Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

}  // namespace GeradoresApuracaoTest_

using namespace GeradoresApuracaoTest_;

// ---- competence and parameter sets ----------------------------------------------------------------

TEST_F(GeradoresApuracao, TheParameterSetInForceFollowsTheCompetenceOfTheConnection) {
  struct {
    int Competencia;
    int Codigo;
  } cCasos[] = {{202201, 1}, {202212, 1}, {202301, 2}, {202411, 2}};
  for (const auto& c : cCasos) {
    SQL("EXECUTE PROCEDURE SP_SETA_COMPETENCIA(" + std::to_string(c.Competencia) + ")");
    EXPECT_EQ(Conta("select BDCODIGO from VW_INT_SPEDICMS_REF where BDCODEMP = 1"), c.Codigo) << c.Competencia;
    EXPECT_EQ(Conta("select count(*) from VW_INT_SPEDICMS_REF where BDCODEMP = 1"), 1);
  }
  SQL("EXECUTE PROCEDURE SP_SETA_COMPETENCIA(202112)");
  EXPECT_EQ(Conta("select count(*) from VW_INT_SPEDICMS_REF where BDCODEMP = 1"), 0);
}

// ---- E115 generator ---------------------------------------------------------------------------------

TEST_F(GeradoresApuracao, E115RowsComeFromEachSourceWithTheirLinks) {
  FontesE115();
  std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> g(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
  TInconsistencias_KVT wLista(nullptr);
  g->SetInconsistencia(&wLista);
  g->VerificaCodDuplicado(cEmpresa, "202303");
  ASSERT_TRUE(g->GeraE115Automatico(cEmpresa, "202303", cPeriodo)) << g->GetErroGravacao();
  EXPECT_TRUE(wLista.Itens().empty());
  EXPECT_EQ(g->GetSLCodDuplicados(), nullptr);
  // Code 501 from the exit lines (12.5 + 34) and again from the C197 and the E111 (7.25 + 3.5): two
  // rows with two orders; code 502 with value 0; code 503 from its E111.
  const auto wLinhas = FBanco.Conexao().ConsultaSQL(
      "select E.BDORDEM52, E.BDVLRINFADI, E.BDDESCINFADI, L.BDCODPERIODO, L.BDREFERENCIA from OKA_EMP_TAJUICMSE115 E "
      "join TOL_OKA_EMP_TAPUE115 L on (L.BDCODEMP = E.BDCODEMP and L.BDORDEME115 = E.BDORDEME115) "
      "where E.BDCODEMP = 1 and E.BDCODTIPO = 137 and E.BDREFERENCIA = 202303 order by E.BDORDEM52, E.BDVLRINFADI");
  ASSERT_EQ(wLinhas.size(), 4u);
  const double cValores[] = {10.75, 46.5, 0, 40};
  const int cCodigos[] = {501, 501, 502, 503};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(wLinhas[i][0].AsInt64Def(), cCodigos[i]);
    EXPECT_NEAR(wLinhas[i][1].AsFloat(), cValores[i], 1e-9);
    EXPECT_EQ(wLinhas[i][2].AsString(), "");
    EXPECT_EQ(wLinhas[i][3].AsInt64Def(), cPeriodo);
    EXPECT_EQ(wLinhas[i][4].AsInt64Def(), cRef);
  }
  EXPECT_EQ(Conta("select count(distinct BDORDEME115) from OKA_EMP_TAJUICMSE115 where BDCODTIPO = 137"), 4);
  EXPECT_EQ(GeradosE115(cOutraEmpresa), 0);
}

TEST_F(GeradoresApuracao, CompanyThatDoesNotGenerateE115WritesAndReportsNothing) {
  FontesE115();
  GravaE115(cEmpresa, 501, 202206, 1);
  // 2022: the parameter set in force does not generate; company 2 has no parameter set at all.
  for (int wEmpresa : {cEmpresa, cOutraEmpresa}) {
    std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> g(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
    TInconsistencias_KVT wLista(nullptr);
    g->SetInconsistencia(&wLista);
    g->VerificaCodDuplicado(wEmpresa, "202206");
    EXPECT_TRUE(g->GeraE115Automatico(wEmpresa, "202206", cPeriodo));
    EXPECT_TRUE(wLista.Itens().empty());
  }
  SQL("UPDATE OKA_EMP_TMOVSAI SET BDREFLAN = 202206");
  std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> g(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
  EXPECT_TRUE(g->GeraE115Automatico(cEmpresa, "202206", cPeriodo));
  EXPECT_EQ(GeradosE115(), 0);
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TAPUE115"), 0);
}

TEST_F(GeradoresApuracao, CodesAlreadyPresentInTheMonthAreListedAndReported) {
  FontesE115();
  const int wTyped = GravaE115(cEmpresa, 503, cRef, 9);
  GravaE115(cEmpresa, 501, 202302, 9);  // another month: not a duplicate
  std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> g(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
  TInconsistencias_KVT wLista(nullptr);
  g->SetInconsistencia(&wLista);
  g->VerificaCodDuplicado(cEmpresa, "202303");
  ASSERT_NE(g->GetSLCodDuplicados(), nullptr);
  EXPECT_EQ(g->GetSLCodDuplicados()->ToVector(), std::vector<std::string>{"SC000003"});
  EXPECT_EQ(Mensagens(wLista), (std::vector<std::string>{"E115 - Informações adicionais:",
                                                          "Código SC000003 já lançado na ordem " +
                                                              std::to_string(wTyped)}));
  // Without a list to report to, the check refuses instead of reading a null list.
  std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> s(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
  EXPECT_THROW(s->VerificaCodDuplicado(cEmpresa, "202303"), Exception);
}

TEST_F(GeradoresApuracao, ASecondRunAfterRemovingThePeriodLeavesOneSetAndEveryTypedRow) {
  FontesE115();
  const int wTyped = GravaE115(cEmpresa, 501, cRef, 5);
  const int wImportada = GravaE115(cEmpresa, 502, cRef, 6, Variant(103));
  // Another company generating in the same period and month: its rows are its own.
  SQL("INSERT INTO OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDGERARE115) VALUES (2, 1, 202001, TRUE)");
  Documento(true, cOutraEmpresa, 1, 10);
  LinhaProduto(cOutraEmpresa, 1, 1, cCST020, 501, "10", "3");
  std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> g(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
  ASSERT_TRUE(g->GeraE115Automatico(cEmpresa, "202303", cPeriodo));
  ASSERT_TRUE(g->GeraE115Automatico(cOutraEmpresa, "202303", cPeriodo));
  EXPECT_EQ(GeradosE115(cOutraEmpresa), 1);
  // Another period of the same month and the same period of the next month are not this run's.
  ASSERT_TRUE(g->GerarE115LX_CXCII(cEmpresa, 202304, Currency(1), "outro mês", "SC000001"));
  std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> q(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
  ASSERT_TRUE(q->GeraE115Automatico(cEmpresa, "202303", 4));
  EXPECT_EQ(GeradosE115(), 9);
  for (int k = 0; k < 2; ++k) {
    ExcluiLancamentosGeradosApuracao(cEmpresa, cPeriodo, cRef);
    ASSERT_TRUE(g->GeraE115Automatico(cEmpresa, "202303", cPeriodo));
  }
  EXPECT_EQ(GeradosE115(), 9);
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TAPUE115 where BDCODEMP = 1 and BDCODPERIODO = 7 and "
                  "BDREFERENCIA = 202303"),
            4);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE115 where BDORDEME115 in (" + std::to_string(wTyped) + ", " +
                  std::to_string(wImportada) + ")"),
            2);
  // Deleting a generated row takes its link; a link made up for a typed row never deletes it.
  SQL("DELETE FROM OKA_EMP_TAJUICMSE115 WHERE BDCODTIPO = 137 AND BDREFERENCIA = 202304");
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TAPUE115 where BDREFERENCIA = 202304"), 0);
  SQL("INSERT INTO TOL_OKA_EMP_TAPUE115 VALUES (1, " + std::to_string(wTyped) + ", 7, 202303)");
  ExcluiLancamentosGeradosApuracao(cEmpresa, cPeriodo, cRef);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE115 where BDORDEME115 = " + std::to_string(wTyped)), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODTIPO = 137 and BDCODEMP = 1"), 4);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE115 E join TOL_OKA_EMP_TAPUE115 L on (L.BDCODEMP = "
                  "E.BDCODEMP and L.BDORDEME115 = E.BDORDEME115) where E.BDCODEMP = 2 and E.BDVLRINFADI = 3"),
            1);
}

TEST_F(GeradoresApuracao, ARefusedGenerationWritesNothingAndGivesTheDatabasesText) {
  FontesE115();
  SQL("CREATE EXCEPTION EX_TESTE_VINCULO 'vínculo recusado'");
  SQL("CREATE TRIGGER TESTE_RECUSA_VINCULO FOR TOL_OKA_EMP_TAPUE115 ACTIVE BEFORE INSERT POSITION 0 AS "
      "BEGIN IF (NEW.BDORDEME115 > 0 AND (SELECT COUNT(*) FROM TOL_OKA_EMP_TAPUE115) >= 2) THEN "
      "EXCEPTION EX_TESTE_VINCULO; END");
  std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> g(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
  EXPECT_FALSE(g->GeraE115Automatico(cEmpresa, "202303", cPeriodo));
  EXPECT_NE(g->GetErroGravacao().find("vínculo recusado"), std::string::npos) << g->GetErroGravacao();
  EXPECT_EQ(GeradosE115(), 0);
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TAPUE115"), 0);
}

TEST_F(GeradoresApuracao, SingleE115RowOfACode) {
  std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> g(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
  TInconsistencias_KVT wLista(nullptr);
  g->SetInconsistencia(&wLista);
  EXPECT_FALSE(g->GerarE115LX_CXCII(cEmpresa, cRef, Currency(10), "sem código", "SC999999"));
  EXPECT_EQ(Mensagens(wLista),
            std::vector<std::string>{"Houve um erro na gravação do ajuste E115. Empresa 1 ,referência202303."});
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE115"), 0);
  // A negative value is written as given, with a description that holds a quote.
  ASSERT_TRUE(g->GerarE115LX_CXCII(cEmpresa, cRef, Currency::Parse("-2,5"), "d'água", "SC000002"));
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE115 E join TOL_OKA_EMP_TAPUE115 L on "
                  "(L.BDCODEMP = E.BDCODEMP and L.BDORDEME115 = E.BDORDEME115) where E.BDORDEM52 = 502 and "
                  "E.BDVLRINFADI = -2.5 and E.BDDESCINFADI = 'd''água' and E.BDCODTIPO = 137 and "
                  "L.BDCODPERIODO = 7 and L.BDREFERENCIA = 202303"),
            1);
  EXPECT_EQ(wLista.Itens().size(), 1u);
}

TEST_F(GeradoresApuracao, E115RowOfAnImportActionAndItsDescription) {
  struct {
    int Natureza;
    std::string Complemento;
    std::string Descricao;
  } cCasos[] = {
      {12, "5102 vendas de mercadorias", "5102"},
      {12, "vendas", "vendas"},
      {5102, std::string(300, 'x'), "5102 " + std::string(250, 'x')},
      {5102000, "geral", "5102 geral"},
  };
  for (const auto& c : cCasos)
    EXPECT_EQ(TTOL_OKA_EMP_TAPUE115MGR::DescricaoAcao(c.Natureza, c.Complemento), c.Descricao) << c.Natureza;

  SQL("INSERT INTO OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) VALUES (5, 'Plano', 'FALSE', 0)");
  SQL("INSERT INTO OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
      "VALUES (5, 1, 501, 24, 12, '5102 vendas')");
  std::unique_ptr<TOKA_BASE_TACOESIMPE115MGR> wAcoes(TOKA_BASE_TACOESIMPE115MGR::CreateMgr(nullptr, true));
  wAcoes->GetSQLAcoesExistentes(5);
  ASSERT_FALSE(wAcoes->IsEmpty());
  std::unique_ptr<TSQLMGR> wItem(TSQLMGR::CreateMgr(nullptr));
  wItem->CommandText("select cast(12 as integer) BDCODEMP from RDB$DATABASE");
  std::unique_ptr<TTOL_OKA_EMP_TAPUE115MGR> g(TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(nullptr, true));
  g->ExecutaInsertsLancamentosE115(wItem.get(), wAcoes.get(), "202303 ", "", cPeriodo, Currency());
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE115"), 0);
  g->ExecutaInsertsLancamentosE115(wItem.get(), wAcoes.get(), "202303 ", "", cPeriodo, Currency::Parse("8,75"));
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE115 E join TOL_OKA_EMP_TAPUE115 L on "
                  "(L.BDCODEMP = E.BDCODEMP and L.BDORDEME115 = E.BDORDEME115) where E.BDCODEMP = 12 and "
                  "E.BDORDEM52 = 501 and E.BDVLRINFADI = 8.75 and E.BDDESCINFADI = '5102' and E.BDCODTIPO = 137 "
                  "and E.BDREFERENCIA = 202303 and L.BDCODPERIODO = 7 and L.BDREFERENCIA = 202303"),
            1);
}

// ---- automatic E111 and E113 ------------------------------------------------------------------------

TEST_F(GeradoresApuracao, AutomaticE111RowsAndTheirLinks) {
  std::unique_ptr<TTOL_OKA_EMP_TICMSSPEDGER_E111MGR> g(TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::CreateMgr(nullptr, true));
  g->SetOrdemE111(55);
  g->ExecutaInsertsLancamentosE111(nullptr, "1", "202303", "202303", cPeriodo, Currency(), 71, "zero", 141, true);
  g->ExecutaInsertsLancamentosE111(nullptr, "1", "202303", "202303", cPeriodo, Currency(10), 0, "sem código", 141,
                                   true);
  EXPECT_EQ(g->GetOrdemE111(), 55);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE111"), 0);

  // An item of company 0 writes for the company text; the link carries the assessment's month.
  std::unique_ptr<TSQLMGR> wItem(TSQLMGR::CreateMgr(nullptr));
  wItem->CommandText("select cast(0 as integer) BDCODEMP from RDB$DATABASE");
  g->ExecutaInsertsLancamentosE111(wItem.get(), "12", "202302", "202303", cPeriodo, Currency::Parse("15,5"), 71,
                                   "crédito", 141, true);
  const int wLigada = g->GetOrdemE111();
  EXPECT_NE(wLigada, 55);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE111 E join TOL_OKA_EMP_TICMSSPEDGER_E111 L on "
                  "(L.BDCODEMP = E.BDCODEMP and L.BDORDEME111220 = E.BDORDEME111220) where E.BDCODEMP = 12 and "
                  "E.BDORDEME111220 = " + std::to_string(wLigada) +
                  " and E.BDREFERENCIA = 202302 and E.BDVLRAJU = 15.5 and E.BDCODAJUICMS = 71 and E.BDCODTIPO = 141 "
                  "and E.BDDESCCOMP = 'crédito' and L.BDREFERENCIA = 202303 and L.BDCODPERIODO = 7"),
            1);
  EXPECT_TRUE(g->GetExisteLanTol(12, wLigada));
  g->ExecutaInsertsLancamentosE111(wItem.get(), "12", "202303", "202303", cPeriodo, Currency(3), 72, "", 141, false);
  EXPECT_FALSE(g->GetExisteLanTol(12, g->GetOrdemE111()));
  EXPECT_EQ(g->GetCodAjupad("12", "202303", cPeriodo, 71, 141), "SC020071");
  EXPECT_EQ(g->GetCodAjupad("12", "202303", cPeriodo, 999, 141), "");
  EXPECT_GT(g->GerarChavesE113(12, 3), g->GetOrdemE111());
}

TEST_F(GeradoresApuracao, AnE111RowAndItsLinkAreWrittenTogetherOrNotAtAll) {
  SQL("CREATE EXCEPTION EX_TESTE_E111 'vínculo do E111 recusado'");
  SQL("CREATE TRIGGER TESTE_RECUSA_E111 FOR TOL_OKA_EMP_TICMSSPEDGER_E111 ACTIVE BEFORE INSERT POSITION 0 AS "
      "BEGIN EXCEPTION EX_TESTE_E111; END");
  std::unique_ptr<TTOL_OKA_EMP_TICMSSPEDGER_E111MGR> g(TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::CreateMgr(nullptr, true));
  g->SetOrdemE111(3);
  EXPECT_THROW(g->ExecutaInsertsLancamentosE111(nullptr, "1", "202303", "202303", cPeriodo, Currency(10), 71, "", 141,
                                                true),
               Exception);
  EXPECT_EQ(g->GetOrdemE111(), 3);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE111"), 0);
}

TEST_F(GeradoresApuracao, E113DocumentsOfTheAutomaticAdjustments) {
  // Exit 1 and entry 5 hold adjustments of code SC10000001, reported under the same E115 code as the
  // E111 code SC020071; exit 3 is cancelled, exit 4 of another month, exit 6 of another code.
  Documento(true, cEmpresa, 1, 10, cRef, 0, "101");
  Ajuste(true, false, cEmpresa, 1, 1, 61, "4");
  Ajuste(true, true, cEmpresa, 1, 2, 61, "1.5");
  Documento(false, cEmpresa, 5, 11, cRef, 0, "NF-5");
  Ajuste(false, false, cEmpresa, 5, 1, 61, "2");
  Documento(true, cEmpresa, 3, 10, cRef, 3);
  Ajuste(true, false, cEmpresa, 3, 1, 61, "50");
  Documento(true, cEmpresa, 4, 10, 202302);
  Ajuste(true, false, cEmpresa, 4, 1, 61, "60");
  Documento(true, cEmpresa, 6, 10);
  Ajuste(true, false, cEmpresa, 6, 1, 62, "70");
  const int wDigitada = GravaE111(cEmpresa, 71, cRef, 9);
  std::unique_ptr<TTOL_OKA_EMP_TICMSSPEDGER_E111MGR> g(TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::CreateMgr(nullptr, true));
  g->ExecutaInsertsLancamentosE111(nullptr, "1", "202303", "202303", cPeriodo, Currency(7.5), 71, "", 141, false);
  const int wAuto = g->GetOrdemE111();
  for (int k = 0; k < 2; ++k) g->ExecutaInsertsLancamentosE113(cEmpresa, 71, cPeriodo, cRef, true);
  const auto wDocs = FBanco.Conexao().ConsultaSQL(
      "select BDORDEME113240, BDCODTER, BDNUMDOC, BDVLRAJUSTE, BDCODTIPO from OKA_EMP_TAJUICMSE113 "
      "where BDCODEMP = 1 and BDORDEME111220 = " + std::to_string(wAuto) + " order by BDORDEME113240");
  ASSERT_EQ(wDocs.size(), 2u);
  EXPECT_EQ(wDocs[0][0].AsInt64Def(), 1);
  EXPECT_EQ(wDocs[1][0].AsInt64Def(), 2);
  double wTotal = 0;
  for (const auto& d : wDocs) {
    wTotal += d[3].AsFloat();
    EXPECT_EQ(d[4].AsInt64Def(), 141);
  }
  EXPECT_NEAR(wTotal, 7.5, 1e-9);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE113 where BDNUMDOC is null"), 1);  // "NF-5"
  EXPECT_TRUE(g->GetExisteLanTol(cEmpresa, wAuto));
  EXPECT_FALSE(g->GetExisteLanTol(cEmpresa, wDigitada));
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE113 where BDORDEME111220 = " + std::to_string(wDigitada)), 0);
  // Removing the period takes the automatic adjustment and its documents, never the typed one.
  ExcluiLancamentosGeradosApuracao(cEmpresa, cPeriodo, cRef);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE111"), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE113"), 0);

  // Without the link flag the documents are written and no link.
  g->ExecutaInsertsLancamentosE111(nullptr, "1", "202303", "202303", cPeriodo, Currency(7.5), 71, "", 141, false);
  g->ExecutaInsertsLancamentosE113(cEmpresa, 0, cPeriodo, cRef, false);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE113 where BDORDEME111220 = " +
                  std::to_string(g->GetOrdemE111())),
            2);
  EXPECT_FALSE(g->GetExisteLanTol(cEmpresa, g->GetOrdemE111()));
}

// ---- register 1400 ----------------------------------------------------------------------------------

TEST_F(GeradoresApuracao, Register1400SumsPerMunicipalityAndItem) {
  // C197 and D197 of exits and entries of participants of Blumenau, item 3: one row of 1 + 2 + 4 + 8.
  Documento(true, cEmpresa, 1, 10);
  Ajuste(true, false, cEmpresa, 1, 1, 62, "1", "3");
  Ajuste(true, true, cEmpresa, 1, 2, 62, "2", "3");
  Documento(false, cEmpresa, 5, 10);
  Ajuste(false, false, cEmpresa, 5, 1, 62, "4", "3");
  Ajuste(false, true, cEmpresa, 5, 2, 62, "8", "3");
  // Joinville, item 4; not counted: another state, cancelled, another code, no item, value 0.
  Documento(true, cEmpresa, 2, 11);
  Ajuste(true, false, cEmpresa, 2, 1, 62, "16", "4");
  Documento(true, cEmpresa, 3, 20);
  Ajuste(true, false, cEmpresa, 3, 1, 62, "32", "3");
  Documento(true, cEmpresa, 4, 10, cRef, 2);
  Ajuste(true, false, cEmpresa, 4, 1, 62, "64", "3");
  Documento(true, cEmpresa, 6, 10);
  Ajuste(true, false, cEmpresa, 6, 1, 61, "128", "3");
  Ajuste(true, false, cEmpresa, 6, 2, 62, "256");
  Ajuste(true, false, cEmpresa, 6, 3, 62, "0", "3");
  Documento(true, cOutraEmpresa, 1, 10);
  Ajuste(true, false, cOutraEmpresa, 1, 1, 62, "512", "3");

  std::unique_ptr<TTOL_OKA_EMP_TMOVVALAGRE1400MGR> g(TTOL_OKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(nullptr, true));
  for (int k = 0; k < 2; ++k) {
    ExcluiLancamentosGeradosApuracao(cEmpresa, cPeriodo, cRef);
    ASSERT_TRUE(g->ExecutaInsertsLancamentos1400(cEmpresa, "202303", cPeriodo)) << g->GetErroGravacao();
  }
  const auto wLinhas = FBanco.Conexao().ConsultaSQL(
      "select V.BDCODCID, V.BDORDEMITEM1400, V.BDVALOR, V.BDCODTIPO, V.BDREFLAN, L.BDCODPERIODO, L.BDREFERENCIA "
      "from OKA_EMP_TMOVVALAGRE1400 V join TOL_OKA_EMP_TMOVVALAGRE1400 L on "
      "(L.BDCODEMP = V.BDCODEMP and L.BDCHAVE1400 = V.BDCHAVE) order by V.BDCODCID");
  ASSERT_EQ(wLinhas.size(), 2u);
  EXPECT_EQ(wLinhas[0][0].AsInt64Def(), 100);
  EXPECT_EQ(wLinhas[0][1].AsInt64Def(), 3);
  EXPECT_EQ(wLinhas[0][2].AsCurrency(), Currency(15));
  EXPECT_EQ(wLinhas[1][0].AsInt64Def(), 101);
  EXPECT_EQ(wLinhas[1][2].AsCurrency(), Currency(16));
  for (const auto& l : wLinhas) {
    EXPECT_EQ(l[3].AsInt64Def(), 141);
    EXPECT_EQ(l[4].AsInt64Def(), cRef);
    EXPECT_EQ(l[5].AsInt64Def(), cPeriodo);
    EXPECT_EQ(l[6].AsInt64Def(), cRef);
  }
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVVALAGRE1400"), 2);

  // A refused run writes nothing and keeps the rows of the earlier one.
  SQL("CREATE EXCEPTION EX_TESTE_1400 'valor 1400 recusado'");
  SQL("CREATE TRIGGER TESTE_RECUSA_1400 FOR OKA_EMP_TMOVVALAGRE1400 ACTIVE BEFORE INSERT POSITION 0 AS "
      "BEGIN IF (NEW.BDCODCID = 101) THEN EXCEPTION EX_TESTE_1400; END");
  std::unique_ptr<TTOL_OKA_EMP_TMOVVALAGRE1400MGR> r(TTOL_OKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(nullptr, true));
  EXPECT_FALSE(r->ExecutaInsertsLancamentos1400(cEmpresa, "202303", 4));
  EXPECT_NE(r->GetErroGravacao().find("valor 1400 recusado"), std::string::npos);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVVALAGRE1400"), 2);
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TMOVVALAGRE1400 where BDCODPERIODO = 4"), 0);
}

// ---- the removal reaches every link table, generated rows only --------------------------------------

TEST_F(GeradoresApuracao, RemovingAPeriodDeletesOnlyGeneratedRowsOfEveryLinkTable) {
  struct {
    const char* Tabela;
    const char* Ordem;
    const char* Vinculo;
    const char* OrdemVinculo;
    const char* Colunas;  // after company and order
    const char* Gerada;   // values of a generated row
    const char* Digitada; // values of a typed row
  } cCasos[] = {
      {"OKA_EMP_TAJUICMSE115", "BDORDEME115", "TOL_OKA_EMP_TAPUE115", "BDORDEME115", "BDREFERENCIA, BDCODTIPO",
       "202303, 137", "202303, 103"},
      {"OKA_EMP_TAJUICMSSTE316", "BDORDEME116250", "TOL_OKA_EMP_TAPUE316", "BDORDEME116250",
       "BDREFERENCIA, BDCODTIPO", "202303, 141", "202303, NULL"},
      {"OKA_EMP_TAJUICMSSTE250", "BDORDEME116250", "TOL_OKA_EMP_TAPUE250", "BDORDEME250", "BDREFERENCIA, BDCODTIPO",
       "202303, 141", "202303, 103"},
      {"OKA_EMP_TAJUICMSE111", "BDORDEME111220", "TOL_OKA_EMP_TICMSSPEDGER_E111", "BDORDEME111220",
       "BDREFERENCIA, BDCODTIPO", "202303, 141", "202303, NULL"},
      {"OKA_EMP_TMOVVALAGRE1400", "BDCHAVE", "TOL_OKA_EMP_TMOVVALAGRE1400", "BDCHAVE1400", "BDREFLAN, BDCODTIPO",
       "202303, 141", "202303, 103"},
  };
  for (const auto& c : cCasos) {
    const std::string t = c.Tabela;
    SQL("INSERT INTO " + t + " (BDCODEMP, " + c.Ordem + ", " + c.Colunas + ") VALUES (1, 1, " + c.Gerada + ")");
    SQL("INSERT INTO " + t + " (BDCODEMP, " + c.Ordem + ", " + c.Colunas + ") VALUES (1, 2, " + c.Digitada + ")");
    SQL("INSERT INTO " + t + " (BDCODEMP, " + c.Ordem + ", " + c.Colunas + ") VALUES (1, 3, " + c.Gerada + ")");
    for (int o : {1, 2})
      SQL(std::string("INSERT INTO ") + c.Vinculo + " (BDCODEMP, " + c.OrdemVinculo +
          ", BDCODPERIODO, BDREFERENCIA) VALUES (1, " + std::to_string(o) + ", 7, 202303)");
    SQL(std::string("INSERT INTO ") + c.Vinculo + " (BDCODEMP, " + c.OrdemVinculo +
        ", BDCODPERIODO, BDREFERENCIA) VALUES (1, 3, 7, 202304)");
  }
  ExcluiLancamentosGeradosApuracao(cEmpresa, cPeriodo, cRef);
  for (const auto& c : cCasos) {
    const std::string t = c.Tabela;
    EXPECT_EQ(Conta("select count(*) from " + t + " where " + c.Ordem + " = 1"), 0) << t;
    EXPECT_EQ(Conta("select count(*) from " + t + " where " + c.Ordem + " in (2, 3)"), 2) << t;
    EXPECT_EQ(Conta(std::string("select count(*) from ") + c.Vinculo), 1) << t;
  }
}
