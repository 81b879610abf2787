// Registries the product-line writers consult, filled through their managers: the configurations of
// the rate differential's composed base (keys from the server, read per company, the composed value
// of a line), the entry-from-exit CST correlations of IPI, PIS and COFINS (their listings, a pair
// whose CST the registry lacks left out) and the class-of-taxation registries of the IBS/CBS and of
// the selective tax.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/writers/uOKA_BASE_TCLASSTRIBDBMGR.h"
#include "import/writers/uOKA_BASE_TCSTCORENTSAIDBMGR.h"
#include "import/writers/uOKA_INT_TDIFALIQDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ImportacaoTabelasProdutoTest_ {

// Each test fills a registry through one manager, commits it, and reads it back through a second
// manager of the same class, so the expectations rest on stored rows and not on the writer's own
// state. The commit has to come before the second manager's query. An imported line held in memory
// stands in for the row being imported: the rate differential manager computes a value from it,
// and the selective tax manager writes its class and CST into it. The CST correlations are checked
// by searching the listing on the exit key.
Currency M(const char* v) { return Currency::Parse(v); }

class TabelasProduto : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Owner handed to the managers, which the tests hold as raw pointers and never delete. It is
  // declared after the database, so it is destroyed before it.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  // An imported product line held in memory with its values.
  TOKA_EMP_TMOVPROENTMGR* Linha() {
    auto* L = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FDono.get(), true, true);
    // The line is appended but not posted, so it stays open for editing and a test can go on
    // setting columns on it. The five amounts differ from one another, so a sum that took the
    // wrong column would show in the composed value.
    L->Append();
    L->FN("BDVLRITEM").SetAsCurrency(M("100"));
    L->FN("BDVLRIPI").SetAsCurrency(M("10"));
    L->FN("BDVLRICMS").SetAsCurrency(M("12"));
    L->FN("BDVLRDESC").SetAsCurrency(M("5"));
    L->FN("BDVLRFRETE").SetAsCurrency(M("3"));
    return L;
  }
};

TEST_F(TabelasProduto, RateDifferentialBaseConfigurationsByCompany) {
  auto* C = TOKA_INT_TDIFALIQMGR::CreateMgr(FDono.get(), true);
  C->GetConsulta(0);
  struct TConf {
    int Empresa;
    // Setters of the flags to turn on, held as member pointers so that a configuration lists only
    // what it adds or subtracts.
    std::vector<void (TOKA_INT_TDIFALIQ::*)(bool)> Ligadas;
    int ICMSOriginal;
  };
  // Composed over the line's amounts, company 7 gives 100 + 10 - 5 = 105 and company 9 gives 100 +
  // 3 - 3 - 12 = 88. Company 8 has a configuration with no flag on, which gives 0.
  const std::vector<TConf> wConfs = {
      {7, {&TOKA_INT_TDIFALIQ::SetSOMANFPROD_Bool, &TOKA_INT_TDIFALIQ::SetSOMAIPI_Bool,
           &TOKA_INT_TDIFALIQ::SetSUBDESCONTO_Bool}, 1},
      {8, {}, 0},
      // A value both added and subtracted cancels.
      {9, {&TOKA_INT_TDIFALIQ::SetSOMANFPROD_Bool, &TOKA_INT_TDIFALIQ::SetSOMAFRETE_Bool,
           &TOKA_INT_TDIFALIQ::SetSUBFRETE_Bool, &TOKA_INT_TDIFALIQ::SetSUBICMS_Bool}, 2},
  };
  std::vector<int> wCodigos;
  for (const TConf& k : wConfs) {
    // The key is asked for before the row is appended and kept in the order of the configurations,
    // so that index 0 later means company 7's row.
    const int wCodigo = C->GetCodigo_Servidor(0);
    wCodigos.push_back(wCodigo);
    C->Append();
    C->SetCODIGO(wCodigo);
    C->SetICMSORIGINAL(k.ICMSOriginal);
    // All eighteen flags, nine that add and nine that subtract, are first written as false, so
    // each column holds an explicit value before the chosen ones are turned on.
    for (auto f : {&TOKA_INT_TDIFALIQ::SetSOMANFPROD_Bool, &TOKA_INT_TDIFALIQ::SetSOMAIPI_Bool,
                   &TOKA_INT_TDIFALIQ::SetSOMAICMS_Bool, &TOKA_INT_TDIFALIQ::SetSOMADESPACE_Bool,
                   &TOKA_INT_TDIFALIQ::SetSOMAST_Bool, &TOKA_INT_TDIFALIQ::SetSOMAVLRSEGURO_Bool,
                   &TOKA_INT_TDIFALIQ::SetSOMADESCONTO_Bool, &TOKA_INT_TDIFALIQ::SetSOMAABATIMENTO_Bool,
                   &TOKA_INT_TDIFALIQ::SetSOMAFRETE_Bool, &TOKA_INT_TDIFALIQ::SetSUBNFPROD_Bool,
                   &TOKA_INT_TDIFALIQ::SetSUBIPI_Bool, &TOKA_INT_TDIFALIQ::SetSUBICMS_Bool,
                   &TOKA_INT_TDIFALIQ::SetSUBDESPACE_Bool, &TOKA_INT_TDIFALIQ::SetSUBST_Bool,
                   &TOKA_INT_TDIFALIQ::SetSUBVLRSEGURO_Bool, &TOKA_INT_TDIFALIQ::SetSUBDESCONTO_Bool,
                   &TOKA_INT_TDIFALIQ::SetSUBABATIMENTO_Bool, &TOKA_INT_TDIFALIQ::SetSUBFRETE_Bool})
      (C->*f)(false);
    for (auto f : k.Ligadas) (C->*f)(true);
    C->Post();
    // The link of a configuration to its company is the host screen's; this module only reads it.
    SQL("INSERT INTO OKA_INT_TDIFALIQEMP (BDCODIGO, BDCODEMP) VALUES (" + std::to_string(wCodigo) + ", " +
        std::to_string(k.Empresa) + ")");
  }
  C->CommitRetanning();
  EXPECT_LT(wCodigos[0], wCodigos[1]);
  EXPECT_LT(wCodigos[1], wCodigos[2]);
  // Flags are stored as the texts TRUE and FALSE. Joining two columns also proves the unset one
  // was written, since in standard SQL a null operand would make the whole result null.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDSOMAIPI || BDSUBIPI from OKA_INT_TDIFALIQ where BDCODIGO = " +
                                      std::to_string(wCodigos[0])).AsString(),
            "TRUEFALSE");

  auto* L = Linha();
  auto* Q = TOKA_INT_TDIFALIQMGR::CreateMgr(FDono.get(), false);
  struct {
    int Empresa;
    int Linhas;
    const char* Composto;
    bool ICMSOriginal;
  } wCasos[] = {{7, 1, "105", true}, {8, 1, "0", false}, {9, 1, "88", false}, {5, 0, "0", false}};
  for (const auto& k : wCasos) {
    Q->GetConsulta(k.Empresa);
    EXPECT_EQ(Q->RecordCount(), k.Linhas) << k.Empresa;
    EXPECT_EQ(Q->GetValorComposto(*L), M(k.Composto)) << k.Empresa;
    EXPECT_EQ(Q->UsaICMSOriginal(), k.ICMSOriginal) << k.Empresa;
  }
  Q->GetConsulta(7);
  EXPECT_EQ(Q->GetCODIGO(), wCodigos[0]);
  EXPECT_EQ(Q->GetSOMAIPI(), "TRUE");
  EXPECT_TRUE(Q->GetSUBDESCONTO_Bool());
  EXPECT_FALSE(Q->GetSOMAICMS_Bool());
  // Company 0 applies no company filter, so the three configurations come back.
  Q->GetConsulta(0);
  EXPECT_EQ(Q->RecordCount(), 3);
}

TEST_F(TabelasProduto, CSTCorrelationListingsLeaveOutAPairWithoutItsCST) {
  struct {
    const char* Imposto;  // IPI, PIS, COF
    const char* TabelaCST;
  } wImpostos[] = {{"IPI", "OKA_BASE_TTABCSTIPI"}, {"PIS", "OKA_BASE_TTABCSTPIS"}, {"COF", "OKA_BASE_TTABCSTCOF"}};
  for (const auto& t : wImpostos) {
    const std::string i = t.Imposto;
    // The tables of an office whose own keys are not the codes' numbers, in place of the shipped ones.
    SQL("DELETE FROM " + std::string(t.TabelaCST));
    // Keys 1 to 4 differ from the codes they carry (key 2 is code 98), so a listing that gave the
    // key in place of the code would fail.
    for (const char* v : {"(1, '50', 'Entrada com crédito')", "(2, '98', 'Outras entradas')",
                          "(3, '01', 'Saída tributável')", "(4, '99', 'Outras saídas')"})
      SQL("INSERT INTO " + std::string(t.TabelaCST) + " (BDCODCST" + i + ", BDCST" + i + ", BDDESCST" + i +
          ") VALUES " + v);
  }
  // Takes the base class, so one routine writes the three correlation tables. The select comes
  // first because it supplies the columns the rows are filled through.
  auto wGrava = [&](TDAOFactory* C, const std::string& i) {
    C->CommandText("select * from OKA_BASE_TCST" + i + "CORENTSAI");
    // Exit 3 -> entry 1, exit 4 -> entry 2; exit 77 is not in the CST registry.
    for (auto [e, s] : {std::pair{1, 3}, std::pair{2, 4}, std::pair{2, 77}}) {
      C->Append();
      C->FN("BDCODCST" + i + "ENT").SetAsInteger(e);
      C->FN("BDCODCST" + i + "SAI").SetAsInteger(s);
      C->Post();
    }
    C->CommitRetanning();
  };
  auto* IPI = TOKA_BASE_TCSTIPICORENTSAIMGR::CreateMgr(FDono.get(), true);
  auto* PIS = TOKA_BASE_TCSTPISCORENTSAIMGR::CreateMgr(FDono.get(), true);
  auto* COF = TOKA_BASE_TCSTCOFCORENTSAIMGR::CreateMgr(FDono.get(), true);
  wGrava(IPI, "IPI");
  wGrava(PIS, "PIS");
  wGrava(COF, "COF");
  auto* QIPI = TOKA_BASE_TCSTIPICORENTSAIMGR::CreateMgr(FDono.get(), false);
  auto* QPIS = TOKA_BASE_TCSTPISCORENTSAIMGR::CreateMgr(FDono.get(), false);
  auto* QCOF = TOKA_BASE_TCSTCOFCORENTSAIMGR::CreateMgr(FDono.get(), false);
  QIPI->GetConsulta();
  QPIS->GetConsulta();
  QCOF->GetConsulta();
  struct {
    TDAOFactory* Q;
    std::string i;
  } wListas[] = {{QIPI, "ipi"}, {QPIS, "pis"}, {QCOF, "cof"}};
  for (const auto& l : wListas) {
    const std::string I = l.i == "ipi" ? "IPI" : l.i == "pis" ? "PIS" : "COF";
    std::vector<std::string> wNomes;
    for (const std::string& n : l.Q->FieldNames()) wNomes.push_back(UpperCase(n));
    // Names are compared in upper case, but their order counts: key, code and description of the
    // entry, then the same for the exit.
    EXPECT_EQ(wNomes, (std::vector<std::string>{"BDCODCST" + I + "ENT", "BDCODEXPCST" + I + "ENT", "BDDESCST" + I + "ENT",
                                                "BDCODCST" + I + "SAI", "BDCODEXPCST" + I + "SAI", "BDDESCST" + I + "SAI"}))
        << l.i;
    // Three pairs were stored; the one with exit 77 is missing from the listing.
    EXPECT_EQ(l.Q->RecordCount(), 2) << l.i;
    // The incoming writer's lookup: by the exit CST code of the line.
    ASSERT_TRUE(l.Q->SearchKey("BDCODCST" + I + "SAI", {Variant(4)})) << l.i;
    // Exit key 4 leads to entry key 2, whose code is 98. Entry 2 was also stored with exit 77, so
    // the exit key is the one that identifies a pair.
    EXPECT_EQ(l.Q->FN("BDCODCST" + I + "ENT").AsInteger(), 2);
    EXPECT_EQ(l.Q->FN("bdcodexpcst" + l.i + "ent").AsString(), "98");
    EXPECT_EQ(l.Q->FN("bddescst" + l.i + "sai").AsString(), "Outras saídas");
    EXPECT_FALSE(l.Q->SearchKey("BDCODCST" + I + "SAI", {Variant(77)})) << l.i;
  }
}

TEST_F(TabelasProduto, ClassOfTaxationRegistries) {
  auto* R = TOKA_BASE_TCLASSTRIB_ISMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(R->GetChaveServidor(1, 1), 0);
  R->CommandText("select * from OKA_BASE_TCLASSTRIB_IS");
  // The first class differs from its code, so exchanging the two columns would be noticed; in the
  // second they are equal.
  for (auto [c, i, cst] : {std::tuple{"000001", "200001", "000"}, std::tuple{"410002", "410002", "410"}}) {
    R->Append();
    R->FN("BDCCLASSTRIB").SetAsString(c);
    R->FN("BDCODCCLASSTRIB").SetAsString(i);
    R->FN("BDCODCST_IS").SetAsString(cst);
    R->Post();
  }
  R->CommitRetanning();
  auto* B = TOKA_BASE_TCLASSTRIBMGR::CreateMgr(FDono.get(), true);
  B->CommandText("select * from OKA_BASE_TCLASSTRIB");
  B->Append();
  B->FN("BDCCLASSTRIB").SetAsString("000001");
  // The same class 000001 carries 100001 here and 200001 in the selective tax registry, which
  // shows the two are kept apart.
  B->FN("BDCODCCLASSTRIB").SetAsString("100001");
  B->FN("BDCOD_CST_IBS_CBS").SetAsString("000");
  B->Post();
  B->CommitRetanning();

  auto* Q = TOKA_BASE_TCLASSTRIB_ISMGR::CreateMgr(FDono.get(), false);
  Q->GetConsulta();
  auto* L = Linha();
  // Marker values that match no registry row, so any write by a failed lookup would be seen.
  L->FN("BDIS_CODCCLASSTRIB").SetAsString("antes");
  L->FN("BDIS_CST").SetAsInteger(5);
  // Not found, or no class: the line's columns stay.
  for (const char* c : {"999999", "", "  "}) {
    EXPECT_FALSE(Q->AplicaClasse(c, *L)) << c;
    EXPECT_EQ(L->FN("BDIS_CODCCLASSTRIB").AsString(), "antes");
    EXPECT_EQ(L->FN("BDIS_CST").AsInteger(), 5);
  }
  EXPECT_TRUE(Q->AplicaClasse("410002", *L));
  EXPECT_EQ(L->FN("BDIS_CODCCLASSTRIB").AsString(), "410002");
  EXPECT_EQ(L->FN("BDIS_CST").AsInteger(), 410);
  // Applying a second class to the same line replaces what the first one left: 410002 becomes
  // 200001 and 410 becomes 0.
  EXPECT_TRUE(Q->AplicaClasse("000001", *L));
  EXPECT_EQ(L->FN("BDIS_CODCCLASSTRIB").AsString(), "200001");
  EXPECT_EQ(L->FN("BDIS_CST").AsInteger(), 0);
  // CST 000 is stored as the number 0, a real value that must stay distinct from an empty column.
  EXPECT_FALSE(L->FN("BDIS_CST").IsNull());

  auto* QB = TOKA_BASE_TCLASSTRIBMGR::CreateMgr(FDono.get(), false);
  QB->GetConsulta();
  ASSERT_TRUE(QB->SearchKey("BDCCLASSTRIB", {Variant("000001")}));
  EXPECT_EQ(QB->FN("BDCODCCLASSTRIB").AsString(), "100001");
  EXPECT_EQ(QB->FN("BDCOD_CST_IBS_CBS").AsString(), "000");
  EXPECT_EQ(QB->FieldCount(), 3);
}

}  // namespace ImportacaoTabelasProdutoTest_
