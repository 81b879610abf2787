// IBS/CBS rows of entry items: the writer that copies the imported values into the row by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace IBSCBSItensTest_ {

class IBSCBSFixture_I124 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Destroyed before FBanco, because members go in reverse order of declaration; what it owns is
  // freed while the database is still there.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // Starts a row. The reset comes first so that values from the previous row do not carry over and
  // the key set after it is kept. Company, key, order and launch order together identify the row.
  static void Chave(TImportacaoMovIBSCBS& w) {
    w.InicianizaVariaveis();
    w.SetCODEMPLay(5);
    w.SetCHAVELay(77);
    w.SetORDEMLay(1);
    w.SetORDEMLANLay(1);
  }
};

}  // namespace IBSCBSItensTest_

using namespace IBSCBSItensTest_;

TEST_F(IBSCBSFixture_I124, SameKeyUpdatesOneRowAndUnsetValuesFollowTheirKind) {
  TImportacaoMovIBSCBSEnt w(FDono.get());
  // This is the DAO the writer itself fills, so after SetRegistro its current record is the row
  // just written.
  TDAOFactory* d = w.GetOKA_EMP_TMOV_IBSCBS_PADRAOMGR();
  EXPECT_FALSE(w.GetIsSaida());
  Chave(w);
  w.SetCCLASSTRIBLay(410);
  w.SetCSTLay(0);  // unknown to the registry: not written
  w.SetIBS_COD_CRED_PRESLay("01");
  w.SetBASECALCULOLay(Currency(1000));
  w.SetCBS_VALORLay(Currency::Parse("9.00"));
  w.SetIBS_UF_VALORLay(Currency(-1));             // not written
  w.SetCOD_CRED_PRESLay(7);                        // no such column in this table: ignored
  w.SetUSOCONSUMOLay("S");
  w.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->FieldByName("BDCCLASSTRIB").AsInteger(), 410);
  EXPECT_TRUE(d->FieldByName("BDCST").IsNull());
  // Null rather than 0 shows that the negative amount was skipped, unlike an amount never set,
  // which is written as 0.
  EXPECT_TRUE(d->FieldByName("BDIBS_UF_VALOR").IsNull());
  EXPECT_EQ(d->FieldByName("BDBASECALCULO").AsCurrency(), Currency(1000));
  EXPECT_EQ(d->FieldByName("BDIBS_MUN_VALOR").AsCurrency(), Currency(0));  // unset amount: 0

  // The same key again: one row; unset integers and texts keep what was stored, amounts become 0.
  Chave(w);
  // Only this amount is set after the reset, so everything else checked below shows what happens
  // to unset values on an update.
  w.SetCBS_VALORLay(Currency::Parse("12.50"));
  w.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->FieldByName("BDCCLASSTRIB").AsInteger(), 410);
  EXPECT_EQ(d->FieldByName("BDIBS_COD_CRED_PRES").AsString(), "01");
  // The 1000 of the first write is replaced by 0: an update has to set again each amount it wants
  // to keep.
  EXPECT_EQ(d->FieldByName("BDBASECALCULO").AsCurrency(), Currency(0));
  EXPECT_EQ(d->FieldByName("BDCBS_VALOR").AsCurrency(), Currency::Parse("12.50"));

  // Another row order of the item is a second row.
  Chave(w);
  // Replaces the 1 that Chave has just set. A different launch order alone is enough to make
  // another key, hence two records.
  w.SetORDEMLANLay(2);
  w.SetRegistro();
  EXPECT_EQ(d->RecordCount(), 2);
  // An unknown name passed to the setter by name raises, whereas a named setter whose column is
  // absent from the table, as with COD_CRED_PRES above, is silently ignored.
  EXPECT_THROW(w.SetMoedaLay("NAOEXISTE", Currency(1)), Exception);
}

TEST_F(IBSCBSFixture_I124, ServiceRowsCarryTheirFurtherValues) {
  TImportacaoMovIBSCBSSer w(FDono.get());
  TDAOFactory* d = w.GetOKA_EMP_TMOV_IBSCBS_PADRAOMGR();
  Chave(w);
  // The service table has this column, so the same setter that the incoming item writer ignores
  // stores its value here.
  w.SetCOD_CRED_PRESLay(7);
  w.SetINDOPLay(3);
  w.SetLOCALIDADELay(4106902);
  w.SetUSOCONSUMOLay("S");
  w.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->FieldByName("BDCOD_CRED_PRES").AsInteger(), 7);
  EXPECT_EQ(d->FieldByName("BDLOCALIDADE").AsInteger(), 4106902);
  EXPECT_EQ(d->FieldByName("BDUSOCONSUMO").AsString(), "S");
}

TEST_F(IBSCBSFixture_I124, ExitRowsLandInTheSessionTable) {
  TImportacaoMovIBSCBSSai w(FDono.get());
  EXPECT_TRUE(w.GetIsSaida());
  TDAOFactory* d = w.GetOKA_EMP_TMOV_IBSCBS_PADRAOMGR();
  // The session must be set before the row is written, since the row is stored under it in
  // BDSESSAO.
  d->SetSessaoImp(91);
  Chave(w);
  w.SetCBS_VALORLay(Currency(3));
  w.SetRegistro();
  // Committed before the counts below, which query through the connection and not through d.
  d->CommitRetanning();
  EXPECT_EQ(FBanco.Conexao()
                .ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_IBSCBS_TEMP WHERE BDSESSAO = 91 AND BDCHAVE = 77 "
                          "AND BDCBS_VALOR = 3")
                .AsInt64Def(),
            1);
  // The final table stays empty: at this point the row exists only in the session table.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI_IBSCBS").AsInt64Def(), 0);
  // The final table is registered once, under its own name and not that of the session table.
  EXPECT_EQ(FBanco.Conexao()
                .ValorSQL("SELECT COUNT(*) FROM TCOMMIT_IMP_SAIDA_TABELAS WHERE BDTABELA = 'OKA_EMP_TMOVSAI_IBSCBS'")
                .AsInt64Def(),
            1);
}
