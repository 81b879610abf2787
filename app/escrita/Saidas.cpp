// The work folders and the placing of the files the commands write (Comandos.h).

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Comandos.h"
#include "platform/kvt/Interrupcao.h"

namespace escrita::app {

namespace Saidas_ {
namespace fs = std::filesystem;
}  // namespace Saidas_

using namespace Saidas_;

// The work folders of the files meant for prAlvo are ".<name>.<process>.XXXXXX" beside it.
std::string PrefixoPastaTrabalho(const std::string& prAlvo) { return "." + fs::path(prAlvo).filename().string() + "."; }

// Removes the work folders that runs writing prAlvo left when they were killed: those whose process
// is gone (a running process's folder is left alone).
void RemovePastasTrabalhoAbandonadas(const std::string& prAlvo) {
  const fs::path wAlvo = fs::absolute(fs::path(prAlvo));
  const std::string wPrefixo = PrefixoPastaTrabalho(prAlvo);
  std::error_code e;
  std::vector<fs::path> wAbandonadas;
  for (fs::directory_iterator it(wAlvo.parent_path(), e), fim; !e && it != fim; it.increment(e)) {
    const std::string n = it->path().filename().string();
    if (n.size() <= wPrefixo.size() + 7 || n.compare(0, wPrefixo.size(), wPrefixo) != 0) continue;
    const std::string wResto = n.substr(wPrefixo.size());  // "<process>.XXXXXX"
    const size_t wPonto = wResto.size() - 7;
    if (wResto[wPonto] != '.' || wResto.find_first_not_of("0123456789") != wPonto) continue;
    std::error_code e2;
    if (!fs::is_directory(fs::symlink_status(it->path(), e2))) continue;
    const long wProcesso = std::strtol(wResto.substr(0, wPonto).c_str(), nullptr, 10);
    if (wProcesso > 0 && (::kill(static_cast<pid_t>(wProcesso), 0) == 0 || errno == EPERM)) continue;
    wAbandonadas.push_back(it->path());
  }
  for (const fs::path& p : wAbandonadas) fs::remove_all(p, e);
}

TPastaTrabalho::TPastaTrabalho(const std::string& prAlvo) {
  const fs::path wAlvo = fs::absolute(fs::path(prAlvo));
  RemovePastasTrabalhoAbandonadas(wAlvo.string());
  std::string wModelo =
      (wAlvo.parent_path() / (PrefixoPastaTrabalho(wAlvo.string()) + std::to_string(::getpid()) + ".XXXXXX")).string();
  if (!::mkdtemp(wModelo.data()))
    throw Exception("Não foi possível criar a pasta de trabalho em " + wAlvo.parent_path().string() + ".");
  FCaminho = wModelo;
}

TPastaTrabalho::~TPastaTrabalho() {
  std::error_code e;
  fs::remove_all(FCaminho, e);
}

void AntesDePublicar() {
  if (PontoInterrupcao("gravacao")) throw EInterrompido("nenhum arquivo gravado.");
  MarcaTrabalhoConcluido();
}

std::string MotivoDestinoRecusado(const std::string& prCaminho) {
  std::error_code e;
  if (!fs::exists(fs::symlink_status(prCaminho, e))) return {};
  const fs::file_status wAlvo = fs::status(prCaminho, e);
  if (fs::is_directory(wAlvo)) return "é uma pasta";
  if (!fs::is_regular_file(wAlvo)) return "não é um arquivo comum (dispositivo, atalho ou canal)";
  return {};
}

std::string PastaDeSaidaRecusada(const std::string& prPasta, const std::string& prOpcao) {
  std::error_code e;
  if (fs::is_directory(prPasta, e)) return {};
  if (fs::exists(fs::symlink_status(prPasta, e)))
    return "O caminho de " + prOpcao + " não é uma pasta: " + prPasta + ". Informe em " + prOpcao + " uma pasta.";
  return "Pasta inexistente: " + prPasta + ".";
}

std::string LePastaSaida(const TValoresOpcoes& prOpcoes) {
  const fs::path w =
      fs::absolute(fs::path(prOpcoes.count("--pasta") ? prOpcoes.at("--pasta") : std::string("."))).lexically_normal();
  if (const std::string m = PastaDeSaidaRecusada(w.string()); !m.empty()) throw Exception(m);
  return w.string();
}

bool PublicaArquivo(const std::string& prDe, const std::string& prPara, std::string& prErro) {
  // A device, a folder or a pipe under the file's name is never replaced (nor written through).
  if (const std::string m = MotivoDestinoRecusado(prPara); !m.empty()) {
    prErro = "o destino " + m;
    return false;
  }
  const mode_t wMascara = ::umask(0);
  ::umask(wMascara);
  std::error_code e;
  fs::permissions(prDe, static_cast<fs::perms>(0666 & ~wMascara), fs::perm_options::replace, e);
  e.clear();
  fs::rename(prDe, prPara, e);
  if (e) prErro = e.message();
  return !e;
}

}  // namespace escrita::app
