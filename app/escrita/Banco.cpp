// Subcommands about the database: "escrita banco criar|info|atualizar".

#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

const char* const cDescricaoBanco =
    "Arquivo do banco (padrão: ESCRITA_BANCO ou $ESCRITA_HOME/escrita.fdb) ou servidor:/caminho";

namespace banco {

std::string BancoDasOpcoes(const TValoresOpcoes& prOpcoes) {
  auto it = prOpcoes.find("--banco");
  return BancoPadrao(it == prOpcoes.end() ? std::string() : it->second);
}

// The place must hold a database of this system; a missing one is told how to be created.
TSituacaoBanco ExigeBanco(const std::string& prBanco) {
  TSituacaoBanco wSituacao = SituacaoBanco(prBanco, PastaSchema());
  switch (wSituacao.Estado) {
    case ebInexistente:
      throw Exception("Banco de dados inexistente: " + prBanco + ". Use \"escrita banco criar\".");
    case ebNaoEBanco:
      throw Exception(MensagemFalhaBanco(fbNaoEBanco, prBanco, "", false));
    default:
      return wSituacao;
  }
}

int Criar(const TValoresOpcoes& prOpcoes) {
  std::string wBanco = BancoDasOpcoes(prOpcoes);
  try {
    CriaBancoComSchema(wBanco, PastaSchema());
  } catch (const EInformativo& e) {
    std::cout << e.what() << "\n";
    return 0;
  }
  std::cout << "Banco de dados criado: " << wBanco << "\n";
  return 0;
}

int Info(const TValoresOpcoes& prOpcoes) {
  std::string wBanco = BancoDasOpcoes(prOpcoes);
  TSituacaoBanco wSituacao = ExigeBanco(wBanco);
  TConexaoBanco wCon;
  wCon.Conecta(wBanco);
  TInfoBanco wInfo = InformacoesBanco(wCon);
  std::cout << "Banco de dados: " << wBanco << "\n";
  std::cout << "Versão do esquema: " << wInfo.VersaoSchema << " (" << wInfo.ArquivosAplicados.size()
            << " arquivos aplicados)\n";
  if (wSituacao.Estado == ebDesatualizado) {
    std::cout << "Esquema desatualizado: falta" << (wSituacao.ArquivosFaltando.size() == 1 ? " " : "m ")
              << wSituacao.ArquivosFaltando.size() << " arquivo(s) do esquema do programa; use \"escrita banco atualizar\".\n";
    for (const auto& a : wSituacao.ArquivosFaltando) std::cout << "  falta: " << a << "\n";
  }
  // The tables with rows (all of them with --todas); the count of the others closes the list.
  const bool wTodas = prOpcoes.count("--todas") > 0;
  size_t wVazias = 0;
  for (const auto& t : wInfo.Tabelas) wVazias += t.Registros == 0;
  std::cout << "Tabelas: " << wInfo.Tabelas.size() << " (" << wInfo.Tabelas.size() - wVazias << " com registros)\n";
  for (const auto& t : wInfo.Tabelas)
    if (wTodas || t.Registros > 0) std::cout << "  " << t.Nome << ": " << t.Registros << " registro(s)\n";
  if (!wTodas && wVazias > 0)
    std::cout << wVazias << " tabela(s) vazia(s) não listada(s); use \"escrita banco info --todas\" para vê-las.\n";
  return 0;
}

int Atualizar(const TValoresOpcoes& prOpcoes) {
  std::string wBanco = BancoDasOpcoes(prOpcoes);
  TSituacaoBanco wSituacao = ExigeBanco(wBanco);
  if (wSituacao.Estado == ebAtual) {
    std::cout << "O esquema do banco de dados " << wBanco << " já está atualizado; nada foi alterado.\n";
    return 0;
  }
  int wQtd = AtualizaBanco(wBanco, PastaSchema());
  std::cout << "Banco de dados atualizado: " << wBanco << " (" << wQtd << " arquivo(s) do esquema aplicado(s))\n";
  return 0;
}

}  // namespace banco

void ConfereEmpresas(TConexaoBanco& prCon, const std::vector<int>& prEmpresas) {
  for (int wCod : prEmpresas) {
    TTextoSQL w("SELECT COUNT(*) FROM TEMPRESAS WHERE BDCODEMP = ");
    w << wCod;
    if (prCon.ValorSQL(w.Texto()).AsInt64() == 0)
      throw Exception("Empresa inexistente: " + IntToStr(wCod) + ". Use \"escrita empresa criar\".");
  }
}

void ConectaBancoAtual(TConexaoBanco& prCon, const TValoresOpcoes& prOpcoes) {
  const std::string wBanco = banco::BancoDasOpcoes(prOpcoes);
  banco::ExigeBanco(wBanco);
  prCon.Conecta(wBanco);
  VerificaSchemaAtual(prCon, PastaSchema());
}

TGrupoComandos ComandosBanco() {
  TGrupoComandos w{"banco", "Banco de dados da escrita fiscal", {}};
  w.Comandos.push_back({"criar", "Cria o banco de dados e aplica o esquema", {{"--banco", cDescricaoBanco}}, banco::Criar});
  w.Comandos.push_back({"info", "Mostra a versão do esquema e as tabelas que têm registros",
                        {{"--banco", cDescricaoBanco}, {"--todas", "Lista também as tabelas vazias", false, true}},
                        banco::Info});
  w.Comandos.push_back({"atualizar", "Aplica ao banco de dados os arquivos do esquema que lhe faltam",
                        {{"--banco", cDescricaoBanco}}, banco::Atualizar});
  // The database's own commands clean up after a kill themselves (a creation's guardian): Ctrl-C ends
  // them at once, as the default action.
  for (TComando& c : w.Comandos) c.CtrlCEncerra = true;
  return w;
}

TConexaoComando::TConexaoComando(const TValoresOpcoes& prOpcoes, const std::vector<int>& prEmpresas,
                                 const std::string& prNadaGravado) {
  ConectaBancoAtual(Con, prOpcoes);
  TConexaoBanco::DefineAtual(&Con);
  try {
    ConfereEmpresas(Con, prEmpresas);
    if (!prNadaGravado.empty()) ExigeBancoGravavel(Con, prNadaGravado);
  } catch (...) {
    TConexaoBanco::DefineAtual(nullptr);
    throw;
  }
}

TConexaoComando::~TConexaoComando() { TConexaoBanco::DefineAtual(nullptr); }


}  // namespace escrita::app
