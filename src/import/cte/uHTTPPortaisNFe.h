#pragma once
// Clients of the state portals' complete-query pages of NF-e and CT-e by access key, and the seam
// of the S@t SC query. Every page comes over HTTPS only with the server verified and bounded
// times (TClienteHTTPS); the company certificate is the run's, in memory. The address of each
// portal is a setting (ESCRITA_PORTAL_NFE_CE, ESCRITA_PORTAL_NFE_RN, ESCRITA_PORTAL_CTE_RN), never
// built in. No captcha is read here: a page that asks for one is reported and its key skipped.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "import/cte/uImportacaoMovEntSaiWebMGR.h"
#include "platform/kvt/ClienteHTTPS.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TfrStatusProcesso;

// The texts the callers compare the clients' messages with.
inline constexpr const char* cMsgCertificadoInstalado =
    "Para realizar a consulta pela Chave de Acesso é necessário ter um certificado digital instalado!";
inline constexpr const char* cMsgCertificadoEmpresa =
    "Para realizar a importação de NF-e via chave é necessário informar o certificado digital da empresa";
inline constexpr const char* cMsgCertificadoSemPermissao =
    "Certificado digital não possui permissão para acessar a consulta completa";

// What both portal clients share: the key, the certificate, the fetch and the page.
class THTTPPortalChave : public TComponent, public TFonteBuscaWeb {
  KVT_CLASS(THTTPPortalChave, TComponent)

public:
  explicit THTTPPortalChave(TComponent* prOwner) : TComponent(prOwner) {}

  bool FLinkDireto = false;
  // Kept for the callers; reading a captcha is not available, so it changes nothing.
  bool FResolveCaptcha = false;
  const TCertificadoEmpresa* FCertificadoCliente = nullptr;
  std::string FChaveAcesso;
  // The portal sent the query another way and there is no document.
  bool FNavegaAlternativo = false;
  std::string FMensagemErroBusca;
  bool FErroConexao = false;
  bool FCaptcha = false;
  std::function<void()> FOnBeforeCaptcha, FOnAfterCaptcha;
  std::function<void(const std::string&)> FOnProgresso, FOnLog;
  // Lets the caller clean the page before it is kept.
  std::function<std::string(const std::string&)> FOnTrataHTMLDocument;
  // Reads the kept page into fields (the importer's page reader).
  std::function<TPaginaNFe(const std::string&)> FLeitorPagina;

  void SetProxy(const std::string& prHost, int prPorta);
  void setChaveAcesso(const std::string& prChave) { FChaveAcesso = prChave; }
  void SetTempos(long prConexaoMs, long prTotalMs);
  // Fetches the page of FChaveAcesso; raises with FMensagemErroBusca on failure.
  virtual void Execute();
  const std::string& getDocument() const { return FDocumento; }

  TResultadoBuscaWeb Busca(const std::string& prChave, std::chrono::milliseconds prLimite) override;
  void Certificado(const TCertificadoEmpresa* prCertificado) override { FCertificadoCliente = prCertificado; }

protected:
  // The portal's address (from its setting; empty when not set) and its setting's name.
  virtual std::string GetEndereco() const = 0;
  virtual const char* GetNomeConfiguracao() const = 0;
  virtual bool ExigeCertificado() const { return true; }
  [[noreturn]] void Falha(const std::string& prMensagem);
  void Log(const std::string& prTexto) const {
    if (FOnLog) FOnLog(prTexto);
  }

  TClienteHTTPS FCliente;
  std::string FDocumento;
};

// The NF-e complete query with the company certificate of a state portal.
class THTTP_SEFAZCE_NFe : public THTTPPortalChave {
  KVT_CLASS(THTTP_SEFAZCE_NFe, THTTPPortalChave)

public:
  explicit THTTP_SEFAZCE_NFe(TComponent* prOwner) : THTTPPortalChave(prOwner) {}

protected:
  std::string GetEndereco() const override;
  const char* GetNomeConfiguracao() const override { return "ESCRITA_PORTAL_NFE_CE"; }
};

enum TSiteConsulta { scNFe, scCTe };

// The NF-e and CT-e query site of a state portal (image captcha; the certificate when it has one).
class THTTP_RN_NFeCTe_KVT : public THTTPPortalChave {
  KVT_CLASS(THTTP_RN_NFeCTe_KVT, THTTPPortalChave)

public:
  THTTP_RN_NFeCTe_KVT(TComponent* prOwner, TSiteConsulta prSite) : THTTPPortalChave(prOwner), FSite(prSite) {}
  TSiteConsulta GetSite() const { return FSite; }

protected:
  std::string GetEndereco() const override;
  const char* GetNomeConfiguracao() const override {
    return FSite == scCTe ? "ESCRITA_PORTAL_CTE_RN" : "ESCRITA_PORTAL_NFE_RN";
  }
  bool ExigeCertificado() const override { return false; }

private:
  TSiteConsulta FSite;
};

// The value of parameter prNome of a page address: the text after the first "prNome=" up to the
// next "&" or the end; empty when the address has none.
std::string ParametroURL(const std::string& prURL, const std::string& prNome);

// ---- S@t SC -------------------------------------------------------------------------------------------

// A query of the S@t SC system. Login and password come from the settings ESCRITA_SAT_SC_USUARIO
// and ESCRITA_SAT_SC_SENHA (DadosConsultaSATDasConfiguracoes); they are never logged.
struct TDadosConsultaNFeSAT {
  std::string FLogin;
  std::string FSenha;
  int FTipoOperacao = 0;
  int FSituacaoNota = 0;
  TDateTime FDataEmissaoInicial;
  TDateTime FDataEmissaoFinal;
  int FTipoEmitente = 0;
  std::string FIdentificacao;
  bool FViewChromium = false;
};
TDadosConsultaNFeSAT DadosConsultaSATDasConfiguracoes();

// One document the S@t query found.
struct TDocumentoSAT {
  std::string Chave;
  std::string Descricao;
};

// The browser controller of the S@t system (the host's; a stand-in in tests).
class TControlaChromium_SAT_SC {
public:
  virtual ~TControlaChromium_SAT_SC() = default;
  std::string FCNPJ_Empresa;
  std::function<void(const std::string&)> FOnGuardaArqTemp;
  std::function<void(const std::string&)> FOnLog;
  bool FValidarCaptchaTimer = false;
  void SetOnGuardaArqTemp(std::function<void(const std::string&)> prCallback) { FOnGuardaArqTemp = std::move(prCallback); }
  void SetValidarCaptchaTimer(bool prValidar) { FValidarCaptchaTimer = prValidar; }
  virtual bool GetListaDadosNFe(const TDadosConsultaNFeSAT& prDados, std::vector<TDocumentoSAT>& prLista,
                                TfrStatusProcesso* prStatus, std::string& prMensagem) = 0;
  virtual bool GetListaDadosCTe(const TDadosConsultaNFeSAT& prDados, std::vector<TDocumentoSAT>& prLista,
                                TfrStatusProcesso* prStatus, std::string& prMensagem) = 0;
};

// The S@t key list of a company: creates nothing of its own; the controller is the host's (or a
// stand-in). Downloads are copied, under their base name, into a folder of their own per query
// under <data folder>/TEMP/AuditorDF-e; a file already there is never replaced.
class TConsultaChavesSAT_SC {
public:
  explicit TConsultaChavesSAT_SC(TControlaChromium_SAT_SC* prControladora) : FControladora(prControladora) {}
  // The documents found; prFeedBack the controller's message. "Tipo de DF-e não implementada" for
  // another type. With prShowMessage a failed query shows its message.
  std::vector<TDocumentoSAT> GetListaChavesSAT_SC(TTipoDFeWeb prTipoDFe, const TDadosConsultaNFeSAT& prDados,
                                                  bool prShowMessage, std::string& prFeedBack,
                                                  TfrStatusProcesso* prBarraProgressao, const std::string& prCNPJEmpresa);
  // Copies a downloaded file into the query's folder (false when it was not copied).
  bool GuardaArqTemp(const std::string& prArq);
  const std::string& GetPastaArq() const { return FPastaArq; }

private:
  TControlaChromium_SAT_SC* FControladora;
  std::string FPastaArq;
};

}  // namespace escrita
