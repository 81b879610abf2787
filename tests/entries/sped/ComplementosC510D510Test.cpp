// Convênio 115 item complements (C510, D510) of outgoing product lines: the screen, the return mark
// of C510 only, and the bulk copy of the staged rows under the exit's final key, which keeps them
// when it fails.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ComplementosC510D510Test_ {

class C510D510Fixture_Conv115 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FChave = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdem = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdemPro = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FClasse = new TEdit_Codigo_Search_KVT(FDono.get());
  TComboBox* FIndRec = new TComboBox(FDono.get());
  TCheckBox* FDevolucao = new TCheckBox(FDono.get());
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
  void Liga(TOKA_EMP_TC510_D510MGR* m) {
    m->setEditCODEMP(FEmp);
    m->setEditCHAVE(FChave);
    m->setEditORDEM(FOrdem);
    m->setEditORDEMPRO(FOrdemPro);
    m->SetCODCLAENETEL_MGR(FClasse);
    m->SetINDREC_MGR(FIndRec);
    m->SetDEVOLUCAO_MGR(FDevolucao);
    FIndRec->Items()->Add("Receita própria");
    FIndRec->Items()->Add("Receita de terceiros");
  }
};

}  // namespace ComplementosC510D510Test_

using namespace ComplementosC510D510Test_;

TEST_F(C510D510Fixture_Conv115, TheScreenSavesAnEmptyClassificationAndOnlyC510KeepsTheReturn) {
  auto* c = TOKA_EMP_TC510MGR::CreateMgr(FDono.get(), true, false, false);
  auto* d = TOKA_EMP_TD510MGR::CreateMgr(FDono.get(), true, false, false);
  EXPECT_EQ(c->GetTypePost(), tpMemory);
  EXPECT_EQ(d->GetTipoAgregacaoTreeView(), 2);
  EXPECT_NE(c->GetTipoAgregacaoTreeView(), 2);
  for (TOKA_EMP_TC510_D510MGR* m : {static_cast<TOKA_EMP_TC510_D510MGR*>(c), static_cast<TOKA_EMP_TC510_D510MGR*>(d)}) {
    SCOPED_TRACE(m->GetTableName());
    m->CommandText("select * from " + m->GetTableName() + " where bdCODEMP is null");
    Liga(m);
    FEmp->SetValor(1);
    FChave->SetValor(15);
    FOrdem->SetValor(1);
    FOrdemPro->SetText("");
    FClasse->SetText("");
    FIndRec->SetItemIndex(1);
    FDevolucao->SetChecked(true);
    m->SetDados();  // D510 never touches the return column (its table has none)
    EXPECT_TRUE(m->GetCODCLAENETEL().IsNull());
    EXPECT_EQ(m->GetORDEMPRO(), 0);
    EXPECT_EQ(m->GetINDREC(), 1);
  }
  EXPECT_EQ(c->FieldByName("BDDEVOLUCAO").AsString(), "TRUE");
  EXPECT_EQ(d->FindField("BDDEVOLUCAO"), nullptr);
  // "true" reads as a return, "Sim" does not.
  for (const auto& [wTexto, wDev] : {std::pair<const char*, bool>{"true", true}, {"Sim", false}, {"FALSE", false}}) {
    c->Edit();
    c->FieldByName("BDDEVOLUCAO").SetAsString(wTexto);
    c->Post();
    FDevolucao->SetChecked(!wDev);
    c->CarregarDados();
    EXPECT_EQ(FDevolucao->Checked(), wDev) << wTexto;
  }
}

TEST_F(C510D510Fixture_Conv115, TheBulkCopyTakesStoredLinesUnderTheFinalKeyAndAFailureLosesNothing) {
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 500)");
  Exec("INSERT INTO OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO) VALUES (1, 500, 1, 1)");
  for (const char* t : {"TMP_OKA_EMP_TENEGAS_TEMP", "TMP_OKA_EMP_TENETELE_TEMP"}) {
    const std::string wDev = std::string(t).find("TENEGAS") != std::string::npos ? ", BDDEVOLUCAO" : "";
    const std::string wDevVal = wDev.empty() ? "" : ", 'TRUE'";
    // The stored line, a line whose product line was not stored, a line of an exit not stored.
    for (const char* v : {"(71, 1, 9, 1, 1, 500, 3, 1", "(71, 1, 9, 1, 2, 500, 3, 0", "(71, 1, 8, 1, 1, 600, 4, 0"})
      Exec(std::string("INSERT INTO ") + t + " (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDEDITCHAVE, "
           "BDCODCLAENETEL, BDINDREC" + wDev + ") VALUES " + v + wDevVal + ")");
  }
  auto* c = TOKA_EMP_TC510MGR::CreateMgr(FDono.get(), true, true, true);
  auto* d = TOKA_EMP_TD510MGR::CreateMgr(FDono.get(), true, true, true);
  for (TOKA_EMP_TC510_D510MGR* m : {static_cast<TOKA_EMP_TC510_D510MGR*>(c), static_cast<TOKA_EMP_TC510_D510MGR*>(d)}) {
    SCOPED_TRACE(m->GetTableName());
    m->SetSessaoImp(71);
    ASSERT_TRUE(m->GravaTemporarioNaBase());
    const std::string f = m->GetTableNamePhysicist();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + f).AsInt64Def(), 1);
    EXPECT_EQ(Valor("SELECT BDCODCLAENETEL FROM " + f + " WHERE BDCHAVE = 500 AND BDORDEMPRO = 1").AsInt64Def(), 3);
  }
  EXPECT_EQ(Valor("SELECT BDDEVOLUCAO FROM OKA_EMP_TENEGAS").AsStringDef(), "TRUE");

  // Copying the session again replaces the exit's stored complements instead of running into them.
  Exec("UPDATE TMP_OKA_EMP_TENEGAS_TEMP SET BDCODCLAENETEL = 5 WHERE BDSESSAO = 71");
  ASSERT_TRUE(c->GravaTemporarioNaBase());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TENEGAS").AsInt64Def(), 1);
  EXPECT_EQ(Valor("SELECT BDCODCLAENETEL FROM OKA_EMP_TENEGAS WHERE BDCHAVE = 500").AsInt64Def(), 5);

  // A copy the database refuses says why, changes nothing, and the staged rows stay (the delete
  // step removes nothing).
  Exec("CREATE EXCEPTION E_TESTE_C510 'classe recusada'");
  Exec("CREATE TRIGGER T_TESTE_C510 FOR OKA_EMP_TENEGAS BEFORE INSERT AS BEGIN "
       "IF (NEW.BDCODCLAENETEL = 6) THEN EXCEPTION E_TESTE_C510; END");
  Exec("UPDATE TMP_OKA_EMP_TENEGAS_TEMP SET BDCODCLAENETEL = 6 WHERE BDSESSAO = 71");
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  EXPECT_FALSE(c->GravaTemporarioNaBase());
  EXPECT_EQ(Valor("SELECT BDCODCLAENETEL FROM OKA_EMP_TENEGAS WHERE BDCHAVE = 500").AsInt64Def(), 5);
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem.rfind("Falha ao gravar os itens C510 das saídas importadas: ", 0), 0u);
  EXPECT_EQ(c->GetDeleteHugeFileForTpIntegracao(), "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TENEGAS_TEMP WHERE BDSESSAO = 71").AsInt64Def(), 3);

  // After a good copy the delete step takes the session rows of exits that exist.
  Exec(d->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TENETELE_TEMP WHERE BDSESSAO = 71").AsInt64Def(), 1);
  EXPECT_EQ(Valor("SELECT BDEDITCHAVE FROM TMP_OKA_EMP_TENETELE_TEMP WHERE BDSESSAO = 71").AsInt64Def(), 600);
}
