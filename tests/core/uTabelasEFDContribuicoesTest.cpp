// EFD-Contribuições code tables: natures of revenue by the CSTs of the screen, the credit-base
// natures limited by the asking screen, the withholding natures, the I200 detail codes by group,
// validity and level, and the description fills of a grid row with their defaults.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/uOKA_BASE_TAB_BC_CREDDBMGR.h"
#include "core/uOKA_BASE_TAB_IND_ORIG_CREDDBMGR.h"
#include "core/uOKA_BASE_TAB_TIPO_OPERACAODBMGR.h"
#include "core/uOKA_BASE_TIND_NAT_RETDBMGR.h"
#include "core/uOKA_BASE_TNATBCPISCOFINSDBMGR.h"
#include "core/uOKA_BASE_TTABRECDEDI200DBMGR.h"
#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/TelasHospedeiro.h"

using namespace escrita;

namespace {

class TabelasEFDContribuicoes : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  static std::set<std::string> Coluna(TDAOFactory* prDAO, const char* prCampo) {
    std::set<std::string> w;
    for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) w.insert(prDAO->FN(prCampo).AsString());
    return w;
  }
};

// The reference of the workstation, given back at the end of the test.
class TReferenciaEFDTeste {
public:
  explicit TReferenciaEFDTeste(int prRef) : FAntes(TAmbiente::GetReferenciaAtual()) { TAmbiente::SetReferenciaAtual(prRef); }
  ~TReferenciaEFDTeste() { TAmbiente::SetReferenciaAtual(FAntes); }

private:
  int FAntes;
};

}  // namespace

TEST_F(TabelasEFDContribuicoes, NaturesOfRevenueFollowTheCstsOfTheMasters) {
  Exec("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) VALUES (1, 101, '04')");
  Exec("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) VALUES (2, 201, '06')");
  Exec("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) VALUES (3, 301, '05')");
  auto* m = TOKA_BASE_TTAB_NATRECMGR::CreateMgr(FDono.get(), false);
  TComponent wTela(nullptr);
  auto* wEdit = new TEdit_Codigo_Search_KVT(&wTela);
  auto* wCst1 = new TEdit(&wTela);
  auto* wCst2 = new TEdit(&wTela);
  wEdit->AddMasterControl(wCst1);
  wEdit->AddMasterControl(wCst2);
  struct TCaso { const char* C1; const char* C2; int Linhas; };
  for (TCaso c : {TCaso{"04", "04", 1}, TCaso{"", "06", 1}, TCaso{"", "", 3}, TCaso{"04", "06", 2}, TCaso{"0' or '1'='1", "", 0}}) {
    wCst1->SetText(c.C1);
    wCst2->SetText(c.C2);
    m->GetConsulta(wEdit);
    EXPECT_EQ(m->RecordCount(), c.Linhas) << c.C1 << "/" << c.C2;
  }
}

TEST_F(TabelasEFDContribuicoes, CreditBaseNaturesNeedThreeOwnerLevels) {
  for (int i = 1; i <= 14; ++i)
    Exec("INSERT INTO OKA_BASE_TAB_BC_CRED VALUES (" + std::to_string(i) + ", 'N', " + std::to_string(i) + ")");
  teste::TfrDadosSpedC500 wTela(nullptr);
  TComponent wFrame(&wTela);
  TComponent wDono(&wFrame);
  auto* wCurto = TOKA_BASE_TAB_BC_CREDMGR::CreateMgr(&wFrame, false);
  wCurto->GetConsulta();
  EXPECT_EQ(wCurto->RecordCount(), 14);
  auto* w = TOKA_BASE_TAB_BC_CREDMGR::CreateMgr(&wDono, false);
  w->GetConsulta();
  EXPECT_EQ(w->RecordCount(), 4);  // 01, 02, 04, 13 on the C500 screen

  // The lookup child is owned by the manager: the screen is two levels above the manager.
  TObjListaDAOConsulta wLista(nullptr);
  auto* wLookup = TOKA_BASE_TAB_BC_CREDMGR::GetDAOTAB_BC_CRED(&wFrame, &wLista);
  ASSERT_NE(wLookup, nullptr);
  EXPECT_EQ(wLookup->GetDAOTAB_BC_CREDExistentes()->RecordCount(), 4);
}

TEST_F(TabelasEFDContribuicoes, CreditBaseNaturesOfPisCofinsAlsoNeedThreeOwnerLevels) {
  for (int i = 1; i <= 18; ++i)
    Exec("INSERT INTO OKA_BASE_TNATBCPISCOFINS VALUES (" + std::to_string(i) + ", 'N', '" + (i < 10 ? "0" : "") +
         std::to_string(i) + "')");
  teste::TfrDadosSpedC500 wTela(nullptr);
  TComponent wFrame(&wTela);
  TComponent wDono(&wFrame);
  auto* wCurto = TOKA_BASE_TNATBCPISCOFINSMGR::CreateMgr(&wFrame, false);
  wCurto->GetConsulta();
  EXPECT_EQ(wCurto->RecordCount(), 18);
  auto* w = TOKA_BASE_TNATBCPISCOFINSMGR::CreateMgr(&wDono, false);
  w->GetConsulta();
  EXPECT_EQ(Coluna(w, "BDREGEXP"), (std::set<std::string>{"01", "02", "04", "13"}));
  // A screen without a list of its own gives every nature.
  TComponent wOutraTela(nullptr);
  TComponent wOutroFrame(&wOutraTela);
  TComponent wOutroDono(&wOutroFrame);
  auto* wLivre = TOKA_BASE_TNATBCPISCOFINSMGR::CreateMgr(&wOutroDono, false);
  wLivre->GetConsulta();
  EXPECT_EQ(wLivre->RecordCount(), 18);
}

TEST_F(TabelasEFDContribuicoes, DescriptionFillsWriteFoundValuesOrTheirDefaultsAndSkipAbsentColumns) {
  Exec("INSERT INTO OKA_BASE_TAB_BC_CRED VALUES (3, 'Aquisição de serviços', 3)");
  Exec("INSERT INTO OKA_BASE_TAB_BC_CRED VALUES (18, 'Outras operações', 13)");
  Exec("INSERT INTO OKA_BASE_TAB_IND_ORIG_CRED VALUES (1, 0, 'Operação no mercado interno')");
  Exec("INSERT INTO OKA_BASE_TAB_IND_ORIG_CRED VALUES (2, 1, 'Importação')");
  Exec("INSERT INTO OKA_BASE_TNATBCPISCOFINS VALUES (7, 'Energia elétrica', '04')");
  Exec("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDDESCRICAO, BDCST) VALUES (5, 101, 'Gasolina', '04')");
  Exec("CREATE TABLE TESTE_LINHA_EFD (BDID INTEGER NOT NULL PRIMARY KEY, BDNAT_BC_CRED INTEGER, BDNAT_BC_CRED_EXP INTEGER, "
       "BDDESCNAT_BC_CRED VARCHAR(300), BDIND_ORIG_CRED INTEGER, BDIND_ORIG_CRED_EXP INTEGER, "
       "BDDESCIND_ORIG_CRED VARCHAR(300), BDCODNATBC INTEGER, BDDESCNATBC VARCHAR(300), BDREGNATBC VARCHAR(10), "
       "BDCODNATREC INTEGER, BDDESCNATREC VARCHAR(300), BDNATREC VARCHAR(10))");
  auto* wLinha = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTESTE_LINHA_EFD", "TESTE_LINHA_EFD", 0, tpTable, "");
  wLinha->Open();
  TDBGrid_Padrao_KVT wGrid(nullptr);
  wGrid.SetDataSet(wLinha);

  // The lookups as the screens get them: through one consultation list.
  TObjListaDAOConsulta wLista(nullptr);
  auto* wBC = TOKA_BASE_TAB_BC_CREDMGR::GetDAOTAB_BC_CRED(FDono.get(), &wLista)->GetDAOTAB_BC_CREDExistentes();
  auto* wOrig = TOKA_BASE_TAB_IND_ORIG_CREDMGR::GetDAOTAB_IND_ORIG_CRED(FDono.get(), &wLista)->GetDAOTAB_IND_ORIG_CREDExistentes();
  auto* wNatBC = TOKA_BASE_TNATBCPISCOFINSMGR::GetDAONatBCPISCofins(FDono.get(), &wLista)->GetDAONatBCPISCofinsExistentes();
  auto* wNatRec = TOKA_BASE_TTAB_NATRECMGR::GetDAONatRec(FDono.get(), &wLista)->GetDAONatRecExistentes();
  EXPECT_EQ(wLista.Count(), 4);
  EXPECT_TRUE(wOrig->Active());  // this child opens its consultation
  EXPECT_EQ(wOrig->RecordCount(), 2);

  struct TCaso {
    int Codigo;
    int ExpBC; const char* DescBC;
    int ExpOrig; const char* DescOrig;
    const char* DescNatBC; const char* RegNatBC;
    const char* DescNatRec; const char* NatRec;
  };
  const TCaso cCasos[] = {
      {3, 3, "Aquisição de serviços", -1, "", "", "", "", ""},
      {18, 13, "Outras operações", -1, "", "", "", "", ""},
      {1, -1, "", 0, "Operação no mercado interno", "", "", "", ""},  // an export code 0 is a code, not the default
      {2, -1, "", 1, "Importação", "", "", "", ""},
      {7, -1, "", -1, "", "Energia elétrica", "04", "", ""},
      {5, -1, "", -1, "", "", "", "Gasolina", "101"},
      {99, -1, "", -1, "", "", "", "", ""},
  };
  int wId = 0;
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Codigo);
    wLinha->Append();
    wLinha->FN("BDID").SetAsInteger(++wId);
    for (const char* k : {"BDNAT_BC_CRED", "BDIND_ORIG_CRED", "BDCODNATBC", "BDCODNATREC"}) wLinha->FN(k).SetAsInteger(c.Codigo);
    for (const char* k : {"BDDESCNAT_BC_CRED", "BDDESCIND_ORIG_CRED", "BDDESCNATBC", "BDREGNATBC", "BDDESCNATREC", "BDNATREC"})
      wLinha->FN(k).SetAsString("antes");
    wLinha->Post();
    TOKA_BASE_TAB_BC_CREDMGR::SetDescricoesTAB_BC_CRED(wLinha, wBC, &wGrid, false);
    TOKA_BASE_TAB_IND_ORIG_CREDMGR::SetDescricoesTAB_IND_ORIG_CRED(wLinha, wOrig, &wGrid, false);
    TOKA_BASE_TNATBCPISCOFINSMGR::SetDescricoesNatBC(wLinha, wNatBC, &wGrid, "BDDESCNATBC", "BDREGNATBC", false);
    TOKA_BASE_TTAB_NATRECMGR::SetDescricoesNatRec(wLinha, wNatRec, &wGrid, "BDDESCNATREC", false);
    EXPECT_EQ(wLinha->GetState(), sdBrowserDAO);
    EXPECT_EQ(wLinha->FN("BDNAT_BC_CRED_EXP").AsInteger(), c.ExpBC);
    EXPECT_EQ(wLinha->FN("BDDESCNAT_BC_CRED").AsString(), c.DescBC);
    EXPECT_EQ(wLinha->FN("BDIND_ORIG_CRED_EXP").AsInteger(), c.ExpOrig);
    EXPECT_EQ(wLinha->FN("BDDESCIND_ORIG_CRED").AsString(), c.DescOrig);
    EXPECT_EQ(wLinha->FN("BDDESCNATBC").AsString(), c.DescNatBC);
    EXPECT_EQ(wLinha->FN("BDREGNATBC").AsString(), c.RegNatBC);
    EXPECT_EQ(wLinha->FN("BDDESCNATREC").AsString(), c.DescNatRec);
    EXPECT_EQ(wLinha->FN("BDNATREC").AsString(), c.NatRec);
  }

  // A row without the export-code column gets only the description.
  Exec("CREATE TABLE TESTE_LINHA_EFD2 (BDID INTEGER NOT NULL PRIMARY KEY, BDNAT_BC_CRED INTEGER, BDDESCNAT_BC_CRED VARCHAR(300))");
  auto* wCurta = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTESTE_LINHA_EFD2", "TESTE_LINHA_EFD2", 0, tpTable, "");
  wCurta->Open();
  wGrid.SetDataSet(wCurta);
  wCurta->Append();
  wCurta->FN("BDID").SetAsInteger(1);
  wCurta->FN("BDNAT_BC_CRED").SetAsInteger(99);
  wCurta->Post();
  TOKA_BASE_TAB_BC_CREDMGR::SetDescricoesTAB_BC_CRED(wCurta, wBC, &wGrid, false);
  EXPECT_EQ(wCurta->FN("BDDESCNAT_BC_CRED").AsString(), "");
  EXPECT_EQ(wCurta->GetState(), sdBrowserDAO);
}

TEST_F(TabelasEFDContribuicoes, WithholdingNaturesWithoutAComboAreOnlyTheSixOfTheFile) {
  for (const char* c : {"01", "02", "03", "04", "05", "06", "10", "51", "99"})
    Exec(std::string("INSERT INTO OKA_BASE_TIND_NAT_RET VALUES (") + std::to_string(std::stoi(c)) + ", 'Natureza " + c +
         "', '" + c + "')");
  auto* m = TOKA_BASE_TIND_NAT_RETMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(m->GetDataSetName(), "TBOKA_BASE_TIND_NAT_RET");
  m->GetConsulta(nullptr);
  EXPECT_EQ(Coluna(m, "BDREGEXP"), (std::set<std::string>{"01", "02", "03", "04", "05", "99"}));
  TComboBox wCombo(FDono.get());
  m->GetConsulta(&wCombo);
  EXPECT_EQ(m->RecordCount(), 9);

  // The lookup child lists every nature and the manager joins no consultation list.
  TObjListaDAOConsulta wLista(nullptr);
  m->SetObjListaDaoConsulta(&wLista);
  m->SetDAOIND_NAT_RETExistentes();
  auto* wFilho = m->GetDAOIND_NAT_RETExistentes();
  ASSERT_NE(wFilho, nullptr);
  EXPECT_EQ(wFilho->RecordCount(), 9);
  m->SetDAOIND_NAT_RETExistentes();
  EXPECT_EQ(m->GetDAOIND_NAT_RETExistentes(), wFilho);
  EXPECT_EQ(wLista.Count(), 0);
}

TEST_F(TabelasEFDContribuicoes, OriginsAndTypesOfOperationAreReadAtTheCurrentReference) {
  TReferenciaEFDTeste wRef(202405);
  Exec("INSERT INTO OKA_BASE_TAB_IND_ORIG_CRED VALUES (1, 0, 'Mercado interno')");
  // The test's own operation types in place of the ones a new database holds.
  Exec("DELETE FROM OKA_BASE_TAB_TIPO_OPERACAO");
  Exec("INSERT INTO OKA_BASE_TAB_TIPO_OPERACAO VALUES (1, 0, 'Aquisição')");
  Exec("INSERT INTO OKA_BASE_TAB_TIPO_OPERACAO VALUES (2, 1, 'Receita')");
  auto wCompetencia = [](TDAOFactory* prDAO) {
    prDAO->CommandText("select rdb$get_context('USER_SESSION', 'W_ANOMES') as W from rdb$database");
    return prDAO->FN("W").AsString();
  };

  auto* o = TOKA_BASE_TAB_IND_ORIG_CREDMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(o->GetDataModuleName(), "dmYKCadastro");
  o->GetConsulta();
  ASSERT_EQ(o->RecordCount(), 1);
  EXPECT_EQ(o->GetDESCRICAO(), "Mercado interno");
  EXPECT_EQ(wCompetencia(o), "202405");
  EXPECT_EQ(TOKA_BASE_TAB_IND_ORIG_CREDMGR::GetDAOTAB_IND_ORIG_CRED(FDono.get(), nullptr), nullptr);

  TAmbiente::SetReferenciaAtual(202406);
  auto* t = TOKA_BASE_TAB_TIPO_OPERACAOMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(t->GetDataModuleName(), "dmYKConsulta");
  t->GetConsulta();
  EXPECT_EQ(t->RecordCount(), 2);
  EXPECT_EQ(wCompetencia(t), "202406");
  TObjListaDAOConsulta wLista(nullptr);
  t->SetObjListaDaoConsulta(&wLista);
  t->SetDAOTAB_TIPO_OPERACAOExistentes();
  ASSERT_NE(t->GetDAOTAB_TIPO_OPERACAOExistentes(), nullptr);
  ASSERT_TRUE(t->GetDAOTAB_TIPO_OPERACAOExistentes()->SearchKey("BDIND_OPER", {Variant(2)}));
  EXPECT_EQ(t->GetDAOTAB_TIPO_OPERACAOExistentes()->GetDESCRICAO(), "Receita");
  EXPECT_EQ(wLista.Count(), 0);
}

TEST_F(TabelasEFDContribuicoes, I200CodesOfAGroupValidInTheWholeReferenceMonthByLevel) {
  const std::string w = TOKA_BASE_TTABRECDEDI200MGR::GetSQLDetalhamento(nullptr, 3, 202402, 0);
  EXPECT_NE(w.find("(i200.bddatavigini <= '02-01-2024')"), std::string::npos) << w;
  EXPECT_NE(w.find("(i200.bddatavigfim >= '02-29-2024')"), std::string::npos) << w;
  EXPECT_NE(TOKA_BASE_TTABRECDEDI200MGR::GetSQLDetalhamento(nullptr, 3, 202302, 1).find("'02-28-2023'"), std::string::npos);
  EXPECT_NE(TOKA_BASE_TTABRECDEDI200MGR::GetSQLDetalhamento(nullptr, 3, 202312, 1).find("'12-31-2023'"), std::string::npos);
  for (int wRuim : {0, 202413, 202400, 20241, -202401})
    EXPECT_THROW(TOKA_BASE_TTABRECDEDI200MGR::GetSQLDetalhamento(nullptr, 3, wRuim, 0), Exception) << wRuim;

  // Group 3: first-level codes 30105 and 30110 with their details, one first-level code not yet
  // valid and one no longer valid in February 2024; group 4 has a code of its own.
  struct TLinha { int Ordem; int Grupo; const char* Cod; const char* Classif; const char* Ini; const char* Fim; };
  const TLinha cLinhas[] = {
      {1, 3, "30105", "30105", "NULL", "NULL"},
      {2, 3, "30105.01", "30105.01", "'2024-02-01'", "'2024-02-29'"},
      {3, 3, "30105.02", "30105.02", "'2024-02-02'", "NULL"},  // starts after the first day
      {4, 3, "30105.03", "30105.03", "NULL", "'2024-02-28'"},  // ends before the last day
      {5, 3, "30110", "30110", "'2020-01-01'", "NULL"},
      {6, 3, "30110.01", "30110.01", "NULL", "NULL"},
      {7, 3, "30115", "30115", "'2024-03-01'", "NULL"},
      {8, 3, "30120", "30120", "NULL", "'2023-12-31'"},
      {9, 4, "40105", "40105", "NULL", "NULL"},
  };
  for (const TLinha& l : cLinhas)
    Exec("INSERT INTO OKA_BASE_TTABRECDEDI200 (BDORDEMRECDEDI200, BDORDEMI100, BDCODRECDED, BDCLASSIFICACAO, BDDATAVIGINI, "
         "BDDATAVIGFIM, BDDESCRICAO) VALUES (" + std::to_string(l.Ordem) + ", " + std::to_string(l.Grupo) + ", '" + l.Cod +
         "', '" + l.Classif + "', " + l.Ini + ", " + l.Fim + ", 'Código " + l.Cod + "')");
  auto* m = TOKA_BASE_TTABRECDEDI200MGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(m->GetDataSetName(), "tbOKA_BASE_TTABRECDEDI200");
  m->GetConsulta(3, 202402, 0);
  ASSERT_EQ(m->RecordCount(), 2);
  EXPECT_EQ(m->GetCLASSIFICACAO(), "30105");  // ordered by classification
  EXPECT_EQ(Coluna(m, "BDCODRECDED"), (std::set<std::string>{"30105", "30110"}));
  m->GetConsulta(3, 202402, 1);
  EXPECT_EQ(Coluna(m, "BDCODRECDED"), (std::set<std::string>{"30105.01"}));
  m->GetConsulta(3, 202403, 1);
  EXPECT_EQ(Coluna(m, "BDCODRECDED"), (std::set<std::string>{"30105.02"}));
  m->GetConsulta(3, 202402, 5);
  EXPECT_EQ(Coluna(m, "BDCODRECDED"), (std::set<std::string>{"30110.01"}));
  m->GetConsulta(3, 202312, 0);
  EXPECT_EQ(Coluna(m, "BDCODRECDED"), (std::set<std::string>{"30105", "30110", "30120"}));
  m->GetConsulta(4, 202402, 1);  // a code of another group has no details here
  EXPECT_EQ(m->RecordCount(), 0);

  auto* f = TOKA_BASE_TTABRECDEDI200MGR::CreateMgrFirst0(FDono.get(), true);
  EXPECT_EQ(f->GetTypePost(), tpFirst0);
  EXPECT_EQ(f->GetDataModuleName(), "dmYKCadastro");
}
