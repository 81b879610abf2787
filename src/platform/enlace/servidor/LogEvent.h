#pragma once
// TLogEvent: the lines a process writes about what it did (settlements removed, the user's answers),
// kept in memory by the caller and recorded as a process log of a company: one TLOGPROCESSO row with
// its title and one TLOGPROCESSO_LINHAS row per line.

#include <string>
#include <vector>

namespace escrita {

class TConexaoBanco;

class TLogEvent {
public:
  TLogEvent() = default;

  void Add(const std::string& prLinha) { FLinhas.push_back(prLinha); }
  const std::vector<std::string>& Linhas() const { return FLinhas; }
  void Clear() { FLinhas.clear(); }
  bool Vazio() const { return FLinhas.empty(); }

  // Records prLinhas under the title prTitulo for company prEmpresa and the session's user, in the
  // connection's open transaction (or one of its own). Errors of the database raise. prTipoLog is the
  // kind of action recorded (0 by default) and prTabela the table the process worked on.
  static void GravaLogProcesso(TConexaoBanco& prConexao, int prEmpresa, const std::string& prTitulo,
                               const std::vector<std::string>& prLinhas, int prTipoLog = 0,
                               const std::string& prTabela = "TEMPRESAS");
  // Records the lines held and empties the log.
  void Grava(TConexaoBanco& prConexao, int prEmpresa, const std::string& prTitulo);

private:
  std::vector<std::string> FLinhas;
};

}  // namespace escrita
