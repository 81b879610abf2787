// "escrita lancamentos listar" as a user runs it: notes of two companies stored by "escrita
// importar nfe", one line per document of the company asked with its key and value, the totals as
// the stored values add up, the period and type filters, and the refused command lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Encoding.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace LancamentosComandoTest_ {

class LancamentosComando : public teste::TComandoTeste {
protected:
  static std::vector<std::string> Linhas(const std::string& prTexto) {
    std::vector<std::string> w;
    std::istringstream s(prTexto);
    for (std::string l; std::getline(s, l);) w.push_back(l);
    return w;
  }
  static size_t Comecam(const std::vector<std::string>& prLinhas, const std::string& prInicio) {
    return static_cast<size_t>(
        std::count_if(prLinhas.begin(), prLinhas.end(), [&](const std::string& l) { return l.rfind(prInicio, 0) == 0; }));
  }
};

TEST_F(LancamentosComando, EachStoredDocumentOfTheCompanyIsOneLineAndTheTotalsAddUpToTheCent) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 3 --itens 3 --pasta " + teste::EmAspasShell((FPasta / "a").string()), s), 0)
      << s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 2 --quantidade 2 --inicio 50 --pasta " + teste::EmAspasShell((FPasta / "b").string()), s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "a").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;

  ASSERT_EQ(Escrita("lancamentos listar --empresa 1", s), 0) << s;
  auto l = Linhas(s);
  EXPECT_EQ(Comecam(l, "entradas "), 3u) << s;
  EXPECT_EQ(Comecam(l, "saídas "), 0u) << s;
  // Each line names its document's key as stored, and only the company's own.
  FBanco.Conexao().Desconecta();
  FBanco.Conexao().Conecta(FBanco.Arquivo());
  for (int wEmp : {1, 2}) {
    const std::string wChave =
        FBanco.Conexao().ValorSQL("select first 1 BDCHAVENFE from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(wEmp)).AsString();
    ASSERT_EQ(wChave.size(), 44u);
    EXPECT_EQ(s.find(wChave) != std::string::npos, wEmp == 1) << wEmp << "\n" << s;
  }
  // The total is the stored values' sum, written as the books write it.
  const std::string wSoma =
      FBanco.Conexao().ValorSQL("select cast(sum(BDVALORNOTA) * 100 as bigint) from OKA_EMP_TMOVENT where BDCODEMP = 1").AsString();
  ASSERT_FALSE(wSoma.empty());
  const std::string wTotal = wSoma.substr(0, wSoma.size() - 2) + "," + wSoma.substr(wSoma.size() - 2);
  EXPECT_NE(s.find("Total de entradas: 3 documento(s), " + wTotal + "\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Total de saídas: 0 documento(s), 0,00\n"), std::string::npos) << s;
  EXPECT_NE(s.find(" regular\n"), std::string::npos) << s;

  // The period (in either date syntax) and the type.
  ASSERT_EQ(Escrita("lancamentos listar --empresa 2 --tipo entradas --inicio 2024-03-01 --fim 31/03/2024", s), 0) << s;
  l = Linhas(s);
  EXPECT_EQ(Comecam(l, "entradas "), 2u) << s;
  EXPECT_EQ(s.find("Total de saídas"), std::string::npos) << s;
  ASSERT_EQ(Escrita("lancamentos listar --empresa 2 --inicio 2024-04-01", s), 0) << s;
  EXPECT_NE(s.find("Total de entradas: 0 documento(s), 0,00\n"), std::string::npos) << s;

  // A participant's name with accents, longer than its column: cut at a character and padded by
  // characters, so every line keeps its columns where the header puts them.
  FBanco.Conexao().ExecSQL("update TTERCEIRO set BDNOMETER = 'Distribuição Açucareira São João Ltda' where BDCODTER = "
                           "(select first 1 BDCODTER from OKA_EMP_TMOVENT where BDCODEMP = 1)");
  ASSERT_EQ(Escrita("lancamentos listar --empresa 1 --tipo entradas", s), 0) << s;
  l = Linhas(s);
  ASSERT_EQ(l.size(), 5u) << s;
  // The key column starts, in characters, where the header's "Chave" does.
  const auto wColuna = [](const std::string& prLinha, size_t prByte) { return Utf8Length(std::string_view(prLinha).substr(0, prByte)); };
  const int wChave = wColuna(l[0], l[0].find("Chave"));
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_TRUE(IsValidUtf8(l[i])) << l[i];
    EXPECT_EQ(wColuna(l[i], l[i].find("3524")), wChave) << l[0] << "\n" << l[i];
  }
  EXPECT_NE(s.find("Distribuição Açucareira São"), std::string::npos) << s;

  struct TCaso {
    const char* Args;
    int Saida;
    const char* Mensagem;
  };
  for (const TCaso& c : std::vector<TCaso>{
           {"--empresa 1 --tipo notas", 2, "Valor de --tipo inválido"},
           {"--empresa 1 --inicio 2024-02-30", 2, "Data inválida em --inicio"},
           {"--empresa 1 --inicio 2024-03-31 --fim 2024-03-01", 2, "Período inválido"},
           {"--empresa x", 2, "Código de empresa inválido"},
           {"--tipo entradas", 2, "falta a opção --empresa"},
           {"--empresa 9", 1, "Empresa inexistente: 9."},
       }) {
    EXPECT_EQ(Escrita(std::string("lancamentos listar ") + c.Args, s), c.Saida) << c.Args << "\n" << s;
    EXPECT_NE(s.find(c.Mensagem), std::string::npos) << c.Args << "\n" << s;
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << s;
  }
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

}  // namespace LancamentosComandoTest_
}  // namespace escrita
