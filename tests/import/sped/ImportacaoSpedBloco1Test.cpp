// Block 1 of a SPED file read through the importer and confirmed through the review without a
// screen: a fuel station's day (fuels, tank movements, nozzle sales, pumps with their seals and
// nozzles) stored once with every row on its registry row, and again without doubling anything;
// the tank of each 1310 resolved against the staged and the stored tanks; exports 1100 to 1110 and
// the complementary information of block 0; another company.

#include <gtest/gtest.h>

#include <ostream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoSpedBloco1Test_ {

// The opening of a file of the company and period (ddmmyyyy), its fuels registered in block 0.
std::vector<std::string> Abertura(const std::string& prCNPJ, const std::string& prIni, const std::string& prFim) {
  return {"|0000|017|0|" + prIni + "|" + prFim + "|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0190|L|LITRO|",
          "|0200|GAS|GASOLINA COMUM|||L|00|27101259||||",
          "|0200|DIE|OLEO DIESEL|||L|00|27101921||||",
          "|0990|7|",
          "|1001|0|"};
}

std::vector<std::string> Arquivo(const std::vector<std::string>& prAbertura, const std::vector<std::string>& prCorpo) {
  std::vector<std::string> w = prAbertura;
  w.insert(w.end(), prCorpo.begin(), prCorpo.end());
  w.push_back("|1990|" + std::to_string(prCorpo.size() + 2) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// A tank movement: tank number, the day's values and, when given, the capacity.
std::string L1310(const std::string& prTanque, const std::string& prCapacidade = "") {
  return "|1310|" + prTanque + "|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|" +
         (prCapacidade.empty() ? std::string() : prCapacidade + "|");
}

// A nozzle's sales: number, closing and opening readings, volume sold.
std::string L1320(const std::string& prBico, const std::string& prFecha, const std::string& prAbre,
                  const std::string& prVolume) {
  return "|1320|" + prBico + "|0|||||" + prFecha + "|" + prAbre + "|0,000|" + prVolume + "|";
}

// One day of a station: gasoline in tank 1 sold by nozzles 1 and 2 of pump S1 (two seals), diesel
// in tank 2 sold by nozzle 3 of pump S2.
std::vector<std::string> DiaDoPosto() {
  return {"|1300|GAS|01032024|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|",
          L1310("1", "15000"),
          L1320("1", "1200,500", "1000,000", "200,500"),
          L1320("2", "600,000", "500,000", "99,500"),
          "|1300|DIE|01032024|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|",
          L1310("2", "10000"),
          L1320("3", "300,000", "0,000", "300,000"),
          "|1350|S1|FABRICANTE|M1|1|",
          "|1360|L11|10012024|",
          "|1360|L12|10012024|",
          "|1370|1|GAS|1|",
          "|1370|2|GAS|1|",
          "|1350|S2|FABRICANTE|M2|1|",
          "|1370|3|DIE|2|"};
}

class ImportacaoSpedBloco1 : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedBloco1() : TExecucaoSpedTeste("sped-bloco1") {}
  void AntesDaRevisao() override {
    if (FAntesDaRevisao) FAntesDaRevisao();
  }
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  // Run just before the review confirms (the staged rows are still in their managers).
  std::function<void()> FAntesDaRevisao;

  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);  // any dialog fails the test: the plans answer
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    // Plan 7 updates stored fuel registries; plan 8 keeps stored tanks as they are.
    SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUTANQUE, BDATUBOMBA, BDATUBICO) "
        "VALUES (7, 'Atualiza', 'TRUE', 'TRUE', 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUTANQUE, BDATUBOMBA, BDATUBICO) "
        "VALUES (8, 'Mantém', 'FALSE', 'FALSE', 'FALSE')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODPLANOINCONS) VALUES (1, "
        "'Posto', 3550308, 26, '12.345.678/0001-95', 7)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODPLANOINCONS) VALUES (4, "
        "'Outro posto', 3550308, 26, '98.765.432/0001-98', 7)");
    for (int e : {1, 4})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202001, 'TRUE', 'TRUE')");
    teste::FornecedorSpedTeste(Con());
  }

  // An attended run of the period with every option on; the review confirms without a screen.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo,
                                                 TDateTime prIni = EncodeDate(2024, 3, 1),
                                                 TDateTime prFim = EncodeDate(2024, 3, 31)) {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, prIni, prFim, prArquivo, FCaixas);
  }

  static std::vector<std::string> Mensagens(TImportacaoSpedMGR& prImp) { return teste::MensagensSpedTeste(prImp); }
  static bool Contem(const std::vector<std::string>& prTextos, const std::string& prParte) {
    return teste::ContaTextosSpedTeste(prTextos, prParte) > 0;
  }

  // The station's registry and movements of a company, as stored: each row by the numbers and
  // item codes of the file (the codes are the server's).
  struct TPosto {
    std::vector<std::string> FTanques, FBombas, FBicos, FMovimentos, FVendas;
    bool operator==(const TPosto&) const = default;
    friend void PrintTo(const TPosto& p, std::ostream* os) {
      for (const auto* v : {&p.FTanques, &p.FBombas, &p.FBicos, &p.FMovimentos, &p.FVendas})
        *os << ::testing::PrintToString(*v) << "\n";
    }
  };
  TPosto Posto(int prEmp) {
    const std::string e = std::to_string(prEmp);
    TPosto p;
    p.FTanques = Linhas("SELECT T.BDNUMERO, T.BDAPELIDO, P.BDCODSAIDA, T.BDCAPTANQUE FROM OKA_EMP_TCADTANQUE T LEFT JOIN "
                        "TCADPRO_VINC P ON P.BDCODEMP = T.BDCODEMP AND P.BDCODPROD = T.BDCODPROD WHERE T.BDCODEMP = " +
                        e + " ORDER BY T.BDNUMERO");
    p.FBombas = Linhas("SELECT B.BDSERIE, B.BDMODELO, L.BDNUMERO FROM OKA_EMP_TCADBOMBA B LEFT JOIN OKA_EMP_TCADLACRE L ON "
                       "L.BDCODEMP = B.BDCODEMP AND L.BDCODBOMBA = B.BDCODBOMBA WHERE B.BDCODEMP = " +
                       e + " ORDER BY B.BDSERIE, L.BDNUMERO");
    p.FBicos = Linhas("SELECT T.BDNUMERO, B.BDSERIE, N.BDCODBICO, N.BDNUMERO FROM OKA_EMP_TCADBICO N JOIN "
                      "OKA_EMP_TCADTANQUE T ON T.BDCODEMP = N.BDCODEMP AND T.BDCODTANQUE = N.BDCODTANQUE JOIN "
                      "OKA_EMP_TCADBOMBA B ON B.BDCODEMP = N.BDCODEMP AND B.BDCODBOMBA = N.BDCODBOMBA WHERE N.BDCODEMP = " +
                      e + " ORDER BY N.BDNUMERO");
    p.FMovimentos = Linhas("SELECT T.BDNUMERO, CAST(M.BDDATAMOV AS VARCHAR(10)), CAST(M.BDESTOQUEINI AS NUMERIC(18,3)), "
                           "CAST(M.BDESTOQUEFIM AS NUMERIC(18,3)) FROM OKA_EMP_TMOVCOMB M JOIN OKA_EMP_TCADTANQUE T ON "
                           "T.BDCODEMP = M.BDCODEMP AND T.BDCODTANQUE = M.BDCODTANQUE WHERE M.BDCODEMP = " +
                           e + " ORDER BY T.BDNUMERO");
    p.FVendas = Linhas("SELECT TM.BDNUMERO, N.BDNUMERO, T.BDNUMERO, B.BDSERIE, CAST(V.BDVLRLEITURAINI AS NUMERIC(18,3)), "
                       "CAST(V.BDVLRLEITURAFIM AS NUMERIC(18,3)), CAST(V.BDVOLVENDAS AS NUMERIC(18,3)) FROM "
                       "OKA_EMP_TMOVCOMBVENDAS V JOIN OKA_EMP_TMOVCOMB M ON M.BDCODEMP = V.BDCODEMP AND M.BDCHAVE = "
                       "V.BDCHAVE JOIN OKA_EMP_TCADTANQUE TM ON TM.BDCODEMP = M.BDCODEMP AND TM.BDCODTANQUE = "
                       "M.BDCODTANQUE LEFT JOIN OKA_EMP_TCADBICO N ON N.BDCODEMP = V.BDCODEMP AND N.BDCODTANQUE = "
                       "V.BDCODTANQUE AND N.BDCODBOMBA = V.BDCODBOMBA AND N.BDCODBICO = V.BDCODBICO LEFT JOIN "
                       "OKA_EMP_TCADTANQUE T ON T.BDCODEMP = V.BDCODEMP AND T.BDCODTANQUE = V.BDCODTANQUE LEFT JOIN "
                       "OKA_EMP_TCADBOMBA B ON B.BDCODEMP = V.BDCODEMP AND B.BDCODBOMBA = V.BDCODBOMBA WHERE "
                       "V.BDCODEMP = " +
                       e + " ORDER BY 1, 2");
    return p;
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

// ---- A fuel station's day ------------------------------------------------------------------------------

TEST_F(ImportacaoSpedBloco1, AStationsDayIsStoredOnceOnItsRegistryAndAgainWithoutDoublingAnything) {
  const TPosto wEsperado{
      {"1|1|GAS|15000", "2|2|DIE|10000"},
      {"S1|M1|L11", "S1|M1|L12", "S2|M2|null"},
      // Nozzles numbered from 1 per tank and pump: the second pump starts again.
      {"1|S1|1|1", "1|S1|2|2", "2|S2|1|3"},
      {"1|2024-03-01|1000|1200", "2|2024-03-01|1000|1200"},
      // Every sale on its own nozzle, tank and pump.
      {"1|1|1|S1|1000|1200,5|200,5", "1|2|1|S1|500|600|99,5", "2|3|2|S2|0|300|300"}};
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{"first run", 1, "12345678000195"},
                                           {"the same file again", 1, "12345678000195"},
                                           {"another company", 4, "98765432000198"}}) {
    FRetidas.clear();
    SCOPED_TRACE(c.FNome);
    auto w = Importador(c.FEmpresa, Grava(Arquivo(Abertura(c.FCNPJ, "01032024", "31032024"), DiaDoPosto())));
    w->Execute();
    EXPECT_EQ(Posto(c.FEmpresa), wEsperado) << ::testing::PrintToString(Mensagens(*w)) << "\n"
                                             << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
  // The other company's run left the first one's rows as they were.
  EXPECT_EQ(Posto(1), wEsperado);
}

// ---- The tank of a 1310 line ------------------------------------------------------------------------------

TEST_F(ImportacaoSpedBloco1, TheTankOfEachMovementIsResolvedAgainstTheStagedAndTheStoredTanks) {
  // A stored tank 5 of company 4 (plan 8: stored tanks are kept) holds another product.
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 8 WHERE BDCODEMP = 4");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (4, 900, 'ETANOL', 'ETA')");
  SQL("INSERT INTO OKA_EMP_TCADTANQUE (BDCODEMP, BDCODTANQUE, BDNUMERO, BDAPELIDO, BDCODPROD, BDCAPTANQUE) VALUES "
      "(4, 77, 5, 'T5', 900, 20000)");
  auto wDia = [](const char* prFuel, const char* prDia) {
    return std::string("|1300|") + prFuel + "|" + prDia + "|0|0|0|0|0|0|0|0|";
  };
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FIni, FFim;
    std::vector<std::string> FCorpo;
    // Staged tanks: number, nickname, item code, capacity, uses, start and end of use, edit key,
    // kept as stored, as the review finds them (the run's completion has freed the tanks used once).
    std::vector<std::string> FTanques;
    // Tank numbers of the staged movements, as codes of the staged rows (their edit key when stored).
    bool FAvisoCapacidade;
  };
  const std::vector<TCaso> wCasos = {
      {"one tank in two days of one fuel",
       1,
       "01032024",
       "31032024",
       {wDia("GAS", "01032024"), L1310("1", "15000"), wDia("GAS", "02032024"), L1310("1", "15000")},
       {"1|1|GAS|15000|1|null|null|null|null"},
       false},
      {"a number reused for another fuel after the first's end of use",
       1,
       "01032024",
       "31032024",
       {wDia("GAS", "01032024"), L1310("2", "15000"), wDia("DIE", "05032024"), L1310("2", "15000")},
       {"2|2|GAS|15000|2|null|2024-03-01|null|null", "2|2|DIE|15000|1|2024-03-05|null|null|null"},
       false},
      {"a stored tank found by its number alone is staged as stored",
       4,
       "01032024",
       "31032024",
       {wDia("GAS", "01032024"), L1310("5")},
       {"5|T5|GAS|20000|1|null|null|77|TRUE"},
       false},
      {"no capacity from 2026 is told", 1, "01012026", "31012026", {wDia("GAS", "02012026"), L1310("3")},
       {"3|3|GAS|0|1|null|null|null|null"}, true},
      {"no capacity in 2025 is not", 1, "01122025", "31122025", {wDia("GAS", "02122025"), L1310("4")},
       {"4|4|GAS|0|1|null|null|null|null"}, false},
  };
  for (const TCaso& c : wCasos) {
    const std::string wCNPJ = c.FEmpresa == 1 ? "12345678000195" : "98765432000198";
    auto wIni = TImportacaoSpedMGR::GetDataFormatada(c.FIni), wFim = TImportacaoSpedMGR::GetDataFormatada(c.FFim);
    auto w = Importador(c.FEmpresa, Grava(Arquivo(Abertura(wCNPJ, c.FIni, c.FFim), c.FCorpo)), wIni, wFim);
    std::vector<std::string> wTanques;
    TImportacaoSpedMGR* i = w.get();
    FAntesDaRevisao = [i, &wTanques] {
      TDAOFactory* t = i->FOKA_EMP_TCADTANQUEDAO;
      t->SetIndexFieldNamesProperty("");
      for (t->First(); !t->Eof(); t->Next()) {
        auto s = [t](const char* f) { return t->FN(f).IsNull() ? std::string("null") : t->FN(f).AsString(); };
        auto d = [t](const char* f) {
          return t->FN(f).IsNull() ? std::string("null") : FormatDateTime("yyyy-mm-dd", t->FN(f).AsDateTime());
        };
        wTanques.push_back(s("BDNUMERO") + "|" + s("BDAPELIDO") + "|" + s("BDCODSAIDA") + "|" + s("BDCAPTANQUE") + "|" +
                           s("BDQTDUSADO") + "|" + d("BDDTINICIOUSO") + "|" + d("BDDTFIMUSO") + "|" + s("BDEDITCHAVE") +
                           "|" + (t->FN("BDIGNORARATUALIZACAO").IsNull() || !t->FN("BDIGNORARATUALIZACAO").AsBoolean()
                                      ? std::string("null")
                                      : std::string("TRUE")));
      }
    };
    w->Execute();
    FAntesDaRevisao = nullptr;
    EXPECT_EQ(wTanques, c.FTanques) << c.FNome;
    EXPECT_EQ(Contem(Mensagens(*w), "Não foi informada a capacidade do tanque '"), c.FAvisoCapacidade)
        << c.FNome << ::testing::PrintToString(Mensagens(*w));
    ConfereLivros();
  }
}

TEST_F(ImportacaoSpedBloco1, ANozzleOfATankNoMovementNamedIsToldAndNotStored) {
  auto w = Importador(1, Grava(Arquivo(Abertura("12345678000195", "01032024", "31032024"),
                                       {"|1300|GAS|01032024|0|0|0|0|0|0|0|0|", L1310("1", "15000"), "|1350|S1|F|M1|1|",
                                        "|1370|1|GAS|1|", "|1370|2|GAS|9|"})));
  w->Execute();
  EXPECT_TRUE(Contem(Mensagens(*w), "Tanque '9' não encontrado para o bico '2'")) << ::testing::PrintToString(Mensagens(*w));
  EXPECT_EQ(Posto(1).FBicos, (std::vector<std::string>{"1|S1|1|1"}));
  ConfereLivros();
}

// ---- Conversion factors ---------------------------------------------------------------------------------

TEST_F(ImportacaoSpedBloco1, ConversionFactorsOfEachProductAreNumberedUnderItAndStoredOnce) {
  struct TCaso {
    const char* FNome;
    std::string FIni, FFim;
    int FEmpresa;
    // Factors stored: item code, factor code, unit, factor, barcode.
    std::vector<std::string> FFatores;
  };
  const std::vector<std::string> wCorpo = {"|0220|CX|12,000000|7890000000017|", "|0220|PC|6,000000||",
                                           "|0220|||", "|0220|FD||"};
  auto wArquivo = [&](const std::string& prCNPJ, const std::string& prIni, const std::string& prFim) {
    std::vector<std::string> a = Abertura(prCNPJ, prIni, prFim);
    // Two factors under gasoline, one under diesel, which numbers its own from 1 again.
    a.insert(a.begin() + 5, wCorpo.begin(), wCorpo.end());
    a.insert(a.begin() + 5 + wCorpo.size() + 1, "|0220|CX|20,000000||");
    return Arquivo(a, {});
  };
  const std::vector<TCaso> wCasos = {
      {"a file of 2024", "01032024", "31032024", 1,
       {"DIE|1|CX|20|null", "GAS|1|CX|12|7890000000017", "GAS|2|PC|6|null"}},
      {"the same file again", "01032024", "31032024", 1,
       {"DIE|1|CX|20|null", "GAS|1|CX|12|7890000000017", "GAS|2|PC|6|null"}},
      // Before 2022 the barcode of the factor is not read.
      {"another company in 2021", "01122021", "31122021", 4, {"DIE|1|CX|20|null", "GAS|1|CX|12|null", "GAS|2|PC|6|null"}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.FNome);
    const std::string wCNPJ = c.FEmpresa == 1 ? "12345678000195" : "98765432000198";
    auto w = Importador(c.FEmpresa, Grava(wArquivo(wCNPJ, c.FIni, c.FFim)), TImportacaoSpedMGR::GetDataFormatada(c.FIni),
                        TImportacaoSpedMGR::GetDataFormatada(c.FFim));
    w->Execute();
    EXPECT_EQ(Linhas("SELECT P.BDCODSAIDA, F.BDCODFATCON, U.BDAPEUNIMED, CAST(F.BDFATORCONVER AS NUMERIC(18,2)), "
                     "F.BDCODIGOEAN FROM TFATCONV F JOIN TCADPRO_VINC P ON P.BDCODEMP = F.BDCODEMP AND P.BDCODPROD = "
                     "F.BDCODPROD JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = F.BDCODUNIMED WHERE F.BDCODEMP = " +
                     std::to_string(c.FEmpresa) + " ORDER BY 1, 2"),
              c.FFatores)
        << ::testing::PrintToString(Mensagens(*w));
    const auto wMsg = Mensagens(*w);
    EXPECT_TRUE(Contem(wMsg, "Registro 0220 código do produto \"GAS\": unidade de medida e fator de conversão não "
                             "informados, registro não será importado."));
    EXPECT_TRUE(Contem(wMsg, "Registro 0220 código do produto \"GAS\": fator de conversão não informado, registro "
                             "não será importado."));
    ConfereLivros();
  }
}

// ---- Exports and complementary information --------------------------------------------------------------

TEST_F(ImportacaoSpedBloco1, ExportsAndComplementaryInformationAreStoredWithTheFilesValues) {
  SQL("INSERT INTO TPAIS (BDCODPAIS, BDDESCPAIS, BDCODSPED) VALUES (105, 'PAIS CENTO E CINCO', 105)");
  // The exported items are registered products of the company (the review checks the link
  // against the stored registry).
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, 701, 'GASOLINA COMUM', 'GAS')");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, 702, 'OLEO DIESEL', 'DIE')");
  const std::string wLonga(300, 'x');
  const std::string wChave = "35240312345678000195550010000000101000000016";
  const std::vector<std::string> wAbertura = [&] {
    std::vector<std::string> a = Abertura("12345678000195", "01032024", "31032024");
    a.insert(a.begin() + 6, "|0450|7|  " + wLonga + "|");
    a[a.size() - 2] = "|0990|8|";
    return a;
  }();
  auto w = Importador(1, Grava(Arquivo(wAbertura, {
      "|1100|0|DE123|01032024|0|RE9|02032024|CH1|03032024|20032024|01|0105|",
      "|1105|55|1|10|" + wChave + "|05032024|GAS|",
      "|1110|F1|55|1|900|07032024|" + wChave + "|5|12,5|L|",
      "|1110|F1|01|1|901|07032024||6||L|",
      "|1105|01|1|11|" + wChave + "|06032024|DIE|"})));
  w->Execute();
  const auto wMsg = Mensagens(*w);
  // The bill-of-lading type written 01 is 1; the country written 0105 is the one of code 105.
  EXPECT_EQ(Linhas("SELECT BDRELACIONAMENTO, BDNUMDECLARACAO, BDNATEXP, BDNUMREGISTRO, BDNUMCONHECIMENTO, "
                   "BDORDEMDOCCARGA, BDCODPAIS, CAST(BDDATAEXP AS VARCHAR(10)) FROM OKA_EMP_TMOVEXP WHERE BDCODEMP = 1"),
            (std::vector<std::string>{"0|DE123|0|RE9|CH1|1|105|2024-03-20"}))
      << ::testing::PrintToString(wMsg);
  // A document of model 01 keeps no access key.
  EXPECT_EQ(Linhas("SELECT E.BDORDEM, E.BDMODELO, E.BDNUMDOC, E.BDCHAVENFE, CAST(E.BDDATAEMISSAO AS VARCHAR(10)) FROM "
                   "OKA_EMP_TMOVEXPNFSAI E WHERE E.BDCODEMP = 1 ORDER BY E.BDORDEM"),
            (std::vector<std::string>{"1|55|10|" + wChave + "|2024-03-05", "2|1|11|null|2024-03-06"}));
  // 12,5 as a quantity; an empty one is not stored.
  EXPECT_EQ(Linhas("SELECT BDORDEM, BDORDEMED, BDCODTER, BDMODELO, BDNUMDOC, CAST(BDQUANTIDADE AS NUMERIC(18,2)), "
                   "BDCHAVENFE FROM OKA_EMP_TMOVEXPINDIRETA WHERE BDCODEMP = 1 ORDER BY BDORDEMED"),
            (std::vector<std::string>{"1|1|45|55|900|12,5|" + wChave, "1|2|45|1|901|null|null"}));
  // The complementary text cut to its first 255 characters, trimmed.
  EXPECT_EQ(Linhas("SELECT BDDESCINFCOM FROM OKA_BASE_TCADINFCOM"), (std::vector<std::string>{wLonga.substr(0, 253)}));
  ConfereLivros();
}

}  // namespace ImportacaoSpedBloco1Test_
