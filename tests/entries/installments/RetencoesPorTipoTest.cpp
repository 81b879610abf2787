// Withholding managers by entry kind: revenue codes and natures of income proposed from the company
// withholding parameters, INSS of outgoing entries and the income tax of service entries.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/installments/uRetencaoSaidaDBMGR.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace retencoes_por_tipo_test {

// Plays the part of a withholding screen: a set of edits that the tests bind to the managers of
// incoming, outgoing and service entries. CarregarDados brings the stored row and the company
// parameters into the edits, Calcular derives amounts from the accounting value, and SetDados
// followed by Post takes the edits back to the table. Whether the manager is editing its row
// decides if parameters are proposed, so the tests switch between Edit and Cancel around the
// loads. Parametros supplies the parameter row, and the screen's owner holds both edits and
// managers.
struct TTelaRetencao_RT {
  TComponent Dono{nullptr};
  TEdit *Empresa, *Emissao, *Valor, *PIS, *COFINS, *CSLL, *IR, *INSS, *ISS, *RecPIS, *RecCOFINS, *RecCSLL, *RecIR,
      *RecISS, *NatPIS, *NatCOFINS, *NatCSLL, *NatIRRF;
  // The edits are created through a list of member addresses. A new edit has to be added to this
  // list as well as to the declaration, or its pointer stays uninitialized. The issue date, March
  // 2024, lies after reference 202401 of the row that Parametros inserts.
  TTelaRetencao_RT() {
    for (TEdit** e : {&Empresa, &Emissao, &Valor, &PIS, &COFINS, &CSLL, &IR, &INSS, &ISS, &RecPIS, &RecCOFINS,
                      &RecCSLL, &RecIR, &RecISS, &NatPIS, &NatCOFINS, &NatCSLL, &NatIRRF})
      *e = new TEdit(&Dono);
    Empresa->SetText("1");
    Emissao->SetText("15/03/2024");
  }
  // A template, so one body serves the three manager classes. The managers are given the edits
  // themselves, which is why text that a test sets after this call still takes part in later loads
  // and saves.
  template <class T>
  void Liga(T* m) {
    m->SetCODEMPMGR(Empresa);
    m->SetEditDataEmissao(Emissao);
    m->SetVALORCONTABILMGR(Valor);
    m->SetVLRPISMGR(PIS);
    m->SetVLRCOFINSMGR(COFINS);
    m->SetVLRCSOCIALMGR(CSLL);
    m->SetVLRIRMGR(IR);
    m->SetINSSRETMGR(INSS);
    m->SetISSRETMGR(ISS);
    m->SetNatRendPIS_MGR(NatPIS);
    m->SetNatRendCofins_MGR(NatCOFINS);
    m->SetNatRendContSocial_MGR(NatCSLL);
    m->SetNatRendIRRFMGR(NatIRRF);
  }
  // Kept apart from Liga because not every test binds the revenue codes; the taken-service test
  // binds just those of PIS, COFINS and CSLL by itself.
  template <class T>
  void LigaCodigos(T* m) {
    m->SetCODRECPISMGR(RecPIS);
    m->SetCODRECCOFINSMGR(RecCOFINS);
    m->SetCODRECCSOCIALMGR(RecCSLL);
    m->SetCODRECIRMGR(RecIR);
    m->SetCODRECISSMGR(RecISS);
  }
};

// Inserts one row for company 1 and leaves the remaining columns unset. Tests that need the
// indicator or the COFINS nature update this row afterwards, so the call must come before those
// updates.
void Parametros(TConexaoBanco& c, int prCodRecIR) {
  c.ExecSQL("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECPIS, BDCODRECIR, BDNATRENDPIS, "
            "BDNATRENDIRRF) values (1, 1, 202401, 5952, " + std::to_string(prCodRecIR) + ", 17001, 15001)");
}

}  // namespace retencoes_por_tipo_test

using namespace retencoes_por_tipo_test;

TEST(RetencoesPorTipo, RevenueCodesFromTheParametersOnlyForRowsNotStored) {
  // One pass with a real IR code and one with 0. The database is rebuilt for each pass because the
  // test alters the stored row.
  for (int wCodRecIR : {1708, 0}) {
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Parametros(c, wCodRecIR);
    // The row has an ISS code but neither a PIS nor an IR code, which leaves gaps for the
    // parameters to fill.
    c.ExecSQL("insert into OKA_EMP_TMOVSAIRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDCODRECISS) values (1, 5, 1, 3333)");
    TTelaRetencao_RT t;
    auto* m = TRetencaoSaidaMGR::CreateMgr(&t.Dono, true);
    t.Liga(m);
    t.LigaCodigos(m);
    m->CommandText("select * from OKA_EMP_TMOVSAIRET where BDCODEMP = 1 and BDCHAVE = 5");
    m->First();
    // a stored row being edited: a null IR code stays empty
    m->Edit();
    // A leftover value, so that the empty text expected below proves the load cleared the edit and
    // did not merely skip it.
    t.RecIR->SetText("9");
    m->CarregarDados();
    EXPECT_EQ(t.RecIR->Text(), "");
    EXPECT_EQ(t.RecISS->Text(), "3333");
    EXPECT_EQ(t.NatIRRF->Text(), "");
    // Leaves the editing state without changing the row; the next load differs from the previous
    // one in that state alone.
    m->Cancel();
    // outside that state the company's code comes (a parameter 0 leaves the edit empty)
    m->CarregarDados();
    EXPECT_EQ(t.RecIR->Text(), wCodRecIR ? "1708" : "");
    EXPECT_EQ(t.RecPIS->Text(), "5952");
    EXPECT_EQ(t.NatIRRF->Text(), "15001");
    // the ISS code is never defaulted
    c.ExecSQL("update OKA_EMP_TMOVSAIRET set BDCODRECISS = null");
    // The update above went straight to the table, so the row is selected again for the manager to
    // see the null.
    m->CommandText("select * from OKA_EMP_TMOVSAIRET where BDCODEMP = 1 and BDCHAVE = 5");
    // The edit still shows 3333 from the earlier load and is emptied so that a proposed code would
    // stand out.
    t.RecISS->SetText("");
    m->CarregarDados();
    EXPECT_EQ(t.RecISS->Text(), "");
    // the save: edits back into the row, an empty edit stores null
    m->Edit();
    // The edit held the proposed 5952. Emptied by hand, it must reach the row as null and not fall
    // back to the proposal.
    t.RecPIS->SetText("");
    t.RecIR->SetText("8045");
    // SetDados copies the edits into the row opened by Edit, and Post writes it; the two queries
    // after it depend on both steps.
    m->SetDados();
    m->Post();
    EXPECT_TRUE(c.ValorSQL("select BDCODRECPIS from OKA_EMP_TMOVSAIRET where BDCHAVE = 5").IsNull());
    EXPECT_EQ(c.ValorSQL("select BDCODRECIR from OKA_EMP_TMOVSAIRET where BDCHAVE = 5").AsInt64(), 8045);
  }
}

TEST(RetencoesPorTipo, NaturesOfIncomeOnlyForBrazilianLegalEntities) {
  for (bool wPJ : {true, false}) {
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Parametros(c, 1708);
    // The country is the same in both passes, so the document decides: 14 digits are a CNPJ, which
    // belongs to a legal entity, and 11 digits are a CPF, which belongs to a person.
    c.ExecSQL(wPJ ? "insert into TTERCEIRO (BDCODTER, BDCGCTER, BDCODPAIS) values (7, '12.345.678/0001-90', 30)"
                  : "insert into TTERCEIRO (BDCODTER, BDCGCTER, BDCODPAIS) values (7, '123.456.789-01', 30)");
    c.ExecSQL("insert into OKA_EMP_TMOVENTRET (BDCODEMP, BDCHAVE, BDVLRPIS) values (1, 5, 1)");
    TTelaRetencao_RT t;
    auto* m = TRetencaoEntradaMGR::CreateMgr(&t.Dono, true);
    t.Liga(m);
    t.LigaCodigos(m);
    // Ties the manager to third party 7 and must precede the load, which depends on that party's
    // document.
    m->SetCODTER(7);
    m->CommandText("select * from OKA_EMP_TMOVENTRET where BDCODEMP = 1 and BDCHAVE = 5");
    m->CarregarDados();
    // The row stores no nature, so 17001 can come from the parameters alone.
    EXPECT_EQ(t.NatPIS->Text(), wPJ ? "17001" : "");
    EXPECT_EQ(t.NatIRRF->Text(), "15001");  // the IRRF nature still loads
  }
}

TEST(RetencoesPorTipo, OutgoingInssAndServiceIncomeTaxRate) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDALIQIRRF) values (1, 'Empresa', 1.5)");
  TTelaRetencao_RT t;
  t.Valor->SetText("200,00");
  auto* wSai = TRetencaoSaidaMGR::CreateMgr(&t.Dono, true);
  t.Liga(wSai);
  wSai->Calcular();
  // The INSS expected is 3.5 % of the accounting value: 200,00 x 0.035 = 7.
  EXPECT_EQ(Currency::Parse(t.INSS->Text()), Currency(7));

  auto* wSer = TRetencaoServicoMGR::CreateMgr(&t.Dono, true);
  // The service manager is bound to the same edits as the outgoing one, so the INSS is checked
  // before this manager calculates.
  t.Liga(wSer);
  wSer->Calcular();
  // The rate comes from the company row: 200,00 x 1.5 % = 3.
  EXPECT_EQ(Currency::Parse(t.IR->Text()), Currency(3));
  c.ExecSQL("update TEMPRESAS set BDALIQIRRF = 0");
  // The edit still shows 3. The second calculation replaces it, which shows that the company's
  // rate is read again and not kept from the first call.
  wSer->Calcular();
  EXPECT_EQ(Currency::Parse(t.IR->Text()), Currency());  // the common 1,5 % gives way to the rate 0
  TEdit wSegundo(nullptr);
  wSegundo.SetText("4,2");
  // A second income tax edit takes precedence over the calculation: with the rate at 0 the product
  // would be 0, yet its 4,2 is what reaches the screen.
  wSer->SetEditVLRIR(&wSegundo);
  wSer->Calcular();
  EXPECT_EQ(Currency::Parse(t.IR->Text()), Currency::Parse("4,2"));
}

TEST(RetencoesPorTipo, OutgoingIndicatorAndRevenueType) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Parametros(c, 1708);
  // Parametros leaves the indicator unset, so the company's value 4 is added here.
  c.ExecSQL("update OKA_INT_TRETENCAO set BDCODIND_NAT_RET = 4");
  // Entry 5 has an indicator of its own and type 2; entry 6, below, has a null indicator and type
  // 1. Between them they cover the stored and the proposed case.
  c.ExecSQL("insert into OKA_EMP_TMOVSAIRET (BDCODEMP, BDCHAVE, BDCODIND_NAT_RET, BDTIPONATREC) values (1, 5, 3, 2)");
  c.ExecSQL("insert into OKA_EMP_TMOVSAIRET (BDCODEMP, BDCHAVE, BDCODIND_NAT_RET, BDTIPONATREC) values (1, 6, null, 1)");
  TTelaRetencao_RT t;
  auto* wIndicador = new TEdit(&t.Dono);
  auto* wTipo = new TComboBox(&t.Dono);
  // The stored type is a combo index, so three items are needed for types 0 to 2; their captions
  // play no part.
  for (const char* i : {"a", "b", "c"}) wTipo->AddItem(i, nullptr);
  auto* m = TRetencaoSaidaMGR::CreateMgr(&t.Dono, true);
  t.Liga(m);
  m->SetCODIND_NAT_RETMGR(wIndicador);
  m->SetcbTipoNatRec(wTipo);
  // Selects the entry's row again and moves to it, so that changes made by a Post or by direct SQL
  // are seen.
  auto wAbre = [&](int prChave) {
    m->CommandText("select * from OKA_EMP_TMOVSAIRET where BDCODEMP = 1 and BDCHAVE = " + std::to_string(prChave));
    m->First();
  };

  // a stored indicator: shown; the combo takes the stored type only while the row is edited
  wAbre(5);
  // Index 0 differs from the stored type of either entry, so an untouched combo can be told from a
  // loaded one.
  wTipo->SetItemIndex(0);
  m->CarregarDados();
  EXPECT_EQ(wIndicador->Text(), "3");
  EXPECT_EQ(wTipo->ItemIndex(), 0);
  m->Edit();
  m->CarregarDados();
  EXPECT_EQ(wTipo->ItemIndex(), 2);
  m->Cancel();

  // none stored: the company's outside the editing of the row; while editing, empty and the type
  wAbre(6);
  wTipo->SetItemIndex(0);
  m->CarregarDados();
  EXPECT_EQ(wIndicador->Text(), "4");
  EXPECT_EQ(wTipo->ItemIndex(), 0);
  m->Edit();
  m->CarregarDados();
  // The previous load left 4 in the edit; while the row is edited that proposal has to disappear
  // again.
  EXPECT_EQ(wIndicador->Text(), "");
  EXPECT_EQ(wTipo->ItemIndex(), 1);
  // the save: indicator from the edit (empty: Null), the type from the combo (-1 when none chosen)
  wIndicador->SetText("7");
  wTipo->SetItemIndex(-1);
  m->SetDados();
  m->Post();
  EXPECT_EQ(c.ValorSQL("select BDCODIND_NAT_RET from OKA_EMP_TMOVSAIRET where BDCHAVE = 6").AsInt64(), 7);
  // With no item chosen, the outgoing manager writes -1 over the stored 1. The service manager
  // behaves differently and keeps its stored type.
  EXPECT_EQ(c.ValorSQL("select BDTIPONATREC from OKA_EMP_TMOVSAIRET where BDCHAVE = 6").AsInt64(), -1);
  wAbre(6);
  m->Edit();
  wIndicador->SetText("");
  wTipo->SetItemIndex(2);
  m->SetDados();
  m->Post();
  EXPECT_TRUE(c.ValorSQL("select BDCODIND_NAT_RET from OKA_EMP_TMOVSAIRET where BDCHAVE = 6").IsNull());
  EXPECT_EQ(c.ValorSQL("select BDTIPONATREC from OKA_EMP_TMOVSAIRET where BDCHAVE = 6").AsInt64(), 2);

  // a parameter of 0 leaves the edit empty
  c.ExecSQL("update OKA_INT_TRETENCAO set BDCODIND_NAT_RET = 0");
  // The save above left entry 6 with a null indicator, so the load reaches the parameter, which is
  // now 0.
  wAbre(6);
  wIndicador->SetText("9");
  m->CarregarDados();
  EXPECT_EQ(wIndicador->Text(), "");
}

TEST(RetencoesPorTipo, ScreensAndImportReviewsOfEachKind) {
  teste::TBancoTeste wBanco;
  std::vector<std::string> wTelas;
  std::vector<size_t> wObjetos;
  // Recording handlers take the place of the real screens: each request adds its class name and
  // its number of objects to the two lists.
  for (const char* n : {"TFrRetencaoServicos", "TfrRetencaoNaoefetuadaIRRF", "TfrImportacaoGrid_RetencaoEntrada",
                        "TfrImportacaoGrid_RetencaoSaida", "TfrImportacaoGrid_RetencaoServico"})
    TPackagesUtil::RegistraTela(n, [&](const TPedidoTela& p) {
      wTelas.push_back(p.FNomeClasse);
      wObjetos.push_back(p.FObjetos.size());
    });
  TComponent wDono(nullptr);
  auto* wCab = TDAOFactory::Create(&wDono, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVSER", "OKA_EMP_TMOVSER", 0, tpTable, "");
  auto* wSer = TRetencaoServicoMGR::CreateMgr(&wDono, true);
  // The service manager is attached to the header before the header is opened and appended, and
  // Show then receives that header.
  wCab->AddAggregateDAO(wSer);
  wCab->Open();
  wCab->Append();
  wCab->FN("BDCODEMP").SetAsInteger(1);
  wCab->FN("BDCHAVE").SetAsInteger(10);
  wSer->Show(wCab);
  // The flag switches the screen that the same Show call opens, from the full withholding form to
  // the IRRF one.
  wSer->SetClicouIRRF(true);
  wSer->Show(wCab);
  EXPECT_EQ(wTelas, (std::vector<std::string>{"TFrRetencaoServicos", "TfrRetencaoNaoefetuadaIRRF"}));
  wCab->Cancel();

  // an empty import review is told and opens nothing; one with rows opens with [manager, dataset]
  wTelas.clear();
  TRespondedorRoteiro wRoteiro;
  // Installed after the script it uses, so it is destroyed first; until then messages are recorded
  // in the script.
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wEnt = TRetencaoEntradaMGR::CreateMgr(&wDono, true);
  // The table of this new database is empty, so the query gives the manager a dataset without
  // rows.
  wEnt->CommandText("select * from OKA_EMP_TMOVENTRET where BDCODEMP is null");
  wEnt->ShowGridImportacao(nullptr, wEnt);
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_TRUE(wTelas.empty());
  wBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOVSAIRET (BDCODEMP, BDCHAVE) values (1, 5)");
  auto* wSai = TRetencaoSaidaMGR::CreateMgr(&wDono, true);
  wSai->CommandText("select * from OKA_EMP_TMOVSAIRET");
  wSai->ShowGridImportacao(nullptr, wSai);
  EXPECT_EQ(wTelas, std::vector<std::string>{"TfrImportacaoGrid_RetencaoSaida"});
  EXPECT_EQ(wObjetos.back(), 2u);
  EXPECT_EQ(wSai->GetObjetosImportacao().size(), 2u);
  // The registry is shared and outlasts this test, while the handlers refer to its local lists.
  // They are replaced with nothing before those lists go out of scope.
  for (const char* n : {"TFrRetencaoServicos", "TfrRetencaoNaoefetuadaIRRF", "TfrImportacaoGrid_RetencaoEntrada",
                        "TfrImportacaoGrid_RetencaoSaida", "TfrImportacaoGrid_RetencaoServico"})
    TPackagesUtil::RegistraTela(n, nullptr);
}

TEST(RetencoesPorTipo, ServiceCodesIndicatorAndNaturesOfATakenService) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Parametros(c, 1708);
  c.ExecSQL("update OKA_INT_TRETENCAO set BDCODIND_NAT_RET = 4, BDNATRENDCOFINS = 17002");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDCGCTER, BDCODPAIS) values (7, '12.345.678/0001-90', 30)");
  // The row stores a COFINS code and type 2 but no PIS code, indicator or nature, so stored and
  // proposed values can be told apart.
  c.ExecSQL("insert into OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDCODRECCOFINS, BDTIPONATREC) values (1, 5, 5960, 2)");
  TTelaRetencao_RT t;
  auto* wTipLan = new TComboBox(&t.Dono);
  // No setter receives this combo. Its owner and this name are its sole link to the manager, so
  // renaming it would break the choice between issued and taken services.
  wTipLan->SetName("cbTipLan");
  for (const char* i : {"Emitido", "Tomado"}) wTipLan->AddItem(i, nullptr);
  auto* wIndicador = new TEdit(&t.Dono);
  auto* wTipo = new TComboBox(&t.Dono);
  for (const char* i : {"a", "b", "c"}) wTipo->AddItem(i, nullptr);
  auto* m = TRetencaoServicoMGR::CreateMgr(&t.Dono, true);
  t.Liga(m);
  m->SetCODRECPISMGR(t.RecPIS);
  m->SetCODRECCOFINSMGR(t.RecCOFINS);
  m->SetCODRECCSOCIALMGR(t.RecCSLL);
  m->SetCODIND_NAT_RETMGR(wIndicador);
  m->SetcbTipoNatRec(wTipo);
  m->SetCODTER(7);
  m->CommandText("select * from OKA_EMP_TMOVSERRET where BDCODEMP = 1 and BDCHAVE = 5");
  m->First();

  // a service issued: codes and indicator proposed, no natures of PIS, COFINS and CSLL
  wTipLan->SetItemIndex(0);
  m->CarregarDados();
  EXPECT_EQ(t.RecPIS->Text(), "5952");
  // The stored 5960 wins; the PIS code above it is missing from the row and comes from the
  // parameters.
  EXPECT_EQ(t.RecCOFINS->Text(), "5960");
  EXPECT_EQ(wIndicador->Text(), "4");
  EXPECT_EQ(t.NatPIS->Text(), "");
  // a service taken from a legal entity gets them
  wTipLan->SetItemIndex(1);
  m->CarregarDados();
  EXPECT_EQ(t.NatPIS->Text(), "17001");
  EXPECT_EQ(t.NatCOFINS->Text(), "17002");
  // a stored row being edited: nothing proposed, the combo shows the stored type
  for (TEdit* e : {t.RecPIS, t.NatPIS, t.NatCOFINS}) e->SetText("");
  m->Edit();
  m->CarregarDados();
  EXPECT_EQ(t.RecPIS->Text(), "");
  EXPECT_EQ(wIndicador->Text(), "");
  EXPECT_EQ(t.NatPIS->Text(), "");
  EXPECT_EQ(wTipo->ItemIndex(), 2);
  // the save: codes and indicator; no type chosen keeps the stored one
  t.RecPIS->SetText("8109");
  wIndicador->SetText("2");
  // No selection means "leave as is" for this manager, so the type 2 already in the row survives
  // the save.
  wTipo->SetItemIndex(-1);
  m->SetDados();
  m->Post();
  EXPECT_EQ(c.ValorSQL("select BDCODRECPIS from OKA_EMP_TMOVSERRET where BDCHAVE = 5").AsInt64(), 8109);
  EXPECT_EQ(c.ValorSQL("select BDCODIND_NAT_RET from OKA_EMP_TMOVSERRET where BDCHAVE = 5").AsInt64(), 2);
  EXPECT_EQ(c.ValorSQL("select BDTIPONATREC from OKA_EMP_TMOVSERRET where BDCHAVE = 5").AsInt64(), 2);
  // the IRRF-only screen writes no codes
  m->SetClicouIRRF(true);
  m->Edit();
  t.RecPIS->SetText("1111");
  m->SetDados();
  m->Post();
  EXPECT_EQ(c.ValorSQL("select BDCODRECPIS from OKA_EMP_TMOVSERRET where BDCHAVE = 5").AsInt64(), 8109);
}
