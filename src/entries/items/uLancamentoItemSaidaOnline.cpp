/*
 * Decides which postings an exit item makes and builds the SQL of the rural producer's
 * commercialization record; it reads no database, so everything comes in through the TDados
 * structures and goes out as a plan or as text. PlanoLancamentosItemSaida turns the values into an
 * ordered list, using one withholding table and the discount list from FormulaDescontoSaida; its
 * caller then finds the accounts of each entry and posts it. For the rural record,
 * EmpresaPorCPFProdRural and GravaRegistroProdRural have to be asked before SQLRegistroProdRural,
 * which checks nothing itself. No state is kept between calls.
 */
#include "entries/items/uLancamentoItemSaidaOnline.h"

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uLancamentoItemSaidaOnline_ {

// The pointer to member lets one row serve both the test for a withholding and its posting, so
// both walk the same set.
struct TRetencaoPostadaSaida {
  Currency TRetencao::*Membro;
  const char* Formula;
  TTipoOnlineNat Tipo;
  TTipoHistVinc Historico;
  bool SCP;
};

// Row order is posting order. The four INSS rows carry SCP false, the others true. A field of
// TRetencao without a row here neither splits the value posting nor gets a posting of its own.
const TRetencaoPostadaSaida cRetencoesSaida[] = {
    {&TRetencao::FRETPIS, "SAIRETPIS", ttoRETPIS, thvLancSaida_RetPIS, true},
    {&TRetencao::FRETCOFINS, "SAIRETCOFINS", ttoRETCOF, thvLancSaida_RetCofins, true},
    {&TRetencao::FRETCS, "SAIRETCS", ttoRETCS, thvLancSaida_RetCS, true},
    {&TRetencao::FRETINSS, "SAIRETINSS", ttoRETINSS, thvLancSaida_RetINSS, false},
    {&TRetencao::FRETISS, "SAIRETISS", ttoRETISS, thvLancSaida_RetISS, true},
    {&TRetencao::FRETIR, "SAIRETIR", ttoRETIR, thvLancSaida_RetIR, true},
    {&TRetencao::FFUNRURAL, "SAIRETFUNRURAL", ttoFUNRURAL, thvLancSaida_RetFunRural, true},
    {&TRetencao::FRETINSS15, "SAIRETAPOSESP15", ttoRETINSS15, thvLancSaida_RETINSS15, false},
    {&TRetencao::FRETINSS20, "SAIRETAPOSESP20", ttoRETINSS20, thvLancSaida_RETINSS20, false},
    {&TRetencao::FRETINSS25, "SAIRETAPOSESP25", ttoRETINSS25, thvLancSaida_RETINSS25, false}};

std::string Aspas(const std::string& prTexto) {
  TTextoSQL w;
  w.Literal(prTexto);
  return w.Texto();
}

std::string Valor2(Currency prValor) { return prValor.ToFixed(2, '.'); }

// Punctuation is skipped, so 000.000.000-00 and 00000000000 both give 11; an empty text gives 0.
size_t Digitos(const std::string& prTexto) {
  size_t n = 0;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') ++n;
  return n;
}

}  // namespace uLancamentoItemSaidaOnline_



bool FormulaDescontoSaida(TTipoIntegracaoDesconto prTipo, int prCondPgto, std::string& prFormula,
                          TTipoOnlineNat& prTipoOnline) {
  if (prTipo != tiNotaCFOPDesc) {
    prFormula = "SAIDESC";
    prTipoOnline = ttoDESC;
    return true;
  }
  static const char* const cNat[] = {"NATVDESC", "NATPDESC", "NATODESC"};
  // The condition indexes cNat, so this range test guards the array access. On false, both output
  // arguments keep what the caller had put in them.
  if (prCondPgto < 0 || prCondPgto > 2) return false;
  prFormula = cNat[prCondPgto];
  prTipoOnline = ttoDESCNAT;
  return true;
}

bool TemRetencoesSaida(const TRetencao& r) {
  for (const auto& c : uLancamentoItemSaidaOnline_::cRetencoesSaida)
    if (!(r.*(c.Membro)).IsZero()) return true;
  return false;
}

std::vector<TLancamentoOnlineItemSaida> PlanoLancamentosItemSaida(const TDadosLancamentoItemSaida& d) {
  std::vector<TLancamentoOnlineItemSaida> w;
  auto wLanca = [&](char prLado, const std::string& prFormula, TTipoOnlineNat prTipo, TTipoHistVinc prHist,
                    Currency prValor, bool prSCP) {
    // Dropping zeros here lets the callers below pass amounts untested: an absent tax simply
    // yields no entry.
    if (prValor.IsZero()) return;
    w.push_back({prLado, prFormula, prTipo, prHist, prValor, prSCP});
  };
  const Currency c0;

  const bool wRecont = d.Recontabilizacao;
  // An apportioned item, or a re-accounting without DadosLan, goes straight to the taxes below.
  if (!d.PorRateio && (!wRecont || d.Escolhas.DadosLan)) {
    std::string wFormulaDesc;
    TTipoOnlineNat wTipoDesc = ttoDESC;
    const bool wTemListaDesc = FormulaDescontoSaida(d.TipoDesconto, d.CondPgto, wFormulaDesc, wTipoDesc);
    const Currency wDesc = d.ContabilizaDesconto ? d.Desconto : c0;
    // A fully discounted item still posts: value 0 with discount 100 sums to 100, giving a credit
    // of 100 against the discount's debit of 100.
    const bool wPrincipal = wDesc + d.Valor > c0 || (!wRecont && d.Validando && d.Valor > c0);
    // Posted by the item's SCP when it has one, as on a save, also when re-accounted.
    const bool wSCP = true;
    const TRetencao& r = d.Retencoes;
    const bool wComRetencao = TemRetencoesSaida(r);
    auto wDescontoPostado = [&] {
      if (wTemListaDesc) wLanca('D', wFormulaDesc, wTipoDesc, thvLancSaida_Desconto, wDesc, wSCP);
    };
    if (wPrincipal) {
      if (!wComRetencao) {
        // Without a discount both sides are equal and one 'T' posting is enough. With value 900
        // and discount 100, the credit is 1000 and the debits are 900 and 100.
        if (wDesc <= c0) {
          wLanca('T', "SAI", ttoLan, thvLancSaida_ValCont, d.Valor + wDesc, wSCP);
        } else {
          wLanca('C', "SAI", ttoLan, thvLancSaida_ValCont, d.Valor + wDesc, wSCP);
          wLanca('D', "SAI", ttoLan, thvLancSaida_ValCont, d.Valor, wSCP);
          wDescontoPostado();
        }
      } else {
        // The withholdings leave the debit here and come back as their own debits in the loop
        // below. Value 900, discount 100 and withholdings 50 give a credit of 1000 against debits
        // of 850, 100 and 50.
        wLanca('C', "SAI", ttoLan, thvLancSaida_ValCont, wDesc > c0 ? d.Valor + wDesc : d.Valor, wSCP);
        wLanca('D', "SAI", ttoLan, thvLancSaida_ValCont, d.Valor - TLancamentoItemPadraoMGR::GetSomaRetencoes(r),
               wSCP);
        if (wDesc > c0) wDescontoPostado();
      }
    }
    if (wComRetencao)
      for (const auto& c : uLancamentoItemSaidaOnline_::cRetencoesSaida)
        if (r.*(c.Membro) > c0) wLanca('D', c.Formula, c.Tipo, c.Historico, r.*(c.Membro), c.SCP);
  }

  // Taxes, also for an item posted through its apportionment: 'T' postings of the kind's list.
  const bool wNotaNota = d.TipoICMS == 0;
  const bool wSN = d.TipoICMS == 3;
  // Negative amounts become 0, which wLanca then drops.
  auto wPositivo = [&](Currency v) { return v > c0 ? v : c0; };
  // DifalJaLancado lets a caller with several items have the document's destination amounts posted
  // only once.
  const bool wDestino = (wNotaNota || (wSN && !d.GuiaSNDifal)) && !d.DifalJaLancado;
  auto wValoresDestino = [&] {
    wLanca('T', "", ttoFCPDEST, thvLancSaida_FCP_UF_Destino, wPositivo(d.FCPDest), false);
    wLanca('T', "", ttoDIFALDEST, thvLancSaida_Difal_UF_Destino, wPositivo(d.DifalDest), false);
    wLanca('T', "", ttoDIFALREM, thvLancSaida_Difal_UF_Remetente, wPositivo(d.DifalRem), false);
  };
  if (wRecont) {
    // Here ST shares the condition of ICMS: under kind 3 both need GuiaSNICMS. The destination
    // values further down depend on no choice in Escolhas.
    if (d.Escolhas.ICMS && (wNotaNota || (wSN && d.GuiaSNICMS))) {
      wLanca('T', "", ttoICMS, thvLancSaida_ICMS, wPositivo(d.ICMS), false);
      wLanca('T', "", ttoICMSST, thvLancSaida_ICMSST, wPositivo(d.ST), false);
    }
    if (wDestino) wValoresDestino();
    if (d.TipoIPI == 0 && d.Escolhas.IPI) wLanca('T', "", ttoIPI, thvLancSaida_IPI, wPositivo(d.IPI), false);
    if (d.TipoPIS == 0 && d.Escolhas.Pis) wLanca('T', "", ttoPIS, thvLancSaida_PIS, wPositivo(d.PIS), true);
    if (d.TipoCOFINS == 0 && d.Escolhas.Cofins)
      wLanca('T', "", ttoCOFINS, thvLancSaida_Cofins, wPositivo(d.COFINS), true);
    return w;
  }
  if ((wNotaNota || (wSN && d.GuiaSNICMS))) wLanca('T', "", ttoICMS, thvLancSaida_ICMS, wPositivo(d.ICMS), false);
  if (wNotaNota || wSN) {
    wLanca('T', "", ttoICMSST, thvLancSaida_ICMSST, wPositivo(d.ST), false);
    wLanca('T', "", ttoICMSFCPST, thvLancSai_ICMSFCPST, wPositivo(d.FCPST), false);
    wLanca('T', "", ttoVLRICMSCONC, thvLancSai_ICMSCONC, wPositivo(d.ICMSConc), false);
    wLanca('T', "", ttoICMSFCPOP, thvLancSai_ICMSFCPOP, wPositivo(d.FCP), false);
  }
  if (d.TipoIPI == 0) wLanca('T', "", ttoIPI, thvLancSaida_IPI, wPositivo(d.IPI), false);
  if (d.TipoPIS == 0) wLanca('T', "", ttoPIS, thvLancSaida_PIS, wPositivo(d.PIS), true);
  if (d.TipoCOFINS == 0) wLanca('T', "", ttoCOFINS, thvLancSaida_Cofins, wPositivo(d.COFINS), true);

  // Rate differential and the destination-state values.
  if (wNotaNota || (wSN && !d.GuiaSNDifal)) {
    if (d.Diferencial > c0 && d.PodeDiferencial)
      wLanca('T', "", ttoDifAliq, thvLancSaida_DifAliq, d.Diferencial, false);
    // wDestino already includes the enclosing condition, so what it adds here is the
    // DifalJaLancado test.
    if (wDestino) wValoresDestino();
  }
  return w;
}

bool GravaRegistroProdRural(const TDadosProdRuralSaida& d) {
  if (d.VlrFunrural + d.VlrSenar + d.VlrGilrat <= Currency()) return false;
  // These are exactly the indicators that TipoComercializacaoProdRural maps, so an accepted record
  // never carries an empty kind.
  if (d.OrdemIndCom < 3 || d.OrdemIndCom > 5) return false;
  if (d.CodClaTri != 21 && d.CodClaTri != 22) return false;
  if (d.TipoCAEPF != 2) return false;
  if (d.CodNatJur != "4120") return false;
  return uLancamentoItemSaidaOnline_::Digitos(d.CNPJParticipante) <= 14;
}

bool EmpresaPorCPFProdRural(const std::string& prDocumento) {
  return uLancamentoItemSaidaOnline_::Digitos(prDocumento) <= 11;
}

std::string TipoComercializacaoProdRural(int prOrdemIndCom) {
  switch (prOrdemIndCom) {
    case 3: return "5";
    case 4: return "3";
    case 5: return "1";
    default: return "";
  }
}

std::vector<std::string> SQLRegistroProdRural(const TDadosProdRuralSaida& d, int prChaveRH) {
  namespace S = uLancamentoItemSaidaOnline_;
  TTextoSQL wData;
  wData.Data(d.DataEmissao);
  // Values follow the column list by position, so both must change together; Funrural fills
  // BDINSS, and GILRAT comes before SENAR. MATCHING on company and key makes a repeated save
  // update the row instead of adding another.
  const std::string wRegistro =
      "    UPDATE OR INSERT INTO HDW_EMP_TCOMERCNFPRODRURAL (BDCODEMP, BDCHAVE, BDREFNF, BDTPCOMERC, BDCNPJADQ, "
      "BDSERIENF, BDNOTAFISCAL, BDEMISSAONF, BDVALNF, "
      "            BDPERCTERC, BDPERCFPASNF, BDINSS, BDGILRAT, BDSENAR, BDTIPOLAN) "
      "    values (" +
      std::to_string(d.Empresa) + "," + std::to_string(prChaveRH) + "," + std::to_string(DateToRef(d.DataEmissao)) +
      "," + S::Aspas(TipoComercializacaoProdRural(d.OrdemIndCom)) + "," + S::Aspas(d.CNPJParticipante) + "," +
      S::Aspas(d.Serie) + "," + S::Aspas(d.NumDoc) + "," + wData.Texto() + "," + S::Valor2(d.ValorNota) + ",0,0," +
      S::Valor2(d.VlrFunrural) + "," + S::Valor2(d.VlrGilrat) + "," + S::Valor2(d.VlrSenar) +
      ",100) MATCHING (BDCODEMP, BDCHAVE);";
  // Without a MATCHING clause, Firebird looks for the existing row by the table's primary key.
  const std::string wVinculo = " UPDATE OR INSERT INTO TOL_OKA_EMP_TCOMERCNFPRODRURAL (BDCODEMP, BDCHAVE_YK, BDCHAVE_RH) VALUES (" +
                               std::to_string(d.Empresa) + "," + std::to_string(d.ChaveSaida) + "," +
                               std::to_string(prChaveRH) + ") ";
  return {wRegistro, wVinculo};
}

// pLancaProdRuralFolha also uses this text as a marker for an exit already prepared, so equal
// arguments must keep giving an identical string.
std::string SQLApagarVinculoProdRural(int prEmpresa, int prChaveSaida) {
  return "delete from TOL_OKA_EMP_TCOMERCNFPRODRURAL where bdcodemp = " + std::to_string(prEmpresa) +
         " and BDCHAVE_YK = " + std::to_string(prChaveSaida) + ";";
}

}  // namespace escrita
