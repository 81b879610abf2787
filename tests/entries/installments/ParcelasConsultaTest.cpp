// The installment consultation statement run on a copy of the template database: kinds united,
// payments summed per installment or listed per payment, item conditions, chosen entries and
// typed filter values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace parcelas_consulta_test {

// Company 1: incoming 1 (two items, installments 100.00 paid 30.00 + 70.00 and 50.00 open),
// service received 2, service issued 3, outgoing 4, other document of acquisition 5 and of revenue
// 6, service received 7 and other document of acquisition 7 (same key, two kinds).
void Prepara(TConexaoBanco& c) {
  // Adjacent literals join into one statement, and a comma ends each INSERT. Movements go in
  // before their installments and these before their payments, tied by company and key. The result
  // is nine installments: two of incoming 1 and one of each other movement, with key 7 counted
  // once per kind.
  for (const char* s : {
           "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODTER, BDDATAENTRADAENT, BDVALORNOTA) "
           "VALUES (1, 1, '100', 9, DATE '2024-03-05', 150)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDPREFIXONAT) VALUES (1, 1, 1, '1102', "
           "1102)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDPREFIXONAT) VALUES (1, 1, 2, '1102', "
           "1102)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDVALORPAR, "
           "BDDATAVENCTOPAR) VALUES (1, 1, 1, 1, 100, DATE '2024-04-05')",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDVALORPAR, "
           "BDDATAVENCTOPAR) VALUES (1, 1, 2, 2, 50, DATE '2024-05-05')",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDDATAPGTOPAR, BDCODTIPOBAIXA) VALUES (1, 1, 1, 1, 30, DATE '2024-04-01', 1)",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDDATAPGTOPAR, BDCODTIPOBAIXA) VALUES (1, 1, 1, 2, 70, DATE '2024-04-03', 1)",
           "INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDTIPLAN, BDDATAEMISSAO, BDVALORNOTA) "
           "VALUES (1, 2, '200', 1, DATE '2024-03-06', 20)",
           "INSERT INTO OKA_EMP_TMOVSERPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDDATAVENCTOPAR) "
           "VALUES (1, 2, 1, 20, DATE '2024-04-06')",
           "INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDTIPLAN, BDDATAEMISSAO, BDVALORNOTA) "
           "VALUES (1, 3, '300', 0, DATE '2024-03-06', 30)",
           "INSERT INTO OKA_EMP_TMOVSERPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDDATAVENCTOPAR) "
           "VALUES (1, 3, 1, 30, DATE '2024-04-06')",
           "INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATASAIDA, BDVALORNOTA) "
           "VALUES (1, 4, '400', DATE '2024-03-07', 40)",
           "INSERT INTO OKA_EMP_TMOVSAIPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDDATAVENCTOPAR) "
           "VALUES (1, 4, 1, 40, DATE '2024-04-07')",
           "INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDNUMDOC, BDIND_OPER, BDDT_OPER, BDVL_OPER) "
           "VALUES (1, 5, '500', 1, DATE '2024-03-08', 50)",
           "INSERT INTO OKA_EMP_TMOVF100PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDDATAVENCTOPAR) "
           "VALUES (1, 5, 1, 50, DATE '2024-04-08')",
           "INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDNUMDOC, BDIND_OPER, BDDT_OPER, BDVL_OPER) "
           "VALUES (1, 6, '600', 0, DATE '2024-03-08', 60)",
           "INSERT INTO OKA_EMP_TMOVF100PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDDATAVENCTOPAR) "
           "VALUES (1, 6, 1, 60, DATE '2024-04-08')",
           "INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDTIPLAN, BDDATAEMISSAO, BDVALORNOTA) "
           "VALUES (1, 7, '700', 1, DATE '2024-03-09', 70)",
           "INSERT INTO OKA_EMP_TMOVSERPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDDATAVENCTOPAR) "
           "VALUES (1, 7, 1, 70, DATE '2024-04-09')",
           "INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDNUMDOC, BDIND_OPER, BDDT_OPER, BDVL_OPER) "
           "VALUES (1, 7, '701', 1, DATE '2024-03-09', 71)",
           "INSERT INTO OKA_EMP_TMOVF100PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDDATAVENCTOPAR) "
           "VALUES (1, 7, 1, 71, DATE '2024-04-09')",
       })
    c.ExecSQL(s);
}

// Chosen columns of the statement's rows, in a fixed order.
std::vector<std::vector<Variant>> Linhas(TConexaoBanco& c, const std::string& prSQL, const std::string& prColunas,
                                         const std::string& prOrdem = "BDTIPOLANCYK, BDCHAVE, BDORDEMPAR") {
  // The statement becomes the derived table Q, so columns and order go by its output names,
  // whatever kinds it unites. The checks read rows by position, and SQL promises no order without
  // ORDER BY.
  return c.ConsultaSQL("SELECT " + prColunas + " FROM (" + prSQL + ") Q ORDER BY " + prOrdem);
}

TFiltroConsultaParcelamento Filtro(std::optional<int> prTipo) {
  TFiltroConsultaParcelamento f;
  f.CodEmp = 1;
  f.TipoLancamento = prTipo;
  return f;
}

}  // namespace parcelas_consulta_test

using namespace parcelas_consulta_test;

TEST(ParcelasConsulta, KindsAreUnitedWithTheirMovement) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara(c);
  // payments: incoming, services received and acquisition documents
  auto w = Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(Filtro(8)), "BDCHAVE, BDMOVIMENTO",
                  "BDMOVIMENTO, BDCHAVE, BDORDEMPAR");
  // Pairs of key and movement code, sorted by movement first: incoming 1 gives two rows for its
  // two installments, and key 7 shows up under 3 as a service and under 4 as a document.
  std::vector<std::pair<int, int>> wObtido;
  for (const auto& l : w) wObtido.emplace_back(l[0].AsInteger(), l[1].AsInteger());
  EXPECT_EQ(wObtido, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {2, 3}, {7, 3}, {5, 4}, {7, 4}}));

  // receipts, other documents of revenue, every kind
  EXPECT_EQ(Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(Filtro(9)), "BDCHAVE").size(), 3u);
  auto wRec = Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(Filtro(7)), "BDCHAVE, BDIND_OPER, BDDESCTIPOLANC");
  ASSERT_EQ(wRec.size(), 1u);
  EXPECT_EQ(wRec[0][0].AsInteger(), 6);
  EXPECT_EQ(wRec[0][2].AsString(), "Demais documentos operação com receita");
  // Six payment rows and three receipt rows make up the nine.
  EXPECT_EQ(Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(Filtro(std::nullopt)), "BDCHAVE").size(), 9u);
}

// ModRel chooses the shape of the result: 0 sums the payments into the installment's row, 1 gives
// a row per payment and 2 a row per installment with its situation. One filter object is changed
// step by step, so a setting must be put back before the next step.
TEST(ParcelasConsulta, PaymentsPerInstallmentOrPerPayment) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara(c);
  auto f = Filtro(0);
  auto w = Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f),
                  "BDORDEMPAR, BDVALORPGTOPAR, BDVLRPENDENTE, BDNOMETER, BDCONTABAGRUP");
  // Stops on a wrong row count, since the lines below index into the rows. Installment 1 adds
  // 30.00 + 70.00 = 100.00 and leaves 0 pending; installment 2 has no payment, so its paid value
  // is null, not zero, and its whole 50.00 is pending.
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0][1].AsCurrency(), Currency(100));
  EXPECT_EQ(w[0][2].AsCurrency(), Currency(0));
  EXPECT_EQ(w[0][4].AsString(), "FALSE");
  EXPECT_TRUE(w[1][1].IsNull());
  EXPECT_EQ(w[1][2].AsCurrency(), Currency(50));

  f.ModRel = 1;
  w = Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f),
             "BDORDEMPAR, BDCODPGTOPAR, BDPARCELAPAR, BDVALORPAR, BDVALORPGTOPAR, BDVLRPENDENTE",
             "BDORDEMPAR, BDCODPGTOPAR");
  // Two payments of installment 1 plus the unpaid installment 2, which still gets a row. The
  // installment value goes on the first payment's row and 0 on the second, so adding up the column
  // counts the 100.00 once instead of twice.
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0][2].AsInteger(), 1);  // first payment: number and value
  EXPECT_EQ(w[0][3].AsCurrency(), Currency(100));
  EXPECT_EQ(w[0][4].AsCurrency(), Currency(30));
  EXPECT_EQ(w[1][2].AsInteger(), -1);  // second payment: -1 and 0
  EXPECT_EQ(w[1][3].AsCurrency(), Currency(0));
  EXPECT_EQ(w[1][5].AsCurrency(), Currency(0));
  EXPECT_EQ(w[2][5].AsCurrency(), Currency(50));  // unpaid: pending whole

  f.ModRel = 2;
  w = Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDORDEMPAR, BDVLRORIGINAL, BDSITUACAO");
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0][1].AsCurrency(), Currency(100));
  EXPECT_EQ(Trim(w[0][2].AsString()), "Quitada");
  EXPECT_EQ(Trim(w[1][2].AsString()), "Aberta");
  f.Devolucao = true;  // no item of a return prefix
  EXPECT_TRUE(Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDORDEMPAR").empty());
  f.Devolucao = false;

  // payment situation: paid, open, with any payment
  struct {
    int Filtro;
    // Order numbers expected back. Situation 4 matches neither installment here, which also gives
    // the existence check below an empty case.
    std::vector<int> Ordens;
  } const cCasos[] = {{1, {1}}, {2, {2}}, {5, {1}}, {4, {}}};
  // Back to one row per installment: with ModRel 1 the two payments would list installment 1 twice
  // and {1} would not match.
  f.ModRel = 0;
  for (const auto& k : cCasos) {
    f.FiltroParcelas = k.Filtro;
    std::vector<int> wOrdens;
    for (const auto& l : Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDORDEMPAR"))
      wOrdens.push_back(l[0].AsInteger());
    EXPECT_EQ(wOrdens, k.Ordens) << "situação " << k.Filtro;
    // First turns the same filter into an existence query, run as it stands; whether it returns a
    // row must agree with the list above. It is cleared afterwards because f serves the next
    // situation too.
    f.First = true;
    EXPECT_EQ(c.ConsultaSQL(TMovParMGR::GetConsultaParcelamentoGroup(f)).empty(), k.Ordens.empty())
        << "existência, situação " << k.Filtro;
    f.First = false;
  }
}

TEST(ParcelasConsulta, ItemConditionNeitherRepeatsNorLetsOthersThrough) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara(c);
  auto f = Filtro(0);
  // The condition is SQL text that reaches the items under the alias I. Both items of entry 1
  // satisfy it: joined directly they would give four rows and a paid sum of 200.00.
  f.WhereCFOP = TTextoSQL("I.BDCODNAT = '1102'");
  auto w = Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDORDEMPAR, BDVALORPGTOPAR");
  ASSERT_EQ(w.size(), 2u);  // two items: still one row per installment, paid 100.00
  EXPECT_EQ(w[0][1].AsCurrency(), Currency(100));
  f.WhereCFOP = TTextoSQL("I.BDCODNAT = '2102'");
  EXPECT_TRUE(Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDORDEMPAR").empty());
}

TEST(ParcelasConsulta, ChosenEntriesMatchTheirOwnKind) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara(c);
  c.ExecSQL("INSERT INTO TMP_CHAVE_BAIXA_SELEC (BDMOV, BDCODEMP, BDCHAVE) VALUES (3, 1, 7)");
  auto f = Filtro(4);
  // Makes the statement keep the entries listed in TMP_CHAVE_BAIXA_SELEC. The row inserted has
  // BDMOV 3, the movement code of services received; key 7 alone belongs to two movements, so the
  // kind has to match as well.
  f.FiltroChave = tfcF11;
  auto w = Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDCHAVE, BDMOVIMENTO");
  ASSERT_EQ(w.size(), 1u);  // the service 7, not the other document of the same key
  EXPECT_EQ(w[0][1].AsInteger(), 3);
}

TEST(ParcelasConsulta, FilterValuesAreTypedAndColumnsChecked) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara(c);
  auto f = Filtro(std::nullopt);
  // With just the initial number given the match is exact: 600, 700 and 701 are higher and stay
  // out.
  f.NumDocIni = "500";
  auto w = Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDCHAVE");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0][0].AsInteger(), 5);
  // The quotes belong to the value, which equals no document number, so nothing is found. Pasted
  // into the SQL text, the same value would let other rows through.
  f.NumDocIni = "1' or '1' = '1";
  EXPECT_TRUE(Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDCHAVE").empty());

  // Starts from a new filter so the document number above no longer applies. Both ends of the due
  // range are included: the installments of keys 2 and 3 fall on 2024-04-06 exactly.
  f = Filtro(std::nullopt);
  f.ChavesMulti = {2, 3};
  f.ParcelasMulti = {1};
  f.CodTer = 0;
  f.DataVencIni = EncodeDate(2024, 4, 6);
  f.DataVencFin = EncodeDate(2024, 4, 6);
  EXPECT_EQ(Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDCHAVE").size(), 2u);
  f.VlrMaior = Currency(25);
  EXPECT_EQ(Linhas(c, TMovParMGR::GetConsultaParcelamentoGroup(f), "BDCHAVE").size(), 1u);

  f = Filtro(0);
  // The chosen columns come first, in this order, followed by the kind's description at index 2.
  // Rows that agree in them merge, so the two installments of entry 1 give one row.
  f.Campos = {"BDCHAVE", "BDCODTER"};
  auto wCampos = c.ConsultaSQL(TMovParMGR::GetConsultaParcelamentoGroup(f));
  ASSERT_EQ(wCampos.size(), 1u);
  EXPECT_EQ(wCampos[0][1].AsInteger(), 9);
  EXPECT_EQ(Trim(wCampos[0][2].AsString()), "Entradas");
  f.FiltroParcelas = 2;  // open: the installment 2 of the same entry
  EXPECT_EQ(c.ConsultaSQL(TMovParMGR::GetConsultaParcelamentoGroup(f)).size(), 1u);
  // Names are checked while the text is built, so the exception comes from the call itself and no
  // query runs.
  f.Campos = {"BDCHAVE from OKA_EMP_TMOVENT --"};
  EXPECT_THROW(TMovParMGR::GetConsultaParcelamentoGroup(f), Exception);
  // Emptied so that the exception below can come from kind 10 alone.
  f.Campos = {};
  f.TipoLancamento = 10;
  EXPECT_THROW(TMovParMGR::GetConsultaParcelamentoGroup(f), Exception);
}

// A plain component is no consultation screen, and a null pointer is answered with false.
TEST(ParcelasConsulta, ConsultationScreensByClassName) {
  TComponent wOutro(nullptr);
  EXPECT_FALSE(TMovParMGR::EhTelaConsultaParcelamento(&wOutro));
  EXPECT_FALSE(TMovParMGR::EhTelaConsultaParcelamento(nullptr));
}
