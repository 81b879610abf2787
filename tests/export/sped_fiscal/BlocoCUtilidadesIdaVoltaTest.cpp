// Utility bills there and back: an electricity bill received (C500 of model 06, no access key, its
// consumption class, two analytical lines of one CFOP) read by the SPED import as the host runs it,
// exported with its class as the layout codes it and both lines; the exported file imported into
// another company gives the same lines there, and a second import stores nothing twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "export/sped_fiscal/ImportacaoSpedIdaVoltaTeste.h"
#include "platform/rtl/StrUtils.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoCUtilidadesIdaVoltaTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
constexpr int cOutra = teste::TCenarioLivros::cEmpresaDestino;

class UtilidadesIdaVolta : public TExportacaoEfdTeste {
protected:
  teste::TImportacaoSpedIdaVolta FIdaVolta{FBanco.Conexao()};
  teste::TArquivosSpedTeste FArquivos{"sped-utilidades"};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    Exec("UPDATE OR INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, "
         "3550308) MATCHING (BDCODCID)");
    Exec("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (1253000, '1253')");
    Exec("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (6, 'NFEE')");
    for (const auto& [wCod, wCST] : std::vector<std::pair<int, const char*>>{{500, "000"}, {590, "090"}})
      Exec("UPDATE OR INSERT INTO OKA_BASE_TTABCSTICMS (BDCODCSTICMS, BDCSTICMS, BDDESCRICAO) VALUES (" +
           std::to_string(wCod) + ", '" + wCST + "', 'CST " + wCST + "')");
  }
  std::string CNPJ(int prEmp) {
    return TiraTodosSinais(
        FBanco.Conexao().ValorSQL("SELECT BDCNPJEMP FROM TEMPRESAS WHERE BDCODEMP = " + std::to_string(prEmp)).AsStringDef());
  }
  long long Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
  long long Documentos(int prEmp) {
    return Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(prEmp));
  }
  std::vector<std::string> Importa(int prEmp, const std::string& prArquivo) {
    return FIdaVolta.Importa(prEmp, prArquivo, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  }
  static std::vector<std::string> C5(const std::string& prArquivo) {
    std::vector<std::string> w;
    for (const std::string& l : Bloco(prArquivo, 'C'))
      if (l.rfind("|C5", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(UtilidadesIdaVolta, AReceivedBillKeepsItsClassAndBothLinesOfOneCfop) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '12.345.678/0001-95' WHERE BDCODEMP = " + std::to_string(cEmp) +
       " AND COALESCE(BDCNPJEMP, '') = ''");
  Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '98.765.432/0001-98' WHERE BDCODEMP = " + std::to_string(cOutra) +
       " AND COALESCE(BDCNPJEMP, '') = ''");
  Parametros(cEmp);
  Parametros(cOutra);
  const std::string wArquivo = FArquivos.Grava(
      {"|0000|017|0|01032024|31032024|EMPRESA|" + CNPJ(cEmp) + "||SP|123|3550308||A|1|", "|0001|0|",
       "|0150|F1|ENERGIA SA|1058|33344455000183||111|3550308||RUA A|1||CENTRO|", "|0990|3|", "|C001|0|",
       "|C500|0|1|F1|06|00|1||01|123|05032024|06032024|250,00|0,00|250,00|0,00|0,00|0,00|200,00|36,00|0,00|0,00||"
       "0,00|0,00|1|01|",
       "|C590|000|1253|18,00|200,00|200,00|36,00|0,00|0,00|0,00||", "|C590|090|1253|0,00|50,00|0,00|0,00|0,00|0,00|0,00||",
       "|C990|5|", "|9999|10|"});
  const std::vector<std::string> m = Importa(cEmp, wArquivo);
  ASSERT_EQ(Documentos(cEmp), 1) << ::testing::PrintToString(m);
  const std::string wExportado = Exporta(cEmp, 2024, 3);
  const std::vector<std::string> wC5 = C5(wExportado);
  ASSERT_EQ(wC5.size(), 3u) << wExportado;
  // The class as the layout codes it (field 9), the bill's total (field 13) and both lines, whose
  // operation values add up to it.
  const std::vector<std::string> wC500 = teste::CamposEfd(wC5[0]);
  ASSERT_GT(wC500.size(), 13u) << wC5[0];
  EXPECT_EQ(wC500[9], "01") << wC5[0];
  EXPECT_EQ(wC500[13], "250,00") << wC5[0];
  EXPECT_EQ(wC5[1], "|C590|000|1253|18,00|200,00|200,00|36,00|0,00|0,00|0,00||");
  EXPECT_EQ(wC5[2], "|C590|090|1253|0,00|50,00|0,00|0,00|0,00|0,00|0,00||");
  // The file again, in another company, twice: the same lines, the bill once.
  const std::string wOutro = FIdaVolta.ComoDaEmpresa(wExportado, cOutra);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    const std::vector<std::string> n = Importa(cOutra, wOutro);
    EXPECT_EQ(Documentos(cOutra), 1) << wVez << ::testing::PrintToString(n);
    EXPECT_EQ(C5(Exporta(cOutra, 2024, 3)), wC5) << wVez;
  }
  EXPECT_EQ(Documentos(cEmp), 1);
  Conferir();
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

}  // namespace BlocoCUtilidadesIdaVoltaTest_
}  // namespace escrita
