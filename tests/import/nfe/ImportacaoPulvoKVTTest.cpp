// The document-capture service client over a recording stand-in of the service: what each
// operation sends, the "company;key" array, two sends in a row, and the settings the client is made
// from (no transport, no address; the password never in a message).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "import/nfe/uImportacaoPulvoKVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/SysUtils.h"

using namespace escrita;

namespace ImportacaoPulvoKVTTest_ {

// Records every call, in order, as text.
struct TRegistroChamadas {
  std::vector<std::string> Chamadas;
  std::string UltimaSenha;
};

class TServicoCapturaGravador : public TMetodosPulvoKVTServiceClient {
public:
  explicit TServicoCapturaGravador(TRegistroChamadas& r) : R(r) {}
  bool EmpresaExisteNoPulvo(int prCodEmp) override {
    R.Chamadas.push_back("existe " + std::to_string(prCodEmp));
    return prCodEmp == 12;
  }
  void CriaProcesso(int prTipo, int prCodEmp) override {
    R.Chamadas.push_back("processo " + std::to_string(prTipo) + " " + std::to_string(prCodEmp));
  }
  std::string RecebeChavesNFE(int prCodEmp) override {
    R.Chamadas.push_back("chaves " + std::to_string(prCodEmp));
    return R"(["12;A","12;B"])";
  }
  void AdicionaChaveNFE(const std::string& prJson) override { R.Chamadas.push_back("envia " + prJson); }
  void AdicionaEmpresa(int prCodEmp, const std::string& prDataIni) override {
    R.Chamadas.push_back("empresa " + std::to_string(prCodEmp) + " " + prDataIni);
  }
  std::string RecebeChavesAcessoVisual(int, int, const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  void AdicionaChaveNFEVisual(int, const std::string&) override {}
  std::string GetConteudoTabela(const std::string&) override { return {}; }
  std::string GetProcessosPulvo(bool, int, const std::string&, const std::string&, int, int, int) override { return {}; }
  std::string RealizaProcessoDownload(int, const std::string&, int, const std::string&, const std::string&,
                                      const std::string&) override {
    return {};
  }
  TRegistroChamadas& R;
};

class ImportacaoPulvoKVT : public ::testing::Test {
protected:
  TRegistroChamadas FReg;
  TComponent FDono{nullptr};

  void SetUp() override {
    setenv("ESCRITA_PULVO_ENDERECO", "https://captura.exemplo.invalid", 1);
    setenv("ESCRITA_PULVO_USUARIO", "escritorio", 1);
    setenv("ESCRITA_PULVO_SENHA", "s3gr3d0", 1);
    TConfMetodosRemotosPulvoKVT::SetFabrica([this](const TConfPulvoKVT& c) {
      FReg.UltimaSenha = c.Senha;
      return std::make_unique<TServicoCapturaGravador>(FReg);
    });
  }
  void TearDown() override {
    TConfMetodosRemotosPulvoKVT::SetFabrica(nullptr);
    for (const char* n : {"ESCRITA_PULVO_ENDERECO", "ESCRITA_PULVO_USUARIO", "ESCRITA_PULVO_SENHA"}) unsetenv(n);
  }
};

TEST_F(ImportacaoPulvoKVT, OperationsSendCompanyAndKeys) {
  TImportacaoPulvoKVT_YK w(&FDono);
  EXPECT_EQ(FReg.UltimaSenha, "s3gr3d0");  // handed to the transport from the settings
  TEdit_Codigo_Search_KVT e(&FDono);
  e.SetValor(12);
  EXPECT_TRUE(w.EmpresaExisteNoPulvo(12));
  EXPECT_FALSE(w.EmpresaExisteNoPulvo(13));
  w.BaixarChavesPulvoFree(12);
  w.BaixarXMLPulvoFree(12);
  EXPECT_EQ(w.GetChavesPulvoFree(12), R"(["12;A","12;B"])");
  const std::string K = "35240112345678000190550010000012341000012345";
  w.EnviaNFeCTePulvo(&e, {K, "K2"}, "NFe", "01/03/2024");
  w.EnviaNFeCTePulvo(&e, {}, "CTe", "01/04/2024");
  w.EnviaNFeCTePulvo(&e, {"K3"}, "", "01/05/2024");
  EXPECT_EQ(FReg.Chamadas, (std::vector<std::string>{
                               "existe 12", "existe 13", "processo 0 12", "processo 1 12", "chaves 12",
                               "empresa 12 01/03/2024", "envia [\"12;" + K + "\",\"12;K2\"]",
                               "empresa 12 01/04/2024", "envia []", "empresa 12 01/05/2024", "envia [\"12;K3\"]"}));
}

TEST_F(ImportacaoPulvoKVT, FailingSendLeavesNothingForTheNext) {
  struct TServicoRecusa : TServicoCapturaGravador {
    using TServicoCapturaGravador::TServicoCapturaGravador;
    bool Recusa = true;
    void AdicionaChaveNFE(const std::string& j) override {
      if (Recusa) {
        Recusa = false;
        throw Exception("serviço fora do ar");
      }
      TServicoCapturaGravador::AdicionaChaveNFE(j);
    }
  };
  TConfMetodosRemotosPulvoKVT::SetFabrica([this](const TConfPulvoKVT&) { return std::make_unique<TServicoRecusa>(FReg); });
  TImportacaoPulvoKVT_YK w(&FDono);
  TEdit_Codigo_Search_KVT e(&FDono);
  e.SetValor(7);
  EXPECT_THROW(w.EnviaNFeCTePulvo(&e, {"A"}, "", "x"), Exception);
  w.EnviaNFeCTePulvo(&e, {"B"}, "", "x");
  EXPECT_EQ(FReg.Chamadas.back(), "envia [\"7;B\"]");
}

TEST_F(ImportacaoPulvoKVT, SettingsMissing) {
  struct TCaso {
    bool Fabrica;
    bool Endereco;
    const char* Trecho;
  };
  for (const TCaso& c : {TCaso{false, true, "nenhum cliente"}, TCaso{true, false, "ESCRITA_PULVO_ENDERECO"}}) {
    if (!c.Fabrica) TConfMetodosRemotosPulvoKVT::SetFabrica(nullptr);
    if (!c.Endereco) unsetenv("ESCRITA_PULVO_ENDERECO");
    try {
      TImportacaoPulvoKVT_YK w(&FDono);
      ADD_FAILURE() << c.Trecho;
    } catch (const Exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.Trecho), std::string::npos) << m;
      EXPECT_EQ(m.find("s3gr3d0"), std::string::npos) << m;
      EXPECT_EQ(m.find("escritorio"), std::string::npos) << m;
    }
    SetUp();
  }
}

}  // namespace ImportacaoPulvoKVTTest_
