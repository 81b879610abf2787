// The A170 writer driven as a service importer drives it: the note's header by the service-entry
// writer, its service line by the service item writer, then the line's A170 records; the review
// confirms the headers with the server's keys. Two companies, twice in a run and a second run.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "import/framework/uImportacaoA170.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ConsultaTeste.h"

using namespace escrita;

namespace ImportacaoA170Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

// One A170 record of the file: product handed over, linked product, item number, previdence
// activity code, item value, PIS.
struct TA170Arquivo {
  int Produto;
  int Vinculado;
  int NumItem;
  const char* Atividade;
  const char* Valor;
  const char* PIS;
};

class ImportacaoA170 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TLancamentoServicoMGR* H = nullptr;
  TLancamentoItemServicoMGR* I = nullptr;
  TOKA_EMP_TA170MGR* A = nullptr;
  TImportacaoLancamentoServico* FCab = nullptr;
  TImportacaoItemLancamentoServico* FItem = nullptr;
  std::unique_ptr<TImportacaoA170> FA170;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Prestador', "
        "'12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (1933000, '1933')");
    // Activity 6 ended in 2020; 14 holds from 2015 on. Product 10 has activity 14.
    SQL("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, "
        "BDDATAFIMPREV) VALUES (6, '00000060', 'Encerrada', '2015-01-01', '2020-12-31')");
    SQL("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV) "
        "VALUES (14, '00000140', 'Vigente', '2015-01-01')");
    SQL("INSERT INTO TCADPRO_ATVCONPREV (BDCODPROD, BDORDENATVPREV) VALUES (10, 14)");
  }

  void NovaExecucao() {
    auto* wSessao = new TComponent(FDono.get());
    H = TLancamentoServicoMGR::CreateMgr(wSessao, true, true);
    I = TLancamentoItemServicoMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    A = TOKA_EMP_TA170MGR::CreateMgr(I, true, true);
    I->AddAggregateDAO(A);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(wSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FCab = new TImportacaoLancamentoServico(wSessao);
    FCab->SetDAOLancamento(H);
    FCab->SetInconsistencias(new TInconsistencias_KVT(wSessao));
    FItem = new TImportacaoItemLancamentoServico(wSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FA170 = std::make_unique<TImportacaoA170>(wSessao);
    FA170->SetDaoA170(A);
    FA170->SetImportacaoItemServico(FItem);
  }

  // A taken service note and its one service line; answers the key.
  int Nota(int prEmp, int prNumero, int prSituacao = -1) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFSE");
    FCab->SetSerieLay("A");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetCODCIDLay(3550308);
    FCab->SetTIPLANLay(1);
    FCab->SetVALORNOTALay(M("300"));
    if (prSituacao >= 0) FCab->SetCODSITNFLay(prSituacao);
    FCab->SetRegistro(false, false);
    H->Post();
    const int k = FCab->GetChaveLancamento();
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(k);
    FItem->SetCodNatLay(1933000);
    FItem->SetVlrContabLay(M("300"));
    FItem->SetRegistro(false, false, false, false);
    return k;
  }

  // Answers the item number the writer gives back.
  int A170(int e, int k, const TA170Arquivo& r) {
    FA170->InicializaVariaveis();
    FA170->SetCodEmpLay(e);
    FA170->SetChaveLay(k);
    FA170->SetOrdemLay(I->FN("BDORDEM").AsInteger());
    FA170->SetCodProdLay(r.Produto);
    if (r.Vinculado >= 0) FA170->SetCodProdVincLay(r.Vinculado);
    FA170->SetNUM_ITEMLay(r.NumItem);
    if (r.Atividade) FA170->SetOrdenAtvPrevLay(r.Atividade);
    FA170->SetVl_ItemLay(M(r.Valor));
    FA170->SetVl_PISLay(M(r.PIS));
    FA170->SetVl_BC_PISLay(M(r.Valor));
    FA170->SetAliq_PISLay(M("0.65"));
    FA170->SetVl_CofinsLay(M("3"));
    FA170->SetVl_BC_CofinsLay(M(r.Valor));
    FA170->SetAliq_CofinsLay(M("3"));
    FA170->SetVl_DescLay(M("1"));
    FA170->SetRegistro();
    return FA170->GetNum_Item();
  }

  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, H->GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasComoTexto(FBanco.Conexao(), prSQL);
  }
};

// Item numbers (1, 2; the first product again edits its row keeping 1; a number given is kept), the
// linked product (none: product 0), the previdence activity (a code out of its validity sets
// nothing even when the product has a valid one; without a code, the product's), and a cancelled
// note stored with its eight amounts at 0.
TEST_F(ImportacaoA170, ItemNumbersProductsActivitiesAndCancelledNotes) {
  const TA170Arquivo wArquivo[] = {
      {10, 10, -1, nullptr, "100", "0.65"},     // item 1, the product's activity 14
      {11, 11, -1, "00000140", "50", "0.33"},   // item 2, activity 14 by its code
      {10, 10, -1, "00000060", "120", "0.78"},  // edits item 1: values replaced, activity kept
      {12, -1, 5, "00000060", "30", "0.2"},     // number 5, no linked product: product 0; 6 expired
  };
  const int wNumeros[] = {1, 2, 1, 5};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE(wRun);
    NovaExecucao();
    for (int e : {1, 2}) {
      int k = Nota(e, 30);
      for (size_t n = 0; n < 4; ++n) EXPECT_EQ(A170(e, k, wArquivo[n]), wNumeros[n]) << n;
      k = Nota(e, 31, 2);  // cancelled
      A170(e, k, wArquivo[0]);
    }
    Confirma();
  }
  std::vector<std::string> wEsperado;
  for (int e : {1, 2})
    for (int r = 0; r < 2; ++r) {
      const std::string p = std::to_string(e) + "|30|";
      wEsperado.push_back(p + "1|10|14|120,00|1,00|120,00|0,65|0,78|120,00|3,00|3,00");
      wEsperado.push_back(p + "2|11|14|50,00|1,00|50,00|0,65|0,33|50,00|3,00|3,00");
      wEsperado.push_back(p + "5|0|-|30,00|1,00|30,00|0,65|0,20|30,00|3,00|3,00");
      wEsperado.push_back(std::to_string(e) + "|31|1|10|14|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00");
    }
  EXPECT_EQ(Linhas("select a.BDCODEMP, s.BDNUMDOCINI, a.BDNUM_ITEM, a.BDCODPROD, a.BDORDENATVPREV, a.BDVL_ITEM, "
                   "a.BDVL_DESC, a.BDVL_BC_PIS, a.BDALIQ_PIS, a.BDVL_PIS, a.BDVL_BC_COFINS, a.BDALIQ_COFINS, "
                   "a.BDVL_COFINS from OKA_EMP_TA170 a join OKA_EMP_TMOVSER s on s.BDCODEMP = a.BDCODEMP and "
                   "s.BDCHAVE = a.BDCHAVE order by a.BDCODEMP, a.BDCHAVE, a.BDNUM_ITEM"),
            wEsperado);
}

}  // namespace ImportacaoA170Test_
