// Funrural of entries: values truncated to the cent from the acquisition indicator, completion of
// imported values from their entry headers, the incoming screen (new and edited entries, the
// entry's total, the indicator warning) and the exit writer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace funrurallancamento_test {

// The controls of the incoming Funrural screen.
struct TTelaFunruralEnt {
  TEdit Emp{nullptr}, Chave{nullptr}, Ter{nullptr}, AliqF{nullptr}, VlrF{nullptr}, AliqG{nullptr}, VlrG{nullptr},
      AliqP{nullptr}, VlrP{nullptr}, Base{nullptr}, Roy{nullptr}, Total{nullptr};
  TComboBox Ind{nullptr};
  // Item positions match the stored indicator codes 0, 1 and 2, so the tests can compare ItemIndex
  // directly with BDCODAQUIRUR.
  TTelaFunruralEnt() {
    for (const char* w : {"0 - Não informado", "1 - Pessoa física", "2 - Pessoa jurídica"}) Ind.Items()->Add(w);
  }
  // The manager is given the addresses of these controls, so the struct has to stay alive for as
  // long as the manager reads or fills the screen.
  void Liga(TOKA_EMP_TMOVENTFUNRURALMGR* M) {
    M->SetEditCodEmp(&Emp);
    M->SetEditChave(&Chave);
    M->SetEditTer(&Ter);
    M->SetEditCODAQUIRUR(&Ind);
    M->SetEditALIQFUNRURAL(&AliqF);
    M->SetEditVLRFUNRURAL(&VlrF);
    M->SetEditALIQGILRAT(&AliqG);
    M->SetEditVLRGILRAT(&VlrG);
    M->SetEditALIQFPAS(&AliqP);
    M->SetEditVLRFPAS(&VlrP);
    M->SetEditVLRBC(&Base);
    M->SetEditROYALTIES(&Roy);
    M->SetEditVlrTotalNF(&Total);
  }
};

class FunruralLancamento : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Declared after FBanco and therefore destroyed before it: the managers and DAOs this component
  // owns are freed while the test database still exists.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  void SetUp() override {
    // Indicator 2 carries three different rates, so a mix-up between them shows in the results:
    // 1.5 feeds the Funrural value, 0.1 the GILRAT value and 0.2 the FPAS value.
    Exec("insert into TAQUISICAO_RURAL (BDCODAQUIRUR, BDINSSAQUIRUR, BDRATAQUIRUR, BDSENARAQUIRUR) "
         "values (2, 1.5, 0.1, 0.2)");
    // Participant 45 is tied to indicator 2, which is how a new entry gets its rates from nothing
    // but the participant's code.
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCODAQUIRUR) values (45, 'Produtor', 2)");
  }
};

TEST_F(FunruralLancamento, ValoresDoIndicativoTruncadosNoCentavo) {
  // 1234.56 * 1.5 / 100 = 18.5184. Truncation gives 18,51 where rounding would give 18,52.
  EXPECT_EQ(TOKA_EMP_TMOVFUNRURALPADRAO::ValorTruncado(Currency::Parse("1234,56"), Currency::Parse("1,5")),
            Currency::Parse("18,51"));
  auto* M = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(FDono.get(), true);
  TTelaFunruralEnt T;
  T.Liga(M);
  T.Total.SetText("1.234,56");
  T.Ind.SetItemIndex(0);
  M->CalculaAliquotasIndicativo();  // first item: nothing changes
  // An empty text, rather than "0,00", shows that the value control was not written at all.
  EXPECT_EQ(T.VlrF.Text(), "");
  T.Ind.SetItemIndex(2);
  M->CalculaAliquotasIndicativo();
  EXPECT_EQ(T.AliqF.Text(), "1,50");
  EXPECT_EQ(T.VlrF.Text(), "18,51");
  EXPECT_EQ(T.VlrG.Text(), "1,23");  // 1.234556
  // Rounding would give 2,47 here, so this value tells truncation apart; the GILRAT value above
  // comes to 1,23 either way.
  EXPECT_EQ(T.VlrP.Text(), "2,46");  // 2.469120
}

TEST_F(FunruralLancamento, ValoresImportadosCompletadosPeloCabecalho) {
  // Only keys 10 and 11 get a header. Key 12, used further down, has none on purpose.
  Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDVALORNOTA) values (1, 10, 1234.56)");
  Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDVALORNOTA) values (1, 11, 500)");
  auto* H = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMov", "OKA_EMP_TMOVENT", 0, tpTable, "");
  H->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 1 order by BDCHAVE");
  auto* M = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(FDono.get(), true, true);
  struct Linha {
    int Chave;
    const char* Aliq;
    const char* Vlr;
    const char* Esperado;
  };
  // Key 10 has a rate but no value, so it is completed from its header: 1234.56 * 1.5% = 18,51.
  // Key 11 already has 10 and keeps it, although 500 * 1.2% would be 6. Key 12 finds no header and
  // stays at 0, as does the last row, with rate 0.
  const Linha wLinhas[] = {{10, "1,5", "0", "18,51"}, {11, "1,2", "10", "10"}, {12, "1", "0", "0"}, {10, "0", "0", "0"}};
  int wOrdem = 0;
  for (const auto& l : wLinhas) {
    M->Append();
    // The && stops at any other key, so wOrdem advances only on key 10: the first such row sees 0
    // and gets company 1, the second sees 1 and gets company 2.
    M->SetCODEMP(l.Chave == 10 && wOrdem++ ? 2 : 1);  // the second row of key 10 is another company's
    M->SetCHAVE(l.Chave);
    M->SetALIQFUNRURAL(Currency::Parse(l.Aliq));
    M->SetVLRFUNRURAL(Currency::Parse(l.Vlr));
    M->Post();
  }
  // The rows must be attached to the header DAO before the values are completed, because the note
  // total they are computed from is in the header.
  H->AddAggregateDAO(M);
  M->TrataDadosValorFunrural();
  H->RemoveAggregateDAO(M);
  int i = 0;
  // The check pairs rows with wLinhas by position, so it relies on M returning them in the order
  // they were appended.
  for (M->First(); !M->Eof(); M->Next(), ++i)
    EXPECT_EQ(M->GetVLRFUNRURAL(), Currency::Parse(wLinhas[i].Esperado)) << i;
}

TEST_F(FunruralLancamento, TelaDeEntradaNovaCalculaEEditadaNao) {
  std::vector<std::string> wTelas;
  // The handler records the class name in place of opening a form. It captures wTelas by
  // reference, so it must not stay registered after this test ends.
  TPackagesUtil::RegistraTela("TfrDadosProdutorRuralRoyalTiesEnt",
                              [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });
  // A new entry: the participant's indicator and its values.
  {
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    auto* F = H->GetOKA_EMP_TMOVENTFUNRURAL();
    TTelaFunruralEnt T;
    T.Liga(F);
    T.Ter.SetText("45");
    T.Total.SetText("1000");
    H->Append();
    // Show depends on the state of the header: inserting fills in the participant's indicator and
    // computes, editing keeps what is stored, and browsing does nothing. The Append above must
    // therefore come first.
    F->Show(FDono.get());
    EXPECT_EQ(T.Ind.ItemIndex(), 2);
    // 1000 * 1.5% = 15,00, from the typed total and the rate of indicator 2.
    EXPECT_EQ(T.VlrF.Text(), "15,00");
    H->Cancel();
  }
  // An entry being edited keeps its stored indicator and values.
  {
    Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDVALORNOTA) values (1, 20, 1000)");
    // The stored data differs from anything a recalculation would give: indicator 1 against the
    // participant's 2, and 10 against 15,00 from the participant's rate or 12,00 from the stored
    // one.
    Exec("insert into OKA_EMP_TMOVENTFUNRURAL (BDCODEMP, BDCHAVE, BDCODAQUIRUR, BDALIQFUNRURAL, BDVLRFUNRURAL) "
         "values (1, 20, 1, 1.2, 10)");
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCHAVE = 20");
    auto* F = H->GetOKA_EMP_TMOVENTFUNRURAL();
    F->CommandText("select * from OKA_EMP_TMOVENTFUNRURAL where BDCODEMP = 1 and BDCHAVE = 20");
    TTelaFunruralEnt T;
    T.Liga(F);
    T.Ter.SetText("45");
    T.Total.SetText("1000");
    H->Edit();
    F->Show(FDono.get());
    EXPECT_EQ(T.Ind.ItemIndex(), 1);
    EXPECT_EQ(T.VlrF.Text(), "10,00");
    // The header's Funrural total is the stored 10 alone, since the row was inserted without
    // GILRAT and FPAS values.
    EXPECT_EQ(H->GetFunRural(), Currency(10));
    H->Cancel();
    // Browsing opens nothing.
    const size_t n = wTelas.size();
    // The Cancel above took the header out of editing, so this call must leave the number of
    // recorded screens unchanged.
    F->Show(FDono.get());
    EXPECT_EQ(wTelas.size(), n);
  }
  // Drops the handler before wTelas, which it refers to, goes out of scope.
  TPackagesUtil::RegistraTela("TfrDadosProdutorRuralRoyalTiesEnt", nullptr);
}

TEST_F(FunruralLancamento, ConfirmarSomaOsTresValoresEAvisaIndicativoZero) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  auto* F = H->GetOKA_EMP_TMOVENTFUNRURAL();
  TTelaFunruralEnt T;
  T.Liga(F);
  // The header is neither inserted nor edited here, so the company and key that identify the row
  // come from the controls.
  T.Emp.SetText("1");
  T.Chave.SetText("30");
  T.Ind.SetItemIndex(0);
  T.VlrF.SetText("10,00");
  T.VlrG.SetText("1,25");
  T.VlrP.SetText("0,50");
  TRespondedorRoteiro wResp;
  // Installed before Confirmar so that the warning is answered by the script. It stays in place to
  // the end of the test, covering the second confirmation too, and is destroyed before wResp.
  TInstalaRespondedor wInst(wResp);
  F->Confirmar();
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_NE(wResp.Dialogos()[0].FMensagem.find("“0 - não informado”"), std::string::npos);
  // 10,00 + 1,25 + 0,50 = 11,75: the header total takes in all three values, not just the Funrural
  // one.
  EXPECT_EQ(H->GetFunRural(), Currency::Parse("11,75"));
  // The row is counted in the table only after this Post; Confirmar by itself is not relied on to
  // write it.
  F->Post();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVENTFUNRURAL where BDCHAVE = 30 and BDCODAQUIRUR = 0"), 1);
  // Confirming again edits the same row.
  T.VlrF.SetText("12,00");
  // Company and key are unchanged, so the existing row is found and the count stays at 1.
  F->Confirmar();
  F->Post();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVENTFUNRURAL where BDCHAVE = 30"), 1);
}

TEST_F(FunruralLancamento, EscritorDeSaidaSemSenarDeixaZero) {
  auto* M = TOKA_EMP_TMOVSAIFUNRURALMGR::CreateMgr(FDono.get(), true);
  TImportacaoOKA_EMP_TMOVSAIFUNRURAL W(FDono.get());
  // The writer works on the DAO handed to it, so this is set before any value or SetRegistro.
  W.SetDAOOKA_EMP_TMOVSAIFUNRURAL(M);
  W.InicializaVariaveis();
  W.SetCODEMPLay(1);
  W.SetCHAVELay(40);
  W.SetORDEMINDCOMLay(2);
  W.SetALIQFUNRURALLay(Currency::Parse("1,2"));
  W.SetVLRFUNRURALLay(Currency::Parse("12"));
  W.SetRegistro();
  EXPECT_EQ(Inteiro("select BDORDEMINDCOM from OKA_EMP_TMOVSAIFUNRURAL where BDCHAVE = 40"), 2);
  // Values that were never set, SENAR and GILRAT, are written as 0, while a rate that was never
  // set stays null.
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVSAIFUNRURAL where BDCHAVE = 40 and BDVLRSENAR = 0 and "
                    "BDVLRGILRAT = 0 and BDVLRFUNRURAL = 12 and BDALIQSENAR is null"),
            1);
  const int a = M->GetChaveServidor(1, 0, 1);
  // The third argument is how far the counter moves: asking for 2 after a gives a + 2, not a + 1.
  EXPECT_EQ(M->GetChaveServidor(1, 0, 2), a + 2);
}

}  // namespace funrurallancamento_test
