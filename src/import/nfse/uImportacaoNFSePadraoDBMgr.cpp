#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/nfse/uImportacaoNFSeFinos.h"
#include "import/nfse/uImportacaoNFSeLeiautesProprios.h"
#include "import/nfse/uRegistroLeiautesTextoNFSe.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFSePadraoDBMgr_ {

struct TCodigoClasse {
  int Codigo;
  const char* Classe;
  const char* Nome = "";  // the layout's name, as the office knows it
};
// The layout manager of each ISS integration code (21: the own municipal layout, by IBGE code).
constexpr TCodigoClasse cManagers[] = {
    {1, "TImportacaoNFSeGISSONLINEDBMgr", "GISS Online"},
    {3, "TImportacaoNFSeBethaDBMgr", "Betha"},
    {4, "TImportacaoNFSeGinfesDBMgr", "Ginfes"},
    {5, "TImportacaoNFSeEISSDBMgr", "EISS"},
    {6, "TImportacaoISSIPMDBMgr", "IPM"},
    {7, "TImportacaoNFeSaoPauloMGR", "São Paulo (texto)"},
    {8, "TImportacaoNFSeTaubateMGR", "Taubaté"},
    {9, "TImportacaoNFSeBlumenauDBMgr", "Blumenau"},
    {10, "TImportacaoNFSeAbrasfDBMgr", "Abrasf"},
    {11, "TImportacaoNFSeDEISSDBMgr", "DEISS"},
    {14, "TImportacaoNFSeJoinvilleDBMgr", "Joinville"},
    {15, "TImportacaoNFSeCamboriuDBMgr", "Camboriú"},
    {16, "TImportacaoNFSeGovDigitalDBMgr", "GovDigital"},
    {17, "TImportacaoNFSeSimplISSDBMgr", "SimplISS"},
    {19, "TImportacaoNFSeThemaDBMgr", "Thema"},
    {20, "TImportacaoNFSe4RSistemasDBMgr", "4R Sistemas"},
    {22, "TImportacaoNFSeBauhausDBMgr", "Bauhaus"},
    {23, "TImportacaoNFSeConamDBMgr", "Conam"},
    {24, "TImportacaoNFSeDSFNETDBMgr", "DSF"},
    {25, "TImportacaoNFSePresconDBMgr", "Prescon"},
    {26, "TImportacaoNFSeSIGISSWEBDBMgr", "SIGISS Web"},
    {27, "TImportacaoNFSeISSWEBDBMgr", "ISSWEB (NotaControl)"},
    {28, "TImportacaoNFSeSIGISS_SIGCorpDBMgr", "SIGISS"},
    {29, "TImportacaoNFSeGeisWEBDBMgr", "GeisWeb"},
    {30, "TImportacaoNFSeCecamDBMgr", "Cecam"},
    {31, "TImportacaoNFSeEquiplanoMgr", "Equiplano"},
    {32, "TImportacaoNFSeINFISCDBMgr", "Infisc"},
    {33, "TImportacaoNFSeBrasilDBMgr", "NFS-e Brasil"},
    {34, "TImportacaoNFSeGiapDBMgr", "NFSeGiap"},
    {35, "TImportacaoNFSeSiapDBMgr", "Siap"},
    {36, "TImportacaoNFSeARISSDBMgr", "ARISS"},
    {37, "TImportacaoNFSeEGOVERNEDBMgr", "EGOVERNE"},
    {39, "TImportacaoNFSeAssessorPublicoDBMgr", "Assessor Público"},
    {40, "TImportacaoNFSeFintelDBMgr", "Fintel ISS"},
    {41, "TImportacaoNFSeSiappa", "Siappa"},
    {42, "TImportacaoNFSeiiSEGISS", "iiSEGISS"},
    {43, "TImportacaoNFSeE_ISS_CEBIInformaticaDBMgr", "e-ISS CEBI"},
    {45, "TImportacaoNFSe_ISS_SMART4SISDBMgr", "SMART4SIS"},
    {46, "TImportacaoKeepInformaticaDBMgr", "Keep Informática"},
    {47, "TImportacaoNFSe_ISS_TIPLANDBMgr", "TIPLAN"},
    {48, "TImportacaoNFSe_ISS_eNOTADBMgr", "eNota"},
    {49, "TImportacaoNFSe_ISS_BELEM_PADBMGR", "Belém"},
    {51, "TImportacaoNFSe_ISS_ELDBMGR", "EL"},
    {52, "TImportacaoNFSe_ISS_TRIBUTOSMUNICIPAISDBMGR", "Tributos Municipais"},
    {53, "TImportacaoNFSe_ISS_METROPOLISWEBDBMGR", "Metropolis Web"},
    {54, "TImportacaoNFSe_ISS_PADRAOSPEDDBMGR", "PADRAOSPED"},
    {58, "TImportacaoNFSeSinteseDBMgr", "Síntese"},
    {62, "TImportacaoNFSeNacionalDBMgr", "nacional"},
    {63, "TImportacaoNFSeISSWEBDBMgr", "ISSNet"},
    {64, "TImportacaoNFSeESiatDBMGR", "eSiat"},
    {65, "TImportacaoNFSeDIRSERTOMADOSDBMgr", "Pública (serviços tomados)"},
    {66, "TImportacaoNFSeUneContDBMgr", "UneCont"},
    {67, "TImportacaoNFSeLencoisPaulistaDBMgr", "Lençóis Paulista"},
    {69, "TImportacaoNFSeSIGPDBMgr", "SIGP"}};

constexpr TCodigoClasse cManagersProprios[] = {
    {1501402, "TImportacaoNFSeBelemPA"},      {2111300, "TImportacaoNFSeBelemPA"},
    {3104007, "TImportacaoNFSeAraxa"},        {3305109, "TImportacaoNFSeSaoJoaoDeMeriti"},
    {3505708, "TImportacaoNFSeBarueri"},      {3520509, "TImportacaoNFSeIndaiatuba"},
    {4113700, "TImportacaoNFSeLondrina"},     {4205407, "TImportNFSeFlorianopolis"},
    {4208906, "TImportacaoNFSeJaraguaDoSul"}};

struct TLayoutCodigo {
  TNFSeProvedores Layout;
  int Codigo;
  int IBGE;
};
constexpr TLayoutCodigo cLayouts[] = {
    {tnfse_Nacional, 62, 0},      {tnfse_Publica, 65, 0},       {tnfse_4RSistemas, 20, 0},    {tnfse_ESiat, 64, 0},
    {tnfse_ARISS, 36, 0},         {tnfse_AssessorPublico, 39, 0}, {tnfse_Bauhaus, 22, 0},    {tnfse_BelemPA, 49, 0},
    {tnfse_Blumenau, 9, 0},       {tnfse_CamboriuSC, 15, 0},    {tnfse_Cecam, 30, 0},         {tnfse_Conam, 23, 0},
    {tnfse_DEISS, 11, 0},         {tnfse_DSFNET, 24, 0},        {tnfse_EGOVERNE, 37, 0},      {tnfse_eISSCebiInfo, 43, 0},
    {tnfse_UneCont, 66, 0},       {tnfse_EL, 51, 0},            {tnfse_ENota, 48, 0},         {tnfse_Equiplano, 31, 0},
    {tnfse_FintelISS, 40, 0},     {tnfse_Fisco, 15, 0},         {tnfse_GeisWeb, 29, 0},       {tnfse_Ginfes, 4, 0},
    {tnfse_GovDigital, 16, 0},    {tnfse_Infisc, 32, 0},        {tnfse_IPM, 6, 0},            {tnfse_SaoPaulo, 7, 0},
    {tnfse_Joinville, 14, 0},     {tnfse_KeepInformatica, 46, 0}, {tnfse_SIGISS, 28, 0},     {tnfse_Lencois_XMLX, 67, 0},
    {tnfse_Abrasf, 10, 0},        {tnfse_SIGP, 69, 0},          {tnfse_SIGISSWEB_GLC, 26, 0}, {tnfse_METROPOLISWEB, 53, 0},
    {tnfse_NFSeBrasil, 33, 0},    {tnfse_NFSeGiap, 34, 0},      {tnfse_NotaControl, 27, 0},   {tnfse_PADRAOSPED, 54, 0},
    {tnfse_Prescon, 25, 0},       {tnfse_Siap, 35, 0},          {tnfse_Siappa, 41, 0},        {tnfse_Simpliss, 17, 0},
    {tnfse_SMART4SIS, 45, 0},     {tnfse_Thema, 19, 0},         {tnfse_TRIBUTOSMUNICIPAIS, 52, 0},
    {tnfse_GISSOnline, 1, 0},     {tnfse_TIPLAN, 47, 0},        {tnfse_ISSNet, 63, 0},
    {tnfse_Araxa, 21, 3104007},   {tnfse_Barueri, 21, 3505708}, {tnfse_Indaiatuba, 21, 3520509},
    {tnfse_ISSFloripa, 21, 4205407}, {tnfse_JaraguaDoSul, 21, 4208906}, {tnfse_Londrina, 21, 4113700},
    {tnfse_SaoJoaoDeMeritiRJ, 21, 3305109}};

constexpr const char* cNaoAdaptado =
    " não está adaptado para integração no sistema no momento. Abrir um chamado de solicitação pedindo para "
    "implementação anexando o arquivo para análise.";

// The IBGE code of the company's city at the reference (0 when unknown).
int IBGEEmpresa(TComponent* prOwner, int prCodEmp, int prReferencia, const char* prVisao) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(prOwner));
  w->SetCompentencia(prReferencia);
  TTextoSQL s("SELECT cid.BDCODIBGE, cid.BDNOMCID FROM ");
  s.Identificador(prVisao) << " ref LEFT OUTER JOIN TCIDADE cid ON (cid.BDCODCID = ref.BDCODCID) WHERE BDCODEMP = " << prCodEmp;
  w->CommandText(s.Texto(), eaOpen);
  if (w->IsEmpty()) return 0;
  w->First();
  return w->CampoInteiro("BDCODIBGE");
}

// One entry of a recognition pass: its name and, once recognised, its layout.
struct TEntradaReconhecida {
  std::string Chave;  // layout + " - " + name, or the name
  std::string Nome;
  int Layout = 0;
  bool ComLayout = false;
  int IDPulvo = 0;
};

}  // namespace uImportacaoNFSePadraoDBMgr_

using namespace uImportacaoNFSePadraoDBMgr_;

TImportacaoNFSePadraoDBMgr::~TImportacaoNFSePadraoDBMgr() { LiberaManager(); }

bool TImportacaoNFSePadraoDBMgr::Inicializa() {
  TImportacaoNFSeMGR::Inicializa();
  FDaoImportacaoISSPadrao = nullptr;
  FDTEmissao = nullptr;
  FDTExecucao = nullptr;
  FAOwner = nullptr;
  FDaoTipoISS = nullptr;
  FTpLanSP = nullptr;
  FNumNFTSDoc = nullptr;
  FBuscarNumDocJoinville = nullptr;
  FDataVazia = nullptr;
  FIndicadorISSFlorianopolis = nullptr;
  FProdutoUmAUm = false;
  FTelaAutomatica = false;
  FImportouComSucesso = false;
  FCNPJTerTelaAutomatica.clear();
  FCodIBGELayout = 0;
  FLoteManutencaoDirect = 0;
  FEmpresaManutencaoDirect = 0;
  return true;
}

void TImportacaoNFSePadraoDBMgr::LiberaManager() {
  // Borrowers before the owner of the objects they borrow.
  for (auto it = FInstancias.rbegin(); it != FInstancias.rend(); ++it) delete *it;
  const bool wNaLista = std::find(FInstancias.begin(), FInstancias.end(), FDaoImportacaoISSPadrao) != FInstancias.end();
  FInstancias.clear();
  if (!wNaLista) delete FDaoImportacaoISSPadrao;
  FDaoImportacaoISSPadrao = nullptr;
}

// ---- the manager of a code

std::string TImportacaoNFSePadraoDBMgr::ClasseLayout(int prCodigo) {
  for (const auto& c : cManagers)
    if (c.Codigo == prCodigo) return c.Classe;
  return {};
}

std::string TImportacaoNFSePadraoDBMgr::ClasseLayoutProprio(int prIBGE) {
  for (const auto& c : cManagersProprios)
    if (c.Codigo == prIBGE) return c.Classe;
  return {};
}

std::vector<std::pair<int, std::string>> TImportacaoNFSePadraoDBMgr::LeiautesISS() {
  std::vector<std::pair<int, std::string>> w;
  for (const auto& c : cManagers) {
    if (c.Codigo > 21 && (w.empty() || w.back().first < 21))
      w.emplace_back(21, "próprio do município (Araxá, Barueri, Belém, Florianópolis, Indaiatuba, Jaraguá do Sul, "
                         "Londrina, São João de Meriti)");
    w.emplace_back(c.Codigo, c.Nome);
  }
  return w;
}

int TImportacaoNFSePadraoDBMgr::RetornaCodigoISSRamso(int prTipoISS) {
  FCodIBGELayout = 0;
  for (const auto& l : cLayouts)
    if (l.Layout == prTipoISS) {
      if (l.IBGE > 0) FCodIBGELayout = l.IBGE;
      return l.Codigo;
    }
  return 0;
}

std::string TImportacaoNFSePadraoDBMgr::GetDescricaoISS(int prIss) {
  if (!FDaoTipoISS) {
    FDaoTipoISS = TSQLMGR::CreateMgr(this);
    FDaoTipoISS->CommandText("select bdcodtipoiss,bddestipoiss from OKA_BASE_TTIPOISS", eaOpen);
  }
  if (!FDaoTipoISS->SearchKey("BDCODTIPOISS", {Variant(prIss)})) return {};
  return FDaoTipoISS->CampoTexto("BDDESTIPOISS");
}

void TImportacaoNFSePadraoDBMgr::CriaDaoImportacao() {
  AddLogPulvo("Iniciou CriaDaoImportacao");
  GravaLogPulvo();
  FDaoImportacaoISSPadrao = nullptr;
  if (FTipoISS == 21) {
    CriaDAOISSImportacaoPadraoProprio();
  } else {
    // Betha's files need the screen's date choice and participant; without them the Abrasf reading.
    const std::string wClasse =
        FTipoISS == 3 && !(FDTEmissao && FTerceiroTela) ? ClasseLayout(10) : ClasseLayout(FTipoISS);
    if (!wClasse.empty()) {
      std::unique_ptr<TComponent> w(TClassRegistry::CreateByName(wClasse, this));
      if (auto* m = dynamic_cast<TImportacaoNFSeMGR*>(w.get())) {
        w.release();
        m->Inicializa();
        FDaoImportacaoISSPadrao = m;
      }
    }
  }
  // The screen's options of the layouts that read them.
  if (auto* b = dynamic_cast<TImportacaoNFSeBethaDBMgr*>(FDaoImportacaoISSPadrao)) b->SetDtEmissaoPela(FDTEmissao);
  if (auto* g = dynamic_cast<TImportacaoNFSeGinfesDBMgr*>(FDaoImportacaoISSPadrao)) {
    g->SetDtEmissaoPela(FDTEmissao);
    if (auto* p = dynamic_cast<TObjNFSeImportXMLX*>(g->GetObjNFSeImport()))
      p->wDtCompetencia = FDTEmissao && FDTEmissao->ItemIndex() == 1;
  }
  if (auto* j = dynamic_cast<TImportacaoNFSeJoinvilleDBMgr*>(FDaoImportacaoISSPadrao)) j->SetBuscarNumDoc(FBuscarNumDocJoinville);
  if (auto* a = dynamic_cast<TImportacaoNFSeAbrasfDBMgr*>(FDaoImportacaoISSPadrao)) {
    if (FDTEmissao && FTerceiroTela) {
      a->SetDtEmissaoPela(FDTEmissao);
      a->SetParticipanteTela(FTerceiroTela);
    }
  }
  // The thin managers' and the complement layouts' options (date choice, clients, indicator).
  ConfiguraLeiautesNFSeComplementares(FDaoImportacaoISSPadrao, FTipoISS, FDTEmissao, FIndicadorISSFlorianopolis,
                                      FImportacaoClientes);
  if (FDaoImportacaoISSPadrao) ConfiguraLeiauteTexto(*this, *FDaoImportacaoISSPadrao);
  if (FDaoImportacaoISSPadrao && FTipoISS == 6)
    FDaoImportacaoISSPadrao->SetNomeArquivo(!FArquivoReconhecimento.empty() ? FArquivoReconhecimento
                                            : FAceitaVariosArq && !FArquivo.FFileList.empty() ? FArquivo.FFileList[0]
                                                                                               : GetArquivo());
  if (FTipoImportacaoAutomatica == tiaPulvo && FTagData.empty() && FDTEmissao)
    SetTagData(std::to_string(FDTEmissao->ItemIndex()));
  if (FDaoImportacaoISSPadrao) {
    FDaoImportacaoISSPadrao->SetTagData(FTagData);
    FDaoImportacaoISSPadrao->SetLanAutoNFSETomador(FImportacaoTRansferencia);
    if (TObjNFSeImport* p = FDaoImportacaoISSPadrao->GetObjNFSeImport()) p->FLanAutoNFSETomador = FImportacaoTRansferencia;
  }
  AddLogPulvo("Finalizou CriaDaoImportacao");
  GravaLogPulvo();
}

void TImportacaoNFSePadraoDBMgr::CriaDAOISSImportacaoPadraoProprio() {
  int wIBGE = FCodIBGELayout;
  if (wIBGE == 0) {
    const int wRef = FDataIni.Value > 0 ? StrToIntDef(FormatDateTime("yyyymm", FDataIni), 0) : 0;
    wIBGE = IBGEEmpresa(this, FCodEmp, wRef, "VW_TEMPRESAS_REF");
  }
  const std::string wClasse = ClasseLayoutProprio(wIBGE);
  if (wClasse.empty()) return;
  std::unique_ptr<TComponent> w(TClassRegistry::CreateByName(wClasse, this));
  if (auto* m = dynamic_cast<TImportacaoNFSeMGR*>(w.get())) {
    w.release();
    m->Inicializa();
    if (wIBGE == 3505708) m->SetImportacaoClientes(FImportacaoClientes);
    FDaoImportacaoISSPadrao = m;
  }
}

void TImportacaoNFSePadraoDBMgr::ConfiguraComum(TImportacaoNFSeMGR& m) {
  if (!FAOwner) FAOwner = Owner();
  m.SetInconsistenciaKVT(GetInconsistenciasKVT());
  m.SetTipoISS(FTipoISS);
  m.SetArquivos(FArquivo.FFileList);
  m.SetCodEmp(FCodEmp);
  m.SetDataIni(FDataIni);
  m.SetDataFim(FDataFim);
  m.SetEspecie(GetEspecie());
  m.SetSerieTela(FSerieTela);
  m.SetTipoLan(GetTipoLan());
  m.SetEditCodProdDefault(GetEditCodProdDefault());
  m.SetTerceiroTela(FTerceiroTela);
  m.SetPagamento(FPagamento);
  m.SetProdutoUmAUm(FProdutoUmAUm);
  m.setTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
}

void TImportacaoNFSePadraoDBMgr::ConfiguraExecucao(TImportacaoNFSeMGR& m) {
  m.SetIgnoraData(FIgnoraData);
  m.SetQtdNotas(FQuantidadeNotas);
  m.SetProgressBar(FStatusProgresso);
  m.IsImportFinanceiro(FImportacaoFinanceiro);
  m.setChaceNFSeListaPessoas(FListaPessoas);
  m.setChaceNFSeListaNotas(FListaNotas);
  m.SetImportacaoNotasCliente(FImportacaoNotasCliente);
  m.SetImportacaoClientes(FImportacaoClientes);
  m.SetListaNumDoc(FListaNumDoc);
}

void TImportacaoNFSePadraoDBMgr::SemManagerArquivo(const std::string& prArquivo, bool prUnico, int prLayout) {
  // The command line and the scheduler: the file is listed with the run, with what its content
  // shows and the command that links the city to the layout of its system.
  if (FTipoImportacaoAutomatica == tiaTrovo) {
    const std::string wLeiaute = prLayout > 0 ? NomeNFSeProvedor(prLayout) : std::string();
    GetInconsistenciasKVT()->Add_ErroRecusa(
        "O arquivo " + prArquivo + " não foi importado: " +
        (wLeiaute.empty() ? std::string("o seu conteúdo não é de nenhum leiaute de NFS-e que a importação reconheça.")
                          : "o seu conteúdo é do leiaute " + wLeiaute +
                                ", que a importação com o leiaute reconhecido pelo conteúdo (0) não lê.") +
        " Vincule o município da empresa ao leiaute do sistema da cidade com \"escrita empresa nfse --codigo " +
        std::to_string(FCodEmp) + " --participante CNPJ --especie ESPÉCIE --leiaute CÓDIGO --desde AAAAMM\" "
        "(\"escrita empresa nfse --help\" lista os códigos).");
    return;
  }
  const std::string w = prUnico ? std::string("Este arquivo") + cNaoAdaptado : "O arquivo: " + prArquivo + cNaoAdaptado;
  // The worker of client files has no one to show a dialog to: the file is listed with the run.
  if (FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente)
    GetInconsistenciasKVT()->Add_ErroRecusa(w);
  else
    DlgInfOk(w);
}

// ---- the run

void TImportacaoNFSePadraoDBMgr::Execute() {
  // The framework's start of a run (its own findings list when none was handed).
  TImportacao_Padrao_MGR::Execute();
  AddLogPulvo("Iniciou importação (NFS-e) na empresa " + std::to_string(FCodEmp));
  GravaLogPulvo();
  FReconhecimento = false;
  FArquivoReconhecimento.clear();
  if (FCriaNodos) {
    const bool wCaptura = FTipoImportacaoAutomatica == tiaPulvo;
    if (wCaptura && FListaArquivos && !FListaArquivos->empty()) {
      const std::string& wPrimeiro = FListaArquivos->front().FTexto;
      if (TObjNFSeImport_Nacional::fReconheceArquivo(wPrimeiro))
        FTipoISS = 62;
      else if (FTipoISS == 7 && wPrimeiro.find("<NFe>") != std::string::npos)
        FTipoISS = 28;
      if (FTipoISS == 7 && GetTipoLan()) GetTipoLan()->SetItemIndex(FTpLanSP && FTpLanSP->ItemIndex() == 0 ? 1 : 2);
    }
    if ((FListaNotas && !FListaNotas->IsEmpty()) ||
        (FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente && FOrigem != toapContaAzul))
      FTipoISS = 10;
    if (!FImportacaoClientes) FCodIBGELayout = 0;
    if (FOrigem == toapNFSeNacional) FTipoISS = 62;
    if (FTipoISS != 0 && FOrigem != toapContaAzul) {
      LiberaManager();
      CriaDaoImportacao();
    } else {
      ExecutaReconhecimento();
    }
    AddLogPulvo("Criou nodos");
    GravaLogPulvo();
  }
  if (!FReconhecimento) {
    if (TImportacaoNFSeMGR* m = FDaoImportacaoISSPadrao) {
      AddLogPulvo("Iniciou not wLayoutAutomatico");
      ConfiguraComum(*m);
      m->SetCriaNodos(FCriaNodos);
      m->SetListaArquivos(FListaArquivos);
      ConfiguraExecucao(*m);
      m->SetCodEmpOriginalFiltro(FCodEmpOriginalFiltro);
      m->SetTelaAutomatica(FTelaAutomatica);
      m->SetCNPJTerTelaAutomatica(FCNPJTerTelaAutomatica);
      m->SetImportacaoContinua(FImportacaoContinua);
      m->SetImportarInconsistencias(FImportacaoContinua ? FImportarInconsistencias : true);
      m->SetOrigem(FOrigem);
      AddLogPulvo("FDaoImportacaoISSPadrao.Execute, efetivando a importação");
      m->Execute();
      FImportouComSucesso = m->GetImportouComSucesso();
      if (FImportacaoFinanceiro && FListaNotas) AddLogPulvo(std::to_string(FListaNotas->Count()) + " notas importadas");
      AddLogPulvo("Finalizou");
      if (FTipoImportacaoAutomatica == tiaPulvo) m->SetListaArquivos(nullptr);
    } else if (FTipoImportacaoAutomatica == tiaPulvo) {
      throw Exception("ISS da cidade da empresa ainda não disponível para importação!");
    } else if (FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente) {
      throw EInformativo("ISS da cidade da empresa ainda não disponível para importação!");
    } else if (FTipoImportacaoAutomatica == tiaTrovo) {
      // Unattended: nobody sees a dialog, and a run that read nothing must not pass for a good one.
      if (FListaArquivos && !FListaArquivos->empty())
        for (const TArquivoNFSe& a : *FListaArquivos)
          GetInconsistenciasKVT()->Add_ErroRecusa("ISS da cidade da empresa ainda não disponível para importação: o arquivo " +
                                                  a.FTexto + " não foi importado.");
      else
        GetInconsistenciasKVT()->Add_Erro("ISS da cidade da empresa ainda não disponível para importação!");
    } else {
      DlgInfOk("ISS da cidade da empresa ainda não disponível para importação!");
    }
  }
  AddLogPulvo("Fim importação");
  GravaLogPulvo();
}

void TImportacaoNFSePadraoDBMgr::ExecutaReconhecimento() {
  LiberaManager();
  FReconhecimento = true;
  // The screen's options of a capture-service run, read by a front end of its own.
  auto wFrente = std::make_unique<TImportacaoNFSe>(Owner(), tdNFSe, true, false, false, 0);
  AddLogPulvo("Create Importacao, passando os detalhes da importação para o Ramso");
  wFrente->SetInconsistencias(GetInconsistenciasKVT());
  wFrente->FCodEmp = FCodEmp;
  wFrente->SetDataIni(FDataIni);
  wFrente->SetDataFim(FDataFim);
  wFrente->SetDadosTela(false);
  // The front end's controls serve this pass only: the dispatcher's come back however it ends.
  struct TRestauraControles {
    TImportacaoNFSePadraoDBMgr& D;
    TComboBox *Indicador, *SP;
    TRadioGroup_Padrao_KVT *Emissao, *Joinville, *NFTS, *Execucao;
    TCheckBox* Vazia;
    ~TRestauraControles() {
      D.FIndicadorISSFlorianopolis = Indicador;
      D.FTpLanSP = SP;
      D.FDTEmissao = Emissao;
      D.FBuscarNumDocJoinville = Joinville;
      D.FNumNFTSDoc = NFTS;
      D.FDTExecucao = Execucao;
      D.FDataVazia = Vazia;
      D.FArquivoReconhecimento.clear();
    }
  } wRestaura{*this, FIndicadorISSFlorianopolis, FTpLanSP, FDTEmissao, FBuscarNumDocJoinville,
              FNumNFTSDoc, FDTExecucao, FDataVazia};
  FIndicadorISSFlorianopolis = wFrente->FIndicadorISSSer;
  FDTEmissao = wFrente->FDtEmissaoPela;
  FBuscarNumDocJoinville = wFrente->FBuscarNumDoc;
  FTpLanSP = wFrente->FTpLanSP;
  FNumNFTSDoc = wFrente->FNumNFTSDoc;
  FDTExecucao = wFrente->FDataExecucaoSer;
  FDataVazia = wFrente->FDataVazia;

  std::vector<TEntradaReconhecida> wLista;
  TProcessaNFSe wProcessa;
  AddLogPulvo("Finalizou create");
  auto wReconhecida = [&](const std::string& prNome, int prId) {
    wProcessa.fProcessaNFSeIA(prNome);
    TEntradaReconhecida e;
    e.Layout = wProcessa.LeiauteDeLeitura();
    e.Nome = prNome;
    e.Chave = std::to_string(e.Layout) + " - " + prNome;
    e.ComLayout = true;
    e.IDPulvo = prId;
    wLista.push_back(e);
  };
  if ((FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente || FOrigem == toapContaAzul) && FListaArquivos &&
      !FListaArquivos->empty()) {
    for (const TArquivoNFSe& a : *FListaArquivos) wReconhecida(a.FTexto, a.FIDPulvo);
  } else if (FAceitaVariosArq && !FArquivo.FFileList.empty()) {
    for (const std::string& a : FArquivo.FFileList) wReconhecida(a, 0);
  } else if (GetArquivo().empty() && FListaArquivos && !FListaArquivos->empty()) {
    // No file edit: the files the front end handed with the run (the command line, the scheduler).
    for (const TArquivoNFSe& a : *FListaArquivos) wReconhecida(a.FTexto, a.FIDPulvo);
  } else {
    TEntradaReconhecida e;
    e.Nome = e.Chave = GetArquivo();
    wLista.push_back(e);
  }
  // Sorted as text, so that the files of one layout come together.
  std::stable_sort(wLista.begin(), wLista.end(), [](const TEntradaReconhecida& a, const TEntradaReconhecida& b) {
    return UpperCase(a.Chave) < UpperCase(b.Chave);
  });
  FCriaNodos = true;
  bool wPrimeira = true;
  TImportacaoNFSeMGR* wReferencia = nullptr;
  AddLogPulvo("Inicio For wListaArquivos, passando de arquivo a arquivo");
  for (const TEntradaReconhecida& e : wLista) {
    int wCodigo;
    if (e.ComLayout) {
      wCodigo = RetornaCodigoISSRamso(e.Layout);
    } else {
      wProcessa.fProcessaNFSeIA(e.Nome);
      wCodigo = RetornaCodigoISSRamso(wProcessa.LeiauteDeLeitura());
    }
    FArquivoReconhecimento = e.Nome;
    if (wCodigo != FTipoISS || !FDaoImportacaoISSPadrao) {
      FTipoISS = wCodigo;
      FDaoImportacaoISSPadrao = nullptr;
      CriaDaoImportacao();
      if (FDaoImportacaoISSPadrao) {
        FInstancias.push_back(FDaoImportacaoISSPadrao);
        if (!wReferencia)
          wReferencia = FDaoImportacaoISSPadrao;
        else
          FDaoImportacaoISSPadrao->TomaObjetosDe(*wReferencia);
      }
    }
    if (FDaoImportacaoISSPadrao && wCodigo > 0) {
      TImportacaoNFSeMGR& m = *FDaoImportacaoISSPadrao;
      ConfiguraComum(m);
      m.SetCriaNodos(wPrimeira);
      ConfiguraExecucao(m);
      m.SetArquivoIndividual(true);
      m.SetNomeArquivo(e.Nome);
      m.SetCODTIPOISS(wCodigo);
      m.SetTelaAutomatica(FTelaAutomatica);
      m.SetCNPJTerTelaAutomatica(FCNPJTerTelaAutomatica);
      m.SetOrigem(FOrigem);
      m.Execute();
      wPrimeira = false;
    } else {
      SemManagerArquivo(e.Nome, wLista.size() == 1, e.ComLayout ? e.Layout : wProcessa.LeiauteDeLeitura());
    }
  }
  FArquivoReconhecimento.clear();
  // Every manager's final data once all files are read, each over the notes of its own files.
  for (TImportacaoNFSeMGR* m : FInstancias) m->FimDaPassagem();
  AddLogPulvo("Fim For wListaArquivos");
  if (FTipoImportacaoAutomatica == tiaTrovo) {
    // The scheduler's run (the command line's too) has no screen: the facade reviews the pass
    // through the first manager, on whose objects every manager staged; the managers live until
    // the next run.
    FDaoImportacaoISSPadrao = wReferencia;
    return;
  }
  // One review for the pass (without a screen in client-file runs).
  if (wReferencia && wReferencia->ExisteRegistroParaImportar()) {
    wReferencia->ChamaProcessoTreeView();
    AddLogPulvo("Chamou TreeView");
  } else {
    SetFinalizaBarra();
  }
  FDaoImportacaoISSPadrao = nullptr;
  for (auto it = FInstancias.rbegin(); it != FInstancias.rend(); ++it) delete *it;
  FInstancias.clear();
}

void TImportacaoNFSePadraoDBMgr::ChamaProcessoTreeView() {
  if (FDaoImportacaoISSPadrao && (FTipoImportacaoAutomatica == tiaPulvo || FOrigem == toapContaAzul))
    FDaoImportacaoISSPadrao->ChamaProcessoTreeView();
  else
    TImportacaoNFSeMGR::ChamaProcessoTreeView();
}

std::vector<TDAOFactory*> TImportacaoNFSePadraoDBMgr::PreencheListaDao() {
  return FDaoImportacaoISSPadrao ? FDaoImportacaoISSPadrao->PreencheListaDao() : TImportacaoNFSeMGR::PreencheListaDao();
}

void TImportacaoNFSePadraoDBMgr::Finaliza() {
  if (FDaoImportacaoISSPadrao) FDaoImportacaoISSPadrao->Finaliza();
}

bool TImportacaoNFSePadraoDBMgr::ExisteRegistroParaImportar() {
  return FDaoImportacaoISSPadrao ? FDaoImportacaoISSPadrao->ExisteRegistroParaImportar()
                                 : TImportacaoNFSeMGR::ExisteRegistroParaImportar();
}

TUtilImportacao_Padrao_Treeview* TImportacaoNFSePadraoDBMgr::GetUtilImportacao() {
  return FDaoImportacaoISSPadrao ? FDaoImportacaoISSPadrao->GetUtilImportacao() : TImportacaoNFSeMGR::GetUtilImportacao();
}

// ---- run log

std::string TImportacaoNFSePadraoDBMgr::ArquivoMarcadorLog() {
  return (std::filesystem::path(TAmbiente::GetPastaDados()) / "PulvoKVT" / "AtivaLog.kvt").string();
}

std::string TImportacaoNFSePadraoDBMgr::ArquivoLog() const {
  const std::filesystem::path p(TAmbiente::GetPastaDados());
  return (FImportacaoFinanceiro ? p / "TEMP" / "Financeiro" / "LogFiscal.txt" : p / "PulvoKVT" / "LogImportacaoDoc.txt")
      .string();
}

void TImportacaoNFSePadraoDBMgr::AddLogPulvo(const std::string& prMsg) {
  if (FTipoImportacaoAutomatica != tiaPulvo && FTipoImportacaoAutomatica != tiaIntegracaoArquivosCliente) return;
  std::error_code e;
  if (!std::filesystem::is_regular_file(ArquivoMarcadorLog(), e)) return;
  FLogPulvo.push_back(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + ": " + prMsg);
}

void TImportacaoNFSePadraoDBMgr::GravaLogPulvo() {
  if (FLogPulvo.empty()) return;
  std::vector<std::string> wLinhas;
  wLinhas.swap(FLogPulvo);
  const std::filesystem::path wArquivo(ArquivoLog());
  std::error_code e;
  std::filesystem::create_directories(wArquivo.parent_path(), e);
  // Appended, readable by the user alone: the log names companies.
  const int fd = ::open(wArquivo.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ::fchmod(fd, 0600);
  std::string w;
  for (const auto& l : wLinhas) w += l + "\n";
  const char* p = w.data();
  size_t n = w.size();
  while (n > 0) {
    const ssize_t r = ::write(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    p += r;
    n -= static_cast<size_t>(r);
  }
  ::close(fd);
}

// ---- for the host

TTipoArquivo GetTipoArquivoISSPadraoProprio(TComponent* prOwner, int prCodEmp, int prReferencia) {
  switch (IBGEEmpresa(prOwner, prCodEmp, prReferencia, "VW_TEMPRESAS_REF")) {
    case 1501402:
    case 2111300:
    case 3104007:
    case 3305109:
    case 3526803:
    case 4113700:
    case 4205407:
      return ttaXml;
    case 3505708:
    case 3520509:
      return ttaTXT;
    case 4208906:
      return ttaCSV;
    default:
      return ttaTXT;
  }
}

TComponent* GetFrameISSPadraoProprio(TComponent* prOwner, int prCodEmp, int prReferencia) {
  // Only Florianópolis has a frame of its own ("TfrmDadosFlorianopolis"), created by name when the
  // host registers it.
  if (IBGEEmpresa(prOwner, prCodEmp, prReferencia, "VW_EMPRESAS_REF_ATUAL") != 4205407) return nullptr;
  return TClassRegistry::CreateByName("TfrmDadosFlorianopolis", prOwner);
}

}  // namespace escrita
