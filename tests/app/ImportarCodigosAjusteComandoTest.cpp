// "escrita importar codigos-ajuste" as a user runs it on a database made by "banco criar": two states'
// ICMS-ST tables written as the authorities publish them (Latin-1, "|" separated, dates ddmmyyyy, an
// expired code, codes of other tables in the same file), a line out of the layout refused with its
// number, the run again the same, the tables chosen by --tabela, bad command lines, a file out of the
// layout, Ctrl-C between files; then "empresa ajuste-gia-st" taking an imported code by its official
// text in the months it is valid.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace ImportarCodigosAjusteComandoTest_ {

namespace fs = std::filesystem;

// Minas Gerais' ICMS-ST table: a valid code, one that expired in 2019, a code of the E111 (third
// character 0) and of the E311 (2), a code whose fourth character is a letter (line 6), a start written
// yyyy-mm-dd (line 7), and the descriptions in Latin-1.
const char* const cTabelaMG =
    "COD_AJ_APUR|DESCRICAO|DATA_INI|DATA_FIM|VERSAO=1.0\r\n"
    "MG120001|Ressarcimento de ICMS-ST - opera\xE7\xF5" "es interestaduais|01012020|\r\n"
    "MG120002|Ressarcimento antigo|01012018|31122019\r\n"
    "MG000001|Outros d\xE9" "bitos do ICMS pr\xF3prio|01012020|\r\n"
    "MG220001|Diferencial de al\xED" "quota|01012020|\r\n"
    "MG1X0001|C\xF3" "digo fora do leiaute|01012020|\r\n"
    "MG110003|Estorno de cr\xE9" "dito de ICMS-ST|2020-01-01|\r\n"
    "MG110004|Dedu\xE7\xE3" "o de ICMS-ST|01012021|\r\n";
const char* const cTabelaPR =
    "COD_AJ_APUR|DESCRICAO|DATA_INI|DATA_FIM|VERSAO=2.1\n"
    "PR120002|Antecipa\xE7\xE3" "o de ICMS-ST|01012020|\n"
    "PR110001|Outros cr\xE9" "ditos de ICMS-ST|01072022|31122030\n";

class ImportarCodigosAjusteComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("codigos.fdb");
  }
  std::string Arquivo(const char* prNome, const std::string& prTexto) {
    const fs::path p = FPasta / prNome;
    Grava(p, prTexto);
    return teste::EmAspasShell(p.string());
  }
  std::vector<std::string> CodigosSt() {
    return Linhas("select T.BDCODAJUICMSST, U.BDSIGLAUF, T.BDCODAJUST, T.BDDESCAJU, T.BDPREFIXOCODAJU, cast(T.BDDATAINI "
                  "as varchar(10)), cast(T.BDDATAFIM as varchar(10)) from OKA_BASE_TTABAJUICMSST T join TUF U on (U.BDCODUF = T.BDCODUF) order by 3, 6");
  }
  std::vector<std::string> CodigosSemChave() {
    return Linhas("select U.BDSIGLAUF, T.BDCODAJUST, T.BDDESCAJU, T.BDPREFIXOCODAJU, cast(T.BDDATAINI as varchar(10)), "
                  "cast(T.BDDATAFIM as varchar(10)) from "
                  "OKA_BASE_TTABAJUICMSST T join TUF U on (U.BDCODUF = T.BDCODUF) order by 2, 5");
  }
};

TEST_F(ImportarCodigosAjusteComando, TwoStatesTablesAreMergedOnceWithTheBadLinesRefusedByNumber) {
  std::string s;
  ASSERT_TRUE(CodigosSt().empty());
  const std::string mg = Arquivo("Tabela_ajustes_ST_MG.txt", cTabelaMG);
  const std::string pr = Arquivo("Tabela_ajustes_ST_PR.txt", cTabelaPR);
  const std::string wImporta = "importar codigos-ajuste --tabela e220 " + mg + " " + pr;

  EXPECT_EQ(Escrita(wImporta, s), 1) << s;
  EXPECT_NE(s.find("Arquivos lidos: 2; linhas importadas: 5; linhas recusadas: 2; arquivos recusados: 0"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Código com os caracteres 3 e 4 não numéricos: MG1X0001 (arquivo Tabela_ajustes_ST_MG.txt, linha 6)."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Data inicial inválida no código MG110003: 2020-01-01 (arquivo Tabela_ajustes_ST_MG.txt, linha 7)."),
            std::string::npos)
      << s;
  const std::vector<std::string> wEsperadas = {
      "MG|MG110004|Dedução de ICMS-ST|11|2021-01-01|-",
      "MG|MG120001|Ressarcimento de ICMS-ST - operações interestaduais|12|2020-01-01|-",
      "MG|MG120002|Ressarcimento antigo|12|2018-01-01|2019-12-31",
      "PR|PR110001|Outros créditos de ICMS-ST|11|2022-07-01|2030-12-31",
      "PR|PR120002|Antecipação de ICMS-ST|12|2020-01-01|-"};
  const std::vector<std::string> wComChave = CodigosSt();
  ASSERT_EQ(CodigosSemChave(), wEsperadas);
  // The codes of the E111 and the E311 were not chosen.
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TTABAJUICMS"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TTABAJUICMSST where BDCODAJUST = 'MG220001'"), 0);
  ConfereLivros("após a importação");

  // Again: the same rows under the same keys.
  EXPECT_EQ(Escrita(wImporta, s), 1) << s;
  EXPECT_NE(s.find("linhas importadas: 5; linhas recusadas: 2"), std::string::npos) << s;
  EXPECT_EQ(CodigosSt(), wComChave);

  // The E111 and the E311 chosen too: their codes join, the E220's stay as they were.
  EXPECT_EQ(Escrita("importar codigos-ajuste --tabela e111,E311 " + mg, s), 1) << s;
  EXPECT_NE(s.find("Arquivos lidos: 1; linhas importadas: 2; linhas recusadas: 2"), std::string::npos) << s;
  EXPECT_EQ(Linhas("select BDCODAJUPAD || '|' || BDDESCAJU from OKA_BASE_TTABAJUICMS"),
            std::vector<std::string>{"MG000001|Outros débitos do ICMS próprio"});
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TTABAJUICMSST where BDCODAJUST = 'MG220001'"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TTABAJUICMSST"), 6);
  // A clean file: exit 0.
  EXPECT_EQ(Escrita("importar codigos-ajuste --tabela e220 " + pr, s), 0) << s;
  EXPECT_NE(s.find("Arquivos lidos: 1; linhas importadas: 2; linhas recusadas: 0; arquivos recusados: 0"),
            std::string::npos)
      << s;
  ConfereLivros("após importar de novo");
}

TEST_F(ImportarCodigosAjusteComando, BadCommandLinesAndFilesThatAreNotTablesChangeNothing) {
  std::string s;
  const std::string pr = Arquivo("Tabela_ajustes_ST_PR.txt", cTabelaPR);
  const std::string wNotas = Arquivo("notas.txt", "NUMERO|VALOR\nPR000001|10,00\n");
  const std::string wOutraTabela = Arquivo("Tabela_ajustes_E111_PR.txt",
                                           "COD_AJ_APUR|DESCRICAO|DATA_INI|DATA_FIM|VERSAO=1\nPR000001|Outros|01012020|\n");
  const struct {
    std::string Args;
    int Saida;
    const char* Trecho;
  } wCasos[] = {
      {"importar codigos-ajuste " + pr, 2, "--tabela"},
      {"importar codigos-ajuste --tabela e999 " + pr, 2, "Tabela desconhecida em --tabela: \"e999\""},
      {"importar codigos-ajuste --tabela , " + pr, 2, "Informe --tabela"},
      {"importar codigos-ajuste --tabela e220", 2, "linha de comando inválida"},
      {"importar codigos-ajuste --tabela e220 " + pr + " " + teste::EmAspasShell((FPasta / "falta.txt").string()), 1,
       "Arquivo não encontrado"},
      {"importar codigos-ajuste --tabela e220 " + pr + " " + wNotas, 1,
       "Arquivo: notas.txt - O arquivo está fora do layout esperado para essa importação!"},
      {"importar codigos-ajuste --tabela e220 " + wOutraTabela, 1,
       "Arquivo: Tabela_ajustes_E111_PR.txt - nenhuma linha das tabelas escolhidas"},
  };
  for (const auto& c : wCasos) {
    EXPECT_EQ(Escrita(c.Args, s), c.Saida) << c.Args << "\n" << s;
    EXPECT_NE(s.find(c.Trecho), std::string::npos) << c.Args << "\n" << s;
  }
  // Only the run with an out-of-layout file beside the table wrote: the table, whole.
  EXPECT_EQ(Linhas("select BDCODAJUST from OKA_BASE_TTABAJUICMSST order by 1"),
            (std::vector<std::string>{"PR110001", "PR120002"}));
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TTABAJUICMS"), 0);
  ConfereLivros("após as recusas");
}

TEST_F(ImportarCodigosAjusteComando, CtrlCBetweenFilesKeepsTheFilesWrittenBefore) {
  std::string s;
  const std::string mg = Arquivo("Tabela_ajustes_ST_MG.txt", cTabelaMG);
  const std::string pr = Arquivo("Tabela_ajustes_ST_PR.txt", cTabelaPR);
  EXPECT_EQ(teste::ExecutaEscritaEm(FBanco.string(), "importar codigos-ajuste --tabela e220 " + pr + " " + mg, s,
                                    "arquivo seguinte"),
            1)
      << s;
  EXPECT_NE(s.find("ficaram gravados só os arquivos Tabela_ajustes_ST_PR.txt."), std::string::npos) << s;
  EXPECT_EQ(Linhas("select BDCODAJUST from OKA_BASE_TTABAJUICMSST order by 1"),
            (std::vector<std::string>{"PR110001", "PR120002"}));
  ConfereLivros("após o Ctrl-C");
}

TEST_F(ImportarCodigosAjusteComando, AnImportedCodeIsTakenByGiaStAdjustmentsInTheMonthsItIsValid) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 40 --nome Comercio40 --cnpj " + std::string(teste::nfe::cEmpresa) +
                        " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa substituto --codigo 40 --uf MG --ie 0623079040081", s), 0) << s;
  const std::string wAjuste = "empresa ajuste-gia-st --codigo 40 --tipo 0 --uf MG --valor 1.234,56 ";
  // Before the table is imported the message names the command that imports it.
  EXPECT_EQ(Escrita(wAjuste + "--referencia 202403 --codigo-ajuste MG120001", s), 1) << s;
  EXPECT_NE(s.find("escrita importar codigos-ajuste --tabela e220"), std::string::npos) << s;

  ASSERT_EQ(Escrita("importar codigos-ajuste --tabela e220 " + Arquivo("Tabela_ajustes_ST_PR.txt", cTabelaPR) + " " +
                        Arquivo("Tabela_ajustes_ST_MG.txt", cTabelaMG),
                    s),
            1)
      << s;
  const struct {
    const char* Args;
    int Saida;
    const char* Trecho;
  } wCasos[] = {
      {"--referencia 202403 --codigo-ajuste mg120001", 0, "Ajuste "},
      {"--referencia 201905 --codigo-ajuste MG120002", 0, "Ajuste "},
      {"--referencia 202403 --codigo-ajuste MG120002", 1, "Código de ajuste MG120002 sem validade em 03/2024"},
      {"--referencia 202012 --codigo-ajuste MG110004", 1, "Código de ajuste MG110004 sem validade em 12/2020"},
      {"--referencia 202403 --codigo-ajuste MG129999", 1, "sem validade em 03/2024"},
      {"--referencia 202403 --codigo-ajuste MG12", 2, "Código do ajuste do ICMS-ST inválido"},
      {"--referencia 202403 --codigo-ajuste \"MG12'001\"", 2, "Código do ajuste do ICMS-ST inválido"},
  };
  for (const auto& c : wCasos) {
    EXPECT_EQ(Escrita(wAjuste + c.Args, s), c.Saida) << c.Args << "\n" << s;
    EXPECT_NE(s.find(c.Trecho), std::string::npos) << c.Args << "\n" << s;
  }
  // Each entry points at its code's row of the month.
  EXPECT_EQ(Linhas("select A.BDREFERENCIA, T.BDCODAJUST, cast(T.BDDATAINI as varchar(10)) from OKA_EMP_TLANAJUGIAST A join "
                   "OKA_BASE_TTABAJUICMSST T on (T.BDCODAJUICMSST = A.BDCODAJUICMSST) order by 1"),
            (std::vector<std::string>{"201905|MG120002|2018-01-01", "202403|MG120001|2020-01-01"}));
  ConfereLivros("após os ajustes");
}

}  // namespace ImportarCodigosAjusteComandoTest_
}  // namespace escrita
