#include "import/nfse/uImportacaoNFSe.h"

#include <algorithm>

#include "core/uClasses_YK.h"
#include "core/uUtil_YK.h"
#include "core/uYKTypesInfo.h"
#include "import/framework/uImportacaoTransferencias.h"
#include "import/nfse/uImportacaoNFSeFinos.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/uEditData.h"

namespace escrita {

namespace uImportacaoNFSe_ {

// The cities whose notes are read by the Abrasf layout whatever their link says.
constexpr int cCidadesAbrasf[] = {4316808, 4205902, 4312401, 2408102, 4319604, 4318903, 2611606, 2927408,
                                  4314100, 1100205, 4322608, 3549904, 4125506, 3533502, 4202404};

TRadioGroup_Padrao_KVT* Grupo(TComponent* prDono, std::initializer_list<const char*> prItens) {
  auto* w = new TRadioGroup_Padrao_KVT(prDono);
  for (const char* i : prItens) w->Items.push_back(i);
  w->SetItemIndex(0);
  return w;
}

TComboBox* Combo(TComponent* prDono, const TEnumTypeInfo* prTipo, int prIndice) {
  auto* w = new TComboBox_Padrao_KVT(prDono);
  TPreencheCombosYK::combo(w, prTipo);
  w->SetItemIndex(prIndice);
  return w;
}

int YYYYMM(TDateTime prData) { return prData.Value > 0 ? StrToIntDef(FormatDateTime("yyyymm", prData), 0) : 0; }

}  // namespace uImportacaoNFSe_

using namespace uImportacaoNFSe_;

TImportacaoNFSe::TImportacaoNFSe(TComponent* prOwner, TTipoDocumentoXML prTipo, bool prPulvoKVT, bool prTrovo,
                                 bool prChamarTreeview, int prTipoProcesso)
    : TImportacaoPadraoYK(prOwner, prTipo, prPulvoKVT, prTrovo, prChamarTreeview, prTipoProcesso) {
  FImportacaoNFSe = dynamic_cast<TImportacaoNFSePadraoDBMgr*>(GetImportadorCriado());
  _Inconsistencia_KVT = new TInconsistencias_KVT(this);
  FInconsistencias = _Inconsistencia_KVT;
  CriaControles();
  SetDadosTelaNFSe();
}

TImportacaoNFSe::~TImportacaoNFSe() {
  if (FInconsistencias && FInconsistencias != _Inconsistencia_KVT) FInconsistencias->RemoveFreeNotification(this);
}

void TImportacaoNFSe::Notification(TComponent* prComponent, TOperation prOperation) {
  TImportacaoPadraoYK::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FInconsistencias) FInconsistencias = _Inconsistencia_KVT;
  if (prComponent == _Inconsistencia_KVT) _Inconsistencia_KVT = FInconsistencias = nullptr;
  if (prComponent == FImportacaoNFSe) FImportacaoNFSe = nullptr;
}

void TImportacaoNFSe::CriaControles() {
  FFrame = new TFrame(this);
  FFrame->SetVisible(false);
  FFrame->SetLeft(5000);
  FSERIE = new TEdit(FFrame);
  FCodTer = new TEdit_Codigo_Search_KVT(FFrame);
  FCodTer->SetTipoCodigo(42);
  FPagamento = Combo(FFrame, TypeInfo<TTipoCondicoesPgto>(), -1);
  FEspecie = new TEdit(FFrame);
  FTipoLan = Combo(FFrame, TypeInfo<TTipoLancExp>(), -1);
  FEditCodProdDefault = new TEdit_Codigo_Search_KVT(FFrame);
  FDtEmissaoPela = Grupo(FFrame, {"Data de emissão", "Competência"});
  FTpLanSP = Combo(FFrame, TypeInfo<TTipoLeiauteImportacaoSerSP>(), 0);
  FIndicadorISSSer = Combo(FFrame, TypeInfo<enlace::TTipoIndicadorISSFlorianopolis>(), 0);
  FDataExecucaoSer = Grupo(FFrame, {"NFS-e", "RPS"});
  FDataVazia = new TCheckBox_Padrao_KVT(FFrame);
  FNumNFTSDoc = Grupo(FFrame, {"NFTs", "Número de documento"});
  FBuscarNumDoc = Grupo(FFrame, {"Número de documento", "Número do RPS"});
}

void TImportacaoNFSe::SetDataIni(TDateTime prData) {
  if (!_DataIni) _DataIni = new TEditData(this);
  _DataIni->SetData(prData);
}

void TImportacaoNFSe::SetDataFim(TDateTime prData) {
  if (!_DataFim) _DataFim = new TEditData(this);
  _DataFim->SetData(prData);
}

TDateTime TImportacaoNFSe::GetDataIni() const { return _DataIni ? _DataIni->GetData() : TDateTime(); }
TDateTime TImportacaoNFSe::GetDataFim() const { return _DataFim ? _DataFim->GetData() : TDateTime(); }

void TImportacaoNFSe::SetInconsistencias(TInconsistencias_KVT* prLista) {
  TInconsistencias_KVT* w = prLista ? prLista : _Inconsistencia_KVT;
  if (w == FInconsistencias) return;
  if (FInconsistencias != _Inconsistencia_KVT) FInconsistencias->RemoveFreeNotification(this);
  FInconsistencias = w;
  if (FInconsistencias != _Inconsistencia_KVT) FInconsistencias->FreeNotification(this);
  if (FImportacaoNFSe) FImportacaoNFSe->SetInconsistenciaKVT(FInconsistencias);
}

void TImportacaoNFSe::SetDadosTelaNFSe() {
  if (!_DataIni) _DataIni = new TEditData(this);
  if (!_DataFim) _DataFim = new TEditData(this);
  if (!FImportacaoNFSe) return;
  FImportacaoNFSe->SetCodEmp(FCodEmp);
  FImportacaoNFSe->SetDataIni(GetDataIni());
  FImportacaoNFSe->SetDataFim(GetDataFim());
  FImportacaoNFSe->SetAOwner(this);
  FImportacaoNFSe->SetInconsistenciaKVT(FInconsistencias);
}

void TImportacaoNFSe::SetDadosEspecificos() {
  TImportacaoPadraoYK::SetDadosEspecificos();
  SetDadosTela(true);
  if (!FImportacaoNFSe) return;
  // The files of the run, each with the capture service's id of its document (the names lent).
  DevolveNomes();
  FListaArquivos.clear();
  FListaArquivos.reserve(FDiretorioArquivos.size());
  for (TArquivoDiretorio& a : FDiretorioArquivos) FListaArquivos.push_back({std::move(a.FTexto), a.FIDPulvo});
  FNomesNaLista = true;
  FImportacaoNFSe->SetListaArquivos(&FListaArquivos);
  FImportacaoNFSe->setTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
  FImportacaoNFSe->FTipoImportacaoAutomatica = FTipoImportacaoAutomatica;
  SetDadosTelaNFSe();
}

void TImportacaoNFSe::GetDadosEspecificos() {
  DevolveNomes();
  TImportacaoPadraoYK::GetDadosEspecificos();
}

void TImportacaoNFSe::DevolveNomes() {
  if (!FNomesNaLista) return;
  FNomesNaLista = false;
  // The run hands its list back as it was given (its files in their order); a name the caller put
  // in place meanwhile (a new list after a run that raised) stays.
  const size_t n = std::min(FListaArquivos.size(), FDiretorioArquivos.size());
  for (size_t i = 0; i < n; ++i)
    if (FDiretorioArquivos[i].FTexto.empty()) FDiretorioArquivos[i].FTexto = std::move(FListaArquivos[i].FTexto);
  TListaArquivosNFSe().swap(FListaArquivos);
}

void TImportacaoNFSe::SetDadosTela(bool prBuscaTipoISS) {
  const int wMes = YYYYMM(GetDataIni());
  // 1. The link of the company's city, read again for another company.
  auto wCodigoLido = [&]() { return FDaoTipoISS->IsEmpty() ? -1 : (FDaoTipoISS->First(), FDaoTipoISS->CampoInteiro("BDCODEMP")); };
  if (!FDaoTipoISS || wCodigoLido() != FCodEmp) {
    if (!FDaoTipoISS) FDaoTipoISS = TSQLMGR::CreateMgr(this);
    FDaoTipoISS->SetCompentencia(wMes);
    FDaoTipoISS->CommandText(TVinculoCidadeISS::GetSQLVinculoDaCidadeEmpresa(FCodEmp, wMes), eaOpen);
  }
  // 2. The ISS code.
  const bool wVinculo = !FDaoTipoISS->IsEmpty();
  if (wVinculo) FDaoTipoISS->First();
  const std::string wIBGE = wVinculo ? Trim(FDaoTipoISS->CampoTexto("BDCODIBGE")) : std::string();
  const int wCodigoVinculo = wVinculo ? FDaoTipoISS->CampoInteiro("bdcodtipoiss") : 0;
  const int wIBGENum = StrToIntDef(wIBGE, 0);
  const bool wPulvo = FTipoImportacaoAutomatica == tiaPulvo;
  const bool wFinanceiro = FImportacaoNFSe && FImportacaoNFSe->GetImportacaoFinanceiro();
  if (std::find(std::begin(cCidadesAbrasf), std::end(cCidadesAbrasf), wIBGENum) != std::end(cCidadesAbrasf))
    FTipoISS = 10;
  else if (wIBGENum == 3550308) {
    if (wFinanceiro)
      FTipoISS = 7;
    else if (wPulvo)
      FTipoISS = 9;
  } else if (wIBGENum == 4208906)
    FTipoISS = 3;
  else if (wIBGENum == 1500602)
    FTipoISS = 22;
  else if (wIBGENum == 4305108)
    FTipoISS = 32;
  else if (wIBGENum == 3543907)
    FTipoISS = 4;
  else if (wIBGENum == 4203907 && wPulvo)
    FTipoISS = 3;
  else if (wPulvo)
    FTipoISS = wCodigoVinculo == 0 ? 10 : wCodigoVinculo;
  else
    FTipoISS = wCodigoVinculo;
  // 3. Hand-over.
  FImportacaoNFSe = dynamic_cast<TImportacaoNFSePadraoDBMgr*>(GetImportadorCriado());
  if (!FImportacaoNFSe) return;
  TImportacaoNFSePadraoDBMgr& D = *FImportacaoNFSe;
  D.SetAOwner(this);
  D.SetSerieTela(FSERIE);
  D.SetTerceiroTela(FCodTer);
  D.SetPagamento(FPagamento);
  D.SetProdutoUmAUm(true);
  D.SetTipoISS(FTipoISS);
  D.SetEspecie(FEspecie);
  D.SetTipoLan(FTipoLan);
  D.SetEditCodProdDefault(FEditCodProdDefault);
  D.SetDTEmissao(FDtEmissaoPela);
  D.SetTpLanSP(FTpLanSP);
  D.SetNumNFTSDoc(FNumNFTSDoc);
  D.SetBuscarNumDocJoinville(FBuscarNumDoc);
  D.SetIndicadorISSFlorianopolis(FIndicadorISSSer);
  D.SetDataVazia(FDataVazia);
  D.SetDTExecucao(FDataExecucaoSer);
  D.SetOrigem(FOrigem);
  // 4. The options' defaults.
  if (wFinanceiro) {
    FPagamento->SetItemIndex(-1);
    FEspecie->SetText(D.GetEspecieFinanceiro());
    FSERIE->SetText(D.GetSerieFinanceiro());
    FCodTer->SetValor(D.GetParticipanteFinanceiro());
    FCodTer->Search();
    FTipoLan->SetItemIndex(-1);
    FDtEmissaoPela->SetItemIndex(0);
  } else {
    if (!FAcoesInco) {
      FAcoesInco = TSQLMGR::CreateMgr(FFrame);
      TTextoSQL s("SELECT I.*,  IIF((BDCODTERSER IS NOT NULL) AND (BDESPECIESER IS NOT NULL AND BDESPECIESER <> ''), "
                  "'TRUE','FALSE') as BDSER FROM SP_GET_ACOES_INCONSISTENCIA(");
      s << FCodEmp << ", " << wMes << ") I ";
      FAcoesInco->CommandText(s.Texto(), eaOpen);
    }
    TSQLMGR& A = *FAcoesInco;
    const bool wLinha = !A.IsEmpty();
    if (wLinha) A.First();
    auto wTexto = [&](const char* c) { return wLinha ? A.CampoTexto(c) : std::string(); };
    auto wInteiro = [&](const char* c) { return wLinha && !A.FieldByName(c).IsNull() ? A.CampoInteiro(c) : -1; };
    if (prBuscaTipoISS && !SameText(Trim(wTexto("BDSER")), "TRUE"))
      throw EInformativo(
          "É necessário preencher os campos relacionados ao Pulvo na aba de serviços das ações de inconsistência!");
    FPagamento->SetItemIndex(-1);
    FEspecie->SetText(Trim(wTexto("BDESPECIESER")));
    FSERIE->SetText(Trim(wTexto("BDSERIESER")));
    FCodTer->SetValor(std::max(0, wInteiro("BDCODTERSER")));
    FCodTer->Search();
    FTipoLan->SetItemIndex(-1);
    FDataVazia->SetChecked(SameText(Trim(wTexto("BDDATAVAZIASER")), "TRUE"));
    if (wInteiro("BDDTEMISSAOSER") >= 0) FDtEmissaoPela->SetItemIndex(wInteiro("BDDTEMISSAOSER"));
    if (wInteiro("BDINDICADORISSSER") >= 0) FIndicadorISSSer->SetItemIndex(wInteiro("BDINDICADORISSSER"));
    const int wNumDoc = wInteiro("BDNUMERODOCUMENTOSER");
    if (wNumDoc >= 0) FBuscarNumDoc->SetItemIndex(wNumDoc);
    FNumNFTSDoc->SetItemIndex(wNumDoc != 0 ? 0 : 1);
    if (wInteiro("BDDATAEXECUCAOSER") >= 0) FDataExecucaoSer->SetItemIndex(wInteiro("BDDATAEXECUCAOSER"));
    D.SetCADPARTEXTNFSESP(SameText(Trim(wTexto("BDCADPARTEXTNFSESP")), "TRUE"));
  }
  // 6. The period.
  D.SetCodEmp(FCodEmp);
  D.SetDataIni(GetDataIni());
  D.SetDataFim(GetDataFim());
}

void TImportacaoNFSe::IniciaProcessoFinanceiro(const std::vector<std::string>& prListArquivos, int prCodEmp,
                                               const std::string& prSerie, int prParticipante,
                                               const std::string& prEspecie) {
  FNomesNaLista = false;
  FDiretorioArquivos.clear();
  for (const std::string& a : prListArquivos) FDiretorioArquivos.push_back({a, nullptr, 0});
  FCodEmp = prCodEmp;
  // The detector of the notes between the office's companies reads every company's registry entry
  // when made: only the financial run hands it over, so only that run makes it.
  if (!FImportacaoNotasCliente) FImportacaoNotasCliente = new TImportacaoTransferencias(this);
  if (FImportacaoNFSe) {
    FImportacaoNFSe->SetAOwner(this);
    FImportacaoNFSe->SetImportacaoNotasCliente(FImportacaoNotasCliente);
    FImportacaoNFSe->IsImportFinanceiro(true);
    FImportacaoNFSe->SetSerieFinanceiro(prSerie);
    FImportacaoNFSe->SetParticipanteFinanceiro(prParticipante);
    FImportacaoNFSe->SetEspecieFinanceiro(prEspecie);
    FImportacaoNFSe->SetAceitaVariosArq(prListArquivos.size() > 1);
    FImportacaoNFSe->SetArquivos(prListArquivos);
  }
  FBuscarNumDoc->SetItemIndex(0);
  IniciaProcesso();
  if (FImportacaoNFSe && !FImportandoNotasCliente && FImportacaoNotasCliente->GetDados() &&
      FImportacaoNotasCliente->GetDados()->RecordCount() > 0) {
    FImportandoNotasCliente = true;
    FImportacaoNotasCliente->SetImportacaoFinanceiro(true);
    FImportacaoNotasCliente->Executar();
  }
}

void TImportacaoNFSe::Confirma() {
  std::vector<std::string> wArquivos;
  for (const TArquivoDiretorio& a : FDiretorioArquivos) wArquivos.push_back(a.FTexto);
  IniciaProcessoFinanceiro(wArquivos, FCodEmp, FSERIE->Text(), FCodTer->GetCodigo(), FEspecie->Text());
}

// ---- the manager of one provider layout

std::string TImportacaoNFSeAutomaticoDBMgr::NomeClasseParser(TNFSeProvedores prLayoutISS) {
  std::string w = NomeNFSeProvedor(prLayoutISS);
  const size_t p = w.find("tnfse_");
  if (p != std::string::npos) w.erase(p, 6);
  return "TObjNFSEImport_" + w;
}

TImportacaoNFSeAutomaticoDBMgr* TImportacaoNFSeAutomaticoDBMgr::CreateMgr(TComponent* prOwner,
                                                                         TNFSeProvedores prLayoutISS) {
  auto* m = CriaDAO<TImportacaoNFSeAutomaticoDBMgr>(prOwner);
  if (TObjNFSeImport* p = CriaObjNFSeImport(NomeClasseParser(prLayoutISS), prOwner)) {
    // The national layout writes a Brazilian party's city by its code alone: the state comes from
    // the same look-up the layout's manager gives it (without one every such party is abroad).
    if (prLayoutISS == tnfse_Nacional) p->FOnTrataCidade = &TImportacaoNFSeFinoMGR::VerificaUF;
    // The NotaControl reader's note city from its service municipality, as its layout's manager.
    if (prLayoutISS == tnfse_NotaControl) p->FOnTrataCidade = &TImportacaoNFSeFinoMGR::CidadeNFSe;
    m->SetObjNFSeImport(p);
  }
  return m;
}

void TImportacaoNFSeAutomaticoDBMgr::ValidaArquivo(const std::string& /*prArquivo*/) { SetRegistroOK(true); }

namespace uImportacaoNFSe_ {
// The front end is created by name by the host and the workers.
const bool gRegistro = (TClassRegistry::RegisterClass(TImportacaoNFSe::StaticClassName(),
                                                      [](TComponent* prOwner) -> TComponent* {
                                                        return new TImportacaoNFSe(prOwner);
                                                      }),
                        true);
}  // namespace uImportacaoNFSe_

}  // namespace escrita
