#pragma once
// The document-capture service over HTTPS: every operation is one POST of a JSON object of its
// named arguments to <address>/<operation>, answered by {"resultado": ...} (or {"erro": "..."}
// with a status outside 2xx). The server's certificate is verified, times are bounded, the
// credentials of the settings go as basic authentication and appear in no message. A request is
// sent once: nothing is repeated, not even after a time-out, since the service may already have
// queued the work it asks for.

#include <memory>
#include <string>

#include "platform/enlace/MetodosPulvoKVT.h"

namespace escrita {

class TClienteHTTPS;

class TMetodosPulvoKVTHTTPS : public TMetodosPulvoKVTServiceClient {
public:
  explicit TMetodosPulvoKVTHTTPS(const TConfPulvoKVT& prConf);
  ~TMetodosPulvoKVTHTTPS() override;
  TMetodosPulvoKVTHTTPS(const TMetodosPulvoKVTHTTPS&) = delete;
  TMetodosPulvoKVTHTTPS& operator=(const TMetodosPulvoKVTHTTPS&) = delete;

  // The factory of TConfMetodosRemotosPulvoKVT::SetFabrica.
  static std::unique_ptr<TMetodosPulvoKVTServiceClient> Cria(const TConfPulvoKVT& prConf);

  bool EmpresaExisteNoPulvo(int prCodEmp) override;
  void CriaProcesso(int prTipoProcesso, int prCodEmp) override;
  std::string RecebeChavesNFE(int prCodEmp) override;
  void AdicionaChaveNFE(const std::string& prJsonChaves) override;
  void AdicionaEmpresa(int prCodEmp, const std::string& prDataIni) override;
  std::string RecebeChavesAcessoVisual(int prTipo, int prCodEmp, const std::string& prCNPJ, const std::string& prIE,
                                       const std::string& prModelo) override;
  void AdicionaChaveNFEVisual(int prTipo, const std::string& prJsonChaves) override;
  std::string GetConteudoTabela(const std::string& prTabela) override;
  std::string GetProcessosPulvo(bool prErrosRecentes, int prCodEmp, const std::string& prDataIni,
                                const std::string& prDataFim, int prSistema, int prTipoAgendamento,
                                int prStatus) override;
  // The answer is {"erro": text} or {"conteudo": text}; the access key and password go in the
  // request's body only.
  std::string RealizaProcessoDownload(int prCodEmp, const std::string& prReferencia, int prTipoProcesso,
                                      const std::string& prCaminho, const std::string& prCodAcesso,
                                      const std::string& prSenha) override;

  // Milliseconds to connect and for the whole exchange (settings ESCRITA_PULVO_TEMPO_CONEXAO and
  // ESCRITA_PULVO_TEMPO_TOTAL when set; 10 and 60 seconds otherwise).
  void SetTempos(long prConexao, long prTotal);

private:
  // The answer's "resultado" as JSON text ("null" when absent).
  std::string Chama(const std::string& prOperacao, const std::string& prArgumentos);
  TConfPulvoKVT FConf;
  std::unique_ptr<TClienteHTTPS> FHTTPS;
};

}  // namespace escrita
