// A fuel station's registry as the SPED import stages it (1310 tanks, 1370 nozzles): rows already
// stored ask whether the import updates them, a no marks the staged row not to be imported (a tank
// the importer asked to keep is exempt, unless no to all was answered), and a nozzle answered yes
// still goes through its tank and pump checks, on a copy of the template database.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace CadastroCombustivelImportacaoTest_ {

// Stages tanks, pumps and nozzles in import-mode managers and walks them with
// GetInconsistenciaRegistroDAO, one row at a time. Two results are compared: the BDINCONSISTENTE
// mark left on a row, and the messages gathered in a TInconsistencias_KVT. SetUp stores the rows
// that the staged ones meet, and FRoteiro supplies the dialog answers in the order they were
// added. Whatever a check consults (the stored rows from SetDAOExistentes, the tank and pump
// lookups, the plan, the map of staged managers) is set before the walk.
class CadastroCombustivelImportacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Members are destroyed in reverse order, so the managers owned through FDono go before the
  // database declared above them.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  // Declared after FRoteiro so that the installer is destroyed before the script it was given.
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    // This owner is local, so the seeding managers end with SetUp and the tests share only the
    // rows they posted.
    TComponent wDono(nullptr);
    auto* t = TOKA_EMP_TCADTANQUEMGR::CreateMgr(&wDono, true);
    // The false condition opens an empty set: rows can be appended without loading any.
    t->CommandText("select * from OKA_EMP_TCADTANQUE where 1 = 0");
    // Code and number are equal in the stored tanks. The tests stage other pairs to show which of
    // the two identifies a tank.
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

// Stored tanks are recognised by number, not by code. The staged rows get codes 1 to 5: code 4
// carries number 9 and stays unmarked although a tank with code 4 is stored, while code 5 carries
// number 4 and is marked.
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
  // Two answers serve four stored tanks. Tank 1 takes the no, tank 2 the no to all, and numbers 3
  // and 4 are then settled without a dialog. A third question would show up in the dialog count
  // below.
  FRoteiro.AddResposta(mrNo);
  FRoteiro.AddResposta(mrNoToAll);
  t->SetDAOExistentes(1);
  TInconsistencias_KVT wLista(s);
  for (t->First(); !t->Eof(); t->Next()) t->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(FRoteiro.RespostasPendentes(), 0);
  ASSERT_EQ(FRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem,
            "Tanque 1 com dados já existentes na base.\rDeseja atualizá-lo com os dados da importação!");
  // Restarting the counter replays the codes given while staging, so each expectation is read from
  // its own row by key, wherever the walk left the cursor.
  k = 0;
  for (const auto& c : cTanques) {
    ASSERT_TRUE(t->SearchKey("BDCODEMP;BDCODTANQUE", {Variant(1), Variant(++k)}));
    const TField& f = t->FN("BDINCONSISTENTE");
    EXPECT_EQ(f.IsNull() ? std::string("<null>") : f.AsString(), c.Marca) << c.Numero;
  }
  // A declined update is recorded only by the mark on the row; it adds no message to the list.
  EXPECT_EQ(wLista.Count(), 0);
  // Company 0 has no stored rows.
  t->SetDAOExistentes(0);
  EXPECT_TRUE(t->GetDAOExistentes()->IsEmpty());
}

// Only nozzle 1 matches the stored one, so a single yes is scripted. The others each carry one
// defect: pump 7 is not stored, tank 8 is not stored, and tank 0 counts as not informed rather
// than as missing, with its own message.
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
  // These managers hold the company's stored tanks and pumps, against which the nozzle's codes are
  // checked. They are apart from the stored nozzles that SetDAOExistentes loads for the update
  // question.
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

// The company's plan of inconsistency actions answers the update questions without a dialog: tank
// option no (this tank only; a tank the importer keeps is exempt), pump option no (no to all from
// the first stored pump), nozzle option yes (yes to all, the checks still run).
TEST_F(CadastroCombustivelImportacao, ThePlanAnswersEveryQuestionWithoutADialog) {
  TComponent wDono(nullptr);
  auto* bo = TOKA_EMP_TCADBOMBAMGR::CreateMgr(&wDono, true);
  bo->CommandText("select * from OKA_EMP_TCADBOMBA where 1 = 0");
  // A second stored pump is needed to show that the refusal carries on past the first one.
  bo->Append();
  bo->SetCODEMP(1);
  bo->SetCODBOMBA(2);
  bo->SetSERIE("S2");
  bo->Post();
  FBanco.Conexao().ExecSQL(
      "INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUTANQUE, BDATUBOMBA, BDATUBICO) "
      "VALUES (7, 'Plano', 'FALSE', 'FALSE', 'TRUE')");
  FRoteiro.SetOkAutomatico(false);
  auto* s = new TComponent(FDono.get());
  auto* wPlano = TOKA_BASE_TACOESINCONSMGR::CreateMgr(s, false);
  wPlano->SetDAOAcoesInconsistenciaExistentes(7);
  auto* t = TOKA_EMP_TCADTANQUEMGR::CreateMgr(s, true, 1);
  auto* b = TOKA_EMP_TCADBOMBAMGR::CreateMgr(s, true, 1);
  auto* n = TOKA_EMP_TCADBICOMGR::CreateMgr(s, true, 1);
  // The vector's type is spelled out because the three managers are different classes; each
  // pointer converts to the base that accepts the plan.
  for (TPlanoAcoesInconsistencia* d : std::vector<TPlanoAcoesInconsistencia*>{t, b, n})
    d->SetOKA_BASE_TACOESINCONSMGR(wPlano);
  struct {
    int Numero;
    bool Ignora;
    const char* Marca;
  } const cTanques[] = {{1, true, "<null>"}, {2, false, "2"}, {9, false, "<null>"}, {3, false, "2"}};
  // The counter is not reset between tanks and pumps: tanks get codes 1 to 4 and pumps 5 to 7. The
  // reading loops further down repeat this sequence, so a row added to one table shifts the codes
  // after it in both places.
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
  // Pumps are matched by serial number. S1 and S2 are stored under codes 1 and 2 but staged as 5
  // and 7, and both are still marked; S7, staged as 6, is new and stays unmarked.
  for (const char* wSerie : {"S1", "S7", "S2"}) {
    b->Append();
    b->SetCODEMP(1);
    b->SetCODBOMBA(++k);
    b->SetSERIE(wSerie);
    b->Post();
  }
  for (int wBomba : {1, 9}) {  // the stored nozzle, then one on a pump nobody has
    n->Append();
    n->SetCODEMP(1);
    n->SetCODTANQUE(1);
    n->SetCODBOMBA(wBomba);
    n->SetCODBICO(wBomba);
    n->SetNUMERO(11);
    n->Post();
  }
  t->SetDAOExistentes(1);
  b->SetDAOExistentes(1);
  n->SetDAOExistentes(1);
  auto* wTanques = TOKA_EMP_TCADTANQUEMGR::CreateMgr(s, false);
  wTanques->CommandText("select * from OKA_EMP_TCADTANQUE where BDCODEMP = 1");
  n->SetDaoTanques(wTanques);
  // The stored pumps loaded for the update question serve here as the nozzles' lookup too, so
  // SetDAOExistentes must already have run on the pump manager.
  n->SetDaoBombas(b->GetDAOExistentes());
  TInconsistencias_KVT wLista(s);
  for (TDAOFactory* d : std::vector<TDAOFactory*>{t, b, n})
    for (d->First(); !d->Eof(); d->Next()) d->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
  k = 0;
  // Reads the mark of the manager's current row, so the caller positions the cursor first. Null is
  // turned into a visible text to keep it apart from an empty value.
  auto wMarca = [](TDAOFactory* d) {
    const TField& f = d->FN("BDINCONSISTENTE");
    return f.IsNull() ? std::string("<null>") : f.AsString();
  };
  for (const auto& c : cTanques) {
    ASSERT_TRUE(t->SearchKey("BDCODEMP;BDCODTANQUE", {Variant(1), Variant(++k)}));
    EXPECT_EQ(wMarca(t), c.Marca) << c.Numero;
  }
  for (const char* wEsperado : {"2", "<null>", "2"}) {
    ASSERT_TRUE(b->SearchKey("BDCODEMP;BDCODBOMBA", {Variant(1), Variant(++k)}));
    EXPECT_EQ(wMarca(b), wEsperado) << k;
  }
  // After the walk each manager still holds the answer taken from the plan: 13 for the pumps,
  // whose option is FALSE, and 14 for the nozzles, whose option is TRUE.
  EXPECT_EQ(b->GetMsgAtualizacao(), 13);
  EXPECT_EQ(n->GetMsgAtualizacao(), 14);
  // The nozzle on pump 9 is unmarked as well: a missing pump is reported in the list and does not
  // set the field.
  for (n->First(); !n->Eof(); n->Next()) EXPECT_EQ(wMarca(n), "<null>");
  std::vector<std::string> wMsg;
  for (const auto& i : wLista.Itens()) wMsg.push_back(i.FMensagem);
  EXPECT_EQ(wMsg, (std::vector<std::string>{"Bico 9 do tanque 1, bomba 9: bomba não existente!"}));
}

// Products, tanks and pumps new in the import (ALT 1) are sought among the import's staged ones.
TEST_F(CadastroCombustivelImportacao, NewProductsTanksAndPumpsMustBeAmongTheStagedOnes) {
  auto* s = new TComponent(FDono.get());
  auto* wProdutos = TDAOFactory::Create(s, "dmYKEmpresaCadastro", "", "TCADPRO_VINC", 0, tpMemory, "");
  wProdutos->CommandText("select * from TCADPRO_VINC where 1 = 0");
  wProdutos->Append();
  wProdutos->FN("BDCODEMP").SetAsInteger(1);
  // The product code is stored as text here and set as a number on the tanks, and 800 must still
  // be found.
  wProdutos->FN("BDCODPROD").SetAsString("800");
  wProdutos->Post();
  auto* t = TOKA_EMP_TCADTANQUEMGR::CreateMgr(s, true, 1);
  auto* b = TOKA_EMP_TCADBOMBAMGR::CreateMgr(s, true, 1);
  // Products 800 and 801 give tanks 10 and 11. Only 800 is among the staged products, so tank 11
  // alone is reported.
  for (int wProd : {800, 801}) {
    t->Append();
    t->SetCODEMP(1);
    t->SetCODTANQUE(wProd - 790);
    t->SetNUMERO(wProd);
    t->SetCODPROD(wProd);
    t->FN("BDALTCODPROD").SetAsInteger(1);
    t->Post();
  }
  b->Append();
  b->SetCODEMP(1);
  b->SetCODBOMBA(20);
  b->SetSERIE("N20");
  b->Post();
  // Each key is the name of the code field being checked, and its value is the manager whose
  // staged rows are searched for that code.
  const std::map<std::string, TDAOFactory*> wEncenados{{"BDCODPROD", wProdutos}, {"BDCODTANQUE", t}, {"BDCODBOMBA", b}};
  t->SetListaDAOInconsistencias(&wEncenados);
  auto* n = TOKA_EMP_TCADBICOMGR::CreateMgr(s, true, 1);
  n->SetListaDAOInconsistencias(&wEncenados);
  // The two flags work independently. Nozzle 1 needs the staged rows, as tank 10 and pump 20 are
  // not stored; nozzle 4 needs the stored ones, as tank 1 and pump 1 are not staged; nozzle 5
  // mixes a staged tank with a stored pump. Tank 12 and pump 21 exist in neither place.
  struct {
    int Tanque, Bomba, AltTanque, AltBomba;
  } const cBicos[] = {{10, 20, 1, 1}, {12, 20, 1, 1}, {10, 21, 1, 1}, {1, 1, 0, 0}, {10, 1, 1, 0}};
  int k = 0;
  for (const auto& c : cBicos) {
    n->Append();
    n->SetCODEMP(1);
    n->SetCODTANQUE(c.Tanque);
    n->SetCODBOMBA(c.Bomba);
    n->SetCODBICO(++k);
    n->SetNUMERO(k);
    n->FN("BDALTCODTANQUE").SetAsInteger(c.AltTanque);
    n->FN("BDALTCODBOMBA").SetAsInteger(c.AltBomba);
    n->Post();
  }
  auto* wTanques = TOKA_EMP_TCADTANQUEMGR::CreateMgr(s, false);
  wTanques->CommandText("select * from OKA_EMP_TCADTANQUE where BDCODEMP = 1");
  auto* wBombas = TOKA_EMP_TCADBOMBAMGR::CreateMgr(s, false);
  wBombas->CommandText("select * from OKA_EMP_TCADBOMBA where BDCODEMP = 1");
  n->SetDaoTanques(wTanques);
  n->SetDaoBombas(wBombas);
  TInconsistencias_KVT wLista(s);
  // Tanks are walked before nozzles, which fixes the order of the messages compared below.
  for (TDAOFactory* d : std::vector<TDAOFactory*>{t, n})
    for (d->First(); !d->Eof(); d->Next()) d->GetInconsistenciaRegistroDAO(&wLista);
  std::vector<std::string> wMsg;
  for (const auto& i : wLista.Itens()) wMsg.push_back(i.FMensagem);
  EXPECT_EQ(wMsg, (std::vector<std::string>{
                      "Cadastro de tanque - código '11': produto não existente na base ou inconsistente!",
                      "Bico 2 do tanque 12, bomba 20: tanque não existente na base ou inconsistente.",
                      "Bico 3 do tanque 10, bomba 21: bomba não existente na base ou inconsistente!"}));
}

}  // namespace CadastroCombustivelImportacaoTest_
}  // namespace escrita
