// Cash-register registers of a SPED file read through the importer and confirmed through the review
// without a screen: machines (C400) declared once or twice, readings (C405) of the period with
// their partial totalizers (C420), items (C425), analytic lines (C490) and per-CFOP lines, the
// first and last coupons after the stored readings or the number the user gives, a second run of
// the same file, another company; coupons and their items (C460 to C480) of a profile-A company;
// the company that builds its C490 rows itself; the transport-ticket readings (D350 to D390).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "support/CentrosCustoLeiturasTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoSpedReducaoZTest_ {

// A register line of bar-separated fields.
constexpr auto& Linha = teste::LinhaSpedTeste;

const char* const cTelaCupom = "TfrDadosInicializacaoMRC";

// A file of company prCNPJ for a month (ddmmyyyy of its first and last day), profile B, with the
// cash-register lines given.
std::vector<std::string> Arquivo(const std::string& prCNPJ, const std::string& prIni, const std::string& prFim,
                                 const std::vector<std::string>& prLinhas, const std::string& prPerfil = "B") {
  std::vector<std::string> a = {"|0000|017|0|" + prIni + "|" + prFim + "|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||" +
                                    prPerfil + "|1|",
                                "|0001|0|",
                                "|0190|UN|UNIDADE|",
                                "|0200|P1|PRODUTO UM||||00|22030000||||18,00||",
                                "|0990|5|",
                                "|C001|0|"};
  a.insert(a.end(), prLinhas.begin(), prLinhas.end());
  a.push_back("|C990|" + std::to_string(prLinhas.size() + 2) + "|");
  a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
  return a;
}

// March 2024: machine SERIE-A (two readings, COO 100 and 180), the same machine declared again
// (its reading skipped), machine SERIE-B (a reading without sales, a reading of April skipped).
std::vector<std::string> LinhasMarco() {
  return {"|C400|2D|ECF-IF|SERIE-A|1|",
          "|C405|05032024|1|10|100|10100,00|100,00|",
          "|C420|01T1700|60,00|01||",
          "|C425|P1|2|UN|60,00|0,99|4,56|",
          "|C420|F1|40,00|||",
          "|C425|P1|1|UN|40,00|0|0|",
          "|C490|000|5102|17,00|60,00|60,00|10,20||",
          "|C490|060|5405|0|40,00|0|0||",
          "|C405|06032024|1|11|180|10200,00|100,00|",
          "|C420|I1|100,00|||",
          "|C490|040|5102|0|100,00|0|0||",
          "|C400|2D|ECF-IF|SERIE-A|1|",
          "|C405|07032024|1|12|250|10300,00|100,00|",
          "|C420|I1|100,00|||",
          "|C400|2D|ECF-IF|SERIE-B|2|",
          "|C405|05032024|1|1|30|500,00|0|",
          "|C420|can-t|5,00|||",
          "|C405|02042024|1|2|60|600,00|100,00|",
          "|C420|I1|100,00|||"};
}

class ImportacaoSpedReducaoZ : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedReducaoZ() : TExecucaoSpedTeste("sped-redz") {}
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
  // The prompts of the first coupon: machine number and date asked, answered with FProximoCupom.
  std::vector<std::string> FPerguntas;
  int FProximoCupom = 1;

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDPERFILSPED) VALUES (1, 'Matriz', "
        "3550308, 26, '12.345.678/0001-95', 1)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDPERFILSPED) VALUES (4, 'Outra', "
        "3550308, 26, '98.765.432/0001-98', 1)");
    for (int e : {1, 4})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202401, 'FALSE', 'TRUE')");
    teste::NaturezasSpedTeste(Con(), {5102000, 5405000, 5933000, 5357000});
    TPackagesUtil::RegistraTela(cTelaCupom, [this](const TPedidoTela& p) {
      auto* h = static_cast<TDadosInicializacaoMGR*>(p.FObjetos.at(0).FObjeto);
      FPerguntas.push_back(std::to_string(h->GetNrMaq()) + "@" + FormatDateTime("dd/mm/yyyy", h->GetDataEmi()));
      h->SetNumCupIni(FProximoCupom);
      h->SetRetorno(true);
    });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTelaCupom);
  }

  // An attended run of the month with every option on; the review confirms without a screen.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo, TDateTime prIni,
                                                 TDateTime prFim) {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, prIni, prFim, prArquivo, FCaixas);
  }
  std::unique_ptr<TImportacaoSpedMGR> Marco(int prEmpresa, const std::string& prArquivo) {
    return Importador(prEmpresa, prArquivo, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  }

  // The stored readings of a company: machine series, date, CRO, CRZ, COO, first and last coupon,
  // gross sale, final grand total, ST, exempt and cancelled ICMS.
  std::vector<std::string> Leituras(int prEmp) {
    return Linhas("SELECT M.BDSERIEMAQ, CAST(Z.BDDATAREDZ AS VARCHAR(10)), Z.BDPOSCRO, Z.BDPOSCRZ, Z.BDNUMCOO, "
                  "Z.BDNUMCUPINI, Z.BDNUMCUPFIN, CAST(Z.BDVALVENBRU AS NUMERIC(18,2)), CAST(Z.BDVALGTFINAL AS "
                  "NUMERIC(18,2)), CAST(Z.BDSTICMS AS NUMERIC(18,2)), CAST(Z.BDISENTASICMS AS NUMERIC(18,2)), "
                  "CAST(Z.BDVALCANCICMS AS NUMERIC(18,2)) FROM OKA_EMP_TREDZ Z JOIN OKA_BASE_TCADMAQMRC M ON "
                  "M.BDCODEMP = Z.BDCODEMP AND M.BDORDEMMAQ = Z.BDORDEMMAQ WHERE Z.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, 2");
  }
  std::vector<std::string> Maquinas(int prEmp) {
    return Linhas("SELECT BDNRMAQ, BDSERIEMAQ, CAST(BDVALGTINI AS NUMERIC(18,2)) FROM OKA_BASE_TCADMAQMRC WHERE "
                  "BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 2");
  }
  // Per-CFOP lines of a company's readings: date, order, nature, rate, base, ICMS, exempt, other,
  // accounting value, PIS, COFINS, payment condition.
  std::vector<std::string> LinhasCFOP(int prEmp) {
    return Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), M.BDSERIEMAQ, V.BDORDEMVARCFOP, V.BDCODNAT, CAST(V.BDALIQICMS "
                  "AS NUMERIC(18,2)), CAST(V.BDBASEICMS AS NUMERIC(18,2)), CAST(V.BDVLRICMS AS NUMERIC(18,2)), "
                  "CAST(V.BDISENTASICMS AS NUMERIC(18,2)), CAST(V.BDOUTRASICMS AS NUMERIC(18,2)), CAST(V.BDVLRCONTAB AS "
                  "NUMERIC(18,2)), CAST(V.BDVLRPIS AS NUMERIC(18,2)), CAST(V.BDVLRCOFINS AS NUMERIC(18,2)), "
                  "V.BDCONDPGTO FROM OKA_EMP_TREDZVARCFOP V JOIN OKA_EMP_TREDZ Z ON Z.BDCODEMP = V.BDCODEMP AND "
                  "Z.BDCHAVE = V.BDCHAVE JOIN OKA_BASE_TCADMAQMRC M ON M.BDCODEMP = Z.BDCODEMP AND M.BDORDEMMAQ = "
                  "Z.BDORDEMMAQ WHERE V.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, 2, 3");
  }
  // Rows by rate and their items, the plain items and the analytic rows of a company.
  std::vector<std::string> Detalhes(int prEmp) {
    const std::string e = std::to_string(prEmp);
    const std::string wZ = " JOIN OKA_EMP_TREDZ Z ON Z.BDCODEMP = T.BDCODEMP AND Z.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " + e;
    std::vector<std::string> r;
    for (const std::string& q :
         {"SELECT 'ALIQ', CAST(Z.BDDATAREDZ AS VARCHAR(10)), T.BDORDEMICMS, CAST(T.BDBASEICMS AS NUMERIC(18,2)), "
          "CAST(T.BDALIQICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TREDZVARALIQ T" + wZ +
              " ORDER BY 2, 3",
          "SELECT 'C425ALIQ', CAST(Z.BDDATAREDZ AS VARCHAR(10)), T.BDORDEMICMS, T.BDORDEMC425, T.BDNUMTOT, "
          "CAST(T.BDQTDACU AS NUMERIC(18,2)), CAST(T.BDVLRACU AS NUMERIC(18,2)), CAST(T.BDVLRPIS AS NUMERIC(18,2)), "
          "CAST(T.BDVLRCOFINS AS NUMERIC(18,2)) FROM OKA_EMP_TREDZC425ALIQ T" + wZ + " ORDER BY 2, 3, 4",
          "SELECT 'C425', CAST(Z.BDDATAREDZ AS VARCHAR(10)), T.BDORDEMTOT, T.BDORDEMC425, T.BDNUMTOT, CAST(T.BDVLRACU AS "
          "NUMERIC(18,2)), T.BDCODNAT FROM OKA_EMP_TREDZC425 T" + wZ + " ORDER BY 2, 3, 4",
          "SELECT 'C490', CAST(Z.BDDATAREDZ AS VARCHAR(10)), T.BDORDEMTOT, T.BDCODNAT, CAST(T.BDALIQTOT AS "
          "NUMERIC(18,2)), CAST(T.BDVLROPER AS NUMERIC(18,2)), CAST(T.BDBASEICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS "
          "AS NUMERIC(18,2)) FROM OKA_EMP_TREDZC490 T" + wZ + " ORDER BY 2, 3"})
      for (const std::string& l : Linhas(q)) r.push_back(l);
    return r;
  }
  std::vector<std::string> Mensagens(TImportacaoSpedMGR& prImp) {
    std::vector<std::string> r;
    for (const std::string& t : prImp.GetInconsistenciasKVT()->LinhasExibicao())
      if (t.find("duplicada") != std::string::npos) r.push_back(t);
    return r;
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

// A February file stores machine SERIE-A with its reading of last coupon 40 (the first coupon the
// user gave); March continues it: 41 to 100 and 101 to 180, while the new machine SERIE-B asks
// again. The duplicated C400 is told and its reading left out, April's reading too. Totalizers
// reach their columns (lower-case "can-t" as "CAN-T"), the rate row and items, the C490 rows and
// the per-CFOP lines. A second run of the same file replaces the readings instead of doubling
// them; another company gets the same rows of its own.
TEST_F(ImportacaoSpedReducaoZ, ReadingsOfTheFileContinueTheStoredCouponsAndAreReplacedByASecondRun) {
  // Columns no line of the file gives stay empty.
  const std::vector<std::string> wLeituras = {
      "SERIE-A|2024-02-28|1|9|40|1|40|50|10000|null|50|null",
      "SERIE-A|2024-03-05|1|10|100|41|100|100|10100|40|null|null",
      "SERIE-A|2024-03-06|1|11|180|101|180|100|10200|null|100|null",
      "SERIE-B|2024-03-05|1|1|30|7|30|0|500|null|null|5"};
  // The reading's first line carries the PIS and COFINS of its items; CST 040 puts the
  // accounting value in exempt, the ST nature its operation value in other.
  const std::vector<std::string> wCFOP = {
      "2024-02-28|SERIE-A|1|5102000|null|null|null|50|null|50|null|null|0",
      "2024-03-05|SERIE-A|1|5102000|17|60|10,2|null|null|60|0,99|4,56|0",
      "2024-03-05|SERIE-A|2|5405000|null|null|null|null|40|40|null|null|0",
      "2024-03-05|SERIE-B|1|5102000|null|null|null|null|null|null|null|null|0",
      "2024-03-06|SERIE-A|1|5102000|null|null|null|100|null|100|null|null|0"};
  const std::vector<std::string> wDetalhes = {
      "ALIQ|2024-03-05|1|60|17|10,2",
      "C425ALIQ|2024-03-05|1|1|1|2|60|0,99|4,56",
      "C425|2024-03-05|5|1|1|40|5405000",
      "C490|2024-02-28|1|5102000|0|50|0|0",
      "C490|2024-03-05|1|5102000|17|60|60|10,2",
      "C490|2024-03-05|2|5405000|0|40|0|0",
      "C490|2024-03-06|1|5102000|0|100|0|0"};
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(wEmp);
    FPerguntas.clear();
    FProximoCupom = 1;
    Importador(wEmp,
               Grava(Arquivo(wCNPJ, "01022024", "29022024",
                             {"|C400|2D|ECF-IF|SERIE-A|1|", "|C405|28022024|1|9|40|10000,00|50,00|", "|C420|I1|50,00|||",
                              "|C490|040|5102|0|50,00|0|0||"})),
               EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29))
        ->Execute();
    EXPECT_EQ(FPerguntas, (std::vector<std::string>{"1@28/02/2024"}));
    const std::string wMarco = Grava(Arquivo(wCNPJ, "01032024", "31032024", LinhasMarco()));
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      FPerguntas.clear();
      FProximoCupom = 7;
      auto w = Marco(wEmp, wMarco);
      w->Execute();
      EXPECT_EQ(FPerguntas, (std::vector<std::string>{"2@05/03/2024"}));
      EXPECT_EQ(Mensagens(*w), (std::vector<std::string>{"Informativo: Máquina : 1 Série : SERIE-A, está duplicada no arquivo!"}));
      EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
      EXPECT_EQ(Leituras(wEmp), wLeituras);
      // The company's plan does not say to update a stored machine: SERIE-A stays as February
      // stored it.
      EXPECT_EQ(Maquinas(wEmp), (std::vector<std::string>{"1|SERIE-A|9950", "2|SERIE-B|500"}));
      EXPECT_EQ(LinhasCFOP(wEmp), wCFOP);
      EXPECT_EQ(Detalhes(wEmp), wDetalhes);
      ConfereLivros();
    }
  }
  // The other company's runs left the first one's rows as they were.
  EXPECT_EQ(Leituras(1), wLeituras);
  EXPECT_EQ(LinhasCFOP(1), wCFOP);
}

// The company's automatic cost-centre plan is applied at the end of the run to the per-CFOP lines of
// the file's readings (each line's cost centres adding up to it), once in place of the first run's
// on a second run; a file of the month without readings leaves the stored lines as they were; another
// company with a plan of its own gets its own lines and leaves the first's alone.
TEST_F(ImportacaoSpedReducaoZ, TheCompanysCostCentrePlanGivesTheReadingsOfTheFileTheirCostCentres) {
  teste::PlanoCentrosCustoLeituras(Con(), 1, 3, 5);
  teste::PlanoCentrosCustoLeituras(Con(), 4, 4, 6);
  // The 5th: SERIE-A's taxed line whole to 73, its ST line 60/40, SERIE-B's line without value none;
  // the 6th: its exempt line whole to 73. Credit side (an exit's).
  const std::vector<std::string> cEsperadas = {"5|5102000|60.00|73|60.00|1", "5|5405000|40.00|71|24.00|1",
                                               "5|5405000|40.00|72|16.00|1", "6|5102000|100.00|73|100.00|1"};
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(wEmp);
    const std::string wSem = Grava(Arquivo(wCNPJ, "01032024", "31032024", {}));
    const std::string wMarco = Grava(Arquivo(wCNPJ, "01032024", "31032024", LinhasMarco()));
    Marco(wEmp, wSem)->Execute();
    EXPECT_TRUE(teste::CentrosCustoLeituras(FBanco, wEmp).empty());
    for (const std::string& wArquivo : {wMarco, wMarco, wSem}) {
      FProximoCupom = 7;
      Marco(wEmp, wArquivo)->Execute();
      EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
      EXPECT_EQ(teste::CentrosCustoLeituras(FBanco, wEmp), cEsperadas) << (wArquivo == wSem ? "sem leituras" : "leituras");
      ConfereLivros();
    }
  }
  EXPECT_EQ(teste::CentrosCustoLeituras(FBanco, 1), cEsperadas);
}

// Profile A: the coupons of a reading with their items and the ST complement of the second item; a
// cancelled coupon without date takes the reading's date. Another company gets its own rows.
TEST_F(ImportacaoSpedReducaoZ, CouponsOfAProfileACompanyKeepTheirItemsAndComplements) {
  SQL("UPDATE TEMPRESAS SET BDPERFILSPED = 0");
  const std::vector<std::string> wLinhas = {"|C400|2D|ECF-IF|SERIE-C|3|",
                                            "|C405|10032024|1|5|500|2000,00|150,00|",
                                            "|C420|I1|150,00|||",
                                            "|C460|2D|00|401|10032024|100,00|1,65|7,60|||",
                                            "|C470|P1|1|0|UN|60,00|000|5102|18,00|0,99|4,56|",
                                            "|C470|P1|2|0|UN|40,00|060|5405|0|0,66|3,04|",
                                            "|C480|SP10|2|UN|20|0|0|0|5|0|5|0|0|0|",
                                            "|C460|2D|02|402||0|0|0|||",
                                            "|C490|040|5102|0|150,00|0|0||"};
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(wEmp);
    Marco(wEmp, Grava(Arquivo(wCNPJ, "01032024", "31032024", wLinhas, "A")))->Execute();
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    const std::string e = std::to_string(wEmp);
    EXPECT_EQ(Linhas("SELECT D.BDORDEMDOCECF, D.BDNUMDOCCOO, CAST(D.BDDATAEMI AS VARCHAR(10)), D.BDCODSITNF, "
                     "CAST(D.BDVALTOT AS NUMERIC(18,2)), CAST(D.BDVALPIS AS NUMERIC(18,2)) FROM OKA_EMP_TDOCECF D "
                     "WHERE D.BDCODEMP = " + e + " ORDER BY 1"),
              (std::vector<std::string>{"1|401|2024-03-10|0|100|1,65", "2|402|2024-03-10|2|0|0"}));
    EXPECT_EQ(Linhas("SELECT I.BDORDEMDOCECF, I.BDORDEMITEM, I.BDCODNAT, CAST(I.BDQTDITEM AS NUMERIC(18,2)), "
                     "CAST(I.BDVLRTOTPRO AS NUMERIC(18,2)), CAST(I.BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TITEMDOCECF I "
                     "WHERE I.BDCODEMP = " + e + " ORDER BY 1, 2"),
              (std::vector<std::string>{"1|1|5102000|1|60|10,8", "1|2|5405000|2|40|0"}));
    EXPECT_EQ(Linhas("SELECT C.BDORDEMDOCECF, C.BDORDEMITEM, CAST(C.BDQTDCONVERTIDA AS NUMERIC(18,2)), "
                     "CAST(C.BDVLRUNITICMSSTESTOQUE AS NUMERIC(18,2)) FROM OKA_EMP_TMOVC480_1250 C WHERE C.BDCODEMP = " +
                     e + " ORDER BY 1, 2"),
              (std::vector<std::string>{"1|2|2|5"}));
    EXPECT_EQ(Leituras(wEmp), (std::vector<std::string>{"SERIE-C|2024-03-10|1|5|500|1|500|150|2000|null|150|null"}));
    ConfereLivros();
  }
}

// The partial totalizer codes and the reading column each reaches (any case); a code without
// column (FS1) adds nothing; the item of I1 keeps totalizer number 1; a taxed ISS totalizer goes
// to its rate row with its item.
TEST_F(ImportacaoSpedReducaoZ, PartialTotalizersReachTheirColumnsOfTheReading) {
  struct TCaso {
    const char* FCodigo;
    const char* FValor;
    const char* FColuna;
    const char* FGravado;
  };
  const std::vector<TCaso> wCasos = {
      {"I1", "10,00", "BDISENTASICMS", "10"},      {"IS1", "20,00", "BDISENTASISS", "20"},
      {"FS1", "30,00", nullptr, nullptr},          {"NS1", "40,00", "BDNAOINCIDISS", "40"},
      {"N1", "5,00", "BDNAOINCIDICMS", "5"},       {"F1", "6,00", "BDSTICMS", "6"},
      {"OPNF", "7,00", "BDVALOPNFISCAIS", "7"},    {"DT", "1,00", "BDVALDESCICMS", "1"},
      {"ds", "2,00", "BDVALDESCISSQN", "2"},       {"AT", "3,00", "BDVALACREICMS", "3"},
      {"CAN-S", "4,00", "BDVALCANCISSQN", "4"},    {"IOF", "0,50", "BDVALIOF", "0,5"},
      {"can-o", "0,25", "BDVALCANCOPNFISCAIS", "0,25"}};
  std::vector<std::string> wLinhas = {"|C400|2D|ECF-IF|SERIE-T|9|", "|C405|12032024|1|3|90|900,00|128,75|"};
  for (const TCaso& c : wCasos) {
    wLinhas.push_back(Linha({"C420", c.FCodigo, c.FValor, "", ""}));
    if (std::string(c.FCodigo) == "I1") wLinhas.push_back("|C425|P1|1|UN|10,00|0|0|");
  }
  // A taxed ISS totalizer: its rate row at 5,00 and its item under it, nothing on the reading.
  wLinhas.push_back("|C420|01S0500|200,00|01||");
  wLinhas.push_back("|C425|P1|4|UN|200,00|0|0|");
  Marco(1, Grava(Arquivo("12345678000195", "01032024", "31032024", wLinhas)))->Execute();
  EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
  for (const TCaso& c : wCasos) {
    if (!c.FColuna) continue;
    EXPECT_EQ(Linhas(std::string("SELECT CAST(") + c.FColuna + " AS NUMERIC(18,2)) FROM OKA_EMP_TREDZ WHERE BDCODEMP = 1"),
              (std::vector<std::string>{c.FGravado}))
        << c.FCodigo;
  }
  EXPECT_EQ(Linhas("SELECT BDORDEMTOT, BDNUMTOT, CAST(BDVLRACU AS NUMERIC(18,2)) FROM OKA_EMP_TREDZC425 WHERE BDCODEMP = 1"),
            (std::vector<std::string>{"6|1|10"}));
  EXPECT_EQ(Linhas("SELECT BDORDEMISS, CAST(BDBASEISS AS NUMERIC(18,2)), CAST(BDALIQISS AS NUMERIC(18,2)), CAST(BDVLRISS "
                   "AS NUMERIC(18,2)) FROM OKA_EMP_TREDZVARALIQISS WHERE BDCODEMP = 1"),
            (std::vector<std::string>{"1|200|5|10"}));
  EXPECT_EQ(Linhas("SELECT BDORDEMISS, BDORDEMC425, CAST(BDQTDACU AS NUMERIC(18,2)), CAST(BDVLRACU AS NUMERIC(18,2)) "
                   "FROM OKA_EMP_TREDZC425ALIQISS WHERE BDCODEMP = 1"),
            (std::vector<std::string>{"1|1|4|200"}));
  EXPECT_EQ(Linhas("SELECT CAST(BDISSQN AS NUMERIC(18,2)) FROM OKA_EMP_TREDZ WHERE BDCODEMP = 1"),
            (std::vector<std::string>{"null"}));
  ConfereLivros();
}

// Company 1 builds its C490 rows itself: its taxed totalizer writes no rate row, the items rebuild
// it and the second line of the product merges into the first one's row; its per-CFOP line comes
// from the items. Company 4 takes the rate row from the totalizer and the per-CFOP line from the
// C490: both end with the same rows. Transport tickets (D350 machine kind 3): the D365 totalizer
// writes no rate row, the D370 line of a city rebuilds it and feeds the per-CFOP line, the D390
// line keeps no analytic row.
TEST_F(ImportacaoSpedReducaoZ, ItemsRebuildTheRateRowsWhenTheCompanyBuildsItsAnalyticRows) {
  SQL("UPDATE TEMPRESAS SET BDGERAC490 = 'TRUE' WHERE BDCODEMP = 1");
  const std::vector<std::string> wLinhas = {"|C400|2D|ECF-IF|SERIE-G|4|",
                                            "|C405|15032024|1|7|70|700,00|100,00|",
                                            "|C420|01T1800|100,00|01||",
                                            "|C425|P1|1|UN|60,00|0|0|",
                                            "|C425|P1|1|UN|40,00|0|0|",
                                            "|C490|000|5102|18,00|100,00|100,00|18,00||",
                                            "|D350|2E|ECF-BIL|SERIE-D|5|",
                                            "|D355|16032024|1|2|20|300,00|50,00|",
                                            "|D365|01T1200|50,00|01||",
                                            "|D370|3550308|50,00|5|50,00|6,00|",
                                            "|D390|000|5357|12,00|50,00|0|0|0|50,00|6,00||"};
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(wEmp);
    Marco(wEmp, Grava(Arquivo(wCNPJ, "01032024", "31032024", wLinhas)))->Execute();
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    // A rate row written by the totalizer as well would hold 200,00 (and the ticket's 100,00).
    EXPECT_EQ(Detalhes(wEmp), (std::vector<std::string>{"ALIQ|2024-03-15|1|100|18|18", "ALIQ|2024-03-16|1|50|12|6",
                                                         "C425ALIQ|2024-03-15|1|1|1|2|100|0|0",
                                                         "C425ALIQ|2024-03-16|1|1|1|5|50|null|null",
                                                         "C490|2024-03-15|1|5102000|18|100|100|18"}));
    EXPECT_EQ(LinhasCFOP(wEmp), (std::vector<std::string>{
                                    "2024-03-15|SERIE-G|1|5102000|18|100|18|null|null|100|null|null|0",
                                    "2024-03-16|SERIE-D|1|5357000|12|50|6|null|null|50|null|null|0"}));
    EXPECT_EQ(Linhas("SELECT BDNRMAQ, BDTIPOMAQ FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = " + std::to_string(wEmp) +
                     " ORDER BY 1"),
              (std::vector<std::string>{"4|0", "5|3"}));
    ConfereLivros();
  }
}

// A run without anyone to answer (the command's run) never asks for the first coupon: a machine new
// to the database starts at 1. A new machine declared before a stored one keeps its readings apart
// from the stored machine's, each continuing its own coupons. The cash-register options reach the
// machines (kind, species, series: the stored machine's too) and the per-CFOP lines (participant,
// payment condition, observation).
TEST_F(ImportacaoSpedReducaoZ, AnUnattendedRunStartsNewMachinesAtOneAndKeepsEachMachineApart) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Consumidor final', "
      "'11.222.333/0001-81', '111', 3550308)");
  FProximoCupom = 41;
  Importador(1,
             Grava(Arquivo("12345678000195", "01022024", "29022024",
                           {"|C400|2D|ECF-IF|SERIE-X|8|", "|C405|28022024|1|9|120|10000,00|50,00|", "|C420|I1|50,00|||",
                            "|C490|040|5102|0|50,00|0|0||"})),
             EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29))
      ->Execute();
  ASSERT_EQ(FPerguntas, (std::vector<std::string>{"8@28/02/2024"}));
  FPerguntas.clear();
  const std::string wArq = Grava(Arquivo("12345678000195", "01032024", "31032024",
                                         {"|C400|2D|ECF-IF|SERIE-N|3|", "|C405|05032024|1|1|25|300,00|300,00|",
                                          "|C420|I1|300,00|||", "|C490|040|5102|0|300,00|0|0||",
                                          "|C400|2D|ECF-IF|SERIE-X|8|", "|C405|05032024|1|10|150|10100,00|100,00|",
                                          "|C420|I1|100,00|||", "|C490|040|5102|0|100,00|0|0||"}));
  TEdit_Codigo_Search_KVT wTer(nullptr);
  wTer.SetText("45");
  TEdit wCond(nullptr), wObs(nullptr), wEspecie(nullptr), wSerie(nullptr), wTipo(nullptr);
  wCond.SetText("1");
  wObs.SetText("CUPONS DO DIA");
  wEspecie.SetText("CF");
  wSerie.SetText("U");
  wTipo.SetText("2");
  // Without a plan the unattended run leaves the stored machine SERIE-X as it was: nobody answers
  // whether to update it (the readings still go to it).
  TImportacaoSpedSemTela w(1, wArq);
  w.SetAntesDeLer([&](TImportacaoSpedMGR& i) {
    i.SetEditCODTERMRC(&wTer);
    i.SetEditCONDPGTOMRC(&wCond);
    i.SetEditOBSERVACAOMRC(&wObs);
    i.SetEditEspecieMRC(&wEspecie);
    i.SetEditSerieMRC(&wSerie);
    i.SetEditTIPOMAQMRC(&wTipo);
  });
  const TResultadoSpedSemTela r = teste::ExecutaSpedDesassistida(w);
  EXPECT_TRUE(r.FRetidas.empty()) << r.FRetidas.front();
  EXPECT_TRUE(FPerguntas.empty());
  EXPECT_EQ(Leituras(1), (std::vector<std::string>{"SERIE-N|2024-03-05|1|1|25|1|25|300|300|null|300|null",
                                                   "SERIE-X|2024-02-28|1|9|120|41|120|50|10000|null|50|null",
                                                   "SERIE-X|2024-03-05|1|10|150|121|150|100|10100|null|100|null"}));
  EXPECT_EQ(Linhas("SELECT BDNRMAQ, BDSERIEMAQ, BDTIPOMAQ, BDESPECIE, BDSERIE FROM OKA_BASE_TCADMAQMRC WHERE "
                   "BDCODEMP = 1 ORDER BY 1"),
            (std::vector<std::string>{"3|SERIE-N|2|CF|U", "8|SERIE-X|0||"}));
  EXPECT_EQ(Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), V.BDCODTER, V.BDCONDPGTO, V.BDOBSERVACAO FROM "
                   "OKA_EMP_TREDZVARCFOP V JOIN OKA_EMP_TREDZ Z ON Z.BDCODEMP = V.BDCODEMP AND Z.BDCHAVE = V.BDCHAVE "
                   "WHERE V.BDCODEMP = 1 ORDER BY 1, 2"),
            (std::vector<std::string>{"2024-02-28|null|0|null", "2024-03-05|45|1|CUPONS DO DIA",
                                      "2024-03-05|45|1|CUPONS DO DIA"}));
  ConfereLivros();
}

// An observation template of the cash-register options is filled line by line once the coupons of
// each reading are numbered: its reduction counter, first and last coupon, grand totals (the initial
// one is the final less the gross sales, each rounded half to even) and the line's ST value; a marker
// without a value stays.
// The second run replaces the readings with the same texts.
TEST_F(ImportacaoSpedReducaoZ, AnObservationTemplateOfTheOptionsIsFilledWithEachReadingsValues) {
  const std::string wArq = Grava(Arquivo("12345678000195", "01032024", "31032024",
                                         {"|C400|2D|ECF-IF|SERIE-N|3|", "|C405|05032024|1|7|25|10300,00|300,00|",
                                          "|C420|I1|300,00|||", "|C490|040|5102|0|300,00|0|0||",
                                          "|C405|06032024|1|8|40|10450,50|150,50|", "|C420|I1|150,50|||",
                                          "|C490|040|5102|0|150,50|0|0||"}));
  TEdit wObs(nullptr);
  wObs.SetText("Z *CRZ* cupons *CUPOMINI* a *CUPOMFIM* GT *GTINICIAL*/*GTFINAL* ST *VLRST* *NUMDOC*");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    TImportacaoSpedSemTela w(1, wArq);
    w.SetAntesDeLer([&](TImportacaoSpedMGR& i) { i.SetEditOBSERVACAOMRC(&wObs); });
    const TResultadoSpedSemTela r = teste::ExecutaSpedDesassistida(w);
    EXPECT_TRUE(r.FRetidas.empty()) << r.FRetidas.front();
    EXPECT_EQ(Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), V.BDOBSERVACAO FROM OKA_EMP_TREDZVARCFOP V JOIN "
                     "OKA_EMP_TREDZ Z ON Z.BDCODEMP = V.BDCODEMP AND Z.BDCHAVE = V.BDCHAVE WHERE V.BDCODEMP = 1 "
                     "ORDER BY 1"),
              (std::vector<std::string>{"2024-03-05|Z 7 cupons 1 a 25 GT 10000/10300 ST 0,00 *NUMDOC*",
                                        "2024-03-06|Z 8 cupons 26 a 40 GT 10300/10450 ST 0,00 *NUMDOC*"}));
    ConfereLivros();
  }
}

// A run that fails (a reading with an impossible date) stores nothing and leaves nothing staged:
// the readings go with their coupons, items and ST complements.
TEST_F(ImportacaoSpedReducaoZ, AFailedRunLeavesNoReadingNorComplementStaged) {
  SQL("UPDATE TEMPRESAS SET BDPERFILSPED = 0");
  auto w = Marco(1, Grava(Arquivo("12345678000195", "01032024", "31032024",
                                   {"|C400|2D|ECF-IF|SERIE-C|3|", "|C405|10032024|1|5|500|2000,00|40,00|", "|C420|I1|40,00|||",
                                    "|C460|2D|00|401|10032024|40,00|0|0|||", "|C470|P1|2|0|UN|40,00|060|5405|0|0|0|",
                                    "|C480|SP10|2|UN|20|0|0|0|5|0|5|0|0|0|", "|C405|99999999|1|6|600|2100,00|100,00|"},
                                   "A")));
  w->Execute();
  // The impossible date is found before anything is written and keeps its machine's readings out.
  bool wFalha = false;
  for (const auto& d : FRoteiro.Dialogos()) wFalha = wFalha || d.FMensagem.find("Erro ao extrair dados") != std::string::npos;
  // The line check names it: its register's document (the machine's readings) is refused.
  for (const std::string& m : w->GetInconsistenciasKVT()->LinhasExibicao())
    wFalha = wFalha || m.find("Data inválida '99999999'") != std::string::npos;
  EXPECT_TRUE(wFalha) << ::testing::PrintToString(w->GetInconsistenciasKVT()->LinhasExibicao());
  for (const char* t : {"TMP_OKA_EMP_TREDZ_TEMP", "TMP_OKA_EMP_TDOCECF_TEMP", "TMP_OKA_EMP_TITEMDOCECF_TEMP",
                        "TMP_OKA_EMP_TMOVC480_1250_TEMP", "TMP_OKA_BASE_TCADMAQMRC_TEMP", "OKA_EMP_TREDZ",
                        "OKA_EMP_TMOVC480_1250", "OKA_BASE_TCADMAQMRC"})
    EXPECT_EQ(Con().ValorSQL(std::string("SELECT COUNT(*) FROM ") + t).AsInteger(), 0) << t;
  ConfereLivros();
}

// The remainder of a per-CFOP line by the CST of its analytic lines: two C490 of one nature and
// rate in a reading add up on one line, "040" puts its part in exempt and "041" in other; the same
// lines in another reading give that reading its own line. A taxed totalizer of 0,00 writes no
// rate row.
TEST_F(ImportacaoSpedReducaoZ, ExemptAndOtherByTheCstAndATaxedTotalizerOfZero) {
  Marco(1, Grava(Arquivo("12345678000195", "01032024", "31032024",
                         {"|C400|2D|ECF-IF|SERIE-C|3|", "|C405|05032024|1|1|10|1100,00|100,00|",
                          "|C420|01T1700|0,00|01||", "|C420|I1|60,00|||", "|C420|N1|40,00|||",
                          "|C490|040|5102|0|60,00|0|0||", "|C490|041|5102|0|40,00|0|0||",
                          "|C405|06032024|1|2|20|1200,00|100,00|", "|C420|I1|60,00|||", "|C420|N1|40,00|||",
                          "|C490|041|5102|0|40,00|0|0||", "|C490|040|5102|0|60,00|0|0||"})))
      ->Execute();
  EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
  EXPECT_EQ(LinhasCFOP(1), (std::vector<std::string>{"2024-03-05|SERIE-C|1|5102000|null|null|null|60|40|100|null|null|0",
                                                      "2024-03-06|SERIE-C|1|5102000|null|null|null|60|40|100|null|null|0"}));
  for (const std::string& l : Detalhes(1)) EXPECT_NE(l.rfind("ALIQ|", 0), 0u) << l;
  ConfereLivros();
}

// A company that builds its C490 rows with an exchange plan for Redução Z readings that taxes every
// item at 18 %: the item of the substitution totalizer takes the rate, and the reading is rebuilt
// from its items before the review — the item under the rate row, the rate row, the header's ST
// amount and the per-CFOP lines from the items. The attended run, the command's and the
// scheduler's give the same rows; a second run replaces them; a company without the plan keeps its
// item where the file has it.
TEST_F(ImportacaoSpedReducaoZ, AnExchangePlanMovesTheItemUnderItsRateAlikeAttendedAndUnattended) {
  const int wRefAntes = TAmbiente::GetReferenciaAtual();
  TAmbiente::SetReferenciaAtual(202403);
  struct TRestauraRef {
    int FRef;
    ~TRestauraRef() { TAmbiente::SetReferenciaAtual(FRef); }
  } wRestaura{wRefAntes};
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDPERFILSPED) VALUES (7, 'Sem plano', "
      "3550308, 26, '11.111.111/0001-91', 1)");
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (7, 202401, "
      "'FALSE', 'TRUE')");
  SQL("UPDATE TEMPRESAS SET BDGERAC490 = 'TRUE'");
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) VALUES (" + std::to_string(e) +
        ", 9, 202401, 1)");
  {
    std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> m(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false));
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(9);
    m->SetCHAVE(1);
    m->SetTIPOLAN(tltRedZ);
    m->FieldByName("BDALIQICMSACAO").SetAsVariant(Variant(4));
    m->FieldByName("BDALIQICMS").SetAsVariant(Variant(Currency::Parse("18")));
    m->AtualizaQtdFiltro();
    m->Post();
  }
  const std::vector<std::string> wLinhas = {"|C400|2D|ECF-IF|SERIE-T|6|",
                                            "|C405|15032024|1|7|70|700,00|100,00|",
                                            "|C420|01T1800|60,00|01||",
                                            "|C425|P1|1|UN|60,00|0|0|",
                                            "|C420|F1|40,00|||",
                                            "|C425|P1|2|UN|40,00|0|0|",
                                            "|C490|000|5102|18,00|60,00|60,00|10,80||",
                                            "|C490|060|5405|0|40,00|0|0||"};
  enum TModo { mdRevisao, mdComando, mdAgendador };
  auto wExecuta = [&](int prEmp, const std::string& prArq, TModo prModo) {
    if (prModo == mdComando) {
      TImportacaoSpedSemTela c(prEmp, prArq);
      const TResultadoSpedSemTela r = teste::ExecutaSpedDesassistida(c);
      for (const auto& l : r.FRetidas) FRetidas.push_back(l);
      FRevisao.Registra();
      return;
    }
    auto w = Marco(prEmp, prArq);
    if (prModo == mdRevisao) {
      w->Execute();
      return;
    }
    teste::ConfirmaSpedAgendada(*w, prEmp, FRetidas);
  };
  auto wTudo = [&](int prEmp) {
    std::vector<std::string> r = Detalhes(prEmp);
    for (const std::string& l : Leituras(prEmp)) r.push_back(l);
    for (const std::string& l : LinhasCFOP(prEmp)) r.push_back(l);
    return r;
  };
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
    TModo FModo;
  };
  // The plan's rate on both items: the substitution item joins the rate row (its base and ICMS as
  // the plan left them), nothing stays under the substitution totalizer, the header has no ST and
  // the per-CFOP lines are those of the items.
  const std::vector<std::string> wComPlano = {
      "ALIQ|2024-03-15|1|60|18|10,8",
      "C425ALIQ|2024-03-15|1|1|0|1|60|0|0",
      "C425ALIQ|2024-03-15|1|2|1|2|40|0|0",
      "C490|2024-03-15|1|5102000|18|60|60|10,8",
      "C490|2024-03-15|2|5405000|18|40|0|0",
      "SERIE-T|2024-03-15|1|7|70|1|70|100|700|0|0|null",
      "2024-03-15|SERIE-T|3|5102000|18|60|10,8|0|60|60|0|0|0",
      "2024-03-15|SERIE-T|4|5405000|18|0|0|0|40|40|0|0|0"};
  // The file's own rows: the item under its substitution totalizer.
  const std::vector<std::string> wSemPlano = {
      "ALIQ|2024-03-15|1|60|18|10,8",
      "C425ALIQ|2024-03-15|1|1|0|1|60|0|0",
      "C425|2024-03-15|5|1|1|40|5405000",
      "C490|2024-03-15|1|5102000|18|60|60|10,8",
      "C490|2024-03-15|2|5405000|0|40|0|0",
      "SERIE-T|2024-03-15|1|7|70|1|70|100|700|40|null|null",
      "2024-03-15|SERIE-T|1|5102000|18|60|10,8|null|null|60|null|null|0",
      "2024-03-15|SERIE-T|2|5405000|null|null|null|40|null|40|null|null|0"};
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDPERFILSPED, BDGERAC490) VALUES (8, "
      "'Pelo comando', 3550308, 26, '22.222.222/0001-91', 1, 'TRUE')");
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (8, 202401, "
      "'FALSE', 'TRUE')");
  SQL("INSERT INTO OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) VALUES (8, 9, 202401, 1)");
  for (const TCaso& c : std::vector<TCaso>{{"com revisão", 1, "12345678000195", mdRevisao},
                                           {"agendador", 4, "98765432000198", mdAgendador},
                                           {"sem tela", 8, "22222222000191", mdComando},
                                           {"sem plano", 7, "11111111000191", mdRevisao},
                                           {"sem plano, agendador", 7, "11111111000191", mdAgendador},
                                           {"sem plano, sem tela", 7, "11111111000191", mdComando}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = Grava(Arquivo(c.FCNPJ, "01032024", "31032024", wLinhas));
    for (int wVez = 0; wVez < 2; ++wVez) {
      wExecuta(c.FEmpresa, wArq, c.FModo);
      EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
      EXPECT_EQ(wTudo(c.FEmpresa), c.FEmpresa == 7 ? wSemPlano : wComPlano) << wVez;
      ConfereLivros();
    }
  }
  // Nothing of the runs stays staged.
  for (const char* t : {"TMP_OKA_EMP_TREDZ_TEMP", "TMP_OKA_EMP_TREDZC425_TEMP", "TMP_OKA_EMP_TREDZC425ALIQ_TEMP",
                        "TMP_OKA_EMP_TREDZVARALIQ_TEMP", "TMP_OKA_EMP_TREDZVARCFOP_TEMP"})
    EXPECT_EQ(Linhas(std::string("SELECT COUNT(*) FROM ") + t), (std::vector<std::string>{"0"})) << t;
}

}  // namespace ImportacaoSpedReducaoZTest_
