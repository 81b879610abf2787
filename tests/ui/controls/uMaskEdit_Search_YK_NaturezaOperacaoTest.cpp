// The operation-nature edit: the first-digit check against the kind of movement and the states of
// the participant and the company, the lookup with its title rules, the zeros filled on leaving, and
// the CFOPs chosen for a report kept per connection.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/TelasHospedeiro.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uMaskEdit_Search_YK_NaturezaOperacao.h"

namespace escrita {
namespace uMaskEdit_Search_YK_NaturezaOperacaoTest {

class Natureza : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FResp;
  TInstalaRespondedor FInst{FResp};
  std::unique_ptr<TForm> FForm;
  TEdit* FOutro = nullptr;
  TEdit_Codigo_Search_KVT* FEmpresa = nullptr;
  TEdit_Codigo_Search_KVT* FTerceiro = nullptr;
  TComboBox_Loockup_Padrao_YK* FModelo = nullptr;
  TMaskEdit_Search_YK_NaturezaOperacao* FNat = nullptr;

  void SetUp() override {
    auto& c = FBanco.Conexao();
    // Company 12 in Santa Catarina; participants 1 in Paraná, 2 in Santa Catarina, 3 abroad.
    c.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (9001, 'Joinville', 24)");
    c.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (9002, 'Curitiba', 18)");
    c.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (9003, 'Exterior', 29)");
    c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) values (12, 'Loja SC', 24, 9001)");
    c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCODCID) values (1, 'Cliente PR', 9002)");
    c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCODCID) values (2, 'Cliente SC', 9001)");
    c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCODCID) values (3, 'Cliente exterior', 9003)");
    for (const char* n : {"(5102000, 1, 'Venda')", "(6102000, 1, 'Venda fora')", "(7101000, 1, 'Exportação')",
                          "(2910000, 1, 'Retorno')", "(1102000, 1, 'Compra')", "(5100000, 0, 'Vendas')",
                          "(5101000, 1, 'Venda de produção')"})
      c.ExecSQL(std::string("insert into OKA_BASE_TNATOP (BDCODNAT, BDTIPONAT, BDNOMENAT) values ") + n);
    Monta(nullptr);
  }
  // The screen: the company, participant and model edits and the nature edit of an outgoing entry,
  // the nature edit owned by prDono (the form without).
  void Monta(TComponent* prDono) {
    FNat = nullptr;
    FForm.reset(new TForm(nullptr));
    FForm->Show();
    FOutro = CriaControle<TEdit>(FForm.get(), "edOutro");
    FEmpresa = CriaControle<TEdit_Codigo_Search_KVT>(FForm.get(), "edCODEMP");
    FEmpresa->SetText("12");
    FTerceiro = CriaControle<TEdit_Codigo_Search_KVT>(FForm.get(), "edCODTER");
    FModelo = CriaControle<TComboBox_Loockup_Padrao_YK>(FForm.get(), "cbMODELO");
    for (int m : {1, 55, 59, 65}) FModelo->AddItemChave(std::to_string(m), Variant(m));
    FNat = new TMaskEdit_Search_YK_NaturezaOperacao(prDono ? prDono : FForm.get());
    FNat->SetParent(FForm.get());
    FNat->SetEditEmpresa(FEmpresa);
    FNat->SetEditTerceiro(FTerceiro);
    FNat->SetEditModelo(FModelo);
    FNat->SetTipoMovimento(tmSaidas);
  }
  // The user enters the nature edit, types prTexto and leaves; answers the messages shown.
  std::vector<std::string> Digita(const std::string& prTexto, int prTerceiro, int prModelo) {
    FTerceiro->SetText(std::to_string(prTerceiro));
    FModelo->SetKeyValue(Variant(prModelo));
    const size_t n = FResp.Dialogos().size();
    FNat->SetFocus();
    FNat->SetText(prTexto);
    FOutro->SetFocus();
    std::vector<std::string> w;
    for (size_t i = n; i < FResp.Dialogos().size(); ++i) w.push_back(FResp.Dialogos()[i].FMensagem);
    return w;
  }
  using L = std::vector<std::string>;
};

TEST_F(Natureza, AnOutgoingCfopMustSuitTheParticipantsState) {
  // Participant in another state, NF-e: only 6.
  EXPECT_EQ(Digita("5.102-000", 1, 55), (L{"^CFOP inválida!"}));
  EXPECT_TRUE(FNat->GetInconsistente());
  EXPECT_EQ(FNat->TipoMovimento(), tmSaidasInterestaduais);
  EXPECT_EQ(Digita("6.102-000", 1, 55), L{});
  EXPECT_FALSE(FNat->GetInconsistente());
  // The same participant, NFC-e: any first digit from 1 to 7 passes the check.
  FNat->SetTipoMovimento(tmSaidas);
  FNat->SetAceitaNaoCadastrado(true);
  for (const char* c : {"1.102-000", "5.102-000", "7.101-000"}) {
    Digita(c, 1, 65);
    EXPECT_FALSE(FNat->GetValidaTipoMovimento()) << c;
  }
  FNat->SetAceitaNaoCadastrado(false);
  // Participant abroad: 7 always; 5 with models 59 and 65, otherwise valid after the warning.
  FNat->SetTipoMovimento(tmSaidas);
  EXPECT_EQ(Digita("7.101-000", 3, 55), L{});
  FNat->SetText("5.102-000");
  FModelo->SetKeyValue(Variant(59));
  EXPECT_FALSE(FNat->GetValidaTipoMovimento());
  FModelo->SetKeyValue(Variant(55));
  const size_t n = FResp.Dialogos().size();
  EXPECT_FALSE(FNat->GetValidaTipoMovimento());
  ASSERT_EQ(FResp.Dialogos().size(), n + 1);
  EXPECT_EQ(FResp.Dialogos().back().FMensagem, "Natureza de operação inválida!");
}

TEST_F(Natureza, TheEntryScreensReportTheInvalidCfopThemselves) {
  teste::TfrLancamentoSaida wTela(nullptr);
  Monta(&wTela);
  EXPECT_EQ(Digita("5.102-000", 1, 55), L{});
  EXPECT_TRUE(FNat->GetInconsistente());
  delete FNat;
}

TEST_F(Natureza, AReturnOfGoodsFromAbroadPassesOnAnIncomingEntryOfTheCompanysState) {
  FNat->SetTipoMovimento(tmEntradas);
  // Only the warning that the CFOP is not of the note's state; the value stays.
  EXPECT_EQ(Digita("2.910-000", 2, 55), (L{"^CFOP inválida para o estado da nota!"}));
  EXPECT_FALSE(FNat->GetInconsistente());
  EXPECT_EQ(FNat->Text(), "2.910-000");
  FNat->SetTipoMovimento(tmEntradas);
  EXPECT_EQ(Digita("1.102-000", 2, 55), L{});
  EXPECT_EQ(FNat->TipoMovimento(), tmEntradasEstaduais);
}

TEST_F(Natureza, ZerosFillTheCodeAndTitlesAreRefused) {
  FTerceiro->SetText("2");
  FNat->SetTipoMovimento(tmSaidas);
  // 5.1 and blanks becomes 5.100-000, a title.
  EXPECT_EQ(Digita("5.1", 2, 55), (L{"^CFOP é título e não pode ser lançada!"}));
  EXPECT_EQ(FNat->Text(), "5.100-000");
  FNat->SetAceitaTitulo(true);
  FNat->SetTipoMovimento(tmSaidas);
  EXPECT_EQ(Digita("5.1", 2, 55), L{});
  FNat->SetAceitaTitulo(false);
  // Not registered; with unregistered codes accepted, one under a title root cannot be registered.
  FNat->SetTipoMovimento(tmSaidas);
  EXPECT_EQ(Digita("5.104-000", 2, 55), (L{"^CFOP não cadastrada! F4 para cadastrar."}));
  FNat->SetAceitaNaoCadastrado(true);
  FNat->SetTipoMovimento(tmSaidas);
  EXPECT_EQ(Digita("5.100-001", 2, 55), (L{"Não é possivel cadastrar uma ^CFOP que já é tílulo!"}));
  // Empty values accepted: 0.000-000 is cleared, nothing looked up.
  FNat->SetAceitaVazio(true);
  EXPECT_EQ(Digita("0.000-000", 2, 55), L{});
  EXPECT_EQ(FNat->GetTextSemMask(), "");
  // The code shown with its mask.
  FNat->SetText("5102000");
  EXPECT_EQ(FNat->Text(), "5.102-000");
}

TEST_F(Natureza, TheChosenCfopsAreKeptForTheConnectionWithoutTitles) {
  TControlaConsultaSelectCFOP wSel(nullptr);
  wSel.SetSelected({5102000, 5100000, 6102000});
  ASSERT_TRUE(wSel.Load());
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("select BDCODNAT from oka_select_cfop order by BDCODNAT");
  ASSERT_EQ(w->RecordCount(), 2);
  EXPECT_EQ(w->FN("BDCODNAT").AsInteger(), 5102000);
  // Another connection sees none of them.
  auto wOutra = FBanco.NovaConexao();
  EXPECT_EQ(wOutra->ValorSQL("select count(*) from oka_select_cfop").AsInteger(), 0);
  // Loading again replaces the rows; ClearAll empties the table and the choice.
  wSel.SetSelected({6102000});
  ASSERT_TRUE(wSel.Load());
  w->CommandText("select BDCODNAT from oka_select_cfop");
  EXPECT_EQ(w->RecordCount(), 1);
  wSel.ClearAll();
  w->CommandText("select BDCODNAT from oka_select_cfop");
  EXPECT_EQ(w->RecordCount(), 0);
  EXPECT_TRUE(wSel.Selected().empty());
}

TEST_F(Natureza, ASimplesNacionalCompanysNatureMustHaveTheBasesOfItsActivities) {
  // Company 12 trades under the Simples Nacional (activity 1).
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDCOMERCIO = 'TRUE' where BDCODEMP = 12");
  FNat->SetTipoMovimento(tmSaidas);
  EXPECT_EQ(Digita("6.102-000", 1, 55), (L{"Natureza de operação não está parametrizada com as bases do simples nacional!"}));
  EXPECT_TRUE(FNat->GetInconsistente());
  FBanco.Conexao().ExecSQL(
      "insert into OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
      "BDPREPONDERANTE) values (1, 6102000, 1, 1, 1, 'TRUE')");
  FNat->SetTipoMovimento(tmSaidas);
  EXPECT_EQ(Digita("6.102-000", 1, 55), L{});
  EXPECT_FALSE(FNat->GetInconsistente());
  ASSERT_NE(FNat->DAOFactorySN(), nullptr);
  // A nature that is not taken to the Simples Nacional needs none.
  FBanco.Conexao().ExecSQL("update OKA_BASE_TNATOP set BDNAOLEVARSN = 'TRUE' where BDCODNAT = 5101000");
  FNat->SetTipoMovimento(tmSaidas);
  EXPECT_EQ(Digita("5.101-000", 2, 55), L{});
}

TEST_F(Natureza, TheIcmsBaseReductionOfTheNatureOrOfTheCompanysSide) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDTIPONAT, BDNOMENAT, BDUTILIZAREDBCICMSNAT, BDREDBCICMSNAT) "
            "values (6101000, 1, 'Venda com redução', 'TRUE', 41.67)");
  c.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDTIPONAT, BDNOMENAT) values (2102000, 1, 'Compra fora')");
  c.ExecSQL("update TEMPRESAS set BDREDBCICMSENT = 20, BDREDBCICMSSAI = 30 where BDCODEMP = 12");
  auto* wReducao = CriaControle<TEdit_Percentual_Padrao_KVT>(FForm.get(), "edREDBCICMS");
  FNat->SetEditReducaoBCICMS(wReducao);
  // The company's framework (3 reduces; any other takes the whole base), the kind, the CFOP typed,
  // whether the reduction edit takes a proposal, and the reduction shown after leaving the edit
  // (the edit holds 55 before each case).
  const struct {
    int Enquadramento;
    TTipoMovimento Tipo;
    const char* CFOP;
    bool Habilitado;
    double Reducao;
  } cCasos[] = {
      {3, tmSaidas, "6.101-000", true, 41.67},   // the nature's own
      {3, tmSaidas, "6.102-000", true, 30},      // the company's for exits
      {3, tmEntradas, "2.102-000", true, 20},    // the company's for entries
      {0, tmSaidas, "6.101-000", true, 100},     // another framework: the whole base
      {0, tmEntradas, "2.102-000", true, 100},
      {3, tmServicoEmitidos, "6.102-000", true, 55},  // services keep what was typed
      {3, tmSaidas, "6.102-000", false, 55},     // an edit that takes no proposal
  };
  for (const auto& k : cCasos) {
    c.ExecSQL("update TEMPRESAS set BDCODENQFED = " + std::to_string(k.Enquadramento) + " where BDCODEMP = 12");
    wReducao->SetEnabled(k.Habilitado);
    wReducao->SetVale(Currency(55));
    FNat->SetTipoMovimento(k.Tipo);
    Digita(k.CFOP, 1, 55);
    EXPECT_FALSE(FNat->GetInconsistente()) << k.CFOP;
    EXPECT_DOUBLE_EQ(wReducao->GetValor(), k.Reducao) << k.Enquadramento << " " << k.CFOP << " " << k.Tipo;
  }
  // The company edit holding the row the host loads for it (without the reduction columns): the
  // company's registry row gives them.
  c.ExecSQL("update TEMPRESAS set BDCODENQFED = 3 where BDCODEMP = 12");
  wReducao->SetEnabled(true);
  FEmpresa->OnSearch = [](TEdit_Codigo_Search_KVT& e) {
    auto* d = TSQLMGR::CreateMgr(&e);
    TTextoSQL s("select * from SP_CONSULTAEMPRESAS_SIS(0, ");
    s << e.GetCodigo() << ", 0)";
    d->CommandText(s.Texto());
    e.SetDaoFactory(d);
  };
  FEmpresa->Search();
  ASSERT_NE(FEmpresa->DaoFactoryAtual(), nullptr);
  ASSERT_EQ(FEmpresa->DaoFactoryAtual()->FindField("BDREDBCICMSSAI"), nullptr);
  wReducao->SetVale(Currency(55));
  FNat->SetTipoMovimento(tmSaidas);
  EXPECT_EQ(Digita("6.102-000", 1, 55), L{});
  EXPECT_FALSE(FNat->GetInconsistente());
  EXPECT_DOUBLE_EQ(wReducao->GetValor(), 30);
  // A refused CFOP proposes nothing.
  wReducao->SetEnabled(true);
  wReducao->SetVale(Currency(55));
  FNat->SetTipoMovimento(tmSaidas);
  EXPECT_EQ(Digita("5.102-000", 1, 55), (L{"^CFOP inválida!"}));
  EXPECT_DOUBLE_EQ(wReducao->GetValor(), 55);
}

TEST_F(Natureza, TheSelectionListsTheAnalyticNaturesOfTheKind) {
  const struct {
    TTipoMovimento Tipo;
    std::vector<std::string> Codigos;
  } cCasos[] = {
      {tmSaidas, {"5.101-000", "5.102-000", "6.102-000", "7.101-000"}},
      {tmSaidasInterestaduais, {"6.102-000"}},
      {tmEntradas, {"1.102-000", "2.910-000"}},
      {tmServicoEmitidos, {"1.102-000", "2.910-000", "5.101-000", "5.102-000", "6.102-000", "7.101-000"}},
  };
  for (const auto& k : cCasos) {
    FNat->SetTipoMovimento(k.Tipo);
    std::string wTitulo;
    FNat->SetConsultaDAO(wTitulo);
    EXPECT_EQ(wTitulo, "Seleção de CFOPs");
    TDAOFactory* d = FNat->ConsultaDAO();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> w;
    for (d->First(); !d->Eof(); d->Next()) w.push_back(d->FindField("Código")->AsString());
    EXPECT_EQ(w, k.Codigos) << k.Tipo;
  }
  EXPECT_EQ(FNat->ConsultaDAO()->FindField("Nome") != nullptr, true);
}

}  // namespace uMaskEdit_Search_YK_NaturezaOperacaoTest
}  // namespace escrita
