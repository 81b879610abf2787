// Item lines and product lines of entries: the zeroing fragments, the managers among a header's
// aggregates, the goods/service links and the removal of a service entry's on-line postings.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class ItensLancamento : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  int64_t Valor(const std::string& prSQL) { return Con().ValorSQL(prSQL).AsInt64Def(); }
};

TDAOFactory* AgregadoPorDataSet(TDAOFactory& prCab, const std::string& prDataSet) {
  for (TDAOFactory* w : prCab.GetAggregates())
    if (w->GetDataSetName() == prDataSet) return w;
  return nullptr;
}

}  // namespace

TEST(ZeraValoresSQL, ItemLinesAreZeroedWithTheStatedTexts) {
  const std::string wComum =
      "BDVLRCONTAB   = 0, BDDESCONTO   = 0, BDREDBCICMS   = 0, BDBASEICMS   = 0, BDALIQICMS   = 0, "
      "BDVLRICMS   = 0, BDISENTASICMS   = 0, BDOUTRASICMS   = 0, BDOUTROSIMP   = 0, BDBASEIPI   = 0, "
      "BDVLRIPI   = 0, BDISENTASIPI   = 0, BDOUTRASIPI   = 0, BDBASEST   = 0, BDALIQST   = 0, "
      "BDVLRST   = 0, BDFCPRETIDO   = 0, BDVLRPIS   = 0, BDVLRCOFINS   = 0 ";
  EXPECT_EQ(TLancamentoItemEntSaiMGR::ZeraValoresSQL("OKA_EMP_TMOVENTITENS"),
            "BDVALNTRIBST   = 0, BDICMSRETENT   = 0, " + wComum);
  EXPECT_EQ(TLancamentoItemEntSaiMGR::ZeraValoresSQL("OKA_EMP_TMOVSAIITENS"), "BDICMSFRETESAI   = 0, " + wComum);
  // Another table gets the common list only.
  EXPECT_EQ(TLancamentoItemEntSaiMGR::ZeraValoresSQL("OKA_EMP_TMOVSERITENS"), wComum);

  const std::string wProduto = TOKA_EMP_TMOVPROPADRAOMGR::ZeraValoresSQL();
  EXPECT_EQ(wProduto.rfind("BDQTDITEM = 0, BDVLRABATNT = 0, BDVLRITEM = 0, BDREDBCICMS = 0, ", 0), 0u);
  const std::string wFim = "BDALIQCREDPRESUMIDO = 0, BDVLRCREDPRESUMIDO = 0  ";
  ASSERT_GE(wProduto.size(), wFim.size());
  EXPECT_EQ(wProduto.substr(wProduto.size() - wFim.size()), wFim);
  size_t wAtribuicoes = 0;
  for (size_t p = wProduto.find("= 0"); p != std::string::npos; p = wProduto.find("= 0", p + 1)) ++wAtribuicoes;
  EXPECT_EQ(wAtribuicoes, 43u);
}

TEST_F(ItensLancamento, ZeroingFragmentsRunOnTheirTablesAndTouchOnlyTheRowOfTheCondition) {
  struct {
    const char* Tabela;
    std::string Fragmento;
    const char* Colunas;
    const char* Valores;
  } wCasos[] = {
      {"OKA_EMP_TMOVENTITENS", TLancamentoItemEntSaiMGR::ZeraValoresSQL("OKA_EMP_TMOVENTITENS"),
       "BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDVLRCOFINS, BDICMSRETENT, BDVLRMONOST",
       "1, %d, 1, 100.50, 7.60, 3.00, 4.00"},
      {"OKA_EMP_TMOVSAIITENS", TLancamentoItemEntSaiMGR::ZeraValoresSQL("OKA_EMP_TMOVSAIITENS"),
       "BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDVLRCOFINS, BDICMSFRETESAI, BDVLRMONOST",
       "1, %d, 1, 100.50, 7.60, 3.00, 4.00"},
      {"OKA_EMP_TMOVPROENT", TOKA_EMP_TMOVPROPADRAOMGR::ZeraValoresSQL(),
       "BDCODEMP, BDCHAVE, BDORDEM, BDQTDITEM, BDVLRCREDPRESUMIDO, BDVLRICMS, BDVLRFCP",
       "1, %d, 1, 2, 1.25, 3.00, 4.00"},
      {"OKA_EMP_TMOVPROSAI", TOKA_EMP_TMOVPROPADRAOMGR::ZeraValoresSQL(),
       "BDCODEMP, BDCHAVE, BDORDEM, BDQTDITEM, BDVLRCREDPRESUMIDO, BDVLRICMS, BDVLRFCP",
       "1, %d, 1, 2, 1.25, 3.00, 4.00"},
  };
  for (const auto& c : wCasos) {
    for (int k : {10, 11}) {
      char w[200];
      std::snprintf(w, sizeof w, c.Valores, k);
      Con().ExecSQL(std::string("insert into ") + c.Tabela + " (" + c.Colunas + ") values (" + w + ")");
    }
    Con().ExecSQL(std::string("update ") + c.Tabela + " set " + c.Fragmento + "where BDCODEMP = 1 and BDCHAVE = 10");
    const std::string wSoma = std::string("select cast(sum(") + (std::string(c.Tabela).find("PRO") != std::string::npos
                                                                      ? "BDQTDITEM + BDVLRCREDPRESUMIDO + BDVLRICMS"
                                                                      : "BDVLRCONTAB + BDVLRCOFINS + 3") +
                              ") * 100 as integer) from " + c.Tabela + " where BDCHAVE = ";
    EXPECT_EQ(Valor(wSoma + "10"), std::string(c.Tabela).find("PRO") != std::string::npos ? 0 : 300) << c.Tabela;
    EXPECT_GT(Valor(wSoma + "11"), 300) << c.Tabela;
    // Columns outside the list keep their values.
    const char* wFora = std::string(c.Tabela).find("PRO") != std::string::npos ? "BDVLRFCP" : "BDVLRMONOST";
    EXPECT_EQ(Valor(std::string("select cast(") + wFora + " as integer) from " + c.Tabela + " where BDCHAVE = 10"), 4)
        << c.Tabela;
  }
}

TEST_F(ItensLancamento, ItemManagersAreFoundAmongTheHeaderAggregatesByClassAndDataset) {
  auto* wEnt = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  auto* wItensEnt = TLancamentoItemEntradaMGR::CreateMgr(wEnt, true);
  wEnt->AddAggregateDAO(wItensEnt);
  auto* wSai = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
  auto* wItensSai = TLancamentoItemSaidaMGR::CreateMgr(wSai, true);
  wSai->AddAggregateDAO(wItensSai);
  auto* wItensSer = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), false);

  EXPECT_EQ(wEnt->GetDaoAgregado("TLancamentoItemEntradaMGR"), wItensEnt);
  EXPECT_EQ(wEnt->GetDaoAgregado("TLancamentoItemPadraoMGR"), wItensEnt);
  EXPECT_EQ(AgregadoPorDataSet(*wEnt, "tbMovimentoEntradaItens"), wItensEnt);
  EXPECT_EQ(wSai->GetDaoAgregado("TLancamentoItemSaidaMGR"), wItensSai);
  EXPECT_EQ(AgregadoPorDataSet(*wSai, "tbMovimentoSaidaItens"), wItensSai);
  EXPECT_EQ(wItensSer->GetDataSetName(), "tbMovimentoServicoItens");
  EXPECT_EQ(wItensSer->GetTableName(), "OKA_EMP_TMOVSERITENS");
  EXPECT_EQ(wItensSer->GetDataModuleName(), "dmYKEmpresaConsulta");
  // The product lines hang on the item lines.
  EXPECT_NE(wItensEnt->GetDaoAgregado("TOKA_EMP_TMOVPROENTMGR"), nullptr);
  EXPECT_NE(wItensSai->GetDaoAgregado("TOKA_EMP_TMOVPROSAIMGR"), nullptr);

  // Lines typed under a header are written with it and shown for it only.
  for (int k : {1, 2}) {
    wEnt->Append();
    wEnt->SetCODEMP(1);
    wEnt->SetCHAVE(k);
    wEnt->SetESPECIE("NFE");
    wEnt->Post();
    wItensEnt->Append();
    wItensEnt->SetCODEMP(1);
    wItensEnt->SetCHAVE(k);
    wItensEnt->SetORDEM(1);
    wItensEnt->SetCODNAT(k == 1 ? 1102000 : 2102000);
    wItensEnt->SetVLRCONTAB(Currency::Parse("150,25"));
    wItensEnt->SetVLRST(Currency::Parse("5"));
    wItensEnt->Post();
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1"), 2);
  ASSERT_TRUE(wEnt->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  EXPECT_EQ(wItensEnt->RecordCount(), 1);
  EXPECT_EQ(wItensEnt->GetCODNAT(), 1102000);
  EXPECT_EQ(wItensEnt->GetVLRCONTAB(), Currency::Parse("150,25"));
}

TEST_F(ItensLancamento, ImportModeItemLinesCarryTheCalculatedNatureAcceptance) {
  auto* wEnt = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* wSai = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true);
  for (TDAOFactory* w : {static_cast<TDAOFactory*>(wEnt), static_cast<TDAOFactory*>(wSai)}) {
    EXPECT_EQ(w->GetTypePost(), tpIntegracao);
    ASSERT_NE(w->FindField("BDPODECFOP"), nullptr) << w->ClassName();
    w->Append();
    w->FN("BDCODEMP").SetAsInteger(1);
    w->FN("BDCHAVE").SetAsInteger(7);
    w->FN("BDORDEM").SetAsInteger(1);
    w->FN("BDPODECFOP").SetAsInteger(1);
    w->Post();
    EXPECT_EQ(w->FN("BDPODECFOP").AsInteger(), 1);
  }
  auto* wBulk = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true, true);
  EXPECT_EQ(wBulk->GetTableName(), "TMP_OKA_EMP_TMOVSAIITENS_TEMP");
  EXPECT_EQ(wBulk->GetPacketRecords(), 5000);
}

TEST_F(ItensLancamento, AnExitIsIntegratedWithAServiceEntryOnlyThroughALinkOfItsCompanyAndKey) {
  Con().ExecSQL("insert into TOL_OKA_EMP_TMOVSAI_SER (BDCODEMP, BDCHAVESAI, BDCHAVESER) values (1, 10, 99)");
  auto* wSai = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
  auto* wItens = TLancamentoItemSaidaMGR::CreateMgr(wSai, true);
  wSai->AddAggregateDAO(wItens);
  auto* wLinks = TTOL_OKA_EMP_TMOVSAI_SERMGR::CreateMgr(FDono.get(), false);
  struct {
    int Empresa, Chave;
    bool Integrado;
  } wCasos[] = {{1, 10, true}, {1, 11, false}, {2, 10, false}};
  for (const auto& c : wCasos) {
    wSai->Append();
    wSai->SetCODEMP(c.Empresa);
    wSai->SetCHAVE(c.Chave);
    wSai->Post();
  }
  // Without a link manager nothing is integrated.
  ASSERT_TRUE(wSai->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  EXPECT_FALSE(wItens->IsLancamentoServicoIntegrado());
  wItens->SetTOL_OKA_EMP_TMOVSAI_SERMGR(wLinks);
  for (const auto& c : wCasos) {
    ASSERT_TRUE(wSai->SearchKey("BDCODEMP;BDCHAVE", {Variant(c.Empresa), Variant(c.Chave)}));
    EXPECT_EQ(wItens->IsLancamentoServicoIntegrado(), c.Integrado) << c.Empresa << "/" << c.Chave;
  }
  // Inicializa drops the handed link manager.
  wItens->Inicializa();
  EXPECT_EQ(wItens->GetTOL_OKA_EMP_TMOVSAI_SERMGR(), nullptr);
}

TEST_F(ItensLancamento, StagedLinksOfAnIncomingEntryTakeItsInconsistencyMark) {
  auto* wItens = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* wLinks = TTOL_OKA_EMP_TMOVENT_SERMGR::CreateMgr(FDono.get(), true, true);
  struct {
    int Chave, Servico;
  } wLinhas[] = {{10, 50}, {10, 51}, {11, 52}};
  for (const auto& l : wLinhas) {
    wLinks->Append();
    wLinks->SetCODEMP(1);
    wLinks->SetCHAVEENT(l.Chave);
    wLinks->SetCHAVESER(l.Servico);
    wLinks->Post();
  }
  auto wMarca = [&](int prChave, int prServico) {
    EXPECT_TRUE(wLinks->SearchKey("BDCODEMP;BDCHAVEENT;BDCHAVESER", {Variant(1), Variant(prChave), Variant(prServico)}));
    return wLinks->FN("BDINCONSISTENTE").AsVariant();
  };
  // No link manager: nothing happens.
  wItens->SetInconsistenciaTOL_OKA_EMP_TMOVENT_SER(1, 10, Variant(1));
  EXPECT_TRUE(wMarca(10, 50).IsNull());

  wItens->SetTOL_OKA_EMP_TMOVENT_SERMGR(wLinks);
  wItens->SetInconsistenciaTOL_OKA_EMP_TMOVENT_SER(1, 10, Variant());  // Null: nothing
  EXPECT_TRUE(wMarca(10, 50).IsNull());
  wItens->SetInconsistenciaTOL_OKA_EMP_TMOVENT_SER(1, 10, Variant(1));
  EXPECT_EQ(wMarca(10, 50).AsInteger(), 1);
  EXPECT_EQ(wMarca(10, 51).AsInteger(), 1);
  EXPECT_TRUE(wMarca(11, 52).IsNull());
  wItens->SetInconsistenciaTOL_OKA_EMP_TMOVENT_SER(1, 10, Variant(0));
  EXPECT_EQ(wMarca(10, 51).AsInteger(), 0);
  // Staged outgoing links keep the first keys they received.
  auto* wSaiLinks = TTOL_OKA_EMP_TMOVSAI_SERMGR::CreateMgr(FDono.get(), true, true);
  wSaiLinks->Append();
  wSaiLinks->SetCODEMP(1);
  wSaiLinks->SetCHAVESAI(-3);
  wSaiLinks->SetCHAVESER(-4);
  wSaiLinks->SetCHAVESAI(120);
  wSaiLinks->SetCHAVESER(121);
  wSaiLinks->Post();
  EXPECT_EQ(wSaiLinks->GetCHAVESAI(), 120);
  EXPECT_EQ(wSaiLinks->FN("BDCHAVESAIALT").AsInteger(), -3);
  EXPECT_EQ(wSaiLinks->FN("BDCHAVESERALT").AsInteger(), -4);
}

TEST_F(ItensLancamento, OnlinePostingsOfAServiceEntryGoUpdatesFirstThenPostingsThenTheLink) {
  // The order of the deletions, as the database sees it.
  Con().ExecSQL("create table LOG_EXCLUSAO (ID integer not null, TABELA varchar(31), CHAVE integer)");
  Con().ExecSQL("create sequence GEN_LOG_EXCLUSAO");
  for (const char* t : {"TOL_UPDATE_CONTA", "QNAB_EMPRESAS_TLAN", "TOL_OKA_EMP_TMOVSER"}) {
    const std::string wCampo = std::string(t) == "TOL_UPDATE_CONTA" ? "BDCHAVELAN" : "BDCHAVE";
    Con().ExecSQL(std::string("create trigger TR_LOG_") + t + " for " + t +
                  " after delete as begin insert into LOG_EXCLUSAO values (next value for GEN_LOG_EXCLUSAO, '" + t +
                  "', old." + wCampo + "); end");
  }
  // Entry 10 of company 1 has two postings (keys 500 and 501); entry 11 one (502).
  Con().ExecSQL("insert into TOL_OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCHAVESER) values (1, 500, 10)");
  Con().ExecSQL("insert into TOL_OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCHAVESER) values (1, 501, 10)");
  Con().ExecSQL("insert into TOL_OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCHAVESER) values (1, 502, 11)");
  for (int k : {500, 501, 502}) {
    Con().ExecSQL("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) values (1, " + std::to_string(k) + ", 10)");
    for (int c : {1, 2})
      Con().ExecSQL("insert into TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLAPADRAO, BDCODTPLA) values (1, " +
                    std::to_string(k) + ", 1, " + std::to_string(c) + ")");
  }
  auto* wItens = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true);
  auto wMgr = [&](const char* t) {
    return TDAOFactory::Create(wItens, "dmYKEmpresaCadastro", std::string("tb") + t, t, 0, tpTable, "");
  };
  wItens->FListaDAOOnLine = {wMgr("QNAB_EMPRESAS_TLAN"), wMgr("TOL_OKA_EMP_TMOVSER"), wMgr("TOL_UPDATE_CONTA")};
  wItens->ExcluiLancOnline(1, 10);

  auto wLog = Con().ConsultaSQL("select TABELA, CHAVE from LOG_EXCLUSAO order by ID");
  const std::vector<std::pair<std::string, int>> wEsperado = {
      {"TOL_UPDATE_CONTA", 500}, {"TOL_UPDATE_CONTA", 500}, {"QNAB_EMPRESAS_TLAN", 500}, {"TOL_OKA_EMP_TMOVSER", 500},
      {"TOL_UPDATE_CONTA", 501}, {"TOL_UPDATE_CONTA", 501}, {"QNAB_EMPRESAS_TLAN", 501}, {"TOL_OKA_EMP_TMOVSER", 501}};
  ASSERT_EQ(wLog.size(), wEsperado.size());
  for (size_t i = 0; i < wLog.size(); ++i) {
    EXPECT_EQ(wLog[i][0].AsString(), wEsperado[i].first) << i;
    EXPECT_EQ(wLog[i][1].AsInteger(), wEsperado[i].second) << i;
  }
  // The other entry's postings stay.
  EXPECT_EQ(Valor("select count(*) from TOL_UPDATE_CONTA where BDCHAVELAN = 502"), 2);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVSER"), 1);
}

TEST_F(ItensLancamento, ImportModeServiceItemsRemoveTheStagedPostingsOfARejectedEntry) {
  auto* wItens = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true, true);
  // Postings, links, account updates, the cost-centre rows of the postings, then the payroll rows.
  ASSERT_EQ(wItens->FListaDAOOnLine.size(), 11u);
  EXPECT_TRUE(wItens->FListaDAOOnLine[3]->InheritsFrom("TQNAB_EMPRESAS_TLCC"));
  TDAOFactory* wLan = wItens->FListaDAOOnLine[TLancamentoItemServicoMGR::cOnlineLancamentos];
  TDAOFactory* wTol = wItens->FListaDAOOnLine[TLancamentoItemServicoMGR::cOnlineVinculos];
  TDAOFactory* wUpd = wItens->FListaDAOOnLine[TLancamentoItemServicoMGR::cOnlineUpdateConta];
  EXPECT_EQ(wLan->GetTableName(), "QNAB_EMPRESAS_TLAN");
  EXPECT_EQ(wTol->GetTypePost(), tpIntegracao);
  for (int k : {-1, -2}) {  // staged accounting keys
    const int wEntrada = k == -1 ? -10 : -11;
    wTol->Append();
    wTol->FN("BDCODEMP").SetAsInteger(1);
    wTol->FN("BDCHAVE").SetAsInteger(k);
    wTol->FN("BDCHAVESER").SetAsInteger(wEntrada);
    wTol->Post();
    wLan->Append();
    wLan->FN("BDCODEMP").SetAsInteger(1);
    wLan->FN("BDCHAVE").SetAsInteger(k);
    wLan->Post();
    wUpd->Append();
    wUpd->FN("BDCODEMP").SetAsInteger(1);
    wUpd->FN("BDCHAVELAN").SetAsInteger(k);
    wUpd->FN("BDCODPLAPADRAO").SetAsInteger(1);
    wUpd->FN("BDCODTPLA").SetAsInteger(1);
    wUpd->Post();
  }
  wItens->ExcluiLancOnline(1, -10);
  EXPECT_EQ(wTol->RecordCount(), 1);
  EXPECT_EQ(wLan->RecordCount(), 1);
  EXPECT_EQ(wUpd->RecordCount(), 1);
  wLan->First();
  EXPECT_EQ(wLan->FN("BDCHAVE").AsInteger(), -2);
  // A key without postings changes nothing; nothing is written to the database.
  wItens->ExcluiLancOnline(1, -99);
  EXPECT_EQ(wTol->RecordCount(), 1);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
}

TEST_F(ItensLancamento, RemovingAnEntrysPostingsKeepsTheLinksOfOtherEntriesAndEndsOnALinkWithoutKey) {
  auto* wItens = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true, true);
  TDAOFactory* wLan = wItens->FListaDAOOnLine[TLancamentoItemServicoMGR::cOnlineLancamentos];
  TDAOFactory* wTol = wItens->FListaDAOOnLine[TLancamentoItemServicoMGR::cOnlineVinculos];
  TDAOFactory* wUpd = wItens->FListaDAOOnLine[TLancamentoItemServicoMGR::cOnlineUpdateConta];
  // Staged links (entry, posting key): entry -11 was linked first to the grouped posting -1 that
  // entry -10 shares; entry -10 also has a link whose posting key was never given.
  const struct {
    int Entrada;
    Variant Chave;
  } cVinculos[] = {{-11, Variant(-1)}, {-10, Variant(-1)}, {-10, Variant()}};
  for (const auto& v : cVinculos) {
    wTol->Append();
    wTol->FN("BDCODEMP").SetAsInteger(1);
    wTol->FN("BDCHAVE").SetAsVariant(v.Chave);
    wTol->FN("BDCHAVESER").SetAsInteger(v.Entrada);
    wTol->Post();
  }
  wLan->Append();
  wLan->FN("BDCODEMP").SetAsInteger(1);
  wLan->FN("BDCHAVE").SetAsInteger(-1);
  wLan->Post();
  // An account update without posting key must not be taken for the keyless link's.
  wUpd->Append();
  wUpd->FN("BDCODEMP").SetAsInteger(1);
  wUpd->FN("BDCODPLAPADRAO").SetAsInteger(1);
  wUpd->FN("BDCODTPLA").SetAsInteger(1);
  wUpd->Post();

  wItens->ExcluiLancOnline(1, -10);
  ASSERT_EQ(wTol->RecordCount(), 1);
  wTol->First();
  EXPECT_EQ(wTol->FN("BDCHAVESER").AsInteger(), -11);
  EXPECT_EQ(wTol->FN("BDCHAVE").AsInteger(), -1);
  EXPECT_EQ(wLan->RecordCount(), 0);
  EXPECT_EQ(wUpd->RecordCount(), 1);
}

TEST_F(ItensLancamento, HeaderCheckSettersAreKeptAndClearedAndThePlanReachesTheItemManager) {
  auto* wItens = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true, true);
  wItens->SetDataLan(EncodeDate(2024, 3, 5));
  wItens->SetParticipante(45);
  wItens->SetLancOnLineInconsistente(true);
  wItens->SetImportaNotaVlrContabDif_ISS(6);
  EXPECT_EQ(wItens->GetDataLan(), EncodeDate(2024, 3, 5));
  EXPECT_EQ(wItens->GetParticipante(), 45);
  EXPECT_TRUE(wItens->GetLancOnLineInconsistente());
  EXPECT_EQ(wItens->GetImportaNotaVlrContabDif_ISS(), 6);
  wItens->Inicializa();
  EXPECT_EQ(wItens->GetDataLan(), TDateTime());
  EXPECT_EQ(wItens->GetParticipante(), 0);
  EXPECT_FALSE(wItens->GetLancOnLineInconsistente());
  EXPECT_EQ(wItens->GetImportaNotaVlrContabDif_ISS(), 0);

  auto* wGoods = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true);
  wGoods->SetImportaNotaVlrContabDif_ICMS(7);
  wGoods->SetImportaNotaVlrContabDif_IPI(6);
  EXPECT_EQ(wGoods->GetImportaNotaVlrContabDif_ICMS(), 7);
  EXPECT_EQ(wGoods->GetImportaNotaVlrContabDif_IPI(), 6);

  auto* wEnt = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  wEnt->AddAggregateDAO(wGoods);
  auto* wPlano = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
  wPlano->SetDAOAcoesInconsistencias(wEnt, true);
  EXPECT_EQ(wGoods->GetOKA_BASE_TACOESINCONSMGR(), wPlano);
}
