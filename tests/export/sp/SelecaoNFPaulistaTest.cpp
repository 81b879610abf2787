// The NF Paulista export's selection on a copy of the template database, the exits saved through the
// managers as the screens save them: a consumer sale of model 2 whose first item carries its NF
// Paulista freight and insurance (the second none: zero) and whose items carry two observations
// (written once), a cancelled one left out; a cancelled sale
// of model 1 written as a register 20 alone, with its first item's observation, and a sale whose
// items carry two observations written once; the value selection; the files of the run checked
// against the layout's structure; books and document trees sound after the run and after the exit
// is deleted.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "export/sp/uExportacaoNFpaulistaDBMGR.h"
#include "entries/headers/Observacao.h"
#include "export/sp/uOKA_EMP_TMOVSAI_INF_NF_SPDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaNfPaulista.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace SelecaoNFPaulistaTest_ {

using C = teste::TCenarioLivros;

// The dialogs of the run answered OK and kept.
class TDialogosSelecaoNFP : public TRespondedorDialogo {
public:
  TDialogosSelecaoNFP() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosSelecaoNFP() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& prDialogo) override {
    Mensagens.push_back(prDialogo.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
  std::vector<std::string> Mensagens;

private:
  TRespondedorDialogo* FAnterior;
};

class SelecaoNFPaulista : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SetUp() override {
    FPasta = teste::PastaDoProcesso() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(FPasta);
  }

  // The item's NF Paulista screen: freight and insurance typed for item prOrdem of the exit.
  void DadosItem(int prChave, int prOrdem, const char* prFrete, const char* prSeguro) {
    auto* x = TOKA_EMP_TMOVSAI_INF_NF_SPMGR::CreateMgr(FDono.get(), true);
    x->CommandText("select * from OKA_EMP_TMOVSAI_INF_NF_SP where BDCODEMP is null");
    TEdit wEmp(nullptr), wChave(nullptr), wOrdem(nullptr);
    TEdit_Numerico_Padrao_KVT wFrete(nullptr), wSeguro(nullptr);
    wEmp.SetText(std::to_string(C::cEmpresa));
    wChave.SetText(std::to_string(prChave));
    wOrdem.SetText(std::to_string(prOrdem));
    wFrete.SetText(prFrete);
    wSeguro.SetText(prSeguro);
    x->SetCODEMP_MGR(&wEmp);
    x->SetCHAVE_MGR(&wChave);
    x->SetORDEM_MGR(&wOrdem);
    x->SetFrete_MGR(&wFrete);
    x->SetSeguro_MGR(&wSeguro);
    x->Confirmar();
    x->Post();
    x->SetCODEMP_MGR(nullptr);
    x->SetCHAVE_MGR(nullptr);
    x->SetORDEM_MGR(nullptr);
    x->SetFrete_MGR(nullptr);
    x->SetSeguro_MGR(nullptr);
  }
  // The export's screen: the company, March 2024, the folder, the model and the value selection.
  TExportacaoNFpaulistaDBMGR* Exportacao(int prModelo, int prSelecao) {
    auto* x = TExportacaoNFpaulistaDBMGR::CreateMgr(FDono.get());
    auto* e = new TEdit_Codigo_Search_KVT(FDono.get());
    e->SetMultiplaSelecao(true);
    e->SetSelecionados({C::cEmpresa});
    auto* i = new TEdit_Date_Padrao_KVT(FDono.get());
    i->SetData(EncodeDate(2024, 3, 1));
    auto* f = new TEdit_Date_Padrao_KVT(FDono.get());
    f->SetData(EncodeDate(2024, 3, 31));
    auto* p = new TEdit(FDono.get());
    p->SetText(FPasta.string());
    x->SetCodEmp(e);
    x->SetDataIni(i);
    x->SetDataFim(f);
    x->SetArquivo(p);
    x->Modelo = prModelo;
    x->ExportarNF = prSelecao;
    return x;
  }
  std::string Arquivo(const std::string& prNome) {
    std::ifstream f(FPasta / prNome, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  void Confere(const char* prQuando) {
    EXPECT_TRUE(teste::LivrosConferem(Con())) << prQuando;
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << prQuando << "\n" << teste::DescreveOrfaos(o);
  }
};

TEST_F(SelecaoNFPaulista, ModeloDoisComFreteESeguroDosItensCanceladaDeFora) {
  C c(Con());
  // Two observations of the registry, one on each item: one register 20, with the first item's.
  auto* o = TObservacaoMGR::CreateMgr(FDono.get(), true, false, false);
  o->CommandText("select * from OKA_BASE_TOBSERVACAO where 1 = 0");
  for (const auto& [wCod, wNome] : {std::pair{21, "Entrega programada | manhã"}, std::pair{22, "Outra"}}) {
    o->Append();
    o->SetCODOBS(wCod);
    o->SetCODEMP(C::cEmpresa);
    o->SetNOMEOBS(wNome);
    o->Post();
  }
  auto d = C::SaidaPadrao();
  d.Modelo = 2;
  d.Serie = "DU";
  d.Itens[0].CodObs = 21;
  d.Itens[1].CodObs = 22;
  c.Grava(d);
  DadosItem(d.Chave, 1, "1.250,50", "12,75");
  auto x = C::SaidaPadrao();
  x.Chave = 26;
  x.Numero = "26";
  x.Modelo = 2;
  x.Situacao = 2;
  c.Grava(x);
  TDialogosSelecaoNFP wDialogos;
  auto* e = Exportacao(1, 2);
  const auto wNotas = e->FiltraSaida(C::cEmpresa, 2);
  ASSERT_EQ(wNotas.size(), 1u);
  EXPECT_EQ(wNotas[0].Numero, "25");
  EXPECT_DOUBLE_EQ(wNotas[0].VlrContab, 1500);
  EXPECT_DOUBLE_EQ(wNotas[0].Frete, 1250.5);
  EXPECT_DOUBLE_EQ(wNotas[0].Seguro, 12.75);
  e->Execute();
  ASSERT_EQ(e->GetArquivosGravados().size(), 1u);
  EXPECT_TRUE(e->GetArquivosComErro().empty());
  const std::string b = Arquivo("NFSPMOD20007.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(b), std::vector<std::string>{});
  const auto l = teste::LinhasNfPaulista(b);
  ASSERT_EQ(l.size(), 3u) << b;
  const auto f = teste::CamposNfPaulista(l[1]);
  ASSERT_EQ(f.size(), 36u);
  EXPECT_EQ(f[1], "2");         // series DU
  EXPECT_EQ(f[5], "05/03/2024");  // no exit date typed: the day of issue
  EXPECT_EQ(f[16], "1500,00");  // no product line: the accounting value
  EXPECT_EQ(f[18], "1250,50");
  EXPECT_EQ(f[19], "12,75");
  EXPECT_EQ(f[22], "1263,25");  // products (none) + freight + insurance
  EXPECT_EQ(f[23], "Entrega programada   manhã");  // the "|" of the text made a blank
  // Up to 1.000,00: the sale is not taken.
  EXPECT_TRUE(Exportacao(1, 1)->FiltraSaida(C::cEmpresa, 2).empty());
  EXPECT_EQ(Exportacao(1, 0)->FiltraSaida(C::cEmpresa, 2).size(), 1u);
  Confere("após exportar");
  c.Exclui(d);
  EXPECT_TRUE(Exportacao(1, 2)->FiltraSaida(C::cEmpresa, 2).empty());
  Confere("após excluir a saída");
}

TEST_F(SelecaoNFPaulista, ModeloUmCanceladaSoORegistro20) {
  C c(Con());
  // Cancelled, its items of two observations: one register 20, with the first item's.
  auto d = C::SaidaPadrao();
  d.Modelo = 1;
  d.Situacao = 2;
  d.Itens[0].Observacao = "Cancelada por erro de digitação";
  d.Itens[1].Observacao = "Outra observação qualquer";
  c.Grava(d);
  auto v = C::SaidaPadrao();
  v.Chave = 27;
  v.Numero = "27";
  v.Modelo = 1;
  v.Itens[0].Observacao = "Curta";
  v.Itens[1].Observacao = "Outra observação";
  c.Grava(v);
  // Cancelled with a short observation.
  auto k = C::SaidaPadrao();
  k.Chave = 28;
  k.Numero = "28";
  k.Modelo = 1;
  k.Situacao = 2;
  k.Itens[0].Observacao = "Erro";
  c.Grava(k);
  TDialogosSelecaoNFP wDialogos;
  auto* e = Exportacao(0, 2);
  e->Execute();
  const std::string b = Arquivo("NFSPMOD10007.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(b), std::vector<std::string>{});
  const auto l = teste::LinhasNfPaulista(b);
  ASSERT_EQ(l.size(), 7u) << b;  // 10, 20 C, 20 I, 40, 50, 20 C, 90
  const auto c1 = teste::CamposNfPaulista(l[1]);
  EXPECT_EQ(c1[1], "C");
  EXPECT_EQ(c1[2], "Cancelada por erro de digitação");
  EXPECT_EQ(c1[5], "25");
  EXPECT_EQ(c1[9], "5102");
  // No exit date typed: the day of issue.
  EXPECT_EQ(c1[6], "05/03/2024 00:00:00");
  EXPECT_EQ(c1[7], "05/03/2024 00:00:00");
  EXPECT_EQ(teste::CamposNfPaulista(l[2])[1], "I");
  EXPECT_EQ(teste::CamposNfPaulista(l[3])[11], "1500,00");
  const auto c5 = teste::CamposNfPaulista(l[5]);
  EXPECT_EQ(c5[1], "C");
  EXPECT_EQ(c5[2], "Nota fiscal cancelada");
  EXPECT_EQ(c5[5], "28");
  EXPECT_EQ(l.back(), "90|00003|00000|00001|00001|00000");
  // No document of the run had a product line.
  EXPECT_TRUE(e->GetNotaSemProduto());
  ASSERT_FALSE(wDialogos.Mensagens.empty());
  EXPECT_EQ(wDialogos.Mensagens.back(), "Arquivo (" + (FPasta / "NFSPMOD10007.TXT").string() +
                                            ") exportado com sucesso!");
  Confere("após exportar");
}

// A file that cannot be saved (its folder is gone): the run says so and never reports success.
TEST_F(SelecaoNFPaulista, ArquivoNaoGravadoSemMensagemDeSucesso) {
  C c(Con());
  auto v = C::SaidaPadrao();
  v.Modelo = 1;
  c.Grava(v);
  TDialogosSelecaoNFP wDialogos;
  auto* e = Exportacao(2, 2);
  std::filesystem::remove_all(FPasta);
  e->Execute();
  EXPECT_TRUE(e->GetArquivosGravados().empty());
  EXPECT_EQ(e->GetArquivosComErro().size(), 2u);
  for (const std::string& m : wDialogos.Mensagens) EXPECT_EQ(m.find("sucesso"), std::string::npos) << m;
  EXPECT_FALSE(wDialogos.Mensagens.empty());
}

}  // namespace SelecaoNFPaulistaTest_
}  // namespace escrita
