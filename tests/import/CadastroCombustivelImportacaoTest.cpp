// A fuel station's registry as the SPED import stages it (1310 tanks, 1370 nozzles): rows already
// stored ask whether the import updates them, a no marks the staged row not to be imported (a tank
// the importer asked to keep is exempt, unless no to all was answered), and a nozzle answered yes
// still goes through its tank and pump checks, on a copy of the template database.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/uCadastrosCombustivelDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace CadastroCombustivelImportacaoTest_ {

class CadastroCombustivelImportacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    TComponent wDono(nullptr);
    auto* t = TOKA_EMP_TCADTANQUEMGR::CreateMgr(&wDono, true);
    t->CommandText("select * from OKA_EMP_TCADTANQUE where 1 = 0");
    for (int k : {1, 2, 3, 4}) {
      t->Append();
      t->SetCODEMP(1);
      t->SetCODTANQUE(k);
      t->SetNUMERO(k);
      t->SetCODPROD(700);
      t->Post();
    }
    auto* b = TOKA_EMP_TCADBOMBAMGR::CreateMgr(&wDono, true);
    b->CommandText("select * from OKA_EMP_TCADBOMBA where 1 = 0");
    b->Append();
    b->SetCODEMP(1);
    b->SetCODBOMBA(1);
    b->SetSERIE("S1");
    b->Post();
    auto* n = TOKA_EMP_TCADBICOMGR::CreateMgr(&wDono, true);
    n->CommandText("select * from OKA_EMP_TCADBICO where 1 = 0");
    n->Append();
    n->SetCODEMP(1);
    n->SetCODTANQUE(1);
    n->SetCODBOMBA(1);
    n->SetCODBICO(1);
    n->SetNUMERO(11);
    n->Post();
  }
};

TEST_F(CadastroCombustivelImportacao, ANoMarksStoredTanksUnlessKeptAndNoToAllMarksEveryLaterOne) {
  auto* s = new TComponent(FDono.get());
  auto* t = TOKA_EMP_TCADTANQUEMGR::CreateMgr(s, true, 1);
  struct {
    int Numero;
    bool Ignora;
    const char* Marca;
  } const cTanques[] = {
      {1, true, "<null>"},  // no, but the importer keeps it
      {2, false, "2"},      // no to all
      {3, true, "2"},       // after no to all, kept or not
      {9, false, "<null>"}, // not stored: nothing asked
      {4, false, "2"},
  };
  int k = 0;
  for (const auto& c : cTanques) {
    t->Append();
    t->SetCODEMP(1);
    t->SetCODTANQUE(++k);
    t->SetNUMERO(c.Numero);
    t->SetCODPROD(700);
    t->FN("BDIGNORARATUALIZACAO").SetAsBoolean(c.Ignora);
    t->Post();
  }
  FRoteiro.AddResposta(mrNo);
  FRoteiro.AddResposta(mrNoToAll);
  t->SetDAOExistentes(1);
  TInconsistencias_KVT wLista(s);
  for (t->First(); !t->Eof(); t->Next()) t->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(FRoteiro.RespostasPendentes(), 0);
  ASSERT_EQ(FRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem,
            "Tanque 1 com dados já existentes na base.\rDeseja atualizá-lo com os dados da importação!");
  k = 0;
  for (const auto& c : cTanques) {
    ASSERT_TRUE(t->SearchKey("BDCODEMP;BDCODTANQUE", {Variant(1), Variant(++k)}));
    const TField& f = t->FN("BDINCONSISTENTE");
    EXPECT_EQ(f.IsNull() ? std::string("<null>") : f.AsString(), c.Marca) << c.Numero;
  }
  EXPECT_EQ(wLista.Count(), 0);
  // Company 0 has no stored rows.
  t->SetDAOExistentes(0);
  EXPECT_TRUE(t->GetDAOExistentes()->IsEmpty());
}

TEST_F(CadastroCombustivelImportacao, AStoredNozzleAnsweredYesStillHasItsTankAndPumpChecked) {
  auto* s = new TComponent(FDono.get());
  auto* n = TOKA_EMP_TCADBICOMGR::CreateMgr(s, true, 1);
  struct {
    int Tanque, Bomba, Numero;
  } const cBicos[] = {{1, 1, 11}, {1, 7, 12}, {8, 1, 13}, {0, 1, 14}};
  int k = 0;
  for (const auto& c : cBicos) {
    n->Append();
    n->SetCODEMP(1);
    n->SetCODTANQUE(c.Tanque);
    n->SetCODBOMBA(c.Bomba);
    n->SetCODBICO(++k);
    n->SetNUMERO(c.Numero);
    n->Post();
  }
  auto* wTanques = TOKA_EMP_TCADTANQUEMGR::CreateMgr(s, false);
  wTanques->CommandText("select * from OKA_EMP_TCADTANQUE where BDCODEMP = 1");
  auto* wBombas = TOKA_EMP_TCADBOMBAMGR::CreateMgr(s, false);
  wBombas->CommandText("select * from OKA_EMP_TCADBOMBA where BDCODEMP = 1");
  n->SetDaoTanques(wTanques);
  n->SetDaoBombas(wBombas);
  n->SetDAOExistentes(1);
  FRoteiro.AddResposta(mrYes);
  TInconsistencias_KVT wLista(s);
  for (n->First(); !n->Eof(); n->Next()) n->GetInconsistenciaRegistroDAO(&wLista);
  std::vector<std::string> wMsg;
  for (const auto& i : wLista.Itens()) wMsg.push_back(i.FMensagem);
  EXPECT_EQ(wMsg, (std::vector<std::string>{"Bico 2 do tanque 1, bomba 7: bomba não existente!",
                                            "Bico 3 do tanque 8, bomba 1: tanque não existente.",
                                            "Bico 4 do tanque 0, bomba 1: tanque não informado!"}));
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_TRUE(n->SearchKey("BDCODEMP;BDCODBICO", {Variant(1), Variant(1)}));
  EXPECT_TRUE(n->FN("BDINCONSISTENTE").IsNull()) << "answered yes: imported";
}

}  // namespace CadastroCombustivelImportacaoTest_
}  // namespace escrita
