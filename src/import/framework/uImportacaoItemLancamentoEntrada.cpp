#include "import/framework/uImportacaoItemLancamentoEntrada.h"

#include <cmath>

#include "core/uUtil_YK.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC500DBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD500DBMGR.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAOMVA.h"
#include "import/framework/ImportacaoMovEntFunRural.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita {

namespace uImportacaoItemLancamentoEntrada_ {
// The CFOPs of return natures outside Minas Gerais.
constexpr int C_NatDevolucao[] = {1201, 2201, 1202, 2202, 1203, 2203, 1204, 2204, 1410,
                                  1411, 2410, 2411, 1414, 1415, 2414, 2415, 1949, 2949};
}  // namespace uImportacaoItemLancamentoEntrada_

TImportacaoItemLancamentoEntrada::TImportacaoItemLancamentoEntrada(TComponent* prOwner)
    : TImportacaoItemLancamentoEntSai(prOwner) {
  InicializaVariaveis();
}

TImportacaoItemLancamentoEntrada::~TImportacaoItemLancamentoEntrada() = default;

void TImportacaoItemLancamentoEntrada::InicializaVariaveis() {
  TImportacaoItemLancamentoEntSai::InicializaVariaveis();
  FTipoLanEntLay = "#";
  FICMSRetEntLay = Currency(-1);
  FTipoRetEntLay = 2;
  FDifAliqEntLay = Variant();
  FValNTribSTLay = Currency(-1);
  FLancDadosMVA = FMVARetido = false;
  FBaseSTRetido = Currency();
}

bool TImportacaoItemLancamentoEntrada::NaturezaComSubstituicao(int prCodNat) {
  return prCodNat > 0 && NaturezaSubstituicaoTributaria(prCodNat);
}

void TImportacaoItemLancamentoEntrada::SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT,
                                                   bool prAplicaPlano) {
  if (CabecalhoJaExistente()) return;
  TLancamentoItemEntSaiMGR* IE = GetDAOItemEntSai();
  // 1: integrated service lines of goods notes.
  if (IE && IE->GetIsCFOPServicoIntegrado()) SetCodNatLay(NaturezaServicoIntegrado(GetCodNatLay(), false));
  // 2
  TImportacaoItemLancamentoEntSai::SetRegistro(prTrocaGlobal, prVlrContabAjustado, prImpTxtKVT, prAplicaPlano);
  // 3-6: the values of entries.
  if (Trim(FTipoLanEntLay) != "#") Col("BDTIPOLANENT"_dao).SetAsString(Trim(FTipoLanEntLay));
  const int wNat = TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT"_dao);
  if (Dado(FICMSRetEntLay) && !(Moeda("BDVLRST"_dao) > Currency() && NaturezaComSubstituicao(wNat)))
    Soma("BDICMSRETENT"_dao, FICMSRetEntLay);
  if (GetVLRSTSubstituidoLay() > Currency()) Soma("BDICMSRETENT"_dao, GetVLRSTSubstituidoLay());
  if (FTipoRetEntLay >= 0) Col("BDTIPORETENT"_dao).SetAsInteger(FTipoRetEntLay);
  if (Dado(FValNTribSTLay)) Col("BDVALNTRIBST"_dao).SetAsCurrency(FValNTribSTLay);
  if (!FDifAliqEntLay.IsNull())
    if (TField* f = GetDAOItem()->FindField("BDDIFALIQENT"_dao)) f->SetAsVariant(FDifAliqEntLay);
  if (GetBCSTSubstituidoLay() > Currency())
    if (TField* f = GetDAOItem()->FindField("BDBCSTSUBSTITUIDO"_dao)) f->SetAsCurrency(GetBCSTSubstituidoLay());
  if (GetVLRSTSubstituidoLay() > Currency())
    if (TField* f = GetDAOItem()->FindField("BDVLRSTSUBSTITUIDO"_dao)) f->SetAsCurrency(GetVLRSTSubstituidoLay());
  // 7-13: reduction, plans, adjustments, state plans.
  AjustesEPlanosLinha(prTrocaGlobal, prVlrContabAjustado, prAplicaPlano);
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  const bool wMG = CampoTextoIgual(E, "BDSIGLAUF"_dao, "MG");
  const int wNatFinal = TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT"_dao);
  if (wNatFinal > 0) GetDAOItem()->AddContaCFOP(wNatFinal);
  // 15
  DestacaValoresST();
  DestacaValoresIPI();
  // 16: the ST of a tax-substitution nature was withheld by the supplier.
  if (Moeda("BDVLRST"_dao) > Currency() && NaturezaComSubstituicao(wNatFinal)) {
    TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao();
    const int wCodDapi =
        N && NaLinhaDoCodigo(N, "BDCODNAT"_dao, wNatFinal) ? TDAOFactory::CampoInteiro(N, "BDCODOPDAPI"_dao) : 0;
    if (wCodDapi == 4) {
      Col("BDICMSRETENT"_dao).SetAsCurrency(Currency());
    } else {
      Soma("BDICMSRETENT"_dao, Dado(GetVlrSTLay()) ? GetVlrSTLay() : Currency());
      Col("BDVLRST"_dao).SetAsCurrency(Currency());
      if (wMG) FLancDadosMVA = FMVARetido = true;
    }
  }
  // 17: what the line keeps of the document's IPI and ST is not excluded.
  if (Dado(GetVlrOriginalIPI()) && Moeda("BDVLRIPI"_dao) > Currency())
    if (GetDAOItem()->FindField("BDIMPEXCLIPI"_dao)) Soma("BDIMPEXCLIPI"_dao, -Moeda("BDVLRIPI"_dao));
  if (Dado(GetVlrOriginalST()) && Moeda("BDVLRST"_dao) > Currency())
    if (GetDAOItem()->FindField("BDIMPEXCLST"_dao)) Soma("BDIMPEXCLST"_dao, -Moeda("BDVLRST"_dao));
  // 18, 19
  SetSimplesNacional();
  SetValorNota(prVlrContabAjustado);
  GetDAOItem()->Post();
  InsertKey();
  SetVarAliquotaICMSAux();
  // 20, 21
  if (FLancDadosMVA) LancarMVA(true, false);
  auto wST060 = [&]() {
    const Currency wFCP = GetFCPRETIDO() > Currency() ? GetFCPRETIDO() : Currency();
    if (Moeda("BDVLRST"_dao) > Currency()) return Moeda("BDVLRST"_dao) + wFCP;
    if (Moeda("BDVALNTRIBST"_dao) > Currency()) return Moeda("BDVALNTRIBST"_dao) + wFCP;
    if (Moeda("BDICMSRETENT"_dao) > Currency()) return Moeda("BDICMSRETENT"_dao) + wFCP;
    return wFCP;
  };
  Currency wST060Sped;
  if (GetVlrOriginalST() > Currency())
    wST060Sped = GetVlrOriginalST();
  else if (FValNTribSTLay > Currency())
    wST060Sped = FValNTribSTLay;
  else if (FICMSRetEntLay > Currency())
    wST060Sped = FICMSRetEntLay;
  LancaDapiLinha(wST060Sped, wST060());
  // 22
  AplicaPlanoCCAutoLinha("E");
}

void TImportacaoItemLancamentoEntrada::AplicaAcoesCFOP() {
  TImportacaoItemLancamentoEntSai::AplicaAcoesCFOP();
  AplicaPlanoCFOPLinha(0);
}

void TImportacaoItemLancamentoEntrada::AplicaAcoes() {
  TDadosComplementares d;
  d.Inicializa();
  d.VlrFrete = GetVlrFrete();
  AplicaPlanosLinha(tltEntradas, DAOSpedDoModelo(), nullptr, d);
}

void TImportacaoItemLancamentoEntrada::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  TImportacaoItemLancamentoEntSai::PreencheParametroFiltroTroca(prParametro);
  prParametro.SetiTIPOLAN(1);
  prParametro.SetiCODCSTICMSENTFIL(TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODCSTICMS"_dao));
  TDAOFactory* S = DAOSpedDoModelo();
  if (!S || !S->SearchKey("BDCODEMP;BDCHAVE", {Variant(TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODEMP"_dao)),
                                               Variant(TDAOFactory::CampoInteiro(GetDAOItem(), "BDCHAVE"_dao))}))
    return;
  auto wMoeda = [&](const char* c) {
    TField* f = S->FindField(c);
    return f ? f->AsCurrency() : Currency();
  };
  if (S->InheritsFrom("TOKA_EMP_TC100MGR")) {
    prParametro.SetdVlrPIS(wMoeda("BDVLRTOTPIS").ToDouble());
    prParametro.SetdVlrCofins(wMoeda("BDVLRTOTCOFINS").ToDouble());
  } else {
    prParametro.SetiCODCSTCOFENTFIL(TDAOFactory::CampoInteiro(S, "BDCODCSTCOF"_dao));
    prParametro.SetiCODCSTPISENTFIL(TDAOFactory::CampoInteiro(S, "BDCODCSTPIS"_dao));
    prParametro.SetdVlrPIS(wMoeda("BDVLRPIS").ToDouble());
    prParametro.SetdVlrCofins(wMoeda("BDVLRCOFINS").ToDouble());
  }
}

void TImportacaoItemLancamentoEntrada::AplicaAcoesCAT() {
  TImportacaoItemLancamentoEntSai::AplicaAcoesCAT();
  if (GetParametroTrocaCATSP()) GetParametroTrocaCATSP()->iTIPOLAN = 1;
  TLancamentoItemEntSaiMGR* I = GetDAOItemEntSai();
  TLancamentoItemEntradaMGR* IE = GetDAOItemEntrada();
  auto wCheio = [](TDAOFactory* d) { return d && d->Active() && !d->IsEmpty(); };
  TDAOFactory* wDif = I ? (wCheio(I->GetDiferencialAliquota()) ? I->GetDiferencialAliquota() : I->GetDiferencialAliquotaPR())
                        : nullptr;
  TDAOFactory* wAnt = IE ? (wCheio(IE->GetOKA_EMP_TMOVENTANTIMPMGR()) ? IE->GetOKA_EMP_TMOVENTANTIMPMGR()
                                                                      : IE->GetAntecipacaoPR())
                         : nullptr;
  AplicaPlanosEstaduais(wDif, wAnt);
}

void TImportacaoItemLancamentoEntrada::DestacaValoresST() {
  TImportacaoItemLancamentoEntSai::DestacaValoresST();
  if (GetDestacaValoresST())
    for (const TColunaDAO* c : {&"BDVALNTRIBST"_dao, &"BDICMSRETENT"_dao}) Col(*c).SetAsCurrency(Currency());
}

void TImportacaoItemLancamentoEntrada::SetAjusteIsentasOutras() {
  TImportacaoItemLancamentoEntSai::SetAjusteIsentasOutras();
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!E || TDAOFactory::CampoInteiro(E, "BDCODCONFIPI"_dao) < 1) return;
  if (RoundCurrency(Moeda("BDBASEIPI"_dao) + Moeda("BDVLRIPI"_dao), 2) == RoundCurrency(Moeda("BDVLRCONTAB"_dao), 2)) return;
  const int wDestino = DestinoNatureza(TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT"_dao));
  Soma(wDestino == 1 ? "BDISENTASIPI" : "BDOUTRASIPI", -Moeda("BDICMSRETENT"_dao));
}

void TImportacaoItemLancamentoEntrada::SetAjusteValoresICMS_SN() {
  TImportacaoItemLancamentoEntSai::SetAjusteValoresICMS_SN();
  ReducaoEmpresaLinha("BDREDBCICMSENT");
}

Currency TImportacaoItemLancamentoEntrada::getVlrSTRet() { return Moeda("BDICMSRETENT"_dao) + Moeda("BDVALNTRIBST"_dao); }

void TImportacaoItemLancamentoEntrada::CriaDAOMVA() {
  TComponent* wDono = Owner();
  if (wDono && UpperCase(wDono->ClassName()) == "TFRTROCACFOPPRODUTO" && wDono->Owner()) wDono = wDono->Owner();
  FImpMVA = std::make_unique<TImportacaoMVA>();
  TDAOFactory* I = GetDAOItem();
  auto* M = static_cast<TOKA_EMP_TMOVENTMVAMGR*>(TUtilImportacao_Padrao_Treeview::GetDAOAgregado(I, "TOKA_EMP_TMOVENTMVAMGR"));
  if (!M) {
    M = TOKA_EMP_TMOVENTMVAMGR::CreateMgr(wDono, false, false, true);
    I->AddAggregateDAO(M);
  }
  // A line staged in the entries' import session gets its MVA rows staged with it (the entries'
  // commit copies them under the entry's final key).
  if (I && I->GetHugeFileForTpIntegracao() && !M->GetHugeFileForTpIntegracao()) {
    M->ConfiguraHugeFileForTpIntegracao(I->GetPacketRecords() > 0 ? I->GetPacketRecords() : 2000);
    M->SetSessaoImp(I->GetSessaoImp());
  }
  FImpMVA->DaoMVA = M;
}

void TImportacaoItemLancamentoEntrada::setDadosMVA(bool prSetRegistro, bool prRegEsp) {
  TImportacaoMVA& m = *FImpMVA;
  m.codempLay = GetCodEmpLay();
  m.chaveLay = GetChaveLay();
  m.ordemLay = GetOrdemLancamento();
  m.ordemmvaLay = 0;
  m.regesp = prRegEsp;
  m.InicializaVariaveis();
  if (FMVARetido) {
    m.basestdestacadoLay = Moeda("BDBASEST"_dao);
    m.impdestacadonotaLay = m.guiarecolhidaLay = Moeda("BDICMSRETENT"_dao);
  } else if (prSetRegistro) {
    m.bcretencaoLay = GetBaseSTLay();
    m.vlrimprecLay = FValNTribSTLay;
  } else {
    m.bcretencaoLay = Moeda("BDBASEST"_dao);
    m.vlrimprecLay = Moeda("BDVALNTRIBST"_dao);
    if (Moeda("BDICMSRETENT"_dao) > Currency()) {
      m.basestdestacadoLay = FBaseSTRetido;
      m.impdestacadonotaLay = Moeda("BDICMSRETENT"_dao);
    }
  }
  FBaseSTRetido = Currency();
  m.SetRegistro();
}

void TImportacaoItemLancamentoEntrada::LancarMVA(bool prSetRegistro, bool prRegEsp) {
  if (!FImpMVA) CriaDAOMVA();
  setDadosMVA(prSetRegistro, prRegEsp);
  FLancDadosMVA = false;
}

bool TImportacaoItemLancamentoEntrada::getNaturezaDevolucao(int prCodNat, int prCodEmp) {
  using namespace uImportacaoItemLancamentoEntrada_;
  const int wCFOP = prCodNat / 1000;
  bool wDevolucao = std::find(std::begin(C_NatDevolucao), std::end(C_NatDevolucao), wCFOP) != std::end(C_NatDevolucao);
  const int wAnterior = GetCodEmpLay();
  SetCodEmpLay(prCodEmp);
  TDAOFactory* E = prCodEmp > 0 ? Empresa() : nullptr;
  const bool wMG = E && !E->IsEmpty() && CampoTextoIgual(E, "BDSIGLAUF"_dao, "MG");
  SetCodEmpLay(wAnterior);
  if (wMG) {
    if (!FNaturezasDevolucao) {
      FNaturezasDevolucao = std::make_unique<TStringList>();
      TNaturezaOperacaoMGR::getNaturezasDevolucaoDAPI(this, FNaturezasDevolucao.get(), tmEntradas);
    }
    wDevolucao = FNaturezasDevolucao->IndexOf(std::to_string(wCFOP)) >= 0;
  }
  return wDevolucao;
}

void TImportacaoItemLancamentoEntrada::SetDadosFinaisImportacao(int prCodEmp, const std::string& prPastaLog) {
  if (prCodEmp > 0) AjustaValoresDiferencialAliquota(prCodEmp);
  if (GetDAOPlanoAcoesCCAuto() && prCodEmp > 0) GetDAOPlanoAcoesCCAuto()->SalvaLogConsulta(prPastaLog, prCodEmp, "ENT");
}

void TImportacaoItemLancamentoEntrada::AjustaValoresDiferencialAliquota(int prCodEmp) {
  TLancamentoItemEntradaMGR* I = GetDAOItemEntrada();
  auto* D = I ? dynamic_cast<TOKA_EMP_TMOVPADRAODIFALIQMGR*>(I->GetDiferencialAliquota()) : nullptr;
  if (!D || !D->Active()) return;
  const int wAnterior = GetCodEmpLay();
  SetCodEmpLay(prCodEmp);
  TDAOFactory* E = Empresa();
  const bool wMG = E && !E->IsEmpty() && TDAOFactory::CampoInteiro(E, "BDCODUF"_dao) == 11;
  const std::string wSigla = E ? Trim(TDAOFactory::CampoTexto(E, "BDSIGLAUF"_dao)) : std::string();
  const bool wSemC197 = CampoTextoIgual(E, "BDDIFALIQ_NAOGERA_C197"_dao, "TRUE");
  SetCodEmpLay(wAnterior);
  if (!wMG) return;
  for (D->First(); !D->Eof(); D->Next()) {
    if (TDAOFactory::CampoInteiro(D, "BDCODEMP"_dao) != prCodEmp) continue;
    double wDif = 0;
    const double wBase = TOKA_EMP_TMOVPADRAODIFALIQMGR::GetValorBCAjustadoMG(
        wDif, D->FieldByName("BDBCDIFENTALIQ"_dao).AsFloat(), D->FieldByName("BDALIQORIDIFENTALIQ"_dao).AsFloat(),
        D->FieldByName("BDALIQDESDIFENTALIQ"_dao).AsFloat());
    D->Edit();
    D->FieldByName("BDBCDIFENTALIQ"_dao).SetAsCurrency(Currency(wBase));
    D->FieldByName("BDVLRDIFENTALIQ"_dao).SetAsCurrency(Currency(wDif));
    D->Post();
    if (!wSemC197) D->LancaC197AutIMP(wSigla, wDif, "MG70000001", 142, 0);
  }
}

}  // namespace escrita
