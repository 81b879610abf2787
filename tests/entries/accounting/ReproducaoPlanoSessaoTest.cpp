// The plan's statements replayed over the session copies of set-wise accounting: the same stored
// entry (saved through the scenario kit as the screen saves it) copied into two sessions, and a
// MERGE of the plan over the item lines replayed for one of them. The other session's copy and the
// stored lines keep their values; the statements after the run's M220/M620 adjustments are
// replayed too; a second replay gives the same rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uContabilizacaoTemp.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace ReproducaoPlanoSessaoTest {

using teste::TCenarioLivros;

class ReproducaoPlanoSessao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TComponent FDono{nullptr};
  TEdit_Codigo_Search_KVT* FEmpresa = nullptr;

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FEmpresa = new TEdit_Codigo_Search_KVT(&FDono);
    FEmpresa->SetValor(TCenarioLivros::cEmpresa);
  }

  // The copy of the selected entries for prSessao followed by the plan's statements, run.
  void Copia(int prSessao, const std::vector<std::string>& prPlano) {
    std::vector<std::string> w;
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "ENT", &FDono, prSessao, FEmpresa, std::nullopt, std::nullopt,
                                                   &prPlano);
    for (auto s : w) {
      while (!s.empty() && (s.back() == ' ' || s.back() == ';')) s.pop_back();
      FBanco.Conexao().ExecSQL(s);
    }
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(prSQL);
    std::vector<std::string> w;
    for (q->First(); !q->Eof(); q->Next()) w.push_back(q->Fields(0).AsString());
    return w;
  }
  // The PIS of the item lines of a session's copy, as "key.order=PIS".
  std::vector<std::string> PISSessao(int prSessao) {
    return Linhas("select BDCHAVE || '.' || BDORDEM || '=' || cast(coalesce(BDVLRPIS, 0) as numeric(15,2)) from "
                  "TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = " +
                  std::to_string(prSessao) + " order by BDCHAVE, BDORDEM");
  }
};

TEST_F(ReproducaoPlanoSessao, MergeDaSessaoNaoAlcancaACopiaDeOutraSessao) {
  const auto d = TCenarioLivros::DocumentoPadrao();  // key 15, items 1 and 2
  FCenario->Grava(d);
  // Another company's entry of the same key stays out of every copy and of the plan.
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  wOutra.Chave = 16;
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  // The entries the plan run and the accounting select, as the run lists them.
  FBanco.Conexao().ExecSQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (7, 15)");
  FBanco.Conexao().ExecSQL("insert into TMP_OKA_EMP_TPLANOTROCATEMP (BDCODEMP, BDCHAVE) values (7, 15)");

  // The plan's statements as the product-line builder leaves them: the item MERGE over the selected
  // entries, the run's M220/M620 adjustments, then a later row's MERGE.
  const std::vector<std::string> wPlano{
      "merge into OKA_EMP_TMOVENTITENS ITENS using (select lan.bdcodemp, lan.bdchave from OKA_EMP_TMOVENT  lan "
      "join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE) where "
      "lan.bdcodemp = 7) lan on lan.bdcodemp = ITENS.bdcodemp and lan.bdchave = ITENS.bdchave and ITENS.bdordem = 1 "
      "when matched then update set ITENS.bdvlrpis = 16.5",
      " INSERT INTO TMP_OKA_EMP_TAJU220620_TEMP (BDCODEMP, BDCHAVE, BDSESSAO) values (7, 1, 7)",
      "merge into OKA_EMP_TMOVENTITENS ITENS using (select lan.bdcodemp, lan.bdchave from OKA_EMP_TMOVENT  lan "
      "where lan.bdcodemp = 7) lan on lan.bdcodemp = ITENS.bdcodemp and lan.bdchave = ITENS.bdchave and "
      "ITENS.bdordem = 2 when matched then update set ITENS.bdvlrpis = 8.25"};

  Copia(8, {});
  ASSERT_EQ(PISSessao(8), (std::vector<std::string>{"15.1=0.00", "15.2=0.00"}));
  const auto wGravados =
      Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM || '=' || coalesce(BDVLRPIS, 0) from "
             "OKA_EMP_TMOVENTITENS order by BDCODEMP, BDCHAVE, BDORDEM");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Copia(7, wPlano);
    EXPECT_EQ(PISSessao(7), (std::vector<std::string>{"15.1=16.50", "15.2=8.25"}));
    EXPECT_EQ(PISSessao(8), (std::vector<std::string>{"15.1=0.00", "15.2=0.00"}));
    // The stored lines, of both companies, are not the replay's.
    EXPECT_EQ(Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM || '=' || coalesce(BDVLRPIS, 0) from "
                     "OKA_EMP_TMOVENTITENS order by BDCODEMP, BDCHAVE, BDORDEM"),
              wGravados);
    // The run's adjustments are not the session's.
    EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TAJU220620_TEMP"), std::vector<std::string>{"0"});
  }
}

// The item-line builder's form: a row's first statement records the lines it matched, a block then
// updates each recorded line by its key. Replayed for session 7, the lines are recorded from that
// session's copy and only its copy changes; session 8's copy and the stored lines keep their values.
TEST_F(ReproducaoPlanoSessao, LinhasRegistradasEAtualizadasPorChaveNaSessao) {
  const auto d = TCenarioLivros::DocumentoPadrao();  // key 15, items 1 and 2
  FCenario->Grava(d);
  FBanco.Conexao().ExecSQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (7, 15)");
  FBanco.Conexao().ExecSQL("insert into TMP_OKA_EMP_TPLANOTROCATEMP (BDCODEMP, BDCHAVE) values (7, 15)");
  const std::vector<std::string> wPlano{
      "delete from TMP_OKA_TPLANOTROCA_ITENS where BDCODPLATROCA = 1 and BDCHAVETROCA = 2",
      "insert into TMP_OKA_TPLANOTROCA_ITENS (BDCODPLATROCA, BDCHAVETROCA, BDCODEMP, BDCHAVE, BDORDEM) select 1, 2, "
      "item.BDCODEMP, item.BDCHAVE, item.BDORDEM from ( select lan.* from OKA_EMP_TMOVENT lan  join "
      "TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE)  where "
      "lan.BDCODEMP = 7 ) lanfil join OKA_EMP_TMOVENTITENS item on (item.bdcodemp = lanfil.bdcodemp and item.bdchave "
      "= lanfil.bdchave) where item.bdcodemp = 7 and item.BDORDEM = 2",
      "execute block as declare e integer; declare c integer; declare o integer; begin for select BDCODEMP, BDCHAVE, "
      "BDORDEM from TMP_OKA_TPLANOTROCA_ITENS where BDCODPLATROCA = 1 and BDCHAVETROCA = 2 into :e, :c, :o do update "
      "OKA_EMP_TMOVENTITENS item set item.bdvlrpis = 8.25 where item.BDCODEMP = :e and item.BDCHAVE = :c and "
      "item.BDORDEM = :o and (not exists(select bdchave from OKA_EMP_TMOVPROENT pro where pro.bdcodemp = "
      "item.bdcodemp and pro.bdchave = item.bdchave and pro.bdordem = item.bdordem)); end"};
  Copia(8, {});
  const auto wGravados =
      Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM || '=' || coalesce(BDVLRPIS, 0) from "
             "OKA_EMP_TMOVENTITENS order by BDCODEMP, BDCHAVE, BDORDEM");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    TEscopoTransacao t(FBanco.Conexao());
    Copia(7, wPlano);
    EXPECT_EQ(PISSessao(7), (std::vector<std::string>{"15.1=0.00", "15.2=8.25"}));
    EXPECT_EQ(PISSessao(8), (std::vector<std::string>{"15.1=0.00", "15.2=0.00"}));
    EXPECT_EQ(Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM || '=' || coalesce(BDVLRPIS, 0) from "
                     "OKA_EMP_TMOVENTITENS order by BDCODEMP, BDCHAVE, BDORDEM"),
              wGravados);
    t.Commit();
  }
}

}  // namespace ReproducaoPlanoSessaoTest
}  // namespace escrita
