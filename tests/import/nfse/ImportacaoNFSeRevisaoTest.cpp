// What the NFS-e manager does when the run asks whether there is something to import: the
// framework's steps over the session's tables, then the final data and the review's nodes, in that
// order; the answer from the staged entries.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;
using namespace escrita::teste;

namespace ImportacaoNFSeRevisaoTest_ {

// A test manager that tells the order of the steps it is asked to run.
class TGerenteEtapasTeste : public TGerenteNFSeTeste {
  KVT_CLASS(TGerenteEtapasTeste, TGerenteNFSeTeste)

public:
  using TGerenteNFSeTeste::TGerenteNFSeTeste;
  std::vector<std::string> Etapas;
  std::vector<TDAOFactory*> PreencheListaDao() override {
    Etapas.push_back("PreencheListaDao");
    return TGerenteNFSeTeste::PreencheListaDao();
  }

protected:
  void BeforeAtualizarTabelasTemporarias() override { Etapas.push_back("BeforeAtualizarTabelasTemporarias"); }
  void AtualizarDadosTabelasTemporarias() override { Etapas.push_back("AtualizarDadosTabelasTemporarias"); }
  void AtualizarChavesDependentesDeTabelasTemporarias() override {
    Etapas.push_back("AtualizarChavesDependentesDeTabelasTemporarias");
  }
  void CarregaRegistrosDaosHugeFile() override { Etapas.push_back("CarregaRegistrosDaosHugeFile"); }
  void SetDadosFinais() override {
    Etapas.push_back("SetDadosFinais");
    TGerenteNFSeTeste::SetDadosFinais();
  }
};

TEST(ImportacaoNFSeRevisao, FrameworkStepsThenFinalDataThenNodesAndTheAnswerFromTheStagedEntries) {
  TBancoTeste wBanco;
  PreparaBancoNFSe(wBanco.Conexao(), 4106902, 10);
  LimpaRegistroNFSe();
  TComponent wDono(nullptr);
  const std::vector<std::string> cOrdem{"BeforeAtualizarTabelasTemporarias",
                                        "AtualizarDadosTabelasTemporarias",
                                        "AtualizarChavesDependentesDeTabelasTemporarias",
                                        "CarregaRegistrosDaosHugeFile",
                                        "SetDadosFinais",
                                        "PreencheListaDao"};
  // Before the run: no entry manager, nothing to import, the steps run all the same.
  auto* m = new TGerenteEtapasTeste(&wDono, "etapas", true);
  m->Inicializa();
  EXPECT_FALSE(m->ExisteRegistroParaImportar());
  EXPECT_EQ(m->Etapas, cOrdem);
  // A scheduler's run of one note: the note is staged.
  RegistroNFSe().NotasDoParser = {NotaTomada("31", "10/03/2024", Currency(40))};
  m->SetCodEmp(1);
  m->SetDataIni(EncodeDate(2024, 3, 1));
  m->SetDataFim(EncodeDate(2024, 3, 31));
  m->setTipoImportacaoAutomatica(tiaTrovo);
  m->FTipoImportacaoAutomatica = tiaTrovo;
  const std::string a = wBanco.Arquivo() + ".nota.xml";
  WriteFileBytes(a, "<x/>");
  m->SetArquivos({a});
  m->Execute();
  m->Etapas.clear();
  EXPECT_TRUE(m->ExisteRegistroParaImportar());
  EXPECT_EQ(m->Etapas, cOrdem);
  std::remove(a.c_str());
}

}  // namespace ImportacaoNFSeRevisaoTest_
