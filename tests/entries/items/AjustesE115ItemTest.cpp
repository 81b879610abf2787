// E115 adjustments of goods item lines on a copy of the template database: an incoming item gets
// them only when imported (staged on the import's rows), an outgoing item saved on screen gets
// them with its save, replacing those of a previous save; only a company of Rio Grande do Sul with
// an action of its plan for the item's nature gets any.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace AjustesE115ItemTest_ {

class AjustesE115Item : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TSQLMGR> FEmpresa{TSQLMGR::CreateMgr(nullptr)};

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODPLAE115) values (901, 'RS', 23, 5)");
    SQL("insert into OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) values (5, 'Plano', 'FALSE', 0)");
    SQL("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) values "
        "(1002, 5, 'RS000002', 'Contábil')");
    SQL("insert into OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
        "values (5, 1, 1002, 23, 5102000, 'geral')");
    Empresa(23);
  }
  void Empresa(int prUF) {
    FEmpresa->CommandText("select 901 as BDCODEMP, " + std::to_string(prUF) + " as BDCODUF from RDB$DATABASE");
  }
  // One stored item line of entry 10, order 1.
  TDAOFactory* Linha(int prNat) {
    auto* w = TSQLMGR::CreateMgr(FDono.get());
    w->CommandText("select cast(901 as integer) BDCODEMP, cast(10 as integer) BDCHAVE, cast(1 as integer) BDORDEM, "
                   "cast(" + std::to_string(prNat) +
                   " as integer) BDCODNAT, cast(100.25 as double precision) BDVLRCONTAB, "
                   "cast('2024-03-15' as date) BDDATAEMISSAO, cast('4567' as varchar(20)) BDNUMDOCINI "
                   "from RDB$DATABASE");
    return w;
  }
  template <class H>
  H* Cabecalho(bool prIntegracao) {
    auto* c = H::CreateMgr(FDono.get(), true, prIntegracao);
    c->Append();
    c->SetCODEMP(901);
    c->SetCHAVE(10);
    c->Post();
    return c;
  }
};

}  // namespace AjustesE115ItemTest_

using namespace AjustesE115ItemTest_;

TEST_F(AjustesE115Item, AnIncomingItemGetsItsAdjustmentsOnlyWhenImported) {
  // Saved on screen: nothing is queued, nothing written.
  {
    auto* H = Cabecalho<TLancamentoEntradaMGR>(false);
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
    I->SetDaoEmpresa(FEmpresa.get());
    I->SetDataLan(EncodeDate(2024, 3, 15));
    I->LancaAjusteSpedE115(Linha(5102000));
    EXPECT_TRUE(I->GetContabilizacao()->GetInsert_Adicional().empty());
    I->SetDaoEmpresa(nullptr);
  }
  // Imported: one row per matching action, with its link, on the import's staged rows.
  auto* H = Cabecalho<TLancamentoEntradaMGR>(true);
  auto* I = TDAOFactory::CriaDAO<TLancamentoItemEntradaMGR>(H, "dmYKEmpresaCadastro", "tbMovimentoEntradaItens",
                                                           "OKA_EMP_TMOVENTITENS", 0, tpIntegracao, "");
  auto* E = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(FDono.get(), true, true);
  auto* L = TTOL_OKA_EMP_TMOVENTE115MGR::CreateMgr(FDono.get(), true, true);
  I->SetOKA_EMP_TAJUICMSE115DAO(E);
  I->SetTOL_OKA_EMP_TMOVPADRAOE115DAO(L);
  I->SetDaoEmpresa(FEmpresa.get());
  I->SetDataLan(EncodeDate(2024, 3, 15));
  I->LancaAjusteSpedE115(Linha(5102000));
  ASSERT_EQ(E->RecordCount(), 1);
  ASSERT_EQ(L->RecordCount(), 1);
  E->First();
  L->First();
  EXPECT_DOUBLE_EQ(E->GetVLRINFADI(), 100.25);
  EXPECT_EQ(E->GetCODTIPO(), 100);
  EXPECT_EQ(L->GetORDEME115(), E->GetORDEME115());
  EXPECT_EQ(L->GetCHAVE(), 10);
  // A nature without an action, or a company outside Rio Grande do Sul, adds nothing.
  I->LancaAjusteSpedE115(Linha(5405000));
  Empresa(26);
  I->LancaAjusteSpedE115(Linha(5102000));
  EXPECT_EQ(E->RecordCount(), 1);
  EXPECT_EQ(L->RecordCount(), 1);
  I->SetDaoEmpresa(nullptr);
}

TEST_F(AjustesE115Item, AnOutgoingItemSavedOnScreenWritesItsAdjustmentsWithTheSaveReplacingThePreviousOnes) {
  auto* H = Cabecalho<TLancamentoSaidaMGR>(false);
  auto* S = TLancamentoItemSaidaMGR::CreateMgr(H, true, false);
  S->SetDaoEmpresa(FEmpresa.get());
  S->SetDataLan(EncodeDate(2024, 3, 15));
  for (int i = 0; i < 2; ++i) {
    TContabilizacaoMGR* C = S->Criar_Contabilizacao(100);
    C->LimpaInsert_Adicional();
    S->LancaAjusteSpedE115(Linha(5102000));
    // The removal of the item's earlier links first, then the row and its link.
    ASSERT_EQ(C->GetInsert_Adicional().size(), 3u);
    EXPECT_EQ(C->GetInsert_Adicional()[0].rfind("delete from TOL_OKA_EMP_TMOVSAIE115", 0), 0u);
    for (const auto& s : C->GetInsert_Adicional()) SQL(s);
    EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVSAIE115 l join OKA_EMP_TAJUICMSE115 e on (e.BDCODEMP = "
                    "l.BDCODEMP and e.BDORDEME115 = l.BDORDEME115) where l.BDCODEMP = 901 and l.BDCHAVE = 10 and "
                    "l.BDORDEM = 1 and e.BDREFERENCIA = 202403"),
              1);
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901"), 1);
  }
  S->SetDaoEmpresa(nullptr);
}
