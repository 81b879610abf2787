// Entries (incoming notes) staged in their import session and flushed between notes, then committed
// from the session (SP_COMMIT_IMP_ENTRADA), against the same notes kept in memory until the review:
// headers, items, product lines, their taxes as read and installments staged through the writers and
// managers an import uses, the run confirmed by the review without a screen. The stored rows must be
// the same to the cent by both paths, the notes imported again replace their stored rows (nothing
// doubled, nothing orphaned), another company keeps its own, and an inconsistent note in the middle
// of a packet is kept back with its rows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "import/framework/NotasEntradaTeste.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using escrita::teste::TDocumentoCenario;

namespace ImportacaoEntradasSessaoTest_ {

Currency Moeda(const char* v) { return Currency::Parse(v); }

// One note of the run: its number, the value of its first item's line and how many items it has.
struct TNotaEntrada {
  int Numero;
  const char* Valor;
  int Itens;
};

constexpr int cNaturezas[] = {1102000, 1403000, 1556000};

// The note's 44-digit access key.
std::string ChaveAcesso(int prNumero) {
  std::string w = "3524031234567800019055001" + std::to_string(100000000 + prNumero);
  w.resize(44, '7');
  return w;
}

class ImportacaoEntradasSessao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TComponent* FExecucao = nullptr;
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;
  TMovParEntMGR* P = nullptr;
  TImportacaoLancamentoEntrada* FCab = nullptr;
  TImportacaoItemLancamentoPadrao* FItem = nullptr;
  int FMaiorEmMemoria = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    teste::CadastrosNotasEntrada(Con());
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (3, 'Terceira', 3550308)");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // The objects of one import run, as the NF-e importer makes them: the entries with their items
  // (product lines and taxes as read under them) and installments; with prPacote > 0 staged in the
  // run's session and flushed when a packet of notes is full.
  void NovaExecucao(int prPacote) {
    FExecucao = new TComponent(FDono.get());
    H = TLancamentoEntradaMGR::CreateMgr(FExecucao, true, true, false);
    P = TMovParEntMGR::CreateMgr(H, true, false, true);
    H->AddAggregateDAO(P);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    if (prPacote > 0) H->ConfiguraSessao(prPacote);
    FCab = new TImportacaoLancamentoEntrada(FExecucao);
    FCab->SetDAOLancamento(H);
    FItem = new TImportacaoItemLancamentoPadrao(FExecucao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FMaiorEmMemoria = 0;
  }

  TDAOFactory* Linhas() { return I->GetDaoAgregado("TOKA_EMP_TMOVPROENTMGR"); }
  TDAOFactory* ComoLidos() { return I->GetDaoAgregado("TOKA_EMP_TMOVPROENTIMPORIMGR"); }

  // One note: header, its items (one product line each, with its taxes as read) and two
  // installments, written as the import writes them.
  void Nota(int prEmp, const TNotaEntrada& prNota) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNota.Numero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay("55");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetRefLanLay(202403);
    FCab->SetChaveNFeLay(ChaveAcesso(prNota.Numero));
    FCab->SetDataEntradaEntLay(EncodeDate(2024, 3, 6));
    FCab->SetRegistro(false, false);
    const int wChave = FCab->GetChaveLancamento();
    H->Post();
    Currency wTotal;
    for (int o = 1; o <= prNota.Itens; ++o) {
      const Currency wValor = Moeda(prNota.Valor) + Currency(o - 1);
      wTotal = wTotal + wValor;
      FItem->InicializaVariaveis();
      FItem->SetCodEmpLay(prEmp);
      FItem->SetChaveLay(wChave);
      // One nature per item: the item writer gathers the lines of a nature into one item.
      FItem->SetCodNatLay(cNaturezas[o - 1]);
      FItem->SetVlrContabLay(wValor);
      FItem->SetRegistro(false, false, false, false);
      FItem->SetValorNota(false);
      I->Post();
      FItem->InsertKey();
      TDAOFactory* L = Linhas();
      L->Append();
      L->FN("BDCODEMP").SetAsInteger(prEmp);
      L->FN("BDCHAVE").SetAsInteger(wChave);
      L->FN("BDORDEM").SetAsInteger(FItem->GetOrdemLancamento());
      L->FN("BDORDEMPRO").SetAsInteger(1);
      L->FN("BDVLRITEM").SetAsCurrency(wValor);
      L->FN("BDBCICMS").SetAsCurrency(wValor);
      L->FN("BDALIQICMS").SetAsCurrency(Moeda("18"));
      L->FN("BDVLRICMS").SetAsCurrency(Moeda("0.18") * wValor);
      L->Post();
      TDAOFactory* T = ComoLidos();
      T->Append();
      T->FN("BDCODEMP").SetAsInteger(prEmp);
      T->FN("BDCHAVE").SetAsInteger(wChave);
      T->FN("BDORDEM").SetAsInteger(FItem->GetOrdemLancamento());
      T->FN("BDORDEMHIST").SetAsInteger(1);
      T->FN("BDCODPROD").SetAsString("P" + std::to_string(prNota.Numero) + "-" + std::to_string(o));
      T->FN("BDBCICMS").SetAsCurrency(wValor);
      T->FN("BDVLRICMS").SetAsCurrency(Moeda("0.18") * wValor);
      T->Post();
    }
    for (int p = 1; p <= 2; ++p) {
      P->Append();
      P->FN("BDCODEMP").SetAsInteger(prEmp);
      P->FN("BDCHAVE").SetAsInteger(wChave);
      P->FN("BDORDEMPAR").SetAsInteger(p);
      P->FN("BDDUPLICATAPAR").SetAsString(std::to_string(prNota.Numero) + "/" + std::to_string(p));
      P->FN("BDVALORPAR").SetAsCurrency(p == 1 ? Moeda("0.33") * wTotal : wTotal - Moeda("0.33") * wTotal);
      P->FN("BDDATAVENCTOPAR").SetAsDateTime(EncodeDate(2024, 4, 5 + p));
      P->Post();
    }
  }

  // The run over prNotas for company prEmp, confirmed by the review without a screen; with
  // prPacote > 0 the notes are staged and flushed between notes each time a packet is full.
  template <class TRevisao = TUtilImportacao_Padrao_YK_Treeview>
  bool Executa(int prEmp, const std::vector<TNotaEntrada>& prNotas, int prPacote) {
    NovaExecucao(prPacote);
    int wNoPacote = 0;
    for (const TNotaEntrada& n : prNotas) {
      Nota(prEmp, n);
      FMaiorEmMemoria = std::max(FMaiorEmMemoria, H->RecordCount());
      if (prPacote > 0 && ++wNoPacote >= prPacote) {
        H->DescarregaSessao();
        wNoPacote = 0;
      }
    }
    auto* u = new TRevisao(FExecucao);
    u->SetSemTela(true);
    u->SetListaDAO({H});
    return u->ExecutaImportacao();
  }

  // The stored rows of company prEmp, each named by its note's access key and orders (never by the
  // company or the entry's key, which differ between runs).
  std::vector<std::string> Guardados(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> w;
    auto wLe = [&](const std::string& prNome, const std::string& prSQL) {
      for (const auto& l : Con().ConsultaSQL(prSQL)) {
        std::string r = prNome;
        for (const auto& v : l) r += "|" + (v.IsNull() ? std::string("null") : v.AsString());
        w.push_back(r);
      }
    };
    const std::string wDoc = " JOIN OKA_EMP_TMOVENT H ON (H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE) "
                             "WHERE T.BDCODEMP = " + e + " ORDER BY H.BDCHAVENFE, ";
    wLe("cab", "SELECT H.BDCHAVENFE, H.BDNUMDOCINI, H.BDDATAEMISSAO, H.BDDATAENTRADAENT, H.BDVALORNOTA, H.BDSERIE, "
               "H.BDMODELO, H.BDCODTER, H.BDREFLAN FROM OKA_EMP_TMOVENT H WHERE H.BDCODEMP = " + e +
               " ORDER BY H.BDCHAVENFE");
    wLe("item", "SELECT H.BDCHAVENFE, T.BDORDEM, T.BDCODNAT, T.BDVLRCONTAB FROM OKA_EMP_TMOVENTITENS T" + wDoc +
                    "T.BDORDEM");
    wLe("linha", "SELECT H.BDCHAVENFE, T.BDORDEM, T.BDORDEMPRO, T.BDVLRITEM, T.BDBCICMS, T.BDALIQICMS, T.BDVLRICMS "
                 "FROM OKA_EMP_TMOVPROENT T" + wDoc + "T.BDORDEM, T.BDORDEMPRO");
    wLe("lido", "SELECT H.BDCHAVENFE, T.BDORDEM, T.BDORDEMHIST, T.BDCODPROD, T.BDBCICMS, T.BDVLRICMS "
                "FROM OKA_EMP_TMOVPROENTIMPORI T" + wDoc + "T.BDORDEM, T.BDORDEMHIST");
    wLe("parcela", "SELECT H.BDCHAVENFE, T.BDORDEMPAR, T.BDDUPLICATAPAR, T.BDVALORPAR, T.BDDATAVENCTOPAR "
                   "FROM OKA_EMP_TMOVENTPAR T" + wDoc + "T.BDORDEMPAR");
    return w;
  }

  int64_t Encenados(const char* prTabela) {
    return Valor(std::string("SELECT COUNT(*) FROM ") + prTabela + " WHERE BDSESSAO = " + std::to_string(H->GetSessaoImp()));
  }
};

const std::vector<TNotaEntrada> cNotas = {
    {101, "100.10", 2}, {102, "33.33", 1}, {103, "0.01", 3}, {104, "1999.99", 2}, {105, "10.00", 1}};

TEST_F(ImportacaoEntradasSessao, NotesStagedAndFlushedInPacketsStoreTheRowsOfNotesKeptInMemory) {
  // Company 1: everything in memory until the review, as before.
  ASSERT_TRUE(Executa(1, cNotas, 0));
  EXPECT_EQ(FMaiorEmMemoria, 5);
  ConfereLivros();
  // Company 2: the same notes staged in packets of two (three flushes, the last at the confirmation).
  ASSERT_TRUE(Executa(2, cNotas, 2)) << H->GetErroGravacao();
  EXPECT_LE(FMaiorEmMemoria, 2) << "a flushed packet leaves memory";
  EXPECT_EQ(H->RecordCount(), 0);
  for (const char* t : {"TMP_OKA_EMP_TMOVENT_TEMP", "TMP_OKA_EMP_TMOVENTITENS_TEMP", "TMP_OKA_EMP_TMOVPROENT_TEMP",
                        "TMP_OKA_EMP_TMOVENTIMPORI_TEMP", "TMP_OKA_EMP_TMOVENTPAR_TEMP"})
    EXPECT_EQ(Encenados(t), 0) << t << ": the committed rows leave the session";
  const auto wMemoria = Guardados(1), wSessao = Guardados(2);
  EXPECT_EQ(wMemoria.size(), 5u + 9u + 9u + 9u + 10u);
  EXPECT_EQ(wSessao, wMemoria);
  // The session's entries took keys of the server's block, one per note, never a staged key twice.
  EXPECT_EQ(Valor("SELECT COUNT(DISTINCT BDCHAVE) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2"), 5);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2 AND BDCHAVE <= 0"), 0);
  ConfereLivros();
  // Another company's run leaves both as they were.
  ASSERT_TRUE(Executa(3, {{101, "5.55", 1}}, 2)) << H->GetErroGravacao();
  EXPECT_EQ(Guardados(1), wMemoria);
  EXPECT_EQ(Guardados(2), wMemoria);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 3"), 1);
  ConfereLivros();
}

TEST_F(ImportacaoEntradasSessao, ANoteImportedAgainReplacesItsStoredRowsWithNothingDoubled) {
  ASSERT_TRUE(Executa(1, {{201, "50.00", 3}, {202, "7.77", 2}}, 1)) << H->GetErroGravacao();
  const int wGuardada = static_cast<int>(
      Valor("SELECT BDCHAVE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1 AND BDNUMDOCINI = 201"));
  ConfereLivros();
  // The second run finds the stored note 201 (the duplicate check names it) and brings it with one
  // item only: the stored note keeps its key and holds exactly the second run's rows.
  NovaExecucao(1);
  Nota(1, {201, "60.00", 1});
  H->Edit();
  H->FN("BDEDITCHAVE").SetAsInteger(wGuardada);
  H->Post();
  H->DescarregaSessao();
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FExecucao);
  u->SetSemTela(true);
  u->SetListaDAO({H});
  ASSERT_TRUE(u->ExecutaImportacao()) << H->GetErroGravacao();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"), 2);
  const std::string k = std::to_string(wGuardada);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 1 AND BDCHAVE = " + k), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENT WHERE BDCODEMP = 1 AND BDCHAVE = " + k), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENTIMPORI WHERE BDCODEMP = 1 AND BDCHAVE = " + k), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPAR WHERE BDCODEMP = 1 AND BDCHAVE = " + k), 2);
  EXPECT_EQ(Con().ValorSQL("SELECT BDVLRITEM FROM OKA_EMP_TMOVPROENT WHERE BDCODEMP = 1 AND BDCHAVE = " + k).AsCurrency(),
            Moeda("60.00"));
  EXPECT_EQ(Con().ValorSQL("SELECT SUM(BDVALORPAR) FROM OKA_EMP_TMOVENTPAR WHERE BDCODEMP = 1 AND BDCHAVE = " + k)
                .AsCurrency(),
            Moeda("60.00"));
  // Note 202 kept its rows.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS I JOIN OKA_EMP_TMOVENT H ON (H.BDCODEMP = I.BDCODEMP "
                  "AND H.BDCHAVE = I.BDCHAVE) WHERE H.BDCODEMP = 1 AND H.BDNUMDOCINI = 202"),
            2);
  ConfereLivros();
}

TEST_F(ImportacaoEntradasSessao, AnInconsistentNoteInTheMiddleOfAPacketIsKeptBackWithItsRows) {
  const std::vector<TNotaEntrada> wNotas = {{301, "10.00", 2}, {666, "20.00", 2}, {303, "30.00", 1}};
  // In memory (company 1) and staged in one packet of three (company 2).
  ASSERT_TRUE(Executa<teste::TRevisaoMarcaNota666>(1, wNotas, 0));
  ASSERT_TRUE(Executa<teste::TRevisaoMarcaNota666>(2, wNotas, 3)) << H->GetErroGravacao();
  // The two good notes are stored whole, the same by both paths.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDNUMDOCINI = 666"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 2"), 3);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPAR WHERE BDCODEMP = 2"), 4);
  EXPECT_EQ(Guardados(2), Guardados(1));
  // A review without a screen keeps the inconsistent note staged with its rows, for a later run.
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENT_TEMP"), 1);
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTITENS_TEMP"), 2);
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVPROENT_TEMP"), 2);
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTIMPORI_TEMP"), 2);
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTPAR_TEMP"), 2);
  ConfereLivros();
}

}  // namespace ImportacaoEntradasSessaoTest_

namespace ImportacaoEntradasSessaoTest_ {

TEST_F(ImportacaoEntradasSessao, AChildTheCommitDoesNotCopyRefusesTheConfirmationInsteadOfLosingItsRows) {
  NovaExecucao(2);
  // A C195 observation of the note, held by a child the entries commit does not copy.
  auto* C = TOKA_EMP_TC195ENTMGR::CreateMGR(H, true, true);
  H->AddAggregateDAO(C);
  Nota(1, {401, "12.34", 1});
  C->Append();
  C->FN("BDCODEMP").SetAsInteger(1);
  C->FN("BDCHAVE").SetAsInteger(H->FN("BDCHAVE").AsInteger());
  C->FN("BDORDEM").SetAsInteger(1);
  C->FN("BDDESCCOMPL").SetAsString("Observação da nota");
  C->Post();
  EXPECT_FALSE(H->GravaTemporarioNaBase());
  EXPECT_NE(H->GetErroGravacao().find("OKA_EMP_TC195ENT"), std::string::npos) << H->GetErroGravacao();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TC195ENT"), 0);
  ConfereLivros();
}

}  // namespace ImportacaoEntradasSessaoTest_

// The postings of an incoming entry staged in its session: the scenario's entry (an item by SCP and
// an item on its nature's accounts; apportionment lines typed in the review are not staged) imported
// in bulk, by the manager's own write and by the review without a screen, posts as the same entry
// imported and kept in memory, once however often it is imported again, and the books agree.
namespace ImportacaoEntradasSessaoTest_ {

using teste::TCenarioLivros;

TEST(ImportacaoEntradasSessaoLivros, AnEntryStagedInItsSessionPostsAsTheEntryKeptInMemory) {
  TDocumentoCenario d = TCenarioLivros::DocumentoPadrao();
  d.Itens[1].Rateio.clear();
  std::vector<std::string> wMemoria;
  {
    teste::TBancoTeste wBanco;
    TCenarioLivros c(wBanco.Conexao());
    c.ImportaEConfirma(d);
    for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
    wMemoria = c.Lancamentos();
    EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
  }
  ASSERT_FALSE(wMemoria.empty());
  struct Caminho {
    const char* Nome;
    bool PelaRevisao;
  };
  for (const Caminho& p : {Caminho{"its own write", false}, Caminho{"the review without a screen", true}}) {
    SCOPED_TRACE(p.Nome);
    teste::TBancoTeste wBanco;
    TCenarioLivros c(wBanco.Conexao());
    for (bool wDeNovo : {false, true}) {
      SCOPED_TRACE(wDeNovo ? "imported again" : "imported");
      c.ImportaEmLote(d, wDeNovo, p.PelaRevisao);
      for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
      EXPECT_EQ(c.Lancamentos(), wMemoria);
      EXPECT_EQ(c.Transacoes(), 2);
      EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
      EXPECT_TRUE(teste::VinculosTemDono(wBanco.Conexao()));
      const auto o = teste::OrfaosDocumentos(wBanco.Conexao());
      EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    }
  }
}

}  // namespace ImportacaoEntradasSessaoTest_

namespace ImportacaoEntradasSessaoTest_ {

TEST_F(ImportacaoEntradasSessao, TheStagedEntriesAreCheckedAgainstTheLocksAsTheyStandAtEachCheck) {
  // The notes' entry day is 6 March 2024. Before each packet of two is written, the period locks are
  // replaced by the case's (another company: the run's other one), and the staged entries checked.
  struct TCaso {
    const char* Nome;
    bool OutraEmpresa;
    int Sistema;  // 0: no lock
    const char* Processo;
    const char* Ini;
    const char* Fim;
    const char* Usuario;
    bool Bloqueado;
  };
  const TCaso wCasos[] = {
      {"sem bloqueio", false, 0, nullptr, "", "", "NULL", false},
      {"último dia", false, 3, "frLancamentoEntrada", "2024-03-01", "2024-03-06", "NULL", true},
      {"dia seguinte", false, 3, nullptr, "2024-03-07", "2024-03-31", "NULL", false},
      {"primeiro dia", false, 3, nullptr, "2024-03-06", "2024-03-31", "NULL", true},
      {"dia anterior", false, 3, "", "2024-02-01", "2024-03-05", "NULL", false},
      {"outro sistema", false, 4, nullptr, "2024-03-01", "2024-03-31", "NULL", false},
      {"outra empresa", true, 3, nullptr, "2024-03-01", "2024-03-31", "NULL", false},
      {"outro processo", false, 3, "frLancamentoSaida", "2024-03-01", "2024-03-31", "NULL", false},
      {"outro usuário", false, 3, nullptr, "2024-03-01", "2024-03-31", "9", false},
      {"todo processo", false, 3, "", "2024-03-06", "2024-03-06", "NULL", true},
      {"removido", false, 0, nullptr, "", "", "NULL", false},
  };
  auto wAvisos = [](const TInconsistencias_KVT& prLista) {
    int n = 0;
    for (const auto& i : prLista.Itens())
      if (i.FMensagem.find("bloqueios de lançamentos") != std::string::npos) ++n;
    return n;
  };
  for (int wVez = 1; wVez <= 2; ++wVez)
    for (int wEmp : {1, 2}) {
      NovaExecucao(2);
      auto* wLista = new TInconsistencias_KVT(FExecucao);
      // The second run brings notes of its own (the same notes again are the replacement's test).
      int wNumero = 500 + 100 * wVez, wPacotes = 0;
      for (const TCaso& c : wCasos) {
        SQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
        if (c.Sistema > 0)
          SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM, "
              "BDCODUSU) VALUES (1, " + std::to_string(c.OutraEmpresa ? 3 - wEmp : wEmp) + ", " +
              std::to_string(c.Sistema) + ", " + (c.Processo ? "'" + std::string(c.Processo) + "'" : "NULL") + ", '" +
              c.Ini + "', '" + c.Fim + "', " + c.Usuario + ")");
        for (int k = 0; k < 2; ++k) Nota(wEmp, {++wNumero, "12.34", 2});
        ++wPacotes;
        // The flush reads the locks once for its packet and tells nothing of them; the review's check
        // of the staged entries tells each one of a period locked as the locks stand then.
        int wAntes = wAvisos(*wLista);
        H->DescarregaSessao(wLista);
        EXPECT_EQ(wAvisos(*wLista), wAntes) << c.Nome;
        wAntes = wAvisos(*wLista);
        H->GetInconsistenciaHugeFile(wLista);
        // What the question asked alone answers, at the moment of the check.
        TBloqueioLancamento_KVT wPergunta(nullptr);
        const bool wResposta = wPergunta.Execute(wEmp, "frLancamentoEntrada", EncodeDate(2024, 3, 6), EncodeDate(2024, 3, 6));
        EXPECT_EQ(wResposta, c.Bloqueado) << c.Nome;
        EXPECT_EQ(wAvisos(*wLista) - wAntes, wResposta ? 2 * wPacotes : 0)
            << c.Nome << ", empresa " << wEmp << ", vez " << wVez;
      }
      SQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
      auto* u = new TUtilImportacao_Padrao_YK_Treeview(FExecucao);
      u->SetSemTela(true);
      u->SetListaDAO({H});
      ASSERT_TRUE(u->ExecutaImportacao()) << H->GetErroGravacao();
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(wEmp)), 22 * wVez);
      EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENT_TEMP"), 0);
      ConfereLivros();
    }
  EXPECT_EQ(Guardados(1), Guardados(2));
}

}  // namespace ImportacaoEntradasSessaoTest_

namespace ImportacaoEntradasSessaoTest_ {

TEST_F(ImportacaoEntradasSessao, APacketThatFailsToBeWrittenLeavesNothingInTheSessionAndIsWrittenWholeAgain) {
  const std::vector<TNotaEntrada> wNotas = {{901, "10.00", 3}, {902, "20.00", 2}};
  ASSERT_TRUE(Executa(1, wNotas, 0));
  NovaExecucao(5);
  for (const TNotaEntrada& n : wNotas) Nota(2, n);
  // The last header's issue date lies beyond what the database keeps: it is refused, the packet's
  // last row written, after its children's rows.
  H->Last();
  const TDateTime wEmissao = H->FN("BDDATAEMISSAO").AsDateTime();
  H->Edit();
  H->FN("BDDATAEMISSAO").SetAsDateTime(TDateTime(9000000.0));
  H->Post();
  EXPECT_ANY_THROW(H->DescarregaSessao());
  for (const char* t : {"TMP_OKA_EMP_TMOVENT_TEMP", "TMP_OKA_EMP_TMOVENTITENS_TEMP", "TMP_OKA_EMP_TMOVPROENT_TEMP",
                        "TMP_OKA_EMP_TMOVENTIMPORI_TEMP", "TMP_OKA_EMP_TMOVENTPAR_TEMP"})
    EXPECT_EQ(Encenados(t), 0) << t;
  // Still held, every row pending: mended, the packet is written whole.
  EXPECT_EQ(H->RecordCount(), 2);
  H->Last();
  H->Edit();
  H->FN("BDDATAEMISSAO").SetAsDateTime(wEmissao);
  H->Post();
  H->DescarregaSessao();
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENT_TEMP"), 2);
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTITENS_TEMP"), 5);
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FExecucao);
  u->SetSemTela(true);
  u->SetListaDAO({H});
  ASSERT_TRUE(u->ExecutaImportacao()) << H->GetErroGravacao();
  EXPECT_EQ(Guardados(2), Guardados(1));
  ConfereLivros();
}

}  // namespace ImportacaoEntradasSessaoTest_

namespace ImportacaoEntradasSessaoTest_ {

TEST_F(ImportacaoEntradasSessao, EntriesOfMoreThanOneCompanyInOneSessionAreToldOnceAndStillStoredWhole) {
  // The companies of the notes staged in one session, in the order the run brings them; the session's
  // pre-accounting takes one company's plan, so a second company, wherever it comes, is told.
  struct TCaso {
    const char* Nome;
    std::vector<int> Empresas;
  };
  const TCaso wCasos[] = {
      {"uma empresa", {1, 1, 1}},
      {"outra empresa só", {3}},
      {"segunda empresa no fim", {1, 1, 3}},
      {"empresa menor depois", {3, 3, 1}},
      {"intercaladas", {2, 3, 2}},
  };
  auto wAvisos = [](const TInconsistencias_KVT& prLista) {
    int n = 0;
    for (const auto& i : prLista.Itens())
      if (i.FMensagem == "Lançamentos de entrada de mais de uma empresa na mesma importação: contabilização não gerada.")
        ++n;
    return n;
  };
  int wNumero = 700;
  std::map<int, int64_t> wEsperadas;
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    NovaExecucao(2);
    auto* wLista = new TInconsistencias_KVT(FExecucao);
    for (int e : c.Empresas) {
      Nota(e, {++wNumero, "21.50", 2});
      ++wEsperadas[e];
    }
    H->DescarregaSessao(wLista);
    H->GetInconsistenciaHugeFile(wLista);
    const bool wVarias = std::set<int>(c.Empresas.begin(), c.Empresas.end()).size() > 1;
    EXPECT_EQ(wAvisos(*wLista), wVarias ? 1 : 0);
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(FExecucao);
    u->SetSemTela(true);
    u->SetListaDAO({H});
    ASSERT_TRUE(u->ExecutaImportacao()) << H->GetErroGravacao();
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENT_TEMP"), 0);
    for (const auto& [e, n] : wEsperadas)
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(e)), n) << e;
    ConfereLivros();
  }
}

}  // namespace ImportacaoEntradasSessaoTest_

// Two runs of the same company staged at once: the second is confirmed (nothing kept back) while the
// first's rows wait in their session, then the first is confirmed keeping its inconsistent note back.
// The staged keys of both runs are the same (each numbers its notes from 1): each commit empties only
// its own session, and the stored rows are those of the notes kept in memory.
namespace ImportacaoEntradasSessaoTest_ {

TEST_F(ImportacaoEntradasSessao, ASessionConfirmedWhileAnotherRunsRowsWaitLeavesThemStagedAsTheyWere) {
  const std::vector<TNotaEntrada> wPrimeira = {{801, "10.00", 3}, {666, "20.00", 2}, {803, "0.30", 1}};
  const std::vector<TNotaEntrada> wSegunda = {{811, "40.00", 2}, {812, "5.05", 3}};
  const char* cTabelas[] = {"TMP_OKA_EMP_TMOVENT_TEMP", "TMP_OKA_EMP_TMOVENTITENS_TEMP", "TMP_OKA_EMP_TMOVPROENT_TEMP",
                            "TMP_OKA_EMP_TMOVENTIMPORI_TEMP", "TMP_OKA_EMP_TMOVENTPAR_TEMP"};
  // Company 1: the same notes kept in memory, the same note held back.
  ASSERT_TRUE(Executa(1, wSegunda, 0));
  ASSERT_TRUE(Executa<teste::TRevisaoMarcaNota666>(1, wPrimeira, 0));
  ConfereLivros();
  // Company 2: the first run staged and flushed, left for later.
  NovaExecucao(2);
  for (const TNotaEntrada& n : wPrimeira) Nota(2, n);
  H->DescarregaSessao();
  TComponent* wExecucaoPrimeira = FExecucao;
  TLancamentoEntradaMGR* wPrimeiraH = H;
  std::map<std::string, int64_t> wEsperando;
  for (const char* t : cTabelas) wEsperando[t] = Encenados(t);
  EXPECT_EQ(wEsperando["TMP_OKA_EMP_TMOVENTIMPORI_TEMP"], 6);
  // The second run, confirmed by the review without a screen: it keeps nothing back.
  ASSERT_TRUE(Executa(2, wSegunda, 2)) << H->GetErroGravacao();
  for (const char* t : cTabelas) EXPECT_EQ(Encenados(t), 0) << t << ": the second run's session is emptied";
  H = wPrimeiraH;
  for (const char* t : cTabelas) EXPECT_EQ(Encenados(t), wEsperando[t]) << t << ": the first run's rows wait";
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2"), 2);
  ConfereLivros();
  // The first run confirmed in turn: note 666 stays staged with its rows, the others are stored.
  auto* u = new teste::TRevisaoMarcaNota666(wExecucaoPrimeira);
  u->SetSemTela(true);
  u->SetListaDAO({H});
  ASSERT_TRUE(u->ExecutaImportacao()) << H->GetErroGravacao();
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENT_TEMP"), 1);
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTITENS_TEMP"), 2);
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTIMPORI_TEMP"), 2);
  EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTPAR_TEMP"), 2);
  EXPECT_EQ(Guardados(2), Guardados(1));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2"), 4);
  ConfereLivros();
}

}  // namespace ImportacaoEntradasSessaoTest_

// The commit copies a child table either from its staged rows (each looked up in the session's map)
// or from the map (each document's rows by the table's key), by whether the first staged document
// has one row in it or several. Whichever way each table goes, and whether a note with no items, a
// note kept back or notes of several rows come first, the stored rows are those of the same notes
// kept in memory, and only the kept note's rows stay staged.
namespace ImportacaoEntradasSessaoTest_ {

TEST_F(ImportacaoEntradasSessao, EachChildTableIsCopiedWholeWhicheverDocumentComesFirst) {
  struct TCaso {
    const char* Nome;
    std::vector<TNotaEntrada> Notas;
    int64_t ItensRetidos;  // the staged items of note 666, kept back
  };
  const TCaso wCasos[] = {
      {"several items first, then a note without items", {{901, "10.00", 2}, {902, "3.00", 0}, {903, "7.50", 3}}, 0},
      {"one item first, then several", {{911, "1.00", 1}, {912, "2.00", 3}, {913, "0.99", 2}}, 0},
      {"kept note between a note of several items and one without",
       {{921, "9.90", 3}, {666, "20.00", 2}, {923, "4.00", 0}},
       2},
      {"kept note first, then notes of one item and none", {{666, "20.00", 3}, {932, "5.00", 1}, {933, "6.00", 0}}, 3},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    // Company 1 keeps the notes in memory, company 2 stages them in packets of two.
    ASSERT_TRUE(Executa<teste::TRevisaoMarcaNota666>(1, c.Notas, 0));
    ASSERT_TRUE(Executa<teste::TRevisaoMarcaNota666>(2, c.Notas, 2)) << H->GetErroGravacao();
    EXPECT_EQ(Guardados(2), Guardados(1));
    const int64_t wRetida = c.ItensRetidos > 0 ? 1 : 0;
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENT_TEMP"), wRetida);
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTITENS_TEMP"), c.ItensRetidos);
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVPROENT_TEMP"), c.ItensRetidos);
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTIMPORI_TEMP"), c.ItensRetidos);
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVENTPAR_TEMP"), 2 * wRetida);
    ConfereLivros();
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2"), 10);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDNUMDOCINI = 666"), 0);
}

// The database refuses one staged entry when the session is written into the stored tables (a
// trigger on the stored headers stands in for any refusal there), in a confirmation that keeps
// nothing back (the review's with a screen) and in one that keeps its inconsistent notes staged
// (without a screen): the entry is left out whole and told on one line, the others are stored with
// their rows, and the confirmation's choice is as it was.
TEST_F(ImportacaoEntradasSessao, AnEntryTheDatabaseRefusesAloneIsLeftOutAndTheOthersStoredByEitherConfirmation) {
  SQL("CREATE TRIGGER TESTE_RECUSA_ENTRADA FOR " + NomeFisico("OKA_EMP_TMOVENT") +
      " ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.BDNUMDOCINI = 502) THEN NEW.BDCODEMP = NULL; END");
  for (const bool wMantem : {false, true}) {
    SCOPED_TRACE(wMantem);
    const int wEmp = wMantem ? 2 : 1;
    NovaExecucao(2);
    for (const TNotaEntrada& n : std::vector<TNotaEntrada>{{501, "10.00", 2}, {502, "20.00", 1}, {503, "30.00", 1}})
      Nota(wEmp, n);
    H->SetMantemInconsistentesNaSessao(wMantem);
    ASSERT_TRUE(H->GravaTemporarioNaBase()) << H->GetErroGravacao();
    EXPECT_EQ(H->GetMantemInconsistentesNaSessao(), wMantem);
    ASSERT_EQ(H->GetDocumentosRecusados().size(), 1u);
    EXPECT_EQ(H->GetDocumentosRecusados()[0].rfind("Lançamento de entrada número 502, série 1 não foi importado: o banco "
                                                   "de dados recusou a gravação (", 0),
              0u)
        << H->GetDocumentosRecusados()[0];
    const std::string e = std::to_string(wEmp);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + e + " AND BDNUMDOCINI IN (501, 503)"), 2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDNUMDOCINI = 502"), 0);
    // The stored notes' rows: items 2 + 1, a product line and a row as read each, two installments each.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = " + e), 3);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENT WHERE BDCODEMP = " + e), 3);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENTIMPORI WHERE BDCODEMP = " + e), 3);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPAR WHERE BDCODEMP = " + e), 4);
    ConfereLivros();
  }
  SQL("DROP TRIGGER TESTE_RECUSA_ENTRADA");
}

}  // namespace ImportacaoEntradasSessaoTest_
