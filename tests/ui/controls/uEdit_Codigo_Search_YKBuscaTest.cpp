// The code-search edit's search list, keys, multi-selection and common search path, and the
// search mask edits, on a copy of the template database.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "core/uClasses_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/dao/ConfContasOnlineMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Forms.h"
#include "support/BancoTeste.h"
#include "support/TelasHospedeiro.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/controls/uMaskEdit_Search_Padrao_YK.h"

namespace escrita {
namespace uEdit_Codigo_Search_YKBuscaTest {

// A search mask edit that reads the states of the host (TUF) by their abbreviation, counting its
// searches.
class TMascaraEstados_Teste : public TMaskEdit_Search_YK {
  KVT_CLASS(TMascaraEstados_Teste, TMaskEdit_Search_YK)

public:
  using TMaskEdit_Search_YK::TMaskEdit_Search_YK;
  void Search() override {
    ++FBuscas;
    TMaskEdit_Search_YK::Search();
    auto* w = TSQLMGR::CreateMgr(nullptr);
    TTextoSQL s("select * from TUF where BDSIGLAUF = ");
    s.Literal(Trim(GetTextSemMask()));
    w->CommandText(s.Texto());
    SetDAOFactory(w->IsEmpty() ? nullptr : w);
    if (w->IsEmpty()) delete w;
  }
  int FBuscas = 0;
};

// Watches a component and records when it is freed.
class TVigia_Teste : public TComponent {
  KVT_CLASS(TVigia_Teste, TComponent)

public:
  explicit TVigia_Teste(TComponent* prAlvo) : TComponent(nullptr) { prAlvo->FreeNotification(this); }
  bool FLiberado = false;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override {
    TComponent::Notification(prComponent, prOperation);
    if (prOperation == opRemove) FLiberado = true;
  }
};

// A descendant of the code-search edit (grids see only the edit itself).
class TEditDescendente_Teste : public TEdit_Codigo_Search_YK {
  KVT_CLASS(TEditDescendente_Teste, TEdit_Codigo_Search_YK)

public:
  using TEdit_Codigo_Search_YK::TEdit_Codigo_Search_YK;
};

std::vector<int> Coluna(TDAOFactory* prDao, const char* prCampo) {
  std::vector<int> w;
  for (prDao->First(); !prDao->Eof(); prDao->Next()) w.push_back(prDao->FieldByName(prCampo).AsInteger());
  return w;
}

TEST(MaskEditSearchYK, DAOFactoryBuscaUmaVezERecusaVazio) {
  teste::TBancoTeste wBanco;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);

  TMascaraEstados_Teste wEdit(nullptr);
  wEdit.SetEditMask(">LL;0;_");
  // Blank (mask characters only): nothing searched, no object.
  EXPECT_EQ(wEdit.GetDaoFactory(), nullptr);
  EXPECT_EQ(wEdit.FBuscas, 0);
  wEdit.SetText("sp");
  ASSERT_NE(wEdit.GetDaoFactory(), nullptr);
  EXPECT_EQ(wEdit.GetDaoFactory()->FieldByName("BDCODUF").AsInteger(), 26);
  EXPECT_EQ(wEdit.FBuscas, 1);

  // Empty values refused once, with the edit marked; accepted silently otherwise; silent after Escape.
  TMaskEdit_Search_YK wCodigo(nullptr);
  wCodigo.SetAceitaVazio(false);
  wCodigo.Search();
  EXPECT_TRUE(wCodigo.GetInconsistente());
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Código não pode estar vazio.");
  EXPECT_EQ(wResp.Dialogos()[0].FTipo, mtWarning);
  wCodigo.Search();  // the pending inconsistency keeps it silent
  EXPECT_EQ(wResp.Dialogos().size(), 1u);
  TMaskEdit_Search_YK wAceita(nullptr);
  wAceita.Search();
  EXPECT_FALSE(wAceita.GetInconsistente());
  TMaskEdit_Search_YK wEsc(nullptr);
  wEsc.SetAceitaVazio(false);
  uint16_t wTecla = VK_ESCAPE;
  wEsc.KeyDown(wTecla, TShiftState());
  wEsc.Search();
  EXPECT_FALSE(wEsc.GetInconsistente());
  EXPECT_EQ(wResp.Dialogos().size(), 1u);
}

TEST(MaskEditSearchYK, OObjetoEntregueELiberadoUmaVez) {
  teste::TBancoTeste wBanco;
  auto* wPrimeiro = TSQLMGR::CreateMgr(nullptr);
  auto* wSegundo = TSQLMGR::CreateMgr(nullptr);
  TVigia_Teste v1(wPrimeiro), v2(wSegundo);
  {
    TMaskEdit_Search_YK wEdit(nullptr);
    wEdit.SetDAOFactory(wPrimeiro);
    wEdit.SetDAOFactory(wPrimeiro);  // the same object again: kept
    EXPECT_FALSE(v1.FLiberado);
    wEdit.SetDAOFactory(wSegundo);  // a new object frees the old one
    EXPECT_TRUE(v1.FLiberado);
    EXPECT_FALSE(v2.FLiberado);
  }
  EXPECT_TRUE(v2.FLiberado);  // freed with the edit

  // An object freed by its owner first is forgotten, not freed again.
  TComponent wDono(nullptr);
  {
    TMaskEdit_Search_YK wEdit(nullptr);
    wEdit.SetDAOFactory(TSQLMGR::CreateMgr(&wDono));
    wDono.DestroyComponents();
    EXPECT_EQ(wEdit.DAOFactory(), nullptr);
  }
}

TEST(EditCodigoSearchYKTeclas, TecladoNumericoChegaALista) {
  TEdit_Codigo_Search_YK wEdit(nullptr);
  wEdit.SetTipoCodigoYK(tcObservacao);
  wEdit.CreateSearchComponent();
  ASSERT_NE(wEdit.SearchComponent(), nullptr);
  std::vector<uint16_t> wTeclas = {VK_NUMPAD0 + 5, VK_DECIMAL, VK_SEPARATOR, VK_LEFT, VK_DELETE, VK_F9, VK_MULTIPLY,
                                   VK_DIVIDE, VK_BACK, 'A'};
  // F9 opens the observations' consultation screen and does not reach the list.
  int wConsultas = 0;
  TPackagesUtil::RegistraTela("TfrConsultaObservacao", [&wConsultas](const TPedidoTela&) { ++wConsultas; });
  for (uint16_t t : wTeclas) wEdit.KeyDown(t, TShiftState());
  TPackagesUtil::RemoveTela("TfrConsultaObservacao");
  EXPECT_EQ(wConsultas, 1);
  EXPECT_EQ(wEdit.SearchComponent()->TeclasRecebidas(), (std::vector<uint16_t>{53, 44, 46, 42, 47, VK_BACK, 'A'}));

  // A kind without a list: no list, no error.
  TEdit_Codigo_Search_YK wCFOP(nullptr);
  wCFOP.SetTipoCodigoYK(tcCFOP);
  wCFOP.CreateSearchComponent();
  EXPECT_EQ(wCFOP.SearchComponent(), nullptr);
  uint16_t w5 = VK_NUMPAD0 + 5;
  EXPECT_NO_THROW(wCFOP.KeyDown(w5, TShiftState()));

  // Grids hear only the edit itself.
  int wGrade = 0;
  auto wOuvinte = [&wGrade](TComponent*, uint16_t&, TShiftState) { ++wGrade; };
  TEditDescendente_Teste wDesc(nullptr);
  wEdit.OnKeyDownGrid = wOuvinte;
  wDesc.OnKeyDownGrid = wOuvinte;
  uint16_t wSeta = VK_DOWN;
  wEdit.KeyDown(wSeta, TShiftState());
  EXPECT_EQ(wGrade, 1);
  wDesc.KeyDown(wSeta, TShiftState());
  EXPECT_EQ(wGrade, 1);
}

TEST(EditCodigoSearchYKTipo, ObjetosEntreguesAoEditSaoLiberadosUmaVez) {
  teste::TBancoTeste wBanco;
  // The host creates the edit by its class name.
  std::unique_ptr<TComponent> wPorNome(TClassRegistry::CreateByName("TEdit_Codigo_Search_YK", nullptr));
  ASSERT_NE(dynamic_cast<TEdit_Codigo_Search_YK*>(wPorNome.get()), nullptr);
  EXPECT_EQ(static_cast<TEdit_Codigo_Search_YK*>(wPorNome.get())->SimplesNacional()->GetAtividade(), ttasnNenhum);

  auto* wPrimeiro = TSQLMGR::CreateMgr(nullptr);
  auto* wSegundo = TSQLMGR::CreateMgr(nullptr);
  TVigia_Teste v1(wPrimeiro), v2(wSegundo);
  {
    TEdit_Codigo_Search_YK wEdit(nullptr);
    wEdit.SetDaoSelect(wPrimeiro);
    wEdit.SetDaoSelect(wPrimeiro);
    EXPECT_FALSE(v1.FLiberado);
    wEdit.SetDaoSelect(wSegundo);
    EXPECT_TRUE(v1.FLiberado);
    auto* wSimples = new TSimplesNacional();
    wEdit.SetSimplesNacional(wSimples);
    wEdit.SetSimplesNacional(wSimples);  // the same holder again: kept
    EXPECT_EQ(wEdit.SimplesNacional(), wSimples);
  }
  EXPECT_TRUE(v2.FLiberado);
  // Selection data freed by its owner first is forgotten, not freed again.
  TComponent wDono(nullptr);
  TEdit_Codigo_Search_YK wEdit(nullptr);
  wEdit.SetDaoSelect(TSQLMGR::CreateMgr(&wDono));
  wDono.DestroyComponents();
  EXPECT_EQ(wEdit.DaoSelect(), nullptr);
}

TEST(EditCodigoSearchYKTipo, MestreRotuloEListaDoEditInconsistente) {
  TEdit_Codigo_Search_YK wEmpresa(nullptr), wEdit(nullptr);
  TEdit wOutro(nullptr);
  TLabel wRotulo(nullptr);
  wEdit.SetLabel(&wRotulo);
  wEdit.SetEditMaster(&wEmpresa);
  wEdit.AddMasterControl(&wOutro);
  wEdit.SetTipoCodigoYK(tcChaveGareSP);
  EXPECT_EQ(wEdit.EditMaster(), &wEmpresa);
  EXPECT_EQ(wEdit.CampoRetornarConsulta(), "BDCHAVE");
  EXPECT_EQ(wRotulo.Caption(), "Chave:");
  wEdit.SetTipoCodigoYK(tcLanDIMEGERDEBESP);
  EXPECT_EQ(wEdit.CampoRetornarConsulta(), "BDORDEM");
  EXPECT_EQ(wRotulo.Caption(), "Ordem ocorrência:");
  wEdit.SetTipoCodigoYK(tcNenhum_Codigo);
  EXPECT_EQ(wEdit.EditMaster(), nullptr);
  EXPECT_EQ(wEdit.MasterControlCount(), 0);
  EXPECT_EQ(wEdit.CampoRetornarConsulta(), "");
  EXPECT_EQ(wRotulo.Caption(), "");

  // The list of an inconsistent edit stays; of a consistent one goes.
  wEdit.SetTipoCodigoYK(tcObservacao);
  wEdit.CreateSearchComponent();
  wEdit.pInconsistencia();
  wEdit.FinalizaSearchComponent();
  EXPECT_NE(wEdit.SearchComponent(), nullptr);
  wEdit.SetText("1");
  wEdit.FinalizaSearchComponent();
  EXPECT_EQ(wEdit.SearchComponent(), nullptr);
}

TEST(EditCodigoSearchYKMultiSelecao, CarregaDadosSoComMultiSelecaoELegendas) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDCODUF) values (1, 'SC10000001', 'SC um', 24)");
  c.ExecSQL("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDCODUF) values (2, 'SP90090104', 'SP um', 26)");
  c.ExecSQL("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDCODUF) values (3, 'SP90090278', 'SP dois', 26)");
  c.ExecSQL("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDCODUF) values (4, 'SC10000002', 'SC dois', 24)");

  // Without multi-selection nothing is loaded.
  TEdit_Codigo_Search_YK wSem(nullptr);
  wSem.SetTipoCodigoYK(tcTabCodAjuste);
  wSem.LoadAllListaObjetos(0);
  EXPECT_EQ(wSem.DaoSelect(), nullptr);
  EXPECT_EQ(wSem.ReferenciaSelecao(), 0);
  // Another kind with multi-selection: the reference is set, no selection data.
  TEdit_Codigo_Search_YK wObs(nullptr);
  wObs.SetTipoCodigoYK(tcObservacao);
  wObs.SetAceitaMultiSelecao(true);
  wObs.LoadAllListaObjetos(0);
  EXPECT_EQ(wObs.DaoSelect(), nullptr);
  EXPECT_NE(wObs.ReferenciaSelecao(), 0);
  // Adjustment codes: the selected ones are loaded with their state.
  TEdit_Codigo_Search_YK wAju(nullptr);
  TPanel wPanel(nullptr);
  wAju.SetPanel(&wPanel);
  wAju.SetTipoCodigoYK(tcTabCodAjuste);
  wAju.SetAceitaMultiSelecao(true);
  wAju.SetSelecionados({1, 3});
  wAju.LoadAllListaObjetos(0);
  ASSERT_NE(wAju.DaoSelect(), nullptr);
  EXPECT_EQ(Coluna(wAju.DaoSelect(), "BDCODAJU"), (std::vector<int>{1, 3}));
  EXPECT_FALSE(wAju.LoadAllListaObjectos());
  wAju.SetPanelMultSelect();
  EXPECT_EQ(wPanel.Caption(), "Códigos ajuste selecionados");
  wAju.LimpaListaObjetos();
  EXPECT_EQ(wAju.DaoSelect()->RecordCount(), 0);
  EXPECT_TRUE(wAju.LoadAllListaObjectos());

  // The multi-selection listing on the DRCST action-plan screen: the codes of state 24 only;
  // the saved selections are opened for every kind.
  teste::TfrCadPlanoAcoesDRCST wTela(nullptr);
  auto* wDRCST = new TEdit_Codigo_Search_YK(&wTela);
  wDRCST->SetTipoCodigoYK(tcTabCodAjuste);
  std::string wCaption;
  wDRCST->SetConsultaDAO(wCaption);
  EXPECT_EQ(wCaption, "Seleção de código de ajuste");
  ASSERT_NE(wDRCST->ConsultaDAO(), nullptr);
  EXPECT_EQ(Coluna(wDRCST->ConsultaDAO(), "Código"), (std::vector<int>{1, 4}));
  ASSERT_NE(wDRCST->DaoSelecoesSalvas(), nullptr);
  EXPECT_TRUE(wDRCST->DaoSelecoesSalvas()->IsEmpty());

  // The ICMS adjustment listing and the development listing without a company list nothing.
  c.ExecSQL("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) values (1, 24, 'SC000001', 'Um')");
  TEdit_Codigo_Search_YK wAjuICMS(nullptr);
  wAjuICMS.SetTipoCodigoYK(tcTabAjusteICMS);
  wAjuICMS.SetConsultaDAO(wCaption);
  EXPECT_EQ(wCaption, "Seleção de código de ajuste de ICMS");
  EXPECT_TRUE(wAjuICMS.ConsultaDAO()->IsEmpty());
  // With the company in the master edit: the codes of the company's state.
  c.ExecSQL("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) values (2, 26, 'SP000001', 'Dois')");
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (30, 'Loja SC', 24)");
  TEdit_Codigo_Search_YK wEmpresaAju(nullptr);
  wEmpresaAju.SetText("30");
  wAjuICMS.SetEditMaster(&wEmpresaAju);
  wAjuICMS.SetConsultaDAO(wCaption);
  EXPECT_EQ(Coluna(wAjuICMS.ConsultaDAO(), "Código"), (std::vector<int>{1}));
  TEdit_Codigo_Search_YK wImob(nullptr);
  wImob.SetTipoCodigoYK(tcEmpImobiliarios);
  wImob.SetConsultaDAO(wCaption);
  EXPECT_EQ(wCaption, "Seleção de empreendimentos");
  EXPECT_TRUE(wImob.ConsultaDAO()->IsEmpty());

  // The search list on the CAT-SP action-plan screen offers its two codes only.
  teste::TfrCadPlanoAcoesCATSP wCATSP(nullptr);
  auto* wCat = new TEdit_Codigo_Search_YK(&wCATSP);
  wCat->SetTipoCodigoYK(tcTabCodAjuste);
  wCat->CreateSearchComponent();
  ASSERT_NE(wCat->SearchComponent(), nullptr);
  EXPECT_EQ(Coluna(wCat->SearchComponent()->Pesquisa(""), "BDCODAJU"), (std::vector<int>{2, 3}));
  // Typed text reaches the list's statement only quoted.
  EXPECT_TRUE(wCat->SearchComponent()->Pesquisa("x' or 1=1 --")->IsEmpty());
}

TEST(EditCodigoSearchYKLista, ConsultaSoletradaDasNotasEPlanos1250) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  auto* wEnt = TLancamentoEntradaMGR::CreateMgr(&wDono, true);
  wEnt->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
  const struct {
    int Emp, Chave;
    const char* Doc;
  } wNotas[] = {{1, 123, "9"}, {1, 7, "123"}, {1, 8, "55"}, {2, 123, "123"}};
  for (const auto& n : wNotas) {
    wEnt->Append();
    wEnt->SetCODEMP(n.Emp);
    wEnt->SetCHAVE(n.Chave);
    wEnt->FN("BDNUMDOCINI").SetAsString(n.Doc);
    wEnt->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
    wEnt->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    wEnt->Post();
  }
  auto* wSai = TLancamentoSaidaMGR::CreateMgr(&wDono, true);
  wSai->CommandText("select * from OKA_EMP_TMOVSAI where 1 = 0");
  wSai->Append();
  wSai->SetCODEMP(1);
  wSai->SetCHAVE(40);
  wSai->FN("BDNUMDOCINI").SetAsString("120");
  wSai->FN("BDNUMDOCFIM").SetAsString("123");
  wSai->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
  wSai->Post();

  TEdit_Codigo_Search_YK wEmpresa(nullptr);
  wEmpresa.SetText("1");
  TEdit_Codigo_Search_YK wEntrada(nullptr);
  wEntrada.SetEditMaster(&wEmpresa);
  wEntrada.SetTipoCodigoYK(tcMovimentoEntrada);
  wEntrada.CreateSearchComponent();
  TSearchComponent* l = wEntrada.SearchComponent();
  ASSERT_NE(l, nullptr);
  // The last character typed is dropped: "12a" + one more leaves "12a", a letter: no rows.
  EXPECT_TRUE(l->Pesquisa("12ax")->IsEmpty());
  const std::vector<int> wEntradas = Coluna(l->Pesquisa("123x"), "BDCHAVE");
  EXPECT_EQ(std::set<int>(wEntradas.begin(), wEntradas.end()), (std::set<int>{7, 123}));

  TEdit_Codigo_Search_YK wSaida(nullptr);
  wSaida.SetEditMaster(&wEmpresa);
  wSaida.SetTipoCodigoYK(tcMovimentoSaida);
  wSaida.CreateSearchComponent();
  EXPECT_EQ(Coluna(wSaida.SearchComponent()->Pesquisa("1234"), "BDCHAVE"), (std::vector<int>{40}));

  // GARE-SP: one character leaves nothing, an empty statement; otherwise the company's incoming
  // entries of the tax's period around the date whose key or number begins with the text, which
  // reaches the statement only quoted.
  TEdit_Codigo_Search_YK wGare(nullptr);
  TEdit wEmpresaGare(nullptr);
  TEdit_Codigo_Search_KVT wImposto(nullptr);
  TEdit_Date_Padrao_KVT wData(nullptr);
  wEmpresaGare.SetText("1");
  wImposto.SetText("1");
  wData.SetText("20/03/2024");
  wGare.AddMasterControl(&wEmpresaGare);
  wGare.AddMasterControl(&wImposto);
  wGare.AddMasterControl(&wData);
  wGare.SetTipoCodigoYK(tcChaveGareSP);
  EXPECT_EQ(wGare.GetConsultaSoletradaGareSP("5", ""), "");
  wGare.CreateSearchComponent();
  ASSERT_NE(wGare.SearchComponent(), nullptr);
  const std::vector<int> wGareRows = Coluna(wGare.SearchComponent()->Pesquisa("12x"), "BDCHAVE");
  EXPECT_EQ(std::set<int>(wGareRows.begin(), wGareRows.end()), (std::set<int>{7, 123}));
  EXPECT_TRUE(wGare.SearchComponent()->Pesquisa("1' or '1'='1x")->IsEmpty());
  wData.SetText("20/04/2024");
  EXPECT_TRUE(wGare.SearchComponent()->Pesquisa("12x")->IsEmpty());

  // 1250 plans: without a master edit the plans of states 19 and 23 only.
  c.ExecSQL("insert into OKA_BASE_TPLACONF1250 (BDCODPLANCONF1200, BDDESCRICAO, BDTIPOEMP, BDCODUF) values (1, 'PR', 1, 19)");
  c.ExecSQL("insert into OKA_BASE_TPLACONF1250 (BDCODPLANCONF1200, BDDESCRICAO, BDTIPOEMP, BDCODUF) values (2, 'SC', 1, 24)");
  c.ExecSQL("insert into OKA_BASE_TPLACONF1250 (BDCODPLANCONF1200, BDDESCRICAO, BDTIPOEMP, BDCODUF) values (3, 'RS', 1, 23)");
  TEdit_Codigo_Search_YK wPlano(nullptr);
  wPlano.SetTipoCodigoYK(tcPlanoConf1250);
  wPlano.CreateSearchComponent();
  EXPECT_EQ(Coluna(wPlano.SearchComponent()->Pesquisa(""), "BDCODPLANCONF1200"), (std::vector<int>{1, 3}));
  // Legal bases of the GIA occurrences: those of the kind chosen in the lookup combo.
  c.ExecSQL("insert into OKA_BASE_TBASELEGAL_GIA (BDCODBASELEGAL, BDCODTIPOOCOGIA, BDDESCRICAO) values (1, 1, 'Art. 1')");
  c.ExecSQL("insert into OKA_BASE_TBASELEGAL_GIA (BDCODBASELEGAL, BDCODTIPOOCOGIA, BDDESCRICAO) values (2, 3, 'Art. 2')");
  TComboBox_Loockup_Padrao_KVT wTipoOco(nullptr);
  wTipoOco.AddItemChave("Débito", Variant(1));
  wTipoOco.AddItemChave("Crédito", Variant(3));
  wTipoOco.SetKeyValue(Variant(3));
  TEdit_Codigo_Search_YK wBaseGIA(nullptr);
  wBaseGIA.AddMasterControl(&wTipoOco);
  wBaseGIA.SetTipoCodigoYK(tcCodBaseLegalGIA);
  wBaseGIA.CreateSearchComponent();
  EXPECT_EQ(Coluna(wBaseGIA.SearchComponent()->Pesquisa(""), "BDCODBASELEGAL"), (std::vector<int>{2}));

  TEdit_Codigo_Search_YK wUF(nullptr);
  wUF.SetTipoCodigoYK(tcUF1250);
  wUF.CreateSearchComponent();
  EXPECT_EQ(Coluna(wUF.SearchComponent()->Pesquisa(""), "BDCODUF"), (std::vector<int>{19, 23}));
}

TEST(EditCodigoSearchYKLista, RateioListaCreditoPrimeiroEmNaturezaDeEntrada) {
  auto wTitulos = [](const char* prNatureza) {
    TEdit_Codigo_Search_YK wEdit(nullptr);
    TComboBox wCondicao(nullptr);
    TEdit wNatureza(nullptr);
    wNatureza.SetText(prNatureza);
    wEdit.AddMasterControl(&wCondicao);
    wEdit.AddMasterControl(&wNatureza);
    wEdit.SetTipoCodigoYK(tcRateioVistaDebito);
    wEdit.CreateSearchComponent();
    std::vector<std::string> w;
    for (const auto& f : wEdit.SearchComponent()->Fields()) w.push_back(f.Title);
    return w;
  };
  EXPECT_EQ(wTitulos("2.102")[1], "Crédito da conta");
  EXPECT_EQ(wTitulos("2.102")[4], "Débito da conta");
  EXPECT_EQ(wTitulos("5.102")[1], "Débito da conta");
  EXPECT_EQ(wTitulos("")[1], "Débito da conta");
}

// A nature edit of the apportionment tests: reads the nature typed from the natures registry.
class TNaturezaRateio_Teste : public TMaskEdit_Search_YK {
  KVT_CLASS(TNaturezaRateio_Teste, TMaskEdit_Search_YK)

public:
  using TMaskEdit_Search_YK::TMaskEdit_Search_YK;
  void Search() override {
    auto* w = TSQLMGR::CreateMgr(nullptr);
    TTextoSQL s("select * from OKA_BASE_TNATOP where BDCODNAT = ");
    s << StrToIntDef(Trim(GetTextSemMask()), 0);
    w->CommandText(s.Texto());
    SetDAOFactory(w);
  }
};

TEST(EditCodigoSearchYKLista, RateioRestritoAsContasDaNaturezaEDosSeusNiveis) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1102000, '1.102')");
  struct Conf {
    int Chave;
    const char* Classificacao;
    const char* Debito;
  } wConfs[] = {{1, "03.001.000000002.000000001.000000005.A00000111", "10"},
                {2, "03.001.000000002.A00000111", "11"},
                {3, "03.001.000000002.000000001.000000009.A00000111", "12"},
                {4, "03.001.000000002.000000001.A00000111", "null"},
                {5, "03.001.000000002.000000001.A00000111", "13"}};
  for (const Conf& f : wConfs)
    c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCLASSIFICACAO) values (" +
              std::to_string(f.Chave) + ", 1, 'NATVLAN(1102000)', " + f.Debito + ", '" + f.Classificacao + "')");
  // The accounting product's reader: the item of the cash-sale form and the nature's segment under it.
  TCONF_CONTAS_ONLINEMGR::FItemDoFormulario = [](const std::string& f) { return f == "NATVLAN" ? 111 : 0; };
  TCONF_CONTAS_ONLINEMGR::FClassificacaoNatureza = [](int i, const std::string& n) {
    return i == 111 && n == "1.102" ? std::string("000000005.A00000111") : std::string();
  };
  TEdit_Codigo_Search_YK wPlano(nullptr);
  wPlano.SetCodigoPlanoOnline(1);
  TComboBox wCondicao(nullptr);
  for (const char* t : {"À vista", "A prazo", "Outras"}) wCondicao.Items()->Add(t);
  wCondicao.SetItemIndex(0);
  TNaturezaRateio_Teste wNatureza(nullptr);
  wNatureza.SetText("1102000");
  TEdit_Codigo_Search_YK wEdit(nullptr);
  wEdit.SetEditMaster(&wPlano);
  wEdit.AddMasterControl(&wCondicao);
  wEdit.AddMasterControl(&wNatureza);
  wEdit.SetTipoCodigoYK(tcRateioVistaDebito);
  wEdit.CreateSearchComponent();
  const std::vector<int> wLinhas = Coluna(wEdit.SearchComponent()->Pesquisa(""), "bdchave");
  EXPECT_EQ(std::set<int>(wLinhas.begin(), wLinhas.end()), (std::set<int>{1, 2, 5}));
  // A nature without a segment under the item: no restriction (every configuration of the plan).
  TCONF_CONTAS_ONLINEMGR::FClassificacaoNatureza = nullptr;
  EXPECT_EQ(wEdit.SearchComponent()->Pesquisa("")->RecordCount(), 5);
  TCONF_CONTAS_ONLINEMGR::FItemDoFormulario = nullptr;
  ASSERT_NE(wEdit.CONF_CONTAS_ONLINEMGR(), nullptr);
  EXPECT_EQ(wEdit.CONF_CONTAS_ONLINEMGR()->GetCodPlanoOnline(), 1);
}

TEST(EditCodigoSearchYKLista, RateioDemaisDocumentosPelosControlesDaTela) {
  struct Caso {
    const char* Indicador;
    int Condicao;
    int Item;
    const char* Classificacao;
    const char* Classificacao2;
  };
  const Caso wCasos[] = {
      {"2", 1, 198, "03.001.000000003.T00000002.T00000002", "03.001.000000001.000000004.000000002.T00000001"},
      {"3", 2, 204, "03.001.000000003.T00000003.T00000002", "03.001.000000001.000000004.000000002.T00000001"},
      {"2", 0, 192, "03.001.000000003.T00000001.T00000002", "03.001.000000001.000000004.000000002.T00000001"},
      {"1", 1, 195, "03.001.000000003.T00000002.T00000001", "03.001.000000001.000000004.000000001.T00000001"},
      {"0", 2, 201, "03.001.000000003.T00000003.T00000001", "03.001.000000001.000000004.000000001.T00000001"},
      {"1", -1, 189, "03.001.000000003.T00000001.T00000001", "03.001.000000001.000000004.000000001.T00000001"},
  };
  TComponent wTela(nullptr);
  auto* wCondicao = new TComboBox(&wTela);
  wCondicao->SetName("cbCONDPGTO");
  for (const char* t : {"À vista", "A prazo", "Outras"}) wCondicao->Items()->Add(t);
  auto* wIndicador = new TEdit(&wTela);
  wIndicador->SetName("edIND_OPER");
  auto* wTipoDoc = new TEdit(&wTela);
  wTipoDoc->SetName("edCODTIPODOC");
  wTipoDoc->SetText("7");
  auto* wFrame = new teste::TfrMultiplosLancamentosRateioDemaisDoc(&wTela);
  auto* wEdit = new TEdit_Codigo_Search_YK(wFrame);
  wEdit->SetTipoCodigoYK(tcRateioContasDemDoc);
  for (const Caso& c : wCasos) {
    wIndicador->SetText(c.Indicador);
    wCondicao->SetItemIndex(c.Condicao);
    TEdit_Codigo_Search_YK::TParametrosRateioDemaisDoc p;
    ASSERT_TRUE(wEdit->ParametrosRateioDemaisDoc(p));
    EXPECT_EQ(p.Item, c.Item);
    EXPECT_EQ(p.Classificacao, c.Classificacao);
    EXPECT_EQ(p.Classificacao2, c.Classificacao2);
    EXPECT_EQ(p.TipoDocumento, 7);
  }
  // The frame lists the hidden on-line item after the credit account.
  wEdit->CreateSearchComponent();
  ASSERT_NE(wEdit->SearchComponent(), nullptr);
  EXPECT_EQ(wEdit->SearchComponent()->Fields()[2].FieldName, "sl.BDCODITEMONLINE");
  EXPECT_TRUE(wEdit->SearchComponent()->Fields()[2].Invisible);
  EXPECT_TRUE(wEdit->SearchComponent()->WhereEmp.empty());
  // A text that is not a number, or a missing control: nothing to list.
  wIndicador->SetText("2a");
  TEdit_Codigo_Search_YK::TParametrosRateioDemaisDoc p;
  EXPECT_FALSE(wEdit->ParametrosRateioDemaisDoc(p));
  wEdit->CreateSearchComponenteAposCreateComponente();
  EXPECT_EQ(wEdit->SearchComponent()->WhereEmp, "1 = 0");
  wIndicador->SetText("2");
  delete wTipoDoc;
  EXPECT_FALSE(wEdit->ParametrosRateioDemaisDoc(p));
}

// The common path of the search.
TEST(EditCodigoSearchYKPesquisa, CaminhoComum) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TGRAFICA (BDCODGRA, BDNOMEGRA) values (4, 'Gráfica Central')");
  c.ExecSQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) values (1, null, 'Comum')");
  c.ExecSQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) values (2, 5, 'Da empresa 5')");
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  std::vector<std::string> wEventos;

  TForm wForm(nullptr);
  wForm.Show();
  auto* wEdit = new TEdit_Codigo_Search_YK(&wForm);
  wEdit->SetParent(&wForm);
  auto* wOutro = new TEdit(&wForm);
  wOutro->SetParent(&wForm);
  TPanel wPanel(nullptr);
  wEdit->SetPanel(&wPanel);
  wEdit->SetTipoCodigoYK(tcGrafica);
  wEdit->SetOnBeforeSearch([&](TComponent*, bool&) { wEventos.push_back("antes"); });
  wEdit->SetOnAfterSearch([&](TComponent*, bool& i) { wEventos.push_back(i ? "depois inconsistente" : "depois"); });

  // Multi-selecting and empty: the caption of all codes, no event; a code replaces it.
  wEdit->SetAceitaMultiSelecao(true);
  wEdit->Search();
  EXPECT_EQ(wPanel.Caption(), "Todas gráficas");
  EXPECT_TRUE(wEventos.empty());
  wEdit->SetText("4");
  wEdit->Search();
  EXPECT_EQ(wPanel.Caption(), "Gráfica Central");
  EXPECT_EQ(wEventos, (std::vector<std::string>{"antes", "depois"}));
  wEdit->SetAceitaMultiSelecao(false);

  // 0 or blanks: nothing looked up, no event.
  wEventos.clear();
  for (const char* t : {"0", "   "}) {
    wEdit->SetText(t);
    wEdit->Search();
  }
  EXPECT_TRUE(wEventos.empty());
  // Except the Simples Nacional tax of a base, which goes on with an empty value.
  TEdit_Codigo_Search_YK wImpostoSN(nullptr);
  wImpostoSN.SetTipoCodigoYK(tcCadImpostoBaseSN);
  wImpostoSN.SetAceitaNaoCadastrado(true);  // tax 0 of no base: not reported here
  int wEventosSN = 0;
  wImpostoSN.SetOnBeforeSearch([&](TComponent*, bool&) { ++wEventosSN; });
  wImpostoSN.SetOnAfterSearch([&](TComponent*, bool&) { ++wEventosSN; });
  wImpostoSN.Search();
  EXPECT_EQ(wEventosSN, 2);

  // Left with Shift+Tab after typing: no lookup, panel kept, no event; the query-object path looks up.
  wEdit->SetText("4");
  wEdit->Search();
  wEventos.clear();
  wEdit->SetFocus();
  wEdit->SetText("9");
  uint16_t wTab = VK_TAB;
  wEdit->DoKeyDown(wTab, TShiftState{ssShift});
  wOutro->SetFocus();
  EXPECT_EQ(wPanel.Caption(), "Gráfica Central");
  EXPECT_TRUE(wEventos.empty());
  EXPECT_FALSE(wEdit->GetInconsistente());
  TDAOFactory* wDao = wEdit->GetDaoFactory();
  ASSERT_NE(wDao, nullptr);
  EXPECT_TRUE(wDao->IsEmpty());
  EXPECT_EQ(wPanel.Caption(), "");
  EXPECT_TRUE(wEdit->GetInconsistente());
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Gráfica não cadastrada! F4 para cadastrar.");
  EXPECT_EQ(wEventos, (std::vector<std::string>{"antes", "depois inconsistente"}));
  // The same query object again: reused.
  wEdit->SetText("4");
  wEdit->Search();
  EXPECT_EQ(wEdit->GetDaoFactory(), wDao);

  // Not registered, accepted: empty panel, no message, both events.
  wEventos.clear();
  wEdit->SetAceitaNaoCadastrado(true);
  wEdit->SetText("77");
  wEdit->Search();
  EXPECT_EQ(wPanel.Caption(), "");
  EXPECT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wEventos, (std::vector<std::string>{"antes", "depois"}));

  // Typed text reaches SQL only as a number: "1 or 1=1" finds nothing.
  wEdit->SetAceitaNaoCadastrado(false);
  wEdit->SetText("1 or 1=1");
  wEdit->Search();
  EXPECT_TRUE(wEdit->GetDaoFactory()->IsEmpty());
  EXPECT_TRUE(wEdit->GetInconsistente());

  // Observations of the master company or common ones; the query object is reused.
  TEdit_Codigo_Search_YK wEmpresa(nullptr), wObs(nullptr);
  wEmpresa.SetText("6");
  wObs.SetEditMaster(&wEmpresa);
  wObs.SetPanel(&wPanel);
  wObs.SetTipoCodigoYK(tcObservacao);
  wObs.SetText("1");
  wObs.Search();
  EXPECT_EQ(wPanel.Caption(), "Comum");
  TDAOFactory* wPrimeiro = wObs.GetDaoFactory();
  wObs.SetText("2");
  wObs.Search();
  EXPECT_TRUE(wObs.GetInconsistente());
  EXPECT_EQ(wObs.GetDaoFactory(), wPrimeiro);
  wEmpresa.SetText("5");
  wObs.SetText("");
  wObs.SetText("2");
  wObs.Search();
  EXPECT_EQ(wPanel.Caption(), "Da empresa 5");
  EXPECT_FALSE(wObs.GetInconsistente());

  // A database error leaves the search before OnAfterSearch.
  TPesquisaCodigoYK wErrada;
  wErrada.Objeto = opS;
  wErrada.Tabela = "TABELA_QUE_NAO_EXISTE";
  wErrada.CampoChave = "BDCODIGO";
  const TPesquisaCodigoYK* wAnterior = TEdit_Codigo_Search_YK::PesquisaDoTipo(tcTipoSitEspDIPJ);
  ASSERT_EQ(wAnterior, nullptr);
  TEdit_Codigo_Search_YK::RegistraPesquisa(tcTipoSitEspDIPJ, wErrada);
  TEdit_Codigo_Search_YK wErro(nullptr);
  wErro.SetTipoCodigoYK(tcTipoSitEspDIPJ);
  wEventos.clear();
  wErro.SetOnBeforeSearch([&](TComponent*, bool&) { wEventos.push_back("antes"); });
  wErro.SetOnAfterSearch([&](TComponent*, bool&) { wEventos.push_back("depois"); });
  wErro.SetText("3");
  EXPECT_ANY_THROW(wErro.Search());
  EXPECT_EQ(wEventos, (std::vector<std::string>{"antes"}));
  TEdit_Codigo_Search_YK::RemovePesquisa(tcTipoSitEspDIPJ);

  // A kind that makes a new object on each search keeps them all, owned by the edit.
  TPesquisaCodigoYK wNova;
  wNova.Objeto = opQ;
  wNova.Tabela = "TUF";
  wNova.CampoChave = "BDCODUF";
  wNova.CampoDescricao = "BDSIGLAUF";
  wNova.NovoObjetoPorPesquisa = true;
  TEdit_Codigo_Search_YK::RegistraPesquisa(tcTipoSitEspDIPJ, wNova);
  TEdit_Codigo_Search_YK wQuatro(nullptr);
  wQuatro.SetTipoCodigoYK(tcTipoSitEspDIPJ);
  std::vector<TDAOFactory*> wObjetos;
  for (const char* t : {"24", "26", "19", "23"}) {
    wQuatro.SetText(t);
    wQuatro.Search();
    wObjetos.push_back(wQuatro.GetDaoFactory());
  }
  EXPECT_EQ(std::set<TDAOFactory*>(wObjetos.begin(), wObjetos.end()).size(), 4u);
  for (auto* o : wObjetos) EXPECT_EQ(o->Owner(), &wQuatro);
  TEdit_Codigo_Search_YK::RemovePesquisa(tcTipoSitEspDIPJ);
}

}  // namespace uEdit_Codigo_Search_YKBuscaTest
}  // namespace escrita
