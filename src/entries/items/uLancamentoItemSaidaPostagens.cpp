// Postings of an exit item line: the values handed to PlanoLancamentosItemSaida, the payroll step,
// the Funrural posting and the rural producer's commercialization record for the payroll product.

#include <algorithm>
#include <memory>
#include <string>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uContabilizaTerc.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/installments/uMovParDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "entries/items/uContabilizacaoPorRegime.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uLancamentoItemSaidaPostagens_ {
// A null factory reads the same as a missing field, so callers have a single pointer to test.
TField* Campo(TDAOFactory* prDAO, const char* prCampo) { return prDAO ? prDAO->FindField(prCampo) : nullptr; }
bool TemLinha(TDAOFactory* prDAO) { return prDAO && !prDAO->IsEmpty(); }
// Both sides need an account code of at least 1; a list with only one side filled counts as not
// configured.
bool ContasDebitoCredito(const std::optional<TConf_Online_Lista>& prLista) {
  return prLista && prLista->wDebitoProv >= 1 && prLista->wCreditoProv >= 1;
}
}  // namespace uLancamentoItemSaidaPostagens_

// The period is judged by the item's posting date and for the company passed in, which
// GetInsertsOnline has already switched to the partnership company where there is one.
bool TLancamentoItemSaidaMGR::PodeContabilizar(int prEmpresa) {
  return Criar_Contabilizacao(100)->GetPodeContabilizar(prEmpresa, 100, GetDataLan());
}

// Changes only ContabilizaDesconto. Desconto, TipoDesconto and CondPgto must be filled before the
// call, because they select the list. Each early return leaves the flag as the caller set it.
void TLancamentoItemSaidaMGR::DecideDesconto(TDadosLancamentoItemSaida& d, TDAOFactory* prItem, bool prListaRecont) {
  // The discount goes with the item only when its list has a debit account.
  if (d.Desconto <= Currency()) return;
  std::string wFormula;
  TTipoOnlineNat wTipo = ttoDESC;
  if (!FormulaDescontoSaida(d.TipoDesconto, d.CondPgto, wFormula, wTipo)) return;
  // For a discount by nature the account alone decides, even when the caller passed false. For the
  // other kinds a false from the caller is final.
  if (!d.ContabilizaDesconto && d.TipoDesconto != tiNotaCFOPDesc) return;
  // A list that is found overrides the flag: debit account 0 turns it off, any account above 0
  // turns it on. When no list is found, the flag stays as it was.
  if (auto wLista = GetContas(wFormula, wTipo, prListaRecont, false, FDataLan, prItem))
    d.ContabilizaDesconto = wLista->wDebitoProv > 0;
}

// Needs TipoICMS to be filled; for kinds other than 3 both flags keep their false default. The
// plan reads them in opposite directions: GuiaSNICMS true lets the item's ICMS through, while
// GuiaSNDifal true holds back the rate differential and the destination values.
void TLancamentoItemSaidaMGR::GuiasSimplesNacional(TDadosLancamentoItemSaida& d) {
  if (d.TipoICMS != 3) return;
  const int wRef = DateToRef(FDataLan);
  d.GuiaSNICMS = ContabilizaGuiaSN(nullptr, wRef, false, 0, "BDTIPOINTICMS");
  d.GuiaSNDifal = ContabilizaGuiaSN(nullptr, wRef, true, 3, "BDTIPOINTICMS");
}

// Adjusts the withholdings in place, so it has to run after GetRetencaoCalculada has filled them.
// Without integration kinds or a header they stay as calculated.
void TLancamentoItemSaidaMGR::RetencoesPorRegime(TRetencao& prRetencoes, TDAOFactory* prCabecalho) {
  using namespace uLancamentoItemSaidaPostagens_;
  const TTipoIntImp* T = GetTipoIntImp();
  if (!T || !prCabecalho) return;
  const int wCondPgto = CampoInteiro(prCabecalho, "BDCONDPGTO");
  // Only payment condition 1 with at least one installment row is adjusted; in any other case the
  // full withholdings go to the postings.
  if (wCondPgto != 1 || !TemLinha(prCabecalho->GetAggregate("TMovParSaiMGR"))) return;
  // The regime is decided per exit: a public body's regime never carries over to the next one.
  int wRegimeIR = T->FTIPOINTRETIR;
  TField* wEmissao = Campo(prCabecalho, "BDDATAEMISSAO");
  // The reference comes from the emission date, and from the posting date only when the emission
  // date is missing or null.
  const int wRef = DateToRef(wEmissao && !wEmissao->IsNull() ? wEmissao->AsDateTime() : FDataLan);
  if (TContabilizaTerc::GetTerOrgaoPublico(Conexao(), CampoInteiro(prCabecalho, "BDCODTER"), wRef)) wRegimeIR = 1;
  SetContabilizacaoPorRegime(prRetencoes, wCondPgto, wRegimeIR, T->FTIPOINTRETPCC);
}

// Gathers the plan's input for a save or a preview; a re-accounting fills its own structure
// instead. The order of steps matters: the integration kinds come first because they choose the
// source of the discount, then the guide flags, which decide whether the rate differential is
// calculated at all.
TDadosLancamentoItemSaida TLancamentoItemSaidaMGR::DadosLancamento(TDAOFactory* prItem, bool prContabilizaDesconto_Ret,
                                                                  bool prDifalLancado) {
  using namespace uLancamentoItemSaidaPostagens_;
  TDAOFactory* I = prItem ? prItem : this;
  // A parent without a row is treated as no header, so the aggregates below are looked up only on
  // a loaded exit.
  TDAOFactory* H = TemLinha(GetParent()) ? GetParent() : nullptr;
  TDadosLancamentoItemSaida d;
  const TTipoIntImp* T = GetTipoIntImp();
  d.Validando = GetValidarLancamento();
  d.PorRateio = GetOnlinePorRateio();
  d.Valor = CampoMoeda(I, "BDVLRCONTAB");
  if (T) {
    d.TipoDesconto = T->FTIPOINTDESCONTO;
    d.TipoICMS = T->FTIPOINTICMS;
    d.TipoIPI = T->FTIPOINTIPI;
    d.TipoPIS = T->FTIPOINTPIS;
    d.TipoCOFINS = T->FTIPOINTCOFINS;
  }
  // The discount: the item's own when it goes by nature, else the header's share.
  if (d.TipoDesconto == tiNotaCFOPDesc)
    d.Desconto = CampoMoeda(I, "BDDESCONTO");
  else if (H && H->FindField("BDDESCONTONOTA"))
    d.Desconto = GetValorDescontoCapa(CampoMoeda(H, "BDDESCONTONOTA"));
  d.CondPgto = CampoInteiro(H, "BDCONDPGTO");
  d.ContabilizaDesconto = prContabilizaDesconto_Ret;
  // For an apportioned item the withholdings stay at zero, which agrees with the plan leaving out
  // the value, discount and withholdings.
  if (!d.PorRateio) {
    if (H) {
      // Both header aggregates are handed over before GetRetencaoCalculada, which receives
      // FRetencaoPadraoMGR and FDeducaoINSSMGR as arguments.
      if (TDAOFactory* r = H->GetAggregate("TRetencaoSaidaMGR")) SetRetencaoPadraoMGR(r);
      if (TDAOFactory* r = H->GetAggregate("TOKA_EMP_TMOVSAIDEDMGR")) SetDeducaoINSSMGR(r);
    }
    DecideDesconto(d, I, false);
    // With the accounts of "SAIFUNRURALPJ" the Funrural goes to its own posting, not among the
    // withholdings.
    const bool wContasFunrural =
        ContasDebitoCredito(GetContas("SAIFUNRURALPJ", ttoFUNRURAL, false, false, FDataLan, I));
    TDAOFactory* wRural = H ? H->GetAggregate("TOKA_EMP_TMOVSAIFUNRURALMGR") : nullptr;
    GetRetencaoCalculada(I, FRetencaoPadraoMGR, d.Retencoes, wContasFunrural, wRural, FDeducaoINSSMGR);
    RetencoesPorRegime(d.Retencoes, H);
  }
  d.ICMS = CampoMoeda(I, "BDVLRICMS");
  d.ST = CampoMoeda(I, "BDVLRST");
  d.IPI = CampoMoeda(I, "BDVLRIPI");
  d.FCPST = CampoMoeda(I, "BDFCPRETIDO");
  d.ICMSConc = CampoMoeda(I, "BDVLRICMSCONC");
  d.FCP = CampoMoeda(I, "BDVLRFCP");
  if (d.Validando) {
    // The preview of the screen: the item's own values for an item other than the one on screen,
    // else the screen's edits where there are.
    const int wOrdem = CampoInteiro(I, "BDORDEM");
    // While inserting, a filled BDCODNAT is enough to keep the item's own values. While editing,
    // the order on screen must be set and differ: with order 2 on screen, item 1 keeps its values
    // and item 2 takes the edits.
    const bool wDoItem = (CampoInteiro(I, "BDCODNAT") >= 1 && GetState() == sdInsertDAO) ||
                         (GetState() == sdEditDAO && GetORDEM() > 0 && GetORDEM() != wOrdem);
    if (!wDoItem) {
      // An edit that the screen does not have is null, and the item's stored value then stands.
      auto wTela = [](TEdit_Numerico_Padrao_KVT* e, Currency prValor) { return e ? e->GetValorCurr() : prValor; };
      d.ICMS = wTela(FEditsTela.FVLRICMS, d.ICMS);
      d.ST = wTela(FEditsTela.FVLRST, d.ST);
      d.IPI = wTela(FEditsTela.FVLRIPI, d.IPI);
      d.FCPST = wTela(FEditsTela.FFCPRETIDO, d.FCPST);
    }
  }
  d.PIS = CampoMoeda(I, "BDVLRPIS");
  d.COFINS = CampoMoeda(I, "BDVLRCOFINS");
  GuiasSimplesNacional(d);
  // Same condition under which the plan posts the differential, so it is not calculated for an
  // item that would not use it. GuiaSNDifal must already be set here.
  if (d.TipoICMS == 0 || (d.TipoICMS == 3 && !d.GuiaSNDifal)) {
    const int wOrdem = CampoInteiro(I, "BDORDEM");
    d.Diferencial = GetValorDiferencialAliquota(I, wOrdem, GetORDEM() != wOrdem);
    d.PodeDiferencial = GetPodeContabilizarDiferencialAliquota(I);
  }
  d.DifalJaLancado = prDifalLancado;
  // The destination and sender values of the document: its C100 when any is above 0, else its D100.
  if (!prDifalLancado)
    GetDifalDocumento(H, {"TOKA_EMP_TC100SAIMGR", "TOKA_EMP_TD100SAIMGR"}, d.FCPDest, d.DifalDest, d.DifalRem);
  return d;
}

// Posts one item, on a save or in a preview. The base step runs first, then the period check, the
// payroll step, the plan with one ADDOnlineMov per entry, the rural producer's Funrural and last
// the down payment. A refused period or a cancelled note returns before any posting of the plan.
void TLancamentoItemSaidaMGR::GetInsertsOnline(TDAOFactory* prItem, bool prContabilizaDesconto_Ret,
                                               bool prDifalLancado) {
  using namespace uLancamentoItemSaidaPostagens_;
  TDAOFactory* I = prItem ? prItem : this;
  TDAOFactory* H = GetParent();
  // The goods step: integration types of the import, the accounted total, the E115 adjustments.
  TLancamentoItemSaida::GetInsertsOnline(I, prContabilizaDesconto_Ret, prDifalLancado);
  if (!GetValidarLancamento()) LancaAjusteSpedE115(I);
  // An item that does not carry its company yet takes the one of this object.
  const int wEmpItem = CampoInteiro(I, "BDCODEMP") > 0 ? CampoInteiro(I, "BDCODEMP") : GetCODEMP();
  const int wEmpSCP = GetCodEmpSCP(CampoInteiro(I, "BDCODSCP"), wEmpItem);
  // The period is checked against the partnership company when the item has one: with item company
  // 1 and partnership company 7, company 7 decides.
  const int wEmpresa = wEmpSCP >= 1 ? wEmpSCP : wEmpItem;
  // Done before the period check so that FDeducaoINSSMGR is in place for either path. It also
  // covers an apportioned item, for which DadosLancamento does not do it.
  if (H)
    if (TDAOFactory* r = H->GetAggregate("TOKA_EMP_TMOVSAIDEDMGR")) SetDeducaoINSSMGR(r);
  if (!PodeContabilizar(wEmpresa)) {
    // A refused period still sends the payroll notes.
    PassoFolha(I);
    return;
  }
  if (!GetValidarLancamento()) PassoFolha(I);
  // Tested after the payroll step, so a cancelled note has already gone through PassoFolha when
  // not validating.
  if (NotaCancelada()) return;
  if (Importando())
    SetVariaveisComplementoHistorico();
  else if (TField* f = Campo(I, "BDOBSERVACAO"))
    SetObservacao(f->AsString());
  // The history complements filled here serve the postings below and are emptied at the end by
  // SetLimpaArrayComplemento, so they do not reach the next item.
  SetArrayComplementoHistorico(I);

  const TDadosLancamentoItemSaida d = DadosLancamento(I, prContabilizaDesconto_Ret, prDifalLancado);
  const bool wComRetencao = !d.PorRateio && TemRetencoesSaida(d.Retencoes);
  for (const TLancamentoOnlineItemSaida& l : PlanoLancamentosItemSaida(d)) {
    auto c = GetContas(l.Formula, l.Tipo, false, false, FDataLan, I);
    // An entry whose list has no accounts is skipped alone; the remaining entries of the plan are
    // still posted.
    if (!c) continue;
    const TDC wLado = l.Lado == 'D' ? TDC::D : l.Lado == 'C' ? TDC::C : TDC::T;
    // Member flag that is true only during the posting of the rate differential. It is lowered
    // right after the call so that the next entry is not taken for one.
    FDifAliq = l.Historico == thvLancSaida_DifAliq;
    ADDOnlineMov(wLado, &*c, l.Valor, FDataLan, "TOL_OKA_EMP_TMOVSAI", I, l.Historico, l.SCP);
    FDifAliq = false;
    // The INSS note of a model 7 document goes to the payroll product with its withholding.
    if (l.Historico == thvLancSaida_RetINSS && !GetValidarLancamento() && CampoInteiro(H, "BDMODELO") == 7 &&
        FDeducaoINSSMGR)
      pLancRetInss(nullptr, FDeducaoINSSMGR);
  }
  // Counterpart of the pLancRetInss call in the loop: it runs when the item still has withholdings
  // but FRETINSS is zero.
  if (wComRetencao && d.Retencoes.FRETINSS.IsZero() && !GetValidarLancamento()) ApagarLancamentoFolha();

  // Funrural of the rural producer: its commercialization record, then its posting. The Funrural
  // is the exit's, not the item's: it is posted once, with the item that carries the exit's
  // discount and withholdings.
  TDAOFactory* wRural = !d.PorRateio && H ? H->GetAggregate("TOKA_EMP_TMOVSAIFUNRURALMGR") : nullptr;
  if (wRural) {
    const Currency wTotal =
        CampoMoeda(wRural, "BDVLRFUNRURAL") + CampoMoeda(wRural, "BDVLRSENAR") + CampoMoeda(wRural, "BDVLRGILRAT");
    // Called for every item that is not apportioned, whatever prContabilizaDesconto_Ret says,
    // because the method itself recognises an exit already prepared. The posting below has no such
    // check and relies on the flag: if an exit has three items and only the first comes with true,
    // the Funrural is posted once.
    if (!GetValidarLancamento()) pLancaProdRuralFolha(wRural, H, Criar_Contabilizacao(100));
    if (wTotal > Currency() && prContabilizaDesconto_Ret) {
      auto c = GetContas("SAIFUNRURALPJ", ttoFUNRURAL, false, false, FDataLan, I);
      // Same accounts test as in DadosLancamento. With both accounts the Funrural was announced
      // there as posted separately, and it is posted here; otherwise it stays with the
      // withholdings and this step does nothing, so the two routes exclude each other.
      if (c && c->wDebitoProv > 0 && c->wCreditoProv > 0)
        ADDOnlineMov(TDC::T, &*c, wTotal, FDataLan, "TOL_OKA_EMP_TMOVSAI", I, thvLancSaida_RetFunRural, true);
    }
  }
  SetEntradaParcela(I);
  SetLimpaArrayComplemento();
}

// Works on this object's own row rather than on a passed item, and takes the destination-state
// values from that row instead of the document's C100 or D100. The payroll step, the separate
// Funrural posting and the screen's edits play no part here.
void TLancamentoItemSaidaMGR::GetInsertsOnlineRecontabilizacao(bool prContabilizaDesconto_Ret,
                                                               const TEscolhasRecontabilizacaoSaida& prEscolhas,
                                                               bool prDifalLancado) {
  using namespace uLancamentoItemSaidaPostagens_;
  TDAOFactory* H = GetParent();
  // Worked out again on each call from the apportionment rows now loaded, since the member keeps
  // its value between rows.
  FOnlinePorRateio = GetOKA_EMP_TMOVRATPADRAO() && !GetOKA_EMP_TMOVRATPADRAO()->Linhas().empty();
  TLancamentoItemSaida::GetInsertsOnlineRecontabilizacao();
  if (TVerificaoNotasCanceladas::IsCancelada(CampoInteiro(this, "BDCODSITNF"))) return;
  if (Importando()) SetVariaveisComplementoHistorico();
  SetArrayComplementoHistoricoPlanoTroca(this);

  TDadosLancamentoItemSaida d;
  d.Recontabilizacao = true;
  d.Escolhas = prEscolhas;
  d.PorRateio = FOnlinePorRateio;
  d.Valor = CampoMoeda(this, "BDVLRCONTAB");
  if (const TTipoIntImp* T = GetTipoIntImp()) {
    d.TipoDesconto = T->FTIPOINTDESCONTO;
    d.TipoICMS = T->FTIPOINTICMS;
    d.TipoIPI = T->FTIPOINTIPI;
    d.TipoPIS = T->FTIPOINTPIS;
    d.TipoCOFINS = T->FTIPOINTCOFINS;
  }
  // For the header kind the row's BDDESCONTONOTA is used as it stands, without the
  // GetValorDescontoCapa step that a save applies.
  d.Desconto = d.TipoDesconto != tiNotaCapaDesc ? CampoMoeda(this, "BDDESCONTO") : CampoMoeda(this, "BDDESCONTONOTA");
  d.CondPgto = CampoInteiro(H, "BDCONDPGTO");
  d.ContabilizaDesconto = prContabilizaDesconto_Ret;
  // Without DadosLan the plan leaves out the value, discount and withholdings, so neither the
  // accounts nor the withholdings are looked up for them.
  if (!d.PorRateio && prEscolhas.DadosLan) {
    // This list choice has to agree with wListaRecont in the loop below. Otherwise the debit
    // account would be checked in one list and the discount posted with another.
    DecideDesconto(d, this, d.TipoDesconto != tiNotaCFOPDesc);
    // The row's own withholdings; the Funrural stays among them.
    if (TDAOFactory* r = GetAggregate("TRetencaoSaidaMGR")) SetRetencaoPadraoMGR(r);
    TDAOFactory* wRural = H ? H->GetAggregate("TOKA_EMP_TMOVSAIFUNRURALMGR") : nullptr;
    GetRetencaoCalculada(this, FRetencaoPadraoMGR, d.Retencoes, false, wRural, FDeducaoINSSMGR);
    RetencoesPorRegime(d.Retencoes, H);
  }
  d.ICMS = CampoMoeda(this, "BDVLRICMS");
  d.ST = CampoMoeda(this, "BDVLRST");
  d.IPI = CampoMoeda(this, "BDVLRIPI");
  d.PIS = CampoMoeda(this, "BDVLRPIS");
  d.COFINS = CampoMoeda(this, "BDVLRCOFINS");
  GuiasSimplesNacional(d);
  d.DifalJaLancado = prDifalLancado;
  d.FCPDest = CampoMoeda(this, "BDVLR_FCP_UF_DEST");
  d.DifalDest = CampoMoeda(this, "BDVLRICMS_UF_DEST");
  d.DifalRem = CampoMoeda(this, "BDVLRICMS_UF_REM");
  for (const TLancamentoOnlineItemSaida& l : PlanoLancamentosItemSaida(d)) {
    // The discount lists by nature are the posting's own; every other list is the re-accounting's.
    const bool wListaRecont = !(l.Historico == thvLancSaida_Desconto && d.TipoDesconto == tiNotaCFOPDesc);
    auto c = GetContas(l.Formula, l.Tipo, wListaRecont, false, FDataLan, this);
    if (!c) continue;
    const TDC wLado = l.Lado == 'D' ? TDC::D : l.Lado == 'C' ? TDC::C : TDC::T;
    ADDOnlineMov(wLado, &*c, l.Valor, FDataLan, "TOL_OKA_EMP_TMOVSAI", this, l.Historico, l.SCP);
  }
  if (prEscolhas.DadosLan) SetEntradaParcela(this, false);
  SetLimpaArrayComplemento();
  // Both switches are left on, so whatever is posted next through this object starts with discount
  // and withholdings enabled.
  SetContabilizaDesconto(true, true);
  SetContabilizaRetencao(true, true);
}

// Posts nothing itself: it hands the payment manager of the exit's installments the accounts and
// keys for the down payment. A preview stops after the accounts, a re-accounting after the keys,
// and a save goes on to the participant and the movement kinds.
void TLancamentoItemSaidaMGR::SetEntradaParcela(TDAOFactory* prItem, bool prCompleta) {
  using namespace uLancamentoItemSaidaPostagens_;
  TDAOFactory* I = prItem ? prItem : this;
  TDAOFactory* H = GetParent();
  // The cast gives null for a missing aggregate as well as for one of another type, so the next
  // test covers both.
  auto* P = H ? dynamic_cast<TMovParMGR*>(H->GetAggregate("TMovParSaiMGR")) : nullptr;
  if (!P || P->IsEmpty()) return;
  P->First();
  // The down payment is installment 0 and is expected as the first row. An exit whose first
  // installment is 1 has none, and nothing is handed over.
  if (CampoInteiro(P, "BDPARCELAPAR") != 0) return;
  TMovParPgtoMGR* wPgto = P->getMovParPgtoMGR();
  if (!wPgto) return;
  wPgto->SetCodNaturezaBaixaManual(CampoInteiro(I, "BDCODNAT"));
  wPgto->SetNrDoc(Variant(FNRDOC));
  auto wContas = GetContas("SAIPARENT", ttoENTRADAPARCELA, false, true, FDataLan, I);
  // Copied to a member because SetContas receives a pointer, and the local result is gone when
  // this method returns. When no list is found, an empty configuration replaces the accounts of
  // the previous item.
  FContasEntradaParcela = wContas ? *wContas : TConf_Online_Lista();
  wPgto->SetContas(&FContasEntradaParcela);
  if (GetValidarLancamento()) return;
  wPgto->SetChave(CampoInteiro(I, "BDCHAVE"));
  wPgto->SetOrdemPar(1);
  wPgto->SetCODEMP_MGR(Variant(CampoInteiro(I, "BDCODEMP")));
  wPgto->SetCHAVE_MGR(Variant(CampoInteiro(I, "BDCHAVE")));
  wPgto->SetOrdemPgto(1);
  if (!prCompleta) return;
  // The participant comes from a code search box or from a plain edit, whichever the screen has.
  // Without an edit, or with text that is not a number, the code stays 0.
  int wTer = 0;
  if (auto* e = dynamic_cast<TEdit_Codigo_Search_KVT*>(FEditTer))
    wTer = e->GetCodigo();
  else if (FEditTer)
    wTer = static_cast<int>(StrToIntDef(Trim(FEditTer->Text()), 0));
  wPgto->SetCODTER_MGR(wTer);
  wPgto->SetTIPOMOVIMENTO_MGR(tmSaidas);
  wPgto->SetTIPOMOVIMENTOPAGAMENTO_MGR(tmpEntradaParcela);
}

// Queues statements on the accounting object and runs none of them, so they take effect with the
// save. The queue order is the removal of the old link, the record, then the new link. Called per
// item, it prepares each exit once.
void TLancamentoItemSaidaMGR::pLancaProdRuralFolha(TDAOFactory* prProdRural, TDAOFactory* prCabecalho,
                                                   TContabilizacaoMGR* prContab) {
  using namespace uLancamentoItemSaidaPostagens_;
  if (!prCabecalho || !prContab) return;
  TDadosProdRuralSaida d;
  d.Empresa = CampoInteiro(prCabecalho, "BDCODEMP");
  d.ChaveSaida = CampoInteiro(prCabecalho, "BDCHAVE");
  if (d.Empresa == 0) return;
  // The company as registered (the company data of the screen, else its registry row).
  TDAOFactory* E = GetDaoEmpresa();
  // The loaded company data counts only when it is for the company of the exit; with another
  // company loaded, the registry row is read instead.
  if (E && !E->IsEmpty() && E->FindField("BDCNPJEMP") && CampoInteiro(E, "BDCODEMP") == d.Empresa) {
    d.CNPJEmpresa = CampoTexto(E, "BDCNPJEMP");
    d.CodClaTri = CampoInteiro(E, "BDCODCLATRI");
    d.TipoCAEPF = CampoInteiro(E, "BDTIPOCAEPF");
    d.CodNatJur = CampoTexto(E, "BDCODNATJUR");
  } else {
    // The column order is fixed by the indexes 0 to 3 used below. When no row is found, the fields
    // keep their empty and 0 defaults, and GravaRegistroProdRural later refuses tax classification
    // 0.
    TTextoSQL w("select BDCNPJEMP, BDCODCLATRI, BDTIPOCAEPF, BDCODNATJUR from TEMPRESAS where BDCODEMP = ");
    w << d.Empresa;
    const auto l = Conexao().ConsultaSQL(w.Texto());
    if (!l.empty()) {
      d.CNPJEmpresa = l[0][0].AsStringDef();
      d.CodClaTri = static_cast<int>(l[0][1].AsInt64Def());
      d.TipoCAEPF = static_cast<int>(l[0][2].AsInt64Def());
      d.CodNatJur = Trim(l[0][3].AsStringDef());
    }
  }
  // Only a company registered by CPF goes on (counted in digits: a CNPJ written without punctuation
  // has 14 characters too).
  if (!EmpresaPorCPFProdRural(d.CNPJEmpresa)) return;
  // Prepared already for this exit in this save.
  const std::string wApaga = SQLApagarVinculoProdRural(d.Empresa, d.ChaveSaida);
  const auto& wLista = prContab->GetInsert_Adicional();
  // The queued removal itself is the marker: the second item of the same exit builds the same
  // text, finds it in the list and returns.
  if (std::find(wLista.begin(), wLista.end(), wApaga) != wLista.end()) return;
  // Queued before the record's conditions are tested, so an exit that no longer meets them still
  // loses its earlier link.
  prContab->AddInsert_Adicional(wApaga);

  d.OrdemIndCom = CampoInteiro(prProdRural, "BDORDEMINDCOM");
  d.VlrFunrural = CampoMoeda(prProdRural, "BDVLRFUNRURAL");
  d.VlrSenar = CampoMoeda(prProdRural, "BDVLRSENAR");
  d.VlrGilrat = CampoMoeda(prProdRural, "BDVLRGILRAT");
  d.CNPJParticipante = DocumentoParticipante();
  if (TField* f = Campo(prCabecalho, "BDDATAEMISSAO")) d.DataEmissao = f->AsDateTime();
  d.Serie = CampoTexto(prCabecalho, "BDSERIE");
  d.NumDoc = CampoTexto(prCabecalho, "BDNUMDOCINI");
  d.ValorNota = CampoMoeda(prCabecalho, "BDVALORNOTA");
  if (!GravaRegistroProdRural(d)) return;
  // The payroll key the exit already links to: a second save rewrites its record.
  TTextoSQL w("select BDCHAVE_RH from TOL_OKA_EMP_TCOMERCNFPRODRURAL where BDCODEMP = ");
  w << d.Empresa << " and BDCHAVE_YK = " << d.ChaveSaida;
  // The removal above is only queued at this point, so the link of an earlier save can still be
  // read. The second statement of SQLRegistroProdRural writes it again with the same key.
  int wChaveRH = static_cast<int>(Conexao().ValorSQL(w.Texto()).AsInt64Def());
  if (wChaveRH <= 0) {
    // The payroll service is asked for a key only when the exit has no link yet; asking on each
    // save would give the same exit a new record every time.
    auto wFolha = TDataSnapUtil::CriaMetodosClient<TFolhaMetodosClient>(&Conexao());
    wChaveRH = wFolha->GetChave_HDW_EMP_TCOMERCNFPRODRURAL(d.Empresa, 1);
  }
  for (const std::string& s : SQLRegistroProdRural(d, wChaveRH)) prContab->AddInsert_Adicional(s);
}

}  // namespace escrita

namespace escrita {

// Groups the posting histories by the configuration flag that governs their cost centres. What
// falls to the default, such as the accounting value, is tocNenhum, and SetDadosCC passes it on
// without consulting any flag.
TLancamentoItemSaidaMGR::TOperacaoCC TLancamentoItemSaidaMGR::OperacaoCC(int prTipoHistorico) {
  switch (prTipoHistorico) {
    case thvLancSaida_RetPIS:
    case thvLancSaida_RetCofins:
    case thvLancSaida_RetCS:
    case thvLancSaida_RetIR:
    case thvLancSaida_RetINSS:
    case thvLancSaida_RetISS:
    case thvLancSaida_RetFunRural:
    case thvLancSaida_RETINSS15:
    case thvLancSaida_RETINSS20:
    case thvLancSaida_RETINSS25:
      return tocRetencao;
    case thvLancSaida_ICMS:
    case thvLancSaida_ICMSST:
    case thvLancSaida_IPI:
    case thvLancSaida_PIS:
    case thvLancSaida_Cofins:
    case thvLancSai_ICMSFCPST:
    case thvLancSaida_DifAliq:
    case thvLancSai_ICMSFCPOP:
      return tocImposto;
    case thvLancSaida_Desconto:
      return tocDesconto;
    default:
      return tocNenhum;
  }
}

// Extends the base posting with its cost-centre rows. The history kind picks the route: no cost
// centres, the rows of the item's apportionment, or the rows of the exit.
bool TLancamentoItemSaidaMGR::ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor,
                                           TDateTime prData, const std::string& prTabelaVinculo, TDAOFactory* prItem,
                                           int prTipoHistorico, bool prPorSCP) {
  const bool wPostou = TLancamentoItemSaida::ADDOnlineMov(prDC, prContas, prValor, prData, prTabelaVinculo, prItem,
                                                          prTipoHistorico, prPorSCP);
  // A posting that the base did not make gets no cost-centre rows, which keeps the two in step.
  if (!wPostou) return false;
  switch (prTipoHistorico) {
    // These never reach the cost centres.
    case thvLancSaida_FCP_UF_Destino:
    case thvLancSaida_Difal_UF_Destino:
    case thvLancSaida_Difal_UF_Remetente:
    case thvLancSaida_RetFunRural:
      return true;
    default:
      break;
  }
  // The taxes of an item whose apportionment has cost-centre rows go to those rows.
  switch (prTipoHistorico) {
    case thvLancSaida_ICMS:
    case thvLancSaida_ICMSST:
    case thvLancSaida_IPI:
    case thvLancSaida_PIS:
    case thvLancSaida_Cofins:
    case thvLancSai_ICMSFCPST:
    case thvLancSaida_DifAliq:
      if (TemCentroCustoRateio(prItem)) {
        SetDadosCCRat(prItem, RoundCurrency(prValor, 4), prPorSCP);
        // Returns here so that the same tax is not spread a second time over the exit's rows by
        // SetDadosCC. Without apportionment rows, the tax continues to that call.
        return true;
      }
      break;
    default:
      break;
  }
  // Set again for each posting because the cost-centre object is shared between them and would
  // otherwise keep the setting of the previous accounts. Without accounts it is true.
  if (FOKA_EMP_TMOVCCSAI) FOKA_EMP_TMOVCCSAI->SetContabilizaCFOP(prContas ? prContas->wContabilizaCFOP : true);
  SetDadosCC(prItem, prValor, prPorSCP, prDC, OperacaoCC(prTipoHistorico));
  return true;
}

void TLancamentoItemSaidaMGR::SetDadosCC(TDAOFactory* prItem, Currency prValor, bool prPorSCP, TDC prDC,
                                         TOperacaoCC prOperacao) {
  using namespace uLancamentoItemSaidaPostagens_;
  if (prOperacao != tocNenhum) {
    // Taxes, withholdings and discounts follow the company's cost-centre configuration.
    TDAOFactory* C = GetDaoCadCC();
    // With no configuration loaded, taxes, withholdings and discounts get no cost centres, while
    // the value posting, which skips this block, still does.
    if (!C || C->IsEmpty()) return;
    const char* wFlag = prOperacao == tocImposto    ? "BDRATEIOIMPOSTOS"
                        : prOperacao == tocRetencao ? "BDRATEIORETENCOES"
                                                    : "BDRATEIODESCONTOS";
    // The flag counts as on when it is "TRUE" in any case or "1"; an empty or different text means
    // off.
    if (!SameText(Trim(CampoTexto(C, wFlag)), "TRUE") && Trim(CampoTexto(C, wFlag)) != "1") return;
  }
  if (GetValidarLancamento() || !FOKA_EMP_TMOVCCSAI || FOKA_EMP_TMOVCCSAI->Linhas().empty()) return;
  TDAOFactory* I = prItem ? prItem : this;
  const int wEmp = CampoInteiro(I, "BDCODEMP") > 0 ? CampoInteiro(I, "BDCODEMP") : GetCODEMP();
  // 0 stands for a posting that is not made for the partnership company.
  const int wSCP = prPorSCP ? GetCodEmpSCP(CampoInteiro(I, "BDCODSCP"), wEmp) : 0;
  const char wLado = prDC == TDC::D ? 'D' : prDC == TDC::C ? 'C' : 'T';
  // True for the value and the discount, false for taxes and withholdings.
  const bool wFixo = prOperacao != tocImposto && prOperacao != tocRetencao;
  // Company, key, order and accounting key are state of the shared cost-centre object, so they are
  // set before each ADDOnlineCC call; left out, the rows would carry the identity of the item
  // posted before.
  FOKA_EMP_TMOVCCSAI->SetEmpresa(wEmp);
  FOKA_EMP_TMOVCCSAI->SetBDChave(CampoInteiro(I, "BDCHAVE"));
  FOKA_EMP_TMOVCCSAI->SetBDOrdem(CampoInteiro(I, "BDORDEM"));
  FOKA_EMP_TMOVCCSAI->SetChaveLanOnline(GetChaveContabilidade());
  if (!Importando()) {
    // Outside an import the rows go straight to the accounting object and the staging argument is
    // null; the import call below does the reverse.
    FOKA_EMP_TMOVCCSAI->ADDOnlineCC(wLado, Criar_Contabilizacao(100), nullptr, prValor, wSCP, wFixo, wLado);
    return;
  }
  // In an import the rows are staged with the postings, under the posting's provisional key.
  FOKA_EMP_TMOVCCSAI->ADDOnlineCC(wLado, nullptr, GetQNAB_EMPRESAS_TLCC(), prValor, wSCP, wFixo, wLado);
}

// Only taxes arrive here from ADDOnlineMov, so BDRATEIOIMPOSTOS is the one flag to consult, read
// by the same rule as in SetDadosCC. A preview writes no rows.
void TLancamentoItemSaidaMGR::SetDadosCCRat(TDAOFactory* prItem, Currency prValor, bool prPorSCP) {
  using namespace uLancamentoItemSaidaPostagens_;
  if (GetValidarLancamento()) return;
  TDAOFactory* C = GetDaoCadCC();
  if (!C || C->IsEmpty()) return;
  if (!SameText(Trim(CampoTexto(C, "BDRATEIOIMPOSTOS")), "TRUE") && Trim(CampoTexto(C, "BDRATEIOIMPOSTOS")) != "1") return;
  // The side is always 'D' on this route, whatever side the posting itself had.
  SetDadosCCRatItem(prItem, prValor, prPorSCP, 'D');
}

void TLancamentoItemSaidaMGR::pCarregaContasOnLine(const std::vector<std::string>& prClassificacoes) {
  CarregaContasEspecie(prClassificacoes, "SAI", true);
}

}  // namespace escrita
