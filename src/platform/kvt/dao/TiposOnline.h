#pragma once
// Enumerations of the on-line accounting framework used by the settlement postings: the side of a
// posting, the history-link family that chooses the complement template, and the posting kinds of
// settlements.

namespace escrita {

// Posting side. Scoped: the one-letter values would otherwise clash with names of the namespace.
enum class TDC : int { D, C, T, D_PAG, C_PAG, T_PAG, C_pag_InverteConta };

// History-link family of a posting (the values settlements use).
enum TTipoHistVinc : int {
  thvNenhum,
  thvLancEntr_EntParc,
  thvLancSaida_EntParc,
  thvLancServEmi_EntParc,
  thvLancServRec_EntParc,
  thvLancDemDoc_EntParc,
  thvParcPag_ValPag,
  thvParcPag_MultaPag,
  thvParcPag_JurosPag,
  thvParcPag_DescRecebido,
  thvParcPag_Outros,
  thvParcPag_CustasCart,
  thvParcPag_PercasRecebido,
  thvParcRec_ValRecebido,
  thvParcRec_MultaRecebida,
  thvParcRec_JurosRecebido,
  thvParcRec_DescConcedido,
  thvParcRec_Outros,
  thvParcRec_CustasCart,
  thvParcRec_PercasConcedido,
  thvParcRec_PisLp,
  thvParcRec_CofinsLp,
  thvParcRec_RetPIS,
  thvParcRec_RetCOFINS,
  thvParcRec_RetCSLL,
  thvParcRec_RetIRRF,
  thvParcPag_RetPIS,
  thvParcPag_RetCOFINS,
  thvParcPag_RetCSLL,
  thvParcPag_RetIRRF
};

// Posting kinds of settlements (payables, receivables, and the total of a grouped posting).
enum TipoLanOnline : int { ttoBaixaParEnt = 60, ttoBaixaParSai, ttoBaixaParEntAgrup, ttoBaixaParSaiAgrup };

}  // namespace escrita
