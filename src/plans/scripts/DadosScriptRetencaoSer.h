#pragma once
// The builder of the withholding and deduction rows of stored entries (withheld PIS, COFINS, CSLL,
// IRRF, ISS and INSS, their codes and natures of income, and the installments' withheld shares)
// for one matched plan row. The callers write most inputs straight into the fields.

#include <string>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TDadosScriptRetencaoSer : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptRetencaoSer, TDadosScriptPadrao)

public:
  // With its own filter object; FPrimeiroIndex 0.
  explicit TDadosScriptRetencaoSer(TComponent* prOwner);

  // Starts a plan row: table cleared, row key 0. The withholding fields keep their values (the
  // callers write them for every row); prInsert changes nothing this builder writes.
  void Inicializa(bool prInsert);

  void SetCNO(const std::string& prValor) { FCNO = prValor; }
  void SetINDICADORAOBRA(const std::string& prValor) { FINDICADORAOBRA = prValor; }
  void SetTIPOSERV(const std::string& prValor) { FTIPOSERV = prValor; }
  void SetDAONCM(TNCMMGR* prValor) { FDAONCM = prValor; }

  // True when one of the four natures of income is set.
  bool PossuiCodNat() const;

  std::string FTableName;
  int FChaveTroca = 0;
  int FPrimeiroIndex = 0;  // where the zeroing updates go in the statement list; 0 until fixed

  TParametroFiltroTroca* FParametroTroca = nullptr;  // handed
  TTextoSQL FWhereSql;
  TStringList* FListaSqlTroca = nullptr;             // handed
  TCADPRO_VINCMGR* FDAOProdutos = nullptr;           // handed
  TNaturezaOperacaoMGR* FDAONatOpe = nullptr;        // handed
  TNCMMGR* FDAONCM = nullptr;                        // handed
  TTextoSQL FIndFrete;
  TTextoSQL FCodNatF;

  // Withheld values of one item (alias item) or product line (alias mov).
  TTextoSQL FVALORPISRET, FVALORCOFRET, FVALORCSLLRET, FVALORIRRFRET, FVALORISSRET;
  // Revenue codes.
  TTextoSQL FCODRECPIS, FCODRECCOFINS, FCODRECCSLL, FCODRECIRRF, FCODRECISS;
  // Natures of income.
  TTextoSQL FCODNATRENDPIS, FCODNATRENDCOFINS, FCODNATRENDCSLL, FCODNATRENDIRRF;
  // Retained INSS, its base, the base reduction and its revenue code.
  TTextoSQL FVALORINSSRET, FVALORBASEINSSRET, FVLRREDINSS, FCODRECINSS;
  std::string FINDICADORAOBRA;  // construction-work indicator
  std::string FCNO;             // construction registration number
  std::string FTIPOSERV;        // service type (order in table 6)
  TTextoSQL FTIPONATREC;        // nature of the withheld revenue
  TTextoSQL FCODIND_NAT_RET;    // nature-of-withholding indicator ("Null" in any case: not set)
  // Rates and bases of each withheld tax, kept for the callers.
  TTextoSQL FALIQPISRET, FBCPISRET, FALIQCOFRET, FBCCOFRET, FALIQCSLLRET, FBCCSLLRET;
  TTextoSQL FALIQIRRFRET, FBCIRRFRET, FALIQINSSRET, FBCINSSRET, FALIQISSRET, FBCISSRET;

  // Appends the statements of one call over the run's selected entries: their deduction rows
  // (prDeducao) or their withholding rows and installments, from the entries' item lines (or, with
  // prProduto, their product lines). The zeroing goes to FPrimeiroIndex of the list, ahead of every
  // sum appended after it. May ask whether the payments of paid installments may be deleted (the
  // answer is the plan manager's state: "&Não" appends nothing).
  void SetScriptRetSerAcao(TTipoLancTroca prTipoLan, bool prProduto, bool prDeducao);
  // "(select sum(prod.prCampo) ... ) prCampo" over the rows of prTabela of prPrefixo's entry (and item
  // order, with prOrdem).
  static std::string GetSqlValorRet(const std::string& prPrefixo, const std::string& prCampo, bool prOrdem,
                                    const std::string& prTabela);

private:
  // The tables of one kind of entry.
  struct TTabelasRet {
    std::string Cabecalho, Itens, Produtos, Parcelas, Pagamentos, Retencoes, Deducoes, LigaNotas, LigaContrib,
        DataLancamento;
    bool Servico = false;
  };
  static TTabelasRet TabelasRet(TTipoLancTroca prTipoLan);
  // " where" the company, the key range, the run's selection, the row's filter and the level.
  std::string GetWhereRetencao(const std::string& prApelido, const TTabelasRet& t, bool prProduto) const;
  // The current value plus (or, for the INSS base, only) the sum of prExpressao over the matched lines.
  std::string MontaSQLRet(const std::string& prColuna, const TTextoSQL& prExpressao, const TTabelasRet& t,
                          bool prProduto) const;
  // prNovo unless the entry's payroll guide was generated (then the column's current value).
  static std::string GetScriptGPSGerada(const std::string& prColuna, const std::string& prNovo, const TTabelasRet& t);
  // A nature of income valid at the entry's date, else the column's current value.
  static std::string NaturezaRendimento(const std::string& prColuna, const TTextoSQL& prCodigo, const TTabelasRet& t);
  // The paid-installment question (the deletion of the payments under prWhere appended when the
  // user agrees); false when the call must stop.
  bool ConfirmaParcelasPagas(const TTabelasRet& t, const std::string& prWhere);
  void AdicionaScript();
  int CodEmp() const;
  const TStringList* FListaPrimeiroIndex = nullptr;  // the list FPrimeiroIndex was fixed on
};

}  // namespace escrita
