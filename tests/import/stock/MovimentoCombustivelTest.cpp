// The daily movements of a fuel station's tanks and the sales of their nozzles, staged as the SPED
// import stages them: the review's checks (no tank, a tank the registry lacks, a movement already
// stored, reported once with its day, a nozzle not given), a day without a movement, and the
// confirmation through the review run, on a copy of the template database.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace MovimentoCombustivelTest_ {

class MovimentoCombustivel : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    // The registry: tanks 1 and 2 of company 1.
    TComponent wDono(nullptr);
    auto* t = TOKA_EMP_TCADTANQUEMGR::CreateMgr(&wDono, true);
    t->CommandText("select * from OKA_EMP_TCADTANQUE where 1 = 0");
    for (int k : {1, 2}) {
      t->Append();
      t->SetCODEMP(1);
      t->SetCODTANQUE(k);
      t->SetNUMERO(k);
      t->Post();
    }
  }

  // A 1310 line of tank prTanque on day prDia of March 2024.
  static void Movimento(TOKA_EMP_TMOVCOMBMGR* m, int prChave, int prTanque, int prDia) {
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(prChave);
    m->SetCODTANQUE(prTanque);
    m->SetDATAMOV(EncodeDate(2024, 3, prDia));
    m->SetESTOQUEINI(Currency::Parse("1000.5"));
    m->SetVOLTOTSAI(Currency::Parse("200.25"));
    m->Post();
  }

  bool Confirma(TComponent* prSessao, const std::vector<TDAOFactory*>& prNodos) {
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(prSessao);
    u->SetListaDAO(prNodos);
    u->SetSemTela(true);
    return u->ExecutaImportacao();
  }
};

TEST_F(MovimentoCombustivel, TheReviewReportsTheFirstFaultOfEachMovementAndStoredDaysOnce) {
  auto* s1 = new TComponent(FDono.get());
  auto* m1 = TOKA_EMP_TMOVCOMBMGR::CreateMgr(s1, true, true);
  Movimento(m1, 1, 1, 5);
  ASSERT_TRUE(Confirma(s1, {m1}));
  EXPECT_TRUE(TOKA_EMP_TMOVCOMBMGR::GetTanqueJaLancado(1, 1, EncodeDate(2024, 3, 5)));
  EXPECT_FALSE(TOKA_EMP_TMOVCOMBMGR::GetTanqueJaLancado(1, 1, EncodeDate(2024, 3, 6)));
  EXPECT_FALSE(TOKA_EMP_TMOVCOMBMGR::GetTanqueJaLancado(1, 2, EncodeDate(2024, 3, 5)));
  EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVCOMB where BDESTOQUEINI = 1000.5 and BDVOLTOTSAI = 200.25")
                .AsInt64Def(),
            1);

  auto* s2 = new TComponent(FDono.get());
  auto* m = TOKA_EMP_TMOVCOMBMGR::CreateMgr(s2, true, true);
  Movimento(m, 1, 1, 5);  // stored already
  Movimento(m, 2, 0, 5);  // no tank
  Movimento(m, 3, 9, 5);  // a tank the registry lacks: not also a duplicate
  Movimento(m, 4, 2, 5);  // fine
  auto* wTanques = TOKA_EMP_TCADTANQUEMGR::CreateMgr(s2, false);
  wTanques->CommandText("select * from OKA_EMP_TCADTANQUE where BDCODEMP = 1");
  m->SetDaoTanquesExistentes(wTanques);
  m->SetDaoMovExistentes(1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  TInconsistencias_KVT wLista(s2);
  for (m->First(); !m->Eof(); m->Next()) m->GetInconsistenciaRegistroDAO(&wLista);
  std::vector<std::string> wMsg;
  for (const auto& i : wLista.Itens()) wMsg.push_back(i.FMensagem + (i.FCategoria == ciRegistroDuplicado ? " [1]" : ""));
  EXPECT_EQ(wMsg, (std::vector<std::string>{"Movimento de combustível existente - chave 1, tanque 1, data 05/03/2024 [1]",
                                            "Movimento de combustível - chave '2': tanque não informado.",
                                            "Movimento de combustível - chave '3': tanque não existente!"}));

  // Nozzle rows of movement 4: nozzle 0 gives only the message of a nozzle not given.
  auto* v = m->GetOKA_EMP_TMOVCOMBVENDASDBMGR();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(4)}));
  v->Append();
  v->SetCODEMP(1);
  v->SetCHAVE(4);
  v->SetCHAVEVENDAS(1);
  v->SetCODTANQUE(2);
  v->SetCODBOMBA(1);
  v->SetCODBICO(0);
  v->Post();
  auto* wBicos = TOKA_EMP_TCADBICOMGR::CreateMgr(s2, false);
  wBicos->CommandText("select * from OKA_EMP_TCADBICO where BDCODEMP = 1");
  v->SetDaoBicosExistentes(wBicos);
  TInconsistencias_KVT wVendas(s2);
  v->First();
  v->GetInconsistenciaRegistroDAO(&wVendas);
  ASSERT_EQ(wVendas.Count(), 1);
  EXPECT_EQ(wVendas.Items(0).FMensagem, "Volume de vendas - chave do movimento'4', chave da venda '1': bico não informado!");
}

}  // namespace MovimentoCombustivelTest_
}  // namespace escrita
