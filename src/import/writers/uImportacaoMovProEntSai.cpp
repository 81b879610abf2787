// The incoming and outgoing product-line writers: the order in which a line is written, adjusted,
// handed to its item and given to the company's plans, and what each side adds.

#include "core/uOKA_BASE_TNATBCPISCOFINSDBMGR.h"
#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOIMPORI.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "import/writers/uOKA_BASE_TCSTCORENTSAIDBMGR.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovProEntSai_ {
// A null company reads as switched off, so callers can pass GetEmpresa() without testing it first.
bool LigadoES(TDAOFactory* E, const TColunaDAO& c) { return E && CampoTextoIgual(E, c, "TRUE"); }
// The ICMS CST table positioned on a CST; "300", "400" and "500" (origin and CST 00) and "102" and
// "202" (origin and the fuel CST 02) are also Simples Nacional CSOSNs, told apart by the suffix (null
// for the CSOSN row).
bool BuscaCSTICMS(TDAOFactory* T, const std::string& prCST, bool prCSOSN) {
  // An empty code or "#", the mark for a value that was not given, matches no row.
  if (!T || !T->Active() || prCST.empty() || prCST == "#") return false;
  if (prCST != "102" && prCST != "202" && prCST != "300" && prCST != "400" && prCST != "500")
    return T->SearchKey("BDCSTICMS", {Variant(prCST)});
  // The five ambiguous codes can have two rows with the same BDCSTICMS, and a key search could
  // stop at either, so the table is walked row by row until the suffix also fits.
  for (T->First(); !T->Eof(); T->Next()) {
    if (TDAOFactory::CampoTexto(T, "BDCSTICMS"_dao) != prCST) continue;
    TField* f = T->FindField("BDSUFIXO"_dao);
    const bool wNulo = !f || f->IsNull() || f->AsString().empty();
    // With prCSOSN the row without a suffix is wanted, otherwise the one whose suffix is the last
    // two digits of the code: "102" looks for "02" and "500" for "00". On success the table stays
    // on the row found, and callers read the key from there.
    if (prCSOSN ? wNulo : (!wNulo && f->AsString() == prCST.substr(1, 2))) return true;
  }
  return false;
}
}  // namespace uImportacaoMovProEntSai_

using namespace uImportacaoMovProEntSai_;

// ---- incoming ---------------------------------------------------------------------------------------

TImportacaoMovProEnt::TImportacaoMovProEnt(TComponent* prOwner) : TImportacaoMovProPadrao(prOwner) {
  // CorrelacionaCSTEntradaSaida uses the three correlation tables without a null test, so they
  // have to exist from construction on.
  FDAONatBC = TOKA_BASE_TNATBCPISCOFINSMGR::CreateMgr(this, false);
  FDAONatBC->GetConsulta();
  FCorIPI = TOKA_BASE_TCSTIPICORENTSAIMGR::CreateMgr(this, false);
  FCorIPI->GetConsulta();
  FCorPIS = TOKA_BASE_TCSTPISCORENTSAIMGR::CreateMgr(this, false);
  FCorPIS->GetConsulta();
  FCorCOF = TOKA_BASE_TCSTCOFCORENTSAIMGR::CreateMgr(this, false);
  FCorCOF->GetConsulta();
  SetDAO_C100(std::unique_ptr<TOKA_EMP_TC100MGR>(TOKA_EMP_TC100ENTMGR::CreateMgr(nullptr, false, true)));
  SetDAO_D100(std::unique_ptr<TOKA_EMP_TD100PADRAOMGR>(TOKA_EMP_TD100ENTMGR::CreateMgr(nullptr, false, true)));
  SetImportacaoImpostoOriginal(std::make_unique<TImportacaoImpostoOriginalEntrada>(nullptr));
  FAntecipacaoPR = new TImportacaoAntecipacaoPR(this);
  SetUmAUm(false);
  // A constructor does not dispatch to an override of a further derived class; the qualified name
  // makes plain that this class's reset is the one that runs.
  TImportacaoMovProEnt::InicializaVariaveis();
}

TImportacaoMovProEnt::~TImportacaoMovProEnt() = default;

// Puts the incoming fields back to "not given": "#" lets the CFOP supply the credit-base nature, 0
// leaves BDTIPO2134 alone and an empty FCSTCompraST turns LancaCompraSTSemCredito off. The cached
// table keys and the cumulative-regime answers are not reset here, as they do not depend on the
// line.
void TImportacaoMovProEnt::InicializaVariaveis() {
  TImportacaoMovProPadrao::InicializaVariaveis();
  FCodNatBC = "#";
  FTIPO2134 = 0;
  FICMSSimplesNacional = false;
  FCSTCompraST.clear();
}

// Pads to the two characters in which the code is later searched in BDREGEXP: "3" becomes "03",
// while "13" stays as it is.
void TImportacaoMovProEnt::SetCodNatBCLay(const std::string& v) {
  FCodNatBC = v.size() < 2 ? std::string(2 - v.size(), '0') + v : v;
}

// Finds the table key of the line's ICMS CST and remembers it per code and kind, since "500" as
// CST and "500" as CSOSN are different rows. Codes that were not found are remembered too, so they
// are not searched again. On a remembered code the table is not moved: take the key from
// FCSTICMSLido, not from the table's current row.
bool TImportacaoMovProPadrao::CSTICMSLido(bool prCSOSN) {
  // Emptied before anything can return, so that a failed lookup does not leave the key of the
  // previous line behind.
  FCSTICMSLido = TCSTDaLinha();
  if (!FDAOCSTICMS || !FDAOCSTICMS->Active()) return false;
  std::pair<std::string, bool> wChave(FCSTICMSLay, prCSOSN);
  auto it = FCSTsICMS.find(wChave);
  if (it == FCSTsICMS.end()) {
    TCSTDaLinha c;
    if (BuscaCSTICMS(FDAOCSTICMS, FCSTICMSLay, prCSOSN)) {
      c.Achou = true;
      c.Codigo = FDAOCSTICMS->CampoInteiro("BDCODCSTICMS"_dao);
    }
    it = FCSTsICMS.emplace(std::move(wChave), c).first;
  }
  FCSTICMSLido = it->second;
  return FCSTICMSLido.Achou;
}

// On the incoming side the line itself says whether its code is a CSOSN, through
// FICMSSimplesNacional; the outgoing side decides by the company.
bool TImportacaoMovProEnt::GetSearchKeyTabCSTICMS() { return CSTICMSLido(FICMSSimplesNacional); }

// The order carries the result: situations and amounts are settled on the line first, then the
// plans change it, then it is inserted and posted, and only then do the item, the tax
// differential, the anticipations and the DAPI take their values from it. A step moved across the
// Post would work on other values.
void TImportacaoMovProEnt::SetRegistro(bool prAplicaPlanos, bool prImportaItens, bool prAtuCadastroProduto) {
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  if (auto* S = ItemEntSai()) S->SetProcessoTrocaCFOP(FProcessoTrocaCFOP);
  // Product lines of an entry stored before the import are never touched.
  if (TLancamentoPadraoMGR* H = Cabecalho(); H && H->GetExisteLancamento()) return;
  TImportacaoMovProPadrao::SetRegistro(prAplicaPlanos, prImportaItens, prAtuCadastroProduto);
  // A refused line (the warning was shown): nothing more is written and no item is handed.
  if (!FNovaLinha) return;
  TDAOFactory* E = GetEmpresa();
  // Anything above -1 counts as given, so a credit of 0 is written as a real zero while -1 leaves
  // the column untouched.
  if (TField* f = P->FindField("BDVLRCREDICMSSN"_dao); f && FVLRCREDICMSSN > Currency(-1)) f->SetAsCurrency(FVLRCREDICMSSN);
  // Writes a text only when the column exists and the value was given, so an empty text or "#"
  // does not overwrite what the line already holds.
  auto wTexto = [&](const TColunaDAO& c, const std::string& v) {
    if (TField* f = P->FindField(c); f && !v.empty() && TImportacaoItemLancamentoPadrao::Aparado(v) != "#") f->SetAsString(v);
  };
  wTexto("BDCNPJTER"_dao, FCNPJTerLay);
  wTexto("BDIETER"_dao, FIETerLay);
  wTexto("BDNOMETER"_dao, FNomeTerLay);
  wTexto("BDCHAVESPED"_dao, FChaveSped);
  if (!E || !TSimplesNacional_Util::IsOptanteSimplesNacional(E)) SetRedBCICMSCadEmp();
  DestacaValoresST();
  // Asked once, before a plan can change the line, and used for every plan step below. Within the
  // segregation the CFOP, product, state and adjustment plans are all skipped, yet the IPI is
  // still summed.
  const bool wSegregacao = DentroSegregacaoCFOP();
  // The conversion comes before the two steps that follow: LancaCSTIPIOutrasEntradas fills only a
  // line still without an IPI situation, and LancaCompraSTSemCredito has the last word on the ICMS
  // one before the plans.
  CorrelacionaCSTEntradaSaida();
  LancaCSTIPIOutrasEntradas();
  LancaCompraSTSemCredito();
  if (!prAplicaPlanos || wSegregacao) {
    SomarIPIProduto();
  } else {
    const int wNat = TDAOFactory::CampoInteiro(P, "BDCODNAT"_dao);
    // The IPI is summed between the two plans, so AplicaAcoes sees a line that already has both
    // the CFOP plan's changes and the summed IPI.
    AplicaAcoesCFOP();
    SomarIPIProduto();
    AplicaAcoes();
    (void)wNat;  // the registry here keeps no product type to follow a new nature
  }
  SetDadosC100();
  // The credit-base nature: when not given, the CFOP's.
  auto wNatBCDada = [this] {
    const std::string_view w = TImportacaoItemLancamentoPadrao::Aparado(FCodNatBC);
    return w != "#" && !w.empty();
  };
  // A nature given by the import wins, then one already on the line; only without both is it
  // derived from the CFOP.
  if (!wNatBCDada() && TDAOFactory::CampoInteiro(P, "BDCODNATBC"_dao) < 1) {
    // The nature on the line is preferred to the one read, because the CFOP plan may have replaced
    // it.
    const int wNat = TDAOFactory::CampoInteiro(P, "BDCODNAT"_dao) > 0 ? TDAOFactory::CampoInteiro(P, "BDCODNAT"_dao) : FCodNatLay;
    // The integer division drops the last three digits of the nature and leaves the CFOP: 1102001
    // gives 1102. An empty answer leaves FCodNatBC as not given, and the block below is then
    // skipped.
    const std::string w = TOKA_EMP_TMOVPROPADRAOMGR::GetNatCredExp(wNat / 1000);
    if (!w.empty()) FCodNatBC = w;
  }
  if (wNatBCDada() && FDAONatBC && FDAONatBC->Active() &&
      FDAONatBC->SearchKey("BDREGEXP", {Variant(Trim(FCodNatBC))})) {
    if (TField* f = P->FindField("BDCODNATBC"_dao)) f->SetAsInteger(TDAOFactory::CampoInteiro(FDAONatBC, "BDCODNATBC"_dao));
    if (TField* f = P->FindField("BDREGEXPNATBC"_dao)) f->SetAsString(FCodNatBC);
  }
  if (FTIPO2134 != 0)
    if (TField* f = P->FindField("BDTIPO2134"_dao)) f->SetAsInteger(FTIPO2134);
  // The item's DAPI import is held off while the line and the item are written, and switched on
  // again just before SetRegistroIsentasOutrasDapi hands over the amounts. There is no return
  // between the two calls; one added there would leave it off for the item writer.
  if (auto* S = ItemEntSai()) S->SetImportaDapi(false);
  InsertRegistro(prImportaItens);
  // The returned IPI is added onto the IPI of the line: 10.00 with 5.00 returned is stored as
  // 15.00. Both 0 and the -1 of a value not given leave the line alone.
  if (FIPIDevol > Currency(-1) && FIPIDevol > Currency()) PoeLinha("BDVLRIPI"_dao, Linha("BDVLRIPI"_dao) + FIPIDevol);
  SetAjusteValoresICMS_SN();
  DestacaValoresIPI();
  // The substituted ST is kept only when the withheld ST has both its base and its value. A base
  // of 100.00 with a value of 0 therefore clears base, rate and value of the substituted ST
  // together.
  if (Linha("BDBCICMSSTRET"_dao) == Currency() || Linha("BDVLRICMSSTRET"_dao) == Currency())
    for (const TColunaDAO* c : {&"BDBCSTSUBSTITUIDO"_dao, &"BDALIQSTSUBSTITUIDO"_dao, &"BDVLRSTSUBSTITUIDO"_dao})
      PoeLinha(*c, Currency());
  P->Post();
  const bool wZerada = NotaCanceladaZerada();
  if (!wZerada && prAplicaPlanos && !wSegregacao) AplicaAcoesCATSP();
  // The item is handed over even when the cancelled note was zeroed; that case skips only the
  // plans, the tax differential and the anticipations.
  if (prImportaItens && FImportacaoItemPadrao && FImportacaoItemPadrao->GetDAOItem()) SetItemLancamento(prAplicaPlanos);
  if (!wZerada) {
    if (LigadoES(E, "BDDIFALIQ"_dao)) SetDiferencialAliquotaProduto(RefEmissaoCabecalho());
    if (LancarAntecipacaoPR()) SetAntecipacaoPR();
    SetAntecipacaoImpostoProduto();
    if (prAplicaPlanos && !wSegregacao) {
      // The adjustment plan works with the item's anticipated-tax rows, or with those of
      // GetAntecipacaoPR when the first are null or empty. It gets null when the line's parent is
      // not an incoming item.
      TDAOFactory* wAnt = nullptr;
      if (auto* I = dynamic_cast<TLancamentoItemEntradaMGR*>(P->GetParent())) {
        wAnt = I->GetOKA_EMP_TMOVENTANTIMPMGR();
        if (!wAnt || wAnt->IsEmpty()) wAnt = I->GetAntecipacaoPR();
      }
      AplicaAcoesAjuste("BDLANPROENT", wAnt, 0);
    }
  }
  if (auto* S = ItemEntSai()) S->SetImportaDapi(true);
  SetRegistroIsentasOutrasDapi();
  TrocaChavesAgregado();
}

// Whether the EFD Contribuições parameters in force in the month of the entry (the establishment's,
// else its head office's) assess the company only in the cumulative regime (incidence 2).
bool TImportacaoMovProEnt::SomenteCumulativa() {
  // The answer is kept per company and month, so the lines of one month cost a single query.
  const int wEmp = TDAOFactory::CampoInteiro(FDAOMovProd, "BDCODEMP"_dao), wRef = RefEmissaoCabecalho();
  const auto wChave = std::make_pair(wEmp, wRef);
  if (auto it = FIncidenciaCumulativa.find(wChave); it != FIncidenciaCumulativa.end()) return it->second;
  TTextoSQL w("select first 1 p.BDINCTRIB from OKA_INT_TSPED_PIS_COFINS p join TEMPRESAS e on (e.BDCODEMP = ");
  // The establishment's own parameters come first even when the head office has more recent ones;
  // within the same company the latest month not after the entry wins. Without a head office the
  // coalesce compares the company with itself.
  w << wEmp << ") where p.BDCODEMP in (e.BDCODEMP, coalesce(e.BDCODMATRIZ, e.BDCODEMP)) and p.BDREFERENCIA <= " << wRef
    << " order by iif(p.BDCODEMP = e.BDCODEMP, 0, 1), p.BDREFERENCIA desc, p.BDCODIGO desc";
  const auto r = FDAOMovProd->Conexao().ConsultaSQL(w.Texto());
  // Without parameters in force, or with a null incidence, the company counts as not exclusively
  // cumulative and the converted credit codes stand.
  const bool wCumulativa = !r.empty() && !r[0][0].IsNull() && r[0][0].AsInt64Def() == 1;
  FIncidenciaCumulativa.emplace(wChave, wCumulativa);
  return wCumulativa;
}

// The key of the entry code 70 (acquisition without credit) in the CST table of PIS (else COFINS).
int TImportacaoMovProEnt::CodigoCSTEntradaSemCredito(bool prPIS) {
  // A negative key means not looked up yet and 0 means the table has no such code, so each table
  // is queried once even when nothing is found. The reference makes the result stay in the member.
  int& w = prPIS ? FCodCSTPIS70 : FCodCSTCOF70;
  if (w < 0) {
    const auto r = FDAOMovProd->Conexao().ConsultaSQL(
        prPIS ? "select first 1 BDCODCSTPIS from OKA_BASE_TTABCSTPIS where trim(BDCSTPIS) = '70' order by 1"
              : "select first 1 BDCODCSTCOF from OKA_BASE_TTABCSTCOF where trim(BDCSTCOF) = '70' order by 1");
    w = r.empty() || r[0][0].IsNull() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
  }
  return w;
}

// Turns the exit situations of the supplier's document into the entry ones of the company, for
// IPI, PIS and COFINS. The search goes by the table key already on the line, and a situation
// without a correlation row stays as it was.
void TImportacaoMovProEnt::CorrelacionaCSTEntradaSaida() {
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  // IPI exit codes are 50 and above; PIS and COFINS exit codes 49 and below.
  if (FCSTIPILay > 49 && FCorIPI->Active() &&
      FCorIPI->SearchKey("BDCODCSTIPISAI", {Variant(TDAOFactory::CampoInteiro(P, "BDCODCSTIPI"_dao))})) {
    P->FieldByName("BDCODCSTIPI"_dao).SetAsInteger(TDAOFactory::CampoInteiro(FCorIPI, "BDCODCSTIPIENT"_dao));
    if (TField* f = P->FindField("BDCODEXPCSTIPI"_dao)) f->SetAsInteger(TDAOFactory::CampoInteiro(FCorIPI, "BDCODEXPCSTIPIENT"_dao));
  }
  auto wCor = [&](TDAOFactory* C, const std::string& prCST, const char* cCod, const char* cTexto, const char* cSai,
                  const char* cEnt, const char* cExpEnt) {
    const std::string w = Trim(prCST);
    // Text that is not a number becomes 99 and so falls out with the codes above 49: "01" goes on
    // to the conversion, "50" and "AB" do not.
    if (w.empty() || w == "#" || StrToIntDef(w, 99) > 49 || !C->Active()) return;
    if (!C->SearchKey(cSai, {Variant(TDAOFactory::CampoInteiro(P, cCod))})) return;
    int wEnt = TDAOFactory::CampoInteiro(C, cEnt);
    std::string wTexto = TDAOFactory::CampoTexto(C, cExpEnt);
    // A company assessed only in the cumulative regime has no credit: an entry the conversion
    // gives a credit code (50 to 66) is an acquisition without credit (70).
    const int wCodigo = StrToIntDef(Trim(wTexto), -1);
    // Example: an exit "01" that the table converts to "50" is stored as "70" for a company only
    // in the cumulative regime, and as "50" for the others. The regime is asked last, so its query
    // runs only for credit codes.
    if (wCodigo >= 50 && wCodigo <= 66 && SomenteCumulativa()) {
      // One side is a std::string so that the texts are compared and not the two pointers.
      const int w70 = CodigoCSTEntradaSemCredito(cCod == std::string("BDCODCSTPIS"));
      // When the table has no code 70 the converted code is kept, key and text alike.
      if (w70 > 0) {
        wEnt = w70;
        wTexto = "70";
      }
    }
    P->FieldByName(cCod).SetAsInteger(wEnt);
    if (TField* f = P->FindField(cTexto)) f->SetAsString(wTexto);
  };
  wCor(FCorPIS, FCSTPISLay, "BDCODCSTPIS", "BDCSTPIS", "BDCODCSTPISSAI", "BDCODCSTPISENT", "BDCODEXPCSTPISENT");
  wCor(FCorCOF, FCSTCOFLay, "BDCODCSTCOF", "BDCSTCOF", "BDCODCSTCOFSAI", "BDCODCSTCOFENT", "BDCODEXPCSTCOFENT");
}

// Gives code 49 to an entry whose IPI situation is still null, if the company has an IPI
// configuration. An IPI amount other than zero also keeps the line as it is.
void TImportacaoMovProEnt::LancaCSTIPIOutrasEntradas() {
  TDAOFactory* E = GetEmpresa();
  if (!E || TDAOFactory::CampoInteiro(E, "BDCODCONFIPI"_dao) <= 0) return;
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  // Only a line read with its situations (the ICMS one given) and none of IPI.
  TField* f = P->FindField("BDCODCSTIPI"_dao);
  TField* c = P->FindField("BDCODCSTICMS"_dao);
  if (!f || !f->IsNull() || !c || c->IsNull() || Linha("BDVLRIPI"_dao) != Currency()) return;
  // Same convention as the PIS and COFINS keys: negative is not looked up yet, 0 is not in the
  // table.
  if (FCodCSTIPI49 < 0) {
    const auto r = P->Conexao().ConsultaSQL(
        "select first 1 BDCODCSTIPI from OKA_BASE_TTABCSTIPI where trim(BDCSTIPI) = '49' order by 1");
    FCodCSTIPI49 = r.empty() || r[0][0].IsNull() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
  }
  if (FCodCSTIPI49 <= 0) return;
  f->SetAsInteger(FCodCSTIPI49);
  if (TField* x = P->FindField("BDCODEXPCSTIPI"_dao)) x->SetAsInteger(49);
}

// Gives the line the CST in FCSTCompraST and takes its own ICMS away, so that the purchase brings
// no credit. It runs before the plans, which thus filter by this CST.
void TImportacaoMovProEnt::LancaCompraSTSemCredito() {
  if (FCSTCompraST.empty()) return;
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  if (BuscaCSTICMS(FDAOCSTICMS, FCSTCompraST, false)) {
    P->FieldByName("BDCODCSTICMS"_dao).SetAsInteger(TDAOFactory::CampoInteiro(FDAOCSTICMS, "BDCODCSTICMS"_dao));
    if (TField* f = P->FindField("BDCSTICMS"_dao)) f->SetAsString(FCSTCompraST);
  }
  // Base, rate and value are cleared together, and this does not depend on the CST having been
  // found in the table.
  for (const TColunaDAO* c : {&"BDBCICMS"_dao, &"BDALIQICMS"_dao, &"BDVLRICMS"_dao}) PoeLinha(*c, Currency());
}

void TImportacaoMovProEnt::AplicaAcoesCFOP() {
  TImportacaoMovProPadrao::AplicaAcoesCFOP();
  TParametroFiltroTrocaCFOP* p = GetParametroTrocaCFOP();
  if (!p || !FPlanoCFOPDaEmpresa || !FDAOAcoesTrocaCFOP || !FDAOAcoesTrocaCFOP->DAOAcoesExistentes()) return;
  // In the CFOP plan 0 is incoming and 1 outgoing, whereas the state plan and the general filter
  // use 1 and 2. The numbers are not interchangeable.
  p->iTIPOLAN = 0;
  // Read from the line, so the plan filters by the CST left by the correlation and not by the one
  // in the file.
  p->iCODCSTICMSFIL = TDAOFactory::CampoInteiro(FDAOMovProd, "BDCODCSTICMS"_dao);
  // Stays 0 unless the plan reports an action; only above 0 is the entry marked as changed in the
  // item's list of exchanges.
  int wChave = 0;
  FDAOAcoesTrocaCFOP->AplicaAcoesMovProd(FDAOMovProd, *p, wChave);
  if (wChave > 0)
    if (auto* S = ItemEntSai(); S && S->GetListaTrocas()) S->GetListaTrocas()->SetEfetuouTroca(FCodEmpLay, FChaveLay, true);
}

void TImportacaoMovProEnt::AplicaAcoes() {
  TImportacaoMovProPadrao::AplicaAcoes();
  AplicaAcoesLado(false);
}

void TImportacaoMovProEnt::AplicaAcoesCATSP() {
  TImportacaoMovProPadrao::AplicaAcoesCATSP();
  if (TParametroFiltroTrocaCAT* p = GetParametroTrocaCAT()) p->iTIPOLAN = 1;
  AplicaPlanoEstadual(LigadoES(GetEmpresa(), "BDLANPROENT"_dao), "BDLANPROENT");
}

// The situations come from the line's current columns, so the filter sees them after the
// conversion to entry codes and after the CFOP plan. They go to the entry fields of the filter;
// the outgoing side fills the exit ones.
void TImportacaoMovProEnt::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  TImportacaoMovProPadrao::PreencheParametroFiltroTroca(prParametro);
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  prParametro.SetiTIPOLAN(1);
  prParametro.SetiCODCSTICMSENTFIL(TDAOFactory::CampoInteiro(P, "BDCODCSTICMS"_dao));
  prParametro.SetiCODCSTCOFENTFIL(TDAOFactory::CampoInteiro(P, "BDCODCSTCOF"_dao));
  prParametro.SetiCODCSTIPIENTFIL(TDAOFactory::CampoInteiro(P, "BDCODCSTIPI"_dao));
  prParametro.SetiCODCSTPISENTFIL(TDAOFactory::CampoInteiro(P, "BDCODCSTPIS"_dao));
}

namespace uImportacaoMovProEntSai_ {
// The hand-off both sides share: the line's ICMS, ST and IPI, the accounting value, returns.
void EntregaItem(TImportacaoMovProPadrao& W, TImportacaoItemLancamentoEntSai& S, TDAOFactory* P, bool prEntrada,
                 Currency prVlrOriginalIPI, Currency prVlrOriginalST, Currency prIPIDevol, bool prDesonerado,
                 const std::string& prClass, const std::string& prDevolucao, TDAOFactory* E, bool prAplicaPlanos,
                 TLancamentoPadraoMGR* H, TDAOFactory* prNatureza, const std::string& prCSTICMS) {
  // The values come from the posted line and not from the fields read, so what the plans changed
  // reaches the item. Several setters are called twice, and the later call is meant to win: the
  // order of the blocks below matters.
  auto L = [&](const TColunaDAO& c) { return P->CampoMoeda(c); };
  S.SetAliqICMSLay(L("BDALIQICMS"_dao));
  S.SetAliqSTLay(L("BDALIQST"_dao));
  S.SetBaseICMSLay(L("BDBCICMS"_dao));
  S.SetBaseIPILay(L("BDBCIPI"_dao));
  S.SetBaseSTLay(L("BDBCST"_dao));
  S.SetVlrIPILay(L("BDVLRIPI"_dao));
  S.SetVlrSTLay(L("BDVLRST"_dao));
  S.SetVlrICMSLay(L("BDVLRICMS"_dao));
  // The accounting value holds the document's IPI and ST even where the line's columns no longer
  // do (a company outside IPI clears its IPI, a nature without ST its ST): the note's lines then
  // add up to the note's value.
  if (prVlrOriginalIPI > Currency()) S.SetVlrOriginalIPI(prVlrOriginalIPI);
  if (prVlrOriginalST > Currency()) S.SetVlrOriginalST(prVlrOriginalST);
  if (prEntrada) {
    S.SetBCSTSubstituidoLay(L("BDBCSTSUBSTITUIDO"_dao));
    S.SetVLRSTSubstituidoLay(L("BDVLRSTSUBSTITUIDO"_dao));
  }
  S.SetVlrFCPLay(L("BDVLRFCP"_dao));
  S.SetVlrFCPRetLay(L("BDFCPRETIDO"_dao));
  // The FCP retained by ST is part of the document's value as its ST is: the item takes it into
  // its accounting value and its own FCP column (the exempt/other split then leaves it out as the
  // company's state says), so the note's lines add up to its value.
  if (L("BDFCPRETIDO"_dao) > Currency()) S.SetFCPRETIDO(L("BDFCPRETIDO"_dao));
  const Currency wIPIDevol = prIPIDevol > Currency() ? prIPIDevol : Currency();
  // Item plus accessory expenses plus returned IPI less discount: 100.00 + 5.00 + 2.00 - 10.00
  // gives 97.00. With relieved ICMS of 3.00 taken as a discount it is 94.00.
  Currency wContab = L("BDVLRORIGINALITEM"_dao) + L("BDVLRDESPACESSORIA"_dao) + wIPIDevol - L("BDVLRDESC"_dao);
  if (prDesonerado) wContab = wContab - L("BDVLRABATNT"_dao);
  S.SetVlrContabLay(wContab);
  if (TField* f = P->FindField("BDCSTICMS"_dao); f && !f->IsNull()) S.SetCSTICMSLay(f->AsString());
  // A return (class 560 or 590, or the return indicator) hands its amounts negative.
  const std::string wClass = prClass.size() > 4 ? prClass.substr(0, prClass.size() - 4) : std::string();
  // The class is compared without its last four characters: "5600001" gives 560. A class of four
  // characters or fewer gives 0 and is no return by class.
  const int wCodClass = StrToIntDef(wClass, 0);
  if (wCodClass == 560 || wCodClass == 590 || Trim(prDevolucao) == "1") {
    S.SetSomaVlrContabNegativo(true);
    // Replaces the accounting value set above with the item's original value alone, negated: an
    // item of 100.00 goes in as -100.00, whatever its expenses and discount.
    S.SetVlrContabLay(Currency() - L("BDVLRORIGINALITEM"_dao));
    S.SetBaseICMSLay(Currency() - L("BDBCICMS"_dao));
    S.SetVlrICMSLay(Currency() - L("BDVLRICMS"_dao));
    S.SetVlrPISLay(Currency() - L("BDVLRPIS"_dao));
    S.SetVlrCofinsLay(Currency() - L("BDVLRCOFINS"_dao));
  }
  if (prIPIDevol > Currency(-1) && E && CampoTextoIgual(E, "BDSIGLAUF"_dao, "SP"))
    S.SetOutrosImpLay(prIPIDevol);
  (void)W;
  // A plan that zeroes the document leaves the item without amounts.
  if (H && H->GetZerarValoresNF()) {
    // Comes after the setters above so that the zeros replace both the normal and the negated
    // amounts.
    S.SetVlrContabLay(Currency());
    S.SetIsentasICMSLay(Currency());
    S.SetOutrasICMSLay(Currency());
    S.SetDescontoLay(Currency());
    S.SetVlrFCPRetLay(Currency());
    S.SetFCPRETIDO(Currency());
    S.SetVlrFrete(Currency());
    S.SetVlrSeguro(Currency());
    if (prEntrada) {
      S.SetBCSTSubstituidoLay(Currency());
      S.SetVLRSTSubstituidoLay(Currency());
    }
  }
  // Minas Gerais: the ST of a nature with ST and DAPI operation 4 is ICMS withheld on entry.
  if (prEntrada && E && CampoTextoIgual(E, "BDSIGLAUF"_dao, "MG") && L("BDVLRST"_dao) > Currency() &&
      prNatureza && LigadoES(prNatureza, "BDSUBSTRIBNAT"_dao) && TDAOFactory::CampoInteiro(prNatureza, "BDCODOPDAPI"_dao) == 4)
    // The item writer was reset for this line: its withheld value is this line's ST.
    if (auto* EI = dynamic_cast<TImportacaoItemLancamentoEntrada*>(&S)) EI->SetICMSRetEntLay(L("BDVLRST"_dao));
  // Monophasic fuel ICMS by the CST's tax code.
  if (prCSTICMS.size() >= 3) {
    // The first digit is the origin and is skipped: "015" and "115" both give "15".
    const std::string c = prCSTICMS.substr(1, 2);
    if (c == "15") {
      // With 30.00 of own and 20.00 of withheld monophasic ICMS, CST 15 hands over 50.00 as the
      // tax but only the withheld 20.00 for the accounting value. CST 02 has just the own amount.
      S.SetVLRMONOST(L("BDVLRICMSMONO"_dao) + L("BDVLRICMSMONORET"_dao));
      S.SetVLRMONOCONTAB(L("BDVLRICMSMONORET"_dao));
    } else if (c == "02") {
      S.SetVLRMONOST(L("BDVLRICMSMONO"_dao));
    }
  }
  // Has to follow all the setters above, since the item is written with what they left.
  S.SetRegistro(false, false, false, prAplicaPlanos);
  // The item is posted only if it is still being inserted or edited; a post in another state would
  // have nothing to store.
  if (TDAOFactory* I = S.GetDAOItem(); I && (I->GetState() == sdInsertDAO || I->GetState() == sdEditDAO)) I->Post();
  S.InsertKey();
}
}  // namespace uImportacaoMovProEntSai_

// The CST on the line comes first because the conversion or a plan may have changed it; the code
// read serves when the column is missing or empty.
std::string TImportacaoMovProPadrao::CSTICMSDaLinha() const {
  const std::string w = FDAOMovProd->FindField("BDCSTICMS"_dao) ? TDAOFactory::CampoTexto(FDAOMovProd, "BDCSTICMS"_dao) : "";
  return !w.empty() ? w : FCSTICMSLay;
}

// The base class prepares the item first, and the nature is asked from the item only afterwards,
// so that EntregaItem gets the one now in force there.
void TImportacaoMovProEnt::SetItemLancamento(bool prAplicaPlanos) {
  TImportacaoMovProPadrao::SetItemLancamento(prAplicaPlanos);
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  if (!S) return;
  EntregaItem(*this, *S, FDAOMovProd, true, FVlrOriginalIPILay, FVlrOriginalSTLay, FIPIDevol,
              GetLevaICMSDesoneradoNoDesconto(), FcClass, FindDevolucao, GetEmpresa(), prAplicaPlanos, Cabecalho(),
              Natureza(S->GetCodNatLay()),
              CSTICMSDaLinha());
}

// ---- outgoing ---------------------------------------------------------------------------------------

TImportacaoMovProSai::TImportacaoMovProSai(TComponent* prOwner) : TImportacaoMovProPadrao(prOwner) {
  FDAONatRec = TOKA_BASE_TTAB_NATRECMGR::CreateMgr(this, false);
  FDAONatRec->CommandText("select * from OKA_BASE_TTAB_NATREC");
  SetDAO_C100(std::unique_ptr<TOKA_EMP_TC100MGR>(TOKA_EMP_TC100SAIMGR::CreateMgr(nullptr, false, true)));
  SetDAO_D100(std::unique_ptr<TOKA_EMP_TD100PADRAOMGR>(TOKA_EMP_TD100SAIMGR::CreateMgr(nullptr, false, true)));
  SetImportacaoImpostoOriginal(std::make_unique<TImportacaoImpostoOriginalSaida>(nullptr));
  TImportacaoMovProSai::InicializaVariaveis();
}

TImportacaoMovProSai::~TImportacaoMovProSai() = default;

void TImportacaoMovProSai::InicializaVariaveis() {
  TImportacaoMovProPadrao::InicializaVariaveis();
  // -1 stands for not given, because 0 is accepted as a code by the test in SetRegistro.
  FCodNatRec = -1;
}

bool TImportacaoMovProSai::GetSearchKeyTabCSTICMS() {
  TDAOFactory* E = GetEmpresa();
  // The code is taken as a CSOSN unless the company imports the ICMS values of the Simples
  // Nacional; without a company it is also taken as a CSOSN.
  return CSTICMSLido(!(E && TSimplesNacional_Util::ImportarValoresICMSSN(E)));
}

void TImportacaoMovProSai::SetRegistro(bool prAplicaPlanos, bool prImportaItens, bool prAtuCadastroProduto) {
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  // Unlike the incoming side, a stored entry is still written to when its header asks for existing
  // entries to be checked.
  if (TLancamentoPadraoMGR* H = Cabecalho(); H && H->GetExisteLancamento() && !H->GetVerificaLancExistente()) return;
  if (auto* S = ItemEntSai()) S->SetProcessoTrocaCFOP(FProcessoTrocaCFOP);
  TImportacaoMovProPadrao::SetRegistro(prAplicaPlanos, prImportaItens, prAtuCadastroProduto);
  if (!FNovaLinha) return;
  TDAOFactory* E = GetEmpresa();
  // The revenue nature: the row of the code for the line's COFINS CST, else the first of the code.
  if (FCodNatRec >= 0 && FDAONatRec && FDAONatRec->Active()) {
    // The code alone can have several rows, one per CST, so the search with the CST has to come
    // first.
    bool wAchou = FDAONatRec->SearchKey("BDNATREC;BDCST", {Variant(FCodNatRec), Variant(Trim(FCSTCOFLay))});
    if (!wAchou) wAchou = FDAONatRec->SearchKey("BDNATREC", {Variant(FCodNatRec)});
    if (wAchou) {
      if (TField* f = P->FindField("BDCODNATREC"_dao)) f->SetAsInteger(TDAOFactory::CampoInteiro(FDAONatRec, "BDCODNATREC"_dao));
      if (TField* f = P->FindField("BDNATREC"_dao)) f->SetAsInteger(FCodNatRec);
    }
  }
  if (!E || !TSimplesNacional_Util::IsOptanteSimplesNacional(E)) SetRedBCICMSCadEmp();
  if (FCGCTerFiltroTela != "#")
    if (TField* f = P->FindField("BDCNPJ"_dao)) f->SetAsString(FCGCTerFiltroTela);
  if (Trim(FCodProdArqLay) != "#" && !Trim(FCodProdArqLay).empty())
    if (TField* f = P->FindField("BDCODSAIDA"_dao)) f->SetAsString(Trim(FCodProdArqLay));
  DestacaValoresST();
  // The parameter itself is switched off, so the item hand-off, the state plan and the adjustment
  // plan below are without plans too. The incoming side keeps a separate flag and hands its item
  // the parameter unchanged.
  if (DentroSegregacaoCFOP()) prAplicaPlanos = false;
  if (prAplicaPlanos) {
    AplicaAcoesCFOP();
    SomarIPIProduto();
    AplicaAcoes();
  } else {
    SomarIPIProduto();
  }
  SetDadosC100();
  if (auto* S = ItemEntSai()) S->SetImportaDapi(false);
  InsertRegistro(prImportaItens);
  SetAjusteValoresICMS_SN();
  DestacaValoresIPI();
  if (P->GetHugeFileForTpIntegracao())
    if (TField* f = P->FindField("BDSESSAO"_dao)) f->SetAsInteger(P->GetSessaoImp());
  P->Post();
  const bool wZerada = NotaCanceladaZerada();
  if (!wZerada && prAplicaPlanos) AplicaAcoesCATSP();
  if (prImportaItens && FImportacaoItemPadrao && FImportacaoItemPadrao->GetDAOItem()) SetItemLancamento(prAplicaPlanos);
  if (!wZerada) {
    // A document issued by a third party gets no tax differential from this side.
    if (LigadoES(E, "BDDIFALIQ"_dao) && !FEmissaoTerceiro) SetDiferencialAliquotaProduto(RefEmissaoCabecalho());
    // The outgoing adjustment has no anticipation rows to offer and passes the month of issue,
    // where the incoming one passes 0.
    if (prAplicaPlanos) AplicaAcoesAjuste("BDLANPROSAI", nullptr, RefEmissaoCabecalho());
  }
  if (auto* S = ItemEntSai()) S->SetImportaDapi(true);
  SetRegistroIsentasOutrasDapi();
  TrocaChavesAgregado();
}

void TImportacaoMovProSai::AplicaAcoesCFOP() {
  TImportacaoMovProPadrao::AplicaAcoesCFOP();
  TParametroFiltroTrocaCFOP* p = GetParametroTrocaCFOP();
  if (!p || !FPlanoCFOPDaEmpresa || !FDAOAcoesTrocaCFOP || !FDAOAcoesTrocaCFOP->DAOAcoesExistentes()) return;
  // 1 is the outgoing side in the CFOP plan only; the state plan and the general filter below use
  // 2.
  p->iTIPOLAN = 1;
  p->iCODCSTICMSFIL = TDAOFactory::CampoInteiro(FDAOMovProd, "BDCODCSTICMS"_dao);
  int wChave = 0;
  FDAOAcoesTrocaCFOP->AplicaAcoesMovProd(FDAOMovProd, *p, wChave);
  if (wChave > 0)
    if (auto* S = ItemEntSai(); S && S->GetListaTrocas()) S->GetListaTrocas()->SetEfetuouTroca(FCodEmpLay, FChaveLay, true);
}

void TImportacaoMovProSai::AplicaAcoes() {
  TImportacaoMovProPadrao::AplicaAcoes();
  AplicaAcoesLado(true);
}

void TImportacaoMovProSai::AplicaAcoesCATSP() {
  TImportacaoMovProPadrao::AplicaAcoesCATSP();
  if (TParametroFiltroTrocaCAT* p = GetParametroTrocaCAT()) p->iTIPOLAN = 2;
  AplicaPlanoEstadual(LigadoES(GetEmpresa(), "BDLANPROSAI"_dao), "BDLANPROSAI");
}

void TImportacaoMovProSai::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  TImportacaoMovProPadrao::PreencheParametroFiltroTroca(prParametro);
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  prParametro.SetiTIPOLAN(2);
  prParametro.SetiCODCSTICMSSAIFIL(TDAOFactory::CampoInteiro(P, "BDCODCSTICMS"_dao));
  prParametro.SetiCODCSTCOFSAIFIL(TDAOFactory::CampoInteiro(P, "BDCODCSTCOF"_dao));
  prParametro.SetiCODCSTIPISAIFIL(TDAOFactory::CampoInteiro(P, "BDCODCSTIPI"_dao));
  prParametro.SetiCODCSTPISSAIFIL(TDAOFactory::CampoInteiro(P, "BDCODCSTPIS"_dao));
  // Only the outgoing filter takes the CNPJ of the line, and a null column leaves the filter as
  // the base class filled it.
  if (TField* f = P->FindField("BDCNPJ"_dao); f && !f->IsNull()) prParametro.SetsCNPJTER2(f->AsString());
}

void TImportacaoMovProSai::SetItemLancamento(bool prAplicaPlanos) {
  TImportacaoMovProPadrao::SetItemLancamento(prAplicaPlanos);
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  if (!S) return;
  // For operation type "2" the original ST goes as zero, and EntregaItem passes on only amounts
  // above zero, so the item does not receive it.
  EntregaItem(*this, *S, FDAOMovProd, false, FVlrOriginalIPILay, FTpOp == "2" ? Currency() : FVlrOriginalSTLay,
              FIPIDevol, GetLevaICMSDesoneradoNoDesconto(), FcClass, FindDevolucao, GetEmpresa(), prAplicaPlanos,
              Cabecalho(), Natureza(S->GetCodNatLay()),
              CSTICMSDaLinha());
}

}  // namespace escrita
