// The file import of real-estate operations: refusals worded with the contract, a participant not
// registered leaving the operation without one, the session confirmed by the review, the same file
// imported again updating (not doubling) the operations, and another company's run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/realestate/uImportacaoLancamentoOperImobiliariaCustosMGR.h"
#include "import/realestate/uImportacaoLancamentoOperImobiliariaMGR.h"
#include "import/realestate/uImportacaoLancamentoOperImobiliariaPagamentosMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace operacao_imob_arquivo_test {

// Runs the file importers of real-estate operations, payments and costs from a CSV file to the
// stored tables. An importer only stages the accepted lines and lists the refusals; the review run
// then writes the staged rows. Importa covers both steps for operations, while Executa only runs
// the importer, and the payment and cost tests confirm the session themselves. Payments need a
// stored operation and costs need a stored payment, so those tests first enter these through the
// managers. All tests share the file path and the lookup rows of SetUp, and Livros checks the
// books after the writes.
class OperacaoImobArquivo : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Declared before FInstala, which is built on it, so that it is destroyed later.
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  // The process number in the name keeps test processes running at the same time from writing over
  // each other's file.
  std::string FArquivo = ::testing::TempDir() + std::to_string(::getpid()) + "_operacoes_imob.csv";
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& s) { Con().ExecSQL(s); }
  // Reads the result as an integer, so it suits counts and sums without cents.
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  void TearDown() override { std::remove(FArquivo.c_str()); }
  void SetUp() override {
    // The file gives type 1 and nature 2. They are matched to the codes '01' and '02' of these
    // tables, whose keys 4 and 5 are what the development below holds.
    Exec("insert into OKA_BASE_TTABTIPOEMPREF200 (BDTIPOEMPREEND, BDTIPOEMPREENDEXP) values (4, '01')");
    Exec("insert into OKA_BASE_TTABNATEMPREEND (BDCODNATEMPREEND, BDCODNATEMPREXP) values (5, '02')");
    // The file's operation type 2 is stored as 2 in BDTIPOOPERIMOB, as Gravadas shows; the key 90
    // of this row does not appear there.
    Exec("insert into OKA_BASE_TTABTIPOOPF200 (BDCODTIPOOPER, BDDESCRICAO, BDTIPOOPERIMOB, BDTIPOOPEREXP) "
         "values (90, 'Venda a prazo', 2, '02')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Comprador', '11.222.333/0001-81')");
    // Both companies get development 3 with units 7 and 8 under the same names, so one file fits
    // either, and only BDCODEMP tells their operations apart.
    for (int e : {1, 2}) {
      const std::string c = std::to_string(e);
      Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (" + c + ", 'Incorporadora " + c + "')");
      // Plan 8 must be the plan of the TCONF_CONTAS_ONLINE row below, which holds the accounts of
      // the provision.
      Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" + c +
           ", 202401, 8)");
      Exec("insert into OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPRE, BDTIPOEMPREEND, "
           "BDCODNATEMPREEND) values (" + c + ", 3, 'Residencial Sol', 4, 5)");
      for (const char* u : {"7, 'Apto 101'", "8, 'Apto 102'"})
        Exec("insert into OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDDESCRICAO) "
             "values (" + c + ", 3, " + u + ")");
    }
    // With this row a confirmed operation gets one posting of its sale value, for example 2000.00
    // for C-2 in the update test.
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (1, 8, 'OPEIMOB(2)', 101, 201)");
  }
  // One line of 22 positions.
  static std::string Linha(const std::string& prUnidade, const std::string& prContrato, const std::string& prData,
                           const std::string& prCNPJ, const std::string& prValor, const std::string& prEmpre = "Residencial Sol") {
    // The importer reads by position. Counted from 0, the unit is at 3, the contract at 5, its
    // date at 6, the CNPJ at 9, the sale value at 11, and the installments, 12 of 100.50, at 14
    // and 15. The values go in without quotes, so an argument with a comma would shift all that
    // follow it.
    return prEmpre + ",1,2," + prUnidade + ",2," + prContrato + "," + prData + ",,," + prCNPJ + ",obs," + prValor +
           ",,,12," + "100.50,,,,,,";
  }
  // Runs the file for company prEmp and confirms the session through the review.
  TImportacaoLancamentoOperImobiliariaMGR* Importa(int prEmp, const std::vector<std::string>& prLinhas, bool prConfirma = true) {
    // Opening the file this way empties it, so each run sees only its own lines. It must be closed
    // before Execute, or the importer could read it before the last lines are written out.
    std::ofstream f(FArquivo, std::ios::binary);
    for (const auto& l : prLinhas) f << l << "\r\n";
    f.close();
    // Owned by FDono, so the importer and its staged rows can still be read after this method
    // returns.
    auto* w = TImportacaoLancamentoOperImobiliariaMGR::CreateMgr(FDono.get());
    w->SetCodEmp(prEmp);
    // The period also filters the lines: a contract dated outside March 2024 is refused.
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivo(FArquivo);
    w->Execute();
    if (prConfirma) {
      // Up to here the operations are only staged. The review receives the manager that holds them
      // and writes them to the database; SetSemTela lets it run without a window.
      auto* u = new TUtilImportacao_Padrao_YK_Treeview(w);
      u->SetListaDAO({w->GetOperacoes()});
      u->SetSemTela(true);
      EXPECT_TRUE(u->ExecutaImportacao());
    }
    return w;
  }
  // Gives one text for each stored operation, such as "7|C-1|1000.00|12|100.50|45|2|140": unit,
  // contract, sale value, number and value of installments, participant (0 when there is none),
  // operation type and BDCODTIPO. The order by contract keeps the comparison independent of the
  // order of insertion.
  std::vector<std::string> Gravadas(int prEmp) {
    std::vector<std::string> v;
    for (const auto& l : Con().ConsultaSQL(
             "select BDCODIGOUNIIMOB, BDNRCONTRATO, BDVLRINCIALVENDA, BDQTDPARCELAS, BDVLRPARCELA, coalesce(BDCODTER, 0), "
             "BDTIPOOPERIMOB, BDCODTIPO from OKA_EMP_TMOVOPIMOBILIARIA_F200 where BDCODEMP = " +
             std::to_string(prEmp) + " order by BDNRCONTRATO"))
      v.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsCurrency().ToFixed(2, '.') + "|" +
                  l[3].AsString() + "|" + l[4].AsCurrency().ToFixed(2, '.') + "|" + l[5].AsString() + "|" +
                  l[6].AsString() + "|" + l[7].AsString());
    return v;
  }
  // The values of the postings of the company's operation of that contract, in order.
  std::string Provisao(int prEmp, const char* prContrato) {
    std::string w;
    // The link table leads from the operation (BDCHAVELAN) to its posting (BDCHAVE). The posting's
    // company is BDCODEMPNAB, or the operation's own company when that is null or zero. The values
    // are joined by semicolons, so a posting left over from an earlier import would show up as a
    // second value.
    for (const auto& l : Con().ConsultaSQL(
             "select l.BDVALOR from QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TMOVOPIMOB_F200 t on (t.BDCHAVE = l.BDCHAVE "
             "and l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP)) join OKA_EMP_TMOVOPIMOBILIARIA_F200 o on "
             "(o.BDCODEMP = t.BDCODEMP and o.BDCHAVE = t.BDCHAVELAN) where o.BDCODEMP = " + std::to_string(prEmp) +
             " and o.BDNRCONTRATO = '" + prContrato + "' order by l.BDCHAVE"))
      w += (w.empty() ? "" : ";") + l[0].AsCurrency().ToFixed(2, '.');
    return w;
  }
  // Runs an importer over the file for company 1 in March 2024; answers its errors.
  std::vector<std::string> Executa(TImportacaoEmpreendimentoPadraoMGR* w) {
    // The caller must have written and closed FArquivo. Nothing is confirmed here: the staged rows
    // stay in the importer for the test to read or pass to the review.
    w->SetCodEmp(1);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivo(FArquivo);
    w->Execute();
    std::vector<std::string> wErros;
    // Attentions are left out, so the sizes compared by the callers count refusals alone.
    for (int i = 0; i < w->GetInconsistencias()->Count(); ++i)
      if (w->GetInconsistencias()->Items(i).FTipo == tiErro) wErros.push_back(w->GetInconsistencias()->Items(i).FMensagem);
    return wErros;
  }
  void Livros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
  }
};

TEST_F(OperacaoImobArquivo, LinesAreRefusedWithTheirReasonAndTheRestIsStagedForTheReview) {
  // Of the six lines, C-1 and C-3 are staged. C-2 is dated outside the period, C-4 names an
  // unknown development, C-5 an unknown unit, and C-6 has a text where the amount belongs. The
  // session is not confirmed, so that the staged rows can be examined.
  auto* w = Importa(1,
                    {Linha("Apto 101", "C-1", "10032024", "11222333000181", "1000.00"),
                     Linha("Apto 101", "C-2", "10052024", "11222333000181", "1000.00"),
                     Linha("Apto 102", "C-3", "15032024", "99888777000166", "500.00"),
                     Linha("Apto 101", "C-4", "10032024", "", "1000.00", "Outro"),
                     Linha("Apto 9", "C-5", "10032024", "", "1000.00"),
                     Linha("Apto 101", "C-6", "10032024", "", "mil")},
                    false);
  std::vector<std::string> wErros, wAtencoes;
  // Whatever is not an error goes to the second list, and its size is checked as well, so an
  // unexpected notice of another kind would fail the test.
  for (int i = 0; i < w->GetInconsistencias()->Count(); ++i) {
    const auto& it = w->GetInconsistencias()->Items(i);
    (it.FTipo == tiErro ? wErros : wAtencoes).push_back(it.FMensagem);
  }
  ASSERT_EQ(wErros.size(), 4u);
  EXPECT_EQ(wErros[0], "Lançamento de operações imobiliárias contrato \"C-2\" - Data do contrato \"10/05/2024\" fora do "
                       "filtro informado!");
  EXPECT_EQ(wErros[1], "Lançamento de operações imobiliárias contrato \"C-4\" - Empreendimento Outro não encontrado!");
  EXPECT_EQ(wErros[2], "Lançamento de operações imobiliárias contrato \"C-5\" - Unidade imobiliária Apto 9 não encontrada!");
  // A value that cannot be read is reported with its line number, not with the contract wording of
  // the other refusals.
  EXPECT_EQ(wErros[3].rfind("Linha 6: ", 0), 0u);
  ASSERT_EQ(wAtencoes.size(), 1u);
  // The unregistered participant's operation is staged without one.
  auto* m = w->GetOperacoes();
  ASSERT_EQ(m->RecordCount(), 2);
  // Rows are staged in file order, so the last one is C-3, the line whose CNPJ is not registered.
  m->Last();
  EXPECT_EQ(m->FN("BDNRCONTRATO").AsString(), "C-3");
  EXPECT_TRUE(m->FN("BDCODTER").IsNull());
}

TEST_F(OperacaoImobArquivo, TheSameFileTwiceUpdatesTheOperationsAndAnotherCompanyKeepsItsOwn) {
  const std::vector<std::string> wArquivo = {Linha("Apto 101", "C-1", "10032024", "11222333000181", "1000.00"),
                                             Linha("Apto 102", "C-2", "12032024", "11222333000181", "2000.00")};
  Importa(1, wArquivo);
  const std::vector<std::string> wEsperado = {"7|C-1|1000.00|12|100.50|45|2|140", "8|C-2|2000.00|12|100.50|45|2|140"};
  EXPECT_EQ(Gravadas(1), wEsperado);
  // One link for each operation. The number is kept to compare after the second import, where a
  // provision posted anew without removing the old link would raise it.
  const int64_t wVinculos = Valor("select count(*) from TOL_OKA_EMP_TMOVOPIMOB_F200 where BDCODEMP = 1");
  EXPECT_EQ(wVinculos, 2);
  Livros();
  // Again, with a new value of the first: the two operations are updated, none added.
  Importa(1, {Linha("Apto 101", "C-1", "10032024", "11222333000181", "1100.00"), wArquivo[1]});
  // Only the value of C-1 changes, from 1000.00 to 1100.00; C-2 comes through the update with the
  // same data.
  EXPECT_EQ(Gravadas(1), (std::vector<std::string>{"7|C-1|1100.00|12|100.50|45|2|140", wEsperado[1]}));
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVOPIMOB_F200 where BDCODEMP = 1"), wVinculos);
  // The updated operation's provision follows its new value (one set, no stale posting left).
  EXPECT_EQ(Provisao(1, "C-1"), "1100.00");
  EXPECT_EQ(Provisao(1, "C-2"), "2000.00");
  Livros();
  // Company 2 imports the same contract numbers. They must be added as its own operations and not
  // taken for those of company 1.
  Importa(2, wArquivo);
  EXPECT_EQ(Gravadas(2), wEsperado);
  // Two operations for each company: two from the first file, none from the repeated one, two from
  // company 2.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOPIMOBILIARIA_F200"), 4);
  Livros();
}

// ---- payments ---------------------------------------------------------------------------------------

TEST_F(OperacaoImobArquivo, PaymentsFindTheirOperationAndTakeRunningOrdersInsideThePeriod) {
  // Two operations typed by the host: unit 7 cancelled on 20/03/2024, unit 8 standing.
  auto* wDigitado = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(FDono.get(), true);
  wDigitado->Open();
  std::vector<int> wChaves;
  for (int wUnidade : {7, 8}) {
    // Keys are handed out by the manager, so they are kept here for the comparisons further down,
    // where the first is unit 7's and the second unit 8's.
    wChaves.push_back(TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetChaveLancamento(1, 0, 1));
    wDigitado->Append();
    wDigitado->SetCODEMP(1);
    wDigitado->SetCHAVE(wChaves.back());
    wDigitado->SetCODEMPREENDIMENTO(3);
    wDigitado->SetCODIGOUNIIMOB(wUnidade);
    wDigitado->SetCODTER(45);
    wDigitado->SetTIPOOPERIMOB(2);
    // The file names the contract just "C", while the operations hold C-7 and C-8. The payments
    // are found all the same, so the contract number is not what the search depends on.
    wDigitado->SetNRCONTRATO("C-" + std::to_string(wUnidade));
    // This date does take part in the search: the last line of the file gives 11/01/2024 instead
    // and finds no operation.
    wDigitado->SetDATACONTRATO(EncodeDate(2024, 1, 10));
    // The day of the cancellation is already closed to payments: 20/03 is refused below and 19/03
    // is accepted.
    if (wUnidade == 7) wDigitado->SetDATADISTRATO(EncodeDate(2024, 3, 20));
    wDigitado->SetVLRINCIALVENDA(Currency(1000));
    wDigitado->Post();
  }
  // prContrato is the contract date, not its number. The amount is quoted, so one with a decimal
  // comma would stay in its position.
  const auto wPgto = [](const char* prUnidade, const char* prContrato, const char* prData, const char* prValor) {
    return std::string("Residencial Sol,1,2,") + prUnidade + ",,C,\"" + prContrato + "\",11222333000181," + prData +
           ",,\"" + prValor + "\",1,,,,1,,,,,,,,,,,,,,";
  };
  std::ofstream f(FArquivo, std::ios::binary);
  for (const auto& l : {wPgto("Apto 101", "10012024", "20032024", "100"), wPgto("Apto 101", "10012024", "19032024", "100"),
                        wPgto("Apto 102", "10012024", "05032024", "10"), wPgto("Apto 102", "10012024", "10032024", "20"),
                        wPgto("Apto 102", "10012024", "10042024", "99"), wPgto("Apto 102", "10012024", "15032024", "30"),
                        wPgto("Apto 102", "", "15032024", "30"), wPgto("Apto 102", "11012024", "15032024", "30")})
    f << l << "\r\n";
  f.close();
  auto* w = TImportacaoLancamentoOperImobiliariaPagamentosMGR::CreateMgr(FDono.get());
  const auto wErros = Executa(w);
  // Refused, in file order: the payment on the cancellation day, the one of 10/04 outside the
  // period, the one without a contract date, and the one whose contract date matches no operation.
  ASSERT_EQ(wErros.size(), 4u);
  EXPECT_EQ(wErros[0], "Pagamento de operações imobiliárias contrato \"C\", data do pagamento \"20/03/2024\" - "
                       "Lançamento de operação imobiliária com data de distrato informada!");
  EXPECT_EQ(wErros[1], "Pagamento de operações imobiliárias contrato \"C\", data do pagamento \"10/04/2024\" - "
                       "Data do pagamento fora do filtro informado!");
  EXPECT_NE(wErros[2].find(" - Data do Contrato inválida!"), std::string::npos);
  EXPECT_NE(wErros[3].find(" - Lançamento de operação imobiliária não encontrado!"), std::string::npos);
  // Staged: the day before the cancellation, and three payments of the standing operation numbered
  // 1, 2, 3 in file order (the refused one took no number).
  std::vector<std::string> wEncenados;
  auto* p = w->GetPagamentos();
  for (p->First(); !p->Eof(); p->Next())
    wEncenados.push_back(p->FN("BDCHAVE").AsString() + "|" + p->FN("BDORDEMPGTO").AsString() + "|" +
                         p->FN("BDVLRTOTRECPAR").AsCurrency().ToFixed(2, '.'));
  const std::string a = std::to_string(wChaves[0]) + "|", b = std::to_string(wChaves[1]) + "|";
  // Order numbers run separately for each operation. The payment of 10/04 stood between those of
  // 20 and 30, and yet the latter takes number 3.
  EXPECT_EQ(wEncenados, (std::vector<std::string>{a + "1|100.00", b + "1|10.00", b + "2|20.00", b + "3|30.00"}));
  // Confirmed by the review: the stored operations get their payments.
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(w);
  // The same manager that was read above is confirmed, so what gets stored is exactly what was
  // compared.
  u->SetListaDAO({p});
  u->SetSemTela(true);
  ASSERT_TRUE(u->ExecutaImportacao());
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOPIMOBI_F200_PGTO where BDCODEMP = 1 and BDCHAVE = " +
                  std::to_string(wChaves[1])),
            3);
  // 100 of unit 7 and 10 + 20 + 30 of unit 8.
  EXPECT_EQ(Valor("select sum(BDVLRTOTRECPAR) from OKA_EMP_TMOVOPIMOBI_F200_PGTO where BDCODEMP = 1"), 160);
  Livros();
  // The same file again: each payment stored is told and nothing is staged or added.
  auto* w2 = TImportacaoLancamentoOperImobiliariaPagamentosMGR::CreateMgr(FDono.get());
  const auto wErros2 = Executa(w2);
  // All eight lines are now refused: the four stored before, counted next by their message, and
  // the four that fail for the same reasons as in the first run.
  EXPECT_EQ(wErros2.size(), 8u);
  EXPECT_EQ(std::count_if(wErros2.begin(), wErros2.end(),
                          [](const std::string& e) {
                            return e.find(" - Pagamento já lançado na operação imobiliária!") != std::string::npos;
                          }),
            4);
  EXPECT_TRUE(w2->GetPagamentos()->IsEmpty());
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOPIMOBI_F200_PGTO where BDCODEMP = 1"), 4);
  // The count would show an added payment; the sum also shows one stored again with another
  // amount.
  EXPECT_EQ(Valor("select sum(BDVLRTOTRECPAR) from OKA_EMP_TMOVOPIMOBI_F200_PGTO where BDCODEMP = 1"), 160);
  Livros();
}

// ---- costs ------------------------------------------------------------------------------------------

TEST_F(OperacaoImobArquivo, CostsHangOnThePaymentOfTheirDateWithBasesOfCostLessExclusion) {
  // A stored operation with two payments, typed by the host.
  auto* o = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(FDono.get(), true);
  o->Open();
  const int wChave = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetChaveLancamento(1, 0, 1);
  o->Append();
  o->SetCODEMP(1);
  o->SetCHAVE(wChave);
  o->SetCODEMPREENDIMENTO(3);
  // Only unit 7 gets an operation, so the file's line for Apto 102 has nothing to attach to.
  o->SetCODIGOUNIIMOB(7);
  o->SetCODTER(45);
  o->SetTIPOOPERIMOB(2);
  o->SetNRCONTRATO("C-7");
  o->SetDATACONTRATO(EncodeDate(2024, 1, 10));
  o->SetVLRINCIALVENDA(Currency(1000));
  o->Post();
  auto* p = TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(FDono.get(), true);
  p->Open();
  for (int wOrdem : {1, 2}) {
    p->Append();
    p->SetCODEMP(1);
    p->SetCHAVE(wChave);
    p->SetORDEMPGTO(wOrdem);
    // The orders 1 and 2 give the dates 05/03 and 06/03, the ones the cost lines use to find their
    // payment.
    p->SetDATAPGTO(EncodeDate(2024, 3, 4 + wOrdem));
    p->SetVLRTOTRECPAR(Currency(100));
    p->Post();
  }
  // The books are checked before any cost is imported, so a failure at the end of the test points
  // to the imports.
  Livros();
  // The exclusion is fixed at 200, and the two last amounts, 13.2 and 60.8, are 1.65% and 7.6% of
  // the first line's base of 800. The test compares the bases, not these amounts.
  const auto wCusto = [](const char* prUnidade, const char* prPgto, const char* prCusto) {
    return std::string("Residencial Sol,1,2,") + prUnidade + ",,C-7,10012024,11222333000181," + prPgto + "," + prCusto +
           ",200,1,1.65,1,7.6,13.2,60.8";
  };
  std::ofstream f(FArquivo, std::ios::binary);
  for (const auto& l : {wCusto("Apto 101", "05032024", "1000"), wCusto("Apto 101", "05032024", "500"),
                        wCusto("Apto 101", "06032024", "300"), wCusto("Apto 101", "07032024", "300"),
                        wCusto("Apto 102", "05032024", "300")})
    f << l << "\r\n";
  f.close();
  // Incurred and budgeted costs are read from the same file and hang on the same payments, but are
  // stored in separate tables. The rows of the first pass therefore do not count as already
  // entered in the second.
  for (int wTipo : {205, 210}) {
    // Created without an owner, so the unique_ptr deletes the importer at the end of each pass. It
    // has to live until then, because the review below is built on it and on its staged rows.
    std::unique_ptr<TImportacaoLancamentoOperImobiliariaCustoArquivoMGR> w;
    if (wTipo == 205)
      w.reset(TImportacaoLancamentoOperImobiliariaF205MGR::CreateMgr(nullptr));
    else
      w.reset(TImportacaoLancamentoOperImobiliariaF210MGR::CreateMgr(nullptr));
    const auto wErros = Executa(w.get());
    // No payment of 07/03; a unit of another operation: no operation of that pair.
    ASSERT_EQ(wErros.size(), 2u) << wTipo;
    // The operation exists here and only a payment on that date is lacking; the refusal uses the
    // same words as for a missing operation.
    EXPECT_EQ(wErros[0], std::string("Lançamento de ") + (wTipo == 205 ? "custo incorrido" : "custo orçado") +
                             " empreendimento \"Residencial Sol\", unidade imobiliária \"Apto 101\", contrato \"C-7\", "
                             "data do pagamento \"07/03/2024\" - Lançamento de operação imobiliária não encontrado!");
    std::vector<std::string> wEncenados;
    // The two importers stage in managers of different types, so the rows are read by field name
    // through the common base.
    TDAOFactory* d = w->GetDAO();
    // The bases are cost less exclusion: 1000 - 200 = 800, 500 - 200 = 300 and 300 - 200 = 100,
    // the same for PIS and COFINS.
    for (d->First(); !d->Eof(); d->Next())
      wEncenados.push_back(d->FN("BDORDEMPGTO").AsString() + "|" + d->FN("BDORDEMCUSTO").AsString() + "|" +
                           d->FN("BDBASEPIS").AsCurrency().ToFixed(2, '.') + "|" +
                           d->FN("BDBASECOFINS").AsCurrency().ToFixed(2, '.'));
    // Two costs of the first payment take 1 and 2; the second payment's starts at 1 again.
    EXPECT_EQ(wEncenados, (std::vector<std::string>{"1|1|800.00|800.00", "1|2|300.00|300.00", "2|1|100.00|100.00"}))
        << wTipo;
    // Confirmed, then the same file again: the stored costs are told and nothing more is added.
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(w.get());
    u->SetListaDAO({w->GetDAO()});
    u->SetSemTela(true);
    ASSERT_TRUE(u->ExecutaImportacao()) << wTipo;
    const std::string wTabela = wTipo == 205 ? "OKA_EMP_TMOVOPIMOBCUSINCOR" : "OKA_EMP_TMOVOPIMOBCUSORCA";
    EXPECT_EQ(Valor("select count(*) from " + wTabela + " where BDCODEMP = 1"), 3) << wTipo;
    // A new importer starts with an empty list of refusals and no staged rows, so what follows
    // comes from the second reading alone.
    std::unique_ptr<TImportacaoLancamentoOperImobiliariaCustoArquivoMGR> w2;
    if (wTipo == 205)
      w2.reset(TImportacaoLancamentoOperImobiliariaF205MGR::CreateMgr(nullptr));
    else
      w2.reset(TImportacaoLancamentoOperImobiliariaF210MGR::CreateMgr(nullptr));
    const auto wErros2 = Executa(w2.get());
    // The three costs stored before and the two lines refused in the first run.
    EXPECT_EQ(wErros2.size(), 5u) << wTipo;
    EXPECT_NE(wErros2[0].find(" - Custo já lançado no pagamento da operação imobiliária!"), std::string::npos) << wTipo;
    EXPECT_TRUE(w2->GetDAO()->IsEmpty()) << wTipo;
    EXPECT_EQ(Valor("select count(*) from " + wTabela + " where BDCODEMP = 1"), 3) << wTipo;
  }
  // Checked once more after both kinds of cost have been confirmed and read again.
  Livros();
}

}  // namespace operacao_imob_arquivo_test
}  // namespace escrita
