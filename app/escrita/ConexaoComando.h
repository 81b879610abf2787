#pragma once
// The connection of a command's run: the database of its options, made the process's connection
// while the object lives (the managers work on that one) and let go on every way out.

#include <string>
#include <vector>

#include "Comandos.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita::app {

class TConexaoComando {
public:
  // Connects to the database of prOpcoes (its schema current), refuses a company of prEmpresas it
  // does not hold and, for a command that writes (prNadaGravado, the end of its refusal: "nada foi
  // gravado."), a database that takes no writes.
  explicit TConexaoComando(const TValoresOpcoes& prOpcoes, const std::vector<int>& prEmpresas = {},
                           const std::string& prNadaGravado = {});
  ~TConexaoComando();
  TConexaoComando(const TConexaoComando&) = delete;
  TConexaoComando& operator=(const TConexaoComando&) = delete;

  TConexaoBanco Con;
};

}  // namespace escrita::app
