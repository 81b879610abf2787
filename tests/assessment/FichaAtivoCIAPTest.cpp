// The ICMS credit on fixed assets: the asset card over each asset's appropriation window (months,
// factor and credit, the question about months already calculated, a changed acquisition date), the
// CIAP worksheet's monthly movements of the assets under appropriation (first installment,
// installments, end of appropriation, write-offs), its postings, and the other credits' checks;
// card and worksheet take the same number of installments from an asset's split.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assessment/assets/uOKA_EMP_TCIAPGERDBMGR.h"
#include "assessment/assets/uOKA_EMP_TFICHAATIVODBMGR.h"
#include "assessment/assets/uOKA_EMP_TMOVOUTCREDCIAPDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace FichaAtivoCIAPTest_ {

// Values the tests assign to the VALORCIAP formula function, by argument name. The static map
// outlives a test, so SetUp clears it; a name without an entry reads as 0, because operator[]
// creates it.
std::map<std::string, double>& ValoresCIAP() {
  static std::map<std::string, double> w;
  return w;
}

}  // namespace FichaAtivoCIAPTest_

using namespace FichaAtivoCIAPTest_;

// Bem enters assets, CalculaFicha runs the asset card over them and Planilha the monthly
// worksheet. The formula function and the current reference are global state, so SetUp and
// TearDown must stay a pair, or values would leak into later tests.
class FichaAtivoCIAP : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  TInconsistencias_KVT* FLista = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FLista = new TInconsistencias_KVT(FDono.get());
    ValoresCIAP().clear();
    // VALORCIAP('isentas') evaluates to ValoresCIAP()["isentas"], which lets a test choose the
    // exits without entering documents. The same value comes back for every company and month,
    // since the context argument is ignored.
    TRegistroFuncoesFormula::Registra("VALORCIAP", [](const std::vector<Variant>& a, const TContextoFormula&) {
      return Variant(ValoresCIAP()[a.at(0).AsString()]);
    });
    TAmbiente::SetReferenciaAtual(202403);
    for (const char* e : {"40", "41"}) {
      SQL(std::string("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCONFCIAP) values (") + e + ", 'Fábrica " + e +
          "', 1)");
      SQL(std::string("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (") + e +
          ", 201901, 3, 4)");
      SQL(std::string("insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFATIVO) values (") + e +
          ", 201901, 5)");
      SQL(std::string("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (") + e +
          ", 201901, 2)");
    }
    // Doubled apostrophes are the SQL escape: the stored formula is VALORCIAP('isentas'). Item 2
    // gives the exempt exits and item 3 the taxed ones.
    SQL("insert into OKA_BASE_TCONFATIVAFORM (BDCODCONFATIVO, BDNUMCAMPO, BDNUMITEM, BDFORMULA) values (5, 1, 2, "
        "'VALORCIAP(''isentas'')')");
    SQL("insert into OKA_BASE_TCONFATIVAFORM (BDCODCONFATIVO, BDNUMCAMPO, BDNUMITEM, BDFORMULA) values (5, 2, 3, "
        "'VALORCIAP(''tributadas'')')");
    // Item 4 calls a function that does not exist. A card run that evaluated it would throw, so
    // the runs that succeed show that it is left alone.
    SQL("insert into OKA_BASE_TCONFATIVAFORM (BDCODCONFATIVO, BDNUMCAMPO, BDNUMITEM, BDFORMULA) values (5, 3, 4, "
        "'FUNCAOQUENAOEXISTE()')");
    SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE) values (2)");
    SQL("insert into OKA_BASE_TCONFCIAP (BDCODCONFCIAP, BDDESCCIAP) values (1, 'CIAP')");
    SQL("insert into OKA_BASE_TCONFCIAPQ (BDCODQCIAP, BDDESCQCIAP, BDCLASSIFICACAO, BDTIPO) values (1, 'Crédito', "
        "'01', 1)");
  }
  // Both checks look at what the test left in the database. They are EXPECT, not ASSERT, so a
  // failure still lets the function and the reference be reset.
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    TRegistroFuncoesFormula::Remove("VALORCIAP");
    TAmbiente::SetReferenciaAtual(0);
  }

  // An asset of the host's registry with its ICMS data.
  void Bem(int prEmpresa, int prBem, const std::string& prAquisicao, const std::string& prICMS, int prDividir,
           const std::string& prOutros = "0", int prTipo = 0, const std::string& prValorAquisicao = "10000") {
    // An asset takes one row in each of two tables, the registry's data and its ICMS data.
    // prDividir is the split that sets the number of installments: 0 gives 48, 1 gives 12, 3 gives
    // 24 and 2 gives 1.
    SQL("insert into EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM, BDDATORIAQUIBEM, BDVALAQUIBEM, BDTIPOBEM) values (" +
        std::to_string(prEmpresa) + ", " + std::to_string(prBem) + ", 'Máquina', '" + prAquisicao + "', " +
        prValorAquisicao + ", " + std::to_string(prTipo) + ")");
    // prOutros fills BDVLRICMSST, BDVLRICMSFRETE and BDVLRICMSDIFALIQ alike, so "50" adds 150 to
    // the amount in prICMS.
    SQL("insert into OKA_EMP_TBEM (BDCODEMP, BDCODBEM, BDVALICMSBEM, BDVLRICMSST, BDVLRICMSFRETE, BDVLRICMSDIFALIQ, "
        "BDDIVIDIRBEM) values (" +
        std::to_string(prEmpresa) + ", " + std::to_string(prBem) + ", " + prICMS + ", " + prOutros + ", " + prOutros +
        ", " + prOutros + ", " + std::to_string(prDividir) + ")");
  }
  void CalculaFicha(std::vector<int> prEmpresas, int prBem = 0) {
    auto* wEmpresa = new TEdit_Codigo_Search_KVT(FDono.get());
    wEmpresa->SetMultiplaSelecao(true);
    wEmpresa->SetSelecionados(prEmpresas);
    auto* wBem = new TEdit_Codigo_Search_KVT(FDono.get());
    // With an asset number the edit turns to a single company, the first of prEmpresas, and the
    // others are ignored. Without one the whole selection runs with the asset edit blank.
    if (prBem > 0) {
      wEmpresa->SetMultiplaSelecao(false);
      wEmpresa->SetText(std::to_string(prEmpresas.at(0)));
      wBem->SetText(std::to_string(prBem));
    }
    auto* f = TOKA_EMP_TFICHAATIVOMGR::CreateMGR(FDono.get(), true);
    f->CalculaAtivo(FDono.get(), wEmpresa, wBem, new TEdit_Date_Padrao_KVT(FDono.get()),
                    new TEdit_Date_Padrao_KVT(FDono.get()));
  }
  std::string Cartoes(int prEmpresa, int prBem) {
    // Gives the count and the first and last month, as in "48 202003-202402". A gap inside the
    // window shows in the count, a shift in the ends.
    return Con()
               .ValorSQL("select count(*) || ' ' || min(BDREFERENCIA) || '-' || max(BDREFERENCIA) from "
                         "OKA_EMP_TFICHAATIVO where BDCODEMP = " +
                         std::to_string(prEmpresa) + " and BDCODBEM = " + std::to_string(prBem))
               .AsStringDef();
  }
  // The movements of a month as "kind/installment value".
  std::vector<std::string> Movimentos(int prReferencia, int prEmpresa = 40) {
    // Entries put the asset number in front, as in "1:2/1 25": asset 1, kind 2, installment 1,
    // value 25. They follow BDNUMCAMPO, so the expected lists also fix the order in which the
    // movements are numbered.
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(
             "select BDCODTIPOMOV, BDNUMPARCELA, BDVALOR, BDCODBEM from OKA_EMP_TCIAPMOVBEM where BDCODEMP = " +
             std::to_string(prEmpresa) + " and BDREFERENCIA = " + std::to_string(prReferencia) +
             " and BDCODPERIODO = 7 order by BDNUMCAMPO"))
      w.push_back(l[3].AsStringDef() + ":" + l[0].AsStringDef() + "/" + l[1].AsStringDef() + " " +
                  Currency(l[2].AsFloat()).ToString('.'));
    return w;
  }
  TOKA_EMP_TCIAPGERMGR* Planilha(int prRefIni, int prRefFim = 0, std::vector<int> prEmpresas = {40}) {
    auto* w = TOKA_EMP_TCIAPGERMGR::CreateMgr(FDono.get(), true);
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(prRefIni);
    w->SetRefFim(prRefFim);
    w->SetInconsistencia(FLista);
    return w;
  }
};

TEST_F(FichaAtivoCIAP, TheCardsCoverTheAppropriationWindowOfTheSplitAndReadOnlyTheExitFormulas) {
  // Installments count from the month of acquisition itself: 48 of them starting in 202003 end in
  // 202402.
  Bem(40, 1, "2020-03-15", "4800", 0);
  Bem(40, 2, "2020-03-15", "1200", 1);
  Bem(40, 3, "2020-03-15", "2400", 3);
  Bem(40, 4, "2020-03-15", "480", 2);
  // Without an acquisition date or an OKA_EMP_TBEM row the asset gets no cards, and the run
  // neither fails nor shows a dialog.
  SQL("insert into EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM) values (40, 5, 'Sem data')");
  CalculaFicha({40});
  EXPECT_EQ(Cartoes(40, 1), "48 202003-202402");
  EXPECT_EQ(Cartoes(40, 2), "12 202003-202102");
  EXPECT_EQ(Cartoes(40, 3), "24 202003-202202");
  EXPECT_EQ(Cartoes(40, 4), "1 202003-202003");
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TFICHAATIVO where BDCODBEM = 5"), 0);
  EXPECT_TRUE(FResp.Dialogos().empty());
}

TEST_F(FichaAtivoCIAP, TheCreditIsTheMonthlyFractionLessTheShareOfTheExemptExits) {
  Bem(40, 1, "2020-03-15", "4800", 0);
  // The monthly fraction is 4800 / 48 = 100. Exempt exits are 25000 of 100000, a quarter, which
  // leaves 75. The stored factor fits 100 / 100000 = 0.001, and 0.001 * 25000 = 25 is the part
  // taken off.
  ValoresCIAP() = {{"tributadas", 75000}, {"isentas", 25000}};
  CalculaFicha({40});
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TFICHAATIVO where BDFATOR = 0.001 and BDVALOR = 75"), 48);
  // Without exits the whole fraction is credited.
  SQL("delete from OKA_EMP_TFICHAATIVO");
  ValoresCIAP().clear();
  // Both exits are 0 now, so there is no total to divide by: the factor is stored as 0 and the 100
  // is credited in full. The cards had to be deleted first, because existing months bring up the
  // recalculation question.
  CalculaFicha({40});
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TFICHAATIVO where BDFATOR = 0 and BDVALOR = 100"), 48);
}

TEST_F(FichaAtivoCIAP, AChangedDateDeletesOnlyThatAssetsCardsOutsideItsWindowAndYesToAllAsksOnce) {
  Bem(40, 1, "2020-03-15", "1200", 1);
  Bem(40, 2, "2020-03-15", "1200", 1);
  Bem(41, 1, "2020-03-15", "1200", 1);
  CalculaFicha({40, 41});
  // The window moves from 202003-202102 to 202006-202105. Nine months are in both, three drop out
  // at the front and three are new at the end.
  SQL("update EMPRESAS_TBEM set BDDATORIAQUIBEM = '2020-06-01' where BDCODEMP = 40 and BDCODBEM = 1");
  FResp.AddResposta(mrYesToAll);
  CalculaFicha({40}, 1);
  // Months 202006-202102 existed: one question, every one recalculated; 202003-202005 deleted.
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem,
            "Existe o cálculo de ativo para esta empresa no periodo 06/2020!\n\n Deseja recalcular?");
  EXPECT_EQ(FResp.Dialogos()[0].FCaptions, (std::vector<std::string>{"Sim", "Sim p/ todos", "Não"}));
  EXPECT_EQ(Cartoes(40, 1), "12 202006-202105");
  // Asset 2 of company 40 and asset 1 of company 41 each share half of the key with the changed
  // asset, so the deletion must match company and asset together.
  EXPECT_EQ(Cartoes(40, 2), "12 202003-202102");
  EXPECT_EQ(Cartoes(41, 1), "12 202003-202102");
  // "Não" keeps one month and asks again for the next.
  FResp.AddResposta(mrNo);
  // Replies are used up in order: no for the first existing month, yes to all for the second. That
  // makes two questions here and three in the test.
  FResp.AddResposta(mrYesToAll);
  CalculaFicha({41});
  EXPECT_EQ(FResp.Dialogos().size(), 3u);
  EXPECT_EQ(Cartoes(41, 1), "12 202003-202102");
}

TEST_F(FichaAtivoCIAP, AFormulaErrorEndsTheRunAndAnEmptyConsultationNameIsTold) {
  Bem(40, 1, "2020-03-15", "1200", 1);
  SQL("update OKA_BASE_TCONFATIVAFORM set BDFORMULA = 'FUNCAOQUENAOEXISTE()' where BDNUMITEM = 2");
  // Item 2 is one the card does read, so the unknown function surfaces as an exception through
  // CalculaAtivo, and no card is left behind.
  EXPECT_THROW(CalculaFicha({40}), Exception);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TFICHAATIVO"), 0);
  SQL("update OKA_BASE_TCONFATIVAFORM set BDFORMULA = 'VALORCIAP(''isentas'')' where BDNUMITEM = 2");
  auto* f = TOKA_EMP_TFICHAATIVOMGR::CreateMGR(FDono.get(), false);
  f->CarregaConsulta(" ");
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Falta informar o form da consulta");
  // The tree's query runs on the stored cards.
  CalculaFicha({40});
  // The method returns SQL text and leaves running it to the caller. With 0 as first argument,
  // asset 1 from 202004 to 202006 gives one row per month; with 2 the query gives one row per
  // asset, here with zeros for the asset and the months.
  EXPECT_EQ(Con().ConsultaSQL(f->GetConsultaTreeViewCalculoAtivo(0, 40, 1, 202004, 202006)).size(), 3u);
  const auto wBens = Con().ConsultaSQL(f->GetConsultaTreeViewCalculoAtivo(2, 40, 0, 0, 0));
  ASSERT_EQ(wBens.size(), 1u);
  EXPECT_EQ(wBens[0][1].AsStringDef(), "Máquina");
}

TEST_F(FichaAtivoCIAP, MovementsOfAnAssetOverItsWindowFromFirstInstallmentToTheEndOfAppropriation) {
  Bem(40, 1, "2020-01-10", "1000", 0, "50");
  // The total becomes 1000 + 100 + 50 + 50 = 1200, and 1200 / 48 gives the 25 a month expected
  // below.
  SQL("update OKA_EMP_TBEM set BDVLRICMSST = 100 where BDCODBEM = 1");
  Bem(40, 2, "2020-01-10", "2400", 3, "0", 1);
  Planilha(202001, 202002)->Execute(FDono.get());
  // The first installment has its own kind, 2 for asset 1 and 3 for asset 2, which was entered
  // with BDTIPOBEM 1; the second installment is kind 1 for both. Asset 2 moves 2400 / 24 = 100.
  EXPECT_EQ(Movimentos(202001), (std::vector<std::string>{"1:2/1 25", "2:3/1 100"}));
  EXPECT_EQ(Movimentos(202002), (std::vector<std::string>{"1:1/2 25", "2:1/2 100"}));
  Planilha(202312)->Execute(FDono.get());
  // Split 3: the 24th installment fell in 202112; split 0 ends in 202312 with the 48th.
  EXPECT_EQ(Movimentos(202312), (std::vector<std::string>{"1:6/0 0", "1:1/48 25"}));
  // Counting 202001 as installment 1, 202112 is the 24th and 202312 the 48th. The closing month
  // holds two movements of the asset: the last installment, and one of kind 6 with installment 0
  // and value 0.
  Planilha(202112)->Execute(FDono.get());
  EXPECT_EQ(Movimentos(202112), (std::vector<std::string>{"1:1/24 25", "2:6/0 0", "2:1/24 100"}));
  Planilha(202401)->Execute(FDono.get());
  EXPECT_TRUE(Movimentos(202401).empty());
  // A second run of a month leaves only its own movements.
  Planilha(202001)->Execute(FDono.get());
  EXPECT_EQ(Movimentos(202001).size(), 2u);
  // The card takes the same 24 installments from split 3.
  CalculaFicha({40}, 2);
  EXPECT_EQ(Cartoes(40, 2), "24 202001-202112");
}

TEST_F(FichaAtivoCIAP, AWholeWriteOffBeforeTheMonthRemovesTheAssetAndAPartialOneKeepsIt) {
  Bem(40, 1, "2020-01-10", "4800", 0, "0", 0, "10000");
  Bem(40, 2, "2020-01-10", "4800", 0, "0", 0, "10000");
  SQL("insert into EMPRESAS_TBAI (BDCODEMP, BDCODBEM, BDSEQBAI, BDDATBAI, BDVALBAI, BDCONTABILIZACAO) values (40, 1, "
      "1, '2020-02-20', 10000, 0)");
  // 4000 of 10000 is a partial write-off. The installment is not reduced in proportion: asset 2
  // still moves 4800 / 48 = 100 in 202003.
  SQL("insert into EMPRESAS_TBAI (BDCODEMP, BDCODBEM, BDSEQBAI, BDDATBAI, BDVALBAI, BDCONTABILIZACAO) values (40, 2, "
      "1, '2020-02-20', 4000, 0)");
  Planilha(202002, 202003)->Execute(FDono.get());
  // In the month of the write-off both still move (dated on the write-off); after it only the partial.
  EXPECT_EQ(Movimentos(202002), (std::vector<std::string>{"1:1/2 100", "2:1/2 100"}));
  EXPECT_EQ(Con().ValorSQL("select BDDATAMOV from OKA_EMP_TCIAPMOVBEM where BDREFERENCIA = 202002 and BDCODBEM = 1")
                .AsDateTime()
                .Value,
            EncodeDate(2020, 2, 20).Value);
  EXPECT_EQ(Movimentos(202003), (std::vector<std::string>{"2:1/3 100"}));
}

TEST_F(FichaAtivoCIAP, TheMonthsCreditsArePostedWithoutErrorsForMissingAccounts) {
  Bem(40, 1, "2020-01-10", "4800", 0);
  // BDCODITEMONLINE decides what a field is posted as: 240 pairs with the accounts of VLRICMSCIAP
  // and 676 with those of CREDNAOUTILCIAP, while 241 has no accounts here.
  SQL("insert into OKA_BASE_TCONFCIAPFORM (BDCODCONFCIAP, BDCODQCIAP, BDNUMCAMPOCIAP, BDFORMULACIAP, "
      "BDCODITEMONLINE) values (1, 1, 1, 'VALORCIAP(''credito'')', 240)");
  SQL("insert into OKA_BASE_TCONFCIAPFORM (BDCODCONFCIAP, BDCODQCIAP, BDNUMCAMPOCIAP, BDFORMULACIAP, "
      "BDCODITEMONLINE) values (1, 1, 2, 'VALORCIAP(''outros'')', 241)");
  // In this formula [1] stands for the result of field 1, so the field gives 100 + 30 = 130.
  SQL("insert into OKA_BASE_TCONFCIAPFORM (BDCODCONFCIAP, BDCODQCIAP, BDNUMCAMPOCIAP, BDFORMULACIAP, "
      "BDCODITEMONLINE) values (1, 1, 3, '[1] + 30', 676)");
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
      "BDCLASSIFBUSCA) values (1, 2, 'VLRICMSCIAP(1)', 1401, 2401, '03.002.000000009.000000001')");
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
      "BDCLASSIFBUSCA) values (2, 2, 'CREDNAOUTILCIAP(1)', 1403, 2403, '03.002.000000009.000000001')");
  ValoresCIAP() = {{"credito", 100}, {"outros", 7}};
  Planilha(202001)->Execute(FDono.get());
  std::vector<std::string> w;
  for (const auto& l : Con().ConsultaSQL(
           "select L.BDDEBITO, L.BDVALOR, (select count(*) from TOL_OKA_EMP_TCIAPGER V where V.BDCODEMP = L.BDCODEMP "
           "and V.BDCHAVE = L.BDCHAVE) from QNAB_EMPRESAS_TLAN L where L.BDCODEMP = 40 order by L.BDDEBITO"))
    w.push_back(l[0].AsStringDef() + " " + l[1].AsCurrency().ToString('.') + " " + l[2].AsStringDef());
  // Other credits (7.00) have no accounts: not posted, not reported. The unused credit is 130 - 100.
  EXPECT_EQ(w, (std::vector<std::string>{"1401 100 1", "1403 30 1"}));
  EXPECT_EQ(FLista->Count(), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TCIAPGERREG where BDCODEMP = 40 and BDREFERENCIA = 202001"), 3);
}

TEST_F(FichaAtivoCIAP, OtherCreditsCheckTheAcquisitionMonthARepeatedCreditAndTheInstallmentBySplit) {
  // A credit must fall in a later month than the acquisition: 202001 is refused for an asset
  // bought on 2020-01-31, and 202002 is accepted. An empty date is no obstacle.
  EXPECT_FALSE(TOKA_EMP_TMOVOUTCREDCIAPMGR::DtAquisicaoValida(202001, EncodeDate(2020, 1, 31)));
  EXPECT_TRUE(TOKA_EMP_TMOVOUTCREDCIAPMGR::DtAquisicaoValida(202002, EncodeDate(2020, 1, 31)));
  EXPECT_TRUE(TOKA_EMP_TMOVOUTCREDCIAPMGR::DtAquisicaoValida(202001, TDateTime()));
  auto* m = TOKA_EMP_TMOVOUTCREDCIAPMGR::CreateMgr(FDono.get(), true);
  m->CommandText("select * from OKA_EMP_TMOVOUTCREDCIAP where BDCODEMP is null");
  m->Append();
  m->SetCODEMP(40);
  m->SetCODOUTCREDCIAP(1);
  m->SetCODBEM(2);
  m->SetPERIODO(7);
  m->SetPERCREDITADO(202105);
  m->SetVALPARICMS(100);
  m->Post();
  // The stored credit has code 1, so asking with code 1 leaves out the record itself, as when it
  // is edited. With a null code it counts as a repeat, and another month is free.
  EXPECT_FALSE(m->ExisteChaveUnica(Variant(40), Variant(1), Variant(7), Variant(2), Variant(202105)));
  EXPECT_TRUE(m->ExisteChaveUnica(Variant(40), Variant(), Variant(7), Variant(2), Variant(202105)));
  EXPECT_FALSE(m->ExisteChaveUnica(Variant(40), Variant(), Variant(7), Variant(2), Variant(202106)));

  Bem(40, 2, "2020-01-10", "2400", 3);
  int wParcela = 0;
  double wValor = 0;
  m->GetNumParcelaVlrICMS(202009, 40, 2, wParcela, wValor);
  // The installment here is the number of months since the acquisition: 202001 to 202009 is 8, and
  // 202001 to 202202 is 25. The worksheet counts the acquisition month as 1 instead, so its number
  // for the same month is one higher.
  EXPECT_EQ(wParcela, 8);
  EXPECT_DOUBLE_EQ(wValor, 100.0);
  EXPECT_TRUE(FResp.Dialogos().empty());
  // Beyond the 24 installments of split 3: warned, the value still given.
  m->GetNumParcelaVlrICMS(202202, 40, 2, wParcela, wValor);
  EXPECT_EQ(wParcela, 25);
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem,
            "A parcela da referência a ser creditada (25) não se encontra dentro dos valores esperados (1..24) !");
  EXPECT_DOUBLE_EQ(wValor, 100.0);
  m->GetConsulta(40);
  EXPECT_EQ(m->CampoTexto("BDNOMBEM"), "Máquina");
}
