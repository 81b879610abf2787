#pragma once
// Item lines of incoming goods entries (OKA_EMP_TMOVENTITENS), dataset "tbMovimentoEntradaItens".

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemEntradaOnline.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TTOL_OKA_EMP_TMOVENT_SERMGR;
class TOKA_EMP_TMOVCCPADRAO_YKMGR;
enum TTipoOperacaoCC : int;

class TLancamentoItemEntrada : public TLancamentoItemEntSaiMGR {
  KVT_CLASS(TLancamentoItemEntrada, TLancamentoItemEntSaiMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntSaiMGR)

  KVT_COLUNA_STRING(TIPOLANENT)
  KVT_COLUNA_CURRENCY(ICMSRETENT)
  KVT_COLUNA_INTEGER(TIPORETENT)
  KVT_COLUNA_VARIANT(DIFALIQENT)
  KVT_COLUNA_VARIANT(PERDIFALIQ)
  KVT_COLUNA_CURRENCY(VALNTRIBST)

  bool Inicializa() override;

  // Kept members of the incoming line (reset by Inicializa).
  std::string FTIPOLANENT;
  Currency FICMSRETENT;
  int FTIPORETENT = 0;
  Currency FVALNTRIBST;
  int FDIFALIQENT = 1;
};

class TLancamentoItemEntradaMGR : public TLancamentoItemEntrada {
  KVT_CLASS(TLancamentoItemEntradaMGR, TLancamentoItemEntrada)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntrada)
  ~TLancamentoItemEntradaMGR() override;

  // Table OKA_EMP_TMOVENTITENS, dataset "tbMovimentoEntradaItens"; tpIntegracao with prIntegracao
  // (opened on the import structure, which adds the calculated BDPODECFOP), else tpTable. Its child:
  // the product lines (TOKA_EMP_TMOVPROENTMGR) with the same flags.
  static TLancamentoItemEntradaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // The goods/service link rows of incoming entries (not owned).
  void SetTOL_OKA_EMP_TMOVENT_SERMGR(TTOL_OKA_EMP_TMOVENT_SERMGR* prMgr) { FTOL_OKA_EMP_TMOVENT_SERMGR = prMgr; }
  TTOL_OKA_EMP_TMOVENT_SERMGR* GetTOL_OKA_EMP_TMOVENT_SERMGR() const { return FTOL_OKA_EMP_TMOVENT_SERMGR; }

  // With a link manager and a value that is not Null, the link rows of (company, entry key) take
  // BDINCONSISTENTE = value; nothing otherwise.
  void SetInconsistenciaTOL_OKA_EMP_TMOVENT_SER(int prEmpresa, int prChave, const Variant& prValor);

  bool Inicializa() override;

  // ---- Incoming item manager ----
  // Opens the consultation of an entry's items, or of the items a typed condition selects.
  void GetConsultaItensEntrada(int prEmpresa, int prChave);
  void GetConsultaItensEntrada(const TTextoSQL& prCondicao);
  // The column list, table and joins of the consultation (after "select").
  static std::string GetSqlEntradaItensCampos();
  // The next item order of an incoming entry, from the application server.
  static int GetOrdemItemLancamentoEntrada(int prEmpresa, int prChave, int prOrdem);
  // The statements removing the entry's posting links.
  std::vector<std::string> GetSQLDeletaTolOnline(int prEmpresa, int prChave);
  int GetTipoLanc() override { return 1; }
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Lançamento de entrada"; }
  // The goods check, the Simples Nacional check, then the item's postings validated (discount and
  // withholdings with the first item of the entry, again with the second only after order 1 and
  // outside posting by CFOP).
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // Whether the participant is an individual (by its document's digits), then the on-line pass.
  bool OnLine() override;
  // True when the link to a service entry made from the same document has a row of the item's
  // company and key.
  bool IsLancamentoServicoIntegrado();

  // ---- Postings of an item ----
  // The postings of one item (the manager itself, or a stored item the on-line pass reloaded). When
  // the accounting service refuses the posting company (the item's partnership company, else its
  // own) at the posting date, only the payroll step runs and, outside a validation, the GIA-SP
  // occurrences; otherwise the pass's preparation, the goods step, the payroll step and the
  // occurrences, then, for a note that is not cancelled, every posting PlanoLancamentosItemEntrada
  // decides, on the accounts of its formula or kind (a posting without accounts writes nothing).
  void GetInsertsOnline(TDAOFactory* prItem, bool prContabilizaDesconto_Ret, bool prDifalLancado) override;
  // The postings of the item in a re-accounting: the manager's own row (from the re-accounting
  // query, which carries the header's values) posts the families chosen, with its own withholding,
  // deduction and rural-producer aggregates, never for the partnership company; nothing for a
  // cancelled note. The entry's discount and withholdings go with it when prContabilizaDesconto_Ret
  // (the first item of its entry); the anticipation, FCP-ST, ICMS CONC, FCP, IVA-MVA and presumed
  // credit are not re-accounted. Outside a validation, the GIA-SP occurrences follow.
  void GetInsertsOnlineRecontabilizacao(bool prContabilizaDesconto_Ret, const TTipoRecontabiliza& prEscolhas,
                                        bool prDifalLancado);
  using TLancamentoItemEntrada::GetInsertsOnlineRecontabilizacao;
  // The values of the item's postings (the accounts of the discount list are looked up here: the
  // discount goes with the item only when its list has a credit account).
  TDadosLancamentoItemEntrada DadosLancamento(TDAOFactory* prItem, bool prContabilizaDesconto_Ret,
                                              bool prDifalLancado);

  // ---- Cost centres of the postings ----
  // The cost-centre lines of the entry's items (created by CreateMgr outside imports; handed
  // otherwise).
  void SetOKA_EMP_TMOVCCENT(TOKA_EMP_TMOVCCPADRAO_YKMGR* prCC);
  TOKA_EMP_TMOVCCPADRAO_YKMGR* GetOKA_EMP_TMOVCCENT() const { return FCentroCusto; }
  // The base's posting, then its cost-centre split: a withholding, tax or discount is split only
  // when the company's cost-centre plan says so (taxes on the opposite side of their lines); the
  // sender and destination DIFAL, the presumed credit's reversal and the anticipation never are.
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor, TDateTime prData,
                    const std::string& prTabelaVinculo, TDAOFactory* prItem, int prTipoHistorico,
                    bool prPorSCP) override;
  // Splits the posting just written over the item's cost-centre lines (outside a validation and
  // outside imports).
  void SetDadosCC(TDAOFactory* prItem, Currency prValor, bool prPorSCP, TDC prDC, TTipoOperacaoCC prOperacao);
  // A tax of an item whose apportionment has cost-centre rows: split over those rows
  // (SetDadosCCRatItem) on the debit side while the rate differential is posted, on the credit
  // side for every other tax. Nothing while validating, without the company's cost-centre
  // configuration or when it does not split taxes.
  void SetDadosCCRat(TDAOFactory* prItem, Currency prValor, bool prPorSCP);
  // Preload of the accounts of the entry's natures and of the kind's own formulas ("ENT"...), only with the nature edit bound.
  void pCarregaContasOnLine(const std::vector<std::string>& prClassificacoes) override;

  // ICMS anticipation of the item: the company's anticipation kind 0 takes the Parana rows (BDVLRANT),
  // any other the anticipation rows (BDIMPRECOLHER); over the rows held, or the stored rows.
  Currency GetValorAntecipacao(TDAOFactory* prItem, int prOrdem, bool prDoBanco);
  bool GetPodeContabilizarAntecipacao(TDAOFactory* prItem);
  void SetOKA_EMP_TMOVENTANTIMPMGR(TDAOFactory* prDao) { FAntecipacao = Liga(prDao); }
  void SetAntecipacaoPR(TDAOFactory* prDao) { FAntecipacaoPR = Liga(prDao); }
  TDAOFactory* GetOKA_EMP_TMOVENTANTIMPMGR() const { return FAntecipacao; }
  TDAOFactory* GetAntecipacaoPR() const { return FAntecipacaoPR; }

  // The staged GIA-SP occurrences of an import and their trace rows (created by CreateMgr in
  // import mode; handed, or owned when CreateMgr made them).
  void SetOKA_EMP_TMOVOCO_GIASPDAO(TDAOFactory* prDao) { FOKA_EMP_TMOVOCO_GIASPDAO = Liga(prDao); }
  void SetTOL_OKA_EMP_TMOVENTOCO_GIASPDAO(TDAOFactory* prDao) { FTOL_OKA_EMP_TMOVENTOCO_GIASPDAO = Liga(prDao); }
  TDAOFactory* GetOKA_EMP_TMOVOCO_GIASPDAO() const { return FOKA_EMP_TMOVOCO_GIASPDAO; }
  TDAOFactory* GetTOL_OKA_EMP_TMOVENTOCO_GIASPDAO() const { return FTOL_OKA_EMP_TMOVENTOCO_GIASPDAO; }

  // An import line flagged inconsistent: after the inherited step, its staged GIA-SP occurrences
  // and their trace rows are removed.
  bool ExcluiLancOnLineInconsistente() override;

  // Which differential rows give the item's GIA-SP occurrences: 1 the standard rows, 0 the Parana
  // rows, -1 none (a company outside Sao Paulo, a cancelled note, another kind, or in a
  // re-accounting an item that is not the entry's last).
  int GetTipoOcorrenciaGIASP(TDAOFactory* prItem);

protected:
  // The goods step: outside a validation, the E115 adjustments.
  virtual void PassoMercadorias(TDAOFactory* prItem) {
    if (!GetValidarLancamento()) LancaAjusteSpedE115(prItem);
  }
  // Decides the rows (GetTipoOcorrenciaGIASP) and hands them to GravaOcorrenciasGIASP.
  virtual void LancaOcorrenciaGIASP(TDAOFactory* prItem);
  // Writes the debit (GIA type 1, list code 7) and credit (type 3, code 54) occurrences of the rows:
  // an import stages them on its occurrence managers (nothing without them); otherwise the removal
  // of the item's earlier occurrences and the new ones go to the accounting run's statements.
  virtual void GravaOcorrenciasGIASP(TDAOFactory* prItem, TDAOFactory* prLinhas);
  virtual bool PodeContabilizar(int prEmpresa);
  // The down payment of the entry (its first installment of order 0): the installments' payment
  // manager receives the item's nature, the document number and the accounts of "ENTPARENT"; on save
  // (outside a validation) also the item, installment and payment orders 1, the participant and the
  // movement kinds; in a re-accounting neither the participant nor the kinds.
  void EntradaParcela(TDAOFactory* prItem, bool prRecontabilizacao);
  // An entry in installments (condition 1 with installment rows on the header's "TMovParEntMGR"):
  // the withholdings the company accounts on a cash basis (income tax by its regime for taken
  // documents, PIS/COFINS/CSLL by theirs) go with the payments, not with the item.
  void RetencoesPorRegime(TRetencao& prRetencoes, TDAOFactory* prCabecalho, int prCondPgto);
  // Whether the company's DIME configuration (BDCODCONFDIMESC of the company data) has the presumed
  // credit; the query is kept and read again for another configuration or outside imports. False
  // without a configuration or where the DIME configurations are not installed.
  bool CreditoPresumidoDIME(TDAOFactory* prItem);
  // Writes the postings of a plan, on the accounts of each formula or kind (a posting without
  // accounts writes nothing; the presumed credit only when its list and the ICMS list both have a
  // debit account, its credit account being the ICMS debit account).
  void PostaLancamentos(const std::vector<TLancamentoOnlineItemEntrada>& prPlano, TDAOFactory* prItem,
                        bool prRecontabilizacao);
  // Whether the item's nature allows PIS and COFINS postings under the return rule (1 yes, 0 no,
  // -1 unknown): the natures flagged as returns, loaded once outside the incoming screen.
  int NaturezaDevolucao(int prCodNat);

public:

  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TDAOFactory* FAntecipacao = nullptr;
  TDAOFactory* FAntecipacaoPR = nullptr;
  TOKA_EMP_TMOVCCPADRAO_YKMGR* FCentroCusto = nullptr;
  TDAOFactory* FConfDime = nullptr;
  // The accounts of the down payment, lent to the payment manager.
  std::optional<TConf_Online_Lista> FContasEntradaParcela;  // owned (child component), created at the first need
  std::string FSQLConfDime;
  TDAOFactory* FOKA_EMP_TMOVOCO_GIASPDAO = nullptr;
  TDAOFactory* FTOL_OKA_EMP_TMOVENTOCO_GIASPDAO = nullptr;
  TTOL_OKA_EMP_TMOVENT_SERMGR* FTOL_OKA_EMP_TMOVENT_SERMGR = nullptr;
  // Natures flagged as returns (BDDEVOL), loaded at the first need.
  std::unique_ptr<std::set<int>> FCFOPDevolucao;
};

}  // namespace escrita
