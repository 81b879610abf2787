// Subcommands about the database: "escrita banco ...".

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "Comandos.h"
#include "platform/rtl/SysUtils.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"

namespace escrita::app {

namespace {

struct TOpcoesBanco {
  std::string Banco;
};

void Criar(const TOpcoesBanco& prOpcoes) {
  std::string wBanco = BancoPadrao(prOpcoes.Banco);
  if (ExisteBanco(wBanco)) {
    std::cout << "O banco de dados " << wBanco << " já existe; nada foi alterado.\n";
    return;
  }
  CriaBancoComSchema(wBanco, PastaSchema());
  std::cout << "Banco de dados criado: " << wBanco << "\n";
}

void Info(const TOpcoesBanco& prOpcoes) {
  std::string wBanco = BancoPadrao(prOpcoes.Banco);
  // A file that is not there is named as such; a server says itself why it does not open a
  // database (refused login, server not reachable, no such database).
  if (!BancoEmServidor(wBanco) && !ExisteBanco(wBanco))
    throw Exception("O banco de dados " + wBanco + " não existe. Use \"escrita banco criar\".");
  TConexaoBanco wCon;
  wCon.Conecta(wBanco);
  TInfoBanco wInfo = InformacoesBanco(wCon);
  std::cout << "Banco de dados: " << wBanco << "\n";
  std::cout << "Versão do esquema: " << wInfo.VersaoSchema << " (" << wInfo.ArquivosAplicados.size()
            << " arquivos aplicados)\n";
  std::cout << "Tabelas: " << wInfo.Tabelas.size() << "\n";
  for (const auto& t : wInfo.Tabelas) std::cout << "  " << t.Nome << ": " << t.Registros << " registro(s)\n";
}

}  // namespace

void RegistraComandosBanco(CLI::App& prApp) {
  auto* wBanco = prApp.add_subcommand("banco", "Banco de dados da escrita fiscal");
  wBanco->require_subcommand(1);
  auto wOpcoes = std::make_shared<TOpcoesBanco>();

  auto* wCriar = wBanco->add_subcommand("criar", "Cria o banco de dados e aplica o esquema");
  wCriar->add_option("--banco", wOpcoes->Banco,
                     "Arquivo do banco (padrão: ESCRITA_BANCO ou $ESCRITA_HOME/escrita.fdb) ou servidor:/caminho");
  wCriar->callback([wOpcoes]() { Criar(*wOpcoes); });

  auto* wInfo = wBanco->add_subcommand("info", "Mostra a versão do esquema e as tabelas com seus registros");
  wInfo->add_option("--banco", wOpcoes->Banco,
                    "Arquivo do banco (padrão: ESCRITA_BANCO ou $ESCRITA_HOME/escrita.fdb) ou servidor:/caminho");
  wInfo->callback([wOpcoes]() { Info(*wOpcoes); });
}

}  // namespace escrita::app
