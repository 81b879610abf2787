#pragma once
// The builder of the fiscal item lines of stored entries (and of the document-register rows that
// stand for them) for one matched plan row: the row's action expressions, what each does to the
// values the on-line accounting posts, and the run inputs.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TDadosScriptLancProduto;
class TDadosScriptRetencaoSer;
class TDadosScriptSimplesNacional;
class TDadosScriptSped;
class TOKA_BASE_TPLANOACOESTROCA;
class TOKA_EMP_TMOVSTATUS_PADRAOMGR;
class TTipoIntImp;

class TDadosScriptItemLancamento : public TDadosScriptPadrao_DAOFactory {
  KVT_CLASS(TDadosScriptItemLancamento, TDadosScriptPadrao_DAOFactory)

public:
  using TDadosScriptPadrao_DAOFactory::TDadosScriptPadrao_DAOFactory;
  ~TDadosScriptItemLancamento() override;

  // The builder of the company and kind, owned by prOwner, with the status manager of the kind
  // (entries, services, else exits) and its filter object.
  static TDadosScriptItemLancamento* CreateMgr(TComponent* prOwner, int prCodEmp, TTipoLancTroca prTipoLan);

  // At creation: row key, SPED setting, company, flags and value actions zeroed, the ISS
  // expressions emptied and every handed reference forgotten.
  bool Inicializa() override;
  // Starts a plan row: table, nature, new rate and every value expression (ICMS, ST, ST not taxed,
  // ICMS withheld, concurrent ICMS, base reduction, FCP, IPI, PIS, COFINS, ISS) emptied, payment
  // condition 0, row key 0, zero flags false and the ICMS, ST, IPI, PIS and COFINS actions taoNenhum.
  void InicializaVariaveis();

  std::string FTableName;                                 // item table of the entry kind
  TROCA_CAMPO(TDAOFactory*, DAOEmpresaSQL)                // handed: the company row
  TROCA_CAMPO(int, ChaveTroca)
  TDadosScriptSimplesNacional* FDadosScriptSimplesNacional = nullptr;  // owned, created on need
  TROCA_EXPRESSAO(AliqST)
  TROCA_CAMPO(std::string, CodNat)  // the new nature, decimal digits
  TROCA_EXPRESSAO(VlrST)
  TROCA_EXPRESSAO(VALNTRIBST)
  TROCA_EXPRESSAO(ICMSRETENT)
  TROCA_EXPRESSAO(BICMSCONC)
  TROCA_EXPRESSAO(ALIQICMSCONC)
  TROCA_EXPRESSAO(VLRICMSCONC)
  TROCA_EXPRESSAO(BaseST)
  TROCA_EXPRESSAO(AliqICMS)
  TROCA_EXPRESSAO(VlrIPI)
  TROCA_EXPRESSAO(BaseIPI)
  TROCA_EXPRESSAO(CodCSTICMS)
  TROCA_EXPRESSAO(VlrICMS)
  TROCA_EXPRESSAO(BaseICMS)
  TROCA_EXPRESSAO(RedBaseICMS)
  TROCA_CAMPO(bool, AlterarSomenteNatureza)
  TROCA_CAMPO(TStringList*, ListaSqlTroca)             // handed
  TROCA_EXPRESSAO(WhereSql)
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed
  TROCA_CAMPO(int, CodConfICMSSped)                    // the company's BDCODCONFICMSSPED
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)        // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)           // handed
  TROCA_CAMPO(int, CodEmp)
  TROCA_CAMPO(TTipoIntImp*, TipoIntImp)                // handed
  TROCA_CAMPO(TOKA_EMP_TMOVSTATUS_PADRAOMGR*, Status)  // the status manager CreateMgr made (owned)
  TROCA_EXPRESSAO(VlrPIS)
  TROCA_EXPRESSAO(VlrCofins)
  TROCA_EXPRESSAO(VlrISS)
  TROCA_EXPRESSAO(AliqISS)
  TROCA_EXPRESSAO(BaseISS)
  TROCA_EXPRESSAO(IsentasISS)
  TROCA_EXPRESSAO(OutrasISS)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrPIS)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrCofins)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrISS)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrST)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVALNTRIBST)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoICMSRETENT)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrIPI)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrICMS)
  TAcaoTrocaOnline FAcaoVlrRETPIS = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETCOF = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETCSLL = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETIRRF = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETINSS = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETISS = taoNenhum;
  TROCA_EXPRESSAO(AliqICMSNovaItem)  // the rate the selected items carry when the statement runs
  bool FZerarVlrContab = false;      // zero the items' accounting value
  TROCA_CAMPO(TNCMMGR*, DAONCM)      // handed
  TROCA_CAMPO(bool, ZerarIMPSP)      // zero the SP substitute-tax amounts
  std::unique_ptr<TFiltro> FFiltro;  // owned
  TROCA_EXPRESSAO(VlrFCPOP)
  bool FAplicouChave = false;        // the last entry operation produced its statements
  std::string FCodnatrendIRRFser;    // written by the plan manager on the service path
  TROCA_CAMPO(int, CondPgto)         // new payment condition; 0: none
  bool FPossuiCCAuto = false;        // the company has an automatic cost-centre plan
  int Sessao = 0;                    // import session of the run (the Funrural session copy)

  // Replaces the filter object (the previous one is freed).
  void SetFiltro(std::unique_ptr<TFiltro> prValor) { FFiltro = std::move(prValor); }

  // ---- value actions
  // What an expression does to its value: kept when empty, zeroed when it is the text "0" (or, with
  // prZeroTipado, "cast(0 as numeric(15,2))"), written otherwise.
  static TAcaoTrocaOnline ClassificaAcao(const TTextoSQL& prExpressao, bool prZeroTipado = false);
  // Item-level rows: the builder's own ICMS, ST, ST-not-taxed, ICMS-withheld and IPI values; PIS and
  // COFINS from the SPED builder for goods (from the builder itself for services); the six withheld
  // values of prRetSer when given.
  void DefineAcoesTrocaOnlineAcaoItemLanc(TDadosScriptSped* prDadosScriptSped, TDadosScriptRetencaoSer* prRetSer);
  // Product-line rows: the product-line builder's ICMS, ST, IPI, PIS and COFINS values and the six
  // withheld values of prRetSer when given.
  void DefineAcoesTrocaOnlineAcaoMovProd(TDadosScriptLancProduto* prDadosScriptLancProduto,
                                         TDadosScriptRetencaoSer* prRetSer);

  // ---- statements of a row (appended to FListaSqlTroca; nothing runs here)
  // A row applied at item level: Funrural and SP substitute-tax rows, then, unless the row changes
  // nothing, the item lines (or the document-register rows that stand for them) with their
  // several-rates rows and CFOP-exchange status rows. Sets FAplicouChave when it wrote the items.
  void SetScriptItemLancamentoAcaoItemLanc(TDadosScriptRetencaoSer* prRetSer);
  // A row applied at product-line level: the item lines owning the rewritten product lines take
  // the new nature, the zeroed accounting value, PIS and COFINS from their lines and, on services,
  // the IRRF withheld over their own A170 lines.
  void SetScriptItemLancamentoAcaoMovProd(TDadosScriptRetencaoSer* prRetSer);
  // The DIFAL ("DIF") or anticipation ("ANT") rows of the matched entries, when the new nature does
  // not launch them. Nothing when no table applies.
  void ExcluirLancamentosAuxiliares(const std::string& prSufixoLan);
  // The company's rate-differential mode at reference prRef (YYYYMM): its latest parameter row on
  // or before prRef, 2 without one.
  int GetDifAliqEmpresa(int prCodEmp, int prRef);
  // Simples Nacional bases of the items a new nature reaches (entries and exits of a company enrolled in
  // Simples Nacional: federal classification 1 or 2): the old base rows of the matched items deleted and the new
  // nature's rows written by the Simples Nacional builder (created on first use, owned). On the
  // item path (prAcaoItemLanc) of a company with an ICMS register setting, per register family
  // (C500, D100, D500) filtered by the row's PIS/COFINS CST; otherwise over the row's model.
  // Must come before the item statements (the row's nature filter still reaches the items).
  void SetBasesSimplesNacional(bool prAcaoItemLanc);
  // The automatic cost-centre plan of the changed items (a new nature or payment condition, a company
  // with a plan): applied again to the item lines the row reaches (SetScriptPlanoCCAutoLinhas, ENT,
  // SAI or SER by the kind; nothing for Reducao Z). prOwner: the run, told the plan may be applied.
  void SetScriptLancaPlanoCCAutomatico(TComponent* prOwner);

  // The tax totals of the item lines of the entries the row selects, grouped by company, payment
  // condition (0 when the entry has none), nature and nature classification: goods (ICMS, ST, IPI,
  // PIS, COFINS; with prTableNameSped, a document-register table whose PIS/COFINS CST the row's
  // filters test) or services (PIS, COFINS). prModelo: a comma list of document models, or empty.
  // A single CFOP filter keeps only the natures of that CFOP's classification. Nothing runs here.
  std::string GetSQLNotasPgto(const std::string& prTableNameSped, const std::string& prModelo) const;
  std::string GetSQLNotasPgtoSer(const std::string& prTableNameSped, const std::string& prModelo) const;
  // Appends to the statement buffer (not cleared) the keys of the selected entries whose items carry
  // the new nature (else the nature of prSql's current row), restricted by the row's header
  // filters, participants, models prModelo, payment condition, the PIS/COFINS CST of register
  // prTableNameSped (when given) and its ICMS rate. Nothing without a statement buffer.
  void ComplementaSqlUpdateRateioOnline(TDAOFactory* prSql, const std::string& prTableNameSped,
                                        const std::string& prModelo);
  // The decimal text of prValor, or " NULL " for 0.
  static std::string GetIntNull(int prValor);

  // Register path: the item lines of the entries whose document-register rows of prTableNameSped
  // (C500, D100 or D500 family, with the kind's suffix) match, among models prModelos.
  void SetUpdateItem(const std::string& prTableNameSped, const std::vector<int>& prModelos);
  // Item path: everything but PIS/COFINS on items without product lines; prValidando leaves out the
  // ICMS base and value and the ISS lines. Nothing without a SET line.
  void SetUpdateItemSemCSTPISCOF(bool prValidando);
  // The assignments of SetUpdateItemSemCSTPISCOF (column, value), in order; prRegistro: those of
  // SetUpdateItem (the register path).
  std::vector<std::pair<std::string, std::string>> ListaSetSemCSTPISCOF(bool prValidando,
                                                                        bool prRegistro = false) const;
  // Whether the checking statement must run before the full one: a value of the full statement
  // reads a column the checking statement changes.
  bool PrecisaValidacao() const;
  // Item path when only PIS, COFINS or (services) ISS and the IRRF withheld change.
  void SetUpdateItemSemPISCOF(TDadosScriptRetencaoSer* prRetSer);
  // The CFOP-exchange status rows of the matched entries when the new nature's CFOP starts with
  // another digit than a filtered one.
  void SetStatusTrocaCFOP(const std::string& prTableNameSped, const std::vector<int>& prModelos);
  // The several-rates rows of the items the item statements rewrite (items without product lines).
  void SetScriptDeleteVariasAliquotasICMS(const std::string& prTableNameSped, const std::vector<int>& prModelos);
  void SetScriptUpdateVariasAliquotasICMS(const std::string& prTableNameSped, const std::vector<int>& prModelos);
  // SP substitute and substituted amounts of the matched items zeroed, when FZerarIMPSP.
  void SetScriptAtualizaValoresImpostosSubs();
  // The Funrural rows of the matched entries (entries and exits).
  void SetScriptAtualizaValoresFunrural();

  // ---- value expressions of the SET lists
  // The ST column prCampoST takes prConteudoST only on items whose (new) nature is a substitution one.
  std::string GetSqlST(const std::string& prCampoST, const std::string& prConteudoST) const;
  std::string GetSqlValorPISItem() const;
  std::string GetSqlValorCofinsItem() const;
  // The SP substitute-tax part subtracted from exempt and other amounts (empty outside SP).
  std::string GetSqlImpRetSP() const;
  void SetCamposIsentasOutrasICMS(std::string& prSqlIsentasICMS, std::string& prSqlOutrasICMS) const;
  void SetCamposIsentasOutrasIPI(std::string& prSqlIsentasIPI, std::string& prSqlOutrasIPI) const;

private:
  TOKA_BASE_TPLANOACOESTROCA& Linha() const;
  int EmpresaSelecao() const;
  std::string EmpresaCampoTexto(const char* prCampo) const;
  int EmpresaCampoInteiro(const char* prCampo) const;
  bool EhServico() const;
  bool TemFiltroCFOP() const;
  std::string CondicaoCFOP(const std::string& prApelido) const;
  std::string CondicaoParticipante(const std::string& prApelido) const;
  // The run's extra WHERE text with its item aliases written prItens ("item." or "itens.").
  std::string TextoWhere(const char* prItens) const;
  // The header conditions of the row over prApelido (lanfil or lan), each appended to prTexto.
  void CondicoesCabecalho(std::string& prTexto, const std::string& prApelido, const std::vector<int>* prModelos,
                          bool prModeloDaLinha) const;
  // The rate text of the statements (the new rate when set and prNova, else the row's filter).
  std::string TaxaFiltro(bool prNova) const;
  // The row's conditions on a line (alias item): company, key range, PIS/COFINS presence, accounting
  // value (prFiltraValor), CFOP, ICMS CST or municipal activity, rate.
  std::string CondicoesItem(bool prFiltraValor) const;
  // CondicoesItem and the line's entry among the selected ones with the row's header conditions.
  std::string CondicaoItens(bool prFiltraValor) const;
  // The matched lines of the row (alias item) meeting prCondicao (" and "-joined, may be empty)
  // take the assignments prSet.
  void AtualizaItensDaLinha(const std::vector<std::string>& prSet, const std::string& prCondicao);
  // The same for the matched lines without product lines, at the row's rate; a rate filter then
  // follows the new rate.
  void AtualizaItensSemProdutos(const std::vector<std::string>& prSet);
  // The rate condition on the lines (alias item): the new rate once a statement of the row wrote it,
  // else the row's rate filter; none for services.
  std::string CondicaoTaxa() const;
  // The matched lines recorded once per row (RegistraItensDaLinha) and the conditions on them: the
  // line of alias prApelido, or the entry of alias prApelido (its key in prColunaChave).
  void RegistraItensDaLinha();
  std::string ItemDaLinha(const std::string& prApelido) const;
  std::string LancamentoDaLinha(const std::string& prApelido, const std::string& prColunaChave) const;
  // Lines (alias item) of entries of models prModelos whose register rows of prTableNameSped pass
  // the row's PIS/COFINS CST filters (each part only when given), " and "-prefixed.
  std::string RestricaoRegistro(const std::string& prTableNameSped, const std::vector<int>& prModelos) const;
  // The items the item path rewrites (matched lines without product lines), among models
  // prModelos and, with a register table, the row's PIS/COFINS CST filters on it.
  std::string ItensReescritos(const std::string& prTableNameSped, const std::vector<int>& prModelos) const;
  // The Funrural condition over alias rural (its entry key in prColunaChave): entries with lines the
  // row matched; prZerados: only rows that hold nothing; prAgora: evaluated while building (the
  // row's filters, the matched lines not being recorded yet).
  std::string CondicaoFunrural(const std::string& prColunaChave, bool prZerados, bool prAgora = false) const;
  std::string NotasPgto(bool prServico, const std::string& prTableNameSped, const std::string& prModelo) const;
  std::string TabelaItens() const;
  std::string TabelaVarAliq() const;
  std::string TabelaProdutos() const;
  std::string TabelaCabecalho() const;
  void Adiciona(const std::string& prSQL);
  std::string FSufixo;              // ENT, SAI or SER
  bool FItensRegistrados = false;   // the current row's matched lines are recorded
  mutable std::string FChaveNaturezasFiltro;  // plan.row.CFOP of FNaturezasFiltro
  mutable std::string FNaturezasFiltro;       // the natures of the row's CFOP filter, as a list
};

}  // namespace escrita
