// Service item lines: the default nature, the ISS and IR screen rules and the import check of an
// item (municipal activity, ISS split asked once per run, Simples Nacional of issued services).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ItemServicoRegrasTest_ {

// Members are destroyed in reverse order of declaration, and the order here matters: FInst goes
// before the FResp it refers to, and FDono goes before FBanco, so what FDono owns is released
// while the database object still exists. New members that depend on these belong below them.
class ItemServicoFixture_Regras : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst = std::make_unique<TInstalaRespondedor>(FResp);

  // The amount comes as text with a decimal point, so a value such as 100.01 reaches Currency
  // without passing through a double. The edit is handed to FDono and callers don't delete it.
  TEdit_Numerico_Padrao_KVT* Edit(const char* prValor) {
    auto* e = new TEdit_Numerico_Padrao_KVT(FDono.get());
    e->SetVale(Currency::Parse(prValor));
    return e;
  }
  // An import-mode item manager under a service header of the given kind.
  TLancamentoItemServicoMGR* Itens(int prTipLan) {
    auto* c = TDAOFactory::CriaDAO<TDAOFactory>(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico",
                                                "OKA_EMP_TMOVSER", 0, tpIntegracao, "");
    // "first 0" returns no rows but still describes the columns, so a header can be appended in
    // memory with none stored in the table.
    c->CommandText("select first 0 t.BDCODEMP, t.BDCHAVE, t.BDTIPLAN, t.BDCODCID from OKA_EMP_TMOVSER t");
    c->Append();
    // Company 1 and key 15 are the same values Item() writes, which ties the items to this header
    // and gives the "chave 15" of the expected messages.
    c->FieldByName("BDCODEMP").SetAsInteger(1);
    c->FieldByName("BDCHAVE").SetAsInteger(15);
    // The kind decides which checks run: the tests below use 1 for a received entry and 0 for an
    // issued one.
    c->FieldByName("BDTIPLAN").SetAsInteger(prTipLan);
    c->Post();
    auto* i = TLancamentoItemServicoMGR::CreateMgr(c, true, true);
    c->AddAggregateDAO(i);
    return i;
  }
  // Amounts are text for the same reason as in Edit(). An activity left at 0 brings no message
  // about the municipal activity, so tests of other rules can omit it.
  static void Item(TLancamentoItemServicoMGR* i, int prOrdem, const char* prContabil, const char* prBase,
                   const char* prIsentas, const char* prOutras, int prAtividade = 0) {
    i->Append();
    i->SetCODEMP(1);
    i->SetCHAVE(15);
    i->SetORDEM(prOrdem);
    i->SetVLRCONTAB(Currency::Parse(prContabil));
    i->SetBCISSSER(Currency::Parse(prBase));
    i->SetISENTASISSSER(Currency::Parse(prIsentas));
    i->SetOUTRASISSSER(Currency::Parse(prOutras));
    i->SetCODATVM(prAtividade);
    i->Post();
  }
  // Runs the check on every item in the manager, so a second call also rechecks the items of the
  // first. Messages come back in item order, and the cursor is left at the end.
  static std::vector<std::string> Checa(TLancamentoItemServicoMGR* i) {
    std::vector<std::string> w;
    for (i->First(); !i->Eof(); i->Next()) {
      // A new list for each row keeps a message of an earlier item from being collected again with
      // the later ones.
      TInconsistencias_KVT wLista(nullptr);
      i->GetInconsistenciaRegistroDAO(&wLista);
      for (const auto& x : wLista.Itens()) w.push_back(x.FMensagem);
    }
    return w;
  }
};

}  // namespace ItemServicoRegrasTest_

using namespace ItemServicoRegrasTest_;

// The first digit carries the rule: 5 or 6 for side 0, 1 or 2 for side 1, the lower one when both
// states are equal. States are compared without regard to blanks or case, so "sp " equals "SP".
TEST_F(ItemServicoFixture_Regras, DefaultNatureBySideAndState) {
  EXPECT_EQ(TLancamentoItemServicoMGR::GetNaturezaPadrao("sp ", "SP", 0), "5933000");
  EXPECT_EQ(TLancamentoItemServicoMGR::GetNaturezaPadrao("SP", " sp", 1), "1933000");
  EXPECT_EQ(TLancamentoItemServicoMGR::GetNaturezaPadrao("SP", "RJ", 0), "6933000");
  EXPECT_EQ(TLancamentoItemServicoMGR::GetNaturezaPadrao("SP", "RJ", 1), "2933000");
  // A side other than 0 or 1 has no default and gives an empty text, even with equal states.
  EXPECT_EQ(TLancamentoItemServicoMGR::GetNaturezaPadrao("SP", "SP", 2), "");
}

TEST_F(ItemServicoFixture_Regras, ScreenRulesOfIssAndIr) {
  auto* i = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true);
  auto *wBase = Edit("60"), *wIsentas = Edit("0"), *wOutras = Edit("0"), *wContabil = Edit("100");
  auto *wBaseIR = Edit("1000"), *wAliqIR = Edit("1.5"), *wValorIR = Edit("0"), *wRed = Edit("0");
  // The edits are matched by position only: base, IR value, IR rate, IR base, other, exempt, wRed
  // and accounting value. They share one type, so two swapped arguments would still compile.
  i->pSetComponentesTela(nullptr, wBase, wValorIR, wAliqIR, wBaseIR, wOutras, wIsentas, wRed, wContabil);
  // The remainder goes to other ISS with the nature's setting 2, whatever the company's.
  for (int wEmpresa : {0, 1}) {
    // Both edits are reset in each pass. The first pass leaves 35 in other ISS, and 60 + 5 + 35
    // already makes 100, so the second would have no remainder to place.
    wIsentas->SetVale(Currency::Parse("5"));
    wOutras->SetVale(Currency());
    i->OnISSISentasEnter(2, wEmpresa);
    EXPECT_EQ(wOutras->GetValorCurr(), Currency(35));
    EXPECT_EQ(wIsentas->GetValorCurr(), Currency(5));
  }
  // With 10 in other ISS the exempt value becomes 100 - 60 - 10 = 30. The 5 it held before is
  // replaced, not added to.
  wOutras->SetVale(Currency::Parse("10"));
  i->OnISSISentasEnter(0, 0);  // both settings 0: exempt ISS
  EXPECT_EQ(wIsentas->GetValorCurr(), Currency(30));
  // IR value at the exemption limit (1000 x 1.5% = 15): base, rate and value cleared.
  i->OnVlrIREnter(Currency(15));
  EXPECT_EQ(wValorIR->GetValorCurr(), Currency());
  EXPECT_EQ(wBaseIR->GetValorCurr(), Currency());
  EXPECT_EQ(wAliqIR->GetValorCurr(), Currency());
  // The call above cleared base and rate, so both are filled again before trying a limit one cent
  // below the 15 of the result.
  wBaseIR->SetVale(Currency(1000));
  wAliqIR->SetVale(Currency::Parse("1.5"));
  i->OnVlrIREnter(Currency::Parse("14.99"));
  EXPECT_EQ(wValorIR->GetValorCurr(), Currency(15));
  // A base above the accounting value is refused on screen with its message.
  wBase->SetVale(Currency::Parse("100.01"));
  // The zero arguments play no part on screen: the comparison uses the edits, 100.01 against 100.
  EXPECT_FALSE(i->OnBaseISSExit(Currency(), Currency()));
  ASSERT_FALSE(FResp.Dialogos().empty());
  EXPECT_EQ(FResp.Dialogos().back().FMensagem,
            "Base de cálculo de ISS não pode ser maior que valor contábil da nota.");
  // Corrected split: other ISS takes what lacks.
  wBase->SetVale(Currency(60));
  wIsentas->SetVale(Currency(10));
  wOutras->SetVale(Currency(0));
  // The answer has to be queued before the call that asks. That call writes 100 - 60 - 10 = 30 yet
  // still returns false; the next one finds 60 + 10 + 30 = 100, returns true and needs no answer.
  FResp.AddResposta(mrYes);
  EXPECT_FALSE(i->OnOutrasISSExit(Currency(), Currency(), Currency(), Currency()));
  EXPECT_EQ(wOutras->GetValorCurr(), Currency(30));
  EXPECT_TRUE(i->OnOutrasISSExit(Currency(), Currency(), Currency(), Currency()));
}

TEST_F(ItemServicoFixture_Regras, ImportModeChecksTheArgumentsWithoutAsking) {
  auto* i = Itens(1);
  const size_t wAntes = FResp.Dialogos().size();
  // The accounting value comes first and the base second. An accounting value of zero, as in the
  // next call, switches the comparison off, so even a base of 500 passes.
  EXPECT_FALSE(i->OnBaseISSExit(Currency(100), Currency::Parse("100.01")));
  EXPECT_TRUE(i->OnBaseISSExit(Currency(0), Currency(500)));
  // The three parts add up to 1 + 1 + 97 = 99 and fail against 100; raising the first to 2 closes
  // the gap.
  EXPECT_FALSE(i->OnOutrasISSExit(Currency(100), Currency(1), Currency(1), Currency(97)));
  EXPECT_TRUE(i->OnOutrasISSExit(Currency(100), Currency(2), Currency(1), Currency(97)));
  // 1000 x 1.5% is 15, not the 16 given. With a rate of zero there is nothing to compare and the
  // same 16 is accepted.
  EXPECT_FALSE(i->OnVlrIRExit(Currency(1000), Currency(16), Currency::Parse("1.5")));
  EXPECT_TRUE(i->OnVlrIRExit(Currency(1000), Currency(16), Currency()));
  EXPECT_EQ(FResp.Dialogos().size(), wAntes);
}

TEST_F(ItemServicoFixture_Regras, IssSplitQuestionOncePerRunAndNeverWithImportActions) {
  {  // asked once for two differing items; "no" flags both; an all-zero split is never checked
    auto* i = Itens(1);
    // The splits add up to 50, 0 and 90 against 100. Items 1 and 3 differ, while item 2 has no
    // split at all and is left out of the result.
    Item(i, 1, "100", "50", "0", "0");
    Item(i, 2, "100", "0", "0", "0");
    Item(i, 3, "100", "90", "0", "0");
    // One answer serves both differing items.
    FResp.AddResposta(mrNo);
    const auto w = Checa(i);
    int wPerguntas = 0;
    for (const auto& d : FResp.Dialogos())
      if (d.FMensagem.find("Deseja importar?") != std::string::npos) ++wPerguntas;
    EXPECT_EQ(wPerguntas, 1);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], "Item - chave 15, ordem 1:(base ISS + isentas + outras) não confere com o valor contábil!");
    EXPECT_EQ(w[1], "Item - chave 15, ordem 3:(base ISS + isentas + outras) não confere com o valor contábil!");
    // A received entry: no Simples Nacional check, no programmer dialog.
    for (const auto& d : FResp.Dialogos()) EXPECT_EQ(d.FMensagem.find("Programador"), std::string::npos);
  }
  {  // the company's import actions answer (import: no warning) and nothing is asked
    // Existing rows are deleted first, so the inserted one is the only set of actions the manager
    // can load.
    FBanco.Conexao().ExecSQL("delete from OKA_BASE_TACOESINCONS");
    FBanco.Conexao().ExecSQL(
        "insert into OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDSERIMPISSDIF) values (1, 'TRUE')");
    auto* wAcoes = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
    wAcoes->Open();
    auto* i = Itens(1);
    i->SetOKA_BASE_TACOESINCONSMGR(wAcoes);
    Item(i, 1, "100", "50", "0", "0");
    // FResp still holds the dialogs of the block above, so the count is compared with its value
    // before the check instead of with zero.
    const size_t wAntes = FResp.Dialogos().size();
    EXPECT_TRUE(Checa(i).empty());
    EXPECT_EQ(FResp.Dialogos().size(), wAntes);
  }
}

TEST_F(ItemServicoFixture_Regras, MunicipalActivityFlagsOrUnknownActivity) {
  FBanco.Conexao().ExecSQL(
      "insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODCID, BDCONTABILIZAYK, BDENVIALANCFOLHA) "
      "values (501, '0107', 3550308, 'TRUE', 'true')");
  auto* i = Itens(1);
  // The city has to match the BDCODCID of the row inserted above for activity 501 to be found.
  i->SetDAOAtividadesExistentes(3550308);
  Item(i, 1, "100", "100", "0", "0", 501);
  EXPECT_TRUE(Checa(i).empty());
  // The flags come from the activity of the item just checked. They are read whatever the case of
  // the stored text ('TRUE', 'true'), and the one the insert doesn't set reads as false.
  EXPECT_TRUE(i->GetContabilizaYK());
  EXPECT_FALSE(i->GetContabilizaYKPJMEI());
  EXPECT_TRUE(i->GetEnviaLanFolha());
  Item(i, 2, "100", "100", "0", "0", 777);
  // Item 1 is checked again here and adds nothing, so the single message belongs to item 2, whose
  // activity 777 has no row.
  const auto w = Checa(i);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0], "Item - chave 15, ordem 2: atividade municipal não cadastrada na base!");
  EXPECT_TRUE(i->GetLancOnLineInconsistente());
}

TEST_F(ItemServicoFixture_Regras, IssuedEntryWithoutSimplesNacionalRowsWarnsTheProgrammer) {
  auto* i = Itens(0);
  EXPECT_NE(i->GetOKA_EMP_TA170MGR(), nullptr);
  // The loop walks a copy of the list because RemoveAggregateDAO changes the original. Keeping
  // just the A170 manager leaves the item without its Simples Nacional aggregate.
  for (TDAOFactory* a : std::vector<TDAOFactory*>(i->GetAggregates()))
    if (a != i->GetOKA_EMP_TA170MGR()) i->RemoveAggregateDAO(a);
  Item(i, 1, "100", "100", "0", "0");
  // The missing aggregate is reported in a dialog and adds no inconsistency to the item.
  EXPECT_TRUE(Checa(i).empty());
  EXPECT_EQ(i->GetTipoLanc(), 0);
  ASSERT_FALSE(FResp.Dialogos().empty());
  EXPECT_EQ(FResp.Dialogos().back().FMensagem, "Programador.: Faltou setar o agregado do simples nacional!");
}
