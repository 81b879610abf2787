#include "import/cte/uHTTPPortaisNFe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uHTTPPortaisNFe_ {

std::string Configuracao(const char* prNome) {
  const char* v = std::getenv(prNome);
  return v ? Trim(std::string(v)) : std::string();
}

// The page asks for a captcha.
bool PedeCaptcha(const std::string& prPagina) {
  const std::string p = LowerCase(prPagina);
  return p.find("captcha") != std::string::npos;
}

}  // namespace uHTTPPortaisNFe_

using namespace uHTTPPortaisNFe_;

void THTTPPortalChave::SetProxy(const std::string& prHost, int prPorta) {
  std::string h = prHost;
  h.erase(std::remove_if(h.begin(), h.end(), [](unsigned char c) { return std::isspace(c); }), h.end());
  FCliente.FProxyHost = h;
  FCliente.FProxyPorta = prPorta;
}

void THTTPPortalChave::SetTempos(long prConexaoMs, long prTotalMs) {
  FCliente.FTempoConexao = prConexaoMs;
  FCliente.FTempoTotal = prTotalMs;
}

void THTTPPortalChave::Falha(const std::string& prMensagem) {
  FMensagemErroBusca = prMensagem;
  Log(prMensagem);
  throw Exception(prMensagem);
}

void THTTPPortalChave::Execute() {
  FDocumento.clear();
  FMensagemErroBusca.clear();
  FErroConexao = FCaptcha = FNavegaAlternativo = false;
  const std::string wChave = SoNumeros(FChaveAcesso);
  if (wChave.size() != 44) Falha("Chave de acesso inválida: '" + Trim(FChaveAcesso) + "'.");
  const bool wTemCertificado = FCertificadoCliente && !FCertificadoCliente->Vazio();
  if (ExigeCertificado() && !wTemCertificado) Falha(cMsgCertificadoEmpresa);
  const std::string wBase = GetEndereco();
  if (wBase.empty()) Falha(std::string("Endereço do portal não configurado (") + GetNomeConfiguracao() + ").");
  const std::string wURL = wBase + (wBase.find('?') == std::string::npos ? "?" : "&") + "chave=" + wChave;
  FCliente.SetCertificado(wTemCertificado ? &FCertificadoCliente->PKCS12 : nullptr,
                          wTemCertificado ? &FCertificadoCliente->Senha : nullptr);
  if (FOnProgresso) FOnProgresso("Consultando chave " + wChave);
  const TRespostaHTTPS r = FCliente.Get(wURL);
  FCliente.SetCertificado(nullptr, nullptr);
  if (r.Resultado == TRespostaHTTPS::rhErroConexao) {
    FErroConexao = true;
    Falha(r.Mensagem);
  }
  if (r.Resultado != TRespostaHTTPS::rhOk) Falha(r.Mensagem);
  if (r.Status == 403 || r.Status == 495 || r.Status == 496)
    Falha(wTemCertificado ? cMsgCertificadoSemPermissao : cMsgCertificadoInstalado);
  if (!r.Ok()) Falha(r.Mensagem);
  std::string wPagina = FOnTrataHTMLDocument ? FOnTrataHTMLDocument(r.Corpo) : r.Corpo;
  if (PedeCaptcha(wPagina)) {
    FCaptcha = true;
    Falha("Chave '" + wChave + "' não importada. Site indisponível. Use a opção de preencher captcha manualmente.");
  }
  FDocumento = std::move(wPagina);
}

TResultadoBuscaWeb THTTPPortalChave::Busca(const std::string& prChave, std::chrono::milliseconds prLimite) {
  TResultadoBuscaWeb r;
  const long wLimite = static_cast<long>(prLimite.count());
  SetTempos(std::min<long>(10000, wLimite), wLimite);
  setChaveAcesso(prChave);
  try {
    Execute();
  } catch (const Exception&) {
    r.Situacao = FErroConexao ? TResultadoBuscaWeb::rbErroConexao
                              : FCaptcha ? TResultadoBuscaWeb::rbCaptcha : TResultadoBuscaWeb::rbFalha;
    r.Mensagem = FMensagemErroBusca;
    return r;
  }
  if (!FLeitorPagina) {
    r.Mensagem = "Leitura da página do portal não disponível.";
    return r;
  }
  r.Pagina = FLeitorPagina(FDocumento);
  r.Situacao = r.Pagina.Situacao == TPaginaNFe::spLida ? TResultadoBuscaWeb::rbLida : TResultadoBuscaWeb::rbFalha;
  return r;
}

std::string THTTP_SEFAZCE_NFe::GetEndereco() const { return Configuracao(GetNomeConfiguracao()); }

std::string THTTP_RN_NFeCTe_KVT::GetEndereco() const { return Configuracao(GetNomeConfiguracao()); }

std::string ParametroURL(const std::string& prURL, const std::string& prNome) {
  if (prNome.empty()) return {};
  const std::string wChave = prNome + "=";
  const size_t i = prURL.find(wChave);
  if (i == std::string::npos) return {};
  const size_t wIni = i + wChave.size();
  const size_t f = prURL.find('&', wIni);
  return prURL.substr(wIni, f == std::string::npos ? std::string::npos : f - wIni);
}

// ---- S@t SC -------------------------------------------------------------------------------------------

TDadosConsultaNFeSAT DadosConsultaSATDasConfiguracoes() {
  TDadosConsultaNFeSAT d;
  d.FLogin = Configuracao("ESCRITA_SAT_SC_USUARIO");
  d.FSenha = Configuracao("ESCRITA_SAT_SC_SENHA");
  return d;
}

std::vector<TDocumentoSAT> TConsultaChavesSAT_SC::GetListaChavesSAT_SC(TTipoDFeWeb prTipoDFe,
                                                                      const TDadosConsultaNFeSAT& prDados,
                                                                      bool prShowMessage, std::string& prFeedBack,
                                                                      TfrStatusProcesso* prBarraProgressao,
                                                                      const std::string& prCNPJEmpresa) {
  std::vector<TDocumentoSAT> wLista;
  if (prTipoDFe != TTipoDFeWeb::ttdNFe && prTipoDFe != TTipoDFeWeb::ttdCTe)
    throw Exception("Tipo de DF-e não implementada");
  if (!FControladora) {
    prFeedBack = "Consulta ao S@t não disponível neste terminal.";
    if (prShowMessage) MessageDlgKVT(prFeedBack, mtInformation, TMsgDlgButtons{mbOK}, 0);
    return wLista;
  }
  if (prBarraProgressao) prBarraProgressao->setPrimaryStatusLabel("Criando controladora para acesso ao site do S@t");
  // A folder of its own per query, even for two queries started in the same second.
  const std::filesystem::path wRaiz = std::filesystem::path(TAmbiente::GetPastaDados()) / "TEMP" / "AuditorDF-e";
  std::filesystem::create_directories(wRaiz);
  const std::string wCarimbo = FormatDateTime("yyyymmdd_hhnnss", Now());
  for (int i = 0;; ++i) {
    const std::string wNome = i == 0 ? wCarimbo : wCarimbo + "_" + std::to_string(i);
    std::error_code e;
    if (std::filesystem::create_directory(wRaiz / wNome, e)) {
      FPastaArq = wNome;
      break;
    }
    if (e) throw Exception("Não foi possível criar a pasta dos arquivos do S@t: " + e.message());
  }
  FControladora->SetOnGuardaArqTemp([this](const std::string& a) { GuardaArqTemp(a); });
  FControladora->SetValidarCaptchaTimer(true);
  FControladora->FCNPJ_Empresa = prCNPJEmpresa;
  std::string wMensagem;
  const bool wOk = prTipoDFe == TTipoDFeWeb::ttdNFe
                       ? FControladora->GetListaDadosNFe(prDados, wLista, prBarraProgressao, wMensagem)
                       : FControladora->GetListaDadosCTe(prDados, wLista, prBarraProgressao, wMensagem);
  FControladora->SetOnGuardaArqTemp(nullptr);
  prFeedBack = wMensagem;
  if (prShowMessage && !wOk) MessageDlgKVT(wMensagem, mtInformation, TMsgDlgButtons{mbOK}, 0);
  return wLista;
}

bool TConsultaChavesSAT_SC::GuardaArqTemp(const std::string& prArq) {
  namespace fs = std::filesystem;
  if (FPastaArq.empty() || !fs::is_regular_file(prArq)) return false;
  const fs::path wNome = fs::path(prArq).filename();
  if (wNome.empty() || wNome == "." || wNome == "..") return false;
  const fs::path wDestino = fs::path(TAmbiente::GetPastaDados()) / "TEMP" / "AuditorDF-e" / FPastaArq / wNome;
  // Exclusive creation: an existing file of the name is never replaced.
  const int fd = ::open(wDestino.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::ifstream wOrigem(prArq, std::ios::binary);
  char wBuf[65536];
  bool wOk = true;
  while (wOrigem && wOk) {
    wOrigem.read(wBuf, sizeof wBuf);
    const std::streamsize n = wOrigem.gcount();
    for (std::streamsize f = 0; f < n && wOk;) {
      const ssize_t w = ::write(fd, wBuf + f, static_cast<size_t>(n - f));
      if (w <= 0) wOk = false;
      else f += w;
    }
  }
  ::close(fd);
  if (!wOk) fs::remove(wDestino);
  return wOk;
}

}  // namespace escrita
