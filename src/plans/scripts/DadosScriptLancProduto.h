#pragma once
// The builder of the product lines of stored entries (goods of entries and exits, A170 lines of
// services) for one matched plan row: one SQL expression per product-line column the row rewrites
// (empty: the column is not touched) and the run inputs.

#include <memory>
#include <string>
#include <vector>

#include "plans/scripts/DadosScriptPadrao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TDadosScriptLancProduto : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptLancProduto, TDadosScriptPadrao)

public:
  explicit TDadosScriptLancProduto(TComponent* prOwner);
  ~TDadosScriptLancProduto() override;

  // Starts a plan row: table and row key cleared, every action expression emptied (the plan
  // manager sets those of the row's ticked groups only, so none may stay from the previous row), the
  // zero flags false, a new filter object and a new, empty list of closing statements. The run
  // inputs (WHERE text, lists, managers, session) stay.
  void Inicializa();

  // ---- action expressions, one product-line column each
  TROCA_EXPRESSAO(CodCSTICMS)
  TROCA_EXPRESSAO(CodCSTIPI)
  TROCA_EXPRESSAO(CodCSTPIS)
  TROCA_EXPRESSAO(CodCSTCOF)
  TROCA_EXPRESSAO(AliqICMS)
  TROCA_EXPRESSAO(BCICMS)
  TROCA_EXPRESSAO(VlrICMS)
  TROCA_EXPRESSAO(REDBCICMS)  // a percentage
  TROCA_EXPRESSAO(AliqST)
  TROCA_EXPRESSAO(BCST)
  TROCA_EXPRESSAO(VlrST)
  TROCA_EXPRESSAO(VALNTRIBST)
  TROCA_EXPRESSAO(ICMSRETENT)
  TROCA_EXPRESSAO(BICMSCONC)
  TROCA_EXPRESSAO(ALIQICMSCONC)
  TROCA_EXPRESSAO(VLRICMSCONC)
  TROCA_EXPRESSAO(AliqFCPOP)
  TROCA_EXPRESSAO(BCFCPOP)
  TROCA_EXPRESSAO(VlrFCPOP)
  TROCA_EXPRESSAO(BCFCPRETIDO)
  TROCA_EXPRESSAO(ALIQFCPRETIDO)
  TROCA_EXPRESSAO(FCPRETIDO)
  TROCA_EXPRESSAO(AliqIPI)
  TROCA_EXPRESSAO(BCIPI)
  TROCA_EXPRESSAO(VlrIPI)
  TROCA_EXPRESSAO(AliqPIS)
  TROCA_EXPRESSAO(BCPIS)
  TROCA_EXPRESSAO(VlrPIS)
  TROCA_EXPRESSAO(AliqCofins)
  TROCA_EXPRESSAO(BCCofins)
  TROCA_EXPRESSAO(VlrCofins)
  TTextoSQL FPISCOFQTD;  // PIS/COFINS charged per quantity
  TROCA_EXPRESSAO(CodNatBC)
  TROCA_EXPRESSAO(CodNatRec)
  TROCA_EXPRESSAO(BCICMSSTRet)
  TROCA_EXPRESSAO(AliqICMSSTRet)
  TROCA_EXPRESSAO(VlrICMSSTRet)
  TROCA_EXPRESSAO(BCICMSEfetivo)
  TROCA_EXPRESSAO(AliqICMSEfetivo)
  TROCA_EXPRESSAO(VlrICMSEfetivo)
  TROCA_EXPRESSAO(BCICMSMonofasico)
  TROCA_EXPRESSAO(AliqICMSMonofasico)
  TROCA_EXPRESSAO(VlrICMSMonofasico)
  TROCA_EXPRESSAO(BaseISS)
  TROCA_EXPRESSAO(AliqISS)
  TROCA_EXPRESSAO(VlrISS)
  TROCA_EXPRESSAO(IsentasISS)
  TROCA_EXPRESSAO(OutrasISS)

  // ---- row state and run inputs
  TROCA_CAMPO(int, ChaveTroca)
  std::string FTableName;            // product table of the entry kind
  TROCA_EXPRESSAO(CodNatNova)        // the row's new nature
  TROCA_EXPRESSAO(AliqICMSNovaPro)   // the rate the lines carry after the value pass
  bool FZerarVlrProd = false;        // zero the product-line amounts
  TROCA_CAMPO(bool, ZerarIMPSP)      // zero the substitute amounts of the withheld-tax rows
  bool FAplicouChave = false;        // the last call produced a product-line statement
  std::unique_ptr<TStringList> FUpdateFinal;  // owned: statements closing the item-line ones
  int FPrimeiroIndex = 0;            // where the first item-line reset went; 0: none yet
  int Sessao = 0;                    // import session of the plan run
  TROCA_EXPRESSAO(WhereSql)
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)       // handed
  TROCA_CAMPO(TStringList*, ListaSqlTroca)                  // handed
  TROCA_CAMPO(TStringListSQL*, SLSql_BeforePreContab)       // handed
  TROCA_CAMPO(TDAOFactory*, DAOEmpresaSQL)                  // handed: the company row
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)             // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)                // handed
  TROCA_CAMPO(TNCMMGR*, DAONCM)                             // handed

  // ---- statements of a plan row (appended to FListaSqlTroca; nothing runs here)
  // The product-line MERGE of the row: the value pass (prCadastro false: every expression but the
  // tax-situation codes, after the Funrural and withheld-tax statements, followed by the item-line
  // recomputation and the several-rates rows) or the code pass (the four tax-situation codes).
  void SetScriptLancProduto(bool prCadastro);
  // With FZerarIMPSP: the substitute and substituted amounts of the withheld-tax rows of the items
  // the row reaches set to 0.
  void SetScriptAtualizaValoresImpostosSubs();
  // The Funrural rows of the entries the row reaches (goods only): payroll check, update, removal of
  // empty rows, the rows still missing, and the same rows for the import session's copy (to the
  // before-pre-accounting list).
  void SetScriptAtualizaValoresFunrural();
  // The item lines recomputed from their product lines: items whose lines carry one ICMS rate (or
  // one besides 0), items whose lines carry several non-zero rates, and service items.
  void SetScriptAtualizaValoresNotaSemVariasAliqICMS();
  void SetScriptAtualizaValoresNotaComVariasAliqICMS();
  void SetScriptAtualizaValoresNotaSer();
  // The several-rates rows of the items the row reaches, removed and built again from the lines.
  void SetScriptDeleteVariasAliquotasICMS();
  void SetScriptInsertVariasAliquotasICMS();

  // ---- item-line sums over the product lines of the item aliased itens
  std::string GetSqlBaseICMSItem() const;
  std::string GetSqlValorICMSItem() const;
  std::string GetSqlAliqICMSItem() const;  // first non-zero rate, 0 when every line is at 0
  std::string GetSqlBaseSTItem() const;
  std::string GetSqlAliqSTItem() const;
  std::string GetSqlValorSTItem() const;
  std::string GetSqlValorFCPOPItem() const;
  std::string GetSqlBaseIPIItem() const;  // "0 " for a company without IPI
  std::string GetSqlValorIPItem() const;
  std::string GetSqlValorPISItem(bool prSer) const;
  std::string GetSqlValorCofinsItem(bool prSer) const;
  std::string GetSqlVlrNaoRetidoSTItem() const { return "0"; }
  std::string GetSqlVlrRetidoSTItem() const { return "0"; }
  // The item's accounting value not in its ICMS base, from its product lines passing prFiltro's
  // product-line part (and prWhere); without such lines prApelido.prCampo, or 0 without a field.
  std::string GetSqlICMSIsentasOutras(const std::string& prApelido, const TFiltro* prFiltro,
                                      const std::string& prCampo, const std::string& prWhere) const;
  // The SET expressions of the item's ICMS exempt and other amounts by the row's posting action;
  // also places the work-table insert, the reset and the closing adjustment of those amounts.
  void SetCamposIsentasOutrasICMS(std::string& prSqlIsentasICMS, std::string& prSqlOutrasICMS);
  // The SET expressions of the item's IPI exempt and other amounts (0 for a company without IPI).
  void SetCamposIsentasOutrasIPI(std::string& prSqlIsentasIPI, std::string& prSqlOutrasIPI) const;

private:
  // Values the builder writes into a statement: typed numbers, never text read from outside.
  static std::string SqlInteiro(int64_t prValor);
  static std::string SqlDecimal(Currency prValor);
  std::string FMergeProduto;  // the product-line MERGE the current call appended (empty: none)
  // Tables of the entry kind.
  struct TTabelas {
    std::string Produtos, Itens, Cabecalho;
  };
  TTabelas Tabelas() const;
  bool Servico() const { return FTipoLan == tltServicos; }
  int Empresa() const;
  // The screen's selection over the header alias lan ("where" as "and", "lanfil." as "lan.").
  std::string WhereConvertido() const;
  // The header conditions of the plan row over alias lan (the activity condition only with
  // prAtividade), each line prefixed as a continuation of a WHERE.
  std::string CondicoesCabecalho(bool prAtividade) const;
  // The line conditions of the plan row over the product-line alias prApelido; with prAposValores,
  // as the lines stand after the value pass (the rate filter looks for the new rate).
  std::string CondicoesLinha(const std::string& prApelido, bool prAposValores = false) const;
  // Whether the row or the screen filters by nature (the nature code or the row's nature list).
  bool FiltraCFOP() const;
  std::string CondicaoCFOP(const std::string& prApelidoItem) const;
  // The row's participant filter over the header alias prApelido (empty without one).
  std::string CondicaoParticipante(const std::string& prApelido) const;
  // The join to the participants chosen on the filter screen, when the run has them.
  std::string JuncaoParticipantesTela(const std::string& prApelido) const;
  // Whether the screen's selection names the item's nature (its item join is then needed).
  bool WhereNomeiaCODNAT() const;
  bool TemAtividade() const;
  int AcaoLancarICMS() const;
  // The row's ICMS base reduction for the item (-1: left alone).
  Currency ValorBC() const;
  // The rate the several-rates rows look for (empty: no rate test).
  std::string AlvoAliquota() const;
  // Appends the statement held in FSLSql to FListaSqlTroca.
  void AdicionaScript();
  // The items of the selected entries the row reaches (company, key, item order), for the
  // several-rates rows.
  std::string ItensVariasAliquotas() const;
  // The goods item MERGE up to its SET lines, its SET lines, and both appended.
  std::string MergeItens(bool prVariasAliq);
  std::vector<std::string> LinhasSetItens(bool prVariasAliq);
  void AdicionaMergeItens(bool prVariasAliq);
  // Whether the row's actions change what the item lines sum from their product lines.
  bool RecalculaItens() const;
  // The Funrural statements: their WHERE and their inserts.
  std::string WhereFunrural(bool prVinculoFolha, bool prSoVazias, const std::string& prChave) const;
  std::string InsertFunrural(bool prCopiaSessao) const;
};

}  // namespace escrita
