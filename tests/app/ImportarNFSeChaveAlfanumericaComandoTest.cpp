// "escrita importar nfse" over Cecam notes whose verification codes hold letters: note 7 issued
// twice, to two takers, with the codes "AB7" and "CV7" (the notes of one number and taker are one
// note to the layout's reading and to the run). The entries keep their codes as written (a
// code reduced to its digits, "7" for both, would let any look-up by the code take one note for the
// other), a second run finds both already stored, and the city's cancellation of note 7 "CV7"
// cancels that note only, in a later run as in the run that brings the notes. The other company
// gets the same; the ledger and orphan checks after every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {
namespace ImportarNFSeChaveAlfanumericaComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

class ImportarNFSeChaveAlfanumerica : public TPastaTeste {};

// The company's entries of note 7: taker, situation, cancellation date and stored code.
std::vector<std::string> NotasSete(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select t.BDCGCTER, s.BDVALORNOTA, s.BDCODSITNF, s.BDDATACANC, s.BDCHAVENFE from OKA_EMP_TMOVSER s left "
           "join TTERCEIRO t on t.BDCODTER = s.BDCODTER where s.BDCODEMP = " +
           std::to_string(prEmp) + " and s.BDNUMDOCINI = '7' order by s.BDCHAVENFE"))
    w.push_back(l[0].AsString() + "|" + ColunaNFSe(l[1]) + "|" + l[2].AsString() + "|" +
                (l[3].IsNull() ? std::string("-") : FormatDateTime("dd/mm/yyyy", l[3].AsDateTime())) + "|" +
                l[4].AsString());
  return w;
}

// (The note of "CV7" is the one written second: a look-up that took the first note 7 of the
// company would cancel the other.)
const std::vector<std::string> cNotas{"12.345.678/0001-95|1000.00|0|-|AB7", "98.765.432/0001-98|300.00|0|-|CV7"};
const std::vector<std::string> cCanceladaCV7{"12.345.678/0001-95|1000.00|0|-|AB7",
                                             "98.765.432/0001-98|300.00|2|05/03/2024|CV7"};

TEST_F(ImportarNFSeChaveAlfanumerica, NotesWhoseCodesDifferInLettersStayApart) {
  const TCasoLeiauteNFSe k{"Cecam", 30, 3513009, "", {"cecam/mesmo-numero.xml", "cecam/cancelamento-nota7.xml"},
                           {}, "", "", tnfse_Desconhecido, 0, {}, "SP"};
  TBancoTeste b;
  PreparaEmpresasNFSe(b, k);
  if (HasFatalFailure()) return;
  TConexaoBanco& C = b.Conexao();
  const auto wArquivos3 = ArquivosNFSe(k, 3, FPasta / "3");
  std::string s;
  // The notes, twice: two entries, then both already stored and nothing changed.
  EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(wArquivos3[0]), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find("; inconsistentes")), "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0") << s;
  EXPECT_EQ(NotasSete(C, 3), cNotas) << s;
  ConfereLivrosNFSe(C);
  const auto wAntes = LinhasCompletasNFSe(C, 3);
  EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(wArquivos3[0]), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find("; inconsistentes")), "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2") << s;
  EXPECT_EQ(LinhasCompletasNFSe(C, 3), wAntes);
  ConfereLivrosNFSe(C);
  // The city's cancellation of note 7 "CV7" in a later run: that note only; again, nothing more.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(wArquivos3[1]), s), 0) << s;
    EXPECT_EQ(NotasSete(C, 3), cCanceladaCV7) << "run " << wVez << "\n" << s;
    ConfereLivrosNFSe(C);
  }
  const auto wEmpresa3 = LinhasCompletasNFSe(C, 3);

  // Company 4: its copies of the notes and of the cancellation in one run, the cancellation first
  // as after the notes; then the run again.
  for (bool wInvertida : {false, true}) {
    SCOPED_TRACE(wInvertida ? "cancellation first" : "notes first");
    TBancoTeste b4;
    PreparaEmpresasNFSe(b4, k);
    if (HasFatalFailure()) return;
    TConexaoBanco& C4 = b4.Conexao();
    auto wArquivos4 = ArquivosNFSe(k, 4, FPasta / (wInvertida ? "4i" : "4"));
    if (wInvertida) std::swap(wArquivos4[0], wArquivos4[1]);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      ExecutaEscrita(b4, "importar nfse --empresa 4 " + ArgumentosShell(wArquivos4), s);
      EXPECT_EQ(NotasSete(C4, 4), cCanceladaCV7) << "run " << wVez << "\n" << s;
      EXPECT_TRUE(NotasSete(C4, 3).empty());
      ConfereLivrosNFSe(C4);
    }
  }
  // And in the database of company 3, company 4's run of its own copies leaves company 3 as it was.
  const auto wArquivos4 = ArquivosNFSe(k, 4, FPasta / "4b");
  EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 4 " + ArgumentosShell(wArquivos4), s), 0) << s;
  EXPECT_EQ(NotasSete(C, 4), cCanceladaCV7) << s;
  EXPECT_EQ(LinhasCompletasNFSe(C, 3), wEmpresa3);
  ConfereLivrosNFSe(C);
}

}  // namespace ImportarNFSeChaveAlfanumericaComandoTest_
}  // namespace escrita
