#pragma once
// What every benchmark shares. A run that fails prints one line with the reason (the database's own
// when the database refused something) and exits with 1 instead of aborting; a run interrupted by a
// signal (Ctrl-C, kill) says so in one line. Temporary files the bench registers are removed in
// both cases. Included by the one unit of each benchmark executable.

#include <firebird/Interface.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::bench {

namespace comum_ {

constexpr int kMaxTemporarios = 8;
constexpr size_t kTamanhoCaminho = 4096;
// Fixed storage, so that the signal handler reads it without allocating.
char gTemporarios[kMaxTemporarios][kTamanhoCaminho];
volatile std::sig_atomic_t gQtdTemporarios = 0;
char gNome[256];

void Escreve(const char* prTexto) {
  size_t n = std::strlen(prTexto);
  while (n > 0) {
    ssize_t w = ::write(STDERR_FILENO, prTexto, n);
    if (w <= 0) return;
    prTexto += w;
    n -= static_cast<size_t>(w);
  }
}

void RemoveTemporarios() {
  for (int i = 0; i < gQtdTemporarios; ++i) ::unlink(gTemporarios[i]);
}

// Only what is safe in a signal handler: unlink, write, then the signal's own default action.
void AoSinal(int prSinal) {
  RemoveTemporarios();
  char wNumero[8];
  int n = prSinal, k = 0;
  char wInverso[8];
  do {
    wInverso[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && k < 7);
  for (int i = 0; i < k; ++i) wNumero[i] = wInverso[k - 1 - i];
  wNumero[k] = '\0';
  Escreve(gNome);
  Escreve(": interrompido pelo sinal ");
  Escreve(wNumero);
  Escreve("; arquivos temporários removidos\n");
  std::signal(prSinal, SIG_DFL);
  std::raise(prSinal);
}

}  // namespace comum_

// A temporary file of the run: removed when the run fails or is interrupted (the bench removes it
// itself when the run ends well).
inline void RegistraTemporario(const std::string& prArquivo) {
  using namespace comum_;
  if (gQtdTemporarios >= kMaxTemporarios || prArquivo.size() >= kTamanhoCaminho) return;
  std::memcpy(gTemporarios[gQtdTemporarios], prArquivo.c_str(), prArquivo.size() + 1);
  gQtdTemporarios = gQtdTemporarios + 1;
}

// Runs the bench's body: 0 when it ends, 1 (after one line on stderr) when it raises.
inline int Roda(const char* prNome, const std::function<void()>& prCorpo) {
  using namespace comum_;
  std::snprintf(gNome, sizeof gNome, "%s", prNome);
  for (int wSinal : {SIGINT, SIGTERM, SIGHUP}) std::signal(wSinal, AoSinal);
  std::string wErro;
  try {
    prCorpo();
    return 0;
  } catch (const Firebird::FbException& e) {
    wErro = fb::MensagemErroBanco(e);
  } catch (const std::exception& e) {
    wErro = TextoBancoUmaLinha(e.what());
  } catch (...) {
    wErro = "erro inesperado";
  }
  RemoveTemporarios();
  std::fprintf(stderr, "%s: %s\n", prNome, wErro.c_str());
  return 1;
}

}  // namespace escrita::bench
