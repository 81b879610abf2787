// The steps that the entry and exit item writers take in the same way: the guard of entries that
// existed before the import, the integrated service natures, the SPED register manager of the
// header's model, the action and state plans on the line, the MG DAPI rows and the automatic
// cost-centre plan.

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC500DBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD500DBMGR.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoItemLancamentoEntSaiLados_ {
bool Em(int prValor, std::initializer_list<int> prLista) {
  return std::find(prLista.begin(), prLista.end(), prValor) != prLista.end();
}
}  // namespace uImportacaoItemLancamentoEntSaiLados_

bool TImportacaoItemLancamentoEntSai::CabecalhoJaExistente() {
  TLancamentoPadraoMGR* H = GetLancamentoPadraoMGR();
  return H && H->GetExisteLancamento() && !H->GetVerificaLancExistente();
}

int TImportacaoItemLancamentoEntSai::NaturezaServicoIntegrado(int prCodNat, bool prSaida) {
  const int wPrimeiro = prCodNat / 1000000;
  const bool wDoLado = prSaida ? (wPrimeiro >= 5 && wPrimeiro <= 7) : (wPrimeiro >= 1 && wPrimeiro <= 3);
  return wDoLado && prCodNat % 1000000 == 933000 ? prCodNat + 999 : prCodNat;
}

int TImportacaoItemLancamentoEntSai::ModeloCabecalho() {
  return LocalizaCabecalho() ? TDAOFactory::CampoInteiro(GetDAOLancPadrao(), "BDMODELO"_dao) : 0;
}

int TImportacaoItemLancamentoEntSai::CodTipoCabecalho() {
  return LocalizaCabecalho() ? TDAOFactory::CampoInteiro(GetDAOLancPadrao(), "BDCODTIPO"_dao) : 0;
}

bool TImportacaoItemLancamentoEntSai::EmpresaSimplesNacional() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  return E && TSimplesNacional_Util::IsOptanteSimplesNacional(E);
}

void TImportacaoItemLancamentoEntSai::ReducaoEmpresaLinha(const char* prColuna) {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!E || TSimplesNacional_Util::ImportarValoresICMSSN(E)) return;
  if (CampoTextoIgual(E, "BDIMPORTARVALORESICMSSN"_dao, "TRUE")) return;
  const int wNat = TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT"_dao);
  TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao();
  if (N && NaLinhaDoCodigo(N, "BDCODNAT"_dao, wNat) && N->FieldByName("BDUTILIZAREDBCICMSNAT"_dao).AsBoolean()) return;
  if (TField* f = E->FindField(prColuna)) Col("BDREDBCICMS"_dao).SetAsCurrency(f->AsCurrency());
}

TDAOFactory* TImportacaoItemLancamentoEntSai::DAOSpedDoModelo() {
  using namespace uImportacaoItemLancamentoEntSaiLados_;
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!E || TDAOFactory::CampoInteiro(E, "BDCODCONFICMSSPED"_dao) <= 0 || !LocalizaCabecalho()) return nullptr;
  const int m = ModeloCabecalho();
  const char* wClasse = nullptr;
  TDAOFactory* wProprio = nullptr;
  if (Em(m, {1, 4, 55, 65})) {
    wClasse = "TOKA_EMP_TC100MGR";
    wProprio = GetDAO_C100();
  } else if (Em(m, {6, 28, 29, 66})) {
    wClasse = "TOKA_EMP_TC500MGR";
    wProprio = GetDAO_C500();
  } else if (Em(m, {7, 8, 9, 10, 26, 27, 57, 63, 67})) {
    wClasse = "TOKA_EMP_TD100PADRAOMGR";
    wProprio = GetDAO_D100();
  } else if (Em(m, {21, 22})) {
    wClasse = "TOKA_EMP_TD500MGR";
    wProprio = GetDAO_D500();
  } else {
    return nullptr;
  }
  TDAOFactory* H = GetDAOLancPadrao();
  if (TDAOFactory* d = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(H, wClasse)) return d;
  if (!wProprio) return nullptr;
  H->AddAggregateDAO(wProprio);
  return TUtilImportacao_Padrao_Treeview::GetDAOAgregado(H, wClasse);
}

void TImportacaoItemLancamentoEntSai::AjustesEPlanosLinha(bool prTrocaGlobal, bool prVlrContabAjustado,
                                                          bool prAplicaPlano) {
  if (!EmpresaSimplesNacional()) SetRedBCICMSCadEmp();
  SetAjusteRetSP();
  if (prTrocaGlobal) {
    AplicaAcoesCFOP();
    AplicaAcoes();
  }
  if (!prVlrContabAjustado && !GetSomaVlrContabNegativo()) SetAjusteValorContabil();
  SetAjusteOutrosImpostoICMS();
  SetAjusteValoresICMS_SN();
  SetAjusteIsentasOutras();
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (E && CampoTextoIgual(E, "BDSIGLAUF"_dao, "SP")) SetAjusteIPINaBaseICMS();
  if (prTrocaGlobal || prAplicaPlano) AplicaAcoesCAT();
}

void TImportacaoItemLancamentoEntSai::AplicaPlanoCFOPLinha(int prTipoLan) {
  TOKA_BASE_TPLANOCFOPCONFMGR* P = GetDAOAcoesTrocaCFOP();
  if (!P || !FParametroTrocaCFOP) return;
  FParametroTrocaCFOP->iTIPOLAN = prTipoLan;
  P->AplicaAcoesItemLanc(GetDAOItem(), *FParametroTrocaCFOP);
}

void TImportacaoItemLancamentoEntSai::AplicaPlanosLinha(TTipoLancTroca prTipo, TDAOFactory* prSped,
                                                        TDAOFactory* prF500, const TDadosComplementares& prDados) {
  if (!FDAOAcoesTroca) return;
  TDAOFactory* H = LocalizaCabecalho() ? GetDAOLancPadrao() : nullptr;
  TDAOFactory* wRet = H ? TUtilImportacao_Padrao_Treeview::GetDAOAgregado(H, "TRetencaoPadraoDAOMGR") : nullptr;
  TDAOFactory* wDed = H ? TUtilImportacao_Padrao_Treeview::GetDAOAgregado(H, "TOKA_EMP_TMOVDEDPADRAOMGR") : nullptr;
  Currency wContab = GetVlrContabLay();
  FDAOAcoesTroca->AplicaAcoesItemLanc(
      GetDAOItem(), prSped, prTipo, [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); }, prDados,
      wContab, wRet, wDed, false, prF500);
  SetVlrContabLayInterno(wContab);
}

void TImportacaoItemLancamentoEntSai::AplicaPlanosEstaduais(TDAOFactory* prDifAliq, TDAOFactory* prAntecipacao) {
  if (!FDAOC195Lanc || !FParametroTrocaCATSP) return;
  int wChave = 0;
  for (TOKA_BASE_TPLANOACOESCATPadrao* P : {FDAOAcoesCAT, static_cast<TOKA_BASE_TPLANOACOESCATPadrao*>(FDAOAcoesAjuste)}) {
    if (!PlanoEstadualDaEmpresa(P)) continue;
    if (GetDAOObservacao()) P->SetDAOObservacao(GetDAOObservacao());
    if (P == FDAOAcoesCAT)
      P->AplicaAcoesMovProd(GetDAOItem(), FDAOC195Lanc, *FParametroTrocaCATSP, wChave, 0);
    else
      P->AplicaAcoesMovProd(GetDAOItem(), FDAOC195Lanc, *FParametroTrocaCATSP, wChave, 0, prDifAliq, prAntecipacao);
  }
}

void TImportacaoItemLancamentoEntSai::LancaDapiLinha(Currency prST060Sped, Currency prST060) {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!FImportaDapi || !E || !CampoTextoIgual(E, "BDSIGLAUF"_dao, "MG")) return;
  // Exempt and other: the document's accounting value less its ICMS base (those the source gave
  // as its originals, else the values given for this write).
  Currency wIsentas = Dado(FVlrContOriginal) ? FVlrContOriginal : Dado(GetVlrContabLay()) ? GetVlrContabLay() : Currency();
  const Currency wBase = Dado(FBaseImcsOriginal) ? FBaseImcsOriginal : FBaseICMSLay;
  if (wBase > Currency()) wIsentas -= wBase;
  if (CodTipoCabecalho() == 103) {
    // The operation value of a SPED analytic line already holds its ST and IPI: each has a row of
    // its own, so the exempt and other row keeps the rest and the rows of the line total its
    // accounting value less its ICMS base, as the rows of the same note's product lines do.
    const Currency wST = prST060Sped > Currency() ? prST060Sped : Currency();
    const Currency wIPI = FVlrOriginalIPI > Currency() ? FVlrOriginalIPI
                          : FOutrosImpLay > Currency() ? FOutrosImpLay
                                                       : Currency();
    SetDadosDapi(FCSTICMSLay, wIsentas - wST - wIPI, 0, FImportaDapi_NaoLancarRepetidos);
    SetDadosDapi("060", wST, 0, false);
    SetDadosDapi("090", wIPI, 0, false);
  } else {
    SetDadosDapi(FCSTICMSLay, wIsentas, 0, FImportaDapi_NaoLancarRepetidos);
    if (prST060 > Currency()) SetDadosDapi("060", prST060, 0, false);
    if (Moeda("BDVLRIPI"_dao) > Currency())
      SetDadosDapi("090", Moeda("BDVLRIPI"_dao), 0, false);
    else if (Moeda("BDOUTROSIMP"_dao) > Currency())
      SetDadosDapi("090", Moeda("BDOUTROSIMP"_dao), 0, false);
  }
}

void TImportacaoItemLancamentoEntSai::AplicaPlanoCCAutoLinha(const std::string& prMov) {
  if (!GetImportacaoMovCC()) return;
  // The importer that owns the writer is the owner of the call (an importer whose headers leave
  // memory before their items gives them from its staged headers); a header manager already emptied
  // is handed on for that.
  TDAOFactory* wCabecalho = GetDAOLancPadrao();
  const bool wVazio = wCabecalho && (!wCabecalho->Active() || wCabecalho->IsEmpty());
  TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(Owner(), prMov, false, GetDAOPlanoAcoesCCAuto(),
                                                     GetImportacaoMovCC(),
                                                     wVazio || LocalizaCabecalho() ? wCabecalho : nullptr, GetDAOItem());
}

void TImportacaoItemLancamentoEntSai::VerifAliq_IBS_CBS_IS(const std::vector<TCamposAliq_IBS_CBS_IS>& prLinhas) {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  if (!I) return;
  // Per item line (company, key, nature): the previous product line's values and the running base.
  std::map<std::tuple<int, int, int>, TCamposAliq_IBS_CBS_IS> wAnteriores;
  const Currency Z;
  // The product lines of one item line come one after another: the item line stays in edit while
  // they do and is posted once, when the next product line is of another item line or the lines
  // end (each post has the line's view and its rows' views rebuilt). Its values are those the last
  // of its product lines leaves, as when each posted.
  bool wEmEdicao = false;
  std::tuple<int, int, int, int> wLinhaEmEdicao;
  for (const TCamposAliq_IBS_CBS_IS& c : prLinhas) {
    const std::tuple<int, int, int, int> wLinha{c.FCodEmp, c.FChave, c.FOrdem, c.FCodNat};
    if (!wEmEdicao || wLinha != wLinhaEmEdicao) {
      if (wEmEdicao) I->Post();
      wEmEdicao = false;
      // The lines of an entry are those of its header. The lines of a note are of one header and,
      // line after line, mostly of the item line the previous one checked: the managers already on
      // those rows (their keys) are not searched again.
      if (TDAOFactory* H = GetDAOLancPadrao())
        if (!H->NaLinhaDaChave("BDCODEMP;BDCHAVE", {Variant(c.FCodEmp), Variant(c.FChave)})) continue;
      if (!I->NaLinhaDaChave("BDCODEMP;BDCHAVE;BDORDEM;BDCODNAT",
                             {Variant(c.FCodEmp), Variant(c.FChave), Variant(c.FOrdem), Variant(c.FCodNat)}))
        continue;
      I->Edit();
      wEmEdicao = true;
      wLinhaEmEdicao = wLinha;
    }
    TCamposAliq_IBS_CBS_IS& a = wAnteriores[{c.FCodEmp, c.FChave, c.FCodNat}];  // first time: zeros
    auto wZera = [&](const TColunaDAO& prCampo) {
      if (TField* f = I->FindField(prCampo)) f->SetAsCurrency(Z);
    };
    if (a.FAliqCBS > Z && a.FAliqCBS != c.FAliqCBS) wZera("BDCBS_ALIQ"_dao);
    if (a.FAliqIBSMun > Z && a.FAliqIBSMun != c.FAliqIBSMun) wZera("BDIBS_ALIQ_MUN"_dao);
    if (a.FAliqIBSUF > Z && a.FAliqIBSUF != c.FAliqIBSUF) wZera("BDIBS_ALIQ_UF"_dao);
    if ((a.FAliqIS > Z && a.FAliqIS != c.FAliqIS) || (a.FAliqIS_Espec > Z && a.FAliqIS_Espec != c.FAliqIS_Espec))
      wZera("BDIS_ALIQ"_dao);
    if ((a.FVlrBaseIS > Z || c.FVlrBaseIS > Z) && (a.FVlrBaseIS_Espec > Z || c.FVlrBaseIS_Espec > Z)) wZera("BDIS_BASE"_dao);
    if ((a.FAliqIS > Z || c.FAliqIS > Z) && (a.FAliqIS_Espec > Z || c.FAliqIS_Espec > Z)) wZera("BDIS_ALIQ"_dao);
    const Currency wBase = a.FIBS_CBS_BASE + c.FIBS_CBS_BASE;
    const Currency wNaoTributado = Moeda("BDVLRCONTAB"_dao) - wBase;
    for (const TColunaDAO* f : {&"BDCBS_NAOTRIBU"_dao, &"BDIBS_NAOTRIBU"_dao})
      if (TField* t = I->FindField(*f)) t->SetAsCurrency(wNaoTributado > Z ? wNaoTributado : Z);
    a = c;
    a.FIBS_CBS_BASE = wBase;
  }
  if (wEmEdicao) I->Post();
}

}  // namespace escrita
