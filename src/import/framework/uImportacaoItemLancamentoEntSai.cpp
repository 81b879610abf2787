/*
 * Adds the tax detail of one imported record to the item line of an entry or exit: ICMS, ST, IPI,
 * retained amounts, CBS/IBS/IS and the document data repeated on the line. InicializaVariaveis
 * clears the record to "not given" marks, the setters fill it, and SetRegistro lets the base class
 * write its part before adding the rest, so several records falling on one line sum their amounts.
 * CarregaPlanos keeps the company's conversion, state and adjustment plans loaded, and the
 * AplicaAcoes methods build from the current line and header the filters used to match their
 * actions. Managers and code lookups live as long as the writer and are shared by its companies,
 * which is why ownership flags and loaded plan codes are kept beside them.
 */
#include "import/framework/uImportacaoItemLancamentoEntSai.h"

#include <algorithm>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "core/uUtil_YK.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "entries/taxes/uOKA_EMP_TMOVQ48PADRAO.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "simples/uImportacaoLancSimples.h"

namespace escrita {

// ---- TListaTrocas -------------------------------------------------------------------------------

void TListaTrocas::SetEfetuouTroca(int prCodEmp, int prChave, bool prTrocou) {
  // Just the last pair reported is remembered: the earlier one is dropped first, so a call with
  // prTrocou false leaves the list empty and GetEfetuouTroca answers false for any line.
  FLista.clear();
  FEmpresa = FChave = 0;
  if (!prTrocou) return;
  FEmpresa = prCodEmp;
  FChave = prChave;
  FLista.push_back(std::to_string(prCodEmp) + ";" + std::to_string(prChave));
}

bool TListaTrocas::GetEfetuouTroca(int prCodEmp, int prChave) const {
  return !FLista.empty() && FEmpresa == prCodEmp && FChave == prChave;
}

// ---- construction -------------------------------------------------------------------------------

TImportacaoItemLancamentoEntSai::TImportacaoItemLancamentoEntSai(TComponent* prOwner)
    : TImportacaoItemLancamentoPadrao(prOwner) {
  // The helpers made here take this writer as owner, so component ownership releases them and the
  // destructor has nothing to delete by hand.
  FListaTrocas = new TListaTrocas(this);
  FDAOVarAliqICMSAux = TVarAliqICMSMGR::CreateMgr(this, false, true, false, false, ttmEnt);
  // FIRST 0 makes the query return no rows: the manager opens with the columns of the table and
  // none of its data.
  FDAOVarAliqICMSAux->CommandText(
      "SELECT FIRST 0 BDCODEMP, BDCHAVE, BDORDEM, BDORDEMICMS, BDBASEICMS, BDREDBCICMS, BDBASEREDICMS, BDALIQICMS, "
      "BDVLRICMS, BDISENTASICMS, BDOUTRASICMS, BDCODCSTICMS FROM OKA_EMP_TMOVENTVARALIQ");
  FDAOOKA_BASE_TTABCSTICMS = TOKA_BASE_TTABCSTICMSMGR::CreateMgr(this, false);
  FDAOOKA_BASE_TTABCSTICMS->CommandText("select T.BDCODCSTICMS, T.BDCSTICMS from OKA_BASE_TTABCSTICMS T");
  FTABMODELOLANSql = TOKA_BASE_TTABMODELOLANMGR::CreateMgr(this, false, true);
}

TImportacaoItemLancamentoEntSai::~TImportacaoItemLancamentoEntSai() = default;

void TImportacaoItemLancamentoEntSai::SetDAO_C100(std::unique_ptr<TOKA_EMP_TC100MGR> prDAO) {
  // The manager is taken off its component owner before the unique_ptr keeps it; left on both
  // sides it would be deleted twice.
  if (prDAO && prDAO->Owner()) prDAO->Owner()->RemoveComponent(prDAO.get());
  FDAO_C100 = std::move(prDAO);
}

void TImportacaoItemLancamentoEntSai::SetCSTICMSLay(const std::string& v) {
  std::string w = v;
  // A tax situation is kept with three digits, so "10" becomes "010" and matches the table's codes
  // in CodigoCSTICMS. The mark "#" (not given) must stay unpadded, since later tests compare with
  // it exactly.
  if (Trim(w) != "#" && w.size() < 3) w = std::string(3 - w.size(), '0') + w;
  FCSTICMSLay = FOriginalCSTICMS = w;
}

// Amounts get -1, texts "#" and the date -1.0 to mean "not given", which keeps a true zero
// distinguishable. The BICMSCONC, ALIQICMSCONC and VLRICMSCONC values and the two IBS rates are
// left out on purpose of this list: they belong to the document and are cleared by
// InicializaDocumento.
void TImportacaoItemLancamentoEntSai::InicializaVariaveis() {
  TImportacaoItemLancamentoPadrao::InicializaVariaveis();
  FAliqICMSLay = FAliqSTLay = FBaseICMSLay = FBaseIPILay = FBaseSTLay = Currency(-1);
  FIsentasICMSLay = FIsentasIPILay = FOutrasICMSLay = FOutrasIPILay = Currency(-1);
  FVlrIPILay = FVlrSTLay = FImpExcluidasLay = FOutrosImpLay = Currency(-1);
  FImpSubstitutoLay = FImpSubstituidoLay = Currency(-1);
  FDataEmissaoLay = TDateTime(-1.0);
  FNumDocIniLay = FNumDocFimLay = -1;
  FSerieLay = FEspecieLay = FModeloLay = FCNPJLay = FCSTICMSLay = FOriginalCSTICMS = "#";
  FFCPRETIDO = FVLRMONOST = FVLRMONOCONTAB = Currency(-1);
  // These start at zero instead of -1: the bases and values are added to their columns, where a
  // zero changes nothing.
  FIBSBase = FIBSValor = FCBSBase = FCBSAliq = FCBSValor = FISBase = FISALiq = FISValor = Currency();
  FVlrOriginalIPI = FVlrOriginalST = FVlrContOriginal = FBaseImcsOriginal = Currency(-1);
  FZerarImpSP = false;
  // No bit set means that the new record has supplied none of the once-per-document values yet.
  FDadosDoRegistro = 0;
  SetVlrFCPLay(Currency(-1));
}

void TImportacaoItemLancamentoEntSai::InicializaDocumento() {
  TImportacaoItemLancamentoPadrao::InicializaDocumento();
  // Values a source gives once per document: another document starts without them.
  int i = 0;
  // Bit i of FDadosDoRegistro protects the i-th value of this list, so the order here must agree
  // with the bits. With a mask of 8 (bit 3) FIBSAliq_Mun survives and the other four go back to
  // zero.
  for (Currency* v : {&FBICMSCONCLay, &FALIQICMSCONCLay, &FVLRICMSCONCLay, &FIBSAliq_Mun, &FIBSAliq_UF})
    if (!(FDadosDoRegistro & (1 << i++))) *v = Currency();
}

bool TImportacaoItemLancamentoEntSai::EhSaida() const {
  return ItemDeSaida();
}

TField& TImportacaoItemLancamentoEntSai::Col(const char* prCampo) { return GetDAOItem()->FieldByName(prCampo); }

// A column missing from the item's manager reads as zero, so a comparison or sum can be made on
// optional columns. Soma is stricter: it goes through Col, which returns a reference and needs the
// column to exist.
Currency TImportacaoItemLancamentoEntSai::Moeda(const char* prCampo) {
  TField* f = GetDAOItem()->FindField(prCampo);
  return f ? f->AsCurrency() : Currency();
}

void TImportacaoItemLancamentoEntSai::Soma(const char* prCampo, Currency prValor) {
  TField& f = Col(prCampo);
  f.SetAsCurrency(f.AsCurrency() + prValor);
}

TField& TImportacaoItemLancamentoEntSai::Col(const TColunaDAO& prCampo) { return GetDAOItem()->FieldByName(prCampo); }

Currency TImportacaoItemLancamentoEntSai::Moeda(const TColunaDAO& prCampo) {
  TField* f = GetDAOItem()->FindField(prCampo);
  return f ? f->AsCurrency() : Currency();
}

void TImportacaoItemLancamentoEntSai::Soma(const TColunaDAO& prCampo, Currency prValor) {
  TField& f = Col(prCampo);
  f.SetAsCurrency(f.AsCurrency() + prValor);
}

int TImportacaoItemLancamentoEntSai::DestinoNatureza(int prCodNat) {
  return GetDAOItem() ? GetDAOItem()->GetLancarIsentasOutrasNat(prCodNat) : 0;
}

int TImportacaoItemLancamentoEntSai::LanBCICMSIseOut() {
  // The company is looked up when a company code is set; without one the answer is 0, as for an
  // option left off.
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  return E ? TDAOFactory::CampoInteiro(E, "BDLANBCICMSISEOUT"_dao) : 0;
}

int TImportacaoItemLancamentoEntSai::DestinoDiferencaICMS() {
  // A conversion action with a positive destination wins over the destination configured for the
  // record's nature.
  if (FDAOAcoesTroca && FDAOAcoesTroca->GetLancarEmICMSAcao() > 0) return FDAOAcoesTroca->GetLancarEmICMSAcao();
  return DestinoNatureza(GetCodNatLay());
}

Currency TImportacaoItemLancamentoEntSai::GetDescontoNota(Currency prDesconto, Currency prValorNota,
                                                          Currency prVlrContabItem) {
  // A note without value has no share to take: the item keeps its value.
  if (prValorNota == Currency()) return prVlrContabItem;
  // The item bears its proportional share of the note's discount. With an item of 200.00, a
  // discount of 10.00 and a note of 1000.00, the share is 2.00 and the result 198.00, rounded to
  // cents.
  return RoundCurrency(prVlrContabItem - prVlrContabItem * prDesconto / prValorNota, 2);
}

int TImportacaoItemLancamentoEntSai::fFormataCST(const std::string& prCST) {
  // The first digit of a three-digit situation is dropped: "060" gives 60, as "60" does. Text that
  // is not a number gives 0.
  std::string w = Trim(prCST);
  if (w.size() == 3) w = w.substr(1);
  return StrToIntDef(w, 0);
}

// ---- plans --------------------------------------------------------------------------------------

void TImportacaoItemLancamentoEntSai::CarregaPlanos(bool prTrocaGlobal, bool prAplicaPlano) {
  // Must run with the record's company already set, since each plan code is read from its row. It
  // can be called again for every company of a run: managers are reused and plans reloaded when
  // their code changes.
  TDAOFactory* E = Empresa();
  if (!FDAOAcoesTroca) {
    // This manager is created under the writer's own owner, while the other plan managers created
    // below belong to the writer itself.
    FDAOAcoesTroca = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(Owner(), false, false);
    FDAOAcoesTroca->SetConexao(&GetDAOItem()->Conexao());
  }
  // Unlike the plans below, these actions are set again at each call with a global exchange,
  // because they depend on both the company and the reference.
  if (prTrocaGlobal) FDAOAcoesTroca->SetDAOAcoesExistentes(GetCodEmpLay(), GetRefMicro(), 0, nullptr, tltAmbos, 0);
  // The CFOP conversion plan of the record's company: loaded once per writer and plan; a company
  // without a plan converts nothing, whatever another company of the run loaded.
  const int wPlaCFOP = TDAOFactory::CampoInteiro(E, "BDCODPLACFOP"_dao);
  FPlanoCFOPDaEmpresa = wPlaCFOP > 0;
  if (prTrocaGlobal && wPlaCFOP > 0) {
    if (!FDAOAcoesTrocaCFOP) {
      FDAOAcoesTrocaCFOP = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(this, false, false);
      FDAOAcoesTrocaCFOP->SetConexao(&GetDAOItem()->Conexao());
    }
    // The loaded code is compared, not just the presence of actions: moving from a company with
    // plan 3 to one with plan 5 must replace the actions, while two companies sharing plan 3 load
    // it once.
    if (!FDAOAcoesTrocaCFOP->DAOAcoesExistentes() || FCodPlaCFOPCarregado != wPlaCFOP) {
      FDAOAcoesTrocaCFOP->SetDAOAcoesExistentes(wPlaCFOP, GetCodEmpLay(), std::string(ClassName()));
      FCodPlaCFOPCarregado = wPlaCFOP;
    }
  }
  // The state plan of the company's state and the adjustment plan: created once per kind, each
  // plan loaded once. Pernambuco's C177 plans apply to product lines, not to item lines.
  auto wUF = [&](std::string_view prSigla) { return CampoTextoIgual(E, "BDSIGLAUF"_dao, prSigla); };
  // The plan kept is of the class it was made as (the two state plans are of sibling classes).
  auto wTroca = [&](const char* prClasse) {
    // Answers whether the caller has to create the manager. When the class changes, the old one is
    // deleted and the loaded code goes back to -1; otherwise plan 3 of SC would pass for plan 3 of
    // SP and the new manager would stay without actions.
    if (FDAOAcoesCAT && std::string_view(FClasseAcoesCAT) != prClasse) {
      delete FDAOAcoesCAT;
      FDAOAcoesCAT = nullptr;
      FCodPlaCATCarregado = -1;
    }
    FClasseAcoesCAT = prClasse;
    return FDAOAcoesCAT == nullptr;
  };
  FCodPlaCAT = 0;
  if (wUF("SC")) {
    if (wTroca("TOKA_BASE_TPLANOACOESSEFSCMGR")) FDAOAcoesCAT = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(this, false);
    FCodPlaCAT = TDAOFactory::CampoInteiro(E, "BDCODPLASEFSC"_dao);
  } else if (wUF("SP")) {
    if (wTroca("TOKA_BASE_TPLANOACOESCATSPMGR")) FDAOAcoesCAT = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(this, false);
    FCodPlaCAT = TDAOFactory::CampoInteiro(E, "BDCODPLACATSP"_dao);
  } else {
    // The empty class name matches no manager, so a state plan left by a company of SC or SP is
    // deleted here and cannot reach this company's lines.
    wTroca("");  // no state plan for this company
  }
  if (!FDAOAcoesAjuste) FDAOAcoesAjuste = TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(this, false);
  FCodPlaAjuste = TDAOFactory::CampoInteiro(E, "BDCODPLAAJUSTE"_dao);
  // A plan applies to this company's lines only when it is this company's (its own or the
  // default): the actions another company of the writer loaded stay loaded, unused.
  FPlanoCATDaEmpresa = FPlanoAjusteDaEmpresa = false;
  // With neither option asked, the managers exist but both flags stay false, so
  // PlanoEstadualDaEmpresa refuses plans even if their actions are still loaded.
  if (!prAplicaPlano && !prTrocaGlobal) return;
  auto wCarrega = [&](TOKA_BASE_TPLANOACOESCATPadrao* prPlano, int prCodigo, int& prCarregado) {
    if (!prPlano) return false;
    prPlano->SetConexao(&GetDAOItem()->Conexao());
    // Code 0 means that the company names no plan and takes the default one; if that is not
    // positive either, no plan applies. The resolved code is the one remembered: a company with 0
    // and a default of 7 leaves 7 loaded, and the next company with plan 7 reuses it.
    if (prCodigo == 0) prCodigo = prPlano->GetCodigoPlanoPadrao();
    if (prCodigo <= 0) return false;
    if (!prPlano->DAOAcoesExistentes() || prCarregado != prCodigo) {
      prPlano->CarregaDAOAcoesExistentes(prCodigo, GetCodEmpLay(), std::string(ClassName()), TTextoSQL());
      prCarregado = prCodigo;
    }
    return prPlano->DAOAcoesExistentes() != nullptr;
  };
  FPlanoCATDaEmpresa = wCarrega(FDAOAcoesCAT, FCodPlaCAT, FCodPlaCATCarregado);
  FPlanoAjusteDaEmpresa = wCarrega(FDAOAcoesAjuste, FCodPlaAjuste, FCodPlaAjusteCarregado);
}

bool TImportacaoItemLancamentoEntSai::PlanoEstadualDaEmpresa(const TOKA_BASE_TPLANOACOESCATPadrao* prPlano) const {
  if (!prPlano || !prPlano->DAOAcoesExistentes()) return false;
  // Any plan other than the state one is answered with the adjustment flag, so this must be called
  // with one of the writer's two managers.
  return prPlano == FDAOAcoesCAT ? FPlanoCATDaEmpresa : FPlanoAjusteDaEmpresa;
}

// Prepares the filter of the CFOP conversion from the current line; it changes no column.
// Participant data is filled when the header of the line is found and otherwise stays at the
// filter's defaults.
void TImportacaoItemLancamentoEntSai::AplicaAcoesCFOP() {
  auto p = std::make_unique<TParametroFiltroTrocaCFOP>();
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* H = GetDAOLancPadrao();
  // Exits are 1 and entries 0 in this filter, whereas AplicaAcoesCAT uses 2 and 1; the codes are
  // not interchangeable.
  p->iTIPOLAN = EhSaida() ? 1 : 0;
  p->iCODNAT = TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao);
  if (LocalizaCabecalho()) {
    p->iCODTER = TDAOFactory::CampoInteiro(H, "BDCODTER"_dao);
    p->SetsCNPJTER(TDAOFactory::CampoTexto(H, "BDCNPJ"_dao));
    p->SetsNOMETER(TDAOFactory::CampoTexto(H, "BDNOMETER"_dao));
  }
  // The classification comes from the nature the line had originally, while iCODNAT above carries
  // the current one.
  if (I->FindField("BDCODNATORIGINAL"_dao))
    if (const std::string* c = ClasseNatureza(TDAOFactory::CampoInteiro(I, "BDCODNATORIGINAL"_dao))) p->sCLASSNAT = *c;
  FParametroTrocaCFOP = std::move(p);
}

void TImportacaoItemLancamentoEntSai::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* H = GetDAOLancPadrao();
  prParametro.SetiCHAVE(TDAOFactory::CampoInteiro(I, "BDCHAVE"_dao));
  prParametro.SetiORDEM(TDAOFactory::CampoInteiro(I, "BDORDEM"_dao));
  const bool wCab = LocalizaCabecalho();
  if (wCab) {
    prParametro.SetiMODELO(TDAOFactory::CampoInteiro(H, "BDMODELO"_dao));
    // Headers staged in an exits session have no working column for the file's series: theirs is it.
    prParametro.SetsSERIE(TDAOFactory::CampoTexto(H, H->FindField("BDSERIEORIGINAL"_dao) ? "BDSERIEORIGINAL" : "BDSERIE"));
  }
  prParametro.SetcALIQICMSFIL(Moeda("BDALIQICMS"_dao));
  if (wCab) {
    prParametro.SetsESPECIE(TDAOFactory::CampoTexto(H, "BDESPECIE"_dao));
    prParametro.SetiCODTER(TDAOFactory::CampoInteiro(H, "BDCODTER"_dao));
    prParametro.SetsCNPJTER(TDAOFactory::CampoTexto(H, "BDCNPJ"_dao));
    prParametro.SetsNOMETER(TDAOFactory::CampoTexto(H, "BDNOMETER"_dao));
  }
  const int wNat = TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao);
  prParametro.SetiCODNAT(wNat);
  if (const std::string* c = ClasseNatureza(wNat)) prParametro.SetsCLASSNAT(*c);
  const Currency wValor = Moeda("BDVLRCONTAB"_dao);
  // The same accounting value is handed to the equal, less-than and greater-than criteria.
  prParametro.SetcVlrIgualA(wValor);
  prParametro.SetcVlrMenorQue(wValor);
  prParametro.SetcVlrMaiorQue(wValor);
  if (wCab)
    if (TField* f = H->FindField("BDCONDPGTO"_dao)) prParametro.SetiCONDPGTOFIL(f->AsInteger());
  TField* wConsu = wCab ? H->FindField("BDCONSUFINAL"_dao) : nullptr;
  // A missing or null final consumer flag goes as -1, so that it is not mistaken for a recorded 0.
  prParametro.SetiCONSUFINALFIL(wConsu && !wConsu->IsNull() ? wConsu->AsInteger() : -1);
}

void TImportacaoItemLancamentoEntSai::AplicaAcoesCAT() {
  TDAOFactory* H = GetDAOLancPadrao();
  const bool wCab = LocalizaCabecalho();
  const int wModelo = wCab ? TDAOFactory::CampoInteiro(H, "BDMODELO"_dao) : 0;
  // Looks among the header's aggregates for the observation manager that suits the document model:
  // model 6 takes the C595/C597 kind, model 55 another C195 kind and model 57 a D195. If none is
  // found the index stays -1 and the search is repeated for the next line.
  if (FIndDAOC195Lanc == -1 && wCab) {
    auto wEm = [](int m, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), m) != l.end(); };
    for (TDAOFactory* d : H->GetAggregates()) {
      const bool wC595 = d->InheritsFrom("TOKA_EMP_TC195PADRAOMGR") &&
                         static_cast<TOKA_EMP_TC195PADRAOMGR*>(d)->GetTipoOperacao() == tpC595C597;
      if ((wEm(wModelo, {6, 28, 29, 66}) && wC595) ||
          (wEm(wModelo, {1, 4, 55, 65}) && d->InheritsFrom("TOKA_EMP_TC195PADRAOMGR") && !wC595) ||
          (wEm(wModelo, {7, 8, 9, 10, 26, 27, 57, 63, 67}) && d->InheritsFrom("TOKA_EMP_TD195PADRAOMGR"))) {
        FDAOC195Lanc = d;
        FIndDAOC195Lanc = 1;
        break;
      }
    }
  }
  // The line's filter serves only the actions of a loaded state or adjustment plan: without one no
  // action can apply and the filter is not built (nor one of an earlier line kept). The header's
  // participant stays the current row of its registry, as the filter's reading leaves it.
  if (!PlanoEstadualDaEmpresa(FDAOAcoesCAT) && !PlanoEstadualDaEmpresa(FDAOAcoesAjuste)) {
    FParametroTrocaCATSP.reset();
    if (wCab) UFParticipanteCabecalho();
    return;
  }
  auto p = std::make_unique<TParametroFiltroTrocaCAT>();
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  p->iTIPOLAN = EhSaida() ? 2 : 1;
  p->iMODELO = wModelo;
  p->iCODNAT = TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao);
  if (TField* f = I->FindField("BDALIQICMS"_dao)) p->cALIQICMS = f->AsCurrency();
  if (const std::string* c = ClasseNatureza(p->iCODNAT)) p->sCLASSNAT = *c;
  if (TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr) p->iCODUFEMP = TDAOFactory::CampoInteiro(E, "BDCODUF"_dao);
  if (wCab) {
    p->sESPECIE = TDAOFactory::CampoTexto(H, "BDESPECIE"_dao);
    p->sSERIE = TDAOFactory::CampoTexto(H, "BDSERIE"_dao);
    p->sCGCTer = TDAOFactory::CampoTexto(H, "BDCNPJ"_dao);
    p->sNomeTer = TDAOFactory::CampoTexto(H, "BDNOMETER"_dao);
    p->iCODUFMOV = UFParticipanteCabecalho();
  }
  const std::string wCST = Trim(FCSTICMSLay);
  const int wCodCST = wCST != "#" ? CodigoCSTICMS(wCST) : -1;
  // A situation that was not given or is not in the table is passed as 0, not as the -1 of the
  // lookup.
  p->iCODCSTICMSFIL = wCodCST >= 0 ? wCodCST : 0;
  FParametroTrocaCATSP = std::move(p);
}

// Returns null when the nature is not found, letting callers keep the filter's default. The
// pointer refers to a member that the next call overwrites, so the text must be copied at once.
const std::string* TImportacaoItemLancamentoEntSai::ClasseNatureza(int prCodNat) {
  TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao();
  if (!NaLinhaDoCodigo(N, "BDCODNAT"_dao, prCodNat)) return nullptr;
  FClasseNatureza = TDAOFactory::CampoTexto(N, "BDCLASSIFICACAO"_dao);
  return &FClasseNatureza;
}

// Needs the header already positioned by LocalizaCabecalho, since the participant code is read
// from its current row. Gives 0 when the registry is closed, empty or lacks the participant.
int TImportacaoItemLancamentoEntSai::UFParticipanteCabecalho() {
  TDAOFactory* H = GetDAOLancPadrao();
  TLancamentoPadraoMGR* L = GetLancamentoPadraoMGR();
  TDAOFactory* T = L ? L->GetDAOTerceiros() : nullptr;
  if (!T || !T->Active() || T->IsEmpty() || !NaLinhaDoCodigo(T, "BDCODTER"_dao, TDAOFactory::CampoInteiro(H, "BDCODTER"_dao)))
    return 0;
  return TDAOFactory::CampoInteiro(T, "BDCODUFLAYOUT"_dao);
}

int TImportacaoItemLancamentoEntSai::CodigoCSTICMS(const std::string& prCST) {
  // Failed searches are cached too, as -1, so a situation unknown to the table costs one search
  // and not one per line.
  if (auto it = FCodigosCSTICMS.find(prCST); it != FCodigosCSTICMS.end()) return it->second;
  const int wCodigo = FDAOOKA_BASE_TTABCSTICMS->SearchKey("BDCSTICMS", {Variant(prCST)})
                          ? TDAOFactory::CampoInteiro(FDAOOKA_BASE_TTABCSTICMS, "BDCODCSTICMS"_dao)
                          : -1;
  FCodigosCSTICMS.emplace(prCST, wCodigo);
  return wCodigo;
}

// ---- the record ---------------------------------------------------------------------------------

void TImportacaoItemLancamentoEntSai::SetValorContabil(Currency prValor) {
  TImportacaoItemLancamentoPadrao::SetValorContabil(prValor);
  // The retained FCP is part of the accounting value, so it is added both to the column and to the
  // record's value, which SetRegistro uses later as a base. A value not given counts as zero: with
  // an FCP of 5.00 the result is 5.00, where adding to the -1 mark would give 4.00.
  if (Dado(FFCPRETIDO)) {
    Soma("BDVLRCONTAB"_dao, FFCPRETIDO);
    SetVlrContabLayInterno((Dado(GetVlrContabLay()) ? GetVlrContabLay() : Currency()) + FFCPRETIDO);
  }
}

// Finds or creates the line for a key and returns its order. All record values are reset first, so
// the caller must set them after this call.
int TImportacaoItemLancamentoEntSai::PosicionaItem(int prCodEmp, int prChave, int prCodNat) {
  InicializaVariaveis();
  SetCodEmpLay(prCodEmp);
  SetChaveLay(prChave);
  SetCodNatLay(prCodNat);
  // When the header already existed, just the key is inserted: the nature is not exchanged, no
  // line is searched for and no state manager is created.
  if (CabecalhoJaExistente()) {
    InsertKey();
    return GetOrdemLancamento();
  }
  TLancamentoItemEntSaiMGR* IE = GetDAOItemEntSai();
  // The exchange for the integrated service nature comes before LocalizaLinha, so that positioning
  // runs with the final nature.
  if (IE && IE->GetIsCFOPServicoIntegrado()) SetCodNatLay(NaturezaServicoIntegrado(GetCodNatLay(), EhSaida()));
  LocalizaLinha(false, false, true);
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (CampoTextoIgual(E, "BDSIGLAUF"_dao, "SP") && !GetDAOImpRetSP()) CriaDAOImpostoRetSP();
  if (FImportaDapi && CampoTextoIgual(E, "BDSIGLAUF"_dao, "MG") && !GetImportacaoIsentasOutrasDapi())
    CriaDAOIsentasOutrasDapi();
  return FechaPosicao();
}

void TImportacaoItemLancamentoEntSai::SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT,
                                                  bool prAplicaPlano) {
  // The base class goes first: the line's order and the columns read below, such as nature and
  // accounting value, have to be in place before amounts are added to them.
  TImportacaoItemLancamentoPadrao::SetRegistro(prTrocaGlobal, prVlrContabAjustado, prImpTxtKVT, prAplicaPlano);
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  // The company's state, told by its abbreviation read in place.
  auto wUF = [&](std::string_view prSigla) { return CampoTextoIgual(E, "BDSIGLAUF"_dao, prSigla); };
  const bool wSP = wUF("SP");
  // The same creation is made in PosicionaItem; testing for an existing manager lets either path
  // come first without creating a second one.
  if (wSP && !GetDAOImpRetSP()) CriaDAOImpostoRetSP();
  if (FImportaDapi && wUF("MG") && !GetImportacaoIsentasOutrasDapi()) CriaDAOIsentasOutrasDapi();
  // 3: the first ICMS rate stays, the last ST rate.
  if (Dado(FAliqICMSLay) && Moeda("BDALIQICMS"_dao) == Currency()) Col("BDALIQICMS"_dao).SetAsCurrency(FAliqICMSLay);
  // The ST rate is overwritten by each record that gives one, while the ICMS rate is written when
  // the column is still zero. Records with 18 and then 12 in both rates leave ICMS at 18 and ST at
  // 12.
  if (Dado(FAliqSTLay)) Col("BDALIQST"_dao).SetAsCurrency(FAliqSTLay);
  // 4: ICMS base, with the freight when the company adds it.
  if (Dado(FBaseICMSLay) || GetSomaVlrContabNegativo()) Soma("BDBASEICMS"_dao, FBaseICMSLay);
  // The base is tested after the record's own was added: 1000.00 with a freight of 50.00 becomes
  // 1050.00, but a line whose base is zero stays without one.
  if (CampoTextoIgual(E, "BDSOMFREBASEICMS"_dao, "TRUE") && Moeda("BDBASEICMS"_dao) > Currency() && Dado(GetVlrFrete()))
    Soma("BDBASEICMS"_dao, GetVlrFrete());
  // 5, 6: IPI only for a company that keeps it.
  if (E && TDAOFactory::CampoInteiro(E, "BDCODCONFIPI"_dao) > 0) {
    if (Dado(FBaseIPILay)) Soma("BDBASEIPI"_dao, FBaseIPILay);
    if (Dado(FVlrIPILay)) Soma("BDVLRIPI"_dao, FVlrIPILay);
    if (Dado(FIsentasIPILay)) Soma("BDISENTASIPI"_dao, FIsentasIPILay);
    if (Dado(FOutrasIPILay)) Soma("BDOUTRASIPI"_dao, FOutrasIPILay);
  }
  // The original IPI and ST go to the excluded amounts even for a company that keeps no IPI, and
  // are skipped where the line has no such column.
  if (Dado(FVlrOriginalIPI))
    if (TField* f = I->FindField("BDIMPEXCLIPI"_dao)) PoeMoedaNaColuna(*f, f->AsCurrency() + FVlrOriginalIPI);
  if (Dado(FVlrOriginalST))
    if (TField* f = I->FindField("BDIMPEXCLST"_dao)) PoeMoedaNaColuna(*f, f->AsCurrency() + FVlrOriginalST);
  // 7
  if (Dado(FBaseSTLay)) Soma("BDBASEST"_dao, FBaseSTLay);
  if (Dado(FIsentasICMSLay)) Soma("BDISENTASICMS"_dao, FIsentasICMSLay);
  if (Dado(FOutrasICMSLay)) Soma("BDOUTRASICMS"_dao, FOutrasICMSLay);
  if (Dado(FVlrSTLay)) Soma("BDVLRST"_dao, FVlrSTLay);
  if (Dado(GetVlrICMSLay()) || GetSomaVlrContabNegativo()) Soma("BDVLRICMS"_dao, GetVlrICMSLay());
  // 8: the ST already retained of an incoming line is a substituted amount.
  if (!EhSaida() && GetVLRSTSubstituidoLay() > Currency()) {
    // The -1 mark has to become zero before the sum, or a retained 30.00 would be recorded as
    // 29.00. This step precedes the SP one, whose condition tests the resulting amount.
    if (!Dado(FImpSubstituidoLay)) FImpSubstituidoLay = Currency();
    FImpSubstituidoLay += GetVLRSTSubstituidoLay();
  }
  // 9: SP retained tax, or SC quadro 48 of exits.
  const int wNat = TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao);
  if (wSP && (Dado(FImpSubstitutoLay) || Dado(FImpSubstituidoLay))) {
    if (TImportacaoMovImpRetSPPadrao* R = GetImportacaoImpRetSP()) {
      // The helper is reused from line to line, so it is reset before being filled. It is called
      // when at least one of the two amounts was given; the other may reach it still as -1.
      R->InicializaVariaveis();
      R->SetCodEmpLay(GetCodEmpLay());
      R->SetChaveLay(GetChaveLay());
      R->SetOrdemLay(GetOrdemLancamento());
      R->SetCodNatLay(wNat);
      R->SetImpSubstitutoLay(FImpSubstitutoLay);
      R->SetImpSubstituidoLay(FImpSubstituidoLay);
      R->SetRegistro();
    }
  } else if (EhSaida() && wUF("SC")) {
    // The quadro 48 code of the nature: a column of the registry when it was read with it, else
    // through the nature's activity.
    TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao();
    int wQ48 = 0;
    if (N && NaLinhaDoCodigo(N, "BDCODNAT"_dao, wNat)) {
      // A null or non-numeric code becomes 0, which falls outside the accepted codes below. The
      // query is made for a registry read without the column.
      if (TField* q = N->FindField("BDCODEXPQ48"_dao)) {
        wQ48 = q->IsNull() ? 0 : StrToIntDef(Trim(q->AsString()), 0);
      } else {
        TTextoSQL w("SELECT A.BDCODEXP FROM OKA_BASE_TNATOP N JOIN OKA_BASE_TTABATIVQ48 A ON "
                    "(A.BDCODATIVQ48 = N.BDCODATIVQ48) WHERE N.BDCODNAT = ");
        w << wNat;
        const Variant v = I->Conexao().ValorSQL(w.Texto());
        wQ48 = v.IsNull() ? 0 : StrToIntDef(Trim(v.AsString()), 0);
      }
    }
    if ((wQ48 >= 501 && wQ48 <= 506) || wQ48 == 901) {
      if (!GetImportacaoQ48()) CriaDAOQuadro48();
      if (TImportacaoQ48Padrao* Q = GetImportacaoQ48()) {
        Q->InicializaVariaveis();
        Q->SetCODEMP(GetCodEmpLay());
        Q->SetORDEM(GetOrdemLancamento());
        Q->SetCHAVE(GetChaveLay());
        Q->SetCODCID(TDAOFactory::CampoInteiro(E, "BDCODCID"_dao));
        // The participant's city is taken from its registry row, then from the header if that row
        // is not found; without a header it stays 0.
        int wCidTer = 0;
        if (LocalizaCabecalho()) {
          TDAOFactory* H = GetDAOLancPadrao();
          TLancamentoPadraoMGR* L = GetLancamentoPadraoMGR();
          TDAOFactory* T = L ? L->GetDAOTerceiros() : nullptr;
          if (T && T->Active() && !T->IsEmpty() &&
              T->SearchKey("BDCODTER", {Variant(TDAOFactory::CampoInteiro(H, "BDCODTER"_dao))}))
            wCidTer = TDAOFactory::CampoInteiro(T, "BDCODCID"_dao);
          else
            wCidTer = TDAOFactory::CampoInteiro(H, "BDCODCID"_dao);
        }
        Q->SetCODCIDTER(wCidTer);
        Q->SetCODNAT(wNat);
        Q->SetCODEXP(wQ48);
        // Read from the column, so it includes whatever earlier records added to the line, not
        // just this record's value.
        Q->SetVLRCONTAB(Moeda("BDVLRCONTAB"_dao));
        Q->SetRegistro();
      }
    }
  }
  // 10
  if (Dado(FImpExcluidasLay)) Soma("BDIMPEXCLUIDAS"_dao, FImpExcluidasLay);
  if (Dado(FOutrosImpLay)) Soma("BDOUTROSIMP"_dao, FOutrosImpLay);
  // 11: the tax situation, when the table knows it.
  const std::string wCST = Trim(FCSTICMSLay);
  // An unknown situation leaves both columns as they were; code and text are changed together so
  // that they cannot disagree.
  if (const int wCodCST = wCST != "#" ? CodigoCSTICMS(wCST) : -1; wCodCST >= 0) {
    Col("BDCODCSTICMS"_dao).SetAsInteger(wCodCST);
    if (TField* f = I->FindField("BDCSTICMS"_dao)) f->SetAsString(wCST);
  }
  // 12-14: the document's data repeated on the line.
  auto wPoe = [&](const TColunaDAO& c, const Variant& v) {
    // These columns are optional: a line type without one of them simply does not receive the
    // value.
    if (TField* f = I->FindField(c)) f->SetAsVariant(v);
  };
  if (FDataEmissaoLay.Value > -1.0) wPoe("BDDATAEMISSAO"_dao, Variant(FDataEmissaoLay));
  // Zero is accepted as a document number; the -1 mark alone is kept out among the values set by
  // the reset.
  if (FNumDocIniLay >= 0) wPoe("BDNUMDOCINI"_dao, Variant(FNumDocIniLay));
  if (FNumDocFimLay >= 0) wPoe("BDNUMDOCFIM"_dao, Variant(FNumDocFimLay));
  if (Trim(FSerieLay) != "#") wPoe("BDSERIE"_dao, Variant(Trim(FSerieLay)));
  if (Trim(FEspecieLay) != "#") wPoe("BDESPECIE"_dao, Variant(Trim(FEspecieLay)));
  if (FModeloLay != "#" &&
      FTABMODELOLANSql->SearchKey("BDMODELO", {Variant(TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(FModeloLay))}))
    wPoe("BDMODELO"_dao, Variant(TDAOFactory::CampoInteiro(FTABMODELOLANSql, "BDMODELO"_dao)));
  if (Trim(FCNPJLay) != "#") wPoe("BDCNPJ"_dao, Variant(Trim(FCNPJLay)));
  // 15: an ICMS without base is over the whole accounting value.
  if (FBaseICMSLay == Currency() && GetVlrICMSLay() > Currency() && FAliqICMSLay > Currency())
    Col("BDBASEICMS"_dao).SetAsCurrency(GetVlrContabLay());
  // 16, 17
  if (Dado(FFCPRETIDO)) Soma("BDFCPRETIDO"_dao, FFCPRETIDO);
  if (Dado(GetVlrFCPLay())) Soma("BDVLRFCP"_dao, GetVlrFCPLay());
  // Replaces the column instead of adding to it, as rates require: two records at 18 must leave
  // 18, not 36. Amounts written through it likewise keep the last value given.
  auto wTroca = [&](const TColunaDAO& c, Currency v) {
    if (!Dado(v)) return;
    if (TField* f = I->FindField(c)) f->SetAsCurrency(v);
  };
  wTroca("BDBICMSCONC"_dao, FBICMSCONCLay);
  wTroca("BDALIQICMSCONC"_dao, FALIQICMSCONCLay);
  wTroca("BDVLRICMSCONC"_dao, FVLRICMSCONCLay);
  wTroca("BDVLRMONOST"_dao, FVLRMONOST);
  wTroca("BDVLRMONOCONTAB"_dao, FVLRMONOCONTAB);
  // 18-20: CBS, IBS, IS; the untaxed part of a transport document.
  bool wTransporte = false;
  if (LocalizaCabecalho())
    if (TField* m = GetDAOLancPadrao()->FindField("BDMODELO"_dao)) {
      // The untaxed columns are computed for these document models; without a located header the
      // line is treated as not being transport.
      static const int cTransporte[] = {7, 8, 9, 10, 11, 26, 27, 57, 67, 800, 63};
      wTransporte = std::find(std::begin(cTransporte), std::end(cTransporte), m->AsInteger()) != std::end(cTransporte);
    }
  auto wSomaDado = [&](const TColunaDAO& c, Currency v) {
    if (Dado(v))
      if (TField* f = I->FindField(c)) f->SetAsCurrency(f->AsCurrency() + v);
  };
  auto wNaoTributado = [&](const TColunaDAO& prNaoTrib, const TColunaDAO& prBase) {
    if (!wTransporte) return;
    TField* f = I->FindField(prNaoTrib);
    if (!f) return;
    // The untaxed part is recomputed from the line's totals, never accumulated. An accounting
    // value of 1000.00 with a base of 800.00 gives 200.00, and with a base of 1100.00 it gives
    // zero instead of a negative amount.
    const Currency w = Moeda("BDVLRCONTAB"_dao) - Moeda(prBase);
    f->SetAsCurrency(w < Currency() ? Currency() : w);
  };
  // The base must be added before the untaxed part is computed, because wNaoTributado reads it
  // back from the column. The IBS pair below follows the same order.
  wSomaDado("BDCBS_BASE"_dao, FCBSBase);
  wNaoTributado("BDCBS_NAOTRIBU"_dao, "BDCBS_BASE"_dao);
  wTroca("BDCBS_ALIQ"_dao, FCBSAliq);
  wSomaDado("BDCBS_VALOR"_dao, FCBSValor);
  wSomaDado("BDIBS_BASE"_dao, FIBSBase);
  wNaoTributado("BDIBS_NAOTRIBU"_dao, "BDIBS_BASE"_dao);
  // Both IBS rates may come from an earlier record of the same document, since the reset between
  // records does not clear them.
  wTroca("BDIBS_ALIQ_MUN"_dao, FIBSAliq_Mun);
  wTroca("BDIBS_ALIQ_UF"_dao, FIBSAliq_UF);
  wSomaDado("BDIBS_VALOR"_dao, FIBSValor);
  wSomaDado("BDIS_BASE"_dao, FISBase);
  wTroca("BDIS_ALIQ"_dao, FISALiq);
  wSomaDado("BDIS_VALOR"_dao, FISValor);
}

}  // namespace escrita
