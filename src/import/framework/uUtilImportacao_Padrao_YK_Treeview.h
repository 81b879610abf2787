#pragma once
// The module's rules for the confirmation of a staged import (on the framework's review run):
// voided note numbers become a situation of the stored entries; each node, by its caption, gets
// the keys of the server for its new rows (or numbers them in the client); the references between
// staged rows are re-keyed through the nodes' import-key lists; the on-line accounting rows follow
// the keys; the Simples Nacional debit rows follow the inconsistency of the exit items they annul;
// each node runs its own after-import routine.
// The variants per document kind (NF-e, CT-e, SPED, product lines, Sintegra) derive from it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"

namespace escrita {

class TDAOFactory;
class TField;
class TTextoSQL;
class Variant;
class TListaPK;
class TTPARGERMGR;
class TOKA_BASE_TACOESINCONSMGR;

// Captions of the review-tree nodes: the contract between the importers and the confirmation.
namespace nodo {
inline constexpr const char* cObservacoes = "Observações";
inline constexpr const char* cInfComplementares = "Informações complementares";
inline constexpr const char* cEntradas = "Lançamentos de entrada";
inline constexpr const char* cSaidas = "Lançamentos de saída";
inline constexpr const char* cServicos = "Lançamentos de serviço";
inline constexpr const char* cDemaisDocumentos = "Lançamentos de demais documentos";
inline constexpr const char* cInventario = "Lançamentos de inventário";
inline constexpr const char* cInutilizados = "Lançamentos inutilizados";
inline constexpr const char* cE116 = "E116 - Obrigações ICMS a recolher";
inline constexpr const char* cE250 = "E250 - Obrigações ICMS ST a recolher";
inline constexpr const char* cE220 = "E220 - Ajuste/benefício/incentivo do ICMS ST";
inline constexpr const char* cE111 = "E111 - Ajuste/benefício/incentivo do ICMS";
inline constexpr const char* cTanques = "Tanques";
inline constexpr const char* cBombas = "Bombas";
inline constexpr const char* cBicos = "Bicos";
inline constexpr const char* cMovComb = "Lançamento de combustível por tanque";
inline constexpr const char* cMaquinaMRC = "Máquina MRC";
inline constexpr const char* cMRC = "MRC";
inline constexpr const char* cCartao1600 = "1600 - Operações com cartão";
inline constexpr const char* cCartao1601 = "1601 - Operações com cartão";
inline constexpr const char* cEquipamentoSat = "Equipamento SAT CF-e";
inline constexpr const char* cParticipantes = "Participantes";
inline constexpr const char* cUnidadesMedida = "Unidades de medida";
inline constexpr const char* cProdutos = "Produtos";
inline constexpr const char* cServicosProdutos = "Serviços/Produtos";
inline constexpr const char* cProdutosEntrada = "Produtos de entrada";
inline constexpr const char* cProdutosSaida = "Produtos de saída";
inline constexpr const char* cFatoresConversao = "Fatores de conversão";
inline constexpr const char* cBens = "Bens";
inline constexpr const char* cOperacoesImob = "Lançamento de operações imobiliárias";
inline constexpr const char* cPagamentosImob = "Pagamento de operações imobiliárias";
inline constexpr const char* cCustoIncorrido = "Lançamento de custo incorrido - F205";
inline constexpr const char* cCustoOrcado = "Lançamento de custo orçado - F210";
inline constexpr const char* cAnulacaoSN = "Anulação de saídas do simples nacional";
}  // namespace nodo

class TUtilImportacao_Padrao_YK_Treeview : public TUtilImportacao_Padrao_Treeview {
  KVT_CLASS(TUtilImportacao_Padrao_YK_Treeview, TUtilImportacao_Padrao_Treeview)

public:
  explicit TUtilImportacao_Padrao_YK_Treeview(TComponent* prOwner);
  ~TUtilImportacao_Padrao_YK_Treeview() override;

  // Document numbers of the partner notes found inconsistent, and the client file being confirmed.
  std::vector<std::string> FListaInconsistentesParceiros;
  std::string wArquivoArqClientes;

  // Voided numbers, then the framework's run, all in one transaction.
  bool ExecutaImportacao() override;

  // Client numbering of the nozzles of a node (numbers local to a tank and pump).
  void GetChaveServidorBico(TDAOFactory* prDAO);
  // Client numbering of the product lines' order inside their item line (no import keys).
  void GetChaveServidorLancamentoProduto(TDAOFactory* prDAO);
  // A run whose product lines are confirmed in several reviews of this object, one after the other
  // and in one transaction: each side's next order per item is read once, in the first review, and
  // the following reviews go on from the orders the earlier ones gave (the stored lines they wrote
  // are not asked again).
  void SetOrdensProdutoDaExecucao(bool prValor) {
    FOrdensProdutoDaExecucao = prValor;
    for (auto& o : FOrdensProduto) o.reset();
  }
  // The unattended confirmations record only the inconsistencies from prInicio on (those of the
  // earlier reviews of the run were recorded by them); 0 records every one.
  void SetInicioConfirmacao(size_t prInicio) { FInicioConfirmacao = prInicio; }
  // Payment orders of real-estate operations, one request per run of rows of an operation (its link
  // rows of postings numbered alike).
  void GetChaveServidorPagamentoImob(TDAOFactory* prDAO);
  // Rows of payments or posting links staged under an operation's provisional key (prCampo) take
  // the key prOperacoes got for it in this review.
  static void ReChaveiaOperacaoImob(TDAOFactory* prAlvo, const char* prCampo, TDAOFactory& prOperacoes);
  // The on-line accounting of items and entries after keys (the short form of the NF-e run).
  static void SetOnLineAposChaveServidorCP(std::vector<TDAOFactory*>& prLista, TComponent* prOwner);
  // Voided note numbers: the stored entries named by the rows of "Lançamentos inutilizados" take
  // document situation 5, in the run's transaction and only for the run's company; a locked
  // period refuses the run.
  void AtualizaLancamentosInutilizados();
  // Simples Nacional debit rows take the inconsistency of the exit items they annul (2 when the
  // item was not imported in the run).
  void AtualizaLancamentosSimplesNacional();
  // Marks the current row of prDAO and of each child and on-line object that has the column with
  // BDINCONSISTENTE = prValor.
  static void SetDAOBDInconsistente(TDAOFactory* prDAO, int prValor);
  // The marked copy of the client file (partner integration), when partner notes were inconsistent.
  void pSetaInconsistenciasNibo();
  // The client-file confirmation leaves the copy to be written once the run's transaction is
  // committed: a run that fails afterwards marks no note processed.
  bool GetCopiaMarcadaPendente() const { return FCopiaMarcadaPendente; }
  // Unattended confirmations: every inconsistency of the run becomes a row of the client-file
  // integration (TINTEGRACAO_ARQ_CLIENTE_INCONS, under its file row) or of the scheduler
  // (PZN_EMP_TCONF_TORVANEA, the run row marked 2), all in one transaction; a failed statement
  // raises. An item whose file row is not found is listed in GetInconsistenciasSemArquivo.
  void confirmaNotasIntegracaoArquivosClientes() override;
  void ConfirmarNotasTrovo() override;
  // Hands the confirmation to the facade (TImportacaoPadraoYK only).
  void ConfirmarNotasPulvo() override;
  const std::vector<std::string>& GetInconsistenciasSemArquivo() const { return FInconsistenciasSemArquivo; }
  // A key value as an SQL literal of prCampo's type (null, quoted text, integer, number, date).
  static void valorCampoParaWhere(TTextoSQL& prSQL, const TField& prCampo, const Variant& prValor);
  // The leading key columns that exist in prDAO's dataset.
  static int nrCamposRegistroMestre(const TListaPK& prListaPK, TDAOFactory* prDAO);
  // Movement code of a node by its class (-1 when the class has none).
  static int CodigoMovimento(const TDAOFactory* prDAO);

  // prCaminho's folder + "Inconsistencias/" + its file name (the folder created when missing).
  static std::string AlterarCaminhoParaInconsistencias(const std::string& prCaminho);

  // One reference column of a re-keying family and its flag column.
  struct TReferencia {
    const char* Campo;
    const char* Flag;
  };
  // The common pattern: each row of prAlvo whose flag is 1 takes, in each reference column, the
  // key its staged value became in prFonte's import-key list, when above 0 (flag reset to 0 with
  // prZeraFlag). Nothing without target or source.
  static void ReChaveia(TDAOFactory* prAlvo, TDAOFactory* prFonte, const std::vector<TReferencia>& prRefs,
                        bool prZeraFlag);

protected:
  // The new exits staged in the exits node's session (those that replace no stored exit) take keys
  // of the server, per company, and every staged table of the exits' tree follows them. Every
  // variant calls it in its key step, before the review writes the session.
  void ChaveiaSessaoSaidas();
  // The run's links of service entries to the staged exits of prEmp follow them to their new keys.
  void ChaveiaVinculosServicoSaidas(TDAOFactory* prSaidas, int prEmp, int prPrimeira);
  // The company's plan of inconsistency actions applied to every node.
  void SetDaoInconsistencia() override;
  void GetAposInconsistencia() override;
  void GetChaveServidor() override;
  void GetAposChaveServidor() override;
  void SetOnLineAposChaveServidor() override;
  void ProcessosClassesFilhasAposImportacao() override;
  // The delete statements of the exits' staged children copied by their own managers, once all
  // nodes are written (a failure undoes the confirmation); the staged copies of stored exits the
  // review never writes leave their sessions.
  void AposComitDao() override;
  bool DeveImportarRegistroAtual(TDAOFactory* prDAO) override;
  void ClearListaDAO() override;

  // Re-keying families (15.120).
  void SetAposChaveServidorLancamento(TDAOFactory* prDAO);
  void SetAposChaveServidorEquipamentoSatCFe(TDAOFactory* prDAO);
  void SetAposChaveServidorReducaoZ(TDAOFactory* prDAO);
  void SetAposChaveServidorLancamentoServico(TDAOFactory* prDAO);
  void SetAposChaveServidorPlanilhaSNDebito(TDAOFactory* prDAO);
  void SetAposChaveServidorLacre(TDAOFactory* prDAO);
  void SetAposChaveServidorMovComb(TDAOFactory* prDAO);
  void SetAposChaveServidorBico(TDAOFactory* prDAO);
  // Payroll-generated other documents: their link rows take the issued key of their row.
  void SetAposChaveServidorF100(TDAOFactory* prDAO);

  // The company of the run from the first node whose rows give one (FCodEmp when already set).
  void DefineEmpresa();
  // Keys of one node by its caption (false: the caption has no rule).
  bool ChaveNodo(TDAOFactory* prDAO);

  TTPARGERMGR* FParGer = nullptr;
  TOKA_BASE_TACOESINCONSMGR* FOKA_BASE_TACOESINCONSMGR = nullptr;

private:
  std::vector<std::string> FInconsistenciasSemArquivo;
  bool FCopiaMarcadaPendente = false;
  // The next product order per item ("company-key-order") of each side (incoming, outgoing), kept
  // across the reviews of one run.
  bool FOrdensProdutoDaExecucao = false;
  std::unique_ptr<std::map<std::string, int>> FOrdensProduto[2];
  size_t FInicioConfirmacao = 0;
  // Staged voided rows applied in this run (company, key), dropped from their node once committed.
  std::vector<TDAOFactory*> FNodosInutilizados;
};

// The host's confirmation without a screen (command line, scheduler): the handler of a review screen
// that confirms the data-access objects it is handed with a utility of class prClasseUtil (created
// by name; the objects may also hand the company code, as a whole number, the company edit and the
// inconsistency list). Each document left staged adds its line to prLinhas; a failed confirmation
// adds "Importação não confirmada: " and its reason, and raises again (nothing was stored). The
// documents each confirmation wrote are added to prDocumentos.
TManipuladorTela ManipuladorConfirmacaoSemTela(const std::string& prClasseUtil, std::vector<std::string>* prLinhas,
                                               int64_t* prDocumentos = nullptr);

// The documents a review wrote: the rows of its entries', exits', services' and other documents' nodes.
int64_t DocumentosGravados(const TUtilImportacao_Padrao_Treeview* prRevisao);

}  // namespace escrita
