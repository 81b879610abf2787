/*
 * Turns one imported product line, held in the writer's members, into a new row of the destination
 * table and, when an original-tax writer is set, into a matching original-tax row. The caller
 * resets the members with InicializaVariaveis, fills them through the setters, then calls
 * SetRegistro, which checks the line, appends the row and fills its cells. InsertRegistro comes
 * next on that same row: it settles the order numbers and finishes the original-tax row, which
 * SetRegistro only prepared. Marker values (-1, "#" or an empty text) mean "not given" and leave
 * most cells untouched. Order counters and cached CST lookups outlive the per-line reset.
 */
#include "import/writers/uImportacaoMovProPadrao.h"

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uOKA_BASE_TTABCTADBMgr.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOIMPORI.h"
#include "entries/items/uOKA_EMP_TOPMEDPADRAO.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "import/writers/uOKA_BASE_TCLASSTRIBDBMGR.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovProPadrao_ {
// Zero counts as given and -1 is the marker for not given: 0.00 gets written, -1.00 does not.
bool DadoMovPro(Currency v) { return v > Currency(-1); }
// An empty text counts as given here, because only "#" marks a text that was not set; writing it
// puts an empty value in the cell.
bool TextoMovPro(const std::string& v) { return TImportacaoItemLancamentoPadrao::Aparado(v) != "#"; }
// The IPI CST as its registry spells it: two digits.
std::string TextoCSTIPI(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }
// Stricter than TextoMovPro: an empty text is refused too. The original-tax row and the
// tax-benefit code use this test, so a blank cell of the source does not reach them.
bool TextoMovProOri(const std::string& v) {
  const std::string_view w = TImportacaoItemLancamentoPadrao::Aparado(v);
  return w != "#" && !w.empty();
}
}  // namespace uImportacaoMovProPadrao_

// The managers created with this writer as owner are freed by it. The CST texts are set once here;
// the lookups test Active() on most registries first, so a registry that is not open leaves its
// columns unwritten instead of failing.
TImportacaoMovProPadrao::TImportacaoMovProPadrao(TComponent* prOwner) : TComponent(prOwner) {
  FDAOCSTICMS = TOKA_BASE_TTABCSTICMSMGR::CreateMgr(this, false);
  FDAOCSTICMS->CommandText("select * from OKA_BASE_TTABCSTICMS");
  FDAOCSTCOF = TOKA_BASE_TTABCSTCOFMGR::CreateMgr(this, false);
  FDAOCSTCOF->CommandText("select * from OKA_BASE_TTABCSTCOF");
  FDAOCSTPIS = TOKA_BASE_TTABCSTPISMGR::CreateMgr(this, false);
  FDAOCSTPIS->CommandText("select * from OKA_BASE_TTABCSTPIS");
  FDAOCSTIPI = TOKA_BASE_TTABCSTIPIMGR::CreateMgr(this, false);
  FDAOCSTIPI->CommandText("select * from OKA_BASE_TTABCSTIPI");
  FDAOConta = TOKA_BASE_TTABCTAMGR::CreateMgr(this);
  // Both pointers start on the same manager. FDAOEmpresaSQL is the one in use, while
  // FDAOEmpresaSQLPropria remembers that the writer made it, so that SetFDAOEmpresaSQL knows what
  // it may free.
  FDAOEmpresaSQL = FDAOEmpresaSQLPropria = TEmpresasMGR::CreateMgr(this);
  FDAOAcoesTrocaCFOP = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(this, false, false);
  FDAOModelo = TOKA_BASE_TTABMODELOLANMGR::CreateMgr(this, false, false);
  FDAOModelo->CommandText("select * from OKA_BASE_TTABMODELOLAN");
  FUtilTreeview = new TUtilImportacao_Padrao_Treeview(this);
  FProdutoMgr = TSQLMGR::CreateMgr(this);
  FDAONatureza = TSQLMGR::CreateMgr(this);
  FDAONatureza->CommandText("select BDCODNAT, BDCODTIPOSER from OKA_BASE_TNATOP");
  FDAOParGer = TTPARGERMGR::CreateMgr(this);
  FImportacaoC177 = std::make_unique<TImportacaoLancamentoC177>(this);
  FImportacaoC177->InicializaVariaveis();
  FImportacaoC173 = std::make_unique<TImportacaoLancamentoC173>(this);
  FDAOClassTrib = TOKA_BASE_TCLASSTRIBMGR::CreateMgr(this, false);
  FDAOClassTrib->GetConsulta();
  FDAOClassTribIS = TOKA_BASE_TCLASSTRIB_ISMGR::CreateMgr(this, false);
  FDAOClassTribIS->GetConsulta();
  FDifAliq = std::make_unique<TImportacaoDifAliqPadrao>(this);
  FDifAliqPR = std::make_unique<TImportacaoDifAliqPR>(this);
  // The importer resets the writer before each line; the markers keep a forgotten reset from
  // writing zeros.
  TImportacaoMovProPadrao::InicializaVariaveis();
}

// The own managers are component children: ~TComponent frees each of them once; the handed ones
// are only referred to.
TImportacaoMovProPadrao::~TImportacaoMovProPadrao() {
  // A header that still holds the writer's own C100/D100 manager lets it go before it is freed.
  for (TDAOFactory* H : FCabecalhosAgregados) {
    if (FDAO_C100) H->RemoveAggregateDAO(FDAO_C100.get());
    if (FDAO_D100) H->RemoveAggregateDAO(FDAO_D100.get());
    // Without this the header would later notify a writer that is already gone.
    H->RemoveFreeNotification(this);
  }
}

// Drops a header that is being destroyed, so that the destructor does not call RemoveAggregateDAO
// through a dangling pointer.
void TImportacaoMovProPadrao::Notification(TComponent* prComponent, TOperation prOperacao) {
  TComponent::Notification(prComponent, prOperacao);
  if (prOperacao == opRemove)
    std::erase_if(FCabecalhosAgregados, [&](TDAOFactory* d) { return static_cast<TComponent*>(d) == prComponent; });
}

// Takes ownership. The object is first detached from its component owner, because that owner would
// also free it, and the unique_ptr would then delete it a second time. SetDAO_C100, SetDAO_D100
// and SetDAOTrocaNcmProd follow the same rule.
void TImportacaoMovProPadrao::SetImportacaoImpostoOriginal(std::unique_ptr<TImportacaoImpostoOriginal> p) {
  if (p && p->Owner()) p->Owner()->RemoveComponent(p.get());
  FImpostoOriginal = std::move(p);
}

void TImportacaoMovProPadrao::SetDAO_C100(std::unique_ptr<TOKA_EMP_TC100MGR> p) {
  if (p && p->Owner()) p->Owner()->RemoveComponent(p.get());
  FDAO_C100 = std::move(p);
}

void TImportacaoMovProPadrao::SetDAO_D100(std::unique_ptr<TOKA_EMP_TD100PADRAOMGR> p) {
  if (p && p->Owner()) p->Owner()->RemoveComponent(p.get());
  FDAO_D100 = std::move(p);
}

// The destination table is only referred to, not owned. The exchange-actions manager must share
// its query list, so the list is passed on when that manager exists already; otherwise SetRegistro
// does it on creating one.
void TImportacaoMovProPadrao::SetDAOMovProd(TOKA_EMP_TMOVPROPADRAOMGR* p) {
  FDAOMovProd = p;
  if (p && FDAOAcoesTroca) FDAOAcoesTroca->SetObjListaDaoConsulta(p->GetObjListaDaoConsulta());
}

// Handing in another manager frees the writer's own one, and from then on the writer only refers
// to the one received. The early return keeps a repeated call with the same pointer from freeing
// what is still in use.
void TImportacaoMovProPadrao::SetFDAOEmpresaSQL(TEmpresasMGR* p) {
  if (p == FDAOEmpresaSQL) return;
  if (FDAOEmpresaSQLPropria && FDAOEmpresaSQLPropria != p) FreeAndNil(FDAOEmpresaSQLPropria);
  FDAOEmpresaSQL = p;
}

void TImportacaoMovProPadrao::SetImportacaoLancamentoC177(std::unique_ptr<TImportacaoLancamentoC177> p) {
  FImportacaoC177 = std::move(p);
}

void TImportacaoMovProPadrao::SetDAOTrocaNcmProd(std::unique_ptr<TDAOFactory> p) {
  if (p && p->Owner()) p->Owner()->RemoveComponent(p.get());
  FDAOTrocaNcmProd = std::move(p);
}

// Reads the cell of the current row, not the member, so it depends on where FDAOMovProd is
// positioned; SetRegistro fills that cell only for an original value above zero.
Currency TImportacaoMovProPadrao::GetVLRITEMORIGINAL() const {
  return TDAOFactory::CampoMoeda(FDAOMovProd, "BDVLRORIGINALITEM"_dao);
}

// Trimming and upper-casing leave the "#" marker as it is, so an unset model stays unset.
void TImportacaoMovProPadrao::SetModeloLay(const std::string& v) { FModeloLay = UpperCase(Trim(v)); }
void TImportacaoMovProPadrao::SetEspecieLay(const std::string& v) { FEspecieLay = Trim(v); }
void TImportacaoMovProPadrao::SetSerieLay(const std::string& v) { FSerieLay = Trim(v); }
void TImportacaoMovProPadrao::SetNrDocLay(const std::string& v) { FNrDocLay = Trim(v); }

// Brings the CST to three characters, the form used for the registry lookup: "0060" loses its
// first character and becomes "060", "60" is padded to "060" and "5" to "005". A text of five or
// more characters passes unchanged.
void TImportacaoMovProPadrao::SetCSTICMSLay(const std::string& v) {
  std::string w = Trim(v);
  if (w.size() == 4) w = w.substr(1, 3);
  if (w.size() < 3) w = std::string(3 - w.size(), '0') + w;
  FCSTICMSLay = FCSTICMSOriginal = w;
}

// Replaces the markers with zeros, overwriting any amounts already set. Since zero counts as
// given, SetRegistro will then write these columns as 0 instead of skipping them, so real amounts
// have to be set after this call.
void TImportacaoMovProPadrao::ZeraValoresNaoInformados() {
  const Currency z;
#define MOVPRO_ZERA(Setter, Coluna) Setter(z);
  MOVPRO_VALORES(MOVPRO_ZERA)
#undef MOVPRO_ZERA
  SetVlrSTLay(z);
  SetMOTDESONERACAOLay(0);
  SetMotivoDesoneracaoSTLay(0);
  SetVlrCBENEFLay(0.0);
  // These two go back to the marker after the zeros, so they end as not given.
  SetBCFCPRETIDOLay(Currency(-1));
  SetALIQFCPRETIDOLay(Currency(-1));
}

// Puts each member back to the marker its later test expects, so the kind of marker and the test
// in SetRegistro must change together. FOrdVincPro, FListaOrdemProd, FListaOrdensArq and the CST
// caches are not touched, because they have to carry on from one line to the next.
void TImportacaoMovProPadrao::InicializaVariaveis() {
  FOrigemProduto = topNenhum;
  for (int* v : {&FCodEmpLay, &FChaveLay, &FOrdemLay, &FOrdemProLay, &FOrdemProOrigLay, &FAltCodProdLay, &FCodProdLay,
                 &FCodEx, &FNCM, &FCodUniMed, &FCodNatLay, &FCodTerLay, &FCodCtaLay, &FCodFatConLay, &FAltCodFatConLay,
                 &FCSTIPILay, &FMotivoDesoneracaoST, &FMOTDESONERACAO, &FCODNATREC2, &FRefImp, &FCBNEF})
    *v = -1;
  // Zero is enough as a marker here, since the column is written only for a code above zero.
  FCODCREDPRES = 0;
  // Zero, not -1: SetRegistro writes this column for anything above -1, so a line that never sets
  // it still gets 0.
  FAltCodProd = Variant(0);
  for (std::string* v : {&FCodProdArqLay, &FCodigoEan, &FCodCest, &FCodNatProdArqLay, &FOrdemProdArqLay, &FApeUniMed,
                         &FCONTACTALay, &FMovFisicoLay, &FModeloLay, &FEspecieLay, &FSerieLay, &FNrDocLay,
                         &FIDTrocaCFOPLay, &FCNPJTerLay, &FIETerLay, &FNomeTerLay, &FCSTICMSLay, &FCSTICMSOriginal,
                         &FCSTPISLay, &FCSTCOFLay, &FPISCOFQTDLay, &FTpOp, &FCBNEFDESC})
    *v = "#";
  // These texts use the empty string as marker, not "#"; the code that writes them tests for
  // emptiness, and a "#" would be stored as data.
  for (std::string* v : {&FDescProdArqLay, &FChaveSped, &FIBS_PRES_COD_CRED, &FCBS_PRES_COD_CRED,
                         &FIBS_CBS_DESCCLASSTRIB, &FIS_CODCCLASSTRIB, &FIS_UN_TRIB, &FIBS_CBS_CST, &FClassTrib, &FcClass,
                         &FindDevolucao})
    v->clear();
  // A launch date is written only when its value is above 0, so -1 keeps the cell untouched.
  FDtLancamento = FDtFabMed = FDtValMed = TDateTime(-1);
  FDataNatRend = TDateTime();
  FQtdItemLay = FVlrCBENEF = -1.0;
  FQtdLote = 0;
  for (Currency* v : {&FVlrItemLay, &FVlrOriginalItemLay, &FVlrIPILay, &FVlrOriginalIPILay, &FVlrSTLay,
                      &FVlrOriginalSTLay, &FBCICMSLay, &FBCICMSRedLay, &FAliqICMSLay, &FBCIPILay, &FAliqIPILay, &FBCFCP,
                      &FImpostoImportacao, &FVlrAFRMM, &FVlrAbatimentoC100, &FVLRCREDICMSSN})
    *v = Currency(-1);
// The MOVPRO_VALORES list drives the reset here, the zeros of ZeraValoresNaoInformados and the
// writing in SetRegistro, so an entry added to the list takes part in the three.
#define MOVPRO_MARCA(Setter, Coluna) FValor_##Setter = Currency(-1);
  MOVPRO_VALORES(MOVPRO_MARCA)
#undef MOVPRO_MARCA
#define MOVPRO_MARCA(Nome) F##Nome = Currency();
  MOVPRO_IBS_CBS(MOVPRO_MARCA)
#undef MOVPRO_MARCA
  for (Currency* v : {&FVlrPISST, &FVlrCofST, &FIPIDevol, &FAliqSN, &FVlrMaxMed}) *v = Currency();
  FEmissaoTerceiro = FImportaProdutoSemCST = false;
  FNovaLinha = false;
  FProcessoTrocaCFOP = false;
  FTrocaCodProdVinc = FTrocaCodProd = FTrocaOrdVincPro = Variant();
}

// Checks the line, appends a row and fills it, without giving it its order numbers. The checks
// that show a dialog return before Append, so no row is added and FNovaLinha keeps its value,
// false after a reset. Call InsertRegistro only when a row was appended, since it writes to the
// current row.
void TImportacaoMovProPadrao::SetRegistro(bool prAplicaPlanos, bool /*prImportaItens*/, bool /*prAtuCadastroProduto*/) {
  using namespace uImportacaoMovProPadrao_;
  if (FProcessoTrocaCFOP) SetDadosProcessoTrocaCFOP();
  if (FOrigemProduto == topNenhum && !FProcessoTrocaCFOP) {
    MessageDlgKVT("Faltou setar a origem do produto(entrada/saída)", mtWarning, {mbOK}, 0);
    return;
  }
  // An amount given must come with its original value: FVlrItemLay = 100 with FVlrOriginalItemLay
  // still at -1 stops the line. An amount of 0 needs its original as well, because 0 counts as
  // given.
  const struct {
    Currency Valor, Original;
    const char* Mensagem;
  } cOriginais[] = {{FVlrItemLay, FVlrOriginalItemLay, "Faltou informar o valor original do item!"},
                    {FVlrIPILay, FVlrOriginalIPILay, "Faltou informar o valor original do IPI!"},
                    {FVlrSTLay, FVlrOriginalSTLay, "Faltou informar o valor original da ST!"}};
  for (const auto& c : cOriginais)
    if (DadoMovPro(c.Valor) && c.Original == Currency(-1)) {
      MessageDlgKVT(c.Mensagem, mtWarning, {mbOK}, 0);
      return;
    }
  if (!FDAOProduto && FAltCodProdLay == 1 && !FProcessoTrocaCFOP) {
    MessageDlgKVT("Faltou setar o DAO de Produtos", mtWarning, {mbOK}, 0);
    return;
  }
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  // A missing destination table stops the import with an exception, while the gaps in the line's
  // data above only show a warning and skip the line.
  if (!P) throw Exception("Importação das linhas de produto sem a tabela de destino.");
  // Created on the first line that needs it, when none was handed in, and kept for the following
  // lines.
  if (!FDAOAcoesTroca) {
    FDAOAcoesTroca = FDAOAcoesTrocaProprio = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(this, false, true);
    FDAOAcoesTroca->SetObjListaDaoConsulta(P->GetObjListaDaoConsulta());
  }
  // Comes before the lookups, because the IPI and tax-benefit rules below read the company through
  // GetEmpresa().
  CarregaEmpresa(prAplicaPlanos);
  P->Append();
  FNovaLinha = true;
  // Has to run before the original-tax row is prepared: both that row and the CST cells below take
  // their codes from FCSTsDaLinha.
  BuscaCSTsDaLinha();
  // The false argument only loads the original-tax values. They are written by InsertRegistro,
  // once the order numbers that form part of that row are known.
  if (!FProcessoTrocaCFOP)
    SetDadosImpostoOriginal(false);
  else
    SetDadosImpostoOriginalTrocada(FOrdemProOrigLay, false);
  // The value made for the cell goes into it (moved, not copied): the same check against the
  // column and the same conversion as a field's setter.
  auto wPoe = [&](const auto& c, Variant v) {
    // A column that the table does not have is skipped silently, which lets the same code fill
    // tables with different sets of columns.
    if (TField* f = P->FindField(c)) P->SetValorCampo(f->Index(), std::move(v));
  };
  // The columns whose kind differs, in some table, from the value's: the value goes in the column's.
  auto wPoeNoTipo = [&](const auto& c, Variant v) {
    if (TField* f = P->FindField(c)) P->SetValorCampo(f->Index(), NoTipoDaColuna(f->DataType(), std::move(v)));
  };
  // Same rule for amounts: -1 leaves the cell as Append left it, 0 is written.
  auto wMoeda = [&](const auto& c, Currency v) {
    if (!DadoMovPro(v)) return;
    if (TField* f = P->FindField(c)) P->SetMoedaCampo(f->Index(), v);
  };
  // A text counts as given when it differs from "#" once trimmed; it is written as given.
  auto wTexto = [&](const auto& c, const std::string& v) {
    if (TextoMovPro(v)) wPoe(c, Variant(v));
  };
  // For texts reset to empty instead of "#"; wTexto would take their empty marker for a given
  // value and write it.
  auto wTextoNaoVazio = [&](const auto& c, const std::string& v) {
    if (!v.empty()) wPoe(c, Variant(v));
  };
  wPoe("BDCODEMP"_dao, Variant(FCodEmpLay));
  wPoe("BDCHAVE"_dao, Variant(FChaveLay));
  // An original value of 0 is not written, unlike the current amounts further down, for which 0 is
  // data.
  if (FVlrOriginalItemLay > Currency()) wPoe("BDVLRORIGINALITEM"_dao, Variant(FVlrOriginalItemLay));
  if (FVlrOriginalIPILay > Currency()) wPoe("BDVLRORIGINALIPI"_dao, Variant(FVlrOriginalIPILay));
  if (FCodCtaLay > 0) wPoe("BDCODCTA"_dao, Variant(FCodCtaLay));
  wTextoNaoVazio("BDDESCPROD"_dao, FDescProdArqLay);
  wTexto("BDCODPRODARQ"_dao, FCodProdArqLay);
  // The registry's product the caller resolved from the file's code.
  if (FCodProdLay > 0) wPoe("BDCODPROD"_dao, Variant(FCodProdLay));
  if (FAltCodProd.AsInteger() > -1) wPoeNoTipo("BDALTCODPROD"_dao, FAltCodProd);
  // Comes after the write of FCodCtaLay on purpose of order: when the account text is found in the
  // registry, its code replaces the one given directly.
  if (TextoMovPro(FCONTACTALay) && FDAOConta->Active() && FDAOConta->SearchKey("BDCONTACTA", {Variant(FCONTACTALay)}))
    wPoe("BDCODCTA"_dao, Variant(FDAOConta->CampoInteiro("BDCODCTA"_dao)));
  // COFINS and PIS CSTs: the table's code of the row holding the CST, and the CST.
  auto wCST = [&](const TCSTDaLinha& c, const std::string& v, const char* cCST, const TColunaDAO& cCod) {
    // When the registry does not hold the CST, neither cell is written, so the row does not get a
    // CST text without its code.
    if (!c.Achou) return;
    wPoe(cCod, Variant(c.Codigo));
    wPoe(cCST, Variant(v));
  };
  wCST(FCSTsDaLinha.COF, FCSTCOFLay, "BDCSTCOF", "BDCODCSTCOF"_dao);
  wCST(FCSTsDaLinha.ICMS, FCSTICMSLay, "BDCSTICMS", "BDCODCSTICMS"_dao);
  wCST(FCSTsDaLinha.PIS, FCSTPISLay, "BDCSTPIS", "BDCODCSTPIS"_dao);
  // IPI only for a company with an IPI configuration; its CST 0 is a CST like the others here.
  if (TDAOFactory* E = GetEmpresa(); E && TDAOFactory::CampoInteiro(E, "BDCODCONFIPI"_dao) > 0) {
    if (FCSTIPILay >= 0 && FCSTsDaLinha.IPI.Achou) {
      wPoe("BDCODCSTIPI"_dao, Variant(FCSTsDaLinha.IPI.Codigo));
      wPoe("BDCODEXPCSTIPI"_dao, Variant(FCSTIPILay));
    }
    // For a company without an IPI configuration these amounts stay out of the row; the
    // original-tax row receives them all the same.
    wMoeda("BDBCIPI"_dao, FBCIPILay);
    wMoeda("BDALIQIPI"_dao, FAliqIPILay);
    wMoeda("BDVLRIPI"_dao, FVlrIPILay);
  }
  wTexto("BDMOVFISICO"_dao, FMovFisicoLay);
  if (FQtdItemLay > -1.0) wPoe("BDQTDITEM"_dao, Variant(FQtdItemLay));
  wMoeda("BDVLRITEM"_dao, FVlrItemLay);
  // The reduced base wins when given: 1000.00 with a reduced base of 700.00 writes 700.00, and
  // with the reduced base at -1 writes 1000.00. A reduced base of 0 is given too and writes 0.
  wMoeda("BDBCICMS"_dao, DadoMovPro(FBCICMSRedLay) ? FBCICMSRedLay : FBCICMSLay);
  P->SetSomaPISST(FSomaPISST);
  P->SetSomaCOFINSST(FSomaCOFINSST);
  wTexto("BDPISCOFQTD"_dao, FPISCOFQTDLay);
  wMoeda("BDALIQICMS"_dao, FAliqICMSLay);
  wPoeNoTipo("BDALIQICMSORIGINAL"_dao, Variant(FAliqICMSLay));
  wMoeda("BDVLRST"_dao, FVlrSTLay);
  // The line's amounts given, in one pass (their places found once per definition of the columns).
#define MOVPRO_GRAVA(Setter, Coluna) &Coluna ""_dao,
  // Columns and values are paired by position. Both come from the same macro list, so their order
  // matches; editing one by hand would put amounts in the wrong columns. The static list is built
  // once, on the first call.
  static const TListaColunasDAO cColunasValores{MOVPRO_VALORES(MOVPRO_GRAVA)};
#undef MOVPRO_GRAVA
#define MOVPRO_GRAVA(Setter, Coluna) FValor_##Setter,
  const Currency wValores[] = {MOVPRO_VALORES(MOVPRO_GRAVA)};
#undef MOVPRO_GRAVA
  // The last argument is the marker for amounts that were not given.
  P->SetMoedasDadas(cColunasValores, wValores, Currency(-1));
  // The FCP base goes in only beside an FCP amount above zero: a base of 500.00 with an amount of
  // 0 is left out.
  if (FValor_SetVLRFCPLay > Currency()) wMoeda("BDBCFCP"_dao, FBCFCP);
  if (FCodNatLay > 0) wPoe("BDCODNAT"_dao, Variant(FCodNatLay));
  if (FCodTerLay > 0) wPoe("BDCODTER"_dao, Variant(FCodTerLay));
  // The alternative code has no meaning alone, so it is written only together with a conversion
  // code above zero.
  if (FCodFatConLay > 0) {
    wPoe("BDCODFATCON"_dao, Variant(FCodFatConLay));
    if (FAltCodFatConLay >= 0) wPoe("BDALTCODFATCON"_dao, Variant(FAltCodFatConLay));
  }
  // The model through the registry: written only when the registry holds its code.
  if (TextoMovPro(FModeloLay) && FDAOModelo->Active()) {
    const int wModelo = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(FModeloLay);
    if (FDAOModelo->SearchKey("BDMODELO", {Variant(wModelo)})) wPoe("BDMODELO"_dao, Variant(wModelo));
  }
  wTexto("BDESPECIE"_dao, FEspecieLay);
  wTexto("BDSERIE"_dao, FSerieLay);
  wTexto("BDNRDOC"_dao, FNrDocLay);
  if (FDtLancamento.Value > 0) wPoe("BDDATALANC"_dao, Variant(FDtLancamento));
  wTexto("BDIDTROCACFOP"_dao, FIDTrocaCFOPLay);
  wTexto("BDCODIGOEAN"_dao, FCodigoEan);
  if (TextoMovPro(FCodCest)) {
    // The product's CEST (its digits) on the line.
    std::string wDigitos;
    // Keeping only digits turns "28.038.00" into 2803800; leading zeros vanish in the integer, so
    // "01.001.00" becomes 100100. The limit of nine digits keeps std::stoi within the range of an
    // int, where a longer text could throw.
    for (char c : FCodCest)
      if (c >= '0' && c <= '9') wDigitos += c;
    if (!wDigitos.empty() && wDigitos.size() < 10) wPoe("BDCODCEST"_dao, Variant(std::stoi(wDigitos)));
  }
  if (!P->FindField("BDORIGEMPROD"_dao))
    throw Exception("Programador, o campo BDORIGEMPROD deve existir como campo virtual em todos os daos que são "
                    "dependentes do produto!");
  wPoe("BDORIGEMPROD"_dao, Variant(static_cast<int>(FOrigemProduto)));
  if (FProcessoTrocaCFOP) {
    // The re-written line keeps its link order and product; the counter stays where it is.
    if (!FTrocaOrdVincPro.IsNull()) wPoe("BDORDVINCPRO"_dao, FTrocaOrdVincPro);
    if (!FTrocaCodProdVinc.IsNull()) wPoe("BDCODPRODVINC"_dao, FTrocaCodProdVinc);
    if (!FTrocaCodProd.IsNull()) wPoe("BDCODPROD"_dao, FTrocaCodProd);
  } else if (!P->GetHugeFileForTpIntegracao() && P->GetSessaoImp() == 0) {
    // The increment comes first, so the number written is one above the last used. The counter
    // advances only on lines that reach this branch and is not restarted by the per-line reset.
    wPoe("BDORDVINCPRO"_dao, Variant(++FOrdVincPro));
  }
  // The tax-benefit code, when it is a code of the company's state (its first two letters).
  if (TDAOFactory* E = GetEmpresa(); E && FCBNEF >= 0 && TextoMovProOri(FCBNEFDESC) &&
                                     SameText(Trim(FCBNEFDESC).substr(0, 2), Trim(TDAOFactory::CampoTexto(E, "BDSIGLAUF"_dao)))) {
    // With BDSIGLAUF "SP", a code starting with "SP" or "sp" gets here and one starting with "RJ"
    // does not. Code and description are written together or not at all.
    wPoe("BDCBNEF"_dao, Variant(FCBNEF));
    wPoe("BDCBNEFDESC"_dao, Variant(FCBNEFDESC));
  }
  if (FCODCREDPRES > 0) wPoe("BDCODCREDPRES"_dao, Variant(Currency(FCODCREDPRES)));
  if (FMOTDESONERACAO >= 0) wPoe("BDMOTDESONERACAO"_dao, Variant(FMOTDESONERACAO));
  if (FVlrCBENEF > -1.0) wPoeNoTipo("BDVLRCBENEF"_dao, Variant(FVlrCBENEF));
  if (FMotivoDesoneracaoST >= 0) wPoe("BDMOTICMSSTDESON"_dao, Variant(FMotivoDesoneracaoST));
  wTextoNaoVazio("BDCHAVESPED"_dao, FChaveSped);
  if (FCodEmpLay > 0) FCodEmpAnterior = FCodEmpLay;
  P->SetTrataCST_060(FTrataCST_060);
  // Three cases for this exact table class: -1 leaves the cell alone, 0 writes an empty value and
  // a positive code is written. The class name is compared literally, so a class derived from it
  // would not match.
  if (FCODNATREC2 >= 0 && P->ClassName() == "TOKA_EMP_TMOVPROSAIMGR")
    wPoe("BDCODNATREC"_dao, FCODNATREC2 < 1 ? Variant() : Variant(FCODNATREC2));
  // Class of taxation of IBS and CBS, then their amounts (0 when not given).
  if (!FIBS_CBS_DESCCLASSTRIB.empty() && FDAOClassTrib->Active() &&
      FDAOClassTrib->SearchKey("BDCCLASSTRIB", {Variant(FIBS_CBS_DESCCLASSTRIB)})) {
    // The registry row found gives both values, so the class code and the CST written here agree
    // with each other.
    wPoeNoTipo("BDIBS_CBS_CODCCLASSTRIB"_dao, Variant(FDAOClassTrib->CampoInteiro("BDCODCCLASSTRIB"_dao)));
    wPoe("BDIBS_CBS_CST"_dao, Variant(FDAOClassTrib->CampoInteiro("BDCOD_CST_IBS_CBS"_dao)));
  }
  // Each amount straight into its money cell, without a value made for it, all in one pass.
#define MOVPRO_GRAVA(Nome) &"BD"_dao #Nome,
  static const TListaColunasDAO cColunasIBS_CBS{MOVPRO_IBS_CBS(MOVPRO_GRAVA)};
#undef MOVPRO_GRAVA
#define MOVPRO_GRAVA(Nome) F##Nome,
  const Currency wValoresIBS_CBS[] = {MOVPRO_IBS_CBS(MOVPRO_GRAVA)};
#undef MOVPRO_GRAVA
  // No marker is passed here, unlike SetMoedasDadas above: these amounts are reset to 0, and the
  // zeros are written too.
  P->SetMoedasCampos(cColunasIBS_CBS, wValoresIBS_CBS);
  // An effective rate below 1 without reduction is the current rate of the group, when given.
  const struct {
    Currency Efetiva, Reducao, Vigente;
    const char* Coluna;
  } cGrupos[] = {{FIBS_MUN_ALIQ_MUNICIP, FIBS_MUN_REDUCAO, FIBS_MUN_ALIQ_VIGENTE, "BDIBS_MUN_ALIQ_MUNICIP"},
                 {FIBS_UF_ALIQ_UF, FIBS_UF_REDUCAO, FIBS_UF_ALIQ_VIGENTE, "BDIBS_UF_ALIQ_UF"},
                 {FIBS_CBS_ALIQ_CBS, FIBS_CBS_REDUCAO, FIBS_CBS_ALIQ_VIGENTE, "BDIBS_CBS_ALIQ_CBS"}};
  // Must follow the pass above, so that the current rate is what remains in the column. Effective
  // 0, reduction 0 and current 17.70 write 17.70; with a reduction of 60 the effective rate stays,
  // even if it is 0.
  for (const auto& g : cGrupos)
    if (g.Efetiva < Currency(1) && g.Reducao < Currency(1) && g.Vigente > Currency()) wPoe(g.Coluna, Variant(g.Vigente));
  wTextoNaoVazio("BDIBS_PRES_COD_CRED"_dao, FIBS_PRES_COD_CRED);
  wTextoNaoVazio("BDCBS_PRES_COD_CRED"_dao, FCBS_PRES_COD_CRED);
  if (!FIS_CODCCLASSTRIB.empty()) FDAOClassTribIS->AplicaClasse(FIS_CODCCLASSTRIB, *P);
  // The import tax and the AFRMM: the side that keeps them writes the amount given, every other
  // line 0 (each cell written once).
  const bool wImportacao = GravaImpostosImportacao();
  wPoe("BDVLRAFRMM"_dao, Variant(wImportacao && DadoMovPro(FVlrAFRMM) ? FVlrAFRMM : Currency()));
  wPoe("BDVLRII"_dao, Variant(wImportacao && DadoMovPro(FImpostoImportacao) ? FImpostoImportacao : Currency()));
  // Zero is a valid original order here; only a negative value means there is none.
  if (FOrdemProOrigLay >= 0) wPoe("BDORDEMPROORIG"_dao, Variant(FOrdemProOrigLay));
}

// Second half of the line's work, on the row SetRegistro appended. The steps depend on each other:
// the item order comes first, the product order is counted within it, and the original-tax row
// needs both. The method does not post the row itself.
void TImportacaoMovProPadrao::InsertRegistro(bool prImportaItens) {
  using namespace uImportacaoMovProPadrao_;
  TImportacaoItemLancamentoPadrao* W = FImportacaoItemPadrao;
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  // The item line of the nature gives the order: found, or appended empty; its amounts come when
  // the line is complete (SetItemLancamento).
  if (prImportaItens && FOrdemLay == -1 && W && W->GetDAOItem())
    FOrdemLay = W->PosicionaItem(FCodEmpLay, FChaveLay, TDAOFactory::CampoInteiro(P, "BDCODNAT"_dao));
  // FOrdemLay is part of the counter's key, so it must be final before this call. Each call uses
  // up a number, so call it once per line.
  FOrdemProLay = GetOrdemMovPro(FChaveLay, FOrdemLay);
  // FieldByName raises an exception when the column is missing, whereas FindField lets SetRegistro
  // skip it: a row cannot do without its order.
  P->FieldByName("BDORDEMPRO"_dao).SetAsInteger(FOrdemProLay);
  // The SPED file importer finds later the line it wrote for a line of its file.
  // The SPED file importer is told by its class (or a class derived from it), its name compared
  // ignoring case.
  if (ClassName() == "TImportacaoMovProSai" && Owner() && Owner()->InheritsFrom("TImportacaoSpedMGR")) {
    // The trimmed copies serve only for the test. The key is built from the texts as they came, so
    // a later search must pass the same texts, spaces included.
    const std::string wNat = Trim(FCodNatProdArqLay), wOrdem = Trim(FOrdemProdArqLay);
    if (!wNat.empty() && wNat != "#" && !wOrdem.empty() && wOrdem != "#") {
      if (!FListaOrdensArq) FListaOrdensArq = std::make_unique<std::map<std::string, TOrdemProd>>();
      // emplace keeps an existing entry: when two lines of a document share nature, product and
      // order, the search finds the orders of the first one.
      FListaOrdensArq->emplace(GetChaveListaOrdensArq(FOrdemProdArqLay, FCodNatProdArqLay, FCodProdArqLay),
                               TOrdemProd{FOrdemLay, FOrdemProLay});
    }
  }
  P->FieldByName("BDORDEM"_dao).SetAsInteger(FOrdemLay);
  // Now that FOrdemLay and FOrdemProLay are settled, the values loaded by SetRegistro can be
  // written.
  if (!FProcessoTrocaCFOP)
    SetDadosImpostoOriginal(true);
  else
    SetDadosImpostoOriginalTrocada(FOrdemProOrigLay, true);
}

// The parts do not follow the parameter order: company 1, key 25, nature "5102", product "ABC" and
// order "3" give "1.25.5102.ABC.3". Company and key come from the current members, so a search
// finds only lines of the document set at that moment.
std::string TImportacaoMovProPadrao::GetChaveListaOrdensArq(const std::string& prOrdemArq,
                                                            const std::string& prCodNatArq,
                                                            const std::string& prCodProdArq) const {
  return std::to_string(FCodEmpLay) + "." + std::to_string(FChaveLay) + "." + prCodNatArq + "." + prCodProdArq + "." +
         prOrdemArq;
}

// Returns null when a part of the key is blank, when nothing was recorded yet or when the line is
// not found. The pointer refers into the map and must not be freed; later insertions do not
// invalidate it.
const TOrdemProd* TImportacaoMovProPadrao::GetOrdemListaOrdensArq(const std::string& prOrdemArq,
                                                                  const std::string& prCodNatArq,
                                                                  const std::string& prCodProdArq) const {
  if (Trim(prOrdemArq).empty() || Trim(prCodNatArq).empty() || Trim(prCodProdArq).empty() || !FListaOrdensArq)
    return nullptr;
  auto it = FListaOrdensArq->find(GetChaveListaOrdensArq(prOrdemArq, prCodNatArq, prCodProdArq));
  return it == FListaOrdensArq->end() ? nullptr : &it->second;
}

// Does its search only while the original-tax writer has no table, so calling it for each line
// costs little once linked. If no matching child is found, the writer stays without a table and
// the writing step of SetDadosImpostoOriginal does nothing.
void TImportacaoMovProPadrao::LigaImpostoOriginalDoItem() {
  TImportacaoImpostoOriginal* R = FImpostoOriginal.get();
  // The original-tax manager is the one the item manager holds.
  if (!R || R->GetDAOImpOri() || !FImportacaoItemPadrao || !FImportacaoItemPadrao->GetDAOItem()) return;
  TComponent* I = FImportacaoItemPadrao->GetDAOItem();
  for (int i = 0; i < I->ComponentCount(); ++i)
    if (auto* d = dynamic_cast<TOKA_EMP_TMOVPROPADRAOIMPORIMGR*>(I->Components(i))) {
      R->SetDAOImpOri(d);
      return;
    }
}

// Resolves the line's CSTs once, for both the product row and the original-tax row. Texts already
// searched are answered from the maps, so a file that repeats a few CSTs searches the COFINS, PIS
// and IPI registries once for each distinct text.
void TImportacaoMovProPadrao::BuscaCSTsDaLinha() {
  using namespace uImportacaoMovProPadrao_;
  FCSTsDaLinha = TCSTsDaLinha();
  auto wBusca = [](std::map<std::string, TCSTDaLinha, std::less<>>& prLidos, TDAOFactory* T, const std::string& v,
                   const char* cCST, const TColunaDAO& cCod, TCSTDaLinha& c) {
    // A closed registry returns before the cache is touched; otherwise its failed search would be
    // remembered and still be used after it opens.
    if (!TextoMovPro(v) || !T->Active()) return;
    if (const auto it = prLidos.find(v); it != prLidos.end()) {
      c = it->second;
      return;
    }
    if (T->SearchKey(cCST, {Variant(v)})) {
      c.Achou = true;
      c.Codigo = T->CampoInteiro(cCod);
    }
    // A failed search is stored as well, so an unknown CST is not searched again on each line.
    prLidos.emplace(v, c);
  };
  wBusca(FCSTsCOF, FDAOCSTCOF, FCSTCOFLay, "BDCSTCOF", "BDCODCSTCOF"_dao, FCSTsDaLinha.COF);
  // Cleared before the call, so that a code left by the previous line cannot be taken for this
  // one. If the search succeeds without filling it, the code is read from the registry's current
  // row.
  FCSTICMSLido = TCSTDaLinha();
  if (GetSearchKeyTabCSTICMS()) {
    FCSTsDaLinha.ICMS.Achou = true;
    FCSTsDaLinha.ICMS.Codigo =
        FCSTICMSLido.Achou ? FCSTICMSLido.Codigo : FDAOCSTICMS->CampoInteiro("BDCODCSTICMS"_dao);
  }
  wBusca(FCSTsPIS, FDAOCSTPIS, FCSTPISLay, "BDCSTPIS", "BDCODCSTPIS"_dao, FCSTsDaLinha.PIS);
  // The IPI registry is read for the line of a company with an IPI configuration (where CST 0
  // counts) and for the original-tax row (a CST above 0).
  TDAOFactory* E = GetEmpresa();
  const bool wConfIPI = E && TDAOFactory::CampoInteiro(E, "BDCODCONFIPI"_dao) > 0;
  // The number is turned into the registry's text first: 5 is searched as "05" and, for a company
  // with an IPI configuration, 0 as "00". A negative value never reaches the conversion.
  if (FCSTIPILay > 0 || (wConfIPI && FCSTIPILay >= 0))
    wBusca(FCSTsIPI, FDAOCSTIPI, TextoCSTIPI(FCSTIPILay), "BDCSTIPI", "BDCODCSTIPI"_dao, FCSTsDaLinha.IPI);
}

// Works in two steps: with false it loads the line's values, with true it adds the order numbers
// and writes the row. The loading step must come first for the same line, because the writing step
// sets nothing but the orders.
void TImportacaoMovProPadrao::SetDadosImpostoOriginal(bool prGravar) {
  using namespace uImportacaoMovProPadrao_;
  TImportacaoImpostoOriginal* R = FImpostoOriginal.get();
  if (!R) return;
  if (prGravar) {
    if (!R->GetDAOImpOri()) return;
    R->SetORDEMLay(FOrdemLay);
    R->SetORDEMHISTLay(FOrdemProLay);
    R->SetRegistro();
    return;
  }
  LigaImpostoOriginalDoItem();
  // Clears what the previous line left. The values set under a condition below rely on it: when
  // the condition fails, the freshly reset value remains.
  R->InicializaVariaveis();
  R->SetCODEMPLay(FCodEmpLay);
  R->SetCHAVELay(FChaveLay);
  R->SetALIQCOFINSLay(FValor_SetAliqCofinsLay);
  R->SetVLRICMSLay(FValor_SetVlrICMSLay);
  R->SetBCPISLay(FValor_SetBCPISLay);
  R->SetBCCOFINSLay(FValor_SetBCCofinsLay);
  R->SetVLRISSQNLay(FValor_SetVlrISSQNLay);
  R->SetALIQIPILay(FAliqIPILay);
  R->SetVLRPISLay(FValor_SetVlrPISLay);
  R->SetVLRCOFINSLay(FValor_SetVlrCofinsLay);
  R->SetBCIPILay(FBCIPILay);
  R->SetALIQICMSLay(FAliqICMSLay);
  R->SetVLRIPILay(FVlrIPILay);
  // The full base as given, not the reduced one that SetRegistro prefers for the product row.
  R->SetBCICMSLay(FBCICMSLay);
  R->SetALIQISSQNLay(FValor_SetAliqISSQNLay);
  R->SetBCISSQNLay(FValor_SetBCISSQNLay);
  R->SetALIQPISLay(FValor_SetAliqPISLay);
  R->SetCodProdArqLay(FCodProdArqLay);
  if (!FDescProdArqLay.empty()) R->SetDescProdLay(FDescProdArqLay);
  R->SetOrigemProdutoLay(static_cast<int>(FOrigemProduto));
  R->SetBCSTLay(FValor_SetBCSTLay);
  R->SetALIQSTLay(FValor_SetAliqSTLay);
  R->SetVLRSTLay(FVlrSTLay);
  R->SetFCPRETIDOLay(FValor_SetFCPRETIDOLay);
  R->SetBCFCPRETIDOLay(FValor_SetBCFCPRETIDOLay);
  R->SetALIQFCPRETIDOLay(FValor_SetALIQFCPRETIDOLay);
  R->SetALIQIMCSSTRETLay(FValor_SetALIQIMCSSTRETLay);
  R->SetBCICMSSTRETLay(FValor_SetBCICMSSTRETLay);
  R->SetVLRICMSSTRETLay(FValor_SetVLRICMSSTRETLay);
  R->SetBCFCPSTRETLay(FValor_SetBCFCPSTRETLay);
  R->SetALIQFCPSTRETLay(FValor_SetALIQFCPSTRETLay);
  R->SetVLRFCPSTRETLay(FValor_SetVLRFCPSTRETLay);
  R->SetBCICMSEFETLay(FValor_SetBCICMSEFETLay);
  R->SetALIQICMSEFETLay(FValor_SetALIQICMSEFETLay);
  R->SetVLRICMSEFETLay(FValor_SetVLRICMSEFETLay);
  if (FCodNatLay > 0) R->SetCODNATLay(FCodNatLay);
  R->SetCNPJTerLay(FCNPJTerLay);
  R->SetIETerLay(FIETerLay);
  R->SetNomeTerLay(FNomeTerLay);
  if (TextoMovProOri(FCSTICMSLay) && FCSTsDaLinha.ICMS.Achou) R->SetCODCSTICMSLay(FCSTsDaLinha.ICMS.Codigo);
  R->SetBCFCPLay(FBCFCP);
  R->SetALQFCPLay(FValor_SetALQFCPLAY);
  R->SetVLRFCPLay(FValor_SetVLRFCPLay);
  if (FNCM > 0) R->SetNCMPRODLay(FNCM);
  if (FCodUniMed > 0) R->SetCODUNIMEDLay(FCodUniMed);
  if (TextoMovProOri(FApeUniMed)) R->SetAPEUNIMEDLay(FApeUniMed);
  // Zero stands for "no code": a missing text or a failed search gives 0, and the tests below then
  // skip the setter.
  auto wCST = [&](const TCSTDaLinha& c, const std::string& v) { return TextoMovProOri(v) && c.Achou ? c.Codigo : 0; };
  if (int c = wCST(FCSTsDaLinha.PIS, FCSTPISLay)) R->SetCODCSTPISLay(c);
  if (int c = wCST(FCSTsDaLinha.COF, FCSTCOFLay)) R->SetCODCSTCOFLay(c);
  // CST 0 is left out here, although the product row of a company with an IPI configuration does
  // receive it.
  if (FCSTIPILay > 0 && FCSTsDaLinha.IPI.Achou) R->SetCODCSTIPILay(FCSTsDaLinha.IPI.Codigo);
  if (FOrdemProOrigLay >= 0) R->SetORDEMPROORIGLay(FOrdemProOrigLay);
}

// Counts the product lines of each pair of key and item order, starting at 1: three calls for (25,
// 1), (25, 1) and (25, 2) return 1, 2 and 1. The first call for a pair creates its entry. The
// count lives in memory and is not read from the table here.
int TImportacaoMovProPadrao::GetOrdemMovPro(int prChave, int prOrdem) {
  TOrdemProd& w = FListaOrdemProd[{prChave, prOrdem}];
  w.Ordem = prOrdem;
  w.OrdemPro = w.OrdemPro < 1 ? 1 : w.OrdemPro + 1;
  return w.OrdemPro;
}

}  // namespace escrita
