/*
 * Opens help files and web links through a replaceable opener, once the path or link has passed
 * its check. Files go to the opener as the resolved path, links as they were given. Until
 * SetAbridorAjuda installs an opener, both Abre functions return false. The opener and the folder
 * are shared state behind one mutex, which is released before the opener is called.
 */
#include "platform/kvt/AbreAjuda.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/kvt/Ambiente.h"
#include "platform/rtl/StrUtils.h"

extern char** environ;

namespace escrita {

namespace fs = std::filesystem;

namespace {

struct TEstadoAjuda {
  std::mutex Trava;
  TAbridorAjuda* Abridor = nullptr;
  std::string Pasta;
};

// A local static is built on first use, so this also works when called while other units' globals
// are being initialized.
TEstadoAjuda& EstadoAjuda() {
  static TEstadoAjuda w;
  return w;
}

}  // namespace

void TAbridorAjudaSistema::Abre(const std::string& prArgumento) {
  // Local copies give the writable char pointers the argument array needs. No shell is involved,
  // so spaces and quotes in the argument arrive unchanged.
  std::string wPrograma = "xdg-open";
  std::string wArgumento = prArgumento;
  char* wArgs[] = {wPrograma.data(), wArgumento.data(), nullptr};
  pid_t wPid = 0;
  if (posix_spawnp(&wPid, "xdg-open", nullptr, nullptr, wArgs, environ) != 0) return;
  // xdg-open hands the file to the desktop and ends at once.
  int wStatus = 0;
  // Collects the child's exit status; without it each call would leave a zombie process.
  waitpid(wPid, &wStatus, 0);
}

// Returns the previous opener so the caller can put it back. Nothing here deletes either one, and
// an installed opener must outlive the calls using it.
TAbridorAjuda* SetAbridorAjuda(TAbridorAjuda* prAbridor) {
  auto& e = EstadoAjuda();
  std::lock_guard l(e.Trava);
  TAbridorAjuda* w = e.Abridor;
  e.Abridor = prAbridor;
  return w;
}

TAbridorAjuda* GetAbridorAjuda() {
  auto& e = EstadoAjuda();
  std::lock_guard l(e.Trava);
  return e.Abridor;
}

// The folder set by SetPastaAjuda wins, then a non-empty ESCRITA_AJUDA, then "ajuda" under the
// program folder. Setting an empty folder restores the fallbacks.
std::string GetPastaAjuda() {
  {
    auto& e = EstadoAjuda();
    std::lock_guard l(e.Trava);
    if (!e.Pasta.empty()) return e.Pasta;
  }
  const char* w = std::getenv("ESCRITA_AJUDA");
  if (w && *w) return w;
  return (fs::path(TAmbiente::GetPastaPrograma()) / "ajuda").string();
}

void SetPastaAjuda(const std::string& prPasta) {
  auto& e = EstadoAjuda();
  std::lock_guard l(e.Trava);
  e.Pasta = prPasta;
}

std::string CaminhoAjudaPermitido(const std::string& prCaminho) {
  if (Trim(prCaminho).empty()) return "";
  std::error_code wErro;
  const fs::path wPasta = fs::weakly_canonical(fs::absolute(GetPastaAjuda(), wErro), wErro);
  if (wErro) return "";
  fs::path wCaminho(prCaminho);
  if (wCaminho.is_relative()) wCaminho = wPasta / wCaminho;
  // Resolves "..", and links, so the test below sees where the file really is.
  const fs::path wReal = fs::canonical(wCaminho, wErro);
  if (wErro || !fs::is_regular_file(wReal, wErro)) return "";
  // Compares whole path components: with folder /a/ajuda, the file /a/ajuda2/x fails at the second
  // name, though a plain text prefix would match.
  auto wP = wPasta.begin();
  auto wR = wReal.begin();
  for (; wP != wPasta.end(); ++wP, ++wR)
    if (wR == wReal.end() || *wP != *wR) return "";
  return wReal.string();
}

bool LinkAjudaPermitido(const std::string& prLink) {
  std::string wResto;
  const std::string wMin = LowerCase(prLink);
  if (wMin.rfind("https://", 0) == 0) {
    wResto = prLink.substr(8);
  } else if (wMin.rfind("http://", 0) == 0) {
    wResto = prLink.substr(7);
  } else {
    return false;
  }
  if (wResto.empty() || wResto[0] == '/' || wResto[0] == '?' || wResto[0] == '#') return false;
  // Taken as unsigned, bytes from 0x80 up don't turn negative and get refused as control
  // characters.
  for (unsigned char c : prLink)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

bool AbreArquivoAjuda(const std::string& prCaminho) {
  const std::string wCaminho = CaminhoAjudaPermitido(prCaminho);
  TAbridorAjuda* wAbridor = GetAbridorAjuda();
  if (wCaminho.empty() || !wAbridor) return false;
  wAbridor->AbreArquivo(wCaminho);
  return true;
}

bool AbreLinkAjuda(const std::string& prLink) {
  TAbridorAjuda* wAbridor = GetAbridorAjuda();
  if (!LinkAjudaPermitido(prLink) || !wAbridor) return false;
  wAbridor->AbreLink(prLink);
  return true;
}

}  // namespace escrita
