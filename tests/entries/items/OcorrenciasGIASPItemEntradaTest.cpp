// GIA-SP occurrences of incoming item lines on a copy of the template database: a saved item of a
// Sao Paulo company writes one debit and one credit per differential row with its save, a second
// save replaces them and saving another item of the entry keeps them; a company outside Sao Paulo
// gets none; an import stages one pair per item on the managers its CreateMgr makes, also when the
// accounting period is refused; in a re-accounting only the entry's last item makes them; a line
// flagged inconsistent loses its staged occurrences. Imported goods items of a Rio Grande do Sul
// company stage their E115 rows on the managers their CreateMgr makes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/Valores.h"

using namespace escrita;

namespace OcorrenciasGIASPItemEntradaTest_ {

using teste::Moeda;

class OcorrenciasGIASPItemEntrada : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TSQLMGR> FEmpresa{TSQLMGR::CreateMgr(nullptr)};
  TLancamentoEntradaMGR* H = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  void SetUp() override {
    DefineUsuarioSessao(5, "Ana");
    SQL("update TUF set BDDIFALIQPOR = 1 where BDSIGLAUF = 'SP'");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1102000, '01')");
    Empresa("SP", 26);
  }
  void TearDown() override { DefineUsuarioSessao(0, ""); }
  void Empresa(const char* prSigla, int prCodUF) {
    FEmpresa->CommandText("select 7 as BDCODEMP, '" + std::string(prSigla) + "' as BDSIGLAUF, " +
                          std::to_string(prCodUF) + " as BDCODUF from RDB$DATABASE");
  }
  void Cabecalho(bool prIntegracao) {
    H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, prIntegracao);
    H->Append();
    H->SetCODEMP(7);
    H->SetCHAVE(15);
    H->FN("BDNUMDOCINI").SetAsString("123");
    H->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
    H->Post();
  }
  // "type value list origin observation" of each stored occurrence of company 7, by type.
  std::vector<std::string> Ocorrencias() {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDCODTIPOOCOGIA, BDVALOR, BDCODLISOCOGIASP, BDCODTIPO, BDOBSERVACAO, BDREFERENCIA, BDCODUSU "
             "from OKA_EMP_TMOVOCO_GIASP where BDCODEMP = 7 order by BDCODTIPOOCOGIA, BDVALOR"))
      w.push_back(std::to_string(l[0].AsInt64Def()) + " " + Currency(l[1].AsFloat()).ToFixed(2, '.') + " " +
                  std::to_string(l[2].AsInt64Def()) + " " + std::to_string(l[3].AsInt64Def()) + " " +
                  l[4].AsStringDef() + " " + std::to_string(l[5].AsInt64Def()) + " " +
                  std::to_string(l[6].AsInt64Def()));
    return w;
  }
  int64_t Rastros(int prOrdem) {
    return Valor("select count(*) from TOL_OKA_EMP_TMOVENTOCO_GIASP T join OKA_EMP_TMOVOCO_GIASP O on (O.BDCODEMP = "
                 "T.BDCODEMP and O.BDCODTIPOOCOGIA = T.BDCODTIPOOCOGIA and O.BDCHAVEOCOGIASP = T.BDCHAVEOCOGIASP) "
                 "where T.BDCODEMP = 7 and T.BDCHAVE = 15 and T.BDORDEM = " +
                 std::to_string(prOrdem));
  }
};

}  // namespace OcorrenciasGIASPItemEntradaTest_

using namespace OcorrenciasGIASPItemEntradaTest_;

TEST_F(OcorrenciasGIASPItemEntrada, ASavedItemWritesAPairPerDifferentialRowAndASecondSaveReplacesThem) {
  using V = std::vector<std::string>;
  SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
  Cabecalho(false);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
  I->SetDataLan(EncodeDate(2024, 3, 5));
  I->SetDaoEmpresa(FEmpresa.get());
  SQL("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, 15, 1, 1102000, "
      "100)");
  SQL("insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDBCDIFENTALIQ, "
      "BDALIQORIDIFENTALIQ, BDALIQDESDIFENTALIQ, BDVLRDIFENTALIQ) values (7, 15, 1, 1, 100, 4, 18, 14)");
  SQL("insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDBCDIFENTALIQ, "
      "BDALIQORIDIFENTALIQ, BDALIQDESDIFENTALIQ, BDVLRDIFENTALIQ) values (7, 15, 1, 2, 50, 7, 18, 5.5)");
  I->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
  I->GetAggregate("TOKA_EMP_TMOVENTDIFALIQMGR")
      ->CommandText("select * from OKA_EMP_TMOVENTDIFALIQ where BDCODEMP = 7 and BDCHAVE = 15");
  const V wEsperadas{"1 9.00 7 143 Documento 123, natureza 1.102-000 202403 5",
                     "1 18.00 7 143 Documento 123, natureza 1.102-000 202403 5",
                     "3 3.50 54 143 Documento 123, natureza 1.102-000 202403 5",
                     "3 4.00 54 143 Documento 123, natureza 1.102-000 202403 5"};
  for (int i = 0; i < 2; ++i) {
    I->Edit();
    I->SetVLRCONTAB(Moeda(i == 0 ? "110" : "120"));
    I->Post();
    // One debit and one credit per differential row, each traced to the item; saved again, the
    // earlier ones are gone.
    EXPECT_EQ(Ocorrencias(), wEsperadas) << i;
    EXPECT_EQ(Rastros(1), 4) << i;
    EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENTOCO_GIASP"), 4) << i;
  }
  // Saving another item of the entry posts the first again from its stored rows: its occurrences
  // stay, the new item (without differential rows) gets none.
  I->Append();
  I->SetCODEMP(7);
  I->SetCHAVE(15);
  I->SetORDEM(2);
  I->SetCODNAT(1102000);
  I->SetVLRCONTAB(Moeda("40"));
  I->Post();
  EXPECT_EQ(Ocorrencias(), wEsperadas);
  EXPECT_EQ(Rastros(1), 4);
  EXPECT_EQ(Rastros(2), 0);
  // Occurrences of another origin are never touched by the item's saves.
  SQL("insert into OKA_EMP_TMOVOCO_GIASP (BDCODEMP, BDCODTIPOOCOGIA, BDCHAVEOCOGIASP, BDVALOR, BDCODTIPO) values (7, 1, "
      "900, 1.5, 0)");
  I->Edit();
  I->SetVLRCONTAB(Moeda("45"));
  I->Post();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOCO_GIASP where BDCODEMP = 7"), 5);
  // A company outside Sao Paulo: nothing is written for it.
  SQL("delete from TOL_OKA_EMP_TMOVENTOCO_GIASP");
  SQL("delete from OKA_EMP_TMOVOCO_GIASP");
  Empresa("MG", 11);
  I->Edit();
  I->SetVLRCONTAB(Moeda("50"));
  I->Post();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOCO_GIASP"), 0);
  I->SetDaoEmpresa(nullptr);
}

TEST_F(OcorrenciasGIASPItemEntrada, AnImportStagesOnePairPerItemOnItsOwnManagersEvenInARefusedPeriod) {
  Cabecalho(true);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
  // The managers an import stages beside its postings, in their places of the on-line list.
  auto* wOco = dynamic_cast<TOKA_EMP_TMOVOCO_GIASPMGR*>(I->GetOKA_EMP_TMOVOCO_GIASPDAO());
  auto* wTOL = dynamic_cast<TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR*>(I->GetTOL_OKA_EMP_TMOVENTOCO_GIASPDAO());
  ASSERT_NE(wOco, nullptr);
  ASSERT_NE(wTOL, nullptr);
  ASSERT_NE(dynamic_cast<TOKA_EMP_TAJUICMSE115MGR*>(I->GetOKA_EMP_TAJUICMSE115DAO()), nullptr);
  ASSERT_NE(dynamic_cast<TTOL_OKA_EMP_TMOVENTE115MGR*>(I->GetTOL_OKA_EMP_TMOVPADRAOE115DAO()), nullptr);
  ASSERT_EQ(I->FListaDAOOnLine.size(), 10u);
  EXPECT_EQ(I->FListaDAOOnLine[4], I->GetOKA_EMP_TAJUICMSE115DAO());
  EXPECT_EQ(I->FListaDAOOnLine[5], I->GetTOL_OKA_EMP_TMOVPADRAOE115DAO());
  EXPECT_EQ(I->FListaDAOOnLine[6], wOco);
  EXPECT_EQ(I->FListaDAOOnLine[7], wTOL);
  // They hold the rows of the whole import: no children of the item. The anticipation rows are.
  EXPECT_EQ(wOco->GetParent(), nullptr);
  EXPECT_EQ(wTOL->GetParent(), nullptr);
  EXPECT_NE(I->GetAggregate("TOKA_EMP_TMOVENTANTIMPMGR"), nullptr);
  EXPECT_NE(I->GetAggregate("TOKA_EMP_TMOVENTANTPRMGR"), nullptr);
  EXPECT_EQ(I->GetOKA_EMP_TMOVENTANTIMPMGR(), I->GetAggregate("TOKA_EMP_TMOVENTANTIMPMGR"));
  EXPECT_EQ(I->GetAntecipacaoPR(), I->GetAggregate("TOKA_EMP_TMOVENTANTPRMGR"));

  I->SetDataLan(EncodeDate(2024, 3, 5));
  I->SetDaoEmpresa(FEmpresa.get());
  I->Append();
  I->SetCODEMP(7);
  I->SetCHAVE(15);
  I->SetORDEM(1);
  I->SetCODNAT(1102000);
  I->SetVLRCONTAB(Moeda("100"));
  I->Post();
  TDAOFactory* D = I->GetAggregate("TOKA_EMP_TMOVENTDIFALIQMGR");
  ASSERT_NE(D, nullptr);
  for (int wOrdemDif : {1, 2}) {
    D->Append();
    D->FN("BDCODEMP").SetAsInteger(7);
    D->FN("BDCHAVE").SetAsInteger(15);
    D->FN("BDORDEM").SetAsInteger(1);
    D->FN("BDORDEMDIFALIQ").SetAsInteger(wOrdemDif);
    D->FN("BDBCDIFENTALIQ").SetAsFloat(100);
    D->FN("BDALIQORIDIFENTALIQ").SetAsFloat(4);
    D->FN("BDALIQDESDIFENTALIQ").SetAsFloat(18);
    D->Post();
  }
  // Company 7 is not registered: the accounting service refuses the period, the occurrences are
  // still made, one pair for the item's rows together.
  I->GetInsertsOnline(nullptr, true, false);
  ASSERT_EQ(wOco->RecordCount(), 2);
  ASSERT_EQ(wTOL->RecordCount(), 2);
  ASSERT_TRUE(wOco->SearchKey("BDCODTIPOOCOGIA", {Variant(1)}));
  EXPECT_DOUBLE_EQ(wOco->GetVALOR(), 36);
  EXPECT_EQ(wOco->GetCODTIPO(), 100);
  EXPECT_EQ(wOco->GetREFERENCIA(), 202403);
  EXPECT_EQ(wOco->GetOBSERVACAO(), "Documento 123, natureza 1.102-000");
  ASSERT_TRUE(wOco->SearchKey("BDCODTIPOOCOGIA", {Variant(3)}));
  EXPECT_DOUBLE_EQ(wOco->GetVALOR(), 8);
  // Nothing is written to the tables before the import is confirmed.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOCO_GIASP"), 0);
  // A validation writes none; a company outside Sao Paulo none either.
  I->SetValidarLancamento(true);
  I->GetInsertsOnline(nullptr, true, false);
  I->SetValidarLancamento(false);
  Empresa("RJ", 19);
  I->GetInsertsOnline(nullptr, true, false);
  EXPECT_EQ(wOco->RecordCount(), 2);
  I->SetDaoEmpresa(nullptr);
}

TEST_F(OcorrenciasGIASPItemEntrada, InAReaccountingOnlyTheEntrysLastItemMakesThem) {
  Cabecalho(false);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
  I->SetDataLan(EncodeDate(2024, 3, 5));
  I->SetDaoEmpresa(FEmpresa.get());
  I->CommandText("select 7 as BDCODEMP, 15 as BDCHAVE, 1 as BDORDEM, cast('FALSE' as varchar(5)) as BDULTIMAORDEM "
                 "from RDB$DATABASE union all select 7, 15, 2, 'TRUE' from RDB$DATABASE");
  // Outside a re-accounting the column is not looked at.
  I->First();
  EXPECT_EQ(I->GetTipoOcorrenciaGIASP(nullptr), 1);
  I->SetRecontabilizando(true);
  EXPECT_EQ(I->GetTipoOcorrenciaGIASP(nullptr), -1);
  I->Next();
  EXPECT_EQ(I->GetTipoOcorrenciaGIASP(nullptr), 1);
  I->SetRecontabilizando(false);
  I->SetDaoEmpresa(nullptr);
}

TEST_F(OcorrenciasGIASPItemEntrada, ALineFlaggedInconsistentLosesOnlyItsOwnStagedOccurrences) {
  auto* wOco = TOKA_EMP_TMOVOCO_GIASPMGR::CreateMgr(FDono.get(), true, true);
  auto* wTOL = TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::CreateMgr(FDono.get(), true, true);
  auto* wItem = TSQLMGR::CreateMgr(FDono.get());
  wItem->CommandText("select 7 as BDCODEMP, 15 as BDCHAVE, 1 as BDORDEM, cast('1102000' as varchar(7)) as BDCODNAT, "
                     "cast('0' as varchar(1)) as BDINCONSISTENTE from RDB$DATABASE union all select 7, 15, 2, '1102000', "
                     "'1' from RDB$DATABASE");
  auto* wDif = TSQLMGR::CreateMgr(FDono.get());
  wDif->CommandText("select cast(100 as double precision) as BDBCDIFENTALIQ, cast(4 as double precision) as "
                    "BDALIQORIDIFENTALIQ, cast(18 as double precision) as BDALIQDESDIFENTALIQ from RDB$DATABASE");
  for (wItem->First(); !wItem->Eof(); wItem->Next()) wTOL->ExecutaInsertsImportacaoOcorrencia(wItem, wDif, wOco);
  ASSERT_EQ(wOco->RecordCount(), 4);
  ASSERT_EQ(wTOL->RecordCount(), 4);
  const std::vector<TDAOFactory*> wLista{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, wOco, wTOL};
  // The first line is not flagged: nothing goes.
  wItem->First();
  TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExcluiLancOnlineTolOcorrencia_GIASP(wItem, wLista, 1, 15, 7);
  EXPECT_EQ(wOco->RecordCount(), 4);
  // The second is: its two occurrences and trace rows go, those of the first stay.
  wItem->Next();
  TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExcluiLancOnlineTolOcorrencia_GIASP(wItem, wLista, 2, 15, 7);
  EXPECT_EQ(wOco->RecordCount(), 2);
  ASSERT_EQ(wTOL->RecordCount(), 2);
  for (wTOL->First(); !wTOL->Eof(); wTOL->Next()) {
    EXPECT_EQ(wTOL->GetORDEM(), 1);
    EXPECT_TRUE(wOco->SearchKey("BDCODEMP;BDCODTIPOOCOGIA;BDCHAVEOCOGIASP",
                                {Variant(7), Variant(wTOL->GetCODTIPOOCOGIA()), Variant(wTOL->GetCHAVEOCOGIASP())}));
  }
}

TEST_F(OcorrenciasGIASPItemEntrada, ImportedItemsOfARioGrandeDoSulCompanyStageTheirE115RowsOnTheManagersTheirCreateMgrMakes) {
  SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODPLAE115) values (7, 'RS', 23, 5)");
  SQL("insert into OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) values (5, 'Plano', 'FALSE', 0)");
  SQL("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) values "
      "(1002, 5, 'RS000002', 'Contábil')");
  for (const char* wNat : {"1102000", "5102000"})
    SQL(std::string("insert into OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, "
                    "BDINFCOMP) values (5, ") +
        (wNat[0] == '1' ? "1" : "2") + ", 1002, 23, " + wNat + ", 'geral')");
  Empresa("RS", 23);
  auto wImporta = [&](TLancamentoItemEntSaiMGR* I, int prNat) {
    I->SetDataLan(EncodeDate(2024, 3, 5));
    I->SetDaoEmpresa(FEmpresa.get());
    I->Append();
    I->SetCODEMP(7);
    I->SetCHAVE(15);
    I->SetORDEM(1);
    I->SetCODNAT(prNat);
    I->SetVLRCONTAB(Moeda("100.25"));
    I->Post();
    I->LancaAjusteSpedE115(nullptr);
    I->SetDaoEmpresa(nullptr);
  };
  // Incoming.
  Cabecalho(true);
  auto* E = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
  wImporta(E, 1102000);
  TDAOFactory* wE115 = E->GetOKA_EMP_TAJUICMSE115DAO();
  ASSERT_NE(wE115, nullptr);
  ASSERT_EQ(wE115->RecordCount(), 1);
  ASSERT_EQ(E->GetTOL_OKA_EMP_TMOVPADRAOE115DAO()->RecordCount(), 1);
  wE115->First();
  EXPECT_DOUBLE_EQ(wE115->FN("BDVLRINFADI").AsFloat(), 100.25);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TAJUICMSE115"), 0);
  // Outgoing: the same managers, at their own places of the exit's on-line list.
  auto* HS = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  HS->Append();
  HS->SetCODEMP(7);
  HS->SetCHAVE(15);
  HS->Post();
  auto* S = TLancamentoItemSaidaMGR::CreateMgr(HS, true, true);
  ASSERT_EQ(S->FListaDAOOnLine.size(), 8u);
  EXPECT_EQ(S->FListaDAOOnLine[6], S->GetOKA_EMP_TAJUICMSE115DAO());
  EXPECT_EQ(S->FListaDAOOnLine[7], S->GetTOL_OKA_EMP_TMOVPADRAOE115DAO());
  ASSERT_NE(dynamic_cast<TTOL_OKA_EMP_TMOVSAIE115MGR*>(S->GetTOL_OKA_EMP_TMOVPADRAOE115DAO()), nullptr);
  EXPECT_EQ(S->GetOKA_EMP_TAJUICMSE115DAO()->GetParent(), nullptr);
  wImporta(S, 5102000);
  EXPECT_EQ(S->GetOKA_EMP_TAJUICMSE115DAO()->RecordCount(), 1);
  EXPECT_EQ(S->GetTOL_OKA_EMP_TMOVPADRAOE115DAO()->RecordCount(), 1);
  // Not imported, no such managers.
  auto* T = TLancamentoItemSaidaMGR::CreateMgr(HS, true, false);
  EXPECT_EQ(T->GetOKA_EMP_TAJUICMSE115DAO(), nullptr);
  EXPECT_TRUE(T->FListaDAOOnLine.empty());
}
