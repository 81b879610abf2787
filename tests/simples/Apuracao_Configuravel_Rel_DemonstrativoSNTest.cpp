// Configurable figures of the Simples Nacional statement report: start dates and period kinds by
// quadro, the twelve months of quadro 5, the factor R gate, and the figures summed per head office.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/Apuracao_Configuravel_Rel_DemonstrativoSN_MGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

struct ChamadaFig_T40 {
  std::string Funcao;
  int Empresa;
  std::string Ref, Inicio;
  int Per;
};

class FigurasSN_T40 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmpresas = nullptr;
  TEdit_Codigo_Search_KVT* FPlano = nullptr;
  TEdit_Date_Padrao_KVT* FIni = nullptr;
  TEdit_Date_Padrao_KVT* FFim = nullptr;
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  static inline std::vector<ChamadaFig_T40> Chamadas;

  void Sql(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    Chamadas.clear();
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) VALUES (1, 'Matriz', NULL)");
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) VALUES (2, 'Filial', 1)");
    Sql("INSERT INTO TPLANOCONSCONF_Q VALUES (1, 1, 5, 'Fator R', '05')");
    Form(1, 1, "1", "Compras", "VALOR_T40('C')");
    Form(4, 2, "1", "Item 1", "VALOR_T40('I1')");
    Form(4, 3, "2", "Item 2", "VALOR_T40('I2')");
    Form(5, 4, "1", "Folha", "VALOR_T40('F')");
    Form(6, 5, "1", "Outro", "VALOR_T40('O')");
    // 'F' is 0 in every month before the current one; the others give 10 per establishment.
    TRegistroFuncoesFormula::Registra("VALOR_T40", [](const std::vector<Variant>& a, const TContextoFormula& c) {
      std::string f = a.empty() ? "" : a[0].AsString();
      Chamadas.push_back({f, c.Empresa, c.Referencia, c.DataIni, c.PerApu});
      if (f == "F") return Variant(c.Referencia == "202403" ? 3.0 : 0.0);
      return Variant(10.0);
    });
    FEmpresas = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmpresas->SetMultiplaSelecao(true);
    FEmpresas->SetSelecionados({1});
    FPlano = new TEdit_Codigo_Search_KVT(FDono.get());
    FPlano->SetValor(1);
    FIni = new TEdit_Date_Padrao_KVT(FDono.get());
    FIni->SetReferencia(true);
    FIni->SetText("03/2024");
    FFim = new TEdit_Date_Padrao_KVT(FDono.get());
    FFim->SetReferencia(true);
    FFim->SetText("03/2024");
  }
  void TearDown() override { TRegistroFuncoesFormula::Remove("VALOR_T40"); }

  void Form(int q, int ordem, const std::string& item, const std::string& desc, const std::string& f) {
    std::string wF;
    for (char c : f) wF += c == '\'' ? std::string("''") : std::string(1, c);
    Sql("INSERT INTO TCONFCONSFORM VALUES (1, 1, " + std::to_string(q) + ", " + std::to_string(ordem) + ", '" + item +
        "', '" + desc + "', '" + wF + "')");
  }

  TApuracao_Configuravel_Rel_DemonstrativoSN_MGR* Executa() {
    auto* m = TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::CreateMgr(FDono.get());
    m->iniciaComponentes();
    m->SetCampoClientDataSet(nullptr);
    m->SetEmpresa(FEmpresas);
    m->SetPlanoConfiguracao(FPlano);
    m->SetRefInicial(FIni);
    m->SetRefFinal(FFim);
    m->SetPerApu(1);
    m->Execute(FDono.get());
    return m;
  }
};

TEST_F(FigurasSN_T40, QuadroCincoSomaDozeMesesEReavaliaOMesQuandoDaZero) {
  Executa();
  std::vector<std::string> wRefs;
  for (const auto& c : Chamadas)
    if (c.Funcao == "F" && c.Empresa == 1) {
      wRefs.push_back(c.Ref);
      EXPECT_EQ(c.Inicio, "01/03/2023");
    }
  ASSERT_EQ(wRefs.size(), 13u);
  EXPECT_EQ(wRefs.front(), "202402");
  EXPECT_EQ(wRefs[11], "202303");
  EXPECT_EQ(wRefs.back(), "202403");
}

TEST_F(FigurasSN_T40, QuadroQuatroItensUmETresDesdeJaneiro) {
  Executa();
  for (const auto& c : Chamadas) {
    if (c.Funcao == "I1") {
      EXPECT_EQ(c.Inicio, "01/01/2024");
      EXPECT_EQ(c.Per, 10);
    }
    if (c.Funcao == "I2" || c.Funcao == "C") {
      EXPECT_EQ(c.Inicio, "01/03/2024");
      EXPECT_EQ(c.Per, 1);
    }
  }
}

TEST_F(FigurasSN_T40, SemGuiaFatorOFatorRFicaVazioEMatrizSomaFiliais) {
  auto* m = Executa();
  EXPECT_EQ(m->ClientDataSetFatorR()->RecordCount(), 0);
  TClientDataSet* c = m->ClientDataSetComprasMensais();
  ASSERT_EQ(c->RecordCount(), 1);
  c->First();
  EXPECT_EQ(c->AsInteger("BDCODEMP"), 1);
  EXPECT_EQ(c->AsCurrency("BDVALOR"), Currency(20));
  EXPECT_EQ(c->AsString("BDREFERENCIA"), "202403");
  EXPECT_EQ(c->AsInteger("BDCAMPO"), 1);
  EXPECT_EQ(m->ClientDataSetExcCompras()->RecordCount(), 2);
  // Quadro 6 is in the work table but in no dataset.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_REL_CONS_ANUAL_CONF WHERE BDCODQPLACONSCONF = 6").AsInteger(), 2);
}

TEST_F(FigurasSN_T40, GuiaComFatorMostraOFatorR) {
  Sql("INSERT INTO TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDOBS) VALUES (1, 9, 202403, 'Anexo V - fator r')");
  Sql("INSERT INTO OKA_EMP_TSIMPLESNACIONAL (BDCODEMP, BDCODIMP, BDREFERENCIA, BDORDEM, BDCHAVEDARF) VALUES (1, 1, 202403, 1, 9)");
  auto* m = Executa();
  TClientDataSet* f = m->ClientDataSetFatorR();
  ASSERT_EQ(f->RecordCount(), 1);
  f->First();
  EXPECT_EQ(f->AsCurrency("BDVALOR"), Currency(6));
}

TEST_F(FigurasSN_T40, FilialSozinhaNaoECalculada) {
  FEmpresas->SetSelecionados({2});
  Executa();
  EXPECT_TRUE(Chamadas.empty());
}

}  // namespace
