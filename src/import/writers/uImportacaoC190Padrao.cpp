#include "import/writers/uImportacaoC190Padrao.h"

#include <algorithm>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TImportacaoC190Padrao::TImportacaoC190Padrao(TComponent*) { InicializaVariaveis(); }

TImportacaoC190Padrao::~TImportacaoC190Padrao() {
  FDAOC190 = nullptr;
  FDaoC195 = nullptr;
  FDAOEmpresaSQL = nullptr;
  FImportacaoMovItem = nullptr;
}

TOKA_BASE_TPLANOACOESCATPadrao* TImportacaoC190Padrao::GetDAOAcoesAjuste() const { return FDAOAcoesAjuste.get(); }

void TImportacaoC190Padrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemLay = FCodCSTICMSLay = FCodObsLay = FAltCodObsLay = TRegistroImportacao::cInteiroNaoDado;
  FCSTICMSLay = FNomeObsLay = TRegistroImportacao::cTextoNaoDado;
  for (Currency* v : {&FVlrBCICMSLay, &FAliqICMSLay, &FVlrIPILay, &FVlrRedBCLay, &FVlrOperLay, &FVlrICMSLay,
                      &FVlrICMSSTLay, &FVlrFCPRetidoLay, &FVlrBCICMSSTLay})
    *v = TRegistroImportacao::cMoedaNaoDada;
}

void TImportacaoC190Padrao::SetCST(const std::string& prCST) {
  if (!FDAOC190) return;
  FDAOC190->CriarDaoCST();
  TDAOFactory* r = FDAOC190->GetDAOTABCSTICMS();
  if (r && r->SearchKey("BDCSTICMS", {Variant(prCST)})) {
    FCodCSTICMSLay = r->FieldByName("BDCODCSTICMS").AsInteger();
    FCSTICMSLay = r->FieldByName("BDCSTICMS").AsString();
  }
}

bool TImportacaoC190Padrao::Entrada() const {
  return FImportacaoMovItem && FImportacaoMovItem->InheritsFrom("TImportacaoItemLancamentoEntrada");
}

bool TImportacaoC190Padrao::ExisteRegistro() { return false; }

bool TImportacaoC190SAI::ExisteRegistro() {
  const std::vector<Variant> wItem{Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay)};
  if (!FDAOC190->SearchKeyPos("BDCODEMP;BDCHAVE;BDORDEM", wItem)) {
    FCodigo = 0;
    return false;
  }
  return FDAOC190->SearchKeyPos("BDCODEMP;BDCHAVE;BDORDEM;BDCODCSTICMS;BDALIQICMS",
                                {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay), Variant(FCodCSTICMSLay),
                                 Variant(FAliqICMSLay.ToDouble())});
}

void TImportacaoC190Padrao::NumeraNovaLinha(bool prOutroItem) {
  TDAOFactory& d = *FDAOC190;
  // When the running number restarted or the writer comes back to an item after another, the new
  // row goes after the item's rows already in the run (their highest number: numbers stay unique
  // also when the dataset shows only the current item's rows, or an item is met again).
  if ((FCodigo <= 0 || prOutroItem) &&
      d.SearchKeyPos("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay)})) {
    int wMaior = 0;
    for (d.First(); !d.Eof(); d.Next())
      if (d.FieldByName("BDCODEMP").AsInteger() == FCodEmpLay && d.FieldByName("BDCHAVE").AsInteger() == FChaveLay &&
          d.FieldByName("BDORDEM").AsInteger() == FOrdemLay)
        wMaior = std::max(wMaior, d.FieldByName("BDCODIGO").AsInteger());
    FCodigo = std::max(FCodigo, wMaior);
  }
  if (FCodigo < 0) FCodigo = 0;
  int& wUltimo = FUltimoCodigo[{FCodEmpLay, FChaveLay, FOrdemLay}];
  FCodigo = std::max(FCodigo, wUltimo) + 1;
  wUltimo = FCodigo;
  d.Append();
  d.FieldByName("BDCODIGO").SetAsInteger(FCodigo);
}

void TImportacaoC190Padrao::SetRegistro() {
  if (!FDAOC190) return;
  TDAOFactory& d = *FDAOC190;
  const bool wOutroItem = !d.IsEmpty() && (d.FieldByName("BDCODEMP").AsInteger() != FCodEmpLay ||
                                           d.FieldByName("BDCHAVE").AsInteger() != FChaveLay ||
                                           d.FieldByName("BDORDEM").AsInteger() != FOrdemLay);
  if (ExisteRegistro()) {
    d.Edit();
    FCodigoRegistro = d.FieldByName("BDCODIGO").AsInteger();
  } else {
    NumeraNovaLinha(wOutroItem);
    FCodigoRegistro = FCodigo;
  }
  d.SetSESSAO(d.GetSessaoImp());
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  d.FieldByName("BDORDEM").SetAsInteger(FOrdemLay);
  if (FCodObsLay > 0) d.FieldByName("BDCODOBS").SetAsInteger(FCodObsLay);
  if (FCodCSTICMSLay > 0) d.FieldByName("BDCODCSTICMS").SetAsInteger(FCodCSTICMSLay);
  TRegistroImportacao::Soma(d, "BDVLRBCICMS", FVlrBCICMSLay);
  TRegistroImportacao::Soma(d, "BDVLRIPI", FVlrIPILay);
  TRegistroImportacao::Soma(d, "BDVLRREDBC", FVlrRedBCLay);
  TRegistroImportacao::Soma(d, "BDVLROPER", FVlrOperLay);
  TRegistroImportacao::Soma(d, "BDVLRICMS", FVlrICMSLay);
  TRegistroImportacao::Soma(d, "BDVLRICMSST", FVlrICMSSTLay);
  TRegistroImportacao::Soma(d, "BDFCPRETIDO", FVlrFCPRetidoLay);
  TRegistroImportacao::Soma(d, "BDVLRBCICMSST", FVlrBCICMSSTLay);
  TRegistroImportacao::Grava(d, "BDALIQICMS", FAliqICMSLay);
  if (TField* f = d.FindField("BDCSTICMS")) TRegistroImportacao::GravaTexto(d, f->FieldName().c_str(), FCSTICMSLay);
  if (TField* f = d.FindField("BDNOMEOBS")) TRegistroImportacao::GravaTexto(d, f->FieldName().c_str(), FNomeObsLay);

  // ICMS-ST of a nature without tax substitution.
  if (FImportacaoMovItem) {
    TDAOFactory* I = FImportacaoMovItem->GetDAOItem();
    const std::vector<Variant> wItem{Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay)};
    const bool wNoItem = I && !I->IsEmpty() && TDAOFactory::CampoInteiro(I, "BDCODEMP") == FCodEmpLay &&
                         TDAOFactory::CampoInteiro(I, "BDCHAVE") == FChaveLay &&
                         TDAOFactory::CampoInteiro(I, "BDORDEM") == FOrdemLay;
    if (I && (wNoItem || I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", wItem))) {
      TNaturezaOperacaoMGR* N = FImportacaoMovItem->GetDAONaturezaOperacao();
      if (N && N->SearchKey("BDCODNAT", {Variant(TDAOFactory::CampoInteiro(I, "BDCODNAT"))}) &&
          !N->FieldByName("BDSUBSTRIBNAT").AsBoolean()) {
        d.FieldByName("BDVLRICMSST").SetAsCurrency(Currency());
        d.FieldByName("BDVLRBCICMSST").SetAsCurrency(Currency());
      }
    }
  }
  // IPI of a company outside IPI.
  if (TDAOFactory* E = Empresa(); E && !E->IsEmpty() && TDAOFactory::CampoInteiro(E, "BDCODCONFIPI") == 0)
    d.FieldByName("BDVLRIPI").SetAsCurrency(Currency());

  FCodEmpAnterior = FCodEmpLay;
  FChaveAnterior = FChaveLay;
  FOrdemAnterior = FOrdemLay;
  d.Post();

  PreparaPlanos();
  bool wCanceladaZerada = false;
  if (FImportacaoMovItem && FImportacaoMovItem->GetDAOLancPadrao()) {
    TDAOFactory* H = FImportacaoMovItem->GetDAOLancPadrao();
    if (TVerificaoNotasCanceladas::IsCancelada(TDAOFactory::CampoInteiro(H, "BDCODSITNF"))) {
      if (!FParGer) FParGer.reset(TTPARGERMGR::CreateMgr(nullptr));
      wCanceladaZerada = FParGer->GetZERANFCANCELADA();
    }
  }
  if (!wCanceladaZerada) AplicaAcoesCAT();
}

void TImportacaoC190ENT::SetRegistro() {
  if (FCodEmpLay != FCodEmpAnterior || FChaveLay != FChaveAnterior || FOrdemLay != FOrdemAnterior) FCodigo = 0;
  TImportacaoC190Padrao::SetRegistro();
}

// ---- plans ----------------------------------------------------------------------------------------

TDAOFactory* TImportacaoC190Padrao::Empresa() {
  if (FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() && TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODEMP") == FCodEmpLay)
    return FDAOEmpresaSQL;
  if (!FEmpresa) FEmpresa.reset(TEmpresasMGR::CreateMgr(nullptr, false));
  if (FEmpresa->GetCommandText().empty() || FEmpresa->IsEmpty() ||
      TDAOFactory::CampoInteiro(FEmpresa.get(), "BDCODEMP") != FCodEmpLay) {
    TTextoSQL w("Select * from SP_CONSULTAEMPRESAS_SIS(");
    w << GetRefMicro() << "," << FCodEmpLay << ",0)";
    FEmpresa->CommandText(w.Texto());
    FEmpresa->First();
  }
  return FEmpresa.get();
}

// The plans of the record's company: its state's plan (SC, SP; none for another state) and the
// adjustment plan, each loaded again only when the company or the plan changes.
void TImportacaoC190Padrao::PreparaPlanos() {
  TDAOFactory* E = Empresa();
  if (!E || E->IsEmpty() || FEmpresaPlanos == FCodEmpLay) return;
  FEmpresaPlanos = FCodEmpLay;
  const std::string wUF = UpperCase(Trim(TDAOFactory::CampoTexto(E, "BDSIGLAUF")));
  const char* wClasse = wUF == "SC" ? "TOKA_BASE_TPLANOACOESSEFSCMGR" : wUF == "SP" ? "TOKA_BASE_TPLANOACOESCATSPMGR" : "";
  if (FDAOAcoesCAT && (!*wClasse || !FDAOAcoesCAT->ClassNameIs(wClasse))) {
    FDAOAcoesCAT.reset();
    FCodPlaCATCarregado = -1;
  }
  if (!FDAOAcoesCAT && wUF == "SC") FDAOAcoesCAT.reset(TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(nullptr, false));
  if (!FDAOAcoesCAT && wUF == "SP") FDAOAcoesCAT.reset(TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(nullptr, false));
  if (!FDAOAcoesAjuste) FDAOAcoesAjuste.reset(TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(nullptr, false));
  auto wCarrega = [&](TOKA_BASE_TPLANOACOESCATPadrao* prPlano, int prCodigo, int& prCarregado) {
    if (!prPlano) return;
    if (FDAOC190) prPlano->SetConexao(&FDAOC190->Conexao());
    if (prCodigo == 0) prCodigo = prPlano->GetCodigoPlanoPadrao();
    if (prCodigo <= 0 || (prPlano->DAOAcoesExistentes() && prCarregado == prCodigo)) return;
    prPlano->CarregaDAOAcoesExistentes(prCodigo, FCodEmpLay, "TImportacaoC190Padrao", TTextoSQL());
    prCarregado = prCodigo;
  };
  wCarrega(FDAOAcoesCAT.get(),
           TDAOFactory::CampoInteiro(E, wUF == "SC" ? "BDCODPLASEFSC" : "BDCODPLACATSP"), FCodPlaCATCarregado);
  wCarrega(FDAOAcoesAjuste.get(), TDAOFactory::CampoInteiro(E, "BDCODPLAAJUSTE"), FCodPlaAjusteCarregado);
}

void TImportacaoC190Padrao::AplicaAcoesCAT() {
  if (!FImportacaoMovItem || !FDaoC195) return;
  TDAOFactory* H = FImportacaoMovItem->GetDAOLancPadrao();
  TDAOFactory* I = FImportacaoMovItem->GetDAOItem();
  TDAOFactory& d = *FDAOC190;
  if (!d.SearchKeyPos("BDCODEMP;BDCHAVE;BDORDEM;BDCODIGO",
                      {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay), Variant(FCodigoRegistro)}))
    return;
  TParametroFiltroTrocaCAT p;
  p.iMODELO = H ? TDAOFactory::CampoInteiro(H, "BDMODELO") : 0;
  p.iCODNAT = I ? TDAOFactory::CampoInteiro(I, "BDCODNAT") : 0;
  p.iCODCSTICMSFIL = TDAOFactory::CampoInteiro(&d, "BDCODCSTICMS");
  if (TField* f = I ? I->FindField("BDALIQICMS") : nullptr) p.cALIQICMS = f->AsCurrency();
  if (TNaturezaOperacaoMGR* N = FImportacaoMovItem->GetDAONaturezaOperacao();
      N && N->SearchKey("BDCODNAT", {Variant(p.iCODNAT)}))
    p.sCLASSNAT = TDAOFactory::CampoTexto(N, "BDCLASSIFICACAO");
  p.iTIPOLAN = Entrada() ? 1 : 2;
  if (FDAOAcoesCAT && FDAOAcoesCAT->DAOAcoesExistentes()) {
    FDAOAcoesCAT->SetDAOObservacao(FImportacaoMovItem->GetDAOObservacao());
    FDAOAcoesCAT->AplicaAcoesMovProd(&d, FDaoC195, p, FChaveTroca, 0);
  }
  if (!FDAOAcoesAjuste || !FDAOAcoesAjuste->DAOAcoesExistentes()) return;
  FDAOAcoesAjuste->SetDAOObservacao(FImportacaoMovItem->GetDAOObservacao());
  if (TDAOFactory* E = Empresa()) p.iCODUFEMP = TDAOFactory::CampoInteiro(E, "BDCODUF");
  if (H) {
    p.sESPECIE = TDAOFactory::CampoTexto(H, "BDESPECIE");
    p.sSERIE = TDAOFactory::CampoTexto(H, "BDSERIE");
    auto* L = dynamic_cast<TLancamentoPadraoMGR*>(H);
    TDAOFactory* T = L ? L->GetDAOTerceiros() : nullptr;
    if (T && T->Active() && !T->IsEmpty()) p.iCODUFMOV = TDAOFactory::CampoInteiro(T, "BDCODUFLAYOUT");
    p.sCGCTer = TDAOFactory::CampoTexto(H, "BDCNPJ");
    p.sNomeTer = TDAOFactory::CampoTexto(H, "BDNOMETER");
  }
  auto wCheio = [](TDAOFactory* x) { return x && x->Active() && !x->IsEmpty(); };
  auto* IES = dynamic_cast<TLancamentoItemEntSaiMGR*>(I);
  TDAOFactory* wDif = IES ? (wCheio(IES->GetDiferencialAliquota()) ? IES->GetDiferencialAliquota()
                                                                   : IES->GetDiferencialAliquotaPR())
                          : nullptr;
  TDAOFactory* wAnt = nullptr;
  if (auto* IE = Entrada() ? dynamic_cast<TLancamentoItemEntradaMGR*>(I) : nullptr)
    wAnt = wCheio(IE->GetOKA_EMP_TMOVENTANTIMPMGR()) ? IE->GetOKA_EMP_TMOVENTANTIMPMGR() : IE->GetAntecipacaoPR();
  FDAOAcoesAjuste->AplicaAcoesMovProd(&d, FDaoC195, p, FChaveTroca, 0, wDif, wAnt);
}

}  // namespace escrita
