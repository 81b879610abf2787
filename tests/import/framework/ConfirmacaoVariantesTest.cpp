// The confirmation variants per document kind, on the managers an NF-e or CT-e import stages: the
// NF-e run keys its exits without re-keying them, follows the links of its services to the new
// keys and marks a service linked only to the other movement; it refuses a facade of another
// class; the CT-e run takes one file out of the list per confirmed exit of an access key; the SPED
// and product-line variants are created by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ConfirmacaoVariantesTest_ {

class TNFePassoAPasso : public TUtilImportacao_NFe_Treeview {
public:
  using TUtilImportacao_NFe_Treeview::TUtilImportacao_NFe_Treeview;
  void Chaves() { GetChaveServidor(); }
  void ReChaves() { GetAposChaveServidor(); }
};

class TCTePassoAPasso : public TUtilImportacao_CTe_Treeview {
public:
  using TUtilImportacao_CTe_Treeview::TUtilImportacao_CTe_Treeview;
  void Finaliza() {
    GetAntesFinalizarProcesso();
    AntesLimparRegistrosTemporarios();
  }
};

class ConfirmacaoVariantes : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SetUp() override { FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro); }

  static void Linha(TDAOFactory* d, std::initializer_list<std::pair<const char*, Variant>> prValores) {
    d->Append();
    for (const auto& [c, v] : prValores) d->FN(c).SetAsVariant(v);
    d->Post();
  }
};

TEST_F(ConfirmacaoVariantes, NFeKeysItsExitsWithoutReKeyingThemAndFollowsTheServiceLinks) {
  auto* wEmpresa = new TEdit_Codigo_Search_KVT(FDono.get());
  wEmpresa->SetValor(3);
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  auto* V = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
  auto* P = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbTerceiro", "TTERCEIRO", 0, tpIntegracao, "");
  P->SetDescricaoTreeViewImportacao(nodo::cParticipantes);
  P->AddChaveImportacao("900", 45);
  Linha(S, {{"BDCODEMP", Variant(3)}, {"BDCHAVE", Variant(101)}, {"BDCODTER", Variant(900)}, {"bdALTCODTER", Variant(1)}});
  Linha(S, {{"BDCODEMP", Variant(3)}, {"BDCHAVE", Variant(102)}, {"BDCODTER", Variant(900)}, {"bdALTCODTER", Variant(1)}});
  Linha(V, {{"BDCODEMP", Variant(3)}, {"BDCHAVE", Variant(201)}});
  Linha(V, {{"BDCODEMP", Variant(3)}, {"BDCHAVE", Variant(202)}});
  Linha(V, {{"BDCODEMP", Variant(3)}, {"BDCHAVE", Variant(203)}});
  TDAOFactory* wLinkSai = V->GetTOL_OKA_EMP_TMOVSAI_SERMGR();
  TDAOFactory* wLinkEnt = V->GetTOL_OKA_EMP_TMOVENT_SERMGR();
  ASSERT_TRUE(wLinkSai && wLinkEnt);
  V->First();
  Linha(wLinkSai, {{"BDCODEMP", Variant(3)}, {"BDCHAVESAI", Variant(102)}, {"BDCHAVESER", Variant(201)}});
  // Service 202 is linked to an entry of another run only; service 203 to nothing.
  Linha(wLinkEnt, {{"BDCODEMP", Variant(3)}, {"BDCHAVEENT", Variant(77)}, {"BDCHAVESER", Variant(202)}});
  auto* u = new TNFePassoAPasso(FDono.get());
  u->SetEditCodEmp(wEmpresa);
  u->SetListaDAO({P, S, V});
  u->Chaves();
  int wSai2 = 0, wSer1 = 0, wSer2 = 0, wSer3 = 0;
  ASSERT_TRUE(S->GetChaveImportacao("102", wSai2));
  ASSERT_TRUE(V->GetChaveImportacao("201", wSer1));
  ASSERT_TRUE(V->GetChaveImportacao("202", wSer2));
  ASSERT_TRUE(V->GetChaveImportacao("203", wSer3));
  EXPECT_LT(wSai2, 100);
  EXPECT_LT(wSer1, 100);
  EXPECT_EQ(wLinkSai->RecordCount(), 1);
  // The exit's link row took the issued keys of both sides.
  ASSERT_TRUE(wLinkSai->SearchKey("BDCHAVESER", {Variant(wSer1)}));
  EXPECT_EQ(wLinkSai->FN("BDCHAVESAI").AsInteger(), wSai2);
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(wSer2)}));
  EXPECT_EQ(V->FN("BDINCONSISTENTE").AsInteger(), 2);
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(wSer3)}));
  EXPECT_TRUE(V->FN("BDINCONSISTENTE").IsNull());
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(wSer1)}));
  EXPECT_TRUE(V->FN("BDINCONSISTENTE").IsNull());
  // The exits keep their participant: this run re-keys entries and services only.
  u->ReChaves();
  for (S->First(); !S->Eof(); S->Next()) {
    EXPECT_EQ(S->FN("BDCODEMP").AsInteger(), 3);
    EXPECT_EQ(S->FN("BDCODTER").AsInteger(), 900);
    EXPECT_EQ(S->FN("bdALTCODTER").AsInteger(), 1);
  }
}

TEST_F(ConfirmacaoVariantes, NFeRefusesAFacadeOfAnotherClass) {
  auto* u = new TUtilImportacao_NFe_Treeview(FDono.get());
  auto* wFachada = new TComponent(FDono.get());
  u->SetImportacaoPadrao(wFachada);
  try {
    u->ExecutaImportacao();
    FAIL() << "confirmed with another facade";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "TUtilImportacao_NFe_Treeview.ExecutaImportacao: FImportacaoPadrao não é um TImportacaoPadraoYK");
  }
}

TEST_F(ConfirmacaoVariantes, CTeTakesOneFileOutPerConfirmedExitOfAnAccessKey) {
  auto* wImportador = new TXMLImportCTe(FDono.get());
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  const std::string k = "35240312345678000190570010000001231000001234";
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(1)}, {"BDCHAVENFE", Variant(k)}});
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(2)}, {"BDCHAVENFE", Variant(k)}});
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(3)}, {"BDCHAVENFE", Variant(std::string("999"))},
            {"BDINCONSISTENTE", Variant(1)}});
  wImportador->FLancamentoSaidaDAO = S;
  wImportador->FListaArquivos = {{"a.xml", k}, {"b.xml", "111"}, {"c.xml", k}, {"d.xml", k}, {"e.xml", "999"}};
  auto* u = new TCTePassoAPasso(FDono.get());
  u->SetImportacaoPadrao(wImportador);
  u->SetListaDAO({S});
  u->Finaliza();
  std::vector<std::string> wRestam;
  for (const auto& a : wImportador->FListaArquivos) wRestam.push_back(a.Arquivo);
  // Two exits of key k took two of its three files; the inconsistent exit took none.
  EXPECT_EQ(wRestam, (std::vector<std::string>{"b.xml", "d.xml", "e.xml"}));
}

TEST_F(ConfirmacaoVariantes, ProductLinesTakeTheirItemsOrderAndTheIssuedFactor) {
  class TProdutosPassoAPasso : public TUtilImportacao_LancamentoProduto_Treeview {
  public:
    using TUtilImportacao_LancamentoProduto_Treeview::TUtilImportacao_LancamentoProduto_Treeview;
    void Antes() { GetAntesInconsistencia(); }
    void ReChaves() { GetAposChaveServidor(); }
  };
  auto wNodo = [&](const char* prTabela, const char* prDescricao, const std::string& prColunas) {
    TDAOFactory* d = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", std::string("tb") + prTabela, prTabela, 0,
                                         tpIntegracao, "");
    d->CommandText("select first 0 t.*" + prColunas + " from " + std::string(prTabela) + " t");
    d->SetDescricaoTreeViewImportacao(prDescricao);
    return d;
  };
  auto* I = wNodo("OKA_EMP_TMOVSAIITENS", nodo::cSaidas, "");
  Linha(I, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(8)}, {"BDORDEM", Variant(4)}, {"BDCODNAT", Variant(5102000)}});
  auto* P = wNodo("OKA_EMP_TMOVPROSAI", nodo::cProdutosSaida,
                  ", cast(null as integer) as BDCODNAT, cast(null as integer) as BDALTCODFATCON");
  Linha(P, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(8)}, {"BDORDEM", Variant(1)}, {"BDORDEMPRO", Variant(1)},
            {"BDCODNAT", Variant(5102000)}, {"BDCODPROD", Variant(10)}, {"BDCODFATCON", Variant(1)},
            {"BDALTCODFATCON", Variant(1)}});
  Linha(P, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(8)}, {"BDORDEM", Variant(2)}, {"BDORDEMPRO", Variant(1)},
            {"BDCODNAT", Variant(0)}, {"BDCODPROD", Variant(10)}, {"BDCODFATCON", Variant(2)},
            {"BDALTCODFATCON", Variant(0)}});
  auto* F = wNodo("OKA_EMP_TMOVPROSAI", nodo::cFatoresConversao, "");
  F->AddChaveImportacao("10-1", 5);
  F->AddChaveImportacao("10-2", 6);
  auto* u = new TProdutosPassoAPasso(FDono.get());
  std::vector<int> wNaturezas;
  u->SetSetCodNatBeforeSai([&](int n) { wNaturezas.push_back(n); });
  u->SetListaDAO({I, P, F});
  u->Antes();
  u->ReChaves();
  std::vector<std::string> w;
  for (P->First(); !P->Eof(); P->Next())
    w.push_back(P->FN("BDORDEM").AsString() + "/" + P->FN("BDCODFATCON").AsString());
  std::sort(w.begin(), w.end());
  // The line with a nature takes its item's order 4 and the issued factor; the one without keeps both.
  EXPECT_EQ(w, (std::vector<std::string>{"2/2", "4/5"}));
  EXPECT_EQ(wNaturezas, (std::vector<int>{5102000}));
}

TEST_F(ConfirmacaoVariantes, SpedProductLineAndSintegraVariantsAreCreatedByName) {
  // The Sintegra variant is created by name by the headless confirmation of the Sintegra import.
  for (const char* c : {"TUtilImportacao_Sped_Treeview", "TUtilImportacao_LancamentoProduto_Treeview",
                        "TUtilImportacao_Sintegra_Treeview"}) {
    std::unique_ptr<TComponent> w(TClassRegistry::CreateByName(c, nullptr));
    ASSERT_NE(w, nullptr) << c;
    EXPECT_TRUE(w->ClassNameIs(c));
    EXPECT_NE(dynamic_cast<TUtilImportacao_Padrao_YK_Treeview*>(w.get()), nullptr) << c;
  }
}

}  // namespace ConfirmacaoVariantesTest_
