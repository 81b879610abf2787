// Totals by ICMS and ISS rate, analytic rows, SPED data, 60I items, F500 rows and status history of a
// reading, and the commit of an import session of readings.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQISSDBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class TotaisReducaoZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  int Valor(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
};

TEST_F(TotaisReducaoZ, GetOrdemICMSFindsTheRateWithADecimalPoint) {
  Exec("INSERT INTO OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS) VALUES (1, 9, 3, 17.5)");
  Exec("INSERT INTO OKA_EMP_TREDZVARALIQISS (BDCODEMP, BDCHAVE, BDORDEMISS, BDALIQISS) VALUES (1, 9, 2, 5)");
  EXPECT_EQ(TOKA_EMP_TREDZVARALIQPADRAOMGR::TextoAliquotaSQL(Currency::Parse("17,5")), "'17.5'");
  TRespondedorRoteiro wRoteiro;
  {
    TInstalaRespondedor wInstala(wRoteiro);
    EXPECT_EQ(TOKA_EMP_TREDZVARALIQMGR::GetOrdemICMS(FDono.get(), 1, 9, Currency::Parse("17,5"), true), 3);
    EXPECT_EQ(TOKA_EMP_TREDZVARALIQMGR::GetOrdemICMS(FDono.get(), 1, 0, Currency::Parse("17,5"), true), 0);
    EXPECT_EQ(TOKA_EMP_TREDZVARALIQMGR::GetOrdemICMS(FDono.get(), 1, 9, Currency::Parse("12,5"), false), 0);
    EXPECT_EQ(TOKA_EMP_TREDZVARALIQMGR::GetOrdemICMS(FDono.get(), 1, 9, Currency::Parse("12,5"), true), 0);
    EXPECT_EQ(TOKA_EMP_TREDZVARALIQISSMGR::GetOrdemISS(FDono.get(), 1, 9, Currency(5), false), 2);
  }
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem,
            "Não existe lançamento de várias CFOPs na chave 9 com aliquota de ICMS de 12,5!");
}

TEST_F(TotaisReducaoZ, TotalsAndLastOrders) {
  auto* i = TOKA_EMP_TREDZVARALIQMGR::CreateMgr(FDono.get(), false, false, false, false);
  auto* s = TOKA_EMP_TREDZVARALIQISSMGR::CreateMgr(FDono.get(), false, false, false, false);
  i->Open();
  s->Open();
  EXPECT_EQ(i->getTotal("BDVLRICMS"), Currency(0));
  EXPECT_EQ(s->getTotal("BDVLRISS"), Currency(0));
  EXPECT_EQ(i->getUltimaOrdem(), 0);
  TOKA_EMP_TREDZVARALIQPADRAOMGR* wBase = s;
  EXPECT_EQ(wBase->getUltimaOrdem(), 0);
  EXPECT_THROW(i->getTotal("BDVLRICMS) from TUSUARIO --"), Exception);

  Exec("INSERT INTO OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDVLRICMS) VALUES (1, 9, 3, 10.25)");
  Exec("INSERT INTO OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDVLRICMS) VALUES (1, 9, 7, 1.5)");
  Exec("INSERT INTO OKA_EMP_TREDZVARALIQISS (BDCODEMP, BDCHAVE, BDORDEMISS, BDVLRISS) VALUES (1, 9, 4, 2)");
  i->Open();
  s->Open();
  EXPECT_EQ(i->getTotal("BDVLRICMS"), Currency::Parse("11,75"));
  EXPECT_EQ(i->GetRecNo(), 1);
  EXPECT_EQ(i->getUltimaOrdem(), 7);
  TOKA_EMP_TREDZVARALIQPADRAOMGR* wBaseICMS = i;
  EXPECT_EQ(wBaseICMS->getUltimaOrdem(), 7);
  // The ISS manager's own answer is not reached through the base.
  EXPECT_EQ(s->getUltimaOrdem(), 4);
  EXPECT_EQ(wBase->getUltimaOrdem(), 0);
}

TEST_F(TotaisReducaoZ, CreationMatrixOfTheRateTotals) {
  struct TCaso {
    bool Cad, Integ, Mem;
    TTypePost Post;
    const char* Modulo;
    bool TemItens;
  };
  const TCaso wCasos[] = {
      {true, false, false, tpMemory, "dmYKEmpresaCadastro", true},
      {true, true, false, tpIntegracao, "dmYKEmpresaCadastro", true},
      {false, true, true, tpIntegracao, "dmYKEmpresaConsulta", true},
      {false, false, true, tpMemory, "dmYKEmpresaConsulta", false},
      {false, false, false, tpTable, "dmYKEmpresaConsulta", false},
  };
  for (const auto& c : wCasos) {
    auto* i = TOKA_EMP_TREDZVARALIQMGR::CreateMgr(FDono.get(), c.Cad, c.Integ, c.Mem, true);
    auto* s = TOKA_EMP_TREDZVARALIQISSMGR::CreateMgr(FDono.get(), c.Cad, c.Integ, c.Mem, true);
    EXPECT_EQ(i->GetTypePost(), c.Post);
    EXPECT_EQ(s->GetTypePost(), c.Post);
    EXPECT_EQ(i->GetDataModuleName(), c.Modulo);
    EXPECT_EQ(i->GetDAORedZC425AliqICMS() != nullptr, c.TemItens);
    EXPECT_EQ(s->GetDAORedZC425AliqISS() != nullptr, c.TemItens);
    EXPECT_EQ(i->GetListaAliqExistentes() != nullptr, c.Integ);
    if (c.Integ) {
      EXPECT_EQ(i->GetTableName(), "TMP_OKA_EMP_TREDZVARALIQ_TEMP");
      EXPECT_TRUE(i->GetDAORedZC425AliqICMS()->GetHugeFileForTpIntegracao());
    }
  }
}

TEST_F(TotaisReducaoZ, AnalyticRows) {
  Exec("INSERT INTO OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDCODNAT, BDCODCSTICMS, BDALIQTOT) VALUES "
       "(1, 0, 1, 5102000, 1, 7.5)");
  Exec("INSERT INTO OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDCODNAT, BDCODCSTICMS, BDALIQTOT) VALUES "
       "(1, 4, 2, 5102000, 1, 18)");
  auto* m = TOKA_EMP_TREDZC490MGR::CreateMGR(FDono.get(), true, false, false);
  const Currency w75 = Currency::Parse("7,5");
  EXPECT_TRUE(m->ExisteUnique(1, 5102000, 1, Variant(), Variant(), w75));   // Null key compares key 0
  EXPECT_FALSE(m->ExisteUnique(1, 5102000, 1, Variant(), Variant(1), w75)); // the row being edited
  EXPECT_FALSE(m->ExisteUnique(1, 5102000, 1, Variant(4), Variant(), w75));
  EXPECT_TRUE(m->ExisteUnique(1, 5102000, 1, Variant(4), Variant(), Currency(18)));

  m->SetDados(1, 4, 1, 5102000, "000", Currency(18), Currency(100), Currency(100));
  m->SetDados(1, 4, 2, 5102000, "999", Currency::Parse("12,345"), Currency(10), Currency::Parse("0,5"));
  ASSERT_EQ(m->GetDadosTemp().size(), 2u);
  EXPECT_EQ(m->GetDadosTemp()[0]->FVLRICMS, Currency(18));
  EXPECT_EQ(m->GetDadosTemp()[0]->FCODCSTICMS, 1);  // "000" of the official table
  EXPECT_EQ(m->GetDadosTemp()[1]->FCODCSTICMS, 0);
  // 12,345 % of 0,50 = 0,061725 -> 0,0617 (half to even at four places).
  EXPECT_EQ(m->GetDadosTemp()[1]->FVLRICMS, Currency::Parse("0,0617"));
  EXPECT_EQ(m->GetDadosTemp()[1]->FCODOBS, 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZC490"), 2);  // nothing written

  // A staged row without key.
  auto* i = TOKA_EMP_TREDZC490MGR::CreateMGR(FDono.get(), true, true, false);
  EXPECT_NE(i->FindField("BDDESCSTICMS"), nullptr);
  i->Append();
  i->SetCODEMP(1);
  i->SetCHAVE(0);
  i->SetORDEMTOT(5);
  i->Post();
  TInconsistencias_KVT wLista(nullptr);
  i->GetInconsistenciaRegistroDAO(&wLista);
  ASSERT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.Items(0).FMensagem, "C490 - Ordem do totalizador '5': chave do lançamento não existente na base!");
}

TEST_F(TotaisReducaoZ, Items60IAndTheSmallTablesModes) {
  auto* m = TOKA_EMP_TREDZ60IMGR::CreateMgr(FDono.get(), true, true, true);
  auto wItem = [&](int prOrdem, int prProduto, const Variant& prMarca) {
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(3);
    m->SetNUMCOO(77);
    m->SetORDEM60I(prOrdem);
    m->SetCODPROD(prProduto);
    m->FieldByName("BDSESSAO").SetAsInteger(m->GetSessaoImp());
    m->FieldByName("BDINCONSISTENTE").SetAsVariant(prMarca);
    m->Post();
  };
  wItem(1, 0, Variant(6));
  wItem(2, 5, Variant(1));
  wItem(3, 5, Variant(6));
  TInconsistencias_KVT wLista(nullptr);
  for (m->First(); !m->Eof(); m->Next()) m->GetInconsistenciaRegistroDAO(&wLista);
  ASSERT_EQ(wLista.Count(), 2);
  EXPECT_EQ(wLista.Items(0).FMensagem,
            "Lançamento registro 60I: chave '3', número COO '77', ordem '1': código do produto não informado!");
  EXPECT_EQ(wLista.Items(1).FMensagem,
            "Lançamento registro 60I: chave '3', número COO '77', ordem '3': produto não existente na base ou "
            "inconsistente!");
  EXPECT_TRUE(FBanco.Conexao().ConsultaSQL(m->GetSQLInconsistencias()).empty());
  auto* e = TOKA_EMP_TREDZ60IMGR::CreateMgr(FDono.get(), false, true, false);
  EXPECT_NE(e->FindField("BDCODPRODARQ"), nullptr);

  // F500: memory wins over integration.
  EXPECT_EQ(TOKA_EMP_TF500REDZMGR::CreateMgr(FDono.get(), true, true, true)->GetTypePost(), tpMemory);
  EXPECT_EQ(TOKA_EMP_TF500REDZMGR::CreateMgr(FDono.get(), true, false, true)->GetTypePost(), tpIntegracao);
  EXPECT_EQ(TOKA_EMP_TF500REDZMGR::CreateMgr(FDono.get(), false, false, false)->GetTypePost(), tpTable);
  EXPECT_EQ(TOKA_EMP_TREDZSTATUSMGR::CreateMgr(FDono.get(), true, true)->GetTypePost(), tpMemory);
  EXPECT_EQ(TOKA_EMP_TREDZSTATUSMGR::CreateMgr(FDono.get(), false, false)->GetTableName(), "OKA_EMP_TREDZSTATUS");
  EXPECT_EQ(TOKA_EMP_TREDZDADOSSPEDMGR::CreateMgr(FDono.get(), true, false)->GetOrderField(), "BDORDEMDSPED");
}

// A session of two readings and their children: the reading with an inconsistency stays staged with
// its children; the other is stored, replacing the stored reading its BDEDITCHAVE names.
TEST_F(TotaisReducaoZ, CommitOfASessionMovesOnlyConsistentReadings) {
  Exec("INSERT INTO OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDNUMCOO) VALUES (1, 40, 1)");
  Exec("INSERT INTO OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT) VALUES (1, 40, 9)");
  Exec("INSERT INTO OKA_EMP_TREDZSN (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDVLRBASE) VALUES "
       "(1, 40, 1, 1, 50)");
  Exec("INSERT INTO TMP_OKA_EMP_TREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDNUMCOO, BDEDITCHAVE, BDNRMAQ) VALUES "
       "(5, 1, 100, 2, 40, 8)");
  Exec("INSERT INTO TMP_OKA_EMP_TREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDNUMCOO) VALUES (5, 1, 101, 3)");
  for (int k : {100, 101}) {
    const std::string c = std::to_string(k);
    Exec("INSERT INTO TMP_OKA_EMP_TREDZC425_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMTOT, BDORDEMC425, BDVLRACU) "
         "VALUES (5, 1, " + c + ", 5, 1, 12.5)");
    Exec("INSERT INTO TMP_OKA_EMP_TREDZVARALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS) VALUES "
         "(5, 1, " + c + ", 1, 18)");
    Exec("INSERT INTO TMP_OKA_EMP_TREDZC425AQISS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMISS, BDORDEMTOT, "
         "BDORDEMC425) VALUES (5, 1, " + c + ", 1, 1, 1)");
    Exec("INSERT INTO TMP_OKA_EMP_TREDZ60I_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDNUMCOO, BDORDEM60I) VALUES (5, 1, " +
         c + ", 7, 1)");
    Exec("INSERT INTO TMP_OKA_EMP_TREDZSN_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, "
         "BDVLRBASE) VALUES (5, 1, " + c + ", 1, 1, 12.5)");
  }
  Exec("INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) VALUES (5, 1, 101, 1)");
  auto* m = TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(FDono.get(), true, true, true);
  ASSERT_EQ(m->Executa_Script(std::vector<std::string>{"EXECUTE PROCEDURE SP_COMMIT_IMP_REDZ(5)"}), "");
  EXPECT_EQ(Valor("SELECT BDNUMCOO FROM OKA_EMP_TREDZ WHERE BDCHAVE = 40"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZC490"), 0);  // the replaced reading's rows went with it
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZC425 WHERE BDCHAVE = 40"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZVARALIQ WHERE BDCHAVE = 40"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZC425ALIQISS WHERE BDCHAVE = 40"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ60I WHERE BDCHAVE = 40"), 1);
  // The Simples Nacional rows of the lines go with their reading: the stored row is replaced, the
  // inconsistent reading's row stays staged.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZSN WHERE BDCHAVE = 40 AND BDVLRBASE = 12.5"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZSN"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZSN_TEMP WHERE BDCHAVE = 101"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZSN_TEMP WHERE BDCHAVE = 100"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZ_TEMP"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425_TEMP WHERE BDCHAVE = 101"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425_TEMP WHERE BDCHAVE = 100"), 0);

  // A staged reading that names no stored reading but takes a stored key: the stored one is never
  // overwritten; the commit fails whole and says why.
  Exec("INSERT INTO TMP_OKA_EMP_TREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDNUMCOO) VALUES (6, 1, 40, 99)");
  Exec("INSERT INTO TMP_OKA_EMP_TREDZC425_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMTOT, BDORDEMC425) VALUES "
       "(6, 1, 40, 6, 1)");
  EXPECT_NE(m->Executa_Script(std::vector<std::string>{"EXECUTE PROCEDURE SP_COMMIT_IMP_REDZ(6)"}), "");
  EXPECT_EQ(Valor("SELECT BDNUMCOO FROM OKA_EMP_TREDZ WHERE BDCHAVE = 40"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZC425 WHERE BDCHAVE = 40"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZ_TEMP WHERE BDSESSAO = 6"), 1);
}

}  // namespace
