// The official code-table registries: the shared lookup instance of a consultation list, the
// description fill of a grid row, and the members' consultations with rules of their own.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uCodigoCSTDBMGR.h"
#include "core/uOKA_BASE_TTABCODCONSDBMGR.h"
#include "core/uOKA_BASE_TTABCODICMSRECDBMGR.h"
#include "core/uOKA_BASE_TTABCODPOSDBMGR.h"
#include "core/uOKA_BASE_TTABCTADBMgr.h"
#include "core/uOKA_BASE_TTABDOCFISDBMGR.h"
#include "core/uOKA_BASE_TTABSITNFDBMGR.h"
#include "core/uOKA_BASE_TTABTIPODOCTHEMADBMGR.h"
#include "core/uOKA_BASE_TTABVAROBSDBMGR.h"
#include "core/uOKA_BASE_TTAB_4_7_1DBMGR.h"
#include "core/uOKA_BASE_TTIPOCOMPETICAODBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// A descendant of a member: a list holding only it still gets an instance of the member.
class TTabCodConsDerivadaTeste : public TOKA_BASE_TTABCODCONSMGR {
  KVT_CLASS(TTabCodConsDerivadaTeste, TOKA_BASE_TTABCODCONSMGR)
public:
  using TOKA_BASE_TTABCODCONSMGR::TOKA_BASE_TTABCODCONSMGR;
};

class TabelasCodigo : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int FLinhas = 0;
  // A grid row of another table, with the columns given (after its key BDID), opened empty.
  TDAOFactory* Linha(const std::string& prNome, const std::string& prColunas) {
    Exec("CREATE TABLE " + prNome + " (BDID INTEGER NOT NULL PRIMARY KEY, " + prColunas + ")");
    auto* w = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tb" + prNome, prNome, 0, tpTable, "");
    w->Open();
    return w;
  }
  void NovaLinha(TDAOFactory* prLinha) {
    prLinha->Append();
    prLinha->FieldByName("BDID").SetAsInteger(++FLinhas);
  }
};

}  // namespace

TEST_F(TabelasCodigo, OneLookupInstancePerExactClassOfAList) {
  EXPECT_EQ(TOKA_BASE_TTABCODCONSMGR::GetDAOCodConsumo(FDono.get(), nullptr), nullptr);
  EXPECT_EQ(FDono->ComponentCount(), 0);

  TObjListaDAOConsulta wLista(nullptr);
  wLista.Add(TDAOFactory::CriaDAO<TTabCodConsDerivadaTeste>(FDono.get(), "dmYKConsulta", "TBOKA_BASE_TTABCODCONS",
                                                             "OKA_BASE_TTABCODCONS", 0, tpTable, ""));
  auto* w1 = TOKA_BASE_TTABCODCONSMGR::GetDAOCodConsumo(FDono.get(), &wLista);
  ASSERT_NE(w1, nullptr);
  EXPECT_EQ(w1->ClassName(), "TOKA_BASE_TTABCODCONSMGR");
  EXPECT_EQ(w1->GetDataModuleName(), "dmYKConsulta");
  EXPECT_NE(w1->GetDAOCodConsumoExistentes(), nullptr);
  EXPECT_EQ(TOKA_BASE_TTABCODCONSMGR::GetDAOCodConsumo(FDono.get(), &wLista, " where 1 = 0"), w1);
  EXPECT_EQ(wLista.Count(), 2);

  // A second preparation keeps the first child; a member that opens its child opens it again (the
  // possession table comes with its three codes; an office adds a fourth).
  auto* p = TOKA_BASE_TTABCODPOSMGR::CreateMGR(FDono.get(), false);
  p->SetDAOTTABPossesExistentes();
  auto* wFilho = p->GetDAOTTABPossesExistentes();
  EXPECT_EQ(wFilho->RecordCount(), 3);
  Exec("INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX) VALUES (4, 'Do escritório', '9')");
  p->SetDAOTTABPossesExistentes();
  EXPECT_EQ(p->GetDAOTTABPossesExistentes(), wFilho);
  EXPECT_EQ(wFilho->RecordCount(), 4);
}

TEST_F(TabelasCodigo, FillWritesFoundValuesOrDefaultsAndStillPosts) {
  Exec("INSERT INTO OKA_BASE_TTABCODCONS VALUES (5, 12, 'Residencial', 6)");
  Exec("INSERT INTO OKA_BASE_TTABCODCONS VALUES (6, 13, 'Comercial', 21)");
  auto* wCodigos = TOKA_BASE_TTABCODCONSMGR::CreateMgr(FDono.get(), false);
  auto* wLinha = Linha("TESTE_LINHA_CONS", "BDORDEMCONS INTEGER, BDCODCONS INTEGER, BDDESCONS VARCHAR(100)");
  TDBGrid_Padrao_KVT wGrid(nullptr);
  wGrid.SetDataSet(wLinha);

  struct TCaso { int Ordem; int Modelo; int Codigo; const char* Descricao; };
  const TCaso cCasos[] = {{5, 6, 12, "Residencial"}, {5, 21, 0, ""}, {7, 6, 0, ""}, {6, 21, 13, "Comercial"}};
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Ordem * 100 + c.Modelo);
    NovaLinha(wLinha);
    wLinha->FieldByName("BDORDEMCONS").SetAsInteger(c.Ordem);
    wLinha->FieldByName("BDDESCONS").SetAsString("antes");
    TOKA_BASE_TTABCODCONSMGR::SetDescricoesCodConsumo(wLinha, wCodigos, &wGrid, c.Modelo, false);
    EXPECT_EQ(wLinha->GetState(), sdBrowserDAO);
    EXPECT_EQ(wLinha->FieldByName("BDCODCONS").AsInteger(), c.Codigo);
    EXPECT_EQ(wLinha->FieldByName("BDDESCONS").AsString(), c.Descricao);
  }
}

TEST_F(TabelasCodigo, FillSkipsColumnsTheRowLacksExceptTheAccountDescription) {
  Exec("INSERT INTO OKA_BASE_TTABCTA VALUES (3, '1.01.01', 'Caixa', 'Ativo')");
  auto* wContas = TOKA_BASE_TTABCTAMGR::CreateMgr(FDono.get());
  wContas->SetDAOTTABCTAExistentes();
  auto* wTabela = wContas->GetDAOTTABCTAExistentes();
  EXPECT_EQ(wTabela->RecordCount(), 1);

  auto* wLinha = Linha("TESTE_LINHA_CTA", "BDCODCTA INTEGER, BDDESCCTA VARCHAR(100)");
  TDBGrid_Padrao_KVT wGrid(nullptr);
  wGrid.SetDataSet(wLinha);
  NovaLinha(wLinha);
  wLinha->FieldByName("BDCODCTA").SetAsInteger(3);
  TOKA_BASE_TTABCTAMGR::SetDescricoesCtaSped(wLinha, wTabela, &wGrid, false);
  EXPECT_EQ(wLinha->FieldByName("BDDESCCTA").AsString(), "Caixa");

  auto* wSemDescricao = Linha("TESTE_LINHA_CTA2", "BDCODCTA INTEGER, BDCONTACTA VARCHAR(100)");
  wGrid.SetDataSet(wSemDescricao);
  NovaLinha(wSemDescricao);
  wSemDescricao->FieldByName("BDCODCTA").SetAsInteger(3);
  EXPECT_ANY_THROW(TOKA_BASE_TTABCTAMGR::SetDescricoesCtaSped(wSemDescricao, wTabela, &wGrid, false));

  // Other members test the column first.
  Exec("INSERT INTO OKA_BASE_TTABCODICMSREC VALUES (9, '100-1', 'ICMS normal')");
  auto* wRec = Linha("TESTE_LINHA_REC", "BDCODICMSREC INTEGER, BDDESCICMSREC VARCHAR(100)");
  wGrid.SetDataSet(wRec);
  NovaLinha(wRec);
  wRec->FieldByName("BDCODICMSREC").SetAsInteger(9);
  TOKA_BASE_TTABCODICMSRECMGR::SetDescricoesTTabCodICMSRec(wRec, TOKA_BASE_TTABCODICMSRECMGR::CreateMGR(FDono.get(), false),
                                                           &wGrid, false);
  EXPECT_EQ(wRec->FieldByName("BDDESCICMSREC").AsString(), "ICMS normal");
}

TEST_F(TabelasCodigo, ThemaTypesOfACityWithoutRowsAreThoseOfNoCity) {
  Exec("INSERT INTO TCIDADE (BDCODCID, BDNOMCID) VALUES (10, 'Com tipos')");
  Exec("INSERT INTO OKA_BASE_TTABTIPODOCTHEMA VALUES (1, 'NF', 'Nota geral', NULL)");
  Exec("INSERT INTO OKA_BASE_TTABTIPODOCTHEMA VALUES (2, 'NFE', 'Nota da cidade', 10)");
  auto* w = TOKA_BASE_TTABTIPODOCTHEMAMGR::CreateMgr(FDono.get(), false);
  struct TCaso { int Cidade; int Tipo; };
  for (TCaso c : {TCaso{10, 2}, TCaso{11, 1}, TCaso{0, 1}}) {
    w->GetConsulta(c.Cidade);
    ASSERT_EQ(w->RecordCount(), 1) << c.Cidade;
    EXPECT_EQ(w->GetCODDOC(), c.Tipo);
  }
}

TEST_F(TabelasCodigo, ConfiguredSubAssessmentCodesAreListedOnce) {
  Exec("INSERT INTO OKA_BASE_TTAB_4_7_1 (BDCODSUBAPURACAO, BDDESCRICAO) VALUES (2, 'Dois')");
  Exec("INSERT INTO OKA_BASE_TTAB_4_7_1 (BDCODSUBAPURACAO, BDDESCRICAO) VALUES (3, 'Três')");
  Exec("INSERT INTO OKA_BASE_TTAB_4_7_1 (BDCODSUBAPURACAO, BDDESCRICAO) VALUES (4, 'Quatro')");
  Exec("INSERT INTO OKA_INT_TSPEDICMSCONF1960 (BDCODEMP, BDCHAVE, BDCODSUBAPU) VALUES (1, 1, 3)");
  Exec("INSERT INTO OKA_INT_TSPEDICMSCONF1960 (BDCODEMP, BDCHAVE, BDCODSUBAPU) VALUES (1, 2, 3)");
  Exec("INSERT INTO OKA_INT_TSPEDICMSCONF1980 (BDCODEMP, BDCHAVE, BDCODSUBAPU) VALUES (1, 1, 3)");
  Exec("INSERT INTO OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODSUBAPU) VALUES (1, 1, 4)");
  Exec("INSERT INTO OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODSUBAPU) VALUES (2, 1, 2)");
  auto* w = TOKA_BASE_TTAB_4_7_1MGR::CreateMgr(FDono.get(), false);
  w->GetConsulta(false);
  EXPECT_EQ(w->RecordCount(), 2);
  w->GetConsulta(true);
  EXPECT_EQ(w->RecordCount(), 3);

  w->GetConsultaConfReg(0, 0);  // the rows of the last consultation stay
  EXPECT_EQ(w->RecordCount(), 3);
  w->GetConsultaConfReg(1, 0);
  ASSERT_EQ(w->RecordCount(), 2);
  w->GetConsultaConfReg(1, 3);
  ASSERT_EQ(w->RecordCount(), 1);
  EXPECT_EQ(w->GetDESCRICAO(), "Três");
}

TEST_F(TabelasCodigo, ConsultationsOfTheSmallerMembers) {
  Exec("UPDATE OR INSERT INTO OKA_BASE_TTABSITNF VALUES (2, 'Cancelado') MATCHING (BDCODSITNF)");
  Exec("DELETE FROM OKA_BASE_TTABSITNF WHERE BDCODSITNF = 3");
  auto* s = TOKA_BASE_TTABSITNFMGR::CreateMGR(FDono.get(), false);
  EXPECT_EQ(s->GetDescricaoSituacao(2), "Cancelado");
  EXPECT_EQ(s->GetDescricaoSituacao(3), "");

  Exec("INSERT INTO OKA_BASE_TTABVAROBS (BDCODIGO, BDAPELIDO) VALUES (1, 'nf')");
  Exec("INSERT INTO OKA_BASE_TTABVAROBS (BDCODIGO, BDAPELIDO) VALUES (2, 'nfdata')");
  Exec("INSERT INTO OKA_BASE_TTABVAROBS (BDCODIGO, BDAPELIDO) VALUES (3, 'nfe')");
  auto* v = TOKA_BASE_TTABVAROBSMGR::CreateMGR(FDono.get(), false);
  v->CommandText(TOKA_BASE_TTABVAROBSMGR::Select_ReciboRescisao(0));
  EXPECT_EQ(v->GetAPELIDO(), "NFDATA");
  v->Last();
  EXPECT_EQ(v->GetAPELIDO(), "NF");
  v->CommandText(TOKA_BASE_TTABVAROBSMGR::Select_Edit(3));
  EXPECT_EQ(v->GetAPELIDO(), "nfe");

  Exec("INSERT INTO OKA_BASE_TTABDOCFIS VALUES (1, '55', 'NF-e')");
  Exec("INSERT INTO OKA_BASE_TTABDOCFIS VALUES (2, '01', 'Nota modelo 1')");
  Exec("INSERT INTO OKA_BASE_TTABDOCFISTIPO VALUES (1, 'C113')");
  Exec("INSERT INTO OKA_BASE_TTABDOCFISTIPO VALUES (2, 'C113')");
  Exec("INSERT INTO OKA_BASE_TTABDOCFISTIPO VALUES (2, 'C460')");
  auto* d = TOKA_BASE_TTABDOCFISMGR::CreateMgr(FDono.get());
  d->getConsultaC113();
  ASSERT_EQ(d->RecordCount(), 2);
  EXPECT_EQ(d->GetDOCFIS(), "01");
  d->getConsultaC114();
  EXPECT_EQ(d->RecordCount(), 0);

  TCodigoCSTMGR* c = TCodigoCSTMGR::CreateMgr(FDono.get(), false);
  Exec("INSERT INTO OKA_BASE_TCST VALUES (1, 7, 10, 2024, 'Tributado')");
  Exec("INSERT INTO OKA_BASE_TCST VALUES (2, 3, 11, 2024, 'Isento')");
  TTextoSQL wWhere(" where BDID = ");
  wWhere << 2;
  c->getConsultaCST(wWhere);
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetCODCST(), 3);

  auto* k = TOKA_BASE_TTIPOCOMPETICAOMGR::CreateMgr(FDono.get(), true);
  int wChave = k->GetChaveServidor(0, 3);
  EXPECT_EQ(k->GetChaveServidor(0, 1), wChave + 1);
}

TEST_F(TabelasCodigo, LookupChildOfAManagerOnARowStillHoldsTheWholeTable) {
  // The possession table's three shipped codes.
  auto* p = TOKA_BASE_TTABCODPOSMGR::CreateMGR(FDono.get(), false);
  p->GetConsulta();  // the manager itself stands on row 1
  p->SetDAOTTABPossesExistentes();
  EXPECT_EQ(p->GetDAOTTABPossesExistentes()->RecordCount(), 3);

  Exec("INSERT INTO OKA_BASE_TTABCODCONS VALUES (5, 12, 'Residencial', 6)");
  Exec("INSERT INTO OKA_BASE_TTABCODCONS VALUES (6, 13, 'Comercial', 6)");
  auto* c = TOKA_BASE_TTABCODCONSMGR::CreateMgr(FDono.get(), false);
  c->GetConsulta(6);
  c->SetDAOCodConsumoExistentes();
  auto* wFilho = c->GetDAOCodConsumoExistentes();
  ASSERT_TRUE(wFilho->SearchKey("BDORDEMCONS", {Variant(6)}));  // a closed child searches the whole table
  EXPECT_EQ(wFilho->FN("BDDESCONS").AsString(), "Comercial");
  EXPECT_TRUE(c->GetAggregates().empty());
}
