// The goods item writer's tax adjustments, its several-ICMS-rates accumulator and break-down and its
// MG DAPI rows.

#include <algorithm>
#include <memory>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "simples/uImportacaoLancSimples.h"

namespace escrita {

namespace uImportacaoItemLancamentoEntSaiAjustes_ {

Currency R2(Currency v) { return RoundCurrency(v, 2); }

// Record numbers of the rows of prDao with company, key (and order, when prOrdem >= 0).
std::vector<int> Linhas(TDAOFactory* prDao, int prEmp, int prChave, int prOrdem = -1) {
  std::vector<int> w;
  for (prDao->First(); !prDao->Eof(); prDao->Next())
    if (TDAOFactory::CampoInteiro(prDao, "BDCODEMP") == prEmp && TDAOFactory::CampoInteiro(prDao, "BDCHAVE") == prChave &&
        (prOrdem < 0 || TDAOFactory::CampoInteiro(prDao, "BDORDEM") == prOrdem))
      w.push_back(prDao->GetRecNo());
  return w;
}

}  // namespace uImportacaoItemLancamentoEntSaiAjustes_

namespace EntSaiAj = uImportacaoItemLancamentoEntSaiAjustes_;

void TImportacaoItemLancamentoEntSai::SetAjusteIsentasOutras() {
  if (GetImpPadraoTXT_KVT()) return;
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  const int wEmp = TDAOFactory::CampoInteiro(I, "BDCODEMP"), wChave = TDAOFactory::CampoInteiro(I, "BDCHAVE"),
            wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM");
  const int wLanBC = LanBCICMSIseOut();
  const bool wSP = GetSiglaUFEmpresa() == "SP";
  const bool wCST60 = fFormataCST(GetOriginalCSTICMS()) == 60 && FTrataCST_060;
  const Currency wContab = Moeda("BDVLRCONTAB");
  if (EntSaiAj::R2(wContab) != EntSaiAj::R2(Moeda("BDBASEICMS")) + EntSaiAj::R2(Moeda("BDISENTASICMS")) + EntSaiAj::R2(Moeda("BDOUTRASICMS")) +
                         EntSaiAj::R2(Moeda("BDOUTROSIMP"))) {
    Currency wRetSP;
    if (TDAOFactory* R = I->GetDaoAgregado("TOKA_EMP_TMOVIMPRETSPPADRAODBMGR");
        R && R->Active() && R->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(wChave), Variant(wOrdem)}))
      wRetSP = TDAOFactory::CampoMoeda(R, "BDIMPSUBSTITUTO") + TDAOFactory::CampoMoeda(R, "BDIMPSUBSTITUIDO");
    Currency wFCP;
    if (TDAOFactory* P = I->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"); P && I->InheritsFrom("TLancamentoItemEntSaiMGR")) {
      const std::string wLinha = std::to_string(wEmp) + ";" + std::to_string(wChave) + ";" + std::to_string(wOrdem);
      auto [it, wNova] = FIdLinhasFCP.emplace(wLinha, static_cast<int>(FIdLinhasFCP.size()) + 1);
      (void)wNova;
      ++FIdProdutoFCP;
      wFCP = static_cast<TLancamentoItemEntSaiMGR*>(I)->GetTotalFCPST(wSP ? Currency() : GetVlrFCPRetLay(),
                                                                     FIdProdutoFCP, it->second);
      (void)P;
    }
    FLancarEm = DestinoDiferencaICMS();
    Currency wValor = wContab;
    const Currency wST = Moeda("BDVLRST") + getVlrSTRet();
    if (I->GetNaoSomarSTIsentasOutras(GetCodNatLay()) && wST > Currency() && !wCST60)
      wValor = wRetSP > Currency() ? wContab : wContab - wST;
    auto wIsentas = [&] {
      Col("BDISENTASICMS").SetAsCurrency(wValor - Moeda("BDBASEICMS") - wFCP - Moeda("BDOUTRASICMS") -
                                         Moeda("BDOUTROSIMP") - wRetSP);
      FLancarEmIsenOut = tiIsentas;
    };
    auto wOutras = [&] {
      Col("BDOUTRASICMS").SetAsCurrency(wValor - Moeda("BDBASEICMS") - wFCP - Moeda("BDISENTASICMS") -
                                        Moeda("BDOUTROSIMP") - wRetSP);
      FLancarEmIsenOut = tiOutras;
    };
    if (FLancarEm == 1)
      wIsentas();
    else if (FLancarEm == 2)
      wOutras();
    else if (FLancarEm == 0) {
      if (wLanBC != 0) {
        wOutras();
        FLancarEm = 1;
      } else
        wIsentas();
    }
    if (LocalizaCabecalho()) {
      const int wSit = TDAOFactory::CampoInteiro(GetDAOLancPadrao(), "BDCODSITNF");
      if (wSit == 6 || wSit == 7)
        for (const char* c : {"BDOUTRASICMS", "BDISENTASICMS"})
          if (Moeda(c) < Currency()) Col(c).SetAsCurrency(Currency());
    }
  } else {
    FLancarEm = DestinoDiferencaICMS();
    if (FLancarEm == 1)
      FLancarEmIsenOut = tiIsentas;
    else if (FLancarEm == 2)
      FLancarEmIsenOut = tiOutras;
    else if (FLancarEm == 0)
      FLancarEmIsenOut = wLanBC != 0 ? tiOutras : tiIsentas;
  }
  for (const char* c : {"BDISENTASICMS", "BDOUTRASICMS"})
    if (Moeda(c) < Currency()) Col(c).SetAsCurrency(Currency());
  Col("BDISENTASIPI").SetAsCurrency(Currency());
  Col("BDOUTRASIPI").SetAsCurrency(Currency());
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (E && TDAOFactory::CampoInteiro(E, "BDCODCONFIPI") > 0 &&
      EntSaiAj::R2(wContab) != EntSaiAj::R2(Moeda("BDBASEIPI") + Moeda("BDVLRIPI"))) {
    const Currency wParteST = wCST60 ? Currency() : Moeda("BDVLRST");
    const Currency wResto = wContab - (Moeda("BDVLRIPI") + Moeda("BDBASEIPI") + wParteST);
    int wDestIPI = FDAOAcoesTroca && FDAOAcoesTroca->GetLancarEmIPIAcao() > 0 ? FDAOAcoesTroca->GetLancarEmIPIAcao()
                                                                             : DestinoNatureza(GetCodNatLay());
    if (wResto > Currency()) {
      if (wDestIPI == 1)
        Col("BDISENTASIPI").SetAsCurrency(wResto);
      else if (wDestIPI == 0 || wDestIPI == 2)
        Col("BDOUTRASIPI").SetAsCurrency(wResto);
    }
  }
}

void TImportacaoItemLancamentoEntSai::SetAjusteIPINaBaseICMS() {
  if (!(GetVlrContabLay() > Currency() && FVlrOriginalIPI > Currency() && FAcoesInco)) return;
  TField* f = FAcoesInco->FindField(EhSaida() ? "BDSAIIPICOMPBASE" : "BDENTIPICOMPBASE");
  if (!f || UpperCase(Trim(f->AsString())) != "TRUE") return;
  const Currency wST = FVlrSTLay > Currency() ? FVlrSTLay : Currency();
  const Currency wResto = GetVlrContabLay() - ((FBaseICMSLay - Moeda("BDOUTROSIMP")) +
                                               (Moeda("BDOUTRASICMS") + Moeda("BDISENTASICMS")) + wST);
  if (wResto == FVlrOriginalIPI) Soma("BDOUTROSIMP", -FVlrOriginalIPI);
}

void TImportacaoItemLancamentoEntSai::SetAjusteOutrosImpostoICMS() {
  if (GetImpPadraoTXT_KVT() || !(FVlrOriginalIPI > Currency())) return;
  const std::string wUF = GetSiglaUFEmpresa();
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (wUF == "SP") {
    Soma("BDOUTROSIMP", FVlrOriginalIPI);
  } else if (wUF == "MG" && E && TDAOFactory::CampoInteiro(E, "BDCODENQFED") == 3 &&
             TDAOFactory::CampoInteiro(E, "BDCODCONFIPI") == 0) {
    Soma("BDOUTROSIMP", FVlrOriginalIPI);
    FOutrosImpLay = Moeda("BDOUTROSIMP");
  }
}

void TImportacaoItemLancamentoEntSai::SetAjusteValorContabil() {
  auto wAoValor = [&](Currency v) {
    Soma("BDVLRCONTAB", v);
    SetVlrContabLayInterno((Dado(GetVlrContabLay()) ? GetVlrContabLay() : Currency()) + v);
  };
  if (Dado(FVlrOriginalIPI) && GetCodTipoLay() != 111 && GetCodTipoLay() != 112) wAoValor(FVlrOriginalIPI);
  if (Dado(FVlrOriginalST)) wAoValor(FVlrOriginalST);
  if (!EhSaida() && GetBCSTSubstituidoLay() > Currency()) Soma("BDOUTRASICMS", GetBCSTSubstituidoLay());
}

void TImportacaoItemLancamentoEntSai::DestacaValoresST() {
  const int wNat = TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT");
  TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao();
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  FDestacaValoresST = (wNat > 0 && N && N->SearchKey("BDCODNAT", {Variant(wNat)}) &&
                       !N->FieldByName("BDSUBSTRIBNAT").AsBoolean()) ||
                      (E && !TSimplesNacional_Util::ImportarValoresICMSST(E));
  if (FDestacaValoresST)
    for (const char* c : {"BDBASEST", "BDALIQST", "BDVLRST"}) Col(c).SetAsCurrency(Currency());
}

void TImportacaoItemLancamentoEntSai::DestacaValoresIPI() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (E && TDAOFactory::CampoInteiro(E, "BDCODCONFIPI") != 0) return;
  for (const char* c : {"BDBASEIPI", "BDVLRIPI", "BDISENTASIPI", "BDOUTRASIPI"}) Col(c).SetAsCurrency(Currency());
}

void TImportacaoItemLancamentoEntSai::SetAjusteValoresICMS_SN() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!E || TSimplesNacional_Util::ImportarValoresICMSSN(E)) return;
  const int wNat = TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT");
  TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao();
  if (N && N->SearchKey("BDCODNAT", {Variant(wNat)}) && N->FieldByName("BDUTILIZAREDBCICMSNAT").AsBoolean())
    Col("BDREDBCICMS").SetAsCurrency(N->FieldByName("BDREDBCICMSNAT").AsCurrency());
  for (const char* c : {"BDBASEICMS", "BDALIQICMS", "BDVLRICMS"}) Col(c).SetAsCurrency(Currency());
}

void TImportacaoItemLancamentoEntSai::SetRedBCICMSCadEmp() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!E) return;
  const Currency cCem(100);
  const Currency wRedAtual = Moeda("BDREDBCICMS"), wBase = Moeda("BDBASEICMS");
  // A base reduced by 100 % holds nothing of the full base: it is taken as 0.
  Currency wCheia = wBase;
  if (wRedAtual > Currency()) wCheia = wRedAtual >= cCem ? Currency() : wBase / ((cCem - wRedAtual) / cCem);
  // The company's standard reductions are registry columns the company query does not carry.
  auto wReducao = [&](const char* prCampo) {
    if (E->FindField(prCampo)) return TDAOFactory::CampoMoeda(E, prCampo);
    const std::string wChave = std::to_string(GetCodEmpLay()) + "|" + prCampo;
    if (auto it = FReducoesEmpresa.find(wChave); it != FReducoesEmpresa.end()) return it->second;
    TTextoSQL w("select ");
    w.Identificador(prCampo);
    w << " from TEMPRESAS where BDCODEMP = " << GetCodEmpLay();
    const auto l = GetDAOItem()->Conexao().ConsultaSQL(w.Texto());
    const Currency r = l.empty() || l[0][0].IsNull() ? Currency() : l[0][0].AsCurrency();
    FReducoesEmpresa.emplace(wChave, r);
    return r;
  };
  const Currency wRedEnt = wReducao("BDREDBCICMSENT"), wRedSai = wReducao("BDREDBCICMSSAI");
  Currency wRed;
  if (!EhSaida() && wRedEnt > Currency())
    wRed = wRedEnt;
  else if (EhSaida() && wRedSai > Currency())
    wRed = wRedSai;
  else
    return;
  Col("BDREDBCICMS").SetAsCurrency(wRed);
  if (!(Moeda("BDBASEICMS") > Currency())) return;
  Col("BDBASEICMS").SetAsCurrency((cCem - wRed) / cCem * wCheia);
  if (Moeda("BDALIQICMS") > Currency()) Col("BDVLRICMS").SetAsCurrency(Moeda("BDALIQICMS") / cCem * Moeda("BDBASEICMS"));
}

void TImportacaoItemLancamentoEntSai::SetAjusteRetSP() {
  if (FZerarImpSP || !Dado(FVlrSTLay) || GetSiglaUFEmpresa() != "SP") return;
  TImportacaoMovImpRetSPPadrao* R = GetImportacaoImpRetSP();
  if (!R) return;
  TDAOFactory* E = Empresa();
  const int wNat = TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT");
  const std::string wTexto = std::to_string(wNat);
  R->InicializaVariaveis();
  R->SetCodEmpLay(GetCodEmpLay());
  R->SetChaveLay(GetChaveLay());
  R->SetOrdemLay(GetOrdemLancamento());
  R->SetCodNatLay(wNat);
  const Currency wValor = FVlrSTLay + GetVlrFCPRetLay();
  if (wTexto.find("1403") == std::string::npos && wTexto.find("2403") == std::string::npos &&
      TDAOFactory::CampoInteiro(E, "BDSUBSTRIB") != 2)
    R->SetImpSubstitutoLay(wValor);
  else
    R->SetImpSubstituidoLay(wValor);
  R->SetRegistro();
}

void TImportacaoItemLancamentoEntSai::SetSimplesNacional() {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TOKA_EMP_TMOVPADRAOSNMGR* S = I ? I->GetSimplesNacional() : nullptr;
  if (!S || !LocalizaCabecalho()) return;
  TDAOFactory* H = GetDAOLancPadrao();
  const auto& wCanceladas = TVerificaoNotasCanceladas::GetCodCanceladas();
  if (std::find(wCanceladas.begin(), wCanceladas.end(), TDAOFactory::CampoInteiro(H, "BDCODSITNF")) !=
      wCanceladas.end())
    return;
  if (!FImportacaoSN) FImportacaoSN = std::make_unique<TImportacaoLancSimples>();
  TImportacaoLancSimples& W = *FImportacaoSN;
  W.SetDAOLancSimplesNacional(S);
  W.SetDadosLinha(I, H->CampoData("BDDATAEMISSAO"));
  W.SetRegistro(true, false);
}

// ---- several ICMS rates -------------------------------------------------------------------------

int TImportacaoItemLancamentoEntSai::LocalizaAcumulador(Currency prAliq) {
  TVarAliqICMSMGR* A = FDAOVarAliqICMSAux;
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  const int wEmp = TDAOFactory::CampoInteiro(I, "BDCODEMP"), wChave = TDAOFactory::CampoInteiro(I, "BDCHAVE"),
            wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM");
  const std::string wChaveAcum = std::to_string(wEmp) + ";" + std::to_string(wChave) + ";" + std::to_string(wOrdem) +
                                 ";" + prAliq.ToFixed(4);
  // The lines of a document come together: once another document's begin, the accumulations of the
  // one before are never met again, and only the document at hand is held (a run no longer keeps
  // one row per line of the whole file).
  if (wEmp != FEmpVarAliqICMSAux || wChave != FChaveVarAliqICMSAux) {
    if (A->RecordCount() > 0) A->EmptyDataSetDao();
    FDAOVarAliqICMSAuxCache.clear();
    FEmpVarAliqICMSAux = wEmp;
    FChaveVarAliqICMSAux = wChave;
  }
  auto it = FDAOVarAliqICMSAuxCache.find(wChaveAcum);
  if (it == FDAOVarAliqICMSAuxCache.end()) {
    const int wSeq = A->RecordCount() + 1;
    A->Append();
    A->FieldByName("BDCODEMP").SetAsInteger(wEmp);
    A->FieldByName("BDCHAVE").SetAsInteger(wChave);
    A->FieldByName("BDORDEM").SetAsInteger(wOrdem);
    A->FieldByName("BDORDEMICMS").SetAsInteger(wSeq);
    for (const char* c : {"BDBASEICMS", "BDREDBCICMS", "BDBASEREDICMS", "BDVLRICMS", "BDISENTASICMS", "BDOUTRASICMS"})
      A->FieldByName(c).SetAsCurrency(Currency());
    A->FieldByName("BDALIQICMS").SetAsCurrency(prAliq);
    return 0;
  }
  A->SetRecNo(it->second);
  if (!(TDAOFactory::CampoInteiro(A, "BDCODEMP") == wEmp && TDAOFactory::CampoInteiro(A, "BDCHAVE") == wChave &&
        TDAOFactory::CampoInteiro(A, "BDORDEM") == wOrdem && A->FieldByName("BDALIQICMS").AsCurrency() == prAliq))
    A->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDALIQICMS", {Variant(wEmp), Variant(wChave), Variant(wOrdem), Variant(prAliq)});
  A->Edit();
  return it->second;
}

void TImportacaoItemLancamentoEntSai::SetVarAliquotaICMSAux() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (E && !TSimplesNacional_Util::ImportarValoresICMSSN(E)) return;
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  Currency wAliq = FAliqICMSLay, wBase = FBaseICMSLay, wValor = GetVlrICMSLay();
  if (GetTrocaGlobal() && FDAOAcoesTroca) {
    if (FDAOAcoesTroca->AplicouAcaoAliqICMS()) wAliq = Moeda("BDALIQICMS");
    if (FDAOAcoesTroca->AplicouAcaoBaseICMS()) wBase = Moeda("BDBASEICMS");
    if (FDAOAcoesTroca->AplicouAcaoValorICMS()) wValor = Moeda("BDVLRICMS");
  }
  const Currency cUnset(-1);
  if (wAliq == cUnset && wBase == cUnset && wValor == cUnset) return;
  TVarAliqICMSMGR* A = FDAOVarAliqICMSAux;
  const Currency wAliqChave = Dado(wAliq) ? wAliq : Currency();
  LocalizaAcumulador(wAliqChave);
  auto wSoma = [&](const char* c, Currency v) {
    TField& f = A->FieldByName(c);
    f.SetAsCurrency(f.AsCurrency() + v);
  };
  if (Dado(wAliq)) A->FieldByName("BDALIQICMS").SetAsCurrency(wAliq);
  if (Dado(wBase)) wSoma("BDBASEICMS", wBase);
  if (Dado(wValor) || GetSomaVlrContabNegativo()) wSoma("BDVLRICMS", wValor);
  const Currency wRed = Moeda("BDREDBCICMS");
  if (GetBCICMSREDLay() > Currency())
    wSoma("BDBASEREDICMS", GetBCICMSREDLay());
  else if (GetTrocaGlobal() && wRed > Currency()) {
    // The line holds a reduction percentage: the reduced base is the base less that share.
    const Currency cCem(100);
    if (Dado(wBase)) wSoma("BDBASEREDICMS", wRed >= cCem ? Currency() : wBase * (cCem - wRed) / cCem);
  } else if (Dado(wBase))
    wSoma("BDBASEREDICMS", wBase);
  if (Dado(wBase)) {
    int wDest = DestinoNatureza(TDAOFactory::CampoInteiro(I, "BDCODNAT"));
    if (wDest == 0) wDest = LanBCICMSIseOut() != 0 ? 2 : 1;
    const Currency wFora = (Dado(GetVlrContabLay()) ? GetVlrContabLay() : Currency()) - wBase;
    if (wDest == 1) wSoma("BDISENTASICMS", wFora);
    if (wDest == 2) wSoma("BDOUTRASICMS", wFora);
  }
  A->Post();
  const std::string wChaveAcum = std::to_string(TDAOFactory::CampoInteiro(A, "BDCODEMP")) + ";" +
                                 std::to_string(TDAOFactory::CampoInteiro(A, "BDCHAVE")) + ";" +
                                 std::to_string(TDAOFactory::CampoInteiro(A, "BDORDEM")) + ";" + wAliqChave.ToFixed(4);
  FDAOVarAliqICMSAuxCache[wChaveAcum] = A->GetRecNo();
}

void TImportacaoItemLancamentoEntSai::SetVarAliquotaICMS() {
  TVarAliqICMSMGR* A = FDAOVarAliqICMSAux;
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* V = I ? I->GetDaoAgregado("TVarAliqICMSMGR") : nullptr;
  TDAOFactory* H = GetDAOLancPadrao();
  if (A->IsEmpty() || !V || !H || H->IsEmpty()) return;
  const int wEmp = TDAOFactory::CampoInteiro(H, "BDCODEMP"), wChave = TDAOFactory::CampoInteiro(H, "BDCHAVE");
  const Currency cCem(100);
  for (int wLinha : EntSaiAj::Linhas(I, wEmp, wChave)) {
    I->SetRecNo(wLinha);
    const int wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM");
    const std::vector<int> wAcum = EntSaiAj::Linhas(A, wEmp, wChave, wOrdem);
    bool wTemZero = false, wTemPositiva = false;
    for (int r : wAcum) {
      A->SetRecNo(r);
      (A->FieldByName("BDALIQICMS").AsCurrency() > Currency() ? wTemPositiva : wTemZero) = true;
    }
    int wQtd = 0;
    Currency wAliqUnica;
    for (int r : wAcum) {
      A->SetRecNo(r);
      if ((wTemZero && wTemPositiva) ||
          (A->FieldByName("BDALIQICMS").AsCurrency() > Currency() && A->FieldByName("BDBASEICMS").AsCurrency() > Currency())) {
        ++wQtd;
        wAliqUnica = A->FieldByName("BDALIQICMS").AsCurrency();
      }
    }
    const std::vector<int> wFilhos = EntSaiAj::Linhas(V, wEmp, wChave, wOrdem);
    if (!wFilhos.empty()) {
      // Rows that came with the document are kept by a line without rate only.
      if (Moeda("BDALIQICMS") > Currency())
        for (auto r = wFilhos.rbegin(); r != wFilhos.rend(); ++r) {
          V->SetRecNo(*r);
          V->Delete();
        }
      continue;
    }
    if (wQtd == 0) {
      I->Edit();
      Col("BDALIQICMS").SetAsCurrency(Currency());
      I->Post();
      continue;
    }
    if (wQtd == 1) {
      if (Moeda("BDALIQICMS") == Currency()) {
        I->Edit();
        Col("BDALIQICMS").SetAsCurrency(wAliqUnica);
        I->Post();
      }
      continue;
    }
    const Currency wIsentasLinha = Moeda("BDISENTASICMS"), wOutrasLinha = Moeda("BDOUTRASICMS");
    Currency wTotalICMS;
    int wOrdemICMS = 0;
    auto wNovoFilho = [&] {
      V->Append();
      if (V->GetHugeFileForTpIntegracao() && V->GetSessaoImp() > 0)
        if (TField* f = V->FindField("BDSESSAO")) f->SetAsInteger(V->GetSessaoImp());
      V->FieldByName("BDCODEMP").SetAsInteger(wEmp);
      V->FieldByName("BDCHAVE").SetAsInteger(wChave);
      V->FieldByName("BDORDEM").SetAsInteger(wOrdem);
    };
    for (int r : wAcum) {
      A->SetRecNo(r);
      if (!(A->FieldByName("BDALIQICMS").AsCurrency() > Currency())) continue;
      ++wOrdemICMS;
      wNovoFilho();
      for (const char* c : {"BDBASEICMS", "BDREDBCICMS", "BDBASEREDICMS", "BDALIQICMS", "BDVLRICMS"})
        V->FieldByName(c).SetAsCurrency(A->FieldByName(c).AsCurrency());
      V->FieldByName("BDORDEMICMS").SetAsInteger(wOrdemICMS);
      const Currency wBaseRed = A->FieldByName("BDBASEREDICMS").AsCurrency();
      const Currency wDif = EntSaiAj::R2(A->FieldByName("BDBASEICMS").AsCurrency() - wBaseRed);
      if (wBaseRed > Currency() && wDif > Currency()) {
        int wDest = FDAOAcoesTroca && FDAOAcoesTroca->GetLancarEmICMSAcao() > 0 ? FDAOAcoesTroca->GetLancarEmICMSAcao()
                                                                               : DestinoNatureza(GetCodNatLay());
        if (wDest == 0) wDest = LanBCICMSIseOut() != 0 ? 2 : 1;
        V->FieldByName(wDest == 1 ? "BDISENTASICMS" : "BDOUTRASICMS").SetAsCurrency(wDif);
      }
      if (Moeda("BDISENTASICMS") > Currency() || Moeda("BDOUTRASICMS") > Currency()) {
        int wDest = DestinoNatureza(TDAOFactory::CampoInteiro(I, "BDCODNAT"));
        if (wDest == 0) wDest = LanBCICMSIseOut() != 0 ? 2 : 1;
        if (wDest == 1 || wDest == 2) {
          const char* c = wDest == 1 ? "BDISENTASICMS" : "BDOUTRASICMS";
          const Currency wParte = A->FieldByName(c).AsCurrency();
          I->Edit();
          V->FieldByName(c).SetAsCurrency(wParte);
          Col(c).SetAsCurrency(Moeda(c) - wParte);
          V->FieldByName("BDBASEICMS").SetAsCurrency(wParte + V->FieldByName("BDBASEREDICMS").AsCurrency());
          I->Post();
        }
      }
      V->Post();
      wTotalICMS += V->FieldByName("BDVLRICMS").AsCurrency();
    }
    // What the rates do not take of the line's exempt and other amounts: a row of rate 0 reduced by 100.
    const Currency wIsentasResto = Moeda("BDISENTASICMS"), wOutrasResto = Moeda("BDOUTRASICMS");
    if (wIsentasResto > Currency() || wOutrasResto > Currency()) {
      const int wProxima = static_cast<int>(EntSaiAj::Linhas(V, wEmp, wChave, wOrdem).size()) + 1;
      wNovoFilho();
      V->FieldByName("BDORDEMICMS").SetAsInteger(wProxima);
      V->FieldByName("BDREDBCICMS").SetAsCurrency(cCem);
      V->FieldByName("BDALIQICMS").SetAsCurrency(Currency());
      V->FieldByName("BDBASEICMS").SetAsCurrency(Currency());
      if (wIsentasResto > Currency()) {
        V->FieldByName("BDBASEICMS").SetAsCurrency(wIsentasResto);
        V->FieldByName("BDISENTASICMS").SetAsCurrency(wIsentasResto);
      }
      if (wOutrasResto > Currency()) {
        V->FieldByName("BDBASEICMS").SetAsCurrency(V->FieldByName("BDBASEICMS").AsCurrency() + wOutrasResto);
        V->FieldByName("BDOUTRASICMS").SetAsCurrency(wOutrasResto);
      }
      V->Post();
    }
    I->SetRecNo(wLinha);
    I->Edit();
    Col("BDALIQICMS").SetAsCurrency(Currency());
    if (wTotalICMS > Currency()) Col("BDVLRICMS").SetAsCurrency(wTotalICMS);
    Col("BDISENTASICMS").SetAsCurrency(wIsentasLinha);
    Col("BDOUTRASICMS").SetAsCurrency(wOutrasLinha);
    I->Post();
  }
}

// ---- MG DAPI rows -------------------------------------------------------------------------------

bool TImportacaoItemLancamentoEntSai::DapiDaEmpresa() {
  // The writer serves every company of the run: its DAPI rows are for those of Minas Gerais only.
  return FImportaDapi && GetSiglaUFEmpresa() == "MG";
}

void TImportacaoItemLancamentoEntSai::SetDadosDapi(const std::string& prCST, Currency prValor, int prOrdemLay,
                                                   bool prNaoLancaRepetidos) {
  TImportacaoIsentasOutrasDapiPadrao* D = GetImportacaoIsentasOutrasDapi();
  if (!(prValor > Currency()) || !D || !DapiDaEmpresa()) return;
  D->InicializaVariaveis();
  D->SetCodEmpLay(GetCodEmpLay());
  D->SetChaveLay(GetChaveLay());
  D->SetOrdemLay(prOrdemLay != 0 ? prOrdemLay : GetOrdemLancamento());
  D->SetVALORLay(prValor);
  D->SetCSTLay(prCST);
  D->SetISEOUTLay(FLancarEmIsenOut == tiIsentas ? 0 : FLancarEmIsenOut == tiOutras ? 1 : LanBCICMSIseOut());
  if (prNaoLancaRepetidos) {
    D->AjustaTIPOISEOUTLay();
    if (D->ExisteRegistro()) return;
  }
  D->SetRegistro();
}

void TImportacaoItemLancamentoEntSai::SetDadosDapiDiferencaValor() {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* H = GetDAOLancPadrao();
  if (!GetImportacaoIsentasOutrasDapi() || !DapiDaEmpresa() || !I || !H || H->IsEmpty()) return;
  const int wEmp = TDAOFactory::CampoInteiro(H, "BDCODEMP"), wChave = TDAOFactory::CampoInteiro(H, "BDCHAVE");
  // Each line of the entry is reconciled with its own rows.
  for (int wLinha : EntSaiAj::Linhas(I, wEmp, wChave)) {
    I->SetRecNo(wLinha);
    ReconciliaDapiLinha();
  }
}

void TImportacaoItemLancamentoEntSai::ReconciliaDapiLinha() {
  TImportacaoIsentasOutrasDapiPadrao* D = GetImportacaoIsentasOutrasDapi();
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  const int wEmp = TDAOFactory::CampoInteiro(I, "BDCODEMP"), wChave = TDAOFactory::CampoInteiro(I, "BDCHAVE"),
            wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM");
  const Currency wContab = Moeda("BDVLRCONTAB"), wOutras = Moeda("BDOUTRASICMS"), wIsentas = Moeda("BDISENTASICMS"),
                 wIPI = Moeda("BDVLRIPI"), wST = Moeda("BDVLRST"), wBase = Moeda("BDBASEICMS"),
                 wOutrosImp = Moeda("BDOUTROSIMP");
  D->InicializaVariaveis();
  D->SetCodEmpLay(wEmp);
  D->SetChaveLay(wChave);
  D->SetOrdemLay(wOrdem);
  const Currency wSoma = D->GetSomaDapi();
  if (!(wContab > Currency()) || wContab == wBase + wOutras + wIsentas + wIPI + wST) return;
  if (wSoma == wIsentas + wOutras) return;
  D->SetLimpaDadosDapiChaveAtual();
  auto wEscreve = [&](const char* prCST, Currency prValor) {
    if (!(prValor > Currency())) return;
    D->InicializaVariaveis();
    D->SetCodEmpLay(wEmp);
    D->SetChaveLay(wChave);
    D->SetOrdemLay(wOrdem);
    D->SetVALORLay(prValor);
    D->SetCSTLay(prCST);
    D->SetISEOUTLay(FLancarEmIsenOut == tiIsentas ? 0 : FLancarEmIsenOut == tiOutras ? 1 : LanBCICMSIseOut());
    D->SetRegistro();
  };
  wEscreve("090", wIPI > Currency() ? wIPI : wOutrosImp);
  wEscreve("060", wST);
  wEscreve("090", (wIsentas + wOutras) - (wST + wIPI));
}

}  // namespace escrita
