// The postings of an incoming item written with its save on a copy of the template database: the
// accounting value with the discount and the withholdings on their accounts, each posting linked
// to the item, a second save replacing them, and PIS/COFINS of a company taxed on returns only.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaOnline.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/Valores.h"

using namespace escrita;

namespace LancamentoItemEntradaBancoTest_ {

using teste::Moeda;

// An incoming item manager whose payroll step a test runs alone.
class TItemEntradaFolha_Teste : public TLancamentoItemEntradaMGR {
  KVT_CLASS(TItemEntradaFolha_Teste, TLancamentoItemEntradaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntradaMGR)
  using TLancamentoItemEntradaMGR::PassoFolha;
};

class LancamentoItemEntradaBanco : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TSQLMGR> FRetencao{TSQLMGR::CreateMgr(nullptr)};
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  void Conf(int prChave, const std::string& prFormula, int prDeb, int prCred) {
    SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
        "values (" + std::to_string(prChave) + ", 1, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
        std::to_string(prCred) + ")");
  }
  void SetUp() override {
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
    SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202401, 3, 4)");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1102000, '01')");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) values (1202000, '02', 'TRUE')");
    Conf(1, "NATVLAN(1102000)", 10, 20);
    Conf(2, "ENTDESC", 30, 31);
    Conf(3, "ENTRETPIS", 40, 41);
    Conf(4, "NATVPIS(1102000)", 50, 51);
    Conf(5, "NATVLAN(1202000)", 12, 22);
    Conf(6, "NATVPIS(1202000)", 52, 53);
    H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, false);
    H->Append();
    H->SetCODEMP(7);
    H->SetCHAVE(15);
    H->FN("BDDESCONTONOTA").SetAsCurrency(Moeda("10"));
    H->FN("BDCONDPGTO").SetAsInteger(0);
    H->Post();
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
    I->Inicializa();
    I->SetDataLan(EncodeDate(2024, 3, 5));
    I->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
    Retencao("0");
  }
  void Retencao(const char* prPIS) {
    FRetencao->CommandText(std::string("select cast(") + prPIS + " as numeric(18,4)) as BDVLRPIS from rdb$database");
    I->SetRetencaoPadraoMGR(FRetencao.get());
  }
  void NovoItem(int prOrdem, const char* prNat, const char* prValor, const char* prPIS = "0") {
    I->Append();
    I->SetCODEMP(7);
    I->SetCHAVE(15);
    I->SetORDEM(prOrdem);
    I->FN("BDCODNAT").SetAsString(prNat);
    I->SetVLRCONTAB(Moeda(prValor));
    I->SetVLRPIS(Moeda(prPIS));
    I->Post();
  }
  // "debit credit value" of each posting of company 7, in the order written.
  std::vector<std::string> Lancamentos() {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL("select coalesce(BDDEBITO, 0), coalesce(BDCREDITO, 0), BDVALOR from "
                                           "QNAB_EMPRESAS_TLAN where BDCODEMP = 7 order by BDCHAVE"))
      w.push_back(std::to_string(l[0].AsInt64Def()) + " " + std::to_string(l[1].AsInt64Def()) + " " +
                  Currency::Parse(l[2].AsStringDef()).ToFixed(2, '.'));
    return w;
  }
};

}  // namespace LancamentoItemEntradaBancoTest_

using namespace LancamentoItemEntradaBancoTest_;

TEST_F(LancamentoItemEntradaBanco, SaveWritesValueDiscountAndWithholdingPostingsWithTheirLinksAndASecondSaveReplacesThem) {
  using V = std::vector<std::string>;
  Retencao("0.65");
  NovoItem(1, "1102000", "100");
  // D 110.00 and C 99.35 of the value, C 10.00 of the discount, C 0.65 of the PIS withheld.
  EXPECT_EQ(Lancamentos(), (V{"10 0 110.00", "0 20 99.35", "0 31 10.00", "0 41 0.65"}));
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT T join QNAB_EMPRESAS_TLAN L on (L.BDCODEMP = "
                  "T.BDCODEMP and L.BDCHAVE = T.BDCHAVE) where T.BDCODEMP = 7 and T.BDCHAVEENT = 15 and T.BDORDEM = 1"),
            4);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVEENT = 15 and "
                  "BDFORMULA = 'ENTRETPIS'"),
            1);
  // Saved again with another value: the entry's postings are replaced, not added to.
  I->Edit();
  I->SetVLRCONTAB(Moeda("200"));
  I->Post();
  EXPECT_EQ(Lancamentos(), (V{"10 0 210.00", "0 20 199.35", "0 31 10.00", "0 41 0.65"}));
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVEENT = 15"), 4);
}

TEST_F(LancamentoItemEntradaBanco, WithoutDiscountOrWithholdingsOnePostingOfTheValueAndThePisOfTheNote) {
  using V = std::vector<std::string>;
  H->Edit();
  H->FN("BDDESCONTONOTA").SetAsCurrency(Currency());
  H->Post();
  NovoItem(1, "1102000", "100", "1.65");
  EXPECT_EQ(Lancamentos(), (V{"10 20 100.00", "50 51 1.65"}));
}

TEST_F(LancamentoItemEntradaBanco, PisOfACompanyTaxedForm1Enrolment3GoesOnlyWithReturnNatures) {
  using V = std::vector<std::string>;
  H->Edit();
  H->FN("BDDESCONTONOTA").SetAsCurrency(Currency());
  H->Post();
  std::unique_ptr<TSQLMGR> wEmpresa(TSQLMGR::CreateMgr(nullptr));
  wEmpresa->CommandText("select 7 as BDCODEMP, 1 as BDFORMATRIBUTACAO, 3 as BDCODENQFED from RDB$DATABASE");
  I->SetDaoEmpresa(wEmpresa.get());
  NovoItem(1, "1102000", "100", "1.65");
  NovoItem(2, "1202000", "50", "0.80");
  // The purchase posts its value only; the return posts its PIS as well.
  EXPECT_EQ(Lancamentos(), (V{"10 20 100.00", "12 22 50.00", "52 53 0.80"}));
  I->SetDaoEmpresa(nullptr);
}

TEST_F(LancamentoItemEntradaBanco, RateDifferentialOfAStoredItemIsPostedFromItsStoredRows) {
  using V = std::vector<std::string>;
  H->Edit();
  H->FN("BDDESCONTONOTA").SetAsCurrency(Currency());
  H->Post();
  Conf(7, "NATVDIF(1102000)", 60, 61);
  SQL("update TUF set BDDIFALIQPOR = 1 where BDSIGLAUF = 'SP'");
  std::unique_ptr<TSQLMGR> wEmpresa(TSQLMGR::CreateMgr(nullptr));
  wEmpresa->CommandText("select 7 as BDCODEMP, 'SP' as BDSIGLAUF, 26 as BDCODUF from RDB$DATABASE");
  I->SetDaoEmpresa(wEmpresa.get());
  SQL("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, 15, 1, 1102000, "
      "100)");
  SQL("insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDVLRDIFENTALIQ) values (7, 15, 1, "
      "1, 6.5)");
  I->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
  // The screen holds the entry's differential rows open.
  TDAOFactory* wDifAliq = I->GetAggregate("TOKA_EMP_TMOVENTDIFALIQMGR");
  ASSERT_NE(wDifAliq, nullptr);
  wDifAliq->CommandText("select * from OKA_EMP_TMOVENTDIFALIQ where BDCODEMP = 7 and BDCHAVE = 15");
  EXPECT_EQ(I->GetValorDiferencialAliquota(nullptr, 1, true), Moeda("6.5"));
  EXPECT_TRUE(I->GetPodeContabilizarDiferencialAliquota(nullptr));
  // Saving the second item reposts the first with its stored differential.
  NovoItem(2, "1102000", "40");
  EXPECT_EQ(Lancamentos(), (V{"10 20 100.00", "60 61 6.50", "10 20 40.00"}));
  I->SetDaoEmpresa(nullptr);
}

TEST_F(LancamentoItemEntradaBanco, PayrollStepSendsTheInssNoteOfACompanyAndRemovesThatOfAnIndividual) {
  H->Edit();
  H->FN("BDVALORNOTA").SetAsCurrency(Moeda("1000"));
  H->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
  H->FN("BDNUMDOCINI").SetAsString("123");
  H->Post();
  auto* F = CriaMgrTabela<TItemEntradaFolha_Teste>(
      H, LigacaoTabela("OKA_EMP_TMOVENTITENS", true, false, false, "", "tbMovimentoEntradaItens"));
  F->SetDataLan(EncodeDate(2024, 3, 5));
  F->SetTOL_OKA_EMP_TPADRAOINSSCONTMGR(
      TTOL_OKA_EMP_TPADRAOINSSMGR::CreateMgr(FDono.get(), "TOL_OKA_EMP_TENTINSSCONT", true));
  std::unique_ptr<TSQLMGR> wDeducao(TSQLMGR::CreateMgr(nullptr));
  wDeducao->CommandText("select cast(100 as numeric(18,4)) as BDRETINSS from rdb$database");
  TContabilizacaoMGR* C = F->Criar_Contabilizacao(100);
  auto wFila = [&] {
    std::string w;
    for (const auto& s : C->GetInsert_Adicional()) w += s + "\n";
    C->LimpaInsert_Adicional();
    return w;
  };
  // Without the entry's deductions nothing is done.
  F->PassoFolha(nullptr);
  EXPECT_EQ(wFila(), "");
  F->SetDeducaoINSSMGR(wDeducao.get());
  // INSS withheld from a company: the contribution note with its link.
  F->PassoFolha(nullptr);
  const std::string wNota = wFila();
  EXPECT_NE(wNota.find("HDWF_EMP_TNFCONT"), std::string::npos) << wNota;
  // From an individual the entry's note is removed (with its link) instead of written.
  F->SetCPFParticipante(true);
  F->PassoFolha(nullptr);
  const std::string wRemocao = wFila();
  EXPECT_NE(wRemocao.find("TOL_OKA_EMP_TENTINSSCONT"), std::string::npos) << wRemocao;
  EXPECT_EQ(wRemocao.find("update or insert"), std::string::npos) << wRemocao;
  // Neither while validating, nor when the header does not let the payroll note change.
  F->SetValidarLancamento(true);
  F->PassoFolha(nullptr);
  EXPECT_EQ(wFila(), "");
  F->SetValidarLancamento(false);
  H->SetPodeAlterarHDWF_EMP_TNFCONT(false);
  F->PassoFolha(nullptr);
  EXPECT_EQ(wFila(), "");
  F->SetDeducaoINSSMGR(nullptr);
}

TEST_F(LancamentoItemEntradaBanco, DestinationStateValuesComeFromTheC100ElseTheD100) {
  auto* C = TOKA_EMP_TC100ENTMGR::CreateMgr(FDono.get(), true, true);
  auto* D = TOKA_EMP_TD100ENTMGR::CreateMgr(FDono.get(), true, true);
  H->AddAggregateDAO(C);
  H->AddAggregateDAO(D);
  auto wLinha = [](TDAOFactory* M, const char* prFCP, const char* prDest, const char* prRem) {
    if (M->IsEmpty())
      M->Append();
    else
      M->Edit();
    M->FN("BDCODEMP").SetAsInteger(7);
    M->FN("BDCHAVE").SetAsInteger(15);
    M->FN("BDVLR_FCP_UF_DEST").SetAsCurrency(Moeda(prFCP));
    M->FN("BDVLRICMS_UF_DEST").SetAsCurrency(Moeda(prDest));
    M->FN("BDVLRICMS_UF_REM").SetAsCurrency(Moeda(prRem));
    M->Post();
  };
  auto wValores = [&](bool prJaLancado) {
    const TDadosLancamentoItemEntrada d = I->DadosLancamento(I, true, prJaLancado);
    return d.FCPDest.ToFixed(2, '.') + " " + d.DifalDest.ToFixed(2, '.') + " " + d.DifalRem.ToFixed(2, '.');
  };
  NovoItem(1, "1102000", "100");
  wLinha(D, "1.5", "2.25", "3");
  wLinha(C, "0", "0", "0");
  // All three zero in the C100: the D100's.
  EXPECT_EQ(wValores(false), "1.50 2.25 3.00");
  wLinha(C, "0", "7", "0");
  EXPECT_EQ(wValores(false), "0.00 7.00 0.00");
  // Posted with an earlier item of the entry: none.
  EXPECT_EQ(wValores(true), "0.00 0.00 0.00");
}

// An entry paid in installments (condition 1 with installment rows) leaves the withholdings the
// company accounts on a cash basis to its payments: income tax by the regime of taken documents,
// PIS/COFINS/CSLL by theirs; on save and in a re-accounting alike.
TEST_F(LancamentoItemEntradaBanco, WithholdingsAccountedOnACashBasisGoWithTheInstallments) {
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTRETPCC, BDTIPOINTRETIR, BDTIPOINTRETIRTOM) "
      "values (1, 0, 0, 0)");
  FRetencao->CommandText("select cast(0.65 as numeric(18,4)) as BDVLRPIS, cast(1.5 as numeric(18,4)) as BDVLRIR "
                         "from rdb$database");
  NovoItem(1, "1102000", "100");
  auto* P = TMovParEntMGR::CreateMgr(FDono.get(), true, true);
  H->AddAggregateDAO(P);
  struct {
    int RegimePCC, RegimeIRTom, RegimeIR, CondPgto;
    bool ComParcelas;
    const char* PIS;
    const char* IR;
  } cCasos[] = {
      {0, 0, 0, 1, true, "0.65", "1.50"},   // accrual regimes: with the item
      {1, 0, 0, 1, true, "0.00", "1.50"},   // PIS/COFINS/CSLL on a cash basis
      {0, 1, 0, 1, true, "0.65", "0.00"},   // income tax of taken documents on a cash basis
      {0, 0, 1, 1, true, "0.65", "1.50"},   // the regime of issued documents does not apply
      {1, 1, 0, 0, true, "0.65", "1.50"},   // paid at once
      {1, 1, 0, 1, false, "0.65", "1.50"},  // condition 1 without installments
  };
  for (const auto& k : cCasos) {
    SCOPED_TRACE(std::to_string(k.RegimePCC) + " " + std::to_string(k.RegimeIRTom) + " " + std::to_string(k.RegimeIR) +
                 " " + std::to_string(k.CondPgto) + " " + std::to_string(k.ComParcelas));
    SQL("update TPLANO_CONF_ONLINE set BDTIPOINTRETPCC = " + std::to_string(k.RegimePCC) +
        ", BDTIPOINTRETIRTOM = " + std::to_string(k.RegimeIRTom) + ", BDTIPOINTRETIR = " + std::to_string(k.RegimeIR));
    I->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
    H->Edit();
    H->FN("BDCONDPGTO").SetAsInteger(k.CondPgto);
    H->Post();
    while (!P->IsEmpty()) P->Delete();
    if (k.ComParcelas) {
      P->Append();
      P->FN("BDCODEMP").SetAsInteger(7);
      P->FN("BDCHAVE").SetAsInteger(15);
      P->FN("BDORDEMPAR").SetAsInteger(1);
      P->FN("BDPARCELAPAR").SetAsInteger(1);
      P->Post();
    }
    // Each entry is posted alone.
    I->SetVlrContabilSomado(Currency());
    I->ZeraRetencoesSomadas();
    const TDadosLancamentoItemEntrada d = I->DadosLancamento(I, true, false);
    EXPECT_EQ(d.Retencoes.FRETPIS.ToFixed(2, '.'), k.PIS);
    EXPECT_EQ(d.Retencoes.FRETIR.ToFixed(2, '.'), k.IR);
  }
}

// The accounts of the entry's natures preloaded (as the validation of the screen does) give the
// same postings as the accounts read one by one, and answer without a read: a configuration
// changed after the preload is not seen by the manager that preloaded.
TEST_F(LancamentoItemEntradaBanco, PreloadedAccountsOfTheNaturesGiveTheSamePostings) {
  Retencao("0.65");
  NovoItem(1, "1102000", "100");
  const std::vector<std::string> wLidas = Lancamentos();
  ASSERT_EQ(wLidas.size(), 4u);
  // Without the nature edit the incoming manager preloads nothing.
  I->pCarregaContasOnLine({"01"});
  EXPECT_FALSE(I->ContasCarregadas("NATVLAN(1102000)"));
  TEdit wNat(nullptr);
  wNat.SetText("1102000");
  I->SetEditCFOP(&wNat);
  I->pCarregaContasOnLine({"01"});
  EXPECT_TRUE(I->ContasCarregadas("NATVLAN(1102000)"));
  EXPECT_TRUE(I->ContasCarregadas("ENTRETPIS"));
  EXPECT_FALSE(I->ContasCarregadas("NATVLAN(1202000)"));  // a nature of another classification
  // Saved again: the same postings.
  I->Edit();
  I->SetVLRCONTAB(Moeda("100"));
  I->Post();
  EXPECT_EQ(Lancamentos(), wLidas);
  // No classification: the nature edit's.
  I->pCarregaContasOnLine({});
  EXPECT_TRUE(I->ContasCarregadas("NATVPIS(1102000)"));
  SQL("update TCONF_CONTAS_ONLINE set BDCONTADEBPROV = 90 where BDFORMULA = 'NATVLAN(1102000)'");
  I->Edit();
  I->Post();
  EXPECT_EQ(Lancamentos(), wLidas);
  I->SetEditCFOP(nullptr);
}
