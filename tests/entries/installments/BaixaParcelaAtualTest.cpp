// Settling the rows of a selection: the last base completes the installment, an additional amount's
// residue goes to the run's last row, bases that post no settlement, withholding shares, grouped
// runs and a failing save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVPRTabelasDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_parcela_atual_test {

// One selected row: key, order, installment value, paid on the installment, balance, bases, whether
// the base posts settlements, note and base values, PIS withheld, settlement kind, the run's amount
// of that kind and the run's last key and order.
struct TSel_BPA {
  int Chave, Ordem;
  // The amounts are text because they are pasted into the SQL as they stand: write them as plain
  // numeric literals with a point, without quotes.
  const char *Par, *Total, *Saldo;
  int Bases;
  // The builder puts the quotes around this one and casts it to VARCHAR(5), so five characters is
  // the longest value that fits, as in FALSE.
  const char* Contabiliza;
  const char *Nota, *Contab, *Pis;
  int Tipo;
  const char* Adic;
  int ChaveMax, OrdemMax;
};

// Builds a selection that needs no stored installments: one SELECT per row from RDB$DATABASE,
// Firebird's one-row system table, glued with UNION ALL. Pass at least one row, since an empty
// list leaves empty parentheses, which is not valid SQL.
std::string Selecao_BPA(const std::vector<TSel_BPA>& prLinhas) {
  std::string w;
  for (const auto& l : prLinhas) {
    if (!w.empty()) w += " UNION ALL ";
    // The casts give the branches of the union the same column types whether a literal reads 100
    // or 29.99. Company 1, movement type 0, nature 1102 and the due date of January 10 are fixed
    // for every row.
    w += "SELECT 1 AS BDCODEMP, " + std::to_string(l.Chave) + " AS BDCHAVE, " + std::to_string(l.Ordem) +
         " AS BDORDEMPAR, 0 AS BDTIPOMOV, CAST(" + l.Par + " AS NUMERIC(18,4)) AS BDVALORPAR, CAST(" + l.Total +
         " AS NUMERIC(18,4)) AS BDVALORTOTAL, CAST(" + l.Saldo + " AS NUMERIC(18,4)) AS BDSALDOAPAGAR, " +
         std::to_string(l.Bases) + " AS BDNUMBASES, CAST('" + l.Contabiliza + "' AS VARCHAR(5)) AS BDCONTABILIZA, CAST(" +
         l.Nota + " AS NUMERIC(18,4)) AS BDVALORNOTA, CAST(" + l.Contab + " AS NUMERIC(18,4)) AS BDVLRCONTAB, CAST(" +
         l.Pis + " AS NUMERIC(18,4)) AS BDVALORRETPIS, 1102 AS BDCODNAT, CAST('2026-01-10' AS DATE) AS "
         "BDDATAVENCTOPAR, " + std::to_string(l.Tipo) + " AS BDCODTIPOBAIXA, CAST(" + l.Adic +
         " AS NUMERIC(18,4)) AS BDVALORADIC, " + std::to_string(l.ChaveMax) + " AS BDCHAVEMAX, " +
         std::to_string(l.OrdemMax) + " AS BDORDEMPARMAX FROM RDB$DATABASE";
  }
  // Columns 2 and 3 are key and order, so the bases of one installment stand together, the largest
  // base first. With bases of 400 and 300 the 300 row is therefore the last one, which is the row
  // that has to complete the installment.
  return "SELECT * FROM (" + w + ") ORDER BY 2, 3, BDVLRCONTAB DESC";
}

// Settles every row; the results in order.
std::vector<bool> Baixa_BPA(TMovParPgtoMGR* w, int prTipoMov, bool prAgrupada = false) {
  // The loop rewinds the selection itself, so a test can settle the same rows again under another
  // movement code. A row that posts nothing gives false in the result and does not end the loop.
  std::vector<bool> r;
  for (w->First(); !w->Eof(); w->Next()) r.push_back(w->LancaBaixaParcelaAtual(prTipoMov, prAgrupada, false, false));
  return r;
}

// (key, order, amount, PIS) of the stored incoming settlements.
std::vector<std::string> Pagos_BPA(TConexaoBanco& c, const char* prTabela = "OKA_EMP_TMOVENTPARPGTO") {
  // The settlement number is the last sort key, so two settlements of one installment keep a fixed
  // order. A null PIS reads as 0.00, so the text cannot tell a null from a stored zero. Amounts
  // are cut to two decimals to keep the expected strings short.
  std::vector<std::string> w;
  for (const auto& r : c.ConsultaSQL(std::string("SELECT BDCHAVE, BDORDEMPAR, BDVALORPGTOPAR, COALESCE(BDVALORRETPIS, 0) "
                                                 "FROM ") + prTabela + " ORDER BY BDCHAVE, BDORDEMPAR, BDCODPGTOPAR"))
    w.push_back(r[0].AsString() + "/" + r[1].AsString() + " " + Currency::Parse(r[2].AsString()).ToFixed(2, '.') +
                " " + Currency::Parse(r[3].AsString()).ToFixed(2, '.'));
  return w;
}

// The manager gets prDono as its owner and the tests do not delete it. They declare the database
// before the owner, so C++ destroys the owner first, while the connection still exists. Plan and
// bank list are 0 here; a test that needs accounting postings calls SetDadosTelaBaixa again with
// real ones.
TMovParPgtoMGR* Selecao_BPA(TComponent* prDono, TConexaoBanco& c, const std::vector<TSel_BPA>& prLinhas) {
  auto* w = TMovParPgtoEntMGR::CreateMgr(prDono, false);
  w->SetConexao(&c);
  w->CommandText(Selecao_BPA(prLinhas));
  w->SetDadosTelaBaixa(0, 0, EncodeDate(2026, 1, 15));
  return w;
}

}  // namespace baixa_parcela_atual_test

using namespace baixa_parcela_atual_test;

// Two bases of one installment are settled one after the other, and the second must take what the
// first left rather than its own rounded balance.
TEST(BaixaParcelaAtual, LastBaseCompletesTheInstallmentAndBasesShareTheWithholdings) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  // 100.00 already paid 30.00; bases worth 40 % and 30 % of the note: balances 40.00 and 30.00.
  auto* w = Selecao_BPA(&wDono, c,
                        {{20, 1, "100", "30", "40", 2, "TRUE", "1000", "400", "10", 1, "0", 20, 1},
                         {20, 1, "100", "30", "29.99", 2, "TRUE", "1000", "300", "10", 1, "0", 20, 1}});
  EXPECT_EQ(Baixa_BPA(w, 0), (std::vector<bool>{true, true}));
  // The first base pays its balance of 40.00. The second brings 29.99 but is the last of two, so
  // it pays what is still open: 100 - 30 - 40 = 30.00. The PIS of 10 follows each base's share of
  // the note: 10 x 400 / 1000 = 4.00 and 10 x 300 / 1000 = 3.00.
  EXPECT_EQ(Pagos_BPA(c), (std::vector<std::string>{"20/1 40.00 4.00", "20/1 30.00 3.00"}));
  // Each settlement has its own number from the server.
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(DISTINCT BDCODPGTOPAR) FROM OKA_EMP_TMOVENTPARPGTO").AsInt64Def(), 2);
}

TEST(BaixaParcelaAtual, DiscountResidueGoesToTheRunsLastRow) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  std::vector<TSel_BPA> wLinhas;
  // Three installments of entry 22 share an amount of 10 of kind 2. Each row brings its rounded
  // third, 3.33, and all of them name 22/3 as the run's last row, which is how the row that takes
  // the residue is known.
  for (int i = 1; i <= 3; ++i) wLinhas.push_back({22, i, "100", "0", "3.33", 1, "TRUE", "300", "300", "0", 2, "10", 22, 3});
  auto* w = Selecao_BPA(&wDono, c, wLinhas);
  EXPECT_EQ(Baixa_BPA(w, 0), (std::vector<bool>{true, true, true}));
  // The thirds add up to 9.99, so the missing 0.01 goes to order 3: 10 - 3.33 - 3.33 = 3.34. The
  // installment's own 100 stays open and is not completed by the last base, unlike in a run of
  // kind 1.
  EXPECT_EQ(Pagos_BPA(c), (std::vector<std::string>{"22/1 3.33 0.00", "22/2 3.33 0.00", "22/3 3.34 0.00"}));
  // The kind has to be stored with each settlement, not only used to work out its amount.
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCODTIPOBAIXA = 2").AsInt64Def(), 3);
}

TEST(BaixaParcelaAtual, BasesThatPostNoSettlementAndUnknownKinds) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  auto* w = Selecao_BPA(&wDono, c, {{20, 1, "100", "0", "100", 1, "FALSE", "100", "100", "0", 1, "0", 20, 1}});
  // A base flagged FALSE is reported as not settled by the return value alone; no exception is
  // raised.
  EXPECT_EQ(Baixa_BPA(w, 0), (std::vector<bool>{false}));
  EXPECT_TRUE(Pagos_BPA(c).empty());
  // Other documents are settled whatever the flag.
  EXPECT_EQ(Baixa_BPA(w, 4), (std::vector<bool>{true}));
  // The argument chooses the destination: the selection still says movement type 0, yet code 4
  // stores the row in the table of the other documents.
  EXPECT_EQ(Pagos_BPA(c, "OKA_EMP_TMOVF100PARPGTO").size(), 1u);
  // A movement code without a writer writes nothing.
  EXPECT_EQ(Baixa_BPA(w, 9), (std::vector<bool>{false}));
  // A fully paid installment gets no further payment.
  auto* w2 = Selecao_BPA(&wDono, c, {{21, 1, "100", "100", "5", 1, "TRUE", "100", "100", "0", 1, "0", 21, 1}});
  // The row still claims a balance of 5, but 100 of 100 is already paid, so the amount paid
  // decides and not the balance.
  EXPECT_EQ(Baixa_BPA(w2, 0), (std::vector<bool>{false}));
  // The incoming table is still empty at the end, which also shows that the runs with codes 4 and
  // 9 left nothing in it.
  EXPECT_TRUE(Pagos_BPA(c).empty());
}

// First a grouped run is posted with real accounts, then the database is made to refuse a posting
// so that the rollback of a single settlement can be seen. Both parts use the same connection.
TEST(BaixaParcelaAtual, GroupedRunSharesNumberAndTransactionAndAFailedSaveLeavesNothing) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa 1')");
  c.ExecSQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202601)");
  // The accounts are found through this chain: company 1 in reference 202601 uses plan 7, and plan
  // 7 belongs to chart 3.
  c.ExecSQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202601, 7)");
  c.ExecSQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDCODPLAPADRAO) VALUES (7, 3)");
  // The formula names nature 1102, the one the selection gives to each row, so account 2100 takes
  // the debit of each settlement.
  c.ExecSQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPGTO) VALUES "
            "(1, 7, 'NATPLAN(1102)', 2100)");
  // List 50 holds the bank account. It is the number passed to SetDadosTelaBaixa below, and its
  // credit account 1100 takes the other side of the payment.
  c.ExecSQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTACREDPGTO) VALUES "
            "(50, 7, 'BANCO', 1100)");
  // These temporary rows stand for the two selected installments. The grouped run writes its group
  // number back into them, which is checked further down.
  for (int i = 1; i <= 2; ++i)
    c.ExecSQL("INSERT INTO TMP_TBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMPAR, BDTIPOLAN, BDTIPOMOV) VALUES (1, 30, " +
              std::to_string(i) + ", 0, 0)");
  TComponent wDono(nullptr);
  auto* w = Selecao_BPA(&wDono, c,
                        {{30, 1, "100", "0", "100", 1, "TRUE", "200", "200", "0", 1, "0", 30, 2},
                         {30, 2, "100", "0", "100", 1, "TRUE", "200", "200", "0", 1, "0", 30, 2}});
  // Replaces the zeros set by the helper: without a plan and a list there would be no accounts for
  // the postings.
  w->SetDadosTelaBaixa(7, 50, EncodeDate(2026, 1, 15));
  // The list is handed over by address to both managers, so it is kept in a variable that lives
  // until the end of the test.
  TConf_Online_Lista wBancoLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
  w->SetContas(&wBancoLista);
  EXPECT_EQ(Baixa_BPA(w, 0, true), (std::vector<bool>{true, true}));
  // The group number is known only after the run, so it is read from the manager and then used to
  // look for the rows.
  const int wGrupo = w->GetOrdemAgrupAuxAux();
  EXPECT_GT(wGrupo, 0);
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDORDEMAGRUP = " + std::to_string(wGrupo))
                .AsInt64Def(),
            2);
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TMP_TBAIXAPARC WHERE BDORDEMAGRUP = " + std::to_string(wGrupo))
                .AsInt64Def(),
            2);
  // Two nature debits and one bank credit of the group's total, all in the run's transaction.
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN").AsInt64Def(), 3);
  // The two payments of 100 are joined into a single bank credit: 100 + 100 = 200.
  EXPECT_EQ(Currency::Parse(c.ValorSQL("SELECT BDVALOR FROM QNAB_EMPRESAS_TLAN WHERE BDCREDITO = 1100").AsString()),
            Currency(200));
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(DISTINCT BDTRANSACAO) FROM QNAB_EMPRESAS_TLAN").AsInt64Def(), 1);
  // The manager must report the same transaction that was stored. Together with the distinct count
  // of 1, this ties all three postings to the run.
  EXPECT_EQ(c.ValorSQL("SELECT MAX(BDTRANSACAO) FROM QNAB_EMPRESAS_TLAN").AsString(), w->GetTransacaoAgrup());

  // The database refuses a posting: the settlement is not stored either.
  c.ExecSQL("ALTER TABLE QNAB_EMPRESAS_TLAN ADD CONSTRAINT CK_TESTE_BPA CHECK (BDVALOR < 50)");
  // Entry 31 would post 100, which is not below 50, so the check refuses it. Firebird does not
  // test rows already stored when a check is added, so the earlier postings of 100 and 200 do not
  // get in the way.
  auto* w2 = Selecao_BPA(&wDono, c, {{31, 1, "100", "0", "100", 1, "TRUE", "100", "100", "0", 1, "0", 31, 1}});
  w2->SetDadosTelaBaixa(7, 50, EncodeDate(2026, 1, 15));
  w2->SetContas(&wBancoLista);
  // The direct call does not go through Baixa_BPA, so the cursor must be placed on the row first.
  w2->First();
  EXPECT_ANY_THROW(w2->LancaBaixaParcelaAtual(0, false, true, true));
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCHAVE = 31").AsInt64Def(), 0);
  // The exception must leave no transaction open, or later work on this connection would run
  // inside the failed one.
  EXPECT_FALSE(c.InTransaction());
}

TEST(BaixaParcelaAtual, ReducedFormWritesNoWithholdingsAndNoOtherDocuments) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  auto* w = Selecao_BPA(&wDono, c, {{20, 1, "100", "0", "100", 1, "TRUE", "100", "100", "10", 1, "0", 20, 1}});
  w->First();
  // The base is the whole note, so the full form would store the entire PIS of 10 here; the
  // reduced form must pay the 100 and drop the tax.
  EXPECT_TRUE(w->LancaBaixaParcelaAtualComp(0, false, true, true));
  EXPECT_EQ(Pagos_BPA(c), (std::vector<std::string>{"20/1 100.00 0.00"}));
  // Other documents have no writer in the reduced form.
  w->First();
  // Code 4 is the one LancaBaixaParcelaAtual does accept, so the same code gives true there and
  // false here.
  EXPECT_FALSE(w->LancaBaixaParcelaAtualComp(4, false, true, true));
  EXPECT_TRUE(Pagos_BPA(c, "OKA_EMP_TMOVF100PARPGTO").empty());
}

TEST(BaixaParcelaAtual, FullWithholdingIsUndoneWhenTheSettlementFails) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  // Turns on the full withholding for company 1 in 202601, the month of the settlement date set
  // below.
  c.ExecSQL("INSERT INTO OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDBAIXARETINTEGRAL) VALUES (1, 202601, 'TRUE')");
  // The two installments of entry 40 hold an ISS of 10 and 40. The selection below contains only
  // the first, so the 40 has to be fetched from the stored installment.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDVALORRETISSQN) VALUES "
            "(1, 40, 1, 500, 10)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDVALORRETISSQN) VALUES "
            "(1, 40, 2, 500, 40)");
  // Written out by hand because Selecao_BPA has no ISS column. It also leaves out the settlement
  // kind and the additional amount, so the settlement has to work without them.
  const std::string wSelecao =
      "SELECT 1 AS BDCODEMP, 40 AS BDCHAVE, 1 AS BDORDEMPAR, 0 AS BDTIPOMOV, CAST(500 AS NUMERIC(18,4)) AS BDVALORPAR, "
      "CAST(0 AS NUMERIC(18,4)) AS BDVALORTOTAL, CAST(500 AS NUMERIC(18,4)) AS BDSALDOAPAGAR, 1 AS BDNUMBASES, "
      "CAST('TRUE' AS VARCHAR(5)) AS BDCONTABILIZA, CAST(1000 AS NUMERIC(18,4)) AS BDVALORNOTA, CAST(1000 AS "
      "NUMERIC(18,4)) AS BDVLRCONTAB, CAST(10 AS NUMERIC(18,4)) AS BDVALORRETISSQN, 1102 AS BDCODNAT, "
      "CAST('2026-01-10' AS DATE) AS BDDATAVENCTOPAR FROM RDB$DATABASE";
  // Queries the database at each call, so the same lambda serves for the state after the failure
  // and after the success.
  auto wIss = [&](int prOrdem) {
    return Currency::Parse(c.ValorSQL("SELECT BDVALORRETISSQN FROM OKA_EMP_TMOVENTPAR WHERE BDCHAVE = 40 AND "
                                      "BDORDEMPAR = " + std::to_string(prOrdem))
                               .AsString());
  };
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  w->SetConexao(&c);
  w->CommandText(wSelecao);
  w->SetDadosTelaBaixa(0, 0, EncodeDate(2026, 1, 15));
  // The settlement table refuses the row: the installments keep their withholdings.
  c.ExecSQL("ALTER TABLE OKA_EMP_TMOVENTPARPGTO ADD CONSTRAINT CK_TESTE_BPA2 CHECK (BDVALORPGTOPAR < 100)");
  w->First();
  // The payment of 500 breaks the check that wants less than 100. The move of the ISS between
  // installments belongs to the same unit of work and must be taken back with it.
  EXPECT_ANY_THROW(w->LancaBaixaParcelaAtual(0, false, true, true));
  EXPECT_EQ(wIss(1), Currency(10));
  EXPECT_EQ(wIss(2), Currency(40));
  EXPECT_FALSE(c.InTransaction());
  // Stored: the open ISS moves onto the settled installment and the settlement.
  c.ExecSQL("ALTER TABLE OKA_EMP_TMOVENTPARPGTO DROP CONSTRAINT CK_TESTE_BPA2");
  // The same manager is used again after the failure, so the failed attempt must not leave
  // anything in it that spoils the next one.
  w->First();
  EXPECT_TRUE(w->LancaBaixaParcelaAtual(0, false, true, true));
  // 10 + 40 = 50 now stands on the settled installment and the other drops to zero, so the entry's
  // total ISS is unchanged.
  EXPECT_EQ(wIss(1), Currency(50));
  EXPECT_EQ(wIss(2), Currency());
  // The query has no WHERE: the table holds the one settlement just stored, as the refused attempt
  // left no row.
  EXPECT_EQ(Currency::Parse(c.ValorSQL("SELECT BDVALORRETISSQN FROM OKA_EMP_TMOVENTPARPGTO").AsString()), Currency(50));
}

TEST(BaixaParcelaAtual, RuralProducerDataGoWithTheSettlementAndItsBankPosting) {
  // A payable of entry 81 settled with the bank list 50 of plan 7: the settlement's rural-producer row
  // is saved with it and the bank side (credit) carries its data; the nature side does not.
  for (const bool wComPR : {true, false}) {
    // Each round builds its own database, so rows of the first cannot reach the second; the trace
    // tells which round failed.
    SCOPED_TRACE(wComPR);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa 1')");
    c.ExecSQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202601)");
    c.ExecSQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202601, 7)");
    c.ExecSQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDCODPLAPADRAO, BDCODHIST) VALUES (7, 3, 4)");
    c.ExecSQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
              "BDCONTACREDPGTO) VALUES (2, 7, 'NATPLAN(1102)', 'TRUE', 2100, 0)");
    // List 50 has 1100 on both sides. A payable uses the credit one, which is why the bank posting
    // is looked for under BDCREDITO.
    c.ExecSQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
              "BDCONTACREDPGTO) VALUES (50, 7, 'BANCO', 'TRUE', 1100, 1100)");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) VALUES (1, 81)");
    TComponent wDono(nullptr);
    auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
    w->SetConexao(&c);
    // Here the bank list comes with the row, as BDCONTA 50, while SetDadosTelaBaixa gets 0 for it.
    // BDCODTER 31 is the participant that must reach the rural-producer row.
    w->CommandText("SELECT q.*, 50 AS BDCONTA, 31 AS BDCODTER FROM (" +
                   Selecao_BPA({{81, 1, "100", "0", "100", 1, "TRUE", "100", "100", "0", 1, "0", 81, 1}}) + ") q");
    w->SetDadosTelaBaixa(7, 0, EncodeDate(2026, 1, 15));
    TInconsistencias_KVT wLista(nullptr);
    w->SetInconsistencias(&wLista);
    auto* wPR = TOKA_EMP_TMOVENTPARPGTO_PRMGR::CreateMgr(&wDono, true);
    // The bank account and the participant are left unset on purpose: the first must end up null,
    // the second must come from the selection.
    TProdutorRural wDados;
    wDados.FCODIMOVRUR = 5;
    wDados.FTIPMOV = 2;
    wDados.FDOC = 3;
    wDados.FTIPLAN = 1;
    wDados.FTIPOPE = 0;
    w->First();
    // In the second round both pointers are null, and the settlement must still succeed and post
    // its two sides.
    EXPECT_TRUE(w->LancaBaixaParcelaAtual(0, wComPR ? wPR : nullptr, wComPR ? &wDados : nullptr, false, true, true));
    EXPECT_EQ(wLista.Count(), 0);
    EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN").AsInt64Def(), 2);
    // The join uses the full key including the settlement number, so a row that does not belong to
    // the stored settlement would not be found.
    const auto wPRs = c.ConsultaSQL("SELECT P.BDCODIMOVRUR, P.BDTIPMOV, P.BDCTACOR, P.BDTIPDOC, P.BDTIPLAN, "
                                    "P.BDCODTER, P.BDTIPOPE FROM OKA_EMP_TMOVENTPARPGTO_PR P JOIN OKA_EMP_TMOVENTPARPGTO "
                                    "B ON (B.BDCODEMP = P.BDCODEMP AND B.BDCHAVE = P.BDCHAVE AND B.BDORDEMPAR = "
                                    "P.BDORDEMPAR AND B.BDCODPGTOPAR = P.BDCODPGTOPAR) WHERE P.BDCHAVE = 81");
    // Joining the posting tells which side carries the data, because the nature debit has no 1100
    // in BDCREDITO.
    const auto wLan = c.ConsultaSQL("SELECT L.BDCREDITO, R.BDCODIMOVRUR, R.BDTIPMOV, R.BDCTACOR, R.BDCODTER, "
                                    "R.BDTIPDOC, R.BDTIPLAN, R.BDTIPOPE FROM QNAB_EMPRESAS_TLANPR R JOIN "
                                    "QNAB_EMPRESAS_TLAN L ON (L.BDCODEMP = R.BDCODEMP AND L.BDCHAVE = R.BDCHAVE)");
    if (!wComPR) {
      EXPECT_TRUE(wPRs.empty());
      EXPECT_TRUE(wLan.empty());
      continue;
    }
    // An ASSERT, since the lines after it index the first row and would read past the end of an
    // empty result.
    ASSERT_EQ(wPRs.size(), 1u);
    EXPECT_EQ(wPRs[0][0].AsInt64Def(), 5);
    EXPECT_EQ(wPRs[0][1].AsInt64Def(), 2);
    EXPECT_TRUE(wPRs[0][2].IsNull());  // no bank account given
    EXPECT_EQ(wPRs[0][3].AsInt64Def(), 3);
    EXPECT_EQ(wPRs[0][4].AsInt64Def(), 1);
    EXPECT_EQ(wPRs[0][5].AsInt64Def(), 31);  // the settled row's participant
    EXPECT_EQ(wPRs[0][6].AsInt64Def(), 0);
    ASSERT_EQ(wLan.size(), 1u);
    EXPECT_EQ(wLan[0][0].AsInt64Def(), 1100);  // the bank side
    EXPECT_EQ(wLan[0][1].AsInt64Def(), 5);
    EXPECT_EQ(wLan[0][4].AsInt64Def(), 31);
    EXPECT_EQ(wLan[0][5].AsInt64Def(), 3);
    // The posting's data go with it.
    c.ExecSQL("DELETE FROM QNAB_EMPRESAS_TLAN");
    EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLANPR").AsInt64Def(), 0);
  }
}
