// The cargo complement of stored notes: cargo documents (D162) of exits stored through the entry
// screens and their cargo manager, listed by the listing query (a start date alone included),
// completed from the portal pages of their keys by one batch (an empty series written as an empty
// text, a quote kept as text), a second run finding nothing, a batch the database refuses leaving
// every row as it was and told with the database's text although the run has inconsistencies; the
// listing query chosen by the run's flags.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "import/nfe/uComplementaDadosCargaTranportadaNFE.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ComplementaDadosCargaNFeTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;

// A key of 43 digits completed with the check digit the module accepts.
std::string ChaveValida(const std::string& prBase) {
  for (char d = '0'; d <= '9'; ++d)
    if (TChaveNFE::ValidarChaveNFE(prBase + d)) return prBase + d;
  return prBase + "0";
}

class TFontePaginasTeste : public TFontePaginasNFe {
public:
  std::map<std::string, TPaginaNFe> FPaginas;
  TPaginaNFe Busca(const std::string& prChave) override {
    auto i = FPaginas.find(prChave);
    return i == FPaginas.end() ? TPaginaNFe{} : i->second;
  }
};

TPaginaNFe Pagina(const std::string& prSerie, const std::string& prNumero) {
  TPaginaNFe p;
  p.Situacao = TPaginaNFe::spLida;
  p.Campos = {{1, "Modelo", "55"},         {1, "Data de emissão", "10/02/2024 10:15:00-03:00"},
              {1, "Série", prSerie},       {1, "Número", prNumero},
              {1, "Valor Total da Nota Fiscal", "1.234,56"}, {1, "Tipo da Operação", "1 - Saída"},
              {2, "CNPJ", "98.765.432/0001-98"}, {6, "Quantidade", "3"},
              {6, "Peso Bruto", "12,500"}, {6, "Peso Líquido", "11,25"}};
  return p;
}

class ComplementaDadosCargaNFe : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<teste::TCenarioLivros> FCenario;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TFontePaginasTeste FFonte;
  std::string K1, K2, K3;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  std::string Texto(const std::string& s) { return Con().ValorSQL(s).AsString(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FCenario = std::make_unique<teste::TCenarioLivros>(Con());
    K1 = ChaveValida("3524021234567800019055001000000123100000123");
    K2 = ChaveValida("3524021234567800019055001000000456100000456");
    K3 = ChaveValida("3524021234567800019055001000000789100000789");
    teste::TDocumentoCenario d = teste::TCenarioLivros::SaidaPadrao();
    d.Chave = 101;
    d.Numero = "101";
    d.Data = EncodeDate(2024, 2, 15);
    d.Modelo = 57;
    FCenario->Grava(d);
    // The exit's cargo with three carried documents known by key only, as the cargo screen saves them.
    const int wChave = Con().ValorSQL("select BDCHAVE from OKA_EMP_TMOVSAI where BDNUMDOCINI = 101").AsInteger();
    auto* c = TOKA_EMP_TD160CARGATRANSMGR::CreateMGR(FDono.get(), true);
    c->CommandText("select * from OKA_EMP_TD160CARGATRANS where BDCODEMP is null");
    c->Append();
    c->FN("BDCODEMP").SetAsInteger(cEmp);
    c->FN("BDCHAVE").SetAsInteger(wChave);
    c->FN("BDORDEMCARTRANS").SetAsInteger(1);
    c->Post();
    auto* f = c->GetDAOD162();
    int wOrdem = 0;
    for (const std::string& k : {K1, K2, K3}) {
      f->Append();
      f->FN("BDCODEMP").SetAsInteger(cEmp);
      f->FN("BDCHAVE").SetAsInteger(wChave);
      f->FN("BDORDEMCARTRANS").SetAsInteger(1);
      f->FN("BDORDEMDOCFIS").SetAsInteger(++wOrdem);
      f->FN("BDCHAVENFE").SetAsString(TChaveNFE::GetMask(k));
      f->Post();
    }
    c->CommitRetanning();
  }

  // The run as the host makes it: the listing's rows become the key list.
  TComplementaDadosOutrasInfoNFE* Roda(TInconsistencias_KVT* prLista) {
    const std::string wSQL = TComplementaDadosOutrasInfoNFE::GetSqlListaChavesNFe(
        cEmp, EncodeDate(2024, 2, 1), TDateTime(), true, false, true);
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(wSQL);
    auto* wLista = new TStringListChavesNFEOutrasInfo();
    FListas.emplace_back(wLista);
    for (q->First(); !q->Eof(); q->Next()) {
      auto r = std::make_unique<TDadosChavesNFEOutrasInfo>();
      r->SetCodEmp(q->FN("bdcodemp").AsInteger());
      r->SetChave(q->FN("bdchave").AsInteger());
      r->SetChaveNFE(q->FN("bdchavenfe").AsString());
      r->SetOrdemD160(q->FN("bdordemcartrans").AsInteger());
      r->SetOrdem(q->FN("bdordemdocfis").AsInteger());
      wLista->AddDados(std::move(r));
    }
    auto* m = new TComplementaDadosOutrasInfoNFE(FDono.get());
    FLoaders.emplace_back(m);
    m->SetListaChaves(wLista);
    m->SetFontePaginas(&FFonte);
    m->SetImportacaoSped(true);
    m->SetInconsistencias(prLista);
    m->SetCNPJEmpresa("11.222.333/0001-81");
    m->Executa();
    return m;
  }
  std::vector<std::unique_ptr<TStringListChavesNFEOutrasInfo>> FListas;
  std::vector<std::unique_ptr<TComplementaDadosOutrasInfoNFE>> FLoaders;

  // The run of the referenced NF-e of the exits (C113) as the host makes it: the listing's rows become
  // the key list, completed from the pages; answers the loader's final message and how many it listed.
  std::string RodaReferenciadas(int* prListadas = nullptr) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(TComplementaDadosOutrasInfoNFE::GetSqlListaChavesNFe(cEmp, EncodeDate(2024, 2, 1), TDateTime(),
                                                                        true, true, true));
    TStringListChavesNFEOutrasInfo wLista;
    for (q->First(); !q->Eof(); q->Next()) {
      auto d = std::make_unique<TDadosChavesNFEOutrasInfo>();
      d->SetCodEmp(q->FN("BDCODEMP").AsInteger());
      d->SetChave(q->FN("BDCHAVE").AsInteger());
      d->SetChaveNFE(q->FN("BDCHAVENFE").AsString());
      d->SetOrdem(q->FN("BDORDEMDOCFREF").AsInteger());
      d->SetOrdemC110(q->FN("BDORDEMIC").AsInteger());
      d->SetMovimento(q->FN("BDMOVIMENTO").AsInteger());
      wLista.AddDados(std::move(d));
    }
    if (prListadas) *prListadas = static_cast<int>(wLista.Count());
    TComplementaDadosOutrasInfoNFE m(FDono.get());
    m.SetListaChaves(&wLista);
    m.SetFontePaginas(&FFonte);
    m.SetImportacaoSped(true);
    m.SetIsImportacaoC113(true);
    m.SetCNPJEmpresa("11.222.333/0001-81");
    m.Executa();
    return m.GetMensagemFinal();
  }

  std::string Documentos() {
    return Texto("select list(BDORDEMDOCFIS || ':' || coalesce(BDCODDOCFIS, -1) || ':' || coalesce('[' || BDSERIE || ']', "
                 "'null') || ':' || coalesce(BDNRDOC, -1) || ':' || coalesce(BDDTDOC, '-') || ':' || "
                 "coalesce(BDVLRDOC, -1) || ':' || coalesce(BDVLRMER, -1) || ':' || coalesce(BDQTDVOL, -1) || ':' || "
                 "coalesce(BDPESOBRUTO, -1) || ':' || coalesce(BDPESOLIQ, -1), ';') from (select * from "
                 "OKA_EMP_TD162DOCFIS order by BDORDEMDOCFIS)");
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
  }
};

TEST_F(ComplementaDadosCargaNFe, CargoDocumentsAreCompletedInOneBatch) {
  FFonte.FPaginas[K1] = Pagina("", "1234");
  FFonte.FPaginas[K2] = Pagina("1'A", "456");
  // K3: no page (nothing written for it).
  auto* wLista = new TInconsistencias_KVT(FDono.get());
  auto* m = Roda(wLista);
  EXPECT_EQ(m->GetListaScripts().size(), 2u);
  EXPECT_EQ(m->GetMensagemFinal(), "Importação dos dados complementares finalizado!");
  const std::string wCod = Texto("select coalesce(max(BDCODDOCFIS), 30) from OKA_BASE_TTABDOCFIS where BDDOCFIS = '55'");
  EXPECT_EQ(Documentos(), "1:" + wCod + ":[]:1234:2024-02-10:1234.5600:1234.5600:3.0000:12.5000:11.2500;2:" + wCod +
                              ":[1'A]:456:2024-02-10:1234.5600:1234.5600:3.0000:12.5000:11.2500;3:-1:null:-1:-:-1.0000:-1.0000:-1.0000:-1.0000:-1.0000");
  ConfereLivros();

  // Again: only the document without a page is still listed; nothing more is written.
  auto* n = Roda(wLista);
  EXPECT_TRUE(n->GetListaScripts().empty());
  EXPECT_EQ(n->GetMensagemFinal(), "Não há dados a serem importados!");
}

TEST_F(ComplementaDadosCargaNFe, ARefusedBatchWritesNothingAndIsToldWithTheDatabasesText) {
  FFonte.FPaginas[K1] = Pagina("1", "1234");
  FFonte.FPaginas[K2] = Pagina("SERIE-LONGA", "456");  // wider than the column: the database refuses
  FFonte.FPaginas[K3].Situacao = TPaginaNFe::spCaptcha;  // an inconsistency of the run
  auto* wLista = new TInconsistencias_KVT(FDono.get());
  auto* m = Roda(wLista);
  EXPECT_EQ(wLista->Count(), 1);
  EXPECT_EQ(m->GetMensagemFinal().rfind("Erro na importação dos dados complementares!\nErro: ", 0), 0u)
      << m->GetMensagemFinal();
  EXPECT_GT(m->GetMensagemFinal().size(), std::string("Erro na importação dos dados complementares!\nErro: ").size());
  EXPECT_EQ(Documentos(), "1:-1:null:-1:-:-1.0000:-1.0000:-1.0000:-1.0000:-1.0000;2:-1:null:-1:-:-1.0000:-1.0000:-1.0000:-1.0000:-1.0000;3:-1:null:-1:-:-1.0000:-1.0000:-1.0000:-1.0000:-1.0000")
      << "the first statement was rolled back with the second";
  ConfereLivros();
}

TEST_F(ComplementaDadosCargaNFe, ReferencedDocumentsByIssuer) {
  // Two referenced NF-e of the stored exit, as its screen saves them: one issued by the company,
  // one by another CNPJ.
  const int wChave = Con().ValorSQL("select BDCHAVE from OKA_EMP_TMOVSAI where BDNUMDOCINI = 101").AsInteger();
  auto* r = TOKA_EMP_TMOVSAIDOCFREFMGR::CreateMGR(FDono.get(), true);
  r->CommandText("select * from OKA_EMP_TMOVSAIDOCFREF where BDCODEMP is null");
  int wOrdem = 0;
  for (const std::string& k : {K1, K2}) {
    r->Append();
    r->FN("BDCODEMP").SetAsInteger(cEmp);
    r->FN("BDCHAVE").SetAsInteger(wChave);
    r->FN("BDORDEMIC").SetAsInteger(1);
    r->FN("BDORDEMDOCFREF").SetAsInteger(++wOrdem);
    r->FN("BDSERIE").SetAsString("7");
    r->FN("BDCHAVENFE").SetAsString(TChaveNFE::GetMask(k));
    r->Post();
  }
  r->CommitRetanning();
  FFonte.FPaginas[K1] = Pagina("", "1234");  // empty series: the stored one stays
  FFonte.FPaginas[K1].Campos[6].Valor = "11.222.333/0001-81";  // issued by the company
  FFonte.FPaginas[K2] = Pagina("3", "456");   // issued by participant 61
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (61, 'Emitente', '98.765.432/0001-98')");

  int wListadas = 0;
  EXPECT_EQ(RodaReferenciadas(&wListadas), "Importação dos dados complementares finalizado!");
  EXPECT_EQ(wListadas, 2);
  EXPECT_EQ(Texto("select list(BDORDEMDOCFREF || ':' || BDSERIE || ':' || BDNUMDOC || ':' || BDDTEMISSAO || ':' || "
                  "coalesce(BDINDOPER, -1) || ':' || coalesce(BDINDEMIT, -1) || ':' || coalesce(BDCODTER, 0), ';') from "
                  "(select * from OKA_EMP_TMOVSAIDOCFREF order by BDORDEMDOCFREF)"),
            "1:7:1234:2024-02-10:1:0:" + std::to_string(teste::TCenarioLivros::cParticipante) + ";2:3:456:2024-02-10:0:1:61");
  ConfereLivros();
}

// The participant a referenced NF-e takes from its issuer's CNPJ, in an office that registered that
// issuer under several codes, with and without the document's punctuation: the lowest code whose
// document, dots, slashes and dashes taken out, equals the page's digits; a document written with
// blanks between its digits is not that issuer's; none registered leaves the reference without one.
// Each case run twice (the second finds the reference complete, or completes it again alike).
TEST_F(ComplementaDadosCargaNFe, AReferencedDocumentTakesTheLowestCodeOfItsIssuersDocument) {
  struct TCaso {
    const char* FCaso;
    std::vector<std::pair<int, const char*>> FCadastros;
    int FCodigo;  // 0: none
  };
  const TCaso cCasos[] = {
      {"three codes, the lowest without punctuation", {{75, "98.765.432/0001-98"}, {62, "98765432000198"}, {70, "98.765.432/0001-98"}}, 62},
      {"the lowest punctuated, registered last", {{88, "98765432000198"}, {81, "98.765.432/0001-98"}}, 81},
      {"the lowest with blanks between its digits is another's", {{63, "98 765 432 0001 98"}, {71, "98765432000198"}}, 71},
      {"trailing blanks compare equal", {{64, "98.765.432/0001-98  "}, {72, "98765432000198"}}, 64},
      {"only other documents registered", {{65, "98.765.432/0001-99"}, {66, "98 765 432 0001 98"}}, 0},
  };
  const int wChave = Con().ValorSQL("select BDCHAVE from OKA_EMP_TMOVSAI where BDNUMDOCINI = 101").AsInteger();
  auto* r = TOKA_EMP_TMOVSAIDOCFREFMGR::CreateMGR(FDono.get(), true);
  r->CommandText("select * from OKA_EMP_TMOVSAIDOCFREF where BDCODEMP is null");
  r->Append();
  r->FN("BDCODEMP").SetAsInteger(cEmp);
  r->FN("BDCHAVE").SetAsInteger(wChave);
  r->FN("BDORDEMIC").SetAsInteger(1);
  r->FN("BDORDEMDOCFREF").SetAsInteger(1);
  r->FN("BDCHAVENFE").SetAsString(TChaveNFE::GetMask(K2));
  r->Post();
  r->CommitRetanning();
  FFonte.FPaginas[K2] = Pagina("3", "456");  // issued by 98.765.432/0001-98
  auto Roda = [&] {
    RodaReferenciadas();
    return Texto("select coalesce(BDCODTER, 0) from OKA_EMP_TMOVSAIDOCFREF where BDORDEMDOCFREF = 1");
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.FCaso);
    for (const auto& [wCod, wDoc] : c.FCadastros)
      Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (" + std::to_string(wCod) +
                    ", 'Emitente', '" + wDoc + "')");
    EXPECT_EQ(Roda(), std::to_string(c.FCodigo));
    EXPECT_EQ(Roda(), std::to_string(c.FCodigo)) << "run again";
    ConfereLivros();
    Con().ExecSQL("update OKA_EMP_TMOVSAIDOCFREF set BDCODTER = null");
    for (const auto& [wCod, wDoc] : c.FCadastros)
      Con().ExecSQL("delete from TTERCEIRO where BDCODTER = " + std::to_string(wCod));
  }
}

TEST_F(ComplementaDadosCargaNFe, TheListingQueryFollowsTheFlags) {
  const TDateTime a = EncodeDate(2024, 2, 1), b = EncodeDate(2024, 2, 29);
  using C = TComplementaDadosOutrasInfoNFE;
  EXPECT_EQ(C::GetSqlListaChavesNFe(cEmp, a, b, true, true, true), C::GetSqlC113(cEmp, a, b));
  EXPECT_EQ(C::GetSqlListaChavesNFe(cEmp, a, b, true, false, true), C::GetSqlD162(cEmp, a, b));
  EXPECT_EQ(C::GetSqlListaChavesNFe(cEmp, a, b, true, false, false), " ");
  EXPECT_EQ(C::GetSqlListaChavesNFe(cEmp, a, b, false, true, true), C::GetSqlMovSaiCarTr(cEmp, a, b));
  // Every query runs, with or without an end date.
  for (TDateTime f : {b, TDateTime()})
    for (const std::string& s : {C::GetSqlC113(cEmp, a, f), C::GetSqlD162(cEmp, a, f), C::GetSqlMovSaiCarTr(cEmp, a, f)}) {
      std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
      EXPECT_NO_THROW(q->CommandText(s)) << s;
    }
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(C::GetSqlD162(cEmp, a, TDateTime()));
  EXPECT_EQ(q->RecordCount(), 3);
  q->CommandText(C::GetSqlD162(cEmp, EncodeDate(2024, 3, 1), TDateTime()));
  EXPECT_EQ(q->RecordCount(), 0);
}

}  // namespace ComplementaDadosCargaNFeTest_
