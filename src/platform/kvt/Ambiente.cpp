#include "platform/kvt/Ambiente.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/rtl/DateTime.h"

namespace escrita {

namespace {

std::mutex gMutexAmbiente;
std::optional<std::string> gPastaPrograma;
std::optional<std::string> gNomeSistema;
std::optional<std::string> gPastaDados;
std::atomic<bool> gDesassistido{false};

constexpr std::string_view cMarcaSistema = "#SISTEMA#";
constexpr const char* cNomeSistemaPadrao = "Escrita Fiscal";

std::string LeVariavel(const char* prNome) {
  const char* wValor = std::getenv(prNome);
  return wValor ? std::string(wValor) : std::string();
}

std::string PastaDoExecutavel() {
  std::error_code wErro;
  std::filesystem::path wExe = std::filesystem::read_symlink("/proc/self/exe", wErro);
  if (wErro || wExe.empty()) return std::filesystem::current_path(wErro).string();
  return wExe.parent_path().string();
}

}  // namespace

std::string TAmbiente::GetPastaPrograma() {
  {
    std::lock_guard wLock(gMutexAmbiente);
    if (gPastaPrograma) return *gPastaPrograma;
  }
  std::string wPasta = LeVariavel("ESCRITA_HOME");
  return wPasta.empty() ? PastaDoExecutavel() : wPasta;
}

void TAmbiente::SetPastaPrograma(const std::string& prPasta) {
  std::lock_guard wLock(gMutexAmbiente);
  if (prPasta.empty())
    gPastaPrograma.reset();
  else
    gPastaPrograma = prPasta;
}

std::string TAmbiente::GetPastaDados() {
  {
    std::lock_guard wLock(gMutexAmbiente);
    if (gPastaDados) return *gPastaDados;
  }
  std::string wPasta = LeVariavel("ESCRITA_DADOS");
  return wPasta.empty() ? GetPastaPrograma() : wPasta;
}

void TAmbiente::SetPastaDados(const std::string& prPasta) {
  std::lock_guard wLock(gMutexAmbiente);
  if (prPasta.empty())
    gPastaDados.reset();
  else
    gPastaDados = prPasta;
}

std::string TAmbiente::GetNomeSistema() {
  {
    std::lock_guard wLock(gMutexAmbiente);
    if (gNomeSistema) return *gNomeSistema;
  }
  std::string wNome = LeVariavel("ESCRITA_NOME_SISTEMA");
  return wNome.empty() ? std::string(cNomeSistemaPadrao) : wNome;
}

void TAmbiente::SetNomeSistema(const std::string& prNome) {
  std::lock_guard wLock(gMutexAmbiente);
  if (prNome.empty())
    gNomeSistema.reset();
  else
    gNomeSistema = prNome;
}

std::string TAmbiente::TrocaNomeSistema(std::string_view prTexto) {
  size_t wPos = prTexto.find(cMarcaSistema);
  if (wPos == std::string_view::npos) return std::string(prTexto);
  const std::string wNome = GetNomeSistema();
  std::string wResultado;
  size_t wInicio = 0;
  while (wPos != std::string_view::npos) {
    wResultado.append(prTexto.substr(wInicio, wPos - wInicio));
    wResultado.append(wNome);
    wInicio = wPos + cMarcaSistema.size();
    wPos = prTexto.find(cMarcaSistema, wInicio);
  }
  wResultado.append(prTexto.substr(wInicio));
  return wResultado;
}

bool TAmbiente::GetDesassistido() { return gDesassistido.load(); }

void TAmbiente::SetDesassistido(bool prDesassistido) { gDesassistido.store(prDesassistido); }

namespace {
std::atomic<int> gReferenciaAtual{0};
}  // namespace

int TAmbiente::GetReferenciaAtual() {
  const int w = gReferenciaAtual.load();
  return w != 0 ? w : DateToRef(Date());
}

void TAmbiente::SetReferenciaAtual(int prReferencia) { gReferenciaAtual.store(prReferencia); }

namespace {
std::atomic<int> gCodUsuario{0};
}  // namespace

int TAmbiente::GetCodUsuario() { return gCodUsuario.load(); }
void TAmbiente::SetCodUsuario(int prCodigo) { gCodUsuario.store(prCodigo); }
bool TAmbiente::UsuarioMestre() { return GetCodUsuario() == 1; }

namespace Ambiente_ {
#ifdef NDEBUG
constexpr bool cProjectDebug = false;
#else
constexpr bool cProjectDebug = true;
#endif
std::atomic<bool> gProjectDebug{cProjectDebug};
}  // namespace Ambiente_

bool TAmbiente::IsProjectDebug() { return Ambiente_::gProjectDebug.load(); }

void TAmbiente::SetProjectDebug(bool prDebug) { Ambiente_::gProjectDebug.store(prDebug); }

}  // namespace escrita
