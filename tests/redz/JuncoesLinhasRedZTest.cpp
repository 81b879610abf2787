// The per-CFOP lines of a reading joined to the E115 values: in an import each action of the
// company's plan for the line's nature stages a value and its link (on-line positions 3 and 4); a
// reading saved on its screen removes the values generated before for each line and writes new
// ones with the posting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace juncoeslinhasredz_test {

class JuncoesLinhasRedZ_E115 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TDAOFactory* FLeitura = nullptr;
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    // A company of state 23 with plan 7: two actions on 5102000 (one of them of the IPI field, which
    // a Redução Z line never generates), one on the generic 5405000, none on 6102000.
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODPLAE115) values (903, 'RS', 23, 7)");
    Exec("insert into OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) values (7, 'Plano', 'FALSE', 0)");
    Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52) values (3001, 5, 'RS1')");
    Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52) values (3002, 1, 'RS2')");
    Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52) values (3003, 4, 'RS3')");
    Exec("insert into OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
         "values (7, 1, 3001, 23, 5102000, 'cupons')");
    Exec("insert into OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
         "values (7, 2, 3002, 23, 5102000, 'ipi')");
    Exec("insert into OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
         "values (7, 3, 3003, 23, 5405000, 'outras')");
    Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDNUMCUPINI) values (903, 70, '2024-06-30', 1500)");
    for (const char* l : {"(903, 70, 1, 5102000, 250.5, 0)", "(903, 70, 2, 5405001, 80, 12.25)",
                          "(903, 70, 3, 6102000, 40, 0)"})
      Exec(std::string("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB, "
                       "BDOUTRASICMS) values ") + l);
    FLeitura = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbRedZ", "OKA_EMP_TREDZ", 0, tpTable, "");
    FLeitura->CommandText("select * from OKA_EMP_TREDZ where BDCODEMP = 903");
  }
  TOKA_EMP_TREDZVARCFOPMGR* Linhas(bool prIntegracao) {
    auto* w = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), prIntegracao, prIntegracao, tpTable, false);
    w->CommandText("select * from OKA_EMP_TREDZVARCFOP where BDCODEMP = 903 order by BDORDEMVARCFOP");
    FLeitura->AddAggregateDAO(w);
    return w;
  }
  void TearDown() override {
    const std::vector<TDAOFactory*> wAgregados = FLeitura->GetAggregates();
    for (TDAOFactory* a : wAgregados) FLeitura->RemoveAggregateDAO(a);
  }
};

TEST_F(JuncoesLinhasRedZ_E115, AnImportStagesOneValueAndLinkPerActionOfTheLinesNature) {
  TOKA_EMP_TREDZVARCFOPMGR* L = Linhas(true);
  TOKA_EMP_TAJUICMSE115MGR* E = L->GetDAOAjusteE115();
  TTOL_OKA_EMP_TREDZE115MGR* V = L->GetDAOVinculoE115();
  ASSERT_NE(E, nullptr);
  ASSERT_NE(V, nullptr);
  EXPECT_EQ(L->GetDAOOnline(TOKA_EMP_TREDZVARCFOPMGR::cOnlineE115), E);
  EXPECT_EQ(L->GetDAOOnline(TOKA_EMP_TREDZVARCFOPMGR::cOnlineTolE115), V);
  for (L->First(); !L->Eof(); L->Next()) L->LancaAjusteSpedE115();
  // Line 1: the value action only (the IPI one generates nothing); line 2 through the generic
  // nature 5405000, its other amounts; line 3 has no action.
  ASSERT_EQ(E->RecordCount(), 2);
  ASSERT_EQ(V->RecordCount(), 2);
  E->First();
  EXPECT_EQ(E->GetCODTIPO(), 100);
  EXPECT_EQ(E->GetREFERENCIA(), 202406);
  EXPECT_DOUBLE_EQ(E->GetVLRINFADI(), 250.5);
  EXPECT_EQ(E->GetDESCINFADI(), "5102, documento 1500 cupons");
  E->Next();
  EXPECT_DOUBLE_EQ(E->GetVLRINFADI(), 12.25);
  V->First();
  EXPECT_EQ(V->GetORDEMVARCFOP(), 1);
  EXPECT_EQ(V->GetCHAVE(), 70);
  V->Next();
  EXPECT_EQ(V->GetORDEMVARCFOP(), 2);
  // Validating only generates nothing.
  L->SetValidandoLancamento(true);
  L->First();
  L->LancaAjusteSpedE115();
  EXPECT_EQ(E->RecordCount(), 2);
}

TEST_F(JuncoesLinhasRedZ_E115, AReadingSavedReplacesEachLinesValuesWithThePosting) {
  TOKA_EMP_TREDZVARCFOPMGR* L = Linhas(false);
  EXPECT_EQ(L->GetDAOAjusteE115(), nullptr);
  TContabilizacaoMGR* C = L->GetContabilizacao();
  ASSERT_NE(C, nullptr);
  // Values generated by an earlier save of line 1.
  Exec("insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDVLRINFADI, BDCODTIPO) "
       "values (903, 900, 202406, 1, 100)");
  Exec("insert into TOL_OKA_EMP_TREDZE115 (BDORDEME115, BDCODEMP, BDCHAVE, BDORDEMVARCFOP) values (900, 903, 70, 1)");
  L->First();
  L->Next();  // the whole reading, wherever the cursor is
  L->LancaAjusteSpedE115Leitura();
  EXPECT_EQ(L->GetORDEMVARCFOP(), 2);
  // Per line: the delete of its links, then a value and a link per action that generates.
  ASSERT_EQ(C->GetInsert_Adicional().size(), 3u + 2u + 2u);
  for (const auto& s : C->GetInsert_Adicional()) Exec(s);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSE115 where BDORDEME115 = 900"), 0);
  EXPECT_EQ(Inteiro("select count(*) from TOL_OKA_EMP_TREDZE115 where BDCODEMP = 903"), 2);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSE115 e join TOL_OKA_EMP_TREDZE115 l on "
                    "(l.BDCODEMP = e.BDCODEMP and l.BDORDEME115 = e.BDORDEME115) where e.BDCODEMP = 903 and "
                    "e.BDREFERENCIA = 202406"),
            2);
  // Saving again replaces them: still one value per generating line.
  C->LimpaInsert_Adicional();
  L->LancaAjusteSpedE115Leitura();
  for (const auto& s : C->GetInsert_Adicional()) Exec(s);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODEMP = 903"), 2);
}

TEST_F(JuncoesLinhasRedZ_E115, ACompanyOutsideTheStateGeneratesNothing) {
  Exec("update TEMPRESAS set BDCODUF = 35 where BDCODEMP = 903");
  TOKA_EMP_TREDZVARCFOPMGR* L = Linhas(true);
  for (L->First(); !L->Eof(); L->Next()) L->LancaAjusteSpedE115();
  EXPECT_EQ(L->GetDAOAjusteE115()->RecordCount(), 0);
  EXPECT_EQ(L->GetDAOVinculoE115()->RecordCount(), 0);
}

}  // namespace juncoeslinhasredz_test
