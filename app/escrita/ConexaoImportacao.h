#pragma once
// The connection of a document import of the command line (importar nfe, cte, sped, sintegra).

#include <chrono>
#include <iostream>
#include <string>

#include "Comandos.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app::importar {

// The end of an import's work, before anything is told: once its review wrote the run is done (a
// later Ctrl-C changes nothing); otherwise a Ctrl-C pressed meanwhile ends the command with nothing
// stored.
void FimDaImportacao(bool prGravou);

// The database of the options as the process's connection for the run of one company, which must
// be registered. The run is the only document import of the database while the object lives: it
// holds the import row (TIMPORTACAO_EXECUCAO) from a connection of its own, waiting for another
// run's hold to end first (Ctrl-C stops the wait; after an hour the run gives up). Without it two
// runs of overlapping files, each reading before the other stored, stored the shared notes twice,
// registered each new participant twice and counted each other's notes as their own.
class TConexaoImportacao {
public:
  TConexaoImportacao(const TValoresOpcoes& prOpcoes, int prEmp) : FEmp(prEmp) {
    ConectaBancoAtual(FCon, prOpcoes);
    TConexaoBanco::DefineAtual(&FCon);
    if (FCon.ValorSQL("select count(*) from TEMPRESAS where BDCODEMP = " + std::to_string(FEmp)).AsInt64Def() == 0) {
      TConexaoBanco::DefineAtual(nullptr);
      throw Exception("Empresa " + std::to_string(FEmp) + " não cadastrada: nada foi importado.");
    }
    try {
      Trava();
    } catch (...) {
      TConexaoBanco::DefineAtual(nullptr);
      throw;
    }
  }
  ~TConexaoImportacao() {
    TConexaoBanco::DefineAtual(nullptr);
    try {
      if (FTrava.Conectado()) {
        if (FTrava.InTransaction()) FTrava.Rollback();
        FTrava.Desconecta();
      }
    } catch (...) {
      // The engine drops the hold with the connection anyway.
    }
  }
  TConexaoImportacao(const TConexaoImportacao&) = delete;
  TConexaoImportacao& operator=(const TConexaoImportacao&) = delete;

private:
  void Trava() {
    FTrava.Conecta(FCon.Banco());
    FTrava.SetEsperaBloqueio(1);
    const auto wLimite = std::chrono::steady_clock::now() + std::chrono::hours(1);
    for (bool wAvisou = false;;) {
      FTrava.StartTransaction();
      try {
        FTrava.ExecSQL("INSERT INTO TIMPORTACAO_EXECUCAO (BDID) VALUES ('DOCUMENTOS')");
        return;
      } catch (const Exception&) {
        FTrava.Rollback();
      }
      SaiSeInterrompido();
      if (std::chrono::steady_clock::now() > wLimite)
        throw Exception("Outra importação de documentos está em andamento neste banco há mais de uma hora: nada foi "
                        "importado; importe de novo quando ela terminar.");
      if (!wAvisou) std::cerr << "Aguardando o fim de outra importação de documentos neste banco...\n";
      wAvisou = true;
    }
  }

  TConexaoBanco FCon;
  TConexaoBanco FTrava;
  int FEmp;
};

}  // namespace escrita::app::importar
