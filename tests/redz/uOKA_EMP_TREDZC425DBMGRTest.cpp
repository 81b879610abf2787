// Item totals of a reading: checks of staged rows, the modes of the three managers, the shared
// lookups, the ICMS sharing of a session, the commit under other owners and the clean-up.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQISSDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Shared ground for the tests of the three item managers. Nothing is seeded: each test stages its
// own rows, by a manager or by SQL, and reads the outcome back with Valor, Real or Mensagens.
// FDono is destroyed before FBanco, so what it owns goes while the connection still exists.
class ItensReducaoZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  int Valor(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }
  double Real(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsFloat(); }

  // One staged item under an ICMS-rate total (in memory of an import manager).
  static void ItemAliq(TOKA_EMP_TREDZC425ALIQMGR* prMgr, int prChave, int prOrdemICMS, int prOrdem, int prProduto,
                       const Variant& prMarca = Variant(), double prVlrAcu = 0) {
    prMgr->Append();
    prMgr->SetCODEMP(1);
    prMgr->SetCHAVE(prChave);
    prMgr->SetORDEMICMS(prOrdemICMS);
    prMgr->SetORDEMTOT(1);
    prMgr->SetORDEMC425(prOrdem);
    prMgr->SetCODPROD(prProduto);
    // The row carries the manager's own session number, by which the procedure and the queries of
    // a session find it.
    prMgr->FieldByName("BDSESSAO").SetAsInteger(prMgr->GetSessaoImp());
    // The mark is a Variant so that a row can also be staged without one: the default is null and
    // not 0.
    prMgr->FieldByName("BDINCONSISTENTE").SetAsVariant(prMarca);
    prMgr->SetVLRACU(prVlrAcu);
    prMgr->Post();
  }

  // Reduces the list to its texts, so one comparison covers their number, order and wording.
  static std::vector<std::string> Mensagens(const TInconsistencias_KVT& prLista) {
    std::vector<std::string> w;
    for (int i = 0; i < prLista.Count(); ++i) w.push_back(prLista.Items(i).FMensagem);
    return w;
  }
};

TEST_F(ItensReducaoZ, ChecksOfItemsUnderAnICMSRate) {
  // The first four values go into the staged row, Marca into BDINCONSISTENTE. An empty Esperadas
  // means that the row must pass.
  struct TCaso {
    int Chave, OrdemICMS, Ordem, Produto;
    Variant Marca;
    std::vector<std::string> Esperadas;
  };
  // The checks depend on each other. Without a mark, a missing product and a missing key are both
  // reported. With mark 6 and a product given, only the product message appears, although key and
  // orders are 0 too. Mark 1 on a complete row reports nothing.
  const std::vector<TCaso> wCasos = {
      {0, 1, 2, 0, Variant(),
       {"C425/D370 - Chave '0', ordem do ICMS '1', ordem '2': código do produto não informado!",
        "C425 - Ordem do ICMS '1', ordem '2', produto '0': chave do lançamento não existente na base!"}},
      {0, 0, 0, 15, Variant(6),
       {"C425/D370 - Chave '0', ordem do ICMS '0', ordem '0': produto não existente na base ou inconsistente!"}},
      {12, 0, 3, 15, Variant(), {"C425/D370 - Chave '12', ordem '3', produto '15': ordem ICMS não existente na base!"}},
      {12, 4, 0, 15, Variant(),
       {"C425/D370 - Chave '12' Ordem do ICMS '4', produto '15': ordem do lançamento não informada!"}},
      {12, 4, 3, 15, Variant(1), {}},
  };
  for (const auto& c : wCasos) {
    // A new manager for each case, so First finds the row of this case and none of the earlier
    // ones.
    auto* m = TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(FDono.get(), true, true, true);
    ItemAliq(m, c.Chave, c.OrdemICMS, c.Ordem, c.Produto, c.Marca);
    TInconsistencias_KVT wLista(nullptr);
    m->First();
    m->GetInconsistenciaRegistroDAO(&wLista);
    EXPECT_EQ(Mensagens(wLista), c.Esperadas);
  }
}

TEST_F(ItensReducaoZ, ChecksOfItemsOfEveryTotalizer) {
  auto* m = TOKA_EMP_TREDZC425MGR::CreateMgr(FDono.get(), true, true, false, true);
  // Captures the manager by reference and fills one row. The order is the key plus one, which
  // tells the messages apart: key 7 appears with order 8.
  auto wItem = [&](int prChave, int prProduto, const Variant& prMarca) {
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(prChave);
    m->SetORDEMTOT(5);
    m->SetORDEMC425(prChave + 1);
    m->SetCODPROD(prProduto);
    m->FieldByName("BDSESSAO").SetAsInteger(m->GetSessaoImp());
    m->FieldByName("BDDESCTOT").SetAsString("F1");
    m->FieldByName("BDINCONSISTENTE").SetAsVariant(prMarca);
    m->Post();
  };
  // Product 0 together with mark 6: the missing product wins and the message for the mark is not
  // added.
  wItem(7, 0, Variant(6));
  wItem(8, 3, Variant(6));
  wItem(0, 3, Variant());
  wItem(9, 3, Variant());
  TInconsistencias_KVT wLista(nullptr);
  // The check reads the current row, hence the walk. Four rows give three messages, as the last
  // one is complete.
  for (m->First(); !m->Eof(); m->Next()) m->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(Mensagens(wLista),
            (std::vector<std::string>{
                "C425/D370 - Chave '7', totalizador F1, ordem '8': código do produto não informado!",
                "C425/D370 - Chave '8', totalizador F1, ordem '9': produto não existente na base ou inconsistente!",
                "C425/D370 - Chave '0', totalizador F1, ordem '1': lançamento de Redução Z não existente na base!"}));
}

TEST_F(ItensReducaoZ, ModesOfTheThreeManagers) {
  // Of the four flags the first selects the editing or the reading module, as the next manager
  // shows with all of them false.
  auto* c = TOKA_EMP_TREDZC425MGR::CreateMgr(FDono.get(), true, false, true, false);
  EXPECT_EQ(c->GetTypePost(), tpMemory);
  EXPECT_EQ(c->GetOrderField(), "BDORDEMC425");
  EXPECT_EQ(c->GetDataModuleName(), "dmYKEmpresaCadastro");
  auto* t = TOKA_EMP_TREDZC425MGR::CreateMgr(FDono.get(), false, false, false, false);
  // Without any flag this manager posts to the table, while the one for the ICMS rate below is
  // still in memory with all its flags false. The defaults of the managers are not
  // interchangeable.
  EXPECT_EQ(t->GetTypePost(), tpTable);
  EXPECT_EQ(t->GetDataModuleName(), "dmYKEmpresaConsulta");
  auto* i = TOKA_EMP_TREDZC425MGR::CreateMgr(FDono.get(), false, true, true, true);
  EXPECT_EQ(i->GetTypePost(), tpIntegracao);
  // With import and session both set, rows go to the session table and not to the registry.
  EXPECT_EQ(i->GetTableName(), "TMP_OKA_EMP_TREDZC425_TEMP");

  auto* a = TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(FDono.get(), false, false, false);
  EXPECT_EQ(a->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(a->GetTypePost(), tpMemory);
  // The ISS manager opened for reading still binds the editing module.
  auto* s = TOKA_EMP_TREDZC425ALIQISSMGR::CreateMgr(FDono.get(), false, false, false);
  EXPECT_EQ(s->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(s->GetDataSetName(), "tbOKA_EMP_TREDZC425ALIQISS");
  auto* si = TOKA_EMP_TREDZC425ALIQISSMGR::CreateMgr(FDono.get(), false, true, true);
  EXPECT_EQ(si->GetTypePost(), tpIntegracao);
  EXPECT_TRUE(si->GetHugeFileForTpIntegracao());
}

TEST_F(ItensReducaoZ, SharedLookupsComeFromTheConsultationList) {
  TObjListaDAOConsulta wLista(nullptr);
  auto* a = TOKA_EMP_TREDZC425MGR::CreateMgr(FDono.get(), false, true, false, true);
  auto* b = TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(FDono.get(), false, true, true);
  a->SetObjListaDaoConsulta(&wLista);
  b->SetObjListaDaoConsulta(&wLista);
  // The order matters: the first manager finds the list without lookups and puts them there, and
  // the second takes the same objects, which is why the pointers are compared.
  a->SetDAOExistentes(Variant(1), "");
  b->SetDAOExistentes(Variant(1), "");
  ASSERT_NE(a->GetDAONatRecExistentes(), nullptr);
  EXPECT_EQ(a->GetDAONatRecExistentes(), b->GetDAONatRecExistentes());
  ASSERT_NE(a->GetDAOCFOPExistentes(), nullptr);
  EXPECT_EQ(a->GetDAOCFOPExistentes(), b->GetDAOCFOPExistentes());
  // The managers are in the list as well, one per class, and are found by their type.
  EXPECT_EQ(wLista.GetDAO<TOKA_EMP_TREDZC425MGR>(), a);
  EXPECT_EQ(wLista.GetDAO<TOKA_EMP_TREDZC425ALIQMGR>(), b);
  auto* c = TOKA_EMP_TREDZC425MGR::CreateMgr(FDono.get(), false, true, false, true);
  // Without a list there is nowhere to take the lookups from, and both pointers stay null. Code
  // that uses them has to allow for that.
  c->SetDAOExistentes(Variant(1), "");
  EXPECT_EQ(c->GetDAONatRecExistentes(), nullptr);
  EXPECT_EQ(c->GetDAOCFOPExistentes(), nullptr);
}

TEST_F(ItensReducaoZ, AjustaDiferencaValoresSharesTheRateICMSOverTheItems) {
  auto* m = TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(FDono.get(), true, true, true);
  const std::string s = std::to_string(m->GetSessaoImp());
  auto& c = FBanco.Conexao();
  // The amount to share stands in the rate total. Its items are found by the same session,
  // company, key and ICMS order.
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TREDZVARALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDVLRICMS) VALUES (" +
            s + ", 1, 1, 1, 10)");
  // The last argument is the weight of the sharing: 1, 2 and 1 of a sum of 4.
  ItemAliq(m, 1, 1, 1, 5, Variant(), 1.0);
  ItemAliq(m, 1, 1, 2, 6, Variant(), 2.0);
  ItemAliq(m, 1, 1, 3, 7, Variant(), 1.0);
  // The sharing reads the database, so the staged items have to be there first.
  m->CommitRetanning();
  m->SetGeraC490(true);
  // With C490 generated, the method answers false and shares nothing.
  EXPECT_FALSE(m->AjustaDiferencaValores());
  m->SetGeraC490(false);
  // A D370 row (with a municipality) as the current row: nothing is sent.
  ItemAliq(m, 2, 1, 1, 5);
  m->Edit();
  // The municipality on the current row is what marks it as D370, so the answer depends on where
  // the cursor stands and not on the whole session.
  m->SetCODCID(3550308);
  m->Post();
  EXPECT_FALSE(m->AjustaDiferencaValores());
  // Accepts null and zero alike: neither of the two refused calls may have written an amount.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425ALIQ_TEMP WHERE BDVLRICMS IS NOT NULL AND BDVLRICMS <> 0"), 0);
  m->Edit();
  // A municipality of 0 counts as none, so the same row now lets the call through.
  m->SetCODCID(0);
  m->Post();
  EXPECT_TRUE(m->AjustaDiferencaValores());
  // 10.00 over 1 : 2 : 1 -> 2.50, 5.00, 2.50; the cents add up to the total.
  EXPECT_DOUBLE_EQ(Real("SELECT BDVLRICMS FROM TMP_OKA_EMP_TREDZC425ALIQ_TEMP WHERE BDORDEMC425 = 2"), 5.0);
  // Restricted to key 1 because the item of key 2 has no rate total behind it.
  EXPECT_DOUBLE_EQ(Real("SELECT SUM(BDVLRICMS) FROM TMP_OKA_EMP_TREDZC425ALIQ_TEMP WHERE BDCHAVE = 1"), 10.0);
}

TEST_F(ItensReducaoZ, RoundingCentGoesToTheLargestItem) {
  auto& c = FBanco.Conexao();
  // Uses a fixed session and no manager, so the procedure is tested on its own.
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TREDZVARALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDVLRICMS) VALUES "
            "(77, 1, 1, 1, 10)");
  // Item 2 weighs 1.5 and the others 1, so there is exactly one largest item to take the cent.
  for (int i = 1; i <= 3; ++i)
    c.ExecSQL("INSERT INTO TMP_OKA_EMP_TREDZC425ALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMTOT, "
              "BDORDEMC425, BDVLRACU) VALUES (77, 1, 1, 1, 1, " + std::to_string(i) + ", " +
              (i == 2 ? "1.5" : "1") + ")");
  c.ExecSQL("EXECUTE PROCEDURE SP_ATUALIZAVLRICMS_C425ALIQ(77)");
  // 10 x 1/3.5 = 2.857 -> 2.86 twice, 10 x 1.5/3.5 = 4.2857 -> 4.29; 10.01 - the cent off the largest.
  EXPECT_DOUBLE_EQ(Real("SELECT BDVLRICMS FROM TMP_OKA_EMP_TREDZC425ALIQ_TEMP WHERE BDORDEMC425 = 2"), 4.28);
  EXPECT_DOUBLE_EQ(Real("SELECT BDVLRICMS FROM TMP_OKA_EMP_TREDZC425ALIQ_TEMP WHERE BDORDEMC425 = 1"), 2.86);
  // Compared with a tolerance, as a sum of cents read as double need not equal 10 exactly.
  EXPECT_NEAR(Real("SELECT SUM(BDVLRICMS) FROM TMP_OKA_EMP_TREDZC425ALIQ_TEMP"), 10.0, 1e-9);
}

TEST_F(ItensReducaoZ, CommitOfItemsUnderOtherOwnersRunsNothing) {
  TComponent wA(nullptr);
  // Owned by wA and therefore never deleted here. The chain above the manager holds plain
  // components only, with no manager of the readings.
  auto* b = new TComponent(&wA);
  auto* m = TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(b, true, true, true);
  const std::string s = std::to_string(m->GetSessaoImp());
  FBanco.Conexao().ExecSQL("INSERT INTO TMP_OKA_EMP_TREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) VALUES (" + s + ", 1, 5)");
  // True although nothing was written: under such owners the commit does no work and that is not a
  // failure. The staged reading stays where it was.
  EXPECT_TRUE(m->GravaTemporarioNaBase());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZ_TEMP"), 1);
}

TEST_F(ItensReducaoZ, CleanUpAndInconsistencyListingsOfASession) {
  auto& c = FBanco.Conexao();
  auto* m = TOKA_EMP_TREDZC425ALIQISSMGR::CreateMgr(FDono.get(), true, true, true);
  const int s = m->GetSessaoImp();
  const std::string ss = std::to_string(s);
  for (int k : {1, 2})
    c.ExecSQL("INSERT INTO TMP_OKA_EMP_TREDZC425AQISS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMISS, BDORDEMTOT, "
              "BDORDEMC425) VALUES (" + ss + ", 1, " + std::to_string(k) + ", 1, 1, 1)");
  // A row of another session, which neither the clean-up nor the listing of session s may touch.
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TREDZC425AQISS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMISS, BDORDEMTOT, "
            "BDORDEMC425) VALUES (" + std::to_string(s + 1000) + ", 1, 3, 1, 1, 1)");
  // Marks the item of key 2 as inconsistent. ISS order, total order and item order must all fit
  // the staged row.
  c.ExecSQL("INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDORDEMISS, BDORDEMC425, "
            "BDORDEMTOT) VALUES (" + ss + ", 1, 2, 801, 1, 1, 1)");
  c.ExecSQL(m->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425AQISS_TEMP WHERE BDCHAVE = 1"), 0);
  // Left are key 2, kept because of its inconsistency, and the row of the other session. Only key
  // 1 was free of problems and within session s.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425AQISS_TEMP"), 2);
  auto w = c.ConsultaSQL(m->GetSQLInconsistencias());
  ASSERT_EQ(w.size(), 1u);
  // The text is the last column, hence back().
  EXPECT_EQ(w[0].back().AsString(), "C425/D370 - Chave 2, ordem do ISS 1, ordem 1: número da máquina não informado!");
  // The same row is no item of the other two tables.
  auto* a = TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(FDono.get(), true, true, true);
  // The same session is set on purpose: the empty result then comes from the kind of item, as the
  // stored row has an ISS order and no ICMS order.
  a->SetSessaoImp(s);
  EXPECT_TRUE(c.ConsultaSQL(a->GetSQLInconsistencias()).empty());
  auto* t = TOKA_EMP_TREDZC425MGR::CreateMgr(FDono.get(), true, true, false, true);
  t->SetSessaoImp(s);
  EXPECT_TRUE(c.ConsultaSQL(t->GetSQLInconsistencias()).empty());
}

TEST_F(ItensReducaoZ, ReviewHandlerOnAnEmptyMasterSaysThereIsNothingToImport) {
  // This master has its structure but no rows; the second call below passes no master at all. Both
  // handlers must end in the same message.
  auto* wMestre = TOKA_EMP_TREDZVARALIQMGR::CreateMgr(FDono.get(), true, true, false, true);
  TRespondedorRoteiro wRoteiro;
  {
    TInstalaRespondedor wInstala(wRoteiro);
    TOKA_EMP_TREDZC425ALIQMGR::ClickC425Aliq(FDono.get(), wMestre);
    TOKA_EMP_TREDZC425ALIQISSMGR::ClickC425Aliq(FDono.get(), nullptr);
  }
  // Checked before the indexes below, and it also shows that each handler spoke exactly once.
  ASSERT_EQ(wRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_EQ(wRoteiro.Dialogos()[1].FMensagem, "Não há dados a serem importados!");
}

}  // namespace
