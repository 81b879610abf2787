// Service entries staged in their import session and committed from it (SP_COMMIT_IMP_SERVICO),
// against the same documents imported and kept in memory until the confirmation: the postings of a
// service taken and of a service rendered of the scenario of the books, staged through the services
// manager's session and confirmed by the review without a screen, are those of the document kept
// in memory, once however often it is imported again, and the books agree; a child the commit does
// not copy refuses the confirmation instead of losing its rows.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "entries/sped/uOKA_EMP_TA110A120.h"
#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using escrita::teste::TCenarioLivros;
using escrita::teste::TDocumentoCenario;

namespace ImportacaoServicosSessaoTest_ {

void ConfereLivros(TConexaoBanco& prCon) {
  EXPECT_TRUE(teste::LivrosConferem(prCon));
  EXPECT_TRUE(teste::VinculosTemDono(prCon));
  const auto o = teste::OrfaosDocumentos(prCon);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

// One import run of the scenario's service document: the services manager with its items, staged in
// the run's session; the document staged under a provisional key and stored under the scenario's
// (as a replacement names the stored entry it replaces, a new one names the key it takes).
struct TExecucaoServico {
  TComponent* FDono;
  TLancamentoServicoMGR* H;
  TLancamentoItemServicoMGR* I;
  std::vector<std::string> FMensagens;  // the review's findings

  // prNaSessao false: held in memory (the check of each row in memory, nothing flushed);
  // prNumeroFinal: the document's final number when it is not its initial one.
  // prLinhas: each item with an A170 line and the document with an A110 line, as a SPED run writes
  // them.
  // prINSS: the INSS withheld of the document's deduction row, written as the SPED's A170 writer
  // writes it (its manager added under the header by the first line that has one).
  // prDescarrega false: staged, the packet left in memory for the caller to flush.
  // prComoOEscritor: the species and the city the import's writer gives every header (without
  // them each header has those two findings, and an entry with findings gets no postings).
  TExecucaoServico(TComponent* prDono, const TDocumentoCenario& prDoc, bool prNaSessao = true,
                   const std::string& prNumeroFinal = "", bool prLinhas = false, const char* prINSS = nullptr,
                   bool prDescarrega = true, bool prComoOEscritor = true)
      : FDono(new TComponent(prDono)) {
    H = TLancamentoServicoMGR::CreateMgr(FDono, false, true);
    I = TLancamentoItemServicoMGR::CreateMgr(H, false, true);
    H->AddAggregateDAO(I);
    TOKA_EMP_TA110MGR* A110 = nullptr;
    if (prLinhas) {
      A110 = TOKA_EMP_TA110MGR::CreateMgr(H, false, true);
      H->AddAggregateDAO(A110);
    }
    if (prNaSessao) H->ConfiguraSessao(100);
    const int wProvisoria = Documento(prDoc, prNumeroFinal, prLinhas, prComoOEscritor);
    if (A110) {
      A110->Append();
      A110->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      A110->FN("BDCHAVE").SetAsInteger(wProvisoria);
      A110->FN("BDORDEMA110").SetAsInteger(1);
      A110->FN("BDTXT_COMPL").SetAsString("Complemento");
      A110->Post();
    }
    if (prINSS) {
      TDAOFactory* D = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(H, "TOKA_EMP_TMOVSERDEDMGR");
      if (!D) {
        D = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(FDono, false, true);
        H->AddAggregateDAO(D);
      }
      D->Append();
      D->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      D->FN("BDCHAVE").SetAsInteger(wProvisoria);
      D->FN("BDVLRBASEINSS").SetAsCurrency(Total(prDoc));
      D->FN("BDALIQINSS").SetAsCurrency(Currency::Parse("11"));
      D->FN("BDRETINSS").SetAsCurrency(Currency::Parse(prINSS));
      D->Post();
    }
    if (prNaSessao && prDescarrega) H->DescarregaSessao();
  }

  // The value of the document: the sum of its items.
  static Currency Total(const TDocumentoCenario& prDoc) {
    Currency w;
    for (const auto& i : prDoc.Itens) w += Currency::Parse(i.Valor);
    return w;
  }

  // Writes a document of the run (header and items, with prLinhas their A170 lines) under its
  // provisional key, which it answers; prCidade: the city the writer gives the header; prMais: what
  // else the writer gives the header (before it is posted).
  int Documento(const TDocumentoCenario& prDoc, const std::string& prNumeroFinal = "", bool prLinhas = false,
                bool prComoOEscritor = true, int prCidade = 3550308,
                const std::function<void(TDAOFactory&)>& prMais = {}) {
    const int wProvisoria = prDoc.Chave + 1000;
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
    H->FN("BDCHAVE").SetAsInteger(wProvisoria);
    H->FN("BDNUMDOCINI").SetAsString(prDoc.Numero);
    H->FN("BDNUMDOCFIM").SetAsString(prNumeroFinal.empty() ? prDoc.Numero : prNumeroFinal);
    H->FN("BDTIPLAN").SetAsInteger(prDoc.Saida ? 0 : 1);
    if (prDoc.Participante >= 0) H->FN("BDCODTER").SetAsInteger(TCenarioLivros::cParticipante);
    H->FN("BDDATAEMISSAO").SetAsDateTime(prDoc.Data);
    H->FN("BDDT_EXE_SERV").SetAsDateTime(prDoc.Data);
    H->FN("BDCONDPGTO").SetAsInteger(0);
    H->FN("BDCODSITNF").SetAsInteger(prDoc.Situacao);
    H->FN("BDVALORNOTA").SetAsCurrency(Total(prDoc));
    H->FN("BDEDITCHAVE").SetAsInteger(prDoc.Chave);
    if (prComoOEscritor) {
      H->FN("BDESPECIE").SetAsString("NFSE");
      H->FN("BDCODCID").SetAsInteger(prCidade);
    }
    if (prMais) prMais(*H);
    H->Post();
    for (const auto& i : prDoc.Itens) {
      I->Append();
      I->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      I->FN("BDCHAVE").SetAsInteger(wProvisoria);
      I->FN("BDORDEM").SetAsInteger(i.Ordem);
      I->FN("BDCODNAT").SetAsInteger(i.Natureza);
      I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(i.Valor));
      if (Currency::Parse(i.ISS) != Currency()) I->FN("BDVLRISSSER").SetAsCurrency(Currency::Parse(i.ISS));
      if (i.CodSCP > 0) {
        I->FN("BDCODSCP").SetAsInteger(i.CodSCP);
        if (TField* f = I->FindField("BDREFSOC")) f->SetAsInteger(202401);
      }
      I->Post();
      if (prLinhas) {
        TDAOFactory* A = I->GetOKA_EMP_TA170MGR();
        A->Append();
        A->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
        A->FN("BDCHAVE").SetAsInteger(wProvisoria);
        A->FN("BDORDEM").SetAsInteger(i.Ordem);
        A->FN("BDNUM_ITEM").SetAsInteger(1);
        A->FN("BDVL_ITEM").SetAsCurrency(Currency::Parse(i.Valor));
        A->Post();
      }
    }
    return wProvisoria;
  }

  // The header findings of the check of the run (memory or session), in order; prItens: the
  // findings on its items instead.
  std::vector<std::string> Verifica(bool prItens = false) {
    TInconsistencias_KVT wLista(nullptr);
    H->SetDAONotasExistentes(Variant(TCenarioLivros::cEmpresa), "");
    H->ExecutaProcessoInconsistencia(&wLista);
    std::vector<std::string> w;
    for (const auto& i : wLista.Itens()) {
      const bool wItem = i.FMensagem.rfind("Item do lançamento de serviço", 0) == 0 ||
                         i.FMensagem.rfind("Lançamento de serviço - chave", 0) == 0;
      if (prItens ? wItem : i.FMensagem.rfind("Lançamento - chave", 0) == 0) w.push_back(i.FMensagem);
    }
    return w;
  }

  // The findings of the check of the run that start with prInicio, in order.
  std::vector<std::string> Achados(const std::string& prInicio) {
    TInconsistencias_KVT wLista(nullptr);
    H->SetDAONotasExistentes(Variant(TCenarioLivros::cEmpresa), "");
    H->ExecutaProcessoInconsistencia(&wLista);
    std::vector<std::string> w;
    for (const auto& i : wLista.Itens())
      if (i.FMensagem.rfind(prInicio, 0) == 0) w.push_back(i.FMensagem);
    return w;
  }

  // The review without a screen: its check, then the confirmation; problems are returned.
  std::vector<std::string> Confirma() {
    std::vector<std::string> w;
    auto* r = new TUtilImportacao_Padrao_Treeview(FDono);
    r->SetListaDAO({H});
    r->SetSemTela(true);
    try {
      if (!r->ExecutaImportacao()) w.push_back("a revisão não confirmou");
    } catch (const std::exception& e) {
      w.push_back(e.what());
    }
    for (const auto& l : r->GetLinhasRetidas()) w.push_back(l);
    for (const auto& i : r->GetInconsistencias()->Itens()) FMensagens.push_back(i.FMensagem);
    return w;
  }
};

int64_t Valor(TConexaoBanco& prCon, const std::string& prSQL) { return prCon.ValorSQL(prSQL).AsInt64Def(); }

struct TCasoServico {
  const char* Nome;
  TDocumentoCenario (*Documento)();
};

TEST(ImportacaoServicosSessao, AServiceStagedInItsSessionPostsAsTheServiceKeptInMemory) {
  for (const TCasoServico& k : {TCasoServico{"service taken", &TCenarioLivros::ServicoTomadoPadrao},
                                TCasoServico{"service rendered", &TCenarioLivros::ServicoPrestadoPadrao}}) {
    SCOPED_TRACE(k.Nome);
    TDocumentoCenario d = k.Documento();
    // Apportionment lines are typed in the review, never staged.
    for (auto& i : d.Itens) i.Rateio.clear();
    std::vector<std::string> wMemoria;
    int wTransacoes = 0;
    {
      teste::TBancoTeste wBanco;
      TCenarioLivros c(wBanco.Conexao());
      c.ImportaEConfirma(d);
      for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
      wMemoria = c.Lancamentos();
      wTransacoes = c.Transacoes();
      ConfereLivros(wBanco.Conexao());
    }
    ASSERT_FALSE(wMemoria.empty());
    teste::TBancoTeste wBanco;
    TConexaoBanco& C = wBanco.Conexao();
    TCenarioLivros c(C);
    auto wDono = std::make_unique<TComponent>(nullptr);
    for (bool wDeNovo : {false, true}) {
      SCOPED_TRACE(wDeNovo ? "imported again" : "imported");
      TExecucaoServico e(wDono.get(), d);
      EXPECT_EQ(e.H->RecordCount(), 0) << "a flushed document leaves memory";
      for (const auto& m : e.Confirma()) ADD_FAILURE() << m;
      EXPECT_EQ(c.Lancamentos(), wMemoria) << ::testing::PrintToString(e.FMensagens);
      EXPECT_EQ(c.Transacoes(), wTransacoes);
      const std::string wDoc = " WHERE BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa) +
                               " AND BDCHAVE = " + std::to_string(d.Chave);
      EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSER" + wDoc), 1);
      EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSERITENS" + wDoc), static_cast<int64_t>(d.Itens.size()));
      EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSER"), 1);
      for (const char* t : {"TMP_OKA_EMP_TMOVSER_TEMP", "TMP_OKA_EMP_TMOVSERITENS_TEMP", "TMP_TLANC_CONTABILIZACAO_TEMP"})
        EXPECT_EQ(Valor(C, std::string("SELECT COUNT(*) FROM ") + t + " WHERE BDSESSAO = " +
                               std::to_string(e.H->GetSessaoImp())),
                  0)
            << t << ": the committed rows leave the session";
      ConfereLivros(C);
    }
  }
}

// Rows of the staged document the services commit does not write: the refusal names their table and
// nothing is stored.
TEST(ImportacaoServicosSessao, AChildTheCommitDoesNotCopyRefusesTheConfirmationInsteadOfLosingItsRows) {
  struct TCaso {
    const char* Nome;
    const char* Tabela;
    // Adds the row under the staged document of key prChave.
    std::function<void(TExecucaoServico&, int)> Acrescenta;
  };
  const TCaso cCasos[] = {
      {"the document's DMED data, held by a child", "OKA_EMP_TMOVSERDMED",
       [](TExecucaoServico& e, int prChave) {
         auto* D = TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(e.H, false, true);
         e.H->AddAggregateDAO(D);
         D->Append();
         D->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
         D->FN("BDCHAVE").SetAsInteger(prChave);
         D->FN("BDNOMERESP").SetAsString("Responsável");
         D->Post();
       }},
      {"its link to an exit of the same document, an on-line row", "TOL_OKA_EMP_TMOVSAI_SER",
       [](TExecucaoServico& e, int prChave) {
         TDAOFactory* V = e.H->GetTOL_OKA_EMP_TMOVSAI_SERMGR();
         V->Append();
         V->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
         V->FN("BDCHAVESER").SetAsInteger(prChave);
         V->FN("BDCHAVESAI").SetAsInteger(1);
         V->Post();
       }},
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    TConexaoBanco& C = wBanco.Conexao();
    TCenarioLivros c(C);
    auto wDono = std::make_unique<TComponent>(nullptr);
    const TDocumentoCenario d = TCenarioLivros::ServicoPrestadoPadrao();
    TExecucaoServico e(wDono.get(), d);
    k.Acrescenta(e, d.Chave + 1000);
    EXPECT_FALSE(e.H->GravaTemporarioNaBase());
    EXPECT_NE(e.H->GetErroGravacao().find(k.Tabela), std::string::npos) << e.H->GetErroGravacao();
    EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSER"), 0);
    EXPECT_EQ(Valor(C, std::string("SELECT COUNT(*) FROM ") + k.Tabela), 0);
    EXPECT_TRUE(c.Lancamentos().empty());
    ConfereLivros(C);
  }
}

// The checks of a staged service entry's header give the messages the check of the same row held
// in memory gives: a regular document, and one without participant whose final number is below its
// initial one (a cancelled service taken too).
TEST(ImportacaoServicosSessao, TheStagedHeaderCheckGivesTheMessagesOfTheCheckInMemory) {
  teste::TBancoTeste wBanco;
  TCenarioLivros c(wBanco.Conexao());
  auto wDono = std::make_unique<TComponent>(nullptr);
  struct TCaso {
    const char* Nome;
    bool SemParticipante;
    const char* Final;
    int Situacao;
    size_t Esperadas;  // header messages of the case besides the city's and the species'
  };
  for (const TCaso& k : {TCaso{"regular", false, "", 0, 0}, TCaso{"faulty", true, "30", 2, 3}}) {
    SCOPED_TRACE(k.Nome);
    TDocumentoCenario d = TCenarioLivros::ServicoTomadoPadrao();
    for (auto& i : d.Itens) i.Rateio.clear();
    d.Situacao = k.Situacao;
    if (k.SemParticipante) d.Participante = -1;
    const auto wMemoria = TExecucaoServico(wDono.get(), d, false, k.Final, false, nullptr, true, false).Verifica();
    const auto wSessao = TExecucaoServico(wDono.get(), d, true, k.Final, false, nullptr, true, false).Verifica();
    EXPECT_EQ(wSessao, wMemoria);
    // Every case lacks the city and the species; the faulty one its participant, its numbers' order
    // and its situation.
    EXPECT_EQ(wSessao.size(), 2 + k.Esperadas) << ::testing::PrintToString(wSessao);
  }
}

// The nature check of a staged entry's items gives the findings the check of the same row in memory
// gives: natures of the entry's direction, one of the other direction, and an entry without items.
TEST(ImportacaoServicosSessao, TheStagedItemNatureCheckGivesTheFindingsOfTheCheckInMemory) {
  teste::TBancoTeste wBanco;
  TCenarioLivros c(wBanco.Conexao());
  // The participant's state is known (the nature is checked only then).
  wBanco.Conexao().ExecSQL("UPDATE TTERCEIRO SET BDCODUF = 35 WHERE BDCODTER = " +
                           std::to_string(TCenarioLivros::cParticipante));
  auto wDono = std::make_unique<TComponent>(nullptr);
  struct TCaso {
    const char* Nome;
    TDocumentoCenario (*Documento)();
    bool OutraDirecao;  // the first item takes the nature of the other direction
    bool SemItens;
    size_t Esperadas;
  };
  for (const TCaso& k : {TCaso{"taken", &TCenarioLivros::ServicoTomadoPadrao, false, false, 0},
                         TCaso{"rendered", &TCenarioLivros::ServicoPrestadoPadrao, false, false, 0},
                         TCaso{"taken, one nature of a rendered service", &TCenarioLivros::ServicoTomadoPadrao, true,
                               false, 1},
                         TCaso{"without items", &TCenarioLivros::ServicoPrestadoPadrao, false, true, 1}}) {
    SCOPED_TRACE(k.Nome);
    TDocumentoCenario d = k.Documento();
    for (auto& i : d.Itens) i.Rateio.clear();
    if (k.OutraDirecao) d.Itens[0].Natureza = TCenarioLivros::ServicoPrestadoPadrao().Itens[0].Natureza;
    if (k.SemItens) d.Itens.clear();
    const auto wMemoria = TExecucaoServico(wDono.get(), d, false, "", false, nullptr, true, false).Verifica(true);
    const auto wSessao = TExecucaoServico(wDono.get(), d, true, "", false, nullptr, true, false).Verifica(true);
    EXPECT_EQ(wSessao, wMemoria);
    EXPECT_EQ(wSessao.size(), k.Esperadas) << ::testing::PrintToString(wSessao);
  }
}

// Entries of one run in cities of the company's state and of another state are checked each by its
// own city, staged as in memory: the same findings, on the entry of the other state only.
TEST(ImportacaoServicosSessao, TheStagedItemNatureCheckTakesTheStateOfEachEntrysCity) {
  teste::TBancoTeste wBanco;
  TCenarioLivros c(wBanco.Conexao());
  TConexaoBanco& C = wBanco.Conexao();
  C.ExecSQL("UPDATE TTERCEIRO SET BDCODUF = 35 WHERE BDCODTER = " + std::to_string(TCenarioLivros::cParticipante));
  // A company of São Paulo; Rio de Janeiro registered in its state.
  for (const char* c : {"3550308, 'São Paulo', 26", "3304557, 'Rio de Janeiro', 19"})
    C.ExecSQL(std::string("UPDATE OR INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (") + c +
              ") MATCHING (BDCODCID)");
  C.ExecSQL("UPDATE TEMPRESAS SET BDCODCID = 3550308 WHERE BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa));
  auto wDono = std::make_unique<TComponent>(nullptr);
  // Services taken in the company's city and in Rio de Janeiro, each with the nature of a service
  // taken in the company's state; the cities alternate, so that each entry follows one of the
  // other city.
  const int cCidades[] = {3550308, 3304557, 3550308, 3304557};
  std::vector<std::string> wAchados[2];
  for (const bool wNaSessao : {false, true}) {
    TDocumentoCenario d = TCenarioLivros::ServicoTomadoPadrao();
    for (auto& i : d.Itens) i.Rateio.clear();
    TExecucaoServico x(wDono.get(), d, wNaSessao, "", false, nullptr, false);
    for (size_t n = 1; n < std::size(cCidades); ++n) {
      TDocumentoCenario o = d;
      o.Chave = d.Chave + static_cast<int>(n);
      o.Numero = std::to_string(o.Chave);
      x.Documento(o, "", false, true, cCidades[n]);
    }
    if (wNaSessao) x.H->DescarregaSessao();
    wAchados[wNaSessao] = x.Verifica(true);
  }
  EXPECT_EQ(wAchados[1], wAchados[0]);
  // Every item of the entries of Rio de Janeiro, none of the company's city.
  std::vector<std::string> wEsperados;
  for (size_t n = 0; n < std::size(cCidades); ++n)
    if (cCidades[n] != 3550308)
      for (const auto& i : TCenarioLivros::ServicoTomadoPadrao().Itens)
        wEsperados.push_back("Item do lançamento de serviço: chave '" +
                             std::to_string(TCenarioLivros::ServicoTomadoPadrao().Chave + 1000 + static_cast<int>(n)) +
                             "', ordem '" + std::to_string(i.Ordem) + "' com natureza de operação inválida!");
  EXPECT_EQ(wAchados[0], wEsperados);
}

// Staged entries without the participant's state take the state of their registered city: entries
// of a city abroad and of the company's city, alternating in one run, each with a nature of a service
// from abroad or of one taken in the company's state. Only the entries whose nature is not of their
// own city's kind get a finding; the city looked up for one entry never stands for the next.
TEST(ImportacaoServicosSessao, TheStagedItemNatureCheckTakesAbroadFromEachEntrysRegisteredCity) {
  teste::TBancoTeste wBanco;
  TCenarioLivros c(wBanco.Conexao());
  TConexaoBanco& C = wBanco.Conexao();
  C.ExecSQL("UPDATE TTERCEIRO SET BDCODUF = 35 WHERE BDCODTER = " + std::to_string(TCenarioLivros::cParticipante));
  // A company of São Paulo; a city abroad registered under the state "EX".
  for (const char* c : {"3550308, 'São Paulo', 26", "9999999, 'Exterior', 29"})
    C.ExecSQL(std::string("UPDATE OR INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (") + c +
              ") MATCHING (BDCODCID)");
  C.ExecSQL("UPDATE TEMPRESAS SET BDCODCID = 3550308 WHERE BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa));
  auto wDono = std::make_unique<TComponent>(nullptr);
  const struct {
    int Cidade;
    int Natureza;
    bool Achado;  // its items have the finding
  } cEntradas[] = {{9999999, 3933000, false}, {3550308, 1933000, false}, {9999999, 1933000, true},
                   {3550308, 3933000, true}, {9999999, 3933000, false}};
  TDocumentoCenario d = TCenarioLivros::ServicoTomadoPadrao();
  for (auto& i : d.Itens) i.Rateio.clear();
  // The scenario's own entry first: the company's city, a nature of a service taken in its state.
  TExecucaoServico x(wDono.get(), d, true, "", false, nullptr, false);
  std::vector<std::string> wEsperados;
  for (size_t n = 0; n < std::size(cEntradas); ++n) {
    TDocumentoCenario o = d;
    o.Chave = d.Chave + 1 + static_cast<int>(n);
    o.Numero = std::to_string(o.Chave);
    for (auto& i : o.Itens) i.Natureza = cEntradas[n].Natureza;
    x.Documento(o, "", false, true, cEntradas[n].Cidade);
    if (cEntradas[n].Achado)
      for (const auto& i : o.Itens)
        wEsperados.push_back("Item do lançamento de serviço: chave '" + std::to_string(o.Chave + 1000) + "', ordem '" +
                             std::to_string(i.Ordem) + "' com natureza de operação inválida!");
  }
  x.H->DescarregaSessao();
  EXPECT_EQ(x.Verifica(true), wEsperados);
}

// Whether the natures of an entry are checked depends on its own participant, never on the entry
// checked before it. Services taken in Rio de Janeiro by a company of São Paulo, each with the
// nature of a service taken in the company's state (so that every entry whose natures are checked
// has findings), in one run and in this order: entries with the participant of a known state, with
// one of an unknown state, and without a participant code after each of them, without anything, with
// the state the file gives, or with the document of a registered participant. Held in memory and
// staged: the same findings, on the entries the table marks.
TEST(ImportacaoServicosSessao, AnEntryWithoutAParticipantCodeHasItsNaturesCheckedByItsOwnStateWhateverTheEntryBefore) {
  teste::TBancoTeste wBanco;
  TCenarioLivros c(wBanco.Conexao());
  TConexaoBanco& C = wBanco.Conexao();
  C.ExecSQL("UPDATE TTERCEIRO SET BDCODUF = 35 WHERE BDCODTER = " + std::to_string(TCenarioLivros::cParticipante));
  // A participant registered without city or state.
  C.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (77, 'Sem UF', '44.555.666/0001-99')");
  for (const char* c : {"3550308, 'São Paulo', 26", "3304557, 'Rio de Janeiro', 19"})
    C.ExecSQL(std::string("UPDATE OR INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (") + c +
              ") MATCHING (BDCODCID)");
  C.ExecSQL("UPDATE TEMPRESAS SET BDCODCID = 3550308 WHERE BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa));
  const struct {
    const char* Nome;
    int Participante;        // 0: no code
    const char* Documento;   // the header's document ("": none)
    const char* UFArquivo;   // the state the file gives ("": none)
    bool Checada;            // its natures are checked (and so reported)
  } cEntradas[] = {
      {"no participant, before any with one", 0, "", "", false},
      {"participant of a known state", TCenarioLivros::cParticipante, "", "", true},
      {"no participant after one of a known state", 0, "", "", false},
      {"participant of an unknown state", 77, "", "", false},
      {"no code, the file's state, after one of an unknown state", 0, "", "SP", true},
      {"participant of an unknown state again", 77, "", "", false},
      {"no code, the document of the participant of a known state", 0, "11.222.333/0001-81", "", true},
      {"no code, the document of the participant of an unknown state, the file's state", 0, "44.555.666/0001-99",
       "SP", false},
      {"no code, a document no one has, the file's state", 0, "99.888.777/0001-66", "RJ", true},
  };
  auto wDono = std::make_unique<TComponent>(nullptr);
  TDocumentoCenario d = TCenarioLivros::ServicoTomadoPadrao();
  for (auto& i : d.Itens) i.Rateio.clear();
  std::vector<std::string> wEsperados;
  std::vector<std::string> wAchados[2];
  for (const bool wNaSessao : {false, true}) {
    SCOPED_TRACE(wNaSessao ? "staged" : "in memory");
    // The run's first entry: no participant, in the company's city (its natures right either way).
    TDocumentoCenario p = d;
    p.Participante = -1;
    TExecucaoServico x(wDono.get(), p, wNaSessao, "", false, nullptr, false);
    wEsperados.clear();
    for (size_t n = 0; n < std::size(cEntradas); ++n) {
      const auto& e = cEntradas[n];
      TDocumentoCenario o = d;
      o.Chave = d.Chave + 1 + static_cast<int>(n);
      o.Numero = std::to_string(o.Chave);
      o.Participante = -1;
      x.Documento(o, "", false, true, 3304557, [&](TDAOFactory& H) {
        if (e.Participante > 0) H.FN("BDCODTER").SetAsInteger(e.Participante);
        if (*e.Documento) H.FN("BDCNPJ").SetAsString(e.Documento);
        if (*e.UFArquivo) H.FN("BDSIGLAUFTER").SetAsString(e.UFArquivo);
      });
      if (e.Checada)
        for (const auto& i : o.Itens)
          wEsperados.push_back("Item do lançamento de serviço: chave '" + std::to_string(o.Chave + 1000) +
                               "', ordem '" + std::to_string(i.Ordem) + "' com natureza de operação inválida!");
    }
    if (wNaSessao) x.H->DescarregaSessao();
    wAchados[wNaSessao] = x.Verifica(true);
    EXPECT_EQ(wAchados[wNaSessao], wEsperados);
  }
  EXPECT_EQ(wAchados[1], wAchados[0]);
}

// The staged entries the completion of cities and natures brings back from the session: all but
// those of a city of the company's state whose first item has a nature. Entries of cities of two
// states and of a city not registered, alternating in one run, with and without natures and items;
// the city looked up for one entry never stands for the next.
TEST(ImportacaoServicosSessao, TheEntriesToCompleteAreThoseOutsideTheCompanysStateOrWithoutANature) {
  teste::TBancoTeste wBanco;
  TCenarioLivros c(wBanco.Conexao());
  TConexaoBanco& C = wBanco.Conexao();
  for (const char* c : {"3550308, 'São Paulo', 26", "3304557, 'Rio de Janeiro', 19"})
    C.ExecSQL(std::string("UPDATE OR INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (") + c +
              ") MATCHING (BDCODCID)");
  auto wDono = std::make_unique<TComponent>(nullptr);
  const struct {
    int Cidade;
    int Natureza;  // of every item; -1: no items
    bool Completa;
  } cEntradas[] = {{3304557, 1933000, true}, {3550308, 1933000, false}, {3304557, 2933000, true},
                   {3550308, 0, true},       {8888888, 1933000, true},  {3550308, -1, true},
                   {3550308, 2933000, false}};
  TDocumentoCenario d = TCenarioLivros::ServicoTomadoPadrao();
  for (auto& i : d.Itens) i.Rateio.clear();
  // The scenario's own entry first: São Paulo, a nature on its items.
  TExecucaoServico x(wDono.get(), d, true, "", false, nullptr, false);
  std::vector<std::pair<int, int>> wEsperadas;
  for (size_t n = 0; n < std::size(cEntradas); ++n) {
    TDocumentoCenario o = d;
    o.Chave = d.Chave + 1 + static_cast<int>(n);
    o.Numero = std::to_string(o.Chave);
    if (cEntradas[n].Natureza < 0) o.Itens.clear();
    for (auto& i : o.Itens) i.Natureza = cEntradas[n].Natureza;
    x.Documento(o, "", false, true, cEntradas[n].Cidade);
    if (cEntradas[n].Completa) wEsperadas.emplace_back(TCenarioLivros::cEmpresa, o.Chave + 1000);
  }
  x.H->DescarregaSessao();
  EXPECT_EQ(x.H->ChavesACompletarNaSessao(TCenarioLivros::cEmpresa, "SP"), wEsperadas);
  // Another company's entries are none of them.
  EXPECT_TRUE(x.H->ChavesACompletarNaSessao(TCenarioLivros::cEmpresa + 1, "SP").empty());
}

// With the inconsistency actions adjusting natures, the check of a staged entry adjusts the natures
// of its staged items the check of the same row in memory adjusts, item by item, and reports none:
// every item of the other direction, or only the second.
TEST(ImportacaoServicosSessao, TheStagedItemNatureAdjustmentChangesTheItemsTheCheckInMemoryChanges) {
  teste::TBancoTeste wBanco;
  TCenarioLivros c(wBanco.Conexao());
  wBanco.Conexao().ExecSQL("UPDATE TTERCEIRO SET BDCODUF = 35 WHERE BDCODTER = " +
                           std::to_string(TCenarioLivros::cParticipante));
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDSERAJUCFOP) VALUES (1, 'TRUE')");
  auto wDono = std::make_unique<TComponent>(nullptr);
  struct TCaso {
    const char* Nome;
    std::vector<size_t> OutraDirecao;  // the items (by position) given the nature of a rendered service
  };
  for (const TCaso& k : {TCaso{"every item", {0, 1}}, TCaso{"the second item", {1}}}) {
    SCOPED_TRACE(k.Nome);
    TDocumentoCenario d = TCenarioLivros::ServicoTomadoPadrao();
    for (auto& i : d.Itens) i.Rateio.clear();
    for (size_t i : k.OutraDirecao) d.Itens[i].Natureza = TCenarioLivros::ServicoPrestadoPadrao().Itens[0].Natureza;
    // Each item's order and nature once the check ran: in memory, and in the session table.
    std::vector<std::string> wNaturezas[2];
    for (const bool wNaSessao : {false, true}) {
      TExecucaoServico x(wDono.get(), d, wNaSessao);
      auto* wAcoes = TOKA_BASE_TACOESINCONSMGR::CreateMgr(x.H, false);
      wAcoes->CommandText("select * from OKA_BASE_TACOESINCONS");
      x.H->SetOKA_BASE_TACOESINCONSMGR(wAcoes);
      EXPECT_TRUE(x.Verifica(true).empty()) << ::testing::PrintToString(x.Verifica(true));
      std::vector<std::string>& w = wNaturezas[wNaSessao];
      if (wNaSessao) {
        TTextoSQL q("SELECT BDORDEM, BDCODNAT FROM TMP_OKA_EMP_TMOVSERITENS_TEMP WHERE BDSESSAO = ");
        q << x.H->GetSessaoImp() << " ORDER BY BDORDEM";
        for (const auto& l : wBanco.Conexao().ConsultaSQL(q.Texto()))
          w.push_back(l[0].AsString() + ":" + l[1].AsString());
      } else {
        for (x.I->First(); !x.I->Eof(); x.I->Next())
          w.push_back(x.I->FN("BDORDEM").AsString() + ":" + x.I->FN("BDCODNAT").AsString());
      }
    }
    EXPECT_EQ(wNaturezas[1], wNaturezas[0]);
    // The adjusted items have the nature of the entry's direction again.
    std::vector<std::string> wEsperadas;
    for (const auto& i : d.Itens)
      wEsperadas.push_back(std::to_string(i.Ordem) + ":" +
                           std::to_string(TCenarioLivros::ServicoTomadoPadrao().Itens[0].Natureza));
    EXPECT_EQ(wNaturezas[0], wEsperadas);
  }
}

// A stored service entry imported again through the session with one item fewer and no A110 line
// keeps its key and holds exactly the second run's rows: its items, their A170 lines, its A110 line
// and its postings replaced, nothing doubled, nothing orphaned.
TEST(ImportacaoServicosSessao, AServiceImportedAgainReplacesItsStoredTreeWithNothingDoubled) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& C = wBanco.Conexao();
  TCenarioLivros c(C);
  auto wDono = std::make_unique<TComponent>(nullptr);
  TDocumentoCenario d = TCenarioLivros::ServicoPrestadoPadrao();
  const std::string wDoc = " WHERE BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa) +
                           " AND BDCHAVE = " + std::to_string(d.Chave);
  auto wConta = [&](const char* t) { return Valor(C, std::string("SELECT COUNT(*) FROM ") + t + wDoc); };
  {
    TExecucaoServico e(wDono.get(), d, true, "", true);
    for (const auto& m : e.Confirma()) ADD_FAILURE() << m;
  }
  EXPECT_EQ(wConta("OKA_EMP_TMOVSERITENS"), 2);
  EXPECT_EQ(wConta("OKA_EMP_TA170"), 2);
  EXPECT_EQ(wConta("OKA_EMP_TA110"), 1);
  EXPECT_EQ(c.Lancamentos().size(), 2u);
  ConfereLivros(C);
  d.Itens.resize(1);
  {
    TExecucaoServico e(wDono.get(), d, true, "", false);
    TDAOFactory* A = e.I->GetOKA_EMP_TA170MGR();
    // Its one item keeps an A170 line of its own.
    A->Append();
    A->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
    A->FN("BDCHAVE").SetAsInteger(d.Chave + 1000);
    A->FN("BDORDEM").SetAsInteger(1);
    A->FN("BDNUM_ITEM").SetAsInteger(7);
    A->Post();
    e.H->DescarregaSessao();
    for (const auto& m : e.Confirma()) ADD_FAILURE() << m;
  }
  EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSER"), 1);
  EXPECT_EQ(wConta("OKA_EMP_TMOVSERITENS"), 1);
  EXPECT_EQ(Valor(C, "SELECT BDNUM_ITEM FROM OKA_EMP_TA170" + wDoc), 7);
  EXPECT_EQ(wConta("OKA_EMP_TA170"), 1);
  EXPECT_EQ(wConta("OKA_EMP_TA110"), 0);
  EXPECT_EQ(c.Lancamentos(), std::vector<std::string>{"8 1130 3110 1000.00"});
  ConfereLivros(C);
}

// The INSS deduction row of a staged service entry is stored under the entry's final key with its
// values; imported again it is replaced (another amount, or none when the document no longer has
// one), never doubled, and nothing stays staged.
TEST(ImportacaoServicosSessao, TheINSSDeductionOfAStagedServiceIsStoredAndReplacedWithIt) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& C = wBanco.Conexao();
  TCenarioLivros c(C);
  auto wDono = std::make_unique<TComponent>(nullptr);
  TDocumentoCenario d = TCenarioLivros::ServicoTomadoPadrao();
  for (auto& i : d.Itens) i.Rateio.clear();
  const std::string wDoc = " WHERE BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa) +
                           " AND BDCHAVE = " + std::to_string(d.Chave);
  struct TCaso {
    const char* Nome;
    const char* INSS;      // the run's deduction (none: nullptr)
    const char* Guardado;  // the stored deduction afterwards ("" none)
  };
  for (const TCaso& k : {TCaso{"imported", "110.00", "110.00"}, TCaso{"imported again, another amount", "55.50", "55.50"},
                         TCaso{"imported again without it", nullptr, ""}}) {
    SCOPED_TRACE(k.Nome);
    TExecucaoServico e(wDono.get(), d, true, "", false, k.INSS);
    for (const auto& m : e.Confirma()) ADD_FAILURE() << m;
    EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSER"), 1);
    const auto wGuardado = C.ConsultaSQL("SELECT CAST(BDRETINSS AS NUMERIC(18,2)), CAST(BDVLRBASEINSS AS "
                                         "NUMERIC(18,2)) FROM OKA_EMP_TMOVSERDED" + wDoc);
    if (!*k.Guardado) {
      EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSERDED"), 0);
    } else {
      ASSERT_EQ(wGuardado.size(), 1u);
      EXPECT_EQ(wGuardado[0][0].AsCurrency().ToString(), Currency::Parse(k.Guardado).ToString());
      EXPECT_EQ(wGuardado[0][1].AsCurrency(), C.ValorSQL("SELECT BDVALORNOTA FROM OKA_EMP_TMOVSER" + wDoc).AsCurrency());
      EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSERDED"), 1);
    }
    EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSERDED_TEMP WHERE BDSESSAO = " +
                           std::to_string(e.H->GetSessaoImp())),
              0);
    ConfereLivros(C);
  }
}

// The repetition check of staged service entries finds the stored entries the check of the same rows
// held in memory finds: the stored document again under another key is repeated (and, as in memory,
// gets no nature finding), one of another number is not.
TEST(ImportacaoServicosSessao, TheStagedRepetitionCheckFindsTheStoredEntriesTheCheckInMemoryFinds) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& C = wBanco.Conexao();
  TCenarioLivros c(C);
  auto wDono = std::make_unique<TComponent>(nullptr);
  TDocumentoCenario d = TCenarioLivros::ServicoPrestadoPadrao();
  for (auto& i : d.Itens) i.Rateio.clear();
  {
    TExecucaoServico e(wDono.get(), d);
    for (const auto& m : e.Confirma()) ADD_FAILURE() << m;
  }
  ASSERT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSER"), 1);
  struct TCaso {
    const char* Nome;
    std::string Numero;
    bool Repetido;
  };
  for (const TCaso& k : {TCaso{"the stored document under another key", d.Numero, true},
                         TCaso{"another number", d.Numero + "9", false}}) {
    SCOPED_TRACE(k.Nome);
    TDocumentoCenario n = d;
    n.Chave = d.Chave + 50;
    n.Numero = k.Numero;
    const auto wMemoria = TExecucaoServico(wDono.get(), n, false).Achados("Lançamento de serviço");
    const auto wSessao = TExecucaoServico(wDono.get(), n, true).Achados("Lançamento de serviço");
    EXPECT_EQ(wSessao, wMemoria);
    ASSERT_EQ(wSessao.size(), k.Repetido ? 1u : 0u) << ::testing::PrintToString(wSessao);
    if (k.Repetido) {
      EXPECT_EQ(wSessao[0].rfind("Lançamento de serviço existente: espécie ", 0), 0u) << wSessao[0];
    }
  }
  ConfereLivros(C);
}

// A note the capture service reports cancelled that the company has stored as issued: staged or
// held in memory, the run's row is set aside and the stored note is cancelled after the import;
// nothing else is written, nothing stays staged.
TEST(ImportacaoServicosSessao, AStoredNoteTheCaptureServiceReportsCancelledIsCancelledByEitherPath) {
  struct TCaptura {
    explicit TCaptura(const TComponent* prDono)
        : FAnterior(TLancamentoServicoMGR::SetConsultaImportacao(
              [prDono](const TComponent* prOwner) { return prOwner == prDono ? tiaCapturaDocumentos : tiaNenhuma; })) {}
    // The answer the NFS-e import installed before main is put back for the tests that follow.
    ~TCaptura() { TLancamentoServicoMGR::SetConsultaImportacao(std::move(FAnterior)); }
    TConsultaImportacaoServico FAnterior;
  };
  std::vector<std::string> wResultados[2];
  for (bool wNaSessao : {false, true}) {
    SCOPED_TRACE(wNaSessao ? "staged" : "in memory");
    teste::TBancoTeste wBanco;
    TConexaoBanco& C = wBanco.Conexao();
    TCenarioLivros c(C);
    auto wDono = std::make_unique<TComponent>(nullptr);
    TDocumentoCenario d = TCenarioLivros::ServicoPrestadoPadrao();
    for (auto& i : d.Itens) i.Rateio.clear();
    {
      TExecucaoServico e(wDono.get(), d);
      for (const auto& m : e.Confirma()) ADD_FAILURE() << m;
    }
    TDocumentoCenario n = d;
    n.Chave = d.Chave + 50;
    n.Situacao = 2;
    {
      TExecucaoServico e(wDono.get(), n, wNaSessao);
      TCaptura wCaptura(e.FDono);
      for (const auto& m : e.Confirma()) ADD_FAILURE() << m;
      e.H->RTTI_AposImportacao();
      for (const char* t : {"TMP_OKA_EMP_TMOVSER_TEMP", "TMP_OKA_EMP_TMOVSERITENS_TEMP", "TMP_TLANC_CONTABILIZACAO_TEMP"})
        EXPECT_EQ(Valor(C, std::string("SELECT COUNT(*) FROM ") + t), 0) << t << ": nothing stays staged";
    }
    for (const auto& l : C.ConsultaSQL("SELECT BDCHAVE, BDCODSITNF, IIF(BDDATACANC IS NULL, 'aberta', 'cancelada') "
                                       "FROM OKA_EMP_TMOVSER ORDER BY BDCHAVE"))
      wResultados[wNaSessao].push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString());
    EXPECT_EQ(wResultados[wNaSessao], std::vector<std::string>{std::to_string(d.Chave) + "|2|cancelada"});
    ConfereLivros(C);
  }
  EXPECT_EQ(wResultados[1], wResultados[0]);
}

// A packet the database refuses to write (its header's issue date beyond what it keeps, the last
// row written, after its items, their A170 lines and the A110 line) leaves
// nothing of it in the session, every row still held; mended, the same packet is written whole and
// posts what the document kept in memory posts, once, imported again too.
TEST(ImportacaoServicosSessao, APacketThatFailsToBeWrittenLeavesNothingInTheSessionAndIsWrittenWholeAgain) {
  for (const TCasoServico& k : {TCasoServico{"service taken", &TCenarioLivros::ServicoTomadoPadrao},
                                TCasoServico{"service rendered", &TCenarioLivros::ServicoPrestadoPadrao}}) {
    SCOPED_TRACE(k.Nome);
    TDocumentoCenario d = k.Documento();
    for (auto& i : d.Itens) i.Rateio.clear();
    std::vector<std::string> wMemoria;
    {
      teste::TBancoTeste wBanco;
      TCenarioLivros c(wBanco.Conexao());
      c.ImportaEConfirma(d);
      wMemoria = c.Lancamentos();
    }
    ASSERT_FALSE(wMemoria.empty());
    teste::TBancoTeste wBanco;
    TConexaoBanco& C = wBanco.Conexao();
    TCenarioLivros c(C);
    auto wDono = std::make_unique<TComponent>(nullptr);
    auto wEncenados = [&](const char* t, int prSessao) {
      return Valor(C, std::string("SELECT COUNT(*) FROM ") + t + " WHERE BDSESSAO = " + std::to_string(prSessao));
    };
    const char* const cTabelas[] = {"TMP_OKA_EMP_TMOVSER_TEMP", "TMP_OKA_EMP_TMOVSERITENS_TEMP",
                                    "TMP_OKA_EMP_TA170_TEMP", "TMP_OKA_EMP_TA110_TEMP"};
    const int64_t cEsperados[] = {1, static_cast<int64_t>(d.Itens.size()), static_cast<int64_t>(d.Itens.size()), 1};
    for (bool wDeNovo : {false, true}) {
      SCOPED_TRACE(wDeNovo ? "imported again" : "imported");
      TExecucaoServico e(wDono.get(), d, true, "", true, nullptr, false);
      const int S = e.H->GetSessaoImp();
      e.H->First();
      const TDateTime wEmissao = e.H->FN("BDDATAEMISSAO").AsDateTime();
      e.H->Edit();
      e.H->FN("BDDATAEMISSAO").SetAsDateTime(TDateTime(9000000.0));
      e.H->Post();
      EXPECT_ANY_THROW(e.H->DescarregaSessao());
      for (const char* t : cTabelas) EXPECT_EQ(wEncenados(t, S), 0) << t;
      EXPECT_EQ(e.H->RecordCount(), 1);
      EXPECT_EQ(e.I->RecordCount(), static_cast<int>(d.Itens.size()));
      e.H->First();
      e.H->Edit();
      e.H->FN("BDDATAEMISSAO").SetAsDateTime(wEmissao);
      e.H->Post();
      e.H->DescarregaSessao();
      for (size_t n = 0; n < std::size(cTabelas); ++n) EXPECT_EQ(wEncenados(cTabelas[n], S), cEsperados[n]) << cTabelas[n];
      for (const auto& m : e.Confirma()) ADD_FAILURE() << m;
      EXPECT_EQ(c.Lancamentos(), wMemoria) << ::testing::PrintToString(e.FMensagens);
      const std::string wDoc = " WHERE BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa) +
                               " AND BDCHAVE = " + std::to_string(d.Chave);
      EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSER"), 1);
      EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSERITENS" + wDoc), static_cast<int64_t>(d.Itens.size()));
      EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TA170" + wDoc), static_cast<int64_t>(d.Itens.size()));
      EXPECT_EQ(Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TA110" + wDoc), 1);
      for (const char* t : cTabelas) EXPECT_EQ(wEncenados(t, S), 0) << t << ": the committed rows leave the session";
      ConfereLivros(C);
    }
  }
}

// A service document met again under another key is a repeat of the stored one: the review tells
// it ("Lançamento de serviço existente") and, confirmed without a screen, writes it as any other
// entry. Written, it keeps its postings by either path: held in memory it was written without any
// (the repeat's finding withheld them), while its staged copy was committed with them. Each path in
// its own database: the document, then its repeat twice; after each run both paths hold the same
// entries and postings, every item line stored has its postings, and the books agree.
TEST(ImportacaoServicosSessao, ARepeatedServiceTheReviewWritesKeepsItsPostingsHeldInMemoryAsStaged) {
  struct TEstado {
    std::vector<std::string> Lancamentos;
    int64_t Servicos = 0, SemLancamento = 0;
    std::vector<std::string> Achados;
  };
  auto wExecuta = [](const TCasoServico& k, bool prNaSessao) {
    teste::TBancoTeste wBanco;
    TConexaoBanco& C = wBanco.Conexao();
    TCenarioLivros c(C);
    auto wDono = std::make_unique<TComponent>(nullptr);
    TDocumentoCenario d = k.Documento();
    for (auto& i : d.Itens) i.Rateio.clear();
    std::vector<TEstado> r;
    for (int wRun = 0; wRun < 3; ++wRun) {
      SCOPED_TRACE(std::string(prNaSessao ? "staged" : "in memory") + ", run " + std::to_string(wRun));
      TDocumentoCenario n = d;
      n.Chave = d.Chave + 50 * wRun;
      TExecucaoServico e(wDono.get(), n, prNaSessao);
      // The host's review without a screen: its check, the postings of the rows held in memory, the
      // confirmation.
      auto* wRevisao = new TUtilImportacao_Padrao_YK_Treeview(e.FDono);
      wRevisao->SetListaDAO({e.H});
      wRevisao->SetSemTela(true);
      wRevisao->SetCodEmp(TCenarioLivros::cEmpresa);
      try {
        EXPECT_TRUE(wRevisao->ExecutaImportacao());
      } catch (const std::exception& x) {
        ADD_FAILURE() << x.what();
      }
      EXPECT_TRUE(wRevisao->GetLinhasRetidas().empty()) << ::testing::PrintToString(wRevisao->GetLinhasRetidas());
      TEstado s;
      for (const auto& i : wRevisao->GetInconsistencias()->Itens())
        if (i.FMensagem.rfind("Lançamento de serviço existente", 0) == 0) s.Achados.push_back(i.FMensagem);
      s.Lancamentos = c.Lancamentos();
      s.Servicos = Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSER");
      s.SemLancamento = Valor(C, "SELECT COUNT(*) FROM OKA_EMP_TMOVSERITENS I WHERE NOT EXISTS (SELECT 1 FROM "
                                 "TOL_OKA_EMP_TMOVSER T WHERE T.BDCODEMP = I.BDCODEMP AND T.BDCHAVESER = I.BDCHAVE AND "
                                 "T.BDORDEM = I.BDORDEM)");
      EXPECT_EQ(s.SemLancamento, 0) << "item lines stored without their postings";
      EXPECT_EQ(s.Achados.size(), wRun == 0 ? 0u : 1u) << ::testing::PrintToString(s.Achados);
      ConfereLivros(C);
      r.push_back(s);
    }
    return r;
  };
  for (const TCasoServico& k : {TCasoServico{"service taken", &TCenarioLivros::ServicoTomadoPadrao},
                                TCasoServico{"service rendered", &TCenarioLivros::ServicoPrestadoPadrao}}) {
    SCOPED_TRACE(k.Nome);
    const auto wMemoria = wExecuta(k, false);
    const auto wSessao = wExecuta(k, true);
    ASSERT_EQ(wMemoria.size(), wSessao.size());
    for (size_t n = 0; n < wMemoria.size(); ++n) {
      SCOPED_TRACE("run " + std::to_string(n));
      EXPECT_EQ(wMemoria[n].Servicos, static_cast<int64_t>(n + 1));
      EXPECT_EQ(wMemoria[n].Servicos, wSessao[n].Servicos);
      EXPECT_EQ(wMemoria[n].Lancamentos, wSessao[n].Lancamentos);
      EXPECT_EQ(wMemoria[n].Lancamentos.size(), wMemoria[0].Lancamentos.size() * (n + 1));
      EXPECT_EQ(wMemoria[n].Achados, wSessao[n].Achados);
    }
  }
}

}  // namespace ImportacaoServicosSessaoTest_
