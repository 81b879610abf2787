// Queries of the Simples Nacional statement report: branch lines under the head office, the band
// pivot, the rates, the responsible partner and the payments by establishment.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/uSQLRelDemonstrativoSN.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// SetUp stores one month, 01/2024, for head office 1, its branch 2 and company 5, which has no
// branches. Executa then runs the report for one company code, and the tests read the datasets it
// leaves open. Amounts are chosen so that a sum over both establishments differs from either part:
// 1000 and 500 of revenue, 60 and 30 of tax.
class DemonstrativoSN_T40 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Both edits belong to FDono, so these pointers are never deleted here.
  TEdit_Date_Padrao_KVT* FIni = nullptr;
  TEdit_Date_Padrao_KVT* FFim = nullptr;

  void Sql(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  bool Existe(const std::string& t) {
    // Firebird keeps unquoted names in upper case in RDB$RELATIONS, so the name must be passed in
    // upper case to be found.
    return FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + t + "'").AsInteger() > 0;
  }

  void SetUp() override {
    // The activity and 2018 band registries (kept by the Simples Nacional configuration).
    if (!Existe("OKA_BASE_TATIVIDADE_SN"))
      Sql("CREATE TABLE OKA_BASE_TATIVIDADE_SN (BDCODATIVSIMPNAC INTEGER NOT NULL PRIMARY KEY, BDDESCATIV VARCHAR(100))");
    if (!Existe("OKA_BASE_TTAB_SN_FAIXAS_2018"))
      Sql("CREATE TABLE OKA_BASE_TTAB_SN_FAIXAS_2018 (BDCODIGOTABSN INTEGER NOT NULL, BDFAIXA INTEGER NOT NULL, "
          "BDDE NUMERIC(18,4), BDATE NUMERIC(18,4), BDALIQUOTATOTAL NUMERIC(18,4), BDVLRDEDUZIR NUMERIC(18,4))");
    // The registry table may already exist and hold this code, so the row is deleted first to keep
    // the insert from hitting the primary key.
    Sql("DELETE FROM OKA_BASE_TATIVIDADE_SN WHERE BDCODATIVSIMPNAC = 1");
    Sql("INSERT INTO OKA_BASE_TATIVIDADE_SN (BDCODATIVSIMPNAC, BDDESCATIV) VALUES (1, 'Comércio')");
    Sql("DELETE FROM OKA_BASE_TTAB_SN_FAIXAS_2018 WHERE BDCODIGOTABSN = 1");
    // Four bands are stored, f*1000 to f*2000 at rate f. The report has columns for six, so the
    // last two test how absent bands are filled.
    for (int f = 1; f <= 4; ++f)
      Sql("INSERT INTO OKA_BASE_TTAB_SN_FAIXAS_2018 (BDCODIGOTABSN, BDFAIXA, BDDE, BDATE, BDALIQUOTATOTAL, BDVLRDEDUZIR) "
          "VALUES (1, " + std::to_string(f) + ", " + std::to_string(f * 1000) + ", " + std::to_string(f * 2000) + ", " +
          std::to_string(f) + ", 10)");
    Sql("INSERT INTO TCIDADE (BDCODCID, BDNOMCID) VALUES (10, 'Curitiba')");
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ, BDCODCID) VALUES (1, 'Matriz', NULL, 10)");
    // BDCODMATRIZ makes company 2 a branch of 1; NULL marks a company that stands at the head.
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ, BDCODCID) VALUES (2, 'Filial', 1, 10)");
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ, BDCODCID) VALUES (5, 'Sozinha', NULL, 10)");
    Linha(1, 1, 0, 2.5, 1000, 60);
    Linha(2, 2, 0, 2.5, 500, 30);
    Linha(5, 1, 1.25, 0, 300, 10);
    // The guide belongs to the head office alone but covers both establishments: 90 is 60 + 30,
    // and 1500 is 1000 + 500. The stored lines refer to it by key 7.
    Sql("INSERT INTO TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDRECEITABRUTATOTAL) VALUES (1, 7, 202401, 90, 1500)");
    FIni = new TEdit_Date_Padrao_KVT(FDono.get());
    FIni->SetReferencia(true);
    // The same month at both ends limits the report to 202401.
    FIni->SetText("01/2024");
    FFim = new TEdit_Date_Padrao_KVT(FDono.get());
    FFim->SetReferencia(true);
    FFim->SetText("01/2024");
  }

  // IRPJ and CSLL are fixed at 0.5 each and the other rates, apart from ICMS and ISS, at zero, so
  // a line's effective rate is 1 + icms + iss: 3.5 for companies 1 and 2, 2.25 for company 5.
  void Linha(int emp, int ordem, double icms, double iss, double valor, double final) {
    Sql("INSERT INTO OKA_EMP_TSIMPLESNACIONAL (BDCODEMP, BDCODIMP, BDREFERENCIA, BDORDEM, BDCODBASESN, BDCODATIVSIMPNAC, "
        "BDFAIXA, BDCODTIPOIMPICMS, BDIRPJ, BDCSLL, BDCOFINS, BDPIS_PASEP, BDCPP, BDICMS, BDIPI, BDISS, BDVALOR, "
        "BDVALORFINAL, BDCHAVEDARF) VALUES (" + std::to_string(emp) + ", 1, 202401, " + std::to_string(ordem) +
        ", 1, 1, 2, 1, 0.5, 0.5, 0, 0, 0, " + FloatToStrPonto(icms) + ", 0, " + FloatToStrPonto(iss) + ", " +
        FloatToStrPonto(valor) + ", " + FloatToStrPonto(final) + ", 7)");
  }
  // Gives four decimals, the scale of the NUMERIC(18,4) columns: 2.5 becomes 2.5000. The separator
  // follows the C locale, a point unless the program changes it, as SQL needs.
  static std::string FloatToStrPonto(double v) {
    char w[32];
    std::snprintf(w, sizeof w, "%.4f", v);
    return w;
  }

  // Company and both dates must be set before Execute. The datasets are reached through the
  // report, so the caller has to keep the returned pointer while reading them.
  std::unique_ptr<TSQLRelDemonstrativoSN> Executa(const std::string& prEmp) {
    auto r = std::make_unique<TSQLRelDemonstrativoSN>(nullptr);
    r->SetCodEmp(prEmp);
    r->SetDataIni(FIni);
    r->SetDataFim(FFim);
    r->Execute();
    return r;
  }
};

TEST_F(DemonstrativoSN_T40, FilialSobAMatrizEmTodosOsConjuntos) {
  auto r = Executa("1");
  EXPECT_EQ(r->GetEmpFilial(), "2");
  TSQLMGR* t = r->DAOTotais();
  // The branch's figures are folded into the head office's row, so one row under company 1 stands
  // for both.
  ASSERT_EQ(t->RecordCount(), 1);
  t->First();
  EXPECT_EQ(t->FN("BDCODEMP").AsInteger(), 1);
  EXPECT_EQ(t->FN("BDRECTOTALINT").AsCurrency(), Currency(1500));
  EXPECT_EQ(t->FN("BDNOMSOC").AsString(), "");
  TSQLMGR* b = r->DAOBases();
  ASSERT_EQ(b->RecordCount(), 1);
  b->First();
  EXPECT_EQ(b->FN("BDCODEMP").AsInteger(), 1);
  EXPECT_DOUBLE_EQ(b->FN("BDRECBRUTAMENSAL").AsFloat(), 1500);
  // Revenue is added across establishments (1000 + 500) but the rate is not: 0.5 + 0.5 + 2.5 stays
  // 3.5 and does not become 7.
  EXPECT_DOUBLE_EQ(b->FN("BDALIQEFETIVA").AsFloat(), 3.5);
  EXPECT_EQ(b->FN("BDDESCICMS").AsString(), "Tributado de ICMS");
  EXPECT_EQ(b->FN("BDDESCATIV").AsString(), "Comércio");
  // ICMS 0 and ISS 2.5: only the ISS rate.
  TSQLMGR* a = r->DAOAliqSVendas();
  ASSERT_EQ(a->RecordCount(), 1);
  a->First();
  EXPECT_EQ(a->FN("BDDESCRICAO").AsString(), "Alíquota de ISS");
  EXPECT_EQ(a->FN("BDCODEMP").AsInteger(), 1);
  // Payments by establishment: head office first, then the branch, with the guide's total.
  TSQLMGR* p = r->DaoImpPgsFilial();
  ASSERT_EQ(p->RecordCount(), 2);
  p->First();
  EXPECT_EQ(p->FN("BDDESCRICAO").AsString(), "Matriz - Curitiba");
  // VALORTOTAL is the whole guide, shown beside the establishment's own share; the branch's
  // BDVALOR below is its final tax of 30, not its revenue of 500.
  EXPECT_EQ(p->FN("VALORTOTAL").AsCurrency(), Currency(90));
  p->Next();
  EXPECT_EQ(p->FN("BDDESCRICAO").AsString(), "Filial 2 - Curitiba");
  EXPECT_DOUBLE_EQ(p->FN("BDVALOR").AsFloat(), 30);
}

TEST_F(DemonstrativoSN_T40, QuatroFaixasDeixamCincoESeisEmZero) {
  auto r = Executa("1");
  TSQLMGR* f = r->DAOTabelaSN();
  // The bands come as columns of a single row, not as one row per band. Band 4 ends at 4 * 2000 =
  // 8000.
  ASSERT_EQ(f->RecordCount(), 1);
  f->First();
  EXPECT_EQ(f->FN("BDFAIXA4").AsInteger(), 4);
  EXPECT_DOUBLE_EQ(f->FN("BDATE4").AsFloat(), 8000);
  // Bands without a stored row read as zero.
  EXPECT_EQ(f->FN("BDFAIXA5").AsInteger(), 0);
  EXPECT_DOUBLE_EQ(f->FN("BDDE6").AsFloat(), 0);
  EXPECT_EQ(f->GetIndexFieldNamesProperty(), "BDCODEMP;BDREFERENCIA;BDCODATIVSIMPNAC");
}

TEST_F(DemonstrativoSN_T40, SemFiliaisNaoMontaPagamentosESocioResponsavel) {
  Sql("INSERT INTO EMPRESAS_TSOC VALUES (5, 1, '123.456.789-00')");
  Sql("INSERT INTO EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC) VALUES (5, 1, 202001, 'Ana', 'TRUE')");
  // This partner's reference, 202501, is later than the report's month, so Ana, registered from
  // 202001, remains the responsible one.
  Sql("INSERT INTO EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC) VALUES (5, 1, 202501, 'Depois', 'TRUE')");
  auto r = Executa("5");
  EXPECT_EQ(r->GetEmpFilial(), "");
  // Without branches the payments query is not opened, so code using it must test Active before
  // reading.
  EXPECT_FALSE(r->DaoImpPgsFilial()->Active());
  TSQLMGR* t = r->DAOTotais();
  t->First();
  EXPECT_EQ(t->FN("BDNOMSOC").AsString(), "Ana");
  EXPECT_EQ(t->FN("BDCGCCEISOC").AsString(), "123.456.789-00");
  r->DAOAliqSVendas()->First();
  // Company 5 has ICMS 1.25 and ISS 0, the reverse of the branch case, so the ICMS rate is the one
  // described, with the activity's name after it.
  EXPECT_EQ(r->DAOAliqSVendas()->FN("BDDESCRICAO").AsString(), "Alíquota de ICMS Comércio");
}

TEST_F(DemonstrativoSN_T40, CodigoQueNaoENumeroRecusa) {
  // The code travels as text and has to be numeric. Setting and executing both happen inside
  // Executa, so the expectation holds whichever of them raises.
  EXPECT_THROW(Executa("1) OR (1=1"), Exception);
}

}  // namespace
