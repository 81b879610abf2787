#include "export/iss/uExportacoesMunicipaisDBMGR.h"

#include <algorithm>
#include <filesystem>

#include "export/iss/uCamposISS.h"
#include "export/iss/uExportacaoBHISSMGR.h"
#include "export/iss/uExportacaoDEISSMGR.h"
#include "export/iss/uExportacaoDIRDBMGR.h"
#include "export/iss/uExportacaoDMSTeDBMGR.h"
#include "export/iss/uExportacaoBauhausMGR.h"
#include "export/iss/uExportacaoDSSNatalMGR.h"
#include "export/iss/uExportacaoISSParnamirimMGR.h"
#include "export/iss/uExportacaoISSSaoJoseDosCamposDBMGR.h"
#include "export/iss/uExportacaoISSThemaDBMGR.h"
#include "export/iss/uExportacaoISSRecifeMGR.h"
#include "export/iss/uExportacaoISSSaoPauloMGR.h"
#include "export/iss/uExportacaoGISSONLINEMGR.h"
#include "export/iss/uExportacaoISS.h"
#include "export/iss/uExportacaoISSBETHADBMGR.h"
#include "export/iss/uExportacaoSimplISS.h"
#include "export/iss/uExportacaoDMSItajaiDBMGR.h"
#include "export/iss/uExportacaoISSIPMDBMGR.h"
#include "export/iss/uExportacaoISSSefinnetDBMGR.h"
#include "export/iss/uExportacaoSpeedGovDBMGR.h"
#include "export/iss/uOKA_EMP_TEXPISS_LOTEDBMGR.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/ExternalFile.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/SociosMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacoesMunicipaisDBMGR_ {

std::string Seis(int prCodigo) {
  std::string w = IntToStr(prCodigo);
  return w.size() >= 6 ? w : std::string(6 - w.size(), '0') + w;
}
std::string DataISO(int a, int m, int d) {
  char w[16];
  snprintf(w, sizeof w, "%04d-%02d-%02d", a, m, d);
  return w;
}
const std::vector<TDadosISS> cVazia;

}  // namespace uExportacoesMunicipaisDBMGR_

using namespace uExportacoesMunicipaisDBMGR_;

std::string TDadosISS::Chave() const { return Seis(FCodEmp); }

const std::vector<TLeiauteISS>& TExportacoesMunicipaisDBMGR::Leiautes() {
  static const std::vector<TLeiauteISS> w = {
      {12, "BHISS", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoBHISSMGR::CreateMgr(o); }},
      {11, "DEISS", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoDEISSMGR::CreateMgr(o); }},
      {18, "DIR", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoDIRMGR::CreateMgr(o); },
       TLeiauteISS::ccUmaLinhaLote},
      {60, "DMST-e", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoDMSTeMGR::CreateMgr(o); },
       TLeiauteISS::ccUmaLinhaLote},
      {13, "DMS - Itajaí", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoDMSItajaiMGR::CreateMgr(o); }},
      {1, "GISSONLINE", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoGISSONLINEMGR::CreateMgr(o); }},
      {6, "IPM", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoISSIPMMGR::CreateMgr(o); },
       TLeiauteISS::ccUmaLinhaExpServRedZ},
      {3, "BETHA", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoISSBETHAMGR::CreateMgr(o); }},
      {17, "SIMPLISS", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoSimplISSMGR::CreateMgr(o); }},
      {2, "SEFINNET", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoSefinnetMGR::CreateMgr(o); }},
      {19, "THEMA", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoThemaMGR::CreateMgr(o); }},
      {38, "MONTENEGRO", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoISSMontenegroMGR::CreateMgr(o); }},
      {21, "LAYOUT PRÓPRIO", nullptr},
      {44, "BAUHAUS", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoBauhausMGR::CreateMgr(o); }},
      {50, "DSS NATAL", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoDSSNatalMGR::CreateMgr(o); }},
      {55, "PARNAMIRIM", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoISSParnamirimMGR::CreateMgr(o); }},
      {56, "SÃO PAULO", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoISSSaoPauloMGR::CreateMgr(o); }},
      {57, "RECIFE", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoISSRecifeMGR::CreateMgr(o); }},
      {59, "NFTS-V RIO DE JANEIRO", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoISSNFTSV_RJMGR::CreateMgr(o); }},
      {61, "SPEEDGOV", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoSpeedGovMGR::CreateMgr(o); },
       TLeiauteISS::ccUmaLinhaCkCidade},
      {68, "SÃO JOSÉ DOS CAMPOS", [](TComponent* o) -> TExportacoesMunicipaisDBMGR* { return TExportacaoISSSaoJoseDosCamposMGR::CreateMgr(o); }},
  };
  return w;
}

TExportacoesMunicipaisDBMGR::~TExportacoesMunicipaisDBMGR() {
  delete FDaoExpISS;
  FDaoExpISS = nullptr;
  LiberaConsultas();
}

void TExportacoesMunicipaisDBMGR::LiberaConsultas() {
  if (FDonoConsultas) {
    delete FDaoEmpresa;
    delete FDaoSocio;
  }
  FDaoEmpresa = nullptr;
  FDaoSocio = nullptr;
}

TExportacoesMunicipaisDBMGR* TExportacoesMunicipaisDBMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacoesMunicipaisDBMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TExportacoesMunicipaisDBMGR::Inicializa() {
  const bool w = TExportacaoISSPadraoMGR::Inicializa();
  FQtdExp = &FQtd;
  FListaLote = std::make_unique<TListaLote>();
  CriaListasExp();
  return w;
}

void TExportacoesMunicipaisDBMGR::CriaListasExp() {
  FListas.clear();
  for (const TLeiauteISS& l : Leiautes()) FListas.emplace_back(l.Codigo, std::vector<TDadosISS>{});
  FQtd.Clear();
  FListaInconsistentes.clear();
  FListaAvisos.clear();
}

const std::vector<TDadosISS>& TExportacoesMunicipaisDBMGR::GetDadosISS(int prCodigo) const {
  for (const auto& [c, l] : FListas)
    if (c == prCodigo) return l;
  return cVazia;
}

int TExportacoesMunicipaisDBMGR::GetNumeroTotalExportacoes() const {
  int w = 0;
  for (const auto& [c, l] : FListas) w += static_cast<int>(l.size());
  return w;
}

bool TExportacoesMunicipaisDBMGR::GetCheckMarcado(TCheckBox* prCheck) const { return prCheck && prCheck->Checked(); }

// ---- the run

void TExportacoesMunicipaisDBMGR::AddInformativo(const std::string& prMensagem, const std::string& prCategoria) {
  if (GetInconsistencias_KVT()) GetInconsistencias_KVT()->Add_Informativo(prMensagem, prCategoria, true);
}

void TExportacoesMunicipaisDBMGR::AddRecusa(const std::string& prMensagem, const std::string& prCategoria) {
  AddInformativo(prMensagem, prCategoria);
  ++FRecusas;
}

void TExportacoesMunicipaisDBMGR::SetDaoEmpresa() {
  LiberaConsultas();
  FDonoConsultas = true;
  GravaEmpresasTabelaTemporaria();
  const int wIni = GetDataIni() ? GetDataIni()->GetData_AnoMesBD() : 0;
  const int wFim = GetDataFim() ? GetDataFim()->GetData_AnoMesBD() : 0;
  TTextoSQL w(
      "select i.bdcodemp, i.bdrefemp bdrefexp, i.bdcodtipoissexp, c.bdcodibge, e.BDNOMEMP, e.BDCNPJEMP, e.BDIMEMP, "
      "e.BDIEEMP, e.BDCODCONTYK, e.BDCODCID, e.BDCODUF, e.BDSIGLAUF, e.BDCODENQFED, e.BDNOMFANEMP, e.BDCEPEMP, "
      "e.BDLOGREMP, e.BDENDEMP, e.BDNUMEMP, e.BDCOMPLEMP, e.BDBAIEMP, e.BDDDDEMP, e.BDFONEEMP, e.BDEMAILEMP, "
      "e.BDNOMCID, e.BDDDDFAXEMP, e.BDFAXEMP from oka_sp_dados_iss_exp(");
  w << wIni << ", " << wFim
    << ") i left outer join sp_consultaempresas_sis(i.bdrefemp, i.bdcodemp, null) e on e.bdcodemp = i.bdcodemp "
       "left outer join tcidade c on c.bdcodcid = e.bdcodcid";
  if (CodISS && !CodISS->GetListaSelecionados().empty()) w.Condicao(CodISS->GetSQLMultiSelectString("i.bdcodtipoissexp"));
  if (CodCid && !CodCid->GetListaSelecionados().empty()) w.Condicao(CodCid->GetSQLMultiSelectString("i.bdcodcid"));
  w << " order by i.bdcodemp, i.bdrefemp";
  FDaoEmpresa = TEmpresasMGR::CreateMgr(nullptr);
  FDaoEmpresa->CommandText(w.Texto());
}

void TExportacoesMunicipaisDBMGR::SetDaoSocio() {
  if (FDaoSocio) {
    delete FDaoSocio;
    FDaoSocio = nullptr;
  }
  FDaoSocio = TSociosMGR::CreateMgr(nullptr);
  FDaoSocio->SetCompentencia(GetDataIni() ? GetDataIni()->GetData_AnoMesBD() : 0);
  TTextoSQL w(
      "select s.bdcodemp, s.bdcodsoc, s.bdnomsoc, s.bdcgcceisoc,     s.bdlogrsoc||' '||s.bdendsoc LogradouroDMS, "
      "s.bdnumsoc, s.bdcomplsoc, s.bdbaisoc, c.bdnomcid, s.bdcepsoc, u.bdsiglauf from VW_EMPRESAS_TSOC_REF s "
      "left join tcidade c on c.bdcodcid = s.bdcodcid left join tuf u on u.bdcoduf = c.bdcoduf "
      "where s.bdresponsavelsoc = 'TRUE' and s.bdcodemp in (select t.bdcodemp from TMP_EMPRESAS_SELECT t)");
  FDaoSocio->CommandText(w.Texto());
}

void TExportacoesMunicipaisDBMGR::GetDadosISS() {
  SetDaoEmpresa();
  FDaoEmpresa->First();
  if (FDaoEmpresa->IsEmpty()) {
    DlgInfOk("Nenhum dado a ser exportado!");
    return;
  }
  int wLinhas = 0;
  for (FDaoEmpresa->First(); !FDaoEmpresa->Eof(); FDaoEmpresa->Next()) ++wLinhas;
  for (FDaoEmpresa->First(); !FDaoEmpresa->Eof(); FDaoEmpresa->Next()) {
    TDadosISS d;
    d.FCodEmp = FDaoEmpresa->FN("BDCODEMP").AsInteger();
    d.FReferencia = FDaoEmpresa->FN("BDREFEXP").AsInteger();
    d.FCodCid = FDaoEmpresa->FN("BDCODCID").AsInteger();
    d.FCodTipoISS = FDaoEmpresa->FN("BDCODTIPOISSEXP").AsInteger();
    d.FCodIBGE = FDaoEmpresa->FN("BDCODIBGE").AsInteger();
    bool wRoteado = false;
    if (d.FCodTipoISS != 21 || d.FCodIBGE == 2611606 || d.FCodIBGE == 4106902)
      for (auto& [c, l] : FListas)
        if (c == d.FCodTipoISS) {
          l.push_back(d);
          wRoteado = true;
        }
    if (!wRoteado) {
      const auto p = std::lower_bound(FListaInconsistentes.begin(), FListaInconsistentes.end(), d.Chave());
      if (p == FListaInconsistentes.end() || *p != d.Chave()) FListaInconsistentes.insert(p, d.Chave());
    }
    if (wLinhas > 1) {
      const std::string e = "Empresa: " + IntToStr(d.FCodEmp);
      if (d.FCodTipoISS == 2 && !(cbTipoExportacao && cbTipoExportacao->ItemIndex() == 4))
        AddInformativo(e + ": dados específicos do layout SEFINNET não foram informados, recomenda-se exportar as "
                           "empresas deste layout separadamente!", "SEFINNET");
      else if (d.FCodTipoISS == 6)
        AddRecusa(e + ": dados específicos do layout IPM não foram informados, para gerar o arquivo devem ser "
                           "exportadas as empresas desse layout separadamente!", "IPM");
      else if (d.FCodTipoISS == 18)
        AddRecusa(e + ": dados específicos do layout DIR não foram informados, para gerar o arquivo devem ser "
                           "exportadas as empresas desse layout separadamente!", "DIR");
      else if (d.FCodTipoISS == 60)
        AddRecusa(e + ": dados específicos do layout DMST-e não foram informados, para gerar o arquivo devem "
                           "ser exportadas as empresas desse layout separadamente!", "DMST-e");
    }
  }
}

void TExportacoesMunicipaisDBMGR::Execute() {
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::SetCriaBarra(nullptr, 5));
  FStatusProgresso = wStatus.get();
  struct TSaida {
    TExportacoesMunicipaisDBMGR* M;
    ~TSaida() {
      M->FListaLote->Clear();
      if (M->FStatusProgresso) M->FStatusProgresso->Finalize();
      M->FStatusProgresso = nullptr;
    }
  } wSaida{this};
  wStatus->setPrimaryStatusLabel("Obtendo dados...");
  wStatus->setPrimaryStatusProgress(0);
  if (GetInconsistencias_KVT() && !WP_SEQUENCIARELATORIO()) GetInconsistencias_KVT()->Clear();
  CriaListasExp();
  FErroLote.clear();
  FRecusas = 0;
  GetDadosISS();
  for (const std::string& k : FListaInconsistentes)
    AddRecusa("Empresa: " + IntToStr(StrToIntDef(k, 0)) + ". Cidade não possui tipo exportação de ISS vinculado.",
                   "Geral");
  FArquivosExp.clear();
  const int wTotal = GetNumeroTotalExportacoes();
  if (wTotal == 0) return;
  SetDaoSocio();
  wStatus->setPrimaryStatusLabel("Exportando:");
  wStatus->setPrimaryMaxProgress(wTotal);
  FListaLote->Clear();
  for (const TLeiauteISS& l : Leiautes()) {
    const std::vector<TDadosISS>& wLista = GetDadosISS(l.Codigo);
    if (wLista.empty()) continue;
    if (l.Codigo == 21)
      GETISSLayoutProprio(wLista);
    else
      ExecutaLeiaute(l, wLista);
  }
  SalvarNumeroLote();
  DlgInfOk(IntToStr(FQtd.Ok) + " arquivo(s) exportado(s)!");
}

void TExportacoesMunicipaisDBMGR::LoadObj(const std::vector<TDadosISS>& prLista) {
  FObjExp.Clear();
  FObjExp.FDadosISSExp = &prLista;
  FObjExp.FStatusProgresso = FStatusProgresso;
  FObjExp.FTipoLanc = GetTipoLanc();
  FObjExp.FBHISSSomenteDeducao = CheckBHISSSomenteDeducao;
  FObjExp.FVlrISSAtvm = CheckVlrISSAtvm;
  FObjExp.FCbTipoExportacao = cbTipoExportacao;
  FObjExp.FCkRetificadora = ckRetificadora;
  FObjExp.FQtdArquivosExportados = &FQtd;
  FObjExp.FInconsistencias = GetInconsistencias_KVT();
  FObjExp.FArquivo = GetArquivo();
  FObjExp.FDaoEmpresa = FDaoEmpresa;
  FObjExp.FDaoSocio = FDaoSocio;
  FObjExp.FckNaoExpParticipantesGaspar = ckNaoExpParticipantesGaspar;
  FObjExp.FckNaoExpParticipantesParnamirim = ckNaoExpParticipantesParnamirim;
  FObjExp.FckNaoExpParticipantesBlumenau = ckNaoExpParticipantesBlumenau;
  FObjExp.FckNaoExpParticipantesJaboatao = ckNaoExpParticipantesJaboatao;
  FObjExp.FckNaoExpParticipantesOlinda = ckNaoExpParticipantesOlinda;
  FObjExp.FckNaoExpParticipantesSantoAgo = ckNaoExpParticipantesSantoAgo;
  FObjExp.FckNaoExpParticipantesSaoPaulo = ckNaoExpParticipantesSaoPaulo;
  FObjExp.FckNaoExpParticipantesRecife = ckNaoExpParticipantesRecife;
  FObjExp.FckNaoExpParticipantesRioJaneiro = ckNaoExpParticipantesRioJaneiro;
  FObjExp.FckNaoExpParticipantesCidade = ckNaoExpParticipantesCidade;
  FObjExp.FcbBaseLegalISS = cbBaseLegalISS;
  FObjExp.FckNaoExpParticipantesLuizAlves = ckNaoExpParticipantesLuizAlves;
  FObjExp.FckNaoExpParticipantesSaoJoseDosCampos = ckNaoExpParticipantesSaoJoseDosCampos;
  FObjExp.FListaLote = FListaLote.get();
  FObjExp.FEditLote = EditLote;
  FObjExp.FckNaoExpRPA = ckNaoExpRPA;
  FObjExp.FckExpServRedZ = ckExpServRedZ;
  FObjExp.FedTipoDoc = edTipoDoc;
  FObjExp.FedCODATVM = edCODATVM;
}

void TExportacoesMunicipaisDBMGR::ExecutaLeiaute(const TLeiauteISS& prLeiaute, const std::vector<TDadosISS>& prLista) {
  LoadObj(prLista);
  delete FDaoExpISS;
  FDaoExpISS = nullptr;
  int wLinhas = 0;
  for (FDaoEmpresa->First(); !FDaoEmpresa->Eof() && wLinhas < 2; FDaoEmpresa->Next()) ++wLinhas;
  switch (prLeiaute.Condicao) {
    case TLeiauteISS::ccUmaLinhaExpServRedZ:
      if (!ckExpServRedZ || wLinhas > 1) return;
      break;
    case TLeiauteISS::ccUmaLinhaLote:
      if (wLinhas > 1) return;
      if (!EditLote) {
        for (const TDadosISS& d : prLista)
          AddRecusa("Empresa: " + IntToStr(d.FCodEmp) + ". O leiaute " + prLeiaute.Nome +
                        " grava lotes numerados: informe o número do lote.",
                    prLeiaute.Nome);
        return;
      }
      break;
    case TLeiauteISS::ccUmaLinhaCkCidade:
      if (!ckNaoExpParticipantesCidade) return;
      if (wLinhas > 1) {
        for (const TDadosISS& d : prLista)
          AddRecusa("Empresa: " + IntToStr(d.FCodEmp) + ". O leiaute " + prLeiaute.Nome +
                        " é gravado para uma empresa e um mês por vez: exporte-os separadamente.",
                    prLeiaute.Nome);
        return;
      }
      break;
    default:
      break;
  }
  if (!prLeiaute.Cria) {
    for (const TDadosISS& d : prLista)
      AddRecusa("Empresa: " + IntToStr(d.FCodEmp) + ". Exportação do leiaute " + prLeiaute.Nome +
                         " ainda não disponível.", prLeiaute.Nome);
    return;
  }
  FDaoExpISS = prLeiaute.Cria(this);
  struct TDevolve {
    TExportacoesMunicipaisDBMGR* L;
    ~TDevolve() {
      L->SetDataIni(nullptr);
      L->SetDataFim(nullptr);
      L->SetFreeComponentes();
    }
  } wDevolve{FDaoExpISS};
  FDaoExpISS->SetDataIni(GetDataIni());
  FDaoExpISS->SetDataFim(GetDataFim());
  FDaoExpISS->FRecusas = 0;
  FDaoExpISS->Exportar(FObjExp);
  FRecusas += FDaoExpISS->FRecusas;
  FArquivosExp.insert(FArquivosExp.end(), FDaoExpISS->FArquivosExp.begin(), FDaoExpISS->FArquivosExp.end());
}

// ---- hand-over

void TExportacoesMunicipaisDBMGR::SetComponentes(TObjExpMunicipal& prObj) {
  FObjRecebido = prObj;
  FDadosISSExpAtual = prObj.FDadosISSExp;
  FStatusProgresso = prObj.FStatusProgresso;
  SetTipoLanc(prObj.FTipoLanc);
  FCheckBHISSSomenteDeducaoObj = prObj.FBHISSSomenteDeducao;
  FCheckVlrISSAtvmObj = prObj.FVlrISSAtvm;
  FcbTipoExportacaoObj = prObj.FCbTipoExportacao;
  FckRetificadoraObj = prObj.FCkRetificadora;
  FckNaoExpParticipantesCidadeObj = prObj.FckNaoExpParticipantesCidade;
  FcbBaseLegalISSObj = prObj.FcbBaseLegalISS;
  SetInconsistencias_KVT(prObj.FInconsistencias);
  SetArquivo(prObj.FArquivo);
  FQtdExp = prObj.FQtdArquivosExportados;
  FDonoConsultas = false;
  FDaoEmpresa = prObj.FDaoEmpresa;
  FDaoSocio = prObj.FDaoSocio;
  FListaLoteAtual = prObj.FListaLote;
  FEditLoteObj = prObj.FEditLote;
  FListaAvisos.clear();
}

void TExportacoesMunicipaisDBMGR::SetFreeComponentes() {
  FObjRecebido.Clear();
  FDadosISSExpAtual = nullptr;
  SetTipoLanc(nullptr);
  FStatusProgresso = nullptr;
  SetInconsistencias_KVT(nullptr);
  SetArquivo(nullptr);
  FQtdExp = &FQtd;
  if (!FDonoConsultas) {
    FDaoEmpresa = nullptr;
    FDaoSocio = nullptr;
  }
  FListaLoteAtual = nullptr;
  FEditLoteObj = nullptr;
  FCheckBHISSSomenteDeducaoObj = FCheckVlrISSAtvmObj = FckRetificadoraObj = FckNaoExpParticipantesCidadeObj = nullptr;
  FcbTipoExportacaoObj = FcbBaseLegalISSObj = nullptr;
}

void TExportacoesMunicipaisDBMGR::Exportar(TObjExpMunicipal& prObj) {
  SetComponentes(prObj);
  SetCriaListas();
}

void TExportacoesMunicipaisDBMGR::SetCriaListas() {
  if (!FArquivoExp) FArquivoExp = std::make_unique<TStringListWriter>(nullptr);
  FArquivoExp->Clear();
  FArquivoExp->FMantemEspacos = true;
}

void TExportacoesMunicipaisDBMGR::SetLimpaListas() {
  if (FArquivoExp) FArquivoExp->Clear();
}

void TExportacoesMunicipaisDBMGR::AddEmpresaListaLote(int prCodEmp) {
  if (FListaLoteAtual) FListaLoteAtual->Registra(GetCodTipoISS(), prCodEmp);
}

void TExportacoesMunicipaisDBMGR::SalvarNumeroLote() {
  if (!EditLote) return;
  std::vector<std::string> wScript;
  const int wLote = StrToIntDef(Trim(EditLote->Text()), 0);
  const int wRef = GetDataFim() ? GetDataFim()->GetData_AnoMesBD() : 0;
  for (const auto& [k, d] : FListaLote->Itens()) wScript.push_back(d.GetSqlUpdateOrInsert(wLote, wRef));
  FListaLote->Clear();
  if (wScript.empty()) return;
  std::unique_ptr<TOKA_EMP_TEXPISS_LOTEMGR> wMgr(TOKA_EMP_TEXPISS_LOTEMGR::CreateMgr(nullptr, false));
  FErroLote = wMgr->Executa_Script(wScript);
  if (!FErroLote.empty()) {
    ++FRecusas;
    if (GetInconsistencias_KVT())
      GetInconsistencias_KVT()->Add_Erro("Números de lote da exportação de ISS não gravados: " + FErroLote);
  }
}

// ---- layout próprio (the database writes the lines)

void TExportacoesMunicipaisDBMGR::GETISSLayoutProprio(const std::vector<TDadosISS>& prLista) {
  LoadObj(prLista);
  namespace fs = std::filesystem;
  const fs::path wPasta(GetArquivo() ? Trim(GetArquivo()->Text()) : std::string("."));
  std::vector<std::pair<std::string, int>> wCuritiba;  // file name, company that wrote it
  std::unique_ptr<TExternalFile> wExt(new TExternalFile(nullptr));
  struct TFim {
    TExternalFile* F;
    ~TFim() { F->Finaliza(true); }
  } wFim{wExt.get()};
  for (const TDadosISS& d : prLista) {
    if (FStatusProgresso && FStatusProgresso->getCancel()) break;
    FEmpAtu = IntToStr(d.FCodEmp);
    FRefAtu = IntToStr(d.FReferencia);
    const bool wRecife = d.FCodIBGE == 2611606;
    const std::string wMes = FRefAtu.substr(4, 2), wAno = FRefAtu.substr(0, 4);
    const std::string wNome = wRecife ? "RPS_" + Seis(d.FCodEmp) + "_" + FRefAtu + ".txt" : "PMC_" + wMes + "_" + wAno + ".txt";
    if (!wRecife) {
      const auto p = std::find_if(wCuritiba.begin(), wCuritiba.end(), [&](const auto& x) { return x.first == wNome; });
      if (p != wCuritiba.end() && p->second != d.FCodEmp) {
        AddRecusa("Empresa: " + FEmpAtu + ". O arquivo " + wNome + " do mês já foi gravado para a empresa " +
                           IntToStr(p->second) + "; exporte as empresas de Curitiba separadamente.",
                       "LAYOUT PRÓPRIO");
        continue;
      }
    }
    SetDataIniFin();
    wExt->Inicializa();
    TTextoSQL w("select r.BDLINHA from ");
    if (wRecife)
      w << "SP_EXPORTA_ISS_RECIFE";
    else
      w << "SP_EXPORTA_ISS_CURITIBA";
    w << " (" << d.FCodEmp << ", " << d.FReferencia << ", ";
    TTextoSQL wIni, wFimT;
    w.Literal(FDataIni.substr(1, 10)) << ", ";
    w.Literal(FDataFin.substr(1, 10)) << ", " << GetTipoLancIndex() << ", "
                                      << (GetCheckMarcado(ckRetificadora) ? -1 : 0) << ", ";
    w.Literal(wExt->GetNomeArquivo()) << ") r order by r.BDORDEM";
    TStringListWriter wLinhas(nullptr);
    wLinhas.FMantemEspacos = true;
    wExt->Exportar(w.Texto(), wLinhas);
    if (wLinhas.Count() > 0) {
      const std::string wCaminho = (wPasta / wNome).string();
      wLinhas.SaveToFile(wCaminho);
      FArquivosExp.push_back(wCaminho);
      ++FQtd.Ok;
      if (!wRecife) wCuritiba.emplace_back(wNome, d.FCodEmp);
    }
    if (FStatusProgresso) FStatusProgresso->ProcessMessages();
  }
}

// ---- dates, names and the shared sub-select

void TExportacoesMunicipaisDBMGR::SetDataIniFin() {
  const TDateTime wIni = GetDataIni() ? GetDataIni()->GetData() : TDateTime();
  const TDateTime wFim = GetDataFim() ? GetDataFim()->GetData() : TDateTime();
  int ai = 0, mi = 0, di = 0, af = 0, mf = 0, df = 0;
  DecodeDate(wIni, ai, mi, di);
  DecodeDate(wFim, af, mf, df);
  const int wRef = StrToIntDef(FRefAtu, ai * 100 + mi);
  const int ar = wRef / 100, mr = wRef % 100;
  // The screen's start day in its own month, the first day of any later month: an item never reaches
  // back into an earlier month, whichever item or manager asks first.
  if (wRef <= ai * 100 + mi)
    FDataIni = "'" + DataISO(ai, mi, di) + "'";
  else
    FDataIni = "'" + DataISO(ar, mr, 1) + "'";
  if (ai == af && mi == mf)
    FDataFin = "'" + DataISO(af, mf, df) + "'";
  else if (wRef < af * 100 + mf)
    FDataFin = "'" + DataISO(ar, mr, DaysInAMonth(ar, mr)) + "'";
  else
    FDataFin = "'" + DataISO(ar, mr, std::min(df, DaysInAMonth(ar, mr))) + "'";
}

std::string TExportacoesMunicipaisDBMGR::GetNomeArquivo(const std::string& prNomeExportacao, const std::string& prExtensao,
                                                       bool prDataTela) const {
  const std::filesystem::path wPasta(GetArquivo() ? Trim(GetArquivo()->Text()) : std::string());
  std::string wNome = prNomeExportacao + "_" + Seis(StrToIntDef(FEmpAtu, 0)) + "_";
  if (prDataTela)
    wNome += IntToStr(GetDataIni()->GetData_AnoMesBD()) + "_" + IntToStr(GetDataFim()->GetData_AnoMesBD());
  else
    wNome += FRefAtu;
  return (wPasta / (wNome + "." + prExtensao)).string();
}

void TExportacoesMunicipaisDBMGR::GetSubSelectMovSer(std::vector<std::string>& prStringList, const std::string& prCodEmp,
                                                     const std::string& prTipLan, const std::string& prCodTipoNFNormal,
                                                     const std::string& prCodTipoNFCancelada, bool prSomenteCanceladas,
                                                     bool prForcaTipLan, bool prDataTela) {
  SetDataIniFin();
  std::string wIni = FDataIni, wFim = FDataFin;
  if (prDataTela) {
    wIni = "'" + GetDataIni()->GetData_Americano() + "'";
    wFim = "'" + GetDataFim()->GetData_Americano() + "'";
  }
  // Program-built numbers only: the company and the codes are checked as integers.
  const std::string wEmp = IntToStr(StrToIntDef(prCodEmp, 0));
  const std::string wTipo = [&] {
    if (prTipLan.empty() || !(prForcaTipLan || GetTipoLancIndex() != 0)) return std::string();
    const int t = StrToIntDef(prTipLan, 0);
    return IntToStr(t == 1 ? 0 : t == 2 ? 1 : t);
  }();
  const std::string wBase = FcbBaseLegalISSObj ? IntToStr(FcbBaseLegalISSObj->ItemIndex()) : std::string("-1");
  prStringList.push_back("    select s.bdcodemp, s.bdchave, s.bdserie, s.bdnumdocini, s.bdcodter, s.bddataemissao, "
                         "s.bdvalornota, s.bdcodcid, s.bdcodtpnf, s.bddatacanc, s.bdtiplan, s.bdchavenfe, s.bdnumdocfim, "
                         "s.bddt_exe_serv, s.bdespecie, s.bdsubserie, s.bdcodsitnf, s.BDDESCONTONOTA, s.BDREFLAN, "
                         "s.BDDATALAN, " + wBase + " TIPOSERVICO ");
  prStringList.push_back("    from ( ");
  std::string wTpnf = "s.bdcodtpnf";
  if (!prCodTipoNFNormal.empty() && !prCodTipoNFCancelada.empty())
    wTpnf = "case when s.bdcodtpnf is null and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("s") + " then " +
            IntToStr(StrToIntDef(prCodTipoNFNormal, 0)) + " when s.bdcodtpnf is null then " +
            IntToStr(StrToIntDef(prCodTipoNFCancelada, 0)) + " else s.bdcodtpnf end";
  prStringList.push_back("        select s.bdcodemp, s.bdchave, s.bdserie, s.bdnumdocini, s.bdcodter, s.bddataemissao, "
                         "s.bdvalornota, s.bdcodcid, " + wTpnf + " bdcodtpnf, s.bddatacanc, s.bdtiplan, s.bdchavenfe, "
                         "s.bdnumdocfim, s.bddt_exe_serv, s.bdespecie, s.bdsubserie, s.bdcodsitnf, s.BDDESCONTONOTA, "
                         "s.BDREFLAN, s.BDDATALAN from oka_emp_tmovser s ");
  prStringList.push_back("        where (s.bdcodemp = " + wEmp + ") and (s.bddataemissao between " + wIni + " and " + wFim +
                         ") " + (wTipo.empty() ? std::string() : "and (s.bdtiplan = " + wTipo + ") "));
  prStringList.push_back("    ) s ");
  if (!prCodTipoNFNormal.empty())
    prStringList.push_back(std::string("    where s.bdcodtpnf ") + (prSomenteCanceladas ? "<> " : "= ") +
                           IntToStr(StrToIntDef(prCodTipoNFNormal, 0)));
}

std::string TExportacoesMunicipaisDBMGR::GetSubSelectMovSerTexto(const std::string& prCodEmp, const std::string& prTipLan,
                                                                 bool prForcaTipLan) {
  std::vector<std::string> w;
  GetSubSelectMovSer(w, prCodEmp, prTipLan, "", "", false, prForcaTipLan, false);
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}

std::string TExportacoesMunicipaisDBMGR::GetWhereInEmp() const {
  std::vector<int> w;
  if (FDadosISSExpAtual)
    for (const TDadosISS& d : *FDadosISSExpAtual) {
      if (!FRefAtu.empty() && IntToStr(d.FReferencia) != FRefAtu) continue;
      if (std::find(w.begin(), w.end(), d.FCodEmp) == w.end()) w.push_back(d.FCodEmp);
    }
  if (w.empty()) return "(0)";
  std::string t = "(";
  for (size_t i = 0; i < w.size(); ++i) t += (i ? ", " : "") + IntToStr(w[i]);
  return t + ")";
}

// ---- messages

bool TExportacoesMunicipaisDBMGR::GetIntegracaoRHNotasIncompletas() {
  if ((WP_SISTEMAS() & cSistemaFolha) == 0 || GetTipoLancIndex() == 1) return false;
  const std::string wIni = FDataIni, wFim = FDataFin;
  std::string wSQL = "select first 1 ser.bdcodemp from (" +
                     GetSubSelectMovSerTexto(FEmpAtu, IntToStr(GetTipoLancIndex())) +
                     " ) SER join OKA_EMP_TMOVSERSTATUS status on status.bdcodemp = ser.bdcodemp and status.bdchave = "
                     "ser.bdchave and status.bdordemstatus = (select max(st2.bdordemstatus) from OKA_EMP_TMOVSERSTATUS "
                     "st2 where st2.bdcodemp = ser.bdcodemp and st2.bdchave = ser.bdchave)  where status.bdcodjus = 25 ";
  FDataIni = wIni;
  FDataFin = wFim;
  std::unique_ptr<TEmpresasMGR> q(TEmpresasMGR::CreateMgr(nullptr));
  q->CommandText(wSQL);
  return !q->IsEmpty();
}

std::string TExportacoesMunicipaisDBMGR::GetMsgIntegracaoRHNotasIncompletas() const {
  return "Empresa: " + FEmpAtu + " - Há notas integradas com RH que não foram exportadas por estarem incompletas. " +
         FRefAtu.substr(4, 2) + " de " + FRefAtu.substr(0, 4);
}

std::string TExportacoesMunicipaisDBMGR::GetMsgIncSemMovimento() const {
  return "Empresa: " + FEmpAtu + " - Sem movimento para o mês " + FRefAtu.substr(4, 2) + " de " + FRefAtu.substr(0, 4);
}

std::string TExportacoesMunicipaisDBMGR::getAvisoParticipanteSemCidade(const std::string& prCodTer) {
  return "Participante: " + prCodTer + ". Cidade não informada!";
}

void TExportacoesMunicipaisDBMGR::AddAviso(const std::string& prMsg) {
  const auto p = std::lower_bound(FListaAvisos.begin(), FListaAvisos.end(), prMsg);
  if (p == FListaAvisos.end() || *p != prMsg) FListaAvisos.insert(p, prMsg);
}

void TExportacoesMunicipaisDBMGR::LancaAvisos(const std::string& prCategoria) {
  for (const std::string& m : FListaAvisos) AddInformativo(m, prCategoria);
}

// ---- the loop of the file objects

std::string TExportacoesMunicipaisDBMGR::GetJoinTerceiroRef(const std::string& prAlias, const std::string& prCodTer, int prRef) {
  const std::string r = IntToStr(prRef);
  return "left join TTERCEIRO_REF " + prAlias + " on " + prAlias + ".BDCODTER = " + prCodTer + " and " + prAlias +
         ".BDREFEMP = coalesce((select max(R1.BDREFEMP) from TTERCEIRO_REF R1 where R1.BDCODTER = " + prCodTer +
         " and R1.BDREFEMP <= " + r + "), (select min(R2.BDREFEMP) from TTERCEIRO_REF R2 where R2.BDCODTER = " + prCodTer +
         " and R2.BDREFEMP > " + r + ")) ";
}

int TExportacoesMunicipaisDBMGR::GetValorEditLote() const {
  return FEditLoteObj ? StrToIntDef(Trim(FEditLoteObj->Text()), 0) : 0;
}

void TExportacoesMunicipaisDBMGR::LoopObjetoArquivo(const std::string& prNome, const std::function<std::string()>& prSQL,
                                                    const std::function<std::unique_ptr<TExportacaoISS>(int)>& prCria,
                                                    bool prAvisoRH) {
  const int wInicio = IniciaLacoItens(prNome, true);
  const int n = QtdItens();
  bool wPrimeiro = true;
  for (int i = 0; i < n; ++i) {
    if (FStatusProgresso && FStatusProgresso->getCancel()) break;
    const TDadosISS& d = (*FDadosISSExpAtual)[i];
    FEmpAtu = IntToStr(d.FCodEmp);
    FRefAtu = IntToStr(d.FReferencia);
    if (FDaoEmpresa && FDaoEmpresa->SearchKey("BDCODEMP;BDREFEXP", {Variant(d.FCodEmp), Variant(d.FReferencia)})) {
      std::unique_ptr<TSQLMGR> wConsulta(TSQLMGR::CreateMgr(nullptr));
      wConsulta->CommandText(prSQL());
      wConsulta->First();
      if (!wConsulta->IsEmpty() || wPrimeiro) {
        std::unique_ptr<TExportacaoISS> wArquivo = prCria(i);
        wArquivo->CarregaDaConsulta(*wConsulta);
        // The folder with a trailing separator: a folder whose name has a dot is not taken for a file.
        wArquivo->Caminho = (GetArquivo() ? Trim(GetArquivo()->Text()) : std::string(".")) + "/";
        wArquivo->SetNumeroArquivo(i + 1);
        wArquivo->Exportar();
        for (const std::string& m : wArquivo->Inconsistencias())
          AddAviso("Empresa: " + FEmpAtu + ", referência " + GetRefComBarras(d.FReferencia) + ", " + m +
                   " (serviços tomados)");
        LancaAvisos(prNome);
        FListaAvisos.clear();
        if (wArquivo->StatusExportacao() == "OK") {
          AddEmpresaListaLote(d.FCodEmp);
          if (FQtdExp) ++FQtdExp->Ok;
          FArquivosExp.push_back(wArquivo->CaminhoCompletoArquivoSalvo());
        } else {
          AddRecusa("Empresa: " + FEmpAtu + ". O arquivo " + prNome + " do mês " + GetRefComBarras(d.FReferencia) +
                        " não pôde ser gravado na pasta escolhida.",
                    prNome);
        }
        wPrimeiro = false;
      }
      if (prAvisoRH && GetIntegracaoRHNotasIncompletas()) AddInformativo(GetMsgIntegracaoRHNotasIncompletas(), prNome);
    }
    FimItemLaco(wInicio, i);
  }
  SetFreeComponentes();
}

// ---- the usual loop

std::string TExportacoesMunicipaisDBMGR::SalvaArquivoItem(const std::string& prNome, const std::string& prExtensao) {
  return GravaArquivoExp(GetNomeArquivo(prNome, prExtensao, false));
}

std::string TExportacoesMunicipaisDBMGR::GravaArquivoExp(const std::string& prCaminho) {
  FArquivoExp->SaveToFile(prCaminho);
  FArquivosExp.push_back(prCaminho);
  if (FQtdExp) ++FQtdExp->Ok;
  return FArquivosExp.back();
}

int TExportacoesMunicipaisDBMGR::IniciaLacoItens(const std::string& prNome, bool prMostra) {
  if (!FStatusProgresso) return 0;
  FStatusProgresso->setSecondaryStatusLabel(prNome);
  FStatusProgresso->setSecondaryMaxProgress(QtdItens());
  if (prMostra) FStatusProgresso->ProcessMessages();
  return FStatusProgresso->getPrimaryStatusProgress();
}

void TExportacoesMunicipaisDBMGR::FimItemLaco(int prInicio, int prItem) {
  SetLimpaListas();
  if (!FStatusProgresso) return;
  FStatusProgresso->setPrimaryStatusProgress(prInicio + prItem + 1);
  FStatusProgresso->setSecondaryStatusProgress(prItem + 1);
  FStatusProgresso->ProcessMessages();
}

std::string TExportacoesMunicipaisDBMGR::GetCaminhoPasta(const std::string& prNome) const {
  const std::filesystem::path wPasta(GetArquivo() ? Trim(GetArquivo()->Text()) : std::string());
  return (wPasta / prNome).string();
}

std::string TExportacoesMunicipaisDBMGR::GetCentavos(Currency prValor, const std::string& prCampo,
                                                     const std::string& prDocumento, int prTam) {
  if (prValor < Currency() && FRecusaValor.empty())
    FRecusaValor = "Empresa: " + FEmpAtu + ", documento: " + Trim(prDocumento) + " - valor negativo em " + prCampo +
                   "; arquivo do mês " + FRefAtu.substr(4, 2) + " de " + FRefAtu.substr(0, 4) + " não gravado.";
  return iss::Centavos(prValor < Currency() ? -prValor : prValor, prTam);
}

std::string TExportacoesMunicipaisDBMGR::GetCentavos(const char* prCampo, int prTam) {
  return GetCentavos(FN(prCampo).AsCurrency(), prCampo, FN("BDNUMDOCINI").AsString(), prTam);
}

void TExportacoesMunicipaisDBMGR::LoopPadrao(const std::string& prNome, const std::function<bool()>& prItem,
                                             bool prSemMovimentoComArquivo, const std::function<std::string()>& prCaminho) {
  const int wInicio = IniciaLacoItens(prNome);
  const int n = QtdItens();
  for (int i = 0; i < n; ++i) {
    if (FStatusProgresso && FStatusProgresso->getCancel()) break;
    const TDadosISS& d = (*FDadosISSExpAtual)[i];
    FEmpAtu = IntToStr(d.FCodEmp);
    FRefAtu = IntToStr(d.FReferencia);
    if (FDaoEmpresa && FDaoEmpresa->SearchKey("BDCODEMP;BDREFEXP", {Variant(d.FCodEmp), Variant(d.FReferencia)})) {
      FRecusaValor.clear();
      const size_t wAntes = FArquivosExp.size();
      const bool wAceito = prItem() && FRecusaValor.empty();
      LancaAvisos(prNome);
      if (!FRecusaValor.empty()) AddRecusa(FRecusaValor, prNome);
      if (!wAceito) {
        FArquivoExp->Clear();
      } else if (FArquivoExp->Count() == 0 && FArquivosExp.size() > wAntes) {
        // The item saved its own files.
      } else if (FArquivoExp->Count() == 0 && !prSemMovimentoComArquivo) {
        AddInformativo(GetMsgIncSemMovimento(), prNome);
      } else if (prCaminho) {
        GravaArquivoExp(prCaminho());
      } else {
        SalvaArquivoItem(prNome);
      }
      if (GetIntegracaoRHNotasIncompletas()) AddInformativo(GetMsgIntegracaoRHNotasIncompletas(), prNome);
    }
    FimItemLaco(wInicio, i);
  }
  SetFreeComponentes();
}

}  // namespace escrita
