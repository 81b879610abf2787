#include "import/other/uImportacaoSATCFeMGR.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/uClasses_YK.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uVarAliqICMS.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "redz/uManipulacaoCFeSAT.h"
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"
#include "entries/headers/uUtil_YKCancelamento.h"
#include "import/framework/uBasesSNImportacao.h"

namespace escrita {

namespace uImportacaoSATCFeMGR_ {

constexpr const char* cTituloSaidasCFe = "Lançamentos de saída";
constexpr int cPacoteSaidasCFe = 500;
// Coupons read before they are written and the reader emptied: the run's memory does not grow with
// the number of files.
constexpr int cLoteCFe = 500;
constexpr int cPacoteEquipamentosCFe = 2000;

// The staged manager with its staged children, at any depth (the manager first).
std::vector<TDAOFactory*> ArvoreSessaoCFe(TDAOFactory* prDAO) {
  std::vector<TDAOFactory*> w;
  std::function<void(TDAOFactory*)> wJunta = [&](TDAOFactory* d) {
    if (!d || !d->GetHugeFileForTpIntegracao() || std::find(w.begin(), w.end(), d) != w.end()) return;
    w.push_back(d);
    for (TDAOFactory* f : d->GetAggregates()) wJunta(f);
  };
  wJunta(prDAO);
  return w;
}

// The rows a staged manager and its staged children hold sent to the session in one unit of work.
void EnviaArvoreCFe(TDAOFactory* prDAO) {
  const std::vector<TDAOFactory*> w = ArvoreSessaoCFe(prDAO);
  bool wPendente = false;
  for (TDAOFactory* d : w) wPendente = wPendente || d->GetQtdPendentes() > 0;
  if (!wPendente) return;
  TDAOFactory::CommitRetanningJuntos(std::vector<TDAOFactory*>(w.rbegin(), w.rend()));
  for (TDAOFactory* d : w) d->pLimparDao();
}

Currency MoedaCFe(double prValor) { return Currency(prValor); }

std::string NomeArquivoCFe(const std::string& prCaminho) { return std::filesystem::path(prCaminho).filename().string(); }

}  // namespace uImportacaoSATCFeMGR_

using namespace uImportacaoSATCFeMGR_;

// ---- creation ---------------------------------------------------------------------------------

TImportacaoSATCFeMGR::TImportacaoSATCFeMGR(TComponent* prOwner) : TImportacao_EmpresaDataIniFim_Torvane_MGR(prOwner) {}

TImportacaoSATCFeMGR::~TImportacaoSATCFeMGR() { Libera(); }

TImportacaoSATCFeMGR* TImportacaoSATCFeMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoSATCFeMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoSATCFeMGR::Inicializa() {
  const bool w = TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FCountEquipSatCfe = FCountProduto = FCountLancSaida = 0;
  FCODEQUIPSATCOUNT = 0;
  FImportandoInconsistentes = false;
  FCriaNodos = true;
  FQtdNotas = 0;
  return w;
}

void TImportacaoSATCFeMGR::SetDicionarioDeChave(const std::string& prDicionario) {
  nlohmann::json w = nlohmann::json::parse(prDicionario.empty() ? std::string("{}") : prDicionario, nullptr, false);
  FDicionarioChavesOriginal = w.is_object() ? std::move(w) : nlohmann::json::object();
}

void TImportacaoSATCFeMGR::Libera() {
  FListaDAO.clear();
  FListaSessao.clear();
  FListaDAODependentes.clear();
  FListaDAOInconsistencias.clear();
  while (!FObjetosRun.empty()) {
    TComponent* c = FObjetosRun.back();
    FObjetosRun.pop_back();
    bool wVivo = false;
    for (int i = 0; i < ComponentCount() && !wVivo; ++i) wVivo = Components(i) == c;
    if (wVivo) delete c;
  }
  FCFeExtractorKVT.reset();
  FCdsNotaCancelada.reset();
  FDAOEmpresaSQL = nullptr;
  FDAOAcoesTroca = nullptr;
  FEquipSatCFeDAO = nullptr;
  FTerceiroDAO = nullptr;
  FNaturezaOperacaoDAO = nullptr;
  FCadPro_VincDAO = nullptr;
  FUnidadeMedidaDAO = nullptr;
  FLancamentoSaidaDAO = FLancamentoSaidaCancDAO = FLancamentoInutDAO = nullptr;
  FLancamentoItemSaidaDAO = nullptr;
  FOKA_EMP_TMOVPROSAIDAO = nullptr;
  FImportacaoLancSaida = nullptr;
  FImportacaoItemLancSaida = nullptr;
  FImportacaoMovProSai = nullptr;
  FImportacaoCadProdutos = nullptr;
  FParGer = nullptr;
}

void TImportacaoSATCFeMGR::CriaDAONodos() {
  Libera();
  const int wAntes = ComponentCount();
  std::vector<TComponent*> wJa;
  for (int i = 0; i < wAntes; ++i) wJa.push_back(Components(i));
  const TDateTime d = FDataIni.Value > 0 ? FDataIni : Date();
  const int wRef = YearOf(d) * 100 + MonthOf(d);

  FCFeExtractorKVT = std::make_unique<TCFeExtractorKVT>();
  FDAOEmpresaSQL = TEmpresasMGR::CreateMgr(this);
  {
    TTextoSQL q("select * from SP_CONSULTAEMPRESAS_SIS(");
    q << wRef << ", " << FCodEmp << ", 0)";
    FDAOEmpresaSQL->CommandText(q.Texto());
    FDAOEmpresaSQL->First();
  }
  FDAOAcoesTroca = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(this, false, false);
  FDAOAcoesTroca->SetDAOAcoesExistentes(FCodEmp, wRef, 0, nullptr, tltAmbos, 0);
  FParGer = TTPARGERMGR::CreateMgr(this);
  FZeraCancelada = FParGer->GetZERANFCANCELADA();

  // Natures (the review's first object, never a node), participants, products and units: lookups
  // and the rows of the run, held until the review.
  FNaturezaOperacaoDAO = TNaturezaOperacaoMGR::CreateMGR(this, false);
  FNaturezaOperacaoDAO->CommandText("select * from OKA_BASE_TNATOP");
  FTerceiroDAO = CriaMgrTabela<TTERCEIROMGR>(this, LigacaoTabela("TTERCEIRO", false, true, false, "", "tbTerceiro"));
  FTerceiroDAO->CommandText("select * from TTERCEIRO where BDCODTER = -1");
  FUnidadeMedidaDAO =
      CriaMgrTabela<TUnidadeMedidaMGR>(this, LigacaoTabela("TUNIDADEMEDIDA", false, true, false, "", "tbTUNIDADEMEDIDA"));
  FUnidadeMedidaDAO->CommandText("select * from TUNIDADEMEDIDA");
  FUnidadeMedidaDAO->SetDescricaoTreeViewImportacao(nodo::cUnidadesMedida);
  FCadPro_VincDAO = CriaMgrTabela<TCADPRO_VINCMGR>(this, LigacaoTabela("TCADPRO_VINC", false, true, false, "", "TBTCADPRO_VINC"));
  FCadPro_VincDAO->CommandText("select * from TCADPRO_VINC where BDCODEMP = -1");
  FCadPro_VincDAO->SetDescricaoTreeViewImportacao(nodo::cProdutos);
  FImportacaoCadProdutos = new TImportacaoCadProdutos(this);
  FImportacaoCadProdutos->SetDAOProduto(FCadPro_VincDAO);
  FImportacaoCadProdutos->SetDAOUnidadeMedida(FUnidadeMedidaDAO);
  FImportacaoCadProdutos->SetDAOTerceiro(FTerceiroDAO);
  FImportacaoCadProdutos->SetInconsistencias(FInconsistencias);
  FImportacaoCadProdutos->FAvisaCorte = [this](const std::string& m) {
    if (FInconsistencias) FInconsistencias->Add_Atencao(m);
  };

  // SAT devices: the run's session, with the lookup of the company's registered ones.
  FEquipSatCFeDAO = TOKA_BASE_TEQUIPASATMGR::CreateMgr(this, false, true, true);
  if (FEquipSatCFeDAO->GetPacketRecords() <= 0) FEquipSatCFeDAO->ConfiguraHugeFileForTpIntegracao(cPacoteEquipamentosCFe);
  FEquipSatCFeDAO->SetDescricaoTreeViewImportacao(nodo::cEquipamentoSat);
  FEquipSatCFeDAO->SetDAOEquipamentosSATExistentes(FCodEmp);

  // Exits with their item and product lines, staged in the exits' session in packets.
  FLancamentoSaidaDAO = TLancamentoSaidaMGR::CreateMgr(this, false, true, true);
  FLancamentoSaidaDAO->ConfiguraHugeFileForTpIntegracao(cPacoteSaidasCFe);
  FLancamentoSaidaDAO->SetCodEmpresa(FCodEmp);
  FLancamentoSaidaDAO->SetDescricaoTreeViewImportacao(cTituloSaidasCFe);
  FLancamentoSaidaDAO->SetIsPulvoKVT(FTipoImportacaoAutomatica == tiaPulvo);
  // The company's stored notes: a coupon stored before is held back by the review.
  FLancamentoSaidaDAO->SetDAONotasExistentes(Variant(FCodEmp), "");
  FLancamentoItemSaidaDAO = TLancamentoItemSaidaMGR::CreateMgr(FLancamentoSaidaDAO, true, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(FLancamentoItemSaidaDAO);
  FLancamentoItemSaidaDAO->SetDAONaturezaOperacao(FNaturezaOperacaoDAO);
  FLancamentoItemSaidaDAO->CommandText(TLancamentoItemSaidaMGR::GetSQLImportacao(true));
  FOKA_EMP_TMOVPROSAIDAO =
      dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(FLancamentoItemSaidaDAO->GetDaoAgregado("TOKA_EMP_TMOVPROSAIMGR"));
  if (FOKA_EMP_TMOVPROSAIDAO) FOKA_EMP_TMOVPROSAIDAO->CommandText(TOKA_EMP_TMOVPROSAIMGR::GetSQLImportacaoSessao());
  // An item line whose products of one nature carry several ICMS rates keeps one row per rate,
  // staged with its coupon and copied by the exits' commit.
  {
    auto* V = TOKA_EMP_TMOVSAIVARALIQMGR::CreateMgr(FLancamentoItemSaidaDAO, false, true, true);
    FLancamentoItemSaidaDAO->AddAggregateDAO(V);
    V->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEM");
  }
  TDAOFactory::SetSessaoImpDescendentes(FLancamentoSaidaDAO, FLancamentoSaidaDAO->GetSessaoImp());

  // The exits the server's step cancels (never written by the review) and voids.
  FLancamentoSaidaCancDAO = TLancamentoSaidaMGR::CreateMgr(this, true, true, true);
  FLancamentoSaidaCancDAO->SetDescricaoTreeViewImportacao("Lançamentos de saída cancelados");
  FLancamentoSaidaCancDAO->FGravarImportacaoTmpNaBase = false;
  FLancamentoInutDAO = TLancamentoSaidaMGR::CreateMgr(this, true, true, true);
  FLancamentoInutDAO->SetDescricaoTreeViewImportacao("Lançamentos inutilizados");

  FImportacaoLancSaida = new TImportacaoLancamentoSaida(this);
  FImportacaoLancSaida->SetChavesPrevistas(true);
  FImportacaoLancSaida->SetDAOLancamento(FLancamentoSaidaDAO);
  FImportacaoLancSaida->SetDAOTerceiro(FTerceiroDAO);
  FImportacaoLancSaida->SetDAOAcoesTroca(FDAOAcoesTroca);
  FImportacaoLancSaida->SetInconsistencias(FInconsistencias);
  FImportacaoItemLancSaida = new TImportacaoItemLancamentoSaida(this);
  FImportacaoItemLancSaida->SetDAOItem(FLancamentoItemSaidaDAO);
  FImportacaoItemLancSaida->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoItemLancSaida->SetDAOAcoesTroca(FDAOAcoesTroca);
  FImportacaoMovProSai = new TImportacaoMovProSai(this);
  FImportacaoMovProSai->SetDAOMovProd(FOKA_EMP_TMOVPROSAIDAO);
  FImportacaoMovProSai->SetImportacaoItemPadrao(FImportacaoItemLancSaida);
  FImportacaoMovProSai->SetDAOUnidadeMedida(nullptr);
  FImportacaoMovProSai->SetDAOAcoesTroca(FDAOAcoesTroca);

  FCdsNotaCancelada = std::make_unique<TClientDataSet>(nullptr);
  FCdsNotaCancelada->AddFieldDef("BDSESSAO", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdCHAVENFE", ftString, 100);
  FCdsNotaCancelada->AddFieldDef("bdDATACANC", ftDateTime);
  FCdsNotaCancelada->AddFieldDef("bdNOMEARQUIVO", ftString, 255);
  FCdsNotaCancelada->AddFieldDef("bdMODELO", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdSERIE", ftString, 6);
  FCdsNotaCancelada->AddFieldDef("bdNUMDOCINI", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdNUMDOCFIM", ftInteger);
  FCdsNotaCancelada->CreateDataSet();

  for (int i = 0; i < ComponentCount(); ++i)
    if (std::find(wJa.begin(), wJa.end(), Components(i)) == wJa.end()) FObjetosRun.push_back(Components(i));
  SetListaSessaoDAO();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

void TImportacaoSATCFeMGR::SetListaSessaoDAO() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaSessaoDAO();
  // A failed run leaves no exit, device or row under them in the session tables.
  std::vector<TDAOFactory*> w = ArvoreSessaoCFe(FLancamentoSaidaDAO);
  w.push_back(FEquipSatCFeDAO);
  for (TDAOFactory* d : w)
    if (d && d->GetHugeFileForTpIntegracao() && std::find(FListaSessao.begin(), FListaSessao.end(), d) == FListaSessao.end())
      FListaSessao.push_back(d);
}

// ---- the run ----------------------------------------------------------------------------------

TDateTime TImportacaoSATCFeMGR::DataCFe(const std::string& prAAAAMMDD) const {
  const std::string t = Trim(prAAAAMMDD);
  if (t.size() != 8 || SoNumeros(t) != t) return TDateTime();
  TDateTime w;
  if (!TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), w)) return TDateTime();
  return w;
}

void TImportacaoSATCFeMGR::Execute() {
  FCancelado = false;
  FSessaoCompleta = false;
  FCancelamentos.clear();
  FChavesDaExecucao.clear();
  FProdutosDaExecucao.clear();
  FChaveAnt = 0;
  FComplementar = false;
  // 1. An archived period: nothing is read or written.
  if (TSQLMGR::TemArquivamentoPeriodo({FCodEmp}, FDataIni, FDataFim)) return;
  // 2. The framework's part.
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  AddLogPulvo("Iniciou importação do XML (CF-e) na empresa " + IntToStr(FCodEmp));
  const bool wInterativo = FTipoImportacaoAutomatica < tiaPulvo || FTipoImportacaoAutomatica > tiaIntegracaoArquivosCliente;
  // 3. The files chosen in the framework's chooser when none were handed.
  if (FListaXML.empty())
    for (const std::string& a : FArquivo.FFileList) FListaXML.push_back({a, 0, {}});
  // 4. The status frame.
  if (FStatusChamador) FStatus = FStatusChamador;
  else if (!FStatus) SetCriaBarra(nullptr, 3);
  if (FStatus) FStatus->setPrimaryStatusLabel("Preparando importação, aguarde...");
  bool wNormal = false;
  try {
    // 6. Fresh managers.
    if (wInterativo || FCriaNodos || !FLancamentoSaidaDAO) CriaDAONodos();
    // The default participant, read once.
    FParticipante = TParticipantePadrao();
    if (FCodTer > 0) {
      TTextoSQL q("SELECT T.BDCODTER, T.BDCGCTER, T.BDIETER, T.BDNOMETER, U.BDSIGLAUF FROM TTERCEIRO T "
                  "LEFT JOIN TUF U ON U.BDCODUF = T.BDCODUF WHERE T.BDCODTER = ");
      q << FCodTer;
      const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
      if (!r.empty()) {
        FParticipante.FCodigo = FCodTer;
        FParticipante.FCNPJ = r[0][1].AsStringDef();
        FParticipante.FIE = r[0][2].IsNull() ? std::string("ISENTO") : r[0][2].AsStringDef();
        FParticipante.FNome = r[0][3].AsStringDef();
        FParticipante.FUF = r[0][4].AsStringDef();
      }
    }
    // 7-8. The reader.
    if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo dados do arquivo CF-e, aguarde...");
    if (FTipoImportacaoAutomatica != tiaPulvo) FQtdNotas = static_cast<int>(FListaXML.size());
    FCFeExtractorKVT->pLimpaCFe();
    CarregaChavesGravadas();
    FCNPJEmitente = SoNumeros(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDCNPJEMP"));
    FCFeExtractorKVT->CNPJEmitente = FCNPJEmitente;
    FCFeExtractorKVT->FEhPulvo = FTipoImportacaoAutomatica == tiaPulvo;
    AddLogPulvo("Iniciou For no FListaXML, passando de arquivo a arquivo");
    // 9. Every file, in list order.
    auto wUltima = std::chrono::steady_clock::now() - std::chrono::seconds(2);
    for (const TArquivoCFe& a : FListaXML) {
      if (Cancelado()) {
        FCancelado = true;
        break;
      }
      ++FProgressao;
      if (FStatus && std::chrono::steady_clock::now() - wUltima > std::chrono::milliseconds(1000)) {
        wUltima = std::chrono::steady_clock::now();
        FStatus->setPrimaryStatusLabel("Carregando arquivo(s) CF-e: " + FormatFloat("#,###,##0", FProgressao) + " de " +
                                       FormatFloat("#,###,##0", FQtdNotas));
        if (FQtdNotas > 0) FStatus->setPrimaryStatusProgress(FProgressao * 100 / FQtdNotas);
      }
      std::string wBusca;
      if (FImportandoInconsistentes) {
        const std::string k = IntToStr(a.FChaveOriginal);
        if (FDicionarioChavesOriginal.contains(k) && FDicionarioChavesOriginal[k].is_string())
          wBusca = FDicionarioChavesOriginal[k].get<std::string>();
      }
      FCFeExtractorKVT->fAddCFe(a.FCaminho, wBusca);
      const TStringList& c = FCFeExtractorKVT->CFes();
      if (c.Count() > 0)
        if (const auto* u = dynamic_cast<const TCFE*>(c.Objects(c.Count() - 1)))
          FDataDFE = DataCFe(u->DataEmissao);
      // A full batch is written and the reader emptied (its cancelled keys stay).
      if (!FSomenteLeitura && c.Count() >= cLoteCFe) {
        GravaLote(false);
        if (FCancelado) break;
      }
    }
    // 10.
    if (FStatus && FQtdNotas > 0 && !FCancelado) {
      FStatus->setPrimaryStatusLabel("Carregando arquivo(s) CF-e: " + FormatFloat("#,###,##0", FProgressao) + " de " +
                                     FormatFloat("#,###,##0", FQtdNotas));
      FStatus->setPrimaryStatusProgress(FProgressao * 100 / FQtdNotas);
    }
    // 11.
    if (!FCancelado && !FSomenteLeitura) {
      AddLogPulvo("Finalizou For no FListaXML");
      if (FStatus) FStatus->setPrimaryStatusLabel("Carregando dados dos arquivos CF-e, aguarde...");
      AddLogPulvo("Iniciou método SetRegistroDAO");
      GravaLote(true);
      if (!FCancelado) {
        CheckWrite(FEquipSatCFeDAO, FCountEquipSatCfe, true);
        CheckWrite(FLancamentoSaidaDAO, FCountLancSaida, true);
        if (FChamarThreeview || !wInterativo) ChamaProcessoTreeView();
        wNormal = true;
      }
    }
  } catch (...) {
    // A run that fails leaves nothing staged.
    DescartaSessao();
    if (wInterativo) {
      if (!FStatusChamador) SetFinalizaBarra();
      FStatus = nullptr;
      FListaXML.clear();
      FProgressao = 0;
    } else if (FTipoImportacaoAutomatica != tiaIntegracaoArquivosCliente) {
      FListaXML.clear();
    }
    throw;
  }
  // 12. Cleanup.
  if (FCancelado) DescartaSessao();
  if (wInterativo) {
    if (!FStatusChamador) SetFinalizaBarra();
    FStatus = nullptr;
    FListaXML.clear();
    FProgressao = 0;
  } else if (FTipoImportacaoAutomatica != tiaIntegracaoArquivosCliente) {
    FListaXML.clear();
  }
  if (wNormal) {
    AddLogPulvo("Finalizou importação");
    GravaLogPulvo();
  }
}

void TImportacaoSATCFeMGR::CheckWrite(TDAOFactory* prDAO, int& prContador, bool prForce) {
  if (!prDAO) return;
  if (!prForce && (prDAO->GetPacketRecords() <= 0 || prContador < prDAO->GetPacketRecords())) return;
  if (prDAO == FLancamentoSaidaDAO) {
    TDAOFactory::SetSessaoImpDescendentes(FLancamentoSaidaDAO, FLancamentoSaidaDAO->GetSessaoImp());
    EnviaArvoreCFe(FLancamentoSaidaDAO);
  } else if (prDAO->GetHugeFileForTpIntegracao()) {
    prDAO->CommitRetanning();
    prDAO->pLimparDao();
  }
  if (FStatus) FStatus->ProcessMessages();
  prContador = 0;
}

// Step 2: the coupons of the reader, in its order.
// The coupons the reader holds written, its problems told, the reader emptied; after the last batch
// the cancellation events are applied.
void TImportacaoSATCFeMGR::GravaLote(bool prUltimo) {
  SetRegistroDAO(prUltimo);
  if (FCancelado) return;
  AddLogPulvo("Iniciou SetInconsistentes");
  const TStringList& e = FCFeExtractorKVT->ErrosEncontrados();
  for (int i = 0; i < e.Count(); ++i) {
    const auto* wErro = dynamic_cast<const TErro*>(e.Objects(i));
    const std::string m = wErro ? wErro->Descricao + (wErro->Arquivo.empty() ? std::string()
                                                                            : " Arquivo: " + NomeArquivoCFe(wErro->Arquivo))
                                : e.Strings(i);
    FInconsistencias->Add_Atencao(m);
  }
  FCFeExtractorKVT->pLimpaCFe();
}

void TImportacaoSATCFeMGR::SetRegistroDAO(bool prUltimo) {
  const TStringList& wCFes = FCFeExtractorKVT->CFes();
  if (FStatus) {
    FStatus->setSecondaryStatusProgress(0);
    FStatus->setSecondaryMaxProgress(wCFes.Count());
  }
  const bool wIntegracao = FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
  auto wUltima = std::chrono::steady_clock::now() - std::chrono::seconds(2);
  int wPosicao = 1;
  for (int i = 0; i < wCFes.Count(); ++i) {
    if (Cancelado()) {
      FCancelado = true;
      return;
    }
    if (FStatus && std::chrono::steady_clock::now() - wUltima > std::chrono::milliseconds(1000)) {
      wUltima = std::chrono::steady_clock::now();
      FStatus->setSecondaryStatusLabel("Lendo CF-e " + FormatFloat("#,###,##0", wPosicao) + "/" +
                                       FormatFloat("#,###,##0", wCFes.Count()));
      FStatus->setSecondaryStatusProgress(wPosicao);
    }
    ++wPosicao;
    const auto* c = dynamic_cast<const TCFE*>(wCFes.Objects(i));
    if (!c) continue;
    // A cancellation CFe is no coupon of its own: its coupon is cancelled (the reader marked it, or
    // its key is among the cancellation events), never a second cancelled document.
    if (c->Situacao == 2 && !Trim(c->ChaveCanc).empty() && c->ChaveCanc != c->ChaveAcesso) continue;
    const TDateTime wEmissao = DataCFe(c->DataEmissao);
    const std::string wChaveMascara = TChaveNFE::GetMask(c->ChaveAcesso);
    auto wMarcaArquivo = [&] {
      for (TArquivoCFe& a : FListaXML)
        if (a.FCaminho == c->Arquivo) a.FChaveAcesso = wChaveMascara;
    };
    // 3. The period (not in a capture-service run).
    if (FTipoImportacaoAutomatica != tiaPulvo && ((FDataIni.Value > 0 && wEmissao < FDataIni) || (FDataFim.Value > 0 && FDataFim < wEmissao))) {
      const nlohmann::json wArq = {{"Arquivo", c->Arquivo}};
      TListaPK wPK;
      if (wIntegracao) {
        wMarcaArquivo();
        wPK.Add("BDCHAVENFE", Variant(wChaveMascara));
      }
      FInconsistencias->Add_Atencao("O arquivo \"" + NomeArquivoCFe(c->Arquivo) +
                                        "\" fora do período informado no filtro: Data de emissão " +
                                        FormatDateTime("dd/mm/yyyy", wEmissao),
                                    false, wIntegracao ? &wPK : nullptr, ciNaoMostrar, &wArq);
      continue;
    }
    // A coupon of an earlier batch of the run (another file of the same key) is not written twice.
    if (!FChavesDaExecucao.insert(SoNumeros(c->ChaveAcesso)).second) {
      FInconsistencias->Add_Atencao("Nota já importada no lote Arquivo: " + NomeArquivoCFe(c->Arquivo));
      continue;
    }
    // A coupon the company has stored already is not written again; when the run has it cancelled,
    // the stored exit is cancelled by the server's step.
    if (FChavesGravadas.count(SoNumeros(c->ChaveAcesso))) {
      if (c->Situacao == 2) {
        AdicionaCancelamentoServidor(wChaveMascara, c->Arquivo, wEmissao);
      } else {
        FInconsistencias->Add_Atencao("Cupom fiscal eletrônico " + IntToStr(c->NumeroDFe) + " (arquivo \"" +
                                      NomeArquivoCFe(c->Arquivo) + "\"): nota já lançada na empresa " +
                                      IntToStr(FCodEmp) + ".");
      }
      continue;
    }
    // 4. The SAT device.
    const int wEquip = SetDadosMaquinaSATCFe(*c, wEmissao);
    CheckWrite(FEquipSatCFeDAO, FCountEquipSatCfe, false);
    // 5. The exit.
    TImportacaoLancamentoSaida* w = FImportacaoLancSaida;
    w->InicializaVariaveis();
    ++FCountLancSaida;
    w->SetCodEmpLay(FCodEmp);
    const std::string wDest = Trim(c->CNPJCPFCli);
    if (!wDest.empty() && !wIntegracao) {
      w->SetCNPJTerLay(TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(wDest));
      w->SetAltCodTerLay(0);
    } else if (FParticipante.FCodigo > 0) {
      w->SetCodTerLay(FParticipante.FCodigo);
      w->SetCNPJTerLay(FParticipante.FCNPJ);
      w->SetIETERLay(FParticipante.FIE);
      w->SetNomeTerLay(FParticipante.FNome);
      w->SetUFTerLay(FParticipante.FUF);
      w->SetAltCodTerLay(wIntegracao ? FParticipante.FCodigo : 0);
    }
    w->SetCondPgtoLay(0);
    w->SetCodSitNFLay(c->Situacao);
    if (c->Situacao == 2) w->SetDataCancLay(wEmissao);
    w->SetDataEmissaoLay(wEmissao);
    w->SetDataSaidaLay(wEmissao);
    w->SetModeloLay("59");
    w->SetEspecieLay("CFe");
    w->SetSerieLay("");
    w->SetNumDocIniLay(Variant(c->NumeroDFe));
    w->SetNumDocFimLay(Variant(c->NumeroDFe));
    w->SetChaveNFeLay(wChaveMascara);
    if (wIntegracao) wMarcaArquivo();
    if (wEmissao.Value > 0) w->SetRefLanLay(YearOf(wEmissao) * 100 + MonthOf(wEmissao));
    if (wEquip > 0) w->SetCodEquipSATLay(wEquip);
    w->SetNrSerieEquipSATLay(c->NrEquipamentoSAT);
    if (!wDest.empty()) w->SetCNPJDestCFeLay(TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(wDest));
    const bool wZera = c->Situacao == 2 && FZeraCancelada;
    // The items add their discounts to the note's; a cancelled coupon (one line, no items) takes
    // the coupon's, unless its values are zeroed.
    if (c->Situacao == 2 && !wZera) w->SetDescontoNotaLay(MoedaCFe(c->Total_Desconto));
    w->SetVLRTOTPISLay(MoedaCFe(c->Total_PIS));
    w->SetVLRTOTCOFINSLay(MoedaCFe(c->Total_Cofins));
    w->SetVLRTOTPISSTLay(MoedaCFe(c->Total_PISST));
    w->SetVLRTOTCOFINSSTLay(MoedaCFe(c->Total_CofinsST));
    w->SetVLRTOTOUTLay(MoedaCFe(c->Total_Acrescimos));
    w->SetRegistro(false, false);
    const int wChave = w->GetChaveLancamento();
    // 6. Its lines.
    FComplementar = false;
    if (c->Situacao == 2) SetDadosItemCFeCanc(*c, wChave);
    else SetDadosItens(*c, wChave);
    // 7.
    FDicionarioChavesAcesso[IntToStr(wChave)] = wChaveMascara;
    // 8. The complementary coupon, once per entry.
    if (wChave != FChaveAnt) {
      FChaveAnt = wChave;
      if (FComplementar) MarcaComplementar(wChave, c->NumeroDFe);
      // The exits are flushed between entries only.
      CheckWrite(FLancamentoSaidaDAO, FCountLancSaida, false);
    }
  }
  if (FStatus) {
    FStatus->setSecondaryStatusLabel("Lendo CF-e " + FormatFloat("#,###,##0", wCFes.Count()) + "/" +
                                     FormatFloat("#,###,##0", wCFes.Count()));
    FStatus->setSecondaryStatusProgress(wCFes.Count());
  }
  // 9. The cancellation events.
  if (prUltimo) PreencheEventosDeCancelamento();
}

// Step 3: the SAT device of a coupon, in the session: found by serial and till (a registered one
// staged under its own code), else new with the run's next provisional code.
int TImportacaoSATCFeMGR::SetDadosMaquinaSATCFe(const TCFE& prCFe, TDateTime prEmissao) {
  TOKA_BASE_TEQUIPASATMGR* E = FEquipSatCFeDAO;
  const std::string wSerie = Trim(prCFe.NrEquipamentoSAT);
  if (!E || wSerie.empty()) return 0;
  TDateTime wPrimeiro;
  if (prEmissao.Value > 0) TryEncodeDate(YearOf(prEmissao), MonthOf(prEmissao), 1, wPrimeiro);
  if (E->SearchKey("BDNRSERIE;BDNRCAIXA", {Variant(wSerie), Variant(prCFe.NrCaixa)})) {
    if (wPrimeiro.Value > 0 && (E->FN("BDDATAINIOBRI").IsNull() || prEmissao < E->GetDATAINIOBRI())) {
      E->Edit();
      E->SetDATAINIOBRI(wPrimeiro);
      E->Post();
    }
    return E->GetCODEQUIPSAT();
  }
  ++FCountEquipSatCfe;
  // A device the company registered already is staged under its own code (the confirmation updates
  // it); the start of its obligation is moved back to the coupon's month when it starts after it.
  TTextoSQL q("SELECT FIRST 1 BDCODEQUIPSAT, BDDATAINIOBRI, BDDATAFIMOBRI FROM OKA_BASE_TEQUIPASAT WHERE BDCODEMP = ");
  q << FCodEmp << " AND TRIM(BDNRSERIE) = ";
  q.Literal(wSerie) << " AND BDNRCAIXA = " << prCFe.NrCaixa << " ORDER BY BDDATAINIOBRI DESC, BDCODEQUIPSAT DESC";
  const auto wGuardado = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  E->Append();
  E->SetCODEMP(FCodEmp);
  E->FN("BDSESSAO").SetAsInteger(E->GetSessaoImp());
  E->SetNRSERIE(wSerie);
  E->SetNRCAIXA(prCFe.NrCaixa);
  if (!wGuardado.empty()) {
    const int wCodigo = static_cast<int>(wGuardado[0][0].AsInt64Def());
    E->SetCODEQUIPSAT(wCodigo);
    if (TField* k = E->FindField("BDEDITCHAVE")) k->SetAsInteger(wCodigo);
    TDateTime wInicio = wGuardado[0][1].IsNull() ? wPrimeiro : wGuardado[0][1].AsDateTime();
    if (prEmissao.Value > 0 && prEmissao < wInicio) wInicio = wPrimeiro;
    E->SetDATAINIOBRI(wInicio);
    if (!wGuardado[0][2].IsNull()) E->SetDATAFIMOBRI(wGuardado[0][2].AsDateTime());
  } else {
    E->SetCODEQUIPSAT(++FCODEQUIPSATCOUNT);
    if (wPrimeiro.Value > 0) E->SetDATAINIOBRI(wPrimeiro);
  }
  E->Post();
  return E->GetCODEQUIPSAT();
}

// Step 4: the items of a coupon, each a product line with its item line.
void TImportacaoSATCFeMGR::SetDadosItens(const TCFE& prCFe, int prChave) {
  const TStringList& wItens = prCFe.Itens();
  // An item of quantity 0 makes the coupon complementary: its lines are written with zero values
  // (as zeroing them afterwards would leave them, wherever their packet went).
  for (int i = 0; i < wItens.Count(); ++i)
    if (const auto* t = dynamic_cast<const TItem*>(wItens.Objects(i)); t && t->Quantidade == 0) FComplementar = true;
  const double z = FComplementar ? 0.0 : 1.0;
  for (int i = 0; i < wItens.Count(); ++i) {
    const auto* t = dynamic_cast<const TItem*>(wItens.Objects(i));
    if (!t) continue;
    std::string wCFOP = Trim(t->CFOP);
    while (wCFOP.size() < 7) wCFOP += "0";
    FGetCfop = StrToIntDef(wCFOP, 0);
    const int wProduto = SetDadosProdutos(t->Produto);
    ++FCountProduto;
    TImportacaoMovProSai* P = FImportacaoMovProSai;
    P->InicializaVariaveis();
    P->SetOrigemProduto(topSaida);
    P->SetCodEmpLay(FCodEmp);
    P->SetChaveLay(prChave);
    P->SetCodNatLay(FGetCfop);
    P->SetCodTerLay(FImportacaoLancSaida->GetCODTER_Lay());
    P->SetCNPJTerLay(FImportacaoLancSaida->GetCNPJ_Lay());
    P->SetCodProdArqLay(t->Produto);
    if (wProduto > 0) P->SetCodProdLay(wProduto);
    P->SetQtdItemLay(t->Quantidade * z);
    // The merchandise and the item's other charges (vOutro and its share of the surcharge) apart,
    // as a note's product line keeps them: the line's accounting value is their sum less the
    // discount, and the EFD's C800 gives each in its own field.
    P->SetVlrItemLay(MoedaCFe(t->VL_Mercadoria * z));
    P->SetVlrDespAcessoriaLay(MoedaCFe(t->VL_Acrescimos * z));
    P->SetVlrDescLay(MoedaCFe(t->VL_Desconto * z));
    P->SetCSTICMSLay(TiraTodosSinais(t->ICMS_CST));
    P->SetBCICMSLay(MoedaCFe(t->ICMS_Base * z));
    P->SetAliqICMSLay(MoedaCFe(t->ICMS_Aliquota * z));
    P->SetVlrICMSLay(MoedaCFe(t->ICMS_Valor * z));
    P->SetCSTPISLay(t->PISCofins_CST);
    P->SetCSTCOFLay(t->PISCofins_CST);
    P->SetBCPISLay(MoedaCFe(t->PIS_Base * z));
    P->SetAliqPISLay(MoedaCFe(t->PIS_Aliquota * z));
    P->SetVlrPISLay(MoedaCFe(t->PIS_Valor * z));
    P->SetBCCofinsLay(MoedaCFe(t->Cofins_Base * z));
    P->SetAliqCofinsLay(MoedaCFe(t->Cofins_Aliquota * z));
    P->SetVlrCofinsLay(MoedaCFe(t->Cofins_Valor * z));
    P->SetBCISSQNLay(MoedaCFe(t->ISS_Base * z));
    P->SetAliqISSQNLay(MoedaCFe(t->ISS_Aliq * z));
    P->SetVlrISSQNLay(MoedaCFe(t->ISS_Valor * z));
    P->SetAltCodProdLay(0);
    if (const TProduto* p = ObjetoProdutoCFe(t->Produto)) {
      if (!Trim(p->Unidade).empty()) P->SetApeUniMed(Trim(p->Unidade));
      const std::string n = SoNumeros(p->NCM);
      if (!n.empty() && n == Trim(p->NCM)) P->SetNCM(StrToIntDef(n, 0));
      if (!Trim(p->Cod_Barras).empty()) P->SetCodigoEan(Trim(p->Cod_Barras));
      P->SetDescProdArqLay(p->Nome);
    }
    P->SetUmAUm(true);
    P->SetRegistro(true, true, false);
  }
  // The coupon's item lines of several rates: rate 0 on the line, its rows by rate under it.
  FImportacaoItemLancSaida->SetVarAliquotaICMS();
}

const TProduto* TImportacaoSATCFeMGR::ObjetoProdutoCFe(const std::string& prCodigo) const {
  const TStringList& p = FCFeExtractorKVT->Produtos();
  const int i = p.IndexOf(prCodigo);
  return i >= 0 ? dynamic_cast<const TProduto*>(p.Objects(i)) : nullptr;
}

// Step 5: the single item line of a cancelled coupon.
void TImportacaoSATCFeMGR::SetDadosItemCFeCanc(const TCFE& prCFe, int prChave) {
  TImportacaoItemLancamentoSaida* i = FImportacaoItemLancSaida;
  i->InicializaVariaveis();
  i->SetCodEmpLay(FCodEmp);
  i->SetChaveLay(prChave);
  if (FCodNat <= 0)
    throw Exception("Informe a natureza de operação dos cupons cancelados: o CF-e " + IntToStr(prCFe.NumeroDFe) +
                    " está cancelado.");
  i->SetCodNatLay(FCodNat);
  i->SetVlrContabLay(FZeraCancelada ? Currency() : prCFe.Total_CFe);
  i->SetRegistro(false, true, false, false);
}

// Step 7: the registry product of a file code (-1 when none).
int TImportacaoSATCFeMGR::SetDadosProdutos(const std::string& prCodigo) {
  // A product the run wrote already is the registry's row of the run.
  if (auto it = FProdutosDaExecucao.find(prCodigo); it != FProdutosDaExecucao.end()) return it->second;
  TCADPRO_VINCMGR* R = FCadPro_VincDAO;
  const TProduto* p = ObjetoProdutoCFe(prCodigo);
  if (!p) return -1;
  TImportacaoCadProdutos* w = FImportacaoCadProdutos;
  w->InicializaVariaveis();
  w->SetCodProdLay(prCodigo);
  w->SetCodEmpLay(FCodEmp);
  const TDateTime d = FDataIni.Value > 0 ? FDataIni : Date();
  w->SetRefProdLay(YearOf(d) * 100 + MonthOf(d));
  w->SetDescProdLay(p->Nome);
  w->SetApelidoLay(p->Apelido);
  if (!Trim(p->Unidade).empty()) w->SetApeUnimedLay(Trim(p->Unidade));
  const std::string n = Trim(p->NCM);
  if (!n.empty()) w->SetNCMProdLay(SoNumeros(n) == n ? StrToIntDef(n, -1) : -1);
  if (!Trim(p->Cod_Barras).empty()) w->SetCodigoEANLay(Trim(p->Cod_Barras));
  w->SetCodTipoLay(103);
  w->SetOrigemProduto(topSaida);
  // The product's taxes on exits, as its coupons give them.
  if (!Trim(p->ICMS_CST).empty()) w->SetCSTICMSLay(TiraTodosSinais(p->ICMS_CST));
  if (!Trim(p->PISCofins_CST).empty()) {
    w->SetCSTPISSaiLay(p->PISCofins_CST);
    w->SetCSTCOFSaiLay(p->PISCofins_CST);
  }
  w->SetAliqICMSLay(p->ICMS_Aliquota);
  w->SetAliqPISLay(p->PISAliquota);
  w->SetAliqCOFLay(p->CofinsAliquota);
  w->SetCFOPLAY(FGetCfop);
  const int wCodigo = w->SetRegistro(true);
  (void)R;
  if (wCodigo > 0) FProdutosDaExecucao.emplace(prCodigo, wCodigo);
  return wCodigo > 0 ? wCodigo : -1;
}

// Step 2, substep 8: an item of quantity 0 makes its entry a complementary coupon.
void TImportacaoSATCFeMGR::MarcaComplementar(int prChave, int prNumero) {
  TLancamentoSaidaMGR* S = FLancamentoSaidaDAO;
  if (S->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(prChave)})) {
    S->Edit();
    S->FN("BDCODSITNF").SetAsInteger(6);
    for (const char* c : {"BDVLRTOTPIS", "BDVLRTOTCOFINS", "BDVLRTOTPISST", "BDVLRTOTCOFINSST", "BDVLRTOTOUT", "BDVALORNOTA"})
      if (TField* f = S->FindField(c)) f->SetAsCurrency(Currency());
    S->Post();
  } else {
    TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDCODSITNF = 6, BDVLRTOTPIS = 0, BDVLRTOTCOFINS = 0, "
                "BDVLRTOTPISST = 0, BDVLRTOTCOFINSST = 0, BDVLRTOTOUT = 0, BDVALORNOTA = 0 WHERE BDCODEMP = ");
    u << FCodEmp << " AND BDCHAVE = " << prChave << " AND BDSESSAO = " << S->GetSessaoImp();
    TConexaoBanco::Atual().ExecSQL(u.Texto());
  }
  if (FLancamentoItemSaidaDAO) FLancamentoItemSaidaDAO->ZeraValores(FCodEmp, prChave);
  TListaPK wPK;
  const bool wIntegracao = FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
  if (wIntegracao) wPK.Add("BDCHAVENFE", Variant(std::string(FDicionarioChavesAcesso.value(IntToStr(prChave), ""))));
  FInconsistencias->Add_Atencao("Lançamento chave: " + IntToStr(prChave) + ", documento: " + IntToStr(prNumero) +
                                    " - Cupom fiscal eletrônico complementar.",
                                false, wIntegracao ? &wPK : nullptr, ciNaoMostrar);
}

}  // namespace escrita
