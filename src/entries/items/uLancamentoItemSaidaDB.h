#pragma once
// Item lines of exits (OKA_EMP_TMOVSAIITENS), dataset "tbMovimentoSaidaItens".

#include <string>
#include <vector>

#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemSaidaOnline.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TTOL_OKA_EMP_TMOVSAI_SERMGR;
class TOKA_EMP_TMOVCCPADRAO_YKMGR;

class TLancamentoItemSaida : public TLancamentoItemEntSaiMGR {
  KVT_CLASS(TLancamentoItemSaida, TLancamentoItemEntSaiMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntSaiMGR)

  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_CURRENCY(ICMSFRETESAI)
  KVT_COLUNA_CURRENCY(ACRECFINSAI)
  KVT_COLUNA_STRING(REGEXPSAI)
  KVT_COLUNA_CURRENCY(STTRANSPORTE)
};

class TLancamentoItemSaidaMGR : public TLancamentoItemSaida {
  KVT_CLASS(TLancamentoItemSaidaMGR, TLancamentoItemSaida)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemSaida)
  ~TLancamentoItemSaidaMGR() override;

  // Table OKA_EMP_TMOVSAIITENS ("TMP_OKA_EMP_TMOVSAIITENS_TEMP" with prHugeFileForTpIntegracao, in
  // packets of 5000), dataset "tbMovimentoSaidaItens"; tpIntegracao with prIntegracao (outside
  // bulk mode opened on the import structure, which adds BDPODECFOP), else tpTable. Its child: the
  // product lines (TOKA_EMP_TMOVPROSAIMGR) with the same flags.
  static TLancamentoItemSaidaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                            bool prHugeFileForTpIntegracao = false);
  // The import structure (no row), over the session table with prSessao: an importer that writes
  // the items of a bulk session through the item writers opens its manager on it.
  static std::string GetSQLImportacao(bool prSessao);

  // The goods/service link rows of exits (not owned).
  void SetTOL_OKA_EMP_TMOVSAI_SERMGR(TTOL_OKA_EMP_TMOVSAI_SERMGR* prMgr) { FTOL_OKA_EMP_TMOVSAI_SERMGR = prMgr; }
  TTOL_OKA_EMP_TMOVSAI_SERMGR* GetTOL_OKA_EMP_TMOVSAI_SERMGR() const { return FTOL_OKA_EMP_TMOVSAI_SERMGR; }

  // True when the link manager has a row of the exit's company (BDCODEMP) and key (BDCHAVESAI);
  // false otherwise or without a link manager. The exit is the current row of the item manager's
  // parent header, or else the current item line.
  bool IsLancamentoServicoIntegrado();

  bool Inicializa() override;

  // ---- Exit item manager ----
  void GetConsultaItensSaida(int prEmpresa, int prChave);
  void GetConsultaItensSaida(const TTextoSQL& prCondicao);
  static std::string GetSqlSaidaItensCampos();
  static int GetOrdemItemLancamentoSaida(int prEmpresa, int prChave, int prOrdem);
  std::vector<std::string> GetSQLDeletaTolOnline(int prEmpresa, int prChave);
  int GetTipoLanc() const { return 0; }
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Lançamento de saída"; }
  // Staged rows are copied by the commit of the exits session (its table registry).
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  // The inherited step; for an auto-increment link the staged row of the session takes the value's
  // digits.
  void SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                           TTipoLigacaoHugeFile prTipo) override;
  // The goods check, the Simples Nacional check (not for an exit linked to a service entry), then
  // the item's postings validated, discount and withholdings with the first item of each exit.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool OnLine() override;
  // ---- Postings of an item ----
  // The postings of one item (the manager itself, or a stored item the on-line pass reloaded): the
  // goods step (E115 adjustments outside a validation); when the accounting service refuses the
  // posting company (the item's partnership company, else its own) at the posting date, only the
  // payroll step; otherwise the payroll step (outside a validation) and, for a note that is not
  // cancelled, every posting PlanoLancamentosItemSaida decides, then the Funrural of the rural
  // producer with its commercialization record for the payroll product.
  void GetInsertsOnline(TDAOFactory* prItem, bool prContabilizaDesconto_Ret, bool prDifalLancado) override;
  // The values of the item's postings (the discount goes with the item only when its list has a
  // debit account; the Funrural stays out of the withholdings when the "SAIFUNRURALPJ" accounts
  // exist).
  TDadosLancamentoItemSaida DadosLancamento(TDAOFactory* prItem, bool prContabilizaDesconto_Ret, bool prDifalLancado);
  // Queues on prContab the rural producer's commercialization record of the exit (prCabecalho) for
  // the payroll product: the removal of the exit's link, then, when the record applies, the record
  // and its link under the payroll key the exit already links to (a new key only for an exit
  // without one), so that a second save rewrites the same record. Nothing for a company registered
  // by CNPJ, nor twice for one exit in one save.
  void pLancaProdRuralFolha(TDAOFactory* prProdRural, TDAOFactory* prCabecalho, TContabilizacaoMGR* prContab);
  // The base's posting, then its routing to the item's cost centres by the history kind: the
  // destination-state values and the Funrural never; the others through SetDadosCC.
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor, TDateTime prData,
                    const std::string& prTabelaVinculo, TDAOFactory* prItem, int prTipoHistorico,
                    bool prPorSCP) override;
  // Cost-centre operation of a posting: what the company's cost-centre configuration must allow.
  enum TOperacaoCC { tocNenhum, tocImposto, tocRetencao, tocDesconto };
  // The operation of a history kind (withholdings, taxes, discount, or none).
  static TOperacaoCC OperacaoCC(int prTipoHistorico);
  // Splits the posting just made over the item's cost-centre lines: taxes, withholdings and
  // discounts only when the company's cost-centre configuration splits them; nothing while
  // validating or without cost-centre lines. In an import the rows are staged with the postings.
  void SetDadosCC(TDAOFactory* prItem, Currency prValor, bool prPorSCP, TDC prDC, TOperacaoCC prOperacao);
  // A tax of an item whose apportionment has cost-centre rows: split over those rows on the debit
  // side (SetDadosCCRatItem). Nothing while validating, without the company's cost-centre
  // configuration or when it does not split taxes.
  void SetDadosCCRat(TDAOFactory* prItem, Currency prValor, bool prPorSCP);
  // Preload of the accounts of the entry's natures and of the kind's own formulas ("SAI"...), only with the nature edit bound.
  void pCarregaContasOnLine(const std::vector<std::string>& prClassificacoes) override;
  // Re-accounting of the manager's current row (a row of the re-accounting query): the chosen
  // postings again, the value, discount and withholdings without the partnership company and with
  // the re-accounting lists, the destination-state values of the row's own columns, no Funrural
  // and no payroll step; the down payment's data with the value. Afterwards the discount and the
  // withholdings are posted again for the next entry.
  void GetInsertsOnlineRecontabilizacao(bool prContabilizaDesconto_Ret, const TEscolhasRecontabilizacaoSaida& prEscolhas,
                                        bool prDifalLancado);
  using TLancamentoItemSaida::GetInsertsOnlineRecontabilizacao;
  // Down payment: when the exit's first installment (header aggregate "TMovParSaiMGR") is the down
  // payment (BDPARCELAPAR 0), its payment manager receives the item's nature, the document number
  // and the accounts of "SAIPARENT"; outside a validation also the keys, the participant, the
  // orders and the movement kinds of the down payment of an exit.
  void SetEntradaParcela(TDAOFactory* prItem, bool prCompleta = true);
  // The item's cost-centre lines (handed, not owned).
  void SetOKA_EMP_TMOVCCSAI(TOKA_EMP_TMOVCCPADRAO_YKMGR* prMgr) { FOKA_EMP_TMOVCCSAI = prMgr; }
  TOKA_EMP_TMOVCCPADRAO_YKMGR* GetOKA_EMP_TMOVCCSAI() const { return FOKA_EMP_TMOVCCSAI; }

  // Opens "TfrLancSTtransporte" for an exit that is not being browsed.
  bool ShowSTTransporte();
  void SetVLRICMS_UF_DESTLay(Currency prValor) { FVLRICMS_UF_DESTLay = prValor; }

protected:
  virtual bool PodeContabilizar(int prEmpresa);
  // Whether the discount goes with the item: only when its list (the re-accounting's with
  // prListaRecont) has a debit account.
  void DecideDesconto(TDadosLancamentoItemSaida& prDados, TDAOFactory* prItem, bool prListaRecont);
  // Under the Simples Nacional ICMS kind: whether the guide posts the ICMS and the differential.
  void GuiasSimplesNacional(TDadosLancamentoItemSaida& prDados);
  // An exit in installments (condition 1 with installment rows): the withholdings the company
  // accounts on a cash basis go with the payments, not with the item; income tax always so for a
  // participant that is a public body in the month of issue.
  void RetencoesPorRegime(TRetencao& prRetencoes, TDAOFactory* prCabecalho);

private:
  TOKA_EMP_TMOVCCPADRAO_YKMGR* FOKA_EMP_TMOVCCSAI = nullptr;
  TConf_Online_Lista FContasEntradaParcela;  // lent to the down payment's payment manager
  Currency FVLRICMS_UF_DESTLay;
  TTOL_OKA_EMP_TMOVSAI_SERMGR* FTOL_OKA_EMP_TMOVSAI_SERMGR = nullptr;
};

}  // namespace escrita
