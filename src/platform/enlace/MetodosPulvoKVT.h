#pragma once
// The remote methods of the document-capture service (the service that downloads, for the office,
// the NF-e and CT-e issued to or by its client companies) and how a client of them is obtained. The
// transport is JSON over HTTPS (MetodosPulvoKVTHTTPS.h) unless the host installs another one
// (SetFabrica); the service's address and credentials come from the workstation's settings
// (ESCRITA_PULVO_ENDERECO, ESCRITA_PULVO_USUARIO, ESCRITA_PULVO_SENHA), never from the program, and
// are never written to a log or a message.

#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/SysUtils.h"

namespace escrita {

class TComponent;

// The service cannot be reached (no answer, connection refused, time-out): the callers tell the
// user that the service is stopped. Every other failure of a request is a plain Exception.
class EPulvoSemConexao : public Exception {
public:
  using Exception::Exception;
};

// What the user is told when the service cannot be reached.
inline constexpr const char* cMsgServicoPulvoParado =
    "O serviço do Pulvo está parado, por este motivo, não é possível efetuar o processo. É necessário ativar o "
    "serviço no servidor. Se o problema continuar, entre em contato com o suporte técnico.";

class TMetodosPulvoKVTServiceClient {
public:
  virtual ~TMetodosPulvoKVTServiceClient() = default;
  // Whether the service knows the company.
  virtual bool EmpresaExisteNoPulvo(int prCodEmp) = 0;
  // Starts a process of the service for the company: 0 download of keys, 1 download of XML files.
  virtual void CriaProcesso(int prTipoProcesso, int prCodEmp) = 0;
  // The keys the service holds for the company: a JSON array, as the service gives it.
  virtual std::string RecebeChavesNFE(int prCodEmp) = 0;
  // Registers access keys: a JSON array of "company;key" strings.
  virtual void AdicionaChaveNFE(const std::string& prJsonChaves) = 0;
  // Registers the company with the service from the start date given (the service's meaning).
  virtual void AdicionaEmpresa(int prCodEmp, const std::string& prDataIni) = 0;
  // The keys the service holds for the company of that CNPJ and state registration, for model
  // "55" or "57": one text, the keys separated by "||". prTipo is the service's (0).
  virtual std::string RecebeChavesAcessoVisual(int prTipo, int prCodEmp, const std::string& prCNPJ,
                                               const std::string& prIE, const std::string& prModelo) = 0;
  // Hands keys for download: a JSON array of "company;CNPJ;registration;key" strings.
  virtual void AdicionaChaveNFEVisual(int prTipo, const std::string& prJsonChaves) = 0;
  // The rows of a code table of the service ("TSTATUS", "TTIPO_AGENDAMENTO", "TSISTEMA") as a JSON
  // array text; empty when the service answers nothing.
  virtual std::string GetConteudoTabela(const std::string& prTabela) = 0;
  // The requests made to the service, filtered (dates "yyyymmdd", empty: open; codes 0: any), as a
  // JSON array text; empty when the service answers nothing.
  virtual std::string GetProcessosPulvo(bool prErrosRecentes, int prCodEmp, const std::string& prDataIni,
                                        const std::string& prDataFim, int prSistema, int prTipoAgendamento,
                                        int prStatus) = 0;
  // Has the service fetch, from the company's outside ERP with its access key and password, the
  // documents of one reference month ("yyyymm") and of one process type (1 the SPED file, -1 the
  // documents), and writes them whole to prCaminho (one document a line; a file the service has
  // nothing for is written empty). Answers the service's error text, empty when the file was
  // written; nothing is left at prCaminho unless it was written whole.
  virtual std::string RealizaProcessoDownload(int prCodEmp, const std::string& prReferencia, int prTipoProcesso,
                                              const std::string& prCaminho, const std::string& prCodAcesso,
                                              const std::string& prSenha) = 0;
};

// The settings of the service. Usuario and Senha are handed to the transport only.
struct TConfPulvoKVT {
  std::string Endereco;
  std::string Usuario;
  std::string Senha;
  // The workstation's settings.
  static TConfPulvoKVT Le();
};

class TConfMetodosRemotosPulvoKVT {
public:
  using TFabrica = std::function<std::unique_ptr<TMetodosPulvoKVTServiceClient>(const TConfPulvoKVT&)>;
  // The transport of the service (an empty one removes it; until the host sets one, the HTTPS one).
  static void SetFabrica(TFabrica prFabrica);
  // A client of the service with its settings (prConexao receives them, owned by the caller).
  // Raises, naming only the missing setting, when no transport is installed or no address is set.
  static std::unique_ptr<TMetodosPulvoKVTServiceClient> CriaMetodosRemotosPulvoKVT(
      std::unique_ptr<TConfPulvoKVT>& prConexao, TComponent* prOwner, bool prCriaConexao);
};

// The framework's base of the service's importers: the registering of a company.
class TImportacaoPulvoKVT_Padrao {
public:
  virtual ~TImportacaoPulvoKVT_Padrao() = default;
  static void AddEmpresaPulvo(TMetodosPulvoKVTServiceClient& prCliente, int prCodEmp, const std::string& prDataIni);
};

}  // namespace escrita
