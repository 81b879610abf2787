// Queries of the settlement managers: paid amount, settlements of an installment, existing
// settlements, presumed-profit PIS and COFINS of a payment and the work table of a settlement run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace consultas_baixas_test {

// Runs the settlement managers' queries against small data sets and compares the results with
// figures worked out by hand. Each test opens its own database object and fills it directly,
// through one of two preparation functions or both with extra inserts, before asking a manager
// anything. The installment bases take a longer path: tree keys are first turned into rows of a
// work table, and the manager then returns the text of a subquery that joins those rows to the
// entries, which the test runs itself. The manager's kind, company and collective mode stay set
// between calls, so the order of the steps matters.
void Prepara(TConexaoBanco& c) {
  // Entry 1/7 has two installments of 500, and its items add up to PIS 6.5 + 3.5 = 10 and COFINS
  // 30 + 16 = 46. Installment 1 has a payment of 100 (kind 1) and a fine of 2 (kind 3). The
  // settlement of company 2 is there to show when a query is not limited to company 1.
  for (const char* s : {
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 7, 1, 500)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 7, 2, 500)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRPIS, BDVLRCOFINS) VALUES (1, 7, 1, 6.5, 30)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRPIS, BDVLRCOFINS) VALUES (1, 7, 2, 3.5, 16)",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDCODTIPOBAIXA) VALUES (1, 7, 1, 1, 100, 1)",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDCODTIPOBAIXA) VALUES (1, 7, 1, 2, 2, 3)",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDCODTIPOBAIXA) VALUES (2, 9, 1, 1, 50, 1)",
       })
    c.ExecSQL(s);
}

}  // namespace consultas_baixas_test

TEST(ConsultasBaixas, PaidAmountSettlementsAndExistingOnes) {
  teste::TBancoTeste wBanco;
  consultas_baixas_test::Prepara(wBanco.Conexao());
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  // paid 100,00 and a fine of 2,00: only the payment counts
  EXPECT_EQ(w->GetTotalPagoParcela(1, 7, 1), Currency(100));
  // An installment without settlements gives zero, not an error.
  EXPECT_EQ(w->GetTotalPagoParcela(1, 7, 2), Currency());
  EXPECT_TRUE(w->GetParcelaTemBaixa(1, 7, 1));
  EXPECT_FALSE(w->GetParcelaTemBaixa(1, 7, 2));
  w->SelectConsultaBaixaParcelas(1, 7, 1);
  // The listing includes the fine that the paid total leaves out.
  ASSERT_EQ(w->RecordCount(), 2);
  w->First();
  EXPECT_EQ(w->GetCODPGTOPAR(), 1);
  EXPECT_EQ(TipoBaixaDoCodigo(w->GetCODTIPOBAIXA()), tbpPagamento_Recebimento);

  // The whole text is compared, trailing space included, so a change of spacing or column order
  // fails here.
  EXPECT_EQ(w->GetSqlProvPgtoExistentes(Variant(1), TTextoSQL()),
            "select bdcodemp, bdchave, bdordempar, bdcodpgtopar, bddatapgtopar from OKA_EMP_TMOVENTPARPGTO where "
            "bdcodemp = 1 order by bdcodemp, bdchave, bdordempar ");
  TTextoSQL wCond("bdchave = ");
  wCond << 9;
  // With a null company only the condition given applies, and it finds entry 9, which belongs to
  // company 2.
  w->SetDAOProvPgtoExistentes(Variant(), wCond);
  ASSERT_NE(w->GetDAOProvPgtoExistentes(), nullptr);
  EXPECT_EQ(w->GetDAOProvPgtoExistentes()->RecordCount(), 1);
  w->SetDAOProvPgtoExistentes(Variant(1), TTextoSQL());
  // The second call replaces the first data set: the two settlements of company 1, without the one
  // of company 2.
  EXPECT_EQ(w->GetDAOProvPgtoExistentes()->RecordCount(), 2);
  // The manager now reports the company passed in the last call.
  EXPECT_EQ(w->GetCODEMP_MGR().AsInt64(), 1);
}

TEST(ConsultasBaixas, PresumedProfitTaxesFollowThePaymentsShare) {
  teste::TBancoTeste wBanco;
  consultas_baixas_test::Prepara(wBanco.Conexao());
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  auto wMetade = w->GetValorPisCofinsLp(1, 7, Currency(500));  // half of the installments' 1.000,00
  // 500 of 1,000 is half, so PIS is 10 x 0.5 = 5 and COFINS 46 x 0.5 = 23. The divisor is the sum
  // of all installments, not the one being paid.
  EXPECT_EQ(wMetade->ValorPisLp, Currency(5));
  EXPECT_EQ(wMetade->ValorCofinsLp, Currency(23));
  auto wSemParcelas = w->GetValorPisCofinsLp(1, 8, Currency(500));  // no installments: zeros, no division
  EXPECT_EQ(wSemParcelas->ValorPisLp, Currency());
  EXPECT_EQ(wSemParcelas->ValorCofinsLp, Currency());

  // other documents: the document's own PIS and COFINS over its installments
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDVLR_PIS, BDVLR_COFINS) VALUES (1, 3, 13, 60)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVF100PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 3, 1, 300)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVF100PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 3, 2, 300)");
  auto* wDem = TMovParPgtoDemDocMGR::CreateMgr(&wDono, false);
  // The two installments add up to 600, so paying 300 takes half of the document's 13 and 60.
  auto wDoc = wDem->GetValorPisCofinsLp(1, 3, Currency(300));
  EXPECT_EQ(wDoc->ValorPisLp, Currency::Parse("6,5"));
  EXPECT_EQ(wDoc->ValorCofinsLp, Currency(30));
}

TEST(ConsultasBaixas, WorkTableFromTreeKeys) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSerMGR::CreateMgr(&wDono, false);
  // A key needs seven points, which make eight parts. Part 1 is the company, 2 the movement code,
  // 5 the entry's key, 6 the installment and 7 the sub-kind; the letters in the other parts do not
  // stop a key from being accepted.
  w->SetDadosTMP_TBAIXAPARC({
      "1.2.x.y.40.1.0.z",        // company 1, code 2, key 40, order 1, sub-kind 0
      "1.2.x.y.40.1.0.z",        // the same once
      "1.2.x.y.40.2.0",          // six points: ignored
      "1.2.x.y.40;drop.3.0.z",   // a part that is no number: ignored
      "1.3.a.b.41.1.1.c",
  });
  auto wLinhas = wBanco.Conexao().ConsultaSQL(
      "select BDCODEMP, BDCHAVE, BDORDEMPAR, BDTIPOLAN, BDTIPOMOV from TMP_TBAIXAPARC order by BDCHAVE");
  // Five keys leave two rows: the repeated key is stored once and the two malformed ones are
  // skipped without an error.
  ASSERT_EQ(wLinhas.size(), 2u);
  EXPECT_EQ(wLinhas[0][1].AsInt64(), 40);
  // Movement code 2 comes from the key's second part; the sub-kind checked next, 1, comes from the
  // seventh part of the other key.
  EXPECT_EQ(wLinhas[0][4].AsInt64(), 2);
  EXPECT_EQ(wLinhas[1][3].AsInt64(), 1);
  // a new run starts empty
  w->SetDadosTMP_TBAIXAPARC({"1.0.x.y.50.1.0.z"});
  // One row, not three: filling the table first discards the rows of the previous run.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from TMP_TBAIXAPARC").AsInt64(), 1);
}

namespace consultas_baixas_test {

// Incoming entry 1/20 with two installments of 500,00: item 1 (600,00) split into two Simples
// Nacional bases of 400,00 and 200,00, item 2 (400,00) without bases; all of a nature that generates
// installments. Entry 1/21 has only a nature that does not. Service entry 1/30 (one installment,
// municipal activity 5). Other document 1/40, a revenue whose type is not booked.
void PreparaBases(TConexaoBanco& c) {
  // Details the tests look for later: Funrural 1.5 on installment 1 only, code 7 for PIS on base 3
  // only, and a service item worth 0 under a note of 80. Natures 10 and 11 differ only in
  // BDLANCPARCELAMENTO, which decides whether an entry appears at all.
  for (const char* s : {
           "INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA, BDLANCPARCELAMENTO) VALUES (10, 'TRUE', 'TRUE')",
           "INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA, BDLANCPARCELAMENTO) VALUES (11, 'TRUE', 'FALSE')",
           "INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER) VALUES (77, 'Fornecedor')",
           "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODTER, BDVALORNOTA) VALUES (1, 20, 123, 77, 1000)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, 20, 1, 10, 600)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, 20, 2, 10, 400)",
           "INSERT INTO OKA_EMP_TMOVENTSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, "
           "BDCODTIPOIMPPIS) VALUES (1, 20, 1, 1, 3, 400, 7)",
           "INSERT INTO OKA_EMP_TMOVENTSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE) "
           "VALUES (1, 20, 1, 2, 4, 200)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDVALORRETFUNRURAL) "
           "VALUES (1, 20, 1, 500, 1.5)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 20, 2, 500)",
           "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDVALORNOTA) VALUES (1, 21, 50)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, 21, 1, 11, 50)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 21, 1, 50)",
           "INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM) VALUES (5, '0107')",
           "INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDVALORNOTA) VALUES (1, 30, 80)",
           "INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCODATVM, BDVLRCONTAB) "
           "VALUES (1, 30, 1, 10, 5, 0)",
           "INSERT INTO OKA_EMP_TMOVSERPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 30, 1, 80)",
           "INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDNAOCONTABILIZA) VALUES (2, 'TRUE')",
           "INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDNUMDOC, BDCODTER, BDCODTIPODOC, BDIND_OPER) "
           "VALUES (1, 40, 9, 77, 2, 0)",
           "INSERT INTO OKA_EMP_TMOVF100PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 40, 1, 60)",
       })
    c.ExecSQL(s);
}

}  // namespace consultas_baixas_test

TEST(ConsultasBaixas, InstallmentBasesOnePerInstallmentAndBase) {
  teste::TBancoTeste wBanco;
  consultas_baixas_test::PreparaBases(wBanco.Conexao());
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  // Entry 21 is put in the work table on purpose: it must be dropped because of its nature, not
  // because it was not selected.
  w->SetDadosTMP_TBAIXAPARC({"1.0.x.y.20.1.0.z", "1.0.x.y.20.2.0.z", "1.0.x.y.21.1.0.z"});
  const std::string wTabela = w->GetTableJoinParcelamento(1, 0);
  // The parentheses let callers use the text as a subquery and give it an alias, as the queries
  // below do with B.
  EXPECT_EQ(wTabela.front(), '(');
  EXPECT_EQ(wTabela.back(), ')');
  // The order fixes the sequence the loop relies on. Within an installment 200 comes first, and
  // the two bases of 400 are separated by their code, the null one sorting ahead of 3.
  auto wLinhas = wBanco.Conexao().ConsultaSQL(
      "select B.BDCHAVE, B.BDORDEMPAR, B.BDNUMBASES, B.BDVLRCONTAB, B.BDCODBASESN, B.BDVLRCONTABTOTAL, "
      "B.BDVALORRETFUNRURAL, B.BDNOMETER, B.BDCONTABILIZA, B.BDCODTIPOIMPPIS, B.BDCODCONFATVMSN, B.BDCODMUNATVM, "
      "B.BDCODPGTOPAR from " + wTabela + " B order by B.BDORDEMPAR, B.BDVLRCONTAB, B.BDCODBASESN");
  // two installments times three bases; the entry whose nature makes no installments is left out
  ASSERT_EQ(wLinhas.size(), 6u);
  const double wEsperado[3][2] = {{200, 4}, {400, 0}, {400, 3}};  // value, SN base (0: none)
  // Rows 0 to 2 belong to installment 1 and rows 3 to 5 to installment 2; i % 3 picks the expected
  // base within either.
  for (size_t i = 0; i < wLinhas.size(); ++i) {
    const auto& r = wLinhas[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r[0].AsInt64(), 20);
    EXPECT_EQ(r[1].AsInt64(), i < 3 ? 1 : 2);
    // The number of bases is that of the entry, 2 from item 1 plus 1 from item 2, and is repeated
    // on every row.
    EXPECT_EQ(r[2].AsInt64(), 3);
    EXPECT_EQ(Currency::Parse(r[3].AsString()), Currency(wEsperado[i % 3][0]));
    EXPECT_EQ(r[4].IsNull() ? 0 : r[4].AsInt64(), wEsperado[i % 3][1]);
    // The total is the entry's, 400 + 200 + 400, repeated on each row so that a base's share can
    // be taken from it.
    EXPECT_EQ(Currency::Parse(r[5].AsString()), Currency(1000));
    EXPECT_EQ(r[7].AsString(), "Fornecedor");
    EXPECT_EQ(r[8].AsString(), "TRUE");
    EXPECT_EQ(r[10].AsInt64(), 0);
    EXPECT_TRUE(r[11].IsNull());
    EXPECT_TRUE(r[12].IsNull());
  }
  // Row 2 is installment 1 with base 3, the one combination that has both the Funrural of 1.5 and
  // the PIS code 7.
  EXPECT_EQ(Currency::Parse(wLinhas[2][6].AsString()), Currency::Parse("1.5"));  // incoming keep Funrural
  EXPECT_EQ(wLinhas[2][9].AsInt64(), 7);

  // the company comes from the manager when none is given; another company has no rows
  w->SetCODEMP_MGR(Variant(1));
  // Company 0 means none given, so the manager's company 1 is used and the same six rows come
  // back.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from " + w->GetTableJoinParcelamento(0, 0) + " B").AsInt64(), 6);
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from " + w->GetTableJoinParcelamento(2, 0) + " B").AsInt64(), 0);
  // neither: no company condition, the text still runs
  w->SetCODEMP_MGR(Variant());
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from " + w->GetTableJoinParcelamento(0, 0) + " B").AsInt64(), 6);
  // a collective run takes only the work rows of the kind's movement code
  w->SetIsPagamento(true);
  // Same entry and installment but movement code 1, whereas incoming entries are code 0, so
  // nothing matches.
  w->SetDadosTMP_TBAIXAPARC({"1.1.x.y.20.1.0.z"});
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from " + w->GetTableJoinParcelamento(1, 0) + " B").AsInt64(), 0);
  w->SetDadosTMP_TBAIXAPARC({"1.0.x.y.20.1.0.z"});
  // Only installment 1 is in the work table now, so its three bases come back instead of six rows.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from " + w->GetTableJoinParcelamento(1, 0) + " B").AsInt64(), 3);
}

TEST(ConsultasBaixas, InstallmentBasesOfServicesAndOtherDocuments) {
  teste::TBancoTeste wBanco;
  consultas_baixas_test::PreparaBases(wBanco.Conexao());
  TComponent wDono(nullptr);
  auto* wSer = TMovParPgtoSerMGR::CreateMgr(&wDono, false);
  wSer->SetTIPOMOVIMENTO_MGR(tmServicoRecebidos);
  // Both documents go into the one work table, under codes 3 and 5. The other-documents manager
  // further down reads the row stored here and does not fill the table again.
  wSer->SetDadosTMP_TBAIXAPARC({"1.3.x.y.30.1.0.z", "1.5.x.y.40.1.0.z"});
  auto wServico = wBanco.Conexao().ConsultaSQL(
      "select B.BDCHAVE, B.BDCODMUNATVM, B.BDCODATVM, B.BDVLRCONTAB, B.BDNUMBASES, B.BDVALORRETFUNRURAL from " +
      wSer->GetTableJoinParcelamento(1, 0) + " B");
  // The other document's work row does not reach the service query, and an entry without Simples
  // Nacional bases gives a single row per installment.
  ASSERT_EQ(wServico.size(), 1u);
  EXPECT_EQ(wServico[0][1].AsString(), "0107");
  EXPECT_EQ(wServico[0][2].AsInt64(), 5);
  EXPECT_EQ(Currency::Parse(wServico[0][3].AsString()), Currency(80));  // items at 0: the note's value
  EXPECT_EQ(wServico[0][4].AsInt64(), 1);
  EXPECT_TRUE(wServico[0][5].IsNull());  // services keep no Funrural

  auto* wDem = TMovParPgtoDemDocMGR::CreateMgr(&wDono, false);
  wDem->SetTIPOMOVIMENTO_MGR(tmDemDocOpRec);
  auto wDoc = wBanco.Conexao().ConsultaSQL("select B.BDCHAVE, B.BDNUMDOCINI, B.BDNAOCONTABILIZA, B.BDNOMETER from " +
                                           wDem->GetTableJoinParcelamento(1, 0) + " B");
  ASSERT_EQ(wDoc.size(), 1u);
  // The document's own number, 9, is returned under the column name the entries use.
  EXPECT_EQ(wDoc[0][1].AsInt64(), 9);
  // Outside a collective run the type's flag comes through as stored: TRUE means not booked.
  EXPECT_EQ(wDoc[0][2].AsString(), "TRUE");
  EXPECT_EQ(wDoc[0][3].AsString(), "Fornecedor");
  // a collective run: booked flag inverted, the Simples Nacional columns empty, the document's side
  wDem->SetIsRecebimento(true);
  auto wColetiva = wBanco.Conexao().ConsultaSQL(
      "select B.BDCONTABILIZA, B.BDNUMBASES, B.BDIND_OPER, B.BDCODTIPOIMPISS from " +
      wDem->GetTableJoinParcelamento(1, 0) + " B");
  ASSERT_EQ(wColetiva.size(), 1u);
  // The same stored TRUE now reads FALSE, because this column says whether the document is booked.
  EXPECT_EQ(wColetiva[0][0].AsString(), "FALSE");
  // Null rather than a count of 1: a collective run over other documents does not work out bases.
  EXPECT_TRUE(wColetiva[0][1].IsNull());
  EXPECT_EQ(wColetiva[0][2].AsInt64(), 0);
  EXPECT_TRUE(wColetiva[0][3].IsNull());
  // acquisitions are work code 4: a revenue row is not theirs
  wDem->SetTIPOMOVIMENTO_MGR(tmDemDocOpAqui);
  // The work table still holds only the code 5 row and the collective mode is still on, so
  // changing the kind alone empties the result.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from " + wDem->GetTableJoinParcelamento(1, 0) + " B").AsInt64(), 0);
}
