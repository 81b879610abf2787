// The supplier product code import run as the host runs it (company, file; the review confirmed
// without a screen), on copies of the template database: links stored under the registry keys of
// the company's product and the supplier, a repeated line reported once and staged once, unknown
// products and suppliers reported and skipped, a second import that stores nothing twice, another
// company, and a file that turns to another company: reading stopped, nothing staged, no review.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoCadPro_PartMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportacaoCodigosFornecedorTest_ {

const char* const cTelaFornecedor = "TfrImportacaoSpedTreeView";
const char* const cCnpj1 = "11222333000181";
const char* const cCnpj2 = "11444777000161";

class ImportacaoCodigosFornecedor : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::vector<std::string> FRetidas;
  std::vector<std::string> FArquivos;
  std::vector<std::string> FMensagens;
  int FRevisoes = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  std::string Linhas(const std::string& s) {
    std::string w;
    for (auto& l : Con().ConsultaSQL(s)) {
      if (!w.empty()) w += "; ";
      for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    }
    return w;
  }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas);
    TPackagesUtil::RegistraTela(cTelaFornecedor, [this, wConfirma](const TPedidoTela& p) {
      ++FRevisoes;
      wConfirma(p);
    });
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCNPJEMP) VALUES (1, 'Empresa', 3550308, "
                    "'11.222.333/0001-81')"));
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCNPJEMP) VALUES (2, 'Empresa', 3550308, "
                    "'11.444.777/0001-61')"));
    for (auto [t, cnpj] : {std::pair{45, "12.345.678/0001-95"}, {46, "98.765.432/0001-98"}})
      SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (" + std::to_string(t) +
          ", 'Fornecedor', '" + cnpj + "', 'ISENTO', 3550308)");
    for (auto [e, p, s] : {std::tuple{1, "701", "P1"}, {1, "702", "P2"}, {2, "801", "P1"}})
      SQL(std::string("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (") +
          std::to_string(e) + ", '" + p + "', 'Produto " + p + "', '" + s + "')");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTelaFornecedor);
    for (const std::string& a : FArquivos) std::filesystem::remove(a);
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  static std::string Linha(const char* prEmpresa, const char* prProduto, const char* prFornecedor, const char* prCodigo) {
    return std::string("|X|") + prEmpresa + "|" + prProduto + "|" + prFornecedor + "|ISENTO|Fornecedor|" + prCodigo +
           "|Descrição " + prCodigo + "|";
  }
  std::string Grava(const std::vector<std::string>& prLinhas) {
    const std::string wNome = (std::filesystem::temp_directory_path() /
                               ("fornecedor-" + std::to_string(::getpid()) + "-" + std::to_string(FArquivos.size()) + ".txt"))
                                  .string();
    std::ofstream o(wNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    FArquivos.push_back(wNome);
    return wNome;
  }
  void Importa(int prEmpresa, const std::string& prArquivo) {
    auto* w = TImportacaoCadPro_PartMGR::CreateMgr(FDono.get());
    w->SetCodEmp(prEmpresa);
    w->SetArquivo(prArquivo);
    w->Execute();
    FMensagens.clear();
    for (const TItemInconsistencia& i : w->GetInconsistencias()->Itens()) FMensagens.push_back(i.FMensagem);
  }
  std::string Vinculos() {
    return Linhas("SELECT BDCODPROD, BDCODTER, BDCODENTRADA, BDDESCPRODBUSCA FROM TCADPRO_PART ORDER BY 1, 2, 3");
  }
};

TEST_F(ImportacaoCodigosFornecedor, LinksAreStoredOnceAndRepeatedOrUnknownLinesAreReported) {
  const std::string wArq = Grava({Linha(cCnpj1, "P1", "12345678000195", "F-10"),
                                  Linha(cCnpj1, "P1", "12345678000195", "F-10"),
                                  Linha(cCnpj1, "P2", "98765432000198", "F-20"),
                                  "",
                                  Linha(cCnpj1, "P9", "12345678000195", "F-90"),
                                  Linha(cCnpj1, "P2", "55555555000155", "F-21"),
                                  "|X|" + std::string(cCnpj1) + "|P1|"});
  Importa(1, wArq);
  EXPECT_EQ(FRevisoes, 1);
  EXPECT_EQ(FMensagens, (std::vector<std::string>{
                            "Produto: F-10, Fornecedor: 12.345.678/0001-95 - Produto repetido no arquivo.",
                            "Produto: F-90, Fornecedor: 12.345.678/0001-95 - Produto da empresa não cadastrado.",
                            "Produto: F-21, Fornecedor: 55.555.555/0001-55 - Fornecedor não cadastrado.",
                            "Linha 7: menos de 8 campos; a linha foi ignorada."}));
  EXPECT_EQ(Vinculos(), "701|45|F-10|Descrição F-10; 702|46|F-20|Descrição F-20");
  EXPECT_TRUE(FRetidas.empty());
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TMP_TCADPRO_PART_TEMP"), "0");
  ConfereLivros();

  // The same file again: nothing stored twice, and the confirmation of the run does not fail.
  Importa(1, wArq);
  EXPECT_EQ(Vinculos(), "701|45|F-10|Descrição F-10; 702|46|F-20|Descrição F-20");
  EXPECT_EQ(FMensagens[0], "Produto: F-10, Fornecedor: 12.345.678/0001-95 - Vínculo já cadastrado.");

  // Another company with its own products: its link under its own product.
  Importa(2, Grava({Linha(cCnpj2, "P1", "12345678000195", "F-10")}));
  EXPECT_EQ(Vinculos(), "701|45|F-10|Descrição F-10; 702|46|F-20|Descrição F-20; 801|45|F-10|Descrição F-10");
  ConfereLivros();
}

TEST_F(ImportacaoCodigosFornecedor, AFileThatTurnsToAnotherCompanyStopsAndLeavesNothingStaged) {
  FRevisoes = 0;
  Importa(1, Grava({Linha(cCnpj1, "P1", "12345678000195", "F-10"), Linha(cCnpj2, "P1", "12345678000195", "F-11"),
                    Linha(cCnpj1, "P2", "98765432000198", "F-20")}));
  EXPECT_EQ(FRevisoes, 0) << "no review";
  EXPECT_EQ(FMensagens, std::vector<std::string>{"Arquivo não pertence a empresa selecionada "});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TMP_TCADPRO_PART_TEMP"), "0") << "the company's line staged before is gone";
  EXPECT_EQ(Vinculos(), "");
  // An empty file: the same item.
  Importa(1, Grava({}));
  EXPECT_EQ(FMensagens, std::vector<std::string>{"Arquivo não pertence a empresa selecionada "});
  EXPECT_EQ(FRevisoes, 0);
  ConfereLivros();
}

}  // namespace ImportacaoCodigosFornecedorTest_
}  // namespace escrita
