#include "support/BancoTeste.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"

namespace fs = std::filesystem;

namespace escrita::teste {

std::string TBancoTeste::ArquivoModelo() {
  const char* wBuild = std::getenv("ESCRITA_BUILD_DIR");
  if (wBuild && *wBuild) {
    fs::path w = fs::path(wBuild) / "modelo" / "escrita-modelo.fdb";
    if (fs::exists(w)) return w.string();
  }
#ifdef ESCRITA_MODELO_FDB
  return ESCRITA_MODELO_FDB;
#else
  throw Exception("Banco modelo dos testes não configurado.");
#endif
}

TBancoTeste::TBancoTeste() {
  static std::atomic<int> wContador{0};
  std::string wModelo = ArquivoModelo();
  if (!fs::exists(wModelo)) throw Exception("Banco modelo dos testes não encontrado: " + wModelo);
  fs::path wPasta = fs::temp_directory_path() / "escrita-testes";
  fs::create_directories(wPasta);
  FArquivo = (wPasta / ("banco-" + std::to_string(::getpid()) + "-" + std::to_string(++wContador) + ".fdb")).string();
  fs::copy_file(wModelo, FArquivo, fs::copy_options::overwrite_existing);
  FConexao = std::make_unique<TConexaoBanco>();
  FConexao->Conecta(FArquivo);
  TConexaoBanco::DefineAtual(FConexao.get());
}

TBancoTeste::~TBancoTeste() {
  if (TConexaoBanco::TemAtual() && &TConexaoBanco::Atual() == FConexao.get()) TConexaoBanco::DefineAtual(nullptr);
  try {
    FConexao->Desconecta();
  } catch (...) {
  }
  FConexao.reset();
  std::error_code ec;
  fs::remove(FArquivo, ec);
}

std::unique_ptr<TConexaoBanco> TBancoTeste::NovaConexao() const {
  auto w = std::make_unique<TConexaoBanco>();
  w->Conecta(FArquivo);
  return w;
}

}  // namespace escrita::teste
