// Simples Nacional rows of per-CFOP lines of readings: which lines are parametrised, the row the
// import writer derives, the grid-edit rule and the session clean-up that keeps every row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "redz/uOKA_EMP_TREDZSNDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class LinhasRedZSN_T111 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TObjListaDAOConsulta* FLista = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FLista = new TObjListaDAOConsulta(FDono.get());
    // 1 commerce without a plan (plan 1); 2 services of the annexes only; 3 outside the Simples Nacional.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDCOMERCIO) VALUES (1, 'A', 2, 'TRUE')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDSERVICO, BDANEXOIII_2018) "
        "VALUES (2, 'B', 1, 'TRUE', 'TRUE')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDCOMERCIO) VALUES (3, 'C', 3, 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) VALUES (5102, 'Venda')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT, BDNAOLEVARSN) VALUES (5405, 'ST', 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) VALUES (5101, 'Produção')");
    Conf(5102, 1, 4, 2, "TRUE");
    Conf(5405, 1, 1, 3, "TRUE");
    Conf(5101, 1, 1, 1, "FALSE");
    Conf(5102, 3, 1, 9, "TRUE");
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, 5102, 1, 4, 1, 1, 2)");
  }

  void Conf(int prNat, int prAtv, int prConf, int prBase, const char* prPrep) {
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, " + std::to_string(prNat) + ", " + std::to_string(prAtv) + ", " +
        std::to_string(prConf) + ", " + std::to_string(prBase) + ", '" + prPrep + "')");
  }

  TOKA_EMP_TREDZSNMGR* Mgr(int prEmp) {
    auto* m = TOKA_EMP_TREDZSNMGR::CreateMgr(FDono.get(), true, false);
    m->SetObjListaDaoConsulta(FLista);
    m->Open();
    m->SetDAOSimplesNacionalExistentes(Variant(prEmp));
    return m;
  }

  // A line of company prEmp already holding an old row of base 77.
  static void LinhaAntiga(TOKA_EMP_TREDZSNMGR* m, int prEmp) {
    m->Append();
    m->FieldByName("BDCODEMP").SetAsInteger(prEmp);
    m->FieldByName("BDCHAVE").SetAsInteger(5);
    m->FieldByName("BDORDEMVARCFOP").SetAsInteger(2);
    m->FieldByName("BDORDEMSNREDZ").SetAsInteger(1);
    m->FieldByName("BDCODBASESN").SetAsInteger(77);
    m->Post();
  }

  static void Escreve(TImportacaoRedZSimples& w, TOKA_EMP_TREDZSNMGR* m, int prEmp, int prNat) {
    w.SetDAORedZSimplesNacional(m);
    w.SetCodEmpLay(prEmp);
    w.SetChaveLay(5);
    w.SetOrdemVarCFOPLay(2);
    w.SetOrdemSNRedZLay(1);
    w.SetCodNatLay(prNat);
    w.SetVlrBaseLay(10.123456);
  }
};

TEST_F(LinhasRedZSN_T111, OnlyCommerceOrIndustryLinesWithAPreponderantNatureGetARow) {
  struct Caso {
    const char* Nome;
    int Emp, Nat, Linhas;
  } casos[] = {
      {"comércio, natureza preponderante", 1, 5102, 1},
      {"natureza que não leva ao Simples: a linha antiga sai", 1, 5405, 0},
      {"sem configuração preponderante", 1, 5101, 0},
      {"só anexos de serviço", 2, 5102, 0},
      {"fora do Simples Nacional", 3, 5102, 0},
  };
  for (const auto& c : casos) {
    auto* m = Mgr(c.Emp);
    LinhaAntiga(m, c.Emp);
    TImportacaoRedZSimples w;
    Escreve(w, m, c.Emp, c.Nat);
    w.SetRegistro(true, false);
    EXPECT_EQ(m->RecordCount(), c.Linhas) << c.Nome;
  }
  auto* m = Mgr(1);
  TImportacaoRedZSimples w;
  Escreve(w, m, 1, 5102);
  w.SetRegistro(true, false);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->GetCODBASESN(), 2);
  EXPECT_EQ(m->GetCODCONFSN(), 4);
  EXPECT_EQ(m->GetCODPLANOCONFSN(), 1);
  EXPECT_EQ(m->GetCODTIPOIMPPIS(), 2);
  EXPECT_EQ(m->GetCODNAT(), 5102);
  EXPECT_EQ(m->GetVLRBASE(), Currency(10.1235));
  EXPECT_EQ(m->GetTotalVLRBASE(), Currency(10.1235));
}

TEST_F(LinhasRedZSN_T111, AGridEditRebuildsOnlyWhenTheNatureChanged) {
  auto* m = Mgr(1);
  LinhaAntiga(m, 1);
  TImportacaoRedZSimples w;
  Escreve(w, m, 1, 5102);
  w.SetRegistro(true, true);  // no nature before the edit
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->GetCODBASESN(), 77);
  w.SetBeforeCodNat(5102);
  w.SetRegistro(true, true);  // the same nature
  EXPECT_EQ(m->GetCODBASESN(), 77);
  w.SetBeforeCodNat(5101);
  w.SetRegistro(true, true);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->GetCODBASESN(), 2);
}

TEST_F(LinhasRedZSN_T111, TheSessionCleanUpKeepsEveryRow) {
  SQL("INSERT INTO TMP_OKA_EMP_TREDZSN_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ) "
      "VALUES (3, 1, 5, 2, 1)");
  auto* m = TOKA_EMP_TREDZSNMGR::CreateMgr(FDono.get(), true, true, true);
  EXPECT_EQ(m->GetTableName(), "TMP_OKA_EMP_TREDZSN_TEMP");
  EXPECT_EQ(m->GetIndiceEspecialImportacao(), "BDCODEMP;BDCHAVE;BDORDEMVARCFOP;BDORDEMSNREDZ");
  const std::string w = m->GetDeleteHugeFileForTpIntegracao();
  EXPECT_EQ(w, "SELECT FIRST 0 * FROM TMP_OKA_EMP_TREDZSN_TEMP");
  m->CommandText(w);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZSN_TEMP").AsInt64Def(), 1);
}

TEST_F(LinhasRedZSN_T111, TheReviewButtonShowsTheStagedRowsOfTheCurrentLine) {
  std::vector<int> wMostradas;
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_LancamentoSimplesNacionalRedZ", [&](const TPedidoTela& p) {
    auto* m = dynamic_cast<TOKA_EMP_TREDZSNMGR*>(p.FObjetos.at(0).FComponente);
    for (m->First(); !m->Eof(); m->Next()) wMostradas.push_back(m->GetCODBASESN());
  });
  TRespondedorRoteiro wResp;
  wResp.SetOkAutomatico(true);
  TInstalaRespondedor wInstala(wResp);

  auto* wLinhas = TSQLMGR::CreateMgr(FDono.get());
  auto* sn = TOKA_EMP_TREDZSNMGR::CreateMgr(wLinhas, true, true, true);
  sn->SetObjListaDaoConsulta(FLista);
  wLinhas->AddAggregateDAO(sn);
  const int s = 41;
  sn->SetSessaoImp(s);
  for (const auto& [sessao, ordem] : std::vector<std::pair<int, int>>{{s, 2}, {s, 3}, {s + 1, 2}})
    SQL("INSERT INTO TMP_OKA_EMP_TREDZSN_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, "
        "BDCODBASESN) VALUES (" + std::to_string(sessao) + ", 1, 5, " + std::to_string(ordem) + ", 1, " +
        std::to_string(ordem * 10 + (sessao - s)) + ")");
  // No line in the master: nothing to show.
  wLinhas->CommandText("select first 0 1 as BDCODEMP, 5 as BDCHAVE, 2 as BDORDEMVARCFOP from rdb$database");
  sn->ClickSimplesFormGer(nullptr, wLinhas);
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  wLinhas->CommandText("select 1 as BDCODEMP, 5 as BDCHAVE, 2 as BDORDEMVARCFOP from rdb$database");
  sn->ClickSimplesFormGer(nullptr, wLinhas);
  EXPECT_EQ(wMostradas, std::vector<int>{20});
  // Rows written while importing belong to the import's session.
  sn->SetDAOSimplesNacionalExistentes(Variant(1));
  TImportacaoRedZSimples w;
  Escreve(w, sn, 1, 5102);
  w.SetOrdemVarCFOPLay(7);
  w.SetRegistro(true, false);
  EXPECT_EQ(sn->FieldByName("BDSESSAO").AsInteger(), s);
  TPackagesUtil::RemoveTela("TfrImportacaoGrid_LancamentoSimplesNacionalRedZ");
}

}  // namespace
