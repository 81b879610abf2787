// Settling the current row of a selection: the writer of the row's kind receives one settlement
// row, filled from the selected base and the screen, and saves it with its postings.

#include <algorithm>
#include <iterator>
#include <memory>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVPRDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace movparpgto_baixa {

bool Verdadeiro(TField* f) { return f && !f->IsNull() && SameText(Trim(f->AsString()), "TRUE"); }

// The writer class of a movement code (0 to 5).
const char* ClasseEscritor(int prTipoMov) {
  switch (prTipoMov) {
    case 0: return "TMovParPgtoEntMGR";
    case 1: return "TMovParPgtoSaiMGR";
    case 2:
    case 3: return "TMovParPgtoSerMGR";
    case 4:
    case 5: return "TMovParPgtoDemDocMGR";
    default: return nullptr;
  }
}

// Server kind code of a movement code: 0 incoming, 1 outgoing, 2 services, 3 other documents.
int CodigoServidor(int prTipoMov) { return prTipoMov <= 1 ? prTipoMov : prTipoMov <= 3 ? 2 : 3; }

}  // namespace movparpgto_baixa

void TMovParPgtoMGR::SetDadosTelaBaixa(int prPlano, int prChaveConf, TDateTime prData) {
  FPlanoTela = prPlano;
  FChaveConfTela = prChaveConf;
  FDataTela = prData;
}

TMovParPgtoMGR::~TMovParPgtoMGR() {
  // A group whose last row never came: nothing of it stays.
  if (FTransacaoGrupo) DesfazGrupoBaixa();
  for (TOKA_EMP_TMOVPRMGR* p : FPRGrupo) p->RemoveFreeNotification(this);
}

void TMovParPgtoMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TMovParPgto::Notification(prComponent, prOperation);
  if (prOperation == opRemove) std::erase(FPRGrupo, prComponent);
}

void TMovParPgtoMGR::pLimpaParcela() {
  if (FTransacaoGrupo) FechaGrupoBaixa();
  FOrdemAgrupAuxAux = 0;
}

TMovParPgtoMGR::TEstadoLancaBaixa TMovParPgtoMGR::GetEstadoLancaBaixa() const {
  TEstadoLancaBaixa e;
  e.BaseAtual = FBaseAtual;
  e.ChaveAnterior = FChaveAnterior;
  e.OrdemAnterior = FOrdemAnterior;
  e.TipoMovAnterior = FTipoMovAnterior;
  e.OrdemAgrup = FOrdemAgrupAuxAux;
  e.ValorTotalPago = FValorTotalPago;
  std::copy(std::begin(FTotaisAdicionais), std::end(FTotaisAdicionais), e.TotaisAdicionais);
  return e;
}

void TMovParPgtoMGR::RestauraEstadoLancaBaixa(const TEstadoLancaBaixa& e) {
  FBaseAtual = e.BaseAtual;
  FChaveAnterior = e.ChaveAnterior;
  FOrdemAnterior = e.OrdemAnterior;
  FTipoMovAnterior = e.TipoMovAnterior;
  FOrdemAgrupAuxAux = e.OrdemAgrup;
  FValorTotalPago = e.ValorTotalPago;
  std::copy(std::begin(e.TotaisAdicionais), std::end(e.TotaisAdicionais), FTotaisAdicionais);
}

void TMovParPgtoMGR::FechaGrupoBaixa() {
  try {
    // The group's last row wrote no settlement: the bank side of what the group did write goes with
    // its last member.
    if (!FBancoGrupo.Vazio()) {
      if (!FBancoGrupo.Escritor)
        throw Exception("Baixa agrupada sem a baixa que leva a contrapartida do banco: o grupo " +
                        std::to_string(FOrdemAgrupAuxAux) + " não foi gravado.");
      FBancoGrupo.Escritor->LancaBancoAgrupado();
    }
    if (FTransacaoGrupo) FTransacaoGrupo->Commit();
  } catch (...) {
    DesfazGrupoBaixa();
    RestauraEstadoLancaBaixa(FEstadoGrupo);
    throw;
  }
  FTransacaoGrupo.reset();
  FBancoGrupo.Limpa();
  FEscritorGrupo.reset();
  for (TOKA_EMP_TMOVPRMGR* p : FPRGrupo) p->RemoveFreeNotification(this);
  FPRGrupo.clear();
}

void TMovParPgtoMGR::DesfazGrupoBaixa() {
  FTransacaoGrupo.reset();
  FBancoGrupo.Limpa();
  // Their rows were rolled back with the group.
  FEscritorGrupo.reset();
  FDaoGravacaoGeral.reset();
  for (TOKA_EMP_TMOVPRMGR* p : FPRGrupo) {
    p->RemoveFreeNotification(this);
    p->EmptyDataSetDao();
  }
  FPRGrupo.clear();
}

bool TMovParPgtoMGR::LancaBaixaParcelaAtual(int prTipoMov, bool prContabAgrupada, bool prUltimaParcela,
                                            bool prIgnoraRecno, int prCODTIPOBAIXA) {
  return LancaBaixa(false, prTipoMov, prContabAgrupada, prUltimaParcela, prIgnoraRecno, prCODTIPOBAIXA);
}

bool TMovParPgtoMGR::LancaBaixaParcelaAtual(int prTipoMov, TOKA_EMP_TMOVPRMGR* prMovPRDAO,
                                            const TProdutorRural* wBaixaPR, bool prContabAgrupada,
                                            bool prUltimaParcela, bool prIgnoraRecno, int prCODTIPOBAIXA) {
  FMovPRDAO = prMovPRDAO;
  FBaixaPR = wBaixaPR;
  // The lent manager leaves the writer once the settlement is saved (or failed).
  auto wDevolve = [&]() {
    if (FDaoGravacaoGeral && prMovPRDAO && FDaoGravacaoGeral->GetDaoAgregado(prMovPRDAO->ClassName()) == prMovPRDAO)
      FDaoGravacaoGeral->RemoveAggregateDAO(prMovPRDAO);
    FMovPRDAO = nullptr;
    FBaixaPR = nullptr;
  };
  // While a group is open its settlements may still be rolled back, and their rural-producer rows
  // with them.
  auto wAcompanha = [&]() {
    if (prMovPRDAO && FTransacaoGrupo && std::find(FPRGrupo.begin(), FPRGrupo.end(), prMovPRDAO) == FPRGrupo.end()) {
      FPRGrupo.push_back(prMovPRDAO);
      prMovPRDAO->FreeNotification(this);
    }
  };
  try {
    const bool w = LancaBaixa(false, prTipoMov, prContabAgrupada, prUltimaParcela, prIgnoraRecno, prCODTIPOBAIXA);
    wAcompanha();
    wDevolve();
    return w;
  } catch (...) {
    wDevolve();
    // The settlement was not stored: nor is its rural-producer row, which the rollback left pending.
    if (prMovPRDAO) prMovPRDAO->EmptyDataSetDao();
    throw;
  }
}

bool TMovParPgtoMGR::LancaBaixaParcelaAtualComp(int prTipoMov, bool prContabAgrupada, bool prUltimaParcela,
                                                bool prIgnoraRecno, int prCODTIPOBAIXA) {
  return LancaBaixa(true, prTipoMov, prContabAgrupada, prUltimaParcela, prIgnoraRecno, prCODTIPOBAIXA);
}

bool TMovParPgtoMGR::LancaBaixa(bool prComp, int prTipoMov, bool prContabAgrupada, bool prUltimaParcela,
                                bool prIgnoraRecno, int prCODTIPOBAIXA) {
  // A row that fails leaves the run as it was before it, so that it can be settled again; in a
  // group, as it was before the group, whose rows are all rolled back.
  const TEstadoLancaBaixa wEstado = GetEstadoLancaBaixa();
  // The group's settlements and its bank side, posted with its last row, are committed together.
  if (prContabAgrupada && !FTransacaoGrupo) {
    FEstadoGrupo = wEstado;
    FTransacaoGrupo = std::make_unique<TEscopoTransacao>(Conexao());
  }
  const bool wUltima = prIgnoraRecno ? prUltimaParcela : GetRecNo() == RecordCount();
  bool wResultado = false;
  try {
    wResultado = LancaBaixaLinha(prComp, prTipoMov, prContabAgrupada, prUltimaParcela, prIgnoraRecno, prCODTIPOBAIXA);
  } catch (...) {
    if (FTransacaoGrupo) {
      DesfazGrupoBaixa();
      RestauraEstadoLancaBaixa(FEstadoGrupo);
    } else {
      RestauraEstadoLancaBaixa(wEstado);
    }
    throw;
  }
  if (prContabAgrupada && wUltima) FechaGrupoBaixa();
  return wResultado;
}

bool TMovParPgtoMGR::LancaBaixaLinha(bool prComp, int prTipoMov, bool prContabAgrupada, bool prUltimaParcela,
                                     bool prIgnoraRecno, int prCODTIPOBAIXA) {
  using namespace movparpgto_baixa;
  TDAOFactory& r = *this;
  FIsTotalizadorAgrup = false;
  if (prComp) {
    FTotaisAdicionais[2] = FTotaisAdicionais[3] = FTotaisAdicionais[4] = Currency();
  }
  int wTipo = prCODTIPOBAIXA;
  if (wTipo == -1) wTipo = FindField("BDCODTIPOBAIXA") ? std::max(1, r.CampoInteiro("BDCODTIPOBAIXA")) : 1;
  const int wEmp = r.CampoInteiro("BDCODEMP"), wChave = r.CampoInteiro("BDCHAVE"), wOrdem = r.CampoInteiro("BDORDEMPAR");
  // 2. and 3. The installment's paid total, at its first base.
  if (FBaseAtual == 0 && wTipo == 1) FValorTotalPago = r.CampoMoeda("BDVALORTOTAL");
  {
    TTextoSQL p("select first 1 BDBAIXARETINTEGRAL from OKA_BASE_TEMPPARGER where BDCODEMP = ");
    p << wEmp << " order by BDREFEMP desc";
    const auto v = Conexao().ConsultaSQL(p.Texto());
    FBaixaRetIntegral = !v.empty() && !v[0][0].IsNull() && SameText(Trim(v[0][0].AsString()), "TRUE");
  }
  const bool wOutraChave = FChaveAnterior >= 1 && wChave != FChaveAnterior;
  const bool wOutraOrdem = FOrdemAnterior >= 1 && wOrdem != FOrdemAnterior;
  if (wOutraChave || wOutraOrdem) {
    FBaseAtual = 0;
    FValorTotalPago = r.CampoMoeda("BDVALORTOTAL");
  }
  // 4.
  FChaveAnterior = wChave;
  FOrdemAnterior = wOrdem;
  if (!FImportacaoContabil) FTipoMovAnterior = r.CampoInteiro("BDTIPOMOV");
  ++FBaseAtual;
  TField* wNumBases = FindField("BDNUMBASES");
  auto wFimBases = [&]() {
    if (!wNumBases || wNumBases->IsNull() || FBaseAtual >= wNumBases->AsInteger()) FBaseAtual = 0;
  };
  const TTipoMovimento wMov = TipoMovimentoDoTipoMov(prTipoMov);
  // 5. A base whose nature posts no settlement.
  TField* wContabiliza = FindField("BDCONTABILIZA");
  if (wContabiliza && !Verdadeiro(wContabiliza) && wMov != tmDemDocOpAqui && wMov != tmDemDocOpRec) {
    wFimBases();
    return false;
  }
  // 6. The writer of the row's kind.
  const char* wClasse = ClasseEscritor(prTipoMov);
  if (!wClasse || (prComp && prTipoMov > 3)) {
    wFimBases();
    return false;
  }
  if (FDaoGravacaoGeral && (FDaoGravacaoGeral->ClassName() != wClasse || (prComp && (FIsPagamento || FIsRecebimento)))) {
    // The writer of the open group's last member stays on its row until the group is closed.
    if (FDaoGravacaoGeral.get() == FBancoGrupo.Escritor)
      FEscritorGrupo = std::move(FDaoGravacaoGeral);
    else
      FDaoGravacaoGeral.reset();
  }
  if (!FDaoGravacaoGeral) {
    switch (prTipoMov) {
      case 0: FDaoGravacaoGeral.reset(TMovParPgtoEntMGR::CreateMgr(nullptr, false)); break;
      case 1: FDaoGravacaoGeral.reset(TMovParPgtoSaiMGR::CreateMgr(nullptr, false)); break;
      case 2:
      case 3: FDaoGravacaoGeral.reset(TMovParPgtoSerMGR::CreateMgr(nullptr, false)); break;
      default: FDaoGravacaoGeral.reset(TMovParPgtoDemDocMGR::CreateMgr(nullptr, false)); break;
    }
    FDaoGravacaoGeral->SetConexao(&Conexao());
  }
  FTIPOMOVIMENTO_MGR = wMov;
  TMovParPgtoMGR& w = *FDaoGravacaoGeral;
  w.SetTIPOMOVIMENTO_MGR(wMov);
  w.SetTIPOMOVIMENTOPAGAMENTO_MGR(tmpBaixaParcela);
  // 7. and 8. Balance, with the rounding residue of an additional kind on the run's last row.
  Currency wSaldo = RoundCurrency(r.CampoMoeda("BDSALDOAPAGAR"), 2);
  const bool wComTotal = wTipo >= 2 && wTipo <= 7 && (!prComp || wTipo <= 4);
  if (!prComp || wTipo <= 4) w.SetTIPOBAIXA_MGR(TipoBaixaDoCodigo(wTipo));
  if (wComTotal) FTotaisAdicionais[wTipo] += wSaldo;
  const bool wResiduo = wComTotal && (!prComp || wTipo == 2 || wTipo == 3);
  if (wResiduo && FindField("BDCHAVEMAX") && FindField("BDORDEMPARMAX") && wChave == r.CampoInteiro("BDCHAVEMAX") &&
      wOrdem == r.CampoInteiro("BDORDEMPARMAX")) {
    const Currency wDif = RoundCurrency(r.CampoMoeda("BDVALORADIC") - FTotaisAdicionais[wTipo], 2);
    wSaldo = RoundCurrency(wSaldo + wDif, 2);
  }
  // 9.
  if (!(wSaldo > Currency())) return false;
  const TDateTime wData = FDataTela.Value != 0 ? FDataTela : FieldByName("BDDATAVENCTOPAR").AsDateTime();
  // 10. Accounts of the row's configuration.
  if (FindField("BDCONTA") && r.CampoInteiro("BDCONTA") > 0 && (!FContas || FContas->wChave != r.CampoInteiro("BDCONTA"))) {
    FContasBaixa = GetConfiguracaoPorChave(FPlanoTela, r.CampoInteiro("BDCONTA"), wData);
    FContas = &FContasBaixa;
  }
  if (!prComp && (wMov == tmDemDocOpAqui || wMov == tmDemDocOpRec)) {
    auto& d = static_cast<TMovParPgtoDemDocMGR&>(w);
    auto* wProprio = dynamic_cast<TMovParPgtoDemDocMGR*>(this);
    d.SetIND_OPER(FindField("BDIND_OPER") ? r.CampoInteiro("BDIND_OPER") : wProprio ? wProprio->GetIND_OPER() : 0);
    if (TField* f = FindField("BDNAOCONTABILIZA"))
      d.SetNAOCONTABILIZA(Verdadeiro(f));
    else if (wContabiliza)
      d.SetNAOCONTABILIZA(!Verdadeiro(wContabiliza));
    else if (wProprio)
      d.SetNAOCONTABILIZA(wProprio->GetNAOCONTABILIZA());
  }
  w.SetInconsistencias(GetInconsistencias());
  // 11. A kind-1 row only while the installment is not fully paid.
  bool wResultado = false;
  if (wTipo != 1 || r.CampoMoeda("BDVALORPAR") > FValorTotalPago) {
    // 12.
    auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
    const int wNumero = wCliente->GetCodigoPagamentoParcela(CodigoServidor(prTipoMov), wEmp, wChave, wOrdem);
    const bool wDemDoc = prTipoMov >= 4;
    // The installments changed by a full withholding, the settlement row and its postings are
    // stored together or not at all.
    TEscopoTransacao wEscopo(Conexao());
    // 13.
    w.Append();
    try {
      w.SetCODEMP(wEmp);
      w.SetCHAVE(wChave);
      w.SetChave(wChave);
      w.SetCODEMP_MGR(Variant(wEmp));
      w.SetCHAVE_MGR(Variant(wChave));
      w.SetORDEMPAR(wOrdem);
      w.SetOrdemPar(wOrdem);
      w.SetCODPGTOPAR(wNumero);
      w.SetDATAPGTOPAR(wData);
      if (FPlanoTela > 0) w.SetCODPLANOONLINE(FPlanoTela);
      if (!wDemDoc) w.SetCodNaturezaBaixaManual(r.CampoInteiro("BDCODNAT"));
      const int wConf = FindField("BDCONTA") && r.CampoInteiro("BDCONTA") > 0 ? r.CampoInteiro("BDCONTA") : FChaveConfTela;
      if (wConf > 0) w.SetCHAVECONFONLINE(wConf);
      w.SetVALORPGTOPAR(prComp && FValorParProvider ? FVALORPAR_MGR : wSaldo);
      // 14. The last base completes the installment; no base makes it exceed its value.
      if (wTipo == 1 && !FBaixaParcialContabil && wNumBases && !wNumBases->IsNull()) {
        const Currency wPar = r.CampoMoeda("BDVALORPAR");
        if (wNumBases->AsInteger() == FBaseAtual || wPar < w.GetVALORPGTOPAR() + FValorTotalPago)
          w.SetVALORPGTOPAR(RoundCurrency(wPar - FValorTotalPago, 2));
      }
      if (wTipo == 1) FValorTotalPago += wSaldo;
      if (!prComp) {
        // 15. Simples Nacional and tax-type codes.
        if (!wDemDoc)
          for (const char* c : {"BDCODATIVSIMPNAC", "BDCODBASESN", "BDCODPLANOCONFSN", "BDCODCONFSN", "BDCODCONFATVMSN",
                                "BDCODTIPOIMPPIS", "BDCODTIPOIMPCOFINS", "BDCODTIPOIMPCSLL", "BDCODTIPOIMPICMS",
                                "BDCODTIPOIMPINSSCPP", "BDCODTIPOIMPIRPJ", "BDCODTIPOIMPIPI", "BDCODTIPOIMPISS"})
            if (TField* o = FindField(c))
              if (TField* d = w.FindField(c)) d->SetAsVariant(o->AsVariant());
        // 16. The base's share of the withholdings.
        const Currency wPerc = GetPercentualRetencaoBaixa(r.CampoMoeda("BDVALORNOTA"), r.CampoMoeda("BDVLRCONTAB"), wDemDoc);
        const std::pair<const char*, const char*> wRet[] = {{"BDVALORRETPIS", "BDVALORRETPIS"},
                                                            {"BDVALORRETCOFINS", "BDVALORRETCOFINS"},
                                                            {"BDVALORRETCSLL", "BDVALORRETCSLL"},
                                                            {"BDVALORRETIRRF", "BDVALORRETIRRF"},
                                                            {"BDVALORRETISSQN", "BDVALORRETISSQN"},
                                                            {"BDVALORRETINSS", "BDVALORRETINSS"}};
        for (const auto& [o, d] : wRet) {
          const bool wIssInss = std::string(o) == "BDVALORRETISSQN" || std::string(o) == "BDVALORRETINSS";
          if (wIssInss && FBaixaRetIntegral) continue;
          const Currency v = r.CampoMoeda(o);
          if (v > Currency())
            if (TField* f = w.FindField(d)) f->SetAsCurrency(GetRetencaoBaixa(v, wPerc));
        }
        w.SetValorPisLp(Currency());
        w.SetValorCofinsLp(Currency());
        if (wTipo == 1 && CarregaTipoIntImp(wEmp, wData).ContParcPisCofRC) {
          if (r.CampoMoeda("BDVLRPISLP") > Currency()) w.SetValorPisLp(GetRetencaoBaixa(r.CampoMoeda("BDVLRPISLP"), wPerc));
          if (r.CampoMoeda("BDVLRCOFINSLP") > Currency())
            w.SetValorCofinsLp(GetRetencaoBaixa(r.CampoMoeda("BDVLRCOFINSLP"), wPerc));
        }
        // 17. Withheld ISS and INSS settled in full with this settlement.
        if (FBaixaRetIntegral && (r.CampoMoeda("BDVALORRETISSQN") > Currency() || r.CampoMoeda("BDVALORRETINSS") > Currency()))
          w.SetBaixaRetIntegral(wEmp, wChave, wOrdem, nullptr, w.GetVALORPGTOPAR());
      }
      // 18.
      w.SetCODTIPOBAIXA(wTipo);
      if (!wDemDoc) w.SetCODNAT(r.CampoInteiro("BDCODNAT"));
      if (prTipoMov == 2 || prTipoMov == 3)
        if (TField* a = FindField("BDCODATVM"))
          if (!a->IsNull())
            if (TField* d = w.FindField("BDCODATVM")) d->SetAsInteger(a->AsInteger());
      w.SetContas(FContas);
      w.SetNrDoc(FindField("BDNUMDOCINI") ? FieldByName("BDNUMDOCINI").AsVariant() : Variant("0"));
      w.SetCODTER_MGR(r.CampoInteiro("BDCODTER"));
      w.SetNOMETER_MGR(FindField("BDNOMETER") ? FieldByName("BDNOMETER").AsString() : std::string());
      w.SetNUMDOCINI_MGR(FindField("BDNUMDOCINI") ? FieldByName("BDNUMDOCINI").AsString() : std::string());
      if (FindField("BDESPECIE")) w.SetESPECIE_MGR(FieldByName("BDESPECIE").AsString());
      w.LimparArrayCompHistorico();
      w.SetArrayComplementoHistorico();
      // 19. The settlement's rural-producer row, saved with it.
      if (FMovPRDAO && FBaixaPR) {
        TOKA_EMP_TMOVPRMGR& p = *FMovPRDAO;
        if (w.GetDaoAgregado(p.ClassName()) != &p) w.AddAggregateDAO(&p);
        p.Append();
        p.SetCODEMP(wEmp);
        p.SetCHAVE(wChave);
        p.SetORDEMPAR(wOrdem);
        p.SetCODPGTOPAR(wNumero);
        p.SetCODIMOVRUR(FBaixaPR->FCODIMOVRUR);
        p.SetTIPMOV(FBaixaPR->FTIPMOV);
        if (FBaixaPR->FCTACOR > 0) p.SetCTACOR(FBaixaPR->FCTACOR);
        p.SetTIPDOC(FBaixaPR->FDOC);
        p.SetTIPLAN(FBaixaPR->FTIPLAN);
        p.SetCODTER(r.CampoInteiro("BDCODTER"));
        p.SetTIPOPE(FBaixaPR->FTIPOPE);
        p.Post();
      }
      // 20. Grouped posting: one number and one transaction for the run. The group's bank side adds
      // up what each member would have paid or received through the bank (the amount it settles,
      // the already paid part of its installment not taken off again), by the books it is posted
      // in.
      w.SetContabAgrupada(prContabAgrupada);
      w.SetBancoAgrupado(prContabAgrupada ? &FBancoGrupo : nullptr);
      if (prContabAgrupada) {
        if (FOrdemAgrupAuxAux == 0)
          FOrdemAgrupAuxAux = wCliente->GetChave("ContabAgrupBaixaParc", wEmp, wChave, 1);
        w.SetOrdemAgrupAux(FOrdemAgrupAuxAux);
        w.SetORDEMAGRUP(FOrdemAgrupAuxAux);
        if (FTransacaoAgrup.empty())
          FTransacaoAgrup = std::to_string(Criar_Contabilizacao(100)->GetChaveTransacao(wEmp, 1));
        w.SetTransacao(FTransacaoAgrup);
      }
      // 21.
      w.SetUltimaParcela(prIgnoraRecno ? prUltimaParcela : GetRecNo() == RecordCount());
    } catch (...) {
      w.Cancel();
      throw;
    }
    // 23. The row and its postings in one transaction; a failure leaves neither and drops the writer.
    try {
      wResultado = w.GravaBaixaAtual();
      wEscopo.Commit();
    } catch (...) {
      FDaoGravacaoGeral.reset();
      throw;
    }
    // 22. The grouped number back into the work table, once the settlement is stored.
    if (prContabAgrupada) {
      TTextoSQL u("UPDATE TMP_TBAIXAPARC SET BDORDEMAGRUP = ");
      u << FOrdemAgrupAuxAux << " WHERE BDCHAVE = " << FChaveAnterior << " AND BDORDEMPAR = " << FOrdemAnterior
        << " AND BDTIPOMOV = " << FTipoMovAnterior;
      Conexao().ExecSQL(u.Texto());
    }
  }
  // 24.
  wFimBases();
  return wResultado;
}

}  // namespace escrita
