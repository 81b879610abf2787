// Withholding rows of incoming, outgoing and service entries: null codes, four-decimal amounts, the
// bulk manager of an import session of exits and the commit of its staged rows; company withholding
// parameters: lookup, consultation and row codes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/installments/uRetencaoSaidaDBMGR.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace uRetencaoRegistroTest {

class RegistroRetencao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& prSQL) { Con().ExecSQL(prSQL); }
  int64_t Inteiro(const std::string& prSQL) { return Con().ValorSQL(prSQL).AsInt64Def(); }
  bool Nulo(const std::string& prSQL) { return Con().ValorSQL(prSQL).IsNull(); }
};

TEST_F(RegistroRetencao, EmptyCodeEditsStoreNullThatReadsZeroAndAmountsKeepFourDecimals) {
  auto* m = TRetencaoEntradaMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(m->GetDataSetName(), "tbOKA_EMP_TMOVENTRET");
  EXPECT_EQ(m->GetFieldsContainerName(), "fcRetencao");
  TEdit wVazio(FDono.get());
  wVazio.SetText("  ");
  TEdit wCodigo(FDono.get());
  wCodigo.SetText("5952");
  m->Open();
  m->Append();
  m->SetCODEMP(1);
  m->SetCHAVE(10);
  m->SetVLRPIS(Currency::Parse("1,2345"));
  m->SetProcPIS(TDadosComplementaresPadraoMGR::GetValorEdit(&wVazio));
  m->SetSUSPIRRF(TDadosComplementaresPadraoMGR::GetValorEdit(&wVazio));
  m->SetCODRECPIS(TDadosComplementaresPadraoMGR::GetValorEdit(&wVazio));
  m->SetCODRECIR(TDadosComplementaresPadraoMGR::GetValorEdit(&wCodigo));
  m->SetVlrDepoJudIRRF(Currency(12));
  m->Post();

  const std::string wOnde = " from OKA_EMP_TMOVENTRET where BDCODEMP = 1 and BDCHAVE = 10";
  EXPECT_TRUE(Nulo("select BDPROCPIS" + wOnde));
  EXPECT_TRUE(Nulo("select BDSUSPIRRF" + wOnde));
  EXPECT_TRUE(Nulo("select BDCODRECPIS" + wOnde));
  EXPECT_EQ(Inteiro("select BDCODRECIR" + wOnde), 5952);
  EXPECT_EQ(Inteiro("select cast(BDVLRPIS * 10000 as integer)" + wOnde), 12345);

  auto* l = TRetencaoEntradaMGR::CreateMgr(FDono.get(), false);
  ASSERT_TRUE(l->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  EXPECT_EQ(l->getProcPIS(), 0);
  EXPECT_EQ(l->GetSUSPIRRF(), 0);
  EXPECT_EQ(l->GetCODRECPIS(), 0);
  EXPECT_EQ(l->GetCODRECIR(), 5952);
  EXPECT_EQ(l->getVLRPIS(), Currency::Parse("1,2345"));
  EXPECT_EQ(l->GetVlrDepoJudIRRF(), Currency(12));
  // A column holding more decimals than four reads rounded to four.
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  m->Edit();
  m->FN("BDVLRCOFINS").SetAsFloat(1.23456);
  EXPECT_EQ(m->getVLRCOFINS(), Currency::Parse("1,2346"));
  m->Cancel();
}

TEST_F(RegistroRetencao, ServiceRowsKeepIssAndIncomeTaxAsFloatsAndNaturesAsVariants) {
  auto* m = TRetencaoServicoMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(m->GetFieldsContainerName(), "FCRetencaoServico");
  m->Open();
  m->Append();
  m->SetCODEMP(2);
  m->SetCHAVE(5);
  m->SetISSRET(12.5);
  m->SetVLRIR(1.5);
  m->SetMATERIAIS(100);
  m->SetNatRendPIS(Variant());
  m->setFNATRENDCOFINS(Variant(std::string("17001")));
  m->SetCODIND_NAT_RET(Variant());
  m->Post();
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(2), Variant(5)}));
  EXPECT_DOUBLE_EQ(m->GetISSRET(), 12.5);
  EXPECT_EQ(m->getISSRET(), Currency::Parse("12,5"));  // the common accessor reads the same column
  EXPECT_DOUBLE_EQ(m->GetVLRIR(), 1.5);
  EXPECT_TRUE(m->GetNatRendPIS().IsNull());
  EXPECT_EQ(m->GetNatRendCOFINS().AsInt64(), 17001);
  EXPECT_EQ(m->GetCODIND_NAT_RET().AsInt64(), 0);
}

TEST_F(RegistroRetencao, BulkOutgoingManagerStagesInTheSessionTableAndItsDeleteKeepsInconsistentExits) {
  auto* m = TRetencaoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
  EXPECT_EQ(m->GetDataSetName(), "tbOKA_EMP_TMOVSAIRET");
  EXPECT_EQ(m->GetTableName(), NomeFisico("TMP_OKA_EMP_TMOVSAIRET_TEMP"));
  EXPECT_TRUE(m->GetHugeFileForTpIntegracao());
  EXPECT_EQ(m->GetFieldsContainerName(), "FieldsContainerRetencaoSai");
  EXPECT_TRUE(m->GravaTemporarioNaBase());
  // Outside an import the physical table and no container.
  auto* f = TRetencaoSaidaMGR::CreateMgr(FDono.get(), true, false, true);
  EXPECT_EQ(f->GetTableName(), "OKA_EMP_TMOVSAIRET");
  EXPECT_EQ(f->GetDataSetName(), "tbOKA_EMP_TMOVSAIRET");

  m->SetSessaoImp(70);
  for (int c : {1, 2, 3})
    Exec("insert into TMP_OKA_EMP_TMOVSAIRET_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRPIS) values (70, 1, " +
         std::to_string(c) + ", 1)");
  Exec("insert into TMP_OKA_EMP_TMOVSAIRET_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (71, 1, 1)");
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) values (70, 1, 2, 1)");
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) values (71, 1, 3, 1)");
  // The exit under review: held back by the review, staged still.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (70, 1, 2, 1)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (71, 1, 3, 1)");
  Exec(m->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVSAIRET_TEMP where BDSESSAO = 70"), 1);
  EXPECT_EQ(Inteiro("select BDCHAVE from TMP_OKA_EMP_TMOVSAIRET_TEMP where BDSESSAO = 70"), 2);
  // Another session is untouched.
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVSAIRET_TEMP where BDSESSAO = 71"), 1);
}

TEST_F(RegistroRetencao, CommitOfAnExitSessionCopiesItsStagedWithholdingsUnderTheExitsKey) {
  // Exit 5 is new; staged exit 900 edits the stored exit 40, whose former withholding row goes.
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 40)");
  Exec("insert into OKA_EMP_TMOVSAIRET (BDCODEMP, BDCHAVE, BDVLRIR) values (1, 40, 99)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (80, 1, 5)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (80, 1, 900, 40)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (80, 1, 6, 1)");
  Exec("insert into TMP_OKA_EMP_TMOVSAIRET_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRPIS, BDPROCPIS) "
       "values (80, 1, 5, 6.5, 12)");
  Exec("insert into TMP_OKA_EMP_TMOVSAIRET_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRIR) values (80, 1, 900, 15)");
  Exec("insert into TMP_OKA_EMP_TMOVSAIRET_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRIR) values (80, 1, 6, 1)");
  Exec("execute procedure SP_COMMIT_IMP_SAIDA(80, 0, 0)");

  EXPECT_EQ(Inteiro("select cast(BDVLRPIS * 100 as integer) from OKA_EMP_TMOVSAIRET where BDCODEMP = 1 and "
                    "BDCHAVE = 5"),
            650);
  EXPECT_EQ(Inteiro("select BDPROCPIS from OKA_EMP_TMOVSAIRET where BDCODEMP = 1 and BDCHAVE = 5"), 12);
  EXPECT_EQ(Inteiro("select cast(BDVLRIR as integer) from OKA_EMP_TMOVSAIRET where BDCODEMP = 1 and BDCHAVE = 40"),
            15);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVSAIRET where BDCHAVE in (6, 900)"), 0);
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVSAIRET_TEMP where BDSESSAO = 80"), 0);
}

TEST_F(RegistroRetencao, ParametersPreferTheCompanysRowsThenTheDefaultInForce) {
  std::unique_ptr<TOKA_INT_TRETENCAOMGR> p(TOKA_INT_TRETENCAOMGR::CreateMgr(nullptr, false));
  // No row at all: every code 0 but the company.
  auto w = p->getConfiguracao(7, 202404);
  EXPECT_EQ(w->CodEmp, 7);
  EXPECT_EQ(w->Codigo + w->CodRecPIS + w->CodRecINSS + w->Referencia + w->CodNatPIS, 0);

  Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECINSS) values (1, 7, 202301, 1162)");
  Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECINSS) values (2, 7, 202405, 2631)");
  Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECINSS, BDNATRENDPIS) "
       "values (3, null, 202001, 1000, 17001)");
  struct {
    int Empresa, Referencia, Codigo;
  } wCasos[] = {{7, 202404, 1}, {7, 202212, 1}, {7, 202406, 2}, {8, 202404, 3}, {8, 201901, 3}};
  for (const auto& c : wCasos) {
    w = p->getConfiguracao(c.Empresa, c.Referencia);
    EXPECT_EQ(w->Codigo, c.Codigo) << c.Empresa << "/" << c.Referencia;
  }
  EXPECT_EQ(p->getConfiguracao(8, 202404)->CodRecINSS, 1000);
  EXPECT_EQ(p->getConfiguracao(8, 202404)->CodNatPIS, 17001);
}

TEST_F(RegistroRetencao, ConsultationListsACompanysRowsOrEveryRowWithTheirTexts) {
  Exec("insert into OKA_BASE_TIND_NAT_RET (BDCODIND_NAT_RET, BDDESCRICAO, BDREGEXP) values (3, 'Órgão público', '03')");
  Exec("insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC) values (17001, 'Serviços')");
  Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODIND_NAT_RET, BDNATRENDPIS) "
       "values (1, 5, 202401, 3, 17001)");
  Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA) values (2, null, 202401)");
  Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA) values (3, 6, 202401)");
  auto* p = TOKA_INT_TRETENCAOMGR::CreateMgr(FDono.get(), false);
  p->getConsulta(0);
  EXPECT_EQ(p->RecordCount(), 3);
  p->getConsulta(5);
  ASSERT_EQ(p->RecordCount(), 1);
  EXPECT_EQ(p->FN("BDDESCINDNAT").AsString(), "Órgão público");
  EXPECT_EQ(p->FN("BDREFEXPINDNAT").AsString(), "03");
  EXPECT_EQ(p->FN("BDNATPIS").AsString(), "Serviços");
  EXPECT_TRUE(p->FN("BDNATIRRF").IsNull());
}

TEST_F(RegistroRetencao, RowCodesComeFromTheServerAboveEveryStoredCode) {
  Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA) values (40, null, 202401)");
  auto* p = TOKA_INT_TRETENCAOMGR::CreateMgrRef(FDono.get(), true);
  EXPECT_EQ(p->GetOrderField(), "BDREFERENCIA");
  EXPECT_EQ(p->GetDataSetName(), "tbOKA_INT_TRETENCAO");
  const int a = p->GetCodigo_Servidor(0);
  const int b = p->GetCodigo_Servidor(0);
  EXPECT_GT(a, 40);
  EXPECT_EQ(b, a + 1);
}

}  // namespace uRetencaoRegistroTest
}  // namespace escrita
