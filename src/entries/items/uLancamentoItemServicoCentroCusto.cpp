// Cost centres of the postings of service item lines.

#include "core/uYKTypes.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/rtl/StrUtils.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uLancamentoItemServicoCentroCusto_ {

// The operation of a posting decides two things further down: which configuration flag
// ConfiguracaoDivideServ must find switched on, and whether SetDadosCC lets the side of the
// posting or the sides of the lines rule the split. ocsNenhum needs no flag at all.
enum TOperacaoCCServ : int { ocsNenhum = 0, ocsImposto = 1, ocsRetencao = 2, ocsDesconto = 3 };

// Kinds not listed fall to ocsNenhum, which is split unconditionally. Factoring amounts would land
// there too, so ADDOnlineMov has to sort them out with FactoringServ before it asks for the
// operation. A new withholding or tax kind must be added here, or it escapes the company's flags.
int OperacaoCCServ(int prHistorico) {
  switch (prHistorico) {
    case thvLancServEmi_RetPIS: case thvLancServRec_RetPIS:
    case thvLancServEmi_RetCofins: case thvLancServRec_RetCofins:
    case thvLancServEmi_RetCS: case thvLancServRec_RetCS:
    case thvLancServEmi_RetIR: case thvLancServRec_RetIR:
    case thvLancServEmi_RetINSS: case thvLancServRec_RetINSS:
    case thvLancServEmi_RetISS: case thvLancServRec_RetISS:
    case thvLanServEmt_RETINSS15: case thvLanServRec_RETINSS15:
    case thvLanServEmt_RETINSS20: case thvLanServRec_RETINSS20:
    case thvLanServEmt_RETINSS25: case thvLanServRec_RETINSS25:
      return ocsRetencao;
    case thvLancServEmi_ISS: case thvLancServRec_ISS:
    case thvLancServEmi_PIS: case thvLancServRec_PIS:
    case thvLancServEmi_Cofins: case thvLancServRec_Cofins:
      return ocsImposto;
    case thvLancServEmi_Desconto: case thvLancServRec_Desconto:
      return ocsDesconto;
    default:
      return ocsNenhum;
  }
}

bool FactoringServ(int prHistorico) {
  switch (prHistorico) {
    case thvLancSerEmi_FACTTBRUTO: case thvLancSerRec_FACTTBRUTO:
    case thvLancSerEmi_FACIOF: case thvLancSerRec_FACIOF:
    case thvLancSerEmi_FACTARIFAS: case thvLancSerRec_FACTARIFAS:
    case thvLancSerEmi_FACVLRLIQUIDO: case thvLancSerRec_FACVLRLIQUIDO:
      return true;
    default:
      return false;
  }
}

// A missing or empty object reads as 0, which SetDadosCC takes as "not given" for the company and
// the SCP.
int InteiroCCServ(TDAOFactory* prDAO, const char* prCampo) {
  return prDAO && !prDAO->IsEmpty() ? prDAO->CampoInteiro(prCampo) : 0;
}

// The company's cost-centre configuration splits that operation.
bool ConfiguracaoDivideServ(TDAOFactory* prCadCC, int prOperacao) {
  // Tested before the configuration object, so ordinary value postings are split even for a
  // company that has no configuration row.
  if (prOperacao == ocsNenhum) return true;
  if (!prCadCC || prCadCC->IsEmpty()) return false;
  const char* wCampo = prOperacao == ocsImposto    ? "BDRATEIOIMPOSTOS"
                       : prOperacao == ocsRetencao ? "BDRATEIORETENCOES"
                                                   : "BDRATEIODESCONTOS";
  // A missing column counts as switched off. The flag is text: "true" with blanks around it
  // passes, while any other content, such as "1", does not.
  TField* f = prCadCC->FindField(wCampo);
  return f && SameText(Trim(f->AsString()), "TRUE");
}

}  // namespace uLancamentoItemServicoCentroCusto_

using namespace uLancamentoItemServicoCentroCusto_;

TOKA_EMP_TMOVCCSERMGR* TLancamentoItemServicoMGR::GetCentroCustoSer() {
  // One manager serves the whole life of the item manager. The lines loaded or read for one
  // posting are still there for the next, which is what the search in SetDadosCC relies on.
  if (!FCentroCustoSer) FCentroCustoSer = TOKA_EMP_TMOVCCSERMGR::CreateMgr(this);
  return FCentroCustoSer;
}

bool TLancamentoItemServicoMGR::ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor,
                                             TDateTime prData, const std::string& prTabelaVinculo,
                                             TDAOFactory* prItem, int prTipoHistorico, bool prPorSCP) {
  // The posting comes first; when the base reports false, no cost-centre split is attempted.
  if (!TLancamentoItemServico::ADDOnlineMov(prDC, prContas, prValor, prData, prTabelaVinculo, prItem, prTipoHistorico,
                                            prPorSCP))
    return false;
  // The result is true because the posting itself was written; only its split is skipped.
  if (FactoringServ(prTipoHistorico)) return true;
  const int wOperacao = OperacaoCCServ(prTipoHistorico);
  // The taxes of an item whose apportionment has cost-centre rows go to those rows.
  if (wOperacao == ocsImposto && TemCentroCustoRateio(prItem ? prItem : this)) {
    SetDadosCCRat(prItem ? prItem : this, RoundCurrency(prValor, 4), prPorSCP);
    return true;
  }
  SetDadosCC(prItem ? prItem : this, RoundCurrency(prValor, 4), prPorSCP, prDC, wOperacao);
  return true;
}

// Counterpart of SetDadosCC for taxes whose rows come from the apportionment. It leaves quietly
// when there is nothing to do, and the caller still reports success, since the posting already
// exists.
void TLancamentoItemServicoMGR::SetDadosCCRat(TDAOFactory* prItem, Currency prValor, bool prPorSCP) {
  if (FValidarLancamento || !FOKA_EMP_TMOVRATPADRAO) return;
  if (!ConfiguracaoDivideServ(GetDaoCadCC(), ocsImposto)) return;
  // Only the service kind of apportionment takes the issued flag; with another kind the cast gives
  // null and the split goes on without it.
  if (auto* wRat = dynamic_cast<TOKA_EMP_TMOVRATSERMGR*>(FOKA_EMP_TMOVRATPADRAO)) wRat->SetEmitidoLanSer(FEmitidoLanSer);
  SetDadosCCRatItem(prItem, prValor, prPorSCP, FEmitidoLanSer ? 'D' : 'C');
}

void TLancamentoItemServicoMGR::SetDadosCC(TDAOFactory* prItem, Currency prValor, bool prPorSCP, TDC prDC,
                                           int prOperacao) {
  if (FValidarLancamento) return;
  if (!ConfiguracaoDivideServ(GetDaoCadCC(), prOperacao)) return;
  TOKA_EMP_TMOVCCSERMGR* wCC = GetCentroCustoSer();
  // The company of the item row wins when it is positive; otherwise the manager's own company is
  // used, for instance when the row holds 0.
  const int wEmp = InteiroCCServ(prItem, "BDCODEMP") > 0 ? InteiroCCServ(prItem, "BDCODEMP") : GetCODEMP();
  const int wChave = InteiroCCServ(prItem, "BDCHAVE");
  const int wOrdem = InteiroCCServ(prItem, "BDORDEM");
  // The item's stored lines when none is held for it (an import holds the lines it read).
  bool wTemLinhas = false;
  // Lines of several items share this list, so both entry key and item order must match. With the
  // lines of item 1 held, a posting of item 2 still finds none and loads its own.
  for (const auto& l : wCC->Linhas())
    if (l.BDCHAVE == wChave && l.BDORDEM == wOrdem) wTemLinhas = true;
  if (!wTemLinhas && !Importando()) {
    // A temporary manager reads the stored lines and only those of this item are copied over. The
    // check above keeps the second posting of an item, say its ISS after its value, from adding
    // the same lines again and doubling the split.
    TOKA_EMP_TMOVCCSERMGR wGravadas(nullptr);
    wGravadas.CarregaLinhasBanco(Conexao(), wEmp, wChave, wOrdem);
    for (const auto& l : wGravadas.Linhas())
      if (l.BDORDEM == wOrdem) wCC->Linhas().push_back(l);
  }
  // The manager is shared by all items and postings, so its whole context is set again before
  // ADDOnlineCC; a value left out here would carry over from the previous posting.
  wCC->SetServicoEmitido(FEmitidoLanSer);
  wCC->SetEmpresa(wEmp);
  wCC->SetBDChave(wChave);
  wCC->SetBDOrdem(wOrdem);
  wCC->SetChaveLanOnline(FChaveContabilidade);
  wCC->SetContabilizaCFOP(FContabilizaCFOP);
  // 0 stands for no SCP. The item's SCP code is turned into a company code only when the posting
  // is made by SCP.
  const int wSCP = prPorSCP ? GetCodEmpSCP(InteiroCCServ(prItem, "BDCODSCP"), wEmp) : 0;
  // Taxes and withholdings split on the sides of the lines; the other postings on their own side.
  const bool wLadoFixo = prOperacao != ocsImposto && prOperacao != ocsRetencao;
  // Any side other than debit or credit is passed as 'T'. A discount posted on D goes with 'D' and
  // a fixed side; a withholding posted on D also passes 'D', but with the side not fixed.
  const char wLado = prDC == TDC::D ? 'D' : prDC == TDC::C ? 'C' : 'T';
  if (Importando()) {
    // Staged with the postings, under the posting's provisional key; made final with them when the
    // import is confirmed.
    wCC->ADDOnlineCC(wLado, nullptr, GetQNAB_EMPRESAS_TLCC(), prValor, wSCP > 0 ? wSCP : 0, wLadoFixo, wLado);
    return;
  }
  // Outside an import the rows go into the accounting object instead of the staging one; exactly
  // one of the two arguments is filled in each branch.
  wCC->ADDOnlineCC(wLado, Criar_Contabilizacao(100), nullptr, prValor, wSCP > 0 ? wSCP : 0, wLadoFixo, wLado);
}

void TLancamentoItemServicoMGR::pCarregaContasOnLine(const std::vector<std::string>& prClassificacoes) {
  CarregaContasEspecie(prClassificacoes, "SER", false);
}

}  // namespace escrita
