// Cost-centre file import on small files: the split of a document line's value with the last line
// absorbing the rounding, the staged accounting rows, shares not totalling 100, CFOP and state
// registration matching, lines of closed periods, bad dates, documents not found, refused lines
// (percentages, accounts, kinds, repeated orders, no plan), a period ending before it starts and an
// empty file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/costcentres/uImportacaoCentroCustoDBMgr.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/costcentres/uOKA_EMP_TMOVRATCCPADRAO.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace importacao_cc_test {

// Every test starts from a fresh database holding one company, one exit document with a single
// item of value 10, its posting 900 and a plan of three cost-centre accounts. FImp imports text
// lines against that data, refused lines go to FLista, message boxes are answered by FRespostas,
// and FTelas counts how often the review screen is requested.
class ImportacaoCC_C32 : public ::testing::Test {
protected:
  // Declared first so that it is destroyed last: FImp works on this connection, and FImp belongs
  // to FDono, which is released before the database goes.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TInconsistencias_KVT* FLista = new TInconsistencias_KVT(FDono.get());
  TImportacaoCentroCustoMGR* FImp = new TImportacaoCentroCustoMGR(FDono.get(), FBanco.Conexao());
  TRespondedorRoteiro FRespostas;
  // Must stay below FRespostas, which it receives on construction, so that the responder is alive
  // for as long as it is installed.
  TInstalaRespondedor FInstala{FRespostas};
  int FTelas = 0;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (1, 'Empresa', '11.222.333/0001-81')");
    // Centre plan 5 is set in the reference 202301, well before the imported month. The import
    // therefore has to find the plan in force at the start of the period rather than one recorded
    // for March 2024 itself.
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (1, 202301, 5)");
    for (const char* c : {"(5, 71, 'ADMINISTRATIVO', 1)", "(5, 72, 'VENDAS', 1)", "(5, 73, 'PRODUCAO', 1)"})
      Exec(std::string("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values ") + c);
    // The state registration is stored as "ISENTO" while the file lines leave the field empty. The
    // CNPJ is stored with punctuation and comes without it in the file, so both need normalising
    // before they match.
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER) values (7, 'Loja', '12.345.678/0001-90', "
         "'ISENTO')");
    Exec("update or insert into OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) values (55, '55')");
    Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDSERIE, BDESPECIE, BDMODELO, "
         "BDDATAEMISSAO) values (1, 1520, 7, '123', '1', 'NF', 55, '2024-03-10')");
    // The whole value to be split is this 10, which makes the expected shares easy to follow: 60
    // percent gives 6.00 and 33,33 percent gives 3.33.
    Exec("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values "
         "(1, 1520, 1, '5102000', 10)");
    // Links item 1 of exit 1520 to posting 900. Staged rows carry the posting's key 900, while the
    // held lines keep the document's key 1520.
    Exec("insert into TOL_OKA_EMP_TMOVSAI (BDCHAVE, BDCODEMP, BDCHAVESAI, BDORDEM, BDFORMULA) values "
         "(900, 1, 1520, 1, 'NATVLAN(5102)')");
    FImp->SetEmpresa(1);
    FImp->SetDatas(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    FImp->SetListaLancamentos({true, true, true, true, true, true});
    FImp->SetInconsistencias(FLista);
    // No real form opens in the tests. The registered handler stands in for the review screen and
    // counts the requests, so a run that imports nothing can be checked by FTelas staying at 0.
    TPackagesUtil::RegistraTela("TfrImportacaoCentroCustoTreeView", [this](const TPedidoTela&) { ++FTelas; });
  }
  // The handler captures this, so it has to be removed before the fixture is destroyed; otherwise
  // a later request for the screen would call into a dead object.
  void TearDown() override { TPackagesUtil::RemoveTela("TfrImportacaoCentroCustoTreeView"); }
  // A line of the exit's item: order, account, percentage, side, and optionally CFOP, IE and date.
  static std::string Linha(int prOrdem, const std::string& prConta, const std::string& prPerc,
                           const std::string& prLado = "", const std::string& prCFOP = "5.102",
                           const std::string& prIE = "", const std::string& prData = "20240310") {
    // The position of each field is what gives it its meaning. Three empty fields stand between
    // the CFOP and the order, and the side comes last, after the company's CNPJ, so adding or
    // dropping one separator shifts everything behind it.
    return "X|A1|SAI|12345678000190|" + prIE + "|123|" + prData + "|1|NF|55|" + prCFOP + "||||" +
           std::to_string(prOrdem) + "|" + prConta + "|" + prPerc + "|11.222.333/0001-81|" + prLado;
  }
  // Turns each held line into "key.item order.centre order:account:value:side", with "!" added
  // when it is inconsistent. For example "1520.1.2:72:3.00:C!" is the second centre line of item
  // 1, account 72, value 3.00, credit, marked.
  std::vector<std::string> Linhas() {
    std::vector<std::string> w;
    for (const auto& l : FImp->GetDaoMovCCSai()->Linhas())
      w.push_back(std::to_string(l.BDCHAVE) + "." + std::to_string(l.BDORDEM) + "." + std::to_string(l.BDORDEMCC) + ":" +
                  std::to_string(l.BDCODTPCC) + ":" + l.BDVALOR.ToFixed(2, '.') + ":" + l.BDDEBCRED +
                  (l.BDINCONSISTENCIA ? "!" : ""));
    return w;
  }
  // Reads the staging dataset of the exits from the first row to the last, as "posting
  // key:account:value:side". It moves the dataset's cursor, which is left at the end.
  std::vector<std::string> Encenadas() {
    std::vector<std::string> w;
    TDAOFactory* s = FImp->GetQNAB_EMPRESAS_TLCC("SAI");
    for (s->First(); !s->Eof(); s->Next())
      w.push_back(s->FN("BDCHAVE").AsString() + ":" + s->FN("BDCODTPCC").AsString() + ":" +
                  s->FN("BDVALOR").AsCurrency().ToFixed(2, '.') + ":" + s->FN("BDDEBCRED").AsString());
    return w;
  }
};

// Accounts may be given by name in whatever letter case, or by code as in "73". Each of the first
// two shares is 10 x 33.33% = 3.33, and the last takes what is left, 10 - 6.66 = 3.34, although
// its own 33.34% would round to 3.33.
TEST_F(ImportacaoCC_C32, AnItemsSharesAddUpToItsValueAndTheirRowsAreStaged) {
  // CFOP "5.102" matches 5102000 and an empty state registration matches "ISENTO".
  FImp->Execute({Linha(1, "administrativo", "33,33"), Linha(2, "VENDAS", "33,33", "a"), Linha(3, "73", "33,34")});
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"1520.1.1:71:3.33:C", "1520.1.2:72:3.33:T", "1520.1.3:73:3.34:C"}));
  // Three lines give four rows. The line sent with side "a" is held as T and staged twice, once as
  // debit and once as credit, each with the full 3.33; an empty side became a credit on this exit.
  EXPECT_EQ(Encenadas(), (std::vector<std::string>{"900:71:3.33:C", "900:72:3.33:D", "900:72:3.33:C", "900:73:3.34:C"}));
  EXPECT_EQ(FLista->Count(), 0);
  EXPECT_EQ(FTelas, 1);
  EXPECT_EQ(FImp->GetDaoMovCCSai()->Linhas()[0].BDNOMETER, "7 - Loja");
  EXPECT_EQ(FImp->GetDaoMovCCSai()->Linhas()[0].BDCHAVECONTABIL, 900);
}

// 60 + 30 is 90, so the last line doesn't absorb the remainder: it keeps its own 3.00 instead of
// 4.00 and takes the mark. The first line is still staged, because the mark belongs to a line and
// not to the whole document.
TEST_F(ImportacaoCC_C32, SharesNotTotalling100MarkTheLastLineWhichIsNotStaged) {
  FImp->Execute({Linha(1, "ADMINISTRATIVO", "60"), Linha(2, "VENDAS", "30")});
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"1520.1.1:71:6.00:C", "1520.1.2:72:3.00:C!"}));
  EXPECT_EQ(Encenadas(), (std::vector<std::string>{"900:71:6.00:C"}));
}

TEST_F(ImportacaoCC_C32, LinesOfAClosedPeriodABadDateOrAnUnknownDocumentAreReportedLineByLine) {
  // The closed period runs from 1 to 15 March. The default line date of the 10th falls inside it,
  // while the fourth line is dated the 20th so that it passes this check and reaches the search
  // for its document.
  Exec("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) values "
       "(1, 1, 3, '2024-03-01', '2024-03-15')");
  // Each line fails for a different reason: two dates in the closed period, a date with month 13,
  // and a CFOP 6.102 that doesn't match the item's 5102000. Line numbers in the messages count
  // from 1.
  FImp->Execute({Linha(1, "ADMINISTRATIVO", "50"), Linha(2, "VENDAS", "50"),
                 Linha(1, "VENDAS", "100", "", "5.102", "", "20241399"),
                 Linha(1, "VENDAS", "100", "", "6.102", "", "20240320")});
  std::vector<std::string> w;
  for (int i = 0; i < FLista->Count(); ++i) w.push_back(FLista->Items(i).FMensagem);
  EXPECT_EQ(w, (std::vector<std::string>{"Erro na linha: 1, há encerramento de exercício em 10/03/2024!",
                                         "Erro na linha: 2, há encerramento de exercício em 10/03/2024!",
                                         "Erro na linha: 3, data do registro inválida: 20241399!",
                                         "Erro na linha: 4, lançamento não encontrado para o registro!"}));
  // The line of no stored document is held with key 0, inconsistent.
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"0.0.1:72:0.00:C!"}));
}

// A file of one item's good lines with bad lines among them (the first line of the file included):
// each bad line is reported with its number and reason and nothing of it is staged; the good lines
// are staged as if the bad ones were not there, the second import as the first.
TEST_F(ImportacaoCC_C32, EachRefusedLineIsReportedWithItsNumberAndNothingOfItIsStaged) {
  struct TRecusada_C32 {
    std::string Linha;
    std::string Motivo;
  };
  // Two kinds of oversized number are told apart: 1e309, which is beyond the range of a double,
  // counts as not numeric, while 2000 plain digits count as out of range. The message quotes the
  // first 30 digits followed by "...", so it stays readable.
  const std::string wMuitosDigitos(2000, '9');
  // A percentage must be above 0 and at most 100, hence the cases 150, -50 and 0. Most of these
  // lines claim order 2, which the good last line also uses: if a refused line reserved its order,
  // that last line would be reported as a repeat.
  const std::vector<TRecusada_C32> cRecusadas = {
      {Linha(2, "VENDAS", "abc"), "Valor não numérico no campo percentual: abc"},
      {Linha(2, "VENDAS", "1e309"), "Valor não numérico no campo percentual: 1e309"},
      {Linha(2, "VENDAS", wMuitosDigitos),
       "Valor fora do limite no campo percentual: " + std::string(30, '9') + "..."},
      {Linha(2, "VENDAS", "12,5%"), "Valor não numérico no campo percentual: 12,5%"},
      {Linha(2, "VENDAS", ""), "Valor não informado no campo percentual"},
      {Linha(2, "VENDAS", "150"), "Percentual fora do intervalo (maior que 0 e até 100): 150"},
      {Linha(2, "VENDAS", "-50"), "Percentual fora do intervalo (maior que 0 e até 100): -50"},
      {Linha(2, "VENDAS", "0"), "Percentual fora do intervalo (maior que 0 e até 100): 0"},
      {Linha(2, "INEXISTENTE", "40"), "Conta de centro de custo não encontrada no plano da empresa: INEXISTENTE"},
      {Linha(2, "99", "40"), "Conta de centro de custo não encontrada no plano da empresa: 99"},
      {Linha(2, "", "40"), "Conta de centro de custo não informada"},
      {"X|A1|XYZ|12345678000190||123|20240310|1|NF|55|5.102||||2|VENDAS|40|11.222.333/0001-81|",
       "Tipo de documento desconhecido: XYZ"},
      // The order of the item's first good line, given again.
      {Linha(1, "PRODUCAO", "40"), "Centro de custo repetido no mesmo item: ordem 1"},
  };
  // Bad line 1, good line 2, the other bad lines, good last line.
  std::vector<std::string> wArquivo{cRecusadas[0].Linha, Linha(1, "ADMINISTRATIVO", "60")};
  std::vector<std::string> wEsperadas{cRecusadas[0].Motivo + " (linha 1)."};
  // The line is pushed before the message is built, so the size of the vector is already its
  // number counted from 1. The first pass pushes the third line and expects "(linha 3)".
  for (size_t i = 1; i < cRecusadas.size(); ++i) {
    wArquivo.push_back(cRecusadas[i].Linha);
    wEsperadas.push_back(cRecusadas[i].Motivo + " (linha " + std::to_string(wArquivo.size()) + ").");
  }
  // Closes the item at 60 + 40 = 100. The refused percentages must stay out of that sum, or this
  // line would be marked inconsistent and not staged.
  wArquivo.push_back(Linha(2, "VENDAS", "40"));
  // Running the same file twice shows that nothing carries over: orders seen in the first run
  // aren't repeats in the second, and held and staged lines are replaced instead of doubled. The
  // list is cleared here so that each pass is compared on its own.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE("importação " + std::to_string(wVez));
    FLista->Clear();
    FImp->Execute(wArquivo);
    std::vector<std::string> w;
    for (int i = 0; i < FLista->Count(); ++i) w.push_back(FLista->Items(i).FMensagem);
    EXPECT_EQ(w, wEsperadas);
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"1520.1.1:71:6.00:C", "1520.1.2:72:4.00:C"}));
    EXPECT_EQ(Encenadas(), (std::vector<std::string>{"900:71:6.00:C", "900:72:4.00:C"}));
  }
  // A document whose every line is refused stages nothing at all.
  FImp->Execute({Linha(1, "ADMINISTRATIVO", "150"), Linha(2, "VENDAS", "-50")});
  // The lines held and staged by the two earlier imports must be gone as well, so a run that
  // accepts nothing still empties both.
  EXPECT_TRUE(Linhas().empty());
  EXPECT_TRUE(Encenadas().empty());
  EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, "Não há dados a serem importados!");
}

// Without a cost-centre plan at the start of the period every line is refused, each with its number.
TEST_F(ImportacaoCC_C32, WithoutACostCentrePlanEveryLineIsRefused) {
  // The company's reference row stays and just its plan becomes null, so the refusal comes from
  // the missing plan and not from a missing reference. The lines themselves are valid in the other
  // tests.
  Exec("update TEMPRESAS_REF set BDCODCENTROS = null where BDCODEMP = 1");
  FImp->Execute({Linha(1, "ADMINISTRATIVO", "60"), Linha(2, "VENDAS", "40")});
  std::vector<std::string> w;
  for (int i = 0; i < FLista->Count(); ++i) w.push_back(FLista->Items(i).FMensagem);
  EXPECT_EQ(w, (std::vector<std::string>{"Empresa sem plano de centros de custo na data inicial (linha 1).",
                                         "Empresa sem plano de centros de custo na data inicial (linha 2)."}));
  EXPECT_TRUE(Linhas().empty());
}

TEST_F(ImportacaoCC_C32, APeriodEndingBeforeItStartsTakesNoLine) {
  // The dates are swapped on purpose. The import reports the period once, with no line number, and
  // stops before it holds a line or asks for the screen.
  FImp->SetDatas(EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 1));
  FImp->Execute({Linha(1, "ADMINISTRATIVO", "100")});
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem,
            "Data final anterior à data inicial do período: 01/03/2024 antes de 31/03/2024: nada foi importado.");
  EXPECT_TRUE(Linhas().empty());
  EXPECT_EQ(FTelas, 0);
}

TEST_F(ImportacaoCC_C32, AFileWithoutDataSaysThereIsNothingToImport) {
  // Empty text, spaces and a tab all count as blank. The outcome is a message box and not an entry
  // in the inconsistency list, which is why the answered dialogs are checked.
  FImp->Execute({"", "   ", "\t"});
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_EQ(FTelas, 0);
  // A kind outside the six is never imported.
  FImp->Execute({"X|A1|XYZ|12345678000190||123|20240310|1|NF|55|5.102||||1|VENDAS|100|11.222.333/0001-81|"});
  // The count goes from 1 to 2 because the second run also ends with a message box, having found
  // nothing to import.
  EXPECT_EQ(FRespostas.Dialogos().size(), 2u);
}

// Cancels the run when the frame shows the line asked for.
class CancelaNaLinha_C32 : public TSaidaStatus {
public:
  CancelaNaLinha_C32(TImportacaoCentroCustoMGR& prImp, std::string prRotulo) : FImp(prImp), FRotulo(std::move(prRotulo)) {}
  // The state is recorded before the comparison, so the text that triggers the cancelling also
  // appears in the recording. GetStatus is tested because there may be no frame, and FCancelou is
  // set before the call so that an update arriving during Cancela can't cancel a second time.
  void Atualiza(const TEstadoStatus& prEstado) override {
    FGravadora.Atualiza(prEstado);
    if (!FCancelou && prEstado.FRotulos[0] == FRotulo && FImp.GetStatus()) {
      FCancelou = true;
      FImp.GetStatus()->Cancela();
    }
  }
  void Encerra(const TEstadoStatus& prEstado) override { FGravadora.Encerra(prEstado); }
  // Public so that a test can read what was shown, or install the recorder by itself without the
  // cancelling.
  TSaidaStatusGravadora FGravadora;

private:
  TImportacaoCentroCustoMGR& FImp;
  std::string FRotulo;
  bool FCancelou = false;
};

TEST_F(ImportacaoCC_C32, TheFrameShowsEachLineAndTheRunStopsWhenCancelled) {
  CancelaNaLinha_C32 wSaida(*FImp, "");
  // Just the recorder is installed, so this first run can't be cancelled. The previous output is
  // kept in wAntes and has to be put back at the end, since both outputs are locals that die with
  // the test.
  TSaidaStatus* wAntes = TfrStatusProcesso::SetSaidaPadrao(&wSaida.FGravadora);
  FImp->Execute({Linha(1, "ADMINISTRATIVO", "50"), "", Linha(2, "VENDAS", "50")});
  EXPECT_EQ(wSaida.FGravadora.TextosMostrados(-1), (std::vector<std::string>{"Extraindo Centro de custo, aguarde..."}));
  // The total of 3 includes the blank entry, but only two texts are shown, and both lines with
  // data are held.
  EXPECT_EQ(wSaida.FGravadora.TextosMostrados(0),
            (std::vector<std::string>{"Extraindo Centro de custo 1 de 3", "Extraindo Centro de custo 2 de 3"}));
  EXPECT_EQ(wSaida.FGravadora.Encerramentos(), 1);
  EXPECT_EQ(Linhas().size(), 2u);

  // Cancelled while showing the second line: that line is still written, the third never read.
  CancelaNaLinha_C32 wCancela(*FImp, "Extraindo Centro de custo 2 de 3");
  TfrStatusProcesso::SetSaidaPadrao(&wCancela);
  FImp->Execute({Linha(1, "ADMINISTRATIVO", "50"), Linha(2, "VENDAS", "50"), Linha(3, "PRODUCAO", "50")});
  TfrStatusProcesso::SetSaidaPadrao(wAntes);
  // With the third line unread the shares are 50 + 50 = 100, so neither line is marked. Had it
  // been read, the item would have reached 150.
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"1520.1.1:71:5.00:C", "1520.1.2:72:5.00:C"}));
  EXPECT_EQ(wCancela.FGravadora.Encerramentos(), 1);
}

// Without an action plan the replace flag is false and the key fields are empty for each kind
// asked. After plan 4 is attached to the company, the next Execute picks it up without SetEmpresa
// being called again.
TEST_F(ImportacaoCC_C32, TheCompanysInconsistencyActionsDecideWhetherStoredLinesAreReplaced) {
  FImp->Execute({Linha(1, "ADMINISTRATIVO", "100")});
  EXPECT_FALSE(FImp->GetSubstituirLancamentos());
  for (const char* k : {"ENT", "SAI", "SER", "DOC", "TLCC"}) EXPECT_EQ(FImp->GetCamposChave(k), "") << k;
  Exec("insert into OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDATUEXISTLANCC) values (4, 'TRUE')");
  Exec("update TEMPRESAS set BDCODPLANOINCONS = 4 where BDCODEMP = 1");
  FImp->Execute({Linha(1, "ADMINISTRATIVO", "100")});
  EXPECT_TRUE(FImp->GetSubstituirLancamentos());
  EXPECT_EQ(FImp->GetCamposChave("SAI"), "BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC");
  EXPECT_EQ(FImp->GetCamposChave("ENT"), "BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC");
  // The DOC key has no BDORDEM, unlike the ENT and SAI keys, so its lines are told apart by
  // document and centre order alone.
  EXPECT_EQ(FImp->GetCamposChave("DOC"), "BDCODEMP, BDCHAVE, BDORDEMCC");
  EXPECT_EQ(FImp->GetCamposChave("TLCC"), "BDCODEMP, BDCHAVE, BDCODCENTRO, BDCODTPCC, BDDEBCRE");
}

TEST(RateioCCPadrao_C32, TheSplitScreenOpensOnTheManagerAndForgetsItsFieldsOnInitialise) {
  TComponent wDono(nullptr);
  auto* wMgr = TOKA_EMP_TMOVRATCCPADRAOMGR::CreateMgr(&wDono);
  TEdit wEmp(nullptr), wChave(nullptr), wOrdem(nullptr), wValor(nullptr);
  // The manager keeps pointers to the caller's edits, as the comparison with &wValor shows. They
  // are valid only while those controls live, which is why Inicializa has to drop them.
  wMgr->SetEditCodEmp(&wEmp);
  wMgr->SetEditChave(&wChave);
  wMgr->SetEditOrdem(&wOrdem);
  wMgr->SetEditVlrContabil(&wValor);
  wMgr->Linhas().push_back({1, 1520, 2, 1, 1, 5, 71, Currency(60), Currency(60), Currency()});
  std::vector<TPedidoTela> wPedidos;
  // The handler captures wPedidos by reference, so it is removed right after Show, while the
  // vector still exists.
  TPackagesUtil::RegistraTela("TfrLancamentoCentroCusto", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  wMgr->Show(&wDono);
  TPackagesUtil::RemoveTela("TfrLancamentoCentroCusto");
  ASSERT_EQ(wPedidos.size(), 1u);
  ASSERT_EQ(wPedidos[0].FObjetos.size(), 1u);
  // The screen receives the manager itself as its single object, so it works on the same lines and
  // edits and not on a copy.
  EXPECT_EQ(wPedidos[0].FObjetos[0].FComponente, wMgr);
  EXPECT_EQ(wMgr->GetEditVlrContabil(), &wValor);
  // Resets the four edit pointers to null and empties the lines, leaving nothing from the previous
  // screen for the next one to use.
  wMgr->Inicializa();
  EXPECT_EQ(wMgr->GetEditCodEmp(), nullptr);
  EXPECT_EQ(wMgr->GetEditChave(), nullptr);
  EXPECT_EQ(wMgr->GetEditOrdem(), nullptr);
  EXPECT_EQ(wMgr->GetEditVlrContabil(), nullptr);
  EXPECT_TRUE(wMgr->Linhas().empty());
}

TEST_F(ImportacaoCC_C32, AnImportedApportionmentLineStagesItsSplitUnderItsPostingByTheImportedValue) {
  auto* wRat = TOKA_EMP_TMOVRATSAIMGR::CreateMgr(FDono.get(), FBanco.Conexao());
  TOKA_EMP_TMOVCCPADRAO_YKMGR* wSplit = wRat->GetOKA_EMP_TMOVRATCCPADRAO();
  ASSERT_NE(wSplit, nullptr);
  // Hides the fixture's Linha, which builds file text; this one adds a stored split line. Its
  // BDVALOR is fixed at 1 so that a staged amount taken from the stored value, and not from the
  // imported one, would show at once.
  auto Linha = [&](int prOrdemRat, int prConta, char prLado, int prPerc) {
    auto& l = wSplit->AdicionaLinha(5, prLado, Currency(prPerc));
    l.BDCODEMP = 1;
    l.BDCHAVE = 9;
    l.BDORDEM = 1;
    l.BDORDEMRAT = prOrdemRat;
    l.BDCODTPCC = prConta;
    l.BDVALOR = Currency(1);
  };
  Linha(2, 71, 'C', 60);
  Linha(2, 72, 'C', 40);
  Linha(3, 73, 'C', 100);  // another apportionment line
  auto* wStaging = TQNAB_EMPRESAS_TLCC::CreateMgr(FDono.get(), false);
  // The connection has to be set before Open, because the staging dataset was created without one.
  wStaging->SetConexao(&FBanco.Conexao());
  wStaging->Open();
  TOKA_EMP_TMOVRATPADRAO wLinha;
  wLinha.BDCODEMP = 1;
  wLinha.BDCHAVE = 9;
  wLinha.BDORDEM = 1;
  wLinha.BDORDEMRAT = 2;
  wLinha.BDCRED = 5;  // credit account only
  // Without the configuration's CFOP flag nothing is staged.
  EXPECT_EQ(wRat->SetDadosCCImp('C', 700, 0, wStaging, false, Currency::Parse("10.01"), wLinha), 0);
  EXPECT_TRUE(wStaging->IsEmpty());
  // Returns the number of rows staged, here 2, under posting key 700 and not the line's key 9. The
  // imported 10.01 gives 60% = 6.006, rounded to 6.01, and the other line gets 4.00, which
  // together make 10.01 again.
  EXPECT_EQ(wRat->SetDadosCCImp('C', 700, 0, wStaging, true, Currency::Parse("10.01"), wLinha), 2);
  std::vector<std::string> w;
  for (wStaging->First(); !wStaging->Eof(); wStaging->Next())
    w.push_back(wStaging->FN("BDCHAVE").AsString() + ":" + wStaging->FN("BDCODTPCC").AsString() + ":" +
                wStaging->FN("BDVALOR").AsCurrency().ToFixed(2, '.') + ":" + wStaging->FN("BDDEBCRED").AsString());
  // The sides stay as stored; the shares add up to the imported value.
  EXPECT_EQ(w, (std::vector<std::string>{"700:71:6.01:C", "700:72:4.00:C"}));
}

}  // namespace importacao_cc_test
}  // namespace escrita

// Review of an import session's cost-centre lines: the lines staged for the row the user stands on,
// and the inconsistency lists of exits and Redução Z lines.
namespace escrita {
namespace cc_sessao_test {

// These tests write the session's temporary tables directly and then let the managers read them
// back, so no import has to run first.
class CCSessao_C32 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // A side of zero is printed as "-", which makes a line without a stored side visible instead of
  // putting a null character in the text.
  std::vector<std::string> Linhas(const TOKA_EMP_TMOVCCPADRAOMGR& prMgr) {
    std::vector<std::string> w;
    for (const auto& l : prMgr.Linhas())
      w.push_back(std::to_string(l.BDORDEM) + "." + std::to_string(l.BDORDEMCC) + ":" + std::to_string(l.BDCODTPCC) +
                  " " + l.BDVALOR.ToFixed(2, '.') + " " + std::string(1, l.BDDEBCRED ? l.BDDEBCRED : '-'));
    return w;
  }
  // The column is a position counted from 0, so the expectations below depend on the order of the
  // fields in the managers' SELECT.
  std::vector<std::string> Consulta(const std::string& prSQL, size_t prColuna) {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(prSQL)) w.push_back(r[prColuna].AsStringDef());
    return w;
  }
};

TEST_F(CCSessao_C32, TheReviewShowsTheLinesStagedForTheRowOfTheSessionOnly) {
  auto* wSai = TOKA_EMP_TMOVCCSAIMGR::CreateMgr(FDono.get());
  auto* wRedZ = TOKA_EMP_TMOVCCREDZMGR::CreateMgr(FDono.get());
  auto* wEnt = TOKA_EMP_TMOVCCENTMGR::CreateMgr(FDono.get());
  // Entries keep no temporary lines in the database. The later calls on wEnt follow from this:
  // ClickGrid gives -1 even with a session, key and order, and its inconsistency SQL is empty.
  EXPECT_TRUE(wSai->GravaTemporarioNaBase());
  EXPECT_TRUE(wRedZ->GravaTemporarioNaBase());
  EXPECT_FALSE(wEnt->GravaTemporarioNaBase());
  // The rows differ by session or by item so that each filter is tested: 77 with item 1 has two
  // lines, item 2 has one, and session 78 repeats the same document with account 74. Side 1 reads
  // back as C, 0 as D and null as no side.
  for (const char* v : {"(77, 1, 1520, 1, 1, 5, 71, 600, 60, 1)", "(77, 1, 1520, 1, 2, 5, 72, 400, 40, null)",
                        "(77, 1, 1520, 2, 1, 5, 73, 500, 100, 2)", "(78, 1, 1520, 1, 1, 5, 74, 1000, 100, 0)"})
    Exec(std::string("insert into TMP_OKA_EMP_TMOVCCSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, "
                     "BDCODCENTRO, BDCODTPCC, BDVALOR, BDPERCENTUAL, BDDEBCRED) values ") + v);
  Exec("insert into TMP_OKA_EMP_TMOVCCREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC, "
       "BDCODCENTRO, BDCODTPCC, BDVALOR, BDPERCENTUAL, BDDEBCRED) values (77, 1, 30, 2, 1, 5, 75, 80, 100, 1)");

  // Returns how many lines were loaded, and they replace those held before: after the click on
  // session 78 just account 74 remains.
  EXPECT_EQ(wSai->ClickGrid(FBanco.Conexao(), 77, 1520, 1), 2);
  EXPECT_EQ(Linhas(*wSai), (std::vector<std::string>{"1.1:71 600.00 C", "1.2:72 400.00 -"}));
  EXPECT_EQ(wSai->ClickGrid(FBanco.Conexao(), 78, 1520, 1), 1);
  EXPECT_EQ(Linhas(*wSai), (std::vector<std::string>{"1.1:74 1000.00 D"}));
  // Without a session, key or order the lines held stay as they are.
  for (auto [s, c, o] : {std::tuple{0, 1520, 1}, std::tuple{77, 0, 1}, std::tuple{77, 1520, 0}})
    EXPECT_EQ(wSai->ClickGrid(FBanco.Conexao(), s, c, o), -1);
  EXPECT_EQ(Linhas(*wSai), (std::vector<std::string>{"1.1:74 1000.00 D"}));
  // Redução Z lines are found by BDORDEMVARCFOP in place of BDORDEM, and that order 2 is what
  // appears as the line's order in "2.1".
  EXPECT_EQ(wRedZ->ClickGrid(FBanco.Conexao(), 77, 30, 2), 1);
  EXPECT_EQ(Linhas(*wRedZ), (std::vector<std::string>{"2.1:75 80.00 C"}));
  EXPECT_EQ(wEnt->ClickGrid(FBanco.Conexao(), 77, 1520, 1), -1);
}

TEST_F(CCSessao_C32, TheInconsistencyListsNameTheRowAndTheMessage) {
  Exec("insert into TINCONSISTENCIAS (BDID, BDORDEM, BDCODINCONSISTENCIA, BDDESCRICAO) "
       "values (0, 7532, 7532, 'percentuais não fecham 100%')");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDSERIE, BDNUMDOCINI) "
       "values (77, 1, 1520, '1', '450')");
  // Item 2 is inserted before item 1, yet the list comes back ordered by item. The row with
  // BDTIPOINCON 5 and the one of session 78 have to be left out.
  for (const char* v : {"(77, 1, 1520, 2, 1, 23, 7532)", "(77, 1, 1520, 1, 3, 23, 7532)", "(77, 1, 1520, 1, 1, 5, 7532)",
                        "(78, 1, 1520, 1, 1, 23, 7532)"})
    Exec(std::string("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDTIPOINCON, "
                     "BDCODINCONSISTENCIA) values ") + v);
  // The manager is a temporary without an owner, as it only builds the SQL text; the query runs
  // later on the fixture's connection.
  const std::string wSai = TOKA_EMP_TMOVCCSAIMGR(nullptr).GetSQLInconsistencias(77);
  EXPECT_EQ(Consulta(wSai, 5), (std::vector<std::string>{"Chave: 1520 - Ordem: 1 - percentuais não fecham 100%",
                                                          "Chave: 1520 - Ordem: 2 - percentuais não fecham 100%"}));
  EXPECT_EQ(Consulta(wSai, 8), (std::vector<std::string>{"SAI", "SAI"}));
  // The document number isn't in the inconsistency row. It comes from the session's temporary exit
  // with the same key, which is why that row was inserted first.
  EXPECT_EQ(Consulta(wSai, 10), (std::vector<std::string>{"450", "450"}));

  for (const char* v : {"(77, 1, 30, 2, 1, 5102000, 7532)", "(77, 1, 30, null, 1, 5102000, 7532)",
                        "(77, 1, 30, 2, null, 5102000, 7532)"})
    Exec(std::string("insert into OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC, BDCODNAT, "
                     "BDCODINCONSISTENCIA) values ") + v);
  const std::string wRedZ = TOKA_EMP_TMOVCCREDZMGR(nullptr).GetSQLInconsistencias(77);
  // Of the three rows just the one with both orders filled is listed; a null in either
  // BDORDEMVARCFOP or BDORDEMCC excludes the row. The CFOP 5102000 is written as 5.102.000 in the
  // text.
  EXPECT_EQ(Consulta(wRedZ, 4),
            (std::vector<std::string>{
                "Redução Z chave: 30, Lançamento de várias CFOP´s, CFOP - 5.102.000: percentuais não fecham 100%"}));
  EXPECT_TRUE(TOKA_EMP_TMOVCCENTMGR(nullptr).GetSQLInconsistencias(77).empty());
}

}  // namespace cc_sessao_test
}  // namespace escrita
