#include "platform/kvt/dao/FalhaBanco.h"

#include <atomic>
#include <cerrno>
#include <vector>

#include "platform/kvt/dao/FbInterno.h"

using namespace Firebird;

namespace escrita {

namespace falhabanco {

// What the status vector of a failed attach or create says: the error codes and the system's errno.
struct TResumo {
  std::vector<ISC_STATUS> Codigos;
  int Errno = 0;
  bool Tem(ISC_STATUS prCodigo) const {
    for (ISC_STATUS c : Codigos)
      if (c == prCodigo) return true;
    return false;
  }
};

TResumo Resume(const IStatus* prStatus) {
  TResumo w;
  const intptr_t* v = const_cast<IStatus*>(prStatus)->getErrors();
  while (v && *v != isc_arg_end) {
    ISC_STATUS wTipo = v[0];
    if (wTipo == isc_arg_cstring) {
      v += 3;
      continue;
    }
    if (wTipo == isc_arg_gds) w.Codigos.push_back(v[1]);
    if (wTipo == isc_arg_unix && w.Errno == 0) w.Errno = static_cast<int>(v[1]);
    v += 2;
  }
  return w;
}

TFalhaBanco Classifica(const TResumo& prR) {
  static const ISC_STATUS cRede[] = {isc_network_error, isc_net_connect_err, isc_net_read_err, isc_conn_lost,
                                     isc_net_connect_listen_err, isc_net_write_err, isc_net_event_connect_err,
                                     isc_net_lookup_err};
  for (ISC_STATUS c : cRede)
    if (prR.Tem(c)) return fbServidorInacessivel;
  if (prR.Tem(isc_login) || prR.Tem(isc_login_error)) return fbLoginRecusado;
  if (prR.Tem(isc_already_opened)) return fbEmUso;
  if (prR.Tem(isc_bad_db_format) || prR.Tem(isc_wrong_ods)) return fbNaoEBanco;
  switch (prR.Errno) {
    case ENOENT:
    case ENOTDIR:
      return fbArquivoInexistente;
    case EACCES:
    case EPERM:
    case EROFS:
      return fbSemPermissao;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return fbDiscoCheio;
    case EEXIST:
      return fbJaExiste;
    case EISDIR:
    case EINVAL:
      return fbNaoEBanco;
    default:
      break;
  }
  if (prR.Tem(isc_db_or_file_exists)) return fbJaExiste;
  // A server answers a missing file with a failed open and without the system's error code.
  if (prR.Tem(isc_io_error) && prR.Errno == 0 && prR.Tem(isc_io_open_err)) return fbArquivoInexistente;
  // A file shorter than a database header: the read fails without a system error.
  if (prR.Tem(isc_io_error) && prR.Errno == 0 && !prR.Tem(isc_io_create_err) && !prR.Tem(isc_io_write_err))
    return fbNaoEBanco;
  return fbOutra;
}

}  // namespace falhabanco

bool BancoEmServidor(const std::string& prBanco) {
  // A path from the root or the current folder is a file, whatever ':' it holds; "C:\..." is a
  // drive letter, never a server.
  if (prBanco.rfind("/", 0) == 0 || prBanco.rfind("./", 0) == 0 || prBanco.rfind("../", 0) == 0) return false;
  size_t p = prBanco.find(':');
  return p != std::string::npos && p > 1;
}

std::string TextoBancoUmaLinha(const std::string& prTexto) {
  std::vector<std::string> wLinhas;
  size_t i = 0;
  while (i <= prTexto.size()) {
    size_t j = prTexto.find_first_of("\r\n", i);
    if (j == std::string::npos) j = prTexto.size();
    std::string wLinha = prTexto.substr(i, j - i);
    if (wLinha.rfind("Comando:", 0) == 0) break;  // the statement of a failed SQL never goes to the user
    if (!wLinha.empty() && wLinha[0] == '-') wLinha.erase(0, 1);
    if (!wLinha.empty()) wLinhas.push_back(wLinha);
    i = j + 1;
  }
  std::string w;
  for (size_t k = 0; k < wLinhas.size(); ++k) {
    std::string wLinha = wLinhas[k];
    if (k + 1 < wLinhas.size() && !wLinha.empty() && wLinha.back() == '.') wLinha.pop_back();
    w += (k ? "; " : "") + wLinha;
  }
  return w;
}

std::string TextoFalhaBancoUmaLinha(const std::string& prTexto) {
  static const std::string cEscrita = "I/O error during \"write\" operation for file \"";
  const size_t p = prTexto.find(cEscrita);
  const size_t i = p + cEscrita.size(), f = p == std::string::npos ? p : prTexto.find('"', i);
  if (f != std::string::npos)
    for (const char* t : {"No space left", "File too large", "Disk quota"})
      if (prTexto.find(t) != std::string::npos)
        return "Disco cheio ao gravar o arquivo " + prTexto.substr(i, f - i) + " do banco de dados";
  return TextoBancoUmaLinha(prTexto);
}

std::string MensagemFalhaBanco(TFalhaBanco prFalha, const std::string& prBanco, const std::string& prTextoBanco,
                               bool prCriando) {
  std::string wTexto = TextoBancoUmaLinha(prTextoBanco);
  switch (prFalha) {
    case fbServidorInacessivel:
      return "Servidor do banco de dados inacessível (" + prBanco + ")" + (wTexto.empty() ? "" : ": " + wTexto);
    case fbLoginRecusado:
      return "Acesso recusado pelo servidor do banco de dados " + prBanco +
             ": usuário ou senha inválidos (defina ESCRITA_USUARIO e ESCRITA_SENHA).";
    case fbArquivoInexistente:
      return prCriando ? "Pasta inexistente para criar o banco de dados " + prBanco + "."
                       : "Banco de dados inexistente: " + prBanco + ".";
    case fbSemPermissao:
      return "Sem permissão para " + std::string(prCriando ? "criar" : "abrir") + " o banco de dados " + prBanco +
             (wTexto.empty() ? "." : ": " + wTexto);
    case fbNaoEBanco:
      return "O arquivo " + prBanco + " não é um banco de dados do sistema.";
    case fbEmUso:
      return "Banco de dados em uso por outro programa: " + prBanco +
             " (para vários usuários compartilharem um banco, use-o por meio de um servidor Firebird).";
    case fbDiscoCheio:
      return "Disco cheio ao gravar o banco de dados " + prBanco + ".";
    case fbJaExiste:
      return "O arquivo " + prBanco + " já existe.";
    case fbOutra:
      break;
  }
  return std::string(prCriando ? "Não foi possível criar o banco de dados " : "Não foi possível abrir o banco de dados ") +
         prBanco + (wTexto.empty() ? "." : ": " + wTexto);
}

void RelancaFalhaAbertura(const FbException& prErro, const std::string& prBanco, bool prCriando) {
  TFalhaBanco wFalha = falhabanco::Classifica(falhabanco::Resume(prErro.getStatus()));
  std::string wTexto = fb::MensagemErro(prErro);
  // The system's own words for a missing file or a refused permission add nothing to the reason.
  if (wFalha == fbArquivoInexistente || wFalha == fbEmUso || wFalha == fbNaoEBanco || wFalha == fbDiscoCheio ||
      (wFalha == fbSemPermissao && falhabanco::Resume(prErro.getStatus()).Tem(isc_io_error)))
    wTexto.clear();
  throw EFalhaBanco(wFalha, MensagemFalhaBanco(wFalha, prBanco, wTexto, prCriando));
}

namespace falhabanco {
std::atomic<bool> GGravacaoFalhou{false};
}  // namespace falhabanco

bool GravacaoBancoFalhou() { return falhabanco::GGravacaoFalhou.load(); }

void RelancaSeFalhaGravacao(const FbException& prErro, const std::string& prMensagem) {
  const falhabanco::TResumo w = falhabanco::Resume(prErro.getStatus());
  if (!w.Tem(isc_io_write_err)) return;
  falhabanco::GGravacaoFalhou = true;
  const bool wSemEspaco = w.Errno == ENOSPC || w.Errno == EDQUOT || w.Errno == EFBIG;
  throw EFalhaBanco(wSemEspaco ? fbDiscoCheio : fbOutra, prMensagem);
}

}  // namespace escrita
