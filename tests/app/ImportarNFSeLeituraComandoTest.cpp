// "escrita importar nfse --somente-leitura" as a user runs it: a company of a Ginfes city created by
// the command line, its service file beside a truncated one, a file of no layout and another
// company's file; the JSON answer, the lines told, the exit code, and nothing stored.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ComandoTeste.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFSeLeituraComandoTest_ {

namespace fs = std::filesystem;

class ImportarNFSeLeituraComando : public teste::TComandoTeste {
protected:
  std::string FGinfes;

  void SetUp() override {
    TComandoTeste::SetUp();
    FGinfes = Le(std::string(ESCRITA_FIXTURES_DIR) + "/nfse/servico/ginfes-abrasf.xml");
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3518701", s), 0) << s;
  }

  static std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path Grava(const std::string& prNome, const std::string& t) {
    const fs::path p = FPasta / prNome;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << t;
    return p;
  }
  long long Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
};

TEST_F(ImportarNFSeLeituraComando, NotasBoasNoJSONECadaArquivoRuimNaSuaLinha) {
  Grava("notas/ginfes.xml", FGinfes);
  Grava("notas/truncado.xml", FGinfes.substr(0, FGinfes.size() / 2));
  Grava("notas/sem-leiaute.txt", "relatorio de servicos sem leiaute conhecido\n");
  Grava("notas/outra-empresa.xml", StringReplace(FGinfes, "11222333000181", "44555666000199", {rfReplaceAll}));
  const fs::path wJSON = FPasta / "notas.json";
  std::string s;
  EXPECT_EQ(Escrita("importar nfse --somente-leitura --empresa 1 --saida " + teste::EmAspasShell(wJSON.string()) + " " +
                        teste::EmAspasShell((FPasta / "notas").string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Arquivos lidos: 4; notas: 2; pessoas: 2; sem leiaute: 1; recusados: 2"), std::string::npos) << s;
  EXPECT_NE(s.find((FPasta / "notas/truncado.xml").string() + ": "), std::string::npos) << s;
  EXPECT_NE(s.find((FPasta / "notas/sem-leiaute.txt").string() + ": leiaute não reconhecido."), std::string::npos) << s;
  EXPECT_NE(s.find((FPasta / "notas/outra-empresa.xml").string() + ": O documento número '701' não pertence a esta empresa!"),
            std::string::npos)
      << s;
  EXPECT_EQ(s.find("ginfes.xml:"), std::string::npos) << s;

  const auto j = nlohmann::json::parse(Le(wJSON));
  ASSERT_EQ(j["NFSeProc"].size(), 2u);
  std::set<std::string> wNumeros;
  for (const auto& n : j["NFSeProc"]) wNumeros.insert(n["wNrDocInicial"].get<std::string>());
  EXPECT_EQ(wNumeros, (std::set<std::string>{"701", "88"}));
  ASSERT_EQ(j["NFSe_NProc"].size(), 1u);
  const auto r = nlohmann::json::parse(j["NFSe_NProc"][0].get<std::string>());
  EXPECT_EQ(r["chave"], (FPasta / "notas/sem-leiaute.txt").string());
  // Nothing was staged or stored.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER"), 0);
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), 0);
}

TEST_F(ImportarNFSeLeituraComando, TudoLidoSaiZeroComOJSONNaSaidaPadrao) {
  const fs::path a = Grava("ginfes.xml", FGinfes);
  std::string s;
  ASSERT_EQ(Escrita("importar nfse --somente-leitura --empresa 1 " + teste::EmAspasShell(a.string()), s), 0) << s;
  const size_t f = s.find('\n');
  ASSERT_NE(f, std::string::npos);
  const auto j = nlohmann::json::parse(s.substr(0, f));
  EXPECT_EQ(j["NFSeProc"].size(), 2u);
  EXPECT_EQ(j["PessoasProc"].size(), 2u);
  EXPECT_NE(s.find("Arquivos lidos: 1; notas: 2; pessoas: 2; sem leiaute: 0; recusados: 0"), std::string::npos) << s;
}

// A plain Abrasf answer (no provider's signature), which the import reads, is read here too.
TEST_F(ImportarNFSeLeituraComando, UmaRespostaAbrasfSemAssinaturaELida) {
  const fs::path a = std::string(ESCRITA_FIXTURES_DIR) + "/nfse/abrasf/emitida.xml";
  std::string s;
  ASSERT_EQ(Escrita("importar nfse --somente-leitura --empresa 1 " + teste::EmAspasShell(a.string()), s), 0) << s;
  EXPECT_NE(s.find("Arquivos lidos: 1; notas: 3;"), std::string::npos) << s;
  EXPECT_NE(s.find("sem leiaute: 0; recusados: 0"), std::string::npos) << s;
}

TEST_F(ImportarNFSeLeituraComando, IdentificarDaOLeiauteDeCadaArquivo) {
  const fs::path a = std::string(ESCRITA_FIXTURES_DIR) + "/nfse/abrasf/emitida.xml";
  const fs::path b = std::string(ESCRITA_FIXTURES_DIR) + "/nfse/ariss/tomada.xml";
  const fs::path wJSON = FPasta / "leiautes.json";
  std::string s;
  ASSERT_EQ(Escrita("importar nfse --somente-leitura --identificar --empresa 1 --saida " +
                        teste::EmAspasShell(wJSON.string()) + " " + teste::ArgumentosShell({a.string(), b.string()}),
                    s),
            0)
      << s;
  const auto j = nlohmann::json::parse(Le(wJSON));
  ASSERT_EQ(j["Arquivos"].size(), 2u);
  EXPECT_EQ(j["Arquivos"][0]["leiaute"], "tnfse_Abrasf");
  EXPECT_EQ(j["Arquivos"][1]["leiaute"], "tnfse_ARISS");
  EXPECT_NE(s.find("Arquivos lidos: 2; notas: 0; pessoas: 0; sem leiaute: 0; recusados: 0"), std::string::npos) << s;
}

TEST_F(ImportarNFSeLeituraComando, SaidaRuimOuLinhaDeComandoRuimRecusadasAntesDoTrabalho) {
  const fs::path a = Grava("ginfes.xml", FGinfes);
  const std::string wArq = " " + teste::EmAspasShell(a.string());
  std::string s;
  // A folder, a device: refused before any file is read.
  EXPECT_EQ(Escrita("importar nfse --somente-leitura --empresa 1 --saida " + teste::EmAspasShell(FPasta.string()) + wArq, s), 1);
  EXPECT_NE(s.find("é uma pasta"), std::string::npos) << s;
  EXPECT_EQ(s.find("Arquivos lidos"), std::string::npos) << s;
  EXPECT_EQ(Escrita("importar nfse --somente-leitura --empresa 1 --saida /dev/null" + wArq, s), 1);
  EXPECT_NE(s.find("não é um arquivo comum"), std::string::npos) << s;
  // The reading's options without the reading, and a reading without files: the command line is wrong.
  EXPECT_EQ(Escrita("importar nfse --identificar --empresa 1" + wArq, s), 2) << s;
  EXPECT_EQ(Escrita("importar nfse --somente-leitura --empresa 1", s), 2) << s;
  // A company that is not registered.
  EXPECT_EQ(Escrita("importar nfse --somente-leitura --empresa 9" + wArq, s), 1) << s;
}

// The same file read only and then imported: the notes of the answer are the entries stored.
TEST_F(ImportarNFSeLeituraComando, LeituraEImportacaoDaoAsMesmasNotas) {
  const fs::path a = Grava("ginfes.xml", FGinfes);
  std::string s;
  ASSERT_EQ(Escrita("importar nfse --somente-leitura --empresa 1 --saida " + teste::EmAspasShell((FPasta / "r.json").string()) +
                        " " + teste::EmAspasShell(a.string()),
                    s),
            0)
      << s;
  std::set<std::string> wLidas;
  const auto wResposta = nlohmann::json::parse(Le(FPasta / "r.json"));
  for (const auto& n : wResposta["NFSeProc"]) {
    const std::string wParte = n["wTipoLancSP"] == "E" ? n["wIdCliente"].get<std::string>() : n["wFornecedor"].get<std::string>();
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", n["wVlrContabil"].get<double>());
    wLidas.insert(n["wNrDocInicial"].get<std::string>() + "|" + wParte + "|" + b);
  }
  ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 529.982.247-25 --nome-participante 'Tomador padrão' "
                    "--especie NFSE --serie A --leiaute 10 --desde 202001",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfse --empresa 1 " + teste::EmAspasShell(a.string()), s), 0) << s;
  std::set<std::string> wGravadas;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(
           "select s.BDNUMDOCINI, t.BDCGCTER, s.BDVALORNOTA from OKA_EMP_TMOVSER s join TTERCEIRO t on t.BDCODTER = "
           "s.BDCODTER where s.BDCODEMP = 1"))
    wGravadas.insert(l[0].AsString() + "|" + SoNumeros(l[1].AsString()) + "|" + l[2].AsCurrency().ToFixed(2, '.'));
  EXPECT_EQ(wGravadas, wLidas);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

}  // namespace ImportarNFSeLeituraComandoTest_
}  // namespace escrita
