// A company's exchange plan holds rows for goods and for services, issued and received: its Abrasf
// notes of services provided, imported by "escrita importar nfse" as a process, by the layout's
// manager and by the automatic importer of the layout's parser, take on their items the nature of
// the row for services provided alone; a second run changes no stored column, and a company
// without the plan keeps the natures of its notes. The ledger and orphan checks after every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "core/uYKTypes.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "support/ConsultaTeste.h"

namespace escrita {
namespace ImportarNFSePlanoTrocaComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

const TCasoLeiauteNFSe cCaso = CasoAbrasfEmitidaNFSe("AbrasfPlanoTroca");

// Plan 41 of company 3, every row for series "A" (the companies' series): goods exits, services
// received and services provided, each to a nature of its own.
void GravaPlano(TConexaoBanco& c) {
  TComponent wDono(nullptr);
  auto* P = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, true, false);
  P->CommandText("select first 0 * from OKA_BASE_TPLANOACOESTROCA");
  const struct {
    TTipoLancTroca Tipo;
    int Natureza;
  } cLinhas[] = {{tltSaidas, 5102000}, {tltServRec, 2933000}, {tltServEmi, 6933000}};
  int wChave = 0;
  for (const auto& l : cLinhas) {
    P->Append();
    P->SetCODPLATROCA(41);
    P->SetCHAVE(++wChave);
    P->SetTIPOLAN(l.Tipo);
    P->SetSERIE("A");
    P->FieldByName("BDCODNATLANCACAO").SetAsInteger(l.Natureza);
    P->AtualizaQtdFiltro();
    P->Post();
  }
  c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (3, 41, 200001, 0)");
}

// Per item of the company's entries: number|kind|nature.
std::vector<std::string> Naturezas(TConexaoBanco& c, int prEmp) {
  return LinhasComoTexto(c,
                         "select s.BDNUMDOCINI, s.BDTIPLAN, i.BDCODNAT from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i "
                         "on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
                             std::to_string(prEmp) + " order by s.BDNUMDOCINI, i.BDORDEM");
}

class ImportarNFSePlanoTroca : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

TEST_F(ImportarNFSePlanoTroca, TheRowForServicesProvidedAloneChangesTheNotesItemsByEveryRoad) {
  const std::vector<std::string> wComPlano{"101|0|6933000", "102|0|6933000", "103|0|6933000"};
  // Without the plan each road gives its own nature: the parser's road that of another state (the
  // plan's), so there only the command's and the manager's roads tell the plan's rows apart.
  for (auto [p, wNatureza] : {std::pair{TCaminhoNFSe::Comando, "5933000"}, std::pair{TCaminhoNFSe::Gerente, "5933000"},
                              std::pair{TCaminhoNFSe::Automatico, "6933000"}}) {
    SCOPED_TRACE(NomeCaminhoNFSe(p));
    std::vector<std::string> wSemPlano;
    for (const char* n : {"101", "102", "103"}) wSemPlano.push_back(std::string(n) + "|0|" + wNatureza);
    TBancoTeste wBanco;
    PreparaEmpresasNFSe(wBanco, cCaso);
    ASSERT_FALSE(HasFatalFailure());
    TConexaoBanco& C = wBanco.Conexao();
    GravaPlano(C);
    std::vector<std::string> wLinhas3;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      const std::string s = ImportaNFSe(wBanco, cCaso, p, 3, ArquivosNFSe(cCaso, 3, FPasta));
      EXPECT_EQ(Naturezas(C, 3), wComPlano) << "run " << wVez << "\n" << s;
      if (wVez == 1) wLinhas3 = LinhasCompletasNFSe(C, 3);
      EXPECT_EQ(LinhasCompletasNFSe(C, 3), wLinhas3) << "run " << wVez;
      ConfereLivrosNFSe(C);
    }
    const std::string s = ImportaNFSe(wBanco, cCaso, p, 4, ArquivosNFSe(cCaso, 4, FPasta / "4"));
    EXPECT_EQ(Naturezas(C, 4), wSemPlano) << s;
    EXPECT_EQ(LinhasCompletasNFSe(C, 3), wLinhas3);
    ConfereLivrosNFSe(C);
  }
}

}  // namespace ImportarNFSePlanoTrocaComandoTest_
}  // namespace escrita
