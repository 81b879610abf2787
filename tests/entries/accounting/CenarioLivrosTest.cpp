// One incoming entry of two items, one accounted by a partnership (SCP) company and one apportioned,
// one exit of two items, one by SCP, and a service taken and one rendered alike (with ISS, with INSS
// withheld), run by every path that posts them: each path leaves the same postings in the same
// books, the books check after every step, and re-accounting, re-importing and cancelling leave one
// set, one set, none.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace CenarioLivrosTest_ {

using V = std::vector<std::string>;
using teste::TCenarioLivros;
using teste::TDocumentoCenario;

// The entry with item 2 not apportioned: item 1 by SCP (books 8), item 2 in the company's (7).
TDocumentoCenario DocumentoSemRateio() {
  TDocumentoCenario d = TCenarioLivros::DocumentoPadrao();
  d.Itens[1].Rateio.clear();
  return d;
}
const V cSemRateio = {"7 1101 2101 500.00", "8 1101 2101 1000.00"};
// The entry as it stands: item 2 posted through its two lines.
const V cPadrao = {"7 1102 2101 300.00", "7 1103 2101 200.00", "8 1101 2101 1000.00"};
// The exit: item 1 by SCP (books 8), item 2 in the company's (7).
const V cSaida = {"7 1120 3101 500.00", "8 1120 3101 1000.00"};

// A path: the verbs that bring a new database to the entry posted; or one step of a sequence
// (Remove: the step leaves no posting of the entry).
struct TCaminho {
  const char* Nome;
  std::function<void(TCenarioLivros&, const TDocumentoCenario&)> Roda;
  bool Remove = false;
};
const TCaminho cGravacao{"saved", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.Grava(d); }};
const TCaminho cRegravacao{"saved twice", [](TCenarioLivros& c, const TDocumentoCenario& d) {
                             c.Grava(d);
                             c.GravaDeNovo(d);
                           }};
const TCaminho cImportacao{"imported and confirmed",
                           [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEConfirma(d); }};
const TCaminho cImportacaoRevisao{"imported and confirmed by the review run",
                                  [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEConfirma(d, true); }};
const TCaminho cConjunto{"saved, then accounted set-wise", [](TCenarioLivros& c, const TDocumentoCenario& d) {
                           c.Grava(d);
                           c.ContabilizaConjunto(d);
                         }};
const TCaminho cImportacaoLote{"imported in bulk",
                               [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEmLote(d); }};
const TCaminho cReimportacaoLote{"imported in bulk, then again", [](TCenarioLivros& c, const TDocumentoCenario& d) {
                                   c.ImportaEmLote(d);
                                   c.ImportaEmLote(d, true);
                                 }};
const TCaminho cRevisaoLote{"imported in bulk and confirmed by the review, then again",
                            [](TCenarioLivros& c, const TDocumentoCenario& d) {
                              c.ImportaEmLote(d, false, true);
                              c.ImportaEmLote(d, true, true);
                            }};
const TCaminho cGravacaoReimportacao{"saved, then imported in bulk", [](TCenarioLivros& c, const TDocumentoCenario& d) {
                                       c.Grava(d);
                                       c.ImportaEmLote(d, true);
                                     }};
const TCaminho cRecontabilizacao{"saved, then its period re-accounted",
                                 [](TCenarioLivros& c, const TDocumentoCenario& d) {
                                   c.Grava(d);
                                   c.RecontabilizaPeriodo(d);
                                 }};

// Steps of a sequence on one database.
const TCaminho pRecontabiliza{"re-accounted",
                              [](TCenarioLivros& c, const TDocumentoCenario& d) { c.RecontabilizaPeriodo(d); }};
const TCaminho pConjunto{"accounted set-wise",
                         [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ContabilizaConjunto(d); }};
const TCaminho pReimporta{"imported again in bulk",
                          [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEmLote(d, true); }};
const TCaminho pCancela{"cancelled", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.Cancela(d); }, true};

// Each path on a database of its own: the same postings, in two transactions (one per books), and
// books that agree.
void MesmosLancamentos(const std::vector<TCaminho>& prCaminhos, const TDocumentoCenario& prDoc, const V& prEsperado) {
  for (const TCaminho& p : prCaminhos) {
    SCOPED_TRACE(p.Nome);
    teste::TBancoTeste wBanco;
    TCenarioLivros c(wBanco.Conexao());
    p.Roda(c, prDoc);
    for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
    EXPECT_EQ(c.Lancamentos(), prEsperado);
    EXPECT_EQ(c.Transacoes(), 2);
    EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(wBanco.Conexao()));
  }
}

class CenarioLivros : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TCenarioLivros FCenario{FBanco.Conexao()};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  // The books after a verb: nothing reported, and the checks hold.
  void Livros(const char* prPasso) {
    SCOPED_TRACE(prPasso);
    for (const auto& m : FCenario.Mensagens()) ADD_FAILURE() << m;
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
  }
  // The steps in turn on this database: after each, the entry's postings (none after a step that
  // removes them) in prTransacoes transactions, and the books.
  void Sequencia(const TDocumentoCenario& prDoc, const V& prEsperado, int prTransacoes,
                 const std::vector<TCaminho>& prPassos) {
    for (const TCaminho& p : prPassos) {
      SCOPED_TRACE(p.Nome);
      p.Roda(FCenario, prDoc);
      EXPECT_EQ(FCenario.Lancamentos(), p.Remove ? V{} : prEsperado);
      EXPECT_EQ(FCenario.Transacoes(), p.Remove ? 0 : prTransacoes);
      Livros(p.Nome);
    }
  }
};

}  // namespace CenarioLivrosTest_

using namespace CenarioLivrosTest_;

TEST(CenarioLivrosCaminhos, SavedOnceOrTwiceTheEntryPostsEachItemInItsOwnBooks) {
  MesmosLancamentos({cGravacao, cRegravacao}, DocumentoSemRateio(), cSemRateio);
}

TEST(CenarioLivrosCaminhos, ImportedAndConfirmedTheEntryPostsAsSaved) {
  MesmosLancamentos({cImportacao}, DocumentoSemRateio(), cSemRateio);
}

TEST(CenarioLivrosCaminhos, AccountedSetWiseTheEntryPostsAsSaved) {
  MesmosLancamentos({cConjunto}, DocumentoSemRateio(), cSemRateio);
}

TEST(CenarioLivrosCaminhos, ReaccountedTheEntryKeepsTheSCPsBooks) {
  MesmosLancamentos({cRecontabilizacao}, DocumentoSemRateio(), cSemRateio);
}

TEST(CenarioLivrosCaminhos, SavedOnceOrTwiceOrSetWiseTheEntryWithAnApportionedAndAnSCPItemPostsTheSame) {
  MesmosLancamentos({cGravacao, cRegravacao, cConjunto}, TCenarioLivros::DocumentoPadrao(), cPadrao);
}

TEST(CenarioLivrosCaminhos, ImportedOrReaccountedTheEntryWithAnApportionedItemPostsAsSaved) {
  MesmosLancamentos({cImportacao, cImportacaoRevisao, cRecontabilizacao}, TCenarioLivros::DocumentoPadrao(), cPadrao);
}

TEST_F(CenarioLivros, ReaccountingThePeriodTwiceLeavesOneSetAndCancellingLeavesNone) {
  // Without SCP: the item re-accounting posts as the save does.
  TDocumentoCenario d = DocumentoSemRateio();
  d.Itens[0].CodSCP = 0;
  Sequencia(d, {"7 1101 2101 1000.00", "7 1101 2101 500.00"}, 1,
            {cGravacao, pRecontabiliza, pRecontabiliza, pCancela});
}

TEST_F(CenarioLivros, TheBulkExitCommitRecordsThePostingBlocksItReserved) {
  TControleChavesTLAN::Limpa();
  const TDocumentoCenario d = TCenarioLivros::SaidaPadrao();
  for (int wVez = 1; wVez <= 2; ++wVez) {
    FCenario.ImportaEmLote(d, wVez == 2);
    for (const auto& m : FCenario.Mensagens()) ADD_FAILURE() << m;
    Livros("imported in bulk");
    // Every posting of the exit lies in a block recorded for its books.
    const auto wPostagens = Con().ConsultaSQL("select BDCODEMP, BDCHAVE from QNAB_EMPRESAS_TLAN");
    ASSERT_FALSE(wPostagens.empty());
    for (const auto& l : wPostagens)
      EXPECT_TRUE(TControleChavesTLAN::ChaveReservada(l[0].AsInteger(), l[1].AsInteger()))
          << l[0].AsInteger() << "/" << l[1].AsInteger() << " (" << wVez << ")";
  }
  TControleChavesTLAN::Limpa();
}

TEST_F(CenarioLivros, CancellingTheEntryRemovesItsPostingsInEveryBooks) {
  const TDocumentoCenario d = DocumentoSemRateio();
  FCenario.Grava(d);
  ASSERT_EQ(FCenario.Lancamentos(), cSemRateio);
  FCenario.Cancela(d);
  EXPECT_EQ(FCenario.Lancamentos(), V{});
  EXPECT_EQ(Con().ValorSQL("select BDCODSITNF from OKA_EMP_TMOVENT where BDCHAVE = 15").AsInt64Def(), 2);
  Livros("cancelled");
}

// An exit (its items with E115 values) and an incoming entry (one item apportioned), each with an
// item accounted by SCP, saved on the screen and then found cancelled by an import: each keeps its
// header, cancelled, and its items and apportionment lines; none keeps a posting in either books, a
// link or an E115 value; and no row of the companies' document trees is left without its parent.
TEST_F(CenarioLivros, CancelledDocumentsLeaveNoFigureInAnyBooksAndNoOrphan) {
  FCenario.RegistraPlanoE115();
  const TDocumentoCenario wSaida = TCenarioLivros::SaidaPadrao();
  const TDocumentoCenario wEntrada = TCenarioLivros::DocumentoPadrao();
  FCenario.Grava(wSaida);
  Livros("exit saved");
  FCenario.Grava(wEntrada);
  Livros("entry saved");
  auto Conta = [&](const std::string& prSQL) { return Con().ValorSQL(prSQL).AsInt64Def(); };
  const char* cE115 = "select count(*) from OKA_EMP_TAJUICMSE115 where BDCODEMP = 7";
  ASSERT_EQ(Conta(cE115), 2);
  V wAmbos = cSaida;
  wAmbos.insert(wAmbos.end(), cPadrao.begin(), cPadrao.end());
  std::sort(wAmbos.begin(), wAmbos.end());
  ASSERT_EQ(FCenario.Lancamentos(), wAmbos);

  FCenario.Cancela(wSaida);
  Livros("exit cancelled");
  EXPECT_EQ(FCenario.Lancamentos(), cPadrao);
  EXPECT_EQ(Conta(cE115), 0);
  FCenario.Cancela(wEntrada);
  Livros("entry cancelled");
  EXPECT_EQ(FCenario.Lancamentos(), V{});
  EXPECT_EQ(FCenario.Transacoes(), 0);
  for (const char* t : {"TOL_OKA_EMP_TMOVSAI", "TOL_OKA_EMP_TMOVSAIE115", "TOL_OKA_EMP_TMOVENT",
                        "TOL_OKA_EMP_TMOVRATENT", "TOL_UPDATE_CONTA", "QNAB_EMPRESAS_TLANCC"})
    EXPECT_EQ(Conta(std::string("select count(*) from ") + t), 0) << t;
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAI where BDCHAVE = 25 and BDCODSITNF = 2"), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENT where BDCHAVE = 15 and BDCODSITNF = 2"), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAIITENS where BDCHAVE = 25"), 2);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENTITENS where BDCHAVE = 15"), 2);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVRATENT where BDCHAVE = 15"), 2);
  const auto wOrfaos = teste::OrfaosDocumentos(Con());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

// The sequence of the entry as it stands: re-accounted twice (one set, one set), accounted
// set-wise (one set), then cancelled (none). A re-import of an incoming entry has no path of its own
// here: the import stages a new entry, it does not replace a stored one.
TEST_F(CenarioLivros, TheEntryReaccountedTwiceThenCancelledLeavesOneSetOneSetNone) {
  Sequencia(TCenarioLivros::DocumentoPadrao(), cPadrao, 2,
            {cGravacao, pRecontabiliza, pRecontabiliza, pConjunto, pCancela});
}

// The deletion of the entry takes its item links and their postings with it, in both books.
TEST_F(CenarioLivros, DeletingTheEntryLeavesNoPostingOrLink) {
  const TDocumentoCenario d = DocumentoSemRateio();
  FCenario.Grava(d);
  ASSERT_EQ(FCenario.Lancamentos(), cSemRateio);
  FCenario.Exclui(d);
  EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVENT").AsInt64Def(), 0);
  EXPECT_EQ(FCenario.Lancamentos(), V{});
  Livros("deleted");
}

TEST_F(CenarioLivros, TransferredTheEntryIsPostedInTheOtherCompanysBooksOnly) {
  TDocumentoCenario d = DocumentoSemRateio();
  d.Itens[0].CodSCP = 0;
  FCenario.Grava(d);
  FCenario.Transfere(d);
  EXPECT_EQ(FCenario.Lancamentos(), (V{"9 1101 2101 1000.00", "9 1101 2101 500.00"}));
  EXPECT_EQ(FCenario.Transacoes(), 1);
  Livros("transferred");
}

// An exit moved whole to the other company leaves nothing of it in the origin: no item row, no
// E115 link or value (the origin's E115 figure would still count the note) and no orphan.
TEST_F(CenarioLivros, AnExitTransferredWholeLeavesNoRowOrFigureOfItInTheOrigin) {
  FCenario.RegistraPlanoE115();
  TDocumentoCenario d = TCenarioLivros::SaidaPadrao();
  for (auto& i : d.Itens) i.CodSCP = 0;
  FCenario.Grava(d);
  auto Conta = [&](const std::string& prSQL) { return Con().ValorSQL(prSQL).AsInt64Def(); };
  ASSERT_EQ(Conta("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODEMP = 7"), 2);
  FCenario.Transfere(d);
  Livros("exit transferred");
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 7"), 0);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 9"), 1);
  for (const char* t : {"OKA_EMP_TMOVSAIITENS", "TOL_OKA_EMP_TMOVSAIE115", "OKA_EMP_TAJUICMSE115", "TOL_OKA_EMP_TMOVSAI"})
    EXPECT_EQ(Conta(std::string("select count(*) from ") + t + " where BDCODEMP = 7"), 0) << t;
  const auto wOrfaos = teste::OrfaosDocumentos(Con());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

// ---- Outgoing entries ---------------------------------------------------------------------------

TEST(CenarioLivrosCaminhos, SavedOnceOrTwiceTheExitPostsEachItemInItsOwnBooks) {
  MesmosLancamentos({cGravacao, cRegravacao}, TCenarioLivros::SaidaPadrao(), cSaida);
}

TEST(CenarioLivrosCaminhos, ImportedInBulkOnceOrAgainTheExitPostsAsSaved) {
  MesmosLancamentos({cImportacaoLote, cReimportacaoLote, cGravacaoReimportacao, cRevisaoLote},
                    TCenarioLivros::SaidaPadrao(), cSaida);
}

// The exit saved, re-accounted twice (one set each time), imported again (one set), cancelled
// (none).
TEST_F(CenarioLivros, TheExitReaccountedTwiceReimportedThenCancelledLeavesOneSetThenNone) {
  Sequencia(TCenarioLivros::SaidaPadrao(), cSaida, 2,
            {cGravacao, pRecontabiliza, pRecontabiliza, pReimporta, pCancela});
}

TEST_F(CenarioLivros, AnExitWithoutSCPReaccountedTwiceThenCancelledLeavesOneSetThenNone) {
  TDocumentoCenario d = TCenarioLivros::SaidaPadrao();
  d.Itens[0].CodSCP = 0;
  Sequencia(d, {"7 1120 3101 1000.00", "7 1120 3101 500.00"}, 1,
            {cGravacao, pRecontabiliza, pRecontabiliza, pCancela});
}

// ---- Services ------------------------------------------------------------------------------------

namespace CenarioLivrosTest_ {

// The service taken with item 2 not apportioned: item 1 by SCP (books 8), item 2 in the company's.
TDocumentoCenario ServicoTomadoSemRateio() {
  TDocumentoCenario d = TCenarioLivros::ServicoTomadoPadrao();
  d.Itens[1].Rateio.clear();
  return d;
}
const V cServicoTomadoSemRateio = {"7 4110 2110 500.00", "8 4110 2110 1000.00"};
// The service taken as it stands: item 2 posted through its two lines.
const V cServicoTomado = {"7 4111 2110 300.00", "7 4112 2110 200.00", "8 4110 2110 1000.00"};
// The service rendered: item 1 by SCP (books 8), item 2 in the company's (7).
const V cServicoPrestado = {"7 1130 3110 500.00", "8 1130 3110 1000.00"};

// Every path the service managers have (the bulk import writes goods exits only).
const std::vector<TCaminho> cCaminhosServico = {cGravacao,  cRegravacao,       cImportacao, cImportacaoRevisao,
                                                cConjunto, cRecontabilizacao};

// A step: the stored document opened on the screen and saved again, unchanged.
const TCaminho pRegrava{"saved again", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.GravaDeNovo(d); }};

}  // namespace CenarioLivrosTest_

TEST(CenarioLivrosCaminhos, AServiceTakenPostsEachItemInItsOwnBooksByEveryPath) {
  MesmosLancamentos(cCaminhosServico, ServicoTomadoSemRateio(), cServicoTomadoSemRateio);
}

TEST(CenarioLivrosCaminhos, AServiceTakenWithAnApportionedAndAnSCPItemPostsTheSameByEveryPath) {
  MesmosLancamentos(cCaminhosServico, TCenarioLivros::ServicoTomadoPadrao(), cServicoTomado);
}

TEST(CenarioLivrosCaminhos, AServiceRenderedPostsEachItemInItsOwnBooksByEveryPath) {
  MesmosLancamentos(cCaminhosServico, TCenarioLivros::ServicoPrestadoPadrao(), cServicoPrestado);
}

// Each service saved, saved again, re-accounted twice, accounted set-wise twice: one set each time;
// then cancelled: none, and no orphan.
TEST_F(CenarioLivros, AServiceRunByEveryPathTwiceLeavesOneSetThenCancelledNone) {
  const struct {
    const char* Nome;
    TDocumentoCenario Documento;
    V Esperado;
  } cCasos[] = {
      {"taken", TCenarioLivros::ServicoTomadoPadrao(), cServicoTomado},
      {"rendered", TCenarioLivros::ServicoPrestadoPadrao(), cServicoPrestado},
  };
  for (const auto& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    Sequencia(k.Documento, k.Esperado, 2,
              {cGravacao, pRegrava, pRegrava, pRecontabiliza, pRecontabiliza, pConjunto, pConjunto, pCancela});
    EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODSITNF = 2 and BDCHAVE = " +
                             std::to_string(k.Documento.Chave))
                  .AsInt64Def(),
              1);
    const auto wOrfaos = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  }
  EXPECT_EQ(Con().ValorSQL("select count(*) from TOL_OKA_EMP_TMOVSER").AsInt64Def(), 0);
  EXPECT_EQ(Con().ValorSQL("select count(*) from TOL_OKA_EMP_TMOVRATSER").AsInt64Def(), 0);
}

// The service imported and confirmed, then re-accounted and accounted set-wise: the rows of the save.
TEST_F(CenarioLivros, AServiceImportedThenReaccountedKeepsTheRowsOfTheImport) {
  Sequencia(TCenarioLivros::ServicoTomadoPadrao(), cServicoTomado, 2,
            {cImportacao, pRecontabiliza, pConjunto, pRegrava});
}

namespace CenarioLivrosTest_ {

// The service rendered with ISS on both items: each ISS posts in the books of its item.
TDocumentoCenario ServicoPrestadoComISS() {
  TDocumentoCenario d = TCenarioLivros::ServicoPrestadoPadrao();
  d.Itens[0].ISS = "50";
  d.Itens[1].ISS = "25";
  return d;
}
const V cServicoPrestadoComISS = {"7 1130 3110 500.00", "7 3120 2120 25.00", "8 1130 3110 1000.00",
                                  "8 3120 2120 50.00"};

}  // namespace CenarioLivrosTest_

TEST(CenarioLivrosCaminhos, AServiceRenderedWithISSPostsTheSameByEveryPath) {
  MesmosLancamentos(cCaminhosServico, ServicoPrestadoComISS(), cServicoPrestadoComISS);
}

// Saved, re-accounted, accounted set-wise and saved again: one set. The taxes alone re-accounted,
// twice: the same rows (the ISS posted again in a transaction of its own in each books); the whole
// period re-accounted: one transaction per books again; cancelled: none.
TEST_F(CenarioLivros, AServiceRenderedWithISSReaccountedAgainAndAgainKeepsOneSet) {
  const TDocumentoCenario d = ServicoPrestadoComISS();
  Sequencia(d, cServicoPrestadoComISS, 2, {cGravacao, pRecontabiliza, pConjunto, pRegrava});
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    FCenario.RecontabilizaPeriodo(d, true);
    EXPECT_EQ(FCenario.Lancamentos(), cServicoPrestadoComISS);
    EXPECT_EQ(FCenario.Transacoes(), 4);
    Livros("taxes re-accounted");
  }
  Sequencia(d, cServicoPrestadoComISS, 2, {pRecontabiliza, pCancela});
}

// Each service brought to its postings by each path, then deleted on the screen: no posting, link
// or row of it is left, in either books.
TEST(CenarioLivrosCaminhos, AServiceDeletedAfterEveryPathLeavesNoPostingLinkOrOrphan) {
  for (const TDocumentoCenario& d : {TCenarioLivros::ServicoTomadoPadrao(), ServicoPrestadoComISS()})
    for (const TCaminho& p : cCaminhosServico) {
      SCOPED_TRACE(std::string(p.Nome) + (d.Saida ? " (rendered)" : " (taken)"));
      teste::TBancoTeste wBanco;
      TCenarioLivros c(wBanco.Conexao());
      p.Roda(c, d);
      ASSERT_FALSE(c.Lancamentos().empty());
      c.Exclui(d);
      for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
      EXPECT_EQ(c.Lancamentos(), V{});
      auto Conta = [&](const char* t) {
        return wBanco.Conexao().ValorSQL(std::string("select count(*) from ") + t).AsInt64Def();
      };
      for (const char* t : {"OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS", "OKA_EMP_TMOVRATSER", "TOL_OKA_EMP_TMOVSER",
                            "TOL_OKA_EMP_TMOVRATSER", "TOL_UPDATE_CONTA"})
        EXPECT_EQ(Conta(t), 0) << t;
      EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
      EXPECT_TRUE(teste::VinculosTemDono(wBanco.Conexao()));
      const auto wOrfaos = teste::OrfaosDocumentos(wBanco.Conexao());
      EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
    }
}

// Each service moved whole to the other company: posted there only, nothing of it left in the
// origin.
TEST(CenarioLivrosCaminhos, AServiceTransferredIsPostedInTheOtherCompanysBooksOnly) {
  TDocumentoCenario wTomado = ServicoTomadoSemRateio();
  wTomado.Itens[0].CodSCP = 0;
  TDocumentoCenario wPrestado = ServicoPrestadoComISS();
  wPrestado.Itens[0].CodSCP = 0;
  const struct {
    const char* Nome;
    TDocumentoCenario Documento;
    V Esperado;
  } cCasos[] = {
      {"taken", wTomado, {"9 4110 2110 1000.00", "9 4110 2110 500.00"}},
      {"rendered", wPrestado, {"9 1130 3110 1000.00", "9 1130 3110 500.00", "9 3120 2120 25.00", "9 3120 2120 50.00"}},
  };
  for (const auto& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    TCenarioLivros c(wBanco.Conexao());
    c.Grava(k.Documento);
    c.Transfere(k.Documento);
    for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
    EXPECT_EQ(c.Lancamentos(), k.Esperado);
    EXPECT_EQ(c.Transacoes(), 1);
    EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(wBanco.Conexao()));
    for (const char* t : {"OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS", "TOL_OKA_EMP_TMOVSER"})
      EXPECT_EQ(wBanco.Conexao().ValorSQL(std::string("select count(*) from ") + t + " where BDCODEMP = 7").AsInt64Def(),
                0)
          << t;
    const auto wOrfaos = teste::OrfaosDocumentos(wBanco.Conexao());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  }
}

namespace CenarioLivrosTest_ {

// The service taken without apportionment and with INSS withheld: the first item (by SCP) carries
// the entry's withholding, in the SCP's books.
TDocumentoCenario ServicoTomadoComINSS() {
  TDocumentoCenario d = ServicoTomadoSemRateio();
  d.INSS = "110";
  return d;
}
const V cServicoTomadoComINSS = {"7 4110 2110 500.00", "8 0 2110 890.00", "8 0 2130 110.00", "8 4110 0 1000.00"};

// The payroll's contribution notes of company 7 with their links: "value|number|participant|entry".
V NotasINSS(TConexaoBanco& prConexao) {
  V w;
  for (const auto& l : prConexao.ConsultaSQL(
           "select cast(cast(n.BDVALNF as numeric(15,2)) as varchar(20)), n.BDNOTAFISCAL, n.BDCODTER, l.BDCHAVEYK "
           "from HDWF_EMP_TNFCONT n left join TOL_OKA_EMP_TSERINSSCONT l on (l.BDCODEMP = n.BDCODEMP and "
           "l.BDCHAVERH = n.BDCHAVE) where n.BDCODEMP = 7"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" +
                (l[3].IsNull() ? std::string("sem vínculo") : l[3].AsString()));
  return w;
}

}  // namespace CenarioLivrosTest_

// Every path posts the withholding alike and leaves the payroll one note of the INSS, linked.
TEST(CenarioLivrosCaminhos, AServiceTakenWithINSSWithheldPostsTheSameByEveryPath) {
  MesmosLancamentos(cCaminhosServico, ServicoTomadoComINSS(), cServicoTomadoComINSS);
  for (const TCaminho& p : cCaminhosServico) {
    SCOPED_TRACE(p.Nome);
    teste::TBancoTeste wBanco;
    TCenarioLivros c(wBanco.Conexao());
    p.Roda(c, ServicoTomadoComINSS());
    EXPECT_EQ(NotasINSS(wBanco.Conexao()), V{"110.00|35|45|35"});
  }
}

// Saved, saved again, re-accounted, accounted set-wise: one set and one note each time; found
// cancelled (once, then again): no posting and no note.
TEST_F(CenarioLivros, AServiceTakenWithINSSWithheldKeepsOneSetAndOneNoteUntilCancelled) {
  const TDocumentoCenario d = ServicoTomadoComINSS();
  for (const TCaminho& p : {cGravacao, pRegrava, pRecontabiliza, pRegrava, pConjunto, pRecontabiliza}) {
    Sequencia(d, cServicoTomadoComINSS, 2, {p});
    EXPECT_EQ(NotasINSS(Con()), V{"110.00|35|45|35"}) << p.Nome;
  }
  // Found cancelled by a second import too: nothing more changes.
  Sequencia(d, cServicoTomadoComINSS, 2, {pCancela, pCancela});
  EXPECT_EQ(NotasINSS(Con()), V{});
  EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODSITNF = 2").AsInt64Def(), 1);
  EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVSERITENS").AsInt64Def(), 2);
}

// An incoming entry with INSS withheld found cancelled loses its payroll note as the service does.
TEST_F(CenarioLivros, AnEntryWithINSSWithheldFoundCancelledLeavesNoPayrollNote) {
  TDocumentoCenario d = DocumentoSemRateio();
  d.INSS = "165";
  FCenario.Grava(d);
  auto Notas = [&] {
    V w;
    for (const auto& l : Con().ConsultaSQL(
             "select cast(cast(n.BDVALNF as numeric(15,2)) as varchar(20)), l.BDCHAVEYK from HDWF_EMP_TNFCONT n "
             "join TOL_OKA_EMP_TENTINSSCONT l on (l.BDCODEMP = n.BDCODEMP and l.BDCHAVERH = n.BDCHAVE)"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString());
    return w;
  };
  ASSERT_EQ(Notas(), V{"165.00|15"});
  FCenario.Cancela(d);
  EXPECT_EQ(Notas(), V{});
  EXPECT_EQ(Con().ValorSQL("select count(*) from HDWF_EMP_TNFCONT").AsInt64Def(), 0);
  EXPECT_EQ(Con().ValorSQL("select count(*) from TOL_OKA_EMP_TENTINSSCONT").AsInt64Def(), 0);
  Livros("cancelled");
}

// A service taken with INSS withheld moved to the other company takes its withholding and its
// payroll note along: posted and noted there, under its new key, nothing left in the origin.
TEST_F(CenarioLivros, AServiceWithINSSWithheldTransferredTakesItsNoteAlong) {
  TDocumentoCenario d = ServicoTomadoComINSS();
  d.Itens[0].CodSCP = 0;
  FCenario.Grava(d);
  FCenario.Transfere(d);
  Livros("transferred");
  EXPECT_EQ(FCenario.Lancamentos(),
            (V{"9 0 2110 890.00", "9 0 2130 110.00", "9 4110 0 1000.00", "9 4110 2110 500.00"}));
  const auto wNotas = Con().ConsultaSQL(
      "select n.BDCODEMP, cast(cast(n.BDVALNF as numeric(15,2)) as varchar(20)), s.BDCODEMP from HDWF_EMP_TNFCONT n "
      "join TOL_OKA_EMP_TSERINSSCONT l on (l.BDCODEMP = n.BDCODEMP and l.BDCHAVERH = n.BDCHAVE) "
      "join OKA_EMP_TMOVSER s on (s.BDCODEMP = l.BDCODEMP and s.BDCHAVE = l.BDCHAVEYK)");
  ASSERT_EQ(wNotas.size(), 1u);
  EXPECT_EQ(wNotas[0][0].AsInt64Def(), 9);
  EXPECT_EQ(wNotas[0][1].AsString(), "110.00");
  EXPECT_EQ(Con().ValorSQL("select count(*) from HDWF_EMP_TNFCONT").AsInt64Def(), 1);
  EXPECT_EQ(Con().ValorSQL("select count(*) from TOL_OKA_EMP_TSERINSSCONT").AsInt64Def(), 1);
  const auto wOrfaos = teste::OrfaosDocumentos(Con());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

// ---- IR withheld from services -------------------------------------------------------------------

namespace CenarioLivrosTest_ {

// A service with 15.00 of IR withheld from item 1 (by SCP, books 8); item 2 without withholding.
TDocumentoCenario ServicoComIR(bool prPrestado) {
  TDocumentoCenario d = prPrestado ? TCenarioLivros::ServicoPrestadoPadrao() : ServicoTomadoSemRateio();
  d.Itens[0].IR = "15";
  return d;
}

struct TCasoIR {
  const char* Nome;
  bool Prestado;
  bool ContasIR;  // the plan has the accounts of the IR withheld
  V Esperado;
};
const TCasoIR cCasosIR[] = {
    // Without an account for the withholding, the note posts gross on both sides, as one without IR.
    {"taken, plan without IR accounts", false, false, cServicoTomadoSemRateio},
    {"rendered, plan without IR accounts", true, false, cServicoPrestado},
    // With them: the value, the net to the other party and the withholding on its own account.
    {"taken, plan with IR accounts", false, true,
     {"7 4110 2110 500.00", "8 0 2110 985.00", "8 0 2140 15.00", "8 4110 0 1000.00"}},
    {"rendered, plan with IR accounts", true, true,
     {"7 1130 3110 500.00", "8 0 3110 1000.00", "8 1130 0 985.00", "8 1150 0 15.00"}},
};

// The findings of a run on a plan without the IR accounts: only the missing account, told.
void SoFaltaContaIR(const TCenarioLivros& c, bool prContasIR) {
  for (const auto& m : c.Mensagens())
    if (prContasIR || m.find("Conta(s) do \"retenção IR\" não informada(s)") == std::string::npos) ADD_FAILURE() << m;
}

}  // namespace CenarioLivrosTest_

// Every path posts a service with IR withheld in balance, with or without the withholding's account
// (the set-wise accounting reads the IR from the entry's withholding row, which these entries have
// not: with the accounts it is left out there).
TEST(CenarioLivrosCaminhos, AServiceWithIRWithheldBalancesByEveryPathWithOrWithoutItsAccount) {
  for (const TCasoIR& k : cCasosIR)
    for (const TCaminho& p : cCaminhosServico) {
      if (k.ContasIR && std::string(p.Nome) == cConjunto.Nome) continue;
      SCOPED_TRACE(std::string(k.Nome) + ", " + p.Nome);
      teste::TBancoTeste wBanco;
      TCenarioLivros c(wBanco.Conexao());
      if (k.ContasIR) c.RegistraContasRetencaoIR();
      p.Roda(c, ServicoComIR(k.Prestado));
      SoFaltaContaIR(c, k.ContasIR);
      EXPECT_EQ(c.Lancamentos(), k.Esperado);
      EXPECT_EQ(c.Transacoes(), 2);
      EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
      EXPECT_TRUE(teste::VinculosTemDono(wBanco.Conexao()));
      const auto wOrfaos = teste::OrfaosDocumentos(wBanco.Conexao());
      EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
    }
}

// Saved, re-accounted, saved again, accounted set-wise, re-accounted: one balanced set each time.
TEST_F(CenarioLivros, AServiceTakenWithIRWithheldAndNoAccountForItKeepsOneBalancedSet) {
  const TDocumentoCenario d = ServicoComIR(false);
  for (const TCaminho& p : {cGravacao, pRecontabiliza, pRegrava, pConjunto, pRecontabiliza}) {
    SCOPED_TRACE(p.Nome);
    p.Roda(FCenario, d);
    SoFaltaContaIR(FCenario, false);
    EXPECT_EQ(FCenario.Lancamentos(), cServicoTomadoSemRateio);
    EXPECT_EQ(FCenario.Transacoes(), 2);
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto wOrfaos = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  }
}
