// The withholding import record: only what an importer set reaches the entry's withholding row.

#include <gtest/gtest.h>

#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/installments/uRetencaoPadraoDAODBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

TEST(ImportacaoRetencao, OnlyTheValuesAndCodesSetAreWritten) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS, BDVLRIR, BDCODRECPIS, BDCODRECIR) "
            "VALUES (1, 5, 6.5, 30, 15, 5952, 1708)");
  TComponent wDono(nullptr);
  auto* wRet = TRetencaoEntradaMGR::CreateMgr(&wDono, true);
  TImportacaoRetencaoPadrao w(&wDono);
  w.SetRetencaoDAO(wRet);

  // only the income tax given: only BDVLRIR changes; values of 0 or less never overwrite
  w.InicializaVariaveis();
  w.SetCODEMPLay(1);
  w.SetCHAVELay(5);
  w.SetVLRIRLay(Currency::Parse("22,5"));
  w.SetVLRPISLay(Currency());
  w.SetVLRCOFINSLay(Currency::Parse("-1"));
  w.SetRegistro();
  auto wLinha = c.ConsultaSQL("select BDVLRPIS, BDVLRCOFINS, BDVLRIR, BDCODRECPIS, BDCODRECIR from OKA_EMP_TMOVENTRET "
                              "where BDCODEMP = 1 and BDCHAVE = 5");
  ASSERT_EQ(wLinha.size(), 1u);
  EXPECT_EQ(wLinha[0][0].AsString(), "6,5");
  EXPECT_EQ(wLinha[0][1].AsString(), "30");
  EXPECT_EQ(wLinha[0][2].AsString(), "22,5");
  EXPECT_EQ(wLinha[0][3].AsInt64(), 5952);  // revenue codes stay unless given
  EXPECT_EQ(wLinha[0][4].AsInt64(), 1708);

  // a record used without InicializaVariaveis starts at its unset markers: the codes stay
  TImportacaoRetencaoPadrao wNovo(&wDono);
  wNovo.SetRetencaoDAO(wRet);
  wNovo.SetCODEMPLay(1);
  wNovo.SetCHAVELay(5);
  wNovo.SetCODRECISSLay(0);  // a code given as 0 is written
  wNovo.SetRegistro();
  EXPECT_EQ(c.ValorSQL("select BDCODRECIR from OKA_EMP_TMOVENTRET where BDCHAVE = 5").AsInt64(), 1708);
  EXPECT_EQ(c.ValorSQL("select BDCODRECISS from OKA_EMP_TMOVENTRET where BDCHAVE = 5").AsInt64(), 0);

  // a new entry gets its row
  w.InicializaVariaveis();
  w.SetCODEMPLay(1);
  w.SetCHAVELay(6);
  w.SetVLRCSOCIALLay(Currency(10));
  w.SetISSRETLay(Currency(2));
  w.SetRegistro();
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TMOVENTRET").AsInt64(), 2);
  EXPECT_TRUE(c.ValorSQL("select BDCODRECPIS from OKA_EMP_TMOVENTRET where BDCHAVE = 6").IsNull());

  TImportacaoRetencaoPadrao wSem;
  EXPECT_THROW(wSem.SetRegistro(), Exception);
}
