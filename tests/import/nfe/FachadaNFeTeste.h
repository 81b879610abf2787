// The NF-e runs of the tests over the scenario kit's two companies (both in São Paulo, with the
// CNPJs the generated notes name, model 55 registered), as "escrita importar nfe" runs them: the
// host's facade, unattended, its own review confirming. Each file of a run is written to the
// fixture's folder; the facades live until the test ends.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uImportacaoPadraoYK.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita::teste {

inline constexpr const char* cCNPJCenarioNFe = "12345678000195";
inline constexpr const char* cCNPJDestinoCenarioNFe = "98765432000198";

class TCenarioNFeTeste : public ::testing::Test {
protected:
  TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TCenarioLivros> FCenario;
  std::filesystem::path FPasta;
  int FArquivo = 0;
  std::vector<std::unique_ptr<TImportacaoPadraoYK>> FFachadas;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/cenarionfeXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    FCenario = PreparaBanco(Con());
  }
  // The scenario kit's companies on prConexao's database, as SetUp leaves them (for a test that
  // compares runs on two databases).
  static std::unique_ptr<TCenarioLivros> PreparaBanco(TConexaoBanco& prConexao) {
    auto wCenario = std::make_unique<TCenarioLivros>(prConexao);
    prConexao.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', "
                      "(SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), 3550308)");
    for (const auto& [e, cnpj] : {std::pair{TCenarioLivros::cEmpresa, cCNPJCenarioNFe},
                                  std::pair{TCenarioLivros::cEmpresaDestino, cCNPJDestinoCenarioNFe}})
      prConexao.ExecSQL("UPDATE TEMPRESAS SET BDCNPJEMP = '" + std::string(cnpj) + "', BDCODCID = 3550308, BDCODUF = "
                        "(SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), BDCODCONFICMSSPED = 1 WHERE BDCODEMP = " +
                        std::to_string(e));
    prConexao.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    prConexao.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    return wCenario;
  }
  void TearDown() override {
    FFachadas.clear();
    FCenario.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // "escrita importar nfe" over the texts, each one file, for company prEmp; the facade that ran.
  TImportacaoPadraoYK& ImportaNFe(int prEmp, const std::vector<std::string>& prTextos) {
    return ImportaArquivosNFe(prEmp, EscreveArquivos(prTextos));
  }
  // The texts written to the fixture's folder, each one file; their paths.
  std::vector<std::string> EscreveArquivos(const std::vector<std::string>& prTextos) {
    std::vector<std::string> r;
    for (const std::string& t : prTextos) {
      const auto p = FPasta / ("n" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      r.push_back(p.string());
    }
    return r;
  }
  // "escrita importar nfe" over files already written (or not there at all).
  TImportacaoPadraoYK& ImportaArquivosNFe(int prEmp, const std::vector<std::string>& prArquivos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    FFachadas.emplace_back(f);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const std::string& a : prArquivos) f->FDiretorioArquivos.push_back({a, nullptr});
    EXPECT_TRUE(f->IniciaProcesso());
    return *f;
  }
};

}  // namespace escrita::teste
