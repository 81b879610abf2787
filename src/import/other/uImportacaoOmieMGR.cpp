#include "import/other/uImportacaoOmieMGR.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "import/framework/uImportacaoPadraoYK.h"
#include "import/other/uCredenciaisOmie.h"
#include "import/other/uImportacaoDuplicatas.h"
#include "import/sped/uImportacaoSped.h"
#include "platform/enlace/MetodosPulvoKVT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoOmieMGR_ {

const char* const cSemDados = "Sem dados para importar";
const char* const cAgendamentoEnviado = "Processo de busca de notas enviado ao ^Pulvo KVT com sucesso!";
const char* const cErroAgendamento = "Erro ao enviar solicitação para o pulvo!";

// The month of a reference yyyymm as the user reads it (MM/AAAA).
std::string MesAno(int prReferencia) {
  return PadLeft(std::to_string(prReferencia % 100), 2, '0') + "/" + std::to_string(prReferencia / 100);
}

}  // namespace uImportacaoOmieMGR_

using namespace uImportacaoOmieMGR_;

TImportacaoOmieMGR::TImportacaoOmieMGR(TComponent* prOwner) : TImportacao_Empresa_DataIniFim_MGR(prOwner) {}

TImportacaoOmieMGR::~TImportacaoOmieMGR() {
  LiberaCliente();
  ApagaArquivos();
}

TImportacaoOmieMGR* TImportacaoOmieMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoOmieMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoOmieMGR::Inicializa() {
  const bool w = TImportacao_Empresa_DataIniFim_MGR::Inicializa();
  LiberaCliente();
  FCodAcesso.clear();
  FSenha.clear();
  return w;
}

void TImportacaoOmieMGR::LiberaCliente() {
  fMetodosPulvoKVT.reset();
  fConexao.reset();
}

bool TImportacaoOmieMGR::CarregaConfigOmie(int prCodEmp) {
  FCodAcesso.clear();
  FSenha.clear();
  if (prCodEmp <= 0) return false;
  const TCredenciaisOmie c = LeCredenciaisOmie(TConexaoBanco::Atual(), prCodEmp);
  FCodAcesso = c.CodAcesso;
  FSenha = c.Senha;
  return c.Ligado && !FCodAcesso.empty();
}

std::string TImportacaoOmieMGR::TipoArquivo(TTipoDocumentoXML prTipo) {
  switch (prTipo) {
    case tdNFe:
      return "NFe";
    case tdNFCe:
      return "NFCe";
    case tdCFe:
      return "CFe";
    case tdCTe:
      return "CTe";
    case tdSped:
      return "Sped";
    default:
      return {};
  }
}

int TImportacaoOmieMGR::CodigoAgendamento(TTipoDocumentoXML prTipo) {
  switch (prTipo) {
    case tdCFe:
      return 39;
    case tdSped:
      return 37;
    case tdNFSe:
      return 40;
    case tdDuplicatas:
      return 52;
    default:
      return -1;
  }
}

int TImportacaoOmieMGR::GetTipoProcesso() const { return FTipoImportacao == tdSped ? 1 : -1; }

std::string TImportacaoOmieMGR::GetArquivoImportacao(int, int prReferencia) const {
  const std::string wTipo = TipoArquivo(FTipoImportacao);
  if (wTipo.empty() || FDiretorio.empty()) return {};
  return (std::filesystem::path(FDiretorio) / (wTipo + std::to_string(prReferencia) + ".txt")).string();
}

std::string TImportacaoOmieMGR::CriaDiretorio() {
  std::error_code e;
  const std::filesystem::path wRaiz = std::filesystem::temp_directory_path(e) / "Omie";
  std::filesystem::create_directories(wRaiz, e);
  std::string wModelo = (wRaiz / "erp-XXXXXX").string();
  if (e || !::mkdtemp(wModelo.data()))
    throw Exception("Não foi possível criar a pasta temporária do download em " + wRaiz.string() + ": nada foi importado.");
  return wModelo;
}

void TImportacaoOmieMGR::Execute() {
  TImportacao_Empresa_DataIniFim_MGR::Execute();
  FMesesPedidos = FMesesBaixados = 0;
  FInterrompido = false;
  if (FProcesso == 0) {
    RealizaAgendamento(FTipoImportacao);
    return;
  }
  if (FProcesso == 1) {
    RealizaIntegracao(FTipoImportacao);
    return;
  }
  if (!FStatus) SetCriaBarra(Owner(), tspDoubleProgressCancel);
  // The run's folder and the client go whatever happens below.
  struct TFim {
    TImportacaoOmieMGR& M;
    ~TFim() {
      M.LiberaCliente();
      M.ApagaArquivos();
      M.SetFinalizaBarra();
    }
  } wFim{*this};
  if (FStatus) FStatus->setPrimaryStatusLabel("Realizando download dos arquivos pelo webservice Omie");
  if (FCodEmp <= 0 || !FImportacao || FCodAcesso.empty() || FSenha.empty()) return;
  FDiretorio = CriaDiretorio();
  int wAnoIni = 0, wMesIni = 0, wAnoFim = 0, wMesFim = 0, d = 0;
  DecodeDate(FDataIni, wAnoIni, wMesIni, d);
  DecodeDate(FDataFim, wAnoFim, wMesFim, d);
  const int wMeses = (wAnoFim * 12 + wMesFim) - (wAnoIni * 12 + wMesIni) + 1;
  if (FStatus) FStatus->setPrimaryMaxProgress(std::max(wMeses, 0));
  const std::string wTipo = TipoArquivo(FTipoImportacao);
  for (int i = 0; i < wMeses; ++i) {
    if (Cancelado() || PontoInterrupcao()) {
      FInterrompido = true;
      return;
    }
    const int wMes = wAnoIni * 12 + (wMesIni - 1) + i;
    const int wReferencia = (wMes / 12) * 100 + (wMes % 12) + 1;
    const std::string wCaminho = GetArquivoImportacao(FCodEmp, wReferencia);
    if (!wTipo.empty()) {
      ++FMesesPedidos;
      if (SalvaArquivoOmie(FCodEmp, wReferencia, wCaminho, false)) ++FMesesBaixados;
    }
    if (FStatus) FStatus->setPrimaryStatusProgress(i + 1);
  }
  LiberaCliente();
  if (Cancelado() || PontoInterrupcao()) {
    FInterrompido = true;
    return;
  }
  RealizaImportacao();
}

bool TImportacaoOmieMGR::SalvaArquivoOmie(int prCodEmp, int prReferencia, const std::string& prCaminho,
                                          bool prNovaConexao) {
  if (prNovaConexao) LiberaCliente();
  struct TFimConexao {
    TImportacaoOmieMGR& M;
    bool Nova;
    ~TFimConexao() {
      if (Nova) M.LiberaCliente();
    }
  } wFim{*this, prNovaConexao};
  const std::string wMes = TipoArquivo(FTipoImportacao) + " " + MesAno(prReferencia);
  try {
    if (!fMetodosPulvoKVT) fMetodosPulvoKVT = TConfMetodosRemotosPulvoKVT::CriaMetodosRemotosPulvoKVT(fConexao, this, true);
    const std::string wErro = fMetodosPulvoKVT->RealizaProcessoDownload(
        prCodEmp, std::to_string(prReferencia), GetTipoProcesso(), prCaminho, FCodAcesso, FSenha);
    if (wErro.empty()) return true;
    if (FInconsistencias) FInconsistencias->Add_Erro(wMes + " não baixado: " + wErro);
    DlgInfOk(wErro);
  } catch (const EPulvoSemConexao&) {
    // The next month connects again.
    LiberaCliente();
    if (FInconsistencias) FInconsistencias->Add_Erro(wMes + " não baixado: " + cMsgServicoPulvoParado);
    DlgInfOk(cMsgServicoPulvoParado);
  } catch (const Exception& e) {
    LiberaCliente();
    if (FInconsistencias) FInconsistencias->Add_Erro(wMes + " não baixado: " + e.what());
    DlgInfOk(e.what());
  }
  return false;
}

void TImportacaoOmieMGR::RealizaImportacao() {
  std::error_code e;
  if (FDiretorio.empty() || !std::filesystem::is_directory(FDiretorio, e) || !FImportacao) return;
  FImportacao->SetCriaNodos(true);
  FImportacao->SetStatus(FStatus);
  // The files the downloads wrote, in name order, listed before any is read.
  std::vector<std::string> wArquivos;
  for (const auto& a : std::filesystem::directory_iterator(FDiretorio, e))
    if (a.is_regular_file(e) && a.path().extension() == ".txt") wArquivos.push_back(a.path().string());
  std::sort(wArquivos.begin(), wArquivos.end());
  for (const std::string& a : wArquivos) {
    if (Cancelado() || PontoInterrupcao()) {
      FInterrompido = true;
      return;
    }
    TStringList wLinhas;
    wLinhas.LoadFromFile(a);
    SetArquivo(a);
    std::vector<std::string> w;
    w.reserve(static_cast<size_t>(wLinhas.Count()));
    for (int i = 0; i < wLinhas.Count(); ++i) w.push_back(wLinhas[i]);
    FImportacao->SetListaArquivos(w, a);
    FImportacao->IniciaProcesso();
    FImportacao->SetCriaNodos(false);
  }
  if (FImportacao->ExisteRegistroParaImportar())
    FImportacao->ChamaProcessoTreeView();
  else
    DlgInfOk(cSemDados);
}

bool TImportacaoOmieMGR::ApagaArquivos() {
  if (FDiretorio.empty()) return true;
  std::error_code e;
  std::filesystem::remove_all(FDiretorio, e);
  if (e) {
    if (FInconsistencias)
      FInconsistencias->Add_Informativo("Falha ao deletar: " + FDiretorio + ". Erro: " + e.message(), "", false);
    return false;
  }
  FDiretorio.clear();
  return true;
}

void TImportacaoOmieMGR::RealizaAgendamento(TTipoDocumentoXML prTipo) {
  const int wCodigo = CodigoAgendamento(prTipo);
  if (wCodigo < 0) return;
  try {
    std::unique_ptr<TConfPulvoKVT> wConexao;
    std::unique_ptr<TMetodosPulvoKVTServiceClient> c =
        TConfMetodosRemotosPulvoKVT::CriaMetodosRemotosPulvoKVT(wConexao, this, true);
    TImportacaoPulvoKVT_Padrao::AddEmpresaPulvo(*c, FCodEmp, "");
    c->CriaProcesso(wCodigo, FCodEmp);
    DlgInfOk(cAgendamentoEnviado);
  } catch (const EPulvoSemConexao&) {
    if (FInconsistencias) FInconsistencias->Add_Erro(cMsgServicoPulvoParado);
    DlgInfOk(cMsgServicoPulvoParado);
  } catch (const Exception& e) {
    if (FInconsistencias) FInconsistencias->Add_Erro(std::string(cErroAgendamento) + " " + e.what());
    DlgWarOk(std::string(cErroAgendamento) + " " + e.what());
  }
}

void TImportacaoOmieMGR::RealizaIntegracao(TTipoDocumentoXML prTipo) {
  if (prTipo == tdNFSe) RealizaIntegracao(tdParticipanteNota);
  std::unique_ptr<TImportacaoPadraoYK> f;
  if (prTipo == tdSped)
    f = std::make_unique<TImportacaoSped>(nullptr, prTipo, true, false, false, TImportacaoPadraoYK::tpOmie);
  else if (prTipo == tdDuplicatas)
    f.reset(TImportacaoDuplicatas::CreateImportacao(nullptr, prTipo, true, false, false, TImportacaoPadraoYK::tpOmie));
  else
    f = std::make_unique<TImportacaoPadraoYK>(nullptr, prTipo, true, false, false, TImportacaoPadraoYK::tpOmie);
  f->FCodEmp = FCodEmp;
  f->FTipoParceiro = TipOmie;
  if (auto* d = dynamic_cast<TImportacaoDuplicatas*>(f.get())) d->SetDataIni(FDataIni);
  try {
    f->IniciaProcesso();
  } catch (const EInformativo& e) {
    // A setting the unattended run needs (the company's plan of actions): told, nothing imported.
    if (FInconsistencias) FInconsistencias->Add_Erro(e.what());
    DlgWarOk(e.what());
  }
}

}  // namespace escrita
