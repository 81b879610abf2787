// The files of a run read ahead on a thread of their own answer at their turn what a load at that
// turn answers: the same document for a file that reads, false for one that does not open (the
// document left as it was), the reader's message for one that does not read (the document then
// empty). Files taken out of order are read there and then; the thread is joined when the
// read-ahead goes, however far the run got.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/XMLX.h"
#include "platform/kvt/XMLXLeituraAntecipada.h"
#include "platform/rtl/SysUtils.h"
#include "support/PastaTemporaria.h"

using namespace escrita;

namespace XMLXLeituraAntecipadaTest_ {

// What a load answered: "aberto|root|value of <n>" or "fechado|<root before>" or "erro|message|<root>".
std::string Resposta(const std::function<bool()>& prCarrega, TXMLX_Doc& prDoc) {
  try {
    if (!prCarrega()) return std::string("fechado|") + (prDoc.FNode ? prDoc.FNode->GetFirstNodeValueByName_Str("n") : "-");
    return "aberto|" + prDoc.FNode->FTagName + "|" + prDoc.FNode->GetFirstNodeValueByName_Str("n");
  } catch (const Exception& e) {
    return "erro|" + e.Message() + "|" + (prDoc.FNode ? "cheio" : "vazio");
  }
}

class XMLXLeituraAntecipada : public ::testing::Test {
protected:
  std::filesystem::path FPasta;
  void SetUp() override {
    FPasta = teste::PastaDoProcesso() / ("antecipada-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(FPasta);
  }
  void TearDown() override { std::filesystem::remove_all(FPasta); }
  std::string Arquivo(const std::string& prNome, const std::string& prTexto) {
    const auto p = FPasta / prNome;
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }
  static std::string Nota(int n) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<nota>\n<n>" + std::to_string(n) + "</n>\n<x>a\xE7\xE3o</x>\n</nota>";
  }
  // Good files, one removed after the list was taken, a folder, one malformed on its third line,
  // one with a document type declaration, good files again.
  std::vector<std::string> Mistura() {
    std::vector<std::string> l;
    for (int n = 1; n <= 3; ++n) l.push_back(Arquivo("n" + std::to_string(n) + ".xml", Nota(n)));
    l.push_back(Arquivo("some.xml", Nota(99)));
    std::filesystem::remove(l.back());
    std::filesystem::create_directories(FPasta / "pasta.xml");
    l.push_back((FPasta / "pasta.xml").string());
    l.push_back(Arquivo("ruim.xml", "<?xml version=\"1.0\"?>\n<nota>\n<n>4</m>\n</nota>"));
    l.push_back(Arquivo("dtd.xml", "<?xml version=\"1.0\"?><!DOCTYPE nota [<!ENTITY e \"x\">]><nota><n>&e;</n></nota>"));
    for (int n = 5; n <= 12; ++n) l.push_back(Arquivo("n" + std::to_string(n) + ".xml", Nota(n)));
    return l;
  }
};

}  // namespace XMLXLeituraAntecipadaTest_

using namespace XMLXLeituraAntecipadaTest_;

TEST_F(XMLXLeituraAntecipada, EachFileAnswersAtItsTurnWhatALoadThenAnswers) {
  const std::vector<std::string> l = Mistura();
  // One file at a time, as the run read them before.
  std::vector<std::string> wEsperadas;
  TXMLX_Doc wUm;
  for (const std::string& a : l) wEsperadas.push_back(Resposta([&] { return wUm.LoadFromFileSeAbrir(a); }, wUm));
  EXPECT_EQ(wEsperadas[3], "fechado|3");   // not opened: the document as it was
  EXPECT_EQ(wEsperadas[4], "fechado|3");
  EXPECT_NE(wEsperadas[5].find("(linha 3)"), std::string::npos) << wEsperadas[5];
  EXPECT_NE(wEsperadas[6].find("DOCTYPE"), std::string::npos) << wEsperadas[6];
  // Over the list handed, and over names the caller answers from a list of its own.
  for (const bool wPorNome : {false, true})
  for (size_t wAFrente : {1u, 2u, 5u}) {
    SCOPED_TRACE(std::to_string(wAFrente) + (wPorNome ? " por nome" : " lista"));
    TXMLX_Doc d;
    std::vector<std::string> wLidas;
    {
      std::unique_ptr<TXMLX_LeituraAntecipada> wPtr =
          wPorNome ? std::make_unique<TXMLX_LeituraAntecipada>(
                         l.size(), [&l](size_t i) { return l[i]; }, wAFrente)
                   : std::make_unique<TXMLX_LeituraAntecipada>(l, wAFrente);
      TXMLX_LeituraAntecipada& wLeitura = *wPtr;
      EXPECT_EQ(TXMLX_LeituraAntecipada::EmCurso(), 1);
      for (size_t i = 0; i < l.size(); ++i) {
        // A node of the file at hand stays valid until the next file is taken.
        const TXMLX_Node* wAntes = d.FNode ? d.FNode->GetFirstNodeName("x") : nullptr;
        const std::string wTextoAntes = wAntes ? wAntes->FValue : std::string();
        wLidas.push_back(Resposta([&] { return wLeitura.Carrega(i, d); }, d));
        if (wAntes && wLidas.back().rfind("fechado", 0) == 0) {
          EXPECT_EQ(wAntes->FValue, wTextoAntes);
        }
      }
    }
    EXPECT_EQ(wLidas, wEsperadas);
    EXPECT_EQ(TXMLX_LeituraAntecipada::EmCurso(), 0);
    EXPECT_EQ(d.FNode->GetFirstNodeValueByName_Str("x"), "ação");  // the declared encoding honoured
  }
}

TEST_F(XMLXLeituraAntecipada, FilesPassedByOrAskedAgainAreReadThereAndThen) {
  const std::vector<std::string> l = Mistura();
  TXMLX_Doc d;
  TXMLX_LeituraAntecipada wLeitura(l, 2);
  auto n = [&](size_t i) { return Resposta([&] { return wLeitura.Carrega(i, d); }, d); };
  EXPECT_EQ(n(0), "aberto|nota|1");
  EXPECT_EQ(n(8), "aberto|nota|6");   // skipping ahead
  EXPECT_EQ(n(1), "aberto|nota|2");   // behind the reading: read at the call
  EXPECT_EQ(n(9), "aberto|nota|7");
  EXPECT_EQ(n(9), "aberto|nota|7");   // asked again
  EXPECT_EQ(n(3), "fechado|7");
  EXPECT_EQ(n(10), "aberto|nota|8");
  EXPECT_EQ(n(l.size() - 1), "aberto|nota|12");
}

TEST_F(XMLXLeituraAntecipada, AReadAheadLeftEarlyJoinsItsThread) {
  const std::vector<std::string> l = Mistura();
  for (size_t wTomados : {0u, 1u, 4u}) {
    {
      TXMLX_LeituraAntecipada wLeitura(l, 1);
      TXMLX_Doc d;
      for (size_t i = 0; i < wTomados; ++i) Resposta([&] { return wLeitura.Carrega(i, d); }, d);
      EXPECT_EQ(TXMLX_LeituraAntecipada::EmCurso(), 1);
    }
    EXPECT_EQ(TXMLX_LeituraAntecipada::EmCurso(), 0) << wTomados;
  }
}
