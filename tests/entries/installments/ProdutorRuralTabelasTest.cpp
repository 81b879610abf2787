// The rural-producer tables of each entry kind: their bindings, a settlement row written through
// its manager and read back by its key, and the deletion of an item's rows in an item table.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entries/installments/uOKA_EMP_TMOVPRTabelasDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

// Three tests drive the rural-producer table managers, each against its own test database and with
// an owner component that holds the managers it creates. The first walks a list of factory calls
// and compares what every created manager reports about itself. The second posts one settlement
// row through its manager and reads it back with plain SQL. The third deletes through one manager
// and counts the rows of two tables. The owner is declared after the database, so the managers go
// before the connection does.
TEST(ProdutorRuralTabelas, EachManagerBindsItsTableByItsFlags) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  struct TCaso_PRT {
    std::function<TOKA_EMP_TMOVPRMGR*()> Cria;
    const char* Classe;
    const char* Tabela;
    const char* DataModule;
    TTypePost Tipo;
  };
  // The factory calls sit in lambdas, so a manager is created when its case runs in the loop below
  // and not while the list is built. They capture wDono by reference and must not outlive this
  // test.
  const std::vector<TCaso_PRT> wCasos = {
      {[&] { return TOKA_EMP_TMOVENTPRMGR::CreateMgr(&wDono, true); }, "TOKA_EMP_TMOVENTPRMGR", "OKA_EMP_TMOVENTPR",
       "dmYKEmpresaCadastro", tpTable},
      {[&] { return TOKA_EMP_TMOVSAIPRMGR::CreateMgr(&wDono, false); }, "TOKA_EMP_TMOVSAIPRMGR", "OKA_EMP_TMOVSAIPR",
       "dmYKEmpresaConsulta", tpTable},
      {[&] { return TOKA_EMP_TMOVSERPRMGR::CreateMgr(&wDono, false); }, "TOKA_EMP_TMOVSERPRMGR", "OKA_EMP_TMOVSERPR",
       "dmYKEmpresaConsulta", tpTable},
      {[&] { return TOKA_EMP_TMOVENTPARPGTO_PRMGR::CreateMgr(&wDono, false); }, "TOKA_EMP_TMOVENTPARPGTO_PRMGR",
       "OKA_EMP_TMOVENTPARPGTO_PR", "dmYKEmpresaConsulta", tpMemory},
      {[&] { return TOKA_EMP_TMOVENTPARPGTO_PRMGR::CreateMgr(&wDono, true, true); }, "TOKA_EMP_TMOVENTPARPGTO_PRMGR",
       "OKA_EMP_TMOVENTPARPGTO_PR", "dmYKEmpresaCadastro", tpIntegracao},
      {[&] { return TOKA_EMP_TMOVENTPARPGTO_PRMGR::CreateMgrFirst0(&wDono, false); }, "TOKA_EMP_TMOVENTPARPGTO_PRMGR",
       "OKA_EMP_TMOVENTPARPGTO_PR", "dmYKEmpresaConsulta", tpFirst0},
      // Import mode alone chooses the register module for outgoing settlements.
      {[&] { return TOKA_EMP_TMOVSAIPARPGTO_PRMGR::CreateMgr(&wDono, false, true); }, "TOKA_EMP_TMOVSAIPARPGTO_PRMGR",
       "OKA_EMP_TMOVSAIPARPGTO_PR", "dmYKEmpresaCadastro", tpIntegracao},
      {[&] { return TOKA_EMP_TMOVSAIPARPGTO_PRMGR::CreateMgr(&wDono, false); }, "TOKA_EMP_TMOVSAIPARPGTO_PRMGR",
       "OKA_EMP_TMOVSAIPARPGTO_PR", "dmYKEmpresaConsulta", tpTable},
      {[&] { return TOKA_EMP_TMOVSAIPARPGTO_PRMGR::CreateMgrFirst0(&wDono, true); }, "TOKA_EMP_TMOVSAIPARPGTO_PRMGR",
       "OKA_EMP_TMOVSAIPARPGTO_PR", "dmYKEmpresaCadastro", tpFirst0},
      // Services always use the register module.
      {[&] { return TOKA_EMP_TMOVSERPARPGTO_PRMGR::CreateMgr(&wDono, false); }, "TOKA_EMP_TMOVSERPARPGTO_PRMGR",
       "OKA_EMP_TMOVSERPARPGTO_PR", "dmYKEmpresaCadastro", tpTable},
      {[&] { return TOKA_EMP_TMOVSERPARPGTO_PRMGR::CreateMgr(&wDono, false, true); }, "TOKA_EMP_TMOVSERPARPGTO_PRMGR",
       "OKA_EMP_TMOVSERPARPGTO_PR", "dmYKEmpresaCadastro", tpIntegracao},
  };
  for (const auto& c : wCasos) {
    // The cases share the same expectation lines, so the class name is what tells a failure's case
    // in the output.
    SCOPED_TRACE(c.Classe);
    TOKA_EMP_TMOVPRMGR* w = c.Cria();
    EXPECT_EQ(w->ClassName(), c.Classe);
    EXPECT_EQ(w->GetTableName(), c.Tabela);
    // The dataset name is derived from the table name: OKA_EMP_TMOVENTPR gives
    // tbOKA_EMP_TMOVENTPR.
    EXPECT_EQ(w->GetDataSetName(), std::string("tb") + c.Tabela);
    EXPECT_EQ(w->GetDataModuleName(), c.DataModule);
    EXPECT_EQ(w->GetTypePost(), c.Tipo);
    EXPECT_EQ(w->GetOrderField(), "");
    EXPECT_EQ(w->GetTIPOPE_MGR(), -1);  // Inicializa ran
  }
}

TEST(ProdutorRuralTabelas, SettlementRowIsSavedWithItsKeyAndReadBack) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TOKA_EMP_TMOVSAIPARPGTO_PRMGR::CreateMgr(&wDono, true);
  w->Open();
  w->Append();
  // These four values form the key that the query below filters on; the remaining setters fill the
  // columns it returns.
  w->SetCODEMP(1);
  w->SetCHAVE(50);
  w->SetORDEMPAR(2);
  w->SetCODPGTOPAR(3);
  w->SetCODIMOVRUR(7);
  w->SetTIPMOV(1);
  w->SetTIPDOC(4);
  w->SetTIPLAN(0);
  w->SetCODTER(9);
  w->SetTIPOPE(0);
  w->Post();
  // Reading through the connection instead of the manager shows what reached the table. The
  // indexes used below follow the order of the selected columns, so a change to the select list
  // must be carried over to them.
  auto wLinhas = wBanco.Conexao().ConsultaSQL(
      "select BDCODIMOVRUR, BDTIPMOV, BDTIPDOC, BDTIPLAN, BDCODTER, BDTIPOPE, BDCTACOR from "
      "OKA_EMP_TMOVSAIPARPGTO_PR where BDCODEMP = 1 and BDCHAVE = 50 and BDORDEMPAR = 2 and BDCODPGTOPAR = 3");
  // A fatal assertion, because the lines after it index the first row.
  ASSERT_EQ(wLinhas.size(), 1u);
  EXPECT_EQ(wLinhas[0][0].AsInteger(), 7);
  EXPECT_EQ(wLinhas[0][1].AsInteger(), 1);
  EXPECT_EQ(wLinhas[0][2].AsInteger(), 4);
  EXPECT_EQ(wLinhas[0][3].AsInteger(), 0);
  EXPECT_EQ(wLinhas[0][4].AsInteger(), 9);
  EXPECT_EQ(wLinhas[0][5].AsInteger(), 0);
  EXPECT_TRUE(wLinhas[0][6].IsNull());  // no account given: none stored
}

TEST(ProdutorRuralTabelas, ItemRowsAreDeletedFromTheManagersOwnTable) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  // Both tables get a row with the same key 1/40/1. A delete aimed at the wrong table would
  // therefore find a row there and show up in the two counts, expected to be 0 and 1.
  for (const char* t : {"OKA_EMP_TMOVENTPR", "OKA_EMP_TMOVSERPR"})
    c.ExecSQL(std::string("INSERT INTO ") + t + " (BDCODEMP, BDCHAVE, BDORDEM, BDCODIMOVRUR) VALUES (1, 40, 1, 3)");
  TComponent wDono(nullptr);
  // The manager is not opened or positioned first; company, key and item order travel as
  // arguments.
  TOKA_EMP_TMOVSERPRMGR::CreateMgr(&wDono, true)->ExcluiLancamento(1, 40, 1);
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TMOVSERPR").AsInt64(), 0);
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TMOVENTPR").AsInt64(), 1);
}
