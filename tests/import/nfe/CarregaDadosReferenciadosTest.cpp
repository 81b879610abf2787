// The portal loaders of referenced notes driven as the NF-e import drives them: the C113 rows staged
// by the import (key, model, orders), then completed from saved portal pages (label lists the tests
// write): own issue and third party, a page asking for a captcha or a certificate reported and its
// key skipped, an unreadable date; the start questions; the run confirmed, another company.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/nfe/uCarregaDadosC113NFE.h"
#include "import/nfe/uCarregaDadosCargaTranportadaNFE.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "import/writers/uImportacaoC113Padrao.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoMovSaiD160.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace CarregaDadosReferenciadosTest_ {

const std::string cPropria = "35240311111111000191550010000001231000001235";
const std::string cTerceiro = "35240312345678000190550010000004561000004560";
const std::string cCaptcha = "35240312345678000190550010000007891000007892";
const std::string cCertificado = "35240312345678000190550010000008881000008889";
const std::string cDataRuim = "35240312345678000190550010000009991000009990";

class CarregaDadosReferenciados : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  fs::path FPasta;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (21, '55', 'Nota Fiscal "
        "Eletrônica')");
    FPasta = fs::temp_directory_path() / ("paginas_nfe_" + std::to_string(::getpid()));
    fs::create_directories(FPasta);
    Pagina(cPropria, {"1|Modelo|55", "1|Série|1", "1|Número|123", "1|Data de emissão|05/03/2024 10:22:33-03:00",
                      "1|Tipo da Operação|1 - Saída", "2|CNPJ|11.111.111/0001-91"});
    Pagina(cTerceiro, {"1|Modelo|55", "1|Série|2", "1|Número|456", "1|Data de emissão|04/03/2024",
                       "1|Tipo da Operação|0 - Entrada", "2|CNPJ|12.345.678/0001-90"});
    Pagina(cCaptcha, {"captcha"});
    Pagina(cCertificado, {"certificado"});
    Pagina(cDataRuim, {"1|Modelo|55", "1|Data de emissão|ontem", "2|CNPJ|12.345.678/0001-90"});
  }
  void TearDown() override { fs::remove_all(FPasta); }

  void Pagina(const std::string& prChave, const std::vector<std::string>& prLinhas) {
    std::ofstream o(FPasta / (prChave + ".txt"));
    for (const auto& l : prLinhas) o << l << "\n";
  }
};

// The start: no keys ask nothing; an automatic run follows its plan; "&Não" stops; "&Aguardar quebra
// de captcha" is not available and stops; "&Digitar captcha" turns captcha by hand on.
TEST_F(CarregaDadosReferenciados, StartQuestions) {
  struct TCaso {
    int Chaves;
    bool Automatica, Plano, CaptchaAntes;
    std::vector<TModalResult> Respostas;
    bool Inicia, CaptchaDepois;
    size_t Dialogos;
  };
  const std::vector<TCaso> wCasos{
      {0, false, true, false, {}, false, false, 0},       {2, true, false, false, {}, false, false, 0},
      {2, true, true, false, {}, true, false, 0},         {2, false, false, false, {mrNo}, false, false, 1},
      {2, false, false, false, {mrYes, mrYes}, false, false, 3}, {2, false, false, false, {mrYes, mrNo}, true, true, 2},
      {2, false, false, true, {mrYes}, true, true, 1},
  };
  for (size_t i = 0; i < wCasos.size(); ++i) {
    const TCaso& c = wCasos[i];
    TRespondedorRoteiro r;
    TInstalaRespondedor wInstala(r);
    for (auto m : c.Respostas) r.AddResposta(m);
    bool wCaptcha = c.CaptchaAntes;
    EXPECT_EQ(IniciaBuscaDadosReferenciados(c.Chaves, c.Automatica, c.Plano, wCaptcha), c.Inicia) << i;
    EXPECT_EQ(wCaptcha, c.CaptchaDepois) << i;
    EXPECT_EQ(r.Dialogos().size(), c.Dialogos) << i;
    EXPECT_EQ(r.RespostasPendentes(), 0) << i;
    if (c.Dialogos == 3) { EXPECT_NE(r.Dialogos().back().FMensagem.find("não está disponível"), std::string::npos); }
  }
}

// The C113 rows staged by the import hold key, model and orders; the loader completes those whose
// page was read: own issue → issuer 0 and the page's operation; third party → operation 0, issuer 1
// and the participant found by the page's CNPJ. Captcha, certificate and a bad date are reported and
// their rows keep what the import wrote. Both companies, the run confirmed.
TEST_F(CarregaDadosReferenciados, C113RowsCompletedFromPages) {
  auto* wSessao = new TComponent(FDono.get());
  auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
  auto* IC = TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(wSessao, true, false, true);
  H->AddAggregateDAO(IC);
  auto* D = IC->GetDAODocumentoFiscal();
  ASSERT_NE(D, nullptr);
  auto* w = new TImportacaoLancamentoEntrada(wSessao);
  w->SetDAOLancamento(H);
  TImportacaoC113Ent c113(wSessao);
  c113.SetDAOC113(D);
  TStringListChavesNFEOutrasInfo wChaves;
  const std::vector<std::string> wReferencias{cPropria, cTerceiro, cCaptcha, cCertificado, cDataRuim};
  for (int wEmp : {1, 2}) {
    const int k = teste::NotaRegistros(w, wEmp, 100);
    IC->Append();
    IC->FN("BDCODEMP").SetAsInteger(wEmp);
    IC->FN("BDCHAVE").SetAsInteger(k);
    IC->FN("BDORDEMIC").SetAsInteger(1);
    IC->FN("BDDESCCOMPIC").SetAsString("Referências");
    IC->Post();
    for (size_t i = 0; i < wReferencias.size(); ++i) {
      // As the NF-e import stages a reference: key, model and orders.
      c113.InicializaVariaveis();
      c113.SetCODEMP_Lay(wEmp);
      c113.SetCHAVE_Lay(k);
      c113.SetORDEMIC_Lay(1);
      c113.SetORDEMDOCFREF_Lay(static_cast<int>(i) + 1);
      c113.SetCHAVENFE_Lay(wReferencias[i]);
      c113.SetDOCFIS_Lay("55");
      c113.SetRegistro();
      auto x = std::make_unique<TDadosChavesNFEOutrasInfo>();
      x->SetCodEmp(wEmp);
      x->SetChave(k);
      x->SetChaveNFE(wReferencias[i]);
      x->SetMovimento(1);
      x->SetOrdemC110(1);
      x->SetOrdem(static_cast<int>(i) + 1);
      ASSERT_TRUE(wChaves.AddDados(std::move(x)));
    }
  }
  TFontePaginasSalvas wFonte(FPasta.string());
  TInconsistencias_KVT wIncons(nullptr);
  TCarregaDadosC113NFE wCarga(wSessao);
  wCarga.SetListaChaves(&wChaves);
  wCarga.SetInconsistencias(&wIncons);
  wCarga.SetImportacaoC113(&c113, nullptr);
  wCarga.SetCNPJEmpresa("11.111.111/0001-91");
  wCarga.SetIsImportacaoC113(true);
  wCarga.SetFontePaginas(&wFonte);
  wCarga.Execute();
  EXPECT_EQ(wCarga.GetQtdLidas(), 4);
  EXPECT_EQ(wIncons.Count(), 6);
  teste::ConfirmaRegistros(H, {IC, D});
  teste::ConfereLivrosRegistros(FBanco.Conexao());
  delete wSessao;

  auto wLinhas = teste::LinhasRegistros(
      FBanco.Conexao(),
      "select m.BDCODEMP, r.BDORDEMDOCFREF, r.BDINDOPER, r.BDINDEMIT, r.BDCODTER, r.BDCODDOCFIS, r.BDSERIE, "
      "r.BDNUMDOC, r.BDDTEMISSAO from OKA_EMP_TMOVENTDOCFREF r join OKA_EMP_TMOVENT m on (m.BDCODEMP = r.BDCODEMP "
      "and m.BDCHAVE = r.BDCHAVE) order by 1, 2");
  std::vector<std::string> wEsperado;
  for (const char* e : {"1", "2"})
    for (const std::string& s :
         {std::string(e) + "|1|1|0|-|21|1|123|05/03/2024", std::string(e) + "|2|0|1|45|21|2|456|04/03/2024",
          std::string(e) + "|3|-|-|-|21|-|-|-", std::string(e) + "|4|-|-|-|21|-|-|-", std::string(e) + "|5|-|-|-|21|-|-|-"})
      wEsperado.push_back(s);
  EXPECT_EQ(wLinhas, wEsperado);
}

// A CT-e's D162 row staged with volumes 3 and weight 10 takes exactly the page's volumes and
// weights (not their sums), the page's total as document and goods value; another company alike.
TEST_F(CarregaDadosReferenciados, D162TakesThePagesVolumes) {
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (57, '57')");
  Pagina(cTerceiro, {"1|Modelo|55", "1|Série|2", "1|Número|456", "1|Data de emissão|04/03/2024",
                     "5|Valor Total da NFe|1.234,56", "6|Quantidade|7", "6|Peso Bruto|25,5", "6|Peso Líquido|20"});
  auto* wSessao = new TComponent(FDono.get());
  auto* H = TLancamentoSaidaMGR::CreateMgr(wSessao, true, true);
  auto* D100 = TOKA_EMP_TD100SAIMGR::CreateMgr(wSessao, true, true);
  auto* D160 = D100->GetDAOD160CargaTrans();
  auto* D162 = D160->GetDAOD162();
  H->AddAggregateDAO({D100, D160, D162});
  auto* wTerceiros = TTERCEIROMGR::GetDAOTerceiro(wSessao, nullptr);
  auto& wCab = *new TImportacaoLancamentoSaida(wSessao);  // owned by the session
  wCab.SetDAOLancamento(H);
  TImportacaoD100Sai wD100(wSessao);
  wD100.SetDAOD100(D100);
  wD100.SetDAOLancPadrao(H);
  TImportacaoMovSaiD160 wD160(wSessao);
  wD160.SetDAOD160(D160);
  wD160.SetDAOLancPadrao(H);
  wD160.SetDAOTerceiro(wTerceiros);
  TImportacaoMovSaiD162 wD162(wSessao);
  wD162.SetDAOD162(D162);
  wD162.SetImportacaoD160(&wD160);
  TStringListChavesNFEOutrasInfo wChaves;
  for (int wEmp : {1, 2}) {
    wCab.InicializaVariaveis();
    wCab.SetCodEmpLay(wEmp);
    wCab.SetNumDocIniLay(Variant(400));
    wCab.SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    wCab.SetEspecieLay("CTE");
    wCab.SetSerieLay("1");
    wCab.SetModeloLay("57");
    wCab.SetAltCodTerLay(0);
    wCab.SetCNPJTerLay("12345678000190");
    wCab.SetRefLanLay(202403);
    wCab.SetValorNotaLay(Currency::Parse("100"));
    wCab.SetRegistro(false, false);
    const int k = wCab.GetChaveLancamento();
    wD100.InicializaVariaveis();
    wD100.SetCodEmpLay(wEmp);
    wD100.SetChaveLay(k);
    wD100.SetTipoCTeLay(0);
    wD100.SetRegistro();
    wD160.InicializaVariaveis();
    wD160.SetCodEmpLay(wEmp);
    wD160.SetChaveLay(k);
    wD160.SetNrDespachoLay("D-1");
    wD160.SetRegistro();
    // As the CT-e import stages the carried note: key, volumes 3, weight 10.
    wD162.InicializaVariaveis();
    wD162.SetCodEmpLay(wEmp);
    wD162.SetChaveLay(k);
    wD162.SetOrdemCarTransLay(wD160.OrdemD160());
    wD162.SetChaveNFELay(cTerceiro);
    wD162.SetCodDocFisLay("55");
    wD162.SetQtdVolLay(Currency::Parse("3"));
    wD162.SetPesoBrutoLay(Currency::Parse("10"));
    wD162.SetPesoLiqLay(Currency::Parse("10"));
    wD162.SetRegistro();
    auto x = std::make_unique<TDadosChavesNFEOutrasInfo>();
    x->SetCodEmp(wEmp);
    x->SetChave(k);
    x->SetChaveNFE(cTerceiro);
    x->SetOrdemD160(wD160.OrdemD160());
    ASSERT_TRUE(wChaves.AddDados(std::move(x)));
  }
  TFontePaginasSalvas wFonte(FPasta.string());
  TCarregaDadosCargaTranportadaNFE wCarga(wSessao);
  wCarga.SetListaChaves(&wChaves);
  wCarga.SetImportacaoSped(true);
  wCarga.SetImportacaoCarga(&wD162, nullptr);
  wCarga.SetFontePaginas(&wFonte);
  wCarga.Execute();
  EXPECT_EQ(wCarga.GetQtdLidas(), 2);
  std::vector<std::pair<int, int>> wLinhas;
  for (H->First(); !H->Eof(); H->Next()) wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
  for (auto [e, k] : wLinhas) {
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
    TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1));
  }
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{H, D100, D160, D162}) d->CommitRetanning();
  teste::ConfereLivrosRegistros(FBanco.Conexao());
  delete wSessao;
  EXPECT_EQ(teste::LinhasRegistros(FBanco.Conexao(),
                                   "select d.BDCODEMP, d.BDQTDVOL, d.BDPESOBRUTO, d.BDPESOLIQ, d.BDVLRDOC, d.BDVLRMER, "
                                   "d.BDNRDOC, d.BDSERIE from OKA_EMP_TD162DOCFIS d order by 1"),
            (std::vector<std::string>{"1|7|25,5|20|1234,56|1234,56|456|2", "2|7|25,5|20|1234,56|1234,56|456|2"}));
}

}  // namespace CarregaDadosReferenciadosTest_
