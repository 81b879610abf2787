// Consumer documents of a SPED file read through the importer and confirmed through the review
// without a screen: model-02 notes (the daily summary C300 to C321 and the single note C350 to
// C390, with product lines and their C380 complements when the company launches products), the
// passenger tickets of a daily movement summary (D400 to D420, the municipality values shared
// among the summary's documents) and CF-e SAT coupons (C800, C850, the SAT equipment registry);
// a second run of the file and another company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedConsumidorTest_ {

std::string Cabecalho(const std::string& prCNPJ) {
  return "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|";
}

// The access key of CF-e number prNumero.
std::string ChaveCFe(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031234567800019559001" + std::string(9 - n.size(), '0') + n + "100000000");
}

// A C800 line: situation, number, date, total, buyer's document, SAT serial number, access key.
std::string C800(const std::string& prSit, int prNumero, const std::string& prData, const std::string& prTotal,
                 const std::string& prDoc, const std::string& prSerie) {
  return "|C800|59|" + prSit + "|" + std::to_string(prNumero) + "|" + prData + "|" + prTotal + "|0,65|3,00|" + prDoc +
         "|" + prSerie + "|" + ChaveCFe(prNumero) + "|0|" + prTotal + "|0|0|0|0|";
}

class ImportacaoSpedConsumidor : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedConsumidor() : TExecucaoSpedTeste("sped-consumidor") {}
  bool FProdutos = false;

  int Valor(const std::string& s) { return Con().ValorSQL(s).AsInteger(); }

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (77, 'Campinas', 26, 3509502)");
    teste::EmpresasSpedTeste(Con(), true);
    // The default participant of model documents.
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Consumidor final', "
        "'11.222.333/0001-81', 3550308)");
    teste::NaturezasSpedTeste(Con(), {5102000, 5405000, 5357000, 5949000});
    for (int m : {2, 13, 59})
      if (Valor("SELECT COUNT(*) FROM OKA_BASE_TTABMODELOLAN WHERE BDMODELO = " + std::to_string(m)) == 0)
        SQL("INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (" + std::to_string(m) + ", '" +
            (m < 10 ? "0" : "") + std::to_string(m) + "')");
  }

  // An attended run of March 2024 with every option on (product lines as FProdutos), participant 45
  // for model documents and nature 5949000 for cancelled notes; the review confirms without a screen.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo) {
    return ImportadorMarco(prEmpresa, prArquivo, {FProdutos ? "" : "FEditckLancamentoProduto"});
  }

  // Exits of a company: number, model, participant, situation, PIS and COFINS of their C300/C350 row.
  std::vector<std::string> Notas(int prEmp) {
    return Linhas("SELECT CAST(S.BDNUMDOCINI AS INTEGER), S.BDMODELO, S.BDCODTER, S.BDCODSITNF, CAST(C.BDVLRTOTPIS AS "
                  "NUMERIC(18,2)), CAST(C.BDVLRTOTCOFINS AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSAI S LEFT JOIN "
                  "OKA_EMP_TC300350SAI C ON C.BDCODEMP = S.BDCODEMP AND C.BDCHAVE = S.BDCHAVE WHERE S.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1");
  }
  // Item lines of a company's exits: number, nature, accounting value, base, ICMS.
  std::vector<std::string> Itens(int prEmp) {
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), I.BDCODNAT, CAST(I.BDVLRCONTAB AS NUMERIC(18,2)), "
                  "CAST(I.BDBASEICMS AS NUMERIC(18,2)), CAST(I.BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSAIITENS I "
                  "JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = I.BDCODEMP AND H.BDCHAVE = I.BDCHAVE WHERE I.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, 2, 3");
  }

  std::string Avisos(TImportacaoSpedMGR& prImp) {
    std::string t;
    for (const std::string& l : prImp.GetInconsistenciasKVT()->LinhasExibicao()) t += l + "\n";
    return t;
  }
};

// ---- Model 02 --------------------------------------------------------------------------------------

std::vector<std::string> ArquivoModelo02(const std::string& prCNPJ) {
  return {Cabecalho(prCNPJ),
          "|0001|0|",
          "|0190|UN|UNIDADE|",
          "|0200|P1|PRODUTO UM|||UN|00|22030000||||",
          "|0200|P2|PRODUTO DOIS|||UN|00|22030000||||",
          "|0990|5|",
          "|C001|0|",
          // A daily summary of notes 100 to 150: one analytic line with one item.
          "|C300|02|1||100|150|15032024|200,00|1,00|2,00||",
          "|C320|000|5102|18,00|200,00|200,00|36,00|0||",
          "|C321|P1|4|UN|200,00|0|200,00|36,00|1,00|2,00|",
          // An analytic line of two items: its value counts once.
          "|C320|060|5405|0|100,00|0|0|0||",
          "|C321|P1|1|UN|60,00|0|0|0|0|0|",
          "|C321|P2|1|UN|40,00|0|0|0|0|0|",
          // A summary outside the period: nothing of it.
          "|C300|02|1||200|210|15022024|70,00|0|0||",
          "|C320|000|5102|18,00|70,00|70,00|12,60|0||",
          "|C321|P1|1|UN|70,00|0|70,00|12,60|0|0|",
          // A single note of two items, each with its ST complement.
          "|C350|1||500|16032024||50,00|50,00|0|0,50|1,00||",
          "|C370|1|P1|2|UN|30,00|0|",
          "|C380|00|2|UN|15|0|2|0|0|0|0|0|0|0|",
          "|C370|2|P2|1|UN|20,00|0|",
          "|C380|00|1|UN|20|0|3|0|0|0|0|0|0|0|",
          "|C390|000|5102|18,00|50,00|50,00|9,00|0||",
          "|C990|17|",
          "|9999|25|"};
}

TEST_F(ImportacaoSpedConsumidor, Model02NotesBecomeExitsOfTheDefaultParticipantWithTheirItemLines) {
  const std::vector<std::string> wNotas = {"100|2|45|0|1|2", "500|2|45|0|0,5|1"};
  const std::vector<std::string> wItens = {"100|5102000|200|200|36", "100|5405000|100|0|0", "500|5102000|50|50|9"};
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    FRetidas.clear();
    auto w = Importador(wEmp, Grava(ArquivoModelo02(wCNPJ)));
    w->Execute();
    EXPECT_EQ(Notas(wEmp), wNotas) << wEmp << Avisos(*w);
    EXPECT_EQ(Itens(wEmp), wItens) << wEmp;
    // Without product lines no complement row is written under a product line.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVPROSAI WHERE BDCODEMP = " + std::to_string(wEmp)), 0);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
  EXPECT_EQ(Notas(1), wNotas);
}

TEST_F(ImportacaoSpedConsumidor, EachC380OfANoteHangsOnTheProductLineOfItsOwnItem) {
  FProdutos = true;
  for (int wEmp : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(wEmp) + ", 202401, 'FALSE', 'TRUE')");
  // Product line (item code, value) and the quantity and ICMS of the C380 under it.
  const std::vector<std::string> wEsperadas = {"500|P1|30|2|2", "500|P2|20|1|3"};
  auto C380 = [this](int prEmp) {
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), C.BDCODSAIDA, CAST(P.BDVLRITEM AS NUMERIC(18,2)), "
                  "CAST(R.BDQTDCONVERTIDA AS NUMERIC(18,2)), CAST(R.BDVLRUNITICMSOP AS NUMERIC(18,2)) FROM "
                  "OKA_EMP_TMOVC380_1250 R JOIN OKA_EMP_TMOVPROSAI P ON P.BDCODEMP = R.BDCODEMP AND P.BDCHAVE = "
                  "R.BDCHAVE AND P.BDORDEM = R.BDORDEM AND P.BDORDEMPRO = R.BDORDEMPRO JOIN OKA_EMP_TMOVSAI H ON "
                  "H.BDCODEMP = R.BDCODEMP AND H.BDCHAVE = R.BDCHAVE LEFT JOIN TCADPRO_VINC C ON C.BDCODEMP = "
                  "P.BDCODEMP AND C.BDCODPROD = P.BDCODPROD WHERE R.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 2");
  };
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    auto w = Importador(wEmp, Grava(ArquivoModelo02(wCNPJ)));
    w->Execute();
    EXPECT_EQ(C380(wEmp), wEsperadas) << wEmp << Avisos(*w);
    // The summary's items are product lines of their analytic lines' natures too.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVPROSAI P JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = P.BDCODEMP AND "
                    "H.BDCHAVE = P.BDCHAVE WHERE H.BDNUMDOCINI = 100 AND P.BDCODEMP = " + std::to_string(wEmp)),
              3);
    ConfereLivros();
  }
  EXPECT_EQ(C380(1), wEsperadas);
}

// ---- Passenger tickets ------------------------------------------------------------------------------

std::string D410(int prNumero, const std::string& prTotal, const std::string& prServico, const std::string& prBase,
                 const std::string& prICMS) {
  return "|D410|13|1||" + std::to_string(prNumero) + "|" + std::to_string(prNumero) + "|10032024|000|5357|12,00|" +
         prTotal + "|0|" + prServico + "|" + prBase + "|" + prICMS + "|";
}

std::vector<std::string> ArquivoBilhetes(const std::string& prCNPJ) {
  return {Cabecalho(prCNPJ),
          "|0001|0|",
          "|0990|2|",
          "|D001|0|",
          // A summary of three documents (T = 200,00) and its one municipality.
          "|D400||13|00|1||R1|10032024|200,00|0|0|200,00|0|0|0||",
          D410(1, "100,00", "100,00", "100,00", "12,00"),
          "|D411|901|",
          D410(2, "50,00", "45,00", "50,00", "6,00"),
          D410(3, "50,00", "50,00", "50,00", "6,00"),
          "|D420|3509502|200,00|190,00|22,80|",
          // A summary of one document: the municipality's values as they are.
          "|D400||13|00|1||R2|11032024|80,00|0|0|80,00|0|0|0||",
          D410(4, "80,00", "80,00", "80,00", "9,60"),
          "|D420|3550308|80,00|75,00|9,00|",
          "|D990|12|",
          "|9999|16|"};
}

TEST_F(ImportacaoSpedConsumidor, TicketsOfADailySummaryShareItsMunicipalityValuesWithTheRemainderOnTheLast) {
  auto D420 = [this](int prEmp) {
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), T.BDCODCID, CAST(T.BDVLRSERCOMP AS NUMERIC(18,2)), "
                  "CAST(T.BDBASEICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS AS NUMERIC(18,2)), CAST(T.BDALIQICMS AS "
                  "NUMERIC(18,2)) FROM OKA_EMP_TD420SAI T JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = T.BDCODEMP AND "
                  "H.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1");
  };
  auto D400 = [this](int prEmp) {
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), R.BDNUMERO, CAST(T.BDVLR_SERV AS NUMERIC(18,2)), "
                  "CAST(T.BDVLR_OUT_DESP AS NUMERIC(18,2)) FROM OKA_EMP_TD400SAI T JOIN OKA_EMP_TMOVSAI H ON "
                  "H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE LEFT JOIN OKA_EMP_TRESMOVDIARIO R ON R.BDCODEMP = "
                  "T.BDCODEMP AND R.BDCODIGO = T.BDCODIGO WHERE T.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1");
  };
  // 100/200 and 50/200 of 200,00 equal the documents' totals: their own base and ICMS; the last
  // document the remainders (190 - 150, 22,80 - 18).
  const std::vector<std::string> wD420 = {"1|77|100|100|12|12", "2|77|50|50|6|12", "3|77|50|40|4,8|12",
                                          "4|3550308|80|75|9|12"};
  const std::vector<std::string> wD400 = {"1|R1|100|0", "2|R1|45|5", "3|R1|50|0", "4|R2|80|0"};
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    FRetidas.clear();
    auto w = Importador(wEmp, Grava(ArquivoBilhetes(wCNPJ)));
    w->Execute();
    EXPECT_EQ(D420(wEmp), wD420) << wEmp << Avisos(*w);
    EXPECT_EQ(D400(wEmp), wD400) << wEmp;
    EXPECT_EQ(Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), T.BDNUMDOC FROM OKA_EMP_TD411SAI T JOIN OKA_EMP_TMOVSAI H "
                     "ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " +
                     std::to_string(wEmp)),
              std::vector<std::string>{"1|901"});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TRESMOVDIARIO WHERE BDCODEMP = " + std::to_string(wEmp)), 2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVSAIITENS WHERE BDCODEMP = " + std::to_string(wEmp)), 4);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
  EXPECT_EQ(D420(1), wD420);
  // The same file again: the tickets, without access key, are found by model, series, number,
  // participant and date, and stored once (no second summary of the same number either).
  Importador(1, Grava(ArquivoBilhetes("12345678000195")))->Execute();
  EXPECT_EQ(D420(1), wD420);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TRESMOVDIARIO WHERE BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(DISTINCT BDCODIGO) FROM OKA_EMP_TD400SAI WHERE BDCODEMP = 1"), 2);
  ConfereLivros();
}

TEST_F(ImportacaoSpedConsumidor, ASummaryWithoutTotalSharesNothingAndSaysSo) {
  auto w = Importador(1, Grava({Cabecalho("12345678000195"), "|0001|0|", "|0990|2|", "|D001|0|",
                                "|D400||13|00|1||R9|10032024|0|0|0|0|0|0|0||", D410(7, "10,00", "10,00", "10,00", "1,20"),
                                D410(8, "10,00", "10,00", "10,00", "1,20"), "|D420|3509502|20,00|20,00|2,40|", "|D990|6|",
                                "|9999|10|"}));
  w->Execute();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TD420SAI"), 0);
  EXPECT_NE(Avisos(*w).find("Registro D420 do município 3509502 não importado"), std::string::npos) << Avisos(*w);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1"), 2);
  ConfereLivros();
}

TEST_F(ImportacaoSpedConsumidor, ConsolidatedTicketsOfACompanyWithTheD300ParameterAndNoSummaryOfIt) {
  SQL("INSERT INTO OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDEXP_REG_D300) VALUES (1, 1, 202401, TRUE)");
  auto w = Importador(1, Grava({Cabecalho("12345678000195"), "|0001|0|", "|0990|2|", "|D001|0|",
                                "|D300|13|1||10|12|000|5357|12,00|10032024|300,00|0|280,00|10,00|10,00|300,00|36,00|0|||",
                                "|D301|11|", "|D310|3509502|300,00|250,00|30,00|",
                                // The summary form is not the company's: nothing of it.
                                "|D400||13|00|1||R1|10032024|200,00|0|0|200,00|0|0|0||",
                                D410(1, "100,00", "100,00", "100,00", "12,00"), "|D420|3509502|100,00|100,00|12,00|",
                                "|D990|8|", "|9999|12|"}));
  w->Execute();
  EXPECT_EQ(Itens(1), std::vector<std::string>{"10|5357000|300|300|36"}) << Avisos(*w);
  EXPECT_EQ(Linhas("SELECT CAST(H.BDNUMDOCFIM AS INTEGER), CAST(T.BDVLR_SERV AS NUMERIC(18,2)), CAST(T.BDVLR_SEGURO AS "
                   "NUMERIC(18,2)), CAST(T.BDVLR_OUT_DESP AS NUMERIC(18,2)) FROM OKA_EMP_TD400SAI T JOIN OKA_EMP_TMOVSAI H "
                   "ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE"),
            std::vector<std::string>{"12|280|10|10"});
  EXPECT_EQ(Linhas("SELECT BDNUMDOC FROM OKA_EMP_TD411SAI"), std::vector<std::string>{"11"});
  // The municipality's rate is its ICMS over its base.
  EXPECT_EQ(Linhas("SELECT BDCODCID, CAST(BDVLRSERCOMP AS NUMERIC(18,2)), CAST(BDBASEICMS AS NUMERIC(18,2)), "
                   "CAST(BDALIQICMS AS NUMERIC(18,2)) FROM OKA_EMP_TD420SAI"),
            std::vector<std::string>{"77|300|250|12"});
  EXPECT_NE(Avisos(*w).find("O registro D400 na linha 8"), std::string::npos);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TRESMOVDIARIO"), 0);
  ConfereLivros();
}

// ---- CF-e SAT -----------------------------------------------------------------------------------------

std::vector<std::string> ArquivoSAT(const std::string& prCNPJ) {
  return {Cabecalho(prCNPJ),
          "|0001|0|",
          "|0990|2|",
          "|C001|0|",
          C800("00", 1001, "10032024", "100,00", "", "900000002"),
          "|C850|000|5102|18,00|100,00|100,00|18,00||",
          // Without date: the period's end, also the start of its new equipment.
          C800("00", 1002, "", "50,00", "", "900000003"),
          "|C850|000|5102|18,00|50,00|50,00|9,00||",
          // An earlier coupon of the first equipment moves its start back.
          C800("00", 1003, "05032024", "20,00", "", "900000002"),
          "|C850|060|5405||20,00|0|0||",
          // A cancelled coupon: its header and one line of the cancelled nature.
          C800("02", 1004, "12032024", "0", "", "900000002"),
          // A coupon of the registered equipment, later than its start.
          C800("00", 1005, "20032024", "30,00", "", "900000001"),
          "|C850|000|5102|18,00|30,00|30,00|5,40||",
          "|C990|11|",
          "|9999|15|"};
}

TEST_F(ImportacaoSpedConsumidor, SatCouponsTheirEquipmentAndC850RowsForEachCompanyAndASecondRun) {
  // A registered equipment of the first company under code 2: a count of the registry plus one
  // would hand that code to the first new equipment.
  SQL("INSERT INTO OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDNRCAIXA, BDDATAINIOBRI) VALUES (1, 2, "
      "'900000001', 1, '2024-01-01')");
  auto Equipamentos = [this](int prEmp) {
    return Linhas("SELECT BDCODEQUIPSAT, TRIM(BDNRSERIE), CAST(BDDATAINIOBRI AS VARCHAR(10)) FROM OKA_BASE_TEQUIPASAT "
                  "WHERE BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1");
  };
  auto Cupons = [this](int prEmp) {
    return Linhas("SELECT CAST(S.BDNUMDOCINI AS INTEGER), CAST(S.BDDATAEMISSAO AS VARCHAR(10)), S.BDCODSITNF, "
                  "S.BDCODEQUIPSAT, S.BDCODTER FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1");
  };
  auto C850 = [this](int prEmp) {
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), CAST(C.BDVLROPER AS NUMERIC(18,2)), CAST(C.BDVLRICMS AS "
                  "NUMERIC(18,2)) FROM OKA_EMP_TC850SAI C JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = C.BDCODEMP AND "
                  "H.BDCHAVE = C.BDCHAVE WHERE C.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1");
  };
  const std::vector<std::string> wEquip1 = {"2|900000001|2024-01-01", "3|900000002|2024-03-05",
                                            "4|900000003|2024-03-31"};
  const std::vector<std::string> wCupons1 = {"1001|2024-03-10|0|3|45", "1002|2024-03-31|0|4|45", "1003|2024-03-05|0|3|45",
                                             "1004|2024-03-12|2|3|45", "1005|2024-03-20|0|2|45"};
  const std::vector<std::string> wItens = {"1001|5102000|100|100|18", "1002|5102000|50|50|9", "1003|5405000|20|0|0",
                                           "1004|5949000|null|null|null", "1005|5102000|30|30|5,4"};
  const std::vector<std::string> wC850 = {"1001|100|18", "1002|50|9", "1003|20|0", "1005|30|5,4"};
  const std::string wArq = Grava(ArquivoSAT("12345678000195"));
  for (int wVez = 0; wVez < 2; ++wVez) {
    FRetidas.clear();
    auto w = Importador(1, wArq);
    if (wVez == 1) {
      teste::VerificaNotasLancadasSped(*w);
    }
    w->Execute();
    EXPECT_EQ(Equipamentos(1), wEquip1) << wVez << Avisos(*w);
    EXPECT_EQ(Cupons(1), wCupons1) << wVez;
    EXPECT_EQ(Itens(1), wItens) << wVez;
    EXPECT_EQ(C850(1), wC850) << wVez;
    // The line without rate is reported and imported.
    if (wVez == 0) { EXPECT_NE(Avisos(*w).find(": Alíquota de ICMS não informada"), std::string::npos); }
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
  // Another company: its own equipment from code 1, the first company's left alone.
  auto w = Importador(4, Grava(ArquivoSAT("98765432000198")));
  w->Execute();
  EXPECT_EQ(Equipamentos(4), (std::vector<std::string>{"1|900000002|2024-03-05", "2|900000003|2024-03-31",
                                                       "3|900000001|2024-03-20"}))
      << Avisos(*w);
  EXPECT_EQ(C850(4), wC850);
  EXPECT_EQ(Equipamentos(1), wEquip1);
  EXPECT_EQ(Cupons(1), wCupons1);
  ConfereLivros();
}

// A cancelled coupon is imported whatever its date: one before the period widens the locked range;
// with the general parameter that zeroes cancelled notes its totals and its line's values are 0; a
// regular coupon keeps its PIS/COFINS and is its registered buyer's.
TEST_F(ImportacaoSpedConsumidor, ACancelledCouponBeforeThePeriodWidensTheLockedRangeAndIsZeroed) {
  SQL("INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
  // The buyer of the regular coupon is registered: the coupon is its.
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Comprador', '123.456.789-09', "
      "3550308)");
  auto w = Importador(1, Grava({Cabecalho("12345678000195"), "|0001|0|", "|0990|2|", "|C001|0|",
                                C800("02", 2001, "15022024", "10,00", "", "900000009"),
                                "|C850|000|5102|18,00|10,00|10,00|1,80||",
                                C800("00", 2002, "16032024", "10,00", "12345678909", "900000009"),
                                "|C850|000|5102|18,00|10,00|10,00|1,80||", "|C990|6|", "|9999|10|"}));
  w->Execute();
  EXPECT_EQ(w->GetDataInicioBloqueio().Value, EncodeDate(2024, 2, 15).Value);
  EXPECT_EQ(w->GetDataFinalBloqueio().Value, 0);
  EXPECT_EQ(Linhas("SELECT CAST(BDNUMDOCINI AS INTEGER), CAST(BDVLRTOTPIS AS NUMERIC(18,2)), CAST(BDVLRTOTCOFINS AS "
                   "NUMERIC(18,2)), BDCNPJDESTCFE, BDCODTER FROM OKA_EMP_TMOVSAI ORDER BY 1"),
            (std::vector<std::string>{"2001|0|0|11222333000181|45", "2002|0,65|3|12345678909|46"}))
      << Avisos(*w);
  EXPECT_EQ(Itens(1), (std::vector<std::string>{"2001|5949000|0|0|0", "2002|5102000|10|10|1,8"}));
  EXPECT_EQ(Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER) FROM OKA_EMP_TC850SAI C JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = "
                   "C.BDCODEMP AND H.BDCHAVE = C.BDCHAVE"),
            std::vector<std::string>{"2002"});
  ConfereLivros();
}

}  // namespace ImportacaoSpedConsumidorTest_
