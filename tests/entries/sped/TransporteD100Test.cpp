// D100 complement of transport entries: the record, the screen binding, the row checks of an
// import with the CT-e city options, the outgoing session's notices, the children of the outgoing
// manager and the move of staged rows at the exits commit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD110SAI.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace transported100_test {

// Reduces the list to its messages in their order, so one comparison covers texts, count and
// sequence.
std::vector<std::string> MensagensD100(const TInconsistencias_KVT& prLista) {
  std::vector<std::string> w;
  for (const auto& i : prLista.Itens()) w.push_back(i.FMensagem);
  return w;
}

// Two option plans are stored before each test, and Plano turns one of them into the manager that
// the D100 managers consult for the city checks. The incoming manager checks its rows one by one,
// while the outgoing one works on the staged rows and notices of a whole session. The tests read
// results back with SQL where the stored value matters, through Inteiro for numbers and ValorSQL
// for nulls and texts.
class TransporteD100 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    // Plan 1 reports CT-e without cities of both directions; plan 2 of neither.
    Exec("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDCTESEMCIDENT, BDCTESEMCIDSAI) "
         "VALUES (1, 'TRUE', 'TRUE')");
    Exec("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDCTESEMCIDENT, BDCTESEMCIDSAI) "
         "VALUES (2, 'FALSE', 'FALSE')");
  }
  // Deletes the managers and controls still owned by FDono while the database object is alive.
  void TearDown() override { FDono.reset(); }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int Inteiro(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }
  // Creates a new manager on each call, owned by FDono, and loads the options of the given plan
  // into it.
  TOKA_BASE_TACOESINCONSMGR* Plano(int prPlano) {
    auto* w = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
    w->SetDAOAcoesInconsistenciaExistentes(prPlano);
    return w;
  }
};

TEST_F(TransporteD100, RecordKeepsEmptyVariantsEmptyAndAnyCteType) {
  auto* m = TOKA_EMP_TD100ENTMGR::CreateMgr(FDono.get(), true);
  m->Append();
  m->SetCODEMP(1);
  m->SetCHAVE(5);
  m->SetINDFRETE(Variant(2));
  // The second call must clear the 2 set just before: an empty variant is stored as null, not
  // ignored and not turned into 0.
  m->SetINDFRETE(Variant());
  m->SetCIDORIGEM(Variant());
  m->SetCODNATRec(Variant(7));
  // The type is stored as given, with no range check at this level.
  m->SetTIPOCTE(6);
  m->SetVL_PIS(1.65);
  m->Post();
  EXPECT_TRUE(m->GetINDFRETE().IsNull());
  EXPECT_TRUE(m->GetCIDORIGEM().IsNull());
  // Read from the table as well, because the field in memory alone would not prove what Post
  // wrote.
  EXPECT_TRUE(FBanco.Conexao().ValorSQL("select BDINDFRETE from OKA_EMP_TD100ENT where BDCHAVE = 5").IsNull());
  EXPECT_EQ(Inteiro("select BDCODNATREC from OKA_EMP_TD100ENT where BDCHAVE = 5"), 7);
  EXPECT_EQ(Inteiro("select BDTIPOCTE from OKA_EMP_TD100ENT where BDCHAVE = 5"), 6);
  EXPECT_DOUBLE_EQ(m->GetVL_PIS(), 1.65);
}

// One manager goes through insert, save, load and a second save. The freight combo is moved before
// each later load, so the expected position can only come from the stored row and its state.
TEST_F(TransporteD100, ScreenLoadsFreightIndicatorByStateAndSavesTheAccountPair) {
  auto* m = TOKA_EMP_TD100SAIMGR::CreateMgr(FDono.get(), true);
  // These controls live on the stack although FDono owns them. They leave scope before TearDown
  // deletes the owner, an order that must be kept because an owner deletes the components it still
  // holds.
  TComboBox_Loockup_Padrao_KVT wFrete(FDono.get());
  for (const char* t : {"0 - Emitente", "1 - Destinatário", "2 - Terceiros", "9 - Sem frete"})
    wFrete.Items()->Add(t);
  TEdit_Codigo_Search_KVT wPlano(FDono.get()), wConta(FDono.get()), wOrigem(FDono.get()), wDestino(FDono.get()),
      wInfCom(FDono.get()), wCstPis(FDono.get());
  wPlano.SetCodigoPlanoContas(3);
  wConta.AddMasterControl(&wPlano);
  TEdit_Numerico_Padrao_KVT wAliqPis(FDono.get());
  // Four decimals for the rate. The check further down scales by 10000, so 1.65 is expected as
  // 16500.
  wAliqPis.SetDecimais(4);
  TEdit wEmpresa(FDono.get()), wChave(FDono.get());
  m->setEditCODEMP(&wEmpresa);
  m->setEditCHAVE(&wChave);
  m->SetINDFRETE_MGR(&wFrete);
  m->SetCODCTA_MGR(&wConta);
  m->SetCIDORIGEM_MGR(&wOrigem);
  m->SetCIDDEST_MGR(&wDestino);
  m->SetORDEMINFCOM_MGR(&wInfCom);
  m->SetCODCSTPIS_MGR(&wCstPis);
  m->SetALIQ_PIS_MGR(&wAliqPis);

  // A row being inserted without an indicator shows item 1.
  m->Append();
  m->CarregarDados();
  EXPECT_EQ(wFrete.ItemIndex(), 1);

  // Saving: account 0 makes both account columns null; empty code edits write null.
  wEmpresa.SetText("1");
  // An empty key edit is saved as key 0, which is why the queries below look for BDCHAVE = 0.
  wChave.SetText("");
  wConta.SetText("0");
  wOrigem.SetText("");
  wDestino.SetText("4205407");
  // No item chosen is saved as null, so the later load meets a stored row without an indicator.
  wFrete.SetItemIndex(-1);
  wAliqPis.SetVale(Currency(1.65));
  m->SetDados();
  m->Post();
  const std::string wOnde = " from OKA_EMP_TD100SAI where BDCODEMP = 1 and BDCHAVE = 0";
  EXPECT_TRUE(FBanco.Conexao().ValorSQL("select BDCODTPLA" + wOnde).IsNull());
  EXPECT_TRUE(FBanco.Conexao().ValorSQL("select BDCODPLAPADRAO" + wOnde).IsNull());
  EXPECT_TRUE(FBanco.Conexao().ValorSQL("select BDCIDORIGEM" + wOnde).IsNull());
  EXPECT_TRUE(FBanco.Conexao().ValorSQL("select BDINDFRETE" + wOnde).IsNull());
  EXPECT_TRUE(FBanco.Conexao().ValorSQL("select BDORDEMINFCOM" + wOnde).IsNull());
  EXPECT_EQ(Inteiro("select BDCIDDEST" + wOnde), 4205407);
  EXPECT_EQ(Inteiro("select cast(BDALIQ_PIS * 10000 as integer)" + wOnde), 16500);

  // A stored row without an indicator shows item 0; an account other than 0 takes the plan of
  // the account edit's plan edit.
  wFrete.SetItemIndex(3);
  m->CarregarDados();
  EXPECT_EQ(wFrete.ItemIndex(), 0);
  EXPECT_EQ(wAliqPis.GetValorCurr(), Currency(1.65));
  EXPECT_EQ(wOrigem.Text(), "");
  EXPECT_EQ(wDestino.Text(), "4205407");
  wConta.SetText("1234");
  // Position 2 is stored as 2. The combo is then set to 0 and the load has to bring it back to 2.
  wFrete.SetItemIndex(2);
  m->SetDados();
  m->Post();
  EXPECT_EQ(Inteiro("select BDCODPLAPADRAO" + wOnde), 3);
  EXPECT_EQ(Inteiro("select BDCODTPLA" + wOnde), 1234);
  EXPECT_EQ(Inteiro("select BDINDFRETE" + wOnde), 2);
  wFrete.SetItemIndex(0);
  m->CarregarDados();
  EXPECT_EQ(wFrete.ItemIndex(), 2);
  EXPECT_EQ(wConta.Text(), "1234");
}

TEST_F(TransporteD100, RowChecksOfTheImportReview) {
  auto* m = TOKA_EMP_TD100ENTMGR::CreateMgr(FDono.get(), false, true);
  // Each entry is the key, a comma and the document number. The manager looks up the current row's
  // key to name the document in its message: key 7 gives 1500.
  m->GetDocumentoPadrao()->Add("7,1500");
  m->GetDocumentoPadrao()->Add("8,1600");
  auto* wLigado = Plano(1);
  auto* wDesligado = Plano(2);
  struct TCaso {
    const char* Nome;
    TACOESINCONSMGR* Plano;
    int Chave;
    Variant Origem, Destino, InfCom;
    std::vector<std::string> Esperado;
  };
  const std::string wSemCidade = " sem cidade origem ou destino informado nos dados D100";
  // The two checks are independent. The city notice needs a plan with the option on and an origin
  // or destination that is null, 0 or -1. The complementary information notice needs no plan and
  // appears for 0 but not for null. When both apply, the city notice comes first. A key outside
  // the list, such as 9, still gives the notice, with the number left blank.
  const std::vector<TCaso> wCasos = {
      {"origem 0 com a opção", wLigado, 7, Variant(0), Variant(10), Variant(), {"Documento 1500" + wSemCidade}},
      {"destino nulo com a opção", wLigado, 8, Variant(10), Variant(), Variant(), {"Documento 1600" + wSemCidade}},
      {"chave fora da lista", wLigado, 9, Variant(-1), Variant(10), Variant(), {"Documento " + wSemCidade}},
      {"opção desligada", wDesligado, 7, Variant(0), Variant(), Variant(), {}},
      {"sem opções", nullptr, 7, Variant(0), Variant(), Variant(), {}},
      {"cidades informadas", wLigado, 7, Variant(10), Variant(11), Variant(), {}},
      {"informação complementar 0", nullptr, 7, Variant(10), Variant(11), Variant(0),
       {"D100 de Entrada - Chave 7: Informação complementar não informada."}},
      {"as duas", wLigado, 8, Variant(), Variant(11), Variant(0),
       {"Documento 1600" + wSemCidade, "D100 de Entrada - Chave 8: Informação complementar não informada."}},
      {"informação complementar informada", nullptr, 7, Variant(10), Variant(11), Variant(3), {}},
  };
  int wEmpresa = 0;
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    m->SetDAOACOESINCONS(c.Plano);
    m->Append();
    // The keys 7 and 8 repeat between cases, so a new company number keeps each record unique. The
    // same number is then expected in the key list of the notice.
    m->SetCODEMP(++wEmpresa);
    m->SetCHAVE(c.Chave);
    m->SetCIDORIGEM(c.Origem);
    m->SetCIDDEST(c.Destino);
    m->SetORDEMINFCOM(c.InfCom);
    m->Post();
    TInconsistencias_KVT wLista(nullptr);
    // Checks the record just posted, which is still the current one. The list is new for each
    // case, so earlier notices do not mix in.
    m->GetInconsistenciaRegistroDAO(&wLista);
    EXPECT_EQ(MensagensD100(wLista), c.Esperado);
    for (const auto& i : wLista.Itens()) {
      // Both notices are warnings, not errors.
      EXPECT_EQ(i.FTipo, tiAtencao);
      EXPECT_EQ(i.FListaPK.Valor("BDCODEMP").AsInt64(), wEmpresa);
    }
  }
  // A list handed by the importer replaces the manager's own.
  auto* wOutra = new TStringList();
  wOutra->Add("7,77");
  m->SetDocumentoPadrao(wOutra);
  // The last case left a row with key 7 current, so the new list answers 77 where the old one gave
  // 1500.
  EXPECT_EQ(m->GetDocumento(), "77");
}

// The notices of a session are already in OKA_INCON_TMOVSAI when the manager runs. It removes
// those of its own session with type 20 and code 196, unless the plan asks for them, in which case
// it leaves them and supplies the SQL that lists them.
TEST_F(TransporteD100, OutgoingSessionDropsTheServersCityNoticesUnlessTheOptionAsksForThem) {
  Exec("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDMODELO, BDNUMDOCINI) "
       "VALUES (40, 1, 5, 57, 321)");
  // Restores the same four rows before each run. One matches session 40, type 20 and code 196, and
  // each of the others differs from it in a single column, so a delete that misses one condition
  // would leave fewer than 3.
  auto wNotifica = [&]() {
    Exec("DELETE FROM OKA_INCON_TMOVSAI");
    Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) "
         "VALUES (40, 1, 5, 20, 196)");
    // Another session, another type and another code stay.
    Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) "
         "VALUES (41, 1, 5, 20, 196)");
    Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) "
         "VALUES (40, 1, 5, 13, 196)");
    Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) "
         "VALUES (40, 1, 5, 20, 197)");
  };
  auto* m = TOKA_EMP_TD100SAIMGR::CreateMgr(FDono.get(), false, true, true);
  EXPECT_EQ(m->GetTableName(), "TMP_OKA_EMP_TD100SAI_TEMP");
  m->SetSessaoImp(40);

  // No plan at all and a plan with the option off must behave alike. The casts give the list one
  // common pointer type.
  for (TACOESINCONSMGR* wPlano : {static_cast<TACOESINCONSMGR*>(nullptr), static_cast<TACOESINCONSMGR*>(Plano(2))}) {
    wNotifica();
    m->SetDAOACOESINCONS(wPlano);
    TInconsistencias_KVT wLista(nullptr);
    m->GetInconsistenciaHugeFile(&wLista);
    EXPECT_EQ(wLista.Count(), 0);
    EXPECT_EQ(Inteiro("select count(*) from OKA_INCON_TMOVSAI"), 3);
    EXPECT_EQ(Inteiro("select count(*) from OKA_INCON_TMOVSAI where BDSESSAO = 40 and BDTIPOINCON = 20 and "
                      "BDCODINCONSISTENCIA = 196"),
              0);
    // With the notices removed there is nothing to list, and the empty text tells the caller so.
    EXPECT_EQ(m->GetSQLInconsistencias(), "");
  }

  // With the option the notices stay and are listed.
  wNotifica();
  // Plan 1 has the option on, so all four rows remain, those of the other session included.
  m->SetDAOACOESINCONS(Plano(1));
  TInconsistencias_KVT wLista(nullptr);
  m->GetInconsistenciaHugeFile(&wLista);
  EXPECT_EQ(Inteiro("select count(*) from OKA_INCON_TMOVSAI"), 4);
  const std::string wSQL = m->GetSQLInconsistencias();
  ASSERT_FALSE(wSQL.empty());
  // The SQL is used as a subquery, so it has to remain a complete select that can stand inside
  // parentheses.
  auto wLinhas = FBanco.Conexao().ConsultaSQL("select BDDESCRICAO, BDNUMDOCINI, PREFMOV from (" + wSQL +
                                              ") order by BDDESCRICAO");
  // The code without a text in TINCONSISTENCIAS is not listed.
  ASSERT_EQ(wLinhas.size(), 1u);
  EXPECT_EQ(wLinhas[0][0].AsString(), "D100 de Saída - Chave 5: CT-e sem cidade de origem ou destino informada.");
  // The document number comes from the staged exit with the same session, company and key, not
  // from the notice itself.
  EXPECT_EQ(wLinhas[0][1].AsInt64(), 321);
  EXPECT_EQ(wLinhas[0][2].AsString(), "SAI");
}

// A trigger makes the database refuse the delete. The failure must not escape as an exception: it
// becomes one error in the list, with a fixed opening followed by the database's own text, and the
// notice stays in the table.
TEST_F(TransporteD100, AFailedRemovalOfTheCityNoticesIsReported) {
  Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) "
       "VALUES (40, 1, 5, 20, 196)");
  Exec("create exception E_TESTE_D100 'aviso protegido'");
  Exec("create trigger T_TESTE_D100 for OKA_INCON_TMOVSAI before delete as begin "
       "if (old.BDCODINCONSISTENCIA = 196) then exception E_TESTE_D100; end");
  auto* m = TOKA_EMP_TD100SAIMGR::CreateMgr(FDono.get(), false, true, true);
  // No plan is set, which is the state in which the manager tries the removal.
  m->SetSessaoImp(40);
  TInconsistencias_KVT wLista(nullptr);
  m->GetInconsistenciaHugeFile(&wLista);
  ASSERT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.Items(0).FTipo, tiErro);
  // A search from the end limited to position 0 can only match at the start, so this tests the
  // opening of the message.
  EXPECT_EQ(wLista.Items(0).FMensagem.rfind(
                "Não foi possível excluir os avisos de CT-e sem cidade de origem ou destino da importação: ", 0),
            0u);
  EXPECT_NE(wLista.Items(0).FMensagem.find("aviso protegido"), std::string::npos);
  EXPECT_EQ(Inteiro("select count(*) from OKA_INCON_TMOVSAI"), 1);
}

// Children exist when the first or the second flag is on. The second flag decides their posting,
// tpIntegracao even when the first is on too, while the first decides the data module. The third
// is passed on to the children. With all three off the getters return null.
TEST_F(TransporteD100, OutgoingManagerCreatesItsChildrenByMode) {
  struct TCaso {
    bool Cad, Integracao, Huge;
    bool Filhos;
    TTypePost PostD130, PostD110;
    const char* Modulo;
  };
  const TCaso wCasos[] = {
      {true, true, true, true, tpIntegracao, tpIntegracao, "dmYKEmpresaCadastro"},
      {true, true, false, true, tpIntegracao, tpIntegracao, "dmYKEmpresaCadastro"},
      {true, false, false, true, tpMemory, tpMemory, "dmYKEmpresaCadastro"},
      {false, true, true, true, tpIntegracao, tpIntegracao, "dmYKEmpresaConsulta"},
      {false, false, false, false, tpTable, tpTable, ""},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(std::to_string(c.Cad) + std::to_string(c.Integracao) + std::to_string(c.Huge));
    auto* m = TOKA_EMP_TD100SAIMGR::CreateMgr(FDono.get(), c.Cad, c.Integracao, c.Huge);
    EXPECT_EQ(m->GetFieldsContainerName(), "FCD100Sai");
    EXPECT_EQ(m->GetTipoAgregacaoTreeView(), 2);
    EXPECT_EQ(m->GetDataSetName(), "tbOKA_EMP_TD100SAI");
    // The description column belongs to the import's own structure and is absent when the
    // session's staging table is used.
    EXPECT_EQ(m->FindField("bdDESNatRec") != nullptr, c.Integracao && !c.Huge);
    auto* wD130 = m->GetDAOComplConhecRodCargas();
    auto* wD160 = m->GetDAOD160CargaTrans();
    auto* wD110 = m->GetDAOItensServicoTranporte();
    if (!c.Filhos) {
      EXPECT_EQ(wD130, nullptr);
      EXPECT_EQ(wD160, nullptr);
      EXPECT_EQ(wD110, nullptr);
      // Without children there is nothing further to check, and going on would use null pointers.
      continue;
    }
    ASSERT_TRUE(wD130 && wD160 && wD110);
    for (TDAOFactory* f : std::initializer_list<TDAOFactory*>{wD130, wD160, wD110}) {
      // The manager itself owns its children, not the component that owns the manager.
      EXPECT_EQ(f->Owner(), m);
      EXPECT_EQ(f->GetDataModuleName(), c.Modulo);
      EXPECT_EQ(f->GetHugeFileForTpIntegracao(), c.Huge);
    }
    EXPECT_EQ(wD130->GetTypePost(), c.PostD130);
    EXPECT_EQ(wD160->GetTypePost(), c.PostD130);
    EXPECT_EQ(wD110->GetTypePost(), c.PostD110);
  }
  // The children go with their manager.
  auto* m = TOKA_EMP_TD100SAIMGR::CreateMgr(FDono.get(), true);
  // Counted with the manager already created. Deleting it must lower the count by exactly one,
  // because its three children were never listed under FDono.
  const int wAntes = FDono->ComponentCount();
  delete m;
  EXPECT_EQ(FDono->ComponentCount(), wAntes - 1);

  auto* wEnt = TOKA_EMP_TD100ENTMGR::CreateMgr(FDono.get(), false, true);
  EXPECT_EQ(wEnt->GetTypePost(), tpIntegracao);
  EXPECT_EQ(wEnt->GetFieldsContainerName(), "FCD100Ent");
  EXPECT_NE(wEnt->FindField("bdCODEXPNATF"), nullptr);
  EXPECT_EQ(TOKA_EMP_TD100ENTMGR::CreateMgr(FDono.get(), true)->GetTypePost(), tpTable);
}

// The two screens are replaced by functions that append to one list, so its size counts the
// requests of both. The entry screen opens while the owning entry is being inserted, and the
// import grid opens once the import holds a row.
TEST_F(TransporteD100, ScreensOpenOnlyForAnEntryBeingEdited) {
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrDadosSpedD100", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_D100", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* wEntrada = TOKA_EMP_TD100ENTMGR::CreateMgr(FDono.get(), true);
  auto* m = TOKA_EMP_TD100ENTMGR::CreateMgr(FDono.get(), true);
  // The manager opens the screen by this name, so it has to equal the registered one.
  m->SetNomeFormDadosComp("TfrDadosSpedD100");
  m->SetDataEmissao("15/04/2024");
  m->Show(nullptr);  // no owning entry
  EXPECT_TRUE(wPedidos.empty());
  wEntrada->AddAggregateDAO(m);
  wEntrada->Append();
  m->Show(nullptr);
  ASSERT_EQ(wPedidos.size(), 1u);
  wEntrada->Cancel();
  m->Show(nullptr);  // the entry is browsing
  ASSERT_EQ(wPedidos.size(), 1u);
  // The request carries two objects in a fixed order: the manager, then a string list whose single
  // line is the issue date.
  ASSERT_EQ(wPedidos[0].FObjetos.size(), 2u);
  EXPECT_EQ(wPedidos[0].FObjetos[0].FComponente, m);
  auto* wData = dynamic_cast<TStringList*>(wPedidos[0].FObjetos[1].FObjeto);
  ASSERT_NE(wData, nullptr);
  ASSERT_EQ(wData->Count(), 1);
  EXPECT_EQ((*wData)[0], "15/04/2024");

  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wImp = TOKA_EMP_TD100ENTMGR::CreateMgr(FDono.get(), false, true);
  // With no row in the import the user gets a message and no screen is requested, so the count
  // stays at 1.
  wImp->ShowGridImportacao(nullptr, nullptr);
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_EQ(wPedidos.size(), 1u);
  wImp->Append();
  wImp->SetCODEMP(1);
  wImp->SetCHAVE(1);
  wImp->Post();
  wImp->ShowGridImportacao(nullptr, nullptr);
  ASSERT_EQ(wPedidos.size(), 2u);
  EXPECT_EQ(wPedidos[1].FNomeClasse, "TfrImportacaoGrid_D100");
  // Both functions refer to the local wPedidos and must be removed before it goes out of scope.
  TPackagesUtil::RegistraTela("TfrDadosSpedD100", nullptr);
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_D100", nullptr);
}

// Both managers receive the same consultation list before SetDaosExistentes, which fills their
// lookups from it.
TEST_F(TransporteD100, LookupsComeFromTheConsultationList) {
  TObjListaDAOConsulta wLista(FDono.get());
  auto* wEnt = TOKA_EMP_TD100ENTMGR::CreateMgr(FDono.get(), true);
  auto* wSai = TOKA_EMP_TD100SAIMGR::CreateMgr(FDono.get(), true);
  for (TDAOFactory* m : std::initializer_list<TDAOFactory*>{wEnt, wSai}) m->SetObjListaDaoConsulta(&wLista);
  wEnt->SetDaosExistentes();
  wSai->SetDaosExistentes();
  // Checked before the comparisons below, since two null pointers would also compare equal.
  ASSERT_NE(wEnt->GetDAOContasExistentes(), nullptr);
  ASSERT_NE(wEnt->GetDAOCSTPISExistentes(), nullptr);
  ASSERT_NE(wEnt->GetDAOCSTCOFExistentes(), nullptr);
  ASSERT_NE(wEnt->GetDAONatFreteExistentes(), nullptr);
  ASSERT_NE(wEnt->GetDAONatBCExistentes(), nullptr);
  ASSERT_NE(wSai->GetDAONatRecExistentes(), nullptr);
  // One manager per registry, shared by both.
  EXPECT_EQ(wEnt->GetDAOContasExistentes(), wSai->GetDAOContasExistentes());
  EXPECT_EQ(wEnt->GetDAOCSTPISExistentes(), wSai->GetDAOCSTPISExistentes());
  EXPECT_EQ(wEnt->GetDAONatFreteExistentes(), wSai->GetDAONatFreteExistentes());
}

TEST_F(TransporteD100, ExitsCommitMovesStagedRowsUnderTheFinalKey) {
  // Exit 5 has the final key 9. Exit 6 is marked inconsistent, and its D100 row must not reach the
  // final table.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (80, 1, 5, 9)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (80, 1, 6, 1)");
  // A row already stands under the final key with city 111. The commit has to replace it, leaving
  // one row with city 4205407 and no duplicate.
  Exec("insert into OKA_EMP_TD100SAI (BDCODEMP, BDCHAVE, BDCIDDEST) values (1, 9, 111)");
  for (int c : {5, 6})
    Exec("insert into TMP_OKA_EMP_TD100SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCIDDEST, BDCHAVECTE, BDVL_BC_PIS) "
         "values (80, 1, " + std::to_string(c) + ", 4205407, '42240100000000000000570010000001231000001230', 100.5)");
  Exec("execute procedure SP_COMMIT_IMP_SAIDA(80, 0, 0)");
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD100SAI"), 1);
  EXPECT_EQ(Inteiro("select BDCIDDEST from OKA_EMP_TD100SAI where BDCODEMP = 1 and BDCHAVE = 9"), 4205407);
  // The query needs no filter, as the count above has shown a single row. The 44 digits must
  // arrive unchanged as text.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCHAVECTE from OKA_EMP_TD100SAI").AsString(),
            "42240100000000000000570010000001231000001230");
  // The staging table is emptied for the whole session, including the row of exit 6 that was not
  // moved.
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TD100SAI_TEMP where BDSESSAO = 80"), 0);
}

}  // namespace transported100_test
