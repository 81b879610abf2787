// On-line postings of a service item line: the value of the note against its withholdings and
// discount, the withholdings one by one, the factoring amounts and the ISS, PIS and COFINS. Issued
// services post on one side and received ones on the other.

#include <optional>

#include "core/uYKTypes.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/accounting/uContabilizaTerc.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "entries/installments/uMovParDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/items/uContabilizacaoPorRegime.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace lancitemservonline {

// 0 also when the object has no rows.
int InteiroLinhaAtual(TDAOFactory* prDAO, const char* prCampo) {
  return prDAO && !prDAO->IsEmpty() ? prDAO->CampoInteiro(prCampo) : 0;
}

// One posting of the table: its formula and history kind on the issued and on the received side.
struct TPostagemServ {
  const char* FormulaEmi;
  const char* FormulaRec;
  TTipoOnlineNat Tipo;
  int HistEmi;
  int HistRec;
};

const TPostagemServ cDescontoServ{"SEREMIDESC", "SERRECDESC", ttoDESC, thvLancServEmi_Desconto, thvLancServRec_Desconto};
const TPostagemServ cRetencoesServ[] = {
    {"SEREMIRETPIS", "SERRECRETPIS", ttoRETPIS, thvLancServEmi_RetPIS, thvLancServRec_RetPIS},
    {"SEREMIRETCOFINS", "SERRECCOFINS", ttoRETCOF, thvLancServEmi_RetCofins, thvLancServRec_RetCofins},
    {"SEREMIRETCS", "SERRECRETCS", ttoRETCS, thvLancServEmi_RetCS, thvLancServRec_RetCS},
    {"SEREMIRET11INSS", "SERRECRET11INSS", ttoRETINSS, thvLancServEmi_RetINSS, thvLancServRec_RetINSS},
    {"SEREMIRETISS", "SERRECRETISS", ttoRETISS, thvLancServEmi_RetISS, thvLancServRec_RetISS},
    {"SEREMIRETIRRF", "SERRECRETIRRF", ttoRETIR, thvLancServEmi_RetIR, thvLancServRec_RetIR},
    {"SEREMTRETAPOSESP15", "SERRECRETAPOSESP15", ttoRETINSS15, thvLanServEmt_RETINSS15, thvLanServRec_RETINSS15},
    {"SEREMTRETAPOSESP20", "SERRECRETAPOSESP20", ttoRETINSS20, thvLanServEmt_RETINSS20, thvLanServRec_RETINSS20},
    {"SEREMTRETAPOSESP25", "SERRECRETAPOSESP25", ttoRETINSS25, thvLanServEmt_RETINSS25, thvLanServRec_RETINSS25},
    {"SEREMIOUTRASRET", "SERRECOUTRASRET", ttoOUTRASRET, thvLancServEmi_OutrasRet, thvLancServRec_OutrasRet},
};
const TPostagemServ cFactoringServ[] = {
    {"SEREMIFACBRUTO", "SERRECFACBRUTO", ttoTTBRUTOCRED, thvLancSerEmi_FACTTBRUTO, thvLancSerRec_FACTTBRUTO},
    {"SEREMIFACIOF", "SERRECFACIOF", ttoIOF, thvLancSerEmi_FACIOF, thvLancSerRec_FACIOF},
    {"SEREMIFACTARIFAS", "SERRECFACTARIFAS", ttoTARIFAS, thvLancSerEmi_FACTARIFAS, thvLancSerRec_FACTARIFAS},
    {"SEREMIFACVLRLIQ", "SERRECFACVLRLIQ", ttoVLRLIQUIDO, thvLancSerEmi_FACVLRLIQUIDO, thvLancSerRec_FACVLRLIQUIDO},
};

}  // namespace lancitemservonline

using namespace lancitemservonline;

void TLancamentoItemServicoMGR::setFactoring(const Currency prValores[4], TDAOFactory* prItem) {
  for (int i = 0; i < 4; ++i) {
    if (!(prValores[i] > Currency())) continue;
    const auto& p = cFactoringServ[i];
    auto c = GetContas(FEmitidoLanSer ? p.FormulaEmi : p.FormulaRec, p.Tipo, false, false, FDataLan, prItem);
    if (c) ADDOnlineMov(TDC::T, &*c, prValores[i], FDataLan, "", prItem, FEmitidoLanSer ? p.HistEmi : p.HistRec, false);
  }
}

void TLancamentoItemServicoMGR::EntradaParcelaServico(TDAOFactory* prItem, bool prRecontabilizacao) {
  TDAOFactory* wItem = prItem ? prItem : this;
  TDAOFactory* wCab = GetParent();
  auto* P = wCab ? dynamic_cast<TMovParMGR*>(wCab->GetDaoAgregado("TMovParSerMGR")) : nullptr;
  if (!P || P->IsEmpty()) return;
  const int wRecNo = P->GetRecNo();
  P->First();
  TField* wParcela = P->FindField("BDPARCELAPAR");
  const bool wEntrada = wParcela && !wParcela->IsNull() && wParcela->AsInteger() == 0;
  if (wRecNo > 0) P->SetRecNo(wRecNo);
  TMovParPgtoMGR* wPgto = P->getMovParPgtoMGR();
  if (!wEntrada || !wPgto) return;
  wPgto->SetCodNatureza(InteiroLinhaAtual(wItem, "BDCODNAT"));
  wPgto->SetNrDoc(Variant(FNRDOC));
  auto wContas = GetContas(FEmitidoLanSer ? "SEREMIPARENT" : "SERRECPARENT", ttoENTRADAPARCELA, prRecontabilizacao,
                           true, FDataLan, wItem);
  FContasEntradaParcela = wContas ? *wContas : TConf_Online_Lista();
  wPgto->SetContas(&FContasEntradaParcela);
  if (FValidarLancamento) return;
  wPgto->SetChave(InteiroLinhaAtual(wItem, "BDCHAVE"));
  wPgto->SetOrdemPar(1);
  wPgto->SetCODEMP_MGR(Variant(InteiroLinhaAtual(wItem, "BDCODEMP")));
  wPgto->SetCHAVE_MGR(Variant(InteiroLinhaAtual(wItem, "BDCHAVE")));
  wPgto->SetOrdemPgto(1);
  int wTer = FParticipante;
  if (auto* t = dynamic_cast<TEdit_Codigo_Search_KVT*>(FEditTer))
    wTer = t->GetCodigo();
  else if (FEditTer)
    wTer = static_cast<int>(StrToIntDef(Trim(FEditTer->Text()), wTer));
  wPgto->SetCODTER_MGR(wTer);
  wPgto->SetTIPOMOVIMENTO_MGR(FEmitidoLanSer ? tmServicoEmitidos : tmServicoRecebidos);
  wPgto->SetTIPOMOVIMENTOPAGAMENTO_MGR(tmpEntradaParcela);
}

void TLancamentoItemServicoMGR::GetInsertsOnline(TDAOFactory* prItem, bool prContabilizaDescRet,
                                                 bool prContabilizouDifal) {
  PostagensServico(prItem, prContabilizaDescRet, prContabilizouDifal, nullptr);
}

void TLancamentoItemServicoMGR::GetInsertsOnlineRecontabilizacao(bool prContabilizaDescRet,
                                                                 const TEscolhasRecontabilizacao& prEscolhas,
                                                                 bool prContabilizouDifal) {
  // Posted through the apportionment when its cost-centre rows exist; when the period's
  // re-accounting handed over the item's stored lines, when it has lines, as on a save.
  FOnlinePorRateio = false;
  if (FOKA_EMP_TMOVRATPADRAO) {
    if (TOKA_EMP_TMOVCCPADRAO_YKMGR* r = FOKA_EMP_TMOVRATPADRAO->GetOKA_EMP_TMOVRATCCPADRAO())
      FOnlinePorRateio = !r->Linhas().empty();
    if (!FOnlinePorRateio && FOKA_EMP_TMOVRATPADRAO->GetLinhasCompletas()) DecideOnlinePorRateio(this);
  }
  PostagensServico(this, prContabilizaDescRet, prContabilizouDifal, &prEscolhas);
  SetContabilizaDesconto(true, true);
  SetContabilizaRetencao(true, true);
}

void TLancamentoItemServicoMGR::PostagensServico(TDAOFactory* prItem, bool prContabilizaDescRet,
                                                 bool prContabilizouDifal,
                                                 const TEscolhasRecontabilizacao* prRecontabilizacao) {
  const TEscolhasRecontabilizacao* R = prRecontabilizacao;
  TDAOFactory* wItem = prItem ? prItem : this;
  TLancamentoItemServico::GetInsertsOnline(wItem, prContabilizaDescRet, prContabilizouDifal);
  TDAOFactory* wCab = GetParent();
  if (wCab && wCab->FindField("BDTIPLAN")) FTipoLanc = wCab->FieldByName("BDTIPLAN").AsInteger();
  if (R) {
    // Notes of self-employed providers that go to the payroll product instead of being posted here.
    if ((WP_SISTEMAS() & cSistemaFolha) != 0 && wCab && wCab->InheritsFrom("TLancamentoServicoMGR") &&
        InteiroLinhaAtual(wCab, "BDTIPLAN") == 1) {
      TField* wCnpj = wCab->FindField("BDCNPJ");
      std::string wDigitos;
      for (char ch : wCnpj ? wCnpj->AsString() : std::string())
        if (ch >= '0' && ch <= '9') wDigitos += ch;
      const bool wMEI = fTercCNPJMEI();
      if ((wDigitos.size() == 11 && !FContabilizaYK) || (wMEI && (!FContabilizaYKPJMEI || FEnviaLanFolha))) {
        FCPFParticipante = true;
        LancaAutoFolha(wItem);
        if (!(wMEI && FEnviaLanFolha)) return;
      }
    }
  }
  // A cancelled note posts nothing.
  if (auto* l = dynamic_cast<TLancamentoPadraoMGR*>(wCab); l && l->getNotaCancelada()) return;
  // History complements.
  if (R) {
    SetArrayComplementoHistoricoPlanoTroca(wItem);
  } else {
    if (!Importando() && wItem->FindField("BDOBSERVACAO")) FOBSERVACAO = wItem->FieldByName("BDOBSERVACAO").AsString();
    SetArrayComplementoHistorico(wItem);
  }
  // Values of the item.
  const bool wDescontoCapa = FTipoIntImp && FTipoIntImp->FTIPOINTDESCONTO == tiNotaCapaDesc;
  Currency wDesconto = CampoMoeda(wItem, "BDDESCONTO");
  if (wDescontoCapa && wCab && wCab->FindField("BDDESCONTONOTA"))
    wDesconto = GetValorDescontoCapa(CampoMoeda(wCab, "BDDESCONTONOTA"));
  const Currency wISS = CampoMoeda(wItem, "BDVLRISSSER");
  const Currency wPIS = CampoMoeda(wItem, "BDVLRPIS");
  const Currency wCOFINS = CampoMoeda(wItem, "BDVLRCOFINS");
  bool wContabilizaDesconto = prContabilizaDescRet;
  FEmitidoLanSer = FTipoLanc == 0;
  const bool e = FEmitidoLanSer;
  // INSS and special retirement from the entry's deductions.
  TDAOFactory* wDeducao = wCab ? wCab->GetDaoAgregado("TOKA_EMP_TMOVSERDEDMGR") : nullptr;
  if (!wDeducao) wDeducao = FDeducaoINSSMGR;
  Currency wINSS, wApos[3];
  const bool wTemDeducao = wDeducao && !wDeducao->IsEmpty();
  if (wTemDeducao) {
    wDeducao->First();
    wINSS = CampoMoeda(wDeducao, "BDRETINSS");
    wApos[0] = CampoMoeda(wDeducao, "BDVLRAPOS15");
    wApos[1] = CampoMoeda(wDeducao, "BDVLRAPOS20");
    wApos[2] = CampoMoeda(wDeducao, "BDVLRAPOS25");
  }
  // Other withholdings, counted only when their side has an account (in a re-accounting, not while
  // validating).
  Currency wOutras;
  if (CampoMoeda(wItem, "BDVLROUTRASRET") > Currency() && !(R && FValidarLancamento)) {
    const auto& p = cRetencoesServ[9];
    auto c = GetContas(e ? p.FormulaEmi : p.FormulaRec, p.Tipo, false, false, FDataLan, wItem);
    if (c && (e ? c->wDebitoProv > 0 : c->wCreditoProv > 0)) wOutras = CampoMoeda(wItem, "BDVLROUTRASRET");
  }
  // Factoring amounts of the entry.
  Currency wFactoring[4];
  if (TDAOFactory* f = wCab ? wCab->GetDaoAgregado("TOKA_EMP_TCALCOPFACTORING_SERMGR") : nullptr;
      f && !f->IsEmpty()) {
    f->First();
    wFactoring[0] = CampoMoeda(f, "BDTTBRUTOCRED");
    wFactoring[1] = CampoMoeda(f, "BDIOF");
    wFactoring[2] = CampoMoeda(f, "BDTARIFAS");
    wFactoring[3] = CampoMoeda(f, "BDVLRLIQUIDO");
  }

  if (!FOnlinePorRateio && (!R || R->DadosLan)) {
    const Currency wValor = CampoMoeda(wItem, "BDVLRCONTAB");
    if (TDAOFactory* r = wCab ? wCab->GetDaoAgregado("TRetencaoServicoMGR") : nullptr) FRetencaoPadraoMGR = r;
    const int wHistDesc = e ? cDescontoServ.HistEmi : cDescontoServ.HistRec;
    const char* wFormDesc = e ? cDescontoServ.FormulaEmi : cDescontoServ.FormulaRec;
    if (wDesconto > Currency()) {
      auto c = GetContas(wFormDesc, ttoDESC, R != nullptr, false, FDataLan, wItem);
      // The header's discount goes once, with the first accounted item; an item's own discount (by
      // nature) with the item. Either only when the list has the account of its side.
      if (wContabilizaDesconto || (!wDescontoCapa && c))
        wContabilizaDesconto = c && (e ? c->wDebitoProv > 0 : c->wCreditoProv > 0);
    }
    const Currency wDescPostado = GetDesconto(wContabilizaDesconto, wDesconto);
    std::optional<TConf_Online_Lista> wPrincipal;
    if (wDescPostado + wValor > Currency() || (FValidarLancamento && !R))
      wPrincipal = GetContas(e ? "SEREMI" : "SERREC", ttoLan, R != nullptr, false, FDataLan, wItem);
    TRetencao wRet;
    if (FRetencaoPadraoMGR)
      GetRetencaoCalculada(wItem, FRetencaoPadraoMGR, wRet, false, nullptr, wDeducao);
    else
      wRet.FRETIRRF = CampoMoeda(wItem, "BDVLRIRSER");
    // An entry in installments: withholdings accounted on a cash basis go with its payments.
    const int wCondPgto = InteiroLinhaAtual(wCab, "BDCONDPGTO");
    TDAOFactory* wParcelas = wCab ? wCab->GetDaoAgregado("TMovParSerMGR") : nullptr;
    if (wCondPgto == 1 && wParcelas && !wParcelas->IsEmpty() && FTipoIntImp) {
      int wRegimeIR = FTipoIntImp->FTIPOINTRETIR;
      if (InteiroLinhaAtual(wCab, "BDTIPLAN") == 0 &&
          TContabilizaTerc::GetTerOrgaoPublico(Conexao(), InteiroLinhaAtual(wCab, "BDCODTER"), DateToRef(FDataLan)))
        wRegimeIR = 1;
      if (FTipoLanc == 1) wRegimeIR = FTipoIntImp->FTIPOINTRETIRTOM;
      SetContabilizacaoPorRegime(wRet, wCondPgto, wRegimeIR, FTipoIntImp->FTIPOINTRETPCC);
    }
    // The INSS and special retirement of the entry's deductions go whole, once per entry, with the
    // item that carries its withholdings.
    if (wTemDeducao) wRet.FRETINSS = prContabilizaDescRet ? wINSS : Currency();
    wRet.FRETINSS15 = prContabilizaDescRet ? wApos[0] : Currency();
    wRet.FRETINSS20 = prContabilizaDescRet ? wApos[1] : Currency();
    wRet.FRETINSS25 = prContabilizaDescRet ? wApos[2] : Currency();
    wRet.FOUTRASRET = wOutras;
    const Currency wRetidos[10] = {wRet.FRETPIS,    wRet.FRETCOFINS, wRet.FRETCS,     wRet.FRETINSS,   wRet.FRETISS,
                                   wRet.FRETIRRF,   wRet.FRETINSS15, wRet.FRETINSS20, wRet.FRETINSS25, wRet.FOUTRASRET};
    // A withholding is posted, and taken from the net value, only where the plan gives it an account
    // on its side (debit for issued, credit for taken services); without one the note posts gross on
    // both sides for it, so that the transaction always balances.
    Currency wValores[10];
    std::optional<TConf_Online_Lista> wContasRet[10];
    for (int i = 0; i < 10; ++i) {
      if (!(wRetidos[i] > Currency())) continue;
      const auto& p = cRetencoesServ[i];
      auto c = GetContas(e ? p.FormulaEmi : p.FormulaRec, p.Tipo, R != nullptr && i != 9, false, FDataLan, wItem);
      if (c && (e ? c->wDebitoProv > 0 : c->wCreditoProv > 0)) {
        wValores[i] = wRetidos[i];
        wContasRet[i] = std::move(c);
      }
    }
    bool wZerado = true, wNadaRetido = true;
    Currency wSoma;
    for (int i = 0; i < 10; ++i) {
      if (wValores[i] != Currency()) wZerado = false;
      if (wRetidos[i] != Currency()) wNadaRetido = false;
      wSoma += wValores[i];
    }
    const int wHist = e ? thvLancServEmi_ValCont : thvLancServRec_ValCont;
    const TDC wLadoValor = e ? TDC::C : TDC::D;        // where the note's value goes
    const TDC wLadoLiquido = e ? TDC::D : TDC::C;      // where what is received or paid goes
    auto wPostaDesconto = [&](bool prPorSCP) {
      auto c = GetContas(wFormDesc, ttoDESC, R != nullptr, false, FDataLan, wItem);
      if (c) ADDOnlineMov(e ? TDC::D : TDC::C, &*c, wDescPostado, FDataLan, "", wItem, wHistDesc, prPorSCP);
    };
    if (wPrincipal) {
      auto* c = &*wPrincipal;
      if (wZerado && !(wDescPostado > Currency())) {
        ADDOnlineMov(TDC::T, c, wValor + wDescPostado, FDataLan, "", wItem, wHist, true);
      } else if (wZerado) {
        ADDOnlineMov(wLadoValor, c, wValor + wDesconto, FDataLan, "", wItem, wHist, true);
        ADDOnlineMov(wLadoLiquido, c, wValor, FDataLan, "", wItem, wHist, true);
        wPostaDesconto(true);
      } else if (!(wDescPostado > Currency())) {
        ADDOnlineMov(wLadoValor, c, wValor, FDataLan, "", wItem, wHist, true);
        ADDOnlineMov(wLadoLiquido, c, wValor - wSoma, FDataLan, "", wItem, wHist, true);
      } else {
        ADDOnlineMov(wLadoValor, c, wValor + wDesconto, FDataLan, "", wItem, wHist, true);
        ADDOnlineMov(wLadoLiquido, c, wValor - wSoma, FDataLan, "", wItem, wHist, true);
        wPostaDesconto(true);
      }
    }
    if (!wNadaRetido)
      for (int i = 0; i < 10; ++i) {
        // Without the list of the note's value nothing of it is posted: its withholdings alone
        // would leave the transaction unbalanced.
        if (wValores[i] > Currency() && wPrincipal) {
          const auto& p = cRetencoesServ[i];
          ADDOnlineMov(wLadoLiquido, &*wContasRet[i], wValores[i], FDataLan, "", wItem, e ? p.HistEmi : p.HistRec,
                       true);
        }
        // A re-accounting sends the INSS note right after the INSS posting, or removes the entry's
        // note when the entry has no INSS (the items after the first post none of it, and keep it).
        if (R && i == 3 && !FValidarLancamento) {
          if (wRetidos[3] > Currency()) {
            if (!FCPFParticipante && wDeducao) pLancRetInss(nullptr, wDeducao);
          } else if (!(wINSS > Currency())) {
            ApagarLancamentoFolha();
          }
        }
      }
    setFactoring(wFactoring, wItem);
  }

  // ISS, PIS and COFINS of the item.
  const int wTipoISS = FTipoIntImp ? FTipoIntImp->FTIPOINTISS : -1;
  if (wISS > Currency() && (!R || R->ISS) &&
      (wTipoISS == tiNotaNotaISS ||
       (wTipoISS == tiValoresSimplesNacionalISS &&
        ContabilizaGuiaSN(nullptr, DateToRef(FDataLan), false, 1, "BDTIPOINTISS")))) {
    auto c = GetContas("", ttoISS, R != nullptr, false, FDataLan, wItem);
    if (c) ADDOnlineMov(TDC::T, &*c, wISS, FDataLan, "", wItem, e ? thvLancServEmi_ISS : thvLancServRec_ISS, true);
  }
  // A company taxed in form 1 with federal class 3 accounts PIS and COFINS of issued services only
  // (on line; a re-accounting posts what is chosen).
  bool wPisCofins = true;
  if (!e && !R) {
    const int wEmp = wItem->FieldByName("BDCODEMP").AsInteger();
    const auto it = Importando() ? FPisCofinsTomados.find(wEmp) : FPisCofinsTomados.end();
    if (it != FPisCofinsTomados.end()) {
      wPisCofins = it->second;
    } else {
      TTextoSQL w("select BDFORMATRIBUTACAO, BDCODENQFED from TEMPRESAS where BDCODEMP = ");
      w << wEmp;
      const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
      if (!wLinhas.empty() && wLinhas[0].size() >= 2 && !wLinhas[0][0].IsNull() && !wLinhas[0][1].IsNull() &&
          wLinhas[0][0].AsInteger() == 1 && wLinhas[0][1].AsInteger() == 3)
        wPisCofins = false;
      if (Importando()) FPisCofinsTomados[wEmp] = wPisCofins;
    }
  }
  if (wPisCofins && (!R || R->Pis) && wPIS > Currency() && FTipoIntImp && FTipoIntImp->FTIPOINTPIS == tiNotaNotaPis) {
    auto c = GetContas("", ttoPIS, R != nullptr, false, FDataLan, wItem);
    if (c) ADDOnlineMov(TDC::T, &*c, wPIS, FDataLan, "", wItem, e ? thvLancServEmi_PIS : thvLancServRec_PIS, true);
  }
  if (wPisCofins && (!R || R->Cofins) && wCOFINS > Currency() && FTipoIntImp &&
      FTipoIntImp->FTIPOINTCOFINS == tiNotaNotaCofins) {
    auto c = GetContas("", ttoCOFINS, R != nullptr, false, FDataLan, wItem);
    if (c)
      ADDOnlineMov(TDC::T, &*c, wCOFINS, FDataLan, "", wItem, e ? thvLancServEmi_Cofins : thvLancServRec_Cofins, true);
  }
  if (!R || R->DadosLan) EntradaParcelaServico(wItem, R != nullptr);
  SetLimpaArrayComplemento();
  if (R) return;
  // The INSS note of a provider that is not an individual, and the provider services.
  if (wTemDeducao && !FLancOnLineInconsistente && wINSS > Currency() && !FValidarLancamento && !FCPFParticipante)
    pLancRetInss(nullptr, wDeducao);
  LancaAutoFolha(wItem);
}

}  // namespace escrita
