// Lists and totals of goods entries and exits: the list query with its participant by reference and
// the F9 name search over it, the export list of exits, and the totals by nature, state,
// participant and NCM (period, cancelled notes, entry-level rows counted once, "first 99" removed).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Rows are inserted by SQL, and a manager then either opens a list itself or returns the text of a
// totals query. Those texts are executed through the connection, so a test checks both that the
// SQL is valid and what it adds up to.
class ConsultasMercadorias : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // Returns a single value; wrapped around a generated query it reads one sum or label without
  // depending on column positions.
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
  // Counts the rows a generated query gives, which is how the tests see how many groups it formed.
  size_t Linhas(const std::string& s) { return FBanco.Conexao().ConsultaSQL(s).size(); }

  // Sets the current reference to March 2024 and seeds names that reveal their source: 'x' and 'y'
  // sit in the participant table, while the readable names exist only in the by-reference table.
  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (9999999, 'Exterior', 29)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'x', '12.345.678/0001-90', "
        "3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'y', '98.765.432/0001-10', "
        "3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCODCID) VALUES (47, 'Importer', 9999999)");
    SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (45, 202301, 'Nome antigo')");
    // Participant 45 has two names by reference. The lists must show this later one, 202402, and
    // not the one of 202301.
    SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (45, 202402, 'José da Silva')");
    SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (46, 202402, 'Outro Fornecedor')");
  }
  // Resets the current reference to 0 so the next test does not start in March 2024.
  void TearDown() override { TAmbiente::SetReferenciaAtual(0); }

  // The entry date is always 2024-03-05, whatever prRef says. An entry with reference 202405 is
  // therefore left out of the March totals because of BDREFLAN, not because of its date.
  void Entrada(int prChave, int prTer, int prRef, int prModelo = 55, int prSit = 0) {
    SQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDREFLAN, BDMODELO, BDCODSITNF, "
        "BDDATAENTRADAENT) VALUES (1, " +
        std::to_string(prChave) + ", " + std::to_string(prTer) + ", " + std::to_string(prRef) + ", " +
        std::to_string(prModelo) + ", " + std::to_string(prSit) + ", '2024-03-05')");
  }
  // Every line carries a BDVLRPIS of 1, so that sum equals the number of lines. prValor is placed
  // in the SQL unquoted and must be a valid numeric literal.
  void Item(int prChave, int prOrdem, const std::string& prNat, const std::string& prValor) {
    SQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDVLRPIS) VALUES (1, " +
        std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", '" + prNat + "', " + prValor + ", 1)");
  }
};

// Entry 1 gets a C100 row and a retention row, and the list must bring their values next to the
// participant's data. The name search is then built over that same list.
TEST_F(ConsultasMercadorias, ListaComNomeDaUltimaReferenciaEPesquisaPorNome) {
  Entrada(1, 45, 202403);
  Entrada(2, 46, 202403);
  SQL("INSERT INTO OKA_EMP_TC100ENT (BDCODEMP, BDCHAVE, BDVLR_FCP_UF_DEST) VALUES (1, 1, 7.5)");
  SQL("INSERT INTO OKA_EMP_TMOVENTRET (BDCODEMP, BDCHAVE, BDVLRPIS) VALUES (1, 1, 3)");
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  // The filter is spliced into the list query, so it has to use the alias ENT that the query gives
  // the entries.
  E->GetConsultaEntrada(TTextoSQL("where ENT.BDCODEMP = ") << 1);
  ASSERT_EQ(E->RecordCount(), 2);
  ASSERT_TRUE(E->SearchKey("BDCHAVE", {Variant(1)}));
  EXPECT_EQ(E->FieldByName("BDNOMETER").AsString(), "José da Silva");
  EXPECT_EQ(E->FieldByName("BDSIGLAUF").AsString(), "SP");
  EXPECT_EQ(E->FieldByName("BDTOTALLANC").AsInteger(), 1);
  EXPECT_EQ(E->FieldByName("BDVLR_FCP_UF_DEST").AsCurrency(), Currency::Parse("7.5"));
  // The entry has no item lines, so this 3 comes from the retention row.
  EXPECT_EQ(E->FieldByName("BDVLRPIS").AsCurrency(), Currency::Parse("3"));
  EXPECT_EQ(E->FieldByName("BDCGCTER_TER").AsString(), "12.345.678/0001-90");
  const std::string wLista = E->GetSQLSegregacaoCFOP();
  EXPECT_NE(wLista.find("/*where_mov*/"), std::string::npos);
  // 18 is the length of the marker, so this checks that the list text ends with it and has nothing
  // after it.
  EXPECT_EQ(wLista.substr(wLista.size() - 18), "/*marcador_troca*/");

  // The search text is passed in lower case and appears in the query as '%SILVA%', yet it must
  // still find "José da Silva".
  const std::string wF9 = E->GetSQLConsultaF9("", "silva", true, false, 0, true, "ENT.BDNOMETER", wLista);
  EXPECT_NE(wF9.find("INNER JOIN"), std::string::npos);
  EXPECT_NE(wF9.find("LIKE '%SILVA%'"), std::string::npos);
  const auto wAchados = FBanco.Conexao().ConsultaSQL(wF9);
  // Running the query leaves entry 1 alone, since "Outro Fornecedor" does not match; its key is in
  // the second column.
  ASSERT_EQ(wAchados.size(), 1u);
  EXPECT_EQ(wAchados[0][1].AsInt64(), 1);

  // Exits open their own list, with the city of the exit.
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDCODCID, BDMODELO) VALUES (1, 5, 46, 3550308, 55)");
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  // An empty text means no filter, so the single exit is listed.
  S->GetConsultaSaida(TTextoSQL());
  ASSERT_EQ(S->RecordCount(), 1);
  EXPECT_EQ(S->FieldByName("BDNOMCID").AsString(), "São Paulo");
  EXPECT_EQ(S->FieldByName("BDNOMETER").AsString(), "Outro Fornecedor");
}

// Of the four exits, 1 (model 55) and 4 (model 1) go to the foreign participant and stay. Exit 2
// drops out for its model 65 and exit 3 for its participant in São Paulo.
TEST_F(ConsultasMercadorias, ExportacaoDeSaidasSoModelos1E55ParaOExterior) {
  for (auto [c, ter, mod] : {std::tuple{1, 47, 55}, {2, 47, 65}, {3, 45, 55}, {4, 47, 1}})
    SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDMODELO) VALUES (1, " + std::to_string(c) + ", " +
        std::to_string(ter) + ", " + std::to_string(mod) + ")");
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  S->GetConsultaSaidaExp(TTextoSQL("where sai.BDCODEMP = ") << 1);
  EXPECT_EQ(S->RecordCount(), 2);
  EXPECT_FALSE(S->SearchKey("BDCHAVE", {Variant(2)}));
  // Even with no filter text the count stays 2, so the restriction on model and destination
  // belongs to the query and not to the caller's condition.
  S->GetConsultaSaidaExp(TTextoSQL());
  EXPECT_EQ(S->RecordCount(), 2);
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  Entrada(9, 45, 202403);
  // The export list of entries has no foreign-only rule: the supplier here is from São Paulo and
  // is listed.
  E->GetConsultaEntradaExp(TTextoSQL("where ent.BDCODEMP = ") << 1);
  ASSERT_EQ(E->RecordCount(), 1);
  EXPECT_EQ(E->FieldByName("BDNOMETER").AsString(), "José da Silva");
}

// An empty list text falls back to the plain table name. Otherwise the text becomes a
// parenthesised subquery with the page limit cut out, which leaves two spaces after "select".
TEST_F(ConsultasMercadorias, FonteDosTotaisSemLimiteDePagina) {
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(E->GetSubSelect(""), "oka_emp_tmovent");
  EXPECT_EQ(S->GetSubSelect(""), "oka_emp_tmovsai");
  EXPECT_EQ(E->GetSubSelect("select FIRST 99 * from x"), "(select  * from x)");
}

// Joining a retention row to three item lines would triple it. The data makes that visible: lines
// of 100 each with one retention of 10 must total 300 and 10, not 300 and 30.
TEST_F(ConsultasMercadorias, TotaisPorNaturezaContamARetencaoUmaVezPorLancamento) {
  Entrada(1, 45, 202403);
  for (int o = 1; o <= 3; ++o) Item(1, o, "1102000", "100");
  SQL("INSERT INTO OKA_EMP_TMOVENTRET (BDCODEMP, BDCHAVE, BDVLRPIS) VALUES (1, 1, 10)");
  // A May entry: outside the March totals, but part of those for the year.
  Entrada(2, 45, 202405);
  Item(2, 1, "1102000", "50");
  Entrada(3, 46, 202403, 55, 2);  // cancelled
  Item(3, 1, "1102000", "70");
  Entrada(4, 45, 202303);  // another year
  Item(4, 1, "1102000", "90");
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  // The totals queries know the entries by the alias m, unlike the list, which uses ENT.
  const TTextoSQL wEmp = TTextoSQL("m.bdcodemp = ") << 1;
  // The list's page limit does not limit the totals.
  const std::string wLista = "select first 99 * from oka_emp_tmovent";

  // March keeps entry 1 alone: 2 belongs to May, 3 is cancelled and 4 is from 2023. One nature
  // gives one row.
  const auto wMarco = FBanco.Conexao().ConsultaSQL(E->GetConsultaTotalLanNatureza(wEmp, 3, 2024, wLista));
  ASSERT_EQ(wMarco.size(), 1u);
  EXPECT_EQ(wMarco[0][3].AsInt64(), 3);  // BDTOTALLAN: item lines
  // Sums a column over the whole query by name, so the result does not depend on how many groups
  // there are.
  auto wColuna = [&](const std::string& prSQL, const std::string& prNome) {
    return Valor("select sum(" + prNome + ") from (" + prSQL + ")");
  };
  const std::string wNat3 = E->GetConsultaTotalLanNatureza(wEmp, 3, 2024, wLista);
  EXPECT_EQ(wColuna(wNat3, "BDVLRCONTAB").AsCurrency(), Currency::Parse("300"));
  EXPECT_EQ(wColuna(wNat3, "BDVLRPISRET").AsCurrency(), Currency::Parse("10"));
  EXPECT_EQ(wColuna(wNat3, "BDVLRPIS").AsCurrency(), Currency::Parse("3"));
  // Month 0 asks for the whole year: 300 from March plus 50 from May gives 350. The nature is the
  // same in both entries, so the two rows come from their different references.
  const std::string wAno = E->GetConsultaTotalLanNatureza(wEmp, 0, 2024, wLista);
  EXPECT_EQ(Linhas(wAno), 2u);
  EXPECT_EQ(wColuna(wAno, "BDVLRCONTAB").AsCurrency(), Currency::Parse("350"));

  // The other totals run over the real list query.
  E->GetConsultaEntrada(TTextoSQL("where ENT.BDCODEMP = ") << 1);
  // Taken after GetConsultaEntrada, so the totals wrap the query that was opened, markers
  // included.
  const std::string wSQL = E->GetSQLSegregacaoCFOP();
  const std::string wEst = E->GetConsultaTotalLanEstado(wEmp, 3, 2024, wSQL);
  EXPECT_EQ(wColuna(wEst, "BDVLRPISRET").AsCurrency(), Currency::Parse("10"));
  // The state column is a label of abbreviation and name, not the bare abbreviation.
  EXPECT_EQ(Valor("select max(bdUF) from (" + wEst + ")").AsString(), "SP - São Paulo");
  const std::string wTer = E->GetConsultaTotalLanTerceiro(wEmp, 0, 2024, wSQL);
  EXPECT_EQ(wColuna(wTer, "BDVLRCONTAB").AsCurrency(), Currency::Parse("350"));
  // The NCM total draws on product rows instead of item lines, and finds the NCM through the
  // product's link row for the same company and product code.
  SQL("INSERT INTO OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDCODPROD, BDQTDITEM, BDVLRITEM) VALUES "
      "(1, 1, 1, 41, 2, 80)");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD) VALUES (1, '41', '84713012')");
  const auto wNCM = FBanco.Conexao().ConsultaSQL(E->GetConsultaTotalLanProdutosNCM(wEmp, 3, 2024, wSQL));
  ASSERT_EQ(wNCM.size(), 1u);
  // Columns are read by position: 2 holds the NCM and 3 the quantity, so reordering the select
  // list breaks these checks.
  EXPECT_EQ(wNCM[0][2].AsString(), "84713012");
  EXPECT_EQ(wNCM[0][3].AsCurrency(), Currency::Parse("2"));
  // Month 13 is refused while the text is being built; no query is executed here.
  EXPECT_THROW(E->GetConsultaTotalLanNatureza(wEmp, 13, 2024, wSQL), Exception);
}

// One exit has two lines of the same nature, the second without a value, plus one C100 row. It
// covers null amounts, rounding and a header-level value joined to several lines.
TEST_F(ConsultasMercadorias, TotaisDeSaidasPorEstadoENatureza) {
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDCODCID, BDREFLAN, BDMODELO) VALUES "
      "(1, 1, 46, 3550308, 202403, 55)");
  SQL("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES "
      "(1, 1, 1, '5102000', 12.345)");
  SQL("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, 1, 2, '5102000')");
  SQL("INSERT INTO OKA_EMP_TC100SAI (BDCODEMP, BDCHAVE, BDVLRICMS_UF_DEST) VALUES (1, 1, 4)");
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  S->GetConsultaSaida(TTextoSQL());
  const TTextoSQL wEmp = TTextoSQL("m.bdcodemp = ") << 1;
  const auto wEst = FBanco.Conexao().ConsultaSQL(S->GetConsultaTotalLanEstado(wEmp, 3, 2024, S->GetSQLSegregacaoCFOP()));
  ASSERT_EQ(wEst.size(), 1u);
  EXPECT_EQ(wEst[0][2].AsString(), "SP - São Paulo");
  // Both lines count, including the one with no amount.
  EXPECT_EQ(wEst[0][3].AsInt64(), 2);
  EXPECT_EQ(wEst[0][4].AsCurrency(), Currency::Parse("12.35"));  // nulls as 0, two decimals
  // With an empty list text the totals read the exits table directly. The C100 amount must stay 4;
  // added once per line it would be 8.
  EXPECT_EQ(Valor("select BDVLRICMS_UF_DEST from (" + S->GetConsultaTotalLanEstado(wEmp, 3, 2024, "") + ")")
                .AsCurrency(),
            Currency::Parse("4"));  // the C100 row once, on the first item
  EXPECT_EQ(Linhas(S->GetConsultaTotalLanNatureza(wEmp, 3, 2024, "")), 1u);
  EXPECT_EQ(Linhas(S->GetConsultaTotalLanTerceiro(wEmp, 3, 2024, "")), 1u);
  // April has no exits, and the query returns no rows instead of one row of zeros.
  EXPECT_EQ(Linhas(S->GetConsultaTotalLanNatureza(wEmp, 4, 2024, "")), 0u);
}

}  // namespace
