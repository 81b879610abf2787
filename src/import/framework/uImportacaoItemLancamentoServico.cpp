#include "import/framework/uImportacaoItemLancamentoServico.h"

#include <algorithm>

#include "core/uUtil_YK.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/AtividadeMunicipalMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "simples/uImportacaoLancSimples.h"

namespace escrita {

TImportacaoItemLancamentoServico::TImportacaoItemLancamentoServico(TComponent* prOwner)
    : TImportacaoItemLancamentoPadrao(prOwner) {
  InicializaVariaveis();
}

TImportacaoItemLancamentoServico::~TImportacaoItemLancamentoServico() { LiberaObjetosA170(); }

void TImportacaoItemLancamentoServico::InicializaVariaveis() {
  TImportacaoItemLancamentoPadrao::InicializaVariaveis();
  FCODATVM = FCODSER = -1;
  for (Currency* v : {&FALIQIRSERLay, &FBCIRSERLay, &FVLRIRSERLay, &FVLRIRITEMSERLay, &FACREDEDUIRSERLay,
                      &FVLRISSSERLay, &FBCISSSERLay, &FALIQREDISSSERLay, &FALIQREDBCISSSERLay, &FISENTASISSSERLay,
                      &FOUTRASISSSERLay, &FACRECFINSERLay, &FVLROUTRASRETLay, &FIBSBase, &FIBSAliqMun, &FIBSAliqUF,
                      &FIBSValor, &FIBSNAOTRIB, &FCBSBase, &FCBSAliq, &FCBSValor, &FCBSNAOTRIB})
    *v = Currency(-1);
  FCODRECLay = FNat_Rend_IRRF = FNBSClass = -1;
  FCODMUNATVMLay = FIDCNAELay = FCODNATOPSERLay = "#";
  FREFLANATVM = FTipoISS = -1;
  FVlrRetISS = Currency();
  FBuscarCodAtvCnae = false;
  FContabilizaYK = FContabilizaYKPJMEI = FEnviaLancFolha = FAutonomoRPA = false;
  FImportarA170 = true;
  FServico.clear();
  FExisteVinculoProduto = false;
  FDescAtivLay = FOrdenAtvPrevLay = "#";
  for (Currency* v : {&FBASEPIS_Lay, &FALIQPIS_Lay, &FVLRPIS_Lay, &FBASECOFINS_Lay, &FALIQCOFINS_Lay, &FVLRCOFINS_Lay})
    *v = Currency(-1);
  FCSTPIS_Lay = FCSTCOFINS_Lay = FIND_ORIG_CRED_Lay = FCodNatRec_Lay = FNat_BC_Cred_Lay = -1;
}

TImportacaoItemLancamentoServico::TChaveLinha TImportacaoItemLancamentoServico::ChaveLinha() const {
  return {GetCodEmpLay(), GetChaveLay(), GetCodNatLay(), FCODATVM};
}

Currency TImportacaoItemLancamentoServico::Moeda(const char* prCampo) {
  TField* f = GetDAOItem()->FindField(prCampo);
  return f ? f->AsCurrency() : Currency();
}

void TImportacaoItemLancamentoServico::Soma(const char* prCampo, Currency prValor) {
  if (!Dado(prValor)) return;
  if (TField* f = GetDAOItem()->FindField(prCampo)) f->SetAsCurrency(f->AsCurrency() + prValor);
}

void TImportacaoItemLancamentoServico::Poe(const char* prCampo, Currency prValor) {
  if (!Dado(prValor)) return;
  if (TField* f = GetDAOItem()->FindField(prCampo)) f->SetAsCurrency(prValor);
}

bool TImportacaoItemLancamentoServico::ExisteRegistro() {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  auto wDaLinha = [&] {
    return TDAOFactory::CampoInteiro(I, "BDCODEMP"_dao) == GetCodEmpLay() &&
           TDAOFactory::CampoInteiro(I, "BDCHAVE"_dao) == GetChaveLay() &&
           TDAOFactory::CampoInteiro(I, "BDCODNATORIGINAL"_dao) == GetCodNatLay() &&
           (FCODATVM < 1 || TDAOFactory::CampoInteiro(I, "BDCODATVM"_dao) == FCODATVM);
  };
  if (!I->IsEmpty() && wDaLinha()) return true;
  if (!FListaChave.empty() && !std::binary_search(FListaChave.begin(), FListaChave.end(), ChaveLinha())) return false;
  std::vector<Variant> wChave{Variant(GetCodEmpLay()), Variant(GetChaveLay()), Variant(GetCodNatLay())};
  std::string wCampos = "BDCODEMP;BDCHAVE;BDCODNATORIGINAL";
  if (FCODATVM >= 1) {
    wCampos += ";BDCODATVM";
    wChave.push_back(Variant(FCODATVM));
  }
  return I->SearchKey(wCampos, wChave);
}

void TImportacaoItemLancamentoServico::SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT,
                                                   bool prAplicaPlano) {
  auto* H = dynamic_cast<TLancamentoPadraoMGR*>(GetDAOLancPadrao());
  const bool wCab = LocalizaCabecalho();
  const int wTipo = wCab ? TDAOFactory::CampoInteiro(GetDAOLancPadrao(), "BDCODTIPO") : 0;
  if (H && H->GetExisteLancamento() && !H->GetVerificaLancExistente() && wTipo == 108) return;
  if (H && H->GetLancDuplicadoImp()) return;
  // 1-4: the city's activities, whether the note is zeroed, the note's activity.
  if (GetCodEmpLay() > 0) CarregaAtividades();
  const bool wZerada = wCab && NotaZerada();
  if (FImportarA170) SetObjetosImportacaoA170();
  if (FCODMUNATVMLay != "#" && GetCodEmpLay() > 0) ResolveAtividade();
  // 5
  TImportacaoItemLancamentoPadrao::SetRegistro(prTrocaGlobal, prVlrContabAjustado, prImpTxtKVT, prAplicaPlano);
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* E = GetCodEmpLay() > 0 ? DadosEmpresaRegistro() : nullptr;
  // 6: activity, NBS class, IBS and CBS as given.
  if (FCODATVM >= 0) {
    if (TField* f = I->FindField("BDCODATVM"_dao)) f->SetAsInteger(FCODATVM);
    if (FCODMUNATVMLay != "#")
      if (TField* f = I->FindField("BDCODMUNATVM"_dao)) f->SetAsString(FCODMUNATVMLay);
  }
  if (FNBSClass >= 0)
    if (TField* f = I->FindField("BDCODNBS"_dao)) f->SetAsInteger(FNBSClass);
  Poe("BDIBS_BASE", FIBSBase);
  Poe("BDIBS_ALIQ_MUN", FIBSAliqMun);
  Poe("BDIBS_ALIQ_UF", FIBSAliqUF);
  Poe("BDIBS_VALOR", FIBSValor);
  Poe("BDIBS_NAOTRIBU", FIBSNAOTRIB);
  Poe("BDCBS_BASE", FCBSBase);
  Poe("BDCBS_ALIQ", FCBSAliq);
  Poe("BDCBS_VALOR", FCBSValor);
  Poe("BDCBS_NAOTRIBU", FCBSNAOTRIB);
  // 7: withheld IR, unless the company data says the company does not move it.
  TField* wCampoIR = E ? E->FindField("BDMOVIRRF"_dao) : nullptr;
  const bool wMovIR = !wCampoIR || wCampoIR->IsNull() || UpperCase(Trim(wCampoIR->AsString())) == "TRUE" ||
                      Trim(wCampoIR->AsString()) == "1";
  if (wMovIR && !wZerada) {
    if (FNat_Rend_IRRF > 0)
      if (TField* f = I->FindField("BDNATRENDIR"_dao)) f->SetAsInteger(FNat_Rend_IRRF);
    if (FCODRECLay >= 0) {
      if (TField* f = I->FindField("BDCODREC"_dao)) f->SetAsInteger(FCODRECLay);
    } else if (FVLRIRSERLay > Currency() && wCab) {
      // The company's withholding configuration at the month of issue gives the revenue code and
      // the nature of income; a company without one writes neither.
      if (!wDAOConfRetencao) wDAOConfRetencao = TOKA_INT_TRETENCAOMGR::CreateMgr(this, false);
      int wRef = GetRefMicro();
      if (TField* d = GetDAOLancPadrao()->FindField("BDDATAEMISSAO"_dao); d && !d->IsNull()) {
        int a = 0, m = 0, dd = 0;
        DecodeDate(d->AsDateTime(), a, m, dd);
        wRef = a * 100 + m;
      }
      const auto wConf = wDAOConfRetencao->getConfiguracao(GetCodEmpLay(), wRef);
      if (wConf && wConf->CodRecIR > 0)
        if (TField* f = I->FindField("BDCODREC"_dao)) f->SetAsInteger(wConf->CodRecIR);
      if (wConf && wConf->CodNatIRRF > 0)
        if (TField* f = I->FindField("BDNATRENDIR"_dao)) f->SetAsInteger(wConf->CodNatIRRF);
    }
    Poe("BDALIQIRSER", FALIQIRSERLay);
    Soma("BDBCIRSER", FBCIRSERLay);
    if (Dado(FVLRIRSERLay)) {
      Soma("BDVLRIRSER", FVLRIRITEMSERLay > Currency() ? FVLRIRITEMSERLay : FVLRIRSERLay);
      if (FVLRIRSERLay > Currency() && wCab) RetencaoIR();
    }
    Soma("BDACREDEDUIRSER", FACREDEDUIRSERLay);
    // An IR without base is over the accounting value given.
    if (FBCIRSERLay == Currency() && FVLRIRSERLay > Currency() && FALIQIRSERLay > Currency())
      Poe("BDBCIRSER", GetVlrContabLay());
  }
  // 8-10
  if (FVLROUTRASRETLay > Currency()) Poe("BDVLROUTRASRET", FVLROUTRASRETLay);
  Poe("BDALIQREDBCISSSER", FALIQREDBCISSSERLay);
  Poe("BDALIQREDISSSER", FALIQREDISSSERLay);
  Soma("BDBCISSSER", FBCISSSERLay);
  if (Dado(FVLRISSSERLay)) Poe("BDVLRISSSER", RoundCurrency(Moeda("BDVLRISSSER") + FVLRISSSERLay, 2));
  if (FBCISSSERLay == Currency() && FVLRISSSERLay > Currency() && FALIQREDISSSERLay > Currency())
    Poe("BDBCISSSER", GetVlrContabLay());
  Soma("BDISENTASISSSER", FISENTASISSSERLay);
  Soma("BDOUTRASISSSER", FOUTRASISSSERLay);
  Soma("BDACRECFINSER", FACRECFINSERLay);
  // 11: what the ISS base leaves of the accounting value is exempt (nature setting 1) or other (0 or
  // 2); a nature of any other setting books it as neither.
  const Currency wFora = Moeda("BDVLRCONTAB") - Moeda("BDBCISSSER");
  if (wFora > Currency() && !prImpTxtKVT) {
    const int wSplit = I->GetLancarIsentasOutrasNat(TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao));
    if (wSplit == 1)
      Poe("BDISENTASISSSER", wFora);
    else if (wSplit == 0 || wSplit == 2)
      Poe("BDOUTRASISSSER", wFora);
  }
  // 12, 13
  SetOrdemNatOpSer();
  if (wZerada) ZeraLinha();
  // 14-17
  SetValorNota(prVlrContabAjustado);
  if (prTrocaGlobal) {
    AplicaAcoesCFOP();
    // Lines that map to a product take the plans of their A170 row instead.
    if ((FCODATVM < 1 || FCODSER < 1) && FCodProdDefault < 1) AplicaAcoes();
  }
  if (wCab && TDAOFactory::CampoInteiro(GetDAOLancPadrao(), "BDTIPLAN") == 0) SetSimplesNacional();
  I->Post();
  InsertKey();
  // 19, 20, 23, 24
  if (FInconsistencias && wCab) MensagensFolha();
  // The run writes its lines mostly in key order: at the end, else in its place.
  if (const TChaveLinha k = ChaveLinha(); FListaChave.empty() || FListaChave.back() < k) {
    FListaChave.push_back(k);
  } else if (const auto it = std::lower_bound(FListaChave.begin(), FListaChave.end(), k);
             it == FListaChave.end() || *it != k) {
    FListaChave.insert(it, k);
  }
  if (FImportarA170) SetDadosA170();
  const int wNat = TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao);
  if (wNat > 0) I->AddContaCFOP(wNat);
  if (GetImportacaoMovCC() && (!wCab || wTipo != 103 || prVlrContabAjustado))
    AplicaPlanoCCAuto(this, "R", false, GetDAOPlanoAcoesCCAuto(), GetImportacaoMovCC(),
                      wCab ? GetDAOLancPadrao() : nullptr, I);
}

void TImportacaoItemLancamentoServico::AplicaAcoesCFOP() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? DadosEmpresaRegistro() : nullptr;
  const int wPlano = E && !E->IsEmpty() ? TDAOFactory::CampoInteiro(E, "BDCODPLACFOP"_dao) : 0;
  if (wPlano <= 0) return;
  if (!FDAOAcoesTrocaCFOP) {
    FDAOAcoesTrocaCFOP = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(this, false, false);
    FDAOAcoesTrocaCFOP->SetConexao(&GetDAOItem()->Conexao());
  }
  // Loaded once per plan: a writer serving several companies reloads when the plan changes.
  if (FCodPlaCFOPCarregado != wPlano) {
    FDAOAcoesTrocaCFOP->SetDAOAcoesExistentes(wPlano, GetCodEmpLay(), std::string(ClassName()));
    FCodPlaCFOPCarregado = wPlano;
  }
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TParametroFiltroTrocaCFOP p;
  p.iTIPOLAN = 2;
  p.iCODNAT = TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao);
  p.iCODATVM = TDAOFactory::CampoInteiro(I, "BDCODATVM"_dao);
  if (TDAOFactory* H = GetDAOLancPadrao(); H && LocalizaCabecalho()) {
    p.iCODTER = TDAOFactory::CampoInteiro(H, "BDCODTER"_dao);
    p.SetsCNPJTER(TDAOFactory::CampoTexto(H, "BDCNPJ"_dao));
    p.SetsNOMETER(TDAOFactory::CampoTexto(H, "BDNOMETER"_dao));
  }
  // The classification of the nature the line was first written with (a later record of the line
  // finds it converted already).
  const int wNatClass =
      I->FindField("BDCODNATORIGINAL"_dao) ? TDAOFactory::CampoInteiro(I, "BDCODNATORIGINAL"_dao) : p.iCODNAT;
  if (TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao(); N && N->SearchKey("BDCODNAT", {Variant(wNatClass)}))
    p.sCLASSNAT = TDAOFactory::CampoTexto(N, "BDCLASSIFICACAO"_dao);
  FDAOAcoesTrocaCFOP->AplicaAcoesItemLanc(I, p);
}

TDAOFactory* TImportacaoItemLancamentoServico::RetencaoDoCabecalho() {
  TDAOFactory* H = GetDAOLancPadrao();
  TDAOFactory* R = H->GetDaoAgregado("TRetencaoServicoMGR");
  if (!R) {
    R = TRetencaoServicoMGR::CreateMgr(Owner() ? Owner() : this, false, true);
    R->SetName("spRetencao");
    H->AddAggregateDAO(R);
    // Under staged entries the withholdings are staged too (the commit copies them).
    if (auto* S = dynamic_cast<TLancamentoServicoMGR*>(H)) S->PoeNaSessao(R);
  }
  TRetencaoServicoMGR::AbreSomenteImportados(R);
  return R;
}

TOKA_BASE_TPLANOACOESTROCAMGR* TImportacaoItemLancamentoServico::PlanoAcoes() {
  if (!FDAOAcoesTroca) {
    FDAOAcoesTroca = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(this, false, false);
    FDAOAcoesTroca->SetConexao(&GetDAOItem()->Conexao());
  }
  return FDAOAcoesTroca;
}

void TImportacaoItemLancamentoServico::AplicaAcoes() {
  if (GetCodEmpLay() <= 0 || !LocalizaCabecalho()) return;
  PlanoAcoes();
  // Once per company and reference (a repeated load keeps the rows).
  FDAOAcoesTroca->SetDAOAcoesExistentes(GetCodEmpLay(), GetRefMicro(), 0, nullptr, tltServicos, 0);
  TDAOFactory* H = GetDAOLancPadrao();
  TDAOFactory* wDed = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(H, "TOKA_EMP_TMOVSERDEDMGR");
  TDAOFactory* wRet = RetencaoDoCabecalho();
  Currency wContab = GetVlrContabLay();
  FDAOAcoesTroca->AplicaAcoesItemLancSer(
      GetDAOItem(), wRet, tltServicos, [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); },
      GetVlrFrete(), wDed, wContab);
  SetVlrContabLay(wContab);
}

void TImportacaoItemLancamentoServico::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* H = GetDAOLancPadrao();
  const bool wCab = LocalizaCabecalho();
  prParametro.SetiCODEMP(TDAOFactory::CampoInteiro(I, "BDCODEMP"_dao));
  prParametro.SetiCHAVE(TDAOFactory::CampoInteiro(I, "BDCHAVE"_dao));
  prParametro.SetiORDEM(TDAOFactory::CampoInteiro(I, "BDORDEM"_dao));
  const int wNat = TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao);
  prParametro.SetiCODNAT(wNat);
  if (TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao(); N && N->SearchKey("BDCODNAT", {Variant(wNat)}))
    prParametro.SetsCLASSNAT(TDAOFactory::CampoTexto(N, "BDCLASSIFICACAO"_dao));
  if (wCab) {
    std::string wSerie = TDAOFactory::CampoTexto(H, "BDSERIEORIGINAL"_dao);
    if (Trim(wSerie).empty()) wSerie = TDAOFactory::CampoTexto(H, "BDSERIE"_dao);
    prParametro.SetsSERIE(wSerie);
    prParametro.SetsESPECIE(TDAOFactory::CampoTexto(H, "BDESPECIE"_dao));
    prParametro.SetiCODTER(TDAOFactory::CampoInteiro(H, "BDCODTER"_dao));
    prParametro.SetiTIPOLAN(TDAOFactory::CampoInteiro(H, "BDTIPLAN"_dao) != 0 ? tltServRec : tltServEmi);
    // The PIS and COFINS withheld on the entry.
    TDAOFactory* R = RetencaoDoCabecalho();
    if (R->SearchKey("BDCODEMP;BDCHAVE", {Variant(GetCodEmpLay()), Variant(GetChaveLay())})) {
      if (TField* f = R->FindField("BDVLRPIS"_dao)) prParametro.SetdVlrPIS(f->AsCurrency().ToDouble());
      if (TField* f = R->FindField("BDVLRCOFINS"_dao)) prParametro.SetdVlrCofins(f->AsCurrency().ToDouble());
    }
  }
  prParametro.SetCODCID(CidadeEmpresa());
  prParametro.SetiCODATVM(TDAOFactory::CampoInteiro(I, "BDCODATVM"_dao));
}

void TImportacaoItemLancamentoServico::SetSimplesNacional() {
  // The Simples Nacional row of a service provided, from the company's configuration by municipal
  // activity of its city (ISS withheld on the note chooses the withholding bases), else by nature.
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TOKA_EMP_TMOVPADRAOSNMGR* S = I ? I->GetSimplesNacional() : nullptr;
  if (!S || !LocalizaCabecalho()) return;
  TDAOFactory* H = GetDAOLancPadrao();
  if (TVerificaoNotasCanceladas::IsCancelada(TDAOFactory::CampoInteiro(H, "BDCODSITNF"_dao))) return;
  if (!FImportacaoSN) FImportacaoSN = std::make_unique<TImportacaoLancSimples>();
  TImportacaoLancSimples& W = *FImportacaoSN;
  W.SetDAOLancSimplesNacional(S);
  W.SetDadosLinha(I, H->CampoData("BDDATAEMISSAO"));
  W.SetCodAtvMLay(FCODATVM > 0 ? FCODATVM : 0);
  W.SetCODMUNATVMLay(FCODMUNATVMLay != "#" ? FCODMUNATVMLay : std::string());
  W.SetCodCidLay(CidadeEmpresa());
  W.SetCodCidPresLay(TDAOFactory::CampoInteiro(H, "BDCODCID"_dao));
  W.VlrRetISS = FVlrRetISS;
  W.SetRegistro(true, false);
}

void TImportacaoItemLancamentoServico::RetencaoIR() {
  // The note's IR on the entry's withholding row, unless the header gave it one.
  TDAOFactory* R = RetencaoDoCabecalho();
  if (R->SearchKey("BDCODEMP;BDCHAVE", {Variant(GetCodEmpLay()), Variant(GetChaveLay())})) {
    R->Edit();
  } else {
    R->Append();
    R->FieldByName("BDCODEMP"_dao).SetAsInteger(GetCodEmpLay());
    R->FieldByName("BDCHAVE"_dao).SetAsInteger(GetChaveLay());
  }
  if (R->FieldByName("BDVLRIR"_dao).IsNull() || R->FieldByName("BDVLRIR"_dao).AsCurrency() == Currency())
    R->FieldByName("BDVLRIR"_dao).SetAsCurrency(FVLRIRSERLay);
  R->Post();
}

bool TImportacaoItemLancamentoServico::NotaZerada() {
  auto* H = dynamic_cast<TLancamentoPadraoMGR*>(GetDAOLancPadrao());
  if (!H || !H->getNotaCancelada()) return false;
  if (!FParGer) {
    if (!FParGerProprio) FParGerProprio = TTPARGERMGR::CreateMgr(this);
    return FParGerProprio->GetZERANFCANCELADA();
  }
  return FParGer->GetZERANFCANCELADA();
}

void TImportacaoItemLancamentoServico::ZeraLinha() {
  SetVlrContabLay(Currency());
  for (const char* c : {"BDVLRCONTAB", "BDDESCONTO", "BDALIQREDBCISSSER", "BDBCISSSER", "BDALIQREDISSSER", "BDVLRISSSER",
                        "BDISENTASISSSER", "BDOUTRASISSSER", "BDBCIRSER", "BDALIQIRSER", "BDVLRIRSER", "BDACREDEDUIRSER",
                        "BDACRECFINSER", "BDVLRPIS", "BDVLRCOFINS"})
    if (TField* f = GetDAOItem()->FindField(c)) f->SetAsCurrency(Currency());
}

bool TImportacaoItemLancamentoServico::CarregaDAONatOPSerCidade() {
  TDAOFactory* H = GetDAOLancPadrao();
  const int wCidade = CidadeEmpresa();
  if (wCidade <= 0) {
    if (FInconsistencias && H)
      FInconsistencias->Add_Informativo("Nota fiscal \"" + Trim(H->FieldByName("BDNUMDOCINI"_dao).AsString()) +
                                        "\". Empresa: \"" + std::to_string(TDAOFactory::CampoInteiro(H, "BDCODEMP"_dao)) +
                                        "\" não possui cidade ou está inativa.");
    return false;
  }
  if (FOKA_BASE_TNATOPSERMGR && FCidadeNatOpSer != wCidade) {
    delete FOKA_BASE_TNATOPSERMGR;
    FOKA_BASE_TNATOPSERMGR = nullptr;
  }
  if (!FOKA_BASE_TNATOPSERMGR) {
    FOKA_BASE_TNATOPSERMGR =
        TDAOFactory::Create(this, "dmKVTConsulta", "tbOKA_BASE_TNATOPSER", "OKA_BASE_TNATOPSER", 0, tpTable, "");
    TTextoSQL w(
        "SELECT n.BDORDEMNATOPSER, n.BDCODNATOPSER, n.BDCODCID, n.BDREFERENCIA, n.BDDESCNATOPSER, n.BDTIPLAN "
        "FROM OKA_BASE_TNATOPSER n WHERE n.BDCODCID = ");
    w << wCidade
      << "   OR n.BDCODTIPOISS IN ( SELECT v.BDCODTIPOISS  FROM OKA_BASE_TVINCULOISS v  WHERE v.BDCODCID = "
         "n.BDCODCID    AND v.BDREFVINCISS <= n.BDREFERENCIA ) ";
    FOKA_BASE_TNATOPSERMGR->CommandText(w.Texto());
    FCidadeNatOpSer = wCidade;
  }
  return true;
}

void TImportacaoItemLancamentoServico::SetOrdemNatOpSer() {
  const std::string wCod = Trim(FCODNATOPSERLay);
  if (wCod.empty() || wCod == "#" || !CarregaDAONatOPSerCidade()) return;
  TDAOFactory* N = FOKA_BASE_TNATOPSERMGR;
  const int wCidade = CidadeEmpresa(), wRef = ReferenciaLinha();
  int wOrdem = 0;
  // The versions of the code in the company's city, by reference: the last not later than the line's.
  if (N->SearchKeyPos("BDCODNATOPSER;BDCODCID;BDREFERENCIA", {Variant(wCod), Variant(wCidade)}))
    for (; !N->Eof() && Trim(N->FieldByName("BDCODNATOPSER"_dao).AsString()) == wCod &&
           TDAOFactory::CampoInteiro(N, "BDCODCID"_dao) == wCidade;
         N->Next())
      if (TDAOFactory::CampoInteiro(N, "BDREFERENCIA"_dao) <= wRef) wOrdem = TDAOFactory::CampoInteiro(N, "BDORDEMNATOPSER"_dao);
  if (wOrdem > 0)
    if (TField* f = GetDAOItem()->FindField("BDORDEMNATOPSER"_dao)) f->SetAsInteger(wOrdem);
}

void TImportacaoItemLancamentoServico::MensagensFolha() {
  TDAOFactory* H = GetDAOLancPadrao();
  if (!H || !H->FindField("BDCNPJ"_dao)) return;
  const std::string wCNPJ = H->FieldByName("BDCNPJ"_dao).AsString();
  const std::string wDoc = TString_KVT::GetTiraTodosSinais(wCNPJ);
  TSQLMGR* wTer = nullptr;
  struct TDevolve {
    TSQLMGR*& M;
    ~TDevolve() {
      if (M) devolveSQLMgr_Pool(M);
    }
  } wDevolve{wTer};
  // The participant is read only where its answer counts: a provider of an activity sent to the
  // payroll as self-employed, whose MEI notes are not accounted here alone.
  const bool wPrecisaTerceiro = FAutonomoRPA && (!FContabilizaYKPJMEI || FEnviaLancFolha);
  if (wDoc.size() != 11 && wPrecisaTerceiro) {
    // The document goes in as a typed value: the procedure compares digits, never runs a filter.
    wTer = getSQLMgr_do_Pool();
    TTextoSQL w("select * from SP_CONSULTA_TERCEIRO(NULL, ");
    w << ReferenciaLinha() << ", ";
    w.Literal(wDoc);
    w << ")";
    wTer->CommandText(w.Texto());
    wTer->First();
  }
  TTipoAutonomo wTipo = ttaNaoAutonomo;
  if (!TLancamentoItemServicoMGR::GetLancaServicoFolhaAutonomos(H, GetDAOItem(), wTipo, FAutonomoRPA, wTer,
                                                                 FContabilizaYK, FContabilizaYKPJMEI, FEnviaLancFolha))
    return;
  std::string wNome = H->FindField("BDNOMETER"_dao) ? Trim(H->FieldByName("BDNOMETER"_dao).AsString()) : std::string();
  if (wNome.empty()) wNome = "*NOMEPART(" + wCNPJ + ")";
  const std::string wInicio = "Nota fiscal \"" + Trim(H->FieldByName("BDNUMDOCINI"_dao).AsString()) + "\", participante " + wNome;
  const std::string wContabiliza = wInicio + " - PJ " + " integradas com o módulo Folha RPA e contabilizadas no Fiscal.";
  const std::string wNaoGera = wInicio + " - " + (wCNPJ.size() > 14 ? "PJ" : "PF") +
                               " integradas com o módulo Folha RPA não gera contabilização.";
  if (wTipo == ttaPF) {
    if (!FContabilizaYK) FInconsistencias->Add_Informativo(wNaoGera, true);
  } else if (wTipo == ttaMEI) {
    // A MEI's notes of an activity that accounts them here are accounted and sent; otherwise only sent.
    FInconsistencias->Add_Informativo(FContabilizaYKPJMEI ? wContabiliza : wNaoGera, true);
  }
}

void TImportacaoItemLancamentoServico::SetDadosFinaisImportacao(int prCodEmp, const std::string& prPastaLog) {
  if (GetDAOPlanoAcoesCCAuto() && prCodEmp > 0) GetDAOPlanoAcoesCCAuto()->SalvaLogConsulta(prPastaLog, prCodEmp, "SER");
}

}  // namespace escrita
