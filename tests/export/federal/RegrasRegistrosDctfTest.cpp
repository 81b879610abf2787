// The DCTF's revenue-code and period rules and the records of its file: accepted codes, the 8301
// rule, the step back of a reference, periodicity and period characters, and every record's width,
// fields and forms, checked by the file's structural check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/federal/uRegistrosDctf.h"
#include "export/federal/uRegrasDctf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "support/EstruturaDctf.h"

namespace escrita {
namespace RegrasRegistrosDctfTest_ {

using namespace dctf;

TEST(RegrasDctf, CodigosDeReceitaAceitos) {
  struct TCaso {
    const char* Codigo;
    const char* Variacao;
    int Periodo;
    bool Valido, Aviso;
  } cCasos[] = {
      {"561", "01", 202305, true, false},   // read as 0561
      {"0561", "", 202305, true, false},
      {"8301", "01", 202401, false, false},  // refused silently from 202401
      {"8301", "01", 202312, true, false},
      {"8301", "3", 202401, true, false},
      {"8301", "03", 202402, true, false},
      {"1234", "01", 202305, false, true},   // unknown: warned
      {"2985", "01", 202305, true, false},
      {"8050", "", 202305, true, false},
  };
  for (const TCaso& k : cCasos) {
    bool wAviso = !k.Aviso;
    EXPECT_EQ(GetCodigoValido(k.Codigo, k.Variacao, k.Periodo, wAviso), k.Valido) << k.Codigo << " " << k.Periodo;
    EXPECT_EQ(wAviso, k.Aviso) << k.Codigo;
  }
  EXPECT_EQ(CodigoReceita4("561"), "0561");
}

TEST(RegrasDctf, DecRefVoltaMesesAtravessandoOAno) {
  EXPECT_EQ(DecRef(202301, 3), 202210);
  EXPECT_EQ(DecRef(202306, 5), 202301);
  EXPECT_EQ(DecRef(202306, 0), 202306);
  EXPECT_EQ(DecRef(202401, 13), 202212);
  try {
    DecRef(20231, 1);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Referência inválida!");
  }
}

TEST(RegrasDctf, PeriodicidadeEPeriodos) {
  EXPECT_EQ(GetPeriodicidade(0), "S");
  EXPECT_EQ(GetPeriodicidade(2), "X");
  EXPECT_EQ(GetPeriodicidade(5), "Q");
  EXPECT_EQ(GetPeriodicidade(6), "M");
  EXPECT_EQ(GetPeriodicidade(8), "T");
  EXPECT_EQ(GetPeriodicidade(12), "D");
  EXPECT_EQ(GetPeriodicidade(10), " ");
  EXPECT_EQ(GetPeriodicidade2(4, "20230115"), "01");
  EXPECT_EQ(GetPeriodicidade2(12, "20230115"), "15");
  EXPECT_EQ(GetPeriodicidade2(6, "202301"), "00");
  // Period code 9 three months back: 202306 -> 202303, the first quarter; 202307 -> 202304, none.
  EXPECT_EQ(GetPeriodoApuracao(9, 202306, 3), "01");
  EXPECT_EQ(GetPeriodoApuracao(9, 202307, 3), "  ");
  EXPECT_EQ(GetPeriodoApuracao(10, 202312, 0), "04");
  EXPECT_EQ(GetPeriodoApuracao(7, 202305, 0), "05");
  EXPECT_EQ(GetPeriodoApuracao(11, 202312, 0), "02");
  EXPECT_EQ(GetPeriodoApuracao(1, 202312, 0), "  ");
  EXPECT_EQ(GetTipoPeriodo(10), 9);
  EXPECT_EQ(GetTipoPeriodo(12), 11);
  EXPECT_EQ(GetTipoPeriodo(14), 13);
  EXPECT_EQ(GetNomeImposto(10), "RetPagamentoUnificado");
  EXPECT_EQ(GetNomeImposto(8), "");
  EXPECT_EQ(SetCodPeriodo("X", "02"), "3");
  EXPECT_EQ(SetCodPeriodo("Q", "03"), "0");
  EXPECT_EQ(SetPeriodicidade("T"), 7);
  EXPECT_EQ(SetPeriodoApuracao("S"), 11);
}

TEST(RegrasDctf, CodigosPorEstabelecimentoSCPEIncorporadora) {
  EXPECT_TRUE(GetImpostoNaoCentralizado(668, ""));
  EXPECT_TRUE(GetImpostoNaoCentralizado(2089, "09"));
  EXPECT_FALSE(GetImpostoNaoCentralizado(2089, "01"));
  EXPECT_TRUE(IsCodigoSCP(2089, 11));
  EXPECT_FALSE(IsCodigoSCP(2089, 1));
  EXPECT_TRUE(IsCodigoSCP(8109, 13));
  EXPECT_TRUE(IsCodigoIncorporadora(1068, 6));
  EXPECT_FALSE(IsCodigoIncorporadora(4112, 2));
  EXPECT_TRUE(IsCodigoForaAposAbril2023(561));
}

TEST(RegistrosDctf, FormasDosCampos) {
  EXPECT_EQ(GetValor(Currency::Parse("1.234,50")), "00000000123450");
  EXPECT_EQ(GetValor(Currency(0)), "00000000000000");
  // "(48) 3222-1234": its digits 4832221234, the last nine with 9-digit phones.
  EXPECT_EQ(Fone("(48) 3222-1234", 9), "832221234");
  EXPECT_EQ(Fone("3222-1234", 9), "32221234 ");
  EXPECT_EQ(Texto("São João", 10), "Sao Joao  ");
  EXPECT_EQ(Texto("Comércio de Peças Ltda", 8), "Comercio");
  EXPECT_EQ(Direita("SC", 4), "  SC");
  EXPECT_EQ(Numero("11.222.333/0001-81", 14), "11222333000181");
  // 55 characters: only the whole addresses within 40 stay; separators become commas.
  const std::string wLista = "fiscal@empresa.com.br;contabil@empresa.com.br;x@y.com";
  ASSERT_EQ(wLista.size(), 53u);
  EXPECT_EQ(Email40(wLista), "fiscal@empresa.com.br                   ");
  EXPECT_EQ(Email40("a@b.com;c@d.com/e@f.com"), "a@b.com,c@d.com,e@f.com                 ");
}

// A matrix's declaration of reference prPeriodo without debts: header, R01, R02, R03 and T9.
std::vector<std::string> DeclaracaoSemDebitos(int prPeriodo) {
  TDeclaracaoDctf d;
  d.CNPJMatriz = "11.222.333/0001-81";
  d.Periodo = prPeriodo;
  TDadosR01 r1;
  r1.CodLucro = "4";
  r1.CodQual = 1;
  TDadosR02 r2{"Alfa Comércio Ltda", "Rua", "das Flores", "100", "Sala 2", "Centro", "Florianópolis", "SC",
               "88010-000", "(48)", "(48) 3222-1234", "", "", "fiscal@alfa.com.br"};
  TDadosR03 r3;
  r3.NomeSocio = "João da Silva";
  r3.CPFSocio = "529.982.247-25";
  r3.FoneSocio = "(48) 99999-0000";
  r3.NomeContador = "Maria Contadora";
  r3.CPFContador = "111.444.777-35";
  r3.CRCContador = "SC-012345/O-6";
  r3.UFContador = "SC";
  std::vector<std::string> w{Cabecalho(d, r2.Nome, "SC"), R01(d, r1), R02(d, r2), R03(d, r3)};
  w.push_back(T9(d, static_cast<int>(w.size()) + 1));
  return w;
}

TEST(RegistrosDctf, MatrizSemDebitosTemCincoLinhasEOT9Conta5) {
  for (int p : {202305, 201407, 201408}) {
    const auto l = DeclaracaoSemDebitos(p);
    EXPECT_EQ(teste::ProblemasEstruturaDctf(l), std::vector<std::string>{}) << p;
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[4].substr(31, 5), "00005");
  }
  const auto n = DeclaracaoSemDebitos(202305);
  EXPECT_EQ(n[0].size(), 374u);
  EXPECT_EQ(n[2].size(), 390u);
  EXPECT_EQ(n[3].size(), 343u);
  // 201408 on: "1930", "350"; up to 201407: "0000", "240" and 8-digit phones.
  EXPECT_EQ(n[0].substr(16, 4), "1930");
  EXPECT_EQ(n[0].substr(36, 3), "350");
  const auto v = DeclaracaoSemDebitos(201407);
  EXPECT_EQ(v[0].substr(16, 4), "0000");
  EXPECT_EQ(v[0].substr(36, 3), "240");
  EXPECT_EQ(v[1].size(), 85u);
  // R02's phone: DDD right-aligned in 4, then the number's last 9 digits.
  EXPECT_EQ(n[2].substr(298, 13), "  48832221234");
  EXPECT_EQ(v[2].substr(298, 12), "  4832221234");
  // Header dates: first and last day of the month.
  EXPECT_EQ(n[0].substr(131, 16), "0105202331052023");
}

TEST(RegistrosDctf, DebitoPagamentoCompensacaoEQuotas) {
  TDeclaracaoDctf d;
  d.CNPJMatriz = "11222333000181";
  d.Periodo = 202306;
  TChaveDebito c{"01", "208908", "T", "2023", "01", "00", "000000", "00000000000000"};
  const std::string r10 = R10(d, c, Currency::Parse("1.234,50"), false, "1");
  EXPECT_EQ(r10.size(), 98u);
  EXPECT_EQ(r10.substr(34, 6), "208908");
  EXPECT_EQ(r10.substr(70, 14), "00000000123450");
  EXPECT_EQ(r10.substr(87, 1), "1");
  TPagamentoDctf p;
  p.PeriodoApuracao = EncodeDate(2023, 3, 31);
  p.CNPJDARF = "11222333000181";
  p.CodigoReceitaDARF = "2089";
  p.DataVencimento = EncodeDate(2023, 4, 28);
  p.NumReferencia = "123";
  p.Principal = p.PagoDebito = Currency::Parse("1.000,00");
  const std::string r11 = R11(d, c, p);
  EXPECT_EQ(r11.size(), 187u);
  EXPECT_EQ(r11.substr(70, 8), "31032023");
  EXPECT_EQ(r11.substr(104, 17), std::string(14, ' ') + "123");
  const std::string r12 = R12(d, c, Currency(500), "1", "10880.123456/2023-01");
  EXPECT_EQ(r12.size(), 119u);
  const std::string r20 = R20(d, c, Currency(3000), 3, "0");
  const std::string r30 = R30(d, c, 1);
  const std::string r31 = R31(r30, p);
  EXPECT_EQ(r20.size(), 98u);
  EXPECT_EQ(r20.substr(86, 1), "3");
  EXPECT_EQ(r30.size(), 80u);
  EXPECT_EQ(r31.size(), 187u);
  EXPECT_EQ(r31.substr(3, 67), r30.substr(3, 67));
  std::vector<std::string> wArquivo = DeclaracaoSemDebitos(202306);
  wArquivo.pop_back();
  for (const auto& l : {r10, r11, r12, r20, r30, r31}) wArquivo.push_back(l);
  TDeclaracaoDctf m;
  m.CNPJMatriz = "11222333000181";
  m.Periodo = 202306;
  wArquivo.push_back(T9(m, static_cast<int>(wArquivo.size()) + 1));
  EXPECT_EQ(teste::ProblemasEstruturaDctf(wArquivo), std::vector<std::string>{});
  // The check sees a wrong count and a short line.
  wArquivo.back() = T9(m, 3);
  wArquivo[5].pop_back();
  EXPECT_EQ(teste::ProblemasEstruturaDctf(wArquivo).size(), 2u);
}

}  // namespace RegrasRegistrosDctfTest_
}  // namespace escrita
