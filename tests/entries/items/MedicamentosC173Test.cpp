// Medicine data (C173) of product lines on copies of the template database: the import writer's
// batch numbering per product line, the values not given, the staged exit batches and their
// copy at the commit of the exits, and the review of a product line without batches.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TOPMEDPADRAO.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace MedicamentosC173Test_ {

// Runs the batch writer against a real database and checks what lands in the batch tables. A test
// creates a table manager, hands it to FEscritor through setDaoC173, and sets the values of one
// batch; SetRegistro then writes the row and leaves the manager on it, so the getters read back
// what was just written. Members are destroyed in reverse order of declaration: FBanco comes first
// so that the connection outlives FDono and the managers it owns.
class MedicamentosFixture_C173 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TImportacaoLancamentoC173 FEscritor{nullptr};
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  // Writes one batch of company 1. InicializaVariaveis has to come before the setters, so the row
  // carries only the values set here. The batch number is not passed: the writer works it out from
  // the entry, item and product line.
  void Lote(int prChave, int prOrdem, int prOrdemPro, const std::string& prLote = "L1") {
    FEscritor.InicializaVariaveis();
    FEscritor.setCodEmpLay(1);
    FEscritor.setChaveLay(prChave);
    FEscritor.setOrdemLay(prOrdem);
    FEscritor.setOrdemProLay(prOrdemPro);
    FEscritor.setNrLoteLay(prLote);
    FEscritor.SetRegistro();
  }
};

}  // namespace MedicamentosC173Test_

using namespace MedicamentosC173Test_;

TEST_F(MedicamentosFixture_C173, BatchesAreNumberedPerProductLineAndRestartOnAnotherLine) {
  auto* d = TOKA_EMP_TOPMEDENTMGR::CreateMGR(FDono.get(), true, true);
  FEscritor.setDaoC173(d);
  struct {
    int Chave, Ordem, OrdemPro, Esperado;
  } wCasos[] = {
      {15, 1, 1, 1}, {15, 1, 1, 2}, {15, 1, 1, 3},  // three batches of one line
      {15, 1, 2, 1},                                // next product line
      {16, 1, 2, 1},                                // same product order, another entry
      {16, 2, 2, 1},                                // same product order, another item
      {16, 2, 2, 2},
  };
  // The cases build on each other and must run in this order: the third expects 3 because two
  // batches of 15/1/1 precede it. From 15/1/2 to 16/1/2 only the entry changes, and the number
  // still returns to 1.
  for (const auto& c : wCasos) {
    SCOPED_TRACE(std::to_string(c.Chave) + "/" + std::to_string(c.Ordem) + "/" + std::to_string(c.OrdemPro));
    Lote(c.Chave, c.Ordem, c.OrdemPro);
    EXPECT_EQ(d->GetORDEMOPMED(), c.Esperado);
    EXPECT_EQ(d->GetCHAVE(), c.Chave);
    EXPECT_EQ(d->GetORDEMPRO(), c.OrdemPro);
  }
  // One row per call: a repeated key adds a batch and overwrites none.
  EXPECT_EQ(d->RecordCount(), 7);
}

TEST_F(MedicamentosFixture_C173, ValuesNotGivenAreNotWrittenAndZeroIsAValue) {
  auto* d = TOKA_EMP_TOPMEDENTMGR::CreateMGR(FDono.get(), true, true);
  FEscritor.setDaoC173(d);
  // Nothing given beyond the key: every column stays empty (the batch "#" too).
  Lote(15, 1, 2, "#");
  // The columns are tested for null because a value getter alone could not tell an absent value
  // from a written zero.
  for (const char* c : {"BDNRLOTE", "BDQTDITEM", "BDDTFABMED", "BDDTVALMED", "BDINDTIPOMED", "BDTIPOMED",
                        "BDVLRMAXMED"}) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(d->FieldByName(c).IsNull());
  }
  // Zero quantity, zero price, the zero date, indicator and type 0 are values.
  FEscritor.InicializaVariaveis();
  FEscritor.setCodEmpLay(1);
  FEscritor.setChaveLay(15);
  FEscritor.setOrdemLay(1);
  FEscritor.setOrdemProLay(2);
  FEscritor.setQtdItemLay(Currency(0));
  FEscritor.setVlrMaxMedLay(Currency(0));
  FEscritor.setDtFabMedLay(TDateTime(0));
  FEscritor.setIndTipoMedLay(0);
  FEscritor.setTipoMedLay(0);
  FEscritor.SetRegistro();
  // The number is 2 because the batch written above for 15/1/2 counts even without values.
  EXPECT_EQ(d->GetORDEMOPMED(), 2);
  for (const char* c : {"BDQTDITEM", "BDVLRMAXMED", "BDDTFABMED", "BDINDTIPOMED", "BDTIPOMED"}) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(d->FieldByName(c).IsNull());
  }
  EXPECT_DOUBLE_EQ(d->GetQTDITEM(), 0.0);
  // The one date left unset stays null beside the zeros that were written.
  EXPECT_TRUE(d->FieldByName("BDDTVALMED").IsNull());
  // Currency values become reals.
  FEscritor.InicializaVariaveis();
  FEscritor.setCodEmpLay(1);
  FEscritor.setChaveLay(15);
  FEscritor.setOrdemLay(1);
  FEscritor.setOrdemProLay(2);
  FEscritor.setQtdItemLay(Currency::Parse("2.5"));
  // Four decimals, the full scale of Currency, so a loss of precision in the conversion would
  // show.
  FEscritor.setVlrMaxMedLay(Currency::Parse("12.3456"));
  FEscritor.setDtValMedLay(EncodeDate(2027, 3, 31));
  FEscritor.SetRegistro();
  EXPECT_DOUBLE_EQ(d->GetQTDITEM(), 2.5);
  EXPECT_DOUBLE_EQ(d->GetVLRMAXMED(), 12.3456);
  EXPECT_EQ(d->GetDTVALMED(), EncodeDate(2027, 3, 31));
}

TEST_F(MedicamentosFixture_C173, StagedExitBatchesReachTheSessionTableAndTheCommitCopiesThem) {
  // The last argument selects the staging table, as the table name checked next shows.
  auto* d = TOKA_EMP_TOPMEDSAIMGR::CreateMGR(FDono.get(), true, true, true);
  EXPECT_EQ(d->GetTableName(), "TMP_OKA_EMP_TOPMEDSAI_TEMP");
  // Set before any batch is written, since the staged rows are found by their session number.
  d->SetSessaoImp(83);
  FEscritor.setDaoC173(d);
  Lote(900, 1, 1, "A");
  Lote(900, 1, 1, "B");
  Lote(901, 1, 1, "C");  // an exit refused by the session: never copied
  d->CommitRetanning();
  // All three count here, C included: its exit is marked as refused only by the row inserted
  // below.
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TOPMEDSAI_TEMP where BDSESSAO = 83").AsInteger(), 3);

  // Exit 900 is stored under key 40, so its batches must follow it there and keep the numbers 1
  // and 2.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (83, 1, 900, 40)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (83, 1, 901, 1)");
  Exec("execute procedure SP_COMMIT_IMP_SAIDA(83, 0, 0)");
  const std::string w = "select BDNRLOTE from OKA_EMP_TOPMEDSAI where BDCODEMP = 1 and BDCHAVE = 40 and BDORDEMOPMED = ";
  EXPECT_EQ(Valor(w + "1").AsString(), "A");
  EXPECT_EQ(Valor(w + "2").AsString(), "B");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TOPMEDSAI where BDCHAVE in (900, 901)").AsInteger(), 0);
  // The commit empties the session's staging rows, those of the refused exit too.
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TOPMEDSAI_TEMP where BDSESSAO = 83").AsInteger(), 0);
}

TEST_F(MedicamentosFixture_C173, ReviewOfALineWhoseBatchesAreNotStagedSaysThereIsNothing) {
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  std::vector<std::string> wTelas;
  // Stands in for the real screen and only records that it was asked for.
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_C173", [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });
  // The master: a product line of the session (any dataset with the product key does).
  Exec("insert into OKA_EMP_TOPMEDENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDORDEMOPMED) values (1, 15, 1, 2, 1)");
  auto* wLinha = TOKA_EMP_TOPMEDENTMGR::CreateMGR(FDono.get(), true, false);
  wLinha->CommandText("select * from OKA_EMP_TOPMEDENT");
  auto* d = TOKA_EMP_TOPMEDSAIMGR::CreateMGR(FDono.get(), true, true, true);
  d->SetSessaoImp(84);
  // ClickC173 receives only the product line, so the batch manager has to be reachable through its
  // aggregates.
  wLinha->AddAggregateDAO(d);
  Exec("insert into TMP_OKA_EMP_TOPMEDSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDORDEMOPMED) "
       "values (84, 1, 15, 1, 3, 1)");  // another line of the entry
  TOKA_EMP_TOPMEDPADRAOMGR::ClickC173(nullptr, wLinha);
  // Asserted rather than expected, because the next line indexes the first dialog.
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_TRUE(wTelas.empty());
  Exec("insert into TMP_OKA_EMP_TOPMEDSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDORDEMOPMED) "
       "values (84, 1, 15, 1, 2, 1)");
  TOKA_EMP_TOPMEDPADRAOMGR::ClickC173(nullptr, wLinha);
  EXPECT_EQ(wTelas, (std::vector<std::string>{"TfrImportacaoGrid_C173"}));
  EXPECT_EQ(d->RecordCount(), 1);
  // The registered function holds a reference to the local wTelas, so it is withdrawn before that
  // goes out of scope.
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_C173", nullptr);
}
