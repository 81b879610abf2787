// The fixed-width fields of a Sintegra line (numbers zero-filled and cut from the left, texts
// blank-filled and cut on the right, characters counted, amounts with two implied decimals that
// refuse a sign or an overflow), the document number, situation letters, the list that compares
// positions 31 to 38, and register 90's pairs, lines and total.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "import/sintegra/uCampoSintegra.h"
#include "import/sintegra/uRegistrosSintegra.h"
#include "platform/rtl/Currency.h"

namespace escrita {
namespace CampoSintegraTest_ {

TEST(CampoSintegra, FieldsTakeTheirWidthFillingAndCut) {
  struct TCaso {
    bool Numerico;
    const char* Entrada;
    int Tamanho;
    const char* Esperado;
  };
  const TCaso wCasos[] = {
      {true, "47", 4, "0047"},           {true, "1234567", 6, "234567"},  // the low-order digits stay
      {true, "", 3, "000"},              {true, "12", 2, "12"},
      {false, "SC", 2, "SC"},            {false, "ABCDEFG", 3, "ABC"},
      {false, "Ação", 6, "Ação  "},      {false, "", 2, "  "},
      {false, "ÇÃÕ€", 3, "ÇÃÕ"},  // characters, not bytes
      {false, "Rua\r\nNova", 10, "Rua  Nova "},  // a line break would split the line
  };
  for (const TCaso& c : wCasos) {
    const std::string w = c.Numerico ? TCampoSintegra::Numerico(c.Entrada, c.Tamanho)
                                     : TCampoSintegra::Texto(c.Entrada, c.Tamanho);
    EXPECT_EQ(w, c.Esperado) << c.Entrada << " " << c.Tamanho;
    EXPECT_EQ(TCampoSintegra::Caracteres(w), c.Tamanho) << c.Entrada;
  }
}

TEST(CampoSintegra, AmountsHaveTwoImpliedDecimalsAndRefuseSignAndOverflow) {
  struct TCaso {
    const char* Valor;
    int Tamanho;
    bool Cabe;
    const char* Esperado;
  };
  const TCaso wCasos[] = {
      {"12.5", 4, true, "1250"},        {"0", 13, true, "0000000000000"},     {"1500", 13, true, "0000000150000"},
      {"99.99", 4, true, "9999"},       {"100", 4, false, "0000"},            {"-0.34", 4, false, "0000"},
      {"1234.5678", 8, true, "00123457"},
  };
  for (const TCaso& c : wCasos) {
    std::string w;
    EXPECT_EQ(TCampoSintegra::Valor(Currency::Parse(c.Valor), c.Tamanho, w), c.Cabe) << c.Valor;
    EXPECT_EQ(w, c.Esperado) << c.Valor;
  }
}

TEST(CampoSintegra, DocumentNumbersAndSituationLetters) {
  EXPECT_EQ(TRegistros::fRetornaNrDocumento("123", 6), "000123");
  EXPECT_EQ(TRegistros::fRetornaNrDocumento("1234567", 6), "234567");
  const std::vector<std::pair<int, const char*>> wLetras{{0, "N"}, {1, "E"}, {2, "S"}, {3, "X"},
                                                         {4, "2"}, {5, "4"}, {6, "N"}, {7, "E"}};
  for (const auto& [s, l] : wLetras) EXPECT_EQ(TRegistros::getTipoLancamentoDocumento(s), l) << s;
}

TEST(CampoSintegra, TheSintegraListComparesPositions31To38Only) {
  TStringListSintegra l;
  const std::string a = std::string(30, 'A') + "00000002" + std::string(88, 'Z');
  const std::string b = std::string(30, 'B') + "00000002" + std::string(88, 'Y');
  const std::string c = std::string(30, 'A') + "00000001" + std::string(88, 'Z');
  EXPECT_EQ(l.CompareStrings(a, b), 0);
  EXPECT_EQ(l.CompareStrings(a, c), 1);
  EXPECT_EQ(l.CompareStrings(c, b), -1);
}

// The lines of a register kept until the file is written: in order, in Windows-1252 with CR LF, and
// never under a name in the temporary folder (a run stopped at any point leaves nothing there).
TEST(CampoSintegra, TheLinesOfARegisterAreKeptWithoutANameAndCopiedAsTheFileHoldsThem) {
  namespace fs = std::filesystem;
  const fs::path wPasta = fs::temp_directory_path() / ("linhas_sintegra_" + std::to_string(::getpid()));
  fs::create_directories(wPasta);
  const char* wAntes = std::getenv("TMPDIR");
  const std::string wTmpAntes = wAntes ? wAntes : "";
  setenv("TMPDIR", wPasta.c_str(), 1);
  {
    TLinhasArquivo l;
    EXPECT_EQ(l.Add("54Ação"), 0);
    EXPECT_EQ(l.Add(std::string(126, '9')), 1);
    EXPECT_EQ(l.Add("75 café €"), 2);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_TRUE(fs::is_empty(wPasta));
    // A line compared where it starts, as the file holds it.
    EXPECT_TRUE(l.Confere(0, TLinhasArquivo::TextoDoArquivo("54Ação")));
    EXPECT_FALSE(l.Confere(0, TLinhasArquivo::TextoDoArquivo("54Acao")));
    EXPECT_TRUE(l.Confere(8, TLinhasArquivo::TextoDoArquivo(std::string(126, '9'))));
    EXPECT_FALSE(l.Confere(l.Bytes() - 2, TLinhasArquivo::TextoDoArquivo("75")));
    EXPECT_EQ(l.Bytes(), 8 + 128 + 11);
    std::ostringstream o;
    l.CopiaPara(o);
    EXPECT_EQ(o.str(), "54A\xE7\xE3o\r\n" + std::string(126, '9') + "\r\n" + "75 caf\xE9 \x80\r\n");
    // Copied again, and more lines after a copy, at the end.
    l.Add("86");
    std::ostringstream o2;
    l.CopiaPara(o2);
    EXPECT_EQ(o2.str(), o.str() + "86\r\n");
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    std::ostringstream o3;
    l.CopiaPara(o3);
    EXPECT_EQ(o3.str(), "");
  }
  EXPECT_TRUE(fs::is_empty(wPasta));
  if (wAntes) setenv("TMPDIR", wTmpAntes.c_str(), 1); else unsetenv("TMPDIR");
  fs::remove_all(wPasta);
}

// The keys written in a file: each once, compared byte by byte (case and accents count), however
// many (the table grows while keys are added).
TEST(CampoSintegra, TheKeysWrittenAreKeptOnceEachComparedByteByByte) {
  TChavesVistas c;
  EXPECT_FALSE(c.Contem("1|55|1|10"));
  EXPECT_TRUE(c.Marca("1|55|1|10"));
  EXPECT_FALSE(c.Marca("1|55|1|10"));
  for (const char* k : {"1|55|1|100", "2|55|1|10", "1|55|A|10", "1|55|a|10", "Ação", "Acao", ""})
    EXPECT_TRUE(c.Marca(k)) << k;
  EXPECT_FALSE(c.Marca(""));
  EXPECT_FALSE(c.Marca("Ação"));
  for (int i = 0; i < 5000; ++i) EXPECT_TRUE(c.Marca("2|" + std::to_string(i) + "|5102")) << i;
  for (int i = 0; i < 5000; i += 7) EXPECT_FALSE(c.Marca("2|" + std::to_string(i) + "|5102")) << i;
  EXPECT_TRUE(c.Contem("1|55|a|10"));
  EXPECT_FALSE(c.Contem("2|5000|5102"));
  EXPECT_EQ(c.Count(), 5008);
}

// Register 90 of lists filled as the builders fill them (the company row is absent here: its CNPJ
// and registration are zeros and blanks).
class Registro90 : public ::testing::Test {
protected:
  TRegistros FRegistros{nullptr, 0, 0, 0, 0, TDateTime(), TDateTime(), nullptr, false, TDateTime()};

  static std::string Linha(const std::string& prTipo, int prN) {
    std::string w = prTipo + std::string(28, ' ') + std::to_string(100000000 + prN).substr(1);
    return w + std::string(126 - w.size(), ' ');
  }
  static void Enche(TLinhasArquivo* prLista, const std::string& prTipo, int prQtd) {
    for (int i = 1; i <= prQtd; ++i) prLista->Add(Linha(prTipo, i));
  }
  // The lines of the file as written, without their CR LF.
  std::vector<std::string> Arquivo() {
    std::ostringstream o;
    FRegistros.EscreveArquivo(o);
    const std::string t = o.str();
    std::vector<std::string> w;
    for (size_t i = 0, f = 0; i < t.size(); i = f + 2) {
      f = t.find("\r\n", i);
      if (f == std::string::npos) {
        ADD_FAILURE() << "a line without CR LF at the end";
        break;
      }
      w.push_back(t.substr(i, f - i));
    }
    return w;
  }
  std::vector<std::string> Linhas90() {
    std::vector<std::string> w;
    for (const std::string& l : Arquivo())
      if (l.substr(0, 2) == "90") w.push_back(l);
    return w;
  }
  static std::string Linha90(const std::string& prPares, char prQtd) {
    return "90" + std::string(14, '0') + std::string(14, ' ') + prPares + std::string(125 - 30 - prPares.size(), ' ') +
           prQtd;
  }
};

TEST_F(Registro90, OneLineWithThePairsAndTheTotal) {
  FRegistros.Flista1011->Add(Linha("10", 1));
  FRegistros.Flista1011->Add(Linha("11", 1));
  Enche(FRegistros.Flista50, "50", 3);
  Enche(FRegistros.FLista54, "54", 5);
  FRegistros.GetREG90();
  EXPECT_EQ(Linhas90(), (std::vector<std::string>{Linha90("500000000354000000059900000011", '1')}));
  const auto a = Arquivo();
  ASSERT_EQ(a.size(), 11u);
  EXPECT_EQ(a[0].substr(0, 2), "10");
  EXPECT_EQ(a[2].substr(0, 2), "50");
  EXPECT_EQ(a[5].substr(0, 2), "54");
}

TEST_F(Registro90, AllFourteenTypesGiveTwoLinesBothEndingIn2) {
  FRegistros.Flista1011->Add(Linha("10", 1));
  FRegistros.Flista1011->Add(Linha("11", 1));
  struct TTipo {
    TLinhasArquivo* Lista;
    const char* Tipo;
  };
  const TTipo wTipos[] = {{FRegistros.Flista50, "50"}, {FRegistros.Flista51, "51"}, {FRegistros.Flista53, "53"},
                          {FRegistros.FLista54, "54"}, {FRegistros.FLista60, "60"}, {FRegistros.FLista61, "61"},
                          {FRegistros.FLista70, "70"}, {FRegistros.FLista71, "71"}, {FRegistros.FLista74, "74"},
                          {FRegistros.FLista75, "75"}, {FRegistros.FLista76, "76"}, {FRegistros.FLista77, "77"},
                          {FRegistros.FLista85, "85"}, {FRegistros.FLista86, "86"}};
  // Filled in reverse so that the joining, not the filling, gives the order.
  for (int i = 13; i >= 0; --i) Enche(wTipos[i].Lista, wTipos[i].Tipo, 1);
  FRegistros.GetREG90();
  EXPECT_EQ(Linhas90(),
            (std::vector<std::string>{
                Linha90("500000000151000000015300000001540000000160000000016100000001700000000171000000017400000001",
                        '2'),
                Linha90("75000000017600000001770000000185000000018600000001" "9900000018", '2')}));
  // In the file: 10, 11, the fourteen types in the layout's order, then both 90 lines.
  const auto a = Arquivo();
  ASSERT_EQ(a.size(), 18u);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(a[i + 2].substr(0, 2), wTipos[i].Tipo);
}

TEST_F(Registro90, EightTypesBefore74AndA75CloseTheFirstLineAfterThe75) {
  FRegistros.Flista1011->Add(Linha("10", 1));
  FRegistros.Flista1011->Add(Linha("11", 1));
  for (auto* l : {FRegistros.Flista50, FRegistros.Flista51, FRegistros.Flista53, FRegistros.FLista54,
                  FRegistros.FLista60, FRegistros.FLista61, FRegistros.FLista70, FRegistros.FLista71,
                  FRegistros.FLista75})
    Enche(l, "xx", 2);
  FRegistros.GetREG90();
  const auto w = Linhas90();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].substr(110, 10), "7500000002");
  EXPECT_EQ(w[1].substr(30, 10), "9900000022");
}

}  // namespace CampoSintegraTest_
}  // namespace escrita
