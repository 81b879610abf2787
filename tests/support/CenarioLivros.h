#pragma once
// A scenario of the books for tests that run one document by every path: a company with its on-line
// accounting plan and account configurations, a partnership (SCP) company linked to it, another
// company of the same plan, and an incoming or outgoing entry, or a service taken or rendered,
// described once and run by verbs, each
// through the managers as the host calls them (the screen's save, the import and its confirmation,
// the bulk import of exits, the period's re-accounting, the set-wise accounting, the transfer to
// another company, the cancellation of an imported document, the deletion). After each verb a test
// checks the books (support/ConferenciaLivros.h) and compares the postings of the paths.
//
//   teste::TCenarioLivros c(FBanco.Conexao());
//   const auto d = teste::TCenarioLivros::DocumentoPadrao();
//   c.Grava(d);
//   EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
//   const auto wNaTela = c.Lancamentos();

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace escrita {
class TComponent;
class TUtilImportacao_Padrao_Treeview;
class TDAOFactory;
class TConexaoBanco;
class TTrocaGlobalLancamentoEntSaiSerMGR;
}  // namespace escrita

namespace escrita::teste {

// One apportionment line of an item: its accounts (0: no such side) and value.
struct TLinhaRateioCenario {
  int Debito = 0;
  int Credito = 0;
  const char* Valor = "0";
};

// One item: order, nature, accounting value, the SCP code it is accounted by (0: none), its
// apportionment lines (none: the item posts on the accounts of its nature) and, for a service, its
// ISS and the IR withheld from it.
struct TItemCenario {
  int Ordem = 1;
  int Natureza = 0;
  const char* Valor = "0";
  int CodSCP = 0;
  std::vector<TLinhaRateioCenario> Rateio{};
  const char* ISS = "0";
  const char* IR = "0";
  // The item's observation text (empty: none) and its registered observation (0: none).
  const char* Observacao = "";
  int CodObs = 0;
};

// An incoming (or outgoing) entry of the scenario's company; with Servico, a service note: rendered
// by the company (Saida) or taken by it.
struct TDocumentoCenario {
  // The company that keeps the document: the scenario's company (TCenarioLivros::cEmpresa), or a
  // branch of it the test registered, under which the verbs that store a document (Grava,
  // GravaDeNovo and the imports) store it; the other verbs work on the scenario's company.
  int Empresa = 7;
  bool Saida = false;
  bool Servico = false;
  int Chave = 0;
  const char* INSS = "0";  // the INSS withheld from the document (its deductions)
  int CodRecINSS = 0;      // the receipt code of that INSS (0: none)
  std::string Numero;
  TDateTime Data;
  TDateTime Emissao;  // an incoming entry's issue date (empty: not given)
  std::vector<TItemCenario> Itens;
  // The document's model and access key (0 and empty: not given).
  int Modelo = 0;
  std::string ChaveNFe;
  std::string Serie;  // empty: not given
  int Situacao = 0;   // the document's situation code (0 regular, 2 cancelled...)
  int Participante = 0;  // the participant of a goods document (0: none; services take cParticipante)
  int CondPgto = 0;      // the payment condition (0 cash, 1 on credit)
  int EquipamentoSAT = 0;  // the SAT equipment of a CF-e SAT exit (0: none)
  std::string NumeroFim;  // the last number of a range of documents (empty: not given)
  std::string Especie;    // the species (empty: not given)
};

class TCenarioLivros {
public:
  static constexpr int cEmpresa = 7;      // the company (TDocumentoCenario::Empresa by default)
  static constexpr int cEmpresaSCP = 8;   // the SCP company of the company's code cCodSCP
  static constexpr int cCodSCP = 4;
  static constexpr int cEmpresaDestino = 9;  // a company of the same plan entries are transferred to
  static constexpr int cPlanoOnline = 1;  // the company's on-line accounting plan
  static constexpr int cNatureza = 1102000;
  // The accounts of the nature: debit and credit of the value of a purchase.
  static constexpr int cContaDebito = 1101;
  static constexpr int cContaCredito = 2101;
  // The nature of a sale and its accounts (customers, revenue).
  static constexpr int cNaturezaSaida = 5102000;
  static constexpr int cContaDebitoSaida = 1120;
  static constexpr int cContaCreditoSaida = 3101;
  // The nature of a service taken and its accounts (service expense, suppliers), and the nature of a
  // service rendered and its accounts (customers, service revenue).
  static constexpr int cNaturezaServicoTomado = 1933000;
  static constexpr int cContaDebitoServicoTomado = 4110;
  static constexpr int cContaCreditoServicoTomado = 2110;
  static constexpr int cNaturezaServicoPrestado = 5933000;
  static constexpr int cContaDebitoServicoPrestado = 1130;
  static constexpr int cContaCreditoServicoPrestado = 3110;
  // The accounts of the ISS of a service rendered (ISS expense, ISS payable).
  static constexpr int cContaDebitoISS = 3120;
  static constexpr int cContaCreditoISS = 2120;
  // The account of the INSS withheld from a service taken (INSS payable) and from a service rendered
  // (INSS recoverable).
  static constexpr int cContaINSSTomado = 2130;
  static constexpr int cContaINSSPrestado = 1140;
  // The accounts of the IR withheld from a service taken (IR payable) and from a service rendered
  // (IR recoverable), given to the plan only by RegistraContasRetencaoIR.
  static constexpr int cContaIRTomado = 2140;
  static constexpr int cContaIRPrestado = 1150;
  // The participant of the services (a company).
  static constexpr int cParticipante = 45;

  // Registers the companies, the plan and its configurations as the host registers them.
  explicit TCenarioLivros(TConexaoBanco& prConexao);
  ~TCenarioLivros();
  TCenarioLivros(const TCenarioLivros&) = delete;
  TCenarioLivros& operator=(const TCenarioLivros&) = delete;

  // Entry 15 of 2024-03-05, two items of nature cNatureza: item 1 of 1000.00 by SCP cCodSCP, item 2
  // of 500.00 apportioned in two lines (D 1102 / C cContaCredito 300.00 and D 1103 / C
  // cContaCredito 200.00).
  static TDocumentoCenario DocumentoPadrao();
  // Exit 25 of 2024-03-05, two items of nature cNaturezaSaida: item 1 of 1000.00 by SCP cCodSCP,
  // item 2 of 500.00.
  static TDocumentoCenario SaidaPadrao();
  // Service taken 35 of 2024-03-05, two items of nature cNaturezaServicoTomado: item 1 of 1000.00 by
  // SCP cCodSCP, item 2 of 500.00 apportioned in two lines (D 4111 / C cContaCreditoServicoTomado
  // 300.00 and D 4112 / C cContaCreditoServicoTomado 200.00).
  static TDocumentoCenario ServicoTomadoPadrao();
  // Service rendered 45 of 2024-03-05, two items of nature cNaturezaServicoPrestado: item 1 of
  // 1000.00 by SCP cCodSCP, item 2 of 500.00, neither with ISS.
  static TDocumentoCenario ServicoPrestadoPadrao();

  // Gives the company an E115 plan of its state (23) with one action for the nature of the sale, as
  // the registration screens do; from then on the screen saves the company's data with the items
  // (as the entry screen does), and an exit item of that nature saved on the screen gets its E115
  // value.
  void RegistraPlanoE115();
  // Completes the company's registration as its screens keep it for the federal files: its CNPJ
  // (cCNPJ) where it has none, a city of São Paulo (3550308) where none is registered, and the
  // nature of the legal person 00 and the activity code prAtividade (0000 IND_NAT_PJ, IND_ATIV) in
  // its federal parameters that have none, from January 2000 when it keeps none so early; and the
  // criteria of the cumulative regime's bookkeeping (0110 IND_REG_CUM) as a new database has them.
  // The static form does it for company prEmpresa of any fixture, after the fixture's own
  // parameters.
  static constexpr const char* cCNPJ = "11222333000181";
  void RegistraCadastroFederal(int prAtividade = 2) { RegistraCadastroFederal(FConexao, cEmpresa, prAtividade); }
  static void RegistraCadastroFederal(TConexaoBanco& prConexao, int prEmpresa, int prAtividade = 2);
  // Gives the plan the accounts of the IR withheld from services (by default it has none: the
  // withholding has no account of its own).
  void RegistraContasRetencaoIR();

  // ---- Verbs ------------------------------------------------------------------------------------
  // Typed on the screen: the header saved (under the reference month of its date, as the entry
  // screens store it), the INSS withheld typed in its deductions screen (saved on its own), then each
  // item saved in turn (with its apportionment lines held by the item's apportionment manager).
  void Grava(const TDocumentoCenario& prDoc);
  // The stored entry opened on the screen and each item saved again unchanged.
  void GravaDeNovo(const TDocumentoCenario& prDoc);
  // Imported (incoming entries and services): the header, its deductions and its items staged in
  // memory, the items accounted as an import, the keys confirmed and the session written.
  // prPelaRevisao: the staged rows keyed as the review keys them, then written by the import's review
  // run instead of by each object. The entry takes the document's key as a new one: over a stored
  // entry of that key the database refuses the write, told in Mensagens() by either confirmation.
  void ImportaEConfirma(const TDocumentoCenario& prDoc, bool prPelaRevisao = false);
  // Imported in bulk: the exit (or incoming entry) and its items staged in the import session, the
  // session's accounts checked and its pre-accounting built (by the exits' or the entries' manager's
  // own check), then the session written and posted. prSubstitui: the import recognised the
  // stored document (same key) and the staged one replaces it; an incoming entry always names the
  // document's key as the one it is stored under (BDEDITCHAVE), so it replaces a stored entry of
  // that key, however stored, with or without prSubstitui. Services have no such path (their
  // import session is not written in bulk): refused.
  // prPelaRevisao: the session is confirmed by the import's review run (without a screen) instead of
  // the manager's own write.
  void ImportaEmLote(const TDocumentoCenario& prDoc, bool prSubstitui = false, bool prPelaRevisao = false);
  // Re-accounting of the period of the document's month, the document's kind, every family (the tax
  // families only with prSoImpostos: not the postings of the entry's own values).
  void RecontabilizaPeriodo(const TDocumentoCenario& prDoc, bool prSoImpostos = false);
  // Set-wise accounting of the entries of the document's kind and month: the item manager in the
  // re-accounting process of the company's period, as the host runs it (the manager's clean-up of
  // the period's links, its re-accounting, both written together).
  void ContabilizaConjunto(const TDocumentoCenario& prDoc);
  // The whole entry transferred to company cEmpresaDestino (the transfer screen's list of one entry).
  void Transfere(const TDocumentoCenario& prDoc);
  // The document found cancelled by an import: the cancellation of the stored entry.
  void Cancela(const TDocumentoCenario& prDoc);
  // The stored entry deleted on the screen.
  void Exclui(const TDocumentoCenario& prDoc);
  // Global replace: the manager the replace command runs for the document's kind (incoming,
  // outgoing, service taken or rendered) over the document's month of the company, with the pairs
  // and filters prPares sets; the run's problems in Mensagens(), its closing line in MensagemTroca(),
  // the count of entries it selected in SelecionadosTroca().
  // Answers whether the run went through. Defined in CenarioLivrosTrocaGlobal.cpp, of the library the replace's tests link
  // (escrita_teste_cenario_troca): the scenario's own library stays below the replace.
  using TParesTrocaGlobal = std::function<void(TTrocaGlobalLancamentoEntSaiSerMGR&)>;
  bool TrocaGlobal(const TDocumentoCenario& prDoc, const TParesTrocaGlobal& prPares);

  // ---- Reading ----------------------------------------------------------------------------------
  // Every posting as "books debit credit value", sorted (the same postings by every path).
  std::vector<std::string> Lancamentos() const;
  // Accounting transactions: distinct (books, transaction) pairs.
  int Transacoes() const;
  // Problems the last verb reported (inconsistency lists), one line each.
  const std::vector<std::string>& Mensagens() const { return FMensagens; }
  const std::string& MensagemTroca() const { return FMensagemTroca; }
  int SelecionadosTroca() const { return FSelecionadosTroca; }

  // The review a bulk exit confirmed by the review runs in (by default the module's own): an import
  // gives its own review, which keys the session as that import does.
  using TCriaRevisao = std::function<TUtilImportacao_Padrao_Treeview*(TComponent*)>;
  void SetRevisaoSaidas(TCriaRevisao prCria) { FCriaRevisaoSaidas = std::move(prCria); }
  // What the user does in the review of ImportaEConfirma before confirming it (a global replace over
  // the batch), given the batch's header manager with its items aggregated.
  using TNaRevisao = std::function<void(TDAOFactory*)>;
  void SetNaRevisao(TNaRevisao prNaRevisao) { FNaRevisao = std::move(prNaRevisao); }

private:
  TConexaoBanco& FConexao;
  void GravaINSSRetido(const TDocumentoCenario& prDoc);
  void ImportaEntradaEmLote(const TDocumentoCenario& prDoc, bool prSubstitui, bool prPelaRevisao);
  std::unique_ptr<TComponent> FDono;
  std::vector<std::string> FMensagens;
  std::string FMensagemTroca;
  int FSelecionadosTroca = 0;
  bool FPlanoE115 = false;
  TCriaRevisao FCriaRevisaoSaidas;
  TNaRevisao FNaRevisao;
};

}  // namespace escrita::teste
