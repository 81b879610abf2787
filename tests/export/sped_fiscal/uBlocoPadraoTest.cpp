// The block framework of the EFD ICMS/IPI file: the counter and block 9, the field routines of the
// writer base, the opening and closing rule of the writers held by a company's container.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/sped_fiscal/uBloco.h"
#include "export/sped_fiscal/uBloco1.h"
#include "export/sped_fiscal/uBloco9.h"
#include "export/sped_fiscal/uBlocoC.h"
#include "export/sped_fiscal/uBlocoD.h"
#include "export/sped_fiscal/uBlocoH.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace uBlocoPadraoTest {

std::vector<std::string> Linhas(const TStringListWriter& prLista) {
  std::vector<std::string> w;
  for (int i = 0; i < prLista.Count(); ++i) w.emplace_back(prLista.Strings(i));
  return w;
}

// A container for company 7 and a period, as the driver makes one.
std::unique_ptr<TBloco> Container(TComponent* prDono, TDateTime prIni, TInconsistencias_KVT* prLista, bool prValidar) {
  return std::make_unique<TBloco>(prDono, 0, 0, 0, prIni, EndOfTheMonth(prIni), TDateTime(), 7, prLista, prValidar);
}

TEST(Bloco9, ContagensOrdenadasEFechamentoDoArquivo) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto wBloco = Container(&wDono, EncodeDate(2024, 1, 1), nullptr, false);
  TContaReg& wConta = *wBloco->GetContaReg();
  // Lines counted as the writers count them, in any order.
  wConta.SetSomaReg("C001", 1);
  wConta.SetSomaReg("C100", 2);
  wConta.SetSomaReg("0000", 1);
  wConta.SetSomaReg("C100", 1);
  EXPECT_EQ(wConta.GetQtdeReg("C100"), 3);
  EXPECT_EQ(wConta.GetQtdeReg("c100"), 3);
  EXPECT_EQ(wConta.GetQtdeReg("D100"), 0);

  TStringListWriter wArquivo;
  for (int i = 0; i < 5; ++i) wArquivo.Add("|X|");
  TBloco9& w9 = *wBloco->GetBloco9();
  w9.GetRegistros();
  TBlocoPadrao::SetStringList(w9.GetListaBloco9(), wArquivo, true);
  w9.GetREG9999(wArquivo, wArquivo.Count() + 1);
  const std::vector<std::string> wEsperado{"|X|", "|X|", "|X|", "|X|", "|X|",
                                           "|9001|0|",
                                           "|9900|0000|1|",
                                           "|9900|9001|1|",
                                           "|9900|9900|7|",
                                           "|9900|9990|1|",
                                           "|9900|9999|1|",
                                           "|9900|C001|1|",
                                           "|9900|C100|3|",
                                           "|9990|10|",
                                           "|9999|15|"};
  EXPECT_EQ(Linhas(wArquivo), wEsperado);
  EXPECT_EQ(wConta.GetQtdeReg("9001"), 1);
}

TEST(BlocoPadrao, RotinasDeCampo) {
  struct TCaso {
    std::string Texto;
    bool Reg0450;
    std::string Esperado;
  };
  const std::string w300 = "  " + std::string(250, 'a') + "  b" + std::string(46, 'c');
  const std::vector<TCaso> wCasos{
      {"a|b", false, "ab"},
      {"a|b", true, "a±b"},
      {"||", false, ""},
      {w300, false, std::string(250, 'a') + "  b"},  // the first 255 characters, then trimmed
      {" Ação | ", false, "Ação"},
  };
  for (const TCaso& c : wCasos) EXPECT_EQ(TBlocoPadrao::SetTiraPaip(c.Texto, c.Reg0450), c.Esperado) << c.Texto;

  EXPECT_EQ(TBlocoPadrao::fRetornaCPF_CNPJ_Branco("00000000000000"), "");
  EXPECT_EQ(TBlocoPadrao::fRetornaCPF_CNPJ_Branco("11111111111"), "");
  EXPECT_EQ(TBlocoPadrao::fRetornaCPF_CNPJ_Branco("11111111112"), "11111111112");
  EXPECT_EQ(TBlocoPadrao::SetIEIsentaParaVazio("isento"), "");
  EXPECT_EQ(TBlocoPadrao::SetIEIsentaParaVazio("Isenta de IE"), "");
  EXPECT_EQ(TBlocoPadrao::SetIEIsentaParaVazio("123"), "123");
  EXPECT_EQ(TBlocoPadrao::TrataIEMT("00123"), "123");
  EXPECT_EQ(TBlocoPadrao::TrataIEMT("0123"), "0123");
}

TEST(BlocoPadrao, NumeroDeProcessoCortadoAte2022) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  const std::string wProcesso = "1234567890123456789 ";
  struct TCaso {
    TDateTime Inicio;
    std::string Esperado;
  };
  for (const TCaso& c : {TCaso{EncodeDate(2022, 12, 1), "123456789012345"}, TCaso{EncodeDate(2023, 1, 1), wProcesso}}) {
    auto wBloco = Container(&wDono, c.Inicio, nullptr, false);
    TBlocoC& wC = *wBloco->GetBlocoC();
    wC.GetREGC001(wBloco->GetDaoAgregadoSped(), 0, true);
    EXPECT_EQ(wC.VerificaRefNumProc(wProcesso), c.Esperado);
  }
}

// The participant code of the file by mode, over a participant row as the writers' queries read it.
TEST(BlocoPadrao, CodigoDoParticipantePorModo) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TInconsistencias_KVT wLista(nullptr);
  struct TCaso {
    int Modo;
    bool Validar;
    std::string CNPJ;
    std::string IE;
    std::string CodigoArquivo;
    std::string Esperado;
    bool Mensagem;
  };
  const std::vector<TCaso> wCasos{
      {0, false, "12.345.678/0001-95", "123", "", "12", false},
      {1, false, "12.345.678/0001-95", "ISENTO", "", "12345678000195", false},
      {1, false, "12.345.678/0001-95", "12.345-6", "", "12345678000195_123456", false},
      {2, false, "00.000.000/0000-00", "", "", "12", false},
      {2, false, "123.456.789-09", "", "", "12345678909", false},
      {-1, false, "123.456.789-09", "", "", "12345678909", false},
      {3, false, "", "", "F-77", "F-77", false},
      {3, false, "", "", "", "12", false},
      {3, true, "", "", " ", "12", true},
  };
  for (const TCaso& c : wCasos) {
    auto wBloco = Container(&wDono, EncodeDate(2024, 1, 1), &wLista, c.Validar);
    wBloco->SetCodigoTipoExp(c.Modo);
    wLista.Clear();
    std::unique_ptr<TSQLMGR> wPart(TSQLMGR::CreateMgr(nullptr));
    wPart->CommandText("select 12 as bdcodter, cast('" + c.CNPJ + "' as varchar(18)) as BDCGCTER, cast('" + c.IE +
                       "' as varchar(20)) as BDIETER, cast('" + c.CodigoArquivo +
                       "' as varchar(60)) as bdcodigoarquivo from rdb$database");
    TBlocoD& wD = *wBloco->GetBlocoD();
    EXPECT_EQ(wD.getCodParticipanteExp(*wPart, "BDCGCTER", "BDIETER"), c.Esperado) << "modo " << c.Modo;
    ASSERT_EQ(wLista.Count(), c.Mensagem ? 1 : 0) << "modo " << c.Modo;
    if (c.Mensagem) {
      EXPECT_EQ(wLista.Items(0).FTitulo, "Participante sem código vinculado a empresa");
      EXPECT_NE(wLista.Items(0).FMensagem.find("Participante com código: 12 - "), std::string::npos);
    }
  }
  // A query without the column the mode reads is a fault of the writer, never a silent code.
  auto wBloco = Container(&wDono, EncodeDate(2024, 1, 1), &wLista, false);
  wBloco->SetCodigoTipoExp(2);
  std::unique_ptr<TSQLMGR> wPart(TSQLMGR::CreateMgr(nullptr));
  wPart->CommandText("select 12 as bdcodter from rdb$database");
  EXPECT_THROW(wBloco->GetBlocoC()->getCodParticipanteExp(*wPart, "BDCGCTER", "BDIETER"), Exception);
}

// Opening registers: the first call decides the indicator, later calls write nothing; closing
// registers count the lines counted under the block's registers and themselves.
TEST(BlocoPadrao, AberturaEEncerramentoDosBlocos) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto wBloco = Container(&wDono, EncodeDate(2024, 2, 1), nullptr, false);
  TDaoAgregadoSped* wAgr = wBloco->GetDaoAgregadoSped();
  TStringListWriter wArquivo;

  TBlocoC& wC = *wBloco->GetBlocoC();
  wC.GetREGC001(wAgr, 5, true);  // remembers the aggregate only
  EXPECT_EQ(wC.GetListaBlocoC().Count(), 0);
  wC.GetREGC001(wAgr, 1);
  wC.GetREGC001(wAgr, 0);
  EXPECT_EQ(Linhas(wC.GetListaBlocoC()), std::vector<std::string>{"|C001|0|"});
  // A line of the block is counted where it is added, as every writer adds its lines.
  wC.GetListaBlocoC().Add("|C100|x|");
  wBloco->GetContaReg()->Soma("C100");
  TBlocoPadrao::SetStringList(wC.GetListaBlocoC(), wArquivo);
  wC.GetREGC990(wArquivo);

  TBlocoD& wD = *wBloco->GetBlocoD();
  wD.GetREGD001(wAgr, 0);
  wD.GetREGD001(wAgr, 3);
  TBlocoPadrao::SetStringList(wD.GetListaBlocoD(), wArquivo);
  wD.GetREGD990(wArquivo);

  // February: block H declares data even without inventory rows.
  TBlocoH& wH = *wBloco->GetBlocoH();
  wH.GetREGH001(wAgr, 0);
  wH.GetREGH990();
  TBlocoPadrao::SetStringList(wH.GetListaBlocoH(), wArquivo, false);

  // Block 1 of 2024 without registers: 1010 alone makes it a block with data.
  TBloco1& w1 = *wBloco->GetBloco1();
  w1.Registros(wAgr, nullptr);
  w1.SetAberturaEncerramentoBloco1();
  TBlocoPadrao::SetStringList(w1.GetListaBloco1(), wArquivo);

  const std::vector<std::string> wEsperado{"|C001|0|", "|C100|x|", "|C990|3|", "|D001|1|", "|D990|2|",
                                           "|H001|0|", "|H990|2|", "|1001|0|",
                                           "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|"};
  EXPECT_EQ(Linhas(wArquivo), wEsperado);
  TContaReg& wConta = *wBloco->GetContaReg();
  for (const char* wReg : {"C001", "C990", "D001", "D990", "H001", "H990", "1001", "1010", "1990"})
    EXPECT_EQ(wConta.GetQtdeReg(wReg), 1) << wReg;
  EXPECT_EQ(wConta.GetQtdeReg("C100"), 1);
}

// The file's writer is Latin-1: accented letters in one byte each, characters outside it in their
// closest Latin form, whatever list the lines come from.
TEST(BlocoPadrao, ArquivoEmLatin1) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto wBloco = Container(&wDono, EncodeDate(2024, 1, 1), nullptr, false);
  TStringListWriter& wArquivo = *wBloco->GetListaGer();
  TStringList wLista;
  wLista.Add("|0450|1|" + TBlocoPadrao::SetTiraPaip("Ação “nº” – 5€|x", true) + "|");
  TBlocoPadrao::SetStringList(wLista, wArquivo, false);
  TStringListWriter wOutra;  // a block writer's 8-bit list
  wOutra.Add("|C001|Çé|");
  TBlocoPadrao::SetStringList(wOutra, wArquivo);
  ASSERT_EQ(wArquivo.Count(), 2);
  EXPECT_EQ(std::string(wArquivo.Strings(0)), "|0450|1|A\xE7\xE3o \"n\xBA\" - 5E\xB1x|");
  EXPECT_EQ(std::string(wArquivo.Strings(1)), "|C001|\xC7\xE9|");
}

// Block 1 before July 2012 has no 1010, and from 2019 and 2020 the newer indicators come in.
TEST(BlocoPadrao, Indicadores1010PorPeriodo) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  struct TCaso {
    TDateTime Inicio;
    std::vector<std::string> Linhas;
  };
  const std::vector<TCaso> wCasos{
      {EncodeDate(2012, 6, 1), {"|1001|1|", "|1990|2|"}},
      {EncodeDate(2018, 12, 1), {"|1001|0|", "|1010|N|N|N|N|S|N|N|N|N|", "|1990|3|"}},
      {EncodeDate(2019, 1, 1), {"|1001|0|", "|1010|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|"}},
      {EncodeDate(2022, 1, 1), {"|1001|0|", "|1010|N|N|N|N|S|N|S|N|N|N|N|N|S|", "|1990|4|"}},
  };
  for (const TCaso& c : wCasos) {
    auto wBloco = Container(&wDono, c.Inicio, nullptr, false);
    TBloco1& w1 = *wBloco->GetBloco1();
    w1.Registros(wBloco->GetDaoAgregadoSped(), nullptr);
    if (YearOf(c.Inicio) >= 2018 && YearOf(c.Inicio) != 2019) w1.AddReg1010("1400");
    if (YearOf(c.Inicio) >= 2022) {
      w1.AddReg1010("1601");
      w1.AddReg1010("1250");
      w1.AddReg1010("1250");
      w1.AddRegistro("|1250|x|");
    }
    w1.SetAberturaEncerramentoBloco1();
    std::vector<std::string> wLinhas = Linhas(w1.GetListaBloco1());
    if (YearOf(c.Inicio) >= 2022) wLinhas.erase(wLinhas.begin() + 2);  // the 1250 line added above
    EXPECT_EQ(wLinhas, c.Linhas) << YearOf(c.Inicio);
  }
}

}  // namespace uBlocoPadraoTest
}  // namespace escrita
