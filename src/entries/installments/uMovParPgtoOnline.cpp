// Postings of settlements: the generator of a settlement row (down payment, cash-basis part, bank or
// cash side), the request routine that hands each posting to the accounting engine with its link
// insert, the realised exchange variation and the reversal of the unrealised one, and the account
// lookups they use.

#include <cmath>
#include <memory>

#include "entries/accounting/uContabilizaTerc.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/MoedasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace movparpgto_online {

// Null becomes 0, which the lookups below read as "no account" or "no key".
int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }
// Year and month as one number, 202403 for any day of March 2024. An unset date gives 0, which
// SetContasEdit takes as "no month to check".
int Referencia(TDateTime prData) { return prData.Value == 0 ? 0 : YearOf(prData) * 100 + MonthOf(prData); }
Currency Absoluto(Currency c) { return c < Currency() ? Currency() - c : c; }

// Payment-side columns of a configuration row and the plan's chart and history plan.
void CompletaLista(TConexaoBanco& c, int prPlano, TConf_Online_Lista& l) {
  // Completes a list in two independent parts. The chart and history plan come from the plan and
  // are filled even when no configuration row was found; the payment history, complement and
  // participant columns need the key of a row.
  l.wPlanoOnline = prPlano;
  TTextoSQL w("select BDCODPLAPADRAO, BDCODHIST from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
  w << prPlano;
  const auto p = c.ConsultaSQL(w.Texto());
  if (!p.empty()) {
    l.wPlanoContas = Inteiro(p[0][0]);
    l.wPlanoHist = Inteiro(p[0][1]);
  }
  // Without a configuration row there is nothing further to read, and the payment columns keep the
  // values the list came with.
  if (l.wChave <= 0) return;
  TTextoSQL k("select BDHISTORICOPGTO, BDCOMPHISTPGTO, BDCONTAPARTPGTOD, BDCONTAPARTPGTOC from TCONF_CONTAS_ONLINE "
              "where BDCHAVE = ");
  k << l.wChave;
  const auto r = c.ConsultaSQL(k.Texto());
  if (r.empty()) return;
  l.wHistoricoPgto = Inteiro(r[0][0]);
  l.wCompHistPgto = r[0][1].IsNull() ? std::string() : r[0][1].AsString();
  l.wContaPartPgtoD = Inteiro(r[0][2]);
  l.wContaPartPgtoC = Inteiro(r[0][3]);
}

// Reads a configuration row (by key or by classification) into a list.
bool LeConfiguracao(TConexaoBanco& c, const std::string& prCondicao, int /*prPlano*/, TConf_Online_Lista& l) {
  // The caller supplies the whole condition. The columns are read by position below, so a column
  // added to the query has to go at the end or the indexes change.
  const auto r = c.ConsultaSQL(
      "select first 1 BDCHAVE, BDCONTADEBPROV, BDCONTACREDPROV, BDCHAVEVINC, BDCONTAPARTD, BDCONTAPARTC, "
      "BDCONTADEBPGTO, BDCONTACREDPGTO, BDFORMULA from TCONF_CONTAS_ONLINE where " + prCondicao);
  if (r.empty()) return false;
  l.wChave = Inteiro(r[0][0]);
  l.wDebitoProv = Inteiro(r[0][1]);
  l.wCreditoProv = Inteiro(r[0][2]);
  // The configuration key is that of the linked row (BDCHAVEVINC), not the row's own as in
  // getConfiguracaoPesquisaConta.
  l.wChaveConfig = Inteiro(r[0][3]);
  l.wContaPartD = Inteiro(r[0][4]);
  l.wContaPartC = Inteiro(r[0][5]);
  l.wDebitoPgto = Inteiro(r[0][6]);
  l.wCreditoPgto = Inteiro(r[0][7]);
  l.wFormula = r[0][8].IsNull() ? std::string() : r[0][8].AsString();
  return true;
}

// Whether the participant is a public body in the reference month.
bool GetTerOrgaoPublico(TConexaoBanco& c, int prCodTer, int prReferencia) {
  return TContabilizaTerc::GetTerOrgaoPublico(c, prCodTer, prReferencia);
}

// Currency and provision rate of the entry (0 and Null when it has none).
std::pair<int, Variant> MoedaLancamento(TConexaoBanco& c, const std::string& prTabela, int prEmp, int prChave) {
  TTextoSQL m("select BDCODMOEDAS, BDVLRMOEDA from ");
  m.Identificador(prTabela) << " where BDCODEMP = " << prEmp << " and BDCHAVE = " << prChave;
  const auto r = c.ConsultaSQL(m.Texto());
  if (r.empty()) return {0, Variant()};
  // The rate stays a Variant so that a null one can still be told from a stored value;
  // ExecutaEstornoProcVarCambial then looks for another rate.
  return {Inteiro(r[0][0]), r[0][1]};
}

// The company's exchange-variation accounts of a currency: chart, history plan, then account,
// history and complement of the gain and of the loss, realised or not. Raises when not configured.
std::vector<Variant> ContasVariacao(TConexaoBanco& c, int prEmp, int prMoeda, bool prRealizada) {
  // Both queries list their columns in the same order, so the callers use the same positions for
  // either: 0 and 1 for the plans, 2 to 4 for the gain and 5 to 7 for the loss.
  TTextoSQL p = prRealizada ? TTextoSQL("select BDCODPLAPADRAO, BDCODHIST, BDCODTPLAREALATIV, BDCODTPHIREALATIV, "
                                        "BDCOMPLREALATIV, BDCODTPLAREALPASS, BDCODTPHIREALPASS, BDCOMPLREALPASS from "
                                        "QNAB_EMP_TPREPVARCAMBIAL where BDCODEMP = ")
                            : TTextoSQL("select BDCODPLAPADRAO, BDCODHIST, BDCODTPLANREALATIV, BDCODTPHINREALATIV, "
                                        "BDCOMPLNREALATIV, BDCODTPLANREALPASS, BDCODTPHINREALPASS, BDCOMPLNREALPASS "
                                        "from QNAB_EMP_TPREPVARCAMBIAL where BDCODEMP = ");
  p << prEmp << " and BDCODMOE = " << prMoeda;
  const auto r = c.ConsultaSQL(p.Texto());
  // Raising here keeps a variation from being posted on account 0; the callers index the row
  // without testing it.
  if (r.empty())
    throw Exception("Configuração de variação cambial não encontrada: a moeda " + std::to_string(prMoeda) +
                    " da empresa " + std::to_string(prEmp) + " não tem contas de variação " +
                    (prRealizada ? "realizada." : "não realizada."));
  return r[0];
}

// Sides of a kind's interactive posting: classification prefix of the additional kinds, whether
// the nature lookups are of other documents, the cash-basis sides and the bank side.
struct TLadosBaixa {
  // The defaults are the sides of a payable: nature on the debit, withheld taxes and bank on the
  // credit. GetInsertsOnline reverses all three for receivables.
  std::string Prefixo;
  bool DemaisDocumentos = false;
  TDC Bruto = TDC::D_PAG;
  TDC Retido = TDC::C_PAG;
  TDC Banco = TDC::C_PAG;
};

}  // namespace movparpgto_online

namespace mpo = movparpgto_online;

// ---- kinds, families and sides ---------------------------------------------------------------

bool TMovParPgtoMGR::GetIsEmissao() {
  // Tells receivables (true) from payables. For services and other documents the answer depends on
  // FTIPOMOVIMENTO_MGR, so that field has to be set before the sides, formulas or variation are
  // worked out.
  const std::string c(ClassName());
  if (c == "TMovParPgtoSaiMGR") return true;
  if (c == "TMovParPgtoSerMGR") return FTIPOMOVIMENTO_MGR == tmServicoEmitidos;
  if (c == "TMovParPgtoDemDocMGR") return FTIPOMOVIMENTO_MGR == tmDemDocOpRec;
  return false;
}

TipoLanOnline TMovParPgtoMGR::GetTipoOnline() {
  const std::string c(ClassName());
  bool wPagamento = true;
  // Incoming and outgoing entries need both the grouped posting and its totaliser for a grouped
  // type; services and other documents outside an import look at the totaliser alone.
  bool wAgrup = FContabAgrupada && FIsTotalizadorAgrup;
  if (c == "TMovParPgtoSaiMGR") {
    wPagamento = false;
  } else if (c == "TMovParPgtoSerMGR" || c == "TMovParPgtoDemDocMGR") {
    // In an import session the direction is read from the row's own column, and no grouped type is
    // given.
    if (GetTypePost() == tpIntegracao) {
      if (c == "TMovParPgtoSerMGR")
        wPagamento = CampoInteiro("BDTIPLAN") == 1;
      else
        wPagamento = CampoInteiro("BDIND_OPER") == 0;
      wAgrup = false;
    } else {
      wPagamento = c == "TMovParPgtoSerMGR" ? (FTIPOMOVIMENTO_MGR >= 13 && FTIPOMOVIMENTO_MGR <= 16)
                                            : FTIPOMOVIMENTO_MGR == tmDemDocOpAqui;
      wAgrup = FIsTotalizadorAgrup;
    }
  }
  if (wPagamento) return wAgrup ? ttoBaixaParEntAgrup : ttoBaixaParEnt;
  return wAgrup ? ttoBaixaParSaiAgrup : ttoBaixaParSai;
}

TTipoHistVinc TMovParPgtoMGR::GetCompHistVinc() {
  // Both series keep the same order, and the position found below indexes either of them. A kind
  // added to one must be added at the same place in the other.
  static const TTipoHistVinc cPag[] = {thvParcPag_ValPag,  thvParcPag_MultaPag,    thvParcPag_JurosPag,
                                       thvParcPag_DescRecebido, thvParcPag_Outros, thvParcPag_CustasCart,
                                       thvParcPag_PercasRecebido};
  static const TTipoHistVinc cRec[] = {thvParcRec_ValRecebido,  thvParcRec_MultaRecebida, thvParcRec_JurosRecebido,
                                       thvParcRec_DescConcedido, thvParcRec_Outros,       thvParcRec_CustasCart,
                                       thvParcRec_PercasConcedido};
  // The movement number picks the series by ranges: 1 to 4 and 13 to 16 are payables, 5 to 8 and 9
  // to 12 receivables.
  const int m = FTIPOMOVIMENTO_MGR;
  const TTipoMovimentoPagamento p = FTIPOMOVIMENTOPAGAMENTO_MGR;
  // Position of the settlement kind in the series order payment, fine, interest, discount, other,
  // notary costs, losses.
  int wPos = -1;
  switch (GetTIPOBAIXA_MGR()) {
    case tbpPagamento_Recebimento: wPos = 0; break;
    case tbpMulta: wPos = 1; break;
    case tbpJuros: wPos = 2; break;
    case tbpDesconto: wPos = 3; break;
    case tbpOutros: wPos = 4; break;
    case tbpCustasCartorio: wPos = 5; break;
    case tbpPercas: wPos = 6; break;
    default: break;
  }
  const bool wEntradaParcela = p == tmpEntradaParcela || p == tmpImportacaoEntradaParcela;
  const bool wBaixa = p == tmpBaixaParcela || p == tmpImportacaoBaixaParcela;
  // Position -1, a kind outside the series, gives thvNenhum, so the arrays are not read out of
  // range.
  auto wSerie = [&](bool prPagar) { return wPos < 0 ? thvNenhum : (prPagar ? cPag[wPos] : cRec[wPos]); };
  if (m >= 1 && m <= 4) return wEntradaParcela ? thvLancEntr_EntParc : wBaixa ? wSerie(true) : thvNenhum;
  if (m >= 5 && m <= 8) return wEntradaParcela ? thvLancSaida_EntParc : wBaixa ? wSerie(false) : thvNenhum;
  if (m >= 9 && m <= 12) return wEntradaParcela ? thvLancServEmi_EntParc : wBaixa ? wSerie(false) : thvNenhum;
  if (m >= 13 && m <= 16) return wEntradaParcela ? thvLancServRec_EntParc : wBaixa ? wSerie(true) : thvNenhum;
  // Other documents: 18 takes the payable series and 20 the receivable one, while 17 has a value
  // for the down payment alone.
  if (m == 17 || m == 18 || m == 20) {
    if (wEntradaParcela) return thvLancDemDoc_EntParc;
    if (!wBaixa || m == 17) return thvNenhum;
    return wSerie(m == 18);
  }
  return thvNenhum;
}

// The caller puts the payments or receipts prefix before this text: kind 3 of a receivable gives
// 01.001.000000002.000000002.000000001. Kind 1 has no suffix here, as it is looked up by formula.
std::string TMovParPgtoMGR::GetSufixoClassificacao(int prCodigo) {
  switch (prCodigo) {
    case 2: return "000000002.000000003";
    case 3: return "000000002.000000001";
    case 4: return "000000002.000000002";
    case 5: return "000000002.000000004";
    case 6: return "000000002.000000005";
    case 7: return "000000002.000000006";
    default: return std::string();
  }
}

TTipoBaixaParcela TMovParPgtoMGR::GetTipoBaixaParcela() {
  // A data set without the column has no kind at all, while a null value is translated as code 0.
  TField* f = FindField("BDCODTIPOBAIXA");
  if (!f) return tbpNenhum;
  return TipoBaixaDoCodigo(f->IsNull() ? 0 : f->AsInteger());
}

TTipoBaixaParcela TMovParPgtoMGR::GetTIPOBAIXA_MGR() {
  // The kind set on the object prevails; the row's own column is read when none was set.
  return FTIPOBAIXA_MGR != tbpNenhum ? FTIPOBAIXA_MGR : GetTipoBaixaParcela();
}

// Chooses the side so that a gain is credited and a loss debited. A receivable with +30.00 is a
// gain and gives C_PAG; a payable with +30.00 is a loss and gives D_PAG.
TDC TMovParPgtoMGR::getDebCredVariacaoCambial() {
  const bool wNegativa = CampoMoeda("BDVALORVARCAMBIAL") < Currency();
  if (GetIsEmissao()) return wNegativa ? TDC::D_PAG : TDC::C_PAG;
  return wNegativa ? TDC::C_PAG : TDC::D_PAG;
}

// More money than expected is a gain on a receivable, less is a gain on a payable. This test and
// getDebCredVariacaoCambial have to agree, since one picks the account and the other its side.
bool TMovParPgtoMGR::getVariacaoCambialAtivo() {
  const Currency v = CampoMoeda("BDVALORVARCAMBIAL");
  return GetIsEmissao() ? v > Currency() : v < Currency();
}

// The values are the formulas of PIS, COFINS, CSLL and income tax, then the movement code that
// isContabilizarRetencao receives. For services and other documents they depend on the movement,
// so FTIPOMOVIMENTO_MGR must be set first.
TFormulasRetencaoBaixa TMovParPgtoMGR::GetFormulasRetencao() {
  const std::string c(ClassName());
  if (c == "TMovParPgtoSaiMGR") return {"SAIRETPIS", "SAIRETCOFINS", "SAIRETCS", "SAIRETIR", "SAI"};
  if (c == "TMovParPgtoEntMGR") return {"ENTRETPIS", "ENTRETCOFINS", "ENTRETCS", "ENTRETIR", "ENT"};
  if (c == "TMovParPgtoSerMGR") {
    if (FTIPOMOVIMENTO_MGR == tmServicoEmitidos)
      return {"SEREMIRETPIS", "SEREMIRETCOFINS", "SEREMIRETCS", "SEREMIRETIRRF", "SER"};
    if (FTIPOMOVIMENTO_MGR == tmServicoRecebidos)
      return {"SERRECRETPIS", "SERRECCOFINS", "SERRECRETCS", "SERRECRETIRRF", "SER"};
    return {"", "", "", "", "SER"};
  }
  if (c == "TMovParPgtoDemDocMGR") {
    if (FTIPOMOVIMENTO_MGR == tmDemDocOpAqui)
      return {"DEMDOCOPAQUIRETPIS", "DEMDOCOPAQUIRETCOF", "DEMDOCOPAQUIRETCSLL", "DEMDOCOPAQUIRETIR", "DEM"};
    if (FTIPOMOVIMENTO_MGR == tmDemDocOpRec)
      return {"DEMDOCOPRECRETPIS", "DEMDOCOPRECRETCOF", "DEMDOCOPRECRETCSLL", "DEMDOCOPRECRETIR", "DEM"};
    return {"", "", "", "", "DEM"};
  }
  return {};
}

// ---- account lookups --------------------------------------------------------------------------

int TMovParPgtoMGR::EmpresaBaixa() {
  // The company set on the object prevails over the row's when it is positive.
  if (!FCODEMP_MGR.IsNull() && FCODEMP_MGR.AsInteger() > 0) return FCODEMP_MGR.AsInteger();
  return CampoInteiro("BDCODEMP");
}

int TMovParPgtoMGR::GetCODPLAPADRAO(int prPlano) {
  TTextoSQL w("select BDCODPLAPADRAO from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
  w << prPlano;
  // A plan that is not found gives chart 0.
  return mpo::Inteiro(Conexao().ValorSQL(w.Texto()));
}

// Looks up an account list by formula or by classification; the formula prevails when both are
// given. A list with zero accounts means that nothing was found, and the callers test the accounts
// rather than a result code.
TConf_Online_Lista TMovParPgtoMGR::getConfiguracao(const std::string& prFormula, TDateTime prData,
                                                   const std::string& prClassificacao) {
  const int wPlano = getCodigoPlanoOnlinePelaDataPgto(EmpresaBaixa(), prData);
  const int wRef = mpo::Referencia(prData);
  TConf_Online_Lista w;
  if (!prFormula.empty()) {
    ProcuraContaOnline(Conexao(), wPlano, prFormula, wRef, w);
  } else if (!prClassificacao.empty() && wPlano > 0) {
    TTextoSQL c("BDCODPLANOONLINE = ");
    c << wPlano << " and BDCLASSIFICACAO = ";
    c.Literal(prClassificacao);
    c << " and coalesce(upper(BDATIVA), 'TRUE') <> 'FALSE' and (BDREFINI is null or BDREFINI <= " << wRef
      << ") and (BDREFFIM is null or BDREFFIM >= " << wRef << ")";
    mpo::LeConfiguracao(Conexao(), c.Texto(), wPlano, w);
  }
  // Completed even after a failed search, so the list still carries the plan, the chart and the
  // history plan.
  if (wPlano > 0) mpo::CompletaLista(Conexao(), wPlano, w);
  return w;
}

// The key has to belong to the plan given: the condition joins both, and a key of another plan
// yields a list without accounts.
TConf_Online_Lista TMovParPgtoMGR::GetConfiguracaoPorChave(int prPlano, int prChave, TDateTime /*prData*/) {
  TConf_Online_Lista w;
  if (prChave <= 0) return w;
  TTextoSQL c("BDCHAVE = ");
  c << prChave << " and BDCODPLANOONLINE = " << prPlano;
  mpo::LeConfiguracao(Conexao(), c.Texto(), prPlano, w);
  mpo::CompletaLista(Conexao(), prPlano, w);
  return w;
}

// Keeps the tax settings of the last company and month, and reads them again when either changes.
// Two settlements of one company in March share a reading; one in April causes another.
const TTipoIntImp& TMovParPgtoMGR::CarregaTipoIntImp(int prEmpresa, TDateTime prData) {
  const int wRef = mpo::Referencia(prData);
  if (FTipoIntImpEmpresa == 0 || FTipoIntImpEmpresa != prEmpresa || FTipoIntImpReferencia != wRef) {
    Criar_Contabilizacao(100)->GetDadosEmpresaItemOnline(this, FTipoIntImp, prEmpresa, wRef, 0, false);
    FTipoIntImpEmpresa = prEmpresa;
    FTipoIntImpReferencia = wRef;
  }
  return FTipoIntImp;
}

// Returns the company in whose books the postings go, or 0 when they stay in the entry's own
// company. ADDOnlineMov, the link insert and the grouped bank side all ask here, so they agree on
// the books.
int TMovParPgtoMGR::GetCodEmpSCP(TDateTime prData) {
  // PostaBancoAgrupado fixes the books through this member while it posts. Zero is a valid choice
  // there, hence the test for >= 0, and -1 means that nothing is fixed.
  if (FCodEmpSCPBanco >= 0) return FCodEmpSCPBanco;
  const int wEmp = EmpresaBaixa();
  const std::string c(ClassName());
  const bool wDemDoc = c == "TMovParPgtoDemDocMGR";
  if (c == "TMovParPgtoMGR" || wEmp <= 0) return 0;
  TTextoSQL t("select count(*) from TEMPRESAS_SCP where BDCODEMP = ");
  t << wEmp;
  // The count spares companies without such records the join over the items.
  if (Conexao().ValorSQL(t.Texto()).AsInt64Def() == 0) return 0;
  const int wChave = !FCHAVE_MGR.IsNull() ? FCHAVE_MGR.AsInteger() : CampoInteiro("BDCHAVE");
  const std::string wItens = wDemDoc ? "OKA_EMP_TMOVDEMAISDOC_F100" : GetTabelas().Itens;
  if (wItens.empty()) return 0;
  TTextoSQL w(" select SCP.BDCODEMPSCP from ");
  w.Identificador(wItens) << " I LEFT OUTER JOIN TEMPRESAS_SCP SCP ON (I.BDCODEMP = SCP.BDCODEMP and I.BDCODSCP = "
                             "SCP.BDCODSCP and I.BDREFSOC = SCP.BDREFEMP) where I.bdcodemp = "
                          << wEmp << " and I.bdchave = " << wChave;
  // With a nature chosen by hand, the books are those of the items of that nature.
  if (!wDemDoc && FCodNaturezaBaixaManual > 0) w << " AND I.BDCODNAT = " << FCodNaturezaBaixaManual;
  // A null end date counts as still open. An item that matches no record of the outer join also
  // passes, and its null code becomes 0, the entry's own company.
  w << " AND ((SCP.BDDATAFINAL IS NULL) OR (SCP.BDDATAFINAL >= ";
  w.Data(prData) << "))";
  const auto r = Conexao().ConsultaSQL(w.Texto());
  return r.empty() ? 0 : mpo::Inteiro(r[0][0]);
}

// Builds the query that getClassificacao reads by position. The columns differ by class: direction
// and document type for other documents, nature code and classification for the rest.
std::string TMovParPgtoMGR::fSqlNatureza() {
  const std::string c(ClassName());
  if (c == "TMovParPgtoDemDocMGR") {
    TTextoSQL w("select bdind_oper, bdcodtipodoc from oka_emp_tmovdemaisdoc_f100 mov ");
    if (!FCODEMP_MGR.IsNull()) w << " where mov.bdcodemp = " << FCODEMP_MGR.AsInteger();
    if (!FCHAVE_MGR.IsNull()) w << " and mov.bdchave = " << FCHAVE_MGR.AsInteger();
    return w.Texto();
  }
  if (c != "TMovParPgtoEntMGR" && c != "TMovParPgtoSaiMGR" && c != "TMovParPgtoSerMGR") return std::string();
  TTextoSQL w(" select nat.bdcodnat,nat.bdclassificacao from ");
  w.Identificador(GetTabelas().Itens) << " mov  join oka_base_tnatop nat on (mov.bdcodnat = nat.bdcodnat)";
  // This condition extends the join, so it must be written before the "where" that follows.
  if (FCodNaturezaBaixaManual > 0) w << " and ( nat.bdcodnat = " << FCodNaturezaBaixaManual << " )";
  // The company and key always restrict the query (a missing one matches no entry).
  w << " where mov.bdcodemp = " << (FCODEMP_MGR.IsNull() ? 0 : FCODEMP_MGR.AsInteger());
  w << " and mov.bdchave = " << (FCHAVE_MGR.IsNull() ? 0 : FCHAVE_MGR.AsInteger());
  // The highest item order comes first, so a reader that takes the first row gets the nature of
  // the entry's last item.
  w << " order by mov.bdordem desc ";
  return w.Texto();
}

std::string TMovParPgtoMGR::getClassificacao() {
  const std::string wSql = fSqlNatureza();
  if (wSql.empty()) return std::string();
  const auto r = Conexao().ConsultaSQL(wSql);
  if (r.empty()) return std::string();
  if (ClassName() == "TMovParPgtoDemDocMGR") {
    std::string w = std::string("03.001.000000003.T00000002.") + (mpo::Inteiro(r[0][0]) == 1 ? "T00000001." : "T00000002.");
    // The document type is filled with zeros to eight digits: type 12 becomes 00000012, and the
    // last segment T00000012.
    std::string wTipo = std::to_string(mpo::Inteiro(r[0][1]));
    while (wTipo.size() < 8) wTipo = "0" + wTipo;
    return w + "T" + wTipo;
  }
  const std::string wClassif = r[0][1].IsNull() ? std::string() : Trim(r[0][1].AsString());
  return "03.001.000000002.000000002." + wClassif;
}

void TMovParPgtoMGR::SetContasEdit(int prPlano, int prChave, TTipoBaixaParcela prTipo, TDateTime prData,
                                   TEdit_Codigo_Search_KVT* prEditConta, TEdit_Codigo_Search_KVT* prEditContra) {
  // Key 0 returns before the edits and the account list are touched.
  if (prChave == 0) return;
  const int wRef = mpo::Referencia(prData);
  // The configuration in force in the month of the date, with the payment accounts of its linked one.
  TTextoSQL w("select conf.BDCONTACREDPGTO, conf.BDCONTADEBPGTO, vinc.BDCONTACREDPGTO, vinc.BDCONTADEBPGTO "
              "from TCONF_CONTAS_ONLINE conf left outer join TCONF_CONTAS_ONLINE vinc on (vinc.BDCHAVE = "
              "conf.BDCHAVEVINC and vinc.BDCODPLANOONLINE = ");
  w << prPlano << ") where conf.BDCODPLANOONLINE = " << prPlano << " and conf.BDCHAVE = " << prChave;
  if (wRef > 0)
    w << " and (conf.BDREFINI is null or conf.BDREFINI <= " << wRef << ") and (conf.BDREFFIM is null or conf.BDREFFIM >= "
      << wRef << ")";
  const auto r = Conexao().ConsultaSQL(w.Texto());
  // Gives a null Variant when the query found no row, so the lines below need no separate test.
  auto wValor = [&](int i) { return r.empty() || r[0][i].IsNull() ? Variant() : r[0][i]; };
  const int m = FTIPOMOVIMENTO_MGR;
  // True for movements 1, 13 and 18. It decides which column is the settlement's own side: credit
  // (position 0) for payables, debit (position 1) for the rest.
  const bool wPagar = m == 1 || m == 13 || m == 18;
  auto wPreenche = [](TEdit_Codigo_Search_KVT* e, int v) {
    if (!e) return;
    e->SetValor(v);
    e->ExecutaSearch();
  };
  FContasBaixa = GetConfiguracaoPorChave(prPlano, prChave, prData);
  // FContas points at the member FContasBaixa, so the accounts corrected further down are the ones
  // that the postings will use.
  FContas = &FContasBaixa;
  // Kinds other than discount and "other" show the account of their own side; the counter edit is
  // emptied with 0.
  if (prTipo != tbpDesconto && prTipo != tbpOutros) {
    wPreenche(prEditConta, mpo::Inteiro(wValor(wPagar ? 0 : 1)));
    wPreenche(prEditContra, 0);
    return;
  }
  // Payment edit from the side's own column (else the linked one), counter edit from the other side.
  const int wContaPropria = wPagar ? 0 : 1, wContraPropria = wPagar ? 1 : 0;
  int wConta = mpo::Inteiro(wValor(wContaPropria));
  // Two positions further on stands the same column of the linked configuration: position 0 falls
  // back to 2 and 1 to 3. The fallback answers to null alone, so a stored 0 stays 0.
  if (wValor(wContaPropria).IsNull()) {
    wConta = mpo::Inteiro(wValor(wContaPropria + 2));
    (wPagar ? FContasBaixa.wCreditoPgto : FContasBaixa.wDebitoPgto) = wConta;
  }
  int wContra = mpo::Inteiro(wValor(wContraPropria));
  if (wValor(wContraPropria).IsNull()) {
    wContra = mpo::Inteiro(wValor(wContraPropria + 2));
    (wPagar ? FContasBaixa.wDebitoPgto : FContasBaixa.wCreditoPgto) = wContra;
  }
  wPreenche(prEditConta, wConta);
  wPreenche(prEditContra, wContra);
}

// ---- history complement -------------------------------------------------------------------------

void TMovParPgtoMGR::SetArrayComplementoHistorico() {
  // Reads the installment's document texts and appends the complement tags to FArrayComp. It does
  // not empty the list, which LimparArrayCompHistorico does when the settlement ends.
  std::string wParcela, wDuplicata, wPromissoria, wRecibo, wOutros;
  const TTabelasBaixa t = GetTabelas();
  if (!t.Parcela.empty()) {
    TTextoSQL w("select BDPARCELAPAR, BDDUPLICATAPAR, BDPROMISSPAR, BDRECIBOPAR, BDOUTROSPAR from ");
    w.Identificador(t.Parcela) << " where bdCodEmp = " << CampoInteiro("BDCODEMP")
                               << " and bdchave = " << CampoInteiro("BDCHAVE")
                               << " and bdOrdemPar = " << CampoInteiro("BDORDEMPAR");
    const auto r = Conexao().ConsultaSQL(w.Texto());
    // With no installment row the tags are still added, with blank values.
    if (!r.empty()) {
      auto s = [&](int i) { return r[0][i].IsNull() ? std::string() : r[0][i].AsString(); };
      wParcela = s(0);
      wDuplicata = s(1);
      wPromissoria = s(2);
      wRecibo = s(3);
      wOutros = s(4);
    }
  }
  // The tags are the same as those GetInsertsOnlineImportacao fills for an import;
  // GetComplementoHistorico receives them with the history's template.
  FArrayComp.emplace_back("*NRPARCELA", wParcela);
  FArrayComp.emplace_back("*DUPLICATA", wDuplicata);
  FArrayComp.emplace_back("*NRCHEQUE", FNUMEROCHEQUE_MGR);
  FArrayComp.emplace_back("*PROMISSORIA", wPromissoria);
  FArrayComp.emplace_back("*RECIBO", wRecibo);
  FArrayComp.emplace_back("*OUTROS", wOutros);
  FArrayComp.emplace_back("*NOMEPART", FNOMETER_MGR);
  FArrayComp.emplace_back("*NRDOC", FNUMDOCINI_MGR);
  FArrayComp.emplace_back("*ESPECIE", FESPECIE_MGR);
}

// ---- link insert ----------------------------------------------------------------------------------

std::string TMovParPgtoMGR::GetInsertEntradaParIntermediariaOnline(int /*prChaveContab*/) {
  // Builds the text of the insert that links a posting to its settlement. The posting has no key
  // yet at this point, so <GetChave> stands in its place and the text is handed to AddLancamento
  // with the posting.
  const int wEmp = CampoInteiro("BDCODEMP");
  // Keys set on the object prevail over those of the row.
  const int wChave = FChave > 0 ? FChave : CampoInteiro("BDCHAVE");
  const int wOrdemPar = FOrdemPar > 0 ? FOrdemPar : CampoInteiro("BDORDEMPAR");
  const std::string wTabela = FContabAgrupada ? "TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC" : GetTabelas().Vinculo;
  const int wEmpNab = GetCodEmpSCP(GetDATAPGTOPAR());
  std::string wCodPgto;
  // The settlement's code comes from the row, else from FOrdemPgto, else from a subquery for the
  // highest code of the installment, which is worked out when the insert runs.
  if (CampoInteiro("BDCODPGTOPAR") > 0)
    wCodPgto = std::to_string(CampoInteiro("BDCODPGTOPAR"));
  else if (FOrdemPgto > 0)
    wCodPgto = std::to_string(FOrdemPgto);
  else
    wCodPgto = "(select max(bdcodpgtopar) bdcodpgtopar from " + GetTabelas().Pagamento +
               " where bdcodemp = " + std::to_string(wEmp) + " and bdchave = " + std::to_string(wChave) +
               " and bdordempar = " + std::to_string(wOrdemPar) + " )";
  // A posting that is not grouped goes to the kind's own link table, with the entry's key in
  // BDCHAVELAN.
  if (!FContabAgrupada)
    return "Insert into " + wTabela + " (BDCODEMP,BDCHAVE,BDCHAVELAN,BDORDEMPAR,BDCODPGTOPAR,BDCODEMPNAB) values (" +
           std::to_string(wEmp) + ",<GetChave>," + std::to_string(wChave) + "," + std::to_string(wOrdemPar) + "," +
           wCodPgto + "," + std::to_string(wEmpNab) + ");";
  const std::string wTotal = FIsTotalizadorAgrup ? "'True'" : "'False'";
  std::string w = "Insert into " + wTabela +
                  " (BDCODEMP,BDORDEMAGRUP,BDCHAVE,BDCHAVELAN,BDORDEMPAR,BDCODPGTOPAR,BDCODEMPNAB,BDTIPOMOV,"
                  "BDTOTALIZADOR) values (" +
                  std::to_string(wEmp) + "," + std::to_string(FOrdemAgrupAux) + ",<GetChave>,";
  // The totaliser stands for several entries at once, so its entry key and movement type are null.
  if (FIsTotalizadorAgrup)
    return w + "null," + std::to_string(wOrdemPar) + "," + wCodPgto + "," + std::to_string(wEmpNab) + ",null," +
           wTotal + ");";
  int wTipoMov = GetTipoMovBaixa(FTIPOMOVIMENTO_MGR, 0, 0);
  // An unknown movement arrives as a negative number and is stored as 0.
  if (wTipoMov < 0) wTipoMov = 0;
  return w + std::to_string(wChave) + "," + std::to_string(wOrdemPar) + "," + wCodPgto + "," +
         std::to_string(wEmpNab) + ", " + std::to_string(wTipoMov) + ", " + wTotal + ");";
}

// ---- posting requests ----------------------------------------------------------------------------

void TMovParPgtoMGR::addInconsistenciaBaixa(TTipoOnlineNat prType, const std::string& /*prClassi*/) {
  std::string wTexto;
  // Kinds without a text here return without a message.
  switch (prType) {
    case ttoRETPIS: wTexto = "PIS"; break;
    case ttoRETCOF: wTexto = "Cofins"; break;
    case ttoRETCS: wTexto = "Contribuição social"; break;
    case ttoPISLP: wTexto = "Pis LP Caixa"; break;
    case ttoCOFINSLP: wTexto = "Cofins LP Caixa"; break;
    default: return;
  }
  std::string wPrefixo;
  bool wColetiva = false;
  // Walks up the chain of owners to see whether the collective settlement form started this. Its
  // list mixes the messages of many settlements, so the text then names company, key and
  // installment.
  for (TComponent* o = Owner(); o; o = o->Owner())
    if (o->ClassName() == "TfrProcessoBaixasColetivasParcelamento") wColetiva = true;
  if (wColetiva)
    wPrefixo = "Empresa: " + std::to_string(CampoInteiro("BDCODEMP")) + ", " +
               "Chave: " + std::to_string(CampoInteiro("BDCHAVE")) + ", " +
               "Ordem: " + std::to_string(CampoInteiro("BDORDEMPAR")) + ", ";
  // Presumed-profit messages carry the plan and the classification of the missing account; the
  // withholding message further down speaks of the revenue code and carries neither.
  if (prType == ttoPISLP || prType == ttoCOFINSLP) {
    const bool wPagamento = FTIPOMOVIMENTO_MGR == tmEntradas;
    const std::string wClassif = wPagamento ? "01.001.000000001.000000002" : "01.001.000000002.000000002";
    GetInconsistencias()->Add_Erro_Contabil(wPrefixo + "Conta de '" + wTexto +
                                                "' não informada no plano de contabilização, em Geral/baixas/" +
                                                (wPagamento ? "pagamento" : "recebimento"),
                                            CampoInteiro("BDCODPLANOONLINE"), wClassif);
    return;
  }
  GetInconsistencias()->Add_Erro(wPrefixo + "Retenção de '" + wTexto + "' código de receita não informado.");
}

// Each posting request of this unit passes here, apart from the reversal of the variation. In an
// import session it stages provisional rows; otherwise it settles accounts, history and
// participants, hands the posting to the engine with its link insert, and passes on to the
// cost-centre step.
void TMovParPgtoMGR::ADDOnlineMov(const TBaixaOnline& prBaixa) {
  static const TConf_Online_Lista cVazia;
  // A request without a list gets one with zero accounts, which ends in the "not configured"
  // message below instead of a null access.
  const TConf_Online_Lista& l = prBaixa.Contas ? *prBaixa.Contas : cVazia;
  if (GetTypePost() == tpIntegracao) {
    // Import session: staged straight into the session. Withheld taxes on the side of the kind
    // (credit for payables, debit for receivables) on their provision accounts; a request of both
    // accounts (presumed-profit PIS and COFINS) with its own value on each side.
    const Currency wValor = RoundCurrency(prBaixa.Valor, 2);
    if (prBaixa.Retencao) {
      // The last flags ask for the provision accounts and the value given here, and keep the taxes
      // already added up out of this posting.
      SetDAOOnLineImportacao(GetIsEmissao() ? TDC::D : TDC::C, l, GetTipoOnline(), prBaixa.Familia, false, true,
                             wValor);
      return;
    }
    TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
    const int wEmp = CampoInteiro("BDCODEMP");
    const TDateTime wData = GetDATAPGTOPAR();
    // GravaLancamentoImportacao makes no checks of its own, so value, accounts and both period
    // rules are tested here. With both accounts required, the two sides are staged together or not
    // at all.
    if (!(wValor > Currency()) || l.wDebitoPgto <= 0 || l.wCreditoPgto <= 0 ||
        !wContab->GetPodeContabilizarBaixaParcela(wEmp, wData, 100) || !wContab->GetPodeContabilizar(wEmp, 100, wData))
      return;
    GravaLancamentoImportacao(true, l.wDebitoPgto, wValor, l);
    GravaLancamentoImportacao(false, l.wCreditoPgto, wValor, l);
    return;
  }
  // A withholding posts on the provision accounts of its list, the other requests on the payment
  // accounts.
  int wDebito = prBaixa.Retencao ? l.wDebitoProv : l.wDebitoPgto;
  int wCredito = prBaixa.Retencao ? l.wCreditoProv : l.wCreditoPgto;
  // -1 and "#" mean "take it from the list". Any other value is used as given, even 0: the
  // presumed-profit request passes 0 to go without a history plan.
  const int wPlanoHist = prBaixa.PlanoHist == -1 ? l.wPlanoHist : prBaixa.PlanoHist;
  const int wHistorico = prBaixa.Historico == -1 ? l.wHistoricoPgto : prBaixa.Historico;
  const std::string wModelo = prBaixa.Complemento == "#" ? l.wCompHistPgto : prBaixa.Complemento;
  int wTerD = 0, wTerC = 0;
  switch (prBaixa.Tipo) {
    case TDC::D_PAG:
    case TDC::C_PAG:
      // D_PAG and C_PAG post a single side, so the opposite account is dropped even when the list
      // has one.
      if (prBaixa.Tipo == TDC::D_PAG)
        wCredito = 0;
      else
        wDebito = 0;
      if (l.wContaPartPgtoD > 0) wTerD = FCODTER_MGR;
      if (l.wContaPartPgtoC > 0) wTerC = FCODTER_MGR;
      break;
    // A down payment keeps both accounts, and either the provision or the payment column can ask
    // for the participant. The remaining types, such as the D of presumed profit, also keep both
    // accounts but carry no participant.
    case TDC::T_PAG:
      if (l.wContaPartD > 0 || l.wContaPartPgtoD > 0) wTerD = FCODTER_MGR;
      if (l.wContaPartC > 0 || l.wContaPartPgtoC > 0) wTerC = FCODTER_MGR;
      break;
    default: break;
  }
  // A side without an account carries no participant.
  if (wDebito <= 0) wTerD = 0;
  if (wCredito <= 0) wTerC = 0;
  const Currency wValor = RoundCurrency(prBaixa.Valor, 2);
  // The test follows the rounding, so a value of 0.004 becomes 0.00 and is not posted.
  if (!(wValor > Currency())) return;
  if (wDebito <= 0 && wCredito <= 0) {
    // Nothing to post on: the settlement is kept and the missing account is reported.
    GetInconsistencias()->Add_Erro_Contabil(
        "Conta contábil da baixa não configurada: a parcela " + std::to_string(CampoInteiro("BDORDEMPAR")) +
            " do lançamento " + std::to_string(CampoInteiro("BDCHAVE")) + " ficou sem o lançamento de " +
            wValor.ToFixed(2, ',') + ".",
        CampoInteiro("BDCODPLANOONLINE"), l.wClassifBusca);
    return;
  }
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  TLancamentoOnline L;
  // Postings of separate books are recorded under that company. The link insert still names the
  // row's company and keeps the other one in BDCODEMPNAB.
  const int wScp = GetCodEmpSCP(prBaixa.Data);
  L.Empresa = wScp > 0 ? wScp : CampoInteiro("BDCODEMP");
  L.CodPlaPadrao = prBaixa.PlanoContas;
  L.Debito = wDebito;
  L.Credito = wCredito;
  L.CodHist = wPlanoHist;
  L.Historico = wHistorico;
  L.Complemento = GetComplementoHistorico(FArrayComp, wModelo);
  L.Data = prBaixa.Data;
  L.Valor = wValor;
  L.Documento = FNrDoc.IsNull() ? std::string() : FNrDoc.AsString();
  L.TerceiroDebito = wTerD;
  L.TerceiroCredito = wTerC;
  L.Transacao = FTransacao;
  // Rural-producer data: the settlement's row of the writer's rural-producer object of the side's
  // table (bank side of receivables, D_PAG; of payables, C_PAG).
  const char* wClassePR = nullptr;
  const std::string wPagamento = GetTabelas().Pagamento;
  if (prBaixa.Tipo == TDC::D_PAG) {
    if (wPagamento == "OKA_EMP_TMOVSAIPARPGTO")
      wClassePR = "TOKA_EMP_TMOVSAIPARPGTO_PRMGR";
    else if (wPagamento == "OKA_EMP_TMOVSERPARPGTO" && FTIPOMOVIMENTO_MGR == tmServicoEmitidos)
      wClassePR = "TOKA_EMP_TMOVSERPARPGTO_PRMGR";
  } else if (prBaixa.Tipo == TDC::C_PAG) {
    if (wPagamento == "OKA_EMP_TMOVENTPARPGTO")
      wClassePR = "TOKA_EMP_TMOVENTPARPGTO_PRMGR";
    else if (wPagamento == "OKA_EMP_TMOVSERPARPGTO" && FTIPOMOVIMENTO_MGR == tmServicoRecebidos)
      wClassePR = "TOKA_EMP_TMOVSERPARPGTO_PRMGR";
  }
  // The data is copied when the aggregate exists and has a row for this very settlement; otherwise
  // the members keep the values the structure starts with.
  if (TDAOFactory* p = wClassePR ? GetDaoAgregado(wClassePR) : nullptr) {
    if (p->SearchKey("BDCHAVE;BDORDEMPAR;BDCODPGTOPAR",
                     {Variant(CampoInteiro("BDCHAVE")), Variant(CampoInteiro("BDORDEMPAR")),
                      Variant(CampoInteiro("BDCODPGTOPAR"))})) {
      L.CodImovRur = p->CampoInteiro("BDCODIMOVRUR");
      L.TipMov = p->CampoInteiro("BDTIPMOV");
      L.CtaCor = p->CampoInteiro("BDCTACOR");
      L.CodTerPR = p->CampoInteiro("BDCODTER");
      L.TipDoc = p->CampoInteiro("BDTIPDOC");
      L.TipLan = p->CampoInteiro("BDTIPLAN");
      L.TipOpe = p->CampoInteiro("BDTIPOPE");
    }
  }
  // The new key goes to FChaveContabilidade, which the cost-centre step uses, so SetDadosCC has to
  // follow this call.
  FChaveContabilidade = wContab->AddLancamento(L, GetInsertEntradaParIntermediariaOnline(0));
  SetDadosCC(prBaixa);
}

// ---- cost-centre step ----------------------------------------------------------------------------

void TMovParPgtoMGR::pCarregaDaoCadCC(int /*prReferencia*/) {
  // Import sessions do not read the cost-centre flags.
  if (GetTypePost() == tpIntegracao) return;
  TTextoSQL w("select cc.BDPAGAMENTORECEBIMENTO, cc.BDMULTA, cc.BDJUROS, cc.BDDESCONTO, cc.BDOUTRAS, "
              "cc.BDCUSTASCARTORIO from vw_empresas_ref_atual emp left outer join tcentros cc on (cc.bdcodcentro = "
              "emp.bdcodcentros) where emp.bdcodemp = ");
  w << CampoInteiro("BDCODEMP");
  // The company is the one part of the query that changes, so the same text means that the flags
  // in memory are still this company's.
  if (w.Texto() == FSQLCadCC) return;
  FSQLCadCC = w.Texto();
  // Emptied before the read: a company without a row is left with no flags, and SetDadosCC then
  // splits nothing.
  FDaoCadCC.clear();
  const auto r = Conexao().ConsultaSQL(w.Texto());
  if (r.empty()) return;
  // These names follow the order of the select, as the values are paired with them by position.
  const char* cColunas[] = {"BDPAGAMENTORECEBIMENTO", "BDMULTA", "BDJUROS", "BDDESCONTO", "BDOUTRAS", "BDCUSTASCARTORIO"};
  for (size_t i = 0; i < 6; ++i)
    FDaoCadCC.emplace_back(cColunas[i], !r[0][i].IsNull() && SameText(Trim(r[0][i].AsString()), "TRUE"));
}

// Finds the lowest item order that has the settlement's nature. It returns 0 when no item has it,
// and 1 for a kind without an item table.
int TMovParPgtoMGR::GetOrdemItem(int prCodEmp, int prChave) {
  const std::string wItens = GetTabelas().Itens;
  if (wItens.empty()) return 1;
  TTextoSQL w("select first 1 BDORDEM from ");
  w.Identificador(wItens);
  w << " where BDCODEMP = " << prCodEmp << " and BDCHAVE = " << prChave
    << " and BDCODNAT = " << CampoInteiro("BDCODNAT") << " order by BDORDEM";
  const auto r = Conexao().ConsultaSQL(w.Texto());
  return r.empty() ? 0 : mpo::Inteiro(r[0][0]);
}

// Splits the posting just made among cost centres, when the company's settings ask for it for this
// kind of settlement. Single-sided and down-payment requests can be split; the remaining types
// return at once.
void TMovParPgtoMGR::SetDadosCC(const TBaixaOnline& prBaixa) {
  char wLado;
  switch (prBaixa.Tipo) {
    case TDC::D_PAG: wLado = 'D'; break;
    case TDC::C_PAG: wLado = 'C'; break;
    case TDC::T_PAG: wLado = 'T'; break;
    default: return;
  }
  // The lines hang on the posting's key, so there is nothing to attach them to without one.
  if (FChaveContabilidade <= 0) return;
  pCarregaDaoCadCC(0);
  const char* wFlag = nullptr;
  switch (GetTIPOBAIXA_MGR()) {
    case tbpPagamento_Recebimento: wFlag = "BDPAGAMENTORECEBIMENTO"; break;
    case tbpMulta: wFlag = "BDMULTA"; break;
    case tbpJuros: wFlag = "BDJUROS"; break;
    case tbpDesconto: wFlag = "BDDESCONTO"; break;
    case tbpOutros: wFlag = "BDOUTRAS"; break;
    case tbpCustasCartorio: wFlag = "BDCUSTASCARTORIO"; break;
    default: return;  // losses and no kind: never split
  }
  // A flag that was not loaded counts as "do not split".
  bool wDivide = false;
  for (const auto& [wColuna, wValor] : FDaoCadCC)
    if (wColuna == wFlag) wDivide = wValor;
  if (!wDivide) return;
  // The cost-centre lines of the settled entry's kind. The lines of other documents are stored
  // without account nor item order and with sides 1/2, which this split cannot read: they are not
  // split here.
  const std::string wPagamento = GetTabelas().Pagamento;
  // Created without an owner and held by unique_ptr, so the object is released on each way out of
  // the method, exceptions included.
  std::unique_ptr<TOKA_EMP_TMOVCCPADRAO_YKMGR> wCC;
  if (wPagamento == "OKA_EMP_TMOVENTPARPGTO")
    wCC.reset(TOKA_EMP_TMOVCCENTMGR::CreateMgr(nullptr));
  else if (wPagamento == "OKA_EMP_TMOVSAIPARPGTO")
    wCC.reset(TOKA_EMP_TMOVCCSAIMGR::CreateMgr(nullptr));
  else if (wPagamento == "OKA_EMP_TMOVSERPARPGTO")
    wCC.reset(TOKA_EMP_TMOVCCSERMGR::CreateMgr(nullptr));
  else
    return;
  const int wEmp = CampoInteiro("BDCODEMP");
  const int wChave = CampoInteiro("BDCHAVE");
  wCC->CarregaLinhasBanco(Conexao(), wEmp, wChave);
  wCC->SetEmpresa(wEmp);
  wCC->SetChaveLanOnline(FChaveContabilidade);
  wCC->SetBDChave(wChave);
  wCC->SetBDOrdem(GetOrdemItem(wEmp, wChave));
  if (prBaixa.Contas) wCC->SetContabilizaCFOP(prBaixa.Contas->wContabilizaCFOP);
  // The value is rounded to two places as in ADDOnlineMov, so the split starts from the amount
  // that was posted.
  wCC->ADDOnlineCC(wLado, Criar_Contabilizacao(100), nullptr, RoundCurrency(prBaixa.Valor, 2), 0, true, wLado);
}

// ---- cash-basis part ----------------------------------------------------------------------------

void TMovParPgtoMGR::ContabilizaPorRegimeDeCaixa(TDC prTDC, TDC prTDCRet, bool /*prRecontabilizando*/,
                                                 const TConf_Online_Lista& prConta) {
  // Posts what falls due with the cash: presumed-profit PIS and COFINS, the withheld taxes, the
  // main posting of the gross amount and the realised variation. The withheld taxes come first
  // because their total enters the main posting.
  const TDateTime wData = GetDATAPGTOPAR();
  const int wPlano = getCodigoPlanoOnlinePelaDataPgto(EmpresaBaixa(), wData);
  const int wChart = GetCODPLAPADRAO(wPlano);
  Currency wAcumulado;
  const bool wPagamento = GetTIPOBAIXA_MGR() == tbpPagamento_Recebimento;
  const bool wEmissao = GetIsEmissao();
  // The taxes belong to the plain payment or receipt. For a fine, interest or another kind the
  // total stays zero and the main posting is the settled value itself.
  if (wPagamento) {
    // Presumed-profit PIS and COFINS.
    bool wNaturezaOk = true;
    // For incoming entries these contributions are posted when the nature is flagged as a return
    // (BDDEVOL); the other classes do not depend on that.
    if (ClassName() == "TMovParPgtoEntMGR" && FTIPOMOVIMENTO_MGR == tmEntradas) {
      TTextoSQL n("select count(*) from OKA_BASE_TNATOP where BDCODNAT = ");
      n << CampoInteiro("BDCODNAT") << " and upper(BDDEVOL) = 'TRUE'";
      wNaturezaOk = Conexao().ValorSQL(n.Texto()).AsInt64Def() > 0;
    }
    const std::pair<const char*, TTipoOnlineNat> wLP[] = {{"BDVALORPISLP", ttoPISLP}, {"BDVALORCOFINSLP", ttoCOFINSLP}};
    for (const auto& [wColuna, wTipo] : wLP) {
      const Currency v = CampoMoeda(wColuna);
      if (!(v > Currency()) || !wNaturezaOk) continue;
      auto wLista = std::make_unique<TConf_Online_Lista>(GetContasPisCofLP(wTipo, wData));
      mpo::CompletaLista(Conexao(), wPlano, *wLista);
      // The contribution is posted whole, debit and credit in one request, so both accounts must
      // exist; otherwise it is reported and not posted.
      if (wLista->wDebitoPgto > 0 && wLista->wCreditoPgto > 0) {
        TBaixaOnline b;
        b.Tipo = TDC::D;
        b.PlanoContas = wChart;
        b.Valor = v;
        b.Contas = wLista.get();
        b.Historico = -1;
        b.PlanoHist = 0;
        b.Complemento = "";
        b.Data = wData;
        b.Familia = wTipo == ttoPISLP ? thvParcRec_PisLp : thvParcRec_CofinsLp;
        ADDOnlineMov(b);
      } else {
        addInconsistenciaBaixa(wTipo);
      }
      // The list moves into FListasProprias so that its address stays valid beyond this loop;
      // moving the unique_ptr does not move the list itself.
      FListasProprias.push_back(std::move(wLista));
    }
    const TFormulasRetencaoBaixa f = GetFormulasRetencao();
    const TTipoIntImp& wTipos = CarregaTipoIntImp(EmpresaBaixa(), wData);
    // Posts one withheld tax on the retained side. A value that is not positive or a blank formula
    // ends it without a posting or message.
    auto wRetencao = [&](TTipoOnlineNat prTipo, const std::string& prFormula, Currency prValor, bool prChecaCodigo) {
      if (!(prValor > Currency()) || prFormula.empty()) return;
      auto wLista = std::make_unique<TConf_Online_Lista>(GetContasRetencao(prTipo, prFormula, wData));
      mpo::CompletaLista(Conexao(), wPlano, *wLista);
      TBaixaOnline b;
      b.Tipo = prTDCRet;
      b.PlanoContas = wChart;
      b.Valor = prValor;
      b.Contas = wLista.get();
      b.Data = wData;
      // Makes ADDOnlineMov take the provision accounts instead of the payment ones.
      b.Retencao = true;
      switch (prTipo) {
        case ttoRETPIS: b.Familia = wEmissao ? thvParcRec_RetPIS : thvParcPag_RetPIS; break;
        case ttoRETCOF: b.Familia = wEmissao ? thvParcRec_RetCOFINS : thvParcPag_RetCOFINS; break;
        case ttoRETCS: b.Familia = wEmissao ? thvParcRec_RetCSLL : thvParcPag_RetCSLL; break;
        default: b.Familia = wEmissao ? thvParcRec_RetIRRF : thvParcPag_RetIRRF; break;
      }
      ADDOnlineMov(b);
      if (prChecaCodigo) {
        TTextoSQL p("select BDREGCONTRETPCC from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
        p << CampoInteiro("BDCODPLANOONLINE");
        // The revenue code is required when the plan has BDREGCONTRETPCC equal to 1.
        const bool wExige = mpo::Inteiro(Conexao().ValorSQL(p.Texto())) == 1;
        int wCodigo = 0;
        for (const auto& [c, v] : FRetencoesBaixa)
          if (c == GetCampoRetencao(prTipo)) wCodigo = mpo::Inteiro(v);
        // The message appears when the code is required and missing and the list has no provision
        // debit either. It comes after the request and does not withdraw the posting.
        if (wExige && wCodigo == 0 && (b.Tipo == TDC::D_PAG || b.Tipo == TDC::C_PAG) && wLista->wDebitoProv == 0)
          addInconsistenciaBaixa(prTipo);
      }
      FListasProprias.push_back(std::move(wLista));
    };
    // PIS, COFINS and CSLL are posted here when the company's setting for them is 1, the value
    // that also selects the cash basis for income tax below.
    if (wTipos.FTIPOINTRETPCC == 1) {
      wAcumulado = CampoMoeda("BDVALORRETPIS") + CampoMoeda("BDVALORRETCOFINS") + CampoMoeda("BDVALORRETCSLL");
      wRetencao(ttoRETPIS, f.PIS, CampoMoeda("BDVALORRETPIS"), true);
      wRetencao(ttoRETCOF, f.COFINS, CampoMoeda("BDVALORRETCOFINS"), true);
      wRetencao(ttoRETCS, f.CSLL, CampoMoeda("BDVALORRETCSLL"), true);
    }
    // Income tax withheld: cash basis of the company, or a public body as participant.
    bool wOrgao = false;
    // The public-body test is made for receivables, where the participant is the one who
    // withholds.
    if (FTIPOMOVIMENTO_MGR == tmServicoEmitidos || FTIPOMOVIMENTO_MGR == tmDemDocOpRec ||
        ClassName() == "TMovParPgtoSaiMGR")
      wOrgao = mpo::GetTerOrgaoPublico(Conexao(), FCODTER_MGR, mpo::Referencia(wData));
    const std::string wCampoIR = GetFieldTipoApuracaoIR();
    // The column named by GetFieldTipoApuracaoIR decides which of the two income-tax settings
    // applies.
    const int wTipoIR = wCampoIR == "BDTIPOAPURACAORETIRTOM" ? wTipos.FTIPOINTRETIRTOM : wTipos.FTIPOINTRETIR;
    // A public body as participant brings the tax in even when the company's setting is not 1, but
    // isContabilizarRetencao must agree in both cases.
    if ((wTipoIR == 1 || wOrgao) && !f.Movimento.empty() && isContabilizarRetencao(f.Movimento, wCampoIR, wData)) {
      wAcumulado += CampoMoeda("BDVALORRETIRRF");
      wRetencao(ttoRETIR, f.IRRF, CampoMoeda("BDVALORRETIRRF"), false);
    }
  }
  // An import session has added to VlrRetencao each withheld tax it staged (one without accounts is
  // not staged, and so not added to the nature side either).
  if (GetTypePost() != tpIntegracao) FVlrRetencao = wAcumulado;
  // Main posting: the gross amount settled.
  if (GetTypePost() != tpIntegracao) {
    TBaixaOnline b;
    b.Tipo = prTDC;
    b.PlanoContas = wChart;
    // The gross amount is what was settled plus what was withheld: 9,385.00 received with 65.00,
    // 300.00, 100.00 and 150.00 withheld posts 10,000.00.
    b.Valor = GetVALORPGTOPAR() + wAcumulado;
    b.Contas = &prConta;
    b.Data = wData;
    b.Familia = GetCompHistVinc();
    ADDOnlineMov(b);
  }
  // The realised variation is recorded in the variation table: not from an import session, whose
  // rows may still be abandoned.
  if (!CampoMoeda("BDVALORVARCAMBIAL").IsZero() && GetTypePost() != tpIntegracao)
    ContabilizaVariacaoCambial(prConta);
}

// ---- exchange variation -----------------------------------------------------------------------

void TMovParPgtoMGR::ContabilizaVariacaoCambial(const TConf_Online_Lista& prConta) {
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  // The flag is off for this posting alone. Both ways out turn it on again, because the engine
  // object goes on serving other postings.
  wContab->SetAtualizaContaVinculo(false);
  try {
    const TTabelasBaixa t = GetTabelas();
    const std::string wLan = t.Lancamento.empty() ? std::string("OKA_EMP_TMOVDEMAISDOC_F100") : t.Lancamento;
    const int wEmp = CampoInteiro("BDCODEMP");
    const int wMoeda = mpo::MoedaLancamento(Conexao(), wLan, wEmp, CampoInteiro("BDCHAVE")).first;
    const std::vector<std::vector<Variant>> r{mpo::ContasVariacao(Conexao(), wEmp, wMoeda, true)};
    const bool wGanho = getVariacaoCambialAtivo();
    auto wLista = std::make_unique<TConf_Online_Lista>();
    wLista->wPlanoOnline = prConta.wPlanoOnline;
    wLista->wPlanoContas = mpo::Inteiro(r[0][0]);
    wLista->wPlanoHist = mpo::Inteiro(r[0][1]);
    // Both sides get the same account. ADDOnlineMov drops the side that the request's type does
    // not use, so the account ends on the right one without a choice here.
    wLista->wDebitoPgto = wLista->wCreditoPgto = mpo::Inteiro(r[0][wGanho ? 2 : 5]);
    TBaixaOnline b;
    b.PlanoContas = mpo::Inteiro(r[0][0]);
    b.PlanoHist = mpo::Inteiro(r[0][1]);
    // The sign has already chosen the account and the side, so the value goes in as an absolute
    // amount.
    b.Valor = RoundCurrency(mpo::Absoluto(CampoMoeda("BDVALORVARCAMBIAL")), 2);
    b.Tipo = getDebCredVariacaoCambial();
    b.Contas = wLista.get();
    // Positions 3 and 4 are history and complement of the gain, 6 and 7 those of the loss.
    b.Historico = mpo::Inteiro(r[0][wGanho ? 3 : 6]);
    b.Complemento = r[0][wGanho ? 4 : 7].IsNull() ? std::string() : r[0][wGanho ? 4 : 7].AsString();
    b.Data = GetDATAPGTOPAR();
    b.Familia = GetCompHistVinc();
    ADDOnlineMov(b);
    FListasProprias.push_back(std::move(wLista));
    AtualizaTabelaVarCambial(FDataProvisao);
  } catch (...) {
    // The flag is restored before the exception goes on to the caller.
    wContab->SetAtualizaContaVinculo(true);
    throw;
  }
  wContab->SetAtualizaContaVinculo(true);
}

void TMovParPgtoMGR::SetEstornaProcVarCambial() {
  // Cleared first, so that the date found for an earlier settlement does not start a reversal for
  // this one.
  FEstornaProcVarCambial = TDateTime();
  if (CampoMoeda("BDVALORVARCAMBIAL").IsZero()) return;
  TTextoSQL w(" SELECT first 1 BDDATAFIN FROM QNAB_EMP_TVARCAMBIAL WHERE BDCODEMP = ");
  // Takes the latest variation run that ended before the settlement date; a run ending on that
  // same day does not count.
  w << CampoInteiro("BDCODEMP") << " AND BDDATAFIN < ";
  w.Data(GetDATAPGTOPAR()) << " ORDER BY BDDATAFIN DESC";
  const auto r = Conexao().ConsultaSQL(w.Texto());
  if (!r.empty() && !r[0][0].IsNull()) FEstornaProcVarCambial = r[0][0].AsDateTime();
}

// Reverses, for the settled amount, the unrealised variation up to the last run. It recomputes
// that variation from two rates and posts it on the opposite sides, between the variation account
// and the participant account.
void TMovParPgtoMGR::ExecutaEstornoProcVarCambial() {
  if (FEstornaProcVarCambial.Value == 0) return;
  const TTabelasBaixa t = GetTabelas();
  const std::string wLan = t.Lancamento.empty() ? std::string("OKA_EMP_TMOVDEMAISDOC_F100") : t.Lancamento;
  const int wEmp = CampoInteiro("BDCODEMP");
  const auto [wMoeda, wTaxaLancamento] = mpo::MoedaLancamento(Conexao(), wLan, wEmp, CampoInteiro("BDCHAVE"));
  // An entry without a currency has nothing to reverse. Returning here also avoids the exception
  // that ContasVariacao raises for a missing configuration.
  if (wMoeda == 0) return;
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  wContab->SetAtualizaContaVinculo(false);
  try {
    const std::vector<std::vector<Variant>> r{mpo::ContasVariacao(Conexao(), wEmp, wMoeda, false)};
    const bool wReceber = GetIsEmissao();
    TTextoSQL c("select first 1 BDCODTPLA from PLANOS_TPLA where BDCODPLAPADRAO = ");
    // The counterpart is the first participant account of the chart in bdctalon order, from group
    // 0 for receivables and group 1 for payables.
    c << mpo::Inteiro(r[0][0]) << " and BDPARTICIPANTE = 1 and BDGRUPOCTA = " << (wReceber ? 0 : 1) << " order by bdctalon";
    const int wContaPart = mpo::Inteiro(Conexao().ValorSQL(c.Texto()));
    const Currency wTaxa = TMoedasMGR::getValorMoedaData(Conexao(), wMoeda, FEstornaProcVarCambial);
    // The rate stored in the entry comes first. If it is null or not positive, the currency table
    // is asked for the rate of the provision date.
    Currency wOrig = wTaxaLancamento.IsNull() ? Currency() : Currency::Parse(wTaxaLancamento.AsString());
    if (wOrig <= Currency()) wOrig = TMoedasMGR::getValorMoedaData(Conexao(), wMoeda, FDataProvisao);
    // Both rates must be positive: one is the divisor below, and a zero in the other would reverse
    // the whole amount.
    if (wOrig <= Currency() || wTaxa <= Currency())
      throw Exception("Cotação da moeda não encontrada: o estorno da variação cambial da parcela " +
                      std::to_string(CampoInteiro("BDORDEMPAR")) + " do lançamento " +
                      std::to_string(CampoInteiro("BDCHAVE")) + " não foi gerado.");
    const Currency wPago = GetVALORPGTOPAR();
    // With 1,000.00 settled, 5.00 as the entry's rate and 5.50 at the last run, the variation is
    // 1,000.00 x 5.50 / 5.00 - 1,000.00 = 100.00.
    const Currency wValor = RoundCurrency((wPago * wTaxa) / wOrig - wPago, 2);
    if (!wValor.IsZero()) {
      // A receivable that lost value or a payable that grew is a loss. The 100.00 of the example
      // is a gain on a receivable and a loss on a payable.
      const bool wPerda = wReceber ? !(wValor > Currency()) : !(wValor < Currency());
      TLancamentoOnline L;
      const int wScp = GetCodEmpSCP(GetDATAPGTOPAR());
      L.Empresa = wScp > 0 ? wScp : wEmp;
      L.CodPlaPadrao = mpo::Inteiro(r[0][0]);
      L.CodHist = mpo::Inteiro(r[0][1]);
      // A loss was debited when it was recognised, so its reversal credits the loss account
      // against the participant. A gain is reversed by debiting the gain account.
      if (wPerda) {
        L.Debito = wContaPart;
        L.TerceiroDebito = FCODTER_MGR;
        L.Credito = mpo::Inteiro(r[0][5]);
        L.Historico = mpo::Inteiro(r[0][6]);
        L.Complemento = r[0][7].IsNull() ? std::string() : r[0][7].AsString();
      } else {
        L.Debito = mpo::Inteiro(r[0][2]);
        L.Credito = wContaPart;
        L.TerceiroCredito = FCODTER_MGR;
        L.Historico = mpo::Inteiro(r[0][3]);
        L.Complemento = r[0][4].IsNull() ? std::string() : r[0][4].AsString();
      }
      L.Data = GetDATAPGTOPAR();
      L.Valor = mpo::Absoluto(wValor);
      L.Documento = FNrDoc.IsNull() ? std::string() : FNrDoc.AsString();
      L.Transacao = FTransacao;
      // The reversal's key replaces that of the bank side in FChaveContabilidade. No cost-centre
      // split follows, as this posting does not go through ADDOnlineMov.
      FChaveContabilidade = wContab->AddLancamento(L, GetInsertEntradaParIntermediariaOnline(0));
    }
  } catch (...) {
    wContab->SetAtualizaContaVinculo(true);
    throw;
  }
  wContab->SetAtualizaContaVinculo(true);
}

// ---- the generator -------------------------------------------------------------------------------

void TMovParPgtoMGR::PostaBancoAgrupado(TBancoAgrupado& g) {
  // The grand total covers all the books and is ready before the first posting is made.
  FValorTotalAgrup = Currency();
  for (const auto& [wLivros, wTotal] : g.Totais) FValorTotalAgrup += wTotal;
  TBaixaOnline b = g.Modelo;
  // The request is a copy, so its list pointer is set again to the accounts stored in the group.
  b.Contas = &g.ContasModelo;
  b.Familia = thvNenhum;
  // The tags of the group's model are used while posting, and the writer's own are put back
  // afterwards, also after an exception.
  const auto wComplemento = FArrayComp;
  FArrayComp = g.ComplementoModelo;
  // Makes the link insert write the totaliser row, without entry key or movement type.
  FIsTotalizadorAgrup = true;
  try {
    for (const auto& [wLivros, wTotal] : g.Totais) {
      // Fixes the company that GetCodEmpSCP returns, so the posting and its link go to these books
      // rather than to those of the current row. The value -1 ends this.
      FCodEmpSCPBanco = wLivros;
      b.Valor = wTotal;
      ADDOnlineMov(b);
    }
  } catch (...) {
    FCodEmpSCPBanco = -1;
    FArrayComp = wComplemento;
    throw;
  }
  FCodEmpSCPBanco = -1;
  FArrayComp = wComplemento;
  // The group is emptied after all its books were posted; an exception leaves its totals in place.
  g.Limpa();
}

// Posts a bank side that is still waiting in the group, for when no member arrived marked as the
// last one. An empty group needs nothing.
void TMovParPgtoMGR::LancaBancoAgrupado() {
  TBancoAgrupado& g = GetBancoAgrupado();
  if (g.Vazio()) return;
  // The postings take their keys from the current row, so a settlement must be loaded and not
  // under edit. Raising with the total shows the amount that would otherwise be missing from the
  // books without notice.
  if (RecordCount() == 0 || GetState() != sdBrowserDAO) {
    Currency wTotal;
    for (const auto& [wLivros, wValor] : g.Totais) wTotal += wValor;
    throw Exception("Baixa agrupada sem a baixa que leva a contrapartida do banco: a contrapartida de " +
                    wTotal.ToFixed(2, ',') + " não foi lançada.");
  }
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  try {
    PostaBancoAgrupado(g);
    // The additional inserts run after the postings; on failure the waiting ones are discarded, so
    // they do not go out with a later settlement.
    wContab->ExecutaInsert_Adicional();
  } catch (...) {
    wContab->LimpaInsert_Adicional();
    throw;
  }
}

// Accounts for one settlement. The date of the last variation run is looked up first, the
// settlement's own postings follow, and the reversal comes last. A value that is not positive
// produces nothing.
void TMovParPgtoMGR::ContabilizaBaixa() {
  if (!(GetVALORPGTOPAR() > Currency())) return;
  SetEstornaProcVarCambial();
  GetInsertsOnline(false);
  if (FEstornaProcVarCambial.Value != 0) ExecutaEstornoProcVarCambial();
}

void TMovParPgtoMGR::GetInsertsOnline(bool prRecontabilizando) {
  // The withheld total belongs to a single settlement. Left over from the previous one, it would
  // be added to this one's nature side in an import session.
  FVlrRetencao = Currency();
  // An import session's rows are of many entries (and companies): each row is its own.
  if (FCODEMP_MGR.IsNull() || GetTypePost() == tpIntegracao) FCODEMP_MGR = Variant(CampoInteiro("BDCODEMP"));
  if (FCHAVE_MGR.IsNull() || GetTypePost() == tpIntegracao) FCHAVE_MGR = Variant(CampoInteiro("BDCHAVE"));
  const TDateTime wData = GetDATAPGTOPAR();
  CarregaTipoIntImp(EmpresaBaixa(), wData);
  // Import rows take their own route, which stages the postings; the steps below serve settlements
  // that are posted directly.
  if (GetTypePost() == tpIntegracao) {
    GetInsertsOnlineImportacao();
    return;
  }
  const std::string c(ClassName());
  const bool wDemDoc = c == "TMovParPgtoDemDocMGR";
  if (wDemDoc) {
    auto* d = static_cast<TMovParPgtoDemDocMGR*>(this);
    if (d->GetNAOCONTABILIZA()) return;
  }
  // Outgoing entries have a single movement, set here. For the other classes the fields must
  // already be set when this method starts, as the sides depend on them.
  if (c == "TMovParPgtoSaiMGR") {
    FTIPOMOVIMENTO_MGR = tmSaidas;
    FTIPOMOVIMENTOPAGAMENTO_MGR = tmpBaixaParcela;
    FIsTotalizadorAgrup = false;
  }
  mpo::TLadosBaixa l;
  // The base class counts as a payable, and so does a service unless its movement says that it was
  // issued.
  const bool wPagar = c == "TMovParPgtoEntMGR" ||
                      (c == "TMovParPgtoSerMGR" && FTIPOMOVIMENTO_MGR != tmServicoEmitidos) ||
                      (wDemDoc && FTIPOMOVIMENTO_MGR == tmDemDocOpAqui) || c == "TMovParPgtoMGR";
  l.DemaisDocumentos = wDemDoc;
  // The whole set of sides changes with the direction, so the nature stays opposite to the bank
  // and the withheld taxes.
  if (wPagar) {
    l = {"01.001.000000001.", wDemDoc, TDC::D_PAG, TDC::C_PAG, TDC::C_PAG};
  } else {
    l = {"01.001.000000002.", wDemDoc, TDC::C_PAG, TDC::D_PAG, TDC::D_PAG};
  }
  // 1. Accounting allowed for the company that receives the postings.
  const int wEmpRow = CampoInteiro("BDCODEMP");
  const int wScp = wDemDoc ? 0 : GetCodEmpSCP(wData);
  const int wEmpContab = wScp > 0 ? wScp : wEmpRow;
  // The check is made when the postings go to other books than those of the row's company. A
  // closed period there gives a warning and no postings, while the settlement itself stays.
  if (wEmpContab != wEmpRow && !Criar_Contabilizacao(100)->GetPodeContabilizarBaixaParcela(wEmpContab, wData, 100)) {
    GetInconsistencias()->Add_Atencao("Período fechado para contabilização: a baixa da parcela " +
                                      std::to_string(CampoInteiro("BDORDEMPAR")) + " do lançamento " +
                                      std::to_string(CampoInteiro("BDCHAVE")) + " (empresa " +
                                      std::to_string(wEmpContab) + ", " + FormatDateTime("dd/mm/yyyy", wData) +
                                      ") foi gravada sem lançamentos contábeis.");
    return;
  }
  TConf_Online_Lista wContasVazia;
  // Stands for the accounts chosen for the settlement, or for an empty list when none were set.
  const TConf_Online_Lista& wContas = FContas ? *FContas : wContasVazia;
  // 2. Down payment: one posting with both accounts of the settlement's list.
  if (FParcelaReferencia) {
    TField* f = FParcelaReferencia->FindField("BDPARCELAPAR");
    // Installment "0" is the down payment. It returns after its single posting, so no withholding,
    // variation or separate bank side is made for it.
    if (f && !f->IsNull() && Trim(f->AsString()) == "0") {
      TBaixaOnline b;
      b.Tipo = TDC::T_PAG;
      b.Contas = &wContas;
      b.PlanoContas = wContas.wPlanoContas;
      b.Valor = GetVALORPGTOPAR();
      b.Data = wData;
      b.Familia = GetCompHistVinc();
      ADDOnlineMov(b);
      return;
    }
  }
  // 3. The entry's withholdings.
  const std::string wTabRet = c == "TMovParPgtoEntMGR" ? "OKA_EMP_TMOVENTRET"
                              : c == "TMovParPgtoSaiMGR" ? "OKA_EMP_TMOVSAIRET"
                              : c == "TMovParPgtoSerMGR" ? "OKA_EMP_TMOVSERRET"
                              : wDemDoc                  ? "OKA_EMP_TMOVDEMRET"
                                                         : "";
  // Loaded before the cash-basis part, which looks for the revenue codes among these withholdings.
  SetDAORetencoesBaixa(wTabRet);
  // 4. and 5. Formula or classification, and the nature's account list.
  int wCodigo = CampoInteiro("BDCODTIPOBAIXA");
  if (wCodigo == 0) wCodigo = 1;
  std::string wFormula, wClassif;
  if (wCodigo == 1) {
    if (wDemDoc) {
      const auto r = Conexao().ConsultaSQL(fSqlNatureza());
      const int wIndOper = r.empty() ? 0 : mpo::Inteiro(r[0][0]);
      const int wTipoDoc = r.empty() ? 0 : mpo::Inteiro(r[0][1]);
      static_cast<TMovParPgtoDemDocMGR*>(this)->SetCODTIPODOC(wTipoDoc);
      wFormula = std::string(wIndOper == 1 ? "DEMDOCPOPAQUIOPE" : "DEMDOCPOPRECOPE") + "(" + std::to_string(wTipoDoc) + ")";
    } else {
      // A nature chosen by hand prevails over the one stored in the row.
      const int wNat = FCodNaturezaBaixaManual > 0 ? FCodNaturezaBaixaManual : CampoInteiro("BDCODNAT");
      wFormula = "NATPLAN(" + std::to_string(wNat) + ")";
    }
  } else {
    wClassif = l.Prefixo + GetSufixoClassificacao(wCodigo);
  }
  bool wTelaCC = false;
  for (TComponent* o = Owner(); o; o = o->Owner())
    if (o->ClassName() == "TfrConsultaImportacaoLancCCTxtHuge") wTelaCC = true;
  // Kinds 2 and 5 post on the accounts chosen for the settlement itself. The exception is the
  // import screen looked for above: started from it, incoming and outgoing entries are looked up
  // by classification like the remaining kinds.
  TConf_Online_Lista wNatureza;
  if ((wCodigo == 2 || wCodigo == 5) &&
      !(wTelaCC && (c == "TMovParPgtoEntMGR" || c == "TMovParPgtoSaiMGR")))
    wNatureza = wContas;
  else
    wNatureza = getConfiguracao(wFormula, wData, wClassif);
  // 6. Cash-basis part and main posting.
  ContabilizaPorRegimeDeCaixa(l.Bruto, l.Retido, prRecontabilizando, wNatureza);
  // 7. Bank or cash side. A member of a grouped posting adds its side to the group's, which the
  // group's last member posts, once for each books the group's settlements are posted in.
  {
    // A fine, interest or another additional kind is posted on its own even when the settlement
    // belongs to a group.
    const bool wAgrupado = FContabAgrupada && GetTIPOBAIXA_MGR() == tbpPagamento_Recebimento;
    if (c == "TMovParPgtoSaiMGR") SetArrayComplementoHistorico();
    // Other documents without a chosen list take the bank account from the nature's list.
    const TConf_Online_Lista& wBanco = wDemDoc && !FContas ? wNatureza : wContas;
    TBaixaOnline b;
    b.Tipo = l.Banco;
    b.PlanoContas = GetCODPLAPADRAO(getCodigoPlanoOnlinePelaDataPgto(EmpresaBaixa(), wData));
    Currency wValor = GetVALORPGTOPAR();
    const Currency wVar = mpo::Absoluto(CampoMoeda("BDVALORVARCAMBIAL"));
    // The variation corrects the bank side so that the postings balance. A receivable of 1,000.00
    // with a gain of 50.00 credits 1,000.00 and 50.00, so the bank is debited 1,050.00; with a
    // loss of 50.00 the loss is on the bank's side and the bank gets 950.00.
    if (getDebCredVariacaoCambial() == b.Tipo)
      wValor -= wVar;
    else
      wValor += wVar;
    b.Valor = wValor;
    b.Contas = &wBanco;
    b.Data = wData;
    b.Familia = GetCompHistVinc();
    // History, complement and history plan come from the nature, so the bank side tells the same
    // story as the main posting.
    b.Historico = wNatureza.wHistoricoPgto;
    b.Complemento = wNatureza.wCompHistPgto;
    b.PlanoHist = wNatureza.wPlanoHist;
    if (wAgrupado) {
      TBancoAgrupado& g = GetBancoAgrupado();
      const Currency wLado = RoundCurrency(wValor, 2);
      // Each member is rounded before it is added, so the group's total is the sum of amounts in
      // cents: 10.004 and 10.004 give 20.00, not 20.01. The key is the company of the books, 0 for
      // the entry's own.
      if (wLado > Currency()) g.Totais[GetCodEmpSCP(wData)] += wLado;
      g.Modelo = b;
      g.ContasModelo = wBanco;
      // The model must point at the group's own copy of the accounts, because wBanco may refer to
      // a local list that ends with this call.
      g.Modelo.Contas = &g.ContasModelo;
      g.ComplementoModelo = FArrayComp;
      g.Escritor = this;
      // The last member posts the totals of all of them; the members before it just add their
      // share and leave.
      if (FUltimaParcela) PostaBancoAgrupado(g);
    } else {
      ADDOnlineMov(b);
    }
  }
  // 8. Re-accounting without payment accounts.
  if (prRecontabilizando && (!wDemDoc || FContas) && wContas.wDebitoPgto == 0 && wContas.wCreditoPgto == 0)
    GetInconsistencias()->Add_Erro("Plano de troca não configurado: plano: " +
                                   std::to_string(CampoInteiro("BDCODPLANOONLINE")) +
                                   " chave: " + std::to_string(CampoInteiro("BDCHAVECONFONLINE")));
  // 9.
  LimparArrayCompHistorico();
}

}  // namespace escrita
