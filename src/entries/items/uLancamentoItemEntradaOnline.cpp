/*
 * Turns the values of one incoming item into an ordered list of postings and keeps nothing between
 * calls. The accounting value comes first, with its discount and withholdings, and the taxes
 * follow. Values go through one lambda that drops zeros, so the order of its calls is the order of
 * the result. Saving and re-accounting are held to different conditions, so the same values can
 * give two different lists. The PIS and COFINS permission reaches the plan only as a flag in its
 * input.
 */
#include "entries/items/uLancamentoItemEntradaOnline.h"

namespace escrita {

namespace uLancamentoItemEntradaOnline_ {

// Membro points to a member of TRetencao, so one loop can test or post the withholdings without
// naming them.
struct TRetencaoPostada {
  Currency TRetencao::*Membro;
  const char* Formula;
  TTipoOnlineNat Tipo;
  TTipoHistVinc Historico;
  bool SCP;
};

// The order of the rows is the order of the withholding credits. A withholding without a row here
// would neither select the split postings nor get a credit of its own.
const TRetencaoPostada cRetencoes[] = {
    {&TRetencao::FRETPIS, "ENTRETPIS", ttoRETPIS, thvLancEntr_RetPIS, true},
    {&TRetencao::FRETCOFINS, "ENTRETCOFINS", ttoRETCOF, thvLancEntr_RetCofins, true},
    {&TRetencao::FRETCS, "ENTRETCS", ttoRETCS, thvLancEntr_RetCS, true},
    {&TRetencao::FRETIR, "ENTRETIR", ttoRETIR, thvLancEntr_RetIR, true},
    {&TRetencao::FRETISS, "ENTRETISS", ttoRETISS, thvLancEntr_RetISS, true},
    {&TRetencao::FRETINSS, "ENTRETINSS", ttoRETINSS, thvLancEntr_RetINSS, false},
    {&TRetencao::FFUNRURAL, "ENTRETFUNRURAL", ttoFUNRURAL, thvLancEntr_RetFunRural, true},
    {&TRetencao::FROYALTIES, "ENTROYALTIES", ttoROYALTIES, thvLancEntr_Royalties, true},
    {&TRetencao::FRETINSS15, "ENTRETAPOSESP15", ttoRETINSS15, thvLancEntr_RETINSS15, false},
    {&TRetencao::FRETINSS20, "ENTRETAPOSESP20", ttoRETINSS20, thvLancEntr_RETINSS20, false},
    {&TRetencao::FRETINSS25, "ENTRETAPOSESP25", ttoRETINSS25, thvLancEntr_RETINSS25, false}};

}  // namespace uLancamentoItemEntradaOnline_

using namespace uLancamentoItemEntradaOnline_;

bool PermitePisCofinsEntrada(int prFormaTributacao, int prCodEnqFed, int prNaturezaDevolucao) {
  // With 1 and 3, a nature value of 0 gives false while 1 and -1 give true; with 2 and 3 even 0
  // gives true.
  if (prFormaTributacao != 1 || prCodEnqFed != 3) return true;
  return prNaturezaDevolucao != 0;
}

std::vector<TLancamentoOnlineItemEntrada> PlanoLancamentosItemEntrada(const TDadosLancamentoItemEntrada& d) {
  std::vector<TLancamentoOnlineItemEntrada> w;
  auto wLanca = [&](char prLado, std::string prFormula, TTipoOnlineNat prTipo, TTipoHistVinc prHist, Currency prValor,
                    bool prSCP) {
    // Only an exact zero is dropped, which lets the calls below pass a value clamped to zero
    // instead of testing it first.
    if (prValor.IsZero()) return;
    w.push_back({prLado, std::move(prFormula), prTipo, prHist, prValor, prSCP});
  };
  const Currency c0;
  const bool wRecont = d.Recontabilizacao;

  if (!d.PorRateio && (!wRecont || d.EscolhaDadosLan)) {
    // The discount's list: by the payment condition when the discount goes by nature.
    std::string wFormulaDesc = "ENTDESC";
    TTipoOnlineNat wTipoDesc = ttoDESC;
    bool wTemListaDesc = true;
    if (d.TipoDesconto == tiNotaCFOPDesc) {
      static const char* const cNat[] = {"NATVDESC", "NATPDESC", "NATODESC"};
      wTipoDesc = ttoDESCNAT;
      // Also guards the index into cNat: a condition outside 0 to 2 has no formula, and the
      // discount credit is then left out.
      wTemListaDesc = d.CondPgto >= 0 && d.CondPgto <= 2;
      wFormulaDesc = wTemListaDesc ? cNat[d.CondPgto] : "";
    }
    bool wContabDesc = d.ContabilizaDesconto;
    // A positive discount with a list counts only when that list has a credit account. By nature
    // it counts even with ContabilizaDesconto off: discount 10, condition 1 and a credit account
    // give wDesc 10 on NATPDESC.
    if (d.Desconto > c0 && (wContabDesc || d.TipoDesconto == tiNotaCFOPDesc) && wTemListaDesc)
      wContabDesc = d.DescontoTemCredito;
    const Currency wDesc = wContabDesc ? d.Desconto : c0;
    const bool wPrincipal = wDesc + d.Valor > c0 || (!wRecont && d.Validando && d.Valor > c0);
    // Posted by the item's SCP when it has one, as on a save, also when re-accounted.
    const bool wSCP = true;
    const TRetencao& r = d.Retencoes;
    // A negative discount that is accounted takes the split branch too. So in the branch without
    // withholdings wDesc is never below zero, and its single 'T' posting carries just the item's
    // value.
    bool wComRetencao = (wContabDesc && d.Desconto < c0);
    for (const auto& c : cRetencoes) wComRetencao = wComRetencao || !(r.*(c.Membro)).IsZero();
    auto wDescontoPostado = [&] {
      if (wTemListaDesc) wLanca('C', wFormulaDesc, wTipoDesc, thvLancEntr_Desconto, wDesc, wSCP);
    };
    if (wPrincipal) {
      if (!wComRetencao) {
        if (wDesc <= c0) {
          wLanca('T', "ENT", ttoLan, thvLancEntr_ValCont, d.Valor + wDesc, wSCP);
        } else {
          // Value 100 and discount 10 give debit 110, credit 100 and discount credit 10.
          wLanca('D', "ENT", ttoLan, thvLancEntr_ValCont, d.Valor + wDesc, wSCP);
          wLanca('C', "ENT", ttoLan, thvLancEntr_ValCont, d.Valor, wSCP);
          wDescontoPostado();
        }
      } else {
        wLanca('D', "ENT", ttoLan, thvLancEntr_ValCont, wDesc > c0 ? d.Valor + wDesc : d.Valor, wSCP);
        // The credit is net of the withholdings: value 100, discount 10 and withholdings summing
        // to 5 give debit 110 and credits 95, 10 and 5.
        wLanca('C', "ENT", ttoLan, thvLancEntr_ValCont, d.Valor - TLancamentoItemPadraoMGR::GetSomaRetencoes(r), wSCP);
        if (wDesc > c0) wDescontoPostado();
        if (!wRecont || d.ContabilizaRetencao)
          for (const auto& c : cRetencoes)
            if (r.*(c.Membro) > c0) wLanca('C', c.Formula, c.Tipo, c.Historico, r.*(c.Membro), c.SCP);
      }
    }
  }

  // Taxes: 'T' postings, never for the partnership company.
  const bool wNotaNota = d.TipoICMS == cTipoIntICMSNotaNota;
  const bool wSN = d.TipoICMS == cTipoIntICMSSimplesNacional;
  if (wRecont) {
    // Re-accounting redoes only ICMS and ST in this group; under Simples Nacional it needs
    // GuiaSNICMS even for ST, which a save does not.
    if (d.EscolhaICMS && (wNotaNota || (wSN && d.GuiaSNICMS))) {
      wLanca('T', "", ttoICMS, thvLancEntr_ICMS, d.ICMS > c0 ? d.ICMS : c0, false);
      wLanca('T', "", ttoICMSST, thvLancEntr_ICMSST, d.ST > c0 ? d.ST : c0, false);
    }
  } else if (wNotaNota || wSN) {
    wLanca('T', "", ttoICMSST, thvLancEntr_ICMSST, d.ST > c0 ? d.ST : c0, false);
    wLanca('T', "", ttoICMSFCPST, thvLancEnt_ICMSFCPST, d.FCPST > c0 ? d.FCPST : c0, false);
    wLanca('T', "", ttoVLRICMSCONC, thvLancEnt_ICMSCONC, d.ICMSConc > c0 ? d.ICMSConc : c0, false);
    wLanca('T', "", ttoICMSFCPOP, thvLancEnt_ICMSFCPOP, d.FCP > c0 ? d.FCP : c0, false);
    if (wNotaNota) wLanca('T', "", ttoIVAMVA, thvLancEnt_IVAMVA, d.IVAMVA > c0 ? d.IVAMVA : c0, false);
    if ((wNotaNota || d.GuiaSNICMS) && d.ICMS > c0) {
      wLanca('T', "", ttoICMS, thvLancEntr_ICMS, d.ICMS, false);
      // The presumed credit reverses the ICMS (its credit account becomes the ICMS debit account).
      if (d.CreditoPresumido) wLanca('T', "", ttoCREDPRESUMIDO, thvLancEnt_ICMSESTORNO, d.ICMS, false);
    }
  }
  if ((!wRecont || d.EscolhaICMS) && (wNotaNota || (wSN && !d.GuiaSNDifal))) {
    // Re-accounting does not look at PodeDiferencial, and the anticipation below is posted on a
    // save only.
    if (d.Diferencial > c0 && (wRecont || d.PodeDiferencial))
      wLanca('T', "", ttoDifAliq, thvLancEntr_DifAliq, d.Diferencial, false);
    if (!wRecont && d.Antecipacao > c0 && d.PodeAntecipacao)
      wLanca('T', "", ttoAntecipacao, thvLancEntr_Antecipacao, d.Antecipacao, false);
    if (!d.DifalJaLancado) {
      wLanca('T', "", ttoFCPDEST, thvLancEntr_FCP_UF_Destino, d.FCPDest > c0 ? d.FCPDest : c0, false);
      wLanca('T', "", ttoDIFALDEST, thvLancEntr_Difal_UF_Destino, d.DifalDest > c0 ? d.DifalDest : c0, false);
      wLanca('T', "", ttoDIFALREM, thvLancEntr_Difal_UF_Remetente, d.DifalRem > c0 ? d.DifalRem : c0, false);
    }
  }
  if (d.TipoIPI == 0 && d.IPI > c0 && (!wRecont || d.EscolhaIPI)) wLanca('T', "", ttoIPI, thvLancEntr_IPI, d.IPI, false);
  // The return rule holds back PIS and COFINS on a save only; re-accounting goes by its own
  // choices. Both postings carry the SCP flag, unlike the other taxes here.
  const bool wPisCofins = wRecont || d.PisCofinsPermitido;
  if (d.TipoPIS == 0 && d.PIS > c0 && wPisCofins && (!wRecont || d.EscolhaPis)) wLanca('T', "", ttoPIS, thvLancEntr_PIS, d.PIS, true);
  if (d.TipoCOFINS == 0 && d.COFINS > c0 && wPisCofins && (!wRecont || d.EscolhaCofins))
    wLanca('T', "", ttoCOFINS, thvLancEntr_Cofins, d.COFINS, true);
  return w;
}

}  // namespace escrita
