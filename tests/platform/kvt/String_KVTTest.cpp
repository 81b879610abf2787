// The framework's text routines of the official files: patterns, zero-filled numbers, signs and
// digits, telephone numbers and CNPJ/CPF masks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kvt/String_KVT.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace String_KVTTest {

TEST(String_KVT, FormatKVTPreencheOsLugaresEmOrdem) {
  EXPECT_EQ(Format_KVT("SP_X(%d, '%s', %d) 100%%", {Variant(7), Variant("EXP12"), Variant(202401)}),
            "SP_X(7, 'EXP12', 202401) 100%");
  EXPECT_EQ(Format_KVT("sem lugares", {}), "sem lugares");
  EXPECT_THROW(Format_KVT("%d e %d", {Variant(1)}), Exception);
  EXPECT_THROW(Format_KVT("%d", {Variant(1), Variant(2)}), Exception);
}

TEST(String_KVT, NumerosEDigitos) {
  struct TCaso {
    const char* Valor;
    int Tamanho;
    int Decimais;
    std::string Esperado;
  };
  for (const TCaso& c : {TCaso{"18", 3, 0, "018"}, TCaso{"18,4", 3, 0, "018"}, TCaso{"17,5", 3, 0, "018"},
                         TCaso{"7,5", 6, 2, "007,50"}, TCaso{"1234", 3, 0, "1234"}, TCaso{"-4", 3, 0, "-04"},
                         TCaso{"0", 3, 0, "000"}}) {
    EXPECT_EQ(TString_KVT::GetStrZero(Currency::Parse(c.Valor), c.Tamanho, c.Decimais), c.Esperado) << c.Valor;
  }
  EXPECT_EQ(TString_KVT::GetTiraTodosSinais("12.345.678/0001-95"), "12345678000195");
  EXPECT_EQ(TString_KVT::GetRetornaSoNumeros("(11) 3333-4444 r.2"), "11333344442");
  EXPECT_TRUE(TString_KVT::GetSoNumeros("0123"));
  EXPECT_FALSE(TString_KVT::GetSoNumeros("01 23"));
  EXPECT_FALSE(TString_KVT::GetSoNumeros(""));
  EXPECT_EQ(TString_KVT::GetStrTran("a;b;c", ";", "|"), "a|b|c");
  EXPECT_EQ(TString_KVT::GetStrTran("Ação AÇÃO", "ação", "x", true), "x x");
  EXPECT_EQ(TString_KVT::GetPosicaoUltimoSimbolo("ção@a@b", '@'), 6);
  EXPECT_EQ(TString_KVT::GetPosicaoUltimoSimbolo("abc", '@'), 0);
  EXPECT_EQ(TString_KVT::GetReplicate("ab", 3), "ababab");
  EXPECT_EQ(TStrings_Padrao_KVT_Unificado::GetPreencheEsquerda("42", 5, '0'), "00042");
  EXPECT_EQ(TStrings_Padrao_KVT_Unificado::GetPreencheEsquerda("123456", 5, '0'), "123456");
  EXPECT_EQ(TStrings_Padrao_KVT_Unificado::GetNVezes("a;b;;c", ";"), 3);
  EXPECT_EQ(TStrings_Padrao_KVT_Unificado::GetNVezes("aaaa", "aa"), 2);
  EXPECT_EQ(ArredondaKVT(Currency::Parse("2,345"), 2), Currency::Parse("2,35"));
}

TEST(String_KVT, TelefoneEDocumentos) {
  EXPECT_EQ(TDigitosTelefone::GetFone("(11) 3333-4444", " ", 8), "33334444");
  EXPECT_EQ(TDigitosTelefone::GetFone("11 9 8888-7777", " ", 9), "988887777");
  EXPECT_EQ(TDigitosTelefone::GetFone("4444", " ", 8), "4444");
  struct TCaso {
    std::string Texto;
    std::string Mascara;
  };
  for (const TCaso& c : {TCaso{"12345678000195", "12.345.678/0001-95"}, TCaso{"12.345.678/0001-95", "12.345.678/0001-95"},
                         TCaso{"12345678909", "123.456.789-09"}, TCaso{"123456789012", "12.345.67890/12"},
                         TCaso{" ISENTO ", "ISENTO"}, TCaso{"12ABC34501DE35", "12.ABC.345/01DE-35"},
                         TCaso{"12.abc.345/01de-35", "12.ABC.345/01DE-35"}, TCaso{"12ABC34501DEXX", "12ABC34501DEXX"}}) {
    EXPECT_EQ(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(c.Texto), c.Mascara) << c.Texto;
  }
  EXPECT_EQ(TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ("123456789012"), "123456789012");
  EXPECT_EQ(TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ("12345678909"), "123.456.789-09");
  EXPECT_EQ(TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ("12ABC34501DE35"), "12.ABC.345/01DE-35");
  // The check digits of a CNPJ of letters and digits: each letter counts its code less that of '0'.
  struct TValido {
    const char* Numero;
    bool Valido;
  };
  for (const TValido& c : {TValido{"12ABC34501DE35", true}, TValido{"12ABC34501DE36", false},
                           TValido{"12ABC34501D3E5", false}, TValido{"1234567890AB", false},
                           TValido{"12345678000195", true}, TValido{"12abc34501de35", false}})
    EXPECT_EQ(TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(c.Numero), c.Valido) << c.Numero;
}

}  // namespace String_KVTTest
}  // namespace escrita
