#include "simples/uImportacaoExtratoSNDBMGR.h"

#include <chrono>
#include <thread>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "simples/uOKA_EMP_TSALDOSNDBMGR.h"

namespace escrita {

namespace importacao_extrato_sn {
TCarregaDadosExtratoSN::TFabrica& Fabrica() {
  static TCarregaDadosExtratoSN::TFabrica w;
  return w;
}
void Pausa() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
}  // namespace importacao_extrato_sn

void TCarregaDadosExtratoSN::SetFabrica(TFabrica prFabrica) { importacao_extrato_sn::Fabrica() = std::move(prFabrica); }

std::unique_ptr<TCarregaDadosExtratoSN> TCarregaDadosExtratoSN::Create(TComponent* prOwner) {
  if (!importacao_extrato_sn::Fabrica())
    throw Exception("Leitor de extratos do Simples Nacional não disponível nesta instalação.");
  return importacao_extrato_sn::Fabrica()(prOwner);
}

TImportacaoExtratoSNMGR::~TImportacaoExtratoSNMGR() = default;

TImportacaoExtratoSNMGR* TImportacaoExtratoSNMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoExtratoSNMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TImportacaoExtratoSNMGR::Inicializa() {
  TImportacao_Padrao_MGR::Inicializa();
  FDAOExtratoSN = nullptr;
  FImportacaoExtratoSN.reset();
  FClientDataSet = nullptr;
  FEmpresasSelecionadas.clear();
  FCNPJRepetidos.clear();
  return true;
}

void TImportacaoExtratoSNMGR::CriaDAONodos() {
  TImportacao_Padrao_MGR::CriaDAONodos();
  delete FDAOExtratoSN;
  FDAOExtratoSN = TOKA_EMP_TSALDOSNMGR::CreateMgr(this, false, true);
  FDAOExtratoSN->SetDAOExtratoSNExistente();
  FImportacaoExtratoSN = std::make_unique<TImportacaoExtratoSN>(this);
  FImportacaoExtratoSN->DAOExtratoSN = FDAOExtratoSN;
  FCNPJRepetidos.clear();
}

void TImportacaoExtratoSNMGR::GetListaEmpresasSelecionadas() {
  FEmpresasSelecionadas.clear();
  std::string wSQL = "select E.BDCNPJEMP, E.BDCODEMP from TEMPRESAS E ";
  std::vector<int> wCodigos = FEditCodEmp ? FEditCodEmp->GetListaSelecionados() : std::vector<int>();
  if (wCodigos.size() == 1) {
    wSQL += "where E.BDCODEMP = " + std::to_string(wCodigos[0]);
  } else if (!wCodigos.empty()) {
    std::string wLista;
    for (int c : wCodigos) wLista += (wLista.empty() ? "" : ",") + std::to_string(c);
    wSQL += "where E.BDCODEMP in (" + wLista + ")";
  }
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(wSQL + " order by E.BDCODEMP", eaOpen);
  for (w->First(); !w->Eof(); w->Next()) {
    const std::string wCNPJ = w->FN("BDCNPJEMP").AsString();
    if (wCNPJ.empty()) continue;
    if (FEmpresasSelecionadas.count(wCNPJ))
      FCNPJRepetidos.insert(wCNPJ);
    else
      FEmpresasSelecionadas[wCNPJ] = w->FN("BDCODEMP").AsInteger();
  }
}

void TImportacaoExtratoSNMGR::Execute() {
  TImportacao_Padrao_MGR::Execute();
  FInconsistencias->Clear();
  std::vector<std::string> wProblemas;
  std::vector<std::string> wArquivos = FArquivo.FFileList;
  std::unique_ptr<TCarregaDadosExtratoSN> wLeitor = TCarregaDadosExtratoSN::Create(this);
  delete FClientDataSet;
  FClientDataSet = nullptr;

  TfrStatusProcesso* wStatus = SetCriaBarra(Owner(), tspDoubleProgressCancel);
  wStatus->setPrimaryStatusLabel("Extraíndo dados de arquivos...");
  wStatus->setPrimaryMaxProgress(2);
  wStatus->setPrimaryStatusProgress(0);
  wStatus->setSecondaryMaxProgress(1);
  wStatus->setSecondaryStatusProgress(0);

  FClientDataSet = new TClientDataSet(this);
  FClientDataSet->AddFieldDef("bdCNPJ", ftString, 18);
  FClientDataSet->AddFieldDef("bdREFERENCIA", ftInteger);
  FClientDataSet->AddFieldDef("bdVALOR", ftCurrency);
  FClientDataSet->AddFieldDef("bdVALOREXTERNO", ftCurrency);
  FClientDataSet->AddFieldDef("bdVALENQSAL", ftCurrency);
  FClientDataSet->SetIndexFieldNames("bdCNPJ;bdREFERENCIA", true);
  FClientDataSet->CreateDataSet();
  CriaDAONodos();
  GetListaEmpresasSelecionadas();

  std::vector<std::string> wCNPJs;
  for (const auto& [c, e] : FEmpresasSelecionadas) wCNPJs.push_back(c);
  for (const std::string& c : FCNPJRepetidos) wCNPJs.push_back(c);
  wLeitor->SetClientDataSet(FClientDataSet);
  wLeitor->SetCaminhoArquivos(wArquivos);
  wLeitor->SetListaInconsistencias(&wProblemas);
  wLeitor->SetCNPJEmpresasSelecionadas(wCNPJs);
  wLeitor->ProcessarExtratos();
  for (const std::string& p : wProblemas) FInconsistencias->Add_Informativo(p);

  wStatus->setPrimaryStatusProgress(2);
  wStatus->setSecondaryStatusProgress(1);
  wStatus->ProcessMessages();
  importacao_extrato_sn::Pausa();
  wStatus->setPrimaryStatusLabel("Importando extratos...");
  wStatus->setSecondaryMaxProgress(FClientDataSet->RecordCount());
  wStatus->setSecondaryStatusProgress(0);

  int wEmpresaAnterior = 0, wChave = 0;
  FClientDataSet->First();
  while (!FClientDataSet->Eof() && !wStatus->getCancel()) {
    const std::string wCNPJ = FClientDataSet->AsString("bdCNPJ");
    if (FCNPJRepetidos.count(wCNPJ)) {
      while (!FClientDataSet->Eof() && FClientDataSet->AsString("bdCNPJ") == wCNPJ) FClientDataSet->Next();
      FInconsistencias->Add_Informativo("Mais de uma empresa com o mesmo CNPJ! (" + wCNPJ + ")");
      continue;
    }
    auto i = FEmpresasSelecionadas.find(wCNPJ);
    if (i != FEmpresasSelecionadas.end()) {
      const int wEmpresa = i->second;
      wChave = (wEmpresa != wEmpresaAnterior) ? 1 : wChave + 1;
      wEmpresaAnterior = wEmpresa;
      TImportacaoExtratoSN& r = *FImportacaoExtratoSN;
      r.InicializaVariaveis();
      r.CODEMPLay = wEmpresa;
      r.CNPJEMPLay = wCNPJ;
      r.REFERENCIALay = FClientDataSet->AsInteger("bdREFERENCIA");
      r.VALORLay = FClientDataSet->AsCurrency("bdVALOR");
      r.VALOREXTERNOLay = FClientDataSet->AsCurrency("bdVALOREXTERNO");
      r.VALENQSALLay = FClientDataSet->AsCurrency("bdVALENQSAL");
      r.CHAVELay = wChave;
      r.SetRegistro();
    }
    wStatus->setSecondaryStatusProgress(wStatus->getSecondaryStatusProgress() + 1);
    FClientDataSet->Next();
  }

  wStatus->setPrimaryStatusProgress(wStatus->getPrimaryMaxProgress());
  wStatus->setSecondaryStatusProgress(wStatus->getSecondaryMaxProgress());
  wStatus->ProcessMessages();
  importacao_extrato_sn::Pausa();
  SetFinalizaBarra();

  if (FDAOExtratoSN->RecordCount() > 0) ChamaProcessoTreeView();
}

void TImportacaoExtratoSNMGR::ChamaProcessoTreeView() {
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoExtratoSNTreeView", Owner(), {FDAOExtratoSN},
                                              {TObjetoTela(FInconsistencias)}, FDAOExtratoSN);
}

}  // namespace escrita
