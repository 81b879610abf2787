// The K200 stock file import run as the host runs it (company, period, file; the review confirmed
// without a screen), on copies of the template database: quoted and plain dates, the reference of
// the date, possession stored one higher, "ISENTO" for an empty state registration, the
// participant's registry data, lines outside the period or blank skipped, short lines skipped with
// a message, a second import and another company, and the file without data attended and unattended.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoEstoqueEscrituradoK200MGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportacaoK200ArquivoTest_ {

const char* const cTelaK200 = "TfrImportacaoSpedTreeView";

class ImportacaoK200Arquivo : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::vector<std::string> FRetidas;
  std::vector<std::string> FArquivos;
  std::vector<std::string> FMensagens;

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
    FRoteiro.SetOkAutomatico(true);
    TPackagesUtil::RegistraTela(cTelaK200, ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas));
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'Empresa', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Depositário', "
        "'12.345.678/0001-90', '111.222.333', 3550308)");
    for (auto [k, ex] : {std::pair{1, "0"}, {2, "1"}, {3, "2"}})
      SQL("UPDATE OR INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX) VALUES (" +
          std::to_string(k) + ", 'Posse', '" + ex + "') MATCHING (BDCODPOSSE)");
    for (auto [e, p, s] : {std::tuple{1, "701", "P1"}, {1, "702", "P2"}, {1, "703", "P3"}, {2, "801", "P1"}, {2, "802", "P2"}})
      SQL(std::string("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (") +
          std::to_string(e) + ", '" + p + "', 'Produto " + p + "', '" + s + "')");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTelaK200);
    TAmbiente::SetDesassistido(false);
    for (const std::string& a : FArquivos) std::filesystem::remove(a);
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::string Grava(const std::vector<std::string>& prLinhas) {
    const std::string wNome = (std::filesystem::temp_directory_path() /
                               ("k200-" + std::to_string(::getpid()) + "-" + std::to_string(FArquivos.size()) + ".txt"))
                                  .string();
    std::ofstream o(wNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    FArquivos.push_back(wNome);
    return wNome;
  }
  // A run of January 2024 for the company, as the host's import screen starts it.
  bool Importa(int prEmpresa, const std::string& prArquivo) {
    auto* w = TImportacaoEstoqueEscrituradoK200MGR::CreateMgr(FDono.get());
    w->SetCodEmp(prEmpresa);
    w->SetDataIni(EncodeDate(2024, 1, 1));
    w->SetDataFim(EncodeDate(2024, 1, 31));
    w->SetArquivo(prArquivo);
    w->Execute();
    FMensagens.clear();
    for (const TItemInconsistencia& i : w->GetInconsistencias()->Itens()) FMensagens.push_back(i.FMensagem);
    return !w->FImportacaoVazia;
  }
  std::string Gravadas(int prEmpresa) {
    return Linhas("SELECT BDREFLAN, BDDATAESTFIM, BDCODPROD, CAST(BDQTDESTOQUE AS VARCHAR(20)), BDCODPOSSE, "
                  "COALESCE(BDCODTER, 0) FROM OKA_EMP_TMOVK200 WHERE BDCODEMP = " + std::to_string(prEmpresa) +
                  " ORDER BY BDCODPROD, BDCHAVE");
  }
};

TEST_F(ImportacaoK200Arquivo, LinesOfThePeriodAreStagedAndConfirmedOthersSkipped) {
  const std::string wArq = Grava({"20240131,P1,3.5,0,,,",
                                  "\"20240131\",P2,2,1,45,12345678000190,111.222.333",
                                  "",
                                  "20240201,P3,1,0,,,",
                                  "20240115,P3,1,0,,",
                                  "20240115,P3,1,2,,,"});
  ASSERT_TRUE(Importa(1, wArq));
  EXPECT_EQ(FMensagens, std::vector<std::string>{"Linha 5: menos de 7 campos; a linha foi ignorada."});
  EXPECT_EQ(Gravadas(1), "202401|31/01/2024|701|3.5000|1|0; 202401|31/01/2024|702|2.0000|2|45")
      << "the quoted date, possession one higher, the participant by its code; February skipped";
  // Possession 2 (held by a third party) without participant: kept back by the review.
  ASSERT_EQ(FRetidas.size(), 1u);
  EXPECT_NE(FRetidas[0].find("K200"), std::string::npos) << FRetidas[0];
  EXPECT_EQ(Linhas("SELECT BDCODSAIDA, BDIETER, BDCODPOSSE, BDREFLAN FROM TMP_OKA_EMP_TMOVK200_TEMP"), "P3|ISENTO|3|202401");
  ConfereLivros();

  // The same file for the other company: its own products; company 1 untouched.
  ASSERT_TRUE(Importa(2, wArq));
  EXPECT_EQ(Gravadas(2), "202401|31/01/2024|801|3.5000|1|0; 202401|31/01/2024|802|2.0000|2|45")
      << "P3 has no product in company 2: held back in the review";
  EXPECT_EQ(Gravadas(1), "202401|31/01/2024|701|3.5000|1|0; 202401|31/01/2024|702|2.0000|2|45");
  ConfereLivros();

  // The same file again for company 1: the stock stored is not stored twice (the export would sum
  // it); each line told.
  EXPECT_TRUE(Importa(1, wArq)) << "the line kept back before is staged again";
  EXPECT_EQ(Gravadas(1), "202401|31/01/2024|701|3.5000|1|0; 202401|31/01/2024|702|2.0000|2|45");
  EXPECT_EQ(FMensagens, (std::vector<std::string>{"Linha 1: estoque do produto P1 em 31/01/2024 já gravado; a linha foi ignorada.",
                                                  "Linha 2: estoque do produto P2 em 31/01/2024 já gravado; a linha foi ignorada.",
                                                  "Linha 5: menos de 7 campos; a linha foi ignorada."}));
  ConfereLivros();
}

TEST_F(ImportacaoK200Arquivo, AFileWithoutDataStagesNothingAndTellsOnlyAnAttendedRun) {
  const std::string wArq = Grava({"", "  ", "\"\",P1,1,0,,,"});
  EXPECT_FALSE(Importa(1, wArq));
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  TAmbiente::SetDesassistido(true);
  EXPECT_FALSE(Importa(1, wArq));
  EXPECT_EQ(FRoteiro.Dialogos().size(), 1u) << "nobody is asked in an unattended run";
  EXPECT_EQ(Gravadas(1), "");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK200_TEMP"), "0");
  ConfereLivros();
}

}  // namespace ImportacaoK200ArquivoTest_
}  // namespace escrita
