// The module's field container: its kinds of link against the framework's, the editors made over
// grid cells and the values written back, the check of a cell, the generated form controls and the
// required key fields of an entry being edited.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uUtil_YK.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Classificacao_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/controls/uEdit_Serie.h"
#include "ui/controls/uFieldsContainerYK.h"
#include "ui/controls/uMaskEdit_Search_YK_NaturezaOperacao.h"
#include "ui/controls/uMaskEdit_YK.h"
#include "ui/controls/uUtilGeradorYK.h"

namespace escrita {
namespace uFieldsContainerYKTest {

// The rows of an import session as the container sees them: each field written, with its value and
// the kind of link it was written with.
class TLinhasSessaoRegistradas : public TSQLMGR {
  KVT_CLASS(TLinhasSessaoRegistradas, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  struct TEscrita {
    std::string Campo;
    std::string Valor;
    TTipoLigacaoHugeFile Tipo;
  };
  void SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                           TTipoLigacaoHugeFile prTipo) override {
    // The inherited method still runs, so the recorder only observes. Each call adds one entry,
    // which lets a test notice a field written twice.
    TSQLMGR::SetUpdateRegHugeFileForTpIntegracao(prCampo, prValor, prTipo);
    FEscritas.push_back({prCampo, prValor.AsString(), prTipo});
  }
  std::vector<TEscrita> FEscritas;
};

class ContainerYK : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  // Declared before the container and the grid, whose initializers take it as owner; they are
  // therefore held as plain pointers and not deleted here.
  std::unique_ptr<TForm> FTela{CreateForm<TForm>(nullptr)};
  TFieldsContainerYK* FContainer = new TFieldsContainerYK(FTela.get());
  // A plain panel stands in for the grid, as the container is only given a TWinControl.
  TWinControl* FGrade = CriaControle<TPanel>(FTela.get(), "grdItens");

  void SetUp() override { FContainer->SetGrid(FGrade); }

  TFieldListItemsYK* Campo(const std::string& prNome) {
    // Add returns the general collection item; the cast relies on this container creating
    // TFieldListItemsYK items. The item stays in the container's collection, so tests may keep the
    // pointer but not delete it.
    auto* w = static_cast<TFieldListItemsYK*>(FContainer->Fields().Add());
    w->Name = prNome;
    w->FieldName = prNome;
    return w;
  }
  // Opens an editor over the cell of the column of prCampo holding prValor.
  TControl* Edita(const std::string& prCampo, const Variant& prValor, TDadosAlteracaoGrid& prDados) {
    // The caller passes the same structure on to SaveAlterSearchDescendent and then reads Valor
    // and Gravado from it, so a test needs one for each cell it saves.
    prDados.FieldName = prCampo;
    prDados.Valor = prValor;
    TControl* wEditor = nullptr;
    bool wEditando = false;
    FContainer->CreateAlterSearchDescendent(FGrade, &prDados, wEditor, wEditando);
    // The flag and the editor pointer must agree in both directions: a cell without editor also
    // reports that nothing is being edited.
    EXPECT_EQ(wEditando, wEditor != nullptr);
    return wEditor;
  }
  std::string UltimaMensagem() const {
    return FRespostas.Dialogos().empty() ? std::string() : FRespostas.Dialogos().back().FMensagem;
  }
};

TEST_F(ContainerYK, TheModulesKindOfLinkAndTheFrameworksExcludeEachOther) {
  TFieldListItemsYK* w = Campo("BDCODNAT");
  w->SetTipoLinkYK(ltMaskYK);
  EXPECT_EQ(w->TipoLink(), TLinkType::ltNenhum);
  w->SetTipoLink(TLinkType::ltInteger);
  EXPECT_EQ(w->TipoLinkYK(), ltNenhumYK);
  EXPECT_EQ(w->TipoLink(), TLinkType::ltInteger);
  w->SetTipoLink(TLinkType::ltNenhum);  // the framework's "none" leaves the module's kind alone
  w->SetTipoLinkYK(ltSerie);
  // Repeated with ltSerie in place, because after ltInteger the module's kind was already
  // ltNenhumYK and a setter that wrongly reset it would go unnoticed.
  w->SetTipoLink(TLinkType::ltNenhum);
  EXPECT_EQ(w->TipoLinkYK(), ltSerie);

  w->SetTipoLink(TLinkType::ltString);
  w->SetTipoSearch(tcEmpresas);
  // Setting a module registry type clears both framework settings, the link kind and the search
  // type, so a field never has two registries.
  w->SetTypeCodeYK(tcCST);
  EXPECT_EQ(w->TipoLink(), TLinkType::ltNenhum);
  EXPECT_EQ(w->TipoSearch(), tcNenhum);
}

TEST_F(ContainerYK, ANatureCellIsWrittenBackAsTheDigitsOfItsText) {
  Campo("BDCODNAT")->SetTipoLinkYK(ltMask_NatOp);
  struct TCaso {
    std::string Texto;
    Variant Esperado;
  };
  // An empty text must give null and not zero, while seven zeros must give the number 0. The
  // integer is compared only when a value is expected, since the null case has none.
  for (const TCaso& c : {TCaso{"", Variant()}, TCaso{"0000000", Variant(0)}, TCaso{"5102000", Variant(5102000)}}) {
    TDadosAlteracaoGrid wDados;
    auto* wEditor = dynamic_cast<TMaskEdit_Search_YK_NaturezaOperacao*>(Edita("BDCODNAT", Variant(), wDados));
    ASSERT_NE(wEditor, nullptr);
    wEditor->SetText(c.Texto);
    FContainer->SaveAlterSearchDescendent(FGrade, &wDados, wEditor);
    EXPECT_TRUE(wDados.Gravado) << c.Texto;
    EXPECT_EQ(wDados.Valor.IsNull(), c.Esperado.IsNull()) << c.Texto;
    if (!c.Esperado.IsNull()) {
      EXPECT_EQ(wDados.Valor.AsInteger(), c.Esperado.AsInteger()) << c.Texto;
    }
  }
}

TEST_F(ContainerYK, RegistryTypesGetACodeEditorAndTheFrameworksOwnOnesAreNotWrittenBack) {
  Campo("BDCODCST")->SetTypeCodeYK(tcCST);
  Campo("BDCODINF")->SetTypeCodeYK(tcInfCom);
  TFieldListItemsYK* wLeitura = Campo("BDCODOBS");
  wLeitura->SetTypeCodeYK(tcObservacao);
  wLeitura->ReadOnly = true;
  Campo("BDAPELIDO")->SetTipoLinkYK(ltApelido_YK);

  TDadosAlteracaoGrid wCst;
  auto* wEditor = dynamic_cast<TEdit_Codigo_Search_YK*>(Edita("BDCODCST", Variant(40), wCst));
  ASSERT_NE(wEditor, nullptr);
  EXPECT_EQ(wEditor->TipoCodigoYK(), tcCST);
  EXPECT_FALSE(wEditor->MultiplaSelecao());
  EXPECT_EQ(wEditor->GetCodigo(), 40);
  wEditor->SetValor(41);
  FContainer->SaveAlterSearchDescendent(FGrade, &wCst, wEditor);
  EXPECT_TRUE(wCst.Gravado);
  EXPECT_EQ(wCst.Valor.AsInteger(), 41);

  TDadosAlteracaoGrid wInf;
  auto* wEditorInf = dynamic_cast<TEdit_Codigo_Search_YK*>(Edita("BDCODINF", Variant(7), wInf));
  ASSERT_NE(wEditorInf, nullptr);
  wEditorInf->SetValor(8);
  FContainer->SaveAlterSearchDescendent(FGrade, &wInf, wEditorInf);
  // The editor opens as for tcCST, but saving leaves the cell at 7 although the editor holds 8.
  // Gravado is what tells a caller whether Valor was replaced.
  EXPECT_FALSE(wInf.Gravado);
  EXPECT_EQ(wInf.Valor.AsInteger(), 7);

  TDadosAlteracaoGrid wOutro;
  EXPECT_EQ(Edita("BDCODOBS", Variant(1), wOutro), nullptr);  // read-only
  EXPECT_EQ(Edita("BDAPELIDO", Variant("X"), wOutro), nullptr);  // nicknames are not edited in the grid
  EXPECT_EQ(Edita("BDNENHUM", Variant(1), wOutro), nullptr);  // no item for the column
}

TEST_F(ContainerYK, ACheckThatRaisesLeavesTheCellInconsistent) {
  Campo("BDCODCST")->SetTypeCodeYK(tcCST);
  TDadosAlteracaoGrid wDados;
  auto* wEditor = dynamic_cast<TEdit_Codigo_Search_YK*>(Edita("BDCODCST", Variant(40), wDados));
  ASSERT_NE(wEditor, nullptr);
  // The search handler stands for any failing lookup. The container catches the exception, reports
  // true for inconsistency and shows the message followed, on a new line, by the place where it
  // was caught.
  wEditor->OnSearch = [](TEdit_Codigo_Search_KVT&) { throw Exception("Falha na consulta"); };
  EXPECT_TRUE(FContainer->GetInconsistenciasAlterSearch());
  EXPECT_EQ(UltimaMensagem(), "Falha na consulta\nuFieldsContainerYK:TFieldsContainerYK.ValidarCampoAlterSearch");
}

TEST_F(ContainerYK, GeneratedControlsAreNamedAfterTheFieldAndPlacedBelowTheirLabel) {
  TFieldListItemsYK* wSerie = Campo("BDSERIE");
  wSerie->SetTipoLinkYK(ltSerie);
  // The numbers are top and left. The label takes the given position and the edit goes 14 below
  // it, so 100 becomes 114 while the left stays 30.
  TControl* w = fGetComponentTipoLinkMod(wSerie, FTela.get(), 100, 30, FTela.get());
  auto* wEdit = dynamic_cast<TEdit_Serie*>(w);
  ASSERT_NE(wEdit, nullptr);
  // The name is a prefix for the control type plus the field name without BD: BDSERIE gives
  // edSERIE, and BDTIPO in a combo gives cbTIPO.
  EXPECT_EQ(wEdit->Name(), "edSERIE");
  EXPECT_EQ(wEdit->Top(), 114);
  EXPECT_EQ(wEdit->Left(), 30);
  EXPECT_EQ(wEdit->MaxLength(), 3);
  EXPECT_TRUE(wEdit->AceitaVazio());

  TFieldListItemsYK* wCombo = Campo("BDTIPO");
  wCombo->SetTipoLinkYK(ltComboBox_YK);
  TControl* c = fGetComponentTipoLinkMod(wCombo, FTela.get(), 0, 0, FTela.get());
  ASSERT_NE(dynamic_cast<TComboBox_YK*>(c), nullptr);
  EXPECT_EQ(c->Name(), "cbTIPO");
  EXPECT_EQ(c->Width(), 80);

  TFieldListItemsYK* wNada = Campo("BDDATA");
  wNada->SetTipoLinkYK(ltDateSearchYK);
  // A kind with no generated control gives a null pointer and a dialog, so callers have to test
  // the result before placing it.
  EXPECT_EQ(fGetComponentTipoLinkMod(wNada, FTela.get(), 0, 0, FTela.get()), nullptr);
  EXPECT_EQ(UltimaMensagem(), "TipoLinkYK não selecionado.");
}

TEST_F(ContainerYK, TheComboOfTablesOffersTheModulesTablesAndNaturesAreMasked) {
  TStringList wTabelas;
  for (const char* t : {"OKA_EMP_TMOVENT", "TEMPRESAS", "OKA_BASE_TNATOP"}) wTabelas.Add(t);
  auto* wCombo = CriaControle<TComboBox>(FTela.get(), "cbTabela");
  // An entry left from before, to show that the combo is emptied first: two items are expected,
  // not three.
  wCombo->Items()->Add("antigo");
  SetItemsComboTable(wCombo, &wTabelas);
  ASSERT_EQ(wCombo->Items()->Count(), 2);
  EXPECT_EQ(wCombo->Items()->Strings(0), "OKA_EMP_TMOVENT");
  EXPECT_EQ(wCombo->Items()->Strings(1), "OKA_BASE_TNATOP");

  EXPECT_EQ(SetMaskNaturezaOperacao("5102000"), "5.102-000");
  // A partial code keeps the separator that follows its last digit, so the masked text can end in
  // a dash.
  EXPECT_EQ(SetMaskNaturezaOperacao("5102"), "5.102-");
}

TEST_F(ContainerYK, TheKeyAndOrderOfAnEntryAreRequiredOnlyWhileAnEntryIsEdited) {
  Campo("BDCHAVE");
  // In lower case on purpose: the field names are matched without regard to case.
  Campo("bdordem");
  Campo("BDVALOR");
  auto* wChave = CriaControle<TEdit_Codigo_Search_YK>(FTela.get(), "edChave");
  wChave->SetValor(15);
  SetRequeredCamposNaAlteracaoSN(FContainer, wChave);
  EXPECT_TRUE(FContainer->Fields().Items(0)->Requerido);
  EXPECT_TRUE(FContainer->Fields().Items(1)->Requerido);
  EXPECT_FALSE(FContainer->Fields().Items(2)->Requerido);
  // The flags do not follow the edit by themselves; the function has to be called again after the
  // key changes, and it then resets them to false as well.
  wChave->Clear();
  SetRequeredCamposNaAlteracaoSN(FContainer, wChave);
  EXPECT_FALSE(FContainer->Fields().Items(0)->Requerido);
  EXPECT_FALSE(FContainer->Fields().Items(1)->Requerido);
}

TEST_F(ContainerYK, AFieldEditedInAnImportSessionReachesItsRowsWithTheKindOfItsColumn) {
  auto* wLinhas = TSQLMGR::CriaDAO<TLinhasSessaoRegistradas>(FTela.get(), "dmKVTConsulta", "TBSQL", "TSQL", 0,
                                                              tpTable, "");
  FContainer->SetDAO(wLinhas);
  Campo("BDCODNAT")->SetTipoLinkYK(ltMask_NatOp);
  Campo("BDCHAVENFE")->SetTipoLinkYK(ltMaskYK);
  Campo("BDCODTER")->SetTipoLinkYK(ltIntegerSearchYK);
  Campo("BDCODOBS")->SetTypeCodeYK(tcObservacao);  // a registry type keeps its column without a kind of its own
  Campo("BDNUMDOC")->SetTipoLink(TLinkType::ltInteger);

  // One control per editor type serves several rows, so each row sets its own text before the
  // call. The form owns them.
  auto* wNatureza = new TMaskEdit_Search_YK_NaturezaOperacao(FTela.get());
  auto* wChave = new TMaskEdit_YK(FTela.get());
  auto* wTerceiro = new TEdit_Codigo_Search_YK(FTela.get());
  auto* wNumero = new TEdit(FTela.get());
  struct TCaso {
    const char* Campo;
    TControl* Controle;
    TLinkType TipoFramework;
    std::string Texto;
    const char* Escrito;  // nullptr: nothing written
    // The unscoped ltInteger and ltNenhum in this column belong to TTipoLigacaoHugeFile; the
    // framework's link kinds with the same names are written with TLinkType:: in front.
    TTipoLigacaoHugeFile Tipo;
  };
  // The nature loses its mask, 5.102-000 becoming 5102000, and goes out as integer. The same edit
  // type writes 42 as integer for BDCODTER, which has a link kind, but 7 without a kind for
  // BDCODOBS, which has only a registry type. Empty or blank texts write nothing, neither null nor
  // zero.
  const TCaso wCasos[] = {
      {"BDCODNAT", wNatureza, TLinkType::ltNenhum, "5.102-000", "5102000", ltInteger},
      {"BDCODNAT", wNatureza, TLinkType::ltNenhum, "", nullptr, ltNenhum},
      {"BDCHAVENFE", wChave, TLinkType::ltNenhum, "4124", "4124", ltNenhum},
      {"BDCODTER", wTerceiro, TLinkType::ltNenhum, "42", "42", ltInteger},
      {"BDCODTER", wTerceiro, TLinkType::ltNenhum, "", nullptr, ltNenhum},
      {"BDCODOBS", wTerceiro, TLinkType::ltNenhum, "7", "7", ltNenhum},
      // The framework's own kinds are written by the framework alone, once.
      {"BDNUMDOC", wNumero, TLinkType::ltInteger, "17", "17", ltInteger},
      {"BDNUMDOC", wNumero, TLinkType::ltInteger, "  ", nullptr, ltNenhum},
  };
  for (const auto& c : wCasos) {
    wLinhas->FEscritas.clear();
    static_cast<TCustomEdit*>(c.Controle)->SetText(c.Texto);
    FContainer->EditFieldHugeFileForTpIntegracao(c.Campo, c.Controle, c.TipoFramework);
    if (!c.Escrito) {
      EXPECT_TRUE(wLinhas->FEscritas.empty()) << c.Campo << " '" << c.Texto << "'";
      continue;
    }
    // Exactly one entry: a field handled by both the framework and the module would show two.
    ASSERT_EQ(wLinhas->FEscritas.size(), 1u) << c.Campo << " " << c.Texto;
    EXPECT_EQ(wLinhas->FEscritas[0].Campo, c.Campo);
    EXPECT_EQ(wLinhas->FEscritas[0].Valor, c.Escrito) << c.Campo;
    EXPECT_EQ(wLinhas->FEscritas[0].Tipo, c.Tipo) << c.Campo;
  }
}

TEST_F(ContainerYK, AClassificationFieldReadsTheClassificationAndShowsTheValue) {
  TFieldListItemsYK* w = Campo("BDCLASSIFICACAO");
  w->SetTipoLinkYK(ltClassificacaoYK);
  auto* wEdit = new TEdit_Classificacao_YK(FTela.get());
  // The item reads and writes through this link, so it must be set before the value calls.
  w->Link = wEdit;
  w->SetValueMod(Variant(std::string("01.02")));
  EXPECT_EQ(wEdit->Text(), "01.02");
  wEdit->SetText("01.02. ");
  // Reading drops the trailing dot and blank but leaves the control as typed, which is why the
  // text below still has them.
  EXPECT_EQ(w->GetValueMod().AsString(), "01.02");
  w->SetValueMod(Variant());  // a null value leaves the text
  EXPECT_EQ(wEdit->Text(), "01.02. ");
  w->ClearFieldsMod();
  EXPECT_EQ(wEdit->Text(), "");
  // No editor in the grid for it.
  TDadosAlteracaoGrid wDados;
  EXPECT_EQ(Edita("BDCLASSIFICACAO", Variant(std::string("01")), wDados), nullptr);
}


// An entry manager shows its current row in the fields of the screen's container named as its own.
TEST_F(ContainerYK, TheEntryShowsItsCurrentRowInTheFieldsOfItsContainer) {
  FContainer->SetName("FcEntrada");
  auto* wTerceiro = new TEdit_Codigo_Search_KVT(FTela.get());
  auto* c = Campo("BDCODTER");
  c->SetTipoLinkYK(ltIntegerSearchYK);
  c->Link = wTerceiro;
  // A field with no linked control, to show that loading the row passes over it.
  Campo("BDSEMCONTROLE");
  auto* m = TLancamentoEntradaMGR::CreateMgr(FTela.get(), false, false);
  // Must equal the name given to the container above; the manager finds it by this name on the
  // form that owns both.
  m->SetFieldsContainerName("FcEntrada");
  // The condition is never true, so the query brings the columns and no rows; Append then supplies
  // the current row that CarregaCampos shows.
  m->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
  m->Append();
  m->FN("BDCODTER").SetAsInteger(45);
  m->CarregaCampos();
  EXPECT_EQ(wTerceiro->GetCodigo(), 45);
  // The container ends up attached to the manager although the test never calls SetDAO.
  EXPECT_EQ(FContainer->DAO(), m);
}

}  // namespace uFieldsContainerYKTest
}  // namespace escrita
