// The assessment of block E there and back: a company's adjustments, declared values and obligations
// saved through their managers are exported to the EFD ICMS/IPI file, the file is imported by the SPED
// importer into another company (confirmed through the review without a screen), and the other
// company's export gives the same block E; a second import changes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERREGDBMGR.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "export/sped_fiscal/ImportacaoSpedIdaVoltaTeste.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportacaoSpedApuracaoIdaVoltaTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
constexpr int cOutra = teste::TCenarioLivros::cEmpresaDestino;
constexpr int cConf = 1;
constexpr int cQE110 = 1, cTipoE110 = 14;

class ApuracaoIdaVolta : public TExportacaoEfdTeste {
protected:
  teste::TImportacaoSpedIdaVolta FIdaVolta{FBanco.Conexao()};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    // Registries of the configuration screens and the code tables.
    Exec("insert into OKA_BASE_TCONFFEFTIPOQUADRO (BDCODTIPO, BDDESCCONFTIPO) values (14, '01.01 - E110 - Apuração')");
    Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCLASSIFICACAO, BDCODTIPO) "
         "values (1, 'Apuração', '01.01', 14)");
    Exec("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) "
         "values (1, 26, 'SP020001', 'Outros débitos')");
    Exec("insert into OKA_BASE_TTABCODICMSREC (BDCODICMSREC, BDICMSRECEXP, BDDESCICMSREC) values (1, '000', 'ICMS')");
    // The revenue code's key is no part of its official code.
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (100, 'ICMS', '046-2', 26)");
    Exec("insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDTIPODATA) values (100, 1, 'Dia fixo')");
    Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO) values (1, 'SP000001', 'Saídas')");
    auto* H = TOKA_BASE_TCONFICMSSPEDMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->SetCODCONFICMSSPED(cConf);
    H->SetDESCICMSSPED("SPED ICMS");
    H->Post();
    auto* F = TOKA_BASE_TCONFICMSSPEDFORMMGR::CreateMGR(FDono.get(), true);
    for (int c = 2; c <= 15; ++c) {
      F->Append();
      F->SetCODCONFICMSSPED(cConf);
      F->SetCODQICMSSPED(cQE110);
      F->SetNUMCAMPOICMSSPED(c);
      F->SetNUMITEM(c);
      F->SetFORMULAICMSSPED("0");
      F->SetCAMPOINATIVO("FALSE");
      F->Post();
    }
  }

  // The generated worksheet of the own ICMS (its header has no manager: the generation writes it).
  void Apuracao(int prEmp, int prRef) {
    TTextoSQL h("insert into OKA_EMP_TICMSSPEDGER (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDCODCONFICMSSPED) values (");
    h << prEmp << ", 7, " << prRef << ", " << cConf << ")";
    Exec(h.Texto());
    auto wFormulas = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
    wFormulas->CommandText(SQLFormulasICMSSPEDPorTipo(cConf, cTipoE110, prRef), eaOpen);
    auto* G = TOKA_EMP_TICMSSPEDGERREGMGR::CreateMgr(FDono.get(), true);
    wFormulas->First();
    for (int i = 1; i <= 14; ++i) {
      G->GravarReg(prEmp, prRef, i * 1.0, *wFormulas, 7);
      wFormulas->Next();
    }
  }
  // The company's assessment of March 2024 as its screens save it.
  void Lancamentos(int prEmp) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true));
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetORDEME111220(m->GetChave_Servidor(prEmp, 0, 1));
    m->SetREFERENCIA(202403);
    m->SetCODAJUICMS(1);
    m->SetDESCCOMP("Ajuste do mes");
    m->SetVLRAJU(30.46);
    m->SetBENEFICIO(false);
    m->Post();
    for (int o : {3, 1}) {
      auto* p = m->GetDAOAjusteICMSE112();
      p->Append();
      p->SetNRDA("DA1");
      p->SetNRPROC("P1");
      p->SetINDPROC(o);
      p->SetDESPROC("Processo");
      p->Post();
    }
    m->CommitRetanning();
    std::unique_ptr<TOKA_EMP_TAJUICMSE115MGR> v(TOKA_EMP_TAJUICMSE115MGR::CreateMGR(nullptr, true));
    v->Append();
    v->SetCODEMP(prEmp);
    v->SetORDEME115(v->GetChave_Servidor(prEmp, 0, 1));
    v->SetREFERENCIA(202403);
    v->SetORDEM52(Variant(1));
    v->SetVLRINFADI(100);
    v->SetDESCINFADI("5102");
    v->Post();
    std::unique_ptr<TOKA_EMP_TAJUICMSE116MGR> o(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(nullptr, true));
    o->Append();
    o->SetCODEMP(prEmp);
    o->SetORDEME116250(o->GetOrdemAjusteICMSE116_Integracao(prEmp, 0, 1));
    o->SetREFERENCIA(202403);
    o->SetCODICMSREC(1);
    o->SetCODREC(100);
    o->SetCLAVENC(1);
    o->SetDATAVCTO(EncodeDate(2024, 3, 20));
    o->SetVLRICMSREC(12);
    o->SetNRPROC("PR1");
    o->SetORIGEMPROC(3);
    o->Post();
  }

  // The other company's import of March 2024.
  void Importa(int prEmpresa, const std::string& prArquivo) {
    FIdaVolta.Importa(prEmpresa, prArquivo, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  }
};

TEST_F(ApuracaoIdaVolta, TheImportedAssessmentExportsTheSameBlockE) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '98.765.432/0001-98' WHERE BDCODEMP = " + std::to_string(cOutra) +
       " AND COALESCE(BDCNPJEMP, '') = ''");
  Parametros(cEmp);
  Parametros(cOutra);
  Apuracao(cEmp, 202403);
  Apuracao(cOutra, 202403);
  Lancamentos(cEmp);
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  const std::vector<std::string> wBlocoE = Bloco(wArquivo, 'E');
  // The revenue code is written with its due-date class.
  ASSERT_NE(std::find(wBlocoE.begin(), wBlocoE.end(), "|E116|000|12,00|20032024|046-21|PR1|9|||032024|"), wBlocoE.end())
      << ::testing::PrintToString(wBlocoE);
  const std::string wOutro = FIdaVolta.ComoDaEmpresa(wArquivo, cOutra);
  Importa(cOutra, wOutro);
  EXPECT_EQ(Bloco(Exporta(cOutra, 2024, 3), 'E'), wBlocoE);
  // Again: what is stored is not stored twice.
  Importa(cOutra, wOutro);
  EXPECT_EQ(Bloco(Exporta(cOutra, 2024, 3), 'E'), wBlocoE);
  // The first company's rows are as they were.
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'E'), wBlocoE);
  Conferir();
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

}  // namespace ImportacaoSpedApuracaoIdaVoltaTest_
}  // namespace escrita
