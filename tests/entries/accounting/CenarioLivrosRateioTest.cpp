// An item accounted through its apportionment lines posts its lines only, the same by every path:
// an SCP item's lines in the SCP's books whether it was saved or imported and confirmed, and saved
// again, re-accounted or cancelled after either; an exit's item likewise; a re-accounting of other
// families leaves the lines' postings as they are; and the postings of lines saved by an earlier
// version (account-update rows without the line's configuration) are replaced, not doubled, once
// the schema's upgrade gave them their configuration.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace CenarioLivrosRateioTest_ {

using V = std::vector<std::string>;
using teste::TCenarioLivros;
using teste::TDocumentoCenario;

// The entry with both items by SCP: item 2 through its two lines, all of it in the SCP's books.
TDocumentoCenario DocumentoRateioSCP() {
  TDocumentoCenario d = TCenarioLivros::DocumentoPadrao();
  d.Itens[1].CodSCP = TCenarioLivros::cCodSCP;
  return d;
}
const V cRateioSCP = {"8 1101 2101 1000.00", "8 1102 2101 300.00", "8 1103 2101 200.00"};

// The exit with item 2 through two lines (customers by branch).
TDocumentoCenario SaidaRateio() {
  TDocumentoCenario d = TCenarioLivros::SaidaPadrao();
  d.Itens[1].Rateio = {{1121, TCenarioLivros::cContaCreditoSaida, "300"},
                       {1122, TCenarioLivros::cContaCreditoSaida, "200"}};
  return d;
}
const V cSaidaRateio = {"7 1121 3101 300.00", "7 1122 3101 200.00", "8 1120 3101 1000.00"};

struct TPasso {
  const char* Nome;
  std::function<void(TCenarioLivros&, const TDocumentoCenario&)> Roda;
  bool Remove = false;
};

class CenarioLivrosRateio : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TCenarioLivros FCenario{FBanco.Conexao()};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  V Chaves() {
    V w;
    for (const auto& l : Con().ConsultaSQL("select BDCODEMP, BDCHAVE from QNAB_EMPRESAS_TLAN order by 1, 2"))
      w.push_back(l[0].AsString() + "." + l[1].AsString());
    return w;
  }
  // The steps in turn: after each, the postings (none after a removing step) in prTransacoes
  // transactions, nothing reported, and the books.
  void Sequencia(const TDocumentoCenario& prDoc, const V& prEsperado, int prTransacoes,
                 const std::vector<TPasso>& prPassos) {
    for (const TPasso& p : prPassos) {
      SCOPED_TRACE(p.Nome);
      p.Roda(FCenario, prDoc);
      for (const auto& m : FCenario.Mensagens()) ADD_FAILURE() << m;
      EXPECT_EQ(FCenario.Lancamentos(), p.Remove ? V{} : prEsperado);
      EXPECT_EQ(FCenario.Transacoes(), p.Remove ? 0 : prTransacoes);
      EXPECT_TRUE(teste::LivrosConferem(Con()));
      EXPECT_TRUE(teste::VinculosTemDono(Con()));
    }
  }
};

const TPasso pGrava{"saved", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.Grava(d); }};
const TPasso pImporta{"imported and confirmed",
                      [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEConfirma(d); }};
const TPasso pRegrava{"saved again", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.GravaDeNovo(d); }};
const TPasso pRecontabiliza{"re-accounted",
                            [](TCenarioLivros& c, const TDocumentoCenario& d) { c.RecontabilizaPeriodo(d); }};
const TPasso pCancela{"cancelled", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.Cancela(d); }, true};

TEST_F(CenarioLivrosRateio, ImportedAndConfirmedTheApportionedSCPItemKeepsOneSetInTheSCPsBooksWhenSavedAgain) {
  Sequencia(DocumentoRateioSCP(), cRateioSCP, 1, {pImporta, pRegrava, pRecontabiliza, pCancela});
}

TEST_F(CenarioLivrosRateio, SavedTheApportionedSCPItemPostsAsImported) {
  Sequencia(DocumentoRateioSCP(), cRateioSCP, 1, {pGrava, pRegrava, pRecontabiliza, pRecontabiliza});
}

// Saved or imported and confirmed, the entry's postings are the same rows (keys and transaction
// numbers aside): books, accounts, value, date, standard plan, history, participants, with the same
// account-update rows. (The document number is the screen's on a save, handed by the host's screen.)
TEST(CenarioLivrosRateioCaminhos, SavedOrImportedTheEntryWritesTheSameRows) {
  auto wLinhas = [](TConexaoBanco& c, const char* prSQL) {
    V w;
    for (const auto& l : c.ConsultaSQL(prSQL)) {
      std::string t;
      for (const auto& x : l) t += (t.empty() ? "" : "|") + x.AsStringDef();
      w.push_back(t);
    }
    return w;
  };
  const char* cLancamentos =
      "select BDCODEMP, BDDEBITO, BDCREDITO, BDVALOR, BDDATA, BDCODPLAPADRAO, BDCODHIST, BDCODTPHI, "
      "BDCODTERCEIROD, BDCODTERCEIROC, BDTIPOLAN from QNAB_EMPRESAS_TLAN order by 1, 2, 3, 4";
  const char* cUpdates =
      "select u.BDCODEMP, l.BDDEBITO, l.BDVALOR, u.BDCODPLANOONLINE, u.BDCHAVE, u.BDCLASSIFBUSCA from "
      "TOL_UPDATE_CONTA u join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = u.BDCODEMP and l.BDCHAVE = u.BDCHAVELAN) "
      "order by 1, 2, 3";
  std::vector<V> wLan, wUpd;
  for (int wImporta = 0; wImporta < 2; ++wImporta) {
    teste::TBancoTeste wBanco;
    TCenarioLivros c(wBanco.Conexao());
    if (wImporta)
      c.ImportaEConfirma(DocumentoRateioSCP());
    else
      c.Grava(DocumentoRateioSCP());
    wLan.push_back(wLinhas(wBanco.Conexao(), cLancamentos));
    wUpd.push_back(wLinhas(wBanco.Conexao(), cUpdates));
  }
  ASSERT_EQ(wLan[0].size(), 3u);
  EXPECT_EQ(wLan[1], wLan[0]);
  EXPECT_EQ(wUpd[1], wUpd[0]);
}

// The import stores the lines with the item, under the entry's final key, and links each posting to
// its line in the books it was made in.
TEST_F(CenarioLivrosRateio, TheImportStoresTheItemsLinesUnderTheEntrysKey) {
  FCenario.ImportaEConfirma(DocumentoRateioSCP());
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATENT where BDCODEMP = 7 and BDCHAVE = 15 and BDORDEM = 2"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATENT where BDCHAVE <> 15"), 0);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATENT where BDCODEMP = 7 and BDCHAVELAN = 15 and "
                  "BDORDEM = 2 and BDCODEMPNAB = 8"),
            2);
}

TEST_F(CenarioLivrosRateio, TheExitsApportionedItemPostsItsLinesOnlySavedOrReaccounted) {
  Sequencia(SaidaRateio(), cSaidaRateio, 2, {pGrava, pRegrava, pRecontabiliza, pRecontabiliza, pCancela});
}

// An imported entry the review finds inconsistent loses, with its staged postings, its items' staged
// lines, their links and their postings; nothing of it is written.
TEST_F(CenarioLivrosRateio, AnInconsistentImportedEntryLosesItsStagedLinesAndTheirPostings) {
  TComponent wSessao(nullptr);
  auto* H = TLancamentoEntradaMGR::CreateMgr(&wSessao, true, true);
  H->CommandText("select first 0 m.*, cast(null as integer) as BDALTCODTER from OKA_EMP_TMOVENT m");
  H->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
  H->AddAggregateDAO(I);
  I->Inicializa();
  I->SetDataLan(EncodeDate(2024, 3, 5));
  auto* R = TOKA_EMP_TMOVRATENTMGR::CreateMgr(&wSessao, Con());
  for (const auto& [wDeb, wValor] : {std::pair{1102, "300"}, std::pair{1103, "200"}}) {
    TOKA_EMP_TMOVRATPADRAO& l = R->AdicionaLinha();
    l.BDCODEMP = TCenarioLivros::cEmpresa;
    l.BDCHAVE = -1;
    l.BDORDEM = 1;
    l.BDCODPLANOONLINE = TCenarioLivros::cPlanoOnline;
    l.BDCHAVEONLINE = 1;
    l.BDCODNAT = TCenarioLivros::cNatureza;
    l.bddeb = wDeb;
    l.BDCRED = TCenarioLivros::cContaCredito;
    l.BDVALOR = Currency::Parse(wValor);
  }
  R->SetAbriuTela(true);
  I->SetOKA_EMP_TMOVRATPADRAO(R);
  I->CommandText("select first 0 i.*, cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TMOVENTITENS i");
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
  H->FN("BDCHAVE").SetAsInteger(-1);
  H->FN("BDNUMDOCINI").SetAsString("4712");
  H->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
  H->FN("BDCONDPGTO").SetAsInteger(0);
  H->FN("BDCODSITNF").SetAsInteger(0);
  H->FN("BDVALORNOTA").SetAsCurrency(Currency::Parse("500"));
  H->Post();
  I->Append();
  I->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
  I->FN("BDCHAVE").SetAsInteger(-1);
  I->FN("BDORDEM").SetAsInteger(1);
  I->FN("BDCODNAT").SetAsInteger(TCenarioLivros::cNatureza);
  I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("500"));
  I->Post();
  I->OnLine();
  auto wEncenado = [&](const char* prTabela) -> TDAOFactory* {
    for (TDAOFactory* d : I->FListaDAOOnLine)
      if (d && d->GetTableNamePhysicist() == prTabela) return d;
    return nullptr;
  };
  TDAOFactory* wLinhas = wEncenado("OKA_EMP_TMOVRATENT");
  TDAOFactory* wVinculos = wEncenado("TOL_OKA_EMP_TMOVRATENT");
  TDAOFactory* wLancamentos = I->FListaDAOOnLine[0];
  ASSERT_TRUE(wLinhas && wVinculos && wLancamentos);
  // The item posts its two lines only.
  ASSERT_EQ(wLinhas->RecordCount(), 2);
  ASSERT_EQ(wVinculos->RecordCount(), 2);
  ASSERT_EQ(wLancamentos->RecordCount(), 2);
  ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(TCenarioLivros::cEmpresa), Variant(-1), Variant(1)}));
  I->Edit();
  I->FN("BDINCONSISTENTE").SetAsString("1");
  I->Post();
  I->ExcluiLancOnLineInconsistente();
  EXPECT_EQ(wLinhas->RecordCount(), 0);
  EXPECT_EQ(wVinculos->RecordCount(), 0);
  EXPECT_EQ(wLancamentos->RecordCount(), 0);
  EXPECT_EQ(I->FListaDAOOnLine[2]->RecordCount(), 0);
}

// A re-accounting of the tax families does not touch the postings of the entry's own values: the
// lines keep their postings, the very same ones.
TEST_F(CenarioLivrosRateio, ReaccountingOtherFamiliesLeavesTheLinesPostings) {
  const TDocumentoCenario d = TCenarioLivros::DocumentoPadrao();
  FCenario.Grava(d);
  const V wAntes = Chaves();
  FCenario.RecontabilizaPeriodo(d, true);
  for (const auto& m : FCenario.Mensagens()) ADD_FAILURE() << m;
  EXPECT_EQ(Chaves(), wAntes);
  EXPECT_TRUE(teste::LivrosConferem(Con()));
}

}  // namespace CenarioLivrosRateioTest_
