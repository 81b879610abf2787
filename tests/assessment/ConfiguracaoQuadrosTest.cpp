// Declaration configurations: key columns from the table names, the state listing of Santa Catarina,
// the classification forms, DACON scoping, quadro types of several taxes, DIME field numbers, the
// formula-tree consultation, server-issued codes, and the GIA-SP and GIA-RJ code tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/config/uOKA_BASE_TCONFDACONQ.h"
#include "assessment/config/uOKA_BASE_TTAB_LISTAOCO_GIASP.h"
#include "assessment/config/uOKA_ESTADOS_TCONFDIMEFORM.h"
#include "assessment/config/uQuadrosDeclaracoesDBMGR.h"
#include "core/uOKA_BASE_TCAMPOGIAE115DBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

class ConfiguracaoQuadros : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst = std::make_unique<TInstalaRespondedor>(FResp);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  // The database without the DIME plan it ships with (its quadros would be listed beside the test's).
  void SemPlanoDimeEntregue() {
    SQL("delete from OKA_ESTADOS_TCONFDIMEFQ12 where BDCODCONFDIMESC = 9001");
    SQL("delete from OKA_ESTADOS_TCONFDIMEFORM where BDCODCONFDIMESC = 9001");
    SQL("delete from OKA_ESTADOS_TCONFDIMEQ where BDCODCONFQ = 9001");
  }
  // The values of one column of the rows a manager holds.
  static std::vector<std::string> Coluna(TDAOFactory& prDAO, const std::string& prCampo) {
    std::vector<std::string> w;
    for (prDAO.First(); !prDAO.Eof(); prDAO.Next()) w.push_back(prDAO.FN(prCampo).AsString());
    return w;
  }
};

TEST_F(ConfiguracaoQuadros, KeyColumnsComeFromTheTableNames) {
  struct {
    TConfiguracaoQuadrosPadraoMGR* Mgr;
    const char* Codigo;
    const char* Chave;
    const char* Descricao;
  } wCasos[] = {
      {TOKA_BASE_TCONFDACONQMGR::CreateMgr(FDono.get(), false), "DACON", "BDCODQDACON", "BDDESCQDACON"},
      {TOKA_BASE_TCONFIPIQMGR::CreateMgr(FDono.get(), false), "IPI", "BDCODQIPI", "BDDESCQIPI"},
      {TOKA_ESTADOS_TCONFDIMEQMGR::CreateMgr(FDono.get(), false), "DIME", "BDCODQDIME", "BDDESCQDIME"},
      {TOKA_ESTADOS_TCONFGIAQSPMGR::CreateMGR(FDono.get(), false), "GIASP", "BDCODQUADRO", "BDDESCQUADRO"},
      {TOKA_BASE_TCONFDECLANRJQMGR::CreateMgr(FDono.get(), false), "DECLANRJ", "BDCODQDECLANRJ", "BDDESCQDECLANRJ"},
  };
  for (const auto& c : wCasos) {
    EXPECT_EQ(c.Mgr->GetCodigoDeclaracao(), c.Codigo);
    EXPECT_EQ(c.Mgr->GetCampoChave(), c.Chave);
    EXPECT_EQ(c.Mgr->GetCampoDescricao(), c.Descricao);
    // The columns exist: a lookup by code runs.
    c.Mgr->GetSelectEdit_codigoYK(Variant(1));
    EXPECT_TRUE(c.Mgr->IsEmpty());
  }
  EXPECT_EQ(TOKA_BASE_TCONFDFCQMGR::CreateMgr(FDono.get(), true)->GetDataModuleName(), "dmKVT");
  EXPECT_EQ(TOKA_BASE_TCONFDOTQMGR::CreateMgr(FDono.get(), true)->GetDataModuleName(), "dmYKCadastro");
}

TEST_F(ConfiguracaoQuadros, SantaCatarinaListsOnlyTheQuadrosFrom80To85And90To94) {
  SemPlanoDimeEntregue();
  int wCodigo = 1;
  for (const char* c : {"01", "80", "80.01", "85.02", "86", "90", "94", "95.01"}) {
    auto* q = TOKA_ESTADOS_TCONFDIMEQMGR::CreateMgr(FDono.get(), true);
    q->CommandText("select * from OKA_ESTADOS_TCONFDIMEQ where BDCODQDIME is null");
    q->Append();
    q->SetCODQDIME(wCodigo++);
    q->SetCLASSIFICACAO(c);
    q->SetTIPO(1);
    q->Post();
  }
  auto* q = TOKA_ESTADOS_TCONFDIMEQMGR::CreateMgr(FDono.get(), false);
  q->GetSelectConsulta(24);
  EXPECT_EQ(Coluna(*q, "BDCLASSIFICACAO"), (std::vector<std::string>{"80", "80.01", "85.02", "90", "94"}));
  q->GetSelectConsulta(26);
  EXPECT_EQ(q->RecordCount(), 8);
}

TEST_F(ConfiguracaoQuadros, EditingATitleIntoASubordinateFindsNoParentInTheFederalFormAndItselfInTheStateForm) {
  SQL("insert into OKA_BASE_TCONFIPIQ (BDCODQIPI, BDCLASSIFICACAO, BDTIPO) values (7, '01', 0)");
  SQL("insert into OKA_ESTADOS_TCONFGIASPQ (BDCODQUADRO, BDCLASSIFICACAO, BDTIPO) values (7, '01', 0)");
  auto* f = TOKA_BASE_TCONFIPIQMGR::CreateMgr(FDono.get(), false);
  f->GetConsultaEdit_classificacao("01", "01.01", 7);
  EXPECT_TRUE(f->IsEmpty());
  auto* s = TOKA_ESTADOS_TCONFGIAQSPMGR::CreateMGR(FDono.get(), false);
  s->GetConsultaEdit_classificacao("01", "01.01", 7);
  EXPECT_EQ(Coluna(*s, "BDCLASSIFICACAO"), (std::vector<std::string>{"01"}));
  // A quadro saved again with its own classification does not find itself; another one does.
  s->GetConsultaEdit_classificacao("", "01", 7);
  EXPECT_TRUE(s->IsEmpty());
  s->GetConsultaEdit_classificacao("", "01", 8);
  EXPECT_EQ(s->RecordCount(), 1);
  // A typed classification with a quote is a value, not SQL.
  s->GetConsultaEdit_classificacao("", "01' or '1'='1", 8);
  EXPECT_TRUE(s->IsEmpty());
}

TEST_F(ConfiguracaoQuadros, DaconQuadrosBelongToTheirConfigurationOrToEvery) {
  SQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDCLASSIFICACAO, BDCODTIPO, BDCODCONFDACON) values (1, '01', 36, "
      "5)");
  SQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDCLASSIFICACAO, BDCODTIPO, BDCODCONFDACON) values (2, '02', 12, "
      "null)");
  SQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDCLASSIFICACAO, BDCODTIPO, BDCODCONFDACON) values (3, '03', 20, "
      "null)");
  auto* d = TOKA_BASE_TCONFDACONQMGR::CreateMgr(FDono.get(), false);
  d->GetSelect_Edit(5, 1);
  EXPECT_EQ(d->RecordCount(), 1);
  d->GetSelect_Edit(6, 1);
  EXPECT_TRUE(d->IsEmpty());
  d->GetSelect_Edit(6, 2);
  EXPECT_EQ(d->RecordCount(), 1);
  d->getConsultaConfDACONQ(5, true);
  EXPECT_EQ(Coluna(*d, "BDCODQDACON"), (std::vector<std::string>{"1", "3"}));
  d->getConsultaConfDACONQ(6, false);
  EXPECT_EQ(Coluna(*d, "BDCODQDACON"), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(TOKA_BASE_TCONFDACONQMGR::GetCodConfSearch(5), " AND (BDCODCONFDACON = 5)");
  // Saving quadro 1 again with its classification is not a duplicate; another quadro with it is.
  d->GetConsultaEdit_classificacao("", "01", 5, 1);
  EXPECT_TRUE(d->IsEmpty());
  d->GetConsultaEdit_classificacao("", "01", 5, 0);
  EXPECT_EQ(d->RecordCount(), 1);
}

TEST_F(ConfiguracaoQuadros, QuadroTypesOfOneTaxOrOfSeveral) {
  for (int t = 1; t <= 4; ++t) SQL("insert into OKA_BASE_TCONFFEFTIPOQUADRO values (" + std::to_string(t) + ", 'T')");
  SQL("insert into OKA_BASE_TIMPQFED values (1, 2)");
  SQL("insert into OKA_BASE_TIMPQFED values (2, 8)");
  SQL("insert into OKA_BASE_TIMPQFED values (3, 4)");
  SQL("insert into OKA_BASE_TIMPQFED values (4, 3)");
  auto* f = TConfiguracaoQuadrosPadraoMGR::CreateMgr(FDono.get(), false);
  f->GetSelectEdit_TipoQuadroEspecifico(Variant(), 2);
  EXPECT_EQ(Coluna(*f, "BDCODTIPO"), (std::vector<std::string>{"1"}));
  f->GetSelectEdit_TipoQuadroEspecifico(Variant(), 2, {8, 4, 3});
  EXPECT_EQ(Coluna(*f, "BDCODTIPO"), (std::vector<std::string>{"2", "3", "4"}));
  f->GetSelectEdit_TipoQuadroEspecifico(Variant(3), 2, {8, 4, 3});
  EXPECT_EQ(Coluna(*f, "BDCODTIPO"), (std::vector<std::string>{"3"}));
}

TEST_F(ConfiguracaoQuadros, DimeFieldNumberInUseAndTheFormulaTree) {
  SemPlanoDimeEntregue();
  SQL("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDCLASSIFICACAO, BDTIPO) values (4, '04', 1)");
  SQL("insert into OKA_ESTADOS_TCONFDIMEFORM (BDCODCONFDIMESC, BDCODQDIME, BDNUMCAMPODIME, BDFORMULADIME) values (3, "
      "4, "
      "12, '1')");
  auto* f = TOKA_ESTADOS_TCONFDIMEFORMMGR::CreateMGR(FDono.get(), true);
  EXPECT_FALSE(f->getExisteCampo(Variant(), Variant(12)));
  EXPECT_FALSE(f->getExisteCampo(Variant(3), Variant(13)));
  EXPECT_TRUE(FResp.Dialogos().empty());
  EXPECT_TRUE(f->getExisteCampo(Variant(3), Variant(12)));
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Número do campo não pode ser utilizado, por ja existir no quadro 4.");

  const std::string wSQL = f->GetConsultaPadraoTreeViewGrouPlano(3, 0, "");
  EXPECT_EQ(wSQL, "select * from SP_TREEVIEW_CONS_GIA_FORMULA(3,'',0,'SC')");
  const auto wArvore = Con().ConsultaSQL(wSQL);
  ASSERT_EQ(wArvore.size(), 2u);
  EXPECT_TRUE(wArvore[0][4].IsNull());
  EXPECT_EQ(wArvore[1][4].AsInt64Def(), 12);

  // The tree of a federal plan (DASN) through its procedure; another declaration's answers nothing.
  SQL("insert into OKA_BASE_TCONFDASNQ (BDCODQDASN, BDDESCQDASN, BDCLASSIFICACAO, BDTIPO) values (2, 'Receitas', '01', "
      "1)");
  SQL("insert into OKA_BASE_TCONFDASNFORM (BDCODCONFDASN, BDCODQDASN, BDNUMCAMPODASN, BDFORMULADASN) values (1, 2, 5, "
      "'1')");
  EXPECT_EQ(Con().ConsultaSQL("select * from SP_TREEVIEW_CONS_FORM_PAD_YK(1, '', 0, 'DASN')").size(), 2u);
  EXPECT_EQ(Con().ConsultaSQL("select * from SP_TREEVIEW_CONS_FORM_PAD_YK(1, '', 1, 'DASN')").size(), 1u);
  EXPECT_TRUE(Con().ConsultaSQL("select * from SP_TREEVIEW_CONS_FORM_PAD_YK(1, '', 0, 'IPI')").empty());

  // The consultation needs a plan.
  auto* wPlano = new TEdit(FDono.get());
  f->SetEditCodPlano(wPlano);
  f->Show(FDono.get());
  ASSERT_EQ(FResp.Dialogos().size(), 2u);
  EXPECT_EQ(FResp.Dialogos()[1].FMensagem, "Plano de configuração não informado!");
}

TEST_F(ConfiguracaoQuadros, ServerCodesOnlyForTheKnownTablesAndAboveTheStoredOnes) {
  SQL("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDCLASSIFICACAO) values (40, '04')");
  auto* q = TOKA_ESTADOS_TCONFGIAQPADRAOMGR::CreateMgr(FDono.get(), false);
  const int a = q->GetChave_CodQuadroGIA("OKA_ESTADOS_TCONFDIMEQ", "BDCODQDIME", 0);
  const int b = q->GetChave_CodQuadroGIA("OKA_ESTADOS_TCONFDIMEQ", "BDCODQDIME", 0);
  EXPECT_GT(a, 40);
  EXPECT_EQ(b, a + 1);
  EXPECT_THROW(q->GetChave_CodQuadroGIA("OKA_EMP_TMOVENT", "BDCHAVE", 0), Exception);
  EXPECT_THROW(q->GetChave_CodQuadroGIA("OKA_ESTADOS_TCONFDIMEQ", "BDCODQDIME; drop table TUF", 0), Exception);
  auto* f = TOKA_ESTADOS_TCONFDIMEFORMMGR::CreateMGR(FDono.get(), false);
  EXPECT_GT(f->GetChave_NumCampoGIA("OKA_ESTADOS_TCONFDIMEFORM", "BDNUMCAMPODIME", 0), 0);
  EXPECT_THROW(f->GetChave_NumCampoGIA("OKA_ESTADOS_TCONFDIMEQ", "BDCODQDIME", 0), Exception);
  EXPECT_THROW(f->GetChave_NumCampoGIA("OKA_BASE_TCAMPOGIAE115", "BDCODCAMPOGIARS", 0), Exception);
  SQL("insert into OKA_BASE_TCAMPOGIAE115 values (9, 'Campo')");
  auto* rs = TOKA_BASE_TCAMPOGIAE115MGR::CreateMgr(FDono.get(), false);
  EXPECT_GT(rs->GetChave_Servidor(0, 3), 11);
  rs->GetSelectConsulta();
  EXPECT_EQ(rs->RecordCount(), 1);
  SQL("insert into OKA_BASE_TCONFGIASTQ (BDCODQGIAST) values (70)");
  auto* st = TOKA_BASE_TCONFGIASTQMGR::CreateMgrFirst0(FDono.get(), true);
  const int k = st->GetChaveServidor(0, 2);
  EXPECT_GT(k - 1, 70);
  EXPECT_GT(TOKA_BASE_TCONFDECLANRJQMGR::CreateMgr(FDono.get(), false)->GetChaveServidor(0, 1), 0);
}

// ---- code tables of the state GIAs

TEST_F(ConfiguracaoQuadros, GiaSpOccurrenceListByTypeAndReference) {
  int wLinha = 1;
  for (int c : {200, 201, 210, 211, 299, 300, 701, 702, 800, 1499})
    SQL("insert into OKA_BASE_TTAB_LISTAOCO_GIASP (BDCODLISOCOGIASP, BDCODIGO, BDOPERACAO) values (" +
        std::to_string(wLinha++) + ", " + std::to_string(c) + ", " + (c >= 700 && c < 800 ? "2" : "1") + ")");
  auto* l = TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::CreateMgr(FDono.get(), false);
  struct {
    int Tipo, Referencia;
    std::vector<std::string> Codigos;
  } wCasos[] = {
      {1, 201004, {"200", "201", "299"}},
      {1, 201005, {"200", "299"}},
      {5, 202401, {"1499"}},
      {3, 202401, {"701", "702"}},
      {0, 0, {"200", "201", "210", "211", "299", "300", "701", "702", "800", "1499"}},
  };
  for (const auto& c : wCasos) {
    l->GetConsulta(c.Tipo, c.Referencia);
    EXPECT_EQ(Coluna(*l, "BDCODIGO"), c.Codigos) << c.Tipo << " " << c.Referencia;
  }
  EXPECT_EQ(TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::GetFiltroConsulta(3, 0), " where (BDCODIGO between 700 and 799) ");
  EXPECT_EQ(TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::GetFiltroConsulta(6, 0), "");
  // Without masters only the entry codes 210 and 211 are found.
  l->getSQLCodigoOperacaoDescricao(3, false, 0, 0);
  EXPECT_EQ(Coluna(*l, "BDCODIGO"), (std::vector<std::string>{"210"}));
  l->getSQLCodigoOperacaoDescricao(1, false, 0, 0);
  EXPECT_TRUE(l->IsEmpty());
  l->getSQLCodigoOperacaoDescricao(1, true, 1, 202401);
  EXPECT_EQ(Coluna(*l, "BDCODIGO"), (std::vector<std::string>{"200"}));
}

TEST_F(ConfiguracaoQuadros, GiaRjOccurrenceKindsFollowTheExportCode) {
  SQL("insert into OKA_BASE_TCODOCORJ (BDORDEM, BDCODEXPOCO) values (1, '107001')");
  SQL("insert into OKA_BASE_TCODOCORJ (BDORDEM, BDCODEXPOCO) values (2, '102001')");
  SQL("insert into OKA_BASE_TCODOCORJ (BDORDEM, BDCODEXPOCO) values (3, '135001')");
  auto* r = TOKA_BASE_TCODOCORJMGR::CreateMgr(FDono.get(), false);
  r->GetConsulta(1);
  EXPECT_EQ(Coluna(*r, "BDORDEM"), (std::vector<std::string>{"1"}));
  r->GetConsulta(0);
  EXPECT_EQ(r->RecordCount(), 3);
  r->First();
  for (int k = 0; k <= 8; ++k) EXPECT_EQ(TOKA_BASE_TCODOCORJMGR::IsCodigoOcorrenciaValido(r, k), k == 1) << k;
  EXPECT_FALSE(TOKA_BASE_TCODOCORJMGR::IsCodigoOcorrenciaValido(nullptr, 1));
  r->GetConsulta(7);
  EXPECT_EQ(Coluna(*r, "BDORDEM"), (std::vector<std::string>{"3"}));
}
