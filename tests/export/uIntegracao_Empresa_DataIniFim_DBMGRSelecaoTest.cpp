// Export manager by company and dates: the selected companies as a condition of lists the engine
// takes and as the rows of TMP_EMPRESAS_SELECT, the destination folder with or without its final
// separator, and the date edit's texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace uIntegracao_Empresa_DataIniFim_DBMGRSelecaoTest_ {

class SelecaoEmpresas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FTela{nullptr};
  TIntegracao_Empresa_DataIniFim_DBMGR* D = TIntegracao_Empresa_DataIniFim_DBMGR::CreateMgr(&FTela);
  TEdit_Codigo_Search_KVT* FEmp = new TEdit_Codigo_Search_KVT(&FTela);
  void SetUp() override {
    FEmp->SetMultiplaSelecao(true);
    D->SetCodEmp(FEmp);
  }
  static size_t Ocorrencias(const std::string& s, const std::string& t) {
    size_t n = 0;
    for (size_t p = s.find(t); p != std::string::npos; p = s.find(t, p + 1)) ++n;
    return n;
  }
};

TEST_F(SelecaoEmpresas, MilEQuinhentasEmpresasSaoDuasListasQueOBancoAceita) {
  auto& c = FBanco.Conexao();
  // 1,500 companies registered, all selected, and one more that is not.
  c.ExecSQL("execute block as declare i integer = 1; begin while (i <= 1501) do begin insert into TEMPRESAS (BDCODEMP, "
            "BDNOMEMP) values (:i, 'Empresa ' || :i); i = i + 1; end end");
  std::vector<int> wCodigos;
  for (int i = 1; i <= 1500; ++i) wCodigos.push_back(i);
  FEmp->SetSelecionados(wCodigos);
  const std::string w = FEmp->GetSQLMultiSelectString("TDARF.BDCODEMP").Texto();
  EXPECT_EQ(Ocorrencias(w, "TDARF.BDCODEMP in ("), 2u);
  EXPECT_EQ(Ocorrencias(w, ") or TDARF.BDCODEMP in ("), 1u);
  // 999 separators in the first list, 499 in the second.
  const size_t wCorte = w.find(") or ");
  EXPECT_EQ(Ocorrencias(w.substr(0, wCorte), ", "), 999u);
  EXPECT_EQ(Ocorrencias(w.substr(wCorte), ", "), 499u);
  EXPECT_EQ(c.ValorSQL("select count(*) from TEMPRESAS TDARF where " + w).AsInt64(), 1500);

  D->GravaEmpresasTabelaTemporaria();
  EXPECT_EQ(c.ValorSQL("select count(*) from TMP_EMPRESAS_SELECT").AsInt64(), 1500);
  EXPECT_EQ(c.ValorSQL("select count(*) from TMP_EMPRESAS_SELECT where BDCODEMP = 1501").AsInt64(), 0);

  // Another selection replaces the rows; a code that is not registered is not written.
  FEmp->SetSelecionados({7, 9, 4000});
  D->GravaEmpresasTabelaTemporaria();
  EXPECT_EQ(c.ValorSQL("select list(BDCODEMP, ',') from (select BDCODEMP from TMP_EMPRESAS_SELECT order by 1)").AsString(),
            "7,9");
  EXPECT_EQ(FEmp->GetSQLMultiSelectString("BDCODEMP").Texto(), "BDCODEMP in (7, 9, 4000)");
  FEmp->SetSelecionados({});
  D->GravaEmpresasTabelaTemporaria();
  EXPECT_EQ(c.ValorSQL("select count(*) from TMP_EMPRESAS_SELECT").AsInt64(), 0);
}

TEST_F(SelecaoEmpresas, PastaComOuSemSeparadorFinalDaOMesmoNome) {
  auto* wPasta = new TEdit(&FTela);
  D->SetArquivo(wPasta);
  for (const char* p : {"/tmp/dctf", "/tmp/dctf/", " /tmp/dctf "}) {
    wPasta->SetText(p);
    EXPECT_EQ(D->CaminhoDestino("DCTF000012.RFB"), "/tmp/dctf/DCTF000012.RFB") << p;
  }
  wPasta->SetText("");
  EXPECT_EQ(D->CaminhoDestino("DCTF000012.RFB"), "DCTF000012.RFB");
}

TEST(DatasDaExportacao, TextosDaData) {
  TComponent wTela(nullptr);
  auto* e = new TEdit_Date_Padrao_KVT(&wTela);
  e->SetData(EncodeDate(2024, 3, 5));
  EXPECT_EQ(e->GetData_Americano(), "03/05/2024");
  EXPECT_EQ(e->GetData_AnoMes(), "202403");
  EXPECT_EQ(e->GetData_AnoMesBD(), 202403);
  EXPECT_EQ(e->GetData_MesAno(), "032024");
  EXPECT_EQ(e->GetData_Ano(), 2024);
  EXPECT_EQ(e->GetData_DiaMesAno(), "05/03/2024");
  // A reference edit answers its first day.
  auto* r = new TEdit_Date_Padrao_KVT(&wTela);
  r->SetReferencia(true);
  r->SetText("11/2023");
  EXPECT_EQ(r->GetData_Americano(), "11/01/2023");
  EXPECT_EQ(r->GetData_MesAno(), "112023");
  // Not a date: empty texts, year 0.
  auto* v = new TEdit_Date_Padrao_KVT(&wTela);
  v->SetText("31/02/2024");
  EXPECT_EQ(v->GetData_Americano(), "");
  EXPECT_EQ(v->GetData_AnoMes(), "");
  EXPECT_EQ(v->GetData_Ano(), 0);
}

}  // namespace uIntegracao_Empresa_DataIniFim_DBMGRSelecaoTest_
}  // namespace escrita
