// On-line accounting formula names and the plans of a company for a span of references.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uClasses_YK.h"
#include "core/uYKTypes.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;

TEST(FormulasOnline, NamesOfANatureByAmountAndCondition) {
  struct TCaso { TTipoOnlineNat Tipo; int Cond; const char* Nome; };
  const TCaso cCasos[] = {
      {ttoLan, 0, "NATVLAN"},          {ttoICMS, 1, "NATPICMS"},        {ttoICMS, 2, "NATOICMS"},
      {ttoDifAliq, 0, "NATVDIF"},      {ttoFCPDEST, 1, "FCPDESTP"},     {ttoDIFALREM, 2, "DIFALREMO"},
      {ttoDESCNAT, 0, "NATVDESC"},     {ttoAntecipacao, 0, "NATVANTEC"}, {ttoVLRICMSCONC, 1, "NATPICMSCONC"},
      {ttoIVAMVA, 0, "NATVIVAMVA"},    {ttoISSQN, 0, ""},               {ttoICMS, 3, ""},
      {ttoICMS, -1, ""},               {ttoRETIR, 0, ""},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Tipo) + "/" + std::to_string(c.Cond));
    EXPECT_EQ(TFormulasNatDemDocOnline::GetFormulasNatOnline(c.Tipo, c.Cond), c.Nome);
  }
}

TEST(FormulasOnline, NamesOfAnOtherDocumentEntry) {
  using F = TFormulasNatDemDocOnline;
  struct TCaso { int Tipo; int Cond; int Oper; const char* Nome; };
  const TCaso cCasos[] = {
      {53, 0, 1, "DEMDOCVOPAQUIOPE"}, {54, 1, 0, "DEMDOCPOPRECPIS"}, {54, 1, 2, "DEMDOCPOPRECPIS"},
      {55, 2, 1, "DEMDOCOOPAQUICOF"}, {55, 0, 3, "DEMDOCVOPRECCOF"}, {52, 0, 1, ""},
      {56, 0, 1, ""},                 {53, 3, 1, ""},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Tipo) + "/" + std::to_string(c.Cond) + "/" + std::to_string(c.Oper));
    EXPECT_EQ(F::GetFormulasDemDocOnline(c.Tipo, c.Cond, c.Oper), c.Nome);
  }
}

namespace {

class PlanosOnlinePorReferencia : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmpresa = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Date_Padrao_KVT* FIni = new TEdit_Date_Padrao_KVT(FDono.get());
  TEdit_Date_Padrao_KVT* FFim = new TEdit_Date_Padrao_KVT(FDono.get());
  TCarregaPlanoOnlineRef* FPlanos = new TCarregaPlanoOnlineRef(FDono.get());

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202301, 11, 21)");
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202406, 12, 22)");
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202301, 31)");
    FEmpresa->SetText("7");
    FIni->SetText("01/01/2024");
    FFim->SetText("31/03/2024");
  }
};

}  // namespace

TEST_F(PlanosOnlinePorReferencia, PlansOfTheSpanAreSetOnTheCompanyEditAndKept) {
  FPlanos->CarregaRegistro(FEmpresa, FIni, FFim);
  EXPECT_EQ(FPlanos->GetCODEMP(), 7);
  EXPECT_EQ(FPlanos->GetREFEMP(), 202301);
  EXPECT_EQ(FPlanos->GetCODPLANOONLINE(), 31);
  EXPECT_EQ(FPlanos->GetCODPLAPADRAO(), 11);
  EXPECT_EQ(FPlanos->GetCODHIST(), 21);
  EXPECT_EQ(FEmpresa->GetCodigoPlanoOnline(), 31);
  EXPECT_EQ(FEmpresa->GetCodigoPlanoContas(), 11);
  EXPECT_EQ(FEmpresa->GetCodigoPlanoHistoricos(), 21);

  // The same company and span read nothing: a changed plan is not seen.
  Exec("update OKA_EMP_TPARLANCAMENTOS set BDCODPLANOONLINE = 32");
  FPlanos->CarregaRegistro(FEmpresa, FIni, FFim);
  EXPECT_EQ(FPlanos->GetCODPLANOONLINE(), 31);

  // Changing only the end of the span reads again.
  FFim->SetText("31/07/2024");
  FPlanos->CarregaRegistro(FEmpresa, FIni, FFim);
  EXPECT_EQ(FPlanos->GetCODPLANOONLINE(), 32);
  EXPECT_EQ(FPlanos->GetCODPLAPADRAO(), 12);
  EXPECT_EQ(FEmpresa->GetCodigoPlanoHistoricos(), 22);
}

TEST_F(PlanosOnlinePorReferencia, UnknownCompanyLeavesZerosAndQueriesEveryTime) {
  FEmpresa->SetText("8");
  FPlanos->CarregaRegistro(FEmpresa, FIni, FFim);
  EXPECT_EQ(FPlanos->GetCODEMP(), 0);
  EXPECT_EQ(FPlanos->GetCODPLANOONLINE(), 0);
  EXPECT_EQ(FEmpresa->GetCodigoPlanoContas(), 0);
  Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (8, 202001, 13, 23)");
  FPlanos->CarregaRegistro(FEmpresa, FIni, FFim);
  EXPECT_EQ(FPlanos->GetCODEMP(), 8);
  EXPECT_EQ(FPlanos->GetCODPLAPADRAO(), 13);
}
