// DMED data of service entries: the declarant check, the deletion that keeps the beneficiaries,
// the beneficiaries' statement and existence check, the creation by mode and the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace dadosdmed_test {

// Each test starts from its own database and owner. The owner is declared last and destroyed
// first, so the managers go before the connection they use.
class DadosDMED : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(DadosDMED, DeclarantType) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDTIPODECLARANTEDMED) values (701, 'Clínica', 1)");
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDTIPODECLARANTEDMED) values (702, 'Loja', 0)");
  // The declarant type is left out here. A type not given, a type of 0 and a company that doesn't
  // exist (799) all answer false, so callers need no check of their own for them.
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (703, 'Sem parâmetro')");
  EXPECT_TRUE(TOKA_EMP_TMOVSERDMEDMGR::GetMovimentaDmed(FDono.get(), 701));
  EXPECT_FALSE(TOKA_EMP_TMOVSERDMEDMGR::GetMovimentaDmed(FDono.get(), 702));
  EXPECT_FALSE(TOKA_EMP_TMOVSERDMEDMGR::GetMovimentaDmed(FDono.get(), 703));
  EXPECT_FALSE(TOKA_EMP_TMOVSERDMEDMGR::GetMovimentaDmed(FDono.get(), 799));
}

TEST_F(DadosDMED, DeletionKeepsTheBeneficiariesAndTheirStatement) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into OKA_EMP_TMOVSERDMED (BDCODEMP, BDCHAVE, BDNOMERESP, BDVALOR) values (7, 12, 'Maria', 300)");
  c.ExecSQL("insert into OKA_EMP_TMOVSERDMED (BDCODEMP, BDCHAVE, BDNOMERESP) values (7, 13, 'João')");
  // Key 12 gets two beneficiaries and key 13 one. The row of company 8 under the same key 12 shows
  // that a filter by key alone would be wrong.
  for (auto [wChave, wOrdem] : {std::pair{12, 1}, std::pair{12, 2}, std::pair{13, 1}})
    c.ExecSQL("insert into OKA_EMP_TMOVSERDMEDBEM (BDCODEMP, BDCHAVE, BDORDEM, BDNOMERESP) values (7, " +
              std::to_string(wChave) + ", " + std::to_string(wOrdem) + ", 'Dependente')");
  c.ExecSQL("insert into OKA_EMP_TMOVSERDMEDBEM (BDCODEMP, BDCHAVE, BDORDEM) values (8, 12, 1)");

  // The entry goes and its two beneficiaries stay. The entry of key 13 is untouched, which is why
  // one row remains for company 7.
  TOKA_EMP_TMOVSERDMEDMGR::DeletaRegistro(FDono.get(), 7, 12);
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TMOVSERDMED where BDCODEMP = 7").AsInteger(), 1);
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TMOVSERDMEDBEM where BDCODEMP = 7 and BDCHAVE = 12").AsInteger(),
            2);

  auto* wBem = TOKA_EMP_TMOVSERDMEDBEMMGR::CreateMgr(FDono.get(), false, false);
  // Company and key have to be set before SearchConsulta, which builds its filter from them. Of
  // the four beneficiaries stored, the statement returns two.
  wBem->SetCodEmpValue(7);
  wBem->SetChaveValue(12);
  wBem->CommandText(wBem->SearchConsulta(), eaOpen);
  ASSERT_EQ(wBem->RecordCount(), 2);
  for (wBem->First(); !wBem->Eof(); wBem->Next()) {
    EXPECT_EQ(wBem->GetCODEMP(), 7);
    EXPECT_EQ(wBem->GetCHAVE(), 12);
  }

  c.ExecSQL("insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) values (7, 12)");
  // Key 12 now has an entry in OKA_EMP_TMOVSER; key 14 has no rows at all and answers false.
  EXPECT_TRUE(wBem->isEdit(7, 12));
  EXPECT_FALSE(wBem->isEdit(7, 14));
  // The count of borrowed query managers must be back at zero after the deletion and the existence
  // checks.
  EXPECT_EQ(QtdSQLMgrEmprestados(), 0);
}

TEST_F(DadosDMED, CreationByModeAndScreen) {
  struct Caso {
    bool Cad, Integracao, TemBeneficiario, Agregado;
    TTypePost PostBeneficiario;
  };
  // The beneficiaries' manager exists when exactly one of the two flags is set: in memory for the
  // registration screen, in integration mode for the import. With both or neither there is none,
  // and the last two fields of those cases are not read.
  for (const Caso& k : {Caso{true, false, true, true, tpMemory}, Caso{false, true, true, true, tpIntegracao},
                        Caso{true, true, false, false, tpTable}, Caso{false, false, false, false, tpTable}}) {
    auto* w = TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(FDono.get(), k.Cad, k.Integracao);
    SCOPED_TRACE(std::to_string(k.Cad) + "/" + std::to_string(k.Integracao));
    EXPECT_EQ(w->GetDataSetName(), "TBOKA_EMP_TMOVSERDMED");
    EXPECT_EQ(w->GetTipoAgregacaoTreeView(), 2);
    EXPECT_EQ(w->GetTypePost(), k.Integracao ? tpIntegracao : tpTable);
    ASSERT_EQ(w->GetDAOBeneficiario() != nullptr, k.TemBeneficiario);
    if (!k.TemBeneficiario) continue;
    EXPECT_EQ(w->GetDAOBeneficiario()->GetTypePost(), k.PostBeneficiario);
    EXPECT_EQ(w->GetDaoAgregado("TOKA_EMP_TMOVSERDMEDBEMMGR") != nullptr, k.Agregado);
    if (k.PostBeneficiario == tpMemory) {
      EXPECT_EQ(w->GetDAOBeneficiario()->GetOrderField(), "BDORDEM");
      EXPECT_TRUE(w->GetDAOBeneficiario()->GetPostAggregate());
      EXPECT_TRUE(w->GetDAOBeneficiario()->GetCarregaTodosRegistrosCadastro());
    }
  }

  std::vector<TPedidoTela> wPedidos;
  // The registration is static and outlives the test body, while the function holds a reference to
  // wPedidos. It is therefore taken back with nullptr at the end.
  TPackagesUtil::RegistraTela("TfrLancamentoSerDmed", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* wDmed = TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(FDono.get(), true, false);
  TComponent wTela(nullptr);
  const std::vector<TObjetoTela> wObjetos = {TObjetoTela(wDmed), TObjetoTela(wDmed->GetDAOBeneficiario())};
  wDmed->Show(&wTela, wObjetos);  // no master
  auto* wMestre = TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(FDono.get(), true, false);
  wMestre->AddAggregateDAO(wDmed);
  // No row stored by this test lacks a company, so the master is open and browsing without a
  // current entry.
  wMestre->CommandText("select * from OKA_EMP_TMOVSERDMED where BDCODEMP is null", eaOpen);
  wDmed->Show(&wTela, wObjetos);  // master browsing
  EXPECT_TRUE(wPedidos.empty());
  // Once the master is inserting, the same call that was ignored twice opens the screen, and
  // sender and objects arrive unchanged.
  wMestre->Append();
  wDmed->Show(&wTela, wObjetos);
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FSender, &wTela);
  EXPECT_EQ(wPedidos[0].FObjetos, wObjetos);
  wMestre->Cancel();
  TPackagesUtil::RegistraTela("TfrLancamentoSerDmed", nullptr);
}

}  // namespace dadosdmed_test
