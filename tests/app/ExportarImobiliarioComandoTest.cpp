// "escrita exportar dimob" and "escrita exportar dai" as a user runs them: the DIMOB file of each
// company of the year from its operations, a second run writing the same files, a DAI run without
// contracts that writes nothing, and the refused command lines.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaDimob.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportarImobiliarioComandoTest_ {

class ExportarImobiliarioComando : public teste::TComandoTeste {
protected:
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void SetUp() override {
    TComandoTeste::SetUp();
    // The city with its federal revenue code, as an office's city registry holds it.
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE, BDCODFED) values (10, 'São Paulo', 26, 3550308, "
         "7107)");
    for (int e : {1, 2}) {
      Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDENDEMP) values (" +
           std::to_string(e) + ", 'Incorporadora', '11.222.333/0001-81', 10, 'Rua Um, 5')");
      Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (" + std::to_string(e) +
           ", 202401, 3, 4)");
      Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" +
           std::to_string(e) + ", 202401, 8)");
      Exec("insert into OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPRE, BDLOGRADOURO, "
           "BDENDERECO, BDNURMERO, BDCEP, BDCODCID) values (" +
           std::to_string(e) + ", 3, 'Residencial Sol', 'Rua', 'das Acácias', '40', '04001-000', 10)");
      Exec("insert into OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDDESCRICAO) "
           "values (" + std::to_string(e) + ", 3, 7, 'Apto 101')");
    }
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Comprador Um', '111.444.777-35')");
    Exec("insert into OKA_BASE_TTABTIPOOPF200 (BDCODTIPOOPER, BDDESCRICAO, BDTIPOOPERIMOB, BDTIPOOPEREXP) "
         "values (90, 'Venda a prazo 2', 2, '02')");
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDCONTADEBPGTO, BDCONTACREDPGTO) values (1, 8, 'OPEIMOB(2)', 101, 201, 0, 250)");
    // An operation of company 1, typed through its manager.
    TComponent wDono(nullptr);
    auto* o = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(&wDono, true);
    o->Open();
    o->Append();
    o->SetCODEMP(1);
    o->SetCHAVE(10);
    o->SetCODEMPREENDIMENTO(3);
    o->SetCODIGOUNIIMOB(7);
    o->SetCODTER(45);
    o->SetTIPOOPERIMOB(2);
    o->SetNRCONTRATO("C-10");
    o->SetDATACONTRATO(EncodeDate(2024, 3, 10));
    o->SetVLRINCIALVENDA(Currency(1200));
    o->Post();
  }

  std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

// A city without the federal revenue's code (a database whose cities came from their national
// codes only): no declaration the program would refuse, one line naming the city, exit 1.
TEST_F(ExportarImobiliarioComando, DimobOfACityWithoutItsFederalCodeWritesNoFileAndNamesTheCity) {
  Exec("update TCIDADE set BDCODFED = null where BDCODCID = 10");
  std::string s;
  EXPECT_EQ(Escrita("exportar dimob --empresa 1 --ano 2024 --pasta " + teste::EmAspasShell(FPasta.string()), s), 1) << s;
  EXPECT_NE(s.find("O município São Paulo (IBGE 3550308) não tem o código da Receita Federal no cadastro de cidades "
                   "(da empresa 1): a DIMOB pede esse código."),
            std::string::npos)
      << s;
  EXPECT_EQ(s.find("sucesso"), std::string::npos) << s;
  EXPECT_FALSE(std::filesystem::exists(FPasta / "DIMOB_000001_2024.txt"));
}

TEST_F(ExportarImobiliarioComando, DimobWritesEachCompanysFileAndDaiWithoutContractsWritesNone) {
  std::string s;
  const std::string wPasta = " --pasta " + teste::EmAspasShell(FPasta.string());
  ASSERT_EQ(Escrita("exportar dimob --empresa 1,2 --ano 2024" + wPasta, s), 0) << s;
  EXPECT_NE(s.find("Exportação realizada com sucesso!"), std::string::npos) << s;
  EXPECT_NE(s.find("DIMOB 2024: 2 arquivo(s) gravado(s) de 2 empresa(s)."), std::string::npos) << s;
  // The declaration in the layout: header, declarant, the sale of the year, trailer; company 2
  // declares no operation.
  const std::string wArquivo = Le(FPasta / "DIMOB_000001_2024.txt");
  EXPECT_EQ(teste::ProblemasEstruturaDimob(wArquivo), std::vector<std::string>{});
  const std::string wR03 = wArquivo.substr(wArquivo.find("\r\nR03") + 2, 249);
  EXPECT_EQ(teste::CampoDimob(wR03, "CPF/CNPJ do Comprador"), "11144477735   ");
  EXPECT_EQ(teste::CampoDimob(wR03, "Valor da Operação"), "00000000120000");
  const std::string wVazio = Le(FPasta / "DIMOB_000002_2024.txt");
  EXPECT_EQ(teste::ProblemasEstruturaDimob(wVazio), std::vector<std::string>{});
  EXPECT_EQ(std::count(wVazio.begin(), wVazio.end(), '\n'), 3);
  // A rectifying declaration of the same year replaces the file: the same records, its receipt.
  ASSERT_EQ(Escrita("exportar dimob --empresa 1 --ano 2024 --retifica \"12'3\"" + wPasta, s), 0) << s;
  const std::string wRetificadora = Le(FPasta / "DIMOB_000001_2024.txt");
  EXPECT_EQ(teste::ProblemasEstruturaDimob(wRetificadora), std::vector<std::string>{});
  EXPECT_EQ(wRetificadora.substr(376 + 21, 11), "1" "0000000123");
  EXPECT_EQ(wRetificadora.substr(376 + 270), wArquivo.substr(376 + 270));

  // No contract in the period: the message, no file, exit 1.
  EXPECT_EQ(Escrita("exportar dai --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --filiais sim" + wPasta, s), 1);
  EXPECT_NE(s.find("Não há dados para serem exportados!"), std::string::npos) << s;
  EXPECT_NE(s.find("nenhum arquivo gravado"), std::string::npos) << s;
  EXPECT_FALSE(std::filesystem::exists(FPasta / "DAI_SP_000001_202403.txt"));

  // Refused command lines.
  EXPECT_EQ(Escrita("exportar dimob --empresa 1 --ano 24" + wPasta, s), 2) << s;
  EXPECT_EQ(Escrita("exportar dai --empresa 1 --inicio 2024-03-31 --fim 2024-03-01" + wPasta, s), 2) << s;
  EXPECT_EQ(Escrita("exportar dai --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --filiais talvez" + wPasta, s), 2)
      << s;
  EXPECT_EQ(Escrita("exportar dimob --empresa 9 --ano 2024" + wPasta, s), 1) << s;
  EXPECT_NE(s.find("Empresa inexistente: 9."), std::string::npos) << s;
  EXPECT_EQ(Escrita("exportar dimob --empresa 1 --ano 2024 --pasta /nao/existe", s), 1) << s;
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
}

}  // namespace ExportarImobiliarioComandoTest_
}  // namespace escrita
