// Builds the template database of the tests: criamodelo <arquivo.fdb> <pasta do esquema>.

#include <filesystem>
#include <iostream>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/SysUtils.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "uso: " << argv[0] << " <arquivo.fdb> <pasta do esquema>\n";
    return 2;
  }
  try {
    std::error_code ec;
    std::filesystem::remove(argv[1], ec);
    escrita::CriaBancoComSchema(argv[1], argv[2]);
    // Every test works on a copy of this file and removes it afterwards: the copies need no
    // synchronous writes, and a small page cache makes each copy's first connection cheap.
    escrita::TConexaoBanco::ConfiguraBancoDescartavel(argv[1], 64);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
