// The item writer of the documents of a printer's reading driven as the SPED importer drives it:
// the reading and its documents staged on the bulk managers, each item through the writer, the
// session committed: items numbered per document, the CST looked up padded, an unregistered CST
// reported and written as code 1, no product link order on the session copy.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LeiturasImportadas.h"
#include "import/writers/uImportacaoRedZItemDocECF.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"

using namespace escrita;

namespace ImportacaoItensDocECFTest_ {

class ItensDocECF : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Um')");
    Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (1, 3, 7, 'S1')");
    // An office's row of PIS CST 01 under a key of its own, in place of the shipped 01 and 04.
    Exec("DELETE FROM OKA_BASE_TTABCSTPIS WHERE BDCODCSTPIS = 4 OR BDCSTPIS = '01'");
    Exec("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS, BDDESCSTPIS) VALUES (4, '01', 'Trib')");
  }

  static void Documento(TOKA_EMP_TDOCECFMGR* d, int prChave, int prOrdem, int prEmp = 1) {
    d->Append();
    d->FieldByName("BDSESSAO").SetAsInteger(d->GetSessaoImp());
    d->SetCODEMP(prEmp);
    d->SetCHAVE(prChave);
    d->SetORDEMDOCECF(prOrdem);
    d->SetNUMDOCCOO(100 + prOrdem);
    d->Post();
  }

  static int Item(TImportacaoRedZItemDocECF_C470& w, int prChave, int prDoc, const std::string& prCST,
                  const char* prValor, int prEmp = 1) {
    w.InicializaVariaveis();
    w.SetCodEmpLay(prEmp);
    w.SetChaveLay(prChave);
    w.SetOrdemDocECFLay(prDoc);
    w.SetCodProdArqLay("P" + std::to_string(prDoc));
    w.SetCodNatLay(5102000);
    w.SetCodCSTICMSLay(prCST);
    w.SetCodCSTPISLay("01");
    w.SetQtdItemLay(Currency(1));
    w.SetVlrTotProLay(Currency::Parse(prValor));
    w.SetCODCestLay("12.345");  // not a whole number: no CEST filter, no failure
    w.SetRegistro();
    return w.GetOrdemC470();
  }

  std::vector<std::string> Linhas(const std::string& prSQL) { return teste::LinhasConsulta(FBanco.Conexao(), prSQL); }
};

TEST_F(ItensDocECF, ItemsNumberedPerDocumentAndAnUnregisteredCSTReported) {
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  auto* doc = h->GetDAODocECF();
  TInconsistencias_KVT wIncon(nullptr);
  TImportacaoRedZItemDocECF_C470 w(FDono.get(), &wIncon);
  w.SetDAOC470(doc->GetDAOItemDocECF());
  w.SetDAOLancRedZ(h);
  teste::LeituraImportada(h, 1, 10, 1);
  Documento(doc, 10, 1);
  EXPECT_EQ(Item(w, 10, 1, "60", "10"), 1);
  EXPECT_EQ(Item(w, 10, 1, "060", "11"), 2);
  EXPECT_EQ(Item(w, 10, 1, "60", "12"), 3);
  Documento(doc, 10, 2);
  EXPECT_EQ(Item(w, 10, 2, "60", "20"), 1);
  EXPECT_EQ(Item(w, 10, 2, "60", "21"), 2);
  EXPECT_EQ(Item(w, 10, 2, "999", "22"), 3);
  // Nothing to write: no row, no number taken.
  w.InicializaVariaveis();
  w.SetCodEmpLay(1);
  w.SetChaveLay(10);
  w.SetOrdemDocECFLay(2);
  w.SetRegistro();
  ASSERT_EQ(wIncon.Count(), 1);
  EXPECT_EQ(wIncon.Items(0).FMensagem, "C470 - chave '10', ordem C460 '2', ordem item '3' CST arquivo 999 - CST ICMS inválida!");
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TITEMDOCECF_TEMP where BDORDVINCPRO is not null"),
            (std::vector<std::string>{"0"}));
  h->CommitRetanning();
  ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();
  EXPECT_EQ(Linhas("select BDORDEMDOCECF, BDORDEMITEM, BDCODCSTICMS, BDCODCSTPIS, BDCODNAT, BDVLRTOTPRO, BDICMSEFETIVO "
                   "from OKA_EMP_TITEMDOCECF where BDCHAVE = 10 order by BDORDEMDOCECF, BDORDEMITEM"),
            (std::vector<std::string>{"1|1|9|4|5102000|10|0", "1|2|9|4|5102000|11|0", "1|3|9|4|5102000|12|0",
                                      "2|1|9|4|5102000|20|0", "2|2|9|4|5102000|21|0", "2|3|1|4|5102000|22|0"}));
  teste::ConfereLivrosLeituras(FBanco.Conexao());
}

// The company's CFOP conversion plan converts the item's nature; a company of the same run without
// a plan converts nothing, although the first company's plan was loaded.
TEST_F(ItensDocECF, TheCFOPPlanOfEachCompany) {
  Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Dois')");
  Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (2, 3, 7, 'S1')");
  auto* P = TOKA_BASE_TPLANOCFOPMGR::CreateMgr(FDono.get(), true, false);
  P->CommandText("select * from OKA_BASE_TPLANOCFOP where 1 = 0");
  P->Append();
  const int wPlano = P->GetCodigoPlanoTroca();
  P->SetCODPLACFOP(wPlano);
  P->SetDESCPLACFOP("De-para");
  P->Post();
  auto* R = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FDono.get(), true, false);
  R->CommandText("select * from OKA_BASE_TPLANOCFOPCONF where 1 = 0");
  R->Append();
  R->SetCODPLACFOP(wPlano);
  R->SetCHAVE(R->GetNovaChave(wPlano));
  R->SetCODNATDE(5102000);
  R->SetCODNATPARA(5405000);
  R->SetMOVIMENTO(2);
  R->SetCODTER(0);
  R->SetCODCSTICMS(0);
  R->SetQTDFILTRO(2);
  R->Post();
  for (const char* n : {"5102000, '5.102'", "5405000, '5.405'"})
    Exec(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ")");
  Exec("update TEMPRESAS set BDCODPLACFOP = " + std::to_string(wPlano) + " where BDCODEMP = 1");

  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  auto* doc = h->GetDAODocECF();
  std::unique_ptr<TEmpresasMGR> wEmpresa(TEmpresasMGR::CreateMgr(nullptr));
  TImportacaoRedZItemDocECF_C470 w(FDono.get());
  w.SetDAOC470(doc->GetDAOItemDocECF());
  w.SetDAOLancRedZ(h);
  w.SetDAOEmpresaSQL(wEmpresa.get());
  for (int e : {1, 2, 1}) {
    const int k = 20 + static_cast<int>(h->RecordCount());
    teste::LeituraImportada(h, e, k, k);
    Documento(doc, k, 1, e);
    Item(w, k, 1, "060", "10", e);
  }
  h->CommitRetanning();
  ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODNAT from OKA_EMP_TITEMDOCECF order by BDCHAVE"),
            (std::vector<std::string>{"1|5405000", "2|5102000", "1|5405000"}));
}

}  // namespace ImportacaoItensDocECFTest_
