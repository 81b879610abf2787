// Service notes of self-employed providers for the payroll product: the provider services and
// their links queued with the entry's accounting, one per cost-centre row, stable when saved again.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ItemServicoFolhaTest_ {

// The systems of the session are shared state outside the fixture: SetUp adds the payroll product
// to them and TearDown puts the former value back, also after a test that cleared them.
class ItemServicoFolha_P138 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Read while the fixture is being built, before SetUp changes the session, so it holds the value
  // to restore.
  int FSistemas = WP_SISTEMAS();
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void SetUp() override {
    DefineSistemasSessao(FSistemas | cSistemaFolha);
    // Provider 50 carries an individual's CPF of 11 digits and provider 51 a company's CNPJ of 14;
    // the tests choose between the two paths by this code.
    Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDCGCTER) values (50, '123.456.789-01')");
    Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDCGCTER) values (51, '12.345.678/0001-90')");
  }
  void TearDown() override { DefineSistemasSessao(FSistemas); }

  // Builds a header of entry 7/15 with one item of 1000 and returns the item manager. The header
  // is reachable as its parent, and the item must be joined to it before its data is used. The
  // item has order 2, so its links can be told from those of order 1.
  TLancamentoItemServicoMGR* Itens(int prTipLan, int prTer) {
    auto* c = TDAOFactory::CriaDAO<TDAOFactory>(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico",
                                                "OKA_EMP_TMOVSER", 0, tpIntegracao, "");
    c->CommandText(
        "select first 0 t.BDCODEMP, t.BDCHAVE, t.BDTIPLAN, t.BDCODTER, t.BDCODCID, t.BDDT_EXE_SERV, t.BDNUMDOCINI "
        "from OKA_EMP_TMOVSER t");
    c->Append();
    c->FieldByName("BDCODEMP").SetAsInteger(7);
    c->FieldByName("BDCHAVE").SetAsInteger(15);
    c->FieldByName("BDTIPLAN").SetAsInteger(prTipLan);
    c->FieldByName("BDCODTER").SetAsInteger(prTer);
    c->FieldByName("BDNUMDOCINI").SetAsString("321");
    c->FieldByName("BDDT_EXE_SERV").SetAsDateTime(EncodeDate(2024, 3, 1));
    c->Post();
    auto* i = TLancamentoItemServicoMGR::CreateMgr(c, true);
    c->AddAggregateDAO(i);
    i->SetDataLan(EncodeDate(2024, 3, 5));
    i->CommandText("select * from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE = 15");
    i->Append();
    i->SetCODEMP(7);
    i->SetCHAVE(15);
    i->SetORDEM(2);
    i->SetVLRCONTAB(Currency(1000));
    i->Post();
    i->SetTipoLanc(prTipLan);
    return i;
  }
  // Runs what the item queued, as the save does.
  int Executa(TLancamentoItemServicoMGR* i) {
    // Must give back the accounting that OnLine or LancaAutoFolha has already filled; a fresh one
    // would leave nothing to run and no service would reach the table.
    TContabilizacaoMGR* c = i->Criar_Contabilizacao(100);
    // A copy, not a reference, so the count returned below is still right after the queue is
    // cleared.
    const auto w = c->GetInsert_Adicional();
    // The last character of each queued statement is its terminator and is cut before execution.
    for (const auto& s : w) Con().ExecSQL(s.substr(0, s.size() - 1));
    // Without this, a second save in the same test would run the first one's statements again.
    c->LimpaInsert_Adicional();
    return static_cast<int>(w.size());
  }
  // Columns are cost centre, value, service key and item order. The inner join shows a service
  // only when its link exists, and sorting by cost centre lets the tests compare rows by position.
  std::vector<std::vector<Variant>> Servicos() {
    return Con().ConsultaSQL(
        "select s.BDCODCENTRO, s.BDVALORSERV, s.BDCODSERV, l.BDORDEMYK from HDW_BASE_TSERVTERC s join "
        "TOL_OKA_EMP_TSERAUTOFOLHA l on (l.BDCODEMP = s.BDCODEMP and l.BDCODTERRH = s.BDCODTER and "
        "l.BDCHAVERH = s.BDCODSERV) order by s.BDCODCENTRO");
  }
};

}  // namespace ItemServicoFolhaTest_

using namespace ItemServicoFolhaTest_;

TEST_F(ItemServicoFolha_P138, ThreeCostCentresGiveThreeServicesAndASecondSaveChangesNone) {
  // A link of another item of the entry stays whatever this item does.
  Con().ExecSQL("insert into TOL_OKA_EMP_TSERAUTOFOLHA (BDCODEMP, BDCHAVEYK, BDORDEMYK, BDCODTERRH, BDCHAVERH) "
                "values (7, 15, 1, 50, 999)");
  auto* i = Itens(1, 50);
  // Stands in for the item's apportionment: 500 + 300 + 200 add up to the item's 1000.
  // RDB$DATABASE has a single row, so each select of the union gives exactly one cost centre.
  auto* wRateio = TSQLMGR::CreateMgr(FDono.get());
  wRateio->SetConexao(&Con());
  wRateio->CommandText(
      "select 1 as BDCODCENTRO, 2 as BDCODTPCC, cast(500 as numeric(18,4)) as BDVALOR from RDB$DATABASE union all "
      "select 3, 2, cast(300 as numeric(18,4)) from RDB$DATABASE union all "
      "select 4, 2, cast(200 as numeric(18,4)) from RDB$DATABASE");
  // Set before OnLine, which makes one service for each row it finds here.
  i->SetOKA_EMP_TMOVCCSER(wRateio);
  ASSERT_TRUE(i->fTercCPF(50));
  EXPECT_TRUE(i->getLancarAutomaticamentePelaFolha(false));
  EXPECT_TRUE(i->OnLine());
  Executa(i);
  const auto w1 = Servicos();
  ASSERT_EQ(w1.size(), 3u);
  EXPECT_EQ(w1[0][0].AsInteger(), 1);
  EXPECT_EQ(w1[0][1].AsCurrency(), Currency(500));
  EXPECT_EQ(w1[1][1].AsCurrency(), Currency(300));
  EXPECT_EQ(w1[2][1].AsCurrency(), Currency(200));
  // Each link names order 2, the item that made it, and not the order 1 seeded above.
  for (const auto& r : w1) EXPECT_EQ(r[3].AsInteger(), 2);
  // Saving again: the same three services and links, nothing added or lost.
  EXPECT_TRUE(i->OnLine());
  Executa(i);
  const auto w2 = Servicos();
  ASSERT_EQ(w2.size(), 3u);
  // Equal keys, not just equal counts: a save that deleted the services and made new ones under
  // new keys would fail here.
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(w2[k][2].AsInteger(), w1[k][2].AsInteger());
  // Three links of this item plus the seeded one. Servicos does not show the seeded link, as
  // service 999 has no row, so the table is counted directly.
  EXPECT_EQ(Con().ValorSQL("select count(*) from TOL_OKA_EMP_TSERAUTOFOLHA").AsInteger(), 4);
  EXPECT_EQ(Con().ValorSQL("select count(*) from TOL_OKA_EMP_TSERAUTOFOLHA where BDORDEMYK = 1").AsInteger(), 1);
}

TEST_F(ItemServicoFolha_P138, IssuedNotesAndPayrollOriginLinksMakeNoProviderService) {
  {  // issued
    auto* i = Itens(0, 50);
    EXPECT_FALSE(i->getLancarAutomaticamentePelaFolha(false));
    // Called directly although the check above said no: the method must refuse an issued note by
    // itself and queue nothing.
    i->LancaAutoFolha(nullptr);
    EXPECT_EQ(Executa(i), 0);
  }
  {  // the note came from the payroll product
    // The link is for order 2, the very item Itens builds, and BDORIGEM 1 marks it as coming from
    // payroll. Sending it back would duplicate the service there.
    Con().ExecSQL("insert into TOL_OKA_EMP_TSERAUTOFOLHA (BDCODEMP, BDCHAVEYK, BDORDEMYK, BDORIGEM, BDCODTERRH, "
                  "BDCHAVERH) values (7, 15, 2, 1, 50, 77)");
    auto* i = Itens(1, 50);
    EXPECT_TRUE(i->OnLine());
    // OnLine may queue other statements, so the text is searched for the service table instead of
    // expecting an empty queue. Reading does not clear the queue; Executa runs it next.
    for (const auto& s : i->Criar_Contabilizacao(100)->GetInsert_Adicional())
      EXPECT_EQ(s.find("HDW_BASE_TSERVTERC"), std::string::npos) << s;
    Executa(i);
    EXPECT_EQ(Con().ValorSQL("select count(*) from HDW_BASE_TSERVTERC").AsInteger(), 0);
  }
}

TEST_F(ItemServicoFolha_P138, MeiSentToPayrollKeepsItsProviderService) {
  // Both flags are on: the activity accounts such providers in this product and also sends the
  // entry to payroll.
  Con().ExecSQL("insert into TATVMUNICIPAL (BDCODATVM, BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA) values (501, 'TRUE', "
                "'TRUE')");
  auto* i = Itens(1, 51);
  i->Edit();
  i->SetCODATVM(501);
  i->Post();
  // Provider 51 has a CNPJ, so without this flag it would count as a company and not as an
  // individual entrepreneur.
  i->SetTercCNPJMEI(true);
  // Loads the activity's flags for the code set just above, so it has to come after that change.
  i->pCarregaATVM();
  EXPECT_TRUE(i->GetEnviaLanFolha());
  EXPECT_TRUE(i->getLancarAutomaticamentePelaFolha(false));
  i->LancaAutoFolha(nullptr);
  // No apportionment was given, so the whole 1000 goes into a single service.
  EXPECT_EQ(Executa(i), 2);  // the provider service and its link
  ASSERT_EQ(Servicos().size(), 1u);
  EXPECT_EQ(Servicos()[0][1].AsCurrency(), Currency(1000));
  // Without the payroll product nothing goes to it.
  DefineSistemasSessao(0);
  EXPECT_FALSE(i->getLancarAutomaticamentePelaFolha(false));
}

TEST_F(ItemServicoFolha_P138, SelfEmployedProviderOfAnImportedNote) {
  auto* wCab = TDAOFactory::CriaDAO<TDAOFactory>(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico",
                                                 "OKA_EMP_TMOVSER", 0, tpIntegracao, "");
  // The null cast gives the in-memory header a BDCNPJ field, which is where an imported note
  // brings the provider's document.
  wCab->CommandText("select first 0 t.BDCODEMP, t.BDCHAVE, t.BDTIPLAN, cast(null as varchar(18)) as BDCNPJ "
                    "from OKA_EMP_TMOVSER t");
  auto* wTer = TDAOFactory::CriaDAO<TDAOFactory>(FDono.get(), "dmYKConsulta", "tbTerceiro", "TTERCEIRO", 0,
                                                 tpIntegracao, "");
  wTer->CommandText("select first 0 t.BDCODTER, t.BDCGCTER, t.BDENQSIMPLESFEDTER from TTERCEIRO t");
  wTer->Append();
  wTer->FieldByName("BDCGCTER").SetAsString("12.345.678/0001-90");
  // Only the CNPJ used in the cases has a row in this registry; the CPF cases must be decided
  // without finding one.
  wTer->FieldByName("BDENQSIMPLESFEDTER").SetAsInteger(3);
  wTer->Post();
  auto* i = Itens(1, 50);
  // A CPF goes to payroll when the note is received and ContabYK is off. A CNPJ needs RPA as well,
  // and once ContabMEI is on it also needs Envia: of the two rows with ContabMEI, the one without
  // Envia gives false.
  struct {
    const char* Cnpj;
    int TipLan;
    bool RPA, ContabYK, ContabMEI, Envia;
    bool Esperado;
    TTipoAutonomo Tipo;
  } wCasos[] = {
      {"123.456.789-01", 1, false, false, false, false, true, ttaPF},
      {"123.456.789-01", 1, false, true, false, false, false, ttaNaoAutonomo},
      {"123.456.789-01", 0, false, false, false, false, false, ttaNaoAutonomo},
      {"12.345.678/0001-90", 1, true, false, false, false, true, ttaMEI},
      {"12.345.678/0001-90", 1, true, false, true, true, true, ttaMEI},
      {"12.345.678/0001-90", 1, true, false, true, false, false, ttaNaoAutonomo},
      {"12.345.678/0001-90", 1, false, false, false, false, false, ttaNaoAutonomo},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.Cnpj) + " " + std::to_string(k.RPA) + std::to_string(k.ContabMEI) +
                 std::to_string(k.Envia));
    while (!wCab->IsEmpty()) wCab->Delete();
    wCab->Append();
    wCab->FieldByName("BDTIPLAN").SetAsInteger(k.TipLan);
    wCab->FieldByName("BDCNPJ").SetAsString(k.Cnpj);
    wCab->Post();
    // Starts at a value that most rows do not expect, so a call that left the output untouched
    // would show.
    TTipoAutonomo wTipo = ttaMEI;
    EXPECT_EQ(TLancamentoItemServicoMGR::GetLancaServicoFolhaAutonomos(wCab, i, wTipo, k.RPA, wTer, k.ContabYK,
                                                                       k.ContabMEI, k.Envia),
              k.Esperado);
    EXPECT_EQ(wTipo, k.Tipo);
  }
  TTipoAutonomo wTipo;
  // With no header the answer is false, even though RPA is on and the registry has a matching
  // provider.
  EXPECT_FALSE(TLancamentoItemServicoMGR::GetLancaServicoFolhaAutonomos(nullptr, i, wTipo, true, wTer, false, false,
                                                                        false));
}

TEST_F(ItemServicoFolha_P138, ImportedNoteOfAnIndividualStagesOneProviderServicePerCostCentre) {
  auto* c = TDAOFactory::CriaDAO<TDAOFactory>(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico",
                                              "OKA_EMP_TMOVSER", 0, tpIntegracao, "");
  c->CommandText(
      "select first 0 t.BDCODEMP, t.BDCHAVE, t.BDTIPLAN, t.BDCODTER, t.BDCODCID, t.BDDT_EXE_SERV, t.BDDATAEMISSAO, "
      "t.BDNUMDOCINI, cast(null as varchar(18)) as BDCNPJ from OKA_EMP_TMOVSER t");
  auto* i = TLancamentoItemServicoMGR::CreateMgr(c, true, true);
  c->AddAggregateDAO(i);
  // Replaces the header by a note of the given kind and document and appends an item of 1000 to
  // it. Provider 50 is the same in each call, so BDCNPJ, not the provider's registry, separates
  // the individual from the company.
  auto Nota = [&](int prTipLan, const char* prCnpj) {
    while (!c->IsEmpty()) c->Delete();
    c->Append();
    c->FieldByName("BDCODEMP").SetAsInteger(7);
    c->FieldByName("BDCHAVE").SetAsInteger(-15);
    c->FieldByName("BDTIPLAN").SetAsInteger(prTipLan);
    c->FieldByName("BDCODTER").SetAsInteger(50);
    c->FieldByName("BDCNPJ").SetAsString(prCnpj);
    c->FieldByName("BDNUMDOCINI").SetAsString("321");
    // Issue and service dates differ on purpose: the payment date checked below must be 4 March,
    // the service date, and not 1 March.
    c->FieldByName("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 1));
    c->FieldByName("BDDT_EXE_SERV").SetAsDateTime(EncodeDate(2024, 3, 4));
    c->Post();
    i->Append();
    i->SetCODEMP(7);
    i->SetCHAVE(-15);
    i->SetORDEM(1);
    i->SetVLRCONTAB(Currency(1000));
    i->SetALIQREDISSSER(Currency(5));
    i->Post();
  };
  // An issued note, or one of a company, stages nothing.
  Nota(0, "123.456.789-01");
  i->LancaServicosFolhaImportacao();
  Nota(1, "12.345.678/0001-90");
  i->LancaServicosFolhaImportacao();
  // Checked once after both notes, since staged rows of either would still be there.
  EXPECT_EQ(i->GetLancamentoServicoTerc()->RecordCount(), 0);

  // A received note of an individual split over three cost centres: three services, three links.
  auto* wRateio = TSQLMGR::CreateMgr(FDono.get());
  wRateio->SetConexao(&Con());
  wRateio->CommandText(
      "select 1 as BDCODCENTRO, 2 as BDCODTPCC, cast(500 as numeric(18,4)) as BDVALOR from RDB$DATABASE union all "
      "select 3, 2, cast(300 as numeric(18,4)) from RDB$DATABASE union all "
      "select 4, 2, cast(200 as numeric(18,4)) from RDB$DATABASE");
  i->SetOKA_EMP_TMOVCCSER(wRateio);
  Nota(1, "123.456.789-01");
  i->LancaServicosFolhaImportacao();
  TDAOFactory* S = i->GetLancamentoServicoTerc();
  TDAOFactory* L = i->GetTOL_OKA_EMP_TSERAUTOFOLHA();
  ASSERT_EQ(S->RecordCount(), 3);
  ASSERT_EQ(L->RecordCount(), 3);
  std::set<int> wChaves;
  const char* cValores[] = {"500", "300", "200"};
  int k = 0;
  // Services and links are walked side by side, so the nth link must belong to the nth service;
  // the equal counts asserted above keep both cursors valid.
  for (S->First(), L->First(); !S->Eof(); S->Next(), L->Next(), ++k) {
    EXPECT_EQ(S->FN("BDVALORSERV").AsCurrency(), Currency::Parse(cValores[k]));
    EXPECT_EQ(S->FN("BDCODTER").AsInteger(), 50);
    EXPECT_EQ(S->FN("BDCODTIPO").AsInteger(), 100);
    EXPECT_EQ(S->FN("BDNRDOC").AsString(), "321");
    EXPECT_EQ(S->FN("BDPERCISS").AsCurrency(), Currency(5));
    EXPECT_EQ(S->FN("BDDATAPAGSERV").AsDateTime(), EncodeDate(2024, 3, 4));
    // The header's city was not filled, and it must stay null in the service instead of turning
    // into zero.
    EXPECT_TRUE(S->FN("BDCODCID").IsNull());
    EXPECT_EQ(L->FN("BDCHAVEYK").AsInteger(), -15);
    EXPECT_EQ(L->FN("BDORDEMYK").AsInteger(), 1);
    // The link is tied to its service by a key given while both are still in memory.
    EXPECT_EQ(L->FN("BDCHAVERH").AsInteger(), S->FN("BDCODSERV").AsInteger());
    wChaves.insert(S->FN("BDCODSERV").AsInteger());
  }
  // None of the three is in the table yet, so a key derived from the table alone would repeat; the
  // staged rows have to be counted too.
  EXPECT_EQ(wChaves.size(), 3u);
  // Nothing is written before the import is confirmed.
  EXPECT_EQ(Con().ValorSQL("select count(*) from HDW_BASE_TSERVTERC").AsInteger(), 0);
}
