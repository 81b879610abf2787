// "escrita apurar icms-ipi" as a user runs it before "escrita exportar efd-icms-ipi": the month's
// documents stored by "escrita importar nfe" or "escrita importar sped" (exits at 7, 12 and 18 %, ST
// withheld for another state, DIFAL/FCP to a non-contributor of another state, IPI), an E111 typed
// through its manager, the month assessed with the standard configurations of a new database, block E
// of the file against its own C190, the next month carrying the credit, a second run replacing the
// first, the other company untouched, the automatic obligations, the postings of an on-line company,
// E310 by the layout of its period, Ctrl-C in the middle of a run, and the refusals.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/ComandoTeste.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERDBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ApurarIcmsIpiComandoTest_ {

// The amount of an EFD field ("1.234,56" is never written; "1234,56").
double Numero(const std::string& prCampo) {
  std::string w = prCampo;
  for (char& c : w)
    if (c == ',') c = '.';
  return w.empty() ? 0.0 : std::stod(w);
}

std::vector<std::string> Campos(const std::string& prLinha) {
  std::vector<std::string> w;
  std::stringstream s(prLinha.substr(1));
  std::string c;
  while (std::getline(s, c, '|')) w.push_back(c);
  return w;
}

class ApurarIcmsIpiComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    TComandoTeste::SetUp();
    teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
  }

  double Valor(const std::string& prSQL) {
    const Variant v = FBanco.Conexao().ValorSQL(prSQL);
    return v.IsNull() ? 0.0 : v.AsFloat();
  }
  // Until "escrita empresa criar" gives new companies the standard SPED ICMS configuration.
  void ConfiguracaoApuracaoAteEmpresaCriar(int prEmpresa) {
    FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1, BDCODCONFIPI = 1 WHERE BDCODEMP = " +
                             std::to_string(prEmpresa));
  }
  // The company's EFD ICMS/IPI parameters from a month by the command, with the data of its
  // obligations to pay; the E310 export flag, which the command does not take, as the screen saves it.
  void Parametros(int prEmpresa, bool prExportaE310 = false, int prReferencia = 202301) {
    std::string s;
    ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo " + std::to_string(prEmpresa) + " --desde " +
                          std::to_string(prReferencia) + teste::cOpcoesObrigacoes,
                      s),
              0)
        << s;
    if (!prExportaE310) return;
    TComponent wDono(nullptr);
    auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_INT_TSPEDICMS where BDCODEMP = " + std::to_string(prEmpresa) +
                   " and BDREFERENCIA = " + std::to_string(prReferencia));
    m->Edit();
    m->FieldByName("BDEXPE310").SetAsBoolean(true);
    m->Post();
  }
  // An E111 adjustment as its screen saves it: the order from the server.
  void GravaE111(int prEmpresa, int prCodigo, int prReferencia, double prValor) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetChave_Servidor(prEmpresa, 0, 1);
    m->Append();
    m->SetCODEMP(prEmpresa);
    m->SetORDEME111220(wOrdem);
    m->SetREFERENCIA(prReferencia);
    m->SetCODAJUICMS(prCodigo);
    m->SetVLRAJU(prValor);
    m->SetBENEFICIO(false);
    m->Post();
    m->CommitRetanning();
  }
  std::string Exporta(int prEmpresa, const std::string& prIni, const std::string& prFim, int prSaida = 0) {
    std::string s;
    const auto wArq = FPasta / ("efd" + std::to_string(prEmpresa) + prIni + ".txt");
    EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa " + std::to_string(prEmpresa) + " --inicio " + prIni + " --fim " +
                          prFim + " --saida " + teste::EmAspasShell(wArq.string()),
                      s),
              prSaida)
        << s;
    if (prSaida != 0) {
      EXPECT_FALSE(std::filesystem::exists(wArq));
      return s;
    }
    std::ifstream f(wArq, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    EXPECT_EQ(teste::ProblemasEstruturaEfd(t.str()), std::vector<std::string>{}) << t.str();
    return t.str();
  }
  static std::vector<std::vector<std::string>> Registro(const std::string& prArquivo, const std::string& prReg) {
    std::vector<std::vector<std::string>> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|" + prReg + "|", 0) == 0) w.push_back(Campos(l));
    return w;
  }
  void MesImportado();
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ApurarIcmsIpiComando, TheMonthsEntriesGiveE110CreditsCarriedToTheNextMonthAndASecondRunReplacesTheFirst) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  // Company 2 is registered without the standard configuration (and without product lines).
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308 "
                    "--sem-linhas-produto",
                    s),
            0)
      << s;
  for (int e : {1, 2}) Parametros(e);  // product lines kept: the command registers them
  ConfiguracaoApuracaoAteEmpresaCriar(1);
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 3 --itens 4 --pasta " + teste::EmAspasShell((FPasta / "n1").string()), s), 0)
      << s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 2 --quantidade 1 --itens 2 --inicio 50 --pasta " +
                        teste::EmAspasShell((FPasta / "n2").string()),
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n1").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "n2").string()), s), 0) << s;

  // Not assessed yet: no file, and the command to run.
  const std::string wRecusa = Exporta(1, "2024-03-01", "2024-03-31", 1);
  EXPECT_NE(wRecusa.find("escrita apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31"), std::string::npos)
      << wRecusa;

  // A company without configuration is refused; the other is assessed all the same.
  EXPECT_EQ(Escrita("apurar icms-ipi --empresa 2,1 --inicio 2024-03-01 --fim 2024-04-30", s), 1) << s;
  EXPECT_NE(s.find("Empresa 2 sem configuração da apuração do ICMS"), std::string::npos) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: débitos 0,00, créditos "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGER where BDCODEMP = 2"), 0);

  const std::string wMarco = Exporta(1, "2024-03-01", "2024-03-31");
  // The credits are the ICMS of the entries' C190; no exit, nothing to pay, the whole credit carried.
  double wCreditosC190 = 0;
  for (const auto& c : Registro(wMarco, "C190")) wCreditosC190 += Numero(c.at(6));
  EXPECT_GT(wCreditosC190, 0.0);
  const auto wE110 = Registro(wMarco, "E110");
  ASSERT_EQ(wE110.size(), 1u);
  ASSERT_EQ(wE110[0].size(), 15u);  // REG and the fourteen values, zeros written
  EXPECT_EQ(wE110[0][1], "0,00");                                   // VL_TOT_DEBITOS
  EXPECT_DOUBLE_EQ(Numero(wE110[0][5]), wCreditosC190);             // VL_TOT_CREDITOS
  EXPECT_EQ(wE110[0][9], "0,00");                                   // VL_SLD_CREDOR_ANT
  EXPECT_EQ(wE110[0][10], "0,00");                                  // VL_SLD_APURADO
  EXPECT_EQ(wE110[0][12], "0,00");                                  // VL_ICMS_RECOLHER
  EXPECT_DOUBLE_EQ(Numero(wE110[0][13]), wCreditosC190);            // VL_SLD_CREDOR_TRANSPORTAR
  EXPECT_EQ(Registro(wMarco, "E100").size(), 1u);
  // The IPI of the month: no IPI in the notes, every E520 value zero.
  const auto wE520 = Registro(wMarco, "E520");
  ASSERT_EQ(wE520.size(), 1u);
  EXPECT_EQ(wE520[0], (std::vector<std::string>{"E520", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));

  // April without documents: zeros but the credit brought from March and carried on.
  const std::string wAbril = Exporta(1, "2024-04-01", "2024-04-30");
  const auto wE110Abr = Registro(wAbril, "E110");
  ASSERT_EQ(wE110Abr.size(), 1u);
  EXPECT_EQ(wE110Abr[0][5], "0,00");
  EXPECT_EQ(wE110Abr[0][9], wE110[0][13]);
  EXPECT_EQ(wE110Abr[0][13], wE110[0][13]);

  // A second run gives the same rows, not twice as many; the other company has none.
  const double wLinhas = Valor("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 1");
  EXPECT_EQ(wLinhas, 28);  // fourteen fields, two months
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_NE(s.find("1 mês(es) apurado(s)"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 1"), wLinhas);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TIPIGERREG where BDCODEMP = 1"), 14);
  EXPECT_EQ(Exporta(1, "2024-03-01", "2024-03-31"), wMarco);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 2"), 0);

  // One more entry in March, assessed again: the credits grow by that note's ICMS alone, and the
  // credit carried to April with them.
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 1 --itens 2 --inicio 80 --pasta " +
                        teste::EmAspasShell((FPasta / "n3").string()),
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n3").string()), s), 0) << s;
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-04-30", s), 0) << s;
  const std::string wMarco2 = Exporta(1, "2024-03-01", "2024-03-31");
  double wCreditos2 = 0, wNova = 0;
  for (const auto& c : Registro(wMarco2, "C190")) wCreditos2 += Numero(c.at(6));
  for (const auto& c : Registro(Exporta(1, "2024-03-01", "2024-03-31"), "C100"))
    if (c.at(7) == "80") wNova = Numero(c.at(21));  // the new note's VL_ICMS
  EXPECT_GT(wNova, 0.0);
  EXPECT_NEAR(wCreditos2 - wCreditosC190, wNova, 0.001);
  const auto wE110b = Registro(wMarco2, "E110");
  ASSERT_EQ(wE110b.size(), 1u);
  EXPECT_NEAR(Numero(wE110b[0][5]) - Numero(wE110[0][5]), wNova, 0.001);   // VL_TOT_CREDITOS
  EXPECT_NEAR(Numero(wE110b[0][13]) - Numero(wE110[0][13]), wNova, 0.001); // carried
  EXPECT_EQ(wE110b[0][1], "0,00");
  EXPECT_EQ(Registro(Exporta(1, "2024-04-01", "2024-04-30"), "E110")[0][9], wE110b[0][13]);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 1"), wLinhas);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 2"), 0);
  ConfereLivros();
}

// The EFD file of a month of an industry in SP, as another system wrote it: an entry with its items
// (ICMS 19,80), and the own exits with their C190 lines: 18 % in SP with IPI, 12 % to a contributor
// of PR with the ST withheld for PR, 7 % to a non-contributor of BA with the DIFAL and FCP of BA (C101).
std::vector<std::string> ArquivoSpedMes(const std::string& prCNPJ) {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + prCNPJ + "||SP|123|3550308||A|0|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR|1058|12345678000438||111|3550308||RUA A|1||CENTRO|",
      "|0150|C1|CLIENTE SP|1058|33444555000181||222|3550308||RUA B|2||CENTRO|",
      "|0150|C2|CLIENTE PR|1058|77666555000100||9012345678|4106902||RUA C|3||CENTRO|",
      "|0150|C3|CONSUMIDOR BA|1058||52998224725||2927408||RUA D|4||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|ITEM 1|||UN|00|84149039||84||18,00||",
      "|0200|P2|ITEM 2|||UN|00|84149039||84||18,00||",
      "|0990|10|",
      "|C001|0|",
      "|C100|0|1|F1|55|00|1|10|35240312345678000438550010000000101000000013|05032024|06032024|110,00|0|0|0|110,00|9|0|0|0|110,00|19,80|0|0|0|0|0|0|0|",
      "|C170|1|P1|ITEM 1|1|UN|60,00|0|0|000|1102||60,00|18,00|10,80|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C170|2|P2|ITEM 2|1|UN|50,00|0|0|000|1102||50,00|18,00|9,00|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|1102|18,00|110,00|110,00|19,80|0|0|0|0||",
      "|C100|1|0|C1|55|00|1|20|35240311222333000181550010000000201000000029|07032024|07032024|1050,00|0|0|0|1000,00|9|0|0|0|1000,00|180,00|0|0|50,00|0|0|0|0|",
      "|C190|000|5101|18,00|1050,00|1000,00|180,00|0|0|0|50,00||",
      "|C100|1|0|C2|55|00|1|21|35240311222333000181550010000000211000000026|08032024|08032024|524,00|0|0|0|500,00|9|0|0|0|500,00|60,00|700,00|24,00|0|0|0|0|0|",
      "|C190|010|6401|12,00|524,00|500,00|60,00|700,00|24,00|0|0||",
      "|C100|1|0|C3|55|00|1|22|35240311222333000181550010000000221000000023|09032024|09032024|200,00|0|0|0|200,00|9|0|0|0|200,00|14,00|0|0|0|0|0|0|0|",
      "|C101|4,00|27,00|0|",
      "|C190|000|6108|7,00|200,00|200,00|14,00|0|0|0|0||"};
  w.push_back("|C990|" + std::to_string(w.size() - 9) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The month of the file above, stored by "escrita importar sped", one E111 other credit of 30,00 typed
// through its manager, assessed and exported: every figure of block E from the documents.
// Company 1 with the month of the file above stored by "escrita importar sped" and one E111 other
// credit of 30,00 typed through its manager.
void ApurarIcmsIpiComando::MesImportado() {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  Parametros(1, true);
  ConfiguracaoApuracaoAteEmpresaCriar(1);
  // The state's code table row, as the table's import brings it: SP, own ICMS, other credits.
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) VALUES "
                           "(1, 26, 'SP020001', 'Outros créditos')");
  // The parties' cities, as the city table of the office holds them (the import of an EFD file does not
  // add a city new to the database: its party would be of no state).
  FBanco.Conexao().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) SELECT 4106902, 'Curitiba', "
                           "BDCODUF, 4106902 FROM TUF WHERE BDSIGLAUF = 'PR'");
  FBanco.Conexao().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) SELECT 2927408, 'Salvador', "
                           "BDCODUF, 2927408 FROM TUF WHERE BDSIGLAUF = 'BA'");
  const std::string wArq = GravaLinhas("marco.txt", ArquivoSpedMes("11222333000181"));
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArq), s), 0) << s;
  GravaE111(1, 1, 202403, 30.00);
  ConfereLivros();
}

TEST_F(ApurarIcmsIpiComando, AnImportedMonthWithSTDifalAndIpiGivesEveryWorksheetOfBlockE) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(MesImportado());
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: débitos 254,00, créditos 19,80, ICMS a recolher 204,20"), std::string::npos) << s;
  const std::string f = Exporta(1, "2024-03-01", "2024-03-31");

  // E110 against the file's own C190 of exits (CFOP 5/6) and of entries.
  double wDebitos = 0, wCreditos = 0;
  for (const auto& c : Registro(f, "C190")) (c.at(2)[0] >= '5' ? wDebitos : wCreditos) += Numero(c.at(6));
  EXPECT_DOUBLE_EQ(wDebitos, 254.00);
  EXPECT_DOUBLE_EQ(wCreditos, 19.80);
  // The exits keep what the file said of them: their CST in C190 and the DIFAL of BA in C101.
  std::vector<std::string> wCST;
  for (const auto& c : Registro(f, "C190")) wCST.push_back(c.at(1) + "/" + c.at(2));
  EXPECT_EQ(wCST, (std::vector<std::string>{"000/1102", "000/5101", "010/6401", "000/6108"})) << f;
  EXPECT_EQ(Registro(f, "C101"), (std::vector<std::vector<std::string>>{{"C101", "4,00", "27,00", "0,00"}})) << f;
  const auto e110 = Registro(f, "E110");
  ASSERT_EQ(e110.size(), 1u);
  ASSERT_EQ(e110[0].size(), 15u);
  EXPECT_DOUBLE_EQ(Numero(e110[0][1]), wDebitos);   // VL_TOT_DEBITOS
  EXPECT_DOUBLE_EQ(Numero(e110[0][5]), wCreditos);  // VL_TOT_CREDITOS
  EXPECT_DOUBLE_EQ(Numero(e110[0][7]), 30.00);      // VL_TOT_AJ_CREDITOS: the E111
  EXPECT_DOUBLE_EQ(Numero(e110[0][10]), 204.20);    // VL_SLD_APURADO = 254,00 - 19,80 - 30,00
  EXPECT_DOUBLE_EQ(Numero(e110[0][12]), 204.20);    // VL_ICMS_RECOLHER
  EXPECT_DOUBLE_EQ(Numero(e110[0][13]), 0.00);      // VL_SLD_CREDOR_TRANSPORTAR
  const auto e111 = Registro(f, "E111");
  ASSERT_EQ(e111.size(), 1u);
  EXPECT_EQ(e111[0][1], "SP020001");
  EXPECT_DOUBLE_EQ(Numero(e111[0][3]), 30.00);

  // E200/E210 of PR alone, with the ST withheld; E300/E310 of BA with its DIFAL and FCP.
  const auto e200 = Registro(f, "E200");
  ASSERT_EQ(e200.size(), 1u);
  EXPECT_EQ(e200[0][1], "PR");
  const auto e210 = Registro(f, "E210");
  ASSERT_EQ(e210.size(), 1u);
  EXPECT_EQ(e210[0][1], "1");                     // IND_MOV_ST
  EXPECT_DOUBLE_EQ(Numero(e210[0][7]), 24.00);    // VL_RETENCAO_ST
  EXPECT_DOUBLE_EQ(Numero(e210[0][12]), 24.00);   // VL_ICMS_RECOL_ST
  EXPECT_DOUBLE_EQ(Numero(e210[0][13]), 0.00);    // VL_SLD_CRED_ST_TRANSPORTAR
  EXPECT_DOUBLE_EQ(Numero(e210[0][10]), 24.00);   // VL_SLD_DEV_ANT_ST
  // Each E310 with the state of the E300 before it.
  std::map<std::string, std::vector<std::string>> wE310;
  std::string wUF;
  for (const auto& l : teste::LinhasEfd(f)) {
    const auto c = Campos(l);
    if (c.at(0) == "E300") wUF = c.at(1);
    if (c.at(0) == "E310") wE310[wUF] = c;
  }
  ASSERT_EQ(wE310.count("BA"), 1u) << f;
  const auto& ba = wE310["BA"];
  ASSERT_EQ(ba.size(), 22u);  // the layout from 2017
  EXPECT_EQ(ba[1], "1");                   // IND_MOV_FCP_DIFAL
  EXPECT_DOUBLE_EQ(Numero(ba[3]), 27.00);  // VL_TOT_DEBITOS_DIFAL: the C101's
  EXPECT_DOUBLE_EQ(Numero(ba[7]), 27.00);  // VL_SLD_DEV_ANT_DIFAL
  EXPECT_DOUBLE_EQ(Numero(ba[9]), 27.00);  // VL_RECOL_DIFAL
  EXPECT_DOUBLE_EQ(Numero(ba[13]), 4.00);  // VL_TOT_DEB_FCP
  EXPECT_DOUBLE_EQ(Numero(ba[17]), 4.00);  // VL_SLD_DEV_ANT_FCP
  EXPECT_DOUBLE_EQ(Numero(ba[19]), 4.00);  // VL_RECOL_FCP
  // No DIFAL for the company's own state or for PR.
  for (const auto& [uf, e] : wE310)
    if (uf != "BA") {
      for (std::size_t i = 2; i < e.size(); ++i) EXPECT_EQ(e[i], "0,00") << uf << " E310 campo " << i;
    }
  EXPECT_EQ(wE310.count("PR"), 0u);

  // E520: the IPI of the exit, no credit, 50,00 to pay.
  const auto e520 = Registro(f, "E520");
  ASSERT_EQ(e520.size(), 1u);
  EXPECT_EQ(e520[0], (std::vector<std::string>{"E520", "0,00", "50,00", "0,00", "0,00", "0,00", "0,00", "50,00"}));
  ConfereLivros();
}

// The imported month with the configuration asking for the automatic obligations: E116 of the ICMS to
// pay, E250 of the ST withheld for PR (a state without registration: one per document, due on its
// issue), E316 of the DIFAL and FCP of BA (a state that assesses them monthly). Each obligation equals
// its worksheet's figure; a second run leaves one set, a typed E116 and the other company untouched.
TEST_F(ApurarIcmsIpiComando, TheConfiguredObligationsComeFromTheAssessmentAndASecondRunReplacesThem) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(MesImportado());
  // The configuration's revenue codes and switches, none of the company's own.
  ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 202301 --codigo-receita-icms '' --codigo-receita-st '' "
                    "--codigo-receita-difal ''",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
  auto& c = FBanco.Conexao();
  // Table 5.4 of obligation codes comes with the database; the revenue codes as the office's table
  // holds them.
  c.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) SELECT 501, 'ICMS próprio', '046-2', "
            "BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'");
  c.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) SELECT 502, 'DIFAL por apuração', "
            "'100110', BDCODUF FROM TUF WHERE BDSIGLAUF = 'BA'");
  c.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) SELECT 503, 'FCP por apuração', "
            "'100137', BDCODUF FROM TUF WHERE BDSIGLAUF = 'BA'");
  c.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) SELECT 504, 'ICMS-ST por operação', "
            "'100099', BDCODUF FROM TUF WHERE BDSIGLAUF = 'PR'");
  c.ExecSQL("UPDATE TUF SET BDDIFALAPU = 'TRUE' WHERE BDSIGLAUF = 'BA'");
  // The configuration: E116 due on the 20th of the next month, revenue 046-2; the per-state ones.
  c.ExecSQL("UPDATE OKA_BASE_TCONFICMSSPED SET BDGERAE116 = 'TRUE', BDGERARE316AUT = 'TRUE', BDCODREC = 501, "
            "BDDIAVENCIMENTOE116 = 20, BDVENCIMENTOE116 = 1 WHERE BDCODCONFICMSSPED = 1");
  // The company's state due date (the DIFAL of BA by assessment): the 10th of the next month.
  c.ExecSQL("UPDATE TEMPRESAS SET BDDIAVCTOICMS = 10, BDVCTOMESICMS = 1 WHERE BDCODEMP = 1");
  // A typed obligation of the other company, which no run of company 1 may touch.
  c.ExecSQL("INSERT INTO OKA_EMP_TAJUICMSE116 (BDCODEMP, BDORDEME116250, BDREFERENCIA, BDCODICMSREC, BDVLRICMSREC, "
            "BDDATAVCTO) VALUES (2, 1, 202403, 1, 10, '2024-04-20')");

  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  const std::string f = Exporta(1, "2024-03-01", "2024-03-31");
  const auto e110 = Registro(f, "E110");
  ASSERT_EQ(e110.size(), 1u);
  const auto e116 = Registro(f, "E116");
  ASSERT_EQ(e116.size(), 1u) << f;
  EXPECT_EQ(e116[0], (std::vector<std::string>{"E116", "000", "204,20", "20042024", "046-2", "", "", "", "", "032024"}));
  EXPECT_DOUBLE_EQ(Numero(e116[0][2]), Numero(e110[0][12]) + Numero(e110[0][14]));  // VL_ICMS_RECOLHER + DEB_ESP
  // E250 right under PR's E210, with its VL_ICMS_RECOL_ST.
  const auto e210 = Registro(f, "E210");
  ASSERT_EQ(e210.size(), 1u);
  const auto e250 = Registro(f, "E250");
  ASSERT_EQ(e250.size(), 1u) << f;
  EXPECT_EQ(e250[0], (std::vector<std::string>{"E250", "999", "24,00", "08032024", "100099", "", "", "",
                                               "Ref. documento n\xBA 21", "032024"}));  // Latin-1
  EXPECT_DOUBLE_EQ(Numero(e250[0][2]), Numero(e210[0][12]));
  // E316 of BA: the DIFAL and the FCP to pay of its E310.
  std::vector<std::vector<std::string>> wE316;
  std::vector<std::string> wE310;
  std::string wUF;
  for (const auto& l : teste::LinhasEfd(f)) {
    const auto cs = Campos(l);
    if (cs.at(0) == "E300") wUF = cs.at(1);
    if (cs.at(0) == "E310" && wUF == "BA") wE310 = cs;
    if (cs.at(0) == "E316") {
      EXPECT_EQ(wUF, "BA") << l;
      wE316.push_back(cs);
    }
  }
  ASSERT_EQ(wE316.size(), 2u) << f;
  EXPECT_EQ(wE316[0], (std::vector<std::string>{"E316", "003", "27,00", "10042024", "100110", "", "", "", "", "032024"}));
  EXPECT_EQ(wE316[1], (std::vector<std::string>{"E316", "006", "4,00", "10042024", "100137", "", "", "", "", "032024"}));
  ASSERT_EQ(wE310.size(), 22u);
  EXPECT_DOUBLE_EQ(Numero(wE316[0][2]) + Numero(wE316[1][2]), Numero(wE310[9]) + Numero(wE310[19]));
  ConfereLivros();

  // The second run: the same obligations once, the same file.
  const std::string wObrigacoes =
      "select (select count(*) from OKA_EMP_TAJUICMSE116 where BDCODEMP = 1) * 10000 + (select count(*) from "
      "OKA_EMP_TAJUICMSSTE250 where BDCODEMP = 1) * 100 + (select count(*) from OKA_EMP_TAJUICMSSTE316 where BDCODEMP = 1) "
      "from RDB$DATABASE";
  EXPECT_EQ(Valor(wObrigacoes), 10102);
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_EQ(Valor(wObrigacoes), 10102);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TAPUE116 where BDCODEMP = 1"), 1);
  EXPECT_EQ(Registro(Exporta(1, "2024-03-01", "2024-03-31"), "E116"), e116);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TAJUICMSE116 where BDCODEMP = 2 and BDVLRICMSREC = 10"), 1);

  // Due on a Saturday (20/04/2024): anticipated to the Friday when the configuration says so.
  c.ExecSQL("UPDATE OKA_BASE_TCONFICMSSPED SET BDANTECIPARE116 = 'TRUE' WHERE BDCODCONFICMSSPED = 1");
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  const auto wAntecipado = Registro(Exporta(1, "2024-03-01", "2024-03-31"), "E116");
  ASSERT_EQ(wAntecipado.size(), 1u);
  EXPECT_EQ(wAntecipado[0][3], "19042024");

  // Without the setting nor the company's revenue codes the month, which has ICMS to pay, is refused
  // and keeps the obligations of the run before; the typed ones stay.
  c.ExecSQL("UPDATE OKA_BASE_TCONFICMSSPED SET BDGERAE116 = 'FALSE', BDGERARE316AUT = 'FALSE' WHERE BDCODCONFICMSSPED = 1");
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
  EXPECT_NE(s.find("--codigo-receita-icms"), std::string::npos) << s;
  EXPECT_EQ(Valor(wObrigacoes), 10102);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TAJUICMSE116 where BDCODEMP = 2"), 1);
  ConfereLivros();
}

// A company whose accounting is on-line posts its assessed ICMS: the debits of the exits, the credits
// of the entries and the E111 other credit of the standard configuration, each with its link to the
// month's worksheet, dated the month's last day; the books agree, and a second run replaces the
// postings instead of adding to them.
TEST_F(ApurarIcmsIpiComando, AnOnLineCompanyPostsTheAssessedValuesAndASecondRunReplacesThem) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(MesImportado());
  auto& c = FBanco.Conexao();
  // On-line plan 5 posting the ICMS from the assessment, with the accounts of configuration 1.
  c.ExecSQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (5, 1)");
  c.ExecSQL("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 5) "
            "matching (BDCODEMP, BDREFERENCIA)");
  c.ExecSQL("update or insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (1, 202401, 3, 4) "
            "matching (BDCODEMP, BDREFEMP)");
  int wChave = 900;
  for (const auto& [wFormula, wDeb, wCred] : {std::tuple{"SAIDA(1)", 31, 41}, {"ENTRADA(1)", 32, 31}, {"OUTROSCRED(1)", 33, 31}})
    c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
              "BDCLASSIFBUSCA) values (" + std::to_string(++wChave) + ", 5, '" + wFormula + "', " + std::to_string(wDeb) +
              ", " + std::to_string(wCred) + ", '03.002.000000011.T00000026')");
  const std::string wLancamentos =
      "select L.BDDEBITO || '/' || L.BDCREDITO || ' ' || cast(L.BDVALOR as numeric(18,2)) || ' ' || L.BDDATA "
      "from QNAB_EMPRESAS_TLAN L join TOL_OKA_EMP_TICMSSPEDGER V on (V.BDCODEMP = "
      "L.BDCODEMP and V.BDCHAVE = L.BDCHAVE) where V.BDCODEMP = 1 and V.BDCODPERIODO = 7 and V.BDREFERENCIA = 202403 "
      "order by L.BDDEBITO";
  auto Lancamentos = [&] {
    std::vector<std::string> w;
    for (const auto& l : c.ConsultaSQL(wLancamentos)) w.push_back(l[0].AsString());
    return w;
  };
  const std::vector<std::string> wEsperados{"31/41 254.00 2024-03-31", "32/31 19.80 2024-03-31",
                                            "33/31 30.00 2024-03-31"};
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_EQ(Lancamentos(), wEsperados) << s;
  ConfereLivros();
  const double wTotal = Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 1");
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_EQ(Lancamentos(), wEsperados);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 1"), wTotal);
  ConfereLivros();

  // Re-posted under plan 6 (the re-accounting of the month): the same values through its accounts.
  c.ExecSQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (6, 1)");
  for (const auto& [wFormula, wDeb, wCred] : {std::tuple{"SAIDA(1)", 61, 71}, {"ENTRADA(1)", 62, 61}, {"OUTROSCRED(1)", 63, 61}})
    c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
              "BDCLASSIFBUSCA) values (" + std::to_string(++wChave) + ", 6, '" + wFormula + "', " + std::to_string(wDeb) +
              ", " + std::to_string(wCred) + ", '03.002.000000011.T00000026')");
  TComponent wDono(nullptr);
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* r = TOKA_EMP_TICMSSPEDGERMGR::CreateMgr(&wDono, true);
  TProcessoRecontabilizacaoMGR wProcesso(&wDono, &c);
  wProcesso.AddDAO(r, [r](TDateTime i, TDateTime f, int p, int e) { return r->GetScriptDeleteIntermediarios(i, f, p, e); });
  EXPECT_TRUE(wProcesso.Executa(1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 6, wLista));
  for (const std::string& l : wLista->LinhasExibicao()) ADD_FAILURE() << l;
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"61/71 254.00 2024-03-31", "62/61 19.80 2024-03-31",
                                                     "63/61 30.00 2024-03-31"}));
  ConfereLivros();
}

// A company of a state whose missing accounts are reported (GO): the month whose debits find no account
// is refused with the accounting message and stays as it was, header included.
TEST_F(ApurarIcmsIpiComando, AMissingAccountRefusesTheMonthAndKeepsItAsItWas) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf GO --municipio 5208707", s), 0) << s;
  ConfiguracaoApuracaoAteEmpresaCriar(1);
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (5, 1)");
  c.ExecSQL("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 5) "
            "matching (BDCODEMP, BDREFERENCIA)");
  // Debits of 100,00 in the month, whose account the plan lacks.
  c.ExecSQL("update OKA_BASE_TCONFICMSSPEDFORM set BDFORMULAICMSSPED = '100' where BDCODCONFICMSSPED = 1 and "
            "BDCODQICMSSPED = 1 and BDNUMCAMPOICMSSPED = 1");
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: não apurada: contas da contabilização da apuração não configuradas"),
            std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGER"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGERREG"), 0);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
  ConfereLivros();
}

// Ctrl-C in the middle of a run of many months: the run says so in one line and exits 1; the months it
// finished keep the new assessment, the one it was working on and those after keep the run before's,
// none half of each.
TEST_F(ApurarIcmsIpiComando, CtrlCLeavesTheMonthBeingAssessedAsItWas) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ConfiguracaoApuracaoAteEmpresaCriar(1);
  ASSERT_NO_FATAL_FAILURE(Parametros(1, false, 201901));
  auto& c = FBanco.Conexao();
  auto Debitos = [&](const char* prFormula) {
    c.ExecSQL(std::string("update OKA_BASE_TCONFICMSSPEDFORM set BDFORMULAICMSSPED = '") + prFormula +
              "' where BDCODCONFICMSSPED = 1 and BDCODQICMSSPED = 1 and BDNUMCAMPOICMSSPED = 1");
  };
  const std::string wPeriodo = "apurar icms-ipi --empresa 1 --inicio 2019-01-01 --fim 2023-12-31";
  Debitos("1");
  ASSERT_EQ(Escrita(wPeriodo, s), 0) << s;
  Debitos("2");
  // The run in the background; Ctrl-C once it has reported its first month.
  const std::string wComando = teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " + wPeriodo + " --banco " +
                               teste::EmAspasShell(FBanco.Arquivo());
  c.Desconecta();
  s.clear();
  int wStatus = -1;
  const std::string wShell =
      "sh -c " + teste::EmAspasShell(wComando + " 2>&1 & p=$!; echo \"pid=$p\"; wait $p; echo \"rc=$?\"") + " 2>&1";
  if (FILE* p = ::popen(wShell.c_str(), "r")) {
    char wLinha[1024];
    long wPid = 0;
    bool wEnviado = false;
    while (std::fgets(wLinha, sizeof wLinha, p)) {
      const std::string l = wLinha;
      s += l;
      if (l.rfind("pid=", 0) == 0) wPid = std::stol(l.substr(4));
      if (!wEnviado && wPid > 0 && l.find(": débitos") != std::string::npos) {
        ::kill(static_cast<pid_t>(wPid), SIGINT);
        wEnviado = true;
      }
    }
    wStatus = ::pclose(p);
  }
  c.Conecta(FBanco.Arquivo());
  ASSERT_TRUE(WIFEXITED(wStatus)) << s;
  EXPECT_NE(s.find("rc=1"), std::string::npos) << s;
  std::size_t wLinhasCancelamento = 0;
  for (std::size_t i = s.find("escrita: interrompido (Ctrl-C): os meses já apurados ficam gravados; "); i != std::string::npos;
       i = s.find("escrita: interrompido (Ctrl-C)", i + 1))
    ++wLinhasCancelamento;
  EXPECT_EQ(wLinhasCancelamento, 1u) << s;
  EXPECT_EQ(s.find("shutdown"), std::string::npos) << s;
  // Every month whole, of one run or the other: the new ones first, then the old ones.
  const auto l = c.ConsultaSQL(
      "select G.BDREFERENCIA, (select count(*) from OKA_EMP_TICMSSPEDGERREG R where R.BDCODEMP = G.BDCODEMP and "
      "R.BDCODPERIODO = G.BDCODPERIODO and R.BDREFERENCIA = G.BDREFERENCIA), (select R.BDVALOR from "
      "OKA_EMP_TICMSSPEDGERREG R where R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO = G.BDCODPERIODO and R.BDREFERENCIA "
      "= G.BDREFERENCIA and R.BDCODQICMSSPED = 1 and R.BDNUMCAMPO = 1) from OKA_EMP_TICMSSPEDGER G where G.BDCODEMP = "
      "1 order by G.BDREFERENCIA");
  ASSERT_EQ(l.size(), 60u);
  int wNovos = 0;
  for (const auto& m : l) {
    EXPECT_EQ(m[1].AsInt64Def(), l[0][1].AsInt64Def()) << m[0].AsString();
    const double v = m[2].AsFloatDef();
    if (v == 2.0) {
      EXPECT_EQ(wNovos, &m - &l[0]) << "a new month after an old one: " << m[0].AsString();
      ++wNovos;
    } else {
      EXPECT_EQ(v, 1.0) << m[0].AsString();
    }
  }
  EXPECT_GE(wNovos, 1) << s;
  ASSERT_LT(wNovos, 60) << s;
  // The line names the first month left as it was.
  const int wRef = static_cast<int>(l[static_cast<std::size_t>(wNovos)][0].AsInt64Def());
  char wMes[96];  // the whole line: a shorter buffer checked only its beginning
  std::snprintf(wMes, sizeof wMes, "Empresa 1, %02d/%04d e os seguintes ficaram como estavam", wRef % 100, wRef / 100);
  EXPECT_NE(s.find(wMes), std::string::npos) << wMes << "\n" << s;
  ConfereLivros();
}

// E310 has the fields of its period's layout: 12 values up to 12/2016 (DIFAL and FCP together), 20 from
// 01/2017, both for the company's own state (from the worksheet) and for a state of an ST registration
// without DIFAL (the zero line).
TEST_F(ApurarIcmsIpiComando, E310HasTheFieldsOfThePeriodsLayout) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  Parametros(1, false, 201601);
  ConfiguracaoApuracaoAteEmpresaCriar(1);
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB, BDDIAVCTO) SELECT 1, "
                           "BDCODUF, '0623079040081', 9 FROM TUF WHERE BDSIGLAUF = 'MG'");
  for (const auto& [wIni, wFim, wCampos] : {std::tuple{"2016-03-01", "2016-03-31", 14u}, {"2017-03-01", "2017-03-31", 22u}}) {
    ASSERT_EQ(Escrita(std::string("apurar icms-ipi --empresa 1 --inicio ") + wIni + " --fim " + wFim, s), 0) << s;
    const std::string f = Exporta(1, wIni, wFim);
    std::map<std::string, std::vector<std::string>> wE310;
    std::string wUF;
    for (const auto& l : teste::LinhasEfd(f)) {
      const auto c = Campos(l);
      if (c.at(0) == "E300") wUF = c.at(1);
      if (c.at(0) == "E310") wE310[wUF] = c;
    }
    ASSERT_EQ(wE310.size(), 2u) << f;
    EXPECT_EQ(wE310["MG"][1], "0");  // IND_MOV_DIFAL: no operation
    for (const char* uf : {"SP", "MG"}) {
      ASSERT_EQ(wE310[uf].size(), wCampos) << wIni << " " << uf << "\n" << f;
      for (std::size_t i = 2; i < wCampos; ++i) EXPECT_EQ(wE310[uf][i], "0,00") << wIni << " " << uf << " campo " << i;
    }
  }
}

// A formula that fails leaves the month as the run before left it: header, values and per-state rows.
TEST_F(ApurarIcmsIpiComando, AFailedMonthKeepsTheRowsOfTheRunBefore) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ConfiguracaoApuracaoAteEmpresaCriar(1);
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 01/03/2024 --fim 31/03/2024", s), 0) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: débitos 0,00, créditos 0,00, ICMS a recolher 0,00, saldo credor a transportar 0,00"),
            std::string::npos)
      << s;
  const std::string wContagem =
      "select (select count(*) from OKA_EMP_TICMSSPEDGER) * 10000 + (select count(*) from OKA_EMP_TICMSSPEDGERREG) * 100 + "
      "(select count(*) from OKA_EMP_TICMSSPEDSTUF) from RDB$DATABASE";
  const double wAntes = Valor(wContagem);
  EXPECT_GT(wAntes, 10000);
  FBanco.Conexao().ExecSQL("UPDATE OKA_BASE_TCONFICMSSPEDFORM SET BDFORMULAICMSSPED = 'SEMFUNCAO()' WHERE "
                           "BDCODCONFICMSSPED = 1 AND BDCODQICMSSPED = 3 AND BDNUMCAMPOICMSSPED = 6");
  EXPECT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: não apurada: Quadro 3 Campo 6: "), std::string::npos) << s;
  EXPECT_EQ(Valor(wContagem), wAntes);
}

TEST_F(ApurarIcmsIpiComando, RefusedCommandLines) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 5 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  struct TCaso {
    std::string Args;
    int Saida;
    std::string Mensagem;
  };
  const std::vector<TCaso> wCasos{
      {"--empresa 5 --inicio 2024-03-31 --fim 2024-03-01", 2, "Período inválido"},
      {"--empresa 5 --inicio 2024-02-30 --fim 2024-03-31", 2, "Data inválida em --inicio"},
      {"--empresa x --inicio 2024-03-01 --fim 2024-03-31", 2, "Código de empresa inválido"},
      {"--empresa 6 --inicio 2024-03-01 --fim 2024-03-31", 1, "Empresa inexistente: 6."},
      {"--empresa 5 --inicio 2024-03-01", 2, "--fim"},
  };
  for (const TCaso& c : wCasos) {
    EXPECT_EQ(Escrita("apurar icms-ipi " + c.Args, s), c.Saida) << c.Args << "\n" << s;
    EXPECT_NE(s.find(c.Mensagem), std::string::npos) << c.Args << "\n" << s;
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGER"), 0);
}

}  // namespace ApurarIcmsIpiComandoTest_
}  // namespace escrita
