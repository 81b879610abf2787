// The country's municipalities a new database holds: a city given by its IBGE code alone (a company
// registered by the command, the participants of an EFD file's 0150, which carry no name) takes its
// name and the code's state; a code outside the table keeps "Município <code>"; a database updated
// from before the table renames the cities it had named by their codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/ChaveAcessoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace MunicipiosIbgeComandoTest_ {

class MunicipiosIbgeComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("municipios.fdb");
  }
};

TEST_F(MunicipiosIbgeComando, ACityGivenByItsCodeAloneTakesItsNameFromTheTable) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SC --municipio 4205407", s), 0) << s;
  ASSERT_EQ(Escrita("empresa mostrar --codigo 1", s), 0) << s;
  EXPECT_NE(s.find("Município: 4205407 - Florianópolis"), std::string::npos) << s;
  // Two suppliers known by their codes alone: one of Rio de Janeiro (another state), one of a code
  // the table does not have.
  const std::string k1 = teste::ComDigitoChave("3324031234567800019555001000000010100000000"),
                    k2 = teste::ComDigitoChave("4224031144477700016155001000000011100000000");
  const std::vector<std::string> cSped = {
      "|0000|017|0|01032024|31032024|DEMO|11222333000181||SC|123|4205407||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR RIO|1058|12345678000195||111|3304557||RUA A|1||CENTRO|",
      "|0150|F2|FORNECEDOR X|1058|11444777000161||222|4299999||RUA B|2||CENTRO|",
      "|0990|4|",
      "|C001|0|",
      "|C100|0|1|F1|55|00|1|10|" + k1 + "|05032024|06032024|1000,00|0|0|0|1000,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|2102|12,00|1000,00|1000,00|120,00|0|0|0|0||",
      "|C100|0|1|F2|55|00|1|11|" + k2 + "|05032024|06032024|1500,00|0|0|0|1500,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|1102|17,00|1500,00|1500,00|255,00|0|0|0|0||",
      "|C990|6|",
      "|9999|12|"};
  std::string wTexto;
  for (const auto& l : cSped) wTexto += l + "\r\n";
  std::ofstream(FPasta / "sped.txt", std::ios::binary) << wTexto;
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell((FPasta / "sped.txt").string()), s), 0) << s;
  EXPECT_EQ(Linhas("select c.BDCODIBGE, c.BDNOMCID, u.BDSIGLAUF from TTERCEIRO t join TCIDADE c on c.BDCODCID = "
                   "t.BDCODCID left join TUF u on u.BDCODUF = c.BDCODUF where t.BDCGCTER in ('12.345.678/0001-95', "
                   "'11.444.777/0001-61') order by 1"),
            (std::vector<std::string>{"3304557|Rio de Janeiro|RJ", "4299999|Município 4299999|SC"}));
  TConexaoBanco c;
  c.Conecta(FBanco.string());
  EXPECT_TRUE(teste::LivrosConferem(c));
  const auto o = teste::OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

TEST_F(MunicipiosIbgeComando, AnUpdatedDatabaseNamesTheCitiesItHadNamedByTheirCodes) {
  std::string s;
  // The database as it was before the table: the table and its file's record gone, two cities named
  // by their codes (one the table knows) and one named by the user.
  {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    c.ExecSQL("DELETE FROM TSCHEMA_ARQUIVOS WHERE BDARQUIVO = '2881_municipios_ibge.sql'");
    c.ExecSQL("DROP TABLE TMUNICIPIOS_IBGE");
    for (const char* l : {"(900001, 'Município 3550308', 3550308)", "(900002, 'Município 4299999', 4299999)",
                          "(900003, 'Capital', 3304557)"})
      c.ExecSQL(std::string("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODIBGE) VALUES ") + l);
  }
  ASSERT_EQ(Escrita("banco atualizar", s), 0) << s;
  EXPECT_EQ(Linhas("select BDCODCID, BDNOMCID from TCIDADE where BDCODCID >= 900001 order by 1"),
            (std::vector<std::string>{"900001|São Paulo", "900002|Município 4299999", "900003|Capital"}));
}

}  // namespace MunicipiosIbgeComandoTest_
}  // namespace escrita
