#include "platform/enlace/MetodosPulvoKVTHTTPS.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/kvt/ClienteHTTPS.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace MetodosPulvoKVTHTTPS_ {

using json = nlohmann::json;

long TempoAmbiente(const char* prNome, long prPadrao) {
  const char* v = std::getenv(prNome);
  if (!v || !*v) return prPadrao;
  char* wFim = nullptr;
  const long w = std::strtol(v, &wFim, 10);
  return (wFim && *wFim == '\0' && w > 0) ? w : prPadrao;
}

// The service's own text of a refusal, short and on one line.
std::string TextoErro(const std::string& prCorpo) {
  const json j = json::parse(prCorpo, nullptr, false);
  if (!j.is_object() || !j.contains("erro") || !j["erro"].is_string()) return {};
  std::string w = j["erro"].get<std::string>();
  for (char& c : w)
    if (c == '\r' || c == '\n') c = ' ';
  if (w.size() > 200) w = w.substr(0, 200);
  return Trim(w);
}

// An answer that is an array, as text; empty when the service answered nothing (null, "").
std::string TextoArray(const std::string& prResultado) {
  const json j = json::parse(prResultado, nullptr, false);
  if (j.is_array()) return j.dump();
  if (j.is_null() || (j.is_string() && Trim(j.get<std::string>()).empty())) return {};
  // Some services send the array as a text.
  if (j.is_string()) {
    const json a = json::parse(j.get<std::string>(), nullptr, false);
    if (a.is_array()) return a.dump();
  }
  throw Exception("Resposta inválida do serviço de captura de documentos: era esperada uma lista.");
}

std::string Texto(const std::string& prResultado) {
  const json j = json::parse(prResultado, nullptr, false);
  if (j.is_string()) return j.get<std::string>();
  if (j.is_null()) return {};
  throw Exception("Resposta inválida do serviço de captura de documentos: era esperado um texto.");
}

json ArrayChaves(const std::string& prJson) {
  json j = json::parse(prJson, nullptr, false);
  if (!j.is_array()) throw Exception("Lista de chaves inválida para o serviço de captura de documentos.");
  return j;
}

// A text of the service on one line, without the secrets it was handed (a service that echoes
// them back shows none of them).
std::string UmaLinhaSemSegredos(std::string prTexto, const std::vector<const std::string*>& prSegredos) {
  for (char& c : prTexto)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  for (const std::string* s : prSegredos)
    if (s && !s->empty())
      for (size_t p = prTexto.find(*s); p != std::string::npos; p = prTexto.find(*s, p + 3)) prTexto.replace(p, s->size(), "***");
  if (prTexto.size() > 300) prTexto = prTexto.substr(0, 300);
  return Trim(prTexto);
}

}  // namespace MetodosPulvoKVTHTTPS_

using namespace MetodosPulvoKVTHTTPS_;

TMetodosPulvoKVTHTTPS::TMetodosPulvoKVTHTTPS(const TConfPulvoKVT& prConf)
    : FConf(prConf), FHTTPS(std::make_unique<TClienteHTTPS>()) {
  SetTempos(TempoAmbiente("ESCRITA_PULVO_TEMPO_CONEXAO", 10000), TempoAmbiente("ESCRITA_PULVO_TEMPO_TOTAL", 60000));
  FConf.Endereco = Trim(FConf.Endereco);
  while (!FConf.Endereco.empty() && FConf.Endereco.back() == '/') FConf.Endereco.pop_back();
}

TMetodosPulvoKVTHTTPS::~TMetodosPulvoKVTHTTPS() = default;

std::unique_ptr<TMetodosPulvoKVTServiceClient> TMetodosPulvoKVTHTTPS::Cria(const TConfPulvoKVT& prConf) {
  return std::make_unique<TMetodosPulvoKVTHTTPS>(prConf);
}

void TMetodosPulvoKVTHTTPS::SetTempos(long prConexao, long prTotal) {
  FHTTPS->FTempoConexao = prConexao;
  FHTTPS->FTempoTotal = prTotal;
}

std::string TMetodosPulvoKVTHTTPS::Chama(const std::string& prOperacao, const std::string& prArgumentos) {
  if (!TClienteHTTPS::EnderecoSeguro(FConf.Endereco))
    throw Exception("Endereço do serviço de captura de documentos recusado: o serviço só é chamado por HTTPS.");
  const TRespostaHTTPS r = FHTTPS->Post(FConf.Endereco + "/" + prOperacao, prArgumentos, "application/json",
                                        &FConf.Usuario, &FConf.Senha);
  switch (r.Resultado) {
    case TRespostaHTTPS::rhOk:
      break;
    case TRespostaHTTPS::rhErroConexao:
      throw EPulvoSemConexao("Não foi possível conectar ao serviço de captura de documentos (" + prOperacao + ").");
    case TRespostaHTTPS::rhErroTLS:
      throw Exception("Conexão segura com o serviço de captura de documentos recusada: certificado não verificado.");
    case TRespostaHTTPS::rhRecusada:
      throw Exception("Endereço do serviço de captura de documentos recusado: o serviço só é chamado por HTTPS.");
    default:
      throw Exception("Falha na chamada ao serviço de captura de documentos (" + prOperacao + ").");
  }
  if (r.Status == 401 || r.Status == 403)
    throw Exception("O serviço de captura de documentos recusou as credenciais da estação (código " +
                    std::to_string(r.Status) + ").");
  if (r.Status < 200 || r.Status >= 300) {
    const std::string wErro = TextoErro(r.Corpo);
    throw Exception("O serviço de captura de documentos recusou o pedido " + prOperacao + " (código " +
                    std::to_string(r.Status) + (wErro.empty() ? std::string(")") : "): " + wErro) + ".");
  }
  if (Trim(r.Corpo).empty()) return "null";
  const json j = json::parse(r.Corpo, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw Exception("Resposta inválida do serviço de captura de documentos (" + prOperacao + ").");
  return j.contains("resultado") ? j["resultado"].dump() : std::string("null");
}

bool TMetodosPulvoKVTHTTPS::EmpresaExisteNoPulvo(int prCodEmp) {
  const json j = json::parse(Chama("EmpresaExisteNoPulvo", json{{"empresa", prCodEmp}}.dump()), nullptr, false);
  return j.is_boolean() && j.get<bool>();
}

void TMetodosPulvoKVTHTTPS::CriaProcesso(int prTipoProcesso, int prCodEmp) {
  Chama("CriaProcesso", json{{"processo", prTipoProcesso}, {"empresa", prCodEmp}}.dump());
}

std::string TMetodosPulvoKVTHTTPS::RecebeChavesNFE(int prCodEmp) {
  return TextoArray(Chama("RecebeChavesNFE", json{{"empresa", prCodEmp}}.dump()));
}

void TMetodosPulvoKVTHTTPS::AdicionaChaveNFE(const std::string& prJsonChaves) {
  Chama("AdicionaChaveNFE", json{{"chaves", ArrayChaves(prJsonChaves)}}.dump());
}

void TMetodosPulvoKVTHTTPS::AdicionaEmpresa(int prCodEmp, const std::string& prDataIni) {
  Chama("AdicionaEmpresa", json{{"empresa", prCodEmp}, {"dataInicial", prDataIni}}.dump());
}

std::string TMetodosPulvoKVTHTTPS::RecebeChavesAcessoVisual(int prTipo, int prCodEmp, const std::string& prCNPJ,
                                                            const std::string& prIE, const std::string& prModelo) {
  return Texto(Chama("RecebeChavesAcessoVisual", json{{"tipo", prTipo},
                                                      {"empresa", prCodEmp},
                                                      {"cnpj", prCNPJ},
                                                      {"inscricaoEstadual", prIE},
                                                      {"modelo", prModelo}}
                                                     .dump()));
}

void TMetodosPulvoKVTHTTPS::AdicionaChaveNFEVisual(int prTipo, const std::string& prJsonChaves) {
  Chama("AdicionaChaveNFEVisual", json{{"tipo", prTipo}, {"chaves", ArrayChaves(prJsonChaves)}}.dump());
}

std::string TMetodosPulvoKVTHTTPS::GetConteudoTabela(const std::string& prTabela) {
  return TextoArray(Chama("GetConteudoTabela", json{{"tabela", prTabela}}.dump()));
}

std::string TMetodosPulvoKVTHTTPS::GetProcessosPulvo(bool prErrosRecentes, int prCodEmp, const std::string& prDataIni,
                                                     const std::string& prDataFim, int prSistema,
                                                     int prTipoAgendamento, int prStatus) {
  return TextoArray(Chama("GetProcessosPulvo", json{{"errosRecentes", prErrosRecentes},
                                                    {"empresa", prCodEmp},
                                                    {"dataInicial", prDataIni},
                                                    {"dataFinal", prDataFim},
                                                    {"sistema", prSistema},
                                                    {"tipoAgendamento", prTipoAgendamento},
                                                    {"status", prStatus}}
                                                   .dump()));
}

std::string TMetodosPulvoKVTHTTPS::RealizaProcessoDownload(int prCodEmp, const std::string& prReferencia,
                                                           int prTipoProcesso, const std::string& prCaminho,
                                                           const std::string& prCodAcesso, const std::string& prSenha) {
  const json j = json::parse(Chama("RealizaProcessoDownload", json{{"empresa", prCodEmp},
                                                                   {"competencia", prReferencia},
                                                                   {"tipoProcesso", prTipoProcesso},
                                                                   {"codigoAcesso", prCodAcesso},
                                                                   {"senha", prSenha}}
                                                                  .dump()),
                             nullptr, false);
  if (!j.is_object()) throw Exception("Resposta inválida do serviço de captura de documentos (RealizaProcessoDownload).");
  if (j.contains("erro") && j["erro"].is_string()) {
    const std::string wErro = UmaLinhaSemSegredos(j["erro"].get<std::string>(), {&prCodAcesso, &prSenha});
    if (!wErro.empty()) return wErro;
  }
  if (!j.contains("conteudo") || !j["conteudo"].is_string())
    throw Exception("Resposta inválida do serviço de captura de documentos (RealizaProcessoDownload).");
  // Written beside its place and moved there whole.
  const std::string wParcial = prCaminho + ".parcial";
  {
    std::ofstream o(wParcial, std::ios::binary | std::ios::trunc);
    o << j["conteudo"].get<std::string>();
    o.close();
    if (!o) {
      std::error_code e;
      std::filesystem::remove(wParcial, e);
      throw Exception("Não foi possível gravar o arquivo baixado " + prCaminho + ".");
    }
  }
  std::error_code e;
  std::filesystem::rename(wParcial, prCaminho, e);
  if (e) {
    std::filesystem::remove(wParcial, e);
    throw Exception("Não foi possível gravar o arquivo baixado " + prCaminho + ".");
  }
  return {};
}

}  // namespace escrita
