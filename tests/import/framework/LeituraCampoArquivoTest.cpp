// The fields of imported files read by their written form: amounts with a decimal comma or point,
// thousands grouping and implied cents; rates as fractions or percentages; document numbers of a
// column; dates of the layouts' forms. Every text that does not read refuses with the field named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/framework/uLeituraCampoArquivo.h"

namespace escrita {
namespace LeituraCampoArquivoTest_ {

Currency C(const char* t) { return Currency::Parse(t); }

struct TCasoValor {
  const char* Texto;
  TFormaNumero Forma;
  const char* Valor;  // nullptr: refused
};

TEST(LeituraCampoArquivo, AmountsReadByTheFilesWrittenForm) {
  TFormaNumero wCentavos{mdVirgula, false, 2};
  TFormaNumero wNegativo = cNumeroQualquerMilhar;
  wNegativo.Negativo = true;
  TFormaNumero wVazioRecusado = cNumeroQualquerMilhar;
  wVazioRecusado.VazioZero = false;
  TFormaNumero wDuasCasas = cNumeroQualquerMilhar;
  wDuasCasas.Casas = 2;
  const std::vector<TCasoValor> wCasos = {
      {"10.228,96", cNumeroVirgulaMilhar, "10228.96"},
      {"1.000,00", cNumeroVirgulaMilhar, "1000.00"},
      {"1.234.567,89", cNumeroVirgulaMilhar, "1234567.89"},
      {"1000,00", cNumeroVirgulaMilhar, "1000.00"},
      {" 15 ", cNumeroVirgulaMilhar, "15"},
      {"10228.96", cNumeroVirgulaMilhar, nullptr},  // a point is no decimal mark of the form
      {"1.22,96", cNumeroVirgulaMilhar, nullptr},   // groups of three only
      {"10228.96", cNumeroPonto, "10228.96"},
      {"10,228.96", cNumeroPonto, nullptr},         // no grouping in the form
      {"10228,96", cNumeroPonto, nullptr},
      {"10.228,96", cNumeroQualquerMilhar, "10228.96"},
      {"10,228.96", cNumeroQualquerMilhar, "10228.96"},
      {"10228.96", cNumeroQualquerMilhar, "10228.96"},
      {"10228,96", cNumeroQualquerMilhar, "10228.96"},
      {"1.234.567", cNumeroQualquerMilhar, "1234567"},
      {"1.234", wDuasCasas, "1234"},                // two decimals at most: a group of three
      {"500.00", wDuasCasas, "500"},
      {"1.234,56", wDuasCasas, "1234.56"},
      {"1.2345", wDuasCasas, nullptr},
      {"2.5000", cNumeroQualquer, "2.5"},
      {"10.228,96", cNumeroQualquer, nullptr},      // grouping is not read
      {"0,3333333", cNumeroQualquer, "0.3333"},     // beyond four places, half to even
      {"1022896", wCentavos, "10228.96"},
      {"5", wCentavos, "0.05"},
      {"10228,96", wCentavos, nullptr},
      {"", cNumeroQualquerMilhar, "0"},
      {"   ", cNumeroQualquerMilhar, "0"},
      {"", wVazioRecusado, nullptr},
      {"-150,00", cNumeroQualquerMilhar, nullptr},  // a negative amount refuses by default
      {"-150,00", wNegativo, "-150.00"},
      {"12AB", cNumeroQualquerMilhar, nullptr},
      {"1,2,3", cNumeroQualquer, nullptr},
      {"1e5", cNumeroQualquer, nullptr},
      {"R$ 10,00", cNumeroQualquerMilhar, nullptr},
      {",", cNumeroQualquer, nullptr},
      {"-", cNumeroQualquer, nullptr},
      {"99999999999999999999", cNumeroQualquer, nullptr},  // beyond what an amount holds
  };
  for (const TCasoValor& k : wCasos) {
    SCOPED_TRACE(std::string("\"") + k.Texto + "\"");
    if (k.Valor) {
      EXPECT_EQ(LeValorCampo("valor total", k.Texto, k.Forma), C(k.Valor));
    } else {
      try {
        LeValorCampo("valor total", k.Texto, k.Forma);
        ADD_FAILURE() << "read";
      } catch (const ECampoArquivo& e) {
        EXPECT_EQ(e.FCampo, "valor total");
        EXPECT_NE(std::string(e.what()).find("no campo valor total"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(LeituraCampoArquivo, RatesAsFractionsOrPercentagesAndNeverAbove100) {
  struct TCaso {
    const char* Texto;
    TFormaAliquota Forma;
    const char* Valor;
  } wCasos[] = {
      {"0.0200", faFracaoOuPercentual, "2"},   {"2.00", faFracaoOuPercentual, "2"},
      {"2.5000", faFracaoOuPercentual, "2.5"}, {"0.05", faFracao, "5"},
      {"2", faFracao, nullptr},                 {"2.5", faPercentual, "2.5"},
      {"0.02", faPercentual, "0.02"},           {"100", faPercentual, "100"},
      {"999.99", faPercentual, nullptr},        {"999.99", faFracaoOuPercentual, nullptr},
      {"", faFracaoOuPercentual, "0"},          {"-2", faPercentual, nullptr},
      {"500", faCentesimosFracaoOuPercentual, "5"}, {"0.05", faCentesimosFracaoOuPercentual, "5"},
      {"5.00", faCentesimosFracaoOuPercentual, "5"}, {"999.99", faCentesimosFracaoOuPercentual, nullptr},
  };
  for (const TCaso& k : wCasos) {
    SCOPED_TRACE(std::string("\"") + k.Texto + "\"");
    if (k.Valor) {
      EXPECT_EQ(LeAliquotaCampo("Aliquota", k.Texto, cNumeroQualquer, k.Forma), C(k.Valor));
    } else {
      EXPECT_THROW(LeAliquotaCampo("Aliquota", k.Texto, cNumeroQualquer, k.Forma), ECampoArquivo);
    }
  }
  // A rate read by another routine is decided the same way.
  EXPECT_EQ(AliquotaPercentual("Aliquota", C("0.02"), faFracaoOuPercentual), C("2"));
  EXPECT_EQ(AliquotaPercentual("Aliquota", C("2"), faFracaoOuPercentual), C("2"));
}

TEST(LeituraCampoArquivo, NumbersOfAColumnAndDatesOfTheLayoutsForms) {
  EXPECT_EQ(LeNumeroCampo("número", " 000123 ", 15), "000123");
  EXPECT_EQ(LeNumeroCampo("número", "202400000000123", 15), "202400000000123");
  for (const char* t : {"", "12AB", "1234567890123456789012345678901", "12.3"}) {
    SCOPED_TRACE(t);
    EXPECT_THROW(LeNumeroCampo("número", t, 15), ECampoArquivo);
  }
  struct TCaso {
    const char* Texto;
    TFormaData Forma;
    const char* Data;
  } wCasos[] = {
      {"05/03/2024", fdDiaMesAno, "20240305"},
      {"5/3/2024 10:15:00", fdDiaMesAno, "20240305"},
      {"2024-03-05T10:15:00-03:00", fdAnoMesDia, "20240305"},
      {"2024-03-05", fdAnoMesDia, "20240305"},
      {"20240305", fdAAAAMMDD, "20240305"},
      {"05032024", fdDDMMAAAA, "20240305"},
      {"29/02/2024", fdQualquer, "20240229"},
      {"2024-03-05", fdQualquer, "20240305"},
      {"29/02/2023", fdDiaMesAno, nullptr},
      {"2024-13-05", fdAnoMesDia, nullptr},
      {"05/03/24", fdDiaMesAno, nullptr},
      {"", fdQualquer, nullptr},
      {"amanhã", fdQualquer, nullptr},
      {"05/03/2024", fdAnoMesDia, nullptr},
      // A month of competence is its last day.
      {"05/2024", fdMesAno, "20240531"},
      {"02/2024", fdMesAno, "20240229"},
      {"02/2023", fdMesAno, "20230228"},
      {"13/2024", fdMesAno, nullptr},
      {"05/2024", fdQualquer, nullptr},
      {"10/05/2024", fdMesAno, nullptr},
      {"05032024", fdQualquer, "20240305"},
      {"20240305", fdQualquer, "20240305"},
  };
  for (const TCaso& k : wCasos) {
    SCOPED_TRACE(k.Texto);
    if (k.Data) {
      EXPECT_EQ(LeDataCampo("data de emissão", k.Texto, k.Forma), k.Data);
    } else {
      try {
        LeDataCampo("data de emissão", k.Texto, k.Forma);
        ADD_FAILURE() << "read";
      } catch (const ECampoArquivo& e) {
        EXPECT_NE(std::string(e.what()).find("data de emissão"), std::string::npos) << e.what();
      }
    }
  }  // A date a document may leave out: blank reads "", anything else as the date reading reads it.
  EXPECT_EQ(LeDataOpcionalCampo("data de cancelamento", "  ", fdAnoMesDia), "");
  EXPECT_EQ(LeDataOpcionalCampo("data de cancelamento", "2024-03-05 10:00", fdAnoMesDia), "20240305");
  EXPECT_THROW(LeDataOpcionalCampo("data de cancelamento", "05/03/2024", fdAnoMesDia), ECampoArquivo);
}

// The fixed-width files (Sintegra): amounts and quantities of implied decimals, dates AAAAMMDD read
// as dates; the line check and the reading agree on every date.
TEST(LeituraCampoArquivo, FixedWidthFieldsOfImpliedDecimalsAndDatesAsValues) {
  const TFormaNumero wValor{mdQualquer, false, 2}, wQuantidade{mdQualquer, false, 3};
  const std::vector<TCasoValor> wCasos = {
      {"0000000123456", wValor, "1234.56"}, {"0000000000005", wValor, "0.05"}, {"", wValor, "0"},
      {"0000100000000", wValor, "1000000"}, {"00000001234 ", wValor, "12.34"}, {"0000001.234", wValor, nullptr},
      {"-000000001000", wValor, nullptr},   {"12A4", wValor, nullptr},         {"0000000001500", wQuantidade, "1.5"},
      {"0000000000001", wQuantidade, "0.001"},
  };
  for (const TCasoValor& k : wCasos) {
    SCOPED_TRACE(std::string("\"") + k.Texto + "\"");
    if (k.Valor)
      EXPECT_EQ(LeValorCampo("posições 57 a 69", k.Texto, k.Forma), C(k.Valor));
    else
      EXPECT_THROW(LeValorCampo("posições 57 a 69", k.Texto, k.Forma), ECampoArquivo);
  }
  // A quantity is the same double the digits over a thousand give.
  for (long long wDigitos : {1LL, 7LL, 1500LL, 123456789LL, 9999999999999LL}) {
    const std::string t = std::to_string(wDigitos);
    EXPECT_EQ(LeValorCampo("q", t, wQuantidade).ToDouble(), static_cast<double>(wDigitos) / 1000.0) << t;
  }
  struct TCasoData {
    const char* Texto;
    bool Legivel;
  } wDatas[] = {{"20240229", true}, {"20230229", false}, {"20241301", false}, {"2024031", false},
                {"", false},        {" 20240305 ", true}, {"18991231", false}, {"2024-03-05", false}};
  for (const TCasoData& k : wDatas) {
    SCOPED_TRACE(std::string("\"") + k.Texto + "\"");
    EXPECT_EQ(DataLegivelCampo(k.Texto, fdAAAAMMDD), k.Legivel);
    if (k.Legivel) {
      const std::string w = LeDataCampo("data", k.Texto, fdAAAAMMDD);
      EXPECT_EQ(LeDataValorCampo("data", k.Texto, fdAAAAMMDD),
                EncodeDate(std::stoi(w.substr(0, 4)), std::stoi(w.substr(4, 2)), std::stoi(w.substr(6, 2))));
    } else {
      EXPECT_THROW(LeDataValorCampo("data", k.Texto, fdAAAAMMDD), ECampoArquivo);
    }
  }
}

}  // namespace LeituraCampoArquivoTest_
}  // namespace escrita
