// The incoming and outgoing product line managers (bindings, server product orders, CST checks of
// each side, stored lines of the duplicate check, review of a bulk exits session) and the original
// taxes of imported product lines (writer, unit matching, history copy, commit of a session).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "support/BancoTeste.h"
#include "support/Valores.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;

namespace ProdutosLadosImpostosOriginaisTest_ {

using teste::Moeda;

// Fixture of all tests below. Members are destroyed in reverse order, so FDono and the managers it
// owns go before FBanco, whose connection they may still use. Keep FBanco declared first.
class ProdutosLadosFixture : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  Variant Valor(const std::string& prSQL) { return Con().ValorSQL(prSQL); }
  int64_t Inteiro(const std::string& prSQL) { return Valor(prSQL).AsInt64Def(); }
  void SQL(const std::string& prSQL) { Con().ExecSQL(prSQL); }

  // One product line of (company 1, key 10, item 1) with the CSTs given, in an import manager.
  template <class T>
  void Linha(T* p, int prOrdemPro, int prCstPis, int prCstCof, int prCstIpi) {
    // Everything but the product order and the three CSTs is fixed, so two lines made here differ
    // only in the arguments. Tests that need another entry key edit the line afterwards.
    p->Append();
    p->SetCODEMP(1);
    p->SetCHAVE(10);
    p->SetORDEM(1);
    p->SetORDEMPRO(prOrdemPro);
    p->SetCODPROD(55);
    p->SetVLRITEM(Moeda("10"));
    // The CST arguments are codes of the registries, not the CST text itself: 901 stands for
    // whatever row BDCODCSTPIS = 901 holds. Zero skips the setter, so the column stays as Append
    // left it.
    if (prCstPis) p->SetCODCSTPIS(Variant(prCstPis));
    if (prCstCof) p->SetCODCSTCOF(Variant(prCstCof));
    if (prCstIpi) p->SetCODCSTIPI(Variant(prCstIpi));
    p->Post();
  }
  // Copies the messages in list order, so a test can check both the texts and the order in which
  // the checks reported them.
  std::vector<std::string> Mensagens(TInconsistencias_KVT& L) {
    std::vector<std::string> w;
    for (int i = 0; i < L.Count(); ++i) w.push_back(L.Items(i).FMensagem);
    return w;
  }
};

}  // namespace ProdutosLadosImpostosOriginaisTest_

using namespace ProdutosLadosImpostosOriginaisTest_;

// ---- Product orders ---------------------------------------------------------------------------------

TEST_F(ProdutosLadosFixture, ProductOrderBlocksNeverOverlapAndLieAboveTheStoredOrders) {
  // The stored order 4 is the floor: a block drawn for this item has to start at 5 or higher.
  SQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO) values (1, 8, 3, 4)");
  // Two blocks of three for the same item, before either is stored.
  const int a = TOKA_EMP_TMOVPROSAIMGR::GetOrdemProduto_Integracao(1, 8, 3, 3);
  // Same arguments, and still nothing stored from the first call. An order worked out only from
  // the table's highest value would return the same block twice, so the first call has to reserve
  // its numbers.
  const int b = TOKA_EMP_TMOVPROSAIMGR::GetOrdemProduto_Integracao(1, 8, 3, 3);
  EXPECT_GT(a, 4);
  // A block of three from a covers a to a + 2. With a = 5 it holds 5, 6 and 7, so b must be 8 or
  // more, or 2 or less. Which of the two lies lower is left open.
  EXPECT_TRUE(b >= a + 3 || a >= b + 3) << a << " " << b;
  // A second connection draws from the same sequence.
  auto wOutra = FBanco.NovaConexao();
  TYKMetodosClient wCliente(wOutra.get());
  // The last argument is the size of the block, here two, so c covers c and c + 1. That is why the
  // check below is lopsided: c has to clear three orders of a or b, while they have to clear only
  // two of c.
  const int c = wCliente.GetOrdemProduto(1, 1, 8, 3, 2);
  for (int o : {a, b}) EXPECT_TRUE(c >= o + 3 || o >= c + 2) << o << " " << c;
  // One order of an item without products, on the other side: 1.
  EXPECT_EQ(TOKA_EMP_TMOVPROENTMGR::GetOrdemProduto(1, 8, 1), 1);
  // A block of zero orders is refused with an exception; no order is returned for it.
  EXPECT_THROW(wCliente.GetOrdemProduto(1, 1, 8, 3, 0), Exception);
}

TEST_F(ProdutosLadosFixture, ListOfProductOrdersGivesTheNextOrderOfEachItemOfTheCompany) {
  // Orders 1 and 7 of one item leave a gap. The next order is the highest plus one, 8, and the gap
  // from 2 to 6 is not filled.
  SQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO) values (1, 8, 1, 1)");
  SQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO) values (1, 8, 1, 7)");
  SQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO) values (1, 9, 2, 3)");
  // Same entry key and item in another company. If the company were ignored, the order 40 would
  // push "1-8-1" to 41.
  SQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO) values (2, 8, 1, 40)");
  const auto w = TOKA_EMP_TMOVPROENTMGR::GetListaOrdemProduto(1);
  // The map is keyed "company-key-item" and has an entry only for items with stored products of
  // the company asked for, so company 2 adds none.
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w.at("1-8-1"), 8);
  EXPECT_EQ(w.at("1-9-2"), 4);
  // The exits have a table of their own. With only incoming lines stored, their list is empty
  // rather than a copy of the other side's.
  EXPECT_TRUE(TOKA_EMP_TMOVPROSAIMGR::GetListaOrdemProduto(1).empty());
}

// ---- Bindings -----------------------------------------------------------------------------------------

TEST_F(ProdutosLadosFixture, BindingsByModeAndTheImportStructures) {
  // Outgoing bulk import: the session table in packets of 5000, nothing opened.
  auto* s = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, true, true);
  // The expected name goes through NomeFisico as well, so the comparison holds for the physical
  // name and not for the logical one written here.
  EXPECT_EQ(s->GetTableName(), NomeFisico("TMP_OKA_EMP_TMOVPROSAI_TEMP"));
  EXPECT_EQ(s->GetPacketRecords(), 5000);
  EXPECT_FALSE(s->Active());
  EXPECT_TRUE(s->GravaTemporarioNaBase());
  EXPECT_EQ(s->GetDeleteHugeFileForTpIntegracao(), "");
  EXPECT_EQ(s->GetProcessoBloqueioLanc(), "frLancamentoSaida");
  EXPECT_EQ(s->GetTipoAgregacaoTreeView(), 2);
  // Outgoing outside an import: no select either.
  EXPECT_FALSE(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, false)->Active());
  // Import structures: every working column once, stored names from the table.
  auto* si = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, true, false);
  // The fourth argument makes the difference: with true the import manager stays closed on the
  // session table, with false it opens at once and has its working columns ready.
  EXPECT_TRUE(si->Active());
  for (const char* c : {"BDCODSAIDA", "BDCNPJ", "BDFCRETIDO", "BDCSTPIS", "BDVLRAFRMM", "BDVLRFRETE"})
    EXPECT_NE(si->FindField(c), nullptr) << c;
  auto* e = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FDono.get(), true, true);
  for (const char* c : {"BDCNPJTER", "BDREGEXPNATBC", "BDCBNEF", "BDALIQICMSORIGINAL", "BDVLRII"})
    EXPECT_NE(e->FindField(c), nullptr) << c;
  // Names go into the set in upper case, and insert returns false for one already there. A column
  // defined twice is therefore caught even when the two spellings differ only in case.
  std::set<std::string> wNomes;
  for (const auto& n : e->FieldNames()) EXPECT_TRUE(wNomes.insert(UpperCase(n)).second) << n;
  EXPECT_EQ(e->GetProcessoBloqueioLanc(), "frLancamentoEntrada");
  // In memory: numbering the product order, outside the review tree.
  auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(FDono.get(), true, true, false);
  // CreateMGR and CreateMgr are two different functions whose names differ only in case. This one
  // gives a manager that posts to memory, so a slip in the spelling changes where the rows go.
  EXPECT_EQ(m->GetTypePost(), tpMemory);
  EXPECT_NE(m->GetTipoAgregacaoTreeView(), 2);
}

TEST_F(ProdutosLadosFixture, StoredLinesSelectBuildsItsWherePartOnlyFromWhatIsGiven) {
  // With a null company and two empty texts there is no "where" at all, while the order by
  // company, key, item and product order stays.
  EXPECT_EQ(TOKA_EMP_TMOVPROENTMGR::GetSqlMovProdExistentes(Variant(), TTextoSQL(), TTextoSQL()),
            "select M.bdCODEMP, M.bdCHAVE, M.bdORDEM, M.bdORDEMPRO, M.bdCODPROD, M.bdQTDITEM, M.bdVLRITEM, "
            "M.bdVLRDESC, M.bdVLRDESPACESSORIA from OKA_EMP_TMOVPROENT M order by M.bdCODEMP, M.bdCHAVE, "
            "M.bdORDEM, M.bdORDEMPRO ");
  TTextoSQL wOnde("M.bdCHAVE = ");
  wOnde << 10;
  const std::string w = TOKA_EMP_TMOVPROSAIMGR::GetSqlMovProdExistentes(Variant(1), wOnde, TTextoSQL());
  // The company condition comes first and the given text is joined to it with "and". The double
  // spaces belong to the text the builder produces, so tidying them there breaks this comparison.
  EXPECT_NE(w.find("from OKA_EMP_TMOVPROSAI M where  M.bdcodemp = 1  and M.bdCHAVE = 10 order by"), std::string::npos) << w;
  // The stored lines are loaded and a line equal to one of them is taken as a duplicate.
  SQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDVLRITEM, BDQTDITEM, "
      "BDVLRDESC, BDVLRDESPACESSORIA) values (1, 10, 1, 1, 55, 10, 0, 0, 0)");
  // The stored lines have to be loaded before the check runs, since the check has only the manager
  // to find them in.
  auto* p = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, true);
  p->SetDAOMovProdExistentes(Variant(1), wOnde, TTextoSQL());
  // Product 55 and value 10 agree with the stored row. Quantity, discount and expenses are never
  // set on this line while the stored row holds 0, and the two still count as equal.
  Linha(p, 1, 0, 0, 0);
  TInconsistencias_KVT L(nullptr);
  p->GetInconsistenciaRegistroDAO(&L);
  ASSERT_EQ(L.Count(), 1);
  EXPECT_NE(L.Items(0).FMensagem.find("lançamento já existente na base!"), std::string::npos);
}

// ---- CST checks ---------------------------------------------------------------------------------------

TEST_F(ProdutosLadosFixture, CSTsAreCheckedAgainstTheRegistriesOfTheirSide) {
  // PIS and COFINS 50 are codes of entries; IPI 00 of entries, 50 of exits.
  SQL("insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (901, '50')");
  // Each code points to a CST of one side only: 901 to PIS '50' (entries), 902 to COFINS '01'
  // (exits), 903 to IPI '50' (exits). The same line should thus give one finding as an exit and
  // two as an entry.
  SQL("insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (902, '01')");
  SQL("insert into OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI) values (903, '50')");
  TObjListaDAOConsulta wLista(FDono.get());
  auto* s = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, true);
  // The registries are read through this list. A manager without it cannot judge a CST and reports
  // none, as the last case of this test shows.
  s->SetObjListaDaoConsulta(&wLista);
  Linha(s, 1, 901, 902, 903);
  TInconsistencias_KVT L(nullptr);
  s->GetInconsistenciaRegistroDAO(&L);
  ASSERT_EQ(L.Count(), 1);
  EXPECT_EQ(L.Items(0).FMensagem,
            "Lançamento de produto: chave da NF 10, ordem da NF 1, ordem do produto 1: CST PIS inválido para saída!");
  EXPECT_EQ(L.Items(0).FChaveDocumento, "");

  auto* e = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FDono.get(), true, true);
  e->SetObjListaDaoConsulta(&wLista);
  Linha(e, 1, 901, 902, 903);
  TInconsistencias_KVT LE(nullptr);
  e->GetInconsistenciaRegistroDAO(&LE);
  const auto m = Mensagens(LE);
  // PIS '50' is valid for entries, so only COFINS and IPI are reported, in that order.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "Lançamento de produto: chave da NF 10, ordem da NF 1, ordem do produto 1: CST Cofins inválido para entrada!");
  EXPECT_EQ(m[1], "Lançamento de produto: chave da NF 10, ordem da NF 1, ordem do produto 1: CST IPI inválido para entrada!");

  // A line the base check marked (no entry key) gets no CST message; without registries nothing.
  auto* s2 = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, true);
  s2->SetObjListaDaoConsulta(&wLista);
  Linha(s2, 2, 901, 0, 0);
  // Linha posts the line with key 10, so the key is cleared in a second edit. The base check then
  // gives the single finding, and the PIS code 901, wrong for an exit, is no longer reported
  // beside it.
  s2->Edit();
  s2->SetCHAVE(0);
  s2->Post();
  TInconsistencias_KVT L2(nullptr);
  s2->GetInconsistenciaRegistroDAO(&L2);
  ASSERT_EQ(L2.Count(), 1);
  EXPECT_EQ(L2.Items(0).FMensagem.find("CST"), std::string::npos);
  auto* s3 = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, true);
  // The same wrong PIS code as above, but no list was set on this manager, so the line passes
  // without a finding.
  Linha(s3, 3, 901, 0, 0);
  TInconsistencias_KVT L3(nullptr);
  s3->GetInconsistenciaRegistroDAO(&L3);
  EXPECT_EQ(L3.Count(), 0);
}

TEST_F(ProdutosLadosFixture, ReviewOfABulkExitsSessionListsItsProductLineFindings) {
  // The description is stored only here. The finding rows carry just the code 9901, and the text
  // appears in the review through that code.
  SQL("insert into TINCONSISTENCIAS (BDID, BDORDEM, BDCODINCONSISTENCIA, BDDESCRICAO) values (9901, 1, 9901, 'Produto sem cadastro')");
  SQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (31, 1, 7)");
  SQL("insert into TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM) values (31, 1, 7, 2)");
  // This finding has type 3 and names product order 5, so it belongs to a product line. The next
  // one, on the same item, has type 15 and no product order, and must not be listed.
  SQL("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDTIPOINCON, "
      "BDCODINCONSISTENCIA) values (31, 1, 7, 2, 5, 3, 9901)");
  SQL("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDTIPOINCON, BDCODINCONSISTENCIA) "
      "values (31, 1, 7, 2, 15, 9901)");
  auto* s = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, true, true);
  // GetSQLInconsistencias takes no argument, so the session it selects has to be set on the
  // manager first.
  s->SetSessaoImp(31);
  const auto wLinhas = Con().ConsultaSQL(s->GetSQLInconsistencias());
  ASSERT_EQ(wLinhas.size(), 1u);
  EXPECT_EQ(wLinhas[0][4].AsInt64(), 5);
  // The message is put together from the keys of the finding and the description of its code: key
  // 7, item 2, product order 5, then the text for 9901.
  EXPECT_EQ(wLinhas[0][5].AsString(), "Chave: 7 - Ordem: 2 - Ordem produto: 5 - Produto sem cadastro");
  EXPECT_EQ(wLinhas[0][8].AsString(), "SAI");
}

// ---- Original taxes -------------------------------------------------------------------------------------

TEST_F(ProdutosLadosFixture, WriterWritesOnlyTheValuesGivenAndNumbersTheLinksOfTheRun) {
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, true);
  // The aggregate is looked up by class name and then cast without a run-time check, so the name
  // in the string and the type in the cast have to be changed together.
  auto* D = static_cast<TOKA_EMP_TMOVPROENTIMPORIMGR*>(I->GetDaoAgregado("TOKA_EMP_TMOVPROENTIMPORIMGR"));
  ASSERT_NE(D, nullptr);
  // An import writes them with the item; outside imports they are not posted with it.
  EXPECT_TRUE(D->GetPostAggregate());
  auto* wFora = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, false);
  EXPECT_FALSE(wFora->GetDaoAgregado("TOKA_EMP_TMOVPROENTIMPORIMGR")->GetPostAggregate());
  // Taken out of the item manager, D gets its rows from the writer alone, and they reach the table
  // by its own CommitRetanning instead of by a post of the item.
  I->RemoveAggregateDAO(D);
  TImportacaoImpostoOriginalEntrada W(FDono.get());
  W.SetDAOImpOri(D);
  for (int wDoc : {100, 101}) {
    for (int wPro : {1, 2}) {
      if (wDoc == 101 && wPro == 2) break;
      // Each row is one cycle: this call, then the setters, then SetRegistro. A value meant for a
      // row has to be set between the two.
      W.InicializaVariaveis();
      W.SetCODEMPLay(1);
      W.SetCHAVELay(wDoc);
      W.SetORDEMLay(1);
      W.SetORDEMHISTLay(wPro);
      W.SetCODCSTICMSLay(0);
      W.SetCODCSTPISLay(wPro == 1 ? 7 : 0);
      // Exactly -1 means "not given" and leaves the column null. The rate below, -0.9999, is the
      // nearest value above it that four decimals can hold, and it must be stored as it is.
      W.SetBCICMSLay(Moeda("-1"));
      W.SetALIQICMSLay(Moeda("-0.9999"));
      W.SetVLRICMSLay(Moeda("12.34"));
      W.SetCodProdArqLay("ARQ-" + std::to_string(wPro));
      // A lone "#" counts as no code: BDCODSAIDA comes back null.
      W.SetCODSAIDALay("#");
      W.SetCNPJTerLay(" # ");
      W.SetNomeTerLay("Fornecedor");
      // Zero is a real value here and is stored, unlike the CST codes above, where zero leaves the
      // column null.
      W.SetORDEMPROORIGLay(0);
      W.SetRegistro();
    }
  }
  D->CommitRetanning();
  EXPECT_EQ(W.GetORDVINCPRO(), 3);
  const auto r = Con().ConsultaSQL(
      "select BDCHAVE, BDORDEMHIST, BDORDVINCPRO, BDCODCSTICMS, BDCODCSTPIS, BDBCICMS, BDALIQICMS, BDVLRICMS, "
      "BDCODPRODARQ, BDCODSAIDA, BDORDEMPROORIG from OKA_EMP_TMOVPROENTIMPORI where BDCODEMP = 1 and BDCHAVE in (100, 101) "
      "order by BDCHAVE, BDORDEMHIST");
  ASSERT_EQ(r.size(), 3u);
  for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i][2].AsInt64(), static_cast<int64_t>(i + 1));
  EXPECT_TRUE(r[0][3].IsNull());  // CST 0: empty
  EXPECT_EQ(r[0][4].AsInt64Def(), 7);
  EXPECT_TRUE(r[1][4].IsNull());
  EXPECT_TRUE(r[0][5].IsNull());  // exactly -1: not given
  EXPECT_EQ(r[0][6].AsCurrency(), Moeda("-0.9999"));
  EXPECT_EQ(r[0][7].AsCurrency(), Moeda("12.34"));
  EXPECT_EQ(r[1][8].AsString(), "ARQ-2");
  EXPECT_TRUE(r[0][9].IsNull());
  // The null check comes first, so that the 0 compared next can only be a stored one.
  ASSERT_FALSE(r[0][10].IsNull());
  EXPECT_EQ(r[0][10].AsInt64(), 0);
}

TEST_F(ProdutosLadosFixture, InASessionTheFileCodeLandsInTheIssuerCodeWhichAGivenIssuerCodeOverwrites) {
  auto* D = TOKA_EMP_TMOVPROSAIIMPORIMGR::CreateMgr(FDono.get(), true, true, true);
  // The session goes on the manager, not on the writer, which has no setter call for it here. The
  // rows are later found under 44.
  D->SetSessaoImp(44);
  TImportacaoImpostoOriginalSaida W(FDono.get());
  W.SetDAOImpOri(D);
  for (int k : {1, 2}) {
    W.InicializaVariaveis();
    W.SetCODEMPLay(1);
    W.SetCHAVELay(70);
    W.SetORDEMLay(1);
    W.SetORDEMHISTLay(k);
    W.SetCodProdArqLay("ARQ");
    // The first line has only the file's code, so "ARQ" ends up in BDCODSAIDA. The second has
    // both, and the issuer's "EMIT-9" wins. BDCODPRODARQ stays null in the first row read back.
    if (k == 2) W.SetCODSAIDALay("EMIT-9");
    W.SetAPEUNIMEDLay("cx");
    W.SetRegistro();
  }
  D->CommitRetanning();
  // On the session table no link numbers are given: the counter stays at 0 and the column is null,
  // whereas the incoming writer above counted to 3.
  EXPECT_EQ(W.GetORDVINCPRO(), 0);
  const auto r = Con().ConsultaSQL(
      "select BDCODSAIDA, BDCODPRODARQ, BDAPEUNIMED, BDORDVINCPRO from TMP_OKA_EMP_TMOVSAIIMPORI_TEMP "
      "where BDSESSAO = 44 order by BDORDEMHIST");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0][0].AsString(), "ARQ");
  EXPECT_TRUE(r[0][1].IsNull());
  EXPECT_EQ(r[1][0].AsString(), "EMIT-9");
  EXPECT_EQ(r[0][2].AsString(), "cx");
  EXPECT_TRUE(r[0][3].IsNull());
}

TEST_F(ProdutosLadosFixture, SessionRowsTakeTheSessionOfTheirManagerAndOneNotYetNumberedStagesThemUnderZero) {
  auto* D = TOKA_EMP_TMOVPROSAIIMPORIMGR::CreateMgr(FDono.get(), true, true, true);
  TImportacaoImpostoOriginalSaida W(FDono.get());
  W.SetDAOImpOri(D);
  // The return to 0 after 46 is the telling step: a writer that kept the last session numbered
  // would put the third row under 46.
  const std::vector<int> wSessoes = {0, 46, 0, 47};
  for (size_t k = 0; k < wSessoes.size(); ++k) {
    // The session changes while the writer stays attached and rows are still uncommitted. Each row
    // has to keep the number valid when it was staged; read only at the commit, all four would get
    // 47.
    D->SetSessaoImp(wSessoes[k]);
    W.InicializaVariaveis();
    W.SetCODEMPLay(1);
    W.SetCHAVELay(71);
    W.SetORDEMLay(1);
    W.SetORDEMHISTLay(static_cast<int>(k) + 1);
    W.SetCodProdArqLay("ARQ");
    W.SetRegistro();
  }
  D->CommitRetanning();
  const auto r = Con().ConsultaSQL(
      "select BDSESSAO from TMP_OKA_EMP_TMOVSAIIMPORI_TEMP where BDCODEMP = 1 and BDCHAVE = 71 order by BDORDEMHIST");
  ASSERT_EQ(r.size(), wSessoes.size());
  for (size_t k = 0; k < r.size(); ++k) {
    // A session not yet numbered is stored as 0 and not as null, so these rows can still be found
    // by an equality on BDSESSAO.
    ASSERT_FALSE(r[k][0].IsNull()) << k;
    EXPECT_EQ(r[k][0].AsInt64(), wSessoes[k]) << k;
  }
}

TEST_F(ProdutosLadosFixture, UnitAliasesAreMatchedIgnoringCaseTakingTheLowestCode) {
  for (auto [c, a] : {std::pair{5, "UN"}, std::pair{3, "un"}, std::pair{8, "KG"}})
    SQL("insert into TMP_TUNIDADEMEDIDA_TEMP (BDSESSAO, BDCODUNIMED, BDAPEUNIMED) values (90, " + std::to_string(c) +
        ", '" + a + "')");
  // Outgoing: one statement over the session's staged rows.
  SQL("insert into TMP_OKA_EMP_TMOVSAIIMPORI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMHIST, BDAPEUNIMED) "
      "values (45, 1, 70, 1, 1, 'Un')");
  // This row already has unit 9, although its alias KG would lead to 8. It shows that the matching
  // fills empty units and does not overwrite set ones.
  SQL("insert into TMP_OKA_EMP_TMOVSAIIMPORI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMHIST, BDAPEUNIMED, "
      "BDCODUNIMED) values (45, 1, 70, 1, 2, 'KG', '9')");
  SQL("insert into TMP_OKA_EMP_TMOVSAIIMPORI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMHIST, BDAPEUNIMED) "
      "values (45, 1, 70, 1, 3, 'LT')");
  auto* D = TOKA_EMP_TMOVPROSAIIMPORIMGR::CreateMgr(FDono.get(), true, true, true);
  // Two sessions are in play: 45 on the manager picks the staged rows to update, and 90 in the
  // next call picks the unit table they are matched against.
  D->SetSessaoImp(45);
  D->AtualizaChavesUnidadeMedida(90, true);
  const auto r = Con().ConsultaSQL(
      "select BDCODUNIMED from TMP_OKA_EMP_TMOVSAIIMPORI_TEMP where BDSESSAO = 45 order by BDORDEMHIST");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0][0].AsInt64Def(), 3);
  EXPECT_EQ(r[1][0].AsInt64Def(), 9);  // already positive: kept
  EXPECT_TRUE(r[2][0].IsNull());        // no unit of that alias

  // Incoming: over the rows held.
  auto* E = TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(FDono.get(), true, true);
  // "KG" gives 8, "un" matches both 5 and 3 and takes the lower, and an empty alias matches
  // nothing and reads as 0.
  for (const char* a : {"KG", "un", ""}) {
    E->Append();
    E->SetCODEMP(Variant(1));
    E->SetCHAVE(Variant(5));
    E->SetORDEM(Variant(1));
    E->SetORDEMHIST(Variant(E->RecordCount() + 1));
    E->FieldByName("BDAPEUNIMED").SetAsString(a);
    E->Post();
  }
  E->AtualizaChavesUnidadeMedida(90, false);
  // The reading starts from First again, so it does not depend on the row the update left current.
  E->First();
  EXPECT_EQ(E->GetCODUNIMED(), 8);
  E->Next();
  EXPECT_EQ(E->GetCODUNIMED(), 3);
  E->Next();
  EXPECT_EQ(E->GetCODUNIMED(), 0);
}

TEST_F(ProdutosLadosFixture, HistoryCopiesTheItemsProductLinesOrNothing) {
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, false);
  auto* D = static_cast<TOKA_EMP_TMOVPROENTIMPORIMGR*>(I->GetDaoAgregado("TOKA_EMP_TMOVPROENTIMPORIMGR"));
  ASSERT_NE(D, nullptr);
  SQL("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) values (1, 20, 1, 1102001)");
  SQL("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) values (1, 20, 2, 1102001)");
  // The product orders 30 and 31 are not carried over: the history numbers its rows from 1, in the
  // same order.
  SQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDBCICMS) values (1, 20, 1, 30, 80)");
  SQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDBCICMS) values (1, 20, 1, 31, 20)");
  // Item 2 has no product lines: nothing is written.
  I->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 1 and BDCHAVE = 20 and BDORDEM = 2");
  // The item to copy is the parent's current row, so each change of I's CommandText above a call
  // also changes what is copied.
  D->GerarHistorico();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVPROENTIMPORI"), 0);
  EXPECT_EQ(D->GetQtdPendentes(), 0);
  I->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 1 and BDCHAVE = 20 and BDORDEM = 1");
  D->GerarHistorico();
  const auto r = Con().ConsultaSQL(
      "select BDORDEMHIST, BDBCICMS, BDCODNAT from OKA_EMP_TMOVPROENTIMPORI where BDCHAVE = 20 order by BDORDEMHIST");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0][0].AsInt64(), 1);
  EXPECT_EQ(r[1][0].AsInt64(), 2);
  EXPECT_EQ(r[0][1].AsCurrency(), Moeda("80"));
  // The product rows were stored without a nature, so 1102001 can only come from the item row.
  EXPECT_EQ(r[1][2].AsInt64Def(), 1102001);
}

TEST_F(ProdutosLadosFixture, CommitOfAnExitsSessionMovesStagedProductLinesAndOriginalTaxesOnceUnderTheFinalKey) {
  // Both tables go through the same steps; only the names and the last key column differ, so a
  // further table needs just one more row here.
  struct {
    const char* Sessao;
    const char* Tabela;
    const char* Chave;  // key columns besides company and entry key
  } wCasos[] = {{"TMP_OKA_EMP_TMOVPROSAI_TEMP", "OKA_EMP_TMOVPROSAI", "BDORDEM, BDORDEMPRO"},
                {"TMP_OKA_EMP_TMOVSAIIMPORI_TEMP", "OKA_EMP_TMOVPROSAIIMPORI", "BDORDEM, BDORDEMHIST"}};
  SQL("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 40)");
  // Staged under key 900 but meant for the existing entry 40: BDEDITCHAVE gives the final key its
  // lines must land under.
  SQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (81, 1, 900, 40)");
  // Entry 901 is marked inconsistent, so its lines must not reach the final tables.
  SQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (81, 1, 901, 1)");
  for (const auto& c : wCasos) {
    SQL(std::string("insert into ") + c.Tabela + " (BDCODEMP, BDCHAVE, " + c.Chave + ") values (1, 40, 1, 99)");
    for (int k : {900, 901})
      for (int o : {1, 2})
        SQL(std::string("insert into ") + c.Sessao + " (BDSESSAO, BDCODEMP, BDCHAVE, " + c.Chave + ") values (81, 1, " +
            std::to_string(k) + ", 1, " + std::to_string(o) + ")");
  }
  SQL("execute procedure SP_COMMIT_IMP_SAIDA(81, 0, 0)");
  // Run a second time on purpose: with the staged rows gone, it must neither double the moved
  // lines nor delete them.
  SQL("execute procedure SP_COMMIT_IMP_SAIDA(81, 0, 0)");
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Tabela);
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + c.Tabela + " where BDCODEMP = 1 and BDCHAVE = 40"), 2);
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + c.Tabela + " where BDCHAVE in (900, 901)"), 0);
    // The staging is emptied completely, including the lines of the entry that was not moved.
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + c.Sessao + " where BDSESSAO = 81"), 0);
  }
}

TEST_F(ProdutosLadosFixture, CopyOfTheParentsRowAppendsOnceAndTheConsultationListHoldsOneManagerPerClass) {
  // A parent whose rows carry the original-tax key (a product line read with its history order).
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, false);
  auto* D = static_cast<TOKA_EMP_TMOVPROSAIIMPORIMGR*>(I->GetDaoAgregado("TOKA_EMP_TMOVPROSAIIMPORIMGR"));
  ASSERT_NE(D, nullptr);
  SQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDBCICMS) values (1, 30, 1, 1, 10)");
  I->CommandText("select P.BDCODEMP, P.BDCHAVE, P.BDORDEM, P.BDORDEMPRO + 0 as BDORDEMHIST, P.BDBCICMS, "
                 "cast(null as varchar(60)) as BDCODSAIDA from OKA_EMP_TMOVPROSAI P where P.BDCHAVE = 30");
  D->SetLancamento();  // the product line (key 30|1|1) is the cache's: nothing
  EXPECT_EQ(D->RecordCount(), 0);
  I->CommandText("select 1 as BDCODEMP, 30 as BDCHAVE, 1 as BDORDEM, 2 as BDORDEMHIST, 12.5 as BDBCICMS "
                 "from RDB$DATABASE");
  D->SetLancamento();
  // The second call finds the key 30, 1, 2 already written and adds nothing, so the count below is
  // 1.
  D->SetLancamento();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVPROSAIIMPORI"), 1);
  EXPECT_EQ(Valor("select BDBCICMS from OKA_EMP_TMOVPROSAIIMPORI where BDORDEMHIST = 2").AsCurrency(), Moeda("12.5"));

  // The consultation list of the owner takes one manager of the class.
  TObjListaDAOConsulta wLista(FDono.get());
  auto* H = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, false);
  // The list is set on H alone. The two managers created under H register themselves in it without
  // being handed it.
  H->SetObjListaDaoConsulta(&wLista);
  auto* a = TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(H, true);
  auto* b = TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(H, true);
  a->AdicionaListaDAOConsulta();
  b->AdicionaListaDAOConsulta();
  ASSERT_EQ(wLista.Count(), 1);
  // The first manager registered stays; the second of the same class is ignored and does not
  // replace it.
  EXPECT_EQ(wLista.Items(0), a);
}

TEST_F(ProdutosLadosFixture, CreditBaseNatureOfACfop) {
  // Empties the registry first, so that nature "01" is the only one known and the zero results
  // below do not depend on rows the template database may hold.
  SQL("delete from OKA_BASE_TNATBCPISCOFINS");
  SQL("insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (41, '01')");
  auto* e = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FDono.get(), true, true);
  EXPECT_EQ(e->GetCodNatCred(1102), 41);
  EXPECT_EQ(e->GetCodNatCred(1101), 0);  // nature "02" not in the registry
  EXPECT_EQ(e->GetCodNatCred(5102), 0);  // no nature of credit
}

TEST_F(ProdutosLadosFixture, TheConsultationOfOriginalTaxesOpensWithCompanyEntryKeyAndEntryManager) {
  std::vector<TPedidoTela> wPedidos;
  // The handler stands in for the screen and records each request. It holds a reference to the
  // local vector, so it must not stay registered beyond this test.
  TPackagesUtil::RegistraTela("TfrConsultaImpostoOriginal", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, false);
  auto* D = static_cast<TOKA_EMP_TMOVPROPADRAOIMPORIMGR*>(I->GetDaoAgregado("TOKA_EMP_TMOVPROENTIMPORIMGR"));
  if (!D) D = TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(I, true);
  D->Show(FDono.get(), 7, 1234, I);
  // Removed before the assertions: a failing ASSERT leaves the function at once and would leave a
  // handler pointing to a vector that no longer exists.
  TPackagesUtil::RemoveTela("TfrConsultaImpostoOriginal");
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FSender, FDono.get());
  ASSERT_EQ(wPedidos[0].FObjetos.size(), 3u);
  // FEhInteiro tells which part of an entry holds the value: the company and key are read from
  // FInteiro, the entry manager from FComponente.
  EXPECT_TRUE(wPedidos[0].FObjetos[0].FEhInteiro);
  EXPECT_EQ(wPedidos[0].FObjetos[0].FInteiro, 7);
  EXPECT_EQ(wPedidos[0].FObjetos[1].FInteiro, 1234);
  EXPECT_EQ(wPedidos[0].FObjetos[2].FComponente, I);
}

// Lines of the entries' table and of the exits' session table written in turn, each amount its own
// value: every amount given lands in its own column of each, line after line.
TEST_F(ProdutosLadosFixture, WritersOfTheEntriesTableAndTheExitsSessionInTurnPutEachAmountInItsOwnColumn) {
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* E = static_cast<TOKA_EMP_TMOVPROENTIMPORIMGR*>(I->GetDaoAgregado("TOKA_EMP_TMOVPROENTIMPORIMGR"));
  ASSERT_NE(E, nullptr);
  I->RemoveAggregateDAO(E);
  auto* S = TOKA_EMP_TMOVPROSAIIMPORIMGR::CreateMgr(FDono.get(), true, true, true);
  S->SetSessaoImp(45);
  TImportacaoImpostoOriginalEntrada WE(FDono.get());
  WE.SetDAOImpOri(E);
  TImportacaoImpostoOriginalSaida WS(FDono.get());
  WS.SetDAOImpOri(S);
  using TSetter = void (TImportacaoImpostoOriginal::*)(Currency);
  // The setter is a pointer to a member of the common base class, so one table of values serves
  // both the incoming and the outgoing writer.
  struct TValor {
    TSetter Poe;
    const char* Coluna;
    int Centavos;  // of the first line; each line adds one real
  };
  // The amounts end in 11, 22, 33 and so on, and adding whole reals keeps that ending. An amount
  // in the wrong column thus shows by its cents which setter it came from.
  const std::vector<TValor> wValores = {{&TImportacaoImpostoOriginal::SetBCICMSLay, "BDBCICMS", 111},
                                        {&TImportacaoImpostoOriginal::SetALIQIMCSSTRETLay, "BDALIQIMCSSTRET", 222},
                                        {&TImportacaoImpostoOriginal::SetVLRFCPLay, "BDVLRFCP", 333},
                                        {&TImportacaoImpostoOriginal::SetBCIPILay, "BDBCIPI", 444},
                                        {&TImportacaoImpostoOriginal::SetVLRCOFINSLay, "BDVLRCOFINS", 555},
                                        {&TImportacaoImpostoOriginal::SetVLRISSQNLay, "BDVLRISSQN", 666}};
  auto wEsperado = [](const TValor& v, int prLinha, bool prSaida) {
    return Currency::FromRaw((v.Centavos + 100 * prLinha + (prSaida ? 5000 : 0)) * 100LL);
  };
  for (int k = 1; k <= 3; ++k)
    for (TImportacaoImpostoOriginal* W : {static_cast<TImportacaoImpostoOriginal*>(&WE), static_cast<TImportacaoImpostoOriginal*>(&WS)}) {
      // The two writers alternate within each line, so anything they shared, such as a column
      // position kept from the other table, would show as an amount in the wrong place.
      W->InicializaVariaveis();
      W->SetCODEMPLay(1);
      W->SetCHAVELay(80);
      W->SetORDEMLay(1);
      W->SetORDEMHISTLay(k);
      for (const TValor& v : wValores) (W->*v.Poe)(wEsperado(v, k, W == &WS));
      W->SetRegistro();
    }
  E->CommitRetanning();
  S->CommitRetanning();
  std::string wColunas;
  // The columns are selected in the order of wValores, so column c of a row can be compared
  // directly with value c.
  for (const TValor& v : wValores) wColunas += std::string(wColunas.empty() ? "" : ", ") + v.Coluna;
  for (const auto& [wTabela, wSaida] : {std::pair<std::string, bool>{"OKA_EMP_TMOVPROENTIMPORI where BDCODEMP = 1 and BDCHAVE = 80", false},
                                        {"TMP_OKA_EMP_TMOVSAIIMPORI_TEMP where BDSESSAO = 45", true}}) {
    const auto r = Con().ConsultaSQL("select " + wColunas + " from " + wTabela + " order by BDORDEMHIST");
    ASSERT_EQ(r.size(), 3u) << wTabela;
    for (size_t k = 0; k < r.size(); ++k)
      for (size_t c = 0; c < wValores.size(); ++c)
        EXPECT_EQ(r[k][c].AsCurrency(), wEsperado(wValores[c], static_cast<int>(k) + 1, wSaida))
            << wTabela << ": linha " << k + 1 << ", " << wValores[c].Coluna;
  }
}
