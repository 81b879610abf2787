// GIA-SP occurrences: from the differential rows of an imported item and from the month's C197 sums.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace OcorrenciasGIASPTest_ {

class GIASPFixture_G102 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t N(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  void TearDown() override { DefineUsuarioSessao(0, ""); }

  TDAOFactory* Consulta(const std::string& prNome, const std::string& prColunas) {
    auto* d = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tb" + prNome, "OKA_EMP_TMOVENT", 0,
                                  tpMemory, "");
    d->CommandText("select first 0 " + prColunas + " from RDB$DATABASE");
    return d;
  }
};

}  // namespace OcorrenciasGIASPTest_

using namespace OcorrenciasGIASPTest_;

TEST(FormatNatGIASP_G102, PointAndHyphen) {
  EXPECT_EQ(TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::FormatNat("5102000"), "5.102-000");
  EXPECT_EQ(TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::FormatNat("51"), "5.1-");
}

TEST_F(GIASPFixture_G102, AnImportedItemGetsOneDebitAndOneCredit) {
  DefineUsuarioSessao(7, "Ana");
  auto* wLanc = Consulta("Lanc", "cast(null as integer) as BDCODEMP, cast(null as date) as BDDATAENTRADAENT, cast(null as varchar(20)) as BDNUMDOCINI");
  auto* wItem = Consulta("Item", "cast(null as integer) as BDCODEMP, cast(null as integer) as BDCHAVE, cast(null as "
                                 "integer) as BDORDEM, cast(null as varchar(7)) as BDCODNAT");
  auto* wDif = Consulta("Dif", "cast(null as double precision) as BDBCDIFENTALIQ, cast(null as double precision) as "
                               "BDALIQORIDIFENTALIQ, cast(null as double precision) as BDALIQDESDIFENTALIQ");
  wLanc->Append();
  wLanc->FieldByName("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 5, 9));
  wLanc->FieldByName("BDNUMDOCINI").SetAsString("4455");
  wLanc->FieldByName("BDCODEMP").SetAsInteger(61);
  wLanc->Post();
  wLanc->AddAggregateDAO(wItem);
  wItem->SetMasterFields("BDCODEMP");
  wItem->Append();
  wItem->FieldByName("BDCODEMP").SetAsInteger(61);
  wItem->FieldByName("BDCHAVE").SetAsInteger(8);
  wItem->FieldByName("BDORDEM").SetAsInteger(2);
  wItem->FieldByName("BDCODNAT").SetAsString("2556001");
  wItem->Post();
  auto wLinha = [&](double prBase, double prOri, double prDes) {
    wDif->Append();
    wDif->FieldByName("BDBCDIFENTALIQ").SetAsFloat(prBase);
    wDif->FieldByName("BDALIQORIDIFENTALIQ").SetAsFloat(prOri);
    wDif->FieldByName("BDALIQDESDIFENTALIQ").SetAsFloat(prDes);
    wDif->Post();
  };
  auto* o = TOKA_EMP_TMOVOCO_GIASPMGR::CreateMgr(FDono.get(), true, true);
  auto* t = TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::CreateMgr(FDono.get(), true, true);

  // Values of 0: no occurrence and no key asked.
  wLinha(0, 4, 18);
  const int64_t wSeq = N("SELECT GEN_ID(GEN_CHAVE_OCORRENCIAGIASP, 0) FROM RDB$DATABASE");
  t->ExecutaInsertsImportacaoOcorrencia(wItem, wDif, o);
  EXPECT_EQ(o->RecordCount(), 0);
  EXPECT_EQ(N("SELECT GEN_ID(GEN_CHAVE_OCORRENCIAGIASP, 0) FROM RDB$DATABASE"), wSeq);

  wDif->EmptyDataSetDao();
  wLinha(100, 4, 18);
  wLinha(100, 4, 18);
  t->ExecutaInsertsImportacaoOcorrencia(wItem, wDif, o);
  ASSERT_EQ(o->RecordCount(), 2);
  ASSERT_EQ(t->RecordCount(), 2);
  ASSERT_TRUE(o->SearchKey("BDCODTIPOOCOGIA", {Variant(1)}));
  EXPECT_DOUBLE_EQ(o->GetVALOR(), 36);
  EXPECT_EQ(o->GetCODLISOCOGIASP(), 7);
  EXPECT_EQ(o->GetCODUSU(), 7);
  EXPECT_EQ(o->GetREFERENCIA(), 202405);
  EXPECT_EQ(o->GetCODTIPO(), 100);
  EXPECT_EQ(o->GetOBSERVACAO(), "Documento 4455, natureza 2.556-001");
  const int wChaveDeb = o->GetCHAVEOCOGIASP();
  ASSERT_TRUE(o->SearchKey("BDCODTIPOOCOGIA", {Variant(3)}));
  EXPECT_DOUBLE_EQ(o->GetVALOR(), 8);
  EXPECT_EQ(o->GetCODLISOCOGIASP(), 54);
  ASSERT_TRUE(t->SearchKey("BDCODTIPOOCOGIA", {Variant(1)}));
  EXPECT_EQ(t->GetCHAVEOCOGIASP(), wChaveDeb);
  EXPECT_EQ(t->GetORDEM(), 2);
}

TEST_F(GIASPFixture_G102, MonthlyC197SumsOfSaoPauloCompaniesAndTheirRollback) {
  DefineUsuarioSessao(7, "Ana");
  SQL("INSERT INTO OKA_BASE_TTAB_LISTAOCO_GIASP (BDCODLISOCOGIASP, BDCODIGO, BDOPERACAO) VALUES (21, 212, 1)");
  SQL("INSERT INTO OKA_BASE_TTAB_LISTAOCO_GIASP (BDCODLISOCOGIASP, BDCODIGO, BDOPERACAO) VALUES (79, 799, 1)");
  SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) VALUES (9601, 'SP40090227')");
  SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (9611, 'S', 26)");
  SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) SELECT 9612, 'M', BDCODUF FROM TUF WHERE BDSIGLAUF = 'MG'");
  for (int e : {961, 962}) {
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'E', " +
        (e == 961 ? "9611" : "9612") + ")");
    for (int k : {1, 2}) {
      const std::string E = std::to_string(e), K = std::to_string(k);
      SQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDMODELO, BDREFLAN) VALUES (" + E + ", " + K + ", 55, 202406)");
      SQL("INSERT INTO OKA_EMP_TC195ENT (BDCODEMP, BDCHAVE, BDORDEM, BDCODOBS) VALUES (" + E + ", " + K + ", 1, 1)");
      SQL("INSERT INTO OKA_EMP_TC197ENT (BDCODEMP, BDCHAVE, BDORDEMOBS, BDORDEMOUTOBR, BDCODAJU, BDVLRICMS) VALUES (" +
          E + ", " + K + ", 1, 1, 9601, 50.25)");
    }
  }
  auto* o = TOKA_EMP_TMOVOCO_GIASPMGR::CreateMgr(FDono.get(), true, false);
  o->GerarOcorrenciaAutomaticaC197(962, 202406, 3);  // outside São Paulo
  EXPECT_EQ(N("SELECT COUNT(*) FROM OKA_EMP_TMOVOCO_GIASP"), 0);
  o->GerarOcorrenciaAutomaticaC197(961, 202406, 3);
  ASSERT_EQ(N("SELECT COUNT(*) FROM OKA_EMP_TMOVOCO_GIASP WHERE BDCODEMP = 961"), 2);
  EXPECT_EQ(N("SELECT CAST(BDVALOR * 100 AS INTEGER) FROM OKA_EMP_TMOVOCO_GIASP WHERE BDCODTIPOOCOGIA = 1 AND "
              "BDCODLISOCOGIASP = 21 AND BDCODTIPO = 143 AND BDCODUSU = 7"), 10050);
  EXPECT_EQ(N("SELECT COUNT(*) FROM OKA_EMP_TMOVOCO_GIASP WHERE BDCODTIPOOCOGIA = 3 AND BDCODLISOCOGIASP = 79"), 1);

  // Completed: traced. A second run rolled back deletes only its own untraced rows.
  o->GravarOcorrenciaAutomaticaTOL197();
  EXPECT_EQ(N("SELECT COUNT(*) FROM TOL_OKA_EMP_TC197IVASP WHERE BDCODEMP = 961 AND BDCODPERIODO = 3"), 2);
  o->GerarOcorrenciaAutomaticaC197(961, 202406, 4);
  EXPECT_EQ(N("SELECT COUNT(*) FROM OKA_EMP_TMOVOCO_GIASP WHERE BDCODEMP = 961"), 4);
  DefineUsuarioSessao(8, "Bia");
  o->ExcluirOcorrenciaAutomaticaSemTOL197();  // another user: nothing
  EXPECT_EQ(N("SELECT COUNT(*) FROM OKA_EMP_TMOVOCO_GIASP WHERE BDCODEMP = 961"), 4);
  DefineUsuarioSessao(7, "Ana");
  o->GerarOcorrenciaAutomaticaC197(961, 202406, 5);
  o->ExcluirOcorrenciaAutomaticaSemTOL197();
  EXPECT_EQ(N("SELECT COUNT(*) FROM OKA_EMP_TMOVOCO_GIASP WHERE BDCODEMP = 961"), 4);
  EXPECT_TRUE(o->GetListaTOL().empty());
}

TEST_F(GIASPFixture_G102, ServerKeysOnlyForTheOccurrenceTables) {
  TYKMetodosClient w(&FBanco.Conexao());
  const std::string wCampos = "[\"BDCODEMP\", \"BDCODTIPOOCOGIA\", \"BDCHAVEOCOGIASP\"]";
  const int a = w.GetChave_LancamentoOcorrenciasGIA("OKA_EMP_TMOVOCO_GIASP", "BDCHAVEOCOGIASP", wCampos,
                                                    "[\"5\", \"1\"]", 0);
  const int b = w.GetChave_LancamentoOcorrenciasGIA("OKA_EMP_TMOVOCO_GIASP", "BDCHAVEOCOGIASP", wCampos,
                                                    "[\"5\", \"1\"]", 0, 3);
  EXPECT_GE(a, 1);
  EXPECT_EQ(b, a + 3);  // a block of three right after
  EXPECT_THROW(w.GetChave_LancamentoOcorrenciasGIA("TEMPRESAS", "BDCODEMP", wCampos, "[\"5\", \"1\"]", 0), Exception);
  EXPECT_THROW(w.GetChave_LancamentoOcorrenciasGIA("OKA_EMP_TMOVOCO_GIASP", "BDCHAVEOCOGIASP",
                                                   "[\"BDCODEMP\", \"BDCODTIPOOCOGIA; DROP\"]", "[\"5\", \"1\"]", 0),
               Exception);
}

TEST_F(GIASPFixture_G102, ASavedEntryGetsOnePairPerDifferentialRowAsStatementsOfItsAccounting) {
  DefineUsuarioSessao(7, "Ana");
  auto* wItem = Consulta("ItemS", "cast(null as integer) as BDCODEMP, cast(null as integer) as BDCHAVE, cast(null as "
                                  "integer) as BDORDEM, cast(null as varchar(7)) as BDCODNAT");
  wItem->Append();
  wItem->FieldByName("BDCODEMP").SetAsInteger(61);
  wItem->FieldByName("BDCHAVE").SetAsInteger(8);
  wItem->FieldByName("BDORDEM").SetAsInteger(2);
  wItem->FieldByName("BDCODNAT").SetAsString("2556001");
  wItem->Post();
  // Stored differential rows 1 to 3 (row 3 all zero); row 2 is deleted on the screen and typed again.
  auto* wDif = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbDifS", "OKA_EMP_TMOVENT", 0, tpMemory, "");
  wDif->CommandText(
      "select 61 as BDCODEMP, 8 as BDCHAVE, 2 as BDORDEM, o.N as BDORDEMDIFALIQ, cast(iif(o.N = 3, 0, 100) as double "
      "precision) as BDBCDIFENTALIQ, cast(4 as double precision) as BDALIQORIDIFENTALIQ, cast(18 as double "
      "precision) as BDALIQDESDIFENTALIQ from (select 1 as N from RDB$DATABASE union all select 2 from RDB$DATABASE "
      "union all select 3 from RDB$DATABASE) o order by 4");
  ASSERT_EQ(wDif->RecordCount(), 3);
  auto* C = wItem->Criar_Contabilizacao(100);
  auto* t = TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::CreateMgr(FDono.get(), true, false);
  const int64_t wSeq = N("SELECT GEN_ID(GEN_CHAVE_OCORRENCIAGIASP, 0) FROM RDB$DATABASE");
  t->ExecutaInsertsLancamentosOcorrencia(wItem, wDif, C, 202405, "4455");
  ASSERT_EQ(C->GetInsert_Adicional().size(), 8u);  // two rows, two occurrences, a trace each
  EXPECT_EQ(N("SELECT GEN_ID(GEN_CHAVE_OCORRENCIAGIASP, 0) FROM RDB$DATABASE"), wSeq + 4);
  EXPECT_EQ(C->GetInsert_Adicional()[0].rfind(" UPDATE OR INSERT INTO OKA_EMP_TMOVOCO_GIASP (", 0), 0u);
  C->ExecutaInsert_Adicional();
  EXPECT_EQ(N("SELECT COUNT(*) FROM OKA_EMP_TMOVOCO_GIASP WHERE BDCODTIPOOCOGIA = 1 AND BDVALOR = 18 AND "
              "BDCODLISOCOGIASP = 7 AND BDCODTIPO = 143 AND BDCODUSU = 7 AND BDREFERENCIA = 202405 AND BDCODAUTORIZACAO "
              "= '' AND BDINSCESTREM IS NULL AND BDDATALAN = CURRENT_DATE AND BDHORALAN IS NOT NULL AND BDOBSERVACAO = "
              "'Documento 4455, natureza 2.556-001'"),
            2);
  EXPECT_EQ(N("SELECT COUNT(*) FROM OKA_EMP_TMOVOCO_GIASP WHERE BDCODTIPOOCOGIA = 3 AND BDVALOR = 4 AND "
              "BDCODLISOCOGIASP = 54"),
            2);
  EXPECT_EQ(N("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVENTOCO_GIASP T JOIN OKA_EMP_TMOVOCO_GIASP O ON (O.BDCODEMP = "
              "T.BDCODEMP AND O.BDCODTIPOOCOGIA = T.BDCODTIPOOCOGIA AND O.BDCHAVEOCOGIASP = T.BDCHAVEOCOGIASP) WHERE "
              "T.BDCODEMP = 61 AND T.BDCHAVE = 8 AND T.BDORDEM = 2"),
            4);

  // A row deleted on the screen gets nothing; a row typed again under its key is a row like any other.
  ASSERT_TRUE(wDif->SearchKey("BDORDEMDIFALIQ", {Variant(2)}));
  wDif->Delete();
  auto* C2 = wDif->Criar_Contabilizacao(100);
  t->ExecutaInsertsLancamentosOcorrencia(wItem, wDif, C2, 202405, "4455");
  EXPECT_EQ(C2->GetInsert_Adicional().size(), 4u);  // row 1 only
  C2->LimpaInsert_Adicional();
  wDif->Append();
  wDif->FieldByName("BDCODEMP").SetAsInteger(61);
  wDif->FieldByName("BDCHAVE").SetAsInteger(8);
  wDif->FieldByName("BDORDEM").SetAsInteger(2);
  wDif->FieldByName("BDORDEMDIFALIQ").SetAsInteger(2);
  wDif->FieldByName("BDBCDIFENTALIQ").SetAsFloat(50);
  wDif->FieldByName("BDALIQORIDIFENTALIQ").SetAsFloat(4);
  wDif->FieldByName("BDALIQDESDIFENTALIQ").SetAsFloat(18);
  wDif->Post();
  t->ExecutaInsertsLancamentosOcorrencia(wItem, wDif, C2, 202405, "4455");
  ASSERT_EQ(C2->GetInsert_Adicional().size(), 8u);
  EXPECT_NE(C2->GetInsert_Adicional()[4].find(", 9.0000, "), std::string::npos);  // 50.00 at 18 %
  EXPECT_NE(C2->GetInsert_Adicional()[6].find(", 2.0000, "), std::string::npos);  // 50.00 at 4 %
}

TEST_F(GIASPFixture_G102, AnInconsistentEntryLosesTheOccurrencesOfItsItem) {
  auto* o = TOKA_EMP_TMOVOCO_GIASPMGR::CreateMgr(FDono.get(), true, true);
  auto* t = TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::CreateMgr(FDono.get(), true, true);
  auto* wLanc = Consulta("LancI", "cast(null as integer) as BDINCONSISTENTE");
  wLanc->Append();
  wLanc->FieldByName("BDINCONSISTENTE").SetAsInteger(0);
  wLanc->Post();
  // Item 2 has occurrences 11 (debit) and 12 (credit); item 3 has 13 (debit).
  for (auto [wOrdem, wTipo, wChave] : {std::tuple{2, 1, 11}, std::tuple{2, 3, 12}, std::tuple{3, 1, 13}}) {
    o->Append();
    o->SetCODEMP(61);
    o->SetCODTIPOOCOGIA(wTipo);
    o->SetCHAVEOCOGIASP(wChave);
    o->SetVALOR(1);
    o->Post();
    t->Append();
    t->SetCODEMP(61);
    t->SetCHAVE(8);
    t->SetORDEM(wOrdem);
    t->SetCODTIPOOCOGIA(wTipo);
    t->SetCHAVEOCOGIASP(wChave);
    t->Post();
  }
  const std::vector<TDAOFactory*> wLista = {wLanc, t, o};
  TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExcluiLancOnlineTolOcorrencia_GIASP(wLanc, wLista, 2, 8, 61);
  EXPECT_EQ(o->RecordCount(), 3);  // a consistent entry keeps them
  wLanc->Edit();
  wLanc->FieldByName("BDINCONSISTENTE").SetAsInteger(1);
  wLanc->Post();
  TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExcluiLancOnlineTolOcorrencia_GIASP(wLanc, {wLanc, o}, 2, 8, 61);
  EXPECT_EQ(o->RecordCount(), 3);  // no trace manager in the list
  TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExcluiLancOnlineTolOcorrencia_GIASP(wLanc, wLista, 2, 8, 61);
  ASSERT_EQ(o->RecordCount(), 1);
  o->First();
  EXPECT_EQ(o->GetCHAVEOCOGIASP(), 13);
  ASSERT_EQ(t->RecordCount(), 1);
  t->First();
  EXPECT_EQ(t->GetORDEM(), 3);
}

TEST_F(GIASPFixture_G102, TheConsultationTakesATypedFilter) {
  SQL("INSERT INTO OKA_BASE_TTAB_LISTAOCO_GIASP (BDCODLISOCOGIASP, BDCODIGO, BDOPERACAO) VALUES (7, 212, 1)");
  for (auto [wEmp, wChave, wRef] : {std::tuple{61, 1, 202404}, std::tuple{61, 2, 202405}, std::tuple{62, 3, 202405}})
    SQL("INSERT INTO OKA_EMP_TMOVOCO_GIASP (BDCODEMP, BDCODTIPOOCOGIA, BDCHAVEOCOGIASP, BDCODLISOCOGIASP, "
        "BDREFERENCIA, BDCODTIPO, BDOBSERVACAO) VALUES (" + std::to_string(wEmp) + ", 1, " + std::to_string(wChave) +
        ", 7, " + std::to_string(wRef) + ", 143, 'x')");
  auto* o = TOKA_EMP_TMOVOCO_GIASPMGR::CreateMgr(FDono.get(), false, false);
  TTextoSQL wFiltro(" where mov.BDCODEMP = ");
  wFiltro << 61 << " and mov.BDOBSERVACAO = ";
  wFiltro.Literal("x' or '1' = '1");  // a typed value stays a value
  o->GetConsulta(wFiltro);
  EXPECT_EQ(o->RecordCount(), 0);
  TTextoSQL wEmpresa(" where mov.BDCODEMP = ");
  wEmpresa << 61;
  o->GetConsulta(wEmpresa);
  ASSERT_EQ(o->RecordCount(), 2);
  o->First();
  EXPECT_EQ(o->GetREFERENCIA(), 202405);  // reference descending
  EXPECT_EQ(o->FieldByName("BDCODIGO").AsInteger(), 212);
  EXPECT_EQ(o->FieldByName("BDDESCRICAO").AsString(), "Débito");
  EXPECT_NE(o->FindField("BDCODTIPODESC"), nullptr);
}

namespace OcorrenciasGIASPTest_ {

// A state's occurrence manager as the subclasses of the declarations name theirs.
class TOcorrenciaRJTeste_G102 : public TOcorrenciaGIAPadraoMGR {
  KVT_CLASS(TOcorrenciaRJTeste_G102, TOcorrenciaGIAPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOcorrenciaGIAPadraoMGR)
  void SetTabelasLancamentoOcorrenciasGia() override {
    SetTabelaOcorrencia(FTabela);
    SetTabelaTipoOcorrencia("OKA_BASE_TTAB_TIPOOCO_GIA");
    SetCampoCodigoOco("BDCODTIPOOCOGIA");
  }
  static inline std::string FTabela = "OKA_EMP_TOCOGIARJ";
};

}  // namespace OcorrenciasGIASPTest_

TEST_F(GIASPFixture_G102, OtherStatesOccurrencesShareConsultationAndKeys) {
  SQL("INSERT INTO OKA_BASE_TTAB_TIPOOCO_GIA (BDCODTIPOOCOGIA, BDDESCRICAO) VALUES (2, 'Outros')");
  SQL("INSERT INTO OKA_BASE_TTAB_TIPOOCO_GIA (BDCODTIPOOCOGIA, BDDESCRICAO) VALUES (4, 'Estornos')");
  SQL("INSERT INTO OKA_EMP_TOCOGIARJ (BDCODEMP, BDCODTIPOOCOGIA, BDORDEM, BDREFERENCIA, BDDESCRICAO, BDVALOR) "
      "VALUES (61, 2, 5, 202405, 'BDCODTIPOOCOGIA = 2', 10)");
  SQL("INSERT INTO OKA_EMP_TOCOGIARJ (BDCODEMP, BDCODTIPOOCOGIA, BDORDEM, BDREFERENCIA, BDDESCRICAO, BDVALOR) "
      "VALUES (61, 2, 3, 202405, 'b', 20)");
  SQL("INSERT INTO OKA_EMP_TOCOGIARJ (BDCODEMP, BDCODTIPOOCOGIA, BDORDEM, BDREFERENCIA, BDDESCRICAO, BDVALOR) "
      "VALUES (61, 4, 1, 202405, 'c', 30)");
  auto* m = TDAOFactory::CriaDAO<TOcorrenciaRJTeste_G102>(FDono.get(), "dmYKEmpresaConsulta", "tbOCORJ",
                                                          "OKA_EMP_TOCOGIARJ", 0, tpTable, "");
  EXPECT_EQ(m->GetCampoCodigoOco(), "BDCODTIPOOCOGIA");
  // The bare type column of the filter is read as the occurrence's; a literal holding it is left alone.
  TTextoSQL wFiltro(" where BDCODTIPOOCOGIA = ");
  wFiltro << 2 << " and (mov.BDDESCRICAO <> ";
  wFiltro.Literal("BDCODTIPOOCOGIA = 2");
  wFiltro << " or tp.BDCODTIPOOCOGIA = 2)";
  m->getConsulta(wFiltro);
  ASSERT_EQ(m->RecordCount(), 2);
  m->First();
  EXPECT_EQ(m->GetORDEM(), 3);
  EXPECT_EQ(m->GetVALOR(), Currency(20));
  EXPECT_EQ(m->getCodigoLista(0), 0);
  EXPECT_GT(m->getCodigoLista(5), 0);

  const int a = m->getChaveServidorLancamentoOcorrencia(61, 2, 0);
  const int b = m->getChaveServidorLancamentoOcorrencia(61, 2, 0);
  EXPECT_GT(a, 5);  // above the stored orders of the company
  EXPECT_EQ(b, a + 1);
  // Only the occurrence tables of the fixed list get keys.
  TOcorrenciaRJTeste_G102::FTabela = "TEMPRESAS";
  auto* x = TDAOFactory::CriaDAO<TOcorrenciaRJTeste_G102>(FDono.get(), "dmYKEmpresaConsulta", "tbOCOX", "TEMPRESAS",
                                                          0, tpTable, "");
  TOcorrenciaRJTeste_G102::FTabela = "OKA_EMP_TOCOGIARJ";
  EXPECT_THROW(x->getChaveServidorLancamentoOcorrencia(61, 2, 0), Exception);
}
