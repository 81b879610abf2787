// The ICMS credit controls (1200) and their uses (1210) typed through the managers as the host screens
// save them, on a copy of the template database: keys from the server, orders of the uses generated
// inside their control, the total used read back per key, the bulk mode handed to the uses, another
// company kept apart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/stock/uOKA_EMP_TICMSSPED1200DBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ControleCreditoICMS1200Test_ {

class ControleCreditoICMS1200 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  std::string Texto(const std::string& s) { return Con().ValorSQL(s).AsStringDef(); }

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'Empresa', 3550308)");
    SQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD) VALUES (901, 26, 'SP020099')");
    SQL("INSERT INTO OKA_BASE_TTABINFAD55 (BDORDEM55, BDCODUF, BDCODINFAD55) VALUES (5, 26, 'SP000001')");
  }

  // A control of reference 202403 and its uses (credit used each), typed on the screen; answers its key.
  int Controle(int prEmp, const std::vector<const char*>& prUsos) {
    auto* m = TOKA_EMP_TICMSSPED1200MGR::CreateMgr(FDono.get(), true, false);
    m->CommandText("select * from OKA_EMP_TICMSSPED1200 where 1 = 0");
    auto* u = m->GetDaoAjusteICMS1210();
    u->CommandText("select * from OKA_EMP_TICMSSPED1210 where 1 = 0");
    const int wChave = m->GetChaveServidor(prEmp, 0, 5);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(wChave);
    m->FN("BDCODAJUICMS").SetAsInteger(901);
    m->SetREFERENCIA(202403);
    m->SetCODINFAD55("SP000001");
    m->SetVLRPERANT(Currency::Parse("1000"));
    for (const char* v : prUsos) {
      u->Append();
      u->SetCODEMP(prEmp);
      u->SetCHAVE(wChave);
      u->SetORDEM55(5);
      u->SetNUMDOC(77);
      u->SetVLRCREDUTIL(Currency::Parse(v));
      u->Post();
    }
    m->Post();
    return wChave;
  }

  Currency Usado(int prEmp, int prChave) {
    std::unique_ptr<TOKA_EMP_TICMSSPED1210MGR> u(TOKA_EMP_TICMSSPED1210MGR::CreateMgr(nullptr, false, false));
    u->GetValor(prEmp, prChave);
    return u->GetValorTotal();
  }

  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ControleCreditoICMS1200, UsesAreNumberedInsideTheirControlAndSummedPerKey) {
  const int a = Controle(1, {"100.50", "20"});
  const int b = Controle(1, {"7.25"});
  const int c = Controle(1, {});
  const int d = Controle(2, {"999"});
  EXPECT_NE(a, b);
  EXPECT_EQ(Texto("select list(BDCHAVE || ':' || BDORDEM || ':' || BDVLRCREDUTIL, ' ') from (select * from "
                  "OKA_EMP_TICMSSPED1210 where BDCODEMP = 1 order by BDCHAVE, BDORDEM)"),
            std::to_string(a) + ":1:100.5000 " + std::to_string(a) + ":2:20.0000 " + std::to_string(b) + ":1:7.2500");
  EXPECT_EQ(Usado(1, a), Currency::Parse("120.50"));
  EXPECT_EQ(Usado(1, b), Currency::Parse("7.25"));
  EXPECT_EQ(Usado(1, c), Currency(0));  // a key without uses
  EXPECT_EQ(Usado(2, d), Currency::Parse("999"));
  // Key 0: the total of the company's first key that has uses.
  EXPECT_EQ(Usado(1, 0), Currency::Parse("120.50"));
  Confere();

  // The consultations: the control with its standard adjustment code, the uses with their code.
  std::unique_ptr<TOKA_EMP_TICMSSPED1200MGR> m(TOKA_EMP_TICMSSPED1200MGR::CreateMgr(nullptr, false, false));
  TTextoSQL w("c.BDCODEMP = ");
  w << 2;
  m->GetConsulta(w);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->FieldByName("BDCODAJUPAD").AsString(), "SP020099");
  EXPECT_EQ(m->FieldByName("BDVLRPERANT").AsCurrency(), Currency(1000));
  TTextoSQL wu("u.BDCODEMP = ");
  wu << 1;
  std::unique_ptr<TOKA_EMP_TICMSSPED1210MGR> u(TOKA_EMP_TICMSSPED1210MGR::CreateMgr(nullptr, false, false));
  u->GetConsulta(wu);
  EXPECT_EQ(u->RecordCount(), 3);
  EXPECT_EQ(u->FieldByName("BDCODINFAD55").AsString(), "SP000001");

  Confere();
}

TEST_F(ControleCreditoICMS1200, TheBulkModeIsHandedToTheUsesWithoutGeneratedOrder) {
  std::unique_ptr<TOKA_EMP_TICMSSPED1200MGR> wLote(TOKA_EMP_TICMSSPED1200MGR::CreateMgr(nullptr, true, true));
  EXPECT_EQ(wLote->GetTypePost(), tpIntegracao);
  EXPECT_EQ(wLote->GetDaoAjusteICMS1210()->GetTypePost(), tpIntegracao);
  EXPECT_EQ(wLote->GetDaoAjusteICMS1210()->GetOrderField(), "");
  std::unique_ptr<TOKA_EMP_TICMSSPED1200MGR> wTela(TOKA_EMP_TICMSSPED1200MGR::CreateMgr(nullptr, true, false));
  EXPECT_EQ(wTela->GetTypePost(), tpTable);
  EXPECT_EQ(wTela->GetDaoAjusteICMS1210()->GetTypePost(), tpMemory);
  EXPECT_EQ(wTela->GetDaoAjusteICMS1210()->GetOrderField(), "BDORDEM");
}

}  // namespace ControleCreditoICMS1200Test_
}  // namespace escrita
