// Selection of the installments of a settlement run: balances per base, settlements that do and
// do not reduce them, repeated identifiers, shares of an additional amount and collective runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_selecao_test {

// Incoming entry 1/20 (notes 1,000.00): item 1 of 600.00 in Simples Nacional bases of 400.00 (base 3)
// and 200.00 (base 4), item 2 of 400.00; two installments of 500.00. Entry 1/22: one item of 300.00,
// three installments of 100.00. Other document 1/41, an acquisition with one installment of 70.00.
void Prepara_BST(TConexaoBanco& c) {
  // Item 2 of entry 20 and the item of entry 22 get no row in OKA_EMP_TMOVENTSN, so what they
  // contribute to a selection reads back as base 0 in Linhas_BST.
  for (const char* s : {
           "INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA, BDLANCPARCELAMENTO) VALUES (10, 'TRUE', 'TRUE')",
           "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDVALORNOTA) VALUES (1, 20, 1000)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, 20, 1, 10, 600)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, 20, 2, 10, 400)",
           "INSERT INTO OKA_EMP_TMOVENTSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE) "
           "VALUES (1, 20, 1, 1, 3, 400)",
           "INSERT INTO OKA_EMP_TMOVENTSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE) "
           "VALUES (1, 20, 1, 2, 4, 200)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 20, 1, 500)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 20, 2, 500)",
           "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDVALORNOTA) VALUES (1, 22, 300)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, 22, 1, 10, 300)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 22, 1, 100)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 22, 2, 100)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 22, 3, 100)",
           "INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDNAOCONTABILIZA) VALUES (2, 'FALSE')",
           "INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDNUMDOC, BDCODTIPODOC, BDIND_OPER) "
           "VALUES (1, 41, 9, 2, 1)",
           "INSERT INTO OKA_EMP_TMOVF100PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 41, 1, 70)",
       })
    c.ExecSQL(s);
}

// Records one settlement of an installment of company 1 under nature 10. prValor and prBaseSN are
// pasted into the SQL as they come, which is how "NULL" stores a settlement tied to no base. prCod
// tells apart several settlements of the same installment.
void Pago_BST(TConexaoBanco& c, int prChave, int prOrdem, int prCod, const char* prValor, int prTipo,
              const char* prBaseSN) {
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
            "BDCODTIPOBAIXA, BDCODNAT, BDCODBASESN) VALUES (1, " + std::to_string(prChave) + ", " +
            std::to_string(prOrdem) + ", " + std::to_string(prCod) + ", " + prValor + ", " + std::to_string(prTipo) +
            ", 10, " + prBaseSN + ")");
}

// (key, order, SN base or 0, balance) of the opened selection.
struct TLinha_BST {
  // Base 0 stands for both a null base and a selection without that column. Saldo is kept as text
  // with two decimals, so rows compare exactly to the cent.
  int Chave, Ordem, Base;
  std::string Saldo;
  bool operator==(const TLinha_BST& o) const {
    return Chave == o.Chave && Ordem == o.Ordem && Base == o.Base && Saldo == o.Saldo;
  }
};
// Lives in the namespace of TLinha_BST so that gtest finds it by argument-dependent lookup and
// prints readable rows when a comparison fails.
std::ostream& operator<<(std::ostream& os, const TLinha_BST& l) {
  return os << "{" << l.Chave << ", " << l.Ordem << ", " << l.Base << ", " << l.Saldo << "}";
}

// Walks the whole selection and leaves the cursor at the end, so a caller that reads fields
// afterwards has to call First again. Rows keep the order of the selection, which the expected
// lists therefore check too.
std::vector<TLinha_BST> Linhas_BST(TMovParPgtoMGR* w) {
  std::vector<TLinha_BST> r;
  for (w->First(); !w->Eof(); w->Next()) {
    // FindField may give a null pointer where the selection has no such column, hence the pointer
    // test before IsNull.
    TField* b = w->FindField("BDCODBASESN");
    r.push_back({w->FieldByName("BDCHAVE").AsInteger(), w->FieldByName("BDORDEMPAR").AsInteger(),
                 b && !b->IsNull() ? b->AsInteger() : 0, w->FieldByName("BDSALDOAPAGAR").AsCurrency().ToFixed(2, '.')});
  }
  return r;
}

}  // namespace baixa_selecao_test

using namespace baixa_selecao_test;

TEST(BaixaSelecao, BalancesPerBaseAndWhatReducesThem) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara_BST(c);
  // Installment 1: 200.00 paid on base 3 and a discount of 50.00 (never reduces the balance);
  // installment 2 fully paid.
  Pago_BST(c, 20, 1, 1, "200", 1, "3");
  Pago_BST(c, 20, 1, 2, "50", 2, "NULL");
  Pago_BST(c, 20, 2, 1, "500", 1, "NULL");
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  w->SetCODEMP_MGR(Variant(1));
  // In these identifiers the second part is the movement code, the fifth the entry key and the
  // sixth the installment. "lixo" has no dots, cannot be read and is skipped without failing the
  // run.
  w->SelectGuiasParaBaixa({"1.0.9.9.20.1.0.0", "1.0.9.9.20.1.0.0", "1.0.9.9.20.2.0.0", "lixo"}, "", "", nullptr,
                          false);
  // The repeated identifier is one work row.
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TMP_TBAIXAPARC").AsInt64Def(), 2);
  // Installment 1 is split by each part's weight in the 1000.00 of the entry: base 3 has 500 * 400
  // / 1000 = 200.00, less the 200.00 paid on it = 0.00; base 4 has 500 * 200 / 1000 = 100.00; item
  // 2 has 500 * 400 / 1000 = 200.00. The settled base still has its row, because the installment
  // as a whole is open, while installment 2 has a work row but no row here.
  EXPECT_EQ(Linhas_BST(w), (std::vector<TLinha_BST>{{20, 1, 3, "0.00"}, {20, 1, 4, "100.00"}, {20, 1, 0, "200.00"}}));
  w->First();
  EXPECT_EQ(w->FieldByName("BDVALORTOTAL").AsCurrency(), Currency::Parse("200"));
  EXPECT_EQ(w->FieldByName("BDVALORPGTOPAR").AsCurrency(), Currency::Parse("200"));
}

TEST(BaixaSelecao, AdditionalAmountIsSharedAndTheLastRowIsMarked) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara_BST(c);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  w->SetCODEMP_MGR(Variant(1));
  const std::vector<TTiposBaixas> wDesconto = {{2, 0, Currency::Parse("10")}};
  w->SelectGuiasParaBaixa({"1.0.9.9.22.1.0.0", "1.0.9.9.22.2.0.0", "1.0.9.9.22.3.0.0"}, "", "", &wDesconto, false);
  // The balance column carries each row's share of the 10.00: 10 * 100 / 300 = 3.33. Three shares
  // add up to 9.99, one cent short of the amount.
  EXPECT_EQ(Linhas_BST(w), (std::vector<TLinha_BST>{{22, 1, 0, "3.33"}, {22, 2, 0, "3.33"}, {22, 3, 0, "3.33"}}));
  // The divisor of the shares, the sum of the three open balances of 100.00.
  EXPECT_EQ(Currency::Parse(c.ValorSQL("SELECT BDVALORTOTAL FROM TMP_TBAIXAPARC_VALORESADD").AsString()),
            Currency::Parse("300"));
  w->First();
  // Already on the first row, the selection tells the key and installment of its last row and the
  // whole 10.00, enough to find where the cent lost in rounding belongs.
  EXPECT_EQ(w->FieldByName("BDCHAVEMAX").AsInteger(), 22);
  EXPECT_EQ(w->FieldByName("BDORDEMPARMAX").AsInteger(), 3);
  EXPECT_EQ(w->FieldByName("BDVALORADIC").AsCurrency(), Currency::Parse("10"));

  // Fast mode with one amount: every row gets its plain balance.
  w->SelectGuiasParaBaixa({"1.0.9.9.22.1.0.0"}, "", "", &wDesconto, true);
  // The single row also shows that the three work rows of the previous run were replaced.
  EXPECT_EQ(Linhas_BST(w), (std::vector<TLinha_BST>{{22, 1, 0, "100.00"}}));
}

TEST(BaixaSelecao, CollectiveRunUnitesThePayablesWithTheLastKey) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara_BST(c);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  // No movement type is set here: the run takes it from each identifier, 0 for the entry and 4 for
  // the other document.
  w->SetIsPagamento(true);
  w->SetCODEMP_MGR(Variant(1));
  w->SelectGuiasParaBaixa({"1.0.9.9.22.2.0.0", "1.4.9.9.41.1.0.0"}, "", "", nullptr, false);
  EXPECT_EQ(Linhas_BST(w), (std::vector<TLinha_BST>{{22, 2, 0, "100.00"}, {41, 1, 0, "70.00"}}));
  w->First();
  // The pair names the last row, 41/1. It is not a separate maximum of each column, which would
  // give installment 2 from entry 22.
  EXPECT_EQ(w->FieldByName("BDCHAVEMAX").AsInteger(), 41);
  EXPECT_EQ(w->FieldByName("BDORDEMPARMAX").AsInteger(), 1);
  // The manager is left on the type of the other document, although the first identifier was an
  // entry.
  EXPECT_EQ(w->GetTIPOMOVIMENTO_MGR(), tmDemDocOpAqui);
}

TEST(BaixaSelecao, FailedWorkTablesRaiseBeforeOpening) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara_BST(c);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  w->SelectGuiasParaBaixa({"1.0.9.9.22.1.0.0"}, "", "", nullptr, false);
  // This first run puts installment 1 in the work table, the known content that the last check
  // relies on.
  ASSERT_EQ(w->RecordCount(), 1);
  // An amount the work table refuses makes the script fail: the work tables are untouched and the
  // failure reaches the caller before any selection is opened.
  c.ExecSQL("ALTER TABLE TMP_TBAIXAPARC_VALORESADD ADD CONSTRAINT CK_TESTE_BST CHECK (BDVALOR < 1000)");
  const std::vector<TTiposBaixas> wEnorme = {{2, 0, Currency::Parse("5000")}};
  EXPECT_ANY_THROW(w->SelectGuiasParaBaixa({"1.0.9.9.22.2.0.0"}, "", "", &wEnorme, false));
  // The refused run asked for installment 2, so a maximum of 1 proves that its row was not kept.
  EXPECT_EQ(c.ValorSQL("SELECT MAX(BDORDEMPAR) FROM TMP_TBAIXAPARC").AsInt64Def(), 1);
}
