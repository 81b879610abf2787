#pragma once
// The program of the build run as a process on a test's database: its standard output and errors
// read back, its exit code answered. The test target defines ESCRITA_EXECUTAVEL, the program's path.

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita::teste {

// The text between single quotes for the shell (a quote inside closes, escapes and reopens).
inline std::string EmAspasShell(const std::string& prTexto) {
  std::string w = "'";
  for (char c : prTexto) w += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return w + "'";
}

// Runs "escrita <prArgs> --banco <prArquivo>" (prArgs quoted by the caller where needed) and
// answers its exit code (-1 when it did not end normally), its output and errors in prSaida. With
// prPonto, the test hook ESCRITA_TESTE_INTERROMPE stops it at that checkpoint ("contar" counts them).
inline int ExecutaEscritaEm(const std::string& prArquivo, const std::string& prArgs, std::string& prSaida,
                            const std::string& prPonto = {}) {
  const std::string wComando = (prPonto.empty() ? std::string() : "ESCRITA_TESTE_INTERROMPE=" + EmAspasShell(prPonto) + " ") +
                               EmAspasShell(ESCRITA_EXECUTAVEL) + " " + prArgs + " --banco " + EmAspasShell(prArquivo) +
                               " 2>&1";
  prSaida.clear();
  int wStatus = -1;
  if (FILE* p = ::popen(wComando.c_str(), "r")) {
    char wBuf[512];
    size_t n;
    while ((n = std::fread(wBuf, 1, sizeof wBuf, p)) > 0) prSaida.append(wBuf, n);
    wStatus = ::pclose(p);
  }
  return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
}

// The same on the database of prBanco. The test's connection lets go of the file meanwhile: an
// embedded database is opened by one program at a time.
inline int ExecutaEscrita(TBancoTeste& prBanco, const std::string& prArgs, std::string& prSaida) {
  prBanco.Conexao().Desconecta();
  const int w = ExecutaEscritaEm(prBanco.Arquivo(), prArgs, prSaida);
  prBanco.Conexao().Conecta(prBanco.Arquivo());
  return w;
}

}  // namespace escrita::teste
