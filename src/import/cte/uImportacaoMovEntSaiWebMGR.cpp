#include "import/cte/uImportacaoMovEntSaiWebMGR.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/uOKA_BASE_TVINCMODESPDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uUtil_YKCancelamento.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "import/framework/uBasesSNImportacao.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoPadrao.h"
#include "import/framework/uParcelasAutomaticasImportacao.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/RegistrosParcelamento.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"

namespace escrita {

namespace uImportacaoMovEntSaiWebMGR_ {

// The access key inside a cancellation message: the text between its first pair of quotes, as digits.
std::string ChaveDaMensagem(const std::string& prTexto) {
  const size_t i = prTexto.find('\'');
  if (i == std::string::npos) return {};
  const size_t f = prTexto.find('\'', i + 1);
  if (f == std::string::npos) return {};
  return SoNumeros(prTexto.substr(i + 1, f - i - 1));
}

const char* const cSemCertificado = "Para realizar a importação é necessário instalar o certificado digital neste terminal";

}  // namespace uImportacaoMovEntSaiWebMGR_

using namespace uImportacaoMovEntSaiWebMGR_;

// ---- route choice ----------------------------------------------------------------------------------

TRotasBuscaWeb::TRota TRotasBuscaWeb::Rota(bool prMarcador) const {
  if (FForcado || prMarcador) return rwNavegador;
  return FPortalNacional ? rwHTTP : rwNenhuma;
}

bool TRotasBuscaWeb::Resultado(TRota prRota, bool prOk, bool prErroConexao) {
  bool wRepete = false;
  if (prRota == rwNavegador && !FPelaContagem) ++FTentativasNavegador;
  if (prRota == rwHTTP) {
    if (prOk) FTentativasNavegador = 0;
    else if (!prErroConexao) {
      // The portal answered without the document: the same key once more, by the browser.
      FForcado = true;
      wRepete = true;
    }
  }
  FErroConexao = prErroConexao;
  if (prErroConexao) {
    ++FErrosConexao;
    if (FErrosConexao > cErrosParaNavegador) FForcado = true;
  } else {
    FErrosConexao = 0;
  }
  return wRepete;
}

void TRotasBuscaWeb::FimChave(bool prOk) {
  if (!prOk) return;
  // The keys of a countdown are not attempts of their own: the countdown runs out.
  if (FTentativasNavegador >= cTentativasNavegador && FContagem == 0) {
    FTentativasNavegador = 0;
    FContagem = cChavesNavegador;
  }
  FPelaContagem = FContagem > 0;
  if (FContagem > 0) {
    FForcado = true;
    --FContagem;
  } else {
    FForcado = false;
  }
}

// ---- manager ----------------------------------------------------------------------------------------

TImportacaoMovEntSaiWebMGR::TImportacaoMovEntSaiWebMGR(TComponent* prOwner)
    : TComponent(prOwner), FEditDataIni(new TEditData(this)), FEditDataFin(new TEditData(this)) {}

TImportacaoMovEntSaiWebMGR::~TImportacaoMovEntSaiWebMGR() {
  LiberaDAO();
  delete FCdsNotaCancelada;
  FCertificado.Descarta();
}

TDateTime TImportacaoMovEntSaiWebMGR::GetDataIniPeriodo() const {
  return FEditDataIni ? FEditDataIni->GetData() : TDateTime();
}

TDateTime TImportacaoMovEntSaiWebMGR::GetDataFimPeriodo() const {
  return FEditDataFin ? FEditDataFin->GetData() : TDateTime();
}

void TImportacaoMovEntSaiWebMGR::Informa(const std::string& prMensagem) {
  if (FInconsistencias) FInconsistencias->Add_Informativo(prMensagem);
}

void TImportacaoMovEntSaiWebMGR::Atencao(const std::string& prMensagem) {
  if (FInconsistencias) FInconsistencias->Add_Atencao(prMensagem);
}

void TImportacaoMovEntSaiWebMGR::LiberaDAO() {
  for (auto it = FCriados.rbegin(); it != FCriados.rend(); ++it) delete *it;
  FCriados.clear();
  FLancamentoEntradaDAO = FLancamentoEntradaCancDAO = nullptr;
  FLancamentoSaidaDAO = FLancamentoSaidaCancDAO = FLancamentoInutDAO = nullptr;
  FLancamentoItemEntradaDAO = nullptr;
  FMovParEntDAO = nullptr;
  FMovParSaiDAO = nullptr;
  FDAOTerceiro = nullptr;
  FDAOTerRef = nullptr;
  FParGer = nullptr;
  FVinculoModEsp = nullptr;
  FImportacaoLancEnt = nullptr;
  FImportacaoLancSai = nullptr;
  FImportacaoItemLancEnt = nullptr;
  FImportacaoTerceiros = nullptr;
}

void TImportacaoMovEntSaiWebMGR::LeEmpresa() {
  FCNPJ_Empresa_atual.clear();
  FUFEmpresa.clear();
  FVendaCooperado = false;
  TTextoSQL w(
      "SELECT E.BDCNPJEMP, UF.BDSIGLAUF, E.BDVENDACOOP FROM TEMPRESAS E LEFT OUTER JOIN TUF UF ON UF.BDCODUF = "
      "E.BDCODUF WHERE E.BDCODEMP = ");
  w << FCodEmp;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  if (l.empty()) return;
  FCNPJ_Empresa_atual = SoNumeros(l[0][0].AsStringDef());
  FUFEmpresa = UpperCase(Trim(l[0][1].AsStringDef()));
  const std::string v = UpperCase(Trim(l[0][2].AsStringDef()));
  FVendaCooperado = v == "TRUE" || v == "1" || v == "S";
}

void TImportacaoMovEntSaiWebMGR::CarregaCertificado() {
  FCertificado.Descarta();
  FCertificado = LeCertificadoEmpresa(FCodEmp);
}

void TImportacaoMovEntSaiWebMGR::CriaDAONodos() {
  LiberaDAO();
  auto wGuarda = [this](auto* prObjeto) {
    FCriados.push_back(prObjeto);
    return prObjeto;
  };
  FDAOTerceiro =
      wGuarda(CriaMgrTabela<TTERCEIROMGR>(this, LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro")));
  FDAOTerceiro->CommandText("select * from TTERCEIRO");
  FDAOTerRef = TTERCEIRO_REFMGR::CreateMgr(FDAOTerceiro, true, true);
  FDAOTerceiro->AddAggregateDAO(FDAOTerRef);
  FDAOTerRef->SetMasterFields("BDCODTER");
  FParGer = wGuarda(TTPARGERMGR::CreateMgr(this));
  FVinculoModEsp = wGuarda(TOKA_BASE_TVINCMODESPMGR::CreateMgr(this, false));
  FVinculoModEsp->GetConsulta();
  FImportacaoTerceiros = wGuarda(new TImportacaoCadTerceiros(this));
  FImportacaoTerceiros->FDAOTerceiro = FDAOTerceiro;
  FImportacaoTerceiros->FDAOTerceiro_Ref = FDAOTerRef;

  // Entries held until the review; the lock window from the dates (moved back to the entry date).
  FLancamentoEntradaDAO = wGuarda(TLancamentoEntradaMGR::CreateMgr(this, true, true, false));
  {
    TDateTime wIni = GetDataIniPeriodo();
    if (FDataRefEnt.Value > 0 && wIni.Value > FDataRefEnt.Value) wIni = FDataRefEnt;
    FLancamentoEntradaDAO->SetDataIniBloqueio(wIni);
    FLancamentoEntradaDAO->SetDataFimBloqueio(GetDataFimPeriodo());
  }
  FLancamentoEntradaCancDAO = wGuarda(TLancamentoEntradaMGR::CreateMgr(this, true, true, false));
  FLancamentoEntradaCancDAO->SetDescricaoTreeViewImportacao("Lançamentos de entrada cancelados");

  // Exits in the run's import session, flushed in packets.
  FLancamentoSaidaDAO = wGuarda(TLancamentoSaidaMGR::CreateMgr(this, true, true, true));
  FLancamentoSaidaDAO->ConfiguraHugeFileForTpIntegracao(2500);
  FLancamentoSaidaCancDAO = wGuarda(TLancamentoSaidaMGR::CreateMgr(this, true, true, true));
  FLancamentoSaidaCancDAO->SetDescricaoTreeViewImportacao("Lançamentos de saída cancelados");
  FLancamentoSaidaCancDAO->FGravarImportacaoTmpNaBase = false;
  FLancamentoEntradaDAO->SetSessaoCanc(FLancamentoSaidaCancDAO->GetSessaoImp());
  FLancamentoInutDAO = wGuarda(TLancamentoSaidaMGR::CreateMgr(this, true, true, true));
  FLancamentoInutDAO->SetDescricaoTreeViewImportacao("Lançamentos inutilizados");

  FMovParEntDAO = TMovParEntMGR::CreateMgr(FLancamentoEntradaDAO, true, false, true);
  FLancamentoEntradaDAO->AddAggregateDAO(FMovParEntDAO);
  FMovParSaiDAO = TMovParSaiMGR::CreateMgr(FLancamentoSaidaDAO, true, false, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(FMovParSaiDAO);

  FImportacaoLancEnt = wGuarda(new TImportacaoLancamentoEntrada(this));
  FImportacaoLancEnt->SetDAOLancamento(FLancamentoEntradaDAO);
  FImportacaoLancEnt->SetDAOTerceiro(FDAOTerceiro);
  FImportacaoLancEnt->SetDAOMovPar(FMovParEntDAO);
  FImportacaoLancEnt->SetInconsistencias(FInconsistencias);
  FImportacaoLancSai = wGuarda(new TImportacaoLancamentoSaida(this));
  FImportacaoLancSai->SetDAOLancamento(FLancamentoSaidaDAO);
  FImportacaoLancSai->SetDAOTerceiro(FDAOTerceiro);
  FImportacaoLancSai->SetDAOMovPar(FMovParSaiDAO);
  FImportacaoLancSai->SetInconsistencias(FInconsistencias);

  FLancamentoItemEntradaDAO = TLancamentoItemEntradaMGR::CreateMgr(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(FLancamentoItemEntradaDAO);
  FImportacaoItemLancEnt = wGuarda(new TImportacaoItemLancamentoEntrada(this));
  FImportacaoItemLancEnt->SetDAOItem(FLancamentoItemEntradaDAO);
  FImportacaoItemLancEnt->SetDAOLancPadrao(FLancamentoEntradaDAO);
}

void TImportacaoMovEntSaiWebMGR::InicializaVariaveis() {
  delete FCdsNotaCancelada;
  FCdsNotaCancelada = new TClientDataSet(nullptr);
  FCdsNotaCancelada->AddFieldDef("BDSESSAO", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdCHAVENFE", ftString, 100);
  FCdsNotaCancelada->AddFieldDef("bdDATACANC", ftDateTime);
  FCdsNotaCancelada->AddFieldDef("bdMODELO", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdSERIE", ftString, 6);
  FCdsNotaCancelada->AddFieldDef("bdNUMDOCINI", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdNUMDOCFIM", ftInteger);
  FCdsNotaCancelada->CreateDataSet();
}

void TImportacaoMovEntSaiWebMGR::AdicionaNotaCancelada(const std::string& prChave, TDateTime prDataCanc, int prModelo,
                                                        const std::string& prSerie, int prNumIni, int prNumFim) {
  if (!FCdsNotaCancelada) InicializaVariaveis();
  TClientDataSet* C = FCdsNotaCancelada;
  C->Append();
  // Cancellations go under the cancelled exits' session, voided ranges under the voided exits'.
  TLancamentoSaidaMGR* wSessao = prChave == "INUT" ? FLancamentoInutDAO : FLancamentoSaidaCancDAO;
  C->SetValue("BDSESSAO", Variant(wSessao ? wSessao->GetSessaoImp() : 0));
  C->SetValue("bdCHAVENFE", Variant(prChave == "INUT" ? prChave : SoNumeros(prChave)));
  if (prDataCanc.Value > 0) C->SetValue("bdDATACANC", Variant(prDataCanc));
  C->SetValue("bdMODELO", Variant(prModelo));
  C->SetValue("bdSERIE", Variant(prSerie));
  C->SetValue("bdNUMDOCINI", Variant(prNumIni));
  C->SetValue("bdNUMDOCFIM", Variant(prNumFim));
  C->Post();
}

std::vector<TDAOFactory*> TImportacaoMovEntSaiWebMGR::GetListaDAOImportacao() {
  std::vector<TDAOFactory*> r;
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{FDAOTerceiro, FLancamentoEntradaDAO, FLancamentoSaidaDAO,
                                                            FLancamentoEntradaCancDAO, FLancamentoSaidaCancDAO,
                                                            FLancamentoInutDAO})
    if (d) r.push_back(d);
  return r;
}

void TImportacaoMovEntSaiWebMGR::CheckWriteLancamentoSaida(bool prForce, bool prCabecalhoNF) {
  ++FRcLanSai;
  if (!FLancamentoSaidaDAO) return;
  if (!prForce && !(prCabecalhoNF && FRcLanSai >= FLancamentoSaidaDAO->GetPacketRecords())) return;
  FRcLanSai = 0;
  std::vector<TDAOFactory*> wFilhos;
  for (TDAOFactory* f : FLancamentoSaidaDAO->GetAggregates())
    if (f->GetHugeFileForTpIntegracao()) wFilhos.push_back(f);
  for (TDAOFactory* f : wFilhos) f->CommitRetanning();
  FLancamentoSaidaDAO->CommitRetanning();
  for (TDAOFactory* f : wFilhos) f->pLimparDao();
  FLancamentoSaidaDAO->pLimparDao();
}

// ---- the run ----------------------------------------------------------------------------------------

bool TImportacaoMovEntSaiWebMGR::BuscaChave(size_t prIndice, TRotasBuscaWeb::TRota prRota, bool& prErroConexao) {
  prErroConexao = false;
  const std::string wChave = Trim((*FListaChaves)[prIndice].Caption);
  FPaginaAtual = TPaginaNFe();
  if (prRota == TRotasBuscaWeb::rwHTTP) {
    if (!FFonteHTTP) {
      Informa("Chave '" + wChave + "' não importada: consulta ao portal não disponível neste terminal.");
      return false;
    }
    const TResultadoBuscaWeb r = FFonteHTTP->Busca(wChave, FLimiteEspera);
    prErroConexao = r.Situacao == TResultadoBuscaWeb::rbErroConexao;
    if (r.Situacao == TResultadoBuscaWeb::rbCaptcha) {
      Informa("Chave '" + wChave + "' não importada. Site indisponível. Use a opção de preencher captcha manualmente.");
      return false;
    }
    if (r.Situacao != TResultadoBuscaWeb::rbLida) {
      if (!r.Mensagem.empty()) GravaLog(r.Mensagem);
      if (!r.Mensagem.empty() && r.Situacao != TResultadoBuscaWeb::rbErroConexao) Atencao(wChave + " : " + r.Mensagem);
      return false;
    }
    FPaginaAtual = r.Pagina;
    return true;
  }
  if (prRota == TRotasBuscaWeb::rwNavegador) {
    if (!FFonteNavegador) {
      Informa("Chave '" + wChave + "' não importada: navegador não disponível neste terminal.");
      return false;
    }
    TPaginaNFe p = FFonteNavegador->Busca(SoNumeros(wChave));
    if (p.Situacao == TPaginaNFe::spCaptcha) {
      Informa("Chave '" + wChave + "' não importada. Site indisponível. Use a opção de preencher captcha manualmente.");
      return false;
    }
    if (p.Situacao == TPaginaNFe::spCertificado) {
      Atencao(wChave + " : Certificado digital não possui permissão para acessar a consulta completa");
      return false;
    }
    prErroConexao = p.Situacao == TPaginaNFe::spErroConexao;
    if (p.Situacao != TPaginaNFe::spLida) return false;
    FPaginaAtual = std::move(p);
    return true;
  }
  return false;
}

void TImportacaoMovEntSaiWebMGR::Execute() {
  FCancelado = false;
  if (!FInconsistencias) {
    FInconsistenciasProprias = std::make_unique<TInconsistencias_KVT>(nullptr);
    FInconsistencias = FInconsistenciasProprias.get();
  }
  // An archived period: nothing at all (no certificate, no entries).
  if (TSQLMGR::TemArquivamentoPeriodo({FCodEmp}, GetDataIniPeriodo(), GetDataFimPeriodo())) return;
  LeEmpresa();

  TfrStatusProcesso* wStatusProprio = nullptr;
  // Whatever happens below, the certificate is dropped and the clients forget it.
  struct TLimpeza {
    TImportacaoMovEntSaiWebMGR* I;
    TfrStatusProcesso*& S;
    ~TLimpeza() {
      if (I->FFonteHTTP) I->FFonteHTTP->Certificado(nullptr);
      I->FCertificado.Descarta();
      if (S && I->FStatus == S) I->FStatus = nullptr;
      delete S;
    }
  } wLimpeza{this, wStatusProprio};

  if (FBuscarPortalNacional) {
    CarregaCertificado();
    if (FCertificado.Vazio() && !FIgnoraCertificado) {
      Informa(cSemCertificado);
      return;
    }
    if (FFonteHTTP) FFonteHTTP->Certificado(FCertificado.Vazio() ? nullptr : &FCertificado);
  }
  if (!FStatus) {
    FStatus = wStatusProprio = TfrStatusProcesso::createStatusProcess(Owner(), tspDoubleProgressCancel);
    FStatus->setSecondaryMaxProgress(50);
  }
  FStatus->setPrimaryStatusLabel("Preparando importação, aguarde...");
  std::vector<TItemChaveWeb> wVazia;
  std::vector<TItemChaveWeb>& wLista = FListaChaves ? *FListaChaves : wVazia;
  if (!FListaChaves) FListaChaves = &wVazia;
  struct TRestauraLista {
    std::vector<TItemChaveWeb>*& L;
    std::vector<TItemChaveWeb>* V;
    ~TRestauraLista() {
      if (L == V) L = nullptr;
    }
  } wRestaura{FListaChaves, &wVazia};
  FStatus->setPrimaryMaxProgress(static_cast<int>(wLista.size()));
  CriaDAONodos();
  InicializaVariaveis();
  FChaveNFe_CteAtual.clear();
  FRcLanSai = 0;
  for (const std::string& k : FChavesNFeExcluidas) Informa("Chave NF-e '" + k + "' já existe na base!");

  TRotasBuscaWeb wRotas(FBuscarPortalNacional);
  size_t i = 0;
  while (i < wLista.size()) {
    if (FStatus->getCancel()) {
      FCancelado = true;
      break;
    }
    if (wRotas.DeveParar()) {
      MessageDlgKVT(
          "Problemas na importação dos dados.\r\nCausas:\r\n  - Problemas na conexão com a internet; ou\r\n  - Site "
          "indisponível.",
          mtWarning, TMsgDlgButtons{mbOK}, 0);
      break;
    }
    const std::string wChave = Trim(wLista[i].Caption);
    FStatus->setPrimaryStatusLabel("Buscando no site - Chave: " + wChave);
    FStatus->setPrimaryStatusProgress(static_cast<int>(i));
    const TRotasBuscaWeb::TRota wRota = wRotas.Rota(FForcaNavegador);
    bool wErroConexao = false;
    FImportacaoOk = false;
    if (wRota != TRotasBuscaWeb::rwNenhuma) FImportacaoOk = BuscaChave(i, wRota, wErroConexao);
    InicializaVariaveisItens();
    if (wRotas.Resultado(wRota, FImportacaoOk, wErroConexao)) continue;
    if (FImportacaoOk) {
      FStatus->setPrimaryStatusLabel("Criando lançamento - Chave: " + wChave);
      FChaveNFe_CteAtual = wChave;
      CarregaDAO();
      fVerificaNotaCancelada();
      wLista[i].Caption = "ok-" + wLista[i].Caption;
    }
    wRotas.FimChave(FImportacaoOk);
    if (FStatus->getFinalized()) break;
    ++i;
  }
  CheckWrite();
  // The list keeps the keys not imported.
  wLista.erase(std::remove_if(wLista.begin(), wLista.end(),
                              [](const TItemChaveWeb& t) { return t.Caption.rfind("ok-", 0) == 0; }),
               wLista.end());
  if (!FCancelado) SetDadosFinais();
}

void TImportacaoMovEntSaiWebMGR::SetDadosFinais() {
  GeraParcelasAutomaticas();
  // The Simples Nacional bases of the staged exits (a company enrolled in it).
  GeraBasesSNSaidasImportacao(FCodEmp, GetDataIniPeriodo(), GetDataFimPeriodo(),
                              FLancamentoSaidaDAO ? FLancamentoSaidaDAO->GetSessaoImp() : 0, FInconsistencias, FStatus);
  CancelarInutilizarLancamentos();
}

void TImportacaoMovEntSaiWebMGR::GeraParcelasAutomaticas() {
  TTextoSQL w("SELECT BDLANCAPARCELAAUTO, BDMANTERPARCELAS FROM TEMPRESAS WHERE BDCODEMP = ");
  w << FCodEmp;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  auto wVerdadeiro = [](const Variant& v) {
    const std::string t = UpperCase(Trim(v.AsStringDef()));
    return t == "TRUE" || t == "1" || t == "S";
  };
  if (l.empty() || !wVerdadeiro(l[0][0])) return;
  if (FStatus) FStatus->setPrimaryStatusLabel("Gerando parcelas conforme configuração da empresa, aguarde...");
  TParcelasAutomaticasImportacao p;
  p.CodEmp = FCodEmp;
  p.LancaParcelaAuto = true;
  p.ManterParcelas = wVerdadeiro(l[0][1]);
  p.EscritorEntradas = FImportacaoLancEnt;
  p.Entradas = FLancamentoEntradaDAO;
  p.EscritorSaidas = FImportacaoLancSai;
  p.TemSaidas = FLancamentoSaidaDAO != nullptr;
  p.Status = FStatus;
  p.Gera();
}

void TImportacaoMovEntSaiWebMGR::GravaLog(const std::string& prTexto) {
  namespace fs = std::filesystem;
  // Written only when the file was created by hand in the data folder (a support switch).
  const fs::path wArq = fs::path(TAmbiente::GetPastaDados()) / "temp" / "_LogImp.txt";
  if (!fs::is_regular_file(wArq)) return;
  std::vector<std::string> wLinhas;
  {
    std::ifstream f(wArq);
    for (std::string l; std::getline(f, l);) wLinhas.push_back(l);
  }
  wLinhas.emplace_back();
  if (wLinhas.size() >= 5000) wLinhas.clear();
  const std::string wTraco(88, '-');
  const TDateTime wAgora = Now();
  wLinhas.push_back(wTraco);
  wLinhas.push_back("Chave acesso.: " + FChaveNFe_CteAtual);
  wLinhas.push_back("Data.........: " + FormatDateTime("dd/mm/yyyy", wAgora));
  wLinhas.push_back("Hora.........: " + FormatDateTime("hh:nn:ss", wAgora));
  wLinhas.push_back("Erro.........: " + prTexto);
  wLinhas.push_back(wTraco);
  std::ofstream f(wArq, std::ios::trunc);
  for (const std::string& l : wLinhas) f << l << "\n";
}

// ---- stored keys ------------------------------------------------------------------------------------

int TImportacaoMovEntSaiWebMGR::DeletarChavesJaLancadas() {
  FChavesNFeExcluidas.clear();
  if (!FListaChaves || FListaChaves->empty()) return 0;
  TConexaoBanco& c = TConexaoBanco::Atual();
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, 4));
  wStatus->setPrimaryStatusLabel("Filtrando chaves existentes...");
  wStatus->setPrimaryMaxProgress(2);
  wStatus->setSecondaryMaxProgress(2);
  std::set<std::string> wExistentes;
  // The table is private to this connection and keeps its rows across commits: nothing of the
  // caller's open work is committed here, and the rows are gone again when the filter ends.
  try {
    c.ExecSQL("DELETE FROM TMP_OKA_EMP_TCHAVESNFE");
    for (const TItemChaveWeb& t : *FListaChaves) {
      const std::string wChave = SoNumeros(Trim(t.Caption));
      if (wChave.empty()) continue;
      TTextoSQL w("INSERT INTO TMP_OKA_EMP_TCHAVESNFE (BDCHAVENFE, BDCODEMP) VALUES (");
      w.Literal(wChave) << ", " << FCodEmp << ")";
      c.ExecSQL(w.Texto());
    }
    wStatus->setSecondaryStatusProgress(1);
    const auto l = c.ConsultaSQL(
        "SELECT T.BDCHAVENFE FROM TMP_OKA_EMP_TCHAVESNFE T WHERE EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI S WHERE "
        "S.BDCODEMP = T.BDCODEMP AND S.BDCHAVENFE = T.BDCHAVENFE) OR EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT E WHERE "
        "E.BDCODEMP = T.BDCODEMP AND E.BDCHAVENFE = T.BDCHAVENFE)");
    for (const auto& r : l) wExistentes.insert(Trim(r[0].AsStringDef()));
    c.ExecSQL("DELETE FROM TMP_OKA_EMP_TCHAVESNFE");
    wStatus->setSecondaryStatusProgress(2);
  } catch (const std::exception& e) {
    try {
      c.ExecSQL("DELETE FROM TMP_OKA_EMP_TCHAVESNFE");
    } catch (const std::exception&) {
    }
    Atencao(std::string("Filtro de chaves já lançadas não realizado: ") + e.what());
    wStatus->Finalize();
    return -1;
  }
  wStatus->setPrimaryStatusLabel("Excluindo chaves existentes...");
  wStatus->setPrimaryStatusProgress(1);
  int wQtd = 0;
  auto& L = *FListaChaves;
  for (size_t i = 0; i < L.size();) {
    const std::string wChave = SoNumeros(Trim(L[i].Caption));
    if (wExistentes.count(wChave)) {
      FChavesNFeExcluidas.insert(Trim(L[i].Caption));
      L.erase(L.begin() + static_cast<std::ptrdiff_t>(i));
      ++wQtd;
    } else {
      ++i;
    }
  }
  wStatus->setPrimaryStatusProgress(2);
  wStatus->Finalize();
  return wQtd;
}

// ---- cancellations -----------------------------------------------------------------------------------

bool TImportacaoMovEntSaiWebMGR::ExisteNotaBase(const std::string& prChaveNFe) {
  const bool wSaida = FTipoNFe != tnEntrada;
  TTextoSQL w("SELECT * FROM ");
  if (wSaida) w << "OKA_EMP_TMOVSAI";
  else w << "OKA_EMP_TMOVENT";
  w << " WHERE BDCODEMP = " << FCodEmp << " AND BDCHAVENFE = ";
  w.Literal(SoNumeros(prChaveNFe));
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(this));
  q->CommandText(w.Texto());
  if (q->Eof()) return false;
  TDAOFactory* C = wSaida ? static_cast<TDAOFactory*>(FLancamentoSaidaCancDAO) : FLancamentoEntradaCancDAO;
  if (!C) return true;
  const int wEmp = q->FN("BDCODEMP").AsInteger(), wChave = q->FN("BDCHAVE").AsInteger();
  if (C->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)})) return true;
  C->Append();
  for (const char* f : {"BDCODEMP", "BDCHAVE", "BDCODTER", "BDNUMDOCINI", "BDNUMDOCFIM", "BDMODELO", "BDESPECIE",
                        "BDSERIE", "BDDATAEMISSAO", "BDCHAVENFE", "BDVALORNOTA", "BDDATACANC"})
    if (C->FindField(f) && q->FindField(f) && !q->FN(f).IsNull()) C->FN(f).SetAsVariant(q->FN(f).AsVariant());
  C->Post();
  return true;
}

std::vector<std::string> TImportacaoMovEntSaiWebMGR::GetDadosNotasCanceladas() {
  std::set<std::string> wMensagens;
  if (!FCdsNotaCancelada) return {};
  TClientDataSet* C = FCdsNotaCancelada;
  const TTipoImpNota wTipo = FTipoNFe;
  for (C->First(); !C->Eof(); C->Next()) {
    const std::string wChave = C->AsString("bdCHAVENFE");
    if (wChave == "INUT") continue;
    const Variant wData = C->Value("bdDATACANC");
    FTipoNFe = tnEntrada;
    bool wAchou = false;
    if (FLancamentoEntradaDAO &&
        FLancamentoEntradaDAO->SearchKey("BDCODEMP;BDCHAVENFE", {Variant(FCodEmp), Variant(wChave)})) {
      wAchou = true;
      // A note stored before the run: the stored one is cancelled, the new row goes.
      if (ExisteNotaBase(wChave) &&
          FLancamentoEntradaDAO->SearchKey("BDCODEMP;BDCHAVENFE", {Variant(FCodEmp), Variant(wChave)}))
        FLancamentoEntradaDAO->Delete();
    } else {
      wAchou = ExisteNotaBase(wChave);
    }
    if (wAchou && FLancamentoEntradaCancDAO && !wData.IsNull() &&
        FLancamentoEntradaCancDAO->SearchKey("BDCODEMP;BDCHAVENFE", {Variant(FCodEmp), Variant(wChave)})) {
      FLancamentoEntradaCancDAO->Edit();
      FLancamentoEntradaCancDAO->FN("BDDATACANC").SetAsVariant(wData);
      FLancamentoEntradaCancDAO->Post();
    }
    if (!wAchou) wMensagens.insert("Chave '" + wChave + "': Nota de cancelamento com chave NFe não localizada.");
  }
  FTipoNFe = wTipo;
  return {wMensagens.begin(), wMensagens.end()};
}

void TImportacaoMovEntSaiWebMGR::CancelarInutilizarLancamentos() {
  if (!FCdsNotaCancelada || !FLancamentoSaidaDAO) return;
  TConexaoBanco& con = TConexaoBanco::Atual();
  TClientDataSet* C = FCdsNotaCancelada;
  bool wTem = false;
  for (C->First(); !C->Eof(); C->Next()) {
    if (C->AsInteger("BDSESSAO") <= 0) continue;
    wTem = true;
    TTextoSQL w("INSERT INTO TMP_OKA_EMP_TCANC_INUT_TEMP (BDSESSAO, BDCHAVENFE, BDDATACANC, BDMODELO, BDSERIE, "
                "BDNUMDOCINI, BDNUMDOCFIM) VALUES (");
    w << C->AsInteger("BDSESSAO") << ", ";
    w.Literal(C->AsString("bdCHAVENFE")) << ", ";
    const Variant d = C->Value("bdDATACANC");
    if (d.IsNull()) w << "NULL";
    else w.Literal(FormatDateTime("yyyy-mm-dd hh:nn:ss", d.AsDateTime()));
    w << ", " << C->AsInteger("bdMODELO") << ", ";
    w.Literal(C->AsString("bdSERIE")) << ", " << C->AsInteger("bdNUMDOCINI") << ", " << C->AsInteger("bdNUMDOCFIM")
                                      << ")";
    con.ExecSQL(w.Texto());
  }
  if (!wTem) return;
  const int wSessaoCanc = FLancamentoSaidaCancDAO ? FLancamentoSaidaCancDAO->GetSessaoImp() : 0;
  const int wSessaoInut = FLancamentoInutDAO ? FLancamentoInutDAO->GetSessaoImp() : 0;
  std::unique_ptr<TStringList> wServidor = CancelarInutilizarLancamentosBD(
      this, tiWeb, FLancamentoSaidaDAO->GetSessaoImp(), FCodEmp, wSessaoCanc, wSessaoInut);
  for (int s : {wSessaoCanc, wSessaoInut}) {
    TTextoSQL d("DELETE FROM TMP_OKA_EMP_TCANC_INUT_TEMP WHERE BDSESSAO = ");
    d << s;
    con.ExecSQL(d.Texto());
  }
  // A cancellation is told once, when neither side found its note: matched by its key.
  std::set<std::string> wServidorChaves;
  for (int i = 0; i < wServidor->Count(); ++i) {
    const std::string k = ChaveDaMensagem(wServidor->Strings(i));
    if (!k.empty()) wServidorChaves.insert(k);
  }
  std::set<std::string> wDitas;
  for (const std::string& m : GetDadosNotasCanceladas()) {
    const std::string k = ChaveDaMensagem(m);
    if (wServidorChaves.count(k) && wDitas.insert(k).second) Atencao(m);
  }
  // The cancelled and voided exits the server staged, for the review.
  for (TLancamentoSaidaMGR* M : {FLancamentoSaidaCancDAO, FLancamentoInutDAO}) {
    if (!M) continue;
    TTextoSQL q("SELECT * FROM ");
    q.Identificador(TDAOFactory::NomeTabelaSessao(M->GetTableNamePhysicist())) << " WHERE BDSESSAO = " << M->GetSessaoImp();
    M->CommandText(q.Texto());
  }
}

// ---- natures, species, company ----------------------------------------------------------------------

int TImportacaoMovEntSaiWebMGR::TrataCFOP(TTipoImpNota prTipoNFe, int prCFOP, const std::string& prUFTer,
                                          const std::string& prUFEmp) {
  if (prTipoNFe != tnEntrada && prTipoNFe != tnSaida) return prCFOP;
  std::string t = std::to_string(prCFOP);
  if (t.size() < 4) return prCFOP;
  const bool wInter = UpperCase(Trim(prUFTer)) != UpperCase(Trim(prUFEmp));
  const bool wEntrada = prTipoNFe == tnEntrada;
  char& c = t[0];
  if (PassarCFOP5(prCFOP)) {
    static const std::map<char, char> cEspelho{{'1', '5'}, {'2', '6'}, {'3', '7'}, {'5', '1'}, {'6', '2'}, {'7', '3'}};
    const bool wJaDoLado = wEntrada ? (c == '1' || c == '2' || c == '3') : (c == '5' || c == '6' || c == '7');
    if (!wJaDoLado) {
      const auto it = cEspelho.find(c);
      if (it != cEspelho.end()) c = it->second;
    }
  } else if (wEntrada) {
    if (wInter) {
      if (c != '3' && c != '2') c = '2';
    } else if (c != '3' && c != '1') {
      c = '1';
    }
  } else {
    if (wInter) {
      if (c != '7' && c != '6') c = '6';
    } else if (c != '7' && c != '5') {
      c = '5';
    }
  }
  if (wEntrada && (c == '1' || c == '2') && t.compare(1, 3, "405") == 0) t[3] = '3';
  if (!wEntrada && FVendaCooperado) {
    std::string wNatureza;
    for (const TCampoPaginaNFe& f : FPaginaAtual.Campos)
      if (f.Nome == "Natureza da Operação") {
        wNatureza = f.Valor;
        break;
      }
    if (UpperCase(Trim(wNatureza)) == "VENDA PARA COOPERADO") {
      if (c == '5') t = "5160000";
      else if (c == '6') t = "6160000";
    }
  }
  return std::stoi(t);
}

std::string TImportacaoMovEntSaiWebMGR::GetEspecieTabela(const std::string& prModeloStr) {
  if (!FVinculoModEsp) {
    TOKA_BASE_TVINCMODESPMGR* v = TOKA_BASE_TVINCMODESPMGR::CreateMgr(this, false);
    FCriados.push_back(v);
    FVinculoModEsp = v;
    v->GetConsulta();
  }
  return FVinculoModEsp->GetEspecieModelo(prModeloStr);
}

bool TImportacaoMovEntSaiWebMGR::GetNFeMesmaEmpresa(const std::string& prCNPJ) const {
  const std::string d = SoNumeros(prCNPJ);
  return !d.empty() && d == SoNumeros(FCNPJ_Empresa_atual);
}

}  // namespace escrita
