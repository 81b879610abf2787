// Builds the template database of the tests: criamodelo <arquivo.fdb> <pasta do esquema>.

#include <filesystem>
#include <iostream>
#include <string>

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
    // Small pages: a schema of over a thousand mostly empty tables fills a 4 KiB-page file of
    // about 18 MB where a company's 16 KiB pages take 46 MB, and every test opens, changes and
    // gives back a copy of it (tests about 20 % cheaper). The SQL behaves the same; only the
    // longest index key would be shorter, so a test could fail here, never pass wrongly.
    escrita::CriaBancoComSchema(argv[1], argv[2], 4096);
    // The tests build the assessment configurations they need; the standard ones a new database
    // receives are left out here (teste::InstalaConfiguracoesPadraoApuracao puts them back).
    {
      escrita::TConexaoBanco wCon;
      wCon.Conecta(argv[1]);
      for (const char* s : {"DELETE FROM OKA_BASE_TCONFICMSSPEDFORM WHERE BDCODCONFICMSSPED = 1",
                            "DELETE FROM OKA_BASE_TCONFICMSSPED WHERE BDCODCONFICMSSPED = 1",
                            "DELETE FROM OKA_BASE_TCONFICMSSPEDQ WHERE BDCODQICMSSPED IN (1, 3, 5, 6)",
                            "DELETE FROM OKA_BASE_TCONFFEFTIPOQUADRO WHERE BDCODTIPO IN (15, 89, 90)",
                            "DELETE FROM OKA_BASE_TCONFIPIFORM WHERE BDCODCONFIPI = 1",
                            "DELETE FROM OKA_BASE_TCONFIPI WHERE BDCODCONFIPI = 1",
                            "DELETE FROM OKA_BASE_TCONFIPIQ WHERE BDCODQIPI = 1",
                            // The IPI CST table and its entry/exit correlations, and table 5.4 of
                            // the obligations to pay: the tests that need them install them.
                            "DELETE FROM OKA_BASE_TCSTIPICORENTSAI", "DELETE FROM OKA_BASE_TTABCSTIPI",
                            "DELETE FROM OKA_BASE_TTABCODICMSREC"})
        wCon.ExecSQL(s);
      // So are the official code tables of the EFD Contribuições and the standard conversion of the
      // entries' PIS/COFINS codes: the tests give the rows each case names (the command tests of a
      // whole month make their database with "escrita banco criar").
      for (const char* t : {"OKA_BASE_TTABCSOCIAL_4_3_5", "OKA_BASE_TTAB_4_3_6", "OKA_BASE_TNATBCPISCOFINS",
                            "OKA_BASE_TAB_BC_CRED", "OKA_BASE_TTABCODAJUEFDC", "OKA_BASE_TIND_NAT_RET", "TCODREC",
                            "OKA_BASE_TCSTPISCORENTSAI", "OKA_BASE_TCSTCOFCORENTSAI", "OKA_BASE_TTABCRITESCRIT"})
        wCon.ExecSQL(std::string("DELETE FROM ") + t);
    }
    // Every test works on a copy of this file and removes it afterwards: the copies need no
    // synchronous writes, and a small page cache makes each copy's first connection cheap.
    escrita::TConexaoBanco::ConfiguraBancoDescartavel(argv[1], 64);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
