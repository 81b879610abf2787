// Links between goods entries and service entries during an import, on a copy of the template
// database: batches of the staged-exit query, re-keying, inconsistency marks in both directions.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace {

TEST(ServicoVinculosLotes, ThreeThousandKeysMakeBatchesOf1450And100) {
  std::vector<int> w(3000);
  for (int i = 0; i < 3000; ++i) w[i] = i + 1;
  const auto wLotes = TLancamentoServicoMGR::LotesChaves(w);
  ASSERT_EQ(wLotes.size(), 3u);
  auto Qtd = [](const std::string& s) { return std::count(s.begin(), s.end(), ',') + 1; };
  EXPECT_EQ(Qtd(wLotes[0]), 1450);
  EXPECT_EQ(Qtd(wLotes[1]), 1450);
  EXPECT_EQ(Qtd(wLotes[2]), 100);
  EXPECT_EQ(wLotes[2].substr(0, 5), "2901,");
  EXPECT_TRUE(TLancamentoServicoMGR::LotesChaves({}).empty());
}

class ServicoVinculos : public ::testing::Test {
protected:
  static constexpr int cSessao = 4711;
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoServicoMGR* FMgr = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    FMgr = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
    FMgr->SetCodEmpresa(1);
  }
  // A service entry among the rows, with the database key it took and its staged key in the map.
  void Servico(int prChaveStaged, int prChaveBanco, const char* prNumero = "10") {
    FMgr->Append();
    FMgr->FN("BDCODEMP").SetAsInteger(1);
    FMgr->FN("BDCHAVE").SetAsInteger(prChaveBanco);
    FMgr->FN("BDTIPLAN").SetAsInteger(0);
    FMgr->FN("BDNUMDOCINI").SetAsString(prNumero);
    FMgr->FN("BDNUMDOCFIM").SetAsString(prNumero);
    FMgr->FN("BDCODTER").SetAsInteger(5);
    FMgr->FN("BDCODCID").SetAsInteger(3);
    FMgr->FN("BDESPECIE").SetAsString("NFE");
    FMgr->FN("BDSERIE").SetAsString("1");
    FMgr->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    FMgr->Post();
    FMgr->AddChaveImportacao(std::to_string(prChaveStaged), prChaveBanco);
  }
  void Link(TDAOFactory* prLinks, const char* prCampo, int prChaveLan, int prChaveSer) {
    prLinks->Append();
    prLinks->FN("BDCODEMP").SetAsInteger(1);
    if (auto* s = dynamic_cast<TTOL_OKA_EMP_TMOVSAI_SER*>(prLinks)) {  // as the importers stage them
      s->SetCHAVESAI(prChaveLan);
      s->SetCHAVESER(prChaveSer);
    } else {
      prLinks->FN(prCampo).SetAsInteger(prChaveLan);
      prLinks->FN("BDCHAVESER").SetAsInteger(prChaveSer);
    }
    prLinks->Post();
  }
  // A staged exit; held back (marked inconsistent, as the commit reads it) with its finding, or
  // with a finding that holds nothing (a notice: an account missing from the plan).
  enum class TSituacaoEncenada { Consistente, Retida, SoAviso };
  void SaidaEncenada(int prChave, int prEditChave, TSituacaoEncenada prSituacao) {
    const bool wRetida = prSituacao == TSituacaoEncenada::Retida;
    Exec("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDINCONSISTENTE) VALUES (" +
         std::to_string(cSessao) + ", 1, " + std::to_string(prChave) + ", " + std::to_string(prEditChave) + ", " +
         (wRetida ? "1" : "NULL") + ")");
    if (prSituacao != TSituacaoEncenada::Consistente)
      Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) VALUES (" +
           std::to_string(cSessao) + ", 1, " + std::to_string(prChave) + ", " + (wRetida ? "148" : "27") + ")");
  }
  static bool Acha(TDAOFactory* prLinks, const char* prCampo, int prChave) {
    return prLinks->SearchKey(prCampo, {Variant(prChave)});
  }
  static Variant Marca(TDAOFactory* d) { return d->FN("BDINCONSISTENTE").AsVariant(); }
};

TEST_F(ServicoVinculos, ImportModeListsBothLinkManagersWithTheOnLineObjects) {
  ASSERT_GE(FMgr->FListaDAOOnLine.size(), 2u);
  EXPECT_EQ(FMgr->FListaDAOOnLine[FMgr->FListaDAOOnLine.size() - 2], FMgr->GetTOL_OKA_EMP_TMOVSAI_SERMGR());
  EXPECT_EQ(FMgr->FListaDAOOnLine.back(), FMgr->GetTOL_OKA_EMP_TMOVENT_SERMGR());
}

TEST_F(ServicoVinculos, StagedExitsAreReKeyedAndAnInconsistentOneMarksItsServiceEntry) {
  auto* L = FMgr->GetTOL_OKA_EMP_TMOVSAI_SERMGR();
  Servico(-1, 500);
  Servico(-2, 501);
  Link(L, "BDCHAVESAI", -10, -1);  // consistent staged exit
  Link(L, "BDCHAVESAI", -11, -2);  // inconsistent staged exit
  Link(L, "BDCHAVESAI", -12, -9);  // service entry not in the key map
  Servico(-3, 502);
  Link(L, "BDCHAVESAI", -13, -3);  // staged exit with a notice only: stored, so its service entry too
  SaidaEncenada(-10, 900, TSituacaoEncenada::Consistente);
  SaidaEncenada(-11, 901, TSituacaoEncenada::Retida);
  SaidaEncenada(-12, 902, TSituacaoEncenada::Consistente);
  SaidaEncenada(-13, 903, TSituacaoEncenada::SoAviso);
  auto* wDed = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(FMgr, true, true);
  FMgr->AddAggregateDAO(wDed);
  for (int c : {500, 501}) {
    ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(c)}));
    wDed->Append();
    wDed->FN("BDCODEMP").SetAsInteger(1);
    wDed->FN("BDCHAVE").SetAsInteger(c);
    wDed->Post();
  }
  TInconsistencias_KVT wLista(nullptr);
  FMgr->VinculaLanSaiImportacao(cSessao, &wLista);

  ASSERT_TRUE(Acha(L, "BDCHAVESAI", 900));
  EXPECT_EQ(L->FN("BDCHAVESER").AsInteger(), 500);
  EXPECT_TRUE(VarIsNull(Marca(L)));
  EXPECT_EQ(L->FN("BDCHAVESAIALT").AsInteger(), -10);  // the first key stays known
  EXPECT_EQ(L->FN("BDCHAVESERALT").AsInteger(), -1);

  ASSERT_TRUE(Acha(L, "BDCHAVESAI", -11));
  EXPECT_EQ(L->FN("BDCHAVESER").AsInteger(), 501);
  EXPECT_EQ(Marca(L).AsInt64(), 1);
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(501)}));
  EXPECT_EQ(FMgr->FN("BDINCONSISTENTE").AsInteger(), 1);
  // Its deduction has no mark of its own: it is left out with the entry it belongs to.
  EXPECT_EQ(wDed->RecordCount(), 1);
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(500)}));
  EXPECT_TRUE(FMgr->FN("BDINCONSISTENTE").IsNull());
  EXPECT_EQ(wDed->RecordCount(), 1);

  ASSERT_TRUE(Acha(L, "BDCHAVESAI", 902));  // consistent exit re-keyed, link not imported
  EXPECT_EQ(Marca(L).AsInt64(), 1);

  ASSERT_TRUE(Acha(L, "BDCHAVESAI", 903));
  EXPECT_EQ(L->FN("BDCHAVESER").AsInteger(), 502);
  EXPECT_TRUE(VarIsNull(Marca(L)));
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(502)}));
  EXPECT_TRUE(FMgr->FN("BDINCONSISTENTE").IsNull());

  ASSERT_EQ(wLista.Itens().size(), 1u);
  EXPECT_EQ(wLista.Itens()[0].FMensagem,
            "Lançamento de serviço - chave '501': Lançamento de saída conjugado de chave: '-11' está inconsistente!");
}

TEST_F(ServicoVinculos, StoredExitMatchingOnlyWithoutTheCityIsLinkedAndLaterKeysStillResolve) {
  auto* L = FMgr->GetTOL_OKA_EMP_TMOVSAI_SERMGR();
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDNUMDOCFIM, BDCODCID, BDDATAEMISSAO, "
       "BDESPECIE, BDSERIE) VALUES (1, 700, 5, '10', '10', 99, '2024-03-05', 'NFE', '1')");
  Exec("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, 700, 1, '5933999')");
  Servico(-1, 500);
  Servico(-2, 501, "11");
  Link(L, "BDCHAVESAI", -20, -1);  // exit neither staged: the stored one, other city
  Link(L, "BDCHAVESAI", -21, -2);  // exit neither staged nor stored: keeps its key, service re-keyed
  TInconsistencias_KVT wLista(nullptr);
  FMgr->VinculaLanSaiImportacao(cSessao, &wLista);
  ASSERT_TRUE(Acha(L, "BDCHAVESAI", 700));
  EXPECT_EQ(L->FN("BDCHAVESER").AsInteger(), 500);
  EXPECT_TRUE(VarIsNull(Marca(L)));
  ASSERT_TRUE(Acha(L, "BDCHAVESAI", -21));
  EXPECT_EQ(L->FN("BDCHAVESER").AsInteger(), 501);
  EXPECT_TRUE(VarIsNull(Marca(L)));
  EXPECT_TRUE(wLista.Itens().empty());
}

TEST_F(ServicoVinculos, EndOfRunCarriesMarksBothWaysAndDropsLinksToMissingEntries) {
  auto* S = FMgr->GetTOL_OKA_EMP_TMOVSAI_SERMGR();
  auto* E = FMgr->GetTOL_OKA_EMP_TMOVENT_SERMGR();
  Servico(-1, 500);
  Servico(-2, 501);
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(501)}));
  FMgr->Edit();
  FMgr->FN("BDINCONSISTENTE").SetAsInteger(1);
  FMgr->Post();
  Link(S, "BDCHAVESAI", 1, 500);
  Link(S, "BDCHAVESAI", 2, 501);
  Link(S, "BDCHAVESAI", 3, 999);
  Link(E, "BDCHAVEENT", 1, 500);  // marked 1: the service entry follows
  E->Edit();
  E->FN("BDINCONSISTENTE").SetAsInteger(1);
  E->Post();
  Link(E, "BDCHAVEENT", 2, 501);  // unmarked: takes the service entry's mark
  Link(E, "BDCHAVEENT", 3, 999);
  FMgr->GetFimProcessoInconsistencia(nullptr);

  ASSERT_TRUE(Acha(S, "BDCHAVESAI", 1));
  EXPECT_TRUE(VarIsNull(Marca(S)));
  ASSERT_TRUE(Acha(S, "BDCHAVESAI", 2));
  EXPECT_EQ(Marca(S).AsInt64(), 1);
  ASSERT_TRUE(Acha(S, "BDCHAVESAI", 3));
  EXPECT_EQ(Marca(S).AsInt64(), 1);
  ASSERT_TRUE(Acha(E, "BDCHAVEENT", 2));
  EXPECT_EQ(Marca(E).AsInt64(), 1);
  ASSERT_TRUE(Acha(E, "BDCHAVEENT", 3));
  EXPECT_EQ(Marca(E).AsInt64(), 1);
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(500)}));
  EXPECT_EQ(FMgr->FN("BDINCONSISTENTE").AsInteger(), 1);
}

TEST_F(ServicoVinculos, EndOfRunDropsThePayrollINSSLinksOfInconsistentEntriesOnly) {
  auto* wItens = TLancamentoItemServicoMGR::CreateMgr(FMgr, true, true);
  FMgr->AddAggregateDAO(wItens);
  auto* wInss = TTOL_OKA_EMP_TPADRAOINSSMGR::CreateMgr(wItens, "TOL_OKA_EMP_TSERINSS", true, true);
  wItens->SetTOL_OKA_EMP_TPADRAOINSSMGR(wInss);
  Servico(-1, 500);
  Servico(-2, 501);
  FMgr->Edit();
  FMgr->FN("BDINCONSISTENTE").SetAsInteger(1);  // 501
  FMgr->Post();
  int wRh = 0;
  for (int c : {501, 500, 501}) {
    wInss->Append();
    wInss->FN("BDCODEMP").SetAsInteger(1);
    wInss->FN("BDCHAVEYK").SetAsInteger(c);
    wInss->FN("BDCHAVERH").SetAsInteger(++wRh);
    wInss->Post();
  }
  FMgr->GetFimProcessoInconsistencia(nullptr);
  ASSERT_EQ(wInss->RecordCount(), 1);
  wInss->First();
  EXPECT_EQ(wInss->FN("BDCHAVEYK").AsInteger(), 500);
}

}  // namespace
}  // namespace escrita
