#pragma once
// The products-posted report: what was posted line by line in the incoming and outgoing entries,
// the Redução Z readings and the service entries of the companies and period of the report
// settings (a TSQLRelConfValores the manager owns; the host hands its controls to it). Model 1 lists
// one row per product line (per fiscal line of a document without products) with its taxes; model
// 2 sets each fiscal line beside the sums of its product lines; the unified model gives the
// PIS/COFINS totals per company, movement and product. Each statement is returned as text or opened
// in the manager's own dataset; nothing is written.

#include <string>
#include <vector>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TSQLRelConfValores;

class TSQLProdLancadosMGR : public TSQLMGR {
  KVT_CLASS(TSQLProdLancadosMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  ~TSQLProdLancadosMGR() override;

  // The manager on "dmKVTConsulta" ("TBSQL", "TSQL") with its settings object.
  static TSQLProdLancadosMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  TSQLRelConfValores* GetDadosRelatorio() const { return FDadosRelatorio; }
  // Takes prValor (freed with the manager); the previous settings object is freed.
  void SetDadosRelatorio(TSQLRelConfValores* prValor);
  // The document situations listed (BDCODSITNF): of the notes and the ECF documents, and of the
  // service entries; empty: every situation.
  void SetSituacaoNota(std::vector<int> prCodigos) { FSitNota = std::move(prCodigos); }
  void SetSituacaoNotaSer(std::vector<int> prCodigos) { FSitNotaSer = std::move(prCodigos); }
  bool GetConsuFinal() const { return FConsuFinal; }
  void SetConsuFinal(bool prValor) { FConsuFinal = prValor; }
  bool GetMatrizFilial() const { return FMatrizFilial; }
  void SetMatrizFilial(bool prValor) { FMatrizFilial = prValor; }
  const std::string& GetExportaPorSCP() const { return FExportaPorSCP; }
  void SetExportaPorSCP(const std::string& prValor) { FExportaPorSCP = prValor; }
  const std::string& GetCodPlaPadrao() const { return FCodPlaPadrao; }
  void SetCodPlaPadrao(const std::string& prValor) { FCodPlaPadrao = prValor; }

  // ---- Model 1: the item listing ----
  // The screen form (47 columns, the bare union) or the export form (162 columns: the third party's
  // registry data, the codes, the benefit, tax-reform and selective-tax columns, in a fixed order;
  // 165 with MatrizFilial, each head office followed by its branches).
  std::string GetSQLMod1(bool prExportacao);
  void SetSQLMod1(bool prExportacao);
  // The rows model 1 gives, of every company (prVarEmp 0) or of company prVarEmp.
  int GetQuantidadeProdutosSQLMod1(bool prExportacao, int prVarEmp);

  // ---- Model 3: the accounting listing (screen columns) ----
  // The document, its product value (item, freight, expenses, insurance, IPI and ST less discount
  // and abatement) and its taxes, over the sources of model 1: 18 screen columns, or the 49 of the
  // export (the account of the document's accounting entry, its cost centre, the third party and
  // whether a person or a company, in a fixed order).
  std::string GetSQLMod3(bool prExportacao);
  void SetSQLMod3(bool prExportacao);
  int GetQuantidadeProdutosSQLMod3(bool prExportacao, int prVarEmp);

  // ---- Model 2: fiscal lines against their product sums ----
  // The note total is the sum of the note columns named (of NotaColunasMod2), the product total the
  // sum of the product sums named (of ProdutoColunasMod2); with both given only the lines whose two
  // totals differ are listed. A name outside the menus raises Exception.
  static const std::vector<std::string>& NotaColunasMod2();
  static const std::vector<std::string>& ProdutoColunasMod2();
  std::string GetSQLMod2(const std::vector<std::string>& prCamposNota, const std::vector<std::string>& prCamposPro);
  void SetSQLMod2(const std::vector<std::string>& prCamposNota, const std::vector<std::string>& prCamposPro);

  // ---- Unified model: PIS/COFINS totals per product ----
  // Captions of the grouping columns and of the totals ("ALÍQUOTA PIS", "VALOR PIS"...), compared
  // without regard to case; prCodProd 0: every product.
  std::string GetSQLModeloUnificado(const std::vector<std::string>& prParamUnificado,
                                    const std::vector<std::string>& prTotaisUnificado, int prCodProd);

  // ---- Text builders ----
  static std::string GetDescMovimento(const std::string& prMovimento);
  static std::string GetDescMOVENTRADA() { return GetDescMovimento("Entrada"); }
  static std::string GetDescMOVSAIDA() { return GetDescMovimento("Saída"); }
  static std::string GetDescMOVREDUCAOZ() { return GetDescMovimento("Saída/Redução Z"); }
  static std::string GetDescMOVSERVICO(int prTipLan);
  // "and (aux.BDTIPLAN = 0)" for issued services only, "... = 1)" for received only, else empty.
  std::string GetTipoLancamento() const;
  // The transport documents' freight and tolls summed per company and note (their D130 data),
  // joined as prAlias to the header alias prCab.
  std::string GetJoinD130(const std::string& prCab, const std::string& prAlias) const;

private:
  std::string WhereEmpresa() const;
  std::string CondSituacao(const std::vector<int>& prCodigos, const std::string& prAlias) const;
  void SetSQLMod1Entrada(const std::string& prWhereEmp);
  void SetSQLMod1Saida(const std::string& prWhereEmp);
  void SetSQLMod1Nota(bool prSaida, const std::string& prWhereEmp);
  void SetSQLMod1ReducaoZ(const std::string& prWhereEmp);
  void SetSQLMod1Servico(const std::string& prWhereEmp);
  void SetSQLMod2Entrada(const std::string& prWhereEmp);
  void SetSQLMod2Saida(const std::string& prWhereEmp);
  void SetSQLMod2ReducaoZ(const std::string& prWhereEmp);
  void SetSQLMod2Servico(const std::string& prWhereEmp);
  void Uniao();

  TSQLRelConfValores* FDadosRelatorio = nullptr;
  std::vector<int> FSitNota;
  std::vector<int> FSitNotaSer;
  TStringListSQL* FListaSQL = nullptr;
  bool FConsuFinal = false;
  std::string FExportaPorSCP;
  std::string FCodPlaPadrao;
  bool FMatrizFilial = false;
  int FModeloUniao = 1;  // the model whose union is being built (1 or 3)
  bool FExportacao = false;  // the union is of the export form
};

}  // namespace escrita
