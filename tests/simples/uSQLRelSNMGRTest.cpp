// The Simples Nacional conference report: the checks that open nothing (central emission without
// a stored calculation, no source selected), the stored lines a selection keeps, the source
// documents by competence and by payments, the ISS reduction rule of services, the formulas and
// the balances of the previous months.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "simples/uSQLRelSNMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class RelConferenciaSN_T40 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Declared last so that it is destroyed first, before its owner and the database.
  std::unique_ptr<TSQLRelSNMGR> FRel;

  void Sql(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // A stored line of tax 1 in 03/2024 under head office 1.
  void Linha(int prEmp, int prOrdem, int prBase, int prAtiv, const std::string& prRedISS = "0",
             const std::string& prRedISSCidade = "FALSE") {
    // BDCODMATRIZ is fixed at 1, so the branch's lines are found when the report runs for the head
    // office. Base, activity and the fixed 31 are also the first three parts of the BDKEYREG the
    // tests expect.
    Sql("INSERT INTO OKA_EMP_TSIMPLESNACIONAL (BDCODEMP, BDCODIMP, BDREFERENCIA, BDORDEM, BDORDEMCOMPL, BDCODBASESN, "
        "BDCODATIVSIMPNAC, BDCODMATRIZ, BDVALOR, BDCODTIPOIMPPIS, BDREDISS, BDREDISSCIDADE) VALUES (" +
        std::to_string(prEmp) + ", 1, 202403, " + std::to_string(prOrdem) + ", 0, " + std::to_string(prBase) + ", " +
        std::to_string(prAtiv) + ", 1, 100, 31, " + prRedISS + ", '" + prRedISSCidade + "')");
  }
  // Ties a stored line to one source row. The five leading values must repeat the key Linha wrote,
  // and prColunas and prValores must list the same number of items in the same order, since both
  // are pasted into the statement. The kind of source is told by which key columns are filled; the
  // others stay NULL.
  void Vinculo(int prEmp, int prOrdem, const std::string& prColunas, const std::string& prValores) {
    Sql("INSERT INTO TOL_OKA_EMP_TCHAVESN (BDCODEMP, BDCODIMP, BDREFERENCIA, BDORDEM, BDORDEMCOMPL, " + prColunas +
        ") VALUES (" + std::to_string(prEmp) + ", 1, 202403, " + std::to_string(prOrdem) + ", 0, " + prValores + ")");
  }

  void SetUp() override {
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) VALUES (1, 'Matriz', NULL)");
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) VALUES (2, 'Filial', 1)");
    // UPDATE OR INSERT matches on the primary key, so registry rows that already exist are
    // overwritten instead of causing a key violation.
    Sql("UPDATE OR INSERT INTO OKA_BASE_TATIVIDADE_SN (BDCODATIVSIMPNAC, BDDESCATIV) VALUES (1, 'Comércio')");
    Sql("UPDATE OR INSERT INTO OKA_BASE_TATIVIDADE_SN (BDCODATIVSIMPNAC, BDDESCATIV) VALUES (2, 'Indústria')");
    Sql("UPDATE OR INSERT INTO OKA_BASE_TATIVIDADE_SN (BDCODATIVSIMPNAC, BDDESCATIV) VALUES (3, 'Serviços III')");
    Sql("UPDATE OR INSERT INTO OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) VALUES (1, 'Revenda', 1)");
    Sql("UPDATE OR INSERT INTO OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) VALUES (20, 'Comunicação', 1)");
    Sql("UPDATE OR INSERT INTO OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) VALUES (9, 'Serviço', 3)");
    Linha(1, 1, 1, 1);
    Linha(2, 2, 20, 2);
    // Line 1: exit 10 item 1 (paid in cash), a credit spreadsheet row and installment 1 of exit 11.
    Vinculo(1, 1, "BDCHAVESAI, BDORDEMSAI, BDORDEMSN", "10, 1, 1");
    Vinculo(1, 1, "BDCODPLASNCRED", "5");
    Vinculo(1, 1, "BDCHAVESAI, BDORDEMPARSAI", "11, 1");
    Sql("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDREFLAN, BDCONDPGTO) "
        "VALUES (1, 10, '77', '2024-03-04', 202403, 0)");
    Sql("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) "
        "VALUES (1, 10, 1, '5102000', 250)");
    // The base, 240, differs on purpose from the item's accounting value of 250, so a query mixing
    // up the two columns would be noticed.
    Sql("INSERT INTO OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, BDCODCONFSN) "
        "VALUES (1, 10, 1, 1, 1, 240, 4)");
    Sql("INSERT INTO OKA_EMP_TPLANILHASNCRED (BDCODEMP, BDCODPLASN, BDREFERENCIA, BDVALORCRED) VALUES (1, 5, 202403, 9)");
    // Exit 11 is booked in 202402 and sold on installments, so in March it can appear only through
    // its settlements.
    Sql("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDREFLAN, BDCONDPGTO) "
        "VALUES (1, 11, '78', '2024-02-10', 202402, 1)");
    Sql("INSERT INTO OKA_EMP_TMOVSAIPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 11, 1, 100)");
    auto wPgto = [this](int prCod, const char* prData, const char* prValor, int prTipo) {
      Sql("INSERT INTO OKA_EMP_TMOVSAIPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDDATAPGTOPAR, "
          "BDVALORPGTOPAR, BDCODTIPOBAIXA, BDCODNAT, BDCODBASESN) VALUES (1, 11, 1, " + std::to_string(prCod) + ", '" +
          prData + "', " + prValor + ", " + std::to_string(prTipo) + ", 5102000, 1)");
    };
    // Of the five settlements, 30 and 12.5 count for March, giving 42.5. The 50 is paid in April,
    // and the 20 and the 5 are of kinds 2 and 7.
    wPgto(1, "2024-03-05", "30", 1);
    wPgto(2, "2024-03-06", "20", 2);
    wPgto(3, "2024-04-01", "50", 1);
    wPgto(4, "2024-03-10", "5", 7);
    wPgto(5, "2024-03-20", "12.5", 1);
    // Line 2: formulas only, one of a configuration by nature, one of the registry.
    auto wFormula = [this](int prConf, const char* prNat, const char* prFormula) {
      Sql("INSERT INTO OKA_EMP_TFORMULASSN (BDCODEMP, BDCODIMP, BDREFERENCIA, BDORDEM, BDORDEMCOMPL, BDFORMULA, "
          "BDVALOR, BDCODBASESN, BDCODTIPOIMPPIS, BDCODCONFSN, BDCODNAT) VALUES (2, 1, 202403, 2, 0, '" +
          std::string(prFormula) + "', 1, 20, 31, " + std::to_string(prConf) + ", " + prNat + ")");
    };
    wFormula(3, "'5102000'", "NATVDESC");
    wFormula(0, "NULL", "BASEDESC");
    FRel = std::make_unique<TSQLRelSNMGR>(FDono.get());
    FRel->CodEmp = 1;
    FRel->CodImp = 1;
    FRel->Ref = 202403;
  }

  // Rows come back as text in the dataset's order, and the cursor is left at the end, so call
  // First again before reading a field directly.
  static std::vector<std::string> Coluna(TSQLMGR* d, const char* prCampo) {
    std::vector<std::string> w;
    for (d->First(); !d->Eof(); d->Next()) w.push_back(d->FieldByName(prCampo).AsString());
    return w;
  }
};

TEST_F(RelConferenciaSN_T40, SemCalculoOuSemSelecaoNadaEAberto) {
  FRel->ckSaida = true;
  FRel->EmissaoPelaCentral = true;
  // No line is stored for 202402, so with central emission the run stops at the message and the
  // dataset is never opened.
  FRel->Ref = 202402;
  FRel->Execute();
  EXPECT_EQ(FRel->MsgInconsistencia,
            "Para emissão do relatório de conferência, é necessário refazer o cálculo do Simples Nacional");
  EXPECT_FALSE(FRel->DAOSimplesNacional()->Active());
  FRel->Ref = 202403;
  FRel->Execute();
  EXPECT_EQ(FRel->MsgInconsistencia, "");
  EXPECT_EQ(FRel->DAOSimplesNacional()->RecordCount(), 1);
  // Without any selection no statement is built at all.
  FRel->Inicializa();
  FRel->CodEmp = 1;
  FRel->Ref = 202403;
  FRel->Execute();
  EXPECT_NE(FRel->MsgInconsistencia.find("Selecione ao menos"), std::string::npos);
  EXPECT_EQ(FRel->DAOSimplesNacional()->RecordCount(), 1);  // the previous run's lines stay as they were
}

TEST_F(RelConferenciaSN_T40, SoFormulasDeixaOsDocumentosVazios) {
  FRel->Inicializa();
  FRel->CodEmp = 1;
  FRel->CodImp = 1;
  FRel->Ref = 202403;
  FRel->ckFormula = true;
  FRel->Execute();
  TSQLMGR* l = FRel->DAOSimplesNacional();
  ASSERT_EQ(l->RecordCount(), 1);
  l->First();
  EXPECT_EQ(l->FieldByName("BDCODEMP").AsInteger(), 2);
  EXPECT_EQ(l->FieldByName("BDISFILIAL").AsString(), "TRUE");
  // The key starts with base, activity and PIS kind; parts without a value stay as empty places
  // between the bars.
  EXPECT_EQ(l->FieldByName("BDKEYREG").AsString(), "20|2|31|||||||");
  // Base 20 registered under activity 1: its own description, the activity of services.
  EXPECT_EQ(l->FieldByName("BDDESCBASESN").AsString(), "20 - Comunicação");
  EXPECT_EQ(l->FieldByName("BDDESCATIV").AsString(), "Serviços III");
  EXPECT_EQ(l->FieldByName("BDDESCRICAOPLANOSN").AsString(), "Plano padrão");
  EXPECT_TRUE(FRel->DAORelatorio()->IsEmpty());
  // The nature is shown formatted, 5102000 as 5.102-000. A registry formula has no nature and
  // shows 0 instead.
  EXPECT_EQ(Coluna(FRel->DAOFormulas(), "BDTIPOBASE"), (std::vector<std::string>{"5.102-000"}));
  EXPECT_EQ(Coluna(FRel->DAOFormulasCad(), "BDTIPOBASE"), (std::vector<std::string>{"0"}));
  // The formula carries the same key as its line, which is how the two datasets can be matched.
  EXPECT_EQ(Coluna(FRel->DAOFormulasCad(), "BDKEYREG"), (std::vector<std::string>{"20|2|31|||||||"}));
  EXPECT_TRUE(FRel->DAOSaldos()->IsEmpty());
}

TEST_F(RelConferenciaSN_T40, DocumentosPorCompetenciaEPorPagamentos) {
  FRel->ckSaida = true;
  FRel->ckPlaCred = true;
  // -1 selects by competence and 1 by payments. Running both on one object also shows that nothing
  // from the first run stays in the second.
  for (int wTipo : {-1, 1}) {
    SCOPED_TRACE(wTipo);
    FRel->TipoApuracao = wTipo;
    FRel->Execute();
    ASSERT_EQ(FRel->DAOSimplesNacional()->RecordCount(), 1);
    TSQLMGR* d = FRel->DAORelatorio();
    // A multiset ignores row order, which the test does not fix, but keeps repeats, so a document
    // doubled by a join would make the comparison fail.
    std::multiset<std::tuple<std::string, int, std::string, double, double>> wLinhas;
    for (d->First(); !d->Eof(); d->Next()) {
      EXPECT_EQ(d->FieldByName("BDKEYREG").AsString(), "1|1|31|||||||");
      wLinhas.emplace(d->FieldByName("BDTIPO").AsString(), d->FieldByName("BDCHAVE").AsInteger(),
                      d->FieldByName("BDCODNAT").AsString(), d->FieldByName("BDVLRCONTAB").AsFloat(),
                      d->FieldByName("BDVLRBASE").AsFloat());
    }
    using L = std::tuple<std::string, int, std::string, double, double>;
    // By competence exit 11 is absent, because it was booked in February. The credit spreadsheet
    // has a single amount, so 9 fills both value columns.
    std::multiset<L> wEsperado{L{"Lançamento de saída", 10, "5.102-000", 250, 240},
                               L{"Lançamento de planilha de crédito", 5, "", 9, 9}};
    // By payments the installment's settlements of the month (kinds 2 and 7 left out), and the
    // exit paid in cash by its items.
    if (wTipo == 1)
      wEsperado = {L{"Lançamento de saída", 11, "5.102-000", 42.5, 42.5}, L{"Lançamento de planilha de crédito", 5, "", 9, 9},
                   L{"Lançamento de saída", 10, "5.102-000", 250, 240}};
    EXPECT_EQ(wLinhas, wEsperado);
  }
}

// The three lines share base 9 and activity 3 and differ in the ISS reduction: none, 5, and 5
// marked as the city's.
TEST_F(RelConferenciaSN_T40, ServicoComReducaoDeISSDiferenteDaConfiguradaFicaDeFora) {
  Linha(1, 3, 9, 3, "0");
  Linha(1, 4, 9, 3, "5");
  Linha(1, 5, 9, 3, "5", "TRUE");
  // Documents 23, 24 and 25 are alike except for key and line, so the line's reduction alone
  // decides which are kept.
  for (int wOrdem : {3, 4, 5}) {
    Vinculo(1, wOrdem, "BDCHAVESER, BDORDEMSER, BDORDEMSN", std::to_string(20 + wOrdem) + ", 1, 1");
    Sql("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDREFLAN, BDTIPLAN) VALUES (1, " +
        std::to_string(20 + wOrdem) + ", 'S', '2024-03-02', 202403, 0)");
    Sql("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, " +
        std::to_string(20 + wOrdem) + ", 1, '5933000')");
  }
  FRel->ckServico = true;
  FRel->Execute();
  EXPECT_EQ(FRel->DAOSimplesNacional()->RecordCount(), 3);
  std::vector<std::string> wChaves = Coluna(FRel->DAORelatorio(), "BDCHAVE");
  std::sort(wChaves.begin(), wChaves.end());
  EXPECT_EQ(wChaves, (std::vector<std::string>{"23", "25"}));
}

TEST_F(RelConferenciaSN_T40, SaldosDosTrezeMesesAnteriores) {
  // The reference doubles as the row's key, which keeps the four keys distinct.
  for (int r : {202301, 202302, 202402, 202403})
    Sql("INSERT INTO OKA_EMP_TSALDOSN (BDCODEMP, BDCHAVESALDOSN, BDREFERENCIA, BDVALOR) VALUES (2, " +
        std::to_string(r) + ", " + std::to_string(r) + ", 1)");
  FRel->ckSaldo = true;
  FRel->Execute();
  // Thirteen months back from 202403 is 202302, the first one included. 202301 is one month too
  // old, and the report's own month is not a previous one.
  EXPECT_EQ(Coluna(FRel->DAOSaldos(), "BDREFERENCIA"), (std::vector<std::string>{"202302", "202402"}));
  // The balances are stored for branch 2 but come back under its head office.
  EXPECT_EQ(Coluna(FRel->DAOSaldos(), "BDCODMATRIZ"), (std::vector<std::string>{"1", "1"}));
  // Balances alone do not count as something to print: the dataset is filled and the message is
  // still set.
  EXPECT_EQ(FRel->MsgInconsistencia, "Não há dados a serem impressos");
}

// Every source kind together, in both bases, with the same row of a reading, an entry and a debit
// spreadsheet: each part of the union is built and read.
TEST_F(RelConferenciaSN_T40, TodasAsOrigensNasDuasBases) {
  Vinculo(1, 1, "BDCHAVEENT, BDORDEMENT, BDORDEMSN", "30, 1, 1");
  Sql("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAENTRADAENT, BDREFLAN, BDCONDPGTO) "
      "VALUES (1, 30, 'E1', '2024-03-01', 202403, 0)");
  Sql("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, 30, 1, '1102000', 7)");
  Vinculo(1, 1, "BDCHAVEREDZ, BDORDEMREDZ, BDORDEMSN", "40, 1, 1");
  Sql("INSERT INTO OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDREFLAN, BDNUMCUPINI, BDNUMCUPFIN) "
      "VALUES (1, 40, '2024-03-03', 202403, 5, 9)");
  // The Z reading takes its nature and value from this row; payment condition 0 marks it as paid
  // in cash, like the entry above.
  Sql("INSERT INTO OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCONDPGTO, BDVLRCONTAB) "
      "VALUES (1, 40, 1, 5102000, 0, 8)");
  Vinculo(1, 1, "BDCODPLASNDEB", "6");
  Sql("INSERT INTO OKA_EMP_TPLANILHASNDEB (BDCODEMP, BDCODPLASN, BDREFERENCIA, BDVALORDEB) VALUES (1, 6, 202403, 3)");
  // Services are selected although no service document is stored, so that part of the union must
  // run and simply add no rows.
  FRel->ckEntrada = FRel->ckSaida = FRel->ckServico = FRel->ckReducaoZ = FRel->ckPlaCred = FRel->ckPlaDeb = true;
  FRel->ckFormula = FRel->ckSaldo = true;
  for (int wTipo : {0, 1}) {
    SCOPED_TRACE(wTipo);
    FRel->TipoApuracao = wTipo;
    // An error in any part of the statement surfaces as an exception here, and the assert ends the
    // test before unopened datasets are read.
    ASSERT_NO_THROW(FRel->Execute());
    EXPECT_EQ(FRel->DAOSimplesNacional()->RecordCount(), 2);
    std::multiset<std::string> wTipos;
    for (const auto& t : Coluna(FRel->DAORelatorio(), "BDTIPO")) wTipos.insert(t);
    EXPECT_EQ(wTipos.count("Lançamento de entrada"), 1u);  // paid in cash: its item in both bases
    EXPECT_EQ(wTipos.count("Lançamento de redução Z"), 1u);
    EXPECT_EQ(wTipos.count("Lançamento de planilha de débito"), 1u);
  }
}

}  // namespace
