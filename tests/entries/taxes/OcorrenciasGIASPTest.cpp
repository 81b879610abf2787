// GIA-SP occurrences: from the differential rows of an imported item and from the month's C197 sums.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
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
