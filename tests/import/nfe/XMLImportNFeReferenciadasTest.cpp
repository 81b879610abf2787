// The NF-e importer's search of referenced notes, as its staging step runs it before the review: the
// C113 rows the run staged (key, model, orders) and their keys in the importer's list, then the start
// questions and the portal's pages (saved label lists) through the C113 loader; interactive and
// automatic runs, the plan's switch, a run without a page source, another company.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "import/writers/uImportacaoC113Padrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace XMLImportNFeReferenciadasTest_ {

const std::string cRefPropria = "35240311111111000191550010000001231000001235";
const std::string cRefTerceiro = "35240312345678000190550010000004561000004560";

class XMLImportNFeReferenciadas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FPasta;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCNPJEMP) VALUES (1, 'Empresa', 3550308, "
        "'11.111.111/0001-91')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCNPJEMP) VALUES (2, 'Outra', 3550308, "
        "'22.222.222/0001-91')");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (21, '55', 'Nota Fiscal "
        "Eletrônica')");
    SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDIMPNFEREFER) VALUES (7, 'Busca', 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDIMPNFEREFER) VALUES (8, 'Sem', 'FALSE')");
    FPasta = fs::temp_directory_path() / ("paginas_ref_nfe_" + std::to_string(::getpid()));
    fs::create_directories(FPasta);
    Pagina(cRefPropria, {"1|Modelo|55", "1|Série|1", "1|Número|123", "1|Data de emissão|05/03/2024",
                         "1|Tipo da Operação|1 - Saída", "2|CNPJ|11.111.111/0001-91"});
    Pagina(cRefTerceiro, {"1|Modelo|55", "1|Série|2", "1|Número|456", "1|Data de emissão|04/03/2024",
                          "1|Tipo da Operação|0 - Entrada", "2|CNPJ|12.345.678/0001-90"});
  }
  void TearDown() override { fs::remove_all(FPasta); }

  void Pagina(const std::string& prChave, const std::vector<std::string>& prLinhas) {
    std::ofstream o(FPasta / (prChave + ".txt"));
    for (const auto& l : prLinhas) o << l << "\n";
  }
};

// One run of the importer over a note of company prEmp that refers to two notes (the company's own
// and a supplier's): C113 rows staged with key, model and orders, the keys listed on the importer;
// then the staging step's search and the run confirmed. Answers the stored references
// (order|operation|issuer|participant|series|number) and the dialogs shown.
struct TCasoReferenciadas {
  const char* Nome;
  TTipoImportacaoAutomatica Tipo;
  int Plano;  // 0: none
  std::vector<TModalResult> Respostas;
  bool Fonte;
  bool Completa;
  size_t Dialogos;
};

TEST_F(XMLImportNFeReferenciadas, StagingStepCompletesTheReferencedNotesAsAsked) {
  const std::vector<TCasoReferenciadas> cCasos{
      {"interactive, no", tiaNenhum, 0, {mrNo}, true, false, 1},
      {"interactive, wait for captcha", tiaNenhum, 0, {mrYes, mrYes}, true, false, 3},
      {"interactive, type captcha", tiaNenhum, 0, {mrYes, mrNo}, true, true, 2},
      {"capture service, plan on", tiaPulvo, 7, {}, true, true, 0},
      {"scheduled, plan off", tiaTrovo, 8, {}, true, false, 0},
      {"capture service, no plan", tiaPulvo, 0, {}, true, false, 0},
      {"no page source", tiaPulvo, 7, {}, false, false, 0},
  };
  int wNumero = 100;
  for (const auto& c : cCasos)
    for (int wEmp : {1, 2}) {
      SCOPED_TRACE(std::string(c.Nome) + ", company " + std::to_string(wEmp));
      TRespondedorRoteiro r;
      TInstalaRespondedor wInstala(r);
      for (auto m : c.Respostas) r.AddResposta(m);
      auto* wSessao = new TComponent(FDono.get());
      auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
      auto* IC = TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(wSessao, true, false, true);
      H->AddAggregateDAO(IC);
      auto* D = IC->GetDAODocumentoFiscal();
      auto* w = new TImportacaoLancamentoEntrada(wSessao);
      w->SetDAOLancamento(H);
      TImportacaoC113Ent c113(wSessao);
      c113.SetDAOC113(D);
      auto* i = new TXMLImportNFe(wSessao);
      i->SetEmpresa(wEmp);
      i->setTipoImportacaoAutomatica(c.Tipo);
      i->ExecutaSqlAuxiliares();
      if (c.Plano) {
        auto* A = TOKA_BASE_TACOESINCONSMGR::CreateMgr(wSessao, false);
        A->CommandText("select * from OKA_BASE_TACOESINCONS where BDCODPLANOINCONS = " + std::to_string(c.Plano));
        i->SetAcoesInconsistenciaDAO(A);
      }
      TFontePaginasSalvas wFonte(FPasta.string());
      if (c.Fonte) i->SetFontePaginasNFe(&wFonte);
      i->ImportacaoC113Ent = &c113;
      const int k = teste::NotaRegistros(w, wEmp, ++wNumero);
      IC->Append();
      IC->FN("BDCODEMP").SetAsInteger(wEmp);
      IC->FN("BDCHAVE").SetAsInteger(k);
      IC->FN("BDORDEMIC").SetAsInteger(1);
      IC->FN("BDDESCCOMPIC").SetAsString("Referências");
      IC->Post();
      int wOrdem = 0;
      for (const std::string& wRef : {cRefPropria, cRefTerceiro}) {
        c113.InicializaVariaveis();
        c113.SetCODEMP_Lay(wEmp);
        c113.SetCHAVE_Lay(k);
        c113.SetORDEMIC_Lay(1);
        c113.SetORDEMDOCFREF_Lay(++wOrdem);
        c113.SetCHAVENFE_Lay(wRef);
        c113.SetDOCFIS_Lay("55");
        c113.SetRegistro();
        auto x = std::make_unique<TDadosChavesNFEOutrasInfo>();
        x->SetCodEmp(wEmp);
        x->SetChave(k);
        x->SetChaveNFE(wRef);
        x->SetMovimento(1);
        x->SetOrdemC110(1);
        x->SetOrdem(wOrdem);
        ASSERT_TRUE(i->GetListaChavesReferenciadas()->AddDados(std::move(x)));
      }
      i->ExisteRegistroParaImportar();
      EXPECT_EQ(r.Dialogos().size(), c.Dialogos);
      EXPECT_EQ(r.RespostasPendentes(), 0);
      EXPECT_EQ(i->GetQuebrarCaptchaManual(), c.Dialogos == 2);
      const bool wAvisoFonte = !c.Fonte;
      bool wAchouAviso = false;
      for (int a = 0; a < i->GetInconsistenciasKVT()->Count(); ++a)
        wAchouAviso |= i->GetInconsistenciasKVT()->Items(a).FMensagem.find("portal da NF-e não está disponível") !=
                       std::string::npos;
      EXPECT_EQ(wAchouAviso, wAvisoFonte);
      teste::ConfirmaRegistros(H, {IC, D});
      teste::ConfereLivrosRegistros(FBanco.Conexao());
      delete wSessao;
      const auto wLinhas = teste::LinhasRegistros(
          FBanco.Conexao(), "select r.BDORDEMDOCFREF, r.BDINDOPER, r.BDINDEMIT, r.BDCODTER, r.BDCODDOCFIS, r.BDSERIE, "
                            "r.BDNUMDOC from OKA_EMP_TMOVENTDOCFREF r join OKA_EMP_TMOVENT m on (m.BDCODEMP = "
                            "r.BDCODEMP and m.BDCHAVE = r.BDCHAVE) where m.BDCODEMP = " + std::to_string(wEmp) +
                            " and m.BDNUMDOCINI = '" + std::to_string(wNumero) + "'");
      // Company 1 issued the first referenced note itself; for company 2 it is a third party's.
      const std::vector<std::string> wCompletas =
          wEmp == 1 ? std::vector<std::string>{"1|1|0|-|21|1|123", "2|0|1|45|21|2|456"}
                    : std::vector<std::string>{"1|0|1|-|21|1|123", "2|0|1|45|21|2|456"};
      const std::vector<std::string> wSoChave{"1|-|-|-|21|-|-", "2|-|-|-|21|-|-"};
      EXPECT_EQ(wLinhas, c.Completa ? wCompletas : wSoChave);
    }
}

// A run without referenced keys asks nothing and reports nothing.
TEST_F(XMLImportNFeReferenciadas, NoReferencedKeysNoQuestion) {
  TRespondedorRoteiro r;
  TInstalaRespondedor wInstala(r);
  auto* i = new TXMLImportNFe(FDono.get());
  i->SetEmpresa(1);
  i->ExecutaSqlAuxiliares();
  i->ExisteRegistroParaImportar();
  i->GetListaChavesReferenciadas();
  i->BuscarDadosC113NFE();
  EXPECT_TRUE(r.Dialogos().empty());
  EXPECT_EQ(i->GetInconsistenciasKVT()->Count(), 0);
}

}  // namespace XMLImportNFeReferenciadasTest_
