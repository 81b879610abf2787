#pragma once
// The builder of the SPED register rows of stored entries (C100, D100, C500, D500, D400, the C195,
// D195 and C595 observations, the C197, D197 and C597 adjustments) for one matched plan row: the
// row's action expressions and the run inputs it works from.

#include <string>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TDadosScriptSped : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptSped, TDadosScriptPadrao)

public:
  explicit TDadosScriptSped(TComponent* prOwner);

  // Starts a plan row: table, row key and new rate cleared, a new filter object, and the PIS,
  // COFINS and ICMS expressions, codes, natures and freight indicators set to the insert defaults
  // (prInsert) or emptied. The C195/C197, D195/D197 and C595/C597 inputs, the WHERE text, the zero
  // flag and the references stay.
  void Inicializa(bool prInsert);

  std::string TableName;  // the table of the item-level update

  TROCA_EXPRESSAO(CodCSTPIS)
  TROCA_EXPRESSAO(VlrPIS)
  TROCA_EXPRESSAO(BasePIS)
  TROCA_EXPRESSAO(VlrCofins)
  TROCA_EXPRESSAO(BaseCofins)
  TROCA_EXPRESSAO(CodCSTCOF)
  TROCA_EXPRESSAO(IndFrete)  // D100 rows
  TROCA_EXPRESSAO(CodNatF)   // freight nature of incoming D100 rows
  TROCA_EXPRESSAO(CodNatRec)  // outgoing entries
  TROCA_EXPRESSAO(CodNatBC)   // incoming entries
  TROCA_EXPRESSAO(AliqPIS)
  TROCA_EXPRESSAO(AliqCofins)
  TROCA_CAMPO(int, ChaveTroca)
  TROCA_CAMPO(TStringList*, ListaSqlTroca)  // handed: the run's statement list
  TROCA_EXPRESSAO(WhereSql)                 // the screen's WHERE over alias lanfil
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)       // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)          // handed
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed; may be absent
  TROCA_EXPRESSAO(AliqICMSNovaSped)  // new product-line ICMS rate, when the row filters a rate
  TROCA_EXPRESSAO(ALIQICMSC197)
  TROCA_EXPRESSAO(BCICMSC197)
  TROCA_EXPRESSAO(CODOBSC195)
  TROCA_EXPRESSAO(VALORICMSC197)
  TROCA_EXPRESSAO(CODAJUC197)
  TROCA_EXPRESSAO(ALIQICMSD197)
  TROCA_EXPRESSAO(BCICMSD197)
  TROCA_EXPRESSAO(CODOBSD195)
  TROCA_EXPRESSAO(VALORICMSD197)
  TROCA_EXPRESSAO(CODAJUD197)
  // Zero freight, insurance, other expenses and rebate of the C100 rows; written by the caller.
  bool FZerarVlrC100 = false;
  TROCA_CAMPO(int, Chave)
  TROCA_CAMPO(TNCMMGR*, DAONCM)  // handed
  TROCA_EXPRESSAO(VlrICMS)
  TROCA_EXPRESSAO(BaseICMS)
  TROCA_EXPRESSAO(CodCSTICMS)
  TROCA_EXPRESSAO(AliqICMS)
  TROCA_EXPRESSAO(IndFreteC100)
  TROCA_CAMPO(bool, BENEFICIO)
  TROCA_CAMPO(bool, BENEFICIOD197)
  TROCA_EXPRESSAO(DESCCOMPLD197)
  TROCA_EXPRESSAO(DESCCOMPLC197)
  TROCA_EXPRESSAO(VlrICMSMONORETANT)
  TROCA_EXPRESSAO(VlrICMSMONO)
  TROCA_EXPRESSAO(VALORICMSC597)
  TROCA_EXPRESSAO(ALIQICMSC597)
  TROCA_EXPRESSAO(BCICMSC597)
  TROCA_EXPRESSAO(CODOBSC595)
  TROCA_EXPRESSAO(CODAJUC597)
  TROCA_CAMPO(bool, BENEFICIOC597)
  TROCA_EXPRESSAO(DESCCOMPLC597)

  // ==== model lists of the document families ====
  static constexpr const char* cModelosC100 = "1,4,55,65";
  static constexpr const char* cModelosCFe = "59";
  static constexpr const char* cModelosC500 = "6,28,29,66";
  static constexpr const char* cModelosD100 = "7,8,9,10,26,57,67,63";
  static constexpr const char* cModelosD500 = "21,22,62";
  static constexpr const char* cModelosD400 = "13,14,15,16";

  // The register tables of the entry kind (incoming when TipoLan is 1); C850 rows exist for exits
  // only.
  std::string GetTabelaC190() const;
  std::string GetTabelaC195() const;
  std::string GetTabelaC197() const;
  std::string GetTabelaD195() const;
  std::string GetTabelaD197() const;
  static std::string GetTabelaC850() { return "OKA_EMP_TC850SAI"; }
  // The sum of the entry's product-line PIS (tiPIS) or COFINS (tiCofins) over the entry of alias
  // prPrefixo; zero for any other tax.
  std::string GetSqlValorProd(TImpostoTroca prTipoImposto, const std::string& prPrefixo) const;
  // Whether the C595/C597 rows are wanted: the screen's box ticked, an observation code, exits for
  // the product level (prIsProduto) or entries for the item level, and a C597 action on the row.
  bool GeraC595C597(bool prIsProduto) const;

  // ---- complement rows: the register rows of table prTableNameSped the selected entries of the
  // models prModelo (a list of numbers, "1,4,55,65") still lack, one per entry.
  void SetInsertSpedAcaoItemLanc(const std::string& prTableNameSped, const std::string& prModelo);
  void SetInsertSpedAcaoMovProd(const std::string& prTableNameSped, const std::string& prModelo);

  // ---- observation rows: the rewrite of the selected entries' rows, then the row they lack.
  void SetInsertSpedAcaoMovC195(const std::string& prModelo);
  void SetInsertSpedAcaoMovD195(const std::string& prModelo);
  void SetInsertSpedAcaoMovC595Itens(const std::string& prModelo);
  void SetInsertSpedAcaoMovC595Prod(const std::string& prModelo);

  // ---- adjustment rows: the rows replaced (with their product links), the new rows, and the links
  // of the new rows without product to the product lines they sum.
  void SetInsertSpedAcaoMovC197(const std::string& prModelo);
  void SetInsertSpedAcaoMovC597Prod(const std::string& prModelo);
  void SetInsertSpedAcaoMovC597Itens(const std::string& prModelo);
  void SetInsertSpedAcaoMovD197(const std::string& prModelo);

  // ---- adjustment-row updates: base, rate, value (and description) of the selected entries' rows.
  void SetUpdateSpedAcaoMovC197(const std::string& prModelo);
  void SetUpdateSpedAcaoMovC597Prod(const std::string& prModelo);
  void SetUpdateSpedAcaoMovC597Itens(const std::string& prModelo);
  void SetUpdateSpedAcaoMovD197(const std::string& prModelo);

  // ---- dependent statements of the document update, each built apart from the shared buffer:
  // C190 rows of the selected items cleared and D197 amounts zeroed (only when the row zeroes the
  // C100 values), the row's ICMS spread over the C850 rows of exits by their operation value.
  void SetUpdateSpedAcaoMovC190();
  void SetUpdateSpedAcaoMovC590();
  void SetUpdateSpedAcaoMovD195();
  void SetUpdateSpedAcaoMovC850();

  // ---- document rows
  // The SPED statements of a row matched at product-line level: header totals and freight, the
  // header rows the entries lack, then the C195/C197 and C595/C597 rows with their updates.
  void SetScriptSpedAcaoMovProd();
  // The header update of table prTableNameSped (C100, D100 or the CF-e header) over the selected
  // entries of the models prModelo: PIS/COFINS totals from the product lines, freight indicator.
  void SetUpdateSpedAcaoMovProd(const std::string& prTableNameSped, const std::string& prModelo);
  // The document-row update of table prTableNameSped for a row matched at item level, its dependent
  // statements (C190, C850, D195/D197, C595/C597) first.
  void SetUpdateSpedAcaoItemLanc(const std::string& prTableNameSped, const std::string& prModelo);

private:
  struct TTabelasSped {
    std::string Cabecalho, Itens, Produtos, VarAliq, VincC197;
  };
  // How the existence test joins the item lines and filters them.
  struct TVarianteExistencia {
    bool ItensDentro = false;  // item lines joined inside the test
    bool Valores = false;      // accounting-value filter on those lines
    bool AliqVarAliq = false;  // the row's rate over the several-rates breakdown (complement insert)
  };
  TTabelasSped Tabelas() const;
  int Empresa() const;
  bool FiltraCFOP() const;
  bool FiltraProduto() const;
  std::string TextoWhere() const;
  // "select lan.bdcodemp, lan.bdchave from ( " + the inner selection + ") lan ".
  void AddSelecaoInterna(const std::string& prModelo, bool prChave);
  // Appends to w (" where " or " and " first) the row's species, series, participant, final-consumer
  // and model conditions over the filtered entries (alias lanfil).
  void JuntaCondicoesLanfil(std::string& w, const std::string& prModelo) const;
  void AddJuncaoItens(bool prCFOP);
  void AddJuncaoProdutos();
  // prItensFora: an item alias is already joined outside the test.
  void AddTesteExistencia(const std::string& prModelo, TVarianteExistencia prVariante, bool prItensFora);
  void AdicionaScript();
  // The source of a complement insert: the selected entries without a row in prTabela.
  void AddOrigemComplemento(const std::string& prTabela, const std::string& prModelo, bool prProduto);
  bool ManterC197() const;
  enum TAjusteSped { asC197, asC597Prod, asC597Itens, asD197 };
  void SetAjuste(TAjusteSped prTipo, const std::string& prModelo);
  void SetAtualizaAjuste(TAjusteSped prTipo, const std::string& prModelo);
  // The filtered-items existence test of the dependent statements, tied by prLigacao.
  std::string ExistenciaItensFiltrados(const std::string& prLigacao) const;
  void AdicionaProprio(const std::string& prTexto);
  // The existence test of the document updates (prItemLanc: the item-level variant).
  void AddExistenciaDocumento(const std::string& prModelo, bool prItemLanc);
  bool AplicaAcoes() const;
  // The filter object cleared and filled from the row for TableName.
  void RefazFiltro();
  // The two statements of an observation family.
  void SetObservacao(const std::string& prTabela, const TTextoSQL& prCodigo, int prCodigoLinha, bool prUpdate,
                     bool prCodigoSempre, bool prC595, bool prManter, const std::string& prModelo);
};

// The condition that adjustment row prApelidoC197 concerns a product line of table prTabelaMovProd
// (alias prApelidoProd) satisfying prCondicao: a row without product through its links to product
// lines, a row with a product through a line of that product in the same entry.
std::string GetCondicaoProdutoC197SQL(const std::string& prApelidoC197, const std::string& prApelidoProd,
                                      const std::string& prCondicao, const std::string& prTabelaMovProd);

}  // namespace escrita
