// Withholdings of an entry: the calculation on its screen (rates, the payroll income-tax bands of
// other documents), the participant check, the company parameters and the screen flow.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "entries/installments/uRetencaoPadraoDAODBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/TelasHospedeiro.h"

using namespace escrita;
using teste::TfrLancamentoDemaisDocumentos;
using teste::TfrLancamentoEntrada;

namespace {


class Retencoes : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit *FEmpresa, *FValor, *FTipo, *FEmissao, *FPIS, *FCOFINS, *FCSLL, *FIR, *FINSS, *FISS, *FBaseIRPF;

  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void SetUp() override {
    FEmpresa = Edit("1");
    FValor = Edit("");
    FTipo = Edit("");
    FEmissao = Edit("15/03/2024");
    FPIS = Edit("x");
    FCOFINS = Edit("x");
    FCSLL = Edit("x");
    FIR = Edit("x");
    FINSS = Edit("x");
    FISS = Edit("x");
    FBaseIRPF = Edit("x");
    // Company 1: income-tax table 1 with the bands of 2024; company 2: table 2, a band that gives
    // exactly 10,00 at 2.100,00.
    for (const char* s : {
             "insert into HDWF_EMPRESAS_REF values (1, 202401, 1)",
             "insert into HDWF_EMPRESAS_REF values (2, 202401, 2)",
             "insert into HDWF_TABELAS_TIRDADOS values (1, 1, 564.80)",
             "insert into HDWF_TABELAS_TIRFAIXAS values (1, 1, 202402, 1, 0, 0, 0, 0)",
             "insert into HDWF_TABELAS_TIRFAIXAS values (1, 1, 202402, 2, 0, 2259.20, 7.5, 169.44)",
             "insert into HDWF_TABELAS_TIRFAIXAS values (1, 1, 202402, 3, 0, 2826.65, 15, 381.44)",
             "insert into HDWF_TABELAS_TIRFAIXAS values (1, 1, 202402, 4, 0, 3751.05, 22.5, 662.77)",
             "insert into HDWF_TABELAS_TIRFAIXAS values (1, 1, 202402, 5, 0, 4664.68, 27.5, 896.00)",
             // An older table of the same company, out of force, and bands of another kind of calculation.
             "insert into HDWF_TABELAS_TIRFAIXAS values (1, 1, 202301, 1, 0, 0, 50, 0)",
             "insert into HDWF_TABELAS_TIRFAIXAS values (1, 1, 202402, 9, 1, 0, 99, 0)",
             "insert into HDWF_TABELAS_TIRFAIXAS values (2, 1, 202401, 1, 0, 0, 0, 0)",
             "insert into HDWF_TABELAS_TIRFAIXAS values (2, 1, 202401, 2, 0, 2000, 10, 200)",
             // Reduction bands of table 1 (a later one of table 2 must not apply to company 1).
             "insert into HDWF_TABELAS_TIRREDUCAO values (1, 1, 202401)",
             "insert into HDWF_TABELAS_TIRREDITENS values (1, 1, 16)",
             "insert into HDWF_TABELAS_TIRREDFAIXAS values (1, 1, 1, 5000.00, 312.89, 0)",
             "insert into HDWF_TABELAS_TIRREDFAIXAS values (1, 1, 2, 7350.00, 978.62, 0.133145)",
             "insert into HDWF_TABELAS_TIRREDUCAO values (2, 1, 202402)",
             "insert into HDWF_TABELAS_TIRREDITENS values (2, 1, 16)",
             "insert into HDWF_TABELAS_TIRREDFAIXAS values (2, 1, 1, 99999.00, 50000, 0)",
             "insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDIRRFFAIXA, BDDESCONTO) "
             "values (1, 'Aluguel PF', 'TRUE', 'FALSE')",
             "insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDIRRFFAIXA) values (2, 'Outros', 'FALSE')",
             "insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDIRRFFAIXA, BDDESCONTO) "
             "values (3, 'Autônomo', 'TRUE', 'TRUE')",
         })
      Con().ExecSQL(s);
  }

  TEdit* Edit(const std::string& prTexto) {
    auto* w = new TEdit(FDono.get());
    w->SetText(prTexto);
    return w;
  }

  // A withholding manager of other documents (or of another screen) bound to the edits.
  TRetencaoPadraoDAOMGR* Manager(TComponent* prTela) {
    auto* m = TDAOFactory::CriaDAO<TRetencaoPadraoDAOMGR>(prTela, "dmYKEmpresaCadastro", "TBOKA_EMP_TMOVDEMRET",
                                                          "OKA_EMP_TMOVDEMRET", 0, tpTable, "");
    m->SetCODEMPMGR(FEmpresa);
    m->SetVALORCONTABILMGR(FValor);
    m->SetTIPOCODMGR(FTipo);
    m->SetEditDataEmissao(FEmissao);
    m->SetVLRPISMGR(FPIS);
    m->SetVLRCOFINSMGR(FCOFINS);
    m->SetVLRCSOCIALMGR(FCSLL);
    m->SetVLRIRMGR(FIR);
    m->SetINSSRETMGR(FINSS);
    m->SetISSRETMGR(FISS);
    m->SetVlrBaseIRPF_MGR(FBaseIRPF);
    return m;
  }

  static Currency V(const TEdit* prEdit) { return Currency::Parse(prEdit->Text()); }
};

}  // namespace

TEST_F(Retencoes, OtherScreensWithholdAtTheFixedRates) {
  auto* wTela = new TfrLancamentoEntrada(FDono.get());
  auto* m = Manager(wTela);
  m->SetPerISS(2);
  FValor->SetText("100,00");
  m->Calcular();
  EXPECT_EQ(V(FPIS), Currency::Parse("0,65"));
  EXPECT_EQ(V(FCOFINS), Currency(3));
  EXPECT_EQ(V(FCSLL), Currency(1));
  EXPECT_EQ(V(FIR), Currency::Parse("1,5"));
  EXPECT_EQ(V(FINSS), Currency(11));
  EXPECT_EQ(V(FISS), Currency(2));
  EXPECT_EQ(FBaseIRPF->Text(), "x");  // not an other-document screen
  // PIS below a hundredth of a cent is not withheld; 0,02 already withholds 0,00013.
  FValor->SetText("0,01");
  m->Calcular();
  EXPECT_EQ(V(FPIS), Currency());
  FValor->SetText("0,02");
  m->Calcular();
  EXPECT_DOUBLE_EQ(std::stod(std::string("0.") + FPIS->Text().substr(2)), 0.00013);
}

TEST_F(Retencoes, OtherDocumentIncomeTaxFollowsTheBandOfTheValueAndIsWithheldFromTen) {
  auto* wTela = new TfrLancamentoDemaisDocumentos(FDono.get());
  auto* m = Manager(wTela);
  struct {
    const char* Empresa;
    const char* Tipo;
    const char* Valor;
    const char* IR;
  } wCasos[] = {
      {"1", "1", "3000,00", "68,56"},  // 15 % - 381,44
      {"1", "1", "2400,00", "10,56"},  // 7,5 % - 169,44
      {"1", "1", "2350,00", "0"},      // 6,81: under 10, not withheld
      {"2", "1", "2100,00", "10"},     // exactly 10,00 is withheld
      {"2", "1", "2099,99", "0"},      // 9,999
      {"1", "1", "2259,20", "0"},      // a value on a band's limit stays in the band below (rate 0)
      {"1", "2", "1000,00", "15"},     // type without bands: 1,5 %
      {"1", "99", "1000,00", "15"},    // unknown type: 1,5 %
      {"7", "1", "3000,00", "45"},     // company without a payroll table: 1,5 %
  };
  for (const auto& c : wCasos) {
    FEmpresa->SetText(c.Empresa);
    FTipo->SetText(c.Tipo);
    FValor->SetText(c.Valor);
    m->Calcular();
    EXPECT_EQ(V(FIR), Currency::Parse(c.IR)) << c.Empresa << "/" << c.Tipo << "/" << c.Valor;
    // Without the individual's income tax the rates of PIS, COFINS and CSLL stay and there is no base.
    EXPECT_EQ(V(FCOFINS), Currency::Parse(c.Valor) * Currency::Parse("0,03"));
    EXPECT_EQ(V(FBaseIRPF), Currency());
  }
  // A month before the 2024 bands takes the table then in force (one band of 50 %).
  FEmissao->SetText("15/01/2024");
  FEmpresa->SetText("1");
  FValor->SetText("3000,00");
  m->Calcular();
  EXPECT_EQ(V(FIR), Currency(1500));
  // Without an issue date the year and month edits give the reference.
  FEmissao->SetText("");
  auto* wAno = Edit("2024");
  auto* wMes = Edit("3");
  m->SetDTANOMGR(wAno);
  m->SetDTMESMGR(wMes);
  m->Calcular();
  EXPECT_EQ(V(FIR), Currency::Parse("68,56"));
}

TEST_F(Retencoes, IndividualIncomeTaxUsesTheSimplifiedDiscountAndTheReductionBand) {
  auto* wTela = new TfrLancamentoDemaisDocumentos(FDono.get());
  auto* m = Manager(wTela);
  FTipo->SetText("3");
  m->SetLanIRRF(true);
  struct {
    const char* Valor;
    const char* Base;
    const char* IR;
  } wCasos[] = {
      // 5.000,00 - 564,80 = 4.435,20; x 22,5 % - 662,77 = 335,15; reduction 312,89 -> 22,26
      {"5000,00", "4435,2", "22,26"},
      // 5.435,20 x 27,5 % - 896,00 = 598,68; reduction 978,62 - 798,87 = 179,75 -> 418,93
      {"6000,00", "5435,2", "418,93"},
      // above the last reduction band: no reduction
      {"8000,00", "7435,2", "1148,68"},
      // the discount exceeds the value: no base, income tax stays at 1,5 %
      {"500,00", "0", "7,5"},
  };
  for (const auto& c : wCasos) {
    FValor->SetText(c.Valor);
    m->Calcular();
    EXPECT_EQ(V(FBaseIRPF), Currency::Parse(c.Base)) << c.Valor;
    EXPECT_EQ(V(FIR), Currency::Parse(c.IR)) << c.Valor;
    EXPECT_EQ(V(FPIS), Currency()) << c.Valor;
    EXPECT_EQ(V(FCOFINS), Currency()) << c.Valor;
    EXPECT_EQ(V(FCSLL), Currency()) << c.Valor;
  }
  // Both switches of the type without the individual's tax: 1,5 % and no base.
  m->SetLanIRRF(false);
  FValor->SetText("5000,00");
  m->Calcular();
  EXPECT_EQ(V(FIR), Currency(75));
  EXPECT_EQ(V(FBaseIRPF), Currency());
  EXPECT_EQ(V(FCOFINS), Currency(150));
}

TEST_F(Retencoes, ZeroedWithholdingLeavesEveryEditAsItWas) {
  auto* m = Manager(new TfrLancamentoDemaisDocumentos(FDono.get()));
  m->SetZeraRetencao(true);
  FValor->SetText("3000,00");
  FTipo->SetText("1");
  m->Calcular();
  for (TEdit* e : {FPIS, FCOFINS, FCSLL, FIR, FINSS, FISS, FBaseIRPF}) EXPECT_EQ(e->Text(), "x");
}

TEST_F(Retencoes, ABrazilianLegalEntityHasAFourteenDigitCnpjAndCountryThirty) {
  for (const char* s : {"insert into TTERCEIRO (BDCODTER, BDCGCTER, BDCODPAIS) values (1, '12.345.678/0001-90', 30)",
                        "insert into TTERCEIRO (BDCODTER, BDCGCTER, BDCODPAIS) values (2, '123.456.789-01', 30)",
                        "insert into TTERCEIRO (BDCODTER, BDCGCTER, BDCODPAIS) values (3, '12.345.678/0001-90', 45)",
                        "insert into TTERCEIRO (BDCODTER, BDCGCTER) values (4, '12345678000190')"})
    Con().ExecSQL(s);
  auto* m = Manager(FDono.get());
  struct {
    int CodTer;
    bool PJ;
  } wCasos[] = {{1, true}, {2, false}, {3, false}, {4, false}, {99, false}};
  for (const auto& c : wCasos) {
    m->SetCODTER(c.CodTer);
    EXPECT_EQ(m->FGetTipoTer(), c.PJ) << c.CodTer;
  }
}

TEST_F(Retencoes, ShowOpensTheScreenLoadsTheRowAndCalculatesOnlyANewOne) {
  std::vector<std::string> wTelas;
  TPackagesUtil::RegistraTela("TfrRetencaoTeste", [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });
  auto* wCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVDEMAISDOC_F100",
                                   "OKA_EMP_TMOVDEMAISDOC_F100", 0, tpTable, "");
  auto* m = Manager(new TfrLancamentoEntrada(FDono.get()));
  wCab->AddAggregateDAO(m);
  m->SetNomeForm("TfrRetencaoTeste");
  FValor->SetText("100,00");
  FEmpresa->SetText("1");
  auto* wChave = Edit("10");
  m->SetCHAVEMGR(wChave);

  // A browsing entry opens nothing.
  wCab->Open();
  m->Show(wCab);
  EXPECT_TRUE(wTelas.empty());

  // A new entry: the screen opens and the empty row is calculated.
  wCab->Append();
  wCab->FN("BDCODEMP").SetAsInteger(1);
  wCab->FN("BDCHAVE").SetAsInteger(10);
  m->Show(wCab);
  ASSERT_EQ(wTelas.size(), 1u);
  EXPECT_EQ(V(FCOFINS), Currency(3));
  // The user changes the IR; Confirmar writes the screen into the row.
  FIR->SetText("2,00");
  m->Confirmar();
  m->Post();
  wCab->Post();
  EXPECT_EQ(Con().ValorSQL("select cast(BDVLRIR * 100 as integer) from OKA_EMP_TMOVDEMRET where BDCHAVE = 10").AsInteger(),
            200);
  EXPECT_TRUE(m->AlterouRetencao());
  m->SetVLRPISRateio(Currency::Parse("0,65"));
  m->SetVLRCOFINSRateio(Currency(3));
  m->SetVLRCSOCIALRateio(Currency(1));
  m->SetVLRIRRateio(Currency(2));
  EXPECT_FALSE(m->AlterouRetencao());
  // INSS is never compared, whatever was handed to the apportionment
  ASSERT_NE(V(FINSS), Currency());
  m->SetINSSRETRateio(Currency(5));
  EXPECT_FALSE(m->AlterouRetencao());
  m->SetISSRETRateio(Currency::Parse("0,01"));
  EXPECT_TRUE(m->AlterouRetencao());
  m->SetISSRETRateio(m->getISSRET());

  // An entry being edited with its row: the row is loaded, nothing is recalculated.
  wCab->Edit();
  FValor->SetText("999,00");
  FIR->SetText("x");
  m->Show(wCab);
  EXPECT_EQ(V(FIR), Currency(2));
  EXPECT_EQ(V(FCOFINS), Currency(3));
  wCab->Cancel();

  m->ShowGridImportacao(wCab, wCab);
  ASSERT_EQ(m->GetObjetosImportacao().size(), 2u);
  EXPECT_EQ(m->GetObjetosImportacao()[0].FComponente, m);
  TPackagesUtil::RegistraTela("TfrRetencaoTeste", nullptr);
}

TEST_F(Retencoes, CompanyParametersPreferItsOwnRowInForceThenLaterThenTheDefault) {
  auto* p = TOKA_INT_TRETENCAOMGR::CreateMgr(FDono.get(), false);
  auto w = p->getConfiguracao(1, 202403);
  EXPECT_EQ(w->CodEmp, 1);
  EXPECT_EQ(w->Codigo, 0);
  EXPECT_EQ(w->CodRecPIS, 0);
  for (const char* s : {
           "insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECPIS, BDCODRECIR, "
           "BDNATRENDIRRF, BDCODIND_NAT_RET) values (1, null, 202301, 5952, 1708, 15001, 0)",
           "insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECPIS, BDCODIND_NAT_RET) "
           "values (2, 1, 202401, 1111, 3)",
           "insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECPIS) values (3, 1, 202406, 2222)",
           "insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECPIS) values (4, 3, 202410, 3333)",
       })
    Con().ExecSQL(s);
  struct {
    int Empresa, Referencia, Codigo, CodRecPIS;
  } wCasos[] = {
      {1, 202403, 2, 1111},  // own row in force
      {1, 202407, 3, 2222},  // the latest own row in force
      {1, 202312, 2, 1111},  // nothing in force yet: the nearest later own row
      {2, 202403, 1, 5952},  // no own row: the default
      {3, 202403, 4, 3333},  // an own later row wins over the default in force
      {2, 202201, 1, 5952},  // the default that starts later
  };
  for (const auto& c : wCasos) {
    w = p->getConfiguracao(c.Empresa, c.Referencia);
    EXPECT_EQ(w->Codigo, c.Codigo) << c.Empresa << "/" << c.Referencia;
    EXPECT_EQ(w->CodRecPIS, c.CodRecPIS) << c.Empresa << "/" << c.Referencia;
  }
  w = p->getConfiguracao(1, 202403);
  EXPECT_EQ(w->CodIND_Nat_Ret, 3);
  EXPECT_EQ(w->Referencia, 202401);
  w = p->getConfiguracao(2, 202403);
  EXPECT_EQ(w->CodIND_Nat_Ret, 0);  // stored 0 stays 0
  EXPECT_EQ(w->CodRecIR, 1708);
  EXPECT_EQ(w->CodNatIRRF, 15001);
  EXPECT_EQ(w->CodRecISS, 0);
}
