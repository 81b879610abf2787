#pragma once
// The global replace of goods entries, incoming and outgoing: what only goods documents have (the
// document model with its filter, the issuer and final-consumer indicators, the internal-operation
// flag, the freight indicator of the NF-e and CT-e complements, the CST ICMS of items and of
// product lines). Complement rows an entry does not have yet are inserted empty first, so that the
// update that follows finds them.

#include <string>

#include "replace/uTrocaGlobalLancamentoEntSaiSerMGR.h"

namespace escrita {

class TTrocaGlobalLancamentoEntSaiMGR : public TTrocaGlobalLancamentoEntSaiSerMGR {
  KVT_CLASS(TTrocaGlobalLancamentoEntSaiMGR, TTrocaGlobalLancamentoEntSaiSerMGR)

public:
  using TTrocaGlobalLancamentoEntSaiSerMGR::TTrocaGlobalLancamentoEntSaiSerMGR;

  // A SQL-only manager of goods entries of the kind prTipo (1 incoming, 2 outgoing).
  static TTrocaGlobalLancamentoEntSaiMGR* CreateMgr(TComponent* prOwner, TTipoLancamentoYKTroca prTipo);

  // ---- settings added by this class ----
  // The document model (BDMODELO: "55", "1") and the model filter.
  TParTroca FModeloPar;
  std::string FMODELO;
  // The issuer indicator (0 own issue, 1 third party) and the final-consumer indicator (empty de:
  // headers without a value).
  TParTroca FEmitente, FConsuFinal;
  // The internal-operation flag ("TRUE"/"FALSE"; an empty de reads as "FALSE").
  TParTroca FOpInterna;
  // The freight indicator of the NF-e (C100) and of the CT-e (D100): the freight registry's order
  // (BDORDEMFRETE). An empty de changes only complements without an indicator.
  TParTroca FFreteNFe, FFreteCTe;
  // The account of the notes' complements (D100, D500, C500 and C300/C350; documents of their
  // models without one get it first, outgoing transport and communication documents only with
  // product lines) and of the product lines (account codes; an empty de stands for rows without an
  // account and chart). The account goes with the company's chart of accounts.
  TParTroca FContaD100, FContaProduto;
  // The freight nature of the D100 (the registry's BDCODNATF; an empty de: complements without one)
  // and the CST of PIS and COFINS of the notes, in their D100 and D500 (CST numbers; an empty de:
  // complements without one, which outgoing documents without product lines receive first; an
  // empty para clears).
  TParTroca FNaturezaFrete, FCSTPISD100, FCSTCOFINSD100;
  // The CST ICMS of the items and of the product lines, as the CST table shows them ("40", "00").
  TParTroca FCSTICMSItem, FCSTICMSProduto;
  // The CST IPI of the product lines, as the CST table shows them ("52", "50").
  TParTroca FCSTIPIProduto;
  // The physical movement of the product lines ("SIM" moves; any other text, or none, does not);
  // lines without the flag are not reached.
  TParTroca FMovFisico;
  // The fiscal-benefit code of the product lines (the code of its registry row; an empty de stands
  // for lines without one, an empty or 0 para clears it).
  TParTroca FBeneficioFiscal;
  // The credit-base nature of the notes (codes; an empty de stands for rows without one, an empty
  // para clears): of the transport complement (D100; incoming BDCODNATBC, outgoing BDCODNATREC) and,
  // for incoming entries, of the communication (D500) and utility (C500) complements; for outgoing
  // entries, of the product lines (BDCODNATREC).
  TParTroca FNaturezaBCNotas;

  std::string GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo, const std::string& prAlias,
                                       bool prIgnoraProdutos) override;
  // In an import batch the model filter is the row's model as well.
  bool GetCondicoesSQLCabecalhoDao(TDAOFactory& prMovimento, TDAOFactory* prItens) override;

  // Whether the model replacement stays inside one family of models.
  bool TrocaModeloValida() const;
  // The freight code of documents dated up to 30 June 2012 for the code of a later one.
  static std::string GetIndNatANT(const std::string& prCodigo);
  // The code of a CST ICMS number in its table; raises when unknown.
  int CodigoCSTICMS(const std::string& prNumero);
  // The code of a CST number prNumero in table prTabela (code column prCodigo, CST column prCST);
  // raises naming prNome when unknown.
  int CodigoCSTTabela(const char* prTabela, const char* prCodigo, const char* prCST, const char* prNome,
                      const std::string& prNumero);

  std::string GetTabelaMovimentoC100() const;
  std::string GetTabelaMovimentoD100() const;
  std::string GetTabelaMovimentoD500() const;
  std::string GetTabelaMovimentoC500() const;
  std::string GetTabelaMovimentoC300350() const;
  // The credit-base column of the D100 (incoming BDCODNATBC, outgoing BDCODNATREC).
  std::string CampoCodNaturezaBC() const;

protected:
  void BeforeExecute() override;
  void AddScriptUpdate() override;
  // Whether the company has a SPED ICMS/IPI configuration; without it the notice is added once and
  // the run stops.
  bool GetTemCodConfSpedICMS();

  // The anticipation or rate-differential rows of the items of the de nature go, unless the para
  // nature also generates them.
  void DeleteLancamentoAuxiliares(const std::string& prSufixo) override;
  // The company's rate-differential method for a reference month (0 double base, 1 single base,
  // -1 undetermined).
  int GetDifAliqEmpresa(int prReferencia);
  // The Simples Nacional bases of the items of the de nature go at the nature step; after the
  // items' update each such item gets one row of the para nature's configuration (the preponderant
  // one, or the only one) holding the sum of its earlier bases, or its accounting value; an item that
  // had several is left pending. A para nature that stays out of the Simples Nacional gets none.
  void DeleteSN(bool prATVM) override;
  void MontaScriptSN(bool prATVM) override;
  // Quadro 48 of Santa Catarina's DIME of the exits' items of the de nature, by the export codes of
  // the two natures: rows inserted for the items without one, reset, or deleted.
  void SetDadosAuxiliaresEstaduais() override;
  // The Simples Nacional table of the kind.
  std::string GetTabelaSN() const;
  // A block that runs prComando (which reads the entry's key as :k) once for each entry of the run's
  // filter (prTipoCampo as at this step) with an item of nature prDe: the filter is read once per
  // entry, not once per row of the table prComando changes.
  std::string PorLancamentoDaNatureza(const std::string& prDe, TTipoCampoAlterandoTroca prTipoCampo,
                                      const std::string& prComando);
  // The statements of this class's pairs (after the inherited ones); raises on a pair without a
  // value to write.
  virtual void ScriptMercadorias();
  // ---- import batch: the header (model, issuer) and its complement rows (C100 and D100, which
  // documents of their models get empty first, D500 and C300/C350, changed only where they exist),
  // the CST ICMS of the items, and the CST ICMS, CST IPI, account, physical movement and benefit of
  // the product lines; only values equal to de are replaced.
  void PreparaTrocaDao() override;
  void AplicaTrocaDao(TDAOFactory& prMovimento, TDAOFactory* prItens) override;
  void AlteraItens(TDAOFactory& prMovimento, TDAOFactory& prItens) override;
  void AlteraProdutos(TDAOFactory& prMovimento, TDAOFactory& prProdutos) override;
  // The code a pair's side stands for in a batch row (0 for none): the CST's code in its table, or
  // the digits typed.
  int CodigoCSTLote(bool prPIS, const std::string& prNumero);

  // The account statement of a complement or product-line table prTabela (alias prAlias); with
  // prRestricao, over its rows of that restriction instead of the selected entries'.
  std::string ScriptConta(const std::string& prTabela, const std::string& prAlias, const TParTroca& prPar,
                          const std::string& prRestricao = {});

  // ---- import session ----
  // Whether a goods pair the session run does not take is asked (the header's model, issuer,
  // final consumer and internal operation, the freights, the CST ICMS, CST IPI, account, physical
  // movement and benefit of items and product lines: their status, derived rows and postings belong
  // to the stored entries).
  bool PedeTrocaForaDaSessao() const;
  // The statements of the notes' complement pairs over session prSessao: the CST of PIS and COFINS
  // of the D100 and D500, the credit-base nature of the D100 (and, for incoming entries, of the D500
  // and C500) and the account of the notes in the D100, D500 and C500, of the rows the session's
  // entries carry (no complement row is made; the consumer notes' C300/C350 are never staged).
  void ScriptComplementosSessao(int prSessao);

private:
  void ScriptModelo();
  void ScriptIndice(const char* prColuna, const TParTroca& prPar, bool prNuloComoVazio);
  // The empty complement rows of the entries of models prModelos without one; outgoing entries only
  // with product lines (prLinhasDeProduto 1) or only without them (-1), or any (0).
  void IncluiRegistroC100_D100(const std::string& prTabela, const char* prModelos, int prLinhasDeProduto);
  // The column prColuna of the complement table prTabela set to prPara where it holds prDe (empty:
  // 0 or none), for the selected entries.
  void ScriptComplemento(const std::string& prTabela, const char* prColuna, const std::string& prPara,
                         const std::string& prDe);
  std::string GetSQLC100_D100(const std::string& prTabela, const TParTroca& prPar);
  void ScriptCSTICMSItem();
  // One statement over the product lines of the selected entries (nature, product and NCM filters).
  void ScriptLinhasProduto(const std::string& prSet, const std::string& prCondicao);
  // The CST ICMS (prIPI false) or IPI of the product lines, with the pending status of a move from a
  // code without the tax to one with it on lines without the tax (justification 24 or 23).
  void ScriptCSTProduto(bool prIPI);
  void ScriptMovimentoFisico();
  void ScriptBeneficioFiscal();
  void ScriptOpInterna();
  // The credit-base nature of the notes (see FNaturezaBCNotas).
  void ScriptNaturezaBC();
  // The account of the notes in the D500, C500 and C300/C350 complements.
  void ScriptContaNotas();

  bool FTrocouModelo = false;
  bool FLancouInconsistenciaCodConfSpedICMS = false;
  bool FBasesSNListadas = false;  // the nature step listed the items whose bases are built again
  // The codes of the CST pairs in a batch (0: none), read before its first row.
  struct TCodigosLote {
    int PISDe = 0, PISPara = 0, COFDe = 0, COFPara = 0;
    int ItemDe = 0, ItemPara = 0, ICMSDe = 0, ICMSPara = 0, IPIDe = 0, IPIPara = 0;
  } FCodigosLote;
};

}  // namespace escrita
