// Withholdings at the source through the roads a user takes: service notes of the Abrasf layout
// paid by a federal body, which withheld PIS, COFINS, CSLL and IR, read by "escrita importar nfse";
// the month's sales read by "escrita importar nfe"; "escrita apurar pis-cofins" and "escrita exportar
// efd-contribuicoes", each as a process. F600, the deductions of M200/M600 and the control of
// 1300/1700 are checked by hand and against the layout's rules; what a month does not deduct is
// deducted the next month; a withholding stored after the month was assessed reaches the file as a
// balance still to deduct, not as deducted; a second run and another company; ledger and orphan
// checks after each step.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/RegrasBlocoMContribuicoes.h"

namespace escrita {
namespace ApurarPisCofinsRetencoesComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

using namespace teste::piscofins;

// March as `MarcoApurado` leaves it, in the file: its F600, M200/M210, M600/M610, 1300 and 1700.
const std::vector<std::string> cMarcoApurado{
    "|F600|01|08032024|2000,00|73,00|6190|0|00394460000141|13,00|60,00|0|",
    "|F600|01|20032024|1000,00|36,50|6190|0|00394460000141|6,50|30,00|0|",
    "|M200|16,50|0,00|0,00|16,50|16,50|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|0,000||16,50|0,00|0,00|0,00|0,00|16,50|",
    "|M600|76,00|0,00|0,00|76,00|76,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    "|M610|01|1000,00|1000,00|0,00|0,00|1000,00|7,6000|0,000||76,00|0,00|0,00|0,00|0,00|76,00|",
    "|1300|01|032024|19,50|16,50|0,00|0,00|3,00|",
    "|1700|01|032024|90,00|76,00|0,00|0,00|14,00|"};

class ApurarPisCofinsRetencoes : public TPisCofinsComando {
protected:
  // The lines of F600, M200, M210, M600, M610, 1300 and 1700.
  static std::vector<std::string> Retencoes(const std::string& prArquivo) {
    return Registros(prArquivo, {"|F600|", "|M200|", "|M210|", "|M600|", "|M610|", "|1300|", "|1700|"});
  }
  // The company's EFD Contribuições and NFS-e parameters and its withholding setup, then March as the
  // later tests start from it: a sale of 1000.00 and two services of 2000.00 and 1000.00 withholding
  // PIS, COFINS, CSLL and IR, imported by the commands and assessed.
  // Companies 1 and 2 in Salvador (BA) and the official tables the withholding tests read.
  void DuasEmpresasDeSalvador() {
    for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf BA --municipio 2927408",
                          "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf BA --municipio 2927408"}) {
      std::string x;
      ASSERT_EQ(Escrita(a, x), 0) << x;
    }
    TabelasOficiais();
  }
  void MarcoApurado(int prEmp) {
    std::string s;
    const std::string e = std::to_string(prEmp);
    const char* wCNPJ = prEmp == 1 ? cEmpresa : cOutra;
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + e + " --desde 202401 --incidencia 1 --criterio 3", s), 0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo " + e + " --participante 52998224725 --nome-participante 'Tomador padrão'"
                      " --especie NFSE --serie A --leiaute 10 --desde 202001",
                      s),
              0)
        << s;
    ParametrosRetencao(prEmp);
    const fs::path wMarco = FPasta / ("marco" + e);
    TNota v;
    v.Numero = 101;
    v.Emit = wCNPJ;
    v.Dest = cFornecedor;
    v.Linhas = {{"5102", 100000, 0, 0, 0, 0, 0, 0, false, "01"}};
    Grava(wMarco / "nfe" / "venda-101.xml", TextoNota(v));
    Grava(wMarco / "nfse" / "nfse-201.xml", TextoNotaServico({201, wCNPJ, "2024-03-08", 200000, 1300, 6000, 2000, 9600}));
    Grava(wMarco / "nfse" / "nfse-202.xml", TextoNotaServico({202, wCNPJ, "2024-03-20", 100000, 650, 3000, 1000, 4800}));
    Importa(prEmp, "nfe", wMarco / "nfe");
    Importa(prEmp, "nfse", wMarco / "nfse");
    Apura(prEmp, "2024-03-01", "2024-03-31");
  }
};

// March: a sale of 1000.00 at the basic rates (PIS 16.50, COFINS 76.00) and two services to the
// federal body, of 2000.00 and 1000.00, with 0.65 % PIS, 3 % COFINS, 1 % CSLL and 4.8 % IR withheld
// (PIS 19.50 and COFINS 90.00 in all). The month deducts what it owes (16.50 and 76.00) and carries
// 3.00 and 14.00, which April deducts from its own sale. A service of April stored after April was
// assessed is written as withheld and not yet deducted (with a message to assess again), and
// deducted once April is assessed again.
TEST_F(ApurarPisCofinsRetencoes, ServicesPaidByAFederalBodyAreDeductedCarriedAndExportedByHand) {
  // Two companies of Salvador, whose city reads the Abrasf layout.
  for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf BA --municipio 2927408",
                        "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf BA --municipio 2927408"}) {
    std::string x;
    ASSERT_EQ(Escrita(a, x), 0) << x;
  }
  TabelasOficiais();
  std::string s;
  for (int wEmp : {1, 2}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp));
    const std::string e = std::to_string(wEmp);
    const char* wCNPJ = wEmp == 1 ? cEmpresa : cOutra;
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + e + " --desde 202401 --incidencia 1 --criterio 3", s), 0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo " + e + " --participante 52998224725 --nome-participante 'Tomador padrão' --especie NFSE --serie A --leiaute 10"
                      " --desde 202001",
                      s),
              0)
        << s;
    ParametrosRetencao(wEmp);

    // The month's notes, as their issuers wrote them.
    const fs::path wMarco = FPasta / ("marco" + e), wAbril = FPasta / ("abril" + e), wTardia = FPasta / ("tardia" + e);
    TNota v;
    v.Numero = 101;
    v.Emit = wCNPJ;
    v.Dest = cFornecedor;
    v.Linhas = {{"5102", 100000, 0, 0, 0, 0, 0, 0, false, "01"}};
    Grava(wMarco / "nfe" / "venda-101.xml", TextoNota(v));
    TNotaServico a{201, wCNPJ, "2024-03-08", 200000, 1300, 6000, 2000, 9600};
    TNotaServico b{202, wCNPJ, "2024-03-20", 100000, 650, 3000, 1000, 4800};
    Grava(wMarco / "nfse" / "nfse-201.xml", TextoNotaServico(a));
    Grava(wMarco / "nfse" / "nfse-202.xml", TextoNotaServico(b));
    TNota va = v;
    va.Numero = 102;
    va.Data = "2024-04-05";
    Grava(wAbril / "venda-102.xml", TextoNota(va));
    TNotaServico c{203, wCNPJ, "2024-04-18", 100000, 650, 3000, 1000, 4800};
    Grava(wTardia / "nfse-203.xml", TextoNotaServico(c));

    Importa(wEmp, "nfe", wMarco / "nfe");
    Importa(wEmp, "nfse", wMarco / "nfse");
    // The withholdings as the import stored them, under the company's parameters.
    EXPECT_EQ(Linhas("select s.BDNUMDOCINI, cast(r.BDVLRPIS as numeric(18,2)), cast(r.BDVLRCOFINS as numeric(18,2)),"
                     " cast(r.BDVLRCSOCIAL as numeric(18,2)), cast(r.BDVLRIR as numeric(18,2)), r.BDCODRECPIS,"
                     " r.BDCODRECCOFINS, r.BDCODIND_NAT_RET from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERRET r on"
                     " (r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE) where s.BDCODEMP = " + e + " order by 1"),
              (std::vector<std::string>{"201|13|60|20|96|6190|6190|1", "202|6,5|30|10|48|6190|6190|1"}));

    const std::vector<std::string>& cMarco = cMarcoApurado;
    // Assessed, exported; assessed and exported again, the notes imported again in between.
    for (int wVez : {1, 2}) {
      SCOPED_TRACE("março, vez " + std::to_string(wVez));
      if (wVez == 2) Importa(wEmp, "nfse", wMarco / "nfse");
      Apura(wEmp, "2024-03-01", "2024-03-31");
      const std::string wArquivo = Exporta(wEmp, "2024-03-01", "2024-03-31", s);
      EXPECT_EQ(Retencoes(wArquivo), cMarco) << Junta(Retencoes(wArquivo));
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wArquivo), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wArquivo), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
      ConfereLivros();
    }

    // April: 16.50 and 76.00 owed, March's 3.00 and 14.00 deducted first.
    Importa(wEmp, "nfe", wAbril);
    Apura(wEmp, "2024-04-01", "2024-04-30");
    const std::vector<std::string> cAbril{
        "|M200|16,50|0,00|0,00|16,50|3,00|0,00|13,50|0,00|0,00|0,00|0,00|13,50|",
        "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|0,000||16,50|0,00|0,00|0,00|0,00|16,50|",
        "|M600|76,00|0,00|0,00|76,00|14,00|0,00|62,00|0,00|0,00|0,00|0,00|62,00|",
        "|M610|01|1000,00|1000,00|0,00|0,00|1000,00|7,6000|0,000||76,00|0,00|0,00|0,00|0,00|76,00|",
        "|1300|01|032024|19,50|19,50|0,00|0,00|0,00|",
        "|1700|01|032024|90,00|90,00|0,00|0,00|0,00|"};
    std::string wArquivo = Exporta(wEmp, "2024-04-01", "2024-04-30", s);
    EXPECT_EQ(Retencoes(wArquivo), cAbril) << Junta(Retencoes(wArquivo));
    EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});

    // A service of April stored after April was assessed: the month is refused, naming the
    // assessment to run again, and no file is written.
    Importa(wEmp, "nfse", wTardia);
    const fs::path wRecusada = FPasta / ("recusada" + std::to_string(wEmp));
    fs::create_directories(wRecusada);
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa " + std::to_string(wEmp) +
                          " --inicio 2024-04-01 --fim 2024-04-30 --pasta " + teste::EmAspasShell(wRecusada.string()),
                      s),
              1);
    EXPECT_NE(s.find("EFD Contribuições da empresa " + std::to_string(wEmp) +
                     ": os documentos do mês 04/2024 mudaram depois da sua apuração; execute \"escrita apurar "
                     "pis-cofins --empresa " + std::to_string(wEmp) + " --inicio 2024-04-01 --fim 2024-04-30\""),
              std::string::npos)
        << s;
    EXPECT_TRUE(fs::is_empty(wRecusada));
    // Exported anyway when the user says so: the file keeps its F600 and writes its withholding as a
    // balance the assessment has not deducted, and says to assess again.
    wArquivo = Exporta(wEmp, "2024-04-01", "2024-04-30", s, " --aceitar-apuracao-anterior");
    std::vector<std::string> wTardio = cAbril;
    wTardio.insert(wTardio.begin(), "|F600|01|18042024|1000,00|36,50|6190|0|00394460000141|6,50|30,00|0|");
    wTardio.insert(wTardio.begin() + 5, "|1300|01|042024|6,50|0,00|0,00|0,00|6,50|");
    wTardio.insert(wTardio.begin() + 7, "|1700|01|042024|30,00|0,00|0,00|0,00|30,00|");
    EXPECT_EQ(Retencoes(wArquivo), wTardio) << Junta(Retencoes(wArquivo));
    EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
    EXPECT_NE(s.find("retenções na fonte que a apuração do bloco M de 04/2024 não deduziu"), std::string::npos) << s;

    // April assessed again: its own withholding deducted after March's balance (PIS 3.00 + 6.50,
    // COFINS 14.00 + 30.00).
    Apura(wEmp, "2024-04-01", "2024-04-30");
    wArquivo = Exporta(wEmp, "2024-04-01", "2024-04-30", s);
    EXPECT_EQ(Retencoes(wArquivo),
              (std::vector<std::string>{
                  "|F600|01|18042024|1000,00|36,50|6190|0|00394460000141|6,50|30,00|0|",
                  "|M200|16,50|0,00|0,00|16,50|9,50|0,00|7,00|0,00|0,00|0,00|0,00|7,00|", cAbril[1],
                  "|M600|76,00|0,00|0,00|76,00|44,00|0,00|32,00|0,00|0,00|0,00|0,00|32,00|", cAbril[3],
                  "|1300|01|032024|19,50|19,50|0,00|0,00|0,00|", "|1300|01|042024|6,50|6,50|0,00|0,00|0,00|",
                  "|1700|01|032024|90,00|90,00|0,00|0,00|0,00|", "|1700|01|042024|30,00|30,00|0,00|0,00|0,00|"}))
        << Junta(Retencoes(wArquivo));
    EXPECT_EQ(s.find("não deduziu"), std::string::npos) << s;
    EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});

    // March again: April's deductions do not come back into it.
    Apura(wEmp, "2024-03-01", "2024-03-31");
    EXPECT_EQ(Retencoes(Exporta(wEmp, "2024-03-01", "2024-03-31", s)), cMarco);
    ConfereLivros();
  }
  // Each company keeps its own rows.
  EXPECT_EQ(Linhas("select BDCODMATRIZ, BDREFERENCIA, count(*) from OKA_EMP_TBLOCOMF600 group by 1, 2 order by 1, 2"),
            (std::vector<std::string>{"1|202403|2", "1|202404|1", "2|202403|2", "2|202404|1"}));
  EXPECT_EQ(Linhas("select BDCODMATRIZ, BDREFERENCIA, count(*) from OKA_EMP_TBLOCOM1300_1700 group by 1, 2 order by 1, 2"),
            (std::vector<std::string>{"1|202403|2", "1|202404|4", "2|202403|2", "2|202404|4"}));
}

// March assessed with its two services to the federal body stored (F600 of 08/03 and 20/03); then
// a third service of March stored after it (25/03, PIS 6.50, COFINS 30.00): the file writes it in
// F600 beside the stored ones and adds it to March's control as withheld and not deducted (the
// balance grows from 3.00 / 14.00 to 9.50 / 44.00), M200/M600 as the assessment left them, the
// message naming 03/2024; the other company's file, without a late service, is as it was and says
// nothing. March assessed again writes the same withholdings, now from the assessment, silently.
TEST_F(ApurarPisCofinsRetencoes, AWithholdingStoredAfterAnAssessmentThatStoredOthersIsABalanceToDeduct) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresasDeSalvador());
  std::string s;
  const std::vector<std::string>& cMarco = cMarcoApurado;
  std::vector<std::string> wComTardia = cMarco;
  wComTardia.insert(wComTardia.begin() + 2, "|F600|01|25032024|1000,00|36,50|6190|0|00394460000141|6,50|30,00|0|");
  wComTardia[7] = "|1300|01|032024|26,00|16,50|0,00|0,00|9,50|";
  wComTardia[8] = "|1700|01|032024|120,00|76,00|0,00|0,00|44,00|";
  for (int wEmp : {1, 2}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp));
    ASSERT_NO_FATAL_FAILURE(MarcoApurado(wEmp));
  }
  const fs::path wTardia = FPasta / "tardia";
  Grava(wTardia / "nfse-204.xml", TextoNotaServico({204, cEmpresa, "2024-03-25", 100000, 650, 3000, 1000, 4800}));
  Importa(1, "nfse", wTardia);

  // Company 1's month changed after its assessment: exported only when the user says so.
  const std::string wAceita = " --aceitar-apuracao-anterior";
  std::string wArquivo = Exporta(1, "2024-03-01", "2024-03-31", s, wAceita);
  EXPECT_EQ(Retencoes(wArquivo), wComTardia) << Junta(Retencoes(wArquivo));
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wArquivo), std::vector<std::string>{});
  EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wArquivo), std::vector<std::string>{});
  EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
  EXPECT_NE(s.find("Empresa 1: há retenções na fonte que a apuração do bloco M de 03/2024 não deduziu"),
            std::string::npos)
      << s;
  // Exported again: the same file, nothing counted twice.
  EXPECT_EQ(Retencoes(Exporta(1, "2024-03-01", "2024-03-31", s, wAceita)), wComTardia);
  wArquivo = Exporta(2, "2024-03-01", "2024-03-31", s);
  EXPECT_EQ(Retencoes(wArquivo), cMarco) << Junta(Retencoes(wArquivo));
  EXPECT_EQ(s.find("não deduziu"), std::string::npos) << s;

  // Assessed again: the assessment stores the third withholding; March owes no more than it did.
  Apura(1, "2024-03-01", "2024-03-31");
  wArquivo = Exporta(1, "2024-03-01", "2024-03-31", s);
  EXPECT_EQ(Retencoes(wArquivo), wComTardia) << Junta(Retencoes(wArquivo));
  EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
  EXPECT_EQ(s.find("não deduziu"), std::string::npos) << s;
  EXPECT_EQ(Linhas("select BDCODMATRIZ, count(*) from OKA_EMP_TBLOCOMF600 group by 1 order by 1"),
            (std::vector<std::string>{"1|3", "2|2"}));
  ConfereLivros();
}

// March as above, for two companies. The federal body cancels the second service of company 1
// after March was assessed, and the portal gives the note back cancelled: the file keeps writing
// the withholdings the assessment stored (and deducted), telling the user to assess again, until
// March is assessed again, which
// replaces them with the one left: PIS 13.00 and COFINS 60.00 withheld and deducted, 3.50 and
// 16.00 still to pay, nothing carried. A second assessment leaves the same; company 2 keeps its own.
TEST_F(ApurarPisCofinsRetencoes, AWithholdingCancelledAfterTheAssessmentLeavesTheFileWhenTheMonthIsAssessedAgain) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresasDeSalvador());
  std::string s;
  const std::vector<std::string>& cMarco = cMarcoApurado;
  const std::vector<std::string> cSemASegunda{
      "|F600|01|08032024|2000,00|73,00|6190|0|00394460000141|13,00|60,00|0|",
      "|M200|16,50|0,00|0,00|16,50|13,00|0,00|3,50|0,00|0,00|0,00|0,00|3,50|",
      "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|0,000||16,50|0,00|0,00|0,00|0,00|16,50|",
      "|M600|76,00|0,00|0,00|76,00|60,00|0,00|16,00|0,00|0,00|0,00|0,00|16,00|",
      "|M610|01|1000,00|1000,00|0,00|0,00|1000,00|7,6000|0,000||76,00|0,00|0,00|0,00|0,00|76,00|",
      "|1300|01|032024|13,00|13,00|0,00|0,00|0,00|",
      "|1700|01|032024|60,00|60,00|0,00|0,00|0,00|"};
  for (int wEmp : {1, 2}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp));
    ASSERT_NO_FATAL_FAILURE(MarcoApurado(wEmp));
    EXPECT_EQ(Retencoes(Exporta(wEmp, "2024-03-01", "2024-03-31", s)), cMarco);
  }
  // The second service of company 1 comes back cancelled.
  TNotaServico wCancelada{202, cEmpresa, "2024-03-20", 100000, 650, 3000, 1000, 4800};
  wCancelada.Cancelada = "2024-03-27";
  Grava(FPasta / "cancelada" / "nfse-202.xml", TextoNotaServico(wCancelada));
  Importa(1, "nfse", FPasta / "cancelada");
  ASSERT_EQ(Linhas("select BDCODSITNF from OKA_EMP_TMOVSER where BDCODEMP = 1 and BDNUMDOCINI = '202'"),
            std::vector<std::string>{"2"});
  // Until assessed again, the file is the assessment's, and the user is told to assess again.
  EXPECT_EQ(Retencoes(Exporta(1, "2024-03-01", "2024-03-31", s)), cMarco);
  const std::string cAviso = "Empresa 1: há retenções na fonte que a apuração do bloco M de 03/2024 deduziu e que os"
                             " lançamentos já não têm por inteiro (alteradas, canceladas ou excluídas depois dela); vão"
                             " ao arquivo como apuradas. Refaça a apuração do bloco M e exporte de novo.";
  EXPECT_NE(s.find(cAviso), std::string::npos) << s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Apura(1, "2024-03-01", "2024-03-31");
    const std::string wArquivo = Exporta(1, "2024-03-01", "2024-03-31", s);
    EXPECT_EQ(Retencoes(wArquivo), cSemASegunda) << Junta(Retencoes(wArquivo));
    EXPECT_EQ(s.find("deduziu e que"), std::string::npos) << s;
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wArquivo), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wArquivo), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
    EXPECT_EQ(Linhas("select BDCODMATRIZ, count(*) from OKA_EMP_TBLOCOMF600 group by 1 order by 1"),
              (std::vector<std::string>{"1|1", "2|2"}));
  }
  EXPECT_EQ(Retencoes(Exporta(2, "2024-03-01", "2024-03-31", s)), cMarco);
  EXPECT_EQ(s.find("deduziu e que"), std::string::npos) << s;
  ConfereLivros();
}

}  // namespace ApurarPisCofinsRetencoesComandoTest_
}  // namespace escrita
