// The DOT data of Espírito Santo over a formula plan saved through its managers and exits saved
// through theirs: no company of the state leaving the process and formula data empty, fields 1 and
// 11 taken from the first and the last month, a formula of sales summed over the months and a plain
// one keeping the last month's value, the quadro-4 detail by municipality (energy types 1 and 0 of one
// city in one row, VLS less the IPI), and the codes a formula names (digit codes only).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "export/formulas/uOKA_BASE_TCONFDECLANRJFORMDBMGR.h"
#include "export/formulas/uSQLRelDOTMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace SQLRelDOTTest_ {

class SQLRelDOT : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int FChave = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Formula(int prQuadro, int prCampo, const std::string& prFormula) {
    std::unique_ptr<TOKA_BASE_TCONFDOTFORMMGR> m(TOKA_BASE_TCONFDOTFORMMGR::CreateMgr(nullptr, true));
    m->getConsultaConfDOTForm(TTextoSQL("1 = 0"));
    m->Append();
    m->SetCODCONF(1);
    m->SetCODQ(prQuadro);
    m->SetNUMCAMPO(prCampo);
    m->SetDESCFORM("Campo " + std::to_string(prCampo));
    m->SetFORMULA(prFormula);
    m->Post();
  }
  int Saida(int prEmp, int prRef, const char* prValor, const char* prIPI = "0", int prEnergia = 0, int prCondPgto = 0) {
    const int wChave = ++FChave;
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmp);
    H->FN("BDCHAVE").SetAsInteger(wChave);
    H->FN("BDCODTER").SetAsInteger(501);
    H->FN("BDNUMDOCINI").SetAsInteger(6000 + wChave);
    H->FN("BDNUMDOCFIM").SetAsInteger(6000 + wChave);
    H->FN("BDMODELO").SetAsInteger(55);
    H->FN("BDCODCID").SetAsInteger(9201);
    H->FN("BDTIPOENERGIA").SetAsInteger(prEnergia);
    H->FN("BDCONDPGTO").SetAsInteger(prCondPgto);
    H->FN("BDREFLAN").SetAsInteger(prRef);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(prRef / 100, prRef % 100, 7));
    H->Post();
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVSAIITENS where 1 = 0");
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(prEmp);
    I->FN("BDCHAVE").SetAsInteger(wChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(5102000);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(prValor));
    I->FN("BDVLRIPI").SetAsCurrency(Currency::Parse(prIPI));
    I->Post();
    return wChave;
  }
  // The installment of an exit on credit and its payments (day, amount paid, IRRF withheld), as the
  // installments' screen saves them.
  void Parcela(int prEmp, int prChave, const char* prValor,
               const std::vector<std::tuple<TDateTime, const char*, const char*>>& prPagamentos) {
    auto* p = TMovParSaiMGR::CreateMgr(FDono.get(), true);
    p->CommandText("select * from OKA_EMP_TMOVSAIPAR where 1 = 0");
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(prEmp);
    p->FN("BDCHAVE").SetAsInteger(prChave);
    p->FN("BDORDEMPAR").SetAsInteger(1);
    p->FN("BDVALORPAR").SetAsCurrency(Currency::Parse(prValor));
    p->FN("BDDATAVENCTOPAR").SetAsDateTime(std::get<0>(prPagamentos.front()));
    p->Post();
    auto* g = TMovParPgtoSaiMGR::CreateMgr(FDono.get(), true);
    g->CommandText("select * from OKA_EMP_TMOVSAIPARPGTO where 1 = 0");
    int wCod = 0;
    for (const auto& [d, v, r] : prPagamentos) {
      g->Append();
      g->FN("BDCODEMP").SetAsInteger(prEmp);
      g->FN("BDCHAVE").SetAsInteger(prChave);
      g->FN("BDORDEMPAR").SetAsInteger(1);
      g->FN("BDCODPGTOPAR").SetAsInteger(++wCod);
      g->FN("BDDATAPGTOPAR").SetAsDateTime(d);
      g->FN("BDVALORPGTOPAR").SetAsCurrency(Currency::Parse(v));
      g->FN("BDVALORRETIRRF").SetAsCurrency(Currency::Parse(r));
      g->FN("BDCODTIPOBAIXA").SetAsInteger(1);
      g->FN("BDCODNAT").SetAsInteger(5102000);
      g->Post();
    }
  }
  void SetUp() override {
    SQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE, BDCODGIARS) values (9201, 'Vitória', 8, 3205309, 57)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF) values (61, 'Capixaba', "
        "'11.222.333/0001-81', '081.234.56-7', 9201, 8)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODUF) values (62, 'Paulista', "
        "'11.444.777/0001-61', '110.042.490.114', 26)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (501, 'Cliente', '22.333.444/0001-81')");
    SQL("insert into OKA_BASE_TCONFDOTQ (BDCODQDOT, BDDESCQDOT) values (1, 'Quadro A')");
    SQL("insert into OKA_BASE_TCONFDOTQ (BDCODQDOT, BDDESCQDOT) values (4, 'Quadro D')");
    SQL("insert into OKA_BASE_TCONFDOT (BDCODCONFDOT, BDDESCDOT) values (1, 'DOT')");
    Formula(1, 1, "VCS(5102)");
    Formula(1, 11, "VCS(5102)");
    Formula(1, 5, "VCS(5102)");
    Formula(1, 6, "100");
    Formula(4, 14, "VCS(5102)");
    Formula(4, 20, "VLS(5102)");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  TSQLRelDOTMGR* Gera(const std::vector<int>& prEmpresas, const char* prIni, const char* prFim, bool prServico) {
    TComponent* wTela = new TComponent(FDono.get());
    auto* e = new TEdit_Codigo_Search_KVT(wTela);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    auto* i = new TEdit_Date_Padrao_KVT(wTela);
    i->SetText(prIni);
    auto* f = new TEdit_Date_Padrao_KVT(wTela);
    f->SetText(prFim);
    auto* plano = new TEdit_Codigo_Search_KVT(wTela);
    plano->SetValor(1);
    auto* ap = new TComboBox(wTela);
    ap->AddItem("Normal", nullptr);
    ap->SetItemIndex(0);
    auto* sv = new TCheckBox(wTela);
    sv->SetChecked(prServico);
    auto* x = TSQLRelDOTMGR::CreateMgr(wTela);
    x->SetCodEmp(e);
    x->SetDataIni(i);
    x->SetDataFim(f);
    x->SetCodConf(plano);
    x->SetApresentacao(ap);
    x->SetServico(sv);
    x->Execute();
    return x;
  }
  static Currency Valor(TClientDataSet* d, int prCampo) {
    for (d->First(); !d->Eof(); d->Next())
      if (d->AsInteger("BDNUMCAMPO") == prCampo) return d->AsCurrency("BDVALOR");
    return Currency::Parse("-1");
  }
};

TEST_F(SQLRelDOT, SemEmpresaDoEspiritoSantoDadosVazios) {
  Saida(62, 202401, "100.00");
  auto* x = Gera({62}, "01/01/2024", "31/01/2024", false);
  EXPECT_EQ(x->GetDadosProcesso()->RecordCount(), 0);
  EXPECT_EQ(x->GetDadosFormula()->RecordCount(), 0);
}

TEST_F(SQLRelDOT, TresMesesPrimeiroUltimoSomaEUltimoValor) {
  Saida(61, 202401, "100.00");
  Saida(61, 202402, "200.00");
  Saida(61, 202403, "300.00");
  auto* x = Gera({61, 62}, "01/01/2024", "31/03/2024", false);
  ASSERT_EQ(x->GetDadosProcesso()->RecordCount(), 1);
  x->GetDadosProcesso()->First();
  EXPECT_EQ(x->GetDadosProcesso()->AsInteger("bdCodGiaCid"), 57);
  EXPECT_EQ(x->GetDadosProcesso()->AsString("bdDataIni"), "01/01/2024");
  TClientDataSet* d = x->GetDadosFormula();
  EXPECT_EQ(Valor(d, 1), Currency::Parse("100.00"));
  EXPECT_EQ(Valor(d, 11), Currency::Parse("300.00"));
  EXPECT_EQ(Valor(d, 5), Currency::Parse("600.00"));
  EXPECT_EQ(Valor(d, 6), Currency::Parse("100.00"));
  // Field 14 is of services: zero when the company is not one.
  EXPECT_EQ(Valor(d, 14), Currency(0));
}

TEST_F(SQLRelDOT, DetalhamentoPorMunicipioEnergiaEIPI) {
  Saida(61, 202401, "1000.00", "100.00", 1);
  Saida(61, 202401, "500.00", "50.00", 0);
  auto* x = Gera({61}, "01/01/2024", "31/01/2024", true);
  TClientDataSet* d = x->GetDadosDetalhamento();
  ASSERT_EQ(d->RecordCount(), 2);
  ASSERT_TRUE(d->Locate("BDNUMCAMPO", {Variant(14)}));
  EXPECT_EQ(d->AsCurrency("bdVALORNOTA2"), Currency::Parse("1000.00"));
  EXPECT_EQ(d->AsCurrency("bdVALORNOTA"), Currency::Parse("500.00"));
  EXPECT_EQ(d->AsInteger("bdCODIBGE"), 3205309);
  EXPECT_EQ(d->AsInteger("bdCODGIACID"), 57);
  ASSERT_TRUE(d->Locate("BDNUMCAMPO", {Variant(20)}));
  EXPECT_EQ(d->AsCurrency("bdVALORNOTA"), Currency::Parse("1350.00"));
  EXPECT_EQ(d->AsString("BDDESCCAMPO"), "Campo 20");
}

// A company on the cash basis: its sale on credit counts by what it received in each month (paid
// plus IRRF withheld), in the field's value and in the municipality detail; its cash sale by its
// items, once; an accrual company's sale on credit at its issue.
TEST_F(SQLRelDOT, RegimeDeCaixaPelosPagamentosDoPeriodo) {
  SQL("insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDTIPOAPURACAO) values (61, 202401, 1)");
  const int wPrazo = Saida(61, 202401, "1100.00", "100.00", 0, 1);
  Parcela(61, wPrazo, "1100.00", {{EncodeDate(2024, 1, 20), "600.00", "10.00"}, {EncodeDate(2024, 2, 15), "490.00", "0"}});
  Saida(61, 202401, "500.00");
  auto* x = Gera({61}, "01/01/2024", "31/01/2024", false);
  EXPECT_EQ(Valor(x->GetDadosFormula(), 5), Currency::Parse("1110.00"));
  TClientDataSet* d = x->GetDadosDetalhamento();
  ASSERT_TRUE(d->Locate("BDNUMCAMPO", {Variant(20)}));
  EXPECT_EQ(d->AsCurrency("bdVALORNOTA"), Currency::Parse("1110.00"));
  x = Gera({61}, "01/01/2024", "29/02/2024", false);
  EXPECT_EQ(Valor(x->GetDadosFormula(), 5), Currency::Parse("1600.00"));
  d = x->GetDadosDetalhamento();
  ASSERT_TRUE(d->Locate("BDNUMCAMPO", {Variant(20)}));
  EXPECT_EQ(d->AsCurrency("bdVALORNOTA"), Currency::Parse("1600.00"));
  // The same company on the accrual basis from February: January's exits are still of the cash
  // rule (the parameters of their reference); a February sale on credit counts at its issue.
  SQL("insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDTIPOAPURACAO) values (61, 202402, 0)");
  Saida(61, 202402, "300.00", "0", 0, 1);
  x = Gera({61}, "01/02/2024", "29/02/2024", false);
  EXPECT_EQ(Valor(x->GetDadosFormula(), 5), Currency::Parse("790.00"));
}

TEST_F(SQLRelDOT, CodigosDasFormulasSoDigitos) {
  auto* x = Gera({62}, "01/01/2024", "31/01/2024", false);
  EXPECT_EQ(x->fExtraiVCSMODFormulas("VCS(5101,5102)+VCS(6101)", "VCS"), "'5101','5102','6101'");
  EXPECT_EQ(x->fExtraiVCSMODFormulas("VCSMOD(55)+VCS(5102)", "VCS"), "'5102'");
  EXPECT_EQ(x->fExtraiVCSMODFormulas("VCS(5102,1' or '1'='1)", "VCS"), "'5102'");
  ASSERT_EQ(x->GetAvisos().size(), 1u);
  EXPECT_NE(x->GetAvisos()[0].find("não é um código"), std::string::npos);
}

TEST_F(SQLRelDOT, PlanosEArvoreDeFormulasDoDot) {
  std::unique_ptr<TOKA_BASE_TCONFDOTMGR> p(TOKA_BASE_TCONFDOTMGR::CreateMgr(nullptr, false));
  p->getConsulta();
  ASSERT_EQ(p->RecordCount(), 1);
  EXPECT_EQ(p->GetDESCDOT(), "DOT");
  std::unique_ptr<TOKA_BASE_TCONFDOTFORMMGR> m(TOKA_BASE_TCONFDOTFORMMGR::CreateMgr(nullptr, false));
  m->getConsultaConfDOTForm(TTextoSQL());
  EXPECT_EQ(m->RecordCount(), 6);
  const std::string s = m->GetConsultaPadraoTreeViewGrouPlano(1, 0, "");
  EXPECT_NE(s.find("'DOT'"), std::string::npos) << s;
  std::vector<std::string> w;
  FBanco.Conexao().PercorreSQL(s, [&w](const std::vector<Variant>& r) {
    w.push_back(r[0].AsStringDef() + " " + r[1].AsStringDef() + " " + r[4].AsStringDef());
  });
  EXPECT_EQ(w, (std::vector<std::string>{"0 1 ", "1 1 1", "1 1 5", "1 1 6", "1 1 11", "0 4 ", "1 4 14", "1 4 20"}));
}

}  // namespace SQLRelDOTTest_
}  // namespace escrita
