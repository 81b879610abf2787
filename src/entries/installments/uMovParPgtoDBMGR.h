#pragma once
// Settlements of installments: the settlement row (TMovParPgto), the state of the settlement
// manager (TMovParPgtoMGR) that its processes work on, and the binding of other documents
// (TMovParPgtoDemDocMGR, OKA_EMP_TMOVF100PARPGTO). What the entry managers use today: the setters
// that prepare the accounting of a down payment.

#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/RegistrosParcelamento.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TConf_Online_Lista;

// What a settlement run does.
enum TTipoMovimentoPagamento : int {
  tmpNenhum,                    // 0
  tmpEntradaParcela,            // 1
  tmpBaixaParcela,              // 2
  tmpImportacaoEntradaParcela,  // 3
  tmpImportacaoBaixaParcela     // 4
};

// Settlement kinds (BDCODTIPOBAIXA holds column codes, which are not these ordinals).
enum TTipoBaixaParcela : int {
  tbpNenhum,                 // 0
  tbpPagamento_Recebimento,  // 1
  tbpMulta,                  // 2
  tbpJuros,                  // 3
  tbpDesconto,               // 4
  tbpOutros,                 // 5
  tbpCustasCartorio,         // 6
  tbpPercas                  // 7
};

// The settlement kind of a BDCODTIPOBAIXA column code (0 reads as 1: payment; unknown codes give
// tbpNenhum) and the column code of a kind (tbpNenhum gives 0).
TTipoBaixaParcela TipoBaixaDoCodigo(int prCodigo);
int CodigoDoTipoBaixa(TTipoBaixaParcela prTipo);

// The tables of the entry kind of a settlement: by movement kind (1; 5; 3, 9, 13; 17, 18, 20), and
// for any other kind by the settlement manager's class (an unknown class: other documents).
struct TTabelasBaixa {
  std::string Parcela;     // installment table
  std::string Pagamento;   // settlement table
  std::string Lancamento;  // entry table (empty for plain other documents)
  std::string Itens;       // item table (none for other documents)
  std::string Vinculo;     // settlement link table
};
TTabelasBaixa GetTabelasBaixa(TTipoMovimento prTipo, std::string_view prClasse);

// Movement code BDTIPOMOV of the work tables: 0 incoming, 1 outgoing, 2 service issued, 3 service
// received, 4 other document (acquisition), 5 other document (revenue); and its movement kind (an
// unknown code gives tmTodos).
TTipoMovimento TipoMovimentoDoTipoMov(int prTipoMov);
// The code of a row: movement kind of its table (tmEntradas, tmSaidas, a service kind, tmDemDoc...)
// with the entry's BDTIPLAN (services: 0 issued) and BDIND_OPER (other documents: 1 acquisition).
int GetTipoMovBaixa(TTipoMovimento prTipo, int prTipLan, int prIndOper);
// Payables are codes 0, 3 and 4; receivables 1, 2 and 5.
bool TipoMovEhPagamento(int prTipoMov);

class TMovParPgto : public TDAOFactory {
  KVT_CLASS(TMovParPgto, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMAGRUP)
  KVT_COLUNA_INTEGER(ORDEMPAR)
  KVT_COLUNA_INTEGER(CODPGTOPAR)
  KVT_COLUNA_CURRENCY(VALORPGTOPAR)
  KVT_COLUNA_NOMES(CURRENCY, GetValorPisLp, SetValorPisLp, "BDVALORPISLP")
  KVT_COLUNA_NOMES(CURRENCY, GetValorCofinsLp, SetValorCofinsLp, "BDVALORCOFINSLP")
  KVT_COLUNA_CURRENCY(VALORRETPIS)
  KVT_COLUNA_CURRENCY(VALORRETCOFINS)
  KVT_COLUNA_CURRENCY(VALORRETCSLL)
  KVT_COLUNA_CURRENCY(VALORRETIRRF)
  KVT_COLUNA_CURRENCY(VALORRETISSQN)
  KVT_COLUNA_CURRENCY(VALORRETINSS)
  KVT_COLUNA_CURRENCY(VALORVARCAMBIAL)
  KVT_COLUNA_DATA(DATAPGTOPAR)
  KVT_COLUNA_INTEGER(CHAVECONFONLINE)
  KVT_COLUNA_INTEGER(CODPLANOONLINE)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODTIPOBAIXA)
  // Nullable codes: Null stays Null in the column.
  KVT_COLUNA_VARIANT(CODATIVSIMPNAC)
  KVT_COLUNA_VARIANT(CODBASESN)
  KVT_COLUNA_VARIANT(CODIMPOSTO)
  KVT_COLUNA_VARIANT(CODTIPOIMPOSTO)
};

class TMovParPgtoMGR : public TMovParPgto {
  KVT_CLASS(TMovParPgtoMGR, TMovParPgto)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgto)

  bool Inicializa() override;
  // Caption of the kind in messages.
  virtual std::string GetNomeProcesso();

  // ---- queries on the settlements of the manager's kind (movement kind, else class) -----------
  // The tables of the manager's kind.
  TTabelasBaixa GetTabelas() { return GetTabelasBaixa(FTIPOMOVIMENTO_MGR, ClassName()); }
  // Opens the settlements of one installment on the manager, in settlement order.
  void SelectConsultaBaixaParcelas(int prCodEmp, int prChave, int prOrdemPar);
  std::string GetSqlTotalPagoParcela(int prCodEmp, int prChave, int prOrdemPar);
  // Amount paid or received of an installment (settlement kind 1 only; 0 when none).
  Currency GetTotalPagoParcela(int prCodEmp, int prChave, int prOrdemPar);
  // Existing settlements of a company (Null: every company) under the program's condition.
  std::string GetSqlProvPgtoExistentes(const Variant& prCodEmp, const TTextoSQL& prWhere);
  virtual void SetDAOProvPgtoExistentes(const Variant& prCodEmp, const TTextoSQL& prWhere);
  TMovParPgtoMGR* GetDAOProvPgtoExistentes() const { return FDAOProvPgtoExistentes.get(); }
  // Presumed-profit PIS and COFINS that fall due with a payment of prValor: the entry's PIS and
  // COFINS in the proportion of the value to its installments' total (zeros when that total is 0).
  std::unique_ptr<TPisCofinsLP> GetValorPisCofinsLp(int prCodEmp, int prChave, Currency prValor);
  bool GetParcelaTemBaixa(int prCodEmp, int prChave, int prOrdemPar);
  // Fills TMP_TBAIXAPARC from the keys of a screen tree: eight parts separated by points (company,
  // movement code, -, -, key, installment order, entry sub-kind, -), each used part an integer;
  // other keys are skipped and a repeated one is written once. A database failure raises.
  void SetDadosTMP_TBAIXAPARC(const std::vector<std::string>& prListaNodos);
  // The installment bases a settlement run may settle, as one parenthesised select: one row per
  // installment of the entries in TMP_TBAIXAPARC and per nature (and Simples Nacional base) of its
  // entry, BDNUMBASES counting the bases of the entry. Tables by the movement kind (1, 5, 9, 13;
  // any other: other documents). Company: prCodEmp when 1 or more, else CODEMP_MGR when set; without
  // either there is no company condition. prEditCodEmp is not used.
  std::string GetTableJoinParcelamento(int prCodEmp, int prEditCodEmp);
  // A collective run settles payables (IsPagamento) or receivables (IsRecebimento) of several kinds.
  void SetIsPagamento(bool prValor) { FIsPagamento = prValor; }
  bool GetIsPagamento() const { return FIsPagamento; }
  void SetIsRecebimento(bool prValor) { FIsRecebimento = prValor; }
  bool GetIsRecebimento() const { return FIsRecebimento; }

  // ---- state of the settlement being prepared (plain setters: they store the value only) -------
  void SetNrDoc(const Variant& prValor) { FNrDoc = prValor; }
  const Variant& GetNrDoc() const { return FNrDoc; }
  // The account configuration list of the postings (lent by the caller, never freed here).
  void SetContas(TConf_Online_Lista* prContas) { FContas = prContas; }
  TConf_Online_Lista* GetContas() const { return FContas; }
  void SetChave(int prValor) { FChave = prValor; }
  int GetChave() const { return FChave; }
  void SetOrdemPar(int prValor) { FOrdemPar = prValor; }
  int GetOrdemPar() const { return FOrdemPar; }
  void SetOrdemPgto(int prValor) { FOrdemPgto = prValor; }
  int GetOrdemPgto() const { return FOrdemPgto; }
  void SetCODEMP_MGR(const Variant& prValor) { FCODEMP_MGR = prValor; }
  const Variant& GetCODEMP_MGR() const { return FCODEMP_MGR; }
  void SetCHAVE_MGR(const Variant& prValor) { FCHAVE_MGR = prValor; }
  const Variant& GetCHAVE_MGR() const { return FCHAVE_MGR; }
  void SetCODTER_MGR(int prValor) { FCODTER_MGR = prValor; }
  int GetCODTER_MGR() const { return FCODTER_MGR; }
  void SetNUMDOCINI_MGR(const std::string& prValor) { FNUMDOCINI_MGR = prValor; }
  const std::string& GetNUMDOCINI_MGR() const { return FNUMDOCINI_MGR; }
  void SetTIPOMOVIMENTO_MGR(TTipoMovimento prValor) { FTIPOMOVIMENTO_MGR = prValor; }
  TTipoMovimento GetTIPOMOVIMENTO_MGR() const { return FTIPOMOVIMENTO_MGR; }
  void SetTIPOMOVIMENTOPAGAMENTO_MGR(TTipoMovimentoPagamento prValor) { FTIPOMOVIMENTOPAGAMENTO_MGR = prValor; }
  TTipoMovimentoPagamento GetTIPOMOVIMENTOPAGAMENTO_MGR() const { return FTIPOMOVIMENTOPAGAMENTO_MGR; }

protected:
  Variant FCODEMP_MGR;
  std::string FNUMDOCINI_MGR = "0";
  Variant FCHAVE_MGR;
  int FCODTER_MGR = 0;
  TTipoMovimento FTIPOMOVIMENTO_MGR = tmTodos;
  TTipoMovimentoPagamento FTIPOMOVIMENTOPAGAMENTO_MGR = tmpNenhum;
  TConf_Online_Lista* FContas = nullptr;
  int FChave = 0;
  int FOrdemPar = 0;
  int FOrdemPgto = 0;
  Variant FNrDoc = Variant("0");
  bool FIsPagamento = false;
  bool FIsRecebimento = false;
  // Owned; made without an owner, so that it is never taken as a detail of this manager's rows.
  std::unique_ptr<TMovParPgtoMGR> FDAOProvPgtoExistentes;
};

class TMovParPgtoDemDocMGR : public TMovParPgtoMGR {
  KVT_CLASS(TMovParPgtoDemDocMGR, TMovParPgtoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoMGR)

  // OKA_EMP_TMOVF100PARPGTO, data module by prCad: tpMemory numbering "bdCODPGTOPAR" with prMemory
  // (dataset "tbOKA_EMP_TMOVF100PARPGTO"); else tpIntegracao with the same order field and the
  // empty import structure; else tpTable. Lock process "frLancamentoDemaisDocumentos".
  static TMovParPgtoDemDocMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                        bool prIntegracao = false);

  std::string GetNomeProcesso() override;  // "Pagamento de demais documentos"

  // Other-document data of the settlement.
  void SetIND_OPER(int prValor) { FIND_OPER = prValor; }
  void SetCODTIPODOC(int prValor) { FCODTIPODOC = prValor; }
  void SetNAOCONTABILIZA(bool prValor) { FNAOCONTABILIZA = prValor; }
  bool Inicializa() override;

protected:
  int FIND_OPER = 0;
  int FCODTIPODOC = 0;
  bool FNAOCONTABILIZA = false;
};

// Settlements of incoming, outgoing and service entries (server kind codes 0, 1 and 2; other
// documents 3). Their settlement processes are built on TMovParPgtoMGR.
class TMovParPgtoEntMGR : public TMovParPgtoMGR {
  KVT_CLASS(TMovParPgtoEntMGR, TMovParPgtoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoMGR)
  static constexpr int cCodigoServidor = 0;
  // OKA_EMP_TMOVENTPARPGTO, data module by prCad, "bdCODPGTOPAR" numbering in memory or import mode,
  // lock process "frLancamentoEntrada".
  static TMovParPgtoEntMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false, bool prIntegracao = false);
  std::string GetNomeProcesso() override;  // "Pagamento de entrada"
};

class TMovParPgtoSaiMGR : public TMovParPgtoMGR {
  KVT_CLASS(TMovParPgtoSaiMGR, TMovParPgtoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoMGR)
  static constexpr int cCodigoServidor = 1;
  static TMovParPgtoSaiMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false, bool prIntegracao = false);
  std::string GetNomeProcesso() override;  // "Pagamento de saída"
};

class TMovParPgtoSerMGR : public TMovParPgtoMGR {
  KVT_CLASS(TMovParPgtoSerMGR, TMovParPgtoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoMGR)
  static constexpr int cCodigoServidor = 2;
  static TMovParPgtoSerMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false, bool prIntegracao = false);
  std::string GetNomeProcesso() override;  // "Pagamento de serviço"
  // Writes the settlement of one installment for a caller outside the settlement screen. The
  // settlement with its postings is not available here yet: it raises Exception.
  virtual void GerarPagamentoBaixa(const TDadosBaixaParcelamento& prDados);
};

}  // namespace escrita
