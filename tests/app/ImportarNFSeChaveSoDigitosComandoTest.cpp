// Cecam notes 7 "CV7" and 8 "CV8" stored for companies 3 and 4 as an import did before verification
// codes with letters were kept as written: the entries hold only the codes' digits ("7", "8"; the
// test writes them so after the command's run). A run of the same notes, by the command or by the
// layout's manager, finds them already stored and changes nothing. The note coming back cancelled
// outside the run's period cancels its entry, found by its number and taker; the cancelled note 7
// of another taker, whose code "AB7" has the same digits, cancels nothing, nor does the city's
// cancellation record, which names no taker; company 4 keeps its entries. The ledger and orphan
// checks after every run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {
namespace ImportarNFSeChaveSoDigitosComandoTest_ {

using namespace teste;

const TCasoLeiauteNFSe cCecam{"Cecam", 30, 3513009, "", {"cecam/notas.xml"}, {}, "", "TImportacaoNFSeCecamDBMgr"};
const std::vector<std::string> cGuardadas{"7|0|12.345.678/0001-95|1500.00|0|-|1500.00|0",
                                          "8|0|12.345.678/0001-95|200.00|0|-|200.00|0"};

// Companies 3 and 4 with the notes stored, their keys as the earlier import stored them.
void GuardaComoAntes(TBancoTeste& b, const std::filesystem::path& prPasta) {
  PreparaEmpresasNFSe(b, cCecam);
  if (::testing::Test::HasFatalFailure()) return;
  std::string s;
  for (int wEmp : {3, 4}) {
    const auto a = ArquivosNFSe(cCecam, wEmp, prPasta / std::to_string(wEmp));
    ASSERT_EQ(ExecutaEscrita(b, "importar nfse --empresa " + std::to_string(wEmp) + " " + ArgumentosShell(a), s), 0) << s;
    ASSERT_EQ(SituacoesNFSe(b.Conexao(), wEmp), cGuardadas) << s;
  }
  b.Conexao().ExecSQL("update OKA_EMP_TMOVSER set BDCHAVENFE = substring(BDCHAVENFE from 3) where BDCHAVENFE in ('CV7', 'CV8')");
  ASSERT_EQ(b.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCHAVENFE in ('7', '8')").AsInt64Def(), 4);
  ConfereLivrosNFSe(b.Conexao());
}

class ImportarNFSeChaveSoDigitos : public TPastaTeste {};

TEST_F(ImportarNFSeChaveSoDigitos, NotesStoredAgainAreFoundOnEveryRoad) {
  for (TCaminhoNFSe wCaminho : {TCaminhoNFSe::Comando, TCaminhoNFSe::Gerente}) {
    SCOPED_TRACE(NomeCaminhoNFSe(wCaminho));
    TBancoTeste b;
    GuardaComoAntes(b, FPasta / NomeCaminhoNFSe(wCaminho));
    if (HasFatalFailure()) return;
    TConexaoBanco& C = b.Conexao();
    const auto wAntes3 = LinhasCompletasNFSe(C, 3), wAntes4 = LinhasCompletasNFSe(C, 4);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      const std::string s = ImportaNFSe(b, cCecam, wCaminho, 3, ArquivosNFSe(cCecam, 3, FPasta));
      if (wCaminho == TCaminhoNFSe::Comando) {
        // (each note once, note 7 of two items too)
        EXPECT_EQ(s.substr(0, s.find("; inconsistentes")), "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2") << s;
      }
      EXPECT_EQ(LinhasCompletasNFSe(C, 3), wAntes3) << "run " << wVez << "\n" << s;
      EXPECT_EQ(LinhasCompletasNFSe(C, 4), wAntes4) << "run " << wVez;
      ConfereLivrosNFSe(C);
    }
  }
}

struct TCasoCancelamento {
  const char* Nome;
  const char* Arquivo;
  const char* Periodo;                 // the command's period options
  std::vector<std::string> Depois;     // company 3's entries after the run
  const char* Aviso;                   // a line the run tells ("": none looked for)
};
void PrintTo(const TCasoCancelamento& c, std::ostream* o) { *o << c.Nome; }

class ImportarNFSeChaveSoDigitosCancelamento : public TPastaTeste,
                                               public ::testing::WithParamInterface<TCasoCancelamento> {};

TEST_P(ImportarNFSeChaveSoDigitosCancelamento, OnlyTheNoteOfTheSameNumberAndTakerIsCancelled) {
  const TCasoCancelamento& k = GetParam();
  TBancoTeste b;
  GuardaComoAntes(b, FPasta);
  if (HasFatalFailure()) return;
  TConexaoBanco& C = b.Conexao();
  const auto wAntes4 = LinhasCompletasNFSe(C, 4);
  TCasoLeiauteNFSe wCaso = cCecam;
  wCaso.Arquivos = {k.Arquivo};
  const auto a = ArquivosNFSe(wCaso, 3, FPasta / "c");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    std::string s;
    ExecutaEscrita(b, std::string("importar nfse --empresa 3 ") + k.Periodo + " " + ArgumentosShell(a), s);
    EXPECT_EQ(SituacoesNFSe(C, 3), k.Depois) << "run " << wVez << "\n" << s;
    if (*k.Aviso) {
      EXPECT_NE(s.find(k.Aviso), std::string::npos) << s;
    }
    EXPECT_EQ(C.ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3 and BDNUMDOCINI = '7'").AsInt64Def(), 1)
        << s;
    EXPECT_EQ(LinhasCompletasNFSe(C, 4), wAntes4) << "run " << wVez;
    ConfereLivrosNFSe(C);
  }
}

const TCasoCancelamento cCasos[] = {
    {"SameTakerOutsideThePeriod", "cecam/nota7-cancelada.xml", "--inicio 2024-04-01 --fim 2024-04-30",
     {"7|0|12.345.678/0001-95|1500.00|2|05/03/2024|1500.00|0", cGuardadas[1]}, ""},
    {"AnotherTakerSharingTheDigits", "cecam/nota7-outro-tomador-cancelada.xml", "--inicio 2024-04-01 --fim 2024-04-30",
     cGuardadas, ""},
    {"CityRecordNamingNoTaker", "cecam/cancelamento-nota7.xml", "", cGuardadas,
     "Nota não localizada para o cancelamento: nota número 7, chave 'CV7'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ImportarNFSeChaveSoDigitosCancelamento, ::testing::ValuesIn(cCasos),
                         [](const ::testing::TestParamInfo<TCasoCancelamento>& i) { return std::string(i.param.Nome); });

}  // namespace ImportarNFSeChaveSoDigitosComandoTest_
}  // namespace escrita
