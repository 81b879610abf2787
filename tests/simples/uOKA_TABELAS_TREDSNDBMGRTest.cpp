// Simples Nacional band tables from 2018 and the ICMS and ISS reductions.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "simples/uOKA_BASE_TTAB_SN_2018DBMGR.h"
#include "simples/uOKA_TABELAS_TREDSNDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Rows go in by plain SQL through FBanco and are read back through managers created with FDono as
// owner, so the expectations exercise the managers' own queries. References are stored as yyyymm
// integers (201901) and shown as text (01/2019). The fixture inserts no table by itself, which
// lets a test begin with the empty case.
class TabelasSN_T108 : public ::testing::Test {
protected:
  // Declared before FDono because members are destroyed in reverse order: the owner and the
  // managers it holds go first, while the database still exists.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // One call stores a table header and two bands, so a query joining both gives two rows per call.
  // The header insert is positional: code, activity, yyyymm reference.
  void Tabela(int prCodigo, int prAtv, int prRef) {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO OKA_BASE_TTAB_SN_2018 VALUES (" + std::to_string(prCodigo) + ", " + std::to_string(prAtv) +
              ", " + std::to_string(prRef) + ")");
    c.ExecSQL("INSERT INTO OKA_BASE_TTAB_SN_FAIXAS_2018 (BDCODIGOTABSN, BDFAIXA, BDALIQUOTATOTAL, BDVLRDEDUZIR) VALUES (" +
              std::to_string(prCodigo) + ", 1, 4, 0)");
    c.ExecSQL("INSERT INTO OKA_BASE_TTAB_SN_FAIXAS_2018 (BDCODIGOTABSN, BDFAIXA, BDALIQUOTATOTAL, BDVLRDEDUZIR) VALUES (" +
              std::to_string(prCodigo) + ", 2, 7.3, 5940)");
  }
};

TEST_F(TabelasSN_T108, CurrentReferenceIsTheLatestTableNotAfterToday) {
  auto* m = TOKA_BASE_TTAB_SN_2018MGR::CreateMgr(FDono.get(), false);
  // With nothing stored, the answer falls back to the month of the date passed in.
  EXPECT_EQ(m->GetRefTabelaAtual(EncodeDate(2019, 5, 14)), "05/2019");  // no table at all
  Tabela(1, 1, 201801);
  Tabela(2, 1, 201901);
  Tabela(3, 2, 201901);
  // For 201905 the candidates are 201801 and 201901, and the larger wins. Two activities share
  // 201901 without affecting the result.
  EXPECT_EQ(m->GetRefTabelaAtual(EncodeDate(2019, 5, 14)), "01/2019");
  // 201703 comes before both stored references, so the fallback to the date's own month applies
  // again.
  EXPECT_EQ(m->GetRefTabelaAtual(EncodeDate(2017, 3, 2)), "03/2017");
  EXPECT_EQ(TOKA_BASE_TTAB_SN_2018MGR::formatRef("201804"), "04/2018");
}

TEST_F(TabelasSN_T108, NavigationAndConsultationByTheReferenceOfALabel) {
  Tabela(1, 1, 201801);
  Tabela(2, 1, 201901);
  Tabela(3, 2, 201901);
  auto* m = TOKA_BASE_TTAB_SN_2018MGR::CreateMgr(FDono.get(), false);
  // A null label means no filter: three tables with two bands each give 6 rows.
  m->GetConsulta(nullptr);
  EXPECT_EQ(m->RecordCount(), 6);
  TLabel wRotulo(nullptr);
  wRotulo.SetCaption("01/2019");
  m->GetConsulta(&wRotulo);
  ASSERT_EQ(m->RecordCount(), 4);  // both activities of the reference
  // 01/2019 is the last reference stored, so going forward stays on it instead of returning an
  // empty text.
  EXPECT_EQ(m->GetNextRef(), "01/2019");
  EXPECT_EQ(m->GetPreviusRef(), "01/2018");
  wRotulo.SetCaption("01/2018");
  m->GetConsulta(&wRotulo);
  EXPECT_EQ(m->GetNextRef(), "01/2019");
  // The caption has to convert to a reference; text that does not raises EConvertError.
  wRotulo.SetCaption("1' or '1'='1");
  EXPECT_THROW(m->GetConsulta(&wRotulo), EConvertError);
}

// ---- Reductions ------------------------------------------------------------------------------------

class ReducoesSN_T109 : public TabelasSN_T108 {
protected:
  int Valor(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }

  // Company 1 and the fourth column, 10, are fixed. prFim is pasted as SQL text, so an open end is
  // passed as "NULL" and a closed one as "201812".
  void Linha(int prChave, int prIni, const char* prFim, int prBase = 5) {
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TTABREDBCICMSSN VALUES (1, " + std::to_string(prChave) + ", " +
                             std::to_string(prBase) + ", 10, " + std::to_string(prIni) + ", " + prFim + ")");
  }
};

TEST_F(ReducoesSN_T109, IcmsTablesAreUniquePerStateReferenceAndActivity) {
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_TABELAS_TREDICMSSN VALUES (12, 201801, 1, 26, 0)");
  auto* m = TOKA_TABELAS_TREDICMSSNMGR::CreateMgr(FDono.get(), true);
  // The second argument of CreateMgr decides whether the bands' object exists: true creates it,
  // false leaves GetDAOFaixas null, so callers must know how the manager was made.
  ASSERT_NE(m->GetDAOFaixas(), nullptr);
  EXPECT_EQ(TOKA_TABELAS_TREDICMSSNMGR::CreateMgr(FDono.get(), false)->GetDAOFaixas(), nullptr);
  EXPECT_EQ(m->GetCampoDB(), "BDCODUF");
  // An empty Variant as key means a new record, so the stored row 12 counts as a duplicate.
  // Passing 12 as the key excludes that row from the search, which lets a record be saved again
  // unchanged.
  EXPECT_TRUE(m->ExisteUnique(Variant(), 26, 201801, Variant(1)));
  EXPECT_FALSE(m->ExisteUnique(Variant(), 26, 201801, Variant(2)));
  EXPECT_FALSE(m->ExisteUnique(Variant(12), 26, 201801, Variant(1)));
  auto* i = TOKA_TABELAS_TREDISSSNMGR::CreateMgr(FDono.get(), false);
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_TABELAS_TREDISSSN VALUES (3, 201801, 4205407)");
  // The ISS table is identified by city and reference alone, so the activity is passed empty.
  EXPECT_TRUE(i->ExisteUnique(Variant(), 4205407, 201801, Variant()));
  EXPECT_FALSE(i->ExisteUnique(Variant(3), 4205407, 201801, Variant()));
}

TEST_F(ReducoesSN_T109, CompanyRangesOverlapWhenTheyShareAMonthOpenEndsIncluded) {
  auto* m = TOKA_EMP_TTABREDBCICMSSNMGR::CreateMgr(FDono.get(), true);
  Linha(1, 201801, "NULL");
  // A default-constructed date means "no end" for the range being tested, as NULL does in the
  // stored row.
  const TDateTime wSemFim;
  EXPECT_FALSE(m->ExisteConfiguracao(1, 0, 5, EncodeDate(2017, 1, 1), EncodeDate(2017, 12, 31)));
  // Ranges are compared by month: 15 January 2018 falls in 201801, the stored row's first month,
  // so one shared month is enough. The range ending in 201712 above stops just short of it.
  EXPECT_TRUE(m->ExisteConfiguracao(1, 0, 5, EncodeDate(2017, 1, 1), EncodeDate(2018, 1, 15)));
  EXPECT_TRUE(m->ExisteConfiguracao(1, 0, 5, EncodeDate(2019, 1, 1), wSemFim));
  EXPECT_FALSE(m->ExisteConfiguracao(1, 1, 5, EncodeDate(2019, 1, 1), wSemFim));  // the row itself
  EXPECT_FALSE(m->ExisteConfiguracao(1, 0, 6, EncodeDate(2019, 1, 1), wSemFim));  // another base
  FBanco.Conexao().ExecSQL("DELETE FROM OKA_EMP_TTABREDBCICMSSN");
  Linha(2, 201801, "201812");
  // With a closed row, 201801 to 201812, an open range from 201701 runs over it, while one from
  // 201901 begins the month after its end.
  EXPECT_TRUE(m->ExisteConfiguracao(1, 0, 5, EncodeDate(2017, 1, 1), wSemFim));
  EXPECT_FALSE(m->ExisteConfiguracao(1, 0, 5, EncodeDate(2019, 1, 1), wSemFim));
}

TEST_F(ReducoesSN_T109, RowsInForceAtAReference) {
  Linha(1, 201801, "NULL");
  Linha(2, 201801, "201812", 6);
  Linha(3, 201807, "201812", 7);
  auto* m = TOKA_EMP_TTABREDBCICMSSNMGR::CreateMgr(FDono.get(), false);
  // In 201806 rows 1 (open) and 2 (until 201812) are in force; row 3 starts in 201807 and is left
  // out.
  m->GetConfiguracoes(1, 201806);
  ASSERT_EQ(m->RecordCount(), 2);
  for (m->First(); !m->Eof(); m->Next()) EXPECT_NE(m->GetCHAVE(), 3);
  m->GetConsulta(1);
  EXPECT_EQ(m->RecordCount(), 3);  // kept without base or activity
}

TEST_F(ReducoesSN_T109, OpenEndIsWrittenAsNullAndKeysComeFromTheServer) {
  auto* m = TOKA_EMP_TTABREDBCICMSSNMGR::CreateMgr(FDono.get(), true);
  // No row is saved between the two calls, yet the second key is one higher, so asking for a key
  // already uses it up.
  const int k1 = m->GetChaveServidor(1, 0, 2);
  const int k2 = m->GetChaveServidor(1, 0, 1);
  EXPECT_EQ(k2, k1 + 1);
  m->Open();
  m->Append();
  m->SetCODEMP(1);
  m->SetCHAVE(k2);
  m->SetCODBASESN(5);
  m->SetREFINI(201801);
  // An empty Variant is written as NULL, the open end that the range queries look for. Reading it
  // back through GetREFFIM gives 0, so the SQL count is what proves that no zero was stored.
  m->SetREFFIM(Variant());
  m->Post();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TTABREDBCICMSSN WHERE BDREFFIM IS NULL"), 1);
  EXPECT_EQ(m->GetREFFIM(), 0);
}

TEST_F(ReducoesSN_T109, BandScreenReceivesFiveObjectsManagerFirst) {
  auto* m = TOKA_TABELAS_TREDICMSSNMGR::CreateMgr(FDono.get(), true);
  auto* f = m->GetDAOFaixas();
  TEdit wCodRed(nullptr);
  TEdit_Codigo_Search_KVT wCod(nullptr), wIndice(nullptr);
  TEdit_Date_Padrao_KVT wRef(nullptr);
  // The index is set before the reference, but the screen receives the reference fourth and the
  // index fifth: show fixes the order, not the setters.
  f->SetEditCODRED(&wCodRed);
  f->SetEditCOD(&wCod);
  f->SetEditIndice(&wIndice);
  f->SetEditREFERENCIA(&wRef);
  std::vector<TObjetoTela> wObjetos;
  // The lambda takes the place of the real form and copies the object list during show. It refers
  // to a local variable, so it has to be removed before the test ends.
  TPackagesUtil::RegistraTela("TfrCadTabelaReducaoFaixasICMS", [&](const TPedidoTela& p) { wObjetos = p.FObjetos; });
  f->show(FDono.get());
  TPackagesUtil::RemoveTela("TfrCadTabelaReducaoFaixasICMS");
  ASSERT_EQ(wObjetos.size(), 5u);
  EXPECT_EQ(wObjetos[0].FComponente, f);
  EXPECT_EQ(wObjetos[1].FComponente, &wCodRed);
  EXPECT_EQ(wObjetos[2].FComponente, &wCod);
  EXPECT_EQ(wObjetos[3].FComponente, &wRef);
  EXPECT_EQ(wObjetos[4].FComponente, &wIndice);
}

TEST_F(ReducoesSN_T109, CalculationViewsGiveTheTablesInForceAtTheCompetence) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_TABELAS_TREDICMSSN VALUES (1, 201701, 1, 26, 100)");
  c.ExecSQL("INSERT INTO OKA_TABELAS_TREDICMSSN VALUES (2, 201801, 1, 26, 200)");
  c.ExecSQL("INSERT INTO OKA_TABELAS_TREDICMSSN VALUES (3, 201801, 1, 24, 300)");
  // Band f runs from f*1000 to f*1000+999, so band 2 covers 2000 to 2999 in all three tables.
  for (int t = 1; t <= 3; ++t)
    for (int f = 1; f <= 2; ++f)
      c.ExecSQL("INSERT INTO OKA_TABELAS_TREDICMSFAIXASSN VALUES (" + std::to_string(t) + ", " + std::to_string(f) +
                ", " + std::to_string(f * 1000) + ", " + std::to_string(f * 1000 + 999) + ", 1.5)");
  c.ExecSQL("INSERT INTO OKA_TABELAS_TREDISSSN VALUES (5, 201801, 4205407)");
  c.ExecSQL("INSERT INTO OKA_TABELAS_TREDISSFAIXASN VALUES (5, 1, 0, 100, 2)");
  auto* m = TOKA_TABELAS_TREDICMSSNMGR::CreateMgr(FDono.get(), false);
  // In 201706 just table 1 has started, giving its 2 bands. By 201806 table 2 has replaced it for
  // state 26 and table 3 serves state 24, hence 4 rows.
  m->GetTabelaCalculoSN(201706);
  ASSERT_EQ(m->RecordCount(), 2);
  m->First();
  EXPECT_EQ(m->GetCODRED(), 1);
  m->GetTabelaCalculoSN(201806);
  ASSERT_EQ(m->RecordCount(), 4);
  m->First();
  EXPECT_EQ(m->GetCODUF(), 24);  // ordered by state, then start of band
  m->Last();
  EXPECT_EQ(m->GetCODRED(), 2);
  EXPECT_DOUBLE_EQ(m->FieldByName("BDFAIXADE").AsFloat(), 2000);
  m->GetConsulta();
  ASSERT_EQ(m->RecordCount(), 3);
  m->First();
  EXPECT_EQ(m->FieldByName("BDSIGLAUF").AsString(), "SP");
  EXPECT_EQ(m->FieldByName("BDDESCUF").AsString(), "São Paulo");
  // The qualified name bypasses the derived GetConsulta and its join with the states. FindField
  // returns null for an absent field, where FieldByName would raise.
  m->TOKA_TABELAS_TREDPADRAOSNMGR::GetConsulta();  // the base's consultation: the table alone
  EXPECT_EQ(m->FindField("BDSIGLAUF"), nullptr);
  auto* i = TOKA_TABELAS_TREDISSSNMGR::CreateMgr(FDono.get(), false);
  c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (4205407, 'Florianópolis', 24)");
  i->GetConsulta();
  ASSERT_EQ(i->RecordCount(), 1);
  EXPECT_EQ(i->FieldByName("BDNOMCID").AsString(), "Florianópolis");
  // 201712 is one month before the ISS table starts; 201801, its first month, already finds it.
  i->GetTabelaCalculoSN(201712);
  EXPECT_EQ(i->RecordCount(), 0);
  i->GetTabelaCalculoSN(201801);
  EXPECT_EQ(i->RecordCount(), 1);
}

}  // namespace
